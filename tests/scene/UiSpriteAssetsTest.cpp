#include <string>

#include "engine/platform/ImageDecoder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResourceStore.h"
#include "engine/platform/Texture.h"
#include "tests/scene/SceneFixture.h"
#include "tools/uisprites/UiSprites.h"

namespace {

// The UI sprites the game ships are the generator's output, byte for byte: a change to the
// generator that was not followed by regenerating the assets fails here.
TEST_F(SceneTest, TheShippedUiSpritesAreWhatTheGeneratorPaints) {
  Start(ShippedAssets());
  const auto painted = Quorlane::Tools::PaintUiSprites();
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.size(), Quorlane::Tools::PaintUiSprites().size());

  const auto& resources = Quorlane::Engine::Platform::Resources();
  const auto index = resources.TryLoadBytes("Images/UI/sprites.json");
  ASSERT_TRUE(index);
  EXPECT_EQ(std::string(index->begin(), index->end()), Quorlane::Tools::UiSpriteIndexJson(painted))
      << "regenerate assets/Images/UI with the uisprites tool";

  for (const auto& sprite : painted) {
    const auto bytes = resources.TryLoadBytes("Images/UI/" + sprite.name + ".png");
    ASSERT_TRUE(bytes) << sprite.name;
    Quorlane::Engine::Texture texture;
    ASSERT_TRUE(Quorlane::Engine::Platform::Images().LoadImage(texture, *bytes)) << sprite.name;
    EXPECT_EQ(texture.width, sprite.width) << sprite.name;
    EXPECT_EQ(texture.height, sprite.height) << sprite.name;
    EXPECT_TRUE(texture.pixels == sprite.rgba) << sprite.name << " differs from what is painted";
  }
}

}  // namespace
