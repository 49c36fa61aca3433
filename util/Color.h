/*
 * Holds a colour as four floats, transparent black by default, with constants usable at compile
 * time.
 */
#pragma once

namespace Quorlane::Libraries {

// Red, green, blue, alpha, each 0 to 1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Compares channels exactly, with no tolerance for rounding.
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace Quorlane::Libraries
