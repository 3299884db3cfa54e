/*
 * Shows one line component's results in a three-column grid that closes on a click or when another
 * window becomes active. FillResultsInGrid gets the figures from BuildLineItemResults, keeps them
 * in FResults, writes them into Model and then sizes the dialog to the measured rows and columns.
 * Row 0 is the heading; its middle cell carries the share under two item roles, from which
 * TShareBarDelegate paints the bar. Presses on the grid arrive through an event filter, the others
 * through mousePressEvent, and both end in reject().
 */
#include "ui/station/DLineItemResults.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "properties/UTranslate.h"
#include "ui/line/ULinePictures.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


constexpr int ShareRole = Qt::UserRole + 1;
constexpr int RisesRole = Qt::UserRole + 2;
const QColor ShareOfDrops(221, 217, 195);
const QColor ShareOfRises(229, 224, 236);

// The share bar of the first row.
class TShareBarDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The delegate serves the whole table, so a cell without ShareRole gets the normal painting.
  // That covers the result rows and also the bar cell of a component with errors, for which no
  // share is set.
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const QVariant share = Index.data(ShareRole);
    if (!share.isValid()) {
      QStyledItemDelegate::paint(Painter, Option, Index);
      return;
    }
    // Only the bar is held within 0 to 100; the text further down prints the share as it came, so
    // 130 gives a full bar marked 130 %.
    const double pct = std::clamp(share.toDouble(), 0.0, 100.0);
    const QRect r = Option.rect.adjusted(2, 3, -2, -3);
    // The same painter goes on to other cells, so the pen set here has to be undone by restore().
    Painter->save();
    Painter->fillRect(r, Qt::white);
    QRect filled = r;
    // Cut to whole pixels: in a cell 110 px wide, r is 106 px, and a share of 25 fills 26 of them.
    filled.setWidth(static_cast<int>(r.width() * pct / 100.0));
    Painter->fillRect(filled, Index.data(RisesRole).toBool() ? ShareOfRises : ShareOfDrops);
    Painter->setPen(Qt::gray);
    // Qt draws a one-pixel outline one pixel beyond a rectangle's width and height, so the frame
    // is made smaller by one to stay inside r.
    Painter->drawRect(r.adjusted(0, 0, -1, -1));
    Painter->setPen(Option.palette.color(QPalette::Text));
    Painter->drawText(r, Qt::AlignCenter, QStringLiteral("%1 %").arg(share.toDouble(), 0, 'f', 0));
    Painter->restore();
  }
};

} // namespace

TFormLineItemResults::TFormLineItemResults(QWidget* Parent) : QDialog(Parent) {
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setObjectName(QStringLiteral("FormLineItemResults"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Model = new QStandardItemModel(this);
  SGLine = new QTableView(this);
  SGLine->setObjectName(QStringLiteral("SGLine"));
  SGLine->setModel(Model);
  SGLine->horizontalHeader()->hide();
  SGLine->verticalHeader()->hide();
  SGLine->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGLine->setSelectionMode(QAbstractItemView::NoSelection);
  SGLine->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGLine->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SGLine->setItemDelegate(new TShareBarDelegate(SGLine));
  // A press over the cells goes to the table's viewport first, where mousePressEvent of the dialog
  // would not see it.
  SGLine->viewport()->installEventFilter(this);
  layout->addWidget(SGLine);
  LblProblems = new QLabel(this);
  LblProblems->setObjectName(QStringLiteral("LblProblems"));
  LblProblems->setWordWrap(true);
  LblProblems->setContentsMargins(4, 2, 4, 4);
  QPalette red = LblProblems->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  LblProblems->setPalette(red);
  LblProblems->hide();
  layout->addWidget(LblProblems);
}

// May be called again for another component, since clear() drops the old items with their colours
// and share data. The order matters: cells first, then their measured sizes, then the height of
// the note at that width, and the dialog's size last.
void TFormLineItemResults::FillResultsInGrid(TACSelectionLine& Line, int Index, TColumnHandlerList& Columns,
                                            const std::function<std::string(double Pa)>& PressureDropText,
                                            const std::function<std::string(double K)>& TemperatureDropText) {
  FResults = BuildLineItemResults(Line, Index, Columns, PressureDropText, TemperatureDropText);
  setWindowTitle(Q(FResults.Caption));
  Model->clear();
  Model->setColumnCount(3);
  Model->setRowCount(1 + static_cast<int>(FResults.Rows.size()));
  const QColor fixed = palette().color(QPalette::Button);
  // The model owns an item once setItem has taken it. The returned pointer serves to add colours,
  // icons and hints, and is good only until the next clear().
  auto cell = [&](int Row, int Col, const std::string& Text, Qt::Alignment Align) {
    auto* item = new QStandardItem(Q(Text));
    item->setTextAlignment(Align | Qt::AlignVCenter);
    Model->setItem(Row, Col, item);
    return item;
  };
  QStandardItem* head = cell(0, 0, FResults.HeaderName, Qt::AlignLeft);
  head->setBackground(fixed);
  QStandardItem* bar = cell(0, 1, {}, Qt::AlignCenter);
  bar->setBackground(fixed);
  if (!FResults.HasErrors) {
    bar->setData(FResults.SharePct, ShareRole);
    bar->setData(FResults.ShareOfRises, RisesRole);
  }
  cell(0, 2, FResults.HeaderTotal, Qt::AlignRight)->setBackground(fixed);
  for (std::size_t i = 0; i < FResults.Rows.size(); ++i) {
    const TLineItemResultRow& row = FResults.Rows[i];
    // Row 0 is the heading, so result i stands in row i + 1.
    const int r = static_cast<int>(i) + 1;
    QStandardItem* name = cell(r, 0, row.Name, Qt::AlignLeft);
    name->setBackground(fixed);
    name->setToolTip(Q(row.Hint));
    QStandardItem* value = cell(r, 1, row.Value, Qt::AlignRight);
    if (FResults.ValuesRed)
      value->setForeground(QColor(255, 0, 0));
    if (row.Icon > 0)
      value->setIcon(QIcon(GridIcon(row.Icon)));
    if (i + 1 == FResults.Rows.size() && !FResults.WarningsText.empty())
      value->setToolTip(Q(FResults.WarningsText));
    cell(r, 2, row.Total, Qt::AlignRight);
  }
  SGLine->resizeColumnsToContents();
  SGLine->resizeRowsToContents();
  // Each measured width gains 8 px and has a floor, the highest for the middle column with the
  // bar. Measured widths of 50, 80 and 40 become 60, 110 and 60, together 230, which gives a
  // dialog 253 px wide.
  for (int c = 0; c < 3; ++c)
    SGLine->setColumnWidth(c, std::max(SGLine->columnWidth(c) + 8, c == 1 ? 110 : 60));
  int height = 0, width = 0;
  for (int r = 0; r < Model->rowCount(); ++r) {
    SGLine->setRowHeight(r, std::max(SGLine->rowHeight(r), 22));
    height += SGLine->rowHeight(r);
  }
  for (int c = 0; c < 3; ++c)
    width += SGLine->columnWidth(c);
  // The marks of the grid are read in words below it, without a hover.
  LblProblems->setText(Q(FResults.WarningsText));
  LblProblems->setVisible(!FResults.WarningsText.empty());
  // The text wraps, so its height depends on the width. It is asked for at the same width that
  // resize() sets below, and stays 0 while the label is hidden.
  int note = 0;
  if (!FResults.WarningsText.empty())
    note = LblProblems->heightForWidth(width + 3 + 20);
  resize(width + 3 + 20, height + Model->rowCount() + 20 + note);
}

void TFormLineItemResults::mousePressEvent(QMouseEvent* Event) {
  QDialog::mousePressEvent(Event);
  reject();
}

bool TFormLineItemResults::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == SGLine->viewport() && Event->type() == QEvent::MouseButtonPress) {
    reject();
    return true;
  }
  return QDialog::eventFilter(Watched, Event);
}

void TFormLineItemResults::changeEvent(QEvent* Event) {
  QDialog::changeEvent(Event);
  // Another window became active: the pop-up has done its job.
  if (Event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
    reject();
}

} // namespace fp
