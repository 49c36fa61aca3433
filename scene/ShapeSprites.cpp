#include "scene/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Platform.h"
#include "engine/Texture.h"

namespace Quorlane::Game {

namespace {

using Engine::Texture;

// Coverage of a pixel by a disc of `radius` about (cx, cy): a one-pixel soft edge.
std::uint8_t Coverage(float x, float y, float cx, float cy, float radius) {
  const float distance = std::hypot(x - cx, y - cy);
  const float alpha = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
}

Texture WhiteTexture(int size) {
  Texture texture;
  texture.width = size;
  texture.height = size;
  texture.pixels.assign(static_cast<std::size_t>(size) * size * 4, 255);
  texture.filter = Engine::TextureFilter::Bilinear;
  texture.mipmaps = false;
  return texture;
}

void SetAlpha(Texture& texture, int x, int y, std::uint8_t alpha) {
  texture.pixels[(static_cast<std::size_t>(y) * texture.width + x) * 4 + 3] = alpha;
}

Engine::Sprite AddSprite(Texture texture, Engine::SpriteBorder border) {
  const Texture copy = texture;
  const Engine::TextureId id = Engine::Platform::Textures().Add(std::move(texture));
  Engine::Sprite sprite = Engine::CutSprite(
      id, copy, {0.0f, 0.0f, static_cast<float>(copy.width), static_cast<float>(copy.height)},
      {0.5f, 0.5f});
  sprite.border = border;
  return sprite;
}

}  // namespace

ShapeSprites ShapeSprites::Create() {
  constexpr int discSize = 128;
  Texture disc = WhiteTexture(discSize);
  const float centre = discSize * 0.5f;
  for (int y = 0; y < discSize; ++y) {
    for (int x = 0; x < discSize; ++x)
      SetAlpha(disc, x, y, Coverage(x + 0.5f, y + 0.5f, centre, centre, centre - 1.0f));
  }

  // A 64-pixel square with corners of radius 24; the 24-pixel borders keep them round.
  constexpr int rectSize = 64;
  constexpr float corner = 24.0f;
  Texture rect = WhiteTexture(rectSize);
  for (int y = 0; y < rectSize; ++y) {
    for (int x = 0; x < rectSize; ++x) {
      const float px = x + 0.5f;
      const float py = y + 0.5f;
      const float cx = std::clamp(px, corner, rectSize - corner);
      const float cy = std::clamp(py, corner, rectSize - corner);
      SetAlpha(rect, x, y, Coverage(px, py, cx, cy, corner));
    }
  }

  ShapeSprites sprites;
  sprites.Disc = AddSprite(std::move(disc), {});
  sprites.RoundedRect = AddSprite(std::move(rect), {corner, corner, corner, corner});
  return sprites;
}

}  // namespace Quorlane::Game
