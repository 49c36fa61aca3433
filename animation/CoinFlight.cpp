/*
 * Clones a coin, works out its target in layout space and moves it there with two position tweens,
 * one per axis. Launch builds the flight, Fly starts the tweens and waits on the shared completion
 * source, and Land on another copy of the flight can complete that source first.
 */
#include "animation/CoinFlight.h"

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/ui/UiUtilities.h"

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
  return {Engine::Handle<Engine::UiObject>(clone), target, {}};
}

Engine::Task<void> CoinFlight::Fly(CoinFlight flight, float duration, float delay) {
  Engine::UiObject* coin = flight.coin.Get();
  if (!coin || flight.HasLanded())
    co_return;
  Engine::LayoutRect& rect = UiObjectExtensions::GetLayoutRect(*coin);
  // The tween's callback and Land() race to complete the same source; the first one wins.
  UIAnimation& x = UIAnimation::PositionX(rect, flight.target.x, duration);
  x.startDelay = delay;
  // Only the x tween reports the landing: both axes share duration and delay, so one callback is
  // enough.
  x.OnAnimationFinished = [landed = flight.landed](Engine::UiObject&) mutable {
    landed.SetResult(true);
  };
  UIAnimation& y = UIAnimation::PositionY(rect, flight.target.y, duration);
  y.startDelay = delay;
  x.Play();
  y.Play();
  co_await flight.landed.GetTask();
  // Looked up again because the coin may have been destroyed during the wait, by Land() for
  // example.
  if (Engine::UiObject* arrived = flight.coin.Get())
    arrived->Destroy();
}

void CoinFlight::Land() const {
  if (!landed.IsCompleted()) {
    // Land() is const, so the source is completed through a copy that shares its state.
    Engine::TaskCompletionSource<bool> source = landed;
    source.SetResult(true);
  }
  if (Engine::UiObject* flying = coin.Get())
    flying->Destroy();
}

}  // namespace Quorlane::Libraries::Animation
