#pragma once

#include <coroutine>

namespace Quorlane::Engine::Detail {

// What `co_await component.BindTask()` awaits: it binds the awaiting Task<void> coroutine
// to `Owner` (a handle: anything with IsAlive(), held by value) and goes straight on.
// Only the task's promise can be bound; awaiting this in a Task<T> or a routine does not
// compile. Trivially destructible, so that being a temporary of the co_await is harmless:
// g++ 12 destroys such temporaries twice.
template <typename Owner>
class OwnerBinding {
 public:
  explicit OwnerBinding(Owner owner) : owner(owner) {}

  bool await_ready() const noexcept { return false; }
  // Returns false: the coroutine is not suspended, it only learns its owner.
  template <typename Promise>
  bool await_suspend(std::coroutine_handle<Promise> frame) {
    frame.promise().BindTo([owner = owner] { return owner.IsAlive(); });
    return false;
  }
  void await_resume() const noexcept {}

 private:
  Owner owner;
};

}  // namespace Quorlane::Engine::Detail
