/*
 * Runs a three-page wizard that edits an evaporator valve station: valve choices with a preview
 * picture, the height above the evaporator, and the refrigerant with its operating conditions.
 * SetValues loads a selection line and a station into the controls, and GetValues writes the
 * answers back to a station. In between, changed valve choices pass through Choices and
 * UpdatePreview to the picture and the conditions frame, while refrigerant and condition changes
 * recalculate the selection line directly. That line belongs to the caller and is altered while
 * the dialog is in use, whether or not it is accepted. FInternalCall mutes the refrigerant and
 * condition handlers while code fills the controls.
 */
#include "app/DEvaporatorValveStation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/UDialogParts.h"
#include "model/COperatingConditions.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CIndustrialValveStation.h"
#include "ui/foundation/CDataModuleSubSystem.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/station/UIndustrialValveApplication.h"
#include "units/CUnitController.h"
#include "units/CUnitFamily.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


constexpr int GroupWidth = 190;
// The picture starts at 210: the 190 of the group column plus a gap of 20. AlignOnPicture and
// PreviewPictureScale both count from here, so the two stay in step.
constexpr int PictureLeft = GroupWidth + 20;

// The fixed picture of the valve arrangement: the valve station above the evaporator, the
// vertical pipes between them and the height that is asked for.
QImage ArrangementPicture() {
  // A QImage made from a size holds uninitialised pixels, so the fill has to come before any
  // drawing.
  QImage image(300, 260, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(200, 215, 235));
  p.drawRect(40, 20, 150, 40);  // the valve station
  p.drawText(QRect(40, 20, 150, 40), Qt::AlignCenter, QStringLiteral("QVZ"));
  p.setBrush(QColor(225, 225, 225));
  p.drawRect(30, 190, 170, 50);  // the evaporator
  for (int x = 40; x < 200; x += 12)
    p.drawLine(x, 195, x, 235);
  p.setPen(QPen(QColor(40, 40, 40), 3));
  for (int x : {70, 115, 160})
    p.drawLine(x, 60, x, 190);  // the pipes
  p.setPen(QPen(Qt::black, 1));
  // The dimension line runs from 60, the lower edge of the station box (20 + 40), to 190, the top
  // of the evaporator box. If either box moves, the pipes, this line and its arrowheads must move
  // too.
  p.drawLine(230, 60, 230, 190);
  p.drawLine(222, 60, 238, 60);
  p.drawLine(222, 190, 238, 190);
  p.drawLine(230, 60, 225, 70);
  p.drawLine(230, 60, 235, 70);
  p.drawLine(230, 190, 225, 180);
  p.drawLine(230, 190, 235, 180);
  p.drawText(QRect(240, 110, 50, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("H"));
  return image;
}

} // namespace

class TStationChoiceGroup : public QGroupBox {
public:
  using QGroupBox::QGroupBox;
};

// The lists are moved into the members before BuildControls runs, because the combo boxes are
// filled from the members and the connection index is later used to look up FConnections.
TEvaporatorValveStationDlg::TEvaporatorValveStationDlg(QWidget* Parent, TUnitController& Units,
                                                       std::vector<TEvapRefrigerant> Refrigerants,
                                                       std::vector<TEvapConnectionChoice> Connections)
    : QDialog(Parent), FUnits(Units), FRefrigerants(std::move(Refrigerants)), FConnections(std::move(Connections)) {
  setWindowTitle(Q(fp::tr("Evaporator Valve Station")));
  setObjectName(QStringLiteral("EvaporatorValveStationDlg"));
  BuildControls();
}

// Deleting the frame here, instead of leaving it to the base class that destroys child widgets
// later, lets it go while this dialog's members still exist. The caller's selection line must
// therefore outlive the dialog. Qt takes a deleted child off its parent's list, so it is not
// deleted twice.
TEvaporatorValveStationDlg::~TEvaporatorValveStationDlg() {
  // The conditions frame speaks to the caller's line while it goes.
  delete FOpCondSub;
  FOpCondSub = nullptr;
}

void TEvaporatorValveStationDlg::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  LblCaption = AddWizardCaption(*layout, *this, 1.5);
  LblCaption->setText(Q(fp::tr("Evaporator Valve Station")));

  // The order of the pages is the order of the steps: step 1 is index 0, step 3 is index 2.
  // ShowStep relies on this.
  PCSteps = new QStackedWidget(this);
  PCSteps->addWidget(BuildValveConfigStep());
  PCSteps->addWidget(BuildArrangementStep());
  PCSteps->addWidget(BuildOpCondStep());
  AddWizardClient(*layout, *PCSteps);

  const TWizardButtons buttons = AddWizardButtons(*layout, *this);
  BtnPrev = buttons.Prev;
  BtnNext = buttons.Next;
  connect(BtnNext, &QPushButton::clicked, this, [this] { NextClicked(); });
  connect(BtnPrev, &QPushButton::clicked, this, [this] { PrevClicked(); });
  // Comes last because it writes the captions of both buttons and switches the stack. The window
  // is not visible yet, so no fitting happens here.
  ShowStep(1);
}

QWidget* TEvaporatorValveStationDlg::BuildValveConfigStep() {
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("PanelValveConfig"));
  auto* row = new QHBoxLayout(panel);
  auto* left = new QVBoxLayout();
  auto* types = new QGroupBox(Q(fp::tr("Valve types:")), panel);
  auto* typesLayout = new QVBoxLayout(types);
  RBStraight = new QRadioButton(Q(fp::tr("When possible use straight-way valves")), types);
  RBAngle = new QRadioButton(Q(fp::tr("When possible use angle-way valves")), types);
  RBStraight->setChecked(true);
  typesLayout->addWidget(RBStraight);
  typesLayout->addWidget(RBAngle);
  left->addWidget(types);
  auto* connections = new QGroupBox(Q(fp::tr("Connections:")), panel);
  auto* connectionsLayout = new QVBoxLayout(connections);
  CBConnectionFamily = new QComboBox(connections);
  for (const TEvapConnectionChoice& c : FConnections)
    CBConnectionFamily->addItem(Q(c.Text));
  CBConnectionFamily->setCurrentIndex(FConnections.empty() ? -1 : 0);
  connectionsLayout->addWidget(CBConnectionFamily);
  left->addWidget(connections);
  CBPipes = new QCheckBox(Q(fp::tr("Include pipes")), panel);
  CBPipes->setObjectName(QStringLiteral("CBPipes"));
  left->addWidget(CBPipes);
  CBIncCheck = new QCheckBox(Q(fp::tr("Include check valve")), panel);
  left->addWidget(CBIncCheck);
  auto* checkNote = new QLabel(Q(fp::tr("(in hot gas line before evaporator)")), panel);
  checkNote->setContentsMargins(22, 0, 0, 0);
  left->addWidget(checkNote);
  left->addStretch(1);
  row->addLayout(left);
  auto* bevel = new QFrame(panel);
  bevel->setFrameShape(QFrame::VLine);
  bevel->setFrameShadow(QFrame::Sunken);
  row->addWidget(bevel);

  // This panel has no layout. AlignOnPicture places its children by coordinates and sets its
  // minimum size, so a new child must be positioned there as well.
  FPreviewPanel = new QWidget(panel);
  LblValveSolution = new QLabel(Q(fp::tr("Valve solution:")), FPreviewPanel);
  QFont bold = LblValveSolution->font();
  bold.setBold(true);
  LblValveSolution->setFont(bold);
  LblValveSolution->move(0, 0);
  // Makes one QVZ/Individual pair. The object names of the two buttons are not decoration: IsQVZ
  // and SetQVZ find the buttons by them, so they must stay untranslated and unchanged.
  auto group = [this](const char* Title, const char* Name) {
    auto* g = new TStationChoiceGroup(Q(fp::tr(Title)), FPreviewPanel);
    g->setObjectName(QString::fromLatin1(Name));
    auto* l = new QHBoxLayout(g);
    auto* qvz = new QRadioButton(QStringLiteral("QVZ"), g);
    auto* individual = new QRadioButton(Q(fp::tr("Individual")), g);
    qvz->setObjectName(QStringLiteral("QVZ"));
    individual->setObjectName(QStringLiteral("Individual"));
    // Checked before the signal is connected; otherwise UpdatePreview would run while the other
    // groups and the picture label do not exist yet.
    qvz->setChecked(true);
    l->addWidget(qvz);
    l->addWidget(individual);
    g->setFixedWidth(GroupWidth);
    // Radio buttons with the same parent exclude each other, so the QVZ button toggles on every
    // change of the pair. Connecting the second one too would redraw the preview twice.
    connect(qvz, &QRadioButton::toggled, this, [this] { UpdatePreview(); });
    return g;
  };
  RGWR = group(trNoop("Wet return line:"), "RGWR");
  RGDD = group(trNoop("Defrost drain line:"), "RGDD");
  RGLF = group(trNoop("Liquid feed line:"), "RGLF");
  RGHG = group(trNoop("Hot gas defrost line:"), "RGHG");
  ImageValveConfiguration = new QLabel(FPreviewPanel);
  ImageValveConfiguration->setObjectName(QStringLiteral("ImageValveConfiguration"));
  // The same order as the groups in AlignOnPicture: label i is placed beside the picture row of
  // group i.
  const char* names[4] = {"Wet return line", "Defrost drain line", "Liquid feed line", "Hot gas defrost line"};
  for (int i = 0; i < 4; ++i) {
    LineLabels[i] = new QLabel(Q(fp::tr(names[i])), FPreviewPanel);
    LineLabels[i]->setFont(bold);
  }
  row->addWidget(FPreviewPanel, 1);
  connect(CBPipes, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
  return panel;
}

QWidget* TEvaporatorValveStationDlg::BuildArrangementStep() {
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("PanelArrangement"));
  auto* outer = new QVBoxLayout(panel);
  auto* row = new QHBoxLayout();
  outer->addLayout(row);
  outer->addStretch(1);
  ImageArrangement = new QLabel(panel);
  ImageArrangement->setPixmap(QPixmap::fromImage(ArrangementPicture()));
  row->addWidget(ImageArrangement);
  auto* column = new QVBoxLayout();
  column->addStretch(1);
  column->addWidget(new QLabel(Q(fp::tr("Valve station distance above evaporator:")), panel));
  column->addSpacing(5);
  EditValveStationHeight = new TLabeledNumericalInput(panel);
  EditValveStationHeight->setObjectName(QStringLiteral("EditValveStationHeight"));
  EditValveStationHeight->SetUnitController(&FUnits);
  EditValveStationHeight->SetUnitFamily(TUnitConvFamilyType::ufLength);
  // A starting value of 3 m, which SetValues replaces with the station's own height.
  EditValveStationHeight->SetValueInSI(3.0);
  EditValveStationHeight->setMaximumWidth(140);
  // The height with its unit beside it: metres or feet, as the unit set says.
  auto* height = new QHBoxLayout();
  height->addWidget(EditValveStationHeight);
  height->addWidget(EditValveStationHeight->EditLabel());
  height->addStretch(1);
  column->addLayout(height);
  column->addStretch(1);
  row->addLayout(column);
  row->addStretch(1);
  return panel;
}

QWidget* TEvaporatorValveStationDlg::BuildOpCondStep() {
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("PanelOpCond"));
  auto* layout = new QVBoxLayout(panel);
  auto* heading = new QLabel(Q(fp::tr("Operation conditions")), panel);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  auto* row = new QHBoxLayout();
  auto* facts = new QVBoxLayout();
  auto* system = new QHBoxLayout();
  system->addWidget(new QLabel(Q(fp::tr("System:")), panel));
  system->addWidget(new QLabel(Q(fp::tr("Flooded evaporator, pump circulation")), panel));
  system->addStretch(1);
  facts->addLayout(system);
  auto* refrigerant = new QHBoxLayout();
  refrigerant->addWidget(new QLabel(Q(fp::tr("Refrigerant:")), panel));
  CBRefrigerant = new QComboBox(panel);
  CBRefrigerant->setObjectName(QStringLiteral("CBRefrigerant"));
  CBRefrigerant->setMaxVisibleItems(20);
  // The visible text is for the user only; the R number kept as item data is what the other
  // methods read and compare.
  for (const TEvapRefrigerant& r : FRefrigerants)
    CBRefrigerant->addItem(Q(r.Text), Q(r.RNumber));
  refrigerant->addWidget(CBRefrigerant);
  refrigerant->addStretch(1);
  facts->addLayout(refrigerant);
  facts->addStretch(1);
  row->addLayout(facts);
  ImageSystem = new QLabel(panel);
  row->addWidget(ImageSystem);
  row->addStretch(1);
  layout->addLayout(row);
  FOpCondSub = new TFrameOperatingConditions(panel, &FUnits);
  layout->addWidget(FOpCondSub, 1);
  // Connected after the list is filled, since adding the first item already changes the current
  // index. Later changes made by code are held back by FInternalCall.
  connect(CBRefrigerant, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!FInternalCall)
      RefrigerantChanged();
  });
  FOpCondSub->Presenter().OnOpCondChanged = [this] { OpCondChanged(); };
  return panel;
}

// The search result is used without a check, so the group must be one made in
// BuildValveConfigStep.
bool TEvaporatorValveStationDlg::IsQVZ(QGroupBox* Group) const {
  return Group->findChild<QRadioButton*>(QStringLiteral("QVZ"))->isChecked();
}

// Checks the wanted button and lets the exclusive pair clear the other one. A real change fires
// the toggled signal and so redraws the preview; setting the present state again does nothing.
void TEvaporatorValveStationDlg::SetQVZ(QGroupBox* Group, bool QVZ) {
  Group->findChild<QRadioButton*>(QVZ ? QStringLiteral("QVZ") : QStringLiteral("Individual"))->setChecked(true);
}

TEvapWizardChoices TEvaporatorValveStationDlg::Choices() const {
  TEvapWizardChoices c;
  c.Pipes = CBPipes->isChecked();
  c.LiquidFeedQVZ = IsQVZ(RGLF);
  c.WetReturnQVZ = IsQVZ(RGWR);
  c.HotGasQVZ = IsQVZ(RGHG);
  c.DrainQVZ = IsQVZ(RGDD);
  // The refrigerant comes from the list if something is selected there, else from the selection
  // line, and is empty when there is neither.
  c.Refrigerant = CBRefrigerant->currentIndex() >= 0 ? CBRefrigerant->currentData().toString().toStdString()
                  : FSelectionLine != nullptr    ? FSelectionLine->OperatingConditions().Refrigerant()
                                                 : std::string();
  return c;
}

void TEvaporatorValveStationDlg::ShowStep(int Step) {
  // Steps count from 1 and are forced into range, so a request for step 0 shows step 1. The page
  // index is one lower.
  FStep = std::clamp(Step, 1, EvapWizardSteps);
  BtnPrev->setText(Q(EvapWizardPrevCaption(FStep)));
  BtnNext->setText(Q(EvapWizardNextCaption(FStep)));
  PCSteps->setCurrentIndex(FStep - 1);
  // A later step shows panels the first one hides (the hot-gas defrost's conditions): the wizard
  // grows for them as far as the screen allows, instead of scrolling both ways.
  if (isVisible())
    FitWizardToWorkArea(*this, *LblCaption, *BtnPrev, *BtnNext);
}

// The following step depends on whether pipes are included. A result of 0 means there is no
// further step, and the dialog is accepted.
void TEvaporatorValveStationDlg::NextClicked() {
  const int next = EvapWizardNextStep(FStep, CBPipes->isChecked());
  if (next == 0) {
    accept();
    return;
  }
  // Asked only on the way to step 3. The drain group is tested with isHidden because its page is
  // not the current one while step 2 shows: isVisible would then be false, whereas isHidden tells
  // only whether the group itself was hidden.
  if (next == 3 && EvapWizardAsksHeight(CBPipes->isChecked(), !RGDD->isHidden(), IsQVZ(RGDD),
                                        EditValveStationHeight->ValueInSI())) {
    const TUnitConvFamily& length = FUnits.LengthUnit();
    std::string text = fp::tr(
        "Pipe height is larger than maximum recommended height with QVZ Drain valve (%s). Do you want to continue?");
    const std::string limit = length.SIToString(MaxQVZDrainHeightM, ProgramFormatSettings()) + " " + length.UnitString();
    // The limit is shown in the user's length unit. A translated text that lacks the placeholder
    // is shown as it is, without the limit.
    if (const auto at = text.find("%s"); at != std::string::npos)
      text.replace(at, 2, limit);
    // Declining leaves the wizard on its current step, with the height still there to be changed.
    if (!UserInteraction().Ask(TMessageKind::mkWarning, fp::tr("Warning"), text, false))
      return;
  }
  ShowStep(next);
}

// Mirrors NextClicked: 0 means there is no earlier step, and the dialog is rejected.
void TEvaporatorValveStationDlg::PrevClicked() {
  const int previous = EvapWizardPrevStep(FStep, CBPipes->isChecked());
  if (previous == 0) {
    reject();
    return;
  }
  ShowStep(previous);
}

// Redraws the preview from the current choices. The order matters: the scale must be known before
// AlignOnPicture, which uses it for the rows and reads the size the label has after adjustSize.
// Without the data module the picture stays null, the scale is 1.0 and the groups are still laid
// out.
void TEvaporatorValveStationDlg::UpdatePreview() {
  const TEvapApplTypes t = EvapApplTypesOf(Choices());
  QImage picture;
  if (DataModuleSubSystemInstalled())
    picture = DataModuleSubSystem().IndEvapApplicationChoiceImage(t.Evap, t.LiquidFeed, t.WetReturn, t.HotGas, t.Drain,
                                                                  PreviewTypeCodeLiquidFeed, PreviewTypeCodeWetReturn,
                                                                  PreviewTypeCodeHotGas, PreviewTypeCodeDrain);
  FPictureScale = PreviewPictureScale(picture.width());
  if (FPictureScale < 1.0 && !picture.isNull())
    picture = picture.scaledToWidth(static_cast<int>(picture.width() * FPictureScale), Qt::SmoothTransformation);
  ImageValveConfiguration->setPixmap(QPixmap::fromImage(picture));
  ImageValveConfiguration->adjustSize();
  AlignOnPicture();
  // The conditions frame must learn whether the drain uses a QVZ before it refreshes for the
  // system type. Before SetValues there is no line to refresh for, so this part is skipped.
  if (FSelectionLine != nullptr) {
    FOpCondSub->SetEvaporatorValveStationApp(t.Drain == TDDApplType::ddatQVZ);
    FOpCondSub->UpdateSelectedLine(FSelectionLine->OperatingConditions().SystemType);
  }
}

// Gives the factor that fits the picture into the work area, never above 1.0. With a work area of
// 1280, choices 260 wide and captions of 120, the room is 1280 - 80 - 260 - 210 - 10 - 120 - 10 =
// 590. A picture 800 wide gets about 0.74, one of 500 stays at 1.0, and one of 1200 would need
// 0.49 but is held at 0.6.
double TEvaporatorValveStationDlg::PreviewPictureScale(int PictureWidth) const {
  if (PictureWidth <= 0)
    return 1.0;
  // What stands beside the picture: the choices on the left, the line groups before it and the
  // line captions after it, the dialog's margins and frame.
  int left = 0;
  // Item 0 is the column of general choices, because BuildValveConfigStep adds it to the row
  // first. Inserting something before it would make this width wrong.
  if (const QWidget* step = FPreviewPanel->parentWidget(); step != nullptr && step->layout() != nullptr &&
                                                            step->layout()->count() > 0)
    left = step->layout()->itemAt(0)->sizeHint().width();
  int labels = 0;
  for (const QLabel* label : LineLabels)
    labels = std::max(labels, label->sizeHint().width());
  constexpr int MarginsAndFrame = 80;
  const int room = WorkAreaOf(*this).width() - MarginsAndFrame - left - PictureLeft - 10 - labels - 10;
  // Smaller than this the valves' symbols are no longer read; the wizard then scrolls.
  constexpr double SmallestScale = 0.6;
  return std::clamp(static_cast<double>(room) / PictureWidth, SmallestScale, 1.0);
}

// Puts each group and its caption level with its line in the picture. Rows are given in pixels of
// the unscaled picture, so they are multiplied by the scale: row 200 at 0.6 lies 120 below the
// picture's top, and a group 50 high then starts 95 below it.
void TEvaporatorValveStationDlg::AlignOnPicture() {
  const int pictureTop = LblValveSolution->sizeHint().height() + 5;
  ImageValveConfiguration->move(PictureLeft, pictureTop);
  // At least 1, so that the positions and the minimum size still work out when there is no
  // picture.
  const int picWidth = std::max(ImageValveConfiguration->width(), 1);
  const int picHeight = std::max(ImageValveConfiguration->height(), 1);
  // Wet return 77, drain 219, liquid feed 360, hot gas 531: the rows of the picture.
  const std::array<QGroupBox*, 4> groups{RGWR, RGDD, RGLF, RGHG};
  const std::array<int, 4> rows{IndEvapPictureRows[ielWetReturn], IndEvapPictureRows[ielDrain],
                                IndEvapPictureRows[ielLiquidFeed], IndEvapPictureRows[ielHotGas]};
  int labelWidth = 0;
  for (int i = 0; i < 4; ++i) {
    QGroupBox* g = groups[i];
    g->adjustSize();
    const int row = static_cast<int>(rows[i] * FPictureScale);
    int y = pictureTop + row - g->height() / 2;
    // Only the topmost group can reach up into the heading, so it is kept below it even when its
    // row would place it higher.
    if (i == 0)
      y = std::max(y, LblValveSolution->sizeHint().height() + 5);
    g->move(0, y);
    LineLabels[i]->adjustSize();
    LineLabels[i]->move(PictureLeft + picWidth + 10, pictureTop + row - LineLabels[i]->height() / 2);
    labelWidth = std::max(labelWidth, LineLabels[i]->width());
  }
  // With no layout inside the panel, this minimum size is what tells the surrounding row, and any
  // scrolling, how much space the coordinates above take up.
  FPreviewPanel->setMinimumSize(PictureLeft + picWidth + 10 + labelWidth + 10, pictureTop + picHeight + 10);
}

// Selects an item by R number without setting off RefrigerantChanged; a caller that wants the
// change carried out calls that itself. If the number is not found and may not be added, the
// selection stays as it was. The flag returns to its former value, not to false, so that the call
// can be nested in another muted section.
void TEvaporatorValveStationDlg::SelectRefrigerant(const std::string& RNumber, bool AddMissing) {
  const bool was = FInternalCall;
  FInternalCall = true;
  int index = -1;
  for (int i = 0; i < CBRefrigerant->count(); ++i)
    if (SameText(CBRefrigerant->itemData(i).toString().toStdString(), RNumber))
      index = i;
  // The line's own refrigerant stays choosable even when the list does not offer it.
  if (index < 0 && AddMissing && !RNumber.empty()) {
    CBRefrigerant->addItem(Q(RNumber), Q(RNumber));
    index = CBRefrigerant->count() - 1;
  }
  if (index >= 0)
    CBRefrigerant->setCurrentIndex(index);
  FInternalCall = was;
}

// Loads the dialog in a fixed order: the line into the conditions frame, the station into the
// controls, the system type and a calculation, and last the station's refrigerant. The line is
// kept by pointer and changed on the way; the station is only read. A step of 0 or less opens step
// 1.
void TEvaporatorValveStationDlg::SetValues(TACSelectionLine& SelectionLine, const TIndustrialValveStation& ASubSys,
                                           int AStep) {
  FSelectionLine = &SelectionLine;
  FStep = AStep > 0 ? AStep : 1;
  // The line's refrigerant is added to the list if missing, so that a selected item stands for the
  // line's present state before anything is compared with it.
  SelectRefrigerant(SelectionLine.OperatingConditions().Refrigerant(), true);
  FOpCondSub->SetSelectionLine(FSelectionLine);
  FOpCondSub->UpdateSelectedLine(SelectionLine.OperatingConditions().SystemType);
  FOpCondSub->SetOperatingConditions();

  // This mutes the refrigerant and condition handlers but not UpdatePreview, which may run several
  // times below with choices that are only partly loaded. The call after ShowStep draws the final
  // state.
  FInternalCall = true;
  const TEvapWizardChoices choices =
      EvapChoicesOf(ASubSys.EvapApplType, ASubSys.LFApplType, ASubSys.WRApplType, ASubSys.HGApplType, ASubSys.DDApplType);
  SetQVZ(RGLF, choices.LiquidFeedQVZ);
  SetQVZ(RGWR, choices.WetReturnQVZ);
  SetQVZ(RGHG, choices.HotGasQVZ);
  SetQVZ(RGDD, choices.DrainQVZ);
  // Qt ignores an attempt to uncheck the checked button of an exclusive pair, so both calls are
  // needed: whichever passes true makes the switch.
  RBAngle->setChecked(ASubSys.AngleWay);
  RBStraight->setChecked(!ASubSys.AngleWay);
  CBConnectionFamily->setCurrentIndex(FConnections.empty() ? -1
                                                           : EvapConnectionIndex(FConnections, ASubSys.SubSysConnectionCode()));
  CBPipes->setChecked(choices.Pipes);
  CBIncCheck->setChecked(ASubSys.IncludeCheckValve);
  EditValveStationHeight->SetValueInSI(ASubSys.PipeHeight);
  FInternalCall = false;

  // The line is worked with as a pump system with defrost, whatever it was before. Its conditions
  // are updated first, then the frame is refreshed and filled again, and only then does the
  // calculation supply the results to show.
  SelectionLine.OperatingConditions().SystemType = TSystemType::stPumpDefrost;
  SelectionLine.UpdateSystemOpCond();
  FOpCondSub->UpdateSelectedLine(TSystemType::stPumpDefrost);
  if (DataModuleSubSystemInstalled())
    DataModuleSubSystem().GetIndEvapSystemTypeImage(*ImageSystem, 0);
  FOpCondSub->SetOperatingConditions();
  SelectionLine.SystemCalculate();
  FOpCondSub->UpdateCalculationResults();
  FOpCondSub->UpdateCBWidths();
  ShowStep(FStep);
  UpdatePreview();
  FPreviousRefrigerant = SelectionLine.OperatingConditions().Refrigerant();
  // The station's refrigerant may differ from the line's. It is selected silently, and only if the
  // list has it; the explicit call below then carries the difference over to the line.
  if (!ASubSys.Refrigerant().empty())
    SelectRefrigerant(ASubSys.Refrigerant(), false);
  RefrigerantChanged();
}

// Carries the selected refrigerant over to the line, then recalculates and redraws. The second
// half also runs when the refrigerant is unchanged, so SetValues can end with this call in either
// case.
void TEvaporatorValveStationDlg::RefrigerantChanged() {
  if (FSelectionLine == nullptr || CBRefrigerant->currentIndex() < 0)
    return;
  const std::string chosen = CBRefrigerant->currentData().toString().toStdString();
  const std::string old = FSelectionLine->OperatingConditions().Refrigerant();
  std::string error;
  if (!SameText(chosen, old) && !FOpCondSub->UpdateRefrigerant(false, old, chosen, error)) {
    ShowRefrigerantError(error, chosen);
    // After a refused change the list goes back to the old refrigerant. The selection is muted, so
    // this method is not entered again.
    SelectRefrigerant(old, true);
  }
  const TSystemType system = FSelectionLine->OperatingConditions().SystemType;
  FOpCondSub->UpdateSelectedLine(system);
  FSelectionLine->SystemCalculate();
  FOpCondSub->UpdateCalculationResults();
  // Read back from the line instead of taken from the chosen item, because the change may have
  // been refused.
  FPreviousRefrigerant = FSelectionLine->OperatingConditions().Refrigerant();
  UpdatePreview();
}

// Ignores changes that arrive before a line is set or while SetValues fills the controls. The
// refrigerant goes to the line before the frame's conditions are fetched, and the results are
// shown only after the new calculation.
void TEvaporatorValveStationDlg::OpCondChanged() {
  if (FSelectionLine == nullptr || FInternalCall)
    return;
  if (CBRefrigerant->currentIndex() >= 0)
    FSelectionLine->OperatingConditions().SetRefrigerant(CBRefrigerant->currentData().toString().toStdString());
  FOpCondSub->GetOperatingConditions(FSelectionLine->OperatingConditions().SystemType);
  FSelectionLine->SystemCalculate();
  FOpCondSub->UpdateCalculationResults();
}

// Writes the answers into the station. The frame is asked for its conditions first, so that the
// line is up to date before it is copied. Without a line, the station keeps its conditions and
// refrigerant, and only the wizard's own choices are stored.
void TEvaporatorValveStationDlg::GetValues(TIndustrialValveStation& ASubSys) {
  if (FSelectionLine != nullptr) {
    FOpCondSub->GetOperatingConditions(FSelectionLine->OperatingConditions().SystemType);
    ASubSys.AssignOpCond(FSelectionLine->OperatingConditions());
  }
  ASubSys.AngleWay = RBAngle->isChecked();
  ASubSys.IncludeCheckValve = CBIncCheck->isChecked();
  const TEvapApplTypes t = EvapApplTypesOf(Choices());
  ASubSys.EvapApplType = t.Evap;
  ASubSys.LFApplType = t.LiquidFeed;
  ASubSys.WRApplType = t.WetReturn;
  ASubSys.HGApplType = t.HotGas;
  ASubSys.DDApplType = t.Drain;
  ASubSys.PipeHeight = EditValveStationHeight->ValueInSI();
  // The station is stored as a plain pump system although the line was calculated as one with
  // defrost. Set after AssignOpCond, so that this value is the one that stays.
  ASubSys.SystemType = TSystemType::stPump;
  const int connection = CBConnectionFamily->currentIndex();
  // With nothing selected the index is -1, and the station keeps the connection code it has.
  if (connection >= 0 && connection < static_cast<int>(FConnections.size()))
    ASubSys.SubSysConnectionCode().Assign(*FConnections[connection].Holder);
  if (FSelectionLine != nullptr)
    ASubSys.SetRefrigerant(FSelectionLine->OperatingConditions().Refrigerant());
}

void TEvaporatorValveStationDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Show events come again whenever the dialog is hidden and shown, so the fitting is done once
  // and a size the user has chosen since is kept. ShowStep skips fitting before the dialog is
  // visible, which leaves the first fit to this place.
  if (!FFittedToScreen) {
    FFittedToScreen = true;
    FitWizardToWorkArea(*this, *LblCaption, *BtnPrev, *BtnNext);
  }
}

} // namespace fp
