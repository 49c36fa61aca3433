#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Quorlane::Model::Data {

// One puzzle of the catalogue. Words are metadata strings ("0,2,hb,STAR"). Coins is read
// and kept but plays no part. Absent members are none, so a missing key can be told apart.
class Level {
 public:
  std::optional<std::string> Characters;
  int Coins = 0;
  std::optional<std::vector<std::string>> Words;
};

}  // namespace Quorlane::Model::Data
