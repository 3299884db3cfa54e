/*
 * Runs a page where a product family is picked on the left, its products are listed on the right
 * and the chosen ones stand below them with their quantities. FScreen holds the data and carries
 * out the changes; the page hands it row numbers and then rebuilds the grid concerned, so a grid
 * row doubles as the index into FScreen. InitFrame has to give FScreen the selection before either
 * grid is filled from it. FInternalCall is raised while code changes the family box or the chosen
 * grid, so that their signals are not taken for user input.
 */
#include "ui/line/FNewELComponent.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "catalogue/CELDatabase.h"
#include "selections/CELSelection.h"
#include "session/UGridCellTable.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/CMinMaxPanel.h"
#include "ui/line/UComponentPageLayout.h"
#include "ui/line/USVFrameParts.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

constexpr int ELComponentLeftColumnWidth = 310;
// Index both into the grid of chosen products and into the texts of FScreen.ChosenRow, so it has
// to follow the column order given there.
constexpr int QuantityColumn = 2;


// The pixels are tightly packed, three bytes each, so the line length is passed explicitly. A
// picture 101 pixels wide has lines of 303 bytes, where QImage would otherwise assume 304 and show
// it skewed.
QImage FamilyPicture(const TImageBuffer& Picture) {
  if (Picture.Empty())
    return {};
  QImage image(Picture.Pixels.data(), Picture.Width, Picture.Height, Picture.Width * 3, QImage::Format_RGB888);
  // The image above only refers to the caller's buffer; the deep copy lets the result outlive
  // Picture.
  return image.copy();
}

// Common setup of both grids. Single selection of whole rows makes the current index enough to
// identify an entry. Sorting stays off, because a sorted model would no longer match the row
// numbers of FScreen. Dragging a header only changes the visual order; the logical column numbers
// used here stay valid.
QTableView* Grid(QAbstractItemModel* Model) {
  auto* view = new QTableView();
  view->setModel(Model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->horizontalHeader()->setSectionsMovable(true);
  view->setWordWrap(false);
  return view;
}

} // namespace

// ---- the quantity editor ----

QWidget* TQuantityDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem& /*Option*/,
                                         const QModelIndex& /*Index*/) const {
  auto* spin = new QSpinBox(Parent);
  // Zero can be entered too; whether an entry accepts the number is settled by
  // FScreen.SetQuantity, not by the editor.
  spin->setRange(0, 1000);
  spin->setSingleStep(1);
  return spin;
}

void TQuantityDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  // A cell text that is no number converts to 0, so the editor then opens at 0.
  static_cast<QSpinBox*>(Editor)->setValue(Index.data(Qt::EditRole).toInt());
}

void TQuantityDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const {
  auto* spin = static_cast<QSpinBox*>(Editor);
  // Takes over digits typed but not yet committed; without it value() could still return the
  // earlier number.
  spin->interpretText();
  // Storing the text raises itemChanged, and the handler in BuildControls carries the number on
  // into FScreen.
  Model->setData(Index, QString::number(spin->value()), Qt::EditRole);
}

// ---- the link labels ----

QString TELLinkLabel::Target() {
  // An address that is not https is shown but never opened.
  return TELControlsScreen::MayOpen(URL.toStdString()) ? URL : QString();
}

void TELLinkLabel::mousePressEvent(QMouseEvent* Event) {
  // The callback runs before the base class sees the press, so an address it puts into URL is
  // already in place by then.
  if (Event->button() == Qt::LeftButton && OnPressed)
    OnPressed();
  TURLLabel::mousePressEvent(Event);
}

// ---- the page ----

TFrameNewELComponent::TFrameNewELComponent(QWidget* Parent, TWebLinkLookup Lookup)
    : TSelectionFrame(Parent), FScreen(std::move(Lookup)) {
  BuildControls();
}

// The flag is up before the child widgets are destroyed, which QWidget does only after this body.
TFrameNewELComponent::~TFrameNewELComponent() { SetDeleting(true); }

void TFrameNewELComponent::BuildControls() {
  const TComponentPageLayout page = LayOutComponentPage(*this, ELComponentLeftColumnWidth);
  QHBoxLayout* layout = page.Page;
  QVBoxLayout* leftLayout = page.Left;

  // The caption on top of the column, whose arrow folds the whole column away.
  PanelLeftTop = AddColumnTop(page);
  auto* columnTop = new QHBoxLayout(PanelLeftTop);
  // The right margin keeps the caption clear of the folding arrow.
  columnTop->setContentsMargins(0, 2, TMinMaxArrow::ImageSize + 4, 2);
  columnTop->addWidget(new QLabel(SVTr("Select product type:")), 1);
  CBProductFamily = new QComboBox();
  leftLayout->addWidget(CBProductFamily);
  ImageFamily = new QLabel();
  ImageFamily->setAlignment(Qt::AlignCenter);
  leftLayout->addWidget(ImageFamily);
  MemoProductDescription = new QPlainTextEdit();
  MemoProductDescription->setReadOnly(true);
  leftLayout->addWidget(MemoProductDescription, 1);

  auto* splitter = new QSplitter(Qt::Vertical);
  auto* top = new QWidget();
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QLabel(SVTr("Available Products:"));
  bar->setAutoFillBackground(true);
  QPalette grey = bar->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  grey.setColor(QPalette::WindowText, Qt::white);
  bar->setPalette(grey);
  bar->setMargin(3);
  QFont bold = bar->font();
  bold.setBold(true);
  bar->setFont(bold);
  topLayout->addWidget(bar);
  LblNoTable = new QLabel(SVTr("The electronic-controls catalogue is not available: the products of this "
                               "selection cannot be shown or changed here and are kept as they are."));
  LblNoTable->setWordWrap(true);
  LblNoTable->hide();
  topLayout->addWidget(LblNoTable);
  // Both models belong to the page, since a view does not take ownership of its model.
  FProducts = new QStandardItemModel(this);
  SGProducts = Grid(FProducts);
  SGProducts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  topLayout->addWidget(SGProducts, 1);
  splitter->addWidget(top);

  auto* bottom = new QWidget();
  auto* bottomLayout = new QVBoxLayout(bottom);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout();
  BtnAdd = new QPushButton(SVTr("Add"));
  BtnDelete = new QPushButton(SVTr("Delete"));
  buttons->addWidget(BtnAdd);
  buttons->addWidget(BtnDelete);
  buttons->addStretch(1);
  bottomLayout->addLayout(buttons);
  auto* chosen = new QHBoxLayout();
  FSelections = new QStandardItemModel(this);
  SGSelections = Grid(FSelections);
  // The view does not own a delegate set on it; making the view its parent ties their lifetimes
  // together.
  SGSelections->setItemDelegateForColumn(QuantityColumn, new TQuantityDelegate(SGSelections));
  // These triggers cover the whole grid; FillSelections limits editing to the quantity by the
  // flags of each cell.
  SGSelections->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::SelectedClicked);
  chosen->addWidget(SGSelections);
  PanelCodeNum = new QWidget();
  auto* links = new QVBoxLayout(PanelCodeNum);
  auto* note = new QLabel(SVTr("Clicking one of the links below will take you to the Varnolt homepage ") +
                          SVTr("for further information about the selected code number:"));
  note->setWordWrap(true);
  links->addWidget(note);
  URLLabelDoc = new TELLinkLabel();
  URLLabelDoc->setText(SVTr("Documentation"));
  URLLabelVisual = new TELLinkLabel();
  URLLabelVisual->setText(SVTr("Visuals"));
  links->addWidget(URLLabelDoc);
  links->addWidget(URLLabelVisual);
  links->addStretch(1);
  PanelCodeNum->hide();
  chosen->addWidget(PanelCodeNum, 1);
  bottomLayout->addLayout(chosen, 1);
  splitter->addWidget(bottom);
  layout->addWidget(splitter, 1);

  connect(CBProductFamily, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (!FInternalCall)
      FamilyChanged(Index);
  });
  connect(BtnAdd, &QPushButton::clicked, this, &TFrameNewELComponent::AddSelected);
  connect(SGProducts, &QTableView::doubleClicked, this, &TFrameNewELComponent::AddSelected);
  connect(BtnDelete, &QPushButton::clicked, this, &TFrameNewELComponent::DeleteSelected);
  connect(FSelections, &QStandardItemModel::itemChanged, this, [this](QStandardItem* Item) {
    if (FInternalCall || Item->column() != QuantityColumn)
      return;
    FScreen.SetQuantity(Item->row(), Item->text().toInt());
    // The cell shows what the entry holds (a refused number goes back); the model is not
    // rebuilt while it reports the change of one of its items.
    const bool internal = std::exchange(FInternalCall, true);
    Item->setText(Q(FScreen.ChosenRow(Item->row())[QuantityColumn]));
    FInternalCall = internal;
  });
  // This selection model came with setModel in Grid. Giving the view another model later would
  // replace it and leave this connection without effect; clearing the rows does not.
  connect(SGSelections->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { FitSelectionGrid(); });
  // A press on either label refreshes both of them.
  URLLabelDoc->OnPressed = [this] { FetchLinks(); };
  URLLabelVisual->OnPressed = [this] { FetchLinks(); };
}

void TFrameNewELComponent::InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) {
  TSelectionFrame::InitFrame(ASelection, ApplySelections);
  PanelCodeNum->hide();
  auto* selection = dynamic_cast<TELSelection*>(ASelection);
  if (selection == nullptr)
    return;
  FScreen.Init(*selection);
  LblNoTable->setVisible(!FScreen.HasTable());
  BtnAdd->setEnabled(FScreen.HasTable());
  // Clearing the box and adding the first name both move its current index, which would otherwise
  // start FamilyChanged while the list is incomplete.
  FInternalCall = true;
  CBProductFamily->clear();
  for (const std::string& name : FScreen.FamilyNames())
    CBProductFamily->addItem(Q(name));
  FInternalCall = false;
  FillSelections();
  // The box normally stands on 0 already after filling, so no signal can be relied on; the signal
  // is muted and the first family loaded by a direct call, exactly once.
  if (CBProductFamily->count() > 0) {
    FInternalCall = true;
    CBProductFamily->setCurrentIndex(0);
    FInternalCall = false;
    FamilyChanged(0);
  }
}

void TFrameNewELComponent::FamilyChanged(int Index) {
  // The family has to be set first, because FillProducts reads columns, rows, picture and text
  // from FScreen.
  FScreen.ChooseFamily(Index);
  FillProducts();
}

void TFrameNewELComponent::FillProducts() {
  // Removes the headers as well, so they are set anew from the columns of the family.
  FProducts->clear();
  const std::vector<std::string>& columns = FScreen.ProductColumns();
  QStringList headers;
  for (const std::string& column : columns)
    headers << Q(column);
  FProducts->setHorizontalHeaderLabels(headers);
  for (int r = 0; r < FScreen.ProductCount(); ++r) {
    QList<QStandardItem*> row;
    for (const std::string& text : FScreen.ProductRow(r)) {
      auto* item = new QStandardItem(Q(text));
      // The whole text of a cell too narrow for it.
      item->setToolTip(Q(text));
      row << item;
    }
    FProducts->appendRow(row);
  }
  if (const TELProductFamily* family = FScreen.Family(); family != nullptr && family->DBProductFamily != nullptr) {
    const QImage picture = FamilyPicture(family->DBProductFamily->Picture);
    ImageFamily->setPixmap(QPixmap::fromImage(picture));
    // Without a picture the label shrinks to nothing and the description gets its space.
    ImageFamily->setFixedHeight(picture.isNull() ? 0 : picture.height());
    MemoProductDescription->setPlainText(Q(family->DBProductFamily->Description));
  }
  SGProducts->resizeColumnsToContents();
  // No column grows wider than the widest attribute header.
  int widest = 0;
  // The first three columns are not measured. With a widest header of 80 pixels the limit is 96: a
  // column of 200 is cut to 96, one of 60 stays. With three columns or fewer the width stays 0 and
  // the limit is skipped, as it would squeeze every column to 16.
  for (std::size_t c = 3; c < columns.size(); ++c)
    widest = std::max(widest, SGProducts->fontMetrics().horizontalAdvance(Q(columns[c])));
  if (widest > 0)
    for (int c = 0; c < FProducts->columnCount(); ++c)
      SGProducts->setColumnWidth(c, std::min(SGProducts->columnWidth(c), widest + 4 + 12));
}

void TFrameNewELComponent::FillSelections() {
  // The former value is put back at the end instead of false, so a caller that has already raised
  // the flag keeps it raised.
  const bool internal = std::exchange(FInternalCall, true);
  // Has to be read before the model is cleared, which loses the current row.
  const int current = SelectedChosenRow();
  FSelections->clear();
  QStringList headers;
  for (const std::string& column : TELControlsScreen::ChosenColumns())
    headers << Q(column);
  FSelections->setHorizontalHeaderLabels(headers);
  for (int r = 0; r < FScreen.ChosenCount(); ++r) {
    // A row may stand without an entry behind it; it is shown and can be selected, but its
    // quantity cannot be edited.
    const bool filled = FScreen.ChosenEntry(r) != nullptr;
    QList<QStandardItem*> row;
    int column = 0;
    for (const std::string& text : FScreen.ChosenRow(r)) {
      auto* item = new QStandardItem(Q(text));
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      if (column == QuantityColumn && filled)
        flags |= Qt::ItemIsEditable;
      item->setFlags(flags);
      row << item;
      ++column;
    }
    FSelections->appendRow(row);
  }
  // The position is restored, not the entry. Deleting row 1 of 3 selects the one that moved up
  // into row 1; deleting row 2, the last, leaves 2 rows and nothing selected.
  if (current >= 0 && current < FSelections->rowCount())
    SGSelections->selectRow(current);
  FInternalCall = internal;
  // Called directly because no row change is signalled when no row gets selected, yet the width
  // and the link panel still have to follow.
  FitSelectionGrid();
}

// Gives -1 when no row is current. FitSelectionGrid and FetchLinks pass that on unchecked, so
// ChosenEntry has to cope with it.
int TFrameNewELComponent::SelectedChosenRow() const {
  const QModelIndex current = SGSelections->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TFrameNewELComponent::FitSelectionGrid() {
  SGSelections->resizeColumnsToContents();
  int width = 0;
  for (int c = 0; c < FSelections->columnCount(); ++c)
    width += SGSelections->columnWidth(c);
  // The grid is made just wide enough for its columns and a vertical scroll bar, leaving the rest
  // to the links. Columns totalling 350 with a bar of 16 give 371.
  SGSelections->setFixedWidth(width + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 5);
  PanelCodeNum->setVisible(FScreen.ChosenEntry(SelectedChosenRow()) != nullptr);
}

void TFrameNewELComponent::AddSelected() {
  const QModelIndex current = SGProducts->currentIndex();
  if (!current.isValid())
    return;
  FScreen.Add(current.row());
  FillSelections();
}

void TFrameNewELComponent::DeleteSelected() {
  const int row = SelectedChosenRow();
  if (row < 0)
    return;
  FScreen.Remove(row);
  FillSelections();
}

void TFrameNewELComponent::FetchLinks() {
  const int row = SelectedChosenRow();
  if (FScreen.ChosenEntry(row) == nullptr)
    return;
  setCursor(Qt::WaitCursor);
  FScreen.FetchLinks(row);
  unsetCursor();
  // Captions and addresses are read only after FetchLinks has returned, as they describe the row
  // just fetched.
  URLLabelDoc->setText(Q(FScreen.DocumentsCaption()));
  URLLabelVisual->setText(Q(FScreen.VisualsCaption()));
  URLLabelDoc->URL = Q(FScreen.DocumentsURL());
  URLLabelVisual->URL = Q(FScreen.VisualsURL());
}

void TFrameNewELComponent::AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& /*ItemsToAdd*/) {
  auto* selection = dynamic_cast<TELSelection*>(Selection());
  // Without the table the page shows none of the entries, so it has nothing to print either.
  if (selection == nullptr || selection->Selections.Empty() || selection->Table == nullptr)
    return;
  // The cells come from the grid on screen, so FillSelections must have run for the current
  // entries.
  TGridCellTable cells = GridCellTableFromView(*SGSelections, false);
  auto band = std::make_unique<TAdvSGBand>();
  band->Header = selection->Table->ButtonText;
  band->FirstRow = 1;
  // The limits are inclusive and leave out row 0: a table of 4 rows prints 1 to 3. They are taken
  // before the cells are moved into the band, after which the table must not be read.
  band->LastRow = cells.RowCount() - 1;
  band->FirstCol = 0;
  band->LastCol = cells.ColCount() - 1;
  band->SetAdvSG(std::move(cells));
  band->Transpose = false;
  band->FixedCols = 0;
  band->SelectedRow = -1;
  band->SuggestedRow = -1;
  BandList.push_back(std::move(band));
}

} // namespace fp
