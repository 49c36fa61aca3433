/*
 * Reads and fills pixel buffers, and keeps textures by id while letting decoded pixels be dropped
 * and rebuilt. ReleasePixels frees a buffer whose encoded image is still held, and either Get goes
 * through Restore, which decodes it again before the pointer is handed out. The writable Get also
 * moves the version and lets the encoded image go, so from then on those pixels stay in memory.
 */
#include "engine/platform/Texture.h"

#include <cassert>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/ImageDecoder.h"
#include "engine/platform/Platform.h"
#include "util/Log.h"

namespace Quorlane::Engine {

Color32 Texture::Pixel(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  // Rows follow one another at 4 bytes a pixel: in a texture 10 wide, x = 3, y = 2 starts at byte
  // (2 * 10 + 3) * 4 = 92.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         4;
  return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

void Texture::Fill(Color32 color) {
  // The buffer takes its size from width and height, so both must be set before the call.
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t at = 0; at < pixels.size(); at += 4) {
    pixels[at] = color.r;
    pixels[at + 1] = color.g;
    pixels[at + 2] = color.b;
    pixels[at + 3] = color.a;
  }
}

TextureId TextureStore::Add(Texture texture) {
  const TextureId id = nextId++;
  textures.emplace(id, Entry{std::move(texture)});
  return id;
}

const Texture* TextureStore::Get(TextureId id) const {
  auto it = textures.find(id);
  if (it == textures.end())
    return nullptr;
  Restore(it->second);
  return &it->second.texture;
}

Texture* TextureStore::Get(TextureId id) {
  auto it = textures.find(id);
  if (it == textures.end())
    return nullptr;
  // Must come before the reset below, since released pixels are decoded from the very image that
  // the reset lets go.
  Restore(it->second);
  ++it->second.version;
  // Written in place: the encoded image no longer makes these pixels.
  it->second.texture.encoded.reset();
  return &it->second.texture;
}

void TextureStore::ReleasePixels(TextureId id) {
  auto it = textures.find(id);
  if (it == textures.end() || it->second.released || !it->second.texture.encoded)
    return;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(it->second.texture.pixels);
  it->second.released = true;
}

bool TextureStore::HoldsPixels(TextureId id) const {
  auto it = textures.find(id);
  return it != textures.end() && !it->second.released;
}

void TextureStore::Restore(Entry& entry) {
  if (!entry.released)
    return;
  entry.released = false;
  Texture& texture = entry.texture;
  Texture decoded;
  decoded.filter = texture.filter;
  decoded.mipmaps = texture.mipmaps;
  // A decode of another size counts as a failure: Pixel indexes by the recorded width and height,
  // so the buffer has to match them.
  if (Platform::Images().LoadImage(decoded, *texture.encoded) && decoded.width == texture.width &&
      decoded.height == texture.height) {
    texture.pixels = std::move(decoded.pixels);
    return;
  }
  // Kept empty from now on (a renderer draws nothing of it) rather than decoded each frame.
  texture.encoded.reset();
  Quorlane::Libraries::Log::Error(fmt::format("Textures: a {} x {} picture did not decode again",
                                              texture.width, texture.height));
}

std::uint64_t TextureStore::Version(TextureId id) const {
  auto it = textures.find(id);
  return it == textures.end() ? 0 : it->second.version;
}

Sprite CutSprite(TextureId id, const Texture& texture, Rect rect, Vector2 pivot) {
  Sprite sprite;
  sprite.texture = id;
  sprite.textureSize = {static_cast<float>(texture.width), static_cast<float>(texture.height)};
  sprite.rect = rect;
  sprite.pivot = pivot;
  return sprite;
}

}  // namespace Quorlane::Engine
