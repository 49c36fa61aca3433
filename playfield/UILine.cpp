/*
 * Turns a list of points into the triangles of a thick stroke. SetPoints filters the points,
 * optionally replaces them with a fitted spline, and marks the mesh dirty; OnPopulateMesh later
 * rebuilds the whole mesh from the stored list. Caps and round joints share PopulateCircle, which
 * FillGap aims at the open side of a bend.
 */
#include "playfield/UILine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color32.h"
#include "playfield/CubicSpline.h"
#include "playfield/VectorExtensions.h"

namespace Quorlane::UX::Component {

using Libraries::Extensions::VectorExtensions;
using UX::External::CubicSpline;

namespace {

// A zero vector comes back as zero instead of dividing by its length.
Vector2 Normalize(Vector2 v) {
  const float length = v.Length();
  return length > 0.0f ? v / length : Vector2{};
}

float Dot(Vector2 u, Vector2 w) {
  return u.x * w.x + u.y * w.y;
}
// Positive when w lies counter-clockwise of u, which gives the turn angle in OnPopulateMesh its
// sign.
float Cross(Vector2 u, Vector2 w) {
  return u.x * w.y - u.y * w.x;
}

bool AllFinite(const std::vector<float>& values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

}  // namespace

std::vector<Vector2>& UILine::LinePoints() {
  return linePoints;
}

// newPoints must not be the vector LinePoints returns, because that one is cleared before
// newPoints is read.
void UILine::SetPoints(const std::vector<Vector2>& newPoints) {
  std::vector<Vector2>& points = LinePoints();
  points.clear();
  for (std::size_t i = 0; i < newPoints.size(); ++i) {
    if (i > 0 && newPoints[i].x == newPoints[i - 1].x && newPoints[i].y == newPoints[i - 1].y)
      continue;
    points.push_back(newPoints[i]);
  }

  // Two points make a straight line, which smoothing could not change.
  if (cubicSpline && points.size() > 2) {
    const int count = static_cast<int>(points.size());
    if (cubicSplinePoints < count)
      cubicSplinePoints = count;
    std::vector<float>& xArray = splineWork.xArray;
    std::vector<float>& yArray = splineWork.yArray;
    xArray.clear();
    yArray.clear();
    for (const Vector2& point : points) {
      xArray.push_back(point.x);
      yArray.push_back(point.y);
    }
    std::vector<float>& xs = splineWork.xs;
    std::vector<float>& ys = splineWork.ys;
    CubicSpline::FitParametric(xArray, yArray, cubicSplinePoints, xs, ys);
    // Points a hair apart can add no chord length in single precision; the fit then
    // divides by zero. Drawing them unsmoothed beats drawing NaNs.
    if (AllFinite(xs) && AllFinite(ys)) {
      // The raw points are replaced only after the fit has passed the check, so a failed fit
      // leaves them ready to draw.
      points.clear();
      for (std::size_t i = 0; i < xs.size(); ++i)
        points.push_back({xs[i], ys[i]});
    }
  }

  SetVerticesDirty();
}

void UILine::OnPopulateMesh(Engine::MeshBuilder& vh) {
  vh.Clear();
  const std::vector<Vector2>& points = LinePoints();
  if (points.size() < 2)
    return;
  const float t = thickness;
  const std::size_t n = points.size();

  // The direction points from the second point back past the first, so the half circle bulges away
  // from the stroke.
  PopulateCircle(vh, points[0], points[0] - points[1], 180.0f);

  Vector2 prevLeft;
  Vector2 prevRight;
  Vector2 prevDir;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const Vector2 a = points[k];
    const Vector2 b = points[k + 1];
    // Coincident points give no direction. Skipping them keeps the previous segment's corners and
    // direction for the next joint.
    if (a == b)
      continue;
    const Vector2 d = Normalize(b - a);
    // p points to the right of the travel direction: for d = (1, 0) it is (0, -1), so with t = 14
    // the left edge lies 14 above the centre line and the right edge 14 below.
    const Vector2 p = Normalize(VectorExtensions::Rotate(d, -90.0f));

    const Vector2 leftStart = a - p * t;
    const Vector2 leftEnd = b - p * t;
    const Vector2 rightEnd = b + p * t;
    const Vector2 rightStart = a + p * t;
    // Triangle indices count from the start of the whole mesh, so the base is read before this
    // quad's vertices go in.
    const int quad = vh.VertexCount();
    AddVertex(vh, leftStart);
    AddVertex(vh, leftEnd);
    AddVertex(vh, rightEnd);
    AddVertex(vh, rightStart);
    vh.AddTriangle(quad, quad + 1, quad + 2);
    vh.AddTriangle(quad + 2, quad + 3, quad);

    if (k > 0) {
      // The signed turn from the previous segment, in radians. Going from (1, 0) to (0, 1) gives
      // cross 1 and dot 0, so theta is a quarter turn to the left, passed to FillGap as 90
      // degrees. Zero means straight on, with no gap to close.
      const float theta = std::atan2(Cross(prevDir, d), Dot(prevDir, d));
      if (theta != 0.0f) {
        // A left turn opens its gap on the right, a right turn on the left.
        const Vector2 point1 = theta > 0.0f ? rightStart : prevLeft;
        const Vector2 point2 = theta > 0.0f ? prevRight : leftStart;
        if (cubicSpline) {
          const int bevel = vh.VertexCount();
          AddVertex(vh, point1);
          AddVertex(vh, point2);
          AddVertex(vh, a);
          vh.AddTriangle(bevel, bevel + 1, bevel + 2);
        } else {
          FillGap(vh, point1, point2, a, theta * 57.29578f);
        }
      }
    }
    prevLeft = leftEnd;
    prevRight = rightEnd;
    prevDir = d;
  }

  PopulateCircle(vh, points[n - 1], points[n - 1] - points[n - 2], 180.0f);
}

void UILine::PopulateCircle(Engine::MeshBuilder& vh, Vector2 center, Vector2 direction,
                            float angle) const {
  if (lineRoundness <= 0)
    return;
  const Vector2 first = Normalize(VectorExtensions::Rotate(direction, angle * 0.5f));
  const float step = angle / static_cast<float>(lineRoundness);
  Vector2 prev = first;
  // Each rim point is rotated from the first one, not from its neighbour, so rounding does not
  // build up along the arc. A 180 degree cap with 10 triangles steps 18 degrees at a time; a
  // negative angle makes step negative and sweeps the other way.
  for (int i = 1; i <= lineRoundness; ++i) {
    const Vector2 cur = Normalize(VectorExtensions::Rotate(first, -step * static_cast<float>(i)));
    const int start = vh.VertexCount();
    AddVertex(vh, center + prev * thickness);
    AddVertex(vh, center + cur * thickness);
    AddVertex(vh, center);
    vh.AddTriangle(start, start + 1, start + 2);
    prev = cur;
  }
}

void UILine::FillGap(Engine::MeshBuilder& vh, Vector2 point1, Vector2 point2, Vector2 pivot,
                     float angle) const {
  // For a left quarter turn about the origin at thickness 14, the corners (14, 0) and (0, -14)
  // have their middle at (7, -7). A 90 degree fan centred on that direction runs exactly from one
  // corner to the other.
  const Vector2 mid = point2 + (point1 - point2) / 2.0f;
  Vector2 direction = mid - pivot;
  // At a full reversal the two outer corners face each other across the pivot and their
  // middle is the pivot itself, which gives no direction; the gap then lies straight
  // ahead of the previous segment, which is where the middle tends as the turn sharpens.
  if (direction.Length() <= thickness * 1e-4f) {
    direction = angle > 0.0f ? VectorExtensions::Rotate(point2 - pivot, 90.0f)
                             : VectorExtensions::Rotate(point1 - pivot, -90.0f);
  }
  PopulateCircle(vh, pivot, direction, angle);
}

void UILine::AddVertex(Engine::MeshBuilder& vh, Vector2 position) const {
  vh.AddVertex({position.x, position.y, 0.0f}, Engine::Color32::From(GetColor()), {0.0f, 0.0f});
}

}  // namespace Quorlane::UX::Component
