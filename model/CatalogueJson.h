#pragma once

// The level catalogue's records as the catalogue's JSON names them: themes, their level
// sets and their levels. For the catalogue's readers and writers alone, like every mapping.

#include <tuple>

#include "model/Level.h"
#include "model/LevelSet.h"
#include "model/Theme.h"
#include "util/JsonMapping.h"

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::Data::Level> {
  using T = Quorlane::Model::Data::Level;
  static constexpr auto Members =
      std::tuple{JsonMember("Characters", &T::Characters), JsonMember("Coins", &T::Coins),
                 JsonMember("Words", &T::Words)};
};

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::Data::LevelSet> {
  using T = Quorlane::Model::Data::LevelSet;
  static constexpr auto Members =
      std::tuple{JsonMember("Name", &T::Name), JsonMember("Background", &T::Background),
                 JsonMember("Color", &T::Color), JsonMember("Levels", &T::Levels)};
};

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::Data::Theme> {
  using T = Quorlane::Model::Data::Theme;
  static constexpr auto Members =
      std::tuple{JsonMember("Name", &T::Name), JsonMember("Color", &T::Color),
                 JsonMember("LevelSets", &T::LevelSets)};
};
