#include "tools/levelgen/CatalogueCheck.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <map>

#include "util/StringExtensions.h"

namespace Quorlane::Tools {
namespace {

using Libraries::Extensions::StringExtensions;

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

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

}  // namespace

std::optional<double> CatalogueCheck::ContrastWithWhite(std::string_view color) {
  if (color.size() != 7 || color[0] != '#')
    return std::nullopt;
  int channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = HexDigit(color[static_cast<std::size_t>(1 + 2 * i)]);
    const int low = HexDigit(color[static_cast<std::size_t>(2 + 2 * i)]);
    if (high < 0 || low < 0)
      return std::nullopt;
    channels[i] = high * 16 + low;
  }
  const double luminance =
      0.2126 * Linear(channels[0]) + 0.7152 * Linear(channels[1]) + 0.0722 * Linear(channels[2]);
  return 1.05 / (luminance + 0.05);
}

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
      if (!IsPictureName(set.Background)) {
        problems.push_back(
            {setWhere, "background",
             fmt::format("\"{}\" is not a plain lower-case picture name", set.Background)});
      } else if (backgroundExists && !backgroundExists(set.Background)) {
        problems.push_back(
            {setWhere, "background", fmt::format("picture \"{}\" is missing", set.Background)});
      }
      for (std::size_t i = 0; i < set.Levels.size(); ++i, ++global) {
        const auto& level = set.Levels[i];
        const std::string where = LevelWhere(global, theme.Name, set.Name, static_cast<int>(i));
        for (auto& problem : CrosswordCheck::Check(level, rules.Level)) {
          problems.push_back({where, std::move(problem.Rule), std::move(problem.Detail)});
        }
        if (inDictionary) {
          for (const auto& word : level.Words) {
            if (!inDictionary(StringExtensions::ToLowerInvariant(word.Word))) {
              problems.push_back(
                  {where, "dictionary", fmt::format("{} is not in the dictionary", word.Word)});
            }
          }
        }
        std::string key = level.Characters;
        std::sort(key.begin(), key.end());
        const auto [first, inserted] = wheels.emplace(key, global);
        if (!inserted) {
          problems.push_back({where, "unique-wheel",
                              fmt::format("wheel \"{}\" repeats the letters of level {}",
                                          level.Characters, first->second)});
        }
      }
    }
  }
  if (global < rules.MinLevels) {
    problems.push_back(
        {"catalogue", "level-count", fmt::format("{} levels; needs {}", global, rules.MinLevels)});
  }
  return problems;
}

CatalogueSummary CatalogueCheck::Summarise(const std::vector<ThemeRecord>& themes) {
  CatalogueSummary summary;
  summary.Themes = static_cast<int>(themes.size());
  for (const auto& theme : themes) {
    summary.LevelSets += static_cast<int>(theme.LevelSets.size());
    for (const auto& set : theme.LevelSets) {
      for (const auto& level : set.Levels) {
        ++summary.Levels;
        summary.Words += static_cast<int>(level.Words.size());
        if (std::any_of(level.Words.begin(), level.Words.end(),
                        [](const PlacedWord& w) { return w.IsCoin; })) {
          ++summary.CoinWordLevels;
        }
        const auto size = level.Characters.size();
        if (summary.LevelsPerWheelSize.size() <= size)
          summary.LevelsPerWheelSize.resize(size + 1);
        ++summary.LevelsPerWheelSize[size];
      }
    }
  }
  return summary;
}

}  // namespace Quorlane::Tools
