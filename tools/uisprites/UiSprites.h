#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quorlane::Tools {

// One UI sprite: white on transparent (the image that shows it tints it), antialiased,
// its alpha from the coverage of a shape given as a signed distance in pixels (negative
// inside). The gift and the picture icons (hint, shuffle, video, extra words) are in
// colour instead, to be shown untinted. The border, when set, is the nine-slice border in
// pixels (left, bottom, right, top) that keeps its size when the sprite stretches.
struct UiSprite {
  std::string name;
  int width = 0;
  int height = 0;
  int border[4] = {0, 0, 0, 0};
  std::vector<std::uint8_t> rgba;  // top row first
};

// Every sprite of the game's interface, sized for the 1080 x 1920 canvas, in a fixed
// order. Deterministic: the same bytes on every run.
std::vector<UiSprite> PaintUiSprites();

// The index written beside the PNGs: names, files, sizes and nine-slice borders.
std::string UiSpriteIndexJson(const std::vector<UiSprite>& sprites);

}  // namespace Quorlane::Tools
