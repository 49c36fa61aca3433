#include "engine/sdl/OffscreenTarget.h"

#include <SDL_image.h>

#include <cassert>

#include <fmt/format.h>

#include "util/Log.h"

namespace Quorlane::Engine::Sdl {

using Quorlane::Libraries::Log;

OffscreenTarget::OffscreenTarget(int width, int height, SdlRenderer::Settings settings)
    : width(width), height(height) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(fmt::format("Offscreen: no {} x {} surface: {}", width, height, SDL_GetError()));
    return;
  }
  renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(fmt::format("Offscreen: no software renderer: {}", SDL_GetError()));
    return;
  }
  drawer = std::make_unique<SdlRenderer>(renderer, std::move(settings));
}

OffscreenTarget::~OffscreenTarget() {
  drawer.reset();  // its textures belong to the renderer
  if (renderer)
    SDL_DestroyRenderer(renderer);
  if (surface)
    SDL_FreeSurface(surface);
}

void OffscreenTarget::Draw(Scene& scene) {
  if (!drawer)
    return;
  drawer->DrawFrame(scene);
  // The renderer batches its commands; the surface holds them only once flushed.
  SDL_RenderFlush(renderer);
}

Color32 OffscreenTarget::Pixel(int x, int y) const {
  assert(surface && x >= 0 && y >= 0 && x < width && y < height);
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface->pitch;
  const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool OffscreenTarget::SavePng(const std::filesystem::path& path) const {
  if (!surface)
    return false;
  if (IMG_SavePNG(surface, path.string().c_str()) != 0) {
    Log::Error(fmt::format("Screenshot: could not write {}: {}", path.string(), IMG_GetError()));
    return false;
  }
  return true;
}

bool Screenshot::Write(Scene& scene, const std::filesystem::path& path,
                       SdlRenderer::Settings settings, std::optional<Vector2> window) {
  const Vector2 size = window.value_or(settings.screenSize);
  OffscreenTarget target(static_cast<int>(size.x), static_cast<int>(size.y), std::move(settings));
  if (!target.IsValid())
    return false;
  target.Draw(scene);
  return target.SavePng(path);
}

}  // namespace Quorlane::Engine::Sdl
