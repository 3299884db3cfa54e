#pragma once
// The catalogue of result columns behind every result grid: candidate grids of line components,
// the line-calculation and valve-station module grids, the water-valve, heat-exchanger,
// compressor, condensing-unit and cold-room grids. It holds one column handler per kind of
// selection ("SimpleKv", "FilterDrier", "Compressor" ...); a handler is the ordered list of its
// result columns, each naming one column definition with the user's position and visibility and
// a validator that says on which selections it applies. When a screen asks for the columns of a
// selection the catalogue picks the handler, sorts its columns and lets each applicable, visible
// column make one grid item in the screen's list. The user's positions and visibilities live in
// the session file, one section per handler; the manage-columns dialog edits them.
//
// The session owns the one catalogue of the run (TSessionHandler::ResultColumns). Main thread
// only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "properties/UEnumNames.h"
#include "session/CSelectionGridItem.h"
#include "session/UResultColumnDefinitions.h"

namespace fp {

class TComponentUsage;
class TDataStorage;
class TFrostplannerSelection;
class TLineComponent;
class TModuleList;
class TPerformanceDB;
class TVarnoltRefrigerant;
enum class TSelectionKind;

// On which selections a column applies.
enum class TColumnValidator {
  cvNone,                 // always
  cvDTsat,                // not the transcritical high-pressure lines (line types 11-15)
  cvTranscritical,        // a transcritical system
  cvSubcritical,          // any other system
  cvEconomizer,           // a compressor selection with an economizer
  cvHotGasDefrost,        // a hot-gas defrost line or its drain line
  cvSubNotHotGasDefrost,  // neither transcritical nor a hot-gas defrost line
};

template <>
struct TEnumInfo<TColumnValidator> {
  static constexpr std::array<std::string_view, 7> Names{"cvNone",         "cvDTsat",         "cvTranscritical",
                                                         "cvSubcritical",  "cvEconomizer",    "cvHotGasDefrost",
                                                         "cvSubNotHotGasDefrost"};
};

// What the validators look at.
struct TColumnFlags {
  bool AddDTSat = false;
  bool TransCritical = false;
  bool Economizer = false;
  bool HotGasDefostLine = false;
};

// Whether a column with that validator applies under these flags.
bool ColumnApplies(TColumnValidator Validator, const TColumnFlags& Flags);
// The flags of a line item: the saturation-temperature drop is left out on the high-pressure
// lines of a transcritical system; hot-gas defrost lines are 35 and 37; no economizer.
TColumnFlags LineItemColumnFlags(TSystemType SystemType, TLineType LineType);
// The flags of a selection as the grids use them before the manage-columns dialog opens: those
// of a line item (LineIdx 0 or more, or a single-component selection), the economizer of a
// compressor selection, none for any other kind.
TColumnFlags SelectionColumnFlags(const TFrostplannerSelection& ASelection, int LineIdx);

// The component function a line item's grid is built for: from the family's function list
// (Usage; none: only the selection type's default function) the first present of the kind's
// functions in their order of preference, else the kind's main function; a fixed code for the
// other kinds; 0 for a kind without one.
TACComponentFunction ComponentFunctionForGrid(const TComponentUsage* Usage, TACComponentSelectionType SelectionType);
// The handler key of a component function; empty for a function without columns.
std::string ColumnHandlerKeyOfFunction(int ComponentFunction);

class TResultColumn {
public:
  // Never positioned by the user: SortOrder and TempIndex -1; hidden, disabled, unnamed.
  TResultColumn() = default;

  // SortOrder from "SO_" and Visible from "VI_" followed by the column ID, each keeping its
  // current value when the key is absent. The later of two columns sharing an ID keeps its
  // own keys ("SO_1_2", "VI_1_2"), and reads the shared keys where its own are absent (files of
  // older builds kept one value for both).
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  std::string SortOrderKey() const;
  std::string VisibleKey() const;

  // TempIndex when set, else SortOrder when set, else DefaultSortOrder.
  int EffectiveOrder() const;
  // The dialog's Default: back to the default visibility, with no position of the user's.
  void RestoreDefaults();

  int SortOrder() const { return FSortOrder; }
  void SetSortOrder(int Value) { FSortOrder = Value; }
  int ColumnID() const { return FColumnID; }
  void SetColumnID(int Value) { FColumnID = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  // The column definition that makes the column's grid item.
  TResultColumnKind AddFunction() const { return FAddFunction; }
  void SetAddFunction(TResultColumnKind Value) { FAddFunction = Value; }
  TColumnValidator ColumnValidator() const { return FColumnValidator; }
  void SetColumnValidator(TColumnValidator Value) { FColumnValidator = Value; }
  int DefaultSortOrder() const { return FDefaultSortOrder; }
  void SetDefaultSortOrder(int Value) { FDefaultSortOrder = Value; }
  // Whether the column applies to the selection last set up or checked.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  // The translated short name, written each time the definition runs.
  const std::string& ColumnName() const { return FColumnName; }
  void SetColumnName(const std::string& Value) { FColumnName = Value; }
  bool DefaultVisible() const { return FDefaultVisible; }
  void SetDefaultVisible(bool Value) { FDefaultVisible = Value; }
  // A position just chosen by the user that the next sort turns into SortOrder; -1 when none.
  int TempIndex() const { return FTempIndex; }
  void SetTempIndex(int Value) { FTempIndex = Value; }
  // 1 for the first column of its ID in its handler, 2 for the alternative that shares it.
  int IDOccurrence() const { return FIDOccurrence; }
  void SetIDOccurrence(int Value) { FIDOccurrence = Value; }

private:
  int FSortOrder = -1;
  int FColumnID = 0;
  bool FVisible = false;
  TResultColumnKind FAddFunction = TResultColumnKind::rcNS;
  TColumnValidator FColumnValidator = TColumnValidator::cvNone;
  int FDefaultSortOrder = 0;
  bool FEnabled = false;
  std::string FColumnName;
  bool FDefaultVisible = false;
  int FTempIndex = -1;
  int FIDOccurrence = 1;
};

// The columns of one handler, owned.
class TResultColumnList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the list.
  TResultColumn& operator[](int Index) const;
  TResultColumn& Add(std::unique_ptr<TResultColumn> Column);
  // Sorts by effective position (equal positions keep their order), then numbers the columns
  // 0, 1, 2 ... as their SortOrder and forgets every TempIndex, visible or not.
  void SortColumns();

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  std::vector<std::unique_ptr<TResultColumn>> FItems;
};

class TColumnHandler {
public:
  explicit TColumnHandler(std::string ASelType);

  // Appends a column with these values, visible as DefaultVisible.
  TResultColumn& AddColumn(int ColumnID, int DefaultSortOrder, TColumnValidator Validator, TResultColumnKind Definition,
                           bool DefaultVisible = true);
  // Every column in list order; the section is SelectionType.
  void LoadFromStorage(TDataStorage& AStorage);
  void SaveToStorage(TDataStorage& AStorage) const;
  void SortColumns() { FResultColumns.SortColumns(); }
  // Empties AList and makes this handler the one behind it, sorts, then for every column in sorted order: a
  // column that applies under Flags is enabled and its definition runs (adding an item only when
  // it is visible); any other is disabled. Refrigerant: the line's record for the drying
  // capacities.
  void SetupColumns(TSelectionGridItemList& AList, const TColumnFlags& Flags,
                    const std::shared_ptr<const TVarnoltRefrigerant>& Refrigerant = {});
  // Enables the columns that apply, without making grid items (before the manage-columns
  // dialog, which lists only enabled columns).
  void UpdateColumns(const TColumnFlags& Flags);
  void UpdateColumns(const TFrostplannerSelection& ASelection, int LineIdx);
  // The dialog's Default: every column back to its default position and visibility, sorted.
  void RestoreDefaults();

  const std::string& SelectionType() const { return FSelectionType; }
  TResultColumnList& ResultColumns() { return FResultColumns; }
  const TResultColumnList& ResultColumns() const { return FResultColumns; }

private:
  std::string FSelectionType;
  TResultColumnList FResultColumns;
};

class TColumnHandlerList {
public:
  // The 27 handlers, sorted by key. Catalogue: where usage and refrigerant records are looked
  // up; none means the process-wide catalogue at each set-up (it may be replaced during a run).
  explicit TColumnHandlerList(const TPerformanceDB* Catalogue = nullptr);
  ~TColumnHandlerList();
  TColumnHandlerList(const TColumnHandlerList&) = delete;
  TColumnHandlerList& operator=(const TColumnHandlerList&) = delete;

  int Count() const { return static_cast<int>(FHandlers.size()); }
  // Raises EListError outside the list.
  TColumnHandler& operator[](int Index) const;
  // The index of a key (compared without regard to case), -1 when the catalogue has none.
  int IndexOf(std::string_view Key) const;
  TColumnHandler* FindHandler(std::string_view Key) const;

  // Every handler in list order; missing keys keep the defaults.
  void LoadFromStorage(TDataStorage& AStorage);
  void SaveToStorage(TDataStorage& AStorage) const;

  // Every set-up first empties AList. An unknown key, a function without a key or a kind of
  // selection without columns leaves it empty.
  // The columns of a selection: of its line item LineIdx (0 or more), or of the selection as a
  // whole (-1). A single-component selection set up as a whole takes the family of its first
  // line item.
  void SetupSelectionGridItems(TSelectionGridItemList& AList, TFrostplannerSelection& ASelection, int LineIdx);
  // The cold room's condensing-unit grid; SelKind is not consulted.
  void SetupSelectionGridItems(TSelectionGridItemList& AList, TSelectionKind SelKind, TFrostplannerSelection& ASelection);
  // The fixed columns of a valve station's module grid.
  void SetupSelectionGridItemsQVZ(TSelectionGridItemList& AList, const TModuleList& AModuleList, bool HasExpansionValve,
                                  TSystemType SystemType);
  // The same for the elements of a station given one by one (the items of a valve-station line).
  void SetupSelectionGridItemsQVZ(TSelectionGridItemList& AList, const std::vector<const TLineComponent*>& AModules,
                                  bool HasExpansionValve, TSystemType SystemType);
  // The handler of Key with these flags; nothing when the key is unknown.
  void SetupColumnsOfType(std::string_view Key, TSelectionGridItemList& AList, const TColumnFlags& Flags);

  // The refrigerant record of the line last set up; none when the catalogue has none for it.
  const std::shared_ptr<const TVarnoltRefrigerant>& VTRefrigerant() const { return FVTRefrigerant; }

private:
  void BuildColumnHandlers();
  const TPerformanceDB& Catalogue() const;
  void SetupLineItemColumns(TSelectionGridItemList& AList, const std::string& Family,
                            TACComponentSelectionType SelectionType, TSystemType SystemType, TLineType LineType);
  void SetupLineCalculationColumns(TSelectionGridItemList& AList, TFrostplannerSelection& ASelection);

  std::vector<std::unique_ptr<TColumnHandler>> FHandlers;
  // The keys in the order of the handlers.
  std::vector<std::string> FStrList;
  std::shared_ptr<const TVarnoltRefrigerant> FVTRefrigerant;
  const TPerformanceDB* FCatalogue;
};

} // namespace fp
