/*
 * Checks a whole catalogue and returns each broken rule as a record of place, rule and detail, so
 * one run reports many problems instead of stopping at the first. Check walks themes, sets and
 * levels in order, hands each level to CrosswordCheck, and numbers levels from 0 across the
 * catalogue. CheckRamp then flattens the same records into play order and tests how wheel sizes
 * and word counts grow. Both walks must number levels alike, because messages from either refer to
 * levels by that number. Nothing is kept between calls.
 */
#include "tools/levelgen/CatalogueCheck.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "util/StringExtensions.h"

namespace Quorlane::Tools {
namespace {

using Libraries::Extensions::StringExtensions;

// Turns an sRGB channel of 0 to 255 into linear light from 0 to 1. The curve is a straight line
// near black and a power function above it, hence the two branches.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Value of a hex digit in either case, or -1 for any other character, which ContrastWithWhite uses
// to reject the colour.
int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Shared by themes and sets. A colour that cannot be parsed yields the format problem alone, since
// there is no contrast to compare.
void CheckNameAndColor(const std::string& where, const std::string& name, const std::string& color,
                       const CatalogueRules& rules, std::vector<CatalogueProblem>& problems) {
  if (name.empty())
    problems.push_back({where, "name", "has no name"});
  const auto contrast = CatalogueCheck::ContrastWithWhite(color);
  if (!contrast) {
    problems.push_back({where, "colour", fmt::format("\"{}\" is not #RRGGBB", color)});
  } else if (*contrast < rules.MinContrastWithWhite) {
    problems.push_back({where, "colour",
                        fmt::format("{} gives white text a contrast of only {:.2f} (needs {:.1f})",
                                    color, *contrast, rules.MinContrastWithWhite)});
  }
}

// The parts of a level that the ramp rules need. Its index in the vector from InPlayOrder is its
// global level number, and the messages below print that index.
struct PlayedLevel {
  std::string Where;
  int WheelSize = 0;
  int Words = 0;
};

std::vector<PlayedLevel> InPlayOrder(const std::vector<ThemeRecord>& themes) {
  std::vector<PlayedLevel> levels;
  for (const auto& theme : themes) {
    for (const auto& set : theme.LevelSets) {
      for (std::size_t i = 0; i < set.Levels.size(); ++i) {
        const auto& level = set.Levels[i];
        // levels.size() is read before the push, so it is the number of the level being added, the
        // same count that Check keeps in global.
        levels.push_back({CatalogueCheck::LevelWhere(static_cast<int>(levels.size()), theme.Name,
                                                     set.Name, static_cast<int>(i)),
                          static_cast<int>(level.Characters.size()),
                          static_cast<int>(level.Words.size())});
      }
    }
  }
  return levels;
}

// A milestone missed is reported on the last level that could have met it, so the message
// points at the end of the span the player waits through.
void CheckMilestones(const std::vector<PlayedLevel>& levels, const RampRules& rules,
                     std::vector<CatalogueProblem>& problems) {
  for (const auto& milestone : rules.Milestones) {
    // A negative span counts as 0 and a long one is cut to the catalogue: 30 levels asked of a
    // catalogue of 12 gives 12. This keeps levels[within - 1] below in range.
    const auto within =
        std::min(static_cast<std::size_t>(std::max(milestone.WithinLevels, 0)), levels.size());
    const auto first = std::find_if(levels.begin(), levels.end(), [&](const PlayedLevel& level) {
      return level.WheelSize >= milestone.WheelSize;
    });
    // Equals levels.size() when no wheel is big enough, which can never be below within, so the
    // milestone counts as missed.
    const auto at = static_cast<std::size_t>(first - levels.begin());
    if (within == 0 || at < within)
      continue;
    std::string detail = fmt::format("no wheel of {} letters or more among the first {} levels",
                                     milestone.WheelSize, within);
    // With a milestone of 4 letters within 5 levels and the first such wheel at level 7, the
    // problem lands on level 4 and the text adds that the first is level 7.
    if (first != levels.end())
      detail += fmt::format("; the first is level {}", at);
    problems.push_back({levels[within - 1].Where, "ramp", std::move(detail)});
  }
}

// Of the levels before, by wheel size, the one with the most words.
using MostWords = std::map<int, std::size_t>;

// Returns an index into levels, or none when no smaller wheel has been recorded. The map is
// ordered by wheel size, so the walk can stop at the first key that is not smaller.
std::optional<std::size_t> MostWordsOnSmallerWheels(const std::vector<PlayedLevel>& levels,
                                                    const MostWords& mostWords, int wheelSize) {
  std::optional<std::size_t> most;
  for (auto it = mostWords.begin(); it != mostWords.end() && it->first < wheelSize; ++it) {
    if (!most || levels[it->second].Words > levels[*most].Words)
      most = it->second;
  }
  return most;
}

void CheckOpening(const std::vector<PlayedLevel>& levels, const RampRules& rules,
                  std::vector<CatalogueProblem>& problems) {
  const auto opening =
      std::min(static_cast<std::size_t>(std::max(rules.OpeningLevels, 0)), levels.size());
  // Holds just the levels before the current one, because each level is entered at the end of its
  // own turn.
  MostWords mostWords;
  for (std::size_t i = 0; i < opening; ++i) {
    const auto& level = levels[i];
    // Compares with the direct predecessor only: sizes 5, 4, 4 give one problem, on the first 4.
    if (i > 0 && level.WheelSize < levels[i - 1].WheelSize) {
      problems.push_back(
          {level.Where, "ramp-shrinks",
           fmt::format("a {}-letter wheel after the {} letters of level {}; over the first {} "
                       "levels no wheel is smaller than the one before it",
                       level.WheelSize, levels[i - 1].WheelSize, i - 1, opening)});
    }
    const auto most = MostWordsOnSmallerWheels(levels, mostWords, level.WheelSize);
    // Equal counts pass. After 6 words on 4 letters, a 5-letter wheel with 6 words is fine and one
    // with 5 is reported.
    if (most && levels[*most].Words > level.Words) {
      const auto& before = levels[*most];
      problems.push_back(
          {level.Where, "ramp-words",
           fmt::format("{} words on {} letters, fewer than the {} words of level {} on {}; over "
                       "the first {} levels a bigger wheel never has fewer words",
                       level.Words, level.WheelSize, before.Words, *most, before.WheelSize,
                       opening)});
    }
    // emplace leaves an existing entry alone, so the index is replaced only when this level has
    // more words than the one recorded for its size.
    const auto [it, inserted] = mostWords.emplace(level.WheelSize, i);
    if (!inserted && level.Words > levels[it->second].Words)
      it->second = i;
  }
}

void CheckFewestWords(const std::vector<PlayedLevel>& levels, const RampRules& rules,
                      std::vector<CatalogueProblem>& problems) {
  for (const auto& level : levels) {
    const auto fewest = rules.FewestWords.find(level.WheelSize);
    // A wheel size that is not in the table has no minimum.
    if (fewest != rules.FewestWords.end() && level.Words < fewest->second) {
      problems.push_back({level.Where, "too-few-words",
                          fmt::format("{} words on a {}-letter wheel; needs at least {}",
                                      level.Words, level.WheelSize, fewest->second)});
    }
  }
}

}  // namespace

// Contrast ratio as WCAG defines it: (lighter + 0.05) / (darker + 0.05). White has luminance 1,
// hence the constant 1.05; black gives 1.05 / 0.05 = 21 and white gives 1.
std::optional<double> CatalogueCheck::ContrastWithWhite(std::string_view color) {
  if (color.size() != 7 || color[0] != '#')
    return std::nullopt;
  int channels[3];
  for (int i = 0; i < 3; ++i) {
    // Channel i takes the characters at 1 + 2i and 2 + 2i, so green, i = 1, reads positions 3 and
    // 4. The size test above keeps these in range.
    const int high = HexDigit(color[static_cast<std::size_t>(1 + 2 * i)]);
    const int low = HexDigit(color[static_cast<std::size_t>(2 + 2 * i)]);
    if (high < 0 || low < 0)
      return std::nullopt;
    channels[i] = high * 16 + low;
  }
  // The weights add up to 1, so white comes out at luminance 1. Green counts most, which is why a
  // bright green fails sooner than an equally strong blue.
  const double luminance =
      0.2126 * Linear(channels[0]) + 0.7152 * Linear(channels[1]) + 0.0722 * Linear(channels[2]);
  return 1.05 / (luminance + 0.05);
}

// Hyphens may stand inside the name, even doubled, but not at either end. Capitals, dots, slashes
// and spaces are refused.
bool CatalogueCheck::IsPictureName(std::string_view name) {
  if (name.empty() || name.front() == '-' || name.back() == '-')
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

std::string CatalogueCheck::LevelWhere(int global, std::string_view theme, std::string_view set,
                                       int number) {
  return fmt::format("level {} ({} / {}, number {})", global, theme, set, number);
}

std::string CatalogueCheck::SetWhere(std::string_view theme, std::string_view set) {
  return fmt::format("set \"{} / {}\"", theme, set);
}

// Problems come out in walking order, followed by the level count and the ramp. An empty
// inDictionary or backgroundExists switches its check off.
std::vector<CatalogueProblem> CatalogueCheck::Check(const std::vector<ThemeRecord>& themes,
                                                    const CatalogueRules& rules,
                                                    const NameTest& inDictionary,
                                                    const NameTest& backgroundExists) {
  std::vector<CatalogueProblem> problems;
  std::map<std::string, int> wheels;  // sorted letters -> first global level number
  int global = 0;
  if (static_cast<int>(themes.size()) < rules.MinThemes) {
    problems.push_back({"catalogue", "theme-count",
                        fmt::format("{} themes; needs {}", themes.size(), rules.MinThemes)});
  }
  for (const auto& theme : themes) {
    const std::string themeWhere = fmt::format("theme \"{}\"", theme.Name);
    CheckNameAndColor(themeWhere, theme.Name, theme.Color, rules, problems);
    if (theme.LevelSets.empty())
      problems.push_back({themeWhere, "set-count", "has no sets"});
    for (const auto& set : theme.LevelSets) {
      const std::string setWhere = SetWhere(theme.Name, set.Name);
      CheckNameAndColor(setWhere, set.Name, set.Color, rules, problems);
      const int size = static_cast<int>(set.Levels.size());
      if (size < rules.MinLevelsPerSet || size > rules.MaxLevelsPerSet) {
        problems.push_back({setWhere, "set-size",
                            fmt::format("{} levels; needs {} to {}", size, rules.MinLevelsPerSet,
                                        rules.MaxLevelsPerSet)});
      }
      // The picture is looked up only when its name is well formed, so a bad name gives one
      // problem and not two.
      if (!IsPictureName(set.Background)) {
        problems.push_back(
            {setWhere, "background",
             fmt::format("\"{}\" is not a plain lower-case picture name", set.Background)});
      } else if (backgroundExists && !backgroundExists(set.Background)) {
        problems.push_back(
            {setWhere, "background", fmt::format("picture \"{}\" is missing", set.Background)});
      }
      // global advances with i but is not reset between sets, so it runs on through the whole
      // catalogue.
      for (std::size_t i = 0; i < set.Levels.size(); ++i, ++global) {
        const auto& level = set.Levels[i];
        const std::string where = LevelWhere(global, theme.Name, set.Name, static_cast<int>(i));
        // CrosswordCheck knows nothing of the level's place in the catalogue, so its rule and
        // detail are moved into a record that adds where.
        for (auto& problem : CrosswordCheck::Check(level, rules.Level)) {
          problems.push_back({where, std::move(problem.Rule), std::move(problem.Detail)});
        }
        if (inDictionary) {
          for (const auto& word : level.Words) {
            // Words are stored in upper case but looked up in lower case, so the test passed in
            // must expect lower-case words.
            if (!inDictionary(StringExtensions::ToLowerInvariant(word.Word))) {
              problems.push_back(
                  {where, "dictionary", fmt::format("{} is not in the dictionary", word.Word)});
            }
          }
        }
        // Sorting a copy gives anagrams the same key: STONE and NOTES both become ENOST. The level
        // keeps its own letter order for the message.
        std::string key = level.Characters;
        std::sort(key.begin(), key.end());
        // emplace keeps the first level stored under a key, so a third use of a wheel is also
        // reported against the first, not the second.
        const auto [first, inserted] = wheels.emplace(key, global);
        if (!inserted) {
          problems.push_back({where, "unique-wheel",
                              fmt::format("wheel \"{}\" repeats the letters of level {}",
                                          level.Characters, first->second)});
        }
      }
    }
  }
  // After the loops global equals the number of levels seen.
  if (global < rules.MinLevels) {
    problems.push_back(
        {"catalogue", "level-count", fmt::format("{} levels; needs {}", global, rules.MinLevels)});
  }
  auto ramp = CheckRamp(themes, rules.Ramp);
  problems.insert(problems.end(), std::make_move_iterator(ramp.begin()),
                  std::make_move_iterator(ramp.end()));
  return problems;
}

std::vector<CatalogueProblem> CatalogueCheck::CheckRamp(const std::vector<ThemeRecord>& themes,
                                                        const RampRules& rules) {
  std::vector<CatalogueProblem> problems;
  const auto levels = InPlayOrder(themes);
  CheckMilestones(levels, rules, problems);
  CheckOpening(levels, rules, problems);
  CheckFewestWords(levels, rules, problems);
  return problems;
}

// Counts only and judges nothing, so it also works on a catalogue that breaks the rules.
CatalogueSummary CatalogueCheck::Summarise(const std::vector<ThemeRecord>& themes) {
  CatalogueSummary summary;
  summary.Themes = static_cast<int>(themes.size());
  for (const auto& theme : themes) {
    summary.LevelSets += static_cast<int>(theme.LevelSets.size());
    for (const auto& set : theme.LevelSets) {
      for (const auto& level : set.Levels) {
        ++summary.Levels;
        summary.Words += static_cast<int>(level.Words.size());
        // A level counts once here however many coin words it holds.
        if (std::any_of(level.Words.begin(), level.Words.end(),
                        [](const PlacedWord& w) { return w.IsCoin; })) {
          ++summary.CoinWordLevels;
        }
        const auto size = level.Characters.size();
        // Grows the table on demand: a 5-letter wheel needs index 5 and so 6 entries. Sizes passed
        // over stay at 0, and the table ends at the largest wheel met.
        if (summary.LevelsPerWheelSize.size() <= size)
          summary.LevelsPerWheelSize.resize(size + 1);
        ++summary.LevelsPerWheelSize[size];
      }
    }
  }
  return summary;
}

}  // namespace Quorlane::Tools
