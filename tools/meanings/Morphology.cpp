/*
 * Finds the base form of a word and says how the word relates to it. Analyse first asks the
 * caller's weigh function whether the word itself is known; only if not does it collect
 * candidates, from the exception map and then from the suffix rules. Candidates keep the order in
 * which they were found, and the choice between them depends on it. Exceptions have to be added
 * before the analysis that is to use them.
 */
#include "tools/meanings/Morphology.h"

#include <algorithm>
#include <array>

namespace Quorlane::Tools {
namespace {

// A word that ends in Suffix gets a possible base by swapping Suffix for Ending: ponies with ies
// and y gives pony.
struct SuffixRule {
  PartOfSpeech Pos;
  std::string_view Suffix;
  std::string_view Ending;
  Form Kind;
};

// WordNet's detachment rules, in its order per part of speech. Doubled consonants
// (HOPPED -> hop) and irregular forms are in its exception lists, not here.
constexpr std::array kRules{
    SuffixRule{PartOfSpeech::Noun, "s", "", Form::Plural},
    SuffixRule{PartOfSpeech::Noun, "ses", "s", Form::Plural},
    SuffixRule{PartOfSpeech::Noun, "xes", "x", Form::Plural},
    SuffixRule{PartOfSpeech::Noun, "zes", "z", Form::Plural},
    SuffixRule{PartOfSpeech::Noun, "ches", "ch", Form::Plural},
    SuffixRule{PartOfSpeech::Noun, "shes", "sh", Form::Plural},
    SuffixRule{PartOfSpeech::Noun, "men", "man", Form::Plural},
    SuffixRule{PartOfSpeech::Noun, "ies", "y", Form::Plural},
    SuffixRule{PartOfSpeech::Verb, "s", "", Form::ThirdPerson},
    SuffixRule{PartOfSpeech::Verb, "ies", "y", Form::ThirdPerson},
    SuffixRule{PartOfSpeech::Verb, "es", "e", Form::ThirdPerson},
    SuffixRule{PartOfSpeech::Verb, "es", "", Form::ThirdPerson},
    SuffixRule{PartOfSpeech::Verb, "ed", "e", Form::PastTense},
    SuffixRule{PartOfSpeech::Verb, "ed", "", Form::PastTense},
    SuffixRule{PartOfSpeech::Verb, "ing", "e", Form::IngForm},
    SuffixRule{PartOfSpeech::Verb, "ing", "", Form::IngForm},
    SuffixRule{PartOfSpeech::Adjective, "er", "", Form::Comparative},
    SuffixRule{PartOfSpeech::Adjective, "est", "", Form::Superlative},
    SuffixRule{PartOfSpeech::Adjective, "er", "e", Form::Comparative},
    SuffixRule{PartOfSpeech::Adjective, "est", "e", Form::Superlative},
};

// Analyse stops at the first match, so a word known as both noun and verb is reported as a noun.
constexpr std::array kAllPos{PartOfSpeech::Noun, PartOfSpeech::Verb, PartOfSpeech::Adjective,
                             PartOfSpeech::Adverb};

}  // namespace

// A second call with the same pos and form replaces the earlier bases instead of adding to them.
void Morphology::AddException(PartOfSpeech pos, std::string form, std::vector<std::string> bases) {
  exceptions[{pos, std::move(form)}] = std::move(bases);
}

std::optional<BaseForm> Morphology::Analyse(std::string_view word, const Weigh& weigh) const {
  for (PartOfSpeech pos : kAllPos) {
    // The optional is tested for presence, not for its number, so a known word with weight 0 still
    // counts as its own base.
    if (weigh(word, pos))
      return BaseForm{std::string(word), pos, Form::Itself};
  }
  std::vector<Candidate> candidates;
  AddCandidates(word, weigh, candidates);
  if (candidates.empty())
    return std::nullopt;
  // With weights 0, 3 and 9 the second candidate wins: the first weight above zero is taken, not
  // the largest. If all are 0, the first candidate is used.
  const auto used = std::find_if(candidates.begin(), candidates.end(),
                                 [](const Candidate& candidate) { return candidate.Weight > 0; });
  return used == candidates.end() ? candidates.front().Found : used->Found;
}

void Morphology::AddCandidates(std::string_view word, const Weigh& weigh,
                               std::vector<Candidate>& candidates) const {
  const auto consider = [&](std::string base, PartOfSpeech pos, Form kind) {
    // A rule can use up the whole word, as the suffix ed does with the word ed, and leave no base
    // to look up.
    if (base.empty() || base == word)
      return;
    if (const auto weight = weigh(base, pos))
      candidates.push_back({{std::move(base), pos, kind}, *weight});
  };
  for (PartOfSpeech pos : kAllPos) {
    const auto listed = exceptions.find(std::pair{pos, std::string(word)});
    if (listed == exceptions.end())
      continue;
    for (const std::string& base : listed->second)
      consider(base, pos, ExceptionForm(pos, word));
  }
  // There is no stop after a match, since several rules may fit. For boxes, s gives boxe and xes
  // gives box, and consider keeps only those that weigh knows.
  for (const SuffixRule& rule : kRules) {
    if (!word.ends_with(rule.Suffix))
      continue;
    // A noun in -ss is its own singular (GLASS is not a plural of glas).
    if (rule.Pos == PartOfSpeech::Noun && rule.Suffix == "s" && word.ends_with("ss"))
      continue;
    std::string base(word.substr(0, word.size() - rule.Suffix.size()));
    base += rule.Ending;
    consider(std::move(base), rule.Pos, rule.Kind);
  }
}

// Exceptions are stored without a form kind, so it is worked out from the part of speech and,
// except for nouns, the word's ending.
Form Morphology::ExceptionForm(PartOfSpeech pos, std::string_view form) {
  switch (pos) {
    case PartOfSpeech::Noun:
      return Form::Plural;
    case PartOfSpeech::Verb:
      // The verb list mixes past tenses and past participles (WROTE, WRITTEN) without
      // saying which; only an -ed form is both (HOPPED, FLED), and an -ing form is one.
      if (form.ends_with("ed"))
        return Form::PastTense;
      return form.ends_with("ing") ? Form::IngForm : Form::FormOf;
    case PartOfSpeech::Adjective:
    case PartOfSpeech::Adverb:
      if (form.ends_with("est"))
        return Form::Superlative;
      return form.ends_with("er") ? Form::Comparative : Form::FormOf;
  }
  return Form::FormOf;
}

std::string_view Morphology::Describe(Form kind) {
  switch (kind) {
    case Form::Itself:
      return "";
    case Form::Plural:
      return "plural of";
    case Form::ThirdPerson:
      return "present tense of";
    case Form::PastTense:
      return "past tense of";
    case Form::IngForm:
      return "-ing form of";
    case Form::Comparative:
      return "comparative of";
    case Form::Superlative:
      return "superlative of";
    case Form::FormOf:
      return "form of";
  }
  // Reached only by a value that is no enumerator of Form.
  return "form of";
}

}  // namespace Quorlane::Tools
