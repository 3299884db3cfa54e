/*
 * Runs a page on which the safety valves of one line are added, copied, renamed, deleted, sized
 * and reported, with one tab per valve. The line's valve list owns the valves and the values they
 * share, such as refrigerant, back pressure and relief type, while each tab's TFrameSVReliefSource
 * works on one valve of that list. InitFrame has to hand over a TACSelectionLine first; until then
 * Valves() is null and the editing and calculating methods return without effect. A change that
 * bears on the sizing goes from its control into the list and the tab frames and ends in
 * CalculateAllValves. The common-outlet results left there in FDPOut and FCommonOutlet are what a
 * change of units and the report show, without calculating again.
 */
#include "ui/line/FNewSafetyValve.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "catalogue/CPerformanceDB.h"
#include "model/UUserInteraction.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CACSelectionSafetyValve.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CQVZDrawer.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/FSVInletOutlet.h"
#include "ui/line/FSVReliefSource.h"
#include "ui/line/ULinePictures.h"
#include "ui/line/USVFrameParts.h"
#include "ui/line/USafetyValveCatalogue.h"
#include "ui/line/USafetyValveSizing.h"

namespace fp {

namespace {

// An add-valve button showing the sketch of its relief case above its caption, so the three
// cases are told apart at a glance. The caption stays the button's accessible name and tooltip.
class TReliefCaseButton final : public QPushButton {
public:
  TReliefCaseButton(const QString& Caption, TReleaseCalcBase Case) : FCaption(Caption), FCase(Case) {
    setAccessibleName(Caption);
    setToolTip(Caption);
    setMinimumSize(180, 80);
  }

protected:
  // The button is built without a text of its own, so the base class paints just the frame and
  // background, and the sketch with FCaption goes on top. Reversing the two would paint the
  // background over the sketch.
  void paintEvent(QPaintEvent* Event) override {
    QPushButton::paintEvent(Event);
    QPainter painter(this);
    TSVDrawReleaseType drawer;
    drawer.SetPenWidth(1.51);
    // The colour group follows the enabled state, so a disabled button gets its sketch and caption
    // in the palette's disabled colours. The palette is passed by address and has to outlive the
    // drawing call below.
    const TDrawDetails details{&palette(), isEnabled() ? QPalette::Active : QPalette::Disabled,
                               QPalette::ButtonText};
    drawer.DrawComponent(painter, width() / 2, height() / 2, FCaption, FCase, details);
  }

private:
  QString FCaption;
  TReleaseCalcBase FCase;
};

} // namespace

namespace {

const QColor HeaderTint(219, 229, 241);
constexpr int MaxRefrigerantRows = 20;
// The picture numbers UpdateTabImage hands to GridIcon: this one for a valve whose frame reports a
// calculation error, FineImage for the others.
constexpr int ErrorImage = 2;
constexpr int FineImage = 0;

// Several valves blowing into one line: the fixed sketch of the common outlet.
QPixmap CommonOutletSketch() {
  // A new pixmap has undefined content, hence the fill before drawing. In its coordinates y grows
  // downwards: the two long lines at y 20 and 30 are the walls of the common pipe, which turns
  // upwards between x 130 and 140.
  QPixmap picture(150, 90);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawLine(10, 20, 140, 20);
  painter.drawLine(10, 30, 130, 30);
  painter.drawLine(140, 20, 140, 5);
  painter.drawLine(130, 30, 130, 5);
  // One valve per x, hanging below the pipe. For x = 30 the connecting stub has its walls at 26
  // and 34 and runs from y 30 to 50; the two triangles span x 20 to 40 and meet tip to tip at (30,
  // 65).
  for (const int x : {30, 70, 110}) {
    painter.drawLine(x - 4, 30, x - 4, 50);
    painter.drawLine(x + 4, 30, x + 4, 50);
    const QPolygon valve({QPoint(x - 10, 50), QPoint(x + 10, 50), QPoint(x, 65)});
    painter.drawPolygon(valve);
    painter.drawPolygon(QPolygon({QPoint(x - 10, 80), QPoint(x + 10, 80), QPoint(x, 65)}));
  }
  return picture;
}

// The converter text of a pressure drop in bar.
QString DropText(double DropBar) {
  // The converter expects SI, so the bar value becomes pascals first: 0.25 bar goes in as 25000 Pa
  // and comes back as text in the unit the converter shows, followed by that unit's name.
  TNumericValueHandler& converter = GetStandardConverters().DP();
  return QString::fromStdString(converter.SIValueToText(DropBar * SVPascalPerBar) + " " + converter.UnitStr());
}

} // namespace

TSVFrameSheet::TSVFrameSheet(QWidget* Parent) : QWidget(Parent) {}

TFrameNewSafetyValve::TFrameNewSafetyValve(QWidget* Parent, TUnitController* Units,
                                           const TVarnoltRefrigerantList* Refrigerants)
    : TSelectionFrame(Parent), FUnits(Units), FRefrigerants(Refrigerants) {
  // A caller may pass no controller; the main module's is then used if that module exists. This
  // has to precede BuildControls, which hands FUnits to the inputs it makes.
  if (FUnits == nullptr && MainDataModuleExists())
    FUnits = &MainDataModule().MainUnitController();
  BuildControls();
}

// CalculateAllValves returns at once while the deleting flag is set, so taking the page down
// starts no further sizing.
TFrameNewSafetyValve::~TFrameNewSafetyValve() { SetDeleting(true); }

void TFrameNewSafetyValve::BuildControls() {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  auto* layout = new QVBoxLayout(this);

  // What all valves share.
  auto* top = new QGridLayout();
  top->addWidget(new QLabel(SVTr("Refrigerant:")), 0, 0);
  CBRefrigerant = new QComboBox();
  CBRefrigerant->setMaxVisibleItems(MaxRefrigerantRows);
  CBRefrigerant->setMinimumWidth(120);
  top->addWidget(CBRefrigerant, 0, 1, 1, 2);
  EditPBack = SVNumericInput(FUnits, TUnitConvFamilyType::ufPressure, 3, 0.0, 1e8);
  // One bar as a start value; InitFrame replaces it with the back pressure stored in the valve
  // list.
  EditPBack->SetValueInSI(SVPascalPerBar);
  SVAddRow(*top, 1, SVTr("Back pressure, absolute:"), EditPBack);
  LblReference = new QLabel(SVTr("Calculations according to EN 13136:2013"));
  top->addWidget(LblReference, 2, 0, 1, 3);
  RBReliefExternal = new QRadioButton(SVTr("External relief (to ambient)"));
  RBReliefInternal = new QRadioButton(SVTr("Internal relief"));
  RBReliefExternal->setChecked(true);
  top->addWidget(RBReliefExternal, 0, 3);
  top->addWidget(RBReliefInternal, 1, 3);
  BtnVessel = new TReliefCaseButton(SVTr("Add valve - discharge from vessel"), TReleaseCalcBase::rcbExternalHeatSource);
  BtnCompressor = new TReliefCaseButton(SVTr("Add valve - discharge from compressor"), TReleaseCalcBase::rcbCompressor);
  BtnGeneralRelief = new TReliefCaseButton(SVTr("Add valve - required mass flow known"), TReleaseCalcBase::rcbMassFlow);
  BtnVessel->setObjectName(QStringLiteral("BtnVessel"));
  BtnCompressor->setObjectName(QStringLiteral("BtnCompressor"));
  BtnGeneralRelief->setObjectName(QStringLiteral("BtnGeneralRelief"));
  // The three buttons take grid columns 4, 5 and 6 and span the three rows of inputs. The loop
  // leaves column at 7, and that empty column gets the stretch, which keeps the controls together
  // on the left.
  int column = 4;
  for (QPushButton* button : {BtnVessel, BtnCompressor, BtnGeneralRelief})
    top->addWidget(button, 0, column++, 3, 1);
  top->setColumnStretch(column, 1);
  layout->addLayout(top);

  auto* body = new QHBoxLayout();
  // The common outlet, shown with two or more valves.
  PanelOutlet = new QWidget();
  PanelOutlet->setAutoFillBackground(true);
  PanelOutlet->setPalette(white);
  PanelOutlet->setFixedWidth(300);
  auto* outlet = new QVBoxLayout(PanelOutlet);
  outlet->setContentsMargins(0, 0, 0, 0);
  ImageCommonOutlet = new QLabel();
  ImageCommonOutlet->setPixmap(CommonOutletSketch());
  ImageCommonOutlet->setAlignment(Qt::AlignCenter);
  outlet->addWidget(ImageCommonOutlet);
  LblCommonOutletHeader = new QLabel();
  LblCommonOutletHeader->setAutoFillBackground(true);
  QPalette tint = LblCommonOutletHeader->palette();
  tint.setColor(QPalette::Window, HeaderTint);
  LblCommonOutletHeader->setPalette(tint);
  LblCommonOutletHeader->setMargin(4);
  QFont bold = LblCommonOutletHeader->font();
  bold.setBold(true);
  LblCommonOutletHeader->setFont(bold);
  outlet->addWidget(LblCommonOutletHeader);
  auto* drop = new QHBoxLayout();
  drop->addWidget(new QLabel(SVTr("Outlet pressure drop:")));
  LblDPCommon = new QLabel();
  LblDPCommon->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  drop->addWidget(LblDPCommon, 1);
  outlet->addLayout(drop);
  FrameCommonOutlet = new TFrameSVInletOutlet(nullptr, FUnits, SVTr("Auto diameter"), Qt::Vertical);
  FrameCommonOutlet->SetCaptions(SVTr("Pipe:"), SVTr("Bends:"), SVTr("Custom elements:"));
  outlet->addWidget(FrameCommonOutlet);
  outlet->addStretch(1);
  // Hidden until UpdateButtons finds at least two valves.
  PanelOutlet->hide();
  body->addWidget(PanelOutlet);

  // The valves.
  auto* client = new QVBoxLayout();
  auto* buttons = new QHBoxLayout();
  BtnCopy = new QPushButton(SVTr("Copy"));
  BtnRename = new QPushButton(SVTr("Rename"));
  BtnDelete = new QPushButton(SVTr("Delete"));
  // These three act on the current tab, so they stay disabled until AddTab has made one and called
  // UpdateButtons.
  for (QPushButton* button : {BtnCopy, BtnRename, BtnDelete}) {
    button->setEnabled(false);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  client->addLayout(buttons);
  PCSafetyValves = new QTabWidget();
  client->addWidget(PCSafetyValves, 1);
  body->addLayout(client, 1);
  layout->addLayout(body, 1);

  connect(BtnVessel, &QPushButton::clicked, this, [this] { AddValve(TReleaseCalcBase::rcbExternalHeatSource); });
  connect(BtnCompressor, &QPushButton::clicked, this, [this] { AddValve(TReleaseCalcBase::rcbCompressor); });
  connect(BtnGeneralRelief, &QPushButton::clicked, this, [this] { AddValve(TReleaseCalcBase::rcbMassFlow); });
  connect(BtnCopy, &QPushButton::clicked, this, &TFrameNewSafetyValve::CopyValve);
  connect(BtnRename, &QPushButton::clicked, this, &TFrameNewSafetyValve::RenameValve);
  connect(BtnDelete, &QPushButton::clicked, this, &TFrameNewSafetyValve::DeleteValve);
  // Connected to clicked and not to toggled: ChangeReliefType and InitFrame call setChecked
  // themselves, which does not emit clicked, so setting the buttons from code does not come back
  // here.
  connect(RBReliefExternal, &QRadioButton::clicked, this, [this] { ChangeReliefType(TReliefType::rtExternal); });
  connect(RBReliefInternal, &QRadioButton::clicked, this, [this] { ChangeReliefType(TReliefType::rtInternal); });
  // The combo box sends this signal for changes made by code too. FInternalCall tells them apart,
  // so filling the list or selecting a stored refrigerant does not count as the engineer's choice.
  connect(CBRefrigerant, &QComboBox::currentIndexChanged, this, [this] {
    if (!FInternalCall)
      RefrigerantChange();
  });
  connect(EditPBack, &TLabeledNumericalInput::exited, this, &TFrameNewSafetyValve::PBackExit);
  // Both signals recalculate the whole set, because the drop of the common outlet enters the
  // sizing of each valve connected to it.
  connect(FrameCommonOutlet, &TFrameSVInletOutlet::valueChanged, this, &TFrameNewSafetyValve::CalculateAllValves);
  connect(FrameCommonOutlet, &TFrameSVInletOutlet::updateDiameter, this, &TFrameNewSafetyValve::CalculateAllValves);
}

TACSelectionSafetyValveList* TFrameNewSafetyValve::Valves() const {
  return FSelectionLine == nullptr ? nullptr : &FSelectionLine->SelectionSafetyValves();
}

int TFrameNewSafetyValve::ValveCount() const { return PCSafetyValves->count(); }

// Null for an index without a page, which includes the -1 that currentIndex() gives when there are
// no tabs. Copy, rename and delete rely on this to do nothing on an empty page.
TFrameSVReliefSource* TFrameNewSafetyValve::ValveFrame(int Index) const {
  auto* sheet = qobject_cast<TSVFrameSheet*>(PCSafetyValves->widget(Index));
  return sheet == nullptr ? nullptr : sheet->ReliefFrame;
}

// ---- the refrigerants ----

void TFrameNewSafetyValve::FillRefrigerants() {
  // Clearing the box and adding the first item both change the current index. The former flag is
  // kept and put back, not simply set to false, so that a caller which has already set it stays
  // protected.
  const bool internal = std::exchange(FInternalCall, true);
  CBRefrigerant->clear();
  if (FRefrigerants != nullptr)
    for (const std::string& name : SVRefrigerantNames(*FRefrigerants, GetPerformanceDB()))
      CBRefrigerant->addItem(QString::fromStdString(name),
                             QString::fromStdString(FRefrigerants->RNumFromTotalName(name)));
  FInternalCall = internal;
}

// Shows a refrigerant without applying it: the change handler is held off, so the valve list stays
// as it is. A caller that wants the valves to follow has to call RefrigerantChange itself.
void TFrameNewSafetyValve::SelectRefrigerant(const std::string& RNum) {
  const bool internal = std::exchange(FInternalCall, true);
  int index = CBRefrigerant->findData(QString::fromStdString(RNum));
  if (index < 0) {
    // A stored refrigerant the session no longer offers stays visible rather than being swapped.
    CBRefrigerant->addItem(QString::fromStdString(RNum), QString::fromStdString(RNum));
    index = CBRefrigerant->count() - 1;
  }
  CBRefrigerant->setCurrentIndex(index);
  FInternalCall = internal;
}

std::string TFrameNewSafetyValve::ComboRNum() const {
  return CBRefrigerant->currentData().toString().toStdString();
}

// Refills the box from the master list and tries to keep the current choice. If that is no longer
// offered, R134a is selected and RefrigerantChange applies it to the valves. Should a valve refuse
// it, the old refrigerant returns to the box as an extra entry through SelectRefrigerant.
void TFrameNewSafetyValve::RefreshRefrigerants() {
  std::string remembered = ComboRNum();
  if (remembered.empty())
    remembered = "R134a";
  FillRefrigerants();
  const bool offered = CBRefrigerant->findData(QString::fromStdString(remembered)) >= 0;
  SelectRefrigerant(offered ? remembered : std::string("R134a"));
  if (!offered)
    RefrigerantChange();
}

// Applies the chosen refrigerant to the whole list or to none of it. The valves are asked before
// anything is written, and the loop runs on after a refusal so that each refusing valve gets its
// own message. With one refusal among three valves, the box goes back to the old refrigerant and
// no sizing runs.
void TFrameNewSafetyValve::RefrigerantChange() {
  TACSelectionSafetyValveList* valves = Valves();
  if (valves == nullptr)
    return;
  const std::string oldRNum = valves->Refrigerant();
  const std::string newRNum = ComboRNum();
  bool accepted = true;
  for (int i = 0; i < ValveCount(); ++i) {
    TFrameSVReliefSource* frame = ValveFrame(i);
    if (!frame->ValidRefrigerant(newRNum)) {
      accepted = false;
      UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                               TrFormat("Safety valve %s cannot be used with refrigerant %s.",
                                        {frame->SelectionSafetyValve()->SelectionName, newRNum}));
    }
  }
  if (!accepted) {
    SelectRefrigerant(oldRNum);
    return;
  }
  valves->SetRefrigerant(newRNum);
  // The inlet temperatures are updated before the sizing, since they may follow from the
  // refrigerant just set.
  UpdateAllTInlet();
  CalculateAllValves();
}

// ---- shared values ----

void TFrameNewSafetyValve::UpdateAllTInlet() {
  for (int i = 0; i < ValveCount(); ++i)
    ValveFrame(i)->UpdateTInlet();
}

// Runs on leaving the input and also after AddValve, where a valve has joined without the pressure
// being edited. It does not compare with the stored value, so leaving the input unchanged
// recalculates the valves too.
void TFrameNewSafetyValve::PBackExit() {
  TACSelectionSafetyValveList* valves = Valves();
  if (valves == nullptr)
    return;
  double pBack = EditPBack->ValueInSI();
  bool valid = true;
  for (int i = 0; i < ValveCount() && valid; ++i)
    valid = ValveFrame(i)->ValidPBack(pBack);
  if (!valid) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             fp::tr("Back pressure cannot be higher than set point pressure"));
    EditPBack->SetValueInSI(pBack);
    EditPBack->setFocus();
    EditPBack->selectAll();
  }
  // The input is read afresh because the branch above may have put another value into it. It works
  // in pascals and the list in bar, so 250000 Pa is stored as 2.5.
  valves->SetP_back(EditPBack->ValueInSI() / SVPascalPerBar);
  UpdateAllTInlet();
  CalculateAllValves();
}

// The list, both radio buttons and each valve's frame hold the relief type, so they are set
// together before the sizing. AddTab reads it from the list, which is how later valves get the
// same type.
void TFrameNewSafetyValve::ChangeReliefType(TReliefType Value) {
  TACSelectionSafetyValveList* valves = Valves();
  if (valves == nullptr)
    return;
  valves->ReliefType = Value;
  RBReliefExternal->setChecked(Value == TReliefType::rtExternal);
  RBReliefInternal->setChecked(Value == TReliefType::rtInternal);
  for (int i = 0; i < ValveCount(); ++i)
    ValveFrame(i)->SetReliefType(Value);
  CalculateAllValves();
}

// ---- the tabs ----

void TFrameNewSafetyValve::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  // A selection of another kind gives null here; Valves() is then null as well and the page stays
  // without tabs.
  FSelectionLine = dynamic_cast<TACSelectionLine*>(ASelection);
  TACSelectionSafetyValveList* valves = Valves();
  if (valves == nullptr)
    return;
  RBReliefExternal->setChecked(valves->ReliefType == TReliefType::rtExternal);
  RBReliefInternal->setChecked(valves->ReliefType == TReliefType::rtInternal);
  FillRefrigerants();
  SelectRefrigerant(valves->Refrigerant());
  EditPBack->SetValueInSI(valves->P_back() * SVPascalPerBar);
  // This has to come before CalculateAllValves at the end: with two or more valves that method
  // reads the outlet frame's inputs back into the list, and inputs not yet filled would overwrite
  // the stored outlet.
  FrameCommonOutlet->SetDefinition(valves->OutletLossElements());

  for (int i = 0; i < valves->Count(); ++i) {
    TACSelectionSafetyValve& valve = valves->Items(i);
    // Counts the stored valves per case so that AddValve goes on numbering from there: with two
    // vessel valves in the project, the next one is named "Vessel 3". The internal heat source has
    // no add button and so no counter.
    switch (valve.ReleaseCalcBase()) {
    case TReleaseCalcBase::rcbMassFlow: ++FMassFlowCnt; break;
    case TReleaseCalcBase::rcbExternalHeatSource: ++FVesselCnt; break;
    case TReleaseCalcBase::rcbCompressor: ++FCompressorCnt; break;
    case TReleaseCalcBase::rcbInternalHeatSource: break;
    }
    // A valve of the project keeps the inlet temperature it holds, which a new valve's set-up
    // brings to the one its case follows.
    const double inletK = valve.T_inlet() + SVCelsiusZero;
    AddTab(&valve);
    ValveFrame(PCSafetyValves->count() - 1)->ShowStoredTInlet(inletK);
  }
  ASelection->ReportItems().Clear();
  CalculateAllValves();
}

// Makes the tab for a valve the list already owns; the frame just works on it, so the valve has to
// outlive the tab. It does not size the valve: the callers do that once their own steps are done.
void TFrameNewSafetyValve::AddTab(TACSelectionSafetyValve* Valve) {
  auto* sheet = new TSVFrameSheet();
  auto* sheetLayout = new QVBoxLayout(sheet);
  sheetLayout->setContentsMargins(2, 2, 2, 2);
  auto* frame = new TFrameSVReliefSource(nullptr, FUnits);
  sheetLayout->addWidget(frame);
  const int index = PCSafetyValves->addTab(sheet, QString::fromStdString(Valve->SelectionName));
  PCSafetyValves->setCurrentIndex(index);
  frame->SetupFrame(Valve, Valves()->ReliefType);
  sheet->ReliefFrame = frame;
  // Connected after the set-up and after ReliefFrame is assigned. An update request sent earlier
  // would start CalculateAllValves, which uses the frame of each tab without a null check.
  connect(frame, &TFrameSVReliefSource::updateRequest, this, &TFrameNewSafetyValve::CalculateAllValves);
  UpdateTabImage(index);
  UpdateButtons();
}

void TFrameNewSafetyValve::AddValve(TReleaseCalcBase Case) {
  TACSelectionSafetyValveList* valves = Valves();
  if (valves == nullptr)
    return;
  // Mass flow is the default, and the two branches below replace both name pattern and counter.
  // The counter is reached through a pointer so that one increment serves the three cases.
  const char* pattern = trNoop("Mass flow %s");
  int* counter = &FMassFlowCnt;
  if (Case == TReleaseCalcBase::rcbExternalHeatSource) {
    pattern = trNoop("Vessel %s");
    counter = &FVesselCnt;
  } else if (Case == TReleaseCalcBase::rcbCompressor) {
    pattern = trNoop("Compressor %s");
    counter = &FCompressorCnt;
  }
  ++*counter;
  auto valve = std::make_unique<TACSelectionSafetyValve>();
  valve->SelectionName = TrFormat(pattern, {std::to_string(*counter)});
  valve->SetReleaseCalcBase(Case);
  // The plain pointer is taken before the move, because the list owns the valve afterwards and the
  // unique_ptr is empty. AddTab needs the valve's address.
  TACSelectionSafetyValve* added = valve.get();
  valves->Add(std::move(valve));
  AddTab(added);
  // The new valve's set point may lie below the shared back pressure: the same check as on
  // leaving the input, which also lowers the back pressure of every valve, so that no valve is
  // ever sized against a back pressure above its set point.
  PBackExit();
}

void TFrameNewSafetyValve::CopyValve() {
  TFrameSVReliefSource* frame = ValveFrame(PCSafetyValves->currentIndex());
  TACSelectionSafetyValveList* valves = Valves();
  if (frame == nullptr || valves == nullptr)
    return;
  auto copy = std::make_unique<TACSelectionSafetyValve>();
  // The copy takes over the source's values, including its name, so the new name has to be set
  // after Assign. The case counters stay as they are, since the name derives from the source:
  // "Vessel 1" gives "Vessel 1 - Copy".
  copy->Assign(*frame->SelectionSafetyValve());
  // A name of its own for the copy: the buttons' "Copy" is a verb in German, the copy a noun.
  copy->SelectionName = TrFormat("%s - Copy", {frame->SelectionSafetyValve()->SelectionName});
  TACSelectionSafetyValve* added = copy.get();
  valves->Add(std::move(copy));
  AddTab(added);
  CalculateAllValves();
}

void TFrameNewSafetyValve::RenameValve() {
  const int index = PCSafetyValves->currentIndex();
  TFrameSVReliefSource* frame = ValveFrame(index);
  if (frame == nullptr)
    return;
  const std::optional<std::string> name =
      UserInteraction().InputText(fp::tr("Change name"), fp::tr("Name:"), PCSafetyValves->tabText(index).toStdString());
  // An empty name would leave a tab nobody can tell apart: the valve keeps its name.
  if (!name || Trim(*name).empty())
    return;
  // Trimming serves the check for blank input alone; the name is stored as typed, outer spaces
  // included. Tab and valve both hold the name and are changed together, as later dialogs read the
  // tab and the report's messages the valve.
  PCSafetyValves->setTabText(index, QString::fromStdString(*name));
  frame->SelectionSafetyValve()->SelectionName = *name;
}

void TFrameNewSafetyValve::DeleteValve() {
  const int index = PCSafetyValves->currentIndex();
  TFrameSVReliefSource* frame = ValveFrame(index);
  TACSelectionSafetyValveList* valves = Valves();
  if (frame == nullptr || valves == nullptr)
    return;
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                             TrFormat("Are you sure you want to delete: %s?", {PCSafetyValves->tabText(index).toStdString()}),
                             false))
    return;
  // The ID is read while the frame still exists, because the list deletes by ID and the frame is
  // gone by then.
  const int compID = frame->SelectionSafetyValve()->CompID();
  QWidget* sheet = PCSafetyValves->widget(index);
  // removeTab takes the page out of the tabs but does not destroy it, hence the explicit delete,
  // which takes the frame along as its child.
  PCSafetyValves->removeTab(index);
  delete sheet;  // the frame goes before its valve
  valves->Delete(compID);
  // The left neighbour becomes current: deleting the tab at index 2 shows index 1. For the first
  // tab the choice is left to the tab control.
  if (index > 0)
    PCSafetyValves->setCurrentIndex(index - 1);
  UpdateButtons();
  // The remaining valves lose a share of the common flow, and with one valve left the outlet drop
  // no longer applies to it.
  CalculateAllValves();
}

// Has to run after each change in the number of tabs. The limit of two for the outlet panel is the
// same one CalculateAllValves, RefreshUnits and AddReportItems use; changing it in one place would
// show an outlet that is not calculated, or the reverse.
void TFrameNewSafetyValve::UpdateButtons() {
  const int count = ValveCount();
  for (QPushButton* button : {BtnCopy, BtnRename, BtnDelete})
    button->setEnabled(count > 0);
  PanelOutlet->setVisible(count >= 2);
  LblCommonOutletHeader->setText(QString::fromStdString(TrFormat("Common outlet for %s valves", {std::to_string(count)})));
}

void TFrameNewSafetyValve::UpdateTabImage(int Index) {
  const TFrameSVReliefSource* frame = ValveFrame(Index);
  if (frame != nullptr)
    PCSafetyValves->setTabIcon(Index, QIcon(GridIcon(frame->CalculateErr() ? ErrorImage : FineImage)));
}

// ---- calculation ----

void TFrameNewSafetyValve::CalculateAllValves() {
  TACSelectionSafetyValveList* valves = Valves();
  if (valves == nullptr || Deleting())
    return;
  FMDotTot = 0.0;
  // Start values beyond real volumes, so the first valve replaces both. The pressure kept beside
  // each extreme is that of the same valve: with v_rel 0.02 at pressure 12 and 0.05 at pressure 6,
  // the maximum is 0.05 and FP_relVMax is 6, not the highest pressure.
  FValveVMin = 1e100;
  FValveVMax = -1e100;
  FP_relVMin = FP_relVMax = 0.0;
  for (int i = 0; i < ValveCount(); ++i) {
    TFrameSVReliefSource* frame = ValveFrame(i);
    frame->CalculateValve(0.0);
    const TACSelectionSafetyValve& valve = *frame->SelectionSafetyValve();
    // A valve without a defined flow adds nothing; summing its undefined value would spoil the
    // total for the others.
    if (IsDefined(valve.m_dot_adjusted()))
      FMDotTot += valve.m_dot_adjusted();
    if (valve.v_rel() < FValveVMin) {
      FValveVMin = valve.v_rel();
      FP_relVMin = valve.P_relieving();
    }
    if (valve.v_rel() > FValveVMax) {
      FValveVMax = valve.v_rel();
      FP_relVMax = valve.P_relieving();
    }
    UpdateTabImage(i);
    frame->UpdateRefrigerant();
  }

  // Cleared before the early return, so that after a deletion down to one valve no drop or error
  // of the former common outlet remains for RefreshUnits to show.
  FDPOut = 0.0;
  FCommonOutlet = {};
  if (ValveCount() < 2)
    return;
  TInletOutletLossDefinition& line = valves->OutletLossElements();
  // Reads the inputs into the list's own definition by reference, so this step also stores what
  // the engineer entered.
  FrameCommonOutlet->GetDefinition(line);
  std::vector<double> outlets;
  for (int i = 0; i < ValveCount(); ++i)
    outlets.push_back(ValveFrame(i)->OutletDiameter());
  FCommonOutlet = SVCommonOutlet(line, line.AutoDPipe, outlets, FrameCommonOutlet->PipeSizes(),
                                 {FMDotTot, FValveVMax, FP_relVMax}, EditPBack->ValueInSI() / SVPascalPerBar);
  // With automatic sizing the calculated diameter goes into both the input and the stored
  // definition; otherwise the list would keep the diameter read from the input above.
  if (line.AutoDPipe) {
    FrameCommonOutlet->SetPipeDiameter(FCommonOutlet.DiameterM);
    line.PipeDiameter = FCommonOutlet.DiameterM;
  }
  FDPOut = FCommonOutlet.DropBar;
  for (int i = 0; i < ValveCount(); ++i) {
    // The outlet's errors are passed to each valve along with the drop, since they share that
    // pipe. The tab picture is set again because the second rating can change the error state.
    ValveFrame(i)->CalculateValve(FDPOut, FCommonOutlet.Errors);
    UpdateTabImage(i);
  }
  LblDPCommon->setText(DropText(FDPOut));
}

void TFrameNewSafetyValve::RefreshSelection() {
  if (Selection() != nullptr)
    Selection()->ReportItems().Clear();
  CalculateAllValves();
}

void TFrameNewSafetyValve::RefreshUnits() {
  // The valves and their common outlet stay as calculated; only their results show anew.
  for (int i = 0; i < ValveCount(); ++i)
    ValveFrame(i)->ShowResults(FCommonOutlet.Errors);
  if (ValveCount() >= 2)
    LblDPCommon->setText(DropText(FDPOut));
}

// Asks the list and not the tabs, so it gives false both for an empty list and before a line has
// been handed over.
bool TFrameNewSafetyValve::GetHasSelection() const {
  const TACSelectionSafetyValveList* valves = Valves();
  return valves != nullptr && valves->Count() > 0;
}

// ---- report and bill of materials ----

void TFrameNewSafetyValve::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) {
  TACSelectionSafetyValveList* valves = Valves();
  if (valves == nullptr)
    return;
  TStandardConverters& converters = GetStandardConverters();
  auto conditions = std::make_unique<TLineElementBand>();
  conditions->Header = fp::tr("Operating conditions");
  TReportColumnValueList& lines = conditions->LeftColumn();
  SVAddReportLine(lines, LblReference->text().toStdString());
  SVAddReportLine(lines, (RBReliefInternal->isChecked() ? RBReliefInternal : RBReliefExternal)->text().toStdString());
  AddColumnValue(lines, fp::tr("Refrigerant:"), valves->Refrigerant(), "");
  // Taken from the input in pascals and converted to the unit in use, as is the outlet drop
  // further down, which is held in bar and scaled first.
  AddColumnValue(lines, fp::tr("Back pressure, absolute:"), converters.P().SIValueToText(EditPBack->ValueInSI()),
                 converters.P().UnitStr());
  BandList.push_back(std::move(conditions));

  // Two or more valves share the common outlet.
  if (ValveCount() >= 2 && FrameCommonOutlet->HasReportItems()) {
    auto outlet = std::make_unique<TLineElementBand>();
    outlet->Header = LblCommonOutletHeader->text().toStdString();
    outlet->ElementBitmap = ImageCommonOutlet->pixmap().toImage();
    TReportColumnValueList& outletLines = outlet->LeftColumn();
    AddColumnValue(outletLines, fp::tr("Common outlet pressure drop"), converters.DP().SIValueToText(FDPOut * SVPascalPerBar),
                   converters.DP().UnitStr());
    // These are the errors of the last calculation, kept in FCommonOutlet, so the report repeats
    // what the page shows without sizing anything.
    for (const std::string& error : FCommonOutlet.Errors)
      SVAddReportLine(outletLines, error, true);
    FrameCommonOutlet->AddReportItems(outletLines, false);
    BandList.push_back(std::move(outlet));
  }
  for (int i = 0; i < ValveCount(); ++i)
    ValveFrame(i)->AddReportItems(BandList);
}

// One header for the whole page, then the parts of the valves in tab order.
void TFrameNewSafetyValve::GetBOM(TBomList& AList) {
  AList.AddHeader(ReportCaption());
  for (int i = 0; i < ValveCount(); ++i)
    ValveFrame(i)->GetBOM(AList);
}

} // namespace fp
