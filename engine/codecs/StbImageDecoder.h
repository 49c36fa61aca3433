#pragma once

#include "engine/platform/ImageDecoder.h"

namespace Quorlane::Engine::Codecs {

// Decodes PNG, JPEG, BMP, TGA and GIF bytes with stb_image, always to 8-bit RGBA.
// Images larger than MaxSide on a side are refused before any pixel is decoded, so a
// damaged or hostile header cannot ask for gigabytes.
class StbImageDecoder final : public ImageDecoder {
 public:
  static constexpr int MaxSide = 8192;

  bool LoadImage(Texture& texture, std::span<const std::uint8_t> bytes) const override;
};

}  // namespace Quorlane::Engine::Codecs
