#include "tests/scene/SceneFixture.h"

namespace {

using Json = nlohmann::json;

TEST_F(SceneTest, StartsOnTheHomeScreenAndPlayShowsTheSavedLevel) {
  Start();
  Json home = Dump();
  EXPECT_EQ(home["screen"], "home");
  EXPECT_TRUE(home["level"].is_null());
  EXPECT_EQ(home["coinsText"], "250");
  EXPECT_EQ(home["sounds"], Json::array({"MusicAudioSource"}));

  Play();
  Json game = Dump();
  EXPECT_EQ(game["screen"], "game");
  EXPECT_EQ(game["level"], 0);
  EXPECT_EQ(game["tiles"], Json::array({"####", ".....", "####", "", "####", "", "###", "", "###"}));
  EXPECT_EQ(game["events"], Json::array({"level_played"}));
  std::string wheel = game["wheel"];
  std::sort(wheel.begin(), wheel.end());
  EXPECT_EQ(wheel, "ARST");
}

}  // namespace
