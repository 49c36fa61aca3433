#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/platform/Sprite.h"

namespace Quorlane::Engine {

enum class TextureFilter { Point, Bilinear };

// Decoded pixels as the renderer will upload them: 8 bits per channel with alpha, stored
// red, green, blue, alpha, the top row first (as images are stored; sprite rectangles
// count from the bottom and the renderer flips).
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
  TextureFilter filter = TextureFilter::Bilinear;
  bool mipmaps = true;

  // x from the left, y from the top.
  Color32 Pixel(int x, int y) const;
  void Fill(Color32 color);
};

// Owns the textures the renderer draws; sprites name them by id. Nothing is freed while
// a sprite may still name it: textures go only through Remove(), and Get() of a removed
// id is null. Ids are never reused.
//
// Renderers keep uploaded copies keyed by id and version. Handing a texture out for
// writing (the non-const Get) counts as a change and moves its version, so pixels edited
// in place are uploaded again; readers use the const Get.
class TextureStore {
 public:
  TextureId Add(Texture texture);
  const Texture* Get(TextureId id) const;
  Texture* Get(TextureId id);
  void Remove(TextureId id) { textures.erase(id); }
  std::size_t Count() const { return textures.size(); }
  // 0 for an id the store does not hold.
  std::uint64_t Version(TextureId id) const;

 private:
  struct Entry {
    Texture texture;
    std::uint64_t version = 1;
  };
  std::unordered_map<TextureId, Entry> textures;
  TextureId nextId = 1;
};

// A sprite cut from a texture: `rect` in pixels from the texture's lower-left corner,
// `pivot` a fraction of the rectangle. The rectangle is kept as given even where it
// reaches past the texture; the renderer clamps what it samples.
Sprite CutSprite(TextureId id, const Texture& texture, Rect rect, Vector2 pivot);

}  // namespace Quorlane::Engine
