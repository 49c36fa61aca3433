#pragma once

#include <memory>

#include "animation/UIAnimation.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Game {

// Keeps a row of corner buttons without a gap: while this component's object is shown,
// `Neighbour` slides to `BesideX` to make room for it, and back to `AloneX`, the corner
// this object leaves free, when it goes.
class MakesRoomBeside final : public Engine::Component {
 public:
  Engine::Handle<Engine::UiObject> Neighbour;
  float BesideX = 0.0f;
  float AloneX = 0.0f;
  float AnimationDuration = 0.2f;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<MakesRoomBeside>(*this);
  }

 protected:
  void OnActivate() override { MoveTo(BesideX); }
  void OnDeactivate() override { MoveTo(AloneX); }
  void RemapReferences(const Engine::CloneMap& map) override { Neighbour = map.Remap(Neighbour); }

 private:
  void MoveTo(float x) {
    Engine::UiObject* neighbour = Neighbour.Get();
    if (!neighbour || neighbour->IsDestroyRequested() || Object().IsDestroyRequested())
      return;
    if (Engine::LayoutRect* rect = neighbour->GetLayoutRect())
      Libraries::Animation::UIAnimation::EaseOutPositionX(*rect, x, AnimationDuration);
  }
};

}  // namespace Quorlane::Game
