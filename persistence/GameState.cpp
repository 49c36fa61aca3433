/*
 * Keeps the player's record within its numeric limits and decides when a daily gift is due. Coin
 * changes and level advances are bounded as they are computed, while KeepNumbersInBounds repairs
 * values already stored and reports each repair. The gift check compares LastRewardedDate with the
 * same clock that sets it.
 */
#include "persistence/GameState.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "util/Clock.h"

namespace Quorlane::Model::Data {

using Libraries::DateTime;

namespace {

// Clamps `value` into [0, max], noting what changed under `name`.
void Bound(std::string_view name, int& value, int max, std::vector<std::string>& changes) {
  const int bounded = std::clamp(value, 0, max);
  if (bounded == value)
    return;
  changes.push_back(fmt::format("{} {} read as {}", name, value, bounded));
  value = bounded;
}

}  // namespace

GameState::GameState() : LastRewardedDate(Today()) {}

DateTime GameState::Today() {
  return Libraries::Clock::Current().Today();
}

int GameState::CoinsAfter(int balance, int coins) {
  // Summed in 64 bits because the int sum could overflow before the clamp: 999,999,999 +
  // 2,000,000,000 gives 2,999,999,999, then MaxCoins. A balance of 30 with -50 coins ends at 0.
  const std::int64_t sum = std::int64_t{balance} + coins;
  return static_cast<int>(std::clamp<std::int64_t>(sum, 0, MaxCoins));
}

void GameState::AdvanceLevelNumber() {
  LevelNumber = LevelNumber < MaxLevelNumber ? LevelNumber + 1 : MaxLevelNumber;
}

std::vector<std::string> GameState::KeepNumbersInBounds() {
  std::vector<std::string> changes;
  Bound("LevelNumber", LevelNumber, MaxLevelNumber, changes);
  Bound("RatingLastAskedLevel", RatingLastAskedLevel, MaxLevelNumber, changes);
  Bound("CoinsAvailable", CoinsAvailable, MaxCoins, changes);
  if (UxLevel) {
    // A reference into the shared level, so its other holders see the corrected numbers too.
    UX::UXLevel& level = *UxLevel;
    Bound("UxLevel.ThemeNumber", level.ThemeNumber, MaxLevelNumber, changes);
    Bound("UxLevel.LevelSetNumber", level.LevelSetNumber, MaxLevelNumber, changes);
    Bound("UxLevel.LevelNumber", level.LevelNumber, MaxLevelNumber, changes);
    Bound("UxLevel.LevelsInLevelSet", level.LevelsInLevelSet, MaxLevelNumber, changes);
    Bound("UxLevel.GlobalLevelNumber", level.GlobalLevelNumber, MaxLevelNumber, changes);
  }
  return changes;
}

void GameState::SetLastRewardedDate() {
  LastRewardedDate = Today();
}

bool GameState::IsEligibleForDailyReward() const {
  if (!LastRewardedDate)
    return false;
  // Whole days of (today - last), truncated toward zero; a stored time of day counts.
  const DateTime& last = *LastRewardedDate;
  // Midnight yesterday gives 86400 seconds, one day, so the gift is due; 18:00 yesterday gives
  // 21600, which truncates to 0, so it is not. A date ahead of today gives a negative count.
  const long long seconds = (Today().DaysSinceEpoch() - last.DaysSinceEpoch()) * 86400LL -
                            (last.Hour * 3600LL + last.Minute * 60LL + last.Second);
  return seconds / 86400LL > 0;
}

}  // namespace Quorlane::Model::Data
