#pragma once
// The results part of the valve-station screens: a drawing of the station's housing with a button
// per module position and the flow path through them, between the pictures of the line's two
// ends, and under it the results grid with a column per element of the station (house inlet,
// modules, house outlet) standing under its button: each element's share of the station's
// pressure drop as a bar, its result values, its warning icon with the reason in a balloon, the
// station's totals and, for a line of several items, the line's. The opening degree of a module
// set by hand may be edited in its cell; the owner applies it.

#include <QDoubleSpinBox>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "ui/foundation/UNumericInputLogic.h"
#include "ui/foundation/UPictureList.h"
#include "ui/line/UQVZResultsGrid.h"

class QLabel;
class QScrollArea;
class QTableWidget;

namespace fp {

class TAdvSGExportToExcelMenu;
class TCanvasPanel;
class TQVZModuleButton;

// The editor of a number in a grid cell (an opening degree, a pipe's length): a spin box that
// filters keys as a numeric field does and lets any pasted text stand, so that text which is no
// number can be refused with a message when the edit ends instead of vanishing key by key.
// Numbers are read as a numeric field reads them and written in the user's number format.
class TOpeningDegreeEdit : public QDoubleSpinBox {
  Q_OBJECT
public:
  explicit TOpeningDegreeEdit(QWidget* Parent = nullptr);
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  QValidator::State validate(QString& Input, int& Pos) const override;
  double valueFromText(const QString& Text) const override;
  QString textFromValue(double Value) const override;
  void fixup(QString& Input) const override;
  // The text the engineer typed, or the shown number when a step replaced it.
  QString EnteredText() const;
  // EnteredText as the engineer's keys typed it (TTextAsTyped), which a refusal quotes.
  QString EnteredTextAsTyped() const;
  void stepBy(int Steps) override;
  // What the engineer typed or stepped to (EnteredText); none while the field shows the number it
  // was given. The spin box reads a typed number when it loses the focus, to a menu as well.
  std::optional<QString> Edited() const;
  // Text in the field as the engineer typed it (an editor opened again over the same cell).
  void TypeAgain(const QString& Text);

protected:
  void keyPressEvent(QKeyEvent* Event) override;

private:
  std::optional<QString> FTyped;
  bool FEdited = false;
  TTextAsTyped FAsTyped;
};

// The cells of the grid: the share bars of the distribution row, the result icons centred, and
// the opening-degree editor of the editable cells, whose end goes to the grid's logic.
class TQVZCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  TQVZCellDelegate(TQVZResultsGrid& Grid, QObject* Parent);
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;

  // Colour of the share bars.
  static const QColor BarColor;

private:
  TQVZResultsGrid& FGrid;
};

class TFrameQVZResultsGrid : public QWidget {
  Q_OBJECT
public:
  // Background of the cells the engineer may edit.
  static const QColor EditableColor;
  // Text of an element with warnings or errors.
  static const QColor WarningTextColor;
  // Roles of the grid's items: the bar value of the distribution row, the result icon.
  static constexpr int BarRole = Qt::UserRole + 1;
  static constexpr int IconRole = Qt::UserRole + 2;

  // Columns: the result-column catalogue (none: the line screens' services).
  explicit TFrameQVZResultsGrid(QWidget* Parent = nullptr, TColumnHandlerList* Columns = nullptr);
  ~TFrameQVZResultsGrid() override;

  TQVZResultsGrid& Grid() { return *FGrid; }
  const TQVZResultsGrid& Grid() const { return *FGrid; }

  // ---- the station (Index: module position 1..6) ----
  void UpdateModules(const TACSelectionLine& ASelectionLine) { FGrid->UpdateModules(ASelectionLine); }
  void UpdateModules(const TQVZValve& AValve) { FGrid->UpdateModules(AValve); }
  void UpdateHouse(int Index, const TQVZDBHouse& AHouse, TLineType LineType) { FGrid->UpdateHouse(Index, AHouse, LineType); }
  void UpdateHouseAndCode(int Index, const TQVZDBHouse& AHouse, bool IsExpansion, const TTypeCode& ATypeCode,
                          TLineType LineType) {
    FGrid->UpdateHouseAndCode(Index, AHouse, IsExpansion, ATypeCode, LineType);
  }
  bool SetSelectedModuleCode(int Index, TModuleCode Value, TLineType LineType, bool IsExpansion) {
    return FGrid->SetSelectedModuleCode(Index, Value, LineType, IsExpansion);
  }
  bool SetSelectedModuleCategory(int Index, TQVZModuleCategory ACategory, TLineType LineType, TModuleCode AModuleCode) {
    return FGrid->SetSelectedModuleCategory(Index, ACategory, LineType, AModuleCode);
  }
  TQVZDBModule* SelectedModule(int Index) const { return FGrid->SelectedModule(Index); }
  TQVZModuleCategory SelectedCategory(int Index) const { return FGrid->SelectedCategory(Index); }
  TACComponentSelectionType SelectedCompSelType(int Index) const { return FGrid->SelectedCompSelType(Index); }
  bool ModuleVisible(int Index) const { return FGrid->ModuleVisible(Index); }
  bool EnabledMenu(int Index) const { return FGrid->EnabledMenu(Index); }
  void SetEnabledMenu(int Index, bool Value) { FGrid->SetEnabledMenu(Index, Value); }
  // The picture of the position's module, as its menu shows it.
  void GetButtonBitmap(int Index, QImage& Image) const;
  // No menus, white buttons: the station is only shown.
  void DisableButtons() { FGrid->DisableButtons(); }
  // The pictures and captions of the line's two ends.
  void UpdateLineEndBitmaps(TSystemType SystemType, TLineType LineType);
  // See TQVZResultsGrid::FillGrid; then the grid, its column widths and the drawing follow.
  void FillGrid(const TQVZDBHouse& AHouse, bool HasExpansionValve, const TACSelectionLine* ALine, bool ShowLineTotal,
                TLineType ALineType, TSystemType SystemType, double DTsat, double DPbar);

  int ItemsInGridCnt() const { return FGrid->ItemsInGridCnt(); }
  // The width the grid needs without scrolling, and the height of the whole frame.
  int ResultWidth() const;
  int MinimumHeight() const;
  int ResultHeight() const { return FResultHeight; }
  // The frame keeps the height of all its rows, and of the grid's scroll bar under them while the
  // columns are wider than the frame.
  void ShowAllRows();
  bool HideEdit() const { return FGrid->HideEdit(); }
  void SetHideEdit(bool Value);

  // Validation of a module category by the owner (passed through unchanged).
  void SetOnValidateModule(TQVZModuleHandler::TValidateCategoryEvent Value) { FGrid->OnValidateModule = std::move(Value); }

  TQVZModuleButton* Button(int Index) const;
  QTableWidget* SGQVZResults = nullptr;
  // The strip over the columns (a scroll area without bars, moved by the grid's) and the
  // drawing in it.
  QWidget* PanelImageParent = nullptr;
  QWidget* PanelStrip = nullptr;
  QWidget* PanelQVZImageLeft = nullptr;
  QLabel* ImageQVZLeft = nullptr;
  TCanvasPanel* PanelQVZ = nullptr;
  QWidget* PanelQVZImageRight = nullptr;
  QLabel* ImageQVZRight = nullptr;
  // The module pictures of the position menus.
  TPictureList ILQVZButtons;

signals:
  // A module was chosen on a position's button.
  void moduleClick(TQVZModuleHandler* Sender);
  // An editable cell was changed: the element's index, the value in the column's unit, the row.
  void gridPropertyChanged(int Index, double Value, const TSelectionGridItem* Item);

private:
  void FillTable();
  void PlaceStrip(const std::vector<int>& Widths);
  void PanelQVZPaint();
  void FollowScrollBar();

  std::unique_ptr<TQVZResultsGrid> FGrid;
  std::array<TQVZModuleButton*, 6> FButtons{};
  std::unique_ptr<TAdvSGExportToExcelMenu> FSGExport;
  int FResultHeight = 0;
  bool FShowsAllRows = false;
  QScrollArea* FStripArea = nullptr;
};

} // namespace fp
