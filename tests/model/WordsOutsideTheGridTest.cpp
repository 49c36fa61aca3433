/*
 * Checks that a word enters a level only when its letters lie in columns and rows 0 to 255. The
 * first test asks UXLevel::FitsGrid directly, with words parsed from metadata text. The second
 * writes a catalogue to a temporary folder and lets a LevelManager load it, so that the rule is
 * seen at work in loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/LevelManager.h"
#include "model/UXLevel.h"
#include "util/Log.h"
#include "util/Resources.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::ScopedAssetsFolder;
using Quorlane::Manager::LevelManager;
using Quorlane::Model::UX::UXLevel;
using Quorlane::Model::UX::UXWord;

TEST(WordsOutsideTheGrid, FitOnlyWithinTheBoundFromRowAndColumnZero) {
  struct Case {
    // The column comes first, then the row; h runs along the columns and v along the rows.
    const char* metadata;
    bool fits;
  };
  // TEA at column 253 ends at 253 + 2 = 255 and fits; at 254 it would end at 256 and does not.
  for (const Case& c :
       {Case{"0,0,h,TEA", true}, Case{"253,255,h,TEA", true}, Case{"254,255,h,TEA", false},
        Case{"255,253,v,TEA", true}, Case{"0,254,v,TEA", false}, Case{"-1,0,h,TEA", false},
        Case{"0,-1,v,TEA", false}, Case{"0,2147483647,v,TEA", false},
        Case{"2147483647,0,h,TEA", false}, Case{"256,0,v,A", false},
        // Counted in letters (code points), each one cell whatever its bytes.
        Case{"255,0,h,\xF0\x9F\x98\x80", true}, Case{"0,255,v,\xF0\x9F\x98\x80X", false},
        Case{"0,250,v,\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},
        Case{"0,251,v,\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false}}) {
    EXPECT_EQ(UXLevel::FitsGrid(UXWord(c.metadata)), c.fits) << c.metadata;
  }
}

// Such a word would have the tile area allocate rows × columns cells.
TEST(WordsOutsideTheGrid, AreLoggedAndLeftOutOfTheCatalogue) {
  const fs::path root = fs::path(::testing::TempDir()) / "catalogue-words-outside-the-grid";
  fs::remove_all(root);
  fs::create_directories(root / "Data");
  std::ofstream(root / "Data/levels.json")
      << R"([{"LevelSets":[{"Levels":[{"Characters":"TEA",)"
      << R"("Words":["0,0,h,TEA","0,2147483647,v,EAT","100000,100000,h,ATE"]}]}]}])";
  {
    // The folder and the log capture must both stand before the manager, which loads the levels as
    // it is constructed.
    const ScopedAssetsFolder assets(root);
    LogCapture log;
    LevelManager manager;
    const auto& level = manager.Levels.at(0);
    EXPECT_EQ(level->Words.Count(), 1);
    // One row of three columns: the words left out do not stretch the level's size.
    EXPECT_EQ(level->GetRows(), 1);
    EXPECT_EQ(level->GetColumns(), 3);
    EXPECT_TRUE(log.Contains("Word outside the grid, left out - 0,2147483647,v,EAT"));
    EXPECT_TRUE(log.Contains("Word outside the grid, left out - 100000,100000,h,ATE"));
  }
  fs::remove_all(root);
}

}  // namespace
