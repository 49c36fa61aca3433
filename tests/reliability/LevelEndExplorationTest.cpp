// Every frame of a level's end, and of the daily gift's and the rating reward's payments,
// tried with everything a player could do in it: the last word found, then at each frame
// offset until the next level is playable, Back then Play, a kill and a restart from the
// save, or a press of each button that the pointer would reach at that frame. After each
// run the game must have paid every coin exactly once, stepped the level number by one, kept
// every word found, never shown a dialog over the wrong screen and logged no error.
//
// The faults these find live in a few hundred frames that a random player rarely lands on;
// each failure names the case, the offset and the action that broke which rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "dialogs/StoreRateAppDialog.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextElement.h"
#include "flow/GameManager.h"
#include "flow/GameScreen.h"
#include "model/LevelManager.h"
#include "model/UXLevel.h"
#include "navigation/NavigationManager.h"
#include "navigation/WelcomeBackDialog.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelLetter.h"
#include "services/RemoteSettingsManager.h"
#include "tests/scene/SceneFixture.h"
#include "tools/soak/CoinLedger.h"
#include "util/EnumerableExtensions.h"
#include "util/Log.h"
#include "util/Random.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Engine::Handle;
using Quorlane::Engine::UiObject;
using Quorlane::Model::UX::UXLevel;
using Quorlane::Soak::CoinLedger;
using Kind = Quorlane::Engine::PointerInputEvent::Kind;

// The sanitizer build is about ten times slower: there every other offset is tried, which
// still puts an action in each phase of the end (none lasts fewer than six frames).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kOffsetStride = 2;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kOffsetStride = 2;
#else
constexpr int kOffsetStride = 1;
#endif
#else
constexpr int kOffsetStride = 1;
#endif

// Far more than any end takes; a run that needs longer is stuck.
constexpr int kFinishFrames = 900;
// The most failures one exploration spells out; the rest are only counted.
constexpr int kFailuresShown = 12;

// One run broke a rule: the run stops there.
struct Broken {
  std::string rule;
  std::string detail;
};

// A level's end to explore: the level, what is found before its end, and what ends it.
struct EndCase {
  const char* Name;
  int Level;
  std::vector<std::string> Before;
  // Spelled to end the level; empty when hints end it.
  std::string Last;
  // Hints bought before the end; when Last is empty, one more hint ends the level.
  int Hints = 0;
  // What the end pays: coin tiles under the last word, one coin per extra word, the bonus.
  int Credits = 0;
};

void PrintTo(const EndCase& end, std::ostream* out) {
  *out << end.Name;
}

class Exploration : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    log = std::make_unique<Quorlane::Libraries::LogCapture>();
  }

  void TearDown() override {
    Stop();
    log.reset();
    SceneTest::TearDown();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %d runs (%d offsets), %d failures, %.1f s\n", what.c_str(), runs, offsets,
                failures, seconds);
  }

  // --- Runs -------------------------------------------------------------------------------

  // Stores the save a run starts from: the data folder as it is now.
  void KeepTemplate() {
    Stop();
    templateSave = folder.parent_path() / "template.data";
    fs::copy_file(folder / "GameState.data", templateSave, fs::copy_options::overwrite_existing);
  }

  // The game started on the template save, with the same random draws every time.
  void StartFromTemplate() {
    Stop();
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(templateSave, folder / "GameState.data");
    Reseed();
    Start();
    log->Clear();
  }

  static void Reseed() {
    Quorlane::Libraries::Random::SetGlobalSeed(7);
    Quorlane::Libraries::Extensions::EnumerableExtensions::Seed(7);
  }

  // A kill: the game goes without a word, and starts again from its save.
  void KillAndRestart() {
    Stop();
    Reseed();
    Start();
  }

  void Report(int offset, const std::string& action, const Broken& broken) {
    ++failures;
    if (failures <= kFailuresShown)
      ADD_FAILURE() << what << ", offset " << offset << ", " << action << ": " << broken.rule
                    << ": " << broken.detail;
  }

  // --- What a player can reach ------------------------------------------------------------

  static Quorlane::Libraries::Vector2 Centre(const UiObject& object) {
    if (const auto* rect = object.GetLayoutRect())
      return rect->LocalToScreenPoint(rect->GetRect().Center());
    return object.WorldPosition().XY();
  }

  // Whether a press at the object's centre would go to it: active, pressable, on top.
  bool Reachable(const UiObject* object) {
    if (!object || !object->ActiveInHierarchy() || object->IsDestroyRequested())
      return false;
    const auto* button = object->GetComponent<Quorlane::Engine::Button>();
    if (button && !button->IsPressable())
      return false;
    const auto centre = Centre(*object);
    if (centreOnScreen && !OnScreen(centre))
      return false;
    return game->GetScene().Input().TargetAt(centre) == object;
  }

  bool OnScreen(Quorlane::Libraries::Vector2 point) const {
    const auto screen = game->Root->GetComponent<Quorlane::Engine::Canvas>()->ScreenSize();
    return point.x >= 0.0f && point.x <= screen.x && point.y >= 0.0f && point.y <= screen.y;
  }

  static void Buttons(UiObject& object, std::vector<UiObject*>& found) {
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested())
      return;
    if (object.GetComponent<Quorlane::Engine::Button>())
      found.push_back(&object);
    for (UiObject* child : object.Children())
      Buttons(*child, found);
  }

  // Every button the pointer would reach now, by its parent's and its own name.
  std::vector<std::string> ReachableButtons() {
    std::vector<UiObject*> all;
    Buttons(*game->Root, all);
    std::vector<std::string> names;
    for (UiObject* button : all) {
      if (Reachable(button))
        names.push_back(PathOf(*button));
    }
    return names;
  }

  static std::string PathOf(const UiObject& object) {
    const UiObject* parent = object.Parent();
    return parent ? parent->Name() + "/" + object.Name() : object.Name();
  }

  UiObject* FindButton(const std::string& path) {
    std::vector<UiObject*> all;
    Buttons(*game->Root, all);
    for (UiObject* button : all) {
      if (PathOf(*button) == path)
        return button;
    }
    return nullptr;
  }

  // A tap at the object's centre, delivered by the scene's routing in the next frame.
  void Tap(const UiObject& object) {
    auto& input = game->GetScene().Input();
    const auto centre = Centre(object);
    input.Queue({Kind::MouseButtonDown, centre, 0});
    input.Queue({Kind::MouseButtonUp, centre, 0});
  }

  // Taps `path` when a player could; false when nothing took the tap.
  bool TapIfReachable(const std::string& path) {
    UiObject* object = FindButton(path);
    if (!Reachable(object))
      return false;
    Tap(*object);
    ++taps;
    return true;
  }

  bool IsOpen(const char* dialog) const {
    for (const auto& handle : game->Dialogs) {
      const UiObject* object = handle.Get();
      if (object->Name() == dialog)
        return object->ActiveInHierarchy();
    }
    return false;
  }

  bool AnyDialogOpen() const {
    for (const auto& handle : game->Dialogs) {
      const UiObject* object = handle.Get();
      if (object->ActiveInHierarchy())
        return true;
    }
    return false;
  }

  bool HomeShown() const { return player->FindActive("PlayButton") != nullptr; }

  // A second of play after Back, which must end on the home screen.
  std::optional<Broken> ArriveHome() {
    for (int frame = 0; frame < 60; ++frame) {
      if (auto broken = Step())
        return broken;
    }
    if (!HomeShown())
      return Broken{"Back leads home", "the home screen is not shown 1 s after Back"};
    return std::nullopt;
  }
  bool GameShown() const { return game->GameScreenObject->ActiveInHierarchy(); }
  int Balance() { return State().CoinsAvailable; }

  // --- Rules checked after every frame ----------------------------------------------------

  std::optional<Broken> CheckFrame() {
    for (const auto& line : log->Lines()) {
      if (line.level == Quorlane::Libraries::LogLevel::Error)
        return Broken{"no error line in the log", line.text};
    }
    if (const auto wrong = ledger.Check(Balance()))
      return Broken{"the coin balance equals the ledger", *wrong};
    if (HomeShown() && GameShown())
      return Broken{"one screen at a time", "the game screen is shown over the home screen"};
    for (const char* dialog :
         {"LevelCompleteDialog", "ExtraWordsDialog", "RateAppDialog", "StoreRateAppDialog"}) {
      if (IsOpen(dialog) && !GameShown())
        return Broken{"no dialog over the wrong screen",
                      fmt::format("{} open over the home screen", dialog)};
    }
    if (IsOpen("WelcomeBackDialog") && GameShown())
      return Broken{"no dialog over the wrong screen", "the daily gift over the game screen"};
    return std::nullopt;
  }

  // One frame and the rules after it.
  std::optional<Broken> Step() {
    player->Frames(1);
    ++framesRun;
    return CheckFrame();
  }

  std::unique_ptr<Quorlane::Libraries::LogCapture> log;
  // Whether a button whose centre lies off the screen (one still sliding in) is out of
  // reach, as it is for a finger.
  bool centreOnScreen = false;
  CoinLedger ledger;
  fs::path templateSave;
  std::string what;
  int runs = 0;
  int offsets = 0;
  int failures = 0;
  long long framesRun = 0;
  long long taps = 0;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// --- The level's end ----------------------------------------------------------------------

class LevelEndExploration : public Exploration, public ::testing::WithParamInterface<EndCase> {
 protected:
  // Plays the case up to its end once and keeps the save it leaves.
  void Prepare() {
    const EndCase& end = GetParam();
    what = fmt::format("the end of {}", end.Name);
    Start();
    State().LevelNumber = end.Level;
    game->State().SaveSettings();
    Restart();
    Play();
    for (const std::string& word : end.Before)
      Spell(word);
    for (int i = 0; i < end.Hints; ++i) {
      player->Press("HintsButton");
      player->Wait(0.5f);
    }
    player->Wait(1.0f);
    ASSERT_EQ(Dump()["level"], end.Level);
    ASSERT_FALSE(game->GameScreen->CurrentLevel()->IsGameOver());
    next = game->Levels().GetLevelByGlobalLevelNumber(end.Level + 1)->GlobalLevelNumber;
    KeepTemplate();
  }

  // The template's level on screen, at rest, with the ledger at its balance.
  void OpenTheLevel() {
    StartFromTemplate();
    Play();
    level = game->GameScreen->CurrentLevel();
    foundAtOpen.clear();
    for (const auto& word : level->WordsFound)
      foundAtOpen.insert(word.ActualWord.value_or(""));
    foundBefore = foundAtOpen;
    ledger.Reset(Balance());
  }

  // The last word or the last hint, and what the ledger expects of the end.
  void EndTheLevel() {
    const EndCase& end = GetParam();
    if (end.Last.empty()) {
      ledger.Debit(Quorlane::Manager::GameManager::CoinsPerHint);
      player->Press("HintsButton");
    } else {
      player->Spell(end.Last);
    }
    ledger.Credit(end.Credits);
    for (const auto& word : level->WordsFound)
      foundBefore.insert(word.ActualWord.value_or(""));
  }

  bool Playable() {
    const auto& shown = game->GameScreen->CurrentLevel();
    return GameShown() && shown && shown->GlobalLevelNumber == next && !AnyDialogOpen() &&
           game->Wheel->Object().ActiveInHierarchy() && !game->Wheel->WheelLetters().empty() &&
           State().LevelNumber == GetParam().Level + 1;
  }

  // What a player does to get on: Next on the dialog, Play on the home screen, a dialog
  // closed, a word the level still asks for. At most one thing per frame; the same frames
  // in every run until the action differs.
  void Drive() {
    // A tap, then time for what it started: a close tapped again while its dialog fades
    // out starts the fade again.
    if (framesRun - lastTap < 30)
      return;
    const long long tapsBefore = taps;
    DriveOnce();
    if (taps != tapsBefore)
      lastTap = framesRun;
  }

  void DriveOnce() {
    for (const char* close : {"ExtraWordsDialog/CloseButton", "SettingsDialog/CloseButton",
                              "FreeCoinsDialog/CloseButton", "RateAppDialog/CloseButton",
                              "StoreRateAppDialog/CloseButton", "AdVideoPanel/CloseButton"}) {
      if (TapIfReachable(close))
        return;
    }
    if (IsOpen("LevelCompleteDialog")) {
      TapIfReachable("LevelCompleteDialog/NextLevelButton");
      return;
    }
    if (HomeShown()) {
      TapIfReachable("HomeScreen/PlayButton");
      return;
    }
    const auto& shown = game->GameScreen->CurrentLevel();
    if (GameShown() && shown && shown->GlobalLevelNumber == GetParam().Level &&
        !shown->IsGameOver() && game->Wheel->Object().ActiveInHierarchy() && !AnyDialogOpen()) {
      for (const auto& word : shown->Words) {
        if (word.ActualWord && !shown->IsWordFound(*word.ActualWord)) {
          player->Spell(*word.ActualWord);
          ++taps;
          return;
        }
      }
    }
  }

  std::optional<Broken> CheckWords() {
    const auto& shown = game->GameScreen->CurrentLevel();
    if (!GameShown() || !shown || shown->GlobalLevelNumber != GetParam().Level)
      return std::nullopt;
    for (const std::string& word : foundBefore) {
      if (!shown->IsWordFound(word))
        return Broken{"no word lost", fmt::format("'{}' is asked for again", word)};
    }
    return std::nullopt;
  }

  std::optional<Broken> DriveFrame() {
    Drive();
    if (auto broken = Step())
      return broken;
    return CheckWords();
  }

  // The baseline: nothing but getting on. Returns the offsets until the next level is
  // playable, with the buttons a player could reach at each.
  std::vector<std::vector<std::string>> Baseline() {
    OpenTheLevel();
    EndTheLevel();
    std::vector<std::vector<std::string>> reachable;
    for (int frame = 0; frame < kFinishFrames && !Playable(); ++frame) {
      reachable.push_back(ReachableButtons());
      if (const auto broken = DriveFrame()) {
        Report(frame, "no action", *broken);
        return {};
      }
    }
    EXPECT_TRUE(Playable()) << what << ": the next level never became playable";
    if (const auto broken = AtRest(false))
      Report(static_cast<int>(reachable.size()), "no action", *broken);
    return reachable;
  }

  // The rules once the next level is playable and every coin has landed.
  std::optional<Broken> AtRest(bool killed) {
    for (int i = 0; i < 60; ++i) {
      if (auto broken = Step())
        return broken;
    }
    if (!Playable()) {
      std::string open;
      for (const auto& handle : game->Dialogs) {
        const UiObject* dialog = handle.Get();
        if (dialog->ActiveInHierarchy())
          open += " " + dialog->Name();
      }
      std::string buttons;
      for (const std::string& button : ReachableButtons())
        buttons += " " + button;
      return Broken{"the next level is playable after the end",
                    fmt::format("level {} on the {} screen, level number {}, dialogs open:{}, "
                                "buttons a player can reach:{}",
                                Dump()["level"].dump(), GameShown() ? "game" : "home",
                                State().LevelNumber + 1, open, buttons)};
    }
    const auto saved = Saved();
    const int level = GetParam().Level;
    if (State().LevelNumber != level + 1 || saved.LevelNumber != level + 1)
      return Broken{"the level number grows by one",
                    fmt::format("{} in memory, {} on disk, {} expected", State().LevelNumber + 1,
                                saved.LevelNumber + 1, level + 2)};
    if (saved.CoinsAvailable != Balance())
      return Broken{"the coins on disk are the coins held",
                    fmt::format("{} on disk, {} held", saved.CoinsAvailable, Balance())};
    // A kill may cost what was still flying (a bonus unpaid over the dialog, as the save
    // rules allow), never more than that, and never pay anything twice.
    if (killed) {
      if (Balance() < balanceAtKill)
        return Broken{"a restart keeps the coins landed before the kill",
                      fmt::format("{} after, {} at the kill", Balance(), balanceAtKill)};
      return std::nullopt;
    }
    if (const auto wrong = ledger.Settle(Balance()))
      return Broken{"the coin balance equals the ledger at rest", *wrong};
    return std::nullopt;
  }

  // One run: the end, `offset` frames of getting on, then `action`, then on to the next
  // level. Nothing when every rule held.
  std::optional<Broken> Explore(int offset, const std::string& action) {
    ++runs;
    lastTap = -1000;
    OpenTheLevel();
    EndTheLevel();
    for (int frame = 0; frame < offset; ++frame) {
      if (auto broken = DriveFrame())
        return broken;
    }
    bool killed = false;
    if (action == "Back then Play") {
      if (!TapIfReachable("GameScreen/BackButton"))
        return std::nullopt;
      if (auto broken = ArriveHome())
        return broken;
    } else if (action == "kill and restart") {
      balanceAtKill = Balance();
      KillAndRestart();
      killed = true;
      // The last word is saved once its reveal has ended, with the coins of its tiles: a
      // kill before that takes both back, and the word is found again.
      foundBefore = foundAtOpen;
    } else {
      if (!TapIfReachable(action))
        return Broken{"the button reached in the baseline is reached again",
                      action + " is not reachable"};
    }
    for (int frame = 0; frame < kFinishFrames && !Playable(); ++frame) {
      if (auto broken = DriveFrame())
        return broken;
    }
    return AtRest(killed);
  }

  void ExploreAll() {
    Prepare();
    if (HasFatalFailure())
      return;
    const std::vector<std::vector<std::string>> reachable = Baseline();
    ASSERT_FALSE(reachable.empty());
    for (int offset = 0; offset < static_cast<int>(reachable.size()); offset += kOffsetStride) {
      ++offsets;
      std::vector<std::string> actions{"Back then Play", "kill and restart"};
      for (const std::string& button : reachable[static_cast<std::size_t>(offset)]) {
        if (button != "GameScreen/BackButton")
          actions.push_back("press " + button);
      }
      for (const std::string& action : actions) {
        const std::string tapped = action.rfind("press ", 0) == 0 ? action.substr(6) : action;
        if (const auto broken = Explore(offset, tapped))
          Report(offset, action, *broken);
      }
    }
  }

  std::shared_ptr<UXLevel> level;
  std::set<std::string> foundAtOpen;
  std::set<std::string> foundBefore;
  int next = 0;
  int balanceAtKill = 0;
  long long lastTap = -1000;
};

TEST_P(LevelEndExploration, EveryFrameOfTheEndKeepsTheCoinsTheWordsAndTheLevelNumber) {
  ExploreAll();
}

// The fixture catalogue: STAR (its tiles carry coins), RATS, ARTS, TAR and RAT, with the
// extra words SAT and TSAR; then DOG and GOD, closing the first set; then CAT and ACT, a set
// of one and the last level of all.
INSTANTIATE_TEST_SUITE_P(
    Ends, LevelEndExploration,
    ::testing::Values(
        EndCase{"a level without extra words", 0, {"RATS", "ARTS", "TAR", "RAT"}, "STAR", 0, 4},
        EndCase{"a level with two extra words",
                0,
                {"SAT", "TSAR", "STAR", "RATS", "ARTS", "TAR"},
                "RAT",
                0,
                2},
        EndCase{"coin tiles and extra words at once",
                0,
                {"SAT", "TSAR", "RATS", "ARTS", "TAR", "RAT"},
                "STAR",
                0,
                4 + 2},
        EndCase{"a hint that ends a level and its set", 1, {"DOG"}, "", 2, 50},
        EndCase{"the last level, closing its set", 2, {"CAT"}, "ACT", 0, 50}),
    [](const ::testing::TestParamInfo<EndCase>& info) {
      std::string name;
      for (const char* c = info.param.Name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// --- The daily gift ------------------------------------------------------------------------

// A gift box tapped on a new day: every frame until the dialog has closed, a kill and a
// restart, or a tap on whatever a player can reach (the chosen box again, above all).
class GiftExploration : public Exploration {
 protected:
  void Prepare() {
    what = "the daily gift";
    Start();
    KeepTemplate();
    today = kToday.AddDays(1);
    day = Quorlane::Libraries::DateTime::Date(today.Year, today.Month, today.Day);
  }

  // The gift dialog open and a box tapped; the ledger expects the amount shown.
  std::optional<Broken> TapABox() {
    StartFromTemplate();
    ledger.Reset(Balance());
    for (int frame = 0; frame < 30; ++frame) {
      if (auto broken = Step())
        return broken;
    }
    if (!IsOpen("WelcomeBackDialog"))
      return Broken{"a daily gift on a new day", "no gift dialog"};
    return Choose();
  }

  std::optional<Broken> Choose() {
    if (!TapIfReachable("Gifts/Gift0"))
      return Broken{"a daily gift on a new day", "its first box cannot be reached"};
    if (auto broken = Step())
      return broken;
    const std::string shown = game->WelcomeBackDialog->CoinsText->Text();
    int amount = 0;
    if (std::sscanf(shown.c_str(), "+%d Coins", &amount) != 1 || amount < 30 || amount > 50)
      return Broken{"a daily gift is 30, 40 or 50 coins", "'" + shown + "'"};
    ledger.Credit(amount);
    return std::nullopt;
  }

  // Until the dialog has closed and every coin landed.
  std::optional<Broken> ToTheEnd() {
    for (int frame = 0; frame < kFinishFrames && IsOpen("WelcomeBackDialog"); ++frame) {
      if (auto broken = Step())
        return broken;
    }
    for (int frame = 0; frame < 30; ++frame) {
      if (auto broken = Step())
        return broken;
    }
    if (IsOpen("WelcomeBackDialog"))
      return Broken{"the gift dialog closes once paid", "still open"};
    const auto saved = Saved();
    if (!saved.LastRewardedDate || !(*saved.LastRewardedDate == day))
      return Broken{"the gift's day is saved once it is paid", "another date on disk"};
    if (saved.CoinsAvailable != Balance())
      return Broken{"the coins on disk are the coins held",
                    fmt::format("{} on disk, {} held", saved.CoinsAvailable, Balance())};
    if (const auto wrong = ledger.Settle(Balance()))
      return Broken{"the coin balance equals the ledger at rest", *wrong};
    return std::nullopt;
  }

  std::optional<Broken> Explore(int offset, const std::string& action) {
    ++runs;
    if (auto broken = TapABox())
      return broken;
    for (int frame = 0; frame < offset; ++frame) {
      if (auto broken = Step())
        return broken;
    }
    if (action == "kill and restart") {
      // Each landing is saved; the gift is due again until its day is.
      const auto saved = Saved();
      const bool dayKept = saved.LastRewardedDate && *saved.LastRewardedDate == day;
      KillAndRestart();
      ledger.Reset(Balance());
      if (Balance() != saved.CoinsAvailable)
        return Broken{"a restart reads the coins saved", "another balance"};
      for (int frame = 0; frame < 30; ++frame) {
        if (auto broken = Step())
          return broken;
      }
      if (IsOpen("WelcomeBackDialog") == dayKept)
        return Broken{"the gift is due again exactly when its day was not saved",
                      dayKept ? "offered twice on one day" : "not offered again"};
      if (!dayKept) {
        if (auto broken = Choose())
          return broken;
      }
    } else if (!TapIfReachable(action)) {
      return Broken{"the button reached in the baseline is reached again",
                    action + " is not reachable"};
    }
    return ToTheEnd();
  }

  Quorlane::Libraries::DateTime day;
};

TEST_F(GiftExploration, EveryFrameOfTheGiftPaysItOnceAndSavesItsDay) {
  Prepare();
  std::vector<std::vector<std::string>> reachable;
  if (const auto broken = TapABox()) {
    Report(0, "no action", *broken);
    return;
  }
  for (int frame = 0; frame < kFinishFrames && IsOpen("WelcomeBackDialog"); ++frame) {
    reachable.push_back(ReachableButtons());
    if (const auto broken = Step()) {
      Report(frame, "no action", *broken);
      return;
    }
  }
  ASSERT_FALSE(reachable.empty());
  for (int offset = 0; offset < static_cast<int>(reachable.size()); offset += kOffsetStride) {
    ++offsets;
    std::vector<std::string> actions{"kill and restart"};
    for (const std::string& button : reachable[static_cast<std::size_t>(offset)])
      actions.push_back(button);
    for (const std::string& action : actions) {
      if (const auto broken = Explore(offset, action))
        Report(offset, action, *broken);
    }
  }
}

// --- The rating reward ---------------------------------------------------------------------

// Four stars given at the level where the star dialog opens, with the store prompt offering
// its reward: every frame from that rating until the reward has landed and the flow is at
// rest, a kill and a restart, Back then Play, or a press of whatever a player can reach (the
// rate button again during its wait, above all).
//
// The reward comes after the wait and RatedApp is saved after it in the same frame, so the
// save either holds both or neither: a kill during the wait takes the store's visit back,
// and the player is asked again at a later level, where the reward is still to be had. A
// save with RatedApp and without the coins would have the player rate for nothing; one with
// the coins and without RatedApp would pay them again at the next prompt.
class RatingExploration : public Exploration {
 protected:
  // Most of the flow is the reward's wait, in which nothing changes from frame to frame:
  // under the sanitizer every fourth offset still lands in each of its phases (a dialog's
  // fade, the gap before the rate button, the wait, the prompt's fade).
  static constexpr int kRatingStride = kOffsetStride * kOffsetStride;
  static constexpr int kReward = Assets::Scripts::UX::Dialog::StoreRateAppDialog::RewardCoins;

  void Prepare() {
    what = "the rating reward";
    centreOnScreen = true;
    Start();
    State().LevelNumber = kLevel;
    game->State().SaveSettings();
    KeepTemplate();
  }

  // A start as the shipped game makes one: the reward's flag fetched, and the star dialog
  // due at the fixture's level, as it is every sixty levels of the real catalogue.
  void PrepareGame() {
    services->RemoteSettings().SetBool("RateAppReward", true);
    services->RemoteSettings().Complete();
    game->GameScreen->LevelsBetweenRating = kLevel;
    urlsAtStart = platform->Urls().Opened().size();
  }

  // The level opened on the template save and its star dialog's fourth star tapped as soon as
  // a finger could reach it.
  std::optional<Broken> Rate() {
    StartFromTemplate();
    PrepareGame();
    ledger.Reset(Balance());
    atStart = Balance();
    const long long tapsBefore = taps;
    player->Press("PlayButton");
    // The star is tapped as soon as a player could.
    for (int frame = 0; frame < 120 && !TapIfReachable("Stars/Star3"); ++frame) {
      if (auto broken = Step())
        return broken;
    }
    if (Prompts() != 1 || !IsOpen("RateAppDialog"))
      return Broken{"the star dialog opens at its level", fmt::format("{} prompts", Prompts())};
    if (taps == tapsBefore)
      return Broken{"the star dialog opens at its level", "its fourth star cannot be reached"};
    lastTap = framesRun;
    ledger.Credit(kReward);
    return std::nullopt;
  }

  int Prompts() const {
    int count = 0;
    for (const auto& event : services->Analytics().Events())
      count += event.Name == "rate_app_dialog" ? 1 : 0;
    return count;
  }

  bool LinkHandedOn() const { return platform->Urls().Opened().size() > urlsAtStart; }

  // No dialog left, and a reward on its way has landed.
  bool AtRest() {
    return GameShown() && !AnyDialogOpen() && !game->Overlay->ActiveInHierarchy() &&
           (!LinkHandedOn() || State().RatedApp);
  }

  // What a player does to get on: the rate button once, Play on the home screen.
  void Drive() {
    if (framesRun - lastTap < 30)
      return;
    const long long tapsBefore = taps;
    if (!LinkHandedOn() && TapIfReachable("StoreRateAppDialog/RateAppObject"))
      rateTapped = framesRun;
    else if (HomeShown())
      TapIfReachable("HomeScreen/PlayButton");
    if (taps != tapsBefore)
      lastTap = framesRun;
  }

  std::optional<Broken> DriveFrame() {
    Drive();
    if (auto broken = Step())
      return broken;
    if (Prompts() > promptsAllowed)
      return Broken{"no second prompt for the same level",
                    "the star dialog opened again at level " + Dump()["level"].dump()};
    return std::nullopt;
  }

  // `lasting` is how long the rest is watched: long enough for a second payment to show,
  // when the rate button was pressed again, as long after the first as the second tap was.
  std::optional<Broken> ToRest(int lasting) {
    for (int frame = 0; frame < kFinishFrames && !AtRest(); ++frame) {
      if (auto broken = DriveFrame())
        return broken;
    }
    for (int frame = 0; frame < lasting; ++frame) {
      if (auto broken = DriveFrame())
        return broken;
    }
    if (!AtRest())
      return Broken{"the flow comes to rest", "a dialog is still open or the reward never came"};
    const auto saved = Saved();
    if (saved.CoinsAvailable != Balance() || saved.RatedApp != State().RatedApp)
      return Broken{"what is held is what is saved",
                    fmt::format("{} coins and RatedApp {} on disk, {} and {} held",
                                saved.CoinsAvailable, saved.RatedApp, Balance(), State().RatedApp)};
    if (saved.RatingLastAskedLevel != kLevel)
      return Broken{"the prompt's level is saved before it opens",
                    fmt::format("{} on disk", saved.RatingLastAskedLevel)};
    const int owed = atStart + (saved.RatedApp ? kReward : 0);
    if (saved.CoinsAvailable != owed)
      return Broken{"the reward is saved exactly when RatedApp is",
                    fmt::format("{} coins on disk with RatedApp {}, {} owed", saved.CoinsAvailable,
                                saved.RatedApp, owed)};
    return std::nullopt;
  }

  std::optional<Broken> Explore(int offset, const std::string& action) {
    ++runs;
    promptsAllowed = 1;
    rateTapped = -1;
    if (auto broken = Rate())
      return broken;
    for (int frame = 0; frame < offset; ++frame) {
      if (auto broken = DriveFrame())
        return broken;
    }
    if (action == "Back then Play") {
      if (!TapIfReachable("GameScreen/BackButton"))
        return std::nullopt;
      if (auto broken = ArriveHome())
        return broken;
      lastTap = -1000;
    } else if (action == "kill and restart") {
      KillAndRestart();
      PrepareGame();
      // Whatever was saved is what the player holds from here.
      promptsAllowed = 0;
      lastTap = -1000;
      if (const auto saved = Saved(); Balance() != saved.CoinsAvailable)
        return Broken{"a restart reads the coins saved", "another balance"};
    } else if (!TapIfReachable(action)) {
      return Broken{"the button reached in the baseline is reached again",
                    action + " is not reachable"};
    }
    const bool again = action == "StoreRateAppDialog/RateAppObject" && rateTapped >= 0;
    return ToRest(again ? static_cast<int>(framesRun - rateTapped) + 10 : 10);
  }

  // A level past the first, so that its number is above the initial RatingLastAskedLevel.
  static constexpr int kLevel = 1;
  std::size_t urlsAtStart = 0;
  int atStart = 0;
  int promptsAllowed = 1;
  long long lastTap = -1000;
  // The frame of the driver's tap on the rate button in this run; -1 before it.
  long long rateTapped = -1;
};

TEST_F(RatingExploration, EveryFrameOfTheRatingPaysItsRewardOnceAndOnlyWithRatedApp) {
  Prepare();
  if (const auto broken = Rate()) {
    Report(0, "no action", *broken);
    return;
  }
  std::vector<std::vector<std::string>> reachable;
  for (int frame = 0; frame < kFinishFrames && !AtRest(); ++frame) {
    reachable.push_back(ReachableButtons());
    if (const auto broken = DriveFrame()) {
      Report(frame, "no action", *broken);
      return;
    }
  }
  ASSERT_TRUE(AtRest()) << "the rating never came to rest";
  EXPECT_TRUE(LinkHandedOn()) << "the store link was not handed on";
  EXPECT_TRUE(State().RatedApp);
  EXPECT_EQ(Balance(), atStart + kReward);
  // The flow's buttons are pressed until it is at rest; then Back and a kill a little
  // longer, since Back is reachable only once the prompt has gone.
  const int flow = static_cast<int>(reachable.size());
  for (int offset = 0; offset < flow + 10; offset += kRatingStride) {
    ++offsets;
    std::vector<std::string> actions{"kill and restart"};
    if (offset >= flow) {
      actions.emplace_back("Back then Play");
    } else {
      for (const std::string& button : reachable[static_cast<std::size_t>(offset)])
        actions.push_back(button == "GameScreen/BackButton" ? "Back then Play" : button);
    }
    for (const std::string& action : actions) {
      if (const auto broken = Explore(offset, action))
        Report(offset, action, *broken);
    }
  }
}

}  // namespace
