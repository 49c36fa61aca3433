#include "model/LevelManager.h"

#include <simdjson.h>

#include <fmt/format.h>

#include <limits>
#include <optional>

#include "model/CatalogueJson.h"
#include "util/JsonMapping.h"
#include "util/Log.h"
#include "util/Resources.h"

namespace Quorlane::Manager {
namespace {

namespace dom = simdjson::dom;
using Libraries::Log;
using Libraries::ResourceError;
using Libraries::Resources;
using Libraries::Json::JsonError;
using Libraries::Json::JsonRecord;
using Libraries::Json::Detail::FindMember;
using Libraries::Json::Detail::MemberNames;
using Model::Data::Level;
using Model::Data::LevelSet;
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
// built in its place in the set, since copies and moves of every word showed in the load.
void AddWord(UXWordSet& words, std::string_view text) {
  words.EmplaceIf(
      [text](const UXWord& word) {
        // A word without text cannot be hashed: it was logged by the constructor and stays out.
        if (!word.ActualWord)
          return false;
        if (!UXLevel::FitsGrid(word)) {
          Log::Error(fmt::format("Word outside the grid, left out - {}", text));
          return false;
        }
        return true;
      },
      text);
}

UXWordSet ParseWords(const std::vector<std::string>& metadata) {
  UXWordSet words;
  words.Reserve(metadata.size());
  for (const std::string& text : metadata)
    AddWord(words, text);
  return words;
}

// The position of a member in its record's description, for a switch over keys; evaluated
// while compiling, so a misspelt name fails the build.
template <typename T>
constexpr int MemberIndex(std::string_view name) {
  constexpr auto names = MemberNames<T>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name)
      return static_cast<int>(i);
  }
  throw "no such member";
}

// simdjson's count saturates at 0xFFFFFF elements; past that the array is walked.
std::size_t CountOf(dom::array array) {
  std::size_t count = array.size();
  if (count < 0xFFFFFF)
    return count;
  count = 0;
  for ([[maybe_unused]] dom::element element : array)
    ++count;
  return count;
}

template <typename Where>
void Check(simdjson::error_code error, const Where& where) {
  if (error) {
    throw JsonError(where(), std::string("not valid JSON of the expected shape: ") +
                                 simdjson::error_message(error));
  }
}

// An object, or none for null: a record read from null keeps only empty members.
template <typename Where>
std::optional<dom::object> ReadObject(dom::element value, const Where& where) {
  if (value.is_null())
    return std::nullopt;
  dom::object object;
  Check(value.get_object().get(object), where);
  return object;
}

template <typename Where>
std::optional<dom::array> ReadList(dom::element value, const Where& where) {
  if (value.is_null())
    return std::nullopt;
  dom::array array;
  Check(value.get_array().get(array), where);
  return array;
}

template <typename Where>
std::optional<std::string_view> ReadText(dom::element value, const Where& where) {
  if (value.is_null())
    return std::nullopt;
  std::string_view text;
  Check(value.get_string().get(text), where);
  return text;
}

// Coins plays no part, but a value the mapping would refuse still fails the load.
template <typename Where>
void CheckInt32(dom::element value, const Where& where) {
  if (value.is_null())
    throw JsonError(where(), "null for an integer");
  std::int64_t number = 0;
  Check(value.get_int64().get(number), where);
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    throw JsonError(where(), fmt::format("{} is outside 32 bits", number));
  }
}

std::string ThemePath(std::size_t t) {
  return fmt::format("[{}]", t);
}
std::string SetPath(std::size_t t, std::size_t s) {
  return fmt::format("[{}].LevelSets[{}]", t, s);
}
std::string LevelPath(std::size_t t, std::size_t s, std::size_t l) {
  return fmt::format("[{}].LevelSets[{}].Levels[{}]", t, s, l);
}

// The catalogue read from simdjson's DOM straight into the puzzle states, with the JSON
// mapping's rules (util/JsonMapping.h): keys matched exactly, then ignoring case; unknown
// keys skipped; null is none for texts and lists and an empty record for an object; null or
// a number outside 32 bits for Coins, and any wrong type, fails the load with the mapping's
// path ("[0].LevelSets[1].Levels[2].Words[3]"). The records' vectors of strings, and the
// on-demand parser's kernel for the baseline target, were most of the load's time.
class CatalogueReader {
 public:
  explicit CatalogueReader(std::string_view resourcePath) : resourcePath(resourcePath) {}

  std::vector<std::shared_ptr<UXLevel>> Read(dom::element root) {
    dom::array themes;
    Check(root.get_array().get(themes), [] { return std::string(); });
    CollectSets(themes);
    std::size_t total = 0;
    for (const SetFields& set : sets)
      total += CountOf(set.Levels);
    std::vector<std::shared_ptr<UXLevel>> levels;
    levels.reserve(total);
    for (const SetFields& set : sets)
      ReadLevels(set, levels);
    if (levels.empty())
      throw ResourceError(fmt::format("level catalogue {} holds no level", resourcePath));
    return levels;
  }

 private:
  struct ThemeFields {
    std::optional<std::string_view> Name;
    std::optional<std::string_view> Color;
  };
  struct SetFields {
    std::size_t Theme = 0;
    std::size_t Set = 0;
    std::optional<std::string_view> Name;
    std::optional<std::string_view> Background;
    std::optional<std::string_view> Color;
    dom::array Levels;
  };

  // Every level set with its theme's and its own texts, in resource order, so that the
  // levels are counted before the list is reserved.
  void CollectSets(dom::array themeList) {
    themeFields.reserve(CountOf(themeList));
    std::size_t t = 0;
    for (dom::element element : themeList) {
      ThemeFields& theme = themeFields.emplace_back();
      std::optional<dom::array> setList;
      const auto where = [t](std::string_view member) {
        return [t, member] { return fmt::format("{}.{}", ThemePath(t), member); };
      };
      if (const auto object = ReadObject(element, [t] { return ThemePath(t); })) {
        for (const dom::key_value_pair field : *object) {
          switch (FindMember<Theme>(field.key)) {
            case MemberIndex<Theme>("Name"):
              theme.Name = ReadText(field.value, where("Name"));
              break;
            case MemberIndex<Theme>("Color"):
              theme.Color = ReadText(field.value, where("Color"));
              break;
            case MemberIndex<Theme>("LevelSets"):
              setList = ReadList(field.value, where("LevelSets"));
              break;
            default:
              break;
          }
        }
      }
      if (!setList)
        Lacks(resourcePath, ThemeWhere(t), "LevelSets");
      CollectSetsOf(t, *setList);
      ++t;
    }
  }

  void CollectSetsOf(std::size_t t, dom::array setList) {
    std::size_t s = 0;
    for (dom::element element : setList) {
      SetFields set{t, s, {}, {}, {}, {}};
      std::optional<dom::array> levelList;
      const auto where = [t, s](std::string_view member) {
        return [t, s, member] { return fmt::format("{}.{}", SetPath(t, s), member); };
      };
      if (const auto object = ReadObject(element, [t, s] { return SetPath(t, s); })) {
        for (const dom::key_value_pair field : *object) {
          switch (FindMember<LevelSet>(field.key)) {
            case MemberIndex<LevelSet>("Name"):
              set.Name = ReadText(field.value, where("Name"));
              break;
            case MemberIndex<LevelSet>("Background"):
              set.Background = ReadText(field.value, where("Background"));
              break;
            case MemberIndex<LevelSet>("Color"):
              set.Color = ReadText(field.value, where("Color"));
              break;
            case MemberIndex<LevelSet>("Levels"):
              levelList = ReadList(field.value, where("Levels"));
              break;
            default:
              break;
          }
        }
      }
      if (!levelList)
        Lacks(resourcePath, SetWhere(t, s), "Levels");
      set.Levels = *levelList;
      sets.push_back(set);
      ++s;
    }
  }

  void ReadLevels(const SetFields& set, std::vector<std::shared_ptr<UXLevel>>& levels) {
    const std::size_t t = set.Theme;
    const std::size_t s = set.Set;
    const int inSet = static_cast<int>(CountOf(set.Levels));
    std::size_t l = 0;
    for (dom::element element : set.Levels) {
      const auto where = [t, s, l](std::string_view member) {
        return [t, s, l, member] { return fmt::format("{}.{}", LevelPath(t, s, l), member); };
      };
      std::optional<std::string_view> characters;
      std::optional<dom::array> wordList;
      if (const auto object = ReadObject(element, [t, s, l] { return LevelPath(t, s, l); })) {
        for (const dom::key_value_pair field : *object) {
          switch (FindMember<Level>(field.key)) {
            case MemberIndex<Level>("Characters"):
              characters = ReadText(field.value, where("Characters"));
              break;
            case MemberIndex<Level>("Coins"):
              CheckInt32(field.value, where("Coins"));
              break;
            case MemberIndex<Level>("Words"):
              wordList = ReadList(field.value, where("Words"));
              break;
            default:
              break;
          }
        }
      }
      if (!wordList)
        Lacks(resourcePath, LevelWhere(t, s, l), "Words");
      if (!characters)
        Lacks(resourcePath, LevelWhere(t, s, l), "Characters");

      auto entry = std::make_shared<UXLevel>();
      entry->ThemeNumber = static_cast<int>(t);
      entry->ThemeName = themeFields[t].Name;
      entry->ThemeColor = themeFields[t].Color;
      entry->LevelSetNumber = static_cast<int>(s);
      entry->LevelSetName = set.Name;
      entry->LevelSetColor = set.Color;
      entry->LevelNumber = static_cast<int>(l);
      entry->Characters = characters;
      entry->LevelsInLevelSet = inSet;
      entry->GlobalLevelNumber = static_cast<int>(levels.size());
      entry->BackgroundImageName = set.Background;
      ReadWords(*wordList, entry->Words, where("Words"));
      if (entry->Words.Empty()) {
        Log::Error(fmt::format("Level without words - global level {} ({})",
                               entry->GlobalLevelNumber, LevelWhere(t, s, l)));
      }
      levels.push_back(std::move(entry));
      ++l;
    }
  }

  template <typename Where>
  static void ReadWords(dom::array list, UXWordSet& words, const Where& where) {
    words.Reserve(CountOf(list));
    std::size_t w = 0;
    for (dom::element element : list) {
      // A null entry is an empty text, which the word's parse reports.
      const auto text =
          ReadText(element, [&where, w] { return fmt::format("{}[{}]", where(), w); });
      AddWord(words, text.value_or(std::string_view()));
      ++w;
    }
  }

  std::string_view resourcePath;
  std::vector<ThemeFields> themeFields;
  std::vector<SetFields> sets;
};

dom::parser& CatalogueParser() {
  // Kept so that its buffers are allocated once; loads never nest.
  static dom::parser parser;
  return parser;
}

}  // namespace

LevelManager::LevelManager(std::string_view resourcePath)
    : Levels(Parse(Resources::LoadText(resourcePath, simdjson::SIMDJSON_PADDING), resourcePath)) {
  // Claimed only once loading succeeded: a failed start leaves the previous one in place.
  ClaimInstance();
}

std::vector<std::shared_ptr<UXLevel>> LevelManager::Parse(const std::string& json,
                                                          std::string_view resourcePath) {
  try {
    dom::element root;
    // Parsed in place when the text has simdjson's padding spare; copied otherwise.
    Check(CatalogueParser().parse(json).get(root), [] { return std::string(); });
    return CatalogueReader(resourcePath).Read(root);
  } catch (const JsonError& e) {
    throw ResourceError(fmt::format("resource {} could not be read: {}", resourcePath, e.what()));
  }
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
