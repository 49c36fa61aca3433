#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/UiObject.h"
#include "model/UXLevel.h"
#include "playfield/ButtonsComponent.h"
#include "playfield/LevelNameComponent.h"
#include "playfield/SelectionComponent.h"
#include "playfield/TileAreaComponent.h"
#include "playfield/TileCelebrationComponent.h"
#include "playfield/WheelComponent.h"

namespace Quorlane::UX::Screen {

// The play screen's controller: picks the level, hands it to the play-field components,
// judges every word spelled on the wheel and drives the end of a level. The level on
// screen is never a copy: it is the catalogue's object (or the one read back from the save
// file), and every change made during play lands in it.
class GameScreen final : public Engine::SingleInstanceComponent<GameScreen> {
 public:
  Engine::Handle<UX::Component::TileAreaComponent> TileAreaComponent;
  Engine::Handle<UX::Component::WheelComponent> WheelComponent;
  Engine::Handle<UX::Component::SelectionComponent> SelectionComponent;
  Engine::Handle<UX::Component::ButtonsComponent> ButtonsComponent;
  Engine::Handle<UX::Component::LevelNameComponent> LevelNameComponent;
  Engine::Handle<Engine::UiObject> BackButton;
  // The solved grid's wave before the level-complete dialog; without one the dialog opens
  // as soon as the level is saved.
  Engine::Handle<UX::Component::TileCelebrationComponent> TileCelebrationComponent;
  // Levels between two rating prompts; must be positive.
  int LevelsBetweenRating = 60;

  // Seconds of the back button's slide.
  float AnimationDuration = 0.2f;

  // The dialogs it opens, handed over when the scene is wired; either may be empty. The
  // level given is the level just solved, with the coins its extra words paid.
  std::function<void(const std::shared_ptr<Model::UX::UXLevel>&, int)> OpenLevelCompleteDialog;
  std::function<void()> OpenRateAppDialog;

  // The level in progress if one is saved, else catalogue entry GameState.LevelNumber; but
  // a level that ended while the player was on the home screen comes back first, with its
  // level-complete dialog.
  void LoadGame();
  void LoadUxLevel(const std::shared_ptr<Model::UX::UXLevel>& level);
  // Judges a word the wheel submitted; completes once the word has been handled (for a new
  // level word, after its reveal and the save). Taken by value: the caller's string may be
  // gone before the reveal ends.
  Engine::Task<void> CheckForWord(std::optional<std::string> word);
  void SetCurrentSelectedWord(std::string_view word);
  // When every word is found: the win sound, the extra-word coins, the next level number
  // saved with no level in progress, then the level-complete dialog, which waits for the
  // solved grid's celebration (started with the win sound). Once per level shown:
  // later calls, and the same level shown again, do not end it twice. A level that ends
  // while the screen is hidden keeps its dialog for the next LoadGame.
  Engine::Task<void> CheckGameOverAndLoadNextLevel();
  // Runs on by itself: hides the level's components, then loads the next level.
  void LoadNextLevel();
  // Completes once the tile area, the wheel and the title are hidden and the screen is off.
  // A level in which something was found is saved first, as it stands.
  Engine::Task<void> Hide();
  bool CanShowHint() const;
  // False, changing nothing, when no cell is left to reveal.
  bool ShowHint();
  void Shuffle();
  // The level's extra words; none before the first one (or before a level is loaded).
  const std::optional<Model::UX::ExtraWordSet>& GetExtraWords() const;

  // The level on screen; null before the first LoadGame.
  const std::shared_ptr<Model::UX::UXLevel>& CurrentLevel() const { return uxLevel; }
  bool IsScreenActive() const { return screenActive; }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<GameScreen>(*this);
  }

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void SaveCurrentUxLevel();
  bool HasProgress() const;
  void ScheduleNotifications();
  void RequestNotificationPermission();
  void OnNotificationPermission(bool success);
  void CheckRatingPrompt(const Model::UX::UXLevel& level);
  Engine::Task<void> LoadNextLevelAsync();
  Engine::Task<void> CelebrateSolvedGrid();

  std::shared_ptr<Model::UX::UXLevel> uxLevel;
  bool screenActive = false;
  // The level on screen has begun its end; set until another level loads.
  bool levelEnding = false;
  // A level whose end came while the screen was hidden, waiting to show its dialog, and
  // the coins its extra words paid.
  std::shared_ptr<Model::UX::UXLevel> completedLevel;
  int completedExtraWordCoins = 0;
  // Completed when the solved grid has been celebrated, or by Hide: a dialog held back for
  // the next Play must be held before that Play, however soon it comes.
  Engine::TaskCompletionSource<> celebrated;
  // Counts the Hides, so that a move to the next level that the player left half-way does
  // not bring the screen back over the home screen.
  int hides = 0;
};

}  // namespace Quorlane::UX::Screen
