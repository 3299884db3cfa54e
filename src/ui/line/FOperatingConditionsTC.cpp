/*
 * Builds the input fields, selectors, check boxes and result labels of the transcritical
 * conditions screen and connects them to a presenter that takes the decisions. An engineer's
 * action travels from a widget's signal, validation callback or focus event to the presenter, and
 * the presenter reads and writes the widgets back through TView. Widgets are found by enum value
 * in three arrays, which CreateControls has to fill before WireEvents connects their entries. A
 * change the presenter reports leaves the frame as the signal opCondChanged.
 */
#include "ui/line/FOperatingConditionsTC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "properties/UTranslate.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UInputRanges.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/UFlowLayout.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/ULineFrameLook.h"

namespace fp {

using enum TTCInput;

// The presenter's view of the frame's widgets.
class TFrameOperatingConditionsTC::TView final : public ITCOperatingConditionsView {
public:
  // Keeps no widget pointers of its own: each call looks the widget up in the frame, so the view
  // can be built before CreateControls has made any.
  explicit TView(TFrameOperatingConditionsTC& Frame) : F(Frame) {}

  TNumericValueHandler& Input(TTCInput Input) override { return F.Input(Input)->Handler(); }
  void FocusInput(TTCInput Input) override { ReturnFocus(*F.Input(Input)); }
  void SetInputHint(TTCInput Input, const std::string& Hint) override {
    F.Input(Input)->setToolTip(QString::fromStdString(Hint));
  }
  void SetInputEnabled(TTCInput Input, bool Enabled) override { F.Input(Input)->setEnabled(Enabled); }
  int ComboIndex(TTCCombo Combo) override { return F.Combo(Combo)->currentIndex(); }
  // The blocker keeps a write by the presenter from coming back to it: currentIndexChanged also
  // fires for changes made in code, and WireEvents forwards it to ComboChanged.
  void SetComboIndex(TTCCombo Combo, int Index) override {
    const QSignalBlocker blocker(F.Combo(Combo));
    F.Combo(Combo)->setCurrentIndex(Index);
  }
  bool Checked(TTCCheck Check) override { return F.Check(Check)->isChecked(); }
  void SetChecked(TTCCheck Check, bool Value) override {
    // WireEvents listens to clicked, which setChecked does not emit; the blocker also silences
    // toggled for other listeners.
    const QSignalBlocker blocker(F.Check(Check));
    F.Check(Check)->setChecked(Value);
  }
  void SetOutletCaption(const std::string& Caption) override { F.FLblTgco->setText(QString::fromStdString(Caption)); }
  // Both values are expected in SI; the labels got their unit family and controller in
  // CreateControls.
  void ShowOutputs(double Qc, double MdotLine) override {
    F.FLblTCQc->SetValueInSI(Qc);
    F.FLblTCmLine->SetValueInSI(MdotLine);
  }
  // Swaps two sets of rows: with an ejector the heating capacity and the line mass flow disappear
  // and the additional cooling appears, without one the reverse. The casts give the list one
  // element type, since captions and value labels are different classes.
  void ShowEjectorVariant(bool Ejector) override {
    for (QWidget* output : {static_cast<QWidget*>(F.FLblTCQcHeader), static_cast<QWidget*>(F.FLblTCQc),
                            static_cast<QWidget*>(F.FLblTCmLineHeader), static_cast<QWidget*>(F.FLblTCmLine)})
      ShowField(*output, !Ejector);
    F.FLblDTgco->setVisible(Ejector);
    ShowField(*F.Input(tiDTgco), Ejector);
  }
  void WidenComboLists() override { F.UpdateCBWidths(); }

private:
  TFrameOperatingConditionsTC& F;
};

// FView is declared before FPresenter, so the view exists when the presenter receives it. The
// widget arrays are still unfilled at that moment, so the presenter's constructor must not reach
// for a widget.
TFrameOperatingConditionsTC::TFrameOperatingConditionsTC(QWidget* Parent, TUnitController* Units)
    : TFrameOperatingConditionsBase(Parent), FView(std::make_unique<TView>(*this)),
      FPresenter(std::make_unique<TTCOperatingConditionsPresenter>(*FView)) {
  // Without a main data module Units stays nullptr and is handed to the fields as such.
  if (Units == nullptr && MainDataModuleExists())
    Units = &MainDataModule().MainUnitController();
  CreateControls(Units);
  WireEvents();
  FPresenter->OnOpCondChanged = [this] { emit opCondChanged(); };
  UpdateCBWidths();
}

// The callback captures the frame, so it is cut before the members go. They are destroyed in
// reverse order, the presenter before the view it refers to.
TFrameOperatingConditionsTC::~TFrameOperatingConditionsTC() { FPresenter->OnOpCondChanged = nullptr; }

// Gives nullptr for a field of another class, so check the result unless the id is known to be a
// saturation field. The parameter hides the method of the same name, hence this->.
TLabeledSaturationPressureInput* TFrameOperatingConditionsTC::SaturationInput(TTCInput Input) const {
  return dynamic_cast<TLabeledSaturationPressureInput*>(this->Input(Input));
}

// Makes all inputs first, then lays them out by id. A new TTCInput value needs an input here as
// well as a row below: WireEvents walks all TCInputCount entries and would dereference the null
// left in FInputs.
void TFrameOperatingConditionsTC::CreateControls(TUnitController* Units) {
  using F = TUnitConvFamilyType;
  // Registers the field under its id and returns it, so that a range can be set in the same
  // statement.
  const auto input = [&](TTCInput Id, TInputKind Kind, F Family, int Decimals) {
    TCustomNumericalInput* field = CreateFrameInput(Kind, Units, Family, Decimals);
    FInputs[static_cast<std::size_t>(Id)] = field;
    return field;
  };
  // A stage without evaporator has capacity zero; the temperatures lie in the range of R744's
  // equations, the gas-cooler pressure between its triple point and the 200 bar the checks allow.
  SetCapacityRange(input(tiQeLT, TInputKind::ikLabeled, F::ufCoolingCapacity, 3)->Handler(), true);
  SetCapacityRange(input(tiQeMT, TInputKind::ikLabeled, F::ufCoolingCapacity, 3)->Handler(), true);
  SetCapacityRange(input(tiQeAC, TInputKind::ikLabeled, F::ufCoolingCapacity, 3)->Handler(), true);
  input(tiTeLT, TInputKind::ikSaturation, F::ufTemperature, 1);
  SetTemperatureDifferenceRange(input(tiDTshEvapLT, TInputKind::ikLabeled, F::ufTemperatureDifference, 1)->Handler());
  SetTemperatureDifferenceRange(input(tiDTshSucLT, TInputKind::ikLabeled, F::ufTemperatureDifference, 1)->Handler());
  // The efficiency is a ratio, limited to 0 to 1 in SI.
  input(tiEtaHXLT, TInputKind::ikLabeled, F::ufEtaT, 2)->Handler().SetMinMaxInSI(0.0, 1.0);
  input(tiTDiscLT, TInputKind::ikLabeled, F::ufTemperature, 1);
  input(tiTeMT, TInputKind::ikSaturation, F::ufTemperature, 1);
  SetTemperatureDifferenceRange(input(tiDTshEvapMT, TInputKind::ikLabeled, F::ufTemperatureDifference, 1)->Handler());
  SetTemperatureDifferenceRange(input(tiDTshSucMT, TInputKind::ikLabeled, F::ufTemperatureDifference, 1)->Handler());
  input(tiTDiscMT, TInputKind::ikLabeled, F::ufTemperature, 1);
  input(tiPgc, TInputKind::ikLabeled, F::ufPressure, 3)->Handler().SetMinMaxInSI(CarbonDioxideTriplePointPa,
                                                                                  MaxGasCoolerPressurePa);
  input(tiTgco, TInputKind::ikLabeled, F::ufTemperature, 1);
  input(tiTIntermediate, TInputKind::ikSaturation, F::ufTemperature, 1);
  SetTemperatureDifferenceRange(input(tiDTscInterm, TInputKind::ikLabeled, F::ufTemperatureDifference, 1)->Handler());
  SetTemperatureDifferenceRange(input(tiDTgco, TInputKind::ikLabeled, F::ufTemperatureDifference, 1)->Handler());

  // Translation happens here, so callers pass the source text. The fp:: is needed because plain tr
  // would find QObject's member first.
  const auto caption = [](const char* Text) { return new QLabel(QString::fromStdString(fp::tr(Text))); };
  const auto output = [Units](F Family) {
    auto* label = new TLabeledNumericalLabel();
    label->NumericValueHandler().SetDecimals(3);
    label->SetUnitController(Units);
    label->SetUnitFamily(Family);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
  };
  // The order of the items matters: index 0 is temperature, 1 is pressure, and the view passes the
  // bare index to and from the presenter.
  const auto temperatureOrPressure = [] {
    auto* box = new QComboBox();
    box->addItem(QString::fromStdString(fp::tr("Temperature:")));
    box->addItem(QString::fromStdString(fp::tr("Pressure (a):")));
    return box;
  };
  for (auto& box : FCombos)
    box = temperatureOrPressure();
  FChecks[static_cast<std::size_t>(TTCCheck::tcOptimalPgc)] =
      new QCheckBox(QString::fromStdString(fp::tr("Optimal gas cooler pressure")));
  FChecks[static_cast<std::size_t>(TTCCheck::tcSetTDiscLT)] =
      new QCheckBox(QString::fromStdString(fp::tr("Discharge temperature:")));
  FChecks[static_cast<std::size_t>(TTCCheck::tcSetTDiscMT)] =
      new QCheckBox(QString::fromStdString(fp::tr("Discharge temperature:")));

  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  FGBTCOpCond = new QGroupBox(QString::fromStdString(fp::tr("Operating conditions:")));
  frame->addWidget(FGBTCOpCond);
  // Takes up spare height, so the group box is not stretched when the frame is taller than its
  // contents.
  frame->addStretch(1);
  // The groups wrap onto a second row where the window is narrower than all of them.
  auto* row = new TFlowLayout(FGBTCOpCond);
  row->setContentsMargins(style()->pixelMetric(QStyle::PM_LayoutLeftMargin), style()->pixelMetric(QStyle::PM_LayoutTopMargin),
                          style()->pixelMetric(QStyle::PM_LayoutRightMargin),
                          style()->pixelMetric(QStyle::PM_LayoutBottomMargin));

  auto* capacityGroup = new QGroupBox(QString::fromStdString(fp::tr("Capacity:")));
  QGridLayout* capacity = NewFrameGrid(*capacityGroup);
  AddFrameRow(*capacity, 0, caption(trNoop("Cooling capacity, LT:")), Input(tiQeLT));
  AddFrameRow(*capacity, 1, caption(trNoop("Cooling capacity, MT:")), Input(tiQeMT));
  AddFrameRow(*capacity, 2, caption(trNoop("Cooling capacity, AC:")), Input(tiQeAC));
  FLblTCQcHeader = caption(trNoop("Heating capacity:"));
  FLblTCQc = output(F::ufHeatingCapacity);
  AddFrameRow(*capacity, 3, FLblTCQcHeader, FLblTCQc, FLblTCQc->EditLabel());
  FLblTCmLineHeader = caption(trNoop("Mass flow in line:"));
  FLblTCmLine = output(F::ufMassFlow);
  AddFrameRow(*capacity, 4, FLblTCmLineHeader, FLblTCmLine, FLblTCmLine->EditLabel());
  // The number is that of the rows used: rows 0 to 4 give 5. Raise it when adding a row.
  FinishFrameGrid(*capacity, 5);
  row->addWidget(capacityGroup);

  auto* ltGroup = new QGroupBox(QString::fromStdString(fp::tr("Evaporation, LT:")));
  QGridLayout* lt = NewFrameGrid(*ltGroup);
  // The selector stands where other rows have a caption, naming the quantity entered beside it.
  AddFrameRow(*lt, 0, Combo(TTCCombo::tcEvaporationLT), Input(tiTeLT));
  AddFrameRow(*lt, 1, caption(trNoop("Useful superheat:")), Input(tiDTshEvapLT));
  AddFrameRow(*lt, 2, caption(trNoop("Additional superheat:")), Input(tiDTshSucLT));
  AddFrameRow(*lt, 3, caption(trNoop("Efficiency, internal HX:")), Input(tiEtaHXLT));
  AddFrameRow(*lt, 4, Check(TTCCheck::tcSetTDiscLT), Input(tiTDiscLT));
  FinishFrameGrid(*lt, 5);
  row->addWidget(ltGroup);

  auto* mtGroup = new QGroupBox(QString::fromStdString(fp::tr("Evaporation, MT:")));
  QGridLayout* mt = NewFrameGrid(*mtGroup);
  AddFrameRow(*mt, 0, Combo(TTCCombo::tcEvaporationMT), Input(tiTeMT));
  AddFrameRow(*mt, 1, caption(trNoop("Useful superheat:")), Input(tiDTshEvapMT));
  AddFrameRow(*mt, 2, caption(trNoop("Additional superheat:")), Input(tiDTshSucMT));
  AddFrameRow(*mt, 3, Check(TTCCheck::tcSetTDiscMT), Input(tiTDiscMT));
  FinishFrameGrid(*mt, 4);
  row->addWidget(mtGroup);

  // Gas cooler and receiver share one host widget, so the flow layout moves them to another row
  // together.
  auto* lastColumn = new QVBoxLayout();
  auto* gasCoolerGroup = new QGroupBox(QString::fromStdString(fp::tr("Gas cooler:")));
  QGridLayout* gasCooler = NewFrameGrid(*gasCoolerGroup);
  gasCooler->addWidget(Check(TTCCheck::tcOptimalPgc), 0, 0, 1, 3);
  AddFrameRow(*gasCooler, 1, caption(trNoop("Pressure:")), Input(tiPgc));
  FLblTgco = caption(trNoop("Outlet temperature:"));
  AddFrameRow(*gasCooler, 2, FLblTgco, Input(tiTgco));
  FLblDTgco = caption(trNoop("Additional cooling:"));
  AddFrameRow(*gasCooler, 3, FLblDTgco, Input(tiDTgco));
  // The frame starts in the variant without ejector; ShowEjectorVariant(true) brings this row
  // back.
  FLblDTgco->hide();
  ShowField(*Input(tiDTgco), false);
  FinishFrameGrid(*gasCooler, 4);
  lastColumn->addWidget(gasCoolerGroup);
  auto* receiverGroup = new QGroupBox(QString::fromStdString(fp::tr("Receiver condition:")));
  QGridLayout* receiver = NewFrameGrid(*receiverGroup);
  AddFrameRow(*receiver, 0, Combo(TTCCombo::tcIntermediate), Input(tiTIntermediate));
  AddFrameRow(*receiver, 1, caption(trNoop("Subcooling:")), Input(tiDTscInterm));
  FinishFrameGrid(*receiver, 2);
  lastColumn->addWidget(receiverGroup);
  lastColumn->addStretch(1);
  auto* lastHost = new QWidget();
  // Without this the host's own margins would set its two groups off from the neighbouring ones.
  lastColumn->setContentsMargins(0, 0, 0, 0);
  lastHost->setLayout(lastColumn);
  row->addWidget(lastHost);
}

// Needs the filled arrays, so it runs after CreateControls.
void TFrameOperatingConditionsTC::WireEvents() {
  for (int i = 0; i < TCInputCount; ++i) {
    const auto id = static_cast<TTCInput>(i);
    connect(Input(id), &TCustomNumericalInput::exited, this, [this, id] { FPresenter->InputExited(id); });
    Input(id)->installEventFilter(this);
  }
  // The presenter's verdict replaces Result outright. The value passed in is ignored; the
  // presenter is told just which field is meant.
  for (TTCInput id : {tiTeLT, tiTeMT, tiTIntermediate, tiTgco, tiPgc, tiTDiscLT, tiTDiscMT})
    Input(id)->SetOnValidate([this, id](double, bool& Result) { Result = FPresenter->InputValidate(id); });
  // One loop serves both enums, which works as long as each runs from 0 to 2, matching the size of
  // FCombos and FChecks.
  for (int i = 0; i < 3; ++i) {
    const auto combo = static_cast<TTCCombo>(i);
    connect(Combo(combo), &QComboBox::currentIndexChanged, this, [this, combo] { FPresenter->ComboChanged(combo); });
    const auto check = static_cast<TTCCheck>(i);
    connect(Check(check), &QCheckBox::clicked, this, [this, check] { FPresenter->CheckClicked(check); });
  }
}

// Reports a field as entered when focus arrives by Tab, mouse or code. Switching from the
// gas-cooler pressure to another program and back gives ActiveWindowFocusReason and no second
// InputEntered.
bool TFrameOperatingConditionsTC::eventFilter(QObject* Watched, QEvent* Event) {
  // A window coming back to the front returns the focus to a field the engineer never left.
  const auto focusReturns = [Event] {
    // The cast is valid because the caller tests for FocusIn first and && stops at any other event
    // type.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
  };
  if (Event->type() == QEvent::FocusIn && !focusReturns())
    for (int i = 0; i < TCInputCount; ++i)
      if (Watched == Input(static_cast<TTCInput>(i)))
        FPresenter->InputEntered(static_cast<TTCInput>(i));
  // The event is passed on, so the field still handles its own focus change.
  return TFrameOperatingConditionsBase::eventFilter(Watched, Event);
}

// Base and presenter must refer to the same selection line, so both are told on every change.
void TFrameOperatingConditionsTC::SetSelectionLine(TACSelectionLine* Value) {
  TFrameOperatingConditionsBase::SetSelectionLine(Value);
  FPresenter->SetSelectionLine(Value);
}

// Activating the layout first applies pending changes, such as rows just shown or hidden, so the
// hint is current. The height is that of the group box, without the stretch below it.
int TFrameOperatingConditionsTC::OpCondHeight() {
  layout()->activate();
  return FGBTCOpCond->sizeHint().height();
}

// Called once at construction and again whenever the presenter asks through WidenComboLists.
void TFrameOperatingConditionsTC::UpdateCBWidths() {
  for (QComboBox* box : FCombos)
    SetComboDropDownWidth(*box);
}

} // namespace fp
