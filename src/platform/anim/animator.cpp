/*
 * Runs a controller's state machine frame by frame: Update passes the frame's time to advance,
 * which picks a transition, and run then moves time_ on while fire triggers the events passed. A
 * state is entered through enter, which settles the children of the state being left, restarts the
 * clock and raises passes_, so that fire can tell when an event has re-routed the machine. The
 * index in state_ belongs to the controller in ctl_ and is non-negative only while ctl_ is set.
 * The look queries just read state_ and time_.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/animcontrollers.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"

namespace ef {
namespace {
/// Laps of a looping state run one by one in a frame; beyond this a huge step skips ahead.
constexpr int kMaxLapsPerFrame = 1000;
}  // namespace

void Animator::SetBool(std::string_view flag, bool v) {
    // Looked up by the caller's text: scripts set their flags every frame, mostly unchanged.
    if (auto it = flags_.find(flag); it == flags_.end()) {
        flags_.emplace(std::string(flag), v);
    } else if (it->second != v) {
        it->second = v;
    } else {
        return;
    }
    // An unchanged value has returned above, which leaves the answer in lastMatch_ usable; a
    // change that did not raise this count would leave matchingTransition with an outdated answer.
    ++flagChanges_;
}

bool Animator::GetBool(std::string_view flag) const {
    auto it = flags_.find(flag);
    return it != flags_.end() && it->second;
}

void Animator::Play(const std::string& state) {
    const int i = ctl_ ? ctl_->IndexOf(state) : -1;
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().path() + ": no state \"" + state + "\" in " +
                     (ctl_ ? ctl_->file() : "its missing controller \"" + controller_ + "\""));
        return;
    }
    enter(i);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ >= 0 ? ctl_->states()[state_].name : none;
}

const StateLook* Animator::currentLook() const {
    if (state_ < 0) return nullptr;
    const AnimState& s = ctl_->states()[state_];
    return s.hasLook ? &s.look : nullptr;
}

float Animator::lookTime() const {
    const AnimState& s = ctl_->states()[state_];
    float t = time_;
    if (!s.loop && t >= s.length && s.look.FrameCount() > 0) {
        // A finished one-shot state holds the frame it ended on, not the one after it; the
        // middle of that frame keeps rounding away from its edges.
        const float last = std::max(0.0f, std::ceil(s.length * s.look.fps) - 1);
        // With length 0.5 at 10 fps the last frame is ceil(5) - 1 = 4 and t becomes 0.45; the
        // plain end time 0.5 would already give frame 5.
        t = (last + 0.5f) / s.look.fps;
    }
    return t;
}

const std::string& Animator::currentPicture() const {
    static const std::string none;
    const StateLook* look = currentLook();
    return look ? look->PictureAt(lookTime()) : none;
}

SheetCell Animator::currentCell() const {
    const StateLook* look = currentLook();
    return look ? look->CellAt(lookTime()) : SheetCell{};
}

void Animator::SetController(const std::string& name) {
    controller_ = name;
    load();
}

void Animator::Awake() {
    if (!controller_.empty()) load();
}

// Awake loads a name that is already set; one that changed since then without a load differs from
// loaded_ and is loaded here. A failed load records its name too, so it is not repeated.
void Animator::Start() {
    if (controller_.empty())
        Log::Error("Animator on " + gameObject().path() + " names no controller");
    else if (loaded_ != controller_)
        load();
}

void Animator::Update() { advance(Time::deltaTime()); }

void Animator::OnDisable() {
    flags_.clear();
    ++flagChanges_;
    if (ctl_) enter(ctl_->entry(), false);
}

void Animator::Describe(Describer& d) {
    d.field("controller", controller_);
    d.action("Play", [this](const std::string& state) { Play(state); });
}

void Animator::load() {
    loaded_ = controller_;
    ctl_ = AnimControllers::Get(controller_);
    ++flagChanges_;  // a new controller may reuse the old one's address
    // The old index must not be read against the new controller's states: with -1, settleChildren
    // returns at once when the entry state is entered.
    state_ = -1;
    if (ctl_) enter(ctl_->entry());
}

void Animator::enter(int state, bool settle) {
    // Settling comes first because it reads the old state_, time_ and fresh_.
    if (settle) settleChildren();
    state_ = state;
    time_ = 0;
    fresh_ = true;
    ++passes_;
}

void Animator::settleChildren() {
    if (!ctl_ || state_ < 0) return;
    const AnimState& s = ctl_->states()[state_];
    // The last switch each child still had coming in this state (or this lap of it).
    std::vector<const AnimEvent*> last;
    // Events are sorted by time, so a later switch of the same child overwrites an earlier one.
    // With a hitbox on at 0.1 and off at 0.3, leaving at 0.05 or at 0.2 both apply only the "off".
    for (const AnimEvent& e : s.events) {
        if (e.child.empty() || e.time < time_ || (e.time == time_ && !fresh_)) continue;
        auto same = std::find_if(last.begin(), last.end(),
                                 [&](const AnimEvent* l) { return l->child == e.child; });
        if (same != last.end()) *same = &e;
        else last.push_back(&e);
    }
    GameObject& me = gameObject();
    for (const AnimEvent* e : last)
        if (GameObject* c = me.FindChild(e->child)) c->SetActive(e->active);
}

int Animator::matchingTransition() {
    if (lastMatch_.ctl == ctl_.get() && lastMatch_.state == state_ &&
        lastMatch_.flagChanges == flagChanges_)
        return lastMatch_.to;
    int to = -1;
    for (const AnimTransition& t : ctl_->transitions()) {
        // A transition from any state is skipped while its target is the current state; otherwise
        // a flag that stays true would restart that state every frame.
        if (t.from == AnimTransition::kAny ? t.to == state_ : t.from != state_) continue;
        const bool all = std::all_of(t.when.begin(), t.when.end(), [this](const auto& c) {
            return GetBool(c.first) == c.second;
        });
        if (all) {
            to = t.to;
            break;
        }
    }
    lastMatch_ = {ctl_.get(), state_, flagChanges_, to};
    return to;
}

void Animator::advance(float seconds) {
    // The negated comparison also turns away a NaN step.
    if (!ctl_ || state_ < 0 || !(seconds > 0)) return;
    // Events may swap the controller; the states being run stay alive until this returns.
    const std::shared_ptr<const AnimController> keep = ctl_;
    bool moved = false;
    if (const int to = matchingTransition(); to >= 0) {
        enter(to);
        moved = true;
    }
    const float over = run(seconds);
    // After a flag transition, "next" waits for the following frame: the state rests at its
    // length, and the next run returns that whole step as time over.
    if (over < 0 || moved) return;
    const int next = keep->states()[state_].next;
    if (next < 0) return;
    enter(next);
    // The result is dropped, so a chain of very short states moves on by at most one "next" per
    // frame.
    run(over);
}

float Animator::run(float seconds) {
    const AnimState& s = ctl_->states()[state_];
    bool included = fresh_;
    // Cleared before any event fires, because an event may call Play, and enter then sets it again
    // for the new state.
    fresh_ = false;
    float from = time_;
    if (!s.loop) {
        const float to = from + seconds;
        time_ = std::min(to, s.length);
        if (!fire(s, from, time_, included)) return -1;
        return to >= s.length ? to - s.length : -1;
    }
    float left = seconds;
    // With length 0.5, time 0.4 and a step of 1.2, the first pass fires (0.4, 0.5], the next two
    // fire [0, 0.5], and the last ends at 0.1. Landing exactly on the end starts a new lap, so its
    // time-0 events fire in the same frame.
    for (int lap = 0; lap < kMaxLapsPerFrame; ++lap) {
        const float to = from + left;
        if (to < s.length) {
            time_ = to;
            fire(s, from, to, included);
            return -1;
        }
        time_ = s.length;
        if (!fire(s, from, s.length, included)) return -1;
        left = to - s.length;
        from = 0;
        time_ = 0;
        included = true;
    }
    // The laps skipped here fire no events; only the position within the lap is kept.
    time_ = std::fmod(left, s.length);
    return -1;
}

bool Animator::fire(const AnimState& s, float from, float to, bool fromIncluded) {
    if (s.events.empty()) return true;  // most states: nothing to watch for
    const ObjectRef self = gameObject().ref();
    const unsigned pass = passes_;
    for (const AnimEvent& e : s.events) {
        // Relies on the events being sorted by time, as AnimController::Parse leaves them.
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !fromIncluded)) continue;
        fireOne(s, e);
        if (!self) return false;  // removed outright: this animator is gone with it
        // Reads members, so it must come after the check of self. A changed passes_ means another
        // state was entered, even if it is the same one restarted, and the rest of this list no
        // longer applies.
        if (passes_ != pass || !isActiveAndEnabled() || gameObject().pendingDestroy()) return false;
    }
    return true;
}

void Animator::fireOne(const AnimState& s, const AnimEvent& e) {
    GameObject& me = gameObject();
    auto where = [&] {
        return "animation event of \"" + s.name + "\" in " + ctl_->file() + " on " + me.path();
    };
    if (!e.child.empty()) {
        if (GameObject* c = me.FindChild(e.child))
            c->SetActive(e.active);
        else
            Log::Error(where() + ": no child \"" + e.child + "\"");
        return;
    }
    for (const auto& script : me.scripts()) {
        if (script->typeName() != e.script) continue;
        // The first script of that type takes the event, and the return that follows keeps the
        // loop from stepping through a list the action may have changed.
        script->CallAction(e.action, e.arg);
        return;
    }
    Log::Error(where() + ": no script \"" + e.script + "\"");
}

}  // namespace ef
