/*
 * Loads an assets folder through the game's own loaders and gathers everything wrong with it into
 * one report. Validate first forces every level to be parsed under a log capture, then ties the
 * logged failures back to their levels, regroups the levels into plain records and runs the
 * catalogue rules, the background checks and the extra word count on those records. The failures
 * form a queue in load order that ReportParsing consumes from the front, so both walks must visit
 * the levels in the same order. The print methods read only the finished report.
 */
#include "tools/validate/CatalogueValidator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "model/CatalogueJson.h"
#include "model/DictionaryManager.h"
#include "model/LevelManager.h"
#include "model/Theme.h"
#include "tools/validate/ExtraWordIndex.h"
#include "util/JsonResource.h"
#include "util/Log.h"
#include "util/Resources.h"
#include "util/StringExtensions.h"

namespace Quorlane::Tools {
namespace {

namespace fs = std::filesystem;
using Libraries::JsonResource;
using Libraries::LogCapture;
using Libraries::ResourceError;
using Libraries::Resources;
using Manager::DictionaryManager;
using Manager::LevelManager;
using Model::UX::Direction;
using Model::UX::UXLevel;

constexpr std::string_view kInvalidMetadata = "Invalid metadata - ";
constexpr std::string_view kBackgroundFolder = "Images/Backgrounds/";
constexpr std::string_view kSizeTable = "Images\\Backgrounds\\dimensions";

// One word string the model rejected. Reason stays empty when the log gave no error text beyond
// the header.
struct ParseFailure {
  std::string Metadata;
  std::string Reason;
};

// The word constructor logs two lines per failure: the header with the string, then the
// error, which for a wrong field count repeats the header.
std::deque<ParseFailure> ParseFailures(const std::vector<std::string>& errors) {
  std::deque<ParseFailure> failures;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    if (!errors[i].starts_with(kInvalidMetadata))
      continue;
    // For example, the header for "X" followed by "bad row" gives {X, "bad row"}, while the same
    // header twice gives {X, ""}.
    ParseFailure failure{errors[i].substr(kInvalidMetadata.size()), ""};
    if (i + 1 < errors.size()) {
      if (errors[i + 1] != errors[i])
        failure.Reason = errors[i + 1];
      // Steps over the second line of the pair, so a repeated header is not counted as another
      // failure.
      ++i;
    }
    failures.push_back(std::move(failure));
  }
  return failures;
}

// Rebuilds the theme, set and level nesting from the flat list by comparing each level with the
// one before it. This relies on levels of one set standing next to each other: a number that comes
// back later opens a second record.
std::vector<ThemeRecord> ToRecords(const LevelManager::LevelList& levels) {
  std::vector<ThemeRecord> themes;
  const UXLevel* previous = nullptr;
  for (const auto& level : levels) {
    if (!previous || previous->ThemeNumber != level->ThemeNumber) {
      themes.push_back({level->ThemeName.value_or(""), level->ThemeColor.value_or(""), {}});
      // Forces a new set along with the new theme. Without it, going from theme 1 set 1 to theme 2
      // set 1 would leave the new theme with no set, and sets.back() below would be read on an
      // empty vector.
      previous = nullptr;
    }
    auto& sets = themes.back().LevelSets;
    if (!previous || previous->LevelSetNumber != level->LevelSetNumber) {
      // A set's name, colour and picture come from its first level; later levels of the set are
      // not compared with it.
      sets.push_back({level->LevelSetName.value_or(""),
                      level->LevelSetColor.value_or(""),
                      level->BackgroundImageName.value_or(""),
                      {}});
    }
    LevelRecord record{level->Characters.value_or(""), {}};
    for (const auto& word : level->Words) {
      record.Words.push_back({word.Column, word.Row, word.Direction == Direction::Horizontal,
                              word.ActualWord.value_or(""), word.IsSpecial});
    }
    sets.back().Levels.push_back(std::move(record));
    previous = level.get();
  }
  return themes;
}

// Walks the resource's own word strings, in the order the loader parsed them, to tie each
// logged failure to its level, and counts the entries the loader dropped as repeats.
void ReportParsing(const LevelManager::LevelList& levels, std::deque<ParseFailure> failures,
                   std::vector<CatalogueProblem>& problems) {
  const auto raw =
      JsonResource::Load<std::vector<Model::Data::Theme>>(LevelManager::CatalogueResource);
  // Runs on across sets and themes, unlike number, which restarts in each set. It is the index
  // into levels.
  std::size_t global = 0;
  for (const auto& theme : raw) {
    for (const auto& set : *theme.LevelSets) {
      for (std::size_t number = 0; number < set.Levels->size(); ++number, ++global) {
        // Keeps the index in range should the resource list more levels than the loader produced.
        if (global >= levels.size())
          return;
        const UXLevel& level = *levels[global];
        const std::string where =
            CatalogueCheck::LevelWhere(static_cast<int>(global), level.ThemeName.value_or(""),
                                       level.LevelSetName.value_or(""), static_cast<int>(number));
        const auto& words = *(*set.Levels)[number].Words;
        int unparsed = 0;
        for (const std::string& text : words) {
          // Only the front is compared, because failures were logged in the order the strings are
          // walked here. A string that differs from the front did not fail, and a bad string
          // listed twice uses up one failure each time.
          if (failures.empty() || failures.front().Metadata != text)
            continue;
          const auto& failure = failures.front();
          problems.push_back({where, "parsing",
                              failure.Reason.empty() ? fmt::format("\"{}\" does not parse", text)
                                                     : fmt::format("\"{}\" does not parse: {}",
                                                                   text, failure.Reason)});
          failures.pop_front();
          ++unparsed;
        }
        // Whatever neither failed to parse nor reached the level was dropped as a repeat: 10
        // strings with 1 unparsed and 7 kept words leave 2 repeats.
        const int repeats = static_cast<int>(words.size()) - unparsed - level.Words.Count();
        if (repeats > 0) {
          problems.push_back(
              {where, "duplicate-word",
               fmt::format("{} entries repeat a word listed earlier; the loader drops them",
                           repeats)});
        }
      }
    }
  }
  // What is still queued matched no string in the walk, so it is reported against the catalogue as
  // a whole.
  for (const auto& failure : failures) {
    problems.push_back(
        {"catalogue", "parsing", fmt::format("\"{}\" does not parse", failure.Metadata)});
  }
}

// Picture name -> whether its size table entry holds a width and a height.
std::optional<std::set<std::string>> LoadSizeTable(std::vector<CatalogueProblem>& problems) {
  std::string text;
  try {
    text = Resources::LoadText(kSizeTable);
  } catch (const ResourceError& e) {
    problems.push_back({"catalogue", "background", fmt::format("no size table: {}", e.what())});
    // No value, as opposed to an empty set, tells the caller to skip the size check, so one
    // missing table does not yield a problem for each picture.
    return std::nullopt;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value and is reported
  // below instead of throwing.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("Dimensions") ||
      !json["Dimensions"].is_object()) {
    problems.push_back({"catalogue", "background",
                        "the size table is not an object with a \"Dimensions\" object"});
    return std::nullopt;
  }
  std::set<std::string> sized;
  for (const auto& [name, size] : json["Dimensions"].items()) {
    // The type tests come before get, which throws on a value that is not a number. [300, 200]
    // counts as sized; [300], [0, 200] and ["300", 200] do not.
    if (size.is_array() && size.size() >= 2 && size[0].is_number_integer() &&
        size[1].is_number_integer() && size[0].get<long long>() > 0 &&
        size[1].get<long long>() > 0) {
      sized.insert(name);
    }
  }
  return sized;
}

// The game looks pictures up without an extension; a name that resolves only to the size
// table or some other non-picture file would hand the decoder the wrong bytes.
bool PictureFileExists(const std::string& name) {
  const auto file = Resources::Resolve(std::string(kBackgroundFolder) + name);
  if (!file)
    return false;
  // The comparison is case-sensitive, so .PNG or .jpeg does not count as a picture.
  const auto extension = file->extension().string();
  return extension == ".png" || extension == ".jpg";
}

void CheckBackgrounds(const std::vector<ThemeRecord>& themes,
                      std::vector<CatalogueProblem>& problems) {
  const auto sized = LoadSizeTable(problems);
  // Each picture is looked up once, so its problems are reported against the first set that uses
  // it.
  std::set<std::string> checked;
  for (const auto& theme : themes) {
    for (const auto& set : theme.LevelSets) {
      // A bad name is reported by the catalogue rules and cannot be looked up safely.
      if (!CatalogueCheck::IsPictureName(set.Background) || !checked.insert(set.Background).second)
        continue;
      const std::string where = CatalogueCheck::SetWhere(theme.Name, set.Name);
      if (!PictureFileExists(set.Background)) {
        problems.push_back({where, "background",
                            fmt::format("picture \"{}\" has no file under {}", set.Background,
                                        kBackgroundFolder)});
      }
      // Independent of the file check above, so one picture can give two problems.
      if (sized && !sized->contains(set.Background)) {
        problems.push_back({where, "background",
                            fmt::format("picture \"{}\" has no width and height in dimensions.json",
                                        set.Background)});
      }
    }
  }
}

// Returns one count per level in walk order, so the position in the result is the global level
// number that PrintSummary lists.
std::vector<int> CountExtraWords(const std::vector<ThemeRecord>& themes,
                                 const ExtraWordIndex& index, const DictionaryManager& dictionary) {
  std::vector<int> counts;
  for (const auto& theme : themes) {
    for (const auto& set : theme.LevelSets) {
      for (const auto& level : set.Levels) {
        int count = 0;
        for (const auto& word : index.Spellable(level.Characters)) {
          // Case is ignored because the index returns upper-case words while level words keep the
          // case they were loaded with.
          const bool isLevelWord =
              std::any_of(level.Words.begin(), level.Words.end(), [&](const PlacedWord& placed) {
                return Libraries::Extensions::StringExtensions::EqualsIgnoreCase(
                    std::string_view(placed.Word), std::string_view(word));
              });
          // The index only proposes candidates; the dictionary has the last word. If a wheel
          // spells ACT and CAT, both are in the dictionary and CAT is placed, the count is 1.
          if (!isLevelWord && dictionary.WordExistsInDictionary(word))
            ++count;
        }
        counts.push_back(count);
      }
    }
  }
  return counts;
}

}  // namespace

ValidationReport CatalogueValidator::Validate(const fs::path& assetsFolder,
                                              const CatalogueRules& rules) {
  // Must come before any loading, since the loaders below find their files through the resource
  // lookup. Its destructor also covers the early return.
  const Libraries::ScopedAssetsFolder scope(assetsFolder);
  ValidationReport report;
  auto& problems = report.Problems;

  // Declared outside the block so that the catalogue outlives the log capture, yet is constructed
  // inside it and inside the try.
  std::optional<LevelManager> catalogue;
  std::deque<ParseFailure> failures;
  {
    const LogCapture log;
    try {
      catalogue.emplace();
    } catch (const ResourceError& e) {
      // The only early return: without a catalogue there is nothing to check, and Themes stays
      // empty.
      problems.push_back({"catalogue", "parsing", e.what()});
      return report;
    }
    // A level's word strings are parsed, and a bad one logged, when the level is first asked
    // for: every level is asked for here, in order, so every string is read and logged.
    for ([[maybe_unused]] const auto& level : catalogue->Levels) {
    }
    failures = ParseFailures(log.Errors());
  }

  DictionaryManager dictionary;
  {
    // A capture of its own keeps dictionary errors apart from the catalogue's, and each line
    // becomes one problem.
    const LogCapture log;
    dictionary.Start();
    for (const auto& line : log.Errors())
      problems.push_back({"dictionary", "parsing", line});
  }
  // The same lines the dictionary holds, read the same way, to list what a wheel spells.
  std::vector<std::string> lines;
  // If the read fails, lines stays empty, the index proposes no words and every level's count is
  // 0.
  try {
    lines = JsonResource::ReadAllLines(DictionaryManager::DictionaryResource);
  } catch (const ResourceError&) {
    // Already reported by the dictionary's own load.
  }
  const auto inDictionary = [&](std::string_view word) {
    return dictionary.WordExistsInDictionary(word);
  };

  // The walk loads the resource a second time and can fail by itself. Problems found before that
  // are kept and the remaining checks still run.
  try {
    ReportParsing(catalogue->Levels, std::move(failures), problems);
  } catch (const ResourceError& e) {
    problems.push_back({"catalogue", "parsing", e.what()});
  }
  // Strings that did not parse and dropped repeats are already absent here, so the rules judge the
  // words the loader kept.
  report.Themes = ToRecords(catalogue->Levels);
  auto checked = CatalogueCheck::Check(report.Themes, rules, inDictionary);
  problems.insert(problems.end(), std::make_move_iterator(checked.begin()),
                  std::make_move_iterator(checked.end()));
  CheckBackgrounds(report.Themes, problems);

  report.Summary = CatalogueCheck::Summarise(report.Themes);
  report.ExtraWords = CountExtraWords(report.Themes, ExtraWordIndex(lines), dictionary);
  return report;
}

void CatalogueValidator::PrintSummary(const ValidationReport& report, std::ostream& out) {
  const auto& summary = report.Summary;
  int coinWords = 0;
  for (const auto& theme : report.Themes) {
    for (const auto& set : theme.LevelSets) {
      for (const auto& level : set.Levels) {
        coinWords += static_cast<int>(std::count_if(level.Words.begin(), level.Words.end(),
                                                    [](const PlacedWord& w) { return w.IsCoin; }));
      }
    }
  }
  out << fmt::format("{} themes, {} level sets, {} levels, {} words, {} coin words\n",
                     summary.Themes, summary.LevelSets, summary.Levels, summary.Words, coinWords);
  std::vector<std::string> sizes;
  // The index is the wheel size itself: a value of 40 at index 6 prints "6 letters 40". Sizes
  // without levels are left out.
  for (std::size_t size = 0; size < summary.LevelsPerWheelSize.size(); ++size) {
    if (summary.LevelsPerWheelSize[size] > 0)
      sizes.push_back(fmt::format("{} letters {}", size, summary.LevelsPerWheelSize[size]));
  }
  out << fmt::format("levels per wheel size: {}\n", fmt::join(sizes, ", "));
  // front and back below need at least one element.
  if (report.ExtraWords.empty())
    return;
  // Sorts a copy, because positions in ExtraWords are level numbers and are needed again below.
  auto sorted = report.ExtraWords;
  std::sort(sorted.begin(), sorted.end());
  // With an even count the median is the upper of the two middle values: 1, 3, 5, 9 gives 5.
  out << fmt::format("extra words per level: min {} / median {} / max {}\n", sorted.front(),
                     sorted[sorted.size() / 2], sorted.back());
  // Holds global level numbers, counted from 0.
  std::vector<int> none;
  for (std::size_t level = 0; level < report.ExtraWords.size(); ++level) {
    if (report.ExtraWords[level] == 0)
      none.push_back(static_cast<int>(level));
  }
  out << fmt::format("levels with no extra word: {}", none.size());
  if (!none.empty())
    out << fmt::format(" ({})", fmt::join(none, ", "));
  out << "\n";
}

// Writes nothing for a report that passed.
void CatalogueValidator::PrintProblems(const ValidationReport& report, std::ostream& out) {
  for (const auto& problem : report.Problems)
    out << fmt::format("{}: {}: {}\n", problem.Where, problem.Rule, problem.Detail);
}

}  // namespace Quorlane::Tools
