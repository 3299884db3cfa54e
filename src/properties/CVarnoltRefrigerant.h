#pragma once
// The refrigerants the product catalogues know: number, common name, safety data, the water
// solubility and drying data that filter-drier sizing needs, and whether the refrigerant may be
// offered. The catalogue fills a list from its refrigerant table, the session builds the list of
// selectable refrigerants from it, and refrigerant boxes show the total names ("R290 (Propane)").

#include <memory>
#include <string>
#include <vector>

namespace fp {

class TStringList;

class TVarnoltRefrigerant {
public:
  // An empty record; Allowed.
  TVarnoltRefrigerant() = default;
  // A record with that number; Allowed.
  explicit TVarnoltRefrigerant(std::string ARNum);
  // A copy of every catalogue value of ARefrig; Allowed whatever ARefrig says.
  TVarnoltRefrigerant(const TVarnoltRefrigerant& ARefrig);
  // Copying onto an existing record is Assign, which keeps Allowed.
  TVarnoltRefrigerant& operator=(const TVarnoltRefrigerant&) = delete;
  // Copies the catalogue values (number, names, safety data, GWP, water solubility, drier
  // rating values, drying constants); Allowed keeps its value.
  void Assign(const TVarnoltRefrigerant& ARefrig);

  // True when the seven values of the filter-drier calculation are given (greater than 0.01):
  // the two drying constants, the two water-solubility contents and the three drier rating
  // values. The temperatures of the solubility points are not tested.
  bool HasWaterSolubiltyData() const;

  // The number, followed by the popular name in brackets when there is one: "R290 (Propane)".
  std::string TotalName() const;

  const std::string& RNumber() const { return FRNumber; }
  void SetRNumber(const std::string& Value) { FRNumber = Value; }
  const std::string& PopularName() const { return FPopularName; }
  void SetPopularName(const std::string& Value) { FPopularName = Value; }
  const std::string& Flammable() const { return FFlammable; }
  void SetFlammable(const std::string& Value) { FFlammable = Value; }
  // "HC", "HFO", "HFC", "HCFC" or another text.
  const std::string& RefType() const { return FRefType; }
  void SetRefType(const std::string& Value) { FRefType = Value; }
  bool Allowed() const { return FAllowed; }
  void SetAllowed(bool Value) { FAllowed = Value; }
  const std::string& SafetyClass() const { return FSafetyClass; }
  void SetSafetyClass(const std::string& Value) { FSafetyClass = Value; }
  // Water solubility: the largest water content (ppm) at two temperatures (K).
  double MaxPPMWater1() const { return FMaxPPMWater1; }
  void SetMaxPPMWater1(double Value) { FMaxPPMWater1 = Value; }
  double TMaxPPMWater1() const { return FTMaxPPMWater1; }
  void SetTMaxPPMWater1(double Value) { FTMaxPPMWater1 = Value; }
  double MaxPPMWater2() const { return FMaxPPMWater2; }
  void SetMaxPPMWater2(double Value) { FMaxPPMWater2 = Value; }
  double TMaxPPMWater2() const { return FTMaxPPMWater2; }
  void SetTMaxPPMWater2(double Value) { FTMaxPPMWater2 = Value; }
  // Moisture (ppm) of the drier rating conditions.
  double InitialPPMARI() const { return FInitialPPMARI; }
  void SetInitialPPMARI(double Value) { FInitialPPMARI = Value; }
  double FinalPPMARI() const { return FFinalPPMARI; }
  void SetFinalPPMARI(double Value) { FFinalPPMARI = Value; }
  double AdsorbedPPMARI() const { return FAdsorbedPPMARI; }
  void SetAdsorbedPPMARI(double Value) { FAdsorbedPPMARI = Value; }
  // Drying constants of the filter-drier calculation.
  double k1_drying() const { return Fk1_drying; }
  void Setk1_drying(double Value) { Fk1_drying = Value; }
  double k2_drying() const { return Fk2_drying; }
  void Setk2_drying(double Value) { Fk2_drying = Value; }
  // Global warming potential.
  double GWP() const { return FGWP; }
  void SetGWP(double Value) { FGWP = Value; }

private:
  std::string FRNumber;
  std::string FPopularName;
  std::string FFlammable;
  std::string FRefType;
  bool FAllowed = true;
  std::string FSafetyClass;
  double FMaxPPMWater1 = 0.0;
  double FTMaxPPMWater1 = 0.0;
  double FMaxPPMWater2 = 0.0;
  double FTMaxPPMWater2 = 0.0;
  double FInitialPPMARI = 0.0;
  double FFinalPPMARI = 0.0;
  double FAdsorbedPPMARI = 0.0;
  double Fk1_drying = 0.0;
  double Fk2_drying = 0.0;
  double FGWP = 0.0;
};

// Orders by the number value of the refrigerant number (its digits read as one integer: R404A is
// 404, R1234ze(E) 1234), then by the number as text without regard to case.
class TVarnoltRefrigerantComparer {
public:
  static int Compare(const TVarnoltRefrigerant& Left, const TVarnoltRefrigerant& Right);
};

// Orders by refrigerant type (other texts, HC, HFO, HFC, HCFC), then within one type like
// TVarnoltRefrigerantComparer. Two records of different unknown types compare as equal.
class TVarnoltRefrigerantComparer2 {
public:
  static int Compare(const TVarnoltRefrigerant& Left, const TVarnoltRefrigerant& Right);
};

// A list of refrigerant records. Records are shared: a list gathered from other lists
// (AddTotalNameToList) holds the same records as they do, and a record lives as long as any list
// holds it. Name comparisons ignore case; a look-up that finds nothing gives -1, a name look-up
// that finds nothing gives "R134a".
class TVarnoltRefrigerantList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // The record at Index; EListError outside the list.
  TVarnoltRefrigerant& Items(int Index) const;
  // Appends a record (shared with whoever else holds it); returns its index.
  int Add(std::shared_ptr<TVarnoltRefrigerant> ARefrig);
  void Delete(int Index);
  void Clear() { FItems.clear(); }

  // Appends a new record with the catalogue values of ARefrig (and Allowed); returns its index.
  int AddCopy(const TVarnoltRefrigerant& ARefrig);
  // Append the number, popular name or total name of every allowed record.
  void AddRNumsToList(TStringList& AList) const;
  void AddPopularNamesToList(TStringList& AList) const;
  void AddTotalNameToList(TStringList& AList) const;
  // Appends every allowed record whose number AList does not hold yet; the record is shared.
  void AddTotalNameToList(TVarnoltRefrigerantList& AList) const;

  // Index of the first record (allowed or not) with that number, popular name or total name.
  int IndexOfRNum(const std::string& RNum) const;
  int IndexOfPopularName(const std::string& PopularName) const;
  int IndexOfTotalName(const std::string& TotalName) const;
  // A field of the record at Index; EListError outside the list.
  std::string RNumFromIndex(int Index) const;
  std::string PopularNameFromIndex(int Index) const;
  std::string TotalNameFromIndex(int Index) const;
  std::string RNumFromPopularName(const std::string& PopularName) const;
  std::string RNumFromTotalName(const std::string& TotalName) const;
  std::string TotalNameFromRNum(const std::string& RNum) const;

  // By number (TVarnoltRefrigerantComparer); records that compare equal keep their order.
  void Sort();
  // By type, then number (TVarnoltRefrigerantComparer2); records that compare equal keep their
  // order.
  void SortRefType();

private:
  std::vector<std::shared_ptr<TVarnoltRefrigerant>> FItems;
};

} // namespace fp
