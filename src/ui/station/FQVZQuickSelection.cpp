/*
 * Lists the rated quick-select stations for one connection standard and lets the user take one of
 * them. A click on a standard goes to the presenter, whose OnChanged leads back to
 * SyncFromPresenter; that resets the table model, measures the columns and selects the first row.
 * The model reads its rows straight from the presenter and keeps only the headers itself. A change
 * of units takes a lighter path that leaves the selection alone. The batch export runs inside the
 * button's handler and returns when the run has ended.
 */
#include "ui/station/FQVZQuickSelection.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "model/UUserInteraction.h"
#include "properties/UExceptions.h"
#include "properties/UTranslate.h"
#include "ui/foundation/FolderDialog.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/line/ULinePictures.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest eight: 0xC0FF80 becomes 192,
// 255, 128.
QColor CellColor(TCellColor Color) { return QColor((Color >> 16) & 0xFF, (Color >> 8) & 0xFF, Color & 0xFF); }

} // namespace

// The rated stations as the grid shows them.
class TQVZQuickModel : public QAbstractTableModel {
public:
  TQVZQuickModel(const TQVZQuickSelectionPresenter& Presenter, QObject* Parent)
      : QAbstractTableModel(Parent), FPresenter(Presenter) {}
  // The headers are fetched between the begin and end calls, so the view finds captions and column
  // count in agreement. A reset also clears the view's current row, which the caller has to set
  // again.
  void Reset() {
    beginResetModel();
    FHeaders = FPresenter.Headers();
    endResetModel();
  }
  // Other units: the same rows, every text and caption worded again.
  void Reword() {
    FHeaders = FPresenter.Headers();
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // Without rows the last index would be built from row -1 and be invalid, so only the header is
    // announced. No reset is used here: the view keeps its selection.
    if (rowCount() > 0)
      Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override {
    return Parent.isValid() ? 0 : static_cast<int>(FPresenter.Rows().size());
  }
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override {
    return Parent.isValid() ? 0 : FPresenter.ColumnCount();
  }
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
    if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section >= 0 &&
        Section < static_cast<int>(FHeaders.size()))
      return Q(FHeaders[static_cast<std::size_t>(Section)]);
    return QAbstractTableModel::headerData(Section, Orientation, Role);
  }
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (!Index.isValid() || Index.row() >= rowCount())
      return {};
    const TQVZQuickRow& row = FPresenter.Rows()[static_cast<std::size_t>(Index.row())];
    const int col = Index.column();
    const int last = FPresenter.ColumnCount() - 1;
    // The other positions follow from the module count. With 14 columns, modules take columns 2 to
    // 7, the application code is column 9 and right alignment starts at column 11. Otherwise four
    // modules take columns 2 to 5, the code is column 7 and right alignment starts at column 9. A
    // changed column set in the presenter has to be followed here.
    const int modules = FPresenter.ColumnCount() == 14 ? 6 : 4;
    const int appColumn = 2 + modules + 1;
    switch (Role) {
    case Qt::DisplayRole:
      return Q(FPresenter.CellText(Index.row(), col));
    case Qt::ForegroundRole:
      return row.HasWarnings() ? QColor(Qt::red) : QVariant();
    case Qt::BackgroundRole:
      return col == appColumn ? QVariant(CellColor(row.AppColor)) : QVariant();
    case Qt::DecorationRole:
      if (col == last) {
        // Picture 1 marks a row with warnings, picture 0 one without. A null pixmap falls through
        // to the empty value below.
        const QPixmap icon = GridIcon(row.HasWarnings() ? 1 : 0);
        if (!icon.isNull())
          return icon;
      }
      return {};
    case Qt::ToolTipRole:
      if (col == last && row.HasWarnings())
        return QStringLiteral("<b>%1</b><br>%2")
            .arg(Tr("Warning"), Q(FPresenter.Balloon(Index.row())).toHtmlEscaped().replace('\n', "<br>"));
      return {};
    case Qt::TextAlignmentRole:
      if (col >= 2 && col < 2 + modules)
        return int(Qt::AlignCenter);
      if (col > appColumn + 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
    }
  }

private:
  const TQVZQuickSelectionPresenter& FPresenter;
  std::vector<std::string> FHeaders;
};

TFrameQVZQuickSelection::TFrameQVZQuickSelection(QWidget* Parent) : QWidget(Parent) {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout();
  LblCaption = new QLabel(Tr("QVZ Quick Selection"), this);
  QFont bold = LblCaption->font();
  bold.setBold(true);
  LblCaption->setFont(bold);
  top->addWidget(LblCaption);
  top->addSpacing(16);
  RBDINENButtWeld = new QRadioButton(Tr("DIN-EN Butt weld"), this);
  RBStainlessDINENButtWeld = new QRadioButton(Tr("DIN-EN SS Butt weld (stainless)"), this);
  RBAnsiSocketWeld = new QRadioButton(Tr("ANSI Socket/Butt weld"), this);
  Standards = new QButtonGroup(this);
  QButtonGroup* standards = Standards;
  // The ids are the enumeration values, so the click handler can cast an id back and button() can
  // find the radio of a standard.
  standards->addButton(RBDINENButtWeld, static_cast<int>(TQVZConnectionStandard::csDINENButtWeld));
  standards->addButton(RBStainlessDINENButtWeld, static_cast<int>(TQVZConnectionStandard::csStainlessDINENButtWeld));
  standards->addButton(RBAnsiSocketWeld, static_cast<int>(TQVZConnectionStandard::csAnsiSocketWeld));
  for (QRadioButton* button : {RBDINENButtWeld, RBStainlessDINENButtWeld, RBAnsiSocketWeld})
    top->addWidget(button);
  BtnAllQuick = new QPushButton(Tr("Calculate for max cap"), this);
  BtnAllQuick->setVisible(false);
  LblProgress = new QLabel(this);
  LblProgress->setVisible(false);
  top->addWidget(BtnAllQuick);
  top->addWidget(LblProgress);
  top->addStretch(1);
  root->addLayout(top);

  SGResults = new QTableView(this);
  SGResults->setObjectName(QStringLiteral("SGResults"));
  FModel = new TQVZQuickModel(FPresenter, this);
  SGResults->setModel(FModel);
  SGResults->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGResults->setSelectionMode(QAbstractItemView::SingleSelection);
  SGResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SGResults->verticalHeader()->setVisible(false);
  SGResults->horizontalHeader()->setMinimumHeight(22);
  root->addWidget(SGResults, 1);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(SGResults);

  // The connection standard starts from the preferences each time the frame is made.
  {
    FInternalCall = true;
    // This holds what the preference set gives, not what the radios show. FollowPreferences
    // compares against it to tell a changed set from a standard picked by hand.
    FStandardOfSet = QVZDefaultStandard(LineScreenServices().CurrentPreferences());
    standards->button(static_cast<int>(FStandardOfSet))->setChecked(true);
    // OnChanged is not assigned yet, so this sets the standard without touching the view; the
    // single sync at the end of the constructor shows the result.
    FPresenter.SetStandard(FStandardOfSet);
    FInternalCall = false;
  }
  connect(standards, &QButtonGroup::idClicked, this, [this](int Id) {
    if (!FInternalCall)
      FPresenter.SetStandard(static_cast<TQVZConnectionStandard>(Id));
  });
  // The selection model exists only once setModel has run, and another setModel call would replace
  // it and leave this connection behind.
  connect(SGResults->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { UpdateSelectionColor(); });
  connect(SGResults, &QTableView::doubleClicked, this, [this] {
    if (OnSelected)
      OnSelected();
  });
  connect(BtnAllQuick, &QPushButton::clicked, this, [this] { BtnAllQuickClick(); });
  // Cancelling the dialog gives nullopt, which BtnAllQuickClick takes as the wish not to export.
  ChooseResultFolder = [this]() -> std::optional<std::string> {
    TFolderDialog dialog(this);
    dialog.Caption = Tr("Result folder");
    dialog.Title = Tr("Select result folder");
    if (!dialog.Execute())
      return std::nullopt;
    return dialog.Directory.toStdString();
  };
  // Assigned last, because the callback uses the model and the table, which have to exist by then.
  FPresenter.OnChanged = [this] { SyncFromPresenter(); };
  SyncFromPresenter();
}

// The presenter is a member and outlives this body, so the callback is cut first and cannot reach
// a frame that is being taken apart.
TFrameQVZQuickSelection::~TFrameQVZQuickSelection() { FPresenter.OnChanged = nullptr; }

void TFrameQVZQuickSelection::SyncFromPresenter() {
  FModel->Reset();
  SGResults->resizeColumnsToContents();
  // Four pixels are added to each measured width. Measuring has to come after the reset, since it
  // works on the new texts.
  for (int col = 0; col < FModel->columnCount(); ++col)
    SGResults->setColumnWidth(col, SGResults->columnWidth(col) + 4);
  SGResults->resizeRowsToContents();
  if (FModel->rowCount() > 0)
    SGResults->selectRow(0);
  // A model reset clears the current row without a signal, and an empty list selects no row, so
  // this call is what brings the colour up to date in that case.
  UpdateSelectionColor();
}

void TFrameQVZQuickSelection::FollowPreferences() {
  const TQVZConnectionStandard standard = QVZDefaultStandard(LineScreenServices().CurrentPreferences());
  // If the old set gave DIN, the user picked ANSI and the new set gives DIN again, the values are
  // equal and ANSI stays.
  if (standard == FStandardOfSet)
    return;
  FStandardOfSet = standard;
  FInternalCall = true;
  Standards->button(static_cast<int>(standard))->setChecked(true);
  FPresenter.ChooseStandard(standard);
  FInternalCall = false;
}

void TFrameQVZQuickSelection::RefreshUnits() {
  FModel->Reword();
  // Converted values and unit captions differ in length, so the columns are measured again.
  SGResults->resizeColumnsToContents();
  for (int col = 0; col < FModel->columnCount(); ++col)
    SGResults->setColumnWidth(col, SGResults->columnWidth(col) + 4);
}

void TFrameQVZQuickSelection::UpdateSelectionColor() {
  // The selected row keeps the red of a row with warnings.
  const TQVZDBPredefined* station = PreDefSelected();
  bool warned = false;
  // The row is found by the station's address. Without a station the flag stays false and the
  // normal text colour is used.
  for (const TQVZQuickRow& row : FPresenter.Rows())
    if (row.Station == station && station != nullptr)
      warned = row.HasWarnings();
  // The selection is drawn light, so that the red of a row with warnings stays readable on it.
  QPalette palette = SGResults->palette();
  // A selected cell is drawn in the palette's highlight colours and not in the model's foreground
  // colour, so the red has to be carried over through the palette.
  palette.setColor(QPalette::Highlight, QColor(204, 228, 247));
  palette.setColor(QPalette::HighlightedText, warned ? QColor(Qt::red) : QApplication::palette().color(QPalette::Text));
  SGResults->setPalette(palette);
}

const TQVZDBPredefined* TFrameQVZQuickSelection::PreDefSelected() const {
  const QModelIndex current = SGResults->currentIndex();
  // No proxy lies between view and model, so a view row is also a presenter row.
  return current.isValid() ? FPresenter.PreDefSelected(current.row()) : nullptr;
}

void TFrameQVZQuickSelection::BtnAllQuickClick() {
  // The run needs a rating, a line and a way to ask for the folder; lacking one of them the
  // command does nothing. An empty folder name below counts as cancelled.
  if (FPresenter.Rating() == nullptr || FPresenter.SelectionLine() == nullptr || !ChooseResultFolder)
    return;
  const std::optional<std::string> folder = ChooseResultFolder();
  if (!folder.has_value() || folder->empty())
    return;
  LblProgress->setVisible(true);
  TQVZBatchProgress progress;
  // The callback writes to this frame's label and lives in a local object, so it is meant for the
  // duration of the run only.
  progress.Step = [this](const std::string& Text) {
    LblProgress->setText(Q(Text));
    // The progress is painted; the user's input waits, for the run builds every station into
    // the page's own line and the page must stay while it does.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  // A file that cannot be written ends the run with a message instead of ending the program.
  try {
    RunQVZBatchExport(*FPresenter.SelectionLine(), *FPresenter.Rating(), *folder, progress);
  } catch (const EFrostplannerError& Error) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Error.what());
  }
}

} // namespace fp
