#pragma once

// The save file's record: the player's progress and settings, keys in this order, the level
// in progress as model/UXLevelJson.h maps it. For the save's readers and writers alone.

#include <tuple>

#include "model/UXLevelJson.h"
#include "persistence/GameState.h"
#include "util/JsonMapping.h"

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::Data::GameState> {
  using T = Quorlane::Model::Data::GameState;
  static constexpr auto Members =
      std::tuple{JsonMember("LevelNumber", &T::LevelNumber),
                 JsonMember("RatingLastAskedLevel", &T::RatingLastAskedLevel),
                 JsonMember("CoinsAvailable", &T::CoinsAvailable),
                 JsonMember("Music", &T::Music),
                 JsonMember("Sound", &T::Sound),
                 JsonMember("Notifications", &T::Notifications),
                 JsonMember("RequestedNotifications", &T::RequestedNotifications),
                 JsonMember("LastRewardedDate", &T::LastRewardedDate),
                 JsonMember("RatedApp", &T::RatedApp),
                 JsonMember("UxLevel", &T::UxLevel),
                 JsonMember("WheelGuideDone", &T::WheelGuideDone)};
};
