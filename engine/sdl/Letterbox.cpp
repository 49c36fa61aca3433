/*
 * Fits the scene's screen into a pixel output, and carries pointer positions through that fit by
 * first scaling window points to drawable pixels.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Quorlane::Engine::Sdl {

Letterbox Letterbox::Fit(Vector2 screenSize, Vector2 outputSize) {
  Letterbox box;
  box.screenSize = screenSize;
  box.outputSize = outputSize;
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f)
    return box;
  // The tighter axis decides: 1080 x 1920 in 1920 x 1080 gives min(1.78, 0.5625) = 0.5625, a
  // viewport 607.5 wide and an x offset of floor(656.25) = 656.
  box.scale = std::min(outputSize.x / screenSize.x, outputSize.y / screenSize.y);
  if (box.scale <= 0.0f)
    box.scale = 1.0f;  // a minimised window: nothing is seen, but nothing divides by zero
  const Vector2 viewport = box.ViewportSize();
  box.offset = {std::floor((outputSize.x - viewport.x) * 0.5f),
                std::floor((outputSize.y - viewport.y) * 0.5f)};
  return box;
}

PointerMapping::PointerMapping(Vector2 screenSize, Vector2 windowSize, Vector2 drawableSize)
    : box(Letterbox::Fit(screenSize, drawableSize)), windowSize(windowSize) {
  // A 540-point window with 1080 drawable pixels gives 2; an empty window falls back to 1 instead
  // of dividing by zero.
  pixelsPerPoint = {windowSize.x > 0.0f ? drawableSize.x / windowSize.x : 1.0f,
                    windowSize.y > 0.0f ? drawableSize.y / windowSize.y : 1.0f};
}

Vector2 PointerMapping::WindowToScreen(Vector2 windowPoint) const {
  return box.OutputToScreen({windowPoint.x * pixelsPerPoint.x, windowPoint.y * pixelsPerPoint.y});
}

Vector2 PointerMapping::ScreenToWindow(Vector2 screenPoint) const {
  const Vector2 pixel = box.ScreenToOutput(screenPoint);
  return {pixel.x / pixelsPerPoint.x, pixel.y / pixelsPerPoint.y};
}

}  // namespace Quorlane::Engine::Sdl
