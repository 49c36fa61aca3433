/*
 * Runs the whole demo inside the test process and checks what it prints and what it leaves on
 * disk. SetUp points the home, data and temporary folders into a scratch folder, a case may then
 * adjust the settings, and RunDemo runs the chosen mode. The cases differ in who owns the data:
 * without a named folder the demo must keep away from the player's, with one it must play there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Run.h"
#include "persistence/StorageUtility.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "util/DateTime.h"
#include "util/Resources.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Driver::Mode;
using Quorlane::Driver::RunSettings;
using Quorlane::Libraries::DateTime;
using Quorlane::Libraries::ScopedAssetsFolder;
using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Testing::ScopedEnvironment;

// Gives the permission bits of the path itself, as lstat does not follow a link. A path that
// cannot be examined gives 0, which equals neither 0700 nor 0600.
unsigned Permissions(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0)
    return 0;
  return info.st_mode & 0777;
}

// A newline at the very end adds no empty entry, so four printed lines give a size of 4.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The demo as the command runs it without a display: the home folder, the player's data
// folder and the temporary folder all in a scratch folder of the test's own.
class DemoRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = Quorlane::Testing::CaseFolder("demo");
    fs::create_directories(root / "home");
    fs::create_directories(root / "tmp");
    home.emplace("HOME", (root / "home").string());
    dataHome.emplace("XDG_DATA_HOME", (root / "home/.local/share").string());
    tmp.emplace("TMPDIR", (root / "tmp").string());
    playerData = root / "player-data";
    // The tests take the existence of this folder after a run as the sign that the run used it, so
    // nothing may create it beforehand.
    StorageUtility::SetPersistentDataFolder(playerData);
    settings.DataFolder = playerData;
    settings.Today = DateTime{2024, 3, 10, 15, 42, 7};
  }

  void TearDown() override {
    // The environment settings end in the reverse order of SetUp, before the folder they point
    // into is deleted.
    tmp.reset();
    dataHome.reset();
    home.reset();
    fs::remove_all(root);
  }

  // The run's standard output, its status in `status`.
  std::string RunDemo(Mode mode) {
    ::testing::internal::CaptureStdout();
    status = Quorlane::Driver::Run(mode, settings);
    return ::testing::internal::GetCapturedStdout();
  }

  // With the error code a folder that cannot be opened gives no entries instead of an exception,
  // so a missing folder looks the same as an empty one.
  std::vector<fs::path> Entries(const fs::path& folder) const {
    std::vector<fs::path> entries;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
      entries.push_back(entry.path());
    return entries;
  }

  fs::path root;
  fs::path playerData;
  RunSettings settings;
  int status = -1;
  ScopedAssetsFolder assets{fs::path(GLIMMER_TEST_DATA_DIR) / "scene"};
  std::optional<ScopedEnvironment> home, dataHome, tmp;
};

TEST_F(DemoRunTest, TheDemoPlaysAsideFromThePlayersDataAndKeepsOnlyItsScreenshots) {
  const std::string out = RunDemo(Mode::Demo);
  EXPECT_EQ(status, 0) << out;
  EXPECT_FALSE(fs::exists(playerData)) << "the player's data folder was touched";
  EXPECT_TRUE(Entries(root / "home").empty());

  const auto kept = Entries(root / "tmp");
  // This has to stop the test on failure, since front() on an empty vector is undefined.
  ASSERT_EQ(kept.size(), 1u) << out;
  const fs::path shots = kept.front() / "screenshots";
  EXPECT_EQ(Entries(kept.front()), std::vector<fs::path>{shots}) << "the demo's data stayed";
  EXPECT_EQ(Permissions(kept.front()), 0700u);
  EXPECT_EQ(Permissions(shots), 0700u);

  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 4u) << out;
  EXPECT_EQ(lines[0],
            "no display found: running the headless demo; screenshots in " + shots.string());
  int row = 1;
  for (const char* name : {"home.png", "level.png", "level-complete.png"}) {
    EXPECT_EQ(lines[row++], "wrote " + (shots / name).string());
    EXPECT_EQ(Permissions(shots / name), 0600u) << name;
  }
}

TEST_F(DemoRunTest, TheHeadlessDemoLeavesNothingBehindAndPrintsNoDumps) {
  const std::string out = RunDemo(Mode::Headless);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, "");
  EXPECT_FALSE(fs::exists(playerData));
  EXPECT_TRUE(Entries(root / "tmp").empty());
}

TEST_F(DemoRunTest, ANamedDataFolderIsTheOneTheDemoPlaysInAndItsFilesAreOwnerOnly) {
  // With this flag set the demo plays in playerData itself, and with a screenshots folder named as
  // well it leaves nothing in the temporary folder.
  settings.DataFolderGiven = true;
  settings.Screenshots = root / "shots";
  const std::string out = RunDemo(Mode::Demo);
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(Entries(root / "tmp").empty());
  // An empty folder would let the loop below pass without checking a file.
  ASSERT_FALSE(Entries(playerData).empty());
  EXPECT_EQ(Permissions(playerData), 0700u);
  // The mask keeps the group and other bits: 0600 and 0700 both give 0, while 0640 would give 0040
  // and fail.
  for (const fs::path& file : Entries(playerData))
    EXPECT_EQ(Permissions(file) & 0077, 0u) << file;
  EXPECT_EQ(Permissions(settings.Screenshots), 0700u);
  EXPECT_EQ(Permissions(settings.Screenshots / "home.png"), 0600u);
}

}  // namespace
