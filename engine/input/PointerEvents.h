#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"

namespace Quorlane::Engine {

class UiObject;

// The mouse's pointer id; touches use their finger ids, which are never negative.
inline constexpr int MousePointerId = -1;

// What a pointer handler is told. Positions are screen pixels (lower left, y up).
struct PointerEventData {
  int pointerId = MousePointerId;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  // since the previous event of this press
  // The object that took the down; it receives drag, up and exit.
  Handle<UiObject> pressTarget;
  // The object that would take a down at `position` now (none over empty space).
  Handle<UiObject> currentTarget;
  // An up that ends a touch the system cancelled: release state, act on nothing.
  bool cancelled = false;
};

// Interfaces a component implements to receive pointer events on its object. Events go
// to the object that takes input under the pointer, or the nearest ancestor with a
// handler of any of these kinds; see PointerRouter.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Every pointer movement between down and up, wherever the pointer is.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

// The release of a press taken by this object, wherever the pointer is.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// The pointer of a press taken by this object left the object's rectangle.
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

// A raw event as the platform queues it, in the order it happened.
struct PointerInputEvent {
  enum class Kind {
    MouseButtonDown,  // primary button
    MouseButtonUp,
    MouseMove,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
  };

  Kind kind = Kind::MouseMove;
  Vector2 position;
  int fingerId = 0;  // touches only
};

}  // namespace Quorlane::Engine
