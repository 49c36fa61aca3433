/*
 * Checks the mesh that a line component builds from a list of points: a quad for each segment, a
 * round cap at both ends and a joint at each bend. Draw sets the points, has the scene rebuild its
 * graphics and returns the mesh, whose counts and positions are compared with geometry worked out
 * by hand. The mesh is laid out in a fixed order that the index arithmetic relies on: first cap,
 * quads and joints along the line, last cap. Further tests cover repeated points, reversals,
 * spline smoothing and when a rebuild takes place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "playfield/UILine.h"

namespace Quorlane::UX::Component {
namespace {

using Points = std::vector<Vector2>;

// Acts as a half width: the line reaches this far to each side of its points, so it is 20 units
// wide.
constexpr float Thickness = 10.0f;
// The number of triangles in a cap or a rounded joint.
constexpr int Roundness = 4;

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class UILineTest : public ::testing::Test {
 protected:
  UILineTest() {
    object.AddComponent<Engine::LayoutRect>();
    line.thickness = Thickness;
    line.lineRoundness = Roundness;
    // Smoothing is off unless a test turns it on, so the points are drawn as they are given.
    line.cubicSpline = false;
    line.cubicSplinePoints = 5;
  }

  // Returns the line's own mesh, not a copy. The next call rebuilds it, so a test comparing two
  // drawings has to copy the first.
  const Engine::MeshBuilder& Draw(const Points& points) {
    line.SetPoints(points);
    scene.RebuildGraphics();
    return line.Mesh();
  }

  // Every vertex finite and every index in range: a NaN or a stray index would draw
  // garbage across the screen.
  static void ExpectWellFormed(const Engine::MeshBuilder& mesh) {
    for (const auto& vertex : mesh.Vertices()) {
      EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
      EXPECT_EQ(vertex.position.z, 0.0f);
    }
    for (auto index : mesh.Indices())
      EXPECT_LT(index, static_cast<std::uint32_t>(mesh.VertexCount()));
  }

  // Quads, caps and joints give 4, 3 x roundness x 2 and 3 per fan triangle.
  static int ExpectedVertices(int segments, int jointTriangles) {
    // One segment without joints gives 4 + 24 = 28 vertices, where 24 is two caps of four
    // triangles.
    return 4 * segments + 3 * 2 * Roundness + 3 * jointTriangles;
  }
  static int ExpectedTriangles(int segments, int jointTriangles) {
    // A quad is two triangles, so one segment without joints gives 2 + 8 = 10.
    return 2 * segments + 2 * Roundness + jointTriangles;
  }

  // The order of these three members matters, as each is initialized from the one before it.
  Engine::Scene scene;
  Engine::UiObject& object = scene.CreateObject("Line");
  UILine& line = object.AddComponent<UILine>();
};

TEST_F(UILineTest, FewerThanTwoPointsDrawNothing) {
  EXPECT_EQ(Draw({}).VertexCount(), 0);
  EXPECT_EQ(Draw({{5, 5}}).VertexCount(), 0);
  // Two identical points collapse into one.
  EXPECT_EQ(Draw({{5, 5}, {5, 5}}).VertexCount(), 0);
  // The repeated point is dropped from the stored list itself, not merely skipped while drawing.
  EXPECT_EQ(line.LinePoints().size(), 1u);
}

TEST_F(UILineTest, TwoPointsDrawOneQuadAndTwoSemicircularCaps) {
  const auto& mesh = Draw({{0, 0}, {100, 0}});
  ExpectWellFormed(mesh);
  EXPECT_EQ(mesh.VertexCount(), ExpectedVertices(1, 0));
  EXPECT_EQ(mesh.TriangleCount(), ExpectedTriangles(1, 0));

  // The quad comes after the first cap and reaches thickness to either side.
  const auto& v = mesh.Vertices();
  // The first cap takes vertices 0 to 11, the quad 12 to 15, and the second cap begins at 16.
  const int quad = 3 * Roundness;
  ExpectNear(v[quad].position.XY(), {0, Thickness});
  ExpectNear(v[quad + 1].position.XY(), {100, Thickness});
  ExpectNear(v[quad + 2].position.XY(), {100, -Thickness});
  ExpectNear(v[quad + 3].position.XY(), {0, -Thickness});

  // Each cap is a half disc of radius thickness bulging away from the segment.
  for (int i = 0; i < quad; ++i) {
    const Vector2 p = v[i].position.XY();
    EXPECT_LE(p.x, 1e-4f);
    EXPECT_LE(p.Length(), Thickness + 1e-4f);
  }
  // Same check as for the first cap, mirrored about the far end: the points lie at or beyond x =
  // 100.
  for (int i = quad + 4; i < mesh.VertexCount(); ++i) {
    const Vector2 p = v[i].position.XY();
    EXPECT_GE(p.x, 100 - 1e-4f);
    EXPECT_LE((p - Vector2{100, 0}).Length(), Thickness + 1e-4f);
  }
}

TEST_F(UILineTest, VerticesCarryTheTint) {
  line.SetColor({1, 0, 0, 1});
  const auto& mesh = Draw({{0, 0}, {0, 50}});
  ASSERT_GT(mesh.VertexCount(), 0);
  // The colour given in floats arrives in the vertices as bytes, 1 becoming 255, in the caps as
  // well as the quad.
  for (const auto& vertex : mesh.Vertices())
    EXPECT_EQ(vertex.color, (Engine::Color32{255, 0, 0, 255}));
}

TEST_F(UILineTest, CollinearPointsNeedNoJoint) {
  const auto& mesh = Draw({{0, 0}, {50, 0}, {100, 0}});
  ExpectWellFormed(mesh);
  // Two quads and two caps, 4 + 8 = 12 triangles, with nothing added at the straight middle point.
  EXPECT_EQ(mesh.TriangleCount(), ExpectedTriangles(2, 0));
}

TEST_F(UILineTest, ARightAngleLeftTurnIsRoundedOnItsOuterSide) {
  const Vector2 bend{100, 0};
  const auto& mesh = Draw({{0, 0}, bend, {100, 100}});
  ExpectWellFormed(mesh);
  // Two segments and a joint of four triangles: 8 + 24 + 12 = 44 vertices.
  ASSERT_EQ(mesh.VertexCount(), ExpectedVertices(2, Roundness));
  EXPECT_EQ(mesh.TriangleCount(), ExpectedTriangles(2, Roundness));

  // The joint follows the second quad: a quarter disc about the bend below and right of it.
  const int joint = 3 * Roundness + 8;
  const auto& v = mesh.Vertices();
  for (int i = joint; i < joint + 3 * Roundness; i += 3) {
    // Each fan triangle ends with its centre, the bend; its first two corners lie on the arc.
    EXPECT_EQ(v[i + 2].position.XY(), bend);
    for (int corner = 0; corner < 2; ++corner) {
      const Vector2 offset = v[i + corner].position.XY() - bend;
      EXPECT_NEAR(offset.Length(), Thickness, 1e-3f);
      EXPECT_GE(offset.x, -1e-3f);
      EXPECT_LE(offset.y, 1e-3f);
    }
  }
}

TEST_F(UILineTest, ARightTurnIsRoundedOnTheLeft) {
  const Vector2 bend{100, 0};
  // The mirror image of the left turn, so the joint has to lie above the bend instead of below it.
  const auto& mesh = Draw({{0, 0}, bend, {100, -100}});
  const int joint = 3 * Roundness + 8;
  const auto& v = mesh.Vertices();
  for (int i = joint; i < joint + 3 * Roundness; i += 3) {
    const Vector2 offset = v[i].position.XY() - bend;
    EXPECT_GE(offset.x, -1e-3f);
    EXPECT_GE(offset.y, -1e-3f);
  }
}

TEST_F(UILineTest, AFullReversalIsClosedByAHalfDiscAhead) {
  const Vector2 turn{100, 0};
  // The second segment runs straight back over the first, so neither side is the outer one and the
  // gap lies ahead of the turn.
  const auto& mesh = Draw({{0, 0}, turn, {0, 0}});
  ExpectWellFormed(mesh);
  ASSERT_EQ(mesh.TriangleCount(), ExpectedTriangles(2, Roundness));
  const int joint = 3 * Roundness + 8;
  const auto& v = mesh.Vertices();
  float furthest = 0.0f;
  for (int i = joint; i < joint + 3 * Roundness; ++i)
    furthest = std::max(furthest, v[i].position.x - turn.x);
  // Four triangles divide the half circle into steps of 45 degrees, so one corner points straight
  // ahead and reaches the full 10 units.
  EXPECT_NEAR(furthest, Thickness, 1e-3f);
}

TEST_F(UILineTest, VerySharpTurnsStayFinite) {
  // Near reversals to either side, one of them with a tiny extra segment, and a shape whose
  // segments are almost without length: places where an angle or a division by length could go
  // wrong.
  const std::vector<Points> cases = {
      {{0, 0}, {100, 0}, {0, 0.001f}},
      {{0, 0}, {100, 0}, {0, -0.001f}},
      {{0, 0}, {100, 0}, {99.999f, 0.0001f}, {0, 0}},
      {{0, 0}, {1e-3f, 0}, {0, 1e-3f}, {-1e-3f, 0}},
  };
  for (bool smoothed : {false, true}) {
    line.cubicSpline = smoothed;
    for (const Points& points : cases) {
      SCOPED_TRACE(::testing::Message() << "smoothed " << smoothed << ", " << points.size()
                                        << " points ending at " << points.back().x);
      ExpectWellFormed(Draw(points));
    }
  }
}

TEST_F(UILineTest, ARepeatedPointDrawsAsIfItWereAbsent) {
  const Points plain{{0, 0}, {100, 0}, {100, 100}};
  // Copied on purpose: the second Draw rebuilds the mesh that a reference would point to.
  const std::vector<Engine::UiVertex> once = Draw(plain).Vertices();
  const auto& repeated = Draw({{0, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 100}});
  ASSERT_EQ(repeated.VertexCount(), static_cast<int>(once.size()));
  for (std::size_t i = 0; i < once.size(); ++i)
    EXPECT_EQ(repeated.Vertices()[i].position, once[i].position);
}

TEST_F(UILineTest, NoRoundnessGivesSquareEndsAndOpenOrBevelledCorners) {
  line.lineRoundness = 0;
  // Without roundness there are no caps, so just the two triangles of the quad remain.
  EXPECT_EQ(Draw({{0, 0}, {100, 0}}).TriangleCount(), 2);
  // The plain corner stays open: two quads and no joint.
  EXPECT_EQ(Draw({{0, 0}, {100, 0}, {100, 100}}).TriangleCount(), 4);
  line.cubicSpline = true;
  const auto& smoothed = Draw({{0, 0}, {100, 0}, {100, 100}});
  const int segments = static_cast<int>(line.LinePoints().size()) - 1;
  // Every bend of the resampled curve gets one bevel triangle and nothing else.
  EXPECT_GT(smoothed.TriangleCount(), 2 * segments);
  // A bend needs a point with a segment on either side, and there are segments - 1 of those.
  EXPECT_LE(smoothed.TriangleCount(), 2 * segments + (segments - 1));
}

TEST_F(UILineTest, SmoothingResamplesAndClosesEachBendWithOneTriangle) {
  line.cubicSpline = true;
  const auto& mesh = Draw({{0, 0}, {100, 0}, {100, 100}});
  ExpectWellFormed(mesh);
  const auto& points = line.LinePoints();
  // Three points go in and five come out, as set by cubicSplinePoints, which makes four segments.
  ASSERT_EQ(points.size(), 5u);
  EXPECT_NEAR(points.front().x, 0.0f, 1e-3f);
  EXPECT_NEAR(points.back().x, 100.0f, 1e-2f);
  EXPECT_NEAR(points.back().y, 100.0f, 1e-2f);
  const int segments = 4;
  // What remains after quads and caps is the bevels. A resampled point where the curve happens to
  // run straight needs none, so the count is a range from 1 to 3.
  const int bevels = mesh.TriangleCount() - ExpectedTriangles(segments, 0);
  EXPECT_GE(bevels, 1);
  EXPECT_LE(bevels, segments - 1);
  EXPECT_EQ(mesh.VertexCount(), ExpectedVertices(segments, 0) + 3 * bevels);
}

TEST_F(UILineTest, SmoothingLeavesTwoPointsAlone) {
  line.cubicSpline = true;
  Draw({{0, 0}, {100, 0}});
  // A straight line gains nothing from smoothing, so it keeps its two points instead of getting
  // five.
  EXPECT_EQ(line.LinePoints().size(), 2u);
}

TEST_F(UILineTest, TheSmoothedPointCountOnlyGrows) {
  line.cubicSpline = true;
  line.cubicSplinePoints = 10;
  Points zigzag;
  // Twelve points, more than the ten the curve is set to, which forces the setting up.
  for (int i = 0; i < 12; ++i)
    zigzag.push_back({static_cast<float>(i * 20), static_cast<float>((i % 2) * 20)});
  Draw(zigzag);
  EXPECT_EQ(line.cubicSplinePoints, 12);
  Draw({{0, 0}, {100, 0}, {100, 100}});
  // The raised count stays in force for later lines: three points are now resampled to 12, not
  // back to 10.
  EXPECT_EQ(line.LinePoints().size(), 12u);
}

TEST_F(UILineTest, PointsTooCloseToSmoothAreDrawnAsGiven) {
  line.cubicSpline = true;
  // The last step adds no chord length in single precision.
  const Points points{{0, 0}, {1000, 0}, {1000, 0.00001f}};
  // Floats near 1000 are about 0.00006 apart, so adding 0.00001 gives 1000 again and the last two
  // points share one position along the curve.
  ExpectWellFormed(Draw(points));
  EXPECT_EQ(line.LinePoints(), points);
}

TEST_F(UILineTest, NewPointsMarkTheMeshForRebuild) {
  Draw({{0, 0}, {100, 0}});
  const int rebuilds = line.RebuildCount();
  scene.RebuildGraphics();
  // A rebuild of the scene without new points leaves the mesh alone.
  EXPECT_EQ(line.RebuildCount(), rebuilds);
  // An empty list counts as a change too; otherwise the old line would stay on the screen.
  Draw({});
  EXPECT_EQ(line.RebuildCount(), rebuilds + 1);
  EXPECT_EQ(line.Mesh().VertexCount(), 0);
}

}  // namespace
}  // namespace Quorlane::UX::Component
