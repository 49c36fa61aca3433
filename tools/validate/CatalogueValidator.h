#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "tools/levelgen/CatalogueCheck.h"

namespace Quorlane::Tools {

struct ValidationReport {
  std::vector<CatalogueProblem> Problems;
  // Empty when the catalogue could not be loaded at all.
  std::vector<ThemeRecord> Themes;
  CatalogueSummary Summary;
  // Per global level number: the dictionary words of three or more letters that the wheel
  // spells and that are not level words, i.e. what the level accepts as extra words.
  std::vector<int> ExtraWords;

  bool Passed() const { return Problems.empty(); }
};

// Checks an assets folder as the game will read it: the catalogue through LevelManager, the
// dictionary through DictionaryManager, the pictures and size table through the resource
// lookup. Word strings the model cannot parse are only logged by it and dropped, so the log
// is captured and each such line becomes a problem of the level that holds the string.
class CatalogueValidator {
 public:
  // Points the resource lookup at assetsFolder while it runs and restores it afterwards.
  static ValidationReport Validate(const std::filesystem::path& assetsFolder,
                                   const CatalogueRules& rules = {});

  static void PrintSummary(const ValidationReport& report, std::ostream& out);
  // One line per problem: where, the rule, the detail.
  static void PrintProblems(const ValidationReport& report, std::ostream& out);
};

}  // namespace Quorlane::Tools
