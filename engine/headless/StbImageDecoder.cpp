/*
 * Turns encoded image bytes into four-channel pixels through stb_image, in two passes: the header
 * alone gives the size, and only a size within the limit leads to a full decode. The texture is
 * written after the last check, so each failure logs a line and leaves it untouched.
 */
#include "engine/headless/StbImageDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

#include <fmt/format.h>

#include "util/Log.h"

namespace Quorlane::Engine::Headless {

using Quorlane::Libraries::Log;

bool StbImageDecoder::LoadImage(Texture& texture, std::span<const std::uint8_t> bytes) const {
  // stb_image takes the length as an int, so a larger size could not be passed on.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    Log::Error("Image decoding: no image bytes");
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    Log::Error(fmt::format("Image decoding: not an image ({})", stbi_failure_reason()));
    return false;
  }
  if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
    Log::Error(
        fmt::format("Image decoding: {} x {} is larger than {} on a side", width, height, MaxSide));
    return false;
  }
  // The 4 forces four bytes per pixel, whatever count `channels` reports for the file; 2 x 3
  // pixels give 24 bytes.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) {
    Log::Error(fmt::format("Image decoding failed ({})", stbi_failure_reason()));
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  texture.width = width;
  texture.height = height;
  texture.pixels.assign(pixels, pixels + size);
  stbi_image_free(pixels);
  return true;
}

}  // namespace Quorlane::Engine::Headless
