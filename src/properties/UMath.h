#pragma once
// Tolerant comparison and rounding as the whole model uses them: two results that differ in the
// twelfth digit are the same number, and rounding follows the banker's rule so that stored and
// displayed figures agree with those of existing files.

#include <cstdint>

namespace fp {

// Absolute floor of the tolerances below.
inline constexpr double FuzzTolerance = 1e-12;

// True when A and B differ by no more than 1e-12 times the smaller magnitude, or by no more than
// 1e-12 where that is larger.
bool SameValue(double A, double B);

// True when |A| <= 1e-12.
bool IsZero(double A);

// -1, 0 or 1; 0 when the two values are the same by SameValue.
int CompareValue(double A, double B);

// Round half to even ("2.5" gives 2, "3.5" gives 4) (the rule of stored and displayed figures).
std::int64_t Round(double X);

// Truncation toward zero.
std::int64_t Trunc(double X);

// Fractional part with the sign of X.
double Frac(double X);

constexpr double Square(double X) { return X * X; }

// -1, 0 or 1.
constexpr int Sign(int Value) { return (Value > 0) - (Value < 0); }

} // namespace fp
