#include "ui/foundation/UChartAxisScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace fp {

namespace {

constexpr double Tolerance = 1e-10;

bool Near(double A, double B) { return std::fabs(A - B) < Tolerance; }

} // namespace

double TenPower(double X) { return std::pow(10.0, X); }

TLeadingDigit LeadingDigitAndExponent(double V) {
  if (V == 0.0 || !std::isfinite(V))
    return {};
  // "d.ddddddddddddddddde+XX": eighteen significant digits, as the decimal expansion the axis
  // routines were tuned with.
  char text[40];
  const auto written = std::to_chars(text, text + sizeof text, std::fabs(V), std::chars_format::scientific, 17);
  const std::string_view digits(text, static_cast<std::size_t>(written.ptr - text));
  int exponent = 0;
  if (const std::size_t e = digits.find('e'); e != std::string_view::npos) {
    const char* from = text + e + 1;
    if (*from == '+')
      ++from;
    std::from_chars(from, written.ptr, exponent);
  }
  return {text[0] - '0' + 1, exponent};
}

TNiceIncrement NiceIncrement(int D, int E) {
  const double base = TenPower(E - 1);
  double factor = 10.0;
  if (D <= 1)
    factor = 1.0;
  else if (D == 2)
    factor = 2.0;
  else if (D <= 6)
    factor = 5.0;
  return {base * factor, std::max(0, 1 - E)};
}

TAxisScale ComputeNiceAxisScale(double Min, double Max, bool Extend) {
  if (!std::isfinite(Min) || !std::isfinite(Max))
    Min = 0.0, Max = 1.0;
  // The steps below are compared within Tolerance: a value that close to zero, or that small
  // beside the other end, is zero. Taken as a range of its own, 1e-30 .. 2e-30 ended at 0 .. 0.
  const double nearZero = Tolerance * std::max(1.0, std::max(std::fabs(Min), std::fabs(Max)));
  if (std::fabs(Min) < nearZero)
    Min = 0.0;
  if (std::fabs(Max) < nearZero)
    Max = 0.0;
  if (Min > Max)
    std::swap(Min, Max);
  if (Max - Min == 0.0) {
    const TLeadingDigit m = LeadingDigitAndExponent(Max);
    const double old = Max;
    Max = Max + TenPower(m.E - 1) - TenPower(m.E - 2);
    Min = old;
  }

  const TLeadingDigit dMin = LeadingDigitAndExponent(Min);
  const TLeadingDigit dMax = LeadingDigitAndExponent(Max);
  const TLeadingDigit dRange = LeadingDigitAndExponent(Max - Min);
  const bool anchorMax = (std::fabs(Max) >= std::fabs(Min) && dRange.E >= dMax.E - 1) ||
                         (std::fabs(Max) < std::fabs(Min) && dRange.E < dMin.E - 1);

  // The anchor, rounded outward at its leading digit.
  double anchor;
  if (anchorMax) {
    const double whole = (dMax.D - 1) * TenPower(dMax.E);
    if (Max >= 0.0)
      anchor = Near(Max, whole) ? whole : dMax.D * TenPower(dMax.E);
    else
      anchor = -whole;
  } else {
    const double whole = (dMin.D - 1) * TenPower(dMin.E);
    if (Min < 0.0)
      anchor = Near(Min, -whole) ? -whole : -dMin.D * TenPower(dMin.E);
    else
      anchor = whole;
  }
  const double other = anchorMax ? Min : Max;

  TLeadingDigit span = LeadingDigitAndExponent(anchor - other);
  if (Near(std::fabs(anchor - other), (span.D - 1) * TenPower(span.E)))
    --span.D;
  const TNiceIncrement step = NiceIncrement(span.D, span.E);
  const double inc = step.Increment;

  TAxisScale scale;
  scale.Increment = inc;
  scale.Decimals = step.Decimals;
  if (!(inc > 0.0) || !std::isfinite(inc)) {
    scale.Min = Min;
    scale.Max = Max;
    return scale;
  }

  // Back toward the data by whole steps while the anchor stays beyond it; then one step of room
  // at each end.
  const double given = anchorMax ? Max : Min;
  const double outward = anchorMax ? 1.0 : -1.0;
  while (anchorMax ? anchor - inc > given : anchor + inc < given)
    anchor -= outward * inc;
  if (Near(anchor, given))
    anchor += outward * inc;
  const double movedOther = other - outward * inc;

  // The other end on the anchor's grid, at or beyond the moved end.
  const double distance = std::fabs(anchor - movedOther) / inc;
  int k = std::max(1, static_cast<int>(std::floor(distance)) - 1);
  auto reaches = [&](int K) {
    const double v = anchor - outward * K * inc;
    return anchorMax ? v <= movedOther + Tolerance : v >= movedOther - Tolerance;
  };
  while (!reaches(k))
    ++k;
  double otherEnd = anchor - outward * k * inc;

  double newMax = anchorMax ? anchor : otherEnd;
  double newMin = anchorMax ? otherEnd : anchor;
  if (Extend) {
    if (Near(newMax, Max)) {
      newMax += inc;
      ++k;
    }
    if (Near(newMin, Min)) {
      newMin -= inc;
      ++k;
    }
  }
  if (std::fabs(newMax) < Tolerance)
    newMax = 0.0;
  if (std::fabs(newMin) < Tolerance)
    newMin = 0.0;
  scale.Min = newMin;
  scale.Max = newMax;
  scale.Increments = k;
  return scale;
}

} // namespace fp
