/*
 * Shows the product and refrigerant matrix under a colour legend and writes it to a workbook on
 * request. The constructor lays out an empty grid, so FillGrid has to run before there is anything
 * to see or export. FillGrid keeps the cells in FTable, which the table model is given by address
 * and from which the export is built, so screen and workbook share one source. The Export button
 * asks GetSaveFileName for a name, completes its extension and passes it to ExportTo, which takes
 * the date from Today.
 */
#include "app/DProductRefrig.h"

#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "app/UDesktopLauncher.h"
#include "model/UUserInteraction.h"
#include "properties/UExceptions.h"
#include "properties/UTranslate.h"
#include "session/UGridExport.h"
#include "ui/foundation/UCellTableModel.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UExportStartFile.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UShownLocale.h"

namespace fp {

namespace {


constexpr int ShapeSize = 16;
constexpr TCellColor White = 0xFFFFFF;

// Color is written as six hexadecimal digits, red first and padded with zeros: 0x00FF00 becomes
// #00ff00. Without the padding it would come out as #ff00, which no longer names that colour.
QLabel* Shape(QWidget* Parent, TCellColor Color) {
  auto* shape = new QLabel(Parent);
  shape->setFixedSize(ShapeSize, ShapeSize);
  shape->setAutoFillBackground(true);
  shape->setStyleSheet(QStringLiteral("background-color: #%1; border: 1px solid #808080;")
                           .arg(static_cast<uint>(Color), 6, 16, QLatin1Char('0')));
  return shape;
}

} // namespace

TProductRefrigDlg::TProductRefrigDlg(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(Tr("Products and refrigerants overview"));
  auto* root = new QVBoxLayout(this);

  PanelTop = new QWidget(this);
  auto* legend = new QHBoxLayout(PanelTop);
  legend->setContentsMargins(0, 0, 0, 0);
  ShapeGreen = Shape(PanelTop, ProductRefrigGreen);
  LblGreen = new QLabel(Tr("Product approved"), PanelTop);
  ShapeYellow = Shape(PanelTop, ProductRefrigYellow);
  LblYellow = new QLabel(Tr("Product not specifically approved. Calculation is performed"), PanelTop);
  ShapeRed = Shape(PanelTop, ProductRefrigGrey);
  LblRed = new QLabel(Tr("Product not approved. Calculation is not performed"), PanelTop);
  // Each square is paired with its text here, so that the loop can keep the two together and put
  // the gap between entries but not before the first.
  const std::pair<QLabel*, QLabel*> entries[] = {{ShapeGreen, LblGreen}, {ShapeYellow, LblYellow}, {ShapeRed, LblRed}};
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    if (i > 0)
      legend->addSpacing(20);
    legend->addWidget(entries[i].first);
    legend->addWidget(entries[i].second);
  }
  legend->addStretch(1);
  root->addWidget(PanelTop);

  SGProductRefrig = new QTableView(this);
  FModel = new TCellTableModel(this);
  SGProductRefrig->setModel(FModel);
  SetUpResultGrid(*SGProductRefrig, 20);
  // The matrix is for reading: without selection no cell changes its colour under a click, and
  // without focus the keyboard stays with the two buttons.
  SGProductRefrig->setSelectionMode(QAbstractItemView::NoSelection);
  SGProductRefrig->setFocusPolicy(Qt::NoFocus);
  root->addWidget(SGProductRefrig, 1);

  PanelBottom = new QWidget(this);
  auto* bottom = new QHBoxLayout(PanelBottom);
  bottom->setContentsMargins(0, 0, 0, 0);
  LblReference = new QLabel(Tr("Refrigerant safety class according to ISO 817 or ANSI/ASHRAE 34"), PanelBottom);
  BtnExportTable = new QPushButton(Tr("Export"), PanelBottom);
  OKBtn = new QPushButton(Tr("OK"), PanelBottom);
  OKBtn->setDefault(true);
  bottom->addWidget(LblReference);
  bottom->addStretch(1);
  bottom->addWidget(BtnExportTable);
  bottom->addWidget(OKBtn);
  root->addWidget(PanelBottom);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnExportTable, &QPushButton::clicked, this, [this] { BtnExportTableClick(); });
  // Both functions are members with a default, so a caller can replace them after construction and
  // run the export without a dialog or with a fixed date.
  GetSaveFileName = [this] {
    return QFileDialog::getSaveFileName(this, Tr("Export"), QString::fromStdString(CurrentExportStartFile("xlsx")),
                                        Tr("Excel files (*.xlsx)"));
  };
  Today = [] { return ShortDateText(QDate::currentDate()).toStdString(); };
}

QSize TProductRefrigDlg::sizeHint() const { return {1280, 760}; }

void TProductRefrigDlg::FillGrid(const TProductRefrigSources& Sources) {
  FTable.Cells = BuildProductRefrigTable(Sources);
  // The colouring runs before the loop below, which then overwrites the colour of the head cells;
  // the other way round the white could be lost.
  ColourProductRefrigTable(FTable.Cells);
  FTable.FixedRows = ProductRefrigFixedRows;
  FTable.FixedCols = ProductRefrigFixedCols;
  // The head cells stand on white, as the legend's colours stand for the data cells only.
  for (int row = 0; row < FTable.Cells.RowCount(); ++row)
    for (int col = 0; col < FTable.Cells.ColCount(); ++col)
      if (row < FTable.FixedRows || col < FTable.FixedCols)
        FTable.Cells.Cell(col, row).FillColor = White;
  // Both limits lie one past the last index, so no cell reaches them: with 12 rows the last row is
  // 11 and the limit is 12.
  FTable.RightFromRow = FTable.Cells.RowCount();
  FTable.RightFromCol = FTable.Cells.ColCount();
  FModel->SetTable(&FTable);
  FitResultGrid(*SGProductRefrig, 4);
}

// The sheet is a table of its own, so the title and the widths added for the export leave the grid
// on screen as it is. An empty Today gives an empty date text.
bool TProductRefrigDlg::ExportTo(const QString& FileName) {
  TGridCellTable sheet = ProductRefrigExportTable(FTable.Cells, Today ? Today() : std::string(),
                                                  LblReference->text().toStdString());
  for (int col = 0; col < FTable.Cells.ColCount(); ++col)
    sheet.ColumnWidths.push_back(SGProductRefrig->columnWidth(col));
  // The file is opened after the writing has succeeded, and a failure to open it does not change
  // the result. Exceptions of other types than EFrostplannerError pass through to the caller.
  try {
    WriteGridWorkbook(sheet, FileName.toStdString());
  } catch (const EFrostplannerError& Error) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Error.what());
    return false;
  }
  DesktopLauncher().OpenUrl(QUrl::fromLocalFile(FileName).toString());
  return true;
}

void TProductRefrigDlg::BtnExportTableClick() {
  QString name = GetSaveFileName ? GetSaveFileName() : QString();
  if (name.isEmpty())
    return;
  // The test ignores case: "plan.XLSX" stays as it is, "plan" becomes "plan.xlsx" and "plan.xls"
  // becomes "plan.xls.xlsx".
  if (!name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
    name += QStringLiteral(".xlsx");
  ExportTo(name);
}

} // namespace fp
