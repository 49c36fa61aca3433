#pragma once

#include <cstdint>
#include <span>

#include "engine/platform/Texture.h"

namespace Quorlane::Engine {

// Decodes encoded image bytes (PNG, JPEG, ...) into a texture.
class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // Gives `texture` the image's own size and pixels, keeping its filter and mipmap
  // settings. On bytes that do not decode it returns false and leaves `texture` as it was.
  virtual bool LoadImage(Texture& texture, std::span<const std::uint8_t> bytes) const = 0;
};

// Used until a platform installs a decoder: decodes nothing and says so in the log.
class NoImageDecoder final : public ImageDecoder {
 public:
  bool LoadImage(Texture& texture, std::span<const std::uint8_t> bytes) const override;
};

}  // namespace Quorlane::Engine
