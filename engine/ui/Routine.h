#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace Quorlane::Engine {

class RoutineRunner;

// Waits this many seconds of scaled game time. The routine resumes in the routine phase
// of the first later step whose game time has reached the end of the wait; zero or less
// resumes on the next step.
struct WaitForSeconds {
  float seconds = 0.0f;
};

// Resumes in the routine phase of the next step.
struct NextFrame {};

// A timed routine: a coroutine that waits on game time with `co_await WaitForSeconds{s}`
// and `co_await NextFrame{}`, started on a component with Component::StartRoutine().
// Nothing runs until it is started; it then runs at once up to its first wait. Only
// these two waits may be awaited: a routine is tied to its component's life and is
// dropped (its frame destroyed, never resumed) when it is stopped, when the component
// is removed or when the component's object is deactivated. Work that awaits tasks is
// a Task instead.
class [[nodiscard]] Routine {
 public:
  class promise_type {
   public:
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    auto await_transform(WaitForSeconds wait) noexcept { return Waiter{this, wait.seconds}; }
    auto await_transform(NextFrame) noexcept { return Waiter{this, 0.0f}; }

    // Read by the runner.
    double resumeAt = 0.0;
    std::uint64_t resumeFrame = 0;
    RoutineRunner* runner = nullptr;

   private:
    struct Waiter {
      promise_type* promise;
      float seconds;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept;
      void await_resume() const noexcept {}
    };
  };

  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (frame)
        frame.destroy();
      frame = std::exchange(other.frame, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (frame)
      frame.destroy();
  }

  // Hands the frame over to the runner.
  std::coroutine_handle<promise_type> Release() { return std::exchange(frame, nullptr); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> frame) : frame(frame) {}

  std::coroutine_handle<promise_type> frame;
};

// Names one started routine. 0 names none.
using RoutineId = std::uint64_t;

}  // namespace Quorlane::Engine
