#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/platform/Texture.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine::Testing {

// An object under `canvas` centred at `centre` from the canvas's lower left, `size` large.
inline UiObject& PlaceOnCanvas(Scene& scene, UiObject& canvas, const std::string& name,
                               Vector2 centre, Vector2 size) {
  UiObject& object = scene.CreateObject(name, &canvas);
  auto& layout = object.AddComponent<LayoutRect>();
  layout.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  layout.SetAnchoredPosition(centre);
  layout.SetSizeDelta(size);
  return object;
}

// A square texture painted pixel by pixel (x from the left, y from the top), added to the
// store, and the whole of it as a sprite pivoted at its centre.
inline Sprite AddPaintedTexture(TextureStore& store, int size,
                                const std::function<Color32(int x, int y)>& pixel,
                                TextureFilter filter, SpriteBorder border = {}) {
  Texture texture;
  texture.width = size;
  texture.height = size;
  texture.filter = filter;
  texture.pixels.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Color32 c = pixel(x, y);
      std::uint8_t* p = &texture.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  const Texture copy = texture;
  const TextureId id = store.Add(std::move(texture));
  Sprite sprite = CutSprite(id, copy, {0.0f, 0.0f, float(size), float(size)}, {0.5f, 0.5f});
  sprite.border = border;
  return sprite;
}

}  // namespace Quorlane::Engine::Testing
