#include "model/LevelManager.h"

#include <fmt/format.h>

#include "model/Theme.h"
#include "util/JsonResource.h"
#include "util/Log.h"

namespace Quorlane::Manager {
namespace {

using Libraries::JsonResource;
using Libraries::Log;
using Libraries::ResourceError;
using Model::Data::Theme;
using Model::UX::UXLevel;
using Model::UX::UXWord;
using Model::UX::UXWordSet;

[[noreturn]] void Lacks(std::string_view resourcePath, const std::string& where,
                        std::string_view key) {
  throw ResourceError(fmt::format("level catalogue {}: {} lacks \"{}\"", resourcePath, where, key));
}

// Where an entry lies, for messages only: formatting it for every level showed in the load.
std::string ThemeWhere(std::size_t t) {
  return fmt::format("theme {}", t);
}
std::string SetWhere(std::size_t t, std::size_t s) {
  return fmt::format("{}, level set {}", ThemeWhere(t), s);
}
std::string LevelWhere(std::size_t t, std::size_t s, std::size_t l) {
  return fmt::format("{}, level {}", SetWhere(t, s), l);
}

// Added in listing order, a later equal word dropped, as EnumerableExtensions::ToSet does;
// straight into the set, since a copy of every word of the catalogue showed in the load.
UXWordSet ParseWords(const std::vector<std::string>& metadata) {
  UXWordSet words;
  words.Reserve(metadata.size());
  for (const std::string& text : metadata) {
    UXWord word(text);
    // A word without text cannot be hashed: it was logged by the constructor and stays out.
    if (!word.ActualWord)
      continue;
    if (!UXLevel::FitsGrid(word)) {
      Log::Error(fmt::format("Word outside the grid, left out - {}", text));
      continue;
    }
    words.Add(std::move(word));
  }
  return words;
}

}  // namespace

LevelManager* LevelManager::Instance = nullptr;

LevelManager::LevelManager(std::string_view resourcePath)
    : Levels(Flatten(JsonResource::Load<std::vector<Theme>>(resourcePath), resourcePath)) {
  // Set only once loading succeeded, so a failed start leaves no dangling instance.
  Instance = this;
}

std::vector<std::shared_ptr<UXLevel>> LevelManager::Flatten(const std::vector<Theme>& themes,
                                                            std::string_view resourcePath) {
  std::vector<std::shared_ptr<UXLevel>> levels;
  std::size_t total = 0;
  for (const Theme& theme : themes) {
    if (!theme.LevelSets)
      continue;
    for (const auto& set : *theme.LevelSets)
      total += set.Levels ? set.Levels->size() : 0;
  }
  levels.reserve(total);
  int global = 0;
  for (std::size_t t = 0; t < themes.size(); ++t) {
    const Theme& theme = themes[t];
    if (!theme.LevelSets)
      Lacks(resourcePath, ThemeWhere(t), "LevelSets");
    for (std::size_t s = 0; s < theme.LevelSets->size(); ++s) {
      const auto& set = (*theme.LevelSets)[s];
      if (!set.Levels)
        Lacks(resourcePath, SetWhere(t, s), "Levels");
      for (std::size_t l = 0; l < set.Levels->size(); ++l) {
        const auto& level = (*set.Levels)[l];
        if (!level.Words)
          Lacks(resourcePath, LevelWhere(t, s, l), "Words");
        if (!level.Characters)
          Lacks(resourcePath, LevelWhere(t, s, l), "Characters");

        auto entry = std::make_shared<UXLevel>();
        entry->ThemeNumber = static_cast<int>(t);
        entry->ThemeName = theme.Name;
        entry->ThemeColor = theme.Color;
        entry->LevelSetNumber = static_cast<int>(s);
        entry->LevelSetName = set.Name;
        entry->LevelSetColor = set.Color;
        entry->LevelNumber = static_cast<int>(l);
        entry->Characters = level.Characters;
        entry->LevelsInLevelSet = static_cast<int>(set.Levels->size());
        entry->GlobalLevelNumber = global;
        entry->Words = ParseWords(*level.Words);
        entry->BackgroundImageName = set.Background;
        if (entry->Words.Empty()) {
          Log::Error(fmt::format("Level without words - global level {} ({})", global,
                                 LevelWhere(t, s, l)));
        }
        levels.push_back(std::move(entry));
        ++global;
      }
    }
  }
  if (levels.empty()) {
    throw ResourceError(fmt::format("level catalogue {} holds no level", resourcePath));
  }
  return levels;
}

LevelManager::~LevelManager() {
  if (Instance == this)
    Instance = nullptr;
}

const std::shared_ptr<UXLevel>& LevelManager::GetLevelByGlobalLevelNumber(int levelNumber) {
  const auto count = static_cast<long long>(Levels.size());
  // A non-negative remainder: a damaged save's negative number must not index outside.
  const long long index = ((static_cast<long long>(levelNumber) % count) + count) % count;
  const auto& level = Levels[static_cast<std::size_t>(index)];
  if (levelNumber >= count || levelNumber < 0)
    level->ResetProgress();
  return level;
}

}  // namespace Quorlane::Manager
