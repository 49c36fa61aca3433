/*
 * Checks how queued pointer input reaches UI objects, how buttons turn it into presses, and what
 * the polled pointer state shows from frame to frame. Tests build boxes on a canvas, queue events
 * with Send and deliver them with Frame; nothing is handled before that step. Recorders on the
 * boxes write what they receive into one shared journal, so the order across objects can be
 * compared as a whole. The button tests build on the same fixture and collect the actions that ran
 * in a list of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "util/Log.h"

using namespace Quorlane::Engine;
using Kind = PointerInputEvent::Kind;

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// Writes "name:down", "name:drag", "name:up", "name:exit" into a shared journal.
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public DragHandler,
                        public PointerUpHandler,
                        public PointerExitHandler {
 public:
  explicit PointerRecorder(std::vector<std::string>& journal) : journal(&journal) {}

  std::function<void()> onDown;
  // Full event data in the order received, for checks on positions and targets that the journal's
  // text cannot carry.
  std::vector<PointerEventData> events;

  void OnPointerDown(const PointerEventData& e) override {
    // Noted before the callback, which may destroy this object; the press is then already on
    // record.
    Note("down", e);
    if (onDown)
      onDown();
  }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }

  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<PointerRecorder>(*this);
  }

 private:
  void Note(const char* what, const PointerEventData& e) {
    journal->push_back(Object().Name() + ":" + what);
    events.push_back(e);
  }

  // Not owned. A clone copies the pointer and so writes to the same journal.
  std::vector<std::string>* journal;
};

// A canvas on a reference-sized screen, so screen pixels and layout units coincide.
class Input : public ::testing::Test {
 protected:
  Input() : canvas(scene.CreateObject("Canvas")), driver(scene) { canvas.AddComponent<Canvas>(); }

  // A box that takes the pointer, its lower-left corner at (x, y).
  UiObject& Box(const std::string& name, float x, float y, float w, float h,
                UiObject* parent = nullptr) {
    // Siblings created later lie on top of earlier ones, so the order of Box calls in a test
    // decides what covers what.
    UiObject& object = scene.CreateObject(name, parent ? parent : &canvas);
    auto& layout = object.AddComponent<LayoutRect>();
    // With anchors and pivot all at the lower-left corner, the anchored position is simply the
    // offset from the parent's lower-left corner. For a nested box, x and y therefore count from
    // its parent, not from the screen.
    layout.SetAnchors({0, 0}, {0, 0});
    layout.SetPivot({0, 0});
    layout.SetSizeDelta({w, h});
    layout.SetAnchoredPosition({x, y});
    // The graphic is what the pointer hits; the recorder, added separately, is what handles the
    // event.
    object.AddComponent<Graphic>();
    return object;
  }

  PointerRecorder& Record(UiObject& object) {
    return object.AddComponent<PointerRecorder>(journal);
  }

  // Only queues the event. Several sends before one Frame are handled in order within that frame.
  void Send(Kind kind, Vector2 at, int finger = 0) { scene.Input().Queue({kind, at, finger}); }
  void Frame() { driver.RunFrame(FrameTime); }

  Scene scene;
  UiObject& canvas;
  HeadlessDriver driver;
  std::vector<std::string> journal;
};

TEST_F(Input, TheTopMostObjectUnderThePointerTakesTheDown) {
  Record(Box("Back", 0, 0, 500, 500));
  Record(Box("Front", 100, 100, 100, 100));
  Send(Kind::MouseButtonDown, {150, 150});
  Send(Kind::MouseButtonUp, {150, 150});
  // (400, 400) lies outside Front, which spans 100 to 200, so this press falls to Back.
  Send(Kind::MouseButtonDown, {400, 400});
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Front:down", "Front:up", "Back:down"}));
}

TEST_F(Input, AChildIsOnTopOfItsParentAndBubblesToItsHandler) {
  UiObject& parent = Box("Parent", 0, 0, 500, 500);
  Record(parent);
  Box("Label", 10, 10, 50, 50, &parent);  // a graphic with no handler of its own
  Send(Kind::TouchBegan, {20, 20});
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Parent:down"}));
  // The hit is still the label itself. Only the search for a handler climbs to the parent.
  EXPECT_EQ(scene.Input().HitTest({20, 20})->Name(), "Label");
}

TEST_F(Input, ACoveringPanelWithoutHandlersTakesThePress) {
  Record(Box("Button", 100, 100, 100, 100));
  // A sibling of the button, not its child: a press on it climbs to the canvas and never reaches
  // the button underneath.
  Box("Overlay", 0, 0, 1080, 1920);
  Send(Kind::TouchBegan, {150, 150});
  Send(Kind::TouchEnded, {150, 150});
  Frame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(Input, WhatDoesNotTakeThePointerLetsItThrough) {
  Record(Box("Button", 100, 100, 100, 100));
  UiObject& noRaycast = Box("NoRaycast", 0, 0, 1080, 1920);
  // Three covers, each skipped for a different reason: its graphic refuses the pointer, its group
  // lets input pass, or it is inactive. Any one of them taking the press would leave the journal
  // empty.
  noRaycast.GetComponent<Graphic>()->SetTakesPointerInput(false);
  UiObject& passGroup = Box("Passing", 0, 0, 1080, 1920);
  passGroup.AddComponent<GroupAlpha>().SetBlocksPointerInput(false);
  // The group's setting has to hold for a child's graphic as well as for the group object's own.
  Box("PassingChild", 0, 0, 1080, 1920, &passGroup);
  UiObject& hidden = Box("Hidden", 0, 0, 1080, 1920);
  hidden.SetActive(false);
  Send(Kind::TouchBegan, {150, 150});
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Button:down"}));
}

TEST_F(Input, DragAndUpGoToThePressedObjectAndExitFollowsItsRectangle) {
  PointerRecorder& pressed = Record(Box("Pressed", 0, 0, 100, 100));
  Record(Box("Other", 200, 0, 100, 100));
  Send(Kind::TouchBegan, {50, 50});
  Send(Kind::TouchMoved, {60, 50});
  Send(Kind::TouchMoved, {250, 50});  // leaves: exit, then the drag
  Send(Kind::TouchMoved, {260, 50});  // still outside: no second exit
  Send(Kind::TouchMoved, {50, 50});   // back in
  // x = 150 is over neither box. Leaving the pressed rectangle is enough for an exit, and having
  // come back in allows a second one.
  Send(Kind::TouchMoved, {150, 50});  // leaves again
  Send(Kind::TouchEnded, {250, 50});
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Pressed:down", "Pressed:drag", "Pressed:exit",
                                               "Pressed:drag", "Pressed:drag", "Pressed:drag",
                                               "Pressed:exit", "Pressed:drag", "Pressed:up"}));
  // The release is delivered to the pressed object, while its data tells where the pointer really
  // was: over Other.
  const PointerEventData& up = pressed.events.back();
  EXPECT_EQ(up.position, (Vector2{250, 50}));
  EXPECT_EQ(up.pressPosition, (Vector2{50, 50}));
  EXPECT_EQ(up.currentTarget.Get()->Name(), "Other");
  // Event 1 is the first drag, and delta is the step since the previous position: 60 - 50.
  EXPECT_EQ(pressed.events[1].delta, (Vector2{10, 0}));
}

TEST_F(Input, APressOnEmptySpaceReachesNobodyEvenWhenDraggedOntoAnObject) {
  Record(Box("Box", 0, 0, 100, 100));
  // The press finds no object, so the later move and release over the box have nobody to go to.
  Send(Kind::MouseButtonDown, {500, 500});
  Send(Kind::MouseMove, {50, 50});
  Send(Kind::MouseButtonUp, {50, 50});
  Frame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(Input, EachFingerKeepsItsOwnPress) {
  Record(Box("Left", 0, 0, 100, 100));
  Record(Box("Right", 200, 0, 100, 100));
  Send(Kind::TouchBegan, {50, 50}, 1);
  Send(Kind::TouchBegan, {250, 50}, 2);
  // Finger 1 lifts over Right, yet Left gets the up, because a release belongs to the object that
  // finger pressed. Finger 2 is cancelled over Left, and Right hears of it as an ordinary up.
  Send(Kind::TouchEnded, {250, 50}, 1);
  Send(Kind::TouchCancelled, {50, 50}, 2);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Left:down", "Right:down", "Left:up", "Right:up"}));
}

TEST_F(Input, AHandlerMayDestroyThePressedObjectAndNothingMoreReachesIt) {
  UiObject& box = Box("Box", 0, 0, 100, 100);
  PointerRecorder& recorder = Record(box);
  recorder.onDown = [&box] { box.Destroy(); };
  Send(Kind::TouchBegan, {50, 50});
  // Queued before the object is destroyed and handled after it in the same frame. The release
  // below tests the same thing one frame later.
  Send(Kind::TouchMoved, {60, 50});
  Frame();
  Send(Kind::TouchEnded, {60, 50});
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Box:down"}));
}

TEST_F(Input, EventsWaitForTheInputPhaseOfTheNextStep) {
  Record(Box("Box", 0, 0, 100, 100));
  Send(Kind::TouchBegan, {50, 50});
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(scene.Input().QueuedCount(), 1u);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Box:down"}));
  EXPECT_EQ(scene.Input().QueuedCount(), 0u);
}

// Buttons.

class Buttons : public Input {
 protected:
  Buttons() : object(Box("Button", 100, 100, 100, 100)), button(object.AddComponent<Button>()) {
    // Two actions, so that tests can check their order and a full press leaves two entries.
    button.AddPressAction([this] { presses.push_back("first"); });
    button.AddPressAction([this] { presses.push_back("second"); });
  }

  // Queues both ends of the tap and delivers them in a single frame.
  void Tap(Vector2 down, Vector2 up, Kind end = Kind::TouchEnded) {
    Send(Kind::TouchBegan, down);
    Send(end, up);
    Frame();
  }

  // Declared before button, whose initializer adds the component to it.
  UiObject& object;
  Button& button;
  std::vector<std::string> presses;
};

TEST_F(Buttons, ADownAndUpOnTheButtonRunsEveryActionInOrder) {
  // The two points differ on purpose: the release need not be where the press was, only on the
  // button.
  Tap({150, 150}, {160, 160});
  EXPECT_EQ(presses, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Buttons, NoPressWithoutBothEndsOnTheButton) {
  struct Case {
    const char* name;
    Vector2 down, up;
    Kind end;
  };
  // The last case begins and ends on the button, so only the cancellation can prevent the press.
  // The list is not cleared between cases, so one unwanted press also fails the cases after it.
  const Case cases[] = {
      {"released elsewhere", {150, 150}, {500, 500}, Kind::TouchEnded},
      {"pressed elsewhere", {500, 500}, {150, 150}, Kind::TouchEnded},
      {"touch cancelled", {150, 150}, {150, 150}, Kind::TouchCancelled},
  };
  for (const Case& c : cases) {
    Tap(c.down, c.up, c.end);
    EXPECT_TRUE(presses.empty()) << c.name;
  }
}

TEST_F(Buttons, AnInactiveOrCoveredButtonGetsNothing) {
  // Each obstacle is lifted before the next is put up, so every tap meets just one: the button's
  // own switch, a group on an ancestor, then a covering box.
  button.SetInteractable(false);
  Tap({150, 150}, {150, 150});
  button.SetInteractable(true);
  auto& group = canvas.AddComponent<GroupAlpha>();
  group.SetInteractable(false);
  Tap({150, 150}, {150, 150});
  group.SetInteractable(true);
  UiObject& cover = Box("Cover", 0, 0, 1080, 1920);
  Tap({150, 150}, {150, 150});
  EXPECT_TRUE(presses.empty());
  cover.SetActive(false);
  Tap({150, 150}, {150, 150});
  // One successful tap runs both actions; the three blocked taps added nothing, not even late.
  EXPECT_EQ(presses.size(), 2u);
}

TEST_F(Buttons, AnActionMayReplaceTheActionsFromTheNextPressOn) {
  // Drops the two actions of the fixture, so that only those added here show up.
  button.RemoveAllPressActions();
  button.AddPressAction([this] {
    presses.push_back("old");
    // Clears the list while it is being run. The current press still finishes with "old second",
    // and the replacement first runs on the second tap.
    button.RemoveAllPressActions();
    button.AddPressAction([this] { presses.push_back("new"); });
  });
  button.AddPressAction([this] { presses.push_back("old second"); });
  Tap({150, 150}, {150, 150});
  Tap({150, 150}, {150, 150});
  EXPECT_EQ(presses, (std::vector<std::string>{"old", "old second", "new"}));
}

TEST_F(Buttons, AFailingActionIsLoggedAndTheOthersStillRun) {
  Quorlane::Libraries::LogCapture log;
  button.RemoveAllPressActions();
  button.AddPressAction([] { throw std::runtime_error("broken"); });
  button.AddPressAction([this] { presses.push_back("after"); });
  Tap({150, 150}, {150, 150});
  // The exception neither stops the second action nor escapes from Frame, and its message reaches
  // the log.
  EXPECT_EQ(presses, (std::vector<std::string>{"after"}));
  EXPECT_TRUE(log.Contains("broken"));
}

// Polled state.

TEST_F(Input, PolledMouseStateChangesOncePerFrame) {
  // A reference to live state, so the same variable shows new values after each Frame.
  const PointerState& state = scene.Input().State();
  Send(Kind::MouseButtonDown, {10, 20});
  Frame();
  EXPECT_TRUE(state.MouseButtonHeld());
  EXPECT_TRUE(state.MouseButtonWentDown());
  EXPECT_FALSE(state.MouseButtonWentUp());
  // A frame without events: the button stays held, but the went-down edge lasts only the one
  // frame.
  Frame();
  EXPECT_TRUE(state.MouseButtonHeld());
  EXPECT_FALSE(state.MouseButtonWentDown());
  Send(Kind::MouseButtonUp, {10, 20});
  Frame();
  EXPECT_FALSE(state.MouseButtonHeld());
  EXPECT_TRUE(state.MouseButtonWentUp());
  // A click between two frames shows both edges in one.
  Send(Kind::MouseButtonDown, {10, 20});
  Send(Kind::MouseButtonUp, {10, 20});
  Frame();
  EXPECT_TRUE(state.MouseButtonWentDown());
  EXPECT_TRUE(state.MouseButtonWentUp());
  EXPECT_FALSE(state.MouseButtonHeld());
}

TEST_F(Input, TouchesPassThroughTheirPhasesAndLeaveAfterEnding) {
  const PointerState& state = scene.Input().State();
  auto phases = [&state] {
    std::vector<TouchPhase> result;
    for (const Touch& touch : state.Touches())
      result.push_back(touch.phase);
    return result;
  };
  Send(Kind::TouchBegan, {1, 1}, 7);
  Frame();
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Began}));
  // No event for the finger, so the touch stays in the list and turns Stationary.
  Frame();
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Stationary}));
  Send(Kind::TouchMoved, {5, 5}, 7);
  Send(Kind::TouchBegan, {9, 9}, 8);
  Frame();
  // Touches are listed in the order they began: finger 7, then finger 8.
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Moved, TouchPhase::Began}));
  EXPECT_EQ(state.Touches()[0].position, (Vector2{5, 5}));
  Send(Kind::TouchEnded, {5, 5}, 7);
  Send(Kind::TouchCancelled, {9, 9}, 8);
  Frame();
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Ended, TouchPhase::Cancelled}));
  // An ended or cancelled touch is shown for one frame and is gone in the next.
  Frame();
  EXPECT_TRUE(state.Touches().empty());
}

TEST_F(Input, ATapBetweenTwoFramesShowsBeganThenEnded) {
  const PointerState& state = scene.Input().State();
  Send(Kind::TouchBegan, {1, 1});
  Send(Kind::TouchEnded, {2, 2});
  Frame();
  ASSERT_EQ(state.TouchCount(), 1);
  EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Began);
  // A touch has one phase per frame, so the end is held back and appears here without any new
  // event. The mouse, with separate flags, shows both edges in one frame.
  Frame();
  ASSERT_EQ(state.TouchCount(), 1);
  EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(state.Touches()[0].position, (Vector2{2, 2}));
  Frame();
  EXPECT_EQ(state.TouchCount(), 0);
}

}  // namespace
