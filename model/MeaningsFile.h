#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorlane::Model {

// One sense of a word: "noun", "verb", "adjective" or "adverb", and a short gloss.
struct Sense {
  std::string_view PartOfSpeech;
  std::string_view Gloss;

  bool operator==(const Sense&) const = default;
};

// What the meanings file says of a word. Note is empty for a word that is its own base, or
// says how it relates to it: "plural of ram". The senses are views into the file.
struct Meaning {
  std::string Note;
  std::vector<Sense> Senses;
};

// The meanings file, all text, one record a line ending in a line feed:
//
//   glimmerhop-meanings 1 WORDS GLOSSES
//   WORD <tab> NOTE <tab> SENSES        (WORDS lines, keys upper case, strictly ascending)
//   GLOSS                               (GLOSSES lines)
//
// NOTE is empty, or a letter saying the form (p plural, t present tense, d past tense,
// g -ing form, c comparative, s superlative, f form) followed by the base word. SENSES is
// one to three senses split by commas, each a part-of-speech letter (n, v, a, r) and the
// gloss's line number among the glosses in base 36. Glosses are shared, since synonyms
// share them: the file then holds each once.
//
// The whole file is checked when it is parsed, so that a lookup never meets a malformed
// line: a damaged file is refused as a whole rather than answering some words wrongly.
class MeaningsFile {
 public:
  static constexpr std::string_view Magic = "glimmerhop-meanings 1 ";
  static constexpr int MaxSenses = 3;

  // None when the text is not a whole, well-formed file.
  static std::optional<MeaningsFile> Parse(std::string text);

  // The word, any letter case; none when the file does not hold it.
  std::optional<Meaning> Find(std::string_view word) const;
  std::size_t WordCount() const { return words.size(); }

 private:
  struct Line {
    std::uint32_t Start;
    std::uint32_t Length;
  };
  std::string_view Text(Line line) const {
    return std::string_view(text).substr(line.Start, line.Length);
  }
  std::string_view KeyOf(Line line) const;
  bool CheckWordLine(std::string_view line) const;
  std::optional<Sense> SenseOf(std::string_view field) const;

  std::string text;
  std::vector<Line> words;
  std::vector<Line> glosses;
};

}  // namespace Quorlane::Model
