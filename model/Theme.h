/*
 * A plain record whose fields may each be absent; a missing list differs from an empty one.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/LevelSet.h"

namespace Quorlane::Model::Data {

class Theme {
 public:
  std::optional<std::string> Name;
  std::optional<std::string> Color;
  std::optional<std::vector<LevelSet>> LevelSets;
};

}  // namespace Quorlane::Model::Data
