/*
 * Lets the user describe the source of the relieved refrigerant in one of three panels, chosen by
 * relief case, and carries the inputs to and from the safety valve. GetValues writes the fields
 * into the valve, and SetValues fills the fields from it; flows and speed are converted between SI
 * and hourly or per-minute units on the way. User edits run through DoValuesChanged, which emits
 * valuesChanged unless FInternalCall is set, so a panel that fills its own fields asks for no
 * calculation. Report lines read results back from the valve, so GetValues has to run before
 * AddReportItems for the report to match the fields.
 */
#include "ui/line/FSVReliefSourceDefinitions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <numbers>

#include "catalogue/CPerformanceDB.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionSafetyValve.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/line/USVFrameParts.h"
#include "ui/line/USafetyValveSizing.h"
#include "units/CNumericValueHandler.h"
#include "units/CUnitController.h"

namespace fp {

namespace {

constexpr double SecondsPerHour = 3600.0;
// The insulation thickness the fire case assumes (m), and no reduction for insulation.
constexpr double DefaultInsulation = 0.04;
// The tint of the inlet areas of the relief-source frame.
const QColor DefinitionsInletTint(242, 220, 219);

// A controller given by the caller wins; otherwise the program's own is taken. The result is still
// null when no main data module exists, so code using it has to cope with having no controller.
TUnitController* ProgramUnits(TUnitController* Units) {
  if (Units == nullptr && MainDataModuleExists())
    return &MainDataModule().MainUnitController();
  return Units;
}

// One turn is 2 pi radians and a minute has 60 seconds: 100 rad/s gives about 954.9 rpm.
double RadPerSecondToRpm(double Value) { return Value / (2.0 * std::numbers::pi) * 60.0; }
// Exact inverse of RadPerSecondToRpm, so a stored speed survives the way through the field apart
// from rounding: 1450 rpm gives about 151.8 rad/s.
double RpmToRadPerSecond(double Value) { return Value / 60.0 * 2.0 * std::numbers::pi; }

void ShowParts(const std::vector<QWidget*>& Parts, bool Visible) {
  for (QWidget* part : Parts)
    part->setVisible(Visible);
}

void EnableParts(const std::vector<QWidget*>& Parts, bool Enabled) {
  for (QWidget* part : Parts)
    part->setEnabled(Enabled);
}

// The text a field shows, for the report.
std::string FieldText(const TLabeledNumericalInput& Field) { return Field.text().toStdString(); }

} // namespace

// A plain child widget paints no background of its own, so auto fill has to be on for the white
// window colour to show.
TFrameSVReliefSourceDefinition::TFrameSVReliefSourceDefinition(QWidget* Parent) : QWidget(Parent) {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

// The one gate for change signals. Code that sets fields itself raises FInternalCall first and
// lowers it afterwards; without that, each value it fills in could ask for a calculation on
// half-filled inputs.
void TFrameSVReliefSourceDefinition::DoValuesChanged() {
  if (!FInternalCall)
    emit valuesChanged();
}

// ---- vessel ----

TFrameSVSourceVessel::TFrameSVSourceVessel(QWidget* Parent, TUnitController* Units)
    : TFrameSVReliefSourceDefinition(Parent) {
  // Resolved before any input is built, because each numeric input below is created with this
  // controller.
  Units = ProgramUnits(Units);
  FConnections = SVLossKinds(GetPerformanceDB(), SVVesselConnectionFunction);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  // The connection of the inlet line at the vessel, tinted as the inlet areas.
  auto* top = new QHBoxLayout();
  PanelConnectionTop = new QWidget();
  PanelConnectionTop->setAutoFillBackground(true);
  QPalette tint = PanelConnectionTop->palette();
  tint.setColor(QPalette::Window, DefinitionsInletTint);
  PanelConnectionTop->setPalette(tint);
  auto* connection = new QGridLayout(PanelConnectionTop);
  CBConnection = new QComboBox();
  // Entries go in with the order of FConnections and without sorting, so an index of the combo box
  // is also an index into FConnections. ConnectionChange and GetValues depend on this.
  for (const TSVLossKind& kind : FConnections)
    CBConnection->addItem(QString::fromStdString(kind.Description));
  connection->addWidget(new QLabel(SVTr("Connection:")), 0, 0);
  connection->addWidget(CBConnection, 0, 1, 1, 3);
  LblAngle = new QLabel(SVTr("Angle:"));
  EditAngle = new QSpinBox();
  EditAngle->setRange(0, 90);
  EditAngle->setSingleStep(5);
  EditAngle->setValue(45);
  EditAngle->setFixedWidth(70);
  LblDeg = new QLabel(SVTr("deg"));
  connection->addWidget(LblAngle, 1, 0);
  connection->addWidget(EditAngle, 1, 1);
  connection->addWidget(LblDeg, 1, 2);
  connection->setColumnStretch(3, 1);
  top->addWidget(PanelConnectionTop, 1);
  ImageConnection = new QLabel();
  ImageConnection->setFixedSize(120, 115);
  top->addWidget(ImageConnection);
  // Adding the nested layout to the frame's layout also makes the frame the parent of the widgets
  // in it, which were created without one; from then on the frame deletes them.
  layout->addLayout(top);

  // The shape with the inputs of each; only those of the chosen shape are visible.
  auto* shape = new QHBoxLayout();
  auto* radios = new QVBoxLayout();
  RBCylindrical = new QRadioButton(SVTr("Cylindrical vessel"));
  RBBox = new QRadioButton(SVTr("Box-shaped vessel"));
  RBArea = new QRadioButton(SVTr("Surface area known"));
  auto* group = new QButtonGroup(this);
  for (QRadioButton* radio : {RBCylindrical, RBBox, RBArea}) {
    group->addButton(radio);
    radios->addWidget(radio);
  }
  RBCylindrical->setChecked(true);
  radios->addStretch(1);
  shape->addLayout(radios);
  auto* inputs = new QGridLayout();
  // Builds one size input and gives it a starting value in m or m2, so that a new frame already
  // describes a complete vessel for each shape.
  const auto dimension = [&](TUnitConvFamilyType Family, double Value, double Max) {
    TLabeledNumericalInput* edit = SVNumericInput(Units, Family, 2, 0.01, Max);
    edit->SetValueInSI(Value);
    return edit;
  };
  EditDiameter = dimension(TUnitConvFamilyType::ufLength, 0.6, 100.0);
  EditLength = dimension(TUnitConvFamilyType::ufLength, 3.0, 100.0);
  EditWidth = dimension(TUnitConvFamilyType::ufLength, 1.0, 100.0);
  EditHeight = dimension(TUnitConvFamilyType::ufLength, 1.0, 100.0);
  EditDepth = dimension(TUnitConvFamilyType::ufLength, 1.0, 100.0);
  EditArea = dimension(TUnitConvFamilyType::ufArea, 1.0, 100000.0);
  // The box's inputs stand in the places of the cylinder's and of the area's.
  const auto row = [&](int Row, const char* Caption, TLabeledNumericalInput* Edit, std::vector<QWidget*>& Parts) {
    QLabel* label = SVAddRow(*inputs, Row, SVTr(Caption), Edit);
    // The caption, the field and its unit label are kept together, so that ShowParts hides the
    // whole row. Rows 0 to 2 are used by more than one shape, and a part left out here would stay
    // visible beneath another shape's input.
    Parts.insert(Parts.end(), {label, Edit, Edit->EditLabel()});
  };
  row(0, trNoop("Diameter:"), EditDiameter, FCylinderParts);
  row(1, trNoop("Length:"), EditLength, FCylinderParts);
  row(0, trNoop("Width:"), EditWidth, FBoxParts);
  row(1, trNoop("Height:"), EditHeight, FBoxParts);
  row(2, trNoop("Depth:"), EditDepth, FBoxParts);
  row(2, trNoop("Area:"), EditArea, FAreaParts);
  inputs->setRowStretch(3, 1);
  shape->addLayout(inputs);
  shape->addStretch(1);
  layout->addLayout(shape);

  // The clicked signal comes from the user only, not from setChecked. Code that selects a shape
  // itself must therefore call VesselAreaClick afterwards, as SetValues does.
  for (QRadioButton* radio : {RBCylindrical, RBBox, RBArea})
    connect(radio, &QRadioButton::clicked, this, &TFrameSVSourceVessel::VesselAreaClick);
  connect(CBConnection, &QComboBox::currentIndexChanged, this, &TFrameSVSourceVessel::ConnectionChange);
  connect(EditAngle, &QSpinBox::valueChanged, this, &TFrameSVSourceVessel::DoValuesChanged);
  for (TLabeledNumericalInput* edit : {EditDiameter, EditLength, EditWidth, EditHeight, EditDepth, EditArea})
    connect(edit, &TCustomNumericalInput::exited, this, &TFrameSVSourceVessel::DoValuesChanged);

  // Brings visibility, angle and picture in line with the initial choices without emitting
  // valuesChanged.
  FInternalCall = true;
  VesselAreaClick();
  if (CBConnection->count() > 0)
    CBConnection->setCurrentIndex(0);
  // Called directly because the first entry became current while the list was being filled, before
  // the signal was connected; selecting index 0 again changes nothing and so emits nothing.
  ConnectionChange();
  FInternalCall = false;
}

// The flag does more than hide the widgets: GetValues and AddReportItems leave out the connection
// while it is false. No valuesChanged is emitted here, so the caller sees to any new calculation.
void TFrameSVSourceVessel::SetShowInlet(bool Value) {
  FShowInlet = Value;
  PanelConnectionTop->setVisible(Value);
  ImageConnection->setVisible(Value);
}

// The enabled state of the spin box is the only record of this; ConnectionChange sets it from the
// chosen entry.
bool TFrameSVSourceVessel::AngleEnabled() const { return EditAngle->isEnabled(); }

void TFrameSVSourceVessel::VesselAreaClick() {
  ShowParts(FCylinderParts, RBCylindrical->isChecked());
  ShowParts(FBoxParts, RBBox->isChecked());
  ShowParts(FAreaParts, RBArea->isChecked());
  DoValuesChanged();
}

void TFrameSVSourceVessel::ConnectionChange() {
  const int index = CBConnection->currentIndex();
  // The index is -1 when the catalogue gave no connections. The angle is then switched off, the
  // picture is emptied and no change is reported.
  if (index < 0 || index >= static_cast<int>(FConnections.size())) {
    EnableParts({LblAngle, EditAngle, LblDeg}, false);
    ImageConnection->clear();
    return;
  }
  const TSVLossKind& connection = FConnections[index];
  // A coefficient of exactly zero marks an angled connection in the catalogue list. An entry with
  // 0.5 greys the angle out and its coefficient is used; an entry with 0 opens the angle, and
  // GetValues passes the angle instead.
  EnableParts({LblAngle, EditAngle, LblDeg}, connection.LossCoefficient == 0.0);
  // A negative number means that the connection has no picture. The label is cleared in that case,
  // since otherwise the previous connection's picture would remain.
  const int picture = SVConnectionPicture(GetPerformanceDB(), connection.ProductID);
  if (picture >= 0 && ImagesDataModuleExists())
    ImagesDataModule().GetSVConnectionImage(*ImageConnection, picture);
  else
    ImageConnection->clear();
  DoValuesChanged();
}

// Only the chosen shape's fields reach the valve; values in the hidden fields are ignored. The
// connection is the first piece of the inlet line, so this has to run before other inlet parts are
// added.
void TFrameSVSourceVessel::GetValues(TACSelectionSafetyValve& ASelectionSafetyValve) {
  if (RBCylindrical->isChecked())
    ASelectionSafetyValve.PSHEArea(EditDiameter->ValueInSI(), EditLength->ValueInSI());
  else if (RBBox->isChecked())
    ASelectionSafetyValve.PHEArea(EditWidth->ValueInSI(), EditHeight->ValueInSI(), EditDepth->ValueInSI());
  else
    ASelectionSafetyValve.SetA_surface(EditArea->ValueInSI());
  ASelectionSafetyValve.SetInsulationThickness(DefaultInsulation);
  ASelectionSafetyValve.SetIncludeReduction(false);
  if (!FShowInlet)
    return;
  // With no connection in the catalogue the inlet line starts without one.
  const int index = CBConnection->currentIndex();
  if (index < 0 || index >= static_cast<int>(FConnections.size()))
    return;
  // The angle goes over in whole degrees, from 0 to 90 as the spin box allows.
  if (AngleEnabled())
    ASelectionSafetyValve.AddAngledFlushConnection(EditAngle->value());
  else
    ASelectionSafetyValve.AddConnection(FConnections[index].LossCoefficient);
}

// Fills the fields of all three shapes, not just the stored one, so that switching the shape
// afterwards shows the valve's values there too.
void TFrameSVSourceVessel::SetValues(const TACSelectionSafetyValve& ASelectionSafetyValve) {
  FInternalCall = true;
  EditDiameter->SetValueInSI(ASelectionSafetyValve.VesselDiameter());
  EditLength->SetValueInSI(ASelectionSafetyValve.VesselLength());
  EditWidth->SetValueInSI(ASelectionSafetyValve.VesselWidth());
  EditHeight->SetValueInSI(ASelectionSafetyValve.VesselHeight());
  EditDepth->SetValueInSI(ASelectionSafetyValve.VesselDepth());
  EditArea->SetValueInSI(ASelectionSafetyValve.A_surface());
  switch (ASelectionSafetyValve.SurfaceKind()) {
  case TSVSurfaceKind::skCylinder: RBCylindrical->setChecked(true); break;
  case TSVSurfaceKind::skBox: RBBox->setChecked(true); break;
  case TSVSurfaceKind::skArea: RBArea->setChecked(true); break;
  }
  // Needed because setChecked above does not raise clicked; without this call the rows of the
  // former shape would stay visible. FInternalCall is still set, so no change is reported.
  VesselAreaClick();
  FInternalCall = false;
}

// Dimensions are printed as the text and unit the user sees, whereas the surface area comes from
// the valve.
void TFrameSVSourceVessel::AddReportItems(TReportColumnValueList& Lines,
                                          const TACSelectionSafetyValve& ASelectionSafetyValve) {
  if (FShowInlet) {
    SVAddReportLine(Lines, fp::tr("Connection:") + "  " + CBConnection->currentText().toStdString());
    if (AngleEnabled())
      SVAddReportValue(Lines, fp::tr("Connection angle"), std::to_string(EditAngle->value()), fp::tr("deg"));
  }
  // The literals are only marked for translation here; the translation itself happens in the next
  // line, at the time of the report.
  const char* type = RBCylindrical->isChecked() ? trNoop("Cylindrical") : RBBox->isChecked() ? trNoop("Box-shaped") : trNoop("Known surface area");
  SVAddReportLine(Lines, fp::tr("Type:") + "  " + fp::tr(type));
  const auto field = [&](const char* Caption, const TLabeledNumericalInput& Edit) {
    SVAddReportValue(Lines, fp::tr(Caption), FieldText(Edit), Edit.UnitStr());
  };
  if (RBCylindrical->isChecked()) {
    field(trNoop("Diameter"), *EditDiameter);
    field(trNoop("Length"), *EditLength);
  } else if (RBBox->isChecked()) {
    field(trNoop("Width"), *EditWidth);
    field(trNoop("Height"), *EditHeight);
    field(trNoop("Depth"), *EditDepth);
  }
  // Printed for each shape. For a known area it is the only figure, as neither dimension block
  // above applies.
  SVAddReportValue(Lines, fp::tr("Surface area"), GetStandardConverters().A(), ASelectionSafetyValve.A_surface());
}

// ---- compressor ----

TFrameSVSourceCompressor::TFrameSVSourceCompressor(QWidget* Parent, TUnitController* Units)
    : TFrameSVReliefSourceDefinition(Parent) {
  Units = ProgramUnits(Units);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  // Created ahead of the rating temperature, because that handler's callback writes the caption of
  // this button.
  RBVolumeFlow = new QRadioButton();
  // The rating temperature in the user's temperature unit, kept up to date when the unit changes.
  FRatingTemperature = std::make_unique<TNumericValueHandler>(
      [this](TNumericValueHandler&) { ShowVolumeFlowCaption(); },
      TUnitController::TFreeNotifyEvent::Of<&TFrameSVSourceCompressor::ControllerFreed>(this));
  FRatingTemperature->SetValidate(TValidate::vaNone);
  FRatingTemperature->SetUnitController(Units);
  FRatingTemperature->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
  FRatingTemperature->SetValueInSI(SVSuctionRatingK);
  ShowVolumeFlowCaption();
  RBCompressorSize = new QRadioButton(SVTr("Compressor size"));
  auto* group = new QButtonGroup(this);
  group->addButton(RBVolumeFlow);
  group->addButton(RBCompressorSize);
  RBVolumeFlow->setChecked(true);
  EditVolumeFlow = SVNumericInput(Units, TUnitConvFamilyType::ufVolumeFlow, 2, 0.0, 1000.0);
  layout->addWidget(RBVolumeFlow, 0, 0, 1, 2);
  layout->addWidget(EditVolumeFlow, 0, 2);
  layout->addWidget(EditVolumeFlow->EditLabel(), 0, 3);
  layout->addWidget(RBCompressorSize, 1, 0, 1, 4);
  EditDisplacemnet = SVNumericInput(Units, TUnitConvFamilyType::ufVolume, 2, 1e-7, 100.0);
  EditSpeed = SVNumericInput(Units, TUnitConvFamilyType::ufRotationalSpeed, 2, 0.0, 2000.0);
  EditEtaVol = SVNumericInput(Units, TUnitConvFamilyType::ufEtaVol, 2, 0.0, 1.0);
  // Rows 0 and 1 hold the two choices. The three size inputs take rows 2 to 4, and the counter
  // ends at 5, the empty row that takes up the spare height.
  int row = 2;
  for (const auto& [caption, edit] : {std::pair{trNoop("Displacement:"), EditDisplacemnet}, {trNoop("Speed:"), EditSpeed},
                                      {trNoop("Volumetric efficiency:"), EditEtaVol}}) {
    auto* label = new QLabel(SVTr(caption));
    layout->addWidget(label, row, 1);
    layout->addWidget(edit, row, 2);
    layout->addWidget(edit->EditLabel(), row, 3);
    FSizeParts.insert(FSizeParts.end(), {label, edit, edit->EditLabel()});
    ++row;
  }
  // The narrow empty first column indents the size inputs beneath their radio button, which starts
  // in that column.
  layout->setColumnMinimumWidth(0, 16);
  layout->setColumnStretch(4, 1);
  layout->setRowStretch(row, 1);

  connect(RBVolumeFlow, &QRadioButton::clicked, this, &TFrameSVSourceCompressor::KindClick);
  connect(RBCompressorSize, &QRadioButton::clicked, this, &TFrameSVSourceCompressor::KindClick);
  for (TLabeledNumericalInput* edit : {EditVolumeFlow, EditDisplacemnet, EditSpeed, EditEtaVol})
    connect(edit, &TCustomNumericalInput::exited, this, &TFrameSVSourceCompressor::DoValuesChanged);
  FInternalCall = true;
  KindClick();
  FInternalCall = false;
}

// Defined here, where TNumericValueHandler is a complete type; the header only declares that
// class, and the unique_ptr needs the full type to delete it.
TFrameSVSourceCompressor::~TFrameSVSourceCompressor() = default;

void TFrameSVSourceCompressor::ShowVolumeFlowCaption() {
  // Covers a call that comes before both the button and the handler exist. The constructor sets
  // the caption itself once they do.
  if (RBVolumeFlow == nullptr || !FRatingTemperature)
    return;
  // Without a unit controller there is no user unit to convert to, so the caption falls back to a
  // fixed 10 °C.
  const double rating = FRatingTemperature->UnitController() != nullptr ? FRatingTemperature->Value() : 10.0;
  const std::string unit = FRatingTemperature->UnitController() != nullptr ? FRatingTemperature->UnitStr() : "\u00B0C";
  RBVolumeFlow->setText(QString::fromStdString(SuctionVolumeFlowCaption(rating, unit)));
}

// Passes the news on to the handler as a removal. ShowVolumeFlowCaption checks the controller for
// null on each call and so also works without one.
void TFrameSVSourceCompressor::ControllerFreed(TUnitController& Sender) {
  FRatingTemperature->Notification(Sender, TOperation::opRemove);
}

// Unlike the vessel's shapes, both groups stay visible and the unused one is only disabled. It
// serves clicks as well as SetValues, which calls it because setChecked raises no click.
void TFrameSVSourceCompressor::KindClick() {
  const bool size = RBCompressorSize->isChecked();
  EnableParts(FSizeParts, size);
  EditVolumeFlow->setEnabled(!size);
  DoValuesChanged();
}

// Either the flow is given directly, 0.01 m3/s as 36 m3/h, or the valve receives displacement in
// m3, speed in rpm and efficiency as a fraction from 0 to 1.
void TFrameSVSourceCompressor::GetValues(TACSelectionSafetyValve& ASelectionSafetyValve) {
  if (RBVolumeFlow->isChecked()) {
    ASelectionSafetyValve.SetVolumeFlow(EditVolumeFlow->ValueInSI() * SecondsPerHour);
    return;
  }
  ASelectionSafetyValve.CompVolFlow(EditDisplacemnet->ValueInSI(), RadPerSecondToRpm(EditSpeed->ValueInSI()),
                                    EditEtaVol->ValueInSI());
}

// Reverses the conversions of GetValues and fills both groups whichever kind is stored. A kind
// other than ckSize selects the volume flow.
void TFrameSVSourceCompressor::SetValues(const TACSelectionSafetyValve& ASelectionSafetyValve) {
  FInternalCall = true;
  EditVolumeFlow->SetValueInSI(ASelectionSafetyValve.VolumeFlow() / SecondsPerHour);
  EditDisplacemnet->SetValueInSI(ASelectionSafetyValve.VDispComp());
  EditSpeed->SetValueInSI(RpmToRadPerSecond(ASelectionSafetyValve.nRpmComp()));
  EditEtaVol->SetValueInSI(ASelectionSafetyValve.EtaVolComp());
  if (ASelectionSafetyValve.CompressorKind() == TSVCompressorKind::ckSize)
    RBCompressorSize->setChecked(true);
  else
    RBVolumeFlow->setChecked(true);
  KindClick();
  FInternalCall = false;
}

// Takes the flow from the valve, not from the field, for both kinds of input. It is turned back
// into m3/s because the converter is given SI values.
void TFrameSVSourceCompressor::AddReportItems(TReportColumnValueList& Lines,
                                              const TACSelectionSafetyValve& ASelectionSafetyValve) {
  SVAddReportValue(Lines, fp::tr("Volume flow"), GetStandardConverters().VDot(),
                   ASelectionSafetyValve.VolumeFlow() / SecondsPerHour);
}

// ---- known mass flow ----

TFrameSVSourceGeneral::TFrameSVSourceGeneral(QWidget* Parent, TUnitController* Units)
    : TFrameSVReliefSourceDefinition(Parent) {
  Units = ProgramUnits(Units);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  EditMassFlow = SVNumericInput(Units, TUnitConvFamilyType::ufMassFlow, 3, 0.0, 1000.0);
  // Enter takes the typed number and stays in the field.
  EditMassFlow->SetEnterMovesFocus(false);
  SVAddRow(*layout, 0, SVTr("Mass flow:"), EditMassFlow);
  layout->setColumnStretch(3, 1);
  layout->setRowStretch(1, 1);
  connect(EditMassFlow, &TCustomNumericalInput::exited, this, &TFrameSVSourceGeneral::DoValuesChanged);
  // Focus stays in the field on Enter, so the steps of leaving and entering it are done by hand:
  // take the text, show the handler's form of it, start a new edit from that text, then report the
  // change.
  connect(EditMassFlow, &QLineEdit::returnPressed, this, [this] {
    const TNumericExit exit = EditMassFlow->Logic().Exit(EditMassFlow->text().toStdString());
    // The entry was not accepted: the typed text stays for correction and no calculation is
    // requested.
    if (exit.Refocus)
      return;
    const QString shown = QString::fromStdString(EditMassFlow->Handler().Text());
    EditMassFlow->setText(shown);
    EditMassFlow->Logic().Enter(shown.toStdString());
    DoValuesChanged();
  });
}

void TFrameSVSourceGeneral::GetValues(TACSelectionSafetyValve& ASelectionSafetyValve) {
  ASelectionSafetyValve.SetM_dot_min(EditMassFlow->ValueInSI() * SecondsPerHour);
}

// The flag keeps a stored flow that is merely being shown from counting as user input.
void TFrameSVSourceGeneral::SetValues(const TACSelectionSafetyValve& ASelectionSafetyValve) {
  FInternalCall = true;
  EditMassFlow->SetValueInSI(ASelectionSafetyValve.m_dot_min() / SecondsPerHour);
  FInternalCall = false;
}

void TFrameSVSourceGeneral::AddReportItems(TReportColumnValueList& Lines,
                                           const TACSelectionSafetyValve& ASelectionSafetyValve) {
  SVAddReportValue(Lines, fp::tr("Mass flow"), GetStandardConverters().mDot(),
                   ASelectionSafetyValve.m_dot_min() / SecondsPerHour);
}

// With a parent given, Qt deletes the frame along with it; without one, the caller owns it. The
// caller must check for null, which is the result for an internal heat source.
TFrameSVReliefSourceDefinition* CreateReliefSourceDefinition(TReleaseCalcBase ReleaseCalcBase, QWidget* Parent,
                                                             TUnitController* Units) {
  switch (ReleaseCalcBase) {
  case TReleaseCalcBase::rcbExternalHeatSource: return new TFrameSVSourceVessel(Parent, Units);
  case TReleaseCalcBase::rcbCompressor: return new TFrameSVSourceCompressor(Parent, Units);
  case TReleaseCalcBase::rcbMassFlow: return new TFrameSVSourceGeneral(Parent, Units);
  case TReleaseCalcBase::rcbInternalHeatSource: return nullptr;
  }
  // Reached only by a value outside the four cases above.
  return nullptr;
}

} // namespace fp
