#include "playfield/LevelCompleteDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "animation/CoinFlight.h"
#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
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

}  // namespace

void LevelCompleteDialog::Initialize(const std::shared_ptr<Model::UX::UXLevel>& level) {
  if (!level)
    return;
  pressed = false;
  const int levelsInSet = level->LevelsInLevelSet;
  Engine::ImageElement* progressBar = ProgressBar.Get();
  Engine::ImageElement* background = Background.Get();
  if (progressBar && background && levelsInSet > 0)
    UiObjectExtensions::SetWidth(progressBar->Object(),
                                 UiObjectExtensions::GetWidth(background->Object()) *
                                     static_cast<float>(level->LevelNumber + 1) /
                                     static_cast<float>(levelsInSet));
  if (Engine::TextElement* progressText = ProgressText.Get())
    progressText->SetText(fmt::format("{} / {}", level->LevelNumber + 1, levelsInSet));
  if (Engine::TextElement* levelNumberText = LevelNumberText.Get())
    levelNumberText->SetText(fmt::format("Level {}", level->GlobalLevelNumber + 2));

  Engine::UiObject* nextLevelButton = NextLevelButton.Get();
  Engine::Button* button =
      nextLevelButton ? nextLevelButton->GetComponent<Engine::Button>() : nullptr;
  if (button)
    button->RemoveAllPressActions();
  Engine::Handle<LevelCompleteDialog> self(this);
  const bool setComplete = level->LevelNumber + 1 == levelsInSet;
  if (Engine::UiObject* coinsContent = CoinsContent.Get())
    coinsContent->SetActive(setComplete);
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

void LevelCompleteDialog::GoToNextLevel() {
  if (pressed)
    return;
  pressed = true;
  GoOn();
}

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
  const int flightCount = (coins + CoinsPerFlight - 1) / CoinsPerFlight;
  for (int i = 0; i < flightCount; ++i)
    flights.push_back(MoveCoin(std::min(CoinsPerFlight, coins - CoinsPerFlight * i), i));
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
    if (pay)
      pay(coinsToAward);
    co_return;
  }
  co_await CoinFlight::Fly(
      CoinFlight::Launch(GetScene(), *coin, *coinsContent, CoinDestination.Get()),
      AnimationDuration, Delay * static_cast<float>(index));
  if (pay)
    pay(coinsToAward);
}

void LevelCompleteDialog::RemapReferences(const Engine::CloneMap& map) {
  LevelNumberText = map.Remap(LevelNumberText);
  Background = map.Remap(Background);
  ProgressBar = map.Remap(ProgressBar);
  ProgressText = map.Remap(ProgressText);
  NextLevelButton = map.Remap(NextLevelButton);
  CoinsContent = map.Remap(CoinsContent);
  Coin = map.Remap(Coin);
  CoinDestination = map.Remap(CoinDestination);
}

}  // namespace Quorlane::UX::Dialog
