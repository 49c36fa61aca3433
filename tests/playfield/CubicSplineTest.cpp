/*
 * Checks the curve mathematics against results that can be worked out by hand: a three-by-three
 * linear system, straight lines, a cubic with known end slopes and quarter-turn rotations. The
 * spline must be fitted before it is evaluated, and bad input is expected to throw. Buffers may be
 * passed in and reused, so several cases also check that old contents and lengths leave no trace.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "playfield/CubicSpline.h"
#include "playfield/TriDiagonalMatrixF.h"
#include "playfield/VectorExtensions.h"

namespace Quorlane::UX::External {
namespace {

using Floats = std::vector<float>;
// Passed as an end slope, this value leaves that end of the curve free. An infinite slope is an
// error instead.
constexpr float Nan = CubicSpline::FreeEnd;
constexpr float Inf = INFINITY;

TEST(TriDiagonalMatrixFTest, SolvesADiagonallyDominantSystem) {
  // [2 1 0; 1 3 1; 0 1 2] x = [4 10 8] has the solution [1 2 3].
  TriDiagonalMatrixF m(3);
  // B is the diagonal, A the entries left of it and C those to its right, indexed by row. The
  // first A and the last C fall outside the matrix and are 0 here. Row two confirms the solution:
  // 1*1 + 3*2 + 1*3 = 10.
  m.B = {2, 3, 2};
  m.A = {0, 1, 1};
  m.C = {1, 1, 0};
  const Floats x = m.Solve(Floats{4, 10, 8});
  ASSERT_EQ(x.size(), 3u);
  EXPECT_NEAR(x[0], 1.0f, 1e-5f);
  EXPECT_NEAR(x[1], 2.0f, 1e-5f);
  EXPECT_NEAR(x[2], 3.0f, 1e-5f);

  // Into kept buffers that start longer than the system.
  Floats into(7, 9.0f);
  // Vector equality includes the size, so the output must also shrink from 7 entries to 3.
  Floats scratch(7, 9.0f);
  m.Solve(Floats{4, 10, 8}, into, scratch);
  EXPECT_EQ(into, x);
}

TEST(TriDiagonalMatrixFTest, RefusesARightHandSideOfAnotherSize) {
  TriDiagonalMatrixF m(3);
  EXPECT_EQ(m.N(), 3);
  EXPECT_THROW((void)m.Solve(Floats{1, 2}), std::invalid_argument);
}

TEST(CubicSplineTest, PassesThroughItsKnots) {
  const Floats x{0, 1, 2.5f, 4};
  const Floats y{0, 2, -1, 3};
  CubicSpline spline;
  spline.Fit(x, y);
  const Floats at = spline.Eval(x);
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_NEAR(at[i], y[i], 1e-4f) << "knot " << i;
}

// The knots lie on y = 2x + 1, so 0.5, 2 and 4 must give 2, 5 and 9. The last lies past the final
// knot at 3, where the curve is continued rather than clamped.
TEST(CubicSplineTest, ReproducesAStraightLineBetweenAndBeyondTheKnots) {
  CubicSpline spline;
  spline.Fit(Floats{0, 1, 3}, Floats{1, 3, 7});
  const Floats at = spline.Eval(Floats{0.5f, 2, 4});
  EXPECT_NEAR(at[0], 2.0f, 1e-4f);
  EXPECT_NEAR(at[1], 5.0f, 1e-4f);
  EXPECT_NEAR(at[2], 9.0f, 1e-4f);
}

TEST(CubicSplineTest, HonoursGivenEndSlopes) {
  CubicSpline spline;
  // The curve that meets these conditions is x(1 - x)(1 - 2x). It gives about 0.0097 at 0.01 and
  // -0.0097 at 0.99, with a zero crossing halfway.
  spline.Fit(Floats{0, 1}, Floats{0, 0}, 1.0f, 1.0f);
  // With slope 1 at both ends the curve rises first and dips below 0 before the end.
  const Floats at = spline.Eval(Floats{0.01f, 0.99f});
  EXPECT_GT(at[0], 0.0f);
  EXPECT_LT(at[1], 0.0f);
}

TEST(CubicSplineTest, ReportsMisuse) {
  CubicSpline unfitted;
  // Evaluating before a fit is reported as a runtime error, while a single knot or descending
  // positions count as invalid arguments.
  EXPECT_THROW((void)unfitted.Eval(Floats{0}), std::runtime_error);

  CubicSpline spline;
  EXPECT_THROW(spline.Fit(Floats{0, 1}, Floats{0, 1}, Inf, Nan), std::runtime_error);
  EXPECT_THROW(spline.Fit(Floats{0}, Floats{0}), std::invalid_argument);
  spline.Fit(Floats{0, 1, 2}, Floats{0, 1, 0});
  // Positions to evaluate must ascend; 0.5 after 1.5 is refused.
  EXPECT_THROW((void)spline.Eval(Floats{1.5f, 0.5f}), std::invalid_argument);
}

TEST(CubicSplineTest, ParametricFitRunsFromTheFirstToTheLastPointEvenlySpaced) {
  const Floats x{0, 100, 100};
  const Floats y{0, 0, 100};
  Floats xs;
  Floats ys;
  // The two legs are 100 long each, 200 in all. Nine outputs leave eight gaps, so they lie 25
  // apart along the chords, and index 4 falls at 100.
  CubicSpline::FitParametric(x, y, 9, xs, ys);
  ASSERT_EQ(xs.size(), 9u);
  ASSERT_EQ(ys.size(), 9u);
  EXPECT_NEAR(xs.front(), 0.0f, 1e-3f);
  EXPECT_NEAR(ys.front(), 0.0f, 1e-3f);
  EXPECT_NEAR(xs.back(), 100.0f, 1e-2f);
  EXPECT_NEAR(ys.back(), 100.0f, 1e-2f);
  // The middle output sits at half the chord length, which is the corner knot.
  EXPECT_NEAR(xs[4], 100.0f, 1e-2f);
  EXPECT_NEAR(ys[4], 0.0f, 1e-2f);
}

// Fits keep their buffers between calls; a shorter fit after a longer one must see none
// of the longer one's knots or outputs.
TEST(CubicSplineTest, ARefitAfterALongerFitMatchesAFreshFit) {
  const Floats shortX{0, 50, 80};
  const Floats shortY{0, 40, 10};
  const Floats longX{0, 10, 30, 60, 100, 150, 210};
  const Floats longY{5, -20, 40, 0, 90, 30, 60};
  // The last position lies beyond the short fit's final knot at 80 but inside the longer fit's
  // range, so a leftover knot would change its value.
  const Floats at{0, 25, 60, 120};

  CubicSpline fresh;
  fresh.Fit(shortX, shortY);
  const Floats expected = fresh.Eval(at);
  CubicSpline reused;
  reused.Fit(longX, longY);
  reused.Fit(shortX, shortY);
  // Starts with eight entries for four positions, so leftover outputs would fail the comparison.
  Floats actual{1, 2, 3, 4, 5, 6, 7, 8};
  reused.Eval(at, actual);
  // Exact equality is intended: the same knots must go through the same arithmetic, whatever was
  // fitted before.
  EXPECT_EQ(actual, expected);

  Floats xs;
  Floats ys;
  CubicSpline::FitParametric(shortX, shortY, 6, xs, ys);
  const Floats firstXs = xs;
  const Floats firstYs = ys;
  CubicSpline::FitParametric(longX, longY, 40, xs, ys);
  CubicSpline::FitParametric(shortX, shortY, 6, xs, ys);
  EXPECT_EQ(xs, firstXs);
  EXPECT_EQ(ys, firstYs);
}

TEST(CubicSplineTest, ParametricFitRefusesDegenerateInput) {
  Floats xs;
  Floats ys;
  // A single output point leaves no gap to space the curve by, and a single input point below has
  // no length to follow.
  EXPECT_THROW(CubicSpline::FitParametric(Floats{0, 1}, Floats{0, 1}, 1, xs, ys),
               std::invalid_argument);
  EXPECT_THROW(CubicSpline::FitParametric(Floats{0}, Floats{0}, 5, xs, ys), std::invalid_argument);
  // A zero end direction cannot be normalised.
  EXPECT_THROW(CubicSpline::FitParametric(Floats{0, 1}, Floats{0, 1}, 5, xs, ys, 0, 0, Nan, Nan),
               std::invalid_argument);
}

}  // namespace
}  // namespace Quorlane::UX::External

namespace Quorlane::Libraries::Extensions {
namespace {

// Angles are in degrees, positive from the x axis towards the y axis. A quarter turn back takes
// (0, 2) to (2, 0), keeping the length, and the small tolerance absorbs the rounding of the sine
// and cosine.
TEST(VectorExtensionsTest, RotatesCounterClockwise) {
  const Vector2 up = VectorExtensions::Rotate({1, 0}, 90);
  EXPECT_NEAR(up.x, 0.0f, 1e-6f);
  EXPECT_NEAR(up.y, 1.0f, 1e-6f);
  const Vector2 back = VectorExtensions::Rotate({0, 2}, -90);
  EXPECT_NEAR(back.x, 2.0f, 1e-6f);
  EXPECT_NEAR(back.y, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace Quorlane::Libraries::Extensions
