/*
 * Lays out the fields of one rating condition and passes each edit to a TNewRatingPresenter, which
 * the dialog holds by pointer and does not own. Texts go over as they are typed, numbers in SI
 * units when their field is left. The presenter answers through OnChanged, and Refresh writes its
 * values back with FInternalCall set, so those writes are not sent round again. Until SetPresenter
 * is called, the edit handlers do nothing. OK closes the dialog when the presenter accepts the
 * values and otherwise leads to the field it names.
 */
#include "app/DNewRating.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "properties/UTranslate.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// A field with its unit label beside it.
QWidget* WithUnit(TLabeledNumericalInput* Input) {
  // Created without a parent: the grid adopts the row when it is added, and the row's layout takes
  // over the input and its unit label.
  auto* row = new QWidget();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Input);
  layout->addWidget(Input->EditLabel());
  layout->addStretch(1);
  return row;
}

} // namespace

TNewRatingDlg::TNewRatingDlg(TUnitController* Units, QWidget* Parent) : QDialog(Parent), FUnits(Units) {
  setObjectName(QStringLiteral("NewRatingDlg"));
  setWindowTitle(Q(fp::tr("New Rating Condition")));
  auto* main = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  main->addLayout(grid);

  LblCategory = new QLabel(Q(fp::tr("Category:")), this);
  EditCategory = new QLineEdit(this);
  EditCategory->setObjectName(QStringLiteral("EditCategory"));
  LblRatingName = new QLabel(Q(fp::tr("Rating name:")), this);
  EditName = new QLineEdit(this);
  EditName->setObjectName(QStringLiteral("EditName"));
  // Room for a category or name of about thirty characters.
  for (QLineEdit* edit : {EditCategory, EditName})
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30);
  grid->addWidget(LblCategory, 0, 0);
  grid->addWidget(EditCategory, 0, 1);
  grid->addWidget(LblRatingName, 1, 0);
  grid->addWidget(EditName, 1, 1);

  LblTe = new QLabel(Q(fp::tr("Evaporating temperature:")), this);
  EditTe = NumericInput(TNewRatingPresenter::rfTe, QStringLiteral("EditTe"));
  // Both radio buttons have the dialog as parent, which makes Qt treat them as one exclusive pair.
  // Putting either into a row widget of its own would break that.
  RBDTsh = new QRadioButton(Q(fp::tr("Superheat")), this);
  RBDTsh->setObjectName(QStringLiteral("RBDTsh"));
  EditDTsh = NumericInput(TNewRatingPresenter::rfDTsh, QStringLiteral("EditDTsh"));
  RBRGT = new QRadioButton(Q(fp::tr("Return gas temperature")), this);
  RBRGT->setObjectName(QStringLiteral("RBRGT"));
  EditRGT = NumericInput(TNewRatingPresenter::rfRGT, QStringLiteral("EditRGT"));
  LblTc = new QLabel(Q(fp::tr("Condensing temperature:")), this);
  EditTc = NumericInput(TNewRatingPresenter::rfTc, QStringLiteral("EditTc"));
  LblDTsc = new QLabel(Q(fp::tr("Subcooling:")), this);
  EditDTsc = NumericInput(TNewRatingPresenter::rfDTsc, QStringLiteral("EditDTsc"));
  const std::pair<QWidget*, TLabeledNumericalInput*> rows[] = {
      {LblTe, EditTe}, {RBDTsh, EditDTsh}, {RBRGT, EditRGT}, {LblTc, EditTc}, {LblDTsc, EditDTsc}};
  // Rows 0 and 1 hold category and name, so the five numeric rows run from 2 to 6.
  int row = 2;
  for (const auto& [caption, input] : rows) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(WithUnit(input), row, 1);
    ++row;
  }
  grid->setColumnStretch(1, 1);

  auto* buttons = new QDialogButtonBox(this);
  OKBtn = buttons->addButton(Q(fp::tr("OK")), QDialogButtonBox::AcceptRole);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = buttons->addButton(Q(fp::tr("Cancel")), QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  main->addWidget(buttons);
  // Connected to the check and not straight to accept, since a refused entry must keep the dialog
  // open.
  connect(OKBtn, &QPushButton::clicked, this, &TNewRatingDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  // textEdited reports typing and not setText, so writes by Refresh stay silent here even without
  // the flag.
  connect(EditCategory, &QLineEdit::textEdited, this, [this](const QString& Text) {
    if (FPresenter != nullptr && !FInternalCall)
      FPresenter->SetCategory(Text.toStdString());
  });
  connect(EditName, &QLineEdit::textEdited, this, [this](const QString& Text) {
    if (FPresenter != nullptr && !FInternalCall)
      FPresenter->SetName(Text.toStdString());
  });
  // One connection serves both buttons: choosing RBDTsh switches RBRGT off, which arrives here as
  // false.
  connect(RBRGT, &QRadioButton::toggled, this, [this](bool Checked) {
    if (FPresenter != nullptr && !FInternalCall)
      FPresenter->SetRGTChosen(Checked);
  });
  setTabOrder(EditCategory, EditName);
  EditCategory->setFocus();
}

// Creates one numeric field and ties it to its presenter field. Superheat and subcooling are
// differences, with their own unit family and a lower limit of 0; the other three are temperatures
// and may be negative. FUnits must already be set, which the constructor's initializer list sees
// to.
TLabeledNumericalInput* TNewRatingDlg::NumericInput(TNewRatingPresenter::TField Field, const QString& Name) {
  auto* input = new TLabeledNumericalInput(this);
  input->setObjectName(Name);
  input->SetUnitController(FUnits);
  const bool difference = Field == TNewRatingPresenter::rfDTsh || Field == TNewRatingPresenter::rfDTsc;
  input->SetUnitFamily(difference ? TUnitConvFamilyType::ufTemperatureDifference : TUnitConvFamilyType::ufTemperature);
  input->Handler().SetDecimals(1);
  input->Handler().SetSignificantDigits(4);
  input->Handler().SetValidate(TValidate::vaSilent);
  // Superheat and subcooling are never negative; every other limit is that of the quantity.
  if (difference)
    input->Handler().SetMinInSI(0.0);
  // The value goes over when the field is left, not at each key, so a half-typed number does not
  // reach the presenter. OKBtnClick relies on this signal.
  connect(input, &TCustomNumericalInput::exited, this, [this, input, Field] {
    if (FPresenter != nullptr && !FInternalCall)
      FPresenter->SetValue(Field, input->ValueInSI());
  });
  return input;
}

// Maps a presenter field to its widget, for writing values in Refresh and for moving the focus
// after a refused OK. A new numeric field needs a case here, or the final return would hand out
// EditCategory in its place.
QWidget* TNewRatingDlg::FieldWidget(TNewRatingPresenter::TField Field) const {
  switch (Field) {
  case TNewRatingPresenter::rfCategory:
    return EditCategory;
  case TNewRatingPresenter::rfName:
    return EditName;
  case TNewRatingPresenter::rfTe:
    return EditTe;
  case TNewRatingPresenter::rfDTsh:
    return EditDTsh;
  case TNewRatingPresenter::rfRGT:
    return EditRGT;
  case TNewRatingPresenter::rfTc:
    return EditTc;
  case TNewRatingPresenter::rfDTsc:
    return EditDTsc;
  }
  return EditCategory;
}

// Takes over the presenter's OnChanged, replacing an earlier callback, so one presenter drives one
// dialog at a time. The Refresh at the end shows values set before the binding.
void TNewRatingDlg::SetPresenter(TNewRatingPresenter& Presenter) {
  FPresenter = &Presenter;
  FPresenter->OnChanged = [this] { Refresh(); };
  Refresh();
}

void TNewRatingDlg::Refresh() {
  if (FPresenter == nullptr)
    return;
  // Unlike textEdited, toggled also fires for setChecked from code, so the flag must be up before
  // the radio buttons are set.
  FInternalCall = true;
  setWindowTitle(Q(FPresenter->Caption()));
  LblTc->setText(Q(FPresenter->TcCaption()));
  // Written just when the text differs: setText moves the cursor to the end, which would disturb
  // someone typing in the middle of a name.
  if (EditCategory->text().toStdString() != FPresenter->Category())
    EditCategory->setText(Q(FPresenter->Category()));
  if (EditName->text().toStdString() != FPresenter->Name())
    EditName->setText(Q(FPresenter->Name()));
  // The cast is unchecked and holds because FieldWidget returns numeric inputs for these five
  // fields. Do not add rfCategory or rfName to the list.
  for (auto field : {TNewRatingPresenter::rfTe, TNewRatingPresenter::rfDTsh, TNewRatingPresenter::rfRGT,
                     TNewRatingPresenter::rfTc, TNewRatingPresenter::rfDTsc})
    static_cast<TLabeledNumericalInput*>(FieldWidget(field))->SetValueInSI(FPresenter->Value(field));
  // Both calls are needed. Qt ignores unchecking the checked button of an exclusive pair, so when
  // superheat is chosen after return gas the first call changes nothing and checking RBDTsh does
  // the switch.
  RBRGT->setChecked(FPresenter->RGTChosen());
  RBDTsh->setChecked(!FPresenter->RGTChosen());
  EditDTsh->setEnabled(FPresenter->DTshEnabled());
  EditRGT->setEnabled(FPresenter->RGTEnabled());
  FInternalCall = false;
}

// Enter can press the default button while the cursor is still in a field. Clearing the focus
// makes that field report its value through exited, so OKClicked judges what the user sees.
void TNewRatingDlg::OKBtnClick() {
  // A field still being typed in takes its value first.
  if (QWidget* focused = focusWidget())
    focused->clearFocus();
  // On refusal the dialog stays open with the focus on the field the presenter names. Without a
  // presenter there is nothing to check and the dialog accepts.
  if (FPresenter != nullptr && !FPresenter->OKClicked()) {
    QWidget* field = FieldWidget(FPresenter->FocusField());
    field->setFocus();
    // Selects the old entry so that typing replaces it; a widget that is not a QLineEdit just gets
    // the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
      edit->selectAll();
    return;
  }
  accept();
}

} // namespace fp
