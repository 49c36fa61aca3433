#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Color32.h"
#include "engine/ui/TextElement.h"

typedef struct _TTF_Font TTF_Font;

namespace Quorlane::Engine::Sdl {

// Text rendered once into textures of one SDL renderer and kept while it is drawn. A text
// is rendered white (its element's tint modulates it) at a whole pixel size, so an
// unchanged text at an unchanged size is never rendered again. Entries unused for
// `KeepFrames` frames are freed, so texts that came and went do not pile up.
//
// For renderers that pay for modulation (the software one), an entry also keeps its
// white glyphs as pixels (`keepGlyphs`) and makes one tinted copy of them once the text
// was drawn in the same tint two frames running; a text whose colour animates keeps the
// modulated copy. Other renderers keep only the texture.
class SdlTextCache {
 public:
  static constexpr std::uint64_t KeepFrames = 300;

  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    Color32 mod{255, 255, 255, 255};  // what the texture is modulated with now
    std::uint64_t lastUsed = 0;
    std::uint64_t serial = 0;       // never the same for two entries: what `texture` holds
    SDL_Surface* glyphs = nullptr;  // the white glyphs (RGBA32), kept to tint
    SDL_Texture* tinted = nullptr;  // the glyphs multiplied by `tintedWith`
    Color32 tintedWith;
    Color32 mod255{255, 255, 255, 255};  // the tinted copy's modulation: never changed
    Color32 askedTint;                   // the tint asked for in `askedFrame`
    std::uint64_t askedFrame = 0;
  };

  // An empty `displayFontPath` is the installed assets folder's display font; without it
  // the display face is drawn in the body font.
  SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontPath, bool keepGlyphs = true,
               std::filesystem::path displayFontPath = {});
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The texture of `text` at `pixelSize`, rendered now if it is not cached; null for an
  // empty text, or when the font is missing (logged once).
  Entry* Get(std::string_view text, int pixelSize, TextAlignment alignment,
             TextFace face = TextFace::Body);
  // The entry's glyphs already multiplied by `tint`, made now when the same tint was asked
  // for in the previous frame too; null until then, or without kept glyphs (modulate
  // `texture` instead).
  SDL_Texture* Tinted(Entry& entry, Color32 tint);
  // Ends a drawn frame: frees what was not used for a while.
  void EndFrame();

  // How many texts were rendered so far, and how many are kept.
  int RenderCount() const { return renders; }
  int TintCount() const { return tints; }
  std::size_t Size() const { return entries.size(); }

 private:
  TTF_Font* Font(TextFace face, int pixelSize);
  static void Free(Entry& entry);

  SDL_Renderer* renderer;
  std::filesystem::path fontPath;
  bool keepGlyphs;
  std::filesystem::path displayFontPath;
  bool ttfStarted = false;
  bool fontMissing = false;
  bool displayFontMissing = false;
  std::map<std::pair<TextFace, int>, TTF_Font*> fonts;
  std::unordered_map<std::string, Entry> entries;
  std::uint64_t frame = 0;
  std::uint64_t serials = 0;
  int renders = 0;
  int tints = 0;
};

}  // namespace Quorlane::Engine::Sdl
