/*
 * Turns queued mouse and touch events into calls on the handlers of UI objects. Dispatch takes the
 * queue once per frame and passes each event to Down, Move or Up. Down picks a target by hit test
 * and records a press; later events of that pointer go to the same target until Up removes the
 * press. Targets and handlers are held as handles and looked up again before use, because a
 * handler may remove objects while events are being delivered.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>

#include <fmt/format.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "util/Log.h"

namespace Quorlane::Engine {
namespace {

using Quorlane::Libraries::Log;

// Holds the router constructed last. Each constructor saves the one before it and the destructor
// puts that back, so a router can temporarily stand in for another.
PointerRouter*& CurrentRouter() {
  static PointerRouter* current = nullptr;
  return current;
}

bool Receives(const Component& component) {
  return component.IsCreated() && !component.IsDestroyRequested() &&
         component.Object().ActiveInHierarchy();
}

// Looks for live handlers of all four kinds, so an object that only handles drags still becomes a
// press target.
bool HasHandler(const UiObject& object) {
  bool found = false;
  object.ForEachComponent<Component>([&](Component& component) {
    if (found || !Receives(component))
      return;
    found = dynamic_cast<PointerDownHandler*>(&component) ||
            dynamic_cast<DragHandler*>(&component) || dynamic_cast<PointerUpHandler*>(&component) ||
            dynamic_cast<PointerExitHandler*>(&component);
  });
  return found;
}

bool TakesPointer(const UiObject& object, Vector2 point) {
  const LayoutRect* layout = object.GetLayoutRect();
  if (!layout)
    return false;
  bool wantsInput = false;
  object.ForEachComponent<Graphic>([&](const Graphic& graphic) {
    if (graphic.TakesPointerInput() && !graphic.IsDestroyRequested())
      wantsInput = true;
  });
  return wantsInput && layout->ContainsScreenPoint(point);
}

// Group settings travel down by value, so one group's pass-through covers its whole subtree
// without affecting siblings. A parent that is missed does not end the walk, since children may
// lie outside its rectangle.
void HitWalk(UiObject& object, Vector2 point, bool passesInput, UiObject*& hit) {
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested())
    return;
  object.ForEachComponent<GroupAlpha>([&](const GroupAlpha& group) {
    if (!group.BlocksPointerInput())
      passesInput = true;
  });
  if (!passesInput && TakesPointer(object, point))
    hit = &object;
  // Children are visited after their parent and in list order, each hit replacing the last, so the
  // last match in the walk wins.
  for (UiObject* child : object.Children())
    HitWalk(*child, point, passesInput, hit);
}

// Calls every live handler of kind H on `target`, each found again just before its call
// so that one handler may remove the next.
template <typename H, typename Call>
void Deliver(const Handle<UiObject>& target, const char* what, const Call& call) {
  UiObject* object = target.Get();
  if (!object || !object->ActiveInHierarchy() || object->IsDestroyRequested())
    return;
  // An object has few handlers of one kind: the copy stays on the stack unless it has
  // more, since a drag delivers one every frame.
  constexpr std::size_t Inline = 8;
  std::array<Handle<Component>, Inline> inlineHandlers;
  std::vector<Handle<Component>> moreHandlers;
  std::size_t count = 0;
  // Handles are collected before any call, so handlers may add or remove components without
  // disturbing this loop.
  object->ForEachComponent<Component>([&](Component& component) {
    if (!dynamic_cast<H*>(&component))
      return;
    const Handle<Component> handle(component);
    if (count < Inline)
      inlineHandlers[count] = handle;
    else
      moreHandlers.push_back(handle);
    ++count;
  });
  for (std::size_t i = 0; i < count; ++i) {
    const Handle<Component>& handle = i < Inline ? inlineHandlers[i] : moreHandlers[i - Inline];
    Component* component = handle.Get();
    // Checked again for each handler, because an earlier one may have destroyed this component or
    // deactivated the object.
    if (!component || !Receives(*component))
      continue;
    // A failing handler is logged and the remaining ones still get the event.
    try {
      call(*dynamic_cast<H*>(component));
    } catch (const std::exception& error) {
      Log::Error(fmt::format("Pointer {} handler on {} failed: {}", what,
                             component->Object().Name(), error.what()));
    }
  }
}

// Tests the rectangle alone: another object covering the target does not count as leaving it.
bool IsInside(const UiObject& target, Vector2 point) {
  const LayoutRect* layout = target.GetLayoutRect();
  return layout && layout->ContainsScreenPoint(point);
}

}  // namespace

PointerRouter::PointerRouter(Scene& scene) : scene(scene), previous(CurrentRouter()) {
  CurrentRouter() = this;
}

PointerRouter::~PointerRouter() {
  if (CurrentRouter() == this)
    CurrentRouter() = previous;
}

PointerRouter* PointerRouter::TryCurrent() {
  return CurrentRouter();
}

void PointerRouter::Queue(const PointerInputEvent& event) {
  queue.push_back(event);
}

UiObject* PointerRouter::HitTest(Vector2 screenPoint) const {
  UiObject* hit = nullptr;
  // The walk calls out to no handler, so the live list is safe to walk.
  for (UiObject* root : scene.Roots())
    HitWalk(*root, screenPoint, false, hit);
  return hit;
}

UiObject* PointerRouter::TargetAt(Vector2 screenPoint) const {
  // The hit object may be just a picture or label inside a control, so the nearest ancestor with a
  // handler takes the press.
  for (UiObject* node = HitTest(screenPoint); node != nullptr; node = node->Parent()) {
    if (HasHandler(*node))
      return node;
  }
  return nullptr;
}

void PointerRouter::Dispatch() {
  state.BeginFrame();
  // Events queued by handlers wait for the next frame.
  delivering.swap(queue);
  using Kind = PointerInputEvent::Kind;
  for (const PointerInputEvent& event : delivering) {
    // The state takes in the event before its handlers run, so it is already up to date when they
    // read it.
    state.Apply(event);
    switch (event.kind) {
      case Kind::MouseButtonDown:
        Down(MousePointerId, event.position);
        break;
      case Kind::MouseMove:
        Move(MousePointerId, event.position);
        break;
      case Kind::MouseButtonUp:
        Up(MousePointerId, event.position, PressEnd::Released);
        break;
      case Kind::TouchBegan:
        Down(event.fingerId, event.position);
        break;
      case Kind::TouchMoved:
        Move(event.fingerId, event.position);
        break;
      case Kind::TouchEnded:
        Up(event.fingerId, event.position, PressEnd::Released);
        break;
      case Kind::TouchCancelled:
        Up(event.fingerId, event.position, PressEnd::Cancelled);
        break;
    }
  }
  delivering.clear();
}

void PointerRouter::Down(int pointerId, Vector2 position) {
  // A down without the up of the previous press (a lost event): end that press first, so
  // that no component stays pressed.
  if (FindPress(pointerId))
    Up(pointerId, position, PressEnd::Cancelled);
  // The press is recorded even when nothing was hit, with an empty target. Dragging onto a control
  // afterwards therefore does not press it.
  presses.push_back({pointerId, Handle<UiObject>(TargetAt(position)), position, position, true});
  const PointerEventData event = MakeEvent(presses.back(), position);
  Deliver<PointerDownHandler>(event.pressTarget, "down",
                              [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void PointerRouter::Move(int pointerId, Vector2 position) {
  Press* press = FindPress(pointerId);
  // A pointer that is not pressed has no entry here, so plain mouse hovering reaches no handler.
  if (!press)
    return;
  // Made before lastPosition changes, or the delta would be zero: from (100, 200) to (110, 195) it
  // is (10, -5).
  const PointerEventData event = MakeEvent(*press, position);
  press->lastPosition = position;
  const UiObject* target = press->target.Get();
  const bool inside = target && IsInside(*target, position);
  const bool left = press->inside && !inside;
  // Stored before any handler runs, since a handler could change the press list and leave this
  // pointer dangling. Coming back inside sets it again, so one press can exit several times.
  press->inside = inside;
  if (left) {
    Deliver<PointerExitHandler>(event.pressTarget, "exit",
                                [&](PointerExitHandler& h) { h.OnPointerExit(event); });
  }
  // Drags continue outside the target, and on the move that leaves it they follow the exit call.
  Deliver<DragHandler>(event.pressTarget, "drag", [&](DragHandler& h) { h.OnDrag(event); });
}

void PointerRouter::Up(int pointerId, Vector2 position, PressEnd end) {
  Press* press = FindPress(pointerId);
  if (!press)
    return;
  PointerEventData event = MakeEvent(*press, position);
  event.cancelled = end == PressEnd::Cancelled;
  // The event was built first because the press points into this list. Removing it before delivery
  // means the pointer is already free when the handlers run.
  std::erase_if(presses, [pointerId](const Press& p) { return p.pointerId == pointerId; });
  Deliver<PointerUpHandler>(event.pressTarget, "up",
                            [&](PointerUpHandler& h) { h.OnPointerUp(event); });
}

// The result points into the press list and holds only until a press is added or removed.
PointerRouter::Press* PointerRouter::FindPress(int pointerId) {
  auto it = std::find_if(presses.begin(), presses.end(),
                         [pointerId](const Press& p) { return p.pointerId == pointerId; });
  return it == presses.end() ? nullptr : &*it;
}

PointerEventData PointerRouter::MakeEvent(const Press& press, Vector2 position) const {
  PointerEventData event;
  event.pointerId = press.pointerId;
  event.position = position;
  event.pressPosition = press.pressPosition;
  event.delta = position - press.lastPosition;
  event.pressTarget = press.target;
  // Hit-tested afresh for each event, while pressTarget stays fixed. A press begun on one button
  // and released over another carries both, so a handler can tell whether the pointer ended where
  // it started.
  event.currentTarget = Handle<UiObject>(TargetAt(position));
  return event;
}

}  // namespace Quorlane::Engine
