#pragma once

#include <string_view>

#include "engine/core/Geometry.h"

namespace Quorlane::Engine {

// Measures text as it will be drawn: the size of the block of lines (split at '\n') of
// UTF-8 text at a font size, in layout units. Empty text still has one line's height.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual Vector2 Measure(std::string_view utf8, float fontSize) const = 0;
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
