#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/core/Color32.h"
#include "engine/platform/Texture.h"

namespace Quorlane::Engine::Sdl {

// The engine's textures uploaded to one SDL renderer: lazily, on first draw, again when
// the store's version of a texture moves, and freed once the store no longer holds it.
// With `releasePixels` (a renderer that never reads the store's pixels past the upload)
// the store lets a decoded picture's pixels go once they are uploaded.
class SdlTextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t version = 0;
    Color32 mod{255, 255, 255, 255};  // what the texture is modulated with now
  };

  explicit SdlTextureCache(SDL_Renderer* renderer, bool releasePixels = false)
      : renderer(renderer), releasePixels(releasePixels) {}
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // Null when the store does not hold `id` or the upload failed.
  Entry* Get(TextureStore& store, TextureId id);
  // Frees the uploads of textures removed from the store.
  void Prune(const TextureStore& store);

  int UploadCount() const { return uploads; }
  std::size_t Size() const { return entries.size(); }

 private:
  SDL_Renderer* renderer;
  bool releasePixels;
  std::unordered_map<TextureId, Entry> entries;
  int uploads = 0;
};

}  // namespace Quorlane::Engine::Sdl
