#include "tools/levelgen/LevelGenerator.h"

#include <fmt/format.h>
#include <algorithm>
#include <limits>
#include <set>

#include "tools/levelgen/CrosswordBuilder.h"
#include "util/StringExtensions.h"

namespace Quorlane::Tools {
namespace {

using Libraries::Random;
using Libraries::Extensions::StringExtensions;

template <typename Container>
void ShuffleWith(Container& items, Random& random) {
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
    std::swap(items[static_cast<std::size_t>(i)],
              items[static_cast<std::size_t>(random.Range(0, i + 1))]);
  }
}

std::string SortedLetters(std::string word) {
  std::sort(word.begin(), word.end());
  return word;
}

// Stages of the curve. The opening is counted in levels, as a new player meets it: four
// letters from the fourth level and five from the twenty-first, each bigger wheel starting
// at the words the smaller one ended on. Later stages start at a fraction of the catalogue,
// and a catalogue too short for the opening squeezes it in with the rest.
constexpr int kNotInTheOpening = std::numeric_limits<int>::max();
struct Stage {
  int FirstIndex;  // where the stage starts in a catalogue long enough for it
  double Start;    // fraction of the catalogue
  int WheelSize;
  int MinWords;
  int MaxWords;
};
constexpr Stage kStages[] = {
    {0, 0.0, 3, 2, 3},
    {3, 0.007, 4, 3, 4},
    {20, 0.045, 5, 4, 6},
    {kNotInTheOpening, 0.19, 6, 5, 8},
    {kNotInTheOpening, 0.48, 7, 6, 10},
};

double StageStart(std::size_t stage, int count) {
  return std::min(static_cast<double>(kStages[stage].FirstIndex),
                  kStages[stage].Start * std::max(count - 1, 0));
}

}  // namespace

LevelGenerator::LevelGenerator(const std::vector<ScowlWord>& commonWords, LevelLimits limits)
    : limits(limits) {
  std::map<std::string, Family> families;
  for (const auto& word : commonWords) {
    const auto key = SortedLetters(word.Text);
    wordsByKey[key].push_back(word);
    auto [it, inserted] = families.emplace(key, Family{key, word.Text, word.Level});
    if (!inserted && word.Level < it->second.Level)
      it->second = {key, word.Text, word.Level};
  }
  for (auto& [key, family] : families) {
    familiesBySize[static_cast<int>(key.size())].push_back(family);
  }
}

std::vector<std::string> LevelGenerator::SpellableWords(const std::string& key,
                                                        int maxLevel) const {
  std::set<std::string> subKeys;
  const int n = static_cast<int>(key.size());
  for (unsigned mask = 1; mask < (1u << n); ++mask) {
    std::string sub;
    for (int i = 0; i < n; ++i) {
      if (mask & (1u << i))
        sub += key[static_cast<std::size_t>(i)];
    }
    if (static_cast<int>(sub.size()) >= limits.MinWordLength)
      subKeys.insert(sub);
  }
  std::vector<std::string> words;
  for (const auto& sub : subKeys) {
    const auto it = wordsByKey.find(sub);
    if (it == wordsByKey.end())
      continue;
    for (const auto& word : it->second) {
      if (word.Level <= maxLevel)
        words.push_back(word.Text);
    }
  }
  std::sort(words.begin(), words.end());
  return words;
}

LevelShape LevelGenerator::ShapeFor(int index, int count, Random& random) {
  const double position = count > 1 ? static_cast<double>(index) / (count - 1) : 0.0;
  std::size_t stage = 0;
  // A single level has every stage start at 0; it stays on the first.
  while (stage + 1 < std::size(kStages) && index >= StageStart(stage + 1, count) &&
         StageStart(stage + 1, count) > StageStart(stage, count))
    ++stage;
  const double stageStart = StageStart(stage, count);
  const double stageEnd =
      stage + 1 < std::size(kStages) ? StageStart(stage + 1, count) : std::max(count - 1, 0);
  const double progress = stageEnd > stageStart
                              ? std::clamp((index - stageStart) / (stageEnd - stageStart), 0.0, 1.0)
                              : 0.0;

  LevelShape shape;
  int minWords = kStages[stage].MinWords;
  int maxWords = kStages[stage].MaxWords;
  shape.WheelSize = kStages[stage].WheelSize;
  // The last stage mixes 6- and 7-letter wheels, 7 more often as it goes on.
  if (shape.WheelSize == 7 && random.NextDouble() > 0.45 + 0.45 * progress) {
    shape.WheelSize = 6;
    maxWords = 8;
  }
  const int span = maxWords - minWords;
  const int target = minWords + static_cast<int>(progress * span + random.NextDouble());
  shape.TargetWords = std::clamp(target, minWords, maxWords);
  shape.MinWords = std::max(minWords, shape.TargetWords - 1);
  shape.CrossingWeight = 2.0 * position;
  shape.LengthJitter = 2.5 - 2.0 * position;
  // The first levels teach the game with everyday words only.
  shape.MaxWordLevel = position < 0.1 ? 20 : 35;
  return shape;
}

bool LevelGenerator::TryLevel(const Family& family, const LevelShape& shape, Random& random,
                              LevelRecord& level) const {
  std::vector<std::string> candidates;
  if (family.Level > shape.MaxWordLevel)
    return false;
  for (const auto& word : SpellableWords(family.Key, shape.MaxWordLevel)) {
    if (word != family.Base)
      candidates.push_back(StringExtensions::ToUpperInvariant(word));
  }
  if (static_cast<int>(candidates.size()) + 1 < shape.MinWords)
    return false;

  CrosswordRequest request;
  request.Base = StringExtensions::ToUpperInvariant(family.Base);
  request.Candidates = std::move(candidates);
  request.MinWords = shape.MinWords;
  request.TargetWords = shape.TargetWords;
  request.CrossingWeight = shape.CrossingWeight;
  request.LengthJitter = shape.LengthJitter;
  auto words = CrosswordBuilder(limits).Build(request, random);
  if (!words)
    return false;

  // Any order of the letters in which no full-length word of the level reads around.
  std::string wheel = request.Base;
  bool ordered = false;
  for (int tries = 0; tries < 200 && !ordered; ++tries) {
    ShuffleWith(wheel, random);
    // Three letters read around in every order; there the wheel at least does not start
    // on a word.
    ordered = std::none_of(words->begin(), words->end(), [&](const PlacedWord& word) {
      return word.Word.size() == wheel.size() &&
             (wheel.size() < 4 ? word.Word == wheel
                               : CrosswordCheck::ReadsAroundWheel(word.Word, wheel));
    });
  }
  if (!ordered)
    return false;

  if (random.NextDouble() < 1.0 / 3.0) {
    (*words)[static_cast<std::size_t>(random.Range(0, static_cast<int>(words->size())))].IsCoin =
        true;
  }
  level.Characters = wheel;
  level.Words = std::move(*words);
  return true;
}

GenerationResult LevelGenerator::Generate(const std::vector<ThemePlan>& plan,
                                          std::uint64_t seed) const {
  GenerationResult result;
  Random random(seed);
  int count = 0;
  for (const auto& theme : plan) {
    for (const auto& set : theme.LevelSets)
      count += set.Levels;
  }

  // Per wheel size, the most common bases first (scowl sizes 10 and 20), each group in a
  // seeded order; a base that cannot make a level is passed over for good.
  std::map<int, std::vector<const Family*>> queues;
  std::map<int, std::size_t> next;
  for (const auto& [size, families] : familiesBySize) {
    std::vector<const Family*> common, rest;
    for (const auto& family : families)
      (family.Level <= 20 ? common : rest).push_back(&family);
    ShuffleWith(common, random);
    ShuffleWith(rest, random);
    common.insert(common.end(), rest.begin(), rest.end());
    queues[size] = std::move(common);
  }

  int index = 0;
  for (const auto& theme : plan) {
    ThemeRecord themeRecord{theme.Name, theme.Color, {}};
    for (const auto& set : theme.LevelSets) {
      LevelSetRecord setRecord{set.Name, set.Color, set.Background, {}};
      for (int i = 0; i < set.Levels; ++i, ++index) {
        const LevelShape shape = ShapeFor(index, count, random);
        auto& queue = queues[shape.WheelSize];
        auto& position = next[shape.WheelSize];
        LevelRecord level;
        bool made = false;
        while (!made && position < queue.size()) {
          made = TryLevel(*queue[position++], shape, random, level);
        }
        if (!made) {
          result.Error =
              fmt::format("ran out of {}-letter base words at level {}", shape.WheelSize, index);
          return result;
        }
        setRecord.Levels.push_back(std::move(level));
      }
      themeRecord.LevelSets.push_back(std::move(setRecord));
    }
    result.Themes.push_back(std::move(themeRecord));
  }
  return result;
}

}  // namespace Quorlane::Tools
