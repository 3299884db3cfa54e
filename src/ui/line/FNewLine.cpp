#include "ui/line/FNewLine.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "catalogue/CPerformanceDB.h"
#include "equations/C3OrificeExpansionValve.h"
#include "equations/CQVZFavorite.h"
#include "equations/CQVZValve.h"
#include "model/CConnector.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACProductSelector.h"
#include "selections/CACSelectionLine.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "session/CResultColumns.h"
#include "ui/foundation/CFramePerformanceGraph.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/FCompPerformance.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/FSystemLogPh.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/DLineDetailsGrid.h"
#include "ui/line/FACCodeNumbers.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/FOperatingConditionsTC.h"
#include "ui/line/FProductFamilies.h"
#include "ui/line/FQVZResultsGrid.h"
#include "ui/line/FSelectionCriteria.h"
#include "ui/line/ULinePictures.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


constexpr int LineLeftColumnWidth = 411;
constexpr int ProductIconSize = 48;
constexpr int HeaderRowHeight = 21;
constexpr int ProductsHeight = 335;

QColor Rgb(unsigned Value) { return QColor((Value >> 16) & 0xFF, (Value >> 8) & 0xFF, Value & 0xFF); }

int CodeNumPageCounter = 0;

constexpr int DeleteMarkIcon = 4;

TUnitController& LineUnitsOr(TUnitController* Units) {
  if (Units != nullptr)
    return *Units;
  return MainDataModule().MainUnitController();
}

// The hint of the system label: the system's diagram with the line highlighted, above the system
// and line in words.
QString SystemLabelHint(TSystemType System, TLineType Line) {
  const QString text = Q(SystemTypeToString(System) + " - " + LineTypeToString(Line)).toHtmlEscaped();
  QString picture;
  if (ImagesDataModuleExists()) {
    const QImage& diagram = ImagesDataModule().SystemPicture(System, SystemLabelPicture(Line));
    QByteArray png;
    QBuffer buffer(&png);
    if (!diagram.isNull() && buffer.open(QIODevice::WriteOnly) && diagram.save(&buffer, "PNG"))
      picture = QStringLiteral("<img src=\"data:image/png;base64,%1\"><br>").arg(QString::fromLatin1(png.toBase64()));
  }
  return QStringLiteral("<p style=\"white-space:pre\">%1%2</p>").arg(picture, text);
}

} // namespace

// ---- code-number tabs ----

TCodeNumTabSheet::TCodeNumTabSheet(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

int TCodeNumTabSheet::CreateFrame() {
  FACCodeNumbers = new TFrameACCodeNumbers(this);
  layout()->addWidget(FACCodeNumbers);
  FCodeNumPageID = CodeNumPageCounter++;
  return FCodeNumPageID;
}

// ---- the grid models ----

TLineGridModel::TLineGridModel(TLineGrid& Grid, bool Right, QObject* Parent)
    : QAbstractTableModel(Parent), FGrid(Grid), FRight(Right) {}

int TLineGridModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FGrid.RowCount(); }

int TLineGridModel::columnCount(const QModelIndex& Parent) const {
  if (Parent.isValid() || FGrid.RowCount() == 0)
    return 0;
  return FRight ? 1 : FGrid.ColumnCount();
}

void TLineGridModel::Refresh() {
  beginResetModel();
  endResetModel();
}

void TLineGridModel::SetHotDeleteColumn(int Col) {
  if (Col == FHotDelete)
    return;
  const int old = FHotDelete;
  FHotDelete = Col;
  for (int c : {old, Col})
    if (c >= 0 && c < columnCount())
      emit dataChanged(index(0, c), index(0, c));
}

QVariant TLineGridModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid())
    return {};
  const int row = Index.row();
  const int col = Index.column();
  const TLineGridCell& cell = FRight ? FGrid.RightCell(row) : FGrid.Cell(col, row);
  const bool component = !FRight && FGrid.ItemOfColumn(col) >= 0;
  switch (Role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    if (!FRight && col == 0 && row == TLineGrid::HeaderRow)
      return ShowEnds ? Q(EndText) : Q(CornerText);
    if (FRight && row == TLineGrid::HeaderRow)
      return ShowEnds ? Q(EndText) : QString();
    if (cell.Bar)
      return {};
    return Q(cell.Text);
  case Qt::TextAlignmentRole:
    switch (cell.Align) {
    case TLineCellAlign::caCentre: return int(Qt::AlignCenter);
    case TLineCellAlign::caRight: return int(Qt::AlignRight | Qt::AlignVCenter);
    default: return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
  case Qt::ForegroundRole:
    if (cell.Red)
      return QColor(0xFF, 0x00, 0x00);
    return {};
  case Qt::BackgroundRole:
    if (cell.Background != 0)
      return Rgb(cell.Background);
    return {};
  case Qt::ToolTipRole: {
    const TLineBalloon balloon = FRight ? FGrid.RightBalloon(row) : FGrid.Balloon(col, row);
    if (balloon.Empty())
      return {};
    return Q(balloon.Title + "\n" + balloon.Text);
  }
  case BarRole:
    if (cell.Bar)
      return *cell.Bar;
    return {};
  case BarGainRole: return cell.BarGain;
  case IconRole:
    if (component && row == TLineGrid::HeaderRow) {
      if (!DeleteColumns)
        return {};
      // The icon list's cross is the delete mark; the one under the mouse is highlighted.
      return DeleteMarkIcon;
    }
    if (row == TLineGrid::HeaderRow)
      return {};
    return cell.Icon;
  case PictureRole: return cell.Picture;
  case HotRole: return component && row == TLineGrid::HeaderRow && col == FHotDelete;
  case EndPictureRole:
    if (ShowEnds && row == TLineGrid::PictureRow && col == 0 && !EndPicture.isNull())
      return EndPicture;
    return {};
  default: return {};
  }
}

Qt::ItemFlags TLineGridModel::flags(const QModelIndex& Index) const {
  if (!Index.isValid())
    return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  if (!FRight && FGrid.CellIsEditable(Index.column(), Index.row()))
    flags |= Qt::ItemIsEditable | Qt::ItemIsSelectable;
  return flags;
}

// ---- the cells ----

TLineCellDelegate::TLineCellDelegate(TFrameNewLine& Frame, QObject* Parent) : QStyledItemDelegate(Parent), FFrame(Frame) {}

void TLineCellDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  const QVariant bar = Index.data(TLineGridModel::BarRole);
  if (bar.isValid()) {
    // The position's share of the line's drops (or gains) as a bar.
    Painter->save();
    Painter->fillRect(Option.rect, Option.palette.color(QPalette::Base));
    const QRect area = Option.rect.adjusted(3, 3, -3, -3);
    const bool gain = Index.data(TLineGridModel::BarGainRole).toBool();
    Painter->fillRect(area, gain ? Rgb(LineBarGain) : Rgb(LineBarDrop));
    Painter->setPen(Option.palette.color(QPalette::Mid));
    Painter->drawRect(area.adjusted(0, 0, -1, -1));
    const double share = std::clamp(bar.toDouble(), 0.0, 100.0);
    QRect filled = area.adjusted(1, 1, -1, -1);
    filled.setWidth(static_cast<int>(std::lround(filled.width() * share / 100.0)));
    Painter->fillRect(filled, gain ? QColor(0x9C, 0x8A, 0xB8) : QColor(0x6E, 0xA3, 0x5C));
    Painter->setPen(Option.palette.color(QPalette::Text));
    Painter->drawText(area, Qt::AlignCenter, Q(FormatFixed0(bar.toDouble()) + " %"));
    Painter->restore();
    return;
  }
  const QVariant end = Index.data(TLineGridModel::EndPictureRole);
  if (end.isValid()) {
    // The picture of the line's start (or end) with nothing else in the cell.
    const QImage image = end.value<QImage>();
    Painter->save();
    Painter->fillRect(Option.rect, Option.palette.color(QPalette::Base));
    const QSize size = image.size().scaled(Option.rect.size() - QSize(4, 4), Qt::KeepAspectRatio).boundedTo(image.size());
    Painter->drawImage(QRect(Option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size), image);
    Painter->restore();
    return;
  }
  const int picture = Index.data(TLineGridModel::PictureRole).toInt();
  if (Index.row() == TLineGrid::PictureRow && picture >= 0 && ImagesDataModuleExists()) {
    // The component's picture above its description, as a button that opens its details.
    Painter->save();
    Painter->fillRect(Option.rect, Option.palette.color(QPalette::Base));
    const QRect area = Option.rect.adjusted(2, 2, -2, -2);
    if (FFrame.CreateButtons()) {
      QStyleOptionButton button;
      button.rect = area;
      button.state = QStyle::State_Enabled | QStyle::State_Raised;
      button.palette = Option.palette;
      QApplication::style()->drawControl(QStyle::CE_PushButtonBevel, &button, Painter);
    }
    const QImage& image = ImagesDataModule().ILProductTypes.Picture(picture);
    const QRect imageRect(area.center().x() - image.width() / 2, area.top() + 2, image.width(), image.height());
    Painter->fillRect(imageRect, Qt::white);
    Painter->drawImage(imageRect, image);
    Painter->setPen(Index.data(Qt::ForegroundRole).isValid() ? Index.data(Qt::ForegroundRole).value<QColor>()
                                                              : Option.palette.color(QPalette::Text));
    Painter->drawText(QRect(area.left(), imageRect.bottom() + 2, area.width(), area.bottom() - imageRect.bottom() - 2),
                      Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, Index.data(Qt::DisplayRole).toString());
    Painter->restore();
    return;
  }
  QStyledItemDelegate::paint(Painter, Option, Index);
  const QVariant icon = Index.data(TLineGridModel::IconRole);
  if (icon.isValid() && icon.toInt() > 0) {
    const QPixmap pixmap = GridIcon(icon.toInt());
    if (!pixmap.isNull()) {
      const QSize size = pixmap.size().boundedTo(Option.rect.size());
      // The delete mark sits in the header's bottom-right corner, the result icons centred.
      const QPoint at = Index.row() == TLineGrid::HeaderRow
                            ? QPoint(Option.rect.right() - 2 - size.width(), Option.rect.bottom() - 2 - size.height())
                            : Option.rect.center() - QPoint(size.width() / 2, size.height() / 2);
      if (Index.data(TLineGridModel::HotRole).toBool())
        Painter->fillRect(QRect(at, size).adjusted(-1, -1, 1, 1), QColor(0xF4, 0xB6, 0xB6));
      Painter->drawPixmap(QRect(at, size), pixmap);
    }
  }
}

QSize TLineCellDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  QSize size = QStyledItemDelegate::sizeHint(Option, Index);
  if (Index.row() == TLineGrid::PictureRow && Index.data(TLineGridModel::PictureRole).toInt() >= 0 &&
      ImagesDataModuleExists()) {
    const QImage& image = ImagesDataModule().ILProductTypes.Picture(Index.data(TLineGridModel::PictureRole).toInt());
    const int textWidth = Option.fontMetrics.horizontalAdvance(Index.data(Qt::DisplayRole).toString());
    size.setWidth(std::max({size.width(), image.width() + 34, std::min(textWidth + 12, image.width() + 90)}));
    size.setHeight(std::max(size.height(), image.height() + 2 * Option.fontMetrics.height() + 12));
  }
  if (Index.data(TLineGridModel::BarRole).isValid())
    size.setWidth(std::max(size.width(), 70));
  return size;
}

QWidget* TLineCellDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const {
  const TLineEditRange range = FFrame.Grid().EditRange(Index.column(), Index.row());
  if (range.Max < range.Min)
    return nullptr;
  auto* editor = new TOpeningDegreeEdit(Parent);
  editor->setDecimals(range.Step < 1.0 ? 2 : 1);
  editor->setRange(range.Min, range.Max);
  editor->setSingleStep(range.Step);
  return editor;
}

void TLineCellDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  auto* editor = static_cast<TOpeningDegreeEdit*>(Editor);
  const std::optional<double> shown =
      TryStrToFloat(Trim(Index.data(Qt::DisplayRole).toString().toStdString()), ProgramFormatSettings());
  editor->setValue(shown ? *shown : editor->minimum());
  editor->selectAll();
}

void TLineCellDelegate::setModelData(QWidget* Editor, QAbstractItemModel*, const QModelIndex& Index) const {
  const auto* editor = static_cast<TOpeningDegreeEdit*>(Editor);
  FFrame.SGLineEditCellDone(Index.column(), Index.row(), Trim(editor->EnteredText().toStdString()));
}

// ---- the grid views ----

TLineGridView::TLineGridView(TFrameNewLine& Frame, bool Right, QWidget* Parent)
    : QTableView(Parent), FFrame(Frame), FRight(Right) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setMouseTracking(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setWordWrap(true);
  setHorizontalScrollBarPolicy(Right ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Right ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  FScrollTimer.setInterval(50);
  connect(&FScrollTimer, &QTimer::timeout, this, &TLineGridView::AutoScrollStep);
}

void TLineGridView::FreezeFirstColumn() {
  if (FFrozen != nullptr || model() == nullptr)
    return;
  FFrozen = new QTableView(this);
  FFrozen->setObjectName(objectName() + QStringLiteral("Captions"));
  FFrozen->setModel(model());
  FFrozen->setSelectionModel(selectionModel());
  FFrozen->setItemDelegate(itemDelegate());
  FFrozen->horizontalHeader()->hide();
  FFrozen->verticalHeader()->hide();
  FFrozen->setFrameShape(QFrame::NoFrame);
  FFrozen->setFocusPolicy(Qt::NoFocus);
  FFrozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FFrozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FFrozen->setWordWrap(wordWrap());
  FFrozen->setShowGrid(showGrid());
  FFrozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FFrozen->setSelectionMode(selectionMode());
  // Beneath the grid's scroll bars and drop indicator, over its cells.
  FFrozen->stackUnder(horizontalScrollBar());
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { FollowFrozenColumn(); });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { FollowFrozenColumn(); });
  connect(model(), &QAbstractItemModel::modelReset, this, [this] { FollowFrozenColumn(); });
  connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { FollowFrozenColumn(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, FFrozen->verticalScrollBar(), &QScrollBar::setValue);
  FollowFrozenColumn();
  FFrozen->show();
}

void TLineGridView::FollowFrozenColumn() {
  if (FFrozen == nullptr || model() == nullptr)
    return;
  for (int column = 1; column < model()->columnCount(); ++column)
    FFrozen->setColumnHidden(column, true);
  FFrozen->setColumnHidden(0, false);
  FFrozen->setColumnWidth(0, columnWidth(0));
  for (int row = 0; row < model()->rowCount(); ++row)
    FFrozen->setRowHeight(row, rowHeight(row));
  const int frame = frameWidth();
  FFrozen->setGeometry(frame, frame, columnWidth(0), viewport()->height());
  FFrozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void TLineGridView::updateGeometries() {
  QTableView::updateGeometries();
  FollowFrozenColumn();
}

void TLineGridView::AutoScrollStep() {
  QScrollBar* bars[] = {horizontalScrollBar(), verticalScrollBar()};
  const int steps[] = {FScroll.Dx, FScroll.Dy};
  bool moved = false;
  for (int i = 0; i < 2; ++i) {
    if (steps[i] == 0)
      continue;
    const int before = bars[i]->value();
    bars[i]->setValue(before + steps[i] * bars[i]->singleStep());
    moved = moved || bars[i]->value() != before;
  }
  // At the end of the grid there is nothing left to scroll.
  if (!moved)
    FScrollTimer.stop();
}

void TLineGridView::dragEnterEvent(QDragEnterEvent* Event) {
  if (Event->mimeData()->hasText())
    Event->acceptProposedAction();
}

void TLineGridView::dragMoveEvent(QDragMoveEvent* Event) {
  if (!Event->mimeData()->hasText())
    return;
  Event->acceptProposedAction();
  const QPoint at = Event->position().toPoint();
  // Near the edges the grid scrolls, so that a long line's far columns can be reached: half a
  // column from the sides, two thirds of a row from the top and bottom.
  FScroll = DragScrollDirection(viewport()->width(), viewport()->height(), at.x(), at.y(),
                                horizontalHeader()->defaultSectionSize() / 2,
                                verticalHeader()->defaultSectionSize() * 2 / 3);
  if (FScroll == TDragScroll{})
    FScrollTimer.stop();
  else if (!FScrollTimer.isActive())
    FScrollTimer.start();
  // Where the component will go.
  const int col = columnAt(at.x());
  if (!FRight && col >= 1)
    selectColumn(col);
}

void TLineGridView::dragLeaveEvent(QDragLeaveEvent* Event) {
  FScrollTimer.stop();
  QTableView::dragLeaveEvent(Event);
}

void TLineGridView::dropEvent(QDropEvent* Event) {
  FScrollTimer.stop();
  if (!Event->mimeData()->hasText())
    return;
  Event->acceptProposedAction();
  const int col = FRight ? -1 : columnAt(Event->position().toPoint().x());
  // Dropped past the last column: appended.
  FFrame.InsertSelectedFamily(FRight || col < 0 ? -1 : col);
}

void TLineGridView::mouseMoveEvent(QMouseEvent* Event) {
  QTableView::mouseMoveEvent(Event);
  if (FRight || !FFrame.CreateButtons() || FFrame.LineModel == nullptr)
    return;
  const QPoint pos = Event->position().toPoint();
  const int col = columnAt(pos.x());
  const bool hot = rowAt(pos.y()) == TLineGrid::HeaderRow && !(Event->buttons() & Qt::LeftButton) &&
                   FFrame.MouseOverDeleteImage(col, pos);
  FFrame.LineModel->SetHotDeleteColumn(hot ? col : -1);
}

void TLineGridView::leaveEvent(QEvent* Event) {
  QTableView::leaveEvent(Event);
  if (FFrame.LineModel != nullptr)
    FFrame.LineModel->SetHotDeleteColumn(-1);
}

void TLineGridView::mousePressEvent(QMouseEvent* Event) {
  QTableView::mousePressEvent(Event);
  FMovingColumn = -1;
  if (FRight || Event->button() != Qt::LeftButton || !FFrame.MoveColumns())
    return;
  // A component's header taken outside its delete mark moves the component.
  const QPoint pos = Event->position().toPoint();
  const int col = columnAt(pos.x());
  if (rowAt(pos.y()) == TLineGrid::HeaderRow && FFrame.Grid().ItemOfColumn(col) >= 0 &&
      !FFrame.MouseOverDeleteImage(col, pos))
    FMovingColumn = col;
}

void TLineGridView::mouseReleaseEvent(QMouseEvent* Event) {
  QTableView::mouseReleaseEvent(Event);
  if (FRight || Event->button() != Qt::LeftButton)
    return;
  const QPoint pos = Event->position().toPoint();
  const int col = columnAt(pos.x());
  const int row = rowAt(pos.y());
  const int moving = std::exchange(FMovingColumn, -1);
  if (moving >= 1 && col >= 1 && col != moving) {
    // The release that ends a move does nothing else.
    FFrame.SGLineColumnMoved(moving, col);
    return;
  }
  if (FFrame.Grid().ItemOfColumn(col) < 0)
    return;
  if (row == TLineGrid::HeaderRow && FFrame.DeleteColumns() && FFrame.CreateButtons() &&
      FFrame.MouseOverDeleteImage(col, pos))
    FFrame.DeleteLineComponent(col);
  else if (row == TLineGrid::PictureRow && FFrame.CreateButtons())
    FFrame.ShowComponentDetails(col, row);
}

// ---- the screen ----

TFrameNewLine::TFrameNewLine(QWidget* Parent, TUnitController* Units, const TVarnoltRefrigerantList* Refrigerants,
                             TColumnHandlerList* Columns)
    : TSelectionFrame(Parent), FColumns(Columns != nullptr ? *Columns : LineScreenServices().Columns()),
      FRefrigerants(Refrigerants), FGrid(FColumns) {
  BuildControls(Units);
  WireEvents();
  FSelectionCriteria->SetOnlySize();
  FOpCond = FOpCondSub;
  FGrid.Fill(nullptr, false);
  LineModel->Refresh();
  RightModel->Refresh();
  ShowDetailsPanel(false);
  PCAdditional->setCurrentIndex(0);
  PCPerformanceDetails->setCurrentIndex(0);
  FCreatePLPlots = true;
}

TFrameNewLine::~TFrameNewLine() {
  SetDeleting(true);
  // The component pages it put on the inner page control go while that control still stands.
  delete FCompPerformance;
  if (FSelectionLine != nullptr)
    FSelectionLine->OnSelectionNameChanged = nullptr;
}

void TFrameNewLine::BuildControls(TUnitController* Units) {
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  // Each part is made inside the part that holds it: a part moved in after it is made would
  // have every one of its widgets restyled again under the program's style sheet.
  SplitterLeft = new QSplitter(Qt::Horizontal, this);
  SplitterLeft->setObjectName("SplitterLeft");
  root->addWidget(SplitterLeft);

  // The left column: system, line and refrigerant; product types; families.
  PanelLeftParent = new QWidget(SplitterLeft);
  auto* leftParent = new QVBoxLayout(PanelLeftParent);
  leftParent->setContentsMargins(2, 2, 2, 2);
  PanelSLRTop = new QWidget(PanelLeftParent);
  auto* top = new QGridLayout(PanelSLRTop);
  top->setContentsMargins(4, 2, 4, 2);
  LblSys = new QLabel();
  QFont sysFont = LblSys->font();
  sysFont.setBold(true);
  sysFont.setPixelSize(16);
  LblSys->setFont(sysFont);
  BtnCollapseLeft = new QToolButton();
  BtnCollapseLeft->setArrowType(Qt::LeftArrow);
  BtnCollapseLeft->setAutoRaise(true);
  BtnCollapseLeft->setCheckable(true);
  BtnCollapseLeft->setToolTip(Q(fp::tr("Hide the product types and families")));
  LblRefrigerant = new QLabel(Q(fp::tr("Refrigerant:")));
  CBRefrigerant = new QComboBox();
  CBRefrigerant->setObjectName("CBRefrigerant");
  CBRefrigerant->setMinimumWidth(140);
  top->addWidget(LblSys, 0, 0, 1, 2);
  top->addWidget(BtnCollapseLeft, 0, 2);
  top->addWidget(LblRefrigerant, 1, 0);
  top->addWidget(CBRefrigerant, 1, 1, 1, 2, Qt::AlignRight);
  top->setColumnStretch(1, 1);
  leftParent->addWidget(PanelSLRTop);

  PanelLeftClient = new QWidget(PanelLeftParent);
  auto* leftClient = new QVBoxLayout(PanelLeftClient);
  leftClient->setContentsMargins(0, 0, 0, 0);
  SplitterHorz = new QSplitter(Qt::Vertical, PanelLeftClient);
  PanelProducts = new QWidget(SplitterHorz);
  auto* products = new QVBoxLayout(PanelProducts);
  products->setContentsMargins(0, 0, 0, 0);
  auto* productsHeader = new QLabel(Q(fp::tr("Products")));
  QFont bold = productsHeader->font();
  bold.setBold(true);
  productsHeader->setFont(bold);
  products->addWidget(productsHeader);
  LVProducts = new QListWidget(PanelProducts);
  LVProducts->setObjectName("LVProducts");
  LVProducts->setViewMode(QListView::IconMode);
  LVProducts->setIconSize(QSize(ProductIconSize, ProductIconSize));
  LVProducts->setMovement(QListView::Static);
  LVProducts->setResizeMode(QListView::Adjust);
  LVProducts->setWordWrap(true);
  LVProducts->setFrameShape(QFrame::NoFrame);
  LVProducts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LVProducts->viewport()->installEventFilter(this);
  products->addWidget(LVProducts);
  SplitterHorz->addWidget(PanelProducts);
  FProductFamilies = new TFrameProductFamilies(SplitterHorz);
  SplitterHorz->addWidget(FProductFamilies);
  SplitterHorz->setSizes({ProductsHeight, 400});
  // The product types keep their height when the column grows or shrinks (the details below the
  // line appearing after the first drop): the families take the change.
  SplitterHorz->setStretchFactor(0, 0);
  SplitterHorz->setStretchFactor(1, 1);
  leftClient->addWidget(SplitterHorz);
  leftParent->addWidget(PanelLeftClient, 1);
  SplitterLeft->addWidget(PanelLeftParent);

  // The main part: conditions and connection; the line grids; the details.
  PanelMain = new QWidget(SplitterLeft);
  auto* main = new QVBoxLayout(PanelMain);
  main->setContentsMargins(2, 2, 2, 2);
  PanelOpCondParent = new QWidget(PanelMain);
  auto* opCond = new QVBoxLayout(PanelOpCondParent);
  opCond->setContentsMargins(0, 0, 0, 0);
  opCond->setSpacing(2);
  MinMaxPanelOpCond = new QToolButton();
  MinMaxPanelOpCond->setArrowType(Qt::UpArrow);
  MinMaxPanelOpCond->setAutoRaise(true);
  MinMaxPanelOpCond->setCheckable(true);
  MinMaxPanelOpCond->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  PanelOpCondClient = new QWidget(PanelOpCondParent);
  auto* opCondClient = new QVBoxLayout(PanelOpCondClient);
  opCondClient->setContentsMargins(0, 0, 0, 0);
  FOpCondSub = new TFrameOperatingConditions(PanelOpCondClient, Units);
  FOpCondTrans = new TFrameOperatingConditionsTC(PanelOpCondClient, Units);
  FOpCondTrans->hide();
  opCondClient->addWidget(FOpCondSub);
  opCondClient->addWidget(FOpCondTrans);
  PanelSelectionCriteria = new QWidget(PanelOpCondParent);
  auto* criteria = new QVBoxLayout(PanelSelectionCriteria);
  criteria->setContentsMargins(0, 0, 0, 0);
  FSelectionCriteria = new TFrameSelectionCriteria(PanelSelectionCriteria, Units);
  criteria->addWidget(FSelectionCriteria);
  auto* opCondHeader = new QHBoxLayout();
  opCondHeader->addStretch(1);
  opCondHeader->addWidget(MinMaxPanelOpCond);
  opCond->addLayout(opCondHeader);
  opCond->addWidget(PanelOpCondClient);
  opCond->addWidget(PanelSelectionCriteria);
  main->addWidget(PanelOpCondParent);

  SplitterSelectionDetail = new QSplitter(Qt::Vertical, PanelMain);
  SplitterSelectionDetail->setChildrenCollapsible(false);
  PanelSelParent = new QWidget(SplitterSelectionDetail);
  auto* sel = new QHBoxLayout(PanelSelParent);
  sel->setContentsMargins(0, 0, 0, 0);
  sel->setSpacing(0);
  SGLine = new TLineGridView(*this, false, PanelSelParent);
  SGLine->setObjectName("SGLine");
  PanelLineRight = new QWidget(PanelSelParent);
  auto* right = new QHBoxLayout(PanelLineRight);
  right->setContentsMargins(0, 0, 0, 0);
  SGRight = new TLineGridView(*this, true, PanelLineRight);
  SGRight->setObjectName("SGRight");
  right->addWidget(SGRight);
  right->addStretch(1);
  sel->addWidget(SGLine, 1);
  sel->addWidget(PanelLineRight);
  LineModel = new TLineGridModel(FGrid, false, this);
  RightModel = new TLineGridModel(FGrid, true, this);
  SGLine->setModel(LineModel);
  SGRight->setModel(RightModel);
  SGLine->setItemDelegate(new TLineCellDelegate(*this, SGLine));
  SGLine->FreezeFirstColumn();
  SGRight->setItemDelegate(new TLineCellDelegate(*this, SGRight));
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(SGLine);
  SplitterSelectionDetail->addWidget(PanelSelParent);

  PanelDetailsParent = new QWidget(SplitterSelectionDetail);
  auto* details = new QVBoxLayout(PanelDetailsParent);
  details->setContentsMargins(0, 0, 0, 0);
  MinMaxPanelDetails = new QToolButton();
  MinMaxPanelDetails->setArrowType(Qt::DownArrow);
  MinMaxPanelDetails->setAutoRaise(true);
  MinMaxPanelDetails->setCheckable(true);
  MinMaxPanelDetails->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto* detailsHeader = new QHBoxLayout();
  detailsHeader->addStretch(1);
  detailsHeader->addWidget(MinMaxPanelDetails);
  details->addLayout(detailsHeader);
  PCAdditional = new QTabWidget(PanelDetailsParent);
  PCAdditional->setObjectName("PCAdditional");
  TSPerformanceCurve = new QWidget();
  PCAdditional->addTab(TSPerformanceCurve, Q(fp::tr("Performance curve")));
  auto* curve = new QVBoxLayout(TSPerformanceCurve);
  FPerformanceGraph = new TFramePerformanceGraph(LineUnitsOr(Units), TSPerformanceCurve);
  PanelValveIsTooLarge = new QLabel(TSPerformanceCurve);
  QFont large = PanelValveIsTooLarge->font();
  large.setBold(true);
  large.setPixelSize(13);
  PanelValveIsTooLarge->setFont(large);
  PanelValveIsTooLarge->setAlignment(Qt::AlignCenter);
  PanelValveIsTooLarge->hide();
  curve->addWidget(FPerformanceGraph);
  curve->addWidget(PanelValveIsTooLarge);
  TSPerformanceDetails = new QWidget();
  PCAdditional->addTab(TSPerformanceDetails, Q(fp::tr("Performance details")));
  auto* perf = new QVBoxLayout(TSPerformanceDetails);
  perf->setContentsMargins(0, 0, 0, 0);
  PCPerformanceDetails = new QTabWidget(TSPerformanceDetails);
  PCPerformanceDetails->setObjectName("PCPerformanceDetails");
  PCPerformanceDetails->setTabPosition(QTabWidget::West);
  TSSysLogPH = new QWidget();
  PCPerformanceDetails->addTab(TSSysLogPH, Q(fp::tr("System diagram")));
  auto* logPh = new QVBoxLayout(TSSysLogPH);
  logPh->setContentsMargins(0, 0, 0, 0);
  FSystemPerformance = new TFrameSystemLogPh(TSSysLogPH);
  logPh->addWidget(FSystemPerformance);
  TSComponentPerformance = new QWidget();
  PCPerformanceDetails->addTab(TSComponentPerformance, Q(fp::tr("System details")));
  auto* compPerformance = new QVBoxLayout(TSComponentPerformance);
  compPerformance->setContentsMargins(0, 0, 0, 0);
  FCompPerformance = new TFrameCompPerformance(TSComponentPerformance);
  compPerformance->addWidget(FCompPerformance);
  perf->addWidget(PCPerformanceDetails);
  TSCodeNumber = new QWidget();
  PCAdditional->addTab(TSCodeNumber, Q(fp::tr("Code number selection")));
  auto* codes = new QVBoxLayout(TSCodeNumber);
  codes->setContentsMargins(0, 0, 0, 0);
  PCCodeNumbers = new QTabWidget(TSCodeNumber);
  codes->addWidget(PCCodeNumbers);
  details->addWidget(PCAdditional, 1);
  // The tall code-number tables on their page do not hold the curve's page open.
  SizeByCurrentPage(*PCAdditional);
  // The curve keeps the room it is read in (its chart's least height); a window too low for the
  // grid and the curve scrolls the page.
  SplitterSelectionDetail->addWidget(PanelDetailsParent);
  SplitterSelectionDetail->setStretchFactor(0, 0);
  SplitterSelectionDetail->setStretchFactor(1, 1);
  main->addWidget(SplitterSelectionDetail, 1);
  SplitterLeft->addWidget(PanelMain);
  SplitterLeft->setStretchFactor(0, 0);
  SplitterLeft->setStretchFactor(1, 1);
  SplitterLeft->setSizes({LineLeftColumnWidth, 1000});
}

void TFrameNewLine::WireEvents() {
  connect(FOpCondSub, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewLine::OpCondChanged);
  connect(FOpCondTrans, &TFrameOperatingConditionsBase::opCondChanged, this, &TFrameNewLine::OpCondChanged);
  connect(FSelectionCriteria, &TFrameSelectionCriteria::criteriaChanged, this, &TFrameNewLine::CriteriaChanged);
  connect(FProductFamilies, &TFrameProductFamilies::familyChange, this, &TFrameNewLine::LineFamilyChanged);
  connect(FProductFamilies, &TFrameProductFamilies::lbDblClick, this, &TFrameNewLine::AppendSelectedFamily);
  connect(CBRefrigerant, &QComboBox::currentIndexChanged, this, [this] { CBRefrigerantChange(); });
  connect(LVProducts, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* Item) {
    if (Item != nullptr)
      LVProductsSelectItem(Item);
  });
  connect(PCAdditional, &QTabWidget::currentChanged, this, [this] {
    if (PCAdditional->currentWidget() == TSCodeNumber && PCCodeNumbers->count() > 0) {
      if (PCCodeNumbers->currentIndex() < 0)
        PCCodeNumbers->setCurrentIndex(0);
      if (auto* sheet = qobject_cast<TCodeNumTabSheet*>(PCCodeNumbers->currentWidget()))
        sheet->FACCodeNumbers->SetHasSelectedCodeNumber(true);
    }
  });
  connect(PCCodeNumbers, &QTabWidget::currentChanged, this, [this] {
    if (auto* sheet = qobject_cast<TCodeNumTabSheet*>(PCCodeNumbers->currentWidget()))
      sheet->FACCodeNumbers->SetHasSelectedCodeNumber(true);
  });
  connect(SplitterLeft, &QSplitter::splitterMoved, this, [this] {
    ArrangeLineGrids();
    ArrangeProductIcons();
  });
  connect(SplitterHorz, &QSplitter::splitterMoved, this, [this] { FProductFamilies->ResizeFrame(); });
  connect(BtnCollapseLeft, &QToolButton::toggled, this, [this](bool Collapsed) {
    PanelLeftClient->setVisible(!Collapsed);
    LblRefrigerant->setVisible(!Collapsed);
    CBRefrigerant->setVisible(!Collapsed);
    LblSys->setVisible(!Collapsed);
    BtnCollapseLeft->setArrowType(Collapsed ? Qt::RightArrow : Qt::LeftArrow);
    SplitterLeft->setSizes({Collapsed ? BtnCollapseLeft->sizeHint().width() + 8 : LineLeftColumnWidth, width()});
    ArrangeLineGrids();
  });
  connect(MinMaxPanelOpCond, &QToolButton::toggled, this, [this](bool Collapsed) {
    PanelOpCondClient->setVisible(!Collapsed);
    PanelSelectionCriteria->setVisible(!Collapsed);
    MinMaxPanelOpCond->setArrowType(Collapsed ? Qt::DownArrow : Qt::UpArrow);
    MinMaxPanelOpCond->setText(Collapsed ? Q("  " + fp::tr("Operating conditions")) : QString());
  });
  connect(MinMaxPanelDetails, &QToolButton::toggled, this, [this](bool Collapsed) { SetDetailsExpanded(!Collapsed); });
}

bool TFrameNewLine::eventFilter(QObject* Watched, QEvent* Event) {
  if (LVProducts != nullptr && Watched == LVProducts->viewport() && Event->type() == QEvent::Resize)
    ArrangeProductIcons();
  return TSelectionFrame::eventFilter(Watched, Event);
}

void TFrameNewLine::resizeEvent(QResizeEvent* Event) {
  TSelectionFrame::resizeEvent(Event);
  ArrangeLineGrids();
  if (FProductFamilies != nullptr)
    FProductFamilies->ResizeFrame();
}

// ---- binding ----

bool TFrameNewLine::IsTrans() const {
  return FSelectionLine != nullptr && FSelectionLine->OperatingConditions().SystemType == TSystemType::stTranscritical;
}

const TPreferences* TFrameNewLine::Preferences() const { return LineScreenServices().CurrentPreferences(); }

void TFrameNewLine::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  FSelectionLine = dynamic_cast<TACSelectionLine*>(ASelection);
  if (FSelectionLine == nullptr)
    return;
  const TSystemType system = FSelectionLine->OperatingConditions().SystemType;
  if (IsTrans()) {
    FOpCond = FOpCondTrans;
    FOpCondSub->hide();
    FOpCondTrans->show();
    CBRefrigerant->setEnabled(false);
  } else {
    FOpCond = FOpCondSub;
    FOpCondTrans->hide();
    FOpCondSub->show();
    CBRefrigerant->setEnabled(true);
  }
  FSelectionLine->OnSelectionNameChanged = [this](TFrostplannerSelection&) { UpdatePerformanceGraph(); };
  FOpCondSub->SetSelectionLine(FSelectionLine);
  FOpCondTrans->SetSelectionLine(FSelectionLine);
  FSelectionCriteria->SetSelectionLine(FSelectionLine);
  FProductFamilies->SetSelectionLine(FSelectionLine);
  FProductFamilies->SetEnableDragging(true);
  UpdateLineEnds();

  FillProductTypes();
  FOpCond->UpdateSelectedLine(system);
  FSelectionCriteria->UpdateSelectedLine(0);
  UpdateSystemLabel();
  FillRefrigerants();
  SetOperatingConditions();

  FFrameInit = true;
  if (FSelectionLine->Count() > 0) {
    // The pipes take the roughness of the preference set in use, as they do when the user
    // chooses another set: opening a line gives what switching to that set gives.
    FSelectionLine->UpdatePipeRoughness();
    FillLineGrid(true);
    // Inputs typed into the line (lengths, angles, openings) hold for every candidate of their
    // position, which the reopened line rated anew.
    FGrid.ApplyShownValues();
    UpdatePerformanceGraph();
    ShowDetailsPanel(true);
    // The line opens at its start. Scrolling to the first component instead scrolled a grid not
    // yet laid out (a station's line page behind its tab) by the caption column's width.
    SGLine->horizontalScrollBar()->setValue(SGLine->horizontalScrollBar()->minimum());
  } else {
    FSelectionCriteria->UpdateSizeFromCalculation(true);
    FillLineGrid(false);
  }
  FFrameInit = false;
  UpdateVisibleTabs();
  ArrangeLineGrids();
  FOpCond->UpdateCBWidths();
}

bool TFrameNewLine::GetHasSelection() const { return FSelectionLine != nullptr && FSelectionLine->Count() > 0; }

void TFrameNewLine::SyncOpCond() {
  FPartOfApplication = true;
  FOpCondSub->SyncOpCond();
}

void TFrameNewLine::UpdateSystemLabel() {
  if (FSelectionLine == nullptr)
    return;
  const TSystemType system = FSelectionLine->OperatingConditions().SystemType;
  const TLineType line = FSelectionLine->Line().LineType();
  LblSys->setText(Q(SystemTypeToShortString(system) + " - " + LineTypeToString(line)));
  LblSys->setToolTip(SystemLabelHint(system, line));
  // A long text shrinks, but never below 8 points.
  QFont font = LblSys->font();
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : 16;
  const int room = std::max(PanelSLRTop->width(), LineLeftColumnWidth) - 25 - BtnCollapseLeft->sizeHint().width();
  while (pixels > 10 && QFontMetrics(font).horizontalAdvance(LblSys->text()) > room) {
    --pixels;
    font.setPixelSize(pixels);
  }
  LblSys->setFont(font);
}

void TFrameNewLine::UpdateLineEnds() {
  FLeftHeader.clear();
  FRightHeader.clear();
  FStartImage = QImage();
  FEndImage = QImage();
  if (FShowEnds && FSelectionLine != nullptr && ImagesDataModuleExists())
    ImagesDataModule().GetLineStartEndBitmap(FSelectionLine->OperatingConditions().SystemType,
                                             FSelectionLine->Line().LineType(), FStartImage, FEndImage, FLeftHeader,
                                             FRightHeader);
  LineModel->ShowEnds = FShowEnds;
  RightModel->ShowEnds = FShowEnds;
  LineModel->EndText = FLeftHeader;
  RightModel->EndText = FRightHeader;
  LineModel->EndPicture = FStartImage;
  RightModel->EndPicture = FEndImage;
}

// ---- refrigerant ----

void TFrameNewLine::FillRefrigerants() {
  FInternalCall = true;
  CBRefrigerant->clear();
  if (FRefrigerants != nullptr)
    for (int i = 0; i < FRefrigerants->Count(); ++i) {
      const TVarnoltRefrigerant& r = FRefrigerants->Items(i);
      if (r.Allowed())
        CBRefrigerant->addItem(Q(r.TotalName()), Q(r.RNumber()));
    }
  CBRefrigerant->setMaxVisibleItems(std::min(std::max(CBRefrigerant->count(), 1), 20));
  FInternalCall = false;
}

void TFrameNewLine::SelectRefrigerant(const std::string& RNum) {
  const bool was = FInternalCall;
  FInternalCall = true;
  int index = -1;
  for (int i = 0; i < CBRefrigerant->count(); ++i)
    if (SameText(CBRefrigerant->itemData(i).toString().toStdString(), RNum))
      index = i;
  if (index < 0 && !RNum.empty()) {
    CBRefrigerant->addItem(Q(RNum), Q(RNum));
    index = CBRefrigerant->count() - 1;
  }
  CBRefrigerant->setCurrentIndex(index);
  FInternalCall = was;
}

std::string TFrameNewLine::RefrigerantOfCB() const {
  return CBRefrigerant->currentIndex() < 0 ? std::string() : CBRefrigerant->currentData().toString().toStdString();
}

void TFrameNewLine::SetOperatingConditions() {
  if (FSelectionLine == nullptr)
    return;
  const std::string oldR = RefrigerantOfCB();
  const std::string newR = FSelectionLine->OperatingConditions().Refrigerant();
  std::string error;
  if (!FOpCond->UpdateRefrigerant(IsTrans(), oldR, newR, error))
    ShowRefrigerantError(error, oldR);
  SelectRefrigerant(FSelectionLine->OperatingConditions().Refrigerant());
  FOpCond->SetOperatingConditions();
  TACComponentFunction cf = 0;
  if (FProductFamilies->QVZSelection())
    cf = TQVZValve::StationFunction;
  else if (const TFamilyListItem* family = FProductFamilies->SelectedFamily())
    cf = family->FComponentFunc;
  FSelectionCriteria->SetDefaultSelectionCriteria(cf);
  CalculateSystem();
}

void TFrameNewLine::CBRefrigerantChange() {
  if (FInternalCall || FSelectionLine == nullptr)
    return;
  RefrigerantChanged();
  FillProductTypes();
}

void TFrameNewLine::RefrigerantChanged() {
  if (FSelectionLine == nullptr)
    return;
  const std::string oldR = FSelectionLine->OperatingConditions().Refrigerant();
  const std::string newR = RefrigerantOfCB();
  if (const std::optional<std::string> refusal = RefrigerantRefusal(*FSelectionLine, newR)) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), *refusal);
    SelectRefrigerant(oldR);
    return;
  }
  if (SameText(oldR, newR))
    return;
  std::string error;
  if (!FOpCond->UpdateRefrigerant(false, oldR, newR, error)) {
    ShowRefrigerantError(error, newR);
    SelectRefrigerant(oldR);
  }
  FProductFamilies->Clear();
  UpdateSystem();
  FSelectionCriteria->UpdateConnections();
  FSelectionCriteria->UpdateSizeFromCalculation(true);
  ReCalculateSelected();
  DoConditionChanged();
}

void TFrameNewLine::RefreshRefrigerants() {
  std::string r = RefrigerantOfCB();
  if (r.empty())
    r = "R134a";
  FillRefrigerants();
  bool offered = false;
  for (int i = 0; i < CBRefrigerant->count(); ++i)
    offered = offered || SameText(CBRefrigerant->itemData(i).toString().toStdString(), r);
  if (!offered) {
    SelectRefrigerant("R134a");
    RefrigerantChanged();
  } else {
    SelectRefrigerant(r);
  }
}

// ---- the recalculation chain ----

void TFrameNewLine::ReadOperatingConditions() {
  if (!IsTrans())
    FSelectionLine->OperatingConditions().SetRefrigerant(RefrigerantOfCB());
  FOpCond->GetOperatingConditions(FSelectionLine->OperatingConditions().SystemType);
}

void TFrameNewLine::CalculateSystem() {
  FSelectionCriteria->SetMaxDP(FOpCond->MaxDP());
  FSelectionLine->SystemCalculate();
  FOpCond->UpdateCalculationResults();
  ShowSystemDetails();
}

void TFrameNewLine::ShowSystemDetails() {
  FSystemPerformance->AddSystem(&FSelectionLine->RefrigerationSystem(), true);
}

void TFrameNewLine::UpdateSystem() {
  if (FSelectionLine == nullptr)
    return;
  ReadOperatingConditions();
  CalculateSystem();
}

const TConnector* TFrameNewLine::LineConnector(TComponentConnection& BaseSize) const {
  FSelectionCriteria->UpdateSelectedConnectorSize();
  const auto* connector = dynamic_cast<const TConnector*>(FSelectionLine->ConnectorSelection().Selected());
  BaseSize = connector != nullptr && connector->ComponentConnections().Count() > 0 ? connector->ComponentConnections()[0]
                                                                                  : TComponentConnection();
  return connector;
}

bool TFrameNewLine::UpdateSizeCriteria() {
  TComponentConnection baseSize;
  if (LineConnector(baseSize) == nullptr)
    return false;
  FSelectionLine->UpdateSizeSelectionCriterias(baseSize, ModelSettings().LineSelectionCriteria);
  return true;
}

void TFrameNewLine::UpdateRecommendedSelection() {
  if (FSelectionLine == nullptr || !UpdateSizeCriteria())
    return;
  if (const TPreferences* preferences = Preferences())
    FSelectionLine->UpdateRecommended(preferences->FDefaultSelectionValues);
  FillLineGrid(false);
  UpdatePerformanceGraph();
}

void TFrameNewLine::UpdateRecommendedItem(int LineIdx, bool Refresh) {
  if (FSelectionLine == nullptr || !UpdateSizeCriteria())
    return;
  if (const TPreferences* preferences = Preferences())
    FSelectionLine->UpdateRecommendedIdx(LineIdx, preferences->FDefaultSelectionValues);
  if (Refresh) {
    FillLineGrid(false);
    UpdatePerformanceGraph();
  }
}

void TFrameNewLine::ReCalculateSelected() {
  if (FSelectionLine == nullptr)
    return;
  FSelectionCriteria->UpdateSelectedConnectorSize();
  if (FSelectionLine->ConnectorSelection().Selected() == nullptr)
    return;
  FSelectionLine->ReCalculate(true);
  FillLineGrid(false);
  UpdatePerformanceGraph();
}

void TFrameNewLine::OpCondChanged() {
  if (Deleting() || FSelectionLine == nullptr)
    return;
  UpdateSystem();
  if (FSelectionLine->Count() > 0)
    FSelectionCriteria->UpdateVelocity();
  else
    FSelectionCriteria->UpdateSizeFromCalculation(true);
  UpdateRecommendedSelection();
  DoConditionChanged();
}

void TFrameNewLine::CriteriaChanged() {
  if (Deleting() || FSelectionLine == nullptr)
    return;
  UpdateSystem();
  UpdateRecommendedSelection();
}

void TFrameNewLine::RefreshSelection() {
  if (FSelectionLine == nullptr)
    return;
  UpdateVisibleTabs();
  // Other preferences or units change what a new choice is made from, not the size the engineer
  // chose for an empty line: switching back could not give it back.
  const double chosenSize = FSelectionLine->Count() == 0 ? FSelectionCriteria->SelectedConnectorID() : 0.0;
  FSelectionLine->UpdatePipeRoughness();
  FSelectionCriteria->UpdateConnections();
  UpdateSystem();
  if (FSelectionLine->Count() > 0)
    FSelectionCriteria->UpdateVelocity();
  else if (chosenSize > 0.0)
    FSelectionCriteria->KeepConnectionSize(chosenSize);
  else
    FSelectionCriteria->UpdateSizeFromCalculation(true);
  ReCalculateSelected();
  UpdateRecommendedSelection();
  FillProductTypes();
}

void TFrameNewLine::RefreshUnits() {
  if (FSelectionLine == nullptr)
    return;
  // The line, its cycle and the graph's curves stay as calculated; only what shows them changes.
  FOpCond->UpdateCalculationResults();
  ShowSystemDetails();
  FillLineGrid(false);
  UpdateCodeNumberSelection();
  FPerformanceGraph->RedrawPerformance();
}

void TFrameNewLine::UpdatePerformanceGraph() {
  UpdateCodeNumberSelection();
  const TPreferences* preferences = Preferences();
  if (!FCreatePLPlots || FSelectionLine == nullptr || preferences == nullptr || !preferences->FShowPerformanceDetails)
    return;
  if (FSelectionLine->Count() == 0)
    return;
  const TOperatingConditions& c = FSelectionLine->OperatingConditions();
  const std::vector<std::string> title{
      FSelectionLine->SelectionName(), LineTypeToString(FSelectionLine->Line().LineType()) + " (" +
                                           SystemTypeToString(c.SystemType) + ". " + c.Refrigerant() + ")"};
  // The graph's frame stays; only its curves are computed anew.
  if (FPerformanceGraph->UpdatePerformance(*FSelectionLine, title)) {
    PanelValveIsTooLarge->hide();
    FPerformanceGraph->show();
  } else {
    PanelValveIsTooLarge->setText(Q(fp::tr("Capacity too low or too high to display performance graph")));
    FPerformanceGraph->hide();
    PanelValveIsTooLarge->show();
  }
}

// ---- the grid ----

void TFrameNewLine::FillLineGrid(bool ReCalc) {
  FGrid.Fill(FSelectionLine, ReCalc);
  LineModel->DeleteColumns = FDeleteColumns;
  LineModel->Refresh();
  RightModel->Refresh();
  SizeGrids();
  if (FSelectionLine != nullptr)
    FCompPerformance->AddPerformance(PCPerformanceDetails, *FSelectionLine);
  SetDetailsTabVisible(TSCodeNumber, Q(fp::tr("Code number selection")), FGrid.HasCodeNumbers());
  ArrangeLineGrids();
}

void TFrameNewLine::SizeGrids() {
  SGLine->resizeColumnsToContents();
  SGLine->resizeRowsToContents();
  SGLine->setRowHeight(TLineGrid::HeaderRow, HeaderRowHeight);
  if (!FStartImage.isNull())
    SGLine->setRowHeight(TLineGrid::PictureRow,
                         std::max(SGLine->rowHeight(TLineGrid::PictureRow), FStartImage.height() + 4));
  // The empty line shows one empty column as wide as the captions.
  if (FGrid.ColumnCount() > 1 && FGrid.ItemOfColumn(1) < 0)
    SGLine->setColumnWidth(1, SGLine->columnWidth(0));
  SGRight->resizeColumnsToContents();
  SGRight->setColumnWidth(0, std::max(SGRight->columnWidth(0), std::max(FEndImage.width() + 8, 80)));
  for (int row = 0; row < FGrid.RowCount(); ++row)
    SGRight->setRowHeight(row, SGLine->rowHeight(row));
  const int height = GridHeight() + SGLine->horizontalScrollBar()->sizeHint().height() + 5;
  // Every row of the grid is a result the user reads: a window too low for the grid and the curve
  // scrolls the page rather than the grid inside it.
  PanelSelParent->setMinimumHeight(height);
  PanelSelParent->setMaximumHeight(height);
  // The selection panel fits the grid; the details take the rest.
  const int total = SplitterSelectionDetail->height();
  if (total > height)
    SplitterSelectionDetail->setSizes({height, total - height});
}

bool TFrameNewLine::GetGridthWidths(int& LineW, int& RightW) const {
  LineW = 0;
  RightW = 0;
  if (SGLine == nullptr || SGRight == nullptr)
    return false;
  for (int c = 0; c < LineModel->columnCount(); ++c)
    LineW += SGLine->columnWidth(c);
  LineW += 5;
  RightW = SGRight->columnWidth(0) + SGRight->verticalScrollBar()->sizeHint().width() + 5;
  return true;
}

int TFrameNewLine::GridHeight() const {
  int height = 0;
  for (int r = 0; r < LineModel->rowCount(); ++r)
    height += SGLine->rowHeight(r);
  return height;
}

void TFrameNewLine::ArrangeLineGrids() {
  if (PanelSelParent == nullptr || SGLine == nullptr || PanelLineRight == nullptr)
    return;
  int lineW = 0;
  int rightW = 0;
  if (!GetGridthWidths(lineW, rightW))
    return;
  SGRight->setFixedWidth(rightW);
  // The totals stand right of the last column, or at the right edge once the line fills it: the
  // line's grid is never wider than its columns and the panel of the totals takes the rest. The
  // layout does the placing, so that it follows every later width of the panel, also one that
  // comes while the page is hidden.
  SGLine->setMaximumWidth(lineW);
}

void TFrameNewLine::SetDetailsTabVisible(QWidget* Tab, const QString&, bool Visible) {
  const int index = PCAdditional->indexOf(Tab);
  if (index >= 0)
    PCAdditional->setTabVisible(index, Visible);
}

void TFrameNewLine::SetPerformanceTabsVisible(bool Visible) {
  SetDetailsTabVisible(TSPerformanceCurve, {}, Visible);
  SetDetailsTabVisible(TSPerformanceDetails, {}, Visible);
}

bool TFrameNewLine::HasDetailTabs() const {
  for (int i = 0; i < PCAdditional->count(); ++i)
    if (PCAdditional->isTabVisible(i))
      return true;
  return false;
}

void TFrameNewLine::ShowDetailsPanel(bool Show) {
  PanelDetailsParent->setVisible(Show && HasDetailTabs());
  ArrangeLineGrids();
}

void TFrameNewLine::SetDetailsExpanded(bool Expanded) {
  FDetailsExpanded = Expanded;
  PCAdditional->setVisible(Expanded);
  MinMaxPanelDetails->setArrowType(Expanded ? Qt::DownArrow : Qt::UpArrow);
  MinMaxPanelDetails->setText(Expanded ? QString() : Q(fp::tr("Performance")));
  FCreatePLPlots = Expanded;
  if (Expanded)
    UpdatePerformanceGraph();
}

void TFrameNewLine::UpdateVisibleTabs() {
  const TPreferences* preferences = Preferences();
  const bool performance = preferences != nullptr && preferences->FShowPerformanceDetails;
  SetPerformanceTabsVisible(performance);
  if (FSelectionLine != nullptr)
    SetLineReportItems(*FSelectionLine, performance);
  if (HasDetailTabs())
    PanelDetailsParent->setVisible(PanelDetailsParent->isVisibleTo(this) ||
                                   (FSelectionLine != nullptr && FSelectionLine->Count() > 0));
  else
    PanelDetailsParent->hide();
}

// ---- product types ----

std::vector<TACComponentSelectionType> TFrameNewLine::OfferedProductTypes() const {
  std::vector<TACComponentSelectionType> types;
  for (const auto& item : FProductItemList)
    types.push_back(item->CompType);
  return types;
}

void TFrameNewLine::FillProductTypes() {
  // The kind of component and the family the engineer looks at stay shown when the list is made
  // again (preferences applied, another refrigerant) and still offers them.
  const bool productShown = FCurrentProduct != nullptr;
  const TACComponentSelectionType shownType =
      productShown ? FCurrentProduct->CompType : TACComponentSelectionType::stMultifunction;
  const TFamilyListItem* shownFamily = FProductFamilies->SelectedFamily();
  const std::string family = shownFamily != nullptr ? shownFamily->FFamilyName : std::string();
  const std::string familyDisplay = shownFamily != nullptr ? shownFamily->DisplayName() : std::string();
  const TACComponentFunction familyFunction = shownFamily != nullptr ? shownFamily->FComponentFunc : 0;
  FProductFamilies->Clear();
  FCurrentProduct = nullptr;
  const QSignalBlocker blocker(LVProducts);
  LVProducts->clear();
  FProductItemList.clear();
  if (FSelectionLine == nullptr)
    return;
  const TLineType lineType = FSelectionLine->Line().LineType();
  const TPreferences* preferences = Preferences();
  for (const TLineProductType& type : LineProductTypes()) {
    if (!ComponentAllowedInLine(type.CompType, lineType) || !FProductFamilies->FamilyHasProducts(type.CompType, false))
      continue;
    auto item = std::make_unique<TProductItem>();
    item->CompType = type.CompType;
    std::string caption;
    if (preferences != nullptr && preferences->FACSelectedFamiliesList != nullptr)
      caption = preferences->FACSelectedFamiliesList->GetItems(static_cast<int>(type.CompType)).FHeader;
    if (caption.empty())
      caption = GetComponentNouns(type.CompType).first;
    auto* entry = new QListWidgetItem(Q(caption), LVProducts);
    const QImage picture = ProductPicture(type.PictureCode, TCommercialIndustrial::ciCommercial, {});
    if (!picture.isNull())
      entry->setIcon(QIcon(QPixmap::fromImage(picture)));
    entry->setData(Qt::UserRole, static_cast<int>(FProductItemList.size()));
    entry->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FProductItemList.push_back(std::move(item));
  }
  ArrangeProductIcons();
  for (int row = 0; productShown && row < LVProducts->count(); ++row)
    if (FProductItemList[static_cast<std::size_t>(row)]->CompType == shownType) {
      LVProducts->setCurrentRow(row);
      FCurrentProduct = FProductItemList[static_cast<std::size_t>(row)].get();
      FProductFamilies->FillFamilyList(shownType, false);
      if (!familyDisplay.empty() &&
          !FProductFamilies->LBProductFamilies->findItems(Q(familyDisplay), Qt::MatchExactly).isEmpty()) {
        FProductFamilies->SetCurrentFamily(family);
        FProductFamilies->SetCurrentFamilyDisplay(familyDisplay);
        FProductFamilies->SelectFamily(familyFunction);
      }
      break;
    }
}

void TFrameNewLine::ArrangeProductIcons() {
  const TIconSpacing spacing =
      ProductIconSpacing(LVProducts->viewport()->width(), LVProducts->viewport()->height(), ProductIconSize);
  const int width = std::max(spacing.Horizontal, 1);
  const int height = std::max(spacing.Vertical, ProductIconSize + 2 * fontMetrics().height() + 4);
  // A cell is never narrower than an icon with room for a short caption beside it, nor than the
  // longest word of a caption ("Thermostatic"), which a caption cannot wrap.
  int longestWord = 0;
  const QFontMetrics metrics = LVProducts->fontMetrics();
  for (int i = 0; i < LVProducts->count(); ++i)
    for (const QString& word : LVProducts->item(i)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
      longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
  LVProducts->setGridSize(QSize(std::max({width, ProductIconSize + 30, longestWord + 12}), height));
  LVProducts->viewport()->update();
}

void TFrameNewLine::LVProductsSelectItem(QListWidgetItem* Item) {
  const int index = Item->data(Qt::UserRole).toInt();
  if (index < 0 || index >= static_cast<int>(FProductItemList.size()))
    return;
  FCurrentProduct = FProductItemList[static_cast<std::size_t>(index)].get();
  FProductFamilies->FillFamilyList(FCurrentProduct->CompType, !FFrameInit);
}

void TFrameNewLine::LineFamilyChanged() {
  TACComponentFunction cf = 0;
  if (FProductFamilies->QVZSelection())
    cf = TQVZValve::StationFunction;
  else if (const TFamilyListItem* family = FProductFamilies->SelectedFamily())
    cf = family->FComponentFunc;
  FSelectionCriteria->SetupSelectionCriteria(FProductFamilies->CurrentFamily(), cf);
}

// ---- adding, deleting, editing ----

void TFrameNewLine::InsertSelectedFamily(int ACol) {
  if (FSelectionLine == nullptr)
    return;
  if (ACol == 0)
    ACol = 1;
  // The empty column of a new line stands for no position.
  const int compPos = ACol < 0 || ACol > FSelectionLine->Count() ? -1 : ACol - 1;
  if (!AddFamilyToLine(compPos))
    return;
  FillLineGrid(false);
  UpdatePerformanceGraph();
  ShowDetailsPanel(true);
  const int shown = compPos < 0 ? FSelectionLine->Count() : compPos + 1;
  if (shown >= 1 && shown < LineModel->columnCount())
    SGLine->scrollTo(LineModel->index(TLineGrid::PictureRow, shown), QAbstractItemView::PositionAtCenter);
}

void TFrameNewLine::AppendSelectedFamily() { InsertSelectedFamily(-1); }

bool TFrameNewLine::AddFamilyToLine(int CompPos) {
  if (FSelectionLine == nullptr || FCurrentProduct == nullptr)
    return false;
  const bool station = FProductFamilies->QVZSelection();
  const std::string family = Trim(FProductFamilies->CurrentFamily());
  if (family.empty() && !(station && FProductFamilies->SelectedFavorite() != nullptr))
    return false;
  FOpCondSub->SetFloatSelection(FSelectionLine->HasFloatDrain());
  UpdateSystem();

  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  info.ProductFamily = family;
  const TLineType lineType = FSelectionLine->Line().LineType();
  const TFamilyListItem* chosen = FProductFamilies->SelectedFamily();
  const TACComponentFunction familyFunction = station ? TQVZValve::StationFunction
                                              : chosen != nullptr ? chosen->FComponentFunc
                                                                  : 0;
  // What the new component is: a float valve, an expansion device.
  bool isFloat = false;
  bool isExpansion = false;
  if (station) {
    if (const TQVZFavorite* favorite = FProductFamilies->SelectedFavorite()) {
      TQVZValve probe;
      probe.SetLineType(lineType);
      probe.SetTypeCodeStr(favorite->TypeCode());
      isFloat = dynamic_cast<TFloatExpansionValve*>(probe.ExpValve()) != nullptr;
      isExpansion = probe.HasExpValve();
    }
  } else {
    isFloat = familyFunction == 405;
    isExpansion = IsExpansionDeviceFunction(familyFunction);
  }
  const bool hasExp = FSelectionLine->HasExpansionValve();
  if (!hasExp && lineType == TLineType::ltHGDefrostDrainLine && isFloat) {
    FOpCondSub->SetFloatSelection(true);
    UpdateSystem();
  }
  if (hasExp && isExpansion) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             SecondExpansionDeviceMessage(lineType));
    return false;
  }

  const TPreferences* preferences = Preferences();
  if (preferences == nullptr)
    return false;
  const bool autoExt = preferences->FAutoExternalReducerExpander;
  const bool autoInt = preferences->FAutoInternalReducerExpander;
  TComponentConnection baseSize;
  const TConnector* connector = LineConnector(baseSize);
  const double id = connector != nullptr ? connector->ID : 0.0;
  const TLineSelectionCriteria criterion = ModelSettings().LineSelectionCriteria;

  std::vector<int> functions;
  if (const TComponentUsage* usage = GetPerformanceDB().ComponentUsage().Find(family))
    for (int k = 0; k < usage->ComponentFunctions.Count(); ++k)
      functions.push_back(usage->ComponentFunctions.GetCompFunc(k));
  if (functions.empty())
    functions.push_back(familyFunction);

  if (station) {
    FSelectionCriteria->GetSelectionInfo(info, FCurrentProduct->CompType, TQVZValve::StationFunction);
    ApplyLineSelectionDefaults(info, FCurrentProduct->CompType, criterion, functions, preferences);
    const int placed = FSelectionLine->SelectQVZValveIntoLine(
        FProductFamilies->SelectedFavorite(), FProductFamilies->QVZCreatedFromFavorite(), info,
        preferences->FDefaultSelectionValues, CompPos, baseSize, autoExt, autoInt, id);
    return placed >= 0;
  }
  FSelectionCriteria->GetSelectionInfo(info, FCurrentProduct->CompType, familyFunction);
  ApplyLineSelectionDefaults(info, FCurrentProduct->CompType, criterion, functions, preferences);
  const int placed =
      FSelectionLine->SelectComponentIntoLine(info, FCurrentProduct->CompType, preferences->FDefaultSelectionValues,
                                              CompPos, baseSize, autoExt, autoInt, id, criterion);
  if (placed < 0) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             fp::tr("No components from the selected family fits in the line at the current operating "
                                "conditions"));
    return false;
  }
  return true;
}

void TFrameNewLine::ClearLine() {
  FProductFamilies->Clear();
  FCurrentProduct = nullptr;
  const QSignalBlocker blocker(LVProducts);
  LVProducts->setCurrentRow(-1);
  LVProducts->clearSelection();
}

void TFrameNewLine::DeleteLineComponent(int ACol) {
  if (FSelectionLine == nullptr || FGrid.ItemOfColumn(ACol) < 0)
    return;
  FInternalCall = true;
  const int item = FGrid.ItemOfColumn(ACol);
  RemoveCodeNumberTab(FSelectionLine->Items(item).CodeNumPageID());
  FSelectionLine->Delete(item);
  FOpCondSub->SetFloatSelection(FSelectionLine->HasFloatDrain());
  if (FSelectionLine->Count() == 0)
    ClearLine();
  ArrangeLineGrids();
  ReCalculateSelected();
  if (FSelectionLine->Count() == 0) {
    FSelectionCriteria->UpdateSizeFromCalculation(true);
    // The line's columns go with it: one empty column again.
    FillLineGrid(false);
    ShowDetailsPanel(false);
  }
  FInternalCall = false;
}

void TFrameNewLine::SGLineColumnMoved(int FromIndex, int ToIndex) {
  if (FInternalCall || FSelectionLine == nullptr)
    return;
  const int from = FromIndex - 1;
  const int to = std::clamp(ToIndex - 1, 0, std::max(FSelectionLine->Count() - 1, 0));
  if (from < 0 || from >= FSelectionLine->Count() || from == to)
    return;
  FSelectionLine->Move(from, to);
  ReCalculateSelected();
}

void TFrameNewLine::SGLineEditCellDone(int ACol, int ARow, const std::string& Text) {
  if (ARow <= TLineGrid::DistributionRow || ARow >= FGrid.RowCount())
    return;
  if (!FGrid.EditCell(ACol, ARow, Text))
    return;
  ReCalculateSelected();
  ArrangeLineGrids();
  DoConditionChanged();
}

bool TFrameNewLine::MouseOverDeleteImage(int ACol, const QPoint& ViewportPos) const {
  if (ACol < 1 || FGrid.ItemOfColumn(ACol) < 0)
    return false;
  const QRect cell = SGLine->visualRect(LineModel->index(TLineGrid::HeaderRow, ACol));
  const int r = cell.right() + 1;
  const int b = cell.bottom() + 1;
  return r - 21 < ViewportPos.x() && ViewportPos.x() < r - 2 && b - 19 < ViewportPos.y() && ViewportPos.y() < b - 2;
}

void TFrameNewLine::ShowComponentDetails(int ACol, int ARow) {
  const int lineIdx = FGrid.ItemOfColumn(ACol);
  if (lineIdx < 0)
    return;
  bool defaultHandling = true;
  if (OnShowDetails)
    OnShowDetails(this, lineIdx, defaultHandling);
  if (!defaultHandling)
    return;
  FInDetailsMode = true;
  const QRect cell = SGLine->visualRect(LineModel->index(ARow, ACol));
  const QPoint at = SGLine->viewport()->mapToGlobal(cell.bottomLeft());
  UpdateRecommendedItem(lineIdx, false);
  TACComponentSelection& position = FSelectionLine->Items(lineIdx);
  const TACComponent* selected = position.Selected();
  if (selected != nullptr && selected->ComponentFunction() == TQVZValve::StationFunction) {
    TLineQVZDetailsGridDlg dialog(this, &FColumns);
    dialog.DisplayValve(position, FSelectionLine->OperatingConditions().SystemType, nullptr, false);
    PlaceDetailsDialog(dialog, at, QSize(std::max(dialog.GridWidth(), 300), dialog.GridHeight()), dialog.MinimumHeight());
    dialog.exec();
    if (dialog.HasChanged()) {
      FInDetailsMode = false;
      ReCalculateSelected();
    }
  } else {
    TLineCompDetailsGridDlg dialog(this, &FColumns);
    dialog.SetupGrid(*FSelectionLine, lineIdx);
    dialog.SetTranslatedName(selected != nullptr ? PipeFittingFunctionToString(selected->ComponentFunction()) : "");
    PlaceDetailsDialog(dialog, at, QSize(std::max(dialog.GridWidth(), 300), dialog.GridHeight()), dialog.MinimumHeight());
    if (dialog.exec() == QDialog::Accepted) {
      FInDetailsMode = false;
      ReCalculateSelected();
    }
  }
  FInDetailsMode = false;
  FillLineGrid(false);
}

// ---- properties ----

void TFrameNewLine::SetCreateButtons(bool Value) {
  FCreateButtons = Value;
  SGLine->viewport()->update();
  ArrangeLineGrids();
}

void TFrameNewLine::SetDeleteColumns(bool Value) {
  FDeleteColumns = Value;
  LineModel->DeleteColumns = Value;
  LineModel->Refresh();
  ArrangeLineGrids();
}

void TFrameNewLine::SetShowEnds(bool Value) {
  FShowEnds = Value;
  UpdateLineEnds();
  LineModel->Refresh();
  RightModel->Refresh();
}

// ---- code numbers ----

void TFrameNewLine::UpdateCodeNumberSelection() {
  if (FSelectionLine == nullptr)
    return;
  for (int i = 0; i < FSelectionLine->Count(); ++i) {
    TACComponentSelection& item = FSelectionLine->Items(i);
    if (item.CodeNumPageID() < 0)
      AddCodeNumberTab(i, i);
    auto* sheet = qobject_cast<TCodeNumTabSheet*>(PCCodeNumbers->widget(i));
    if (sheet == nullptr)
      continue;
    if (auto* component = dynamic_cast<TLineComponent*>(item.Selected())) {
      PCCodeNumbers->setTabText(i, Q(GetComponentDescription(*component, false)));
      sheet->FACCodeNumbers->AddProduct(component, FSelectionLine->OperatingConditions().Refrigerant());
      if (PCAdditional->currentWidget() == TSCodeNumber && PCCodeNumbers->currentIndex() == i &&
          PanelDetailsParent->isVisibleTo(this))
        sheet->FACCodeNumbers->SetHasSelectedCodeNumber(true);
    }
  }
}

void TFrameNewLine::AddCodeNumberTab(int Pos, int Item) {
  auto* sheet = new TCodeNumTabSheet();
  const int id = sheet->CreateFrame();
  if (Pos < PCCodeNumbers->count())
    PCCodeNumbers->insertTab(Pos, sheet, QString());
  else
    PCCodeNumbers->addTab(sheet, QString());
  FSelectionLine->Items(Item).SetCodeNumPageID(id);
}

void TFrameNewLine::RemoveCodeNumberTab(int CodeNumPageID) {
  for (int i = PCCodeNumbers->count() - 1; i >= 0; --i)
    if (auto* sheet = qobject_cast<TCodeNumTabSheet*>(PCCodeNumbers->widget(i)); sheet != nullptr &&
                                                                                   sheet->FCodeNumPageID == CodeNumPageID) {
      PCCodeNumbers->removeTab(i);
      sheet->deleteLater();
    }
}

// ---- report ----

TLineReportRequest TFrameNewLine::ReportRequest() {
  TLineReportRequest request;
  request.PartOfApplication = FPartOfApplication;
  request.ExplodeQVZ = ExplodeQVZ();
  request.SystemText = LblSys->text().toStdString();
  request.ReportCaption = ReportCaption();
  request.IncludePiping = IncludePipingInBOM();
  request.Columns = &FColumns;
  // Code numbers count only while their tab is shown.
  if (PCAdditional->isTabVisible(PCAdditional->indexOf(TSCodeNumber)))
    request.CodeNumbers = [this](int Item) -> const TCodeNumberSelection* {
      const int id = FSelectionLine->Items(Item).CodeNumPageID();
      for (int i = 0; i < PCCodeNumbers->count(); ++i)
        if (auto* sheet = qobject_cast<TCodeNumTabSheet*>(PCCodeNumbers->widget(i));
            sheet != nullptr && sheet->FCodeNumPageID == id && id >= 0)
          return &sheet->FACCodeNumbers->Selection();
      return nullptr;
    };
  return request;
}

void TFrameNewLine::AddLineHeaderBand(TBaseReportBandList& BandList) {
  auto band = std::make_unique<TColumnBand>();
  const TSystemType system = FSelectionLine->OperatingConditions().SystemType;
  band->Bitmap = SystemLineReportPicture(system, FSelectionLine->Line().LineType());
  band->BitmapPos = TBitmapPos::bpBottom;
  FOpCond->AddOperatingConditionsToReport(system, *band);
  AddColumnValue(band->InfoLines(), fp::tr("System and line:"), LblSys->text().toStdString());
  FSelectionCriteria->AddSelectionCriteriaToReport(*band);
  BandList.push_back(std::move(band));
}

void TFrameNewLine::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) {
  if (FSelectionLine == nullptr)
    return;
  AddLineHeaderBand(BandList);
  // The line's own bands do not depend on where its grid is shown: an application may show it
  // in a summary of its own.
  AddLineBands(BandList, *FSelectionLine, FGrid, ReportRequest());
  if (!ItemsToAdd.empty() && ItemsToAdd[0])
    FPerformanceGraph->AddReportItems(BandList, PCAdditional->tabText(PCAdditional->indexOf(TSPerformanceCurve)).toStdString());
  if (ItemsToAdd.size() > 1 && ItemsToAdd[1])
    FSystemPerformance->AddReportItems(BandList, ItemsToAdd[0]);
  if (ItemsToAdd.size() > 2 && ItemsToAdd[2])
    FCompPerformance->AddReportItems(BandList);
}

void TFrameNewLine::GetBOM(TBomList& AList) {
  if (FSelectionLine == nullptr)
    return;
  AddLineBOM(AList, *FSelectionLine, ReportRequest());
}

// ---- the line as a picture ----

namespace {

// How a caption is laid into its box: centred, broken at words, tabs expanded, "&" as it is.
constexpr int CaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;

} // namespace

std::vector<std::string> TFrameNewLine::PositionCaptions() const {
  std::vector<std::string> captions;
  if (FSelectionLine == nullptr)
    return captions;
  for (int i = 0; i < FSelectionLine->Count() && i + 1 < FGrid.ColumnCount(); ++i)
    captions.push_back(FGrid.Cell(i + 1, TLineGrid::PictureRow).Text);
  return captions;
}

int TFrameNewLine::LargePictureWidth() const {
  int width = 0;
  if (ImagesDataModuleExists() && FSelectionLine != nullptr)
    for (int i = 0; i < FSelectionLine->Count() && i + 1 < FGrid.ColumnCount(); ++i)
      width = std::max(width, ImagesDataModule().ILProductTypes.Picture(FGrid.Cell(i + 1, TLineGrid::PictureRow).Picture).width());
  return width;
}

void TFrameNewLine::CalculateMaxTextWidthHeight(int BtnW, int& MaxW, int& MaxH) const {
  MaxW = 0;
  MaxH = 0;
  const QFontMetrics metrics(SGLine->font());
  for (const std::string& caption : PositionCaptions()) {
    const QRect box = metrics.boundingRect(QRect(0, 0, std::max(BtnW - 1, 1), 100), CaptionFlags, Q(caption));
    MaxW = std::max(MaxW, box.width());
    MaxH = std::max(MaxH, box.height());
  }
}

QImage TFrameNewLine::GetLineBitmap() const {
  const std::vector<std::string> captions = PositionCaptions();
  if (captions.empty())
    return {};
  const int pictureWidth = LargePictureWidth();
  int w = 0;
  int h = 0;
  CalculateMaxTextWidthHeight(pictureWidth + 30, w, h);
  // A slot is never narrower than its picture, so that short captions cannot let the pictures
  // overlap.
  w = std::max(w, pictureWidth);
  int pictureHeight = 0;
  std::vector<QImage> pictures;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const int index = FGrid.Cell(static_cast<int>(i) + 1, TLineGrid::PictureRow).Picture;
    pictures.push_back(ImagesDataModuleExists() ? ImagesDataModule().ILProductTypes.Picture(index) : QImage());
    pictureHeight = std::max(pictureHeight, pictures.back().height());
  }
  const int n = static_cast<int>(captions.size());
  QImage bitmap(n * (w + 5) - 5, pictureHeight + h + 5, QImage::Format_ARGB32);
  bitmap.fill(Qt::white);
  QPainter painter(&bitmap);
  painter.setFont(SGLine->font());
  painter.setPen(Qt::black);
  int x = 0;
  for (int i = 0; i < n; ++i) {
    const QImage& picture = pictures[static_cast<std::size_t>(i)];
    if (!picture.isNull())
      painter.drawImage(QPoint(x + (w - picture.width()) / 2, 0), picture);
    painter.drawText(QRect(x, pictureHeight + 5, w, h), CaptionFlags, Q(captions[static_cast<std::size_t>(i)]));
    x += w + 5;
  }
  return bitmap;
}

} // namespace fp
