#pragma once
// The product families a line offers for one kind of component, with a picture and a
// description of the family under the mouse; the engineer drags a family onto the line (or
// double-clicks it). For valve stations it shows the user's favourite stations and the
// catalogue's quick-selection stations of the line type as two picture lists instead. It also
// tells the line screen whether a kind of component has any product to offer at all.

#include <QListWidget>
#include <QStyledItemDelegate>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "equations/CQVZFavorite.h"
#include "model/UComponentFunction.h"
#include "session/CFamilyList.h"

class QLabel;
class QMimeData;
class QPlainTextEdit;
class QTabWidget;

namespace fp {

class TACSelectionLine;
class TFrameProductFamilies;

// Draws a family entry: its small pipe or fitting icon, its text, and the text of a family whose
// refrigerant usage is not certain in a warning red.
class TFamilyItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

  // The fixed entry height (17, or 16 for pipes and fittings).
  int ItemHeight = 17;
};

// A list the frame drags its families and stations from.
class TFamilyDragList : public QListWidget {
  Q_OBJECT
public:
  TFamilyDragList(TFrameProductFamilies& Frame, QWidget* Parent = nullptr);

protected:
  // What a drag of the pressed family or station carries: its name as text.
  QMimeData* mimeData(const QList<QListWidgetItem*>& Items) const override;
  void startDrag(Qt::DropActions SupportedActions) override;

private:
  TFrameProductFamilies& FFrame;
};

class TFrameProductFamilies : public QWidget {
  Q_OBJECT
public:
  // Roles of the list entries: the family item (TFamilyListItem*), the small icon index and
  // whether the family's refrigerant usage is certain; the station entries hold their favourite.
  static constexpr int FamilyItemRole = Qt::UserRole + 1;
  static constexpr int IconRole = Qt::UserRole + 2;
  static constexpr int UncertainRole = Qt::UserRole + 3;
  static constexpr int FavoriteRole = Qt::UserRole + 4;

  explicit TFrameProductFamilies(QWidget* Parent = nullptr);
  ~TFrameProductFamilies() override;

  // Empties both modes: the lists, the picture and description, the current family.
  void Clear();
  // The families of a kind in the line (valve stations for stMultifunction). With none left
  // and ErrorOnNoFamily, the information box with the reasons.
  void FillFamilyList(TACComponentSelectionType CompSelectionType, bool ErrorOnNoFamily);
  // Whether the kind has any family (or station) to offer in the line; ShowWarnings shows the
  // error box of a refrigerant that valve stations refuse.
  bool FamilyHasProducts(TACComponentSelectionType CompSelectionType, bool ShowWarnings);
  // Selects the entry of the current family's display text; a family the list does not hold
  // (a reopened selection's) is added for CompFunc.
  void SelectFamily(TACComponentFunction CompFunc);
  void SelectFirstFamily(TACComponentFunction CompFunc);
  void UpdateFamilyProductInfo(TFamilyListItem* AListItem);
  // Gives the list the room its entries need and the description the rest.
  void ResizeFrame();

  TACSelectionLine* SelectionLine() const { return FSelectionLine; }
  void SetSelectionLine(TACSelectionLine* Value) { FSelectionLine = Value; }
  const std::string& CurrentFamily() const { return FCurrentFamily; }
  void SetCurrentFamily(const std::string& Value) { FCurrentFamily = Value; }
  const std::string& CurrentFamilyDisplay() const { return FCurrentFamilyDisplay; }
  void SetCurrentFamilyDisplay(const std::string& Value) { FCurrentFamilyDisplay = Value; }
  bool EnableDragging() const { return FEnableDragging; }
  void SetEnableDragging(bool Value);
  // The picture of the entry being dragged.
  const QImage& DraggedImage() const { return FDraggedImage; }
  TQVZFavorite* SelectedFavorite() const { return FSelectedFavorite; }
  bool QVZCreatedFromFavorite() const { return FQVZCreatedFromFavorite; }

  // The selected entry's family (none in valve-station mode or without a selection).
  TFamilyListItem* SelectedFamily() const;
  std::string TranslatedName() const;
  bool QVZSelection() const;
  QImage ProductFamilyBitmap() const;
  // The reasons of the last fill why families are not offered.
  const std::vector<std::string>& Reasons() const { return FReasons; }
  const TFamilyList& FamilyList() const { return FFamilyList; }

  // What a drag of the current entry carries: the family's name (a station's name) as plain
  // text; none without a current entry.
  std::unique_ptr<QMimeData> DragData() const;

  // ---- the controls ----
  QWidget* PanelComponent = nullptr;
  QLabel* HeaderProductFamilies = nullptr;
  QLabel* ImageProductFamily = nullptr;
  TFamilyDragList* LBProductFamilies = nullptr;
  QPlainTextEdit* MemoProductDescription = nullptr;
  QWidget* PanelQVZ = nullptr;
  QTabWidget* PCQVZ = nullptr;
  // Over the tabs: the note of a refrigerant the catalogue is unsure of (hidden without one).
  QLabel* LblQVZUsage = nullptr;
  TFamilyDragList* LVFavorites = nullptr;
  TFamilyDragList* LVQuickSelection = nullptr;

signals:
  // The engineer chose a family or a station.
  void familyChange();
  // The engineer double-clicked a family or a station (with dragging on).
  void lbDblClick();

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  friend class TFamilyDragList;

  void ShowFamilyMode(bool Families);
  void FillValveStationLists();
  bool CheckValveStationRefrigerant(bool ShowWarnings);
  void AddStationItem(QListWidget& List, TQVZFavorite& Favorite);
  // The list asks its column for the width of its widest entry.
  void FitColumnToEntries();
  std::string Refrigerant() const;
  TLineType LineType() const;

  void FamilyEntered(QListWidgetItem* Item);
  void FamilyLeft();
  void FamilyClicked();
  void FamilyPressed();
  void FamilyDoubleClicked();
  void UpdateCurrentFamily();
  void UpdateDraggedImage();
  void StationClicked(QListWidgetItem* Item);
  void StationDoubleClicked(QListWidgetItem* Item);
  void StationPressed(QListWidgetItem* Item);
  TQVZFavorite* ChosenFavorite() const;

  TFamilyList FFamilyList;
  TACSelectionLine* FSelectionLine = nullptr;
  std::string FCurrentFamily;
  std::string FCurrentFamilyDisplay;
  TFamilyListItem* FCurListItem = nullptr;
  bool FEnableDragging = false;
  QImage FDraggedImage;
  TQVZFavorite* FSelectedFavorite = nullptr;
  TQVZLineFavoriteList FQuickSelList;
  bool FQVZCreatedFromFavorite = false;
  std::vector<std::string> FReasons;
  TFamilyItemDelegate* FDelegate = nullptr;
  QWidget* FPanelProdPic = nullptr;
  QWidget* FPanelProductFamiliesText = nullptr;
};

} // namespace fp
