/*
 * A plain record whose members are all optional, so an absent list differs from an empty one.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Level.h"

namespace Quorlane::Model::Data {

class LevelSet {
 public:
  std::optional<std::string> Name;
  std::optional<std::string> Background;
  std::optional<std::string> Color;
  std::optional<std::vector<Level>> Levels;
};

}  // namespace Quorlane::Model::Data
