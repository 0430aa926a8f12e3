#pragma once
// Resumable routines: C++20 coroutines that the engine resumes once per frame.
//
//   Routine Blink(Ref<GameObject> target) {           // take arguments by value
//       for (;;) {
//           co_await Seconds(0.5);
//           co_await Until([target] { return !target || target->activeSelf(); });
//           co_await NextFrame();
//           co_await OtherRoutine(target);              // runs a nested routine to its end
//       }
//   }
//   component.StartRoutine(Blink(target), "blink");
//
// A routine belongs to a component. Its first step runs inside StartRoutine. It is stopped by its
// handle, by its name, when its component is disabled or destroyed, when its object is hidden or
// destroyed, and when the scene is unloaded. A routine may stop itself or destroy its owner; the
// frame is freed once it has suspended. Never make a capturing lambda a coroutine: the captures
// die with the lambda object.

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace lumera {

class Routine;
class RoutineScheduler;

// What a suspended routine waits for. The scheduler checks it once per frame.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Until, Child } kind = Kind::NextFrame;
    double resumeAt = 0;              // game time, for Seconds
    std::function<bool()> condition;  // for Until
    long long suspendedFrame = 0;     // a wait never ends in the frame it began
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // nested routine being awaited
        std::coroutine_handle<promise_type> parent;  // who awaits this one
        RoutineScheduler* scheduler = nullptr;
        struct RoutineState* state = nullptr;  // the started routine this frame belongs to
        bool finished = false;
        bool failed = false;  // ended by an exception: the whole routine stops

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
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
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

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to its new owner (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() noexcept {}

  private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits that many seconds of game time; zero or less waits one frame.
struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the condition holds; it is tested at once and then once per frame.
//
// A condition that captures objects must be named before the co_await:
//     auto replied = [request] { return request->done; };
//     co_await Until(replied);
// GCC 12 destroys a capturing lambda (or any braced temporary) written inside a co_await
// expression twice, so `co_await Until([request] { ... })` would corrupt `request`; this
// constructor refuses it at compile time. The same holds for arguments of a nested routine:
// `co_await Walk(path)` with a named `path`, never `co_await Walk(Path{a, b})`.
struct Until {
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Until>) explicit Until(F&& c)
        : condition(std::forward<F>(c)) {
        static_assert(std::is_lvalue_reference_v<F> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "name a condition that captures objects, then co_await Until(name)");
    }
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}

  private:
    struct Checked {};
    Until(Checked, std::function<bool()> c) : condition(std::move(c)) {}
    friend Until MakeUntil(std::function<bool()> c);
};

// Builds an Until outside any co_await expression, where temporaries are safe.
Until MakeUntil(std::function<bool()> c);

// Waits while the condition holds. The same naming rule as for Until applies.
template <class F>
Until While(F&& c) {
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
        "name a condition that captures objects, then co_await While(name)");
    std::function<bool()> inner(std::forward<F>(c));
    return MakeUntil([inner = std::move(inner)] { return !inner(); });
}

// Identifies a started routine. It reads as finished once the routine has ended or was stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<struct RoutineState> state) : state_(std::move(state)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    const std::shared_ptr<struct RoutineState>& state() const { return state_; }

  private:
    std::shared_ptr<struct RoutineState> state_;
};

}  // namespace lumera
