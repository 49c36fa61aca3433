/*
 * Checks when a texture's pixels may leave memory and that drawing is unchanged when they do. A
 * small PNG is built in memory, decoded and put in the texture store, then released either
 * directly or by a renderer that has uploaded it. The next read through the const Get decodes it
 * again, whereas pixels written by code are kept because nothing could restore them. The last test
 * turns to the text cache and its handling of tints.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/TextureFixtures.h"
#include "util/Log.h"

using namespace Quorlane::Engine;
using namespace Quorlane::Engine::Sdl;

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 16 x 16 PNG of four coloured quarters, half transparent at the bottom right.
Bytes QuartersPng() {
  Bytes pixels(16 * 16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Blue rises by 16 a column, so a shifted or mirrored picture differs as well. The pixel at
      // (10, 12) is 10, 30, 160, 128.
      const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(x < 8 ? 250 : 10),
                                     static_cast<std::uint8_t>(y < 8 ? 200 : 30),
                                     static_cast<std::uint8_t>(16 * x),
                                     static_cast<std::uint8_t>(x >= 8 && y >= 8 ? 128 : 255)};
      std::copy(pixel, pixel + 4, pixels.begin() + (y * 16 + x) * 4);
    }
  }
  // libpng's simplified API needs the version set and the other fields zeroed before use.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 16;
  image.height = 16;
  image.format = PNG_FORMAT_RGBA;
  Bytes bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
  // Holds the buffer's capacity going in and the number of bytes written coming out. The buffer
  // was sized for the worst case, so it is cut to this length afterwards.
  png_alloc_size_t size = bytes.size();
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

class TexturePixels : public ::testing::Test {
 protected:
  TexturePixels() : platform(Settings()) {}

  // Static, because the constructor calls it before any member exists.
  static Headless::HeadlessPlatform::Settings Settings() {
    Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = fs::temp_directory_path() / "glimmer-texture-pixels";
    return settings;
  }

  TextureId AddPicture() {
    Texture texture;
    EXPECT_TRUE(Platform::Images().LoadImage(texture, QuartersPng()));
    return platform.Textures().Add(std::move(texture));
  }

  // The picture stretched over the whole 1080 x 1920 canvas.
  void Show(Scene& scene, TextureId id) {
    UiObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    UiObject& object = scene.CreateObject("Picture", &canvas);
    auto& layout = object.AddComponent<LayoutRect>();
    layout.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    layout.SetSizeDelta({0.0f, 0.0f});
    // Read through the const Get. Pixels written through the non-const one stay in the store for
    // good, and the picture could then not be released.
    const Texture& texture = *std::as_const(platform.Textures()).Get(id);
    object.AddComponent<ImageElement>().SetSprite(
        CutSprite(id, texture, {0.0f, 0.0f, 16.0f, 16.0f}, {0.5f, 0.5f}));
  }

  // Samples every 30th pixel both ways, 36 by 64 points for a 1080 x 1920 target. A picture pixel
  // covers 67.5 by 120 there, so each is sampled several times.
  static std::vector<Color32> Frame(const OffscreenTarget& target) {
    std::vector<Color32> pixels;
    for (int y = 0; y < target.Height(); y += 30) {
      for (int x = 0; x < target.Width(); x += 30)
        pixels.push_back(target.Pixel(x, y));
    }
    return pixels;
  }

  Headless::HeadlessPlatform platform;
};

TEST_F(TexturePixels, ReleasedPicturePixelsAreDecodedAgainUnchangedWhenAskedFor) {
  TextureStore& store = platform.Textures();
  const TextureId id = AddPicture();
  // A copy, since the release below empties the store's own pixels.
  const std::vector<std::uint8_t> decoded = std::as_const(store).Get(id)->pixels;
  const std::uint64_t version = store.Version(id);

  store.ReleasePixels(id);
  EXPECT_FALSE(store.HoldsPixels(id));
  EXPECT_EQ(store.Version(id), version) << "the same pixels: nothing to upload again";
  const Texture* again = std::as_const(store).Get(id);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(store.HoldsPixels(id));
  EXPECT_EQ(again->width, 16);
  EXPECT_EQ(again->pixels, decoded);

  // Written in place, the pixels are no longer the picture's: they stay from then on.
  store.Get(id)->Fill({1, 2, 3, 255});
  store.ReleasePixels(id);
  EXPECT_TRUE(store.HoldsPixels(id));
  EXPECT_EQ(std::as_const(store).Get(id)->Pixel(0, 0), (Color32{1, 2, 3, 255}));

  const Sprite painted = Testing::AddPaintedTexture(
      store, 4,
      [](int, int) {
        return Color32{9, 9, 9, 255};
      },
      TextureFilter::Point);
  store.ReleasePixels(painted.texture);
  EXPECT_TRUE(store.HoldsPixels(painted.texture)) << "pixels made in code cannot come back";
}

TEST_F(TexturePixels, ARendererThatReadsNoPixelsBackLetsAPictureGoAndAnotherStillDrawsIt) {
  const TextureId id = AddPicture();
  Scene scene;
  Show(scene, id);

  OffscreenTarget keeping(1080, 1920, {.copies = SdlRenderer::CopyPreparation::Always});
  keeping.Draw(scene);
  EXPECT_TRUE(platform.Textures().HoldsPixels(id)) << "prepared copies read the pixels";

  OffscreenTarget uploading(1080, 1920, {.copies = SdlRenderer::CopyPreparation::Never});
  uploading.Draw(scene);
  EXPECT_FALSE(platform.Textures().HoldsPixels(id)) << "uploaded and read no more";
  // Drawn a second time with the pixels already gone, so the frame kept for comparison comes from
  // the uploaded texture alone.
  uploading.Draw(scene);
  const std::vector<Color32> first = Frame(uploading);

  // A later renderer (a screenshot) uploads from the pixels decoded again.
  OffscreenTarget later(1080, 1920, {.copies = SdlRenderer::CopyPreparation::Never});
  later.Draw(scene);
  EXPECT_EQ(Frame(later), first);
  // This renderer has no texture of its own yet, so it must upload once.
  EXPECT_EQ(later.Renderer().Textures().UploadCount(), 1);
}

TEST_F(TexturePixels, TextsKeepNoGlyphsWhereNothingTintsThem) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // The block ends the cache before the renderer is destroyed, as SDL textures must not outlive
    // the renderer they belong to. The false is what makes the entry keep no glyphs.
    SdlTextCache cache(renderer, SdlRenderer::Settings{}.fontPath, false);
    SdlTextCache::Entry* entry = cache.Get("Glimmer", 24, TextAlignment::MiddleCenter);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->glyphs, nullptr);
    const Color32 tint{200, 10, 10, 255};
    // Asked over three frames, so that a tint in repeated use is also shown to make no copy.
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(cache.Tinted(*entry, tint), nullptr) << "drawn by modulating the texture";
      cache.EndFrame();
    }
  }
  // The software renderer draws into the surface, so it has to go first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
