/*
 * Turns the contents of a grid into a table of cells and writes it to a spreadsheet workbook,
 * started from a context menu. The menu command gets a name from GetSaveFileName and passes it to
 * ExportToFile, which settles what happens to an existing file, collects the cells through Cells
 * or GridCellTableFromView, and writes them directly or by way of a temporary workbook that
 * Converter adds to the existing one. Exceptions derived from std::exception during collecting or
 * writing become a message and a false result, while cancelled work returns false silently.
 */
#include "ui/foundation/UGridExportMenu.h"

#include <QApplication>
#include <QBrush>
#include <QBuffer>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QStyle>
#include <QTableView>
#include <QUrl>

#include <exception>
#include <string>
#include <vector>

#include "model/UUserInteraction.h"
#include "properties/UAsideFolder.h"
#include "properties/UExceptions.h"
#include "properties/UTranslate.h"
#include "session/CProductVersionHandler.h"
#include "session/UGridExport.h"
#include "ui/foundation/UExportStartFile.h"
#include "ui/foundation/ULongWork.h"

namespace fp {

namespace {

// A model may answer a colour role with a brush or with a plain colour. An empty answer leaves the
// colour invalid, so the cell gets none.
std::optional<TCellColor> ColorOf(const QVariant& Value) {
  QColor color;
  if (Value.canConvert<QBrush>() && Value.userType() == QMetaType::QBrush)
    color = Value.value<QBrush>().color();
  else if (Value.canConvert<QColor>())
    color = Value.value<QColor>();
  if (!color.isValid())
    return std::nullopt;
  // The mask drops the alpha byte and leaves red in the highest of the three: opaque red
  // 0xFFFF0000 becomes 0xFF0000.
  return static_cast<TCellColor>(color.rgb() & 0xFFFFFF);
}

// Accepts the three picture types tested here. Other decorations, such as a plain colour, leave
// the pixmap null and give an empty string. An icon has no single size of its own, so it is drawn
// at 16 by 16.
std::string PngOf(const QVariant& Decoration) {
  QPixmap pixmap;
  if (Decoration.userType() == QMetaType::QPixmap)
    pixmap = Decoration.value<QPixmap>();
  else if (Decoration.userType() == QMetaType::QImage)
    pixmap = QPixmap::fromImage(Decoration.value<QImage>());
  else if (Decoration.userType() == QMetaType::QIcon)
    pixmap = Decoration.value<QIcon>().pixmap(16, 16);
  if (pixmap.isNull())
    return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  pixmap.save(&buffer, "PNG");
  return bytes.toStdString();
}

void TakeCell(TGridCell& Cell, const QAbstractItemModel& Model, const QModelIndex& Index, bool WithPictures) {
  Cell.Text = Model.data(Index, Qt::DisplayRole).toString().toStdString();
  const QVariant font = Model.data(Index, Qt::FontRole);
  // Without a font from the model the cell keeps the settings it came with.
  if (font.isValid()) {
    Cell.Bold = font.value<QFont>().bold();
    Cell.Italic = font.value<QFont>().italic();
  }
  Cell.FontColor = ColorOf(Model.data(Index, Qt::ForegroundRole));
  Cell.FillColor = ColorOf(Model.data(Index, Qt::BackgroundRole));
  Cell.WordWrap = Cell.Text.find('\n') != std::string::npos;
  if (WithPictures)
    Cell.PngImage = PngOf(Model.data(Index, Qt::DecorationRole));
}

// A header is bold whatever font the model names for it, and takes neither colours nor a picture
// from the model.
void TakeHeader(TGridCell& Cell, const QAbstractItemModel& Model, int Section, Qt::Orientation Orientation) {
  Cell.Text = Model.headerData(Section, Orientation, Qt::DisplayRole).toString().toStdString();
  Cell.Bold = true;
  Cell.WordWrap = Cell.Text.find('\n') != std::string::npos;
}

} // namespace

TAdvSGExportToExcelMenu::TAdvSGExportToExcelMenu(QAbstractItemView* SG) : FGrid(SG) {
  FMenu = new QMenu(SG);
  QAction* action = FMenu->addAction(QString::fromStdString(fp::tr("Export to spreadsheet...")));
  connect(action, &QAction::triggered, this, &TAdvSGExportToExcelMenu::ExportToExcel);
  SG->setContextMenuPolicy(Qt::CustomContextMenu);
  // Drops every receiver of this signal, otherwise a menu connected earlier would pop up together
  // with this one.
  disconnect(SG, &QWidget::customContextMenuRequested, nullptr, nullptr);
  QPointer<QMenu> menu = FMenu;
  // The menu is the context object, so the connection ends with it. The position arrives in the
  // viewport's coordinates, hence the mapping through the viewport and not the grid.
  connect(SG, &QWidget::customContextMenuRequested, FMenu, [SG, menu](const QPoint& At) {
    if (menu)
      menu->popup(SG->viewport()->mapToGlobal(At));
  });

  GetSaveFileName = [this]() -> QString {
    QFileDialog dialog(FGrid, QString::fromStdString(fp::tr("Export to spreadsheet")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QString::fromStdString(fp::tr("Spreadsheet (*.xlsx)")));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // A StartFile set on this object goes before the program-wide source.
    const std::string startFile = StartFile ? StartFile() : CurrentExportStartFile("xlsx");
    if (!startFile.empty()) {
      const QFileInfo start(QString::fromStdString(startFile));
      dialog.setDirectory(start.absolutePath());
      dialog.selectFile(start.fileName());
    }
    // The export asks itself before it overwrites, after testing whether the file is in use.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return {};
    return dialog.selectedFiles().constFirst();
  };
  OpenExportedFile = [](const QString& FileName) { QDesktopServices::openUrl(QUrl::fromLocalFile(FileName)); };
}

// If the grid was destroyed first, its child menu went with it and FMenu is null, which delete
// accepts.
TAdvSGExportToExcelMenu::~TAdvSGExportToExcelMenu() {
  // The menu belongs to the grid, but its command would run an export without this object.
  delete FMenu.data();
}

void TAdvSGExportToExcelMenu::ExportToExcel() {
  if (!GetSaveFileName)
    return;
  const QString fileName = GetSaveFileName();
  if (!fileName.isEmpty())
    ExportToFile(fileName);
}

bool TAdvSGExportToExcelMenu::ExportToFile(const QString& FileName) {
  // FGrid becomes null when the view is destroyed, so a late call ends here.
  if (!FGrid || FGrid->model() == nullptr)
    return false;
  const std::string name = FileName.toStdString();
  // Tested before the question below, so the user is not asked about a file that cannot be written
  // anyway.
  if (FileIsInUse(name)) {
    UserInteraction().Notify(TMessageKind::mkError, "",
                             fp::tr("File is already in use. Close program using the file (spreadsheet program) and "
                                    "try exporting again."));
    return false;
  }
  bool addSheet = false;
  if (QFileInfo::exists(FileName)) {
    // Adding a sheet is offered only where LibreOffice can do it.
    const bool canAdd = Converter.CanAddSheet();
    std::vector<std::string> lines{fp::tr("File already exists."), fp::tr("Press <Yes> to overwrite file.")};
    std::vector<std::string> answers{fp::tr("Yes")};
    if (canAdd) {
      lines.push_back(fp::tr("Press <No> to add table to existing file in a new Sheet."));
      answers.push_back(fp::tr("No"));
    }
    lines.push_back(fp::tr("Press <Cancel> to cancel operation."));
    answers.push_back(fp::tr("Cancel"));
    std::string text;
    for (const std::string& line : lines)
      text += line + "\n   ";
    // Cancel is the last answer, so its index depends on the choices offered. With the sheet
    // offered the answers are Yes 0, No 1, Cancel 2. Without it they are Yes 0, Cancel 1, and a 1
    // then returns before it could be taken for adding a sheet.
    const int cancel = static_cast<int>(answers.size()) - 1;
    const int answer = UserInteraction().Choose(TMessageKind::mkConfirmation, "", text, answers, cancel);
    if (answer < 0 || answer == cancel)
      return false;
    addSheet = answer == 1;
  }
  TGridWorkbookOptions options;
  options.ExportImages = ExportImages;
  options.UseStandardColorPalette = UseExcelStandardColorPalette;
  try {
    const auto* table = qobject_cast<const QTableView*>(FGrid.data());
    // Cells takes precedence even for a table view. A view of another kind without Cells yields an
    // empty table.
    const TGridCellTable cells =
        Cells ? Cells(ExportImages) : (table != nullptr ? GridCellTableFromView(*table, ExportImages) : TGridCellTable());
    if (addSheet) {
      // The table as a workbook of its own, which LibreOffice copies into the existing one.
      const TAsideFolder aside;
      // Thrown inside the try block, so the handler below shows the reason and the existing
      // workbook has not been touched.
      if (!aside.Valid())
        throw EFileWriteError("No temporary folder for \"" + name + "\" (" + aside.Why() + ")");
      const QString tableFile = QString::fromStdString(aside.FilePath("Table.xlsx"));
      WriteGridWorkbook(cells, tableFile.toStdString(), options);
      Converter.AddSheet(FGrid ? FGrid->window() : nullptr, FileName, tableFile);
    } else {
      WriteGridWorkbook(cells, name, options);
    }
  } catch (const EWorkCancelled&) {
    return false;
  } catch (const std::exception& Error) {
    UserInteraction().Notify(TMessageKind::mkError, "", Error.what());
    return false;
  }
  // Reached only after a successful write; how the opening turns out does not change the result.
  if (ExportShowInExcel && OpenExportedFile)
    OpenExportedFile(FileName);
  return true;
}

// Reads the whole model, hidden rows and columns included. Model cells are shifted by the headers
// shown: with both visible, row 0, column 0 of the model lands in row 1, column 1 of the table,
// and the corner cell receives no text.
TGridCellTable GridCellTableFromView(const QTableView& View, bool WithPictures) {
  const QAbstractItemModel* model = View.model();
  if (model == nullptr)
    return {};
  const int headRows = View.horizontalHeader()->isHidden() ? 0 : 1;
  const int headCols = View.verticalHeader()->isHidden() ? 0 : 1;
  const int rows = model->rowCount();
  const int cols = model->columnCount();
  TGridCellTable table(cols + headCols, rows + headRows);

  // The widths are in table column order, so the header column's must be pushed first or each
  // later width would belong to the column before it.
  if (headCols > 0)
    table.ColumnWidths.push_back(View.verticalHeader()->width());
  // Qt reports a width of 0 for a hidden column, so the default section size stands in for it.
  for (int c = 0; c < cols; ++c)
    table.ColumnWidths.push_back(View.isColumnHidden(c) ? View.horizontalHeader()->defaultSectionSize()
                                                        : View.columnWidth(c));
  if (headRows > 0)
    for (int c = 0; c < cols; ++c)
      TakeHeader(table.Cell(c + headCols, 0), *model, c, Qt::Horizontal);
  for (int r = 0; r < rows; ++r) {
    if (headCols > 0)
      TakeHeader(table.Cell(0, r + headRows), *model, r, Qt::Vertical);
    for (int c = 0; c < cols; ++c) {
      TakeCell(table.Cell(c + headCols, r + headRows), *model, model->index(r, c), WithPictures);
      const int colSpan = View.columnSpan(r, c);
      const int rowSpan = View.rowSpan(r, c);
      // Qt reports a span for each cell it covers, not only for its top left one. Without the
      // second test the covered cells would ask for merges of their own.
      if ((colSpan > 1 || rowSpan > 1) && !table.IsMergedAway(c + headCols, r + headRows)) {
        try {
          // Cut to the model's edge: with 4 columns, a span of 3 starting at column 2 merges 2.
          table.MergeCells(c + headCols, r + headRows, std::min(colSpan, cols - c), std::min(rowSpan, rows - r));
        } catch (const EListError&) {
          // A span that overlaps another one stays unmerged; its cells keep their texts.
        }
      }
    }
  }
  return table;
}

// Sums the data columns alone; the vertical header and the frame are not counted, so a caller
// needing room for them passes it in Extra. Without a model the columns add nothing.
int GridTotalWidth(const QTableView& Grid, bool AddScrollBar, int Extra) {
  int width = 0;
  for (int c = 0; Grid.model() != nullptr && c < Grid.model()->columnCount(); ++c)
    width += Grid.columnWidth(c);
  if (AddScrollBar)
    width += Grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Grid);
  return width + Extra;
}

} // namespace fp
