#pragma once

#include <string_view>

#include "engine/core/Geometry.h"

namespace Quorlane::Engine {

// The typeface a text is set in: the body face for what is read, the display face for the
// logo and the headings. Where no display face is to be had, it is set in the body face.
enum class TextFace { Body, Display };

// Measures text as it will be drawn: the size of the block of lines (split at '\n') of
// UTF-8 text at a font size, in layout units. Empty text still has one line's height.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // In the body face.
  virtual Vector2 Measure(std::string_view utf8, float fontSize) const = 0;
  // In `face`; a measurer that knows one face measures every face in it.
  virtual Vector2 MeasureIn(TextFace face, std::string_view utf8, float fontSize) const {
    (void)face;
    return Measure(utf8, fontSize);
  }
};

// A deterministic stand-in for tests and headless runs: every code point advances half
// the font size, and a line is 1.2 font sizes high.
class FixedAdvanceTextMetrics final : public TextMetrics {
 public:
  static constexpr float AdvancePerFontSize = 0.5f;
  static constexpr float LineHeightPerFontSize = 1.2f;

  Vector2 Measure(std::string_view utf8, float fontSize) const override;
};

}  // namespace Quorlane::Engine
