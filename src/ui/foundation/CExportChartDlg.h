#pragma once
// The dialog that writes the curves of a chart to a delimited text file: the user picks the
// delimiter (the spreadsheet's own is proposed) and whether the file opens afterwards. One dialog
// is made at start-up; a screen hands it its chart and shows it.

#include <QDialog>

#include <memory>
#include <vector>

#include "ui/foundation/UChartSeriesExport.h"

class QButtonGroup;
class QChart;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace fp {

// The dynamic property of a chart series that carries its tag; series tagged 1 (the vertical
// segments at a choked opening) are left out of the export.
inline constexpr const char* ChartSeriesTagProperty = "fpSeriesTag";

// The curves of Chart (its line, spline and point series, in chart order) as the export reads
// them; other kinds of series are not curves and are left out.
std::vector<TChartSeriesData> ChartSeriesOf(const QChart& Chart);

class TExportChartDlg : public QDialog {
  Q_OBJECT
public:
  // Uses the program's list separator as the spreadsheet's delimiter.
  explicit TExportChartDlg(QWidget* Parent = nullptr);
  ~TExportChartDlg() override;

  // The chart to export (not owned); set before the dialog is shown.
  void SetChart(const QChart* Chart) { FChart = Chart; }
  // Replace the save-file dialog and the opening of the written file (tests; the defaults are
  // the desktop's file dialog and file opener).
  void SetFileChooser(TExportChartPresenter::TChooseFile Choose) { FChoose = std::move(Choose); }
  void SetFileOpener(TExportChartPresenter::TOpenFile Open) { FOpen = std::move(Open); }

  TExportChartPresenter& Presenter() { return FPresenter; }
  QRadioButton* RadioButton(TDelimiterChoice Choice) const;
  QLineEdit* EditOther() const { return FEditOther; }
  QCheckBox* OpenFileCheck() const { return FOpenFile; }
  QPushButton* ExportButton() const { return FExport; }
  // What the last export did.
  TExportChartPresenter::TExportResult LastResult() const { return FLastResult; }

private:
  void ChoiceClicked();
  void ExportClicked();

  TExportChartPresenter FPresenter;
  const QChart* FChart = nullptr;
  TExportChartPresenter::TChooseFile FChoose;
  TExportChartPresenter::TOpenFile FOpen;
  TExportChartPresenter::TExportResult FLastResult = TExportChartPresenter::TExportResult::erCancelled;
  QButtonGroup* FChoices;
  QLineEdit* FEditOther;
  QCheckBox* FOpenFile;
  QPushButton* FExport;
};

// The process-wide dialog; raises EFrostplannerError before start-up made one.
TExportChartDlg& ExportChartDlg();
// Installs the dialog (start-up), nullptr removes it (before the application object goes).
void SetExportChartDlg(std::unique_ptr<TExportChartDlg> Dialog);

} // namespace fp
