#pragma once
// The dialog in which the user enters or edits one rating condition. The rules (the superheat and
// return gas temperature kept in step, the checks on OK) live in TNewRatingPresenter.

#include <QDialog>

#include "app/CRatingConditionsPresenter.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fp {

class TLabeledNumericalInput;
class TUnitController;

class TNewRatingDlg : public QDialog {
  Q_OBJECT
public:
  // Units (not owned) gives the fields their display units.
  explicit TNewRatingDlg(TUnitController* Units, QWidget* Parent = nullptr);

  // Binds the presenter (not owned; SetRating has filled it) and shows its values.
  void SetPresenter(TNewRatingPresenter& Presenter);
  TNewRatingPresenter* Presenter() const { return FPresenter; }

  QLabel* LblCategory = nullptr;
  QLineEdit* EditCategory = nullptr;
  QLabel* LblRatingName = nullptr;
  QLineEdit* EditName = nullptr;
  QLabel* LblTe = nullptr;
  TLabeledNumericalInput* EditTe = nullptr;
  QRadioButton* RBDTsh = nullptr;
  TLabeledNumericalInput* EditDTsh = nullptr;
  QRadioButton* RBRGT = nullptr;
  TLabeledNumericalInput* EditRGT = nullptr;
  QLabel* LblTc = nullptr;
  TLabeledNumericalInput* EditTc = nullptr;
  QLabel* LblDTsc = nullptr;
  TLabeledNumericalInput* EditDTsc = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

private:
  TLabeledNumericalInput* NumericInput(TNewRatingPresenter::TField Field, const QString& Name);
  QWidget* FieldWidget(TNewRatingPresenter::TField Field) const;
  void Refresh();
  void OKBtnClick();

  TUnitController* FUnits;
  TNewRatingPresenter* FPresenter = nullptr;
  bool FInternalCall = false;
};

} // namespace fp
