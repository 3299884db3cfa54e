#pragma once
// What every selection of a project has in common - a line with its valves, a compressor, a
// valve station, a cold room: its kind, name, identifier, operating conditions, report items and
// the selections nested inside it; and the owning list that stores a sequence of selections and,
// when reading, creates for each the class its kind names.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "properties/UEnumNames.h"

namespace fp {

class TDataStorage;
class TOperatingConditions;
class TFrostplannerSelectionList;

// The kind of a selection; stored in projects by name.
enum class TSelectionKind {
  skSingleComponent,
  skLineCalculation,
  skQVZ,
  skWaterValve,
  skSafetyValve,
  skInternalHX,
  skCompressor,
  skCondensingUnit,
  skElectronicControl,
  skIndEvapValveStation,
  skMultiLineGraph,
  skColdRoom,
  skRoomController,
  skRoomDetails,
};
template <>
struct TEnumInfo<TSelectionKind> {
  static constexpr std::array<std::string_view, 14> Names{
      "skSingleComponent", "skLineCalculation", "skQVZ", "skWaterValve", "skSafetyValve",
      "skInternalHX", "skCompressor", "skCondensingUnit", "skElectronicControl",
      "skIndEvapValveStation", "skMultiLineGraph", "skColdRoom", "skRoomController", "skRoomDetails"};
};

// The class a selection list creates for a stored entry of that kind. The cold room keeps its
// controller and details selections in sections of its own, so a list entry of those kinds is
// read as a line selection like every kind without a class of its own.
std::string_view SelectionKindClassName(TSelectionKind Kind);

// The translated default tab caption of the kinds that have one (valve station, cold room, its
// controller and details); Caption stays untouched for every other kind.
void SelectionKindCaption(TSelectionKind Kind, std::string& Caption);

// One thing a selection contributes to the printed report.
class TReportItem {
public:
  TReportItem(std::string ACaption, bool AIncluded) : ReportItemCaption(std::move(ACaption)), ReportItemIncluded(AIncluded) {}

  std::string ReportItemCaption;
  bool ReportItemIncluded = false;
  bool ReportItemVisible = true;
};

// The mark a report-item list leaves with whoever keeps pointers to its items (the report's list of
// items to include): set once the list makes its items anew, adds one or ends, so that the holder
// lists the items again instead of reaching one gone. The list holds it weakly: holder and list
// may end in either order.
class TReportItemWatch {
public:
  bool Changed() const { return FChanged; }
  // Told the first time the watched list changes; a recalculation may be under way then, so it
  // only arranges for the items to be listed again.
  std::function<void()> OnChange;

private:
  friend class TReportItemList;
  void Mark();

  bool FChanged = false;
};

// The report items of a selection; the report screens fill and read it, the selection carries and
// copies it. Projects do not store it.
class TReportItemList {
public:
  TReportItemList() = default;
  ~TReportItemList();
  TReportItemList(const TReportItemList&) = delete;
  TReportItemList& operator=(const TReportItemList&) = delete;

  // Watch is marked when the items change as a whole (Clear, Add, Assign, LoadFromStorage) or the
  // list ends; a change of an item's caption or flags leaves every pointer to it good.
  void AddWatch(const std::shared_ptr<TReportItemWatch>& Watch);

  void Assign(const TReportItemList& AList);
  // Position of the first item whose caption equals ACaption ignoring letter case, -1 when none.
  int IndexOfCaption(std::string_view ACaption) const;
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Items carry only their included flag when read back.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  int Add(std::unique_ptr<TReportItem> AItem);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  // The item at Index; another index raises EListError.
  TReportItem& Items(int Index) const;

  // Whether the selection as a whole goes into the report.
  bool Included = true;

private:
  void ItemsChanged();

  std::vector<std::unique_ptr<TReportItem>> FItems;
  std::vector<std::weak_ptr<TReportItemWatch>> FWatches;
};

class TFrostplannerSelection {
public:
  explicit TFrostplannerSelection(TSelectionKind ASelectionKind);
  virtual ~TFrostplannerSelection();
  TFrostplannerSelection(const TFrostplannerSelection&) = delete;
  TFrostplannerSelection& operator=(const TFrostplannerSelection&) = delete;

  // A selection that computes with a refrigeration system of its own copies its operating
  // conditions into it here; nothing in the base.
  virtual void UpdateSystemOpCond();
  // Name, kind, copies of the report items and of the nested selections. Neither the identifier
  // nor the operating conditions: subclasses copy the conditions where they need them.
  virtual void Assign(const TFrostplannerSelection& ASelection);
  // A new selection of the same class and kind, filled by Assign; the caller owns it.
  virtual std::unique_ptr<TFrostplannerSelection> CreateCopy() const;
  // "SelectionName" into Section, the nested selections into Section + "_SubSystem".
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);

  // Copies AOpCond into the own conditions and then into those of every nested selection, so that
  // a change of the common conditions reaches every nested line. IgnoreFlooded leaves the flooded
  // conditions as they are at every level.
  void AssignOpCond(const TOperatingConditions& AOpCond, bool IgnoreFlooded = false);

  const std::string& SelectionName() const { return FSelectionName; }
  // Stores the text, then tells OnSelectionNameChanged; the name it has already changes nothing.
  void SetSelectionName(const std::string& Value);
  std::function<void(TFrostplannerSelection&)> OnSelectionNameChanged;
  int SelectionID = 0;
  TSelectionKind SelectionKind() const { return FSelectionKind; }
  TOperatingConditions& OperatingConditions() const { return *FOperatingConditions; }
  TReportItemList& ReportItems() const { return *FReportItems; }
  TFrostplannerSelectionList& SubSystem() const { return *FSubSystem; }

protected:
  // The operating conditions in Section under keys prefixed "OpCond_"; the selections that compute
  // with them (lines, compressors, sub-systems) call these from their own storage operations.
  void SaveOpCond(TDataStorage& AStorage, std::string_view Section) const;
  // Reads them back, lists refrigerants the property service cannot use among the storage's
  // refrigerant errors, then UpdateSystemOpCond.
  void LoadOpCond(TDataStorage& AStorage, std::string_view Section);

private:
  std::string FSelectionName;
  TSelectionKind FSelectionKind;
  std::unique_ptr<TOperatingConditions> FOperatingConditions;
  std::unique_ptr<TReportItemList> FReportItems;
  std::unique_ptr<TFrostplannerSelectionList> FSubSystem;
};

// The owning list of selections: the project's top level and every nested sub-system list.
class TFrostplannerSelectionList {
public:
  TFrostplannerSelectionList();
  virtual ~TFrostplannerSelectionList();
  TFrostplannerSelectionList(const TFrostplannerSelectionList&) = delete;
  TFrostplannerSelectionList& operator=(const TFrostplannerSelectionList&) = delete;

  // Empties the list, then appends a copy (of its own class) of every selection of AList.
  void Assign(const TFrostplannerSelectionList& AList);
  // Position of the first selection with that identifier, -1 when none.
  int IndexOfSelectionID(int ASelectionID) const;

  // "Count" into Section, then each selection's kind by name under "SelKind_" + i and its own
  // keys in Section + "_Line_" + i. When SelectionOrder names every selection of the list exactly
  // once by its identifier, entry i is the selection with identifier SelectionOrder[i]; otherwise
  // (another length, an identifier twice or one no selection has) the list's own order.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::span<const int> SelectionOrder = {}) const;
  // Empties the list and reads it back, creating each entry with the class its kind names and
  // giving it its position as identifier. A kind whose class is not part of this program, a kind
  // name that is none of the kinds, or a count beyond the entries the section holds is listed in
  // the storage's load errors and that entry is left out. An exception of a selection reading
  // itself passes; the selections read before it stay in the list. Between runs after each entry.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section,
                               const std::function<void()>& Between = {});

  int Add(std::unique_ptr<TFrostplannerSelection> ASelection);
  void Insert(int Index, std::unique_ptr<TFrostplannerSelection> ASelection);
  // Removes and frees the selection at Index.
  void Delete(int Index);
  // Removes the selection at Index and hands it to the caller.
  std::unique_ptr<TFrostplannerSelection> Extract(int Index);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  // The selection at Index; another index raises EListError.
  TFrostplannerSelection& Items(int Index) const;
  // The positions in the order SaveToStorage writes them for SelectionOrder.
  std::vector<int> WritingOrder(std::span<const int> SelectionOrder) const;
  // Where SaveToStorage writes entry Index: the key of its kind in the list's Section, and the
  // section of the selection itself.
  static std::string KindKey(int Index);
  static std::string EntrySection(std::string_view Section, int Index);

private:
  void CheckIndex(int Index, int Upper) const;

  std::vector<std::unique_ptr<TFrostplannerSelection>> FItems;
};

// ---- the classes selections are created from when a project is read ----
// Each class of selection registers itself by its class name in an explicit call at start-up
// (and in test programs); the kind table above says which class a stored kind becomes.

// Creates a selection of the class for the given kind.
using TSelectionFactory = std::function<std::unique_ptr<TFrostplannerSelection>(TSelectionKind)>;

// Registers (or replaces) the factory of a class name.
void RegisterSelectionClass(const std::string& ClassName, TSelectionFactory Factory);
void UnregisterSelectionClasses();
bool SelectionClassRegistered(std::string_view ClassName);
// A new selection of the class the kind names, or nullptr when that class is not registered.
std::unique_ptr<TFrostplannerSelection> CreateSelectionOfKind(TSelectionKind Kind);

// Keeps the registrations as they are and restores them when the guard ends; a test that needs
// an exact set of classes starts from an empty registry.
class TScopedSelectionClasses {
public:
  explicit TScopedSelectionClasses(bool StartEmpty);
  ~TScopedSelectionClasses();
  TScopedSelectionClasses(const TScopedSelectionClasses&) = delete;
  TScopedSelectionClasses& operator=(const TScopedSelectionClasses&) = delete;

private:
  struct TSaved;
  std::unique_ptr<TSaved> FSaved;
};

} // namespace fp
