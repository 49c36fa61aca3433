/*
 * Drives a letter wheel with synthetic pointer events and checks the letters it builds, the word
 * it collects, the line it draws and what reaches the game screen. Loading a level starts the show
 * animation and runs time past its end, so later presses meet letters at rest; each press, move or
 * release is then queued and handled in a frame of its own. Expected positions are worked out from
 * the circle's geometry, independently of the wheel. A second fixture adds a screen, a word
 * display and analytics to the same scene, so a word's effects can be read from displayed text and
 * log lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/FireAndForget.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "flow/GameScreen.h"
#include "flow/Wiring.h"
#include "model/UXLevel.h"
#include "playfield/SelectionComponent.h"
#include "playfield/UILine.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelLetter.h"
#include "services/AnalyticsManager.h"
#include "util/EnumerableExtensions.h"
#include "util/Log.h"

namespace Quorlane::UX::Component {
namespace {

using Engine::PointerInputEvent;
using Libraries::Vector3;

constexpr float FrameTime = 1.0f / 60.0f;
// Distance and Radius keep the hit circles apart: seven letters, the most used here, sit about 217
// pixels from their neighbours, more than two radii. The wheel's centre is 250 from every letter,
// so a pointer there touches none.
constexpr float Distance = 250.0f;
constexpr float Radius = 100.0f;
// Away from the origin, so mixing up screen and wheel-local coordinates changes a result.
const Vector2 WheelCentre{540.0f, 700.0f};

// The tolerance of a thousandth of a pixel absorbs float rounding in the sines and cosines.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A wheel on its own, laid out in screen pixels, with a letter template of a disc and a
// text, driven by pointer events through the scene's router.
class WheelTest : public ::testing::Test {
 protected:
  // The members declared at the end of the class are already built when this body runs, so it only
  // adds parts and links them. The wheel's fields must be filled before the first Load, which
  // builds letters from the template.
  WheelTest() {
    auto& templateRect = letterTemplate.AddComponent<Engine::LayoutRect>();
    templateRect.SetSizeDelta({180.0f, 180.0f});
    Engine::UiObject& background = scene.CreateObject("Background", &letterTemplate);
    background.AddComponent<Engine::LayoutRect>();
    Engine::UiObject& text = scene.CreateObject("Text", &letterTemplate);
    text.AddComponent<Engine::LayoutRect>();
    auto& letter = letterTemplate.AddComponent<WheelLetter>();
    letter.Background = &background.AddComponent<Engine::ImageElement>();
    letter.Text = &text.AddComponent<Engine::TextElement>();

    auto& rect = wheelObject.AddComponent<Engine::LayoutRect>();
    rect.SetSizeDelta({720.0f, 720.0f});
    rect.SetAnchoredPosition(WheelCentre);
    wheelObject.AddComponent<Engine::Graphic>();
    Engine::UiObject& lineObject = scene.CreateObject("Line", &wheelObject);
    lineObject.AddComponent<Engine::LayoutRect>();
    line = &lineObject.AddComponent<UILine>();

    wheel.WheelLetter = &letterTemplate;
    wheel.Line = line;
    wheel.LetterDistance = Distance;
    wheel.LetterSelectionRadius = Radius;
  }

  // The extra 0.1 seconds is about six frames, so rounding in the summed frame times cannot leave
  // the animation unfinished. The default red is what the drag test expects on selected discs.
  void Load(const std::string& characters, const std::string& color = "#FF0000") {
    auto level = std::make_shared<Model::UX::UXLevel>();
    level->Characters = characters;
    level->LevelSetColor = color;
    wheel.LoadUxLevel(level);
    driver.RunSeconds(wheel.AnimationDuration + 0.1f, FrameTime);
  }

  // Letters in slot order.
  std::vector<WheelLetter*> Letters() const {
    // The raw pointers serve to compare letters by identity and are valid only until the wheel
    // hides, which destroys the letters.
    std::vector<WheelLetter*> letters;
    for (const auto& handle : wheel.WheelLetters())
      letters.push_back(handle.Get());
    return letters;
  }
  // Joins the letters in the order they were selected, not in slot order.
  std::string Word() const {
    std::string word;
    for (const auto& handle : wheel.SelectedLetters())
      word += handle.Get()->Text->Text();
    return word;
  }
  static Vector2 LocalPosition(const WheelLetter& letter) {
    return letter.Object().GetLayoutRect()->AnchoredPosition();
  }
  // Where slot `index` of `length` is on screen.
  static Vector2 Slot(int index, int length) {
    // Slot 1 of 4 gives 90 + 90 = 180 degrees, an offset of (-250, 0) and the screen point (290,
    // 700). Dividing 360.0 rather than 360 keeps the fraction when the length is 7.
    const double radians = (360.0 / length * index + 90.0) * 3.14159265358979323846 / 180.0;
    return WheelCentre + Vector2{Distance * static_cast<float>(std::cos(radians)),
                                 Distance * static_cast<float>(std::sin(radians))};
  }
  // Adding the centre is enough only while the wheel's scale is 1, that is, once its show
  // animation has ended.
  Vector2 ScreenOf(const WheelLetter& letter) const { return WheelCentre + LocalPosition(letter); }

  // Running a frame for each event means a test can check the selection straight after the call,
  // and two moves never share a frame.
  void Send(PointerInputEvent::Kind kind, Vector2 screen) {
    scene.Input().Queue({kind, screen, 0});
    driver.RunFrame(FrameTime);
  }
  void Down(Vector2 screen) { Send(PointerInputEvent::Kind::MouseButtonDown, screen); }
  void Drag(Vector2 screen) { Send(PointerInputEvent::Kind::MouseMove, screen); }
  void Up(Vector2 screen) { Send(PointerInputEvent::Kind::MouseButtonUp, screen); }

  // Declaration order matters from here on: the driver and the objects need the scene, and the
  // wheel needs its object. The log capture comes first, so it also outlives the scene.
  Libraries::LogCapture log;
  Engine::Scene scene;
  Engine::HeadlessDriver driver{scene};
  // Inactive, so the template takes no part in the scene as a letter of its own.
  Engine::UiObject& letterTemplate =
      scene.CreateObject("WheelLetter", nullptr, Engine::Activation::Inactive);
  Engine::UiObject& wheelObject = scene.CreateObject("Wheel");
  WheelComponent& wheel = wheelObject.AddComponent<WheelComponent>();
  UILine* line = nullptr;
};

TEST_F(WheelTest, LaysTheLettersOutCounterClockwiseFromTheTop) {
  Load("GLINT", "#00FF00");
  const auto letters = Letters();
  ASSERT_EQ(letters.size(), 5u);
  ExpectNear(LocalPosition(*letters[0]), {0.0f, Distance});
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(ScreenOf(*letters[static_cast<std::size_t>(i)]), Slot(i, 5));
    EXPECT_EQ(letters[static_cast<std::size_t>(i)]->Index(), i);
    EXPECT_EQ(letters[static_cast<std::size_t>(i)]->Text->Text(), std::string(1, "GLINT"[i]));
    EXPECT_FALSE(letters[static_cast<std::size_t>(i)]->IsSelected());
    // Before selection the disc is transparent and the text black; the level's colour shows only
    // on the line.
    EXPECT_EQ(letters[static_cast<std::size_t>(i)]->Background->GetColor(), Color::Clear());
    EXPECT_EQ(letters[static_cast<std::size_t>(i)]->Text->GetColor(), Color::Black());
  }
  // The second slot lies 72 degrees on, to the upper left.
  EXPECT_LT(LocalPosition(*letters[1]).x, 0.0f);
  EXPECT_GT(LocalPosition(*letters[1]).y, 0.0f);
  EXPECT_EQ(line->GetColor(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(wheelObject.LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_FALSE(letterTemplate.ActiveSelf()) << "the template itself stays a template";
}

// The first and third letters take two bytes each in UTF-8, so the string holds six bytes but four
// letters. Splitting by byte would give six slots and broken text.
TEST_F(WheelTest, EachLetterOutsideAsciiIsOneWheelLetter) {
  Load("\xC3\x89T\xC3\x89S");
  const auto letters = Letters();
  ASSERT_EQ(letters.size(), 4u);
  const std::vector<std::string> shown{"\xC3\x89", "T", "\xC3\x89", "S"};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(letters[i]->Text->Text(), shown[i]) << i;
  Down(Slot(0, 4));
  Drag(Slot(1, 4));
  Drag(Slot(2, 4));
  // The same character appears twice in the word because a selection goes by letter object, not by
  // its text.
  EXPECT_EQ(Word(), "\xC3\x89T\xC3\x89");
}

TEST_F(WheelTest, ADragAcrossThreeLettersSelectsThemInOrderAndTheLineFollows) {
  Load("ABCD");
  const auto letters = Letters();
  Down(Slot(0, 4));
  EXPECT_EQ(Word(), "A");
  EXPECT_TRUE(line->LinePoints().empty()) << "a press alone does not draw";

  Drag(Slot(1, 4));
  // About 230 pixels from the nearest selected letter, C, and outside every hit circle, so moving
  // here adds no letter and only shifts the end of the line.
  const Vector2 finger = WheelCentre + Vector2{10.0f, -20.0f};
  Drag(Slot(2, 4));
  Drag(finger);
  EXPECT_EQ(Word(), "ABC");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(letters[static_cast<std::size_t>(i)]->IsSelected());
    EXPECT_EQ(letters[static_cast<std::size_t>(i)]->Text->GetColor(), Color::White());
    EXPECT_EQ(letters[static_cast<std::size_t>(i)]->Background->GetColor(), (Color{1, 0, 0, 1}));
  }
  EXPECT_FALSE(letters[3]->IsSelected());

  const auto& points = line->LinePoints();
  // Three letter centres and the finger make four points. They are relative to the wheel, hence
  // the subtraction of its centre below.
  ASSERT_EQ(points.size(), 4u);
  for (int i = 0; i < 3; ++i)
    ExpectNear(points[static_cast<std::size_t>(i)], Slot(i, 4) - WheelCentre);
  ExpectNear(points[3], finger - WheelCentre);
}

TEST_F(WheelTest, BacktrackingOntoTheSecondToLastLetterDropsTheLast) {
  Load("ABCD");
  const auto letters = Letters();
  Down(Slot(0, 4));
  Drag(Slot(1, 4));
  Drag(Slot(2, 4));
  // With A, B, C selected, B is second to last, so touching it again takes C off and restores C's
  // unselected look.
  Drag(Slot(1, 4));
  EXPECT_EQ(Word(), "AB");
  EXPECT_FALSE(letters[2]->IsSelected());
  EXPECT_EQ(letters[2]->Background->GetColor(), Color::Clear());
  // The line runs A, B and on to the finger resting on B.
  const auto& points = line->LinePoints();
  // The exact count is left open because the finger's point coincides with B; the checks fix only
  // the first two points and the last.
  ASSERT_GE(points.size(), 2u);
  ExpectNear(points[0], Slot(0, 4) - WheelCentre);
  ExpectNear(points[1], Slot(1, 4) - WheelCentre);
  ExpectNear(points.back(), Slot(1, 4) - WheelCentre);
}

TEST_F(WheelTest, SelectedLettersOtherThanTheSecondToLastChangeNothing) {
  struct Case {
    const char* name;
    std::vector<int> path;  // slots visited after the press on slot 0
    std::string word;
  };
  // In the last case the word is ABCD when the path returns to A and then B. C is second to last
  // at that point, so neither touch removes or adds anything.
  const std::vector<Case> cases = {
      {"back onto the only letter", {0}, "A"},
      {"staying on the last letter", {1, 1}, "AB"},
      {"onto an older letter", {1, 2, 0}, "ABC"},
      {"a letter never twice", {1, 2, 3, 0, 1}, "ABCD"},
  };
  Load("ABCD");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One wheel serves all cases, so each must end with a release; otherwise its letters would
    // carry over into the next word. The word is read before that release because releasing clears
    // it.
    Down(Slot(0, 4));
    for (int slot : c.path)
      Drag(Slot(slot, 4));
    EXPECT_EQ(Word(), c.word);
    Up(Slot(0, 4));
  }
}

TEST_F(WheelTest, TheHitCircleIncludesItsBoundary) {
  Load("ABCD");
  // 100.5 pixels to the right of the letter's centre, just outside the circle.
  Down(Slot(0, 4) + Vector2{Radius + 0.5f, 0.0f});
  EXPECT_EQ(Word(), "");
  // Exactly 100 pixels below the centre, so the distance test must accept equality. Offsetting
  // along one axis keeps the distance free of square-root rounding.
  Drag(Slot(0, 4) + Vector2{0.0f, -Radius});
  EXPECT_EQ(Word(), "A");
}

TEST_F(WheelTest, ASelectionCanBeginDuringADragFromEmptySpace) {
  Load("ABCD");
  Down(WheelCentre);
  EXPECT_EQ(Word(), "");
  Drag(WheelCentre + Vector2{5.0f, 5.0f});
  // Nothing selected: the line gets only the finger's point and draws nothing.
  ASSERT_EQ(line->LinePoints().size(), 1u);
  EXPECT_EQ(line->Mesh().VertexCount(), 0);
  // D is touched before C, so the word follows the path of the finger even against slot order.
  Drag(Slot(3, 4));
  Drag(Slot(2, 4));
  EXPECT_EQ(Word(), "DC");
}

TEST_F(WheelTest, ReleaseResetsEveryLetterAndEmptiesTheLine) {
  Load("ABCD");
  Down(Slot(0, 4));
  Drag(Slot(1, 4));
  Drag(WheelCentre);
  // Shows that the line had something to draw, so the zero after the release is a real change.
  EXPECT_GT(line->Mesh().VertexCount(), 0);
  Up(WheelCentre);
  EXPECT_TRUE(wheel.SelectedLetters().empty());
  EXPECT_TRUE(line->LinePoints().empty());
  EXPECT_EQ(line->Mesh().VertexCount(), 0);
  for (WheelLetter* letter : Letters()) {
    EXPECT_FALSE(letter->IsSelected());
    EXPECT_EQ(letter->Text->GetColor(), Color::Black());
  }
  // The next press starts a new word.
  Down(Slot(2, 4));
  // C alone, with no trace of the A and B selected before the release.
  EXPECT_EQ(Word(), "C");
}

TEST_F(WheelTest, ShuffleMovesEveryLetterToAnotherSlot) {
  // A fixed seed makes a failing arrangement repeatable.
  Libraries::Extensions::EnumerableExtensions::Seed(7);
  // Short words are the hard cases: two letters have one arrangement that moves both, and three
  // have two out of six. An ordinary random shuffle would often leave a letter in place.
  for (const std::string characters : {"ABCDEFG", "AB", "ABC"}) {
    SCOPED_TRACE(characters);
    Load(characters);
    const int n = static_cast<int>(characters.size());
    const auto before = Letters();
    wheel.Shuffle();
    driver.RunSeconds(wheel.AnimationDuration + 0.1f, FrameTime);
    const auto after = Letters();
    for (int slot = 0; slot < n; ++slot) {
      WheelLetter* letter = after[static_cast<std::size_t>(slot)];
      // Compares letter objects rather than text, so a wheel that merely swapped characters
      // between fixed letters would fail.
      EXPECT_NE(letter, before[static_cast<std::size_t>(slot)]) << "slot " << slot;
      ExpectNear(ScreenOf(*letter), Slot(slot, n));
    }
    // The hit test follows the letters to their new slots.
    Down(Slot(0, n));
    EXPECT_EQ(Word(), after[0]->Text->Text());
    Up(Slot(0, n));
    // Hiding destroys the letters, so the next word starts on an empty wheel. The task needs the
    // frames that follow to finish.
    Engine::FireAndForget(wheel.Hide());
    driver.RunSeconds(wheel.AnimationDuration + 0.1f, FrameTime);
  }
}

// One letter has no other slot, so the rule that every letter moves cannot apply, and a search for
// such an arrangement would never end.
TEST_F(WheelTest, ShuffleLeavesASingleLetterWhereItIs) {
  Load("A");
  wheel.Shuffle();
  driver.RunSeconds(wheel.AnimationDuration + 0.1f, FrameTime);
  ExpectNear(LocalPosition(*Letters()[0]), {0.0f, Distance});
}

TEST_F(WheelTest, HideDestroysTheLettersAndAReloadBuildsNewOnes) {
  Load("ABC");
  // A copy of the handles, so they can still be asked whether their letters live after the wheel
  // has dropped its own.
  const auto old = wheel.WheelLetters();
  const std::size_t children = wheelObject.ChildCount();

  bool hidden = false;
  // The lambda needs a name that outlives the task: a coroutine lambda reaches its captures
  // through the closure object, which a temporary would take away at the first suspension.
  auto hide = [&]() -> Engine::Task<void> {
    co_await wheel.Hide();
    hidden = true;
  };
  Engine::FireAndForget(hide());
  driver.RunSeconds(wheel.AnimationDuration + 0.1f, FrameTime);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(wheelObject.ActiveSelf());
  for (const auto& letter : old)
    EXPECT_FALSE(letter.IsAlive());
  EXPECT_EQ(wheelObject.ChildCount(), children - 3);

  Load("WXYZ");
  EXPECT_TRUE(wheelObject.ActiveSelf());
  ASSERT_EQ(wheel.WheelLetters().size(), 4u);
  // Hiding took away three letters and loading added four, so the count ends one above the start.
  // Any letter left over would raise it further.
  EXPECT_EQ(wheelObject.ChildCount(), children + 1);
  EXPECT_EQ(Letters()[3]->Text->Text(), "Z");
  Down(Slot(3, 4));
  EXPECT_EQ(Word(), "Z");
}

TEST_F(WheelTest, AWheelRemovedWhileItHidesLeavesItsObjectAndLettersAlone) {
  Load("ABC");
  const auto letters = wheel.WheelLetters();
  // Read now because the wheel is destroyed before the waiting time is needed.
  const float duration = wheel.AnimationDuration;
  Engine::FireAndForget(wheel.Hide());
  wheel.Destroy();
  driver.RunSeconds(duration + 0.1f, FrameTime);
  EXPECT_TRUE(wheelObject.ActiveSelf());
  for (const auto& letter : letters)
    EXPECT_TRUE(letter.IsAlive());
  // The hide task must end once its wheel is gone, not stay suspended in the scene.
  EXPECT_EQ(scene.Tasks().DetachedCount(), 0u);
}

TEST_F(WheelTest, TheShowAnimationGrowsTheWheelFromNothing) {
  auto level = std::make_shared<Model::UX::UXLevel>();
  level->Characters = "AB";
  // Called directly because Load would run past the animation under test.
  wheel.LoadUxLevel(level);
  EXPECT_EQ(wheelObject.LocalScale().x, 0.0f);
  // An unparseable colour gives transparent black rather than failing.
  EXPECT_EQ(line->GetColor(), Color::Clear());
  // Three frames are 0.05 seconds, early enough to catch the scale between 0 and 1.
  driver.RunFrames(3, FrameTime);
  EXPECT_GT(wheelObject.LocalScale().x, 0.0f);
  EXPECT_LT(wheelObject.LocalScale().x, 1.0f);
  driver.RunSeconds(wheel.AnimationDuration, FrameTime);
  EXPECT_FLOAT_EQ(wheelObject.LocalScale().x, 1.0f);
}

// The words the wheel hands on reach the game screen, observed through its word display
// and its analytics.
class WheelWithScreenTest : public WheelTest {
 protected:
  // The base fixture is complete by now, so the wheel can be wired and handed to the screen before
  // any level loads.
  WheelWithScreenTest() {
    Manager::WireToFlow(wheel);
    Engine::UiObject& text = scene.CreateObject("Text", &selectionObject);
    text.AddComponent<Engine::LayoutRect>();
    selection.Text = &text.AddComponent<Engine::TextElement>();
    screen.SelectionComponent = &selection;
    screen.WheelComponent = &wheel;
    driver.RunFrame(FrameTime);
  }

  std::string Shown() const { return selection.Text->Text(); }
  // Counts captured entries that contain the text anywhere, over the whole test so far. The
  // parameter hides the fixture's UILine member of the same name.
  int Logged(const std::string& line) const {
    int count = 0;
    for (const auto& entry : log.Lines())
      count += entry.text.find(line) != std::string::npos ? 1 : 0;
    return count;
  }

  Engine::UiObject& screenObject = scene.CreateObject("GameScreen");
  Screen::GameScreen& screen = screenObject.AddComponent<Screen::GameScreen>();
  Engine::UiObject& selectionObject = scene.CreateObject("Selection");
  SelectionComponent& selection = selectionObject.AddComponent<SelectionComponent>();
  Libraries::AnalyticsManager& analytics =
      scene.CreateObject("Analytics").AddComponent<Libraries::AnalyticsManager>();
};

TEST_F(WheelWithScreenTest, EveryChangeOfTheSelectionShowsTheCurrentWord) {
  Load("ABCD");
  Down(Slot(0, 4));
  EXPECT_EQ(Shown(), "A");
  Drag(Slot(1, 4));
  Drag(Slot(2, 4));
  EXPECT_EQ(Shown(), "ABC");
  // Taking a letter back must refresh the display just as adding one does.
  Drag(Slot(1, 4));
  EXPECT_EQ(Shown(), "AB");
}

TEST_F(WheelWithScreenTest, ReleaseSubmitsTheWordOnce) {
  Load("ABCD");
  Down(Slot(2, 4));
  Up(Slot(2, 4));
  // The extra frames give a second submission time to show up in the count.
  driver.RunFrames(2, FrameTime);
  EXPECT_EQ(Logged("single_letter_click"), 1);

  // A release with nothing selected submits the empty word, which the screen ignores.
  Down(WheelCentre);
  Up(WheelCentre);
  driver.RunFrames(2, FrameTime);
  // The count is cumulative, so it stays at 1 only if the empty release logged nothing more.
  EXPECT_EQ(Logged("single_letter_click"), 1);
}

}  // namespace
}  // namespace Quorlane::UX::Component
