#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/Routine.h"
#include "engine/ui/UiObject.h"
#include "util/Vector.h"

namespace Quorlane::Game {

// Glints behind the home screen's logo that flare and fade, each on its own beat, rising a
// little while they show and coming back somewhere else. They change in steps of `Step`
// seconds and the routine sleeps in between: every step costs a drawn frame, and the loop
// sleeps through the rest. Where each glint is follows from the game time alone: the same
// run draws the same picture.
class AmbientGlints final : public Engine::Component {
 public:
  // Point-anchored objects with an image each, children of this component's object.
  std::vector<Engine::Handle<Engine::UiObject>> Glints;
  // The band they drift through, centred on this object: width and height in layout units.
  Libraries::Vector2 Area{960.0f, 720.0f};
  float Step = 2.0f;
  float Speed = 6.0f;  // layout units a second, upwards, while a glint shows
  float GlintSize = 56.0f;

  // Where glint `index` is and how strongly it shows (0 to 1) at `seconds` of game time.
  struct Pose {
    Libraries::Vector2 position;
    float strength = 0.0f;
  };
  Pose PoseAt(std::size_t index, double seconds) const;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<AmbientGlints>(*this);
  }

 protected:
  void OnActivate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Routine Drift();
  void Show(double seconds);
};

}  // namespace Quorlane::Game
