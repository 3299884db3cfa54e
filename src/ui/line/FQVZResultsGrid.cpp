#include "ui/line/FQVZResultsGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "equations/CQVZHouseAndModule.h"
#include "properties/UText.h"
#include "session/CSelectionGridItem.h"
#include "ui/foundation/CCanvasPanel.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CQVZDrawer.h"
#include "ui/foundation/CQVZModuleButton.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/line/ULinePictures.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


Qt::Alignment AlignmentOf(TQVZCellAlign Align) {
  switch (Align) {
    case TQVZCellAlign::caCentre: return Qt::AlignCenter;
    case TQVZCellAlign::caRight: return Qt::AlignRight | Qt::AlignVCenter;
    case TQVZCellAlign::caLeft: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Room the text of a cell needs besides its glyphs.
constexpr int CellPadding = 12;
// Least width of the line-end picture on the right.
constexpr int LineEndPictureWidth = 64;

} // namespace

// ---- the opening-degree editor ----

namespace {

// The number of a cell's text, without the percent sign an opening degree may carry.
std::optional<double> CellNumber(const QString& Text) {
  std::string plain = Trim(Text.toStdString());
  if (!plain.empty() && plain.back() == '%')
    plain = Trim(plain.substr(0, plain.size() - 1));
  return ReadEnteredNumber(plain);
}

} // namespace

TOpeningDegreeEdit::TOpeningDegreeEdit(QWidget* Parent) : QDoubleSpinBox(Parent) {
  setDecimals(1);
  setKeyboardTracking(false);
  // Enter makes the spin box put its last number back over text that is none before the grid
  // hears of the edit: what the engineer typed is kept until a number replaces it.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& Text) {
    FTyped = Text;
    FEdited = true;
    FAsTyped.Edited(Text.toStdU16String(), static_cast<std::size_t>(lineEdit()->cursorPosition()));
  });
  // The spin box read the typed number and shows it in its own format: that text stands for what
  // was typed where it is the same number; a number it rounded to its decimals (12.25 m to 12.3)
  // stays as typed, as a field keeps it.
  connect(this, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
    if (const QString shown = textFromValue(Value); FTyped && CellNumber(*FTyped) == CellNumber(shown))
      FTyped = shown;
  });
  // Keys reach the text either through the spin box or straight, as its focus proxy.
  lineEdit()->installEventFilter(this);
}

bool TOpeningDegreeEdit::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == lineEdit() && Event->type() == QEvent::KeyPress &&
      TypeNumericKey(*lineEdit(), *static_cast<QKeyEvent*>(Event), TDataType::dtDouble, FAsTyped))
    return true;
  return QDoubleSpinBox::eventFilter(Watched, Event);
}

void TOpeningDegreeEdit::keyPressEvent(QKeyEvent* Event) {
  if (TypeNumericKey(*lineEdit(), *Event, TDataType::dtDouble, FAsTyped))
    Event->accept();
  else
    QDoubleSpinBox::keyPressEvent(Event);
}

QString TOpeningDegreeEdit::EnteredText() const { return FTyped ? *FTyped : cleanText(); }

QString TOpeningDegreeEdit::EnteredTextAsTyped() const {
  return QString::fromStdU16String(FAsTyped.Typed(EnteredText().toStdU16String()));
}

void TOpeningDegreeEdit::stepBy(int Steps) {
  // A step replaces what was typed by the number stepped to.
  FTyped.reset();
  QDoubleSpinBox::stepBy(Steps);
  FEdited = true;
}

std::optional<QString> TOpeningDegreeEdit::Edited() const {
  return FEdited ? std::optional<QString>(EnteredText()) : std::nullopt;
}

void TOpeningDegreeEdit::TypeAgain(const QString& Text) {
  lineEdit()->setText(Text);
  FAsTyped.Reset(Text.toStdU16String());
  FTyped = Text;
  FEdited = true;
}

QValidator::State TOpeningDegreeEdit::validate(QString& Input, int&) const {
  // Anything may be typed; whether it is a number is decided when the edit ends.
  return CellNumber(Input) ? QValidator::Acceptable : QValidator::Intermediate;
}

double TOpeningDegreeEdit::valueFromText(const QString& Text) const {
  const std::optional<double> value = CellNumber(Text);
  return value ? std::clamp(*value, minimum(), maximum()) : this->value();
}

QString TOpeningDegreeEdit::textFromValue(double Value) const {
  return Q(FormatFixed(Value, decimals()));
}

void TOpeningDegreeEdit::fixup(QString&) const {}

// ---- the cells ----

const QColor TQVZCellDelegate::BarColor(0xDD, 0xD9, 0xC3);

TQVZCellDelegate::TQVZCellDelegate(TQVZResultsGrid& Grid, QObject* Parent) : QStyledItemDelegate(Parent), FGrid(Grid) {}

void TQVZCellDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  const QVariant bar = Index.data(TFrameQVZResultsGrid::BarRole);
  if (bar.isValid()) {
    // The element's share of the station's drop as a bar on the window colour.
    Painter->save();
    Painter->fillRect(Option.rect, Option.palette.color(QPalette::Base));
    const QRect area = Option.rect.adjusted(3, 3, -3, -3);
    Painter->setPen(Option.palette.color(QPalette::Mid));
    Painter->drawRect(area.adjusted(0, 0, -1, -1));
    const double share = std::clamp(bar.toDouble(), 0.0, 100.0);
    QRect filled = area.adjusted(1, 1, -1, -1);
    filled.setWidth(static_cast<int>(std::lround(filled.width() * share / 100.0)));
    Painter->fillRect(filled, BarColor);
    Painter->setPen(Option.palette.color(QPalette::Text));
    Painter->setFont(Option.font);
    Painter->drawText(area, Qt::AlignCenter, Q(FormatFixed0(bar.toDouble()) + " %"));
    Painter->restore();
    return;
  }
  const QVariant icon = Index.data(TFrameQVZResultsGrid::IconRole);
  QStyledItemDelegate::paint(Painter, Option, Index);
  if (icon.isValid() && icon.toInt() > 0) {
    const QPixmap picture = GridIcon(icon.toInt());
    if (!picture.isNull()) {
      const QRect target(QPoint(0, 0), picture.size().boundedTo(Option.rect.size()));
      Painter->drawPixmap(QRect(Option.rect.center() - target.center(), target.size()), picture);
    }
  }
}

QWidget* TQVZCellDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const {
  if (!FGrid.IsEditable(Index.column(), Index.row()))
    return nullptr;
  const TQVZEditRange range = FGrid.EditRange(Index.column());
  auto* editor = new TOpeningDegreeEdit(Parent);
  editor->setRange(range.Min, range.Max);
  editor->setSingleStep(range.Step);
  return editor;
}

void TQVZCellDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  auto* editor = static_cast<TOpeningDegreeEdit*>(Editor);
  const std::optional<double> shown =
      TryStrToFloat(Trim(Index.data(Qt::DisplayRole).toString().toStdString()), ProgramFormatSettings());
  editor->setValue(shown ? *shown : editor->maximum());
  editor->selectAll();
}

void TQVZCellDelegate::setModelData(QWidget* Editor, QAbstractItemModel*, const QModelIndex& Index) const {
  // The grid keeps what it shows; the owner recalculates and fills it anew.
  const auto* editor = static_cast<TOpeningDegreeEdit*>(Editor);
  FGrid.EditCell(Index.column(), Index.row(), Trim(editor->EnteredText().toStdString()),
                 Trim(editor->EnteredTextAsTyped().toStdString()));
}

// ---- the frame ----

const QColor TFrameQVZResultsGrid::EditableColor(0xFB, 0xD5, 0xB5);
const QColor TFrameQVZResultsGrid::WarningTextColor(0xFF, 0x00, 0x00);

TFrameQVZResultsGrid::TFrameQVZResultsGrid(QWidget* Parent, TColumnHandlerList* Columns)
    : QWidget(Parent),
      FGrid(std::make_unique<TQVZResultsGrid>(Columns != nullptr ? *Columns : LineScreenServices().Columns())) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // The drawing stands over the grid's columns and scrolls sideways with them: a station of six
  // modules is wider than the room a page leaves it beside the station list, and the grid's one
  // scroll bar moves both, so that every button stays over its column.
  auto* strip = new QScrollArea(this);
  strip->setFrameShape(QFrame::NoFrame);
  strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip->setFixedHeight(TQVZButtonLayout::StripHeight);
  PanelImageParent = strip;
  FStripArea = strip;
  PanelStrip = new QWidget();
  PanelStrip->setObjectName(QStringLiteral("PanelStrip"));
  PanelStrip->resize(0, TQVZButtonLayout::StripHeight);
  strip->setWidget(PanelStrip);
  PanelQVZImageLeft = new QWidget(PanelStrip);
  ImageQVZLeft = new QLabel(PanelQVZImageLeft);
  ImageQVZLeft->setAlignment(Qt::AlignCenter);
  PanelQVZ = new TCanvasPanel(PanelStrip);
  PanelQVZImageRight = new QWidget(PanelStrip);
  ImageQVZRight = new QLabel(PanelQVZImageRight);
  ImageQVZRight->setAlignment(Qt::AlignCenter);
  layout->addWidget(PanelImageParent);

  SGQVZResults = new QTableWidget(this);
  SGQVZResults->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  connect(SGQVZResults->horizontalScrollBar(), &QScrollBar::valueChanged, strip->horizontalScrollBar(),
          &QScrollBar::setValue);
  // Scrolled sideways, the grid's scroll bar takes the room of its last row: a frame that shows
  // all its rows grows by the bar.
  connect(SGQVZResults->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { FollowScrollBar(); });
  SGQVZResults->horizontalHeader()->hide();
  SGQVZResults->verticalHeader()->hide();
  SGQVZResults->setSelectionMode(QAbstractItemView::NoSelection);
  SGQVZResults->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  SGQVZResults->setItemDelegate(new TQVZCellDelegate(*FGrid, SGQVZResults));
  SGQVZResults->setWordWrap(false);
  layout->addWidget(SGQVZResults, 1);

  // The six positions, each bound to its button over the drawing.
  FillQVZButtonPictures(ILQVZButtons, {&palette(), QPalette::Active, QPalette::ButtonText});
  const TQVZButtonLayout& buttons = FGrid->Layout();
  for (int pos = 1; pos <= 6; ++pos) {
    auto* button = new TQVZModuleButton(PanelQVZ);
    button->setObjectName(QStringLiteral("BtnM%1").arg(pos));
    button->setGeometry(buttons.Buttons[static_cast<std::size_t>(pos - 1)]);
    button->SetMenuImages(&ILQVZButtons);
    button->SetHandler(&FGrid->ButtonModule(pos));
    FButtons[static_cast<std::size_t>(pos - 1)] = button;
  }
  connect(PanelQVZ, &TCanvasPanel::painted, this, &TFrameQVZResultsGrid::PanelQVZPaint);
  FGrid->OnModuleClick = [this](TQVZModuleHandler& Sender) { emit moduleClick(&Sender); };
  FGrid->OnGridPropertyChanged = [this](int Index, double Value, const TSelectionGridItem& Item) {
    emit gridPropertyChanged(Index, Value, &Item);
  };
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(SGQVZResults);
}

TFrameQVZResultsGrid::~TFrameQVZResultsGrid() {
  // The buttons outlive the positions they show (children go after the members).
  for (TQVZModuleButton* button : FButtons)
    button->SetHandler(nullptr);
  FSGExport.reset();
}

TQVZModuleButton* TFrameQVZResultsGrid::Button(int Index) const {
  FGrid->ButtonModule(Index);  // refuses a position outside 1..6
  return FButtons[static_cast<std::size_t>(Index - 1)];
}

void TFrameQVZResultsGrid::GetButtonBitmap(int Index, QImage& Image) const {
  Image = ILQVZButtons.Picture(FGrid->ButtonModule(Index).ImageIndex());
}

void TFrameQVZResultsGrid::UpdateLineEndBitmaps(TSystemType SystemType, TLineType LineType) {
  if (!ImagesDataModuleExists())
    return;
  std::string left, right;
  if (ImagesDataModule().GetLineStartEndBitmap(SystemType, LineType, *ImageQVZLeft, *ImageQVZRight, left, right))
    FGrid->SetLineEndHeaders(std::move(left), std::move(right));
}

void TFrameQVZResultsGrid::SetHideEdit(bool Value) {
  FGrid->SetHideEdit(Value);
  if (FGrid->RowCount() > 0)
    FillTable();
}

void TFrameQVZResultsGrid::FillGrid(const TQVZDBHouse& AHouse, bool HasExpansionValve, const TACSelectionLine* ALine,
                                    bool ShowLineTotal, TLineType ALineType, TSystemType SystemType, double DTsat,
                                    double DPbar) {
  FGrid->FillGrid(AHouse, HasExpansionValve, ALine, ShowLineTotal, ALineType, SystemType, DTsat, DPbar);
  FillTable();
}

void TFrameQVZResultsGrid::FillTable() {
  const TQVZResultsGrid& grid = *FGrid;
  QTableWidget& table = *SGQVZResults;
  table.clearContents();
  table.setRowCount(grid.RowCount());
  table.setColumnCount(grid.ColumnCount());
  const QColor fixed = palette().color(QPalette::Button);
  const QColor window = palette().color(QPalette::Base);
  const QColor text = palette().color(QPalette::Text);
  const QFontMetrics metrics(table.font());
  int firstColumn = 0, total = 0, lineTotal = 0, elements = 0;
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int col = 0; col < grid.ColumnCount(); ++col) {
      const TQVZCell& cell = grid.Cell(col, row);
      auto* item = new QTableWidgetItem(Q(cell.Text));
      item->setTextAlignment(AlignmentOf(cell.Align));
      Qt::ItemFlags flags = Qt::ItemIsEnabled;
      const bool editable = grid.IsEditable(col, row);
      if (editable)
        flags |= Qt::ItemIsEditable;
      item->setFlags(flags);
      const bool header = row < TQVZResultsGrid::FixedRows || col == 0;
      item->setBackground(editable ? EditableColor : header ? fixed : window);
      item->setForeground(cell.Red ? WarningTextColor : text);
      if (cell.HasBar)
        item->setData(BarRole, cell.BarValue);
      if (cell.Icon >= 0)
        item->setData(IconRole, cell.Icon);
      const TQVZBalloon balloon = grid.CellBalloon(col, row);
      if (!balloon.Empty())
        item->setToolTip(QStringLiteral("<b>%1</b><br>%2").arg(Q(balloon.Title).toHtmlEscaped(),
                                                                Q(balloon.Text).toHtmlEscaped()));
      table.setItem(row, col, item);
      const int width = metrics.horizontalAdvance(Q(cell.Text)) + CellPadding;
      if (col == 0)
        firstColumn = std::max(firstColumn, width);
      if (col == grid.TotalColumn())
        total = std::max(total, width);
      if (col == grid.LineTotalColumn())
        lineTotal = std::max(lineTotal, width);
      if (col > 0 && col < grid.TotalColumn())
        elements = std::max(elements, width);
    }
  }
  // A module's long name widens every module column, and the buttons move apart over them.
  FGrid->FitElementColumns(elements);
  const TQVZButtonLayout& buttons = grid.Layout();
  for (std::size_t i = 0; i < FButtons.size(); ++i)
    FButtons[i]->setGeometry(buttons.Buttons[i]);
  const int rightPicture = std::max(LineEndPictureWidth, ImageQVZRight->sizeHint().width());
  const std::vector<int> widths = grid.ColumnWidths(firstColumn, rightPicture, total, lineTotal);
  for (std::size_t col = 0; col < widths.size(); ++col)
    table.setColumnWidth(static_cast<int>(col), widths[col]);
  table.resizeRowsToContents();
  PlaceStrip(widths);

  int rows = 0;
  for (int row = 0; row < table.rowCount(); ++row)
    rows += table.rowHeight(row);
  FResultHeight = rows + TQVZButtonLayout::StripHeight + 10;
  FollowScrollBar();
  table.viewport()->update();
  PanelQVZ->update();
}

// The drawing stands over the element columns, the line-end pictures over the first and the
// total column.
void TFrameQVZResultsGrid::PlaceStrip(const std::vector<int>& Widths) {
  if (Widths.empty())
    return;
  const int frame = SGQVZResults->frameWidth();
  const int height = TQVZButtonLayout::StripHeight;
  PanelQVZImageLeft->setGeometry(0, 0, frame + Widths[0], height);
  ImageQVZLeft->setGeometry(PanelQVZImageLeft->rect());
  int drawing = 0;
  for (int col = 1; col < FGrid->TotalColumn() && col < static_cast<int>(Widths.size()); ++col)
    drawing += Widths[static_cast<std::size_t>(col)];
  PanelQVZ->setGeometry(frame + Widths[0], 0, drawing, height);
  const int right = PanelQVZ->geometry().right() + 1;
  // The picture stands centred over the totals column.
  const int totals = FGrid->TotalColumn() < static_cast<int>(Widths.size()) ? Widths[static_cast<std::size_t>(FGrid->TotalColumn())] : 0;
  PanelQVZImageRight->setGeometry(
      right, 0, std::max({LineEndPictureWidth, ImageQVZRight->sizeHint().width(), totals}), height);
  ImageQVZRight->setGeometry(PanelQVZImageRight->rect());
  // The strip reaches as far as the grid can scroll (its frame and up-down scroll bar beside the
  // columns), so that at the grid's right end the drawing is there too.
  int columns = 0;
  for (const int width : Widths)
    columns += width;
  const int reach = 2 * frame + columns + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  PanelStrip->resize(std::max(PanelQVZImageRight->geometry().right() + 1, reach), height);
  FStripArea->horizontalScrollBar()->setValue(SGQVZResults->horizontalScrollBar()->value());
}

void TFrameQVZResultsGrid::ShowAllRows() {
  FShowsAllRows = true;
  FollowScrollBar();
}

void TFrameQVZResultsGrid::FollowScrollBar() {
  if (!FShowsAllRows)
    return;
  const QScrollBar* across = SGQVZResults->horizontalScrollBar();
  const int bar = across->maximum() > across->minimum() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  setMinimumHeight(FResultHeight + bar);
}

void TFrameQVZResultsGrid::PanelQVZPaint() {
  QPainter painter(PanelQVZ);
  std::array<QRect, 6> rects;
  for (std::size_t i = 0; i < rects.size(); ++i)
    rects[i] = FButtons[i]->geometry();
  const TQVZButtonLayout& layout = FGrid->Layout();
  const int modules = SGQVZResults->columnCount() < 10 ? 4 : 6;
  TQVZDrawer().DrawQVZValve(painter, rects, layout.YC, layout.ColumnWidth, layout.BtnDX, modules,
                            {&PanelQVZ->palette(), QPalette::Active, QPalette::WindowText});
}

int TFrameQVZResultsGrid::ResultWidth() const {
  int width = 0;
  for (int col = 0; col < SGQVZResults->columnCount(); ++col)
    width += SGQVZResults->columnWidth(col);
  return width + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 5;
}

int TFrameQVZResultsGrid::MinimumHeight() const {
  // The drawing, and under it the first six rows (the share bars, the pressure drops and the
  // first results, enough to read the grid by) and the sideways scroll bar.
  constexpr int LeastRows = 6;
  const QTableWidget& table = *SGQVZResults;
  const int row0 = table.rowCount() > 0 ? table.rowHeight(0) : table.verticalHeader()->defaultSectionSize();
  int rows = 0;
  for (int row = 0; row < std::min(table.rowCount(), LeastRows); ++row)
    rows += table.rowHeight(row);
  rows = std::max(rows, std::min(table.rowCount() > 0 ? table.rowCount() : LeastRows, LeastRows) * row0);
  return TQVZButtonLayout::StripHeight + rows + 2 * table.frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1;
}

} // namespace fp
