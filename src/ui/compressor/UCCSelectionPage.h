#pragma once
// What the compressor and condensing-unit page decides without its widgets: the selection label
// over the candidate grid (the selected model, its first error or warning, and for a condensing
// unit the warning that the liquid leaves the condenser colder than the air around it), the
// message when no candidate is left, the report items the page offers, and the header texts of
// its report band and of its bill of materials.

#include <string>
#include <vector>

#include "model/CWarnList.h"
#include "properties/UTranslate.h"
#include "selections/CFrostplannerSelection.h"

namespace fp {

class TCCComponent;
class TCCSelection;

// The title of a selected product: its display name and refrigerant, the speed of a variable- or
// selectable-speed product in the user's rotational-speed unit, and the economizer or liquid-
// injection mode when that result is shown.
std::string GetCCSelectionText(const TCCComponent& P);

// For a condensing unit: whether the condenser outlet (Tc of the shown result less the
// condenser subcooling) lies below the ambient temperature; Record then holds warning 30 with
// that temperature and the ambient one (K).
bool CondenserOutletBelowAmbient(const TCCComponent& Candidate, const TCCSelection& Selection,
                                 TWarnErrorValue& Record);

class TCCSelectionPagePresenter {
public:
  // The fixed report items of the page, in their order.
  static constexpr const char* ItemCodeNumber = trNoop("Code number");
  static constexpr const char* ItemEnvelope = trNoop("Envelope");
  static constexpr const char* ItemSystemPerformance = trNoop("System performance details");
  static constexpr const char* ItemTechnicalData = trNoop("Technical data");
  static constexpr const char* ItemEcodesign = trNoop("Ecodesign");
  static constexpr const char* ItemAWEF = trNoop("AWEF");
  static constexpr const char* ItemPolynomials = trNoop("Polynomials");

  explicit TCCSelectionPagePresenter(TSelectionKind Kind) : FKind(Kind) {}

  TSelectionKind Kind() const { return FKind; }
  bool CondensingUnits() const { return FKind == TSelectionKind::skCondensingUnit; }

  // The first line of what the page says when a search ends without candidates.
  std::string NoCandidatesMessage() const;
  // Why the search found nothing, in the user's units: no product of the filter's refrigerants
  // passes the filters, or none covers the conditions; then the conditions the products of that
  // refrigerant do cover (the span of their envelopes, without warnings).
  std::string NoCandidatesReason(TCCSelection& Selection) const;
  // What the page says while a search finds nothing: the first line and the reason. Empty while
  // there are candidates.
  std::string NoCandidatesNotice(TCCSelection& Selection) const;

  // Rebuilds the label's lines from the selected candidate. Without candidates it does nothing
  // (false). With candidates but none selected the lines go (a model that is no longer a
  // candidate must not stay named).
  bool UpdateSelectionLabel(const TCCSelection& Selection);
  // "Selection:" (or the not-in-database prefix), the first line, then ". " before each further
  // line.
  std::string LabelCaption() const;
  bool LabelRed() const { return FLabelRed; }
  const std::vector<std::string>& SelectionTexts() const { return FSelectionTexts; }
  const std::string& SelectionString() const { return FSelectionString; }

  // The header of the report band of the candidates: prefix and first line (the caption when
  // there are no lines), and the discontinued note for a discontinued selected model.
  std::string SelectionBandHeader(bool SelectedDiscontinued) const;
  // The bill-of-materials header: "Compressor: %s." or "Condensing unit: %s.".
  std::string BOMHeader() const;

  // Rebuilds the selection's report items, keeping the user's Included choice of each item by
  // caption; only "Code number" is included by default. DetailsShown: whether the detail pages
  // that print these items exist on the page; without them the items are listed but not
  // offered. HasEcodesign/HasAWEF: the condensing unit's regulatory pages.
  void BuildReportItems(TFrostplannerSelection& Selection, bool DetailsShown, bool HasEcodesign, bool HasAWEF) const;
  // The fixed report pages before the performance quantities.
  int NumReportPages(bool HasEcodesign, bool HasAWEF) const;
  // Whether report item Index is chosen: within ItemsToAdd, flagged there, and visible.
  static bool ItemChosen(const TReportItemList& Items, const std::vector<bool>& ItemsToAdd, int Index);

private:
  TSelectionKind FKind;
  std::vector<std::string> FSelectionTexts;
  std::string FSelectionString;
  bool FLabelRed = false;
};

} // namespace fp
