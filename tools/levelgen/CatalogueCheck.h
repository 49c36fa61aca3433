#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/CatalogueRecords.h"
#include "tools/levelgen/CrosswordCheck.h"

namespace Quorlane::Tools {

struct CatalogueRules {
  LevelLimits Level;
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
// count as the same wheel), and, when given, every word in the dictionary and every
// background present.
class CatalogueCheck {
 public:
  using NameTest = std::function<bool(std::string_view)>;

  static std::vector<CatalogueProblem> Check(const std::vector<ThemeRecord>& themes,
                                             const CatalogueRules& rules = {},
                                             const NameTest& inDictionary = {},
                                             const NameTest& backgroundExists = {});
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
