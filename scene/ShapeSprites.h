#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/platform/Sprite.h"

namespace Quorlane::Game {

// White shapes tinted by the images that show them: a disc, a rounded rectangle whose
// corners stay round when it is sliced to any size, and a five-pointed star, filled and as
// an outline. The generated UI sprites (Images/UI, listed with their nine-slice borders in
// sprites.json) replace the shapes drawn in code and add the icons; assets without them
// keep the drawn shapes and go without icons.
struct ShapeSprites {
  Engine::Sprite Disc;
  Engine::Sprite RoundedRect;
  Engine::Sprite Star;
  Engine::Sprite StarOutline;
  // Coin, SoftDisc, Pill, IconBack, IconHint, ... by their names in sprites.json.
  std::map<std::string, Engine::Sprite, std::less<>> Loaded;

  // The loaded sprite named `name`, if the assets have it.
  const Engine::Sprite* Find(std::string_view name) const;
  // The loaded sprite named `name`, else `fallback`.
  const Engine::Sprite& FindOr(std::string_view name, const Engine::Sprite& fallback) const;

  // Adds every texture to the platform's texture store.
  static ShapeSprites Create();
};

}  // namespace Quorlane::Game
