/*
 * Sends whole presses to a tap area and checks which of them count as taps and at what point.
 * Press spreads one touch over several frames, and the area's OnTap callback collects the reported
 * points in `taps`.
 */
#include "services/TapArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "tests/services/ControlsFixture.h"

namespace Quorlane::Testing {
namespace {

using Libraries::Vector2;

// A 200 x 100 area at (100, 100), and 5 units to its right a box that takes the pointer too.
class Taps : public ControlsFixture {
 protected:
  Taps() {
    area.OnTap = [this](Vector2 at) { taps.push_back(at); };
    Step();
  }

  // One press: down, the moves, then the end, each in a frame of its own.
  void Press(Vector2 down, std::vector<Vector2> moves, Vector2 up, Kind end = Kind::TouchEnded) {
    Send(Kind::TouchBegan, down);
    Step();
    for (Vector2 at : moves) {
      Send(Kind::TouchMoved, at);
      Step();
    }
    Send(end, up);
    Step();
  }

  Engine::UiObject& object = Box("Area", 100, 100, 200, 100);
  Engine::UiObject& beside = Box("Beside", 305, 100, 200, 100);
  UX::TapArea& area = object.AddComponent<UX::TapArea>();
  std::vector<Vector2> taps;
};

TEST_F(Taps, APressAndReleaseInPlaceIsATapAtTheRelease) {
  Press({150, 150}, {}, {150, 150});
  // The pointer ends 15 right and 10 up or down from where it began, about 18 units, which still
  // counts as a tap and is reported at the release point.
  Press({150, 150}, {{160, 155}}, {165, 160});
  EXPECT_EQ(taps, (std::vector<Vector2>{{150, 150}, {165, 160}}));
}

TEST_F(Taps, ADragACancelledTouchOrAReleaseElsewhereIsNoTap) {
  const std::pair<const char*, std::function<void()>> presses[] = {
      {"wandered far",
       [&] {
         Press({150, 150}, {{250, 150}}, {250, 150});
       }},
      {"wandered and came back",
       [&] {
         Press({150, 150}, {{250, 150}}, {150, 150});
       }},
      {"cancelled",
       [&] {
         Press({150, 150}, {}, {150, 150}, Kind::TouchCancelled);
       }},
      {"released on the object beside",
       [&] {
         // Only 15 units of travel, less than an accepted tap above, but the area ends at x 300
         // and the neighbour starts at 305.
         Press({295, 150}, {}, {310, 150});
       }},
  };
  // `taps` is not cleared between presses, so one wrong tap also fails the cases after it.
  for (const auto& [what, press] : presses) {
    press();
    EXPECT_TRUE(taps.empty()) << what;
  }
}

}  // namespace
}  // namespace Quorlane::Testing
