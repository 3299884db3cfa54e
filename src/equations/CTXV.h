#pragma once
// The thermostatic expansion valve. Its catalogue capacity is a fitted equation of the evaporating
// temperature and the pressure difference, for one standard refrigerant at a nominal liquid
// subcooling. The valve converts between that rating and the user's plant: the actual
// refrigerant, its subcooling and the pressure lost in the lines before and after the valve, by
// the law capacity ~ sqrt(rho_liquid x DP) x Dh_evaporator.
//
// Temperatures of the rating in degC, its pressures in bar (absolute), enthalpies in J/kg,
// densities in kg/m3, capacities in W.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "equations/CExpansionValve.h"

namespace fp {

// Coefficients a0..a10 of the capacity equation.
using TTXVCoeffArray = std::array<double, 11>;

class TTXV : public TExpansionValve {
public:
  TTXV();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The expansion-valve keys, then Key + "SubTypeID", "OrificeSize", "Range", "OrificeType",
  // "BalancedPort", "BiflowOption", "StdRefrigerant" (texts, empty when absent), "Coeff" (the
  // eleven coefficients, 0), "EqnType" (0), "NominalSubCooling" (0), "OpeningSuperheat" (0).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The expansion-valve part and, from another TXV, its descriptors, standard refrigerant,
  // coefficients, equation form, nominal subcooling and opening superheat.
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Against another TXV by orifice size (smaller first), then in the basic-valve order.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;
  // The line-component set-up, then the plant's figures: the cycle's evaporator capacity as the
  // wanted capacity, evaporating and condensing temperature and pressure, the total subcooling,
  // the enthalpy of point 1 and the condenser's temperature reference.
  void CalculationStart(TRefrigerationSystem& RefSystem, TLineType ALineType) override;
  // The standard-refrigerant conditions for the plant's temperatures, from the inlet state P[1],
  // H[1], Rho[1] and the outlet pressure P[2] the line set. A standard refrigerant the property
  // library does not offer, or a fault, gives error 51.
  void CalculationInit() override;

  // 1 when the orifice size ASize (a number with "." as decimal separator) is larger than
  // AOther, 0 when equal, -1 otherwise; a text that is no number counts as -1.
  static int CompareOrificeSize(std::string_view ASize, std::string_view AOther);

  // ---- catalogue data ----
  const std::string& StdRefrigerant() const { return FStdRefrigerant; }
  void SetStdRefrigerant(std::string_view Value) { FStdRefrigerant = std::string(Value); }
  // 1: polynomial in x = ln(DP) and t = Te; 2: rational in x and t with all eleven
  // coefficients; any other value: rational, a10 unused.
  int EqnType() const { return FEqnType; }
  void SetEqnType(int Value) { FEqnType = Value; }
  const TTXVCoeffArray& Coeff() const { return FCoeff; }
  void SetCoeff(const TTXVCoeffArray& Value) { FCoeff = Value; }
  // K; 4 for a new valve.
  double NominalSubCooling() const { return FNominalSubCooling; }
  void SetNominalSubCooling(double Value) { FNominalSubCooling = Value; }
  // K; 6 for a new valve. Carried for the selections; the equations do not use it.
  double OpeningSuperheat() const { return FOpeningSuperheat; }
  void SetOpeningSuperheat(double Value) { FOpeningSuperheat = Value; }
  // Catalogue descriptors; OrificeSize holds a number as text.
  const std::string& SubTypeID() const { return FSubTypeID; }
  void SetSubTypeID(std::string_view Value) { FSubTypeID = std::string(Value); }
  const std::string& OrificeType() const { return FOrificeType; }
  void SetOrificeType(std::string_view Value) { FOrificeType = std::string(Value); }
  const std::string& BalancedPort() const { return FBalancedPort; }
  void SetBalancedPort(std::string_view Value) { FBalancedPort = std::string(Value); }
  const std::string& OrificeSize() const { return FOrificeSize; }
  void SetOrificeSize(std::string_view Value) { FOrificeSize = std::string(Value); }
  const std::string& BiflowOption() const { return FBiflowOption; }
  void SetBiflowOption(std::string_view Value) { FBiflowOption = std::string(Value); }
  const std::string& Range() const { return FRange; }
  void SetRange(std::string_view Value) { FRange = std::string(Value); }

  // ---- results (W) ----
  // The catalogue capacity (standard refrigerant, nominal subcooling), the same at the plant's
  // subcooling and line losses, and converted to the plant's refrigerant.
  double Qe_txv_std_nom() const { return FQe_txv_std_nom; }
  double Qe_txv_std_cust() const { return FQe_txv_std_cust; }
  double Qe_txv_cust_cust() const { return FQe_txv_cust_cust; }

protected:
  // CapacityPct (the wanted capacity at standard conditions over the valve's), MaxCapacity (the
  // valve's capacity in the plant), MinCapacity and the capacity check.
  void RateCapacity(bool CapAsMassFlow) override;
  void ForgetNonFiniteCapacities() override;
  // The standard refrigerant at the plant's temperatures: TcRef tells which saturation
  // temperature Tc (degC) is; DT_sc the subcooling (K); Pe_cust and Pc_cust the plant's
  // evaporating and condensing pressures (bar); H1Dew_cust the plant's evaporator outlet
  // enthalpy (J/kg).
  void CalcStdConditions(TTcReference TcRef, double Tc, double DT_sc, double Pe_cust, double Pc_cust,
                         double H1Dew_cust);
  // The capacities from the standard conditions and the wanted capacity.
  void CalcTXVCapacities();
  // The catalogue equation in kW at x = ln(DP in bar) and t (degC).
  double CatalogueCapacity(double x, double t) const;

  double FQe_std_cust = 0.0;
  double FdH_std_cust = 0.0;
  double Frho_std_cust = 0.0;
  double FdP_std_cust = 0.0;
  double FdP_std_cust_incDP = 0.0;
  double FQe_cust_cust = 0.0;
  double FdH_cust_cust = 0.0;
  double Frho_cust_cust = 0.0;
  double FdP_cust_cust_incDP = 0.0;
  double FdH_std_nom = 0.0;
  double Frho_std_nom = 0.0;
  std::string FStdRefrigerant;
  double FTe = 0.0;
  double FTc = 0.0;
  double FPe_cust = 0.0;
  double FPc_cust = 0.0;
  double FDT_sc = 0.0;
  double FH1Dew_cust = 0.0;
  TTcReference FTcReference = TTcReference::tcrDew;
  int FEqnType = 0;
  TTXVCoeffArray FCoeff{};
  double FQe_txv_std_nom = 0.0;
  double FQe_txv_std_cust = 0.0;
  double FQe_txv_cust_cust = 0.0;
  double FFac_subcooling = 0.0;
  double FFac_pressuredrop = 0.0;
  double FNominalSubCooling = 4.0;
  double FOpeningSuperheat = 6.0;
  std::string FSubTypeID;
  std::string FOrificeType;
  std::string FBalancedPort;
  std::string FOrificeSize;
  std::string FBiflowOption;
  std::string FRange;
};

} // namespace fp
