/*
 * Spells words into a running level and steps the game by frames, then reads the live objects:
 * which tiles glow, where the extra word's flight has got to and how wide the dialog's note is.
 * The fixture enters the level before each test. Effects are looked for soon after a word and
 * again after a longer wait, which shows both that they appear and that they end.
 */
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "animation/UiObjectExtensions.h"
#include "engine/core/Handle.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextMetrics.h"
#include "engine/ui/TextElement.h"
#include "playfield/TileAreaComponent.h"
#include "playfield/TileComponent.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Json = nlohmann::json;
using Quorlane::Engine::Handle;
using Quorlane::Engine::TextElement;
using Quorlane::Engine::UiObject;
using Quorlane::Libraries::Vector2;
using Quorlane::Libraries::Extensions::UiObjectExtensions;

// What the player sees of a judged word beyond its sound and shake: the tiles of a word
// entered again flash, a new extra word flies into its button, and the extra-words dialog
// says what those words are worth. The fixture's first level lays STAR along row 0 and four
// more words along the rows below, none crossing.
class FeedbackTest : public SceneTest {
 protected:
  using Cell = std::pair<int, int>;

  void SetUp() override {
    SceneTest::SetUp();
    Start();
    Play();
  }

  // A cell counts when its glow is active with an alpha above 0.05, so a glow faded almost to
  // nothing reads as off. Cells with no tile, or whose tile has no glow, are skipped.
  std::set<Cell> FlashingTiles() {
    std::set<Cell> cells;
    const auto& tiles = *game->TileArea;
    for (int r = 0; r < tiles.Rows(); ++r) {
      for (int c = 0; c < tiles.Columns(); ++c) {
        const auto* tile = tiles.GetTile(r, c);
        UiObject* glow = tile ? tile->Glow.Get() : nullptr;
        if (glow && glow->ActiveInHierarchy() && UiObjectExtensions::GetAlpha(*glow) > 0.05f)
          cells.emplace(r, c);
      }
    }
    return cells;
  }

  UiObject& ExtraWordsButton() {
    UiObject* button = player->FindActive("ExtraWordsButton");
    EXPECT_NE(button, nullptr);
    return *button;
  }
  static Vector2 At(UiObject& object) { return UiObjectExtensions::GetPosition(object).XY(); }
  static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

struct Repeat {
  const char* name;
  // From the word's first entry to its second.
  float between;
};

class RepeatedLevelWordTest : public FeedbackTest, public ::testing::WithParamInterface<Repeat> {};

TEST_P(RepeatedLevelWordTest, FlashesExactlyItsTilesAndLeavesItsRevealAndSaveAlone) {
  player->Spell("STAR");
  player->Wait(GetParam().between);
  // The first entry must not light a tile itself, even with no wait at all, or the flash below
  // could not be credited to the repeat.
  EXPECT_TRUE(FlashingTiles().empty());
  player->Spell("STAR");
  player->Frames(3);
  // The sets must be equal, so a glow on another word's tile fails just as a missing one does.
  EXPECT_EQ(FlashingTiles(), (std::set<Cell>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
  player->Wait(1.0f);
  EXPECT_TRUE(FlashingTiles().empty()) << "a short pulse";
  const Json dump = Dump();
  EXPECT_EQ(dump["tiles"][0], "STAR");
  EXPECT_EQ(dump["coinsText"], "254");
  ASSERT_TRUE(Saved().UxLevel);
  EXPECT_TRUE(Saved().UxLevel->IsWordFound("STAR")) << "the first entry's reveal still ends";
}

INSTANTIATE_TEST_SUITE_P(Repeats, RepeatedLevelWordTest,
                         ::testing::Values(Repeat{"AfterItsReveal", 1.5f},
                                           Repeat{"WhileItIsRevealed", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackTest, OtherJudgedWordsFlashNoTile) {
  // The second ART is a repeat too, but of an extra word, which has no tiles on the grid to flash.
  for (const char* word : {"TSRA", "ART", "ART"}) {
    player->Spell(word);
    player->Frames(3);
    EXPECT_TRUE(FlashingTiles().empty()) << word;
    player->Wait(1.0f);
  }
}

TEST_F(FeedbackTest, ANewExtraWordFliesWithItsPlusOneIntoTheButtonAndIsThenGone) {
  player->Spell("ART");
  UiObject& button = ExtraWordsButton();
  UiObject* flight = button.Find("ExtraWordFlight");
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->GetComponent<TextElement>()->Text(), "ART");
  EXPECT_EQ(flight->Find("PlusOne")->GetComponent<TextElement>()->Text(), "+1");
  const Vector2 start = At(*flight);
  EXPECT_LT(Distance(start, At(game->Selection->Background->Object())), 60.0f)
      << "it sets off from the word display";

  // The handle reads null once the flight is destroyed, so the loop can ask after it each frame;
  // the raw pointer could not tell.
  Handle<UiObject> flying(*flight);
  Vector2 last = start;
  for (int frame = 0; flying.Get() && frame < 120; ++frame) {
    // Read before the frame runs, so after the landing it still holds the last place seen.
    last = At(*flying);
    player->Frames(1);
  }
  EXPECT_EQ(flying.Get(), nullptr) << "destroyed once it lands";
  player->Wait(0.3f);  // the button's slide-in is over
  const Vector2 home = At(button);
  // The bound scales with the trip: with 400 units from start to home, the last place seen must
  // lie within 60 of the button.
  EXPECT_LT(Distance(last, home), 0.15f * Distance(start, home)) << "it ends at the button";
  EXPECT_EQ(button.Find("ExtraWordFlight"), nullptr);
}

TEST_F(FeedbackTest, BackMidFlightTakesTheFlightAwayForGood) {
  player->Spell("ART");
  player->Frames(5);
  UiObject* flight = ExtraWordsButton().Find("ExtraWordFlight");
  ASSERT_NE(flight, nullptr);
  Handle<UiObject> flying(*flight);
  player->Press("BackButton");
  player->Wait(1.0f);
  EXPECT_EQ(flying.Get(), nullptr);
  Play();
  player->Wait(1.0f);
  // Looks again once the button is back on screen, where a flight merely hidden along with it
  // would show up.
  EXPECT_EQ(ExtraWordsButton().Find("ExtraWordFlight"), nullptr) << "none wakes on the way back";
  EXPECT_EQ(Dump()["extraWords"], Json::array({"ART"}));
}

TEST_F(FeedbackTest, TheExtraWordsDialogSaysEachWordBecomesACoinInOneLineThatFitsItsPanel) {
  Spell("ART");
  player->Press("ExtraWordsButton");
  player->Wait(0.3f);
  UiObject* note = player->FindActive("ExtraWordsDialog/Note");
  ASSERT_NE(note, nullptr);
  const auto& text = *note->GetComponent<TextElement>();
  EXPECT_NE(text.Text().find("coin"), std::string::npos) << text.Text();
  EXPECT_EQ(text.Text().find('\n'), std::string::npos);
  const Vector2 size = Quorlane::Engine::Platform::Text().Measure(text.Text(), text.FontSize());
  EXPECT_LE(size.x, UiObjectExtensions::GetDimensions(*note).x);
  // The text fits the note and the note is no wider than the dialog, so the line fits the dialog's
  // width too.
  EXPECT_LE(UiObjectExtensions::GetDimensions(*note).x,
            UiObjectExtensions::GetDimensions(*player->FindActive("ExtraWordsDialog")).x);
}

}  // namespace
