#pragma once
// The least-squares step the data generators share: the normal equations of a linear fit,
// accumulated as an augmented matrix, solved by Gauss-Jordan elimination with partial pivoting.

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace fp::tools {

template <std::size_t N>
using TNormalEquations = std::array<std::array<double, N + 1>, N>;

// Adds one observation: the terms of the fit at that point and the value observed there.
template <std::size_t N>
void AddObservation(TNormalEquations<N>& M, const std::array<double, N>& Terms, double Value) {
  for (std::size_t r = 0; r < N; ++r) {
    for (std::size_t c = 0; c < N; ++c)
      M[r][c] += Terms[r] * Terms[c];
    M[r][N] += Terms[r] * Value;
  }
}

// The coefficients that solve the equations.
template <std::size_t N>
std::array<double, N> SolveNormalEquations(TNormalEquations<N> M) {
  for (std::size_t col = 0; col < N; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < N; ++r)
      if (std::fabs(M[r][col]) > std::fabs(M[pivot][col]))
        pivot = r;
    std::swap(M[col], M[pivot]);
    for (std::size_t r = 0; r < N; ++r)
      if (r != col) {
        const double factor = M[r][col] / M[col][col];
        for (std::size_t c = col; c <= N; ++c)
          M[r][c] -= factor * M[col][c];
      }
  }
  std::array<double, N> a{};
  for (std::size_t r = 0; r < N; ++r)
    a[r] = M[r][N] / M[r][r];
  return a;
}

} // namespace fp::tools
