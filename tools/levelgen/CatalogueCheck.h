#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/CatalogueRecords.h"
#include "tools/levelgen/CrosswordCheck.h"

namespace Quorlane::Tools {

// How fast the opening grows: a new player meets a bigger wheel within a few levels, and a
// bigger wheel never brings fewer words than a smaller one before it.
struct RampRules {
  struct Milestone {
    int WheelSize = 0;
    int WithinLevels = 0;  // some wheel among the first this many has WheelSize letters or more
  };
  std::vector<Milestone> Milestones = {{4, 5}, {5, 30}};
  // Over the first OpeningLevels levels no wheel is smaller than the one before it, and no
  // level holds fewer words than an earlier level with a smaller wheel. Later the curve may
  // mix sizes, so only the fewest words below still hold there.
  int OpeningLevels = 30;
  // Wheel size -> the fewest words of any level with that wheel, over the whole catalogue.
  std::map<int, int> FewestWords = {{3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}};
};

struct CatalogueRules {
  LevelLimits Level;
  RampRules Ramp;
  int MinThemes = 10;
  int MinLevels = 1500;
  int MinLevelsPerSet = 10;
  int MaxLevelsPerSet = 40;
  // White text on the colour must reach this contrast ratio (the usual bar for large text).
  double MinContrastWithWhite = 3.0;
};

// A broken rule and where: Where names the level ("level 12 (Forest / Moss, 3rd)") or the
// theme or set, so that a message leads straight to the entry.
struct CatalogueProblem {
  std::string Where;
  std::string Rule;
  std::string Detail;
};

struct CatalogueSummary {
  int Themes = 0;
  int LevelSets = 0;
  int Levels = 0;
  int Words = 0;
  int CoinWordLevels = 0;
  std::vector<int> LevelsPerWheelSize;  // index = number of wheel letters
};

// Whole-catalogue rules on top of each level's crossword: set sizes, names, colours and
// background names, no wheel used twice (as a multiset of letters, so that anagram bases
// count as the same wheel), the opening's ramp, and, when given, every word in the
// dictionary and every background present.
class CatalogueCheck {
 public:
  using NameTest = std::function<bool(std::string_view)>;

  static std::vector<CatalogueProblem> Check(const std::vector<ThemeRecord>& themes,
                                             const CatalogueRules& rules = {},
                                             const NameTest& inDictionary = {},
                                             const NameTest& backgroundExists = {});
  // The ramp alone, over the levels in play order; Check includes it.
  static std::vector<CatalogueProblem> CheckRamp(const std::vector<ThemeRecord>& themes,
                                                 const RampRules& rules);
  static CatalogueSummary Summarise(const std::vector<ThemeRecord>& themes);

  // "#RRGGBB" to contrast of white against it (1 to 21); none if the text is not that shape.
  static std::optional<double> ContrastWithWhite(std::string_view color);
  static bool IsPictureName(std::string_view name);

  // How a problem's Where names a level and a set; number counts from 0 within the set.
  static std::string LevelWhere(int global, std::string_view theme, std::string_view set,
                                int number);
  static std::string SetWhere(std::string_view theme, std::string_view set);
};

}  // namespace Quorlane::Tools
