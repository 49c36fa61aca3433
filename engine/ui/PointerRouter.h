#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/PointerState.h"

namespace Quorlane::Engine {

class Scene;
class UiObject;

// Turns the platform's queued pointer events into handler calls, in the scene's input
// phase (the first of every Step). The scene owns one; the platform calls Queue().
//
// Hit test: the scene is walked in draw order (roots in order, each object before its
// children, children in order) and the last object hit wins, so what is drawn on top
// takes the pointer. An object is hit when it is active, not being destroyed, has a
// Graphic that takes pointer input, its rectangle holds the point, and no GroupAlpha at
// or above it lets input pass. A hit without handlers still takes the event: a covering
// panel swallows presses meant for what lies under it.
//
// Target: the hit object, or its nearest ancestor with a handler of any pointer kind.
// The target of a down keeps the press: it alone gets the drags (every movement), the
// up (wherever the pointer is) and an exit each time the pointer leaves its rectangle.
// A cancelled touch ends the press with an up marked cancelled.
//
// Handlers may create, move or destroy anything, their own object included; a target
// that is gone or inactive gets nothing more. An error thrown by a handler is logged and
// the dispatch goes on.
class PointerRouter {
 public:
  explicit PointerRouter(Scene& scene);
  ~PointerRouter();
  PointerRouter(const PointerRouter&) = delete;
  PointerRouter& operator=(const PointerRouter&) = delete;

  // The router of the most recently constructed scene, for the polling helpers.
  static PointerRouter* TryCurrent();

  void Queue(const PointerInputEvent& event);
  std::size_t QueuedCount() const { return queue.size(); }

  // Polled state, as of this frame's input phase.
  const PointerState& State() const { return state; }

  // The top-most object that takes the pointer at `screenPoint`, or none.
  UiObject* HitTest(Vector2 screenPoint) const;
  // The object a down at `screenPoint` would go to, or none.
  UiObject* TargetAt(Vector2 screenPoint) const;

  // The input phase: refreshes the polled state and delivers every queued event.
  void Dispatch();

 private:
  struct Press {
    int pointerId;
    Handle<UiObject> target;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool inside;
  };

  void Down(int pointerId, Vector2 position);
  void Move(int pointerId, Vector2 position);
  // How a press ends: released by the player, or taken away (a lost up, a cancelled touch).
  enum class PressEnd { Released, Cancelled };

  void Up(int pointerId, Vector2 position, PressEnd end);
  Press* FindPress(int pointerId);
  PointerEventData MakeEvent(const Press& press, Vector2 position) const;

  Scene& scene;
  PointerState state;
  std::vector<PointerInputEvent> queue;
  std::vector<PointerInputEvent> delivering;
  std::vector<Press> presses;
  PointerRouter* previous;
};

}  // namespace Quorlane::Engine
