#include "platform/routine.hpp"

#include <algorithm>
#include <exception>

#include "platform/log.hpp"
#include "platform/time.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {
std::uint64_t nextRoutineId = 1;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeAt = Time::time() + seconds;
    h.promise().wakeFrame = Time::frameCount() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeAt = Time::time();
    h.promise().wakeFrame = Time::frameCount() + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wakeAt = Time::time();
    h.promise().wakeFrame = Time::frameCount() + 1;
    h.promise().until = predicate;
}

namespace {
/// Whether the waiting routine may go on in this frame; a met WaitUntil is used up.
bool due(Routine::Handle root, long frame, double now) {
    Routine::promise_type& p = Routine::Innermost(root).promise();
    if (p.wakeFrame > frame || p.wakeAt > now) return false;
    if (!p.until) return true;
    if (!p.until()) return false;
    p.until = nullptr;
    return true;
}
}  // namespace

RoutineHost::~RoutineHost() {
    for (auto& s : slots_) s.handle.destroy();
    if (listedIn_) listedIn_->unlistRoutineHost(this);
}

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
    World* w = routineWorld();
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!w || !mayStartRoutine()) {
        h.destroy();
        return {};
    }
    std::uint64_t id = nextRoutineId++;
    slots_.push_back(Slot{id, h});
    if (!listedIn_) {
        w->listRoutineHost(this);
        listedIn_ = w;
    }
    // Find it again by id: resuming may start more routines and move the vector.
    for (auto& s : slots_)
        if (s.id == id) {
            resume(s);
            break;
        }
    sweep();
    return RoutineHandle{id};
}

void RoutineHost::resume(Slot& slot) {
    std::uint64_t id = slot.id;
    Routine::Handle h = slot.handle;
    slot.running = true;
    ++resuming_;
    // The host passes control down to a child that was just awaited and back up to the parent of
    // one that ended; no coroutine resumes another itself, which the browser's WebAssembly (no
    // tail calls) could not do without growing the stack.
    auto stopped = [this, id] {
        for (const Slot& s : slots_)
            if (s.id == id) return s.stopped;
        return true;
    };
    Routine::Handle at = Routine::Innermost(h);
    for (;;) {
        at.resume();
        if (stopped()) break;
        Routine::Handle next;
        if (at.done())
            next = at.promise().parent;  // a child ended: its parent goes on
        else if (Routine::Handle in = Routine::Innermost(h); in != at)
            next = in;  // it awaited a child, which runs up to its first wait now
        if (!next) break;
        at = next;
    }
    --resuming_;
    for (auto& s : slots_)
        if (s.id == id) {
            s.running = false;
            if (h.done()) s.stopped = true;
            break;
        }
}

void RoutineHost::sweep() {
    if (resuming_ > 0) return;
    auto dead = std::stable_partition(slots_.begin(), slots_.end(),
                                      [](const Slot& s) { return !s.stopped; });
    for (auto it = dead; it != slots_.end(); ++it) it->handle.destroy();
    slots_.erase(dead, slots_.end());
}

void RoutineHost::StopRoutine(RoutineHandle handle) {
    for (auto& s : slots_)
        if (s.id == handle.id) s.stopped = true;
    sweep();
}

void RoutineHost::StopAllRoutines() {
    for (auto& s : slots_) s.stopped = true;
    sweep();
}

bool RoutineHost::IsRunning(RoutineHandle handle) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const Slot& s) { return s.id == handle.id && !s.stopped; });
}

int RoutineHost::routineCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.stopped; }));
}

void RoutineHost::ResumeDue() {
    const long frame = Time::frameCount();
    const double now = Time::time() + 1e-6;  // float sums of frame times land a hair short
    // Only routines that existed when this pass began; new ones wait for their frame anyway.
    std::vector<std::uint64_t> dueIds;
    // By index and copied out: a WaitUntil predicate may start or stop routines of this host.
    // Frames are swept only after the pass, so a predicate that stops one leaves it whole here.
    const std::size_t n = slots_.size();
    ++resuming_;
    for (std::size_t i = 0; i < n && i < slots_.size(); ++i) {
        const Slot s = slots_[i];
        if (!s.stopped && !s.running && due(s.handle, frame, now)) dueIds.push_back(s.id);
    }
    --resuming_;
    for (std::uint64_t id : dueIds)
        for (auto& s : slots_)
            if (s.id == id) {
                if (!s.stopped && !s.running) resume(s);
                break;
            }
    sweep();
}

}  // namespace ef
