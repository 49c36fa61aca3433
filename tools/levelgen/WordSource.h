#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Quorlane::Tools {

struct ScowlWord {
  std::string Text;  // lower-case a-z
  int Level = 0;     // the lowest scowl size that lists it: lower is more common
};

struct WordListResult {
  std::vector<ScowlWord> Words;  // sorted by text, each once
  std::string Error;             // empty on success
};

// Reads Debian's scowl lists: a size-N list is the union of english-words.L and
// american-words.L for every L <= N. Only lower-case a-z words are kept, so proper names,
// abbreviations and accented words never reach the game.
class WordSource {
 public:
  static WordListResult LoadScowl(const std::filesystem::path& folder, int maxLevel, int minLength,
                                  int maxLength);
  // One word per line; blank lines are skipped, letters lower-cased.
  static WordListResult LoadBlocklist(const std::filesystem::path& file);
  static bool IsLowerWord(std::string_view text);
};

}  // namespace Quorlane::Tools
