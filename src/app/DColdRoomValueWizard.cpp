/*
 * Builds a three-page dialog around a TColdRoomValueWizard presenter, which holds the values and
 * decides the step, plus a small dialog for two percentages. Values enter through SetValues, go to
 * the fields with ShowValues and come back with ReadInputs. A button or list handler that
 * recalculates reads the fields first, calls the presenter and then shows the result, so typed
 * text is not lost. While FInternalCall is set, the list handlers ignore changes made by the code
 * itself. RunColdRoomValueWizard ties this together and writes to the caller's values only after
 * OK.
 */
#include "app/DColdRoomValueWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

#include "app/UDialogParts.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CNumericalInput.h"
#include "units/CUnitController.h"
#include "units/CUnitFamily.h"

namespace fp {

namespace {

// Compared in InchThickness with the size of one diameter unit in metres.
constexpr double MetresPerInchExact = 0.0254;

// Thicknesses show in the diameter unit (millimetres or inches).
bool InchThickness(const TUnitController& Units) {
  // One unit is converted to metres and compared with an inch: inches give 0.0254 and a difference
  // of about 0, millimetres give 0.001 and a difference of 0.0244, so the answer is false. The
  // tolerance absorbs rounding in the conversion factor.
  return std::abs(Units.DiameterUnit().UnitToSI(1.0) - MetresPerInchExact) < 1e-9;
}

// Scale turns the presenter's quantity into the one the field shows. A fraction of 0.5 with Scale
// 100 becomes a limit of 50 percent, and 36000 s with Scale 1/3600 becomes 10 h. Scale must be
// positive, or the minimum and maximum would change places.
void SetLimits(TCustomNumericalInput& Input, const TInputLimits& Limits, double Scale = 1.0) {
  Input.SetMinMaxInSI(Limits.Min * Scale, Limits.Max * Scale);
}

// The percentage is handled as a plain number, so the presenter's limits are used without scaling
// and 25 in the field is 25 in TMassFromVolumePercentages. The new field belongs to Parent.
TNumericalInput* PercentInput(QWidget& Parent, TUnitController& Units, const char* Name) {
  auto* input = new TNumericalInput(&Parent);
  input->setObjectName(QString::fromLatin1(Name));
  input->SetUnitController(&Units);
  input->SetUnitFamily(TUnitConvFamilyType::ufNumber);
  input->Handler().SetNumericType(TNumericType::ntFixed);
  input->Handler().SetDecimals(1);
  input->Handler().SetValidate(TValidate::vaMessage);
  const TInputLimits limits = TColdRoomValueWizard::PercentLimits();
  input->SetMinMaxInSI(limits.Min, limits.Max);
  return input;
}

} // namespace

// ---- mass from volume ----

TColdRoomMassFromVolumeDlg::TColdRoomMassFromVolumeDlg(QWidget* Parent, TUnitController& Units) : QDialog(Parent) {
  setObjectName(QStringLiteral("ColdRoomMassFromVolumeDlg"));
  setWindowTitle(QTr("Mass of goods from volume"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  EditRoomPct = PercentInput(*this, Units, "EditRoomPct");
  EditExchangePct = PercentInput(*this, Units, "EditExchangePct");
  int row = 0;
  // The pairs copy the two pointers, so both fields must exist before this loop. trNoop only marks
  // the captions for translation; QTr looks them up when the label is made.
  for (auto [caption, input] : {std::pair{trNoop("Percentage of room used for goods:"), EditRoomPct},
                                std::pair{trNoop("Percentage of goods changed each day:"), EditExchangePct}}) {
    auto* label = new QLabel(QTr(caption), this);
    label->setBuddy(input);
    grid->addWidget(label, row, 0);
    grid->addWidget(input, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), row, 2);
    ++row;
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  OKBtn = new QPushButton(QTr("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QTr("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Default percentages are shown at once, so the fields hold values even before a caller hands
  // over its own.
  SetPercentages({});
}

void TColdRoomMassFromVolumeDlg::SetPercentages(const TMassFromVolumePercentages& Value) {
  EditRoomPct->SetValueInSI(Value.RoomPct);
  EditExchangePct->SetValueInSI(Value.ExchangePct);
}

// Reads the fields as they stand, whatever button closed the dialog; MassFromVolumeClicked
// therefore asks for them only after OK.
TMassFromVolumePercentages TColdRoomMassFromVolumeDlg::Percentages() const {
  return {EditRoomPct->ValueInSI(), EditExchangePct->ValueInSI()};
}

// ---- the value wizard ----

TColdRoomValueWizardDlg::TColdRoomValueWizardDlg(QWidget* Parent, TUnitController& Units)
    : QDialog(Parent), FUnits(Units), FPresenter(InchThickness(Units)) {
  setObjectName(QStringLiteral("ColdRoomValueWizardDlg"));
  auto* layout = new QVBoxLayout(this);
  LblCaption = AddWizardCaption(*layout, *this, 1.3);

  PCSteps = new QStackedWidget(this);
  // The order of the pages is the order of the steps: ShowStep shows page Step() - 1, so a page
  // added elsewhere in the stack would appear under another step's caption.
  PCSteps->addWidget(BuildStep1());
  PCSteps->addWidget(BuildStep2());
  PCSteps->addWidget(BuildStep3());
  AddWizardClient(*layout, *PCSteps);

  const TWizardButtons buttons = AddWizardButtons(*layout, *this);
  BtnPrev = buttons.Prev;
  BtnNext = buttons.Next;
  connect(BtnNext, &QPushButton::clicked, this, [this] { NextClicked(); });
  connect(BtnPrev, &QPushButton::clicked, this, [this] { PrevClicked(); });

  // The first item added to an empty combo box becomes current and emits currentIndexChanged. The
  // handlers are already connected, so without the flag they would read the fields and change the
  // presenter before any values have been set.
  FInternalCall = true;
  for (int i = 0; i < FPresenter.StdGoods().Count(); ++i)
    CBGoodsType->addItem(QText(FPresenter.StdGoods().Items(i).Name));
  for (const TStandardWallPanelFamily* family : FPresenter.PanelFamilies())
    CBPanelType->addItem(QText(family->Name));
  FInternalCall = false;
  LblThicknessUnit->setText(QText(FUnits.DiameterUnit().UnitString()));
  // Limits and values reach fields on all three pages, so both calls must come after the pages are
  // built. The default values make the dialog complete until the caller's SetValues replaces them.
  SetLimits();
  SetValues(TColdRoomWizardValues{});
}

// Adds caption, field and unit label to one grid row. A plain number gets its own unit label from
// UnitText; a field of another family brings its label with it, which is placed in the same third
// column, and UnitText is then not used.
TCustomNumericalInput* TColdRoomValueWizardDlg::AddInput(QGridLayout& Grid, int Row, const char* Name,
                                                         const char* Caption, TUnitConvFamilyType Family, const char* UnitText,
                                                         int Decimals) {
  // The parent is dereferenced, so the grid must already be installed on a widget, as the group
  // boxes in the BuildStep methods do.
  QWidget& parent = *Grid.parentWidget();
  TCustomNumericalInput* input = nullptr;
  QLabel* unit = nullptr;
  const TUnitConvFamilyType family = Family;
  if (family == TUnitConvFamilyType::ufNumber) {
    input = new TNumericalInput(&parent);
    unit = new QLabel(QText(UnitText != nullptr ? UnitText : ""), &parent);
  } else {
    auto* labeled = new TLabeledNumericalInput(&parent);
    input = labeled;
    unit = labeled->EditLabel();
  }
  input->setObjectName(QString::fromLatin1(Name));
  input->SetUnitController(&FUnits);
  input->SetUnitFamily(family);
  input->Handler().SetNumericType(TNumericType::ntFixed);
  input->Handler().SetDecimals(static_cast<std::uint16_t>(Decimals));
  input->Handler().SetValidate(TValidate::vaMessage);
  auto* label = new QLabel(QTr(Caption), &parent);
  // The buddy link lets a shortcut in the caption move the focus to the field.
  label->setBuddy(input);
  Grid.addWidget(label, Row, 0);
  Grid.addWidget(input, Row, 1);
  Grid.addWidget(unit, Row, 2);
  return input;
}

// The page is made without a parent; the stacked widget takes ownership when the constructor adds
// it.
QWidget* TColdRoomValueWizardDlg::BuildStep1() {
  using F = TUnitConvFamilyType;
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("PanelStep1"));
  auto* layout = new QVBoxLayout(panel);
  auto* dimensions = new QGroupBox(QTr("Dimensions"), panel);
  auto* grid = new QGridLayout(dimensions);
  EditLength = AddInput(*grid, 0, "EditLength", "Length:", F::ufLength, nullptr, 2);
  EditWidth = AddInput(*grid, 1, "EditWidth", "Width:", F::ufLength, nullptr, 2);
  EditHeight = AddInput(*grid, 2, "EditHeight", "Height:", F::ufLength, nullptr, 2);
  // Two radio buttons with the same parent exclude each other in Qt, so this pair needs no button
  // group as long as no other radio button joins the box.
  RBInnerDim = new QRadioButton(QTr("Inner dimensions"), dimensions);
  RBInnerDim->setObjectName(QStringLiteral("RBInnerDim"));
  RBOuterDim = new QRadioButton(QTr("Outer dimensions"), dimensions);
  RBOuterDim->setObjectName(QStringLiteral("RBOuterDim"));
  grid->addWidget(RBInnerDim, 3, 0, 1, 3);
  grid->addWidget(RBOuterDim, 4, 0, 1, 3);
  // The empty fourth column takes the spare width and keeps captions, fields and units together on
  // the left.
  grid->setColumnStretch(3, 1);
  layout->addWidget(dimensions);

  auto* surroundings = new QGroupBox(QTr("Room surroundings:"), panel);
  auto* sgrid = new QGridLayout(surroundings);
  CBFloor = new QCheckBox(QTr("Floor is insulated"), surroundings);
  CBFloor->setObjectName(QStringLiteral("CBFloor"));
  sgrid->addWidget(CBFloor, 0, 0, 1, 3);
  EditRHRoomInfiltration = AddInput(*sgrid, 1, "EditRHRoomInfiltration", "Relative humidity:",
                                    F::ufNumber, "%", 0);
  EditTRoomSurroundings = AddInput(*sgrid, 2, "EditTRoomSurroundings", "Temperature of surroundings:",
                                   F::ufTemperature, nullptr, 1);
  EditTFloorSurroundings = AddInput(*sgrid, 3, "EditTFloorSurroundings", "Temperature below floor:",
                                    F::ufTemperature, nullptr, 1);
  sgrid->setColumnStretch(3, 1);
  layout->addWidget(surroundings);
  layout->addStretch(1);
  return panel;
}

QWidget* TColdRoomValueWizardDlg::BuildStep2() {
  using F = TUnitConvFamilyType;
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("PanelStep2"));
  auto* layout = new QVBoxLayout(panel);
  auto* goods = new QGroupBox(QTr("Goods:"), panel);
  auto* grid = new QGridLayout(goods);
  CBGoodsType = new QComboBox(goods);
  CBGoodsType->setObjectName(QStringLiteral("CBGoodsType"));
  grid->addWidget(CBGoodsType, 0, 0, 1, 3);
  EditGoodsExchangeMass = AddInput(*grid, 1, "EditGoodsExchangeMass", "Quantity per day:",
                                   F::ufMass, nullptr, 0);
  LblRespiration = new QLabel(QTr("Respiration heat load:"), goods);
  LblRespiration->setObjectName(QStringLiteral("LblRespiration"));
  grid->addWidget(LblRespiration, 2, 0, 1, 3);
  EditGoodsMass = AddInput(*grid, 3, "EditGoodsMass", "Total mass in room:", F::ufMass, nullptr, 0);
  // AddInput returns just the field, so the caption is fetched back from its grid cell. The row
  // must stay the one given to AddInput above, or ShowValues would grey out another widget.
  LblGoodsMass = qobject_cast<QLabel*>(grid->itemAtPosition(3, 0)->widget());
  EditInletTemperature = AddInput(*grid, 4, "EditInletTemperature", "Inlet temperature:",
                                  F::ufTemperature, nullptr, 1);
  BtnWizard = new QPushButton(QTr("Estimate mass from room volume..."), goods);
  BtnWizard->setObjectName(QStringLiteral("BtnWizard"));
  grid->addWidget(BtnWizard, 5, 0, 1, 3, Qt::AlignLeft);
  grid->setColumnStretch(3, 1);
  layout->addWidget(goods);
  layout->addStretch(1);
  // ReadInputs runs first because ShowValues rewrites the fields from the presenter, and anything
  // typed but not yet read would be overwritten. A negative index means that no goods are
  // selected.
  connect(CBGoodsType, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (FInternalCall || Index < 0)
      return;
    ReadInputs();
    FPresenter.SetGoodsType(Index);
    ShowValues();
  });
  connect(BtnWizard, &QPushButton::clicked, this, [this] { MassFromVolumeClicked(); });
  return panel;
}

QWidget* TColdRoomValueWizardDlg::BuildStep3() {
  using F = TUnitConvFamilyType;
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("PanelStep3"));
  auto* layout = new QVBoxLayout(panel);
  auto* recommended = new QLabel(QTr("Recommended values based on selections in step 1 and 2:"), panel);
  recommended->setObjectName(QStringLiteral("LblRecommended"));
  layout->addWidget(recommended);
  auto* conditions = new QGroupBox(QTr("Room conditions:"), panel);
  auto* grid = new QGridLayout(conditions);
  EditTRoom = AddInput(*grid, 0, "EditTRoom", "Temperature:", F::ufTemperature, nullptr, 1);
  EditRHRoom = AddInput(*grid, 1, "EditRHRoom", "Relative humidity:", F::ufNumber, "%", 0);
  EditWorkingHours = AddInput(*grid, 2, "EditWorkingHours", "Operating hours:", F::ufNumber, "h", 1);
  BtnEstimateOperatingHours = new QPushButton(QTr("<- Estimate operating hours"), conditions);
  BtnEstimateOperatingHours->setObjectName(QStringLiteral("BtnEstimateOperatingHours"));
  grid->addWidget(BtnEstimateOperatingHours, 2, 3, Qt::AlignLeft);
  grid->setColumnStretch(4, 1);
  layout->addWidget(conditions);

  auto* panels = new QGroupBox(QTr("Panels:"), panel);
  auto* pgrid = new QGridLayout(panels);
  pgrid->addWidget(new QLabel(QTr("Type:"), panels), 0, 0);
  CBPanelType = new QComboBox(panels);
  CBPanelType->setObjectName(QStringLiteral("CBPanelType"));
  CBPanelType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  CBPanelType->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  pgrid->addWidget(CBPanelType, 0, 1);
  pgrid->addWidget(new QLabel(QTr("Thickness:"), panels), 1, 0);
  CBPanelThickness = new QComboBox(panels);
  CBPanelThickness->setObjectName(QStringLiteral("CBPanelThickness"));
  CBPanelThickness->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  CBPanelThickness->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  LblThicknessUnit = new QLabel(panels);
  LblThicknessUnit->setObjectName(QStringLiteral("LblThicknessUnit"));
  // The unit stands right beside the short thickness list, not after the wider type list.
  auto* thickness = new QHBoxLayout();
  thickness->addWidget(CBPanelThickness);
  thickness->addWidget(LblThicknessUnit);
  thickness->addStretch(1);
  pgrid->addLayout(thickness, 1, 1, 1, 2);
  pgrid->setColumnStretch(3, 1);
  layout->addWidget(panels);
  layout->addStretch(1);
  connect(BtnEstimateOperatingHours, &QPushButton::clicked, this, [this] { EstimateOperatingHoursClicked(); });
  // A new panel type brings its own thicknesses, and ShowValues refills that list through
  // FillThicknesses.
  connect(CBPanelType, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (FInternalCall || Index < 0)
      return;
    ReadInputs();
    FPresenter.SetPanelType(Index);
    ShowValues();
  });
  // This is how a chosen thickness reaches the presenter, since ReadInputs does not read the combo
  // boxes. No other field is shown again here, so nothing has to be read first.
  connect(CBPanelThickness, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FInternalCall && Index >= 0)
      FPresenter.SetPanelThickness(Index);
  });
  return panel;
}

// The fp:: prefix is needed because this method hides the free function of the same name. The
// scales match ReadInputs and ShowValues: humidities are fractions in the presenter and percent in
// the fields, the run time is seconds there and hours here.
void TColdRoomValueWizardDlg::SetLimits() {
  using W = TColdRoomValueWizard;
  fp::SetLimits(*EditLength, W::LengthLimits());
  fp::SetLimits(*EditWidth, W::LengthLimits());
  fp::SetLimits(*EditHeight, W::HeightLimits());
  fp::SetLimits(*EditRHRoomInfiltration, W::RHInfiltrationLimits(), 100.0);
  fp::SetLimits(*EditTRoomSurroundings, W::TSurroundingsLimits());
  fp::SetLimits(*EditTFloorSurroundings, W::TFloorLimits());
  fp::SetLimits(*EditGoodsExchangeMass, W::GoodsExchangeMassLimits());
  fp::SetLimits(*EditGoodsMass, W::GoodsMassLimits());
  fp::SetLimits(*EditInletTemperature, W::TInletLimits());
  fp::SetLimits(*EditTRoom, W::TRoomLimits());
  fp::SetLimits(*EditRHRoom, W::RHRoomLimits(), 100.0);
  fp::SetLimits(*EditWorkingHours, W::RunTimeLimits(), 1.0 / 3600.0);
}

// Start must come first, since ShowValues and ShowStep take the values and the step from the
// presenter.
void TColdRoomValueWizardDlg::SetValues(const TColdRoomWizardValues& Values) {
  FPresenter.Start(Values);
  ShowValues();
  ShowStep();
}

// Not const, because the fields are first read into the presenter, whose values are then returned.
TColdRoomWizardValues TColdRoomValueWizardDlg::GetValues() {
  ReadInputs();
  return FPresenter.Values();
}

// Copies the fields of all three pages, hidden pages included, through the reference that Values()
// returns. The goods, panel type and thickness indices are left out: their handlers pass them on
// when the user chooses. For example, 85 percent is stored as 0.85 and 18 h as 64800 s.
void TColdRoomValueWizardDlg::ReadInputs() {
  TColdRoomWizardValues& v = FPresenter.Values();
  v.Length = EditLength->ValueInSI();
  v.Width = EditWidth->ValueInSI();
  v.Height = EditHeight->ValueInSI();
  v.InnerDimensions = RBInnerDim->isChecked();
  v.FloorInsulated = CBFloor->isChecked();
  v.RHInfiltration = EditRHRoomInfiltration->ValueInSI() / 100.0;
  v.TRoomSurroundings = EditTRoomSurroundings->ValueInSI();
  v.TFloorSurroundings = EditTFloorSurroundings->ValueInSI();
  v.GoodsExchangeMass = EditGoodsExchangeMass->ValueInSI();
  v.GoodsMass = EditGoodsMass->ValueInSI();
  v.TInlet = EditInletTemperature->ValueInSI();
  v.TRoom = EditTRoom->ValueInSI();
  v.RHRoom = EditRHRoom->ValueInSI() / 100.0;
  v.RunTime = EditWorkingHours->ValueInSI() * 3600.0;
}

// The inverse of ReadInputs, with the combo boxes included. The flag keeps their handlers from
// reading half-written fields back into the presenter. It is cleared at the end rather than
// restored, so a caller cannot count on its own setting surviving the call.
void TColdRoomValueWizardDlg::ShowValues() {
  const TColdRoomWizardValues& v = FPresenter.Values();
  FInternalCall = true;
  EditLength->SetValueInSI(v.Length);
  EditWidth->SetValueInSI(v.Width);
  EditHeight->SetValueInSI(v.Height);
  (v.InnerDimensions ? RBInnerDim : RBOuterDim)->setChecked(true);
  CBFloor->setChecked(v.FloorInsulated);
  EditRHRoomInfiltration->SetValueInSI(v.RHInfiltration * 100.0);
  EditTRoomSurroundings->SetValueInSI(v.TRoomSurroundings);
  EditTFloorSurroundings->SetValueInSI(v.TFloorSurroundings);
  CBGoodsType->setCurrentIndex(v.GoodsTypeIndex);
  EditGoodsExchangeMass->SetValueInSI(v.GoodsExchangeMass);
  EditGoodsMass->SetValueInSI(v.GoodsMass);
  EditInletTemperature->SetValueInSI(v.TInlet);
  // The total mass and its labels can be used only when the presenter reports respiration for the
  // goods.
  const bool respiration = FPresenter.RespirationEnabled();
  LblRespiration->setEnabled(respiration);
  LblGoodsMass->setEnabled(respiration);
  EditGoodsMass->setEnabled(respiration);
  EditTRoom->SetValueInSI(v.TRoom);
  EditRHRoom->SetValueInSI(v.RHRoom * 100.0);
  EditWorkingHours->SetValueInSI(v.RunTime / 3600.0);
  CBPanelType->setCurrentIndex(v.PanelTypeIndex);
  // The list is refilled before its index is set, because clearing it drops the selection. This
  // must happen under FInternalCall: adding the first item selects index 0, and the handler would
  // store that 0 in the presenter before the next line reads the wanted index through v.
  FillThicknesses();
  CBPanelThickness->setCurrentIndex(v.PanelThicknessIndex);
  FInternalCall = false;
}

// Lists the thicknesses of the current panel family in the diameter unit with four significant
// digits: 0.1 m reads 100 in millimetres and 3.937 in inches. With no families the list stays
// empty, and PanelFamily() is not asked.
void TColdRoomValueWizardDlg::FillThicknesses() {
  CBPanelThickness->clear();
  if (FPresenter.PanelFamilies().empty())
    return;
  const TStandardWallPanelFamily& family = FPresenter.PanelFamily();
  const TUnitConvFamily& unit = FUnits.DiameterUnit();
  for (int i = 0; i < family.Count(); ++i)
    CBPanelThickness->addItem(QString::number(unit.SIToUnit(family.Items(i).Thickness), 'g', 4));
}

void TColdRoomValueWizardDlg::ShowStep() {
  // Steps count from 1, pages from 0.
  PCSteps->setCurrentIndex(FPresenter.Step() - 1);
  const QString caption = QText(FPresenter.Caption());
  setWindowTitle(caption);
  LblCaption->setText(caption);
  BtnPrev->setText(QText(FPresenter.PrevCaption()));
  BtnNext->setText(QText(FPresenter.NextCaption()));
}

// Next() moves the presenter on and returns true when the wizard is finished. Otherwise the values
// are shown again, because those of the new step may have been worked out from what was just read.
void TColdRoomValueWizardDlg::NextClicked() {
  ReadInputs();
  if (FPresenter.Next()) {
    accept();
    return;
  }
  ShowValues();
  ShowStep();
}

// What was typed is kept in the presenter before going back. Prev() returns true when there is no
// earlier step, and the dialog is then cancelled.
void TColdRoomValueWizardDlg::PrevClicked() {
  ReadInputs();
  if (FPresenter.Prev()) {
    reject();
    return;
  }
  ShowStep();
}

// The estimate works on the presenter's values, so the fields are read before it and shown after
// it.
void TColdRoomValueWizardDlg::EstimateOperatingHoursClicked() {
  ReadInputs();
  FPresenter.EstimateOperatingHours();
  ShowValues();
}

void TColdRoomValueWizardDlg::MassFromVolumeClicked() {
  // The room size may have been edited since the last read, and the estimate needs the current
  // one. After Cancel in the small dialog the masses stay as they were.
  ReadInputs();
  TColdRoomMassFromVolumeDlg dialog(this, FUnits);
  dialog.SetPercentages(FPresenter.MassPercentages());
  if (RunModal(dialog) != QDialog::Accepted)
    return;
  FPresenter.ApplyMassFromVolume(dialog.Percentages());
  ShowValues();
}

// The dialog works on its own copy, so returning false leaves Values as handed over. GetValues can
// still be called after OK because the wizard lives on the stack until this function returns.
bool RunColdRoomValueWizard(QWidget* Parent, TUnitController& Units, TColdRoomWizardValues& Values) {
  TColdRoomValueWizardDlg wizard(Parent, Units);
  wizard.SetValues(Values);
  if (RunModal(wizard) != QDialog::Accepted)
    return false;
  Values = wizard.GetValues();
  return true;
}

void TColdRoomValueWizardDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Fitting happens at the first showing only; when the dialog is shown again it keeps the size
  // the user gave it.
  if (!FFittedToScreen) {
    FFittedToScreen = true;
    FitWizardToWorkArea(*this, *LblCaption, *BtnPrev, *BtnNext);
  }
}

} // namespace fp
