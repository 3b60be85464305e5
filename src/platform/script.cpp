/*
 * Actions have no table of their own: CallAction and HasAction pass Describe a visitor that picks
 * one action out by name. SetEnabled keeps OnEnable and OnDisable paired through onEnableCalled_,
 * and delayed calls go to the owner's world.
 */
#include "platform/script.hpp"

#include "platform/log.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {

/// Finds one action by name and runs it.
class ActionRunner : public Describer {
  public:
    ActionRunner(std::string_view name, const Json* arg) : name_(name), arg_(arg) {}
    bool found = false;
    std::string failure;

  protected:
    void visitAction(const char* name, ActionFn fn) override {
        // The first action described under a name wins; later duplicates are ignored.
        if (found || name_ != name) return;
        found = true;
        // A null argument means lookup only, which is how HasAction avoids running the action.
        if (!arg_) return;
        try {
            fn(*arg_);
        } catch (const Json::exception& e) {
            failure = e.what();
        }
    }

  private:
    std::string_view name_;
    const Json* arg_;
};

}  // namespace

void Script::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!owner_) return;
    // Raised before the activity check, so it is set for an inactive object too.
    if (on) owner_->world().startsDue_ = true;
    if (!owner_->activeInHierarchy()) return;
    if (on && awake_ && !onEnableCalled_) {
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) still gets its
        // OnDisable.
        onEnableCalled_ = true;
        OnEnable();
    } else if (!on && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

bool Script::CallAction(std::string_view action, const Json& arg) {
    ActionRunner runner(action, &arg);
    Describe(runner);
    if (!runner.found) {
        Log::Error("no action \"" + std::string(action) + "\" on " + typeName_ + " of " +
                   (owner_ ? owner_->path() : std::string("?")));
        return false;
    }
    if (!runner.failure.empty()) {
        Log::Error("action \"" + std::string(action) +
                   "\" got a wrong argument: " + runner.failure);
        return false;
    }
    return true;
}

bool Script::HasAction(std::string_view action) {
    ActionRunner finder(action, nullptr);
    Describe(finder);
    return finder.found;
}

void Script::Invoke(const std::string& action, float delaySeconds) {
    // Without an owner there is no world, and the call is dropped silently.
    if (World* w = routineWorld()) w->ScheduleCall(this, action, delaySeconds);
}

void Script::CancelInvoke() {
    if (World* w = routineWorld()) w->CancelCalls(this);
}

World* Script::routineWorld() const { return owner_ ? &owner_->world() : nullptr; }

bool Script::mayStartRoutine() const {
    if (owner_ && owner_->activeInHierarchy()) return true;
    Log::Warning("routine not started: " +
                 (owner_ ? owner_->path() : std::string("a script without an object")) +
                 " is inactive");
    return false;
}

}  // namespace ef
