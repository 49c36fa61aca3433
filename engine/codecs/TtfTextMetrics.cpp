/*
 * Measures text by asking SDL2_ttf for the width of each line at one reference size and scaling
 * the result to the requested size. The constructor opens the body font and, only if that
 * succeeds, tries the display font. Measure and MeasureIn then share one path, which picks a font
 * or, without a body font, the fixed-advance fallback.
 */
#include "engine/codecs/TtfTextMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "util/Log.h"
#include "util/Resources.h"

namespace Quorlane::Engine::Codecs {

using Quorlane::Libraries::Log;

struct TtfTextMetrics::Font {
  TTF_Font* handle = nullptr;
  int lineSkip = 0;

  // The font is closed first, because the last TTF_Quit shuts the library down and a font must not
  // be closed after that.
  ~Font() {
    TTF_CloseFont(handle);
    TTF_Quit();
  }
};

std::unique_ptr<TtfTextMetrics::Font> TtfTextMetrics::Open(const std::filesystem::path& path,
                                                           std::string& error) {
  if (TTF_Init() != 0) {
    error = fmt::format("SDL2_ttf did not start ({})", TTF_GetError());
    return nullptr;
  }
  TTF_Font* handle = TTF_OpenFont(path.string().c_str(), ReferencePointSize);
  if (!handle) {
    // No Font exists yet whose destructor would balance the TTF_Init above, so it is undone here.
    TTF_Quit();
    error = fmt::format("font {} not found", path.string());
    return nullptr;
  }
  auto font = std::make_unique<Font>();
  font->handle = handle;
  font->lineSkip = TTF_FontLineSkip(handle);
  return font;
}

namespace {

Vector2 MeasureWith(TTF_Font* font, int lineSkip, std::string_view utf8, float fontSize) {
  const float scale = fontSize / static_cast<float>(TtfTextMetrics::ReferencePointSize);
  int widest = 0;
  int lines = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = utf8.find('\n', start);
    // SDL2_ttf reads up to a terminating zero, which a view into the middle of the text does not
    // have.
    const std::string line(utf8.substr(start, end == std::string_view::npos ? end : end - start));
    int width = 0;
    int height = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &width, &height) == 0)
      widest = std::max(widest, width);
    ++lines;
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return {static_cast<float>(widest) * scale, static_cast<float>(lines * lineSkip) * scale};
}

}  // namespace

std::filesystem::path TtfTextMetrics::DisplayFontIn(const std::filesystem::path& assetsFolder) {
  const std::filesystem::path& folder =
      assetsFolder.empty() ? Libraries::Resources::AssetsFolder() : assetsFolder;
  return folder / DisplayFontResource;
}

bool TtfTextMetrics::IsDisplayFontFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return false;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return !error && size <= MaxDisplayFontBytes;
}

TtfTextMetrics::TtfTextMetrics(std::filesystem::path fontPath,
                               std::filesystem::path displayFontPath) {
  std::string error;
  font = Open(fontPath, error);
  if (!font) {
    Log::Error(
        fmt::format("Text metrics: {}; measuring with fixed advances. Install it or set "
                    "another font path",
                    error));
    return;
  }
  // Assets without the display font set headings in the body font.
  if (displayFontPath.empty())
    displayFontPath = DisplayFontIn();
  // A failure here leaves display null and logs nothing; MeasureIn then uses the body font.
  if (IsDisplayFontFile(displayFontPath))
    display = Open(displayFontPath, error);
}

// Defined here because unique_ptr needs the complete Font to delete it.
TtfTextMetrics::~TtfTextMetrics() = default;

Vector2 TtfTextMetrics::Measure(std::string_view utf8, float fontSize) const {
  return MeasureIn(TextFace::Body, utf8, fontSize);
}

Vector2 TtfTextMetrics::MeasureIn(TextFace face, std::string_view utf8, float fontSize) const {
  if (!font)
    return fallback.Measure(utf8, fontSize);
  const Font& used = face == TextFace::Display && display ? *display : *font;
  return MeasureWith(used.handle, used.lineSkip, utf8, fontSize);
}

}  // namespace Quorlane::Engine::Codecs
