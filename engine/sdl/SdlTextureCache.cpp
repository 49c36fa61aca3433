/*
 * Uploads a store's textures to one SDL renderer on demand and hands out the cached uploads. Get
 * compares the store's current version with the one saved in the entry, so a changed texture is
 * uploaded afresh, while Prune drops entries whose version has become 0. The cache must be
 * destroyed before its renderer, because SDL_DestroyRenderer frees the renderer's textures itself.
 */
#include "engine/sdl/SdlTextureCache.h"

#include <utility>

#include <fmt/format.h>

#include "util/Log.h"

namespace Quorlane::Engine::Sdl {

SdlTextureCache::~SdlTextureCache() {
  for (auto& [id, entry] : entries)
    SDL_DestroyTexture(entry.texture);
}

SdlTextureCache::Entry* SdlTextureCache::Get(TextureStore& store, TextureId id) {
  const std::uint64_t version = store.Version(id);
  auto it = entries.find(id);
  // Version 0 is never a hit: an id the store has dropped falls through and loses its old upload
  // here.
  if (it != entries.end() && it->second.version == version && version != 0)
    return &it->second;
  if (it != entries.end()) {
    SDL_DestroyTexture(it->second.texture);
    entries.erase(it);
  }
  const Texture* texture = std::as_const(store).Get(id);
  // Four bytes a pixel: a 64 x 32 texture needs at least 8192, or SDL_UpdateTexture would read
  // past the buffer.
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->pixels.size() <
          static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4)
    return nullptr;
  // RGBA32 is the byte order red, green, blue, alpha on every host, as the engine stores.
  SDL_Texture* uploaded = SDL_CreateTexture(
      renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width, texture->height);
  if (!uploaded) {
    Quorlane::Libraries::Log::Error(fmt::format("Renderer: texture {} ({} x {}) not uploaded: {}",
                                                id, texture->width, texture->height,
                                                SDL_GetError()));
    return nullptr;
  }
  SDL_UpdateTexture(uploaded, nullptr, texture->pixels.data(), texture->width * 4);
  SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(uploaded, texture->filter == TextureFilter::Point ? SDL_ScaleModeNearest
                                                                            : SDL_ScaleModeLinear);
  ++uploads;
  // The pixels may go only now that SDL_UpdateTexture has read them.
  if (releasePixels)
    store.ReleasePixels(id);
  Entry entry;
  entry.texture = uploaded;
  entry.width = texture->width;
  entry.height = texture->height;
  entry.version = version;
  // Rehashing does not move unordered_map elements, so the pointer holds until this entry is
  // erased.
  return &entries.emplace(id, entry).first->second;
}

void SdlTextureCache::Prune(const TextureStore& store) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (store.Version(it->first) == 0) {
      SDL_DestroyTexture(it->second.texture);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Quorlane::Engine::Sdl
