#pragma once

#include "engine/Sprite.h"

namespace Quorlane::Game {

// Plain white shapes drawn in code, tinted by the images that show them: a disc and a
// rounded rectangle whose corners stay round when it is sliced to any size, and a
// five-pointed star, filled and as an outline.
struct ShapeSprites {
  Engine::Sprite Disc;
  Engine::Sprite RoundedRect;
  Engine::Sprite Star;
  Engine::Sprite StarOutline;

  // Adds every texture to the platform's texture store.
  static ShapeSprites Create();
};

}  // namespace Quorlane::Game
