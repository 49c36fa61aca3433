#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quorlane::Tools {

// The dictionary's words grouped by their sorted letters, so that the words a wheel can
// spell are found by visiting its distinct sub-multisets (at most 2^7 for seven letters)
// rather than by trying every ordering of its letters against the dictionary.
class ExtraWordIndex {
 public:
  // Lines as the dictionary holds them; only words of `minLength` or more letters A-Z (any
  // case) are kept, upper-cased.
  explicit ExtraWordIndex(const std::vector<std::string>& lines, int minLength = 3);

  // Every indexed word spellable from the wheel's letters, each letter used at most as often
  // as it appears; upper-case, sorted, each once.
  std::vector<std::string> Spellable(std::string_view wheel) const;

 private:
  int minLength;
  std::unordered_map<std::string, std::vector<std::string>> byLetters;
};

}  // namespace Quorlane::Tools
