#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "playfield/TriDiagonalMatrixF.h"

namespace Quorlane::UX::External {

// A cubic spline y(x) through strictly increasing knots, with given or natural end
// slopes. Only what the selection line needs: fitting and evaluating a sorted batch.
class CubicSpline {
 public:
  static constexpr float FreeEnd = std::numeric_limits<float>::quiet_NaN();

  // Smooths the polyline (x, y) into nOutputPoints points spaced evenly in chord length,
  // with one spline per coordinate over the cumulative chord length. A NaN slope is a
  // free (natural) end. Consecutive points must differ, so that chord lengths grow
  // strictly; nOutputPoints must be at least 2 and the polyline at least 2 points long
  // (std::invalid_argument otherwise).
  static void FitParametric(std::span<const float> x, std::span<const float> y, int nOutputPoints,
                            std::vector<float>& xs, std::vector<float>& ys, float firstDx = FreeEnd,
                            float firstDy = FreeEnd, float lastDx = FreeEnd,
                            float lastDy = FreeEnd);

  // Fits through at least two knots with x strictly increasing. The slopes are dy/dx at
  // the ends; NaN gives a natural end, infinity is refused (std::runtime_error).
  void Fit(std::span<const float> x, std::span<const float> y, float startSlope = FreeEnd,
           float endSlope = FreeEnd, bool debug = false);

  // The spline at ascending x values; values beyond the last knot extend its last
  // interval. Throws std::runtime_error before Fit, std::invalid_argument when unsorted.
  std::vector<float> Eval(std::span<const float> x, bool debug = false);
  // The same into `result`, which keeps its capacity.
  void Eval(std::span<const float> x, std::vector<float>& result, bool debug = false);

 private:
  void CheckAlreadyFitted() const;
  int GetNextXIndex(float x);
  float EvalSpline(float x, int j, bool debug) const;
  static void NormalizeVector(float& dx, float& dy);

  std::optional<std::vector<float>> a;
  std::optional<std::vector<float>> b;
  std::vector<float> xOrig;
  std::vector<float> yOrig;
  int _lastIndex = 0;
  // Working space of Fit, kept so that refitting every frame reuses it.
  TriDiagonalMatrixF m{0};
  std::vector<float> r;
  std::vector<float> k;
  std::vector<float> scratch;
};

}  // namespace Quorlane::UX::External
