/*
 * Solves a tridiagonal system in two passes, in time proportional to its size. The forward pass
 * removes the sub-diagonal, leaving reduced coefficients in the scratch vector and reduced
 * right-hand sides in x; the backward pass then turns x into the solution in place.
 */
#include "playfield/TriDiagonalMatrixF.h"

#include <stdexcept>

namespace Quorlane::UX::External {

TriDiagonalMatrixF::TriDiagonalMatrixF(int n)
    : A(static_cast<std::size_t>(n)),
      B(static_cast<std::size_t>(n)),
      C(static_cast<std::size_t>(n)) {}

std::vector<float> TriDiagonalMatrixF::Solve(std::span<const float> d) const {
  std::vector<float> x;
  std::vector<float> scratch;
  Solve(d, x, scratch);
  return x;
}

// x and scratch must be two different vectors, and d must not view either: both are overwritten
// while d is still needed.
void TriDiagonalMatrixF::Solve(std::span<const float> d, std::vector<float>& x,
                               std::vector<float>& scratch) const {
  const std::size_t n = A.size();
  if (d.size() != n)
    throw std::invalid_argument("The input d is not the same size as this matrix.");
  x.assign(n, 0.0f);
  if (n == 0)
    return;

  std::vector<float>& cPrime = scratch;
  cPrime.assign(n, 0.0f);
  cPrime[0] = C[0] / B[0];
  for (std::size_t i = 1; i < n; ++i)
    cPrime[i] = C[i] / (B[i] - cPrime[i - 1] * A[i]);

  // x holds d' until the back substitution overwrites it from the end.
  std::vector<float>& dPrime = x;
  dPrime[0] = d[0] / B[0];
  for (std::size_t i = 1; i < n; ++i)
    dPrime[i] = (d[i] - dPrime[i - 1] * A[i]) / (B[i] - cPrime[i - 1] * A[i]);

  // The test decrements i, so the body starts at n - 2 and a 1 x 1 matrix skips it; x[n - 1] is
  // final already.
  for (std::size_t i = n - 1; i-- > 0;)
    x[i] = dPrime[i] - cPrime[i] * x[i + 1];
}

void TriDiagonalMatrixF::Reset(int n) {
  const auto size = static_cast<std::size_t>(n);
  A.assign(size, 0.0f);
  B.assign(size, 0.0f);
  C.assign(size, 0.0f);
}

}  // namespace Quorlane::UX::External
