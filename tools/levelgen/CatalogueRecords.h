#pragma once

#include <string>
#include <vector>

namespace Quorlane::Tools {

// Plain records of the catalogue as the content tools see it. The game reads the same
// resource through its own loader; a validator fills these from that loader's output so the
// checks below never depend on how the resource was read.

struct PlacedWord {
  int Column = 0;
  int Row = 0;
  bool Horizontal = true;
  std::string Word;  // upper-case A-Z
  bool IsCoin = false;
};

struct LevelRecord {
  std::string Characters;  // the wheel's letters, upper-case, in wheel order
  std::vector<PlacedWord> Words;
};

struct LevelSetRecord {
  std::string Name;
  std::string Color;       // "#RRGGBB"
  std::string Background;  // picture name, lower-case, no extension
  std::vector<LevelRecord> Levels;
};

struct ThemeRecord {
  std::string Name;
  std::string Color;
  std::vector<LevelSetRecord> LevelSets;
};

}  // namespace Quorlane::Tools
