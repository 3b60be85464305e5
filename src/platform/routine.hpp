#pragma once
/// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
/// waits with `co_await WaitForSeconds{s}` (game seconds), `co_await NextFrame{}`,
/// `co_await WaitUntil{predicate}`, or `co_await Child()` for another routine, which then runs
/// to its end before the parent goes on. A child belongs to its parent: stopping the parent (or
/// its host dying) stops the child with it.
///
/// Frames belong to their host (a script or the scene); the host destroys them when it stops
/// them or dies. Never write a capturing lambda as a routine: its captures die at the first wait.
/// A WaitUntil predicate is kept, so it may capture `this` of the routine's own script.
#include "platform/coroutine.hpp"
#include <cstdint>
#include <functional>
#include <vector>

namespace ef {

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        double wakeAt = 0;            ///< game time at or after which it may resume
        long wakeFrame = 0;           ///< first frame in which it may resume
        std::function<bool()> until;  ///< when set, it also waits for this to hold
        Handle child;   ///< the routine it is waiting on, owned by the awaiting expression
        Handle parent;  ///< the routine waiting on this one; resumed when this one ends

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        /// Ended, it stays suspended; its host then resumes the parent waiting on it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    /// `co_await child`: the child runs at once up to its first wait; the parent goes on when
    /// the child has ended. The child's frame lives in this awaiter, so it dies with the parent.
    /// The host does the handing over (RoutineHost::resume).
    struct ChildAwaiter {
        Handle child;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            child.promise().parent = parent;
            parent.promise().child = child;
        }
        void await_resume() noexcept {
            if (!child) return;
            child.promise().parent.promise().child = nullptr;
        }
    };
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{release()}; }

    /// The routine that is actually waiting: h itself, or the child it waits on, and so on down.
    static Handle Innermost(Handle h) {
        while (h && h.promise().child) h = h.promise().child;
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

/// Resumes in the first frame whose game time has reached now + seconds (at least next frame).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the first later frame in which the predicate holds; it is asked once a frame, when
/// routines resume, also while the time scale is 0.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Identifies one started routine, to stop it later. Stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class World;

/// Keeps and runs the routines of one owner.
class RoutineHost {
  public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    virtual ~RoutineHost();

    /// Starts a routine and runs it up to its first wait. None when the host refuses it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    int routineCount() const;

    /// Frame loop only: resume the routines that are due.
    void ResumeDue();

  protected:
    /// Where this host registers itself for resumption; nullptr means none can run.
    virtual World* routineWorld() const = 0;
    /// Whether a routine may start now; a refusing host says why in the log.
    virtual bool mayStartRoutine() const { return true; }

  private:
    struct Slot {
        std::uint64_t id;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    void resume(Slot& slot);
    void sweep();
    std::vector<Slot> slots_;
    int resuming_ = 0;
    World* listedIn_ = nullptr;  ///< the world that resumes this host, once it has routines
    friend class World;
};

}  // namespace ef
