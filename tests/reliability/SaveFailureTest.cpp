/*
 * Makes saves fail, by injected error codes or by real obstacles such as a directory where the
 * save file belongs, and checks what survives: the record in memory, the previous file and a
 * notice to the player. The first fixtures drive a GameStateManager alone; the later ones run the
 * whole game scene and read its dialog. The data folder and the write fault are set through static
 * calls on StorageUtility, so they outlast the objects of a test, and the fixtures that inject a
 * fault clear it in TearDown. Tests generally take a snapshot as JSON text, make a save fail,
 * compare, then mend the cause and save again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/TextElement.h"
#include "flow/GameScreen.h"
#include "persistence/GameStateJson.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "tests/persistence/HeldWrite.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/ScratchFolder.h"
#include "util/Clock.h"
#include "util/Log.h"
#include "util/SafeFile.h"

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
    // The data folder sits one level below the case folder, so TearDown can remove its parent and
    // take everything with it.
    folder = Quorlane::Testing::CaseFolder("reliability") / "data";
    StorageUtility::SetPersistentDataFolder(folder);
    manager = std::make_unique<GameStateManager>();
    manager->Settings.CoinsAvailable = 410;
    manager->Settings.LevelNumber = 17;
    manager->SaveSettings();
    // Text of the last record known to have reached the disk; a failed save must leave OnDisk()
    // equal to it.
    saved = Json::Write(manager->Settings);
  }
  void TearDown() override {
    // A test stopped by a failed ASSERT may leave the fault set or the folder at mode 0500, in
    // which nothing could be deleted. Both are undone before the folder is removed. The result of
    // chmod is not checked, because one test has already removed the folder by then.
    StorageUtility::SetWriteFaultForTesting({});
    ::chmod(folder.c_str(), 0700);
    manager.reset();
    fs::remove_all(folder.parent_path());
  }

  // Parses the file and serializes it again, so both sides of a comparison come from the same JSON
  // writer and the file's encoding plays no part.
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

  // Members are built in this order: scopedClock is constructed from clock, so clock must stay
  // declared before it.
  FixedClock clock{DateTime{2024, 3, 10, 0, 0, 0}};
  ScopedClock scopedClock{clock};
  fs::path folder;
  std::unique_ptr<GameStateManager> manager;
  std::string saved;
};

// One refusal: the step at which the write is to fail and the errno value to report there. The
// name becomes the last part of the test's name.
struct Fault {
  const char* name;
  const char* step;
  int error;
};

// GoogleTest finds this overload by argument-dependent lookup; without it, a failing case would be
// printed as raw bytes.
void PrintTo(const Fault& fault, std::ostream* os) {
  *os << fault.name;
}

class InjectedFault : public SaveFailure, public ::testing::WithParamInterface<Fault> {};

TEST_P(InjectedFault, ReportsTheErrorKeepsTheOldFileAndTheNextSaveWritesEverything) {
  ChangeTheRecord();
  // Taken before the failing save, so it serves twice: to show that the failure changed nothing in
  // memory, and that the later save wrote all of it.
  const std::string inMemory = Json::Write(manager->Settings);
  const Fault fault = GetParam();
  // The hook returns 0 to let a step go on, or an errno value to refuse it. It holds a reference
  // to the local fault, so it must be cleared before the test returns. Since step is a
  // string_view, == compares the characters, not the pointers.
  StorageUtility::SetWriteFaultForTesting(
      [&](std::string_view step) { return step == fault.step ? fault.error : 0; });

  EXPECT_THROW(manager->SaveSettings(), SaveFileError);
  EXPECT_EQ(Json::Write(manager->Settings), inMemory);
  EXPECT_EQ(OnDisk(), saved);
  // Runs for a refusal at each listed step, so a save that had already created its temporary file
  // must also have cleaned it up.
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_FALSE(Quorlane::Libraries::SafeFile::IsTemporaryOf(entry.path().filename().string(),
                                                              GameStateManager::GameStateFileName))
        << "a temporary file is left: " << entry.path().filename();
  }

  StorageUtility::SetWriteFaultForTesting({});
  manager->SaveSettings();
  EXPECT_EQ(OnDisk(), inMemory);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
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
  // 0500 takes away only the owner's write permission: the old save can still be read, which
  // OnDisk() relies on below.
  ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
  if (::geteuid() == 0) {
    StorageUtility::SetWriteFaultForTesting(
        [](std::string_view step) { return step == "open" ? EACCES : 0; });
  }

  // A plain try block, because the message is examined too: it has to name the file that could not
  // be saved.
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
  // A second manager on the same folder stands for the next start of the game and must load what
  // the mended save wrote.
  GameStateManager restarted;
  EXPECT_EQ(Json::Write(restarted.Settings), inMemory);
}

// A disk that fails the first save of a new game: the run goes on from memory.
TEST_F(SaveFailure, ANewGameThatCannotBeSavedStillStartsAndIsSavedLater) {
  // SetUp has already written a save; the manager and its file are removed so that the constructor
  // below finds no game and starts a new one.
  manager.reset();
  StorageUtility::Reset(GameStateManager::GameStateFileName);
  StorageUtility::SetWriteFaultForTesting(
      [](std::string_view step) { return step == "write" ? ENOSPC : 0; });
  // Must exist before the manager, whose constructor makes the failing save. There the error is
  // logged and does not escape, unlike from SaveSettings().
  Quorlane::Libraries::LogCapture log;
  GameStateManager fresh;
  EXPECT_TRUE(log.Contains("Could not save the game state"));
  // 250 rather than the 410 of SetUp shows that this is a new record, not the old one read back.
  EXPECT_EQ(fresh.Settings.CoinsAvailable, 250);
  EXPECT_FALSE(StorageUtility::FileExistis(GameStateManager::GameStateFileName));

  StorageUtility::SetWriteFaultForTesting({});
  fresh.SaveSettings();
  EXPECT_EQ(OnDisk(), Json::Write(fresh.Settings));
}

// Causes the player is told of, recorded in order.
class ToldSaveFailures : public SaveFailure {
 protected:
  // The action writes to told through this, so the manager passed in must not save after the
  // fixture is gone.
  void Listen(GameStateManager& state) {
    state.SetSaveFailureAction([this](const std::string& cause) { told.push_back(cause); });
  }
  std::vector<std::string> told;
};

TEST_F(ToldSaveFailures, ACauseNoRetryMendsIsToldOnceForTheRunAndEverySaveIsCounted) {
  Listen(*manager);
  const fs::path blocking = folder / "GameState.data";
  // The regular file has to go first, since a directory cannot be created under a name already
  // taken.
  fs::remove(blocking);
  fs::create_directory(blocking);
  EXPECT_THROW(manager->SaveSettings(), SaveFileError);
  EXPECT_THROW(manager->SaveSettings(), SaveFileError);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], blocking.string() + " is a folder, not a file");

  // Mended, then spoiled the same way again: the player knows already.
  fs::remove(blocking);
  // This save succeeds and puts a regular file back, which is why it is removed again before the
  // directory returns.
  manager->SaveSettings();
  fs::remove(blocking);
  fs::create_directory(blocking);
  EXPECT_THROW(manager->SaveSettings(), SaveFileError);
  EXPECT_EQ(told.size(), 1u);
  // Two failures before the mend and one after it: the successful save between them does not reset
  // the count.
  EXPECT_EQ(manager->FailedSaveCount(), 3);
}

// A full disk may empty itself; it is logged, and the next save tries again, as before.
TEST_F(ToldSaveFailures, AFullDiskIsCountedButNotTold) {
  Listen(*manager);
  StorageUtility::SetWriteFaultForTesting(
      [](std::string_view step) { return step == "write" ? ENOSPC : 0; });
  EXPECT_THROW(manager->SaveSettings(), SaveFileError);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(manager->FailedSaveCount(), 1);
}

// The first save of a new game fails while the game starts, before anything can show it.
TEST_F(ToldSaveFailures, ACauseMetBeforeAnyoneListensIsToldWhenTheyStart) {
  manager.reset();
  fs::remove_all(folder);
  // The temporary stream closes at the end of the statement, so a regular file stands at the
  // folder's path before the manager is built.
  std::ofstream(folder) << "not a folder";
  GameStateManager fresh;
  EXPECT_EQ(fresh.FailedSaveCount(), 1);
  // No save happens between this call and the check, so the cause kept from the constructor is
  // handed over as the action is set.
  Listen(fresh);
  EXPECT_EQ(told,
            std::vector<std::string>{"the data folder " + folder.string() + " is not a folder"});
  Listen(fresh);
  EXPECT_EQ(told.size(), 1u) << "told once, not again to the next listener";
  fs::remove(folder);
}

// A data folder in which no save can ever succeed. Before, every save failed with a line on
// stderr only, the level-complete dialog still showed, and the progress was gone on the next
// start: nothing told the player.
struct LastingCause {
  const char* name;
  // Spoils the data folder (it may point it elsewhere); returns what the player is told.
  std::function<std::string(fs::path& folder)> spoil;
};

void PrintTo(const LastingCause& cause, std::ostream* os) {
  *os << cause.name;
}

// The real game, and the save-failed notice it shows.
class SaveFailedNotice : public SceneTest {
 protected:
  // The notice as one line: its text is broken into lines to fit the dialog.
  std::string Notice() {
    // When the notice is not on screen the result is empty, so a search for the expected text
    // fails instead of a null pointer being used.
    Quorlane::Engine::UiObject* message = player->FindActive("SaveFailedDialog/MessageText");
    if (!message)
      return {};
    std::string text = message->GetComponent<Quorlane::Engine::TextElement>()->Text();
    // A line break may stand in place of a space or fall inside a long path, so both are dropped:
    // "is a\nfolder" and "is a folder" both become "isafolder".
    std::erase_if(text, [](char c) { return c == '\n' || c == ' '; });
    return text;
  }
  static std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
  }
};

class UnsavableGame : public SaveFailedNotice, public ::testing::WithParamInterface<LastingCause> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Remembered before a cause is applied, because spoil may move folder deeper. With
    // "glimmerhop" appended, its parent would be the data path and no longer the case folder, and
    // TearDown would leave files behind.
    root = folder.parent_path();
  }
  void TearDown() override {
    SceneTest::TearDown();
    fs::remove_all(root);
  }

  fs::path root;
};

TEST_P(UnsavableGame, TellsThePlayerOnceWhyAndPlaysOn) {
  // spoil may change folder through its reference, so storage is pointed at the result afterwards,
  // and both must come before Start().
  const std::string told = GetParam().spoil(folder);
  StorageUtility::SetPersistentDataFolder(folder);
  Start();
  player->Wait(0.5f);

  EXPECT_EQ(Dump()["dialogs"], Json::array({"SaveFailedDialog"}));
  EXPECT_NE(Notice().find(WithoutSpaces("Your progress cannot be saved: " + told)),
            std::string::npos)
      << Notice();
  player->Press("SaveFailedDialog/OkButton");
  player->Wait(0.5f);
  EXPECT_EQ(Dump()["dialogs"], Json::array());

  // Every save of the level fails again for the same reason, and is not told again.
  Play();
  SolveTheLevel();
  EXPECT_EQ(Dump()["dialogs"], Json::array({"LevelCompleteDialog"}));
  EXPECT_EQ(State().LevelNumber, 1) << "play goes on from the record in memory";
}

INSTANTIATE_TEST_SUITE_P(
    Causes, UnsavableGame,
    ::testing::Values(LastingCause{"DataFolderIsAFile",
                                   [](fs::path& folder) {
                                     fs::remove_all(folder);
                                     std::ofstream(folder) << "not a folder";
                                     return "the data folder " + folder.string() +
                                            " is not a folder";
                                   }},
                      LastingCause{"AFolderAboveIsAFile",
                                   [](fs::path& folder) {
                                     fs::remove_all(folder);
                                     std::ofstream(folder) << "not a folder";
                                     // Copied before folder is extended: the message must name the
                                     // file that blocks the way, not the data folder below it.
                                     const fs::path file = folder;
                                     folder /= "glimmerhop";
                                     return file.string() +
                                            ", above the data folder, is not a folder";
                                   }},
                      LastingCause{"SaveFileIsAFolder",
                                   [](fs::path& folder) {
                                     // The inner folder keeps the obstacle from being empty, so a
                                     // plain remove cannot clear it out of the way.
                                     fs::create_directories(folder / "GameState.data" / "inside");
                                     return (folder / "GameState.data").string() +
                                            " is a folder, not a file";
                                   }},
                      LastingCause{"PathTooLong",
                                   [](fs::path& folder) {
                                     // A single name of 300 characters is over the 255-byte limit
                                     // that common file systems set.
                                     folder /= std::string(300, 'x');
                                     return std::string("the path of the data folder is too long");
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// In a window the writer thread flushes a frame's save while the frames go on.
class SaveFailedInBackground : public SaveFailedNotice {
 protected:
  // The fault stays in place through the base teardown and is cleared before held, which it refers
  // to, is destroyed.
  void TearDown() override {
    SaveFailedNotice::TearDown();
    StorageUtility::SetWriteFaultForTesting({});
  }
  // Outlives the game, whose last saves at its end still ask the fault.
  HeldWrite held;
};

TEST_F(SaveFailedInBackground, IsToldOverTheScreenAsTheNextFrameBeginsAndCounted) {
  Start();
  game->State().SetFrameSaves(GameStateManager::FrameSaves::InBackground);
  Play();
  StorageUtility::SetWriteFaultForTesting(held.Fault());
  const fs::path save = folder / "GameState.data";
  // The obstacle is put in place only after play has begun, so it is the save of the word spelled
  // below that meets it.
  fs::remove(save);
  fs::create_directory(save);
  player->Spell(game->GameScreen->CurrentLevel()->Words.begin()->ActualWord.value_or(""));
  player->Wait(1.5f);
  // Without this wait the next check could pass merely because the writer had not yet begun.
  held.WaitUntilHeld();
  EXPECT_EQ(Dump()["dialogs"], Json::array()) << "the word's save is still being written";

  held.Release();
  // The order matters: the release lets the write go on to its failure, this wait ends once the
  // writer is done, and only then is a single frame enough to bring up the dialog.
  game->State().WaitForSaves();
  player->Frames(1);
  EXPECT_EQ(Dump()["dialogs"], Json::array({"SaveFailedDialog"}));
  EXPECT_NE(Notice().find(WithoutSpaces(save.string() + " is a folder, not a file")),
            std::string::npos)
      << Notice();
  // At least one, since the test does not fix how many saves the game makes in these frames.
  EXPECT_GE(game->State().FailedSaveCount(), 1) << "the run's exit status says so";
}

}  // namespace
