/*
 * Paints a landscape-like picture from a colour and a name, and resizes and encodes such pictures.
 * Paint seeds its random numbers from the name, fixes the glow, discs and hills up front, then
 * composes each pixel from back to front: sky, glow, discs, hills and darkened corners. Colours
 * stay floating point until the pixel is stored as three bytes, row by row without padding.
 * Enlarge, Shrink and EncodePng rely on that same layout.
 */
#include "tools/backgrounds/BackgroundPainter.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "util/Random.h"

namespace Quorlane::Tools {
namespace {

// Channels run from 0 to 1. Hue rotation can push them outside that range; they are clamped only
// when a pixel is stored.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

// t = 0 gives a and t = 1 gives b; t is not clamped, so callers keep it in that range.
Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, float k) {
  return {a.r * k, a.g * k, a.b * k};
}

// Skips the first character and reads three pairs of hex digits: "#80FF00" gives 128/255, 1 and 0.
// A pair that runs past the end counts as 0.5, and a character that is no hex digit counts as 0,
// so no input throws.
Rgb ParseColor(std::string_view text) {
  const auto hex = [&](std::size_t i) {
    const auto digit = [](char c) {
      if (c >= '0' && c <= '9')
        return c - '0';
      if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
      if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
      return 0;
    };
    return i + 1 < text.size() ? static_cast<float>(digit(text[i]) * 16 + digit(text[i + 1])) / 255
                               : 0.5f;
  };
  return {hex(1), hex(3), hex(5)};
}

// Hue rotation in RGB space (Rodrigues around the grey axis); keeps brightness roughly.
Rgb RotateHue(Rgb c, float degrees) {
  // The three factors of each row add up to cosA + 3k = 1, so a grey stays as it is at any angle.
  const float a = degrees * 3.14159265f / 180.0f;
  const float cosA = std::cos(a), sinA = std::sin(a);
  const float k = (1.0f - cosA) / 3.0f;
  const float s = std::sqrt(1.0f / 3.0f) * sinA;
  return {c.r * (cosA + k) + c.g * (k - s) + c.b * (k + s),
          c.r * (k + s) + c.g * (cosA + k) + c.b * (k - s),
          c.r * (k - s) + c.g * (k + s) + c.b * (cosA + k)};
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Turns the name into a repeatable seed. The cast to unsigned char gives bytes from 0x80 up the
// same value whether char is signed or not.
std::uint64_t NameSeed(std::string_view name) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (char c : name)
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

struct Disc {
  float x, y, radius, alpha;
};

// A ridge line: its y at column x is base plus the sum of amplitude * sin(frequency * x + phase)
// over three waves. Heights are in pixels counted downwards, frequencies in radians per pixel.
struct Hill {
  float base, amplitude[3], frequency[3], phase[3];
  Rgb color;
};

}  // namespace

RgbImage BackgroundPainter::Paint(std::string_view color, std::string_view name, int width,
                                  int height) {
  // The picture depends on the order of the draws below. Adding, removing or moving one changes
  // everything drawn after it, for each name.
  Libraries::Random random(NameSeed(name));
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const Rgb base = ParseColor(color);
  const Rgb white{1, 1, 1};

  const Rgb top = Mix(RotateHue(base, 14.0f), white, 0.22f);
  const Rgb middle = base;
  const Rgb bottom = Scale(RotateHue(base, -10.0f), 0.45f);
  const Rgb glowColor = Mix(RotateHue(base, 30.0f), white, 0.65f);

  const float glowX = w * (0.25f + 0.5f * random.NextFloat());
  const float glowY = h * (0.14f + 0.14f * random.NextFloat());
  const float glowRadius = w * (0.45f + 0.2f * random.NextFloat());

  std::vector<Disc> discs(static_cast<std::size_t>(random.Range(12, 20)));
  for (auto& disc : discs) {
    disc.x = w * random.NextFloat();
    disc.y = h * 0.7f * random.NextFloat();
    // Multiplying two draws favours small discs: two middling draws of 0.5 give 0.03 + 0.16 * 0.25
    // = 0.07 of the width, while the limit is 0.19.
    disc.radius = w * (0.03f + 0.16f * random.NextFloat() * random.NextFloat());
    disc.alpha = 0.04f + 0.08f * random.NextFloat();
  }

  std::vector<Hill> hills(static_cast<std::size_t>(random.Range(3, 5)));
  for (std::size_t i = 0; i < hills.size(); ++i) {
    // Runs from 0 for the farthest hill to 1 for the nearest; three hills get bases at 0.66, 0.76
    // and 0.86 of the height. The division needs at least two hills.
    const float depth = static_cast<float>(i) / static_cast<float>(hills.size() - 1);
    auto& hill = hills[i];
    hill.base = h * (0.66f + 0.2f * depth);
    for (int k = 0; k < 3; ++k) {
      // Long, low swells: the first sine sets the hill, the others only ripple it.
      hill.amplitude[k] = h * (0.03f - 0.011f * k) * (0.6f + 0.6f * random.NextFloat());
      // Counted in waves across the picture: the first sine makes 0.4 to 0.9 of a wave, the third
      // 2.2 to 2.7.
      hill.frequency[k] = (0.4f + 0.9f * k + 0.5f * random.NextFloat()) * 2.0f * 3.14159265f / w;
      hill.phase[k] = 6.2831853f * random.NextFloat();
    }
    // Far hills fade into the sky; near ones are the deepest shade.
    hill.color = Mix(Mix(top, base, 0.6f), Scale(bottom, 0.8f), 0.25f + 0.75f * depth);
  }

  RgbImage image{width, height,
                 std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                           static_cast<std::size_t>(height) * 3)};

  // Ridge heights depend on the column alone, so they are worked out once here, one row of width
  // entries per hill, instead of again for each pixel.
  std::vector<float> ridge(hills.size() * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < hills.size(); ++i) {
    for (int x = 0; x < width; ++x) {
      float y = hills[i].base;
      for (int k = 0; k < 3; ++k) {
        y += hills[i].amplitude[k] * std::sin(hills[i].frequency[k] * x + hills[i].phase[k]);
      }
      ridge[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = y;
    }
  }

  for (int y = 0; y < height; ++y) {
    const float v = static_cast<float>(y) / h;
    // Both halves give the middle colour at v = 0.5, so there is no seam.
    const Rgb sky = v < 0.5f ? Mix(top, middle, Smooth(0.0f, 0.5f, v))
                             : Mix(middle, bottom, Smooth(0.5f, 1.0f, v));
    for (int x = 0; x < width; ++x) {
      const float fx = static_cast<float>(x);
      const float fy = static_cast<float>(y);
      Rgb c = sky;

      const float gd = std::hypot(fx - glowX, fy - glowY) / glowRadius;
      // The glow is strongest at its centre, at 0.32, and has fallen to about 0.035 one radius
      // away.
      c = Mix(c, glowColor, 0.32f * std::exp(-2.2f * gd * gd));

      for (const auto& disc : discs) {
        // A cheap box test that spares the square root for pixels the disc cannot reach.
        if (std::abs(fx - disc.x) > disc.radius || std::abs(fy - disc.y) > disc.radius)
          continue;
        const float d = std::hypot(fx - disc.x, fy - disc.y);
        // Full strength out to 55% of the radius, then fading to nothing at the rim.
        const float edge = 1.0f - Smooth(disc.radius * 0.55f, disc.radius, d);
        if (edge > 0.0f)
          c = Mix(c, white, disc.alpha * edge);
      }

      // Far to near, so a nearer hill paints over those behind it.
      for (std::size_t i = 0; i < hills.size(); ++i) {
        const float ridgeY =
            ridge[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        // Softens the ridge over two pixels: a pixel exactly on the line is half covered.
        const float cover = Smooth(ridgeY - 1.0f, ridgeY + 1.0f, fy);
        if (cover > 0.0f) {
          // A faint rim of light along each ridge, then the hill darkens toward its foot.
          const float shade = 1.0f - 0.18f * Smooth(ridgeY, ridgeY + h * 0.25f, fy);
          c = Mix(c, Scale(hills[i].color, shade), cover);
        }
      }

      // Distances run from -1 to 1 across the picture, so the squared sum is 0 in the centre and 2
      // in a corner. Darkening starts at 0.5 and reaches its full 22% at 1.6; the middle of an
      // edge, at 1, keeps about 90% of its light.
      const float dx = (fx / w - 0.5f) * 2.0f;
      const float dy = (fy / h - 0.5f) * 2.0f;
      c = Scale(c, 1.0f - 0.22f * Smooth(0.5f, 1.6f, dx * dx + dy * dy));

      auto* pixel = &image.Pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)) *
                                  3];
      const float channels[3] = {c.r, c.g, c.b};
      for (int k = 0; k < 3; ++k) {
        // The added 0.5 makes the cast round instead of cut: a channel of 0.5 becomes 127.5 + 0.5
        // = 128.
        const float value = std::clamp(channels[k], 0.0f, 1.0f) * 255.0f + 0.5f;
        pixel[k] = static_cast<std::uint8_t>(std::min(255.0f, value));
      }
    }
  }
  return image;
}

// Repeats each pixel as a block of factor by factor. Integer division picks the source: with a
// factor of 3, columns 0 to 2 read source column 0.
RgbImage BackgroundPainter::Enlarge(const RgbImage& image, int factor) {
  RgbImage large{image.Width * factor, image.Height * factor, {}};
  large.Pixels.reserve(static_cast<std::size_t>(large.Width) *
                       static_cast<std::size_t>(large.Height) * 3);
  for (int y = 0; y < large.Height; ++y) {
    const auto* row = &image.Pixels[static_cast<std::size_t>(y / factor) *
                                    static_cast<std::size_t>(image.Width) * 3];
    for (int x = 0; x < large.Width; ++x) {
      const auto* pixel = row + static_cast<std::size_t>(x / factor) * 3;
      large.Pixels.insert(large.Pixels.end(), pixel, pixel + 3);
    }
  }
  return large;
}

// Averages each block of factor by factor pixels, channel by channel. The factor must not be zero.
// Columns and rows that do not fill a block are dropped: a width of 10 with a factor of 4 gives 2,
// and the last two columns go unread.
RgbImage BackgroundPainter::Shrink(const RgbImage& image, int factor) {
  RgbImage small{image.Width / factor, image.Height / factor, {}};
  small.Pixels.resize(static_cast<std::size_t>(small.Width) *
                      static_cast<std::size_t>(small.Height) * 3);
  for (int y = 0; y < small.Height; ++y) {
    for (int x = 0; x < small.Width; ++x) {
      for (int k = 0; k < 3; ++k) {
        int sum = 0;
        for (int sy = 0; sy < factor; ++sy) {
          for (int sx = 0; sx < factor; ++sx) {
            sum += image.Pixels[(static_cast<std::size_t>(y * factor + sy) *
                                     static_cast<std::size_t>(image.Width) +
                                 static_cast<std::size_t>(x * factor + sx)) *
                                    3 +
                                static_cast<std::size_t>(k)];
          }
        }
        // Half the divisor is added to round to nearest: with a factor of 2, a sum of 43 gives (43
        // + 2) / 4 = 11.
        small.Pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(small.Width) +
                      static_cast<std::size_t>(x)) *
                         3 +
                     static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>((sum + factor * factor / 2) / (factor * factor));
      }
    }
  }
  return small;
}

// Every row filtered by its left neighbour and deflated at zlib's strongest level: the
// pictures are smooth gradients, which this filter makes runs of small differences. Against
// a filter chosen row by row (half of them Paeth) and stb's own deflate it halves the files
// and makes the game's decode of a full-screen picture about a third faster, the same
// pixels either way.
std::vector<std::uint8_t> BackgroundPainter::EncodePng(const RgbImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is null if either call failed, so one test covers both.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start a PNG");
  }
  std::vector<std::uint8_t> bytes;
  std::vector<png_const_bytep> rows(static_cast<std::size_t>(image.Height));
  // The rows point into the caller's pixels without copying, so Pixels must hold width * height *
  // 3 bytes.
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = image.Pixels.data() + y * static_cast<std::size_t>(image.Width) * 3;
  // libpng reports its errors by a long jump back here; nothing with a destructor is made
  // between this point and the calls that may jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not encode the picture");
  }
  // libpng hands over the output piece by piece, and the callback appends it to the vector passed
  // as its data pointer. The last argument is the flush function, which memory output does not
  // need.
  png_set_write_fn(
      png, &bytes,
      [](png_structp writer, png_bytep data, png_size_t size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(writer));
        out->insert(out->end(), data, data + size);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width),
               static_cast<png_uint_32>(image.Height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Filter and level have to be set before the first row is written, as compression starts there.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace Quorlane::Tools
