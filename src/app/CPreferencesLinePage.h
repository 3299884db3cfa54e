#pragma once
// The page "Valves and Line Components" of the preferences dialog: which product families the
// line-component selectors of the set offer (a check tree by component group, built from the
// catalogue and the user's access), which pipe and connection standards they use, whether the
// valve station and discontinued products are offered, and the expert values and limits the
// line calculations read: default values, calculation limits, the selection-criteria grids and
// the automatic reducers and expanders. The turbulent Reynolds number must lie above the
// laminar one, and the isentropic efficiency above 0.

#include <array>
#include <string>
#include <vector>

#include "app/CPreferencesCriteriaGrids.h"
#include "app/CRatingConditionsPresenter.h"
#include "app/UPreferencesFields.h"
#include "app/UPreferencesPage.h"
#include "model/UComponentFunction.h"
#include "session/CProductAccess.h"

namespace fp {

// A node of the product-family tree: a component group, or one of its families.
struct TNodeHolder {
  bool FIsCategory = false;
  TACComponentSelectionType FSelType = TACComponentSelectionType::stControlValve;
  // The family's entry among the page's groups (-1 for a group node).
  int FGroup = -1;
  int FFamily = -1;
  std::string FFamilyName;
  // The text shown: the group's header, or the family's name ("(name)" when every product of
  // the family is discontinued).
  std::string FText;
  // The group node of a family node.
  int FParent = -1;
};

class TNodeHolderList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  const TNodeHolder& Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
  int Add(TNodeHolder Holder);
  void Clear() { FItems.clear(); }
  // The first family node of that selection type and family name (without regard to case); -1
  // when none.
  int IndexOfFamily(TACComponentSelectionType SelType, std::string_view FamilyName) const;

private:
  std::vector<TNodeHolder> FItems;
};

class TPreferencesLinePage final : public TPreferencesPage {
public:
  enum TNumberField {
    lfDefPipeLength,
    lfDefSteelRoughness,
    lfDefCopperRoughness,
    lfDefStainlessRoughness,
    lfDefOpeningDegree,
    lfDefOffset,
    lfDefEtaIs,
    lfReLaminar,
    lfReTurbulent,
    lfDeffQAC,
    lfDefOpeningDegreeQVZ,
    lfSelectionCapEXV,
    lfSelectionCapTXV,
    lfSelectionCapMXV,
    lfSelectionCapFXV,
    lfMaximumVelocity,
    lfMaximumTwophaseVelocity,
    lfMaxTDisc,
    lfMaxDTSatExpValveIn,
  };

  // The check boxes of the page.
  enum TBox {
    // Connections (the first four steel, then copper).
    lbSteelDINButtWeld,
    lbSteelANSIButtWeld,
    lbSteelANSISocketWeld,
    lbStainlessDINButtWeld,
    lbCopperDINSoldering,
    lbCopperANSISoldering,
    // Pipes (the first three steel, then copper).
    lbSteelPipeDIN,
    lbSteelPipeANSI,
    lbStainlessPipeDIN,
    lbCopperPipeDIN,
    lbCopperPipeANSI,
    lbIncQVZ,
    lbIncludeObsolete,
    lbShowPerformanceDetails,
    lbAutoExternalReducerExpander,
    lbAutoInternalReducerExpander,
  };
  static constexpr int NumBoxes = lbAutoInternalReducerExpander + 1;

  // The catalogue comes from the session's environment, the user from Context.Identity.
  explicit TPreferencesLinePage(const TPreferencesPageContext& Context);

  int Order() const override { return ppoValvesAndLineComponents; }
  std::string Caption() const override;
  void LoadPreferences(const TPreferences& Set) override;
  // The turbulent Reynolds number above the laminar one.
  std::optional<TPreferencesCheckFailure> CheckPreferences() const override;
  void SavePreferences(TPreferences& Set) const override;
  QWidget* CreateView(QWidget* Parent) override;

  // ---- the product-family tree ----
  const TNodeHolderList& Nodes() const { return FNodes; }
  // A family node's check box, or a group's: checked when all its families are (also when it
  // shows none), mixed when some are.
  TCheckState NodeState(int Node) const;
  // The user checked or cleared a node; a group passes it on to its families.
  void SetNodeChecked(int Node, bool Checked);
  // "Select all", "Commercial components", "Industrial components".
  void SelectAll();
  void SelectCommercial();
  void SelectIndustrial();

  // ---- the check boxes ----
  bool Box(TBox Which) const { return FBoxes.at(static_cast<std::size_t>(Which)); }
  // The user's click. The last connection or pipe standard cannot be cleared (message, checked
  // again); "Include discontinued products" rebuilds the tree, keeping the user's check marks.
  void SetBox(TBox Which, bool Checked);

  // ---- the advanced values ----
  const TPreferencesNumbers& Numbers() const { return FNumbers; }
  double Value(TNumberField Field) const { return FNumbers.Value(Field); }
  // The user's entry (SI; percentages in percent): pulled into the field's limits; an
  // isentropic efficiency of 0 or less is refused (false).
  bool SetValue(TNumberField Field, double ValueSI);
  int MaxNumCurvePts() const { return FMaxNumCurvePts; }
  void SetMaxNumCurvePts(int Value);

  TSelectionCriteriaGrids& Grids() { return FGrids; }
  const TSelectionCriteriaGrids& Grids() const { return FGrids; }

private:
  struct TFamilyState {
    std::string Name;
    int FuncCode = 0;
    bool Selected = true;
  };
  struct TGroupState {
    TACComponentSelectionType SelType = TACComponentSelectionType::stControlValve;
    std::string Header;
    std::vector<TFamilyState> Families;
  };

  // The tree from the loaded set's families, the catalogue and the user's access, with the
  // page's check marks.
  void LoadFamilies();
  // Quick choice by the catalogue's usage of each family: Commercial true for commercial
  // families, false for industrial ones.
  void SelectByUsage(bool Commercial);
  // At least one connection and one pipe standard: false (with the message, Fallback checked
  // again) when none is left.
  bool CheckConnection(TBox Fallback);
  bool CheckPipe(TBox Fallback);
  template <std::size_t N>
  bool CheckStandards(const std::array<TBox, N>& Boxes, TBox Fallback, const char* Message);
  // The check mark of a family node.
  bool& FamilySelected(int Node);
  bool FamilySelected(int Node) const;

  TPreferencesPageContext FContext;
  std::vector<TGroupState> FGroups;
  TNodeHolderList FNodes;
  TStatusInclusion FStatuses;
  std::vector<bool> FBoxes;
  TPreferencesNumbers FNumbers;
  int FMaxNumCurvePts = 50;
  TSelectionCriteriaGrids FGrids;
  // The quick choices set several boxes at once: the standard rules stay quiet meanwhile.
  bool FInternalCall = false;
};

} // namespace fp
