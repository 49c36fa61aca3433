/*
 * Checks the script command that sets the level. A valid number reaches both the running game and
 * the file, a malformed line throws a ScenarioError with its reason, and a failed save leaves the
 * old level in both places. The cases compare State, held by the game, with Saved, read back from
 * storage.
 */
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "dialogs/RateAppDialog.h"
#include "persistence/StorageUtility.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Quorlane::Game::ScenarioError;

class LevelCommandTest : public SceneTest {};

TEST_F(LevelCommandTest, ALongGamesProgressIsSavedAndPlayOpensThatLevel) {
  // Global level 60 of the shipped catalogue is where the star dialog asks for a rating.
  Start(ShippedAssets());
  EXPECT_TRUE(player->Execute("level 60"));
  EXPECT_EQ(Saved().LevelNumber, 60);

  Play();
  EXPECT_TRUE(game->RateAppDialog->Object().ActiveInHierarchy());
}

TEST_F(LevelCommandTest, AMissingOrImpossibleLevelIsAScriptError) {
  Start();
  struct Case {
    const char* line;
    const char* reason;
  };
  // "level 3 4" fails for its extra argument, 0 and -2 for their range. For "ten" just the words
  // "the level" are looked for.
  for (const Case& c :
       {Case{"level", "usage: level N"}, Case{"level 3 4", "usage: level N"},
        Case{"level 0", "the level must be 1 or more"},
        Case{"level -2", "the level must be 1 or more"}, Case{"level ten", "the level"}}) {
    try {
      player->Execute(c.line);
      // Reached only when Execute did not throw; it records the failure and lets the remaining
      // lines run.
      ADD_FAILURE() << c.line << " did not fail";
    } catch (const ScenarioError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
          << c.line << ": " << error.what();
    }
  }
  EXPECT_EQ(State().LevelNumber, Saved().LevelNumber) << "nothing changed by a rejected line";
}

TEST_F(LevelCommandTest, ALevelWhoseSaveFailsIsAScriptErrorSayingSoAndChangesNothing) {
  Start();
  const int before = State().LevelNumber;
  using Quorlane::Libraries::Utility::StorageUtility;
  // Lifted however the case ends, so that no later case inherits a full disk.
  struct FullDisk {
    FullDisk() {
      // The function is given the name of a storage step and answers with an error number, 0
      // meaning no fault, so only the "write" step fails.
      StorageUtility::SetWriteFaultForTesting(
          [](std::string_view step) { return step == "write" ? ENOSPC : 0; });
    }
    ~FullDisk() { StorageUtility::SetWriteFaultForTesting({}); }
  };
  // Stays empty if nothing is thrown, and the searches below then fail.
  std::string reason;
  {
    // The fault ends with this scope, before the saved state is read again.
    const FullDisk full;
    try {
      player->Execute("level 7");
    } catch (const ScenarioError& error) {
      reason = error.what();
    }
  }
  EXPECT_NE(reason.find("cannot save level 7"), std::string::npos) << reason;
  EXPECT_NE(reason.find(std::strerror(ENOSPC)), std::string::npos) << reason;
  EXPECT_EQ(State().LevelNumber, before) << "the game plays what the disk holds";
  EXPECT_EQ(Saved().LevelNumber, before);
}

}  // namespace
