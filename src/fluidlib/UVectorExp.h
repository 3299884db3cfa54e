#pragma once
// e^x of a handful of arguments at once, as an equation of state takes them for every density and
// temperature it is asked at (a blend's equation some twenty per density): side by side in vector
// registers instead of one library call each. Within an ulp of std::exp, and the same figures on
// every x86-64 processor, whichever width of registers it runs on.

#include <cmath>
#include <cstring>

namespace frostprops {

namespace vector_exp {

// Arguments beyond this magnitude go to std::exp: the result must stay a normal number.
constexpr double kLimit = 700.0;
// Fewer arguments than this go to std::exp one by one, which is as quick for them.
constexpr int kMinCount = 8;

// The nearest n to x / ln 2 comes out of the addition of 1.5 * 2^52 (its last bits hold n); ln 2
// in two parts, the first with enough trailing zeros that n times it is exact.
constexpr double kLog2E = 0x1.71547652b82fep+0;
constexpr double kShifter = 0x1.8p52;
constexpr double kLn2High = 0x1.62e42fee00000p-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
// 1/k! for k = 0 .. 13: the Taylor series of e^r - 1 on |r| <= ln 2 / 2 ends below 1e-17.
constexpr int kDegree = 13;
constexpr double kInverseFactorial[kDegree + 1] = {1.0,
                                                   1.0,
                                                   1.0 / 2.0,
                                                   1.0 / 6.0,
                                                   1.0 / 24.0,
                                                   1.0 / 120.0,
                                                   1.0 / 720.0,
                                                   1.0 / 5040.0,
                                                   1.0 / 40320.0,
                                                   1.0 / 362880.0,
                                                   1.0 / 3628800.0,
                                                   1.0 / 39916800.0,
                                                   1.0 / 479001600.0,
                                                   1.0 / 6227020800.0};

// Vectors of W doubles, and of their bits (an alias template drops the vector attribute).
template <int W>
struct TVector;
template <>
struct TVector<2> {
  typedef double Doubles __attribute__((vector_size(16)));
  typedef unsigned long long Bits __attribute__((vector_size(16)));
};
template <>
struct TVector<4> {
  typedef double Doubles __attribute__((vector_size(32)));
  typedef unsigned long long Bits __attribute__((vector_size(32)));
};
template <int W>
using TDoubles = typename TVector<W>::Doubles;
template <int W>
using TBits = typename TVector<W>::Bits;

// e^x = 2^n e^r with r = x - n ln 2: e^r - 1 = r q(r) with q summed by Estrin's scheme (pairs of
// terms, then pairs of pairs with r^2, r^4 and r^8, which do not wait for each other as the steps of
// Horner's form do), 2^n added to the exponent field. Plain multiplications and additions (no
// fused ones), lane by lane the same operations at any width, so that every width gives the same
// bits. G vectors of W arguments from x to y, side by side.
template <int W, int G>
[[gnu::always_inline]] inline void Kernel(const double* x, double* y) {
  // q(r) = sum c[k] r^k with c[k] = 1/(k + 1)!.
  constexpr const double* c = kInverseFactorial + 1;
#pragma GCC unroll 4
  for (int g = 0; g < G; ++g) {
    TDoubles<W> v;
    std::memcpy(&v, x + g * W, sizeof v);
    const TDoubles<W> t = v * kLog2E + kShifter;
    const TDoubles<W> n = t - kShifter;
    const TDoubles<W> r = (v - n * kLn2High) - n * kLn2Low;
    const TDoubles<W> r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
    const TDoubles<W> b0 = (c[0] + c[1] * r) + (c[2] + c[3] * r) * r2;
    const TDoubles<W> b1 = (c[4] + c[5] * r) + (c[6] + c[7] * r) * r2;
    const TDoubles<W> b2 = (c[8] + c[9] * r) + (c[10] + c[11] * r) * r2;
    const TDoubles<W> q = (b0 + b1 * r4) + (b2 + c[12] * r4) * r8;
    const TDoubles<W> e = r * q + 1.0;
    const TBits<W> bits = reinterpret_cast<TBits<W>>(e) + (reinterpret_cast<TBits<W>>(t) << 52);
    std::memcpy(y + g * W, &bits, sizeof bits);
  }
}

template <int W>
[[gnu::always_inline]] inline void Run(const double* x, double* y, int n) {
  int i = 0;
  for (; i + 4 * W <= n; i += 4 * W)
    Kernel<W, 4>(x + i, y + i);
  if (i + 2 * W <= n) {
    Kernel<W, 2>(x + i, y + i);
    i += 2 * W;
  }
  if (i + W <= n) {
    Kernel<W, 1>(x + i, y + i);
    i += W;
  }
  if (i < n) {
    double v[W] = {};
    std::memcpy(v, x + i, (n - i) * sizeof(double));
    Kernel<W, 1>(v, v);
    std::memcpy(y + i, v, (n - i) * sizeof(double));
  }
}

inline void RunTwo(const double* x, double* y, int n) { Run<2>(x, y, n); }
[[gnu::target("avx2")]] inline void RunFour(const double* x, double* y, int n) { Run<4>(x, y, n); }

using TRun = void (*)(const double*, double*, int);

// Four lanes where the processor has them, else two.
inline TRun Choose() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? &RunFour : &RunTwo;
}

} // namespace vector_exp

// v[i] = e^v[i] for i < n. Arguments that are not numbers or too large to give a normal result
// take std::exp, and so do all of fewer than vector_exp::kMinCount.
inline void ExpAll(double* v, int n) {
  if (n < vector_exp::kMinCount) {
    for (int i = 0; i < n; ++i)
      v[i] = std::exp(v[i]);
    return;
  }
  static const vector_exp::TRun run = vector_exp::Choose();
  bool plain = true;
  for (int i = 0; i < n; ++i)
    plain = plain && std::abs(v[i]) <= vector_exp::kLimit;
  if (plain) {
    run(v, v, n);
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (std::abs(v[i]) <= vector_exp::kLimit)
      run(v + i, v + i, 1);
    else
      v[i] = std::exp(v[i]);
  }
}

} // namespace frostprops
