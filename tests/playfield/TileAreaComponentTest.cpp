/*
 * Lays crossword levels out as tiles and checks their placing, fading, revealing, hints, coin
 * payments, hiding and tap lookup. The fixture supplies a template tile and an area; LoadUxLevel
 * then makes the tiles and links them with the level's letter grid, which has to exist before a
 * cell's state can be read. Revealing a word changes the model at once, while the animations,
 * sounds and coin landings follow over later frames and the returned task reports their end. Tests
 * therefore read states directly after a call but balances, sounds and tasks after Run. The
 * balance starts at 250.
 */
#include "playfield/TileAreaComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CoinFlightFixture.h"
#include "animation/UiObjectExtensions.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextElement.h"
#include "model/UXLevel.h"
#include "playfield/TileComponent.h"
#include "util/Log.h"

namespace {

using Quorlane::Engine::ImageElement;
using Quorlane::Engine::TextElement;
using Quorlane::Engine::UiObject;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::Extensions::UiObjectExtensions;
using Quorlane::Model::UX::LetterState;
using Quorlane::Model::UX::UXLevel;
using Quorlane::Model::UX::UXWord;
using Quorlane::UX::Component::TileAreaComponent;
using Quorlane::UX::Component::TileComponent;

// A 3 x 4 grid:   C A R T
//                 . . . O
//                 . O N E
// TOE is the special word; CART crosses it at T and ONE at E.
class TileArea : public CoinFlightFixture {
 protected:
  void SetUp() override {
    CoinFlightFixture::SetUp();
    // Exactly twice the 450 x 340 that the test grid needs, so the expected scale is 2 in both
    // directions.
    auto& areaObject = Place(scene.CreateObject("Tiles", root), {0.0f, 0.0f}, {900.0f, 680.0f});
    area = &areaObject.AddComponent<TileAreaComponent>();
    Quorlane::Manager::WireToFlow(*area);
    area->TileContent = &scene.CreateObject("TileContent", &areaObject);
    // The template lives under the root and not under TileContent, so it is never among the tiles
    // counted there.
    area->TileTemplate = &MakeTemplate();
    area->CoinDestination = counter;
    area->TileSpacing = 10;
    Activate();
  }

  // Makes an inactive tile 100 units square with its coin hidden; a coin seen later on a tile was
  // switched on by the code under test.
  UiObject& MakeTemplate() {
    auto& tile = Place(scene.CreateObject("Tile", root), {0.0f, 0.0f}, {100.0f, 100.0f});
    auto& component = tile.AddComponent<TileComponent>();
    component.Background = &Place(scene.CreateObject("Background", &tile), {}, {100.0f, 100.0f})
                                .AddComponent<ImageElement>();
    component.Text = &scene.CreateObject("Text", &tile).AddComponent<TextElement>();
    auto& coin = Place(scene.CreateObject("Coin", &tile), {}, {40.0f, 40.0f});
    component.CoinImage = &coin.AddComponent<ImageElement>();
    coin.SetActive(false);
    tile.SetActive(false);
    return tile;
  }

  // The metadata reads column, row, direction, letters: "3,0,v,TOE" starts in column 3 of row 0
  // and runs downwards. Tile and the letter grid take the row first.
  static UXWord Word(const std::string& metadata, bool special = false) {
    UXWord word(metadata);
    word.IsSpecial = special;
    return word;
  }

  std::shared_ptr<UXLevel> MakeLevel() {
    auto level = std::make_shared<UXLevel>();
    level->LevelSetColor = "#FF0000";
    // The order counts: CART comes before TOE, so the shared T is first placed by an ordinary word
    // and becomes special afterwards.
    level->Words.Add(Word("0,0,h,CART"));
    level->Words.Add(Word("3,0,v,TOE", true));
    level->Words.Add(Word("1,2,h,ONE"));
    return level;
  }

  TileComponent& Tile(int row, int column) {
    TileComponent* tile = area->GetTile(row, column);
    EXPECT_NE(tile, nullptr) << row << "," << column;
    return *tile;
  }
  float Alpha(int row, int column) {
    return UiObjectExtensions::GetAlpha(Tile(row, column).Object());
  }
  bool CoinShown(int row, int column) { return Tile(row, column).CoinImage->Object().ActiveSelf(); }
  // Valid just for cells that a word covers, since the grid holds null elsewhere.
  LetterState Cell(const UXLevel& level, int row, int column) {
    return (*level.Letters)(row, column)->LetterState;
  }
  // Leaves out tiles already marked for destruction, which can still be among the children until a
  // frame has run.
  int LiveTiles() const {
    int count = 0;
    for (UiObject* child : area->TileContent->Children())
      count += child->IsDestroyRequested() ? 0 : 1;
    return count;
  }
  // Reveals a word and runs the loop until its task is done.
  void RevealAndFinish(const std::shared_ptr<UXLevel>& level, const std::string& text) {
    // A four-letter word needs 0.3 + 0.2 = 0.5 s, so one second is ample for the words used here.
    auto task = area->RevealWord(*level->GetWord(text));
    Run(1.0f);
    ASSERT_TRUE(task.IsCompleted());
  }

  TileAreaComponent* area = nullptr;
};

TEST_F(TileArea, TheGridIsCentredOnTheContentWhichIsScaledToFitTheArea) {
  area->LoadUxLevel(MakeLevel());

  const auto size = UiObjectExtensions::GetDimensions(*area->TileContent);
  // The spacing also runs around the edge: 4 x 100 + 5 x 10 = 450 across and 3 x 100 + 4 x 10 =
  // 340 down.
  EXPECT_FLOAT_EQ(size.x, 450.0f);
  EXPECT_FLOAT_EQ(size.y, 340.0f);
  EXPECT_FLOAT_EQ(area->TileContent->LocalScale().x, 2.0f);  // min(900 / 450, 680 / 340)

  const auto topLeft = UiObjectExtensions::GetLocalPosition(Tile(0, 0).Object());
  // Positions count from the middle of the content. The left edge is at -225, and spacing plus
  // half a tile give -225 + 10 + 50 = -165; from the top, 170 - 10 - 50 = 110.
  EXPECT_FLOAT_EQ(topLeft.x, -165.0f);
  EXPECT_FLOAT_EQ(topLeft.y, 110.0f);
  const auto bottomRight = UiObjectExtensions::GetLocalPosition(Tile(2, 3).Object());
  // Tiles are 110 apart, so three columns on from -165 is 165 and two rows down from 110 is -110.
  EXPECT_FLOAT_EQ(bottomRight.x, 165.0f);
  EXPECT_FLOAT_EQ(bottomRight.y, -110.0f);

  EXPECT_EQ(area->GetTile(1, 0), nullptr);
  // Ten letters in three words, less the two crossings that share a tile.
  EXPECT_EQ(LiveTiles(), 8);
  EXPECT_EQ(Tile(0, 3).Text->Text(), "T");  // the crossing keeps the first word's letter
}

TEST_F(TileArea, AFreshLevelGetsHiddenCellsThatFadeInAsADiagonalWave) {
  auto level = MakeLevel();
  area->LoadUxLevel(level);

  EXPECT_EQ(Cell(*level, 0, 0), LetterState::Hidden);
  EXPECT_EQ((*level->Letters)(1, 0), nullptr);
  EXPECT_TRUE(Tile(0, 3).IsSpecial());  // special although CART was placed first
  EXPECT_TRUE(CoinShown(1, 3));
  EXPECT_FALSE(Tile(0, 0).IsSpecial());

  // Just short of the 0.25 s at which the far corner begins, while the first tile, with no delay,
  // is already fading in.
  Run(0.24f);
  EXPECT_FLOAT_EQ(Alpha(2, 3), 0.0f);  // StartDelay 0.05 x (2 + 3)
  EXPECT_GT(Alpha(0, 0), 0.0f);
  Run(0.25f);
  // Hidden cells stop at 0.7; full opacity is kept for revealed ones.
  EXPECT_FLOAT_EQ(Alpha(2, 3), 0.7f);
  EXPECT_FLOAT_EQ(Alpha(0, 0), 0.7f);
}

TEST_F(TileArea, AResumedLevelShowsItsRevealedCellsFullyAndWithTheirLetter) {
  auto level = MakeLevel();
  // Makes the letter grid before loading, so that a revealed cell can be put in it and loading has
  // to respect it.
  level->InitializeLettersIfNeeded();
  (*level->Letters)(0, 1) =
      std::make_shared<Quorlane::Model::UX::UXLetter>(0, 1, false, LetterState::Revealed);
  area->LoadUxLevel(level);
  Run(0.6f);

  EXPECT_FLOAT_EQ(Alpha(0, 1), 1.0f);
  EXPECT_TRUE(Tile(0, 1).Text->Object().ActiveSelf());
  // The revealed tile takes the level set's colour, #FF0000.
  EXPECT_EQ(Tile(0, 1).Background->GetColor(), (Quorlane::Libraries::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(Alpha(0, 0), 0.7f);
  EXPECT_FALSE(Tile(0, 0).Text->Object().ActiveSelf());
}

// T is placed by CART first and turned special by TOE crossing it; E is placed by TOE itself.
TEST_F(TileArea, AResumedLevelShowsNoCoinOnARevealedCellOfTheSpecialWord) {
  auto level = MakeLevel();
  level->InitializeLettersIfNeeded();
  for (const auto& [row, column] : {std::pair{0, 3}, std::pair{2, 3}})
    (*level->Letters)(row, column) =
        std::make_shared<Quorlane::Model::UX::UXLetter>(row, column, false, LetterState::Revealed);
  area->LoadUxLevel(level);
  Run(0.6f);

  for (const auto& [row, column] : {std::pair{0, 3}, std::pair{2, 3}}) {
    EXPECT_FALSE(CoinShown(row, column)) << row << "," << column;
    EXPECT_FALSE(Tile(row, column).IsSpecial()) << row << "," << column;
  }
  // O was left hidden, so it keeps its coin: the coin goes by the single cell, not by the whole
  // word.
  EXPECT_TRUE(CoinShown(1, 3));
}

TEST_F(TileArea, AWordIsRevealedLetterByLetterAndItsTaskEndsWithTheLastAnimation) {
  auto level = MakeLevel();
  area->LoadUxLevel(level);
  Run(0.5f);
  // Started after loading, so the messages searched below come from the reveal.
  LogCapture log;
  const double start = scene.GetTime().Seconds();

  auto task = area->RevealWord(*level->GetWord("CART"));
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(Cell(*level, 0, c), LetterState::Revealed);  // the state changes at once

  // Together the two waits bracket the end at 0.5 s: still running at about 0.45, finished at
  // about 0.55.
  Run(0.45f);
  EXPECT_FALSE(task.IsCompleted());  // the last letter starts at 0.3 s and lasts 0.2 s
  Run(0.1f);
  EXPECT_TRUE(task.IsCompleted());
  const auto infos = log.Infos();
  EXPECT_NE(std::find(infos.begin(), infos.end(), "Finished reveal word"), infos.end());

  const auto sounds = Plays("PlaceLetter");
  ASSERT_EQ(sounds.size(), 4u);
  // Letter i sounds 0.1 x i seconds after the call. An action can only happen on a frame, hence
  // the tolerance of one frame.
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(sounds[i] - start, 0.1 * i, kFrame + 1e-6) << i;
  for (int c = 0; c < 4; ++c) {
    EXPECT_FLOAT_EQ(Alpha(0, c), 1.0f);
    EXPECT_EQ(Tile(0, c).Background->GetColor(), (Quorlane::Libraries::Color{1, 0, 0, 1}));
    EXPECT_EQ(Tile(0, c).Text->GetColor(), Quorlane::Libraries::Color::White());
  }
}

TEST_F(TileArea, ACrossingLetterRevealedEarlierMakesNoSecondSoundOrAnimation) {
  auto level = MakeLevel();
  area->LoadUxLevel(level);
  RevealAndFinish(level, "CART");
  // Drops the four sounds of CART, so those counted below belong to TOE.
  audio.Clear();
  const double start = scene.GetTime().Seconds();

  RevealAndFinish(level, "TOE");

  const auto sounds = Plays("PlaceLetter");
  // T is skipped but keeps its place in the timing: O and E still wait 0.1 and 0.2 s instead of
  // moving forward.
  ASSERT_EQ(sounds.size(), 2u);  // O and E, by their index in the word
  EXPECT_NEAR(sounds[0] - start, 0.1, kFrame + 1e-6);
  EXPECT_NEAR(sounds[1] - start, 0.2, kFrame + 1e-6);
}

TEST_F(TileArea, EachHiddenCoinTilePaysOneCoinWhenItsCoinLands) {
  auto level = MakeLevel();
  area->LoadUxLevel(level);
  Run(0.5f);
  ASSERT_EQ(Coins(), 250);

  auto task = area->RevealWord(*level->GetWord("TOE"));
  // One frame past the first landing and well before the second, so just T's coin has been paid.
  Run(0.2f + kFrame);
  EXPECT_EQ(Coins(), 251);  // coins land 0.1 s apart in the order of the word's letters
  EXPECT_FALSE(CoinShown(0, 3));
  EXPECT_TRUE(CoinShown(1, 3));
  Run(0.3f);
  EXPECT_TRUE(task.IsCompleted());
  // TOE has three coin tiles, each worth one: 250 + 3.
  EXPECT_EQ(Coins(), 253);
  EXPECT_EQ(CounterText(), "253");
  EXPECT_EQ(Plays("Coin").size(), 3u);
  EXPECT_FALSE(CoinShown(2, 3));

  LogCapture log;
  RevealAndFinish(level, "CART");  // T's coin is spent; the others carry none
  EXPECT_EQ(Coins(), 253);
  // C, A and R log nothing before it, so the message about T comes first.
  EXPECT_EQ(log.Infos().front(), "Skipping as the tile is not hidden");
}

TEST_F(TileArea, AHintOnACoinTileTurnsItAtOncePaysItsCoinAndCompletesTheWord) {
  auto level = MakeLevel();
  area->LoadUxLevel(level);
  Run(0.5f);
  RevealAndFinish(level, "CART");  // also collects T's coin
  RevealAndFinish(level, "ONE");   // and E's
  // The two crossings T and E have paid one coin each, which leaves O as the last coin tile.
  ASSERT_EQ(Coins(), 252);
  // Both words are entered as found by hand, so TOE is the last one missing and the hint alone can
  // end the game.
  level->WordsFound.Add(*level->GetWord("CART"));
  level->WordsFound.Add(*level->GetWord("ONE"));
  audio.Clear();

  area->ShowHint();  // only O of TOE is left hidden

  EXPECT_EQ(Cell(*level, 1, 3), LetterState::Revealed);
  EXPECT_FLOAT_EQ(Alpha(1, 3), 1.0f);
  EXPECT_TRUE(Tile(1, 3).Text->Object().ActiveSelf());
  EXPECT_TRUE(level->WordsFound.Contains(*level->GetWord("TOE")));
  // The game is over as soon as the hint returns, before the coin has landed and been paid.
  EXPECT_TRUE(level->IsGameOver());
  Run(0.3f);
  EXPECT_EQ(Coins(), 253);
  // Unlike a spelled word, a hinted letter makes no placing sound.
  EXPECT_TRUE(Plays("PlaceLetter").empty());

  area->ShowHint();  // nothing is left to reveal
  Run(0.3f);
  EXPECT_EQ(Coins(), 253);
}

TEST_F(TileArea, AWordWhoseLastHiddenLetterIsHintedCountsAsFound) {
  auto level = std::make_shared<UXLevel>();
  level->Words.Add(Word("0,0,h,AB"));
  // Loading creates the letter grid, so the first letter can be marked as revealed afterwards,
  // leaving B as the one cell to hint.
  area->LoadUxLevel(level);
  (*level->Letters)(0, 0)->LetterState = LetterState::Revealed;

  area->ShowHint();

  EXPECT_EQ(Cell(*level, 0, 1), LetterState::Revealed);
  // Lower case finds the word too; the lookup does not depend on case.
  EXPECT_TRUE(level->IsWordFound("ab"));
}

// ÉTÉ across row 0 and ÉPÉE down column 0, sharing the first É: a letter outside ASCII is
// one tile, however many bytes it takes.
TEST_F(TileArea, LettersOutsideAsciiTakeATileEachAndRevealAsOthersDo) {
  auto level = std::make_shared<UXLevel>();
  level->LevelSetColor = "#FF0000";
  level->Words.Add(Word("0,0,h,\xC3\x89T\xC3\x89"));
  // The literal is split because a hex escape takes in every hex digit that follows: written
  // together, the final E would become part of the escape. T is no hex digit, so the word above
  // needs no split.
  level->Words.Add(
      Word("0,0,v,\xC3\x89P\xC3\x89"
           "E"));
  area->LoadUxLevel(level);
  // Four rows and three columns count letters; counted in bytes, the words would need seven and
  // five.
  ASSERT_EQ(area->Rows(), 4);
  ASSERT_EQ(area->Columns(), 3);
  // Three letters across and four down, less the shared first one.
  EXPECT_EQ(LiveTiles(), 6);
  const std::vector<std::string> across{"\xC3\x89", "T", "\xC3\x89"};
  const std::vector<std::string> down{"\xC3\x89", "P", "\xC3\x89", "E"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Tile(0, i).Text->Text(), across[static_cast<std::size_t>(i)]) << i;
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Tile(i, 0).Text->Text(), down[static_cast<std::size_t>(i)]) << i;

  // The same word in lower case, so matching has to fold accented letters as well.
  RevealAndFinish(level, "\xC3\xA9t\xC3\xA9");
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(Cell(*level, 0, c), LetterState::Revealed) << c;
  EXPECT_EQ(Plays("PlaceLetter").size(), 3u);
  // The first letter already shows through the crossing word, which leaves three cells, one for
  // each hint.
  for (int hints = 0; hints < 3; ++hints)
    area->ShowHint();
  EXPECT_TRUE(
      level->IsWordFound("\xC3\x89P\xC3\x89"
                         "E"));
}

TEST_F(TileArea, LoadingAgainDestroysTheOldTiles) {
  auto level = MakeLevel();
  area->LoadUxLevel(level);
  TileComponent* old = &Tile(0, 0);
  // A handle turns null when its object is destroyed, whereas the plain pointer could not tell.
  Quorlane::Engine::Handle<TileComponent> oldHandle(old);

  area->LoadUxLevel(level);
  // Destruction takes effect as the frame runs, so the child count is read after it.
  Run(kFrame);

  EXPECT_EQ(oldHandle.Get(), nullptr);
  EXPECT_EQ(area->TileContent->ChildCount(), 8u);
}

TEST_F(TileArea, HidingRaisesAndFadesTheTilesThenDestroysThem) {
  auto level = MakeLevel();
  area->LoadUxLevel(level);
  Run(0.5f);
  UiObject& tile = Tile(2, 3).Object();
  const float startY = UiObjectExtensions::GetAnchoredPosition(tile).y;
  // The plain reference may no longer be used once hiding has finished; the handle can still be
  // asked.
  Quorlane::Engine::Handle<UiObject> handle(tile);

  auto task = area->Hide();
  // The first wait ends in the middle of the animation and the second after it, so both the
  // movement and the clean-up are seen.
  Run(0.1f);
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_GT(UiObjectExtensions::GetAnchoredPosition(tile).y, startY);
  EXPECT_LT(UiObjectExtensions::GetAlpha(tile), 1.0f);
  Run(0.15f);

  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(area->TileContent->ChildCount(), 0u);
  EXPECT_EQ(area->GetTile(2, 3), nullptr);
}

// What a tap on a tile asks for: the word through it once all its letters show, the word
// across where two cross, nothing where no revealed word passes.
TEST_F(TileArea, ATapFindsTheRevealedWordThroughATileAndTheOneAcrossAtACrossing) {
  auto level = MakeLevel();
  area->LoadUxLevel(level);
  Run(1.0f);
  // Turns the middle of a tile into a screen point, the form in which a tap arrives, so the area's
  // scale of 2 is part of the lookup.
  const auto at = [&](int row, int column) {
    const auto* rect = Tile(row, column).Object().GetLayoutRect();
    return area->RevealedWordAt(rect->LocalToScreenPoint(rect->GetRect().Center()));
  };
  EXPECT_EQ(at(0, 3), std::nullopt) << "nothing revealed";

  RevealAndFinish(level, "TOE");
  EXPECT_EQ(at(0, 3), "TOE") << "the word across is still hidden";
  EXPECT_EQ(at(2, 3), "TOE");
  EXPECT_EQ(at(0, 0), std::nullopt);

  RevealAndFinish(level, "CART");
  // With both words revealed the crossing answers with the horizontal one; before CART was
  // revealed the same tile gave TOE.
  EXPECT_EQ(at(0, 3), "CART");
  EXPECT_EQ(at(1, 3), "TOE");
  EXPECT_EQ(at(0, 1), "CART");

  // A hinted letter of ONE shows, but ONE does not until its last letter does.
  (*level->Letters)(2, 1)->LetterState = LetterState::Revealed;
  // The tile is brought in line with the model by hand, because changing the letter alone does not
  // go through the area.
  Tile(2, 1).SetState(LetterState::Revealed);
  EXPECT_EQ(at(2, 1), std::nullopt);
  // ONE also passes through this tile but is not complete, so the vertical word still answers.
  EXPECT_EQ(at(2, 3), "TOE");
  // Between two tiles and outside the grid.
  const auto* left = Tile(0, 0).Object().GetLayoutRect();
  const auto* right = Tile(0, 1).Object().GetLayoutRect();
  // Halfway between two neighbouring centres lies the middle of the spacing, which belongs to no
  // tile.
  const auto gap = (left->LocalToScreenPoint(left->GetRect().Center()) +
                    right->LocalToScreenPoint(right->GetRect().Center())) *
                   0.5f;
  EXPECT_EQ(area->RevealedWordAt(gap), std::nullopt);
  EXPECT_EQ(area->RevealedWordAt({-5000.0f, -5000.0f}), std::nullopt);
}

}  // namespace
