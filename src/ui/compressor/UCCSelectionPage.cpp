/*
 * Turns the state of a compressor or condensing-unit selection into the texts and report items its
 * page presents, with the product kind given at construction choosing the wording throughout.
 * UpdateSelectionLabel stores a prefix, the text lines and a red flag; LabelCaption,
 * SelectionBandHeader and BOMHeader only read these, so they describe the last refresh and must be
 * called after it. The texts for an empty search and the report items are worked out afresh from
 * the arguments and leave nothing behind in the presenter.
 */
#include "ui/compressor/UCCSelectionPage.h"

#include <algorithm>
#include <memory>

#include "compressors/CCCComponent.h"
#include "compressors/CCompressorEnvelope.h"
#include "properties/UPhysicalUnits.h"
#include "selections/CCCFilter.h"
#include "model/COperatingConditions.h"
#include "model/UCommonTypes.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "session/CStandardConverters.h"
#include "session/UWarningTexts.h"
#include "units/CNumericValueHandler.h"

namespace fp {

namespace {

// Goes into the record that UpdateSelectionLabel hands to CondensingUnitWarningToString, so the
// number here and the one that function words must agree.
constexpr int WarningCondenserOutletBelowAmbient = 30;

} // namespace

// Builds the line in a fixed order: name, refrigerant, speed, mode. The speed is left out when the
// product has no capacity result to read it from, even if its speed can vary.
std::string GetCCSelectionText(const TCCComponent& P) {
  std::string text = DecorateProductName(P.ProductStatus, P.NeedPassword, P.ProductID()) + ", " + P.Refrigerant;
  if (P.HasVarSelSpeed())
    if (const TCapacityStepResult* result = P.CapResult()) {
      TNumericValueHandler& rpm = GetStandardConverters().Rpm();
      text += " - " + rpm.DisplaySIValue(result->SpeedSI()) + " " + rpm.UnitStr();
    }
  if (P.ActiveResult == ActiveResultEconomizer)
    text += " - " + tr("Economizer");
  if (P.ActiveResult == ActiveResultLiquidInjection)
    text += " - " + tr("Liquid injection");
  return text;
}

// Does not look at the product kind itself; UpdateSelectionLabel asks only for condensing units.
// Record is written only when the answer is true.
bool CondenserOutletBelowAmbient(const TCCComponent& Candidate, const TCCSelection& Selection,
                                 TWarnErrorValue& Record) {
  const TCapacityStepResult* result = Candidate.CapResult();
  if (result == nullptr)
    return false;
  const TCondenserOpCond& condenser = Selection.OperatingConditions().CondOpCond();
  // With Tc 308 K and 8 K of subcooling the outlet is 300 K: below an ambient of 305 K, so it is
  // reported. An outlet equal to the ambient is not.
  const double outlet = result->Tc - condenser.DT_sc_cond;
  if (!(outlet < condenser.Tamb))
    return false;
  Record = MakeWarnErrorValue(WarningCondenserOutletBelowAmbient, outlet, condenser.Tamb);
  return true;
}

std::string TCCSelectionPagePresenter::NoCandidatesMessage() const {
  return CondensingUnits() ? tr("No condensing units available for the selected filters or operating conditions")
                           : tr("No compressors available for the selected filters or operating conditions");
}

// Tells two cases apart by counting products: none passed the filters, or some passed but none
// covers the conditions. Only the second case goes on to name the conditions and the envelope
// span.
std::string TCCSelectionPagePresenter::NoCandidatesReason(TCCSelection& Selection) const {
  std::string refrigerants;
  for (const std::string& refrigerant : Selection.CCFilter().FRefrigerants)
    refrigerants += (refrigerants.empty() ? "" : ", ") + refrigerant;
  // The span of the envelopes of the products the filters let through (degC).
  double teMin = 1e300, teMax = -1e300, tcMin = 1e300, tcMax = -1e300;
  int products = 0;
  for (const auto& [family, list] : Selection.Candidates().ValidModelsTree()) {
    if (!list)
      continue;
    for (int i = 0; i < list->Count(); ++i) {
      // Counted before the envelope is looked at, so a product without a usable envelope still
      // counts as having passed the filters.
      ++products;
      const TCompressorEnvelope* envelope = (*list)[i].FirstMainEnvelope();
      if (envelope == nullptr)
        continue;
      const TLimitRect& r = envelope->MinMaxLimit;
      // Skips an envelope without extent in either direction, and one with NaN limits, since every
      // comparison with NaN is false. Such limits would distort the span.
      if (!(r.TeMax > r.TeMin && r.TcMax > r.TcMin))
        continue;
      // The span is the outer bounds of all envelopes together: -30 to -5 and -10 to 10 give -30
      // to 10. A point inside it need not lie within any single product's envelope.
      teMin = std::min(teMin, r.TeMin);
      teMax = std::max(teMax, r.TeMax);
      tcMin = std::min(tcMin, r.TcMin);
      tcMax = std::max(tcMax, r.TcMax);
    }
  }
  const bool units = CondensingUnits();
  if (products == 0) {
    if (refrigerants.empty())
      return units ? tr("No condensing unit in the catalogue passes the selected filters.")
                   : tr("No compressor in the catalogue passes the selected filters.");
    return TrFormat(units ? trNoop("No %s condensing unit in the catalogue passes the selected filters.")
                          : trNoop("No %s compressor in the catalogue passes the selected filters."),
                    {refrigerants});
  }
  TNumericValueHandler& t = GetStandardConverters().T();
  // Expects kelvin, because the handler converts from SI to the user's unit. The envelope limits
  // are in degC and therefore get ZeroCelsius added before they are passed in.
  const auto temperature = [&t](double Kelvin) { return t.DisplaySIValue(Kelvin) + " " + t.UnitStr(); };
  const TOperatingConditions& c = Selection.OperatingConditions();
  // With every refrigerant allowed the search tried the products of all of them: naming the
  // refrigerant of the conditions would tell the user the others were never looked at.
  const std::string evaporating = temperature(c.EvapOpCond().Te());
  // A condensing unit is rated, and its envelope drawn, against the air around it: its page has
  // an ambient temperature and no condensing temperature of its own.
  const std::string outlet = temperature(units ? c.CondOpCond().Tamb : c.CondOpCond().Tc());
  std::string text =
      refrigerants.empty()
          ? TrFormat(units ? trNoop("No condensing unit in the catalogue covers these conditions (evaporating at %s, ambient at %s).")
                           : trNoop("No compressor in the catalogue covers these conditions (evaporating at %s, condensing at %s)."),
                     {evaporating, outlet})
          : TrFormat(units ? trNoop("No %s condensing unit in the catalogue covers these conditions (evaporating at %s, ambient at %s).")
                           : trNoop("No %s compressor in the catalogue covers these conditions (evaporating at %s, condensing at %s)."),
                     {refrigerants, evaporating, outlet});
  // True only if at least one envelope was counted; otherwise the start values of 1e300 and -1e300
  // are still in place and must not reach the text.
  if (teMax > teMin)
    text += " " + TrFormat(units ? trNoop("Those that pass the filters cover evaporating temperatures from %s to %s and ambient temperatures from %s to %s.")
                                 : trNoop("Those that pass the filters cover evaporating temperatures from %s to %s and condensing temperatures from %s to %s."),
                           {temperature(teMin + ZeroCelsius), temperature(teMax + ZeroCelsius),
                            temperature(tcMin + ZeroCelsius), temperature(tcMax + ZeroCelsius)});
  return text;
}

// The first line comes without a full stop, so it is added here; the reason brings its own.
std::string TCCSelectionPagePresenter::NoCandidatesNotice(TCCSelection& Selection) const {
  if (Selection.Count() > 0)
    return {};
  return NoCandidatesMessage() + ".\n" + NoCandidatesReason(Selection);
}

bool TCCSelectionPagePresenter::UpdateSelectionLabel(const TCCSelection& Selection) {
  // Leaves before anything is cleared, so after false the lines and the red flag are still those
  // of the earlier refresh.
  if (Selection.Count() == 0)
    return false;
  FSelectionTexts.clear();
  FLabelRed = false;
  FSelectionString = tr("Selection:");
  const TCCComponent* selected = Selection.Selected();
  if (selected == nullptr)
    return true;
  FSelectionTexts.push_back(GetCCSelectionText(*selected));
  // The first error outweighs every warning.
  if (!selected->ErrValue().Empty()) {
    const TWarnErrorValue& error = selected->ErrValue()[0];
    FSelectionTexts.push_back(TrFormat("Error: %s", {CondensingUnits() ? CondensingUnitErrorToString(error)
                                                                            : CompressorErrorToString(error)}));
    FLabelRed = true;
  } else if (!selected->WarnValue().Empty()) {
    const TWarnErrorValue& warning = selected->WarnValue()[0];
    FSelectionTexts.push_back(CondensingUnits() ? CondensingUnitWarningToString(warning)
                                                : CompressorWarningToString(warning));
    FLabelRed = true;
  }
  // Stands outside the error and warning chain, so this line can follow either of them, giving up
  // to three lines, or turn the label red on its own.
  TWarnErrorValue outlet{};
  if (CondensingUnits() && CondenserOutletBelowAmbient(*selected, Selection, outlet)) {
    FSelectionTexts.push_back(CondensingUnitWarningToString(outlet));
    FLabelRed = true;
  }
  FSelectionString = selected->NotInDB() ? tr("Selection (not found in current database):") : tr("Selection:");
  return true;
}

std::string TCCSelectionPagePresenter::LabelCaption() const {
  // The prefix is empty until the first refresh that finds candidates, hence the fallback.
  std::string caption = FSelectionString.empty() ? tr("Selection:") : FSelectionString;
  if (FSelectionTexts.empty())
    return caption;
  caption += " " + FSelectionTexts.front();
  for (std::size_t i = 1; i < FSelectionTexts.size(); ++i)
    caption += ". " + FSelectionTexts[i];
  return caption;
}

// Takes only the first line, so errors and warnings shown in the label stay out of the band
// header.
std::string TCCSelectionPagePresenter::SelectionBandHeader(bool SelectedDiscontinued) const {
  std::string header = FSelectionTexts.empty() ? LabelCaption() : FSelectionString + " " + FSelectionTexts.front();
  if (SelectedDiscontinued)
    header += ". " + tr("Discontinued model");
  return header;
}

std::string TCCSelectionPagePresenter::BOMHeader() const {
  const std::string line = FSelectionTexts.empty() ? LabelCaption() : FSelectionTexts.front();
  return CondensingUnits() ? TrFormat("Condensing unit: %s.", {line}) : TrFormat("Compressor: %s.", {line});
}

void TCCSelectionPagePresenter::BuildReportItems(TFrostplannerSelection& Selection, bool DetailsShown,
                                                 bool HasEcodesign, bool HasAWEF) const {
  TReportItemList& items = Selection.ReportItems();
  TReportItemList old;
  // The user's choices must be copied before Clear, as the new items look them up in this copy.
  old.Assign(items);
  items.Clear();
  const auto add = [&](const char* Caption, bool IncludedByDefault) {
    const std::string caption = tr(Caption);
    auto item = std::make_unique<TReportItem>(caption, IncludedByDefault);
    // Matches by translated caption, so a choice is carried over only while the caption reads the
    // same. An item missing from one rebuild, such as Ecodesign, starts from its default when it
    // returns.
    if (const int previous = old.IndexOfCaption(caption); previous >= 0)
      item->ReportItemIncluded = old.Items(previous).ReportItemIncluded;
    item->ReportItemVisible = DetailsShown;
    items.Add(std::move(item));
  };
  add(ItemCodeNumber, true);
  add(ItemEnvelope, false);
  add(ItemSystemPerformance, false);
  add(ItemTechnicalData, false);
  if (CondensingUnits()) {
    if (HasEcodesign)
      add(ItemEcodesign, false);
    if (HasAWEF)
      add(ItemAWEF, false);
  } else {
    add(ItemPolynomials, false);
  }
}

// Equals the number of items BuildReportItems adds for the same flags, so a new item there needs a
// change here: a condensing unit with Ecodesign but no AWEF gives 5. Compressors ignore both
// flags.
int TCCSelectionPagePresenter::NumReportPages(bool HasEcodesign, bool HasAWEF) const {
  return CondensingUnits() ? 4 + (HasEcodesign ? 1 : 0) + (HasAWEF ? 1 : 0) : 5;
}

// The bounds are tested before the lookups, so an Index of -1 or an ItemsToAdd shorter than Items
// simply gives false.
bool TCCSelectionPagePresenter::ItemChosen(const TReportItemList& Items, const std::vector<bool>& ItemsToAdd, int Index) {
  return Index >= 0 && Index < Items.Count() && static_cast<std::size_t>(Index) < ItemsToAdd.size() &&
         ItemsToAdd[static_cast<std::size_t>(Index)] && Items.Items(Index).ReportItemVisible;
}

} // namespace fp
