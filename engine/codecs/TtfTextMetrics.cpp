#include "engine/codecs/TtfTextMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "util/Log.h"

namespace Quorlane::Engine::Codecs {

using Quorlane::Libraries::Log;

struct TtfTextMetrics::Font {
  TTF_Font* handle = nullptr;
  int lineSkip = 0;

  ~Font() {
    TTF_CloseFont(handle);
    TTF_Quit();
  }
};

TtfTextMetrics::TtfTextMetrics(std::filesystem::path fontPath) {
  if (TTF_Init() != 0) {
    Log::Error(
        fmt::format("Text metrics: SDL2_ttf did not start ({}); measuring with fixed "
                    "advances",
                    TTF_GetError()));
    return;
  }
  TTF_Font* handle = TTF_OpenFont(fontPath.string().c_str(), ReferencePointSize);
  if (!handle) {
    TTF_Quit();
    Log::Error(
        fmt::format("Text metrics: font {} not found; measuring with fixed advances. "
                    "Install it or set another font path",
                    fontPath.string()));
    return;
  }
  font = std::make_unique<Font>();
  font->handle = handle;
  font->lineSkip = TTF_FontLineSkip(handle);
}

TtfTextMetrics::~TtfTextMetrics() = default;

Vector2 TtfTextMetrics::Measure(std::string_view utf8, float fontSize) const {
  if (!font)
    return fallback.Measure(utf8, fontSize);
  const float scale = fontSize / static_cast<float>(ReferencePointSize);
  int widest = 0;
  int lines = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = utf8.find('\n', start);
    const std::string line(utf8.substr(start, end == std::string_view::npos ? end : end - start));
    int width = 0;
    int height = 0;
    if (!line.empty() && TTF_SizeUTF8(font->handle, line.c_str(), &width, &height) == 0)
      widest = std::max(widest, width);
    ++lines;
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return {static_cast<float>(widest) * scale, static_cast<float>(lines * font->lineSkip) * scale};
}

}  // namespace Quorlane::Engine::Codecs
