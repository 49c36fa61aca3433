/*
 * Opens levels of the fixture catalogue through the scenario player and checks how the title, back
 * button, word pill and extra-words button stand on the game screen. Each case puts the level
 * number into the live state after Start and before Play, so it is set by the time the screen
 * opens. Two cases leave and come back, since a second entry shows what the first left behind.
 */
#include <string>

#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextElement.h"
#include "flow/GameScreen.h"
#include "playfield/ButtonsComponent.h"
#include "playfield/LevelNameComponent.h"
#include "playfield/SelectionComponent.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Json = nlohmann::json;

// What the game screen puts in place as a level comes in, on the fixture catalogue: global
// levels 0 and 1 in the theme's first set, level 2 the first of its second set.
class LevelEntryTest : public SceneTest {
 protected:
  void PlayLevel(int level) {
    Start();
    State().LevelNumber = level;
    Play();
  }

  Quorlane::Libraries::Vector2 BackButtonAt() {
    return game->GameScreen->BackButton->GetLayoutRect()->AnchoredPosition();
  }
};

TEST_F(LevelEntryTest, TheTitleNamesTheThemeTheSetAndTheLevelInItsSetCountedFromOne) {
  struct Case {
    int level;
    const char* name;
    const char* number;
  };
  for (const Case& c : {Case{0, "Fixture - 1", "Level 1"}, Case{1, "Fixture - 1", "Level 2"},
                        Case{2, "Fixture - 2", "Level 1"}}) {
    SCOPED_TRACE(c.level);
    // A new scene for each case; on the first pass nothing runs yet and Stop merely resets empty
    // pointers.
    Restart();
    State().LevelNumber = c.level;
    Play();
    EXPECT_EQ(game->LevelName->LevelName->Text(), c.name);
    EXPECT_EQ(game->LevelName->LevelNumber->Text(), c.number);
  }
}

TEST_F(LevelEntryTest, TheBackButtonComesToRestInItsCornerEachTimeTheScreenOpens) {
  PlayLevel(0);
  // The resting x of the first entry is the measure for the second, so a slide that ends a little
  // further off each time fails.
  const float x = BackButtonAt().x;
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    EXPECT_FLOAT_EQ(BackButtonAt().y, -20.0f);
    EXPECT_FLOAT_EQ(BackButtonAt().x, x);
    EXPECT_NE(player->FindActive("BackButton"), nullptr);
    player->Press("BackButton");
    player->Wait(1.0f);
    Play();
  }
}

TEST_F(LevelEntryTest, TheWordPillIsHiddenOnEveryEntryUntilALetterIsTouched) {
  PlayLevel(0);
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    EXPECT_FALSE(game->Selection->Object().ActiveInHierarchy());
    player->Press("BackButton");
    player->Wait(1.0f);
    Play();
  }
  // TSAR is not one of the level's five words but an extra one, so the level stays open and the
  // pill has to clear by itself.
  Spell("TSAR");
  player->Wait(1.0f);
  EXPECT_FALSE(game->Selection->Object().ActiveInHierarchy()) << "cleared after a word";
}

TEST_F(LevelEntryTest, TheExtraWordsButtonStaysThroughTheLevelsEndAndLeavesWithNext) {
  PlayLevel(0);
  Spell("TSAR");
  for (const char* word : {"STAR", "RATS", "ARTS", "TAR"})
    Spell(word);
  // The last word gets 2 seconds instead of 1.5, time for the level's end to bring up its dialog.
  Spell("RAT", 2.0f);
  ASSERT_EQ(Dump()["dialogs"], Json::array({"LevelCompleteDialog"}));
  EXPECT_NE(player->FindActive("ExtraWordsButton"), nullptr) << "shown until the next level";

  player->Press("NextLevelButton");
  player->Wait(1.5f);
  const Json dump = Dump();
  ASSERT_EQ(dump["level"], 1);
  EXPECT_EQ(dump["extraWords"], Json::array());
  EXPECT_EQ(player->FindActive("ExtraWordsButton"), nullptr);
  EXPECT_EQ(game->Buttons->ExtraWordsText->Text(), "0");
}

}  // namespace
