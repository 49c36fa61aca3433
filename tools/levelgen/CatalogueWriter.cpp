/*
 * Writes the catalogue as JSON text by hand, because the fixed mix of indented keys and one-line
 * levels is not a layout the JSON library offers. The library is used for escaping strings alone.
 * WriteLevels streams nested themes, sets and levels, and packs each word into one string through
 * Metadata.
 */
#include "tools/levelgen/CatalogueWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quorlane::Tools {
namespace {

std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump();
}

}  // namespace

// A horizontal coin word TREE at column 3, row 0 becomes "3,0,hb,TREE"; without the coin it is
// "3,0,h,TREE".
std::string CatalogueWriter::Metadata(const PlacedWord& word) {
  return fmt::format("{},{},{}{},{}", word.Column, word.Row, word.Horizontal ? "h" : "v",
                     word.IsCoin ? "b" : "", word.Word);
}

void CatalogueWriter::WriteLevels(const std::vector<ThemeRecord>& themes, std::ostream& out) {
  out << "[\n";
  for (std::size_t t = 0; t < themes.size(); ++t) {
    const auto& theme = themes[t];
    out << "  {\n    \"Name\": " << Quoted(theme.Name)
        << ",\n    \"Color\": " << Quoted(theme.Color) << ",\n    \"LevelSets\": [\n";
    for (std::size_t s = 0; s < theme.LevelSets.size(); ++s) {
      const auto& set = theme.LevelSets[s];
      out << "      {\n        \"Name\": " << Quoted(set.Name)
          << ",\n        \"Background\": " << Quoted(set.Background)
          << ",\n        \"Color\": " << Quoted(set.Color) << ",\n        \"Levels\": [\n";
      for (std::size_t l = 0; l < set.Levels.size(); ++l) {
        const auto& level = set.Levels[l];
        out << "          {\"Characters\": " << Quoted(level.Characters)
            << ", \"Coins\": 0, \"Words\": [";
        for (std::size_t w = 0; w < level.Words.size(); ++w) {
          out << (w ? ", " : "") << Quoted(Metadata(level.Words[w]));
        }
        // JSON allows no trailing comma, so the last element gets none; sets and themes follow the
        // same pattern.
        out << "]}" << (l + 1 < set.Levels.size() ? "," : "") << "\n";
      }
      out << "        ]\n      }" << (s + 1 < theme.LevelSets.size() ? "," : "") << "\n";
    }
    out << "    ]\n  }" << (t + 1 < themes.size() ? "," : "") << "\n";
  }
  out << "]\n";
}

void CatalogueWriter::WriteLines(const std::vector<std::string>& lines, std::ostream& out) {
  for (const auto& line : lines)
    out << line << '\n';
}

}  // namespace Quorlane::Tools
