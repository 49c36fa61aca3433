#pragma once

#include <memory>
#include <optional>

#include "engine/ui/Component.h"

namespace Quorlane::Engine {

// An orthographic camera's measures, for the helpers that size things in world units.
// The overlay canvas draws without it: world space there is screen pixels.
class Camera final : public Component {
 public:
  // Half the height of the view, in world units.
  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float value) { orthographicSize = value; }
  // Width over height: as set, or else the platform screen's.
  float Aspect() const;
  void SetAspect(std::optional<float> value) { aspect = value; }

  // The first camera created that is still alive and active, or none.
  static Camera* Main();

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera>(*this); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  float orthographicSize = 5.0f;
  std::optional<float> aspect;
};

}  // namespace Quorlane::Engine
