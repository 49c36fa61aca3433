#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "animation/UiObjectExtensions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "tests/scene/SceneFixture.h"
#include "tools/soak/CoinLedger.h"
#include "tools/soak/SoakPlayer.h"
#include "util/EnumerableExtensions.h"
#include "util/Random.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Engine::UiObject;
using Quorlane::Libraries::Extensions::UiObjectExtensions;
using Quorlane::Soak::CoinLedger;
using Quorlane::Soak::SoakOptions;
using Quorlane::Soak::SoakPlayer;
using Quorlane::Soak::SoakReport;

// While credits fly the balance may lag behind the ledger, never pass it; at rest it must
// meet it exactly.
TEST(CoinLedgerTest, ABalanceIsRightBetweenWhatWasSettledAndWhatIsExpected) {
  struct Case {
    int balance;
    bool fits;
  };
  CoinLedger ledger;
  ledger.Reset(250);
  ledger.Debit(60);
  ledger.Credit(3);
  ledger.Credit(50);
  for (const Case c :
       {Case{189, false}, Case{190, true}, Case{215, true}, Case{243, true}, Case{244, false}}) {
    EXPECT_EQ(!ledger.Check(c.balance).has_value(), c.fits) << c.balance;
  }
  EXPECT_TRUE(ledger.Settle(242).has_value());
  EXPECT_FALSE(ledger.Settle(243).has_value());
  EXPECT_EQ(ledger.Outstanding(), 0);
  EXPECT_TRUE(ledger.Check(242).has_value()) << "once settled, nothing is in flight";
}

// A short soak over the shipped catalogue: every dialog, gift, video, hint and kill on the
// way, and not one invariant broken.
TEST(SoakTest, ACarelessPlayerBreaksNoInvariantOverTheFirstLevels) {
  SoakOptions options;
  options.Levels = 40;
  options.Seed = 11;
  options.RestartEvery = 3;
  options.AssetsFolder = GLIMMER_ASSETS_DIR;
  options.DataFolder = fs::path(::testing::TempDir()) / "soak-short";
  fs::remove_all(options.DataFolder);
  Quorlane::Libraries::Random::SetGlobalSeed(options.Seed);
  Quorlane::Libraries::Extensions::EnumerableExtensions::Seed(options.Seed);

  const SoakReport report = SoakPlayer(options).Run();
  for (const auto& failure : report.Failures)
    ADD_FAILURE() << failure.ToString();
  EXPECT_EQ(report.LevelsPlayed, 40);
  EXPECT_GE(report.Restarts, 10);
  EXPECT_GT(report.DailyGifts, 0);
  EXPECT_GT(report.LevelSetBonuses, 0);
  EXPECT_GT(report.VideosWatched, 0);
  EXPECT_GT(report.HintsBought, 0);
  EXPECT_GT(report.HintsRefused, 0);
  fs::remove_all(options.DataFolder);
}

// The bot's own rules, on the real scene.
class SoakOnTheScene : public SceneTest {};

// The bot presses only what a player could: nothing wholly off the screen, nothing fully
// transparent. What is drawn over a button is left to the game's pointer routing.
TEST_F(SoakOnTheScene, ThePlayButtonIsOutOfReachOnlyWhenWhollyOffTheScreenOrFullyTransparent) {
  struct Case {
    const char* name;
    std::function<void(UiObject& button)> change;
    bool reachable;
  };
  const Case cases[] = {
      {"as shown", [](UiObject&) {}, true},
      {"half off the left edge",
       [](UiObject& button) { UiObjectExtensions::SetAnchoredX(button, -540.0f); }, true},
      {"wholly off the left edge",
       [](UiObject& button) { UiObjectExtensions::SetAnchoredX(button, -1200.0f); }, false},
      {"wholly below the bottom edge",
       [](UiObject& button) { UiObjectExtensions::SetAnchoredY(button, -2200.0f); }, false},
      {"faded out", [](UiObject& button) { UiObjectExtensions::SetAlpha(button, 0.0f); }, false},
      {"its parent faded out",
       [](UiObject& button) { UiObjectExtensions::SetAlpha(*button.Parent(), 0.0f); }, false},
      {"faded in halfway", [](UiObject& button) { UiObjectExtensions::SetAlpha(button, 0.5f); },
       true},
  };
  for (const Case& c : cases) {
    Restart();
    UiObject* button = player->FindActive("PlayButton");
    ASSERT_NE(button, nullptr);
    c.change(*button);
    const auto screen = game->Root->GetComponent<Quorlane::Engine::Canvas>()->ScreenSize();
    EXPECT_EQ(SoakPlayer::WithinReach(*button, screen), c.reachable) << c.name;
  }
}

// A catalogue whose letters lie outside ASCII: the bot spells, shuffles and counts them as
// letters, not bytes, and finishes every level.
TEST_F(SoakOnTheScene, ACatalogueOutsideAsciiIsPlayedToTheEnd) {
  const fs::path assets = folder.parent_path() / "assets";
  fs::copy(FixtureAssets(), assets, fs::copy_options::recursive);
  // ÉTÉS across and ÉTÉ down from its third letter; NOËL; ØRE; and DOG.
  std::ofstream(assets / "Data/levels.json", std::ios::binary)
      << R"([{"Name":"Fixture","LevelSets":[{"Name":"Accents","Background":"misty-harbour",)"
      << R"("Color":"#3366CC","Levels":[)"
      << R"({"Characters":"ÉTÉS","Words":["0,0,h,ÉTÉS","2,0,v,ÉTÉ"]},)"
      << R"({"Characters":"NOËL","Words":["0,0,h,NOËL"]},)"
      << R"({"Characters":"ØRE","Words":["0,0,h,ØRE"]},)"
      << R"({"Characters":"DOG","Words":["0,0,h,DOG"]}]}]}])";
  SoakOptions options;
  options.Levels = 4;
  options.Seed = 5;
  options.RestartEvery = 2;
  options.AssetsFolder = assets;
  options.DataFolder = folder / "soak";
  const SoakReport report = SoakPlayer(options).Run();
  for (const auto& failure : report.Failures)
    ADD_FAILURE() << failure.ToString();
  EXPECT_EQ(report.LevelsPlayed, 4);
}

}  // namespace
