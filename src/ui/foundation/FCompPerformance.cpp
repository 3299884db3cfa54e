/*
 * Shows the calculated results of a line: a system block and a line block in this widget, and one
 * tab per component on a tab widget that the caller owns. AddPerformance drives it: it decides
 * whether the tabs from the previous call can be refilled or must be made anew, has each tab's
 * frame fill its table and text, then writes the two blocks. AddReportItems later reads back what
 * the text boxes and tabs hold, so it reports the state of the last AddPerformance call. The tabs
 * are tracked through guarded pointers, because the tab widget or single pages may be destroyed
 * elsewhere.
 */
#include "ui/foundation/FCompPerformance.h"

#include <algorithm>

#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "catalogue/CPerformanceDB.h"
#include "equations/CTypeCode.h"
#include "model/CLine.h"
#include "model/CLineComponent.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/UCellTableModel.h"
#include "ui/foundation/UGridExportMenu.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/UPerformanceTexts.h"
#include "ui/foundation/UProgramFonts.h"

namespace fp {

namespace {

constexpr int InOutRowHeight = 22;
constexpr int ColumnMargin = 4;

// Replaces the whole text; an empty list leaves the box empty, which MemoLines turns back into an
// empty list.
void ShowLines(QPlainTextEdit& Memo, const std::vector<std::string>& Lines) {
  QStringList text;
  for (const std::string& line : Lines)
    text.append(QString::fromStdString(line));
  Memo.setPlainText(text.join(QLatin1Char('\n')));
}

// A band of text lines in the result font under a header, without a grid.
std::unique_ptr<TAdvSGBand> TextBand(const std::string& Header, const std::vector<std::string>& Lines) {
  auto band = std::make_unique<TAdvSGBand>();
  band->Header = Header;
  // The same fixed font and size as in NewResultMemo, so that columns aligned with spaces on the
  // screen line up in the report too.
  band->InfoFontName = ProgramFixedFontFamily;
  band->InfoFontSize = ResultTextFontSize;
  for (const std::string& line : Lines)
    AddColumnValue(band->InfoLines(), line, "");
  return band;
}

} // namespace

QPlainTextEdit* NewResultMemo(QWidget* Parent) {
  auto* memo = new QPlainTextEdit(Parent);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font = ProgramFixedFont();
  font.setPointSizeF(ResultTextFontSize);
  memo->setFont(font);
  return memo;
}

std::vector<std::string> MemoLines(const QPlainTextEdit& Memo) {
  std::vector<std::string> lines;
  const QString text = Memo.toPlainText();
  // Splitting an empty text would give one empty line, and the report band would get a blank row
  // instead of none.
  if (text.isEmpty())
    return lines;
  for (const QString& line : text.split(QLatin1Char('\n')))
    lines.push_back(line.toStdString());
  return lines;
}

// ---- one component ----

TFrameOneCompPerformance::TFrameOneCompPerformance(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FSplitterTop = new QSplitter(Qt::Vertical, this);
  FPanelMemo = new QWidget(FSplitterTop);
  auto* memoLayout = new QVBoxLayout(FPanelMemo);
  memoLayout->setContentsMargins(0, 0, 0, 0);
  FMemoComp = NewResultMemo(FPanelMemo);
  FMemoComp->setFrameShape(QFrame::NoFrame);
  memoLayout->addWidget(FMemoComp);
  FSGInOut = new QTableView(FSplitterTop);
  SetUpResultGrid(*FSGInOut, InOutRowHeight);
  FModel = new TCellTableModel(this);
  // The model gets the address of the member, so FillComp assigns new contents to FInOut in place
  // and the address stays valid.
  FModel->SetTable(&FInOut);
  FSGInOut->setModel(FModel);
  FSplitterTop->addWidget(FPanelMemo);
  FSplitterTop->addWidget(FSGInOut);
  layout->addWidget(FSplitterTop);
  FSGExport = std::make_unique<TAdvSGExportToExcelMenu>(FSGInOut);
}

// Defined here, where the export menu's type is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
TFrameOneCompPerformance::~TFrameOneCompPerformance() = default;

void TFrameOneCompPerformance::FillComp(const TLine& ALine, TLineComponent& AComp) {
  TStandardConverters& converters = GetStandardConverters();
  // The table comes first: the column fit and the minimum height below are worked out from the
  // grid with its new contents.
  FInOut = ComponentInOutTable(ALine, AComp, converters);
  FModel->SetTable(&FInOut);
  FitResultGrid(*FSGInOut, ColumnMargin);
  // Six rows of the figures stay in view on a low page; the text block above scrolls instead.
  constexpr int LeastRows = 6;
  FSGInOut->setMinimumHeight(TableHeightForRows(*FSGInOut, LeastRows));
  FLines = ComponentTextLines(ALine, AComp, converters);
  ShowLines(*FMemoComp, FLines);
}

// Takes the text from the box and the table from FInOut, so FillComp has to run before it.
void TFrameOneCompPerformance::AddReportItems(TBaseReportBandList& BandList, const std::string& CompName) {
  auto band = TextBand(fp::tr("Component performance details") + ": " + CompName, MemoLines(*FMemoComp));
  SetResultTableOfBand(*band, FInOut);
  BandList.push_back(std::move(band));
}

void TFrameOneCompPerformance::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  const int h = Event->size().height();
  // The grid gets the larger half, or its minimum height if that is more. With a height of 401 and
  // a minimum of 150 the split is 200 to 201; with a minimum of 250 it is 151 to 250. Each resize
  // sets this split again, also over one the user dragged.
  const int grid = std::max(h - h / 2, FSGInOut->minimumHeight());
  FSplitterTop->setSizes({h - grid, grid});
}

// Only the empty layout is made here; AddPerformance creates the component frame and adds it to
// this layout, so FrameOneComp is null until then.
TGridSheet::TGridSheet(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// ---- system and line ----

TFrameCompPerformance::TFrameCompPerformance(QWidget* Parent) : QWidget(Parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FPanelClient = new QWidget(this);
  auto* client = new QVBoxLayout(FPanelClient);
  client->setContentsMargins(0, 0, 0, 0);
  FSplitterSystem = new QSplitter(Qt::Vertical, FPanelClient);
  // Builds one half and stores its widgets through the references into the members. The order of
  // the two calls below puts the system block above the line block.
  const auto half = [&](QWidget*& Panel, QLabel*& Header, QPlainTextEdit*& Memo, const char* Caption) {
    Panel = new QWidget(FSplitterSystem);
    auto* box = new QVBoxLayout(Panel);
    box->setContentsMargins(5, 0, 5, 5);
    box->setSpacing(0);
    Header = new QLabel(QString::fromStdString(fp::tr(Caption)), Panel);
    Header->setFixedHeight(26);
    Header->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->addWidget(Header);
    Memo = NewResultMemo(Panel);
    box->addWidget(Memo);
    FSplitterSystem->addWidget(Panel);
  };
  half(FPanelSystem, FPanelSysHeader, FMemoSystem, trNoop("System:"));
  half(FPanelLine, FPanelLineHeader, FMemoLine, trNoop("Line:"));
  client->addWidget(FSplitterSystem);
  layout->addWidget(FPanelClient);
}

// The component pages are children of the caller's tab widget, so destroying this widget would not
// remove them.
TFrameCompPerformance::~TFrameCompPerformance() { RemoveComponentPages(); }

void TFrameCompPerformance::RemoveComponentPages() {
  // Works without the tab widget: pages already destroyed have null pointers, and deleting null
  // does nothing.
  for (auto sheet = FSheets.rbegin(); sheet != FSheets.rend(); ++sheet)
    delete sheet->data();
  FSheets.clear();
  if (!FPageControl)
    return;
  // Catches marked pages that FSheets did not hold. Deleting a page takes its tab away and moves
  // later ones down, so counting backwards leaves the indices still to visit unchanged.
  for (int i = FPageControl->count() - 1; i >= 0; --i)
    if (auto* sheet = qobject_cast<TGridSheet*>(FPageControl->widget(i)); sheet != nullptr && sheet->Tag == 1)
      delete sheet;
}

void TFrameCompPerformance::AddPerformance(QTabWidget* APageControl, TACSelectionLine& ASelectionLine) {
  std::optional<double> stationKv;
  // For other selection kinds stationKv stays empty and is passed on that way.
  if (ASelectionLine.SelectionKind() == TSelectionKind::skQVZ) {
    TTypeCode typeCode;
    typeCode.SetTypeCode(ASelectionLine.QVZTypeCode);
    stationKv = GetPerformanceDB().QVZTotalKv(typeCode);
  }
  AddPerformance(APageControl, ASelectionLine.Line(), ASelectionLine.RefrigerationSystem(), stationKv);
}

void TFrameCompPerformance::AddPerformance(QTabWidget* APageControl, const TLine& ALine,
                                           TRefrigerationSystem& ASystem, std::optional<double> StationKv) {
  // A line that keeps its components (every change of its conditions) keeps its pages, filled
  // anew: a page made and freed per component and change cost the line screen a third of its
  // reaction to a typed value.
  const bool samePages = APageControl != nullptr && APageControl == FPageControl &&
                         static_cast<int>(FSheets.size()) == ALine.Count() &&
                         std::all_of(FSheets.begin(), FSheets.end(), [this](const QPointer<TGridSheet>& Sheet) {
                           // A page must be alive and still sit on this tab widget; one the caller
                           // took off forces a rebuild. Only the number of components is compared,
                           // not which they are: a line with one component swapped for another
                           // keeps its pages, and the caption and contents are replaced below.
                           return Sheet != nullptr && FPageControl->indexOf(Sheet) >= 0;
                         });
  if (!samePages) {
    // The old pages go while FPageControl still names the tab widget they sit on; setting the new
    // one first would make the search for marked pages look in the wrong place.
    RemoveComponentPages();
    FPageControl = APageControl;
  }
  if (FPageControl) {
    // One tab for every component of the line, as many as the user puts in: they scroll when the
    // bar is full.
    FPageControl->tabBar()->setProperty(LayoutCheckTabsMayScroll, true);
    for (int i = 0; i < ALine.Count(); ++i) {
      TLineComponent& component = ALine.Items(i);
      const QString caption = QString::fromStdString(GetComponentDescription(component, true));
      if (samePages) {
        // FSheets is filled in component order, so entry i belongs to component i.
        TGridSheet* sheet = FSheets[static_cast<std::size_t>(i)];
        // The tab position is looked up because the caller's own pages may stand before these:
        // with two of them in front, component 0 is on tab 2.
        FPageControl->setTabText(FPageControl->indexOf(sheet), caption);
        sheet->FrameOneComp->FillComp(ALine, component);
        continue;
      }
      auto* sheet = new TGridSheet();
      sheet->Tag = 1;
      sheet->FrameOneComp = new TFrameOneCompPerformance(sheet);
      sheet->layout()->addWidget(sheet->FrameOneComp);
      // The page was made without a parent; addTab hands it to the tab widget, which then owns it.
      FPageControl->addTab(sheet, caption);
      sheet->FrameOneComp->FillComp(ALine, component);
      FSheets.emplace_back(sheet);
    }
    // Pages made anew open on the first; pages filled anew stay on the one the user looks at.
    if (!samePages && FPageControl->count() > 0)
      FPageControl->setCurrentIndex(0);
  }

  TStandardConverters& converters = GetStandardConverters();
  // The line's errors open the system block and its warnings open the line block, ahead of the
  // summaries. Both blocks are written even when there is no tab widget.
  std::vector<std::string> system = ErrorLines(ALine.ErrValue());
  std::vector<std::string> line = WarningLines(ALine.WarnValue());
  // The loop variable is a non-const reference so that the strings can be moved out of the
  // returned temporary list, which lives until the loop ends.
  for (std::string& text : SystemSummaryLines(ALine.LineType(), ASystem, converters))
    system.push_back(std::move(text));
  for (std::string& text : LineSummaryLines(ALine, ASystem, StationKv, converters))
    line.push_back(std::move(text));
  ShowLines(*FMemoSystem, system);
  ShowLines(*FMemoLine, line);
}

void TFrameCompPerformance::AddReportItems(TBaseReportBandList& BandList) {
  BandList.push_back(TextBand(FPanelSysHeader->text().toStdString(), MemoLines(*FMemoSystem)));
  BandList.push_back(TextBand(FPanelLineHeader->text().toStdString(), MemoLines(*FMemoLine)));
  if (!FPageControl)
    return;
  // Goes through the tabs rather than FSheets, so the bands follow the order on the screen and
  // take the caption shown on the tab. Pages of other types and sheets without a frame are passed
  // over; the tag is not checked here.
  for (int i = 0; i < FPageControl->count(); ++i)
    if (auto* sheet = qobject_cast<TGridSheet*>(FPageControl->widget(i)); sheet != nullptr && sheet->FrameOneComp != nullptr)
      sheet->FrameOneComp->AddReportItems(BandList, FPageControl->tabText(i).toStdString());
}

void TFrameCompPerformance::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  const int h = FPanelClient->height();
  // The second half takes the odd pixel: a height of 401 gives 200 and 201, which together fill
  // the panel.
  FSplitterSystem->setSizes({h / 2, h - h / 2});
}

} // namespace fp
