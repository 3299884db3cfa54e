#pragma once
// The refrigerant property calculator that every cycle, line and component calculation asks. One
// calculator holds one selected refrigerant ("R134a", "R744", ...) and answers its properties in
// SI units; an implementation binds a property library (or the built-in CO2 model), and this base
// derives the two-phase mixing rules, quality and density from pressure and enthalpy, the mean
// temperatures of blends with glide and the saturation temperature of a given liquid enthalpy or
// volume from the implementation's answers.
//
// What every operation promises, the implementations' included: it never raises for a bad state
// or an unknown refrigerant, it answers UndefinedValue (-1e301) instead of NaN or infinity, and it
// leaves the caller's floating-point flags as it found them, so a calculation's own fault guard
// sees only the calculation's faults. A failed library call also sets the error flag, which the
// next read of Err returns and clears.

#include <cstdint>
#include <functional>
#include <string>

namespace fp {

class TRefrigerantEquations;

// The state of the vapour whose ratio of specific heats SpecHeatRatioTV and SpecHeatRatioTP
// answer, whatever state they are given.
inline constexpr double SpecHeatRatioT = 293.15;
inline constexpr double SpecHeatRatioP = 101350.0;

// Told before a calculator changes its refrigerant (with the old name) and after it (with the new
// one).
using TOnRefrigerantChanged =
    std::function<void(TRefrigerantEquations* Sender, const std::string& CurrentRNumber)>;

class TRefrigerantEquations {
public:
  TRefrigerantEquations();
  virtual ~TRefrigerantEquations();
  TRefrigerantEquations(const TRefrigerantEquations&) = delete;
  TRefrigerantEquations& operator=(const TRefrigerantEquations&) = delete;

  // The error flag of the last library call; reading it clears it.
  virtual bool GetErr();
  virtual void SetErr(bool Value);
  // The text of the last library error; empty where the implementation has none.
  virtual std::string GetLastErrStr();

  virtual std::string GetRNumber();
  // Selects the refrigerant that every later query is about. Implementations check the name and
  // refresh the critical data; this base only tells the listeners and takes the name.
  virtual void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                          const TOnRefrigerantChanged& OnAfterChange);

  // Critical data, triple point and valid range of the selected refrigerant.
  virtual double PCK() = 0;
  virtual double TCK() = 0;
  virtual double VCK() = 0;
  virtual double DCK() = 0;
  virtual double TriplePoint() = 0;
  virtual double PMin() = 0;
  virtual double PMax() = 0;
  virtual double TMin() = 0;
  virtual double TMax() = 0;
  virtual double VMin() = 0;
  virtual double VMax() = 0;
  virtual double MolarMass() = 0;

  // Saturated vapour ("dew").
  virtual double TDewP(double P) = 0;
  virtual double PDewT(double T) = 0;
  virtual double VDewT(double T) = 0;
  virtual double VDewP(double P) = 0;
  virtual double HDewT(double T) = 0;
  virtual double HDewP(double P) = 0;
  virtual double SDewT(double T) = 0;
  virtual double SDewP(double P) = 0;

  // Saturated liquid ("bubble").
  virtual double TBubP(double P) = 0;
  virtual double PBubT(double T) = 0;
  virtual double VBubT(double T) = 0;
  virtual double VBubP(double P) = 0;
  virtual double HBubT(double T) = 0;
  virtual double HBubP(double P) = 0;
  virtual double SBubT(double T) = 0;
  virtual double SBubP(double P) = 0;

  // The bubble temperature whose saturated liquid has volume V, or enthalpy H.
  virtual double TBubV(double V);
  virtual double TBubH(double H);

  // One saturation temperature of a pressure from another: dew, bubble and middle (their mean)
  // differ by the glide of a zeotropic blend.
  virtual double TBubTDew(double TDew);
  virtual double TBubTMiddle(double TMiddle);
  virtual double TDewTBub(double TBub);
  virtual double TDewTMiddle(double TMiddle);
  virtual double TMiddleTBub(double TBub);
  virtual double TMiddleTDew(double TDew);
  // Mean of dew and bubble temperature at P.
  virtual double TMiddleP(double P);
  // Mean of dew and bubble pressure at T.
  virtual double PTMiddle(double TMiddle);

  // Single-phase states.
  virtual double TPV(double P, double V) = 0;
  virtual double TPH(double P, double H) = 0;
  virtual double TPS(double P, double S) = 0;
  virtual double PTV(double T, double V) = 0;
  // Specific volume; where the implementation tells the phases apart, xLiqGas 0 asks for the
  // liquid root and any other value for the vapour root.
  virtual double VTP(double T, double P, std::uint8_t xLiqGas) = 0;
  virtual double HTV(double T, double V) = 0;
  virtual double HTP(double T, double P) = 0;
  virtual double STV(double T, double V) = 0;
  virtual double STP(double T, double P) = 0;

  // Two-phase states of vapour quality X (mass fraction of vapour) at pressure P.
  virtual double HPX(double P, double X);
  virtual double SPX(double P, double X);
  virtual double VPX(double P, double X);
  virtual double TPX(double P, double X);

  // Quality-weighted mean X*Dew + (1 - X)*Bub of two given values.
  virtual double TXDB(double X, double TDew, double TBub);
  virtual double VXDB(double X, double VDew, double VBub);
  virtual double HXDB(double X, double HDew, double HBub);
  virtual double SXDB(double X, double SDew, double SBub);

  // Vapour quality of enthalpy H at P, 0 for subcooled liquid and 1 for superheated vapour.
  virtual double XPH(double P, double H);
  // Density of enthalpy H at P in every region.
  virtual double RhoPH(double P, double H);

  virtual void TVSP(double S, double P, double& T, double& V) = 0;
  virtual void TVHP(double H, double P, double& T, double& V) = 0;

  virtual double CpGasTV(double T, double V) = 0;
  virtual double CpGasTP(double T, double P) = 0;
  virtual double CvGasTV(double T, double V) = 0;
  virtual double CvGasTP(double T, double P) = 0;
  virtual double CpLiqT(double T) = 0;
  virtual double SpeedOfSoundTP(double T, double P) = 0;
  virtual double SpeedOfSoundTV(double T, double V) = 0;
  virtual double IsentExpTV(double T, double V) = 0;
  virtual double IsentExpTP(double T, double P) = 0;
  // cp/cv of the vapour at 293.15 K and 101350 Pa, whatever state is given.
  virtual double SpecHeatRatioTV(double T, double V) = 0;
  virtual double SpecHeatRatioTP(double T, double P) = 0;
  virtual double MuGasTV(double T, double V) = 0;
  virtual double MuGasTP(double T, double P) = 0;
  virtual double MuLiqT(double T) = 0;
  virtual double CondGasTV(double T, double V) = 0;
  virtual double CondGasTP(double T, double P) = 0;
  virtual double CondLiqT(double T) = 0;
  virtual double SigmaLiqT(double T) = 0;

  // The refrigerant names this implementation offers, joined by the list separator of the
  // program's format settings.
  virtual void GetRefrigerantList(std::string& AStr) = 0;

  // Forgets cached input, where an implementation keeps any.
  virtual void InitInput();

  bool Err() { return GetErr(); }
  bool Loaded() const { return FLoaded; }
  bool ValidRNumber() const { return !FInvalidRNum; }
  const std::string& DllFileName() const { return FDllFileName; }
  std::string LastErrStr() { return GetLastErrStr(); }

protected:
  // Target of the running TBubH and TBubV searches.
  double FHLiq = 0.0;
  double FVLiq = 0.0;
  std::string FRNumber;
  bool FErr = false;
  bool FLoaded = false;
  double FPCK = 0.0;
  double FTCK = 0.0;
  double FVCK = 0.0;
  double FDCK = 0.0;
  double FMolarMass = 0.0;
  std::string FDllFileName;
  bool FInvalidRNum = true;

private:
  enum class TSaturationKind { Dew, Middle, Bubble };
  struct TSaturationTemperatures {
    double TDew;
    double TBub;
    double TMiddle;
  };
  // Dew, bubble and middle temperature of the pressure that one of them (of kind Kind) belongs to.
  TSaturationTemperatures SaturationTemperatures(TSaturationKind Kind, double T);
  // The bubble temperature at which Property (a saturated-liquid property of temperature) equals
  // Target; Store keeps the target while the search runs.
  double InvertSaturatedLiquid(double Target, double& Store, double Tol,
                               double (TRefrigerantEquations::*Property)(double));
};

} // namespace fp
