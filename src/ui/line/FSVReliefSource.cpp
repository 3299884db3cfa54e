/*
 * Shows one safety valve selection for editing, calculates it and turns it into report lines and
 * order items. SetupFrame loads the selection into the controls; from then on CalculateWithValve
 * copies the controls back into that same selection object before each calculation, so the
 * controls lead and the selection follows. User changes do not calculate here: they emit
 * updateRequest, and the results are renewed when CalculateValve is called with the additional
 * outlet pressure drop. The grid, the report and the bill of materials read what the last
 * calculation left behind. The edits work in Pa and K, the selection in bar and °C.
 */
#include "ui/line/FSVReliefSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "catalogue/CPerformanceDB.h"
#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionSafetyValve.h"
#include "selections/USelectionContext.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/FSVInletOutlet.h"
#include "ui/line/FSVReliefSourceDefinitions.h"
#include "ui/line/USVFrameParts.h"

namespace fp {

namespace {

// The tints of the outlet and the inlet areas.
const QColor OutletTint(235, 241, 221);
const QColor InletTint(242, 220, 219);
// Values with errors or warnings.
const QColor WarningRed(255, 0, 0);
// A set point below the back pressure of a relief into the system is raised this far above it.
constexpr double InternalSetPointMarginBar = 5.0;

// The fill must be switched on, because a plain child widget does not paint its own background.
// The Button role is tinted too, since child widgets inherit the palette and controls draw
// themselves with that role.
QWidget* TintedPanel(const QColor& Tint) {
  auto* panel = new QWidget();
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, Tint);
  palette.setColor(QPalette::Button, Tint);
  panel->setPalette(palette);
  return panel;
}

QCheckBox* TintedCheckBox(const QString& Caption, const QColor& Tint) {
  auto* box = new QCheckBox(Caption);
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, Tint);
  box->setPalette(palette);
  return box;
}

// A selected cell keeps its own text colour (red values stay red).
class TOwnColourDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  // The base class has to run first: it puts the model's ForegroundRole brush into the Text role,
  // which is then copied to the role used for selected text. Copied earlier, the red would be
  // missing.
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    Option->palette.setBrush(QPalette::HighlightedText, Option->palette.brush(QPalette::Text));
  }
};

std::string ReleaseCaseText(TReleaseCalcBase Case) {
  switch (Case) {
  case TReleaseCalcBase::rcbMassFlow: return fp::tr("Release specified by mass flow");
  case TReleaseCalcBase::rcbExternalHeatSource: return fp::tr("Release from vessel");
  case TReleaseCalcBase::rcbCompressor: return fp::tr("Release from compressor");
  case TReleaseCalcBase::rcbInternalHeatSource: return fp::tr("Release caused by internal heat source");
  }
  // Reached only by a value outside the four enumerators. The switch has no default label, so a
  // compiler can warn when a new release case is added without a text.
  return {};
}

// Filter handed to SVValveEntries when the valve list is built. Without a selection context there
// is nothing to check against, and every code passes.
bool ValidInfoCode(const TInfoCode& Code) { return !HasSelectionContext() || SelectionContext().ValidInfoCode(Code); }

} // namespace

// ---- result grid ----

void TSVResultsModel::SetResults(TSVResults Results) {
  // A full model reset, because the number of rows and every cell may change at once; the views
  // then read everything again.
  beginResetModel();
  FResults = std::move(Results);
  endResetModel();
}

void TSVResultsModel::Clear() { SetResults({}); }

int TSVResultsModel::rowCount(const QModelIndex& Parent) const {
  // Short results are padded to MinRowCount so that the grid keeps its height. The padded rows
  // have no entry in FResults.Rows, which is why data() tests the row against the real size.
  return Parent.isValid() ? 0 : std::max(MinRowCount, static_cast<int>(FResults.Rows.size()));
}

int TSVResultsModel::columnCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : ColumnCount; }

QVariant TSVResultsModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= static_cast<int>(FResults.Rows.size()))
    return {};
  const TSVResultRow& row = FResults.Rows[Index.row()];
  switch (Role) {
  case Qt::DisplayRole:
    switch (Index.column()) {
    case 0: return QString::fromStdString(row.Caption);
    case 1: return QString::fromStdString(row.Value);
    case 2: return QString::fromStdString(row.Unit);
    case 3: return QString::fromStdString(row.Share);
    case 4: return QString::fromStdString(row.Percent);
    }
    return {};
  case Qt::TextAlignmentRole:
    // Plain values line up on the right like numbers. In rows flagged as error or warning this
    // column holds a message text, which reads from the left.
    if (Index.column() == 1 && !row.Error && !row.Warning)
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (Index.column() == 3)
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  case Qt::ForegroundRole:
    // Red belongs to the result as a whole, not to a row: once it is set, the entire value column
    // turns red, numbers included.
    if (Index.column() == 1 && FResults.Red)
      return QBrush(WarningRed);
    return {};
  default: return {};
  }
}

// ---- the frame ----

TFrameSVReliefSource::TFrameSVReliefSource(QWidget* Parent, TUnitController* Units) : QWidget(Parent) {
  // Without a controller of its own the frame uses the application's main one, if that exists;
  // otherwise the pointer stays null and is passed on like that. It is kept in FUnits because
  // SetupFrame needs it again for each source frame it creates.
  if (Units == nullptr && MainDataModuleExists())
    Units = &MainDataModule().MainUnitController();
  FUnits = Units;
  BuildControls(Units);
}

TFrameSVReliefSource::~TFrameSVReliefSource() = default;

// Builds the controls once, without a selection. The handlers connected here can therefore run
// before SetupFrame, so those that touch the selection check it for null, directly or in the
// method they call.
void TFrameSVReliefSource::BuildControls(TUnitController* Units) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  // Left: the arrangement and which losses count.
  auto* left = new QVBoxLayout();
  ImageConfig = new QLabel();
  ImageConfig->setFixedSize(240, 200);
  left->addWidget(ImageConfig);
  CBOutlet = TintedCheckBox(SVTr("Outlet losses"), OutletTint);
  CBInlet = TintedCheckBox(SVTr("Inlet losses"), InletTint);
  left->addWidget(CBOutlet);
  left->addWidget(CBInlet);
  left->addStretch(1);
  layout->addLayout(left);

  // Right, in a scroll box: outlet piping, the valve with its results, inlet piping, source.
  ScrollBox = new QScrollArea();
  ScrollBox->setWidgetResizable(true);
  ScrollBox->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);

  PanelOutlet = TintedPanel(OutletTint);
  auto* outletLayout = new QVBoxLayout(PanelOutlet);
  FOutlet = new TFrameSVInletOutlet(nullptr, Units, SVTr("Diameter as valve"));
  FOutlet->SetCaptions(SVTr("Outlet pipe:"), SVTr("Outlet bends:"), SVTr("Custom outlet elements:"));
  outletLayout->addWidget(FOutlet);
  column->addWidget(PanelOutlet);

  auto* valveRow = new QHBoxLayout();
  auto* conditions = new QGroupBox(SVTr("Operating conditions:"));
  auto* grid = new QGridLayout(conditions);
  // The wide range is only a start value; UpdateSetPointLimits narrows it to the limits of the
  // chosen valve.
  EditPSetpoint = SVNumericInput(Units, TUnitConvFamilyType::ufPressure, 3, 0.0, 1e8);
  // The set point is measured against the atmosphere: psig, bar(g).
  EditPSetpoint->Handler().SetGauge(true);
  LblPSetpoint = SVAddRow(*grid, 0, SVTr("Setpoint pressure, gauge:"), EditPSetpoint);
  CBInletTemperature = new QCheckBox(SVTr("Inlet temperature:"));
  EditTinlet = SVNumericInput(Units, TUnitConvFamilyType::ufTemperature, 1, 0.0, 1000.0);
  // Locked until the user ticks the box to keep a temperature of their own; until then
  // UpdateTInlet supplies the value.
  EditTinlet->setEnabled(false);
  grid->addWidget(CBInletTemperature, 1, 0);
  grid->addWidget(EditTinlet, 1, 1);
  grid->addWidget(EditTinlet->EditLabel(), 1, 2);
  LblValve = new QLabel(SVTr("Safety relief valve:"));
  QFont bold = LblValve->font();
  bold.setBold(true);
  LblValve->setFont(bold);
  grid->addWidget(LblValve, 2, 0, 1, 3);
  LblValveSelect = new QLabel(SVTr("Select valve:"));
  CBSafetyValves = new QComboBox();
  CBSafetyValves->setObjectName(QStringLiteral("CBSafetyValves"));
  CBSafetyValves->setMinimumWidth(160);
  grid->addWidget(LblValveSelect, 3, 0);
  grid->addWidget(CBSafetyValves, 3, 1, 1, 2);
  LblRefrigWarning = new QLabel();
  QPalette red = LblRefrigWarning->palette();
  red.setColor(QPalette::WindowText, WarningRed);
  LblRefrigWarning->setPalette(red);
  LblRefrigWarning->setWordWrap(true);
  grid->addWidget(LblRefrigWarning, 4, 0, 1, 3);
  grid->setRowStretch(5, 1);
  valveRow->addWidget(conditions);

  auto* results = new QGroupBox(SVTr("Results:"));
  auto* resultsLayout = new QVBoxLayout(results);
  FResults = new TSVResultsModel(this);
  SGSVResults = new QTableView();
  SGSVResults->setModel(FResults);
  // The view does not take ownership of a delegate, so the table is made its parent to have it
  // deleted along with the table.
  SGSVResults->setItemDelegate(new TOwnColourDelegate(SGSVResults));
  SGSVResults->horizontalHeader()->hide();
  SGSVResults->verticalHeader()->hide();
  SGSVResults->setShowGrid(false);
  SGSVResults->setWordWrap(false);
  SGSVResults->verticalHeader()->setDefaultSectionSize(SGSVResults->fontMetrics().height() + 4);
  SGSVResults->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  resultsLayout->addWidget(SGSVResults);
  valveRow->addWidget(results, 1);
  column->addLayout(valveRow);

  PanelInlet = TintedPanel(InletTint);
  auto* inletLayout = new QVBoxLayout(PanelInlet);
  FInlet = new TFrameSVInletOutlet(nullptr, Units, SVTr("Diameter as valve"));
  FInlet->SetCaptions(SVTr("Inlet pipe:"), SVTr("Inlet bends:"), SVTr("Custom inlet elements:"));
  inletLayout->addWidget(FInlet);
  column->addWidget(PanelInlet);

  PanelSource = new QWidget();
  auto* sourceLayout = new QVBoxLayout(PanelSource);
  sourceLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(PanelSource);
  column->addStretch(1);
  ScrollBox->setWidget(content);
  layout->addWidget(ScrollBox, 1);

  // Both pipings are wired alike. A changed input asks for a new calculation, while a click on
  // "Diameter as valve" first has the bores of the chosen valve handed over again.
  for (TFrameSVInletOutlet* piping : {FInlet, FOutlet}) {
    connect(piping, &TFrameSVInletOutlet::valueChanged, this, &TFrameSVReliefSource::updateRequest);
    connect(piping, &TFrameSVInletOutlet::updateDiameter, this, &TFrameSVReliefSource::UpdatePipeDiameters);
  }
  // Listens to clicked and not to toggled, so that setChecked in SetupFrame does not ask for a
  // calculation halfway through loading. SetupFrame calls ShowPiping itself for that reason.
  connect(CBInlet, &QCheckBox::clicked, this, [this] {
    ShowPiping();
    emit updateRequest();
  });
  connect(CBOutlet, &QCheckBox::clicked, this, [this] {
    ShowPiping();
    emit updateRequest();
  });
  connect(CBInletTemperature, &QCheckBox::clicked, this, [this] {
    EditTinlet->setEnabled(CBInletTemperature->isChecked());
    UpdateTInlet();
    emit updateRequest();
  });
  // This signal also fires when code clears, fills or sets the list. FInternalCall holds the
  // handler back while FillValveList works; otherwise each step there would update the limits and
  // ask for a calculation.
  connect(CBSafetyValves, &QComboBox::currentIndexChanged, this, [this] {
    if (FInternalCall)
      return;
    ValveChange();
    emit updateRequest();
  });
  // The set point goes into the selection at once, ahead of the next calculation, because
  // UpdateTInlet reads its temperature limits from the selection and not from the edit. Example:
  // 1,250,000 Pa in the edit is stored as 12.5 bar.
  connect(EditPSetpoint, &TCustomNumericalInput::exited, this, [this] {
    if (FSelectionSafetyValve != nullptr)
      FSelectionSafetyValve->SetP_set(EditPSetpoint->ValueInSI() / SVPascalPerBar);
    UpdateTInlet();
    emit updateRequest();
  });
  connect(EditTinlet, &TCustomNumericalInput::exited, this, &TFrameSVReliefSource::updateRequest);
  ShowPiping();
}

// Matches the visible panels to the two check boxes. The cast yields null for any source other
// than a vessel, and also when there is no source; only the vessel frame has inputs that depend on
// the inlet losses. Call it again after the source frame is replaced, as SetupFrame does.
void TFrameSVReliefSource::ShowPiping() {
  PanelInlet->setVisible(CBInlet->isChecked());
  PanelOutlet->setVisible(CBOutlet->isChecked());
  if (auto* vessel = dynamic_cast<TFrameSVSourceVessel*>(FReliefSource))
    vessel->SetShowInlet(CBInlet->isChecked());
}

// Pictures come in pairs, external relief first and internal second: 0 and 1 for the vessel, 2 and
// 3 for the compressor, 4 and 5 for the other cases. Internal relief from a compressor gives 2 + 1
// = 3. The order must match the picture list behind GetSafetyValveConfigDiagram.
int TFrameSVReliefSource::ConfigPicture() const {
  const int external = FReliefType == TReliefType::rtExternal ? 0 : 1;
  switch (FReleaseCalcBase) {
  case TReleaseCalcBase::rcbExternalHeatSource: return external;
  case TReleaseCalcBase::rcbCompressor: return 2 + external;
  default: return 4 + external;
  }
}

// Has to run after each change of relief type or release case. The caption set here is more than
// decoration, as AddReportItems prints the text of LblValve.
void TFrameSVReliefSource::UpdatePicture() {
  if (ImagesDataModuleExists())
    ImagesDataModule().GetSafetyValveConfigDiagram(*ImageConfig, ConfigPicture());
  if (FReliefType == TReliefType::rtExternal) {
    LblValve->setText(SVTr("Safety relief valve and changeover valve:"));
    LblValveSelect->setText(SVTr("Select valves:"));
  } else {
    LblValve->setText(SVTr("Safety relief valve:"));
    LblValveSelect->setText(SVTr("Select valve:"));
  }
}

// The selection is kept by pointer, must not be null and has to stay alive as long as the frame
// uses it. The order matters: set point, temperature, source, check boxes and piping are loaded
// before FillValveList, since that calculates every valve from the controls and would otherwise
// overwrite the selection with leftovers of the previous one.
void TFrameSVReliefSource::SetupFrame(TACSelectionSafetyValve* ASelectionSafetyValve, TReliefType AReliefType) {
  FSelectionSafetyValve = ASelectionSafetyValve;
  FReliefType = AReliefType;
  TACSelectionSafetyValve& valve = *FSelectionSafetyValve;
  FReleaseCalcBase = valve.ReleaseCalcBase();
  // With internal relief the valve blows into the system, so it has to open above the back
  // pressure there. Example: a set point of 10 bar against a back pressure of 12 bar becomes 12 +
  // 5 = 17 bar. An equal set point is left alone.
  if (FReliefType == TReliefType::rtInternal && valve.P_set() < valve.P_back())
    valve.SetP_set(valve.P_back() + InternalSetPointMarginBar);

  EditPSetpoint->SetValueInSI(valve.P_set() * SVPascalPerBar);
  const double tMin = valve.T_inlet_min();
  // An undefined minimum must not reach the edit as a number, so the previous lower limit then
  // stays.
  if (IsDefined(tMin))
    EditTinlet->SetMinMaxInSI(tMin + SVCelsiusZero, EditTinlet->Handler().MaxInSI());
  EditTinlet->SetValueInSI(valve.T_inlet() + SVCelsiusZero);
  UpdatePicture();

  // The old source frame belongs to the previous release case. Deleting it also takes it out of
  // the panel's layout, and the new frame gets its parent from addWidget. The factory may return
  // null, which the users of FReliefSource check.
  delete FReliefSource;
  FReliefSource = CreateReliefSourceDefinition(FReleaseCalcBase, nullptr, FUnits);
  if (FReliefSource != nullptr) {
    PanelSource->layout()->addWidget(FReliefSource);
    connect(FReliefSource, &TFrameSVReliefSourceDefinition::valuesChanged, this,
            &TFrameSVReliefSource::updateRequest);
    FReliefSource->SetValues(valve);
  }

  // Restored ahead of the valve list, because CalculateWithValve adds the inlet and outlet
  // elements only for ticked boxes.
  CBInlet->setChecked(valve.InletDefinition().IncludeLosses);
  CBOutlet->setChecked(valve.OutletDefinition().IncludeLosses);
  FInlet->SetLosses(valve, TSVInletOutlet::svioInlet);
  FOutlet->SetLosses(valve, TSVInletOutlet::svioOutlet);
  ShowPiping();

  FillValveList();
  // FillValveList leaves the selection calculated with the last valve it tried. This run brings it
  // back to the chosen one, before UpdateTInlet reads its temperatures.
  CalculateValve(0.0);
  UpdateTInlet();
  UpdateRefrigerant();
}

// Brought up to date as after a change of its set point, a valve's own inlet temperature gave way
// to the one its case follows, the box that keeps it being no part of the project.
void TFrameSVReliefSource::ShowStoredTInlet(double StoredK) {
  // Needs a selection from SetupFrame, which is dereferenced unchecked. StoredK is in kelvin.
  TACSelectionSafetyValve& valve = *FSelectionSafetyValve;
  const double tMin = valve.T_inlet_min();
  const double tDisc = valve.T_comp_disc();
  // Only defined temperatures are shifted from °C to K. An undefined one is passed on unchanged,
  // as adding the offset could make it look like a real value.
  const TSVStoredInletTemperature stored = SVStoredInletTemperature(
      StoredK, EditTinlet->Handler().MinInSI(), IsDefined(tMin) ? tMin + SVCelsiusZero : tMin,
      IsDefined(tDisc) ? tDisc + SVCelsiusZero : tDisc, FReleaseCalcBase == TReleaseCalcBase::rcbCompressor);
  // The box is not stored, so its state is derived from the temperature: ticked if the stored
  // value counts as the user's own, and the edit is unlocked to match.
  CBInletTemperature->setChecked(stored.Own);
  EditTinlet->setEnabled(stored.Own);
  EditTinlet->SetMinMaxInSI(stored.Temperature.LowerLimitK, EditTinlet->Handler().MaxInSI());
  EditTinlet->SetValueInSI(stored.Temperature.ValueK);
}

// Tries every valve permitted for the relief type with the inputs now shown, to learn which of
// them are large enough, and then preselects one. The trials overwrite the selection, so a
// CalculateValve must follow: SetupFrame calls it directly, SetReliefType asks for it through
// updateRequest.
void TFrameSVReliefSource::FillValveList() {
  FInternalCall = true;
  CBSafetyValves->clear();
  FEntries = SVValveEntries(GetPerformanceDB(), FReliefType, ValidInfoCode);
  std::vector<TSVCandidate> candidates;
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    CalculateWithValve(FEntries[i], 0.0);
    const TACSelectionSafetyValve& valve = *FSelectionSafetyValve;
    // The margin is the flow the valve can discharge less the flow required: 0.50 against 0.42
    // gives 0.08, while a negative margin means too small. If either flow is undefined, so is the
    // margin, and the valve still stays in the list.
    const bool sized = IsDefined(valve.m_dot_safety()) && IsDefined(valve.m_dot_min());
    candidates.push_back({FEntries[i].ProductID, sized ? valve.m_dot_safety() - valve.m_dot_min() : UndefinedValue});
    CBSafetyValves->addItem(QString::fromStdString(FEntries[i].Description), static_cast<int>(i));
  }
  // The list is sorted by its texts; each entry keeps the index of its valve.
  CBSafetyValves->model()->sort(0);
  // The result is an index into candidates, which runs parallel to FEntries, and not a row of the
  // box. After sorting, entry 2 may stand in row 0, so the row is looked up through the stored
  // index. A negative result means that none was chosen.
  const int chosen =
      SVChooseValve(candidates, FSelectionSafetyValve->ValveSelection, SVDefaultProduct(FReliefType));
  if (chosen >= 0)
    CBSafetyValves->setCurrentIndex(CBSafetyValves->findData(chosen));
  FInternalCall = false;
  if (FEntries.empty())
    UserInteraction().Notify(
        TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
        fp::tr(FReliefType == TReliefType::rtInternal
               ? trNoop("No safety relief valves with internal relief available in you region. Please select external relief.")
               : trNoop("No safety relief valves with external relief available in you region. Please select internal relief.")));
  // The handler of the box was held back during the fill, so the follow-up of a new choice is done
  // here, once.
  ValveChange();
}

// Adapts what depends on the valve itself, the bores and the set point limits, but does not
// calculate; callers ask for that afterwards.
void TFrameSVReliefSource::ValveChange() {
  UpdatePipeDiameters();
  UpdateSetPointLimits();
  emit valveChanged();
}

// Null if the list is empty or nothing is chosen. The pointer leads into FEntries and is void once
// FillValveList builds that list anew, so do not keep it.
const TSVValveEntry* TFrameSVReliefSource::SelectedEntry() const {
  const QVariant data = CBSafetyValves->currentData();
  if (!data.isValid())
    return nullptr;
  const int index = data.toInt();
  return index >= 0 && index < static_cast<int>(FEntries.size()) ? &FEntries[index] : nullptr;
}

double TFrameSVReliefSource::InletDiameter() const { return SVEntryInletDiameter(SelectedEntry()); }
double TFrameSVReliefSource::OutletDiameter() const { return SVEntryOutletDiameter(SelectedEntry()); }

// Hands over the bores of the chosen valve in metres. The piping frames take them only while their
// own check box is ticked, so a bore entered by the user survives a change of valve.
void TFrameSVReliefSource::UpdatePipeDiameters() {
  FInlet->SetPipeDiameter(InletDiameter());
  FOutlet->SetPipeDiameter(OutletDiameter());
}

// The valve data hold the limits in bar. With no valve chosen the present limits remain.
void TFrameSVReliefSource::UpdateSetPointLimits() {
  const TSVValveEntry* entry = SelectedEntry();
  if (entry == nullptr || entry->SafetyValve == nullptr)
    return;
  EditPSetpoint->SetMinMaxInSI(entry->SafetyValve->DPSetMin() * SVPascalPerBar,
                               entry->SafetyValve->DPSetMax() * SVPascalPerBar);
}

// The one place where the controls are written into the selection. Both the selection and
// Entry.SafetyValve must be set, as neither is checked. Used for the trials in FillValveList and
// for the final calculation, so both rest on the same inputs.
void TFrameSVReliefSource::CalculateWithValve(const TSVValveEntry& Entry, double AdditionalDPOut) {
  TACSelectionSafetyValve& valve = *FSelectionSafetyValve;
  // Comes first because the changeover valve and the piping are added below. Without it, the
  // elements of one trial would pile up on those of the next.
  valve.ClearInOut();
  valve.AssignDB(*Entry.SafetyValve);
  if (FReliefSource != nullptr)
    FReliefSource->GetValues(valve);
  if (Entry.ChangeOver != nullptr)
    valve.AddChangeOverValve(Entry.ChangeOver->D_valve(), Entry.ChangeOver->Kv_100());
  // The flag is written in both cases, the piping only for a ticked box. Inputs of a switched-off
  // side are thus not copied, and the definition in the selection keeps what it had.
  valve.InletDefinition().IncludeLosses = CBInlet->isChecked();
  if (CBInlet->isChecked())
    FInlet->GetLosses(valve, TSVInletOutlet::svioInlet);
  valve.OutletDefinition().IncludeLosses = CBOutlet->isChecked();
  if (CBOutlet->isChecked())
    FOutlet->GetLosses(valve, TSVInletOutlet::svioOutlet);
  valve.SetT_inlet(EditTinlet->ValueInSI() - SVCelsiusZero);
  valve.SetP_set(EditPSetpoint->ValueInSI() / SVPascalPerBar);
  valve.CalculateSafetyValve(AdditionalDPOut);
}

// Does nothing without a chosen valve. ValveSelection is written only here and not during the
// trials, so FillValveList can still look for the earlier choice; GetBOM later finds the set by
// it.
void TFrameSVReliefSource::CalculateValve(double AdditionalDPOut, std::span<const std::string> OutletErrors) {
  const TSVValveEntry* entry = SelectedEntry();
  if (entry == nullptr || FSelectionSafetyValve == nullptr)
    return;
  // A drop above this tiny threshold means that the valve blows into a shared outlet line, which
  // SVResults is told; rounding remainders near zero do not count.
  FCommonOutlet = AdditionalDPOut > 1e-5;
  CalculateWithValve(*entry, AdditionalDPOut);
  FSelectionSafetyValve->ValveSelection = entry->ProductID;
  FCalculated = true;
  ShowResults(OutletErrors);
}

// Can be called again without calculating, for instance to show the results anew. Before the first
// calculation it leaves the grid alone.
void TFrameSVReliefSource::ShowResults(std::span<const std::string> OutletErrors) {
  if (FSelectionSafetyValve == nullptr || !FCalculated)
    return;
  TSVResults results = SVResults(*FSelectionSafetyValve, FCommonOutlet, OutletErrors);
  // Taken before the results are moved into the model, as they must not be read afterwards.
  FCalculateErr = results.CalculateErr;
  FResults->SetResults(std::move(results));
  SGSVResults->resizeColumnsToContents();
}

// Fits the inlet temperature to the current limits of the selection. The lower limit is set before
// the value, so that the new value meets the new limit and not the old one. Whether the value
// follows the release case or stays the user's own depends on the check box.
void TFrameSVReliefSource::UpdateTInlet() {
  if (FSelectionSafetyValve == nullptr)
    return;
  TACSelectionSafetyValve& valve = *FSelectionSafetyValve;
  const double tMin = valve.T_inlet_min();
  const double tDisc = valve.T_comp_disc();
  const TSVInletTemperature updated = SVUpdateInletTemperature(
      {EditTinlet->ValueInSI(), EditTinlet->Handler().MinInSI()}, IsDefined(tMin) ? tMin + SVCelsiusZero : tMin,
      IsDefined(tDisc) ? tDisc + SVCelsiusZero : tDisc, FReleaseCalcBase == TReleaseCalcBase::rcbCompressor,
      CBInletTemperature->isChecked());
  EditTinlet->SetMinMaxInSI(updated.LowerLimitK, EditTinlet->Handler().MaxInSI());
  EditTinlet->SetValueInSI(updated.ValueK);
}

// Checks against the set point now in the edit, which may be newer than the one last calculated
// with.
bool TFrameSVReliefSource::ValidPBack(double& PBackAbs) const {
  return SVValidBackPressure(PBackAbs, EditPSetpoint->ValueInSI());
}

bool TFrameSVReliefSource::ValidRefrigerant(const std::string& NewRNum) const {
  return FSelectionSafetyValve != nullptr &&
         SVRefrigerantAllowed(GetPerformanceDB(), FSelectionSafetyValve->ProductFamily(), NewRNum);
}

// Clears first, so that a warning for the previous refrigerant does not linger. Only ruMaybe gives
// a text; the report repeats the warning whenever this label is not empty.
void TFrameSVReliefSource::UpdateRefrigerant() {
  LblRefrigWarning->clear();
  if (FSelectionSafetyValve == nullptr)
    return;
  const std::string& refrigerant = FSelectionSafetyValve->Refrigerant();
  if (SVRefrigerantUsage(GetPerformanceDB(), FSelectionSafetyValve->ProductFamily(), refrigerant) ==
      TRefrigerantUsage::ruMaybe)
    LblRefrigWarning->setText(QString::fromStdString(TrFormat("Warning: product not released for %s", {refrigerant})));
}

// The early return spares the costly trial of all valves when nothing changes. Before SetupFrame
// only the type and the picture are updated, as there is no selection to calculate with.
void TFrameSVReliefSource::SetReliefType(TReliefType Value) {
  if (Value == FReliefType)
    return;
  FReliefType = Value;
  UpdatePicture();
  if (FSelectionSafetyValve != nullptr)
    FillValveList();
  emit updateRequest();
}

// Builds one band from what the frame shows: captions and inputs come from the controls, results
// from the grid's rows. Calculate first, or the results will not belong to the inputs printed
// beside them.
void TFrameSVReliefSource::AddReportItems(TBaseReportBandList& BandList) {
  if (FSelectionSafetyValve == nullptr)
    return;
  const TACSelectionSafetyValve& valve = *FSelectionSafetyValve;
  auto band = std::make_unique<TLineElementBand>();
  band->Header = valve.SelectionName;
  if (const QPixmap picture = ImageConfig->pixmap(); !picture.isNull())
    band->ElementBitmap = picture.toImage();
  TReportColumnValueList& lines = band->LeftColumn();
  const TSVValveEntry* entry = SelectedEntry();
  const std::string valveCaption = LblValve->text().toStdString();
  SVAddReportLine(lines, entry == nullptr ? valveCaption : valveCaption + "  " + entry->Description);
  if (!LblRefrigWarning->text().isEmpty())
    SVAddReportLine(lines, LblRefrigWarning->text().toStdString(), true);
  TStandardConverters& converters = GetStandardConverters();
  AddColumnValue(lines, LblPSetpoint->text().toStdString(),
                 converters.PGauge().SIValueToText(EditPSetpoint->ValueInSI()), converters.PGauge().UnitStr());
  AddColumnValue(lines, CBInletTemperature->text().toStdString(),
                 converters.T().SIValueToText(EditTinlet->ValueInSI()), converters.T().UnitStr());

  const std::vector<TSVResultRow>& rows = FResults->Results().Rows;
  // Relies on SVResults putting six value rows ahead of the messages. If that number changes
  // there, it must change here too, or values and messages get mixed up.
  constexpr std::size_t ValueRows = 6;
  for (std::size_t i = 0; i < std::min(ValueRows, rows.size()); ++i) {
    std::string caption = rows[i].Caption;
    // The grid has a column of its own for the share, the report does not, so it moves into the
    // caption, ahead of the colon: "Flow:" with a share of 12 becomes "Flow (12 %):".
    if (!rows[i].Share.empty()) {
      if (!caption.empty() && caption.back() == ':')
        caption.pop_back();
      caption += " (" + rows[i].Share + " %):";
    }
    AddColumnValue(lines, caption, rows[i].Value, rows[i].Unit);
  }
  // The messages: a single one on one line, several under their captions, indented.
  const std::size_t messages = rows.size() > ValueRows ? rows.size() - ValueRows : 0;
  // The count covers every row after the sixth, flagged or not. Eight rows give two messages, so a
  // flagged one among them takes the two-line form even if the other is unflagged.
  for (std::size_t i = ValueRows; i < rows.size(); ++i) {
    const TSVResultRow& row = rows[i];
    const bool flagged = row.Error || row.Warning;
    if (!flagged)
      AddColumnValue(lines, row.Caption, row.Value, "");
    else if (messages == 1)
      SVAddReportLine(lines, row.Caption + "  " + row.Value, true);
    else {
      // A message without a caption is printed as just its indented text, below the lines before
      // it.
      if (!row.Caption.empty())
        SVAddReportLine(lines, row.Caption, true);
      SVAddReportLine(lines, "    " + row.Value, true);
    }
  }

  SVAddReportLine(lines, "");
  const char* source = FReleaseCalcBase == TReleaseCalcBase::rcbExternalHeatSource ? trNoop("Vessel")
                       : FReleaseCalcBase == TReleaseCalcBase::rcbCompressor       ? trNoop("Compressor")
                                                                                   : trNoop("Mass flow source");
  SVAddReportLine(lines, fp::tr(source));
  if (FReliefSource != nullptr)
    FReliefSource->AddReportItems(lines, valve);
  // Piping is listed only if its losses count and there is something to list, so no heading stands
  // alone.
  if (CBInlet->isChecked() && FInlet->HasReportItems()) {
    SVAddReportLine(lines, "");
    SVAddReportLine(lines, fp::tr("Inlet piping"));
    FInlet->AddReportItems(lines);
  }
  if (CBOutlet->isChecked() && FOutlet->HasReportItems()) {
    SVAddReportLine(lines, "");
    SVAddReportLine(lines, fp::tr("Outlet piping"));
    FOutlet->AddReportItems(lines);
  }
  BandList.push_back(std::move(band));
}

// Orders by the selection last calculated, not by the entry now shown in the box. A single valve
// gives one line. A set gives three: the safety valve twice and the changeover valve once, each
// with the release case appended to its product number.
void TFrameSVReliefSource::GetBOM(TBomList& AList) const {
  if (FSelectionSafetyValve == nullptr)
    return;
  const std::string relief = ". " + ReleaseCaseText(FReleaseCalcBase);
  // The set the valve was sized with, as the selection names it. A set for relief to ambient is
  // two safety valves on a changeover valve, one in service while the other is serviced: the
  // bill orders all three (the list counts equal lines as quantity).
  const TSVSafetyAndChangeover* set = nullptr;
  const TSVChangeoverValve* changeover = nullptr;
  for (const TSVValveEntry& entry : FEntries)
    if (entry.Combination != nullptr && SameText(entry.ProductID, FSelectionSafetyValve->ValveSelection)) {
      set = entry.Combination;
      changeover = entry.ChangeOver;
      break;
    }
  const std::string& safetyValve = FSelectionSafetyValve->ProductID();
  AList.AddBOMItem(safetyValve + relief, "", "", -1.0);
  if (set == nullptr)
    return;
  AList.AddBOMItem(safetyValve + relief, "", "", -1.0);
  // Without a changeover record in the entry, the name given by the set is ordered instead.
  AList.AddBOMItem((changeover != nullptr ? changeover->ProductID() : set->ChangeoverValve()) + relief, "", "", -1.0);
}

} // namespace fp
