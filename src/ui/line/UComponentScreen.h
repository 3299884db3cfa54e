#pragma once
// What the general component page does, without its widgets: the engineer picks one product
// family of a line component (solenoid, check, stop and control valves, expansion devices,
// filters, sight glasses, pipes and fittings, pressure regulators ...); every product of the
// family is rated at the plant's conditions and listed with the recommended one chosen. This keeps
// the search and its one error box, the engineer's product across searches (also across a search
// that found nothing), the saved product of a reopened selection, the verdict line over the
// results, the report header and the bill of materials. Messages go through the user-interaction
// service.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/UCatalogueLists.h"
#include "model/UComponentFunction.h"

namespace fp {

class TACComponent;
class TACSelectionLine;
class TBomList;
class TCandidateGrid;
class TCodeNumberSelection;
struct TACLineComponentSelectionInfo;

class TComponentScreen {
public:
  // Grid: the candidate grid the page shows (not owned).
  explicit TComponentScreen(TCandidateGrid& Grid);

  // The selection type whose families the family list offers: the control valves for the three
  // constant-pressure types, the type itself otherwise.
  static TACComponentSelectionType FamilyListType(TACComponentSelectionType Type);

  // Takes Selection (a single-component line selection; not owned).
  void Init(TACSelectionLine& Selection);
  TACSelectionLine* Selection() const { return FSelection; }
  TACComponentSelectionType SelectionType() const;

  // ---- set by the page ----
  // Reads the conditions of the page into the selection and calculates the plant.
  std::function<void()> UpdateSystem;
  // Completes the request of a search from the selection criteria (type, family function).
  std::function<void(TACLineComponentSelectionInfo& Info, TACComponentSelectionType Type, TACComponentFunction Function)>
      CompleteSelectionInfo;
  // Refills the candidate grid from the selection's first position, chooses a row, appends a
  // candidate as the last, chosen row (the page's grid frame; the plain grid otherwise).
  std::function<void(bool AChangeSelected)> FillGrid;
  std::function<void(int Row)> ChooseRow;
  std::function<void(TACComponent& Candidate, int CompIdx)> AppendRow;

  // The chosen family: its name, display text, component function and the usage of the current
  // refrigerant it has (a refrigerant its usage record does not name counts as "maybe").
  void SetFamily(const std::string& Name, const std::string& Display, TACComponentFunction Function,
                 TRefrigerantUsage Usage);
  const std::string& Family() const { return FFamily; }
  const std::string& FamilyDisplay() const { return FFamilyDisplay; }
  TACComponentFunction FamilyFunction() const { return FFamilyFunction; }

  // The candidate search. Nothing happens without a family. Without a candidate the error box
  // comes up, the results are hidden, the grid takes no choice and the selection keeps no
  // position. AChangeSelected chooses the recommended product; without it the engineer's product
  // is chosen again when it is listed, also after a search in between that found nothing.
  // Answers whether candidates were found.
  bool SelectComponents(bool AChangeSelected);
  bool SelectionVisible() const { return FSelectionVisible; }
  // Line, system, refrigerant and family group over the results, as of the last search.
  const std::string& SysLineCompText() const { return FSysLineComp; }

  // After the search on reopening: the saved product (a copy) is chosen where a candidate has its
  // product ID; otherwise it joins the candidates as the last, chosen row.
  void RestoreStored(std::unique_ptr<TACComponent> Stored);

  // ---- the verdict ----
  TACComponent* Chosen() const;
  // A family is chosen whose usage of the current refrigerant is anything but "allowed".
  bool NotReleasedForRefrigerant() const;
  // The verdict of the chosen product anew: its description, the not-released note, its first
  // error ("Error: ...") or else its first warning.
  void UpdateSelectionLabel();
  // The performance graph could not be drawn: its note joins the verdict.
  void AddGraphNote();
  const std::vector<std::string>& SelectionTexts() const { return FTexts; }
  const std::string& SelectionString() const { return FHeading; }
  const std::string& SelectionLabel() const { return FLabel; }
  bool SelectionLabelRed() const { return FRed; }

  // ---- report and order list ----
  // The tab caption of the selection type's family group, ": " and the selection's name.
  std::string ReportCaption() const;
  // The header of the report's selection band: "Selection:", the product, the usage note and the
  // discontinued note.
  std::string SelectionBandHeader() const;
  // The one-line warnings under the header: the not-released note, then the verdict's further
  // texts.
  std::vector<std::string> SelectionBandWarnings() const;
  // The chosen product under its group caption, when the results are shown and it is no piping
  // or the piping is wanted: one line with no or one code number, or a header and a line per
  // code number; a pipe without code numbers with its length. CodeNumbers: the choice of the
  // code-number tab, none while the tab is hidden.
  void GetBOM(TBomList& AList, const TCodeNumberSelection* CodeNumbers, bool IncludePiping) const;

private:
  std::string ProductText() const;
  void RememberChoice();

  TCandidateGrid& FGrid;
  TACSelectionLine* FSelection = nullptr;
  std::string FFamily;
  std::string FFamilyDisplay;
  TACComponentFunction FFamilyFunction = 0;
  TRefrigerantUsage FUsage = TRefrigerantUsage::ruAllowed;
  bool FSelectionVisible = false;
  std::string FSysLineComp;
  // The grid name of the product the engineer chose last.
  std::string FChosenName;
  std::vector<std::string> FTexts;
  std::string FNotReleasedNote;
  std::string FHeading;
  std::string FLabel;
  bool FRed = false;
};

} // namespace fp
