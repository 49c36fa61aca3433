/*
 * Folds queued pointer events into state that can be polled once per frame. BeginFrame must run
 * before the frame's events go through Apply: it clears the one-frame mouse flags, drops finished
 * touches and delivers the ends held back from the frame before.
 */
#include "engine/input/PointerState.h"

#include <algorithm>

namespace Quorlane::Engine {

void PointerState::BeginFrame() {
  mouseWentDown = false;
  mouseWentUp = false;
  std::erase_if(touches, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
  });
  for (Touch& touch : touches)
    touch.phase = TouchPhase::Stationary;
  // Runs after the reset to Stationary, which would otherwise overwrite the end phase. The touch
  // is then listed as ended for this frame, and the next BeginFrame erases it.
  for (const PendingEnd& end : pendingEnds) {
    if (Touch* touch = Find(end.fingerId)) {
      touch->position = end.position;
      touch->phase = end.phase;
    }
  }
  pendingEnds.clear();
}

void PointerState::Apply(const PointerInputEvent& event) {
  using Kind = PointerInputEvent::Kind;
  switch (event.kind) {
    case Kind::MouseButtonDown:
      mouseHeld = true;
      mouseWentDown = true;
      mousePosition = event.position;
      return;
    // The down flag is left set, so a click within one frame reads as went down, went up and not
    // held.
    case Kind::MouseButtonUp:
      mouseHeld = false;
      mouseWentUp = true;
      mousePosition = event.position;
      return;
    case Kind::MouseMove:
      mousePosition = event.position;
      return;
    case Kind::TouchBegan:
      if (Touch* touch = Find(event.fingerId)) {
        // A finger id reused before its end was seen: the old touch is over.
        touch->position = event.position;
        touch->phase = TouchPhase::Began;
      } else {
        touches.push_back({event.fingerId, event.position, TouchPhase::Began});
      }
      return;
    case Kind::TouchMoved:
      if (Touch* touch = Find(event.fingerId)) {
        touch->position = event.position;
        // A touch that begins and moves in one frame still reads Began, at its newest position.
        if (touch->phase != TouchPhase::Began)
          touch->phase = TouchPhase::Moved;
      }
      return;
    case Kind::TouchEnded:
    case Kind::TouchCancelled: {
      const TouchPhase phase =
          event.kind == Kind::TouchEnded ? TouchPhase::Ended : TouchPhase::Cancelled;
      Touch* touch = Find(event.fingerId);
      if (!touch)
        return;
      // Began has not been polled yet, so the end waits: finger 3 down and up in frame 1 shows
      // Began there, Ended in frame 2 and is gone in frame 3.
      if (touch->phase == TouchPhase::Began) {
        pendingEnds.push_back({event.fingerId, event.position, phase});
      } else {
        touch->position = event.position;
        touch->phase = phase;
      }
      return;
    }
  }
}

// The pointer goes into `touches`, so adding or erasing a touch invalidates it.
Touch* PointerState::Find(int fingerId) {
  auto it = std::find_if(touches.begin(), touches.end(),
                         [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
  return it == touches.end() ? nullptr : &*it;
}

}  // namespace Quorlane::Engine
