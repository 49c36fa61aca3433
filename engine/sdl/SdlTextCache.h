#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Color32.h"
#include "engine/TextElement.h"

typedef struct _TTF_Font TTF_Font;

namespace Quorlane::Engine::Sdl {

// Text rendered once into textures of one SDL renderer and kept while it is drawn. A text
// is rendered white (its element's tint modulates it) at a whole pixel size, so an
// unchanged text at an unchanged size is never rendered again. Entries unused for
// `KeepFrames` frames are freed, so texts that came and went do not pile up.
class SdlTextCache {
 public:
  static constexpr std::uint64_t KeepFrames = 300;

  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    Color32 mod{255, 255, 255, 255};  // what the texture is modulated with now
    std::uint64_t lastUsed = 0;
  };

  SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontPath);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The texture of `text` at `pixelSize`, rendered now if it is not cached; null for an
  // empty text, or when the font is missing (logged once).
  Entry* Get(std::string_view text, int pixelSize, TextAlignment alignment);
  // Ends a drawn frame: frees what was not used for a while.
  void EndFrame();

  // How many texts were rendered so far, and how many are kept.
  int RenderCount() const { return renders; }
  std::size_t Size() const { return entries.size(); }

 private:
  TTF_Font* Font(int pixelSize);

  SDL_Renderer* renderer;
  std::filesystem::path fontPath;
  bool ttfStarted = false;
  bool fontMissing = false;
  std::map<int, TTF_Font*> fonts;
  std::unordered_map<std::string, Entry> entries;
  std::uint64_t frame = 0;
  int renders = 0;
};

}  // namespace Quorlane::Engine::Sdl
