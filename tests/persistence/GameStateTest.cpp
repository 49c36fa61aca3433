/*
 * Pins down the JSON form of the saved game record by writing it, reading it back and comparing
 * the fields, and checks the daily gift rule. The expected strings fix key names, key order and
 * number codes, so a change to any of these breaks reading of existing saves or shows up here. The
 * fixture's clock stands at 10 March 2024, and the starting reward date and the gift cases are
 * counted from that day.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PersistenceFixture.h"
#include "persistence/GameState.h"
#include "persistence/GameStateJson.h"
#include "util/JsonMapping.h"

namespace {

using Quorlane::Libraries::DateTime;
using Quorlane::Model::Data::GameState;
using Quorlane::Model::UX::LetterState;
using Quorlane::Model::UX::UXLetter;
using Quorlane::Model::UX::UXLevel;
using Quorlane::Model::UX::UXWord;
namespace Json = Quorlane::Libraries::Json;

class GameStateRecord : public PersistenceTest {};

// The whole string is compared, so key order counts as well as values. A missing level is written
// as null, not left out, and the reward date is midnight although the clock says 15:42:07.
TEST_F(GameStateRecord, ANewRecordIsWrittenWithItsStartingValues) {
  EXPECT_EQ(Json::Write(GameState()),
            R"({"LevelNumber":0,"RatingLastAskedLevel":0,"CoinsAvailable":250,"Music":true,)"
            R"("Sound":true,"Notifications":true,"RequestedNotifications":false,)"
            R"("LastRewardedDate":"2024-03-10T00:00:00","RatedApp":false,"UxLevel":null,)"
            R"("WheelGuideDone":false})");
}

TEST_F(GameStateRecord, MissingKeysKeepTheNewRecordValues) {
  // Two keys are given, so whatever else the state holds afterwards comes from its construction
  // and not from the parser.
  const auto state = Json::Parse<GameState>(R"({"LevelNumber":12,"Music":false})");
  EXPECT_EQ(state.LevelNumber, 12);
  EXPECT_FALSE(state.Music);
  EXPECT_EQ(state.CoinsAvailable, 250);
  EXPECT_FALSE(state.RequestedNotifications);
  EXPECT_EQ(state.LastRewardedDate, DateTime::Date(2024, 3, 10));
  EXPECT_FALSE(state.UxLevel);
  EXPECT_FALSE(state.WheelGuideDone);
}

// The gift needs at least a full day between the stored date and today's midnight. Noon on 9 March
// is 12 hours before that midnight, so it is refused, although 15:42:07 on the 10th is more than
// 27 hours later. An empty date is never due.
TEST_F(GameStateRecord, TheDailyGiftIsDueOnAnyLaterDayOnly) {
  struct Case {
    const char* name;
    std::optional<DateTime> last;
    bool due;
  };
  const Case cases[] = {
      {"yesterday", DateTime::Date(2024, 3, 9), true},
      {"a year ago", DateTime::Date(2023, 3, 10), true},
      {"today", DateTime::Date(2024, 3, 10), false},
      {"tomorrow", DateTime::Date(2024, 3, 11), false},
      {"yesterday at noon: under a whole day", DateTime{2024, 3, 9, 12, 0, 0}, false},
      {"no date", std::nullopt, false},
  };
  for (const Case& c : cases) {
    GameState state;
    state.LastRewardedDate = c.last;
    EXPECT_EQ(state.IsEligibleForDailyReward(), c.due) << c.name;
  }
}

TEST_F(GameStateRecord, SettingTheRewardDateTakesTodayAtMidnight) {
  GameState state;
  state.LastRewardedDate = DateTime::Date(2024, 1, 1);
  ASSERT_TRUE(state.IsEligibleForDailyReward());
  // With the clock at the last second of the day, a stored time of day would leave the next
  // midnight one second away and withhold the next day's gift. Midnight must be stored instead.
  clock.Set(DateTime{2024, 3, 12, 23, 59, 59});
  state.SetLastRewardedDate();
  EXPECT_EQ(state.LastRewardedDate, DateTime::Date(2024, 3, 12));
  EXPECT_FALSE(state.IsEligibleForDailyReward());
}

TEST_F(GameStateRecord, ALevelInProgressRoundTripsWithItsGrid) {
  GameState state;
  state.CoinsAvailable = 31;
  auto level = std::make_shared<UXLevel>();
  level->ThemeName = "Garden";
  level->LevelSetColor = "#81C784";
  level->GlobalLevelNumber = 4;
  // The text gives column, row, direction and word: TEA runs across from column 1 of row 0. ANT
  // runs down from column 3, and the b after its v makes it special. The two share the A at row 0,
  // column 3.
  level->Words.Add(UXWord("1,0,h,TEA"));
  level->Words.Add(UXWord("3,0,vb,ANT"));
  level->SetWordFound(*level->GetWord("tea"));
  level->AddExtraWordFound("eat");
  // The grid is sized from the words, so they must be added first. TEA reaches column 3 and ANT
  // reaches row 2, which gives 3 rows and 4 columns, with column 0 left null.
  level->InitializeLettersIfNeeded();
  for (int c = 1; c <= 3; ++c) {
    (*level->Letters)(0, c) = std::make_shared<UXLetter>(0, c, false, LetterState::Revealed);
  }
  (*level->Letters)(1, 3) = std::make_shared<UXLetter>(1, 3, true, LetterState::Hidden);
  (*level->Letters)(2, 3) = std::make_shared<UXLetter>(2, 3, false, LetterState::HintRevealed);
  state.UxLevel = level;

  const std::string json = Json::Write(state);
  // Cells without a letter are written as null to keep column positions. Letter states go out as
  // numbers: 2 for Revealed, 0 for Hidden.
  EXPECT_NE(json.find(R"("Letters":[[null,{"Row":0,"Column":1,"HasCoin":false,"LetterState":2},)"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"([null,null,null,{"Row":1,"Column":3,"HasCoin":true,"LetterState":0}])"),
            std::string::npos)
      << json;
  // Extra words are stored in capitals, so the "eat" added above comes out as "EAT".
  EXPECT_NE(json.find(R"("WordsFound":[{"Column":1,"Row":0,"Direction":0,"ActualWord":"TEA",)"
                      R"("IsSpecial":false}],"ExtraWordsFound":["EAT"],"GlobalLevelNumber":4})"),
            std::string::npos)
      << json;

  const auto back = Json::Parse<GameState>(json);
  EXPECT_EQ(back.CoinsAvailable, 31);
  ASSERT_TRUE(back.UxLevel);
  const UXLevel& read = *back.UxLevel;
  EXPECT_EQ(read.ThemeName, "Garden");
  EXPECT_FALSE(read.ThemeColor);
  EXPECT_EQ(read.Words.Count(), 2);
  EXPECT_TRUE(read.Words[1].IsSpecial);
  EXPECT_TRUE(read.IsWordFound("TEA"));
  EXPECT_FALSE(read.IsWordFound("ANT"));
  EXPECT_TRUE(read.IsExtraWordFound("eat"));
  ASSERT_TRUE(read.Letters);
  ASSERT_EQ(read.Letters->Rows(), 3);
  ASSERT_EQ(read.Letters->Columns(), 4);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      const auto& original = (*level->Letters)(r, c);
      const auto& cell = (*read.Letters)(r, c);
      // Stops the test on a mismatch, so a cell that passes the null check below has an original
      // to compare with.
      ASSERT_EQ(bool(cell), bool(original)) << r << "," << c;
      if (!cell)
        continue;
      EXPECT_EQ(cell->Row, r);
      EXPECT_EQ(cell->Column, c);
      EXPECT_EQ(cell->HasCoin, original->HasCoin);
      EXPECT_EQ(cell->LetterState, original->LetterState);
    }
  }
  // The grid read back is the right size, so it is kept.
  const auto cell = (*read.Letters)(1, 3);
  back.UxLevel->InitializeLettersIfNeeded();
  // Compares pointers: the very same letter object must remain, since a rebuilt grid would lose
  // what the player has revealed.
  EXPECT_EQ((*back.UxLevel->Letters)(1, 3), cell);
  EXPECT_EQ(Json::Write(back), json);
}

// Rows of two and one cells cannot form a grid, so the read throws instead of padding. An empty
// list is valid and gives a grid of 0 rows, not a null one.
TEST_F(GameStateRecord, ARaggedGridFailsTheRead) {
  EXPECT_THROW(Json::Parse<GameState>(R"({"UxLevel":{"Letters":[[null,null],[null]]}})"),
               Json::JsonError);
  const auto empty = Json::Parse<GameState>(R"({"UxLevel":{"Letters":[]}})");
  EXPECT_EQ(empty.UxLevel->Letters->Rows(), 0);
}

// One word with null text fails the whole record; the word is not skipped.
TEST_F(GameStateRecord, ASavedWordWithoutTextFailsTheRead) {
  EXPECT_THROW(Json::Parse<GameState>(R"({"UxLevel":{"Words":[{"ActualWord":null}]}})"),
               Json::JsonError);
}

}  // namespace
