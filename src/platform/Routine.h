// Timed routines as C++20 coroutines: a routine reads top to bottom like its steps, and each
// co_await hands control back to the frame loop until its wait is over.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <utility>

namespace crumble {

using RoutineId = std::uint64_t;
struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;                // the scheduled routine this frame runs in
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // `co_await Other();` runs the nested routine to its end before the caller goes on.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept { parent.promise().child = child; }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

private:
    Handle handle_;
};

// What a suspended routine waits for. Every wait resumes on a later frame than the one it
// started in, so a routine never spins inside one frame.
enum class WAIT_KIND : int32_t { NEXT_FRAME, SECONDS, END_OF_FRAME, FIXED_STEP, UNTIL, POLL };

namespace detail {
void SetWait(Routine::Handle h, WAIT_KIND kind, double seconds, std::function<bool()> until,
             double quietUntil = -std::numeric_limits<double>::infinity());
}

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WAIT_KIND::SECONDS, seconds, {}); }
    void await_resume() const noexcept {}
};

// `while (still()) co_await WaitSeconds(seconds);` as one wait: the routine resumes at the first
// look, every `seconds`, that finds `still` false (at once when it is false already). The looks
// are the scheduler's, so a runner nobody watches can pass a frame in which a look only finds
// the wait going on.
struct WaitWhile {
    double seconds;
    std::function<bool()> still;
    WaitWhile(double s, std::function<bool()> p) : seconds(s), still(std::move(p)) {}
    bool await_ready() const { return !still(); }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WAIT_KIND::POLL, seconds, std::move(still)); }
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WAIT_KIND::NEXT_FRAME, 0, {}); }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WAIT_KIND::END_OF_FRAME, 0, {}); }
    void await_resume() const noexcept {}
};

// The next fixed step. `quietUntil`: the steps before that moment only move a picture (a copy
// flying to its counter), so a runner nobody watches may pass them; the routine still resumes on
// every step that is played.
struct WaitFixedStep {
    double quietUntil = -std::numeric_limits<double>::infinity();
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WAIT_KIND::FIXED_STEP, 0, {}, quietUntil); }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WAIT_KIND::UNTIL, 0, std::move(predicate)); }
    void await_resume() const noexcept {}
};

}  // namespace crumble
