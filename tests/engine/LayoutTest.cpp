/*
 * Checks where layouts place their objects: anchors, pivots and sizes inside a parent, the
 * canvas's scaling to the screen, and conversion between screen and local points. The tests set
 * layout values on a panel or its children and read positions back at once, with no frame step, so
 * results must be up to date on every read. Expected numbers build on a 1080 x 1920 canvas whose
 * centre, (540, 960), is also the panel's centre unless a test moves it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"

using namespace Quorlane::Engine;

namespace {

// Leaves room for float rounding where scales and rotations are multiplied together.
constexpr float Tolerance = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, Tolerance);
  EXPECT_NEAR(actual.y, expected.y, Tolerance);
}

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, Tolerance);
  EXPECT_NEAR(actual.y, expected.y, Tolerance);
  EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

// A canvas on a reference-sized screen with a 400 x 200 panel at its centre.
class Layout : public ::testing::Test {
 protected:
  // The members are built in the order they are declared, and each initializer needs the ones
  // before it: the canvas object for the panel, the panel object for its layout.
  Layout()
      : canvasObject(scene.CreateObject("Canvas")),
        canvas(canvasObject.AddComponent<Canvas>()),
        panelObject(scene.CreateObject("Panel", &canvasObject)),
        panel(panelObject.AddComponent<LayoutRect>()) {
    panel.SetSizeDelta({400.0f, 200.0f});
  }

  // Adds another object under the panel on each call. Size and position keep their defaults until
  // the test sets them.
  LayoutRect& Child(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    UiObject& object = scene.CreateObject("Child", &panelObject);
    auto& layout = object.AddComponent<LayoutRect>();
    layout.SetAnchors(anchorMin, anchorMax);
    layout.SetPivot(pivot);
    return layout;
  }

  Scene scene;
  UiObject& canvasObject;
  Canvas& canvas;
  UiObject& panelObject;
  LayoutRect& panel;
};

TEST_F(Layout, APointAnchorAndPivotPlaceTheRectangle) {
  LayoutRect& badge = Child({1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f});
  badge.SetSizeDelta({50.0f, 20.0f});
  badge.SetAnchoredPosition({-10.0f, -5.0f});
  // The panel's upper-right corner is (200, 100); the badge's pivot sits 10, 5 inside it.
  ExpectNear(badge.Object().LocalPosition().XY(), {190.0f, 95.0f});
  // The rectangle is measured from the pivot. With the pivot in the upper-right corner, it starts
  // at minus the full size.
  EXPECT_EQ(badge.GetRect(), (Rect{-50.0f, -20.0f, 50.0f, 20.0f}));
  // The canvas is at the screen centre at scale 1.
  ExpectNear(badge.Object().WorldPosition(), {540.0f + 190.0f, 960.0f + 95.0f, 0.0f});
}

TEST_F(Layout, StretchedAnchorsFollowTheParentsSize) {
  LayoutRect& fill = Child({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
  // For stretched anchors the delta is added to the anchored span: 400 - 20 and 200 - 40.
  fill.SetSizeDelta({-20.0f, -40.0f});
  ExpectNear(fill.Size(), {380.0f, 160.0f});

  panel.SetSizeDelta({600.0f, 300.0f});
  // The same delta on the larger panel: 600 - 20 and 300 - 40.
  ExpectNear(fill.Size(), {580.0f, 260.0f});
  EXPECT_EQ(fill.SizeDelta(), (Vector2{-20.0f, -40.0f}));

  // A bar stretched across the bottom edge, pivot on its lower edge.
  LayoutRect& bar = Child({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f});
  // SetSize works back to the delta. The anchors span 600 across and nothing in height, so 500
  // becomes -100 and 30 stays 30.
  bar.SetSize({500.0f, 30.0f});
  EXPECT_EQ(bar.SizeDelta(), (Vector2{-100.0f, 30.0f}));
  // The panel is now 300 high, which puts its bottom edge at -150.
  ExpectNear(bar.Object().LocalPosition().XY(), {0.0f, -150.0f});
  EXPECT_EQ(bar.GetRect(), (Rect{-250.0f, 0.0f, 500.0f, 30.0f}));
}

TEST_F(Layout, TheCanvasScalesTheReferenceOntoTheScreen) {
  struct Case {
    Vector2 screen;
    CanvasMatch match;
    float factor;
    Vector2 size;
  };
  // Expand takes the smaller of the two screen-to-reference ratios. For 1536 x 2048 these are
  // about 1.42 and 1.07, so the height decides and the width becomes 1536 / 1.0667 = 1440.
  // Matching the width instead gives 2048 / 1.422 = 1440 units of height, less than the reference.
  const Case cases[] = {
      {{1080.0f, 1920.0f}, CanvasMatch::Expand, 1.0f, {1080.0f, 1920.0f}},
      {{720.0f, 1280.0f}, CanvasMatch::Expand, 2.0f / 3.0f, {1080.0f, 1920.0f}},
      // A tall phone gains height, a tablet gains width; the reference always fits.
      {{1080.0f, 2340.0f}, CanvasMatch::Expand, 1.0f, {1080.0f, 2340.0f}},
      {{1536.0f, 2048.0f}, CanvasMatch::Expand, 2048.0f / 1920.0f, {1440.0f, 1920.0f}},
      {{1536.0f, 2048.0f}, CanvasMatch::Width, 1536.0f / 1080.0f, {1080.0f, 1440.0f}},
      {{1536.0f, 2048.0f}, CanvasMatch::Height, 2048.0f / 1920.0f, {1440.0f, 1920.0f}},
  };
  for (const Case& c : cases) {
    canvas.SetMatch(c.match);
    canvas.SetScreenSize(c.screen);
    EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-5f);
    ExpectNear(canvas.Size(), c.size);
    ExpectNear(canvasObject.GetLayoutRect()->Size(), c.size);
    // A child pinned to the canvas's top edge stays at the top of the screen.
    UiObject& top = scene.CreateObject("Top", &canvasObject);
    auto& layout = top.AddComponent<LayoutRect>();
    layout.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    layout.SetAnchoredPosition({0.0f, -100.0f});
    // The 100 units below the edge shrink or grow with the canvas: on the 720 x 1280 screen they
    // are 66.7 pixels.
    ExpectNear(top.WorldPosition().XY(), {c.screen.x / 2, c.screen.y - 100.0f * c.factor});
  }
}

TEST_F(Layout, ScreenAndLocalPointsRoundTripAtAnotherScreenSize) {
  canvas.SetScreenSize({720.0f, 1280.0f});
  LayoutRect& wheel = Child({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f});
  wheel.SetAnchoredPosition({30.0f, 120.0f});
  // A rotation together with an uneven scale makes the order of the transforms matter, so a
  // conversion that undoes them in the wrong order fails the round trip.
  wheel.Object().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  wheel.Object().SetLocalScale({2.0f, 0.5f, 1.0f});

  for (Vector2 local : {Vector2{0.0f, 0.0f}, Vector2{80.0f, -40.0f}, Vector2{-13.5f, 77.0f}}) {
    const Vector2 screen = wheel.LocalToScreenPoint(local);
    const auto back = wheel.ScreenPointToLocal(screen);
    ASSERT_TRUE(back.has_value());
    ExpectNear(*back, local);
  }
  // The wheel's pivot: panel bottom centre (0, -100), moved by (30, 120), on a canvas of
  // scale 2/3 centred on the screen.
  const Vector2 pivotOnScreen{360.0f + 30.0f * 2.0f / 3.0f, 640.0f + 20.0f * 2.0f / 3.0f};
  // World and screen coordinates coincide here, at about (380, 653.3).
  ExpectNear(LayoutRect::WorldToScreenPoint(wheel.Object().WorldPosition()), pivotOnScreen);
  ExpectNear(*wheel.ScreenPointToLocal(pivotOnScreen), {0.0f, 0.0f});

  // A layout squashed to nothing has no inverse: many local points share one screen point, so the
  // conversion returns no value.
  wheel.Object().SetLocalScale({0.0f, 0.0f, 1.0f});
  EXPECT_FALSE(wheel.ScreenPointToLocal({1.0f, 1.0f}).has_value());
}

TEST_F(Layout, MovingAnAncestorMovesTheCachedWorldPositionOfItsSubtree) {
  LayoutRect& leaf = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
  leaf.SetAnchoredPosition({10.0f, 0.0f});
  // Reading the position before each change matters: a value kept from this read must not survive
  // the moves that follow.
  ExpectNear(leaf.Object().WorldPosition(), {550.0f, 960.0f, 0.0f});
  panel.SetAnchoredPosition({0.0f, 100.0f});
  ExpectNear(leaf.Object().WorldPosition(), {550.0f, 1060.0f, 0.0f});
  panelObject.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  // A quarter turn of the panel swings the leaf's offset from (10, 0) to (0, 10), on top of the
  // panel's own 100.
  ExpectNear(leaf.Object().WorldPosition(), {540.0f, 1070.0f, 0.0f});
  canvas.SetScreenSize({540.0f, 960.0f});
  // At half scale the centre is (270, 480) and the offset of 110 becomes 55.
  ExpectNear(leaf.Object().WorldPosition(), {270.0f, 480.0f + 55.0f, 0.0f});
}

TEST_F(Layout, ReparentingKeepsEitherTheWorldPositionOrTheLocalLayout) {
  UiObject& shelf = scene.CreateObject("Shelf", &canvasObject);
  auto& shelfLayout = shelf.AddComponent<LayoutRect>();
  shelfLayout.SetAnchoredPosition({-300.0f, 400.0f});
  shelf.SetLocalScale({2.0f, 2.0f, 1.0f});

  LayoutRect& coin = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
  coin.SetAnchoredPosition({50.0f, 20.0f});
  const Vector3 world = coin.Object().WorldPosition();

  coin.Object().SetParent(&shelf, ParentMode::KeepWorldPosition);
  ExpectNear(coin.Object().WorldPosition(), world);
  // The coin stands at (590, 980) and the shelf at (240, 1360) with scale 2, so the offset (350,
  // -380) is halved to (175, -190).
  ExpectNear(coin.AnchoredPosition(), {(590.0f - 240.0f) / 2.0f, (980.0f - 1360.0f) / 2.0f});
  // To look the same size under a doubled parent, the local scale has dropped to 0.5.
  ExpectNear(coin.Object().WorldScale(), {1.0f, 1.0f, 1.0f});

  // This mode keeps the numbers instead: offset and scale stay as the shelf left them, so the coin
  // moves on screen and is drawn at half size.
  coin.Object().SetParent(&panelObject, ParentMode::KeepLocalLayout);
  ExpectNear(coin.AnchoredPosition(), {175.0f, -190.0f});
  ExpectNear(coin.Object().LocalScale(), {0.5f, 0.5f, 1.0f});
}

TEST_F(Layout, ObjectsWithoutALayoutUseTheirLocalPosition) {
  UiObject& marker = scene.CreateObject("Marker", &panelObject);
  marker.SetLocalPosition({5.0f, 6.0f, 7.0f});
  ExpectNear(marker.WorldPosition(), {545.0f, 966.0f, 7.0f});
  marker.SetWorldPosition({600.0f, 1000.0f, 0.0f});
  // Setting a world position solves for the local one: 600 - 540 and 1000 - 960.
  ExpectNear(marker.LocalPosition(), {60.0f, 40.0f, 0.0f});
  // Gaining a layout keeps it where it stands.
  auto& layout = marker.AddComponent<LayoutRect>();
  ExpectNear(layout.AnchoredPosition(), {60.0f, 40.0f});
  ExpectNear(marker.WorldPosition(), {600.0f, 1000.0f, 0.0f});
}

TEST_F(Layout, SiblingOrderAndPathsFindChildren) {
  UiObject& a = scene.CreateObject("A", &panelObject);
  UiObject& b = scene.CreateObject("B", &panelObject);
  UiObject& inner = scene.CreateObject("Inner", &b);
  EXPECT_EQ(b.SiblingIndex(), 1);
  // Moving B to the front pushes A from index 0 to 1.
  b.SetAsFirstSibling();
  EXPECT_EQ(panelObject.Child(0), &b);
  EXPECT_EQ(a.SiblingIndex(), 1);
  // A scene path starts with the root object's name, while an object's path starts at its
  // children. A path that leads nowhere gives null in both.
  EXPECT_EQ(scene.Find("Canvas/Panel/B/Inner"), &inner);
  EXPECT_EQ(panelObject.Find("B/Inner"), &inner);
  EXPECT_EQ(panelObject.Find("B/Missing"), nullptr);
  EXPECT_EQ(scene.Find("Nowhere"), nullptr);
}

}  // namespace
