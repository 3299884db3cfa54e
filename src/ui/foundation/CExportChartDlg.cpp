/*
 * Lets the user write a chart's curves to a delimited text file. The dialog's widgets only mirror
 * and feed a presenter, which holds the delimiter choice, the "Other" character and the
 * open-afterwards flag. A click on Export copies the curves out of the chart and passes them to
 * the presenter with two callbacks, one that asks for a file name and one that opens the written
 * file. A single instance lives in a function-local holder: it must be installed before it is
 * fetched, and be given its chart before Export is clicked.
 */
#include "ui/foundation/CExportChartDlg.h"

#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QXYSeries>

#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UExportStartFile.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// The desktop's save dialog with the filters of the export; the overwrite question is its own.
std::optional<TExportChartPresenter::TChosenFile> ChooseWithFileDialog(QWidget* Parent, const std::string& Title,
                                                                       const std::vector<std::string>& Filters,
                                                                       int FilterIndex) {
  QStringList filters;
  for (const std::string& filter : Filters)
    filters << Q(filter);
  // FilterIndex counts from 1. An index outside the list yields an empty string here, so no filter
  // is preselected. The save dialog also writes the user's final filter back into this variable.
  QString selected = filters.value(FilterIndex - 1);
  // Beside the project, under its name; the extension follows the chosen filter.
  const QString start = Q(CurrentExportStartFile(""));
  const QString name =
      QFileDialog::getSaveFileName(Parent, Q(Title), start, filters.join(QStringLiteral(";;")), &selected);
  if (name.isEmpty())
    return std::nullopt;
  // Back to counting from 1: the second filter has list index 1 and is returned as 2. A selected
  // filter that is not in the list gives -1 + 1 = 0.
  return TExportChartPresenter::TChosenFile{name.toStdString(), static_cast<int>(filters.indexOf(selected)) + 1};
}

} // namespace

std::vector<TChartSeriesData> ChartSeriesOf(const QChart& Chart) {
  std::vector<TChartSeriesData> result;
  for (const QAbstractSeries* series : Chart.series()) {
    const auto* xy = qobject_cast<const QXYSeries*>(series);
    if (!xy)
      continue;
    TChartSeriesData data;
    data.Title = xy->name().toStdString();
    // A series that never got the property yields an invalid variant, which reads as tag 0.
    data.Tag = xy->property(ChartSeriesTagProperty).toInt();
    for (const QPointF& point : xy->points())
      data.Points.emplace_back(point.x(), point.y());
    result.push_back(std::move(data));
  }
  return result;
}

TExportChartDlg::TExportChartDlg(QWidget* Parent)
    : QDialog(Parent), FPresenter(ProgramFormatSettings().ListSeparator), FChoices(new QButtonGroup(this)) {
  setWindowTitle(Q(fp::tr("Export data to text file")));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(Q(fp::tr("Delimiter")));
  auto* column = new QVBoxLayout(group);
  const TDelimiterChoice choices[] = {TDelimiterChoice::dcTab, TDelimiterChoice::dcSemicolon,
                                      TDelimiterChoice::dcComma, TDelimiterChoice::dcSpace, TDelimiterChoice::dcOther};
  FEditOther = new QLineEdit(Q(FPresenter.OtherText()));
  FEditOther->setMaxLength(1);
  FEditOther->setFixedWidth(FEditOther->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
  for (TDelimiterChoice choice : choices) {
    auto* button = new QRadioButton(Q(FPresenter.Caption(choice)));
    // The enum value doubles as the button's id, so ChoiceClicked can cast the checked id straight
    // back to a choice.
    FChoices->addButton(button, static_cast<int>(choice));
    if (choice != TDelimiterChoice::dcOther) {
      column->addWidget(button);
      continue;
    }
    // The character of "Other:" is typed right beside it.
    auto* row = new QHBoxLayout();
    row->addWidget(button);
    row->addWidget(FEditOther);
    row->addStretch(1);
    column->addLayout(row);
  }
  layout->addWidget(group);
  FOpenFile = new QCheckBox(Q(fp::tr("Open file after export")));
  FOpenFile->setChecked(FPresenter.OpenFile);
  layout->addWidget(FOpenFile);
  auto* buttons = new QDialogButtonBox();
  FExport = buttons->addButton(Q(fp::tr("Export")), QDialogButtonBox::AcceptRole);
  buttons->addButton(Q(fp::tr("Cancel")), QDialogButtonBox::RejectRole);
  FExport->setDefault(true);
  layout->addWidget(buttons);

  // Checking a button from code does not emit idClicked, so the enabled state of the edit has to
  // be set by hand on the next line.
  FChoices->button(static_cast<int>(FPresenter.Choice()))->setChecked(true);
  FEditOther->setEnabled(FPresenter.EditOtherEnabled());
  connect(FChoices, &QButtonGroup::idClicked, this, [this] { ChoiceClicked(); });
  connect(FEditOther, &QLineEdit::textChanged, this,
          [this](const QString& Text) { FPresenter.SetOtherText(Text.toStdString()); });
  connect(FOpenFile, &QCheckBox::toggled, this, [this](bool On) { FPresenter.OpenFile = On; });
  // The button box's accepted signal stays unconnected: ExportClicked closes the dialog itself,
  // after the export has run.
  connect(FExport, &QPushButton::clicked, this, [this] { ExportClicked(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  FChoose = [this](const std::string& Title, const std::vector<std::string>& Filters, int FilterIndex) {
    return ChooseWithFileDialog(this, Title, Filters, FilterIndex);
  };
  FOpen = [](const std::string& FileName) { QDesktopServices::openUrl(QUrl::fromLocalFile(Q(FileName))); };
}

TExportChartDlg::~TExportChartDlg() = default;

// Gives nullptr when the group has no button with that choice's id.
QRadioButton* TExportChartDlg::RadioButton(TDelimiterChoice Choice) const {
  return qobject_cast<QRadioButton*>(FChoices->button(static_cast<int>(Choice)));
}

void TExportChartDlg::ChoiceClicked() {
  FPresenter.SetChoice(static_cast<TDelimiterChoice>(FChoices->checkedId()));
  FEditOther->setEnabled(FPresenter.EditOtherEnabled());
}

void TExportChartDlg::ExportClicked() {
  // The points are read at the click, so the chart must still exist then. Without a chart the
  // presenter gets an empty list.
  const std::vector<TChartSeriesData> series = FChart ? ChartSeriesOf(*FChart) : std::vector<TChartSeriesData>();
  FLastResult = FPresenter.Export(series, FChoose, FOpen);
  // Closes as accepted whatever the export returned, so callers learn the outcome from LastResult,
  // not from the dialog's result code.
  accept();
}

namespace {

std::unique_ptr<TExportChartDlg>& TheExportChartDlg() {
  static std::unique_ptr<TExportChartDlg> instance;
  return instance;
}

} // namespace

TExportChartDlg& ExportChartDlg() {
  if (!TheExportChartDlg())
    throw EFrostplannerError("The chart-export dialog is used before the program made it");
  return *TheExportChartDlg();
}

// Assigning destroys the dialog held before, so references obtained earlier from ExportChartDlg
// end here.
void SetExportChartDlg(std::unique_ptr<TExportChartDlg> Dialog) { TheExportChartDlg() = std::move(Dialog); }

} // namespace fp
