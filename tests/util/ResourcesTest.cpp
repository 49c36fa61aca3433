/*
 * Checks how resource names become files under an assets folder. The fixture builds a small tree
 * on disk for the running case and points resource lookup at it through a scoped override held in
 * an optional. The tests then load by names without an extension and judge the bytes returned, the
 * error thrown or the line logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "util/Log.h"
#include "util/Resources.h"

namespace fs = std::filesystem;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::ResourceError;
using Quorlane::Libraries::Resources;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs each case in its own process at the same time: one folder per case.
    root = fs::path(::testing::TempDir()) /
           ("resources-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "assets/Data");
    fs::create_directories(root / "assets/Images/Backgrounds");
    Write("assets/Data/levels.json", "[]");
    // Shares its stem with levels.json, so the bare name "Data/levels" has two candidates and the
    // tests can tell which one wins.
    Write("assets/Data/levels.txt", "not this one");
    Write("assets/Images/Backgrounds/beach.png", "PNG");
    // Lies one level above the assets folder, so a "../secret" that got through would find a real
    // file.
    Write("secret.txt", "outside");
    assets.emplace(root / "assets");
  }
  void TearDown() override {
    assets.reset();
    fs::remove_all(root);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root / name, std::ios::binary) << text;
  }

  fs::path root;
  std::optional<Quorlane::Libraries::ScopedAssetsFolder> assets;
};

TEST_F(ResourcesTest, ResolvesEitherSeparatorWithoutTheExtension) {
  EXPECT_EQ(Resources::LoadText("Data\\levels"), "[]");
  EXPECT_EQ(Resources::LoadText("Data/levels"), "[]");
  const auto bytes = Resources::TryLoadBytes("Images/Backgrounds/beach");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 3u);
}

TEST_F(ResourcesTest, AMissingResourceIsNoneOrAnErrorNamingIt) {
  EXPECT_FALSE(Resources::TryLoadBytes("Images/Backgrounds/forest"));
  try {
    Resources::LoadText("Data\\DictionaryUpdated");
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("Data\\DictionaryUpdated"), std::string::npos);
  }
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefusedAndLogged) {
  for (const char* bad : {"../secret", "..\\secret", "Data/../../secret", "/etc/passwd", "",
                          "Data//levels", "C:\\secret", "Images/Backgrounds/"}) {
    // A new capture for each path, so a message from an earlier path cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(Resources::TryLoadBytes(bad)) << bad;
    EXPECT_TRUE(log.Contains("Refused resource path")) << bad;
    EXPECT_THROW(Resources::LoadText(bad), ResourceError) << bad;
  }
}
