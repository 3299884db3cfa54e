/*
 * Narrows the catalogue's predefined stations in two passes. InitFrame keeps the stations whose
 * application supports the line type and collects the filter entries from them; ApplyFilters then
 * refills the visible rows and their cells from that kept list. The filter setters store a choice
 * and run the second pass again, which ends by calling OnChanged. FPredefined and FRows point at
 * catalogue entries that are not owned here, so the catalogue must outlive them. Until InitFrame
 * has run, no filter can find anything.
 */
#include "ui/station/UQVZSearch.h"

#include <algorithm>

#include "catalogue/CPerformanceDB.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/UQVZCatalogue.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"
#include "session/CStandardConverters.h"

namespace fp {

namespace {

struct THousingFilter {
  const char* Caption;
  int Size;
};
// In the order of TQVZSearchHousing.
constexpr THousingFilter HousingFilters[QVZSearchHousingCount] = {
    {"All", 0},     {"QVZ 15", 15},    {"QVZ 20", 20},   {"QVZ 25", 25},    {"QVZ 40", 40},
    {"QVZ 50", 50}, {"QVZ 65", 65},    {"QVZ SS 20", 20}, {"QVZ SS 25", 25}, {"QVZ 125", 125}, {"QVZ 200", 200}};

// A value outside the table falls back to entry 0, whose size 0 switches the housing filter off.
const THousingFilter& HousingFilter(TQVZSearchHousing Housing) {
  const int index = static_cast<int>(Housing);
  return HousingFilters[index >= 0 && index < QVZSearchHousingCount ? index : 0];
}

// Sizes 20 and 25 stand twice in the table, so Size cannot tell a stainless housing from the plain
// one; ApplyFilters brings in the connection type for that.
bool Stainless(TQVZSearchHousing Housing) {
  return Housing == TQVZSearchHousing::shQVZSS20 || Housing == TQVZSearchHousing::shQVZSS25;
}

// A filter box lists its entries in text order (letter case aside) behind "All".
void SortWithAll(std::vector<TQVZFilterEntry>& Entries) {
  // "All" must go in after the sort, or it would be sorted among the entries and lose index 0,
  // which the presenter reads as no filter.
  std::stable_sort(Entries.begin(), Entries.end(),
                   [](const TQVZFilterEntry& A, const TQVZFilterEntry& B) { return CompareText(A.Text, B.Text) < 0; });
  Entries.insert(Entries.begin(), TQVZFilterEntry{tr("All")});
}

bool HasText(const std::vector<TQVZFilterEntry>& Entries, const std::string& Text) {
  return std::any_of(Entries.begin(), Entries.end(), [&](const TQVZFilterEntry& E) { return E.Text == Text; });
}

// An index outside the box, such as -1, becomes 0 and so means "All"; ApplyFilters indexes the
// entries without a further check.
int Clamped(int Index, const std::vector<TQVZFilterEntry>& Entries) {
  return Index > 0 && Index < static_cast<int>(Entries.size()) ? Index : 0;
}

} // namespace

TQVZStationCells QVZStationCells(const TQVZDBPredefined& Station) {
  TQVZStationCells cells;
  const TTypeCode& code = Station.TypeCode();
  cells.House = code.HouseCode();
  cells.Connection = code.ConnCode();
  const TQVZDBModuleList& modules = QVZCatalogue().QVZModules();
  for (int i = MinModuleIndex; i <= std::min(code.NumModules(), MaxModuleIndex); ++i) {
    // The lookup is per house. A code that is not found leaves its own cell empty, and the modules
    // after it keep their positions.
    const int index = modules.IndexOfModuleCodeInHouse(code.GetModuleCode(i), code.HouseName());
    if (index < 0)
      continue;
    // A module without a description is its product id alone, not followed by an empty line.
    const TQVZDBModule& module = *modules.Items(index);
    cells.Modules[ModuleSlot(i)] =
        module.ProductDescription().empty() ? module.ProductID() : module.ProductID() + " \n" + module.ProductDescription();
  }
  cells.TypeCode = Station.TypeCodeStr();
  cells.CodeNumber = Station.CodeNumber();
  cells.Kv = GetPerformanceDB().QVZTotalKv(code);
  return cells;
}

std::string QVZKvText(double Kv) {
  return StandardConvertersExist() ? GetStandardConverters().Kv().DisplaySIValue(Kv) : FloatToStrFixed(Kv, 6);
}

std::string QVZSearchHousingCaption(TQVZSearchHousing Housing) { return HousingFilter(Housing).Caption; }

std::string QVZSizeEntry(int SizeMm) { return std::to_string(SizeMm) + " (" + ConnectionSizeToInches(SizeMm) + ")"; }

// Undoes QVZSizeEntry: "25 (1")" is cut to "25 ", trimmed and read as 25. A text without "(" is
// taken whole, and one that is no number gives 0.
int QVZSizeOfEntry(const std::string& Entry) { return StrToIntDef(Trim(Entry.substr(0, Entry.find('('))), 0); }

TQVZSearchPresenter::TQVZSearchPresenter(TDisplayStore Store) : FStore(std::move(Store)) {
  // The hooks are read from FStore because Store has been moved from by now. Without a hook the
  // member keeps its default, true.
  if (FStore.ShowDiagram)
    FShowDiagram = FStore.ShowDiagram();
  if (FStore.ShowTypecode)
    FShowTypecode = FStore.ShowTypecode();
}

void TQVZSearchPresenter::Changed() const {
  if (OnChanged)
    OnChanged();
}

void TQVZSearchPresenter::InitFrame(TLineType LineType) {
  FLineType = LineType;
  FPredefined.clear();
  FAppCodes.clear();
  FConTypes.clear();
  FConSizes.clear();
  const TQVZCatalogue& catalogue = QVZCatalogue();
  const TQVZDBApplicationCodeList& appCodes = catalogue.QVZApplicationCodes();
  const TQVZDBPredefinedList& stations = catalogue.QVZPredefined();
  for (int i = 0; i < stations.Count(); ++i) {
    const TQVZDBPredefined* station = stations.Items(i);
    const int appIndex = appCodes.IndexOfApplCode(station->TypeCode().ApplicationCode());
    // A station whose application the catalogue does not describe is not offered.
    if (appIndex < 0 || !appCodes.Items(appIndex)->GetLineSupported(LineType))
      continue;
    const TQVZDBApplicationCode* appCode = appCodes.Items(appIndex);
    const std::string size = QVZSizeEntry(station->TypeCode().ConnectionSize());
    if (!HasText(FConSizes, size))
      FConSizes.push_back({size});
    FPredefined.push_back(station);
    // The application box uses the stricter test, so a station can be kept while its application
    // brings no entry to the box.
    if (appCode->GetStrictLineSupported(LineType) && !HasText(FAppCodes, appCode->Description()))
      FAppCodes.push_back({appCode->Description(), appCode});
    const std::string type = QVZConnectionTypeToString(station->TypeCode().ConnectionType());
    if (!HasText(FConTypes, type))
      FConTypes.push_back({type, nullptr, station->TypeCode().ConnectionType()});
  }
  SortWithAll(FAppCodes);
  SortWithAll(FConTypes);
  SortWithAll(FConSizes);
  {
    const bool internal = FInternalCall;
    FInternalCall = true;
    // The old indices belong to the old entry lists and must be back at 0 before ApplyFilters uses
    // them on the new ones.
    FAppCodeIndex = FConTypeIndex = FConSizeIndex = 0;
    FHousing = TQVZSearchHousing::shAll;
    FModules = 0;
    FInternalCall = internal;
  }
  ApplyFilters();
}

// Sets the fields directly, not through the setters, so the list is rebuilt and OnChanged called
// once instead of once per filter.
void TQVZSearchPresenter::ResetFilters() {
  FAppCodeIndex = FConTypeIndex = FConSizeIndex = 0;
  FHousing = TQVZSearchHousing::shAll;
  FModules = 0;
  ApplyFilters();
}

void TQVZSearchPresenter::SetApplicationCode(int Index) {
  FAppCodeIndex = Clamped(Index, FAppCodes);
  ApplyFilters();
}

void TQVZSearchPresenter::SetHousing(TQVZSearchHousing Housing) {
  FHousing = Housing;
  ApplyFilters();
}

void TQVZSearchPresenter::SetModules(int Modules) {
  FModules = Modules == 4 || Modules == 6 ? Modules : 0;
  ApplyFilters();
}

void TQVZSearchPresenter::SetConnectionType(int Index) {
  FConTypeIndex = Clamped(Index, FConTypes);
  ApplyFilters();
}

void TQVZSearchPresenter::SetConnectionSize(int Index) {
  FConSizeIndex = Clamped(Index, FConSizes);
  ApplyFilters();
}

// The choices concern columns, not rows, so no filter pass runs and the change is reported from
// here.
void TQVZSearchPresenter::SetDisplay(bool ShowDiagram, bool ShowTypecode) {
  FShowDiagram = ShowDiagram;
  FShowTypecode = ShowTypecode;
  if (FStore.Store)
    FStore.Store(ShowDiagram, ShowTypecode);
  Changed();
}

bool TQVZSearchPresenter::ColumnVisible(int Col) const {
  switch (Col) {
  case scDiagram:
    return FShowDiagram;
  case scM5:
  case scM6:
    return FModules != 4;
  case scTypeCode:
    return FShowTypecode;
  default:
    return Col >= 0 && Col < scColumnCount;
  }
}

// The order must match TQVZSearchColumn: three captions precede M1 at scM1 = 3, and the type code
// lands on scTypeCode = 9 only while MaxModuleIndex is 6.
std::vector<std::string> TQVZSearchPresenter::Headers() {
  std::vector<std::string> headers{tr("Diagram"), tr("House"), tr("Connection")};
  for (int i = 1; i <= MaxModuleIndex; ++i)
    headers.push_back("M" + std::to_string(i));
  headers.push_back(tr("Type code"));
  headers.push_back(tr("Code number"));
  headers.push_back(StandardConvertersExist() ? GetStandardConverters().Kv().UnitDescription() + " [" +
                                                    GetStandardConverters().Kv().UnitStr() + "]"
                                              : std::string("Kv"));
  return headers;
}

void TQVZSearchPresenter::ApplyFilters() {
  // A call that comes in during a rebuild returns at once, so the lists are not cleared under the
  // running loop.
  if (FInternalCall)
    return;
  FInternalCall = true;
  // A stainless housing asks for the stainless connection type first.
  if (Stainless(FHousing))
    for (std::size_t i = 1; i < FConTypes.size(); ++i)
      if (FConTypes[i].ConnectionType == TQVZConnectionType::ctK) {
        // This happens on every pass, so a connection type set by hand gives way again while a
        // stainless housing is chosen.
        FConTypeIndex = static_cast<int>(i);
        break;
      }
  const TQVZDBApplicationCode* appCode = FAppCodeIndex > 0 ? FAppCodes[static_cast<std::size_t>(FAppCodeIndex)].AppCode
                                                           : nullptr;
  const int size = HousingFilter(FHousing).Size;
  const bool typeActive = FConTypeIndex > 0;
  const TQVZConnectionType type =
      typeActive ? FConTypes[static_cast<std::size_t>(FConTypeIndex)].ConnectionType : TQVZConnectionType::ctD;
  const int connectionSize =
      FConSizeIndex > 0 ? QVZSizeOfEntry(FConSizes[static_cast<std::size_t>(FConSizeIndex)].Text) : 0;
  FRows.clear();
  FCells.clear();
  for (const TQVZDBPredefined* station : FPredefined) {
    // A station must pass every active filter; null or 0 switches one off. With housing QVZ 25 and
    // 6 modules, a station of size 25 with 4 modules passes the size test and falls at the module
    // test.
    const TTypeCode& code = station->TypeCode();
    if (appCode != nullptr && code.ApplicationCode() != appCode->ApplCode())
      continue;
    if (size > 0 && code.Size() != size)
      continue;
    if (FModules > 0 && code.NumModules() != FModules)
      continue;
    if (typeActive && code.ConnectionType() != type)
      continue;
    if (connectionSize > 0 && code.ConnectionSize() != connectionSize)
      continue;
    // Both lists grow together, so that one row number means the same station in PreDefSelected
    // and in Cells.
    FRows.push_back(station);
    FCells.push_back(QVZStationCells(*station));
  }
  // Cleared before Changed, so that a handler which sets a filter gets a full pass. It must not do
  // so on every call, or the calls would never end.
  FInternalCall = false;
  Changed();
}

const TQVZDBPredefined* TQVZSearchPresenter::PreDefSelected(int Row) const {
  // Row -1 gives nullptr here, whereas Cells throws for it through at().
  return Row >= 0 && Row < static_cast<int>(FRows.size()) ? FRows[static_cast<std::size_t>(Row)] : nullptr;
}

std::string TQVZSearchPresenter::TypeCode(int Row) const {
  const TQVZDBPredefined* station = PreDefSelected(Row);
  return station != nullptr ? station->TypeCodeStr() : std::string();
}

} // namespace fp
