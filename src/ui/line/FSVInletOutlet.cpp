/*
 * Lets the user describe the pipework on one side of a safety valve as a pipe run, a number of
 * equal bends and a number of custom loss elements. The constructor loads the bend kinds and pipe
 * sizes first, because the controls are filled from them and later refer back to them by index.
 * SetLosses and SetDefinition load the fields, GetDefinition reads them back in SI units, and
 * GetLosses also hands the result on to be turned into loss elements of the valve. User edits
 * reach the owner through valueChanged, which stays silent while a definition is being loaded.
 */
#include "ui/line/FSVInletOutlet.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>

#include "catalogue/CPerformanceDB.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionSafetyValve.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CArrowButton.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/line/USVFrameParts.h"

namespace fp {

namespace {

// Upper limit of both count fields. QSpinBox clamps what it is given, so a stored count of 150
// would show, and be read back, as 100.
constexpr int MaxElements = 100;

// The spin box is created without a parent; the layout it is added to gives it one, and with that
// an owner.
QSpinBox* CountEdit() {
  auto* spin = new QSpinBox();
  spin->setRange(0, MaxElements);
  spin->setFixedWidth(70);
  return spin;
}

} // namespace

TFrameSVInletOutlet::TFrameSVInletOutlet(QWidget* Parent, TUnitController* Units, const QString& AutoCaption,
                                         Qt::Orientation Orientation)
    : QWidget(Parent) {
  // A caller's own unit controller takes precedence. Without one and without the main data module,
  // Units stays null and is passed on as such.
  if (Units == nullptr && MainDataModuleExists())
    Units = &MainDataModule().MainUnitController();
  FBendKinds = SVLossKinds(GetPerformanceDB(), SVBendFunction);
  FPipeSizes = SVStandardPipeSizes(GetPerformanceDB());
  BuildControls(Units, AutoCaption, Orientation);
}

TFrameSVInletOutlet::~TFrameSVInletOutlet() = default;

void TFrameSVInletOutlet::BuildControls(TUnitController* Units, const QString& AutoCaption,
                                        Qt::Orientation Orientation) {
  auto* layout = new QBoxLayout(Orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                this);
  layout->setContentsMargins(0, 0, 0, 0);

  GBPipe = new QGroupBox(SVTr("Pipe:"));
  auto* pipe = new QGridLayout(GBPipe);
  EditPipeLength = SVNumericInput(Units, TUnitConvFamilyType::ufLength, 2, 0.0, 1000.0);
  EditPipeLength->SetValueInSI(1.0);
  SVAddRow(*pipe, 0, SVTr("Length:"), EditPipeLength);
  EditPipeDiameter = SVNumericInput(Units, TUnitConvFamilyType::ufDiameter, 2, 0.001, 2.0);
  EditPipeDiameter->SetValueInSI(0.0285);
  LblDiameter = SVAddRow(*pipe, 1, SVTr("Diameter:"), EditPipeDiameter);
  BtnDiameter = new TArrowButton();
  puPipeSizes = new QMenu(this);
  FSizeGroup = new QActionGroup(this);
  FSizeGroup->setExclusive(true);
  // Action i stands for FPipeSizes[i]. The handler captures the index rather than the size, so the
  // list must keep its order and length as long as the menu exists.
  for (std::size_t i = 0; i < FPipeSizes.size(); ++i) {
    QAction* action = puPipeSizes->addAction(QString::fromStdString(FPipeSizes[i].Caption));
    action->setCheckable(true);
    action->setData(static_cast<int>(i));
    FSizeGroup->addAction(action);
    connect(action, &QAction::triggered, this, [this, i] {
      // The list holds inner diameters in millimetres while the field takes metres: 28.5 mm
      // becomes 0.0285.
      EditPipeDiameter->SetValueInSI(FPipeSizes[i].ID_mm / 1000.0);
      DoValueChanged();
    });
  }
  BtnDiameter->SetDropDown(puPipeSizes);
  connect(puPipeSizes, &QMenu::aboutToShow, this, &TFrameSVInletOutlet::CheckNearestSize);
  pipe->addWidget(BtnDiameter, 1, 3);
  EditPipeFrictionCoeff = SVNumericInput(Units, TUnitConvFamilyType::ufNumber, 2, 0.0, 1.0);
  EditPipeFrictionCoeff->SetValueInSI(0.02);
  SVAddRow(*pipe, 2, SVTr("Friction coeff.:"), EditPipeFrictionCoeff);
  CBDiameterAsValve = new QCheckBox(AutoCaption);
  CBDiameterAsValve->setChecked(true);
  pipe->addWidget(CBDiameterAsValve, 3, 0, 1, 4);
  layout->addWidget(GBPipe);

  GBBends = new QGroupBox(SVTr("Bends:"));
  auto* bends = new QGridLayout(GBBends);
  CBBendType = new QComboBox();
  for (const TSVLossKind& kind : FBendKinds)
    CBBendType->addItem(QString::fromStdString(kind.Description));
  if (CBBendType->count() > 0)
    CBBendType->setCurrentIndex(0);
  bends->addWidget(new QLabel(SVTr("Type:")), 0, 0);
  bends->addWidget(CBBendType, 0, 1);
  EditNumBends = CountEdit();
  bends->addWidget(new QLabel(SVTr("Number:")), 1, 0);
  bends->addWidget(EditNumBends, 1, 1, Qt::AlignLeft);
  // The empty row 2 takes the spare height, which keeps the two rows above it together at the top
  // of the box.
  bends->setRowStretch(2, 1);
  layout->addWidget(GBBends);

  GBCustom = new QGroupBox(SVTr("Custom elements:"));
  auto* custom = new QGridLayout(GBCustom);
  EditCustomZeta = SVNumericInput(Units, TUnitConvFamilyType::ufNumber, 2, 0.0, 1000.0);
  EditCustomZeta->SetValueInSI(0.5);
  SVAddRow(*custom, 0, SVTr("Pressure loss coefficient:"), EditCustomZeta);
  EditNumCustom = CountEdit();
  custom->addWidget(new QLabel(SVTr("Number:")), 1, 0);
  custom->addWidget(EditNumCustom, 1, 1, Qt::AlignLeft);
  custom->setRowStretch(2, 1);
  layout->addWidget(GBCustom);
  if (Orientation == Qt::Horizontal)
    layout->addStretch(1);

  // The signals are connected only after the starting values are set, so building the frame does
  // not run DoValueChanged.
  for (TLabeledNumericalInput* edit : {EditPipeLength, EditPipeDiameter, EditPipeFrictionCoeff, EditCustomZeta})
    connect(edit, &TCustomNumericalInput::exited, this, &TFrameSVInletOutlet::DoValueChanged);
  connect(CBBendType, &QComboBox::currentIndexChanged, this, &TFrameSVInletOutlet::DoValueChanged);
  connect(EditNumBends, &QSpinBox::valueChanged, this, &TFrameSVInletOutlet::DoValueChanged);
  connect(EditNumCustom, &QSpinBox::valueChanged, this, &TFrameSVInletOutlet::DoValueChanged);
  // QCheckBox emits clicked for the user's action but not for setChecked, so code that sets the
  // box must call EnableDiameter itself, as SetDefinition does.
  connect(CBDiameterAsValve, &QCheckBox::clicked, this, [this] {
    if (FInternalCall)
      return;
    EnableDiameter();
    // Sent before valueChanged so that a directly connected owner can supply the automatic
    // diameter through SetPipeDiameter first, and whoever recalculates on valueChanged then reads
    // the new one.
    emit updateDiameter();
    DoValueChanged();
  });
  EnableDiameter();
}

void TFrameSVInletOutlet::SetCaptions(const QString& Pipe, const QString& Bends, const QString& Custom) {
  GBPipe->setTitle(Pipe);
  GBBends->setTitle(Bends);
  GBCustom->setTitle(Custom);
}

// The diameter can be entered by hand only while the box is unchecked; otherwise the owner
// provides it.
void TFrameSVInletOutlet::EnableDiameter() {
  const bool own = !CBDiameterAsValve->isChecked();
  EditPipeDiameter->setEnabled(own);
  LblDiameter->setEnabled(own);
  BtnDiameter->setEnabled(own);
}

// Runs each time the size menu is about to open, since the diameter may have been typed or set by
// the owner meanwhile. Checking an action emits toggled, not triggered, so marking the nearest
// size leaves the entered diameter alone. The exclusive group clears the previous mark.
void TFrameSVInletOutlet::CheckNearestSize() {
  const int nearest = SVNearestPipeSize(FPipeSizes, EditPipeDiameter->ValueInSI());
  const QList<QAction*> actions = puPipeSizes->actions();
  if (nearest >= 0 && nearest < actions.size())
    actions[nearest]->setChecked(true);
}

void TFrameSVInletOutlet::DoValueChanged() {
  if (!FInternalCall)
    emit valueChanged();
}

void TFrameSVInletOutlet::GetDefinition(TInletOutletLossDefinition& Definition) const {
  Definition.PipeLength = EditPipeLength->ValueInSI();
  Definition.PipeDiameter = EditPipeDiameter->ValueInSI();
  Definition.PipeFrictionCoef = EditPipeFrictionCoeff->ValueInSI();
  Definition.NumBends = EditNumBends->value();
  const int bend = CBBendType->currentIndex();
  // An empty combo box has index -1. The coefficient last loaded is then returned, so a definition
  // keeps its bend loss even when no bend kinds are available.
  Definition.BendLossCoeff =
      bend >= 0 && bend < static_cast<int>(FBendKinds.size()) ? FBendKinds[bend].LossCoefficient : FStoredBendCoeff;
  Definition.NumCustom = EditNumCustom->value();
  Definition.CustomLossCoeff = EditCustomZeta->ValueInSI();
  Definition.AutoDPipe = CBDiameterAsValve->isChecked();
}

void TFrameSVInletOutlet::SetDefinition(const TInletOutletLossDefinition& Definition) {
  // Spin boxes and the combo box signal changes made by code too. Without this flag, loading 3
  // bends over 0 would announce a change while the custom elements still held their old values.
  FInternalCall = true;
  CBDiameterAsValve->setChecked(Definition.AutoDPipe);
  EnableDiameter();
  EditPipeLength->SetValueInSI(Definition.PipeLength);
  EditPipeDiameter->SetValueInSI(Definition.PipeDiameter);
  EditPipeFrictionCoeff->SetValueInSI(Definition.PipeFrictionCoef);
  EditNumBends->setValue(Definition.NumBends);
  // Kept for GetDefinition to fall back on. Once a kind is selected, the coefficient read back is
  // that of the kind, which may differ from the one loaded.
  FStoredBendCoeff = Definition.BendLossCoeff;
  std::vector<double> coefficients;
  for (const TSVLossKind& kind : FBendKinds)
    coefficients.push_back(kind.LossCoefficient);
  const int bend = SVNearestCoefficient(coefficients, Definition.BendLossCoeff);
  if (bend >= 0)
    CBBendType->setCurrentIndex(bend);
  EditNumCustom->setValue(Definition.NumCustom);
  EditCustomZeta->SetValueInSI(Definition.CustomLossCoeff);
  FInternalCall = false;
}

namespace {

// The definition can be written through the returned reference although the valve is const;
// GetLosses relies on this to fill it in place. Any side other than svioInlet yields the outlet.
TInletOutletLossDefinition& SideDefinition(const TACSelectionSafetyValve& Valve, TSVInletOutlet InOut) {
  return InOut == TSVInletOutlet::svioInlet ? Valve.InletDefinition() : Valve.OutletDefinition();
}

} // namespace

// The valve's own definition is updated first, because the loss elements are then added from it.
void TFrameSVInletOutlet::GetLosses(TACSelectionSafetyValve& Valve, TSVInletOutlet InOut) const {
  TInletOutletLossDefinition& definition = SideDefinition(Valve, InOut);
  GetDefinition(definition);
  SVAddLossElements(definition, Valve, InOut);
}

void TFrameSVInletOutlet::SetLosses(const TACSelectionSafetyValve& Valve, TSVInletOutlet InOut) {
  SetDefinition(SideDefinition(Valve, InOut));
}

// Ignored when the user enters a diameter of their own, and for zero or negative values, so the
// last usable diameter stays in the field.
void TFrameSVInletOutlet::SetPipeDiameter(double ADiameter) {
  if (CBDiameterAsValve->isChecked() && ADiameter > 0.0)
    EditPipeDiameter->SetValueInSI(ADiameter);
}

bool TFrameSVInletOutlet::AutoDiameter() const { return CBDiameterAsValve->isChecked(); }
double TFrameSVInletOutlet::PipeLength() const { return EditPipeLength->ValueInSI(); }
double TFrameSVInletOutlet::PipeDiameter() const { return EditPipeDiameter->ValueInSI(); }

// Uses the same three conditions as the sections of AddReportItems; change them together, or a
// caller may announce a part that turns out empty.
bool TFrameSVInletOutlet::HasReportItems() const {
  return EditPipeLength->ValueInSI() != 0.0 || EditNumBends->value() > 0 || EditNumCustom->value() > 0;
}

void TFrameSVInletOutlet::AddReportItems(TReportColumnValueList& Lines, bool Indent) const {
  TStandardConverters& converters = GetStandardConverters();
  // Captions arrive untranslated and are translated here. The fp:: qualifier is needed because
  // plain tr inside a QWidget member would find QObject's own tr.
  const auto value = [&](const char* Caption, const std::string& Value, const std::string& Unit) {
    if (Indent)
      SVAddReportValue(Lines, fp::tr(Caption), Value, Unit);
    else
      AddColumnValue(Lines, fp::tr(Caption), Value, Unit);
  };
  // Diameter and friction matter only along a pipe, so they are left out with it when the length
  // is zero.
  if (EditPipeLength->ValueInSI() != 0.0) {
    value(trNoop("Pipe length"), converters.L().SIValueToText(EditPipeLength->ValueInSI()), converters.L().UnitStr());
    value(trNoop("Pipe Diameter"), converters.D().SIValueToText(EditPipeDiameter->ValueInSI()), converters.D().UnitStr());
    value(trNoop("Pipe friction coef."), EditPipeFrictionCoeff->text().toStdString(), "");
  }
  if (EditNumBends->value() > 0) {
    value(trNoop("Number of bends"), std::to_string(EditNumBends->value()), "");
    // This line goes through SVAddReportLine whatever Indent says, as it is one text without a
    // separate value and unit.
    SVAddReportLine(Lines, fp::tr("Bend type") + ":  " + CBBendType->currentText().toStdString());
  }
  if (EditNumCustom->value() > 0) {
    value(trNoop("Number of custom elements"), std::to_string(EditNumCustom->value()), "");
    value(trNoop("Pressure loss coef."), EditCustomZeta->text().toStdString(), "");
  }
}

} // namespace fp
