#pragma once
// The filter column of the compressor page: the page creates the compressor or the
// condensing-unit variant by the selection's kind and talks only to this base. It shows a saved
// filter, writes the engineer's choices into the selection's filter, lists the models that passed
// it as a tree of families, and tells the page when a choice changed. The controls the two
// variants share are made here; each variant lays them out with its own.

#include <QWidget>

#include <string>

#include "ui/compressor/UCCFilterPresenter.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace fp {

class TCheckedComboBox;
class TMinMaxPanel;
class TTreeComboBox;

class TFrameCCSelectionFilter : public QWidget {
  Q_OBJECT
public:
  explicit TFrameCCSelectionFilter(QWidget* Parent = nullptr);
  ~TFrameCCSelectionFilter() override;

  // ---- what the page calls ----
  void SetFilter(const TCCFilter& AFilter);
  void GetFilter(TCCFilter& AFilter, TStringList& SelectedRefrigerants, bool& OldMulti, bool& NewMulti,
                 std::string& OldRNum, std::string& NewRNum);
  void FillCCProductsInTree(const TCCFilter& AFilter, const TValidModelsTree& ValidModelsTree);
  void FillCCCodenumbers(const TCCFilter& AFilter, const TCodeNumberList& CodeNumbers);
  virtual void InitFocus() = 0;
  TCCComponent* GetSpecificComponent(std::string& TypeName, std::string& ModelName, TCCSelectionMode SelectionMode);
  std::string GetComponentFamily(TCCProductList& FamList) const { return Presenter().GetComponentFamily(FamList); }
  TFilterSelectionResult SetSpecificComponent(const std::string& TypeName, const std::string& ModelName);
  TFilterSelectionResult SetComponentFamily(const std::string& TypeName);

  TCCSelectionMode CCSelectionMode() const { return Presenter().CCSelectionMode(); }
  void SetCCSelectionMode(TCCSelectionMode Value) { Presenter().SetCCSelectionMode(Value); }
  virtual bool Discontinued() const { return false; }
  virtual TMinMaxPanel* MinMaxPanel() const { return nullptr; }
  bool IgnoreProductChange() const { return Presenter().IgnoreProductChange; }
  void SetIgnoreProductChange(bool Value) { Presenter().IgnoreProductChange = Value; }
  virtual TCCSelectionFilterPresenter& Presenter() const = 0;

  // ---- the shared controls (tests drive them) ----
  QToolButton* BtnReset() const { return FBtnReset; }
  TCheckedComboBox* CBRefrigerant() const { return FCBRefrigerant; }
  QRadioButton* RB50() const { return FRB50; }
  QRadioButton* RB60() const { return FRB60; }
  QRadioButton* RBDC() const { return FRBDC; }
  TCheckedComboBox* CBPowerCode() const { return FCBPowerCode; }
  TTreeComboBox* ModelTree() const { return FModelTree; }
  QToolButton* ClearModelBtn() const { return FClearModelBtn; }
  QCheckBox* CBDiscontinued() const { return FCBDiscontinued; }
  QLabel* ImageProduct() const { return FImageProduct; }

signals:
  // The engineer changed a choice; CCSelectionMode says how the product is now picked.
  void filterChanged();

protected:
  // Made by the variant once its presenter exists.
  void ConnectCommon();
  // The shared controls show the presenter's state.
  void RefreshCommon();
  virtual void Refresh() = 0;
  // The picture of the presenter's index from the variant's list of the images data module.
  virtual QImage ProductPicture(int Index) const = 0;
  virtual std::vector<QIcon> TreeIcons() const { return {}; }
  // The header strip with the caption and the reset button.
  QWidget* HeaderPanel(const QString& Caption);
  QGroupBox* RefrigerantGroup();
  QGroupBox* PowerSupplyGroup();
  // "Select model:" with the tree and its clear button.
  QWidget* ModelRow();
  QScrollArea* PictureArea();
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  TMinMaxPanel* FMinMaxPanel = nullptr;
  QLabel* FLabel1 = nullptr;
  QToolButton* FBtnReset = nullptr;
  QGroupBox* FGBRefrigerant = nullptr;
  TCheckedComboBox* FCBRefrigerant = nullptr;
  QGroupBox* FGBPowerSupply = nullptr;
  QRadioButton* FRB50 = nullptr;
  QRadioButton* FRB60 = nullptr;
  QRadioButton* FRBDC = nullptr;
  TCheckedComboBox* FCBPowerCode = nullptr;
  QLabel* FLblDualHint = nullptr;
  QGroupBox* FGBProductFilters = nullptr;
  QLabel* FLblSelectModel = nullptr;
  TTreeComboBox* FModelTree = nullptr;
  QToolButton* FClearModelBtn = nullptr;
  QCheckBox* FCBDiscontinued = nullptr;
  QScrollArea* FPanelInfo = nullptr;
  QLabel* FImageProduct = nullptr;

private:
  void ShowTree();
  void UpdateDropDownHeight();
};

} // namespace fp
