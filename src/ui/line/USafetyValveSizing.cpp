/*
 * Holds the calculations behind the safety-valve screens, without any widgets: pipe sizes, the
 * common outlet line, temperature and back-pressure limits, the choice of a valve and the result
 * rows. For a common outlet the diameter is settled first, then the line's loss elements are
 * summed to one coefficient, and that coefficient gives the drop. Its error texts can be passed on
 * to the result rows, where they stand before the valve's own errors. Lengths arrive in metres and
 * pressures in bar or pascal, so the factors at each call matter.
 */
#include "ui/line/USafetyValveSizing.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
#include "properties/UMessageFormat.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionSafetyValve.h"
#include "session/CStandardConverters.h"
#include "session/UWarningTexts.h"

namespace fp {

namespace {

// Bores that differ by less than this are the same bore.
constexpr double DiameterToleranceM = 1e-6;
// A temperature the engineer moved at least this far from the lower limit is his own.
constexpr double OwnTemperatureK = 0.1;

// Returns the index of the item with the smallest distance. The strict comparison lets the first
// of equal items win and keeps a NaN distance from ever being chosen; without a finite distance
// the result is -1.
template <class T, class Distance>
int Nearest(std::span<const T> Items, Distance DistanceOf) {
  int best = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const double distance = DistanceOf(Items[i]);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Text of an SI value through a converter; empty for a value the calculation did not give.
std::string Text(TNumericValueHandler& Converter, double ValueInSI) {
  return std::isfinite(ValueInSI) ? Converter.SIValueToText(ValueInSI) : std::string();
}

// A drop in bar as SI text with its share of the relieving pressure.
TSVResultRow DropRow(const std::string& Caption, double DropBar, double PRelBar) {
  TStandardConverters& converters = GetStandardConverters();
  TSVResultRow row;
  row.Caption = Caption;
  if (IsDefined(DropBar)) {
    row.Value = Text(converters.DP(), DropBar * SVPascalPerBar);
    // The share needs a positive relieving pressure to divide by; otherwise the drop is shown
    // without it. A drop of 0.3 bar at 12 bar gives 0.3 / 12 * 100 = 2.5 percent.
    if (IsDefined(PRelBar) && PRelBar > 0.0) {
      row.Share = FloatToStrFixed(DropBar / PRelBar * 100.0, 1, ProgramFormatSettings());
      row.Percent = "%";
    }
  }
  row.Unit = converters.DP().UnitStr();
  return row;
}

TSVResultRow ValueRow(const std::string& Caption, TNumericValueHandler& Converter, double Value, double ToSI) {
  TSVResultRow row;
  row.Caption = Caption;
  // An undefined value leaves the text empty, but the row keeps its caption and unit.
  row.Value = IsDefined(Value) ? Text(Converter, Value * ToSI) : std::string();
  row.Unit = Converter.UnitStr();
  return row;
}

} // namespace

// Gives the diameter of one round pipe with the same area as all outlets together. Outlets of 30
// mm and 40 mm give sqrt(0.0009 + 0.0016) = 0.05 m. Without outlets the result is 0.
double SVEquivalentDiameter(std::span<const double> OutletDiametersM) {
  double sum = 0.0;
  for (const double d : OutletDiametersM)
    sum += d * d;
  return std::sqrt(sum);
}

std::optional<double> SVStandardDiameterFor(std::span<const TSVPipeSize> Sizes, double RequiredM) {
  std::optional<double> best;
  for (const TSVPipeSize& size : Sizes) {
    const double bore = size.ID_mm / 1000.0;
    // Keeps the narrowest bore that is wide enough, whatever order Sizes is in. For 50 mm and
    // bores of 70, 54 and 43 mm it gives 54 mm. The tolerance lets a bore pass that falls short by
    // rounding alone.
    if (bore + DiameterToleranceM >= RequiredM && (!best || bore < *best))
      best = bore;
  }
  return best;
}

int SVNearestPipeSize(std::span<const TSVPipeSize> Sizes, double DiameterM) {
  return Nearest(Sizes, [&](const TSVPipeSize& Size) { return std::abs(Size.ID_mm - DiameterM * 1000.0); });
}

int SVNearestCoefficient(std::span<const double> Coefficients, double Value) {
  return Nearest(Coefficients, [&](double Coefficient) { return std::abs(Coefficient - Value); });
}

std::optional<double> SVCommonOutletDrop(double Zeta, double DiameterMM, const TSVOutletFlow& Flow, double PBackBar) {
  // Written as a negated comparison so that a NaN diameter is refused together with zero and
  // negative ones.
  if (!(DiameterMM > 0.0) || !IsDefined(Zeta))
    return std::nullopt;
  const double area = std::numbers::pi / 4.0 * DiameterMM * DiameterMM;
  const double flux = 3.469 * Flow.MassFlowKgH / area;
  // The loss term is added to the square of the back pressure, and the root is the pressure at the
  // start of the line. With a loss term of 3 and a back pressure of 1 bar, the drop is sqrt(3 + 1)
  // - 1 = 1 bar. The same loss term gives a smaller drop at a higher back pressure.
  const double drop =
      std::sqrt(0.064 * Zeta * flux * flux * Flow.PRelVMaxBar * Flow.VMax + PBackBar * PBackBar) - PBackBar;
  // Catches a negative value under the root, which gives NaN, and inputs that were not finite
  // themselves.
  if (!std::isfinite(drop))
    return std::nullopt;
  return drop;
}

// Lengths and diameters go from metres to the millimetres the list works in. A pipe without length
// is not added, and a count of zero or less adds nothing. The overload for a valve follows the
// same steps, so a change here belongs there too.
void SVAddLossElements(const TInletOutletLossDefinition& Definition, TSVLossElementList& List) {
  if (Definition.PipeLength > 0.0)
    List.AddPipe(Definition.PipeLength * 1000.0, Definition.PipeDiameter * 1000.0, Definition.PipeFrictionCoef);
  for (int i = 0; i < Definition.NumBends; ++i)
    List.AddBend(Definition.BendLossCoeff);
  for (int i = 0; i < Definition.NumCustom; ++i)
    List.AddCustomLoss(Definition.CustomLossCoeff);
}

void SVAddLossElements(const TInletOutletLossDefinition& Definition, TSafetyValve& Valve, TSVInletOutlet Side) {
  if (Definition.PipeLength > 0.0)
    Valve.AddPipe(Side, Definition.PipeLength * 1000.0, Definition.PipeDiameter * 1000.0, Definition.PipeFrictionCoef);
  for (int i = 0; i < Definition.NumBends; ++i)
    Valve.AddBend(Side, Definition.BendLossCoeff);
  for (int i = 0; i < Definition.NumCustom; ++i)
    Valve.AddCustomElement(Side, Definition.CustomLossCoeff);
}

TSVCommonOutletResult SVCommonOutlet(const TInletOutletLossDefinition& Definition, bool AutoDiameter,
                                     std::span<const double> OutletDiametersM, std::span<const TSVPipeSize> Sizes,
                                     const TSVOutletFlow& Flow, double PBackBar) {
  TSVCommonOutletResult result;
  result.DiameterM = Definition.PipeDiameter;
  // The valve outlets set the required width. If no standard pipe is wide enough, the calculation
  // goes on with the equivalent diameter itself and the error is reported alongside the result.
  if (AutoDiameter) {
    const double dEq = SVEquivalentDiameter(OutletDiametersM);
    if (const std::optional<double> bore = SVStandardDiameterFor(Sizes, dEq)) {
      result.DiameterM = *bore;
    } else {
      result.DiameterM = dEq;
      result.Errors.push_back(TrFormat("No standard pipe is as wide as the valve outlets together (%s mm)",
                                       {FloatToStrFixed(dEq * 1000.0, 1, ProgramFormatSettings())}));
    }
  }
  // A line without pipe, bends or custom losses has no drop to work out. The diameter and an error
  // from choosing it are still returned.
  const bool hasPipe = Definition.PipeLength > 0.0;
  if (!hasPipe && Definition.NumBends <= 0 && Definition.NumCustom <= 0)
    return result;

  // Works on a copy because the diameter chosen above may differ from the one in the caller's
  // definition.
  TInletOutletLossDefinition line = Definition;
  line.PipeDiameter = result.DiameterM;
  TSVLossElementList elements;
  SVAddLossElements(line, elements);
  double referenceMM = 0.0;
  const double zeta = elements.LossCoeff(referenceMM);
  // LossCoeff can leave the reference diameter unset; the coefficient is then taken to refer to
  // the bore of the line.
  if (!(referenceMM > 0.0))
    referenceMM = result.DiameterM * 1000.0;
  const std::optional<double> drop = SVCommonOutletDrop(zeta, referenceMM, Flow, PBackBar);
  // Warning codes below WarnElementWithoutLoss leave the drop usable. From that code upwards the
  // drop is discarded, even if a number came out.
  if (drop && elements.WarningCode() < TSVLossElementList::WarnElementWithoutLoss)
    result.DropBar = *drop;
  else
    result.Errors.push_back(tr("The pressure drop of the common outlet cannot be calculated"));
  return result;
}

bool SVValidBackPressure(double& PBackAbsPa, double SetPointGaugePa) {
  const double setPointAbsolute = SetPointGaugePa + SVAtmospherePa;
  // The set point is a gauge pressure, so the atmosphere is added before comparing. An excess of
  // up to 1 Pa passes unchanged; beyond that the caller's value is overwritten with the absolute
  // set point and false is returned.
  if (PBackAbsPa - 1.0 > setPointAbsolute) {
    PBackAbsPa = setPointAbsolute;
    return false;
  }
  return true;
}

TSVInletTemperature SVUpdateInletTemperature(TSVInletTemperature Current, double TMinK, double TDiscK,
                                             bool CompressorCase, bool UserTemperature) {
  if (!std::isfinite(TMinK) || TMinK <= 0.0)
    return Current;
  // Must be measured against the old lower limit, before the new one replaces it. With an old
  // limit of 280 K, a user's 290 K is kept when the limit moves to 285 K and is raised to 295 K
  // when it moves there. The value then equals its limit, so the next call treats it as following.
  const bool ownValue = UserTemperature && std::abs(Current.ValueK - Current.LowerLimitK) >= OwnTemperatureK;
  TSVInletTemperature result{std::max(Current.ValueK, TMinK), TMinK};
  if (!ownValue)
    result.ValueK = CompressorCase && std::isfinite(TDiscK) && TDiscK > 0.0 ? TDiscK : TMinK;
  return result;
}

TSVStoredInletTemperature SVStoredInletTemperature(double StoredK, double LowerLimitK, double TMinK, double TDiscK,
                                                   bool CompressorCase) {
  // Without a usable lower limit the stored pair is handed back unchanged and does not count as
  // the user's own.
  if (!std::isfinite(TMinK) || TMinK <= 0.0)
    return {{StoredK, LowerLimitK}, false};
  const double follows = CompressorCase && std::isfinite(TDiscK) && TDiscK > 0.0 ? TDiscK : TMinK;
  // Whether the value is the user's own is judged from its distance to the temperature it would
  // follow. In a compressor case with a limit of 280 K and a discharge temperature of 350 K, a
  // stored 350 K is not his own, while 300 K is.
  return {{std::max(StoredK, TMinK), TMinK}, std::abs(StoredK - follows) >= OwnTemperatureK};
}

int SVChooseValve(std::span<const TSVCandidate> Candidates, std::string_view Stored, std::string_view DefaultProduct) {
  if (Candidates.empty())
    return -1;
  // The stored product goes before the default, and a match on either ends the search without
  // looking at capacity. An empty name is skipped so that it cannot match a candidate without an
  // ID.
  for (const std::string_view wanted : {Stored, DefaultProduct}) {
    if (wanted.empty())
      continue;
    for (std::size_t i = 0; i < Candidates.size(); ++i)
      if (SameText(Candidates[i].ProductID, wanted))
        return static_cast<int>(i);
  }
  int smallest = -1;
  for (std::size_t i = 0; i < Candidates.size(); ++i) {
    // Undersized valves and those without a result are passed over. Excesses of -50, 400 and 120
    // kg/h choose the third candidate.
    const double excess = Candidates[i].ExcessKgH;
    if (IsDefined(excess) && excess > 0.0 && (smallest < 0 || excess < Candidates[smallest].ExcessKgH))
      smallest = static_cast<int>(i);
  }
  // If no candidate has capacity to spare the first one is taken, so -1 is returned for an empty
  // list alone.
  return smallest >= 0 ? smallest : 0;
}

TSVResults SVResults(const TSafetyValve& V, bool CommonOutlet, std::span<const std::string> OutletErrors) {
  TStandardConverters& converters = GetStandardConverters();
  // Turns kg/h into the kg/s the converter expects: 3600 kg/h becomes 1 kg/s.
  constexpr double PerHour = 1.0 / 3600.0;
  const double pRel = V.P_relieving();
  TSVResults results;
  results.Rows.push_back(ValueRow(tr("Relieving pressure, absolute") + ":", converters.P(), pRel, SVPascalPerBar));
  results.Rows.push_back(ValueRow(tr("Required capacity") + ":", converters.mDot(), V.m_dot_min(), PerHour));
  results.Rows.push_back(ValueRow(tr("Selected valve capacity") + ":", converters.mDot(), V.m_dot_safety(), PerHour));
  results.Rows.push_back(ValueRow(tr("Adjusted valve capacity") + ":", converters.mDot(), V.m_dot_adjusted(), PerHour));
  results.Rows.push_back(DropRow(tr("Inlet pressure loss") + ":", V.DP_in(), pRel));
  results.Rows.push_back(
      DropRow(tr(CommonOutlet ? trNoop("Total outlet pressure loss") : trNoop("Outlet pressure loss")) + ":", V.DP_out(), pRel));

  std::vector<std::string> errors(OutletErrors.begin(), OutletErrors.end());
  for (const TWarnErrorValue& record : V.ErrValue())
    errors.push_back(ErrorToString(record));
  std::vector<std::string> warnings;
  for (const TWarnErrorValue& record : V.WarnValue())
    warnings.push_back(WarningToString(record));

  // Adds one row per message and shows the caption on the first row of the group. An empty list
  // adds no rows, and so no caption either.
  auto addMessages = [&](const std::vector<std::string>& Texts, const std::string& Caption, bool Error) {
    for (std::size_t i = 0; i < Texts.size(); ++i) {
      TSVResultRow row;
      row.Caption = i == 0 ? Caption : std::string();
      row.Value = Texts[i];
      row.Error = Error;
      row.Warning = !Error;
      results.Rows.push_back(std::move(row));
    }
  };
  addMessages(errors, tr("Errors") + ":", true);
  addMessages(warnings, tr("Warnings") + ":", false);
  // The OK row appears when there is neither an error nor a warning, so the rows always end in
  // some verdict.
  if (errors.empty() && warnings.empty()) {
    TSVResultRow row;
    row.Caption = tr("Result") + ":";
    row.Value = tr("OK");
    results.Rows.push_back(std::move(row));
  }
  // Warnings colour the result red but do not make it a failed calculation; errors do both.
  results.CalculateErr = !errors.empty();
  results.Red = !errors.empty() || !warnings.empty();
  return results;
}

std::string SuctionVolumeFlowCaption(double RatingInUnit, const std::string& Unit) {
  // A plus sign marks positive ratings on scales that also run below zero, and kelvin goes without
  // it. A rating of 5 in °C reads "+5 °C", -10 reads "-10 °C", and 278 in K reads "278 K".
  const bool signedScale = Unit != "K" && RatingInUnit > 0.0;
  const std::string temperature = (signedScale ? "+" : "") + FloatToStrFixed(RatingInUnit, 0) + " " + Unit;
  return TrFormat("Suction volume flow at %s, saturated:", {temperature});
}

} // namespace fp
