#include "engine/sdl/OffscreenTarget.h"

#include <png.h>

#include <cassert>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "util/Log.h"
#include "util/SafeFile.h"

namespace Quorlane::Engine::Sdl {

using Quorlane::Libraries::FileError;
using Quorlane::Libraries::Log;
using Quorlane::Libraries::SafeFile;

namespace {

// The surface's RGBA rows as a PNG, or empty with `reason` set. Encoded in memory, so that
// the file is written the one way the game writes files: beside it, then renamed over it.
std::vector<std::uint8_t> EncodePng(const SDL_Surface& surface, std::string& reason) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.w);
  image.height = static_cast<png_uint_32>(surface.h);
  image.format = PNG_FORMAT_RGBA;
  // The bound of an incompressible picture: one pass, not a second one to learn the size.
  std::vector<std::uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = bytes.size();
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, surface.pixels, surface.pitch,
                                 nullptr)) {
    reason = image.message;
    png_image_free(&image);
    return {};
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace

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
  // The writer would make a missing folder; a mistyped one is reported instead.
  if (const auto folder = path.parent_path();
      !folder.empty() && !std::filesystem::is_directory(folder)) {
    Log::Error(fmt::format("Screenshot: could not write {}: no folder {}", path.string(),
                           folder.string()));
    return false;
  }
  std::string reason;
  const std::vector<std::uint8_t> png = EncodePng(*surface, reason);
  if (png.empty()) {
    Log::Error(fmt::format("Screenshot: could not encode {}: {}", path.string(), reason));
    return false;
  }
  try {
    SafeFile::WriteAtomically(
        path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  } catch (const FileError& e) {
    Log::Error(fmt::format("Screenshot: could not write {}: {}", path.string(), e.what()));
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
