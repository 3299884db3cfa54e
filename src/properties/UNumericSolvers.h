#pragma once
// Root finders for the whole model: property inversions (temperature from enthalpy or volume),
// mass flows for a fixed pressure drop, valve opening degrees and set points. None of them
// allocates or raises; failure is the Boolean result and the caller decides what it means.

#include <array>

#include "properties/UFunctionRef.h"

namespace fp {

// The marker of a quantity without a computed result.
inline constexpr double UndefinedValue = -1e301;

// Numeric input controls mark an empty field with this value.
inline constexpr double EmptyInputValue = -1e308;

// Bounds that stand for "no bound" in NewtonRaphson.
inline constexpr double NoLowerBound = -1e20;
inline constexpr double NoUpperBound = 1e20;

// True when X holds a result (X > -1e300).
constexpr bool IsDefined(double X) { return X > -1e300; }

// Residual of a one-variable equation: target minus computed value.
using TRootFunction = TFunctionRef<double(double)>;

// Residuals of a two-variable system.
using TRootFunction2D = TFunctionRef<void(const std::array<double, 2>& X, std::array<double, 2>& R)>;

// Secant iteration with probing, bracketing and damping. X is the start value on entry and the
// root on success. Returns true when |F| < Tol was reached. When the secant fails the relaxed
// Newton fallback runs from the start value if AllowFallback is set and no bracket was found;
// when F does not change over the probes the fallback runs regardless.
bool NewtonRaphson(double& X, int MaxIter, bool AllowFallback, double Tol, TRootFunction F,
                   double XMin = NoLowerBound, double XMax = NoUpperBound);

// Damped Newton iteration on two variables with a forward-difference Jacobian; every step is
// damped to a tenth. True when the sum of squared residuals fell below Tol within MaxIter steps.
bool NewtonRaphson2D(std::array<double, 2>& X, int MaxIter, double Tol, TRootFunction2D F);

} // namespace fp
