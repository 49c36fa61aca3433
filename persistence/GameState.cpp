#include "persistence/GameState.h"

#include "util/Clock.h"

namespace Quorlane::Model::Data {

using Libraries::DateTime;

GameState::GameState() : LastRewardedDate(Today()) {}

DateTime GameState::Today() {
  return Libraries::Clock::Current().Today();
}

void GameState::SetLastRewardedDate() {
  LastRewardedDate = Today();
}

bool GameState::IsEligibleForDailyReward() const {
  if (!LastRewardedDate)
    return false;
  // Whole days of (today - last), truncated toward zero; a stored time of day counts.
  const DateTime& last = *LastRewardedDate;
  const long long seconds = (Today().DaysSinceEpoch() - last.DaysSinceEpoch()) * 86400LL -
                            (last.Hour * 3600LL + last.Minute * 60LL + last.Second);
  return seconds / 86400LL > 0;
}

}  // namespace Quorlane::Model::Data
