/*
 * Draws small scenes into an offscreen target and checks the resulting pixels, the renderer's
 * counters and the PNG files written from them. Most tests share a fixture whose target matches
 * the canvas size: they place objects, call Draw, then read pixels by layout position or by row.
 * Parameterised cases cover sliced sprites, seams at fractional positions and letterboxed windows.
 * The counters show what the pixels cannot, namely whether texts and textures were prepared again
 * or reused between draws. The last part reads saved images back through libpng, independently of
 * the code that wrote them.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/TextureFixtures.h"
#include "util/Log.h"

using namespace Quorlane::Engine;
using namespace Quorlane::Engine::Sdl;
using Quorlane::Libraries::Color;

namespace fs = std::filesystem;

namespace {

// Channels compared with a tolerance: blending rounds.
::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
  auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                       << int(actual.b) << "), expected (" << int(expected.r)
                                       << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

constexpr Color32 Black{0, 0, 0, 255};
constexpr Color32 White{255, 255, 255, 255};
constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};

// A scene with a 1080 x 1920 canvas, drawn onto a target the same size, so that one
// layout unit is one pixel and y flips: layout y = 1920 - row.
class SdlRendering : public ::testing::Test {
 protected:
  // Settings is static because it is called while the first member is being built, before the rest
  // of the fixture exists.
  SdlRendering() : platform(Settings()), canvas(scene.CreateObject("Canvas")), target(1080, 1920) {
    canvas.AddComponent<Canvas>();
  }

  static Headless::HeadlessPlatform::Settings Settings() {
    Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = fs::temp_directory_path() / "glimmer-sdl-renderer";
    return settings;
  }

  // An object under the canvas centred at (x, y) from the canvas's lower left.
  UiObject& Place(const std::string& name, Vector2 centre, Vector2 size) {
    return Testing::PlaceOnCanvas(scene, canvas, name, centre, size);
  }

  // Point filtering is the default so that neighbouring texels do not mix, and a sample near a
  // colour edge keeps its pure colour.
  Sprite AddTexture(int size, const std::function<Color32(int x, int y)>& pixel,
                    SpriteBorder border = {}, TextureFilter filter = TextureFilter::Point) {
    return Testing::AddPaintedTexture(platform.Textures(), size, pixel, filter, border);
  }

  // A pixel by layout position (y up).
  Color32 At(float x, float y) const {
    return target.Pixel(static_cast<int>(x), static_cast<int>(1920.0f - y));
  }

  Headless::HeadlessPlatform platform;
  Scene scene;
  UiObject& canvas;
  OffscreenTarget target;
};

TEST_F(SdlRendering, AnImageFillsItsRectangleWithItsTintAndTheGroupOpacity) {
  const Sprite white = AddTexture(4, [](int, int) { return White; });
  UiObject& object = Place("Image", {300.0f, 500.0f}, {200.0f, 100.0f});
  auto& image = object.AddComponent<ImageElement>();
  image.SetSprite(white);
  image.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  // The opacity sits on the parent, so this also checks that it reaches the image below. Red at
  // half opacity over black gives about 128.
  canvas.AddComponent<GroupAlpha>().SetAlpha(0.5f);

  target.Draw(scene);
  EXPECT_TRUE(Near(At(300.0f, 500.0f), {128, 0, 0, 255}));
  // The rectangle covers x 200 to 400 and y 450 to 550. This sample is one unit inside both edges
  // and the next two lie two and three units outside, so a small shift or a wrong flip of y shows.
  EXPECT_TRUE(Near(At(201.0f, 451.0f), {128, 0, 0, 255})) << "lower-left corner inside";
  EXPECT_TRUE(Near(At(198.0f, 500.0f), Black)) << "left of the rectangle";
  EXPECT_TRUE(Near(At(300.0f, 553.0f), Black)) << "above the rectangle";
}

TEST_F(SdlRendering, AnImageTurnsAndScalesWithItsObject) {
  // Red on the left half of the texture, green on the right: turned by 90 degrees
  // counter-clockwise, red is at the bottom.
  const Sprite halves = AddTexture(8, [](int x, int) { return x < 4 ? Red : Green; });
  UiObject& object = Place("Image", {500.0f, 1000.0f}, {200.0f, 200.0f});
  object.AddComponent<ImageElement>().SetSprite(halves);
  object.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  object.SetLocalScale({1.5f, 1.5f, 1.0f});

  target.Draw(scene);
  EXPECT_TRUE(Near(At(500.0f, 1000.0f - 100.0f), Red));
  EXPECT_TRUE(Near(At(500.0f, 1000.0f + 100.0f), Green));
  // The side of 200 grows to 300, so the edge moves from 100 to 150 units from the centre. A
  // sample at 140 is covered thanks to the scale, and one at 160 stays outside.
  EXPECT_TRUE(Near(At(500.0f, 1000.0f + 140.0f), Green)) << "scaled to 300 units";
  EXPECT_TRUE(Near(At(500.0f, 1000.0f + 160.0f), Black));
}

// A 32-pixel sprite whose 8-pixel border is red and whose middle is green.
struct SliceCase {
  ImageType type;
  Color32 twentyUnitsIn;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SdlSlicing : public SdlRendering, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SdlSlicing, ASlicedSpriteKeepsItsCornersAtSize) {
  const Sprite framed = AddTexture(
      32, [](int x, int y) { return x < 8 || x >= 24 || y < 8 || y >= 24 ? Red : Green; },
      {8.0f, 8.0f, 8.0f, 8.0f});
  UiObject& object = Place("Panel", {540.0f, 960.0f}, {400.0f, 200.0f});
  auto& image = object.AddComponent<ImageElement>();
  image.SetSprite(framed);
  image.SetType(GetParam().type);

  target.Draw(scene);
  // The rectangle runs from x 340 to 740 and y 860 to 1060.
  EXPECT_TRUE(Near(At(344.0f, 864.0f), Red)) << "the corner";
  // Sliced keeps the border 8 units wide, so twenty units in is already green. Simple stretches
  // the whole sprite: the border grows to 8 * 400 / 32 = 100 units across and 8 * 200 / 32 = 50
  // units down, so both of these points are still red.
  EXPECT_TRUE(Near(At(360.0f, 960.0f), GetParam().twentyUnitsIn)) << "twenty units in";
  EXPECT_TRUE(Near(At(540.0f, 1040.0f), GetParam().twentyUnitsIn)) << "twenty units down";
  EXPECT_TRUE(Near(At(540.0f, 960.0f), Green)) << "the middle";
}

INSTANTIATE_TEST_SUITE_P(Types, SdlSlicing,
                         ::testing::Values(SliceCase{ImageType::Sliced, Green},
                                           SliceCase{ImageType::Simple, Red}));

// Where the nine pieces meet at fractional output pixels.
struct SeamCase {
  const char* name;
  Vector2 centre;
  Vector2 size;
  float scale;
  TextureFilter filter;
};

class SdlSeams : public SdlRendering, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(SdlSeams, TheSlicesOfASpriteMeetWithoutAGapOrAnOverlap) {
  // A half-transparent blue over white: a gap between two pieces shows lighter, an overlap
  // darker, so every pixel inside the rectangle must be the same.
  const SeamCase& c = GetParam();
  // An image without a sprite fills its rectangle with its plain colour, which gives the white
  // ground that the blue is blended over.
  canvas.AddComponent<ImageElement>().SetColor(Color::White());
  const Sprite plain = AddTexture(
      32,
      [](int, int) {
        return Color32{0, 0, 255, 255};
      },
      {9.0f, 7.0f, 11.0f, 5.0f}, c.filter);
  UiObject& object = Place("Panel", c.centre, c.size);
  auto& image = object.AddComponent<ImageElement>();
  image.SetSprite(plain);
  image.SetType(ImageType::Sliced);
  image.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  object.SetLocalScale({c.scale, c.scale, 1.0f});

  target.Draw(scene);
  const Color32 inside = At(c.centre.x, c.centre.y);
  // The centre is the reference for the scan below, so it must be right first: otherwise an evenly
  // wrong rectangle would pass. One layer of half blue over white gives 127 in red and green, a
  // second layer about 64, and a gap 255.
  ASSERT_TRUE(Near(inside, {127, 127, 255, 255}));
  // Output pixels wholly inside the scaled rectangle (rows count down from the top).
  const float halfWidth = c.size.x * c.scale * 0.5f;
  const float halfHeight = c.size.y * c.scale * 0.5f;
  // The outer edges may be partly covered, so the scan leaves one further pixel out on each side.
  // For "FractionalEdges" the rows run from 857.7 to 1060.9: wholly covered are 858 to 1059, and
  // 859 to 1058 are scanned.
  const int left = static_cast<int>(std::ceil(c.centre.x - halfWidth)) + 1;
  const int right = static_cast<int>(std::floor(c.centre.x + halfWidth)) - 2;
  const int top = static_cast<int>(std::ceil(1920.0f - c.centre.y - halfHeight)) + 1;
  const int bottom = static_cast<int>(std::floor(1920.0f - c.centre.y + halfHeight)) - 2;
  int faults = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      // Every differing pixel is counted but just the first five are reported, since a seam along
      // a whole edge would otherwise flood the log.
      if (!Near(target.Pixel(x, y), inside, 2) && ++faults <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y
                      << ") differs: " << Near(target.Pixel(x, y), inside, 2).message();
    }
  }
  EXPECT_EQ(faults, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, SdlSeams,
    ::testing::Values(
        SeamCase{"FractionalEdges", {540.3f, 960.7f}, {401.4f, 203.2f}, 1.0f, TextureFilter::Point},
        SeamCase{"Scaled", {500.0f, 900.0f}, {300.0f, 170.0f}, 0.731f, TextureFilter::Point},
        SeamCase{
            "ScaledUpLinear", {520.5f, 1000.25f}, {151.3f, 97.7f}, 2.37f, TextureFilter::Bilinear},
        SeamCase{"SmallerThanItsBorders",
                 {300.4f, 400.6f},
                 {13.3f, 9.1f},
                 3.3f,
                 TextureFilter::Bilinear}),
    [](const auto& info) { return info.param.name; });

TEST_F(SdlRendering, ATextIsDrawnInItsTintAndRenderedOnceWhileUnchanged) {
  UiObject& object = Place("Label", {540.0f, 960.0f}, {600.0f, 200.0f});
  auto& text = object.AddComponent<TextElement>();
  text.SetText("WORD");
  text.SetFontSize(120.0f);
  text.SetColor({0.0f, 1.0f, 0.0f, 1.0f});

  target.Draw(scene);
  int lit = 0;
  for (int x = 240; x < 840; x += 2) {
    const Color32 pixel = target.Pixel(x, 960);
    // The text lies over black, so red must be 0 in both the glyphs and the gaps between them; any
    // red would mean that the tint was not applied in full.
    EXPECT_EQ(pixel.r, 0) << "tinted green at column " << x;
    lit += pixel.g > 200 ? 1 : 0;
  }
  EXPECT_GT(lit, 20) << "glyphs cross the middle line";
  EXPECT_EQ(target.Renderer().Texts().RenderCount(), 1);

  // Position and colour are applied when the text is drawn, not when its glyphs are rendered, so
  // changing both must leave the count at 1.
  object.SetLocalPosition({0.0f, 100.0f, 0.0f});
  text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  target.Draw(scene);
  EXPECT_EQ(target.Renderer().Texts().RenderCount(), 1) << "moved and tinted, not rendered";

  text.SetText("WORDS");
  target.Draw(scene);
  // The second draw finds the new text already rendered; a renderer that kept nothing between
  // frames would reach 3 here.
  target.Draw(scene);
  EXPECT_EQ(target.Renderer().Texts().RenderCount(), 2) << "a new text is rendered once";
}

// The columns a text's glyphs light along the middle row, from the first to the last.
int LitWidth(const OffscreenTarget& target, int row) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < 1080; ++x) {
    if (target.Pixel(x, row).r > 128) {
      first = first < 0 ? x : first;
      last = x;
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

TEST_F(SdlRendering, ADisplayFaceTextIsDrawnInTheDisplayFontOrInTheBodyFontWithoutIt) {
  for (const bool shipped : {true, false}) {
    SCOPED_TRACE(shipped ? "the shipped display font" : "no display font");
    SdlRenderer::Settings settings;
    settings.displayFontPath = shipped ? Codecs::TtfTextMetrics::DisplayFontIn(GLIMMER_ASSETS_DIR)
                                       : fs::path("no-such-font.otf");
    // The font path is a setting of the renderer, so each pass needs a target of its own, which
    // also starts the render count at zero.
    OffscreenTarget drawn(1080, 1920, settings);
    UiObject& object = Place("Label", {540.0f, 960.0f}, {1000.0f, 200.0f});
    auto& text = object.AddComponent<TextElement>();
    text.SetText("Glimmerhop");
    text.SetFontSize(120.0f);
    drawn.Draw(scene);
    const int body = LitWidth(drawn, 960);
    text.SetFace(TextFace::Display);
    drawn.Draw(scene);
    const int display = LitWidth(drawn, 960);
    EXPECT_GT(display, 0);
    // The face is part of what identifies a rendered text, even when both faces fall back to the
    // same font: the body and the display version are rendered separately, and only their widths
    // agree.
    EXPECT_EQ(drawn.Renderer().Texts().RenderCount(), 2) << "each face rendered once";
    if (shipped)
      EXPECT_NE(display, body) << "another font's glyphs";
    else
      EXPECT_EQ(display, body);
    // The next pass puts a new label in the same place. The old one is destroyed and the scene
    // stepped, without moving time on, so that LitWidth does not measure two texts at once.
    object.Destroy();
    scene.Step(0.0f);
  }
}

TEST_F(SdlRendering, ATextIsPlacedByItsAlignment) {
  UiObject& object = Place("Label", {540.0f, 960.0f}, {800.0f, 400.0f});
  auto& text = object.AddComponent<TextElement>();
  text.SetText("I");
  text.SetFontSize(100.0f);
  text.SetAlignment(TextAlignment::UpperLeft);

  target.Draw(scene);
  // The upper bounds are exclusive, and a single lit pixel is enough, so the test does not depend
  // on the exact shape of the glyph.
  auto litIn = [this](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (target.Pixel(x, y).r > 128)
          return true;
    return false;
  };
  // The rectangle spans columns 140 to 940 and rows 760 to 1160.
  EXPECT_TRUE(litIn(140, 760, 240, 880)) << "upper left";
  EXPECT_FALSE(litIn(440, 880, 640, 1040)) << "nothing in the middle";
}

// Fitted by the widths the font draws, at the pixel sizes of the smallest window, the
// reference output and a large display, each letter-boxed.
TEST_F(SdlRendering, AWrappedTextIsDrawnAsItsLinesInsideItsRectangleAtEveryScale) {
  // The scene keeps working with the platform's metrics, so the platform has to outlive it; the
  // fixture declares it first for that reason. Lines are then broken by the widths of the real
  // font.
  scene.SetTextMetrics(&platform.Text());
  UiObject& object = Place("Label", {540.0f, 960.0f}, {500.0f, 200.0f});
  auto& text = object.AddComponent<TextElement>();
  text.SetFontSize(60.0f);
  text.SetOverflow(TextOverflow::Wrap);
  text.SetText("Thanks for watching! Your coins are in.");
  // Without a break in the shown text the checks below would say nothing about wrapping, so the
  // test stops here if it fits on one line.
  ASSERT_NE(text.ShownText().find('\n'), std::string::npos);

  const Rect area{290.0f, 860.0f, 500.0f, 200.0f};
  for (const Vector2 output :
       {Vector2{135.0f, 240.0f}, Vector2{1080.0f, 1920.0f}, Vector2{3840.0f, 2160.0f}}) {
    SCOPED_TRACE(testing::Message() << output.x << " x " << output.y);
    OffscreenTarget window(static_cast<int>(output.x), static_cast<int>(output.y));
    const auto drawn = window.Renderer().DrawnTextBounds(text);
    ASSERT_TRUE(drawn);
    // One output pixel in layout units is the allowed overshoot, since glyphs land on whole
    // pixels. At 135 x 240 the scale is 0.125 and a pixel is 8 units; at 3840 x 2160 the height
    // decides, the scale is 1.125 and a pixel is about 0.89 units.
    const float pixel = 1.0f / window.Renderer().CurrentLetterbox().scale;
    EXPECT_GE(drawn->xMin, area.xMin - pixel);
    EXPECT_LE(drawn->xMax(), area.xMax() + pixel);
    EXPECT_GE(drawn->yMin, area.yMin - pixel);
    EXPECT_LE(drawn->yMax(), area.yMax() + pixel);
    // A single line of size 60 would stay well below 100, so this shows that both lines were drawn
    // and not just the first.
    EXPECT_GT(drawn->height, 100.0f) << "two lines of 60";
  }
}

// A custom graphic: one triangle in half-transparent red.
class Triangle final : public Graphic {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Triangle>(*this); }

 protected:
  void OnPopulateMesh(MeshBuilder& builder) override {
    // The builder is emptied first, so that a repeated call does not add a second triangle over
    // the first and darken the blend.
    builder.Clear();
    const Color32 red{255, 0, 0, 128};
    builder.AddVertex({-100.0f, -100.0f, 0.0f}, red, {});
    builder.AddVertex({100.0f, -100.0f, 0.0f}, red, {});
    builder.AddVertex({0.0f, 100.0f, 0.0f}, red, {});
    builder.AddTriangle(0, 1, 2);
  }
};

TEST_F(SdlRendering, AMeshIsBlendedOverWhatLiesBehind) {
  UiObject& back = Place("Back", {540.0f, 960.0f}, {400.0f, 400.0f});
  back.AddComponent<ImageElement>().SetColor(Color::White());
  UiObject& line = Place("Line", {540.0f, 960.0f}, {200.0f, 200.0f});
  line.AddComponent<Triangle>();

  target.Draw(scene);
  // Red with alpha 128 over white keeps red at 255 and halves green and blue to about 127.
  EXPECT_TRUE(Near(At(540.0f, 940.0f), {255, 127, 127, 255})) << "blended, not copied";
  // This point is 90 units left of the centre and 90 above it, where the triangle is just 5 units
  // wide to either side. It lies within the object's rectangle, so filling the rectangle instead
  // would show.
  EXPECT_TRUE(Near(At(450.0f, 1050.0f), White)) << "outside the triangle";
  // The white image behind is drawn too but does not count as a mesh.
  EXPECT_EQ(target.Renderer().LastFrame().meshes, 1);
}

TEST_F(SdlRendering, TexturesAreUploadedOnceAndFreedWhenRemoved) {
  const Sprite white = AddTexture(4, [](int, int) { return White; });
  UiObject& object = Place("Image", {300.0f, 500.0f}, {200.0f, 100.0f});
  object.AddComponent<ImageElement>().SetSprite(white);

  target.Draw(scene);
  target.Draw(scene);
  EXPECT_EQ(target.Renderer().Textures().UploadCount(), 1);

  // The handle stays the same and just the pixels change, so the renderer has to notice the new
  // content rather than rely on having seen the handle before.
  platform.Textures().Get(white.texture)->Fill(Red);
  target.Draw(scene);
  EXPECT_EQ(target.Renderer().Textures().UploadCount(), 2) << "pixels written in place";
  EXPECT_TRUE(Near(At(300.0f, 500.0f), Red));

  platform.Textures().Remove(white.texture);
  // The sprite still names the removed texture. The upload is given up during a draw, so the size
  // is checked after this one and not straight after Remove.
  target.Draw(scene);
  EXPECT_EQ(target.Renderer().Textures().Size(), 0u);
  EXPECT_TRUE(Near(At(300.0f, 500.0f), Black)) << "a sprite of a removed texture draws nothing";
}

}  // namespace

namespace {

// A PNG file as libpng reads it: its size and its RGBA rows, none when it is not one.
struct ReadPng {
  explicit ReadPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str()))
      return;
    // The format must be chosen before the buffer is sized, because PNG_IMAGE_SIZE depends on it.
    // A row stride of 0 in the read below means rows without padding, which is what later
    // comparisons by offset rely on.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
      pixels.clear();
      return;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
  }
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string Contents(const fs::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

TEST_F(SdlRendering, AScreenshotIsAPngOfTheReferenceSize) {
  UiObject& object = Place("Image", {540.0f, 960.0f}, {200.0f, 200.0f});
  object.AddComponent<ImageElement>().SetColor({0.2f, 0.6f, 1.0f, 1.0f});
  const fs::path path = fs::temp_directory_path() / "glimmer-sdl-screenshot.png";
  // A picture left by an earlier run would satisfy the size checks, so it is removed before
  // writing.
  fs::remove(path);

  ASSERT_TRUE(Screenshot::Write(scene, path));
  const ReadPng png(path);
  fs::remove(path);
  EXPECT_EQ(png.width, 1080);
  EXPECT_EQ(png.height, 1920);
}

TEST_F(SdlRendering, ASavedFrameReadsBackAsThePixelsDrawn) {
  Place("Half", {300.0f, 400.0f}, {300.0f, 500.0f})
      .AddComponent<ImageElement>()
      .SetColor({0.9f, 0.3f, 0.1f, 0.5f});
  Place("Whole", {700.0f, 1500.0f}, {250.0f, 120.0f})
      .AddComponent<ImageElement>()
      .SetColor({0.1f, 0.8f, 0.4f, 1.0f});
  target.Draw(scene);
  const fs::path path = fs::temp_directory_path() / "glimmer-sdl-saved-frame.png";

  ASSERT_TRUE(target.SavePng(path));
  const ReadPng png(path);
  fs::remove(path);
  // The sizes are asserted first because the loop below reads 1080 * 4 bytes for each of 1920 rows
  // from the decoded buffer, which is empty after a failed read.
  ASSERT_EQ(png.width, 1080);
  ASSERT_EQ(png.height, 1920);
  const SDL_Surface& surface = *target.Surface();
  for (int y = 0; y < 1920; ++y) {
    // Rows are compared one at a time because the surface's pitch may exceed the 4320 bytes of a
    // row. The match is exact and includes alpha, unlike Near, so the surface has to hold its
    // bytes in RGBA order.
    const auto* drawn = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    ASSERT_EQ(std::memcmp(drawn, png.pixels.data() + y * 1080 * 4, 1080 * 4), 0) << "row " << y;
  }
}

TEST_F(SdlRendering, AScreenshotReplacesALinkAtItsPathInsteadOfWritingThroughIt) {
  const fs::path folder = fs::temp_directory_path() / "glimmer-sdl-screenshot-link";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The link's target holds known text, so writing through the link would show as changed
  // contents, while replacing the link leaves them as they were.
  std::ofstream(folder / "elsewhere.txt") << "not a picture";
  fs::create_symlink(folder / "elsewhere.txt", folder / "shot.png");

  ASSERT_TRUE(Screenshot::Write(scene, folder / "shot.png"));
  EXPECT_FALSE(fs::is_symlink(folder / "shot.png"));
  EXPECT_EQ(ReadPng(folder / "shot.png").width, 1080);
  EXPECT_TRUE(Contents(folder / "elsewhere.txt") == "not a picture")
      << "the link's file is untouched";
  fs::remove_all(folder);
}

TEST_F(SdlRendering, AnUnwritableScreenshotPathIsReported) {
  // The capture must exist before the write so that it sees the error. The parent folder is
  // missing, and the failure has to be logged exactly once as well as returned.
  Quorlane::Libraries::LogCapture log;
  EXPECT_FALSE(Screenshot::Write(scene, fs::temp_directory_path() / "no-such-folder" / "x.png"));
  EXPECT_EQ(log.Errors().size(), 1u);
}

struct WindowCase {
  const char* name;
  int width;
  int height;
  Vector2 bar;     // a pixel in a bar
  Vector2 inside;  // a pixel of the canvas's corner
};

// Stands apart from SdlRendering because the target's size comes from the case, while that
// fixture's target is fixed at the reference size.
class SdlLetterboxing : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SdlLetterboxing, TheCanvasIsLetterBoxedWithDarkBars) {
  const WindowCase& c = GetParam();
  Headless::HeadlessPlatform platform([] {
    Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = fs::temp_directory_path() / "glimmer-sdl-renderer";
    return settings;
  }());
  Scene scene;
  UiObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<ImageElement>().SetColor(Color::White());
  OffscreenTarget target(c.width, c.height);
  target.Draw(scene);

  // The expected colour comes from the renderer's default settings, so changing the default does
  // not break the test.
  const Color32 bars = Color32::From(SdlRenderer::Settings{}.barColor);
  EXPECT_TRUE(Near(target.Pixel(int(c.bar.x), int(c.bar.y)), bars));
  EXPECT_TRUE(Near(target.Pixel(int(c.inside.x), int(c.inside.y)), White));
  EXPECT_TRUE(Near(target.Pixel(c.width / 2, c.height / 2), White));
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlLetterboxing,
                         ::testing::Values(
                             // 1000 / 1920 scale: 562 pixels wide, from column 719.
                             WindowCase{"Wide", 2000, 1000, {700.0f, 500.0f}, {722.0f, 2.0f}},
                             // 0.5 scale: 960 pixels high, from row 320.
                             WindowCase{"Tall", 540, 1600, {270.0f, 300.0f}, {2.0f, 322.0f}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
