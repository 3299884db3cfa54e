/*
 * Holds the state and the decisions behind the report screen, from the preview's zoom to the
 * layout of the bill of materials. The zoom keeps entry, text, fit and factor in step, whichever
 * way it is changed. The item tree points into the selections' own lists and writes the ticks
 * there; AddSelectionBands later reads the same marks to decide which bands go into the report.
 * For the bill of materials, BomGridHead makes the grid and AddBomItems appends the product rows
 * to it.
 */
#include "ui/foundation/UReportScreenLogic.h"

#include <algorithm>
#include <cmath>

#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "selections/CFrostplannerSelection.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CSelectionFrame.h"
#include "ui/foundation/UReportLook.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

// Factors and texts run in parallel, and their positions are also the combo's first entries; the
// two fits follow at 6 and 7. A new preset shifts these numbers, which the constants of
// TReportZoom and the index chains in ZoomIn and ZoomOut repeat.
constexpr double PresetFactors[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0};
constexpr const char* PresetTexts[] = {"25%", "50%", "75%", "100%", "150%", "200%"};
constexpr int PresetCount = 6;

// Above this many included selections the report asks before it is built.
constexpr int ManySelections = 10;

constexpr TCellColor HeadFill = 0xF2F2F2;

} // namespace

// ---- zoom ----

TReportZoom::TReportZoom() { ChooseEntry(3); }

// The order must stay that of the presets, then page width, then whole page, since ChooseEntry and
// Leave use a position here as the entry's index.
std::vector<std::string> TReportZoom::Entries() const {
  std::vector<std::string> entries(std::begin(PresetTexts), std::end(PresetTexts));
  entries.push_back(tr("Page width"));
  entries.push_back(tr("Whole page"));
  return entries;
}

// An index out of range changes nothing. For the two fits FFactor keeps its last value.
void TReportZoom::ChooseEntry(int Index) {
  if (Index < 0 || Index >= EntryCount)
    return;
  FIndex = Index;
  FText = Entries()[static_cast<std::size_t>(Index)];
  if (Index < PresetCount) {
    FFit = TZoomFit::zfFactor;
    FFactor = PresetFactors[Index];
  } else {
    FFit = Index == PageWidthEntry ? TZoomFit::zfPageWidth : TZoomFit::zfWholePage;
  }
}

// The text is rounded but the factor is not: 0.749 shows "75%" and selects entry 2, while FFactor
// stays 0.749. A text that matches no preset leaves the index at -1, which ZoomIn and ZoomOut take
// as a percentage between the entries.
void TReportZoom::SetPercent(double Factor) {
  FFit = TZoomFit::zfFactor;
  FFactor = Factor;
  FText = std::to_string(static_cast<long>(std::lround(Factor * 100.0))) + "%";
  FIndex = -1;
  for (int i = 0; i < PresetCount; ++i)
    if (FText == PresetTexts[i])
      FIndex = i;
}

// Entry texts are compared first, so the translated fits are recognised before the text is reduced
// to its digits. "0080 %" becomes 80, "abc" gives 100, and "12345" is held at 1000.
void TReportZoom::Leave(std::string_view Text) {
  const std::vector<std::string> entries = Entries();
  for (int i = 0; i < EntryCount; ++i)
    if (Text == entries[static_cast<std::size_t>(i)]) {
      ChooseEntry(i);
      return;
    }
  std::string digits;
  for (const char c : Text)
    if (c >= '0' && c <= '9')
      digits += c;
  // Leading zeros say nothing; more than four digits are beyond the largest zoom anyway.
  const std::size_t first = digits.find_first_not_of('0');
  // A text of zeros alone keeps one "0", so it is raised to the smallest zoom of 10; an empty
  // string would mean 100 instead.
  digits = first == std::string::npos ? std::string(digits.empty() ? "" : "0") : digits.substr(first);
  long percent = 100;
  // With at most four digits left, std::stol can't overflow.
  if (!digits.empty())
    percent = digits.size() > 4 ? MaxPercent : std::stol(digits);
  percent = std::clamp<long>(percent, MinPercent, MaxPercent);
  SetPercent(static_cast<double>(percent) / 100.0);
}

// On an entry this moves one place along the combo, so 200% is followed by page width. Off the
// entries the factor picks the preset: 1.2 is below 1.5 and gives entry 4, 150%.
void TReportZoom::ZoomIn() {
  if (FIndex >= 0) {
    if (FIndex < EntryCount - 1)
      ChooseEntry(FIndex + 1);
    return;
  }
  const double z = FFactor;
  ChooseEntry(z < 0.25 ? 0 : z < 0.5 ? 1 : z < 0.75 ? 2 : z < 1.0 ? 3 : z < 1.5 ? 4 : 5);
}

void TReportZoom::ZoomOut() {
  if (FIndex >= 0) {
    if (FIndex > 0)
      ChooseEntry(FIndex - 1);
    return;
  }
  // The bounds include the preset itself: 1.2 is at most 1.5 and gives entry 3, 100%.
  const double z = FFactor;
  ChooseEntry(z <= 0.5 ? 0 : z <= 0.75 ? 1 : z <= 1.0 ? 2 : z <= 1.5 ? 3 : z <= 2.0 ? 4 : 5);
}

// A factor that is zero, negative or not finite leaves the zoom as it is. Others are taken as they
// come, without the limits Leave applies.
void TReportZoom::SetFromPreview(double Factor) {
  if (std::isfinite(Factor) && Factor > 0.0)
    SetPercent(Factor);
}

void TReportZoom::Restore(int Index, std::string_view Text) {
  if (Index >= 0)
    ChooseEntry(Index);
  else
    Leave(Text);
}

// ---- tree ----

int TReportItemTree::AddRoot(const std::string& Caption, TReportItemList& List, bool Waiting) {
  TNode node;
  node.Caption = Caption;
  node.IsCategory = true;
  // The node doesn't own the list. The watch tells when it has changed or ended, and the pointer
  // is to be followed only while the watch is unchanged.
  node.ReportItemList = &List;
  node.Waiting = Waiting;
  node.Watch = std::make_shared<TReportItemWatch>();
  // The callback holds the address of this tree, which is one reason the tree can't be copied. The
  // tree's OnChange is looked up when the change happens, so it may be set after the roots are
  // added.
  node.Watch->OnChange = [this] {
    if (OnChange)
      OnChange();
  };
  List.AddWatch(node.Watch);
  FNodes.push_back(std::move(node));
  return Count() - 1;
}

int TReportItemTree::AddSelection(const std::string& Caption, TReportItemList& List) {
  const int root = AddRoot(Caption, List, false);
  for (int i = 0; i < List.Count(); ++i) {
    TReportItem& item = List.Items(i);
    // An invisible item gets no node, so State ignores its mark.
    if (!item.ReportItemVisible)
      continue;
    TNode child;
    child.Caption = item.ReportItemCaption;
    child.ReportItem = &item;
    child.Parent = root;
    // Count() is the index the child is about to get, so it must be taken before the push_back.
    // The root is reached by index each time because a growing vector may move its nodes.
    FNodes[static_cast<std::size_t>(root)].Children.push_back(Count());
    FNodes.push_back(std::move(child));
  }
  return root;
}

int TReportItemTree::AddWaitingSelection(const std::string& Caption, TReportItemList& List) {
  return AddRoot(Caption, List, true);
}

// Item nodes carry no watch, hence the test for null; their root answers for them.
bool TReportItemTree::Current() const {
  return std::none_of(FNodes.begin(), FNodes.end(),
                      [](const TNode& Node) { return Node.Watch != nullptr && Node.Watch->Changed(); });
}

// An item node asks its root's watch. An index outside the tree throws, as Node uses at().
bool TReportItemTree::Listed(int Index) const {
  const TNode& node = Node(Index);
  const TNode& root = node.IsCategory ? node : Node(node.Parent);
  return !root.Watch->Changed();
}

// Root counts the roots alone, while the result is an index among all nodes. Among items of the
// same caption the first is found. Only captions stored in the nodes are compared, so this works
// on a changed root too.
int TReportItemTree::Find(int Root, const std::string& Caption) const {
  const std::vector<int> roots = Roots();
  if (Root < 0 || Root >= static_cast<int>(roots.size()))
    return -1;
  const int root = roots[static_cast<std::size_t>(Root)];
  if (Caption.empty())
    return root;
  for (const int child : Node(root).Children)
    if (Node(child).Caption == Caption)
      return child;
  return -1;
}

// The order of the tests matters: Waiting rules out item nodes, which have no watch, and the watch
// must be unchanged before the list is read.
bool TReportItemTree::IncludesAWaitingSelection() const {
  return std::any_of(FNodes.begin(), FNodes.end(),
                     [](const TNode& Node) { return Node.Waiting && !Node.Watch->Changed() && Node.ReportItemList->Included; });
}

std::vector<int> TReportItemTree::Roots() const {
  std::vector<int> roots;
  for (int i = 0; i < Count(); ++i)
    if (FNodes[static_cast<std::size_t>(i)].IsCategory)
      roots.push_back(i);
  return roots;
}

TNodeCheck TReportItemTree::State(int Index) const {
  const TNode& node = Node(Index);
  // Nothing is known of items made anew: the tree is to be listed again.
  if (!Listed(Index))
    return TNodeCheck::ncUnchecked;
  if (!node.IsCategory)
    return node.ReportItem->ReportItemIncluded ? TNodeCheck::ncChecked : TNodeCheck::ncUnchecked;
  // A selection left out is unchecked, whatever its items carry (the limit of a loaded project
  // leaves them ticked); the note under the tree names it.
  if (!node.ReportItemList->Included)
    return TNodeCheck::ncUnchecked;
  // Only items with nodes count. An included root without any, such as a waiting one, is therefore
  // checked.
  for (const int child : node.Children)
    if (!Node(child).ReportItem->ReportItemIncluded)
      return TNodeCheck::ncPartly;
  return TNodeCheck::ncChecked;
}

// As elsewhere, the watch is asked before the list is touched, so a changed selection is not named
// even if it was left out.
std::vector<std::string> TReportItemTree::LeftOut() const {
  std::vector<std::string> captions;
  for (const TNode& node : FNodes)
    if (node.IsCategory && !node.Watch->Changed() && !node.ReportItemList->Included)
      captions.push_back(node.Caption);
  return captions;
}

std::string LeftOutNote(const std::vector<std::string>& Captions) {
  if (Captions.empty())
    return {};
  if (Captions.size() == 1)
    return TrFormat("%s is left out of the report. Tick its box in the list to add it.", {Captions.front()});
  // A few names are enough to find them in the list; the count says how many there are.
  constexpr std::size_t Named = 3;
  // Five captions A to E give a count of 5 and the names "A, B, C, ...".
  std::string names;
  for (std::size_t i = 0; i < std::min(Captions.size(), Named); ++i)
    names += (i > 0 ? ", " : "") + Captions[i];
  if (Captions.size() > Named)
    names += ", ...";
  return TrFormat("%s selections are left out of the report (%s). Tick their boxes in the list to add them.",
                  {std::to_string(Captions.size()), names});
}

// A changed root blocks itself and its items alike.
bool TReportItemTree::CanChange(int Index) const {
  if (!Listed(Index))
    return false;
  const TNode& node = Node(Index);
  return node.IsCategory || Node(node.Parent).ReportItemList->Included;
}

// Writes the mark without asking CanChange; SetChecked asks first, and SetAll relies on its order
// instead. A node under a changed root is skipped, since its pointers may no longer hold.
void TReportItemTree::Apply(int Index, bool Checked) {
  if (!Listed(Index))
    return;
  const TNode& node = Node(Index);
  if (!node.IsCategory) {
    node.ReportItem->ReportItemIncluded = Checked;
    return;
  }
  node.ReportItemList->Included = Checked;
  // Only leaving out reaches down to the items; including the root again doesn't tick them.
  if (!Checked)
    for (const int child : node.Children)
      Apply(child, false);
  // Left out, a selection without its screen keeps no mark either, as its items would not.
  if (!Checked && node.Waiting)
    for (int i = 0; i < node.ReportItemList->Count(); ++i)
      node.ReportItemList->Items(i).ReportItemIncluded = false;
}

// The result says whether the mark was written, not whether it differs from before.
bool TReportItemTree::SetChecked(int Index, bool Checked) {
  if (!CanChange(Index))
    return false;
  Apply(Index, Checked);
  return true;
}

bool TReportItemTree::Toggle(int Index) {
  if (!Listed(Index))
    return false;
  const TNode& node = Node(Index);
  // A partly checked root counts as on, because its list is included, so a click turns it off. An
  // item under a selection left out is refused by SetChecked.
  const bool on = node.IsCategory ? node.ReportItemList->Included : node.ReportItem->ReportItemIncluded;
  return SetChecked(Index, !on);
}

// Each root stands before its items in the vector, so ticking all includes a selection before its
// items are ticked. Walking backwards when clearing would give the same marks, but ticking would
// pass through items of selections still left out.
void TReportItemTree::SetAll(bool Checked) {
  for (int i = 0; i < Count(); ++i)
    Apply(i, Checked);
}

bool ConfirmReportOfSelections(int IncludedSelections) {
  // Ten selections pass without a question; eleven ask, and the answer is the result.
  if (IncludedSelections <= ManySelections)
    return true;
  const std::string text = tr("Creating a report for many selections at once might take a very long time.") + "\n" +
                           tr("(it is recommended that you create reports for only about 10 selections at a time)") +
                           "\n\n" + tr("Do you want to continue creating a report for the choosen selections?");
  return UserInteraction().Ask(TMessageKind::mkWarning, MessageTitle(TMessageKind::mkWarning), text, false);
}

// ---- bands ----

void AddProjectBand(TBaseReportBandList& Bands, const TReportProjectInfo& Info) {
  auto band = std::make_unique<TMasterReportBand>();
  band->Header = tr("Project information");
  AddColumnValue(band->InfoLines(), Info.ProjectNameCaption, Info.ProjectName);
  AddColumnValue(band->InfoLines(), Info.CommentsCaption, Info.Comments);
  AddColumnValue(band->InfoLines(), Info.CreatedByCaption, Info.CreatedBy);
  // Program and database version share one line: versions 3.1 and 7 give "3.1. Database: 7" in the
  // untranslated text.
  AddColumnValue(band->InfoLines(), std::string(ReportProgramName) + " " + tr("version") + ":",
                 Info.DisplayVersion + ". " + tr("Database") + ": " + Info.DatabaseVersion);
  AddColumnValue(band->InfoLines(), tr("Printed") + ":", Info.PrintedDate);
  AddColumnValue(band->InfoLines(), tr("Preferences used") + ":", Info.PreferenceName);
  Bands.push_back(std::move(band));
}

void AddReportPageHeaderFooter(TReportPage& Page, const QImage& Logo) {
  ITextMeasurer& measurer = Page.Measurer();
  const double clientWidth = Page.ClientWidth();

  TReportBand& header = Page.AddBand(TReportBandKind::bkPageHeader, "PageHeader");
  const TReportFont titleFont{ReportFontName, 18.0, false, false};
  // The size is independent of the device: an image 200 pixels high with a pixel ratio of 2 counts
  // as 100.
  const double logoHeight = Logo.isNull() ? 0.0 : Logo.deviceIndependentSize().height();
  // The title takes the height of the taller of the two and is aligned to its bottom, so it ends
  // level with a tall logo.
  const double titleHeight = std::max(logoHeight, TextMemoHeight(measurer, titleFont, ReportProgramName));
  header.Top = 0.0;
  header.Height = titleHeight + MmToUnits(5);
  auto& title = header.Add<TReportMemo>();
  title.Text = ReportProgramName;
  title.Font = titleFont;
  title.HAlign = THAlign::haLeft;
  title.VAlign = TVAlign::vaBottom;
  title.Width = TextMemoWidth(measurer, titleFont, ReportProgramName);
  title.Height = titleHeight;
  if (!Logo.isNull()) {
    auto& logo = header.Add<TReportPicture>();
    logo.Image = Logo;
    logo.AutoSize();
    logo.Top = 0.0;
    // Left needs the width that AutoSize sets, so this must come after it.
    logo.Left = clientWidth - logo.Width;
  }

  TReportBand& footer = Page.AddBand(TReportBandKind::bkPageFooter, "PageFooter");
  const TReportFont footerFont{ReportFontName, 10.0, false, false};
  footer.Height = MmToUnits(7.5) + TextMemoHeight(measurer, footerFont, LineHeightSample);
  footer.PrintOnFirstPage = true;
  auto& number = footer.Add<TReportMemo>();
  // The bracketed fields are page number and page count, filled in only because AllowExpressions
  // is set below.
  number.Text = tr("Page") + " [Page#]/[TotalPages#]";
  number.AllowExpressions = true;
  number.Font = footerFont;
  number.HAlign = THAlign::haRight;
  number.VAlign = TVAlign::vaCenter;
  // The number takes the right fifth of the page: with a client width of 1000 it starts at 800 and
  // is 200 wide.
  number.Left = clientWidth * 4 / 5;
  number.Width = clientWidth / 5;
  number.Top = 0.0;
  number.Height = footer.Height;
}

namespace {

bool IncludedInReport(const TSelectionFrame& Frame) {
  return Frame.Selection() != nullptr && Frame.Selection()->ReportItems().Included;
}

} // namespace

// A frame that is null, has no selection or is left out adds nothing, not even its header.
bool AddSelectionBands(TBaseReportBandList& Bands, TSelectionFrame* Frame, bool EveryItem, bool First) {
  if (Frame == nullptr || !Frame->HasSelection() || !IncludedInReport(*Frame))
    return false;
  AddReportHeaderBand(Bands, Frame->ReportCaption(), !First);
  const TReportItemList& items = Frame->Selection()->ReportItems();
  // One flag per item of the list, invisible ones included, so that a flag's position equals the
  // item's index.
  std::vector<bool> flags;
  for (int i = 0; i < items.Count(); ++i)
    flags.push_back(EveryItem || items.Items(i).ReportItemIncluded);
  Frame->AddReportItems(Bands, flags);
  return true;
}

void AddSelectionBands(TBaseReportBandList& Bands, const std::vector<TSelectionFrame*>& Frames, bool EveryItem) {
  // This stays true until a frame has added something. With the first of three frames left out,
  // the second starts without a new page and the third gets one.
  bool first = true;
  for (TSelectionFrame* frame : Frames)
    if (AddSelectionBands(Bands, frame, EveryItem, first))
      first = false;
}

int CountIncludedSelections(const std::vector<TSelectionFrame*>& Frames) {
  return static_cast<int>(
      std::count_if(Frames.begin(), Frames.end(), [](TSelectionFrame* F) { return F != nullptr && IncludedInReport(*F); }));
}

// ---- bill of materials ----

int TBomGrid::AddRow() {
  const int row = Cells.RowCount();
  Cells.SetSize(ColCount, row + 1);
  return row;
}

const TBomCellLook& TBomGrid::Look(int Col, int Row) const {
  // Shared by the cells that were never given a look. Looking one up with find adds no entry,
  // unlike SetLook.
  static const TBomCellLook plain;
  const auto hit = FLooks.find({Col, Row});
  return hit == FLooks.end() ? plain : hit->second;
}

// The vertical alignment, italics and picture of the cell are left alone; BomGridHead sets what it
// needs of them itself. Col + Span must not pass the last column.
void TBomGrid::Put(int Col, int Row, std::string Text, double FontSize, bool Bold, THAlign HAlign,
                   std::optional<TCellColor> Fill, int Span) {
  TGridCell& cell = Cells.Cell(Col, Row);
  cell.Text = std::move(Text);
  cell.Bold = Bold;
  cell.FillColor = Fill;
  TBomCellLook& look = SetLook(Col, Row);
  look.FontSize = FontSize;
  look.HAlign = HAlign;
  // Text and look stay with the first cell, while the covered cells take over the fill.
  if (Span > 1) {
    Cells.MergeCells(Col, Row, Span, 1);
    for (int c = Col + 1; c < Col + Span; ++c)
      Cells.Cell(c, Row).FillColor = Fill;
  }
}

TBomGrid BomGridHead(const TBomHeadInfo& Head) {
  TBomGrid grid;
  const int logo = grid.AddRow();
  grid.Put(0, logo, "", 8.0, false, THAlign::haRight, std::nullopt, TBomGrid::ColCount);
  grid.SetLook(0, logo).VAlign = TVAlign::vaBottom;
  grid.Cells.Cell(0, logo).PngImage = Head.LogoPng;
  // The logo's row is there even without a logo, so the rows below keep their numbers; only
  // LogoRow tells the difference.
  grid.LogoRow = Head.LogoPng.empty() ? -1 : logo;

  grid.Put(0, grid.AddRow(), BomProgramName, 20.0, true, THAlign::haLeft, std::nullopt, TBomGrid::ColCount);
  grid.Put(0, grid.AddRow(), TrFormat("Version %s | Database %s", {Head.DisplayVersion, Head.DatabaseVersion}), 8.0,
           true, THAlign::haLeft, HeadFill, TBomGrid::ColCount);
  grid.Put(0, grid.AddRow(), "", 8.0, false, THAlign::haLeft, std::nullopt, TBomGrid::ColCount);

  const TReportProjectInfo& p = Head.Project;
  const std::pair<std::string, std::string> facts[] = {{p.ProjectNameCaption, p.ProjectName},
                                                       {p.CommentsCaption, p.Comments},
                                                       {p.CreatedByCaption, p.CreatedBy},
                                                       {tr("Printed") + ":", p.PrintedDate},
                                                       {tr("Preferences used") + ":", p.PreferenceName}};
  // Caption and value span 3 and 4 columns, which fills all seven.
  for (const auto& [caption, value] : facts) {
    const int row = grid.AddRow();
    grid.Put(0, row, caption, 8.0, false, THAlign::haLeft, std::nullopt, 3);
    grid.Put(3, row, value, 8.0, false, THAlign::haLeft, std::nullopt, 4);
  }
  grid.Put(0, grid.AddRow(), "", 8.0, false, THAlign::haLeft, std::nullopt, TBomGrid::ColCount);

  // Four rows, five facts and a blank one precede it, so the table head is row 10, the eleventh.
  const int head = grid.AddRow();
  grid.Put(0, head, tr("Quantity"), 8.0, true, THAlign::haCenter, HeadFill);
  // The spans here, 1 + 3 + 1 + 1 + 1, must match the columns AddBomItems writes to.
  grid.Put(1, head, tr("Product Description"), 8.0, true, THAlign::haCenter, HeadFill, 3);
  grid.Put(4, head, tr("Code number"), 8.0, true, THAlign::haCenter, HeadFill);
  grid.Put(5, head, tr("Type Code"), 8.0, true, THAlign::haCenter, HeadFill);
  grid.Put(6, head, tr("Sales Price"), 8.0, true, THAlign::haCenter, HeadFill);
  return grid;
}

void AddBomItems(TBomGrid& Grid, const TBomList& List, const std::function<std::string(double)>& FormatPrice) {
  // Rows go after those already in the grid, so calls for several selections stack their items in
  // call order.
  for (int i = 0; i < List.Count(); ++i) {
    const TBOMItem& item = List.Items(i);
    const int row = Grid.AddRow();
    if (item.Header) {
      Grid.Put(1, row, item.Description, 8.0, true, THAlign::haLeft, std::nullopt, 3);
      continue;
    }
    Grid.Put(0, row, std::to_string(item.Quantity), 8.0, false, THAlign::haCenter);
    Grid.Put(1, row, item.Description, 8.0, false, THAlign::haLeft, std::nullopt, 3);
    Grid.Put(4, row, item.CodeNumber, 8.0, false, THAlign::haCenter);
    Grid.Put(5, row, item.TypeCode, 8.0, false, THAlign::haLeft);
    // The price stays blank when it is 0 or less, or when FormatPrice is empty, as calling an
    // empty std::function would throw.
    Grid.Put(6, row, item.Price > 0.0 && FormatPrice ? FormatPrice(item.Price) : std::string(), 8.0, false,
             THAlign::haRight);
  }
}

std::vector<int> BomColumnWidths(ITextMeasurer& Measurer) {
  const TReportFont bold{ReportFontName, 8.0, true, false};
  const TReportFont plain{ReportFontName, 8.0, false, false};
  std::vector<int> widths;
  // Each width is that of a run of bold letters "a"; the counts stand in column order.
  for (const int letters : {9, 6, 16, 34, 12, 18, 11})
    widths.push_back(static_cast<int>(std::lround(Measurer.TextWidth(bold, std::string(static_cast<std::size_t>(letters), 'a')))));
  // The type code column is as wide as the longest valve-station type code; the description
  // takes what it gives up (or gives what it needs more).
  const int typeCode = static_cast<int>(std::lround(Measurer.TextWidth(plain, " QVZ-20-6-25SMXMXMXMXMXMX65XX ")));
  // The total stays the same: if column 5 measures 108 and the sample 150, column 3 loses 42. It
  // must be changed before widths[5] is overwritten.
  widths[3] += widths[5] - typeCode;
  widths[5] = typeCode;
  return widths;
}

// The paper is centred if it fits with more than 10 pixels on either side, otherwise it fills the
// panel up to these margins. With a scroll bar of 17 and seven columns of 600 in total, w is 75 +
// 607 = 682: a panel of 1000 puts it at 159, and one of 700 gives Left 10 and width 680.
TBomPaper BomPaperLayout(const std::vector<int>& ColumnWidths, int ScrollBarHeight, int RightPadding, int GreyWidth,
                         int GreyHeight) {
  int w = 2 * ScrollBarHeight + 41;
  for (const int width : ColumnWidths)
    w += width + 1;
  TBomPaper paper;
  paper.LeftPadding = ScrollBarHeight + RightPadding + 10;
  paper.Top = 10;
  // Held at 0, as a panel smaller than its margins would give a negative size.
  paper.Height = std::max(GreyHeight - 20, 0);
  if (w < GreyWidth - 20) {
    paper.Centred = true;
    paper.Width = w;
    paper.Left = (GreyWidth - w) / 2;
  } else {
    paper.Left = 10;
    paper.Width = std::max(GreyWidth - 20, 0);
  }
  return paper;
}

} // namespace fp
