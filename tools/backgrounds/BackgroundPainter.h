#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quorlane::Tools {

// An 8-bit RGB picture, rows top to bottom.
struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height * 3
};

// Paints a calm backdrop for one level set from its colour: a sky-like vertical gradient, a
// soft glow, drifting light discs and layered rolling hills in darker shades, finished with
// a light vignette. Everything stays dark enough for white tiles and text on top; no text is
// drawn. The picture's name seeds the layout, so each set gets its own picture and the same
// name always gives the same bytes.
class BackgroundPainter {
 public:
  static RgbImage Paint(std::string_view color, std::string_view name, int width = 1080,
                        int height = 1920);
  // Each pixel repeated factor times across and down. Pictures are painted at half size and
  // doubled: they hold only soft shapes, and the repeated pixels keep each PNG small.
  static RgbImage Enlarge(const RgbImage& image, int factor);
  // Box-filtered shrink by a whole factor.
  static RgbImage Shrink(const RgbImage& image, int factor);
  // PNG bytes, every row filtered alike and deflated at the strongest level.
  static std::vector<std::uint8_t> EncodePng(const RgbImage& image);
};

}  // namespace Quorlane::Tools
