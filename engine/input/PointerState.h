#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/PointerEvents.h"

namespace Quorlane::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
};

// The pointer as polled during a frame: the primary mouse button and the touches, as
// the events queued before this frame's input phase left them.
//
// A touch that ends or is cancelled is still listed, with that phase, during the frame
// it ended in, and is gone the frame after. A touch that begins and ends between two
// frames shows Began in the first and Ended in the next, so no tap is lost to polling.
class PointerState {
 public:
  bool MouseButtonHeld() const { return mouseHeld; }
  bool MouseButtonWentDown() const { return mouseWentDown; }
  bool MouseButtonWentUp() const { return mouseWentUp; }
  Vector2 MousePosition() const { return mousePosition; }

  // In the order the fingers touched down.
  const std::vector<Touch>& Touches() const { return touches; }
  int TouchCount() const { return static_cast<int>(touches.size()); }

  // Engine-internal: the input phase calls these.
  void BeginFrame();
  void Apply(const PointerInputEvent& event);

 private:
  struct PendingEnd {
    int fingerId;
    Vector2 position;
    TouchPhase phase;
  };

  Touch* Find(int fingerId);

  bool mouseHeld = false;
  bool mouseWentDown = false;
  bool mouseWentUp = false;
  Vector2 mousePosition;
  std::vector<Touch> touches;
  std::vector<PendingEnd> pendingEnds;
};

}  // namespace Quorlane::Engine
