#pragma once
// What the valve-station page decides, without widgets: an industrial station is composed from a
// housing, a connection kind and size and the module in each position; its type code, type
// string and code number are what the engineer copies into an order, so they must name exactly
// the station the page built into its line and rated. Loading a pasted code, a code number, a
// predefined station or a favourite sets the same choices back; which module acts as expansion
// valve, which messages appear and what the bill of materials reads are decided here. The page
// widget (TFrameNewQVZ) only mirrors this state and forwards the engineer's clicks.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "equations/CTypeCode.h"
#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"

namespace fp {

class TACSelectionLine;
class TBomList;
class TConnector;
class TQVZDBHouse;
class TQVZDBPredefined;
class TQVZFavorite;
class TQVZLineFavoriteList;
class TQVZModuleHandler;
class TQVZResultsGrid;

// Which view fills the area below the selection criteria.
enum class TSelectionView { svNoSelection, svResult, svSearch, svQuickSelect };

// The housing radio buttons, in the page's order.
enum class TQVZHousing { hQVZ15, hQVZ20, hQVZ25, hQVZ40, hQVZ50, hQVZ65, hQVZSS20, hQVZSS25, hQVZ125, hQVZ200 };
inline constexpr int QVZHousingCount = 10;

// The caption of a housing button, which is also the catalogue's house name ("QVZ SS 20").
std::string QVZHousingName(TQVZHousing Housing);
// The house size the type code carries (20 for "QVZ SS 20").
int QVZHousingSize(TQVZHousing Housing);
// The housing button of a type code's house name; any unknown name is the largest house.
TQVZHousing QVZHousingOfHouseName(std::string_view HouseName);
// QVZ 15, 50 and 65 are cast for four modules only.
bool QVZHousingFourModulesOnly(TQVZHousing Housing);

// Lines in which a station may sit: all but the transcritical high-pressure lines.
bool QVZAllowedInLine(TLineType LineType);
// The module position that acts as expansion valve when a code is loaded onto the page: searched
// from the last module down in an expansion line; MB counts only in house size 20, and RB never
// counts: in a house of size 50 or more it ends the search (there it is the pressure-controlled
// outlet), in smaller houses the search passes over it. -1 when none.
int LoadedExpansionPosition(const TTypeCode& Code, TLineType LineType);
// The same for rating a candidate station: RB qualifies like any expansion-capable module.
int CandidateExpansionPosition(const TTypeCode& Code, TLineType LineType);
// Component function of a connection kind (ANSI pipe thread is welded as ANSI butt weld: 2002)
// and the kind a connection function composes; false for a function the code has no letter for.
int QVZConnectionFunction(TQVZConnectionType Type);
bool QVZConnectionTypeOfFunction(int Function, TQVZConnectionType& Type);
// The bill-of-materials description: the type string, then "M1: <short category>" and
// ". M<n>: <short category>" for every module, then the usage note when there is one; all parts
// joined by ". ".
std::string QVZBomDescription(const std::string& TypeString, const std::vector<std::string>& ModuleShortNames,
                              const std::string& UsageNote);

// The rating of a candidate station that the quick selection needs: builds the station of a type
// code into the page's line and recalculates it; answers the expansion position (-1 none). The
// page offers it so that the quick selection never calls the page itself.
class IQVZCandidateRating {
public:
  virtual ~IQVZCandidateRating() = default;
  virtual int CalculateTypeCode(const TTypeCode& ATypeCode) = 0;
  // The same into Line, a private copy of the page's line, with module positions of its own:
  // rating candidates leaves the page's line, its opening degrees and its module buttons as
  // they are.
  virtual int CalculateTypeCode(const TTypeCode& ATypeCode, TACSelectionLine& Line) = 0;
};

// One entry of the connection-kind list: the kind's component function and display text and the
// house connection codes of that kind.
struct TQVZConnectionCodeHolder {
  int ComponentFunction = 0;
  std::string FamilyName;
  std::vector<std::string> ConnectionStrings;
};

// One entry of the connection-size list: the connector's display name, the connector and the
// house connection code it was found for.
struct TQVZConnectionSizeItem {
  std::string Text;
  TConnector* Connector = nullptr;
  std::string ConnectionString;
};

class TNewQVZPresenter : public IQVZCandidateRating {
public:
  // Grid: the module positions and results of the page's results grid (not owned).
  explicit TNewQVZPresenter(TQVZResultsGrid& Grid);
  ~TNewQVZPresenter() override;
  TNewQVZPresenter(const TNewQVZPresenter&) = delete;
  TNewQVZPresenter& operator=(const TNewQVZPresenter&) = delete;

  // ---- the selection ----
  void SetSelectionLine(TACSelectionLine* Line) { FSelectionLine = Line; }
  TACSelectionLine* SelectionLine() const { return FSelectionLine; }
  TLineType LineType() const;
  // The session's favourites (not owned); none: no favourites.
  void SetFavorites(TQVZLineFavoriteList* Favorites) { FFavorites = Favorites; }
  TQVZLineFavoriteList* Favorites() const { return FFavorites; }

  // ---- what the widget does for the presenter ----
  // The results grid takes the rebuilt line (default: the grid logic alone).
  std::function<void()> OnUpdateResults;
  // The conditions frame learns whether the line holds a float drain.
  std::function<void(bool HasFloatDrain)> OnFloatSelection;
  // The shown state changed: the widget mirrors it.
  std::function<void()> OnChanged;

  // ---- the engineer's choices ----
  // A housing or module-count button (RBHousingClick): house, connections, code and line anew.
  void SetHousing(TQVZHousing Housing);
  void SetModules(int Modules);
  // Predefined or Customized (RBPredefinedQVZClick).
  void SetCustomized(bool Customized);
  void ChooseConnectionKind(int Index);
  void ChooseConnectionSize(int Index);
  // A module was chosen on a position's button.
  void ModuleClick();
  // Whether a category may go into a position: only one expansion valve per station.
  void ValidateModule(int Position, TQVZModuleCategory Category, bool& Accept);
  // Whether the refrigerant may be chosen: the family's usage record decides; the favourites
  // header notes a refrigerant whose use must be checked.
  void AcceptRefrigerant(const std::string& Refrigerant, bool& Accept);
  // Clipboard routes: a type code, a code number.
  void PasteTypeCode(const std::string& Text);
  void PasteCodeNumber(const std::string& Text);
  // A predefined station (search or quick selection) becomes the shown station.
  void SelectPredefined(const TQVZDBPredefined* Station);
  // The station chosen in a station list, from which customising starts.
  void SetCurPredefined(const TQVZDBPredefined* Station) { FCurPredefined = Station; }
  // A favourite's code, categories and opening degrees; its predefined station, if it is one,
  // names it.
  void LoadFavorite(const TQVZFavorite& Favorite);
  void SetSelectionView(TSelectionView View);

  // ---- the steps the page runs ----
  void SelectHouse();
  void FillConnectionTypes();
  void FillConnectionSizes();
  // Composes the code from the choices into EditTypeCode and the selection; Out receives it.
  void UpdateTypeCode(TTypeCode* Out = nullptr);
  // Rebuilds the line from the choices and recalculates it.
  void UpdateModuleLine(const TQVZFavorite* Favorite = nullptr);
  void UpdateResults();
  // Parses Text and applies it; an invalid code is refused with "Invalid typecode:" and nothing
  // changes.
  bool LoadTypeCode(const std::string& Text, const TQVZFavorite* Favorite, bool ClearLine);
  void ApplyTypeCode(const TTypeCode& ACode, const TQVZFavorite* Favorite);
  int CalculateTypeCode(const TTypeCode& ATypeCode) override;
  int CalculateTypeCode(const TTypeCode& ATypeCode, TACSelectionLine& Line) override;
  // A new station for a line (the page's first build and a newly picked line): house,
  // connections, code and line.
  void BuildCustomStation();
  // The station a project saved in the line: its code with the categories and opening degrees
  // the saved line holds, so that reopening a project keeps the openings set by hand.
  void LoadSavedStation();

  // ---- what the page shows ----
  TQVZHousing Housing() const { return FHousing; }
  int Modules() const { return FModules; }
  bool Module6Enabled() const { return FModule6Enabled; }
  bool Customized() const { return FCustomized; }
  const TQVZDBHouse* House() const { return FQVZHouse; }
  const std::vector<TQVZConnectionCodeHolder>& ConnectionKinds() const { return FConnectionKinds; }
  int ConnectionKindIndex() const { return FConnectionKindIndex; }
  const std::vector<TQVZConnectionSizeItem>& ConnectionSizes() const { return FConnectionSizes; }
  int ConnectionSizeIndex() const { return FConnectionSizeIndex; }
  const std::string& TypeCodeText() const { return FEditTypeCode; }
  const std::string& TypeStringText() const { return FEditTypeString; }
  const std::string& CodeNumberText() const { return FEditCodeNumber; }
  const TQVZDBPredefined* CurPredefined() const { return FCurPredefined; }
  TSelectionView SelectionView() const { return FSelectionView; }
  const std::string& FavoritesHeader() const { return FFavoritesHeader; }
  // Why the results area is empty (a house or connector the catalogue lacks); empty otherwise.
  const std::string& ResultsMessage() const { return FResultsMessage; }
  // The line holds a complete station.
  bool HasStation() const;

  // ---- report, bill of materials, favourites ----
  // ". Check usage with <refrigerant>" when the family's usage of the refrigerant is known and
  // not plainly allowed; empty otherwise.
  std::string UsageNote() const;
  std::string BomDescription() const;
  void GetBOM(TBomList& AList) const;
  // The name offered for a new favourite: the shown predefined station's type string and code
  // number, or nothing.
  std::string DefaultFavoriteName() const;
  // Stores the shown station as a favourite of the line type under Name.
  bool AddFavorite(const std::string& Name);
  std::vector<TQVZFavorite*> LineFavorites() const;

  TQVZResultsGrid& Grid() const { return FGrid; }

private:
  TQVZModuleHandler& Handler(int Position) const;
  void ShowPredefinedInfo();
  // The shown station's code into the line the project saves; nothing while no station is shown.
  void StoreTypeCode();
  void Changed() const;
  void ApplyFourModuleRule();
  bool ConnectionChosen() const;

  TQVZResultsGrid& FGrid;
  TACSelectionLine* FSelectionLine = nullptr;
  TQVZLineFavoriteList* FFavorites = nullptr;
  TQVZHousing FHousing = TQVZHousing::hQVZ20;
  int FModules = 4;
  bool FModule6Enabled = true;
  bool FCustomized = false;
  const TQVZDBHouse* FQVZHouse = nullptr;
  std::vector<TQVZConnectionCodeHolder> FConnectionKinds;
  int FConnectionKindIndex = -1;
  std::vector<TQVZConnectionSizeItem> FConnectionSizes;
  int FConnectionSizeIndex = -1;
  const TQVZDBPredefined* FCurPredefined = nullptr;
  TSelectionView FSelectionView = TSelectionView::svNoSelection;
  std::string FEditTypeCode;
  std::string FEditTypeString;
  std::string FEditCodeNumber;
  std::string FFavoritesHeader;
  std::string FResultsMessage;
  bool FInternalCall = false;
  bool FPasteClicked = false;
};

} // namespace fp
