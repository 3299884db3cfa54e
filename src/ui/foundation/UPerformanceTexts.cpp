/*
 * Gathers figures from the line, component and system objects, has the converters handed in by the
 * caller turn them into display text, and collects the results as table cells or lines. The
 * converters take SI values, so component and line pressures held in bar are multiplied by
 * PaPerBar and valve limits in degrees Celsius are shifted by ZeroCelsius before they get there. A
 * figure that fails Known comes out as "-" instead of a number. Text blocks are filled first and
 * aligned afterwards, because the columns depend on all the lines. No state is kept between calls.
 */
#include "ui/foundation/UPerformanceTexts.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "equations/CBasicValve.h"
#include "equations/CExpansionValve.h"
#include "equations/CFilterDrier.h"
#include "equations/CNQValve.h"
#include "equations/CTXV.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/CPipe.h"
#include "model/CRefrigerationSystem.h"
#include "properties/UMessageFormat.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"
#include "session/CStandardConverters.h"
#include "session/UWarningTexts.h"
#include "ui/foundation/UViewUtilities.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// Catalogue limits stored as 999 (maximum) or at absolute zero (minimum) mean "no limit".
constexpr double NoMaximumLimit = 999.0;
// One kelvin above absolute zero, so a minimum stored as -273.15, or rounded to -273, still fails
// the greater-than test in AddLimitLines and prints no line.
constexpr double NoMinimumLimit = -272.15;

// NaN and infinities are refused along with the values IsDefined refuses, so a failed calculation
// and a missing figure look the same to the reader.
bool Known(double X) { return std::isfinite(X) && IsDefined(X); }

// For figures that have no converter here, such as percentages, millimetres, angles and quality.
// It uses the same format settings as AlignAtEquals, so the decimal separator written here is the
// one the alignment looks for.
std::string Fixed(double X, int Decimals) {
  return Known(X) ? FloatToStrFixed(X, Decimals, ProgramFormatSettings()) : std::string("-");
}

// The bare number without its unit, since the table gives the unit a column of its own.
std::string Shown(TNumericValueHandler& Converter, double ValueSI) {
  return Known(ValueSI) ? Converter.SIValueToText(ValueSI) : std::string("-");
}

// " [unit] = text" of a converter; a missing value reads "-".
std::string UnitPart(TNumericValueHandler& Converter, double ValueSI) {
  // The unit and the "=" are kept for a missing value too, so the line still has the separator
  // that AlignAtEquals works on.
  if (!Known(ValueSI))
    return " [" + Converter.UnitStr() + "] = -";
  return Converter.SIValueToUnitText(ValueSI);
}

// Caption is the untranslated text, marked with trNoop by the callers; it is translated here and
// must not be passed through tr before. The two spaces indent the line under its heading.
std::string Line(std::string_view Caption, TNumericValueHandler& Converter, double ValueSI) {
  return "  " + tr(Caption) + UnitPart(Converter, ValueSI);
}

// Changes the list in place and only knows the lines already in it, so it has to run after the
// last "=" line of a block has been added.
void AlignAtEquals(std::vector<std::string>& Lines) {
  AlignListAtSeparator(Lines, "=", '.', true, ProgramFormatSettings().DecimalSeparator);
}

// The expansion valve's capacity is a figure of the lines that feed it.
bool LineFeedsExpansionValve(TLineType LineType) {
  // An explicit list instead of a range of enumerators. A line type that is not named here gets no
  // capacity lines in ComponentTextLines, which is also what happens to a newly added type until
  // it is entered.
  switch (LineType) {
  case TLineType::ltIntSinglePhaseLiquidLine:
  case TLineType::ltLiquidLine:
  case TLineType::ltIntTwoPhaseLine:
  case TLineType::ltIntHotgasBypassInLine:
  case TLineType::ltHotgasBypassLine:
  case TLineType::ltIntHotgasBypassOutLine:
  case TLineType::ltTCGascoolerOutLine:
  case TLineType::ltTCIntHPValveInLine:
  case TLineType::ltTCReceiverInLine:
  case TLineType::ltTCIntHPValveOutLine:
  case TLineType::ltTCIntBPValveInLine:
  case TLineType::ltTCBypassLine:
  case TLineType::ltTCIntBPValveOutLine:
  case TLineType::ltTCLiquidLineMT:
  case TLineType::ltTCIntTwoPhaseLineMT:
  case TLineType::ltTCIntLiquidIHXInLineLT:
  case TLineType::ltTCIntLiquidIHXOutLineLT:
  case TLineType::ltTCLiquidLineLT:
  case TLineType::ltTCIntTwoPhaseLineLT:
  case TLineType::ltCommonHGDefrostIntInLine:
  case TLineType::ltCommonHGDefrostLine:
  case TLineType::ltCommonHGDefrostIntOutLine:
  case TLineType::ltHGDefIntDrainInLine:
  case TLineType::ltHGDefrostDrainLine:
  case TLineType::ltHGDefIntDrainOutLine:
    return true;
  default:
    return false;
  }
}

// The working-pressure and operating-temperature limits of a valve, filter drier or pipe; a
// thermostatic expansion valve speaks of evaporating temperatures.
void AddLimitLines(std::vector<std::string>& Lines, double MaxWorkingPressureGauge, double MaxOperatingTemp,
                   double MinOperatingTemp, bool Evaporating, TStandardConverters& C) {
  // The comparisons are strict: 998 prints a line, 999 does not, and a NaN fails the test and
  // prints nothing. The limit is stored in bar, so 25 becomes 2,500,000 Pa for the gauge-pressure
  // converter.
  if (MaxWorkingPressureGauge < NoMaximumLimit)
    Lines.push_back(Line(trNoop("Max. working pressure (PS/MWP) gauge"), C.PGauge(), MaxWorkingPressureGauge * PaPerBar));
  // Temperature limits are stored in degrees Celsius and the converter expects kelvin: 120 is
  // passed on as 393.15.
  if (MaxOperatingTemp < NoMaximumLimit)
    Lines.push_back(Line(Evaporating ? trNoop("Maximum evaporating temperature") : trNoop("Maximum operating temperature"), C.T(),
                         MaxOperatingTemp + ZeroCelsius));
  if (MinOperatingTemp > NoMinimumLimit)
    Lines.push_back(Line(Evaporating ? trNoop("Minimum evaporating temperature") : trNoop("Minimum operating temperature"), C.T(),
                         MinOperatingTemp + ZeroCelsius));
}

std::string NominalSize(int Size) { return std::to_string(Size); }

} // namespace

bool IsHighPressureSide(TSystemType SystemType, TLineType LineType) {
  // The test relies on the declaration order of TLineType. An enumerator inserted between the two
  // bounds counts as high-pressure side, and moving either bound changes which rows the table and
  // the line summary show.
  return SystemType == TSystemType::stTranscritical && LineType >= TLineType::ltTCDischargeLine &&
         LineType <= TLineType::ltTCIntHPValveOutLine;
}

TResultTable ComponentInOutTable(const TLine& ALine, TLineComponent& AComp, TStandardConverters& Converters) {
  // The line's own system comes first and the component's is the fallback. If neither has one, the
  // state counts as not high-pressure and the saturation rows are shown.
  const TRefrigerationSystem* system = ALine.RefSystem() != nullptr ? ALine.RefSystem() : AComp.RefSystem();
  const bool highPressure =
      system != nullptr && IsHighPressureSide(system->OperatingConditions().SystemType, ALine.LineType());

  TResultTable table;
  // Room for the head row and the full eight rows of figures; the grid is cut to the rows really
  // used at the end. A further row needs a larger number here.
  table.Cells.SetSize(5, 9);
  table.FixedRows = 1;
  table.FixedCols = 2;
  table.RightFromRow = 1;
  table.RightFromCol = 2;
  const char* heads[] = {trNoop("Value"), trNoop("Unit"), trNoop("Inlet"), trNoop("Outlet"), trNoop("Difference")};
  for (int c = 0; c < 5; ++c)
    table.Cells.SetText(c, 0, tr(heads[c]));

  // The next free row, starting below the head row. The lambda and the quality row both advance
  // it, so after the last row it equals the number of rows in use.
  int row = 1;
  // A row of figures through converters: inlet and outlet through one, their difference
  // through another (a temperature difference for temperatures).
  const auto add = [&](std::string_view Caption, TNumericValueHandler& Converter, TNumericValueHandler& Difference,
                       double In, double Out) {
    table.Cells.SetText(0, row, tr(Caption));
    table.Cells.SetText(1, row, Converter.UnitStr());
    table.Cells.SetText(2, row, Shown(Converter, In));
    table.Cells.SetText(3, row, Shown(Converter, Out));
    // The difference needs its own converter because an absolute temperature conversion shifts the
    // zero: a 5 K rise would read as -268.15 in degrees Celsius. It is negative for a drop, so 10
    // bar in and 9.5 bar out gives -0.5, and it is "-" as soon as one side is missing.
    table.Cells.SetText(4, row, Known(In) && Known(Out) ? Shown(Difference, Out - In) : std::string("-"));
    ++row;
  };
  TStandardConverters& c = Converters;
  // Scales bar to Pa. A missing value is returned unscaled, since multiplying a marker for
  // "undefined" could turn it into a number that Known accepts.
  const auto pressure = [&](int Side) {
    const double p = AComp.P(Side);
    return Known(p) ? p * PaPerBar : p;
  };
  add(trNoop("Pressure"), c.P(), c.P(), pressure(InletSide), pressure(OutletSide));
  add(trNoop("Temperature"), c.T(), c.DT(), AComp.T(InletSide), AComp.T(OutletSide));
  if (!highPressure) {
    add(trNoop("Bubble point temperature"), c.T(), c.DT(), AComp.TBub(InletSide), AComp.TBub(OutletSide));
    add(trNoop("Dew point temperature"), c.T(), c.DT(), AComp.TDew(InletSide), AComp.TDew(OutletSide));
  }
  add(trNoop("Density"), c.Rho(), c.Rho(), AComp.Rho(InletSide), AComp.Rho(OutletSide));
  add(trNoop("Enthalpy"), c.H(), c.H(), AComp.H(InletSide), AComp.H(OutletSide));
  // Quality has no unit and no converter, so this row is written by hand with two decimals. It has
  // to advance the row counter itself, otherwise the velocity row would overwrite it.
  if (!highPressure) {
    const double in = AComp.X(InletSide);
    const double out = AComp.X(OutletSide);
    table.Cells.SetText(0, row, tr("Quality"));
    table.Cells.SetText(1, row, "-");
    table.Cells.SetText(2, row, Fixed(in, 2));
    table.Cells.SetText(3, row, Fixed(out, 2));
    table.Cells.SetText(4, row, Known(in) && Known(out) ? Fixed(out - in, 2) : std::string("-"));
    ++row;
  }
  add(trNoop("Velocity"), c.Velocity(), c.Velocity(), AComp.Velocity_1(), AComp.Velocity_2());
  // Drops the unused rows: nine remain normally, six on the high-pressure side, where bubble
  // point, dew point and quality are left out.
  table.Cells.SetSize(5, row);
  return table;
}

std::vector<std::string> ErrorLines(const TWarnList& Errors) {
  std::vector<std::string> lines;
  if (Errors.Count() == 0)
    return lines;
  lines.push_back(tr("Errors:"));
  for (int i = 0; i < Errors.Count(); ++i)
    lines.push_back("  " + std::to_string(Errors[i].Code) + ": " + ErrorToString(Errors[i]));
  return lines;
}

// Built like ErrorLines, but the wording comes from WarningToString. Both functions take a
// TWarnList, so the compiler does not notice when the two lists are swapped in a call.
std::vector<std::string> WarningLines(const TWarnList& Warnings) {
  std::vector<std::string> lines;
  if (Warnings.Count() == 0)
    return lines;
  lines.push_back(tr("Warnings:"));
  for (int i = 0; i < Warnings.Count(); ++i)
    lines.push_back("  " + std::to_string(Warnings[i].Code) + ": " + WarningToString(Warnings[i]));
  return lines;
}

// The blocks for valve, filter drier, expansion valve and pipe are separate casts and not an else
// chain, so a component that is several of these at once gets the lines of each. The sizes follow
// for every component, which is why the "Additional" heading is added without a condition.
std::vector<std::string> ComponentTextLines(const TLine& ALine, TLineComponent& AComp, TStandardConverters& Converters) {
  TStandardConverters& c = Converters;
  std::vector<std::string> lines = ErrorLines(AComp.ErrValue());
  // The returned list is a temporary that lives until the loop ends, so its strings can be moved
  // out instead of copied.
  for (std::string& line : WarningLines(AComp.WarnValue()))
    lines.push_back(std::move(line));
  lines.push_back(tr("Additional") + ":");

  if (auto* valve = dynamic_cast<TBasicValve*>(&AComp)) {
    // Only selects the wording of the temperature limits; the numbers are handled the same way for
    // all valves.
    const bool txv = dynamic_cast<TTXV*>(valve) != nullptr;
    // A maximum of zero or less counts as not given and adds no line.
    if (valve->MaxOpeningDP() > 0.0)
      lines.push_back(Line(trNoop("Maximum opening pressure differential"), c.DP(), valve->MaxOpeningDP() * PaPerBar));
    AddLimitLines(lines, valve->MaxWorkingPressureGauge(), valve->MaxOperatingTemp(), valve->MinOperatingTemp(), txv, c);
    // A TNQValve shows its offset in place of an opening degree. For the other valves the degree
    // is a fraction, so 0.455 reads as 45.50 %.
    if (auto* regulator = dynamic_cast<TNQValve*>(valve))
      lines.push_back(Line(trNoop("Offset"), c.P(), regulator->Offset() * PaPerBar));
    else
      lines.push_back("  " + tr("Opening degree") + " [%] = " + Fixed(valve->GetOpeningDegree() * 100.0, 2));
    lines.push_back("  " + tr("Choked") + " = " + (valve->Choked() ? tr("True") : tr("False")));
    lines.push_back("  " + tr("Valve state") + " = " + ValveStateToString(valve->ValveState()));
  }
  if (auto* drier = dynamic_cast<TFilterDrier*>(&AComp))
    AddLimitLines(lines, drier->MaxWorkingPressureGauge(), drier->MaxOperatingTemp(), drier->MinOperatingTemp(), false, c);
  // All three conditions have to hold: the type, the component's own statement that it can act as
  // an expansion valve, and a line type on which that capacity means something.
  if (auto* expansion = dynamic_cast<TExpansionValve*>(&AComp);
      expansion != nullptr && expansion->CanBeExpansionValve() && LineFeedsExpansionValve(ALine.LineType())) {
    lines.push_back("  " + tr("Capacity") + " [%] = " + Fixed(expansion->CapacityPct(), 2));
    lines.push_back(Line(trNoop("Maximum capacity"), c.Qe(), expansion->MaxCapacity()));
  }
  if (auto* pipe = dynamic_cast<TPipe*>(&AComp)) {
    lines.push_back(Line(trNoop("Length"), c.L(), pipe->Length()));
    lines.push_back("  " + tr("Angle") + " [" + tr("deg") + "] = " + Fixed(pipe->Angle(), 1));
    AddLimitLines(lines, pipe->MaxWorkingPressureGauge(), pipe->MaxOperatingTemp(), pipe->MinOperatingTemp(), false, c);
  }
  // These figures are already in millimetres or inches and bypass the converters, so both units
  // are shown whatever display units the user has chosen.
  lines.push_back("  " + tr("Nominal size inlet") + " [mm] = " + Fixed(AComp.NS_mm_1(), 2));
  lines.push_back("  " + tr("Nominal size inlet") + " [" + tr("inch") + "] = " + Fixed(AComp.NS_inch_1(), 2));
  lines.push_back("  " + tr("Inlet diameter") + " [mm] = " + Fixed(AComp.ID_1(), 2));
  lines.push_back("  " + tr("Nominal size outlet") + " [mm] = " + Fixed(AComp.NS_mm_2(), 2));
  lines.push_back("  " + tr("Nominal size outlet") + " [" + tr("inch") + "] = " + Fixed(AComp.NS_inch_2(), 2));
  lines.push_back("  " + tr("Outlet diameter") + " [mm] = " + Fixed(AComp.ID_2(), 2));
  // Aligned before the connections are added: their lines have no "=" and are padded by hand
  // below.
  AlignAtEquals(lines);

  // Connections: the word "Inlet" of every variant in one column.
  lines.push_back(tr("Connections") + ":");
  std::vector<std::pair<std::string, std::string>> variants;
  std::size_t widest = 0;
  // Stays null for a component that is not a TACComponent. The loop then ends at its first test
  // and the heading stands without entries.
  const TComponentConnections* connections = nullptr;
  if (const auto* product = dynamic_cast<const TACComponent*>(&AComp))
    connections = &product->ComponentConnections();
  for (int i = 0; connections != nullptr && i < connections->Count(); ++i) {
    const TComponentConnection& variant = (*connections)[i];
    std::string head = "  " + ComponentFunctionToString(variant.Inlet().Code) + ". ";
    std::string tail = tr("Inlet") + ": " + NominalSize(variant.Inlet().NS) + ". " + tr("Outlet") + ": " +
                       NominalSize(variant.Outlet().NS);
    // Counted in characters and not in bytes, because a translated name can take more bytes than
    // it fills columns.
    widest = std::max(widest, CharacterCount(head));
    variants.emplace_back(std::move(head), std::move(tail));
  }
  // A second pass, since the widest head is known only after all variants have been read. With
  // heads of 10 and 14 characters the first gets four spaces. The unsigned subtraction cannot
  // wrap, as no head is wider than the widest.
  for (auto& [head, tail] : variants)
    lines.push_back(head + std::string(widest - CharacterCount(head), ' ') + tail);
  return lines;
}

// The mass flow is read from System and the pressure drops from ALine, so the caller has to pass
// the system in the state that belongs to this line. No heading is added and the lines are not
// indented.
std::vector<std::string> LineSummaryLines(const TLine& ALine, const TRefrigerationSystem& System,
                                          std::optional<double> StationKv, TStandardConverters& Converters) {
  TStandardConverters& c = Converters;
  const bool highPressure = IsHighPressureSide(System.OperatingConditions().SystemType, ALine.LineType());
  // Missing values pass through unscaled, for the same reason as in ComponentInOutTable.
  const auto bar = [](double X) { return Known(X) ? X * PaPerBar : X; };
  std::vector<std::string> lines;
  lines.push_back(tr("Total pressure drop") + UnitPart(c.DP(), bar(ALine.DP_line())));
  if (!highPressure)
    lines.push_back(tr("Total saturation temperature drop") + UnitPart(c.DT(), ALine.DTsat_line()));
  lines.push_back(tr("Max available pressure difference") + UnitPart(c.DP(), bar(ALine.MaxPressureDrop())));
  // Unlike the drop above, the available saturation temperature drop also needs a positive value;
  // zero, negative or NaN leaves the line out instead of printing "-".
  if (!highPressure && ALine.MaxSatTempDrop() > 0.0)
    lines.push_back(tr("Max available saturation temperature drop") + UnitPart(c.DT(), ALine.MaxSatTempDrop()));
  lines.push_back(tr("Line mass flow") + UnitPart(c.mDot(), System.MdotLine()));
  // Tests whether a coefficient was given, not its value, so a given 0 still prints. The caption
  // takes its name for the coefficient from the converter and follows the unit in use.
  if (StationKv)
    lines.push_back(TrFormat("Total %s value", {c.Kv().UnitDescription()}) + UnitPart(c.Kv(), *StationKv));
  AlignAtEquals(lines);
  return lines;
}

// Transcritical systems get one set of blocks and all others a second one; the lines that depend
// on the line type come after either. Pressures are handed to the converters unscaled here, so
// these getters have to deliver Pa, unlike the bar figures of a component.
std::vector<std::string> SystemSummaryLines(TLineType LineType, TRefrigerationSystem& System,
                                            TStandardConverters& Converters) {
  TStandardConverters& c = Converters;
  TOperatingConditions& op = System.OperatingConditions();
  std::vector<std::string> lines;
  const auto heading = [&](std::string_view Caption) { lines.push_back(tr(Caption)); };
  // Indents through Line, while heading adds its caption flush left; that indentation is what
  // shows which figures belong to which heading.
  const auto value = [&](std::string_view Caption, TNumericValueHandler& Converter, double ValueSI) {
    lines.push_back(Line(Caption, Converter, ValueSI));
  };

  if (op.SystemType == TSystemType::stTranscritical) {
    const TEvaporatorOpCond& lt = op.TCEvapOpCond_LT();
    const TEvaporatorOpCond& mt = op.TCEvapOpCond_MT();
    TTCHighPressureOpCond& hp = op.TCHPOpCond();
    heading(trNoop("Capacity"));
    value(trNoop("Cooling capacity, LT"), c.Qe(), System.Qe_LT());
    value(trNoop("Specific cooling capacity, LT"), c.H(), System.DH_evap_LT());
    value(trNoop("Cooling capacity, MT"), c.Qe(), System.Qe());
    value(trNoop("Specific cooling capacity, MT"), c.H(), System.DH_evap());
    value(trNoop("Cooling capacity, AC"), c.Qe(), System.Qe_AC());
    value(trNoop("Heating capacity"), c.Qc(), System.Qc());
    value(trNoop("Specific heating capacity"), c.H(), System.DH_cond());
    value(trNoop("Compressor mass flow"), c.mDot(), System.m_comp());
    value(trNoop("Bypass mass flow"), c.mDot(), System.m_bp());
    value(trNoop("Evaporator mass flow, LT"), c.mDot(), System.m_LT());
    value(trNoop("Evaporator mass flow, MT"), c.mDot(), System.m_evap());
    heading(trNoop("Evaporation"));
    value(trNoop("Evaporating temperature, LT"), c.T(), lt.Te());
    value(trNoop("Evaporating dew point temperature, LT"), c.T(), System.TDew_e_LT());
    value(trNoop("Evaporating bubble point temperature, LT"), c.T(), System.TBub_e_LT());
    value(trNoop("Evaporating pressure, LT"), c.P(), lt.Pe());
    value(trNoop("Useful superheat, LT"), c.DT(), lt.DT_sh_evap);
    value(trNoop("Additional superheat, LT"), c.DT(), lt.DT_sh_suc);
    value(trNoop("Evaporating temperature, MT"), c.T(), mt.Te());
    value(trNoop("Evaporating dew point temperature, MT"), c.T(), System.TDew_e());
    value(trNoop("Evaporating bubble point temperature, MT"), c.T(), System.TBub_e());
    value(trNoop("Evaporating pressure, MT"), c.P(), mt.Pe());
    value(trNoop("Useful superheat, MT"), c.DT(), mt.DT_sh_evap);
    value(trNoop("Additional superheat, MT"), c.DT(), mt.DT_sh_suc);
    heading(trNoop("Compressor discharge"));
    value(trNoop("Discharge temperature, LT"), c.T(), op.TwoStage().Tdisc_LT);
    value(trNoop("Discharge temperature, MT"), c.T(), op.TwoStage().Tdisc_MT);
    heading(trNoop("Gas cooler"));
    value(trNoop("Gas cooler pressure"), c.P(), hp.Pgc());
    value(trNoop("Gas cooler outlet temperature"), c.T(), hp.Tgco);
    // The outlet cooling is shown only for the ejector variant; the other transcritical variants
    // go straight on to the receiver.
    if (hp.SystemVariant == TTCSystemVariant::svHPEjector)
      value(trNoop("Gas cooler outlet cooling"), c.DT(), hp.DTgco);
    heading(trNoop("Receiver condition"));
    value(trNoop("Receiver temperature"), c.T(), hp.TIntermediate());
    value(trNoop("Receiver pressure"), c.P(), hp.PIntermediate());
    value(trNoop("Receiver subcooling"), c.DT(), hp.DTscIntermediate);
  } else {
    const TEvaporatorOpCond& evap = op.EvapOpCond();
    const TCondenserOpCond& cond = op.CondOpCond();
    const bool dry = op.SystemType == TSystemType::stDry;
    heading(trNoop("Capacity"));
    value(trNoop("Cooling capacity"), c.Qe(), System.Qe());
    value(trNoop("Specific cooling capacity"), c.H(), System.DH_evap());
    value(trNoop("Heating capacity"), c.Qc(), System.Qc());
    value(trNoop("Specific heating capacity"), c.H(), System.DH_cond());
    value(trNoop("Compressor mass flow"), c.mDot(), System.m_comp());
    value(trNoop("Evaporator mass flow"), c.mDot(), System.m_evap());
    heading(trNoop("Evaporation"));
    value(trNoop("Evaporating temperature"), c.T(), evap.Te());
    value(trNoop("Evaporating dew point temperature"), c.T(), System.TDew_e());
    value(trNoop("Evaporating bubble point temperature"), c.T(), System.TBub_e());
    value(trNoop("Evaporating pressure"), c.P(), evap.Pe());
    // A dry system splits the superheat into the part gained in the evaporator and the part added
    // after it. The others show only DT_sh_suc, under a caption that names the compressor.
    if (dry) {
      value(trNoop("Useful superheat"), c.DT(), evap.DT_sh_evap);
      value(trNoop("Additional superheat"), c.DT(), evap.DT_sh_suc);
    } else {
      value(trNoop("Superheat before compressor"), c.DT(), evap.DT_sh_suc);
    }
    heading(trNoop("Compressor discharge"));
    value(trNoop("Discharge temperature"), c.T(), op.OneStage().Tdisc);
    heading(trNoop("Condensation"));
    value(trNoop("Condensing temperature"), c.T(), cond.Tc());
    value(trNoop("Condensing dew point temperature"), c.T(), System.TDew_c());
    value(trNoop("Condensing bubble point temperature"), c.T(), System.TBub_c());
    value(trNoop("Condensing pressure"), c.P(), cond.Pc());
    value(trNoop("Subcooling"), c.DT(), cond.DT_sc_cond);
    value(trNoop("Additional subcooling"), c.DT(), cond.DT_sc_liq);
    heading(trNoop("Additional"));
    value(trNoop("Max liquid line pressure drop (before flashing)"), c.DP(), System.MaxDPLiquid());
  }

  // Added after the last block without a heading of its own, so it reads as part of the block
  // above. Line types other than these two get nothing more.
  if (LineType == TLineType::ltLiquidFeedLine || LineType == TLineType::ltWetReturnLine)
    lines.push_back("  " + tr("Circulation rate") + " [-] = " + Fixed(op.FloodedOpCond().CirculationRate, 2));
  if (LineType == TLineType::ltLiquidFeedLine) {
    // The lift is a pressure with a pump and a height without one, so the two cases need different
    // converters and the line shows a different unit.
    if (op.SystemType == TSystemType::stPump || op.SystemType == TSystemType::stPumpDefrost)
      value(trNoop("Pump pressure lift"), c.DP(), op.FloodedOpCond().DP_pump);
    else
      value(trNoop("Pressure lift"), c.L(), op.FloodedOpCond().DP_height);
  }
  // One alignment over all blocks, so the columns run through from the first heading to the last
  // line.
  AlignAtEquals(lines);
  return lines;
}

} // namespace fp
