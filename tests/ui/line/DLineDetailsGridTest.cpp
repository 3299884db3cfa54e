// The line details forms: the candidates form over three solenoid valves of a single-component
// line (one click picks, hovering only shows, Cancel restores), its caption, the placing of a form
// on the screen, and the valve-station form over calculated ammonia stations of the sample
// catalogue (its top strip, read-only buttons and an edited opening passed into the station).

#include "ui/line/DLineDetailsGrid.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "LineUiTestSupport.h"
#include "QVZTestSupport.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CQVZCategoriesInModule.h"
#include "equations/CQVZValve.h"
#include "equations/CTypeCode.h"
#include "model/CWarnList.h"
#include "ui/line/FQVZResultsGrid.h"
#include "ui/line/FSelectionGrid.h"
#include "ui/line/ULineDetailsDialogs.h"

namespace fp {
namespace {

// PlaceInside moves a rectangle before it cuts it: the size is kept while it fits the screen. In
// the second case the right edge would be 900 + 300 = 1200, so x becomes 1000 - 300 = 700, and
// likewise y becomes 800 - 200 = 600. A form larger than the screen starts at the screen's corner
// and takes its size.
TEST(LineDetailsPlacing, AFormIsMovedAndCutToFitTheScreen) {
  const QRect screen(0, 0, 1000, 800);
  const struct {
    QRect Wanted;
    QRect Placed;
  } cases[] = {
      {{100, 100, 300, 200}, {100, 100, 300, 200}},   // fits
      {{900, 700, 300, 200}, {700, 600, 300, 200}},   // over the right and bottom edges
      {{-50, -20, 300, 200}, {0, 0, 300, 200}},       // over the left and top edges
      {{200, 100, 1400, 900}, {0, 0, 1000, 800}},     // larger than the screen
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceInside(c.Wanted, screen), c.Placed) << c.Wanted.x() << "," << c.Wanted.y();
  // The screen's own origin counts, not (0, 0): its right edge lies at 1920 + 1280 = 3200, so x is
  // 3200 - 400 = 2800, and the wanted y of 0 is raised to the screen's top at 30.
  const QRect offset(1920, 30, 1280, 1000);  // a second screen below a top bar
  EXPECT_EQ(PlaceInside({3000, 0, 400, 300}, offset), QRect(2800, 30, 400, 300));
}

// The details form opens below the position's button; near the right edge it ends 10 px before
// it, near the bottom 50 px above it, and it never leaves the screen.
TEST(LineDetailsPlacing, TheFormOpensBelowTheButtonAndKeepsItsDistanceFromTheEdges) {
  const QRect screen(0, 0, 1280, 800);
  // Grid and MinimumHeight are sizes without the frame, Placed is the framed window. A grid of 400
  // x 300 therefore gives 404 x 324, and the distances from the edges are measured from the framed
  // size: 1280 - 404 - 10 = 866.
  const QSize frame(4, 24);
  const struct {
    const char* What;
    QPoint Below;
    QSize Grid;
    int MinimumHeight;
    QRect Placed;
  } cases[] = {
      {"room enough: below the button, the grid's size", {100, 200}, {400, 300}, 100, {100, 200, 404, 324}},
      {"near the right edge: 10 px before it", {1100, 200}, {400, 300}, 100, {866, 200, 404, 324}},
      {"near the bottom: no taller than the room below less 100 px", {100, 500}, {400, 300}, 100, {100, 500, 404, 224}},
      {"the minimum height wins over the room below; 50 px above the bottom", {100, 700}, {400, 300}, 150,
       {100, 576, 404, 174}},
      {"a grid wider than the screen: the screen less 100 px, 10 px from the right", {300, 100}, {2000, 300}, 100,
       {86, 100, 1184, 324}},
      {"a form taller than the screen is kept on it", {0, 10}, {400, 2000}, 1000, {0, 0, 404, 800}},
  };
  // Height is settled before position. With the button at y = 700 the room below is 100, less 100
  // leaves 0, so the minimum of 150 holds; framed that is 174, and y becomes 800 - 50 - 174 = 576.
  // With the button at y = 500 the room is 300, less 100 gives 200, framed 224; this ends at 724,
  // above the 50 px limit, so y stays at 500.
  for (const auto& c : cases)
    EXPECT_EQ(DetailsDialogGeometry(screen, c.Below, c.Grid, c.MinimumHeight, frame), c.Placed) << c.What;
  // On a second screen the same rules hold from its own corner.
  EXPECT_EQ(DetailsDialogGeometry(QRect(1280, 0, 1280, 800), {2380, 200}, {400, 300}, 100, frame),
            QRect(1280 + 866, 200, 404, 324));
}

TEST(LineDetailsPlacing, AFormOpenedAtTheScreensCornerStaysOnTheScreen) {
  QDialog dialog;
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect available = screen->availableGeometry();
  // The point lies 10 px from both edges, so the room below less 100 px is negative and the
  // minimum height of 120 decides. Both edge rules apply in this one call.
  PlaceDetailsDialog(dialog, available.bottomRight() - QPoint(10, 10), QSize(400, 300), 120);
  EXPECT_TRUE(available.contains(dialog.frameGeometry())) << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y();
  // QWidget::width() leaves out the window frame, so the grid's width arrives unchanged in the
  // client area.
  EXPECT_EQ(dialog.width(), 400);
  EXPECT_EQ(available.right() - dialog.frameGeometry().right(), 10) << "10 px from the right edge";
  // Not yet framed by a window manager: the title bar it will add is reckoned above the client
  // area, so that the framed window's bottom keeps its 50 px.
  const int titleBar = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
  // With a title bar of 0 px the next expectation could not tell whether the bar was reckoned in
  // at all.
  ASSERT_GT(titleBar, 0);
  EXPECT_EQ(available.bottom() - dialog.frameGeometry().bottom(), 50 + titleBar) << "50 px above the bottom";
}

TEST(LineDetailsTopPanel, CaptionsEditsAndBevelsStandSideBySide) {
  // The first list holds the caption widths, the second the edit widths. A gap of 5 px follows
  // each caption and each edit, and the next caption starts 6 px after the bevel's left edge.
  // First group: caption at 5, edit at 5 + 60 + 5 = 70, bevel at 70 + 200 + 5 = 275, next caption
  // at 281. The last edit has no bevel after it, hence three bevels for four pairs.
  const TTopPanelLayout layout = ArrangeTopPanel({60, 70, 80, 65}, {200, 90, 50, 100});
  EXPECT_EQ(layout.Caption, (std::array<int, 4>{5, 281, 457, 603}));
  EXPECT_EQ(layout.Edit, (std::array<int, 4>{70, 356, 542, 673}));
  EXPECT_EQ(layout.Bevel, (std::array<int, 3>{275, 451, 597}));
}

// The form over a line with three candidates: index 0 is SV 10, 1 is SV 16 and 2 is SV 22. The
// tests keep two states apart: the row marked in the form (MarkedRow) and the candidate the line
// holds (LineSelected). Hovering may change the first alone; a click on another row changes the
// second.
class LineCompDetails : public test::TWithLineColumns {
protected:
  // Columns comes from the base class, which is constructed before Dialog and destroyed after it,
  // so the pointer handed over here stays valid for the form's whole life.
  LineCompDetails() : Dialog(nullptr, &Columns) {
    MakeLine();
    // The engineer had picked the largest valve, not the recommended one.
    Line.Items(0).SetSelectedIdx(2);
    // The index must be set before this call: SetupGrid takes the candidate held at that moment as
    // the one Cancel goes back to, which OrgIdx() then reports.
    Dialog.SetupGrid(Line, 0);
    Dialog.resize(500, 220);
    Dialog.show();
  }
  std::string LineSelected() const { return Line.Selected(0)->ProductID(); }
  QTableView& View() const { return *Dialog.SelectionGrid()->SGSelections(); }
  // Item views receive mouse events on their viewport, so the position is in viewport coordinates
  // and the event goes there. sendEvent delivers it at once, so a test can check the result
  // without running the event loop. No button is held, which makes it a plain hover.
  void Hover(int Row) {
    QWidget* viewport = View().viewport();
    const QPoint over = View().visualRect(View().model()->index(Row, 1)).center();
    QMouseEvent move(QEvent::MouseMove, over, viewport->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
  }
  // The signal is emitted directly, without a press, a release or a preceding move, so the row is
  // chosen without having been hovered first.
  void Click(int Row) { emit View().clicked(View().model()->index(Row, 1)); }
  int MarkedRow() const { return Dialog.SelectionGrid()->Grid().SelectedRow(); }

  TLineCompDetailsGridDlg Dialog;
};

TEST_F(LineCompDetails, OpensOnTheCandidateTheLineHolds) {
  EXPECT_EQ(Dialog.OrgIdx(), 2);
  EXPECT_EQ(MarkedRow(), 2);
  EXPECT_EQ(LineSelected(), "SV 22") << "filling the form does not move the line to the recommended valve";
  EXPECT_TRUE(Dialog.isVisible()) << "filling the form is no choice that closes it";
  EXPECT_EQ(Dialog.windowTitle().toStdString(), "Selection: SV 22");
  EXPECT_EQ(Dialog.GridHeight(), Dialog.SelectionGrid()->GridHeight() + TLineCompDetailsGridDlg::BottomPanelHeight);
}

TEST_F(LineCompDetails, ClickingTheCurrentRowCancelsAndAnotherRowTakesItsCandidate) {
  struct Case {
    int Row;
    int Result;
    const char* Held;
  };
  // A click closes the form, so each case puts the line back to index 2, fills the form and shows
  // it again; neither case depends on what the other left behind. Row 2 is the candidate already
  // held and therefore ends as Rejected.
  for (const Case& c : {Case{2, QDialog::Rejected, "SV 22"}, Case{0, QDialog::Accepted, "SV 10"}}) {
    SCOPED_TRACE(c.Held);
    Line.Items(0).SetSelectedIdx(2);
    Dialog.SetupGrid(Line, 0);
    Dialog.show();
    Click(c.Row);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.result(), c.Result);
    EXPECT_EQ(LineSelected(), c.Held);
  }
}

TEST_F(LineCompDetails, HoveringOnlyShowsAndCancelRestoresTheFormerCandidate) {
  // The warning is added after the form was filled in the constructor, so the caption has to be
  // made from the candidate's state at the time of hovering. The later hover over SV 10, which has
  // no warning, must drop the text again.
  Line.Items(0).Items(1).WarnValue().Add(2, 0.01, 0.05);
  Hover(1);
  EXPECT_EQ(MarkedRow(), 1);
  EXPECT_EQ(LineSelected(), "SV 22") << "the mouse does not change the line";
  // rfind with position 0 tests for a prefix: the result is 0 only if the caption starts with this
  // text. The wording of the warning itself is left open.
  EXPECT_EQ(Dialog.windowTitle().toStdString().rfind("Selection: SV 16. Warning: ", 0), 0u)
      << Dialog.windowTitle().toStdString();
  Hover(0);
  EXPECT_EQ(Dialog.windowTitle().toStdString(), "Selection: SV 10");
  Dialog.BtnCancel->click();
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);
  EXPECT_EQ(LineSelected(), "SV 22");
  EXPECT_EQ(Line.SelectedIdx(0), 2);
  EXPECT_EQ(MarkedRow(), 2);
}

// A turn of the wheel scrolls the list under a pointer that stands still; the window system tells
// the list that the pointer "moved" to where it already was. The candidate marked stays, with the
// caption; only a real move of the pointer marks the row it then points at.
TEST_F(LineCompDetails, TheWheelScrollsTheListAndLeavesTheMarkedCandidate) {
  // The height leaves room for the header, one row, the frame, a horizontal scroll bar and the
  // bottom panel. Three candidates cannot fit, so the list gets a scroll range.
  Dialog.resize(500, View().horizontalHeader()->height() + View().rowHeight(0) + 2 * View().frameWidth() +
                         View().horizontalScrollBar()->sizeHint().height() + TLineCompDetailsGridDlg::BottomPanelHeight);
  // The pending resize and layout events have to run first, or the scroll bar's maximum may still
  // be that of the larger form.
  QApplication::processEvents();
  QScrollBar& scroll = *View().verticalScrollBar();
  ASSERT_GT(scroll.maximum(), 0) << "the list is to scroll";
  Hover(0);
  ASSERT_EQ(MarkedRow(), 0);
  const std::string caption = Dialog.windowTitle().toStdString();

  QWidget* viewport = View().viewport();
  // Taken before the wheel turns, this is the point Hover(0) used. After scrolling, visualRect of
  // row 0 would give another place, and the event meant to stand still would be a real move.
  const QPoint over = View().visualRect(View().model()->index(0, 1)).center();
  const QPoint global = viewport->mapToGlobal(over);
  // An angle delta of -120 is one notch of a usual wheel, turned towards the user, which scrolls
  // down.
  QWheelEvent wheel(over, global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  ASSERT_GT(scroll.value(), 0) << "the wheel scrolls the list";
  ASSERT_NE(View().rowAt(over.y()), 0) << "another candidate lies under the pointer now";
  QMouseEvent still(QEvent::MouseMove, over, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &still);
  EXPECT_EQ(MarkedRow(), 0) << "the pointer did not move";
  EXPECT_EQ(Dialog.windowTitle().toStdString(), caption);
  EXPECT_EQ(LineSelected(), "SV 22");

  // One pixel sideways stays at the same height, so the row under the pointer is the same as for
  // the still event; the changed position alone makes the difference.
  const QPoint beside = over + QPoint(1, 0);
  QMouseEvent moved(QEvent::MouseMove, beside, viewport->mapToGlobal(beside), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(viewport, &moved);
  EXPECT_EQ(MarkedRow(), View().rowAt(beside.y())) << "a real move marks the row it points at";
  EXPECT_EQ(LineSelected(), "SV 22");
}

TEST_F(LineCompDetails, TheCaptionTellsTheFirstErrorBeforeAnyWarningAndAProductNotInTheCatalogue) {
  TACComponent& valve = Line.Items(0).Items(0);
  // The warning is added before the error, so the order of adding does not decide which one the
  // caption tells.
  valve.WarnValue().Add(2, 0.01, 0.05);
  valve.ErrValue().Add(ErrorCalculatingComponent, UndefinedValue, UndefinedValue);
  const std::string caption = CandidateCaption(valve);
  EXPECT_EQ(caption.rfind("Selection: SV 10. Error: ", 0), 0u) << caption;
  EXPECT_EQ(caption.find("Warning"), std::string::npos) << caption;
  // This changes the caption's opening words; the error must still follow them.
  valve.SetNotInDB(true);
  EXPECT_EQ(CandidateCaption(valve).rfind("Selection (not found in current database): SV 10. Error: ", 0), 0u);
}

class LineQVZDetails : public test::TWithSampleStations {
protected:
  // The station is the last item of the lines used here. The line must not be empty, as the index
  // would then be -1.
  TACComponentSelection& Item(TACSelectionLine& Line) const { return Line.Items(Line.Count() - 1); }
};

TEST_F(LineQVZDetails, ShowsTheStationWithItsTextsAndButtonsThatOnlyShow) {
  TACSelectionLine& line = StationLine(test::SixModuleStation, TLineType::ltLiquidLine, 10.0);
  TQVZValve& station = Station(line);
  TLineQVZDetailsGridDlg dialog(nullptr, &Columns);
  dialog.DisplayValve(Item(line), TSystemType::stDry, &line, true);
  // The form works on the line's own station, not on a copy; the comparisons below and the passing
  // on of edits rest on that.
  ASSERT_EQ(dialog.Valve(), &station);
  std::string typeString, codeNumber;
  station.GetTypeStringAndCodeNumber(typeString, codeNumber);
  EXPECT_EQ(dialog.EditTypeCode->text().toStdString(), test::SixModuleStation);
  EXPECT_EQ(dialog.EditTypeString->text().toStdString(), typeString);
  EXPECT_EQ(dialog.EditCodeNumber->text().toStdString(), codeNumber);
  // The edits were compared with what the station itself returns; the literals here make sure that
  // those texts are the expected ones and not merely equal.
  EXPECT_EQ(typeString, "QVZ 25-6-5") << "the sample's predefined station";
  EXPECT_EQ(codeNumber, "QP-25601");
  EXPECT_NE(dialog.EditConnection->text().toStdString().find(" 32"), std::string::npos)
      << dialog.EditConnection->text().toStdString();
  EXPECT_TRUE(dialog.EditTypeCode->isReadOnly());
  // The captions and edits stand in a row, none over another.
  EXPECT_LT(dialog.LblTypeCodeCaption->geometry().right(), dialog.EditTypeCode->x());
  EXPECT_LT(dialog.EditTypeCode->geometry().right(), dialog.BevelTypeCode->x());
  EXPECT_LT(dialog.BevelTypeCode->geometry().right(), dialog.LblTypeString->x());
  EXPECT_LT(dialog.EditCodeNumber->geometry().right(), dialog.LblConnection->x());
  // The type code has to be readable without scrolling in its edit, so the edit is at least as
  // wide as the text in its own font.
  EXPECT_GE(dialog.EditTypeCode->width(), dialog.EditTypeCode->fontMetrics().horizontalAdvance(dialog.EditTypeCode->text()));

  const TQVZResultsGrid& grid = dialog.ResultsGrid().Grid();
  EXPECT_TRUE(grid.ShowLineTotal());
  // Positions count from 1, in the grid as in the station's line.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(grid.ButtonModule(i).DisableMenu()) << "position " << i;
    ASSERT_NE(grid.SelectedModule(i), nullptr);
    EXPECT_EQ(grid.SelectedModule(i)->ProductID(), station.Line()[i].ProductID()) << "position " << i;
  }
  EXPECT_FALSE(dialog.HasChanged());
  EXPECT_EQ(dialog.GridHeight(), dialog.ResultsGrid().ResultHeight() + TLineQVZDetailsGridDlg::TopPanelHeight +
                                     TLineQVZDetailsGridDlg::BottomPanelHeight);
  EXPECT_EQ(dialog.GridWidth(), dialog.ResultsGrid().ResultWidth());
}

TEST_F(LineQVZDetails, EachPositionShowsTheCategoryTheStationWasBuiltWith) {
  // Two motor modules: the one at position 5 expands, the one at position 3 only shuts off.
  TACSelectionLine& line = StationLine("QVZ-25-6-32DSXFXMAOXMASX65XX", TLineType::ltLiquidLine);
  TQVZValve& station = Station(line);
  // The test means something only if the station expands at position 5, so it stops here
  // otherwise.
  ASSERT_EQ(station.ExpansionModule(), 5);
  TLineQVZDetailsGridDlg dialog(nullptr, &Columns);
  dialog.DisplayValve(Item(line), TSystemType::stDry, &line, false);
  const TQVZResultsGrid& grid = dialog.ResultsGrid().Grid();
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(grid.SelectedCategory(i), station.ModuleHandler(i).SelectedCategory()) << "position " << i;
  // The loop compares the form with the station; these two lines pin the values, so that one
  // category shared by both motor modules would not pass.
  EXPECT_EQ(grid.SelectedCategory(3), TQVZModuleCategory::mcSolenoidValve);
  EXPECT_EQ(grid.SelectedCategory(5), TQVZModuleCategory::mcExpansionElectronic);
}

TEST_F(LineQVZDetails, AnEditedOpeningGoesIntoTheLineItemAndTheStation) {
  TACSelectionLine& line = StationLine("QVZ-15-4-20DSXFXEXRAXXXX2AXX", TLineType::ltLiquidLine);
  constexpr int Position = 4;
  // The cast gives null if another kind of module stands at this position. The pointer is kept
  // through both passes, and the last expectation reads the edited opening through it.
  auto* valve = dynamic_cast<TDirectOperatedControlValve*>(&Station(line).Line()[Position]);
  ASSERT_NE(valve, nullptr);
  valve->SetCanBeExpansionValve(false);  // set by hand
  // The pass without editing comes first, while the opening is still untouched. SetHideEdit
  // precedes DisplayValve, and the cell is read after it, since QTableWidget::item returns null
  // for a cell that has not been filled.
  for (bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "shown only" : "editable");
    TLineQVZDetailsGridDlg dialog(nullptr, &Columns);
    dialog.SetHideEdit(hidden);
    dialog.DisplayValve(Item(line), TSystemType::stDry, &line, false);
    QTableWidget& table = *dialog.ResultsGrid().SGQVZResults;
    const bool editable = table.item(TQVZResultsGrid::FixedRows, Position + 1)->flags() & Qt::ItemIsEditable;
    EXPECT_EQ(editable, !hidden);
    if (hidden)
      continue;
    // EditCell takes the column first and then the row, the reverse of QTableWidget::item above.
    // Position 4 stands in column 5, and the first row below the fixed ones holds the opening. It
    // is typed in percent and stored as a fraction: "60" becomes 0.6.
    ASSERT_TRUE(dialog.ResultsGrid().Grid().EditCell(Position + 1, TQVZResultsGrid::FixedRows, "60"));
    EXPECT_TRUE(dialog.HasChanged());
    // The one edit must reach three places: the line item, the station and the module itself.
    EXPECT_DOUBLE_EQ(Item(line).GetQVZOpeningDegree(Position), 0.6);
    EXPECT_DOUBLE_EQ(Station(line).GetQVZOpeningDegree(Position), 0.6) << "what the next calculation gives the module";
    EXPECT_DOUBLE_EQ(valve->GetOpeningDegree(), 0.6);
  }
}

} // namespace
} // namespace fp
