#pragma once
// A product's connections decide whether it fits the line around it. Each end has a connection
// type code (a weld or solder end of some standard), a schedule (wall-thickness class) and a
// nominal size in mm; a product may come in several inlet/outlet variants. The catalogue gives
// them as text:
//   one end        code:schedule:size        2:40S:25, 2::25
//   one variant    (inlet) or (inlet;outlet)  (1::22), (1::22;2::28)
//   all variants   variants joined by ";"     (1::22);(1::22;2::28)
// A line selection picks the variant that fits its neighbour with ConnectAfter/ConnectBefore.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDataStorage.h"

namespace fp {

class TConnector;

// One end of a connection variant.
class TConnectionData {
public:
  // "code:schedule:size".
  std::string ConnectionString() const;
  // Parses "code:schedule:size". Without a first ":" nothing changes; without a second one the
  // schedule and the size keep their values. A code or size that is not an integer raises
  // EConvertError and changes nothing.
  void SetConnectionString(std::string_view Value);

  void Assign(const TConnectionData& AConnection) { *this = AConnection; }
  // Same code, same size, and schedules equal without regard to case.
  bool EqualTo(const TConnectionData& AConnectionData) const;
  bool Valid() const { return NS > 0; }

  // Integer keys Key + "Code_" + Modifier and Key + "NS_" + Modifier, string key
  // Key + "Schedule_" + Modifier; the reference is never saved.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key,
                     std::string_view Modifier) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key,
                       std::string_view Modifier);

  int Code = 0;          // connection type code, 0 when none
  int NS = 0;            // nominal size, mm
  std::string Schedule;  // may be empty
  // The catalogue connector that realises this end; linked by the catalogue, not owned.
  TConnector* Reference = nullptr;
};

// One inlet/outlet variant.
class TComponentConnection {
public:
  explicit TComponentConnection(std::string_view AConnectionCodeStr = "");

  // Composed from the two ends: "(inlet)" when both ends are equal, else "(inlet;outlet)".
  std::string ConnectionCodeStr() const;
  // Stores the text and parses it: the first "(" and ")" are dropped; without ";" the text
  // gives the inlet and the outlet is made equal to it. A malformed number raises
  // EConvertError and changes nothing.
  void SetConnectionCodeStr(std::string_view Value);
  // The text the variant was set from or loaded with.
  const std::string& StoredConnectionCodeStr() const { return FConnectionCodeStr; }

  void Assign(const TComponentConnection& AConnection);
  // Swaps the ends (with their references); the stored text becomes "(inlet;outlet)".
  void ExchangeInOut();
  bool EqualConnection(const TComponentConnection& AConnection) const;
  // This inlet has the code and size of the other's outlet (schedule not compared).
  bool EqualConnectionInOut(const TComponentConnection& AConnection) const;
  bool EqualInOut() const { return FInlet.EqualTo(FOutlet); }
  bool Valid() const { return FInlet.Valid() && FOutlet.Valid(); }

  // The ends with the modifiers "in" and "out", then the stored text as Key + "ConnectionCodeStr"
  // (read back as it is, not parsed).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  TConnectionData& Inlet() { return FInlet; }
  const TConnectionData& Inlet() const { return FInlet; }
  TConnectionData& Outlet() { return FOutlet; }
  const TConnectionData& Outlet() const { return FOutlet; }

private:
  TConnectionData FInlet;
  TConnectionData FOutlet;
  std::string FConnectionCodeStr;
};

// A product's connection variants, in catalogue order.
class TComponentConnections {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  void Clear() { FItems.clear(); }
  // Raises EListError for an index outside the list.
  TComponentConnection& operator[](int Index);
  const TComponentConnection& operator[](int Index) const;
  TComponentConnection& Add(std::string_view AConnectionCodeStr);
  // Removes the variant at Index; another index raises EListError. The connection code text the
  // variants were built from is not changed.
  void Delete(int Index);

  // The variants' composed codes joined by ";"; empty for no variants.
  std::string ConnectionCode() const;
  // Rebuilds the variants from a component connection code. A malformed number raises
  // EConvertError and leaves the variants as they were.
  void SetConnectionCode(std::string_view Value);

  // Index of the first variant whose inlet (outlet) has the code; -1 when none.
  int IndexOfInletCode(int ACode) const;
  int IndexOfOutletCode(int ACode) const;
  // Index of the first variant whose composed code equals the text without regard to case.
  int IndexOfConnectionStr(std::string_view AConnectionStr) const;

  // The variant to place after a component whose chosen variant is ABefore: among the variants
  // whose inlet code equals ABefore's outlet code, the first of equal size (result 0), else the
  // first of the nearest size (result 1; Idx -1 when no variant has the code). Result 2 and Idx
  // -1 when the product has no variants.
  int ConnectAfter(const TComponentConnection& ABefore, int& Idx) const;
  // The mirror image: outlets of this list against the inlet of the component after it.
  int ConnectBefore(const TComponentConnection& AAfter, int& Idx) const;

  // Copies the catalogue references of the ends of AList's variants into the variants of the
  // same index (codes and sizes were rebuilt from the same connection code).
  void AssignInOut(const TComponentConnections& AList);

private:
  std::vector<std::unique_ptr<TComponentConnection>> FItems;
};

} // namespace fp
