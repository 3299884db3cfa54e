#include "properties/CUnavailableEquations.h"

#include "properties/UNumericSolvers.h"

namespace fp {

void TUnavailableEquations::SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                                       const TOnRefrigerantChanged& OnAfterChange) {
  TRefrigerantEquations::SetRNumber(Value, OnBeforeChange, OnAfterChange);
  FInvalidRNum = true;
  FPCK = FTCK = FVCK = FDCK = FMolarMass = UndefinedValue;
}

double TUnavailableEquations::Unavailable() {
  FErr = true;
  return UndefinedValue;
}

double TUnavailableEquations::PCK() { return Unavailable(); }
double TUnavailableEquations::TCK() { return Unavailable(); }
double TUnavailableEquations::VCK() { return Unavailable(); }
double TUnavailableEquations::DCK() { return Unavailable(); }
double TUnavailableEquations::TriplePoint() { return Unavailable(); }
double TUnavailableEquations::PMin() { return Unavailable(); }
double TUnavailableEquations::PMax() { return Unavailable(); }
double TUnavailableEquations::TMin() { return Unavailable(); }
double TUnavailableEquations::TMax() { return Unavailable(); }
double TUnavailableEquations::VMin() { return Unavailable(); }
double TUnavailableEquations::VMax() { return Unavailable(); }
double TUnavailableEquations::MolarMass() { return Unavailable(); }
double TUnavailableEquations::TDewP(double P) { return Unavailable(); }
double TUnavailableEquations::PDewT(double T) { return Unavailable(); }
double TUnavailableEquations::VDewT(double T) { return Unavailable(); }
double TUnavailableEquations::VDewP(double P) { return Unavailable(); }
double TUnavailableEquations::HDewT(double T) { return Unavailable(); }
double TUnavailableEquations::HDewP(double P) { return Unavailable(); }
double TUnavailableEquations::SDewT(double T) { return Unavailable(); }
double TUnavailableEquations::SDewP(double P) { return Unavailable(); }
double TUnavailableEquations::TBubP(double P) { return Unavailable(); }
double TUnavailableEquations::PBubT(double T) { return Unavailable(); }
double TUnavailableEquations::VBubT(double T) { return Unavailable(); }
double TUnavailableEquations::VBubP(double P) { return Unavailable(); }
double TUnavailableEquations::HBubT(double T) { return Unavailable(); }
double TUnavailableEquations::HBubP(double P) { return Unavailable(); }
double TUnavailableEquations::SBubT(double T) { return Unavailable(); }
double TUnavailableEquations::SBubP(double P) { return Unavailable(); }
double TUnavailableEquations::TPV(double P, double V) { return Unavailable(); }
double TUnavailableEquations::TPH(double P, double H) { return Unavailable(); }
double TUnavailableEquations::TPS(double P, double S) { return Unavailable(); }
double TUnavailableEquations::PTV(double T, double V) { return Unavailable(); }
double TUnavailableEquations::VTP(double T, double P, std::uint8_t xLiqGas) { return Unavailable(); }
double TUnavailableEquations::HTV(double T, double V) { return Unavailable(); }
double TUnavailableEquations::HTP(double T, double P) { return Unavailable(); }
double TUnavailableEquations::STV(double T, double V) { return Unavailable(); }
double TUnavailableEquations::STP(double T, double P) { return Unavailable(); }
double TUnavailableEquations::CpGasTV(double T, double V) { return Unavailable(); }
double TUnavailableEquations::CpGasTP(double T, double P) { return Unavailable(); }
double TUnavailableEquations::CvGasTV(double T, double V) { return Unavailable(); }
double TUnavailableEquations::CvGasTP(double T, double P) { return Unavailable(); }
double TUnavailableEquations::CpLiqT(double T) { return Unavailable(); }
double TUnavailableEquations::SpeedOfSoundTP(double T, double P) { return Unavailable(); }
double TUnavailableEquations::SpeedOfSoundTV(double T, double V) { return Unavailable(); }
double TUnavailableEquations::IsentExpTV(double T, double V) { return Unavailable(); }
double TUnavailableEquations::IsentExpTP(double T, double P) { return Unavailable(); }
double TUnavailableEquations::SpecHeatRatioTV(double T, double V) { return Unavailable(); }
double TUnavailableEquations::SpecHeatRatioTP(double T, double P) { return Unavailable(); }
double TUnavailableEquations::MuGasTV(double T, double V) { return Unavailable(); }
double TUnavailableEquations::MuGasTP(double T, double P) { return Unavailable(); }
double TUnavailableEquations::MuLiqT(double T) { return Unavailable(); }
double TUnavailableEquations::CondGasTV(double T, double V) { return Unavailable(); }
double TUnavailableEquations::CondGasTP(double T, double P) { return Unavailable(); }
double TUnavailableEquations::CondLiqT(double T) { return Unavailable(); }
double TUnavailableEquations::SigmaLiqT(double T) { return Unavailable(); }

void TUnavailableEquations::TVSP(double S, double P, double& T, double& V) { T = V = Unavailable(); }

void TUnavailableEquations::TVHP(double H, double P, double& T, double& V) { T = V = Unavailable(); }

void TUnavailableEquations::GetRefrigerantList(std::string& AStr) { AStr.clear(); }

} // namespace fp
