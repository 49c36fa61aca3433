/*
 * Checks how the game's record is read, repaired, saved and batched, with real files in the
 * fixture's folder. A test writes the save file or leaves it absent, then constructs a
 * GameStateManager, which reads it at once, and compares settings, disk and log. A missing or
 * damaged file gives a new record, with damaged bytes set aside; numbers out of bounds are pulled
 * in and written back. Inside a batch a save is only asked for and reaches the disk when the
 * outermost batch ends, where a failure is logged instead of thrown.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "PersistenceFixture.h"
#include "persistence/GameStateJson.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "util/JsonMapping.h"
#include "util/Log.h"

namespace {

using Quorlane::Libraries::DateTime;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::Utility::SaveFileError;
using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Manager::GameStateManager;
using Quorlane::Model::Data::GameState;
namespace Json = Quorlane::Libraries::Json;

const std::string kFile = "GameState.data";
const std::string kBad = "GameState.data.bad";

std::string Stream(const std::string& json) {
  return StorageUtility::EncodeObjectStream(json);
}

class SavedState : public PersistenceTest {
 protected:
  std::string SavedJson() const { return StorageUtility::DecodeObjectStream(ReadBytes(kFile)); }

  // Checks memory and disk alike, since a new record must be written at once and not just at the
  // next save.
  void ExpectNewRecord(const GameState& state) const {
    EXPECT_EQ(state.LevelNumber, 0);
    EXPECT_EQ(state.CoinsAvailable, 250);
    EXPECT_FALSE(state.UxLevel);
    EXPECT_EQ(SavedJson(), Json::Write(GameState()));
  }
};

TEST_F(SavedState, TheFirstStartWritesANewRecord) {
  GameStateManager manager;
  EXPECT_EQ(GameStateManager::Instance, &manager);
  ExpectNewRecord(manager.Settings);
  // The length is given because the bytes start with a zero; without it the expected string would
  // be empty.
  EXPECT_EQ(ReadBytes(kFile).substr(0, 22),
            std::string("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
                        "\x06\x01\x00\x00\x00",
                        22));
  EXPECT_FALSE(StorageUtility::FileExistis(kBad));
}

TEST_F(SavedState, ChangesSurviveARestart) {
  {
    GameStateManager manager;
    manager.Settings.CoinsAvailable = 90;
    manager.Settings.LevelNumber = 7;
    manager.SaveSettings();
  }
  EXPECT_EQ(GameStateManager::Instance, nullptr);
  GameStateManager manager;
  EXPECT_EQ(manager.Settings.CoinsAvailable, 90);
  EXPECT_EQ(manager.Settings.LevelNumber, 7);
}

TEST_F(SavedState, AFileWithAnOldLongerTailReadsAsTheNewerRecord) {
  const std::string older = Stream(R"({"LevelNumber":3,"CoinsAvailable":1000,"RatedApp":true})");
  const std::string newer = Stream(R"({"LevelNumber":4})");
  ASSERT_LT(newer.size(), older.size());
  // The newer record followed by the rest of the older one, as when a shorter save does not cut
  // the file. Reading must stop at the end of the first record.
  WriteBytes(kFile, newer + older.substr(newer.size()));
  GameStateManager manager;
  EXPECT_EQ(manager.Settings.LevelNumber, 4);
  EXPECT_EQ(manager.Settings.CoinsAvailable, 250);
  EXPECT_FALSE(manager.Settings.RatedApp);
}

TEST_F(SavedState, KeysMissingFromTheFileKeepNewRecordValues) {
  // The second key is in lower case: names match whatever their case, so 12 replaces the default
  // of 250.
  WriteBytes(kFile, Stream(R"({"LevelNumber":5,"coinsavailable":12})"));
  GameStateManager manager;
  EXPECT_EQ(manager.Settings.LevelNumber, 5);
  EXPECT_EQ(manager.Settings.CoinsAvailable, 12);
  EXPECT_FALSE(manager.Settings.RequestedNotifications);
  EXPECT_EQ(manager.Settings.LastRewardedDate, DateTime::Date(2024, 3, 10));
}

TEST_F(SavedState, AFailedSaveThrowsAndLeavesTheRecordInMemory) {
  GameStateManager manager;
  manager.Settings.CoinsAvailable = 77;
  // The fault ignores which step it is asked about, so the first one already fails with EACCES.
  StorageUtility::SetWriteFaultForTesting([](std::string_view) { return EACCES; });
  EXPECT_THROW(manager.SaveSettings(), SaveFileError);
  EXPECT_EQ(manager.Settings.CoinsAvailable, 77);
  EXPECT_EQ(Json::Parse<GameState>(SavedJson()).CoinsAvailable, 250);
  StorageUtility::SetWriteFaultForTesting({});
  manager.SaveSettings();
  EXPECT_EQ(Json::Parse<GameState>(SavedJson()).CoinsAvailable, 77);
}

TEST_F(SavedState, ABatchWritesOnceAtItsEndAndOnlyWhenASaveWasAsked) {
  GameStateManager manager;
  const auto savedCoins = [&] { return Json::Parse<GameState>(SavedJson()).CoinsAvailable; };
  const auto written = std::filesystem::last_write_time(File(kFile));
  manager.BeginBatch();
  manager.EndBatch();
  EXPECT_EQ(std::filesystem::last_write_time(File(kFile)), written)
      << "nothing asked, nothing written";

  manager.BeginBatch();
  manager.Settings.CoinsAvailable = 10;
  manager.SaveSettings();
  // Batches nest: the depth goes 1, 2, 1, 0, and only the step to 0 writes. That one write carries
  // 20; the 10 does not reach the disk.
  manager.BeginBatch();
  manager.Settings.CoinsAvailable = 20;
  manager.SaveSettings();
  manager.EndBatch();
  EXPECT_EQ(savedCoins(), 250) << "an inner batch's end does not write";
  manager.EndBatch();
  EXPECT_EQ(savedCoins(), 20);

  manager.EndBatch();  // unmatched: ignored
  // If the unmatched end had upset the depth, this save could be held back.
  manager.Settings.CoinsAvailable = 30;
  manager.SaveSettings();
  EXPECT_EQ(savedCoins(), 30) << "outside a batch a save writes at once";
}

TEST_F(SavedState, ABatchedSaveThatFailsIsLoggedAndTheNextSaveWritesEverything) {
  GameStateManager manager;
  LogCapture log;
  StorageUtility::SetWriteFaultForTesting([](std::string_view) { return EACCES; });
  manager.BeginBatch();
  manager.Settings.CoinsAvailable = 77;
  // In a batch the call only notes the request, so the fault is met in EndBatch, which logs it and
  // does not throw.
  EXPECT_NO_THROW(manager.SaveSettings());
  manager.EndBatch();
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Could not save the game state"), std::string::npos);
  EXPECT_EQ(manager.Settings.CoinsAvailable, 77);
  EXPECT_EQ(Json::Parse<GameState>(SavedJson()).CoinsAvailable, 250);

  StorageUtility::SetWriteFaultForTesting({});
  manager.SaveSettings();
  EXPECT_EQ(Json::Parse<GameState>(SavedJson()).CoinsAvailable, 77);
}

struct SavedNumbers {
  const char* name;
  std::string json;
  // As read, and as written back when any was out of its bounds.
  int levelNumber;
  int ratingLastAskedLevel;
  int coins;
  int levelInProgressNumber;
  // True when a number was pulled into its bounds, even one that the fields above do not show.
  bool logged;
};

void PrintTo(const SavedNumbers& c, std::ostream* os) {
  *os << c.name;
}

// SavedState already derives from the test base, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class SavedNumbersTest : public SavedState, public ::testing::WithParamInterface<SavedNumbers> {};

// Coins and level numbers near 2^31 wrapped negative after a little play, and a negative
// balance or level was saved back.
TEST_P(SavedNumbersTest, AreReadWithinTheirBoundsAndWrittenBackSo) {
  const SavedNumbers& c = GetParam();
  WriteBytes(kFile, Stream(c.json));
  LogCapture log;
  GameStateManager manager;
  const GameState& settings = manager.Settings;

  EXPECT_EQ(settings.LevelNumber, c.levelNumber);
  EXPECT_EQ(settings.RatingLastAskedLevel, c.ratingLastAskedLevel);
  EXPECT_EQ(settings.CoinsAvailable, c.coins);
  ASSERT_NE(settings.UxLevel, nullptr) << "the level in progress is kept";
  EXPECT_EQ(settings.UxLevel->GlobalLevelNumber, c.levelInProgressNumber);
  EXPECT_EQ(log.Contains("Save file numbers out of bounds"), c.logged);
  // The file is parsed and written again before the comparison, so that keys it leaves out take
  // their defaults as they do in the settings.
  EXPECT_EQ(Json::Write(Json::Parse<GameState>(SavedJson())), Json::Write(settings));
  EXPECT_FALSE(StorageUtility::FileExistis(kBad)) << "nothing else in the record was wrong";
}

// Both arguments are JSON members without a trailing comma, and neither may be empty, or a stray
// comma would spoil the JSON. The one-word level keeps the rest of the record sound.
std::string WithNumbers(const std::string& numbers, const std::string& levelNumbers) {
  return "{" + numbers + R"(,"UxLevel":{"Characters":"TEA",)" + levelNumbers +
         R"(,"Words":[{"Column":0,"Row":0,"Direction":0,"ActualWord":"TEA"}]}})";
}

// The bounds are 0 and 999999999: the upper bound itself passes unlogged, 2147483647 comes down to
// 999999999 and -60 goes up to 0. In the last case the four checked values are in bounds, and the
// log line comes from the level's own LevelNumber.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedNumbersTest,
    ::testing::Values(
        SavedNumbers{"AtTheirBounds",
                     WithNumbers(R"("LevelNumber":999999999,"RatingLastAskedLevel":999999960,)"
                                 R"("CoinsAvailable":999999999)",
                                 R"("GlobalLevelNumber":999999999)"),
                     999999999, 999999960, 999999999, 999999999, false},
        SavedNumbers{"NearTwoToTheThirtyOne",
                     WithNumbers(R"("LevelNumber":2147483647,"RatingLastAskedLevel":2147483647,)"
                                 R"("CoinsAvailable":2147483647)",
                                 R"("GlobalLevelNumber":2147483647,"LevelNumber":2147483647,)"
                                 R"("LevelsInLevelSet":2147483647)"),
                     999999999, 999999999, 999999999, 999999999, true},
        SavedNumbers{"Negative",
                     WithNumbers(R"("LevelNumber":-1,"RatingLastAskedLevel":-60,)"
                                 R"("CoinsAvailable":-2147483648)",
                                 R"("GlobalLevelNumber":-5,"LevelSetNumber":-1)"),
                     0, 0, 0, 0, true},
        SavedNumbers{"OnlyTheLevelInProgress",
                     WithNumbers(R"("LevelNumber":4,"CoinsAvailable":80)",
                                 R"("GlobalLevelNumber":4,"LevelNumber":2147483647)"),
                     4, 0, 80, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedSave {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  std::string name;
  std::string bytes;
};

void PrintTo(const DamagedSave& c, std::ostream* os) {
  *os << c.name;
}

std::vector<DamagedSave> DamagedSaves() {
  // A good stream to be spoilt: single bytes are swapped at offsets 17 and 1, the first 17 bytes
  // give way to one, and the loop below cuts it short.
  const std::string valid = Stream(R"({"LevelNumber":9,"CoinsAvailable":5})");
  std::vector<DamagedSave> cases{
      {"Empty", ""},
      {"ClassRecordAsRoot", valid.substr(0, 17) + "\x05" + valid.substr(18)},
      {"NoHeader", "\x06" + valid.substr(17)},
      {"RootNotTheString", valid.substr(0, 1) + "\x02" + valid.substr(2)},
      {"JsonArrayRoot", Stream("[1,2]")},
      {"JsonStringRoot", Stream("\"text\"")},
      {"BadJson", Stream(R"({"LevelNumber":)")},
      {"NullForAnInteger", Stream(R"({"LevelNumber":null})")},
      {"NullForABoolean", Stream(R"({"Music":null})")},
      {"TextForAnInteger", Stream(R"({"CoinsAvailable":"many"})")},
      {"NotUtf8", Stream("{\"x\":\"\xFF\"}")},
  };
  // From 1, as length 0 is the Empty case, to one byte short of the whole, which would read as
  // sound.
  for (std::size_t length = 1; length < valid.size(); ++length) {
    cases.push_back({"Truncated" + std::to_string(length), valid.substr(0, length)});
  }
  return cases;
}

class DamagedSaveTest : public SavedState, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(DamagedSaveTest, GivesANewRecordAndKeepsTheBytesAside) {
  // An earlier file set aside is already there, and the newest damaged bytes must replace it.
  WriteBytes(kBad, "an older damaged file");
  WriteBytes(kFile, GetParam().bytes);
  LogCapture log;
  GameStateManager manager;
  ExpectNewRecord(manager.Settings);
  EXPECT_EQ(ReadBytes(kBad), GetParam().bytes);
  EXPECT_TRUE(log.Contains("Damaged save file"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveTest, ::testing::ValuesIn(DamagedSaves()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
