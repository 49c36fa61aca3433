#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorlane::Tools {

// WordNet's four parts of speech, in the order its files and its morphology take them.
enum class PartOfSpeech : std::uint8_t { Noun, Verb, Adjective, Adverb };

// How an inflected word relates to its base. Itself: the word is a base of its own.
enum class Form : std::uint8_t {
  Itself,
  Plural,
  ThirdPerson,
  PastTense,
  IngForm,
  Comparative,
  Superlative,
  FormOf,
};

struct BaseForm {
  std::string Base;
  PartOfSpeech Pos = PartOfSpeech::Noun;
  Form Kind = Form::Itself;

  bool operator==(const BaseForm&) const = default;
};

// WordNet's morphology: a word is its own base when the lexicon knows it; otherwise its
// exception lists (WROTE -> write) and then its suffix rules per part of speech (RAMS ->
// ram) give candidate bases, and only a base the lexicon knows in that part of speech
// counts. Where several do, the first in WordNet's order wins (exceptions, then nouns,
// verbs, adjectives: RAMS is the plural of ram before it is a verb), unless WordNet's
// tagged texts never use it and use a later one (DOES: a form of do, not the plural of doe).
class Morphology {
 public:
  // The tagged use of `lemma` in that part of speech, or none when the lexicon lacks it.
  using Weigh = std::function<std::optional<int>(std::string_view lemma, PartOfSpeech pos)>;

  void AddException(PartOfSpeech pos, std::string form, std::vector<std::string> bases);

  // None when neither the word nor any base of it is known.
  std::optional<BaseForm> Analyse(std::string_view word, const Weigh& weigh) const;

  // "plural of", "past tense of"... for a note "plural of ram"; empty for Itself.
  static std::string_view Describe(Form kind);

 private:
  struct Candidate {
    BaseForm Found;
    int Weight = 0;
  };
  static Form ExceptionForm(PartOfSpeech pos, std::string_view form);
  void AddCandidates(std::string_view word, const Weigh& weigh,
                     std::vector<Candidate>& candidates) const;

  std::map<std::pair<PartOfSpeech, std::string>, std::vector<std::string>, std::less<>> exceptions;
};

}  // namespace Quorlane::Tools
