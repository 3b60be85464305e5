#pragma once
/// A call that scene data binds to an event (a button click, an animation event):
///
///     { "target": "Hero", "script": "PlayerWalk", "action": "AllowMovement", "arg": true }
///
/// The loader checks that the target object exists and carries that script with that action.
/// A target "#Tag" names no object but a tag: the call goes to the first active object with that
/// tag when it runs (a HUD that drives whichever hero is in play); the loader then checks only
/// that the script type has the action.
#include <string>

#include "platform/fieldcodec.hpp"
#include "platform/objectref.hpp"

namespace ef {

struct ActionBinding {
    ObjectRef target;
    std::string targetTag;  ///< set instead of target for a "#Tag" target
    std::string script;
    std::string action;
    nlohmann::json arg;  ///< null when the action takes no argument

    /// Runs the action; false (with an error line) when the target or its script is gone.
    bool Invoke() const;
};

template <>
struct FieldCodec<ActionBinding> {
    static const char* kind() { return "action"; }
    static bool read(const nlohmann::json& j, ActionBinding& v, LoadContext& c);
    static nlohmann::json write(const ActionBinding& v);
};

}  // namespace ef
