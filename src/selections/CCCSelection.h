#pragma once
// Choosing a compressor or a condensing unit: the products of the compressor database that pass
// the user's filter become candidates, each a copy rated at the selection's operating conditions;
// they are ranked around the wanted capacity, one is recommended, the list is trimmed to the
// number of models the user wants to see, and products with several operating modes (economizer,
// liquid injection, speed steps) are shown as a head entry with its mode entries. The cold room
// picks its condensing unit from a capacity window by the best COP. A project keeps the user's
// choices (conditions, filter, selected model), not the candidates.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compressors/CCCProductList.h"
#include "properties/UText.h"
#include "selections/CFrostplannerSelection.h"

namespace fp {

class TCCFilter;
class TCCPerformanceDB;
class TDataStorage;
class TCompressorCycle;
class TOperatingConditions;

// The candidates of one compressor or condensing-unit selection with everything their ranking
// needs: the refrigerants in use (each with its cycle during a ranking), the families that passed
// the filter, the speed candidates and the code numbers.
class TCCCandidates {
public:
  explicit TCCCandidates(bool CondensingUnits);
  ~TCCCandidates();
  TCCCandidates(const TCCCandidates&) = delete;
  TCCCandidates& operator=(const TCCCandidates&) = delete;

  bool CondensingUnits() const { return FCondensingUnits; }

  // Empties the candidates and every list that refers to them, and clears the three flags.
  void ClearCandidates();
  // ClearCandidates, and the family and code-number lists of the database's products.
  void Clear();
  // Copies of the other's candidates and its recommendation; the refrigerant, family, speed and
  // code-number lists are not copied (the next UpdateValidModels brings them back).
  void AssignCandidates(const TCCCandidates& AOther);
  // Rebuilds the candidates from the database's products that pass the filter and the session's
  // access rules (user, country).
  void UpdateValidModels(const TCCFilter& AFilter, const TCCPerformanceDB& ADB);
  // Appends a copy of the product; a speed candidate is also entered in the speed list.
  void AddCandidate(const TCCComponent& AProduct, bool SpeedCandidate = false);
  void RemoveCandidate(int Index);
  // Removes every candidate Gone names (by its position and entry) in one pass over the list,
  // with its entry in the speed list; the others keep their order.
  void RemoveCandidatesIf(const std::function<bool(int Index, TCCComponent& AProduct)>& Gone);
  // The candidates in the order of NewOrder (each named once; EListError otherwise), with the
  // recommendation following ARecommended (-1 when it is none of them). Nothing is freed.
  void RearrangeCandidates(const std::vector<TCCComponent*>& NewOrder, const TCCComponent* ARecommended);

  // Rates every candidate at the conditions, keeps those the rules allow, recommends the one
  // nearest to the wanted capacity (cooling capacity when it is given so, else heating),
  // sorts by that capacity, with Trim keeps N main entries on either side of the
  // recommendation, and expands the products with several modes that are left.
  void RankCandidates(const TOperatingConditions& AOpCond, bool Trim, int N, bool CalcCycle);
  // Keeps the recommended entry and up to N main entries (entries that are no mode entry of a
  // product) on either side with their mode entries; nothing happens without a recommendation.
  void TrimCandidates(int N);
  // The cold room's choice: candidates without errors and warnings whose cooling capacity lies
  // between MinLimFac and MaxLimFac times the wanted one; heavy single-phase units go when a
  // three-phase unit is there; the best COP within the capacity window is recommended (the
  // smallest unit on a tie), so a speed step of a variable-speed unit below the window is not.
  void SelectColdRoomCU(const TOperatingConditions& AOpCond, double MinLimFac, double MaxLimFac);
  // The US efficiency filters: units the walk-in rule applies to must meet their minimum;
  // OnlyAWEFUnits also removes every other unit that is not for low temperature.
  void OnlyAWEFUnits();
  void RemoveInvalidAWEFUnits();

  TCCProductList& SelectionList() { return FSelectionList; }
  const TCCProductList& SelectionList() const { return FSelectionList; }
  int Count() const { return FSelectionList.Count(); }
  TCCComponent& Items(int Index) const { return FSelectionList[Index]; }
  // -1 when there is none.
  int RecommendedIdx() const { return FRecommendedIdx; }
  TCCComponent* Recommended() const;

  // Keep candidates with errors and warnings (set for choices of a family or a model).
  bool FIncludeWarnings = false;
  bool HasExpandable() const { return FHasExpandable; }
  bool HasEconomizer() const { return FHasEconomizer; }
  bool HasLiquidInjection() const { return FHasLiquidInjection; }
  const std::vector<TCCComponent*>& SpeedComps() const { return FSpeedComps; }
  const TStringList& UsedRefrigerants() const { return FUsedRefrigerants; }
  // Family name -> the database's products of that family that passed the filter.
  const std::map<std::string, std::unique_ptr<TCCProductList>, TCaseInsensitiveLess>& ValidModelsTree() const {
    return FValidModelsTree;
  }
  // For condensing units: code number + ", " + refrigerant -> the database's product.
  const std::map<std::string, TCCComponent*, TCaseInsensitiveLess>& CodeNumbers() const { return FCodeNumbers; }

private:
  // One cycle per refrigerant in use, on copies of the conditions.
  void PrepareCycles(const TOperatingConditions& AOpCond, bool CalcCycle);
  TCompressorCycle* CycleOf(const TCCComponent& AProduct) const;
  // Calculates every mode of the candidate. False when the calculation fails (an exception, a
  // numerical error, an arithmetic fault or no finite capacity): the candidate must go.
  bool CalculateCandidate(TCCComponent& AProduct);
  // Calculates the candidate unless the speed rating of this pass already did; clears the mark.
  bool RateOnce(TCCComponent& AProduct);
  // The keep rules for errors and warnings.
  bool Keep(const TCCComponent& AProduct) const;
  // The speed candidates: rated, and the one just above the wanted capacity interpolated at it.
  void RateSpeedCandidates(double Wanted, bool IsQe);
  void ExpandCandidates(double Wanted, bool IsQe);
  void RecomputeFlags();
  void NoteProduct(const TCCComponent& AProduct);
  bool Admit(const TCCComponent& AProduct, const TCCFilter& AFilter, bool FromVSDList, int WorkingFrequency) const;

  bool FCondensingUnits;
  TCCProductList FSelectionList{true};
  int FRecommendedIdx = -1;
  bool FHasExpandable = false;
  bool FHasEconomizer = false;
  bool FHasLiquidInjection = false;
  std::vector<TCCComponent*> FSpeedComps;
  TStringList FUsedRefrigerants;
  std::map<std::string, std::unique_ptr<TCompressorCycle>, TCaseInsensitiveLess> FCycles;
  std::map<std::string, std::unique_ptr<TCCProductList>, TCaseInsensitiveLess> FValidModelsTree;
  std::map<std::string, TCCComponent*, TCaseInsensitiveLess> FCodeNumbers;
};

// What the engineer picked on the chosen product's information tab: its code number and the spare
// parts for the report and the bill of materials (product codes in their order; a part picked
// twice comes twice). Empty while the first code number is in force and nothing is picked.
struct TCCPartsChoice {
  std::string CodeNumber;
  std::vector<std::string> SpareParts;
  bool operator==(const TCCPartsChoice&) const = default;
};

// Capacity of the product's shown result: cooling with IsQe, else heating; 0 without a result.
double ShownCapacity(const TCCComponent& AProduct, bool IsQe);

// The compressor (skCompressor) or condensing-unit (skCondensingUnit) selection of a project: its
// operating conditions, its filter, the candidates and which of them the user selected. Only the
// user's choices are stored; the candidates are rebuilt from the database after loading.
class TCCSelection : public TFrostplannerSelection {
public:
  // The filter of the matching kind and the number of models from the current preference set.
  explicit TCCSelection(TSelectionKind ASelectionKind);
  ~TCCSelection() override;

  // The base data; from another compressor selection also the selected candidate's ID (or the
  // one it read, while it has no candidates), the filter, the operating conditions, copies of the
  // candidates, both indexes, the number of models, show-all, the saturation input kinds and the
  // performance steps. The refrigerant, family, speed and code-number lists come back with the next UpdateValidModels.
  void Assign(const TFrostplannerSelection& ASelection) override;
  std::unique_ptr<TFrostplannerSelection> CreateCopy() const override;
  // The base keys, the conditions under "OpCond_", "SelectedCompressorID", "SelectedIdx",
  // "NumModelsToShow", "ShowAll", "TeAsPressure", "TcAsPressure", "PerformanceStepTe",
  // "PerformanceStepTc", the filter under "CompressorFilter_" and, where the engineer picked
  // them, "ChosenCodeNumber" and "SpareParts" (comma text).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const override;
  // Empties the candidates; absent keys give index 0, 21 models, no show-all, temperatures as
  // the inputs of both saturation points and steps of 5 K.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section) override;

  // The operating conditions of another selection; from a compressor selection also its number
  // of models, show-all and filter. From another kind of selection a capacity given as heating
  // capacity becomes the computed cooling capacity for a condensing unit.
  void AssignOpcond(const TFrostplannerSelection& ASelection, bool IgnoreFlooded = false);

  void UpdateValidModels();
  void UpdateValidModels(const TCCPerformanceDB& ADB);
  // Ranks with trimming (unless show-all) around the wanted capacity.
  void SelectModel();
  // Copies of the products of one family, or the one product, ranked without trimming and kept
  // with their errors and warnings.
  void SelectModelFamily(const TCCProductList& AList);
  void SelectSpecificModel(const TCCComponent& AComp);
  void SelectColdRoomCU(double MinLimFac, double MaxLimFac) {
    FCandidates.SelectColdRoomCU(OperatingConditions(), MinLimFac, MaxLimFac);
  }
  void OnlyAWEFUnits() { FCandidates.OnlyAWEFUnits(); }
  void RemoveInvalidAWEFUnits() { FCandidates.RemoveInvalidAWEFUnits(); }
  // Selects the first candidate whose unique selection ID equals SelCompID (case ignored), with
  // its refrigerant as SetSelected; unchanged when none does.
  void SetSelectedComponent(const std::string& SelCompID);
  // Raises EListError outside the list.
  TCCComponent& GetItems(int Index) const { return FCandidates.Items(Index); }
  int Count() const { return FCandidates.Count(); }
  void Clear();
  // The candidates in a new order (a grid sorted by a column), the recommendation following
  // ARecommended and the selected candidate staying selected.
  void RearrangeCandidates(const std::vector<TCCComponent*>& NewOrder, const TCCComponent* ARecommended);

  // None when the index is negative or not below the count.
  TCCComponent* Selected() const;
  // -1 when the product is not a candidate. A selected product's refrigerant becomes the
  // conditions' refrigerant, as the screens and the report show the selection: searched over
  // several refrigerants, the conditions held the one they were made with.
  void SetSelected(const TCCComponent* AComp);
  TCCComponent* Recommended() const { return FCandidates.Recommended(); }
  int SelectedIdx() const { return FSelectedIdx; }
  void SetSelectedIdx(int Value);
  int RecommendedIdx() const { return FCandidates.RecommendedIdx(); }

  TCCFilter& CCFilter() const { return *FCCFilter; }
  TCCCandidates& Candidates() { return FCandidates; }
  const TCCCandidates& Candidates() const { return FCandidates; }
  TCCProductList& SelectionList() { return FCandidates.SelectionList(); }
  const std::string& SelectedComponentID() const { return FSelectedComponentID; }
  // The cold room records the unit it chose for itself.
  void SetSelectedComponentID(const std::string& Value) { FSelectedComponentID = Value; }
  int FNumModelsToShow = 21;
  bool FShowAll = false;
  // The user's choice of input for the evaporating and the condensing saturation point: an
  // absolute pressure instead of a temperature. Saved, so that a reopened page asks as before.
  bool FTeAsPressure = false;
  bool FTcAsPressure = false;
  // The steps of the performance tables (K): the tables the details page and the report show.
  // A step the engineer typed is kept as typed; one he did not type is the program's, which the
  // page lays on a round number of the unit shown (5 K, 10 degF) and chooses anew in another unit
  // set. The program's step is kept as DefaultPerformanceStep, so that a file does not depend on
  // the unit set it was saved in and earlier builds read it as before.
  double FPerformanceStepTe = DefaultPerformanceStep;
  double FPerformanceStepTc = DefaultPerformanceStep;
  bool FPerformanceStepTeTyped = false;
  bool FPerformanceStepTcTyped = false;
  static constexpr double DefaultPerformanceStep = 5.0;
  // Kept by the information tab, so that the picks outlive the page: saved, copied, shown again.
  TCCPartsChoice FPartsChoice;

private:
  // The selected product's refrigerant into the conditions.
  void TakeSelectedRefrigerant();
  // The selected candidate's ID; while there are no candidates (loaded or copied, not rebuilt
  // yet) the ID that was read or copied, so that saving again loses no choice.
  std::string SelectedIDToKeep() const;

  int FSelectedIdx = -1;
  std::unique_ptr<TCCFilter> FCCFilter;
  TCCCandidates FCandidates;
  std::string FSelectedComponentID;
};

// Registers TCCSelection as the class of stored compressor and condensing-unit selections.
void RegisterCCSelectionClass();

} // namespace fp
