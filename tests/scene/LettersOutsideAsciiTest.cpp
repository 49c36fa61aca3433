#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/StorageUtility.h"
#include "playfield/LevelCompleteDialog.h"
#include "scene/KeyboardPlay.h"
#include "tests/scene/SceneFixture.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Game::KeyboardPlay;
using Quorlane::Game::PlayKey;
using Quorlane::Libraries::Utility::StorageUtility;

// ÉTÉS across the top row and ÉTÉ down from its third letter:
//   É T É S
//   . . T .
//   . . É .
const std::string kWheel = "\xC3\x89T\xC3\x89S";
const std::string kAcross = "\xC3\x89T\xC3\x89S";
const std::string kDown = "\xC3\x89T\xC3\x89";
const std::string kDownLower = "\xC3\xA9t\xC3\xA9";

// Levels whose letters lie outside ASCII, played through the real scene: from the
// catalogue, and from a save.
class LettersOutsideAscii : public SceneTest {
 protected:
  // The scene fixture's assets with a catalogue of one such level (and one after it).
  fs::path CatalogueOfOurOwn() {
    const fs::path assets = folder.parent_path() / "assets";
    fs::copy(FixtureAssets(), assets, fs::copy_options::recursive);
    std::ofstream(assets / "Data/levels.json", std::ios::binary)
        << R"([{"Name":"Fixture","LevelSets":[{"Name":"Accents","Background":"misty-harbour",)"
        << R"("Color":"#3366CC","Levels":[{"Characters":")" << kWheel << R"(","Words":["0,0,h,)"
        << kAcross << R"(","2,0,v,)" << kDown << R"("]},)"
        << R"({"Characters":"DOG","Words":["0,0,h,DOG"]}]}]}])";
    return assets;
  }

  // Spells the word, then runs until the level-complete dialog opens; false if it never does.
  bool SpellTheLastWord(const std::string& word) {
    player->Spell(word);
    for (int frame = 0; frame < 300; ++frame) {
      player->Frames(1);
      if (game->LevelCompleteDialog->Object().ActiveInHierarchy())
        return true;
    }
    return false;
  }
};

TEST_F(LettersOutsideAscii, ACatalogueLevelShowsItsLettersRevealsItsTilesAndEnds) {
  Start(CatalogueOfOurOwn());
  Play();
  Json dump = Dump();
  EXPECT_EQ(dump["screen"], "game");
  EXPECT_EQ(dump["wheel"], kWheel);
  EXPECT_EQ(dump["tiles"], Json::array({"####", "..#.", "..#."}));

  // Typed as a keyboard gives them: one code point a key, in either case.
  KeyboardPlay keyboard(*game);
  for (char32_t key : {U'\u00E9', U't', U'\u00C9'}) {
    EXPECT_TRUE(keyboard.Handle(PlayKey{PlayKey::Kind::Letter, key}));
    player->Frames(1);
  }
  EXPECT_EQ(Dump()["selection"], kDown);
  EXPECT_TRUE(keyboard.Handle(PlayKey{PlayKey::Kind::Enter}));
  player->Wait(1.5f);
  dump = Dump();
  EXPECT_EQ(dump["wordsFound"], Json::array({kDown}));
  EXPECT_EQ(dump["tiles"], Json::array({"##\xC3\x89#", "..T.", "..\xC3\x89."}));

  ASSERT_TRUE(SpellTheLastWord("\xC3\xA9t\xC3\xA9s"));
  EXPECT_EQ(Saved().LevelNumber, 1);
  EXPECT_FALSE(Saved().UxLevel);
}

TEST_F(LettersOutsideAscii, ASavedLevelResumesWithItsLettersAndEnds) {
  const auto cell = [](int row, int column, int state) {
    return "{\"Row\":" + std::to_string(row) + ",\"Column\":" + std::to_string(column) +
           ",\"LetterState\":" + std::to_string(state) + "}";
  };
  const std::string json =
      R"({"LevelNumber":0,"CoinsAvailable":300,"UxLevel":{"ThemeName":"Saved",)"
      R"("LevelSetColor":"#3366CC","LevelsInLevelSet":2,"Characters":")" +
      kWheel + R"(","Words":[{"Column":0,"Row":0,"Direction":0,"ActualWord":")" + kAcross +
      R"("},{"Column":2,"Row":0,"Direction":1,"ActualWord":")" + kDown + R"("}],"Letters":[[)" +
      cell(0, 0, 2) + "," + cell(0, 1, 2) + "," + cell(0, 2, 2) + "," + cell(0, 3, 2) +
      "],[null,null," + cell(1, 2, 0) + ",null],[null,null," + cell(2, 2, 0) +
      R"(,null]],"WordsFound":[{"ActualWord":")" + kAcross + R"("}]}})";
  std::ofstream(folder / "GameState.data", std::ios::binary)
      << StorageUtility::EncodeObjectStream(json);

  Start();
  Play();
  Json dump = Dump();
  EXPECT_EQ(dump["wordsFound"], Json::array({kAcross}));
  EXPECT_EQ(dump["tiles"], Json::array({kAcross, "..#.", "..#."}));
  EXPECT_EQ(dump["wheel"], kWheel);

  ASSERT_TRUE(SpellTheLastWord(kDownLower));
  EXPECT_EQ(Saved().LevelNumber, 1);
  EXPECT_FALSE(Saved().UxLevel);
  EXPECT_EQ(Saved().CoinsAvailable, 300);
}

}  // namespace
