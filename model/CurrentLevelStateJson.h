#pragma once

// The saved form of CurrentLevelState, for whoever comes to read or write it.

#include <tuple>

#include "model/CurrentLevelState.h"
#include "util/JsonMapping.h"

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::UX::CurrentLevelState> {
  using T = Quorlane::Model::UX::CurrentLevelState;
  static constexpr auto Members = std::tuple{JsonMember("BonusWordsFound", &T::BonusWordsFound),
                                             JsonMember("LetterStates", &T::LetterStates)};
};
