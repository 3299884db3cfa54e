#include "ui/foundation/FReport.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "model/UUserInteraction.h"
#include "properties/UAsideFolder.h"
#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "properties/UShownLanguage.h"
#include "properties/UTranslate.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CFrostplannerSelection.h"
#include "session/CProductVersionHandler.h"
#include "session/CSessionHandler.h"
#include "ui/foundation/CArrowButton.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CSelectionFrame.h"
#include "ui/foundation/UExportStartFile.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UProgramFonts.h"
#include "ui/foundation/UReportExport.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UShownLocale.h"

namespace fp {

namespace {

bool GIncludePipingInBOM = false;


} // namespace

// The names, order and punctuation of a date belong together: a German month name in an English
// pattern reads "13 Dezember" where a German writes "13. Dezember". The shown language's own
// format gives all three.
std::string ReportDateText(const QDate& Date) {
  return ShownLanguageLocale().toString(Date, QLocale::LongFormat).toStdString();
}

namespace {

Qt::Alignment AlignmentOf(const TBomCellLook& Look) {
  const Qt::Alignment h = Look.HAlign == THAlign::haRight    ? Qt::AlignRight
                          : Look.HAlign == THAlign::haCenter ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
  const Qt::Alignment v = Look.VAlign == TVAlign::vaBottom ? Qt::AlignBottom
                          : Look.VAlign == TVAlign::vaTop  ? Qt::AlignTop
                                                           : Qt::AlignVCenter;
  return h | v;
}

QImage ImageOfPng(const std::string& Png) {
  return QImage::fromData(reinterpret_cast<const uchar*>(Png.data()), static_cast<int>(Png.size()), "PNG");
}

// A panel with a tool bar on top; the caller adds the bar's buttons and the panel's body.
struct TToolPanel {
  QWidget* Panel;
  QVBoxLayout* Box;
  QHBoxLayout* Bar;
};
TToolPanel NewToolPanel() {
  auto* panel = new QWidget();
  auto* box = new QVBoxLayout(panel);
  box->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(4, 4, 4, 4);
  return {panel, box, bar};
}

// Restores the cursor and releases the lock when a build ends, also by an exception.
class TBuildGuard {
public:
  TBuildGuard(bool& Lock, const std::function<void()>& Ended) : FLock(Lock), FEnded(Ended) {
    FLock = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~TBuildGuard() {
    QApplication::restoreOverrideCursor();
    FLock = false;
    if (FEnded)
      FEnded();
  }
  TBuildGuard(const TBuildGuard&) = delete;
  TBuildGuard& operator=(const TBuildGuard&) = delete;

private:
  bool& FLock;
  const std::function<void()>& FEnded;
};

// Draws the logo of the bill's title row at the cell's bottom right.
class TLogoDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const QVariant logo = Index.data(Qt::DecorationRole);
    if (logo.userType() != QMetaType::QImage) {
      QStyledItemDelegate::paint(Painter, Option, Index);
      return;
    }
    const QImage image = logo.value<QImage>();
    const QSizeF size = image.deviceIndependentSize();
    const QRectF target(Option.rect.right() - size.width() - 2, Option.rect.bottom() - size.height() - 1, size.width(),
                        size.height());
    Painter->drawImage(target, image);
  }
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const QVariant logo = Index.data(Qt::DecorationRole);
    if (logo.userType() == QMetaType::QImage)
      return logo.value<QImage>().deviceIndependentSize().toSize() + QSize(4, 2);
    return QStyledItemDelegate::sizeHint(Option, Index);
  }
};

} // namespace

bool IncludePipingInBOM() { return GIncludePipingInBOM; }
void SetIncludePipingInBOM(bool Value) { GIncludePipingInBOM = Value; }

// The bill of materials as the grid shows it: each cell's text, size, weight, alignment and fill,
// and the logo in the title row.
class TBomGridModel final : public QAbstractTableModel {
public:
  explicit TBomGridModel(QObject* Parent) : QAbstractTableModel(Parent) {}

  void SetGrid(const TBomGrid* Grid) {
    beginResetModel();
    FGrid = Grid;
    FLogo = Grid != nullptr && Grid->LogoRow >= 0 ? ImageOfPng(Grid->Cells.Cell(0, Grid->LogoRow).PngImage) : QImage();
    endResetModel();
  }
  int rowCount(const QModelIndex& Parent) const override {
    return Parent.isValid() || FGrid == nullptr ? 0 : FGrid->Cells.RowCount();
  }
  int columnCount(const QModelIndex& Parent) const override {
    return Parent.isValid() || FGrid == nullptr ? 0 : FGrid->Cells.ColCount();
  }
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (FGrid == nullptr || !Index.isValid())
      return {};
    const TGridCell& cell = FGrid->Cells.Cell(Index.column(), Index.row());
    const TBomCellLook& look = FGrid->Look(Index.column(), Index.row());
    switch (Role) {
    case Qt::DisplayRole:
      return QString::fromStdString(cell.Text);
    case Qt::FontRole: {
      QFont font = ProgramFont();
      font.setPointSizeF(look.FontSize);
      font.setBold(cell.Bold);
      font.setItalic(cell.Italic);
      return font;
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(AlignmentOf(look));
    case Qt::BackgroundRole:
      return cell.FillColor ? QVariant(QBrush(QColor::fromRgb(*cell.FillColor))) : QVariant();
    case Qt::DecorationRole:
      if (Index.row() == FGrid->LogoRow && Index.column() == 0 && !FLogo.isNull())
        return FLogo;
      return {};
    default:
      return {};
    }
  }

private:
  const TBomGrid* FGrid = nullptr;
  QImage FLogo;
};

TFrameReport::TFrameReport(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(NewLeftPanel());
  FPanels = new QStackedWidget(splitter);
  FDetailedPanel = NewDetailedPanel();
  FSimplePanel = NewSimplePanel();
  FPanels->addWidget(FDetailedPanel);
  FPanels->addWidget(FSimplePanel);
  splitter->addWidget(FPanels);
  splitter->setStretchFactor(1, 1);
  splitter->setCollapsible(0, false);
  layout->addWidget(splitter);

  GetSaveFileName = [this](const QString& Title, const QString& Filter, const QString& Suffix) -> QString {
    QFileDialog dialog(this, Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(Filter);
    dialog.setDefaultSuffix(Suffix);
    const QFileInfo start(QString::fromStdString(ExportStartFileName(Suffix.toStdString())));
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
    // The export asks itself before it replaces a file, after testing whether the file is in use.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return {};
    return dialog.selectedFiles().constFirst();
  };
  OpenExportedFile = [](const QString& FileName) { QDesktopServices::openUrl(QUrl::fromLocalFile(FileName)); };
  PrintPrepared = [this](const TPreparedReport& Report) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
      PrintReport(Report, printer);
  };
  if (Session::exists())
    OpenAfterExport = Session::get().OpenAfterExport();
  FItemTree.OnChange = [this] { QueueRelisting(); };
}

TFrameReport::~TFrameReport() = default;

QWidget* TFrameReport::NewLeftPanel() {
  auto* panel = new QWidget();
  panel->setMinimumWidth(301);
  panel->setMaximumWidth(480);
  auto* box = new QVBoxLayout(panel);
  box->setContentsMargins(6, 6, 6, 6);

  FUpdate = new QPushButton(Tr("Update"), panel);
  QFont bold = FUpdate->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  FUpdate->setFont(bold);
  FUpdate->setFixedHeight(61);
  connect(FUpdate, &QPushButton::clicked, this, [this] { UpdateClicked(); });
  box->addWidget(FUpdate);
  FOutdatedNote = new QLabel(Tr("The report shows the selections as they were before the last change. Click Update to "
                                "show them as they are now."),
                             panel);
  FOutdatedNote->setObjectName(QStringLiteral("LblReportOutdated"));
  FOutdatedNote->setWordWrap(true);
  QPalette warning = FOutdatedNote->palette();
  warning.setColor(QPalette::WindowText, Qt::red);
  FOutdatedNote->setPalette(warning);
  FOutdatedNote->hide();
  box->addWidget(FOutdatedNote);

  box->addWidget(new QLabel(Tr("Project information:"), panel));
  auto* form = new QGridLayout();
  const auto row = [&](int Row, QLabel*& Label, QLineEdit*& Edit, const char* Caption, const char* Name) {
    Label = new QLabel(Tr(Caption), panel);
    Edit = new QLineEdit(panel);
    Edit->setObjectName(QString::fromLatin1(Name));
    form->addWidget(Label, Row, 0);
    form->addWidget(Edit, Row, 1);
  };
  row(0, FProjectNameLabel, FProjectName, trNoop("Project name:"), "EditProjectName");
  row(1, FCommentsLabel, FComments, trNoop("Comments:"), "EditComments");
  row(2, FCreatedByLabel, FCreatedBy, trNoop("Created by:"), "EditCreatedBy");
  box->addLayout(form);

  auto* bevel = new QFrame(panel);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  FBevel = bevel;
  box->addWidget(bevel);

  FItemPanel = new QWidget(panel);
  auto* items = new QVBoxLayout(FItemPanel);
  items->setContentsMargins(0, 0, 0, 0);
  items->addWidget(new QLabel(Tr("Items to include in report:"), FItemPanel));
  auto* buttons = new QGridLayout();
  const auto button = [&](int Row, int Col, const char* Caption, void (TFrameReport::*Command)()) {
    auto* b = new QPushButton(Tr(Caption), FItemPanel);
    connect(b, &QPushButton::clicked, this, [this, Command] { (this->*Command)(); });
    buttons->addWidget(b, Row, Col);
  };
  button(0, 0, trNoop("Select All"), &TFrameReport::SelectAll);
  button(0, 1, trNoop("Deselect All"), &TFrameReport::DeselectAll);
  FTree = new QTreeWidget(FItemPanel);
  FTree->setHeaderHidden(true);
  FTree->setColumnCount(1);
  // The column is as wide as the longest item ("Condensing unit - System performance details"),
  // and the tree scrolls sideways where the panel is narrower: an elided name cannot be told from
  // its neighbours.
  FTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  FTree->header()->setStretchLastSection(false);
  auto* expand = new QPushButton(Tr("Expand All"), FItemPanel);
  auto* collapse = new QPushButton(Tr("Collapse All"), FItemPanel);
  connect(expand, &QPushButton::clicked, FTree, &QTreeWidget::expandAll);
  connect(collapse, &QPushButton::clicked, FTree, &QTreeWidget::collapseAll);
  buttons->addWidget(expand, 1, 0);
  buttons->addWidget(collapse, 1, 1);
  items->addLayout(buttons);
  items->addWidget(FTree, 1);
  FLeftOutNote = new QLabel(FItemPanel);
  FLeftOutNote->setObjectName(QStringLiteral("LblLeftOut"));
  FLeftOutNote->setWordWrap(true);
  FLeftOutNote->hide();
  items->addWidget(FLeftOutNote);
  connect(FTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item, int) { ItemChanged(Item); });
  box->addWidget(FItemPanel, 1);
  // Takes the height the item panel leaves while the bill of materials is shown.
  box->addStretch(0);
  return panel;
}

QWidget* TFrameReport::NewDetailedPanel() {
  auto [panel, box, bar] = NewToolPanel();
  const auto tool = [&](const QString& Caption, const std::function<void()>& Command) {
    auto* b = new QToolButton(panel);
    b->setText(Caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(b, &QToolButton::clicked, this, [Command] { Command(); });
    bar->addWidget(b);
    return b;
  };
  tool(Tr("Print"), [this] { PrintClicked(); });
  tool(Tr("PDF"), [this] { ExportPdf(); });
  FExport = new TArrowButton(panel);
  FExport->setText(Tr("Export"));
  FExport->setMinimumWidth(TArrowButton::DefaultWidth + 30);
  FExportMenu = new QMenu(FExport);
  SetOfficeConverter(FOfficeConverter);
  FExport->SetDropDown(FExportMenu);
  bar->addWidget(FExport);
  bar->addSpacing(12);
  const auto pageButton = [&](const QString& Caption, const char* Name, const char* Tip, std::function<int()> Page) {
    QToolButton* button = tool(Caption, [this, Page] { GoToPage(Page()); });
    button->setObjectName(QString::fromLatin1(Name));
    button->setToolTip(Tr(Tip));
  };
  pageButton(QStringLiteral("|<"), "BtnFirstPage", "First page", [] { return 1; });
  pageButton(QStringLiteral("<"), "BtnPreviousPage", "Previous page", [this] { return Preview()->currentPage() - 1; });
  pageButton(QStringLiteral(">"), "BtnNextPage", "Next page", [this] { return Preview()->currentPage() + 1; });
  pageButton(QStringLiteral(">|"), "BtnLastPage", "Last page", [this] { return Preview()->pageCount(); });
  bar->addSpacing(12);
  tool(QStringLiteral("-"), [this] { ZoomOut(); })->setToolTip(Tr("Zoom out"));
  FZoomCombo = new QComboBox(panel);
  FZoomCombo->setEditable(true);
  FZoomCombo->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& text : FZoom.Entries())
    FZoomCombo->addItem(QString::fromStdString(text));
  FZoomCombo->setMinimumContentsLength(11);
  SetComboDropDownWidth(*FZoomCombo);
  connect(FZoomCombo, &QComboBox::activated, this, [this](int Index) { ChooseZoomEntry(Index); });
  connect(FZoomCombo->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { LeaveZoomCombo(FZoomCombo->lineEdit()->text()); });
  connect(FZoomCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    focusNextPrevChild(!(QApplication::keyboardModifiers() & Qt::ShiftModifier));
  });
  bar->addWidget(FZoomCombo);
  tool(QStringLiteral("+"), [this] { ZoomIn(); })->setToolTip(Tr("Zoom in"));
  bar->addSpacing(12);
  FPageLabel = new QLabel(panel);
  bar->addWidget(FPageLabel);
  bar->addStretch(1);
  box->addLayout(bar);

  FProgress = new TProgressPanel(panel);
  FProgress->setObjectName(QStringLiteral("PanelReportProgress"));
  FProgress->BtnCancel->setObjectName(QStringLiteral("BtnCancelReport"));
  FProgress->layout()->setContentsMargins(4, 0, 4, 0);
  FProgress->hide();
  box->addWidget(FProgress);
  FDetailedPanelBody = panel;
  ShowZoom();
  UpdatePageLabel();
  return panel;
}

QWidget* TFrameReport::NewSimplePanel() {
  auto [panel, box, bar] = NewToolPanel();
  auto* excel = new QToolButton(panel);
  excel->setText(Tr("Excel"));
  connect(excel, &QToolButton::clicked, this, [this] { ExcelClicked(); });
  auto* rtf = new QToolButton(panel);
  rtf->setText(Tr("Rich Text Format"));
  connect(rtf, &QToolButton::clicked, this, [this] { RtfClicked(); });
  FIncludePiping = new QCheckBox(Tr("Include piping"), panel);
  connect(FIncludePiping, &QCheckBox::toggled, this, [this] {
    if (!FInternalCall && FReportType == TReportType::rtBOM)
      BuildBom();
  });
  bar->addWidget(excel);
  bar->addWidget(rtf);
  bar->addSpacing(12);
  bar->addWidget(FIncludePiping);
  bar->addStretch(1);
  box->addLayout(bar);

  FGreyPanel = new QWidget(panel);
  FGreyPanel->setAutoFillBackground(true);
  QPalette grey = FGreyPanel->palette();
  grey.setColor(QPalette::Window, QColor(0xA0, 0xA0, 0xA0));
  FGreyPanel->setPalette(grey);
  FGreyPanel->installEventFilter(this);
  FPaper = new QWidget(FGreyPanel);
  FPaper->setAutoFillBackground(true);
  QPalette white = FPaper->palette();
  white.setColor(QPalette::Window, Qt::white);
  FPaper->setPalette(white);
  auto* paper = new QVBoxLayout(FPaper);
  paper->setContentsMargins(10, 10, 10, 10);
  FSGReport = new QTableView(FPaper);
  FSGReport->horizontalHeader()->hide();
  FSGReport->verticalHeader()->hide();
  FSGReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FSGReport->setSelectionMode(QAbstractItemView::NoSelection);
  FSGReport->setFrameShape(QFrame::NoFrame);
  FSGReport->setShowGrid(true);
  FSGReport->setWordWrap(true);
  FBomModel = new TBomGridModel(this);
  FSGReport->setModel(FBomModel);
  FSGReport->setItemDelegate(new TLogoDelegate(FSGReport));
  paper->addWidget(FSGReport);
  box->addWidget(FGreyPanel, 1);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FSGReport);
  FSGExport->ExportImages = true;
  FSGExport->StartFile = [this] { return ExportStartFileName("xlsx"); };
  return panel;
}

void TFrameReport::SetProjectInfo(const std::string& ProjectName, const std::string& Comments,
                                  const std::string& CreatedBy) {
  // Each edit shows the beginning of its text.
  for (const auto& [edit, text] : {std::pair{FProjectName, &ProjectName}, std::pair{FComments, &Comments},
                                   std::pair{FCreatedBy, &CreatedBy}}) {
    edit->setText(QString::fromStdString(*text));
    edit->setCursorPosition(0);
  }
}

void TFrameReport::SetProjectInfo(const TFrostplannerProject& AProject) {
  SetProjectInfo(AProject.Projectname, AProject.Comments, AProject.CreatedBy);
}

void TFrameReport::GetProjectInfo(TFrostplannerProject& AProject) const {
  GetProjectInfo(AProject.Projectname, AProject.Comments, AProject.CreatedBy);
}

void TFrameReport::GetProjectInfo(std::string& ProjectName, std::string& Comments, std::string& CreatedBy) const {
  ProjectName = FProjectName->text().toStdString();
  Comments = FComments->text().toStdString();
  CreatedBy = FCreatedBy->text().toStdString();
}

void TFrameReport::UpdateUserName() {
  if (Session::exists())
    FCreatedBy->setText(QString::fromStdString(Session::get().DefaultUserName()));
}

void TFrameReport::SetDetailed(bool) { FReportType = TReportType::rtDetailed; }
void TFrameReport::SetBom(bool) { FReportType = TReportType::rtBOM; }

std::vector<selectionframe::TFrameSheet*> TFrameReport::SelectionSheets() const {
  std::vector<selectionframe::TFrameSheet*> sheets;
  if (!FMainPageControl)
    return sheets;
  // The last tab opens a new selection.
  const int count = FReadyTabs >= 0 ? std::min(FReadyTabs, FMainPageControl->count() - 1) : FMainPageControl->count() - 1;
  for (int i = 0; i < count; ++i)
    sheets.push_back(qobject_cast<selectionframe::TFrameSheet*>(FMainPageControl->widget(i)));
  return sheets;
}

std::vector<TSelectionFrame*> TFrameReport::SelectionFrames() const {
  std::vector<TSelectionFrame*> frames;
  for (selectionframe::TFrameSheet* sheet : SelectionSheets())
    frames.push_back(sheet != nullptr ? qobject_cast<TSelectionFrame*>(sheet->GetClientFrameOutOfView()) : nullptr);
  return frames;
}

bool TFrameReport::ReportNeedsScreen(const selectionframe::TFrameSheet& Sheet) {
  // A screen made already says what it can report now; one waiting to be made is needed only
  // for a selection the report includes (a project holds many more than the report shows), and
  // not before the report takes its bands when it listed its items before it was given back.
  return !Sheet.WaitsToBeBuilt() || Sheet.Selection == nullptr ||
         (Sheet.Selection->ReportItems().Included && !Sheet.GivenBack());
}

std::vector<TSelectionFrame*> TFrameReport::ReportFrames() const {
  std::vector<TSelectionFrame*> frames;
  for (selectionframe::TFrameSheet* sheet : SelectionSheets())
    frames.push_back(sheet != nullptr && ReportNeedsScreen(*sheet)
                         ? qobject_cast<TSelectionFrame*>(sheet->GetClientFrameOutOfView())
                         : nullptr);
  return frames;
}

void TFrameReport::MakeReportScreens() {
  if (MakeScreens)
    MakeScreens();
}

void TFrameReport::SetupTabSheets() {
  const bool wasInternal = FInternalCall;
  FInternalCall = true;
  FItemTree.Clear();
  FTreeItems.clear();
  FTree->clear();
  // The first pages shown while the window makes the screens read only those made.
  if (FReadyTabs < 0)
    MakeReportScreens();
  const std::vector<selectionframe::TFrameSheet*> sheets = SelectionSheets();
  const std::vector<TSelectionFrame*> frames = ReportFrames();
  // Screens may make their items anew as they say which are shown: all of them say so before
  // the tree lists any.
  for (TSelectionFrame* frame : frames)
    if (frame != nullptr && frame->Selection() != nullptr) {
      // The ticks are the selection's: a screen that makes its items anew to say which it shows
      // keeps them.
      const TKeptReportTicks keep(frame->Selection());
      frame->UpdateVisibleReportItems();
    }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    TSelectionFrame* frame = frames[i];
    const std::string caption = FMainPageControl->tabText(static_cast<int>(i)).toStdString();
    if (frame == nullptr) {
      // Given back after the report took its bands, its items stand as its screen listed them;
      // left out, with its screen not made, the screen is made when the user includes it.
      if (sheets[i] != nullptr && sheets[i]->GivenBack() && sheets[i]->Selection != nullptr)
        FItemTree.AddSelection(caption, sheets[i]->Selection->ReportItems());
      else if (sheets[i] != nullptr && sheets[i]->WaitsToBeBuilt() && sheets[i]->Selection != nullptr)
        FItemTree.AddWaitingSelection(caption, sheets[i]->Selection->ReportItems());
      continue;
    }
    if (frame->Selection() == nullptr)
      continue;
    FItemTree.AddSelection(caption, frame->Selection()->ReportItems());
  }
  QTreeWidgetItem* root = nullptr;
  for (int n = 0; n < FItemTree.Count(); ++n) {
    const TReportItemTree::TNode& node = FItemTree.Node(n);
    QTreeWidgetItem* item = node.IsCategory ? new QTreeWidgetItem(FTree) : new QTreeWidgetItem(root);
    if (node.IsCategory)
      root = item;
    item->setText(0, QString::fromStdString(node.Caption));
    item->setData(0, Qt::UserRole, n);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    FTreeItems.push_back(item);
  }
  ShowItemTreeChecks();
  FTree->expandAll();
  FInternalCall = wasInternal;
}

void TFrameReport::ShowItemTreeChecks() {
  const bool wasInternal = FInternalCall;
  FInternalCall = true;
  for (int n = 0; n < FItemTree.Count(); ++n) {
    const TNodeCheck state = FItemTree.State(n);
    FTreeItems[static_cast<std::size_t>(n)]->setCheckState(0, state == TNodeCheck::ncChecked ? Qt::Checked
                                                              : state == TNodeCheck::ncPartly ? Qt::PartiallyChecked
                                                                                              : Qt::Unchecked);
  }
  const QString note = QString::fromStdString(LeftOutNote(FItemTree.LeftOut()));
  FLeftOutNote->setText(note);
  FLeftOutNote->setVisible(!note.isEmpty());
  FInternalCall = wasInternal;
}

void TFrameReport::QueueRelisting() {
  // Out of view the tree is listed again when the report is next shown.
  if (FRelistingQueued || !isVisible())
    return;
  FRelistingQueued = true;
  QTimer::singleShot(0, this, [this] {
    FRelistingQueued = false;
    RelistChangedItems();
  });
}

void TFrameReport::RelistChangedItems() {
  if (FItemTree.Current())
    return;
  // A report being built or written reads the screens; the tree is listed once it stands.
  if (FReportLock || FExporting) {
    FRelistAfterBuild = true;
    return;
  }
  FRelistAfterBuild = false;
  QScrollBar* scroll = FTree->verticalScrollBar();
  const int top = scroll->value();
  SetupTabSheets();
  scroll->setValue(top);
}

void TFrameReport::ItemChanged(QTreeWidgetItem* Item) {
  if (FInternalCall || Item == nullptr)
    return;
  const int node = Item->data(0, Qt::UserRole).toInt();
  if (node >= 0 && node < FItemTree.Count() && !FItemTree.Listed(node)) {
    // The selection made its items anew since the tree was listed: the click lands on the item of
    // that caption once the tree is listed again (after the tree's own handling of the click).
    const TReportItemTree::TNode& clicked = FItemTree.Node(node);
    const int rootIndex = clicked.IsCategory ? node : clicked.Parent;
    const std::vector<int> roots = FItemTree.Roots();
    const int root = static_cast<int>(std::find(roots.begin(), roots.end(), rootIndex) - roots.begin());
    const std::string caption = clicked.IsCategory ? std::string() : clicked.Caption;
    const bool checked = Item->checkState(0) == Qt::Checked;
    QTimer::singleShot(0, this, [this, root, caption, checked] {
      RelistChangedItems();
      if (const int now = FItemTree.Find(root, caption); now >= 0 && FItemTree.Listed(now)) {
        if (FItemTree.Node(now).IsCategory)
          FItemTree.Toggle(now);
        else
          FItemTree.SetChecked(now, checked);
      }
      ShowItemTreeChecks();
      if (FItemTree.IncludesAWaitingSelection())
        ListIncludedWaitingSelections();
    });
    return;
  }
  if (node >= 0 && node < FItemTree.Count()) {
    if (FItemTree.Node(node).IsCategory)
      FItemTree.Toggle(node);
    else
      FItemTree.SetChecked(node, Item->checkState(0) == Qt::Checked);
  }
  // The tree shows what the lists hold: a refused change goes back.
  ShowItemTreeChecks();
  // A selection included without its screen: the screen is made and its items listed once the
  // tree's own handling of the click is over.
  if (FItemTree.IncludesAWaitingSelection())
    QTimer::singleShot(0, this, [this] { ListIncludedWaitingSelections(); });
}

void TFrameReport::ListIncludedWaitingSelections() {
  if (!FItemTree.IncludesAWaitingSelection())
    return;
  QScrollBar* scroll = FTree->verticalScrollBar();
  const int top = scroll->value();
  SetupTabSheets();
  scroll->setValue(top);
}

void TFrameReport::SelectAll() {
  RelistChangedItems();
  FItemTree.SetAll(true);
  if (FItemTree.IncludesAWaitingSelection()) {
    // The items of the screens made now are ticked as well; a selection whose screen was not made
    // (the making was cancelled) stays out.
    SetupTabSheets();
    for (int n = 0; n < FItemTree.Count(); ++n)
      if (!FItemTree.Node(n).Waiting)
        FItemTree.SetChecked(n, true);
  }
  ShowItemTreeChecks();
}

void TFrameReport::DeselectAll() {
  RelistChangedItems();
  FItemTree.SetAll(false);
  ShowItemTreeChecks();
}

void TFrameReport::UpdateClicked() {
  if (CommandWaitsForWork() || !ConfirmReportOfSelections(IncludedSelections()))
    return;
  try {
    UpdateReport(true);
  } catch (const EWorkCancelled&) {
    // The report shown before stays; a cancel is no fault.
  } catch (const std::exception& Error) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Error.what());
  }
}

int TFrameReport::IncludedSelections() const {
  // Read from the selections: the screens of those given back are not made to be counted.
  int included = 0;
  for (selectionframe::TFrameSheet* sheet : SelectionSheets()) {
    const TFrostplannerSelection* selection = sheet != nullptr ? sheet->Selection : nullptr;
    if (selection == nullptr && sheet != nullptr)
      if (const auto* frame = qobject_cast<const TSelectionFrame*>(sheet->ClientFrame.data()))
        selection = frame->Selection();
    if (selection != nullptr && selection->ReportItems().Included)
      ++included;
  }
  return included;
}

TReportSessionFacts TFrameReport::Facts() const {
  if (SessionFacts)
    return SessionFacts();
  TReportSessionFacts facts;
  if (Session::exists()) {
    facts.DisplayVersion = Session::get().DisplayVersionStr();
    facts.DatabaseVersion = Session::get().DBVersionStr();
  } else {
    facts.DisplayVersion = TProductVersionInfo(TVersionResource::Built()).DisplayVersion();
  }
  if (CurrentPreferenceName)
    facts.PreferenceName = CurrentPreferenceName();
  facts.PrintedDate = ReportDateText(Today ? Today() : QDate::currentDate());
  return facts;
}

QImage TFrameReport::ReportLogo() const {
  if (!Logo.isNull() || !ImagesDataModuleExists())
    return Logo;
  return ImagesDataModule().BLLogo.Picture(0);
}

TReportProjectInfo TFrameReport::ProjectInfo() const {
  const TReportSessionFacts facts = Facts();
  TReportProjectInfo info;
  info.ProjectNameCaption = FProjectNameLabel->text().toStdString();
  info.CommentsCaption = FCommentsLabel->text().toStdString();
  info.CreatedByCaption = FCreatedByLabel->text().toStdString();
  GetProjectInfo(info.ProjectName, info.Comments, info.CreatedBy);
  info.DisplayVersion = facts.DisplayVersion;
  info.DatabaseVersion = facts.DatabaseVersion;
  info.PrintedDate = facts.PrintedDate;
  info.PreferenceName = facts.PreferenceName;
  return info;
}

void TFrameReport::StartPage(TReportPage& Page) {
  SetupReportPage(Page, TPageOrientation::poPortrait);
  FPageClientWidth = Page.ClientWidth();
  FPageClientHeight = Page.ClientHeight();
  AddReportPageHeaderFooter(Page, ReportLogo());
}

TPreparedReport TFrameReport::LayOut(TBaseReportBandList Bands) {
  TReportPage page(FMeasurer);
  StartPage(page);
  TfrxBandList placed;
  for (auto& band : Bands) {
    band->AddBand(page, placed);
    // What the band wanted printed now stands on the page: the band itself is no longer needed.
    band.reset();
  }
  return PrepareReport(page, placed);
}

QPushButton* TFrameReport::CancelBuildButton() const { return FProgress->BtnCancel; }

void TFrameReport::BetweenBuildSlices(TSlices& Slices) {
  Slices.Between();
  if (FProgress->Cancelled())
    throw EWorkCancelled();
}

// One build of the detailed report: its slices, its page with the bands laid out so far, and the
// bands it holds until they are laid out (freed with the build, also when it is
// cancelled or fails: the report that comes out holds the only copy of what is printed).
struct TFrameReport::TDetailedBuild {
  explicit TDetailedBuild(TFrameReport& Report)
      : Owner(Report), RunEvents(Report.RunEventsBetweenSlices ? Report.RunEventsBetweenSlices
                                                               : [&Report] { RunEventsWithInputTo(Report.FProgress->BtnCancel); }),
        Slices(Report.SliceLength, Report.SliceClock, RunEvents), Page(Report.FMeasurer) {
    Owner.FReportBands.clear();
  }
  ~TDetailedBuild() { Owner.FReportBands.clear(); }
  TDetailedBuild(const TDetailedBuild&) = delete;
  TDetailedBuild& operator=(const TDetailedBuild&) = delete;

  TFrameReport& Owner;
  // Between the slices the window takes no input but a click on "Cancel".
  std::function<void()> RunEvents;
  TSlices Slices;
  TReportPage Page;
  TfrxBandList Placed;
  // The bands of FReportBands laid out so far.
  std::size_t LaidOut = 0;
};

void TFrameReport::LayOutNewBands(TDetailedBuild& Build) {
  for (; Build.LaidOut < FReportBands.size(); ++Build.LaidOut) {
    FReportBands[Build.LaidOut]->AddBand(Build.Page, Build.Placed);
    // What the band wanted printed now stands on the page (a chart drawn, a grid's cells handed
    // on with its table): the band itself is no longer needed.
    FReportBands[Build.LaidOut].reset();
    BetweenBuildSlices(Build.Slices);
  }
}

void TFrameReport::TakeSelectionBands(TDetailedBuild& Build, bool EveryItem) {
  // A sheet closed while the window ran its events is passed over.
  std::vector<QPointer<selectionframe::TFrameSheet>> sheets;
  for (selectionframe::TFrameSheet* sheet : SelectionSheets())
    sheets.emplace_back(sheet);
  bool first = true;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    selectionframe::TFrameSheet* sheet = sheets[i].data();
    // Only the selections the report includes give bands: the screens of the others are not read.
    if (sheet != nullptr && (sheet->Selection == nullptr || sheet->Selection->ReportItems().Included)) {
      const std::string name = sheet->Selection != nullptr
                                   ? sheet->Selection->SelectionName()
                                   : FMainPageControl->tabText(FMainPageControl->indexOf(sheet)).toStdString();
      FProgress->SetCaption(TrFormat("Reading %s for the report...", {name}));
      const bool waited = sheet->WaitsToBeBuilt();
      // Made or recalculated now, the screen has not said yet which items it can report.
      const bool itemsMadeNow = waited || sheet->Outdated() || sheet->UnitsChanged();
      const QPointer<TSelectionFrame> frame = qobject_cast<TSelectionFrame*>(sheet->GetClientFrameOutOfView());
      // A screen made now took its slice: the window answers before its bands are taken.
      if (waited)
        BetweenBuildSlices(Build.Slices);
      if (sheets[i] == nullptr)
        continue;
      if (AddSelectionBands(FReportBands, frame.data(), EveryItem, first))
        first = false;
      // A screen made only for the report goes once its bands are laid out: the bands took its
      // grids' cells when they were made and its charts are drawn onto the page (the bands laid
      // out are freed), so that nothing of the report reads it afterwards. The first pages shown while the others are
      // made keep theirs: the whole report follows at once.
      const bool giveBack = FReadyTabs < 0 && sheet->MadeOutOfViewOnly();
      LayOutNewBands(Build);
      if (giveBack) {
        // The list shows its items as the screen can report them, as for a screen that stays.
        if (itemsMadeNow && frame != nullptr && frame->Selection() != nullptr) {
          const TKeptReportTicks keep(frame->Selection());
          frame->UpdateVisibleReportItems();
        }
        BetweenBuildSlices(Build.Slices);
        if (sheets[i] != nullptr)
          sheets[i]->GiveBack();
      }
    }
    FProgress->SetValue(static_cast<int>(i) + 1);
    BetweenBuildSlices(Build.Slices);
  }
}

TPreparedReport TFrameReport::StackPages(TDetailedBuild& Build, int Half) {
  FProgress->SetCaption(fp::tr("Laying out the report's pages..."));
  FProgress->SetValue(Half);
  TPreparedReport report = PrepareReport(Build.Page, Build.Placed, [&](int Stacked, int Count) {
    FProgress->SetValue(Half + static_cast<int>(static_cast<long long>(Stacked) * Half / std::max(Count, 1)));
    BetweenBuildSlices(Build.Slices);
  });
  // The bar is seen at its end before it goes: the last slice may have ended well before it.
  FProgress->ShowEnd(Build.RunEvents);
  return report;
}

void TFrameReport::BuildDetailed(bool EveryItem) {
  TDetailedBuild build(*this);
  // The bar's first half: the selections whose bands are taken and laid out; its second the bands
  // stacked onto pages. The bar and its caption go with the build, also when it is cancelled or fails.
  const int half = std::max(static_cast<int>(SelectionSheets().size()), 1);
  const TProgressPanel::TStage stage(*FProgress, fp::tr("Making the report..."), 2 * half, true);
  StartPage(build.Page);
  AddProjectBand(FReportBands, ProjectInfo());
  // A screen made for the report, and a band's own larger parts (a chart's rows), let the window
  // answer too.
  const TScreenPartsAnswer answering(build.Slices);
  LayOutNewBands(build);
  TakeSelectionBands(build, EveryItem);
  Preview()->SetReport(StackPages(build, half));
}

void TFrameReport::UpdateReport(bool HasFocus) {
  // An export under way reads the shown report while the window goes on answering; the report
  // is made again when it is done.
  if (FExporting) {
    FUpdateAfterExport = true;
    return;
  }
  if (FReportType == TReportType::rtBOM) {
    FPanels->setCurrentWidget(FSimplePanel);
    FBevel->hide();
    FItemPanel->hide();
    BuildBom();
    FMadeWith = CurrentSettings();
    FOutdatedNote->hide();
    return;
  }
  FPanels->setCurrentWidget(FDetailedPanel);
  FBevel->show();
  FItemPanel->show();
  // Asked again by an event run between the slices of the build under way: built once that
  // one stands, from the screens as they are then.
  if (FReportLock) {
    FUpdateAfterBuild = true;
    return;
  }
  const int zoomIndex = FZoom.Index();
  const std::string zoomText = FZoom.Text();
  do {
    FUpdateAfterBuild = false;
    TBuildGuard guard(FReportLock, BuildEnded);
    BuildDetailed(false);
  } while (FUpdateAfterBuild);
  FMadeWith = CurrentSettings();
  FOutdatedNote->hide();
  // Screens recalculated for the report make their items anew.
  if (FRelistAfterBuild || !FItemTree.Current())
    RelistChangedItems();
  if (HasFocus) {
    FZoom.Restore(zoomIndex, zoomText);
    ShowZoom();
    ApplyZoom();
  }
  // A new report opens at the top of its first page (also when the preview is shown later and
  // centres its page then).
  Preview()->setCurrentPage(1);
  FShowTop = true;
  ShowTopOfReport();
  UpdatePageLabel();
}

void TFrameReport::ShowFirstPages(int Ready) {
  FReadyTabs = Ready;
  try {
    SetupTabSheets();
    UpdateReport(true);
  } catch (...) {
    FReadyTabs = -1;
    throw;
  }
  FReadyTabs = -1;
}

void TFrameReport::ShowTopOfReport() {
  Preview()->verticalScrollBar()->setValue(Preview()->verticalScrollBar()->minimum());
  if (Preview()->isVisible())
    FShowTop = false;
}

void TFrameReport::BuildBom() {
  const bool wasInternal = FInternalCall;
  FInternalCall = true;
  SetIncludePipingInBOM(FIncludePiping->isChecked());
  FInternalCall = wasInternal;

  const TReportSessionFacts facts = Facts();
  TBomHeadInfo head;
  head.DisplayVersion = facts.DisplayVersion;
  head.DatabaseVersion = facts.DatabaseVersion;
  head.Project = ProjectInfo();
  if (const QImage logo = ReportLogo(); !logo.isNull())
    head.LogoPng = PngBytes(logo);
  FBomGrid = BomGridHead(head);
  const QLocale locale;
  const auto price = [&locale](double Value) {
    return locale.toCurrencyString(Value, locale.currencySymbol(), 0).toStdString();
  };
  TBomList list;
  for (TSelectionFrame* frame : SelectionFrames()) {
    if (frame == nullptr)
      continue;
    list.Clear();
    frame->GetBOM(list);
    AddBomItems(FBomGrid, list, price);
  }
  FBomModel->SetGrid(&FBomGrid);
  FSGReport->clearSpans();
  for (int r = 0; r < FBomGrid.Cells.RowCount(); ++r)
    for (int c = 0; c < FBomGrid.Cells.ColCount(); ++c)
      if (const auto [cols, rows] = FBomGrid.Cells.CellSpan(c, r); cols > 1 || rows > 1)
        FSGReport->setSpan(r, c, rows, cols);
  FBomColumnWidths = BomColumnWidths(FMeasurer);
  // A column is at least as wide as each cell of its own needs (the headings above all, whose
  // words are longer in some languages); the cells spanning several columns keep to their span.
  QStyleOptionViewItem option;
  option.initFrom(FSGReport);
  option.font = FSGReport->font();
  for (int r = 0; r < FBomGrid.Cells.RowCount(); ++r)
    for (int c = 0; c < static_cast<int>(FBomColumnWidths.size()) && c < FBomGrid.Cells.ColCount(); ++c) {
      if (FBomGrid.Cells.CellSpan(c, r) != std::pair{1, 1})
        continue;
      const QModelIndex index = FBomModel->index(r, c);
      if (index.data(Qt::DisplayRole).toString().isEmpty())
        continue;
      QAbstractItemDelegate* delegate = FSGReport->itemDelegateForIndex(index);
      if (delegate == nullptr)
        continue;
      int& width = FBomColumnWidths[static_cast<std::size_t>(c)];
      // The grid line takes a pixel of the column.
      width = std::max(width, delegate->sizeHint(option, index).width() + (FSGReport->showGrid() ? 1 : 0));
    }
  for (int c = 0; c < static_cast<int>(FBomColumnWidths.size()); ++c)
    FSGReport->setColumnWidth(c, FBomColumnWidths[static_cast<std::size_t>(c)]);
  FSGReport->resizeRowsToContents();
  LayOutPaper();
}

void TFrameReport::LayOutPaper() {
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FSGReport);
  const TBomPaper paper =
      BomPaperLayout(FBomColumnWidths, scrollBar, 10, FGreyPanel->width(), FGreyPanel->height());
  FPaper->setGeometry(paper.Left, paper.Top, paper.Width, paper.Height);
  FPaper->layout()->setContentsMargins(paper.LeftPadding, 10, 10, 10);
}

void TFrameReport::MouseWheelScroll(int Delta, bool Horz, bool Zoom) {
  if (Zoom) {
    const double factor = Preview()->zoomFactor() * std::pow(1.1, Delta / 120.0);
    Preview()->setZoomMode(QPrintPreviewWidget::CustomZoom);
    Preview()->setZoomFactor(factor);
    FZoom.SetFromPreview(Preview()->zoomFactor());
    ShowZoom();
    return;
  }
  QScrollBar* bar = Horz ? Preview()->horizontalScrollBar() : Preview()->verticalScrollBar();
  bar->setValue(bar->value() - Delta);
}

void TFrameReport::wheelEvent(QWheelEvent* Event) {
  MouseWheelScroll(Event->angleDelta().y(), false, Event->modifiers() & Qt::ControlModifier);
  Event->accept();
}

bool TFrameReport::eventFilter(QObject* Watched, QEvent* Event) {
  // The paper follows the grey panel's size, which its layout sets after the screen's.
  if (Watched == FGreyPanel && Event->type() == QEvent::Resize) {
    LayOutPaper();
    return false;
  }
  if (FShowTop && (Event->type() == QEvent::Resize || Event->type() == QEvent::Show))
    QTimer::singleShot(0, this, [this] { ShowTopOfReport(); });
  if (Event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(Event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      MouseWheelScroll(wheel->angleDelta().y(), false, true);
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

// ---- zoom ----

void TFrameReport::ShowZoom() {
  const bool wasInternal = FInternalCall;
  FInternalCall = true;
  if (FZoom.Index() >= 0)
    FZoomCombo->setCurrentIndex(FZoom.Index());
  FZoomCombo->setEditText(QString::fromStdString(FZoom.Text()));
  FInternalCall = wasInternal;
}

void TFrameReport::ApplyZoom() {
  switch (FZoom.Fit()) {
  case TZoomFit::zfPageWidth:
    Preview()->setZoomMode(QPrintPreviewWidget::FitToWidth);
    break;
  case TZoomFit::zfWholePage:
    Preview()->setZoomMode(QPrintPreviewWidget::FitInView);
    break;
  case TZoomFit::zfFactor:
    Preview()->setZoomMode(QPrintPreviewWidget::CustomZoom);
    Preview()->setZoomFactor(FZoom.Factor());
    break;
  }
}

void TFrameReport::ChooseZoomEntry(int Index) {
  if (FInternalCall)
    return;
  FZoom.ChooseEntry(Index);
  ShowZoom();
  ApplyZoom();
  Preview()->setFocus();
}

void TFrameReport::LeaveZoomCombo(const QString& Text) {
  if (FInternalCall)
    return;
  FZoom.Leave(Text.toStdString());
  ShowZoom();
  ApplyZoom();
}

void TFrameReport::ZoomIn() {
  FZoom.ZoomIn();
  ShowZoom();
  ApplyZoom();
}

void TFrameReport::ZoomOut() {
  FZoom.ZoomOut();
  ShowZoom();
  ApplyZoom();
}

void TFrameReport::GoToPage(int Page) {
  // The preview tells of a new page only when the user scrolls to it; a jump by the page buttons
  // is shown here.
  Preview()->setCurrentPage(std::clamp(Page, 1, std::max(Preview()->pageCount(), 1)));
  UpdatePageLabel();
}

std::string TFrameReport::ExportStartFileName(const std::string& Suffix) const {
  return ExportStartFile(ProjectFile ? ProjectFile() : std::string(), FProjectName->text().toStdString(),
                         Session::exists() ? Session::get().CurrentFileDir() : std::string(), Suffix);
}

TPreparedReport TFrameReport::TakeShownReport() {
  return FPreview != nullptr ? FPreview->TakeReport() : TPreparedReport();
}

TReportPreview* TFrameReport::Preview() const {
  if (FPreview == nullptr) {
    auto* self = const_cast<TFrameReport*>(this);
    FPreview = new TReportPreview(FDetailedPanelBody);
    static_cast<QBoxLayout*>(FDetailedPanelBody->layout())->addWidget(FPreview, 1);
    connect(FPreview, &TReportPreview::previewChanged, self, [self] { self->UpdatePageLabel(); });
    FPreview->viewport()->installEventFilter(self);
    // A widget added to a shown one stays hidden until shown itself.
    if (FDetailedPanelBody->isVisible())
      FPreview->show();
  }
  return FPreview;
}

void TFrameReport::showEvent(QShowEvent* Event) {
  Preview();
  QWidget::showEvent(Event);
  if (!FItemTree.Current())
    QueueRelisting();
}

std::string TFrameReport::CurrentSettings() const { return SettingsStamp ? SettingsStamp() : std::string(); }

void TFrameReport::CheckOutdated() {
  // Nothing shown yet: the report is made from the screens as they are when it is shown.
  FOutdatedNote->setVisible(FMadeWith && *FMadeWith != CurrentSettings());
}

bool TFrameReport::Outdated() const { return !FOutdatedNote->isHidden(); }

void TFrameReport::UpdatePageLabel() {
  // Page 1 of 1 until the preview is made.
  const int count = FPreview != nullptr ? std::max(FPreview->pageCount(), 1) : 1;
  const int page = FPreview != nullptr ? std::clamp(FPreview->currentPage(), 1, count) : 1;
  FPageLabel->setText(QString::fromStdString(TrFormat("Page %s of %s", {std::to_string(page), std::to_string(count)})));
}

// ---- print and exports ----

bool TFrameReport::ExportTo(const QString& Title, const QString& Filter, const QString& Suffix,
                            const std::function<void(const std::string& FileName)>& Write) {
  if (!GetSaveFileName || CommandWaitsForWork())
    return false;
  const QString fileName = GetSaveFileName(Title, Filter, Suffix);
  if (fileName.isEmpty())
    return false;
  const std::string name = fileName.toStdString();
  const bool wasExporting = FExporting;
  FExporting = true;
  const bool written = GuardedExport(
      name,
      [&] {
        // The export reads the report it was handed only (a new one waits until it is done): the
        // window takes its other commands meanwhile.
        const TWindowFreeWork free(TrFormat("The report is being written to \"%s\".", {name}));
        // The stages of one export (pages written, converted, copied) under one progress dialog;
        // it is gone before a message about a failure comes.
        const TWorkStages stages;
        Write(name);
      },
      true);
  FExporting = wasExporting;
  if (!FExporting && FUpdateAfterExport) {
    FUpdateAfterExport = false;
    UpdateReport(true);
  }
  if (!FExporting && FRelistAfterBuild)
    RelistChangedItems();
  if (!written)
    return false;
  if (OpenAfterExport && OpenExportedFile)
    OpenExportedFile(fileName);
  if (Session::exists())
    Session::get().SetOpenAfterExport(OpenAfterExport);
  return true;
}

void TFrameReport::PrintClicked() {
  if (PrintPrepared && !CommandWaitsForWork())
    PrintPrepared(Preview()->Report());
}

bool TFrameReport::ExportPdf() {
  const TPreparedReport& report = Preview()->Report();
  return ExportTo(Tr("Export to PDF"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"),
                  [this, &report](const std::string& FileName) {
                    WriteReportPdf(this, report, QString::fromStdString(FileName));
                  });
}

bool TFrameReport::ExportReport(TExportFilter Filter) {
  const TPreparedReport& report = Preview()->Report();
  // The files the program writes itself are written a page at a time on a worker, as the report
  // is plain data.
  // A format LibreOffice makes: the program writes the file it is made from aside first.
  const auto converted = [this, &report](const QString& Title, const QString& FileFilter, TOfficeFormat Format,
                                         const QString& SourceSuffix,
                                         const std::function<void(const std::string&)>& WriteSource) {
    return ExportTo(Title, FileFilter, OfficeFormatExtension(Format), [&](const std::string& FileName) {
      const TAsideFolder aside;
      if (!aside.Valid())
        throw EFileWriteError("No temporary folder for \"" + FileName + "\" (" + aside.Why() + ")");
      const QString source = QString::fromStdString(aside.FilePath("Report.")) + SourceSuffix;
      WriteSource(source.toStdString());
      FOfficeConverter.Convert(this, source, QString::fromStdString(FileName), Format,
                               TOfficeConverter::MillisecondsFor(static_cast<int>(report.Pages.size())));
    });
  };
  switch (Filter) {
  case efWorkbook:
    return ExportTo(Tr("Spreadsheet workbook (.xlsx)"), Tr("Spreadsheet (*.xlsx)"), QStringLiteral("xlsx"),
                    [&](const std::string& FileName) { WriteReportWorkbook(this, report, FileName); });
  case efText:
    return ExportTo(Tr("OpenDocument text (.odt)"), Tr("OpenDocument text (*.odt)"), QStringLiteral("odt"),
                    [&](const std::string& FileName) { WriteReportOdt(this, report, FileName); });
  case efOpenDocumentSpreadsheet:
    return converted(Tr("OpenDocument spreadsheet (.ods)"), Tr("OpenDocument spreadsheet (*.ods)"),
                     TOfficeFormat::ofOpenDocumentSpreadsheet, QStringLiteral("xlsx"), [&](const std::string& Source) {
                       WriteReportWorkbook(this, report, Source);
                     });
  case efWordDocument:
    return converted(Tr("Word document (.docx)"), Tr("Word document (*.docx)"), TOfficeFormat::ofWordDocument,
                     QStringLiteral("odt"),
                     [&](const std::string& Source) { WriteReportOdt(this, report, Source); });
  case efPresentation:
    return converted(Tr("Presentation (.pptx)"), Tr("Presentation (*.pptx)"), TOfficeFormat::ofPresentation,
                     QStringLiteral("pdf"), [this, &report](const std::string& Source) {
                       WriteReportPdf(this, report, QString::fromStdString(Source));
                     });
  }
  return false;
}

void TFrameReport::SetOfficeConverter(TOfficeConverter Converter) {
  FOfficeConverter = std::move(Converter);
  FExportMenu->clear();
  const auto entry = [this](const char* Description, TExportFilter Filter) {
    QAction* action = FExportMenu->addAction(Tr(Description) + QStringLiteral("..."));
    action->setData(static_cast<int>(Filter));
    connect(action, &QAction::triggered, this, [this, Filter] { ExportReport(Filter); });
  };
  const bool converted = FOfficeConverter.Available();
  entry(trNoop("Spreadsheet workbook (.xlsx)"), efWorkbook);
  if (converted)
    entry(trNoop("OpenDocument spreadsheet (.ods)"), efOpenDocumentSpreadsheet);
  entry(trNoop("OpenDocument text (.odt)"), efText);
  if (converted) {
    entry(trNoop("Word document (.docx)"), efWordDocument);
    entry(trNoop("Presentation (.pptx)"), efPresentation);
  }
}

void TFrameReport::ExcelClicked() { FSGExport->ExportToExcel(); }

bool TFrameReport::RtfClicked() {
  if (!GetSaveFileName)
    return false;
  const QString fileName = GetSaveFileName(Tr("Rich Text Format"), Tr("Rich Text Format") + QStringLiteral(" (*.rtf)"),
                                           QStringLiteral("rtf"));
  if (fileName.isEmpty())
    return false;
  const std::string name = fileName.toStdString();
  if (!GuardedExport(name, [&] { WriteBomRtf(FBomGrid, FBomColumnWidths, name); }, true))
    return false;
  if (OpenExportedFile)
    OpenExportedFile(fileName);
  return true;
}

TPreparedReport TFrameReport::OnePageReport() {
  TBaseReportBandList bands;
  AddProjectBand(bands, ProjectInfo());
  if (FMainPageControl) {
    const int active = FMainPageControl->currentIndex();
    const std::vector<selectionframe::TFrameSheet*> sheets = SelectionSheets();
    TSelectionFrame* frame = active >= 0 && active < static_cast<int>(sheets.size()) && sheets[static_cast<std::size_t>(active)] != nullptr
                                 ? qobject_cast<TSelectionFrame*>(sheets[static_cast<std::size_t>(active)]->GetClientFrame())
                                 : nullptr;
    if (frame != nullptr) {
      AddReportHeaderBand(bands, frame->ReportCaption(), false);
      frame->OnePageReport(bands);
    }
  }
  return LayOut(std::move(bands));
}

void TFrameReport::OnePageReportPrint() {
  if (CommandWaitsForWork())
    return;
  const TPreparedReport report = OnePageReport();
  if (PrintPrepared)
    PrintPrepared(report);
}

void TFrameReport::OnePageReportPdf() {
  const TPreparedReport report = OnePageReport();
  ExportTo(Tr("Export to PDF"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"),
           [&report](const std::string& FileName) {
             QString why;
             if (!ExportReportToPdf(report, QString::fromStdString(FileName), &why))
               throw EFileWriteError(PdfNotWritten(QString::fromStdString(FileName), why));
           });
}

void TFrameReport::AllToPDF() {
  SelectAll();
  {
    TBuildGuard guard(FReportLock, BuildEnded);
    BuildDetailed(true);
  }
  UpdatePageLabel();
  ExportPdf();
}

} // namespace fp
