#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/TextElement.h"
#include "model/UXLevel.h"

namespace Quorlane::UX::Component {

// The level title: the theme and level-set line and the level's number within its set.
class LevelNameComponent final : public Engine::SingleInstanceComponent<LevelNameComponent> {
 public:
  Engine::Handle<Engine::TextElement> LevelName;
  Engine::Handle<Engine::TextElement> LevelNumber;
  float AnimationDuration = 0.2f;

  void LoadUxLevel(const std::shared_ptr<Model::UX::UXLevel>& level);
  void Show();
  Engine::Task<void> Hide();

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<LevelNameComponent>(*this);
  }

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Quorlane::UX::Component
