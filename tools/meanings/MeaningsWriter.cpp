/*
 * Builds the text of the meanings file from WordNet: a header line, the word lines, then the
 * shared gloss lines. Each word is reduced to a base by the morphology, the base's glosses are
 * shortened, and each short gloss gets a number in a pool that stores equal texts once. Word lines
 * refer to glosses by those numbers, so the pool's order must not change before it is written.
 */
#include "tools/meanings/MeaningsWriter.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>

#include "model/MeaningsFile.h"
#include "util/StringExtensions.h"

namespace Quorlane::Tools {
namespace {

using Libraries::Extensions::StringExtensions;

// Indexed by PartOfSpeech, so the letters must keep the order of that enum.
constexpr std::string_view kPosLetters = "nvar";

// FormOf gives f. Itself would too, but Write leaves its note empty and does not ask.
char NoteLetter(Form kind) {
  switch (kind) {
    case Form::Plural:
      return 'p';
    case Form::ThirdPerson:
      return 't';
    case Form::PastTense:
      return 'd';
    case Form::IngForm:
      return 'g';
    case Form::Comparative:
      return 'c';
    case Form::Superlative:
      return 's';
    case Form::Itself:
    case Form::FormOf:
      break;
  }
  return 'f';
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kLoose = " ,:;-(";
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && kLoose.find(text.back()) != std::string_view::npos)
    text.remove_suffix(1);
  return text;
}

// The do loop runs at least once, so 0 gives "0"; 40 gives "14", since 40 = 1 * 36 + 4.
std::string ToBase36(std::size_t value) {
  constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[value % 36]);
    value /= 36;
  } while (value != 0);
  return digits;
}

class Glosses {
 public:
  std::size_t IndexOf(std::string gloss) {
    // lines.size() is the number a new gloss will have; for a known one try_emplace changes
    // nothing and the old number comes back.
    const auto [at, added] = index.try_emplace(gloss, lines.size());
    if (added)
      lines.push_back(std::move(gloss));
    return at->second;
  }
  const std::vector<std::string>& Lines() const { return lines; }

 private:
  std::map<std::string, std::size_t, std::less<>> index;
  std::vector<std::string> lines;
};

}  // namespace

std::string MeaningsWriter::ShortGloss(std::string_view gloss) {
  // find gives npos, the largest value, when a mark is missing, so min picks the earlier mark or
  // keeps the whole text.
  gloss = gloss.substr(0, std::min(gloss.find(';'), gloss.find('"')));
  gloss = Trimmed(gloss);
  if (gloss.size() <= MaxGlossLength)
    return std::string(gloss);
  constexpr std::string_view kCut = "...";
  // The space is sought at byte 97 or before, so at most 97 bytes plus the three dots fit the
  // limit of 100. Without a space there, only the dots remain.
  const std::size_t space = gloss.rfind(' ', MaxGlossLength - kCut.size());
  return std::string(Trimmed(gloss.substr(0, space == std::string_view::npos ? 0 : space))) +
         std::string(kCut);
}

std::string MeaningsWriter::Write(const WordNet& wordNet, std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  const auto weigh = [&](std::string_view lemma, PartOfSpeech pos) {
    return wordNet.Weight(lemma, pos);
  };
  Glosses glosses;
  std::vector<std::string> lines;
  for (const std::string& word : words) {
    const auto base = wordNet.Morphs().Analyse(word, weigh);
    // A note's base is plain letters; a collocation or a hyphenated base has no place there.
    if (!base || !std::all_of(base->Base.begin(), base->Base.end(),
                              [](char c) { return c >= 'a' && c <= 'z'; }))
      continue;
    std::vector<std::string> senses;
    for (const WordNetSense& sense : wordNet.SensesOf(base->Base)) {
      if (base->Kind != Form::Itself && sense.Pos != base->Pos)
        continue;
      std::string gloss = ShortGloss(wordNet.Gloss(sense));
      // A sense skipped here does not use up one of the MaxSenses places.
      if (gloss.empty())
        continue;
      senses.push_back(kPosLetters[static_cast<std::size_t>(sense.Pos)] +
                       ToBase36(glosses.IndexOf(std::move(gloss))));
      if (senses.size() == static_cast<std::size_t>(Model::MeaningsFile::MaxSenses))
        break;
    }
    if (senses.empty())
      continue;
    // RAMS gets the note "pram": p for plural, then the base ram.
    const std::string note =
        base->Kind == Form::Itself ? std::string() : NoteLetter(base->Kind) + base->Base;
    lines.push_back(fmt::format("{}\t{}\t{}\n", StringExtensions::ToUpperInvariant(word), note,
                                fmt::join(senses, ",")));
  }
  // The header holds both counts, so it can be made only once the loop is done.
  std::string text =
      fmt::format("{}{} {}\n", Model::MeaningsFile::Magic, lines.size(), glosses.Lines().size());
  for (const std::string& line : lines)
    text += line;
  for (const std::string& gloss : glosses.Lines())
    text += gloss + '\n';
  return text;
}

}  // namespace Quorlane::Tools
