#pragma once

#include "engine/core/Geometry.h"

namespace Quorlane::Engine::Sdl {

// Where the scene's screen space (lower-left origin, y up; 1080 x 1920 for the game) sits
// in an output of pixels (upper-left origin, y down): scaled uniformly to fit and
// centred, the rest left to the bars. The offsets are whole pixels so that edges stay
// crisp.
struct Letterbox {
  Vector2 screenSize;
  Vector2 outputSize;
  float scale = 1.0f;
  Vector2 offset;  // output pixels of the screen's upper-left corner

  static Letterbox Fit(Vector2 screenSize, Vector2 outputSize);

  Vector2 ScreenToOutput(Vector2 screenPoint) const {
    return {offset.x + screenPoint.x * scale, offset.y + (screenSize.y - screenPoint.y) * scale};
  }
  Vector2 OutputToScreen(Vector2 outputPoint) const {
    return {(outputPoint.x - offset.x) / scale, screenSize.y - (outputPoint.y - offset.y) / scale};
  }
  // The screen's area in output pixels.
  Vector2 ViewportSize() const { return screenSize * scale; }
};

// Window coordinates (what SDL's mouse and touch events report, in window points) to
// the scene's screen space and back. On a high-density display the drawable has more
// pixels than the window has points; the letterbox is laid out in drawable pixels.
class PointerMapping {
 public:
  PointerMapping(Vector2 screenSize, Vector2 windowSize, Vector2 drawableSize);

  Vector2 WindowToScreen(Vector2 windowPoint) const;
  Vector2 ScreenToWindow(Vector2 screenPoint) const;
  const Letterbox& Box() const { return box; }
  Vector2 WindowSize() const { return windowSize; }

 private:
  Letterbox box;
  Vector2 windowSize;
  Vector2 pixelsPerPoint;
};

}  // namespace Quorlane::Engine::Sdl
