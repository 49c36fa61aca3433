/*
 * Checks what a GameStateManager does at start with a saved level in progress. Each test writes an
 * encoded record to the save file, constructs the manager, which reads it, and looks at the
 * settings, the log and the files. A level with a word far outside the grid is dropped alone,
 * while a sound one is kept with its found words.
 */
#include <gtest/gtest.h>

#include <string>

#include "PersistenceFixture.h"
#include "persistence/GameStateJson.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "util/Log.h"

namespace {

using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Manager::GameStateManager;
namespace Json = Quorlane::Libraries::Json;

class DamagedLevelInProgress : public PersistenceTest {};

// Playing it would allocate a grid of 10,000 × 10,001 cells.
TEST_F(DamagedLevelInProgress, IsDroppedWhileCoinsAndLevelStandAndTheFileIsKeptAside) {
  const std::string json = R"({"LevelNumber":9,"CoinsAvailable":75,"UxLevel":{"Words":[)"
                           R"({"Column":10000,"Row":0,"Direction":1,"ActualWord":"TEA"}]}})";
  WriteBytes("GameState.data", StorageUtility::EncodeObjectStream(json));
  LogCapture log;
  GameStateManager manager;
  EXPECT_FALSE(manager.Settings.UxLevel);
  EXPECT_EQ(manager.Settings.LevelNumber, 9);
  EXPECT_EQ(manager.Settings.CoinsAvailable, 75);
  EXPECT_TRUE(log.Contains("Damaged level in progress"));
  // The file set aside holds the record as it was read, and the save file holds the repaired one.
  EXPECT_EQ(StorageUtility::DecodeObjectStream(ReadBytes("GameState.data.bad")), json);
  EXPECT_EQ(StorageUtility::DecodeObjectStream(ReadBytes("GameState.data")),
            Json::Write(manager.Settings));
}

TEST_F(DamagedLevelInProgress, ASoundLevelInProgressIsKept) {
  const std::string json =
      R"({"UxLevel":{"Characters":"TEA","Words":[{"Column":0,"Row":0,"Direction":0,"ActualWord":"TEA"}],)"
      R"("Letters":[[{"Row":0,"Column":0,"LetterState":2},null,null]],)"
      R"("WordsFound":[{"ActualWord":"TEA"}]}})";
  WriteBytes("GameState.data", StorageUtility::EncodeObjectStream(json));
  LogCapture log;
  GameStateManager manager;
  ASSERT_TRUE(manager.Settings.UxLevel);
  // The record says TEA, so the lookup must ignore case.
  EXPECT_TRUE(manager.Settings.UxLevel->IsWordFound("tea"));
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_FALSE(StorageUtility::FileExistis("GameState.data.bad"));
}

}  // namespace
