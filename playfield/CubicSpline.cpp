/*
 * Fits a smooth piecewise cubic through knots and evaluates it at sorted positions. FitParametric
 * treats a path of points as two such curves, x and y over the distance travelled, and samples
 * both at even steps of that distance. Fit sets up a tridiagonal system for the slope at each
 * knot, solves it and stores two coefficients per interval. Eval needs those and walks the
 * intervals forwards through _lastIndex. NaN for an end slope leaves that end free.
 */
#include "playfield/CubicSpline.h"

#include <cmath>
#include <iostream>
#include <stdexcept>

namespace Quorlane::UX::External {

void CubicSpline::FitParametric(std::span<const float> x, std::span<const float> y,
                                int nOutputPoints, std::vector<float>& xs, std::vector<float>& ys,
                                float firstDx, float firstDy, float lastDx, float lastDy) {
  // Fewer points would divide by zero below or read past the knots.
  if (x.size() != y.size() || x.size() < 2)
    throw std::invalid_argument("FitParametric needs two or more points with x and y alike.");
  if (nOutputPoints < 2)
    throw std::invalid_argument("FitParametric needs two or more output points.");

  // The selection line refits on every drag frame: its buffers are kept between calls
  // (everything runs on the main thread; thread_local keeps other threads apart anyway).
  struct Workspace {
    std::vector<float> dists;
    std::vector<float> times;
    CubicSpline xSpline;
    CubicSpline ySpline;
  };
  thread_local Workspace work;

  std::vector<float>& dists = work.dists;
  // Distance along the straight segments up to each point: (0,0), (3,4), (3,10) give 0, 5, 11.
  dists.assign(x.size(), 0.0f);
  for (std::size_t i = 1; i < x.size(); ++i) {
    const float dx = x[i] - x[i - 1];
    const float dy = y[i] - y[i - 1];
    dists[i] = dists[i - 1] + std::sqrt(dx * dx + dy * dy);
  }

  // n output points span n - 1 steps, so a length of 11 with 12 points gives steps of 1.
  const float dt = dists.back() / static_cast<float>(nOutputPoints - 1);
  std::vector<float>& times = work.times;
  times.assign(static_cast<std::size_t>(nOutputPoints), 0.0f);
  for (std::size_t i = 1; i < times.size(); ++i)
    times[i] = times[i - 1] + dt;

  NormalizeVector(firstDx, firstDy);
  NormalizeVector(lastDx, lastDy);

  work.xSpline.Fit(dists, x, firstDx / dt, lastDx / dt);
  // xs is overwritten before y is read for the second fit, so xs must not be the storage behind y.
  work.xSpline.Eval(times, xs);

  work.ySpline.Fit(dists, y, firstDy / dt, lastDy / dt);
  work.ySpline.Eval(times, ys);
}

void CubicSpline::Fit(std::span<const float> x, std::span<const float> y, float startSlope,
                      float endSlope, bool debug) {
  if (std::isinf(startSlope) || std::isinf(endSlope))
    throw std::runtime_error("startSlope and endSlope cannot be infinity.");
  if (x.size() != y.size() || x.size() < 2)
    throw std::invalid_argument("Fit needs two or more knots with x and y alike.");

  // Copied because Eval reads the knots after the caller's spans may be gone. The x values must
  // rise strictly, as interval widths are divisors here and in EvalSpline.
  xOrig.assign(x.begin(), x.end());
  yOrig.assign(y.begin(), y.end());
  const std::size_t n = x.size();
  r.assign(n, 0.0f);
  m.Reset(static_cast<int>(n));

  // A free end has zero second derivative, which gives 2*k[0] + k[1] = 3*dy/dx; the row is that
  // equation divided by dx.
  if (std::isnan(startSlope)) {
    const float dx1 = x[1] - x[0];
    m.C[0] = 1.0f / dx1;
    m.B[0] = 2.0f * m.C[0];
    r[0] = 3.0f * (y[1] - y[0]) / (dx1 * dx1);
  } else {
    // The row reads k[0] = startSlope, which relies on Reset leaving C[0] at zero.
    m.B[0] = 1.0f;
    r[0] = startSlope;
  }

  // Each inner row makes the second derivative agree on both sides of a knot. On a line of slope 2
  // with unit spacing, A = C = 1, B = 4 and r = 12, which slopes of 2 solve: 2 + 8 + 2. With two
  // knots the loop does not run.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const float dx1 = x[i] - x[i - 1];
    const float dx2 = x[i + 1] - x[i];
    m.A[i] = 1.0f / dx1;
    m.C[i] = 1.0f / dx2;
    m.B[i] = 2.0f * (m.A[i] + m.C[i]);
    r[i] = 3.0f * ((y[i] - y[i - 1]) / (dx1 * dx1) + (y[i + 1] - y[i]) / (dx2 * dx2));
  }

  if (std::isnan(endSlope)) {
    const float dx = x[n - 1] - x[n - 2];
    m.A[n - 1] = 1.0f / dx;
    m.B[n - 1] = 2.0f * m.A[n - 1];
    r[n - 1] = 3.0f * (y[n - 1] - y[n - 2]) / (dx * dx);
  } else {
    m.B[n - 1] = 1.0f;
    r[n - 1] = endSlope;
  }

  if (debug)
    std::cout << "CubicSpline: solving for " << n << " knot slopes\n";
  m.Solve(r, k, scratch);

  // Filled only after the solve, since a non-empty a is what CheckAlreadyFitted takes as proof of
  // a fit.
  if (!a)
    a.emplace();
  if (!b)
    b.emplace();
  a->assign(n - 1, 0.0f);
  b->assign(n - 1, 0.0f);
  // Both coefficients measure how far an end slope departs from the straight chord, and are 0
  // where the two agree.
  for (std::size_t i = 1; i < n; ++i) {
    const float dx = x[i] - x[i - 1];
    const float dy = y[i] - y[i - 1];
    (*a)[i - 1] = k[i - 1] * dx - dy;
    (*b)[i - 1] = -k[i] * dx + dy;
  }
}

std::vector<float> CubicSpline::Eval(std::span<const float> x, bool debug) {
  std::vector<float> result;
  Eval(x, result, debug);
  return result;
}

void CubicSpline::Eval(std::span<const float> x, std::vector<float>& result, bool debug) {
  CheckAlreadyFitted();
  result.assign(x.size(), 0.0f);
  // Each call starts again at the first interval, so only the values within one call need to be
  // sorted.
  _lastIndex = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const int j = GetNextXIndex(x[i]);
    result[i] = EvalSpline(x[i], j, debug);
  }
}

void CubicSpline::CheckAlreadyFitted() const {
  if (!a)
    throw std::runtime_error("Fit must be called before you can evaluate.");
}

int CubicSpline::GetNextXIndex(float x) {
  // Also catches a value before the first knot, as _lastIndex starts at 0.
  if (x < xOrig[static_cast<std::size_t>(_lastIndex)])
    throw std::invalid_argument("The X values to evaluate must be sorted.");
  const int lastInterval = static_cast<int>(xOrig.size()) - 2;
  // Stops at the last interval, so an x slightly past the last knot, which the running sum in
  // FitParametric can produce through rounding, is extrapolated and not read out of range.
  while (_lastIndex < lastInterval && x > xOrig[static_cast<std::size_t>(_lastIndex) + 1])
    ++_lastIndex;
  return _lastIndex;
}

float CubicSpline::EvalSpline(float x, int j, bool debug) const {
  const auto i = static_cast<std::size_t>(j);
  const float dx = xOrig[i + 1] - xOrig[i];
  const float t = (x - xOrig[i]) / dx;
  // The last term vanishes at t = 0 and t = 1, so the curve passes through the knots whatever the
  // coefficients are.
  const float y = (1.0f - t) * yOrig[i] + t * yOrig[i + 1] +
                  t * (1.0f - t) * ((1.0f - t) * (*a)[i] + t * (*b)[i]);
  if (debug)
    std::cout << "CubicSpline: x " << x << ", interval " << j << ", t " << t << ", y " << y << '\n';
  return y;
}

void CubicSpline::NormalizeVector(float& dx, float& dy) {
  // One NaN part makes both NaN, so the x and y splines are both left free at that end.
  if (std::isnan(dx) || std::isnan(dy)) {
    dx = std::numeric_limits<float>::quiet_NaN();
    dy = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  const float length = std::sqrt(dx * dx + dy * dy);
  // A zero vector has no direction and is refused; NaN is the way to ask for a free end.
  if (length <= std::numeric_limits<float>::denorm_min())
    throw std::invalid_argument("The input vector is too small to be normalized.");
  dx /= length;
  dy /= length;
}

}  // namespace Quorlane::UX::External
