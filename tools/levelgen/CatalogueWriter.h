#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/levelgen/CatalogueRecords.h"

namespace Quorlane::Tools {

// Writes the catalogue resource in a fixed layout: one key per line down to the level sets,
// then one level per line, so that a regenerated catalogue diffs level by level.
class CatalogueWriter {
 public:
  static void WriteLevels(const std::vector<ThemeRecord>& themes, std::ostream& out);
  // The word metadata string: "column,row,direction,word", direction h, v, hb or vb.
  static std::string Metadata(const PlacedWord& word);
  // One word per line, each line ending in a line feed.
  static void WriteLines(const std::vector<std::string>& lines, std::ostream& out);
};

}  // namespace Quorlane::Tools
