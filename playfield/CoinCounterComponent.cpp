/*
 * Writes the coin balance held by the game state manager into a text element, on the first frame
 * and whenever UpdateCoinsCount is called. Nothing here watches the balance, so code that changes
 * it has to call that method.
 */
#include "playfield/CoinCounterComponent.h"

#include <string>

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "persistence/GameStateManager.h"

namespace Quorlane::UX::Component {

using Libraries::Animation::UIAnimation;
using Libraries::Extensions::UiObjectExtensions;

void CoinCounterComponent::OnFirstFrame() {
  UpdateCoinsCount();
}

void CoinCounterComponent::UpdateCoinsCount() {
  Engine::TextElement* coinsText = CoinsText.Get();
  // Without a text element or a manager, the old text stays.
  if (!coinsText || !Manager::GameStateManager::Instance)
    return;
  coinsText->SetText(std::to_string(Manager::GameStateManager::Instance->Settings.CoinsAvailable));
}

void CoinCounterComponent::Shake() {
  StartRoutine(
      UIAnimation::ShakeX(UiObjectExtensions::GetLayoutRect(Object()), 10.0f, 0.03f, 5, {}));
}

void CoinCounterComponent::RemapReferences(const Engine::CloneMap& map) {
  CoinsText = map.Remap(CoinsText);
}

}  // namespace Quorlane::UX::Component
