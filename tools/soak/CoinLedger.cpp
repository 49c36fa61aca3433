/*
 * Keeps an expected coin total and tests a balance against it; a credit also widens the range that
 * Check accepts until Settle succeeds.
 */
#include "tools/soak/CoinLedger.h"

#include <fmt/format.h>

namespace Quorlane::Soak {

void CoinLedger::Reset(int coins) {
  expected = coins;
  outstanding = 0;
}

void CoinLedger::Debit(int coins) {
  expected -= coins;
}

void CoinLedger::Credit(int coins) {
  expected += coins;
  outstanding += coins;
}

std::optional<std::string> CoinLedger::Check(int balance) const {
  if (balance > expected)
    return fmt::format("balance {} is above the ledger's {}: a credit was paid twice or unearned",
                       balance, expected);
  // After Reset(250) and Credit(40), balances from 250 to 290 pass and 249 fails here.
  if (balance < expected - outstanding)
    return fmt::format("balance {} is below the ledger's {} even with {} coins still in flight",
                       balance, expected, outstanding);
  return std::nullopt;
}

std::optional<std::string> CoinLedger::Settle(int balance) {
  if (balance != expected)
    return fmt::format("balance {} at rest, the ledger expects {}", balance, expected);
  // Reached only on a match, so a failed Settle keeps the credits outstanding.
  outstanding = 0;
  return std::nullopt;
}

}  // namespace Quorlane::Soak
