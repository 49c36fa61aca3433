#include "tools/uisprites/UiSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

namespace Quorlane::Tools {

namespace {

struct P {
  float x;
  float y;
};

P operator-(P a, P b) {
  return {a.x - b.x, a.y - b.y};
}
P operator+(P a, P b) {
  return {a.x + b.x, a.y + b.y};
}
P operator*(P a, float s) {
  return {a.x * s, a.y * s};
}
float Dot(P a, P b) {
  return a.x * b.x + a.y * b.y;
}
float Length(P a) {
  return std::sqrt(Dot(a, a));
}

// Signed distances, in pixels, negative inside. Coordinates are pixels from the upper
// left of the sprite, y down.
using Shape = std::function<float(P)>;

Shape Circle(P c, float r) {
  return [=](P p) { return Length(p - c) - r; };
}

Shape Box(P c, P half, float radius) {
  return [=](P p) {
    const P q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    const P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

// A stroke of width w from a to b with round ends.
Shape Segment(P a, P b, float w) {
  return [=](P p) {
    const P pa = p - a;
    const P ba = b - a;
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * h) - w * 0.5f;
  };
}

// A polygon (any simple one) given by its corners.
Shape Polygon(std::vector<P> v) {
  return [v](P p) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const P e = v[j] - v[i];
      const P w = p - v[i];
      const P b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
      d = std::min(d, Dot(b, b));
      const bool c1 = p.y >= v[i].y;
      const bool c2 = p.y < v[j].y;
      const bool c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
        s = -s;
    }
    return s * std::sqrt(d);
  };
}

// An arc of a ring (stroke width w, radius r about c) from angle a0 to a1, degrees,
// clockwise on screen from the right, with round ends.
Shape Arc(P c, float r, float a0, float a1, float w) {
  const float k = std::numbers::pi_v<float> / 180.0f;
  return [=](P p) {
    const P d = p - c;
    float angle = std::atan2(d.y, d.x) / k;
    auto inside = [&](float a) {
      float from = a0, to = a1;
      while (a < from)
        a += 360.0f;
      while (a >= from + 360.0f)
        a -= 360.0f;
      return a <= to;
    };
    if (inside(angle))
      return std::fabs(Length(d) - r) - w * 0.5f;
    const P e0{c.x + r * std::cos(a0 * k), c.y + r * std::sin(a0 * k)};
    const P e1{c.x + r * std::cos(a1 * k), c.y + r * std::sin(a1 * k)};
    return std::min(Length(p - e0), Length(p - e1)) - w * 0.5f;
  };
}

Shape Union(std::vector<Shape> shapes) {
  return [shapes](P p) {
    float d = 1e9f;
    for (const Shape& s : shapes)
      d = std::min(d, s(p));
    return d;
  };
}

Shape Minus(Shape a, Shape b) {
  return [a, b](P p) { return std::max(a(p), -b(p)); };
}

// The outline of a shape, `w` wide, centred on its edge.
Shape Outline(Shape a, float w) {
  return [a, w](P p) { return std::fabs(a(p)) - w * 0.5f; };
}

std::vector<P> StarCorners(P c, float outer, float inner) {
  std::vector<P> corners;
  for (int i = 0; i < 10; ++i) {
    const float angle =
        (-90.0f + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    corners.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
  }
  return corners;
}

// Coverage of each pixel from the distance at its centre: a one-pixel antialiased edge.
// `alpha` scales the whole sprite; `soft` widens the edge into a falloff of that many
// pixels.
UiSprite Paint(std::string name, int width, int height, const Shape& shape, float alpha = 1.0f,
               float soft = 1.0f) {
  UiSprite sprite;
  sprite.name = std::move(name);
  sprite.width = width;
  sprite.height = height;
  sprite.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      const float coverage = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
      const float a = coverage * alpha;
      sprite.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
  }
  return sprite;
}

UiSprite Sliced(UiSprite sprite, int border) {
  std::fill(std::begin(sprite.border), std::end(sprite.border), border);
  return sprite;
}

UiSprite Sliced(UiSprite sprite, int left, int bottom, int right, int top) {
  sprite.border[0] = left;
  sprite.border[1] = bottom;
  sprite.border[2] = right;
  sprite.border[3] = top;
  return sprite;
}

// Grey shading in the colour channels, 0 black .. 1 white: a tint multiplies it, so one
// sprite gives a lit face and a darker lip in whatever colour it is shown.
using Shade = std::function<float(P)>;

UiSprite Shaded(UiSprite sprite, const Shade& shade) {
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) {
      const float v = std::clamp(
          shade({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.0f, 1.0f);
      const auto grey = static_cast<std::uint8_t>(std::lround(v * 255.0f));
      std::uint8_t* pixel = &sprite.rgba[(static_cast<std::size_t>(y) * sprite.width + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = grey;
    }
  }
  return sprite;
}

float Mix(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// A raised rounded face: the shape minus its lowest `lip` pixels is lit, brightest at the
// top, and the lip under it is darker, as if the piece stood on the page.
UiSprite RaisedFace(std::string name, int width, int height, float radius, float lip,
                    float lipShade) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const Shape outer = Box({w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.5f}, radius);
  const Shape face = Box({w * 0.5f, (h - lip) * 0.5f}, {w * 0.5f, (h - lip) * 0.5f}, radius);
  UiSprite sprite = Paint(std::move(name), width, height, outer);
  return Shaded(std::move(sprite), [=](P p) {
    const float lit = Mix(1.0f, 0.93f, p.y / (h - lip));
    return Mix(lipShade, lit, 0.5f - face(p));
  });
}

// The picture icons (gift, hint, shuffle, video, extra words) are drawn in colour, as
// stickers: flat fills from one palette, each part ringed by one ink line of the same weight,
// every corner rounded. They are shown untinted.
struct Rgb {
  float r;
  float g;
  float b;
};

namespace Palette {
constexpr Rgb Ink{0.17f, 0.18f, 0.33f};
constexpr Rgb White{1.0f, 1.0f, 1.0f};
constexpr Rgb Cream{1.0f, 0.95f, 0.85f};
constexpr Rgb Gold{1.0f, 0.78f, 0.24f};
constexpr Rgb Coral{1.0f, 0.44f, 0.38f};
}  // namespace Palette

// The ink line's width round every part, in pixels of the 128-pixel icon.
constexpr float InkLine = 8.0f;

struct Layer {
  Shape shape;
  Rgb colour;
};

// A part: its ink ring, then its fill. Parts drawn later lie over earlier ones, their ring
// drawing the seam between them.
void AddPart(std::vector<Layer>& layers, const Shape& shape, Rgb fill) {
  layers.push_back({[shape](P p) { return shape(p) - InkLine; }, Palette::Ink});
  layers.push_back({shape, fill});
}

Shape Intersect(Shape a, Shape b) {
  return [a, b](P p) { return std::max(a(p), b(p)); };
}

Shape Rounded(Shape a, float radius) {
  return [a, radius](P p) { return a(p) - radius; };
}

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Layers composited one over another, each with a one-pixel antialiased edge. Pixels left
// clear keep the ink's colour, so that filtering at the rim blends towards the ink, not
// towards white.
UiSprite PaintLayers(std::string name, int width, int height, const std::vector<Layer>& layers) {
  UiSprite sprite;
  sprite.name = std::move(name);
  sprite.width = width;
  sprite.height = height;
  sprite.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // premultiplied
      for (const Layer& layer : layers) {
        const float c = std::clamp(0.5f - layer.shape(p), 0.0f, 1.0f);
        r = layer.colour.r * c + r * (1.0f - c);
        g = layer.colour.g * c + g * (1.0f - c);
        b = layer.colour.b * c + b * (1.0f - c);
        a = c + a * (1.0f - c);
      }
      const Rgb shown = a > 0.0f ? Rgb{r / a, g / a, b / a} : Palette::Ink;
      std::uint8_t* pixel = &sprite.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      pixel[0] = Byte(shown.r);
      pixel[1] = Byte(shown.g);
      pixel[2] = Byte(shown.b);
      pixel[3] = Byte(a);
    }
  }
  return sprite;
}

// Icons share one grid: 128 pixels, strokes 12 wide, drawn inside a 104-pixel square.
constexpr int Icon = 128;
constexpr float Stroke = 12.0f;
constexpr P Mid{64.0f, 64.0f};

Shape Gear() {
  std::vector<Shape> teeth;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
    const P dir{std::cos(a), std::sin(a)};
    teeth.push_back(Segment(Mid + dir * 30.0f, Mid + dir * 46.0f, 18.0f));
  }
  teeth.push_back(Circle(Mid, 36.0f));
  return Minus(Union(teeth), Circle(Mid, 15.0f));
}

// A light bulb: a gold glass with a white glint, on a cream screw base.
std::vector<Layer> Bulb() {
  std::vector<Layer> layers;
  AddPart(layers, Box({64.0f, 106.0f}, {12.0f, 8.0f}, 6.0f), Palette::Cream);
  AddPart(layers, Box({64.0f, 90.0f}, {18.0f, 9.0f}, 6.0f), Palette::Cream);
  AddPart(layers,
          Union({Circle({64.0f, 48.0f}, 32.0f),
                 Rounded(Polygon({{44.0f, 66.0f}, {84.0f, 66.0f}, {76.0f, 80.0f}, {52.0f, 80.0f}}),
                         2.0f)}),
          Palette::Gold);
  layers.push_back({Arc({64.0f, 48.0f}, 20.0f, 195.0f, 255.0f, 7.0f), Palette::White});
  return layers;
}

// An arrow along a path of stroke width w, ending in a rounded head at the last point.
Shape PathArrow(std::vector<P> path, float w) {
  std::vector<Shape> parts;
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    parts.push_back(Segment(path[i], path[i + 1], w));
  const P tip = path.back();
  const P d = tip - path[path.size() - 2];
  const P u = d * (1.0f / Length(d));
  const P n{-u.y, u.x};
  const float head = w * 1.3f;
  parts.push_back(Rounded(
      Polygon({tip + u * (head * 0.9f), tip + n * head - u * 2.0f, tip - n * head - u * 2.0f}),
      2.5f));
  return Union(parts);
}

// Two arrows that cross: a gold one behind a white one.
std::vector<Layer> Shuffle() {
  std::vector<Layer> layers;
  AddPart(layers,
          PathArrow({{20.0f, 88.0f}, {42.0f, 88.0f}, {74.0f, 40.0f}, {94.0f, 40.0f}}, 13.0f),
          Palette::Gold);
  AddPart(layers,
          PathArrow({{20.0f, 40.0f}, {42.0f, 40.0f}, {74.0f, 88.0f}, {94.0f, 88.0f}}, 13.0f),
          Palette::White);
  return layers;
}

// A coral video camera with a white play mark and a gold eyepiece.
std::vector<Layer> Video() {
  std::vector<Layer> layers;
  AddPart(layers, Rounded(Polygon({{88.0f, 64.0f}, {114.0f, 44.0f}, {114.0f, 84.0f}}), 4.0f),
          Palette::Gold);
  AddPart(layers, Box({54.0f, 64.0f}, {40.0f, 30.0f}, 11.0f), Palette::Coral);
  layers.push_back(
      {Rounded(Polygon({{44.0f, 50.0f}, {68.0f, 64.0f}, {44.0f, 78.0f}}), 3.0f), Palette::White});
  return layers;
}

// An open book: cream pages with lines of words over a coral cover.
std::vector<Layer> Book() {
  std::vector<Layer> layers;
  AddPart(layers,
          Rounded(Polygon({{14.0f, 40.0f},
                           {64.0f, 50.0f},
                           {114.0f, 40.0f},
                           {114.0f, 104.0f},
                           {64.0f, 114.0f},
                           {14.0f, 104.0f}}),
                  3.0f),
          Palette::Coral);
  AddPart(layers,
          Rounded(Polygon({{20.0f, 24.0f}, {61.0f, 34.0f}, {61.0f, 100.0f}, {20.0f, 90.0f}}), 3.0f),
          Palette::Cream);
  AddPart(
      layers,
      Rounded(Polygon({{67.0f, 34.0f}, {108.0f, 24.0f}, {108.0f, 90.0f}, {67.0f, 100.0f}}), 3.0f),
      Palette::Cream);
  for (const float y : {48.0f, 62.0f, 76.0f}) {
    layers.push_back({Segment({29.0f, y - 5.0f}, {51.0f, y}, 5.0f), Palette::Ink});
    layers.push_back({Segment({77.0f, y}, {99.0f, y - 5.0f}, 5.0f), Palette::Ink});
  }
  return layers;
}

// A coral box under its lid, tied with a gold ribbon and bow.
std::vector<Layer> Gift() {
  std::vector<Layer> layers;
  const Shape box = Box({64.0f, 90.0f}, {40.0f, 28.0f}, 8.0f);
  const Shape lid = Box({64.0f, 56.0f}, {48.0f, 12.0f}, 7.0f);
  const Shape ribbon = Box({64.0f, 80.0f}, {8.0f, 60.0f}, 0.0f);
  AddPart(layers, Union({Circle({46.0f, 30.0f}, 14.0f), Circle({82.0f, 30.0f}, 14.0f)}),
          Palette::Gold);
  layers.push_back({Circle({46.0f, 31.0f}, 5.0f), Palette::Ink});
  layers.push_back({Circle({82.0f, 31.0f}, 5.0f), Palette::Ink});
  AddPart(layers, box, Palette::Coral);
  layers.push_back({Intersect(Rounded(ribbon, InkLine * 0.5f), box), Palette::Ink});
  layers.push_back({Intersect(ribbon, box), Palette::Gold});
  AddPart(layers, lid, Palette::Coral);
  layers.push_back({Intersect(Rounded(ribbon, InkLine * 0.5f), lid), Palette::Ink});
  layers.push_back({Intersect(ribbon, lid), Palette::Gold});
  AddPart(layers, Circle({64.0f, 40.0f}, 8.0f), Palette::Gold);
  return layers;
}

Shape Speaker() {
  return Union({Polygon({{16.0f, 48.0f},
                         {38.0f, 48.0f},
                         {66.0f, 22.0f},
                         {66.0f, 106.0f},
                         {38.0f, 80.0f},
                         {16.0f, 80.0f}}),
                Arc({66.0f, 64.0f}, 22.0f, -45.0f, 45.0f, 10.0f),
                Arc({66.0f, 64.0f}, 42.0f, -45.0f, 45.0f, 10.0f)});
}

Shape Bell() {
  const Shape body =
      Union({Circle({64.0f, 56.0f}, 32.0f), Box({64.0f, 76.0f}, {32.0f, 20.0f}, 0.0f),
             Box({64.0f, 94.0f}, {46.0f, 6.0f}, 6.0f)});
  return Union({body, Circle({64.0f, 108.0f}, 10.0f), Circle({64.0f, 20.0f}, 7.0f)});
}

Shape Envelope() {
  const Shape frame = Outline(Box(Mid, {50.0f, 36.0f}, 8.0f), Stroke);
  return Union({frame, Segment({18.0f, 34.0f}, {64.0f, 70.0f}, Stroke),
                Segment({110.0f, 34.0f}, {64.0f, 70.0f}, Stroke)});
}

Shape MusicNote() {
  return Union({Circle({38.0f, 96.0f}, 18.0f), Circle({94.0f, 84.0f}, 18.0f),
                Segment({50.0f, 96.0f}, {50.0f, 24.0f}, Stroke),
                Segment({106.0f, 84.0f}, {106.0f, 14.0f}, Stroke),
                Polygon({{44.0f, 18.0f}, {112.0f, 6.0f}, {112.0f, 28.0f}, {44.0f, 40.0f}})});
}

Shape List() {
  std::vector<Shape> rows;
  for (const float y : {30.0f, 64.0f, 98.0f}) {
    rows.push_back(Circle({22.0f, y}, 9.0f));
    rows.push_back(Segment({46.0f, y}, {110.0f, y}, Stroke));
  }
  return Union(rows);
}

// Four long points on the axes between narrow waists on the diagonals.
Shape Sparkle(P c, float outer, float inner) {
  std::vector<P> corners;
  for (int i = 0; i < 8; ++i) {
    const float angle =
        (-90.0f + 45.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    corners.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
  }
  return Union({Polygon(corners), Circle(c, inner * 1.6f)});
}

Shape Coin() {
  const float r = 60.0f;
  const Shape ring = Minus(Circle(Mid, r), Circle(Mid, r - 12.0f));
  const Shape inner = Circle(Mid, r - 20.0f);
  const Shape star = Polygon(StarCorners(Mid, 26.0f, 11.0f));
  return Union({ring, Minus(inner, star)});
}

}  // namespace

std::vector<UiSprite> PaintUiSprites() {
  std::vector<UiSprite> sprites;
  // Tiles, buttons and panels: the border covers the corner's radius and one pixel of
  // straight edge, so a slice stretches only straight runs.
  sprites.push_back(
      Sliced(Paint("RoundedRect", 96, 96, Box({48.0f, 48.0f}, {48.0f, 48.0f}, 32.0f)), 33));
  sprites.push_back(
      Sliced(Paint("RoundedRectSmall", 48, 48, Box({24.0f, 24.0f}, {24.0f, 24.0f}, 14.0f)), 15));
  // Ends that stay round at any length when sliced at a height of 128.
  sprites.push_back(
      Sliced(Paint("Pill", 130, 128, Box({65.0f, 64.0f}, {65.0f, 64.0f}, 64.0f)), 64));
  // A crossword tile, hidden (white, faded) and revealed (the level set's colour) alike:
  // its lip keeps the bottom border wider than the corner.
  sprites.push_back(Sliced(RaisedFace("Tile", 96, 96, 24.0f, 8.0f, 0.72f), 25, 34, 25, 25));
  // Push buttons, the home screen's large play button among them.
  sprites.push_back(Sliced(RaisedFace("Button", 128, 128, 36.0f, 0.0f, 1.0f), 37));
  // The word above the wheel: a dark pill with a lighter rim, at any length.
  sprites.push_back(
      Sliced(Shaded(Paint("WordPill", 130, 128, Box({65.0f, 64.0f}, {65.0f, 64.0f}, 64.0f)),
                    [](P p) {
                      const float d = Box({65.0f, 64.0f}, {65.0f, 64.0f}, 64.0f)(p);
                      return Mix(1.0f, 0.55f, (-d - 3.0f) / 2.0f);
                    }),
             64));
  // The top bar: a band whose lower part fades out over 160 pixels.
  {
    UiSprite bar;
    bar.name = "TopBar";
    bar.width = 8;
    bar.height = 224;
    bar.rgba.assign(static_cast<std::size_t>(bar.width) * bar.height * 4, 255);
    for (int y = 0; y < bar.height; ++y) {
      const float t = std::clamp((static_cast<float>(y) + 0.5f - 64.0f) / 160.0f, 0.0f, 1.0f);
      const float alpha = 1.0f - t * t * (3.0f - 2.0f * t);
      for (int x = 0; x < bar.width; ++x)
        bar.rgba[(static_cast<std::size_t>(y) * bar.width + x) * 4 + 3] =
            static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
    sprites.push_back(Sliced(std::move(bar), 0, 164, 0, 8));
  }
  sprites.push_back(Paint("Circle", 256, 256, Circle({128.0f, 128.0f}, 127.0f)));
  sprites.push_back(Paint("SoftDisc", 512, 512, Circle({256.0f, 256.0f}, 236.0f), 0.45f, 20.0f));
  sprites.push_back(Paint("Coin", Icon, Icon, Coin()));
  const std::vector<P> star = StarCorners({64.0f, 68.0f}, 60.0f, 25.0f);
  sprites.push_back(Paint("StarFilled", Icon, Icon, Polygon(star)));
  sprites.push_back(Paint("StarOutline", Icon, Icon,
                          Outline(Polygon(StarCorners({64.0f, 68.0f}, 54.0f, 22.0f)), 10.0f)));
  sprites.push_back(PaintLayers("Gift", Icon, Icon, Gift()));
  // A four-pointed glint with a soft edge, drifting behind the home screen's logo.
  sprites.push_back(Paint("Sparkle", 96, 96, Sparkle({48.0f, 48.0f}, 44.0f, 7.0f), 1.0f, 2.5f));

  sprites.push_back(Paint("IconBack", Icon, Icon,
                          Union({Segment({28.0f, 64.0f}, {104.0f, 64.0f}, Stroke),
                                 Segment({28.0f, 64.0f}, {60.0f, 32.0f}, Stroke),
                                 Segment({28.0f, 64.0f}, {60.0f, 96.0f}, Stroke)})));
  sprites.push_back(PaintLayers("IconShuffle", Icon, Icon, Shuffle()));
  sprites.push_back(PaintLayers("IconHint", Icon, Icon, Bulb()));
  sprites.push_back(Paint("IconPlay", Icon, Icon, [](P p) {
    return Polygon({{40.0f, 24.0f}, {108.0f, 64.0f}, {40.0f, 104.0f}})(p) + 0.0f;
  }));
  sprites.push_back(Paint("IconSettings", Icon, Icon, Gear()));
  sprites.push_back(PaintLayers("IconVideo", Icon, Icon, Video()));
  sprites.push_back(Paint("IconList", Icon, Icon, List()));
  sprites.push_back(PaintLayers("IconExtraWords", Icon, Icon, Book()));
  sprites.push_back(Paint("IconClose", Icon, Icon,
                          Union({Segment({30.0f, 30.0f}, {98.0f, 98.0f}, 14.0f),
                                 Segment({98.0f, 30.0f}, {30.0f, 98.0f}, 14.0f)})));
  sprites.push_back(Paint("IconMusic", Icon, Icon, MusicNote()));
  sprites.push_back(Paint("IconSound", Icon, Icon, Speaker()));
  sprites.push_back(Paint("IconBell", Icon, Icon, Bell()));
  sprites.push_back(Paint("IconMail", Icon, Icon, Envelope()));
  return sprites;
}

std::string UiSpriteIndexJson(const std::vector<UiSprite>& sprites) {
  nlohmann::ordered_json index;
  index["note"] =
      "White on transparent: tint them; Gift and the picture icons are in colour, shown "
      "white. border is the nine-slice border in pixels: left, bottom, right, top.";
  auto& list = index["sprites"] = nlohmann::ordered_json::array();
  for (const UiSprite& sprite : sprites) {
    list.push_back(
        {{"name", sprite.name},
         {"file", sprite.name + ".png"},
         {"width", sprite.width},
         {"height", sprite.height},
         {"border", {sprite.border[0], sprite.border[1], sprite.border[2], sprite.border[3]}}});
  }
  return index.dump(2) + "\n";
}

}  // namespace Quorlane::Tools
