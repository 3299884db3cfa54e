#include "ui/line/FSelectionCriteria.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/CPerformanceDB.h"
#include "equations/CBasicValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CFilterDrier.h"
#include "equations/CNQValve.h"
#include "model/CConnector.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CRefrigerationSystem.h"
#include "model/UModelSettings.h"
#include "properties/UNumericSolvers.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UInputRanges.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/UFlowLayout.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/ULineScreenServices.h"
#include "units/UQuantitySpan.h"
#include "properties/UPhysicalUnits.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

// The value an empty target field stands for; shown as the hint "Default".
constexpr double NoTarget = -2.0;
// The fixed load of the constant-pressure valves, %.
constexpr double ConstantPressureLoad = 80.0;


TLabeledNumericalInput* NumericInput(TUnitController* Units, TUnitConvFamilyType Family, TDataType Type,
                                     int Decimals) {
  auto* edit = new TLabeledNumericalInput();
  TNumericValueHandler& handler = edit->Handler();
  handler.SetDataType(Type);
  handler.SetNumericType(TNumericType::ntFixed);
  handler.SetDecimals(static_cast<std::uint16_t>(Decimals));
  // The unit last: a quantity shows the digits of its unit from the start, as after a change
  // of units.
  edit->SetUnitController(Units);
  handler.SetUnitFamily(Family);
  edit->setFixedWidth(70);
  return edit;
}

// A target field: empty stands for "no target", shown as "Default". Below, any number is taken
// (a negative target asks for the default); above, MaxInSI is the most a target can sensibly be.
// Only a target above zero is kept in the project, so the field needs no lower bound of its
// quantity: what it keeps lies below MaxInSI, inside the quantity's span.
TLabeledNumericalInput* TargetInput(TUnitController* Units, TUnitConvFamilyType Family, int Decimals,
                                    double MaxInSI) {
  TLabeledNumericalInput* edit = NumericInput(Units, Family, TDataType::dtDouble, Decimals);
  edit->Handler().SetQuantityLimits(false);
  edit->SetMinMaxInSI(-1e200, std::min(MaxInSI, QuantitySpan(Family).Max));
  edit->Handler().SetDefaultTextHint(fp::tr("Default"));
  edit->Handler().SetDefaultValueInSI(NoTarget);
  edit->SetValueInSI(NoTarget);
  return edit;
}

QFrame* Bevel() {
  auto* bevel = new QFrame();
  bevel->setFrameShape(QFrame::VLine);
  bevel->setFrameShadow(QFrame::Sunken);
  return bevel;
}

// A target of zero or less asks for nothing a product can be chosen by (no pressure drop, no
// velocity, no drop of the saturation temperature: the largest product of the family): it is no
// target, and the selection takes the default for it.
bool IsNoTarget(double ValueInSI) { return ValueInSI <= 0.0; }

// The field shows its default: it holds no value of its own.
bool ShowsDefault(TLabeledNumericalInput& Edit) { return Edit.IsDefault(); }

// Sets the default of a target field to V; a field showing its default shows the new one.
void MoveDefault(TLabeledNumericalInput& Edit, double V) {
  const bool showsDefault = ShowsDefault(Edit);
  Edit.Handler().SetDefaultValueInSI(V);
  if (showsDefault)
    Edit.SetValueInSI(V);
}

} // namespace

void TSpinEdit::stepBy(int Steps) {
  QSpinBox::stepBy(Steps);
  if (Steps > 0)
    emit upClicked();
  else if (Steps < 0)
    emit downClicked();
}

TFrameSelectionCriteria::TFrameSelectionCriteria(QWidget* Parent, TUnitController* Units) : QWidget(Parent) {
  if (Units == nullptr && MainDataModuleExists())
    Units = &MainDataModule().MainUnitController();
  BuildControls(Units);

  // The line-criterion button of the process-wide line selection criterion.
  switch (ModelSettings().LineSelectionCriteria) {
  case TLineSelectionCriteria::lscAllDefault: RBAllDefault->setChecked(true); break;
  case TLineSelectionCriteria::lscFittingsSize: RBFittingsSize->setChecked(true); break;
  case TLineSelectionCriteria::lscSize: RBAllSize->setChecked(true); break;
  }

  // The sizing defaults of the current preference set, as it published them.
  const TModelSettings& defaults = ModelSettings();
  EditOpeningDegree->SetValue(defaults.DefaultOpeningDegree * 100.0);
  EditOffset->SetValueInSI(defaults.DefaultOffset);
  EditPipeLength->SetValueInSI(defaults.DefaultPipeLength);
  EditXVCapacity->SetValue(defaults.DefaultSelectionCapEXV);
  CheckCriterion(RBSelDP);
}

TFrameSelectionCriteria::~TFrameSelectionCriteria() = default;

void TFrameSelectionCriteria::BuildControls(TUnitController* Units) {
  // ---- the criterion ----
  GBSelection = new QGroupBox(Tr("Selection criteria:"));
  RBSelDP = new QRadioButton(Tr("Pressure drop:"));
  RBSelVelocity = new QRadioButton(Tr("Velocity:"));
  RBSelSize = new QRadioButton(Tr("Size:"));
  RBSelDT = new QRadioButton(Tr("Saturation temperature drop:"));
  FCriteria = new QButtonGroup(this);
  for (QRadioButton* button : {RBSelDP, RBSelVelocity, RBSelSize, RBSelDT}) {
    FCriteria->addButton(button);
    connect(button, &QRadioButton::clicked, this, [this, button] { CriterionClicked(button); });
  }
  EditSelDP = TargetInput(Units, TUnitConvFamilyType::ufPressureDifference, 3, MaxPressureDropPa);
  EditSelVelocity = TargetInput(Units, TUnitConvFamilyType::ufVelocity, 2, MaxLineVelocityMS);
  EditSelDT = TargetInput(Units, TUnitConvFamilyType::ufTemperatureDifference, 1, MaxSaturationTemperatureDropK);
  // Its caption stands above it, not beside it: what the layout finds beside it is the
  // connection's, which a message about it must not name.
  EditSelDT->Handler().SetFieldName(RemoveTrailingColon(fp::tr("Saturation temperature drop:")) + " (" +
                                    RemoveTrailingColon(fp::tr("Selection criteria:")) + ")");
  LblConnection = new QLabel(Tr("Connection:"));
  LblSize = new QLabel(Tr("Size:"));
  // The connection families are few and their names long in some languages: the box is as wide
  // as the longest, so the chosen one is never cut.
  CBConnectionFamily = new QComboBox();
  CBConnectionFamily->setMinimumContentsLength(14);
  CBConnectionFamily->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  CBSizeConnections = new QComboBox();
  // As wide as its longest size: a connection's name and size with the inches
  // ("Weld end DN32 (1 1/4")") did not fit fourteen characters. Its sizes hold it that wide at
  // least (see FillConnectionSizes): a narrow page otherwise squeezed it to the fourteen.
  CBSizeConnections->setMinimumContentsLength(14);
  CBSizeConnections->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  CBSizeConnections->setEnabled(false);
  LblVelocityCaption = new QLabel(Tr("Velocity:"));
  LblVelocity = new TLabeledNumericalLabel();
  LblVelocity->NumericValueHandler().SetNumericType(TNumericType::ntFixed);
  LblVelocity->NumericValueHandler().SetDecimals(2);
  LblVelocity->SetUnitController(Units);
  LblVelocity->SetUnitFamily(TUnitConvFamilyType::ufVelocity);
  LblVelocityCaption->hide();
  LblVelocity->hide();
  BevelDPSize = Bevel();
  BevelSizeDT = Bevel();

  auto* selection = new QGridLayout(GBSelection);
  selection->setHorizontalSpacing(5);
  selection->addWidget(RBSelDP, 0, 0);
  selection->addWidget(EditSelDP, 0, 1);
  selection->addWidget(EditSelDP->EditLabel(), 0, 2);
  selection->addWidget(RBSelVelocity, 1, 0);
  selection->addWidget(EditSelVelocity, 1, 1);
  selection->addWidget(EditSelVelocity->EditLabel(), 1, 2);
  selection->addWidget(BevelDPSize, 0, 3, 3, 1);
  selection->addWidget(RBSelSize, 0, 4, 1, 2);
  selection->addWidget(LblConnection, 1, 4);
  selection->addWidget(CBConnectionFamily, 1, 5);
  selection->addWidget(LblSize, 2, 4);
  selection->addWidget(CBSizeConnections, 2, 5);
  selection->addWidget(LblVelocityCaption, 2, 6);
  selection->addWidget(LblVelocity, 2, 7);
  selection->addWidget(LblVelocity->EditLabel(), 2, 8);
  selection->addWidget(BevelSizeDT, 0, 9, 3, 1);
  selection->addWidget(RBSelDT, 0, 10, 1, 2);
  selection->addWidget(EditSelDT, 1, 10);
  selection->addWidget(EditSelDT->EditLabel(), 1, 11);
  selection->setRowStretch(3, 1);

  // ---- control valves ----
  GBControlValves = new QGroupBox(Tr("Additional selection criteria:"));
  LblOpeningDegree = new QLabel(Tr("Opening degree:"));
  EditOpeningDegree = NumericInput(Units, TUnitConvFamilyType::ufNumber, TDataType::dtInteger, 0);
  EditOpeningDegree->SetMinMax(1, 100);
  EditOpeningDegree->setFixedWidth(50);
  LblOpeningDegreePct = new QLabel(QStringLiteral("%"));
  LblOffset = new QLabel(Tr("Offset:"));
  EditOffset = NumericInput(Units, TUnitConvFamilyType::ufPressureDifference, TDataType::dtDouble, 3);
  EditOffset->SetMinMaxInSI(1.0, QuantitySpan(TUnitConvFamilyType::ufPressureDifference).Max);
  auto* valves = new QGridLayout(GBControlValves);
  valves->addWidget(LblOpeningDegree, 0, 0);
  valves->addWidget(EditOpeningDegree, 0, 1);
  valves->addWidget(LblOpeningDegreePct, 0, 2);
  valves->addWidget(LblOffset, 1, 0);
  valves->addWidget(EditOffset, 1, 1);
  valves->addWidget(EditOffset->EditLabel(), 1, 2);
  valves->setRowStretch(2, 1);
  GBControlValves->hide();

  // ---- pipes ----
  GBPipe = new QGroupBox(Tr("Additional selection criteria:"));
  LblPipeLength = new QLabel(Tr("Length:"));
  EditPipeLength = NumericInput(Units, TUnitConvFamilyType::ufLength, TDataType::dtDouble, 2);
  EditPipeLength->SetMinMaxInSI(0.0, QuantitySpan(TUnitConvFamilyType::ufLength).Max);
  LblPipeIncl = new QLabel(Tr("Angle:"));
  EditPipeIncl = new TSpinEdit();
  EditPipeIncl->setRange(-360, 360);
  EditPipeIncl->setSingleStep(5);
  EditPipeIncl->setSuffix(QStringLiteral(" ") + Tr("deg"));
  auto* pipe = new QGridLayout(GBPipe);
  pipe->addWidget(LblPipeLength, 0, 0);
  pipe->addWidget(EditPipeLength, 0, 1);
  pipe->addWidget(EditPipeLength->EditLabel(), 0, 2);
  pipe->addWidget(LblPipeIncl, 1, 0);
  pipe->addWidget(EditPipeIncl, 1, 1, 1, 2);
  pipe->setRowStretch(2, 1);
  GBPipe->hide();

  // ---- expansion devices ----
  GBExpansionValves = new QGroupBox(Tr("Selection criteria:"));
  LblXVCapacity = new QLabel(Tr("Load:"));
  EditXVCapacity = NumericInput(Units, TUnitConvFamilyType::ufNumber, TDataType::dtInteger, 0);
  EditXVCapacity->SetMinMax(1, 500);
  EditXVCapacity->setFixedWidth(50);
  auto* loadPct = new QLabel(QStringLiteral("%"));
  LblDPDistributor = new QLabel(Tr("Distributor pressure drop:"));
  EditDPDistributor = NumericInput(Units, TUnitConvFamilyType::ufPressureDifference, TDataType::dtDouble, 3);
  EditDPDistributor->SetMinMaxInSI(0.0, QuantitySpan(TUnitConvFamilyType::ufPressureDifference).Max);
  EditDPDistributor->SetValueInSI(0.0);
  auto* expansion = new QGridLayout(GBExpansionValves);
  expansion->addWidget(LblXVCapacity, 0, 0);
  expansion->addWidget(EditXVCapacity, 0, 1);
  expansion->addWidget(loadPct, 0, 2);
  expansion->addWidget(LblDPDistributor, 1, 0);
  expansion->addWidget(EditDPDistributor, 1, 1);
  expansion->addWidget(EditDPDistributor->EditLabel(), 1, 2);
  expansion->setRowStretch(2, 1);
  GBExpansionValves->hide();

  // ---- the line criterion ----
  GBLineSelcrit = new QGroupBox(Tr("Line selection criteria"));
  RBAllDefault = new QRadioButton(Tr("All by default"));
  RBFittingsSize = new QRadioButton(Tr("Fittings by size"));
  RBAllSize = new QRadioButton(Tr("All by size"));
  auto* lineCriteria = new QVBoxLayout(GBLineSelcrit);
  for (QRadioButton* button : {RBAllDefault, RBFittingsSize, RBAllSize}) {
    lineCriteria->addWidget(button);
    connect(button, &QRadioButton::clicked, this, [this, button] { LineCriterionClicked(button); });
  }
  lineCriteria->addStretch(1);

  // The groups stand in one row where there is room and wrap into a second one where there is
  // not (a component page in German), instead of pushing the page past the screen's edge.
  auto* layout = new TFlowLayout(this, 9);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(GBSelection);
  layout->addWidget(GBExpansionValves);
  layout->addWidget(GBControlValves);
  layout->addWidget(GBPipe);
  layout->addWidget(GBLineSelcrit);

  // Leaving an input (or stepping the angle) asks for a new selection.
  for (TLabeledNumericalInput* edit : {EditOpeningDegree, EditOffset, EditPipeLength, EditXVCapacity, EditDPDistributor})
    connect(edit, &TCustomNumericalInput::exited, this, &TFrameSelectionCriteria::DoCriteriaChanged);
  // A target of zero or less is no target: the selection takes the default for it, so the field
  // shows the default rather than a figure it does not stand for (and that a saved project forgets).
  for (TLabeledNumericalInput* edit : {EditSelDP, EditSelVelocity, EditSelDT})
    connect(edit, &TCustomNumericalInput::exited, this, [this, edit] {
      if (IsNoTarget(edit->ValueInSI()) && !edit->IsDefault())
        edit->SetValueInSI(edit->Handler().DefaultValueInSI());
      DoCriteriaChanged();
    });
  // The angle: a click of its arrows, or a typed angle when the field is left.
  auto angleChanged = [this] {
    if (FReportedAngle == EditPipeIncl->value())
      return;
    FReportedAngle = EditPipeIncl->value();
    DoCriteriaChanged();
  };
  connect(EditPipeIncl, &TSpinEdit::upClicked, this, angleChanged);
  connect(EditPipeIncl, &TSpinEdit::downClicked, this, angleChanged);
  connect(EditPipeIncl, &QSpinBox::editingFinished, this, angleChanged);
  connect(CBConnectionFamily, &QComboBox::currentIndexChanged, this, &TFrameSelectionCriteria::ConnectionFamilyChanged);
  connect(CBSizeConnections, &QComboBox::currentIndexChanged, this, &TFrameSelectionCriteria::ConnectionSizeChanged);
}

// ---- modes ----

void TFrameSelectionCriteria::SetOnlySize() {
  FOnlySize = true;
  FInternalCall = true;
  CheckCriterion(RBSelSize);
  FInternalCall = false;
  for (QWidget* hidden : std::initializer_list<QWidget*>{RBSelDP, RBSelVelocity, RBSelSize, EditSelDP, EditSelVelocity,
                                                         EditSelDP->EditLabel(), EditSelVelocity->EditLabel(),
                                                         BevelDPSize, RBSelDT, EditSelDT, EditSelDT->EditLabel(),
                                                         BevelSizeDT})
    hidden->hide();
  // Connection, size and velocity side by side on one row.
  auto* grid = static_cast<QGridLayout*>(GBSelection->layout());
  for (QWidget* moved : std::initializer_list<QWidget*>{LblConnection, CBConnectionFamily, LblSize, CBSizeConnections,
                                                        LblVelocityCaption, LblVelocity, LblVelocity->EditLabel()})
    grid->removeWidget(moved);
  int column = 0;
  for (QWidget* moved : std::initializer_list<QWidget*>{LblConnection, CBConnectionFamily, LblSize, CBSizeConnections,
                                                        LblVelocityCaption, LblVelocity, LblVelocity->EditLabel()})
    grid->addWidget(moved, 0, column++);
  grid->setColumnMinimumWidth(3, 0);
  grid->setRowStretch(3, 0);
  LblVelocityCaption->show();
  LblVelocity->show();
  GBSelection->setTitle(Tr("Initial line connection type and size:"));
  GBLineSelcrit->hide();
  GBExpansionValves->hide();
  GBControlValves->hide();
  GBPipe->hide();
}

void TFrameSelectionCriteria::SetSelectionLine(TACSelectionLine* Value) {
  FSelectionLine = Value;
  if (FOnlySize || Value == nullptr)
    return;
  using T = TACComponentSelectionType;
  FExpansion = Value->HasExpansionValve();
  GBExpansionValves->setVisible(FExpansion);
  GBPipe->setVisible(!FExpansion);
  GBControlValves->setVisible(!FExpansion);
  GBSelection->setVisible(!FExpansion);
  const TModelSettings& defaults = ModelSettings();
  EditXVCapacity->SetValue(defaults.DefaultSelectionCapEXV);
  ShowDistributorInput(true);
  const T single = Value->GetSingleComponentSelectionType();
  if (Value->SingleComponentSelection) {
    GBControlValves->hide();
    GBPipe->hide();
    switch (single) {
    case T::stExpansionElectronic: EditXVCapacity->SetValue(defaults.DefaultSelectionCapEXV); break;
    case T::stExpansionThermostatic: EditXVCapacity->SetValue(defaults.DefaultSelectionCapTXV); break;
    case T::stExpansionManual: EditXVCapacity->SetValue(defaults.DefaultSelectionCapMXV); break;
    case T::stExpansionFloat: EditXVCapacity->SetValue(defaults.DefaultSelectionCapFXV); break;
    case T::stTCHighPressure:
    case T::stTCGasBypass:
      EditXVCapacity->SetValue(defaults.DefaultSelectionCapEXV);
      ShowDistributorInput(false);
      break;
    case T::stCstInletPressure:
    case T::stCstOutletPressure:
    case T::stCstDiffPressure:
      EditXVCapacity->SetValue(ConstantPressureLoad);
      ShowDistributorInput(false);
      break;
    default: break;
    }
  }
  if (FExpansion && single == T::stExpansionFloat)
    ShowDistributorInput(false);
}

void TFrameSelectionCriteria::ShowDistributorInput(bool Visible) {
  LblDPDistributor->setVisible(Visible);
  EditDPDistributor->setVisible(Visible);
  EditDPDistributor->EditLabel()->setVisible(Visible);
}

// ---- defaults ----

TLineType TFrameSelectionCriteria::LineType() const {
  return FSelectionLine != nullptr ? FSelectionLine->Line().LineType() : TLineType::ltNone;
}

std::string TFrameSelectionCriteria::Refrigerant() const {
  return FSelectionLine != nullptr ? FSelectionLine->OperatingConditions().Refrigerant() : std::string();
}

TACComponentFunction TFrameSelectionCriteria::DefaultsFunction(TACComponentFunction CF) const {
  if (CF == 0 && FSelectionLine != nullptr)
    return SelectionTypeToComponentFunction(FSelectionLine->GetSingleComponentSelectionType());
  return CF;
}

namespace {

const TDefaultSelectionValues& CurrentDefaultSelectionValues() {
  if (const TPreferences* preferences = LineScreenServices().CurrentPreferences())
    return preferences->FDefaultSelectionValues;
  return GetPerformanceDB().DefaultSelectionValuesEU();
}

} // namespace

void TFrameSelectionCriteria::UpdateDefaultVelocity(TACComponentFunction CF) {
  MoveDefault(*EditSelVelocity, CurrentDefaultSelectionValues().DefaultVelocity(LineType(), DefaultsFunction(CF)));
}

void TFrameSelectionCriteria::UpdateDefaultDTSat(TACComponentFunction CF) {
  MoveDefault(*EditSelDT, CurrentDefaultSelectionValues().DefaultDTSat(LineType(), DefaultsFunction(CF)));
  if (FOnlySize)
    return;
  const bool dt = LineHasSatTempDrop(LineType());
  RBSelDT->setVisible(dt);
  EditSelDT->setVisible(dt);
  EditSelDT->EditLabel()->setVisible(dt);
  BevelSizeDT->setVisible(dt);
  if (!dt && RBSelDT->isChecked()) {
    FInternalCall = true;
    CheckCriterion(RBSelDP);
    FInternalCall = false;
  }
}

void TFrameSelectionCriteria::SetDefaultSelectionCriteria(TACComponentFunction CompFunc) {
  EditSelDP->SetValueInSI(EditSelDP->Handler().DefaultValueInSI());
  const TDefaultSelectionValues& values = CurrentDefaultSelectionValues();
  const TACComponentFunction cf = DefaultsFunction(CompFunc);
  const double velocity = values.DefaultVelocity(LineType(), cf);
  const double dt = values.DefaultDTSat(LineType(), cf);
  EditSelVelocity->Handler().SetDefaultValueInSI(velocity);
  EditSelVelocity->SetValueInSI(velocity);
  EditSelDT->Handler().SetDefaultValueInSI(dt);
  EditSelDT->SetValueInSI(dt);
}

void TFrameSelectionCriteria::UpdateDefaultSelectionValues(TLineComponent* LineComp) {
  if (LineComp == nullptr)
    return;
  UpdateDefaultVelocity(LineComp->ComponentFunction());
  UpdateDefaultDTSat(LineComp->ComponentFunction());
  double dp = -1.0;
  if (auto* valve = dynamic_cast<TBasicValve*>(LineComp)) {
    if (auto* direct = dynamic_cast<TDirectOperatedControlValve*>(valve); direct != nullptr && FHasOD)
      EditOpeningDegree->SetMin(direct->H_min() * 100.0);
    dp = valve->DPDefault() * PaPerBar;
    if (auto* nq = dynamic_cast<TNQValve*>(valve); nq != nullptr && FHasOffset)
      EditOffset->Handler().SetMaxInSI(nq->OffsetMax() * PaPerBar);
  } else if (auto* drier = dynamic_cast<TFilterDrier*>(LineComp)) {
    dp = drier->DPDefault() * PaPerBar;
  }
  if (dp > 0.0)
    MoveDefault(*EditSelDP, dp);
}

void TFrameSelectionCriteria::UpdateSelectedLine(TACComponentFunction CompFunc) {
  UpdateDefaultVelocity(CompFunc);
  UpdateDefaultDTSat(CompFunc);
  UpdateConnections();
  FInternalCall = true;
  if (FOnlySize) {
    CheckCriterion(RBSelSize);
  } else {
    switch (CurrentDefaultSelectionValues().DefaultSelectionCriteria(LineType(), DefaultsFunction(CompFunc))) {
    case TSelectionCriteria::scSize: CheckCriterion(RBSelSize); break;
    case TSelectionCriteria::scVelocity: CheckCriterion(RBSelVelocity); break;
    case TSelectionCriteria::scPressureDrop: CheckCriterion(RBSelDP); break;
    case TSelectionCriteria::scSatTempDrop:
      // A line without a saturation temperature has no such criterion to check.
      CheckCriterion(LineHasSatTempDrop(LineType()) ? RBSelDT : RBSelDP);
      break;
    default: break;
    }
  }
  FInternalCall = false;
}

void TFrameSelectionCriteria::SetupSelectionCriteria(const std::string& Family, TACComponentFunction CompFunc) {
  using T = TACComponentSelectionType;
  GBControlValves->hide();
  GBPipe->hide();
  FHasOffset = false;
  FHasOD = false;
  UpdateSelectedLine(CompFunc);
  if (FSelectionLine == nullptr)
    return;

  // The family's functions: its usage record, else the product of the line's first position.
  TComponentFunctionList functions;
  bool haveFunctions = false;
  if (const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo(Family, CompFunc)) {
    functions = usage->ComponentFunctions;
    haveFunctions = true;
  } else if (FSelectionLine->Count() > 0 && FSelectionLine->Selected(0) != nullptr) {
    functions = FSelectionLine->Selected(0)->ComponentFunctions();
    haveFunctions = true;
  }
  const T single = FSelectionLine->GetSingleComponentSelectionType();
  if (haveFunctions && single == T::stControlValve && !FExpansion) {
    const TControlValveInputs inputs = ControlValveInputs(functions);
    FHasOffset = inputs.HasOffset;
    FHasOD = inputs.HasOD;
  }
  if (FOnlySize)
    return;
  EditSelDT->SetUnitFamily(TUnitConvFamilyType::ufTemperatureDifference);
  if (single == T::stPiping && IsPipeCode(CompFunc)) {
    EditSelDT->SetUnitFamily(TUnitConvFamilyType::ufTempDropPerLength);
    GBPipe->show();
  }
  if (single == T::stControlValve && !FExpansion) {
    GBControlValves->setVisible(FHasOffset || FHasOD);
    LblOpeningDegree->setVisible(FHasOD);
    EditOpeningDegree->setVisible(FHasOD);
    LblOpeningDegreePct->setVisible(FHasOD);
    LblOffset->setVisible(FHasOffset);
    EditOffset->setVisible(FHasOffset);
    EditOffset->EditLabel()->setVisible(FHasOffset);
  }
}

// ---- connections ----

void TFrameSelectionCriteria::UpdateConnections() {
  int prevFunc = 0;
  double prevID = -1.0;
  bool usePrev = false;
  // The bore of the size chosen so far: a type no longer offered takes the same size in the
  // first type, where it has one.
  const TACComponent* selected =
      FSelectionLine != nullptr ? FSelectionLine->ConnectorSelection().Selected() : nullptr;
  if (const auto* connector = dynamic_cast<const TConnector*>(selected))
    prevID = connector->ID;
  if (CBConnectionFamily->currentIndex() >= 0 && CBConnectionFamily->currentIndex() < FConnectionHolders.Count()) {
    prevFunc = FConnectionHolders[CBConnectionFamily->currentIndex()].GetComponentFunction();
  } else if (FSelectionLine != nullptr && FSelectionLine->ConnectorSelection().Count() > 0) {
    // A connector names its connection type by the code of its ends, not by a function of its
    // own: a cold room's line (built by the wizard, never shown) otherwise started at the first
    // type offered, and a change of preferences moved it there.
    const auto* connector = dynamic_cast<const TConnector*>(selected);
    if (connector != nullptr && connector->ComponentConnections().Count() > 0 &&
        connector->ComponentConnections()[0].Inlet().Code > 0)
      prevFunc = connector->ComponentConnections()[0].Inlet().Code;
    else
      prevFunc = selected != nullptr ? selected->ComponentFunction()
                                     : FSelectionLine->ConnectorSelection().SelectionInfo().ComponentFunction;
    usePrev = true;
  } else if (const TConnector* first = FirstPositionConnector()) {
    // A line read from a project keeps no connector candidates, only the connector each of its
    // products was joined with: its first one tells the type and size the line starts with.
    prevFunc = first->ComponentConnections()[0].Inlet().Code;
    prevID = first->ID;
    usePrev = true;
  }

  FInternalCall = true;
  CBConnectionFamily->blockSignals(true);
  CBConnectionFamily->clear();
  FConnectionHolders.Clear();
  std::vector<TConnectionCodeRecord> offered =
      OfferedConnectionTypes(LineScreenServices().CurrentPreferences(), GetPerformanceDB(), LineType(), Refrigerant());
  // The line's own type stays offered while the line holds it: another preference set changes
  // what a new choice is made from, never the connection the user chose (and switching back
  // could not give it back).
  if (FSelectionLine != nullptr && prevFunc != 0 &&
      std::none_of(offered.begin(), offered.end(),
                   [prevFunc](const TConnectionCodeRecord& Record) { return Record.ComponentFunction == prevFunc; }))
    if (const std::optional<TConnectionCodeRecord> own = ConnectionTypeOf(prevFunc))
      offered.push_back(*own);
  for (const TConnectionCodeRecord& record : offered) {
    FConnectionHolders.Add(std::make_unique<TConnectionCodeHolder>(record.ComponentFunction, record.FamilyName));
    CBConnectionFamily->addItem(QString::fromStdString(ComponentFunctionToString(record.ComponentFunction)));
  }
  KeepItemsReadable(*CBConnectionFamily);
  RBSelSize->setEnabled(CBConnectionFamily->count() > 0);
  bool found = false;
  if (CBConnectionFamily->count() > 0) {
    int index = 0;
    for (int i = 0; i < FConnectionHolders.Count(); ++i)
      if (FConnectionHolders[i].GetComponentFunction() == prevFunc) {
        index = i;
        found = true;
        break;
      }
    CBConnectionFamily->setCurrentIndex(index);
  }
  CBConnectionFamily->blockSignals(false);
  SetComboDropDownWidth(*CBConnectionFamily);
  FInternalCall = false;
  if (!found || usePrev)
    FillConnectionSizes(prevID);
}

void TFrameSelectionCriteria::ForgetShownConnection() {
  CBConnectionFamily->blockSignals(true);
  CBConnectionFamily->clear();
  CBConnectionFamily->blockSignals(false);
  FConnectionHolders.Clear();
  if (FSelectionLine == nullptr)
    return;
  TACConnectorSelection& connectors = FSelectionLine->ConnectorSelection();
  connectors.SelectionList().Clear();
  connectors.SetSelectedIdx(-1);
  connectors.SetRecommendedIdx(-1);
}

const TConnector* TFrameSelectionCriteria::FirstPositionConnector() const {
  if (FSelectionLine == nullptr || FSelectionLine->Count() == 0)
    return nullptr;
  const TConnector& connector = FSelectionLine->Items(0).Connector();
  return connector.ComponentConnections().Count() > 0 && connector.ComponentConnections()[0].Inlet().Code > 0
             ? &connector
             : nullptr;
}

void TFrameSelectionCriteria::FillConnectionSizes(double TargetID) {
  CBSizeConnections->blockSignals(true);
  CBSizeConnections->clear();
  const int type = CBConnectionFamily->currentIndex();
  if (type < 0 || type >= FConnectionHolders.Count() || FSelectionLine == nullptr) {
    CBSizeConnections->blockSignals(false);
    KeepItemsReadable(*CBSizeConnections);
    return;
  }
  TACConnectorSelectionInfo info;
  info.ConnectorFamily = FConnectionHolders[type].FamilyName();
  info.ComponentFunction = FConnectionHolders[type].GetComponentFunction();
  info.SelectionCriteria = TSelectionCriteria::scDefault;
  info.SelectionTarget = -1.0;
  info.SortSmallToLarge = true;
  // The ends of the type chosen before go first: a type the catalogue has no ends of shows no
  // sizes rather than those of the previous type.
  TACConnectorSelection& connectors = FSelectionLine->ConnectorSelection();
  connectors.SelectionList().Clear();
  connectors.SetSelectedIdx(-1);
  connectors.SetRecommendedIdx(-1);
  FSelectionLine->SelectConnector(info, CurrentDefaultSelectionValues());

  int index = -1;
  for (int i = 0; i < connectors.Count(); ++i) {
    const auto* connector = dynamic_cast<const TConnector*>(&connectors.Items(i));
    CBSizeConnections->addItem(connector != nullptr ? QString::fromStdString(GetConnectorDisplayName(*connector))
                                                    : QString::fromStdString(connectors.Items(i).ProductID()));
    if (TargetID > 0.0 && index < 0 && connector != nullptr && std::abs(connector->ID - TargetID) < 1e-9)
      index = i;
  }
  if (index < 0)
    index = std::max(connectors.SelectedIdx(), 0);
  if (CBSizeConnections->count() > 0) {
    CBSizeConnections->setCurrentIndex(std::min(index, CBSizeConnections->count() - 1));
    // The line holds the size it shows: a save keeps it, a new product meets it.
    connectors.SetSelectedIdx(CBSizeConnections->currentIndex());
  }
  CBSizeConnections->blockSignals(false);
  KeepItemsReadable(*CBSizeConnections);
  SetComboDropDownWidth(*CBSizeConnections);
  UpdateVelocity();
}

void TFrameSelectionCriteria::UpdateVelocity() {
  if (!LblVelocity->isVisibleTo(this) || FSelectionLine == nullptr)
    return;
  TACConnectorSelection& connectors = FSelectionLine->ConnectorSelection();
  const int size = CBSizeConnections->currentIndex();
  if (connectors.Count() == 0 || size < 0 || size >= connectors.Count())
    return;
  const auto* connector = dynamic_cast<const TConnector*>(&connectors.Items(size));
  if (connector == nullptr)
    return;
  const double d = connector->ID / 1000.0;
  const TRefrigerationSystem& system = FSelectionLine->RefrigerationSystem();
  const double rho = system.D(LineTypePoints(LineType()).Inlet);
  const double area = rho * d * d * std::numbers::pi / 4.0;
  // A cycle without a density (not calculated yet) shows no velocity rather than a wrong one.
  LblVelocity->SetValueInSI(area > 0.0 && IsDefined(rho) ? system.MdotLine() / area : NoValueMarker);
}

void TFrameSelectionCriteria::UpdateSizeFromCalculation(bool ForceUpdate) {
  if (!ForceUpdate && RBSelSize->isChecked())
    return;
  FillConnectionSizes(-1.0);
}

double TFrameSelectionCriteria::SelectedConnectorID() const {
  const TACComponent* selected =
      FSelectionLine != nullptr ? FSelectionLine->ConnectorSelection().Selected() : nullptr;
  const auto* connector = dynamic_cast<const TConnector*>(selected);
  return connector != nullptr ? connector->ID : 0.0;
}

void TFrameSelectionCriteria::UpdateSelectedConnectorSize() {
  if (FSelectionLine != nullptr)
    FSelectionLine->ConnectorSelection().SetSelectedIdx(CBSizeConnections->currentIndex());
}

void TFrameSelectionCriteria::ConnectionFamilyChanged() {
  if (FInternalCall)
    return;
  FillConnectionSizes(-1.0);
  DoCriteriaChanged();
}

void TFrameSelectionCriteria::ConnectionSizeChanged() {
  if (FInternalCall)
    return;
  // The size chosen is the line's at once, not only once something else recalculates it.
  UpdateSelectedConnectorSize();
  DoCriteriaChanged();
  UpdateVelocity();
}

// ---- the request ----

TSelectionCriteriaInputs TFrameSelectionCriteria::Inputs() const {
  TSelectionCriteriaInputs inputs;
  if (RBSelVelocity->isChecked())
    inputs.Criterion = TCriterionButton::cbVelocity;
  else if (RBSelSize->isChecked())
    inputs.Criterion = TCriterionButton::cbSize;
  else if (RBSelDT->isChecked())
    inputs.Criterion = TCriterionButton::cbSatTempDrop;
  inputs.PressureDrop = EditSelDP->ValueInSI();
  inputs.PressureDropDefault = EditSelDP->IsDefault();
  inputs.Velocity = EditSelVelocity->ValueInSI();
  inputs.VelocityDefault = EditSelVelocity->IsDefault();
  inputs.DTSat = EditSelDT->ValueInSI();
  inputs.DTSatDefault = EditSelDT->IsDefault();
  const int type = CBConnectionFamily->currentIndex();
  if (type >= 0 && type < FConnectionHolders.Count())
    inputs.ConnectionName = FConnectionHolders[type].FamilyName();
  inputs.SizeName = ComboSelectedText(*CBSizeConnections);
  const int size = CBSizeConnections->currentIndex();
  if (FSelectionLine != nullptr && size >= 0 && size < FSelectionLine->ConnectorSelection().Count())
    if (const auto* connector = dynamic_cast<const TConnector*>(&FSelectionLine->ConnectorSelection().Items(size)))
      inputs.ConnectorID = connector->ID;
  inputs.HasOffset = FHasOffset;
  inputs.HasOD = FHasOD;
  inputs.Expansion = FExpansion;
  inputs.OnlySize = FOnlySize;
  inputs.OpeningDegree = EditOpeningDegree->Value();
  inputs.Offset = EditOffset->ValueInSI();
  inputs.PipeLength = EditPipeLength->ValueInSI();
  inputs.PipeAngle = EditPipeIncl->value();
  inputs.Load = EditXVCapacity->Value();
  inputs.DistributorDP = EditDPDistributor->ValueInSI();
  return inputs;
}

void TFrameSelectionCriteria::GetSelectionInfo(TACLineComponentSelectionInfo& Info, TACComponentSelectionType CompType,
                                               TACComponentFunction CF) {
  const TSelectionCriteriaInputs inputs = Inputs();
  fp::GetSelectionInfo(inputs, Info, CompType, CF);
  if (Info.SelectionCriteria == TSelectionCriteria::scSize)
    UpdateSelectedConnectorSize();
}

void TFrameSelectionCriteria::SetSelectionInfo(const TACLineComponentSelectionInfo& Info,
                                               TACComponentSelectionType CompType, TACComponentFunction CF) {
  FInternalCall = true;
  auto targetOrDefault = [](TLabeledNumericalInput& Edit, double Target) {
    Edit.SetValueInSI(IsNoTarget(Target) ? Edit.Handler().DefaultValueInSI() : Target);
  };
  // The type shown is the one kept, not the first the preferences offer; a type the preferences
  // no longer offer stays offered while the line holds it. Under the size criterion the type is
  // the criterion itself: shown as another, the size kept was lost with it.
  int keptType = -1;
  if (!Info.ConnectionName.empty()) {
    keptType = FConnectionHolders.IndexOfFamName(Info.ConnectionName);
    CBConnectionFamily->blockSignals(true);
    if (keptType < 0)
      if (const std::optional<TConnectionCodeRecord> own = ConnectionTypeNamed(Info.ConnectionName)) {
        FConnectionHolders.Add(std::make_unique<TConnectionCodeHolder>(own->ComponentFunction, own->FamilyName));
        CBConnectionFamily->addItem(QString::fromStdString(ComponentFunctionToString(own->ComponentFunction)));
        keptType = FConnectionHolders.Count() - 1;
      }
    const bool otherType = keptType >= 0 && keptType != CBConnectionFamily->currentIndex();
    if (otherType && Info.SelectionCriteria != TSelectionCriteria::scSize)
      CBConnectionFamily->setCurrentIndex(keptType);
    CBConnectionFamily->blockSignals(false);
    // The sizes offered are the kept type's, not those of the type the preferences offered first.
    if (otherType && Info.SelectionCriteria != TSelectionCriteria::scSize)
      FillConnectionSizes(-1.0);
  }
  // The targets of the criteria not chosen as they were typed; the chosen one follows from the
  // request's own target below.
  targetOrDefault(*EditSelDP, Info.PressureDropTarget * PaPerBar);
  targetOrDefault(*EditSelVelocity, Info.VelocityTarget);
  targetOrDefault(*EditSelDT, Info.SatTempDropTarget);
  switch (Info.SelectionCriteria) {
  case TSelectionCriteria::scSize: {
    CheckCriterion(RBSelSize);
    const int type = keptType;
    CBConnectionFamily->blockSignals(true);
    CBConnectionFamily->setCurrentIndex(type >= 0 ? type : 0);
    CBConnectionFamily->blockSignals(false);
    FillConnectionSizes(-1.0);
    const int size = CBSizeConnections->findText(QString::fromStdString(Info.SizeName));
    CBSizeConnections->blockSignals(true);
    CBSizeConnections->setCurrentIndex(size >= 0 ? size : (CBSizeConnections->count() > 0 ? 0 : -1));
    CBSizeConnections->blockSignals(false);
    // The line is joined at the size shown: left at the one the search of connections proposed,
    // the page showed the kept size while the line, its save and the next search took another.
    UpdateSelectedConnectorSize();
    UpdateVelocity();
    break;
  }
  case TSelectionCriteria::scVelocity:
    CheckCriterion(RBSelVelocity);
    targetOrDefault(*EditSelVelocity, Info.SelectionTarget);
    break;
  case TSelectionCriteria::scPressureDrop:
    CheckCriterion(RBSelDP);
    targetOrDefault(*EditSelDP, Info.SelectionTarget * PaPerBar);
    break;
  case TSelectionCriteria::scSatTempDrop:
    CheckCriterion(RBSelDT);
    targetOrDefault(*EditSelDT, Info.SelectionTarget);
    break;
  case TSelectionCriteria::scCapacity:
    EditXVCapacity->SetValue(Info.SelectionTarget);
    EditDPDistributor->SetValueInSI(Info.AdditionalData2 * PaPerBar);
    break;
  default:
    break;
  }
  if (CompType == TACComponentSelectionType::stControlValve) {
    if (FHasOffset)
      EditOffset->SetValueInSI(Info.AdditionalData1 * PaPerBar);
    else if (FHasOD)
      EditOpeningDegree->SetValue(Info.AdditionalData1 * 100.0);
  }
  if (CompType == TACComponentSelectionType::stPiping && IsPipeCode(CF)) {
    EditPipeLength->SetValueInSI(Info.AdditionalData1);
    EditPipeIncl->setValue(static_cast<int>(std::trunc(Info.AdditionalData2)));
    FReportedAngle = EditPipeIncl->value();
  }
  FInternalCall = false;
}

void TFrameSelectionCriteria::SetMaxDP(double Value) {
  const double maximum = DistributorMaxDP(Value);
  EditDPDistributor->Handler().SetMaxInSI(maximum);
  if (EditDPDistributor->ValueInSI() > maximum)
    EditDPDistributor->SetValueInSI(maximum);
}

int TFrameSelectionCriteria::GetFrameHeight() const {
  const QGroupBox* group = GBControlValves;
  if (!GBExpansionValves->isHidden())
    group = GBExpansionValves;
  else if (!GBSelection->isHidden())
    group = GBSelection;
  return group->sizeHint().height() + 10;
}

std::string TFrameSelectionCriteria::CriterionReportText(const QRadioButton* Button,
                                                         TLabeledNumericalInput* Edit) const {
  const std::string value = Edit->IsDefault() ? Edit->Handler().TextHint() : Edit->Handler().DisplayValue();
  return Button->text().toStdString() + " " + value + " " + Edit->UnitStr();
}

void TFrameSelectionCriteria::AddSelectionCriteriaToReport(TColumnBand& ColumnBand) {
  std::string text;
  if (!GBSelection->isHidden()) {
    if (RBSelDP->isChecked())
      text = CriterionReportText(RBSelDP, EditSelDP);
    else if (RBSelVelocity->isChecked())
      text = CriterionReportText(RBSelVelocity, EditSelVelocity);
    else if (RBSelSize->isChecked())
      text = fp::tr("Size:") + " " + ComboSelectedText(*CBConnectionFamily) + " / " +
             ComboSelectedText(*CBSizeConnections);
    else
      text = CriterionReportText(RBSelDT, EditSelDT);
  }
  if (!GBControlValves->isHidden()) {
    if (!EditOpeningDegree->isHidden())
      text += ". " + fp::tr("Opening degree:") + " " + EditOpeningDegree->Handler().DisplayValue() + " %";
    else
      text += ". " + fp::tr("Offset:") + " " + EditOffset->Handler().DisplayValue() + " " + EditOffset->UnitStr();
  }
  if (!GBPipe->isHidden())
    text += ". " + fp::tr("Length:") + " " + EditPipeLength->Handler().DisplayValue() + " " + EditPipeLength->UnitStr();
  if (!GBExpansionValves->isHidden()) {
    text = fp::tr("Load:") + " " + EditXVCapacity->Handler().DisplayValue() + " %";
    if (!EditDPDistributor->isHidden())
      text += ". " + fp::tr("Distributor pressure drop:") + " " + EditDPDistributor->Handler().DisplayValue() + " " +
              EditDPDistributor->UnitStr();
  }
  AddColumnValue(ColumnBand.InfoLines(), GBSelection->title().toStdString(), text);
}

// ---- events ----

void TFrameSelectionCriteria::CheckCriterion(QRadioButton* Button) {
  Button->setChecked(true);
  EditSelDP->setEnabled(Button == RBSelDP);
  EditSelVelocity->setEnabled(Button == RBSelVelocity);
  CBConnectionFamily->setEnabled(Button == RBSelSize || FOnlySize);
  CBSizeConnections->setEnabled(Button == RBSelSize || FOnlySize);
  EditSelDT->setEnabled(Button == RBSelDT);
}

void TFrameSelectionCriteria::CriterionClicked(QRadioButton* Button) {
  CheckCriterion(Button);
  if (!FInternalCall)
    DoCriteriaChanged();
}

void TFrameSelectionCriteria::DoCriteriaChanged() { emit criteriaChanged(); }

void TFrameSelectionCriteria::LineCriterionClicked(QRadioButton* Button) {
  if (Button == RBAllDefault)
    ModelSettings().LineSelectionCriteria = TLineSelectionCriteria::lscAllDefault;
  else if (Button == RBFittingsSize)
    ModelSettings().LineSelectionCriteria = TLineSelectionCriteria::lscFittingsSize;
  else
    ModelSettings().LineSelectionCriteria = TLineSelectionCriteria::lscSize;
}

} // namespace fp
