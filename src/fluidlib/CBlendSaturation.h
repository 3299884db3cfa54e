#pragma once
// The bubble and dew curves of a blend of the multi-fluid model, worked out once when the blend is
// first used: the phase envelope is traced from the bubble point at the lowest temperature over
// the critical point down the dew curve, which gives the critical point and the cricondentherm;
// then the saturation pressure, density, enthalpy and entropy of each side are expanded in
// Chebyshev series over temperature to near machine precision, so that every saturation
// question afterwards is an evaluation. Above the top of the expansions, close to the critical
// point, the traced envelope decides whether a state lies inside the two-phase region.

#include <string>
#include <vector>

#include "CMixtureEquilibrium.h"
#include "CMixtureModel.h"
#include "UChebyshev.h"

namespace frostprops {

enum class TBlendSide { Bubble = 0, Dew = 1 };

class TBlendSaturation {
public:
  // Traces and expands; throws std::runtime_error when the blend's envelope cannot be worked out.
  TBlendSaturation(const TMixtureModel& model, const std::string& name);

  double TCritical() const { return FTc; }
  double PCritical() const { return FPc; }
  double RhoCritical() const { return FRhoc; } // mol/m3
  double TLow() const { return FTLow; }
  // The expansions end this far below the critical point, where the two saturated phases still
  // differ clearly.
  double TTop() const { return FTTop; }
  double TCricondentherm() const { return FTCricondentherm; }

  // At T between TLow and TTop: the saturation pressure (with dp/dT), and of the saturated phase of
  // the blend's composition (liquid on the bubble side, vapour on the dew side) the molar density
  // and the molar enthalpy and entropy of the model (no reference offsets).
  bool Pressure(double T, TBlendSide side, double& p, double* dpdT) const;
  bool Density(double T, TBlendSide side, double& rho) const;
  bool Caloric(double T, TBlendSide side, double& h, double& s) const;
  // The phase in equilibrium with it: ln K_k = ln(w_k / z_k) of its composition w, and its density.
  bool Incipient(double T, TBlendSide side, TComposition& lnK, double& rho) const;

  // True when (T, p) at or above TTop lies inside the two-phase region of the traced envelope.
  bool InsideEnvelope(double T, double p) const;
  // The temperatures where the isobar p enters and leaves the two-phase region (lowest and
  // highest); false when it does not meet it.
  bool EnvelopeTemperatures(double p, double& tLow, double& tHigh) const;

  // How many equilibrium solves and expansion pieces the set-up took (for the notes on cost).
  int Solves() const { return FSolves; }
  int Pieces() const { return FCurves[0].Pieces + FCurves[1].Pieces; }

private:
  struct TTracePoint {
    TTwoPhase State;
    TUnknowns Tangent{};
  };
  // The expansions of one side, all on the same pieces: ln p, density, h, s, then the incipient
  // phase's ln K_k and ln density.
  struct TCurves {
    std::vector<TChebyshevCurve> F;
    int Pieces = 0;
  };

  void Trace(const TMixtureEquilibrium& eq);
  // Follows the envelope from the solved point s on, first towards higher temperature, until it is
  // past the critical point and below stopLnT; returns the index of the first point past it.
  int Follow(const TMixtureEquilibrium& eq, TTwoPhase s, TSpec b, double stopLnT, std::vector<TTracePoint>& out);
  void CriticalPoint(const std::vector<TTracePoint>& points, int crossing);
  void Fit(const TMixtureEquilibrium& eq, TBlendSide side);
  bool SolveAt(const TMixtureEquilibrium& eq, TBlendSide side, double T, TTwoPhase& state);
  bool StartAt(TBlendSide side, double T, TTwoPhase& state) const;
  bool InRange(double T) const { return T >= FTLow * (1.0 - 1e-12) && T <= FTTop; }

  std::string FName;
  int FN = 0;
  double FR = 0.0;
  double FTc = 0.0, FPc = 0.0, FRhoc = 0.0;
  double FTLow = 0.0, FTTop = 0.0, FTCricondentherm = 0.0;
  // The traced envelope by rising temperature: the bubble side up to the critical point, the dew
  // side up to the cricondentherm.
  std::vector<TTracePoint> FBubbleTrace, FDewTrace;
  TTwoPhase FLastSolved[2];
  TJacobian FJacobian[2];
  bool FHaveLast[2] = {false, false};
  std::vector<double> FBandT, FBandLnP;             // the envelope near and above TTop, in trace order
  TCurves FCurves[2];
  int FSolves = 0;
};

} // namespace frostprops
