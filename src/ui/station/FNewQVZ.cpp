/*
 * Runs the page on which a QVZ station is chosen for a line, rated and reported. The presenter
 * holds the choices: widget handlers pass each change to it, and its callbacks come back to
 * SyncFromPresenter for the widgets or ShowResults for the figures and the curve. The picker and
 * the conditions frame in use feed the plant, which is rated before the station is. FSyncing stops
 * widget updates from returning as user input, and FFrameInit holds back the condition and line
 * handlers while InitFrame loads a selection. Until InitFrame has run, FSelectionLine is null and
 * most handlers return at once.
 */
#include "ui/station/FNewQVZ.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "catalogue/CPerformanceDB.h"
#include "equations/CQVZFavorite.h"
#include "equations/CQVZHouseAndModule.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/UCatalogueText.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "session/CQVZModuleHandler.h"
#include "session/CSelectionGridItem.h"
#include "session/CStandardConverters.h"
#include "session/UWarningTexts.h"
#include "ui/foundation/CCollapsibleArea.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/foundation/FCompPerformance.h"
#include "ui/foundation/FSystemLogPh.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/FOperatingConditionsTC.h"
#include "ui/line/FQVZResultsGrid.h"
#include "ui/line/FSystemLineRefrigerant.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/station/DManageQVZFavorites.h"
#include "ui/station/FQVZQuickSelection.h"
#include "ui/station/FSearchQVZ.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// A read-only edit without a frame whose width follows its text.
QLineEdit* CodeEdit(QWidget* Parent) {
  auto* edit = new QLineEdit(Parent);
  edit->setReadOnly(true);
  edit->setFrame(false);
  edit->setMinimumWidth(60);
  return edit;
}

// Sets the minimum width to the text plus 12 pixels, but to no less than 60: a text of 100 pixels
// gives 112, one of 30 gives 60. It has to be called again after each change of text.
void FitToText(QLineEdit* Edit) {
  const int width = Edit->fontMetrics().horizontalAdvance(Edit->text()) + 12;
  Edit->setMinimumWidth(std::max(60, width));
}

} // namespace

TFrameNewQVZ::TFrameNewQVZ(QWidget* Parent, TUnitController& Units, TColumnHandlerList* Columns)
    : TSelectionFrame(Parent), FUnits(Units) {
  // The grid is made before the other controls and without a parent, because the presenter works
  // on its logic. BuildControls, which needs the presenter, later puts the grid into the results
  // panel.
  FResultsGrid = new TFrameQVZResultsGrid(nullptr, Columns);
  FPresenter = std::make_unique<TNewQVZPresenter>(FResultsGrid->Grid());
  FPresenter->SetFavorites(LineScreenServices().QVZFavorites);
  BuildControls();

  // The callbacks are set after BuildControls because they reach into widgets it creates. The sync
  // at the end of the constructor then gives those widgets their first contents.
  FPresenter->OnChanged = [this] { SyncFromPresenter(); };
  FPresenter->OnUpdateResults = [this] { ShowResults(); };
  FPresenter->OnFloatSelection = [this](bool Float) { FOpCondSub->SetFloatSelection(Float); };
  RunManageFavorites = [this](TLineType LineType) {
    TManageQVZFavoritesDlg dialog(this, FPresenter->Favorites());
    dialog.SetLineType(LineType);
    dialog.exec();
  };
  // The clipboard is read through a function at the moment of the click, so another source of text
  // can be put in its place.
  ClipboardText = [] { return QApplication::clipboard()->text().toStdString(); };
  SyncFromPresenter();
}

TFrameNewQVZ::~TFrameNewQVZ() {
  // Comes first because OpCondChanged, SystemChanged and NewLineSelected test this flag, and
  // signals sent while the widgets are taken down must not reach a presenter that is gone.
  SetDeleting(true);
  // The presenter speaks to the grid's logic; it goes before the widgets do.
  FPresenter->OnChanged = nullptr;
  FPresenter->OnUpdateResults = nullptr;
  FPresenter->OnFloatSelection = nullptr;
  FPresenter.reset();
  // The component details take their pages off the page control they sit on; they go while it
  // is still whole.
  delete FCompPerformance;
  FCompPerformance = nullptr;
}

// Builds the fixed left column and the scrolling main area, then connects the signals last, so
// that filling the controls here does not set off the handlers. The presenter and the results grid
// must exist before the call.
void TFrameNewQVZ::BuildControls() {
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);

  // ---- left column: picker and favourites ----
  auto* left = new QVBoxLayout();
  FSystemLineRefrig = new TFrameSystemLineRefrigerant(this);
  left->addWidget(FSystemLineRefrig);
  PanelFavorites = new QWidget(this);
  auto* favorites = new QVBoxLayout(PanelFavorites);
  favorites->setContentsMargins(0, 0, 0, 0);
  LblFavorites = new QLabel(Tr("Favorites"), PanelFavorites);
  QFont bold = LblFavorites->font();
  bold.setBold(true);
  LblFavorites->setFont(bold);
  LblFavorites->setWordWrap(true);
  favorites->addWidget(LblFavorites);
  // One above the other: side by side the two captions do not fit the column's width.
  auto* favoriteButtons = new QVBoxLayout();
  BtnAddFavorites = new QPushButton(Tr("Add to Favorites"), PanelFavorites);
  BtnManageFavorites = new QPushButton(Tr("Manage Favorites"), PanelFavorites);
  favoriteButtons->addWidget(BtnAddFavorites);
  favoriteButtons->addWidget(BtnManageFavorites);
  favorites->addLayout(favoriteButtons);
  LVFavorites = new QListWidget(PanelFavorites);
  LVFavorites->setObjectName(QStringLiteral("LVFavorites"));
  LVFavorites->setViewMode(QListView::IconMode);
  LVFavorites->setIconSize(QSize(FavoriteImageWidth, FavoriteImageHeight));
  LVFavorites->setResizeMode(QListView::Adjust);
  LVFavorites->setMovement(QListView::Static);
  LVFavorites->setWordWrap(true);
  favorites->addWidget(LVFavorites, 1);
  left->addWidget(PanelFavorites, 1);
  // Favourites stay hidden until SyncFromPresenter finds the result view.
  PanelFavorites->setVisible(false);
  auto* leftHost = new QWidget(this);
  leftHost->setLayout(left);
  // As wide as the picker, the favourites' pictures or the favourites' buttons need, with the
  // column's margins.
  const QMargins margins = left->contentsMargins();
  // The width is fixed once, here, from the widest of the four needs plus both margins: margins of
  // 9 and 9 with a widest need of 240 give 258.
  leftHost->setFixedWidth(margins.left() + margins.right() +
                          std::max({FSystemLineRefrig->sizeHint().width(), FavoriteImageWidth + 40,
                                    BtnAddFavorites->sizeHint().width(), BtnManageFavorites->sizeHint().width()}));
  root->addWidget(leftHost);

  // ---- main area ----
  auto* main = new QVBoxLayout();
  // The conditions and the station's choices fold up together under one arrow.
  auto* opCondContent = new QWidget(this);
  // While the controls are built this is the inner content and serves as their parent. Further
  // down the member is changed to the foldable area around it.
  PanelOpCondParent = opCondContent;
  auto* opCond = new QVBoxLayout(opCondContent);
  opCond->setContentsMargins(0, 0, 0, 0);
  FOpCondSub = new TFrameOperatingConditions(PanelOpCondParent, &FUnits);
  FOpCondTrans = new TFrameOperatingConditionsTC(PanelOpCondParent, &FUnits);
  FOpCondTrans->setVisible(false);
  // Both condition frames live as long as the page. FOpCondBase points at the one in use, and
  // InitFrame and SystemChanged switch it with the system type.
  FOpCondBase = FOpCondSub;
  opCond->addWidget(FOpCondSub);
  opCond->addWidget(FOpCondTrans);

  // Selection criteria.
  auto* criteria = new QHBoxLayout();
  auto* mode = new QVBoxLayout();
  RBPredefinedQVZ = new QRadioButton(Tr("Predefined QVZ"), PanelOpCondParent);
  RBCustomizedQVZ = new QRadioButton(Tr("Customized QVZ"), PanelOpCondParent);
  RBPredefinedQVZ->setChecked(true);
  auto* modeGroup = new QButtonGroup(this);
  modeGroup->addButton(RBPredefinedQVZ);
  modeGroup->addButton(RBCustomizedQVZ);
  mode->addWidget(RBPredefinedQVZ);
  mode->addWidget(RBCustomizedQVZ);
  mode->addStretch(1);
  criteria->addLayout(mode);

  PanelFilterCustom = new QWidget(PanelOpCondParent);
  auto* custom = new QHBoxLayout(PanelFilterCustom);
  custom->setContentsMargins(0, 0, 0, 0);
  auto* housing = new QGroupBox(Tr("Housing:"), PanelFilterCustom);
  auto* housingGrid = new QGridLayout(housing);
  auto* housingGroup = new QButtonGroup(this);
  for (int i = 0; i < QVZHousingCount; ++i) {
    RBHousing[i] = new QRadioButton(Q(QVZHousingName(static_cast<TQVZHousing>(i))), housing);
    // The button's id is the housing's number in TQVZHousing. The click handler casts it back, and
    // SyncFromPresenter uses the same number as an index into RBHousing.
    housingGroup->addButton(RBHousing[i], i);
    // Fills the grid column by column with four rows: housing 5 lands in row 1, column 1.
    housingGrid->addWidget(RBHousing[i], i % 4, i / 4);
  }
  custom->addWidget(housing);
  auto* modules = new QGroupBox(Tr("Modules:"), PanelFilterCustom);
  auto* modulesLayout = new QVBoxLayout(modules);
  RBModule4 = new QRadioButton("4", modules);
  RBModule6 = new QRadioButton("6", modules);
  auto* modulesGroup = new QButtonGroup(this);
  // Here the ids are the module counts themselves, so the click handler can hand them to
  // SetModules unchanged.
  modulesGroup->addButton(RBModule4, 4);
  modulesGroup->addButton(RBModule6, 6);
  modulesLayout->addWidget(RBModule4);
  modulesLayout->addWidget(RBModule6);
  modulesLayout->addStretch(1);
  custom->addWidget(modules);
  auto* connection = new QGroupBox(Tr("Connection:"), PanelFilterCustom);
  auto* connectionGrid = new QGridLayout(connection);
  connectionGrid->addWidget(new QLabel(Tr("Type:"), connection), 0, 0);
  CBConnection = new QComboBox(connection);
  connectionGrid->addWidget(CBConnection, 0, 1);
  connectionGrid->addWidget(new QLabel(Tr("Size:"), connection), 1, 0);
  CBConnectionSize = new QComboBox(connection);
  connectionGrid->addWidget(CBConnectionSize, 1, 1);
  // The lists are filled after the page is in view and change with the housing: the boxes grow
  // with what they hold, not with what they held when first shown (empty on a new page).
  for (QComboBox* box : {CBConnection, CBConnectionSize})
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connectionGrid->setRowStretch(2, 1);
  custom->addWidget(connection);
  custom->addStretch(1);
  criteria->addWidget(PanelFilterCustom, 1);
  opCond->addLayout(criteria);

  PanelTypeCode = new QWidget(PanelOpCondParent);
  auto* codes = new QHBoxLayout(PanelTypeCode);
  codes->setContentsMargins(0, 0, 0, 0);
  EditTypeCode = CodeEdit(PanelTypeCode);
  EditTypeCode->setObjectName(QStringLiteral("EditTypeCode"));
  EditTypeString = CodeEdit(PanelTypeCode);
  EditTypeString->setObjectName(QStringLiteral("EditTypeString"));
  EditCodeNumber = CodeEdit(PanelTypeCode);
  EditCodeNumber->setObjectName(QStringLiteral("EditCodeNumber"));
  BtnPasteTypeCode = new QPushButton(Tr("Paste"), PanelTypeCode);
  BtnPasteTypeCode->setObjectName(QStringLiteral("BtnPasteTypeCode"));
  BtnPasteTypeCode->setToolTip(Tr("Paste Type Code"));
  BtnPasteCodeNumber = new QPushButton(Tr("Paste"), PanelTypeCode);
  BtnPasteCodeNumber->setObjectName(QStringLiteral("BtnPasteCodeNumber"));
  BtnPasteCodeNumber->setToolTip(Tr("Paste Code Number"));
  codes->addWidget(new QLabel(Tr("Type code:"), PanelTypeCode));
  codes->addWidget(EditTypeCode);
  codes->addWidget(BtnPasteTypeCode);
  codes->addSpacing(12);
  codes->addWidget(new QLabel(Tr("Type string:"), PanelTypeCode));
  codes->addWidget(EditTypeString);
  codes->addSpacing(12);
  codes->addWidget(new QLabel(Tr("Code number:"), PanelTypeCode));
  codes->addWidget(EditCodeNumber);
  codes->addWidget(BtnPasteCodeNumber);
  codes->addStretch(1);
  opCond->addWidget(PanelTypeCode);
  const TCollapsibleArea conditionsArea = MakeConditionsArea(opCondContent);
  // From here on PanelOpCondParent is the whole foldable area, so hiding it for a missing or
  // refused line takes away more than the controls inside it.
  PanelOpCondParent = conditionsArea.Parent;
  MinMaxPanelOpCond = conditionsArea.MinMax;
  main->addWidget(PanelOpCondParent);
  // Comes after the conditions area is made, as it uses the changed PanelOpCondParent, and before
  // the results area, so the station lists stand above the results in the layout.
  BuildStationLists(*mode, *main);

  // ---- results area ----
  PanelSelectionParent = new QWidget(this);
  auto* results = new QVBoxLayout(PanelSelectionParent);
  results->setContentsMargins(0, 0, 0, 0);
  LblResultsMessage = new QLabel(PanelSelectionParent);
  LblResultsMessage->setWordWrap(true);
  LblResultsMessage->setVisible(false);
  results->addWidget(LblResultsMessage);
  // Gives the grid the parent it was created without; from now on the widget tree owns it.
  FResultsGrid->setParent(PanelSelectionParent);
  results->addWidget(FResultsGrid);
  PCAdditional = new QTabWidget(PanelSelectionParent);
  auto* curveTab = new QWidget(PCAdditional);
  auto* curve = new QVBoxLayout(curveTab);
  FPerformanceGraph = new TFramePerformanceGraph(FUnits, curveTab);
  // The opening-degree axis steps by 5 %: below this height the chart has no room left for its
  // numbers and elides them. The main area scrolls instead.
  FPerformanceGraph->setMinimumHeight(520);
  PanelValveIsTooLarge = new QLabel(Tr("Capacity too low or too high to display performance graph"), curveTab);
  PanelValveIsTooLarge->setFont(bold);
  PanelValveIsTooLarge->setAlignment(Qt::AlignCenter);
  PanelValveIsTooLarge->setVisible(false);
  curve->addWidget(FPerformanceGraph);
  curve->addWidget(PanelValveIsTooLarge);
  PCAdditional->addTab(curveTab, Tr("Performance curve"));
  // The system's state points and the details of the system, the line and every component, the
  // components each on a tab of their own beside the two.
  PCDetails = new QTabWidget(PCAdditional);
  PCDetails->setTabPosition(QTabWidget::West);
  FSystemPerformance = new TFrameSystemLogPh(PCDetails);
  FCompPerformance = new TFrameCompPerformance(PCDetails);
  PCDetails->addTab(FSystemPerformance, Tr("System diagram"));
  PCDetails->addTab(FCompPerformance, Tr("System details"));
  PCAdditional->addTab(PCDetails, Tr("Performance details"));
  // The curve and the details fold down under the results; folded, no curve is computed.
  const TCollapsibleArea details = MakeDetailsArea(PCAdditional);
  PanelDetailsParent = details.Parent;
  MinMaxPanelDetails = details.MinMax;
  results->addWidget(PanelDetailsParent, 1);
  // Folding passes on the height of the results grid, which is what remains in view when the
  // details close.
  connect(MinMaxPanelDetails, &TMinMaxPanel::minimized, this,
          [this] { FDetailsFold.Minimized(FResultsGrid->height()); });
  // The fold state has to change first: UpdatePerformanceGraph asks it whether curves are wanted
  // and would draw nothing while it still says folded. The curve may be out of date by then, so it
  // is drawn anew.
  connect(MinMaxPanelDetails, &TMinMaxPanel::maximized, this, [this] {
    FDetailsFold.Maximized();
    UpdatePerformanceGraph();
  });
  PanelSelectionParent->setVisible(false);
  main->addWidget(PanelSelectionParent, 1);
  main->addStretch(0);
  // Made without a parent because the scroll area takes ownership in setWidget.
  auto* mainHost = new QWidget();
  mainHost->setLayout(main);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(mainHost);
  root->addWidget(scroll, 1);

  // ---- wiring ----
  FSystemLineRefrig->SetOpCond(FOpCondSub);
  // The picker's warning is held back while the page has no line. NewLineSelected and InitFrame
  // switch it on again once a station is started for a line.
  FSystemLineRefrig->SetIgnoreLineSysWarning(true);
  // The presenter can refuse a refrigerant by clearing Allow, which the picker passes by
  // reference.
  FSystemLineRefrig->SetOnAcceptRefrig(
      [this](const std::string& Refrig, bool& Allow) { FPresenter->AcceptRefrigerant(Refrig, Allow); });
  connect(FSystemLineRefrig, &TFrameSystemLineRefrigerant::newLineSelected, this, &TFrameNewQVZ::NewLineSelected);
  connect(FSystemLineRefrig, &TFrameSystemLineRefrigerant::systemChanged, this, &TFrameNewQVZ::SystemChanged);
  connect(FOpCondSub, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewQVZ::OpCondChanged);
  connect(FOpCondTrans, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewQVZ::OpCondChanged);
  // The toggled signal also comes when SyncFromPresenter sets the button, and the FSyncing test
  // keeps that from being taken for the user's choice. Unchecking arrives here as well and returns
  // to the predefined stations.
  connect(RBCustomizedQVZ, &QRadioButton::toggled, this, [this](bool Checked) {
    if (FSyncing)
      return;
    // Customising from a station list starts from the station chosen in it.
    if (Checked && FPresenter->SelectionView() == TSelectionView::svSearch)
      FPresenter->SetCurPredefined(FSearchQVZ->PreDefSelected());
    else if (Checked && FPresenter->SelectionView() == TSelectionView::svQuickSelect)
      FPresenter->SetCurPredefined(FQVZQuickSelect->PreDefSelected());
    FPresenter->SetCustomized(Checked);
  });
  connect(housingGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    if (!FSyncing)
      FPresenter->SetHousing(static_cast<TQVZHousing>(Id));
  });
  connect(modulesGroup, &QButtonGroup::idClicked, this, [this](int Id) {
    if (!FSyncing)
      FPresenter->SetModules(Id);
  });
  // Clearing and refilling a combo box changes its current index and sends this signal. Without
  // the FSyncing test each sync would overwrite the presenter's choice with the index of a
  // half-filled list.
  connect(CBConnection, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FSyncing)
      FPresenter->ChooseConnectionKind(Index);
  });
  connect(CBConnectionSize, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FSyncing)
      FPresenter->ChooseConnectionSize(Index);
  });
  connect(FResultsGrid, &TFrameQVZResultsGrid::moduleClick, this, [this] { FPresenter->ModuleClick(); });
  connect(FResultsGrid, &TFrameQVZResultsGrid::gridPropertyChanged, this, &TFrameNewQVZ::GridPropertyChanged);
  connect(BtnPasteTypeCode, &QPushButton::clicked, this, &TFrameNewQVZ::BtnPasteTypeCodeClick);
  connect(BtnPasteCodeNumber, &QPushButton::clicked, this, &TFrameNewQVZ::BtnPasteCodeNumberClick);
  connect(BtnAddFavorites, &QPushButton::clicked, this, &TFrameNewQVZ::BtnAddFavoritesClick);
  connect(BtnManageFavorites, &QPushButton::clicked, this, &TFrameNewQVZ::BtnManageFavoritesClick);
  connect(LVFavorites, &QListWidget::itemDoubleClicked, this, &TFrameNewQVZ::LVFavoritesDblClick);
}

TLineType TFrameNewQVZ::LineType() const { return FPresenter->LineType(); }

// Builds the two lists of predefined stations and the buttons that switch between them. The
// presenter must exist, since the quick selection is given a pointer to it. Both lists start
// hidden, and ShowStationLists decides which one is seen.
void TFrameNewQVZ::BuildStationLists(QBoxLayout& Criteria, QBoxLayout& Main) {
  PanelFilterSearch = new QWidget(PanelOpCondParent);
  auto* buttons = new QVBoxLayout(PanelFilterSearch);
  buttons->setContentsMargins(0, 0, 0, 0);
  BtnQuickSelect = new QPushButton(Tr("Quick select"), PanelFilterSearch);
  BtnPreDefined = new QPushButton(Tr("Show performance of selected QVZ"), PanelFilterSearch);
  BtnQuickSelect->setObjectName(QStringLiteral("BtnQuickSelect"));
  BtnPreDefined->setObjectName(QStringLiteral("BtnPreDefined"));
  buttons->addWidget(BtnQuickSelect);
  buttons->addWidget(BtnPreDefined);
  Criteria.addWidget(PanelFilterSearch);
  FSearchQVZ = new TFrameSearchQVZ(this);
  FQVZQuickSelect = new TFrameQVZQuickSelection(this);
  FSearchQVZ->setObjectName(QStringLiteral("FrameSearchQVZ"));
  FQVZQuickSelect->setObjectName(QStringLiteral("FrameQVZQuickSelection"));
  FQVZQuickSelect->SetBaseFrame(FPresenter.get());
  // The lists fill the main area, which scrolls: the quick selection keeps room for a dozen
  // stations, the search for its filters and its first stations (its table sees to that).
  FQVZQuickSelect->setMinimumHeight(440);
  // The casts give both frames one common type, which the braced list needs to be deduced.
  for (QWidget* list : {static_cast<QWidget*>(FSearchQVZ), static_cast<QWidget*>(FQVZQuickSelect)}) {
    list->setVisible(false);
    Main.addWidget(list, 1);
  }
  // A pick in the list goes straight to the presenter. With no station selected the signal is
  // ignored and the present station stays.
  FSearchQVZ->OnSelected = [this] {
    if (const TQVZDBPredefined* station = FSearchQVZ->PreDefSelected(); station != nullptr)
      FPresenter->SelectPredefined(station);
  };
  FQVZQuickSelect->OnSelected = [this] {
    if (const TQVZDBPredefined* station = FQVZQuickSelect->PreDefSelected(); station != nullptr)
      FPresenter->SelectPredefined(station);
  };
  connect(BtnPreDefined, &QPushButton::clicked, this, &TFrameNewQVZ::BtnPreDefinedClick);
  connect(BtnQuickSelect, &QPushButton::clicked, this, &TFrameNewQVZ::BtnQuickSelectClick);
}

// Makes lists, buttons and captions agree with the presenter's view. The button of the list on
// screen offers to show the selected station and the other offers to switch, which is what the two
// click handlers do, so captions and handlers must be changed together.
void TFrameNewQVZ::ShowStationLists() {
  const TSelectionView view = FPresenter->SelectionView();
  PanelFilterSearch->setVisible(!FPresenter->Customized());
  // The constructor's sync comes through here before InitFrame, so HasQuickSelection is then asked
  // with a null selection line.
  BtnQuickSelect->setEnabled(TFrameQVZQuickSelection::HasQuickSelection(FSelectionLine));
  FSearchQVZ->setVisible(view == TSelectionView::svSearch);
  FQVZQuickSelect->setVisible(view == TSelectionView::svQuickSelect);
  const QString show = Tr("Show performance of selected QVZ");
  if (view == TSelectionView::svResult) {
    BtnPreDefined->setText(Tr("Search for QVZ"));
    BtnQuickSelect->setText(Tr("Quick select"));
  } else if (view == TSelectionView::svSearch) {
    BtnPreDefined->setText(show);
    BtnQuickSelect->setText(Tr("Quick select"));
  } else if (view == TSelectionView::svQuickSelect) {
    BtnPreDefined->setText(Tr("Search for QVZ"));
    BtnQuickSelect->setText(show);
  }
  // The quick list is filled when its view is entered and not at each sync: going from search to
  // quick select fills it, a further sync in quick select does not. FListView remembers the view
  // of the last call and must be updated after this comparison.
  const bool entered = view == TSelectionView::svQuickSelect && FListView != TSelectionView::svQuickSelect;
  FListView = view;
  if (entered)
    FQVZQuickSelect->UpdateSelection(FSelectionLine);
}

// A customized station needs no list and goes to the result. Otherwise the quick list is preferred
// where the line has one, and the search is the fallback.
TSelectionView TFrameNewQVZ::FirstView() const {
  if (FPresenter->Customized())
    return TSelectionView::svResult;
  return TFrameQVZQuickSelection::HasQuickSelection(FSelectionLine) ? TSelectionView::svQuickSelect
                                                                     : TSelectionView::svSearch;
}

// The button has two jobs: in the search view it takes the station selected there, in the other
// views it opens the search.
void TFrameNewQVZ::BtnPreDefinedClick() {
  if (FPresenter->SelectionView() == TSelectionView::svSearch)
    FPresenter->SelectPredefined(FSearchQVZ->PreDefSelected());
  else
    FPresenter->SetSelectionView(TSelectionView::svSearch);
}

void TFrameNewQVZ::BtnQuickSelectClick() {
  if (FPresenter->SelectionView() == TSelectionView::svQuickSelect)
    FPresenter->SelectPredefined(FQVZQuickSelect->PreDefSelected());
  else
    FPresenter->SetSelectionView(TSelectionView::svQuickSelect);
}

// Copies the presenter's whole state into the widgets. Setting them sends signals, and the
// presenter may call OnChanged in turn; FSyncing makes both harmless, and a nested call returns at
// once. The flag must be cleared at the end, or the page would stop reacting.
void TFrameNewQVZ::SyncFromPresenter() {
  if (FSyncing)
    return;
  FSyncing = true;
  const TNewQVZPresenter& p = *FPresenter;
  // In an exclusive group Qt ignores setChecked(false) on the button that is checked. It is the
  // call with true on the other button that moves the mark, so both calls are needed.
  RBCustomizedQVZ->setChecked(p.Customized());
  RBPredefinedQVZ->setChecked(!p.Customized());
  PanelFilterCustom->setEnabled(p.Customized());
  RBHousing[static_cast<int>(p.Housing())]->setChecked(true);
  RBModule4->setChecked(p.Modules() == 4);
  RBModule6->setChecked(p.Modules() == 6);
  RBModule6->setEnabled(p.Module6Enabled());
  // The items are added in the presenter's order, because the handler sends back the bare index.
  // An index of -1 leaves the box without a choice.
  CBConnection->clear();
  for (const TQVZConnectionCodeHolder& holder : p.ConnectionKinds())
    CBConnection->addItem(Q(CatalogueText(holder.FamilyName)));
  CBConnection->setCurrentIndex(p.ConnectionKindIndex());
  CBConnectionSize->clear();
  for (const TQVZConnectionSizeItem& size : p.ConnectionSizes())
    CBConnectionSize->addItem(Q(size.Text));
  CBConnectionSize->setCurrentIndex(p.ConnectionSizeIndex());
  EditTypeCode->setText(Q(p.TypeCodeText()));
  EditTypeString->setText(Q(p.TypeStringText()));
  EditCodeNumber->setText(Q(p.CodeNumberText()));
  for (QLineEdit* edit : {EditTypeCode, EditTypeString, EditCodeNumber})
    FitToText(edit);
  LblFavorites->setText(Q(p.FavoritesHeader()));
  const bool result = p.SelectionView() == TSelectionView::svResult;
  // Without a selection the type code row is left as it was. It lies inside the conditions area,
  // which InitFrame and NewLineSelected hide when they set that view.
  if (p.SelectionView() != TSelectionView::svNoSelection) {
    PanelFavorites->setVisible(result);
    PanelSelectionParent->setVisible(result);
    PanelTypeCode->setVisible(result);
  } else {
    PanelFavorites->setVisible(false);
    PanelSelectionParent->setVisible(false);
  }
  // A message takes the place of the results: while it is not empty, the grid and the details are
  // hidden. The details also depend on the preference for showing them.
  LblResultsMessage->setText(Q(p.ResultsMessage()));
  LblResultsMessage->setVisible(!p.ResultsMessage().empty());
  FResultsGrid->setVisible(p.ResultsMessage().empty());
  PanelDetailsParent->setVisible(p.ResultsMessage().empty() && ShowPerformanceDetails());
  ShowStationLists();
  FSyncing = false;
}

// Figures and curve are brought up to date before the sync makes their panels visible, so old
// results do not appear first.
void TFrameNewQVZ::ShowResults() {
  ShowStationFigures();
  if (FPresenter->HasStation())
    UpdatePerformanceGraph();
  SyncFromPresenter();
}

void TFrameNewQVZ::ShowStationFigures() {
  if (!FPresenter->HasStation())
    return;
  // Relies on the presenter having a station only when a selection line has been set; the pointer
  // is not tested again.
  TACSelectionLine& line = *FSelectionLine;
  // The grid learns the modules of the line before it is filled with their values.
  FResultsGrid->UpdateModules(line);
  FResultsGrid->FillGrid(*FPresenter->House(), line.HasExpansionValve(), &line, false, LineType(),
                         line.OperatingConditions().SystemType, line.Line().DTsat_line(), line.Line().DP_line());
  // Every result row shows without scrolling.
  FResultsGrid->ShowAllRows();
  if (ShowPerformanceDetails()) {
    FSystemPerformance->AddSystem(&line.RefrigerationSystem(), true);
    TTypeCode code;
    code.SetTypeCode(FPresenter->TypeCodeText());
    // The total Kv is looked up from the type code and not taken from the rated line. PCDetails is
    // passed along because the component pages are put on it.
    FCompPerformance->AddPerformance(PCDetails, line.Line(), line.RefrigerationSystem(),
                                     GetPerformanceDB().QVZTotalKv(code));
  }
}

// The usual way to a new curve. Folded details skip the work, and unfolding them calls this again.
void TFrameNewQVZ::UpdatePerformanceGraph() {
  if (FDetailsFold.CreatePLPlots())
    DrawPerformanceGraph();
}

// Draws whatever the fold state, which the report makes use of. The curve is drawn only for a
// station in the result view with details switched on; in the other cases the last curve and
// FGraphDrawn stay as they are.
void TFrameNewQVZ::DrawPerformanceGraph() {
  if (FSelectionLine == nullptr || !FPresenter->HasStation() ||
      FPresenter->SelectionView() != TSelectionView::svResult || !ShowPerformanceDetails())
    return;
  // FGraphDrawn chooses between the curve and the note that the capacity does not fit, and
  // AddReportItems later reads it to decide whether there is a curve to print.
  FGraphDrawn = FPerformanceGraph->UpdatePerformance(*FSelectionLine, {FPresenter->TypeCodeText()});
  FPerformanceGraph->setVisible(FGraphDrawn);
  PanelValveIsTooLarge->setVisible(!FGraphDrawn);
}

bool TFrameNewQVZ::ShowPerformanceDetails() const {
  const TPreferences* preferences = LineScreenServices().CurrentPreferences();
  // Without a current preference set the details are shown.
  return preferences == nullptr || preferences->FShowPerformanceDetails;
}

// Besides the visibility of the details this keeps the report's list of optional parts. The order
// of the three captions is the order in which AddReportItems reads ItemsToAdd, so the two must be
// changed together.
void TFrameNewQVZ::UpdatePerformanceTabs() {
  PanelDetailsParent->setVisible(ShowPerformanceDetails() && FPresenter->ResultsMessage().empty());
  if (FSelectionLine == nullptr)
    return;
  TReportItemList& items = FSelectionLine->ReportItems();
  if (!ShowPerformanceDetails()) {
    items.Clear();
    return;
  }
  const std::string captions[] = {fp::tr("Performance curve"), fp::tr("System performance details"),
                                  fp::tr("Component performance details")};
  // With three items already there just the captions are renewed, so what else the items hold
  // survives a refresh. Any other count is rebuilt from nothing, with the flag set for the first
  // item.
  if (items.Count() == 3) {
    for (int i = 0; i < 3; ++i)
      items.Items(i).ReportItemCaption = captions[i];
    return;
  }
  items.Clear();
  for (int i = 0; i < 3; ++i)
    items.Add(std::make_unique<TReportItem>(captions[i], i == 0));
}

// Used when a selection or a system is taken up: both frames are set first, then the system is
// calculated and the results are shown. RatePlant goes the other way and reads the frames before
// it calculates.
void TFrameNewQVZ::CalculateSystem() {
  if (FSelectionLine == nullptr)
    return;
  FSystemLineRefrig->SetOperatingConditions();
  FOpCondBase->SetOperatingConditions();
  FOpCondBase->UpdateSelectedLine(FSelectionLine->OperatingConditions().SystemType);
  FSelectionLine->SystemCalculate();
  FOpCondBase->UpdateCalculationResults();
}

// Takes over what the picker and the conditions frame hold, calculates the system and shows the
// outcome. The order matters, as a calculation before the reading would use the old conditions.
// The selection line is not tested here; both callers do that.
void TFrameNewQVZ::RatePlant() {
  FSystemLineRefrig->GetOperatingConditions();
  FOpCondBase->GetOperatingConditions(FSystemLineRefrig->SystemType());
  FSelectionLine->SystemCalculate();
  FOpCondBase->UpdateCalculationResults();
}

void TFrameNewQVZ::RecalculateAll() {
  if (FSelectionLine == nullptr)
    return;
  RatePlant();
  // Waiting for its line, the page builds no station into the selection (a preference set
  // switched and back would otherwise change what the project holds).
  if (FPresenter->SelectionView() != TSelectionView::svNoSelection)
    FPresenter->UpdateModuleLine();
}

// While InitFrame runs the condition frames are being filled, and their signals must not rate a
// half-loaded page.
void TFrameNewQVZ::OpCondChanged() {
  if (Deleting() || FFrameInit)
    return;
  RecalculateAll();
  DoConditionChanged();
  // The quick list is updated after the new rating, so that it is chosen for the conditions just
  // entered.
  if (FPresenter->SelectionView() == TSelectionView::svQuickSelect)
    FQVZQuickSelect->UpdateSelection(FSelectionLine);
}

// Changes to the conditions frame that fits the system. The old frame is hidden at once, but the
// new one is shown only after its figures have been calculated.
void TFrameNewQVZ::SystemChanged() {
  if (Deleting() || FSelectionLine == nullptr)
    return;
  const bool transcritical = FSystemLineRefrig->SystemType() == TSystemType::stTranscritical;
  FOpCondBase = transcritical ? static_cast<TFrameOperatingConditionsBase*>(FOpCondTrans) : FOpCondSub;
  (transcritical ? static_cast<QWidget*>(FOpCondSub) : FOpCondTrans)->setVisible(false);
  CalculateSystem();
  // The new system holds the conditions its frame shows and every later rating reads (a flooded
  // evaporator has no superheat); kept from the system of before, a page still waiting for its line
  // changed them at the next rating, a preference set switched and back.
  FOpCondBase->GetOperatingConditions(FSystemLineRefrig->SystemType());
  FSelectionLine->SystemCalculate();
  FOpCondBase->UpdateCalculationResults();
  FOpCondBase->setVisible(true);
  // The picker has to work with the frame now in use, or it would keep addressing the hidden one.
  FSystemLineRefrig->SetOpCond(FOpCondBase);
}

// Has three outcomes. A line that may not hold a QVZ closes the conditions and reports an error,
// no line at all just rates the plant, and an allowed line also starts a station, its lists and
// its favourites.
void TFrameNewQVZ::NewLineSelected() {
  if (Deleting() || FSelectionLine == nullptr)
    return;
  if (!QVZAllowedInLine(LineType())) {
    // The page is brought into its waiting state before the message appears, so the refused line
    // is not shown with an older station behind it.
    PanelOpCondParent->setVisible(false);
    FPresenter->SetSelectionView(TSelectionView::svNoSelection);
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             fp::tr("QVZ not allowed in selected line"));
    return;
  }
  const bool lineChosen = LineType() != TLineType::ltNone;
  PanelOpCondParent->setVisible(lineChosen);
  // During InitFrame setting the panel's visibility is enough, since InitFrame rates the plant and
  // builds or loads the station itself.
  if (FFrameInit)
    return;
  // A refrigerant chosen while the page waits for its line is what the plant the project holds
  // is rated with (its discharge temperature above all), or the next rating (another preference
  // set, even chosen and chosen back) changes it behind the engineer's back.
  RatePlant();
  if (!lineChosen)
    return;
  FResultsGrid->UpdateLineEndBitmaps(FSelectionLine->OperatingConditions().SystemType, LineType());
  // The view is chosen before the station is built, so updates sent by the build already find the
  // right panel. The favourites are filled afterwards because they depend on the line.
  FPresenter->SetSelectionView(FirstView());
  FPresenter->BuildCustomStation();
  FillFavorites();
  FSystemLineRefrig->SetIgnoreLineSysWarning(false);
  DoConditionChanged();
  FSearchQVZ->InitFrame(LineType());
}

// Takes a value edited in the results grid. Index is the component's place in the line, and an
// index out of range or a missing item is ignored.
void TFrameNewQVZ::GridPropertyChanged(int Index, double Value, const TSelectionGridItem* Item) {
  if (FSelectionLine == nullptr || Item == nullptr || Index < 0 || Index >= FSelectionLine->Count())
    return;
  // An empty place or an element of another type gives null and takes no value, but the line is
  // still calculated and shown again.
  if (auto* component = dynamic_cast<TLineComponent*>(FSelectionLine->Selected(Index)); component != nullptr)
    Item->SetValue(*component, Value);
  // The line is recalculated with the components it has; the presenter is not asked to build the
  // station anew, which could replace the value just set.
  FSelectionLine->ReCalculate(true);
  ShowResults();
}

// ---- the selection screen ----

bool TFrameNewQVZ::GetHasSelection() const { return FPresenter->SelectionView() == TSelectionView::svResult; }

// Follows a change of preferences. The report items and the quick list's own settings come first,
// then the plant and the station are rated, and last the list on screen is renewed from the new
// rating.
void TFrameNewQVZ::RefreshSelection() {
  UpdatePerformanceTabs();
  FQVZQuickSelect->FollowPreferences();
  RecalculateAll();
  if (FPresenter->SelectionView() == TSelectionView::svSearch)
    FSearchQVZ->ResetFilters();
  else if (FPresenter->SelectionView() == TSelectionView::svQuickSelect)
    FQVZQuickSelect->UpdateSelection(FSelectionLine);
}

void TFrameNewQVZ::RefreshUnits() {
  if (FSelectionLine == nullptr)
    return;
  // The plant, the station and its curve stay as rated; only what shows them changes.
  FOpCondBase->UpdateCalculationResults();
  ShowStationFigures();
  FSearchQVZ->RefreshUnits();
  FQVZQuickSelect->RefreshUnits();
  // Whether the drop reads as something depends on the units: the curves or the note, as the
  // station drawn afresh in these units shows.
  if (FPresenter->HasStation() && FPerformanceGraph->Data() != nullptr) {
    // Uses the data of the last curve instead of rating again. With no data there has been no
    // curve yet, and nothing is redrawn.
    FGraphDrawn = FPerformanceGraph->RedrawPerformance();
    FPerformanceGraph->setVisible(FGraphDrawn);
    PanelValveIsTooLarge->setVisible(!FGraphDrawn);
  }
  // Last, because texts the presenter supplies may also contain units.
  SyncFromPresenter();
}

void TFrameNewQVZ::RefreshRefrigerants() { FSystemLineRefrig->RefreshRefrigerants(); }

// Loads a selection into the page. The presenter and both condition frames get it first, then the
// picker, then the plant is calculated, and only after that is the station left waiting, started
// new or loaded as saved. A selection of another type leaves FSelectionLine null, and the page
// stays passive.
void TFrameNewQVZ::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  FSelectionLine = dynamic_cast<TACSelectionLine*>(ASelection);
  if (FSelectionLine == nullptr)
    return;
  FPresenter->SetSelectionLine(FSelectionLine);
  FOpCondSub->SetSelectionLine(FSelectionLine);
  FOpCondTrans->SetSelectionLine(FSelectionLine);
  const bool transcritical = FSelectionLine->OperatingConditions().SystemType == TSystemType::stTranscritical;
  FOpCondBase = transcritical ? static_cast<TFrameOperatingConditionsBase*>(FOpCondTrans) : FOpCondSub;
  FOpCondSub->setVisible(!transcritical);
  FOpCondTrans->setVisible(transcritical);
  FSystemLineRefrig->SetOpCond(FOpCondBase);
  // From here until the flag is cleared OpCondChanged returns at once and NewLineSelected does no
  // more than its checks and the panel's visibility.
  FFrameInit = true;
  FSystemLineRefrig->InitFrame(*FSelectionLine);
  CalculateSystem();
  // Read after the picker has been initialised from the selection.
  const TLineType lineType = LineType();
  // A station saved before its line was chosen (the new page composes the code of its first
  // housing) opens as it was left, waiting for the line: no station is built for no line. The
  // code the project holds stays as it was saved.
  if (!QVZAllowedInLine(lineType) || lineType == TLineType::ltNone) {
    // UpdateTypeCode may replace the stored code, so the saved one is kept aside and put back. If
    // there was none, the newly composed code remains.
    const std::string saved = FSelectionLine->QVZTypeCode;
    FPresenter->SelectHouse();
    FPresenter->FillConnectionTypes();
    FPresenter->FillConnectionSizes();
    FPresenter->UpdateTypeCode();
    if (!saved.empty())
      FSelectionLine->QVZTypeCode = saved;
    FPresenter->SetSelectionView(TSelectionView::svNoSelection);
    PanelOpCondParent->setVisible(false);
  } else if (FSelectionLine->QVZTypeCode.empty()) {
    FResultsGrid->UpdateLineEndBitmaps(FSelectionLine->OperatingConditions().SystemType, lineType);
    // A new station starts from the quick list of its line, or from the search.
    FPresenter->SetSelectionView(FirstView());
    FPresenter->BuildCustomStation();
    FSystemLineRefrig->SetIgnoreLineSysWarning(false);
  } else {
    // The result view is set before the station is loaded because DrawPerformanceGraph draws in
    // that view alone.
    FPresenter->SetSelectionView(TSelectionView::svResult);
    FResultsGrid->UpdateLineEndBitmaps(FSelectionLine->OperatingConditions().SystemType, lineType);
    FPresenter->LoadSavedStation();
  }
  FillFavorites();
  FSearchQVZ->InitFrame(lineType);
  UpdatePerformanceGraph();
  // Cleared only after station, favourites, search and curve are in place; later signals from the
  // widgets count as the user's input again.
  FFrameInit = false;
  UpdatePerformanceTabs();
  FOpCondBase->UpdateCBWidths();
  SyncFromPresenter();
}

void TFrameNewQVZ::GetBOM(TBomList& AList) { FPresenter->GetBOM(AList); }

// Adds bands in a fixed order: conditions and codes, the station as a whole, one band for each
// component, then the optional curve and details. Without a station in the result view the report
// ends after the first band.
void TFrameNewQVZ::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) {
  if (FSelectionLine == nullptr)
    return;
  const TNewQVZPresenter& p = *FPresenter;
  auto info = std::make_unique<TColumnBand>();
  info->BitmapPos = TBitmapPos::bpBottom;
  // The picture is taken from the widget as it looks on screen and fitted into 246 by 161 with its
  // proportions kept: 492 by 200 becomes 246 by 100.
  info->Bitmap = FSystemLineRefrig->ImageLineSelec()->grab().toImage().scaled(246, 161, Qt::KeepAspectRatio);
  FOpCondBase->AddOperatingConditionsToReport(FSelectionLine->OperatingConditions().SystemType, *info);
  AddColumnValue(info->InfoLines(), fp::tr("System and line:"),
                 SystemTypeToString(FSelectionLine->OperatingConditions().SystemType) + ". " +
                     FSystemLineRefrig->LblLine()->text().toStdString());
  AddColumnValue(info->InfoLines(), fp::tr("Type code:"), p.TypeCodeText());
  AddColumnValue(info->InfoLines(), fp::tr("Type string:"), p.TypeStringText());
  AddColumnValue(info->InfoLines(), fp::tr("Code number:"), p.CodeNumberText());
  BandList.push_back(std::move(info));

  if (!p.HasStation() || p.SelectionView() != TSelectionView::svResult)
    return;
  TACSelectionLine& line = *FSelectionLine;
  auto station = std::make_unique<TLineElementBand>();
  station->Header = fp::tr("QVZ total") + p.UsageNote();
  if (ImagesDataModuleExists())
    ImagesDataModule().GetCodeDiagram(p.TypeCodeText(), station->ElementBitmap, true);
  TStandardConverters& converters = GetStandardConverters();
  // The factor turns bar into Pa, the SI value the converter expects: 0.25 becomes 25000.
  AddColumnValue(station->LeftColumn(), fp::tr("Pressure drop"),
                 converters.DP().DisplaySIValue(line.Line().DP_line() * 1e5), converters.DP().UnitStr());
  AddColumnValue(station->LeftColumn(), fp::tr("Saturation temperature drop"),
                 converters.DT().DisplaySIValue(line.Line().DTsat_line()), converters.DT().UnitStr());
  TTypeCode code;
  code.SetTypeCode(p.TypeCodeText());
  AddColumnValue(station->LeftColumn(), TrFormat("Fully open %s value", {converters.Kv().UnitDescription()}),
                 converters.Kv().DisplaySIValue(GetPerformanceDB().QVZTotalKv(code)), converters.Kv().UnitStr());
  AddColumnValue(station->LeftColumn(),
                 TrFormat("%s value at current valve opening", {converters.Kv().UnitDescription()}),
                 converters.Kv().DisplaySIValue(line.Line().Kv_line()), converters.Kv().UnitStr());
  // The connection texts are read from the combo boxes, so they are those of the last sync with
  // the presenter.
  AddColumnValue(station->InfoLines(), fp::tr("Connection type") + ":  " +
                                           CBConnection->currentText().toStdString(), "");
  AddColumnValue(station->InfoLines(), fp::tr("Connection size") + ":  " +
                                           CBConnectionSize->currentText().toStdString(), "");
  // One warning on any element is enough for the general note. Its wording follows in the band of
  // the component it belongs to.
  bool warnings = false;
  for (int i = 0; i < line.Count(); ++i)
    if (line.Selected(i) != nullptr && !line.Selected(i)->WarnValue().Empty())
      warnings = true;
  if (warnings)
    AddColumnValue(station->InfoLines(), fp::tr("Warning in one or more modules"), "", "", true, true);
  BandList.push_back(std::move(station));

  const TQVZResultsGrid& grid = FResultsGrid->Grid();
  for (int i = 0; i < line.Count(); ++i) {
    auto* component = dynamic_cast<TLineComponent*>(line.Selected(i));
    if (component == nullptr)
      continue;
    // The first and last places of the line are the two ends of the house; the places between are
    // modules. The ends have no category heading and no button picture.
    const bool house = i == 0 || i == line.Count() - 1;
    auto band = std::make_unique<TLineElementBand>();
    if (i == 0)
      band->Header = fp::tr("House in");
    else if (i == line.Count() - 1)
      band->Header = fp::tr("House out");
    else {
      const TQVZDBModule* module = grid.SelectedModule(i);
      // When no catalogue module is selected for the place, the component's own product number is
      // printed.
      band->Header = ModuleCategoryName(grid.SelectedCategory(i)) + ": " +
                     (module != nullptr ? module->ProductID() : component->ProductID());
      FResultsGrid->GetButtonBitmap(i, band->ElementBitmap);
    }
    // A module leaves out the last row of the grid and a house end the last two: of 10 rows a
    // module prints 9 and a house end 8.
    const int rows = grid.ItemsInGridCnt() - (house ? 2 : 1);
    for (int row = 0; row < rows; ++row) {
      std::string unit, value, head;
      grid.GetItemInGridValue(row, *component, unit, value, head, LineType());
      // Rows that do not apply to this component come back empty or as a dash and are left out of
      // the report.
      if (!value.empty() && value != "-")
        AddColumnValue(band->LeftColumn(), head, value, unit);
    }
    for (int w = 0; w < component->WarnValue().Count(); ++w)
      AddColumnValue(band->InfoLines(), WarningToString(component->WarnValue()[w]), "", "", true, true);
    BandList.push_back(std::move(band));
  }
  // Folded details have computed no curve since they closed: the report's curve is that of the
  // station as it stands.
  if (!ItemsToAdd.empty() && ItemsToAdd[0] && !FDetailsFold.CreatePLPlots())
    DrawPerformanceGraph();
  // This test has to follow the drawing above, which sets FGraphDrawn anew. A station whose curve
  // cannot be drawn gets no curve band, even when one was asked for.
  if (!ItemsToAdd.empty() && ItemsToAdd[0] && FGraphDrawn)
    FPerformanceGraph->AddReportItems(BandList, PCAdditional->tabText(0).toStdString());
  if (ItemsToAdd.size() > 1 && ItemsToAdd[1])
    FSystemPerformance->AddReportItems(BandList, ItemsToAdd[0]);
  // The size is tested before the element is read, so a list shorter than three entries simply
  // leaves this part out.
  if (ItemsToAdd.size() > 2 && ItemsToAdd[2])
    FCompPerformance->AddReportItems(BandList);
}

// ---- clipboard and favourites ----

void TFrameNewQVZ::BtnPasteTypeCodeClick() {
  FPresenter->PasteTypeCode(ClipboardText());
  FillFavorites();
}

void TFrameNewQVZ::BtnPasteCodeNumberClick() {
  FPresenter->PasteCodeNumber(ClipboardText());
  FillFavorites();
}

// No value means the input was cancelled. When the presenter does not accept the favourite, the
// list stays as it is.
void TFrameNewQVZ::BtnAddFavoritesClick() {
  const std::optional<std::string> name =
      UserInteraction().InputText(fp::tr("Add QVZ favorite"), fp::tr("Name"), FPresenter->DefaultFavoriteName());
  if (!name.has_value())
    return;
  if (FPresenter->AddFavorite(*name))
    FillFavorites();
}

void TFrameNewQVZ::BtnManageFavoritesClick() {
  if (RunManageFavorites)
    RunManageFavorites(LineType());
  // The dialog may have changed the favourites, so the list is filled again even if nothing was
  // altered.
  FillFavorites();
}

void TFrameNewQVZ::LVFavoritesDblClick() {
  QListWidgetItem* item = LVFavorites->currentItem();
  if (item == nullptr)
    return;
  // The list widget holds no link to its favourite; the row number is the link. It works because
  // FillFavorites adds the items in the order LineFavorites returns them, and the range test
  // covers a list that has become shorter since.
  const std::vector<TQVZFavorite*> favorites = FPresenter->LineFavorites();
  const int index = LVFavorites->row(item);
  if (index < 0 || index >= static_cast<int>(favorites.size()))
    return;
  FPresenter->LoadFavorite(*favorites[static_cast<std::size_t>(index)]);
}

// Rebuilds the list for the current line. It must be called after each change of line or
// favourites, or the rows no longer match what a double click loads.
void TFrameNewQVZ::FillFavorites() {
  LVFavorites->clear();
  for (const TQVZFavorite* favorite : FPresenter->LineFavorites())
    LVFavorites->addItem(FavoriteListItem(*favorite));
}

} // namespace fp
