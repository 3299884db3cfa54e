/*
 * Runs a column of draggable product entries in two modes, one panel for component families and
 * one for valve stations, of which one is shown at a time. A fill first empties everything, then
 * picks the mode and creates entries that carry raw pointers to family items or favourites, so
 * those objects must outlive the entries. Mouse signals turn the selected entry into the current
 * family, the picture and description, and the dragged image; the drag lists then ask the frame
 * for the text and image to carry. Because a fill also clears the current family, a caller
 * restoring one sets its names after the fill and then calls SelectFamily.
 */
#include "ui/line/FProductFamilies.h"

#include <QDrag>
#include <QEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/UQVZCatalogue.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/UUserInteraction.h"
#include "properties/UCatalogueText.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/USelectionContext.h"
#include "session/CPreferences.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/ULinePictures.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/UProductFamilies.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// The text colour of a family whose refrigerant usage is not certain ($4D50C0 as blue-green-red).
const QColor UncertainColor(0xC0, 0x50, 0x4D);
// The height of the family picture.
constexpr int ProductFamiliesPictureHeight = 137;
// Size of a valve-station diagram.
const QSize StationIconSize(228, 133);
// A family entry: its icon at this margin, the gap after the icon, the name up to the margin.
constexpr int EntryMargin = 2;
constexpr int IconGap = 6;

// The industrial or commercial drawing of a family: industrial for a family filed as industrial
// only.
TCommercialIndustrial FamilyDesign(const std::string& Family) {
  // A family filed under both usages, or under neither, gets the commercial drawing.
  const TComponentUsageDictionary& usages = GetPerformanceDB().ComponentUsage();
  return usages.IsIndustrial(Family) && !usages.IsCommercial(Family) ? TCommercialIndustrial::ciIndustrial
                                                                      : TCommercialIndustrial::ciCommercial;
}

// Whether every module of a ready station is open to the user (the selections' access rules).
bool StationOpenToUser(const TQVZDBPredefined& Station) {
  // The lambda is asked about the info codes of the station; without a selection context it
  // accepts each code, so access then restricts nothing.
  return PredefinedStationAvailable(Station, GetPerformanceDB(), [](const TInfoCode& Code) {
    return !HasSelectionContext() || SelectionContext().ValidInfoCode(Code);
  });
}

} // namespace

// ---- TFamilyItemDelegate ----

void TFamilyItemDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  const bool selected = (Option.state & QStyle::State_Selected) != 0;
  // The view paints its entries with one shared painter, so the pen and font set here are restored
  // at the end and do not leak into the next entry.
  Painter->save();
  Painter->fillRect(Option.rect, selected ? Option.palette.highlight() : Option.palette.base());
  QRect text = Option.rect.adjusted(EntryMargin, 0, -EntryMargin, 0);
  const int icon = Index.data(TFrameProductFamilies::IconRole).toInt();
  if (const QPixmap picture = FamilyListIcon(icon); !picture.isNull()) {
    // Centres the icon vertically: an icon 13 high in an entry 17 high starts (17 - 13) / 2 = 2
    // pixels below the top.
    const QRect place(QPoint(Option.rect.left() + EntryMargin,
                             Option.rect.top() + (Option.rect.height() - picture.height()) / 2),
                      picture.size());
    Painter->drawPixmap(place, picture);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. In an entry starting
    // at 0, an icon 16 wide covers 2 to 17 and the name starts at 17 + 1 + 6 = 24. Without an icon
    // the name starts at the margin.
    text.setLeft(place.right() + 1 + IconGap);
  }
  QColor colour = selected ? Option.palette.highlightedText().color() : Option.palette.text().color();
  // A selected entry keeps the highlight's text colour, so the warning colour shows only while the
  // entry is not selected.
  if (Index.data(TFrameProductFamilies::UncertainRole).toBool() && !selected)
    colour = UncertainColor;
  Painter->setPen(colour);
  Painter->setFont(Option.font);
  const Qt::Alignment side = Option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
  Painter->drawText(text, static_cast<int>(side | Qt::AlignVCenter | Qt::TextSingleLine),
                    Index.data(Qt::DisplayRole).toString());
  Painter->restore();
}

QSize TFamilyItemDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  QSize size = QStyledItemDelegate::sizeHint(Option, Index);
  // ItemHeight is a lower bound: a font 19 pixels high gives 21 instead of 17, so that large fonts
  // are not clipped.
  size.setHeight(std::max(ItemHeight, Option.fontMetrics.height() + 2));
  // As wide as paint draws the entry: the icon (which the base class does not know of) and the name.
  int width = 2 * EntryMargin + Option.fontMetrics.horizontalAdvance(Index.data(Qt::DisplayRole).toString());
  if (const QPixmap picture = FamilyListIcon(Index.data(TFrameProductFamilies::IconRole).toInt()); !picture.isNull())
    width += picture.width() + IconGap;
  // Must stay in step with the geometry in paint, since FitColumnToEntries derives the column's
  // minimum width from this hint. An icon 16 wide and a name of 100 give 2 + 16 + 6 + 100 + 2 =
  // 126.
  size.setWidth(std::max(size.width(), width));
  return size;
}

// ---- TFamilyDragList ----

TFamilyDragList::TFamilyDragList(TFrameProductFamilies& Frame, QWidget* Parent) : QListWidget(Parent), FFrame(Frame) {}

// The caller takes ownership of the returned object, hence the release. When the frame has nothing
// to drag, the list's standard data is used.
QMimeData* TFamilyDragList::mimeData(const QList<QListWidgetItem*>& Items) const {
  if (std::unique_ptr<QMimeData> data = FFrame.DragData())
    return data.release();
  return QListWidget::mimeData(Items);
}

// Replaces the standard drag of the list, so that the frame decides the text and the picture. The
// data is fetched first, so no drag object is created when there is nothing to carry.
void TFamilyDragList::startDrag(Qt::DropActions) {
  std::unique_ptr<QMimeData> data = FFrame.DragData();
  if (!data)
    return;
  auto* drag = new QDrag(this);
  // The drag takes ownership of the data. The QDrag itself is allocated with new because Qt
  // disposes of it after the drag.
  drag->setMimeData(data.release());
  if (!FFrame.DraggedImage().isNull()) {
    drag->setPixmap(QPixmap::fromImage(FFrame.DraggedImage()));
    // Holds the picture at a point 45 pixels right of and below its top left corner.
    drag->setHotSpot(QPoint(45, 45));
  }
  // Copying is the one action offered, so a drop leaves the entry in its list.
  drag->exec(Qt::CopyAction, Qt::CopyAction);
}

// ---- TFrameProductFamilies ----

TFrameProductFamilies::TFrameProductFamilies(QWidget* Parent) : QWidget(Parent) {
  // ---- family mode ----
  PanelComponent = new QWidget();
  HeaderProductFamilies = new QLabel(Tr("Product families"));
  HeaderProductFamilies->setAutoFillBackground(true);
  HeaderProductFamilies->setContentsMargins(4, 3, 4, 3);
  HeaderProductFamilies->setStyleSheet(QStringLiteral("background-color:#7f7f7f; color:white; font-weight:bold;"));
  FPanelProdPic = new QWidget();
  FPanelProdPic->setFixedHeight(ProductFamiliesPictureHeight);
  ImageProductFamily = new QLabel(FPanelProdPic);
  ImageProductFamily->setAlignment(Qt::AlignCenter);
  auto* picture = new QVBoxLayout(FPanelProdPic);
  picture->setContentsMargins(0, 0, 0, 0);
  picture->addWidget(ImageProductFamily);
  LBProductFamilies = new TFamilyDragList(*this);
  LBProductFamilies->setFrameShape(QFrame::NoFrame);
  // Without mouse tracking, itemEntered and the plain mouse moves seen by eventFilter would arrive
  // only while a button is held down.
  LBProductFamilies->setMouseTracking(true);
  LBProductFamilies->setUniformItemSizes(true);
  LBProductFamilies->setMinimumHeight(60);
  // A view does not take ownership of its delegate; the list is passed as parent so that the
  // delegate is deleted with it.
  FDelegate = new TFamilyItemDelegate(LBProductFamilies);
  LBProductFamilies->setItemDelegate(FDelegate);
  // The filter sits on the viewport because a scroll area receives its mouse events there and not
  // on the list itself.
  LBProductFamilies->viewport()->installEventFilter(this);
  FPanelProductFamiliesText = new QWidget();
  MemoProductDescription = new QPlainTextEdit();
  MemoProductDescription->setReadOnly(true);
  MemoProductDescription->setFrameShape(QFrame::NoFrame);
  // The scroll bar can be off because ResizeFrame makes the description as tall as its text.
  MemoProductDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* text = new QVBoxLayout(FPanelProductFamiliesText);
  text->setContentsMargins(4, 2, 4, 2);
  text->addWidget(MemoProductDescription);

  auto* white = new QWidget();
  white->setAutoFillBackground(true);
  QPalette palette = white->palette();
  palette.setColor(QPalette::Window, Qt::white);
  white->setPalette(palette);
  auto* whiteLayout = new QVBoxLayout(white);
  whiteLayout->setContentsMargins(0, 0, 0, 0);
  whiteLayout->setSpacing(0);
  whiteLayout->addWidget(FPanelProdPic);
  whiteLayout->addWidget(LBProductFamilies, 1);
  // Past its last entry the list stops growing; the room below it stays empty, instead of standing
  // between the picture and a list pushed to the column's bottom edge.
  whiteLayout->addStretch(0);

  auto* component = new QVBoxLayout(PanelComponent);
  component->setContentsMargins(0, 0, 0, 0);
  component->setSpacing(0);
  component->addWidget(HeaderProductFamilies);
  // The list takes the room of the column; the description below it is as tall as its text.
  component->addWidget(white, 1);
  component->addWidget(FPanelProductFamiliesText, 0);

  // ---- valve-station mode ----
  PanelQVZ = new QWidget();
  PCQVZ = new QTabWidget();
  SetProgramLook(*PCQVZ, false);
  // Iterates over the addresses of the two members, so that both station lists are created and set
  // up alike.
  for (TFamilyDragList** list : {&LVFavorites, &LVQuickSelection}) {
    *list = new TFamilyDragList(*this);
    (*list)->setViewMode(QListView::IconMode);
    (*list)->setIconSize(StationIconSize);
    (*list)->setResizeMode(QListView::Adjust);
    (*list)->setMovement(QListView::Static);
    (*list)->setWordWrap(true);
    (*list)->setSpacing(4);
  }
  // The tab order is relied on elsewhere: index 0 means favourites and index 1 quick selection
  // when captions are set, a tab is opened or the chosen station is read.
  PCQVZ->addTab(LVFavorites, Tr("Favorites"));
  PCQVZ->addTab(LVQuickSelection, Tr("Quick Selection"));
  LblQVZUsage = new QLabel();
  LblQVZUsage->setWordWrap(true);
  LblQVZUsage->setVisible(false);
  auto* stations = new QVBoxLayout(PanelQVZ);
  stations->setContentsMargins(0, 0, 0, 0);
  stations->addWidget(LblQVZUsage);
  stations->addWidget(PCQVZ);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PanelComponent);
  layout->addWidget(PanelQVZ);
  ShowFamilyMode(true);
  PCQVZ->setCurrentIndex(0);

  // Hovering changes just the preview, while pressing, clicking and double-clicking work on the
  // selected entry. A press arrives before the drag it may start, which lets the press handlers
  // prepare the drag's text and image.
  connect(LBProductFamilies, &QListWidget::itemEntered, this, &TFrameProductFamilies::FamilyEntered);
  connect(LBProductFamilies, &QListWidget::itemClicked, this, [this] { FamilyClicked(); });
  connect(LBProductFamilies, &QListWidget::itemPressed, this, [this] { FamilyPressed(); });
  connect(LBProductFamilies, &QListWidget::itemDoubleClicked, this, [this] { FamilyDoubleClicked(); });
  for (TFamilyDragList* list : {LVFavorites, LVQuickSelection}) {
    connect(list, &QListWidget::itemClicked, this, &TFrameProductFamilies::StationClicked);
    connect(list, &QListWidget::itemPressed, this, &TFrameProductFamilies::StationPressed);
    connect(list, &QListWidget::itemDoubleClicked, this, &TFrameProductFamilies::StationDoubleClicked);
  }
}

TFrameProductFamilies::~TFrameProductFamilies() = default;

// The visibility of the panels is itself the mode: QVZSelection reads it back, and no separate
// flag is kept.
void TFrameProductFamilies::ShowFamilyMode(bool Families) {
  PanelComponent->setVisible(Families);
  PanelQVZ->setVisible(!Families);
}

// Empty as long as no selection line is set.
std::string TFrameProductFamilies::Refrigerant() const {
  return FSelectionLine != nullptr ? FSelectionLine->OperatingConditions().Refrigerant() : std::string();
}

TLineType TFrameProductFamilies::LineType() const {
  return FSelectionLine != nullptr ? FSelectionLine->Line().LineType() : TLineType::ltNone;
}

// Besides the lists' own drag settings, the stored flag decides whether the press handlers prepare
// a drag and whether a double-click emits lbDblClick.
void TFrameProductFamilies::SetEnableDragging(bool Value) {
  FEnableDragging = Value;
  for (TFamilyDragList* list : {LBProductFamilies, LVFavorites, LVQuickSelection}) {
    list->setDragEnabled(Value);
    list->setDragDropMode(Value ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
  }
}

// The entries point into FFamilyList and FQuickSelList, so each widget list is emptied before the
// objects behind it are released. The selection line, the dragging switch and the last dragged
// image are kept.
void TFrameProductFamilies::Clear() {
  LBProductFamilies->clear();
  FitColumnToEntries();
  FFamilyList = TFamilyList();
  // Must be reset along with the items: a new item could reuse the old address, and
  // UpdateFamilyProductInfo would then take it for the family already shown.
  FCurListItem = nullptr;
  ImageProductFamily->clear();
  MemoProductDescription->clear();
  FCurrentFamily.clear();
  FCurrentFamilyDisplay.clear();
  LVFavorites->clear();
  LVQuickSelection->clear();
  FSelectedFavorite = nullptr;
  FQuickSelList.Clear();
  FReasons.clear();
}

// Valve stations take their own path and return early, so ErrorOnNoFamily has no effect on them.
// For the other kinds the order is clear, collect, create entries, then measure, because both size
// calculations count the entries.
void TFrameProductFamilies::FillFamilyList(TACComponentSelectionType CompSelectionType, bool ErrorOnNoFamily) {
  Clear();
  if (CompSelectionType == TACComponentSelectionType::stMultifunction) {
    ShowFamilyMode(false);
    FillValveStationLists();
    return;
  }
  ShowFamilyMode(true);
  const bool piping = CompSelectionType == TACComponentSelectionType::stPiping;
  FDelegate->ItemHeight = piping ? 16 : 17;
  // Pipes and fittings have no large picture; UpdateFamilyProductInfo tests this panel's hidden
  // state and then skips the picture.
  FPanelProdPic->setVisible(!piping);

  const TLineScreenServices& services = LineScreenServices();
  // Without preferences nothing is collected, and both the list and the reasons stay empty.
  if (const TPreferences* preferences = services.CurrentPreferences())
    FillOfferedFamilies(FFamilyList, FReasons, *preferences, CompSelectionType, Refrigerant(), LineType(),
                        services.Families(), services.ValidFamilyItem);
  for (int i = 0; i < FFamilyList.Count(); ++i) {
    TFamilyListItem& item = FFamilyList.Items(i);
    auto* entry = new QListWidgetItem(Q(item.DisplayName()), LBProductFamilies);
    // The entry stores the address of the item held by FFamilyList and does not own it. It goes
    // through void* so that it fits into a QVariant, and readers must cast back to
    // TFamilyListItem*.
    entry->setData(FamilyItemRole, QVariant::fromValue(static_cast<void*>(&item)));
    entry->setData(IconRole, FamilyIconIndex(item.FComponentFunc, item.DisplayName()));
    // Any usage other than ruAllowed counts as uncertain and is drawn in the warning colour.
    entry->setData(UncertainRole, item.FRefUsage != TRefrigerantUsage::ruAllowed);
  }
  FitColumnToEntries();
  if (FFamilyList.Count() == 0 && ErrorOnNoFamily)
    UserInteraction().Notify(TMessageKind::mkInformation, MessageTitle(TMessageKind::mkInformation),
                             NoFamilyMessage(FReasons));
  ResizeFrame();
}

// Collects families into local lists, so the shown entries and FReasons stay as they are. For
// valve stations the refrigerant check does update the note and the tab captions.
bool TFrameProductFamilies::FamilyHasProducts(TACComponentSelectionType CompSelectionType, bool ShowWarnings) {
  const TLineScreenServices& services = LineScreenServices();
  if (CompSelectionType == TACComponentSelectionType::stMultifunction) {
    if (!CheckValveStationRefrigerant(ShowWarnings))
      return false;
    // One favourite of the line type settles the answer; otherwise one quick-selection station
    // open to the user is enough.
    if (services.QVZFavorites != nullptr && services.QVZFavorites->GetCount(LineType()) > 0)
      return true;
    const std::vector<const TQVZDBPredefined*> stations = QuickSelectStations(GetPerformanceDB(), LineType());
    return std::any_of(stations.begin(), stations.end(),
                       [](const TQVZDBPredefined* Station) { return StationOpenToUser(*Station); });
  }
  const TPreferences* preferences = services.CurrentPreferences();
  if (preferences == nullptr)
    return false;
  TFamilyList families;
  std::vector<std::string> reasons;
  FillOfferedFamilies(families, reasons, *preferences, CompSelectionType, Refrigerant(), LineType(),
                      services.Families(), services.ValidFamilyItem);
  return families.Count() > 0;
}

// ---- valve stations ----

bool TFrameProductFamilies::CheckValveStationRefrigerant(bool ShowWarnings) {
  // The result has three cases: refused hides the note and leaves the captions alone, allowed with
  // a note shows it above the tabs, and allowed without a note hides the label.
  const TValveStationUsage usage = ValveStationRefrigerantUsage(GetPerformanceDB(), Refrigerant());
  LblQVZUsage->setText(Q(usage.Note));
  LblQVZUsage->setVisible(usage.Allowed && !usage.Note.empty());
  if (!usage.Allowed) {
    if (ShowWarnings)
      UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                               ValveStationRefusedText(Refrigerant()));
    return false;
  }
  PCQVZ->setTabText(0, Q(usage.FavoritesCaption));
  PCQVZ->setTabText(1, Q(usage.QuickSelectionCaption));
  return true;
}

// The entry keeps the address of the favourite, which must therefore live as long as the entry
// does.
void TFrameProductFamilies::AddStationItem(QListWidget& List, TQVZFavorite& Favorite) {
  auto* item = new QListWidgetItem(Q(Favorite.Name() + "\n" + Favorite.TypeCode()), &List);
  const QImage diagram = StationDiagram(Favorite.TypeCode());
  if (!diagram.isNull())
    item->setIcon(QIcon(QPixmap::fromImage(diagram)));
  item->setData(FavoriteRole, QVariant::fromValue(static_cast<void*>(&Favorite)));
  item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// The widget lists are emptied before FQuickSelList, whose favourites their entries point to. A
// refused refrigerant shows the error box and leaves both tabs empty.
void TFrameProductFamilies::FillValveStationLists() {
  LVFavorites->clear();
  LVQuickSelection->clear();
  FQuickSelList.Clear();
  if (!CheckValveStationRefrigerant(true))
    return;
  const TLineScreenServices& services = LineScreenServices();
  const TLineType lineType = LineType();
  const int favourites = services.QVZFavorites != nullptr ? services.QVZFavorites->GetCount(lineType) : 0;
  for (int i = 0; i < favourites; ++i)
    if (TQVZFavorite* favourite = services.QVZFavorites->GetFavorite(lineType, i))
      AddStationItem(*LVFavorites, *favourite);
  const TPreferences* preferences = services.CurrentPreferences();
  for (const TQVZDBPredefined* station : QuickSelectStations(GetPerformanceDB(), lineType)) {
    // A station must be open to the user and, if preferences exist, have a connection type they
    // include.
    if (!StationOpenToUser(*station) || (preferences != nullptr && !ConnectionTypeIncluded(*station, *preferences)))
      continue;
    // Wraps the catalogue station in a favourite, so that the entries of both tabs hold the same
    // type and share the click and drag handlers.
    auto favourite = std::make_unique<TQVZFavorite>(lineType);
    favourite->SetName(station->TypeString() + " (" + station->CodeNumber() + ")");
    favourite->SetTypeCode(station->TypeCodeStr());
    // The reference is taken before the move, which leaves the unique_ptr empty; from then on
    // FQuickSelList owns the favourite.
    TQVZFavorite& stored = *favourite;
    FQuickSelList.AddFavorite(lineType, std::move(favourite));
    AddStationItem(*LVQuickSelection, stored);
  }
  // Opens the quick selection when the user has no favourites for this line type: a count of 0
  // gives tab 1, a count of 3 gives tab 0.
  PCQVZ->setCurrentIndex(favourites == 0 ? 1 : 0);
}

TQVZFavorite* TFrameProductFamilies::ChosenFavorite() const {
  const QListWidget* list = PCQVZ->currentIndex() == 0 ? LVFavorites : LVQuickSelection;
  const QListWidgetItem* item = list->currentItem();
  // Qt keeps the current item apart from the selection, so an item can be current without being
  // selected; that counts as no choice.
  if (item == nullptr || !item->isSelected())
    return nullptr;
  return static_cast<TQVZFavorite*>(item->data(FavoriteRole).value<void*>());
}

// The clicked item is not used; the choice is read from the open tab. For a station the current
// family is its type code, and the display text is its name. With nothing chosen both are cleared
// and no signal is sent.
void TFrameProductFamilies::StationClicked(QListWidgetItem*) {
  FSelectedFavorite = ChosenFavorite();
  FQVZCreatedFromFavorite = PCQVZ->currentIndex() == 0;
  if (FSelectedFavorite != nullptr) {
    FCurrentFamily = FSelectedFavorite->TypeCode();
    FCurrentFamilyDisplay = FSelectedFavorite->Name();
    emit familyChange();
  } else {
    FCurrentFamily.clear();
    FCurrentFamilyDisplay.clear();
  }
}

void TFrameProductFamilies::StationPressed(QListWidgetItem* Item) {
  if (!FEnableDragging)
    return;
  // Makes the pressed station the chosen one before a drag can start, since DragData reads
  // FSelectedFavorite. With dragging on, a plain click thus emits familyChange on the press and
  // again on the click, so receivers must cope with the repeat.
  StationClicked(Item);
  UpdateDraggedImage();
}

void TFrameProductFamilies::StationDoubleClicked(QListWidgetItem* Item) {
  StationClicked(Item);
  // The choice is updated even with dragging off; the image and lbDblClick need dragging on and a
  // chosen station.
  if (FEnableDragging && FSelectedFavorite != nullptr) {
    UpdateDraggedImage();
    emit lbDblClick();
  }
}

// ---- the family list ----

TFamilyListItem* TFrameProductFamilies::SelectedFamily() const {
  const QListWidgetItem* item = LBProductFamilies->currentItem();
  // As with the stations, a current entry that is not selected yields null.
  if (item == nullptr || !item->isSelected())
    return nullptr;
  return static_cast<TFamilyListItem*>(item->data(FamilyItemRole).value<void*>());
}

std::string TFrameProductFamilies::TranslatedName() const {
  const TFamilyListItem* item = SelectedFamily();
  return item != nullptr ? item->FTranslatedName : std::string();
}

// isHidden reports the panel's own state. isVisible would also be false while the frame or one of
// its parents is not shown, and the mode would be misread.
bool TFrameProductFamilies::QVZSelection() const { return !PanelQVZ->isHidden(); }

QImage TFrameProductFamilies::ProductFamilyBitmap() const { return ImageProductFamily->pixmap().toImage(); }

void TFrameProductFamilies::UpdateFamilyProductInfo(TFamilyListItem* AListItem) {
  // Hovering and clicking can ask for the same family repeatedly; comparing addresses avoids
  // drawing its picture again.
  if (AListItem == FCurListItem)
    return;
  FCurListItem = AListItem;
  MemoProductDescription->clear();
  if (AListItem == nullptr)
    return;
  if (!FPanelProdPic->isHidden()) {
    // A negative image index means the family has no picture. The label is then hidden, but its
    // panel keeps its fixed height, so the list does not jump.
    const QImage picture = AListItem->FFamilyImageIdx >= 0
                               ? CaptionedFamilyPicture(AListItem->FFamilyImageIdx, AListItem->DisplayName())
                               : QImage();
    ImageProductFamily->setPixmap(QPixmap::fromImage(picture));
    ImageProductFamily->setVisible(!picture.isNull());
  }
  MemoProductDescription->setPlainText(Q(AListItem->FHelpText.Text()));
  // The description's height follows its lines: a family chosen in a list filled anew on a shown
  // page gets no resize to size it.
  ResizeFrame();
}

void TFrameProductFamilies::FamilyEntered(QListWidgetItem* Item) {
  auto* family = Item != nullptr ? static_cast<TFamilyListItem*>(Item->data(FamilyItemRole).value<void*>()) : nullptr;
  if (family == nullptr) {
    // Forgets the last family, so that going back to the same entry counts as new and sets its
    // header again. The description is left standing meanwhile.
    FCurListItem = nullptr;
    HeaderProductFamilies->setText(Tr("Product families"));
    return;
  }
  if (family != FCurListItem) {
    UpdateFamilyProductInfo(family);
    HeaderProductFamilies->setText(Q(FamilyHeaderText(family, Refrigerant())));
  }
}

// When the mouse leaves the list, the preview returns from the hovered family to the selected one,
// or to an empty description without a selection.
void TFrameProductFamilies::FamilyLeft() {
  HeaderProductFamilies->setText(Tr("Product families"));
  UpdateFamilyProductInfo(SelectedFamily());
}

bool TFrameProductFamilies::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == LBProductFamilies->viewport()) {
    // itemEntered is emitted for entries only, so moving onto the empty area is detected here by
    // itemAt finding nothing. The event is passed on, and the list still handles it.
    if (Event->type() == QEvent::Leave)
      FamilyLeft();
    else if (Event->type() == QEvent::MouseMove && LBProductFamilies->itemAt(static_cast<QMouseEvent*>(Event)->pos()) == nullptr)
      FamilyEntered(nullptr);
  }
  return QWidget::eventFilter(Watched, Event);
}

// Keeps the catalogue name and the display text apart: the first identifies the family, the second
// is what the user reads. familyChange is sent only when a family is selected.
void TFrameProductFamilies::UpdateCurrentFamily() {
  if (const TFamilyListItem* item = SelectedFamily()) {
    FCurrentFamily = item->FFamilyName;
    FCurrentFamilyDisplay = item->DisplayName();
    emit familyChange();
  } else {
    FCurrentFamily.clear();
    FCurrentFamilyDisplay.clear();
  }
}

void TFrameProductFamilies::FamilyClicked() {
  // The preview is updated first, so receivers of familyChange already find the new picture and
  // description.
  UpdateFamilyProductInfo(SelectedFamily());
  UpdateCurrentFamily();
}

void TFrameProductFamilies::FamilyPressed() {
  if (!FEnableDragging || SelectedFamily() == nullptr)
    return;
  // Must come before the drag starts, because DragData carries FCurrentFamily rather than the
  // entry's text.
  UpdateCurrentFamily();
  UpdateDraggedImage();
}

void TFrameProductFamilies::FamilyDoubleClicked() {
  if (!FEnableDragging || SelectedFamily() == nullptr)
    return;
  UpdateCurrentFamily();
  UpdateDraggedImage();
  emit lbDblClick();
}

// With nothing chosen the previous image stays. All stations share one picture, whereas a family
// gets its own in its commercial or industrial drawing.
void TFrameProductFamilies::UpdateDraggedImage() {
  if (!QVZSelection()) {
    if (const TFamilyListItem* item = SelectedFamily())
      FDraggedImage = ProductPicture(static_cast<TACComponentFunction>(item->FComponentFunc),
                                     FamilyDesign(item->FFamilyName), item->FFamilyName);
  } else if (FSelectedFavorite != nullptr) {
    FDraggedImage = ProductPicture(500, TCommercialIndustrial::ciIndustrial, "QVZ");
  }
}

std::unique_ptr<QMimeData> TFrameProductFamilies::DragData() const {
  std::string text;
  if (QVZSelection())
    text = FSelectedFavorite != nullptr ? FSelectedFavorite->Name() : std::string();
  else if (SelectedFamily() != nullptr)
    text = FCurrentFamily;
  // An empty text gives null, upon which startDrag gives up without starting a drag.
  if (text.empty())
    return nullptr;
  auto data = std::make_unique<QMimeData>();
  data->setText(Q(text));
  return data;
}

// Looks for the current family in three steps: by display text, by catalogue name and component
// function, and finally by adding an entry for it. With an empty family name the last two steps
// are skipped. Selecting here does not emit familyChange.
void TFrameProductFamilies::SelectFamily(TACComponentFunction CompFunc) {
  const QList<QListWidgetItem*> found = LBProductFamilies->findItems(Q(FCurrentFamilyDisplay), Qt::MatchExactly);
  QListWidgetItem* entry = found.isEmpty() ? nullptr : found.first();
  // A family restored from a project comes by its catalogue name, which the list shows in the
  // user's language.
  for (int i = 0; entry == nullptr && !FCurrentFamily.empty() && i < LBProductFamilies->count(); ++i) {
    const auto* item = static_cast<const TFamilyListItem*>(LBProductFamilies->item(i)->data(FamilyItemRole).value<void*>());
    // The function must match as well, so an entry of the same name for another kind of component
    // is not taken.
    if (item != nullptr && item->FFamilyName == FCurrentFamily && item->FComponentFunc == CompFunc)
      entry = LBProductFamilies->item(i);
  }
  if (entry == nullptr && !FCurrentFamily.empty()) {
    auto item = std::make_unique<TFamilyListItem>();
    item->FFamilyName = FCurrentFamily;
    // Marked as allowed, and the entry as not uncertain, so the added family is drawn in the
    // normal colour.
    item->FRefUsage = TRefrigerantUsage::ruAllowed;
    item->FComponentFunc = CompFunc;
    // FFamilyList takes ownership, and Add returns the index used to fetch the stored item whose
    // address the entry keeps.
    TFamilyListItem& stored = FFamilyList.Items(FFamilyList.Add(std::move(item)));
    // A display text that is missing or merely repeats the catalogue name is replaced by the
    // catalogue text. With family A, a display text of A shows CatalogueText(A), while a display
    // text of B shows B.
    entry = new QListWidgetItem(Q(FCurrentFamilyDisplay.empty() || FCurrentFamilyDisplay == FCurrentFamily
                                      ? CatalogueText(FCurrentFamily)
                                      : FCurrentFamilyDisplay),
                                LBProductFamilies);
    entry->setData(FamilyItemRole, QVariant::fromValue(static_cast<void*>(&stored)));
    entry->setData(IconRole, FamilyIconIndex(CompFunc, entry->text().toStdString()));
    entry->setData(UncertainRole, false);
    FitColumnToEntries();
  }
  if (entry != nullptr) {
    // Making the entry current also selects it, which SelectedFamily requires below. The display
    // text is then taken from the entry, as it may have been found by its catalogue name.
    LBProductFamilies->setCurrentItem(entry);
    FCurrentFamilyDisplay = entry->text().toStdString();
  }
  UpdateFamilyProductInfo(SelectedFamily());
}

void TFrameProductFamilies::FitColumnToEntries() {
  // The column the list stands in makes way for its widest entry (long family names in German)
  // and for the scroll bar a short column shows, rather than cut a name off.
  const int widest = LBProductFamilies->count() == 0 ? 0 : LBProductFamilies->sizeHintForColumn(0);
  // An empty list sets no minimum. Otherwise a widest entry of 200, no frame and a scroll bar of
  // 17 give 217, so the names still fit when the scroll bar appears.
  LBProductFamilies->setMinimumWidth(widest == 0 ? 0
                                                 : widest + 2 * LBProductFamilies->frameWidth() +
                                                       LBProductFamilies->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// The entry's text serves as the family name only if the entry carries no item. With an empty list
// the current names stay, and SelectFamily adds an entry for them if a family is set.
void TFrameProductFamilies::SelectFirstFamily(TACComponentFunction CompFunc) {
  if (LBProductFamilies->count() > 0) {
    FCurrentFamilyDisplay = LBProductFamilies->item(0)->text().toStdString();
    FCurrentFamily = FCurrentFamilyDisplay;
    if (const auto* item = static_cast<const TFamilyListItem*>(LBProductFamilies->item(0)->data(FamilyItemRole).value<void*>()))
      FCurrentFamily = item->FFamilyName;
  }
  SelectFamily(CompFunc);
}

void TFrameProductFamilies::ResizeFrame() {
  if (PanelComponent->isHidden())
    return;
  const int entries = LBProductFamilies->count();
  // An upper limit, not a fixed height: 5 entries of 17 give 95 and are raised to 180, while 20
  // entries give 350. The layout may still make the list shorter, down to its minimum of 60, and
  // it then scrolls.
  const int list = std::max(entries * FDelegate->ItemHeight + 10, 180);
  LBProductFamilies->setMaximumHeight(list);
  // The description is as tall as its lines (the text's margins included), so that it needs no
  // scroll bar and leaves the rest of the column to the list.
  const int lines = std::max(1, MemoProductDescription->document()->lineCount());
  // With a line spacing of 15, 3 lines, a document margin of 4 and no frame this is 45 + 8 = 53;
  // the panel adds its layout margins of 2 above and below and becomes 57. An empty description
  // still counts as one line.
  const int text = MemoProductDescription->fontMetrics().lineSpacing() * lines +
                   2 * static_cast<int>(MemoProductDescription->document()->documentMargin()) +
                   2 * MemoProductDescription->frameWidth();
  MemoProductDescription->setMinimumHeight(text);
  const QMargins margins = FPanelProductFamiliesText->layout()->contentsMargins();
  FPanelProductFamiliesText->setFixedHeight(text + margins.top() + margins.bottom());
}

// A new width can wrap the description differently, so its height is worked out again after each
// resize.
void TFrameProductFamilies::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  ResizeFrame();
}

} // namespace fp
