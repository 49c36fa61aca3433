#include "playfield/ButtonsComponent.h"

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "animation/CoinFlight.h"
#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/WhenAll.h"
#include "engine/ui/UiUtilities.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "util/Log.h"

namespace Quorlane::UX::Component {

using Libraries::Log;
using Libraries::Vector3;
using Libraries::Animation::CoinFlight;
using Libraries::Animation::UIAnimation;
using Libraries::Extensions::UiObjectExtensions;

namespace {

float AnchoredX(Engine::UiObject* button) {
  return button ? UiObjectExtensions::GetAnchoredPosition(*button).x : 0.0f;
}

bool IsActive(const Engine::UiObject* button) {
  return button && button->ActiveSelf();
}

}  // namespace

void ButtonsComponent::OnCreate() {
  shuffleButtonX = AnchoredX(ShuffleButton);
  hintsButtonX = AnchoredX(HintsButton);
  extraWordsButtonX = AnchoredX(ExtraWordsButton);
  freeCoinsButtonX = AnchoredX(FreeCoinsButton);
}

void ButtonsComponent::ComeFromLeft(Engine::UiObject& uiObject, float finalPosition) {
  UiObjectExtensions::SetAnchoredX(uiObject, finalPosition - MovingDistance);
  UIAnimation::FadeIn(uiObject, 1.0f, AnimationDuration);
  UIAnimation::EaseOutPositionX(UiObjectExtensions::GetLayoutRect(uiObject), finalPosition,
                                AnimationDuration);
}

void ButtonsComponent::ComeFromRight(Engine::UiObject& uiObject, float finalPosition) {
  UiObjectExtensions::SetAnchoredX(uiObject, finalPosition + MovingDistance);
  UIAnimation::FadeIn(uiObject, 1.0f, AnimationDuration);
  UIAnimation::EaseOutPositionX(UiObjectExtensions::GetLayoutRect(uiObject), finalPosition,
                                AnimationDuration);
}

void ButtonsComponent::ExitLeft(Engine::UiObject& uiObject, float fromPosition) {
  UIAnimation::FadeOut(uiObject, 1.0f, AnimationDuration,
                       [](Engine::UiObject& faded) { faded.SetActive(false); });
  UIAnimation::PositionX(UiObjectExtensions::GetLayoutRect(uiObject), fromPosition - MovingDistance,
                         AnimationDuration)
      .Play();
}

void ButtonsComponent::ExitRight(Engine::UiObject& uiObject, float fromPosition) {
  UIAnimation::FadeOut(uiObject, 1.0f, AnimationDuration,
                       [](Engine::UiObject& faded) { faded.SetActive(false); });
  UIAnimation::PositionX(UiObjectExtensions::GetLayoutRect(uiObject), fromPosition + MovingDistance,
                         AnimationDuration)
      .Play();
}

void ButtonsComponent::Show(const std::shared_ptr<Model::UX::UXLevel>& uxLevel) {
  hidden = false;
  if (ShuffleButton) {
    ShuffleButton->SetActive(true);
    ComeFromLeft(*ShuffleButton, shuffleButtonX);
  }
  if (HintsButton) {
    HintsButton->SetActive(true);
    ComeFromRight(*HintsButton, hintsButtonX);
  }
  if (uxLevel && uxLevel->ExtraWordsFound && uxLevel->ExtraWordsFound->Count() >= 1)
    ShowExtraWords(uxLevel->ExtraWordsFound->Count());
  if (auto* ads = Quorlane::Libraries::AdsManager::Instance; ads && ads->IsVideoAdAvailable())
    ShowFreeCoinsButton();
}

void ButtonsComponent::Hide() {
  hidden = true;
  LandCoinsInFlight();
  if (ShuffleButton)
    ExitLeft(*ShuffleButton, shuffleButtonX);
  if (HintsButton)
    ExitRight(*HintsButton, hintsButtonX);
  if (IsActive(ExtraWordsButton))
    ExitLeft(*ExtraWordsButton, extraWordsButtonX);
  if (IsActive(FreeCoinsButton))
    ExitRight(*FreeCoinsButton, freeCoinsButtonX);
}

void ButtonsComponent::ShowFreeCoinsButton() {
  if (!FreeCoinsButton)
    return;
  FreeCoinsButton->SetActive(true);
  ComeFromRight(*FreeCoinsButton, freeCoinsButtonX);
}

void ButtonsComponent::HideFreeCoinsButton() {
  if (FreeCoinsButton)
    ExitRight(*FreeCoinsButton, freeCoinsButtonX);
}

void ButtonsComponent::SetExtraWordsText(int count) {
  if (ExtraWordsText)
    ExtraWordsText->SetText(std::to_string(count));
}

void ButtonsComponent::ShowExtraWords(int count) {
  if (ExtraWordsButton) {
    if (count >= 1 && !ExtraWordsButton->ActiveSelf()) {
      ExtraWordsButton->SetActive(true);
      ComeFromLeft(*ExtraWordsButton, extraWordsButtonX);
    } else if (count >= 2) {
      UIAnimation::ZoomInZoomOut(UiObjectExtensions::GetLayoutRect(*ExtraWordsButton), 1.0f, 1.2f,
                                 0.5f);
    }
  }
  SetExtraWordsText(count);
}

void ButtonsComponent::ShakeExtraWords() {
  if (!ExtraWordsButton)
    return;
  StartRoutine(UIAnimation::ShakeX(UiObjectExtensions::GetLayoutRect(*ExtraWordsButton), 10.0f,
                                   0.03f, 5, {}));
}

Engine::Task<void> ButtonsComponent::ClearExtraWords(int extraWordsCount,
                                                     std::function<void()> onLanding) {
  Log::Info(fmt::format("Extra words = {}", extraWordsCount));
  std::vector<Engine::Task<void>> flights;
  for (int i = 0; i < extraWordsCount; ++i) {
    Log::Info("Creating a new coin");
    flights.push_back(MoveCoinImageToCoinDestination(i, onLanding));
    SetExtraWordsText(extraWordsCount - 1 - i);
  }
  co_await Engine::WhenAll(std::move(flights));
}

Engine::Task<void> ButtonsComponent::MoveCoinImageToCoinDestination(
    int index, std::function<void()> onLanding) {
  // A copy: the buttons may be gone by the landing, and the coin is paid all the same.
  const std::function<void(int)> pay = PayCoins;
  if (!CoinImage || !ExtraWordsButton) {
    Log::Error(
        "The side buttons have no coin template or extra-words button: "
        "set both in "
        "the scene");
    co_return;
  }
  // A coin under a hidden button would never move.
  if (!hidden && ExtraWordsButton->ActiveInHierarchy()) {
    const auto flight =
        CoinFlight::Launch(GetScene(), *CoinImage, *ExtraWordsButton, CoinDestination);
    const Vector3 target = flight.target;
    Log::Info(
        fmt::format("Desitnation Point - ({:.2f}, {:.2f}, {:.2f})", target.x, target.y, target.z));
    coinsInFlight.push_back(flight);
    Engine::Handle<ButtonsComponent> self(this);
    co_await CoinFlight::Fly(flight, AnimationDuration,
                             ExtraWordsAnimationGap * static_cast<float>(index));
    if (ButtonsComponent* buttons = self.Get())
      std::erase_if(buttons->coinsInFlight,
                    [](const CoinFlight& flying) { return flying.HasLanded(); });
  }
  if (auto* audio = Assets::Scripts::Manager::AudioManager::Instance)
    audio->PlayCoin(0.0f);
  if (onLanding)
    onLanding();
  if (pay)
    pay(1);
}

void ButtonsComponent::LandCoinsInFlight() {
  // A copy: each landing resumes its flight later, in the task phase, never inside this loop.
  const std::vector<CoinFlight> flying = std::move(coinsInFlight);
  coinsInFlight.clear();
  for (const CoinFlight& flight : flying)
    flight.Land();
}

void ButtonsComponent::ResetAndHideExtraWords() {
  SetExtraWordsText(0);
  if (IsActive(ExtraWordsButton))
    ExitLeft(*ExtraWordsButton, extraWordsButtonX);
}

}  // namespace Quorlane::UX::Component
