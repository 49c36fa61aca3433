#pragma once

#include <cmath>

#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Testing {

// Steps `scene` with a fixed frame time through `seconds`: as many frames as cover it, a
// time that is a whole number of frames within rounding taking no extra one.
inline void RunSeconds(Engine::Scene& scene, float seconds, float frame) {
  const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-4f));
  for (int i = 0; i < frames; ++i)
    scene.Step(frame);
}

// Activates a root built inactive, so that creation runs over the whole tree once it is
// built, then runs the first frame.
inline void Activate(Engine::Scene& scene, Engine::UiObject& root, float frame) {
  root.SetActive(true);
  scene.Step(frame);
}

}  // namespace Quorlane::Testing
