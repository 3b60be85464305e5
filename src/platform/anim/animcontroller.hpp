#pragma once
/// One animation state machine as data, read from assets/animations/NAME.json:
///
///     { "flags": ["right", "left"],                       (optional: when given, the only
///                                                          flags transitions may test)
///       "entry": "idle",
///       "states": {
///         "idle":   { "length": 1.0, "loop": true, "look": { "color": "#808080" } },
///         "attack": { "length": 0.5, "next": "idle",
///                     "events": [ { "time": 0.1, "child": "Hitbox", "active": true },
///                                 { "time": 0.2, "script": "PlayerWalk",
///                                   "action": "PlayStepSound", "arg": null } ] } },
///       "transitions": [ { "from": "idle", "to": "walk", "when": { "right": true } },
///                        { "from": "any", "to": "death", "when": { "death": true } } ] }
///
/// Lengths and times are seconds of state time. A non-looping state with "next" goes there at
/// its end, otherwise it holds its last moment. Transitions are tried in file order.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/statelook.hpp"
#include "platform/fields.hpp"

namespace ef {

/// A moment in a state that calls a script's action or switches a child object.
struct AnimEvent {
    float time = 0;        ///< seconds from the state's start, 0..length
    std::string script;    ///< registered type name of a script on the animator's object
    std::string action;
    Json arg;              ///< null when the action takes none
    std::string child;     ///< name or path below the animator's object; set for child events
    bool active = true;

    void Describe(Describer& d);
};

struct AnimState {
    std::string name;
    float length = 1;  ///< seconds; above 0 when looping
    bool loop = false;
    bool hasLook = false;
    StateLook look;
    std::vector<AnimEvent> events;  ///< sorted by time, file order within a time
    int next = -1;                  ///< state index entered at the end, or -1
};

struct AnimTransition {
    static constexpr int kAny = -1;
    int from = kAny;  ///< state index, or kAny for every state but the target
    int to = 0;
    std::vector<std::pair<std::string, bool>> when;  ///< every flag must have its value
};

class AnimController {
public:
    /// Reads a controller; nullptr with errors naming file and place when anything is wrong.
    static std::shared_ptr<const AnimController> Parse(const Json& root, const std::string& file,
                                                        std::vector<std::string>& errors);

    const std::string& file() const { return file_; }
    int entry() const { return entry_; }
    const std::vector<AnimState>& states() const { return states_; }
    const std::vector<AnimTransition>& transitions() const { return transitions_; }
    /// Index of the named state, or -1.
    int IndexOf(const std::string& state) const;

private:
    std::string file_;
    int entry_ = 0;
    std::vector<AnimState> states_;
    std::map<std::string, int> index_;
    std::vector<AnimTransition> transitions_;
};

}  // namespace ef
