/*
 * Keeps one shared list of created cameras, filled by OnCreate and emptied by OnDestroy. Main
 * returns the earliest created one that is active and not being destroyed, or null.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine {
namespace {

std::vector<Handle<Camera>>& Cameras() {
  static std::vector<Handle<Camera>> cameras;
  return cameras;
}

}  // namespace

float Camera::Aspect() const {
  if (aspect)
    return *aspect;
  const Vector2 screen = Platform::Application().ScreenSize();
  // A 1080 x 1920 screen gives 0.5625; a height of 0 gives 1 instead of dividing by zero.
  return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

Camera* Camera::Main() {
  auto& cameras = Cameras();
  // Dead handles go first because the loop uses Get() without a null check.
  std::erase_if(cameras, [](const Handle<Camera>& handle) { return !handle.IsAlive(); });
  for (const Handle<Camera>& handle : cameras) {
    Camera* camera = handle.Get();
    if (!camera->IsDestroyRequested() && camera->Object().ActiveInHierarchy())
      return camera;
  }
  return nullptr;
}

void Camera::OnCreate() {
  Cameras().emplace_back(*this);
}

void Camera::OnDestroy() {
  std::erase(Cameras(), Handle<Camera>(*this));
}

}  // namespace Quorlane::Engine
