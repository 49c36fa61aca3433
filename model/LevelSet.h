#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/Level.h"
#include "util/JsonMapping.h"

namespace Quorlane::Model::Data {

class LevelSet {
 public:
  std::optional<std::string> Name;
  std::optional<std::string> Background;
  std::optional<std::string> Color;
  std::optional<std::vector<Level>> Levels;
};

}  // namespace Quorlane::Model::Data

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::Data::LevelSet> {
  using T = Quorlane::Model::Data::LevelSet;
  static constexpr auto Members =
      std::tuple{JsonMember("Name", &T::Name), JsonMember("Background", &T::Background),
                 JsonMember("Color", &T::Color), JsonMember("Levels", &T::Levels)};
};
