#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/CatalogueRecords.h"
#include "tools/levelgen/CrosswordCheck.h"
#include "util/Random.h"

namespace Quorlane::Tools {

struct CrosswordRequest {
  std::string Base;                     // upper-case; always placed first
  std::vector<std::string> Candidates;  // upper-case, spellable, without the base
  int MinWords = 2;
  int TargetWords = 3;
  // How much a placement with extra crossings is preferred; 0 builds plain trees.
  double CrossingWeight = 0.0;
  // Spread of the random nudge on word length when ordering candidates: large mixes short
  // and long words, small puts the longest first.
  double LengthJitter = 1.0;
  int Attempts = 8;
};

// Grows a crossword from the base word by greedy placement, keeping the best of a few
// seeded attempts. Every placement keeps the grid a valid crossword (crossings agree, no
// letters touch except where words cross), so the result passes CrosswordCheck.
class CrosswordBuilder {
 public:
  explicit CrosswordBuilder(LevelLimits limits) : limits(limits) {}

  // Words placed from column 0 and row 0, or none when fewer than MinWords fit.
  std::optional<std::vector<PlacedWord>> Build(const CrosswordRequest& request,
                                               Libraries::Random& random) const;

 private:
  LevelLimits limits;
};

}  // namespace Quorlane::Tools
