#pragma once

#include <functional>
#include <memory>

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
// and one button that goes on, after paying the level-set bonus when the set is complete.
// The button acts once per Initialize: a press while coins fly or the dialog closes is
// ignored.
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
  // Handed over when the scene is wired; each may be empty.
  std::function<void(int)> PayCoins;
  std::function<void()> LoadNextLevel;
  std::function<void()> Close;

  void Initialize(const std::shared_ptr<Model::UX::UXLevel>& level);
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

  // Set by the first press after Initialize.
  bool pressed = false;
};

}  // namespace Quorlane::UX::Dialog
