/*
 * Shows a TLineGrid in Qt table views and turns mouse, drag and keyboard input over them into
 * calls on the frame. The models keep no copy of the cells: each request reads the grid, and after
 * the grid has been refilled Refresh makes the views ask again. The delegate picks its way of
 * painting from the custom roles the model answers, and hands a finished edit to the frame instead
 * of writing it into the model. The left view can carry a second table over its first column,
 * which follows the sizes and vertical position of the view. The picture functions at the end need
 * neither view nor model and read the grid directly.
 */
#include "ui/line/ULineGridView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "properties/UText.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/FNewLine.h"
#include "ui/line/FQVZResultsGrid.h"
#include "ui/line/ULinePictures.h"

namespace fp {

namespace {

// Splits a 0xRRGGBB value, the form in which the grid keeps its colours: 0xFBD5B5 becomes red 251,
// green 213, blue 181.
QColor Rgb(unsigned Value) { return QColor((Value >> 16) & 0xFF, (Value >> 8) & 0xFF, Value & 0xFF); }

constexpr int DeleteMarkIcon = 4;

} // namespace

// ---- the grid models ----

TLineGridModel::TLineGridModel(TLineGrid& Grid, bool Right, QObject* Parent)
    : QAbstractTableModel(Parent), FGrid(Grid), FRight(Right) {}

// A table has no children below its cells, so a valid parent answers 0 as Qt's table models
// require.
int TLineGridModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FGrid.RowCount(); }

// A grid without rows reports no columns either, in the right model too, so that no index can be
// made for a cell that does not exist.
int TLineGridModel::columnCount(const QModelIndex& Parent) const {
  if (Parent.isValid() || FGrid.RowCount() == 0)
    return 0;
  return FRight ? 1 : FGrid.ColumnCount();
}

// The reset makes attached views drop their indexes and close an open editor, which is why
// RefillKeepingEdit notes the edit before the refill and opens it again afterwards.
void TLineGridModel::Refresh() {
  beginResetModel();
  endResetModel();
}

// Col is the column whose delete mark is under the mouse, -1 for none. Only the two header cells
// concerned are repainted: going from 2 to 5 announces (0, 2) and (0, 5).
void TLineGridModel::SetHotDeleteColumn(int Col) {
  if (Col == FHotDelete)
    return;
  const int old = FHotDelete;
  FHotDelete = Col;
  // The bounds test skips -1 and also a remembered column that has gone since the grid became
  // narrower.
  for (int c : {old, Col})
    if (c >= 0 && c < columnCount())
      emit dataChanged(index(0, c), index(0, c));
}

// Answers both the standard roles, which the default painting uses, and the delegate's own roles.
// An empty QVariant means "nothing special here"; paint and sizeHint test for it with isValid.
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
    // The two header corners get their texts from the model and not from the grid: the captions of
    // the line's ends when these are shown, otherwise the corner text on the left and nothing on
    // the right.
    if (!FRight && col == 0 && row == TLineGrid::HeaderRow)
      return ShowEnds ? Q(EndText) : Q(CornerText);
    if (FRight && row == TLineGrid::HeaderRow)
      return ShowEnds ? Q(EndText) : QString();
    // A bar cell gives no text, because paint writes the percentage over the bar itself.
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
    // 0 stands for the window colour, so a cell cannot ask for a black background.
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
    // In the header row only columns that hold a line position get a mark, and only while columns
    // may be deleted; the icon stored in a header cell is not consulted.
    if (component && row == TLineGrid::HeaderRow) {
      if (!DeleteColumns)
        return {};
      // The icon list's cross is the delete mark; the one under the mouse is highlighted.
      return DeleteMarkIcon;
    }
    if (row == TLineGrid::HeaderRow)
      return {};
    // This may be 0 or -1 as well; paint draws only values above 0.
    return cell.Icon;
  case PictureRole: return cell.Picture;
  case HotRole: return component && row == TLineGrid::HeaderRow && col == FHotDelete;
  case EndPictureRole:
    // Column 0 is the caption column on the left and the sole column on the right, so each model
    // shows its own EndPicture there.
    if (ShowEnds && row == TLineGrid::PictureRow && col == 0 && !EndPicture.isNull())
      return EndPicture;
    return {};
  default: return {};
  }
}

// Cells that cannot be edited are enabled but not selectable. The right grid is never editable, so
// the column handed to the frame by the editor functions is a column of the left grid.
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

// The cases are tried in order: share bar, end picture, component picture, then Qt's own painting
// with an icon on top. Each of the first three fills its own background and returns, since the
// default painting would draw over it.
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
    // drawRect with a one pixel pen reaches one pixel beyond the rectangle's width and height,
    // hence the smaller rectangle.
    Painter->drawRect(area.adjusted(0, 0, -1, -1));
    // Only the length of the bar is held within 0 to 100; the text below shows the value as it is.
    // With 64 pixels inside the frame a share of 37.5 fills 24, while 130 fills all 64 and still
    // reads 130.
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
    // Fits the picture into the cell with 2 pixels to spare on each side, but never enlarges it:
    // in a cell of 84 x 84 a picture of 100 x 50 is drawn 80 x 40, and one of 40 x 20 keeps its
    // size.
    const QSize size = image.size().scaled(Option.rect.size() - QSize(4, 4), Qt::KeepAspectRatio).boundedTo(image.size());
    Painter->drawImage(QRect(Option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size), image);
    Painter->restore();
    return;
  }
  const int picture = Index.data(TLineGridModel::PictureRole).toInt();
  // Without a picture, or before the images module exists, the cell falls through to the default
  // painting and still shows its description as text.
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
    // The description gets what is left below the picture; sizeHint reserves two text lines for
    // it, so a change of the spacing here has to be matched there.
    Painter->drawText(QRect(area.left(), imageRect.bottom() + 2, area.width(), area.bottom() - imageRect.bottom() - 2),
                      Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, Index.data(Qt::DisplayRole).toString());
    Painter->restore();
    return;
  }
  QStyledItemDelegate::paint(Painter, Option, Index);
  const QVariant icon = Index.data(TLineGridModel::IconRole);
  // Covers the values 0 and -1 and the empty answer alike: none of them draws an icon.
  if (icon.isValid() && icon.toInt() > 0) {
    const QPixmap pixmap = GridIcon(icon.toInt());
    if (!pixmap.isNull()) {
      // An icon larger than the cell is reduced to the cell's size; a smaller one keeps its own.
      const QSize size = pixmap.size().boundedTo(Option.rect.size());
      // The delete mark sits in the header's bottom-right corner, the result icons centred.
      const QPoint at = Index.row() == TLineGrid::HeaderRow
                            ? QPoint(Option.rect.right() - 2 - size.width(), Option.rect.bottom() - 2 - size.height())
                            : Option.rect.center() - QPoint(size.width() / 2, size.height() / 2);
      // The highlight is painted before the pixmap so that it shows as a ground one pixel wider on
      // each side. Clicks are judged by the frame's MouseOverDeleteImage, which must agree with
      // the place chosen above.
      if (Index.data(TLineGridModel::HotRole).toBool())
        Painter->fillRect(QRect(at, size).adjusted(-1, -1, 1, 1), QColor(0xF4, 0xB6, 0xB6));
      Painter->drawPixmap(QRect(at, size), pixmap);
    }
  }
}

// Widens the default hint where the delegate paints more than text; it never makes it smaller.
QSize TLineCellDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  QSize size = QStyledItemDelegate::sizeHint(Option, Index);
  if (Index.row() == TLineGrid::PictureRow && Index.data(TLineGridModel::PictureRole).toInt() >= 0 &&
      ImagesDataModuleExists()) {
    const QImage& image = ImagesDataModule().ILProductTypes.Picture(Index.data(TLineGridModel::PictureRole).toInt());
    const int textWidth = Option.fontMetrics.horizontalAdvance(Index.data(Qt::DisplayRole).toString());
    // The width follows the description up to a limit, after which the text has to wrap. For a
    // picture 48 wide the least is 82; a text of 100 asks for 112, and one of 300 asks for 138
    // instead of 312. A wider default hint still wins.
    size.setWidth(std::max({size.width(), image.width() + 34, std::min(textWidth + 12, image.width() + 90)}));
    size.setHeight(std::max(size.height(), image.height() + 2 * Option.fontMetrics.height() + 12));
  }
  // The model gives no text for a bar cell, so the default hint would leave no room for the bar
  // and its percentage.
  if (Index.data(TLineGridModel::BarRole).isValid())
    size.setWidth(std::max(size.width(), 70));
  return size;
}

// The range comes from the grid at the moment the editor opens. A Max below Min is the grid's sign
// for a cell that cannot be edited, and then no editor appears.
QWidget* TLineCellDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const {
  const TLineEditRange range = FFrame.Grid().EditRange(Index.column(), Index.row());
  if (range.Max < range.Min)
    return nullptr;
  auto* editor = new TOpeningDegreeEdit(Parent);
  // A step of 0.5 gives two decimals, a step of 1 gives one.
  editor->setDecimals(range.Step < 1.0 ? 2 : 1);
  editor->setRange(range.Min, range.Max);
  editor->setSingleStep(range.Step);
  return editor;
}

// Starts from the text in the cell, read with the program's own number format and not with Qt's
// locale. Text that is no number, such as an empty cell, starts the editor at its minimum.
// Everything is selected so that the first key replaces it.
void TLineCellDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  auto* editor = static_cast<TOpeningDegreeEdit*>(Editor);
  const std::optional<double> shown =
      TryStrToFloat(Trim(Index.data(Qt::DisplayRole).toString().toStdString()), ProgramFormatSettings());
  editor->setValue(shown ? *shown : editor->minimum());
  editor->selectAll();
}

// The model's setData is not used. The frame receives the text twice, as the editor understood it
// and as the keys typed it, because a refusal quotes the typed form.
void TLineCellDelegate::setModelData(QWidget* Editor, QAbstractItemModel*, const QModelIndex& Index) const {
  const auto* editor = static_cast<TOpeningDegreeEdit*>(Editor);
  FFrame.SGLineEditCellDone(Index.column(), Index.row(), Trim(editor->EnteredText().toStdString()),
                            Trim(editor->EnteredTextAsTyped().toStdString()));
}

// ---- the grid views ----

TLineGridView::TLineGridView(TFrameNewLine& Frame, bool Right, QWidget* Parent)
    : QTableView(Parent), FFrame(Frame), FRight(Right) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  // Without tracking, move events arrive only while a button is held, and the delete mark could
  // not light up under a passing mouse.
  setMouseTracking(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setWordWrap(true);
  // The left grid can show only the horizontal bar and the right grid only the vertical one. A
  // hidden bar still has its range and value, so AutoScrollStep and the frozen column can use it.
  setHorizontalScrollBarPolicy(Right ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Right ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // An interval of 50 ms gives 20 scroll steps a second while a drag rests near an edge.
  FScrollTimer.setInterval(50);
  connect(&FScrollTimer, &QTimer::timeout, this, &TLineGridView::AutoScrollStep);
}

// Lays a second table over column 0 so that the captions stay in view while the line scrolls
// sideways. Call it after the model and the delegate are set: without a model it does nothing, and
// a delegate set later is not passed on. A second call has no effect.
void TLineGridView::FreezeFirstColumn() {
  if (FFrozen != nullptr || model() == nullptr)
    return;
  FFrozen = new QTableView(this);
  FFrozen->setObjectName(objectName() + QStringLiteral("Captions"));
  FFrozen->setModel(model());
  // Must follow setModel, which gives the table a selection model of its own; sharing this one
  // keeps the current cell the same in both.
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
  // The copy lies over the grid's first column: a family dropped on it goes where a drop on the
  // captions goes.
  FFrozen->viewport()->setAcceptDrops(true);
  // Drag events over the captions go to the copy's viewport, not to this grid, so they are caught
  // there and handled in eventFilter.
  FFrozen->viewport()->installEventFilter(this);
  // Beneath the grid's scroll bars and drop indicator, over its cells.
  FFrozen->stackUnder(horizontalScrollBar());
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { FollowFrozenColumn(); });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { FollowFrozenColumn(); });
  connect(model(), &QAbstractItemModel::modelReset, this, [this] { FollowFrozenColumn(); });
  connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { FollowFrozenColumn(); });
  // Only this direction is needed: the copy has no bars of its own to show and follows the grid.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, FFrozen->verticalScrollBar(), &QScrollBar::setValue);
  FollowFrozenColumn();
  FFrozen->show();
}

// Runs Refill, which may reset the model, and reopens the edit that was in progress. The row is
// found again by its name because other rows may have appeared or gone above it; the column is
// kept by its number. Typed decides whether the unfinished text is put back too.
void TLineGridView::RefillKeepingEdit(const std::function<void()>& Refill, TTypedText Typed) {
  const QModelIndex edited = currentIndex();
  // The current index alone does not prove an edit: the view must be in its editing state and an
  // editor must stand in that cell.
  const bool editing = state() == QAbstractItemView::EditingState && edited.isValid() && indexWidget(edited) != nullptr;
  // Column, row name and text are copied out now, because neither the index nor the editor may be
  // used once the model has been reset.
  const int column = edited.column();
  const std::string rowName = editing ? FFrame.Grid().RowName(edited.row()) : std::string();
  std::optional<QString> typed;
  if (const auto* editor = editing ? qobject_cast<TOpeningDegreeEdit*>(indexWidget(edited)) : nullptr;
      editor != nullptr && Typed == TTypedText::ttKept)
    typed = editor->Edited();
  Refill();
  if (!editing || model() == nullptr)
    return;
  // A name the grid no longer shows gives row -1 and so an invalid index. The edit is then
  // dropped, as it is when the cell has ceased to be editable.
  const QModelIndex again = model()->index(FFrame.Grid().RowNamed(rowName), column);
  if (!again.isValid() || !(model()->flags(again) & Qt::ItemIsEditable))
    return;
  setCurrentIndex(again);
  // edit fills the new editor with the refilled value, so the earlier text can be put back only
  // after it.
  edit(again);
  if (auto* editor = qobject_cast<TOpeningDegreeEdit*>(indexWidget(again)); editor != nullptr && typed)
    editor->TypeAgain(*typed);
}

// Brings the copy into line with the grid. The columns are hidden afresh on each call, because a
// reset may have brought more of them.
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
  // The height is the viewport's and not the widget's, so the copy does not cover the horizontal
  // scroll bar.
  FFrozen->setGeometry(frame, frame, columnWidth(0), viewport()->height());
  // Comes after the row heights, on which the range of the copy's bar depends; a value set earlier
  // could be cut to the old range.
  FFrozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

bool TLineGridView::eventFilter(QObject* Watched, QEvent* Event) {
  // The copy stands at the viewport's top-left corner, so its points are the grid's: near its left
  // edge the grid scrolls back. Wherever the grid stands, the drop goes before the first position,
  // and no column is marked as the place it goes to.
  if (FFrozen == nullptr || Watched != FFrozen->viewport())
    return QTableView::eventFilter(Watched, Event);
  // The grid's own handlers are called directly, and true keeps the copy from handling the event a
  // second time.
  switch (Event->type()) {
  case QEvent::DragEnter:
    dragEnterEvent(static_cast<QDragEnterEvent*>(Event));
    return true;
  case QEvent::DragMove:
    dragMoveEvent(static_cast<QDragMoveEvent*>(Event));
    clearSelection();
    return true;
  case QEvent::DragLeave:
    dragLeaveEvent(static_cast<QDragLeaveEvent*>(Event));
    return true;
  // Not passed to dropEvent, which would ask columnAt and get whichever column has been scrolled
  // beneath the captions. Position 0 is given outright.
  case QEvent::Drop: {
    auto* drop = static_cast<QDropEvent*>(Event);
    FScrollTimer.stop();
    if (drop->mimeData()->hasText()) {
      drop->acceptProposedAction();
      FFrame.InsertSelectedFamily(0);
    }
    return true;
  }
  default:
    return QTableView::eventFilter(Watched, Event);
  }
}

// Qt calls this when the view's layout changes, for instance on a resize, so the copy is fitted
// again here.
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
    // The bar holds the value within its range. From 10 with a step of -20 it stops at 0 and
    // counts as moved; the next step finds 0 unchanged and ends the timer.
    bars[i]->setValue(before + steps[i] * bars[i]->singleStep());
    moved = moved || bars[i]->value() != before;
  }
  // At the end of the grid there is nothing left to scroll.
  if (!moved)
    FScrollTimer.stop();
}

// The text in the drag only marks it as acceptable and is not read in this class: what gets
// inserted is the family selected in the frame.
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
  // A running timer is left alone, because start would begin its interval again, and moves
  // arriving faster than every 50 ms would then keep the grid from scrolling at all.
  if (FScroll == TDragScroll{})
    FScrollTimer.stop();
  else if (!FScrollTimer.isActive())
    FScrollTimer.start();
  // Where the component will go.
  const int col = columnAt(at.x());
  if (!FRight && col >= 1)
    selectColumn(col);
}

// Once the drag has left, no further move would stop the timer.
void TLineGridView::dragLeaveEvent(QDragLeaveEvent* Event) {
  FScrollTimer.stop();
  QTableView::dragLeaveEvent(Event);
}

void TLineGridView::dropEvent(QDropEvent* Event) {
  FScrollTimer.stop();
  if (!Event->mimeData()->hasText())
    return;
  Event->acceptProposedAction();
  // columnAt answers -1 beyond the last column, and the right grid counts as beyond it too. A drop
  // on column 3 passes 3, one on the captions passes 0.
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
  // While the left button is down, as when a component is being moved, the mark does not light up.
  const bool hot = rowAt(pos.y()) == TLineGrid::HeaderRow && !(Event->buttons() & Qt::LeftButton) &&
                   FFrame.MouseOverDeleteImage(col, pos);
  FFrame.LineModel->SetHotDeleteColumn(hot ? col : -1);
}

// No move event tells that the mouse has gone, so the highlight is cleared here.
void TLineGridView::leaveEvent(QEvent* Event) {
  QTableView::leaveEvent(Event);
  if (FFrame.LineModel != nullptr)
    FFrame.LineModel->SetHotDeleteColumn(-1);
}

void TLineGridView::mousePressEvent(QMouseEvent* Event) {
  QTableView::mousePressEvent(Event);
  // Forgets a move whose release never arrived before deciding whether this press starts a new
  // one.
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
  // Taken and cleared at once, before any call to the frame, so that no path below leaves a move
  // pending.
  const int moving = std::exchange(FMovingColumn, -1);
  // Pressed on 2 and released on 5, this reports (2, 5), in whichever row the release falls.
  // Released on its own column it is an ordinary click and goes on below; over the captions or
  // past the last column nothing is moved.
  if (moving >= 1 && col >= 1 && col != moving) {
    // The release that ends a move does nothing else.
    FFrame.SGLineColumnMoved(moving, col);
    return;
  }
  // The captions, the empty column of a line without positions and the space past the last column
  // have no component to act on.
  if (FFrame.Grid().ItemOfColumn(col) < 0)
    return;
  if (row == TLineGrid::HeaderRow && FFrame.DeleteColumns() && FFrame.CreateButtons() &&
      FFrame.MouseOverDeleteImage(col, pos))
    FFrame.DeleteLineComponent(col);
  else if (row == TLineGrid::PictureRow && FFrame.CreateButtons())
    FFrame.ShowComponentDetails(col, row);
}

// ---- the line as a picture ----

namespace {

// How a caption is laid into its box: centred, broken at words, tabs expanded, "&" as it is.
constexpr int CaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;

} // namespace

// Position i stands in column i + 1, as column 0 holds the captions. Asking for more positions
// than the grid has gives only those present: 5 positions from a grid of 3 columns yield 2
// captions.
std::vector<std::string> LineCaptions(const TLineGrid& Grid, int Positions) {
  std::vector<std::string> captions;
  for (int i = 0; i < Positions && i + 1 < Grid.ColumnCount(); ++i)
    captions.push_back(Grid.Cell(i + 1, TLineGrid::PictureRow).Text);
  return captions;
}

// Width and height are the largest found separately and may come from different captions: 40 x 30
// and 60 x 15 give 60 x 30. The 100 is no limit on the height, and a single word wider than the
// box can make the result wider than BoxWidth.
QSize LargestLineCaption(const std::vector<std::string>& Captions, int BoxWidth, const QFont& Font) {
  QSize largest(0, 0);
  const QFontMetrics metrics(Font);
  for (const std::string& caption : Captions) {
    const QRect box = metrics.boundingRect(QRect(0, 0, std::max(BoxWidth - 1, 1), 100), CaptionFlags, Q(caption));
    largest = largest.expandedTo(box.size());
  }
  return largest;
}

// Draws the pictures in one row with their captions below, in equal slots 5 pixels apart. Without
// captions the result is a null image, which the caller has to expect.
QImage LineBitmap(const TLineGrid& Grid, int Positions, const QFont& Font) {
  const std::vector<std::string> captions = LineCaptions(Grid, Positions);
  if (captions.empty())
    return {};
  std::vector<QImage> pictures;
  int pictureWidth = 0;
  int pictureHeight = 0;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const int index = Grid.Cell(static_cast<int>(i) + 1, TLineGrid::PictureRow).Picture;
    // Without the images module each picture is empty and counts as 0 x 0, leaving an image of
    // captions alone.
    pictures.push_back(ImagesDataModuleExists() ? ImagesDataModule().ILProductTypes.Picture(index) : QImage());
    pictureWidth = std::max(pictureWidth, pictures.back().width());
    pictureHeight = std::max(pictureHeight, pictures.back().height());
  }
  const QSize text = LargestLineCaption(captions, pictureWidth + 30, Font);
  // A slot is never narrower than its picture, so that short captions cannot let the pictures
  // overlap.
  const int w = std::max(text.width(), pictureWidth);
  const int h = text.height();
  const int n = static_cast<int>(captions.size());
  // There are gaps only between slots, hence the 5 taken off. Three slots of 80 give a width of
  // 250; pictures 48 high over captions of 30 give a height of 83.
  QImage bitmap(n * (w + 5) - 5, pictureHeight + h + 5, QImage::Format_ARGB32);
  bitmap.fill(Qt::white);
  QPainter painter(&bitmap);
  painter.setFont(Font);
  painter.setPen(Qt::black);
  int x = 0;
  for (int i = 0; i < n; ++i) {
    const QImage& picture = pictures[static_cast<std::size_t>(i)];
    if (!picture.isNull())
      painter.drawImage(QPoint(x + (w - picture.width()) / 2, 0), picture);
    painter.drawText(QRect(x, pictureHeight + 5, w, h), CaptionFlags, Q(captions[static_cast<std::size_t>(i)]));
    // With slots of 80 the left edges are 0, 85 and 170, and a picture 48 wide begins 16 pixels
    // into its slot.
    x += w + 5;
  }
  return bitmap;
}

} // namespace fp
