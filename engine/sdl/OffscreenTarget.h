#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Color32.h"
#include "engine/sdl/SdlRenderer.h"

namespace Quorlane::Engine {
class Scene;
}

namespace Quorlane::Engine::Sdl {

// A software renderer drawing onto a surface of its own: no display, no SDL_Init. It
// renders frames for screenshots, tests and benchmarks, byte for byte the same under any
// video driver.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height, SdlRenderer::Settings settings = {});
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // False when the surface or the renderer could not be made (logged).
  bool IsValid() const { return renderer != nullptr; }
  int Width() const { return width; }
  int Height() const { return height; }

  // Draws the scene's current frame (rebuilding its graphics first) onto the surface.
  void Draw(Scene& scene);
  // A pixel of the last frame, from the upper-left corner.
  Color32 Pixel(int x, int y) const;
  // Writes the last frame as a PNG; false with a log line when it cannot.
  bool SavePng(const std::filesystem::path& path) const;

  SdlRenderer& Renderer() { return *drawer; }
  SDL_Surface* Surface() const { return surface; }

 private:
  int width;
  int height;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
};

// The scenario player's `screenshot FILE.png`: the scene's current frame written as a PNG,
// at the size of its screen space (1080 x 1920), or as a window of `window` pixels shows it:
// the screen space scaled to fit and centred between bars.
class Screenshot {
 public:
  static bool Write(Scene& scene, const std::filesystem::path& path,
                    SdlRenderer::Settings settings = {},
                    std::optional<Vector2> window = std::nullopt);
};

}  // namespace Quorlane::Engine::Sdl
