#include "engine/sdl/SdlTextCache.h"

#include <SDL_ttf.h>

#include <fmt/format.h>

#include "util/Log.h"

namespace Quorlane::Engine::Sdl {

using Quorlane::Libraries::Log;

namespace {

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

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontPath)
    : renderer(renderer), fontPath(std::move(fontPath)) {
  ttfStarted = TTF_Init() == 0;
  if (!ttfStarted) {
    Log::Error(
        fmt::format("Text: SDL2_ttf did not start ({}); no text will be drawn", TTF_GetError()));
    fontMissing = true;
  }
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, entry] : entries)
    SDL_DestroyTexture(entry.texture);
  for (auto& [size, font] : fonts)
    TTF_CloseFont(font);
  if (ttfStarted)
    TTF_Quit();
}

TTF_Font* SdlTextCache::Font(int pixelSize) {
  if (fontMissing)
    return nullptr;
  if (auto it = fonts.find(pixelSize); it != fonts.end())
    return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath.string().c_str(), pixelSize);
  if (!font) {
    fontMissing = true;
    Log::Error(
        fmt::format("Text: font {} not found; no text will be drawn. Install "
                    "fonts-dejavu-core or set another font path",
                    fontPath.string()));
    return nullptr;
  }
  fonts.emplace(pixelSize, font);
  return font;
}

SdlTextCache::Entry* SdlTextCache::Get(std::string_view text, int pixelSize,
                                       TextAlignment alignment) {
  if (text.empty() || pixelSize <= 0)
    return nullptr;
  const bool multiline = text.find('\n') != std::string_view::npos;
  const int align = multiline ? WrappedAlign(alignment) : TTF_WRAPPED_ALIGN_LEFT;
  std::string key = fmt::format("{}|{}|", pixelSize, align);
  key.append(text);
  if (auto it = entries.find(key); it != entries.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }

  TTF_Font* font = Font(pixelSize);
  if (!font)
    return nullptr;
  const std::string owned(text);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (multiline) {
    TTF_SetFontWrappedAlign(font, align);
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
  SDL_FreeSurface(surface);
  if (!texture)
    return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  entry.texture = texture;
  entry.lastUsed = frame;
  return &entries.emplace(std::move(key), entry).first->second;
}

void SdlTextCache::EndFrame() {
  for (auto it = entries.begin(); it != entries.end();) {
    if (frame - it->second.lastUsed > KeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
  ++frame;
}

}  // namespace Quorlane::Engine::Sdl
