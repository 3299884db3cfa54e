#include "equations/CQVZHouseAndModule.h"

#include <algorithm>

#include "properties/UMath.h"
#include "properties/UText.h"

namespace fp {

namespace {

using enum TQVZImageType;

struct TImageName {
  std::string_view Text;
  TQVZImageType Type;
};

// Looked up in this order, case ignored.
constexpr std::array<TImageName, 9> TopImageNames{{
    {"A", qvzA}, {"B", qvzBTop}, {"E1", qvzE1}, {"E2", qvzE2}, {"R", qvzRTop},
    {"S", qvzSTop}, {"W", qvzWTop}, {"M", qvzM}, {"P", qvzP},
}};
constexpr std::array<TImageName, 10> BottomImageNames{{
    {"B", qvzBBottom}, {"C", qvzC}, {"F", qvzF}, {"N", qvzN}, {"O", qvzO},
    {"R", qvzRBottom}, {"S", qvzSBottom}, {"W", qvzWBottom}, {"D1", qvzD1}, {"D2", qvzD2},
}};

template <std::size_t N>
TQVZImageType FindImageType(const std::array<TImageName, N>& Names, std::string_view Text) {
  for (const TImageName& name : Names)
    if (SameText(name.Text, Text))
      return name.Type;
  return qvzNone;
}

// First index in List whose record satisfies Matches; -1 when none.
template <class List, class Match>
int FirstIndex(const List& Records, Match Matches) {
  for (int i = 0; i < Records.Count(); ++i)
    if (Matches(*Records[i]))
      return i;
  return -1;
}

// The station's type code describes the same house and connection as ACode and carries the same
// modules in the used positions; with Lenient, position 2 of a size-50 house is not compared.
bool SameStation(const TTypeCode& Station, const TTypeCode& ACode, bool Lenient) {
  if (!SameText(Station.HouseStr(), ACode.HouseStr()) || Station.Size() != ACode.Size() ||
      Station.NumModules() != ACode.NumModules() || Station.ConnectionSize() != ACode.ConnectionSize() ||
      Station.ConnectionType() != ACode.ConnectionType())
    return false;
  const int used = std::clamp(ACode.NumModules(), 0, MaxModuleIndex);
  for (int pos = MinModuleIndex; pos <= used; ++pos) {
    if (Lenient && pos == 2 && ACode.Size() == 50)
      continue;
    if (Station.GetModuleCode(pos) != ACode.GetModuleCode(pos))
      return false;
  }
  return true;
}

} // namespace

// ---- code conversions ----

TQVZImageType StrToModuleImageType(std::string_view Text) { return FindImageType(TopImageNames, Text); }

TQVZImageType StrToModuleBottomImageType(std::string_view Text) { return FindImageType(BottomImageNames, Text); }

std::string ModuleImageTypeToStr(TQVZImageType Type) {
  switch (Type) {
  case qvzNone:
  case qvzHouse4:
  case qvzHouse6: return "None";
  case qvzA: return "A";
  case qvzBTop:
  case qvzBBottom: return "B";
  case qvzC: return "C";
  case qvzE1: return "E1";
  case qvzE2: return "E2";
  case qvzF: return "F";
  case qvzM: return "M";
  case qvzN: return "N";
  case qvzO: return "O";
  case qvzRTop:
  case qvzRBottom: return "R";
  case qvzSTop:
  case qvzSBottom: return "S";
  case qvzWTop:
  case qvzWBottom: return "W";
  case qvzP: return "P";
  case qvzD1: return "D1";
  case qvzD2: return "D2";
  }
  return "None";
}

// ---- TQVZModuleImage ----

void TQVZModuleImage::SetImageType(TQVZImageType Value) {
  FImageType = Value;
  auto place = [this](int Y, int DX) {
    FYCoord = Y;
    FDX = DX;
  };
  switch (Value) {
  case qvzNone: place(7, 8); break;
  case qvzHouse4:
  case qvzHouse6: break;
  case qvzA:
  case qvzM: place(28, -1); break;
  case qvzBTop:
  case qvzBBottom: place(1, 8); break;
  case qvzC:
  case qvzN: place(13, -4); break;
  case qvzE1: place(29, -1); break;
  case qvzE2: place(34, -1); break;
  case qvzF: place(10, -1); break;
  case qvzO: place(9, 8); break;
  case qvzRTop:
  case qvzSTop: place(32, -1); break;
  case qvzRBottom: place(15, -1); break;
  case qvzSBottom:
  case qvzP: place(9, -1); break;
  case qvzWTop: place(9, 8); break;
  case qvzWBottom: place(2, 8); break;
  case qvzD1:
  case qvzD2: place(14, -1); break;
  }
}

// ---- TQVZDBModule ----

TQVZDBModule::TQVZDBModule() : FHousing(TStringList::CreateDelimited(false, ';', TDuplicates::dupAccept)) {}

void TQVZDBModule::AddHousing(std::string_view AHousingStr) {
  FHousing.Clear();
  // Older catalogue tables separate the names with ","; no house name contains either separator.
  const std::string text = ReplaceAll(AHousingStr, ",", ";");
  for (const std::string& name : SplitDelimited(text, ';', true)) {
    std::string trimmed = Trim(name);
    if (!trimmed.empty())
      FHousing.Add(trimmed);
  }
}

bool TQVZDBModule::AllowedInHouse(std::string_view HouseName) const { return FHousing.Contains(HouseName); }

bool TQVZDBModule::GetAllowedInPos(TModuleIndex Index) const { return FAllowedInPos[ModuleSlot(Index)]; }

void TQVZDBModule::SetAllowedInPos(TModuleIndex Index, bool Value) { FAllowedInPos[ModuleSlot(Index)] = Value; }

std::string TQVZDBModule::IDAndDescription() const { return FProductID + " " + FProductDescription; }

// ---- TQVZDBHouse ----

const std::string& TQVZDBHouse::GetFixedModule(TModuleIndex Index) const { return FFixedModule[ModuleSlot(Index)]; }

void TQVZDBHouse::SetFixedModule(TModuleIndex Index, std::string Value) { FFixedModule[ModuleSlot(Index)] = std::move(Value); }

void TQVZDBHouse::SetNumPorts(int Value) {
  FNumPorts = Value;
  FHouseImage.SetImageType(Value == 4 ? qvzHouse4 : qvzHouse6);
}

// ---- TQVZDBApplicationCode ----

bool TQVZDBApplicationCode::GetLineSupported(TLineType) const { return true; }

bool TQVZDBApplicationCode::GetStrictLineSupported(TLineType LineType) const {
  return FLinesSupported[static_cast<std::size_t>(Ord(LineType))];
}

void TQVZDBApplicationCode::SetLineSupported(TLineType LineType, bool Value) {
  FLinesSupported[static_cast<std::size_t>(Ord(LineType))] = Value;
}

// ---- TQVZDBPredefined ----

TQVZDBPredefined::TQVZDBPredefined() = default;

void TQVZDBPredefined::Assign(const TQVZDBPredefined& APreDef) {
  if (&APreDef == this)
    return;
  FCodeNumber = APreDef.FCodeNumber;
  FTypeString = APreDef.FTypeString;
  FTypeCode.SetTypeCode(APreDef.FTypeCode.TypeCode());
  FAppCode = APreDef.FAppCode;
  FImageIndex = APreDef.FImageIndex;
  FQuickSelect = APreDef.FQuickSelect;
  FKvTot = APreDef.FKvTot;
}

std::unique_ptr<TQVZDBPredefined> TQVZDBPredefined::CreateCopy() const {
  auto copy = std::make_unique<TQVZDBPredefined>();
  copy->Assign(*this);
  return copy;
}

// ---- lists ----

int TQVZDBModuleList::IndexOfModuleCode(TModuleCode AModuleCode) const {
  return FirstIndex(*this, [&](const TQVZDBModule& M) { return M.ModuleCode() == AModuleCode; });
}

int TQVZDBModuleList::IndexOfModuleCodeInHouse(TModuleCode AModuleCode, std::string_view AHouseName) const {
  return FirstIndex(*this, [&](const TQVZDBModule& M) {
    return M.ModuleCode() == AModuleCode && M.AllowedInHouse(AHouseName);
  });
}

int TQVZDBModuleList::IndexOfModule(std::string_view AModuleName) const {
  return FirstIndex(*this, [&](const TQVZDBModule& M) { return SameText(M.ProductID(), AModuleName); });
}

std::string TQVZDBModuleList::ModuleCodeNumber(const TTypeCode& ATypeCode) const {
  if (ATypeCode.Size() != 50)
    return {};
  const TModuleCode second = ATypeCode.GetModuleCode(2);
  if (second == TModuleCode::mcBX)
    return {};
  const int index = IndexOfModuleCodeInHouse(second, ATypeCode.HouseName());
  return index >= 0 ? Items(index)->CodeNumber() : std::string();
}

int TQVZDBHouseList::IndexOfHouse(std::string_view AHouseName, int ANumPorts) const {
  return FirstIndex(*this, [&](const TQVZDBHouse& H) {
    return SameText(H.HouseName(), AHouseName) && H.NumPorts() == ANumPorts;
  });
}

int TQVZDBApplicationCodeList::IndexOfApplCode(TQVZApplicationCode AApplCode) const {
  return FirstIndex(*this, [&](const TQVZDBApplicationCode& A) { return A.ApplCode() == AApplCode; });
}

int TAppCodeKvComparer::Compare(const TQVZDBPredefined& Left, const TQVZDBPredefined& Right) {
  const int left = Ord(Left.TypeCode().ApplicationCode()), right = Ord(Right.TypeCode().ApplicationCode());
  if (left != right)
    return left < right ? -1 : 1;
  return CompareValue(Left.KvTot(), Right.KvTot());
}

int TCustomQVZDBPredefinedList::IndexOfCodeNum(std::string_view ACodeNum) const {
  return FirstIndex(*this, [&](const TQVZDBPredefined& P) { return SameText(P.CodeNumber(), ACodeNum); });
}

int TCustomQVZDBPredefinedList::IndexOfTypeString(std::string_view ATypeString) const {
  return FirstIndex(*this, [&](const TQVZDBPredefined& P) { return SameText(P.TypeString(), ATypeString); });
}

void TCustomQVZDBPredefinedList::SortAppCodeKv() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& L, const auto& R) { return TAppCodeKvComparer::Compare(*L, *R) < 0; });
}

// ---- TQVZPredefinedHouse ----

TQVZPredefinedHouse::TQVZPredefinedHouse(std::string AHouseStr, int AHouseSize, int ANumModules)
    : FHouseStr(std::move(AHouseStr)), FHouseSize(AHouseSize), FNumModules(ANumModules) {}

void TQVZPredefinedHouse::GetSolutions(int ConnectionSize, TQVZConnectionType ConnectionType,
                                       TQVZApplicationCode ApplicationCode,
                                       TCustomQVZDBPredefinedList& Results) const {
  Results.Clear();
  for (int i = 0; i < FSolutions.Count(); ++i) {
    TQVZDBPredefined& station = *FSolutions[i];
    const TTypeCode& code = station.TypeCode();
    if (code.ConnectionSize() == ConnectionSize && code.ConnectionType() == ConnectionType &&
        code.ApplicationCode() == ApplicationCode)
      Results.Add(station);
  }
}

// ---- TQVZDBPredefinedList ----

TQVZDBPredefinedList::TQVZDBPredefinedList(bool AOwnsObjects) : TCustomQVZDBPredefinedList(AOwnsObjects) {
  FQuickSelectModules.reserve(static_cast<std::size_t>(LineTypeCount));
  for (int i = 0; i < LineTypeCount; ++i)
    FQuickSelectModules.emplace_back(false);
}

void TQVZDBPredefinedList::PrepareFiltering() {
  FPredefinedHouses.Clear();
  for (TCustomQVZDBPredefinedList& list : FQuickSelectModules)
    list.Clear();
  for (int i = 0; i < Count(); ++i) {
    TQVZDBPredefined& station = *Items(i);
    const TTypeCode& code = station.TypeCode();
    const std::string key = code.HouseStr() + " " + std::to_string(code.Size()) + "-" + std::to_string(code.NumModules());
    int house = FirstIndex(FPredefinedHouses, [&](const TQVZPredefinedHouse& H) {
      return SameText(H.HouseStr() + " " + std::to_string(H.HouseSize()) + "-" + std::to_string(H.NumModules()), key);
    });
    if (house < 0)
      house = FPredefinedHouses.Add(std::make_unique<TQVZPredefinedHouse>(code.HouseStr(), code.Size(), code.NumModules()));
    FPredefinedHouses[house]->Solutions().Add(station);
    for (TLineType lineType : station.QuickSelect())
      FQuickSelectModules[static_cast<std::size_t>(Ord(lineType))].Add(station);
  }
}

const TCustomQVZDBPredefinedList& TQVZDBPredefinedList::GetQuickSelectModules(TLineType LineType) const {
  return FQuickSelectModules[static_cast<std::size_t>(Ord(LineType))];
}

void TQVZDBPredefinedList::GetSolutions(std::string_view AHouseName, int ANumModules, int AConnectionSize,
                                        TQVZConnectionType AConnectionType, TQVZApplicationCode AApplicationCode,
                                        TCustomQVZDBPredefinedList& Results) const {
  Results.Clear();
  const int house = FirstIndex(FPredefinedHouses, [&](const TQVZPredefinedHouse& H) {
    return SameText(H.HouseStr() + " " + std::to_string(H.HouseSize()), AHouseName) && H.NumModules() == ANumModules;
  });
  if (house >= 0)
    FPredefinedHouses[house]->GetSolutions(AConnectionSize, AConnectionType, AApplicationCode, Results);
}

int TQVZDBPredefinedList::IndexOfTypeCode(const TTypeCode& ACode, TLineType ALineType,
                                          const TQVZDBApplicationCodeList& AppCodes, bool& ValidAppCode,
                                          bool StrictCheck) const {
  ValidAppCode = false;
  int result = -1;
  for (int i = 0; i < Count(); ++i) {
    const TTypeCode& station = Items(i)->TypeCode();
    if (!SameStation(station, ACode, !StrictCheck))
      continue;
    const int appCode = AppCodes.IndexOfApplCode(station.ApplicationCode());
    if (appCode >= 0)
      ValidAppCode = AppCodes[appCode]->GetLineSupported(ALineType);
    if (ValidAppCode)
      return i;
    result = i;
  }
  return result;
}

} // namespace fp
