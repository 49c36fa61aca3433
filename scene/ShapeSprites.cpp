#include "scene/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/ImageDecoder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResourceStore.h"
#include "engine/platform/Texture.h"
#include "util/Log.h"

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

// Whether (x, y) lies inside the five-pointed star about (cx, cy) whose points reach
// `outer`, pointing up. The star is five triangles from the centre, each an outer point
// and its two inner neighbours, so the test is a sector and one edge.
bool InStar(float x, float y, float cx, float cy, float outer) {
  constexpr float pi = 3.14159265f;
  constexpr float innerRatio = 0.382f;
  const float dx = x - cx;
  const float dy = cy - y;  // rows run top first; the star points up
  const float radius = std::hypot(dx, dy);
  if (radius > outer)
    return false;
  // The angle from the nearest point, folded into 0 .. 36 degrees.
  const float step = 2.0f * pi / 5.0f;
  float angle = std::atan2(dx, dy);
  angle = std::fmod(std::fabs(angle), step);
  if (angle > step * 0.5f)
    angle = step - angle;
  // The edge from the point (outer, 0) to the inner vertex (outer * innerRatio, 36 deg).
  const float half = step * 0.5f;
  const float ax = outer;
  const float ay = 0.0f;
  const float bx = outer * innerRatio * std::cos(half);
  const float by = outer * innerRatio * std::sin(half);
  const float px = radius * std::cos(angle);
  const float py = radius * std::sin(angle);
  // Inside when on the centre's side of the edge.
  const float cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  return cross <= 0.0f;
}

// A star's coverage, 4 x 4 samples a pixel; `line` > 0 keeps only a band that wide.
Texture StarTexture(int size, float line) {
  Texture texture = WhiteTexture(size);
  const float centre = size * 0.5f;
  const float outer = centre - 2.0f;
  const float innerOuter = outer - line * 1.9f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const float px = x + (sx + 0.5f) / 4.0f;
          const float py = y + (sy + 0.5f) / 4.0f;
          const bool inside = InStar(px, py, centre, centre, outer);
          const bool hollow = line > 0.0f && InStar(px, py, centre, centre, innerOuter);
          if (inside && !hollow)
            ++hits;
        }
      }
      SetAlpha(texture, x, y, static_cast<std::uint8_t>(hits * 255 / 16));
    }
  }
  return texture;
}

// Every sprite sprites.json lists whose image decodes; none when the list is absent.
std::map<std::string, Engine::Sprite, std::less<>> LoadUiSprites() {
  std::map<std::string, Engine::Sprite, std::less<>> loaded;
  const auto list = Engine::Platform::Resources().TryLoadBytes("Images/UI/sprites.json");
  if (!list)
    return loaded;
  const auto json = nlohmann::json::parse(list->begin(), list->end(), nullptr, false);
  if (json.is_discarded() || !json.contains("sprites") || !json["sprites"].is_array()) {
    Libraries::Log::Error("UI sprites: Images/UI/sprites.json is damaged; regenerate it");
    return loaded;
  }
  for (const auto& entry : json["sprites"]) {
    if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string() ||
        !entry.value("file", nlohmann::json()).is_string())
      continue;
    const std::string name = entry["name"];
    const std::string file = entry["file"];
    // Only plain names: the list must not reach outside its folder.
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
        file.starts_with('.'))
      continue;
    const auto bytes = Engine::Platform::Resources().TryLoadBytes("Images/UI/" + file);
    Texture texture;
    if (!bytes || !Engine::Platform::Images().LoadImage(texture, *bytes)) {
      Libraries::Log::Error(fmt::format("UI sprites: cannot read Images/UI/{}", file));
      continue;
    }
    texture.filter = Engine::TextureFilter::Bilinear;
    texture.mipmaps = false;
    Engine::SpriteBorder border{};
    if (const auto b = entry.value("border", nlohmann::json());
        b.is_array() && b.size() == 4 && b[0].is_number())
      border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    loaded[name] = AddSprite(std::move(texture), border);
  }
  return loaded;
}

}  // namespace

const Engine::Sprite* ShapeSprites::Find(std::string_view name) const {
  const auto it = Loaded.find(name);
  return it == Loaded.end() ? nullptr : &it->second;
}

const Engine::Sprite& ShapeSprites::FindOr(std::string_view name,
                                           const Engine::Sprite& fallback) const {
  const Engine::Sprite* found = Find(name);
  return found ? *found : fallback;
}

namespace {

// The shapes painted here stand in for generated sprites that are missing; painting them
// when the generated ones are there cost start-up some 30 ms (the stars above all).
Texture DiscTexture() {
  constexpr int discSize = 128;
  Texture disc = WhiteTexture(discSize);
  const float centre = discSize * 0.5f;
  for (int y = 0; y < discSize; ++y) {
    for (int x = 0; x < discSize; ++x)
      SetAlpha(disc, x, y, Coverage(x + 0.5f, y + 0.5f, centre, centre, centre - 1.0f));
  }
  return disc;
}

// A 64-pixel square with corners of radius 24; the 24-pixel borders keep them round.
constexpr int RectSize = 64;
constexpr float RectCorner = 24.0f;

Texture RoundedRectTexture() {
  Texture rect = WhiteTexture(RectSize);
  for (int y = 0; y < RectSize; ++y) {
    for (int x = 0; x < RectSize; ++x) {
      const float px = x + 0.5f;
      const float py = y + 0.5f;
      const float cx = std::clamp(px, RectCorner, RectSize - RectCorner);
      const float cy = std::clamp(py, RectCorner, RectSize - RectCorner);
      SetAlpha(rect, x, y, Coverage(px, py, cx, cy, RectCorner));
    }
  }
  return rect;
}

}  // namespace

ShapeSprites ShapeSprites::Create() {
  ShapeSprites sprites;
  sprites.Loaded = LoadUiSprites();
  const auto pick = [&sprites](std::string_view name, Engine::Sprite& target, const auto& paint) {
    if (const Engine::Sprite* loaded = sprites.Find(name))
      target = *loaded;
    else
      target = paint();
  };
  constexpr int starSize = 128;
  pick("Circle", sprites.Disc, [] { return AddSprite(DiscTexture(), {}); });
  pick("RoundedRect", sprites.RoundedRect, [] {
    return AddSprite(RoundedRectTexture(), {RectCorner, RectCorner, RectCorner, RectCorner});
  });
  pick("StarFilled", sprites.Star, [] { return AddSprite(StarTexture(starSize, 0.0f), {}); });
  pick("StarOutline", sprites.StarOutline,
       [] { return AddSprite(StarTexture(starSize, 7.0f), {}); });
  return sprites;
}

}  // namespace Quorlane::Game
