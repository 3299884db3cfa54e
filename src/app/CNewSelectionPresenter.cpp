/*
 * Builds new selections for button clicks, copies existing ones and computes where the page's
 * buttons and tabs stand. A click handler raises or fetches a number, has a creation method fill
 * the operating conditions, names the result and hands it to OnAddPage. Creation looks for its
 * starting conditions in the newest selection of the project, then the previous session, then the
 * preference set, and keeps the session's latest conditions in step. The button counters are
 * shared with the shell's loading callbacks, so numbering goes on after a project is read. The
 * layout functions at the end use no presenter state.
 */
#include "app/CNewSelectionPresenter.h"

#include <algorithm>

#include "app/CFrostplannerPresenter.h"
#include "model/COperatingConditions.h"
#include "model/CLine.h"
#include "properties/UMessageFormat.h"
#include "ui/line/UOperatingConditionsLogic.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CACSelectionSafetyValve.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/CFrostplannerProject.h"
#include "session/CPreferences.h"
#include "compressors/CCCComponent.h"

namespace fp {

namespace {

using ST = TACComponentSelectionType;

constexpr std::array<TLineType, 8> TranscriticalLines{
    TLineType::ltTCDischargeLine, TLineType::ltTCReceiverInLine, TLineType::ltTCBypassLine,
    TLineType::ltTCCommonLiquidLine, TLineType::ltTCLiquidLineMT, TLineType::ltTCSuctionLineMT,
    TLineType::ltTCLiquidLineLT, TLineType::ltTCSuctionLineLT};
constexpr std::array<TLineType, 3> DefrostLines{TLineType::ltCommonHGDefrostLine, TLineType::ltHGDefrostLine,
                                                TLineType::ltHGDefrostDrainLine};
constexpr std::array<TLineType, 6> SubcriticalLines{TLineType::ltDischargeLine, TLineType::ltLiquidLine,
                                                    TLineType::ltSuctionLine,   TLineType::ltLiquidFeedLine,
                                                    TLineType::ltWetReturnLine, TLineType::ltHotgasBypassLine};

// LineIndex counts from 1, so 3 reads entry 2. The range is tested while the index is still
// signed, because zero or a negative number would turn into a huge position after the cast.
template <std::size_t N>
TLineType FromTable(const std::array<TLineType, N>& Table, int LineIndex) {
  if (LineIndex < 1 || LineIndex > static_cast<int>(N))
    return TLineType::ltNone;
  return Table[static_cast<std::size_t>(LineIndex - 1)];
}

bool IsCCKind(TSelectionKind Kind) {
  return Kind == TSelectionKind::skCompressor || Kind == TSelectionKind::skCondensingUnit;
}

// The enum value itself is the position in the button counters and the families list.
// FButtonCounts has 32 places, so a type counted there needs a value below 32.
std::size_t Slot(ST Type) { return static_cast<std::size_t>(Type); }

} // namespace

// Both defrost systems share one table of three lines, and system types without a case of their
// own use the subcritical table. Index 4 therefore gives ltNone for pump defrost but
// ltLiquidFeedLine for a dry system.
TLineType DiagramLineType(TSystemType SystemType, int LineIndex) {
  switch (SystemType) {
    case TSystemType::stTranscritical:
      return FromTable(TranscriticalLines, LineIndex);
    case TSystemType::stPumpDefrost:
    case TSystemType::stGravityDefrost:
      return FromTable(DefrostLines, LineIndex);
    default:
      return FromTable(SubcriticalLines, LineIndex);
  }
}

// Works by the declaration order of TLineType: a hot-gas defrost line type is recognised only if
// it is declared between these two enumerators, ends included.
bool IsHotGasDefrostLineType(TLineType LineType) {
  return LineType >= TLineType::ltCommonHGDefrostIntInLine && LineType <= TLineType::ltHGDefIntDrainOutLine;
}

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference. The order within a column is the order from top to bottom in LayoutLineButtonPlaces.
const std::array<std::vector<TACComponentSelectionType>, 3>& LineButtonColumns() {
  static const std::array<std::vector<ST>, 3> columns{
      std::vector<ST>{ST::stControlValve, ST::stSolenoidValve, ST::stCheckValve, ST::stStopValve, ST::stMultifunction,
                      ST::stSafetyValve, ST::stWaterValve},
      std::vector<ST>{ST::stExpansionElectronic, ST::stExpansionThermostatic, ST::stExpansionManual,
                      ST::stExpansionFloat, ST::stTCHighPressure, ST::stTCGasBypass, ST::stEjector},
      std::vector<ST>{ST::stFilterStrainer, ST::stFilterDrier, ST::stBurnOutFilter, ST::stSightGlass, ST::stPiping,
                      ST::stInternalHX}};
  return columns;
}

// The callbacks capture this, so the presenter must still exist whenever the shell calls them.
TNewSelectionPresenter::TNewSelectionPresenter(TFrostplannerPresenter& Shell, INewSelectionSession& Session)
    : FShell(Shell), FSession(Session) {
  FShell.OnCountLoadedSelection = [this](const TFrostplannerSelection& Selection) { CountSelectionOnButtons(Selection); };
  FShell.OnResetSelectionCounts = [this] { ResetCounts(); };
}

// Asked of the shell at each use instead of being stored, since a reference kept here would
// outlive a project that has been replaced.
TFrostplannerProject& TNewSelectionPresenter::Project() const { return FShell.Project(); }

// The reference is taken before the pointer is moved away and stays valid because the project then
// owns the same object. The count already includes the new selection: the ninth is marked for the
// report, the tenth is not.
void TNewSelectionPresenter::AddAndMark(std::unique_ptr<TFrostplannerSelection> Selection) {
  TFrostplannerSelection& added = *Selection;
  Project().AddSelection(std::move(Selection));
  added.ReportItems().Included = Project().SelectionCount() < MaxReportSelectionsOfNewSelections;
}

// Changing the variant also puts the gas cooler outlet difference back to the preference set's
// value. Callers run this after assigning conditions, so that the assignment cannot replace either
// value.
void TNewSelectionPresenter::SetSystemVariant(TACSelectionLine& Line, TTCSystemVariant Variant) const {
  TTCHighPressureOpCond& hp = Line.OperatingConditions().TCHPOpCond();
  hp.SystemVariant = Variant;
  hp.DTgco = FSession.CurrentPreferences().FDefOpConditions->DTGasCoolerOut;
}

// FCurrentKind is set before anything else because AdjustHotGasDefrostConditions reads it at the
// end. The selection is returned without being added to the project, which lets the wizard's
// detached lines share this path.
std::unique_ptr<TACSelectionLine> TNewSelectionPresenter::MakeLineSelection(TSelectionKind Kind) {
  FCurrentKind = Kind;
  auto line = std::make_unique<TACSelectionLine>(Kind);
  const TPreferences& prefs = FSession.CurrentPreferences();
  TOperatingConditions& opCond = line->OperatingConditions();
  if (TFrostplannerSelection* latest = Project().Latest()) {
    // The session's copy follows the newest selection, so the conditions in use here are also the
    // ones kept for a later start.
    FSession.LatestOpCond().Assign(latest->OperatingConditions());
    line->AssignSelection(*latest);
    if (IsCCKind(latest->SelectionKind())) {
      // A compressor filter over several refrigerants does not say which one the line carries:
      // the chosen compressor's, else the preference set's.
      const auto& cc = static_cast<const TCCSelection&>(*latest);
      // An empty filter names no refrigerant either, so anything but a count of exactly 1 is
      // resolved here.
      if (cc.CCFilter().FRefrigerants.Count() != 1) {
        if (const TCCComponent* selected = cc.Selected())
          opCond.SetRefrigerant(selected->Refrigerant);
        else
          opCond.SetRefrigerant(prefs.FDefOpConditions->DefaultRefrigerant());
      }
    } else {
      // The newest selection may be an ejector one with another variant; a line created through
      // this path starts as a booster system regardless.
      opCond.TCHPOpCond().SystemVariant = TTCSystemVariant::svBooster;
    }
  } else if (prefs.FUsePreviousSession) {
    line->AssignOpCond(FSession.LatestLineType(), FSession.LatestOpCond());
  } else {
    const bool transcritical = prefs.FSystemType == TSystemType::stTranscritical;
    FSession.LatestOpCond().SystemType = prefs.FSystemType;
    opCond.SystemType = prefs.FSystemType;
    if (transcritical)
      opCond.SetRefrigerant("R744");
    opCond.AssignDefault(*prefs.FDefOpConditions, Kind == TSelectionKind::skCondensingUnit, false, transcritical ? 1 : 0);
    // Set again after AssignDefault, so that the line carries R744 whatever the preference set
    // holds. The safety valves below read the refrigerant from the conditions and so have to come
    // after this.
    if (transcritical)
      opCond.SetRefrigerant("R744");
    // The relief valves blow off the line's own refrigerant (R744 for a transcritical line).
    line->SelectionSafetyValves().SetRefrigerant(opCond.Refrigerant());
  }
  // Both adjustments apply to all three sources of conditions, since copied conditions can break
  // these rules as well as default ones.
  StartWithoutDrySuperheat(*line);
  AdjustHotGasDefrostConditions(*line);
  return line;
}

void TNewSelectionPresenter::StartWithoutDrySuperheat(TACSelectionLine& Line) {
  // The default superheat is a dry evaporator's: a selection of a flooded one starts without it,
  // as its screen reads the conditions at every recalculation (else the first change of
  // preferences, even with nothing changed or chosen back, gave other results and a project to
  // save).
  TOperatingConditions& conditions = Line.OperatingConditions();
  // A transcritical system keeps its superheat without EvaporatorSuperheats being asked.
  if (conditions.SystemType != TSystemType::stTranscritical && !EvaporatorSuperheats(conditions.SystemType))
    conditions.EvapOpCond().DT_sh_evap = 0.0;
}

TACSelectionLine& TNewSelectionPresenter::CreateLineSelection(TSelectionKind Kind) {
  auto line = MakeLineSelection(Kind);
  TACSelectionLine& result = *line;
  AddAndMark(std::move(line));
  return result;
}

// Nothing is added or marked for the report, but the call still changes CurrentKind and may update
// the session's latest conditions.
std::unique_ptr<TACSelectionLine> TNewSelectionPresenter::CreateDetachedLineSelection(TSelectionKind Kind) {
  return MakeLineSelection(Kind);
}

// The newest selection counts as a source only if it is transcritical itself. After a subcritical
// one the method goes on to the previous session and then to the defaults, unlike
// MakeLineSelection, which takes over any newest selection.
TACSelectionLine& TNewSelectionPresenter::CreateTranscriticalLineSelection(TSelectionKind Kind,
                                                                           TTCSystemVariant Variant) {
  FCurrentKind = Kind;
  auto line = std::make_unique<TACSelectionLine>(Kind);
  const TPreferences& prefs = FSession.CurrentPreferences();
  TOperatingConditions& opCond = line->OperatingConditions();
  TFrostplannerSelection* latest = Project().Latest();
  if (latest && latest->OperatingConditions().SystemType == TSystemType::stTranscritical) {
    FSession.LatestOpCond().Assign(latest->OperatingConditions());
    // With the same variant the whole selection is taken over. With another, just the conditions
    // are, the line starts as a gas cooler outlet line and the variant is set afterwards.
    if (latest->OperatingConditions().TCHPOpCond().SystemVariant == Variant) {
      line->AssignSelection(*latest);
    } else {
      line->AssignOpCond(TLineType::ltTCGascoolerOutLine, latest->OperatingConditions());
      SetSystemVariant(*line, Variant);
    }
  } else if (prefs.FUsePreviousSession && FSession.LatestOpCond().SystemType == TSystemType::stTranscritical) {
    line->AssignOpCond(FSession.LatestLineType(), FSession.LatestOpCond());
    // Skipped when the variant already matches, because SetSystemVariant would replace the
    // session's gas cooler outlet difference with the preference value.
    if (opCond.TCHPOpCond().SystemVariant != Variant)
      SetSystemVariant(*line, Variant);
  } else {
    FSession.LatestOpCond().SystemType = TSystemType::stTranscritical;
    opCond.SystemType = TSystemType::stTranscritical;
    opCond.SetRefrigerant("R744");
    opCond.AssignDefault(*prefs.FDefOpConditions, false, false, 1);
    // The relief valves of a transcritical line blow off its own refrigerant, never the
    // preference set's subcritical one.
    line->SelectionSafetyValves().SetRefrigerant(opCond.Refrigerant());
    SetSystemVariant(*line, Variant);
  }
  TACSelectionLine& result = *line;
  AddAndMark(std::move(line));
  return result;
}

// Follows the same order of sources as MakeLineSelection, but also has to settle the compressor
// filter, which line selections do not have.
TCCSelection* TNewSelectionPresenter::CreateCCSelection(TSelectionKind Kind, bool NoAdd,
                                                        std::unique_ptr<TCCSelection>* Owned) {
  FCurrentKind = Kind;
  auto cc = std::make_unique<TCCSelection>(Kind);
  const TPreferences& prefs = FSession.CurrentPreferences();
  const bool condensingUnit = Kind == TSelectionKind::skCondensingUnit;
  // The cast makes this do nothing for a filter that is not a condensing unit's.
  auto initRegion = [&cc] {
    if (auto* filter = dynamic_cast<TCCCondensingUnitFilter*>(&cc->CCFilter()))
      filter->InitRegion();
  };
  if (TFrostplannerSelection* latest = Project().Latest()) {
    FSession.LatestOpCond().Assign(latest->OperatingConditions());
    cc->AssignOpcond(*latest);
    if (!IsCCKind(latest->SelectionKind())) {
      // A line carries one refrigerant, so the filter is narrowed to exactly that one.
      // MakeLineSelection relies on a count of 1 when a line later follows this selection.
      cc->CCFilter().FRefrigerants.Clear();
      cc->CCFilter().FRefrigerants.Add(latest->OperatingConditions().Refrigerant());
    }
    // Asked before the new selection is added, so it does not find itself: the region is
    // initialised for the project's first condensing unit and left alone for later ones.
    if (condensingUnit && !Project().HasSelection(TSelectionKind::skCondensingUnit))
      initRegion();
  } else if (prefs.FUsePreviousSession) {
    cc->AssignOpCond(FSession.LatestOpCond());
  } else {
    FSession.LatestOpCond().SystemType = TSystemType::stDry;
    cc->OperatingConditions().SystemType = TSystemType::stDry;
    cc->OperatingConditions().AssignDefault(*prefs.FDefOpConditions, condensingUnit, false, 0);
    if (condensingUnit)
      cc->CCFilter().Assign(prefs.FCondensingUnitFilter);
    else
      cc->CCFilter().Assign(prefs.FCompressorFilter);
    // Comes after the preference filter has been assigned, so that InitRegion works on the filter
    // the selection will keep.
    if (condensingUnit)
      initRegion();
  }
  TCCSelection* result = cc.get();
  if (NoAdd) {
    if (Owned != nullptr)
      *Owned = std::move(cc);
    return result;
  }
  AddAndMark(std::move(cc));
  return result;
}

// Applies to lines created while the valve-station kind is current, or to a line of a hot-gas
// defrost type; others return unchanged. It runs at creation and again once a button has set the
// line type.
void TNewSelectionPresenter::AdjustHotGasDefrostConditions(TACSelectionLine& Line) const {
  if (FCurrentKind != TSelectionKind::skIndEvapValveStation && !IsHotGasDefrostLineType(Line.Line().LineType()))
    return;
  TOperatingConditions& opCond = Line.OperatingConditions();
  if (opCond.EvapOpCond().Te() > MaxHotGasDefrostTe)
    opCond.EvapOpCond().SetTe(MaxHotGasDefrostTe);
  TDefrostOpCond& defrost = opCond.DefrostOpCond();
  // Condensing is settled before the main supply, which depends on it. With a reduced supply of
  // 283.15, a Tc of 285.15 rises to 288.15; a main supply of 290.15 then rises to 293.15. Values
  // already far enough apart stay as they are.
  if (defrost.TReducedHotgasSupply() + HotGasDefrostStep > opCond.CondOpCond().Tc())
    opCond.CondOpCond().SetTc(defrost.TReducedHotgasSupply() + HotGasDefrostStep);
  if (opCond.CondOpCond().Tc() + HotGasDefrostStep > defrost.TMainHotgasSupply)
    defrost.TMainHotgasSupply = opCond.CondOpCond().Tc() + HotGasDefrostStep;
  // Called last, when all three temperatures have their final values.
  Line.UpdateSystemOpCond();
}

TACSelectionLine& TNewSelectionPresenter::NewLineSelectionFromButton(TSystemType SystemType, int LineIndex) {
  const int number = FShell.NextLineNumber();
  const TLineType lineType = DiagramLineType(SystemType, LineIndex);
  TACSelectionLine& line = SystemType == TSystemType::stTranscritical
                               ? CreateTranscriticalLineSelection(TSelectionKind::skLineCalculation,
                                                                  TTCSystemVariant::svBooster)
                               : CreateLineSelection(TSelectionKind::skLineCalculation);
  // The created line may have taken another system type from its source, so the diagram's type
  // replaces it. The superheat rule depends on that type and is therefore applied a second time.
  line.OperatingConditions().SystemType = SystemType;
  StartWithoutDrySuperheat(line);
  // Must precede the defrost adjustment below, which decides by the line type whether it has
  // anything to do.
  line.Line().SetLineType(lineType);
  line.SingleComponentSelection = false;
  line.SetSelectionName(fp::tr("Line") + " " + std::to_string(number));
  AdjustHotGasDefrostConditions(line);
  // The page is added last, so that its screen is built from the finished name, type and
  // conditions.
  if (OnAddPage)
    OnAddPage(line, false);
  return line;
}

// Gives an empty caption when the preference set has no families list or the type lies beyond its
// groups.
std::string TNewSelectionPresenter::ButtonTabCaption(TACComponentSelectionType Type) const {
  const TPreferences& prefs = FSession.CurrentPreferences();
  if (!prefs.FACSelectedFamiliesList || Slot(Type) >= static_cast<std::size_t>(TACSelectedFamiliesList::NumGroups))
    return {};
  return prefs.FACSelectedFamiliesList->GetItems(static_cast<int>(Type)).FTabCaption;
}

std::string TNewSelectionPresenter::CCTabCaption(int CompSelType) const {
  const TPreferences& prefs = FSession.CurrentPreferences();
  if (!prefs.FCCSelectedFamiliesList)
    return {};
  return prefs.FCCSelectedFamiliesList->GetItems(CompSelType).FTabCaption;
}

// The counter is raised before use, so the first click yields 1; with two loaded selections of the
// type already counted, the next one is number 3.
TACSelectionLine& TNewSelectionPresenter::NewComponentSelectionFromButton(TACComponentSelectionType CompSelType) {
  const int count = ++FButtonCounts[Slot(CompSelType)];
  TACSelectionLine* line = nullptr;
  // Types with a selection kind of their own get it here. High pressure and gas bypass valves need
  // a transcritical booster system, ejectors the ejector variant; the rest share skSingleComponent
  // and differ by the type stored below.
  switch (CompSelType) {
    case ST::stMultifunction:
      line = &CreateLineSelection(TSelectionKind::skQVZ);
      break;
    case ST::stWaterValve:
      line = &CreateLineSelection(TSelectionKind::skWaterValve);
      break;
    case ST::stSafetyValve:
      line = &CreateLineSelection(TSelectionKind::skSafetyValve);
      break;
    case ST::stInternalHX:
      line = &CreateLineSelection(TSelectionKind::skInternalHX);
      break;
    case ST::stTCHighPressure:
    case ST::stTCGasBypass:
      line = &CreateTranscriticalLineSelection(TSelectionKind::skSingleComponent, TTCSystemVariant::svBooster);
      break;
    case ST::stEjector:
      line = &CreateTranscriticalLineSelection(TSelectionKind::skSingleComponent, TTCSystemVariant::svHPEjector);
      break;
    default:
      line = &CreateLineSelection(TSelectionKind::skSingleComponent);
      break;
  }
  // Set after creation because the line may have taken over the newest selection, which can be a
  // full line or another component.
  line->SingleComponentSelection = true;
  line->SingleComponentSelectionType = CompSelType;
  line->SetSelectionName(ButtonTabCaption(CompSelType) + " " + std::to_string(count));
  if (OnAddPage)
    OnAddPage(*line, false);
  return *line;
}

TCCSelection* TNewSelectionPresenter::NewCCSelectionFromButton(int CompSelType) {
  // Refusing comes before counting, so a click that creates nothing uses up no number. The check
  // also keeps the index within the two compressor counters.
  if (CompSelType < 0 || CompSelType > 1 || !FSession.CompressorsAvailable())
    return nullptr;
  const int count = ++FCCButtonCounts[static_cast<std::size_t>(CompSelType)];
  // Has to happen before the selection is created, as the session's contract for the compressor
  // database demands.
  FSession.AlignCompressorRefrigerants();
  TCCSelection* cc = CreateCCSelection(
      CompSelType == 0 ? TSelectionKind::skCompressor : TSelectionKind::skCondensingUnit, false);
  cc->SetSelectionName(CCTabCaption(CompSelType) + " " + std::to_string(count));
  if (OnAddPage)
    OnAddPage(*cc, false);
  return cc;
}

bool TNewSelectionPresenter::CanCopy(TSelectionKind Kind) {
  switch (Kind) {
    case TSelectionKind::skElectronicControl:
    case TSelectionKind::skMultiLineGraph:
    case TSelectionKind::skRoomController:
    case TSelectionKind::skRoomDetails:
      return false;
    default:
      return true;
  }
}

// For a kind that cannot be copied nothing is created or added. The copy goes straight to
// AddSelection, so the report limit for new selections is not applied to it, and its page is
// announced as loaded.
TFrostplannerSelection* TNewSelectionPresenter::CopySelection(const TFrostplannerSelection& Source) {
  if (!CanCopy(Source.SelectionKind()))
    return nullptr;
  std::unique_ptr<TFrostplannerSelection> copy = Source.CreateCopy();
  if (Source.SelectionKind() == TSelectionKind::skIndEvapValveStation ||
      Source.SelectionKind() == TSelectionKind::skColdRoom) {
    // An application builds its nested lines from its own conditions: they go in before the
    // nested selections are copied.
    copy->AssignOpCond(Source.OperatingConditions());
    copy->Assign(Source);
  }
  // The copy's name has a text of its own: the word "Copy" of the buttons is the verb in
  // German ("Kopieren"), the copy is a noun ("Kopie").
  copy->SetSelectionName(TrFormat("%s - Copy", {Source.SelectionName()}));
  TFrostplannerSelection& added = *copy;
  Project().AddSelection(std::move(copy));
  if (OnAddPage)
    OnAddPage(added, true);
  return &added;
}

int TNewSelectionPresenter::ButtonCount(TACComponentSelectionType Type) const { return FButtonCounts[Slot(Type)]; }

// An index other than 0 or 1 answers 0 instead of reading outside the array.
int TNewSelectionPresenter::CCButtonCount(int CompSelType) const {
  return CompSelType == 0 || CompSelType == 1 ? FCCButtonCounts[static_cast<std::size_t>(CompSelType)] : 0;
}

// Compressors and condensing units are counted by kind, line selections by component type; a
// selection that is neither changes no counter.
void TNewSelectionPresenter::CountSelectionOnButtons(const TFrostplannerSelection& Selection) {
  if (IsCCKind(Selection.SelectionKind())) {
    ++FCCButtonCounts[Selection.SelectionKind() == TSelectionKind::skCompressor ? 0 : 1];
    return;
  }
  const auto* line = dynamic_cast<const TACSelectionLine*>(&Selection);
  if (line == nullptr)
    return;
  // A loaded constant inlet pressure valve thus raises the control valve count, and the next click
  // on that button continues from there.
  ST type = line->GetSingleComponentSelectionType();
  // The constant-pressure valves are made from the control-valve button.
  if (type == ST::stCstInletPressure || type == ST::stCstOutletPressure || type == ST::stCstDiffPressure)
    type = ST::stControlValve;
  ++FButtonCounts[Slot(type)];
}

void TNewSelectionPresenter::ResetCounts() {
  FButtonCounts.fill(0);
  FCCButtonCounts.fill(0);
}

} // namespace fp

namespace fp {

// Returns an entry for hidden buttons too, with Y and variant left at 0. If the first button of a
// column shows, the second is hidden and the third shows, they get y = 10, 0 and 86, so no gap
// appears. An empty HasComponents hides everything except the multifunction button.
std::vector<TLineButtonPlace> LayoutLineButtonPlaces(
    const std::function<bool(TACComponentSelectionType Type, int& Variant)>& HasComponents, bool IncludeQVZ) {
  std::vector<TLineButtonPlace> places;
  const auto& columns = LineButtonColumns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    int y = 10;
    for (const TACComponentSelectionType type : columns[c]) {
      TLineButtonPlace place{type};
      place.X = LineButtonColumnX[c];
      int variant = 0;
      // This button follows IncludeQVZ alone; HasComponents is not asked about it.
      if (type == TACComponentSelectionType::stMultifunction) {
        place.Visible = IncludeQVZ;
        variant = 2;
      } else {
        place.Visible = HasComponents && HasComponents(type, variant);
      }
      if (place.Visible) {
        place.Variant = variant;
        place.Y = y;
        y += ButtonRowHeight;
      }
      places.push_back(place);
    }
  }
  return places;
}

// With a limit of 100, free room of 300 gives 100, 80 gives 40 and -20 gives 0, so a panel wider
// than its box starts at the edge. Limit must not be negative, as std::clamp needs ordered bounds.
int NewPagePanelOffset(int FreeRoom, int Limit) { return std::clamp(FreeRoom / 2, 0, Limit); }

// The tests run from the roomiest arrangement to the tightest. With a panel of 900 and tabs of 150
// that fit the height, a page of 1350 shows both on the left and the recent projects; 1250 moves
// the tabs away to keep the projects; 1100 drops the projects and has the tabs on the left; 1000
// has neither.
TNewPagePlacement NewPagePlacement(int PanelWidth, int LeftTabsWidth, int LeftTabsLength, int PageWidth,
                                   int PageHeight) {
  // Tabs down the side that do not all fit would hide the last ones behind scroll arrows.
  const bool leftFits = LeftTabsLength <= PageHeight;
  if (leftFits && PageWidth >= PanelWidth + LeftTabsWidth + RecentColumnWidth)
    return {true, true};
  if (PageWidth >= PanelWidth + RecentColumnWidth)
    return {false, true};
  return {leftFits && PageWidth >= PanelWidth + LeftTabsWidth, false};
}

} // namespace fp
