#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/UXLevel.h"
#include "util/DateTime.h"

namespace Quorlane::Model::Data {

// All of the player's progress and settings; saved whole, members in this order
// (persistence/GameStateJson.h names them).
class GameState {
 public:
  // Coins and level numbers stay within these bounds, read from a save or grown in play.
  // Far below 2^31, so that any two of them added (a payment, a display's "+ 1") cannot
  // overflow; nine digits still fit the coin counter.
  static constexpr int MaxCoins = 999'999'999;
  static constexpr int MaxLevelNumber = 999'999'999;

  int LevelNumber = 0;
  int RatingLastAskedLevel = 0;
  int CoinsAvailable = 250;
  bool Music = true;
  bool Sound = true;
  bool Notifications = true;
  bool RequestedNotifications = false;
  // Local calendar date of the last daily gift, at midnight.
  std::optional<Libraries::DateTime> LastRewardedDate;
  bool RatedApp = false;
  // The level in progress: the same object the game screen plays on, or none.
  std::shared_ptr<UX::UXLevel> UxLevel;
  // Set once the player has found a word, after which the first level's guide to the
  // wheel never shows again. Missing from older saves; their progress stands in for it.
  bool WheelGuideDone = false;

  // A new record: LastRewardedDate is today, so the first gift comes tomorrow.
  GameState();

  // The balance after `coins` more (negative: fewer), within 0 and MaxCoins.
  static int CoinsAfter(int balance, int coins);
  // LevelNumber moves on by one; at MaxLevelNumber it stays there.
  void AdvanceLevelNumber();
  // Puts every number a save may carry back within its bounds (a damaged or edited file's
  // negative coins, a level near 2^31). One line per number changed, empty when none was.
  std::vector<std::string> KeepNumbersInBounds();

  void SetLastRewardedDate();
  // Due on any later calendar day than LastRewardedDate; never while the device's date
  // is earlier, never when no date is stored.
  bool IsEligibleForDailyReward() const;

 private:
  static Libraries::DateTime Today();
};

}  // namespace Quorlane::Model::Data
