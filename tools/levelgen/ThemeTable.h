#pragma once

#include <string>
#include <vector>

namespace Quorlane::Tools {

struct LevelSetPlan {
  std::string Name;
  std::string Color;
  std::string Background;
  int Levels = 0;
};

struct ThemePlan {
  std::string Name;
  std::string Color;
  std::vector<LevelSetPlan> LevelSets;
};

// The catalogue's themes and sets in play order, with their names, colours, picture names
// and sizes. Both the level generator and the background painter read it, so a set and its
// picture can never drift apart.
class ThemeTable {
 public:
  static const std::vector<ThemePlan>& Themes();
  static int TotalLevels();
};

}  // namespace Quorlane::Tools
