#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/HandleTable.h"

namespace Quorlane::Engine {

class UiObject;
class Component;

HandleTable& ObjectHandles();
HandleTable& ComponentHandles();

// A weak reference to a UI object or a component: anything kept past the current frame
// (a tween, a routine, a task continuation, a callback) holds one of these and asks
// Get() whether its target still exists. A handle never keeps its target alive and
// never dangles: once the target is freed at the end-of-frame flush, Get() is null.
//
// Between a destruction request and the flush the target still resolves (it stays
// readable for the rest of the frame); ask IsDestroyRequested() on it when that matters.
template <typename T>
class Handle {
  // A disjunction, so that a handle to a UI object is declared without its complete type.
  static_assert(std::disjunction_v<std::is_same<T, UiObject>, std::is_base_of<Component, T>>);

 public:
  Handle() = default;
  Handle(const T& target) : id(target.GetHandleId()) {}  // NOLINT: implicit on purpose
  Handle(const T* target) : id(target ? target->GetHandleId() : HandleId{}) {}  // NOLINT

  template <typename U>
  requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Handle(const Handle<U>& other)
      : id(other.Id()) {}  // NOLINT

  T* Get() const {
    void* raw = Table().Resolve(id);
    if constexpr (std::is_same_v<T, UiObject>) {
      return static_cast<UiObject*>(raw);
    } else {
      // The table stores Component*; the id was taken from a T, so the downcast holds.
      return static_cast<T*>(static_cast<Component*>(raw));
    }
  }
  bool IsAlive() const { return Table().Resolve(id) != nullptr; }
  explicit operator bool() const { return IsAlive(); }

  // For call sites that know the target is alive; asserts that it is.
  T* operator->() const {
    T* target = Get();
    assert(target != nullptr && "handle target is gone");
    return target;
  }
  T& operator*() const { return *operator->(); }

  HandleId Id() const { return id; }
  void Reset() { id = {}; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.id == b.id; }
  // A handle keeps its id after its target is freed, so a comparison with null would say
  // "set", not "alive": ask Get() or the handle itself instead.
  friend bool operator==(const Handle&, std::nullptr_t) = delete;

 private:
  static HandleTable& Table() {
    if constexpr (std::is_same_v<T, UiObject>) {
      return ObjectHandles();
    } else {
      return ComponentHandles();
    }
  }

  HandleId id;
};

}  // namespace Quorlane::Engine
