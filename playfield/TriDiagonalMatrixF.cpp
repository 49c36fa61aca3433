#include "playfield/TriDiagonalMatrixF.h"

#include <stdexcept>

namespace Quorlane::UX::External {

TriDiagonalMatrixF::TriDiagonalMatrixF(int n)
    : A(static_cast<std::size_t>(n)),
      B(static_cast<std::size_t>(n)),
      C(static_cast<std::size_t>(n)) {}

std::vector<float> TriDiagonalMatrixF::Solve(std::span<const float> d) const {
  const std::size_t n = A.size();
  if (d.size() != n)
    throw std::invalid_argument("The input d is not the same size as this matrix.");
  std::vector<float> x(n);
  if (n == 0)
    return x;

  std::vector<float> cPrime(n);
  cPrime[0] = C[0] / B[0];
  for (std::size_t i = 1; i < n; ++i)
    cPrime[i] = C[i] / (B[i] - cPrime[i - 1] * A[i]);

  std::vector<float> dPrime(n);
  dPrime[0] = d[0] / B[0];
  for (std::size_t i = 1; i < n; ++i)
    dPrime[i] = (d[i] - dPrime[i - 1] * A[i]) / (B[i] - cPrime[i - 1] * A[i]);

  x[n - 1] = dPrime[n - 1];
  for (std::size_t i = n - 1; i-- > 0;)
    x[i] = dPrime[i] - cPrime[i] * x[i + 1];
  return x;
}

}  // namespace Quorlane::UX::External
