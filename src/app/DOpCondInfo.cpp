/*
 * Shows the operating conditions of a selection in a table with the names in front and four value
 * columns the user can rearrange. Each header cell carries the kind of its column, and both
 * filling the table and saving the order go by that kind, not by position. The order is read from
 * FStore on construction and written back on destruction. UpdateOpCond fills the rows, and
 * AutoSizeWindow then fits the window to the widths and row count it finds.
 */
#include "app/DOpCondInfo.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/COpCondOverview.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// Serves both as the fixed height of the table's rows and as the factor in AutoSizeWindow, so the
// two agree.
constexpr int RowHeight = 22;
// Rows the overview has room for before a selection fills it.
constexpr int MinimumShownRows = 12;
// The column kind kept in each header cell.
constexpr int KindRole = Qt::UserRole + 1;

} // namespace

// A modeless tool window: the user can go on working in the parent while UpdateOpCond renews the
// values.
TOpCondInfoDlg::TOpCondInfoDlg(const TUnitController& Units, const TUnitConvSetList& UnitSets,
                               TOverviewColumnStore Store, QWidget* Parent)
    : QDialog(Parent, Qt::Tool), FUnits(Units), FUnitSets(UnitSets), FStore(std::move(Store)) {
  setObjectName(QStringLiteral("OpCondInfoDlg"));
  setWindowTitle(Q(fp::tr("Operating conditions overview")));
  setModal(false);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  SGOpCond = new QTableWidget(0, 5, this);
  SGOpCond->setObjectName(QStringLiteral("SGOpCond"));
  SGOpCond->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGOpCond->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SGOpCond->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGOpCond->verticalHeader()->hide();
  SGOpCond->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  SGOpCond->verticalHeader()->setDefaultSectionSize(RowHeight);
  SGOpCond->horizontalHeader()->setSectionsMovable(true);
  layout->addWidget(SGOpCond);

  // Store positions count from 1 and array places from 0. Without a Get function the kinds are 1,
  // 2, 3, 4.
  std::array<int, 4> stored{};
  for (int i = 0; i < 4; ++i)
    stored[static_cast<std::size_t>(i)] = FStore.Get ? FStore.Get(i + 1) : i + 1;
  const std::array<int, 4> order = ValidOverviewColumnOrder(stored);
  auto* nameHeader = new QTableWidgetItem(Q(OverviewColumnHeader(ockValue)));
  nameHeader->setData(KindRole, ockValue);
  SGOpCond->setHorizontalHeaderItem(0, nameHeader);
  // The saved order is built into the logical columns, so nothing has to be moved at the start. A
  // saved 3, 1, 2, 4 puts kind 3 into column 1. Later drags change the visual positions alone.
  for (int c = 1; c <= 4; ++c) {
    const int kind = order[static_cast<std::size_t>(c - 1)];
    auto* header = new QTableWidgetItem(Q(OverviewColumnHeader(kind)));
    header->setData(KindRole, kind);
    SGOpCond->setHorizontalHeaderItem(c, header);
  }
  connect(SGOpCond->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { KeepNameColumnFirst(); });

  auto* bottom = new QWidget(this);
  auto* bottomLayout = new QHBoxLayout(bottom);
  BtnCopy = new QPushButton(Q(fp::tr("Copy")), bottom);
  BtnCopy->setObjectName(QStringLiteral("BtnCopy"));
  bottomLayout->addStretch();
  bottomLayout->addWidget(BtnCopy);
  connect(BtnCopy, &QPushButton::clicked, this, [this] {
    QString text;
    for (int r = 0; r < SGOpCond->rowCount(); ++r) {
      QStringList cells;
      for (int v = 0; v < SGOpCond->columnCount(); ++v) {
        // Reading through logicalIndex makes the copied text follow columns the user has moved. A
        // missing cell becomes an empty field, so the tabs still line up.
        const QTableWidgetItem* item = SGOpCond->item(r, SGOpCond->horizontalHeader()->logicalIndex(v));
        cells << (item != nullptr ? item->text() : QString());
      }
      text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
  });
  layout->addWidget(bottom);
  bottom->hide();

  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(SGOpCond);
}

// The table is a child widget and is destroyed later, by the base class, so its header can still
// be read here. The store's Set function must still be usable at this point.
TOpCondInfoDlg::~TOpCondInfoDlg() { StoreColumnOrder(); }

void TOpCondInfoDlg::KeepNameColumnFirst() {
  // Only the value columns move: the row names stay in front of them.
  QHeaderView* header = SGOpCond->horizontalHeader();
  // Dropping a value column in front pushes the names to visual position 1, and they are moved
  // back to 0. That move would emit sectionMoved again, so the header's signals are blocked around
  // it.
  if (header->visualIndex(0) != 0) {
    const QSignalBlocker block(header);
    header->moveSection(header->visualIndex(0), 0);
  }
}

// Returns the kinds of the value columns from left to right. With kinds 1 to 4 in place, dragging
// the last one to the front of the values gives 4, 1, 2, 3. Starting at visual 1 relies on
// KeepNameColumnFirst holding the names at 0.
std::array<int, 4> TOpCondInfoDlg::ColumnOrder() const {
  std::array<int, 4> order{};
  const QHeaderView* header = SGOpCond->horizontalHeader();
  for (int visual = 1; visual <= 4; ++visual) {
    const int logical = header->logicalIndex(visual);
    order[static_cast<std::size_t>(visual - 1)] = SGOpCond->horizontalHeaderItem(logical)->data(KindRole).toInt();
  }
  return order;
}

// Uses the same positions 1 to 4 as the reading in the constructor. Without a Set function the
// order is not kept.
void TOpCondInfoDlg::StoreColumnOrder() {
  if (!FStore.Set)
    return;
  const std::array<int, 4> order = ColumnOrder();
  for (int i = 0; i < 4; ++i)
    FStore.Set(i + 1, order[static_cast<std::size_t>(i)]);
}

// A null selection leaves the rows of the last one on show.
void TOpCondInfoDlg::UpdateOpCond(const TFrostplannerSelection* Selection) {
  if (Selection == nullptr)
    return;
  const std::vector<TOpCondOverviewRow> rows = OpCondOverviewRows(*Selection);
  SGOpCond->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TOpCondOverviewRow& row = rows[static_cast<std::size_t>(r)];
    // The table owns its items and deletes the one a new item replaces, so refilling needs no
    // clearing first.
    SGOpCond->setItem(r, 0, new QTableWidgetItem(Q(row.Name)));
    for (int c = 1; c <= 4; ++c) {
      // Columns are addressed by logical index here, so each value lands under its own header
      // wherever the user has dragged it.
      const int kind = SGOpCond->horizontalHeaderItem(c)->data(KindRole).toInt();
      auto* item = new QTableWidgetItem(Q(OverviewCellText(row, kind, FUnits, FUnitSets)));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      SGOpCond->setItem(r, c, item);
    }
  }
  // AutoSizeWindow adds up these widths, so call it after this method for a window that fits the
  // new values.
  SGOpCond->resizeColumnsToContents();
}

void TOpCondInfoDlg::AutoSizeWindow() {
  // As wide as the columns and as tall as the rows (at least a short list's before the first
  // selection fills it), so that the values show without scrolling; never more than the screen's
  // work area.
  const int frame = 2 * SGOpCond->frameWidth();
  int width = 5 + frame;
  for (int c = 0; c < SGOpCond->columnCount(); ++c)
    width += SGOpCond->columnWidth(c);
  const int rows = std::max(SGOpCond->rowCount(), MinimumShownRows);
  // With a frame of 2, a header of 24 and 3 rows, the minimum of 12 rows applies: 2 + 24 + 12 * 22
  // = 290.
  int height = frame + SGOpCond->horizontalHeader()->sizeHint().height() + rows * RowHeight;
  const QRect area = WorkAreaOf(*this);
  // resize sets the size without title bar and borders, so their share is taken off the work area
  // in the limits below.
  const QSize border = frameGeometry().size() - size();
  if (!area.isEmpty()) {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Tested before the height is cut down, as afterwards it could never be too large. In an area
    // 700 high with a border of 30, 40 rows under the same header need 906, more than 670: the
    // width gains the scroll bar and the height becomes 670.
    if (height > area.height() - border.height())
      width += bar;  // the rows scroll: room for the bar beside the columns
    width = std::min(width, area.width() - border.width());
    height = std::min(height, area.height() - border.height());
  }
  // The size must be final before the window is fitted to the screen.
  resize(width, height);
  FitWindowToScreen(*this);
}

} // namespace fp
