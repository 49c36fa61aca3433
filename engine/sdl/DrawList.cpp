/*
 * Records a frame's drawing calls as data and works out which parts of the viewport differ from
 * the frame before. Begin empties the list, then Add and AddMesh append calls and give each one
 * its bounds. FindDamage takes two filled lists, matches their calls through SameDrawing and
 * collects the old and new bounds of those that differ. These rectangles are clipped to the
 * viewport, merged where they overlap, and turned into one box or a whole redraw when they pass
 * the limits.
 */
#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorlane::Engine::Sdl {

namespace {

// Beyond this many changed calls the regions are not sorted out one by one: their
// bounding box is redrawn.
constexpr std::size_t MaxSortedRects = 256;

// A pixel of margin all round: a filtered copy or an edge drawn with coverage may touch
// the pixel beside its rectangle.
constexpr int Margin = 1;

SDL_Rect Grown(const SDL_Rect& rect) {
  return {rect.x - Margin, rect.y - Margin, rect.w + 2 * Margin, rect.h + 2 * Margin};
}

// The whole pixels covering the points between `low` and `high`, with the margin.
SDL_Rect Covering(float lowX, float lowY, float highX, float highY) {
  if (!(lowX <= highX && lowY <= highY))
    return {};  // no points, or a coordinate that is not a number
  // Converting a float outside int's range is undefined, so coordinates are held within 2^24
  // either way, which also leaves room for the subtractions and the margin.
  auto clamped = [](float value) {
    constexpr float Limit = 1 << 24;
    return static_cast<int>(std::clamp(value, -Limit, Limit));
  };
  // Rounding outwards takes in partly covered pixels: 2.3 to 5.6 becomes 2 to 6, and the margin
  // makes that x = 1, w = 6.
  const int x0 = clamped(std::floor(lowX));
  const int y0 = clamped(std::floor(lowY));
  const int x1 = clamped(std::ceil(highX));
  const int y1 = clamped(std::ceil(highY));
  return Grown({x0, y0, x1 - x0, y1 - y0});
}

// The box keeps the rectangle's centre: 100 x 20 turned by 90 degrees has half extents of 10 and
// 50, so it covers 20 x 100 before the margin.
SDL_Rect TurnedBounds(const SDL_FRect& rect, double angle) {
  const double radians = angle * 3.14159265358979323846 / 180.0;
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  const double halfW = rect.w * 0.5;
  const double halfH = rect.h * 0.5;
  // The half extents of the turned rectangle's box.
  const double extentX = std::fabs(halfW * cosine) + std::fabs(halfH * sine);
  const double extentY = std::fabs(halfW * sine) + std::fabs(halfH * cosine);
  const double centreX = rect.x + halfW;
  const double centreY = rect.y + halfH;
  return Covering(static_cast<float>(centreX - extentX), static_cast<float>(centreY - extentY),
                  static_cast<float>(centreX + extentX), static_cast<float>(centreY + extentY));
}

SDL_Rect MeshBounds(std::span<const SDL_Vertex> vertices) {
  if (vertices.empty())
    return {};
  // Starts as an inverted box, so that the first vertex sets all four sides.
  float lowX = std::numeric_limits<float>::infinity();
  float lowY = lowX;
  float highX = -lowX;
  float highY = -lowX;
  for (const SDL_Vertex& vertex : vertices) {
    lowX = std::min(lowX, vertex.position.x);
    lowY = std::min(lowY, vertex.position.y);
    highX = std::max(highX, vertex.position.x);
    highY = std::max(highY, vertex.position.y);
  }
  return Covering(lowX, lowY, highX, highY);
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Widened before multiplying, so that a large rectangle does not overflow int.
std::int64_t Area(const SDL_Rect& rect) {
  return static_cast<std::int64_t>(rect.w) * rect.h;
}

// Needs at least one rectangle, as it starts from the first; both callers have checked the size
// against a limit by then.
SDL_Rect BoundingBox(const std::vector<SDL_Rect>& rects) {
  SDL_Rect box = rects.front();
  for (const SDL_Rect& rect : rects)
    SDL_UnionRect(&box, &rect, &box);
  return box;
}

// Joins rectangles that overlap until none do: a pixel is redrawn once.
void MergeOverlapping(std::vector<SDL_Rect>& rects) {
  // A union can reach a rectangle that was already passed over, so each merge starts the search
  // again from the first pair. It ends because every merge removes one rectangle.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        if (SDL_HasIntersection(&rects[i], &rects[j])) {
          SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
    }
  }
}

}  // namespace

void DrawList::Begin(SDL_Point outputSize, SDL_Rect frameViewport) {
  output = outputSize;
  viewport = frameViewport;
  ops.clear();
  vertices.clear();
  indices.clear();
}

void DrawList::Add(DrawOp op) {
  op.bounds =
      op.kind == DrawOp::Kind::TurnedCopy ? TurnedBounds(op.turned, op.angle) : Grown(op.target);
  ops.push_back(op);
}

void DrawList::AddMesh(DrawOp op, std::span<const SDL_Vertex> meshVertices,
                       std::span<const int> meshIndices) {
  op.kind = DrawOp::Kind::Mesh;
  // Taken before the append below, so they mark where this mesh begins. Offsets stay valid when
  // the shared buffers grow and move, which pointers would not.
  op.firstVertex = static_cast<std::uint32_t>(vertices.size());
  op.vertexCount = static_cast<std::uint32_t>(meshVertices.size());
  op.firstIndex = static_cast<std::uint32_t>(indices.size());
  op.indexCount = static_cast<std::uint32_t>(meshIndices.size());
  op.bounds = MeshBounds(meshVertices);
  vertices.insert(vertices.end(), meshVertices.begin(), meshVertices.end());
  indices.insert(indices.end(), meshIndices.begin(), meshIndices.end());
  ops.push_back(op);
}

bool DrawList::SameDrawing(const DrawOp& a, const DrawList& other, const DrawOp& b) const {
  // firstVertex and firstIndex are left out, because an unchanged mesh may sit elsewhere in the
  // other list's buffers. The counts must be equal before the contents are compared below, which
  // reads as many elements from the other list as from this one.
  const bool sameCall =
      a.kind == b.kind && a.content == b.content && a.contentId == b.contentId &&
      a.contentVersion == b.contentVersion && a.wholeSource == b.wholeSource &&
      SameRect(a.source, b.source) && SameRect(a.target, b.target) && a.turned.x == b.turned.x &&
      a.turned.y == b.turned.y && a.turned.w == b.turned.w && a.turned.h == b.turned.h &&
      a.angle == b.angle && a.flip == b.flip && a.color == b.color && a.blend == b.blend &&
      a.vertexCount == b.vertexCount && a.indexCount == b.indexCount;
  if (!sameCall || a.kind != DrawOp::Kind::Mesh)
    return sameCall;
  return std::equal(Indices(a), Indices(a) + a.indexCount, other.Indices(b)) &&
         std::equal(Vertices(a), Vertices(a) + a.vertexCount, other.Vertices(b), SameVertex);
}

FrameDamage FindDamage(const DrawList* before, const DrawList& after, DamageLimits limits) {
  FrameDamage damage;
  const SDL_Rect& viewport = after.Viewport();
  // FrameDamage starts out as whole, so returning here asks for a full redraw.
  if (!before || before->Output().x != after.Output().x || before->Output().y != after.Output().y ||
      !SameRect(before->Viewport(), viewport))
    return damage;

  std::vector<SDL_Rect> changed;
  auto mark = [&](const DrawOp& op) {
    SDL_Rect seen{};
    // A call wholly outside the viewport marks nothing, however much it changed.
    if (SDL_IntersectRect(&op.bounds, &viewport, &seen))
      changed.push_back(seen);
  };
  const std::vector<DrawOp>& was = before->Ops();
  const std::vector<DrawOp>& is = after.Ops();
  auto same = [&](std::size_t now, std::size_t then) {
    return after.SameDrawing(is[now], *before, was[then]);
  };
  if (was.size() == is.size()) {
    for (std::size_t i = 0; i < is.size(); ++i) {
      if (!same(i, i)) {
        // Both places count: the old one to remove what was drawn there, the new one to show what
        // is drawn now.
        mark(was[i]);
        mark(is[i]);
      }
    }
  } else {
    // With A B C D before and A X B C D now, head stops at 1 and tail reaches 3, so only X is
    // marked.
    const std::size_t shorter = std::min(was.size(), is.size());
    std::size_t head = 0;
    while (head < shorter && same(head, head))
      ++head;
    // Limited to what head left over, so that no call is matched from both ends: for A A before
    // and A now, head takes the one A, tail stays 0 and the second old A is marked.
    std::size_t tail = 0;
    while (tail < shorter - head && same(is.size() - 1 - tail, was.size() - 1 - tail))
      ++tail;
    for (std::size_t i = head; i < was.size() - tail; ++i)
      mark(was[i]);
    for (std::size_t i = head; i < is.size() - tail; ++i)
      mark(is[i]);
  }

  // From here on an empty region list means that nothing changed.
  damage.whole = false;
  if (changed.empty())
    return damage;
  if (changed.size() > MaxSortedRects)
    changed = {BoundingBox(changed)};
  MergeOverlapping(changed);
  if (changed.size() > limits.maxRegions)
    changed = {BoundingBox(changed)};
  // The regions no longer overlap, so the sum counts no pixel twice. At the default share, a 100 x
  // 100 viewport is redrawn whole once they cover more than 5000 pixels.
  std::int64_t area = 0;
  for (const SDL_Rect& rect : changed)
    area += Area(rect);
  if (static_cast<double>(area) > limits.wholeShare * static_cast<double>(Area(viewport))) {
    damage.whole = true;
    return damage;
  }
  damage.regions = std::move(changed);
  return damage;
}

}  // namespace Quorlane::Engine::Sdl
