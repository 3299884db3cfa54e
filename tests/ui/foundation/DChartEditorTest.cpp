// The developers' chart editor over a chart of two curves: every field starts from the chart and
// every change shows on the chart at once.

#include "ui/foundation/DChartEditor.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

namespace fp {
namespace {

// A chart of two named curves on value axes, as the program's charts are.
struct TTwoCurves {
  // The members are initialised before this body runs, so both axes exist here. The chart takes
  // ownership of each series and axis added to it; the pointers kept in the struct are for looking
  // at them and must not be deleted.
  TTwoCurves() {
    for (const char* name : {"Envelope", "Superheat 10 K"}) {
      auto* series = new QLineSeries;
      series->setName(QString::fromLatin1(name));
      series->append(-40.0, 20.0);
      series->append(10.0, 60.0);
      series->setPen(QPen(QColor(0x20, 0x40, 0xa0), 2.0));
      Chart.addSeries(series);
      Curves.push_back(series);
    }
    Chart.setTitle(QStringLiteral("R134a"));
    X->setRange(-50.0, 20.0);
    X->setTitleText(QStringLiteral("Te"));
    Y->setRange(0.0, 80.0);
    // Both axes go into the chart before any series is attached, because Qt attaches a series only
    // to an axis that already belongs to the same chart.
    Chart.addAxis(X, Qt::AlignBottom);
    Chart.addAxis(Y, Qt::AlignLeft);
    for (QLineSeries* series : Curves) {
      series->attachAxis(X);
      series->attachAxis(Y);
    }
  }
  QChart Chart;
  QValueAxis* X = new QValueAxis;
  QValueAxis* Y = new QValueAxis;
  std::vector<QLineSeries*> Curves;
};

TEST(ChartEditor, StartsFromTheChart) {
  TTwoCurves curves;
  // The editor is const: building it must be enough to fill every field, with no call to load the
  // chart.
  const TChartEditorDlg editor(curves.Chart);
  EXPECT_EQ(editor.EdtTitle->text(), QStringLiteral("R134a"));
  // Entry 0 is the horizontal axis and entry 1 the vertical one, in the order they were added to
  // the chart.
  ASSERT_EQ(editor.Axes.size(), 2u);
  EXPECT_EQ(editor.Axes[0].Title->text(), QStringLiteral("Te"));
  EXPECT_DOUBLE_EQ(editor.Axes[0].Min->value(), -50.0);
  EXPECT_DOUBLE_EQ(editor.Axes[1].Max->value(), 80.0);
  ASSERT_EQ(editor.Series.size(), 2u);
  EXPECT_EQ(editor.Series[1].Visible->text(), QStringLiteral("Superheat 10 K"));
  EXPECT_TRUE(editor.Series[1].Visible->isChecked());
  // The colour is written as lower-case hex, two digits a channel: 0x20, 0x40, 0xa0 becomes
  // "#2040a0".
  EXPECT_EQ(editor.Series[0].Color->text(), QStringLiteral("#2040a0"));
  EXPECT_DOUBLE_EQ(editor.Series[0].Width->value(), 2.0);
  // Compared with the chart itself and not with a fixed value, so Qt's default for the legend does
  // not matter.
  EXPECT_EQ(editor.CBLegendVisible->isChecked(), curves.Chart.legend()->isVisible());
}

TEST(ChartEditor, EveryChangeShowsOnTheChart) {
  TTwoCurves curves;
  TChartEditorDlg editor(curves.Chart);
  // No button is pressed in this test: each setter fires the field's change signal, and the chart
  // is read straight afterwards.
  editor.EdtTitle->setText(QStringLiteral("R134a, 50 Hz"));
  EXPECT_EQ(curves.Chart.title(), QStringLiteral("R134a, 50 Hz"));
  editor.Axes[0].Title->setText(QStringLiteral("Evaporating temperature"));
  EXPECT_EQ(curves.X->titleText(), QStringLiteral("Evaporating temperature"));
  // The range shrinks from 0..80 to 0..70 and then to 10..70, so the minimum stays below the
  // maximum at each step.
  editor.Axes[1].Max->setValue(70.0);
  editor.Axes[1].Min->setValue(10.0);
  EXPECT_DOUBLE_EQ(curves.Y->min(), 10.0);
  EXPECT_DOUBLE_EQ(curves.Y->max(), 70.0);

  editor.Series[0].Color->setText(QStringLiteral("#d02020"));
  EXPECT_EQ(curves.Curves[0]->color(), QColor(0xd0, 0x20, 0x20));
  EXPECT_EQ(curves.Curves[0]->pen().color(), QColor(0xd0, 0x20, 0x20));
  // A colour passes through such half-typed texts while it is being entered. "#d0" has too few
  // digits for a colour, so the red set before must stay.
  editor.Series[0].Color->setText(QStringLiteral("#d0"));
  EXPECT_EQ(curves.Curves[0]->color(), QColor(0xd0, 0x20, 0x20)) << "a text that names no colour changes nothing";
  editor.Series[0].Width->setValue(4.5);
  EXPECT_DOUBLE_EQ(curves.Curves[0]->pen().widthF(), 4.5);
  EXPECT_EQ(curves.Curves[1]->color(), QColor(0x20, 0x40, 0xa0)) << "the other curve stays";
  editor.Series[1].Visible->setChecked(false);
  EXPECT_FALSE(curves.Curves[1]->isVisible());

  editor.CBLegendVisible->setChecked(false);
  EXPECT_FALSE(curves.Chart.legend()->isVisible());
  // Shown again first, so that the position is tested on a visible legend. The entry is looked up
  // by its text, which keeps the test free of the order in the box.
  editor.CBLegendVisible->setChecked(true);
  editor.CBLegendPosition->setCurrentIndex(editor.CBLegendPosition->findText(QStringLiteral("Right")));
  EXPECT_EQ(curves.Chart.legend()->alignment(), Qt::AlignRight);
}

} // namespace
} // namespace fp
