/*
 * Fills the dialog for a solved level and runs its single button. Initialize resets the state of
 * the last opening, writes the texts and gives the button one of two actions: go on at once, or
 * pay the set bonus first. The bonus is split into coin flights that run together; when the last
 * has landed, the same exit step runs as without a bonus. The extra words' count-up runs beside
 * this as its own task and pays nothing.
 */
#include "playfield/LevelCompleteDialog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "animation/CoinFlight.h"
#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/async/WhenAll.h"
#include "engine/ui/AboveCover.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiUtilities.h"
#include "services/AudioManager.h"
#include "util/Log.h"

namespace Quorlane::UX::Dialog {

using Libraries::Log;
using Libraries::Vector3;
using Libraries::Animation::CoinFlight;
using Libraries::Animation::UIAnimation;
using Libraries::Extensions::UiObjectExtensions;

namespace {

constexpr int CoinsPerFlight = 10;
constexpr float CoinPulseScale = 1.25f;

// Rounds to the nearest millisecond, so that a product just under a whole number is not cut down
// by one.
int Milliseconds(float seconds) {
  return static_cast<int>(std::lround(seconds * 1000.0f));
}

// Shrinks the text's font from `largest` until the text fits its rectangle's width.
void FitToWidth(Engine::TextElement& text, float largest) {
  // The largest size goes in first because the preferred size is measured at the current font,
  // which an earlier call may have shrunk.
  text.SetFontSize(largest);
  const float room = UiObjectExtensions::GetWidth(text.Object());
  const float needed = text.PreferredSize().x;
  // Width is taken to grow in step with the font: 400 needed at size 72 in a room of 300 gives 54.
  // A rectangle without width keeps the largest size instead of a font of zero.
  if (room > 0.0f && needed > room)
    text.SetFontSize(largest * room / needed);
}

}  // namespace

// The two plurals follow different numbers: (1, 3) gives "+1 coin for extra words", while (0, 1)
// gives "+0 coins for an extra word".
std::string LevelCompleteDialog::ExtraWordsLine(int shown, int coins) {
  return fmt::format("+{} {} for {}", shown, shown == 1 ? "coin" : "coins",
                     coins == 1 ? "an extra word" : "extra words");
}

void LevelCompleteDialog::Initialize(const std::shared_ptr<Model::UX::UXLevel>& level,
                                     int extraWordCoins) {
  if (!level)
    return;
  pressed = false;
  // Must come before ShowExtraWordCoins, which hands the new value to its count-up; raised later,
  // it would stop that count as well.
  ++counts;
  const int levelsInSet = level->LevelsInLevelSet;
  Engine::ImageElement* progressBar = ProgressBar.Get();
  Engine::ImageElement* background = Background.Get();
  // LevelNumber starts at 0, so LevelNumber 4 in a set of 10 fills 5/10 of the background's width.
  // The check on the set's size keeps a division by zero out.
  if (progressBar && background && levelsInSet > 0)
    UiObjectExtensions::SetWidth(progressBar->Object(),
                                 UiObjectExtensions::GetWidth(background->Object()) *
                                     static_cast<float>(level->LevelNumber + 1) /
                                     static_cast<float>(levelsInSet));
  if (Engine::TextElement* progressText = ProgressText.Get())
    progressText->SetText(fmt::format("{} / {}", level->LevelNumber + 1, levelsInSet));
  // Names the level to come, not the one just solved: a GlobalLevelNumber of 6 shows "Level 8".
  if (Engine::TextElement* levelNumberText = LevelNumberText.Get())
    levelNumberText->SetText(fmt::format("Level {}", level->GlobalLevelNumber + 2));

  Engine::UiObject* nextLevelButton = NextLevelButton.Get();
  Engine::Button* button =
      nextLevelButton ? nextLevelButton->GetComponent<Engine::Button>() : nullptr;
  // The dialog is filled again for each level, so the last level's action must go; left in place,
  // it could take the press and skip the bonus.
  if (button)
    button->RemoveAllPressActions();
  // The button keeps its action for later presses, so the action holds a handle and looks the
  // dialog up again instead of trusting a raw pointer.
  Engine::Handle<LevelCompleteDialog> self(this);
  const bool setComplete = level->LevelNumber + 1 == levelsInSet;
  if (Engine::UiObject* coinsContent = CoinsContent.Get())
    coinsContent->SetActive(setComplete);
  ShowHeading(*level, setComplete);
  ShowExtraWordCoins(extraWordCoins);
  // Set before ShowBonusLeft(0), which then subtracts nothing and just writes the full bonus.
  bonusLeft = std::max(0, LevelSetCompleteCoins);
  ShowBonusLeft(0);
  if (!button)
    return;
  if (setComplete) {
    button->AddPressAction([self] {
      if (LevelCompleteDialog* dialog = self.Get())
        dialog->AwardCoinsAndGoToNextLevel();
    });
  } else {
    button->AddPressAction([self] {
      if (LevelCompleteDialog* dialog = self.Get())
        dialog->GoToNextLevel();
    });
  }
}

void LevelCompleteDialog::ShowHeading(const Model::UX::UXLevel& level, bool setComplete) {
  if (Engine::UiObject* ribbon = SetCompleteContent.Get())
    ribbon->SetActive(setComplete);
  if (Engine::TextElement* title = TitleText.Get()) {
    title->SetText(setComplete ? SetCompleteTitle : LevelCompleteTitle);
    FitToWidth(*title, TitleFontSize);
  }
  if (Engine::TextElement* name = SetNameText.Get()) {
    // A set without a name writes an empty text, so that the name of an earlier set does not stay.
    name->SetText(level.LevelSetName.value_or(""));
    FitToWidth(*name, SetNameFontSize);
  }
}

void LevelCompleteDialog::ShowExtraWordCoins(int coins) {
  Engine::UiObject* line = ExtraWordsContent.Get();
  if (line)
    line->SetActive(coins > 0);
  if (coins <= 0 || !line)
    return;
  if (Engine::TextElement* text = ExtraWordsText.Get()) {
    // FitToWidth measures whatever text is set, so the final line goes in for the fit and the
    // starting line replaces it afterwards.
    text->SetText(ExtraWordsLine(coins, coins));
    FitToWidth(*text, ExtraWordsFontSize);
    text->SetText(ExtraWordsLine(0, coins));
  }
  Engine::FireAndForget(CountExtraWordCoins(coins, counts));
}

// Only the line moves: the coins were paid before the dialog opened. Many coins are counted
// several at a tick, so that the count never takes longer than CountSpan.
Engine::Task<void> LevelCompleteDialog::CountExtraWordCoins(int coins, int count) {
  co_await BindTask();
  // With the default times 0.9 / 0.12 is cut to 7 ticks: 20 coins take 7 ticks, 3 coins take 3.
  // The caller passes at least one coin, which keeps the clamp's upper bound from falling below
  // its lower one.
  const int ticks = std::clamp(static_cast<int>(CountSpan / CountStep), 1, coins);
  co_await Engine::Delay(Milliseconds(CountDelay));
  for (int tick = 1; tick <= ticks && count == counts; ++tick) {
    // Multiplying before dividing lands the last tick on the full sum: 20 coins in 7 ticks show 2,
    // 5, 8, 11, 14, 17, 20.
    if (Engine::TextElement* text = ExtraWordsText.Get())
      text->SetText(ExtraWordsLine(coins * tick / ticks, coins));
    if (Engine::UiObject* coin = ExtraWordsCoin.Get(); coin && coin->ActiveInHierarchy())
      UIAnimation::ZoomInZoomOut(UiObjectExtensions::GetLayoutRect(*coin), 1.0f, CoinPulseScale,
                                 CountStep);
    if (tick < ticks)
      co_await Engine::Delay(Milliseconds(CountStep));
  }
}

void LevelCompleteDialog::ShowBonusLeft(int landed) {
  bonusLeft = std::max(0, bonusLeft - landed);
  if (Engine::TextElement* text = BonusText.Get())
    text->SetText(fmt::format("+{}", bonusLeft));
}

void LevelCompleteDialog::GoToNextLevel() {
  if (pressed)
    return;
  pressed = true;
  GoOn();
}

// The common end of both button paths. An empty std::function throws when called, hence the check
// before each call.
void LevelCompleteDialog::GoOn() {
  if (auto* audio = Assets::Scripts::Manager::AudioManager::Instance)
    audio->PlayClick();
  if (LoadNextLevel)
    LoadNextLevel();
  if (Close)
    Close();
}

void LevelCompleteDialog::AwardCoinsAndGoToNextLevel() {
  if (pressed)
    return;
  // Set before the flights start, since the dialog stays open while they run and a second press
  // would pay the bonus again.
  pressed = true;
  Engine::FireAndForget(AwardCoinsAndGoToNextLevelAsync());
}

Engine::Task<void> LevelCompleteDialog::AwardCoinsAndGoToNextLevelAsync() {
  co_await BindTask();
  // The counter shows above the overlay while the coins fly to it, then goes back under.
  const auto lift = Engine::AboveCover::RaiseOver(CoinDestination.Get(), Object());
  std::vector<Engine::Task<void>> flights;
  // A bonus that is not a multiple of ten pays its remainder in one last,
  // smaller flight.
  const int coins = std::max(0, LevelSetCompleteCoins);
  // Rounds up: 25 coins make 3 flights, of 10, 10 and 5. No bonus makes no flights, and the dialog
  // goes on directly.
  const int flightCount = (coins + CoinsPerFlight - 1) / CoinsPerFlight;
  for (int i = 0; i < flightCount; ++i)
    flights.push_back(MoveCoin(std::min(CoinsPerFlight, coins - CoinsPerFlight * i), i));
  // Each flight pays before its task ends, so the whole bonus is paid by the time the next level
  // loads.
  co_await Engine::WhenAll(std::move(flights));
  GoOn();
}

Engine::Task<void> LevelCompleteDialog::MoveCoin(int coinsToAward, int index) {
  // A copy: the dialog may be gone by the landing, and the coins are paid all the same.
  const std::function<void(int)> pay = PayCoins;
  if (auto* audio = Assets::Scripts::Manager::AudioManager::Instance)
    audio->PlayCoin(0.0f);
  Engine::UiObject* coin = Coin.Get();
  Engine::UiObject* coinsContent = CoinsContent.Get();
  if (!coin || !coinsContent) {
    Log::Error(
        "The level-complete dialog has no coin template or coin group: "
        "set both in the "
        "scene");
    // Without the objects to animate, the coins are still paid, just without a flight.
    if (pay)
      pay(coinsToAward);
    co_return;
  }
  const Engine::Handle<LevelCompleteDialog> self(this);
  // Flights leave one after another: with a Delay of 0.1, the third (index 2) waits 0.2 seconds.
  co_await CoinFlight::Fly(
      CoinFlight::Launch(GetScene(), *coin, *coinsContent, CoinDestination.Get()),
      AnimationDuration, Delay * static_cast<float>(index));
  // Only the countdown text needs the dialog; the payment below stands outside this check on
  // purpose.
  if (LevelCompleteDialog* dialog = self.Get())
    dialog->ShowBonusLeft(coinsToAward);
  if (pay)
    pay(coinsToAward);
}

// A clone starts with the source's handles, and this step exchanges them for their counterparts in
// the map. A new handle field needs a line here too, or the clone keeps the source's reference.
void LevelCompleteDialog::RemapReferences(const Engine::CloneMap& map) {
  LevelNumberText = map.Remap(LevelNumberText);
  Background = map.Remap(Background);
  ProgressBar = map.Remap(ProgressBar);
  ProgressText = map.Remap(ProgressText);
  NextLevelButton = map.Remap(NextLevelButton);
  CoinsContent = map.Remap(CoinsContent);
  Coin = map.Remap(Coin);
  CoinDestination = map.Remap(CoinDestination);
  TitleText = map.Remap(TitleText);
  SetCompleteContent = map.Remap(SetCompleteContent);
  SetNameText = map.Remap(SetNameText);
  ExtraWordsContent = map.Remap(ExtraWordsContent);
  ExtraWordsText = map.Remap(ExtraWordsText);
  ExtraWordsCoin = map.Remap(ExtraWordsCoin);
  BonusText = map.Remap(BonusText);
}

}  // namespace Quorlane::UX::Dialog
