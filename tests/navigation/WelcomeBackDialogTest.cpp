/*
 * Checks the daily gift from the draw to the closing of the dialog. AmountFor is tested alone with
 * drawn numbers; the sequence tests build a dialog with three boxes, tap one and step the scene.
 * StepAndRecord steps a single frame and notes whether coins landed in it, the date was saved or
 * the dialog began to close. The timing tests then compare those frame numbers with the expected
 * pace at 60 frames a second.
 */
#include "navigation/WelcomeBackDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/PointerRouter.h"
#include "tests/flow/FlowFixture.h"
#include "util/Log.h"

namespace FlowTesting {
namespace {

using Quorlane::UX::Dialog::WelcomeBackDialog;
using ::testing::Each;
using ::testing::ElementsAre;

struct DrawCase {
  float drawn;
  int amount;
};

class GiftAmount : public ::testing::TestWithParam<DrawCase> {};

// The fraction is dropped: 1.999 gives 40 just as 1.0 does, and 2.99 still gives 50.
TEST_P(GiftAmount, TheWholePartOfTheDrawPicksTheAmount) {
  EXPECT_EQ(WelcomeBackDialog::AmountFor(GetParam().drawn), GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Draws, GiftAmount,
                         ::testing::Values(DrawCase{0.0f, 30}, DrawCase{0.999f, 30},
                                           DrawCase{1.0f, 40}, DrawCase{1.999f, 40},
                                           DrawCase{2.0f, 50}, DrawCase{2.99f, 50}));

// The daily gift due at start: the dialog with three boxes in a row opens over the home
// screen. Every landing is recorded with the frame it happened in.
class DailyGiftSequence : public FlowFixture {
 protected:
  // Builds and wires the dialog first, then makes a gift due and activates; on return the dialog
  // is open and no sounds are pending.
  void SetUp() override {
    FlowFixture::SetUp();
    auto& holder = Child("GiftsHolder", *welcomeBackDialog, {0.0f, 300.0f}, {1000.0f, 200.0f});
    for (float x : {200.0f, 400.0f, 600.0f}) {
      auto& gift = Child("Gift" + std::to_string(boxes.size()), *welcomeBackDialog, {x, 300.0f},
                         {100.0f, 100.0f});
      gift.AddComponent<Engine::ImageElement>();
      gift.AddComponent<Engine::Button>();
      gift.SetParent(&holder, Engine::ParentMode::KeepLocalLayout);
      boxes.push_back(&gift);
    }
    auto& content = Child("CoinsContent", *welcomeBackDialog, {0.0f, 0.0f}, {400.0f, 200.0f});
    auto& text = Child("CoinsText", content, {0.0f, 0.0f}, {400.0f, 100.0f});
    auto& coin = Child("Coin", content, {0.0f, 0.0f}, {50.0f, 50.0f});
    coin.SetActive(false);
    dialog = &welcomeBackDialog->AddComponent<WelcomeBackDialog>();
    dialog->Gifts = boxes;
    dialog->GiftsHolder = &holder;
    dialog->CoinsContent = &content;
    dialog->CoinsText = &text.AddComponent<Engine::TextElement>();
    dialog->Coin = &coin;
    dialog->CoinDestination = &counter->Object();
    // The fixed seed repeats the same draw in each run; the tests read the amount shown and do not
    // count on a certain one.
    dialog->SeedRandom(7);

    Settings().LastRewardedDate = kNow.DateOnly().AddDays(-1);
    // Saved as well as set, because the tests read the file to see when today's date reaches it.
    state->SaveSettings();
    Activate();
    Run(0.3f);
    TakeSounds();
  }

  Engine::UiObject& Child(const std::string& name, Engine::UiObject& parent, Vector2 position,
                          Vector2 size) {
    auto& object = scene.CreateObject(name, &parent);
    UiObjectExtensions::GetLayoutRect(object).SetAnchoredPosition(position);
    UiObjectExtensions::SetDimensions(object, size);
    return object;
  }

  void TapBox(int index) {
    // Taken from the box's own rectangle, so the tap lands on it wherever the holder has put it.
    const Vector2 at =
        boxes[static_cast<std::size_t>(index)]->GetLayoutRect()->LocalToScreenPoint({0.0f, 0.0f});
    scene.Input().Queue({Engine::PointerInputEvent::Kind::TouchBegan, at, 0});
    scene.Input().Queue({Engine::PointerInputEvent::Kind::TouchEnded, at, 0});
  }

  // Steps one frame and notes a change of the balance or of the saved gift date.
  void StepAndRecord() {
    // Read before the step, since a coin that lands changes the balance within it.
    const int before = Settings().CoinsAvailable;
    scene.Step(kFrame);
    ++frame;
    if (Settings().CoinsAvailable != before)
      landings.push_back({frame, Settings().CoinsAvailable - before});
    if (!savedFrame && Saved().LastRewardedDate == kNow.DateOnly())
      savedFrame = frame;
    for (const std::string& sound : TakeSounds()) {
      if (sound == "SlideOut")
        closeFrame = frame;
    }
  }

  int ShownAmount() const {
    const std::string& text = dialog->CoinsText->Text();
    // For the text +40 Coins the sign is skipped and stoi stops at the space, giving 40.
    return std::stoi(text.substr(1));
  }

  struct Landing {
    int frame;
    int coins;
  };

  Quorlane::Libraries::LogCapture log;
  std::vector<Engine::Handle<Engine::UiObject>> boxes;
  WelcomeBackDialog* dialog = nullptr;
  std::vector<Landing> landings;
  int frame = 0;
  std::optional<int> savedFrame;
  std::optional<int> closeFrame;
};

TEST_F(DailyGiftSequence, TheChosenBoxStaysTheOthersGoAndTheAmountShows) {
  TapBox(2);
  scene.Step(kFrame);
  EXPECT_FALSE(boxes[0]->ActiveSelf());
  EXPECT_FALSE(boxes[1]->ActiveSelf());
  EXPECT_TRUE(boxes[2]->ActiveSelf());
  EXPECT_TRUE(dialog->CoinsContent->ActiveSelf());
  const std::string& text = dialog->CoinsText->Text();
  EXPECT_THAT(text, ::testing::MatchesRegex("\\+(30|40|50) Coins"));

  // The logged draw is the one that chose the amount.
  const auto& lines = log.Lines();
  const auto drawLine = std::find_if(lines.begin(), lines.end(), [](const auto& line) {
    return line.text.rfind("Random - ", 0) == 0;
  });
  ASSERT_NE(drawLine, lines.end());
  // The prefix is nine characters long, so substr(9) leaves just the drawn number for stof.
  EXPECT_EQ(WelcomeBackDialog::AmountFor(std::stof(drawLine->text.substr(9))), ShownAmount());
}

TEST_F(DailyGiftSequence,
       CoinsLandATenthApartTheDateIsSavedAfterTheLastAndTheDialogClosesASecondLater) {
  const int startCoins = Settings().CoinsAvailable;
  TapBox(1);
  // Three seconds at most. Even an amount of 50 has landed by about frame 60 and closes near frame
  // 120.
  for (int i = 0; i < 180 && !closeFrame; ++i)
    StepAndRecord();
  const int amount = ShownAmount();

  // A coin pays ten: 30 gives three landings, 50 gives five.
  ASSERT_EQ(landings.size(), static_cast<std::size_t>(amount / 10));
  std::vector<int> coins;
  for (const Landing& landing : landings)
    coins.push_back(landing.coins);
  EXPECT_THAT(coins, Each(10));
  for (std::size_t i = 1; i < landings.size(); ++i)
    EXPECT_NEAR(landings[i].frame - landings[i - 1].frame, 6, 1) << "landing " << i;
  // Fade out 0.2 s, fade in 0.2 s, then the first coin flies 0.2 s.
  EXPECT_NEAR(landings.front().frame, 36, 2);
  EXPECT_EQ(Settings().CoinsAvailable, startCoins + amount);

  ASSERT_TRUE(savedFrame);
  EXPECT_EQ(*savedFrame, landings.back().frame);
  ASSERT_TRUE(closeFrame);
  EXPECT_NEAR(*closeFrame - landings.back().frame, 60, 1);
  Run(0.25f);
  EXPECT_FALSE(welcomeBackDialog->ActiveSelf());
}

TEST_F(DailyGiftSequence, TheDateIsNotSavedWhileCoinsAreStillFlying) {
  TapBox(0);
  // The first coin lands near frame 36 and the second near 42, so 40 frames catch exactly one of
  // at least three.
  for (int i = 0; i < 40; ++i)
    StepAndRecord();
  ASSERT_EQ(landings.size(), 1u);
  // The gift stays due until all of it is paid, on disk as in memory.
  EXPECT_EQ(Saved().LastRewardedDate, kNow.DateOnly().AddDays(-1));
  EXPECT_TRUE(Settings().IsEligibleForDailyReward());
}

TEST_F(DailyGiftSequence, LaterTapsDuringTheSequenceDoNothing) {
  const int startCoins = Settings().CoinsAvailable;
  TapBox(2);
  scene.Step(kFrame);
  const std::string shown = dialog->CoinsText->Text();
  // The taps fall at the start, after 0.2 s and after 0.4 s, across both fades and the first
  // coin's flight.
  for (int i = 0; i < 3; ++i) {
    TapBox(2);
    Run(0.2f);
  }
  Run(2.0f);
  EXPECT_EQ(dialog->CoinsText->Text(), shown);
  EXPECT_EQ(Settings().CoinsAvailable, startCoins + ShownAmount());
  // Counts the draws themselves, as a second one could pick the same amount and leave the text
  // unchanged.
  const auto draws = std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
    return line.text.rfind("Random - ", 0) == 0;
  });
  EXPECT_EQ(draws, 1);
}

}  // namespace
}  // namespace FlowTesting
