#pragma once

#include <cstdint>
#include <limits>

namespace Quorlane::Engine {
class Scene;
}

namespace Quorlane::Engine::Sdl {

// Decides, for the desktop loop, whether to draw and how long to sleep, from the scene's
// change count and its time to the next work. A step that changed something asks for
// the next one (what moves, a playing tween, keeps moving until a step changes nothing).
// A scene at rest is neither stepped nor drawn: the loop blocks until an event or the
// next timed wait.
class FramePacer {
 public:
  static constexpr int Forever = -1;

  // How long the loop may wait for an event before it steps again, in milliseconds:
  // 0 when a frame is due now, Forever when only an event can start work.
  // `frameMilliseconds` is the wait used when work is due every frame but the last step
  // drew nothing (no vsync then paces the loop).
  int WaitBeforeStep(const Scene& scene, int frameMilliseconds) const;
  // Whether the frame after this step differs from the last one drawn.
  bool ShouldDraw(const Scene& scene) const;
  // After each step: whether its frame was drawn.
  void FrameDone(const Scene& scene, bool drawn);
  // The window needs a new picture though the scene did not change (resized, exposed).
  void Invalidate() { invalid = true; }

 private:
  std::uint64_t drawnCount = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t steppedCount = std::numeric_limits<std::uint64_t>::max();
  bool changedLastStep = true;
  bool invalid = true;
  bool drewLastStep = false;
};

}  // namespace Quorlane::Engine::Sdl
