/*
 * Checks how LevelManager turns the catalogue Data/levels.json, nested as themes, level sets and
 * levels, into one flat list numbered from 0. Each case points the assets folder at a catalogue
 * before building the manager, since the constructor reads it. Structural faults make that
 * constructor throw a ResourceError, while a bad word string is only logged and left out, and not
 * before its level is first asked for. Log checks therefore have to follow the access to the level
 * concerned. Numbers past the end wrap round, and a wrapped level comes back with its progress
 * cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/LevelManager.h"
#include "tests/support/ScratchFolder.h"
#include "util/Log.h"
#include "util/Resources.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::ResourceError;
using Quorlane::Libraries::ScopedAssetsFolder;
using Quorlane::Manager::LevelManager;
using Quorlane::Model::UX::UXWord;

// Two themes of two sets each: 3 + 2 levels, then 2 + 1, so N = 8.
class Catalogue : public ::testing::Test {
 protected:
  // Members are built in this order: the folder and the log capture must be in place before the
  // manager loads.
  ScopedAssetsFolder assets{fs::path(GLIMMER_TEST_DATA_DIR) / "model/catalogue"};
  LogCapture log;
  LevelManager manager;
};

TEST_F(Catalogue, NumbersRestartPerSetAndPerTheme) {
  struct Expected {
    int theme, set, level, inSet;
  };
  // One row per level in global order. Row 5, for example, is {1, 0, 0, 2}: the first level of the
  // second theme, in a set of two, although its global number runs on to 5.
  const Expected expected[] = {{0, 0, 0, 3}, {0, 0, 1, 3}, {0, 0, 2, 3}, {0, 1, 0, 2},
                               {0, 1, 1, 2}, {1, 0, 0, 2}, {1, 0, 1, 2}, {1, 1, 0, 1}};
  // Fatal, so a longer list cannot index past the expected rows.
  ASSERT_EQ(manager.Levels.size(), std::size(expected));
  for (std::size_t i = 0; i < manager.Levels.size(); ++i) {
    const auto& level = *manager.Levels[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(level.GlobalLevelNumber, static_cast<int>(i));
    EXPECT_EQ(level.ThemeNumber, expected[i].theme);
    EXPECT_EQ(level.LevelSetNumber, expected[i].set);
    EXPECT_EQ(level.LevelNumber, expected[i].level);
    EXPECT_EQ(level.LevelsInLevelSet, expected[i].inSet);
    EXPECT_TRUE(level.WordsFound.Empty());
    // Letters and extra words do not exist until play creates them, which differs from the found
    // words, present but empty.
    EXPECT_FALSE(level.Letters);
    EXPECT_FALSE(level.ExtraWordsFound);
  }
  EXPECT_EQ(LevelManager::Instance, &manager);
}

TEST_F(Catalogue, EachLevelCarriesItsThemeAndSet) {
  const auto& first = *manager.GetLevelByGlobalLevelNumber(0);
  EXPECT_EQ(first.ThemeName, "Garden");
  EXPECT_EQ(first.ThemeColor, "#2E7D32");
  EXPECT_EQ(first.LevelSetName, "Seeds");
  EXPECT_EQ(first.LevelSetColor, "#81C784");
  EXPECT_EQ(first.BackgroundImageName, "meadow");
  EXPECT_EQ(first.Characters, "TEAN");
  ASSERT_EQ(first.Words.Count(), 3);
  EXPECT_EQ(first.Words[2].ActualWord, "NET");
  EXPECT_TRUE(first.Words[2].IsSpecial);
}

TEST_F(Catalogue, KeysInAnotherCaseReadAsWritten) {
  // Index 5 is the first level of the second theme, after the 3 + 2 levels of the first.
  const auto& tides = *manager.Levels[5];
  EXPECT_EQ(tides.ThemeName, "Harbour");
  EXPECT_EQ(tides.ThemeColor, "#1565C0");
  EXPECT_EQ(tides.LevelSetName, "Tides");
  EXPECT_EQ(tides.LevelSetColor, "#64B5F6");
  EXPECT_EQ(tides.BackgroundImageName, "bay");
  EXPECT_EQ(tides.Characters, "EMU");
  EXPECT_TRUE(tides.IsWordValid("emu"));
}

TEST_F(Catalogue, MissingNamesAndColoursStayEmpty) {
  const auto& pier = *manager.Levels[7];
  // An absent name must be no value at all, not an empty text.
  EXPECT_FALSE(pier.LevelSetName);
  EXPECT_FALSE(pier.LevelSetColor);
  EXPECT_EQ(pier.BackgroundImageName, "pier");
}

TEST_F(Catalogue, ARepeatedWordIsKeptOnceAtItsFirstPosition) {
  const auto& level = *manager.Levels[1];
  ASSERT_EQ(level.Words.Count(), 3);
  EXPECT_EQ(level.GetWord("sat")->Column, 0);
}

TEST(RepeatedWord, KeepsThePlaceOfItsFirstListingNotOfALaterOne) {
  // The repeat lies elsewhere in the grid, so keeping the later one shows.
  const ScopedAssetsFolder assets{fs::path(GLIMMER_TEST_DATA_DIR) / "model/repeated"};
  // Built after the assets folder is set, as the constructor reads from it.
  const LevelManager manager;
  const auto& level = *manager.Levels.at(0);
  std::vector<std::string> order;
  for (const UXWord& word : level.Words)
    order.push_back(word.ActualWord.value_or(""));
  // SAT stays second, and the column, row and direction below are those of its first listing.
  EXPECT_EQ(order, (std::vector<std::string>{"STAR", "SAT", "ART"}));
  const auto sat = level.GetWord("SAT");
  ASSERT_TRUE(sat);
  EXPECT_EQ(sat->Column, 0);
  EXPECT_EQ(sat->Row, 0);
  EXPECT_EQ(sat->Direction, Quorlane::Model::UX::Direction::Vertical);
}

TEST_F(Catalogue, BadWordStringsAreLoggedAndLeftOutAndAnEmptyLevelKeepsItsPlace) {
  // This access is what parses the level's words, so it must come before the log checks. In
  // "1,x,v,OPT" the second field is not a number, and the two good words remain.
  const auto& level = *manager.Levels[2];
  EXPECT_TRUE(log.Contains("Invalid metadata - 1,x,v,OPT"));
  EXPECT_EQ(level.Words.Count(), 2);
  EXPECT_FALSE(level.IsWordValid("opt"));

  // One string here has five fields and the other no numbers, so no word is left. The level still
  // holds index 6, which keeps the numbers after it unchanged.
  const auto& empty = *manager.Levels[6];
  EXPECT_TRUE(log.Contains("Invalid metadata - 1,2,h,A,B"));
  EXPECT_TRUE(log.Contains("Invalid metadata - a,b,c,d"));
  EXPECT_TRUE(empty.Words.Empty());
  EXPECT_EQ(empty.Characters, "ZZZ");
  EXPECT_TRUE(log.Contains("Level without words - global level 6"));
}

TEST_F(Catalogue, ABadWordStringIsLoggedOnceWhenItsLevelIsFirstAskedFor) {
  // Counts the error lines logged so far that contain the fragment, from a fresh reading of the
  // log at each call.
  const auto naming = [this](std::string_view fragment) {
    const auto lines = log.Errors();
    return std::count_if(lines.begin(), lines.end(), [fragment](const std::string& line) {
      return line.find(fragment) != std::string::npos;
    });
  };
  // A wrong count of fields names the string in its reason too.
  struct Logged {
    std::string_view fragment;
    std::size_t level;
    std::ptrdiff_t lines;
  };
  // Each row gives a fragment, the level whose first access logs it, and how many lines then
  // contain it.
  const Logged logged[] = {{"Invalid metadata - 1,x,v,OPT", 2, 1},
                           {"Invalid metadata - 1,2,h,A,B", 6, 2},
                           {"Invalid metadata - a,b,c,d", 6, 1},
                           {"Level without words", 6, 1}};
  // The first pass shows that lines appear only when their level is reached: at index 5 those of
  // level 6 still count 0, at index 6 they count 2, 1 and 1. The second pass shows that going over
  // the levels again adds none.
  for (int pass = 0; pass < 2; ++pass) {
    std::size_t handedOut = 0;
    for (const auto& level : manager.Levels) {
      // Indexing must give the very entry the iterator gave, and this second request for it must
      // not log again.
      EXPECT_EQ(level, manager.Levels[handedOut]);
      for (const Logged& line : logged) {
        const bool due = pass > 0 || handedOut >= line.level;
        EXPECT_EQ(naming(line.fragment), due ? line.lines : 0)
            << line.fragment << " at " << handedOut;
      }
      ++handedOut;
    }
    EXPECT_EQ(handedOut, manager.Levels.size());
  }
  // Unlike GetLevelByGlobalLevelNumber, at() does not wrap.
  EXPECT_THROW((void)manager.Levels.at(manager.Levels.size()), std::out_of_range);
}

TEST_F(Catalogue, NumbersPastTheLastLevelWrap) {
  const int n = static_cast<int>(manager.Levels.size());
  EXPECT_EQ(manager.GetLevelByGlobalLevelNumber(n), manager.GetLevelByGlobalLevelNumber(0));
  EXPECT_EQ(manager.GetLevelByGlobalLevelNumber(n + 5), manager.GetLevelByGlobalLevelNumber(5));
  // With 8 levels, 1999 % 8 is 7, the last level.
  EXPECT_EQ(manager.GetLevelByGlobalLevelNumber(1999), manager.Levels[1999 % n]);
}

TEST_F(Catalogue, AWrappedEntryIsHandedOutReset) {
  const int n = static_cast<int>(manager.Levels.size());
  auto level = manager.GetLevelByGlobalLevelNumber(5);
  // This level has a single word, so finding it ends the game.
  level->SetWordFound(*level->GetWord("emu"));
  level->AddExtraWordFound("mue");
  level->InitializeLettersIfNeeded();
  EXPECT_TRUE(level->IsGameOver());

  // Asked again within the catalogue it stands as it is: the level is still being played.
  EXPECT_TRUE(manager.GetLevelByGlobalLevelNumber(5)->IsGameOver());

  // 8 + 5 wraps to index 5. The same object is reset in place, so the pointer held above sees the
  // cleared progress too; the words themselves stay.
  const auto& again = manager.GetLevelByGlobalLevelNumber(n + 5);
  EXPECT_EQ(again, level);
  EXPECT_TRUE(again->WordsFound.Empty());
  EXPECT_FALSE(again->ExtraWordsFound);
  EXPECT_FALSE(again->Letters);
  EXPECT_FALSE(again->IsGameOver());
  EXPECT_EQ(again->Words.Count(), 1);
}

// A catalogue written by the test itself, for the mapping's rules on keys and nulls.
class InlineCatalogue : public ::testing::Test {
 protected:
  // The body runs after the members are initialised, so root is already set.
  InlineCatalogue() { fs::create_directories(root / "Data"); }
  ~InlineCatalogue() override { fs::remove_all(root); }

  LevelManager Load(std::string_view json) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // manager reads it.
    std::ofstream(root / "Data/levels.json") << json;
    // Returned as a temporary, the manager is built directly in the caller's variable, with no
    // copy or move.
    return LevelManager();
  }

  // A folder of its own: the fixture's cases run side by side.
  fs::path root = Quorlane::Testing::CaseFolder("catalogue");
  // Must stay below root, which it is initialised from.
  ScopedAssetsFolder assets{root};
  LogCapture log;
};

TEST_F(InlineCatalogue, ALaterKeyOverridesAnEarlierOneOfTheSameMember) {
  // "Name" and "name" address one member and the last one wins. A repeated word list replaces the
  // earlier list rather than adding to it, so AT is no longer valid.
  const LevelManager manager = Load(
      R"([{"Name":"A","name":"B","LevelSets":[{"Levels":[)"
      R"({"Characters":"AT","CHARACTERS":"TA","Words":["0,0,h,AT"],"words":["0,0,h,TA"]}]}]}])");
  const auto& level = *manager.Levels.at(0);
  EXPECT_EQ(level.ThemeName, "B");
  EXPECT_EQ(level.Characters, "TA");
  EXPECT_TRUE(level.IsWordValid("TA"));
  EXPECT_FALSE(level.IsWordValid("AT"));
}

TEST_F(InlineCatalogue, NullTextsAreNoneAndANullWordIsLoggedAndLeftOut) {
  // An unknown key and negative coins are accepted, and so is an empty word list, whereas a
  // missing one stops loading.
  const LevelManager manager =
      Load(R"([{"Name":null,"Extra":{"x":[1]},"LevelSets":[{"Color":null,"Levels":[)"
           R"({"Characters":"AT","Coins":-3,"Words":[null,"0,0,h,AT"]},)"
           R"({"Characters":"TA","Words":[]}]}]}])");
  ASSERT_EQ(manager.Levels.size(), 2u);
  const auto& first = *manager.Levels[0];
  EXPECT_FALSE(first.ThemeName);
  EXPECT_FALSE(first.LevelSetColor);
  EXPECT_EQ(first.Words.Count(), 1);
  // The null word is logged with nothing after the dash.
  EXPECT_TRUE(log.Contains("Invalid metadata - "));
  EXPECT_EQ(manager.Levels[1]->GlobalLevelNumber, 1);
  // The level without words still counts towards its set.
  EXPECT_EQ(manager.Levels[1]->LevelsInLevelSet, 2);
  EXPECT_TRUE(log.Contains("Level without words - global level 1"));
}

TEST(CatalogueText, AByteOrderMarkAtItsHeadIsSkippedAndLettersOutsideAsciiAreRead) {
  const fs::path root = fs::path(::testing::TempDir()) / "catalogue-byte-order-mark";
  fs::remove_all(root);
  fs::create_directories(root / "Data");
  std::ofstream(root / "Data/levels.json", std::ios::binary)
      << "\xEF\xBB\xBF"
         R"([{"LevelSets":[{"Levels":[)"
         R"({"Characters":"\u00c9T\u00c9","Words":["0,0,h,\u00c9T\u00c9"]}]}]}])";
  {
    ScopedAssetsFolder assets(root);
    const LevelManager manager;
    ASSERT_EQ(manager.Levels.size(), 1u);
    const auto& level = *manager.Levels[0];
    EXPECT_EQ(level.Characters, "\xC3\x89T\xC3\x89");
    EXPECT_TRUE(level.IsWordValid("\xC3\xA9t\xC3\xA9"));
    // Columns count letters, not bytes: the word is five bytes long in UTF-8 but three letters
    // wide.
    EXPECT_EQ(level.GetColumns(), 3);
  }
  fs::remove_all(root);
}

// The name serves as both the folder suffix and the test name, so it must be unique and made of
// characters a test name allows.
struct BrokenCatalogue {
  const char* name;
  const char* json;  // nullptr: no catalogue file at all
  const char* fragment;
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const BrokenCatalogue& c, std::ostream* os) {
  *os << c.name;
}

class BrokenCatalogueTest : public ::testing::TestWithParam<BrokenCatalogue> {
 protected:
  void SetUp() override {
    root = fs::path(::testing::TempDir()) / ("catalogue-" + std::string(GetParam().name));
    // Clears what an interrupted run may have left, which matters most for the case that expects
    // no file.
    fs::remove_all(root);
    fs::create_directories(root / "Data");
    if (GetParam().json != nullptr)
      std::ofstream(root / "Data/levels.json") << GetParam().json;
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
};

TEST_P(BrokenCatalogueTest, StopsLoadingWithOneErrorNamingTheFileAndWhy) {
  ScopedAssetsFolder assets(root);
  LogCapture log;
  try {
    LevelManager manager;
    // Reached only when the constructor did not throw.
    FAIL() << "loaded";
  } catch (const ResourceError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("Data\\levels"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().fragment), std::string::npos) << message;
  }
  // No destructor runs for an object whose constructor threw, so a failed load must itself leave
  // Instance null.
  EXPECT_EQ(LevelManager::Instance, nullptr);
}

// Indexes in the messages start at 0, and members are named in their standard spelling even when
// the catalogue writes "coins". A single empty set is no fault, but a catalogue without a level in
// total is. WordAsNumber puts an empty set first, so its path must say LevelSets[1] and not count
// only sets that hold levels. 2147483648 is one more than the largest signed 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogueTest,
    ::testing::Values(
        BrokenCatalogue{"Missing", nullptr, "not found"},
        BrokenCatalogue{"NotJson", "[{\"Name\": ", "not valid JSON"},
        BrokenCatalogue{"NoLevelAtAll", "[]", "holds no level"},
        BrokenCatalogue{"EmptySets", R"([{"LevelSets":[{"Levels":[]}]}])", "holds no level"},
        BrokenCatalogue{"NoLevelSets", R"([{"Name":"A"}])", "theme 0 lacks \"LevelSets\""},
        BrokenCatalogue{"NoLevels", R"([{"LevelSets":[{"Name":"S"}]}])",
                        "theme 0, level set 0 lacks \"Levels\""},
        BrokenCatalogue{"NoWords", R"([{"LevelSets":[{"Levels":[{"Characters":"AB"}]}]}])",
                        "level 0 lacks \"Words\""},
        BrokenCatalogue{"NoCharacters",
                        R"([{"LevelSets":[{"Levels":[{"Words":["0,0,h,AB"]},{"Words":[]}]}]}])",
                        "level 0 lacks \"Characters\""},
        BrokenCatalogue{"NullCoins",
                        R"([{"LevelSets":[{"Levels":[{"Characters":"A","Coins":null}]}]}])",
                        "Coins: null"},
        BrokenCatalogue{"ObjectRoot", R"({"LevelSets":[]})", "not valid JSON"},
        BrokenCatalogue{"NullTheme", "[null]", "theme 0 lacks \"LevelSets\""},
        BrokenCatalogue{"ThemeAsText", R"(["Garden"])", "[0]: not valid JSON"},
        BrokenCatalogue{"NullCoinsInLowerCase",
                        R"([{"LevelSets":[{"Levels":[{"Characters":"A","coins":null}]}]}])",
                        "[0].LevelSets[0].Levels[0].Coins: null"},
        BrokenCatalogue{"CoinsOutside32Bits",
                        R"([{"LevelSets":[{"Levels":[{"Characters":"A","Coins":2147483648}]}]}])",
                        "Coins: 2147483648 is outside 32 bits"},
        BrokenCatalogue{
            "WordAsNumber",
            R"([{"LevelSets":[{"Levels":[]},{"Levels":[{"Characters":"A","Words":["0,0,h,A",7]}]}]}])",
            "[0].LevelSets[1].Levels[0].Words[1]: not valid JSON"},
        BrokenCatalogue{"NameAsNumber", R"([{"LevelSets":[{"Name":5,"Levels":[]}]}])",
                        "[0].LevelSets[0].Name: not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
