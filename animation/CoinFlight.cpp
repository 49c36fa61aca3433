#include "animation/CoinFlight.h"

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/UiUtilities.h"

namespace Quorlane::Libraries::Animation {

using Assets::Libraries::Utility::CoordinatesUtility;
using Extensions::UiObjectExtensions;

CoinFlight CoinFlight::Launch(Engine::Scene& scene, const Engine::UiObject& coinTemplate,
                              Engine::UiObject& parent, Engine::UiObject* destination) {
  Engine::UiObject& clone = scene.Clone(coinTemplate, &parent);
  clone.SetActive(true);
  UiObjectExtensions::SetAnchoredPosition(clone, Vector3(0.0f, 0.0f));
  UiObjectExtensions::SetUniformScale(clone, 1.0f);
  Vector3 target;
  if (destination)
    target = CoordinatesUtility::ConvertToPointInLayoutRect(
        UiObjectExtensions::GetLayoutRect(clone), UiObjectExtensions::GetPosition(*destination));
  return {Engine::Handle<Engine::UiObject>(clone), target};
}

Engine::Task<void> CoinFlight::Fly(CoinFlight flight, float duration, float delay) {
  Engine::UiObject* coin = flight.coin.Get();
  if (!coin)
    co_return;
  co_await UIAnimation::PositionAsync(UiObjectExtensions::GetLayoutRect(*coin), flight.target.XY(),
                                      duration, delay);
  if (Engine::UiObject* landed = flight.coin.Get())
    landed->Destroy();
}

}  // namespace Quorlane::Libraries::Animation
