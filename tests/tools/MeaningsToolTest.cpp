/*
 * Runs the morphology analysis and the gloss shortening on small fixed inputs. Analyse receives a
 * word and the Weigh callback, which answers from the lexicon table whether a lemma exists as a
 * part of speech and how often it is used; irregular forms come from the exceptions registered in
 * WithExceptions. Each table row gives a word, the base form expected and the note Describe should
 * return for their relation. Gloss cases are pairs of full and shortened text.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "tools/meanings/MeaningsWriter.h"
#include "tools/meanings/Morphology.h"

using Quorlane::Tools::BaseForm;
using Quorlane::Tools::Form;
using Quorlane::Tools::MeaningsWriter;
using Quorlane::Tools::Morphology;
using Quorlane::Tools::PartOfSpeech;

namespace {

// A small lexicon: each lemma with its tagged use per part of speech.
const std::map<std::pair<std::string, PartOfSpeech>, int> kLexicon{
    {{"ram", PartOfSpeech::Noun}, 1},       {{"ram", PartOfSpeech::Verb}, 5},
    {{"write", PartOfSpeech::Verb}, 80},    {{"hop", PartOfSpeech::Verb}, 3},
    {{"doe", PartOfSpeech::Noun}, 0},       {{"do", PartOfSpeech::Verb}, 900},
    {{"glass", PartOfSpeech::Noun}, 9},     {{"walk", PartOfSpeech::Verb}, 40},
    {{"hope", PartOfSpeech::Verb}, 30},     {{"box", PartOfSpeech::Noun}, 6},
    {{"fly", PartOfSpeech::Verb}, 7},       {{"goose", PartOfSpeech::Noun}, 2},
    {{"tall", PartOfSpeech::Adjective}, 9}, {{"good", PartOfSpeech::Adjective}, 99},
    {{"late", PartOfSpeech::Adjective}, 4}, {{"saw", PartOfSpeech::Noun}, 2},
    {{"see", PartOfSpeech::Verb}, 300},     {{"fireman", PartOfSpeech::Noun}, 1},
};

// Nullopt means the lexicon lacks the pair, while 0 means a known lemma without tagged use, such
// as the noun doe. The two must stay apart, as an unused base may still be a candidate. The part
// of speech belongs to the key: ram weighs 1 as a noun and 5 as a verb.
std::optional<int> Weigh(std::string_view lemma, PartOfSpeech pos) {
  const auto found = kLexicon.find({std::string(lemma), pos});
  if (found == kLexicon.end())
    return std::nullopt;
  return found->second;
}

// Irregular forms, each under its part of speech. hopped needs an entry because taking off -ed
// leaves hopp, which the lexicon lacks. better lists two bases, but well is not in the lexicon, so
// good is the one that can be found.
Morphology WithExceptions() {
  Morphology morphology;
  morphology.AddException(PartOfSpeech::Verb, "wrote", {"write"});
  morphology.AddException(PartOfSpeech::Verb, "written", {"write"});
  morphology.AddException(PartOfSpeech::Verb, "hopped", {"hop"});
  morphology.AddException(PartOfSpeech::Verb, "saw", {"see"});
  morphology.AddException(PartOfSpeech::Noun, "geese", {"goose"});
  morphology.AddException(PartOfSpeech::Adjective, "best", {"good"});
  morphology.AddException(PartOfSpeech::Adjective, "better", {"good", "well"});
  return morphology;
}

struct MorphCase {
  const char* word;
  // Nullopt when no base should be found.
  std::optional<BaseForm> expected;
  // The text expected from Describe, empty for a word that is its own base.
  const char* note;
};

class MorphologyTable : public testing::TestWithParam<MorphCase> {};

TEST_P(MorphologyTable, FindsTheBaseAndSaysHowTheWordRelatesToIt) {
  const MorphCase& c = GetParam();
  const auto found = WithExceptions().Analyse(c.word, Weigh);
  EXPECT_EQ(found, c.expected) << c.word;
  // Without a base there is no Kind to describe, so the note of such a row is not compared.
  if (found) {
    EXPECT_EQ(Morphology::Describe(found->Kind), c.note) << c.word;
  }
}

// The expected rows also settle choices between candidates. hoped without -ed leaves hop, known
// with weight 3, yet hope with weight 30 must win. rams stays a noun although the verb ram weighs
// more, so weight alone does not decide across parts of speech; only doe, with weight 0, yields to
// the verb do. saw stays itself although its exception leads to see with weight 300. firemen has
// no exception and must come from a suffix rule. The word s and the empty word test that stripping
// a suffix copes with nothing left.
INSTANTIATE_TEST_SUITE_P(
    Words, MorphologyTable,
    testing::Values(
        // Regular suffixes, one per rule that differs in its ending.
        MorphCase{"rams", BaseForm{"ram", PartOfSpeech::Noun, Form::Plural}, "plural of"},
        MorphCase{"boxes", BaseForm{"box", PartOfSpeech::Noun, Form::Plural}, "plural of"},
        MorphCase{"firemen", BaseForm{"fireman", PartOfSpeech::Noun, Form::Plural}, "plural of"},
        MorphCase{"flies", BaseForm{"fly", PartOfSpeech::Verb, Form::ThirdPerson},
                  "present tense of"},
        MorphCase{"walked", BaseForm{"walk", PartOfSpeech::Verb, Form::PastTense}, "past tense of"},
        MorphCase{"hoped", BaseForm{"hope", PartOfSpeech::Verb, Form::PastTense}, "past tense of"},
        MorphCase{"hoping", BaseForm{"hope", PartOfSpeech::Verb, Form::IngForm}, "-ing form of"},
        MorphCase{"taller", BaseForm{"tall", PartOfSpeech::Adjective, Form::Comparative},
                  "comparative of"},
        MorphCase{"latest", BaseForm{"late", PartOfSpeech::Adjective, Form::Superlative},
                  "superlative of"},
        // Exceptions: a verb's past tense and participle are not told apart, but an -ed
        // form is both.
        MorphCase{"wrote", BaseForm{"write", PartOfSpeech::Verb, Form::FormOf}, "form of"},
        MorphCase{"written", BaseForm{"write", PartOfSpeech::Verb, Form::FormOf}, "form of"},
        MorphCase{"hopped", BaseForm{"hop", PartOfSpeech::Verb, Form::PastTense}, "past tense of"},
        MorphCase{"geese", BaseForm{"goose", PartOfSpeech::Noun, Form::Plural}, "plural of"},
        MorphCase{"best", BaseForm{"good", PartOfSpeech::Adjective, Form::Superlative},
                  "superlative of"},
        MorphCase{"better", BaseForm{"good", PartOfSpeech::Adjective, Form::Comparative},
                  "comparative of"},
        // A base the tagged texts never use gives way to one they do.
        MorphCase{"does", BaseForm{"do", PartOfSpeech::Verb, Form::ThirdPerson},
                  "present tense of"},
        // Words that are their own base, even where an exception also fits.
        MorphCase{"glass", BaseForm{"glass", PartOfSpeech::Noun, Form::Itself}, ""},
        MorphCase{"saw", BaseForm{"saw", PartOfSpeech::Noun, Form::Itself}, ""},
        MorphCase{"walk", BaseForm{"walk", PartOfSpeech::Verb, Form::Itself}, ""},
        // No base the lexicon knows.
        MorphCase{"glas", std::nullopt, ""}, MorphCase{"zzxs", std::nullopt, ""},
        MorphCase{"s", std::nullopt, ""}, MorphCase{"", std::nullopt, ""}));

TEST(MeaningsGloss, KeepsTheFirstClauseWithoutExamplesAndCutsLongOnesBetweenWords) {
  // A semicolon or a quoted example ends the clause, but a comma inside it does not; spaces and a
  // comma left at the edges go. A gloss that is only an example becomes empty. In the long case
  // the text up to sixteen has 96 characters, 99 with the dots, and adding seventeen would make
  // 109.
  const std::pair<const char*, const char*> cases[] = {
      {"a domesticated carnivorous mammal; \"the dog barked all night\"",
       "a domesticated carnivorous mammal"},
      {"move fast by using one's feet \"Don't run!\"", "move fast by using one's feet"},
      {"strike with force, as in ramming; hit hard", "strike with force, as in ramming"},
      {"  (of weather) cold, ", "(of weather) cold"},
      {"\"an example only\"", ""},
      {"one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
       "fifteen sixteen seventeen eighteen nineteen",
       "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
       "fifteen sixteen..."},
  };
  for (const auto& [gloss, expected] : cases) {
    const std::string shortened = MeaningsWriter::ShortGloss(gloss);
    EXPECT_EQ(shortened, expected) << gloss;
    // The three dots count towards the limit, so the cut has to leave room for them.
    EXPECT_LE(shortened.size(), MeaningsWriter::MaxGlossLength);
  }
}

}  // namespace
