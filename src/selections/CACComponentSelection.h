#pragma once
// The places of a line selection and what each holds: the products that could stand there
// (rated copies), the one the user selected and the one the system recommends. A position of a
// line keeps its request, its connection and connector; the line keeps one connector holder, one
// water-valve holder and one internal heat-exchanger holder. The holders do not rate products:
// each run hands the candidate list to a short-lived product selector.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CACProductList.h"
#include "model/CComponentConnection.h"
#include "model/UComponentFunction.h"
#include "selections/CACProductSelector.h"

namespace fp {

class TACComponent;
class TConnector;
class TDataStorage;
class TDefaultSelectionValues;
class TLine;
class TQVZFavorite;

// A position's request under keys that begin with Key ("SelInfo_" in a position's section).
// Absent keys read as no family, code 0, scDefault, target 0, sbDefault, large to small.
void SaveLineComponentSelectionInfo(const TACLineComponentSelectionInfo& Info, TDataStorage& AStorage,
                                    std::string_view Section, const std::string& Key);
void LoadLineComponentSelectionInfo(TACLineComponentSelectionInfo& Info, TDataStorage& AStorage,
                                    std::string_view Section, const std::string& Key);

class TACSelection {
public:
  explicit TACSelection(TValidComponentChecker AValidComponentChecker = nullptr);
  virtual ~TACSelection();
  TACSelection(const TACSelection&) = delete;
  TACSelection& operator=(const TACSelection&) = delete;

  // Copies of every candidate of ASelection, its indexes, then AssignExclSelection.
  virtual void Assign(const TACSelection& ASelection);
  // The holder's own settings without the candidates (nothing in the base).
  virtual void AssignExclSelection(const TACSelection& ASelection);
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Empties the candidates and reads the selected index.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  // The candidate at Index; another index raises EListError.
  TACComponent& Items(int Index) const;
  int Count() const { return FSelectionList.Count(); }
  int SelectedIdx() const { return FSelectedIdx; }
  void SetSelectedIdx(int Value) { FSelectedIdx = Value; }
  int RecommendedIdx() const { return FRecommendedIdx; }
  void SetRecommendedIdx(int Value) { FRecommendedIdx = Value; }
  // The candidate at the index; nullptr when the index is negative or beyond the list.
  TACComponent* Selected() const;
  TACComponent* Recommended() const;
  // Selects that candidate; -1 when it is not in the list.
  void SetSelected(const TACComponent* Value);
  // Keeps the selected product and, beside it, the candidates without errors and as many of each
  // product as ProductIDs names (in the order of the list); both indexes follow their products.
  // WithoutErrors false keeps only the selected product and those named.
  void KeepCandidates(const std::vector<std::string>& ProductIDs, bool WithoutErrors = true);
  // Whether there are candidates and every one carries a warning or an error: no product of the
  // family fits, and the recommended one is only the closest to the target.
  bool NoCandidateFits() const;
  TACProductList& SelectionList() { return FSelectionList; }
  const TACProductList& SelectionList() const { return FSelectionList; }
  bool LoadingMode() const { return FLoadingMode; }
  void SetLoadingMode(bool Value) { FLoadingMode = Value; }
  const TValidComponentChecker& ValidComponentChecker() const { return FValidComponentChecker; }

protected:
  // Sets both indexes to the selector's recommendation; true when candidates are present.
  bool TakeResult(const TACProductSelector& Selector);
  TACComponent* At(int Index) const;
  // Removes the candidates Keep refuses, never the selected one; both indexes follow their
  // products (-1 for a recommendation that is gone).
  void RetainCandidates(const std::function<bool(const TACComponent& Candidate)>& Keep);

  int FSelectedIdx = -1;
  int FRecommendedIdx = -1;
  TACProductList FSelectionList;
  TValidComponentChecker FValidComponentChecker;
  bool FLoadingMode = false;
};

class TACComponentSelection : public TACSelection {
public:
  explicit TACComponentSelection(TValidComponentChecker AValidComponentChecker = nullptr,
                                 TACComponentSelectionType AComponentSelectionType = TACComponentSelectionType::stControlValve);
  ~TACComponentSelection() override;

  void AssignExclSelection(const TACSelection& ASelection) override;
  // The request, the connection settings, the selected product and the products of the
  // candidates under Key-prefixed keys of Section; IncDistrib, NotInDB, ConnectionWarning and SkipFromReport are not stored.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // Reads them back; the selected product becomes the only candidate when its class is
  // registered, else a load error names the class and the position has no candidate.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;

  // Fills the candidates from SelectionInfo at CompPos of ALine (-1: the end) and selects and
  // recommends the selector's choice. True when candidates are present.
  bool SelectComponent(TLine& ALine, int CompPos, const TACLineComponentSelectionInfo& SelectionInfo,
                       const TDefaultSelectionValues& DefSelVals, bool AfterExpansionValve);
  bool SelectEjector(TLine& ALine, const TACLineComponentSelectionInfo& SelectionInfo);
  // Makes the copy of a station module that a position of ACompSelType holds the only candidate,
  // selected and recommended.
  void SelectQVZModule(const TACComponent& AComponent, TACComponentSelectionType ACompSelType);
  // Makes a whole valve station the only candidate, selected and recommended: built from the
  // favourite when CreatedFromFavorite and a favourite are given, else from the type code in
  // SelectionInfo.ProductFamily; for the line type of ALine; with the position's opening degrees,
  // where a degree of zero takes 0.7 for a control-valve module without function 303 and 1.0 for
  // every other module. Always true.
  bool SelectQVZValve(TLine& ALine, const TACLineComponentSelectionInfo& SelectionInfo, bool CreatedFromFavorite,
                      const TQVZFavorite* Favorite, const TDefaultSelectionValues& DefSelVals);
  // Rates the candidates again on the stored request and moves only the recommendation; a
  // valve-station position is left as it is.
  void UpdateRecommended(TLine& ALine, int CompPos, const TDefaultSelectionValues& DefSelVals,
                         bool AfterExpansionValve);
  // The products of the candidates as the project file listed them (none in a file of an earlier
  // build): a position placed anew holds what the products rated at its placement, which the
  // complete line can no longer tell.
  const std::optional<std::vector<std::string>>& CandidatesRead() const { return FCandidatesRead; }
  void SetCandidatesRead(std::optional<std::vector<std::string>> Value) { FCandidatesRead = std::move(Value); }
  // The end of a read, once the candidates were rated on the complete line: beside the selected
  // product stay those without errors (a product the catalogue gained since the save among them)
  // and those the file listed. What the file listed is forgotten then.
  void KeepCandidatesRead();
  // The end of a read whose candidates are not rated yet: beside the selected product stay only
  // those the file listed, which a rating at the same conditions keeps. What it listed is forgotten.
  void KeepOnlyCandidatesRead();

  const TACLineComponentSelectionInfo& SelectionInfo() const { return FSelectionInfo; }
  void SetSelectionInfo(const TACLineComponentSelectionInfo& Value) { FSelectionInfo = Value; }
  const TComponentConnection& BaseSize() const { return FBaseSize; }
  void SetBaseSize(const TComponentConnection& Value) { FBaseSize.Assign(Value); }
  bool AutoCreatedLeft = false;
  bool AutoCreatedRight = false;
  bool AutoReducerExpander = false;
  bool AutoBuildInRedExp = false;
  double ID_connector = 0.0;  // mm, the connector in front of the position
  bool HasConnection = false;
  // Marks the selected product as one the catalogue does not hold; both indexes become 0.
  bool NotInDB() const { return FNotInDB; }
  void SetNotInDB(bool Value);
  TACComponentSelectionType ComponentSelectionType = TACComponentSelectionType::stControlValve;
  // 0 none, 60 sizes do not match, 61 no connection data, 63 no reducer, 64 no expander.
  int ConnectionWarning = 0;
  const TConnector& Connector() const { return *FConnector; }
  void SetConnector(const TConnector& Value);
  bool QVZValve = false;
  // Opening degree of valve-station module position 1..6; another index raises EListError.
  double GetQVZOpeningDegree(int Index) const;
  void SetQVZOpeningDegree(int Index, double Value);
  bool SkipFromReport = false;
  // The position's own number: given when the position is made, from a count of the process, and
  // never given to another position, also once this one is gone (its address may be). What a
  // screen keeps for a position (its code-number tab) is known by it. Neither stored nor copied:
  // a position read or copied is a position of its own.
  std::uint64_t PositionID() const { return FPositionID; }

private:
  TValidComponentChecker ForwardingChecker();

  std::uint64_t FPositionID;
  TACLineComponentSelectionInfo FSelectionInfo;
  TComponentConnection FBaseSize;
  bool FNotInDB = false;
  std::unique_ptr<TConnector> FConnector;
  std::array<double, 6> FQVZOpeningDegree{};
  std::optional<std::vector<std::string>> FCandidatesRead;
};

class TACConnectorSelection : public TACSelection {
public:
  using TACSelection::TACSelection;
  // The request the candidates were made from: a copy of a line offers the same type.
  void AssignExclSelection(const TACSelection& ASelection) override;
  bool SelectConnector(TLine& ALine, const TACConnectorSelectionInfo& SelectionInfo,
                       const TDefaultSelectionValues& DefSelVals);
  void UpdateRecommended(TLine& ALine, const TDefaultSelectionValues& DefSelVals);
  const TACConnectorSelectionInfo& SelectionInfo() const { return FSelectionInfo; }

private:
  TACConnectorSelectionInfo FSelectionInfo;
};


class TACWaterValveSelection : public TACSelection {
public:
  using TACSelection::TACSelection;
  void AssignExclSelection(const TACSelection& ASelection) override;
  // The request with its units, the usage and, when one is selected, the selected valve.
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  // Reads with the holder's current values as defaults; a stored valve becomes the only
  // candidate, selected.
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  bool SelectWaterValve(const TWaterValveSelectionInfo& SelectionInfo);
  void UpdateRecommended(const TWaterValveSelectionInfo& SelectionInfo);
  const TWaterValveSelectionInfo& SelectionInfo() const { return FSelectionInfo; }
  // Keeps the figures of the request (not its family) as the engineer typed them, searched or
  // not: they are what the selection saves and a reopened page shows.
  void KeepInputs(const TWaterValveSelectionInfo& Inputs);
  TWaterValveUsage WaterValveUsage = TWaterValveUsage::wvuCondenser;

private:
  TWaterValveSelectionInfo FSelectionInfo;
};

class TACInternalHXSelection : public TACSelection {
public:
  using TACSelection::TACSelection;
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // Candidates sorted by heat flow; the first is selected, none recommended.
  bool SelectInternalHX(TLine& ALine, const std::string& ProductFamily);
};

} // namespace fp
