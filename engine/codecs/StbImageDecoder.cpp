#include "engine/codecs/StbImageDecoder.h"

#include <png.h>
#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "util/Log.h"

namespace Quorlane::Engine::Codecs {

using Quorlane::Libraries::Log;

namespace {

// A PNG decoded by libpng into the texture's own pixels: a full-screen picture then takes
// its 8 MiB once, not twice (stb's buffer and the copy) at the moment it is decoded. False
// for anything that is not a PNG libpng can read; stb then has its try and its message.
bool DecodePng(Texture& texture, std::span<const std::uint8_t> bytes, int width, int height) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return false;
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  texture.width = width;
  texture.height = height;
  texture.pixels = std::move(pixels);
  return true;
}

// The encoded bytes go with the pixels, a fraction of their size, so that a store can let
// the pixels go once a renderer has its own copy.
void Keep(Texture& texture, std::span<const std::uint8_t> bytes) {
  texture.encoded = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

}  // namespace

bool StbImageDecoder::LoadImage(Texture& texture, std::span<const std::uint8_t> bytes) const {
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
  if (DecodePng(texture, bytes, width, height)) {
    Keep(texture, bytes);
    return true;
  }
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
  Keep(texture, bytes);
  return true;
}

}  // namespace Quorlane::Engine::Codecs
