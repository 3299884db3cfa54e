#pragma once
// The right-click menu of a result grid with its one command, "Export to spreadsheet...": the
// grid's cells, with their look, go to a new spreadsheet workbook the user names. Also the width a
// grid needs to show all its columns.

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTableView>

#include <functional>
#include <string>

#include "session/UGridCellTable.h"
#include "ui/foundation/UOfficeConverter.h"

namespace fp {

class TAdvSGExportToExcelMenu : public QObject {
  Q_OBJECT
public:
  // Gives SG a right-click menu (owned by SG, replacing any other) whose command runs
  // ExportToExcel. The screen that creates the object owns it. A table view is exported as it
  // shows its cells; any other view (a tree of candidates) through Cells.
  explicit TAdvSGExportToExcelMenu(QAbstractItemView* SG);
  ~TAdvSGExportToExcelMenu() override;

  // Asks for the file, then exports (ExportToFile); nothing when the user cancels.
  void ExportToExcel();
  // Exports to FileName: a file in use (read-only, locked, open in an office program) is left
  // alone with a message; for an existing file the user chooses between overwriting it, adding
  // the table to it as a new sheet (offered only where LibreOffice can add it, see Converter) and
  // cancelling. True when written.
  bool ExportToFile(const QString& FileName);

  QMenu* Menu() const { return FMenu; }

  // Adds a table to an existing workbook; LibreOffice where installed.
  TOfficeConverter Converter{TOfficeConverter::FindProgram()};
  bool ExportImages = false;
  bool UseExcelStandardColorPalette = false;
  // Opens the written workbook in the desktop's program for it.
  bool ExportShowInExcel = true;

  // The save dialog (filter "Spreadsheet (*.xlsx)"); an empty name cancels. Tests put their own.
  std::function<QString()> GetSaveFileName;
  // The file the save dialog proposes (a full name); none: the dialog's own choice.
  std::function<std::string()> StartFile;
  // Opens a written workbook; the desktop's program by default. Tests put their own.
  std::function<void(const QString& FileName)> OpenExportedFile;
  // The cells to export (WithPictures as ExportImages), for grids whose rows the view does not
  // list flat; none: the table view's own cells.
  std::function<TGridCellTable(bool WithPictures)> Cells;

private:
  QPointer<QAbstractItemView> FGrid;
  QPointer<QMenu> FMenu;
};

// The cells of View as its model shows them, with the header row (and the header column) where
// the view shows them, merged ranges, column widths, fonts and colours, and the pictures of the
// cells when WithPictures.
TGridCellTable GridCellTableFromView(const QTableView& View, bool WithPictures);

// The width of all columns of Grid, plus the width of a scroll bar when AddScrollBar, plus Extra.
int GridTotalWidth(const QTableView& Grid, bool AddScrollBar, int Extra);

} // namespace fp
