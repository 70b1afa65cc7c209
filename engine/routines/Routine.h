#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/routines/Coroutine.h"

namespace engine {

struct RoutineEntry;

// The segment of the frame in which a routine's steps run.
enum class Segment { Update, PhysicsStep, AfterFrame };

// Names one started routine. Never reused during a run; the default is empty.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsEmpty() const { return id == 0; }
    bool operator==(const RoutineHandle& other) const { return id == other.id; }
    bool operator!=(const RoutineHandle& other) const { return id != other.id; }
};

struct RoutineHandleHash {
    std::size_t operator()(const RoutineHandle& h) const {
        return std::hash<std::uint64_t>{}(h.id);
    }
};

// The return type of a routine: a coroutine that co_awaits the waits below.
//   engine::Routine Blink() { co_await engine::WaitSeconds(0.7f); Hide(); }
// It does nothing until handed to the scheduler (Scheduler::Start, StartRoutine).
class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind { None, Seconds, Frame, Tick, EndOfFrame, Until };

// Records the wait on the suspended routine's entry; defined with the scheduler.
// until (moved from) is the condition of an Until wait and null for every other kind.
void SetWait(RoutineEntry* entry, WaitKind kind, double seconds, std::function<bool()>* until);

namespace detail {
// The waits without a condition carry no function object: they are the hot path
// of every per-frame routine.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { SetWait(h.promise().entry, kind, seconds, nullptr); }
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        SetWait(h.promise().entry, WaitKind::Until, 0.0, &until);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time. Completes at a later tick, never at once (even for 0).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::Seconds, seconds};
}
// Resumes in the same segment of the next frame.
inline detail::WaitAwaiter WaitFrame() {
    return {WaitKind::Frame, 0.0};
}
// Resumes at the next tick of the routine's own segment (each physics step for
// the physics segment, each frame otherwise).
inline detail::WaitAwaiter NextTick() {
    return {WaitKind::Tick, 0.0};
}
// Resumes at the end of the frame, after all of the frame's other work.
inline detail::WaitAwaiter WaitEndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}
// Polled once per frame from the next frame on; resumes when it holds.
inline detail::UntilAwaiter WaitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

}  // namespace engine
