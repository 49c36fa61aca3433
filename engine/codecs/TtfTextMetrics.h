#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/TextMetrics.h"

namespace Quorlane::Engine::Codecs {

// Real text measurement with TrueType fonts through SDL2_ttf, which needs no display.
// Each font is opened once at a reference size and widths scale linearly with the font
// size, so a measure never depends on which sizes were asked before. When the body font
// cannot be opened, the fixed-advance measurer stands in, with one log line; a display
// font that cannot be opened leaves the display face to the body font.
class TtfTextMetrics final : public TextMetrics {
 public:
  static constexpr const char* DefaultFontPath =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // The display face shipped with the game, under its assets folder.
  static constexpr const char* DisplayFontResource = "Fonts/CherryBomb-Regular.otf";
  static constexpr int ReferencePointSize = 64;

  // A display font larger than this is not read: it is not the one shipped.
  static constexpr std::uintmax_t MaxDisplayFontBytes = 8u << 20;

  // The display font in `assetsFolder`, or in the installed assets folder when none is given.
  static std::filesystem::path DisplayFontIn(const std::filesystem::path& assetsFolder = {});
  // Whether `path` is a display font to open: a plain file (no pipe that could block the
  // read) of a bounded size.
  static bool IsDisplayFontFile(const std::filesystem::path& path);

  explicit TtfTextMetrics(std::filesystem::path fontPath = DefaultFontPath,
                          std::filesystem::path displayFontPath = {});
  ~TtfTextMetrics() override;
  TtfTextMetrics(const TtfTextMetrics&) = delete;
  TtfTextMetrics& operator=(const TtfTextMetrics&) = delete;

  // False when the fixed-advance stand-in measures instead.
  bool UsesFont() const { return font != nullptr; }
  // False when the display face is set in the body font.
  bool UsesDisplayFont() const { return display != nullptr; }

  Vector2 Measure(std::string_view utf8, float fontSize) const override;
  Vector2 MeasureIn(TextFace face, std::string_view utf8, float fontSize) const override;

 private:
  struct Font;
  // Each open font holds one start of SDL2_ttf, so that the last one closed stops it.
  static std::unique_ptr<Font> Open(const std::filesystem::path& path, std::string& error);

  std::unique_ptr<Font> font;
  std::unique_ptr<Font> display;
  FixedAdvanceTextMetrics fallback;
};

}  // namespace Quorlane::Engine::Codecs
