#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "util/JsonMapping.h"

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

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::Data::Level> {
  using T = Quorlane::Model::Data::Level;
  static constexpr auto Members =
      std::tuple{JsonMember("Characters", &T::Characters), JsonMember("Coins", &T::Coins),
                 JsonMember("Words", &T::Words)};
};
