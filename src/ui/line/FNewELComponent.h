#pragma once
// The page of an electronic-controls selection: the product types of one table of the
// electronic-controls catalogue with their picture and description, the products of the chosen
// type with their attributes, and the chosen products with their quantities, with links to the
// documentation and visuals of a chosen product's code number in the maker's online catalogue.
// Without the catalogue the page says so and keeps the selection as it is.

#include <QStyledItemDelegate>

#include <functional>
#include <memory>

#include "ui/foundation/CSelectionFrame.h"
#include "ui/foundation/URLLabel.h"
#include "ui/line/UELControlsScreen.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace fp {

class TMinMaxPanel;

// The quantity cells of the chosen products: a spin editor from 0 to 1000.
class TQuantityDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;
};

// A link label that asks for its address when pressed and opens only secure addresses.
class TELLinkLabel : public TURLLabel {
  Q_OBJECT
public:
  using TURLLabel::TURLLabel;
  QString Target() override;
  std::function<void()> OnPressed;

protected:
  void mousePressEvent(QMouseEvent* Event) override;
};

class TFrameNewELComponent : public TSelectionFrame {
  Q_OBJECT
public:
  // Lookup: the online look-up of a code number's links (none: the configured catalogue's).
  explicit TFrameNewELComponent(QWidget* Parent = nullptr, TWebLinkLookup Lookup = {});
  ~TFrameNewELComponent() override;

  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;
  void RefreshSelection() override {}
  void RefreshStyle() override {}
  void RefreshRefrigerants() override {}
  // One band of the chosen products under the table's caption, when there are any.
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList& BandList) override {}
  void GetBOM(TBomList& AList) override {}

  TELControlsScreen& Screen() { return FScreen; }
  // The buttons, the family list and the link labels.
  void AddSelected();
  void DeleteSelected();
  void FamilyChanged(int Index);
  void FetchLinks();

  QLabel* LblNoTable = nullptr;
  // The caption on top of the left column; its arrow folds the column away.
  TMinMaxPanel* PanelLeftTop = nullptr;
  QComboBox* CBProductFamily = nullptr;
  QLabel* ImageFamily = nullptr;
  QPlainTextEdit* MemoProductDescription = nullptr;
  QTableView* SGProducts = nullptr;
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnDelete = nullptr;
  QTableView* SGSelections = nullptr;
  QWidget* PanelCodeNum = nullptr;
  TELLinkLabel* URLLabelDoc = nullptr;
  TELLinkLabel* URLLabelVisual = nullptr;

private:
  void BuildControls();
  void FillProducts();
  void FillSelections();
  void FitSelectionGrid();
  int SelectedChosenRow() const;

  TELControlsScreen FScreen;
  QStandardItemModel* FProducts = nullptr;
  QStandardItemModel* FSelections = nullptr;
  bool FInternalCall = false;
};

} // namespace fp
