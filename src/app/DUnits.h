#pragma once
// The unit-set dialog: the display unit of every kind of quantity in the chosen unit set, and the
// user's own unit sets beside them. The rules live in TUnitsPresenter; this widget lays them out.

#include <QDialog>

#include <memory>
#include <vector>

#include "app/CUnitsPresenter.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace fp {

class TSetListPanel;

class TUnitsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TUnitsDlg(QWidget* Parent = nullptr);
  ~TUnitsDlg() override;

  // Binds the families and the unit sets (neither owned) and shows the current set.
  void InitUnitSets(TUnitFamilies& UnitFamilies, TUnitConvSetList& UnitSets);
  TUnitsPresenter& Presenter() const { return *FPresenter; }

  // The close box and Escape apply like OK (the dialog has no Cancel); the dialog stays open
  // when the user cancelled naming a new set.
  void reject() override;

  TSetListPanel* GBAvailableUnitSets = nullptr;
  QLineEdit* EditUnitSetName = nullptr;
  QPushButton* BtnAddUnitSet = nullptr;
  QListWidget* LBUnitSets = nullptr;
  QPushButton* BtnRenameUnitSet = nullptr;
  QPushButton* BtnDeleteUnitSet = nullptr;
  QPushButton* OKBtn = nullptr;
  // The unit drop-down list of each visible family, in family order.
  std::vector<QComboBox*> FUnitSelectors;

private:
  void Refresh();
  void OKBtnClick();

  std::unique_ptr<TUnitsPresenter> FPresenter;
  QFormLayout* FRowsLayout = nullptr;
  bool FInternalCall = false;
};

} // namespace fp
