/*
 * Checks the way from SDL's window coordinates to the canvas's screen space, where y points up.
 * The letterbox tests fix the scale and offset of the 1080 x 1920 reference inside an output, the
 * mapping test adds the ratio of window points to drawable pixels, and the input tests send SDL
 * events through both. Events are first queued in the scene's input and show up in its state after
 * a step, so the tests step before they read positions or touches.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"

using namespace Quorlane::Engine;
using namespace Quorlane::Engine::Sdl;

namespace {

constexpr Vector2 Reference{1080.0f, 1920.0f};

::testing::AssertionResult Near(Vector2 actual, Vector2 expected) {
  if (std::abs(actual.x - expected.x) <= 0.01f && std::abs(actual.y - expected.y) <= 0.01f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << "), expected ("
                                       << expected.x << ", " << expected.y << ")";
}

struct BoxCase {
  const char* name;
  Vector2 output;
  float scale;
  Vector2 offset;
};

class LetterboxFit : public ::testing::TestWithParam<BoxCase> {};

// The scale is the smaller of the two ratios, and the space left over is halved. For "Wide", 1080
// * 1000 / 1920 is 562.5, which leaves (2000 - 562.5) / 2 = 718.75; the expected 718 shows that
// the offset is cut to a whole pixel.
TEST_P(LetterboxFit, TheReferenceFitsWholeAndCentred) {
  const BoxCase& c = GetParam();
  const Letterbox box = Letterbox::Fit(Reference, c.output);
  EXPECT_FLOAT_EQ(box.scale, c.scale);
  EXPECT_TRUE(Near(box.offset, c.offset));
  EXPECT_TRUE(Near(box.ScreenToOutput({0.0f, 1920.0f}), c.offset)) << "the upper-left corner";
  EXPECT_TRUE(Near(box.ScreenToOutput({1080.0f, 0.0f}), c.offset + Reference * c.scale))
      << "the lower-right corner";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    ::testing::Values(BoxCase{"Exact", {1080.0f, 1920.0f}, 1.0f, {0.0f, 0.0f}},
                      BoxCase{"Half", {540.0f, 960.0f}, 0.5f, {0.0f, 0.0f}},
                      // 1000 / 1920 of the height; bars left and right.
                      BoxCase{"Wide", {2000.0f, 1000.0f}, 1000.0f / 1920.0f, {718.0f, 0.0f}},
                      // 540 / 1080 of the width; bars above and below.
                      BoxCase{"Tall", {540.0f, 1600.0f}, 0.5f, {0.0f, 320.0f}}),
    [](const auto& info) { return info.param.name; });

TEST(PointerMapping, WindowPointsMapToScreenSpaceAndBackThroughTheDrawableRatio) {
  // A wide window of 900 x 640 points whose drawable has twice the pixels: the canvas is
  // 720 x 1280 drawable pixels, 540 pixels in from the left.
  const PointerMapping mapping(Reference, {900.0f, 640.0f}, {1800.0f, 1280.0f});
  EXPECT_FLOAT_EQ(mapping.Box().scale, 1280.0f / 1920.0f);
  EXPECT_FLOAT_EQ(mapping.Box().offset.x, 540.0f);

  // The window's centre is drawable pixel (900, 640). Less the 540 pixel bar and divided by 2/3, x
  // becomes 540; y becomes 1920 - 960 = 960.
  EXPECT_TRUE(Near(mapping.WindowToScreen({450.0f, 320.0f}), {540.0f, 960.0f}));
  // The offset is in drawable pixels, two to a window point, so the canvas starts 270 points in.
  const float left = mapping.Box().offset.x / 2.0f;
  EXPECT_TRUE(Near(mapping.WindowToScreen({left, 0.0f}), {0.0f, 1920.0f})) << "y flips";
  EXPECT_TRUE(Near(mapping.WindowToScreen({left, 640.0f}), {0.0f, 0.0f}));
  // Points in a bar are not clamped: (0 - 540) / (2/3) gives -810.
  EXPECT_TRUE(Near(mapping.WindowToScreen({0.0f, 320.0f}), {-810.0f, 960.0f}))
      << "a bar lies outside the canvas";

  // The way back must keep fractions. Screen x 10 lies at window x 273.33; rounded to 273 it would
  // return as 9.
  for (const Vector2 point : {Vector2{10.0f, 20.0f}, Vector2{1079.0f, 1.0f}, Vector2{540.0f, 0.0f}})
    EXPECT_TRUE(Near(mapping.WindowToScreen(mapping.ScreenToWindow(point)), point));
}

class SdlPointerInput : public ::testing::Test {
 protected:
  SdlPointerInput() : input(scene.Input()) {
    UiObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    UiObject& button = scene.CreateObject("Button", &root);
    button.AddComponent<LayoutRect>().SetSizeDelta({200.0f, 200.0f});
    button.AddComponent<Graphic>();
    // The drawable has the reference size, so the scale is 1 without bars, and a window point
    // counts as two screen units.
    input.SetMapping(PointerMapping(Reference, {540.0f, 960.0f}, {1080.0f, 1920.0f}));
  }

  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    // Motion and button data share a union in SDL_Event, so only the member that fits the type is
    // filled.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
      event.motion.which = which;
    } else {
      event.button.x = x;
      event.button.y = y;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.which = which;
    }
    return event;
  }

  // The input is built from the scene's own, so the scene must be declared before it.
  Scene scene;
  SdlInput input;
};

TEST_F(SdlPointerInput, MouseEventsAreQueuedInScreenSpace) {
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480)));
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEMOTION, 270, 240)));
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 240)));
  EXPECT_EQ(scene.Input().QueuedCount(), 3u);
  // One step applies all three queued events. The last position, window (270, 240), is drawable
  // (540, 480), hence screen y 1920 - 480 = 1440.
  scene.Step(0.02f);
  EXPECT_FALSE(scene.Input().State().MouseButtonHeld());
  EXPECT_TRUE(Near(scene.Input().State().MousePosition(), {540.0f, 1440.0f}));
}

TEST_F(SdlPointerInput, MouseEventsMadeUpFromTouchesAreDropped) {
  // Handle still returns true for a dropped event; the empty queue is what shows that the touch is
  // not counted twice.
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID)));
  EXPECT_EQ(scene.Input().QueuedCount(), 0u);
}

TEST_F(SdlPointerInput, FingersGetSmallIdsWhileTheyTouch) {
  // SDL gives finger positions as fractions of the window, with y down: (0.25, 0.75) becomes x 270
  // and y 1920 - 1440 = 480.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  };
  auto ids = [this] {
    std::vector<int> found;
    for (const Touch& touch : scene.Input().State().Touches())
      found.push_back(touch.fingerId);
    return found;
  };
  input.Handle(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
  input.Handle(finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f));
  scene.Step(0.02f);
  EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(Near(scene.Input().State().Touches()[1].position, {270.0f, 480.0f}));

  input.Handle(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
  scene.Step(0.02f);
  input.Handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  scene.Step(0.02f);
  // Finger 42 keeps id 1 and its place in the list when 9001 lifts. Finger 7 takes the freed id 0
  // but is listed after it, so the ids are not sorted.
  EXPECT_EQ(ids(), (std::vector<int>{1, 0})) << "a freed id is given again";
}

}  // namespace
