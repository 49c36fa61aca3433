#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/CatalogueRecords.h"

namespace Quorlane::Tools {

// The play area and the word lengths a level must keep to.
struct LevelLimits {
  int MaxColumns = 8;
  int MaxRows = 10;
  int MinWordLength = 3;
  int MaxWordLength = 7;
};

// One broken rule. Rule is a short stable key ("crossing", "adjacency", ...) that tests and
// scripts can match; Detail says which words and cells are involved.
struct Problem {
  std::string Rule;
  std::string Detail;
};

// The rules one level's crossword must keep: words within the limits, spellable from the
// wheel, agreeing at every crossing, no letter run that is not a placed word (which rules
// out side-by-side and end-to-end contact), every word crossing another, one connected grid,
// a wheel of four or more letters that does not spell its full-length words around the
// circle, at most one coin word.
class CrosswordCheck {
 public:
  static std::vector<Problem> Check(const LevelRecord& level, const LevelLimits& limits = {});

  // Each letter of word used at most as often as it appears in letters; case matters.
  static bool CanSpell(std::string_view word, std::string_view letters);
  // Whether word can be read by walking the wheel's letters in order, clockwise or
  // anticlockwise, from any start.
  static bool ReadsAroundWheel(std::string_view word, std::string_view wheel);
};

}  // namespace Quorlane::Tools
