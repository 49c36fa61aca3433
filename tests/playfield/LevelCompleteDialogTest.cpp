/*
 * Builds the dialog of a finished level by hand, feeds it solved levels and checks the texts, bar
 * width, coin payments and sounds that follow. SetUp wires the dialog's references and then
 * activates the scene; after that a test calls Initialize with a level from Solved, taps through
 * Press and lets time pass with Run. Payment is asynchronous, so balances are read after enough
 * frames for the coins to land. The balance before any payment is 250, and the expected totals are
 * counted from there. Level numbers in the model start at zero, while the texts count from one.
 */
#include "playfield/LevelCompleteDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CoinFlightFixture.h"
#include "animation/UiObjectExtensions.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextElement.h"
#include "model/UXLevel.h"

namespace {

using Quorlane::Engine::ImageElement;
using Quorlane::Engine::PointerInputEvent;
using Quorlane::Engine::TextElement;
using Quorlane::Engine::UiObject;
using Quorlane::Libraries::Extensions::UiObjectExtensions;
using Quorlane::Model::UX::UXLevel;
using Quorlane::UX::Dialog::LevelCompleteDialog;

// The dialog's parts sit under its own object; the coin destination is the exception, being the
// fixture's shared counter.
class LevelComplete : public CoinFlightFixture {
 protected:
  void SetUp() override {
    CoinFlightFixture::SetUp();
    auto& object =
        Place(scene.CreateObject("LevelCompleteDialog", root), {540.0f, 960.0f}, {800.0f, 1000.0f});
    dialog = &object.AddComponent<LevelCompleteDialog>();
    Quorlane::Manager::WireToFlow(*dialog);
    dialog->LevelNumberText =
        &scene.CreateObject("LevelNumber", &object).AddComponent<TextElement>();
    dialog->ProgressText = &scene.CreateObject("Progress", &object).AddComponent<TextElement>();
    // The track's 600 units are the full length against which the progress bar is measured.
    dialog->Background = &Place(scene.CreateObject("Track", &object), {}, {600.0f, 40.0f})
                              .AddComponent<ImageElement>();
    // The bar starts with no width, so the width seen after Initialize is the dialog's own doing.
    dialog->ProgressBar =
        &Place(scene.CreateObject("Bar", &object), {}, {0.0f, 40.0f}).AddComponent<ImageElement>();
    auto& button =
        Place(scene.CreateObject("NextLevelButton", &object), {0.0f, -300.0f}, {300.0f, 120.0f});
    button.AddComponent<ImageElement>();
    button.AddComponent<Quorlane::Engine::Button>();
    dialog->NextLevelButton = &button;
    dialog->CoinsContent = &Place(scene.CreateObject("Coins", &object), {}, {100.0f, 100.0f});
    // The coin hangs under the dialog and not under Coins, because the tests count the children of
    // Coins as coins in flight.
    auto& coin = Place(scene.CreateObject("Coin", &object), {}, {40.0f, 40.0f});
    coin.SetActive(false);
    dialog->Coin = &coin;
    dialog->CoinDestination = counter;
    dialog->TitleText = &Text("Title", object, 600.0f);
    dialog->SetCompleteContent = &scene.CreateObject("Ribbon", &object);
    dialog->SetNameText = &Text("SetName", object, 600.0f);
    dialog->ExtraWordsContent = &scene.CreateObject("ExtraWords", &object);
    dialog->ExtraWordsText = &Text("Line", *dialog->ExtraWordsContent, 600.0f);
    dialog->ExtraWordsCoin =
        &Place(scene.CreateObject("LineCoin", dialog->ExtraWordsContent.Get()), {}, {40.0f, 40.0f});
    // Beside the coin group, not in it: the group's children are its flying coins.
    dialog->BonusText = &Text("Amount", object, 200.0f);
    // Comes after the last reference is set, so whatever runs on activation finds the dialog
    // complete.
    Activate();
  }

  // The width matters to the shrinking test, which compares a text's preferred width with the
  // width given here.
  Quorlane::Engine::TextElement& Text(const char* name, UiObject& parent, float width) {
    return Place(scene.CreateObject(name, &parent), {}, {width, 80.0f}).AddComponent<TextElement>();
  }

  // Both numbers count from zero: levelNumber 9 with levelsInSet 10 is the last level of its set,
  // and global 11 is the twelfth level overall.
  static std::shared_ptr<UXLevel> Solved(int levelNumber, int levelsInSet, int global) {
    auto level = std::make_shared<UXLevel>();
    level->LevelSetName = "Misty Harbour";
    level->LevelNumber = levelNumber;
    level->LevelsInLevelSet = levelsInSet;
    level->GlobalLevelNumber = global;
    return level;
  }

  // A tap on the button through the input routing.
  void Press() {
    // The point is worked out anew at each press from the button's current layout, in the screen
    // coordinates that pointer events use.
    const auto centre =
        UiObjectExtensions::GetLayoutRect(*dialog->NextLevelButton).LocalToScreenPoint({0, 0});
    // Down and up go into separate frames, so one press also advances the scene by two frames and
    // any running flight or count moves on with it.
    scene.Input().Queue({PointerInputEvent::Kind::MouseButtonDown, centre});
    scene.Step(kFrame);
    scene.Input().Queue({PointerInputEvent::Kind::MouseButtonUp, centre});
    scene.Step(kFrame);
  }

  LevelCompleteDialog* dialog = nullptr;
};

TEST_F(LevelComplete, AnOrdinaryLevelShowsItsProgressAndTheButtonGoesStraightOn) {
  dialog->Initialize(Solved(2, 10, 11));

  // Level index 2 is the third of ten, so the bar covers 600 x 3 / 10 = 180.
  EXPECT_FLOAT_EQ(UiObjectExtensions::GetWidth(dialog->ProgressBar->Object()), 180.0f);
  EXPECT_EQ(dialog->ProgressText->Text(), "3 / 10");
  EXPECT_EQ(dialog->LevelNumberText->Text(), "Level 13");  // the level that comes next
  EXPECT_FALSE(dialog->CoinsContent->ActiveSelf());

  Press();
  Run(0.1f);
  // The click sound is how these tests see that the dialog went on; the unchanged 250 shows that a
  // level inside a set pays no bonus.
  EXPECT_EQ(Plays("Click").size(), 1u);
  EXPECT_EQ(Coins(), 250);

  Press();  // the dialog is closing: nothing more
  Run(0.1f);
  EXPECT_EQ(Plays("Click").size(), 1u);
}

TEST_F(LevelComplete, TheLastLevelOfASetPaysTheBonusInFlightsOfTenOnce) {
  // Index 9 of 10 is the last level, so the bar is full and the bonus applies.
  dialog->Initialize(Solved(9, 10, 29));
  EXPECT_FLOAT_EQ(UiObjectExtensions::GetWidth(dialog->ProgressBar->Object()), 600.0f);
  EXPECT_EQ(dialog->ProgressText->Text(), "10 / 10");
  EXPECT_TRUE(dialog->CoinsContent->ActiveSelf());

  Press();
  // The default bonus of 50 is split into tens, giving five coins under the group.
  EXPECT_EQ(dialog->CoinsContent->ChildCount(), 5u);
  Run(0.2f);
  EXPECT_EQ(Coins(), 260);  // one flight of ten has landed
  Press();                  // a second press while coins fly
  Run(0.6f);

  // 250 + 50. Had the press in mid-flight started a second payment, the balance would go past 300.
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(Plays("Click").size(), 1u);  // went on once, after the last landing
  EXPECT_EQ(dialog->CoinsContent->ChildCount(), 0u);
}

TEST_F(LevelComplete, ABonusThatIsNotAMultipleOfTenPaysItsRemainderInALastFlight) {
  // 55 splits into five flights of ten and one of five, hence six coins and a final balance of 250
  // + 55 = 305.
  dialog->LevelSetCompleteCoins = 55;
  dialog->Initialize(Solved(0, 1, 0));  // a set of one level
  Press();
  EXPECT_EQ(dialog->CoinsContent->ChildCount(), 6u);
  Run(1.0f);
  EXPECT_EQ(Coins(), 305);
  EXPECT_EQ(CounterText(), "305");
}

TEST_F(LevelComplete, TheBonusLeftToPayAndTheCoinsPaidAlwaysAddUpToTheBonus) {
  dialog->Initialize(Solved(9, 10, 29));
  EXPECT_EQ(dialog->BonusText->Text(), "+50");
  Press();
  // Checked after each short run and not just at the end, since a label that changes at take-off
  // instead of at landing would be wrong only in between.
  for (int frame = 0; frame < 60; ++frame) {
    Run(kFrame);
    const std::string left = dialog->BonusText->Text();
    // The leading plus sign is cut off before parsing. With "+40" on the label and 260 coins the
    // sum is 40 + 260 - 250 = 50.
    ASSERT_EQ(std::stoi(left.substr(1)) + Coins() - 250, 50) << left << " at frame " << frame;
  }
  EXPECT_EQ(dialog->BonusText->Text(), "+0");
  // The next set's bonus is shown whole again.
  dialog->Initialize(Solved(9, 10, 39));
  EXPECT_EQ(dialog->BonusText->Text(), "+50");
}

TEST_F(LevelComplete, ACompleteSetHasItsOwnHeadlineOverItsName) {
  struct Case {
    int levelNumber;
    int levelsInSet;
    const char* title;
    bool ribbon;
  };
  // Index 0 appears with sets of one and of two levels: the headline depends on the index being
  // the last of its set, not on the index alone.
  for (const Case& c : {Case{2, 10, "Level complete", false}, Case{9, 10, "Set complete!", true},
                        Case{0, 1, "Set complete!", true}, Case{0, 2, "Level complete", false}}) {
    SCOPED_TRACE(testing::Message() << c.levelNumber + 1 << " of " << c.levelsInSet);
    dialog->Initialize(Solved(c.levelNumber, c.levelsInSet, 7));
    EXPECT_EQ(dialog->TitleText->Text(), c.title);
    EXPECT_EQ(dialog->SetCompleteContent->ActiveSelf(), c.ribbon);
    EXPECT_EQ(dialog->SetNameText->Text(), "Misty Harbour");
  }
}

TEST_F(LevelComplete, ALineTooLongForItsPlaceShrinksToFitIt) {
  auto level = Solved(9, 10, 29);
  // Sixty wide letters cannot fit into 600 units at full size, and the count of 100000 does the
  // same for the extra words line.
  level->LevelSetName = std::string(60, 'W');
  dialog->Initialize(level, 100000);
  for (const TextElement* text : {dialog->SetNameText.Get(), dialog->ExtraWordsText.Get()}) {
    SCOPED_TRACE(text->Object().Name());
    EXPECT_LT(text->FontSize(), 42.0f);
    // Half a unit of slack is allowed between the measured text and its place.
    EXPECT_LE(text->PreferredSize().x, UiObjectExtensions::GetWidth(text->Object()) + 0.5f);
  }
  Run(2.0f);  // counted to the end at the size fitted to its end
  EXPECT_LE(dialog->ExtraWordsText->PreferredSize().x,
            UiObjectExtensions::GetWidth(dialog->ExtraWordsText->Object()) + 0.5f);

  // The same dialog is used again, so the reduced sizes of the long lines must not carry over.
  dialog->Initialize(Solved(2, 10, 11), 2);  // short lines get their full size back
  EXPECT_FLOAT_EQ(dialog->SetNameText->FontSize(), dialog->SetNameFontSize);
  EXPECT_FLOAT_EQ(dialog->ExtraWordsText->FontSize(), dialog->ExtraWordsFontSize);
}

// The extra words' coins were paid before the dialog opened: the line only counts them.
TEST_F(LevelComplete, TheExtraWordsCoinsCountUpOnTheirOwnLineWithoutBeingPaidAgain) {
  struct Case {
    int coins;
    const char* counted;
  };
  // One coin takes the singular wording, larger counts the plural.
  for (const Case& c : {Case{1, "+1 coin for an extra word"}, Case{3, "+3 coins for extra words"},
                        Case{40, "+40 coins for extra words"}}) {
    SCOPED_TRACE(c.coins);
    dialog->Initialize(Solved(2, 10, 11), c.coins);
    EXPECT_TRUE(dialog->ExtraWordsContent->ActiveSelf());
    // Before any time passes the line stands at zero out of the final count.
    EXPECT_EQ(dialog->ExtraWordsText->Text(), LevelCompleteDialog::ExtraWordsLine(0, c.coins));
    // The wait covers the delay, the count itself and a little slack, so the line has reached its
    // final number.
    Run(dialog->CountDelay + dialog->CountSpan + 0.1f);
    EXPECT_EQ(dialog->ExtraWordsText->Text(), c.counted);
    EXPECT_EQ(Coins(), 250);
  }
  // With nothing to count the whole group is hidden, not just its text.
  dialog->Initialize(Solved(3, 10, 12), 0);
  EXPECT_FALSE(dialog->ExtraWordsContent->ActiveSelf());
}

TEST_F(LevelComplete, ACountStillRunningStopsWhenTheNextLevelIsShown) {
  dialog->Initialize(Solved(2, 10, 11), 7);  // counting until long after the next count ends
  // Stops shortly after the first count has begun, so it is still under way when the dialog is
  // initialized again.
  Run(dialog->CountDelay + 0.05f);
  dialog->Initialize(Solved(3, 10, 12), 2);
  Run(2.0f);
  // If the first count kept running it would go on writing its own numbers, up to 7, over the
  // finished line of the second.
  EXPECT_EQ(dialog->ExtraWordsText->Text(), "+2 coins for extra words");
}

TEST_F(LevelComplete, TheNextSolvedLevelArmsTheButtonAgain) {
  dialog->Initialize(Solved(2, 10, 11));
  Press();
  // The first press leaves the dialog closing and deaf to taps; Initialize has to undo that on the
  // same object, which gives the second click.
  dialog->Initialize(Solved(3, 10, 12));
  Press();
  Run(0.1f);
  EXPECT_EQ(Plays("Click").size(), 2u);
}

}  // namespace
