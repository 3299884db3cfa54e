/*
 * Builds the input fields, combo boxes and output labels of the operating conditions and connects
 * them to TOperatingConditionsPresenter, which makes the decisions. Widget signals are passed to
 * the presenter by id; it answers through TView, which changes texts, values and visibility. Its
 * report of a change leaves the frame as the signal opCondChanged. The constructor has to create
 * the controls, wire them and only then call Loaded, because the presenter reaches the widgets
 * from there. The groups stand side by side at first; ConfigureVertical stacks them once and for
 * good.
 */
#include "ui/line/FOperatingConditions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UInputRanges.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/DHotGasDefrostHelp.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/UFlowLayout.h"
#include "ui/foundation/DMeanEvapTemp.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/ULineFrameLook.h"

namespace fp {

using enum TOpCondInput;

// The presenter's view of the frame's widgets.
class TFrameOperatingConditions::TView final : public IOperatingConditionsView {
public:
  // Only the reference is stored. The view is made before the frame has any controls, so its
  // methods can be used only after CreateControls.
  explicit TView(TFrameOperatingConditions& Frame) : F(Frame) {}

  TNumericValueHandler& Input(TOpCondInput Input) override { return F.Input(Input)->Handler(); }
  void FocusInput(TOpCondInput Input) override { ReturnFocus(*F.Input(Input)); }
  void SetInputHint(TOpCondInput Input, const std::string& Hint) override {
    F.Input(Input)->setToolTip(QString::fromStdString(Hint));
  }
  void SetInputOptional(TOpCondInput Input, bool Optional) override { MarkOptionalInput(*F.Input(Input), Optional); }
  void SetInputEnabled(TOpCondInput Input, bool Enabled) override { F.Input(Input)->setEnabled(Enabled); }
  void SetComboItems(TOpCondCombo Combo, const std::vector<std::string>& Items) override {
    QComboBox* box = F.Combo(Combo);
    // Clearing and refilling would otherwise send index changes to the presenter in the middle of
    // the refill. Afterwards Qt has the first entry selected, or none if the list is empty, and
    // the presenter is not told.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const std::string& item : Items)
      box->addItem(QString::fromStdString(item));
    // A box squeezed into a full row keeps its longest entry readable: Qt works a combo box's
    // least width out from its first entries only.
    box->setMinimumWidth(box->sizeHint().width());
  }
  int ComboIndex(TOpCondCombo Combo) override { return F.Combo(Combo)->currentIndex(); }
  void SetComboIndex(TOpCondCombo Combo, int Index) override {
    QComboBox* box = F.Combo(Combo);
    // An index set by the presenter does not come back to it as a choice of the engineer, so
    // whatever should follow from it has to be done by the caller.
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(Index);
  }
  bool TDiscChecked() override { return F.FCBSetTDisc->isChecked(); }
  void SetTDiscChecked(bool Value) override {
    const QSignalBlocker blocker(F.FCBSetTDisc);
    F.FCBSetTDisc->setChecked(Value);
  }
  void ShowLayout(const TOpCondLayout& Layout) override {
    F.FLblDTShEvap->setVisible(Layout.UsefulSuperheatVisible);
    ShowField(*F.Input(oiDTshEvap), Layout.UsefulSuperheatVisible);
    F.FLblDTshSuc->setText(QString::fromStdString(Layout.SuperheatCaption));
    F.FLblCirculationRate->setVisible(Layout.CirculationRateVisible);
    ShowField(*F.Input(oiCirculationRate), Layout.CirculationRateVisible);
    // Pump pressure and liquid height share this one label; its caption tells which of the two
    // fields is showing.
    F.FLblDPPump->setVisible(Layout.DPLabelVisible);
    F.FLblDPPump->setText(QString::fromStdString(Layout.DPCaption));
    ShowField(*F.Input(oiDPPump), Layout.DPPumpVisible);
    ShowField(*F.Input(oiDPHeight), Layout.DPHeightVisible);
    F.FGBHotGasDefrost->setVisible(Layout.HotGasGroupVisible);
  }
  void ShowFloatSelection(bool FloatSelection) override {
    // The two quality fields lie in the same grid cell and exactly one is shown. With float
    // selection it is the disabled field that reads 0, and the caption is greyed with it.
    ShowField(*F.Input(oiDimQuality0), FloatSelection);
    ShowField(*F.Input(oiDimQuality), !FloatSelection);
    F.FLblDimQuality->setEnabled(!FloatSelection);
  }
  void ShowCapacityOutputs(const TOpCondOutput& First, const TOpCondOutput& Second) override {
    Show(*F.FLblHOut1, *F.FLblNumOut1, First);
    Show(*F.FLblHOut2, *F.FLblNumOut2, Second);
  }
  void ShowHotGasMassFlow(double MassFlowInSI) override { F.FLblMHotGas->SetValueInSI(MassFlowInSI); }
  void SetGroupCaption(const std::string& Caption) override {
    F.FGBOpCond->setTitle(QString::fromStdString(Caption));
  }
  void WidenComboLists() override { F.UpdateCBWidths(); }

private:
  static void Show(QLabel& Caption, TLabeledNumericalLabel& Value, const TOpCondOutput& Output) {
    Caption.setText(QString::fromStdString(Output.Caption));
    // The unit family is set before the value, so that the number is shown in the unit it belongs
    // to. An output can change its family from one call to the next.
    Value.SetUnitFamily(Output.Family);
    Value.SetValueInSI(Output.ValueInSI);
  }

  TFrameOperatingConditions& F;
};

TFrameOperatingConditions::TFrameOperatingConditions(QWidget* Parent, TUnitController* Units)
    : TFrameOperatingConditionsBase(Parent), FView(std::make_unique<TView>(*this)),
      FPresenter(std::make_unique<TOperatingConditionsPresenter>(*FView)) {
  // As a fallback the main data module's controller is used, if the module exists; otherwise the
  // fields are created without one.
  if (Units == nullptr && MainDataModuleExists())
    Units = &MainDataModule().MainUnitController();
  CreateControls(Units);
  WireEvents();
  // The presenter knows nothing of Qt signals, so its callback is turned into one here. The
  // destructor clears it again.
  FPresenter->OnOpCondChanged = [this] { emit opCondChanged(); };
  FPresenter->Loaded();
}

TFrameOperatingConditions::~TFrameOperatingConditions() {
  // The presenter must not be told anything while the widgets go.
  FPresenter->OnOpCondChanged = nullptr;
}

TLabeledSaturationPressureInput* TFrameOperatingConditions::SaturationInput(TOpCondInput Input) const {
  // Gives null for a field that is not a saturation input. WireEvents and the mean-temperature
  // dialog use the result for oiTe unchecked, so that field must be created as ikSaturation.
  return dynamic_cast<TLabeledSaturationPressureInput*>(this->Input(Input));
}

QComboBox* TFrameOperatingConditions::Combo(TOpCondCombo Combo) const {
  // Each combo id needs its case here: the view's methods use the returned box without a null
  // check, and an id without a case would end in the nullptr below.
  switch (Combo) {
  case TOpCondCombo::ocCapacity: return FCBCapacity;
  case TOpCondCombo::ocEvaporationTP: return FCBEvaporationTP;
  case TOpCondCombo::ocCondensingTP: return FCBCondensingTP;
  case TOpCondCombo::ocDefrostTemperature: return FCBDefrostTemperature;
  case TOpCondCombo::ocReducedHotgasSupply: return FCBTReducedHotgasSupply;
  }
  return nullptr;
}

void TFrameOperatingConditions::CreateControls(TUnitController* Units) {
  using F = TUnitConvFamilyType;
  // Creates a field and files it under its id. Input(id) finds a field only after this has run for
  // it, which is why the fields are all made before the groups are laid out.
  const auto input = [&](TOpCondInput Id, TInputKind Kind, F Family, int Decimals) {
    TCustomNumericalInput* field = CreateFrameInput(Kind, Units, Family, Decimals);
    FInputs[static_cast<std::size_t>(Id)] = field;
    return field;
  };
  // The capacity's range follows what it is given as; the temperatures' follow the refrigerant.
  SetCapacityRange(input(oiCapacity, TInputKind::ikLabeled, F::ufCoolingCapacity, 3)->Handler());
  input(oiTe, TInputKind::ikSaturation, F::ufTemperature, 1);
  SetTemperatureDifferenceRange(input(oiDTshEvap, TInputKind::ikLabeled, F::ufTemperatureDifference, 1)->Handler());
  SetTemperatureDifferenceRange(input(oiDTshSuc, TInputKind::ikLabeled, F::ufTemperatureDifference, 1)->Handler());
  input(oiTc, TInputKind::ikSaturation, F::ufTemperature, 1);
  SetTemperatureDifferenceRange(input(oiDTscCond, TInputKind::ikLabeled, F::ufTemperatureDifference, 1)->Handler());
  SetTemperatureDifferenceRange(input(oiDTscLiq, TInputKind::ikLabeled, F::ufTemperatureDifference, 1)->Handler());
  input(oiTDisc, TInputKind::ikLabeled, F::ufTemperature, 1);
  // Pump circulation: a circulation rate from 1 (all evaporated) up to 50, a pump head up to
  // 20 bar, a liquid column up to 100 m.
  input(oiCirculationRate, TInputKind::ikPlain, F::ufNumber, 2)->Handler().SetMinMaxInSI(1.0, 50.0);
  // Limits are given in SI units whatever the field displays: 2.0e6 Pa is the 20 bar named above.
  input(oiDPPump, TInputKind::ikLabeled, F::ufPressureDifference, 3)->Handler().SetMinMaxInSI(0.0, 2.0e6);
  input(oiDPHeight, TInputKind::ikLabeled, F::ufLength, 2)->Handler().SetMinMaxInSI(0.0, 100.0);
  input(oiTMainHotGasSupply, TInputKind::ikLabeled, F::ufTemperature, 1);
  input(oiTReducedHotgasSupply, TInputKind::ikSaturation, F::ufTemperature, 1);
  input(oiDefrostTemperature, TInputKind::ikSaturation, F::ufTemperature, 1);
  input(oiDimQuality, TInputKind::ikPlain, F::ufNumber, 2)->Handler().SetMinMaxInSI(0.0, 1.0);
  // A display field only: it stays disabled at 0 and stands in for oiDimQuality when
  // ShowFloatSelection asks for it.
  input(oiDimQuality0, TInputKind::ikPlain, F::ufNumber, 2)->setEnabled(false);
  Input(oiDimQuality0)->SetValue(0.0);
  // The hot-gas mass flow as a multiple of the evaporator's: up to 20.
  input(oiDefrostCapFactor, TInputKind::ikPlain, F::ufNumber, 2)->Handler().SetMinMaxInSI(0.01, 20.0);

  // Makes a right-aligned output label without a unit family. The two capacity outputs get theirs
  // with each new value through the view, the hot-gas mass flow a fixed one further down.
  const auto output = [Units]() {
    auto* label = new TLabeledNumericalLabel();
    label->SetUnitController(Units);
    label->NumericValueHandler().SetDecimals(3);
    label->NumericValueHandler().SetDigits(12);
    label->NumericValueHandler().SetSignificantDigits(4);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
  };
  const auto caption = [](const char* Text) { return new QLabel(QString::fromStdString(fp::tr(Text))); };

  FFrameLayout = new QVBoxLayout(this);
  FFrameLayout->setContentsMargins(0, 0, 0, 0);
  FGBOpCond = new QGroupBox();
  FFrameLayout->addWidget(FGBOpCond);
  // This stretch has to stay the last item of the frame's layout, because ConfigureVertical
  // inserts the groups just before the last item.
  FFrameLayout->addStretch(1);
  auto* opCond = new QVBoxLayout(FGBOpCond);
  // The groups wrap onto a second row where the window is narrower than all of them (a laptop,
  // German captions, the hot-gas group beside).
  auto* groupsHost = new QWidget();
  FGroupsRow = new TFlowLayout(groupsHost);
  opCond->addWidget(groupsHost);

  // Capacity.
  FGBCapacity = new QGroupBox(QString::fromStdString(fp::tr("Capacity:")));
  auto* capacity = NewFrameGrid(*FGBCapacity);
  FCBCapacity = new QComboBox();
  FCBCapacity->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  AddFrameRow(*capacity, 0, FCBCapacity, Input(oiCapacity));
  // Both captions stay empty until the presenter calls ShowCapacityOutputs.
  FLblHOut1 = new QLabel();
  FLblNumOut1 = output();
  FLblHOut2 = new QLabel();
  FLblNumOut2 = output();
  AddFrameRow(*capacity, 1, FLblHOut1, FLblNumOut1, FLblNumOut1->EditLabel());
  AddFrameRow(*capacity, 2, FLblHOut2, FLblNumOut2, FLblNumOut2->EditLabel());
  FinishFrameGrid(*capacity, 3);
  FGroupsRow->addWidget(FGBCapacity);

  // Evaporation.
  FGBEvaporation = new QGroupBox(QString::fromStdString(fp::tr("Evaporation:")));
  auto* evaporation = NewFrameGrid(*FGBEvaporation);
  FCBEvaporationTP = new QComboBox();
  // Its entries change with the refrigerant ("Dew point temperature:" for a blend): the box
  // asks for the width of the entries it holds.
  FCBEvaporationTP->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  FLblDTShEvap = caption(trNoop("Useful superheat:"));
  FLblDTshSuc = caption(trNoop("Additional superheat:"));
  AddFrameRow(*evaporation, 0, FCBEvaporationTP, Input(oiTe));
  AddFrameRow(*evaporation, 1, FLblDTShEvap, Input(oiDTshEvap));
  AddFrameRow(*evaporation, 2, FLblDTshSuc, Input(oiDTshSuc));
  FinishFrameGrid(*evaporation, 3);
  FGroupsRow->addWidget(FGBEvaporation);

  // Condensation.
  FGBCondensation = new QGroupBox(QString::fromStdString(fp::tr("Condensation:")));
  auto* condensation = NewFrameGrid(*FGBCondensation);
  FCBCondensingTP = new QComboBox();
  FCBCondensingTP->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  FLblDTscCond = caption(trNoop("Subcooling:"));
  FLblDTscLiq = caption(trNoop("Additional subcooling:"));
  AddFrameRow(*condensation, 0, FCBCondensingTP, Input(oiTc));
  AddFrameRow(*condensation, 1, FLblDTscCond, Input(oiDTscCond));
  AddFrameRow(*condensation, 2, FLblDTscLiq, Input(oiDTscLiq));
  FinishFrameGrid(*condensation, 3);
  FGroupsRow->addWidget(FGBCondensation);

  // Additional.
  FGBAdditional = new QGroupBox(QString::fromStdString(fp::tr("Additional:")));
  auto* additional = NewFrameGrid(*FGBAdditional);
  // The check box takes the place of the caption, so the discharge temperature is switched on in
  // the same row in which it is entered.
  FCBSetTDisc = new QCheckBox(QString::fromStdString(fp::tr("Discharge temperature:")));
  FLblCirculationRate = caption(trNoop("Circulation rate:"));
  FLblDPPump = caption(trNoop("DP pump:"));
  AddFrameRow(*additional, 0, FCBSetTDisc, Input(oiTDisc));
  AddFrameRow(*additional, 1, FLblCirculationRate, Input(oiCirculationRate));
  AddFrameRow(*additional, 2, FLblDPPump, Input(oiDPPump));
  // The liquid height takes the pump's place in gravity systems.
  AddFrameRow(*additional, 2, nullptr, Input(oiDPHeight));
  FinishFrameGrid(*additional, 3);
  FGroupsRow->addWidget(FGBAdditional);

  // Hot-gas defrost.
  FGBHotGasDefrost = new QGroupBox(QString::fromStdString(fp::tr("Hot gas defrost")));
  FHotGasGrid = NewFrameGrid(*FGBHotGasDefrost);
  FLblDefrostCapFactor = caption(trNoop("Defrost capacity factor:"));
  FLblHeaderMHotGas = caption(trNoop("Mass flow in line:"));
  FLblMHotGas = output();
  FLblMHotGas->SetUnitFamily(TUnitConvFamilyType::ufMassFlow);
  FLblTMainHotGasSupply = caption(trNoop("Main hot gas supply temperature:"));
  FCBTReducedHotgasSupply = new QComboBox();
  FCBDefrostTemperature = new QComboBox();
  FLblDimQuality = caption(trNoop("Dimensioning quality:"));
  FBtnDefrostHelp = new QPushButton(QString::fromStdString(fp::tr("Help")));
  // All widgets of the group must exist by now, since the layout only places them. It starts in
  // the wide form.
  LayOutHotGasGroup(false);
  opCond->addWidget(FGBHotGasDefrost);
}

void TFrameOperatingConditions::LayOutHotGasGroup(bool Vertical) {
  // Empties the grid so that the same widgets can be placed anew. takeAt hands over the layout
  // item, and deleting that leaves the widget itself alive in the group box. The first item is
  // taken each time because the others move up.
  QGridLayout& grid = *FHotGasGrid;
  while (grid.count() > 0)
    delete grid.takeAt(0);
  if (Vertical) {
    AddFrameRow(grid, 0, FLblDefrostCapFactor, Input(oiDefrostCapFactor));
    AddFrameRow(grid, 1, FLblHeaderMHotGas, FLblMHotGas, FLblMHotGas->EditLabel());
    AddFrameRow(grid, 2, FLblTMainHotGasSupply, Input(oiTMainHotGasSupply));
    AddFrameRow(grid, 3, FCBTReducedHotgasSupply, Input(oiTReducedHotgasSupply));
    AddFrameRow(grid, 4, FCBDefrostTemperature, Input(oiDefrostTemperature));
    AddFrameRow(grid, 5, FLblDimQuality, Input(oiDimQuality));
    // Goes into the same cell as the field above; ShowFloatSelection keeps just one of the two
    // visible.
    AddFrameRow(grid, 5, nullptr, Input(oiDimQuality0));
    grid.addWidget(FBtnDefrostHelp, 6, 1, Qt::AlignLeft);
    FinishFrameGrid(grid, 7);
    return;
  }
  // Two value columns: what the defrost needs on the left, the pressures it runs at on the right.
  AddFrameRow(grid, 0, FLblDefrostCapFactor, Input(oiDefrostCapFactor));
  AddFrameRow(grid, 1, FLblHeaderMHotGas, FLblMHotGas, FLblMHotGas->EditLabel());
  AddFrameRow(grid, 2, FLblTMainHotGasSupply, Input(oiTMainHotGasSupply));
  // The last argument starts this second block at column 4, beside the row of the same number on
  // the left.
  AddFrameRow(grid, 0, FCBTReducedHotgasSupply, Input(oiTReducedHotgasSupply), nullptr, 4);
  AddFrameRow(grid, 1, FCBDefrostTemperature, Input(oiDefrostTemperature), nullptr, 4);
  AddFrameRow(grid, 2, FLblDimQuality, Input(oiDimQuality), nullptr, 4);
  AddFrameRow(grid, 2, nullptr, Input(oiDimQuality0), nullptr, 4);
  grid.addWidget(FBtnDefrostHelp, 0, 8, Qt::AlignRight);
  // Column 3 is the gap between the two blocks. Column 7 takes up the spare width and so pushes
  // the help button in column 8 to the right edge.
  grid.setColumnMinimumWidth(3, 12);
  grid.setColumnStretch(7, 1);
}

void TFrameOperatingConditions::WireEvents() {
  // Runs over every input id, so each id below OpCondInputCount must have been given its field in
  // CreateControls.
  for (int i = 0; i < OpCondInputCount; ++i) {
    const auto id = static_cast<TOpCondInput>(i);
    connect(Input(id), &TCustomNumericalInput::exited, this, [this, id] { FPresenter->InputExited(id); });
    // The filter reports when a field is entered; the exited signal above covers the other end.
    Input(id)->installEventFilter(this);
  }
  // These temperatures are judged by the presenter. The handler ignores the value it is given and
  // passes on only the id, and the presenter's answer becomes the result of the validation.
  for (TOpCondInput id : {oiTe, oiTc, oiTDisc, oiDefrostTemperature, oiTReducedHotgasSupply})
    Input(id)->SetOnValidate([this, id](double, bool& Result) { Result = FPresenter->InputValidate(id); });
  // The value is fetched from the presenter whenever the field asks for it, so no copy kept in the
  // field can go out of date.
  SaturationInput(oiTe)->SetOnGetHEvapIn([this](double& HEvapIn) { HEvapIn = FPresenter->HEvapIn(); });

  // Clicked and not toggled: setChecked does not send it, so the presenter hears only of real
  // clicks.
  connect(FCBSetTDisc, &QCheckBox::clicked, this, [this](bool Checked) { FPresenter->TDiscClicked(Checked); });
  connect(FCBCapacity, &QComboBox::currentIndexChanged, this, [this] { FPresenter->CapacityComboChanged(); });
  // The presenter decides whether the new entry calls for the mean-temperature dialog and says so
  // by returning true.
  connect(FCBEvaporationTP, &QComboBox::currentIndexChanged, this, [this] {
    if (FPresenter->EvaporationComboChanged())
      OpenMeanTemperatureDialog();
  });
  connect(FCBCondensingTP, &QComboBox::currentIndexChanged, this, [this] { FPresenter->CondensingComboChanged(); });
  connect(FCBDefrostTemperature, &QComboBox::currentIndexChanged, this,
          [this] { FPresenter->DefrostComboChanged(); });
  connect(FCBTReducedHotgasSupply, &QComboBox::currentIndexChanged, this,
          [this] { FPresenter->ReducedHotgasComboChanged(); });
  connect(FBtnDefrostHelp, &QPushButton::clicked, this, [this] { OpenDefrostHelp(); });
}

void TFrameOperatingConditions::OpenMeanTemperatureDialog() {
  // Modal over the frame, without a nested event loop: the answer comes with the dialog's end.
  auto* dialog = new TMeanEvapTempDlg(this);
  // The dialog frees itself after closing. Qt does that with a deferred delete, so TDew can still
  // be read in the finished handler below.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->SetEdit(SaturationInput(oiTe));
  // Cancelling is reported too, as an empty value, so the presenter learns of the end of the
  // dialog either way. With the frame as receiver, the connection ends when the frame goes.
  connect(dialog, &QDialog::finished, this, [this, dialog](int Result) {
    FPresenter->MeanTemperatureClosed(Result == QDialog::Accepted ? std::optional<double>(dialog->TDew())
                                                                  : std::nullopt);
  });
  dialog->open();
}

void TFrameOperatingConditions::OpenDefrostHelp() {
  auto* dialog = new THotGasDefrostHelpDlg(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The presenter's state is handed over before the dialog opens.
  dialog->SetSynched(FPresenter->Synched());
  dialog->open();
}

bool TFrameOperatingConditions::eventFilter(QObject* Watched, QEvent* Event) {
  // A window coming back to the front returns the focus to a field the engineer never left.
  const auto focusReturns = [Event] {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
    // Tabbing or clicking into a field counts as entering it. Coming back from another window or
    // from a closed popup, such as a context menu, does not.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
  };
  if (Event->type() == QEvent::FocusIn && !focusReturns())
    for (int i = 0; i < OpCondInputCount; ++i)
      if (Watched == Input(static_cast<TOpCondInput>(i)))
        FPresenter->InputEntered(static_cast<TOpCondInput>(i));
  // The event is always passed on, so the field still receives its focus as usual.
  return TFrameOperatingConditionsBase::eventFilter(Watched, Event);
}

void TFrameOperatingConditions::SetSelectionLine(TACSelectionLine* Value) {
  // The base takes the line first, so whatever the presenter sets off in the frame already finds
  // the new line there.
  TFrameOperatingConditionsBase::SetSelectionLine(Value);
  FPresenter->SetSelectionLine(Value);
}

int TFrameOperatingConditions::OpCondHeight() {
  // The hot-gas group may appear or vanish here, which changes the height, so it is updated before
  // anything is measured. Activating the layout then makes the size hints current.
  FPresenter->UpdateHotGasGroup();
  layout()->activate();
  // Once stacked, the groups stand in the frame itself and the outer group box is hidden, so the
  // whole frame is measured. Before that, the outer box holds them all and its height is the
  // answer.
  return FVertical ? sizeHint().height() : FGBOpCond->sizeHint().height();
}

void TFrameOperatingConditions::UpdateCBWidths() {
  // Widens only the opened lists of these three boxes; the boxes' own least width is set in
  // SetComboItems.
  for (QComboBox* box : {FCBCapacity, FCBEvaporationTP, FCBCondensingTP})
    SetComboDropDownWidth(*box);
}

void TFrameOperatingConditions::ConfigureVertical() {
  // There is no way back to the row form, and a second call changes nothing.
  if (FVertical)
    return;
  FVertical = true;
  // The groups leave the row of the conditions group, which is hidden, and stack in the frame.
  for (QGroupBox* group : {FGBCapacity, FGBEvaporation, FGBCondensation, FGBAdditional, FGBHotGasDefrost}) {
    group->setParent(this);
    // Inserting before the final stretch keeps the order of the list. The layout first holds the
    // conditions group and the stretch, so the capacity goes to index 1; it then holds three items
    // and the evaporation goes to index 2, and so on.
    FFrameLayout->insertWidget(FFrameLayout->count() - 1, group);
  }
  FGBOpCond->hide();
  // The two-block form is too wide for a stacked column, so the hot-gas widgets are placed again
  // in a single block.
  LayOutHotGasGroup(true);
  // Changing a widget's parent hides it in Qt, so this group's visibility is set again from the
  // presenter's layout and not left to the move.
  FGBHotGasDefrost->setVisible(FPresenter->Layout().HotGasGroupVisible);
}

} // namespace fp
