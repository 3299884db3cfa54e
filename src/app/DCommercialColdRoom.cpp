/*
 * Runs a four-step dialog (introduction, room load, unit choice, operating conditions) that turns
 * typed inputs into a TColdRoom and the choices for a condensing-unit search. The constructor
 * builds the pages, SetValues loads the caller's room and selection, and GetValues writes the
 * results back. In between, ReadInputs collects the fields and ColdRoomInputsToRoom puts them into
 * FColdRoom, from which steps 3 and 4 are prepared when they are entered. FInternalCall silences
 * handlers while code changes the widgets; methods that may be nested save and restore it.
 */
#include "app/DCommercialColdRoom.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/DColdRoomValueWizard.h"
#include "app/UDialogParts.h"
#include "compressors/CCCPerformanceDB.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/UCatalogueText.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/CColdRoom.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/UColdRoomFunc.h"
#include "ui/compressor/FCCOperatingConditions.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UPictureList.h"
#include "ui/foundation/UViewUtilities.h"
#include "units/CUnitController.h"
#include "units/CUnitFamily.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// Returns the label it was given, so a new label can be made bold inside the call that adds it to
// a layout.
QLabel* Bold(QLabel* Label) {
  QFont font = Label->font();
  font.setBold(true);
  Label->setFont(font);
  return Label;
}

// A plain drawing of a product or a room in place of a photograph: a shaded box with its name.
QPixmap Sketch(int Width, int Height, const QColor& Colour, const QString& Text) {
  QImage image(Width, Height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Colour.darker(160), 2));
  p.setBrush(Colour);
  // The depth of the box is a sixth of the height in whole pixels. For 110 x 70 it is 11, and the
  // front is a rectangle at (4, 13), 91 wide and 53 high. Its right edge at 95 and its lower edge
  // at 66 meet the corners of the side face, which use the same expressions.
  const int depth = Height / 6;
  QPolygon top;
  top << QPoint(4, depth + 2) << QPoint(4 + depth, 2) << QPoint(Width - 4, 2) << QPoint(Width - 4 - depth, depth + 2);
  // A lighter top and a darker side around the plain front give the box its shading.
  p.setBrush(Colour.lighter(120));
  p.drawPolygon(top);
  QPolygon side;
  side << QPoint(Width - 4 - depth, depth + 2) << QPoint(Width - 4, 2) << QPoint(Width - 4, Height - depth - 4)
       << QPoint(Width - 4 - depth, Height - 4);
  p.setBrush(Colour.darker(115));
  p.drawPolygon(side);
  p.setBrush(Colour);
  p.drawRect(QRect(4, depth + 2, Width - 8 - depth, Height - depth - 6));
  p.setPen(Qt::black);
  p.drawText(QRect(4, depth + 2, Width - 8 - depth, Height - depth - 6), Qt::AlignCenter | Qt::TextWordWrap, Text);
  return QPixmap::fromImage(image);
}

// The room of the load step: walls, door, the air coming in and the goods, with the heat flows
// marked by arrows.
QPixmap RoomPicture() {
  // The coordinates are fixed for this canvas of 230 x 150. Order matters: the first two frames
  // are drawn before any brush is set and stay outlines, while the filled shapes after them cover
  // what lies beneath.
  QImage image(230, 150, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(30, 90, 160), 3));
  p.drawRect(8, 8, 214, 134);
  p.setPen(QPen(QColor(200, 60, 40), 3));
  p.drawRect(24, 24, 182, 102);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(225, 235, 245));
  p.drawRect(50, 40, 130, 75);
  p.setBrush(QColor(190, 160, 120));
  p.drawRect(65, 85, 30, 30);
  p.drawRect(100, 95, 25, 20);
  p.setBrush(Qt::white);
  p.drawRect(140, 65, 22, 50);
  p.setPen(QPen(QColor(200, 60, 40), 2));
  // d is the unit vector along the arrow and n the one across it. The head is two strokes from the
  // tip, 6 back and 4 to either side: the arrow from (115, 14) to (115, 38) has d = (0, 1), and
  // its strokes end at (111, 32) and (119, 32). The two points must differ, since d is divided by
  // their distance.
  auto arrow = [&p](QPoint From, QPoint To) {
    p.drawLine(From, To);
    const QPointF d = QPointF(To - From) / std::hypot(To.x() - From.x(), To.y() - From.y());
    const QPointF n(-d.y(), d.x());
    p.drawLine(QPointF(To), QPointF(To) - 6 * d + 4 * n);
    p.drawLine(QPointF(To), QPointF(To) - 6 * d - 4 * n);
  };
  arrow({115, 14}, {115, 38});
  arrow({30, 78}, {48, 78});
  arrow({200, 90}, {164, 90});
  return QPixmap::fromImage(image);
}

// A caption, the field and its unit label in one row of Grid.
TNumericalInput* AddInput(QGridLayout* Grid, int Row, const QString& Caption, TUnitController& Units,
                          TUnitConvFamilyType Family, const QString& Unit, const char* Name) {
  // The grid must already belong to a widget, which becomes the parent of caption, field and unit
  // label.
  auto* parent = Grid->parentWidget();
  auto* edit = new TNumericalInput(parent);
  edit->setObjectName(QString::fromLatin1(Name));
  edit->SetUnitController(&Units);
  edit->SetUnitFamily(Family);
  edit->setMaximumWidth(90);
  Grid->addWidget(new QLabel(Caption, parent), Row, 0);
  Grid->addWidget(edit, Row, 1);
  // An empty Unit means the field's own unit string, so the unit family has to be set before this
  // line. A plain number passes its unit as text.
  Grid->addWidget(new QLabel(Unit.isEmpty() ? Q(edit->UnitStr()) : Unit, parent), Row, 2);
  return edit;
}

// Hands the new grid back through the reference, so the builder can use one variable for one group
// after another. The box has no parent yet and gets one when it is added to a page's layout.
QGroupBox* Group(const QString& Title, QGridLayout*& Grid) {
  auto* group = new QGroupBox(Title);
  Grid = new QGridLayout(group);
  Grid->setColumnStretch(3, 1);
  return group;
}

QTableWidgetItem* FixedCell(const QString& Text) {
  auto* item = new QTableWidgetItem(Text);
  // Enabled is the only flag set, so the cell can be neither selected nor edited; the grey ground
  // marks it as a heading.
  item->setFlags(Qt::ItemIsEnabled);
  item->setBackground(QColor(235, 235, 235));
  return item;
}

// The order is that of the surfaces in FCustom: entry 0 labels table row 2, entry 5 row 7. Moving
// a caption alone would put values under another surface's name.
const char* const SurfaceCaptions[ColdRoomSurfaceCount] = {"Front:", "Left:", "Right:", "Back:", "Ceiling:", "Floor:"};

} // namespace

TCommercialColdRoomDlg::TCommercialColdRoomDlg(QWidget* Parent, TUnitController& Units,
                                               TColdRoomWizardServices Services)
    : QDialog(Parent),
      FUnits(Units),
      FServices(std::move(Services)),
      FStdPanels(std::make_unique<TStandardWallPanelFamilyList>()),
      FStdGoods(std::make_unique<TStandardGoodsList>()),
      FColdRoom(std::make_unique<TColdRoom>()) {
  setWindowTitle(Tr("Cold Room"));
  setObjectName(QStringLiteral("CommercialColdRoomDlg"));
  // The lists are filled before the catalogue and the pages are made, because BuildLoadStep fills
  // its combo boxes from them.
  FStdPanels->FillDefaults();
  FStdGoods->FillDefaults();
  // The last argument says whether thicknesses are in inches, judged by the text of the diameter
  // unit.
  FCatalog = std::make_unique<TColdRoomCatalog>(*FStdPanels, *FStdGoods,
                                                SameText(Units.DiameterUnit().UnitString(), "in"));

  auto* layout = new QVBoxLayout(this);
  LblCaption = AddWizardCaption(*layout, *this, 1.5);

  PCSteps = new QStackedWidget(this);
  // The pages are added in step order, since ShowStep picks page FStep - 1. They are also built
  // together here because handlers of one page use widgets of another: RegionChanged on step 3
  // sets the connection list of step 4.
  PCSteps->addWidget(BuildIntroductionStep());
  PCSteps->addWidget(BuildLoadStep());
  PCSteps->addWidget(BuildUnitStep());
  PCSteps->addWidget(BuildConditionsStep());
  AddWizardClient(*layout, *PCSteps);

  const TWizardButtons buttons = AddWizardButtons(*layout, *this);
  BtnPrev = buttons.Prev;
  BtnNext = buttons.Next;
  // "Help" at the left end of the same row.
  BtnColdRoomHelp = new QPushButton(Tr("Help"), this);
  BtnColdRoomHelp->setObjectName(QStringLiteral("BtnColdRoomHelp"));
  // AddWizardButtons has just added its row, so that row is the last item of the layout; Help is
  // inserted before its first entry.
  if (auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(layout->count() - 1)->layout()))
    row->insertWidget(0, BtnColdRoomHelp);
  connect(BtnNext, &QPushButton::clicked, this, [this] { NextClicked(); });
  connect(BtnPrev, &QPushButton::clicked, this, [this] { PrevClicked(); });
  connect(BtnColdRoomHelp, &QPushButton::clicked, this, [this] { HelpClicked(); });

  // Default inputs are written while FCreated is still false, which keeps UpdateDefrost from
  // running on half-written fields. WriteInputs calls it once at its end, when the fields are
  // complete.
  WriteInputs(TColdRoomWizardInputs{});
  FCreated = true;
  ShowStep();
}

// Deleting the frame here lets it go while the members still exist; the base class would delete
// its child widgets only after they are gone. Qt takes a deleted child off its parent's list, so
// it is not deleted twice. The selection given to SetValues must outlive this dialog.
TCommercialColdRoomDlg::~TCommercialColdRoomDlg() {
  // The conditions frame speaks to the caller's selection while it goes.
  delete FOpCond;
  FOpCond = nullptr;
}

// The two buttons on this page are the way forward, as ShowStep hides Next on step 1. The manual
// one goes through NextClicked, the other opens the value wizard and then jumps to step 2.
QWidget* TCommercialColdRoomDlg::BuildIntroductionStep() {
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("PanelStep1"));
  auto* row = new QHBoxLayout(panel);
  auto* column = new QVBoxLayout();
  auto* memo = new QLabel(Tr("The following steps will help you calculate the required cooling capacity for a Cold "
                             "Room.") +
                              "\n\n" +
                              Tr("Using the Wizard will provide you with good default values, but you should always "
                                 "carefully review all values before using the results."),
                          panel);
  memo->setObjectName(QStringLiteral("MemoIntroduction"));
  memo->setWordWrap(true);
  column->addWidget(memo);
  column->addSpacing(20);
  BtnWizard = new QPushButton(Tr("Use Wizard to Define Cold Room Load..."), panel);
  BtnWizard->setObjectName(QStringLiteral("BtnWizard"));
  BtnManual = new QPushButton(Tr("Manually Define Cold Room Load..."), panel);
  BtnManual->setObjectName(QStringLiteral("BtnManual"));
  BtnWizard->setMinimumWidth(320);
  BtnManual->setMinimumWidth(320);
  column->addWidget(BtnWizard, 0, Qt::AlignLeft);
  column->addWidget(BtnManual, 0, Qt::AlignLeft);
  column->addSpacing(10);
  auto* info = new QLabel(Tr("... You can always change values generated by the wizard in the next steps"), panel);
  info->setObjectName(QStringLiteral("LblNextStepsInfo"));
  info->setWordWrap(true);
  column->addWidget(info);
  column->addStretch(1);
  row->addLayout(column, 1);
  auto* picture = new QLabel(panel);
  // A null image means the picture could not be rendered, and a drawn box takes its place.
  const QImage room = RenderSvgPicture(QStringLiteral(":/pictures/coldroom/room.svg"));
  picture->setPixmap(room.isNull() ? Sketch(260, 200, QColor(205, 225, 240), Tr("Cold Room")) : QPixmap::fromImage(room));
  row->addWidget(picture, 0, Qt::AlignTop);
  connect(BtnWizard, &QPushButton::clicked, this, [this] { WizardClicked(); });
  connect(BtnManual, &QPushButton::clicked, this, [this] { NextClicked(); });
  return panel;
}

QWidget* TCommercialColdRoomDlg::BuildLoadStep() {
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("PanelStep2"));
  auto* outer = new QVBoxLayout(panel);
  outer->addWidget(
      Bold(new QLabel(Tr("The inputs below are necessary to calculate the required cooling capacity of the Cold Room:"),
                      panel)));
  auto* columns = new QHBoxLayout();
  outer->addLayout(columns, 1);
  auto* left = new QVBoxLayout();
  auto* middle = new QVBoxLayout();
  auto* right = new QVBoxLayout();
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addLayout(right);
  const auto L = TUnitConvFamilyType::ufLength;
  const auto Temp = TUnitConvFamilyType::ufTemperature;
  const auto N = TUnitConvFamilyType::ufNumber;
  const auto M = TUnitConvFamilyType::ufMass;
  const auto P = TUnitConvFamilyType::ufMinorPower;

  // Group points g at a new grid on each call, so the AddInput lines after a call fill that group.
  // Moving a line past the next Group call would move its field into another box.
  QGridLayout* g = nullptr;
  QGroupBox* dimensions = Group(Tr("Dimensions:"), g);
  EditLength = AddInput(g, 0, Tr("Length:"), FUnits, L, {}, "EditLength");
  EditWidth = AddInput(g, 1, Tr("Width:"), FUnits, L, {}, "EditWidth");
  EditHeight = AddInput(g, 2, Tr("Height:"), FUnits, L, {}, "EditHeight");
  RBInnerDim = new QRadioButton(Tr("Inner dimensions"), dimensions);
  RBOuterDim = new QRadioButton(Tr("Outer dimensions"), dimensions);
  auto* dimensionChoice = new QButtonGroup(dimensions);
  dimensionChoice->addButton(RBInnerDim);
  dimensionChoice->addButton(RBOuterDim);
  g->addWidget(RBInnerDim, 3, 0, 1, 3);
  g->addWidget(RBOuterDim, 4, 0, 1, 3);
  left->addWidget(dimensions);

  QGroupBox* conditions = Group(Tr("Room conditions:"), g);
  EditTRoom = AddInput(g, 0, Tr("Temperature:"), FUnits, Temp, {}, "EditTRoom");
  EditRHRoom = AddInput(g, 1, Tr("Relative humidity:"), FUnits, N, QStringLiteral("%"), "EditRHRoom");
  EditWorkingHours = AddInput(g, 2, Tr("Operating hours:"), FUnits, N, QStringLiteral("h"), "EditWorkingHours");
  left->addWidget(conditions);

  QGroupBox* transfer = Group(Tr("Heat transfer:"), g);
  RBStandardPanels = new QRadioButton(Tr("Standard panels"), transfer);
  RBCustomPanels = new QRadioButton(Tr("Custom panels"), transfer);
  auto* panelChoice = new QButtonGroup(transfer);
  panelChoice->addButton(RBStandardPanels);
  panelChoice->addButton(RBCustomPanels);
  g->addWidget(RBStandardPanels, 0, 0, 1, 2);
  g->addWidget(RBCustomPanels, 0, 2, 1, 2);
  // One container for the standard-panel fields, so that UpdateEnabled can swap them for the
  // custom table with a single call. The two surrounding temperatures are inside it because the
  // custom table has a temperature for each surface.
  FStandardPanelControls = new QWidget(transfer);
  auto* sg = new QGridLayout(FStandardPanelControls);
  sg->setContentsMargins(0, 0, 0, 0);
  CBPanelType = new QComboBox(FStandardPanelControls);
  CBPanelType->setObjectName(QStringLiteral("CBPanelType"));
  // An entry's position is its place in FCatalog->Families(), not its index in FStdPanels.
  // PanelTypeChanged and the inputs use this position, so the list must not be sorted or filtered
  // here.
  for (int index : FCatalog->Families())
    CBPanelType->addItem(Q(FStdPanels->Items(index).Name));
  CBPanelThickness = new QComboBox(FStandardPanelControls);
  CBPanelThickness->setObjectName(QStringLiteral("CBPanelThickness"));
  sg->addWidget(new QLabel(Tr("Type:"), FStandardPanelControls), 0, 0);
  sg->addWidget(CBPanelType, 0, 1);
  sg->addWidget(new QLabel(Tr("Thickness:"), FStandardPanelControls), 1, 0);
  sg->addWidget(CBPanelThickness, 1, 1);
  sg->addWidget(new QLabel(Q(FUnits.DiameterUnit().UnitString()), FStandardPanelControls), 1, 2);
  EditTRoomSurroundings = AddInput(sg, 2, Tr("Temperature of surroundings:"), FUnits, Temp, {}, "EditTRoomSurroundings");
  EditTFloorSurroundings =
      AddInput(sg, 3, Tr("Temperature below floor:"), FUnits, Temp, {}, "EditTFloorSurroundings");
  g->addWidget(FStandardPanelControls, 1, 0, 1, 4);
  // Eight rows: a row of headings, a row of units and the six surfaces. The real table headers are
  // hidden and ordinary cells stand in for them. FillCustomGrid puts in the editable cells, from
  // row 2 and column 1 on.
  SGHeatTransferCustom = new QTableWidget(8, 4, transfer);
  SGHeatTransferCustom->setObjectName(QStringLiteral("SGHeatTransferCustom"));
  SGHeatTransferCustom->horizontalHeader()->hide();
  SGHeatTransferCustom->verticalHeader()->hide();
  SGHeatTransferCustom->verticalHeader()->setDefaultSectionSize(22);
  SGHeatTransferCustom->setItem(0, 0, FixedCell({}));
  SGHeatTransferCustom->setItem(0, 1, FixedCell(Tr("Thickness")));
  SGHeatTransferCustom->setItem(0, 2, FixedCell(Tr("Conductivity")));
  SGHeatTransferCustom->setItem(0, 3, FixedCell(Tr("Temperature")));
  SGHeatTransferCustom->setItem(1, 0, FixedCell(Tr("Wall")));
  const QString units[3] = {Q(FUnits.DiameterUnit().UnitString()), Q(FUnits.ThermalConductivityUnit().UnitString()),
                            Q(FUnits.TemperatureUnit().UnitString())};
  for (int c = 1; c <= 3; ++c) {
    SGHeatTransferCustom->setItem(1, c, FixedCell(units[c - 1]));
    SGHeatTransferCustom->item(1, c)->setTextAlignment(Qt::AlignCenter);
  }
  for (int r = 0; r < ColdRoomSurfaceCount; ++r)
    SGHeatTransferCustom->setItem(r + 2, 0, FixedCell(Tr(SurfaceCaptions[r])));
  // Eight rows of 22 pixels and 4 for the frame make 180; with minimum and maximum equal, the
  // table keeps that height.
  SGHeatTransferCustom->setMinimumHeight(8 * 22 + 4);
  SGHeatTransferCustom->setMaximumHeight(8 * 22 + 4);
  g->addWidget(SGHeatTransferCustom, 2, 0, 1, 4);
  CBFloor = new QCheckBox(Tr("Floor is insulated"), transfer);
  g->addWidget(CBFloor, 3, 0, 1, 4);
  middle->addWidget(transfer);

  QGroupBox* air = Group(Tr("Air exchange (infiltration):"), g);
  EditRHRoomInfiltration =
      AddInput(g, 0, Tr("Relative humidity:"), FUnits, N, QStringLiteral("%"), "EditRHRoomInfiltration");
  EditTRoomInfiltration = AddInput(g, 1, Tr("Temperature:"), FUnits, Temp, {}, "EditTRoomInfiltration");
  RBDoorOpenings = new QRadioButton(Tr("Door openings:"), air);
  CBDoorOpenings = new QComboBox(air);
  CBDoorOpenings->setObjectName(QStringLiteral("CBDoorOpenings"));
  // The position (0, 1 or 2) is stored as DoorFrequency, and WriteInputs clamps to this range. A
  // reordered or longer list would need both to change.
  CBDoorOpenings->addItems({Tr("Often"), Tr("Regular"), Tr("Rare")});
  RBAirExchangeRate = new QRadioButton(Tr("Air exchange rate:"), air);
  auto* airChoice = new QButtonGroup(air);
  airChoice->addButton(RBDoorOpenings);
  airChoice->addButton(RBAirExchangeRate);
  EditAirExchangeRate = new TNumericalInput(air);
  EditAirExchangeRate->setObjectName(QStringLiteral("EditAirExchangeRate"));
  EditAirExchangeRate->SetUnitController(&FUnits);
  EditAirExchangeRate->SetUnitFamily(N);
  EditAirExchangeRate->setMaximumWidth(90);
  g->addWidget(RBDoorOpenings, 2, 0);
  g->addWidget(CBDoorOpenings, 2, 1, 1, 2);
  g->addWidget(RBAirExchangeRate, 3, 0);
  g->addWidget(EditAirExchangeRate, 3, 1);
  auto* rateUnit = new QLabel(Tr("(times room volume per 24 hours)"), air);
  rateUnit->setWordWrap(true);
  g->addWidget(rateUnit, 4, 0, 1, 3);
  // No button of the pair is checked yet, so the label starts disabled; from then on it follows
  // the air exchange button.
  rateUnit->setEnabled(false);
  connect(RBAirExchangeRate, &QRadioButton::toggled, rateUnit, &QLabel::setEnabled);
  middle->addWidget(air);
  middle->addStretch(1);

  QGroupBox* goods = Group(Tr("Goods:"), g);
  CBGoodsType = new QComboBox(goods);
  CBGoodsType->setObjectName(QStringLiteral("CBGoodsType"));
  // Entries stand in list order, because the combo index is passed to FCatalog->GoodsAt.
  for (int i = 0; i < FStdGoods->Count(); ++i)
    CBGoodsType->addItem(Q(FStdGoods->Items(i).Name));
  g->addWidget(CBGoodsType, 0, 0, 1, 3);
  EditGoodsExchangeMass = AddInput(g, 1, Tr("Quantity per day:"), FUnits, M, {}, "EditGoodsExchangeMass");
  EditGoodsMass = AddInput(g, 2, Tr("Total mass in room:"), FUnits, M, {}, "EditGoodsMass");
  // The caption is fetched back from its cell so that UpdateEnabled can grey it out with the
  // field; the row must match the AddInput call above.
  FLblGoodsMass = qobject_cast<QLabel*>(g->itemAtPosition(2, 0)->widget());
  FLblRespiration = new QLabel(Tr("Respiration heat load:"), goods);
  g->addWidget(FLblRespiration, 3, 0, 1, 3);
  EditInletTemperature = AddInput(g, 4, Tr("Inlet temperature:"), FUnits, Temp, {}, "EditInletTemperature");
  left->addWidget(goods);
  left->addStretch(1);

  QGroupBox* loads = Group(Tr("Additional loads"), g);
  EditLights = AddInput(g, 0, Tr("Lights:"), FUnits, P, {}, "EditLights");
  EditFans = AddInput(g, 1, Tr("Fans:"), FUnits, P, {}, "EditFans");
  EditOther = AddInput(g, 2, Tr("Other:"), FUnits, P, {}, "EditOther");
  EditPeople = AddInput(g, 3, Tr("People:"), FUnits, N, Tr("h/day"), "EditPeople");
  right->addWidget(loads);

  QGroupBox* defrost = Group(Tr("Defrost"), g);
  CBDefrost = new QCheckBox(Tr("Defrost"), defrost);
  CBDefrost->setObjectName(QStringLiteral("CBDefrost"));
  g->addWidget(CBDefrost, 0, 0, 1, 3);
  RBNaturalDefrost = new QRadioButton(Tr("Natural"), defrost);
  RBNaturalDefrost->setObjectName(QStringLiteral("RBNaturalDefrost"));
  RBElectricDefrost = new QRadioButton(Tr("Electric"), defrost);
  RBElectricDefrost->setObjectName(QStringLiteral("RBElectricDefrost"));
  auto* defrostChoice = new QButtonGroup(defrost);
  defrostChoice->addButton(RBNaturalDefrost);
  defrostChoice->addButton(RBElectricDefrost);
  g->addWidget(RBNaturalDefrost, 1, 0);
  g->addWidget(RBElectricDefrost, 1, 1, 1, 2);
  EditDefrostPower = AddInput(g, 2, Tr("Power:"), FUnits, P, {}, "EditDefrostPower");
  FLblDefrostPower = qobject_cast<QLabel*>(g->itemAtPosition(2, 0)->widget());
  // A blank instead of an empty unit: an empty one would make AddInput show the field's own unit
  // string.
  EditNumDefrosts = AddInput(g, 3, Tr("Defrosts per day:"), FUnits, N, QStringLiteral(" "), "EditNumDefrosts");
  EditDefrostTime = AddInput(g, 4, Tr("Defrost time:"), FUnits, N, Tr("min"), "EditDefrostTime");
  // Collects caption, field and unit of the two lower rows, six widgets in all, for UpdateDefrost
  // to switch together. The power row is left out because it has its own condition there.
  for (int r = 3; r <= 4; ++r)
    for (int c = 0; c <= 2; ++c)
      FDefrostControls.push_back(g->itemAtPosition(r, c)->widget());
  right->addWidget(defrost);
  auto* picture = new QLabel(panel);
  picture->setPixmap(RoomPicture());
  right->addWidget(picture);
  right->addStretch(1);

  // The limits of the inputs, in SI.
  const struct {
    // Temperatures are in kelvin: 233.15 is -40 °C, 288.15 is 15 °C and 353.15 is 80 °C.
    // Plain-number fields are limited in the unit written beside them, so the humidity runs from
    // 70 to 98 percent, the operating hours from 6 to 24 and the defrost time up to 720 minutes.
    TNumericalInput* Edit;
    double Min, Max;
  } limits[] = {{EditLength, 1, 10},         {EditWidth, 1, 10},
                {EditHeight, 1.5, 4},        {EditTRoom, 233.15, 288.15},
                {EditRHRoom, 70, 98},        {EditWorkingHours, 6, 24},
                {EditTRoomSurroundings, 233.15, 353.15}, {EditTFloorSurroundings, 273.15, 313.15},
                {EditRHRoomInfiltration, 10, 100},       {EditTRoomInfiltration, 233.15, 353.15},
                {EditAirExchangeRate, 1, 100},           {EditGoodsExchangeMass, 0, 10000},
                {EditGoodsMass, 0, 50000},               {EditInletTemperature, 233.15, 353.15},
                {EditLights, 0, 15000},      {EditFans, 0, 15000},
                {EditOther, 0, 15000},       {EditPeople, 0, 96},
                {EditDefrostPower, 0, 25000}, {EditNumDefrosts, 0, 50},
                {EditDefrostTime, 0, 720}};
  for (const auto& l : limits)
    l.Edit->SetMinMaxInSI(l.Min, l.Max);

  // Listening to one button of an exclusive pair is enough, since its state changes whichever of
  // the two is picked.
  connect(RBStandardPanels, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  connect(RBDoorOpenings, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  // The guard is for WriteInputs, which changes the type itself and then calls PanelTypeChanged at
  // the point where it needs the new thicknesses.
  connect(CBPanelType, &QComboBox::currentIndexChanged, this, [this] {
    if (!FInternalCall)
      PanelTypeChanged();
  });
  connect(CBGoodsType, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
  connect(CBDefrost, &QCheckBox::toggled, this, [this] { UpdateDefrost(); });
  connect(RBElectricDefrost, &QRadioButton::toggled, this, [this] { UpdateDefrost(); });
  // The room temperature is an input of ColdRoomDefrostState, so the defrost choices are worked
  // out again when the user leaves this field.
  connect(EditTRoom, &TNumericalInput::exited, this, [this] { UpdateDefrost(); });
  connect(CBDoorOpenings, &QComboBox::currentIndexChanged, this, [this] { DoorOpeningsChanged(); });
  // The suggested air exchange depends on the room's size, so leaving a dimension field, or
  // picking inner or outer dimensions below, updates it while door openings are in use.
  for (TNumericalInput* dimension : {EditLength, EditWidth, EditHeight})
    connect(dimension, &TNumericalInput::exited, this, [this] { DoorOpeningsChanged(); });
  // clicked comes from the user's action and not from setChecked, so writing the inputs by code
  // does not start this handler.
  connect(RBInnerDim, &QRadioButton::clicked, this, [this] { DoorOpeningsChanged(); });
  connect(RBOuterDim, &QRadioButton::clicked, this, [this] { DoorOpeningsChanged(); });
  connect(SGHeatTransferCustom, &QTableWidget::cellChanged, this,
          [this](int Row, int Column) { CustomCellChanged(Row, Column); });
  return panel;
}

QWidget* TCommercialColdRoomDlg::BuildUnitStep() {
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("PanelStep3"));
  auto* outer = new QVBoxLayout(panel);
  outer->addWidget(Bold(new QLabel(
      Tr("Region, range and refrigerant is necessary to optimize selection of a condensing unit for the Cold Room"),
      panel)));
  auto* country = new QGroupBox(Tr("1: Select Region"), panel);
  auto* countryLayout = new QHBoxLayout(country);
  CBRegions = new QComboBox(country);
  CBRegions->setObjectName(QStringLiteral("CBRegions"));
  // The list shows the regions in the user's language; the system data's name goes with each.
  for (const std::string& region : FServices.Regions)
    CBRegions->addItem(Q(fp::tr(region)), Q(region));
  countryLayout->addWidget(CBRegions);
  countryLayout->addStretch(1);
  outer->addWidget(country);

  auto* ranges = new QGroupBox(
      Tr("2: Preferred Range (if selected range does not meet requirements, another will automatically be selected) "),
      panel);
  auto* grid = new QGridLayout(ranges);
  grid->setColumnStretch(2, 1);
  // The ranges read as the condensing-unit grid names them; which one is meant is the button's
  // place (ColdRoomPriorityRanges), never its text.
  RBQuellixPlusNewGen = new QRadioButton(Q(CatalogueText(RangePlusNewGeneration)), ranges);
  RBQuellixPlusNewGen->setObjectName(QStringLiteral("RBQuellixPlusNewGen"));
  RBQuellixSlimPack = new QRadioButton(Q(CatalogueText(RangeSlimPack)), ranges);
  RBQuellixSlimPack->setObjectName(QStringLiteral("RBQuellixSlimPack"));
  RBQuellix = new QRadioButton(Q(CatalogueText(RangeQuellix)), ranges);
  RBQuellix->setObjectName(QStringLiteral("RBQuellix"));
  RBQuellixPlusNewGen->setChecked(true);
  // The group makes the three buttons exclusive. RangeRadio turns them into the numbers 0, 1 and
  // 2, and SetRangeRadio does the reverse.
  auto* rangeChoice = new QButtonGroup(ranges);
  for (QRadioButton* radio : {RBQuellixPlusNewGen, RBQuellixSlimPack, RBQuellix})
    rangeChoice->addButton(radio);
  // Each range's description is one text, so that a translation reads as one sentence.
  auto memo = [ranges](const char* Text) {
    auto* label = new QLabel(Tr(Text), ranges);
    label->setWordWrap(true);
    label->setMinimumWidth(420);
    return label;
  };
  auto picture = [ranges](const QColor& Colour, const QString& Name) {
    auto* label = new QLabel(ranges);
    label->setPixmap(Sketch(110, 70, Colour, Name));
    return label;
  };
  QLabel* plusPicture = picture(QColor(170, 200, 225), QStringLiteral("Plus"));
  QLabel* plusMemo = memo(trNoop("Housed plug and play outdoor condensing units, stackable, service doors, electronically "
                           "controlled, fan speed controller, main switch, fuses, connection board, contactors, overload "
                           "relays, pressure switch, receiver, stop valves, filter drier, sight glass."));
  QLabel* slimPicture = picture(QColor(180, 215, 190), QStringLiteral("Slim"));
  QLabel* slimMemo = memo(trNoop("Housed plug and play outdoor condensing units, service doors, defrost timer, fan speed "
                           "controller, fuses, connection board, contactors, overload relays, pressure switch, receiver, stop "
                           "valves, filter drier, sight glass."));
  QLabel* packPicture = picture(QColor(200, 200, 170), QStringLiteral("Slim pack"));
  QLabel* packMemo = memo(trNoop("Housed outdoor condensing units, fuses, connection board, contactors, overload relays, "
                           "pressure switch, receiver, stop valves, filter drier, sight glass."));
  QLabel* plainPicture = picture(QColor(210, 210, 210), QStringLiteral("Quellix"));
  QLabel* plainMemo = memo(trNoop("Open frame condensing units for indoor installation, electrical box, connection board, pressure "
                            "switch, receiver, stop valves."));
  grid->addWidget(RBQuellixPlusNewGen, 0, 0);
  grid->addWidget(plusPicture, 0, 1);
  grid->addWidget(plusMemo, 0, 2);
  // These two share the cells of the pair above. RegionChanged shows one pair and hides the other,
  // so they do not appear on top of each other.
  grid->addWidget(slimPicture, 0, 1);
  grid->addWidget(slimMemo, 0, 2);
  grid->addWidget(RBQuellixSlimPack, 1, 0);
  grid->addWidget(packPicture, 1, 1);
  grid->addWidget(packMemo, 1, 2);
  grid->addWidget(RBQuellix, 2, 0);
  grid->addWidget(plainPicture, 2, 1);
  grid->addWidget(plainMemo, 2, 2);
  // The rows that change with the region, gathered so that RegionChanged can show or hide them as
  // a whole. The slim pack row has its radio button in it, because that range is not offered for
  // the USA and Canada.
  FPlusRow = {plusPicture, plusMemo};
  FSlimRow = {slimPicture, slimMemo};
  FSlimPackRow = {RBQuellixSlimPack, packPicture, packMemo};
  outer->addWidget(ranges);

  auto* refrigerant = new QGroupBox(Tr("3: Select Refrigerant:"), panel);
  auto* refrigerantLayout = new QHBoxLayout(refrigerant);
  CBRefrigerant = new QComboBox(refrigerant);
  CBRefrigerant->setObjectName(QStringLiteral("CBRefrigerant"));
  // The list is made again for every region and range: the box grows with its longest name
  // ("R290 (Propane)") instead of keeping the width of the first list it showed.
  CBRefrigerant->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  refrigerantLayout->addWidget(CBRefrigerant);
  refrigerantLayout->addStretch(1);
  outer->addWidget(refrigerant);

  // The supply follows the region; the group is kept for the filter, never shown.
  GBPowerSupply = new QGroupBox(Tr("Power supply:"), panel);
  auto* supply = new QHBoxLayout(GBPowerSupply);
  // RegionChanged sets these two from the region's frequency, and GetValues reads RB60 for the
  // search, so the hidden group still carries a value.
  RB50 = new QRadioButton(QStringLiteral("50 Hz"), GBPowerSupply);
  RB60 = new QRadioButton(QStringLiteral("60 Hz"), GBPowerSupply);
  RB50->setChecked(true);
  auto* supplyChoice = new QButtonGroup(GBPowerSupply);
  supplyChoice->addButton(RB50);
  supplyChoice->addButton(RB60);
  supply->addWidget(RB50);
  supply->addWidget(RB60);
  supply->addWidget(new QLabel(Tr("*: for dual frequency voltage"), GBPowerSupply));
  GBPowerSupply->hide();
  outer->addStretch(1);

  // Connected after the list is filled. Filling it selects the first region, and RegionChanged
  // would then run before BuildConditionsStep has made the connection list it uses.
  connect(CBRegions, &QComboBox::currentIndexChanged, this, [this] {
    if (!FInternalCall)
      RegionChanged();
  });
  for (QRadioButton* radio : {RBQuellixPlusNewGen, RBQuellixSlimPack, RBQuellix})
    connect(radio, &QRadioButton::toggled, this, [this](bool Checked) {
      // A change of range toggles two buttons, the old one off and the new one on; testing Checked
      // rebuilds the list once instead of twice.
      if (Checked && !FInternalCall)
        RebuildRefrigerants();
    });
  return panel;
}

QWidget* TCommercialColdRoomDlg::BuildConditionsStep() {
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("PanelStep4"));
  auto* outer = new QVBoxLayout(panel);
  outer->addWidget(Bold(new QLabel(
      Tr("Carefully review calculated cooling capacity and all operating conditions before pressing \"Select\":"), panel)));
  auto* row = new QHBoxLayout();
  outer->addLayout(row);
  auto* opCondClient = new QWidget(panel);
  opCondClient->setObjectName(QStringLiteral("PanelOpCondClient"));
  auto* opCondLayout = new QVBoxLayout(opCondClient);
  opCondLayout->setContentsMargins(0, 0, 0, 0);
  // The frame edits the operating conditions of the selection that SetValues hands over. The
  // destructor deletes it by hand, ahead of the other widgets.
  FOpCond = new TFrameCCOperatingConditions(&FUnits, opCondClient);
  // These controls of the frame are not offered in this wizard and are hidden one by one.
  FOpCond->RBShowAll()->hide();
  FOpCond->RBShowLimited()->hide();
  FOpCond->EditNumLim()->hide();
  FOpCond->LblNumCCModels()->hide();
  FOpCond->GBRatingCond()->hide();
  opCondLayout->addWidget(FOpCond);
  opCondLayout->addStretch(1);
  row->addWidget(opCondClient);

  auto* side = new QVBoxLayout();
  row->addLayout(side, 1);
  // The caption wraps beside the conditions: in German it alone would push the step past a
  // laptop's width.
  auto* materialCaption = Bold(new QLabel(Tr("Preferred thermostatic expansion valve material:"), panel));
  materialCaption->setWordWrap(true);
  side->addWidget(materialCaption);
  auto* valves = new QHBoxLayout();
  RBBrass = new QRadioButton(Tr("Brass"), panel);
  RBBrass->setObjectName(QStringLiteral("RBBrass"));
  RBStainless = new QRadioButton(Tr("Stainless Steel"), panel);
  RBStainless->setObjectName(QStringLiteral("RBStainless"));
  RBBrass->setChecked(true);
  // The radios of the conditions frame are on this panel too: each pair keeps its own group.
  auto* material = new QButtonGroup(panel);
  material->addButton(RBBrass);
  material->addButton(RBStainless);
  auto* radios = new QVBoxLayout();
  radios->addWidget(RBBrass);
  radios->addWidget(RBStainless);
  valves->addLayout(radios);
  FValvePicture = new QLabel(panel);
  valves->addWidget(FValvePicture);
  valves->addStretch(1);
  side->addLayout(valves);
  side->addSpacing(10);
  auto* connection = new QHBoxLayout();
  connection->addWidget(Bold(new QLabel(Tr("Connection type:"), panel)));
  CBConnectionFamily = new QComboBox(panel);
  CBConnectionFamily->setObjectName(QStringLiteral("CBConnectionFamily"));
  connection->addWidget(CBConnectionFamily);
  connection->addStretch(1);
  side->addLayout(connection);
  side->addStretch(1);

  // The load the unit is searched for, below the conditions.
  auto* load = new QHBoxLayout();
  outer->addLayout(load);
  auto* facts = new QGridLayout();
  LblLoadRoomTemperature = new QLabel(panel);
  LblLoadHumidity = new QLabel(panel);
  LblLoadHours = new QLabel(panel);
  facts->addWidget(Bold(new QLabel(Tr("Load details:"), panel)), 0, 0, 1, 2);
  facts->addWidget(Bold(new QLabel(Tr("Cold room:"), panel)), 1, 0, 1, 2);
  facts->addWidget(new QLabel(Tr("Temperature:"), panel), 2, 0);
  facts->addWidget(LblLoadRoomTemperature, 2, 1);
  facts->addWidget(new QLabel(Tr("Relative humidity:"), panel), 3, 0);
  facts->addWidget(LblLoadHumidity, 3, 1);
  facts->addWidget(new QLabel(Tr("Operating hours:"), panel), 4, 0);
  facts->addWidget(LblLoadHours, 4, 1);
  facts->setRowStretch(5, 1);
  load->addLayout(facts);
  load->addSpacing(20);
  // Starts without rows; FillLoadDetails sets their number from the calculated load.
  SGLoadDetails = new QTableWidget(0, 2, panel);
  SGLoadDetails->setObjectName(QStringLiteral("SGLoadDetails"));
  SGLoadDetails->horizontalHeader()->hide();
  SGLoadDetails->verticalHeader()->hide();
  SGLoadDetails->verticalHeader()->setDefaultSectionSize(20);
  SGLoadDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGLoadDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGLoadDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for 12 rows of 20 pixels, 240 in all, and the frame at top and bottom. With the scroll
  // bars off, a thirteenth row would lie outside the visible part, so this number must grow with
  // the rows of ColdRoomLoadRows.
  SGLoadDetails->setFixedHeight(12 * 20 + 2 * SGLoadDetails->frameWidth());
  FSGExport = new TAdvSGExportToExcelMenu(SGLoadDetails);
  // The dialog becomes the owner of the menu object and deletes it.
  FSGExport->setParent(this);
  load->addWidget(SGLoadDetails);
  load->addSpacing(20);
  auto* note = new QLabel(Tr("Air-cooler (evaporator) will not be selected. Please contact your HX-supplier"), panel);
  note->setWordWrap(true);
  // Narrow enough that the step with its German captions stays within a laptop's width; the
  // note wraps into more lines instead.
  note->setMinimumWidth(200);
  load->addWidget(note, 0, Qt::AlignBottom);
  load->addStretch(1);
  outer->addStretch(1);

  auto showValve = [this] {
    FValvePicture->setPixmap(RBBrass->isChecked() ? Sketch(90, 60, QColor(220, 190, 100), Tr("Brass"))
                                                  : Sketch(90, 60, QColor(200, 205, 210), Tr("Stainless Steel")));
  };
  // RBBrass was checked before this connection, so no signal has drawn the picture yet; the direct
  // call after it draws the first one.
  connect(RBBrass, &QRadioButton::toggled, this, showValve);
  showValve();
  return panel;
}

// ---- the steps ----

void TCommercialColdRoomDlg::ShowStep() {
  // FStep counts from 1, the pages from 0.
  PCSteps->setCurrentIndex(FStep - 1);
  BtnNext->setVisible(FStep > 1);
  BtnPrev->setText(Q(ColdRoomWizardPrevCaption(FStep)));
  BtnNext->setText(Q(ColdRoomWizardNextCaption(FStep)));
  const std::string title = ColdRoomWizardTitle(FStep);
  // The heading is the window title without its "Cold Room - " part. In English that prefix has 12
  // characters, so the heading starts at the thirteenth. It is cut by length and not compared,
  // which works because the prefix is put together in the same language as the title. The std::min
  // matters for a shorter title: substr throws when it starts beyond the end, and this way the
  // heading is just empty.
  setWindowTitle(Q(title));
  const std::string prefix = fp::tr("Cold Room") + " - ";
  LblCaption->setText(Q(title.substr(std::min(prefix.size(), title.size()))));
}

// On the last step this button ends the dialog, on the others it moves on. With a selection
// present, the frame's fields are first written into it, and the evaporating conditions are then
// compared with the room temperature. If they do not fit, the dialog stays open with the focus on
// the evaporating temperature.
void TCommercialColdRoomDlg::NextClicked() {
  if (FStep >= ColdRoomWizardSteps) {
    if (FCCSelection == nullptr) {
      accept();
      return;
    }
    FOpCond->GetOperatingConditions();
    if (!ColdRoomEvaporationFits(FCCSelection->OperatingConditions(), FColdRoom->T_room)) {
      UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                               fp::tr("Evaporating temperature + superheat is larger than room temperature"));
      FOpCond->EditTe()->setFocus();
      return;
    }
    accept();
    return;
  }
  // Step 2 is the one step that can refuse to be left; LoadStepAccepted has then already set the
  // focus.
  if (FStep == 2 && !LoadStepAccepted())
    return;
  // Steps 3 and 4 are prepared each time Next enters them, so they follow a room that was edited
  // after going back. PrevClicked prepares nothing, so returning from step 4 to step 3 finds its
  // choices as they were left.
  ++FStep;
  ShowStep();
  if (FStep == 3)
    PrepareUnitStep();
  else if (FStep == 4)
    PrepareConditionsStep();
}

// On the first step there is nothing to go back to, so the dialog is cancelled.
void TCommercialColdRoomDlg::PrevClicked() {
  if (FStep <= 1) {
    reject();
    return;
  }
  // What was typed on the conditions step is held, so that coming back keeps the engineer's own
  // ambient as a room edited again keeps it.
  if (FStep == ColdRoomWizardSteps && FCCSelection != nullptr)
    FOpCond->GetOperatingConditions();
  --FStep;
  ShowStep();
}

// Puts the fields into FColdRoom and has the inputs reviewed. True lets the wizard go on; on false
// the reviewer has named the field to correct through focus, and the switch moves the cursor
// there. With rfNone the focus stays where it is.
bool TCommercialColdRoomDlg::LoadStepAccepted() {
  TColdRoomWizardInputs inputs = ReadInputs();
  ColdRoomInputsToRoom(inputs, *FCatalog, *FColdRoom);
  // With door openings the rate is worked out and not typed, so the field is brought into line
  // with the value now in inputs.
  if (inputs.DoorOpenings)
    EditAirExchangeRate->SetValueInSI(inputs.AirExchangeRate);
  TColdRoomReviewFocus focus = TColdRoomReviewFocus::rfNone;
  if (ReviewColdRoomInputs(inputs, FCatalog->GoodsAt(inputs.GoodsType), focus))
    return true;
  switch (focus) {
  case TColdRoomReviewFocus::rfInletTemperature: EditInletTemperature->setFocus(); break;
  case TColdRoomReviewFocus::rfInfiltration: EditTRoomInfiltration->setFocus(); break;
  case TColdRoomReviewFocus::rfSurroundings: EditTRoomSurroundings->setFocus(); break;
  case TColdRoomReviewFocus::rfCustomGrid: SGHeatTransferCustom->setFocus(); break;
  case TColdRoomReviewFocus::rfNone: break;
  }
  return false;
}

// Works out the load of the room as typed and then restores earlier choices in the order region,
// range, refrigerant. The order is needed: a change of region may reset the range, and both
// rebuild the refrigerant list, which would drop a refrigerant selected before.
void TCommercialColdRoomDlg::PrepareUnitStep() {
  TColdRoomWizardInputs inputs = ReadInputs();
  ColdRoomInputsToRoom(inputs, *FCatalog, *FColdRoom);
  if (inputs.DoorOpenings)
    EditAirExchangeRate->SetValueInSI(inputs.AirExchangeRate);
  FColdRoom->RequiredCoolingCapacity();
  // Packed goods are recognised by the stPacked member in the storage types of the chosen goods.
  FColdRoom->PackagedGoods = FCatalog->GoodsAt(inputs.GoodsType).StorageType.Contains(TStorageType::stPacked);
  // The run time the user entered stays; the evaporating temperature is the suggested one.
  const double runTime = FColdRoom->TauRun;
  FColdRoom->UpdateSuggestedTauRunTe("R134a");
  FColdRoom->TauRun = runTime;
  // Comes after the run time has been put back, because the details show the operating hours from
  // FColdRoom.
  FillLoadDetails();

  // The comparison is strict, so a room exactly at the limit does not count as low temperature.
  // RebuildRefrigerants makes the same test, and the two must stay alike.
  const bool low = FColdRoom->T_room < ColdRoomLowTemperatureLimit;
  // Without a refrigerant service the list of allowed refrigerants is empty.
  FAllowedRefrig = FServices.Refrigerants ? FServices.Refrigerants(low) : std::vector<TColdRoomRefrigerant>{};

  // The region is set silently and RegionChanged is called once below. That direct call is needed
  // even when the index stays the same, since the room temperature and the allowed refrigerants
  // may have changed.
  FInternalCall = true;
  // The region of the user's country is the starting point. The first region stored in the
  // sub-system's condensing-unit filter takes its place if the list contains it; a filter of
  // another type gives a null pointer and is passed over. If neither is found, the list keeps its
  // selection.
  int region = RegionIndex(FServices.CountryRegion);
  if (const auto* filter = FSubSys != nullptr ? dynamic_cast<const TCCCondensingUnitFilter*>(
                                                    &FSubSys->CCSelection().CCFilter())
                                              : nullptr;
      filter != nullptr && filter->FRegions.Count() > 0) {
    const int chosen = RegionIndex(filter->FRegions[0]);
    if (chosen >= 0)
      region = chosen;
  }
  if (region >= 0)
    CBRegions->setCurrentIndex(region);
  FInternalCall = false;
  RegionChanged();
  // Restores the range stored with the room. It must follow RegionChanged, which may have checked
  // the first range, and SetRangeRadio is silent, so the refrigerants are rebuilt explicitly.
  if (FSubSys != nullptr && FSubSys->PriorityRange().Count() > 0) {
    const TColdRoomRegionView view = ColdRoomRegionView(Region());
    SetRangeRadio(ColdRoomRangeRadio(view.USorCanada, FSubSys->PriorityRange()[0]));
    RebuildRefrigerants();
  }
  // Last of the three, when the list has its final entries. The search goes by the stored data and
  // not by the visible text; a refrigerant that is not offered leaves the selection made by
  // RebuildRefrigerants.
  if (FSubSys != nullptr && !FSubSys->Refrigerant().empty()) {
    const int at = CBRefrigerant->findData(Q(FSubSys->Refrigerant()));
    if (at >= 0)
      CBRefrigerant->setCurrentIndex(at);
  }
}

// Writes the rows of ColdRoomLoadRows into the table in the user's capacity unit, and the room's
// temperature, humidity and hours into the labels beside it. It can be called again: the row count
// is set anew and setItem deletes the item it replaces.
void TCommercialColdRoomDlg::FillLoadDetails() {
  const std::vector<TColdRoomLoadRow> rows = ColdRoomLoadRows(*FColdRoom);
  const TUnitConvFamily& capacity = FUnits.CoolingCapacityUnit();
  SGLoadDetails->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TColdRoomLoadRow& row = rows[static_cast<std::size_t>(r)];
    auto* caption = new QTableWidgetItem(Q(row.Caption));
    auto* value = new QTableWidgetItem(
        Q(capacity.SIToString(row.Value, ProgramFormatSettings()) + " " + capacity.UnitString()));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (row.Bold) {
      QFont bold = caption->font();
      bold.setBold(true);
      caption->setFont(bold);
      value->setFont(bold);
    }
    SGLoadDetails->setItem(r, 0, caption);
    SGLoadDetails->setItem(r, 1, value);
  }
  SGLoadDetails->resizeColumnsToContents();
  // The columns have just been fitted to their texts, so the table becomes exactly as wide as both
  // columns and its frame. This order is needed, as the horizontal scroll bar is off and a wider
  // column would be cut.
  SGLoadDetails->setFixedWidth(SGLoadDetails->columnWidth(0) + SGLoadDetails->columnWidth(1) +
                               2 * SGLoadDetails->frameWidth());
  const TUnitConvFamily& temperature = FUnits.TemperatureUnit();
  LblLoadRoomTemperature->setText(Q(temperature.SIToString(FColdRoom->T_room, ProgramFormatSettings()) + " " +
                                    temperature.UnitString()));
  // FColdRoom holds the humidity as a fraction and the run time in seconds: 0.85 reads "85.0 %"
  // and 64800 s reads "18.0 h" with a point as the decimal sign.
  LblLoadHumidity->setText(Q(FloatToStrFixed(FColdRoom->RH_room * 100.0, 1, ProgramFormatSettings()) + " %"));
  LblLoadHours->setText(Q(FloatToStrFixed(FColdRoom->TauRun / 3600.0, 1, ProgramFormatSettings()) + " h"));
}

void TCommercialColdRoomDlg::PrepareConditionsStep() {
  // Without a selection there are no operating conditions to fill in, and NextClicked accepts the
  // last step as it is.
  if (FCCSelection == nullptr)
    return;
  // The data of the entry is the refrigerant's number, the text just its caption. With an empty
  // list the refrigerant already in the selection is kept.
  const std::string refrigerant = CBRefrigerant->currentIndex() >= 0
                                      ? CBRefrigerant->currentData().toString().toStdString()
                                      : FCCSelection->OperatingConditions().Refrigerant();
  // The conditions are first put into the selection and then shown by the frame; the other way
  // round the frame would display the old ones. FProposedAmbient goes along so that an ambient of
  // the engineer's own can be told from a proposed one.
  ColdRoomConditionsFromLoad(*FColdRoom, refrigerant, FCCSelection->OperatingConditions(), FProposedAmbient);
  FOpCond->SetOperatingConditions();
}

// ---- step 3 ----

void TCommercialColdRoomDlg::RegionChanged() {
  // Applies everything that depends on the region: frequency, visible ranges, the first range's
  // caption, the connection type and, last, the refrigerants.
  const TColdRoomRegionView view = ColdRoomRegionView(Region());
  // Both buttons are set because a checked button of an exclusive pair cannot be switched off by
  // setChecked(false); checking the other one does that. A frequency other than 60 counts as 50.
  RB60->setChecked(view.Frequency == 60);
  RB50->setChecked(view.Frequency != 60);
  for (QWidget* w : FSlimRow)
    w->setVisible(view.USorCanada);
  for (QWidget* w : FPlusRow)
    w->setVisible(!view.USorCanada);
  for (QWidget* w : FSlimPackRow)
    w->setVisible(!view.USorCanada);
  RBQuellixPlusNewGen->setText(Q(view.FirstRangeCaption));
  // The range and the connection are changed silently, so the refrigerant list is rebuilt once at
  // the end and not already by the range button.
  FInternalCall = true;
  // For the USA and Canada the first range is checked whatever was chosen before, as the slim pack
  // row has just been hidden and its button could still be the checked one.
  if (view.USorCanada)
    RBQuellixPlusNewGen->setChecked(true);
  // The current choice is passed in with the region's connection standard. A negative answer
  // leaves the list alone.
  const int connection = ColdRoomConnectionIndex(FServices.Connections, view.AnsiConnection,
                                                 CBConnectionFamily->currentIndex());
  if (connection >= 0)
    CBConnectionFamily->setCurrentIndex(connection);
  FInternalCall = false;
  RebuildRefrigerants();
}

// Gives the name used by the system data, not the translated text on screen; it is empty while no
// region is selected.
std::string TCommercialColdRoomDlg::Region() const { return CBRegions->currentData().toString().toStdString(); }

// Finds a region by its untranslated name in the item data, or returns -1.
int TCommercialColdRoomDlg::RegionIndex(const std::string& Name) const {
  for (int i = 0; i < CBRegions->count(); ++i)
    if (SameText(CBRegions->itemData(i).toString().toStdString(), Name))
      return i;
  return -1;
}

// The number of the chosen range: 0 for the first button, 1 for the slim pack, 2 otherwise. A
// hidden slim pack button does not count. isHidden is used and not isVisible because a button is
// also not visible while its page or the dialog is closed, and GetValues may ask just then.
int TCommercialColdRoomDlg::RangeRadio() const {
  if (RBQuellixPlusNewGen->isChecked())
    return 0;
  return RBQuellixSlimPack->isChecked() && !RBQuellixSlimPack->isHidden() ? 1 : 2;
}

// Values other than 0 and 1 select the last button. The old state of FInternalCall is put back, so
// a caller that has set it keeps its protection.
void TCommercialColdRoomDlg::SetRangeRadio(int Radio) {
  const bool was = FInternalCall;
  FInternalCall = true;
  (Radio == 0 ? RBQuellixPlusNewGen : Radio == 1 ? RBQuellixSlimPack : RBQuellix)->setChecked(true);
  FInternalCall = was;
}

// Builds the refrigerant list from the allowed refrigerants, the condensing units for the region's
// frequency, and the region, range and room temperature.
void TCommercialColdRoomDlg::RebuildRefrigerants() {
  // Taken before the list is cleared, so that the choice can be made again if the new list allows
  // it.
  const std::string previous = CBRefrigerant->currentData().toString().toStdString();
  const std::string region = Region();
  const TColdRoomRegionView view = ColdRoomRegionView(region);
  TColdRoomUnitCriteria criteria;
  criteria.Region = region;
  criteria.LowTemperature = FColdRoom->T_room < ColdRoomLowTemperatureLimit;
  // The first of the priority ranges is the one searched, so the list returned for a range button
  // must not be empty.
  criteria.Range = ColdRoomPriorityRanges(view.USorCanada, RangeRadio()).front();
  std::vector<TColdRoomRefrigerant> offered;
  // Without a database nothing is offered and the box stays empty; PrepareConditionsStep then
  // falls back on the selection's refrigerant.
  if (FServices.Database != nullptr)
    offered = ColdRoomRefrigerants(
        FAllowedRefrig,
        FServices.Database->GetCondUnits(view.Frequency == 60 ? TPowerSupply::ps60Hz : TPowerSupply::ps50Hz),
        criteria);
  const bool was = FInternalCall;
  FInternalCall = true;
  CBRefrigerant->clear();
  for (const TColdRoomRefrigerant& r : offered)
    CBRefrigerant->addItem(Q(r.Text), Q(r.RNumber));
  CBRefrigerant->setCurrentIndex(ColdRoomRefrigerantIndex(offered, previous, criteria.LowTemperature));
  FInternalCall = was;
}

// ---- step 2 ----

void TCommercialColdRoomDlg::UpdateEnabled() {
  // Shows either the standard-panel fields or the custom table, and greys out what the current
  // choices do not use. It changes no values, so its signals are connected without a guard.
  const bool standard = RBStandardPanels->isChecked();
  FStandardPanelControls->setVisible(standard);
  SGHeatTransferCustom->setVisible(!standard);
  // With door openings the rate field is locked but still shows the value DoorOpeningsChanged puts
  // there.
  const bool door = RBDoorOpenings->isChecked();
  CBDoorOpenings->setEnabled(door);
  EditAirExchangeRate->setEnabled(!door);
  // The total mass in the room is asked for only with goods that respire.
  const bool respire = ColdRoomGoodsRespire(FCatalog->GoodsAt(CBGoodsType->currentIndex()));
  EditGoodsMass->setEnabled(respire);
  FLblGoodsMass->setEnabled(respire);
  FLblRespiration->setEnabled(respire);
}

void TCommercialColdRoomDlg::UpdateDefrost() {
  // Skips signals sent while the constructor writes its defaults. Once the dialog is created, the
  // method also runs during WriteInputs, where FInternalCall is set as well.
  if (!FCreated && FInternalCall)
    return;
  // The decision is made outside the dialog from the check box, the wanted kind and the room
  // temperature; the lines below only carry it over to the widgets.
  const TColdRoomDefrostState state =
      ColdRoomDefrostState(CBDefrost->isChecked(), RBElectricDefrost->isChecked(), EditTRoom->ValueInSI());
  const bool was = FInternalCall;
  FInternalCall = true;
  RBNaturalDefrost->setEnabled(state.NaturalEnabled);
  RBElectricDefrost->setEnabled(state.Enabled);
  // With defrost switched off the radio buttons keep their setting, so the earlier kind is still
  // there when it is switched on again.
  if (state.Enabled)
    (state.Electric ? RBElectricDefrost : RBNaturalDefrost)->setChecked(true);
  for (QWidget* w : FDefrostControls)
    w->setEnabled(state.Enabled);
  EditDefrostPower->setEnabled(state.PowerEnabled);
  FLblDefrostPower->setEnabled(state.PowerEnabled);
  FInternalCall = was;
}

// Fills the thickness list for the chosen panel type, in the diameter unit, and selects the first
// entry. A caller that wants another thickness must set it after this call. Without a family the
// list stays empty.
void TCommercialColdRoomDlg::PanelTypeChanged() {
  const TStandardWallPanelFamily* family = FCatalog->Family(CBPanelType->currentIndex());
  const bool was = FInternalCall;
  FInternalCall = true;
  CBPanelThickness->clear();
  if (family != nullptr) {
    const TUnitConvFamily& thickness = FUnits.DiameterUnit();
    for (int i = 0; i < family->Count(); ++i)
      CBPanelThickness->addItem(Q(thickness.SIToString(family->Items(i).Thickness, ProgramFormatSettings())));
    CBPanelThickness->setCurrentIndex(0);
  }
  FInternalCall = was;
}

// Shows the suggested air exchange for the current room while door openings are chosen. During
// WriteInputs it does nothing, because the suggestion would be made from fields that are only
// partly written.
void TCommercialColdRoomDlg::DoorOpeningsChanged() {
  if (FInternalCall || !RBDoorOpenings->isChecked())
    return;
  EditAirExchangeRate->SetValueInSI(ColdRoomSuggestedAirExchange(ReadInputs(), *FCatalog));
}

// FCustom keeps the exact SI values, and the cells show them converted and rounded: three decimals
// for the conductivity in column 2, one for thickness and temperature. Since ReadInputs takes
// FCustom and not the cells, showing a value does not round it.
void TCommercialColdRoomDlg::FillCustomGrid(const TColdRoomWizardInputs& Inputs) {
  FCustom = Inputs.Custom;
  const bool was = FInternalCall;
  // Setting an item emits cellChanged, and CustomCellChanged would store the rounded text back
  // into FCustom.
  FInternalCall = true;
  const TUnitConvFamily* families[3] = {&FUnits.DiameterUnit(), &FUnits.ThermalConductivityUnit(),
                                        &FUnits.TemperatureUnit()};
  for (int r = 0; r < ColdRoomSurfaceCount; ++r) {
    const TColdRoomSurfaceInput& row = FCustom[static_cast<std::size_t>(r)];
    const double values[3] = {row.Thickness, row.Lambda, row.TAmbient};
    for (int c = 0; c < 3; ++c) {
      const double shown = families[c]->SIToUnit(values[c]);
      auto* item = new QTableWidgetItem(Q(FloatToStrFixed(shown, c == 1 ? 3 : 1, ProgramFormatSettings())));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      SGHeatTransferCustom->setItem(r + 2, c + 1, item);
    }
  }
  FInternalCall = was;
}

void TCommercialColdRoomDlg::CustomCellChanged(int Row, int Column) {
  // Rows 0 and 1 are headings and column 0 holds the captions, so surface 0 starts at row 2.
  if (FInternalCall || Row < 2 || Column < 1)
    return;
  const std::size_t surface = static_cast<std::size_t>(Row - 2);
  // The text is read in the program's number format; anything that is not a number gives an empty
  // optional.
  const std::optional<double> typed =
      TryStrToFloat(SGHeatTransferCustom->item(Row, Column)->text().trimmed().toStdString(), ProgramFormatSettings());
  const TUnitConvFamily& unit = Column == 1   ? FUnits.DiameterUnit()
                                : Column == 2 ? FUnits.ThermalConductivityUnit()
                                              : FUnits.TemperatureUnit();
  // Converted before the check, so the limits are the same whatever unit the user works in. The
  // value is dereferenced below after ColdRoomCustomCellValid agrees, so that function must refuse
  // an empty optional.
  const std::optional<double> si = typed ? std::optional<double>(unit.UnitToSI(*typed)) : std::nullopt;
  if (ColdRoomCustomCellValid(Column, si)) {
    TColdRoomSurfaceInput& row = FCustom[surface];
    (Column == 1 ? row.Thickness : Column == 2 ? row.Lambda : row.TAmbient) = *si;
    return;
  }
  // A refused value: the cell shows what it held before.
  TColdRoomWizardInputs inputs;
  // FCustom has not taken the refused value, so refilling the table from it brings the old text
  // back. This is done before the message is shown.
  inputs.Custom = FCustom;
  FillCustomGrid(inputs);
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                           Column == 3 ? fp::tr("The temperature must lie between -40 and 50 °C.")
                                       : fp::tr("The value must be a number of at least 0."));
}

// ---- the inputs ----

TColdRoomWizardInputs TCommercialColdRoomDlg::ReadInputs() const {
  // Collects the fields as they stand without changing any widget. Percent, hours and minutes stay
  // in the units of the fields, unlike in the value wizard, which keeps fractions and seconds; the
  // room itself holds fractions and seconds too.
  TColdRoomWizardInputs in;
  in.Length = EditLength->ValueInSI();
  in.Width = EditWidth->ValueInSI();
  in.Height = EditHeight->ValueInSI();
  in.InnerDimensions = RBInnerDim->isChecked();
  in.TRoom = EditTRoom->ValueInSI();
  in.RHRoomPct = EditRHRoom->ValueInSI();
  in.WorkingHours = EditWorkingHours->ValueInSI();
  in.StandardPanels = RBStandardPanels->isChecked();
  in.PanelType = CBPanelType->currentIndex();
  in.PanelThickness = CBPanelThickness->currentIndex();
  in.TSurroundings = EditTRoomSurroundings->ValueInSI();
  in.TFloor = EditTFloorSurroundings->ValueInSI();
  // Taken from the stored table values, which are unrounded and have passed the check in
  // CustomCellChanged.
  in.Custom = FCustom;
  in.FloorInsulated = CBFloor->isChecked();
  in.RHInfiltrationPct = EditRHRoomInfiltration->ValueInSI();
  in.TInfiltration = EditTRoomInfiltration->ValueInSI();
  in.DoorOpenings = RBDoorOpenings->isChecked();
  in.DoorFrequency = CBDoorOpenings->currentIndex();
  in.AirExchangeRate = EditAirExchangeRate->ValueInSI();
  in.GoodsType = CBGoodsType->currentIndex();
  in.GoodsPerDay = EditGoodsExchangeMass->ValueInSI();
  in.GoodsMass = EditGoodsMass->ValueInSI();
  in.TInlet = EditInletTemperature->ValueInSI();
  in.Lights = EditLights->ValueInSI();
  in.Fans = EditFans->ValueInSI();
  in.Other = EditOther->ValueInSI();
  in.PeopleHours = EditPeople->ValueInSI();
  in.Defrost = CBDefrost->isChecked();
  in.ElectricDefrost = RBElectricDefrost->isChecked();
  in.DefrostPower = EditDefrostPower->ValueInSI();
  in.NumDefrosts = EditNumDefrosts->ValueInSI();
  in.DefrostMinutes = EditDefrostTime->ValueInSI();
  return in;
}

// The inverse of ReadInputs. Handlers that test FInternalCall stay quiet while the fields are
// written one by one, and what they would have done is made up for at the right moment, here or by
// the caller.
void TCommercialColdRoomDlg::WriteInputs(const TColdRoomWizardInputs& Inputs) {
  const bool was = FInternalCall;
  FInternalCall = true;
  EditLength->SetValueInSI(Inputs.Length);
  EditWidth->SetValueInSI(Inputs.Width);
  EditHeight->SetValueInSI(Inputs.Height);
  (Inputs.InnerDimensions ? RBInnerDim : RBOuterDim)->setChecked(true);
  EditTRoom->SetValueInSI(Inputs.TRoom);
  EditRHRoom->SetValueInSI(Inputs.RHRoomPct);
  EditWorkingHours->SetValueInSI(Inputs.WorkingHours);
  (Inputs.StandardPanels ? RBStandardPanels : RBCustomPanels)->setChecked(true);
  // Keeps a stored index inside the list: with 4 entries, 9 becomes 3 and -1 becomes 0.
  CBPanelType->setCurrentIndex(std::max(0, std::min(Inputs.PanelType, CBPanelType->count() - 1)));
  // Called by hand because the handler is silenced, and before the thickness is set: the list is
  // refilled here with the first entry selected, so an index set earlier would be lost.
  PanelTypeChanged();
  CBPanelThickness->setCurrentIndex(std::max(0, std::min(Inputs.PanelThickness, CBPanelThickness->count() - 1)));
  EditTRoomSurroundings->SetValueInSI(Inputs.TSurroundings);
  EditTFloorSurroundings->SetValueInSI(Inputs.TFloor);
  // Also copies the table values into FCustom, where ReadInputs finds them.
  FillCustomGrid(Inputs);
  CBFloor->setChecked(Inputs.FloorInsulated);
  EditRHRoomInfiltration->SetValueInSI(Inputs.RHInfiltrationPct);
  EditTRoomInfiltration->SetValueInSI(Inputs.TInfiltration);
  (Inputs.DoorOpenings ? RBDoorOpenings : RBAirExchangeRate)->setChecked(true);
  CBDoorOpenings->setCurrentIndex(std::clamp(Inputs.DoorFrequency, 0, 2));
  EditAirExchangeRate->SetValueInSI(Inputs.AirExchangeRate);
  CBGoodsType->setCurrentIndex(std::max(0, std::min(Inputs.GoodsType, CBGoodsType->count() - 1)));
  EditGoodsExchangeMass->SetValueInSI(Inputs.GoodsPerDay);
  EditGoodsMass->SetValueInSI(Inputs.GoodsMass);
  EditInletTemperature->SetValueInSI(Inputs.TInlet);
  EditLights->SetValueInSI(Inputs.Lights);
  EditFans->SetValueInSI(Inputs.Fans);
  EditOther->SetValueInSI(Inputs.Other);
  EditPeople->SetValueInSI(Inputs.PeopleHours);
  CBDefrost->setChecked(Inputs.Defrost);
  (Inputs.ElectricDefrost ? RBElectricDefrost : RBNaturalDefrost)->setChecked(true);
  EditDefrostPower->SetValueInSI(Inputs.DefrostPower);
  EditNumDefrosts->SetValueInSI(Inputs.NumDefrosts);
  EditDefrostTime->SetValueInSI(Inputs.DefrostMinutes);
  // The flag is put back first: while FCreated is false, UpdateDefrost returns at once as long as
  // the flag is set, and the constructor's defaults would leave the defrost fields unadjusted.
  FInternalCall = was;
  UpdateEnabled();
  UpdateDefrost();
}

// ---- the interfaces ----

void TCommercialColdRoomDlg::SetValues(TCCSelection& ACCSelection, TCommercialColdRoom& ASubSys, int AStep) {
  // Keeps pointers to both objects, so they must outlive the dialog. The room is edited in the
  // copy FColdRoom and returned by GetValues, while the operating conditions are written straight
  // into ACCSelection as the steps go on.
  FSubSys = &ASubSys;
  FCCSelection = &ACCSelection;
  FColdRoom->Assign(ASubSys.ColdRoom());
  // A room the wizard defined before (it has its ranges) comes with the conditions its unit was
  // searched at: an ambient other than the one proposed for the room as it is was the engineer's.
  FProposedAmbient.reset();
  if (ASubSys.PriorityRange().Count() > 0)
    FProposedAmbient = ColdRoomCondenserAmbient(ASubSys.ColdRoom());
  (ASubSys.Brass ? RBBrass : RBStainless)->setChecked(true);
  WriteInputs(ColdRoomInputsFromRoom(*FColdRoom, *FCatalog));
  // A start step of 0 or less means the first step, and one beyond the last is cut to it: 9
  // becomes 4.
  FStep = AStep > 0 ? std::min(AStep, ColdRoomWizardSteps) : 1;
  // The frame needs its selection before it can show any conditions, so this precedes the two
  // calls below.
  FOpCond->SetSelection(FCCSelection);
  FOpCond->SetOperatingConditions();
  FOpCond->UpdateCBWidths();
  CBConnectionFamily->clear();
  for (const TColdRoomConnectionChoice& choice : FServices.Connections)
    CBConnectionFamily->addItem(Q(choice.Text));
  // The entry that matches the room's own connection is selected, otherwise the first one, and
  // none when there are no connections.
  const int roomConnection = ColdRoomConnectionOfRoom(FServices.Connections, ASubSys.SubSysConnectionCode());
  CBConnectionFamily->setCurrentIndex(roomConnection >= 0 ? roomConnection : FServices.Connections.empty() ? -1 : 0);
  ShowStep();
  // WriteInputs kept this handler quiet, so the suggested rate is worked out now that the fields
  // are complete.
  DoorOpeningsChanged();
  // A wizard run again at a later step shows what that step is built from.
  if (FStep >= 3)
    PrepareUnitStep();
  // Step 4 needs both preparations in this order, because the refrigerant list and the load it is
  // built from come from PrepareUnitStep.
  if (FStep == 4)
    PrepareConditionsStep();
}

// Meant for after OK. The fields are read once more and copied into the caller's room; the search
// choices follow only if SetValues has given a selection.
void TCommercialColdRoomDlg::GetValues(TCommercialColdRoom& ASubSys) {
  TColdRoomWizardInputs inputs = ReadInputs();
  ColdRoomInputsToRoom(inputs, *FCatalog, *FColdRoom);
  ASubSys.ColdRoom().Assign(*FColdRoom);
  if (FCCSelection == nullptr)
    return;
  FOpCond->GetOperatingConditions();
  TColdRoomSearchChoice choice;
  choice.Region = Region();
  // The refrigerant comes from the operating conditions, where PrepareConditionsStep has put it,
  // and not from the list of step 3.
  choice.Refrigerant = FCCSelection->OperatingConditions().Refrigerant();
  choice.Frequency = RB60->isChecked() ? 60 : 50;
  choice.RangeRadio = RangeRadio();
  choice.Brass = RBBrass->isChecked();
  const int connection = CBConnectionFamily->currentIndex();
  // The combo index is used as an index into the service's vector, so it is checked at both ends;
  // -1 means that nothing is selected. The holder stays owned by FServices and choice merely
  // points to it.
  if (connection >= 0 && connection < static_cast<int>(FServices.Connections.size()))
    choice.Connection = FServices.Connections[static_cast<std::size_t>(connection)].Holder.get();
  ColdRoomTakeSearch(ASubSys, *FCCSelection, choice);
}

// Works on a local copy of the inputs, so cancelling the value wizard leaves the fields as they
// were.
void TCommercialColdRoomDlg::WizardClicked() {
  TColdRoomWizardInputs inputs = ReadInputs();
  // A value wizard supplied by the caller replaces the built-in dialog and works on the inputs
  // directly. The built-in one has its own set of values, so they are converted before and after
  // it.
  if (FServices.ValueWizard) {
    if (!FServices.ValueWizard(inputs, *FCatalog))
      return;
  } else {
    TColdRoomWizardValues values = ColdRoomValueWizardValues(inputs);
    if (!RunColdRoomValueWizard(this, FUnits, values))
      return;
    TakeColdRoomValueWizardValues(values, inputs);
  }
  // Runs after the wizard's values are in, so that the suggested loads belong to the new room, and
  // before the fields are written.
  SuggestColdRoomLoads(inputs, *FCatalog);
  WriteInputs(inputs);
  // The step is set directly, without NextClicked, since step 2 needs no preparation beyond the
  // fields just written.
  FStep = 2;
  ShowStep();
}

void TCommercialColdRoomDlg::HelpClicked() {
  std::error_code ec;
  const std::string& document = FServices.HelpDocument;
  // The tests run from left to right and stop at the first failure: a path is given, it is an
  // existing ordinary file, an opener is set, and the opener reports success. With ec passed, a
  // file system error gives false instead of an exception. Whichever test fails, the user gets the
  // same message.
  const bool opened = !document.empty() && std::filesystem::is_regular_file(document, ec) &&
                      FServices.OpenDocument && FServices.OpenDocument(document);
  if (!opened)
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             TrFormat("The help document \"%s\" could not be opened.", {document}));
}

void TCommercialColdRoomDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // The flag limits the fitting to the first showing, so a size chosen later by the user is kept.
  if (!FFittedToScreen) {
    FFittedToScreen = true;
    FitWizardToWorkArea(*this, *LblCaption, *BtnPrev, *BtnNext);
  }
}

} // namespace fp
