/*
 * Sizes text without any font, by counting code points: the longest line gives the width and the
 * number of lines the height.
 */
#include "engine/platform/TextMetrics.h"

#include <algorithm>

namespace Quorlane::Engine {

Vector2 FixedAdvanceTextMetrics::Measure(std::string_view utf8, float fontSize) const {
  int lines = 1;
  int widest = 0;
  int current = 0;
  for (const char byte : utf8) {
    if (byte == '\n') {
      widest = std::max(widest, current);
      current = 0;
      ++lines;
    } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
      ++current;  // count lead bytes only: one per code point
    }
  }
  // The last line has no '\n' to close it, so it is compared here: "ab\nabcd" at size 10 measures
  // 20 by 24.
  widest = std::max(widest, current);
  return {static_cast<float>(widest) * fontSize * AdvancePerFontSize,
          static_cast<float>(lines) * fontSize * LineHeightPerFontSize};
}

}  // namespace Quorlane::Engine
