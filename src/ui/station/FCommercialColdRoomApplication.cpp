/*
 * Runs a cold room's page in two views: a summary of unit, controller, lines and room conditions,
 * and a manual view with the sub-pages as tabs. The sub-pages exist in both; in the summary they
 * stay hidden and lend single controls through TBorrowedControl, which remembers where a control
 * came from. BuildColdRoomPageContents sets the order: release the old contents, InitFrame,
 * sub-pages, placing, showing. Changes in a sub-page go to FPresenter, which works on the pages
 * through IColdRoomSubPages. FManual tells which view is on and stops the summary's lending and
 * sizing in the manual view.
 */
#include "ui/station/FCommercialColdRoomApplication.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "compressors/CCompressorModel.h"
#include "properties/UCatalogueText.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CRoomControllerSelection.h"
#include "session/CResultColumns.h"
#include "session/CSelectionGridItem.h"
#include "ui/compressor/FNewCCComponent.h"
#include "ui/compressor/FSelectedCCComponentDetails.h"
#include "ui/foundation/CItemsPageControl.h"
#include "ui/line/FNewLine.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/station/DConfirmEditSelections.h"
#include "ui/station/FColdRoomDetails.h"
#include "ui/station/FNewRoomController.h"
#include "ui/foundation/UFlowLayout.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


constexpr QSize BadgeSize(72, 54);

// The badge pictures: a condensing unit (housing, fan and the range's colour band) or a
// controller (case and display); a missing one is drawn grey and crossed out.
QIcon BadgePicture(bool Controller, int Index, bool Missing) {
  QPixmap pixmap(BadgeSize);
  // A new pixmap has undefined contents, so it is cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  static const QColor rangeColours[] = {QColor(0, 114, 188), QColor(0, 150, 136), QColor(94, 53, 177),
                                        QColor(96, 125, 139)};
  const QColor body = Missing ? QColor(200, 200, 200) : QColor(236, 239, 241);
  // Four colours exist, and the index is held to 0 to 3: an index of 5 takes the last colour
  // instead of reading past the array.
  const QColor accent = Missing ? QColor(150, 150, 150) : rangeColours[std::clamp(Index, 0, 3)];
  p.setPen(QPen(QColor(84, 84, 84), 1.5));
  if (!Controller) {
    const QRectF housing(4, 6, 64, 42);
    p.setBrush(body);
    p.drawRoundedRect(housing, 4, 4);
    p.setBrush(accent);
    p.drawRect(QRectF(4, 6, 64, 7));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 31), 13, 13);
    p.drawLine(QPointF(24, 18), QPointF(24, 44));
    p.drawLine(QPointF(11, 31), QPointF(37, 31));
    for (int y = 22; y <= 42; y += 5)
      p.drawLine(QPointF(44, y), QPointF(62, y));
  } else {
    const QRectF box(14, 4, 44, 46);
    p.setBrush(body);
    p.drawRoundedRect(box, 4, 4);
    p.setBrush(Missing ? QColor(170, 170, 170) : QColor(33, 33, 33));
    p.drawRect(QRectF(20, 10, 32, 14));
    if (!Missing) {
      p.setPen(QColor(118, 255, 3));
      QFont font = p.font();
      font.setPixelSize(10);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRectF(20, 10, 32, 14), Qt::AlignCenter, Index == 0 ? QStringLiteral("101") : QStringLiteral("103"));
      // The display's text was drawn with a green pen; the dots below need the grey outline again.
      p.setPen(QPen(QColor(84, 84, 84), 1.5));
    }
    p.setBrush(accent);
    for (int i = 0; i < 3; ++i)
      p.drawEllipse(QPointF(26 + 10 * i, 36), 3.5, 3.5);
  }
  if (Missing) {
    p.setPen(QPen(QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 8), QPointF(62, 48));
    p.drawLine(QPointF(62, 8), QPointF(10, 48));
  }
  QIcon icon(pixmap);
  // A missing unit's button is disabled: its picture stays as drawn, not greyed out.
  icon.addPixmap(pixmap, QIcon::Disabled);
  return icon;
}

QToolButton* NewBadgeButton(QWidget* Parent, const char* Name) {
  auto* button = new QToolButton(Parent);
  button->setObjectName(QLatin1String(Name));
  button->setIconSize(BadgeSize);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return button;
}

QLabel* NewCentredLabel(QWidget* Parent, const QString& Text = {}) {
  auto* label = new QLabel(Text, Parent);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  return label;
}

// The box layout that holds Control, searched through nested layouts; Index its place.
QBoxLayout* BoxLayoutHolding(QLayout* Layout, QWidget* Control, int& Index) {
  // Only layouts nested in layouts are searched, not the layouts of child widgets. Index has a
  // meaning only when a layout is returned: a control held by a grid layout sets it too, but the
  // cast then gives null.
  if (Layout == nullptr)
    return nullptr;
  for (int i = 0; i < Layout->count(); ++i) {
    QLayoutItem* item = Layout->itemAt(i);
    if (item->widget() == Control) {
      Index = i;
      return qobject_cast<QBoxLayout*>(Layout);
    }
    if (QBoxLayout* inner = BoxLayoutHolding(item->layout(), Control, Index))
      return inner;
  }
  return nullptr;
}

int TotalColumnWidth(const QTableWidget& Grid) {
  int width = 0;
  for (int c = 0; c < Grid.columnCount(); ++c)
    width += Grid.columnWidth(c);
  return width;
}

} // namespace

// ---- lending controls ----

void TBorrowedControl::Borrow(QWidget* Control, QBoxLayout* Into, int Stretch, int At) {
  // Whatever was lent before goes home first. Borrowing the same control twice therefore notes its
  // true home again, not the borrowing panel; FillControllerBlock relies on this when it borrows
  // the grid at each refill.
  GiveBack();
  if (Control == nullptr || Into == nullptr)
    return;
  FControl = Control;
  FHome = Control->parentWidget();
  FHomeLayout = nullptr;
  FHomeIndex = -1;
  FHomeStretch = 0;
  // A splitter orders its children by index and has no box layout to search, so it is handled
  // apart from the other parents.
  if (auto* splitter = qobject_cast<QSplitter*>(FHome.data())) {
    FHomeIndex = splitter->indexOf(Control);
  } else if (FHome != nullptr) {
    int index = -1;
    if (QBoxLayout* layout = BoxLayoutHolding(FHome->layout(), Control, index)) {
      FHomeLayout = layout;
      FHomeIndex = index;
      FHomeStretch = layout->stretch(index);
    }
  }
  // The control's own hidden flag is noted, not whether it can be seen: on a sub-page behind the
  // summary it is out of sight in any case.
  FHomeHidden = Control->isHidden();
  // insertWidget also gives the control a new parent, so its old place must have been noted by
  // now. A negative At appends it.
  Into->insertWidget(At, Control, Stretch);
  Control->show();
  FLent = true;
}

void TBorrowedControl::GiveBack() {
  // With nothing lent only the flag is cleared, so callers need not ask before they give back.
  if (!Lent()) {
    FLent = false;
    return;
  }
  FLent = false;
  QWidget* control = FControl;
  if (auto* splitter = qobject_cast<QSplitter*>(FHome.data())) {
    // The splitter may hold fewer children than when the control left. An index of 2 with one
    // child remaining becomes 1, the end.
    splitter->insertWidget(std::clamp(FHomeIndex, 0, splitter->count()), control);
  } else if (FHomeLayout != nullptr) {
    control->setParent(FHome);
    // A page may put its own control back in place as soon as it is its child again.
    int index = -1;
    if (BoxLayoutHolding(FHome->layout(), control, index) == nullptr)
      FHomeLayout->insertWidget(std::clamp(FHomeIndex, 0, FHomeLayout->count()), control, FHomeStretch);
  } else if (FHome != nullptr) {
    // A home with neither splitter nor box layout gets its child back, but there is no place in a
    // layout to restore.
    control->setParent(FHome);
  }
  // Changing the parent hides a widget, so the state it had before the loan is set again in all
  // three cases.
  control->setVisible(!FHomeHidden);
}

// Unlike GiveBack this deletes the lent control where it stands. It is meant for the end of the
// page, when the control's home is about to go as well.
void TBorrowedControl::Discard() {
  if (Lent())
    delete FControl.data();
  FLent = false;
}

// ---- the page ----

TFrameCommercialColdRoom::TFrameCommercialColdRoom(QWidget* Parent, TUnitController& Units,
                                                   const TVarnoltRefrigerantList* Refrigerants,
                                                   TColumnHandlerList* Columns)
    : TSelectionFrame(Parent), FUnits(Units), FRefrigerants(Refrigerants), FColumns(Columns),
      FItemList(std::make_unique<TSelectionGridItemList>()) {
  BuildControls();
  // Held as a function so that the question can be replaced. EditSelections expects 0 for the
  // wizard, 1 for manual and 2 for cancel.
  RunConfirmEdit = [this] {
    TConfirmEditSelectionsDlg dialog(this);
    return ConfirmEditChoice(dialog.exec());
  };
}

TFrameCommercialColdRoom::~TFrameCommercialColdRoom() {
  // Set before anything is deleted: the handlers for tabs, conditions and picked units ask
  // Deleting() and then do nothing with pages that are going away.
  SetDeleting(true);
  // Nothing is put back into pages that go with the page (a window being closed does not take
  // new children): the borrowed blocks go first, then the pages.
  FOverlayControl.Discard();
  FLiquidPanel.Discard();
  FSuctionPanel.Discard();
  FControllerGrid.Discard();
  FRoomDetailPanel.Discard();
  // Deleted by hand while the members of this class still exist, since the sub-pages hold
  // references and callbacks to them.
  delete PCSubSystem;
  PCSubSystem = nullptr;
}

// Creates the widgets once; they hold no room data yet. PanelBack is the summary and PCSubSystem
// the manual view. They share one layout, and the page shows one of them at a time.
void TFrameCommercialColdRoom::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PanelBack = new QWidget(this);
  PanelBack->setObjectName(QStringLiteral("PanelBack"));
  layout->addWidget(PanelBack);
  PCSubSystem = new TItemsPageControl(this);
  PCSubSystem->setObjectName(QStringLiteral("PCSubSystem"));
  // The sub-pages use every tab position and belong to the room: none is moved or closed here.
  PCSubSystem->SetFirstAndLastPageReserved(false);
  PCSubSystem->SetMoveTabs(false);
  PCSubSystem->setTabsClosable(false);
  PCSubSystem->hide();
  layout->addWidget(PCSubSystem);
  connect(PCSubSystem, &QTabWidget::currentChanged, this, [this](int Index) { SubPageChanged(Index); });

  auto* backLayout = new QVBoxLayout(PanelBack);
  backLayout->setContentsMargins(0, 0, 0, 0);
  backLayout->setSpacing(0);
  Panel1 = new QWidget(PanelBack);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAutoFillBackground(true);
  QPalette barPalette = Panel1->palette();
  barPalette.setColor(QPalette::Window, barPalette.color(QPalette::Button));
  Panel1->setPalette(barPalette);
  auto* barLayout = new QHBoxLayout(Panel1);
  barLayout->setContentsMargins(8, 4, 8, 4);
  BtnEditSelections = new QPushButton(Q(fp::tr("Edit selections...")), Panel1);
  BtnEditSelections->setObjectName(QStringLiteral("BtnEditSelections"));
  Label2 = new QLabel(Q(fp::tr("Selected cold room components. Click on each component to see details, select "
                               "spare parts, code number, etc.")),
                      Panel1);
  barLayout->addWidget(BtnEditSelections);
  barLayout->addSpacing(12);
  barLayout->addWidget(Label2, 1);
  backLayout->addWidget(Panel1);

  PanelClient = new QWidget(PanelBack);
  PanelClient->setObjectName(QStringLiteral("PanelClient"));
  backLayout->addWidget(PanelClient, 1);
  auto* clientLayout = new QVBoxLayout(PanelClient);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  SplitterCU = new QSplitter(Qt::Vertical, PanelClient);
  SplitterCU->setChildrenCollapsible(false);
  clientLayout->addWidget(SplitterCU);

  SBSelections = new QScrollArea(SplitterCU);
  SBSelections->setObjectName(QStringLiteral("SBSelections"));
  SBSelections->setFrameShape(QFrame::NoFrame);
  SBSelections->setWidgetResizable(true);
  auto* panelTop = new QWidget();
  panelTop->setObjectName(QStringLiteral("PanelTop"));
  // The blocks stand in one row where the page is wide enough; on a laptop's screen the line
  // grids wrap below the unit and the controller instead of scrolling sideways.
  auto* topLayout = new TFlowLayout(panelTop, 6);
  topLayout->setContentsMargins(4, 4, 4, 4);
  SBSelections->setWidget(panelTop);

  QFont bold = font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.1);

  // The condensing-unit block.
  PanelCUDetailsLeft = new QWidget(panelTop);
  PanelCUDetailsLeft->setObjectName(QStringLiteral("PanelCUDetailsLeft"));
  auto* cuLayout = new QVBoxLayout(PanelCUDetailsLeft);
  cuLayout->setContentsMargins(0, 0, 0, 0);
  cuLayout->setSpacing(2);
  PanelCUTop = new QWidget(PanelCUDetailsLeft);
  auto* cuTop = new QVBoxLayout(PanelCUTop);
  cuTop->setContentsMargins(2, 2, 2, 2);
  cuTop->setSpacing(1);
  LblCUHeader = NewCentredLabel(PanelCUTop, Q(fp::tr("Condensing unit")));
  LblCUHeader->setFont(bold);
  BtnCU = NewBadgeButton(PanelCUTop, "BtnCU");
  BtnCU->setToolTip(Q(fp::tr("Details of the condensing unit")));
  LblRange = NewCentredLabel(PanelCUTop);
  LblRange->setObjectName(QStringLiteral("LblRange"));
  LblModel = NewCentredLabel(PanelCUTop);
  LblModel->setObjectName(QStringLiteral("LblModel"));
  cuTop->addWidget(LblCUHeader);
  cuTop->addWidget(BtnCU, 0, Qt::AlignHCenter);
  cuTop->addWidget(LblRange);
  cuTop->addWidget(LblModel);
  cuTop->addStretch(1);
  SGCUDetails = new QTableWidget(PanelCUDetailsLeft);
  SGCUDetails->setObjectName(QStringLiteral("SGCUDetails"));
  SGCUDetails->setColumnCount(2);
  SGCUDetails->horizontalHeader()->hide();
  SGCUDetails->verticalHeader()->hide();
  SGCUDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGCUDetails->setSelectionMode(QAbstractItemView::NoSelection);
  SGCUDetails->setFocusPolicy(Qt::NoFocus);
  SGCUDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGCUDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGCUDetails->horizontalHeader()->setStretchLastSection(true);
  cuLayout->addWidget(PanelCUTop);
  cuLayout->addWidget(SGCUDetails);
  cuLayout->addStretch(1);
  topLayout->addWidget(PanelCUDetailsLeft);

  // The controller block; the controller page lends its grid.
  PanelController = new QWidget(panelTop);
  PanelController->setObjectName(QStringLiteral("PanelController"));
  auto* ctrlLayout = new QVBoxLayout(PanelController);
  ctrlLayout->setContentsMargins(0, 0, 0, 0);
  ctrlLayout->setSpacing(2);
  PanelControllerTop = new QWidget(PanelController);
  auto* ctrlTop = new QVBoxLayout(PanelControllerTop);
  ctrlTop->setContentsMargins(2, 2, 2, 2);
  ctrlTop->setSpacing(1);
  LblController = NewCentredLabel(PanelControllerTop, Q(fp::tr("Controller")));
  LblController->setFont(bold);
  BtnController = NewBadgeButton(PanelControllerTop, "BtnController");
  BtnController->setToolTip(Q(fp::tr("Details of the controller")));
  LblCtrlModel = NewCentredLabel(PanelControllerTop);
  LblCtrlModel->setObjectName(QStringLiteral("LblCtrlModel"));
  ctrlTop->addWidget(LblController);
  ctrlTop->addWidget(BtnController, 0, Qt::AlignHCenter);
  ctrlTop->addWidget(LblCtrlModel);
  ctrlTop->addStretch(1);
  ctrlLayout->addWidget(PanelControllerTop);
  PanelControllerGrid = new QWidget(PanelController);
  PanelControllerGrid->setObjectName(QStringLiteral("PanelControllerGrid"));
  FControllerGridLayout = new QVBoxLayout(PanelControllerGrid);
  FControllerGridLayout->setContentsMargins(0, 0, 0, 0);
  ctrlLayout->addWidget(PanelControllerGrid);
  ctrlLayout->addStretch(1);
  // Stays hidden until FillControllerBlock has decided whether the room has a controller block to
  // show.
  PanelController->hide();
  topLayout->addWidget(PanelController);

  // The two line blocks.
  PanelLiquidLine = new QWidget(panelTop);
  PanelLiquidLine->setObjectName(QStringLiteral("PanelLiquidLine"));
  auto* liquidLayout = new QVBoxLayout(PanelLiquidLine);
  liquidLayout->setContentsMargins(0, 0, 0, 0);
  FLiquidLayout = liquidLayout;
  PanelSuctionLine = new QWidget(panelTop);
  PanelSuctionLine->setObjectName(QStringLiteral("PanelSuctionLine"));
  auto* suctionLayout = new QVBoxLayout(PanelSuctionLine);
  suctionLayout->setContentsMargins(0, 0, 0, 0);
  FSuctionLayout = suctionLayout;
  topLayout->addWidget(PanelLiquidLine);
  topLayout->addWidget(PanelSuctionLine);

  // The room's evaporator conditions below the splitter; the details page lends them.
  PanelRoom = new QWidget(SplitterCU);
  PanelRoom->setObjectName(QStringLiteral("PanelRoom"));
  auto* roomLayout = new QHBoxLayout(PanelRoom);
  roomLayout->setContentsMargins(4, 4, 4, 4);
  PanelRoomClient = new QWidget(PanelRoom);
  PanelRoomClient->setObjectName(QStringLiteral("PanelRoomClient"));
  auto* roomClient = new QVBoxLayout(PanelRoomClient);
  roomClient->setContentsMargins(0, 0, 0, 0);
  // The stretch is the only entry for now. CreateNewRoomDetailFrame inserts the borrowed panel at
  // place 0, above it, and so keeps the conditions at the top.
  roomClient->addStretch(1);
  FRoomClientLayout = roomClient;
  roomLayout->addWidget(PanelRoomClient);
  roomLayout->addStretch(1);
  // Adding both in this order fixes the blocks at index 0 and the room panel at 1, which the
  // stretch factors and the sizes in PlaceSplitter count on.
  SplitterCU->addWidget(SBSelections);
  SplitterCU->addWidget(PanelRoom);
  // The blocks keep their height when the page grows; the room's conditions take the rest.
  SplitterCU->setStretchFactor(0, 0);
  SplitterCU->setStretchFactor(1, 1);
  // Set when the user drags the handle; setSizes() does not emit this signal. From then on
  // PlaceSplitter leaves the position alone.
  connect(SplitterCU, &QSplitter::splitterMoved, this, [this] { FSplitterMoved = true; });

  // What a badge or a line component shows takes the summary's place until it is put away; the
  // summary is hidden meanwhile, so that nothing behind it takes a click or the keyboard focus.
  PanelOverlay = new QWidget(PanelClient);
  PanelOverlay->setObjectName(QStringLiteral("PanelOverlay"));
  PanelOverlay->setAutoFillBackground(true);
  auto* overlayLayout = new QVBoxLayout(PanelOverlay);
  overlayLayout->setContentsMargins(0, 0, 0, 0);
  overlayLayout->setSpacing(0);
  auto* overlayBar = new QHBoxLayout();
  overlayBar->setContentsMargins(4, 2, 4, 2);
  BtnCloseOverlay = new QToolButton(PanelOverlay);
  BtnCloseOverlay->setObjectName(QStringLiteral("BtnCloseOverlay"));
  BtnCloseOverlay->setText(Q(fp::tr("Back to the summary")));
  BtnCloseOverlay->setArrowType(Qt::LeftArrow);
  BtnCloseOverlay->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  BtnCloseOverlay->setAutoRaise(true);
  overlayBar->addWidget(BtnCloseOverlay);
  overlayBar->addStretch(1);
  overlayLayout->addLayout(overlayBar);
  FOverlayLayout = overlayLayout;
  PanelOverlay->hide();
  // The overlay sits beside the splitter in the same layout. ShowOverlay and CloseOverlay hide one
  // and show the other, so the visible one gets the whole area.
  clientLayout->addWidget(PanelOverlay);

  connect(BtnEditSelections, &QPushButton::clicked, this, [this] { EditSelections(); });
  connect(BtnCU, &QToolButton::clicked, this, [this] { ShowUnitDetails(); });
  connect(BtnController, &QToolButton::clicked, this, [this] { ShowControllerCharacteristics(); });
  connect(BtnCloseOverlay, &QToolButton::clicked, this, [this] { CloseOverlay(); });
}

std::string TFrameCommercialColdRoom::GetReportCaption() const {
  return FSelectionApp != nullptr ? FSelectionApp->SelectionName() : std::string();
}

// Ties the page to a room and fills the unit block; the sub-pages are made afterwards by the
// Create methods. A selection that is not a commercial cold room leaves the page without room and
// presenter, which the handlers test before they act.
void TFrameCommercialColdRoom::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  FSelectionApp = dynamic_cast<TCommercialColdRoom*>(ASelection);
  FPresenter.reset();
  if (FSelectionApp == nullptr)
    return;
  IColdRoomSubPages& pages = *this;
  FPresenter = std::make_unique<TColdRoomSubPagePresenter>(*FSelectionApp, pages);
  // A new room starts in the summary even if it was last edited by hand. The sub-pages then lend
  // their controls as usual, and BuildColdRoomPageContents calls SetManualSelection at the end,
  // which gives them back.
  FManual = false;
  // The region the room was searched for; the unit page's filter may change it afterwards.
  FUSorCanada = FSelectionApp->USorCanada();
  FillUnitBlock();
}

// Fills the unit's badge, labels and grid, and can be called again at any time after InitFrame. A
// unit counts as found only if the room's selection is valid and the chosen component is a
// condensing unit; otherwise the block shows a crossed-out badge and a message.
void TFrameCommercialColdRoom::FillUnitBlock() {
  TCCSelection& units = FSelectionApp->CCSelection();
  // The unit the room chose for itself (the recommendation of its search); the unit page's own
  // search may rank others first.
  TCCComponent* chosen = units.Selected() != nullptr ? units.Selected() : units.Recommended();
  auto* unit = dynamic_cast<TCondensingUnitModel*>(FSelectionApp->ValidSelection ? chosen : nullptr);
  const bool valid = unit != nullptr;
  BtnCU->setEnabled(valid);
  LblModel->setVisible(valid);
  SGCUDetails->setVisible(valid);
  SGCUDetails->setRowCount(0);
  FItemList->Clear();
  if (!valid) {
    FUnitBadge = ubNoUnit;
    LblRange->setText(Q(fp::tr(NoCondensingUnitText)));
    LblRange->setWordWrap(true);
    // The message wraps, so the block needs a definite width, at least 220 px. The label is 10 px
    // narrower and gets room for four lines of text.
    const int width = std::max(PanelCUDetailsLeft->width(), 220);
    PanelCUDetailsLeft->setFixedWidth(width);
    LblRange->setFixedWidth(width - 10);
    LblRange->setMinimumHeight(LblRange->fontMetrics().height() * 4);
    BtnCU->setIcon(BadgePicture(false, ubOtherRange, true));
    return;
  }
  FUnitBadge = CondensingUnitBadge(true, unit->Range);
  LblRange->setWordWrap(false);
  // Lifts the limits the branch above may have set for its message. Without this a model found
  // later would stay in a label of the old width and height.
  LblRange->setMinimumSize(0, 0);
  LblRange->setMaximumWidth(QWIDGETSIZE_MAX);
  LblRange->setText(Q(CatalogueText(unit->Range)));
  LblModel->setText(Q(unit->ProductID()));
  BtnCU->setIcon(BadgePicture(false, FUnitBadge, false));
  // The page's own column list goes first and the shared one of the line screens is the fallback.
  // With neither, FItemList stays empty and the rows are made without its items.
  TColumnHandlerList* columns = FColumns != nullptr ? FColumns : LineScreenServices().ResultColumns;
  if (columns != nullptr)
    columns->SetupSelectionGridItems(*FItemList, TSelectionKind::skColdRoom, *FSelectionApp);
  const std::vector<TSummaryRow> rows = CondensingUnitRows(*FItemList, *unit, FSelectionApp->BareUnit);
  SGCUDetails->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    SGCUDetails->setItem(r, 0, new QTableWidgetItem(Q(rows[r].Name)));
    SGCUDetails->setItem(r, 1, new QTableWidgetItem(Q(rows[r].Value)));
  }
  SGCUDetails->resizeColumnsToContents();
  SGCUDetails->resizeRowsToContents();
  // The grid has no scroll bars, so it is made as high as its rows: six rows of 24 px give 2 + 144
  // = 146.
  int height = 2;
  for (int r = 0; r < SGCUDetails->rowCount(); ++r)
    height += SGCUDetails->rowHeight(r);
  SGCUDetails->setFixedHeight(height);
  SetUnitBlockWidth();
}

// Called once the grid's columns have been fitted, and again by PositionControls when the room
// panel has got its width. Columns of 110 and 130 px need 247; beside a room panel of 260 the
// block becomes 260 wide.
void TFrameCommercialColdRoom::SetUnitBlockWidth() {
  // The block and the room's conditions below share one width; the grid's values take the rest.
  const int width = std::max(TotalColumnWidth(*SGCUDetails) + 7, PanelRoomClient->width());
  SGCUDetails->setFixedWidth(width);
  PanelCUDetailsLeft->setFixedWidth(width);
}

// Reads the rows back from the grid as they are shown. A cell without an item gives an empty text,
// and a room without a valid unit gives no rows.
std::vector<TSummaryRow> TFrameCommercialColdRoom::UnitRows() const {
  std::vector<TSummaryRow> rows;
  for (int r = 0; r < SGCUDetails->rowCount(); ++r) {
    const QTableWidgetItem* name = SGCUDetails->item(r, 0);
    const QTableWidgetItem* value = SGCUDetails->item(r, 1);
    rows.push_back({name != nullptr ? name->text().toStdString() : std::string(),
                    value != nullptr ? value->text().toStdString() : std::string()});
  }
  return rows;
}

// Takes down the sub-pages. The borrowed controls must go home first, or they would stay behind in
// the summary when their pages are deleted.
void TFrameCommercialColdRoom::ResetFrame() {
  CloseOverlay();
  GiveEverythingBack();
  // Counts down because removing a tab moves the later ones forward. removeTab() does not delete
  // the page, so that follows by hand, after the frame has been told that it is going.
  for (int i = PCSubSystem->count() - 1; i >= 0; --i) {
    QWidget* page = PCSubSystem->widget(i);
    if (auto* sheet = PCSubSystem->Sheet(i))
      if (auto* frame = qobject_cast<TSelectionFrame*>(sheet->ClientFrame()))
        frame->SetDeleting(true);
    PCSubSystem->removeTab(i);
    delete page;
  }
  FPages.fill(nullptr);
  FCCFrame = nullptr;
  FSelectedDetails = nullptr;
  FLiquidLineFrame = nullptr;
  FSuctionLineFrame = nullptr;
  FRoomCtrlFrame = nullptr;
  FRoomDetailFrame = nullptr;
  PanelController->hide();
  FPCCodeNumbersLiquid = nullptr;
  FPCCodeNumbersSuction = nullptr;
  // No tab has been shown yet for the next room, so its first tab change must not report a page as
  // left.
  FShownTab = -1;
}

// Hides the summary before taking it apart, so that no half-emptied blocks are seen. ShowControls
// brings it back, or SetManualSelection shows the tabs instead.
void TFrameCommercialColdRoom::ReleaseRoom() {
  HideControls();
  ResetFrame();
}

// Returns all borrowed controls to their sub-pages. The line panels first lose the fixed widths
// FitLinePanels gave them for the summary, since the line page arranges them to its own size.
void TFrameCommercialColdRoom::GiveEverythingBack() {
  FOverlayControl.GiveBack();
  for (TFrameNewLine* line : {FLiquidLineFrame, FSuctionLineFrame})
    if (line != nullptr) {
      line->SGLine->setMinimumWidth(0);
      line->SGLine->setMaximumWidth(QWIDGETSIZE_MAX);
      line->PanelSelParent->setMinimumWidth(0);
      line->PanelSelParent->setMaximumWidth(QWIDGETSIZE_MAX);
      // The page's own splitter gives the grid at least its captions and first rows.
      line->PanelSelParent->setMinimumHeight(std::min(line->PanelSelParent->maximumHeight(), 160));
      line->ArrangeLineGrids();
    }
  FLiquidPanel.GiveBack();
  FSuctionPanel.GiveBack();
  FControllerGrid.GiveBack();
  FRoomDetailPanel.GiveBack();
}

// ---- the sub-pages ----

TFrameNewCCComponent* TFrameCommercialColdRoom::CreateNewCCSelectionFrame(TFrostplannerSelection* ASelection,
                                                                          bool ApplySelections,
                                                                          const std::function<void()>& Between) {
  // The room's unit selection may come without a name: its tab and report items need one.
  if (ASelection->SelectionName().empty())
    ASelection->SetSelectionName(fp::tr("Condensing unit"));
  TFrameSheet* sheet = PCSubSystem->AddPage(Q(ShownRoomPageName(ASelection->SelectionName())));
  auto* frame = new TFrameNewCCComponent(&FUnits, sheet);
  sheet->SetClientFrame(frame);
  // Entered before InitFrame, so that SubPage and PageOfTab already know the frame while it is
  // being set up. A tab change reported by AddPage itself comes earlier and finds no page.
  FPages[crpUnit] = frame;
  FCCFrame = frame;
  // The caller's hook runs between making the frame and filling it, two steps that may both take
  // time.
  if (Between)
    Between();
  frame->InitFrame(ASelection, ApplySelections);
  // Connected after InitFrame, so that nothing the frame does while it is first filled is taken
  // for a change by the user.
  frame->OnConditionChanged = [this](TSelectionFrame* Sender, TFrostplannerSelection* Selection) {
    SubPageConditionChanged(Sender, Selection);
  };
  frame->SyncOpCond();
  frame->OnSelectedChanged = [this] { FollowPickedUnit(); };
  // This panel belongs to the unit page; ShowUnitDetails borrows it when the badge is clicked.
  FSelectedDetails = frame->SelectedDetails();
  return frame;
}

// Carries a unit picked on the unit page over to the room. If TakeSelectedUnit returns false,
// nothing else is refreshed. The controller page comes before its block, because the block is
// sized from that page's grid. In the manual view the hidden unit block is left alone, but the
// report items are still renewed.
void TFrameCommercialColdRoom::FollowPickedUnit() {
  if (FSelectionApp == nullptr || Deleting() || !FSelectionApp->TakeSelectedUnit())
    return;
  if (FRoomCtrlFrame != nullptr)
    FRoomCtrlFrame->RefreshSelection();
  FillControllerBlock();
  if (!FManual) {
    FillUnitBlock();
    PositionControls();
  }
  UpdateReportItems();
}

TFrameNewLine* TFrameCommercialColdRoom::CreateNewLiquidLineSelectionFrame(TFrostplannerSelection* ASelection,
                                                                           bool ApplySelections,
                                                                           const std::function<void()>& Between) {
  return CreateLineFrame(crpLiquidLine, ASelection, ApplySelections, Between);
}

TFrameNewLine* TFrameCommercialColdRoom::CreateNewSuctionLineSelectionFrame(TFrostplannerSelection* ASelection,
                                                                            bool ApplySelections,
                                                                            const std::function<void()>& Between) {
  return CreateLineFrame(crpSuctionLine, ASelection, ApplySelections, Between);
}

TFrameNewRoomController* TFrameCommercialColdRoom::CreateNewRoomControllerSelectionFrame(
    TFrostplannerSelection* ASelection, bool ApplySelections) {
  TFrameSheet* sheet = PCSubSystem->AddPage(Q(ShownRoomPageName(ASelection->SelectionName())));
  auto* frame = new TFrameNewRoomController(sheet);
  sheet->SetClientFrame(frame);
  FPages[crpController] = frame;
  FRoomCtrlFrame = frame;
  frame->InitFrame(ASelection, ApplySelections);
  // Comes after InitFrame, since the block borrows the frame's grid and measures its rows and
  // columns.
  FillControllerBlock();
  return frame;
}

// Brings the controller block up to date after the page is made or another unit is picked.
// ControllerBlock decides about badge, text and grid; this method applies that and sets the sizes.
// Without a room or a controller page it does nothing.
void TFrameCommercialColdRoom::FillControllerBlock() {
  if (FSelectionApp == nullptr || FRoomCtrlFrame == nullptr)
    return;
  const TRoomControllerSelection& controller = FSelectionApp->ControllerSelection();
  const TControllerBlock block =
      ControllerBlock(controller.ValidSelection, controller.ControllerVersion, FUSorCanada);
  FControllerBadge = block.Badge;
  // In the manual view the grid stays on its own page; the labels and the badge are still kept
  // current.
  if (!FManual)
    FControllerGrid.Borrow(FRoomCtrlFrame->SGController(), FControllerGridLayout);
  QTableWidget* grid = FRoomCtrlFrame->SGController();
  PanelControllerGrid->setVisible(block.GridVisible);
  BtnController->setEnabled(block.GridVisible);
  BtnController->setIcon(BadgePicture(true, block.Badge, block.Badge == cbNoController));
  // With word wrap the text is a message and gets translated; without it the text is a model name
  // and is shown as it is.
  LblCtrlModel->setText(Q(block.WordWrap ? fp::tr(block.ModelText) : block.ModelText));
  LblCtrlModel->setWordWrap(block.WordWrap);
  if (block.GridVisible && grid != nullptr) {
    grid->resizeColumnsToContents();
    grid->resizeRowsToContents();
    // The whole grid is to show without scrolling, so its height is the sum of its rows plus the
    // frame above and below.
    int height = 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r)
      height += grid->rowHeight(r);
    grid->setFixedHeight(height);
    PanelController->setFixedWidth(TotalColumnWidth(*grid) + 1 + 2 * grid->frameWidth());
  } else {
    // Without the grid nothing gives the block a width, so it follows the unit block, with 220 px
    // as the least, and its top part takes the height of the unit's.
    PanelController->setFixedWidth(std::max(PanelCUDetailsLeft->width(), 220));
    LblCtrlModel->setFixedWidth(PanelController->width() - 10);
    PanelControllerTop->setFixedHeight(PanelCUTop->height());
  }
  PanelController->setVisible(ControllerBlockVisible(FSelectionApp->ValidSelection, !controller.Warnings.Empty()));
}

TFrameColdRoomDetails* TFrameCommercialColdRoom::CreateNewRoomDetailFrame(TFrostplannerSelection* ASelection,
                                                                         bool ApplySelections) {
  TFrameSheet* sheet = PCSubSystem->AddPage(Q(ShownRoomPageName(ASelection->SelectionName())));
  auto* frame = new TFrameColdRoomDetails(sheet);
  sheet->SetClientFrame(frame);
  FPages[crpDetails] = frame;
  FRoomDetailFrame = frame;
  frame->InitFrame(ASelection, ApplySelections);
  if (!FManual && frame->PanelEvaporatorCond() != nullptr) {
    // Inserted at place 0 without stretch, above the stretch that BuildControls put there. The
    // client panel is then fixed to the width the conditions need plus 5 px, which
    // SetUnitBlockWidth takes as the least width of the unit block.
    FRoomDetailPanel.Borrow(frame->PanelEvaporatorCond(), FRoomClientLayout, 0, 0);
    PanelRoomClient->setFixedWidth(frame->PanelEvaporatorCond()->sizeHint().width() + 5);
  }
  return frame;
}

TFrameNewLine* TFrameCommercialColdRoom::CreateLineFrame(int Page, TFrostplannerSelection* ASelection,
                                                         bool ApplySelections, const std::function<void()>& Between) {
  // Both lines share this method; liquid picks the frame pointer, the corner text, the lending
  // object and the target panel. A new step here has to fit both.
  const bool liquid = Page == crpLiquidLine;
  TFrameSheet* sheet = PCSubSystem->AddPage(Q(ShownRoomPageName(ASelection->SelectionName())));
  auto* frame = new TFrameNewLine(sheet, &FUnits, FRefrigerants, FColumns);
  sheet->SetClientFrame(frame);
  FPages[Page] = frame;
  (liquid ? FLiquidLineFrame : FSuctionLineFrame) = frame;
  if (Between)
    Between();
  // Told before InitFrame, so that the frame already knows it is part of an application when it is
  // filled.
  frame->SetPartOfApplication();
  frame->InitFrame(ASelection, ApplySelections);
  frame->OnConditionChanged = [this](TSelectionFrame* Sender, TFrostplannerSelection* Selection) {
    SubPageConditionChanged(Sender, Selection);
  };
  frame->SyncOpCond();
  // In the summary the line is read, not edited: no moving or deleting of columns, no line ends,
  // and the grid names the line.
  frame->SetMoveColumns(false);
  frame->SetDeleteColumns(false);
  // trNoop only marks the two texts for translation; the chosen one is translated by tr().
  frame->LineModel->CornerText = fp::tr(liquid ? trNoop("Liquid line") : trNoop("Suction line"));
  frame->SetShowEnds(false);
  frame->OnShowDetails = [this](TFrameNewLine* Sender, int LineIdx, bool& DefaultHandling) {
    ShowLineCodeNumbers(Sender, LineIdx, DefaultHandling);
  };
  (liquid ? FPCCodeNumbersLiquid : FPCCodeNumbersSuction) = frame->PCCodeNumbers;
  // A value typed into the summary's grid, or any later rating, sizes the grid for the line page
  // again; the summary's panel follows, or it cuts the grid's last rows.
  frame->OnGridSized = [this] {
    if (FManual)
      return;
    FitLinePanels();
    MatchBlockHeights();
    PlaceSplitter();
  };
  if (!FManual)
    (liquid ? FLiquidPanel : FSuctionPanel).Borrow(frame->PanelSelParent, liquid ? FLiquidLayout : FSuctionLayout);
  // Sizes only after the panel has moved into the summary. For the suction line this fits the
  // liquid line's panel once more, with the same outcome.
  FitLinePanels();
  MatchBlockHeights();
  return frame;
}

// An index out of range gives null, so the -1 from PageOfTab can be passed in directly; the loops
// over the tabs do so.
TSelectionFrame* TFrameCommercialColdRoom::SubPage(int Page) const {
  return Page >= 0 && Page < ColdRoomPageCount ? FPages[static_cast<std::size_t>(Page)].data() : nullptr;
}

// Tab positions and page numbers are not the same thing. In a room without lines the details page
// is the third tab, at index 2, so the page is found by comparing frames and not by the index. A
// tab without a known frame gives -1.
int TFrameCommercialColdRoom::PageOfTab(int Index) const {
  TFrameSheet* sheet = Index >= 0 && Index < PCSubSystem->count() ? PCSubSystem->Sheet(Index) : nullptr;
  QWidget* frame = sheet != nullptr ? sheet->ClientFrame() : nullptr;
  if (frame == nullptr)
    return -1;
  for (int page = 0; page < ColdRoomPageCount; ++page)
    if (FPages[static_cast<std::size_t>(page)] == frame)
      return page;
  return -1;
}

TFrostplannerSelection* TFrameCommercialColdRoom::PageSelection(int Page) const {
  TSelectionFrame* frame = SubPage(Page);
  return frame != nullptr ? frame->Selection() : nullptr;
}

// The mark is the frame's own recalculation state, not a second flag kept here, so the frame and
// the presenter see the same value. A page that does not exist counts as unmarked.
bool TFrameCommercialColdRoom::Marked(int Page) const {
  TSelectionFrame* frame = SubPage(Page);
  return frame != nullptr && frame->UpdateOpCond() == TOpCondUpdateState::usRecalc;
}

void TFrameCommercialColdRoom::SetMarked(int Page, bool Recalc) {
  if (TSelectionFrame* frame = SubPage(Page))
    frame->SetUpdateOpCond(Recalc ? TOpCondUpdateState::usRecalc : TOpCondUpdateState::usNone);
}

// The new operating conditions have to be set before the search, or it would run with the old
// ones.
void TFrameCommercialColdRoom::ReSelectUnit() {
  if (FCCFrame == nullptr)
    return;
  FCCFrame->SetOperatingConditions();
  FCCFrame->ReSelect();
}

// The cast lets only line pages through; a missing page or one of another kind is passed over. As
// with the unit, the conditions are set before the calculation.
void TFrameCommercialColdRoom::RecalculateLine(int Page) {
  if (auto* line = qobject_cast<TFrameNewLine*>(SubPage(Page))) {
    line->SetOperatingConditions();
    line->ReCalculateSelected();
  }
}

void TFrameCommercialColdRoom::UpdateRoomDetails() {
  if (FRoomDetailFrame != nullptr)
    FRoomDetailFrame->UpdateOperatingConditions();
}

// Passes a sub-page's change to the presenter, along with a callback that informs the page's
// owner. The callback refers to this call's arguments, so the presenter may use it only until
// ConditionChanged returns.
void TFrameCommercialColdRoom::SubPageConditionChanged(TSelectionFrame* Sender, TFrostplannerSelection* Selection) {
  if (FPresenter == nullptr || Selection == nullptr || Deleting())
    return;
  FPresenter->ConditionChanged(*Selection, [&] {
    if (OnConditionChanged)
      OnConditionChanged(Sender, Selection);
  });
}

void TFrameCommercialColdRoom::SubPageChanged(int Index) {
  if (FPresenter == nullptr || Deleting() || PCSubSystem->count() == 0 || Index < 0)
    return;
  // The page being left is looked up before FShownTab is overwritten. The new index is stored even
  // when its tab has no page, so that the next change starts from the right tab.
  const int left = PageOfTab(FShownTab);
  FShownTab = Index;
  const int shown = PageOfTab(Index);
  if (shown < 0)
    return;
  // Leaving is reported before arriving. The owner hears of the change last, when the presenter
  // has dealt with both pages.
  if (left >= 0)
    FPresenter->LeavingPage(left);
  FPresenter->ArrivedAtPage(shown);
  if (OnConditionChanged)
    if (TSelectionFrame* frame = SubPage(shown))
      OnConditionChanged(frame, frame->Selection());
}

// A page without a tab changes nothing. Switching runs through SubPageChanged, just like a click
// on the tab.
void TFrameCommercialColdRoom::ShowSubPage(int Page) {
  for (int i = 0; i < PCSubSystem->count(); ++i)
    if (PageOfTab(i) == Page)
      PCSubSystem->setCurrentIndex(i);
}

// ---- the summary ----

bool TFrameCommercialColdRoom::ManualMode() const { return FManual; }

// Gives both line panels the exact size of their grids. It runs after each event that can alter a
// grid: lending, rating, resizing or closing in on a component. In the manual view the line pages
// size themselves, so it returns at once.
void TFrameCommercialColdRoom::FitLinePanels() {
  if (FManual)
    return;
  for (auto [line, panel] : {std::pair{FLiquidLineFrame, PanelLiquidLine}, std::pair{FSuctionLineFrame, PanelSuctionLine}}) {
    int lineW = 0, rightW = 0;
    // A line that is not there yet, or whose grid cannot give its widths, is skipped; the other
    // one is still fitted.
    if (line == nullptr || !line->GetGridthWidths(lineW, rightW))
      continue;
    line->SGLine->setFixedWidth(lineW);
    line->PanelSelParent->setFixedWidth(lineW + rightW);
    // The whole grid shows: the summary scrolls as one, not each grid on its own.
    const int height = line->GridHeight() + 2 * line->SGLine->frameWidth() + 2;
    line->PanelSelParent->setMinimumHeight(height);
    line->PanelSelParent->setMaximumHeight(height);
    panel->setFixedSize(lineW + rightW, height);
    line->ArrangeLineGrids();
  }
}

// Lines up the top parts of the unit and controller blocks with the first two rows of the liquid
// line's grid, so it needs that line to exist. The labels' own height is the lower limit, so a low
// grid does not cut them.
void TFrameCommercialColdRoom::MatchBlockHeights() {
  if (FLiquidLineFrame == nullptr)
    return;
  const TLineGridView& grid = *FLiquidLineFrame->SGLine;
  const int firstTwo = grid.rowHeight(0) + grid.rowHeight(1);
  const int labels = PanelCUTop->layout()->minimumSize().height();
  // isHidden() is used rather than isVisible(), because this also runs while the whole page is not
  // on screen yet, when isVisible() would be false for all its parts.
  const bool gridShown = !SGCUDetails->isHidden();
  const int height = SummaryHeaderHeight(gridShown, firstTwo, labels, FLiquidLineFrame->GridHeight());
  PanelCUTop->setFixedHeight(std::max(height, labels));
  if (gridShown)
    PanelControllerTop->setFixedHeight(std::max(height, PanelControllerTop->layout()->minimumSize().height()));
}

void TFrameCommercialColdRoom::CentreBlockLabels() {
  for (QLabel* label : {LblCUHeader, LblRange, LblModel, LblController, LblCtrlModel})
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

// Places the summary in an order that matters: block widths first, then the line panels, then the
// common heights, and the splitter last, because it measures how high the finished blocks stand.
void TFrameCommercialColdRoom::PositionControls() {
  if (FSelectionApp != nullptr && FSelectionApp->ValidSelection && !SGCUDetails->isHidden()) {
    SetUnitBlockWidth();
    if (FRoomCtrlFrame != nullptr && !PanelControllerGrid->isHidden())
      if (QTableWidget* grid = FRoomCtrlFrame->SGController())
        PanelController->setFixedWidth(TotalColumnWidth(*grid) + 2 + 2 * grid->frameWidth());
  }
  CentreBlockLabels();
  FitLinePanels();
  MatchBlockHeights();
  PlaceSplitter();
}

void TFrameCommercialColdRoom::PlaceSplitter() {
  if (FSplitterMoved)
    return;
  // The blocks keep their height; the room's conditions take what is left.
  QWidget* blocks = SBSelections->widget();
  // Applies pending size changes now; otherwise the height asked for below could rest on the old
  // block sizes.
  blocks->layout()->activate();
  // The rows the blocks wrap into at the page's width, and room for the scroll bar a block wider
  // than the page brings.
  const int blocksHeight = blocks->heightForWidth(std::max(SBSelections->viewport()->width(), blocks->minimumSizeHint().width()));
  const int top = std::max(blocksHeight, blocks->minimumSizeHint().height()) +
                  SBSelections->horizontalScrollBar()->sizeHint().height() + 4;
  // The conditions get what is left but at least 100 px. With a total of 600 and blocks of 560 the
  // sizes asked for are 560 and 100; QSplitter then shares out the missing 60 px by itself.
  const int total = std::max(SplitterCU->height(), PanelClient->height());
  SplitterCU->setSizes({top, std::max(100, total - top)});
}

// Shows the summary, unless the page is in the manual view, where the tabs stand in its place.
void TFrameCommercialColdRoom::ShowControls() {
  if (FManual)
    return;
  PanelBack->show();
  FitLinePanels();
}

void TFrameCommercialColdRoom::HideControls() { PanelBack->hide(); }

void TFrameCommercialColdRoom::resizeEvent(QResizeEvent* Event) {
  TSelectionFrame::resizeEvent(Event);
  // A new width can make the blocks wrap into more or fewer rows, so the splitter has to be placed
  // again. While the summary is hidden this is left out.
  if (!FManual && !PanelBack->isHidden()) {
    FitLinePanels();
    PlaceSplitter();
  }
}

// ---- what covers the summary ----

void TFrameCommercialColdRoom::ShowOverlay(TBorrowedControl& Lent, QWidget* Control) {
  // Only one control can be on show, so an earlier one goes back first. That happens even when
  // Control is null, and the summary is then what remains.
  CloseOverlay();
  if (Control == nullptr)
    return;
  Lent.Borrow(Control, FOverlayLayout, 1);
  SplitterCU->hide();
  PanelOverlay->show();
}

QWidget* TFrameCommercialColdRoom::OverlayControl() const {
  return FOverlayControl.Lent() && !PanelOverlay->isHidden() ? FOverlayControl.Control() : nullptr;
}

// Gives the shown control back and brings the summary up again. It may be called with nothing
// open, as ResetFrame and SetManualSelection do.
void TFrameCommercialColdRoom::CloseOverlay() {
  FOverlayControl.GiveBack();
  PanelOverlay->hide();
  SplitterCU->show();
}

void TFrameCommercialColdRoom::ShowUnitDetails() {
  // The button's state is asked here too, since the method can be called without a click. A
  // disabled badge means there is no valid unit to show.
  if (FManual || FSelectedDetails == nullptr || !BtnCU->isEnabled())
    return;
  ShowOverlay(FOverlayControl, FSelectedDetails);
  // Comes after ShowOverlay, because the panel now stands in another place with another size and
  // has to divide that anew.
  FSelectedDetails->ResizeFrames();
}

void TFrameCommercialColdRoom::ShowControllerCharacteristics() {
  if (FManual || FRoomCtrlFrame == nullptr || !BtnController->isEnabled())
    return;
  ShowOverlay(FOverlayControl, FRoomCtrlFrame->PCCharacteristics());
}

void TFrameCommercialColdRoom::ShowLineCodeNumbers(TFrameNewLine* Line, int LineIdx, bool& DefaultHandling) {
  // In the manual view the line page behaves as on its own.
  if (FManual || Line == nullptr)
    return;
  // Done before the tabs are shown, so that they match the line as it is now.
  Line->UpdateCodeNumberSelection();
  // Tells the line page not to open its own details; the tabs are shown over the summary instead.
  DefaultHandling = false;
  QTabWidget* codes = Line == FLiquidLineFrame ? FPCCodeNumbersLiquid : FPCCodeNumbersSuction;
  ShowOverlay(FOverlayControl, codes);
  if (codes != nullptr && LineIdx >= 0 && LineIdx < codes->count()) {
    // setCurrentIndex() emits nothing when the index stays the same. The signal is then sent by
    // hand, so that the tab's handlers run for the clicked component as well.
    if (codes->currentIndex() == LineIdx)
      emit codes->currentChanged(LineIdx);
    else
      codes->setCurrentIndex(LineIdx);
  }
  FitLinePanels();
}

// ---- manual view, edit button ----

void TFrameCommercialColdRoom::SetManualSelection() {
  // Turns the summary into the tabbed view. The borrowed controls must be back on their pages
  // before the tabs are shown, or the pages would have gaps. No method here switches back; only
  // InitFrame clears FManual.
  CloseOverlay();
  GiveEverythingBack();
  for (TFrameNewLine* line : {FLiquidLineFrame, FSuctionLineFrame})
    if (line != nullptr) {
      // Undoes the limits CreateLineFrame set for reading in the summary: columns can be moved and
      // deleted again, and the line ends are shown.
      line->SetMoveColumns(true);
      line->SetDeleteColumns(true);
      line->SetShowEnds(true);
      line->ArrangeLineGrids();
    }
  FManual = true;
  PanelBack->hide();
  PCSubSystem->show();
  // Kept in the room itself, so that BuildColdRoomPageContents opens it in this view next time and
  // keeps its edited lines.
  if (FSelectionApp != nullptr)
    FSelectionApp->ManualSelection = true;
  UpdateReportItems();
  // The owner is told which sub-page is in front now, because until here it was dealing with the
  // summary.
  if (OnConditionChanged)
    if (TSelectionFrame* frame = SubPage(PageOfTab(PCSubSystem->currentIndex())))
      OnConditionChanged(frame, frame->Selection());
}

void TFrameCommercialColdRoom::EditSelections() {
  // Without a question function the answer counts as 2, cancel, and nothing changes.
  const int choice = RunConfirmEdit ? RunConfirmEdit() : 2;
  if (choice == 0) {
    if (OnRunWizard)
      OnRunWizard(BtnEditSelections, -1);
    if (OnConditionChanged)
      OnConditionChanged(this, Selection());
  } else if (choice == 1) {
    SetManualSelection();
  }
}

// ---- refreshing, report, bill of materials ----

void TFrameCommercialColdRoom::RefreshSelection() { RefreshPages(&TSelectionFrame::RefreshSelection); }

void TFrameCommercialColdRoom::RefreshUnits() { RefreshPages(&TSelectionFrame::RefreshUnits); }

// Takes the refresh as a pointer to a virtual method, so each sub-page runs its own override. The
// pages go first and the summary after them, since its sizes are taken from their grids.
void TFrameCommercialColdRoom::RefreshPages(void (TSelectionFrame::*Refresh)()) {
  for (int i = 0; i < PCSubSystem->count(); ++i)
    if (TSelectionFrame* frame = SubPage(PageOfTab(i)))
      (frame->*Refresh)();
  // The unit's values in the summary follow a new unit set or preference set too.
  if (FSelectionApp != nullptr && !FManual) {
    FillUnitBlock();
    PositionControls();
  }
  UpdateReportItems();
}

void TFrameCommercialColdRoom::RefreshRefrigerants() {
  for (int i = 0; i < PCSubSystem->count(); ++i)
    if (TSelectionFrame* frame = SubPage(PageOfTab(i)))
      frame->RefreshRefrigerants();
}

// The sub-pages renew their own items first; the room's list is then built from them.
void TFrameCommercialColdRoom::UpdateVisibleReportItems() {
  for (int i = 0; i < PCSubSystem->count(); ++i)
    if (TSelectionFrame* frame = SubPage(PageOfTab(i)))
      frame->UpdateVisibleReportItems();
  UpdateReportItems();
}

void TFrameCommercialColdRoom::UpdateReportItems() {
  if (FSelectionApp == nullptr)
    return;
  // Collected in tab order. AddReportItems walks the tabs in the same order, which is what lets
  // the flags of the room's list be matched to the pages.
  std::vector<const TFrostplannerSelection*> pages;
  for (int i = 0; i < PCSubSystem->count(); ++i)
    if (TSelectionFrame* frame = SubPage(PageOfTab(i)))
      pages.push_back(frame->Selection());
  BuildColdRoomReportItems(FSelectionApp->ReportItems(), pages);
}

// Prints the wanted items of the sub-pages under one heading per page. ItemsToAdd is a single flat
// list for the room; it is cut into one slice per page by the number of report items that page
// has.
void TFrameCommercialColdRoom::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) {
  if (FSelectionApp == nullptr || FPresenter == nullptr)
    return;
  if (FCCFrame != nullptr)
    FCCFrame->SetOnlyReportSelected(true);
  // Runs before the items are counted and the bands are made, so that both see the state it leaves
  // behind.
  FPresenter->BeforeReport();
  std::vector<TSelectionFrame*> frames;
  std::vector<int> counts;
  for (int i = 0; i < PCSubSystem->count(); ++i)
    if (TSelectionFrame* frame = SubPage(PageOfTab(i)); frame != nullptr && frame->Selection() != nullptr) {
      frames.push_back(frame);
      counts.push_back(frame->Selection()->ReportItems().Count());
    }
  const std::vector<TReportSlice> slices = SliceReportFlags(counts, ItemsToAdd);
  bool first = true;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (!slices[i].Included)
      continue;
    // A sub-page that prints nothing (the controller of a room that takes none) gets no heading:
    // it would stand alone on a page of its own.
    TBaseReportBandList own;
    frames[i]->AddReportItems(own, slices[i].Items);
    if (own.empty())
      continue;
    // The last argument is false for the first heading that is really printed. If the unit page is
    // not included, the controller's heading counts as the first, because first changes only once
    // something has been printed.
    AddReportHeaderBand(BandList, GetReportCaption() + " - " + ShownRoomPageName(frames[i]->ReportCaption()), !first);
    first = false;
    std::move(own.begin(), own.end(), std::back_inserter(BandList));
  }
}

// Starts with a heading for the room and adds the lists of the sub-pages in tab order. Each page
// fills a list of its own, so it does not touch what is already collected.
void TFrameCommercialColdRoom::GetBOM(TBomList& AList) {
  AList.AddHeader(GetReportCaption());
  for (int i = 0; i < PCSubSystem->count(); ++i)
    if (TSelectionFrame* frame = SubPage(PageOfTab(i))) {
      TBomList part;
      frame->GetBOM(part);
      AList.AddList(part);
    }
}

// ---- building ----

void BuildColdRoomPageContents(TFrameCommercialColdRoom& Page, TCommercialColdRoom& Room,
                               const std::function<void()>& Step, const std::function<void()>& Between) {
  // The page lets go of the room before its lines and unit candidates are made anew.
  Page.ReleaseRoom();
  // A room in the manual view keeps the lines the user edited; every other room is built anew
  // from its wizard values.
  const bool keepLines = Room.ManualSelection && Room.SubSystem().Count() >= 2;
  // Lines are kept only with the manual flag and at least two of them. A manual room with a single
  // line is built anew like any other.
  if (!keepLines)
    Room.UpdateLines();
  const auto step = [&Step] {
    if (Step)
      Step();
  };
  // Clears the manual state and makes the presenter, so it has to come before the sub-pages, whose
  // handlers and lending depend on both.
  Page.InitFrame(&Room, false);
  Page.CreateNewCCSelectionFrame(&Room.CCSelection(), true, Between);
  // The unit page has rated the kept unit: whether the controller fits follows from it.
  if (keepLines)
    Room.RecheckController();
  step();
  Page.CreateNewRoomControllerSelectionFrame(&Room.ControllerSelection(), true);
  step();
  // Item 0 of the subsystem is the liquid line and item 1 the suction line. A missing line only
  // leaves its page out; step() still runs, so a progress display gets its five steps in any case.
  if (Room.SubSystem().Count() > 0)
    Page.CreateNewLiquidLineSelectionFrame(&Room.SubSystem().Items(0), true, Between);
  step();
  if (Room.SubSystem().Count() > 1)
    Page.CreateNewSuctionLineSelectionFrame(&Room.SubSystem().Items(1), true, Between);
  step();
  Page.CreateNewRoomDetailFrame(&Room.RoomDetails(), true);
  step();
  // Waits until all sub-pages exist, because the widths and heights of the blocks depend on one
  // another's contents.
  Page.PositionControls();
  Page.UpdateReportItems();
  Page.PCSubSystem->setCurrentIndex(0);
  Page.ShowControls();
  // The manual view comes last: it takes back the controls that the pages have just lent to the
  // summary.
  if (Room.ManualSelection)
    Page.SetManualSelection();
}

} // namespace fp
