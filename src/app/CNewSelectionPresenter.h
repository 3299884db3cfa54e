#pragma once
// How a new selection comes to be: the line a click on a system diagram stands for, the first
// operating conditions of every kind (taken from the newest selection of the project, the
// previous session or the current preference set), the hot-gas defrost limits, the running
// numbers in the names, the report mark of the first selections and the copy of a selection.
// The new-selection page only forwards its clicks here; the screen of a created selection comes
// from the screen registry through OnAddPage.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "selections/CFrostplannerSelection.h"

namespace fp {

class TACSelectionLine;
class TCCSelection;
class TFrostplannerPresenter;
class TFrostplannerProject;
class TOperatingConditions;
class TPreferences;

// The line type of line LineIndex (from 1) of a system diagram; ltNone for any other index.
TLineType DiagramLineType(TSystemType SystemType, int LineIndex);

// Whether the line type is one of the hot-gas defrost lines.
bool IsHotGasDefrostLineType(TLineType LineType);

// Every new selection at or after this position of the project is left out of the report, so
// that a large project does not print everything by default.
inline constexpr int MaxReportSelectionsOfNewSelections = 10;

// The hot-gas defrost limits: the evaporator at most this cold, and this much between reduced
// hot gas, condensing and main hot gas.
inline constexpr double MaxHotGasDefrostTe = 263.15;
inline constexpr double HotGasDefrostStep = 5.0;

// The line-component buttons of the new-selection page, column by column, in their order.
const std::array<std::vector<TACComponentSelectionType>, 3>& LineButtonColumns();

// What creating a selection reads of the session.
class INewSelectionSession {
public:
  virtual ~INewSelectionSession() = default;
  virtual const TPreferences& CurrentPreferences() const = 0;
  // The conditions the next run starts from, and their line type.
  virtual TOperatingConditions& LatestOpCond() = 0;
  virtual TLineType LatestLineType() const = 0;
  // Compressors are part of this installation and their database holds compressors.
  virtual bool CompressorsAvailable() const = 0;
  // The compressor database takes the session's refrigerants before a compressor selection.
  virtual void AlignCompressorRefrigerants() = 0;
};

class TNewSelectionPresenter {
public:
  // Shell holds the project (which a project opening replaces) and the line counter.
  TNewSelectionPresenter(TFrostplannerPresenter& Shell, INewSelectionSession& Session);
  TNewSelectionPresenter(const TNewSelectionPresenter&) = delete;
  TNewSelectionPresenter& operator=(const TNewSelectionPresenter&) = delete;

  // The window adds the tab of a selection the project holds (Loaded: copied or read).
  std::function<void(TFrostplannerSelection& Selection, bool Loaded)> OnAddPage;

  // ---- creation: each adds to the project (unless said) and answers the new selection ----
  TACSelectionLine& CreateLineSelection(TSelectionKind Kind);
  // A line selection of the evaporator valve-station wizard: never added to the project; the
  // caller owns it.
  std::unique_ptr<TACSelectionLine> CreateDetachedLineSelection(TSelectionKind Kind);
  TACSelectionLine& CreateTranscriticalLineSelection(TSelectionKind Kind, TTCSystemVariant Variant);
  // With NoAdd the caller owns the result (Owned) and the project does not get it.
  TCCSelection* CreateCCSelection(TSelectionKind Kind, bool NoAdd, std::unique_ptr<TCCSelection>* Owned = nullptr);
  // Colder evaporator, condensing and main hot gas far enough above the reduced hot gas.
  void AdjustHotGasDefrostConditions(TACSelectionLine& Line) const;

  // ---- the clicks of the new-selection page ----
  TACSelectionLine& NewLineSelectionFromButton(TSystemType SystemType, int LineIndex);
  // A click on a line-component button: its count goes up and names the selection.
  TACSelectionLine& NewComponentSelectionFromButton(TACComponentSelectionType CompSelType);
  // 0 compressor, 1 condensing unit; nullptr when compressors are not available.
  TCCSelection* NewCCSelectionFromButton(int CompSelType);

  // The copy of a selection with its tab, named "<name> - Copy"; nullptr for a kind that has no
  // copy (electronic controls and the selections that live inside applications).
  TFrostplannerSelection* CopySelection(const TFrostplannerSelection& Source);
  static bool CanCopy(TSelectionKind Kind);

  // ---- the counts of the buttons ----
  int ButtonCount(TACComponentSelectionType Type) const;
  int CCButtonCount(int CompSelType) const;
  // A loaded selection counts on the button of its type, so that new ones continue the numbers.
  void CountSelectionOnButtons(const TFrostplannerSelection& Selection);
  // A cleared project: the line-component counts start again (compressor counts stay).
  void ResetCounts();

  TSelectionKind CurrentKind() const { return FCurrentKind; }
  TFrostplannerProject& Project() const;

private:
  std::unique_ptr<TACSelectionLine> MakeLineSelection(TSelectionKind Kind);
  // A selection of a system whose evaporator gives no useful superheat holds none.
  static void StartWithoutDrySuperheat(TACSelectionLine& Line);
  void SetSystemVariant(TACSelectionLine& Line, TTCSystemVariant Variant) const;
  // Added to the project and marked for the report while the project stays small.
  void AddAndMark(std::unique_ptr<TFrostplannerSelection> Selection);
  std::string ButtonTabCaption(TACComponentSelectionType Type) const;
  std::string CCTabCaption(int CompSelType) const;

  TFrostplannerPresenter& FShell;
  INewSelectionSession& FSession;
  TSelectionKind FCurrentKind = TSelectionKind::skSingleComponent;
  std::array<int, 32> FButtonCounts{};
  std::array<int, 2> FCCButtonCounts{};
};

} // namespace fp

namespace fp {

// ---- the layout rules of the new-selection page ----

// Where a line-component button stands: shown or not, its picture variant (0 both designs, 1
// commercial, 2 industrial) and the top-left of its picture.
struct TLineButtonPlace {
  TACComponentSelectionType Type;
  bool Visible = false;
  int Variant = 0;
  int X = 0;
  int Y = 0;
};

// The height of one button row and the left edges of the three columns.
inline constexpr int ButtonRowHeight = 76;
inline constexpr std::array<int, 3> LineButtonColumnX{10, 320, 630};

// Every line-component button, column by column from y = 10: a button whose group offers
// components (HasComponents, which also gives the variant) takes its place; a hidden one takes
// none. The valve-station button is shown exactly when IncludeQVZ is on (variant 2).
std::vector<TLineButtonPlace> LayoutLineButtonPlaces(
    const std::function<bool(TACComponentSelectionType Type, int& Variant)>& HasComponents, bool IncludeQVZ);

// A button panel's offset inside its scroll box: half the free room, at most Limit.
int NewPagePanelOffset(int FreeRoom, int Limit);

// Where the product tabs stand and whether the recent projects show, for the widest button
// panel with its margins (PanelWidth), the width and the length the product tabs take on the left
// (LeftTabsWidth, LeftTabsLength: all tabs one below the other) and the page's size. The recent
// projects come first: they show whenever the page has room for them beside the widest panel, and
// the tabs go to the left only where that leaves them that room (or where there is no room for
// the recent projects anyway) and where all of them fit the page's height.
struct TNewPagePlacement {
  bool TabsOnLeft = true;
  bool RecentVisible = true;
  bool operator==(const TNewPagePlacement&) const = default;
};
inline constexpr int RecentColumnWidth = 300;
TNewPagePlacement NewPagePlacement(int PanelWidth, int LeftTabsWidth, int LeftTabsLength, int PageWidth,
                                   int PageHeight);

} // namespace fp
