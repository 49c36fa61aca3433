/*
 * Loads WordNet's text files into memory and answers questions about a lemma from them. Load reads
 * the tag counts first, because ReadIndex attaches them to the senses; it keeps the data files as
 * whole strings and hands the exception lists to the Morphology. A sense holds a byte offset
 * instead of text, so Gloss finds its line directly in the stored string. The query methods are
 * const and only read what Load filled in.
 */
#include "tools/meanings/WordNet.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Quorlane::Tools {
namespace {

// In the order of PartOfSpeech, whose values also index data and ByPos.
constexpr std::array<std::string_view, 4> kFileNames{"noun", "verb", "adj", "adv"};

// Runs of spaces give no empty fields. The views point into line's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t space = line.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    if (end > start)
      fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// The last line is visited even without a newline, and a final newline adds no empty line after
// it. visit gets views into text, so it must copy what it keeps.
template <typename Visit>
void ForEachLine(const std::string& text, Visit visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    visit(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
}

int ToInt(std::string_view field, const fs::path& file) {
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9')
      throw std::runtime_error(fmt::format("{}: not a number: {}", file.string(), field));
    value = value * 10 + (c - '0');
  }
  return value;
}

// cntlist.rev: "lemma%S:FF:II:: NUMBER COUNT", S the synset type (5: a satellite
// adjective, counted with the adjectives). Keyed "lemma P NUMBER".
std::string CountKey(std::string_view lemma, int pos, int number) {
  return fmt::format("{} {} {}", lemma, pos, number);
}

std::unordered_map<std::string, int> ReadCounts(const fs::path& file) {
  std::unordered_map<std::string, int> counts;
  ForEachLine(ReadWhole(file), [&](std::string_view line) {
    const auto fields = Fields(line);
    const std::size_t percent = fields.empty() ? std::string_view::npos : fields[0].find('%');
    if (fields.size() != 3 || percent == std::string_view::npos || percent + 1 >= fields[0].size())
      return;
    // Digits 1 to 4 map to 0 to 3, the PartOfSpeech values; 5 becomes 4 and is then folded into 2,
    // the adjectives.
    const int type = fields[0][percent + 1] - '1';
    const int pos = type == 4 ? 2 : type;
    if (pos < 0 || pos > 3)
      return;
    // Added up, not assigned, so lines that end in the same key share one total.
    counts[CountKey(fields[0].substr(0, percent), pos, ToInt(fields[1], file))] +=
        ToInt(fields[2], file);
  });
  return counts;
}

}  // namespace

std::string ReadWhole(const fs::path& file) {
  // Binary mode keeps every byte in place; the offsets in the index files count bytes, and newline
  // translation would shift them.
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw std::runtime_error(fmt::format("cannot read {}", file.string()));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

WordNet WordNet::Load(const fs::path& folder) {
  WordNet wordNet;
  const auto counts = ReadCounts(folder / "cntlist.rev");
  for (int pos = 0; pos < 4; ++pos) {
    const auto part = static_cast<PartOfSpeech>(pos);
    const std::string name(kFileNames[static_cast<std::size_t>(pos)]);
    wordNet.ReadIndex(folder / ("index." + name), part, counts);
    wordNet.data[static_cast<std::size_t>(pos)] = ReadWhole(folder / ("data." + name));
    ForEachLine(ReadWhole(folder / (name + ".exc")), [&](std::string_view line) {
      const auto fields = Fields(line);
      if (fields.size() < 2)
        return;
      // The fields are copied into strings here because the file's text is gone once ForEachLine
      // returns.
      wordNet.morphology.AddException(part, std::string(fields[0]),
                                      {fields.begin() + 1, fields.end()});
    });
  }
  return wordNet;
}

// index.POS: "lemma pos synset_cnt p_cnt [p_cnt symbols] sense_cnt tagsense_cnt offsets...";
// lines starting with a space are the licence header.
void WordNet::ReadIndex(const fs::path& file, PartOfSpeech pos,
                        const std::unordered_map<std::string, int>& counts) {
  ForEachLine(ReadWhole(file), [&](std::string_view line) {
    if (line.empty() || line[0] == ' ')
      return;
    const auto fields = Fields(line);
    if (fields.size() < 4)
      throw std::runtime_error(fmt::format("{}: short line: {}", file.string(), line));
    const std::size_t synsets = static_cast<std::size_t>(ToInt(fields[2], file));
    const std::size_t pointers = static_cast<std::size_t>(ToInt(fields[3], file));
    // Four fixed fields, the pointer symbols and two counts come before the offsets: with 3
    // pointers the first offset is field 9, counted from 0.
    const std::size_t first = 4 + pointers + 2;
    if (fields.size() < first + synsets)
      throw std::runtime_error(fmt::format("{}: short line: {}", file.string(), line));
    auto& senses = lemmas[std::string(fields[0])].ByPos[static_cast<std::size_t>(pos)];
    for (std::size_t i = 0; i < synsets; ++i) {
      // Sense numbers in the counts start at 1, while i starts at 0. A sense with no entry there
      // gets a count of 0.
      const auto count = counts.find(CountKey(fields[0], static_cast<int>(pos), int(i) + 1));
      senses.push_back({pos, static_cast<std::uint32_t>(ToInt(fields[first + i], file)),
                        count == counts.end() ? 0 : count->second});
    }
  });
}

std::optional<int> WordNet::Weight(std::string_view lemma, PartOfSpeech pos) const {
  const auto found = lemmas.find(std::string(lemma));
  if (found == lemmas.end())
    return std::nullopt;
  // A lemma may be known only in another part of speech. Its list here is then empty, which gives
  // none; weight 0 means known but without tagged uses.
  const auto& senses = found->second.ByPos[static_cast<std::size_t>(pos)];
  if (senses.empty())
    return std::nullopt;
  int weight = 0;
  for (const WordNetSense& sense : senses)
    weight += sense.TagCount;
  return weight;
}

std::vector<WordNetSense> WordNet::SensesOf(std::string_view lemma) const {
  std::vector<WordNetSense> merged;
  const auto found = lemmas.find(std::string(lemma));
  if (found == lemmas.end())
    return merged;
  // Merges the four lists, with next holding how far each has been used. Noun counts 5 and 1 with
  // a verb count of 3 give noun 5, verb 3, noun 1.
  std::array<std::size_t, 4> next{};
  while (true) {
    const WordNetSense* best = nullptr;
    std::size_t bestPos = 0;
    for (std::size_t pos = 0; pos < 4; ++pos) {
      const auto& senses = found->second.ByPos[pos];
      // Only a strictly higher count displaces an earlier part of speech, which gives the tie
      // order.
      if (next[pos] < senses.size() &&
          (best == nullptr || senses[next[pos]].TagCount > best->TagCount)) {
        best = &senses[next[pos]];
        bestPos = pos;
      }
    }
    if (best == nullptr)
      return merged;
    merged.push_back(*best);
    ++next[bestPos];
  }
}

// A data line: "offset lex_filenum ss_type ... | gloss".
std::string_view WordNet::Gloss(const WordNetSense& sense) const {
  // The returned view points into this string, so it must not outlive the WordNet object.
  const std::string& text = data[static_cast<std::size_t>(sense.Pos)];
  if (sense.Offset >= text.size())
    throw std::runtime_error(fmt::format("no synset at offset {}", sense.Offset));
  std::size_t end = text.find('\n', sense.Offset);
  if (end == std::string::npos)
    end = text.size();
  // The offset is taken as the start of the synset's line, so no search for the line's beginning
  // is needed.
  const std::string_view line = std::string_view(text).substr(sense.Offset, end - sense.Offset);
  const std::size_t bar = line.find(" | ");
  if (bar == std::string_view::npos)
    return {};
  std::string_view gloss = line.substr(bar + 3);
  while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r'))
    gloss.remove_suffix(1);
  return gloss;
}

}  // namespace Quorlane::Tools
