#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HeldWrite.h"
#include "PersistenceFixture.h"
#include "persistence/GameStateJson.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "util/JsonMapping.h"
#include "util/Log.h"

namespace {

namespace fs = std::filesystem;
namespace Json = Quorlane::Libraries::Json;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Manager::GameStateManager;
using Quorlane::Model::Data::GameState;
using FrameSaves = GameStateManager::FrameSaves;

constexpr const char* kFile = "GameState.data";

// Frames whose saves the writer thread flushes while they go on, as in a window.
class BackgroundSaves : public PersistenceTest {
 protected:
  // One frame that pays coins and saves, as the scene brackets its frames.
  static void Frame(GameStateManager& manager, int coins) {
    manager.BeginBatch();
    manager.Settings.CoinsAvailable = coins;
    manager.SaveSettings();
    manager.EndBatch();
  }
  static std::unique_ptr<GameStateManager> InBackground() {
    auto manager = std::make_unique<GameStateManager>();
    manager->SetFrameSaves(FrameSaves::InBackground);
    return manager;
  }
  int SavedCoins() const {
    return Json::Parse<GameState>(StorageUtility::DecodeObjectStream(ReadBytes(kFile)))
        .CoinsAvailable;
  }
};

TEST_F(BackgroundSaves, FramesGoOnWhileOneIsWrittenAndOnlyTheNewestWaitingRecordIsWritten) {
  HeldWrite held;
  const auto manager = InBackground();
  StorageUtility::SetWriteFaultForTesting(held.Fault());
  Frame(*manager, 10);
  held.WaitUntilHeld();
  Frame(*manager, 20);
  Frame(*manager, 30);
  EXPECT_EQ(SavedCoins(), 250) << "the first frame's record is still being written";

  held.Release();
  manager->WaitForSaves();
  EXPECT_EQ(SavedCoins(), 30);
  EXPECT_EQ(held.Count("rename"), 2) << "the record held and the newest; 20 was replaced";
  EXPECT_EQ(held.Count("flush"), 2);
}

// Before it is written, a save outside a frame waits for the frame's record, which
// would otherwise land over it with older coins.
TEST_F(BackgroundSaves, ASaveOutsideAFrameIsNeverOverwrittenByAnOlderFramesRecord) {
  HeldWrite held;
  const auto manager = InBackground();
  StorageUtility::SetWriteFaultForTesting(held.Fault());
  Frame(*manager, 10);
  held.WaitUntilHeld();
  Frame(*manager, 20);
  std::thread releaser([&held] { held.Release(); });
  manager->Settings.CoinsAvailable = 40;
  manager->SaveSettings();
  releaser.join();
  EXPECT_EQ(SavedCoins(), 40) << "on disk once SaveSettings returns";
  manager->WaitForSaves();
  EXPECT_EQ(SavedCoins(), 40);
}

// Quitting, closing the window and the scene's end all end with the manager.
TEST_F(BackgroundSaves, TheManagersEndWaitsForTheLastSave) {
  HeldWrite held;
  std::thread releaser;
  {
    const auto manager = InBackground();
    StorageUtility::SetWriteFaultForTesting(held.Fault());
    Frame(*manager, 10);
    held.WaitUntilHeld();
    Frame(*manager, 20);
    releaser = std::thread([&held] { held.Release(); });
  }
  releaser.join();
  EXPECT_EQ(SavedCoins(), 20);
  EXPECT_EQ(held.Count("rename"), 2);
}

// The count behind the exit status: a save still being written is not known to succeed.
TEST_F(BackgroundSaves, TheCountOfFailedSavesWaitsForTheSaveBeingWritten) {
  HeldWrite held(ENOSPC);
  const auto manager = InBackground();
  StorageUtility::SetWriteFaultForTesting(held.Fault());
  LogCapture log;
  Frame(*manager, 10);
  held.WaitUntilHeld();
  std::thread releaser([&held] { held.Release(); });
  EXPECT_EQ(manager->FailedSaveCount(), 1);
  releaser.join();
  EXPECT_EQ(log.Errors().size(), 1u);
}

struct BackgroundFailure {
  const char* name;
  int firstWriteError;
  // Spoils the data folder while the write is held; returns the cause the player is told,
  // empty for a failure that may pass by itself.
  std::string (*spoil)(const fs::path& folder);
  void (*mend)(const fs::path& folder);
};

void PrintTo(const BackgroundFailure& c, std::ostream* os) {
  *os << c.name;
}

class BackgroundFailureTest : public BackgroundSaves,
                              public ::testing::WithParamInterface<BackgroundFailure> {};

// A failure the writer met is logged, counted and, when no retry mends it, told, all on
// the main thread as the next frame begins; that frame's save writes everything.
TEST_P(BackgroundFailureTest, IsReportedWhenTheNextFrameBeginsAndThatFramesSaveWritesEverything) {
  HeldWrite held(GetParam().firstWriteError);
  const auto manager = InBackground();
  std::vector<std::string> told;
  manager->SetSaveFailureAction([&told](const std::string& cause) { told.push_back(cause); });
  LogCapture log;
  StorageUtility::SetWriteFaultForTesting(held.Fault());
  Frame(*manager, 10);
  held.WaitUntilHeld();
  const std::string cause = GetParam().spoil(folder);
  held.Release();
  manager->WaitForSaves();
  EXPECT_TRUE(log.Errors().empty()) << "the writer itself neither logs nor tells";

  manager->BeginBatch();
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Could not save the game state - "), std::string::npos);
  EXPECT_EQ(told, cause.empty() ? std::vector<std::string>{} : std::vector<std::string>{cause});
  GetParam().mend(folder);
  manager->Settings.CoinsAvailable = 20;
  manager->SaveSettings();
  manager->EndBatch();
  manager->WaitForSaves();
  EXPECT_EQ(SavedCoins(), 20);
  EXPECT_EQ(manager->FailedSaveCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, BackgroundFailureTest,
    ::testing::Values(
        BackgroundFailure{"FullDisk", ENOSPC, [](const fs::path&) { return std::string(); },
                          [](const fs::path&) {}},
        BackgroundFailure{"SaveFileReplacedByAFolder", 0,
                          [](const fs::path& folder) {
                            fs::remove(folder / kFile);
                            fs::create_directory(folder / kFile);
                            return (folder / kFile).string() + " is a folder, not a file";
                          },
                          [](const fs::path& folder) { fs::remove(folder / kFile); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
