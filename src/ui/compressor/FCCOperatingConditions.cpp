#include "ui/compressor/FCCOperatingConditions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "compressors/CRating.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CArrowButton.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/DMeanEvapTemp.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// Up to 12 characters fit into a numeric field.
constexpr int FieldWidth = 76;
// Between a caption, its field and its unit, as on the line screens: the three groups of a blend,
// with its dew and bubble point captions, fit beside the filter column at 1280 px.
constexpr int CaptionFieldSpacing = 4;

void SetItems(QComboBox& Box, const std::vector<std::string>& Items, int Index) {
  bool same = Box.count() == static_cast<int>(Items.size());
  for (int i = 0; same && i < Box.count(); ++i)
    same = Box.itemText(i) == Q(Items[static_cast<std::size_t>(i)]);
  if (!same) {
    Box.clear();
    for (const std::string& item : Items)
      Box.addItem(Q(item));
  }
  Box.setCurrentIndex(Index);
}

// A field and its unit label; the label is laid out on its own, so it is shown and hidden here.
template <class TField>
void ShowField(TField* Field, bool Visible) {
  Field->setVisible(Visible);
  Field->EditLabel()->setVisible(Visible);
}

template <class TField>
TField* NewField(QWidget* Parent, TUnitController* Units) {
  auto* field = new TField(Parent);
  field->SetUnitController(Units);
  field->setMaxLength(12);
  field->setFixedWidth(FieldWidth);
  return field;
}

} // namespace

TFrameCCOperatingConditions::TFrameCCOperatingConditions(TUnitController* Units, QWidget* Parent)
    : QWidget(Parent) {
  BuildControls(Units);
  FPresenter = std::make_unique<TCCOperatingConditionsPresenter>(TCCOpCondFields{
      FEditCapacity->Handler(), FEditTe->SaturationHandler(), FEditTeMulti->Handler(), FEditDTshEvap->Handler(),
      FEditDTshSuc->Handler(), FEditRGT->Handler(), FEditTc->SaturationHandler(), FEditTcMulti->Handler(),
      FEditDTscCond->Handler(), FEditDTscLiq->Handler(), FLblDTscTotVal->NumericValueHandler(),
      FLblTLiqVal->NumericValueHandler()});
  FPresenter->ConfigureFields();
  FMeanTempDialog = [this](TLabeledSaturationPressureInput& Edit, double& TDew) {
    TMeanEvapTempDlg dialog(this);
    dialog.SetEdit(&Edit);
    if (dialog.exec() != QDialog::Accepted)
      return false;
    TDew = dialog.TDew();
    return true;
  };
  Connect();
  Refresh();
  UpdateCBWidths();
}

TFrameCCOperatingConditions::~TFrameCCOperatingConditions() {
  // The presenter must not call into controls that are going.
  FPresenter->OnViewChanged = nullptr;
  FPresenter->OnFocusInput = nullptr;
  FPresenter->OnOpCondChanged = nullptr;
  FPresenter->OnCapacityChanged = nullptr;
}

void TFrameCCOperatingConditions::BuildControls(TUnitController* Units) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  FGBOpCond = new QGroupBox(Tr("Operating conditions:"), this);
  outer->addWidget(FGBOpCond);
  auto* columns = new QHBoxLayout(FGBOpCond);

  // Capacity and rating.
  auto* left = new QVBoxLayout();
  columns->addLayout(left);
  FGBCapacity = new QGroupBox(Tr("Required capacity:"), FGBOpCond);
  auto* capacity = new QGridLayout(FGBCapacity);
  capacity->setHorizontalSpacing(CaptionFieldSpacing);
  FCBCapacity = new QComboBox(FGBCapacity);
  FCBCapacity->addItems({Tr("Cooling capacity:"), Tr("Heating capacity:")});
  FLblCUCapacity = new QLabel(Tr("Cooling capacity:"), FGBCapacity);
  FEditCapacity = NewField<TLabeledNumericalInput>(FGBCapacity, Units);
  capacity->addWidget(FCBCapacity, 0, 0);
  capacity->addWidget(FLblCUCapacity, 0, 0);
  capacity->addWidget(FEditCapacity, 0, 1);
  capacity->addWidget(FEditCapacity->EditLabel(), 0, 2);
  FRBShowAll = new QRadioButton(Tr("Show all models"), FGBCapacity);
  FRBShowLimited = new QRadioButton(Tr("Show:"), FGBCapacity);
  FRBShowLimited->setChecked(true);
  FEditNumLim = new QSpinBox(FGBCapacity);
  FEditNumLim->setRange(1, 101);
  FEditNumLim->setValue(21);
  FEditNumLim->setFixedWidth(FieldWidth);
  FLblNumCCModels = new QLabel(Tr("models"), FGBCapacity);
  capacity->addWidget(FRBShowAll, 1, 0, 1, 3);
  capacity->addWidget(FRBShowLimited, 2, 0);
  capacity->addWidget(FEditNumLim, 2, 1);
  capacity->addWidget(FLblNumCCModels, 2, 2);
  capacity->setColumnStretch(3, 1);
  left->addWidget(FGBCapacity);

  FGBRatingCond = new QGroupBox(Tr("Rating conditions:"), FGBOpCond);
  auto* rating = new QVBoxLayout(FGBRatingCond);
  FABConditions = new TArrowButton(FGBRatingCond);
  FABConditions->SetCaption(Tr("Custom"));
  FABConditions->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  FABConditions->setMinimumHeight(TArrowButton::DefaultHeight);
  FPMConditions = new QMenu(FABConditions);
  FABConditions->SetDropDown(FPMConditions);
  rating->addWidget(FABConditions);
  left->addWidget(FGBRatingCond);
  left->addStretch(1);

  // Evaporation.
  FGBEvaporation = new QGroupBox(Tr("Evaporation:"), FGBOpCond);
  auto* evaporation = new QGridLayout(FGBEvaporation);
  evaporation->setHorizontalSpacing(CaptionFieldSpacing);
  FCBEvaporationTP = new QComboBox(FGBEvaporation);
  FEditTe = NewField<TLabeledSaturationPressureInput>(FGBEvaporation, Units);
  FLblTeMulti = new QLabel(Tr("Dew point temperature:"), FGBEvaporation);
  FEditTeMulti = NewField<TLabeledNumericalInput>(FGBEvaporation, Units);
  FLblDTshEvap = new QLabel(Tr("Useful superheat:"), FGBEvaporation);
  FEditDTshEvap = NewField<TLabeledNumericalInput>(FGBEvaporation, Units);
  FLblDTshSuc = new QLabel(Tr("Additional superheat:"), FGBEvaporation);
  FEditDTshSuc = NewField<TLabeledNumericalInput>(FGBEvaporation, Units);
  FCBRGT = new QCheckBox(Tr("Return gas temperature:"), FGBEvaporation);
  FEditRGT = NewField<TLabeledNumericalInput>(FGBEvaporation, Units);
  evaporation->addWidget(FCBEvaporationTP, 0, 0);
  evaporation->addWidget(FLblTeMulti, 0, 0);
  evaporation->addWidget(FEditTe, 0, 1);
  evaporation->addWidget(FEditTeMulti, 0, 1);
  evaporation->addWidget(FEditTe->EditLabel(), 0, 2);
  evaporation->addWidget(FEditTeMulti->EditLabel(), 0, 2);
  evaporation->addWidget(FLblDTshEvap, 1, 0);
  evaporation->addWidget(FEditDTshEvap, 1, 1);
  evaporation->addWidget(FEditDTshEvap->EditLabel(), 1, 2);
  evaporation->addWidget(FLblDTshSuc, 2, 0);
  evaporation->addWidget(FEditDTshSuc, 2, 1);
  evaporation->addWidget(FEditDTshSuc->EditLabel(), 2, 2);
  evaporation->addWidget(FCBRGT, 3, 0);
  evaporation->addWidget(FEditRGT, 3, 1);
  evaporation->addWidget(FEditRGT->EditLabel(), 3, 2);
  evaporation->setRowStretch(5, 1);
  evaporation->setColumnStretch(3, 1);
  columns->addWidget(FGBEvaporation);

  // Condensation.
  FGBCondensation = new QGroupBox(Tr("Condensation:"), FGBOpCond);
  auto* condensation = new QGridLayout(FGBCondensation);
  condensation->setHorizontalSpacing(CaptionFieldSpacing);
  FCBCondensationTP = new QComboBox(FGBCondensation);
  FEditTc = NewField<TLabeledSaturationPressureInput>(FGBCondensation, Units);
  FCBCondensationT = new QComboBox(FGBCondensation);
  FCBCondensationT->addItems(
      {Tr("Dew point temperature:"), Tr("Middle point temperature:"), Tr("Bubble point temperature:")});
  FEditTcMulti = NewField<TLabeledNumericalInput>(FGBCondensation, Units);
  FLblTAmb = new QLabel(Tr("Ambient temperature:"), FGBCondensation);
  FLblDTscCond = new QLabel(Tr("Subcooling:"), FGBCondensation);
  FEditDTscCond = NewField<TLabeledNumericalInput>(FGBCondensation, Units);
  FLblDTscLiq = new QLabel(Tr("Additional subcooling:"), FGBCondensation);
  FEditDTscLiq = NewField<TLabeledNumericalInput>(FGBCondensation, Units);
  FLblDTscTot = new QLabel(Tr("Total subcooling:"), FGBCondensation);
  FLblDTscTotVal = new TLabeledNumericalLabel(FGBCondensation);
  FLblDTscTotVal->SetUnitController(Units);
  FLblTLiq = new QLabel(Tr("Liquid temperature:"), FGBCondensation);
  // A blend's "Liquid temperature (no glide):" breaks into lines rather than widening the column:
  // a page that scrolls up and down needs that width for its scroll bar.
  FLblTLiq->setWordWrap(true);
  FLblTLiqVal = new TLabeledNumericalLabel(FGBCondensation);
  FLblTLiqVal->SetUnitController(Units);
  for (QLabel* value : {static_cast<QLabel*>(FLblDTscTotVal), static_cast<QLabel*>(FLblTLiqVal)})
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  condensation->addWidget(FCBCondensationTP, 0, 0);
  condensation->addWidget(FCBCondensationT, 0, 0);
  condensation->addWidget(FLblTAmb, 0, 0);
  condensation->addWidget(FEditTc, 0, 1);
  condensation->addWidget(FEditTcMulti, 0, 1);
  condensation->addWidget(FEditTc->EditLabel(), 0, 2);
  condensation->addWidget(FEditTcMulti->EditLabel(), 0, 2);
  condensation->addWidget(FLblDTscCond, 1, 0);
  condensation->addWidget(FEditDTscCond, 1, 1);
  condensation->addWidget(FEditDTscCond->EditLabel(), 1, 2);
  condensation->addWidget(FLblDTscLiq, 2, 0);
  condensation->addWidget(FEditDTscLiq, 2, 1);
  condensation->addWidget(FEditDTscLiq->EditLabel(), 2, 2);
  condensation->addWidget(FLblDTscTot, 3, 0);
  condensation->addWidget(FLblDTscTotVal, 3, 1);
  condensation->addWidget(FLblDTscTotVal->EditLabel(), 3, 2);
  condensation->addWidget(FLblTLiq, 4, 0);
  condensation->addWidget(FLblTLiqVal, 4, 1);
  condensation->addWidget(FLblTLiqVal->EditLabel(), 4, 2);
  condensation->setRowStretch(5, 1);
  condensation->setColumnStretch(3, 1);
  columns->addWidget(FGBCondensation);

  // Narrow side margins: the three columns with both saturation points given as pressures in
  // American units ("psia"), and a blend's German captions, fit the page beside the filter
  // column.
  for (QLayout* box : std::initializer_list<QLayout*>{capacity, rating, evaporation, condensation}) {
    const QMargins margins = box->contentsMargins();
    box->setContentsMargins(4, margins.top(), 4, margins.bottom());
  }
  const QMargins outerMargins = columns->contentsMargins();
  columns->setContentsMargins(2, outerMargins.top(), 2, outerMargins.bottom());
  columns->setSpacing(4);

  // The boxes' choices change with the refrigerant (a blend's dew and bubble points) after they
  // are first shown: each box is as wide as its choices ask (see Refresh), not as its first ones.
  for (QComboBox* box : {FCBCapacity, FCBEvaporationTP, FCBCondensationTP, FCBCondensationT}) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    KeepItemsReadable(*box);
  }

  for (QWidget* control : std::initializer_list<QWidget*>{FCBCapacity, FEditNumLim, FCBEvaporationTP,
                                                         FCBCondensationTP, FCBCondensationT, FCBRGT, FRBShowAll,
                                                         FRBShowLimited})
    control->installEventFilter(this);
}

void TFrameCCOperatingConditions::Connect() {
  TCCOperatingConditionsPresenter& p = *FPresenter;
  using enum TCCOpCondInput;
  p.OnViewChanged = [this] { Refresh(); };
  p.OnOpCondChanged = [this] { emit opCondChanged(); };
  p.OnCapacityChanged = [this] { emit capacityChanged(); };
  p.OnFocusInput = [this](TCCOpCondInput Input) {
    // The focus is taken back once the field that is being left has let it go.
    QTimer::singleShot(0, this, [this, Input] {
      if (QWidget* widget = InputWidget(Input))
        widget->setFocus(Qt::OtherFocusReason);
    });
  };
  p.OnShowMeanTempDialog = [this](double& TDew) { return FMeanTempDialog && FMeanTempDialog(*FEditTe, TDew); };
  FEditTe->SetOnGetHEvapIn([this](double& HEvapIn) { HEvapIn = FPresenter->GetEvapInletEnthalpy(); });

  FEditTe->SetOnValidate([this](double, bool& Result) { Result = FPresenter->ValidateTe(oiTe); });
  FEditTeMulti->SetOnValidate([this](double, bool& Result) { Result = FPresenter->ValidateTe(oiTeMulti); });
  FEditTc->SetOnValidate([this](double, bool& Result) { Result = FPresenter->ValidateTc(oiTc); });
  FEditTcMulti->SetOnValidate([this](double, bool& Result) { Result = FPresenter->ValidateTc(oiTcMulti); });
  connect(FEditTe, &TCustomNumericalInput::exited, this, [this] { FPresenter->TeExited(oiTe); });
  connect(FEditTeMulti, &TCustomNumericalInput::exited, this, [this] { FPresenter->TeExited(oiTeMulti); });
  connect(FEditTc, &TCustomNumericalInput::exited, this, [this] { FPresenter->TcExited(oiTc); });
  connect(FEditTcMulti, &TCustomNumericalInput::exited, this, [this] { FPresenter->TcExited(oiTcMulti); });
  connect(FEditRGT, &TCustomNumericalInput::exited, this, [this] { FPresenter->SuperheatExited(oiRGT); });
  connect(FEditDTshEvap, &TCustomNumericalInput::exited, this, [this] { FPresenter->SuperheatExited(oiDTshEvap); });
  connect(FEditDTshSuc, &TCustomNumericalInput::exited, this, [this] { FPresenter->SuperheatExited(oiDTshSuc); });
  connect(FEditDTscCond, &TCustomNumericalInput::exited, this, [this] { FPresenter->SubcoolingExited(); });
  connect(FEditDTscLiq, &TCustomNumericalInput::exited, this, [this] { FPresenter->SubcoolingExited(); });
  connect(FEditCapacity, &TCustomNumericalInput::exited, this, [this] { FPresenter->CapacityExited(); });

  connect(FCBCapacity, &QComboBox::activated, this, [this](int Index) { FPresenter->CapacityKindChanged(Index); });
  connect(FRBShowAll, &QRadioButton::clicked, this, [this] { FPresenter->ShowAllClicked(true); });
  connect(FRBShowLimited, &QRadioButton::clicked, this, [this] { FPresenter->ShowAllClicked(false); });
  connect(FEditNumLim, &QSpinBox::editingFinished, this, [this] {
    if (FEditNumLim->value() != FPresenter->NumLim())
      FPresenter->NumLimExited(FEditNumLim->value());
  });
  connect(FCBRGT, &QCheckBox::clicked, this, [this](bool Checked) { FPresenter->RGTClicked(Checked); });
  connect(FCBEvaporationTP, &QComboBox::activated, this,
          [this](int Index) { FPresenter->EvaporationTPChosen(Index); });
  connect(FCBCondensationTP, &QComboBox::activated, this,
          [this](int Index) { FPresenter->CondensationTPChosen(Index); });
  connect(FCBCondensationT, &QComboBox::activated, this,
          [this](int Index) { FPresenter->CondensationTChanged(Index); });
}

QWidget* TFrameCCOperatingConditions::InputWidget(TCCOpCondInput Input) const {
  switch (Input) {
  case TCCOpCondInput::oiCapacity:
    return FEditCapacity;
  case TCCOpCondInput::oiNumLim:
    return FEditNumLim;
  case TCCOpCondInput::oiTe:
    return FEditTe;
  case TCCOpCondInput::oiTeMulti:
    return FEditTeMulti;
  case TCCOpCondInput::oiDTshEvap:
    return FEditDTshEvap;
  case TCCOpCondInput::oiDTshSuc:
    return FEditDTshSuc;
  case TCCOpCondInput::oiRGT:
    return FEditRGT;
  case TCCOpCondInput::oiTc:
    return FEditTc;
  case TCCOpCondInput::oiTcMulti:
    return FEditTcMulti;
  case TCCOpCondInput::oiDTscCond:
    return FEditDTscCond;
  case TCCOpCondInput::oiDTscLiq:
    return FEditDTscLiq;
  }
  return nullptr;
}

void TFrameCCOperatingConditions::SetOperatingConditions() {
  FPresenter->SetOperatingConditions();
  Refresh();
}

void TFrameCCOperatingConditions::UpdateRefrigerant(bool OldMulti, bool NewMulti, const std::string& OldRNum,
                                                    const std::string& NewRNum,
                                                    const TStringList& SelectedRefrigerants, bool FirstSelection) {
  FPresenter->UpdateRefrigerant(OldMulti, NewMulti, OldRNum, NewRNum, SelectedRefrigerants, FirstSelection);
  UpdateCBWidths();
}

void TFrameCCOperatingConditions::UpdateCBWidths() {
  for (QComboBox* box : {FCBCapacity, FCBEvaporationTP, FCBCondensationTP})
    SetComboDropDownWidth(*box);
}

void TFrameCCOperatingConditions::RebuildRatingMenu() {
  const TCCOperatingConditionsPresenter& p = *FPresenter;
  if (FMenuRatings == p.AllRatings() && FPMConditions->actions().size() == static_cast<qsizetype>(p.RatingMenu().size()))
    return;
  FMenuRatings = p.AllRatings();
  FPMConditions->clear();
  for (const TRatingMenuCategory& category : p.RatingMenu()) {
    QMenu* submenu = FPMConditions->addMenu(Q(category.Caption));
    for (int index : category.Items) {
      QAction* item = submenu->addAction(Q(p.AllRatings()[static_cast<std::size_t>(index)]->Name));
      item->setCheckable(true);
      item->setData(index);
      connect(item, &QAction::triggered, this, [this, index] { FPresenter->RatingItemClicked(index); });
    }
  }
}

void TFrameCCOperatingConditions::Refresh() {
  if (FRefreshing)
    return;
  FRefreshing = true;
  const TCCOperatingConditionsPresenter& p = *FPresenter;
  const bool unit = p.CondensingUnit();
  const bool multi = p.MultipleRefrig();
  const QSignalBlocker b1(FCBCapacity), b2(FRBShowAll), b3(FRBShowLimited), b4(FEditNumLim), b5(FCBEvaporationTP),
      b6(FCBCondensationTP), b7(FCBCondensationT), b8(FCBRGT);

  FGBOpCond->setTitle(Q(p.OpCondCaption()));
  FCBCapacity->setCurrentIndex(p.CapacityIndex());
  FCBCapacity->setVisible(!unit);
  FLblCUCapacity->setVisible(unit);
  FRBShowAll->setChecked(p.ShowAll());
  FRBShowLimited->setChecked(!p.ShowAll());
  FEditNumLim->setValue(p.NumLim());
  FEditNumLim->setEnabled(p.NumLimEnabled());

  SetItems(*FCBEvaporationTP, p.EvaporationTPItems(), p.EvaporationTPIndex());
  // The third choice of a blend, the dew point from a mean temperature, opens a dialog and gives
  // the field back to the dew point: it is read only in the list, which is widened for it.
  KeepItemsReadable(*FCBEvaporationTP, 2);
  FCBEvaporationTP->setVisible(!multi);
  ShowField(FEditTe, !multi);
  FLblTeMulti->setVisible(multi);
  ShowField(FEditTeMulti, multi);
  FLblDTshEvap->setEnabled(p.UsefulSuperheatEnabled());
  FEditDTshEvap->setEnabled(p.UsefulSuperheatEnabled());
  FLblDTshSuc->setEnabled(p.AdditionalSuperheatEnabled());
  FEditDTshSuc->setEnabled(p.AdditionalSuperheatEnabled());
  FCBRGT->setChecked(p.RGTChecked());
  FEditRGT->setEnabled(p.RGTEnabled());

  SetItems(*FCBCondensationTP, p.CondensationTPItems(), p.CondensationTPIndex());
  KeepItemsReadable(*FCBCondensationTP);
  FCBCondensationTP->setVisible(!unit && !multi);
  ShowField(FEditTc, !unit && !multi);
  FCBCondensationT->setCurrentIndex(p.CondensationTIndex());
  FCBCondensationT->setVisible(!unit && multi);
  ShowField(FEditTcMulti, unit || multi);
  FLblTAmb->setVisible(unit);
  FLblDTscTot->setVisible(!unit);
  FLblTLiq->setVisible(!unit);
  ShowField(FLblDTscTotVal, !unit);
  ShowField(FLblTLiqVal, !unit);
  FLblTLiq->setText(Q(p.LiquidCaption()));

  FABConditions->SetCaption(Q(p.RatingCaption()));
  RebuildRatingMenu();
  for (QAction* submenu : FPMConditions->actions())
    if (submenu->menu() != nullptr)
      for (QAction* item : submenu->menu()->actions())
        item->setChecked(item->data().toInt() == p.CheckedRating());
  FEditTe->setToolTip(Q(p.EvapHint()));
  FEditTc->setToolTip(Q(p.CondHint()));
  UpdateCBWidths();
  FRefreshing = false;
}

bool TFrameCCOperatingConditions::eventFilter(QObject* Watched, QEvent* Event) {
  // Enter moves on to the next control, Shift+Enter back, in every input of the block.
  if (Event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(Event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (auto* spin = qobject_cast<QSpinBox*>(Watched))
        emit spin->editingFinished();
      focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

} // namespace fp
