#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "persistence/GameStateJson.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "util/Clock.h"
#include "util/Log.h"

namespace {

namespace fs = std::filesystem;
namespace Json = Quorlane::Libraries::Json;
using Quorlane::Libraries::DateTime;
using Quorlane::Libraries::FixedClock;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::ScopedClock;
using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Manager::GameStateManager;
using Quorlane::Model::Data::GameState;

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i)
    out += piece;
  return out;
}

// A level in progress around the given words and grid, on a wheel of TEA unless told
// otherwise; 410 coins, level 17 outside it.
std::string WithLevel(const std::string& words, const std::string& letters,
                      const std::string& found = "[]", const std::string& wheel = "TEA") {
  return R"({"LevelNumber":17,"CoinsAvailable":410,"UxLevel":{"ThemeName":"T","Characters":")" +
         wheel + R"(","Words":)" + words + R"(,"Letters":)" + letters + R"(,"WordsFound":)" +
         found + "}}";
}

// `count` words of three letters across, one a row, each different.
std::string ManyWords(int count) {
  std::string words = "[";
  for (int i = 0; i < count; ++i) {
    words += fmt::format(R"({}{{"Column":0,"Row":{},"Direction":0,"ActualWord":"{}{}{}"}})",
                         i == 0 ? "" : ",", i % 256, char('A' + i % 26), char('A' + i / 26 % 26),
                         char('A' + i / 676 % 26));
  }
  return words + "]";
}

std::string Word(const std::string& text, int column = 0, int row = 0) {
  return fmt::format(R"({{"Column":{},"Row":{},"Direction":0,"ActualWord":"{}"}})", column, row,
                     text);
}

const std::string kTea = R"([{"Column":0,"Row":0,"Direction":0,"ActualWord":"TEA"}])";

enum class Outcome {
  NewRecord,     // the file is kept as .bad and a new game starts
  LevelDropped,  // the file is kept as .bad; coins and level stand, the level in progress goes
  ReadAsStored,  // read safely as it stands
};

struct HostileSave {
  const char* name;
  std::string json;
  Outcome outcome;
  const char* logFragment;  // nullptr: nothing is logged
};

void PrintTo(const HostileSave& c, std::ostream* os) {
  *os << c.name;
}

class HostileSaveTest : public ::testing::TestWithParam<HostileSave> {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) / ("hostile-save-" + std::string(GetParam().name));
    fs::remove_all(folder);
    fs::create_directories(folder);
    StorageUtility::SetPersistentDataFolder(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  FixedClock clock{DateTime{2024, 3, 10, 0, 0, 0}};
  ScopedClock scopedClock{clock};
  fs::path folder;
};

TEST_P(HostileSaveTest, GivesAClearLogLineAndASafeRecord) {
  const HostileSave& c = GetParam();
  const std::string bytes = StorageUtility::EncodeObjectStream(c.json);
  std::ofstream(folder / "GameState.data", std::ios::binary) << bytes;

  LogCapture log;
  GameStateManager manager;
  const GameState& settings = manager.Settings;

  if (c.logFragment == nullptr) {
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  } else {
    EXPECT_TRUE(log.Contains(c.logFragment)) << (log.Errors().empty() ? "" : log.Errors()[0]);
  }
  // A line says what was wrong; it does not repeat a megabyte of the file.
  for (const std::string& line : log.Errors())
    EXPECT_LT(line.size(), 1024u) << line.substr(0, 200);
  const bool keptAside = c.outcome != Outcome::ReadAsStored;
  EXPECT_EQ(StorageUtility::FileExistis(GameStateManager::DamagedCopyFileName), keptAside);
  if (keptAside) {
    std::ifstream in(folder / "GameState.data.bad", std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == bytes);
  }
  switch (c.outcome) {
    case Outcome::NewRecord:
      EXPECT_EQ(Json::Write(settings), Json::Write(GameState()));
      break;
    case Outcome::LevelDropped:
      EXPECT_EQ(settings.CoinsAvailable, 410);
      EXPECT_EQ(settings.LevelNumber, 17);
      EXPECT_FALSE(settings.UxLevel);
      break;
    case Outcome::ReadAsStored:
      break;
  }
  // What is on disk now reads back as the record in memory.
  EXPECT_EQ(Json::Write(StorageUtility::ReadDataFromFile<GameState>("GameState.data")),
            Json::Write(settings));
  if (settings.UxLevel) {
    settings.UxLevel->InitializeLettersIfNeeded();
    EXPECT_EQ(settings.UxLevel->Letters->Rows(), settings.UxLevel->GetRows());
    EXPECT_EQ(settings.UxLevel->Letters->Columns(), settings.UxLevel->GetColumns());
    settings.UxLevel->CanShowHint();
  }
}

const char* const kDamaged = "Damaged save file";
const char* const kLevelDropped = "Damaged level in progress";
// Read within their bounds, not as stored.
const char* const kOutOfBounds = "Save file numbers out of bounds";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSaveTest,
    ::testing::Values(
        HostileSave{"NegativeCoinsAndLevel", R"({"LevelNumber":-5,"CoinsAvailable":-2147483648})",
                    Outcome::ReadAsStored, kOutOfBounds},
        HostileSave{"LargestNumbers", R"({"LevelNumber":2147483647,"CoinsAvailable":2147483647})",
                    Outcome::ReadAsStored, kOutOfBounds},
        HostileSave{"NumberOutside32Bits", R"({"CoinsAvailable":2147483648})", Outcome::NewRecord,
                    kDamaged},
        HostileSave{"HugeNumber", R"({"CoinsAvailable":1e400})", Outcome::NewRecord, kDamaged},
        HostileSave{"FractionForAnInteger", R"({"CoinsAvailable":2.5})", Outcome::NewRecord,
                    kDamaged},
        HostileSave{"NullForAnInteger", R"({"CoinsAvailable":null})", Outcome::NewRecord, kDamaged},
        HostileSave{"DeeplyNestedLevel",
                    R"({"UxLevel":)" + Repeat("[", 100000) + Repeat("]", 100000) + "}",
                    Outcome::NewRecord, kDamaged},
        // Skipped without recursion, as any unknown key is.
        HostileSave{"DeeplyNestedUnknownKey",
                    R"({"Extra":)" + Repeat("{\"a\":", 100000) + "1" + Repeat("}", 100000) + "}",
                    Outcome::ReadAsStored, nullptr},
        HostileSave{"MegabyteStrings",
                    R"({"LevelNumber":17,"CoinsAvailable":410,"UxLevel":{"ThemeName":")" +
                        std::string(1 << 20, 'x') + R"(","Words":[{"ActualWord":")" +
                        std::string(1 << 20, 'Y') + R"("}]}})",
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"MegabyteThemeName",
                    R"({"UxLevel":{"ThemeName":")" + std::string(1 << 20, 'x') +
                        R"(","Characters":"TEA","Words":)" + kTea + "}}",
                    Outcome::ReadAsStored, nullptr},
        HostileSave{
            "WordFarOutsideTheGrid",
            WithLevel(R"([{"Column":10000,"Row":10000,"Direction":1,"ActualWord":"TEA"}])", "null"),
            Outcome::LevelDropped, kLevelDropped},
        HostileSave{"WordAtTheLargestRow",
                    WithLevel(R"([{"Column":0,"Row":2147483647,"Direction":1,"ActualWord":"TEA"}])",
                              "null"),
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{
            "NegativeColumn",
            WithLevel(R"([{"Column":-1,"Row":0,"Direction":0,"ActualWord":"TEA"}])", "null"),
            Outcome::LevelDropped, kLevelDropped},
        HostileSave{"ThousandSquareGridForAThreeLetterWord",
                    WithLevel(kTea, "[" + Repeat("[" + Repeat("null,", 999) + "null],", 999) + "[" +
                                        Repeat("null,", 999) + "null]]"),
                    Outcome::ReadAsStored, nullptr},
        HostileSave{"GridOfTheWrongSize", WithLevel(kTea, "[[null,null],[null,null]]"),
                    Outcome::ReadAsStored, nullptr},
        HostileSave{"RaggedGrid", WithLevel(kTea, "[[null,null,null],[null]]"), Outcome::NewRecord,
                    kDamaged},
        HostileSave{"CellOutOfItsPlace",
                    WithLevel(kTea, R"([[{"Row":5,"Column":0,"LetterState":2},null,null]])"),
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"FoundWordNotInTheLevel", WithLevel(kTea, "null", R"([{"ActualWord":"ANT"}])"),
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"WordWithoutText", WithLevel(R"([{"Column":0,"Row":0}])", "null"),
                    Outcome::NewRecord, kDamaged},
        HostileSave{"BackgroundLeavingTheAssets",
                    R"({"UxLevel":{"BackgroundImageName":"../../../etc/passwd","Characters":"TEA",)"
                    R"("Words":)" +
                        kTea + "}}",
                    Outcome::ReadAsStored, nullptr},
        // Levels that spelling could never finish, and levels past the bounds of play.
        HostileSave{"NoWordsAtAll", R"({"LevelNumber":17,"CoinsAvailable":410,"UxLevel":{}})",
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"EmptyWordList", WithLevel("[]", "null"), Outcome::LevelDropped, kLevelDropped},
        HostileSave{"EmptyWord", WithLevel("[" + Word("TEA") + "," + Word("", 0, 1) + "]", "null"),
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"WordTheWheelCannotSpell", WithLevel("[" + Word("TEAS") + "]", "null"),
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"WordNeedingALetterTwice", WithLevel("[" + Word("TEE") + "]", "null"),
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"NoWheelAtAll",
                    R"({"LevelNumber":17,"CoinsAvailable":410,"UxLevel":{"Words":)" + kTea + "}}",
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"WordListedTwiceInAnotherCase",
                    WithLevel("[" + Word("TEA") + "," + Word("tea", 0, 1) + "]", "null"),
                    Outcome::LevelDropped, kLevelDropped},
        // Its letters would all be stacked on its first cell.
        HostileSave{
            "WordRunningNeitherAcrossNorDown",
            WithLevel(R"([{"Column":0,"Row":0,"Direction":-1,"ActualWord":"TEA"}])", "null"),
            Outcome::LevelDropped, kLevelDropped},
        HostileSave{"TenThousandWords", WithLevel(ManyWords(10000), "null", "[]", "ABCDEFGHIJ"),
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"MillionLetterWheel",
                    WithLevel(kTea, "null", "[]", "TEA" + std::string(1'000'000, 'X')),
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"SixtyFiveLetterWheel", WithLevel(kTea, "null", "[]", "TEA" + Repeat("X", 62)),
                    Outcome::LevelDropped, kLevelDropped},
        HostileSave{"SixtyFourLetterWheel", WithLevel(kTea, "null", "[]", "TEA" + Repeat("X", 61)),
                    Outcome::ReadAsStored, nullptr},
        HostileSave{"LettersOutsideAscii",
                    WithLevel("[" + Word("\u00c9T\u00c9") + "]", "null", "[]", "\u00e9t\u00e9"),
                    Outcome::ReadAsStored, nullptr},
        HostileSave{"ContentAfterTheRecord", R"({"CoinsAvailable":5} {"CoinsAvailable":6})",
                    Outcome::NewRecord, kDamaged},
        HostileSave{"NotAnObject", R"("just a string")", Outcome::NewRecord, kDamaged}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
