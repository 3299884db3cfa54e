#pragma once
// The developers' chart editor: a small dialog over a chart that changes it while it shows, for
// looking at a chart in another light (titles, the axes and their ranges, each series' visibility,
// colour and width, the legend). Only a developer build offers it; nothing it changes is saved.

#include <QDialog>

#include <vector>

class QChart;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLineEdit;
class QAbstractSeries;
class QValueAxis;

namespace fp {

class TChartEditorDlg : public QDialog {
  Q_OBJECT
public:
  // Edits Chart (not owned; it must outlive the dialog) from the values it has now.
  explicit TChartEditorDlg(QChart& Chart, QWidget* Parent = nullptr);

  // The widgets, by what they change (also named: "EdtTitle", "EdtAxisTitle<i>", "EdtAxisMin<i>",
  // "EdtAxisMax<i>", "CBSeriesVisible<i>", "EdtSeriesColor<i>", "EdtSeriesWidth<i>",
  // "CBLegendVisible", "CBLegendPosition").
  QLineEdit* EdtTitle = nullptr;
  struct TAxisRow {
    QValueAxis* Axis = nullptr;
    QLineEdit* Title = nullptr;
    QDoubleSpinBox* Min = nullptr;
    QDoubleSpinBox* Max = nullptr;
  };
  std::vector<TAxisRow> Axes;
  struct TSeriesRow {
    QAbstractSeries* Series = nullptr;
    QCheckBox* Visible = nullptr;
    // A colour name ("#d02020", "red"); a text that names none leaves the colour as it is.
    QLineEdit* Color = nullptr;
    QDoubleSpinBox* Width = nullptr;
  };
  std::vector<TSeriesRow> Series;
  QCheckBox* CBLegendVisible = nullptr;
  QComboBox* CBLegendPosition = nullptr;

private:
  void AddSeriesRow(QAbstractSeries& Series, int Index, QGridLayout& Grid);

  QChart& FChart;
};

// Opens the editor over Chart, window-modal to Parent, and leaves it open (it deletes itself
// when closed); answers it.
TChartEditorDlg* ShowChartEditor(QChart& Chart, QWidget* Parent);

} // namespace fp
