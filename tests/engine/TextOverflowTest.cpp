/*
 * Checks what a text element shows when its text does not fit its rectangle: spilled, shrunk or
 * wrapped. Each table row sets a rectangle, an overflow mode and a text, then compares the shown
 * text and font size and measures the result again against the box. The last test changes the
 * rectangle, font size and text of one element in turn and expects a new fit each time, without
 * stepping the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/TextMetrics.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"

using namespace Quorlane::Engine;

namespace {

// With the scene's fixed-advance measurer every letter is half the font size wide and a
// line 1.2 font sizes high: at font size 40, 20 units a letter and 48 a line.
struct Overflowing {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  TextOverflow overflow;
  const char* text;
  Vector2 box;
  const char* shown;
  // An upper bound: the size found may fall slightly short of it but not exceed it.
  float shownFontSize;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Overflowing& c, std::ostream* os) {
  *os << c.name;
}

class TextOverflowTest : public ::testing::TestWithParam<Overflowing> {
 protected:
  TextOverflowTest() : object(scene.CreateObject("Label")) {
    object.AddComponent<LayoutRect>();
    text = &object.AddComponent<TextElement>();
    text->SetFontSize(40.0f);
  }

  // Declared before the object, since members are built in this order and the object is created in
  // the scene.
  Scene scene;
  UiObject& object;
  TextElement* text = nullptr;
};

TEST_P(TextOverflowTest, TheShownTextKeepsInsideItsRectangle) {
  const Overflowing& c = GetParam();
  object.GetLayoutRect()->SetSizeDelta(c.box);
  text->SetOverflow(c.overflow);
  text->SetText(c.text);

  EXPECT_EQ(text->Text(), c.text) << "the text set is kept as it is";
  EXPECT_EQ(text->ShownText(), c.shown);
  // The largest size that fits, found to within 1/4096 of the font size.
  EXPECT_NEAR(text->ShownFontSize(), c.shownFontSize, 40.0f / 4096.0f);
  // The search has to end on the small side, because anything above the exact size would stick out
  // of the rectangle.
  EXPECT_LE(text->ShownFontSize(), c.shownFontSize);
  if (c.overflow != TextOverflow::Spill) {
    const Vector2 drawn =
        FixedAdvanceTextMetrics().Measure(text->ShownText(), text->ShownFontSize());
    EXPECT_LE(drawn.x, c.box.x);
    EXPECT_LE(drawn.y, c.box.y);
  }
}

// A 200 wide box holds ten letters at size 40: "ONE TWO" takes 140, and the whole 13 letters would
// take 260, so the text breaks before THREE. Shrinking ten letters to a width of 100 gives 100 /
// (10 * 0.5) = 20, and two lines to a height of 50 gives 50 / 2.4. In the last row two lines need
// 96 of only 60, so one line is used at 200 / (13 * 0.5) = 400 / 13, about 30.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextOverflowTest,
    ::testing::Values(
        Overflowing{"SpillsWhenAskedTo",
                    TextOverflow::Spill,
                    "ONE TWO THREE",
                    {100, 48},
                    "ONE TWO THREE",
                    40.0f},
        Overflowing{"ShrinksToTheWidth",
                    TextOverflow::Shrink,
                    "ABCDEFGHIJ",
                    {100, 100},
                    "ABCDEFGHIJ",
                    20.0f},
        Overflowing{"ShrinksToTheHeight",
                    TextOverflow::Shrink,
                    "AB\nCD",
                    {400, 50},
                    "AB\nCD",
                    50.0f / 2.4f},
        Overflowing{"ShrinksNothingThatFits", TextOverflow::Shrink, "ABC", {400, 48}, "ABC", 40.0f},
        Overflowing{"WrapsBetweenWords",
                    TextOverflow::Wrap,
                    "ONE TWO THREE",
                    {200, 200},
                    "ONE TWO\nTHREE",
                    40.0f},
        Overflowing{"KeepsItsOwnLineBreaks",
                    TextOverflow::Wrap,
                    "AB\nCD EF",
                    {200, 200},
                    "AB\nCD EF",
                    40.0f},
        Overflowing{"CutsAPathBeforeItsFolders",
                    TextOverflow::Wrap,
                    "in /home/player/data",
                    {200, 400},
                    "in /home\n/player\n/data",
                    40.0f},
        Overflowing{"CutsALongWordBetweenLetters",
                    TextOverflow::Wrap,
                    "ABCDEFGHIJKL",
                    {200, 200},
                    "ABCDEFGHIJ\nKL",
                    40.0f},
        // Cut by letters, never inside one: each É is two bytes.
        Overflowing{"CutsBetweenLettersNotBytes",
                    TextOverflow::Wrap,
                    "ÉÉÉÉÉÉ",
                    {100, 200},
                    "ÉÉÉÉÉ\nÉ",
                    40.0f},
        // Two lines would be too tall: one line at the size that fits the width.
        Overflowing{"ShrinksLinesTooTallForTheRectangle",
                    TextOverflow::Wrap,
                    "ONE TWO THREE",
                    {200, 60},
                    "ONE TWO THREE",
                    400.0f / 13.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextOverflow, TheTextIsFittedAgainWhenItsRectangleChanges) {
  Scene scene;
  UiObject& object = scene.CreateObject("Label");
  object.AddComponent<LayoutRect>().SetSizeDelta({200.0f, 200.0f});
  auto& text = object.AddComponent<TextElement>();
  text.SetFontSize(40.0f);
  text.SetOverflow(TextOverflow::Wrap);
  text.SetText("ONE TWO THREE");
  ASSERT_EQ(text.ShownText(), "ONE TWO\nTHREE");

  object.GetLayoutRect()->SetSizeDelta({400.0f, 200.0f});
  EXPECT_EQ(text.ShownText(), "ONE TWO THREE");
  // Letters are now 40 wide, so 13 of them need 520 of the 400 and the text wraps. Two lines are
  // 192 high, just within 200, so the size stays 80.
  text.SetFontSize(80.0f);
  EXPECT_EQ(text.ShownText(), "ONE TWO\nTHREE");
  EXPECT_FLOAT_EQ(text.ShownFontSize(), 80.0f);
  text.SetText("ONE");
  EXPECT_EQ(text.ShownText(), "ONE");

  // A text that follows its measured size is never fitted: its rectangle is the text's.
  text.SetText("ONE TWO THREE FOUR");
  // At size 80 these 18 letters are 720 wide, far beyond the 400 set earlier, and still stay on
  // one line.
  text.SetFit(TextFit::WidthAndHeight);
  EXPECT_EQ(text.ShownText(), "ONE TWO THREE FOUR");
  EXPECT_FLOAT_EQ(text.ShownFontSize(), 80.0f);
}

}  // namespace
