#pragma once
/// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
/// waits with `co_await WaitForSeconds{s}` (game seconds) or `co_await NextFrame{}`.
///
/// Frames belong to their host (a script or the scene); the host destroys them when it stops
/// them or dies. Never write a capturing lambda as a routine: its captures die at the first wait.
#include "platform/coroutine.hpp"
#include <cstdint>
#include <vector>

namespace ef {

class Routine {
public:
    struct promise_type {
        double wakeAt = 0;  ///< game time at or after which it may resume
        long wakeFrame = 0;  ///< first frame in which it may resume
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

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
