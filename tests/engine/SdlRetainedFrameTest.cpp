#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/TextureFixtures.h"
#include "tests/support/ScopedEnvironment.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Quorlane::Engine;
using namespace Quorlane::Engine::Sdl;
using Quorlane::Libraries::Color;
using Quorlane::Testing::ScopedEnvironment;

namespace fs = std::filesystem;

namespace {

Headless::HeadlessPlatform::Settings PlatformSettings() {
  Headless::HeadlessPlatform::Settings settings;
  settings.application.dataFolder = fs::temp_directory_path() / "glimmer-sdl-retained";
  return settings;
}

SdlRenderer::Settings Retained() {
  SdlRenderer::Settings settings;
  settings.frames = SdlRenderer::FrameMode::Retained;
  return settings;
}

// Drawn whole every frame and with every copy drawn directly, as the retained frame draws
// them: only the retention differs.
SdlRenderer::Settings Redrawn() {
  SdlRenderer::Settings settings;
  settings.copies = SdlRenderer::CopyPreparation::Never;
  return settings;
}

// Where two pictures of the same size first differ; none when they are the same.
std::optional<std::string> FirstDifference(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
    const auto* rowB = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
    if (std::memcmp(rowA, rowB, static_cast<std::size_t>(a->w) * 4) == 0)
      continue;
    for (int x = 0; x < a->w; ++x) {
      if (std::memcmp(rowA + x * 4, rowB + x * 4, 4) != 0)
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return std::nullopt;
}

// A small screen drawn frame after frame with things moving, fading, turning, changing
// their text, appearing and going, and a panel that comes and stays: at one layout unit
// a pixel (the copies are not scaled, which SDL's software scaler would round otherwise
// where a redraw is clipped).
class ScreenInMotion {
 protected:
  ScreenInMotion() : platform(PlatformSettings()), canvas(scene.CreateObject("Canvas")) {
    canvas.AddComponent<Canvas>();
    Place("Back", {540.0f, 960.0f}, {1080.0f, 1920.0f})
        .AddComponent<ImageElement>()
        .SetColor({0.1f, 0.2f, 0.4f, 1.0f});
    const Sprite ring = Testing::AddPaintedTexture(
        platform.Textures(), 32,
        [](int x, int y) {
          const int dx = x - 16;
          const int dy = y - 16;
          const int d = dx * dx + dy * dy;
          return d < 100   ? Color32{255, 220, 40, 255}
                 : d < 256 ? Color32{40, 200, 90, 160}
                           : Color32{0, 0, 0, 0};
        },
        TextureFilter::Point);
    mover = &Image("Mover", ring, {100.0f, 300.0f});
    fader = &Image("Fader", ring, {600.0f, 900.0f});
    fader->AddComponent<GroupAlpha>();
    blinker = &Image("Blinker", ring, {200.0f, 1500.0f});
    spinner = &Image("Spinner", ring, {800.0f, 400.0f});
    label = &Place("Label", {540.0f, 1200.0f}, {400.0f, 80.0f}).AddComponent<TextElement>();
    label->SetFontSize(48.0f);
    label->SetText("0");
    panel = &Place("Panel", {540.0f, 960.0f}, {1000.0f, 1500.0f});
    panel->AddComponent<ImageElement>().SetColor({0.9f, 0.9f, 0.95f, 0.8f});
    panel->SetActive(false);
  }

  UiObject& Place(const std::string& name, Vector2 centre, Vector2 size) {
    return Testing::PlaceOnCanvas(scene, canvas, name, centre, size);
  }

  UiObject& Image(const std::string& name, const Sprite& sprite, Vector2 centre) {
    UiObject& object = Place(name, centre, {32.0f, 32.0f});
    object.AddComponent<ImageElement>().SetSprite(sprite);
    return object;
  }

  // What frame `frame` changes.
  void Change(int frame) {
    if (frame % 5 < 3) {  // two frames in five at rest
      mover->GetLayoutRect()->SetAnchoredPosition(
          {100.0f + 7.0f * static_cast<float>(frame), 300.0f + 3.0f * static_cast<float>(frame)});
      fader->GetComponent<GroupAlpha>()->SetAlpha(static_cast<float>((12 - frame % 13)) / 12.0f);
      spinner->SetLocalEulerAngles({0.0f, 0.0f, 15.0f * static_cast<float>(frame)});
    }
    if (frame % 3 == 0)
      label->SetText(std::string(static_cast<std::size_t>(frame % 4 + 1), 'A' + frame % 26));
    if (frame % 4 == 0)
      blinker->SetActive(!blinker->ActiveSelf());
    if (frame == 14)
      panel->SetActive(true);  // comes and stays
    if (frame == 24)
      panel->SetActive(false);
  }

  static constexpr int Frames = 36;

  Headless::HeadlessPlatform platform;
  Scene scene;
  UiObject& canvas;
  UiObject* mover = nullptr;
  UiObject* fader = nullptr;
  UiObject* blinker = nullptr;
  UiObject* spinner = nullptr;
  TextElement* label = nullptr;
  UiObject* panel = nullptr;
};

class RetainedFrame : public ScreenInMotion, public ::testing::TestWithParam<int> {
 protected:
  RetainedFrame() : retained(GetParam(), 1920, Retained()), redrawn(GetParam(), 1920, Redrawn()) {}

  OffscreenTarget retained;
  OffscreenTarget redrawn;
};

TEST_P(RetainedFrame, DrawsThePictureAWholeRedrawDrawsAfterEveryFrame) {
  ASSERT_TRUE(retained.IsValid() && redrawn.IsValid());
  int overKept = 0;
  int overLast = 0;
  for (int frame = 0; frame < Frames; ++frame) {
    Change(frame);
    scene.Step(1.0f / 60.0f);
    if (frame == 20 || frame == 30) {
      // The output no longer holds the last frame, as after a driver swapped its buffers.
      SDL_FillRect(retained.Surface(), nullptr,
                   SDL_MapRGBA(retained.Surface()->format, 9, 9, 9, 9));
    }
    retained.Draw(scene);
    redrawn.Draw(scene);
    const auto difference = FirstDifference(retained.Surface(), redrawn.Surface());
    ASSERT_FALSE(difference) << "frame " << frame << ": " << *difference;
    const auto& stats = retained.Renderer().LastFrame();
    if (!stats.redrawnWhole && stats.regions > 0)
      ++(stats.overLastFrame ? overLast : overKept);
    // A pause, as the window's loop keeps the picture at: after the first frame, and after
    // the panel came and went, drawn whole.
    if (frame % 5 == 4 || frame == 0)
      retained.Renderer().KeepLastFrame();
  }
  EXPECT_GT(overKept + overLast, 10) << "most frames drew only the places that changed";
  EXPECT_GT(overKept, 0) << "over the kept picture";
  EXPECT_GT(overLast, 0) << "over the last frame, left in the output";
}

TEST_P(RetainedFrame, IsDrawnWholeOnceItsPictureWasLost) {
  for (int frame = 0; frame < 4; ++frame) {
    Change(frame);
    scene.Step(1.0f / 60.0f);
    retained.Draw(scene);
  }
  ASSERT_FALSE(retained.Renderer().LastFrame().redrawnWhole);
  retained.Renderer().RedrawWhole();
  retained.Draw(scene);
  EXPECT_TRUE(retained.Renderer().LastFrame().redrawnWhole);
}

// Without bars, and with bars either side (the screen space's height fills the output).
INSTANTIATE_TEST_SUITE_P(Widths, RetainedFrame, ::testing::Values(1080, 1240),
                         [](const auto& info) { return std::to_string(info.param) + "Wide"; });

#if !defined(__SANITIZE_ADDRESS__)
// A window's renderer as the game uses it, where there is one: the offscreen driver's
// windows draw with OpenGL through EGL without a display. Not built with the sanitizers,
// whose leak check fails in the OpenGL libraries.
class RetainedFrameOnTheGpu : public ScreenInMotion, public ::testing::Test {
 protected:
  ~RetainedFrameOnTheGpu() override {
    for (SDL_Renderer* renderer : renderers) {
      if (renderer)
        SDL_DestroyRenderer(renderer);
    }
    for (SDL_Window* window : windows) {
      if (window)
        SDL_DestroyWindow(window);
    }
    if (videoStarted)
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // A window with an accelerated renderer; null where there is none.
  SDL_Renderer* Open(int index) {
    windows[index] = SDL_CreateWindow("retained", 0, 0, Width, Height, SDL_WINDOW_OPENGL);
    if (windows[index])
      renderers[index] = SDL_CreateRenderer(windows[index], -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    if (!renderers[index] || SDL_GetRendererInfo(renderers[index], &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) != 0)
      return nullptr;
    return renderers[index];
  }

  // The output as drawn so far.
  static std::vector<std::uint8_t> Read(SDL_Renderer* renderer) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Width) * Height * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), Width * 4);
    return pixels;
  }

  static constexpr int Width = 1240;
  static constexpr int Height = 1920;
  SDL_Window* windows[2] = {};
  SDL_Renderer* renderers[2] = {};
  bool videoStarted = false;
};

TEST_F(RetainedFrameOnTheGpu, DrawsThePictureAWholeRedrawDrawsAfterEveryFrame) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  const std::string driver = before ? before : "";
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (before)
    ::setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  else
    ::unsetenv("SDL_VIDEODRIVER");
  // Each in a window of its own: the retained one finds its output as it left it.
  SDL_Renderer* wholeOutput = videoStarted ? Open(0) : nullptr;
  SDL_Renderer* keptOutput = wholeOutput ? Open(1) : nullptr;
  if (!keptOutput)
    GTEST_SKIP() << "no accelerated renderer here: " << SDL_GetError();
  SdlRenderer::Settings automatic;
  automatic.frames = SdlRenderer::FrameMode::Auto;
  SdlRenderer kept(keptOutput, automatic);
  SdlRenderer whole(wholeOutput, SdlRenderer::Settings{});
  int overlaid = 0;
  int overLast = 0;
  for (int frame = 0; frame < Frames; ++frame) {
    Change(frame);
    scene.Step(1.0f / 60.0f);
    whole.DrawFrame(scene);
    const std::vector<std::uint8_t> expected = Read(wholeOutput);
    SDL_RenderPresent(wholeOutput);
    kept.DrawFrame(scene);
    const std::vector<std::uint8_t> drawn = Read(keptOutput);
    SDL_RenderPresent(keptOutput);
    std::size_t differing = 0;
    for (std::size_t at = 0; at < drawn.size(); ++at)
      differing += drawn[at] != expected[at] ? 1 : 0;
    ASSERT_EQ(differing, 0u) << "bytes differing in frame " << frame;
    overlaid += kept.LastFrame().redrawnWhole ? 0 : 1;
    overLast += kept.LastFrame().overLastFrame ? 1 : 0;
  }
  EXPECT_GT(overlaid, 10) << "most frames drew only the places that changed";
  // Whether a driver leaves the last frame in the output is its own affair.
  RecordProperty("drawn_over_the_last_frame", overLast);
}
#endif

class RetainedFrameTexture : public ::testing::Test {
 protected:
  RetainedFrameTexture() : platform(PlatformSettings()), canvas(scene.CreateObject("Canvas")) {
    canvas.AddComponent<Canvas>();
    UiObject& back = scene.CreateObject("Back", &canvas);
    auto& layout = back.AddComponent<LayoutRect>();
    layout.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    layout.SetSizeDelta({0.0f, 0.0f});
    back.AddComponent<ImageElement>().SetColor({0.3f, 0.6f, 0.2f, 1.0f});
  }

  Headless::HeadlessPlatform platform;
  Scene scene;
  UiObject& canvas;
};

SDL_Point SizeOf(SDL_Texture* texture) {
  SDL_Point size{};
  SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
  return size;
}

TEST_F(RetainedFrameTexture, IsFreedWithItsDrawerThoughTheSdlRendererStays) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  auto drawAndDrop = [&] {
    SdlRenderer drawer(renderer, Retained());
    drawer.DrawFrame(scene);
    drawer.DrawFrame(scene);
    EXPECT_NE(drawer.RetainedFrame(), nullptr);
  };
  drawAndDrop();  // what SDL keeps for the renderer once it drew, as any drawer leaves it
  const int before = SDL_GetNumAllocations();
  drawAndDrop();
  EXPECT_EQ(SDL_GetNumAllocations(), before) << "nothing of the drawer is left behind";
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// A window of the offscreen driver, drawn in software: its output follows its size.
TEST_F(RetainedFrameTexture, IsMadeAgainAtTheNewSizeAfterAResize) {
#if defined(__SANITIZE_ADDRESS__)
  // Starting the video leaves a few small allocations in the system's libraries (the input
  // method's D-Bus connection) that LeakSanitizer reports; they are not the game's.
  __lsan::ScopedDisabler systemLibraries;
#endif
  ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("retained", 0, 0, 120, 200, SDL_WINDOW_RESIZABLE);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    SdlRenderer drawer(renderer, Retained());
    drawer.DrawFrame(scene);
    EXPECT_EQ(drawer.RetainedFrame(), nullptr) << "the first frame is drawn whole: none kept";
    drawer.DrawFrame(scene);  // the same again: the picture to keep
    SDL_Texture* first = drawer.RetainedFrame();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SizeOf(first).x, 120);
    EXPECT_EQ(SizeOf(first).y, 200);

    SDL_SetWindowSize(window, 150, 180);
    SDL_PumpEvents();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    ASSERT_EQ(width, 150) << "the output follows the window";
    drawer.DrawFrame(scene);
    EXPECT_TRUE(drawer.LastFrame().redrawnWhole);
    drawer.DrawFrame(scene);
    ASSERT_NE(drawer.RetainedFrame(), nullptr);
    EXPECT_EQ(SizeOf(drawer.RetainedFrame()).x, 150);
    EXPECT_EQ(SizeOf(drawer.RetainedFrame()).y, 180);
    // The bars at the sides and the screen between them, as drawn into the new output.
    Color32 corner{};
    Color32 middle{};
    SDL_Rect pixel{0, 90, 1, 1};
    SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_RGBA32, &corner, 4);
    pixel.x = 75;
    SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_RGBA32, &middle, 4);
    EXPECT_EQ(corner, Color32::From(SdlRenderer::Settings{}.barColor));
    EXPECT_EQ(middle, Color32::From(Color{0.3f, 0.6f, 0.2f, 1.0f}));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
