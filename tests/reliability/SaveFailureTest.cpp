#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "util/Clock.h"
#include "util/Log.h"

namespace {

namespace fs = std::filesystem;
namespace Json = Quorlane::Libraries::Json;
using Quorlane::Libraries::DateTime;
using Quorlane::Libraries::FixedClock;
using Quorlane::Libraries::ScopedClock;
using Quorlane::Libraries::Utility::SaveFileError;
using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Manager::GameStateManager;
using Quorlane::Model::Data::GameState;
using Quorlane::Model::UX::UXLevel;
using Quorlane::Model::UX::UXWord;

// A saved game, then a disk that refuses writes in one way or another.
class SaveFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/')
        c = '-';
    }
    folder = fs::path(::testing::TempDir()) / ("reliability-" + name) / "data";
    fs::remove_all(folder.parent_path());
    StorageUtility::SetPersistentDataFolder(folder);
    manager = std::make_unique<GameStateManager>();
    manager->Settings.CoinsAvailable = 410;
    manager->Settings.LevelNumber = 17;
    manager->SaveSettings();
    saved = Json::Write(manager->Settings);
  }
  void TearDown() override {
    StorageUtility::SetWriteFaultForTesting({});
    ::chmod(folder.c_str(), 0700);
    manager.reset();
    fs::remove_all(folder.parent_path());
  }

  std::string OnDisk() const {
    return Json::Write(
        StorageUtility::ReadDataFromFile<GameState>(GameStateManager::GameStateFileName));
  }

  // The changes a player makes between two saves: coins, the level, a level in progress.
  void ChangeTheRecord() {
    GameState& settings = manager->Settings;
    settings.CoinsAvailable = 350;
    settings.LevelNumber = 18;
    auto level = std::make_shared<UXLevel>();
    level->Characters = "TEA";
    level->Words.Add(UXWord("0,0,h,TEA"));
    level->InitializeLettersIfNeeded();
    settings.UxLevel = level;
  }

  FixedClock clock{DateTime{2024, 3, 10, 0, 0, 0}};
  ScopedClock scopedClock{clock};
  fs::path folder;
  std::unique_ptr<GameStateManager> manager;
  std::string saved;
};

struct Fault {
  const char* name;
  const char* step;
  int error;
};

void PrintTo(const Fault& fault, std::ostream* os) {
  *os << fault.name;
}

class InjectedFault : public SaveFailure, public ::testing::WithParamInterface<Fault> {};

TEST_P(InjectedFault, ReportsTheErrorKeepsTheOldFileAndTheNextSaveWritesEverything) {
  ChangeTheRecord();
  const std::string inMemory = Json::Write(manager->Settings);
  const Fault fault = GetParam();
  StorageUtility::SetWriteFaultForTesting(
      [&](std::string_view step) { return step == fault.step ? fault.error : 0; });

  EXPECT_THROW(manager->SaveSettings(), SaveFileError);
  EXPECT_EQ(Json::Write(manager->Settings), inMemory);
  EXPECT_EQ(OnDisk(), saved);
  EXPECT_FALSE(fs::exists(folder / "GameState.data.tmp"));

  StorageUtility::SetWriteFaultForTesting({});
  manager->SaveSettings();
  EXPECT_EQ(OnDisk(), inMemory);
}

INSTANTIATE_TEST_SUITE_P(Cases, InjectedFault,
                         ::testing::Values(Fault{"DiskFullOnWrite", "write", ENOSPC},
                                           Fault{"DiskFullOnFlush", "flush", ENOSPC},
                                           Fault{"QuotaOnFlush", "flush", EDQUOT},
                                           Fault{"InputOutputError", "write", EIO},
                                           Fault{"ReadOnlyFolder", "open", EROFS},
                                           Fault{"RenameRefused", "rename", EACCES}),
                         [](const auto& info) { return std::string(info.param.name); });

// Root ignores permissions, so there the refusal is injected instead.
TEST_F(SaveFailure, AReadOnlyDataFolderReportsTheErrorAndTheNextSaveWritesEverything) {
  ChangeTheRecord();
  const std::string inMemory = Json::Write(manager->Settings);
  ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
  if (::geteuid() == 0) {
    StorageUtility::SetWriteFaultForTesting(
        [](std::string_view step) { return step == "open" ? EACCES : 0; });
  }

  try {
    manager->SaveSettings();
    ADD_FAILURE() << "a save into a read-only folder succeeded";
  } catch (const SaveFileError& e) {
    EXPECT_NE(std::string(e.what()).find("GameState.data"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Json::Write(manager->Settings), inMemory);
  EXPECT_EQ(OnDisk(), saved);

  StorageUtility::SetWriteFaultForTesting({});
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  manager->SaveSettings();
  EXPECT_EQ(OnDisk(), inMemory);
  GameStateManager restarted;
  EXPECT_EQ(Json::Write(restarted.Settings), inMemory);
}

// A disk that fails the first save of a new game: the run goes on from memory.
TEST_F(SaveFailure, ANewGameThatCannotBeSavedStillStartsAndIsSavedLater) {
  manager.reset();
  StorageUtility::Reset(GameStateManager::GameStateFileName);
  StorageUtility::SetWriteFaultForTesting(
      [](std::string_view step) { return step == "write" ? ENOSPC : 0; });
  Quorlane::Libraries::LogCapture log;
  GameStateManager fresh;
  EXPECT_TRUE(log.Contains("Could not save the game state"));
  EXPECT_EQ(fresh.Settings.CoinsAvailable, 250);
  EXPECT_FALSE(StorageUtility::FileExistis(GameStateManager::GameStateFileName));

  StorageUtility::SetWriteFaultForTesting({});
  fresh.SaveSettings();
  EXPECT_EQ(OnDisk(), Json::Write(fresh.Settings));
}

}  // namespace
