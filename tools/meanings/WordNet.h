#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/meanings/Morphology.h"

namespace Quorlane::Tools {

// The whole of a file the tool reads; throws std::runtime_error naming it when it cannot.
std::string ReadWhole(const std::filesystem::path& file);

// One sense of a lemma: its synset in the data file of its part of speech.
struct WordNetSense {
  PartOfSpeech Pos = PartOfSpeech::Noun;
  std::uint32_t Offset = 0;
  int TagCount = 0;
};

// WordNet 3.0 as Debian installs it: index.*, data.*, *.exc and cntlist.rev in one folder.
// Lemmas are lower case with '_' between the words of a collocation.
class WordNet {
 public:
  // Throws std::runtime_error naming the file that is missing or malformed.
  static WordNet Load(const std::filesystem::path& folder);

  // The sum of the lemma's tag counts in that part of speech, or none when it has no sense
  // there.
  std::optional<int> Weight(std::string_view lemma, PartOfSpeech pos) const;
  // Every sense of the lemma, most common first: within a part of speech WordNet's own order
  // (by tag count), across them the higher tag count first, nouns before verbs before
  // adjectives before adverbs on a tie.
  std::vector<WordNetSense> SensesOf(std::string_view lemma) const;
  // The synset's gloss as written, examples included.
  std::string_view Gloss(const WordNetSense& sense) const;
  const Morphology& Morphs() const { return morphology; }

 private:
  struct Entry {
    std::array<std::vector<WordNetSense>, 4> ByPos;
  };
  void ReadIndex(const std::filesystem::path& file, PartOfSpeech pos,
                 const std::unordered_map<std::string, int>& counts);

  std::unordered_map<std::string, Entry> lemmas;
  std::array<std::string, 4> data;
  Morphology morphology;
};

}  // namespace Quorlane::Tools
