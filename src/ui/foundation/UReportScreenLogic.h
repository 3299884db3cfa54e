#pragma once
// The rules of the report screen without its widgets: the zoom of the preview, the tree of
// report items with its check rules, the question before a report of many selections, the
// project band, the page header and footer, the bands of the selections, and the bill of
// materials as a grid with its title block, head, product lines, column widths and paper.

#include <QImage>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "session/UGridCellTable.h"
#include "ui/foundation/CReportBands.h"

namespace fp {

class TBomList;
class TReportItem;
class TReportItemList;
class TReportItemWatch;
class TSelectionFrame;

// The name of the program as the report's page header prints it.
inline constexpr const char* ReportProgramName = "Frostplanner2";
// The name of the program in the title block of the bill of materials, with its registered mark.
inline constexpr const char* BomProgramName = "Frostplanner®2";

// ---- zoom of the preview ----

enum class TZoomFit { zfFactor, zfPageWidth, zfWholePage };

// The zoom combo: the entries "25%" ... "200%", "Page width" and "Whole page", or a percentage
// of the user's own.
class TReportZoom {
public:
  static constexpr int EntryCount = 8;
  static constexpr int PageWidthEntry = 6;
  static constexpr int WholePageEntry = 7;
  // A typed percentage is held between these (a zoom of nothing shows no page; a huge one
  // makes the preview draw pages of gigapixels).
  static constexpr int MinPercent = 10;
  static constexpr int MaxPercent = 1000;

  TReportZoom();

  // The entries' texts, the last two translated.
  std::vector<std::string> Entries() const;
  // The chosen entry, -1 for a percentage of the user's own.
  int Index() const { return FIndex; }
  const std::string& Text() const { return FText; }
  TZoomFit Fit() const { return FFit; }
  // The zoom factor (1 = 100 %); for the two fits the last factor set.
  double Factor() const { return FFactor; }

  void ChooseEntry(int Index);
  // The user leaves the combo with Text: an entry's text chooses it; any other text keeps only its
  // digits, read as the percentage (100 when there are none), and shows them with "%".
  void Leave(std::string_view Text);
  // The next larger entry, or the smallest preset above a percentage of the user's own; nothing
  // from "Whole page".
  void ZoomIn();
  // The next smaller entry, or the largest preset below a percentage of the user's own; nothing
  // from "25%".
  void ZoomOut();
  // The preview zoomed itself (wheel with Ctrl): the rounded percentage with "%".
  void SetFromPreview(double Factor);
  // Back to a text and entry remembered before a rebuild.
  void Restore(int Index, std::string_view Text);

private:
  void SetPercent(double Factor);

  int FIndex = 3;
  std::string FText = "100%";
  TZoomFit FFit = TZoomFit::zfFactor;
  double FFactor = 1.0;
};

// ---- the tree of report items ----

enum class TNodeCheck { ncUnchecked, ncPartly, ncChecked };

// One node per selection (its root: the selection's report-item list) and, under it, one per
// visible report item. The tree writes the check marks straight into the lists and items, so the
// ticks stay with the selections when the tree is listed again.
//
// A selection makes its items anew whenever its screen recalculates (a save, other preferences,
// other units) and its list ends with its tab: a root whose list did so since it was listed is
// changed, and the tree neither reads nor writes it or its items until it is listed again.
class TReportItemTree {
public:
  TReportItemTree() = default;
  TReportItemTree(const TReportItemTree&) = delete;
  TReportItemTree& operator=(const TReportItemTree&) = delete;

  struct TNode {
    std::string Caption;
    bool IsCategory = false;
    TReportItemList* ReportItemList = nullptr;
    TReportItem* ReportItem = nullptr;
    // Index of the root of an item node; -1 for roots.
    int Parent = -1;
    std::vector<int> Children;
    // A root whose screen is not made yet: its items' captions and visibility are the screen's
    // to say, so it has no item nodes until it is included and the screen made.
    bool Waiting = false;
    // Of a root: marked once its list changes its items or ends.
    std::shared_ptr<TReportItemWatch> Watch;
  };

  void Clear() { FNodes.clear(); }
  // Told once for each root whose list changes after it was listed; the holder lists the tree
  // again once it can (not from within the change: the list is being made then).
  std::function<void()> OnChange;
  // Whether every root is as listed: no list has changed its items or ended since.
  bool Current() const;
  // Whether the root of the node (the node itself for a root) is as listed.
  bool Listed(int Index) const;
  // The node under the Root-th root (counted from 0) captioned Caption, the root itself for an
  // empty Caption; -1 when there is none: where a click on a tree listed before lands now.
  int Find(int Root, const std::string& Caption) const;
  // A root captioned Caption for the list and a node for each visible item; returns the root.
  int AddSelection(const std::string& Caption, TReportItemList& List);
  // A root captioned Caption for the list of a selection whose screen is not made: no item
  // nodes; returns the root.
  int AddWaitingSelection(const std::string& Caption, TReportItemList& List);
  // Whether a root without its item nodes is included now: its screen is to be made.
  bool IncludesAWaitingSelection() const;
  int Count() const { return static_cast<int>(FNodes.size()); }
  const TNode& Node(int Index) const { return FNodes.at(static_cast<std::size_t>(Index)); }
  std::vector<int> Roots() const;

  // A root is unchecked while its selection is left out (whatever its items), checked while it
  // is in with every item, and partly checked while it is in with some left out; an item is
  // checked while it is in.
  TNodeCheck State(int Index) const;
  // The captions of the selections left out of the report, in the tree's order.
  std::vector<std::string> LeftOut() const;
  // An item may change only while its selection is in; a root always may.
  bool CanChange(int Index) const;
  // Sets the node: an item takes Checked; a root includes or leaves out its selection, and one
  // left out leaves out all its items (including it again brings none of them back). False, and
  // nothing changed, when the node may not change.
  bool SetChecked(int Index, bool Checked);
  // The user clicked the node's box: an item or an included root turns off, anything else on.
  bool Toggle(int Index);
  // "Select All" / "Deselect All": every node, roots first within their selection.
  void SetAll(bool Checked);

private:
  void Apply(int Index, bool Checked);
  int AddRoot(const std::string& Caption, TReportItemList& List, bool Waiting);

  std::vector<TNode> FNodes;
};

// What the report screen says about the selections Captions left out of the report and how to add
// them; empty when none is left out.
std::string LeftOutNote(const std::vector<std::string>& Captions);

// The question before a report of more than 10 included selections; true when the report is to
// be built (at once for 10 or fewer).
bool ConfirmReportOfSelections(int IncludedSelections);

// ---- bands ----

struct TReportProjectInfo {
  std::string ProjectNameCaption = "Project name:";
  std::string ProjectName;
  std::string CommentsCaption = "Comments:";
  std::string Comments;
  std::string CreatedByCaption = "Created by:";
  std::string CreatedBy;
  std::string DisplayVersion;
  std::string DatabaseVersion;
  // The date the report is printed, in the user's long date format.
  std::string PrintedDate;
  std::string PreferenceName;
};

// The project band: project name, comments, author, program and database version, printing
// date and the preference set used.
void AddProjectBand(TBaseReportBandList& Bands, const TReportProjectInfo& Info);

// The page header (the program's name and the logo at the right) and the page footer with
// "Page n/m" at its right; Logo may be null.
void AddReportPageHeaderFooter(TReportPage& Page, const QImage& Logo);

// For every frame whose selection is in the report and that has something to report: its header
// bar (on a new page from the second on) and its bands, one flag per report item (every item
// with EveryItem).
void AddSelectionBands(TBaseReportBandList& Bands, const std::vector<TSelectionFrame*>& Frames, bool EveryItem = false);
// The same for one frame, the First of the report when First (no new page); false when the frame
// added nothing.
bool AddSelectionBands(TBaseReportBandList& Bands, TSelectionFrame* Frame, bool EveryItem, bool First);
// Selections whose report-item list is in the report.
int CountIncludedSelections(const std::vector<TSelectionFrame*>& Frames);

// ---- bill of materials ----

struct TBomCellLook {
  double FontSize = 8.0;
  THAlign HAlign = THAlign::haLeft;
  TVAlign VAlign = TVAlign::vaCenter;
};

// Seven columns: quantity, the description over three, code number, type code and price.
class TBomGrid {
public:
  static constexpr int ColCount = 7;

  TBomGrid() : Cells(ColCount, 0) {}
  // A new empty row at the end; returns its index.
  int AddRow();
  const TBomCellLook& Look(int Col, int Row) const;
  TBomCellLook& SetLook(int Col, int Row) { return FLooks[{Col, Row}]; }
  // Sets a cell's text and look; Span merges it with the next columns.
  void Put(int Col, int Row, std::string Text, double FontSize, bool Bold, THAlign HAlign,
           std::optional<TCellColor> Fill = std::nullopt, int Span = 1);

  TGridCellTable Cells;
  // The row of the logo; -1 for none.
  int LogoRow = -1;

private:
  std::map<std::pair<int, int>, TBomCellLook> FLooks;
};

struct TBomHeadInfo {
  // The logo as the bytes of a PNG picture; empty for none.
  std::string LogoPng;
  std::string DisplayVersion;
  std::string DatabaseVersion;
  TReportProjectInfo Project;
};

// The title block (logo, program name, versions, project facts) and the table head: 11 rows.
TBomGrid BomGridHead(const TBomHeadInfo& Head);
// A row per item of one selection's list: header lines bold in the description, product lines
// with quantity, description, code number, type code and, when above 0, the price as
// FormatPrice gives it.
void AddBomItems(TBomGrid& Grid, const TBomList& List, const std::function<std::string(double)>& FormatPrice);
// The widths of the seven columns, pixels, from the program font at 8 points.
std::vector<int> BomColumnWidths(ITextMeasurer& Measurer);

// The white paper of the bill of materials inside its grey panel.
struct TBomPaper {
  bool Centred = false;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int LeftPadding = 0;
};
TBomPaper BomPaperLayout(const std::vector<int>& ColumnWidths, int ScrollBarHeight, int RightPadding, int GreyWidth,
                         int GreyHeight);

} // namespace fp
