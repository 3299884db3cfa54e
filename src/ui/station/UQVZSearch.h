#pragma once
// What the valve-station search decides, without widgets: which of the catalogue's predefined
// stations may sit in the page's line, and which of them the engineer's filters (application,
// housing, module count, connection type and size) leave in the list; what the filter boxes offer
// and which columns show. Most stations are chosen from here, so a filter that drops a station
// that matches, or keeps one that does not, sends the engineer to a station of his own making.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "equations/CTypeCode.h"
#include "model/UCommonTypes.h"

namespace fp {

class TQVZDBApplicationCode;
class TQVZDBPredefined;

// What every station list shows of a station.
struct TQVZStationCells {
  // House code ("QVZ-20-4") and connection ("25D").
  std::string House;
  std::string Connection;
  // Per position: module product id, " " and a line break, and the module's description (the id
  // alone for a module without one); empty beyond the station's modules or for a module code the
  // catalogue has not for its house.
  std::array<std::string, MaxModuleIndex> Modules{};
  std::string TypeCode;
  std::string CodeNumber;
  // Total Kv in SI; QVZKvText shows it in the units of the moment.
  double Kv = 0.0;
};
TQVZStationCells QVZStationCells(const TQVZDBPredefined& Station);
// A station's total Kv (SI) as the user's units show it now: worded when shown, never kept, so
// that a change of units reads in the new units at once.
std::string QVZKvText(double Kv);

// The housing filter, in the order of its radio buttons.
enum class TQVZSearchHousing { shAll, shQVZ15, shQVZ20, shQVZ25, shQVZ40, shQVZ50, shQVZ65, shQVZSS20, shQVZSS25, shQVZ125, shQVZ200 };
inline constexpr int QVZSearchHousingCount = 11;
std::string QVZSearchHousingCaption(TQVZSearchHousing Housing);

// The grid's columns.
enum TQVZSearchColumn {
  scDiagram = 0,
  scHouse = 1,
  scConnection = 2,
  scM1 = 3,
  scM5 = 7,
  scM6 = 8,
  scTypeCode = 9,
  scCodeNumber = 10,
  scKv = 11,
  scColumnCount = 12
};

// The text of a connection-size entry: "25 (1")"; and the size an entry's text stands for (the
// number before "("), 0 for none.
std::string QVZSizeEntry(int SizeMm);
int QVZSizeOfEntry(const std::string& Entry);

// An entry of a filter box: its text and what it stands for. Entry 0 is "All".
struct TQVZFilterEntry {
  std::string Text;
  const TQVZDBApplicationCode* AppCode = nullptr;
  TQVZConnectionType ConnectionType = TQVZConnectionType::ctD;
};

class TQVZSearchPresenter {
public:
  // The two display choices as the session keeps them; empty hooks keep them for the run only.
  struct TDisplayStore {
    std::function<bool()> ShowDiagram;
    std::function<bool()> ShowTypecode;
    std::function<void(bool ShowDiagram, bool ShowTypecode)> Store;
  };

  TQVZSearchPresenter() = default;
  explicit TQVZSearchPresenter(TDisplayStore Store);

  // Builds the list of the stations for a line type anew; every filter returns to "All".
  void InitFrame(TLineType LineType);
  TLineType LineType() const { return FLineType; }
  void ResetFilters();

  // ---- the filters ----
  const std::vector<TQVZFilterEntry>& ApplicationCodes() const { return FAppCodes; }
  const std::vector<TQVZFilterEntry>& ConnectionTypes() const { return FConTypes; }
  const std::vector<TQVZFilterEntry>& ConnectionSizes() const { return FConSizes; }
  int ApplicationCodeIndex() const { return FAppCodeIndex; }
  int ConnectionTypeIndex() const { return FConTypeIndex; }
  int ConnectionSizeIndex() const { return FConSizeIndex; }
  TQVZSearchHousing Housing() const { return FHousing; }
  // 0 for all, else 4 or 6.
  int Modules() const { return FModules; }
  void SetApplicationCode(int Index);
  void SetHousing(TQVZSearchHousing Housing);
  void SetModules(int Modules);
  void SetConnectionType(int Index);
  void SetConnectionSize(int Index);

  // ---- the columns ----
  bool ShowDiagram() const { return FShowDiagram; }
  bool ShowTypecode() const { return FShowTypecode; }
  // Both choices at once, as the two check boxes give them; kept in the session.
  void SetDisplay(bool ShowDiagram, bool ShowTypecode);
  bool ColumnVisible(int Col) const;
  static std::vector<std::string> Headers();

  // ---- the list ----
  // The stations that may sit in the line, in catalogue order.
  const std::vector<const TQVZDBPredefined*>& Predefined() const { return FPredefined; }
  // The stations the filters leave, in the same order.
  const std::vector<const TQVZDBPredefined*>& Rows() const { return FRows; }
  const TQVZStationCells& Cells(int Row) const { return FCells.at(static_cast<std::size_t>(Row)); }
  // The station of a listed row; nullptr outside the list.
  const TQVZDBPredefined* PreDefSelected(int Row) const;
  // Its type code, empty without one.
  std::string TypeCode(int Row) const;

  // Told after every change of the list or the columns.
  std::function<void()> OnChanged;

private:
  void ApplyFilters();
  void Changed() const;

  TDisplayStore FStore;
  TLineType FLineType = TLineType::ltNone;
  std::vector<const TQVZDBPredefined*> FPredefined;
  std::vector<const TQVZDBPredefined*> FRows;
  std::vector<TQVZStationCells> FCells;
  std::vector<TQVZFilterEntry> FAppCodes;
  std::vector<TQVZFilterEntry> FConTypes;
  std::vector<TQVZFilterEntry> FConSizes;
  int FAppCodeIndex = 0;
  int FConTypeIndex = 0;
  int FConSizeIndex = 0;
  TQVZSearchHousing FHousing = TQVZSearchHousing::shAll;
  int FModules = 0;
  bool FShowDiagram = true;
  bool FShowTypecode = true;
  bool FInternalCall = false;
};

} // namespace fp
