#pragma once
// The products-and-refrigerants overview: which product family is approved for which
// refrigerant, as a coloured matrix with its legend, and its export to a spreadsheet workbook
// that then opens in the desktop's program for it. The matrix is built by
// BuildProductRefrigTable; this dialog shows and exports it.

#include <QDialog>

#include <functional>
#include <string>

#include "app/CProductRefrigOverview.h"
#include "ui/foundation/UResultTable.h"

class QLabel;
class QPushButton;
class QTableView;

namespace fp {

class TCellTableModel;

class TProductRefrigDlg : public QDialog {
  Q_OBJECT
public:
  explicit TProductRefrigDlg(QWidget* Parent = nullptr);

  // Fills the matrix from the preference set's families, its valve-station flag and the
  // compressor models the user may see.
  void FillGrid(const TProductRefrigSources& Sources);
  const TGridCellTable& Table() const { return FTable.Cells; }

  // The workbook to write; an empty name cancels. The default asks with the save dialog (which
  // asks before it overwrites). Tests answer.
  std::function<QString()> GetSaveFileName;
  // The date in the title of the export; the default is today in the locale's short format.
  std::function<std::string()> Today;
  // Writes the workbook to FileName and opens it with the desktop handler; a file that cannot be
  // written is reported. True when written.
  bool ExportTo(const QString& FileName);
  void BtnExportTableClick();

  QSize sizeHint() const override;

  QWidget* PanelTop = nullptr;
  QLabel* ShapeGreen = nullptr;
  QLabel* LblGreen = nullptr;
  QLabel* ShapeYellow = nullptr;
  QLabel* LblYellow = nullptr;
  QLabel* ShapeRed = nullptr;
  QLabel* LblRed = nullptr;
  QTableView* SGProductRefrig = nullptr;
  QWidget* PanelBottom = nullptr;
  QLabel* LblReference = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* BtnExportTable = nullptr;

private:
  TResultTable FTable;
  TCellTableModel* FModel = nullptr;
};

} // namespace fp
