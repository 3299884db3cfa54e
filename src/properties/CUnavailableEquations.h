#pragma once
// The calculator that stands in for a property library that is not installed: it is never
// loaded, accepts no refrigerant and answers every property with the marker and the error flag.
// The property service uses it for the REFPROP set when the set's factory makes no calculator;
// the service then falls back to the default equation set.

#include "properties/CRefrigerantEquations.h"

namespace fp {

class TUnavailableEquations : public TRefrigerantEquations {
public:
  TUnavailableEquations() = default;

  void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                  const TOnRefrigerantChanged& OnAfterChange) override;

  double PCK() override;
  double TCK() override;
  double VCK() override;
  double DCK() override;
  double TriplePoint() override;
  double PMin() override;
  double PMax() override;
  double TMin() override;
  double TMax() override;
  double VMin() override;
  double VMax() override;
  double MolarMass() override;

  double TDewP(double P) override;
  double PDewT(double T) override;
  double VDewT(double T) override;
  double VDewP(double P) override;
  double HDewT(double T) override;
  double HDewP(double P) override;
  double SDewT(double T) override;
  double SDewP(double P) override;

  double TBubP(double P) override;
  double PBubT(double T) override;
  double VBubT(double T) override;
  double VBubP(double P) override;
  double HBubT(double T) override;
  double HBubP(double P) override;
  double SBubT(double T) override;
  double SBubP(double P) override;

  double TPV(double P, double V) override;
  double TPH(double P, double H) override;
  double TPS(double P, double S) override;
  double PTV(double T, double V) override;
  double VTP(double T, double P, std::uint8_t xLiqGas) override;
  double HTV(double T, double V) override;
  double HTP(double T, double P) override;
  double STV(double T, double V) override;
  double STP(double T, double P) override;

  void TVSP(double S, double P, double& T, double& V) override;
  void TVHP(double H, double P, double& T, double& V) override;

  double CpGasTV(double T, double V) override;
  double CpGasTP(double T, double P) override;
  double CvGasTV(double T, double V) override;
  double CvGasTP(double T, double P) override;
  double CpLiqT(double T) override;
  double SpeedOfSoundTP(double T, double P) override;
  double SpeedOfSoundTV(double T, double V) override;
  double IsentExpTV(double T, double V) override;
  double IsentExpTP(double T, double P) override;
  double SpecHeatRatioTV(double T, double V) override;
  double SpecHeatRatioTP(double T, double P) override;
  double MuGasTV(double T, double V) override;
  double MuGasTP(double T, double P) override;
  double MuLiqT(double T) override;
  double CondGasTV(double T, double V) override;
  double CondGasTP(double T, double P) override;
  double CondLiqT(double T) override;
  double SigmaLiqT(double T) override;

  // Offers nothing.
  void GetRefrigerantList(std::string& AStr) override;

protected:
  // The marker, with the error flag set.
  double Unavailable();
};

} // namespace fp
