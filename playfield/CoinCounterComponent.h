#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/TextElement.h"

namespace Quorlane::UX::Component {

// The coin counter: shows GameState.CoinsAvailable.
class CoinCounterComponent final : public Engine::SingleInstanceComponent<CoinCounterComponent> {
 public:
  Engine::Handle<Engine::TextElement> CoinsText;

  void UpdateCoinsCount();
  // The counter's own refusal: a hint asked for without enough coins.
  void Shake();

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<CoinCounterComponent>(*this);
  }

 protected:
  void OnFirstFrame() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Quorlane::UX::Component
