#pragma once

namespace Quorlane::Engine {

class Scene;

// Steps a scene with a fixed frame time as fast as the machine allows: no window, no
// waiting. Tests and tools drive the game through it.
class HeadlessDriver {
 public:
  explicit HeadlessDriver(Scene& scene) : scene(scene) {}

  // One step, followed by a graphics rebuild as a drawn frame would do.
  void RunFrame(float frameTime);
  void RunFrames(int count, float frameTime);
  // Enough frames of `frameTime` to cover `seconds` of unscaled time: ceil(s / dt).
  void RunSeconds(float seconds, float frameTime);

 private:
  Scene& scene;
};

}  // namespace Quorlane::Engine
