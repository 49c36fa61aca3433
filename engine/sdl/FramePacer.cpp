/*
 * Turns the scene's change count into a wait and a draw decision; FrameDone must follow each step,
 * after ShouldDraw, because it overwrites the counts the next decisions compare.
 */
#include "engine/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/Scene.h"

namespace Quorlane::Engine::Sdl {

int FramePacer::WaitBeforeStep(const Scene& scene, int frameMilliseconds) const {
  if (ShouldDraw(scene))
    return 0;
  const auto until = changedLastStep ? std::optional<double>(0.0) : scene.SecondsUntilWork();
  if (!until)
    return Forever;
  // After a drawn frame, vsync already paces the loop, so the wait is 0.
  if (*until <= 0.0)
    return drewLastStep ? 0 : frameMilliseconds;
  // Rounded up, so that the wait has ended when the loop steps again.
  const double milliseconds = std::ceil(*until * 1000.0);
  // 0.0165 s becomes 17 ms; the one-day cap keeps the cast within int.
  return static_cast<int>(std::min(milliseconds, 24.0 * 3600.0 * 1000.0));
}

bool FramePacer::ShouldDraw(const Scene& scene) const {
  return invalid || scene.ChangeCount() != drawnCount;
}

void FramePacer::FrameDone(const Scene& scene, bool drawn) {
  drewLastStep = drawn;
  changedLastStep = scene.ChangeCount() != steppedCount;
  steppedCount = scene.ChangeCount();
  if (!drawn)
    return;
  drawnCount = scene.ChangeCount();
  invalid = false;
}

}  // namespace Quorlane::Engine::Sdl
