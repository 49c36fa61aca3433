/*
 * Checks that frames drawn from prepared copies look the same as frames scaled and tinted on each
 * draw. The fixture draws one scene into two offscreen targets, one that never prepares copies and
 * one that does, and Compare measures how far their pixels differ. The renderer's counters then
 * show that copies were really made, dropped or refused, as equal pixels alone would not tell. A
 * piece has to be drawn unchanged in a second frame before it is prepared, so the number of draws
 * between checks is part of the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/TextureFixtures.h"

using namespace Quorlane::Engine;
using namespace Quorlane::Engine::Sdl;
using Quorlane::Libraries::Color;

namespace fs = std::filesystem;

namespace {

SdlRenderer::Settings WithCopies(SdlRenderer::CopyPreparation copies,
                                 std::size_t budget = SdlCopyCache::DefaultBudgetBytes) {
  SdlRenderer::Settings settings;
  settings.copies = copies;
  settings.copyBudgetBytes = budget;
  return settings;
}

// How far two frames of the same size are apart.
struct Difference {
  int largest = 0;    // the largest difference of one channel
  int over = 0;       // pixels with a channel more than the tolerance apart
  std::string where;  // the first of them
};

// Both targets must be the same size, as the loops run over the first. Alpha is not compared.
Difference Compare(const OffscreenTarget& a, const OffscreenTarget& b, int tolerance) {
  Difference difference;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Color32 p = a.Pixel(x, y);
      const Color32 q = b.Pixel(x, y);
      // The channels widen to int before the subtraction, so 3 - 5 gives -2 and not a wrapped 254.
      const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      difference.largest = std::max(difference.largest, d);
      if (d > tolerance && difference.over++ == 0)
        difference.where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return difference;
}

// One scene drawn by two targets: `plain` scales and tints every copy as it draws it,
// `prepared` draws from prepared copies once they are made.
class SdlPreparedCopies : public ::testing::Test {
 protected:
  SdlPreparedCopies()
      : platform(Settings()),
        canvas(scene.CreateObject("Canvas")),
        plain(1080, 1920, WithCopies(SdlRenderer::CopyPreparation::Never)),
        prepared(1080, 1920, WithCopies(SdlRenderer::CopyPreparation::Always)) {
    canvas.AddComponent<Canvas>();
  }

  static Headless::HeadlessPlatform::Settings Settings() {
    Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = fs::temp_directory_path() / "glimmer-sdl-copies";
    return settings;
  }

  // Both anchors sit in the parent's lower left corner, so the centre is measured from there with
  // y upwards; without a parent that corner is the canvas's.
  UiObject& Place(const std::string& name, Vector2 centre, Vector2 size,
                  UiObject* parent = nullptr) {
    UiObject& object = scene.CreateObject(name, parent ? parent : &canvas);
    auto& layout = object.AddComponent<LayoutRect>();
    layout.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    layout.SetAnchoredPosition(centre);
    layout.SetSizeDelta(size);
    return object;
  }

  Sprite AddTexture(int size, const std::function<Color32(int x, int y)>& pixel,
                    TextureFilter filter, SpriteBorder border = {}) {
    return Testing::AddPaintedTexture(platform.Textures(), size, pixel, filter, border);
  }

  ImageElement& AddImage(UiObject& object, const Sprite& sprite, Color tint,
                         ImageType type = ImageType::Simple) {
    auto& image = object.AddComponent<ImageElement>();
    image.SetSprite(sprite);
    image.SetColor(tint);
    image.SetType(type);
    return image;
  }

  // Draws both; the prepared target draws twice, as a piece is prepared on its second
  // frame.
  void DrawBoth() {
    plain.Draw(scene);
    prepared.Draw(scene);
    prepared.Draw(scene);
  }

  // Declared before the scene and the targets, so the owner of the textures outlives what draws
  // them.
  Headless::HeadlessPlatform platform;
  Scene scene;
  UiObject& canvas;
  OffscreenTarget plain;
  OffscreenTarget prepared;
};

Color32 Gradient(int x, int y) {
  // Fits a byte up to a texture size of 64: 63 * 4 is 252.
  return {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 96, 255};
}

// A rounded pill: opaque inside, fading out over its last pixels, a different shade at
// the top so that slicing shows.
Color32 Pill(int x, int y) {
  // Distance from the core of pixels 12 to 19, zero inside it. Along the middle row the alpha for
  // x = 0 to 4 is 0, 64, 128, 192 and 255, so the fade lies within the 12 pixel border used for
  // slicing.
  const float dx = std::max({12.0f - float(x), float(x) - 19.0f, 0.0f});
  const float dy = std::max({12.0f - float(y), float(y) - 19.0f, 0.0f});
  const float out = std::hypot(dx, dy);
  const auto alpha = static_cast<std::uint8_t>(std::clamp((12.0f - out) * 64.0f, 0.0f, 255.0f));
  return {255, static_cast<std::uint8_t>(y < 16 ? 255 : 200), 255, alpha};
}

Color32 Checker(int x, int y) {
  // One of the two colours is translucent, so a wrong blend shows as well as a wrong pixel
  // position.
  return (x + y) % 2 == 0 ? Color32{255, 255, 255, 255} : Color32{40, 200, 90, 160};
}

TEST_F(SdlPreparedCopies, AFrameDrawnFromPreparedCopiesLooksAsTheDirectOne) {
  const Sprite gradient = AddTexture(64, Gradient, TextureFilter::Bilinear);
  const Sprite pill = AddTexture(32, Pill, TextureFilter::Bilinear, {12.0f, 12.0f, 12.0f, 12.0f});
  const Sprite checker = AddTexture(8, Checker, TextureFilter::Point);

  AddImage(Place("Background", {540.0f, 960.0f}, {1080.0f, 1920.0f}), gradient, Color::White());
  // Fractions of a pixel, so both ways of drawing have to round the edges alike.
  AddImage(Place("Panel", {540.3f, 1300.6f}, {700.4f, 301.3f}), pill, {0.3f, 0.5f, 0.9f, 1.0f},
           ImageType::Sliced);
  AddImage(Place("Faded", {300.0f, 800.0f}, {203.0f, 197.0f}), checker, {1.0f, 0.8f, 0.6f, 0.4f});
  UiObject& group = Place("Dialog", {700.0f, 600.0f}, {400.0f, 400.0f});
  group.AddComponent<GroupAlpha>().SetAlpha(0.6f);
  // Placed on the dialog's lower left corner, (500, 400) on the canvas, and faded by the group's
  // 0.6 on top of its own tint.
  AddImage(Place("Button", {0.0f, 0.0f}, {260.0f, 96.0f}, &group), pill, {0.9f, 0.4f, 0.2f, 1.0f},
           ImageType::Sliced);
  UiObject& scaled = Place("Scaled", {800.0f, 1700.0f}, {100.0f, 100.0f});
  AddImage(scaled, gradient, {0.5f, 1.0f, 1.0f, 1.0f});
  // The 100 unit square becomes 137 by 81, so the copy has to be made at the scaled size.
  scaled.SetLocalScale({1.37f, 0.81f, 1.0f});
  // Copied directly however the target is set: mirrored, turned, and a text.
  UiObject& mirrored = Place("Mirrored", {250.0f, 300.0f}, {150.0f, 150.0f});
  AddImage(mirrored, checker, Color::White());
  mirrored.SetLocalScale({-1.0f, 1.0f, 1.0f});
  UiObject& turned = Place("Turned", {800.0f, 300.0f}, {150.0f, 150.0f});
  AddImage(turned, pill, {1.0f, 1.0f, 0.0f, 0.8f}, ImageType::Sliced);
  turned.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  auto& text = Place("Label", {540.0f, 1000.0f}, {600.0f, 120.0f}).AddComponent<TextElement>();
  text.SetText("GLIMMER");
  text.SetFontSize(90.0f);
  text.SetColor({1.0f, 0.9f, 0.3f, 0.9f});

  DrawBoth();
  // Without this the comparison could pass with both targets drawing directly.
  ASSERT_GT(prepared.Renderer().Copies().Size(), 0u) << "the prepared path was taken";
  EXPECT_EQ(prepared.Renderer().Texts().TintCount(), 1) << "the text drawn from a tinted copy";
  EXPECT_EQ(plain.Renderer().Copies().Size(), 0u);
  EXPECT_EQ(plain.Renderer().Texts().TintCount(), 0);
  // Two levels out of 255 are allowed for rounding.
  const Difference difference = Compare(plain, prepared, 2);
  EXPECT_EQ(difference.over, 0) << "first at " << difference.where << ", largest "
                                << difference.largest;
  EXPECT_EQ(prepared.Renderer().LastFrame().quads, plain.Renderer().LastFrame().quads);
}

TEST_F(SdlPreparedCopies, APieceIsPreparedOnceItHoldsStillAndNotWhileItFades) {
  const Sprite checker = AddTexture(8, Checker, TextureFilter::Point);
  ImageElement& image =
      AddImage(Place("Fading", {540.0f, 960.0f}, {300.0f, 300.0f}), checker, Color::White());

  for (int frame = 0; frame < 5; ++frame) {
    // Alpha runs 1.0, 0.9, 0.8, 0.7, 0.6, so no frame repeats the one before and nothing is due
    // for preparing.
    image.SetColor({1.0f, 1.0f, 1.0f, 1.0f - 0.1f * float(frame)});
    plain.Draw(scene);
    prepared.Draw(scene);
  }
  EXPECT_EQ(prepared.Renderer().Copies().PrepareCount(), 0) << "a new tint every frame";
  EXPECT_EQ(Compare(plain, prepared, 2).over, 0);

  // The tint now stays at alpha 0.6 for four draws of the prepared target, of which just one makes
  // the copy.
  DrawBoth();
  DrawBoth();
  EXPECT_EQ(prepared.Renderer().Copies().PrepareCount(), 1) << "still: prepared once";
  EXPECT_EQ(Compare(plain, prepared, 2).over, 0);
}

TEST_F(SdlPreparedCopies, PixelsWrittenInPlaceArePreparedAgain) {
  const Sprite checker = AddTexture(8, Checker, TextureFilter::Point);
  AddImage(Place("Image", {540.0f, 960.0f}, {300.0f, 300.0f}), checker, {1.0f, 0.5f, 1.0f, 1.0f});
  DrawBoth();
  ASSERT_EQ(prepared.Renderer().Copies().Size(), 1u);

  // Changes the pixels under the same texture id, so the cache cannot go by the id alone.
  platform.Textures().Get(checker.texture)->Fill({0, 0, 255, 255});
  DrawBoth();
  EXPECT_EQ(Compare(plain, prepared, 2).over, 0) << "no stale copy is drawn";
  // The tint halves green only, so pure blue comes through unchanged.
  EXPECT_EQ(prepared.Pixel(540, 960), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(prepared.Renderer().Copies().Size(), 1u) << "the old version's copy is freed";

  platform.Textures().Remove(checker.texture);
  prepared.Draw(scene);
  EXPECT_EQ(prepared.Renderer().Copies().Size(), 0u);
  EXPECT_EQ(prepared.Renderer().Copies().Bytes(), 0u);
}

TEST_F(SdlPreparedCopies, TheCopiesStayWithinTheirBudget) {
  // Room for four 170 x 170 copies (115,600 bytes each); a piece may take a quarter.
  constexpr std::size_t Budget = 500'000;
  // At 4 bytes a pixel four copies take 462,400 bytes and a fifth would make 578,000. The huge
  // piece needs 360,000, above its limit of 125,000.
  OffscreenTarget small(1080, 1920, WithCopies(SdlRenderer::CopyPreparation::Always, Budget));
  const Sprite checker = AddTexture(8, Checker, TextureFilter::Point);
  std::vector<UiObject*> pieces;
  for (int i = 0; i < 5; ++i) {
    // Centres 200 apart and pieces 170 wide leave gaps, and the different greens keep the pieces
    // from sharing a copy.
    pieces.push_back(&Place("Piece", {120.0f + 200.0f * float(i), 960.0f}, {170.0f, 170.0f}));
    AddImage(*pieces.back(), checker, {1.0f, 0.2f * float(i), 1.0f, 1.0f});
  }
  AddImage(Place("Huge", {540.0f, 500.0f}, {300.0f, 300.0f}), checker, {0.0f, 1.0f, 0.0f, 0.5f});

  for (int frame = 0; frame < 3; ++frame) {
    small.Draw(scene);
    EXPECT_LE(small.Renderer().Copies().Bytes(), Budget);
  }
  EXPECT_EQ(small.Renderer().Copies().Size(), 4u) << "the fifth and the huge one copied directly";
  plain.Draw(scene);
  EXPECT_EQ(Compare(plain, small, 2).over, 0);

  // A piece no longer drawn gives its room to one that waited.
  pieces[0]->SetActive(false);
  for (int frame = 0; frame < 3; ++frame) {
    small.Draw(scene);
    EXPECT_LE(small.Renderer().Copies().Bytes(), Budget);
  }
  // Four from the first round and one for the piece that waited; the other three kept theirs.
  EXPECT_EQ(small.Renderer().Copies().PrepareCount(), 5);
  EXPECT_EQ(small.Renderer().Copies().Size(), 4u);
  plain.Draw(scene);
  EXPECT_EQ(Compare(plain, small, 2).over, 0);
}

TEST_F(SdlPreparedCopies, APieceOfOneColourTakesNoTexture) {
  const Sprite white = AddTexture(
      4,
      [](int, int) {
        return Color32{255, 255, 255, 255};
      },
      TextureFilter::Bilinear);
  AddImage(Place("Backdrop", {540.0f, 960.0f}, {1080.0f, 1920.0f}), white,
           {0.1f, 0.2f, 0.3f, 1.0f});
  AddImage(Place("Veil", {540.0f, 960.0f}, {800.0f, 800.0f}), white, {0.0f, 0.0f, 0.0f, 0.45f});
  DrawBoth();
  // Both pieces are in the cache, but a single colour can be filled without stored pixels, hence
  // zero bytes.
  EXPECT_EQ(prepared.Renderer().Copies().Size(), 2u);
  EXPECT_EQ(prepared.Renderer().Copies().Bytes(), 0u);
  EXPECT_EQ(Compare(plain, prepared, 2).over, 0);
}

}  // namespace

namespace {

TEST_F(SdlPreparedCopies, TheBlackBehindTheFrameIsLeftOutOnlyUnderAnOpaqueFullScreenPiece) {
  const Sprite gradient = AddTexture(64, Gradient, TextureFilter::Bilinear);
  const Sprite checker = AddTexture(8, Checker, TextureFilter::Point);
  // Opaque, but ten units short of the right edge: the black must still be painted there.
  UiObject& background = Place("Background", {535.0f, 960.0f}, {1070.0f, 1920.0f});
  AddImage(background, gradient, Color::White());
  // Reaches from 1010 to 1110 and so lies across the strip from 1070 to 1080 that the background
  // leaves bare.
  UiObject& moving = Place("Moving", {1060.0f, 500.0f}, {100.0f, 100.0f});
  AddImage(moving, checker, Color::White());

  DrawBoth();
  moving.GetLayoutRect()->SetAnchoredPosition({1060.0f, 900.0f});
  DrawBoth();
  Difference difference = Compare(plain, prepared, 2);
  EXPECT_EQ(difference.over, 0) << "nothing of the last frame is left: first at "
                                << difference.where;
  // Pixel rows count downwards: y = 500 is row 1920 - 500 = 1420, the piece's old place, and x =
  // 1075 is right of the background.
  EXPECT_EQ(prepared.Pixel(1075, 1420), (Color32{0, 0, 0, 255}));

  // Now the background covers all 1080 units, so the black may be left out and the background
  // alone must wipe the piece's old place.
  background.GetLayoutRect()->SetSizeDelta({1080.0f, 1920.0f});
  background.GetLayoutRect()->SetAnchoredPosition({540.0f, 960.0f});
  DrawBoth();
  moving.GetLayoutRect()->SetAnchoredPosition({1060.0f, 500.0f});
  DrawBoth();
  difference = Compare(plain, prepared, 2);
  EXPECT_EQ(difference.over, 0) << "first at " << difference.where;
}

}  // namespace
