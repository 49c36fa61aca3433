#include "engine/ui/HeadlessDriver.h"

#include <cassert>
#include <cmath>

#include "engine/ui/Scene.h"

namespace Quorlane::Engine {

void HeadlessDriver::RunFrame(float frameTime) {
  scene.Step(frameTime);
  scene.RebuildGraphics();
}

void HeadlessDriver::RunFrames(int count, float frameTime) {
  for (int i = 0; i < count; ++i)
    RunFrame(frameTime);
}

void HeadlessDriver::RunSeconds(float seconds, float frameTime) {
  assert(frameTime > 0.0f);
  // The small allowance keeps 0.3 s of 0.1 s frames at three frames despite rounding.
  const double frames = std::ceil(static_cast<double>(seconds) / frameTime - 1e-4);
  RunFrames(static_cast<int>(frames), frameTime);
}

}  // namespace Quorlane::Engine
