// Outside bytes and links met while the game is being played: a level set whose picture
// does not decode, and links that are not store or mail links.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/ScenarioPlayer.h"
#include "engine/desktop/DesktopUrlOpener.h"
#include "engine/headless/HeadlessGameServices.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/ImageElement.h"
#include "flow/GameScreen.h"
#include "navigation/NavigationManager.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "playfield/LevelCompleteDialog.h"
#include "scene/GameScene.h"
#include "services/BackgroundManager.h"
#include "services/SupportUtility.h"
#include "tests/support/PlatformTable.h"
#include "util/EnumerableExtensions.h"
#include "util/Log.h"
#include "util/Random.h"

namespace {

namespace fs = std::filesystem;
using namespace Quorlane;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Two level sets of one level each: the first with a picture that decodes, the second with
// one that does not.
constexpr const char* Catalogue = R"([{"Name": "Fixture", "Color": "#2E7D32", "LevelSets": [
  {"Name": "Dogs", "Background": "misty-harbour", "Color": "#3366CC",
   "Levels": [{"Characters": "DOG", "Coins": 0, "Words": ["0,0,h,DOG", "0,2,h,GOD"]}]},
  {"Name": "Cats", "Background": "broken", "Color": "#CC6633",
   "Levels": [{"Characters": "CAT", "Coins": 0, "Words": ["0,0,h,CAT", "0,2,h,ACT"]}]}]}])";

// The real scene on a headless platform over an assets folder of its own, with the desktop's
// link opener in place of the recording one; the opener's spawns are recorded, never run.
class HostileInPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::path(::testing::TempDir()) /
           (std::string("in-play-") + info->test_suite_name() + "-" + info->name());
    fs::remove_all(root);
    const fs::path fixture = fs::path(GLIMMER_TEST_DATA_DIR) / "scene";
    fs::create_directories(root / "assets/Data");
    fs::create_directories(root / "assets/Images/Backgrounds");
    fs::create_directories(root / "data");
    fs::copy_file(fixture / "Data/DictionaryUpdated.txt",
                  root / "assets/Data/DictionaryUpdated.txt");
    fs::copy_file(fixture / "Images/Backgrounds/misty-harbour.png",
                  root / "assets/Images/Backgrounds/misty-harbour.png");
    std::ofstream(root / "assets/Data/levels.json") << Catalogue;
    std::ofstream(root / "assets/Images/Backgrounds/dimensions.json")
        << R"({"Dimensions": {"misty-harbour": [1080, 1920], "broken": [1080, 1920]}})";
    // A PNG signature over bytes that are no picture.
    std::ofstream(root / "assets/Images/Backgrounds/broken.png", std::ios::binary)
        << "\x89PNG\r\n\x1a\n"
        << std::string(400, '\x7f');
    Libraries::Utility::StorageUtility::SetPersistentDataFolder(root / "data");
    Libraries::Random::SetGlobalSeed(3);
    Libraries::Extensions::EnumerableExtensions::Seed(3);
  }

  void TearDown() override {
    Stop();
    Assets::Libraries::Utility::SupportUtility::SetSupportEmail(
        Assets::Libraries::Utility::SupportUtility::DefaultSupportEmail);
    fs::remove_all(root);
  }

  // Into a level, then the store rating's button and the settings' support button.
  void PressTheStoreAndSupportLinks() {
    player->Press("PlayButton");
    player->Wait(1.0f);
    game->Navigation->ShowStoreRateAppDialog();
    player->Wait(0.5f);
    player->Press("RateAppObject");
    player->Wait(0.5f);
    player->Press("SettingsButton");
    player->Wait(0.5f);
    player->Press("SupportButton");
    player->Wait(0.5f);
  }

  void Start(const std::string& identifier = "com.glimmerhop.game") {
    Engine::Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = root / "data";
    settings.application.identifier = identifier;
    settings.assetsFolder = root / "assets";
    platform = std::make_unique<Engine::Headless::HeadlessPlatform>(settings);
    platform->Clock().Set(Libraries::DateTime{2024, 3, 10, 15, 0, 0});
    services = std::make_unique<Engine::Headless::HeadlessGameServices>();
    links.emplace(Testing::InstalledWith([this](auto& table) { table.urls = &opener; }));
    game = std::make_unique<Game::GameScene>();
    player = std::make_unique<Game::ScenarioPlayer>(*game, Game::ScenarioSources{}, output);
    player->Frames(1);
  }

  // The game closed and its platform gone, the data folder kept.
  void Stop() {
    player.reset();
    game.reset();
    links.reset();
    services.reset();
    platform.reset();
  }

  void SolveLevel(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
      player->Spell(word);
      player->Wait(1.5f);
    }
    player->Wait(2.0f);
  }

  // The textures both background images show now; 0 for none.
  std::vector<Engine::TextureId> Backgrounds() const {
    std::vector<Engine::TextureId> textures;
    for (const auto& handle : game->Background->Images) {
      const Engine::ImageElement* image = handle.Get();
      textures.push_back(image->GetSprite() ? image->GetSprite()->texture : 0);
    }
    return textures;
  }

  fs::path root;
  std::vector<std::vector<std::string>> spawned;
  Engine::Desktop::DesktopUrlOpener opener{[this](const std::vector<std::string>& arguments) {
    spawned.push_back(arguments);
    return true;
  }};
  std::ostringstream output;
  std::unique_ptr<Engine::Headless::HeadlessPlatform> platform;
  std::unique_ptr<Engine::Headless::HeadlessGameServices> services;
  std::optional<Engine::ScopedPlatform> links;
  std::unique_ptr<Game::GameScene> game;
  std::unique_ptr<Game::ScenarioPlayer> player;
};

TEST_F(HostileInPlay, APictureThatDoesNotDecodeIsLoggedAndTheLastPictureStaysWhilePlayGoesOn) {
  Libraries::LogCapture log;
  Start();
  player->Press("PlayButton");
  player->Wait(1.0f);
  SolveLevel({"DOG", "GOD"});
  const auto shown = Backgrounds();
  ASSERT_TRUE(shown[0] != 0 || shown[1] != 0) << "the first level set's picture is shown";
  log.Clear();

  player->Press("NextLevelButton");
  player->Wait(3.0f);
  ASSERT_EQ(game->GameScreen->CurrentLevel()->GlobalLevelNumber, 1);
  EXPECT_THAT(log.Errors(),
              ElementsAre(HasSubstr("Image decoding: not an image"), "Image not found - broken"));
  EXPECT_EQ(Backgrounds(), shown);

  // The level with no picture of its own plays to its end like any other.
  const int coins = game->State().Settings.CoinsAvailable;
  SolveLevel({"CAT", "ACT"});
  EXPECT_EQ(game->State().Settings.LevelNumber, 2);
  EXPECT_EQ(game->State().Settings.CoinsAvailable, coins);
  EXPECT_TRUE(game->LevelCompleteDialog->Object().ActiveInHierarchy());
}

TEST_F(HostileInPlay, AStartOnTheBrokenPictureShowsNoneAndPlays) {
  // A save that stands on the second level set: its picture is the first one asked for.
  Start();
  game->State().Settings.LevelNumber = 1;
  game->State().SaveSettings();
  Stop();

  Libraries::LogCapture log;
  Start();
  player->Press("PlayButton");
  player->Wait(1.0f);
  EXPECT_THAT(log.Errors(), ::testing::Contains("Image not found - broken"));
  SolveLevel({"CAT", "ACT"});
  EXPECT_EQ(game->State().Settings.LevelNumber, 2);
}

struct RefusedLink {
  const char* name;
  const char* identifier;
  const char* supportEmail;
  // Handed straight to the platform's opener when set, as any later caller might.
  const char* direct;
};

void PrintTo(const RefusedLink& link, std::ostream* out) {
  *out << link.name;
}

class RefusedLinkTest : public HostileInPlay, public ::testing::WithParamInterface<RefusedLink> {};

TEST_P(RefusedLinkTest, IsLoggedAndNothingIsStarted) {
  const RefusedLink& c = GetParam();
  Assets::Libraries::Utility::SupportUtility::SetSupportEmail(c.supportEmail);
  Start(c.identifier);
  Libraries::LogCapture log;
  PressTheStoreAndSupportLinks();
  if (c.direct)
    Engine::Platform::Urls().OpenURL(c.direct);

  EXPECT_THAT(spawned, IsEmpty());
  EXPECT_THAT(log.Errors(), ::testing::Each(HasSubstr("Refusing to open a link")));
  EXPECT_EQ(log.Errors().size(), c.direct ? 3u : 2u);
  for (const std::string& line : log.Errors())
    EXPECT_EQ(line.find('\n'), std::string::npos) << "a refused link forges no log line";
}

INSTANTIATE_TEST_SUITE_P(
    Links, RefusedLinkTest,
    ::testing::Values(
        RefusedLink{"LineBreaksInTheIdentifierAndAddress", "com.glimmerhop\nhttps://evil.example",
                    "help@glimmerhop.example\r\nbcc:all@example.com", nullptr},
        RefusedLink{"ControlCharactersAndAWebLink", "com.glimmerhop\x1b[2J", "help\t@glimmerhop",
                    "https://evil.example/setup.sh"},
        RefusedLink{"AFileLink", "com.glimmerhop\x7f", "help@glimmerhop\n", "file:///etc/passwd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileInPlay, StoreAndMailLinksAreHandedOnAsOneArgumentEach) {
  Start();
  Libraries::LogCapture log;
  PressTheStoreAndSupportLinks();

  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_THAT(spawned[0], ElementsAre("xdg-open", "market://details?id=com.glimmerhop.game"));
  EXPECT_EQ(spawned[1].size(), 2u);
  EXPECT_THAT(spawned[1][1], ::testing::StartsWith("mailto:"));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
