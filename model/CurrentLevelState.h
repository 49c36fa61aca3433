#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/Grid.h"
#include "model/LetterState.h"
#include "util/JsonMapping.h"

namespace Quorlane::Model::UX {

// A record of the model's format that nothing creates or reads yet.
class CurrentLevelState {
 public:
  std::vector<std::string> BonusWordsFound;
  std::optional<Grid<LetterState>> LetterStates;
};

}  // namespace Quorlane::Model::UX

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::UX::CurrentLevelState> {
  using T = Quorlane::Model::UX::CurrentLevelState;
  static constexpr auto Members = std::tuple{JsonMember("BonusWordsFound", &T::BonusWordsFound),
                                             JsonMember("LetterStates", &T::LetterStates)};
};
