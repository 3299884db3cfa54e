#pragma once
// Viscosity, thermal conductivity and surface tension of one refrigerant from the models of its
// fluid file. Every property is a function of temperature and molar density (the surface tension of
// temperature alone); the thermodynamic quantities the models need (heat capacities,
// compressibility, residual entropy, the conformal state of a reference fluid) come from the
// fluid's own equation of state. Every operation returns 0 or an error code of frostprops.h and
// never a NaN.

#include <memory>

#include "UFluidFile.h"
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

private:
  struct TReference {
    std::shared_ptr<const TReferenceFluid> Data;
    TEquation Eos;
  };
  // A state of the reference fluid that is conformal with a state of this fluid.
  struct TConformal {
    double T0 = 0.0, Rho0 = 0.0;
  };

  // conformal: the reference state the conductivity found, when the viscosity shares its reference.
  int ViscosityOf(double T, double rho, const TAlpha* alpha, double& eta, const TConformal* conformal = nullptr) const;
  int EcsViscosity(double T, double rho, const TAlpha& a, const TConformal* conformal, double& eta) const;
  int EcsConductivity(double T, double rho, const TAlpha& a, double& lambda) const;
  int Conformal(const TReference& ref, double T, double rho, const TAlpha& a, TConformal& state) const;
  int SolveConformal(const TReference& ref, double T, double rho, const TAlpha& a, TConformal& state) const;
  double CriticalEnhancement(const TCriticalConductivity& c, const TTauState& tsRef, double T, double rho,
                             const TAlpha& a, double eta) const;
  double IapwsCorrelationLength(const TIapwsData& d, double T, double rho, const TAlpha& a) const;
  static double IapwsViscosityEnhancement(const TIapwsData& d, double xi);
  double IapwsCriticalEnhancement(double T, double rho, const TAlpha& a, double eta) const;

  std::shared_ptr<const TTransportData> FData;
  TEquation FEos;
  TReference FViscosityReference, FConductivityReference;
  bool FSharedReference = false; // both models scale the same reference fluid
  TTauState FTauRef; // the equation at the reference temperature of the critical enhancement
  struct {
    double T = 0.0, Rho = 0.0;
  } FCritical; // the fluid's critical point, the start of the conformal-state search
};

} // namespace frostprops
