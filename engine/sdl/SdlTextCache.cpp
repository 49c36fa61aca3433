/*
 * Renders texts through SDL_ttf into white textures and keeps them between frames. Get finds an
 * entry or renders it, opening the font through Font on a miss; Tinted can then supply a copy with
 * the colour multiplied in. The cache owns fonts, textures and surfaces, and callers only borrow
 * them. EndFrame belongs once at the end of each frame: it frees entries long unused and advances
 * the frame number that ages and repeated tints are measured by.
 */
#include "engine/sdl/SdlTextCache.h"

#include <SDL_ttf.h>

#include <fmt/format.h>

#include <vector>

#include "engine/codecs/TtfTextMetrics.h"

#include "util/Log.h"

namespace Quorlane::Engine::Sdl {

using Quorlane::Libraries::Log;

namespace {

// Only the horizontal part counts, so UpperLeft and LowerLeft share one render; the centred
// alignments fall to the default.
int WrappedAlign(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontPath, bool keepGlyphs,
                           std::filesystem::path displayFontPath)
    : renderer(renderer),
      fontPath(std::move(fontPath)),
      keepGlyphs(keepGlyphs),
      displayFontPath(displayFontPath.empty() ? Codecs::TtfTextMetrics::DisplayFontIn()
                                              : std::move(displayFontPath)) {
  // Tests the member, because the parameter of the same name may have been moved from.
  displayFontMissing = !Codecs::TtfTextMetrics::IsDisplayFontFile(this->displayFontPath);
  ttfStarted = TTF_Init() == 0;
  if (!ttfStarted) {
    Log::Error(
        fmt::format("Text: SDL2_ttf did not start ({}); no text will be drawn", TTF_GetError()));
    // Makes Font return null from the start, so no SDL_ttf font call follows a failed start.
    fontMissing = true;
  }
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, entry] : entries)
    Free(entry);
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [size, font] : fonts)
    TTF_CloseFont(font);
  if (ttfStarted)
    TTF_Quit();
}

// Opens each face and size once. A failed open is remembered for every size, so a missing body
// font is logged once and not looked for again.
TTF_Font* SdlTextCache::Font(TextFace face, int pixelSize) {
  if (fontMissing)
    return nullptr;
  // Assets without the display font draw headings in the body font.
  if (face == TextFace::Display && displayFontMissing)
    face = TextFace::Body;
  const auto key = std::make_pair(face, pixelSize);
  if (auto it = fonts.find(key); it != fonts.end())
    return it->second;
  if (face == TextFace::Display) {
    TTF_Font* font = TTF_OpenFont(displayFontPath.string().c_str(), pixelSize);
    if (font) {
      fonts.emplace(key, font);
      return font;
    }
    displayFontMissing = true;
    // Recurses one level at most, since the body face never takes this branch.
    return Font(TextFace::Body, pixelSize);
  }
  TTF_Font* font = TTF_OpenFont(fontPath.string().c_str(), pixelSize);
  if (!font) {
    fontMissing = true;
    Log::Error(
        fmt::format("Text: font {} not found; no text will be drawn. Install "
                    "fonts-dejavu-core or set another font path",
                    fontPath.string()));
    return nullptr;
  }
  fonts.emplace(key, font);
  return font;
}

SdlTextCache::Entry* SdlTextCache::Get(std::string_view text, int pixelSize,
                                       TextAlignment alignment, TextFace face) {
  if (text.empty() || pixelSize <= 0)
    return nullptr;
  const bool multiline = text.find('\n') != std::string_view::npos;
  // Alignment changes nothing within a single line, so all alignments of such a text share one key
  // and one texture.
  const int align = multiline ? WrappedAlign(alignment) : TTF_WRAPPED_ALIGN_LEFT;
  std::string key = fmt::format("{}|{}|{}|", static_cast<int>(face), pixelSize, align);
  key.append(text);
  if (auto it = entries.find(key); it != entries.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }

  TTF_Font* font = Font(face, pixelSize);
  if (!font)
    return nullptr;
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  const std::string owned(text);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (multiline) {
    // The alignment is state of the font, shared by all texts of this face and size, so it is set
    // before each wrapped render.
    TTF_SetFontWrappedAlign(font, align);
    // A wrap length of 0 breaks lines at newlines only.
    surface = TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), white, 0);
  } else {
    surface = TTF_RenderUTF8_Blended(font, owned.c_str(), white);
  }
  ++renders;
  if (!surface)
    return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  Entry entry;
  entry.width = surface->w;
  entry.height = surface->h;
  if (keepGlyphs)
    entry.glyphs = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!texture) {
    SDL_FreeSurface(entry.glyphs);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  entry.texture = texture;
  entry.lastUsed = frame;
  // A text dropped and rendered again gets a new serial, which tells the two renders apart.
  entry.serial = ++serials;
  return &entries.emplace(std::move(key), entry).first->second;
}

// Returns null until the same tint is asked for in two consecutive frames, so a colour that
// changes every frame never costs a copy. Asked for red in frames 10 and 11, it returns null in 10
// and builds the copy in 11.
SDL_Texture* SdlTextCache::Tinted(Entry& entry, Color32 tint) {
  if (entry.tinted && entry.tintedWith == tint)
    return entry.tinted;
  // Must be worked out before the request is recorded below, which overwrites the frame it
  // compares.
  const bool askedLastFrame = entry.askedTint == tint && entry.askedFrame + 1 == frame;
  if (entry.askedFrame != frame || !(entry.askedTint == tint)) {
    entry.askedTint = tint;
    entry.askedFrame = frame;
  }
  if (!askedLastFrame || !entry.glyphs)
    return nullptr;
  SDL_Surface* glyphs = entry.glyphs;
  SDL_Texture* tinted = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, glyphs->w, glyphs->h);
  if (!tinted)
    return nullptr;
  // As the blitter modulates: each channel times the tint's, divided by 255, truncated.
  const std::size_t rowBytes = static_cast<std::size_t>(glyphs->w) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(glyphs->h));
  const std::uint8_t mod[4] = {tint.r, tint.g, tint.b, tint.a};
  for (int y = 0; y < glyphs->h; ++y) {
    // Rows are stepped by pitch, as a surface may pad them; the copy is packed.
    const auto* from = static_cast<const std::uint8_t*>(glyphs->pixels) +
                       static_cast<std::ptrdiff_t>(y) * glyphs->pitch;
    std::uint8_t* to = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    for (std::size_t at = 0; at < rowBytes; ++at)
      to[at] = static_cast<std::uint8_t>((static_cast<unsigned>(from[at]) * mod[at % 4]) / 255u);
  }
  SDL_UpdateTexture(tinted, nullptr, pixels.data(), static_cast<int>(rowBytes));
  SDL_SetTextureBlendMode(tinted, SDL_BLENDMODE_BLEND);
  // The old copy goes only once its replacement exists, so a failed creation leaves it usable for
  // its own tint.
  if (entry.tinted)
    SDL_DestroyTexture(entry.tinted);
  entry.tinted = tinted;
  entry.tintedWith = tint;
  ++tints;
  return tinted;
}

void SdlTextCache::Free(Entry& entry) {
  SDL_DestroyTexture(entry.texture);
  if (entry.tinted)
    SDL_DestroyTexture(entry.tinted);
  if (entry.glyphs)
    SDL_FreeSurface(entry.glyphs);
  entry = {};
}

void SdlTextCache::EndFrame() {
  for (auto it = entries.begin(); it != entries.end();) {
    // An entry last used in frame 10 survives the end of frame 10 + KeepFrames and is freed one
    // frame later.
    if (frame - it->second.lastUsed > KeepFrames) {
      Free(it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
  ++frame;
}

}  // namespace Quorlane::Engine::Sdl
