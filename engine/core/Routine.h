#pragma once
// Routines: C++20 coroutines resumed by the frame loop.
//
//   eng::Routine Blink(Node* n) {
//       for (int i = 0; i < 3; ++i) { n->SetActive(!n->ActiveSelf()); co_await eng::WaitSeconds(0.2); }
//   }
//   component.StartRoutine(Blink(node));
//
// A routine runs at once up to its first co_await, then resumes from
// RoutineScheduler::Tick. A routine may co_await another routine (it runs as a
// nested step) or a Completion that some asynchronous operation fills in.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace eng {

class Component;

class Routine {
public:
    struct promise_type {
        std::exception_ptr error;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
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
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it as a nested step; its exception passes up.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Shared state of an asynchronous result a routine can wait for.
struct CompletionStateBase {
    bool done = false;
    virtual ~CompletionStateBase() = default;
};

namespace detail {
enum class WaitKind { None, NextFrame, Seconds, Completion };
// Called by the awaiters below: parks the running routine.
void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds,
                    std::shared_ptr<CompletionStateBase> completion);
}  // namespace detail

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrent(h, detail::WaitKind::Seconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendCurrent(h, detail::WaitKind::NextFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

// A value that arrives later: the operation calls Complete (on the frame
// thread); a routine that co_awaits it resumes at the next tick after that.
template <typename T = void>
class Completion {
    struct State : CompletionStateBase {
        std::optional<T> value;
    };

public:
    Completion() : state_(std::make_shared<State>()) {}
    void Complete(T value) const {
        if (state_->done) return;
        state_->value = std::move(value);
        state_->done = true;
    }
    bool IsDone() const { return state_->done; }
    const std::optional<T>& Value() const { return state_->value; }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) const {
            detail::SuspendCurrent(h, detail::WaitKind::Completion, 0, state);
        }
        T await_resume() const { return *state->value; }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<State> state_;
};

template <>
class Completion<void> {
public:
    Completion() : state_(std::make_shared<CompletionStateBase>()) {}
    void Complete() const { state_->done = true; }
    bool IsDone() const { return state_->done; }
    struct Awaiter {
        std::shared_ptr<CompletionStateBase> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) const {
            detail::SuspendCurrent(h, detail::WaitKind::Completion, 0, state);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<CompletionStateBase> state_;
};

// Runs every started routine. Its clock is the sum of the deltas given to
// Tick (the canvas passes the frame's delta), so waits follow game frames.
class RoutineScheduler {
public:
    // Starts r (runs it to its first suspension) and returns its id (> 0);
    // 0 when r is empty or finished at once. owner may be null.
    static int Start(Routine r, Component* owner);
    static void Stop(int id);
    static void StopAll(const Component* owner);
    static bool IsRunning(int id);
    // Resumes the routines whose wait is over. Exceptions thrown by a routine
    // end that routine and are logged.
    static void Tick(double dt);
    static int Count();
    static double Now();
    // Drops every routine (tests, shutdown).
    static void Reset();
};

}  // namespace eng
