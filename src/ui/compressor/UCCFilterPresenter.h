#pragma once
// What the filter column of the compressor page does, apart from any widget: it turns the
// engineer's choices (applications, refrigerants, power supply, compressor types and speeds,
// product ranges, versions and regions) into the selection's filter and back, repairs choices
// that would leave nothing to offer, lists the models that passed the filter as families with
// their models, and for condensing units lists code numbers. One variant serves compressor
// selections, the other condensing-unit selections; the page talks only to the common base. The
// frames' checked combo boxes lend their presenters, so the checks live in one place.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compressors/CCCProductList.h"
#include "compressors/UCompressorTypes.h"
#include "model/UCommonTypes.h"
#include "properties/CStringList.h"
#include "properties/UText.h"

namespace fp {

class TCCComponent;
class TCCFilter;
class TCCCompressorFilter;
class TCCCondensingUnitFilter;
class TCCPerformanceDB;
class TCheckedComboPresenter;
class TPowerCode;
class TVarnoltRefrigerantList;

enum class TFilterSelectionResult { fsrNone, fsrFamily, fsrModel };

// The three states of a parent check box over two children.
enum class TParentCheckState { csUnchecked, csPartial, csChecked };
TParentCheckState ParentState(bool First, bool Second);

// Family name -> the products of that family that passed the filter (the selection's tree).
using TValidModelsTree = std::map<std::string, std::unique_ptr<TCCProductList>, TCaseInsensitiveLess>;
// Code number + ", " + refrigerant -> product (the condensing-unit selection's list).
using TCodeNumberList = std::map<std::string, TCCComponent*, TCaseInsensitiveLess>;

// Restores a saved list into a checked combo box whose first item is "All": when List is not
// empty every entry from index 1 whose key (Keys[i], the item's text when Keys is empty) equals a
// listed text is checked, and all when none is; an empty list leaves the box as it is.
void CheckListedItems(TCheckedComboPresenter& Combo, const TStringList& List,
                      const std::vector<std::string>& Keys = {});

// The five-letter code of the compressor types and speeds a filter allows, by which the picture
// of the combination is found: fixed-speed reciprocating "R", fixed-speed scroll "S", "_",
// variable-speed reciprocating "R", variable-speed scroll "S", "X" for each one not allowed.
std::string CompressorPictureCode(const TCCFilter& Filter);

// A node of the model tree: a family with its models.
struct TModelTreeFamily {
  std::string Name;
  std::vector<TCCComponent*> Products;  // belong to the database
  std::vector<std::string> Texts;       // decorated product ID and refrigerant
  // Image indexes of the compressor tree: 0 for a family, 1 + the compressor type for a model
  // (none in the condensing-unit tree).
  std::vector<int> ImageIndexes;
};

// The part both variants share: refrigerants, power supply and codes, the model tree, the
// discontinued box, how the product is picked, and the notifications to the page.
class TCCSelectionFilterPresenter {
public:
  TCCSelectionFilterPresenter(const TCCPerformanceDB& DB, TCheckedComboPresenter& Refrigerants,
                              TCheckedComboPresenter& PowerCodes);
  virtual ~TCCSelectionFilterPresenter();
  TCCSelectionFilterPresenter(const TCCSelectionFilterPresenter&) = delete;
  TCCSelectionFilterPresenter& operator=(const TCCSelectionFilterPresenter&) = delete;

  // ---- what the page calls ----
  // Shows a saved filter.
  virtual void SetFilter(const TCCFilter& AFilter) = 0;
  // Writes the controls into the filter; tells whether several refrigerants were chosen before
  // and after, and which one when only one was.
  virtual void GetFilter(TCCFilter& AFilter, TStringList& SelectedRefrigerants, bool& OldMulti, bool& NewMulti,
                         std::string& OldRNum, std::string& NewRNum) = 0;
  // The families that passed the filter with their models; then the product picture.
  void FillCCProductsInTree(const TCCFilter& AFilter, const TValidModelsTree& ValidModelsTree);
  virtual void FillCCCodenumbers(const TCCFilter& AFilter, const TCodeNumberList& CodeNumbers) {}
  // The product of the selected model (or of the code number), with its family and shown name.
  virtual TCCComponent* GetSpecificComponent(std::string& TypeName, std::string& ModelName,
                                             TCCSelectionMode SelectionMode);
  // The selected node's text; the products below it are appended to FamList.
  std::string GetComponentFamily(TCCProductList& FamList) const;
  virtual TFilterSelectionResult SetSpecificComponent(const std::string& TypeName, const std::string& ModelName) {
    return TFilterSelectionResult::fsrNone;
  }
  virtual TFilterSelectionResult SetComponentFamily(const std::string& TypeName) {
    return TFilterSelectionResult::fsrNone;
  }
  // A product saved as chosen by its code number, chosen by it again: the entry CodeNumber when
  // it offers the product of that family and name, else the first entry that does (files of
  // older builds hold no code number). fsrModel when one does, fsrNone otherwise.
  virtual TFilterSelectionResult SetSpecificCode(const std::string& TypeName, const std::string& ModelName,
                                                 const std::string& CodeNumber) {
    return TFilterSelectionResult::fsrNone;
  }
  // The code-number entry chosen; empty where products have none.
  virtual std::string ChosenCodeNumber() const { return std::string(); }
  // The preference set's filter again, everything offered where it restricts nothing.
  virtual void Reset() = 0;

  TCCSelectionMode CCSelectionMode() const { return FCCSelectionMode; }
  void SetCCSelectionMode(TCCSelectionMode Value) { FCCSelectionMode = Value; }
  virtual bool Discontinued() const { return FDiscontinued; }
  // Set only for one filter change (and the page's conditions change it causes).
  bool IgnoreProductChange = false;
  // Told after the mode was set by a change of the controls.
  std::function<void()> OnFilterChanged;
  // The frame shows the presenter's state again.
  std::function<void()> OnViewChanged;
  // The focus goes to the first application box.
  std::function<void()> OnFocusApplications;

  // ---- what the user did ----
  void PowerSupplyClicked(TPowerSupply Supply);
  // A checked combo box (refrigerants, power codes, regions) closed.
  void CheckedComboClosed();
  void DiscontinuedClicked(bool Checked);
  // The button beside the model tree.
  void ClearModel();
  // Model -1 selects the family node.
  void TreeNodeSelected(int Family, int Model);
  // The tree closed without a selected node.
  void TreeClosedWithoutSelection();

  // ---- what the frame shows ----
  TPowerSupply PowerSupply() const { return FPowerSupply; }
  bool DCVisible() const { return FDCVisible; }
  const std::vector<std::string>& RefrigerantNumbers() const { return FRefrigerantNumbers; }
  const std::vector<TPowerCode*>& PowerCodeEntries() const { return FPowerCodeEntries; }
  const std::vector<TModelTreeFamily>& ModelTree() const { return FModelTree; }
  int SelectedFamily() const { return FSelectedFamily; }
  // -1 while the family node (or nothing) is selected.
  int SelectedModel() const { return FSelectedModel; }
  // The text the tree box shows.
  const std::string& TreeText() const { return FTreeText; }
  // The picture's index in the images data module's list of the variant; -1 for none.
  int PictureIndex() const { return FPictureIndex; }
  TCheckedComboPresenter& RefrigerantCombo() const { return FRefrigerants; }
  TCheckedComboPresenter& PowerCodeCombo() const { return FPowerCodes; }

protected:
  virtual void DoFilterChanged() { Notify(TCCSelectionMode::csmFilter); }
  virtual void DoFamilyChanged() { Notify(TCCSelectionMode::csmFamily); }
  virtual void DoSpecificChanged() { Notify(TCCSelectionMode::csmSpecific); }
  void Notify(TCCSelectionMode Mode);
  void ViewChanged();
  // The refrigerants the applications offer, merged without repeats and sorted, keeping the
  // user's checks.
  void RefillRefrigerants(const TVarnoltRefrigerantList& Merged);
  // The power codes of the frequency that the variant's products use.
  void RefillPowerCodes(TPowerSupply Supply);
  // A saved refrigerant list (case ignored) and a saved power-code list (by text).
  void RestoreRefrigerants(const TCCFilter& AFilter);
  void RestorePowerCodes(const TCCFilter& AFilter);
  void SelectSupply(TPowerSupply Supply);
  // Steps 3, 4 and 6 of writing the filter, shared by both variants.
  void GetCommonFilter(TCCFilter& AFilter, TStringList& SelectedRefrigerants, bool& OldMulti, bool& NewMulti,
                       std::string& OldRNum, std::string& NewRNum);
  void ClearTreeSelection();
  virtual bool UsesPowerCode(const TPowerCode& Code) const = 0;
  virtual bool TreeImages() const { return false; }
  virtual void UpdatePicture(const TCCFilter& AFilter) = 0;
  int FindFamily(const std::string& TypeName) const;

  const TCCPerformanceDB& FDB;
  TCheckedComboPresenter& FRefrigerants;
  TCheckedComboPresenter& FPowerCodes;
  std::vector<std::string> FRefrigerantNumbers;  // parallel to the refrigerant items ("" for "All")
  std::vector<TPowerCode*> FPowerCodeEntries;    // parallel to the power-code items (none for "All")
  TCCSelectionMode FCCSelectionMode = TCCSelectionMode::csmFilter;
  bool FInternalCall = false;
  TPowerSupply FPowerSupply = TPowerSupply::ps50Hz;
  bool FDCVisible = true;
  bool FDiscontinued = false;
  std::vector<TModelTreeFamily> FModelTree;
  int FSelectedFamily = -1;
  int FSelectedModel = -1;
  std::string FTreeText;
  int FPictureIndex = -1;
};

class TCompressorFilterPresenter : public TCCSelectionFilterPresenter {
public:
  TCompressorFilterPresenter(const TCCPerformanceDB& DB, TCheckedComboPresenter& Refrigerants,
                             TCheckedComboPresenter& PowerCodes);

  void SetFilter(const TCCFilter& AFilter) override;
  void GetFilter(TCCFilter& AFilter, TStringList& SelectedRefrigerants, bool& OldMulti, bool& NewMulti,
                 std::string& OldRNum, std::string& NewRNum) override;
  TCCComponent* GetSpecificComponent(std::string& TypeName, std::string& ModelName,
                                     TCCSelectionMode SelectionMode) override;
  TFilterSelectionResult SetSpecificComponent(const std::string& TypeName, const std::string& ModelName) override;
  TFilterSelectionResult SetComponentFamily(const std::string& TypeName) override;
  void Reset() override;

  // ---- what the user did ----
  void RefrigerationClicked(bool Checked);
  void RefrigerationLTClicked(bool Checked);
  void RefrigerationMTClicked(bool Checked);
  void HeatingClicked(bool Checked);
  void AirConditioningClicked(bool Checked);
  void RecipClicked(bool Checked);
  void RecipFixClicked(bool Checked);
  void RecipVarClicked(bool Checked);
  void ScrollClicked(bool Checked);
  void ScrollFixClicked(bool Checked);
  void ScrollVarClicked(bool Checked);
  void ManifoldClicked(bool Checked);

  // ---- what the frame shows ----
  TParentCheckState Refrigeration() const { return ParentState(FLT, FMT); }
  bool RefrigerationLT() const { return FLT; }
  bool RefrigerationMT() const { return FMT; }
  bool Heating() const { return FHeating; }
  bool AirConditioning() const { return FAC; }
  TParentCheckState Recip() const { return ParentState(FRecipFix, FRecipVar); }
  bool RecipFix() const { return FRecipFix; }
  bool RecipVar() const { return FRecipVar; }
  TParentCheckState Scroll() const { return ParentState(FScrollFix, FScrollVar); }
  bool ScrollFix() const { return FScrollFix; }
  bool ScrollVar() const { return FScrollVar; }
  bool Manifold() const { return FManifold; }
  // The type-combination code of the picture shown.
  const std::string& PictureCode() const { return FPictureCode; }

  // The applications the boxes stand for; none checked checks LT again.
  TCompApplicationSet ReadApplications();

private:
  bool UsesPowerCode(const TPowerCode& Code) const override;
  bool TreeImages() const override { return true; }
  void UpdatePicture(const TCCFilter& AFilter) override;
  void ApplicationsChanged();
  void SpeedsChanged();
  void RefillCompressorRefrigerants(TCompApplicationSet Applications);

  bool FLT = true, FMT = true, FHeating = true, FAC = true;
  bool FRecipFix = true, FRecipVar = true, FScrollFix = true, FScrollVar = true;
  bool FManifold = true;
  std::string FPictureCode;
};

class TCondensingUnitFilterPresenter : public TCCSelectionFilterPresenter {
public:
  TCondensingUnitFilterPresenter(const TCCPerformanceDB& DB, TCheckedComboPresenter& Refrigerants,
                                 TCheckedComboPresenter& PowerCodes, TCheckedComboPresenter& Regions,
                                 TCheckedComboPresenter& Ranges, TCheckedComboPresenter& Versions);

  void SetFilter(const TCCFilter& AFilter) override;
  void GetFilter(TCCFilter& AFilter, TStringList& SelectedRefrigerants, bool& OldMulti, bool& NewMulti,
                 std::string& OldRNum, std::string& NewRNum) override;
  void FillCCCodenumbers(const TCCFilter& AFilter, const TCodeNumberList& CodeNumbers) override;
  TFilterSelectionResult SetSpecificCode(const std::string& TypeName, const std::string& ModelName,
                                         const std::string& CodeNumber) override;
  std::string ChosenCodeNumber() const override { return FCodeNumberText; }
  TCCComponent* GetSpecificComponent(std::string& TypeName, std::string& ModelName,
                                     TCCSelectionMode SelectionMode) override;
  void Reset() override;

  // ---- what the user did ----
  void UniversalClicked(bool Checked);
  void LBPClicked(bool Checked);
  void MBPClicked(bool Checked);
  void ProductRangeClosed();
  void ProductVersionClosed();
  // A typed or chosen code-number text.
  void CodeNumberTextChanged(const std::string& Text);
  void ClearCodeNumber();

  // ---- what the frame shows ----
  bool Universal() const { return FUniversal; }
  bool LBP() const { return FLBP; }
  bool MBP() const { return FMBP; }
  TCondApplicationSet AppSet() const { return FAppSet; }
  const std::vector<std::string>& CodeNumberItems() const { return FCodeNumberItems; }
  const std::string& CodeNumberText() const { return FCodeNumberText; }
  const TStringList& AllVersions() const { return FAllVersions; }
  TCheckedComboPresenter& RegionCombo() const { return FRegions; }
  TCheckedComboPresenter& RangeCombo() const { return FRanges; }
  TCheckedComboPresenter& VersionCombo() const { return FVersions; }

  // The applications the boxes stand for; none checked checks "Universal" again.
  TCondApplicationSet ReadApplications();

protected:
  void DoSpecificChanged() override;
  void DoSpecificCodeChanged();
  // A search by the filters has no chosen code number: the box shows none, as the model tree
  // shows no model then. A code number left in the box would be no choice in force, and the page
  // opened again would not show it.
  void DoFilterChanged() override;

private:
  bool UsesPowerCode(const TPowerCode& Code) const override;
  void UpdatePicture(const TCCFilter& AFilter) override;
  void ApplicationsChanged();
  void RefillCondensingUnitRefrigerants(TCondApplicationSet Applications);
  void RefillRegions();
  // The ranges of the database and the versions the user may see.
  void RefillRangesFromDatabase();
  void FillVersionCombo();

  TCheckedComboPresenter& FRegions;
  TCheckedComboPresenter& FRanges;
  TCheckedComboPresenter& FVersions;
  bool FUniversal = true, FLBP = true, FMBP = true;
  TCondApplicationSet FAppSet;
  TStringList FAllVersions;
  bool FUpdateOnlyVersion = false;
  std::vector<std::string> FCodeNumberItems;
  std::vector<TCCComponent*> FCodeNumberProducts;
  std::string FCodeNumberText;
};

// Checked-combo presenters of their own, for filter presenters without a frame.
class TStandaloneCheckedCombos {
public:
  TStandaloneCheckedCombos();
  ~TStandaloneCheckedCombos();
  TCheckedComboPresenter& Refrigerants() { return *FCombos[0]; }
  TCheckedComboPresenter& PowerCodes() { return *FCombos[1]; }
  TCheckedComboPresenter& Regions() { return *FCombos[2]; }
  TCheckedComboPresenter& Ranges() { return *FCombos[3]; }
  TCheckedComboPresenter& Versions() { return *FCombos[4]; }

private:
  std::vector<std::unique_ptr<TCheckedComboPresenter>> FCombos;
};

} // namespace fp
