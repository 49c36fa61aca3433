#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "scene/AmbientGlints.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Quorlane::Game::AmbientGlints;
using Quorlane::Libraries::Vector2;

class HomeGlintsTest : public SceneTest {
 protected:
  AmbientGlints* Glints() {
    Quorlane::Engine::UiObject* holder = player->FindActive("Glints");
    return holder ? holder->GetComponent<AmbientGlints>() : nullptr;
  }

  std::vector<Vector2> Positions() {
    std::vector<Vector2> positions;
    for (const auto& glint : Glints()->Glints)
      positions.push_back(glint.Get()->GetLayoutRect()->AnchoredPosition());
    return positions;
  }
};

// A home screen at rest must let the window's loop sleep: the glints change the picture
// only at their steps, and in every other frame the next work is the next step, not the
// next frame.
TEST_F(HomeGlintsTest, TheGlintsChangeOnlyAtTheirStepsAndTheLoopSleepsInBetween) {
  Start(ShippedAssets());
  player->Wait(1.0f);
  ASSERT_NE(Glints(), nullptr) << "the shipped sprites have the glint";
  Quorlane::Engine::Scene& scene = game->GetScene();
  const float step = game->Values().GlintStep;
  const std::vector<Vector2> before = Positions();
  std::uint64_t count = scene.ChangeCount();
  int changed = 0;
  const int frames = static_cast<int>(std::ceil(2.0f * step * 60.0f));
  for (int i = 0; i < frames; ++i) {
    player->Frames(1);
    if (scene.ChangeCount() != count) {
      ++changed;
      count = scene.ChangeCount();
      continue;
    }
    const auto until = scene.SecondsUntilWork();
    ASSERT_TRUE(until) << "frame " << i;
    EXPECT_GT(*until, 0.0) << "frame " << i;
    EXPECT_LE(*until, step + 1e-3) << "frame " << i;
  }
  EXPECT_GE(changed, 2) << "a change at each step";
  EXPECT_LE(changed, 4) << "and none between";
  EXPECT_NE(Positions(), before);
}

TEST_F(HomeGlintsTest, TheGlintsStandStillBehindTheGameScreenAndGoOnBackHome) {
  Start(ShippedAssets());
  Play();
  EXPECT_EQ(player->FindActive("Glints"), nullptr) << "hidden with the logo";
  player->Press("BackButton");
  player->Wait(1.0f);
  ASSERT_NE(Glints(), nullptr);
  const std::vector<Vector2> back = Positions();
  player->Wait(game->Values().GlintStep * 1.5f);
  EXPECT_NE(Positions(), back) << "moving again after coming home";
}

// However long the home screen stays up, every glint stays in its band and shows with a
// strength between none and full.
TEST(AmbientGlintPoses, EveryGlintStaysInItsBandAtAnyTime) {
  AmbientGlints glints;
  glints.Glints.resize(9);
  for (const double seconds : {0.0, 1.3, 59.9, 3600.0, 30.0 * 86400.0}) {
    for (std::size_t i = 0; i < glints.Glints.size(); ++i) {
      const AmbientGlints::Pose pose = glints.PoseAt(i, seconds);
      SCOPED_TRACE(testing::Message() << "glint " << i << " at " << seconds << " s");
      EXPECT_LE(std::fabs(pose.position.x), glints.Area.x * 0.5f);
      EXPECT_LE(std::fabs(pose.position.y), glints.Area.y * 0.5f);
      EXPECT_GE(pose.strength, 0.0f);
      EXPECT_LE(pose.strength, 1.0f);
    }
  }
}

}  // namespace
