#pragma once
// Round axis limits for the program's charts: an engineer reads a performance curve off grid
// lines at 1, 2 or 5 times a power of ten, with the data inside the axis and a little room
// around it. Plain routines; the chart helpers apply the result to an axis.

namespace fp {

// 10 to the power X.
double TenPower(double X);

// The first digit of |V| (written with 18 significant digits) plus one, and the power of ten of
// that digit: 7.3 gives (8, 0), 47 gives (5, 1), 0.02 gives (3, -2), 0 gives (1, 0).
struct TLeadingDigit {
  int D = 1;
  int E = 0;
};
TLeadingDigit LeadingDigitAndExponent(double V);

// The grid step for a span whose leading digit is D (as above) at power E: 1, 2, 5 or 10 times
// 10^(E - 1), and the decimals an axis label needs for it.
struct TNiceIncrement {
  double Increment = 1.0;
  int Decimals = 0;
};
TNiceIncrement NiceIncrement(int D, int E);

// Axis limits on a grid of Increment that hold Min .. Max with at least one step of room at each
// end: 0 .. 7.3 gives -1 .. 8 in steps of 1 (1 decimal, 9 steps), 2 .. 47 gives -5 .. 50 in
// steps of 5 (11 steps). With Extend an end that meets its data value exactly moves one more
// step out. A value within 1e-10 of zero, or within 1e-10 of the larger end's size, counts as
// zero. Callers that need a zero origin set the minimum afterwards.
struct TAxisScale {
  double Min = 0.0;
  double Max = 0.0;
  double Increment = 1.0;
  int Decimals = 0;
  int Increments = 0;
};
TAxisScale ComputeNiceAxisScale(double Min, double Max, bool Extend);

} // namespace fp
