#include <string>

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
  const auto sprites = Quorlane::Game::ShapeSprites::Create();
  for (const char* name :
       {"Tile", "Button", "WordPill", "TopBar", "Coin", "Gift", "StarFilled", "StarOutline",
        "IconBack", "IconSettings", "IconShuffle", "IconHint", "IconVideo", "IconPlay", "IconClose",
        "IconMusic", "IconSound", "IconBell", "IconExtraWords"})
    EXPECT_NE(sprites.Find(name), nullptr) << name << ": regenerate the UI sprites";
  // The tile's lip widens its lower border; the top bar fades out at its lower edge.
  ASSERT_NE(sprites.Find("Tile"), nullptr);
  EXPECT_GT(sprites.Find("Tile")->border.bottom, sprites.Find("Tile")->border.top);
  ASSERT_NE(sprites.Find("TopBar"), nullptr);
  EXPECT_GT(sprites.Find("TopBar")->border.bottom, 0.0f);
}

TEST_F(SceneLookTest, TheSettingsButtonTakesTheCornerTheBackButtonLeaves) {
  auto settingsX = [&] {
    return player->FindActive("SettingsButton")->GetLayoutRect()->AnchoredPosition().x;
  };
  const auto& values = game->Values();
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
