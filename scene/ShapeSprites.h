#pragma once

#include "engine/Sprite.h"

namespace Quorlane::Game {

// Plain white shapes drawn in code, tinted by the images that show them: a disc and a
// rounded rectangle whose corners stay round when it is sliced to any size.
struct ShapeSprites {
  Engine::Sprite Disc;
  Engine::Sprite RoundedRect;

  // Adds both textures to the platform's texture store.
  static ShapeSprites Create();
};

}  // namespace Quorlane::Game
