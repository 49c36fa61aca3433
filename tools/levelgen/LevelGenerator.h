#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/levelgen/CatalogueRecords.h"
#include "tools/levelgen/CrosswordCheck.h"
#include "tools/levelgen/ThemeTable.h"
#include "tools/levelgen/WordSource.h"
#include "util/Random.h"

namespace Quorlane::Tools {

// What one level of the difficulty curve asks for.
struct LevelShape {
  int WheelSize = 3;
  int MinWords = 2;
  int TargetWords = 3;
  double CrossingWeight = 0.0;
  double LengthJitter = 2.0;
  int MaxWordLevel = 35;  // the rarest scowl size a level word may come from
};

struct GenerationResult {
  std::vector<ThemeRecord> Themes;
  std::string Error;  // empty on success
};

// Builds the catalogue from the common words: one base word per level (never the same
// letters twice), its spellable words laid out as a crossword, the wheel shuffled so the
// base does not read around it, about one level in three with a coin word, all following
// the difficulty curve. The same seed and words give the same catalogue.
class LevelGenerator {
 public:
  // commonWords: lower-case, 3 to 7 letters, blocklisted words already removed.
  LevelGenerator(const std::vector<ScowlWord>& commonWords, LevelLimits limits = {});

  GenerationResult Generate(const std::vector<ThemePlan>& plan, std::uint64_t seed) const;

  // The curve for level index of count: three 3-letter wheels, 4 letters from the fourth
  // level and 5 from the twenty-first, 6 and 7 letters at the end.
  static LevelShape ShapeFor(int index, int count, Libraries::Random& random);

  // Every common word spellable from the letters of key (sorted lower-case letters).
  std::vector<std::string> SpellableWords(const std::string& key, int maxLevel = 95) const;

 private:
  struct Family {
    std::string Key;   // sorted letters
    std::string Base;  // the family's most common word
    int Level = 0;
  };

  bool TryLevel(const Family& family, const LevelShape& shape, Libraries::Random& random,
                LevelRecord& level) const;

  LevelLimits limits;
  std::map<std::string, std::vector<ScowlWord>> wordsByKey;
  std::map<int, std::vector<Family>> familiesBySize;
};

}  // namespace Quorlane::Tools
