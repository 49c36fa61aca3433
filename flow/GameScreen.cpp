#include "flow/GameScreen.h"

#include <cctype>
#include <functional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/FireAndForget.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Handle.h"
#include "flow/NotificationManager.h"
#include "model/DictionaryManager.h"
#include "model/LevelManager.h"
#include "persistence/GameStateManager.h"
#include "playfield/ButtonsComponent.h"
#include "playfield/LevelNameComponent.h"
#include "playfield/SelectionComponent.h"
#include "playfield/TileAreaComponent.h"
#include "playfield/WheelComponent.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/BackgroundManager.h"
#include "util/Clock.h"
#include "util/Log.h"
#include "util/StringExtensions.h"

namespace Quorlane::UX::Screen {

using Assets::Scripts::Manager::AudioManager;
using Libraries::AnalyticsManager;
using Libraries::Log;
using Libraries::Animation::UIAnimation;
using Libraries::Extensions::StringExtensions;
using Libraries::Extensions::UiObjectExtensions;
using Manager::GameStateManager;
using Model::UX::UXLevel;

namespace {

// The back button rests at -20 while the screen is shown and waits off screen at 130.
constexpr float BackButtonShownY = -20.0f;
constexpr float BackButtonHiddenY = 130.0f;
// From this global level number on, the notification permission is asked once.
constexpr int FirstLevelAskingForNotifications = 6;

Model::Data::GameState& State() {
  return GameStateManager::Instance->Settings;
}

void LogEvent(std::string_view eventName) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance)
    analytics->LogEvent(eventName);
}

AudioManager* Audio() {
  return AudioManager::Instance;
}

bool IsBlank(std::string_view text) {
  for (const char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      return false;
  }
  return true;
}

void SpendExtraWord(UXLevel& level) {
  if (!level.ExtraWordsFound || level.ExtraWordsFound->Empty())
    return;
  Model::UX::ExtraWordSet left;
  bool first = true;
  for (const std::string& word : *level.ExtraWordsFound) {
    if (!std::exchange(first, false))
      left.Add(word);
  }
  level.ExtraWordsFound = std::move(left);
}

// Not bound to anything: `done` completes even if the owner of `work` goes first.
Engine::Task<void> CompleteAfter(Engine::Task<void> work, Engine::TaskCompletionSource<> done) {
  co_await work;
  done.SetResult();
}

}  // namespace

void GameScreen::LoadGame() {
  Object().SetActive(true);
  // Back to the solved level and its dialog: its level-set bonus is still to be paid, and
  // Next leads on from there as after any level.
  if (std::shared_ptr<UXLevel> completed = std::exchange(completedLevel, nullptr)) {
    LoadUxLevel(completed);
    if (OpenLevelCompleteDialog)
      OpenLevelCompleteDialog(completed, std::exchange(completedExtraWordCoins, 0));
    return;
  }
  std::shared_ptr<UXLevel> level = State().UxLevel;
  if (!level)
    level = Manager::LevelManager::Instance->GetLevelByGlobalLevelNumber(State().LevelNumber);
  LoadUxLevel(level);
}

void GameScreen::LoadUxLevel(const std::shared_ptr<UXLevel>& level) {
  LogEvent("level_played");
  if (auto* tiles = TileAreaComponent.Get())
    tiles->LoadUxLevel(level);
  if (auto* wheel = WheelComponent.Get())
    wheel->LoadUxLevel(level);
  if (auto* title = LevelNameComponent.Get())
    title->LoadUxLevel(level);
  if (auto* selection = SelectionComponent.Get())
    selection->LoadUxLevel(level);
  // The same solved level shown again (after Back) keeps its end: a second one would pay its
  // coins and step its level number twice. The same object unsolved is a new play of it (a
  // catalogue of one level, or a level number held at its ceiling).
  if (level != uxLevel || !level->IsGameOver())
    levelEnding = false;
  uxLevel = level;
  if (Manager::BackgroundManager* backgrounds = Manager::BackgroundManager::Instance)
    backgrounds->SetImage(level->BackgroundImageName);

  if (level->GlobalLevelNumber >= FirstLevelAskingForNotifications &&
      !State().RequestedNotifications)
    RequestNotificationPermission();

  if (!screenActive) {
    if (auto* buttons = ButtonsComponent.Get())
      buttons->Show(uxLevel);
    screenActive = true;
    if (Engine::UiObject* back = BackButton.Get()) {
      back->SetActive(true);
      UiObjectExtensions::SetAnchoredY(*back, BackButtonHiddenY);
      UIAnimation::EaseOutPositionY(UiObjectExtensions::GetLayoutRect(*back), BackButtonShownY,
                                    AnimationDuration);
    }
  }

  CheckRatingPrompt(*level);
  ScheduleNotifications();
  // A last word whose reveal was cut short (Back pressed while its tiles flew) found the
  // level solved but never ended it; with no word left to spell, end it now.
  if (level->IsGameOver())
    Engine::FireAndForget(CheckGameOverAndLoadNextLevel());
}

void GameScreen::CheckRatingPrompt(const UXLevel& level) {
  auto& state = State();
  // A period of zero or less would divide by zero: no prompt rather than a crash.
  if (LevelsBetweenRating <= 0)
    return;
  if (level.GlobalLevelNumber > state.RatingLastAskedLevel && !state.RatedApp &&
      level.GlobalLevelNumber % LevelsBetweenRating == 0) {
    state.RatingLastAskedLevel = level.GlobalLevelNumber;
    GameStateManager::Instance->SaveSettings();
    if (OpenRateAppDialog)
      OpenRateAppDialog();
  }
}

Engine::Task<void> GameScreen::CheckForWord(std::optional<std::string> word) {
  co_await BindTask();
  if (!word || IsBlank(*word))
    co_return;
  if (StringExtensions::Utf16Length(*word) == 1)
    LogEvent("single_letter_click");

  // Held by value: the level stays alive through the reveal even if another one loads.
  const std::shared_ptr<UXLevel> level = uxLevel;
  if (!level)
    co_return;
  const bool levelWord = level->IsWordValid(*word);

  if (levelWord && !level->IsWordFound(*word)) {
    if (AudioManager* audio = Audio())
      audio->PlayValidWord();
    const Model::UX::UXWord uxWord = *level->GetWord(*word);
    level->SetWordFound(uxWord);
    UX::Component::TileAreaComponent* tiles = TileAreaComponent.Get();
    Engine::Task<void> reveal = tiles ? tiles->RevealWord(uxWord) : Engine::Task<void>();
    if (auto* selection = SelectionComponent.Get())
      selection->ZoomInZoomOutAndClear();
    if (reveal.IsValid())
      co_await reveal;
    SaveCurrentUxLevel();
    Engine::FireAndForget(CheckGameOverAndLoadNextLevel());
    ScheduleNotifications();
    co_return;
  }

  if (levelWord) {
    // A level word found before is rejected like any invalid word; the extra-words
    // counter is left alone. Its tiles flash, to show where it already stands.
    if (AudioManager* audio = Audio())
      audio->PlayInvalidWord();
    if (auto* selection = SelectionComponent.Get())
      selection->ShakeAndClear();
    if (auto* tiles = TileAreaComponent.Get())
      tiles->FlashWord(*level->GetWord(*word));
    co_return;
  }

  const auto* dictionary = Manager::DictionaryManager::Instance;
  if (dictionary && dictionary->WordExistsInDictionary(*word)) {
    if (!level->IsExtraWordFound(*word)) {
      if (AudioManager* audio = Audio())
        audio->PlayValidWord();
      level->AddExtraWordFound(*word);
      if (auto* selection = SelectionComponent.Get())
        selection->ZoomInZoomOutAndClear();
      if (auto* buttons = ButtonsComponent.Get()) {
        buttons->ShowExtraWords(level->ExtraWordsFound->Count());
        buttons->FlyExtraWord(*word);
      }
      SaveCurrentUxLevel();
    } else {
      if (AudioManager* audio = Audio())
        audio->PlayWordAlreadyFound();
      if (auto* selection = SelectionComponent.Get())
        selection->ShakeAndClear();
      if (auto* buttons = ButtonsComponent.Get())
        buttons->ShakeExtraWords();
    }
    co_return;
  }

  if (AudioManager* audio = Audio())
    audio->PlayInvalidWord();
  if (auto* selection = SelectionComponent.Get())
    selection->ShakeAndClear();
}

void GameScreen::SetCurrentSelectedWord(std::string_view word) {
  if (auto* selection = SelectionComponent.Get())
    selection->SetSelectedWord(word);
}

Engine::Task<void> GameScreen::CheckGameOverAndLoadNextLevel() {
  co_await BindTask();
  const std::shared_ptr<UXLevel> level = uxLevel;
  // Every reveal and hint still running checks again once it ends; only the first one
  // that sees the level solved ends it, or its coins and its level number would count twice.
  if (!level || !level->IsGameOver() || levelEnding)
    co_return;
  levelEnding = true;
  if (AudioManager* audio = Audio())
    audio->PlayGameWin();
  Engine::Task<void> celebration = CelebrateSolvedGrid();
  const int extraWordsCount = level->ExtraWordsFound ? level->ExtraWordsFound->Count() : 0;
  // Each coin spends its word as it lands. Every landing saves while the solved level is
  // still the level in progress, and a restart ends that level again: it pays only the
  // words left, never one twice.
  // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
  std::function<void()> spend = [level] { SpendExtraWord(*level); };
  // The scene may go while the coins fly: nothing below runs then, and the level ends at
  // the next start.
  if (UX::Component::ButtonsComponent* buttons = ButtonsComponent.Get()) {
    Engine::Task<void> clearing = buttons->ClearExtraWords(extraWordsCount, spend);
    co_await clearing;
  }

  auto& state = State();
  state.UxLevel = nullptr;
  state.AdvanceLevelNumber();
  GameStateManager::Instance->SaveSettings();

  // Only the dialog waits: the level is finished on disk while the grid celebrates.
  co_await celebration;
  // The player left while the coins flew or the grid celebrated: the dialog waits for the
  // game screen, never opens over the home screen.
  if (!screenActive) {
    completedLevel = level;
    completedExtraWordCoins = extraWordsCount;
    co_return;
  }
  if (OpenLevelCompleteDialog)
    OpenLevelCompleteDialog(level, extraWordsCount);
}

Engine::Task<void> GameScreen::CelebrateSolvedGrid() {
  Engine::TaskCompletionSource<> done;
  celebrated = done;
  UX::Component::TileCelebrationComponent* celebration = TileCelebrationComponent.Get();
  if (!celebration) {
    done.SetResult();
    return done.GetTask();
  }
  Engine::FireAndForget(CompleteAfter(celebration->Play(), done));
  return done.GetTask();
}

void GameScreen::LoadNextLevel() {
  Engine::FireAndForget(LoadNextLevelAsync());
}

Engine::Task<void> GameScreen::LoadNextLevelAsync() {
  co_await BindTask();
  const int hidesBefore = hides;
  if (auto* buttons = ButtonsComponent.Get())
    buttons->ResetAndHideExtraWords();
  if (auto* title = LevelNameComponent.Get())
    Engine::FireAndForget(title->Hide());
  if (auto* tiles = TileAreaComponent.Get())
    co_await tiles->Hide();
  if (auto* wheel = WheelComponent.Get())
    co_await wheel->Hide();
  // Back pressed on the way: Play loads the next level when the player comes back.
  if (hides == hidesBefore)
    LoadGame();
}

Engine::Task<void> GameScreen::Hide() {
  co_await BindTask();
  ++hides;
  celebrated.SetResult();
  // A word found while its reveal still ran is saved only when the reveal ends, and hiding
  // the tiles ends it early: keep it on disk now, the last word of a level too (its end then
  // runs when the level is shown again). A level with nothing found is not a level in
  // progress: a hinted cell alone is not kept.
  if (HasProgress())
    SaveCurrentUxLevel();
  std::vector<Engine::Task<void>> hides;
  if (auto* tiles = TileAreaComponent.Get())
    hides.push_back(tiles->Hide());
  if (auto* wheel = WheelComponent.Get())
    hides.push_back(wheel->Hide());
  if (auto* title = LevelNameComponent.Get())
    hides.push_back(title->Hide());
  if (auto* buttons = ButtonsComponent.Get())
    buttons->Hide();
  screenActive = false;
  if (Engine::UiObject* back = BackButton.Get()) {
    UiObjectExtensions::SetAnchoredY(*back, BackButtonShownY);
    UIAnimation::EaseInPositionY(UiObjectExtensions::GetLayoutRect(*back), BackButtonHiddenY,
                                 AnimationDuration);
  }
  co_await Engine::WhenAll(std::move(hides));
  Object().SetActive(false);
}

bool GameScreen::CanShowHint() const {
  return uxLevel && uxLevel->CanShowHint();
}

bool GameScreen::ShowHint() {
  if (!CanShowHint())
    return false;
  if (auto* tiles = TileAreaComponent.Get())
    tiles->ShowHint();
  return true;
}

void GameScreen::Shuffle() {
  if (auto* wheel = WheelComponent.Get())
    wheel->Shuffle();
}

const std::optional<Model::UX::ExtraWordSet>& GameScreen::GetExtraWords() const {
  static const std::optional<Model::UX::ExtraWordSet> none;
  return uxLevel ? uxLevel->ExtraWordsFound : none;
}

bool GameScreen::HasProgress() const {
  if (!uxLevel)
    return false;
  return !uxLevel->WordsFound.Empty() ||
         (uxLevel->ExtraWordsFound && uxLevel->ExtraWordsFound->Count() > 0);
}

void GameScreen::SaveCurrentUxLevel() {
  // A reveal that ends after the level did must not bring the solved level back as the
  // level in progress: the next start would replay it.
  if (levelEnding)
    return;
  State().UxLevel = uxLevel;
  GameStateManager::Instance->SaveSettings();
}

void GameScreen::ScheduleNotifications() {
  auto* notifications = Manager::NotificationManager::Instance;
  if (!notifications)
    return;
  notifications->ClearAllNotifications();
  if (!State().Notifications || !uxLevel)
    return;
  const auto now = Libraries::Clock::Current().LocalNow();
  int counter = 0;
  for (const auto& word : uxLevel->Words) {
    if (!word.ActualWord || uxLevel->IsWordFound(*word.ActualWord))
      continue;
    ++counter;
    notifications->ScheduleNotification(
        Manager::NotificationManager::ReminderTitle,
        Manager::NotificationManager::ReminderBody(*word.ActualWord),
        Manager::NotificationManager::ReminderChannel, now.AddDays(counter));
  }
}

void GameScreen::RequestNotificationPermission() {
  auto* notifications = Manager::NotificationManager::Instance;
  if (!notifications)
    return;
  // The request's first step runs inside StartRoutine, so the switch it sets is seen by
  // the reminders scheduled at the end of this same level display.
  StartRoutine(notifications->RequestAuthorization(false, [](bool success) {
    if (GameScreen* screen = GameScreen::Instance)
      screen->OnNotificationPermission(success);
  }));
}

void GameScreen::OnNotificationPermission(bool success) {
  const char* answer = success ? "True" : "False";
  Log::Info(fmt::format("Notification status - {}", answer));
  LogEvent(fmt::format("Notification_{}", answer));
  auto& state = State();
  state.Notifications = success;
  state.RequestedNotifications = true;
  GameStateManager::Instance->SaveSettings();
}

void GameScreen::RemapReferences(const Engine::CloneMap& map) {
  TileAreaComponent = map.Remap(TileAreaComponent);
  WheelComponent = map.Remap(WheelComponent);
  SelectionComponent = map.Remap(SelectionComponent);
  ButtonsComponent = map.Remap(ButtonsComponent);
  LevelNameComponent = map.Remap(LevelNameComponent);
  BackButton = map.Remap(BackButton);
  TileCelebrationComponent = map.Remap(TileCelebrationComponent);
}

}  // namespace Quorlane::UX::Screen
