#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "util/Color.h"

namespace Quorlane::Engine {

// A colour with 8 bits per channel, as mesh vertices carry it.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  static Color32 From(const Quorlane::Libraries::Color& color) {
    auto channel = [](float value) {
      return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  }

  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace Quorlane::Engine
