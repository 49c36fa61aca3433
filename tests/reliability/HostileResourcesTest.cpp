#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "model/DictionaryManager.h"
#include "model/LevelManager.h"
#include "tests/support/ScratchFolder.h"
#include "util/Log.h"
#include "util/Resources.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::ResourceError;
using Quorlane::Libraries::Resources;
using Quorlane::Manager::DictionaryManager;
using Quorlane::Manager::LevelManager;

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += piece;
  return out;
}

std::string ShippedCatalogue() {
  std::ifstream in(fs::path(GLIMMER_ASSETS_DIR) / "Data/levels.json", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An assets folder of its own, with a secret beside it that no resource name may reach.
class HostileAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    root = Quorlane::Testing::CaseFolder("hostile");
    fs::create_directories(root / "assets/Data");
    fs::create_directories(root / "assets/Images/Backgrounds");
    std::ofstream(root / "secret.png") << "not for the game";
    assets.emplace(root / "assets");
  }
  void TearDown() override {
    assets.reset();
    fs::remove_all(root);
  }

  void Write(const std::string& file, const std::string& bytes) const {
    std::ofstream(root / "assets" / file, std::ios::binary) << bytes;
  }

  fs::path root;
  std::optional<Quorlane::Libraries::ScopedAssetsFolder> assets;
};

// Loading stops with one error naming the catalogue; no half-loaded manager is left.
TEST_F(HostileAssets, EveryTruncationOfTheShippedCatalogueStopsLoadingWithOneError) {
  const std::string shipped = ShippedCatalogue();
  ASSERT_GT(shipped.size(), 1000u);
  for (std::size_t cut = 0; cut < shipped.size(); cut += shipped.size() / 97 + 1) {
    Write("Data/levels.json", shipped.substr(0, cut));
    LogCapture log;
    EXPECT_THROW(LevelManager manager, ResourceError) << cut;
    EXPECT_EQ(LevelManager::Instance, nullptr) << cut;
  }
}

TEST_F(HostileAssets, ADamagedCatalogueStopsLoadingWithOneClearError) {
  struct Case {
    const char* name;
    std::string json;
  };
  const Case cases[] = {
      {"levels as text", R"([{"LevelSets":[{"Levels":"many"}]}])"},
      {"coins as text",
       R"([{"LevelSets":[{"Levels":[{"Characters":"A","Coins":"9","Words":[]}]}]}])"},
      {"words as numbers", R"([{"LevelSets":[{"Levels":[{"Characters":"A","Words":[1,2]}]}]}])"},
      {"characters as a list", R"([{"LevelSets":[{"Levels":[{"Characters":["A"],"Words":[]}]}]}])"},
      {"absurd nesting", Repeat("[", 100000) + Repeat("]", 100000)},
      {"nesting under an unknown key",
       R"([{"Deep":)" + Repeat("[", 100000) + Repeat("]", 99999) + "}]"},
      {"binary", std::string("\x00\xFF\xFE[{", 5)},
      {"not UTF-8", "[{\"Name\":\"\xC3\x28\",\"LevelSets\":[]}]"},
  };
  for (const Case& c : cases) {
    Write("Data/levels.json", c.json);
    LogCapture log;
    try {
      LevelManager manager;
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find("Data\\levels"), std::string::npos) << c.name;
    }
    EXPECT_EQ(LevelManager::Instance, nullptr) << c.name;
  }
}

// The list is only lines: whatever the bytes, each line is a word and lookups go on.
TEST_F(HostileAssets, ADamagedDictionaryStillLoadsItsLinesAndAnswersLookups) {
  struct Case {
    const char* name;
    std::string text;
    const char* known;
  };
  const Case cases[] = {
      {"NUL bytes", std::string("cat\0dog\nTEA\n", 12), "tea"},
      {"not UTF-8", "\xC3\x28\n\xFF\xFE\nant\r\n", "ANT"},
      {"one line of 8 MiB", std::string(8 << 20, 'x') + "\nsun", "SUN"},
      {"only line breaks", Repeat("\r\n", 100000) + "oak", "oak"},
  };
  for (const Case& c : cases) {
    Write("Data/DictionaryUpdated.txt", c.text);
    LogCapture log;
    DictionaryManager dictionary;
    dictionary.Start();
    EXPECT_TRUE(dictionary.WordExistsInDictionary(c.known)) << c.name;
    EXPECT_FALSE(dictionary.WordExistsInDictionary("zebra")) << c.name;
    EXPECT_TRUE(log.Errors().empty()) << c.name;
  }
}

// A background name comes from the catalogue or a save file and is joined to the folder.
TEST_F(HostileAssets, BackgroundNamesThatLeaveTheAssetsFolderAreRefused) {
  Write("Images/Backgrounds/meadow.png", "picture");
  for (const char* name : {"../../../secret", "../../../secret.png", "..\\..\\..\\secret",
                           "/../../../secret", "meadow/../../../../secret", "..", ""}) {
    LogCapture log;
    const std::string path = std::string("Images/Backgrounds/") + name;
    EXPECT_FALSE(Resources::TryLoadBytes(path)) << name;
    EXPECT_TRUE(log.Contains("Refused resource path")) << name;
  }
  EXPECT_TRUE(Resources::TryLoadBytes("Images/Backgrounds/meadow"));
}

}  // namespace
