#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Grid.h"
#include "model/LetterState.h"

namespace Quorlane::Model::UX {

// A record of the model's format that nothing creates or reads yet.
class CurrentLevelState {
 public:
  std::vector<std::string> BonusWordsFound;
  std::optional<Grid<LetterState>> LetterStates;
};

}  // namespace Quorlane::Model::UX
