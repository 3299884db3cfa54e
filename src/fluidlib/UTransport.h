#pragma once
// Viscosity, thermal conductivity and surface tension of one refrigerant from the models of its
// fluid file. Every property is a function of temperature and molar density (the surface tension of
// temperature alone); the thermodynamic quantities the models need (heat capacities,
// compressibility, residual entropy, the conformal state of a reference fluid) come from the
// fluid's own equation of state. Every operation returns 0 or an error code of frostprops.h and
// never a NaN.

#include <memory>
#include <vector>

#include "UFluidFile.h"
#include "UChebyshev.h"
#include "UHelmholtz.h"
#include "UTransportFile.h"

namespace frostprops {

// The reduced Helmholtz energy of a fluid with the constants that turn it into properties.
struct TEquation {
  THelmholtz Model;
  double R = 0.0;         // J/(mol K)
  double MolarMass = 0.0; // kg/mol
  double TReducing = 0.0;
  double RhoReducing = 0.0; // mol/m3

  TEquation() = default;
  explicit TEquation(const TFluidData& data)
      : Model(data), R(data.GasConstant), MolarMass(data.MolarMass), TReducing(data.TReducing),
        RhoReducing(data.RhoReducing) {}

  void At(double T, double rho, TAlpha& a) const {
    TTauState ts;
    Model.PrepareTau(TReducing / T, ts);
    Model.Evaluate(ts, rho / RhoReducing, a);
  }
  // The residual part only (the ideal-gas figures of a are then not those of the fluid).
  void ResidualAt(double T, double rho, TAlpha& a) const {
    TTauState ts;
    Model.PrepareResidualTau(TReducing / T, ts);
    Model.Evaluate(ts, rho / RhoReducing, a);
  }
};

// The conformal states of a reference fluid at nodes evenly spaced in temperature and in ln rho, as
// the shape factors ln(T0 / T0s) and ln(rho0 / rho0s) over the simple corresponding states T0s,
// rho0s; NaN at a node without a conformal state.
struct TConformalTable {
  double TLow = 0.0, TStep = 0.0, LnRhoLow = 0.0, LnRhoStep = 0.0;
  int NT = 0, NRho = 0;
  std::vector<double> LnTheta, LnPhi;

  // Adds the shape factors interpolated at (T, rho) to the simple corresponding states lnT and
  // lnRho; false (and nothing changed) outside the table or next to a node without a state.
  bool Start(double T, double rho, double& lnT, double& lnRho) const;
};

class TTransport {
public:
  TTransport() = default;
  // The models of data.Transport (none when the file carries none). Throws std::runtime_error when
  // a reference fluid's equation cannot be built.
  explicit TTransport(const TFluidData& data);

  // Dynamic viscosity (Pa s) and thermal conductivity (W/(m K)) at temperature T (K) and molar
  // density rho (mol/m3); alpha: the fluid's equation at that state when the caller has it.
  int Viscosity(double T, double rho, double& eta, const TAlpha* alpha = nullptr) const;
  int Conductivity(double T, double rho, double& lambda, const TAlpha* alpha = nullptr) const;
  // Surface tension of the saturated liquid (N/m) at temperature T.
  int SurfaceTension(double T, double& sigma) const;

  // Works out the conformal states of the corresponding-states models over tLow..tHigh and
  // rhoLow..rhoHigh (mol/m3), from which the later searches start; the states found do not change.
  void TabulateConformal(double tLow, double tHigh, double rhoLow, double rhoHigh);

private:
  struct TReference {
    std::shared_ptr<const TReferenceFluid> Data;
    TEquation Eos;
    std::shared_ptr<const TConformalTable> Table; // none until tabulated
  };
  // A state of the reference fluid that is conformal with a state of this fluid.
  struct TConformal {
    double T0 = 0.0, Rho0 = 0.0;
  };

  // conformal: the reference state the conductivity found, when the viscosity shares its reference;
  // dilute: the dilute-gas viscosity the conductivity worked out, when it is the viscosity's own.
  int ViscosityOf(double T, double rho, const TAlpha* alpha, double& eta, const TConformal* conformal = nullptr,
                  const double* dilute = nullptr) const;
  int EcsViscosity(double T, double rho, const TAlpha& a, const TConformal* conformal, const double* dilute,
                   double& eta) const;
  int EcsConductivity(double T, double rho, const TAlpha& a, double& lambda) const;
  int Conformal(const TReference& ref, double T, double rho, const TAlpha& a, TConformal& state) const;
  int SolveConformal(const TReference& ref, double T, double rho, const TAlpha& a, TConformal& state) const;
  static bool ConformalNewton(const TReference& ref, double z1, double g, double& lnT, double& lnRho);
  std::shared_ptr<const TConformalTable> Tabulate(const TReference& ref, double tLow, double tHigh, double rhoLow,
                                                  double rhoHigh) const;
  void TabulateReferenceTau(TReference& ref, double tLow, double tHigh) const;
  double CriticalEnhancement(const TCriticalConductivity& c, const TTauState& tsRef, double T, double rho,
                             const TAlpha& a, double eta) const;
  double IapwsCorrelationLength(const TIapwsData& d, double T, double rho, const TAlpha& a) const;
  static double IapwsViscosityEnhancement(const TIapwsData& d, double xi);
  double IapwsCriticalEnhancement(double T, double rho, const TAlpha& a, double eta) const;

  std::shared_ptr<const TTransportData> FData;
  TEquation FEos;
  TReference FViscosityReference, FConductivityReference;
  bool FSharedReference = false; // both models scale the same reference fluid
  bool FSharedDilute = false;     // and the conductivity's dilute-gas viscosity is the viscosity's
  TTauState FTauRef; // the equation at the reference temperature of the critical enhancement
  // The reduced slope 1 + 2 D + DD of the isotherm at that temperature over reduced densities up to
  // FRefSlopeHigh, in series (none when empty).
  std::vector<TChebyshevCurve> FRefSlope;
  double FRefSlopeHigh = -1.0;
  struct {
    double T = 0.0, Rho = 0.0;
  } FCritical; // the fluid's critical point, the start of the conformal-state search
};

} // namespace frostprops
