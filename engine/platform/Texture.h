#pragma once

#include <cstdint>
#include <memory>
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
  // The encoded image `pixels` were decoded from, set by the decoder: a store may let the
  // pixels go and decode them again from it when they are asked for. Whoever changes the
  // pixels after decoding clears it.
  std::shared_ptr<const std::vector<std::uint8_t>> encoded;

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
//
// A renderer that keeps its own upload and never reads the pixels again releases them: a
// decoded picture then does not sit in memory twice. Released pixels that came from an
// encoded image are decoded again (by the platform's decoder) when next asked for, so
// every reader still sees them; pixels made in code are always kept.
class TextureStore {
 public:
  TextureId Add(Texture texture);
  const Texture* Get(TextureId id) const;
  Texture* Get(TextureId id);
  void Remove(TextureId id) { textures.erase(id); }
  std::size_t Count() const { return textures.size(); }
  // 0 for an id the store does not hold.
  std::uint64_t Version(TextureId id) const;
  // Frees the pixels of `id` when they can be decoded again; the version stays.
  void ReleasePixels(TextureId id);
  // Whether the pixels of `id` are in memory now.
  bool HoldsPixels(TextureId id) const;

 private:
  struct Entry {
    Texture texture;
    std::uint64_t version = 1;
    bool released = false;
  };
  static void Restore(Entry& entry);
  // Mutable: a const Get decodes released pixels again.
  mutable std::unordered_map<TextureId, Entry> textures;
  TextureId nextId = 1;
};

// A sprite cut from a texture: `rect` in pixels from the texture's lower-left corner,
// `pivot` a fraction of the rectangle. The rectangle is kept as given even where it
// reaches past the texture; the renderer clamps what it samples.
Sprite CutSprite(TextureId id, const Texture& texture, Rect rect, Vector2 pivot);

}  // namespace Quorlane::Engine
