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

// Icons share one grid: 128 pixels, strokes 12 wide, drawn inside a 104-pixel square.
constexpr int Icon = 128;
constexpr float Stroke = 12.0f;
constexpr P Mid{64.0f, 64.0f};

Shape Arrow(P from, P to, float head) {
  const P d = to - from;
  const float length = Length(d);
  const P u = d * (1.0f / length);
  const P n{-u.y, u.x};
  const P back = to - u * head;
  return Union({Segment(from, to, Stroke), Segment(to, back + n * head, Stroke),
                Segment(to, back - n * head, Stroke)});
}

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

Shape Bulb() {
  return Union({Outline(Circle({64.0f, 50.0f}, 30.0f), Stroke),
                Segment({50.0f, 86.0f}, {78.0f, 86.0f}, Stroke),
                Segment({54.0f, 104.0f}, {74.0f, 104.0f}, Stroke),
                Segment({54.0f, 70.0f}, {54.0f, 86.0f}, Stroke),
                Segment({74.0f, 70.0f}, {74.0f, 86.0f}, Stroke)});
}

Shape Shuffle() {
  return Union({Segment({14.0f, 40.0f}, {40.0f, 40.0f}, Stroke),
                Segment({40.0f, 40.0f}, {80.0f, 88.0f}, Stroke),
                Arrow({80.0f, 88.0f}, {112.0f, 88.0f}, 14.0f),
                Segment({14.0f, 88.0f}, {40.0f, 88.0f}, Stroke),
                Segment({40.0f, 88.0f}, {80.0f, 40.0f}, Stroke),
                Arrow({80.0f, 40.0f}, {112.0f, 40.0f}, 14.0f)});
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

Shape Video() {
  return Union({Box({52.0f, 64.0f}, {40.0f, 32.0f}, 10.0f),
                Polygon({{96.0f, 64.0f}, {122.0f, 40.0f}, {122.0f, 88.0f}})});
}

Shape List() {
  std::vector<Shape> rows;
  for (const float y : {30.0f, 64.0f, 98.0f}) {
    rows.push_back(Circle({22.0f, y}, 9.0f));
    rows.push_back(Segment({46.0f, y}, {110.0f, y}, Stroke));
  }
  return Union(rows);
}

// An open book, its two pages apart at the spine, each with lines of words cut out.
Shape Book() {
  const Shape left = Polygon({{8.0f, 28.0f}, {58.0f, 38.0f}, {58.0f, 108.0f}, {8.0f, 98.0f}});
  const Shape right = Polygon({{70.0f, 38.0f}, {120.0f, 28.0f}, {120.0f, 98.0f}, {70.0f, 108.0f}});
  std::vector<Shape> lines;
  for (const float y : {52.0f, 68.0f, 84.0f}) {
    lines.push_back(Segment({20.0f, y - 4.0f}, {46.0f, y + 1.0f}, 6.0f));
    lines.push_back(Segment({82.0f, y + 1.0f}, {108.0f, y - 4.0f}, 6.0f));
  }
  return Minus(Union({left, right}), Union(lines));
}

Shape Gift() {
  // A box with a lid, split by a ribbon gap, and a bow of two loops.
  const Shape box =
      Union({Box({64.0f, 90.0f}, {40.0f, 30.0f}, 8.0f), Box({64.0f, 50.0f}, {50.0f, 12.0f}, 6.0f)});
  const Shape gaps =
      Union({Box({64.0f, 88.0f}, {5.0f, 60.0f}, 0.0f), Box({64.0f, 66.0f}, {60.0f, 3.0f}, 0.0f)});
  const Shape bow = Union({Outline(Circle({46.0f, 26.0f}, 12.0f), 10.0f),
                           Outline(Circle({82.0f, 26.0f}, 12.0f), 10.0f)});
  return Union({Minus(box, gaps), bow});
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
  sprites.push_back(Paint("Gift", Icon, Icon, Gift()));

  sprites.push_back(Paint("IconBack", Icon, Icon,
                          Union({Segment({28.0f, 64.0f}, {104.0f, 64.0f}, Stroke),
                                 Segment({28.0f, 64.0f}, {60.0f, 32.0f}, Stroke),
                                 Segment({28.0f, 64.0f}, {60.0f, 96.0f}, Stroke)})));
  sprites.push_back(Paint("IconShuffle", Icon, Icon, Shuffle()));
  sprites.push_back(Paint("IconHint", Icon, Icon, Bulb()));
  sprites.push_back(Paint("IconPlay", Icon, Icon, [](P p) {
    return Polygon({{40.0f, 24.0f}, {108.0f, 64.0f}, {40.0f, 104.0f}})(p) + 0.0f;
  }));
  sprites.push_back(Paint("IconSettings", Icon, Icon, Gear()));
  sprites.push_back(Paint("IconVideo", Icon, Icon, Video()));
  sprites.push_back(Paint("IconList", Icon, Icon, List()));
  sprites.push_back(Paint("IconExtraWords", Icon, Icon, Book()));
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
      "White on transparent: tint them. border is the nine-slice border in pixels: left, "
      "bottom, right, top.";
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
