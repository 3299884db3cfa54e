/*
 * Prepares the figures behind the compressor details: the details cycle, the polynomial report
 * pages, the performance tables and the envelope chart with its point readout. Calculations at
 * other conditions run on a private cycle with a copy of the selection's conditions, but the
 * ratings go through the selected product itself, so TCCResultGuard saves its results and puts
 * them back at the end of the scope. Envelope limits and curves are in °C, the models take kelvin,
 * and the standard converters turn values into display units at the edges. For a compressor the
 * second axis is the condensing temperature, for a condensing unit the ambient temperature.
 */
#include "ui/compressor/UCCDetails.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "compressors/CCCComponent.h"
#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCompressorEnvelope.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "properties/UFloatGuard.h"
#include "properties/UMessageFormat.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "session/CStandardConverters.h"
#include "session/UWarningTexts.h"
#include "units/CNumericValueHandler.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// Room around the envelope's rectangle within which curve points are still drawn.
constexpr double EdgeRoom = 0.101;

// A null result gives a null copy, which PutBack later takes as nothing to restore.
std::unique_ptr<TCapacityStepResult> CopyOf(const TCapacityStepResult* R) {
  return R != nullptr ? std::make_unique<TCapacityStepResult>(*R) : nullptr;
}

// Writes the saved figures into the existing object instead of swapping pointers, so pointers
// others hold to the result stay valid.
void PutBack(TCapacityStepResult* Target, const std::unique_ptr<TCapacityStepResult>& Saved) {
  if (Target != nullptr && Saved != nullptr)
    *Target = *Saved;
}

bool IsCompressorSelection(const TCCSelection& Selection) {
  return Selection.SelectionKind() == TSelectionKind::skCompressor;
}

// Superheat and subcooling the product sees at Te: from the compressor conditions for a
// compressor, from the evaporator and condenser for a condensing unit (always usable).
bool SuperheatSubcooling(const TOperatingConditions& Cond, bool IsCompressor, double TeK, double TcBubK,
                         double& DTshTot, double& DTscTot, TWarnList* Errors) {
  // The usable superheat and subcooling come back from the calls as well but are dropped here;
  // callers receive the totals alone. For a condensing unit Errors is left untouched and TeK and
  // TcBubK have no effect.
  double shUse = 0.0, scUse = 0.0;
  if (IsCompressor)
    return Cond.GetSuperheatSubcooling(TeK, TcBubK, DTshTot, shUse, DTscTot, scUse, Errors);
  Cond.EvapOpCond().GetSuperheat(DTshTot, shUse);
  Cond.CondOpCond().GetSubcooling(DTscTot, scUse);
  return true;
}

// The bubble temperature the subcooling refers to: at the condensing pressure for a dew or
// middle condensing temperature, the temperature itself for a bubble one.
double BubbleTemperature(const TOperatingConditions& Cond, double YK) {
  // In the other cases the condensing pressure is read from Cond, so the caller must have set the
  // condensing temperature there first; YK alone is not enough.
  if (Cond.CondOpCond().TcReference() == TTcReference::tcrBub)
    return YK;
  return Cond.Refrig().TBubP(Cond.CondOpCond().Pc());
}

// A cycle on a copy of the selection's conditions at the product's refrigerant.
std::unique_ptr<TCompressorCycle> PrivateCycle(const TCCSelection& Selection, const TCCComponent& P) {
  // Changing the temperatures point by point in this cycle leaves the selection's conditions as
  // the user set them. The refrigerant is set after the copy, since Assign would otherwise
  // overwrite it.
  auto cycle = std::make_unique<TCompressorCycle>();
  cycle->OperatingConditions().Assign(Selection.OperatingConditions());
  cycle->OperatingConditions().SetRefrigerant(P.Refrigerant);
  return cycle;
}

void SetCycleY(TCompressorCycle& Cycle, bool IsCompressor, double YK) {
  if (IsCompressor)
    Cycle.OperatingConditions().CondOpCond().SetTc(YK);
  else
    Cycle.OperatingConditions().CondOpCond().Tamb = YK;
}

TPlotPoint At(double Te, double Tc) { return TPlotPoint{Te, Tc}; }

} // namespace

// ---- result guard ----

TCCResultGuard::TCCResultGuard(TCCComponent& AComp) : FComp(AComp), FActiveResult(AComp.ActiveResult) {
  // An interpolated result rests on two neighbouring capacity steps. A new rating can change those
  // as well, so both are copied next to the current result.
  if (FActiveResult == ActiveResultInterpolated) {
    FIdx1Result = CopyOf(AComp.GetCapResults(AComp.InterpolateIdx1));
    FIdx2Result = CopyOf(AComp.GetCapResults(AComp.InterpolateIdx2));
  }
  if (const TEconomizerResults* eco = AComp.EcoResults())
    FEcoResults = std::make_unique<TEconomizerResults>(*eco);
  FComp.StoreCurrentResult();
}

TCCResultGuard::~TCCResultGuard() {
  // The mode first: the stored figures go back into the result of the mode that was shown.
  FComp.ActiveResult = FActiveResult;
  // RestoreCurrentResult has to run before the two steps and the economizer figures are written
  // back, so that these saved copies have the last word.
  FComp.RestoreCurrentResult();
  if (FActiveResult == ActiveResultInterpolated) {
    PutBack(FComp.GetCapResults(FComp.InterpolateIdx1), FIdx1Result);
    PutBack(FComp.GetCapResults(FComp.InterpolateIdx2), FIdx2Result);
  }
  if (TEconomizerResults* eco = FComp.EcoResults(); eco != nullptr && FEcoResults != nullptr)
    *eco = *FEcoResults;
}

// ---- details cycle ----

void CalculateDetailsCycle(TCCSelection& Selection, TCCComponent& Comp, TRefrigerationSystem& ARefSystem) {
  // Feeds the product's present result into the one-stage cycle; the product is not rated again
  // here, so it must have been calculated before. A product without a result leaves both the
  // selection and the system as they were.
  TCapacityStepResult* result = Comp.CapResult();
  if (result == nullptr)
    return;
  Selection.OperatingConditions().SetRefrigerant(Comp.Refrigerant);
  TOperatingConditions& cond = ARefSystem.OperatingConditions();
  cond.Assign(Selection.OperatingConditions());
  // The conditions of a condensing unit start from the ambient temperature. The condensing
  // temperature its rating arrived at is therefore put in before the cycle runs.
  if (!IsCompressorSelection(Selection))
    cond.CondOpCond().SetTc(result->Tc);
  // This is a reference into the process-wide settings, so the assignment further down would
  // outlast the call. The scoped object starts with the present value and returns it when the
  // function ends, also after an exception.
  double& heatShare = ModelSettings().DefaultfQ_AC;
  const TScopedSetting<double> keepHeatShare(heatShare, heatShare);
  // The result either fixes the discharge temperature or gives the heat share fQ from which the
  // cycle finds it. The flag is set in both branches because the conditions just assigned may
  // carry the other choice.
  if (result->UseTDisc) {
    cond.OneStage().UseTdisc = true;
    cond.OneStage().Tdisc = result->T_disc;
  } else {
    heatShare = result->fQ;
    cond.OneStage().UseTdisc = false;
  }
  ARefSystem.SetLimitTDisc(false);
  ARefSystem.CycleCalculation(TLineType::ltSuctionLine, nullptr, result->EtaIs);
  // In the heat share case the discharge temperature is an outcome of the cycle and goes back into
  // the product's result. In the other case it was the input and needs no copy.
  if (!result->UseTDisc)
    result->T_disc = cond.OneStage().Tdisc;
}

std::string SelectedProductCodeNumber(const TCCComponent& Comp) {
  // The first entry that is not blank wins: with a blank entry followed by A1 the answer is A1.
  // Without such an entry the text is empty.
  for (int i = 0; i < Comp.CodeNumbers().Count(); ++i)
    if (std::string code = Trim(Comp.CodeNumbers()[i]); !code.empty())
      return code;
  return {};
}

// ---- polynomial report pages ----

std::vector<TPolynomialPage> PolynomialReportPages(const TCCComponent& P) {
  std::vector<TPolynomialPage> pages;
  const TCapacityStepList* steps = P.MainCoeffLimitsList();
  if (steps == nullptr)
    return pages;
  for (int i = 0; i < steps->Count(); ++i) {
    const TCapacityPolynomials* set = (*steps)[i].CoeffLimit().Coeff;
    if (set == nullptr)
      continue;
    const TPolynomials& poly = set->Polynomials;
    struct TGroup {
      const TPolyCoefficients* C;
      const char* Symbol;
      const char* Name;
      const char* Unit;
    };
    // The entries point into this step's polynomial set and are used within the same pass of the
    // loop. Their order fixes the order of the info lines and of the grid columns, and the names
    // are translated where they are written.
    const TGroup groups[] = {{&poly.Q, "Q", trNoop("Cooling capacity"), "W"},
                             {&poly.W, "P", trNoop("Power consumption"), "W"},
                             {&poly.Current, "I", trNoop("Current"), "A"},
                             {&poly.T_disc, "T_disc", trNoop("Discharge temperature"), "\u00B0C"},
                             {&poly.T_int, "T_intermediate", trNoop("Intermediate temperature"), "\u00B0C"}};
    TPolynomialPage page;
    // The explanatory lines belong to the whole report and go on the page of the first step; later
    // pages carry a caption and a grid.
    if (i == 0) {
      std::vector<TPolynomialInfoLine>& info = page.Info;
      info.push_back({tr("Compressor performance data according to EN12900/ARI540"), "", "", true});
      // A set is stated either at constant superheat, in K, or at constant suction temperature, in
      // °C. The flag tells which of the two fields holds the rating basis.
      if (set->DTshSpecified)
        info.push_back({tr("Superheat"), FloatToStrFixed(set->DTsh, 1, ProgramFormatSettings()), "K"});
      else
        info.push_back({tr("Suction temperature"), FloatToStrFixed(set->TSucC, 1, ProgramFormatSettings()), "\u00B0C"});
      info.push_back({tr("Subcooling"), FloatToStrFixed(set->DTsc, 1, ProgramFormatSettings()), "K"});
      for (const TGroup& g : groups)
        if (PolynomialPresent(*g.C))
          info.push_back({g.Symbol, tr(g.Name), g.Unit});
      info.push_back({"Te", tr("Evaporating temperature"), "\u00B0C"});
      info.push_back({"Tc", tr("Condensing temperature"), "\u00B0C"});
      info.push_back({"Y = C0 + C1*Te + C2*Tc + C3*Te^2 + C4*Te*Tc + C5*Tc^2 + C6*Te^3 + C7*Tc*Te^2 + C8*Te*Tc^2 + "
                      "C9*Tc^3",
                      "", "", true});
    }
    std::string caption = tr("Polynomials");
    if (P.HasVarSelSpeed()) {
      TNumericValueHandler& rpm = GetStandardConverters().Rpm();
      caption += ". " + rpm.DisplaySIValue(set->SpeedSI()) + " " + rpm.UnitStr();
    }
    if (!set->Version.empty())
      caption += ". " + tr("Version: ") + set->Version;
    page.Caption = caption;
    int columns = 1;
    for (const TGroup& g : groups)
      columns += PolynomialPresent(*g.C) ? 1 : 0;
    page.Grid.SetSize(std::max(columns, 2), 11);
    for (int row = 1; row <= 10; ++row)
      page.Grid.SetText(0, row, "C" + std::to_string(row - 1));
    int col = 1;
    for (const TGroup& g : groups) {
      if (!PolynomialPresent(*g.C))
        continue;
      page.Grid.SetText(col, 0, std::string(g.Symbol) + " [" + g.Unit + "]");
      // Row 0 holds the heading, so coefficient C0 stands in row 1 and C9 in row 10.
      for (int row = 1; row <= 10; ++row)
        page.Grid.SetText(col, row, FloatToStr((*g.C)[static_cast<std::size_t>(row - 1)], ProgramFormatSettings()));
      ++col;
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

// ---- performance tables ----

double TGridAxis::Value(int Index) const { return First + Index * ((Count > 1) ? (Last - First) / (Count - 1) : 0.0); }

// Widens the range to whole steps with at least one grid point beyond either end. For -30 to 10 in
// steps of 5, low is -30.01 and First becomes -35, high is 10.01 and Last becomes 15, which makes
// 11 points. A step that is not positive, or a limit that is not finite, returns the axis as
// constructed.
TGridAxis PerformanceGridAxis(double Min, double Max, double Step) {
  TGridAxis axis;
  if (!(Step > 0.0) || !std::isfinite(Min) || !std::isfinite(Max))
    return axis;
  const double low = Min < 0.0 ? Min - 0.01 : Min;
  axis.First = std::floor(low / Step) * Step;
  // Needed when a positive or zero minimum falls exactly on a step: for 5 with step 5 the rounding
  // gives 5 and the axis moves down to 0. The matching test below does the same for a negative
  // maximum.
  if (axis.First >= low)
    axis.First -= Step;
  const double high = Max >= 0.0 ? Max + 0.01 : Max;
  axis.Last = std::ceil(high / Step) * Step;
  if (axis.Last <= high)
    axis.Last += Step;
  // Repeated addition, with room for the rounding of the sums.
  for (double v = axis.First; v <= axis.Last + 1e-9 * Step; v += Step)
    ++axis.Count;
  return axis;
}

// Picks the nearest of 1, 2, 5 and 10 times the power of ten below Step. For 3.6 the distances are
// 2.6, 1.6, 1.4 and 6.4, so the answer is 5. In a tie the smaller one stays, so 3.5 gives 2. Steps
// that are not positive or not finite come back unchanged, as they have no usable logarithm.
double RoundPerformanceStep(double Step) {
  if (!(Step > 0.0) || !std::isfinite(Step))
    return Step;
  const double power = std::pow(10.0, std::floor(std::log10(Step)));
  double best = power;
  for (const double digit : {2.0, 5.0, 10.0})
    if (std::abs(digit * power - Step) < std::abs(best - Step))
      best = digit * power;
  return best;
}

std::vector<std::string> PerformanceAxisTexts(const std::vector<double>& Values) {
  constexpr int MostDecimals = 2;
  // Repeated addition leaves the points a little off their round values.
  const auto roundAt = [&Values](int Decimals) {
    // A value counts as round when its scaled form lies within 1e-6 of a whole number, so
    // 4.9999999999 passes as 5 with no decimals.
    const double scale = std::pow(10.0, Decimals);
    return std::all_of(Values.begin(), Values.end(),
                       [scale](double V) { return std::abs(V * scale - std::round(V * scale)) <= 1e-6; });
  };
  // All texts of an axis share the fewest decimals that fit every value: -2.5, 0 and 2.5 need one,
  // so zero is written with one decimal too. The search stops at two, and finer values are
  // rounded.
  int decimals = 0;
  while (decimals < MostDecimals && !roundAt(decimals))
    ++decimals;
  const double scale = std::pow(10.0, decimals);
  std::vector<std::string> texts;
  texts.reserve(Values.size());
  for (const double v : Values)
    // Adding zero turns the -0 of a point just below zero into 0.
    texts.push_back(FloatToStrFixed(std::round(v * scale) / scale + 0.0, decimals, ProgramFormatSettings()));
  return texts;
}

std::string CCQuantityName(TCCQuantity Q) {
  switch (Q) {
  case TCCQuantity::ccqCoolingCapacity: return tr("Cooling capacity");
  case TCCQuantity::ccqPowerConsumption: return tr("Power consumption");
  case TCCQuantity::ccqHeatingCapacity: return tr("Heating capacity");
  case TCCQuantity::ccqCurrent: return tr("Current");
  case TCCQuantity::ccqCOP: return GetStandardConverters().COP().UnitDescription();
  case TCCQuantity::ccqMassFlow: return tr("Mass flow");
  case TCCQuantity::ccqTIntermediate: return tr("T intermediate");
  case TCCQuantity::ccqPIntermediate: return tr("P intermediate");
  case TCCQuantity::ccqInjectionMassFlow: return tr("m injection");
  case TCCQuantity::ccqTLiquid: return tr("T liquid");
  case TCCQuantity::ccqEconomizerLoad: return tr("Economizer load");
  case TCCQuantity::ccqTVapOutlet: return tr("T vap outlet");
  }
  return {};
}

// Answers a reference to a shared converter, not a copy. A value set through it stays in the
// converter, so read the result before the same converter is used again.
TNumericValueHandler& CCQuantityHandler(TCCQuantity Q) {
  const TStandardConverters& c = GetStandardConverters();
  switch (Q) {
  case TCCQuantity::ccqCoolingCapacity:
  case TCCQuantity::ccqEconomizerLoad: return c.Qe();
  case TCCQuantity::ccqPowerConsumption: return c.W();
  case TCCQuantity::ccqHeatingCapacity: return c.Qc();
  case TCCQuantity::ccqCurrent: return c.I();
  case TCCQuantity::ccqCOP: return c.COP();
  case TCCQuantity::ccqMassFlow:
  case TCCQuantity::ccqInjectionMassFlow: return c.mDot();
  case TCCQuantity::ccqPIntermediate: return c.P();
  case TCCQuantity::ccqTIntermediate:
  case TCCQuantity::ccqTLiquid:
  case TCCQuantity::ccqTVapOutlet: return c.T();
  }
  return c.T();
}

// Power and current come from the product's totals, the other figures from AResult. AResult should
// therefore be the product's own present result, or the figures would mix two operating points.
double CCQuantityValueInSI(TCCQuantity Q, const TCCComponent& AComp, const TCapacityStepResult& AResult) {
  switch (Q) {
  case TCCQuantity::ccqCoolingCapacity: return AResult.Qe;
  case TCCQuantity::ccqPowerConsumption: return AComp.W_tot();
  case TCCQuantity::ccqHeatingCapacity: return AResult.Qc;
  case TCCQuantity::ccqCurrent: return AComp.I_tot();
  case TCCQuantity::ccqCOP: return AResult.COP;
  case TCCQuantity::ccqMassFlow: return AResult.m_comp;
  case TCCQuantity::ccqTIntermediate: return AResult.TIntermediate;
  case TCCQuantity::ccqPIntermediate: return AResult.PIntermediate;
  case TCCQuantity::ccqInjectionMassFlow: return AResult.InjectionMassFlow;
  case TCCQuantity::ccqTLiquid: return AResult.TEcoLiquid;
  case TCCQuantity::ccqEconomizerLoad: return AResult.EconomizerLoad;
  case TCCQuantity::ccqTVapOutlet: return AResult.TEcoCompIn;
  }
  return UndefinedValue;
}

bool CCQuantityShown(TCCQuantity Q, bool IsCompressor, bool ActiveEconomizer) {
  // Relies on the order of the enumeration: ccqTIntermediate and everything after it are
  // economizer figures. A new general quantity has to be placed before it.
  if (static_cast<int>(Q) >= static_cast<int>(TCCQuantity::ccqTIntermediate))
    return ActiveEconomizer;
  if (Q == TCCQuantity::ccqHeatingCapacity || Q == TCCQuantity::ccqMassFlow)
    return IsCompressor;
  return true;
}

// Sets up both axes in display units, then rates the product at each grid point inside the
// envelope. The early return leaves the tables as constructed. Once Calculated is set the axes are
// filled, even if no point gets a result.
TCCPerformanceTables CalculatePerformanceTables(TCCSelection& Selection, double DTeStep, double DTcStep) {
  TCCPerformanceTables tables;
  TCCComponent* P = Selection.Selected();
  if (P == nullptr || P->ActiveEnvelope() == nullptr)
    return tables;
  const TCompressorEnvelope& envelope = *P->ActiveEnvelope();
  const bool isComp = IsCompressorSelection(Selection);
  tables.IsCompressor = isComp;
  // Stands ahead of all ratings so that each return below, and any exception, gives the product
  // its earlier results back.
  const TCCResultGuard keepResult(*P);

  TNumericValueHandler& t = GetStandardConverters().T();
  // The pair of conversions leads from °C to the display unit and from there to kelvin. Both steps
  // count in display units, which gives round axis values there: -30 °C is -22 °F, and with a step
  // of 10 the axis starts at -30 °F.
  const auto display = [&t](double DegC) {
    t.SetValueInSI(DegC + ZeroCelsius);
    return t.Value();
  };
  const auto kelvin = [&t](double Display) {
    t.SetValue(Display);
    return t.ValueInSI();
  };
  const TLimitRect& rect = envelope.MinMaxLimit;
  const TGridAxis teAxis = PerformanceGridAxis(display(rect.TeMin), display(rect.TeMax), DTeStep);
  const TGridAxis tcAxis = PerformanceGridAxis(display(rect.TcMin), display(rect.TcMax), DTcStep);
  double v = teAxis.First;
  for (int i = 0; i < teAxis.Count; ++i, v += DTeStep)
    tables.Te.push_back(v);
  v = tcAxis.First;
  for (int i = 0; i < tcAxis.Count; ++i, v += DTcStep)
    tables.Tc.push_back(v);
  // One flat array, row by row, with Tc as the row. With 11 Te values, the point at Tc index 2 and
  // Te index 3 is element 2*11+3 = 25.
  tables.Points.assign(tables.Te.size() * tables.Tc.size(), TCCPerformancePoint{});
  tables.Calculated = true;

  std::unique_ptr<TCompressorCycle> cycle;
  try {
    // If the conditions cannot take the product's refrigerant, the tables go back with their axes
    // and empty points.
    cycle = PrivateCycle(Selection, *P);
  } catch (const std::exception&) {
    return tables;
  }
  TOperatingConditions& cond = cycle->OperatingConditions();
  for (std::size_t iTc = 0; iTc < tables.Tc.size(); ++iTc) {
    const double yK = kelvin(tables.Tc[iTc]);
    double tcBub = yK;
    try {
      // The row's temperature must be in the conditions before the bubble temperature is read,
      // because that one may come from the condensing pressure. If either call throws, this row
      // stays empty and the next one is tried.
      SetCycleY(*cycle, isComp, yK);
      tcBub = BubbleTemperature(cond, yK);
    } catch (const std::exception&) {
      continue;
    }
    for (std::size_t iTe = 0; iTe < tables.Te.size(); ++iTe) {
      const double teK = kelvin(tables.Te[iTe]);
      bool numError = false;
      TCCPerformancePoint& point = tables.Points[iTc * tables.Te.size() + iTe];
      // A point the models cannot rate (a state outside the refrigerant's range, an arithmetic
      // fault) stays empty like a point outside the envelope.
      try {
        // A new guard for each point keeps an arithmetic fault at one point from counting against
        // the next.
        TFloatGuard faults;
        double shTot = 0.0, scTot = 0.0;
        if (!SuperheatSubcooling(cond, isComp, teK, tcBub, shTot, scTot, nullptr))
          continue;
        // The limits are in °C while the grid works in kelvin. Testing before the rating saves the
        // cycle calculation for points that would stay empty anyway.
        if (!envelope.PointInsideEnvelope(teK - ZeroCelsius, yK - ZeroCelsius, shTot, scTot))
          continue;
        cond.EvapOpCond().SetTe(teK);
        // A compressor is rated on a finished cycle. For a condensing unit the cycle is handed
        // over with its conditions alone.
        if (isComp && !cycle->CycleCalculation())
          continue;
        const bool ok = P->CalculateAtCurrentCapacity(*cycle, numError);
        const TCapacityStepResult* r = P->CapResult();
        if (ok && !numError && r != nullptr && !faults.Faulted({r->Qe, r->Qc, r->COP})) {
          // The loop turns the numbers 0 to CCQuantityCount - 1 into quantities, so the
          // enumeration has to run from zero without gaps.
          point.HasResult = true;
          for (int q = 0; q < CCQuantityCount; ++q)
            point.ValueInSI[static_cast<std::size_t>(q)] = CCQuantityValueInSI(static_cast<TCCQuantity>(q), *P, *r);
        }
      } catch (const std::exception&) {
        // The flag is raised before the values are filled in, so an exception in between has to
        // lower it again.
        point.HasResult = false;
      }
      // The product's model lost its footing in this row: the rest of the row stays empty.
      if (numError)
        break;
    }
  }
  return tables;
}

// Column 0 and row 0 are the headings: the corner explains both axes, a row heading the second
// temperature, a column heading Te. Cells with figures answer an empty balloon.
TTableBalloon PerformanceTableBalloon(int Col, int Row, const std::string& CellText, bool IsCompressor) {
  const std::string unit = GetStandardConverters().T().UnitStr();
  const std::string rowName = IsCompressor ? tr("Condensing temperature") : tr("Ambient temperature");
  const std::string rowSymbol = IsCompressor ? "Tc" : "Tamb";
  if (Col == 0 && Row == 0)
    return {CellText, rowName + ", " + rowSymbol + " [" + unit + "]. " + tr("Evaporating temperature") + ", Te [" +
                          unit + "]"};
  if (Col == 0)
    return {rowName, rowSymbol + " = " + CellText + " " + unit};
  if (Row == 0)
    return {tr("Evaporating temperature"), "Te = " + CellText + " " + unit};
  return {};
}

// ---- envelope chart ----

namespace {

// Collects points for up to two lists, either of which may be null, and drops those outside the
// rectangle. It holds a reference to the rectangle and must not outlive it. TcAtTeMax keeps its
// starting value until a point within 0.01 of TeMax arrives.
struct TClip {
  const TLimitRect& R;
  std::vector<TPlotPoint>* A;
  std::vector<TPlotPoint>* B;
  double TcAtTeMax;

  bool Within(double Te, double Tc) const {
    return Te >= R.TeMin - EdgeRoom && Te <= R.TeMax + EdgeRoom && Tc >= R.TcMin - EdgeRoom &&
           Tc <= R.TcMax + EdgeRoom;
  }
  void Add(TPlotPoint P) {
    if (!Within(P.X, P.Y))
      return;
    if (std::fabs(P.X - R.TeMax) <= 0.01)
      TcAtTeMax = P.Y;
    if (A != nullptr)
      A->push_back(P);
    if (B != nullptr)
      B->push_back(P);
  }
};

TPlotPoint PointOf(const TEnvelopeCurve& C, int I) {
  const TEnvelopeCoordinate& c = C.GetCoordinate(I);
  return TPlotPoint{c[0], c[1]};
}

// AtTc is the same interpolation with the axes exchanged, so the line is solved for Te at a given
// Tc.
TPlotPoint AtTe(TPlotPoint P1, TPlotPoint P2, double Te) { return At(Te, InterpolateLine(P1.X, P1.Y, P2.X, P2.Y, Te)); }
TPlotPoint AtTc(TPlotPoint P1, TPlotPoint P2, double Tc) { return At(InterpolateLine(P1.Y, P1.X, P2.Y, P2.X, Tc), Tc); }

// Where the line P1-P2 leaves the rectangle on the right (or at the top or the bottom).
TPlotPoint ExitPoint(const TLimitRect& R, TPlotPoint P1, TPlotPoint P2) {
  // The right side is tried first. For a line from (0, 50) to (20, 70) with TeMax 10 and TcMax 55
  // the crossing there is at Tc 60, too high, so the point moves to the top side at (5, 55).
  TPlotPoint exit = AtTe(P1, P2, R.TeMax);
  if (exit.Y > R.TcMax + EdgeRoom)
    exit = AtTc(P1, P2, R.TcMax);
  else if (exit.Y < R.TcMin - EdgeRoom)
    exit = AtTc(P1, P2, R.TcMin);
  return exit;
}

// The curve cut to the rectangle into A (and B); answers the curve's Tc at TeMax (TcMax when the
// curve does not reach it).
double ClipCurve(const TEnvelopeCurve& C, const TLimitRect& R, std::vector<TPlotPoint>* A, std::vector<TPlotPoint>* B) {
  // TcMax as the starting value means no restriction: the caller takes the smaller value of two
  // curves, so a curve that does not reach the right side leaves the other one to decide.
  TClip clip{R, A, B, R.TcMax};
  const int n = C.Count();
  if (n < 2)
    return clip.TcAtTeMax;
  int i = 0;
  // Skips the points left of or below the rectangle. If none remains, nothing is added.
  while (i < n && (PointOf(C, i).X < R.TeMin - EdgeRoom || PointOf(C, i).Y < R.TcMin - EdgeRoom))
    ++i;
  if (i == n)
    return clip.TcAtTeMax;
  // The entry line runs from the last skipped point to the first kept one. When no point was
  // skipped, the line through the first two points is extended back to the left side.
  const TPlotPoint p1 = PointOf(C, i == 0 ? 0 : i - 1);
  const TPlotPoint p2 = PointOf(C, i == 0 ? 1 : i);
  // For a line from (-35, 0) to (-15, 40) with TeMin -30 and TcMin 20, the crossing at the left
  // side is at Tc 10, below the rectangle, so the curve enters through the bottom at (-25, 20).
  TPlotPoint entry = AtTe(p1, p2, R.TeMin);
  if (!(entry.Y > R.TcMin + EdgeRoom))
    entry = AtTc(p1, p2, R.TcMin);
  entry.Y = std::min(entry.Y, R.TcMax);
  clip.Add(entry);
  const TPlotPoint pi = PointOf(C, i);
  if (pi.X > R.TeMax + EdgeRoom || pi.Y > R.TcMax + EdgeRoom) {
    // Already beyond the right or upper side: the curve leaves on the line it entered by.
    clip.Add(ExitPoint(R, p1, p2));
    return clip.TcAtTeMax;
  }
  clip.Add(pi);
  for (int j = i + 1; j < n; ++j) {
    const TPlotPoint prev = PointOf(C, j - 1);
    const TPlotPoint p = PointOf(C, j);
    if (p.X > R.TeMax + EdgeRoom || p.Y > R.TcMax + EdgeRoom) {
      clip.Add(ExitPoint(R, prev, p));
      break;
    }
    // A later point that dips below the rectangle is replaced by the spot where its segment
    // crosses the lower side, and the walk goes on.
    clip.Add(p.Y < R.TcMin - EdgeRoom ? AtTc(prev, p, R.TcMin) : p);
  }
  return clip.TcAtTeMax;
}

// Compares point by point with a tolerance of 0.001. Two empty lists count as equal.
bool SamePoints(const std::vector<TPlotPoint>& A, const std::vector<TPlotPoint>& B) {
  if (A.size() != B.size())
    return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (std::fabs(A[i].X - B[i].X) > 0.001 || std::fabs(A[i].Y - B[i].Y) > 0.001)
      return false;
  return true;
}

std::string TempDiffText(double K) {
  TNumericValueHandler& dt = GetStandardConverters().DT();
  return dt.DisplaySIValue(K) + " [" + dt.UnitStr() + "]";
}

std::string TempText(double DegC) {
  TNumericValueHandler& t = GetStandardConverters().T();
  return t.DisplaySIValue(DegC + ZeroCelsius) + " [" + t.UnitStr() + "]";
}

} // namespace

// Builds the outline and the F and H curves in °C, settles the legend, and converts all points to
// display units at the end. The outline starts at the lower left corner, follows the left side and
// the upper curve, comes down on the right and closes where it began.
void DrawOneEnvelope(TEnvelopeDrawing& Drawing, const TCompressorEnvelope& Envelope, bool IsCompressor, bool Active,
                     const std::string& FLegend, const std::string& HPrefix, bool FirstOtherSpeed,
                     const std::function<double(double)>& ToDisplay) {
  const TLimitRect& R = Envelope.MinMaxLimit;
  const bool hasF = Envelope.Fcurve.Count() >= 2;
  const bool hasH = Envelope.Hcurve.Count() >= 2;

  TEnvelopeSeries outline;
  outline.Role = TEnvelopeSeriesRole::esrOutline;
  outline.OtherSpeed = !Active;
  outline.Title = tr("Envelope");
  outline.Color = Active ? EnvelopeOutlineColor : OtherSpeedColor;
  outline.PenWidth = Active ? 3 : 1;
  TEnvelopeSeries s, r;
  s.Role = TEnvelopeSeriesRole::esrFCurve;
  r.Role = TEnvelopeSeriesRole::esrHCurve;
  s.OtherSpeed = r.OtherSpeed = !Active;
  if (Active) {
    s.PaletteIndex = 0;
    s.Title = FLegend;
    s.PenWidth = 3;
    s.InLegend = true;
    r.PaletteIndex = 1;
    r.Title = HPrefix + (Envelope.DTshHSpecified ? tr("Superheat") + " = " + TempDiffText(Envelope.DTshHcurve)
                                                 : tr("RGT") + " = " + TempText(Envelope.TSucHCurve));
    r.PenWidth = 3;
    r.InLegend = true;
  } else {
    for (TEnvelopeSeries* x : {&s, &r}) {
      x->Color = OtherSpeedColor;
      x->Title = tr("Other speeds");
      x->InLegend = true;
      x->PenWidth = 1;
    }
  }

  std::vector<TPlotPoint>& o = outline.Points;
  o.push_back(At(R.TeMin, R.TcMin));
  double fAtMax = R.TcMax, hAtMax = R.TcMax;
  // The F curve forms the upper edge when there is one, otherwise the H curve, otherwise the plain
  // corner of the rectangle. The clipping writes the same points into the outline and into the
  // curve's own series.
  if (!hasF && !hasH) {
    o.push_back(At(R.TeMin, R.TcMax));
  } else if (!hasF) {
    hAtMax = ClipCurve(Envelope.Hcurve, R, &o, &r.Points);
  } else {
    fAtMax = ClipCurve(Envelope.Fcurve, R, &o, &s.Points);
    // With an F curve present, the H curve is drawn for the active envelope alone and kept out of
    // the outline. Its height at TeMax still counts for the corner below.
    if (Active)
      hAtMax = ClipCurve(Envelope.Hcurve, R, &r.Points, nullptr);
  }
  const TEnvelopeCurve& k = Envelope.Kcurve;
  if (IsCompressor) {
    // The corner sits at the lower of the two curves: with 60 for F and 52 for H at TeMax, the
    // outline comes down from Tc 52.
    o.push_back(At(R.TeMax, std::min(fAtMax, hAtMax)));
    if (k.Count() < 2) {
      o.push_back(At(R.TeMax, R.TcMin));
    } else {
      // The K curve is walked from its last point to its first, since the outline is on its way
      // back. With TeMax 10 and the points (0, 20) and (20, 40), the outer one is replaced by the
      // crossing (10, 30), then (0, 20) follows.
      for (int i = k.Count() - 1; i >= 0; --i) {
        TPlotPoint p = PointOf(k, i);
        if (p.X < R.TeMin - EdgeRoom)
          continue;
        if (i > 0 && p.X > R.TeMax)
          p = AtTe(PointOf(k, i - 1), p, R.TeMax);
        o.push_back(p);
      }
    }
  } else if (k.Count() < 2) {
    o.push_back(At(R.TeMax, R.TcMax));
    o.push_back(At(R.TeMax, R.TcMin));
  } else {
    // Here the first two K points define a line that cuts off the upper right corner. For (0, 50)
    // and (20, 30) with TcMax 45 and TeMax 15, the outline runs through (5, 45) and (15, 35).
    const TPlotPoint k0 = PointOf(k, 0), k1 = PointOf(k, 1);
    o.push_back(AtTc(k0, k1, R.TcMax));
    o.push_back(AtTe(k0, k1, R.TeMax));
    o.push_back(At(R.TeMax, R.TcMin));
  }
  o.push_back(At(R.TeMin, R.TcMin));

  // The legend rules; the active envelope, drawn last, decides the legend's visibility.
  const bool sExists = Active || hasF;
  const bool rExists = Active || !hasF;
  if (sExists)
    s.InLegend = s.Points.size() > 1;
  // Other speeds share one colour and one title, so the first of them keeps the legend entry and
  // the later ones give theirs up.
  if (!Active) {
    TEnvelopeSeries& other = hasF ? s : r;
    Drawing.LegendVisible = other.Points.size() > 1;
    if (!FirstOtherSpeed)
      other.InLegend = false;
  } else if (SamePoints(s.Points, r.Points)) {
    // When both curves coincide, drawing the second would hide the first. It stays in the list but
    // invisible, so the active envelope still contributes three series.
    r.InLegend = false;
    r.Visible = false;
    Drawing.LegendVisible = s.Points.size() > 1;
  } else {
    r.InLegend = r.Points.size() > 1;
    Drawing.LegendVisible = r.Points.size() > 1 || s.Points.size() > 1;
  }

  // Conversion comes last because the clipping limits and tolerances above are in °C. It must run
  // before the moves below, which empty these objects.
  for (TEnvelopeSeries* x : {&outline, &s, &r})
    for (TPlotPoint& p : x->Points)
      p = At(ToDisplay(p.X), ToDisplay(p.Y));
  Drawing.Series.push_back(std::move(outline));
  if (sExists)
    Drawing.Series.push_back(std::move(s));
  if (rExists)
    Drawing.Series.push_back(std::move(r));
}

// Titles and captions are filled in first, so a selection without a product or envelope still
// yields labelled axes. The other speeds are added before the active envelope, and the operating
// point closes the list.
TEnvelopeDrawing DrawEnvelope(const TCCSelection& Selection, const std::string& ACaption) {
  TEnvelopeDrawing drawing;
  const TCCComponent* P = Selection.Selected();
  const bool isComp = IsCompressorSelection(Selection);
  TNumericValueHandler& t = GetStandardConverters().T();
  drawing.Title = ACaption;
  drawing.BottomTitle = tr("Evaporating temperature") + " [" + t.UnitStr() + "]";
  drawing.LeftTitle = (isComp ? tr("Condensing temperature") : tr("Ambient temperature")) + " [" + t.UnitStr() + "]";
  drawing.TcCaption = isComp ? tr("Tc") : tr("Tamb");
  if (P == nullptr || P->ActiveEnvelope() == nullptr)
    return drawing;
  const auto toDisplay = [&t](double DegC) {
    t.SetValueInSI(DegC + ZeroCelsius);
    return t.Value();
  };
  const TCompressorEnvelope& active = *P->ActiveEnvelope();
  const TCoeffLimit* activePair = P->CoeffLimitForActiveEnvelope();
  const TCapacityPolynomials* activeSet = activePair != nullptr ? activePair->Coeff : nullptr;

  if (P->HasVarSelSpeed() && P->MainCoeffLimitsList() != nullptr) {
    const TCapacityStepList& steps = *P->MainCoeffLimitsList();
    // Other speeds are worth drawing only if some step has an envelope different from the active
    // one; the comparison is by address, not by content.
    bool otherEnvelope = false;
    for (int i = 0; i < steps.Count(); ++i)
      otherEnvelope = otherEnvelope || (steps[i].CoeffLimit().Limit != nullptr && steps[i].CoeffLimit().Limit != &active);
    bool first = true;
    for (int i = 0; otherEnvelope && i < steps.Count(); ++i) {
      const TCoeffLimit& pair = steps[i].CoeffLimit();
      // Steps at the active frequency are left out, as the active envelope is drawn for them
      // below. Without an active polynomial set there is no frequency to compare, and no other
      // speed is drawn.
      if (pair.Limit == nullptr || pair.Coeff == nullptr || activeSet == nullptr ||
          pair.Coeff->Frequency == activeSet->Frequency)
        continue;
      DrawOneEnvelope(drawing, *pair.Limit, isComp, false, {}, {}, first, toDisplay);
      first = false;
    }
  }

  std::string fLegend = tr("Superheat") + " = " + TempDiffText(active.DTshFCurve);
  std::string hPrefix;
  // With selectable speeds both legends name the speed they belong to: rpm in front of the F text,
  // the frequency in front of the H text.
  if (P->HasVarSelSpeed() && activeSet != nullptr) {
    TNumericValueHandler& rpm = GetStandardConverters().Rpm();
    fLegend = rpm.DisplaySIValue(activeSet->SpeedSI()) + " " + rpm.UnitStr() + ". " + fLegend;
    hPrefix = FloatToStrFixed(activeSet->Frequency, 0) + " Hz. ";
  }
  DrawOneEnvelope(drawing, active, isComp, true, fLegend, hPrefix, false, toDisplay);

  const TOperatingConditions& cond = Selection.OperatingConditions();
  drawing.OperatingPoint = At(toDisplay(cond.EvapOpCond().Te() - ZeroCelsius),
                              toDisplay((isComp ? cond.CondOpCond().Tc() : cond.CondOpCond().Tamb) - ZeroCelsius));
  TEnvelopeSeries point;
  point.Role = TEnvelopeSeriesRole::esrOperatingPoint;
  point.Color = EnvelopePointColor;
  point.Points.push_back(drawing.OperatingPoint);
  drawing.Series.push_back(std::move(point));
  return drawing;
}

// Rates the product at one point of the chart and describes the outcome in Readout. TeK and YK are
// in kelvin. False means there is no product or no result, and Readout is then untouched; a point
// that cannot be rated still answers true, with the reason in Status.
bool EnvelopePointValues(TCCSelection& Selection, double TeK, double YK, TEnvelopeReadout& Readout) {
  TCCComponent* P = Selection.Selected();
  if (P == nullptr || P->CapResult() == nullptr)
    return false;
  const bool isComp = IsCompressorSelection(Selection);
  const TCCResultGuard keepResult(*P);
  Readout = TEnvelopeReadout{};
  Readout.Te = TeK;
  Readout.Y = YK;
  TWarnList warnings, errors;
  bool usable = false, inside = false, cycleFailed = false;
  double shTot = 0.0, scTot = 0.0;
  try {
    std::unique_ptr<TCompressorCycle> cycle = PrivateCycle(Selection, *P);
    TOperatingConditions& cond = cycle->OperatingConditions();
    // Both temperatures go into the private conditions before superheat and bubble temperature are
    // asked for, since these depend on them.
    cond.EvapOpCond().SetTe(TeK);
    SetCycleY(*cycle, isComp, YK);
    const double tcBub = isComp ? BubbleTemperature(cond, YK) : YK;
    usable = SuperheatSubcooling(cond, isComp, TeK, tcBub, shTot, scTot, &errors);
    const TCompressorEnvelope* envelope = P->ActiveEnvelope();
    // The envelope test fills the two message lists: warnings can accompany a point that is
    // inside, errors explain why one is not.
    if (usable && envelope != nullptr)
      inside = envelope->PointInEnvelope(TeK - ZeroCelsius, YK - ZeroCelsius, shTot, scTot, warnings, errors);
    if (inside) {
      TFloatGuard faults;
      cycleFailed = isComp && !cycle->CycleCalculation();
      bool numError = false;
      if (!cycleFailed)
        P->CalculateAtCurrentCapacity(*cycle, numError);
    }
  } catch (const std::exception&) {
    // An exception from the property or product calculation ends up as the general error text,
    // unless the error list already holds something more precise.
    cycleFailed = true;
  }
  // Without a usable superheat the readout shows the one the conditions ask for.
  if (!usable) {
    // With a fixed return gas temperature the superheat is its distance from Te: 293.15 K at a Te
    // of 263.15 K gives 30 K. Otherwise it is the sum of the evaporator and suction line shares.
    const TOperatingConditions& c = Selection.OperatingConditions();
    if (c.CompOpCond().FixedRGT)
      shTot = c.CompOpCond().RGT - TeK;
    else
      shTot = c.EvapOpCond().DT_sh_evap + c.EvapOpCond().DT_sh_suc;
  }
  Readout.DTshTot = shTot;
  if (inside && !cycleFailed) {
    // A point inside the envelope with warnings still shows red. The first warning alone is put
    // into words, by the wording for the product's kind.
    Readout.Red = !warnings.Empty();
    Readout.Status = warnings.Empty() ? tr("Status: OK")
                                      : TrFormat("Warning: %s", {isComp ? CompressorWarningToString(warnings[0])
                                                                        : CondensingUnitWarningToString(warnings[0])});
  } else {
    Readout.Red = true;
    if (!errors.Empty())
      Readout.Status =
          TrFormat("Error: %s", {isComp ? CompressorErrorToString(errors[0]) : CondensingUnitErrorToString(errors[0])});
    else
      Readout.Status = tr("Error: the cycle cannot be calculated at this point");
  }
  // The figures must be read before the function returns, because the guard then puts the
  // product's earlier results back.
  if (const TCapacityStepResult* r = P->CapResult()) {
    Readout.Qe = r->Qe;
    Readout.Qc = r->Qc;
    Readout.COP = r->COP;
  }
  Readout.W = P->W_tot();
  Readout.I = P->I_tot();
  return true;
}

} // namespace fp
