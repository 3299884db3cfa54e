#pragma once
// The seasonal energy performance ratio (SEPR) of a condensing unit under the EU Ecodesign rules:
// the unit is rated at points A to D (and point 3) for a low- and a medium-temperature
// application, a cooling demand that falls with the outdoor temperature is spread over 58
// one-degree bins of a year, and the year's demand over the year's electricity is compared with
// the minimum values of the 2016 and 2018 tiers (the COP at A for small units).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fp {

class TCondensingUnitModel;
class TRefrigWrapperList;

enum class TApplication_EcoDesign { edaLow, edaMed };
enum class TReferenceCondition_EcoDesign { refA, refB, refC, refD, ref3 };
enum class TRatedCapacityType_EcoDesign { rctLow, rctHigh };
// Ordered: a lower value is a weaker compliance.
enum class TEcoDesignCompliance { edcNone, edc2016, edc2018 };

struct TTemperatureBin {
  double T = 0.0;  // outdoor temperature, degC
  double h = 0.0;  // hours of the year
};

struct TBinInfo {
  TTemperatureBin Bin;
  double PLPct = 0.0;    // part-load ratio of the cooling demand, 0 to 1
  double Qe_PL = 0.0;    // cooling demand, W
  double COP_PL = 0.0;
  double DemandH = 0.0;  // Wh
  double PowerH = 0.0;   // Wh
};

// Element 0 is bin 1 (-19 degC), element 57 bin 58 (38 degC).
inline constexpr int EcoDesignBinCount = 58;
using TBinInfoList_EcoDesign = std::array<TBinInfo, EcoDesignBinCount>;

// The unit at one rating point: at its higher and lower matching capacity, at its largest step
// and at the part-load demand.
struct TDeclaredCapacity {
  double W_High = 0.0, Qe_High = 0.0, COP_High = 0.0, EtaIs_High = 0.0, Tdisc_High = 0.0;
  double W_Low = 0.0, Qe_Low = 0.0, COP_Low = 0.0, EtaIs_Low = 0.0, Tdisc_Low = 0.0;  // Qe_Low -1: none
  double W_Full = 0.0, Qe_Full = 0.0, COP_Full = 0.0, EtaIs_Full = 0.0, Tdisc_Full = 0.0;
  double W_PL = 0.0, Qe_PL = 0.0, COP_PL = 0.0, EtaIs_PL = 0.0, Tdisc_PL = 0.0;
  double CapacityRatio = 0.0;
  // 0 fine; -1 the demand is above the capacity by more than 3 %; -2 the lower capacity is below
  // a tenth of the demand.
  int ErrCode = 0;

  void InitValues();
  // The part-load values at the demand Qe_PL: the unit cycles on and off (with degradation
  // coefficient 0.25) outside its Low..High range, else runs on the straight line between them.
  void CalcPartLoad();
};

inline constexpr int PartLoadErrorAboveCapacity = -1;
inline constexpr int PartLoadErrorLowCapacityTooSmall = -2;

using TDeclaredCapacities = std::array<TDeclaredCapacity, 5>;

struct TEcoDesignResult {
  TBinInfoList_EcoDesign BinList{};
  TDeclaredCapacities DecCap{};
  double SumDemand = 0.0;  // Wh
  double SumPower = 0.0;   // Wh
  double SEPR = 0.0;
  bool Included = false;   // the unit is rated for this application
  TRatedCapacityType_EcoDesign RatedCapType = TRatedCapacityType_EcoDesign::rctLow;
  TApplication_EcoDesign OpTemp = TApplication_EcoDesign::edaLow;
  TEcoDesignCompliance EcoDesignCompliance = TEcoDesignCompliance::edcNone;

  TDeclaredCapacity& At(TReferenceCondition_EcoDesign Point) { return DecCap[static_cast<std::size_t>(Point)]; }
  const TDeclaredCapacity& At(TReferenceCondition_EcoDesign Point) const {
    return DecCap[static_cast<std::size_t>(Point)];
  }
};

class TCondUnitEcoDesign {
public:
  // Both records get their application and their bin list.
  TCondUnitEcoDesign();

  // Rates the unit for both applications on a cycle of the property service (the process-wide
  // one without an argument) and fills both records with their compliance.
  void CalculateSEPR(TCondensingUnitModel& ACondUnit);
  void CalculateSEPR(TCondensingUnitModel& ACondUnit, TRefrigWrapperList& Service);

  TEcoDesignResult GetEcoResult(TApplication_EcoDesign Index) const {
    return FEcoResults[static_cast<std::size_t>(Index)];
  }
  const TEcoDesignResult& EcoResult(TApplication_EcoDesign Index) const {
    return FEcoResults[static_cast<std::size_t>(Index)];
  }
  const std::array<TEcoDesignResult, 2>& EcoResults() const { return FEcoResults; }
  // Both applications included: the weaker of the two; only low temperature: its compliance;
  // otherwise the medium-temperature one.
  TEcoDesignCompliance GetCompliance() const;
  TEcoDesignCompliance Compliance() const { return GetCompliance(); }
  // Display text of the unit's refrigerant.
  const std::string& Refrigerant() const { return FRefrigerant; }
  // False when the GWP of the unit's refrigerant is unknown: the unit was held to the minimum
  // values of GWP 150 and above.
  bool GWPKnown() const { return FGWPKnown; }

  // ---- the fixed values of the rules ----
  static double EvaporatingTemperature(TApplication_EcoDesign App);  // K
  static double PartLoadRatioAtD(TApplication_EcoDesign App);
  static double RatedCapacityThreshold(TApplication_EcoDesign App);  // W
  // Bin of a rating point (1 to 58; point 3 is 59, outside the bin list); its temperature in degC.
  static int RatingPointBin(TReferenceCondition_EcoDesign Point);
  static double RatingPointTemperature(TReferenceCondition_EcoDesign Point);
  static const std::array<double, EcoDesignBinCount>& BinHours();
  // GWP of a refrigerant (none for one whose GWP the program does not know) and its display text.
  static std::optional<double> RefrigerantGWP(std::string_view ARefrigerant, std::string* DisplayText = nullptr);
  // The tier a unit meets in an application: its class is chosen by the full-load capacity at A
  // (W); small classes are measured by the COP at A, larger ones by SEPR; below GWP 150 the
  // minimum values are lowered (0.85 for 2016, 0.9 for 2018), never for an unknown GWP. Above the
  // last class: none.
  static TEcoDesignCompliance ComplianceOf(TApplication_EcoDesign App, double Qe_FullA, double COP_FullA, double SEPR,
                                           std::optional<double> GWP);

private:
  std::array<TEcoDesignResult, 2> FEcoResults{};
  std::string FRefrigerant;
  bool FGWPKnown = true;
};

// "A", "B", "C", "D", "3".
std::string ReferenceConditionToStr(TReferenceCondition_EcoDesign Point);
// "LT", "MT".
std::string EcoDesignApplicationToStr(TApplication_EcoDesign App);

} // namespace fp
