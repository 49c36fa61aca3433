#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "engine/async/Task.h"

namespace Quorlane::Engine {

// The producer side of a Task. Copies share one task, so a callback may capture a copy.
// Completing a source that is already complete is ignored and returns false: an
// animation's callback and a cancellation path may both try to finish the same work.
template <typename T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state(std::make_shared<Detail::TaskState<T>>()) {}

  // A Task that completes with this source. May be called more than once; every task
  // handed out completes together.
  Task<T> GetTask() const { return Task<T>(state, nullptr); }

  template <typename... V>
  bool SetResult(V&&... value) {
    return state->Complete(std::forward<V>(value)...);
  }
  bool SetException(std::exception_ptr error) { return state->Fail(std::move(error)); }

  bool IsCompleted() const { return state->IsDone(); }

 private:
  std::shared_ptr<Detail::TaskState<T>> state;
};

}  // namespace Quorlane::Engine
