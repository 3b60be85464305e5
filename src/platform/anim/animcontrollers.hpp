#pragma once
/// Animation controllers by name, read from assets/animations/NAME.json once and shared by every
/// Animator that names them. A controller with errors is remembered too, so its errors are
/// logged once and not on every object.
///
/// A controller file may instead name a "base" controller: it is then the base's machine with
/// the file's "looks" (state name -> look) put on those states, its "states" added or replaced,
/// and its "flags", "entry" or "transitions" in place of the base's when given. One machine
/// serves many characters that way, each with its own pictures.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animcontroller.hpp"

namespace ef {

class AnimControllers {
public:
    /// The controller, or nullptr when it is missing or wrong (its errors are logged the first
    /// time anyone asks).
    static std::shared_ptr<const AnimController> Get(const std::string& name);
    /// What is wrong with the controller, one line each naming file and place; empty when good.
    /// Logs nothing.
    static std::vector<std::string> Check(const std::string& name);
    /// Makes a controller from a definition in memory, as if read from its file.
    static void Define(const std::string& name, const Json& root);
    /// Forgets every controller read so far (tests that define their own).
    static void Clear();

private:
    struct Entry {
        std::shared_ptr<const AnimController> controller;
        std::vector<std::string> errors;
        bool reported = false;
    };
    static Entry& load(const std::string& name);
    static Entry parse(const std::string& name, Json root);

    static inline std::map<std::string, Entry> entries_;
};

/// The scene checker's view: the errors of assets/animations/NAME.json, empty when it is good.
std::vector<std::string> CheckAnimationController(const std::string& name);

}  // namespace ef
