#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/meanings/WordNet.h"

namespace Quorlane::Tools {

// Writes the meanings file (its format is MeaningsFile's, model/MeaningsFile.h) for a list
// of words: each word's own senses, or those of its base in the base's part of speech
// with a note of the form. Words WordNet does not know are left out.
class MeaningsWriter {
 public:
  // Long enough for most glosses' first clause, short enough for three lines of the card.
  static constexpr std::size_t MaxGlossLength = 100;

  // `words` lower case; the result is the same for the same words in any order.
  static std::string Write(const WordNet& wordNet, std::vector<std::string> words);

  // The gloss's first clause, without its examples, at most MaxGlossLength bytes (cut
  // between words, with "..." where it was cut).
  static std::string ShortGloss(std::string_view gloss);
};

}  // namespace Quorlane::Tools
