#pragma once
// The panel of named sets beside the unit-set and the preferences dialog's contents: a name
// field with its "Add" button, the list of sets and the rename and delete buttons, all wired to
// the dialog's presenter.

#include <QGroupBox>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace fp {

class TNamedSetsPresenter;

// The texts of the panel (translated) and the object names of its controls.
struct TSetListPanelTexts {
  QString Caption;        // "Available unit sets:"
  QString NameLabel;      // "Name unit set:"
  QString Add;            // "Add unit set"
  QString Rename;         // "Rename unit set..."
  QString Delete;         // "Delete unit set..."
  QString ObjectSuffix;   // "UnitSet": EditUnitSetName, BtnAddUnitSet, BtnRenameUnitSet ...
  QString ListName;       // "LBUnitSets"
};

class TSetListPanel : public QGroupBox {
  Q_OBJECT
public:
  TSetListPanel(const TSetListPanelTexts& Texts, QWidget* Parent = nullptr);

  // Binds the presenter (not owned, may be nullptr) that the controls speak to.
  void SetPresenter(TNamedSetsPresenter* Presenter) { FPresenter = Presenter; }
  // Shows the presenter's list, selection, name field and usable commands.
  void Refresh();

  QLineEdit* EditName = nullptr;
  QPushButton* BtnAdd = nullptr;
  QListWidget* List = nullptr;
  QPushButton* BtnRename = nullptr;
  QPushButton* BtnDelete = nullptr;

private:
  TNamedSetsPresenter* FPresenter = nullptr;
  bool FInternalCall = false;
};

} // namespace fp
