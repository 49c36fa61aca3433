/*
 * Checks the pill that shows the word being spelled: its capitals, its size around the text, and
 * how it clears. The fixture builds the pill with a background and a text in a scene of its own
 * and moves time on in fixed frames. SetSelectedWord shows a word, while the shake and the pulse
 * play for a moment and then end in the same hidden, empty state that ExpectCleared describes. The
 * parameterized part repeats the shake with different interruptions and checks that the red tint
 * does not outlast it.
 */
#include "playfield/SelectionComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "animation/UiObjectExtensions.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"

namespace {

using Quorlane::Engine::ImageElement;
using Quorlane::Engine::Scene;
using Quorlane::Engine::TextElement;
using Quorlane::Engine::TextFit;
using Quorlane::Libraries::Color;
using Quorlane::Libraries::Extensions::UiObjectExtensions;
using Quorlane::UX::Component::SelectionComponent;

constexpr float kFrame = 1.0f / 60.0f;
constexpr Color kPillColor{0.3f, 0.4f, 0.5f, 0.9f};

class WordPill : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& object = scene.CreateObject("Selection");
    pill = &object.AddComponent<SelectionComponent>();
    // Spacing applies to both sides: 40 adds 80 to the width and 16 adds 32 to the height.
    pill->SideSpacing = 40;
    pill->TopSpacing = 16;
    pill->Background = &scene.CreateObject("Background", &object).AddComponent<ImageElement>();
    pill->Text = &scene.CreateObject("Text", &object).AddComponent<TextElement>();
    // The text's own rectangle has to follow its letters, because the pill's size is compared with
    // that rectangle.
    pill->Text->SetFit(TextFit::WidthAndHeight);
    pill->Background->SetColor(kPillColor);
    pill->Clear();
  }

  // Steps whole frames until their sum reaches the given time, so a part of a frame counts as a
  // full one.
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame)
      scene.Step(kFrame);
  }
  bool Shown() const { return pill->Object().ActiveSelf(); }
  Quorlane::Libraries::Vector2 PillSize() const {
    return UiObjectExtensions::GetDimensions(pill->Background->Object());
  }
  // Cleared means more than hidden: the text is empty and the size is zero, without even the
  // spacing left.
  void ExpectCleared() const {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(pill->Text->Text(), "");
    EXPECT_FLOAT_EQ(PillSize().x, 0.0f);
    EXPECT_FLOAT_EQ(PillSize().y, 0.0f);
  }

  Scene scene;
  SelectionComponent* pill = nullptr;
};

TEST_F(WordPill, ShowsTheWordInCapitalsAndFitsThePillToTheTextEveryFrame) {
  pill->SetSelectedWord("tree");
  scene.Step(kFrame);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(pill->Text->Text(), "TREE");
  const auto text = UiObjectExtensions::GetDimensions(pill->Text->Object());
  ASSERT_GT(text.x, 0.0f);
  EXPECT_FLOAT_EQ(PillSize().x, text.x + 80.0f);
  EXPECT_FLOAT_EQ(PillSize().y, text.y + 32.0f);

  pill->Text->SetFontSize(72.0f);  // whatever changes the text, the next frame follows it
  scene.Step(kFrame);
  EXPECT_FLOAT_EQ(PillSize().x, UiObjectExtensions::GetDimensions(pill->Text->Object()).x + 80.0f);
  EXPECT_GT(PillSize().x, text.x + 80.0f);
}

TEST_F(WordPill, ANewLevelStartsHiddenAndEmptyUntilALetterIsTouched) {
  pill->SetSelectedWord("tree");  // a word left over from the level before
  // No level is needed here; loading clears the pill even when given null.
  pill->LoadUxLevel(nullptr);
  Run(0.1f);
  ExpectCleared();
  pill->SetSelectedWord("t");
  scene.Step(kFrame);
  EXPECT_TRUE(Shown());
  EXPECT_GT(PillSize().x, 0.0f);
}

TEST_F(WordPill, AnEmptySelectionClearsIt) {
  pill->SetSelectedWord("tr");
  pill->SetSelectedWord("");
  // No frame runs in between, so the clearing, size included, has to happen within the call
  // itself.
  ExpectCleared();
}

TEST_F(WordPill, ARejectedWordShakesThenClears) {
  pill->SetSelectedWord("xq");
  scene.Step(kFrame);
  // Kept to show that the shake ends exactly where it began; a leftover offset would make the pill
  // drift with each rejected word.
  const float x = UiObjectExtensions::GetAnchoredPosition(pill->Object()).x;
  pill->ShakeAndClear();
  Run(0.05f);
  EXPECT_TRUE(Shown());
  EXPECT_NE(UiObjectExtensions::GetAnchoredPosition(pill->Object()).x, x);
  Run(0.3f);
  ExpectCleared();
  EXPECT_FLOAT_EQ(UiObjectExtensions::GetAnchoredPosition(pill->Object()).x, x);
}

TEST_F(WordPill, AnAcceptedWordPulsesThenClears) {
  pill->SetSelectedWord("tree");
  pill->ZoomInZoomOutAndClear();
  // At this point the pulse is still running and the pill is larger than normal; the next wait
  // takes it past its end.
  Run(0.25f);
  EXPECT_TRUE(Shown());
  EXPECT_GT(pill->Object().LocalScale().x, 1.0f);
  Run(0.35f);
  ExpectCleared();
  EXPECT_FLOAT_EQ(pill->Object().LocalScale().x, 1.0f);
}

// One way for a shake to go on. The name becomes part of the test's name, so it is limited to
// letters, digits and underscores.
struct TintCase {
  const char* name;
  // What happens a moment into the shake; nothing for a shake left to run out.
  std::function<void(SelectionComponent&)> meanwhile;
};

class RejectedTint : public WordPill, public ::testing::WithParamInterface<TintCase> {
 protected:
  Color PillColor() const { return pill->Background->GetColor(); }
};

TEST_P(RejectedTint, IsRedWhileTheWordShakesAndGoneWhenItClears) {
  // Far from the pill's own red of 0.3 and green of 0.4, so the limits of 0.8 and 0.2 tell the two
  // colours apart.
  pill->RejectedColor = Color{0.9f, 0.1f, 0.1f, 1.0f};
  pill->SetSelectedWord("xq");
  pill->ShakeAndClear();
  Run(0.05f);
  EXPECT_GT(PillColor().r, 0.8f) << "red while it shakes";
  EXPECT_LT(PillColor().g, 0.2f);
  // An empty std::function tests false, and calling it would throw; this is the case that lets the
  // shake run out.
  if (GetParam().meanwhile)
    GetParam().meanwhile(*pill);
  Run(0.5f);
  // In the repeated shake the pill is already red when the second one starts, so taking the
  // current colour as the one to restore would leave it red.
  EXPECT_EQ(PillColor(), kPillColor);
  // The next word shows in the pill's own colour, and stays in it.
  pill->SetSelectedWord("tree");
  scene.Step(kFrame);
  EXPECT_EQ(PillColor(), kPillColor);
  // Waits on so that a tint animation still alive would show itself by colouring the new word.
  Run(0.3f);
  EXPECT_EQ(PillColor(), kPillColor);
}

INSTANTIATE_TEST_SUITE_P(
    Shakes, RejectedTint,
    ::testing::Values(TintCase{"RunsOut", {}},
                      TintCase{"RejectedAgain", [](SelectionComponent& p) { p.ShakeAndClear(); }},
                      TintCase{"ClearedEarly",
                               [](SelectionComponent& p) { p.SetSelectedWord(""); }},
                      TintCase{"NewWordSpelledMeanwhile",
                               [](SelectionComponent& p) { p.SetSelectedWord("ab"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
