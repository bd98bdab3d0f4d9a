#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace engine {

class Component;
class RoutineRunner;

// Frames of routines come from this free-list pool (size classes of 64 bytes), so starting a
// routine in steady state does not reach the general heap.
namespace routine_pool {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size);
// Blocks handed out and not yet returned (for tests and benchmarks).
std::size_t Outstanding();
}  // namespace routine_pool

// A timed routine: a C++20 coroutine returning Routine, started with Behaviour::StartRoutine.
// Inside it, co_await WaitForSeconds(t), WaitForSecondsRealtime(t), WaitForFixedUpdate(),
// NextFrame(), or another Routine (which runs to its end first).
class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        uint32_t slot = 0;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size) { return routine_pool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { routine_pool::Free(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a part of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names a running routine. A handle to a finished or stopped routine is recognised as stale
// by its generation and is simply ignored.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool valid() const { return generation != 0; }
};

enum class WaitKind : uint8_t { None, NextFrame, FixedUpdate, ScaledSeconds, RealtimeSeconds, FixedSeconds };

// Waits for game-time seconds (stands still while the time scale is 0). Always at least one frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Waits for game-time seconds counted in fixed steps and resumes right after the fixed step that
// reaches them, never in a frame: rules and computer players wait with this, so a match plays the
// same at any frame rate.
struct WaitForFixedSeconds {
    explicit WaitForFixedSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Waits for unscaled seconds (goes on while the time scale is 0). Always at least one frame.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Resumes after the next fixed step's physics.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Resumes in the next frame's update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct Time;

// Runs the routines of one scene. Owned by the Scene.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return running_; }

    // Called by the scene's loop. While a frame runs, a wait begun now ends in a later frame;
    // between frames (set-up code, tests) the next frame already counts as later.
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    void ResumeFixed();
    void ResumeFrame();

    // Called by the awaiters.
    void Suspend(uint32_t slot, std::coroutine_handle<> current, WaitKind kind, double wakeAt);

private:
    struct Slot {
        Routine::Handle root;
        std::coroutine_handle<> current;
        Component* owner = nullptr;
        double wakeAt = 0.0;
        int64_t suspendedFrame = 0;
        int64_t suspendedStep = 0;
        uint32_t generation = 1;
        WaitKind kind = WaitKind::None;
        bool active = false;
        bool resuming = false;
        bool stopRequested = false;
    };
    friend struct Routine::promise_type::FinalAwaiter;
    friend class Routine;
    void Resume(uint32_t index);
    void Finish(uint32_t index);
    void Release(uint32_t index);

    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::size_t running_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
