#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/soak/CoinLedger.h"
#include "util/DateTime.h"
#include "util/Vector.h"

namespace Quorlane::Libraries {
class LogCapture;
}
namespace Quorlane::Engine {
class UiObject;
}
namespace Quorlane::Model::UX {
class UXLevel;
class UXWord;
}  // namespace Quorlane::Model::UX

namespace Quorlane::Soak {

struct SoakOptions {
  int Levels = 30;
  std::uint64_t Seed = 1;
  std::filesystem::path AssetsFolder;
  // Kept between runs only when the caller names it; a fresh save starts a new player.
  std::filesystem::path DataFolder;
  // Levels between two kills of the game; 0 never kills it.
  int RestartEvery = 5;
  Libraries::DateTime FirstDay = Libraries::DateTime{2024, 3, 10, 9, 30, 0};
};

// One broken invariant: where it broke and what was seen.
struct SoakFailure {
  long long Frame = 0;
  int Level = 0;
  std::string Invariant;
  std::string Detail;

  std::string ToString() const;
};

struct SoakReport {
  int LevelsPlayed = 0;
  long long FramesChecked = 0;
  int Restarts = 0;
  int DailyGifts = 0;
  int LevelSetBonuses = 0;
  int VideosWatched = 0;
  int HintsBought = 0;
  int HintsRefused = 0;
  int StoreRatings = 0;
  std::vector<SoakFailure> Failures;

  // "levels played N, frames checked N, restarts N, invariant failures N", then what was
  // paid and refused on the way.
  std::string Summary() const;
};

// Plays the real scene headless on the shipped catalogue the way a careless player would,
// at 60 frames per second of game time on an injected calendar, and checks after every
// frame what the game must never get wrong: the coins against a ledger the bot keeps from
// the game's rules, the found words, the level number, each gift and bonus paid once, the
// links handed out and the log. The first broken invariant ends the run.
class SoakPlayer {
 public:
  explicit SoakPlayer(SoakOptions options);
  ~SoakPlayer();
  SoakPlayer(const SoakPlayer&) = delete;
  SoakPlayer& operator=(const SoakPlayer&) = delete;

  SoakReport Run();

  // Whether a player could press the object on a screen of this size, as the scenario
  // runner judges it: not wholly off the screen, and not fully transparent.
  static bool WithinReach(const Engine::UiObject& object, Libraries::Vector2 screen);

 private:
  struct Session;

  void StartSession();
  void KillAndRestart();
  void TakeDailyGift();
  void PlayLevel();
  void FinishLevel(const std::shared_ptr<Model::UX::UXLevel>& level);
  void CarelessAction(const std::shared_ptr<Model::UX::UXLevel>& level,
                      std::vector<std::string>& unfound,
                      const std::vector<std::string>& extraWords);
  void SpellJudged(const Model::UX::UXLevel& level, const std::string& word);
  void Hint(const Model::UX::UXLevel& level);
  void OpenSettings();
  void OpenExtraWords();
  void AskForFreeCoins(std::string_view control);
  void BackAndPlay();
  // Deals with whatever the game opened by itself: the rating prompts, the free-coins
  // offer, a video.
  void HandleDialogs();
  void WatchVideo();

  // One frame of game time and every invariant after it.
  void Step();
  void Wait(float seconds);
  // Runs until every credit has landed; fails when one never does.
  void Settle(float seconds = 8.0f);
  template <typename Predicate>
  bool WaitUntil(Predicate done, float seconds);
  bool CanPress(std::string_view path) const;
  // Refused, like a player's, for what is wholly off the screen or fully transparent.
  bool Press(std::string_view path);
  bool Spell(std::string_view word);
  void CheckFrame();
  void Remember(std::string action);
  [[noreturn]] void Fail(std::string invariant, std::string detail) const;

  bool IsOpen(std::string_view dialog) const;
  bool VideoShown() const;
  int Balance() const;
  std::string Today() const;
  std::vector<std::string> ExtraWordsFor(const Model::UX::UXLevel& level) const;
  static std::vector<std::pair<int, int>> CellsOf(const Model::UX::UXWord& word);
  static bool HasCoin(const Model::UX::UXLevel& level, int row, int column);
  int CoinsUnder(const Model::UX::UXLevel& level, const Model::UX::UXWord& word) const;
  bool Chance(double p);
  int Pick(int count);

  SoakOptions options;
  std::mt19937_64 random;
  CoinLedger ledger;
  std::unique_ptr<Session> session;
  Libraries::LogCapture* log = nullptr;
  std::size_t linesSeen = 0;
  std::size_t urlsSeen = 0;
  Libraries::DateTime today;
  Libraries::DateTime lastGiftDay;
  std::set<std::string> giftDays;
  std::set<std::pair<int, int>> bonusesPaid;
  std::vector<std::string> dictionary;
  int expectedLevel = 0;
  // The level whose last word the bot saw found; its number is due to grow once.
  const Model::UX::UXLevel* endingLevel = nullptr;
  int levelsSinceRestart = 0;
  std::string lastActions;
  SoakReport report;
};

}  // namespace Quorlane::Soak
