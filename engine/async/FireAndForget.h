#pragma once

#include <coroutine>
#include <exception>
#include <string_view>
#include <utility>

#include "engine/async/Task.h"

namespace Quorlane::Engine {

namespace Detail {

// The frame that keeps fire-and-forget work alive; the scheduler owns it.
class DetachedWork {
 public:
  struct promise_type {
    DetachedWork get_return_object() {
      return DetachedWork{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { LogUnhandled(std::current_exception()); }
  };

  std::coroutine_handle<promise_type> frame;

  static void LogUnhandled(std::exception_ptr error) noexcept;
};

template <typename T>
DetachedWork RunDetached(Task<T> task) {
  // An error escaping here reaches promise_type::unhandled_exception and is logged.
  co_await task;
}

void Adopt(std::coroutine_handle<> frame);

}  // namespace Detail

// Starts work that nobody awaits. The work keeps running until it finishes (or until
// the scene that runs it goes away); an error inside it is logged with Log::Error.
template <typename T>
void FireAndForget(Task<T> task) {
  auto work = Detail::RunDetached(std::move(task));
  if (work.frame.done()) {
    work.frame.destroy();
  } else {
    Detail::Adopt(work.frame);
  }
}

}  // namespace Quorlane::Engine
