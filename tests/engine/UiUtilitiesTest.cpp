/*
 * Checks the coordinate, hierarchy, texture, screen and pointer helpers against a real Scene on a
 * headless platform. The fixture builds the platform first, then the scene, its canvas and two
 * panels, and the tests work on those objects. Changes that the engine defers, such as destruction
 * and queued pointer events, show up only after Frame has run one step of the driver. Expected
 * positions are worked out by hand from the half-size screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/Texture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiUtilities.h"
#include "util/Log.h"

using namespace Quorlane::Engine;
using Assets::Libraries::Utility::CoordinatesUtility;
using Quorlane::Libraries::Color;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::Utility::LayerScope;
using Quorlane::Libraries::Utility::UiUtilities;
using Kind = PointerInputEvent::Kind;

namespace {

constexpr float Tolerance = 1e-3f;

// A 540 x 960 screen (half the reference), with a canvas holding two panels: one at the
// centre and one in the upper-right corner, scaled by 2.
class UiHelpers : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration, not of this list. Panel uses scene
  // and canvasObject, so both must stay declared before centre and corner.
  UiHelpers()
      : platform(MakeSettings()),
        driver(scene),
        canvasObject(scene.CreateObject("Canvas")),
        canvas(canvasObject.AddComponent<Canvas>()),
        centre(Panel("Centre", {0.5f, 0.5f}, {0, 0})),
        corner(Panel("Corner", {1, 1}, {-100, -100})) {
    canvas.SetScreenSize({540, 960});
    corner.Object().SetLocalScale({2, 2, 1});
  }
  // The body runs before the members are destroyed, so the folder goes while the platform still
  // exists. remove_all returns zero if the folder was never made.
  ~UiHelpers() override { std::filesystem::remove_all(DataFolder()); }

  static std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / "glimmer-ui-helpers";
  }

  static Headless::HeadlessPlatform::Settings MakeSettings() {
    Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = DataFolder();
    settings.application.screenSize = {540, 960};
    return settings;
  }

  LayoutRect& Panel(const std::string& name, Vector2 anchor, Vector2 position) {
    auto& layout = scene.CreateObject(name, &canvasObject).AddComponent<LayoutRect>();
    // Both anchors are one point, so the parent's size adds nothing and the size delta is the full
    // size. The position counts from that anchor: -100 units from the right edge is 540 - 100 *
    // 0.5 = 490 pixels.
    layout.SetAnchors(anchor, anchor);
    layout.SetSizeDelta({400, 200});
    layout.SetAnchoredPosition(position);
    return layout;
  }

  void Frame() { driver.RunFrame(1.0f / 60.0f); }

  Headless::HeadlessPlatform platform;
  Scene scene;
  HeadlessDriver driver;
  UiObject& canvasObject;
  Canvas& canvas;
  LayoutRect& centre;
  LayoutRect& corner;
};

TEST_F(UiHelpers, AWorldPositionBecomesALocalPointOfTheLayoutRectangle) {
  // The centre panel's pivot is at the screen centre (270, 480); a layout unit is half a
  // pixel here.
  const Vector3 local = CoordinatesUtility::ConvertToPointInLayoutRect(centre, {320, 505, 7});
  // (320 - 270) / 0.5 = 100 and (505 - 480) / 0.5 = 50; the depth of 7 is dropped.
  EXPECT_NEAR(local.x, 100, Tolerance);
  EXPECT_NEAR(local.y, 50, Tolerance);
  EXPECT_EQ(local.z, 0.0f);
  // The corner panel's pivot is 100 units in from the corner, at (490, 910) pixels, and
  // its own scale of 2 makes one of its units a pixel.
  const Vector3 inCorner = CoordinatesUtility::ConvertToPointInLayoutRect(corner, {500, 890, 0});
  EXPECT_NEAR(inCorner.x, 10, Tolerance);
  EXPECT_NEAR(inCorner.y, -20, Tolerance);
}

TEST_F(UiHelpers, SwitchToLayoutRectGivesWhereOneObjectStandsInAnothersSpace) {
  auto& marker = scene.CreateObject("Marker", &centre.Object()).AddComponent<LayoutRect>();
  marker.SetSizeDelta({10, 10});
  marker.SetPivot({0, 1});  // the offset of any layout rectangle is zero: the pivot cancels
  marker.SetAnchoredPosition({-200, 100});
  // Marker in screen pixels: (270 - 100, 480 + 50); the corner's pivot: (490, 910).
  const Vector2 inCorner = UiUtilities::SwitchToLayoutRect(marker, corner);
  // One unit of the corner panel is one pixel, so the pixel distance is already the answer: -320
  // and -380.
  EXPECT_NEAR(inCorner.x, 170 - 490, Tolerance);
  EXPECT_NEAR(inCorner.y, 530 - 910, Tolerance);
  const Vector2 inCentre = UiUtilities::SwitchToLayoutRect(marker, centre);
  EXPECT_NEAR(inCentre.x, -200, Tolerance);
  EXPECT_NEAR(inCentre.y, 100, Tolerance);
}

TEST_F(UiHelpers, DestroyAllChildrenRequestsFromTheLastChildToTheFirst) {
  // The recorders go on writing to this journal after they are created, so it must outlive them;
  // the frame below destroys them while it is still in scope.
  std::vector<std::string> journal;
  for (const char* name : {"A", "B", "C"})
    scene.CreateObject(name, &centre.Object()).AddComponent<Testing::Recorder>(journal, name);
  UiUtilities::DestroyAllChildren(centre.Object());
  EXPECT_EQ(centre.Object().ChildCount(), 3u);  // still there until the frame ends
  for (UiObject* child : centre.Object().Children())
    EXPECT_TRUE(child->IsDestroyRequested());
  // Emptied so that the lines read below come from the destroying frame alone.
  journal.clear();
  Frame();
  std::vector<std::string> destroyed;
  for (const std::string& line : journal) {
    if (line.ends_with(":destroy"))
      destroyed.push_back(line);
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"C:destroy", "B:destroy", "A:destroy"}));
  EXPECT_EQ(centre.Object().ChildCount(), 0u);
  EXPECT_FALSE(centre.Object().IsDestroyRequested());
}

TEST_F(UiHelpers, GetCanvasWalksUpToTheFirstCanvas) {
  UiObject& deep = scene.CreateObject("Deep", &centre.Object());
  EXPECT_EQ(UiUtilities::GetCanvas(deep), &canvas);
  UiObject& inner = scene.CreateObject("Inner", &deep);
  Canvas& nested = inner.AddComponent<Canvas>();
  // An object's own canvas counts: the search begins at the object itself, and the nearer canvas
  // wins over the outer one.
  EXPECT_EQ(UiUtilities::GetCanvas(inner), &nested);
  EXPECT_EQ(UiUtilities::GetCanvas(scene.CreateObject("Loose")), nullptr);
}

TEST_F(UiHelpers, SetLayerReachesTheDescendantsOnlyWhenAsked) {
  UiObject& child = scene.CreateObject("Child", &centre.Object());
  UiObject& grandchild = scene.CreateObject("Grandchild", &child);
  UiUtilities::SetLayer(centre.Object(), 5, LayerScope::ObjectOnly);
  EXPECT_EQ(centre.Object().Layer(), 5);
  EXPECT_EQ(child.Layer(), 0);
  UiUtilities::SetLayer(centre.Object(), 8, LayerScope::WithChildren);
  EXPECT_EQ(child.Layer(), 8);
  EXPECT_EQ(grandchild.Layer(), 8);
  // A clone takes over the layer of its source rather than starting again at 0.
  EXPECT_EQ(scene.Clone(child).Layer(), 8);
}

TEST_F(UiHelpers, CreateTextureFillsEveryPixelWithPointFilteringAndNoMipmaps) {
  // Channels are scaled by 255 and rounded, not cut off: 0.5 gives 127.5 and so 128, 0.25 gives
  // 63.75 and so 64.
  const TextureId id = UiUtilities::CreateTexture(3, 2, Color{1.0f, 0.5f, 0.0f, 0.25f});
  const Texture* texture = platform.Textures().Get(id);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  EXPECT_EQ(texture->filter, TextureFilter::Point);
  EXPECT_FALSE(texture->mipmaps);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(texture->Pixel(x, y), (Color32{255, 128, 0, 64})) << x << "," << y;
  }
  // A width of zero or a negative height yields the id 0, and each refusal logs one error, hence
  // two in all.
  LogCapture log;
  EXPECT_EQ(UiUtilities::CreateTexture(0, 4, Color::White()), 0u);
  EXPECT_EQ(UiUtilities::CreateTexture(4, -1, Color::White()), 0u);
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(UiHelpers, ScreenScalesAndTheCameraWorldSize) {
  EXPECT_FLOAT_EQ(UiUtilities::XScale(), 0.5f);
  EXPECT_FLOAT_EQ(UiUtilities::YScale(), 0.5f);
  {
    // The capture ends with this block, so it holds just the error of asking for the world size
    // without a camera.
    LogCapture log;
    EXPECT_EQ(UiUtilities::WorldHeight(), 0.0f);
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  // The height is twice the orthographic size: 10 here, 6 once the size is 3. The width is height
  // times aspect, first the screen's 540 / 960, then the set value of 2, which gives 12.
  EXPECT_FLOAT_EQ(UiUtilities::WorldHeight(), 10.0f);
  EXPECT_FLOAT_EQ(UiUtilities::WorldWidth(), 10.0f * 540.0f / 960.0f);
  camera.SetOrthographicSize(3);
  camera.SetAspect(2.0f);
  EXPECT_FLOAT_EQ(UiUtilities::WorldWidth(), 12.0f);
  camera.Object().Destroy();
  Frame();
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(UiHelpers, TheMouseHelpersFollowTheFirstTouchFrameByFrame) {
  // The helpers see a queued event only after the next Frame, so every send is followed by one
  // before anything is checked.
  auto send = [this](Kind kind, Vector2 at, int finger = 0) {
    scene.Input().Queue({kind, at, finger});
  };
  EXPECT_TRUE(UiUtilities::MouseNone());
  send(Kind::TouchBegan, {10, 20});
  Frame();
  EXPECT_TRUE(UiUtilities::MouseDown());
  EXPECT_FALSE(UiUtilities::MouseNone());
  EXPECT_EQ(UiUtilities::MousePosition(), (Vector2{10, 20}));
  send(Kind::TouchMoved, {30, 40});
  Frame();
  // Down holds only for the frame in which the touch began, although the finger is still on the
  // screen.
  EXPECT_FALSE(UiUtilities::MouseDown());
  EXPECT_EQ(UiUtilities::MousePosition(), (Vector2{30, 40}));
  send(Kind::TouchEnded, {30, 40});
  Frame();
  EXPECT_TRUE(UiUtilities::MouseUp());
  Frame();
  EXPECT_FALSE(UiUtilities::MouseUp());
  EXPECT_TRUE(UiUtilities::MouseNone());
  EXPECT_EQ(UiUtilities::MousePosition(), (Vector2{0, 0}));

  // A cancelled touch is no up; the mouse counts for down and up but not for position.
  send(Kind::TouchBegan, {1, 1});
  Frame();
  send(Kind::TouchCancelled, {1, 1});
  Frame();
  EXPECT_FALSE(UiUtilities::MouseUp());
  send(Kind::MouseButtonDown, {300, 300});
  Frame();
  EXPECT_TRUE(UiUtilities::MouseDown());
  EXPECT_FALSE(UiUtilities::MouseNone());
  EXPECT_EQ(UiUtilities::MousePosition(), (Vector2{0, 0}));
  send(Kind::MouseButtonUp, {300, 300});
  Frame();
  EXPECT_TRUE(UiUtilities::MouseUp());
  // For the mouse, up and none are both true in the frame of the release.
  EXPECT_TRUE(UiUtilities::MouseNone());
}

}  // namespace
