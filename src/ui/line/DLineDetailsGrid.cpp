#include "ui/line/DLineDetailsGrid.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "equations/CQVZHouseAndModule.h"
#include "equations/CQVZValve.h"
#include "equations/CTypeCode.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "session/CSelectionGridItem.h"
#include "ui/line/FQVZResultsGrid.h"
#include "ui/line/FSelectionGrid.h"
#include "ui/line/ULineDetailsDialogs.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// The bottom strip with its one button 10 px from the right edge.
QWidget* BottomPanel(QWidget* Parent, QPushButton* Button, int Height) {
  auto* panel = new QWidget(Parent);
  panel->setFixedHeight(Height);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 10, 0);
  layout->addStretch(1);
  layout->addWidget(Button);
  return panel;
}

} // namespace

void PlaceDetailsDialog(QWidget& Dialog, const QPoint& Below, const QSize& GridSize, int MinimumHeight) {
  QScreen* screen = QGuiApplication::screenAt(Below);
  if (screen == nullptr)
    screen = Dialog.screen();
  // The frame the window system adds. Before the first showing a window manager has not framed
  // the window yet: its title bar is reckoned at the style's height, so that the frame's bottom,
  // not only the client area's, keeps its distance from the screen's bottom.
  QSize frame = Dialog.frameGeometry().size() - Dialog.size();
  if (frame.isEmpty() && !Dialog.isVisible())
    frame = QSize(0, Dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &Dialog));
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(0, 0), QSize(1280, 800));
  // The form is never shown smaller than its layout allows: placed at less, it grew downwards
  // when shown, over the 50 px it keeps from the bottom.
  const QSize least = Dialog.minimumSizeHint();
  const QRect placed = DetailsDialogGeometry(available, Below, GridSize.expandedTo(QSize(least.width(), 0)),
                                             std::max(MinimumHeight, least.height()), frame);
  Dialog.resize(placed.size() - frame);
  Dialog.move(placed.topLeft());
}

// ---- the candidates of a position ----

TLineCompDetailsGridDlg::TLineCompDetailsGridDlg(QWidget* Parent, TColumnHandlerList* Columns) : QDialog(Parent) {
  setPalette(QPalette(palette().color(QPalette::Button)));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FSelectionGrid = new TFrameSelectionGrid(this, Columns);
  // Choosing only points at another candidate: the line screen recalculates afterwards.
  FSelectionGrid->SetDropDownMode(true);
  FSelectionGrid->SetSkipReCalcOnSelection(true);
  layout->addWidget(FSelectionGrid, 1);
  BtnCancel = new QPushButton(Q(fp::tr("Cancel")));
  BtnCancel->setAutoDefault(false);
  layout->addWidget(BottomPanel(this, BtnCancel, BottomPanelHeight));
  connect(BtnCancel, &QPushButton::clicked, this, &TLineCompDetailsGridDlg::reject);
  connect(FSelectionGrid, &TFrameSelectionGrid::selectionChanged, this, &TLineCompDetailsGridDlg::SelectionChanged);
  connect(FSelectionGrid, &TFrameSelectionGrid::gridMouseMove, this, &TLineCompDetailsGridDlg::UpdateDialogCaption);
}

void TLineCompDetailsGridDlg::SetupGrid(TACSelectionLine& SelectionLine, int LineIdx) {
  // Filling the grid moves its choice: that is no choice of the engineer's.
  FClosing = true;
  FSelectionLine = &SelectionLine;
  FSelectionGrid->SetSelectionLine(&SelectionLine);
  FLineIdx = LineIdx;
  FOrgIdx = SelectionLine.SelectedIdx(LineIdx);
  FSelectionGrid->AddAllComponentsToGrid(LineIdx, true, false, false);
  FSelectionGrid->ChangeSelection(FOrgIdx);
  FClosing = false;
  UpdateDialogCaption(SelectionLine.Selected(LineIdx));
  setResult(QDialog::Rejected);
}

void TLineCompDetailsGridDlg::SelectionChanged() {
  if (FClosing || FSelectionLine == nullptr)
    return;
  FClosing = true;
  done(CandidateChoiceAccepted(*FSelectionLine, FLineIdx, FOrgIdx) ? QDialog::Accepted : QDialog::Rejected);
}

void TLineCompDetailsGridDlg::reject() {
  // Hovering moved the grid's mark, a choice may have moved the line: both go back to the
  // candidate the position held when the form opened.
  FClosing = true;
  if (FSelectionLine != nullptr && FOrgIdx >= 0)
    FSelectionGrid->ChangeSelection(FOrgIdx);
  QDialog::reject();
}

void TLineCompDetailsGridDlg::UpdateDialogCaption(TACComponent* C) {
  if (C != nullptr)
    setWindowTitle(Q(CandidateCaption(*C)));
}

int TLineCompDetailsGridDlg::GridWidth() const { return FSelectionGrid->GridWidth(); }
int TLineCompDetailsGridDlg::GridHeight() const { return FSelectionGrid->GridHeight() + BottomPanelHeight; }
int TLineCompDetailsGridDlg::MinimumHeight() const { return FSelectionGrid->MinimumHeight() + BottomPanelHeight; }

// ---- a valve station of the line ----

TLineQVZDetailsGridDlg::TLineQVZDetailsGridDlg(QWidget* Parent, TColumnHandlerList* Columns) : QDialog(Parent) {
  setWindowTitle(QStringLiteral("QVZ"));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  FPanelTop = new QWidget(this);
  FPanelTop->setFixedHeight(TopPanelHeight);
  const auto caption = [this](const char* Text) { return new QLabel(Q(fp::tr(Text)), FPanelTop); };
  const auto edit = [this] {
    auto* field = new QLineEdit(FPanelTop);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("background: transparent"));
    return field;
  };
  const auto bevel = [this] {
    auto* line = new QFrame(FPanelTop);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
  };
  LblTypeCodeCaption = caption(trNoop("Type code:"));
  EditTypeCode = edit();
  BevelTypeCode = bevel();
  LblTypeString = caption(trNoop("Type string:"));
  EditTypeString = edit();
  BevelTypeString = bevel();
  LblCodeNumber = caption(trNoop("Code number:"));
  EditCodeNumber = edit();
  BevelCodeNumber = bevel();
  LblConnection = caption(trNoop("Connection:"));
  EditConnection = edit();
  layout->addWidget(FPanelTop);

  FResultsGrid = new TFrameQVZResultsGrid(this, Columns);
  layout->addWidget(FResultsGrid, 1);
  OKBtn = new QPushButton(Q(fp::tr("OK")));
  OKBtn->setDefault(true);
  layout->addWidget(BottomPanel(this, OKBtn, BottomPanelHeight));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(FResultsGrid, &TFrameQVZResultsGrid::gridPropertyChanged, this, &TLineQVZDetailsGridDlg::GridPropertyChanged);
  ArrangeTopPanel();
}

void TLineQVZDetailsGridDlg::DisplayValve(TACComponentSelection& Selection, TSystemType SystemType,
                                          TACSelectionLine* ALine, bool ShowLineTotal) {
  FSelection = &Selection;
  FValve = dynamic_cast<TQVZValve*>(Selection.Selected());
  FHasChanged = false;
  if (FValve == nullptr || FValve->QVZHouse() == nullptr)
    return;
  const TQVZDBHouse& house = *FValve->QVZHouse();
  const TTypeCode& code = FValve->TypeCode();
  const TLineType lineType = FValve->LineType();
  FResultsGrid->SetHideEdit(FHideEdit);
  FResultsGrid->UpdateModules(*FValve);
  for (int i = 1; i <= 6; ++i) {
    FResultsGrid->UpdateHouse(i, house, lineType);
    if (FValve->CreatedFromFavorite())
      FResultsGrid->SetSelectedModuleCategory(i, FValve->GetModuleCategory(i), lineType, code.GetModuleCode(i));
    else
      // As the station was built: only its expansion position reads an expanding module code.
      FResultsGrid->SetSelectedModuleCode(i, code.GetModuleCode(i), lineType, i == FValve->ExpansionModule());
  }
  FResultsGrid->UpdateLineEndBitmaps(SystemType, lineType);
  FResultsGrid->FillGrid(house, FValve->ExpansionModule() >= 0, ALine, ShowLineTotal, lineType, SystemType,
                         FValve->DTsat_line(), FValve->DP_line());
  FResultsGrid->DisableButtons();

  const TQVZValveTexts texts = QVZValveTexts(*FValve);
  EditTypeCode->setText(Q(texts.TypeCode));
  EditTypeString->setText(Q(texts.TypeString));
  EditCodeNumber->setText(Q(texts.CodeNumber));
  EditConnection->setText(Q(texts.Connection));
  ArrangeTopPanel();
  FHasChanged = false;
}

void TLineQVZDetailsGridDlg::ArrangeTopPanel() {
  const QFontMetrics metrics(font());
  const std::array<QLabel*, 4> captions{LblTypeCodeCaption, LblTypeString, LblCodeNumber, LblConnection};
  const std::array<QLineEdit*, 4> edits{EditTypeCode, EditTypeString, EditCodeNumber, EditConnection};
  const std::array<QFrame*, 3> bevels{BevelTypeCode, BevelTypeString, BevelCodeNumber};
  std::array<int, 4> captionWidths{}, editWidths{};
  for (std::size_t i = 0; i < 4; ++i) {
    captionWidths[i] = metrics.horizontalAdvance(captions[i]->text());
    // A read-only edit is as wide as its text, with room for the cursor's margin.
    editWidths[i] = metrics.horizontalAdvance(edits[i]->text()) + 8;
  }
  const TTopPanelLayout layout = fp::ArrangeTopPanel(captionWidths, editWidths);
  const int height = metrics.height() + 6;
  const int top = (TopPanelHeight - height) / 2;
  for (std::size_t i = 0; i < 4; ++i) {
    captions[i]->setGeometry(layout.Caption[i], top, captionWidths[i], height);
    edits[i]->setGeometry(layout.Edit[i], top, editWidths[i], height);
  }
  for (std::size_t i = 0; i < 3; ++i)
    bevels[i]->setGeometry(layout.Bevel[i], 4, 2, TopPanelHeight - 8);
  FPanelTop->setMinimumWidth(layout.Edit[3] + editWidths[3] + 5);
}

void TLineQVZDetailsGridDlg::GridPropertyChanged(int AIndex, double AValue, const TSelectionGridItem* GridItem) {
  // Only module positions take an opening; the house's ends have none.
  if (FValve == nullptr || FSelection == nullptr || GridItem == nullptr || AIndex < 1 || AIndex > 6 ||
      AIndex >= FValve->Line().Count())
    return;
  // The station gives its stored openings to its modules at every calculation: the module's own
  // would be the calculation's until then.
  FSelection->SetQVZOpeningDegree(AIndex, AValue / 100.0);
  FValve->SetQVZOpeningDegree(AIndex, AValue / 100.0);
  GridItem->SetValue(FValve->Line()[AIndex], AValue);
  FHasChanged = true;
}

int TLineQVZDetailsGridDlg::GridWidth() const { return FResultsGrid->ResultWidth(); }
int TLineQVZDetailsGridDlg::GridHeight() const {
  return FResultsGrid->ResultHeight() + TopPanelHeight + BottomPanelHeight;
}
int TLineQVZDetailsGridDlg::MinimumHeight() const {
  return FResultsGrid->MinimumHeight() + TopPanelHeight + BottomPanelHeight;
}

} // namespace fp
