#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/platform/TextMetrics.h"

namespace Quorlane::Engine::Codecs {

// Real text measurement with a TrueType font through SDL2_ttf, which needs no display.
// The font is opened once at a reference size and widths scale linearly with the font
// size, so a measure never depends on which sizes were asked before. When the font
// cannot be opened, the fixed-advance measurer stands in, with one log line.
class TtfTextMetrics final : public TextMetrics {
 public:
  static constexpr const char* DefaultFontPath =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr int ReferencePointSize = 64;

  explicit TtfTextMetrics(std::filesystem::path fontPath = DefaultFontPath);
  ~TtfTextMetrics() override;
  TtfTextMetrics(const TtfTextMetrics&) = delete;
  TtfTextMetrics& operator=(const TtfTextMetrics&) = delete;

  // False when the fixed-advance stand-in measures instead.
  bool UsesFont() const { return font != nullptr; }

  Vector2 Measure(std::string_view utf8, float fontSize) const override;

 private:
  struct Font;
  std::unique_ptr<Font> font;
  FixedAdvanceTextMetrics fallback;
};

}  // namespace Quorlane::Engine::Codecs
