/*
 * Turns one item of a station line into plain rows of text, numbers and icon codes that a pop-up
 * can draw as they are. BuildLineItemResults takes the row names from the column handlers, the
 * values from the chosen component and the totals from the line; PressureDropShare and
 * ComponentProblemsText supply the bar and the problem texts. The closing rows are addressed by
 * their distance from the end of the list, so their order there matters. No state is kept between
 * calls.
 */
#include "ui/station/ULineItemResults.h"

#include <charconv>

#include "equations/CQVZValve.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/CWarnList.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CResultColumns.h"
#include "session/CSelectionGridItem.h"
#include "session/UWarningTexts.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


// The transcritical high-pressure lines have no saturation-temperature drop.
bool IsTranscriticalHighPressure(TLineType Type) {
  // Relies on the declaration order of TLineType: a type inserted between the two bounds joins the
  // group.
  return Type >= TLineType::ltTCDischargeLine && Type <= TLineType::ltTCIntHPValveOutLine;
}

double DropOf(const TLineComponent& Component) { return Component.P(InletSide) - Component.P(OutletSide); }

int IconOf(const std::string& Text) {
  // A leading integer is read and the rest ignored; text without one, or a number too large for
  // int, gives 0 and so no icon.
  int value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  return error == std::errc() ? value : 0;
}

} // namespace

double PressureDropShare(double Drop, const std::vector<double>& Drops) {
  double sum = 0.0;
  for (double d : Drops)
    if ((d > 0.0) == (Drop > 0.0))
      sum += d;
  // Drop and sum share their sign, so a rise also gets a positive share: -2 among {3, -2, -6}
  // gives -2 / -8 * 100 = 25.
  return sum == 0.0 ? 0.0 : Drop / sum * 100.0;
}

std::string ConnectionFitText(int Code) {
  switch (Code) {
    case 0: return fp::tr("OK");
    case 60: return fp::tr("No");
    case 61: return fp::tr("Maybe");
    case 62: return fp::tr("Larger than pipe");
    case 63: return fp::tr("No reducer found");
    case 64: return fp::tr("No expander found");
    default: return {};
  }
}

TLineItemResults BuildLineItemResults(TACSelectionLine& Line, int Index, TColumnHandlerList& Columns,
                                      const std::function<std::string(double Pa)>& PressureDropText,
                                      const std::function<std::string(double K)>& TemperatureDropText) {
  TLineItemResults r;
  TSelectionGridItemList items;
  Columns.SetupSelectionGridItems(items, Line, -1);

  std::vector<double> drops;
  // Items that are no line component are passed over, so positions in drops need not match item
  // indexes.
  for (int i = 0; i < Line.Count(); ++i)
    if (const auto* c = dynamic_cast<const TLineComponent*>(Line.Selected(i)))
      drops.push_back(DropOf(*c));

  r.HeaderName = fp::tr("DP distribution") + ":";
  r.HeaderTotal = fp::tr("Line total");
  auto* component = dynamic_cast<TLineComponent*>(Line.Selected(Index));
  // Names and hints are filled before the component is tested, so an item without one still gives
  // a labelled table.
  for (const auto& item : items)
    r.Rows.push_back({item->Name() + ":", {}, {}, item->Hint(), -1});
  if (component == nullptr)
    return r;
  const bool station = dynamic_cast<const TQVZValve*>(component) != nullptr;
  r.Caption = GetComponentDescription(*component, !station);

  const int n = items.Count();
  r.HasErrors = !component->ErrValue().Empty();
  if (r.HasErrors) {
    for (int i = 0; i + 1 < n; ++i)
      r.Rows[i].Value = "-";
    if (n > 0)
      r.Rows[n - 1].Icon = 2;
    r.ValuesRed = true;
  } else {
    const double drop = DropOf(*component);
    // A drop of exactly 0 counts as a rise, as in the sign test of PressureDropShare.
    r.ShareOfRises = !(drop > 0.0);
    r.SharePct = PressureDropShare(drop, drops);
    const TLineType type = Line.Line().LineType();
    // With n = 7 the handlers fill rows 0 to 4, row 5 takes the connection fit and row 6 the icon.
    for (int i = 0; i + 2 < n; ++i)
      r.Rows[i].Value = items[i].GetValue(*component, type);
    if (n >= 2)
      r.Rows[n - 2].Value = ConnectionFitText(Line.Items(Index).ConnectionWarning);
    if (n >= 1) {
      r.Rows[n - 1].Icon = IconOf(items[n - 1].GetValue(*component, type));
      r.ValuesRed = r.Rows[n - 1].Icon > 0;
    }
  }

  const TLineType type = Line.Line().LineType();
  const std::string dp = PressureDropText(Line.Line().DP_line() * PaPerBar);
  if (IsTranscriticalHighPressure(type)) {
    // With n = 7 the pressure drop goes to row 2 here, while other lines put the temperature drop
    // there and the pressure drop in row 1. Lists that are too short get no totals.
    if (n >= 5)
      r.Rows[n - 5].Total = dp;
  } else if (n >= 6) {
    r.Rows[n - 5].Total = TemperatureDropText(Line.Line().DTsat_line());
    r.Rows[n - 6].Total = dp;
  }

  r.WarningsText = ComponentProblemsText(*component);
  return r;
}

std::string ComponentProblemsText(const TLineComponent& Component) {
  std::string text;
  const auto add = [&text](const std::string& Line) {
    if (Line.empty())
      return;
    // The break goes in front of a text that follows another, so the result has no empty first or
    // last line.
    if (!text.empty())
      text += "\n";
    text += Line;
  };
  for (int i = 0; i < Component.ErrValue().Count(); ++i)
    add(TrFormat("Error: %s", {ErrorToString(Component.ErrValue()[i], fp::tr("Unknown error"))}));
  for (int i = 0; i < Component.WarnValue().Count(); ++i)
    add(TrFormat("Warning: %s", {WarningToString(Component.WarnValue()[i], fp::tr("Unknown warning"))}));
  return text;
}

} // namespace fp
