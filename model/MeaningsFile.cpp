/*
 * Reads a text of word lines followed by gloss lines and looks up the meaning of a word in it.
 * Parse checks the whole text once and returns none at the first broken rule, so a partly valid
 * file is never handed out. Find relies on those checks: it searches the sorted keys by halves and
 * unpacks the fields of the line it finds without testing them again. The tables hold only
 * positions into the text, which the object keeps.
 */
#include "model/MeaningsFile.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "util/StringExtensions.h"

namespace Quorlane::Model {
namespace {

using Libraries::Extensions::StringExtensions;

constexpr std::string_view kNoteLetters = "ptdgcsf";
constexpr std::string_view kPosLetters = "nvar";

// The letter must come from kPosLetters, which SenseOf checks first, so the default stands for 'r'
// alone.
std::string_view PosName(char letter) {
  switch (letter) {
    case 'n':
      return "noun";
    case 'v':
      return "verb";
    case 'a':
      return "adjective";
    default:
      return "adverb";
  }
}

std::string_view NotePhrase(char letter) {
  switch (letter) {
    case 'p':
      return "plural of ";
    case 't':
      return "present tense of ";
    case 'd':
      return "past tense of ";
    case 'g':
      return "-ing form of ";
    case 'c':
      return "comparative of ";
    case 's':
      return "superlative of ";
    default:
      return "form of ";
  }
}

bool IsUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

bool IsLowerLetter(char c) {
  return c >= 'a' && c <= 'z';
}

// The whole field must be digits: an empty one, "12x" or a number too large for size_t gives none.
std::optional<std::size_t> ParseCount(std::string_view field) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || field.empty())
    return std::nullopt;
  return value;
}

// The three tab-separated fields of a word line.
struct Fields {
  std::string_view Key;
  std::string_view Note;
  std::string_view Senses;
};

std::optional<Fields> Split(std::string_view line) {
  const std::size_t first = line.find('\t');
  if (first == std::string_view::npos)
    return std::nullopt;
  const std::size_t second = line.find('\t', first + 1);
  if (second == std::string_view::npos)
    return std::nullopt;
  return Fields{line.substr(0, first), line.substr(first + 1, second - first - 1),
                line.substr(second + 1)};
}

// Visits the comma-separated fields in order and stops with false once visit refuses one or there
// are more than MaxSenses. An empty list still visits one empty field, as does a trailing comma,
// so CheckWordLine refuses both.
template <typename Visit>
bool ForEachSense(std::string_view senses, Visit visit) {
  int count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = senses.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? senses.size() : comma;
    if (++count > MeaningsFile::MaxSenses || !visit(senses.substr(start, end - start)))
      return false;
    if (comma == std::string_view::npos)
      return true;
    start = comma + 1;
  }
}

}  // namespace

std::optional<MeaningsFile> MeaningsFile::Parse(std::string text) {
  // Line keeps its offsets in 32 bits, hence the size limit. The final newline guarantees that the
  // search for a line's end in the loop below succeeds.
  if (text.size() > std::numeric_limits<std::uint32_t>::max() || !text.starts_with(Magic) ||
      !text.ends_with('\n'))
    return std::nullopt;
  MeaningsFile file;
  file.text = std::move(text);
  const std::string_view all = file.text;
  const std::size_t headerEnd = all.find('\n');
  const std::string_view counts = all.substr(Magic.size(), headerEnd - Magic.size());
  const std::size_t space = counts.find(' ');
  if (space == std::string_view::npos)
    return std::nullopt;
  const auto wordCount = ParseCount(counts.substr(0, space));
  const auto glossCount = ParseCount(counts.substr(space + 1));
  // Every record takes at least two bytes, which bounds the tables by the text read.
  if (!wordCount || !glossCount || *wordCount > all.size() / 2 || *glossCount > all.size() / 2)
    return std::nullopt;
  file.words.reserve(*wordCount);
  file.glosses.reserve(*glossCount);
  std::size_t start = headerEnd + 1;
  while (start < all.size()) {
    const std::size_t end = all.find('\n', start);
    const Line line{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)};
    if (line.Length == 0)
      return std::nullopt;
    // Only the counts divide the lines: with "2 3" in the header, the first two are words, the
    // next three glosses, and a sixth fails.
    if (file.words.size() < *wordCount)
      file.words.push_back(line);
    else if (file.glosses.size() < *glossCount)
      file.glosses.push_back(line);
    else
      return std::nullopt;
    start = end + 1;
  }
  if (file.words.size() != *wordCount || file.glosses.size() != *glossCount)
    return std::nullopt;
  for (Line gloss : file.glosses) {
    const std::string_view shown = file.Text(gloss);
    if (std::any_of(shown.begin(), shown.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
      return std::nullopt;
  }
  // Runs after the glosses are stored, since SenseOf checks each index against their number. Keys
  // must rise strictly, which Find's binary search needs and which also rules out duplicates.
  for (std::size_t i = 0; i < file.words.size(); ++i) {
    if (!file.CheckWordLine(file.Text(file.words[i])) ||
        (i > 0 && !(file.KeyOf(file.words[i - 1]) < file.KeyOf(file.words[i]))))
      return std::nullopt;
  }
  return file;
}

std::string_view MeaningsFile::KeyOf(Line line) const {
  const std::string_view text = Text(line);
  return text.substr(0, text.find('\t'));
}

bool MeaningsFile::CheckWordLine(std::string_view line) const {
  const auto fields = Split(line);
  // Find looks up an upper-cased word, so a key with any other character is refused.
  if (!fields || fields->Key.empty() ||
      !std::all_of(fields->Key.begin(), fields->Key.end(), IsUpperLetter))
    return false;
  const std::string_view note = fields->Note;
  // A note is empty, or one kind letter followed by a lower-case word: "pcat" reads as "plural of
  // cat".
  if (!note.empty() && (note.size() < 2 || kNoteLetters.find(note[0]) == std::string_view::npos ||
                        !std::all_of(note.begin() + 1, note.end(), IsLowerLetter)))
    return false;
  return ForEachSense(fields->Senses,
                      [this](std::string_view field) { return SenseOf(field).has_value(); });
}

// A field is a part-of-speech letter and a base 36 index into the glosses: "n1z" is a noun with
// gloss 1 * 36 + 35 = 71. Trailing characters or an index past the last gloss give none.
std::optional<Sense> MeaningsFile::SenseOf(std::string_view field) const {
  if (field.size() < 2 || kPosLetters.find(field[0]) == std::string_view::npos)
    return std::nullopt;
  std::size_t index = 0;
  const char* const last = field.data() + field.size();
  const auto [end, error] = std::from_chars(field.data() + 1, last, index, 36);
  if (error != std::errc() || end != last || index >= glosses.size())
    return std::nullopt;
  return Sense{PosName(field[0]), Text(glosses[index])};
}

std::optional<Meaning> MeaningsFile::Find(std::string_view word) const {
  const std::string key = StringExtensions::ToUpperInvariant(word);
  const auto found = std::lower_bound(
      words.begin(), words.end(), key,
      [this](Line line, const std::string& wanted) { return KeyOf(line) < wanted; });
  // lower_bound gives the first key not less than the wanted one, which may be a different word.
  if (found == words.end() || KeyOf(*found) != key)
    return std::nullopt;
  // Dereferenced without a test because Parse accepted only lines that split into three fields.
  const Fields fields = *Split(Text(*found));
  Meaning meaning;
  if (!fields.Note.empty()) {
    meaning.Note = NotePhrase(fields.Note[0]);
    meaning.Note += fields.Note.substr(1);
  }
  // The result can be ignored, as Parse has already run the same walk over this list and resolved
  // each sense.
  ForEachSense(fields.Senses, [&](std::string_view field) {
    meaning.Senses.push_back(*SenseOf(field));
    return true;
  });
  return meaning;
}

}  // namespace Quorlane::Model
