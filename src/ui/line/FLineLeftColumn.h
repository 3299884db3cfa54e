#pragma once
// The line screen's left column: what the line is (its system and line type, with the system's
// diagram as hint) and its refrigerant at the top; below, the product types the line offers as
// icons and the families of the chosen type, from which the engineer drags a family onto the
// line grid. The column keeps which type and family are chosen; the line screen asks it for the
// chosen family and the refrigerant in the box, and learns of a new choice by its signals. It
// can be folded to its button, giving the line grid the room.

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/UComponentFunction.h"
#include "ui/line/ULinePresenter.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSplitter;
class QToolButton;

namespace fp {

class TFrameProductFamilies;
class TVarnoltRefrigerantList;

// A product type of the product list.
struct TProductItem {
  TACComponentSelectionType CompType = TACComponentSelectionType::stControlValve;
};

class TFrameLineLeftColumn : public QWidget {
  Q_OBJECT
public:
  // The column's width beside the line grid.
  static constexpr int ColumnWidth = 411;

  // Presenter: the line screen's, whose line the column shows and which decides the product
  // types offered (not owned). Refrigerants: the session's master list (not owned; none offers
  // only the line's own).
  TFrameLineLeftColumn(QWidget* Parent, const TLinePresenter& Presenter, const TVarnoltRefrigerantList* Refrigerants);
  ~TFrameLineLeftColumn() override;

  // The line was opened: the families frame follows it; the refrigerant box is fixed for a
  // transcritical line (its refrigerant is the conditions' own).
  void ShowLine(bool Transcritical);
  // While the line screen opens a line, a chosen product type fills its families without
  // choosing the first of them.
  void SetOpening(bool Value) { FOpening = Value; }

  // ---- what the line is ----
  // "<system> - <line>", shrunk to the column's width; the hint shows the system's diagram.
  void UpdateSystemLabel();

  // ---- the refrigerant ----
  // The box offers every allowed refrigerant of the master list.
  void FillRefrigerants();
  // Shows RNum in the box without telling anyone; a refrigerant not offered is added.
  void SelectRefrigerant(const std::string& RNum);
  // The refrigerant number shown in the box; empty when none is.
  std::string RefrigerantOfCB() const;
  // The master list was changed: the box offers it anew and keeps its refrigerant, or falls back
  // to R134a (true: the line must take it).
  bool RefreshRefrigerants();

  // ---- product types and families ----
  // The product types the line offers, as icons; the type and family shown stay chosen when the
  // new list still offers them.
  void FillProductTypes();
  void ArrangeProductIcons();
  void LVProductsSelectItem(QListWidgetItem* Item);
  std::vector<TACComponentSelectionType> OfferedProductTypes() const;
  // The family chosen now: of the chosen product type, or a valve station; none without a type.
  bool ChosenFamily(TLineFamilyChoice& Choice) const;
  // The component function of the chosen family (a station's own), 0 when none is chosen.
  TACComponentFunction ChosenFunction() const;
  // No product type and no family chosen (the line was emptied).
  void ClearChoice();

  // ---- the controls ----
  QWidget* PanelSLRTop = nullptr;
  QToolButton* BtnCollapseLeft = nullptr;
  QLabel* LblSys = nullptr;
  QLabel* LblRefrigerant = nullptr;
  QComboBox* CBRefrigerant = nullptr;
  QWidget* PanelLeftClient = nullptr;
  QSplitter* SplitterHorz = nullptr;
  QWidget* PanelProducts = nullptr;
  QListWidget* LVProducts = nullptr;
  TFrameProductFamilies* FProductFamilies = nullptr;

signals:
  // The engineer chose another refrigerant in the box.
  void refrigerantChosen();
  // Another family was chosen; a family was double-clicked (it goes to the end of the line).
  void familyChange();
  void familyDoubleClicked();
  // The column was folded (true) or opened again.
  void collapsed(bool Collapsed);

protected:
  // The product icons take their grid anew whenever their list changes size (also at the first
  // showing, when the list gets its real height).
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void BuildControls();
  void WireEvents();

  const TLinePresenter& FPresenter;
  const TVarnoltRefrigerantList* FRefrigerants;
  std::vector<std::unique_ptr<TProductItem>> FProductItemList;
  TProductItem* FCurrentProduct = nullptr;
  // The product type and family the engineer last looked at (the family empty when none was).
  struct TLookedAt {
    TACComponentSelectionType Type;
    std::string Family;
    std::string FamilyDisplay;
    int Function = 0;
    // The valve stations' tab in view (favourites or quick selection); -1 for other kinds.
    int StationPage = -1;
  };
  std::optional<TLookedAt> FLookedAt;
  // The box is filled or set by the program, not chosen by the engineer.
  bool FInternalCall = false;
  bool FOpening = false;
};

} // namespace fp
