#pragma once
// Vapour-liquid equilibrium of a blend in the multi-fluid model: one Newton solver for every
// two-phase question (bubble and dew points, the isothermal flash, the flashes from pressure with
// enthalpy, entropy or volume), in the unknowns ln K, vapour fraction, the two phase densities,
// ln T and ln p, closed by two conditions. The phase densities being unknowns, no density
// root has to be chosen inside the iteration; a solution whose phases come out the same (the
// trivial solution near the critical point) is refused.

#include <array>
#include <vector>

#include "CMixtureModel.h"

namespace frostprops {

constexpr int kMaxUnknowns = kMaxComponents + 5;

// A two-phase state of the blend: the unknowns, and after a solve the phase compositions and
// properties (molar; enthalpy and entropy without the blend's reference offsets).
struct TTwoPhase {
  TComposition LnK{};      // ln(y_k / x_k)
  double Beta = 0.0;       // vapour moles per mole of blend
  double LnRhoL = 0.0;     // ln of the liquid's molar density
  double LnRhoV = 0.0;     // ln of the vapour's molar density
  double LnT = 0.0, LnP = 0.0;
  // Results of a solve.
  TComposition X{}, Y{};
  double HL = 0.0, HV = 0.0, SL = 0.0, SV = 0.0;
};

enum class TSpecKind { Beta, LnT, LnP, LnK, DensityRatio, H, S, V };

// One equation that closes the system: a variable held (vapour fraction, ln T, ln p, ln K of one
// component), ln of the ratio of the liquid's to the vapour's density (which passes zero at the
// critical point), or the blend's molar enthalpy, entropy or volume.
struct TSpec {
  TSpecKind Kind = TSpecKind::Beta;
  double Value = 0.0;
  int Index = 0; // the component of a LnK condition
};

using TUnknowns = std::array<double, kMaxUnknowns>;

// The Jacobian of the last solve, which starts the next solve of a neighbouring state: the
// iteration then updates it (Broyden) and works it out afresh only when progress stalls.
struct TJacobian {
  bool Valid = false;
  int Size = 0;
  std::array<double, kMaxUnknowns * kMaxUnknowns> A{};
  // The conditions whose rows it holds, where a solve of the same conditions may take them over
  // (the rows of a condition that holds an unknown are known exactly anyway).
  bool HasRows = false;
  TSpecKind RowsA = TSpecKind::Beta, RowsB = TSpecKind::Beta;
};

// Jacobians of the two-phase (p, h) flash of a blend, worked out once at evenly spaced
// temperatures across its glide and at two vapour fractions: the one nearest a flash starts its
// Newton iteration, which then updates it instead of working out its own.
struct TFlashStarts {
  double TLow = 0.0, Step = 1.0;
  int Temperatures = 0;
  std::vector<TJacobian> Jacobians; // by temperature, then vapour fraction 0.25 and 0.75
  static constexpr double Fractions[2] = {0.25, 0.75};

  // The Jacobian nearest (T, beta), or none.
  const TJacobian* Nearest(double T, double beta) const;
};

// Solvers of one blend. An object keeps scratch space between its solves and serves one thread;
// make one per calculation where several threads may calculate.
class TMixtureEquilibrium {
public:
  explicit TMixtureEquilibrium(const TMixtureModel& model) : FModel(model) {}
  TMixtureEquilibrium(const TMixtureEquilibrium&) = delete;
  TMixtureEquilibrium& operator=(const TMixtureEquilibrium&) = delete;

  int Unknowns() const { return FModel.Size() + 5; }
  // Index of ln T and ln p among the unknowns; ln K_k is unknown k.
  int IndexLnT() const { return FModel.Size() + 3; }
  int IndexLnP() const { return FModel.Size() + 4; }

  // Newton's method from the state given; true with the state solved. Refuses solutions whose two
  // phases are the same.
  bool Solve(TTwoPhase& state, const TSpec& a, const TSpec& b, bool caloric, TJacobian* reuse = nullptr) const;
  // The derivatives of the solution by the value of the second condition; the Jacobian
  // worked out for them is handed back for the next solve.
  bool Sensitivity(const TTwoPhase& state, const TSpec& a, const TSpec& b, TUnknowns& du, TJacobian& jacobian) const;
  // The bubble point (vapour fraction 0) at T from Wilson's estimate and successive substitution.
  bool BubblePoint(double T, TTwoPhase& state) const;

  static void ToVector(const TTwoPhase& s, int n, TUnknowns& u);
  static void FromVector(const TUnknowns& u, int n, TTwoPhase& s);

private:
  // The two phases of one evaluation of the residuals, with their scratch space.
  struct TPhases {
    TMixtureWork WorkL, WorkV;
    TPhasePoint L, V;
    TComposition X{}, Y{}; // normalised
    double SX = 0.0, SY = 0.0;
  };
  bool Residuals(const TUnknowns& u, const TSpec& a, const TSpec& b, bool caloric, TPhases& ph,
                 TUnknowns& e) const;
  bool Jacobian(const TUnknowns& u, const TSpec& a, const TSpec& b, const TPhases& base, const TUnknowns& e0,
                double* jac, bool pinned) const;

  const TMixtureModel& FModel;
  mutable TPhases FPhases, FTrial;
};

// Solves the dense system a x = b (a is n by n, row major) in place; false when it is singular.
bool SolveLinear(double* a, double* b, int n);

} // namespace frostprops
