#include "app/MFrostplanner.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/FProgramInfoPanel.h"
#include "app/FRecentFrame.h"
#include "app/UProcessMemory.h"
#include "app/UShellSession.h"
#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CFrostplannerSelection.h"
#include "session/CSessionHandler.h"
#include "session/CSessionPreferences.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/CReopenMenu.h"
#include "ui/foundation/CDetailedButtons.h"
#include "ui/foundation/UExportStartFile.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UWorkerFree.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/USelectionFrameRegistry.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// The mark of the last tab among the tabs' data.
const QString NewTabMark = QStringLiteral("New");

// The size of the window at the first start: the new-selection page's three columns of buttons
// beside the recent projects.
const QSize FirstWindowSize(1280, 800);

// The close mark of the active project tab, drawn by the style as it draws the marks of closable
// tabs.
class TTabCloseMark final : public QAbstractButton {
public:
  explicit TTabCloseMark(QWidget* Parent) : QAbstractButton(Parent) {
    setObjectName(QStringLiteral("TabCloseMark"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(Tr("Close Tab"));
    resize(sizeHint());
  }
  // The size the style gives a tab's close mark on Widget.
  static QSize Size(const QWidget& Widget) {
    return {Widget.style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, &Widget),
            Widget.style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, &Widget)};
  }
  QSize sizeHint() const override {
    ensurePolished();
    return Size(*this);
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void enterEvent(QEnterEvent* Event) override {
    update();
    QAbstractButton::enterEvent(Event);
  }
  void leaveEvent(QEvent* Event) override {
    update();
    QAbstractButton::leaveEvent(Event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // It stands on the active tab.
    option.state |= QStyle::State_AutoRaise | QStyle::State_Selected;
    if (isEnabled() && underMouse() && !isDown())
      option.state |= QStyle::State_Raised;
    if (isDown())
      option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, this);
  }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// TProjectTabBar

TProjectTabBar::TProjectTabBar(QWidget* Parent) : QTabBar(Parent) {
  setObjectName(QStringLiteral("PCSelectionsTabBar"));
  // As many tabs as the project has selections: they scroll when the bar is full.
  setProperty(LayoutCheckTabsMayScroll, true);
  setMovable(true);
  setExpanding(false);
  setUsesScrollButtons(true);
  connect(this, &QTabBar::currentChanged, this, [this] { PlaceCloseMark(); });
}

void TProjectTabBar::mousePressEvent(QMouseEvent* Event) {
  const int index = tabAt(Event->position().toPoint());
  if (Event->button() == Qt::RightButton) {
    // A right click on another tab makes it active and shows nothing; on the active selection
    // tab it asks for the tab's popup.
    if (index >= 0 && index != currentIndex())
      setCurrentIndex(index);
    else if (index >= 0 && !IsLastTab(index))
      emit popupRequested(Event->globalPosition().toPoint());
    Event->accept();
    return;
  }
  if (Event->button() == Qt::LeftButton && IsLastTab(index)) {
    // The "New" tab is chosen but never dragged.
    setCurrentIndex(index);
    Event->accept();
    return;
  }
  QTabBar::mousePressEvent(Event);
}

void TProjectTabBar::mouseReleaseEvent(QMouseEvent* Event) {
  QTabBar::mouseReleaseEvent(Event);
  KeepLastTabInPlace();
}

void TProjectTabBar::mouseDoubleClickEvent(QMouseEvent* Event) {
  const int index = tabAt(Event->position().toPoint());
  if (Event->button() == Qt::LeftButton && index >= 0 && index == currentIndex() && !IsLastTab(index)) {
    emit renameRequested();
    Event->accept();
    return;
  }
  QTabBar::mouseDoubleClickEvent(Event);
}

void TProjectTabBar::HoldMeasuring() {
  FMeasuringHeld = true;
  PlaceCloseMark();
}

void TProjectTabBar::MeasureTabs() {
  if (!std::exchange(FMeasuringHeld, false))
    return;
  PlaceCloseMark();
  // The bar measures its tabs again after a change of the font: at once when shown, else when it
  // shows.
  QEvent measureAgain(QEvent::FontChange);
  changeEvent(&measureAgain);
  FActiveTabToView = !isVisible();
}

void TProjectTabBar::showEvent(QShowEvent* Event) {
  MeasureTabs();
  QTabBar::showEvent(Event);
  // The strip scrolls to the active tab when its size changes, and a project opened over another
  // leaves it as wide as it was: it is laid out as at a change of its size, the active tab in view.
  if (std::exchange(FActiveTabToView, false)) {
    QResizeEvent sameSize(size(), size());
    resizeEvent(&sameSize);
  }
}

QSize TProjectTabBar::tabSizeHint(int Index) const {
  if (FMeasuringHeld)
    return {0, 0};
  QSize size = QTabBar::tabSizeHint(Index);
  // The room Qt gives a tab's button: its width and a gap of 4.
  if (tabButton(Index, CloseSide()) == nullptr)
    size.rwidth() += TTabCloseMark::Size(*this).width() + 4;
  return size;
}

void TProjectTabBar::initStyleOption(QStyleOptionTab* Option, int Index) const {
  QTabBar::initStyleOption(Option, Index);
  QSize& room = CloseSide() == LeftSide ? Option->leftButtonSize : Option->rightButtonSize;
  if (!room.isEmpty())
    return;
  // The caption of a tab without the mark stands where it stands with it, elided to the same width.
  room = TTabCloseMark::Size(*this);
  const QRect text = style()->subElementRect(QStyle::SE_TabBarTabText, Option, this);
  Option->text = fontMetrics().elidedText(tabText(Index), elideMode(), text.width(), Qt::TextShowMnemonic);
}

void TProjectTabBar::tabInserted(int Index) {
  QTabBar::tabInserted(Index);
  PlaceCloseMark();
}

void TProjectTabBar::tabRemoved(int Index) {
  QTabBar::tabRemoved(Index);
  PlaceCloseMark();
}

QTabBar::ButtonPosition TProjectTabBar::CloseSide() const {
  return static_cast<ButtonPosition>(style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, this));
}

int TProjectTabBar::CloseMarkTab() const {
  if (FCloseMark == nullptr)
    return -1;
  const ButtonPosition side = CloseSide();
  for (int i = 0; i < count(); ++i)
    if (tabButton(i, side) == FCloseMark)
      return i;
  return -1;
}

void TProjectTabBar::PlaceCloseMark() {
  const int active = currentIndex();
  const bool wanted = !FMeasuringHeld && active >= 0 && !IsLastTab(active);
  const int carrying = CloseMarkTab();
  if (wanted && carrying == active)
    return;
  if (carrying >= 0) {
    setTabButton(carrying, CloseSide(), nullptr);
  } else if (FCloseMark != nullptr) {
    // The tab that carried it was closed, and the bar let the mark go with it.
    FCloseMark->deleteLater();
    FCloseMark = nullptr;
  }
  if (!wanted)
    return;
  if (FCloseMark == nullptr) {
    FCloseMark = new TTabCloseMark(this);
    connect(FCloseMark, &QAbstractButton::clicked, this, [this] {
      if (const int tab = CloseMarkTab(); tab >= 0)
        emit tabCloseRequested(tab);
    });
  }
  setTabButton(active, CloseSide(), FCloseMark);
}

void TProjectTabBar::KeepLastTabInPlace() {
  for (int i = 0; i < count() - 1; ++i)
    if (tabData(i).toString() == NewTabMark) {
      moveTab(i, count() - 1);
      return;
    }
}

// ---------------------------------------------------------------------------------------------
// TProjectPageControl

QString TProjectPageControl::NewPageCaption() { return Tr("New"); }

TProjectPageControl::TProjectPageControl(QWidget* Parent) : QTabWidget(Parent), FBar(new TProjectTabBar(this)) {
  setObjectName(QStringLiteral("PCSelections"));
  // Connected before the tab widget's own: the pages out of view are quiet before the pages swap.
  connect(FBar, &QTabBar::currentChanged, this, [this](int Index) {
    if (BeforeShowing)
      BeforeShowing(Index);
    QuietPagesOutOfView(Index);
  });
  setTabBar(FBar);
  SetProgramLook(*this, false);
  // A fixed tab height, the active tab in bold (the program's look of page controls).
  FBar->setStyleSheet(FBar->styleSheet() + QStringLiteral(" QTabBar::tab { height: 22px; padding-top: 0px; "
                                                          "padding-bottom: 0px; }"));
  connect(this, &QTabWidget::tabCloseRequested, this, [this](int Index) { DeletePage(Index); });
  // The bar carries a close mark of its own (the tabs are not Qt's closable tabs): its request is the
  // tab control's, as Qt's closable tabs forward it.
  connect(FBar, &QTabBar::tabCloseRequested, this, &QTabWidget::tabCloseRequested);
  connect(FBar, &TProjectTabBar::renameRequested, this, [this] { RenameActivePage(); });
  connect(FBar, &TProjectTabBar::popupRequested, this, [this](const QPoint& At) {
    if (FPopup)
      FPopup->popup(At);
    else
      RenameActivePage();
  });
}

selectionframe::TFrameSheet* TProjectPageControl::Sheet(int Index) const {
  return qobject_cast<selectionframe::TFrameSheet*>(widget(Index));
}

TSelectionFrame* TProjectPageControl::BuiltFrame(int Index) const {
  if (Index < 0 || Index >= SelectionPageCount())
    return nullptr;
  const selectionframe::TFrameSheet* sheet = Sheet(Index);
  return sheet != nullptr ? qobject_cast<TSelectionFrame*>(sheet->ClientFrame.data()) : nullptr;
}

void TProjectPageControl::RefreshScreens(void (TSelectionFrame::*InView)(),
                                         void (selectionframe::TFrameSheet::*OutOfView)(), bool InViewShown) {
  const int active = currentIndex();
  // The screen in view now, the others when they are next shown or reported; those not made yet
  // are made with the settings of then.
  for (int i = 0; i < SelectionPageCount(); ++i) {
    TSelectionFrame* frame = BuiltFrame(i);
    if (frame == nullptr)
      continue;
    if (i == active && InViewShown)
      (frame->*InView)();
    else
      (Sheet(i)->*OutOfView)();
  }
  setCurrentIndex(active);
}

void TProjectPageControl::QuietPagesOutOfView(int InView) {
  // Swapping pages turns the updates of the whole stack off and on again, which visits every
  // widget of every page: with many screens made, most of the time of showing a tab. A page out
  // of view with updates off of its own is passed over; whatever reads its screen turns them on
  // (TFrameSheet::GetClientFrame).
  for (int i = 0; i < count(); ++i)
    if (QWidget* page = widget(i); page != nullptr && page->updatesEnabled() != (i == InView))
      page->setUpdatesEnabled(i == InView);
}

void TProjectPageControl::HoldFieldsOutOfView(bool InViewShown) {
  const int active = currentIndex();
  for (int i = 0; i < SelectionPageCount(); ++i)
    if (i != active || !InViewShown)
      Sheet(i)->HoldFields();
}

void TProjectPageControl::ShowHeldFields(TSlices& Slices) {
  for (int i = 0; i < SelectionPageCount(); ++i)
    if (selectionframe::TFrameSheet* sheet = Sheet(i); sheet->FieldsHeld()) {
      sheet->ShowHeldFields();
      Slices.Between();
    }
}

selectionframe::TFrameSheet* TProjectPageControl::AddPage(const QString& Caption) {
  auto* sheet = new selectionframe::TFrameSheet();
  const int at = count() > 0 ? count() - 1 : 0;
  insertTab(at, sheet, Caption);
  setCurrentWidget(sheet);
  if (OnPageAdded)
    OnPageAdded();
  return sheet;
}

bool TProjectPageControl::DeletePage(int Index) {
  if (Index < 0 || Index >= count() - 1)
    return false;
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                             TrFormat("Are you sure you want to delete: %s?", {tabText(Index).toStdString()}), false))
    return false;
  bool allow = true;
  if (OnPageDelete)
    OnPageDelete(Sheet(Index), Index, allow);
  if (!allow)
    return false;
  QWidget* page = widget(Index);
  removeTab(Index);
  delete page;
  if (OnPageDeleted)
    OnPageDeleted();
  return true;
}

bool TProjectPageControl::RenameActivePage() {
  const int index = currentIndex();
  if (index < 0 || index >= count() - 1)
    return false;
  const std::optional<std::string> name =
      UserInteraction().InputText(fp::tr("Change name"), fp::tr("Name:"), tabText(index).toStdString());
  if (!name)
    return false;
  setTabText(index, Q(*name));
  if (OnTabTextChanged)
    OnTabTextChanged();
  return true;
}

// ---------------------------------------------------------------------------------------------
// TFrameNoScreen

TFrameNoScreen::TFrameNoScreen(QWidget* Parent) : TSelectionFrame(Parent) {
  setObjectName(QStringLiteral("FrameNoScreen"));
  auto* layout = new QVBoxLayout(this);
  LblMessage = new QLabel(this);
  LblMessage->setObjectName(QStringLiteral("LblMessage"));
  LblMessage->setWordWrap(true);
  LblMessage->setAlignment(Qt::AlignCenter);
  layout->addWidget(LblMessage);
}

void TFrameNoScreen::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  LblMessage->setText(
      Tr("This program cannot show selections of this kind yet. The selection stays in the project "
         "and is saved with it."));
}

// ---------------------------------------------------------------------------------------------
// TNewSelectionPage

TNewSelectionPage::TNewSelectionPage(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("PanelAdd"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PanelProducts = new QWidget(this);
  PanelProducts->setObjectName(QStringLiteral("PanelProducts"));
  layout->addWidget(PanelProducts, 1);

  PanelRecent = new QWidget(this);
  PanelRecent->setObjectName(QStringLiteral("PanelRecent"));
  PanelRecent->setFixedWidth(300);
  auto* column = new QVBoxLayout(PanelRecent);
  column->setContentsMargins(8, 10, 8, 8);
  LblRecent = new QLabel(Tr("Recent Projects"), PanelRecent);
  LblRecent->setObjectName(QStringLiteral("LblRecent"));
  QFont heading = LblRecent->font();
  heading.setBold(true);
  heading.setPointSizeF(heading.pointSizeF() * 1.2);
  LblRecent->setFont(heading);
  column->addWidget(LblRecent);
  SBRecent = new QScrollArea(PanelRecent);
  SBRecent->setObjectName(QStringLiteral("SBRecent"));
  SBRecent->setFrameShape(QFrame::NoFrame);
  SBRecent->setWidgetResizable(true);
  SBRecent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The column is as white as the page around it.
  SBRecent->setBackgroundRole(QPalette::Base);
  RecentTiles = new QWidget();
  RecentTiles->setObjectName(QStringLiteral("RecentTiles"));
  RecentLayout = new QVBoxLayout(RecentTiles);
  RecentLayout->setContentsMargins(0, 0, 0, 0);
  // One pixel between the tiles.
  RecentLayout->setSpacing(1);
  RecentLayout->addStretch(1);
  SBRecent->setWidget(RecentTiles);
  column->addWidget(SBRecent, 1);
  layout->addWidget(PanelRecent);
}

std::vector<TFrameRecent*> TNewSelectionPage::RecentProjectTiles() const {
  std::vector<TFrameRecent*> tiles;
  for (const QPointer<TFrameRecent>& tile : FRecentTiles)
    if (tile)
      tiles.push_back(tile.data());
  return tiles;
}

void TNewSelectionPage::ShowRecentProjects(const std::vector<std::string>& Files,
                                           const std::function<void(const std::string&)>& Open) {
  // A tile may be the one whose click runs this: each goes once its event is done.
  for (const QPointer<TFrameRecent>& tile : FRecentTiles)
    if (tile) {
      tile->hide();
      RecentLayout->removeWidget(tile);
      tile->deleteLater();
    }
  FRecentTiles.clear();
  for (const std::string& file : Files) {
    auto* tile = new TFrameRecent(RecentTiles);
    tile->SetFile(file);
    tile->OnFileClicked = [this, Open](TFrameRecent*, const std::string& FileName) {
      QMetaObject::invokeMethod(
          this, [Open, FileName] { Open(FileName); }, Qt::QueuedConnection);
    };
    RecentLayout->insertWidget(RecentLayout->count() - 1, tile);
    FRecentTiles.emplace_back(tile);
  }
}

// ---------------------------------------------------------------------------------------------
// TFFrostplanner: creation and end

TFFrostplanner::TFFrostplanner(TFrostplannerServices Services, QWidget* Parent)
    : QMainWindow(Parent), FServices(std::move(Services)) {
  setObjectName(QStringLiteral("FFrostplanner"));
  FPresenter = std::make_unique<TFrostplannerPresenter>(*this, *FServices.Session, FServices.FileDialogs);
  // A close of the window asked while the project was being saved or closed comes once that ends.
  FPresenter->OnProjectWorkEnded = [this] {
    if (std::exchange(FCloseAfterProjectWork, false))
      QTimer::singleShot(0, this, [this] { close(); });
  };
  TOverviewHost overview;
  overview.Window = this;
  overview.Session = FServices.Session;
  overview.Units = FServices.Units;
  overview.UnitSets = FServices.UnitSets;
  overview.Columns = FServices.OverviewColumns;
  overview.Preferences = FServices.Preferences;
  overview.RunModal = FServices.RunModal;
  overview.ActiveSelection = [this] { return ActiveSelection(); };
  overview.ActiveFrame = [this] { return FrameOfTab(PCSelections->currentIndex()); };
  FOverview = std::make_unique<TOverviewController>(std::move(overview));
  CreateComponents();
  // The report screen shows the project the start made, its author among it.
  SetProjectInfo(Project().Projectname, Project().Comments, Project().CreatedBy);
  FReopenView = std::make_unique<TReopenMenuView>(FPresenter->ReopenMenu(), FMenuReopen, nullptr);
  CreateControllers();
  AssignMenuAccelerators();
  ApplyMenuBarColours();
  FPresenter->ProjectUnchanged();
  TabChanged();
  RefreshProjectViews();
  // The first size leaves room for the new-selection page beside the recent projects, but never
  // more than the screen offers with the window's frame around it (ShowPlaced places it then).
  resize(FirstWindowSize.boundedTo(WorkAreaOf(*this).size() * 0.95));
}

void TFFrostplanner::ShowPlaced() {
  fp::ShowPlaced(*this, ParseWindowPlacement(FServices.Session->WindowPlacement(MainWindowPlacementName)), FirstWindowSize);
}

TFFrostplanner::~TFFrostplanner() {
  // A report's pages still being freed call back on the window when they are: they are freed
  // before the window goes (a fraction of a second at most).
  ProgramWorkerFree().Wait();
  FUpdates->EndUpdateCheck();
  // The next start opens the window where the user leaves it.
  if (FShown)
    FServices.Session->SetWindowPlacement(MainWindowPlacementName, WindowPlacementText(CurrentPlacement(*this)));
  FOverview->KeepOpCondPlacement();
  // The information panel lets go of the update status before the status goes.
  delete PanelInfo;
  FPresenter->WriteBackToSession();
  // The screens go before the project whose selections they show, with no event run meanwhile.
  hide();
  FreeSelectionPages();
  FReopenView.reset();
}

void TFFrostplanner::CreateControllers() {
  TWorkflowHost host;
  host.Presenter = FPresenter.get();
  host.NewSelection = FNewSelection.get();
  host.Session = FServices.NewSelectionSession;
  host.Units = FServices.Units;
  host.DialogParent = this;
  host.RunModal = FServices.RunModal;
  host.AddPage = [this](TFrostplannerSelection& Selection) {
    AddSelectionPage(Selection, false);
    RefreshProjectViews();
  };
  host.ConditionsChanged = [this] { FOverview->UpdateOpCondOverview(); };
  host.ProgressShown = [this] { return !PanelProgress->isHidden() || ScreenPartsAnswered(); };
  host.RunEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  host.RunWithProgress = [this](const std::string& Caption, int Maximum,
                                const std::function<void(const std::function<void()>& Step)>& Work) {
    PanelProgress->RunWithProgress(Caption, Maximum, Work);
  };
  host.BeginBusy = [this] { BeginBusy(); };
  host.EndBusy = [this] { EndBusy(); };
  FColdRooms = std::make_unique<TColdRoomController>(host);
  FEvapStations = std::make_unique<TEvapStationController>(std::move(host));

  TUpdateHost update;
  update.Window = this;
  update.InfoColumn = PanelAdd->PanelRecent;
  update.DatabaseVersions = FServices.DatabaseVersions;
  update.CanClose = [this] { return FPresenter->CanClose(); };
  update.CloseAnswered = [this] { CloseAnswered(); };
  update.RunModal = FServices.RunModal;
  FUpdates = std::make_unique<TUpdateController>(FServices.Update, std::move(update));
  PanelInfo = FUpdates->InfoPanel();
}

void TFFrostplanner::CreateComponents() {
  FFreedMemorySteps = new QTimer(this);
  FFreedMemorySteps->setInterval(0);
  connect(FFreedMemorySteps, &QTimer::timeout, this, [this] {
    if (FFreedMemory == nullptr || !FFreedMemory->GiveBackStep()) {
      FFreedMemorySteps->stop();
      FFreedMemory.reset();
      return;
    }
    // The step's pages are dropped on the return's own thread; the window waits for them idle,
    // and the next step comes when they are dropped.
    if (FFreedMemory->Dropping())
      FFreedMemorySteps->stop();
  });
  PanelMenu = new QWidget(this);
  PanelMenu->setObjectName(QStringLiteral("PanelMenu"));
  // The menu bar and the view buttons form one bar, which the program's style colours.
  PanelMenu->setAttribute(Qt::WA_StyledBackground);
  auto* menuRow = new QHBoxLayout(PanelMenu);
  menuRow->setContentsMargins(0, 0, 6, 0);
  menuRow->setSpacing(4);
  MainMenuBar = new QMenuBar(PanelMenu);
  MainMenuBar->setObjectName(QStringLiteral("ActionMainMenuBar"));
  MainMenuBar->setNativeMenuBar(false);
  menuRow->addWidget(MainMenuBar);
  CreateFileMenu();
  CreateOptionsMenu();
  CreateToolsAndAboutMenus();
  FBarButtons = std::make_unique<TMenuBarButtons>(*PanelMenu, ActionFileSelections, ActionFileReport, ActionFileBOM,
                                                  ActionCopySelection, ActionScreenDump);
  DSBSelections = FBarButtons->DSBSelections;
  DSBReport = FBarButtons->DSBReport;
  DSBBOM = FBarButtons->DSBBOM;
  DSBCopy = FBarButtons->DSBCopy;
  DSBScreen = FBarButtons->DSBScreen;
  auto* buttons = new QWidget(PanelMenu);
  buttons->setObjectName(QStringLiteral("PanelButtons"));
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(8, 2, 0, 2);
  buttonRow->setSpacing(2);
  for (TDetailedSpeedButton* button : {DSBSelections, DSBReport, DSBBOM, DSBCopy, DSBScreen})
    buttonRow->addWidget(button);
  menuRow->addWidget(buttons);
  menuRow->addStretch(1);
  setMenuWidget(PanelMenu);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("PanelClient"));
  FClientLayout = new QVBoxLayout(client);
  FClientLayout->setContentsMargins(0, 0, 0, 0);
  FClientLayout->setSpacing(0);

  PanelProgress = new TProgressPanel(client);
  LblProgress = PanelProgress->LblProgress;
  PBLoadProgress = PanelProgress->PBLoadProgress;
  PanelProgress->hide();
  FClientLayout->addWidget(PanelProgress);

  PCSelections = new TProjectPageControl(client);
  TSAdd = new QWidget();
  TSAdd->setObjectName(QStringLiteral("TSAdd"));
  auto* addLayout = new QVBoxLayout(TSAdd);
  addLayout->setContentsMargins(0, 0, 0, 0);
  PanelAdd = new TNewSelectionPage(TSAdd);
  addLayout->addWidget(PanelAdd);
  CreateProductPages();
  PCSelections->addTab(TSAdd, TProjectPageControl::NewPageCaption());
  PCSelections->tabBar()->setTabData(0, NewTabMark);
  FClientLayout->addWidget(PCSelections, 1);

  PMTabs = new QMenu(this);
  PMTabs->setObjectName(QStringLiteral("PMTabs"));
  PMTabs->addAction(ActionCopySelection);
  ActionRename = PMTabs->addAction(Tr("Rename..."));
  connect(ActionRename, &QAction::triggered, this, [this] { PCSelections->RenameActivePage(); });
  PCSelections->SetTabPopup(PMTabs);
  PCSelections->OnPageDelete = [this](selectionframe::TFrameSheet*, int Index, bool& Allow) {
    Allow = true;
    FDeletingSelectionID = TabSelectionID(Index);
    if (TSelectionFrame* frame = BuiltFrameOfTab(Index))
      frame->SetDeleting(true);
  };
  PCSelections->OnPageDeleted = [this] {
    FPresenter->SelectionPageDeleted(std::exchange(FDeletingSelectionID, -1));
    RefreshProjectViews();
  };
  PCSelections->OnTabTextChanged = [this] {
    const int index = PCSelections->currentIndex();
    FPresenter->SelectionTabRenamed(TabSelectionID(index), TabCaption(index));
  };
  connect(PCSelections, &QTabWidget::currentChanged, this, [this] { TabChanged(); });
  PCSelections->BeforeShowing = [this](int Index) { NoteChosenTab(Index); };

  PanelReport = new QWidget(client);
  PanelReport->setObjectName(QStringLiteral("PanelReport"));
  auto* reportLayout = new QVBoxLayout(PanelReport);
  reportLayout->setContentsMargins(0, 0, 0, 0);
  // Exports start beside the project, named after it: the other screens' exports too. The
  // window may go before the program.
  SetExportStartSource([window = QPointer<TFFrostplanner>(this)](const std::string& Suffix) {
    if (!window)
      return std::string();
    if (window->FFrameReport != nullptr)
      return window->FFrameReport->ExportStartFileName(Suffix);
    return ExportStartFile(window->Project().ProjectFileName, window->FProjectInfo.Name,
                           Session::exists() ? Session::get().CurrentFileDir() : std::string(), Suffix);
  });
  PanelReport->hide();
  FClientLayout->addWidget(PanelReport, 1);

  setCentralWidget(client);
}

void TFFrostplanner::CreateFileMenu() {
  MenuFile = MainMenuBar->addMenu(Tr("File"));
  MenuFile->setObjectName(QStringLiteral("MenuFile"));
  auto add = [this](const char* Caption, const char* Name, const QKeySequence& Keys = {}) {
    QAction* action = MenuFile->addAction(Tr(Caption));
    action->setObjectName(QString::fromLatin1(Name));
    if (!Keys.isEmpty())
      action->setShortcut(Keys);
    return action;
  };
  ActionFileNew = add(trNoop("New Project"), "ActionFileNew", QKeySequence(Qt::CTRL | Qt::Key_N));
  ActionFileOpen = add(trNoop("Open Project..."), "ActionFileOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
  FMenuReopen = new QMenu(Tr("Recent Projects"), MenuFile);
  FMenuReopen->setObjectName(QStringLiteral("MenuRecent"));
  ActionFileRecent = MenuFile->addMenu(FMenuReopen);
  ActionFileRecent->setObjectName(QStringLiteral("ActionFileRecent"));
  MenuFile->addSeparator();
  ActionFileSave = add(trNoop("Save Project..."), "ActionFileSave", QKeySequence(Qt::CTRL | Qt::Key_S));
  ActionFileSaveAs = add(trNoop("Save Project As..."), "ActionFileSaveAs");
  ActionFileSaveAndSend = add(trNoop("Save and Send..."), "ActionFileSaveAndSend");
  MenuFile->addSeparator();
  ActionFileSelections = add(trNoop("Selections"), "ActionFileSelections");
  ActionFileReport = add(trNoop("Report"), "ActionFileReport");
  ActionFileBOM = add(trNoop("Bill of Materials"), "ActionFileBOM");
  MenuFile->addSeparator();
  ActionFileExit = add(trNoop("Exit"), "ActionFileExit");

  connect(ActionFileNew, &QAction::triggered, this, [this] { AfterReportMade([this] { FPresenter->FileNew(); }); });
  connect(ActionFileOpen, &QAction::triggered, this, [this] { AfterReportMade([this] { FPresenter->FileOpen(); }); });
  connect(ActionFileSave, &QAction::triggered, this, [this] { FPresenter->FileSave(); });
  connect(ActionFileSaveAs, &QAction::triggered, this, [this] { FPresenter->FileSaveAs(); });
  connect(ActionFileSaveAndSend, &QAction::triggered, this, [this] { FPresenter->FileSaveAndSend(); });
  connect(ActionFileExit, &QAction::triggered, this, &QWidget::close);

  // The three views: one is checked at a time, or none while "New" is the active tab.
  FViewGroup = new QActionGroup(this);
  FViewGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (QAction* view : {ActionFileSelections, ActionFileReport, ActionFileBOM}) {
    view->setCheckable(true);
    FViewGroup->addAction(view);
  }
  connect(ActionFileSelections, &QAction::triggered, this, [this] { ShowSelections(); });
  connect(ActionFileReport, &QAction::triggered, this, [this] { ShowReport(); });
  connect(ActionFileBOM, &QAction::triggered, this, [this] { ShowBillOfMaterials(); });
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TFFrostplanner::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  if (FShown)
    return;
  FShown = true;
  // The first showing's work runs once the window is on the screen, so that questions and
  // messages it may bring stand over a visible window.
  QMetaObject::invokeMethod(
      this, [this] { FormShow(); }, Qt::QueuedConnection);
}

void TFFrostplanner::FormShow() {
  if (FServices.HandleDefaultPreferencesUpdates)
    FServices.HandleDefaultPreferencesUpdates();
  SetCaption(MainWindowCaption(FPresenter->OpenSaveHandler().FileName()));
  // Before anything that may ask: a question of the opening stands over the menu bar the user
  // is to have.
  HideDeveloperMenu();
  FUpdates->StartUpdatesAtShow();
  FPresenter->OpenCommandLineProject(FServices.Arguments);
  if (FStyleDialog)
    FStyleDialog->Presenter().OnStyleChanged = [this] { RefreshAllStyles(); };
  // Without a writable settings folder there is no recent list to offer.
  if (!FServices.Session->SettingsFolderWritable())
    ActionFileRecent->setVisible(false);
  RefreshRecentTiles();
  FBarButtons->ApplyWidths();
}

void TFFrostplanner::closeEvent(QCloseEvent* Event) {
  if (FFrameReport != nullptr && FFrameReport->ReportLock()) {
    Event->ignore();
    AfterReportMade([this, answered = FCloseAnswered] {
      if (answered)
        CloseAnswered();
      else
        close();
    });
    return;
  }
  // The window runs its events while a large project is saved or closed: the program ends only
  // after that, so that nothing of the save is lost and nothing is left half closed.
  if (FPresenter->ProjectWorkUnderWay()) {
    FCloseAfterProjectWork = true;
    Event->ignore();
    return;
  }
  if (FCloseAnswered || FPresenter->CanClose())
    Event->accept();
  else
    Event->ignore();
}

void TFFrostplanner::AfterReportMade(std::function<void()> Command) {
  if (FFrameReport == nullptr || !FFrameReport->ReportLock()) {
    Command();
    return;
  }
  FAfterReportMade.push_back(std::move(Command));
  FFrameReport->CancelBuildButton()->click();
}

void TFFrostplanner::CloseAnswered() {
  FCloseAnswered = true;
  if (!close())
    FCloseAnswered = false;
}

// ---------------------------------------------------------------------------------------------
// The tabs

TSelectionFrame* TFFrostplanner::FrameOfTab(int Index) const {
  if (Index < 0 || Index >= PCSelections->SelectionPageCount())
    return nullptr;
  selectionframe::TFrameSheet* sheet = PCSelections->Sheet(Index);
  return sheet != nullptr ? qobject_cast<TSelectionFrame*>(sheet->GetClientFrame()) : nullptr;
}

TSelectionFrame* TFFrostplanner::BuiltFrameOfTab(int Index) const { return PCSelections->BuiltFrame(Index); }

int TFFrostplanner::SelectionTabCount() const { return PCSelections->SelectionPageCount(); }

int TFFrostplanner::TabSelectionID(int Index) const {
  // Read without making a screen that waits to be made.
  const TSelectionFrame* frame = BuiltFrameOfTab(Index);
  const TFrostplannerSelection* selection = frame != nullptr ? frame->Selection() : nullptr;
  if (frame == nullptr && Index >= 0 && Index < PCSelections->SelectionPageCount())
    if (const selectionframe::TFrameSheet* sheet = PCSelections->Sheet(Index))
      selection = sheet->Selection;
  return selection != nullptr ? selection->SelectionID : -1;
}

std::string TFFrostplanner::TabCaption(int Index) const { return PCSelections->tabText(Index).toStdString(); }

void TFFrostplanner::AddSelectionPage(TFrostplannerSelection& Selection, bool Loaded) {
  selectionframe::TFrameSheet* sheet = PCSelections->AddPage(Q(Selection.SelectionName()));
  sheet->Selection = &Selection;
  if (Loaded) {
    // A page of an opened project is made and calculated when it is first shown or reported:
    // a project of fifty selections opens in the time of one. What making it writes into the
    // selection is a change of the project only where it differs from what the file holds.
    sheet->SetBuilder([this, sheet, &Selection] {
      FPresenter->MakeScreenOf([&] { BuildSelectionPage(*sheet, Selection, true); });
    });
  } else {
    BuildSelectionPage(*sheet, Selection, false);
  }
  FPresenter->SelectionPageAdded();
}

void TFFrostplanner::BuildSelectionPage(selectionframe::TFrameSheet& Sheet, TFrostplannerSelection& Selection,
                                        bool Loaded) {
  selectionframe::TFrameSheet* sheet = &Sheet;
  QWidget* parent = sheet->ClientParent();
  // Made among others under a bar (the window's, the report's), a screen's larger parts let the
  // window answer too: a compressor screen's widgets alone, or a station's line page, outlast what
  // it may stand still. Work that answers between screen parts already keeps its own slices. So
  // does the screen of a tab the user chose for the first time: made in one piece, with its first
  // calculation, it held the window for a tenth of a second and more. It is made in view, at the
  // size it shows at, under a cover that the half-made screen is not drawn through.
  const bool chosenTab = FChosenSheet == sheet && sheet->isVisible();
  const bool amongOthers = !PanelProgress->isHidden() || ScreenPartsAnswered() || chosenTab;
  TSlices slices(std::chrono::milliseconds(40), SliceClock, RunEventsBetweenSlices);
  std::optional<TScreenPartsAnswer> answering;
  if (amongOthers && !ScreenPartsAnswered())
    answering.emplace(slices);
  std::unique_ptr<QWidget> cover;
  if (chosenTab) {
    FChosenSheet = nullptr;
    cover = std::make_unique<QWidget>(sheet);
    cover->setObjectName(QStringLiteral("ScreenBeingMade"));
    cover->setAutoFillBackground(true);
    cover->setGeometry(sheet->rect());
    cover->show();
  }
  // The compressor catalogue's refrigerants take the program's names and permissions before a
  // page lists them, however the page came: a reopened project or a copy, not the New page only,
  // once showed the catalogue's bare numbers ("R744" for "R744 (Carbon dioxide)").
  if (FServices.NewSelectionSession != nullptr && FServices.NewSelectionSession->CompressorsAvailable())
    FServices.NewSelectionSession->AlignCompressorRefrigerants();
  TSelectionFrame* frame = CreateSelectionFrame(Selection, parent);
  if (frame == nullptr)
    frame = new TFrameNoScreen(parent);
  sheet->AlignClient(frame);
  // The cover stays above the scroll box the screen was put in.
  if (cover != nullptr)
    cover->raise();
  // Made among others under the bar (the report's screens, an opening): the window runs its events
  // between the screen's widgets and its first calculation, each of which takes a good part of
  // the time the window may stand still.
  if (amongOthers)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // An evaporator valve station and a cold room are built by their workflows (with their line
  // pages or sub-pages); every other screen initialises itself.
  if (!FEvapStations->BuildPage(*frame, Selection) && !FColdRooms->BuildPage(*frame, Selection))
    frame->InitFrame(&Selection, Loaded);
  // The overview shows the conditions the screen last calculated with.
  frame->OnConditionChanged = [this](TSelectionFrame*, TFrostplannerSelection*) { FOverview->UpdateOpCondOverview(); };
  sheet->ClientFrame = frame;
  if (FServices.SelectionScreenMade)
    FServices.SelectionScreenMade();
}

void TFFrostplanner::FreeSelectionPages() {
  // A window in view stays answering while a large project's screens go (the window being
  // destroyed is hidden first and runs no events any more).
  const bool inSlices = isVisible();
  // The tabs are hidden while their pages go. Shown, every removal would bring the next page into
  // view (styled, laid out, asking to be painted).
  const bool tabsShown = !PCSelections->isHidden();
  const bool loading = std::exchange(FInLoading, true);
  const int count = PCSelections->SelectionPageCount();
  // The first tab is made the active one, so that the tabs go from the last one down without
  // moving the active tab each time: every such move lays out all the tabs left (their captions
  // elided once more), a close that cost more per tab the more tabs there were.
  const auto firstTabActive = [this, count] {
    if (count > 0) {
      const QSignalBlocker quiet(PCSelections);
      PCSelections->setCurrentIndex(0);
    }
  };
  const auto freeFrom = [this](int Index) {
    if (TSelectionFrame* frame = BuiltFrameOfTab(Index))
      frame->SetDeleting(true);
    QWidget* page = PCSelections->widget(Index);
    PCSelections->removeTab(Index);
    delete page;
  };
  if (!inSlices || count == 0) {
    PCSelections->hide();
    firstTabActive();
    for (int i = count - 1; i >= 0; --i)
      freeFrom(i);
  } else {
    // A hundred screens take a second or more to free: the window shows how far it is and keeps
    // painting, but only once a slice of pages has gone. Moved and painted after every page, the
    // bar and the window under it cost more than a small page's freeing, and more the larger the
    // heap the freed pages leave behind. The bar comes before the tabs are hidden (no event runs
    // in between, so nothing is laid out with both), and the window answers once they are hidden
    // and once the first tab is active: with three hundred tabs either takes some 40-50 ms, which
    // added to the save question's last slice or to the first slice of pages held the window for
    // more than a tenth of a second.
    const TProgressPanel::TStage stage(*PanelProgress, fp::tr("Closing selections..."), count, false);
    int freed = 0;
    int freedSinceEvents = 0;
    const auto runEvents = [&] {
      PanelProgress->SetValue(freed);
      freedSinceEvents = 0;
      AnswerBetweenPieces();
    };
    PCSelections->hide();
    runEvents();
    firstTabActive();
    runEvents();
    TSlices slices(std::chrono::milliseconds(40), SliceClock, runEvents);
    for (int i = count - 1; i >= 0; --i) {
      freeFrom(i);
      ++freed;
      ++freedSinceEvents;
      slices.Between();
    }
    // What follows the last page (the project's selections freed, the New page laid out, the
    // report screen) would add its time to the last slice's: the window answers in between.
    if (freedSinceEvents > 0)
      runEvents();
  }
  FInLoading = loading;
  PCSelections->setVisible(tabsShown);
}

void TFFrostplanner::RunInSlices(const std::function<void(const std::function<void()>& Between)>& Work) {
  // A window out of view (being destroyed, or not yet shown) has nothing to answer.
  if (!isVisible()) {
    Work([] {});
    return;
  }
  TSlices slices(std::chrono::milliseconds(40), SliceClock, RunEventsBetweenSlices);
  Work([&slices] { slices.Between(); });
}

bool TFFrostplanner::RunWithCancel(const std::string& Caption, int Count,
                                   const std::function<void(const std::function<bool()>& Step)>& Work) {
  // A window out of view has nothing to answer and nobody to cancel.
  if (!isVisible()) {
    Work([] { return true; });
    return true;
  }
  // Over the report in view the bar would take room from its preview, which then lays every page
  // out again: a third of a second and more for a large report. There the work goes in slices
  // without it.
  if (PanelReport != nullptr && !PanelReport->isHidden()) {
    RunInSlices([&Work](const std::function<void()>& Between) {
      Work([&Between] {
        Between();
        return true;
      });
    });
    return true;
  }
  // The bar comes with the first break of the work: a small project's save is done before a bar
  // shown for it could be read. Between the slices the window takes no input but "Cancel".
  std::optional<TProgressPanel::TStage> stage;
  int done = 0;
  bool cancelled = false;
  int doneAtBreak = 0;
  const auto runEvents = [&] {
    if (!stage)
      stage.emplace(*PanelProgress, Caption, Count, true);
    if (!stage->PartOfWorkUnderWay())
      PanelProgress->SetValue(done);
    doneAtBreak = done;
    if (RunEventsBetweenSlices)
      RunEventsBetweenSlices();
    else
      RunEventsWithInputTo(PanelProgress->BtnCancel);
    cancelled = stage->Cancelled();
  };
  TSlices slices(std::chrono::milliseconds(40), SliceClock, runEvents);
  Work([&] {
    ++done;
    slices.Between();
    return !cancelled;
  });
  // Work long enough to show the bar answers once more after its last step: what follows it (a
  // close's comparison and its first pieces) would add its time to the last slice's. Work done
  // within one slice goes on without a break, as it went.
  if (stage && !cancelled && done > doneAtBreak)
    runEvents();
  return !cancelled;
}

void TFFrostplanner::RunAside(const std::function<void()>& Work) {
  // A window out of view has nothing to answer.
  if (!isVisible()) {
    Work();
    return;
  }
  RunWhileAnswering(Work);
}

void TFFrostplanner::ProjectClosed() {
  // The report screen holds the closed project's report: its bands, its laid-out pages and the
  // preview's drawings of them, gigabytes for a large project. It goes with the project and is
  // made again when a report is next shown; the project's name and author stay with the window.
  TPreparedReport pages;
  if (FFrameReport != nullptr) {
    // Out of view first: a preview in view lays itself out again when its pages are taken, a
    // quarter of a second for a large report's.
    PanelReport->hide();
    GetProjectInfo(FProjectInfo.Name, FProjectInfo.Comments, FProjectInfo.CreatedBy);
    pages = FFrameReport->TakeShownReport();
    delete std::exchange(FFrameReport, nullptr);
  }
  SortFreedBlocks();
  FFreedMemory.reset();
  if (!isVisible() || pages.Pages.empty()) {
    pages = {};
    GiveBackClosedProject();
    return;
  }
  // The pages of a large report are some hundred thousand small objects, a tenth of a second and
  // more to free: freed on the program's worker while the window answers, and what the project
  // freed goes back once they are freed too.
  ++FReportPagesFreeing;
  ProgramWorkerFree().Hand(std::move(pages), [this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          --FReportPagesFreeing;
          GiveBackClosedProject();
        },
        Qt::QueuedConnection);
  });
}

void TFFrostplanner::SortFreedBlocks() {
  // The allocator sorts what it was handed back only when later allocations find no block at hand:
  // after a large project's screens, selections and report, some hundred thousand blocks, left to
  // the New page's first layout and paint, held the window for a tenth of a second. The window
  // shows nothing of the project any more: it answers between the steps, and a window closed
  // meanwhile (the program ending) leaves the rest to the allocator.
  if (!isVisible())
    return;
  TFreedBlocksSorting sorting;
  const std::function<bool()> step = SortFreedBlocksStep ? SortFreedBlocksStep : [&sorting] { return sorting.SortStep(); };
  while (step()) {
    AnswerBetweenPieces();
    if (!isVisible())
      return;
  }
}

void TFFrostplanner::GiveBackClosedProject() {
  // The allocator keeps freed memory for the next allocation; what a closed project freed goes
  // back to the system instead of keeping the heap at the project's peak. Given back in one go,
  // a large project's hundreds of megabytes scattered over the heap would hold the window still;
  // a window in view gives them back in steps while it waits for the user.
  FFreedMemory.reset();
  if (FreedMemoryWay == TFreedMemoryWay::fmKept)
    return;
  if (!isVisible() || FreedMemoryWay == TFreedMemoryWay::fmOneTrim) {
    GiveBackFreedMemory();
    return;
  }
  FFreedMemory = std::make_unique<TFreedMemoryReturn>([this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (FFreedMemory != nullptr)
            FFreedMemorySteps->start();
        },
        Qt::QueuedConnection);
  });
  FFreedMemorySteps->start();
}

void TFFrostplanner::NoteChosenTab(int Index) {
  FChosenSheet = nullptr;
  if (FInLoading || !PanelProgress->isHidden() || ScreenPartsAnswered() || !PCSelections->isVisible() ||
      Index < 0 || Index >= SelectionTabCount())
    return;
  if (selectionframe::TFrameSheet* sheet = PCSelections->Sheet(Index); sheet != nullptr && sheet->WaitsToBeBuilt())
    FChosenSheet = sheet;
}

void TFFrostplanner::TabChanged() {
  // The chosen tab's screen was made as its page was shown.
  FChosenSheet = nullptr;
  if (FInLoading || FView != TProjectView::pvSelections)
    return;
  ApplyViewState(ProjectViewState(PCSelections->count(), PCSelections->NewPageActive(), FView));
  FOverview->UpdateOpCondOverview();
}

// ---------------------------------------------------------------------------------------------
// Views

void TFFrostplanner::PlaceNewSelectionPage(bool OnForm) {
  QWidget* home = OnForm ? centralWidget() : TSAdd;
  if (PanelAdd->parentWidget() == home)
    return;
  if (OnForm)
    FClientLayout->addWidget(PanelAdd, 1);
  else
    TSAdd->layout()->addWidget(PanelAdd);
  PanelAdd->show();
}

void TFFrostplanner::ApplyViewState(const TProjectViewState& State) {
  const bool onForm = PCSelections->count() < 2;
  PlaceNewSelectionPage(onForm);
  PCSelections->setVisible(State.TabsVisible);
  PanelReport->setVisible(State.ReportVisible);
  for (QAction* view : {ActionFileSelections, ActionFileReport, ActionFileBOM})
    view->setEnabled(State.ViewCommandsEnabled);
  ActionFileSelections->setChecked(State.CheckedView == TProjectView::pvSelections);
  ActionFileReport->setChecked(State.CheckedView == TProjectView::pvReport);
  ActionFileBOM->setChecked(State.CheckedView == TProjectView::pvBillOfMaterials);
  const TFrostplannerSelection* active = State.CopyCommandsEnabled ? ActiveSelection() : nullptr;
  ActionCopySelection->setEnabled(active != nullptr && FNewSelection &&
                                  TNewSelectionPresenter::CanCopy(active->SelectionKind()));
  ActionScreenDump->setEnabled(State.CopyCommandsEnabled);
}

void TFFrostplanner::RefreshProjectViews() {
  if (FInLoading)
    return;
  // The tabs are shown again whenever they change; the report is never shown beside them.
  FView = TProjectView::pvSelections;
  ApplyViewState(ProjectViewState(PCSelections->count(), PCSelections->NewPageActive(), FView));
}

void TFFrostplanner::ShowSelections() {
  FView = TProjectView::pvSelections;
  ApplyViewState(ProjectViewState(PCSelections->count(), PCSelections->NewPageActive(), FView));
}

namespace {
bool SheetReadyForTheReport(const selectionframe::TFrameSheet& Sheet, bool ForReport) {
  if (ForReport && !TFrameReport::ReportNeedsScreen(Sheet))
    return true;
  return !Sheet.WaitsToBeBuilt() && !Sheet.Outdated() && !Sheet.UnitsChanged();
}
} // namespace

int TFFrostplanner::ReadyLeadingTabs(bool ForReport) const {
  int ready = 0;
  while (ready < SelectionTabCount()) {
    const selectionframe::TFrameSheet* sheet = PCSelections->Sheet(ready);
    if (sheet == nullptr || !SheetReadyForTheReport(*sheet, ForReport))
      break;
    ++ready;
  }
  return ready;
}

void TFFrostplanner::RecalculateOutdatedPages() {
  // The report in view follows the report items that the recalculations make anew by itself.
  for (int i = 0; i < SelectionTabCount(); ++i)
    if (selectionframe::TFrameSheet* sheet = PCSelections->Sheet(i); sheet != nullptr && sheet->Outdated())
      sheet->RecalculateOutOfView();
}

bool TFFrostplanner::MakeWaitingPages(const std::function<void(int Ready)>& FirstReady, bool ForReport,
                                      bool GiveBackListed) {
  std::vector<int> waiting;
  for (int i = 0; i < SelectionTabCount(); ++i)
    if (const selectionframe::TFrameSheet* sheet = PCSelections->Sheet(i))
      if (!SheetReadyForTheReport(*sheet, ForReport))
        waiting.push_back(i);
  if (waiting.empty())
    return true;
  bool told = !FirstReady;
  const auto tellFirstReady = [&] {
    if (told)
      return;
    if (const int ready = ReadyLeadingTabs(ForReport); ready > 0 && ready < SelectionTabCount()) {
      told = true;
      FirstReady(ready);
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
  };
  const auto makeEach = [&](const std::function<bool()>& Step) {
    tellFirstReady();
    for (const int index : waiting) {
      // A screen made or recalculated for the view tells what it found once the user shows its
      // tab: the view asked for does not speak once for each screen.
      if (selectionframe::TFrameSheet* sheet = PCSelections->Sheet(index)) {
        const bool madeNow = sheet->WaitsToBeBuilt();
        sheet->GetClientFrameOutOfView();
        if (GiveBackListed && madeNow && sheet->MadeOutOfViewOnly()) {
          if (auto* frame = qobject_cast<TSelectionFrame*>(sheet->ClientFrame.data());
              frame != nullptr && frame->Selection() != nullptr) {
            // The ticks are the selection's: the screen that says which items it shows keeps them.
            const TKeptReportTicks keep(frame->Selection());
            frame->UpdateVisibleReportItems();
          }
          sheet->GiveBack();
        }
      }
      if (!Step())
        return;
      tellFirstReady();
    }
  };
  // Fifty screens take seconds: the window shows how far it is and keeps painting.
  if (!ForReport) {
    PanelProgress->RunWithProgress(fp::tr("Calculating selections..."), static_cast<int>(waiting.size()),
                                   [&](const std::function<void()>& Step) { makeEach([&Step] { Step(); return true; }); });
    return true;
  }
  // The report needs a hundred screens when the user includes every selection: they may be
  // cancelled, one screen being the longest wait.
  const bool made =
      PanelProgress->RunWithCancel(fp::tr("Calculating selections..."), static_cast<int>(waiting.size()), makeEach,
                                   RunEventsBetweenSlices);
  if (!made)
    for (const int index : waiting)
      if (selectionframe::TFrameSheet* sheet = PCSelections->Sheet(index);
          sheet != nullptr && sheet->Selection != nullptr && TFrameReport::ReportNeedsScreen(*sheet) &&
          sheet->WaitsToBeBuilt())
        // Its screen was not made: the report leaves it out, and the list says so.
        sheet->Selection->ReportItems().Included = false;
  return made;
}

TFrameReport& TFFrostplanner::Report() {
  if (FFrameReport != nullptr)
    return *FFrameReport;
  // One report screen for both views: it reads the selection tabs each time it is shown.
  FFrameReport = new TFrameReport(PanelReport);
  FFrameReport->SetMainPageControl(PCSelections);
  // What waited for the making runs once the making has left the report (a command may free it).
  FFrameReport->BuildEnded = [this] {
    if (FAfterReportMade.empty())
      return;
    QMetaObject::invokeMethod(
        this,
        [this, commands = std::exchange(FAfterReportMade, {})] {
          for (const auto& command : commands)
            AfterReportMade(command);
        },
        Qt::QueuedConnection);
  };
  // The screens made for the list only go again once they listed their items.
  FFrameReport->MakeScreens = [this] { MakeWaitingPages({}, true, true); };
  FFrameReport->ProjectFile = [this] { return Project().ProjectFileName; };
  FFrameReport->SettingsStamp = [this] { return SettingsStamp(); };
  FFrameReport->CurrentPreferenceName = [this]() -> std::string {
    const TPreferences* current = FServices.Preferences != nullptr ? FServices.Preferences->List().CurrentPreferences() : nullptr;
    return current != nullptr ? current->FPreferenceName : std::string();
  };
  FFrameReport->SetProjectInfo(FProjectInfo.Name, FProjectInfo.Comments, FProjectInfo.CreatedBy);
  PanelReport->layout()->addWidget(FFrameReport);
  // A screen added to a shown panel would show only once the events run.
  if (PanelReport->isVisible())
    FFrameReport->show();
  return *FFrameReport;
}

void TFFrostplanner::ShowReport() {
  TFrameReport& report = Report();
  FView = TProjectView::pvReport;
  ApplyViewState(ProjectViewState(PCSelections->count(), PCSelections->NewPageActive(), FView));
  report.SetDetailed(false);
  // Making the waiting screens of a large project takes a second or more: the report of the
  // leading screens, once they are made, is shown meanwhile, so the first pages can be read at once.
  MakeWaitingPages([&report](int Ready) { report.ShowFirstPages(Ready); }, true);
  report.SetupTabSheets();
  report.UpdateReport(true);
}

void TFFrostplanner::ShowBillOfMaterials() {
  MakeWaitingPages();
  TFrameReport& report = Report();
  FView = TProjectView::pvBillOfMaterials;
  ApplyViewState(ProjectViewState(PCSelections->count(), PCSelections->NewPageActive(), FView));
  report.SetBom(false);
  report.SetupTabSheets();
  report.UpdateReport(true);
}

// ---------------------------------------------------------------------------------------------
// Around the tabs

void TFFrostplanner::SetCaption(const std::string& Caption) { setWindowTitle(Q(Caption)); }

void TFFrostplanner::RefreshRecentTiles() {
  std::vector<std::string> files;
  for (const TReopenItem& item : FPresenter->ReopenMenu().ReopenItemList()) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(item.FileName, ec))
      files.push_back(item.FileName);
  }
  PanelAdd->ShowRecentProjects(files, [this](const std::string& FileName) {
    AfterReportMade([this, FileName] { FPresenter->ReopenProject(FileName); });
  });
}

void TFFrostplanner::BeginLoading(int SelectionCount) {
  FInLoading = true;
  PCSelections->hide();
  PCSelections->ProjectTabBar()->HoldMeasuring();
  PanelAdd->hide();
  PanelProgress->SetCaption(fp::tr("Loading project..."));
  PBLoadProgress->setRange(0, SelectionCount);
  PBLoadProgress->setValue(0);
  PanelProgress->show();
  // The progress is painted; the user's input waits until the project stands.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFFrostplanner::StepLoading() { PBLoadProgress->setValue(PBLoadProgress->value() + 1); }

void TFFrostplanner::EndLoading() {
  // The screen of the tab in view is made while the tabs are hidden: it lays out once, when
  // they show.
  FrameOfTab(PCSelections->currentIndex());
  // Its making, the tabs' first layout and painting, and what follows the open (the project's
  // content kept for the save question) each take a good part of the time the window may stand
  // still: run back to back, they held it for a quarter of a second and more.
  AnswerBetweenPieces();
  PCSelections->ProjectTabBar()->MeasureTabs();
  PanelProgress->hide();
  PanelAdd->show();
  FInLoading = false;
  RefreshProjectViews();
  TabChanged();
  AnswerBetweenPieces();
}

void TFFrostplanner::AnswerBetweenPieces() {
  if (!isVisible())
    return;
  if (RunEventsBetweenSlices)
    RunEventsBetweenSlices();
  else
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFFrostplanner::BeginBusy() {
  if (FBusy++ == 0)
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TFFrostplanner::EndBusy() {
  if (FBusy > 0 && --FBusy == 0)
    QApplication::restoreOverrideCursor();
}

void TFFrostplanner::SetProjectInfo(const std::string& Name, const std::string& Comments,
                                    const std::string& CreatedBy) {
  // The report screen's edits are where the engineer sees and changes them.
  if (FFrameReport != nullptr)
    FFrameReport->SetProjectInfo(Name, Comments, CreatedBy);
  else
    FProjectInfo = {Name, Comments, CreatedBy};
}

void TFFrostplanner::GetProjectInfo(std::string& Name, std::string& Comments, std::string& CreatedBy) const {
  if (FFrameReport != nullptr) {
    FFrameReport->GetProjectInfo(Name, Comments, CreatedBy);
    return;
  }
  Name = FProjectInfo.Name;
  Comments = FProjectInfo.Comments;
  CreatedBy = FProjectInfo.CreatedBy;
}

} // namespace fp
