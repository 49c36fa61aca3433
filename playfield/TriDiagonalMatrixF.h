#pragma once

#include <span>
#include <vector>

namespace Quorlane::UX::External {

// An n x n tridiagonal matrix, kept as its three diagonals.
class TriDiagonalMatrixF {
 public:
  // Sub-diagonal: A[i] is left of the diagonal in row i; A[0] has no role.
  std::vector<float> A;
  // Main diagonal.
  std::vector<float> B;
  // Super-diagonal: C[i] is right of the diagonal in row i; C[n - 1] has no role.
  std::vector<float> C;

  explicit TriDiagonalMatrixF(int n);

  int N() const { return static_cast<int>(A.size()); }

  // The x with M x = d, by the Thomas algorithm without pivoting: the matrix must be
  // diagonally dominant (the spline's are). Throws std::invalid_argument when d's length
  // differs from N.
  std::vector<float> Solve(std::span<const float> d) const;
  // The same into `x`, with `scratch` as working space; both keep their capacity, so a
  // caller that solves every frame allocates only when the matrix grows.
  void Solve(std::span<const float> d, std::vector<float>& x, std::vector<float>& scratch) const;

  // Makes this an n x n matrix of zeros, keeping the diagonals' capacity.
  void Reset(int n);
};

}  // namespace Quorlane::UX::External
