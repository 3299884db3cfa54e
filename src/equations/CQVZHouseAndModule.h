#pragma once
// The valve-station catalogue in memory: which cast houses exist, which modules fit which house
// and position, which application codes there are, and which complete stations are predefined
// with their code numbers. The product catalogue fills these records from its tables and owns
// the lists; the valve station, its module categories and the valve-station screens read them.
// Nothing here is saved by the records themselves.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "equations/CTypeCode.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "properties/UEnumNames.h"
#include "properties/UExceptions.h"

namespace fp {

class TACComponent;

inline constexpr int LineTypeCount = static_cast<int>(EnumCount<TLineType>());

// Drawing kind of a house or module picture.
enum class TQVZImageType {
  qvzNone, qvzHouse4, qvzHouse6, qvzA, qvzBTop, qvzBBottom, qvzC, qvzE1, qvzE2, qvzF, qvzM,
  qvzN, qvzO, qvzRTop, qvzRBottom, qvzSTop, qvzSBottom, qvzWTop, qvzWBottom, qvzP, qvzD1, qvzD2
};

// Catalogue text of a module's top drawing: "A", "B", "E1", "E2", "R", "S", "W", "M", "P" (case
// ignored); qvzNone for any other text.
TQVZImageType StrToModuleImageType(std::string_view Text);
// Catalogue text of a module's bottom drawing: "B", "C", "F", "N", "O", "R", "S", "W", "D1", "D2";
// qvzNone for any other text.
TQVZImageType StrToModuleBottomImageType(std::string_view Text);
// The drawing's catalogue letter; "None" for no drawing and for the two house drawings.
std::string ModuleImageTypeToStr(TQVZImageType Type);

// Where a module's drawing sits on the house drawing.
class TQVZModuleImage {
public:
  TQVZImageType ImageType() const { return FImageType; }
  // Also places the drawing: each kind has its own height and horizontal offset (the house
  // drawings keep the coordinates they have).
  void SetImageType(TQVZImageType Value);
  int YCoord() const { return FYCoord; }
  void SetYCoord(int Value) { FYCoord = Value; }
  int DX() const { return FDX; }
  void SetDX(int Value) { FDX = Value; }

private:
  TQVZImageType FImageType = TQVZImageType::qvzNone;
  int FYCoord = 0;
  int FDX = 0;
};

// The house drawing: heights of the top and bottom module rows, and the three column positions.
class TQVZHouseImage {
public:
  TQVZImageType ImageType() const { return FImageType; }
  void SetImageType(TQVZImageType Value) { FImageType = Value; }
  int YCoordTop() const { return FYCoordTop; }
  void SetYCoordTop(int Value) { FYCoordTop = Value; }
  int YCoordBottom() const { return FYCoordBottom; }
  void SetYCoordBottom(int Value) { FYCoordBottom = Value; }
  int X1() const { return FX1; }
  void SetX1(int Value) { FX1 = Value; }
  int X2() const { return FX2; }
  void SetX2(int Value) { FX2 = Value; }
  int X3() const { return FX3; }
  void SetX3(int Value) { FX3 = Value; }

private:
  TQVZImageType FImageType = TQVZImageType::qvzNone;
  int FYCoordTop = 38;
  int FYCoordBottom = 95;
  int FX1 = 27;
  int FX2 = 95;
  int FX3 = 163;
};

// A list of catalogue records that either owns them (the catalogue's lists) or only refers to
// records owned elsewhere (the modules of a category, the stations of a house, search results).
// Lookups read through both kinds alike.
template <class T>
class TQVZObjectList {
public:
  explicit TQVZObjectList(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
  TQVZObjectList(const TQVZObjectList&) = delete;
  TQVZObjectList& operator=(const TQVZObjectList&) = delete;
  TQVZObjectList(TQVZObjectList&&) noexcept = default;
  TQVZObjectList& operator=(TQVZObjectList&&) noexcept = default;
  ~TQVZObjectList() = default;

  bool OwnsObjects() const { return FOwnsObjects; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError for an index outside the list.
  T* Items(int Index) const {
    if (Index < 0 || Index >= Count())
      throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)].get();
  }
  T* operator[](int Index) const { return Items(Index); }
  // An owning list takes the record; returns its index. A list that only refers to records
  // raises EListError, and so does an empty pointer.
  int Add(std::unique_ptr<T> Item) {
    if (!FOwnsObjects)
      throw EListError("A list that refers to records owned elsewhere cannot take one over");
    if (!Item)
      throw EListError("An empty record cannot be added to a list");
    FItems.emplace_back(Item.release(), TDeleter{true});
    return Count() - 1;
  }
  // A referring list refers to a record owned elsewhere; returns its index. An owning list
  // raises EListError.
  int Add(T& Item) {
    if (FOwnsObjects)
      throw EListError("A list that owns its records cannot refer to one owned elsewhere");
    FItems.emplace_back(&Item, TDeleter{false});
    return Count() - 1;
  }
  // Removes (and, when owning, frees) the record at Index; raises EListError outside.
  void Delete(int Index) {
    Items(Index);
    FItems.erase(FItems.begin() + Index);
  }
  void Clear() { FItems.clear(); }
  int IndexOf(const T* Item) const {
    for (int i = 0; i < Count(); ++i)
      if (FItems[static_cast<std::size_t>(i)].get() == Item)
        return i;
    return -1;
  }

protected:
  struct TDeleter {
    bool Owns = true;
    void operator()(T* P) const {
      if (Owns)
        std::default_delete<T>()(P);
    }
  };
  std::vector<std::unique_ptr<T, TDeleter>> FItems;

private:
  bool FOwnsObjects;
};

// The positions 1..6 a module may take.
using TQVZAllowedArray = std::array<bool, MaxModuleIndex>;

// A module of the catalogue: the product, its drawings, the positions and houses it fits, and
// the catalogue component it is.
class TQVZDBModule {
public:
  // An empty housing list and two empty drawings.
  TQVZDBModule();

  // Housing := the house names of the text, separated by ";" (older catalogue tables use ","),
  // each trimmed; empty names are dropped.
  void AddHousing(std::string_view AHousingStr);
  // The module fits the house of that name (case ignored).
  bool AllowedInHouse(std::string_view HouseName) const;
  // Position Index (1..6); raises EListError outside.
  bool GetAllowedInPos(TModuleIndex Index) const;
  void SetAllowedInPos(TModuleIndex Index, bool Value);

  const std::string& ProductID() const { return FProductID; }
  void SetProductID(std::string Value) { FProductID = std::move(Value); }
  const std::string& ProductFamily() const { return FProductFamily; }
  void SetProductFamily(std::string Value) { FProductFamily = std::move(Value); }
  // Screens only read the type text; the catalogue sets it when it loads the module.
  const std::string& ProductTypeStr() const { return FProductTypeStr; }
  void SetProductTypeStr(std::string Value) { FProductTypeStr = std::move(Value); }
  const std::string& ProductDescription() const { return FProductDescription; }
  void SetProductDescription(std::string Value) { FProductDescription = std::move(Value); }
  TModuleCode ModuleCode() const { return FModuleCode; }
  void SetModuleCode(TModuleCode Value) { FModuleCode = Value; }
  TQVZModuleImage& ImageTop() { return FImageTop; }
  const TQVZModuleImage& ImageTop() const { return FImageTop; }
  TQVZModuleImage& ImageBottom() { return FImageBottom; }
  const TQVZModuleImage& ImageBottom() const { return FImageBottom; }
  const TStringList& Housing() const { return FHousing; }
  // Text appended to a generated station type string when this module is chosen.
  const std::string& TypeStringModifier() const { return FTypeStringModifier; }
  void SetTypeStringModifier(std::string Value) { FTypeStringModifier = std::move(Value); }
  // The catalogue's valve or cover that this module is; not owned, nothing when the catalogue
  // has no such product.
  TACComponent* ModuleComponent() const { return FModuleComponent; }
  void SetModuleComponent(TACComponent* Value) { FModuleComponent = Value; }
  const std::string& CodeNumber() const { return FCodeNumber; }
  void SetCodeNumber(std::string Value) { FCodeNumber = std::move(Value); }
  // ProductID + " " + ProductDescription.
  std::string IDAndDescription() const;

private:
  std::string FProductID;
  std::string FProductFamily;
  std::string FProductTypeStr;
  std::string FProductDescription;
  TModuleCode FModuleCode = TModuleCode::mcXX;
  TQVZModuleImage FImageTop;
  TQVZModuleImage FImageBottom;
  TQVZAllowedArray FAllowedInPos{};
  TStringList FHousing;
  std::string FTypeStringModifier;
  TACComponent* FModuleComponent = nullptr;
  std::string FCodeNumber;
};

// A cast house: its name, how many module positions it has and which of them hold a module
// the house prescribes.
class TQVZDBHouse {
public:
  // Product id of the fixed module of position Index (1..6); raises EListError outside.
  const std::string& GetFixedModule(TModuleIndex Index) const;
  void SetFixedModule(TModuleIndex Index, std::string Value);

  const std::string& HouseName() const { return FHouseName; }
  void SetHouseName(std::string Value) { FHouseName = std::move(Value); }
  // Positions 1..FixedPorts hold a fixed module.
  int FixedPorts() const { return FFixedPorts; }
  void SetFixedPorts(int Value) { FFixedPorts = Value; }
  int NumPorts() const { return FNumPorts; }
  // Also chooses the house drawing: the four-port drawing for 4, the six-port one otherwise.
  void SetNumPorts(int Value);
  TQVZHouseImage& HouseImage() { return FHouseImage; }
  const TQVZHouseImage& HouseImage() const { return FHouseImage; }
  // The catalogue's house product; not owned, nothing when there is none.
  TACComponent* Component() const { return FComponent; }
  void SetComponent(TACComponent* Value) { FComponent = Value; }

private:
  std::string FHouseName;
  int FFixedPorts = 0;
  std::array<std::string, MaxModuleIndex> FFixedModule;
  int FNumPorts = 0;
  TQVZHouseImage FHouseImage;
  TACComponent* FComponent = nullptr;
};

// An application code of the catalogue with its description and the line types it serves.
class TQVZDBApplicationCode {
public:
  // Every line type is accepted: the catalogue's per-line flags are advisory.
  bool GetLineSupported(TLineType LineType) const;
  // The catalogue's flag for that line type.
  bool GetStrictLineSupported(TLineType LineType) const;
  void SetLineSupported(TLineType LineType, bool Value);

  TQVZApplicationCode ApplCode() const { return FApplCode; }
  void SetApplCode(TQVZApplicationCode Value) { FApplCode = Value; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(std::string Value) { FDescription = std::move(Value); }
  int NumModules() const { return FNumModules; }
  void SetNumModules(int Value) { FNumModules = Value; }
  int ApplNumber() const { return FApplNumber; }
  void SetApplNumber(int Value) { FApplNumber = Value; }

private:
  TQVZApplicationCode FApplCode = TQVZApplicationCode::ac1;
  std::array<bool, LineTypeCount> FLinesSupported{};
  std::string FDescription;
  int FNumModules = 0;
  int FApplNumber = 0;
};

// A complete station of the catalogue with its code number.
class TQVZDBPredefined {
public:
  // An empty type code and no quick-select line types.
  TQVZDBPredefined();
  TQVZDBPredefined(const TQVZDBPredefined&) = delete;
  TQVZDBPredefined& operator=(const TQVZDBPredefined&) = delete;

  // Code number, type string, type code (composed and parsed anew), application-code record,
  // drawing index, quick-select line types (replaced) and total Kv.
  void Assign(const TQVZDBPredefined& APreDef);
  std::unique_ptr<TQVZDBPredefined> CreateCopy() const;

  const std::string& CodeNumber() const { return FCodeNumber; }
  void SetCodeNumber(std::string Value) { FCodeNumber = std::move(Value); }
  const std::string& TypeString() const { return FTypeString; }
  void SetTypeString(std::string Value) { FTypeString = std::move(Value); }
  TTypeCode& TypeCode() { return FTypeCode; }
  const TTypeCode& TypeCode() const { return FTypeCode; }
  std::string TypeCodeStr() const { return FTypeCode.TypeCode(); }
  void SetTypeCodeStr(std::string_view Value) { FTypeCode.SetTypeCode(Value); }
  // The catalogue's record of the station's application code; not owned.
  const TQVZDBApplicationCode* AppCode() const { return FAppCode; }
  void SetAppCode(const TQVZDBApplicationCode* Value) { FAppCode = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value) { FImageIndex = Value; }
  // The line types in whose quick selection the station is offered.
  std::vector<TLineType>& QuickSelect() { return FQuickSelect; }
  const std::vector<TLineType>& QuickSelect() const { return FQuickSelect; }
  // Total Kv of the station (m3/h); screens only read it, the catalogue sets it when it loads.
  double KvTot() const { return FKvTot; }
  void SetKvTot(double Value) { FKvTot = Value; }

private:
  std::string FCodeNumber;
  std::string FTypeString;
  TTypeCode FTypeCode;
  const TQVZDBApplicationCode* FAppCode = nullptr;
  int FImageIndex = 0;
  std::vector<TLineType> FQuickSelect;
  double FKvTot = 0.0;
};

// An entry of the catalogue's quick selection: a station's code number offered for a line type.
class TQVZDBQuickSelect {
public:
  TLineType QuickSelect() const { return FQuickSelect; }
  void SetQuickSelect(TLineType Value) { FQuickSelect = Value; }
  const std::string& CodeNumber() const { return FCodeNumber; }
  void SetCodeNumber(std::string Value) { FCodeNumber = std::move(Value); }

private:
  TLineType FQuickSelect = TLineType::ltNone;
  std::string FCodeNumber;
};

class TQVZDBModuleList : public TQVZObjectList<TQVZDBModule> {
public:
  using TQVZObjectList::TQVZObjectList;

  // First module with that code; -1 when none.
  int IndexOfModuleCode(TModuleCode AModuleCode) const;
  // First module with that code that fits the house (case ignored); -1 when none.
  int IndexOfModuleCodeInHouse(TModuleCode AModuleCode, std::string_view AHouseName) const;
  // First module whose product id is the name (case ignored); -1 when none.
  int IndexOfModule(std::string_view AModuleName) const;
  // The code number of the position-2 module of a size-50 station that the station's own code
  // number does not cover: that of the first module with the position-2 code fitting the house.
  // Empty for other sizes, for a blind cover in position 2 and when no module fits.
  std::string ModuleCodeNumber(const TTypeCode& ATypeCode) const;
};

class TQVZDBHouseList : public TQVZObjectList<TQVZDBHouse> {
public:
  using TQVZObjectList::TQVZObjectList;

  // First house of that name (case ignored) with that many ports; -1 when none.
  int IndexOfHouse(std::string_view AHouseName, int ANumPorts) const;
};

class TQVZDBApplicationCodeList : public TQVZObjectList<TQVZDBApplicationCode> {
public:
  using TQVZObjectList::TQVZObjectList;

  // First entry with that code; -1 when none.
  int IndexOfApplCode(TQVZApplicationCode AApplCode) const;
};

using TQVZDBQuickSelectList = TQVZObjectList<TQVZDBQuickSelect>;

// Orders stations by the application code of their type code (in the code's order), then by
// total Kv, smaller first.
struct TAppCodeKvComparer {
  static int Compare(const TQVZDBPredefined& Left, const TQVZDBPredefined& Right);
};

class TCustomQVZDBPredefinedList : public TQVZObjectList<TQVZDBPredefined> {
public:
  using TQVZObjectList::TQVZObjectList;

  // First station whose code number (type string) equals the text, case ignored; -1 when none.
  int IndexOfCodeNum(std::string_view ACodeNum) const;
  int IndexOfTypeString(std::string_view ATypeString) const;
  // Sorts with TAppCodeKvComparer; stations that compare equal keep their order.
  void SortAppCodeKv();
};

// The stations of one house size and module count, as the station screens offer them.
class TQVZPredefinedHouse {
public:
  TQVZPredefinedHouse(std::string AHouseStr, int AHouseSize, int ANumModules);

  // Results := every station of this house, in order, whose type code has that connection size,
  // connection type and application code.
  void GetSolutions(int ConnectionSize, TQVZConnectionType ConnectionType, TQVZApplicationCode ApplicationCode,
                    TCustomQVZDBPredefinedList& Results) const;

  const std::string& HouseStr() const { return FHouseStr; }
  int HouseSize() const { return FHouseSize; }
  int NumModules() const { return FNumModules; }
  TCustomQVZDBPredefinedList& Solutions() { return FSolutions; }
  const TCustomQVZDBPredefinedList& Solutions() const { return FSolutions; }

private:
  std::string FHouseStr;
  int FHouseSize;
  int FNumModules;
  TCustomQVZDBPredefinedList FSolutions{false};
};

// The catalogue's predefined stations, grouped by house for the station screens and by line
// type for the quick selection.
class TQVZDBPredefinedList : public TCustomQVZDBPredefinedList {
public:
  explicit TQVZDBPredefinedList(bool AOwnsObjects = true);

  // Groups the stations by house text, size and module count (groups in order of first
  // appearance, stations in list order) and files each station under the line types of its
  // quick selection. Groups made by an earlier call are replaced, not added to.
  void PrepareFiltering();
  // The stations offered in the quick selection of that line type.
  const TCustomQVZDBPredefinedList& GetQuickSelectModules(TLineType LineType) const;
  // Results := the matching stations of the first group whose house text + " " + size equals
  // AHouseName (case ignored) and whose module count is ANumModules; empty when no group matches.
  void GetSolutions(std::string_view AHouseName, int ANumModules, int AConnectionSize,
                    TQVZConnectionType AConnectionType, TQVZApplicationCode AApplicationCode,
                    TCustomQVZDBPredefinedList& Results) const;
  // The station whose type code matches ACode: same house text (case ignored), size, module
  // count, connection size and type, and the same modules in the used positions (for size 50
  // without StrictCheck position 2 is not compared). The first match whose application code is
  // in AppCodes and serves ALineType is returned with ValidAppCode true; when there is none, the
  // last match (or -1) with ValidAppCode false.
  int IndexOfTypeCode(const TTypeCode& ACode, TLineType ALineType, const TQVZDBApplicationCodeList& AppCodes,
                      bool& ValidAppCode, bool StrictCheck) const;

  const TQVZObjectList<TQVZPredefinedHouse>& PredefinedHouses() const { return FPredefinedHouses; }

private:
  TQVZObjectList<TQVZPredefinedHouse> FPredefinedHouses{true};
  std::vector<TCustomQVZDBPredefinedList> FQuickSelectModules;
};

} // namespace fp
