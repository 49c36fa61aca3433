#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace Quorlane::Engine {

// Names a texture held by the renderer; 0 names none.
using TextureId = std::uint32_t;

// Widths of a sprite's fixed edges, in pixels: they keep their size when a sliced image
// stretches, and only the middle stretches.
struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  bool IsEmpty() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

// A rectangle cut from a texture. One sprite pixel is one layout unit.
struct Sprite {
  TextureId texture = 0;
  Vector2 textureSize;  // pixels of the whole texture, to turn `rect` into coordinates
  Rect rect;            // pixels, from the texture's lower-left corner
  Vector2 pivot{0.5f, 0.5f};
  SpriteBorder border;
};

}  // namespace Quorlane::Engine
