/*
 * Slides the side buttons in and out, flies newly found words into their button and turns counted
 * words into coins. OnCreate records each button's home x, and the slides are measured from those
 * values, so an interrupted slide cannot shift a resting place. Show and Hide flip the hidden
 * flag, which bars new flights, and Hide also ends those under way. Word flights are cloned
 * objects held by handle in wordsInFlight and finished by a tween callback. Coin flights are
 * coroutines listed in coinsInFlight, and they pay through their own copy of PayCoins even if the
 * component has gone by then.
 */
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
#include "util/StringExtensions.h"

namespace Quorlane::UX::Component {

using Assets::Libraries::Utility::CoordinatesUtility;
using Libraries::Log;
using Libraries::Vector3;
using Libraries::Animation::CoinFlight;
using Libraries::Animation::UIAnimation;
using Libraries::Extensions::StringExtensions;
using Libraries::Extensions::UiObjectExtensions;

namespace {

// The word shrinks on its way into the button and fades out over the last part of the way.
constexpr float ArrivalScale = 0.45f;
constexpr float FadeShare = 0.4f;
constexpr float PopScale = 1.25f;
constexpr float PopSeconds = 0.3f;

// A missing button reads as 0 instead of stopping creation; Show and Hide skip a button whose
// handle is empty.
float AnchoredX(const Engine::Handle<Engine::UiObject>& button) {
  Engine::UiObject* target = button.Get();
  return target ? UiObjectExtensions::GetAnchoredPosition(*target).x : 0.0f;
}

// The button when it is shown, for a slide out.
Engine::UiObject* IfActive(const Engine::Handle<Engine::UiObject>& button) {
  Engine::UiObject* target = button.Get();
  return target && target->ActiveSelf() ? target : nullptr;
}

}  // namespace

void ButtonsComponent::OnCreate() {
  // Read before any slide has moved a button: taken midway, a passing position would become its
  // home for good.
  shuffleButtonX = AnchoredX(ShuffleButton);
  hintsButtonX = AnchoredX(HintsButton);
  extraWordsButtonX = AnchoredX(ExtraWordsButton);
  freeCoinsButtonX = AnchoredX(FreeCoinsButton);
}

// Starts MovingDistance to the left and fades in on the way: with a home of 100 and the default
// 50, x runs from 50 to 100.
void ButtonsComponent::ComeFromLeft(Engine::UiObject& uiObject, float finalPosition) {
  UiObjectExtensions::SetAnchoredX(uiObject, finalPosition - MovingDistance);
  UIAnimation::FadeIn(uiObject, 1.0f, AnimationDuration);
  UIAnimation::EaseOutPositionX(UiObjectExtensions::GetLayoutRect(uiObject), finalPosition,
                                AnimationDuration);
}

// The mirror image of ComeFromLeft: with a home of 100, x runs from 150 down to 100.
void ButtonsComponent::ComeFromRight(Engine::UiObject& uiObject, float finalPosition) {
  UiObjectExtensions::SetAnchoredX(uiObject, finalPosition + MovingDistance);
  UIAnimation::FadeIn(uiObject, 1.0f, AnimationDuration);
  UIAnimation::EaseOutPositionX(UiObjectExtensions::GetLayoutRect(uiObject), finalPosition,
                                AnimationDuration);
}

// fromPosition only fixes the end point, 50 for a home of 100; x is not set to it first, so a
// button caught midway does not jump. The object is deactivated when the fade ends, and until then
// IfActive still finds it.
void ButtonsComponent::ExitLeft(Engine::UiObject& uiObject, float fromPosition) {
  UIAnimation::FadeOut(uiObject, 1.0f, AnimationDuration,
                       [](Engine::UiObject& faded) { faded.SetActive(false); });
  UIAnimation::PositionX(UiObjectExtensions::GetLayoutRect(uiObject), fromPosition - MovingDistance,
                         AnimationDuration)
      .Play();
}

// As ExitLeft, but towards fromPosition + MovingDistance, so 150 for a home of 100.
void ButtonsComponent::ExitRight(Engine::UiObject& uiObject, float fromPosition) {
  UIAnimation::FadeOut(uiObject, 1.0f, AnimationDuration,
                       [](Engine::UiObject& faded) { faded.SetActive(false); });
  UIAnimation::PositionX(UiObjectExtensions::GetLayoutRect(uiObject), fromPosition + MovingDistance,
                         AnimationDuration)
      .Play();
}

void ButtonsComponent::Show(const std::shared_ptr<Model::UX::UXLevel>& uxLevel) {
  hidden = false;
  if (Engine::UiObject* shuffle = ShuffleButton.Get()) {
    shuffle->SetActive(true);
    ComeFromLeft(*shuffle, shuffleButtonX);
  }
  if (Engine::UiObject* hints = HintsButton.Get()) {
    hints->SetActive(true);
    ComeFromRight(*hints, hintsButtonX);
  }
  // The level may be null. Without found words the extra-words button is left as it is.
  if (uxLevel && uxLevel->ExtraWordsFound && uxLevel->ExtraWordsFound->Count() >= 1)
    ShowExtraWords(uxLevel->ExtraWordsFound->Count());
  if (auto* ads = Quorlane::Libraries::AdsManager::Instance; ads && ads->IsVideoAdAvailable())
    ShowFreeCoinsButton();
}

void ButtonsComponent::Hide() {
  // Set before the flights are ended, so a coin routine that reaches its check from here on pays
  // at once instead of launching under a leaving button.
  hidden = true;
  LandCoinsInFlight();
  EndExtraWordFlights();
  if (Engine::UiObject* shuffle = ShuffleButton.Get())
    ExitLeft(*shuffle, shuffleButtonX);
  if (Engine::UiObject* hints = HintsButton.Get())
    ExitRight(*hints, hintsButtonX);
  // The extra-words and free-coins buttons may never have been shown, so they slide out only if
  // active.
  if (Engine::UiObject* extraWords = IfActive(ExtraWordsButton))
    ExitLeft(*extraWords, extraWordsButtonX);
  if (Engine::UiObject* freeCoins = IfActive(FreeCoinsButton))
    ExitRight(*freeCoins, freeCoinsButtonX);
}

void ButtonsComponent::ShowFreeCoinsButton() {
  Engine::UiObject* freeCoins = FreeCoinsButton.Get();
  if (!freeCoins)
    return;
  freeCoins->SetActive(true);
  ComeFromRight(*freeCoins, freeCoinsButtonX);
}

void ButtonsComponent::HideFreeCoinsButton() {
  if (Engine::UiObject* freeCoins = FreeCoinsButton.Get())
    ExitRight(*freeCoins, freeCoinsButtonX);
}

void ButtonsComponent::SetExtraWordsText(int count) {
  if (Engine::TextElement* text = ExtraWordsText.Get())
    text->SetText(std::to_string(count));
}

void ButtonsComponent::ShowExtraWords(int count) {
  if (Engine::UiObject* extraWords = ExtraWordsButton.Get()) {
    // An inactive button slides in at the first word. An active one pulses from a count of 2
    // upwards, so calling this again with 1 changes only the text. A count of 0 does not hide the
    // button; ResetAndHideExtraWords does that.
    if (count >= 1 && !extraWords->ActiveSelf()) {
      extraWords->SetActive(true);
      ComeFromLeft(*extraWords, extraWordsButtonX);
    } else if (count >= 2) {
      UIAnimation::ZoomInZoomOut(UiObjectExtensions::GetLayoutRect(*extraWords), 1.0f, 1.2f, 0.5f);
    }
  }
  SetExtraWordsText(count);
}

void ButtonsComponent::ShakeExtraWords() {
  Engine::UiObject* extraWords = ExtraWordsButton.Get();
  if (!extraWords)
    return;
  StartRoutine(
      UIAnimation::ShakeX(UiObjectExtensions::GetLayoutRect(*extraWords), 10.0f, 0.03f, 5, {}));
}

void ButtonsComponent::FlyExtraWord(std::string_view word) {
  Engine::UiObject* flightTemplate = ExtraWordFlight.Get();
  Engine::UiObject* extraWords = ExtraWordsButton.Get();
  Engine::UiObject* display = WordDisplay.Get();
  if (hidden || !flightTemplate || !extraWords || !display)
    return;
  Engine::UiObject& flight = GetScene().Clone(*flightTemplate, extraWords);
  flight.SetActive(true);
  if (auto* text = flight.GetComponent<Engine::TextElement>())
    text->SetText(StringExtensions::ToUpperInvariant(word));
  // Scale and position are reset before the flight's own rect goes into the conversion below, so
  // the start point is worked out from a known place and not from wherever the template stood.
  UiObjectExtensions::SetUniformScale(flight, 1.0f);
  UiObjectExtensions::SetAnchoredPosition(flight, Vector3(0.0f, 0.0f));
  Engine::LayoutRect& rect = UiObjectExtensions::GetLayoutRect(flight);
  // The button's origin is the flight's, so it lands on (0, 0) even while the button still
  // slides in.
  UiObjectExtensions::SetAnchoredPosition(flight,
                                          CoordinatesUtility::ConvertToPointInLayoutRect(
                                              rect, UiObjectExtensions::GetPosition(*display)));
  // Held by handle, since a flight that lands destroys itself and the list must not keep a
  // dangling pointer.
  wordsInFlight.emplace_back(flight);

  // A steady pace: eased in, the word would linger over the pill showing the same word.
  const float duration = ExtraWordFlightDuration;
  // Only the x tween carries the landing callback; the y and scale tweens share its duration, so
  // one signal stands for all of them.
  UIAnimation& x = UIAnimation::PositionX(rect, 0.0f, duration);
  // Runs only if the flight is still there: ended early, it takes its tweens with it.
  x.OnAnimationFinished = [self =
                               Engine::Handle<ButtonsComponent>(this)](Engine::UiObject& landed) {
    // Destroyed before the pop, so that PopExtraWords already sees this flight as finished and
    // drops it from the list.
    landed.Destroy();
    if (ButtonsComponent* buttons = self.Get())
      buttons->PopExtraWords();
  };
  x.Play();
  UIAnimation::PositionY(rect, 0.0f, duration).Play();
  UIAnimation::ScaleX(rect, ArrivalScale, duration, UIAnimation::Style::EaseIn).Play();
  UIAnimation::ScaleY(rect, ArrivalScale, duration, UIAnimation::Style::EaseIn).Play();
  // The fade waits out the first 60 percent and ends with the landing: for 0.5 s it starts at 0.3
  // s and lasts 0.2 s.
  UIAnimation::FadeOut(flight, 1.0f, duration * FadeShare, {}, duration * (1.0f - FadeShare));
}

void ButtonsComponent::PopExtraWords() {
  // Both tests are needed: a flight may be gone already, or still reachable but marked for
  // destruction, as the one that has just landed is.
  std::erase_if(wordsInFlight, [](const Engine::Handle<Engine::UiObject>& flight) {
    const Engine::UiObject* flying = flight.Get();
    return !flying || flying->IsDestroyRequested();
  });
  if (Engine::UiObject* face = ExtraWordsFace.Get())
    UIAnimation::ZoomInZoomOut(UiObjectExtensions::GetLayoutRect(*face), 1.0f, PopScale,
                               PopSeconds);
}

// No pop follows for these flights, because the landing callback goes with their tweens.
void ButtonsComponent::EndExtraWordFlights() {
  for (const Engine::Handle<Engine::UiObject>& flight : wordsInFlight) {
    if (Engine::UiObject* flying = flight.Get())
      flying->Destroy();
  }
  wordsInFlight.clear();
}

Engine::Task<void> ButtonsComponent::ClearExtraWords(int extraWordsCount,
                                                     std::function<void()> onLanding) {
  Log::Info(fmt::format("Extra words = {}", extraWordsCount));
  std::vector<Engine::Task<void>> flights;
  // The loop never suspends, so for 3 words the text runs through 2 and 1 to 0 in one go, without
  // waiting for the coins. Each coin gets its own copy of onLanding.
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
  Engine::UiObject* coinImage = CoinImage.Get();
  Engine::UiObject* extraWords = ExtraWordsButton.Get();
  if (!coinImage || !extraWords) {
    Log::Error(
        "The side buttons have no coin template or extra-words button: "
        "set both in "
        "the scene");
    // Ends this coin without calling onLanding or paying; the other coins' tasks are separate.
    co_return;
  }
  // A coin under a hidden button would never move.
  if (!hidden && extraWords->ActiveInHierarchy()) {
    const auto flight =
        CoinFlight::Launch(GetScene(), *coinImage, *extraWords, CoinDestination.Get());
    const Vector3 target = flight.target;
    Log::Info(
        fmt::format("Desitnation Point - ({:.2f}, {:.2f}, {:.2f})", target.x, target.y, target.z));
    // Listed before the wait, so LandCoinsInFlight can also reach a coin that is still held back
    // by its delay.
    coinsInFlight.push_back(flight);
    // Taken before suspending, because `this` may be destroyed during the flight and must not be
    // used after it.
    Engine::Handle<ButtonsComponent> self(this);
    // The gap staggers the coins: at 0.05 s, index 3 is held back 0.15 s behind index 0.
    co_await CoinFlight::Fly(flight, AnimationDuration,
                             ExtraWordsAnimationGap * static_cast<float>(index));
    if (ButtonsComponent* buttons = self.Get())
      std::erase_if(buttons->coinsInFlight,
                    [](const CoinFlight& flying) { return flying.HasLanded(); });
  }
  // From here on only the audio instance and values kept in the coroutine frame are used, never a
  // member, so this part runs with or without the component. The order matters to callers:
  // onLanding comes before the payment.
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

// The counter and the word flights are cleared even when the button is inactive; only the slide
// out depends on that. Coins in flight are left to land.
void ButtonsComponent::ResetAndHideExtraWords() {
  SetExtraWordsText(0);
  EndExtraWordFlights();
  if (Engine::UiObject* extraWords = IfActive(ExtraWordsButton))
    ExitLeft(*extraWords, extraWordsButtonX);
}

// Clone copies the handles as they are, so they still point at the original's objects until they
// are remapped here. A handle added to the class needs its own line, or a clone would go on
// driving the original's object.
void ButtonsComponent::RemapReferences(const Engine::CloneMap& map) {
  ShuffleButton = map.Remap(ShuffleButton);
  HintsButton = map.Remap(HintsButton);
  FreeCoinsButton = map.Remap(FreeCoinsButton);
  ExtraWordsButton = map.Remap(ExtraWordsButton);
  ExtraWordsText = map.Remap(ExtraWordsText);
  CoinImage = map.Remap(CoinImage);
  CoinDestination = map.Remap(CoinDestination);
  ExtraWordFlight = map.Remap(ExtraWordFlight);
  WordDisplay = map.Remap(WordDisplay);
  ExtraWordsFace = map.Remap(ExtraWordsFace);
}

}  // namespace Quorlane::UX::Component
