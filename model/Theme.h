#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/LevelSet.h"
#include "util/JsonMapping.h"

namespace Quorlane::Model::Data {

class Theme {
 public:
  std::optional<std::string> Name;
  std::optional<std::string> Color;
  std::optional<std::vector<LevelSet>> LevelSets;
};

}  // namespace Quorlane::Model::Data

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::Data::Theme> {
  using T = Quorlane::Model::Data::Theme;
  static constexpr auto Members =
      std::tuple{JsonMember("Name", &T::Name), JsonMember("Color", &T::Color),
                 JsonMember("LevelSets", &T::LevelSets)};
};
