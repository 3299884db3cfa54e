#pragma once
// The dialog that lists one collection of rating conditions as a check tree by category: the user
// hides or shows conditions, and adds, edits and deletes his own. The rules live in
// TManageRatingConditionsPresenter.

#include <QDialog>

#include "app/CRatingConditionsPresenter.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace fp {

class TLabeledNumericalLabel;
class TUnitController;

class TManageRatingConditionsDlg : public QDialog {
  Q_OBJECT
public:
  // Units (not owned) gives the values their display units.
  explicit TManageRatingConditionsDlg(TUnitController* Units, QWidget* Parent = nullptr);

  // Binds the collection (not owned) of compressors or condensing units and fills the tree.
  void SetRatings(TRatingCategories& ARatings, bool IsCondUnit);
  TManageRatingConditionsPresenter& Presenter() { return FPresenter; }

  QTreeWidget* VSTConditions = nullptr;
  QLabel* LblSuperheat = nullptr;
  QLabel* LblTc = nullptr;
  TLabeledNumericalLabel* LblTeValue = nullptr;
  TLabeledNumericalLabel* LblDTshValue = nullptr;
  TLabeledNumericalLabel* LblTcValue = nullptr;
  TLabeledNumericalLabel* LblDTscValue = nullptr;
  QPushButton* BtnAddCondition = nullptr;
  QPushButton* BtnDeleteCondition = nullptr;
  QPushButton* BtnEditCondition = nullptr;
  QPushButton* OKBtn = nullptr;

private:
  void FillTree();
  void Refresh();
  void OKBtnClick();

  TUnitController* FUnits;
  TManageRatingConditionsPresenter FPresenter;
  bool FInternalCall = false;
};

} // namespace fp
