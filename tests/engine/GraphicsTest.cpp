/*
 * Checks when the engine rebuilds UI meshes and what ends up in them, along with text sizing,
 * group opacity and the headless frame loop. The tests change a component, let a HeadlessDriver
 * draw a frame, then read the resulting mesh, because setters mark a graphic as outdated and the
 * building waits for the drawn frame. Text sizing and group queries are read straight after the
 * setter, with no frame in between.
 */
#include <gtest/gtest.h>

#include "engine/platform/TextMetrics.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"

using namespace Quorlane::Engine;

namespace {

constexpr float Frame = 0.05f;

// A custom graphic: one triangle per point, counting its geometry callbacks.
class Dots : public Graphic {
 public:
  void SetPoints(int count) {
    points = count;
    // Marks the mesh even when the count is the same as before, so calling this always costs a
    // rebuild on the next drawn frame.
    SetVerticesDirty();
  }
  int populated = 0;
  // Runs at the end of a rebuild, once the triangles are in the builder, so a test can change the
  // graphic in the middle of the engine's pass.
  std::function<void(Dots&)> duringPopulate;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Dots>(*this); }

 protected:
  void OnPopulateMesh(MeshBuilder& builder) override {
    ++populated;
    // Starts from an empty mesh, so the triangle count equals the number of points.
    builder.Clear();
    const Color32 tint = Color32::From(GetColor());
    for (int i = 0; i < points; ++i) {
      // Indices count from the start of the mesh, not of the triangle: the second point begins at
      // vertex 3 and uses 3, 4 and 5.
      const int first = builder.VertexCount();
      const float x = static_cast<float>(i);
      builder.AddVertex({x, 0.0f, 0.0f}, tint, {0.0f, 0.0f});
      builder.AddVertex({x, 1.0f, 0.0f}, tint, {0.0f, 0.0f});
      builder.AddVertex({x + 1.0f, 0.0f, 0.0f}, tint, {0.0f, 0.0f});
      builder.AddTriangle(first, first + 1, first + 2);
    }
    if (duringPopulate)
      duringPopulate(*this);
  }

 private:
  int points = 0;
};

class Graphics : public ::testing::Test {
 protected:
  Graphics() : object(scene.CreateObject("Line")), driver(scene) {
    object.AddComponent<LayoutRect>().SetSizeDelta({200.0f, 100.0f});
  }

  // Declared before object and driver, whose initializers use it.
  Scene scene;
  UiObject& object;
  HeadlessDriver driver;
};

TEST_F(Graphics, TheMeshIsRebuiltAtMostOncePerDrawnFrame) {
  auto& dots = object.AddComponent<Dots>();
  driver.RunFrame(Frame);
  EXPECT_EQ(dots.populated, 1);  // a new graphic is built once

  // Three changes before one frame cost a single rebuild, which sees the last values: two points,
  // in red.
  dots.SetPoints(1);
  dots.SetPoints(2);
  dots.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  driver.RunFrame(Frame);
  EXPECT_EQ(dots.populated, 2);
  EXPECT_EQ(dots.Mesh().TriangleCount(), 2);
  EXPECT_EQ(dots.Mesh().Vertices()[0].color, (Color32{255, 0, 0, 255}));

  driver.RunFrames(3, Frame);
  EXPECT_EQ(dots.populated, 2);  // nothing changed, nothing rebuilt

  // Marked again inside its own rebuild: built on the next drawn frame, not twice now.
  dots.duringPopulate = [](Dots& self) {
    self.duringPopulate = nullptr;
    self.SetVerticesDirty();
  };
  dots.SetPoints(3);
  driver.RunFrame(Frame);
  EXPECT_EQ(dots.populated, 3);
  driver.RunFrame(Frame);
  EXPECT_EQ(dots.populated, 4);
}

TEST_F(Graphics, ResizingOutdatesTheMeshAndThatOfStretchedChildren) {
  auto& own = object.AddComponent<Graphic>();
  UiObject& fillObject = scene.CreateObject("Fill", &object);
  auto& fillLayout = fillObject.AddComponent<LayoutRect>();
  // With anchors on opposite corners and no size delta, the child takes its parent's size, so its
  // mesh goes out of date though its own layout is never touched.
  fillLayout.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  fillLayout.SetSizeDelta({0.0f, 0.0f});
  auto& fill = fillObject.AddComponent<Graphic>();
  driver.RunFrame(Frame);

  object.GetLayoutRect()->SetSizeDelta({300.0f, 100.0f});
  EXPECT_TRUE(own.IsVerticesDirty());
  EXPECT_TRUE(fill.IsVerticesDirty());
  driver.RunFrame(Frame);
  // Vertex 2 is the upper-right corner, half of 300 x 100 away from the centred pivot.
  EXPECT_EQ(fill.Mesh().Vertices()[2].position, (Vector3{150.0f, 50.0f, 0.0f}));

  // Moving changes no mesh: meshes live in the graphic's own space.
  object.GetLayoutRect()->SetAnchoredPosition({40.0f, 0.0f});
  EXPECT_FALSE(own.IsVerticesDirty());
}

TEST_F(Graphics, ASlicedImageKeepsItsBorderAndStretchesTheMiddle) {
  auto& image = object.AddComponent<ImageElement>();
  Sprite pill;
  pill.texture = 7;
  pill.textureSize = {64.0f, 64.0f};
  pill.rect = {0.0f, 0.0f, 64.0f, 32.0f};
  pill.border = {16.0f, 8.0f, 16.0f, 8.0f};
  image.SetSprite(pill);
  image.SetType(ImageType::Sliced);
  driver.RunFrame(Frame);

  const auto& vertices = image.Mesh().Vertices();
  // Nine quads of two triangles. This is an ASSERT because the lines below index into the
  // vertices.
  ASSERT_EQ(image.Mesh().TriangleCount(), 18);
  // The lower-left corner quad: 16 x 8 units, a quarter of the sprite's width in uv.
  EXPECT_EQ(vertices[0].position, (Vector3{-100.0f, -50.0f, 0.0f}));
  // The corner quad runs from (-100, -50) by the border's 16 and 8.
  EXPECT_EQ(vertices[2].position, (Vector3{-84.0f, -42.0f, 0.0f}));
  // Divided by the texture's size, not the sprite's: 16 / 64 and 8 / 64.
  EXPECT_EQ(vertices[2].uv, (Vector2{0.25f, 0.125f}));

  // Narrower than its two borders: they shrink to meet in the middle.
  object.GetLayoutRect()->SetSizeDelta({16.0f, 100.0f});
  driver.RunFrame(Frame);
  // Borders of 16 + 16 in a width of 16 are halved to 8 each, so the left one runs from -8 to 0.
  EXPECT_EQ(image.Mesh().Vertices()[2].position.x, 0.0f);
  // Two columns of three rows remain: six quads.
  EXPECT_EQ(image.Mesh().TriangleCount(), 12);  // the empty middle column is skipped

  image.SetType(ImageType::Simple);
  driver.RunFrame(Frame);
  EXPECT_EQ(image.Mesh().TriangleCount(), 2);
  // The sprite covers the texture's full width but only 32 of its 64 rows.
  EXPECT_EQ(image.Mesh().Vertices()[2].uv, (Vector2{1.0f, 0.5f}));
}

TEST_F(Graphics, TextCanFollowItsMeasuredSize) {
  UiObject& label = scene.CreateObject("Word", &object);
  auto& text = label.AddComponent<TextElement>();
  text.SetFontSize(40.0f);
  text.SetFit(TextFit::Width);
  text.SetText("HELLO");
  // The test adds no LayoutRect to the label, so the text has to bring its own.
  ASSERT_NE(label.GetLayoutRect(), nullptr);
  // Five letters at 20 units each, half the font size. Fitting the width alone leaves the height
  // at 100.
  EXPECT_EQ(label.GetLayoutRect()->Size(), (Vector2{100.0f, 100.0f}));

  text.SetFit(TextFit::WidthAndHeight);
  text.SetText("ÉTÉ\nAB");  // three code points on the widest line
  // Three characters at 20 make 60 and two lines at 48 make 96. Counting UTF-8 bytes would give
  // 100, as É takes two.
  EXPECT_EQ(label.GetLayoutRect()->Size(), (Vector2{60.0f, 96.0f}));

  struct Wide final : TextMetrics {
    Vector2 Measure(std::string_view utf8, float size) const override {
      return {static_cast<float>(utf8.size()) * size, size};
    }
  } wide;
  scene.SetTextMetrics(&wide);
  text.SetText("AB");
  EXPECT_EQ(label.GetLayoutRect()->Size(), (Vector2{80.0f, 40.0f}));
  // The metrics object is local to this test while the scene outlives it, so the pointer is
  // withdrawn first.
  scene.SetTextMetrics(nullptr);
}

TEST_F(Graphics, GroupOpacityMultipliesAndPointerInputPassesThroughAnyLevel) {
  UiObject& dialog = scene.CreateObject("Dialog", &object);
  UiObject& button = scene.CreateObject("Button", &dialog);
  EXPECT_EQ(GroupAlpha::EffectiveAlpha(button), 1.0f);
  object.AddComponent<GroupAlpha>().SetAlpha(0.5f);
  auto& dialogGroup = dialog.AddComponent<GroupAlpha>();
  dialogGroup.SetAlpha(0.3f);
  EXPECT_NEAR(GroupAlpha::EffectiveAlpha(button), 0.15f, 1e-6f);
  dialogGroup.SetAlpha(1.4f);  // an overshooting tween draws as fully opaque
  // The 1.4 counts as 1, leaving the outer group's 0.5 rather than 0.7.
  EXPECT_NEAR(GroupAlpha::EffectiveAlpha(button), 0.5f, 1e-6f);

  EXPECT_TRUE(GroupAlpha::TakesPointerInput(button));
  dialogGroup.SetBlocksPointerInput(false);
  EXPECT_FALSE(GroupAlpha::TakesPointerInput(button));
  // The switch works downwards only: the dialog's parent still takes the pointer.
  EXPECT_TRUE(GroupAlpha::TakesPointerInput(object));
  dialogGroup.SetInteractable(false);
  EXPECT_FALSE(GroupAlpha::IsInteractable(button));
}

TEST(HeadlessDriver, RunSecondsCoversTheTimeInWholeFrames) {
  Scene scene;
  HeadlessDriver driver(scene);
  driver.RunSeconds(0.3f, 0.1f);
  // Exactly three frames, although floats cannot hold 0.3 or 0.1 exactly.
  EXPECT_EQ(scene.GetTime().FrameCount(), 3u);
  driver.RunSeconds(0.25f, 0.1f);
  // 0.25 needs two and a half frames and is rounded up to three, so the clock reaches 0.6 and not
  // 0.55.
  EXPECT_EQ(scene.GetTime().FrameCount(), 6u);
  EXPECT_NEAR(scene.GetTime().Seconds(), 0.6, 1e-6);
}

}  // namespace
