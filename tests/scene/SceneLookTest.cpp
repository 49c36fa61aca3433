/*
 * Checks the parts of the look that can be measured: the wheel letters' colours, the shipped
 * sprites, button labels against their faces and the settings button's place. SetUp starts on the
 * fixture and enters the game screen; the two cases about the shipped assets restart from there
 * and so stand on the home screen.
 */
#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextElement.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelLetter.h"
#include "scene/ShapeSprites.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Quorlane::Libraries::Color;
using Kind = Quorlane::Engine::PointerInputEvent::Kind;

class SceneLookTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Start();
    Play();
  }

  const Quorlane::UX::Component::WheelLetter* Letter(std::size_t index) {
    return game->Wheel->WheelLetters().at(index).Get();
  }

  // The event lands on the letter's centre, and the frame lets the scene act on it before the
  // caller looks.
  void Send(Kind kind, std::size_t index) {
    const auto* rect = Letter(index)->Object().GetLayoutRect();
    game->GetScene().Input().Queue({kind, rect->LocalToScreenPoint(rect->GetRect().Center()), 0});
    player->Frames(1);
  }
};

TEST_F(SceneLookTest, PlainWheelLettersAreWhiteAndASelectedOneSitsOnTheSetsColour) {
  const std::size_t count = game->Wheel->WheelLetters().size();
  ASSERT_GE(count, 3u);
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(Letter(i)->Text->GetColor(), Color::White()) << "letter " << i;

  // Letter 0 alone is pressed; letter 1 has to keep a fully clear background, so that the colour
  // marks the choice and not the whole wheel.
  Send(Kind::MouseButtonDown, 0);
  EXPECT_TRUE(Letter(0)->IsSelected());
  EXPECT_GT(Letter(0)->Background->GetColor().a, 0.5f) << "the set's colour behind it";
  EXPECT_EQ(Letter(1)->Background->GetColor().a, 0.0f);

  // Released, the letter goes back to the plain look, not to a dark text on the dark disc.
  Send(Kind::MouseButtonUp, 0);
  player->Wait(1.0f);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(Letter(i)->Text->GetColor(), Color::White()) << "letter " << i;
    EXPECT_EQ(Letter(i)->Background->GetColor().a, 0.0f) << "letter " << i;
  }
}

TEST_F(SceneLookTest, TheShippedAssetsHoldEverySpriteTheSceneDraws) {
  // Without them the scene falls back to plain shapes and no icons, silently.
  Restart(ShippedAssets());
  // Made after the restart, when the shipped folder is the one in use.
  const auto sprites = Quorlane::Game::ShapeSprites::Create();
  // The names are expected, not asserted, so one run lists all that are missing.
  for (const char* name :
       {"Tile",        "Button",     "WordPill",    "TopBar",         "Coin",
        "Gift",        "StarFilled", "StarOutline", "IconBack",       "IconSettings",
        "IconShuffle", "IconHint",   "IconVideo",   "IconPlay",       "IconClose",
        "IconMusic",   "IconSound",  "IconBell",    "IconExtraWords", "Sparkle"})
    EXPECT_NE(sprites.Find(name), nullptr) << name << ": regenerate the UI sprites";
  // The tile's lip widens its lower border; the top bar fades out at its lower edge.
  ASSERT_NE(sprites.Find("Tile"), nullptr);
  EXPECT_GT(sprites.Find("Tile")->border.bottom, sprites.Find("Tile")->border.top);
  ASSERT_NE(sprites.Find("TopBar"), nullptr);
  EXPECT_GT(sprites.Find("TopBar")->border.bottom, 0.0f);
}

// Every push button's word is about half as tall as its face, and none reaches past it.
TEST_F(SceneLookTest, EveryButtonsWordFillsHalfItsFaceAndStaysInsideIt) {
  Restart(ShippedAssets());
  int labelled = 0;
  // The tree is walked from the root with a stack, closed dialogs included, so their buttons are
  // measured without opening them.
  std::vector<const Quorlane::Engine::UiObject*> open{game->Root.Get()};
  while (!open.empty()) {
    const Quorlane::Engine::UiObject* object = open.back();
    open.pop_back();
    for (const auto* child : object->Children())
      open.push_back(child);
    // A button's word is the Label under its Face; objects without that pair or with an empty text
    // are passed over.
    const auto* label = object->Name() == "Face" ? object->Find("Label") : nullptr;
    const auto* text = label ? label->GetComponent<Quorlane::Engine::TextElement>() : nullptr;
    if (!text || text->Text().empty())
      continue;
    ++labelled;
    SCOPED_TRACE(object->Parent()->Name() + ": " + text->Text());
    const auto face = object->GetLayoutRect()->SizeDelta();
    // A face 100 high takes a font size from 45 to 55.
    EXPECT_GE(text->FontSize(), 0.45f * face.y);
    EXPECT_LE(text->FontSize(), 0.55f * face.y);
    // The label's position is taken as its offset from the face's middle. With a face 200 wide and
    // a text 120 wide at offset 10, the text runs from -50 to 70, inside -100 to 100.
    const float centre = label->GetLayoutRect()->AnchoredPosition().x;
    const float half = text->PreferredSize().x * 0.5f;
    EXPECT_GE(centre - half, -face.x * 0.5f);
    EXPECT_LE(centre + half, face.x * 0.5f);
  }
  // Keeps the case from passing when the walk finds no labels to measure.
  EXPECT_GE(labelled, 5) << "the play, next, rate, support, OK and close buttons";
}

TEST_F(SceneLookTest, TheSettingsButtonTakesTheCornerTheBackButtonLeaves) {
  // Looked up at each call, because the button moves between screens; it has to be active on both.
  auto settingsX = [&] {
    return player->FindActive("SettingsButton")->GetLayoutRect()->AnchoredPosition().x;
  };
  const auto& values = game->Values();
  // The back button's x, its width and a gap of 20 give the spot beside it.
  const float beside = values.BackButtonX + values.BackButtonSize.x + 20.0f;
  player->Wait(1.0f);
  EXPECT_FLOAT_EQ(settingsX(), beside) << "beside the back button on the game screen";
  player->Press("BackButton");
  player->Wait(1.0f);
  ASSERT_EQ(player->FindActive("BackButton"), nullptr);
  EXPECT_FLOAT_EQ(settingsX(), values.BackButtonX) << "no gap in the corner on the home screen";
  player->Press("PlayButton");
  player->Wait(1.0f);
  EXPECT_FLOAT_EQ(settingsX(), beside);
}

}  // namespace
