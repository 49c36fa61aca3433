#include "model/LevelManager.h"

#include <simdjson.h>

#include <fmt/format.h>

#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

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

// A word string read into the level's set, a later equal word dropped, as
// EnumerableExtensions::ToSet does; built in its place in the set, since copies and moves of
// every word showed. One that makes no word of its level is logged and left out: a word that
// does not parse by its constructor, one outside the grid here.
void AddWord(UXWordSet& words, std::string_view text) {
  if (UXWord::IsPlainWithin(text, UXLevel::MaxGridSide)) {
    words.EmplaceIf([](const UXWord&) { return true; }, text, UXWord::Unlogged{});
    return;
  }
  words.EmplaceIf(
      [text](const UXWord& word) {
        // A word without text cannot be hashed: its constructor logged why.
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

// The catalogue checked on simdjson's DOM with the JSON mapping's rules (util/JsonMapping.h):
// keys matched exactly, then ignoring case, a later key overriding an earlier one; unknown keys
// skipped; null is none for texts and lists and an empty record for an object; null or a
// number outside 32 bits for Coins, and any wrong type, fails the load with the mapping's path
// ("[0].LevelSets[1].Levels[2].Words[3]"). The levels keep only where their texts lie in the
// DOM; their word strings are parsed, and a bad one logged, when the level is first built.
class CatalogueReader {
 public:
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
  struct LevelFields {
    std::string_view Characters;
    dom::array Words;
    std::uint32_t Set = 0;
    std::uint32_t Number = 0;
  };

  explicit CatalogueReader(std::string_view resourcePath) : resourcePath(resourcePath) {}

  void Read(dom::element root) {
    dom::array themeList;
    Check(root.get_array().get(themeList), [] { return std::string(); });
    CollectSets(themeList);
    std::size_t total = 0;
    for (const SetFields& set : sets)
      total += CountOf(set.Levels);
    levels.reserve(total);
    for (std::size_t s = 0; s < sets.size(); ++s)
      ReadLevels(s);
    if (levels.empty())
      throw ResourceError(fmt::format("level catalogue {} holds no level", resourcePath));
  }

  std::vector<ThemeFields> themes;
  std::vector<SetFields> sets;
  std::vector<LevelFields> levels;

 private:
  // Every level set with its theme's and its own texts, in resource order, so that the
  // levels are counted before their list is reserved.
  void CollectSets(dom::array themeList) {
    themes.reserve(CountOf(themeList));
    std::size_t t = 0;
    for (dom::element element : themeList) {
      ThemeFields& theme = themes.emplace_back();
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

  void ReadLevels(std::size_t setIndex) {
    const SetFields& set = sets[setIndex];
    const std::size_t t = set.Theme;
    const std::size_t s = set.Set;
    std::size_t l = 0;
    for (dom::element element : set.Levels) {
      const auto where = [t, s, l](std::string_view member) {
        return [t, s, l, member] { return fmt::format("{}.{}", LevelPath(t, s, l), member); };
      };
      std::optional<std::string_view> characters;
      std::optional<dom::array> wordList;
      if (const auto object = ReadObject(element, [t, s, l] { return LevelPath(t, s, l); })) {
        // The iterator's key and value, not a key_value_pair: the pair's copy was stored in two
        // halves and read back whole, a stall on every key of every level.
        for (auto field = object->begin(), end = object->end(); field != end; ++field) {
          switch (FindMember<Level>(field.key())) {
            case MemberIndex<Level>("Characters"):
              characters = ReadText(field.value(), where("Characters"));
              break;
            case MemberIndex<Level>("Coins"):
              CheckInt32(field.value(), where("Coins"));
              break;
            case MemberIndex<Level>("Words"):
              wordList = ReadList(field.value(), where("Words"));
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
      CheckWordTypes(*wordList, where("Words"));
      levels.push_back({*characters, *wordList, static_cast<std::uint32_t>(setIndex),
                        static_cast<std::uint32_t>(l)});
      ++l;
    }
  }

  // Each word string is a string or null (an empty text, which its level's build reports).
  // Only the parser's tape is read: the strings' text is first read when their level is built.
  template <typename Where>
  static void CheckWordTypes(dom::array list, const Where& where) {
    std::size_t w = 0;
    for (dom::element element : list) {
      const dom::element_type type = element.type();
      if (type != dom::element_type::STRING && type != dom::element_type::NULL_VALUE)
        Check(simdjson::INCORRECT_TYPE, [&where, w] { return fmt::format("{}[{}]", where(), w); });
      ++w;
    }
  }

  std::string_view resourcePath;
};

std::optional<std::string> Copy(std::optional<std::string_view> text) {
  if (!text)
    return std::nullopt;
  return std::string(*text);
}

// Parsers are kept between loads, as their buffers are large and a fresh one pays for fresh
// pages: a catalogue borrows the spare one while it lives, since its levels are built from the
// parser's document, and hands it back.
class ParserLoan {
 public:
  ParserLoan() {
    const std::lock_guard lock(SpareLock());
    parser = std::move(Spare());
    if (!parser)
      parser = std::make_unique<dom::parser>();
  }
  ~ParserLoan() {
    const std::lock_guard lock(SpareLock());
    if (!Spare())
      Spare() = std::move(parser);
  }
  ParserLoan(const ParserLoan&) = delete;
  ParserLoan& operator=(const ParserLoan&) = delete;

  dom::parser& Parser() { return *parser; }

 private:
  static std::mutex& SpareLock() {
    static std::mutex lock;
    return lock;
  }
  static std::unique_ptr<dom::parser>& Spare() {
    static std::unique_ptr<dom::parser> spare;
    return spare;
  }

  std::unique_ptr<dom::parser> parser;
};

}  // namespace

// The parsed catalogue, its checked index of levels and the puzzle states built so far.
class LevelManager::Catalogue {
 public:
  // Parsed in place when the text has simdjson's padding spare; copied otherwise.
  Catalogue(std::string_view json, std::size_t spare, std::string_view resourcePath) {
    try {
      dom::element root;
      Check(loan.Parser()
                .parse(json.data(), json.size(), spare < simdjson::SIMDJSON_PADDING)
                .get(root),
            [] { return std::string(); });
      CatalogueReader reader(resourcePath);
      reader.Read(root);
      themes = std::move(reader.themes);
      sets = std::move(reader.sets);
      levels = std::move(reader.levels);
    } catch (const JsonError& e) {
      throw ResourceError(fmt::format("resource {} could not be read: {}", resourcePath, e.what()));
    }
    built.resize(levels.size());
  }

  std::size_t Size() const { return levels.size(); }

  const std::shared_ptr<UXLevel>& At(std::size_t i) {
    std::shared_ptr<UXLevel>& level = built[i];
    if (!level)
      level = Build(i);
    return level;
  }

 private:
  std::shared_ptr<UXLevel> Build(std::size_t i) const {
    const auto& fields = levels[i];
    const auto& set = sets[fields.Set];
    const auto& theme = themes[set.Theme];
    auto entry = std::make_shared<UXLevel>();
    entry->ThemeNumber = static_cast<int>(set.Theme);
    entry->ThemeName = Copy(theme.Name);
    entry->ThemeColor = Copy(theme.Color);
    entry->LevelSetNumber = static_cast<int>(set.Set);
    entry->LevelSetName = Copy(set.Name);
    entry->LevelSetColor = Copy(set.Color);
    entry->LevelNumber = static_cast<int>(fields.Number);
    entry->Characters = std::string(fields.Characters);
    entry->LevelsInLevelSet = static_cast<int>(CountOf(set.Levels));
    entry->GlobalLevelNumber = static_cast<int>(i);
    entry->BackgroundImageName = Copy(set.Background);
    entry->Words.Reserve(CountOf(fields.Words));
    for (dom::element element : fields.Words) {
      // Checked at load: a string or null.
      std::string_view text;
      if (!element.is_null())
        text = element.get_string().value_unsafe();
      AddWord(entry->Words, text);
    }
    if (entry->Words.Empty()) {
      Log::Error(fmt::format("Level without words - global level {} ({})", i,
                             LevelWhere(set.Theme, set.Set, fields.Number)));
    }
    return entry;
  }

  ParserLoan loan;
  std::vector<CatalogueReader::ThemeFields> themes;
  std::vector<CatalogueReader::SetFields> sets;
  std::vector<CatalogueReader::LevelFields> levels;
  std::vector<std::shared_ptr<UXLevel>> built;
};

LevelManager::LevelList::LevelList() = default;
LevelManager::LevelList::LevelList(std::unique_ptr<Catalogue> catalogue)
    : catalogue(std::move(catalogue)) {}
LevelManager::LevelList::LevelList(LevelList&&) noexcept = default;
LevelManager::LevelList& LevelManager::LevelList::operator=(LevelList&&) noexcept = default;
LevelManager::LevelList::~LevelList() = default;

std::size_t LevelManager::LevelList::size() const {
  return catalogue ? catalogue->Size() : 0;
}

const LevelManager::LevelList::value_type& LevelManager::LevelList::operator[](
    std::size_t i) const {
  return catalogue->At(i);
}

const LevelManager::LevelList::value_type& LevelManager::LevelList::at(std::size_t i) const {
  if (i >= size())
    throw std::out_of_range(fmt::format("no level {} in a catalogue of {}", i, size()));
  return catalogue->At(i);
}

LevelManager::LevelManager(std::string_view resourcePath) {
  const Libraries::FileBytes json =
      Resources::LoadUnfilled(resourcePath, simdjson::SIMDJSON_PADDING);
  Levels = LevelList(
      std::make_unique<Catalogue>(json.View(), json.capacity() - json.size(), resourcePath));
  // Claimed only once loading succeeded: a failed start leaves the previous one in place.
  ClaimInstance();
}

std::vector<std::shared_ptr<UXLevel>> LevelManager::Parse(const std::string& json,
                                                          std::string_view resourcePath) {
  Catalogue catalogue(json, json.capacity() - json.size(), resourcePath);
  std::vector<std::shared_ptr<UXLevel>> levels;
  levels.reserve(catalogue.Size());
  for (std::size_t i = 0; i < catalogue.Size(); ++i)
    levels.push_back(catalogue.At(i));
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
