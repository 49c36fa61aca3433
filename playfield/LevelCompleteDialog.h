#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "model/UXLevel.h"

namespace Quorlane::UX::Dialog {

// Shown when a level is solved: progress through the level set, the next level's number,
// the coins the extra words paid, and one button that goes on, after paying the level-set
// bonus when the set is complete. A complete set has its own headline and its name as the
// heading. The button acts once per Initialize: a press while coins fly or the dialog
// closes is ignored.
class LevelCompleteDialog final : public Engine::SingleInstanceComponent<LevelCompleteDialog> {
 public:
  Engine::Handle<Engine::TextElement> LevelNumberText;
  Engine::Handle<Engine::ImageElement> Background;
  Engine::Handle<Engine::ImageElement> ProgressBar;
  Engine::Handle<Engine::TextElement> ProgressText;
  Engine::Handle<Engine::UiObject> NextLevelButton;
  Engine::Handle<Engine::UiObject> CoinsContent;
  Engine::Handle<Engine::UiObject> Coin;
  Engine::Handle<Engine::UiObject> CoinDestination;
  int LevelSetCompleteCoins = 50;
  float AnimationDuration = 0.2f;
  float Delay = 0.1f;
  // The heading, "Level complete", or "Set complete!" over the SetCompleteContent ribbon
  // when the set is complete; under it the set's name. Each shrinks from its font size to
  // its rectangle's width when it is longer.
  Engine::Handle<Engine::TextElement> TitleText;
  float TitleFontSize = 72.0f;
  Engine::Handle<Engine::UiObject> SetCompleteContent;
  Engine::Handle<Engine::TextElement> SetNameText;
  float SetNameFontSize = 44.0f;
  // The line of the extra words' coins, shown only when they paid some: CountDelay after
  // the dialog opens it counts up from 0, a tick every CountStep seconds and never more
  // ticks than fit in CountSpan, the coin icon pulsing at each. Its font is fitted once, to
  // the final count, so that it does not change size while counting.
  Engine::Handle<Engine::UiObject> ExtraWordsContent;
  Engine::Handle<Engine::TextElement> ExtraWordsText;
  float ExtraWordsFontSize = 42.0f;
  Engine::Handle<Engine::UiObject> ExtraWordsCoin;
  float CountDelay = 0.3f;
  float CountStep = 0.12f;
  float CountSpan = 0.9f;
  // The bonus still to pay, counted down as its flights land.
  Engine::Handle<Engine::TextElement> BonusText;
  // Handed over when the scene is wired; each may be empty.
  std::function<void(int)> PayCoins;
  std::function<void()> LoadNextLevel;
  std::function<void()> Close;

  static constexpr const char* LevelCompleteTitle = "Level complete";
  static constexpr const char* SetCompleteTitle = "Set complete!";
  // "+3 coins for extra words" while `shown` of `coins` have been counted.
  static std::string ExtraWordsLine(int shown, int coins);

  // `extraWordCoins` is what the level's extra words paid at its end (they are spent by then).
  void Initialize(const std::shared_ptr<Model::UX::UXLevel>& level, int extraWordCoins = 0);
  void GoToNextLevel();
  void AwardCoinsAndGoToNextLevel();

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<LevelCompleteDialog>(*this);
  }

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Task<void> MoveCoin(int coinsToAward, int index);
  Engine::Task<void> AwardCoinsAndGoToNextLevelAsync();
  void GoOn();
  void ShowHeading(const Model::UX::UXLevel& level, bool setComplete);
  void ShowExtraWordCoins(int coins);
  Engine::Task<void> CountExtraWordCoins(int coins, int count);
  void ShowBonusLeft(int coins);

  // Set by the first press after Initialize.
  bool pressed = false;
  // Counts the Initializes, so that a count-up of an earlier level stops.
  int counts = 0;
  int bonusLeft = 0;
};

}  // namespace Quorlane::UX::Dialog
