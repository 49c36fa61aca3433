#pragma once

#include <cassert>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/async/TaskScheduler.h"

namespace Quorlane::Engine {

namespace Detail {

// What a task produces, shared by the task, its completion source and its awaiters.
template <typename T>
class TaskState {
 public:
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  bool IsDone() const { return done; }
  bool IsFaulted() const { return done && error != nullptr; }

  // Returns false, and changes nothing, when the state is already complete.
  template <typename... V>
  bool Complete(V&&... value) {
    if (done)
      return false;
    result.emplace(std::forward<V>(value)...);
    Finish();
    return true;
  }
  bool Fail(std::exception_ptr exception) {
    if (done)
      return false;
    error = std::move(exception);
    Finish();
    return true;
  }

  void AddWaiter(ResumeSlotPtr slot) { waiters.push_back(std::move(slot)); }

  // Rethrows the error, or hands out the value: a copy when it can be copied (several
  // tasks of one completion source may read it), else moved to the one reader.
  Stored Take() {
    assert(done);
    if (error)
      std::rethrow_exception(error);
    if constexpr (std::is_copy_constructible_v<Stored>) {
      return *result;
    } else {
      return std::move(*result);
    }
  }

 private:
  void Finish() {
    done = true;
    // Never resume here: the caller is in the middle of its own work. The loop resumes
    // the waiters in its task phase.
    auto pending = std::move(waiters);
    for (auto& slot : pending) {
      if (slot->handle)
        TaskScheduler::Current().Queue(std::move(slot));
    }
  }

  std::optional<Stored> result;
  std::exception_ptr error;
  std::vector<ResumeSlotPtr> waiters;
  bool done = false;
};

// The guard of a task's coroutine bound to its owner; none for anything else that awaits.
template <typename Promise>
std::shared_ptr<ResumeGuard> GuardOf(Promise& promise) {
  if constexpr (requires { promise.Guard(); }) {
    return promise.Guard();
  } else {
    return nullptr;
  }
}

// Ends the task of a coroutine whose owner is gone, as if the coroutine had returned at
// the wait it is left suspended in; its frame goes with its Task.
class OwnerGuard final : public ResumeGuard {
 public:
  OwnerGuard(std::function<bool()> ownerAlive, std::weak_ptr<TaskState<void>> state)
      : ownerAlive(std::move(ownerAlive)), state(std::move(state)) {}

  bool OwnerAlive() const override { return ownerAlive(); }
  void Abandon() override {
    if (auto task = state.lock())
      task->Complete();
  }

 private:
  std::function<bool()> ownerAlive;
  std::weak_ptr<TaskState<void>> state;
};

template <typename T>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state(std::move(state)) {}
  TaskAwaiter(const TaskAwaiter&) = delete;
  TaskAwaiter& operator=(const TaskAwaiter&) = delete;
  // The awaiting frame is being destroyed (or has resumed): nobody may resume it now.
  ~TaskAwaiter() {
    if (slot)
      slot->handle = nullptr;
  }

  bool await_ready() const noexcept { return state->IsDone(); }
  template <typename Promise>
  void await_suspend(std::coroutine_handle<Promise> awaiting) {
    slot = std::make_shared<ResumeSlot>(ResumeSlot{awaiting, GuardOf(awaiting.promise())});
    state->AddWaiter(slot);
  }
  T await_resume() {
    if constexpr (std::is_void_v<T>) {
      state->Take();
    } else {
      return state->Take();
    }
  }

 private:
  std::shared_ptr<TaskState<T>> state;
  ResumeSlotPtr slot;
};

template <typename T>
class TaskPromise;

}  // namespace Detail

// The result of asynchronous work, as a C++20 coroutine or from a TaskCompletionSource.
//
// - Eager: calling a coroutine that returns a Task runs its body at once, up to its
//   first suspension, as the game's step sequences expect (an animation asked for in
//   the first line starts in this frame).
// - Move-only, and it owns the coroutine frame. Destroying a Task whose coroutine is
//   still suspended cancels it: the frame is destroyed, every wait inside it is
//   withdrawn, and nothing will resume it. A coroutine must not destroy the Task that
//   owns its own frame while it is running.
// - Work that nobody awaits is started with FireAndForget(), which keeps it alive until
//   it finishes and logs its error; dropping a Task on the floor cancels it.
// - A member coroutine of a component that begins with `co_await BindTask();` goes on
//   after each wait only while that component exists (Component::BindTask).
// - An error inside the coroutine is kept and rethrown to whoever awaits it.
// - Continuations never run inside the call that completes the task: they are queued
//   and resumed by the frame loop's task phase, on the main thread.
template <typename T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = Detail::TaskPromise<T>;

  Task() = default;
  Task(std::shared_ptr<Detail::TaskState<T>> state, std::coroutine_handle<> frame)
      : state(std::move(state)), frame(frame) {}
  Task(Task&& other) noexcept
      : state(std::move(other.state)), frame(std::exchange(other.frame, nullptr)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      DestroyFrame();
      state = std::move(other.state);
      frame = std::exchange(other.frame, nullptr);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { DestroyFrame(); }

  bool IsValid() const { return state != nullptr; }
  bool IsCompleted() const { return state && state->IsDone(); }
  bool IsFaulted() const { return state && state->IsFaulted(); }

  // The result of a completed task (rethrows its error). For tests and for code that
  // has checked IsCompleted(); everything else awaits.
  T Result() {
    assert(IsCompleted());
    if constexpr (std::is_void_v<T>) {
      state->Take();
    } else {
      return state->Take();
    }
  }

  Detail::TaskAwaiter<T> operator co_await() const& { return Detail::TaskAwaiter<T>(state); }

 private:
  void DestroyFrame() {
    if (frame)
      std::exchange(frame, nullptr).destroy();
  }

  std::shared_ptr<Detail::TaskState<T>> state;
  std::coroutine_handle<> frame;
};

namespace Detail {

template <typename T>
class TaskPromiseBase {
 public:
  std::suspend_never initial_suspend() noexcept { return {}; }
  // Stays suspended at the end so that the owning Task frees the frame.
  std::suspend_always final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->Fail(std::current_exception()); }

  const std::shared_ptr<ResumeGuard>& Guard() const { return guard; }

 protected:
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  std::shared_ptr<ResumeGuard> guard;
};

template <typename T>
class TaskPromise : public TaskPromiseBase<T> {
 public:
  Task<T> get_return_object() {
    return Task<T>(this->state, std::coroutine_handle<TaskPromise>::from_promise(*this));
  }
  template <typename V>
  void return_value(V&& value) {
    this->state->Complete(std::forward<V>(value));
  }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
 public:
  Task<void> get_return_object() {
    return Task<void>(this->state, std::coroutine_handle<TaskPromise>::from_promise(*this));
  }
  void return_void() { this->state->Complete(); }

  // From here on every resumption first asks `ownerAlive` (see Component::BindTask).
  // Only a Task<void> is bound: a task whose owner went has no result to give.
  void BindTo(std::function<bool()> ownerAlive) {
    guard = std::make_shared<OwnerGuard>(std::move(ownerAlive), state);
  }
};

}  // namespace Detail

}  // namespace Quorlane::Engine
