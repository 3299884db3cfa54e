#pragma once
// Arithmetic faults in the model. The calculation of a line component may divide by zero or
// overflow on a nonsensical case; the line then records an error for that component and goes on.
// Floating-point faults do not raise in C++, so a catch point clears the fault flags before the
// guarded work and tests them (and the results) after it. Traps are never enabled.

#include <cfenv>
#include <cmath>
#include <initializer_list>

namespace fp {

// The faults that count as an arithmetic exception of the model.
inline constexpr int ArithmeticFaults = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Opens a catch point: the flags raised so far are set aside and cleared; on leaving, the earlier
// flags come back and the faults of the guarded work are forgotten (they were handled here).
class TFloatGuard {
public:
  TFloatGuard();
  ~TFloatGuard();
  TFloatGuard(const TFloatGuard&) = delete;
  TFloatGuard& operator=(const TFloatGuard&) = delete;

  // True when the work since construction (or the last Reset) raised a division by zero, an
  // invalid operation or an overflow.
  bool Faulted() const;

  // True when a fault was raised or any of the given results is not a finite number.
  bool Faulted(std::initializer_list<double> results) const;

  // Clears the fault flags for the next piece of guarded work.
  void Reset();

private:
  std::fexcept_t FSaved{};
};

// Keeps the fault flags of the caller unchanged across a call whose own faults are handled
// inside (a property library that probes a state and recovers). Nothing of the callee's faults
// reaches the caller's catch point.
class TFloatFlagsScope {
public:
  TFloatFlagsScope();
  ~TFloatFlagsScope();
  TFloatFlagsScope(const TFloatFlagsScope&) = delete;
  TFloatFlagsScope& operator=(const TFloatFlagsScope&) = delete;

private:
  std::fexcept_t FSaved{};
};

// Runs Work at a catch point; true when it finished without an arithmetic fault.
template <class F>
bool RunGuarded(F&& Work) {
  TFloatGuard guard;
  Work();
  return !guard.Faulted();
}

} // namespace fp
