#pragma once
/// Plays an animation controller (see animcontroller.hpp) on its object.
///
/// Every frame, in Update: the first transition in file order whose flags all hold is taken,
/// then state time moves on by the frame's game time and the events passed on the way fire
/// (those at time 0 once on entering; a looping state's again on every lap). At most one
/// transition per frame; at time scale 0 nothing moves. A state left before its end switches
/// each child it names to that child's last switch still to come (script events are dropped),
/// so a hitbox is never left on by a strike cut short. Switching the object off puts the
/// machine back to its entry state with every flag false, so an object shown again starts over.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animcontroller.hpp"
#include "platform/script.hpp"

namespace ef {

class Animator : public Script {
  public:
    /// Flags may be any name; one never set reads false.
    void SetBool(std::string_view flag, bool v);
    bool GetBool(std::string_view flag) const;
    /// Restarts the state from time 0; its time-0 events fire with the next advance. An unknown
    /// state logs a warning and changes nothing.
    void Play(const std::string& state);

    /// "" while there is no working controller.
    const std::string& currentState() const;
    /// Seconds into the current state (within the lap for looping states).
    float stateTime() const { return time_; }
    /// The current state's look, or nullptr when it has none.
    const StateLook* currentLook() const;
    /// The picture of the current look at the current state time: frames loop, and a finished
    /// non-looping state holds its last frame ("" when there is no picture).
    const std::string& currentPicture() const;
    /// The cell of the current look's sheet at the current state time, held like the picture.
    SheetCell currentCell() const;

    /// Switches to another controller at its entry state; flags are kept.
    void SetController(const std::string& name);
    const std::string& controller() const { return controller_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Describe(Describer& d) override;

private:
    /// State time at which the look is shown: a finished one-shot state's last frame.
    float lookTime() const;
    void load();
    /// Enters a state. Leaving one early first settles its children (see settleChildren), except
    /// when the object is being switched off.
    void enter(int state, bool settle = true);
    /// A state left before its end puts each child it still had to switch as its last switch
    /// would have: a strike cut short still switches its hitbox off, so the next strike's
    /// hitbox enters afresh instead of staying on and never hitting again.
    void settleChildren();
    /// One frame: a transition, then seconds of state time (and "next" at a state's end).
    void advance(float seconds);
    int matchingTransition();
    /// Runs the current state for seconds: the time past a non-looping state's end, or -1
    /// while still inside it or when events stopped the machine for this frame.
    float run(float seconds);
    /// Fires the events in (from, to], or [from, to] when fromIncluded; false when an event
    /// destroyed, switched off or re-routed the animator, which must then not be touched.
    bool fire(const AnimState& s, float from, float to, bool fromIncluded);
    void fireOne(const AnimState& s, const AnimEvent& e);

    std::string controller_;
    std::string loaded_;  ///< the name ctl_ was asked for
    std::shared_ptr<const AnimController> ctl_;
    int state_ = -1;
    float time_ = 0;
    bool fresh_ = false;   ///< entered and its time-0 events not yet fired
    unsigned passes_ = 0;  ///< counts state entries, to notice a re-route during events
    std::map<std::string, bool, std::less<>> flags_;
    /// The transitions depend only on the controller, the state and the flags, and scripts set
    /// the same flags to the same values frame after frame: the last answer is kept until one
    /// of them changes.
    unsigned flagChanges_ = 0;
    struct {
        const AnimController* ctl = nullptr;
        int state = -1;
        unsigned flagChanges = 0;
        int to = -1;
    } lastMatch_;
};

}  // namespace ef
