#pragma once

#include <optional>
#include <string>

namespace Quorlane::Soak {

// The coins the bot expects the player to hold, kept apart from the game's own balance.
// Debits land in the frame of the press; credits fly to the counter first, so each one is
// outstanding until the bot sees the game at rest. While credits are outstanding the balance
// may sit anywhere between what was settled and what is expected, never above it.
class CoinLedger {
 public:
  // Starts over from a balance the game read back (a new run, a restart).
  void Reset(int coins);
  void Debit(int coins);
  void Credit(int coins);

  int Expected() const { return expected; }
  int Outstanding() const { return outstanding; }

  // Why `balance` cannot be right at this frame, or nothing.
  std::optional<std::string> Check(int balance) const;
  // At rest every credit has landed: the balance must be exactly what is expected.
  std::optional<std::string> Settle(int balance);

 private:
  int expected = 0;
  int outstanding = 0;
};

}  // namespace Quorlane::Soak
