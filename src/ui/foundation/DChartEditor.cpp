/*
 * Builds a dialog whose fields write straight into a live chart: each accepted edit reaches the
 * title, axis, series or legend at once, so there is nothing to apply or cancel at the end. The
 * constructor fills every field from the chart before connecting it, so opening the dialog changes
 * nothing. The connections hold plain pointers to the axes and series, which must therefore stay
 * alive as long as the dialog can be edited. Small helpers hide the difference between point-based
 * and area series from the row code.
 */
#include "ui/foundation/DChartEditor.h"

#include <QAreaSeries>
#include <QChart>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QXYSeries>

#include <string>
#include <utility>

#include "properties/UTranslate.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

// Numbers start at 0, so the first axis gets "EdtAxisMin0".
QString Named(const char* Name, int Index) { return QString::fromLatin1(Name) + QString::number(Index); }

QDoubleSpinBox* RangeBox(double Value, QWidget* Parent) {
  auto* box = new QDoubleSpinBox(Parent);
  box->setDecimals(2);
  // The range has to be set before the value: a new spin box stops at 99.99 and would cut an axis
  // end of 250 down to that.
  box->setRange(-1e9, 1e9);
  box->setValue(Value);
  // Without keyboard tracking the value is reported when the entry is finished, not at each key.
  // Typing 150 would otherwise rescale the axis to 1 and 15 on the way.
  box->setKeyboardTracking(false);
  return box;
}

// Line, spline and scatter series are all QXYSeries. An area series answers with its border
// colour, the same one SetSeriesColor writes. Other kinds give an invalid colour, whose name reads
// "#000000" in the field.
QColor SeriesColor(const QAbstractSeries& Series) {
  if (const auto* xy = qobject_cast<const QXYSeries*>(&Series))
    return xy->color();
  if (const auto* area = qobject_cast<const QAreaSeries*>(&Series))
    return area->borderColor();
  return {};
}

// Series kinds without a pen known here read as 0.
double SeriesWidth(const QAbstractSeries& Series) {
  if (const auto* xy = qobject_cast<const QXYSeries*>(&Series))
    return xy->pen().widthF();
  if (const auto* area = qobject_cast<const QAreaSeries*>(&Series))
    return area->pen().widthF();
  return 0.0;
}

void SetSeriesColor(QAbstractSeries& Series, const QColor& Color) {
  if (auto* xy = qobject_cast<QXYSeries*>(&Series)) {
    // The pen is copied and changed, so its width and style survive the new colour.
    QPen pen = xy->pen();
    pen.setColor(Color);
    xy->setPen(pen);
    // Pen and colour are both set because a scatter series draws its outline with the pen but
    // fills its markers with its colour.
    xy->setColor(Color);
  } else if (auto* area = qobject_cast<QAreaSeries*>(&Series)) {
    // Only the border changes; the fill of the area keeps its brush.
    area->setBorderColor(Color);
  }
}

// Changes the width alone, on a copy of the pen, so colour and style stay. Series that are neither
// kind are left untouched.
void SetSeriesWidth(QAbstractSeries& Series, double Width) {
  if (auto* xy = qobject_cast<QXYSeries*>(&Series)) {
    QPen pen = xy->pen();
    pen.setWidthF(Width);
    xy->setPen(pen);
  } else if (auto* area = qobject_cast<QAreaSeries*>(&Series)) {
    QPen pen = area->pen();
    pen.setWidthF(Width);
    area->setPen(pen);
  }
}

} // namespace

TChartEditorDlg::TChartEditorDlg(QChart& Chart, QWidget* Parent) : QDialog(Parent), FChart(Chart) {
  setObjectName(QStringLiteral("ChartEditorDlg"));
  setWindowTitle(Q(fp::tr("Chart editor")));
  auto* layout = new QVBoxLayout(this);

  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(new QLabel(Q(fp::tr("Title")), this));
  EdtTitle = new QLineEdit(Chart.title(), this);
  EdtTitle->setObjectName(QStringLiteral("EdtTitle"));
  titleRow->addWidget(EdtTitle, 1);
  layout->addLayout(titleRow);
  connect(EdtTitle, &QLineEdit::textChanged, this, [this](const QString& Text) { FChart.setTitle(Text); });

  // The axes: title and range of each.
  auto* axesBox = new QGroupBox(Q(fp::tr("Axes")), this);
  auto* axesGrid = new QGridLayout(axesBox);
  axesGrid->addWidget(new QLabel(Q(fp::tr("Title")), axesBox), 0, 0);
  axesGrid->addWidget(new QLabel(Q(fp::tr("Minimum")), axesBox), 0, 1);
  axesGrid->addWidget(new QLabel(Q(fp::tr("Maximum")), axesBox), 0, 2);
  // Counts the rows made, not the chart's axes. If the first of three axes is not a value axis,
  // the other two still become rows 0 and 1.
  int index = 0;
  for (QAbstractAxis* abstract : Chart.axes()) {
    auto* axis = qobject_cast<QValueAxis*>(abstract);
    // Only value axes have the numeric ends these boxes edit, so the others get no row.
    if (axis == nullptr)
      continue;
    TAxisRow row{axis, new QLineEdit(axis->titleText(), axesBox), RangeBox(axis->min(), axesBox),
                 RangeBox(axis->max(), axesBox)};
    row.Title->setObjectName(Named("EdtAxisTitle", index));
    row.Min->setObjectName(Named("EdtAxisMin", index));
    row.Max->setObjectName(Named("EdtAxisMax", index));
    // Grid row 0 holds the headings, hence the shift by one.
    axesGrid->addWidget(row.Title, index + 1, 0);
    axesGrid->addWidget(row.Min, index + 1, 1);
    axesGrid->addWidget(row.Max, index + 1, 2);
    connect(row.Title, &QLineEdit::textChanged, this, [axis](const QString& Text) { axis->setTitleText(Text); });
    // A range whose ends cross is no range: the chart keeps the one it has.
    const auto setRange = [axis, min = row.Min, max = row.Max] {
      // Both boxes are read each time, so a range can be moved in two steps. From 10..50, entering
      // 60 as minimum changes nothing yet; entering 100 as maximum then sets 60..100.
      if (min->value() < max->value())
        axis->setRange(min->value(), max->value());
    };
    connect(row.Min, &QDoubleSpinBox::valueChanged, this, setRange);
    connect(row.Max, &QDoubleSpinBox::valueChanged, this, setRange);
    Axes.push_back(row);
    ++index;
  }
  layout->addWidget(axesBox);

  // The series: many on an envelope chart, so they scroll.
  auto* seriesBox = new QGroupBox(Q(fp::tr("Series")), this);
  auto* seriesLayout = new QVBoxLayout(seriesBox);
  auto* scroll = new QScrollArea(seriesBox);
  scroll->setWidgetResizable(true);
  auto* seriesPanel = new QWidget(scroll);
  auto* seriesGrid = new QGridLayout(seriesPanel);
  seriesGrid->addWidget(new QLabel(Q(fp::tr("Visible")), seriesPanel), 0, 0);
  seriesGrid->addWidget(new QLabel(Q(fp::tr("Colour")), seriesPanel), 0, 1, 1, 2);
  seriesGrid->addWidget(new QLabel(Q(fp::tr("Width")), seriesPanel), 0, 3);
  const QList<QAbstractSeries*> series = Chart.series();
  for (int i = 0; i < series.size(); ++i)
    AddSeriesRow(*series[i], i, *seriesGrid);
  // The empty row below the last series takes the spare height and keeps the rows together at the
  // top. With 3 series in rows 1 to 3, that is row 4.
  seriesGrid->setRowStretch(static_cast<int>(series.size()) + 1, 1);
  scroll->setWidget(seriesPanel);
  seriesLayout->addWidget(scroll);
  layout->addWidget(seriesBox, 1);

  // The legend.
  auto* legendRow = new QHBoxLayout;
  CBLegendVisible = new QCheckBox(Q(fp::tr("Show legend")), this);
  CBLegendVisible->setObjectName(QStringLiteral("CBLegendVisible"));
  CBLegendVisible->setChecked(Chart.legend()->isVisible());
  CBLegendPosition = new QComboBox(this);
  CBLegendPosition->setObjectName(QStringLiteral("CBLegendPosition"));
  const std::pair<std::string, Qt::Alignment> positions[] = {{fp::tr("Top"), Qt::AlignTop},
                                                              {fp::tr("Bottom"), Qt::AlignBottom},
                                                              {fp::tr("Left"), Qt::AlignLeft},
                                                              {fp::tr("Right"), Qt::AlignRight}};
  for (const auto& [caption, alignment] : positions) {
    // The alignment travels as the entry's data, because the caption is translated and cannot be
    // mapped back.
    CBLegendPosition->addItem(Q(caption), static_cast<int>(alignment));
    // An alignment that matches none of the four leaves the first entry selected, without touching
    // the chart, as the box is not connected yet.
    if (Chart.legend()->alignment() == alignment)
      CBLegendPosition->setCurrentIndex(CBLegendPosition->count() - 1);
  }
  legendRow->addWidget(CBLegendVisible);
  legendRow->addWidget(new QLabel(Q(fp::tr("Position")), this));
  legendRow->addWidget(CBLegendPosition);
  legendRow->addStretch(1);
  layout->addLayout(legendRow);
  connect(CBLegendVisible, &QCheckBox::toggled, this, [this](bool On) { FChart.legend()->setVisible(On); });
  connect(CBLegendPosition, &QComboBox::currentIndexChanged, this, [this](int Index) {
    FChart.legend()->setAlignment(static_cast<Qt::Alignment>(CBLegendPosition->itemData(Index).toInt()));
  });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(Q(fp::tr("Close")));
  // The Close button has the reject role, so this is the signal it raises. Edits already made stay
  // in the chart.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(520, 560);
}

// Adds one line of controls to the grid, below the headings, and records it in Series. Index is
// the position in the chart's list and also numbers the object names.
void TChartEditorDlg::AddSeriesRow(QAbstractSeries& ASeries, int Index, QGridLayout& Grid) {
  // The controls must be children of the scrolled panel, not of the dialog, to move with it.
  QWidget* panel = Grid.parentWidget();
  // A series without a name is shown by its position counted from 1, so index 0 reads "Series 1".
  // The series itself is not renamed.
  const QString name = ASeries.name().isEmpty() ? Q(fp::tr("Series")) + " " + QString::number(Index + 1) : ASeries.name();
  TSeriesRow row{&ASeries, new QCheckBox(name, panel), new QLineEdit(SeriesColor(ASeries).name(), panel),
                 new QDoubleSpinBox(panel)};
  row.Visible->setObjectName(Named("CBSeriesVisible", Index));
  row.Visible->setChecked(ASeries.isVisible());
  row.Color->setObjectName(Named("EdtSeriesColor", Index));
  row.Width->setObjectName(Named("EdtSeriesWidth", Index));
  // Set before the value, which is cut to it: a pen of 25 shows as 20 here, yet the series keeps
  // its 25 until the box is changed.
  row.Width->setRange(0.0, 20.0);
  row.Width->setDecimals(1);
  row.Width->setValue(SeriesWidth(ASeries));
  auto* pick = new QPushButton(QStringLiteral("..."), panel);
  pick->setMaximumWidth(32);
  Grid.addWidget(row.Visible, Index + 1, 0);
  Grid.addWidget(row.Color, Index + 1, 1);
  Grid.addWidget(pick, Index + 1, 2);
  Grid.addWidget(row.Width, Index + 1, 3);
  QAbstractSeries* series = &ASeries;
  connect(row.Visible, &QCheckBox::toggled, this, [series](bool On) { series->setVisible(On); });
  connect(row.Color, &QLineEdit::textChanged, this, [series](const QString& Text) {
    // Runs at each key, so half-typed texts are skipped. A short form counts as complete, though:
    // on the way to "#d02020" the text "#d02" is already a colour and shows for a moment.
    if (const QColor color = QColor::fromString(Text); color.isValid())
      SetSeriesColor(*series, color);
  });
  connect(pick, &QPushButton::clicked, this, [this, edit = row.Color] {
    const QColor chosen = QColorDialog::getColor(QColor::fromString(edit->text()), this);
    // A cancelled colour dialog gives an invalid colour. A chosen one goes into the text field,
    // whose textChanged then colours the series, so both ways of entry share one path.
    if (chosen.isValid())
      edit->setText(chosen.name());
  });
  connect(row.Width, &QDoubleSpinBox::valueChanged, this, [series](double Width) { SetSeriesWidth(*series, Width); });
  Series.push_back(row);
}

TChartEditorDlg* ShowChartEditor(QChart& Chart, QWidget* Parent) {
  auto* dialog = new TChartEditorDlg(Chart, Parent);
  // The dialog frees itself on closing, so the pointer answered below is good only until then.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Returns at once instead of waiting for the dialog to close, so the caller goes on while the
  // chart is being edited.
  dialog->open();
  return dialog;
}

} // namespace fp
