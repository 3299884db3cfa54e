#pragma once
// The screen of one industrial evaporator valve station: the four lines of a flooded,
// hot-gas-defrosted evaporator (liquid feed, wet return, hot-gas defrost, defrost drain), each a
// QVZ station or a string of individual valves. The overview shows the composed picture of the
// valve configuration with the line names, the common conditions read-only and, per line, its
// components as picture buttons with their texts and the line's total pressure drop; a click on
// a component opens its results. Behind the overview a page per line and the hot-gas defrost
// chart, which the user edits directly once he chose manual editing (there is no way back).

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/foundation/CSelectionFrame.h"
#include "ui/station/UIndustrialValveApplication.h"

class QScrollArea;
class QSplitter;

namespace fp {

class TACSelectionLine;
class TColumnHandlerList;
class TFrameNewLine;
class TFrameSheet;
class TFrameOperatingConditions;
class TIndustrialValveStation;
class TItemsPageControl;
class TMultiLineFrame;
class TUnitController;
class TVarnoltRefrigerantList;

// A component button of the details area: the line and the position it shows.
class TMyBitBtn : public QPushButton {
  Q_OBJECT
public:
  using QPushButton::QPushButton;
  TACSelectionLine* Line = nullptr;
  int Index = -1;
};

// The texts of the details area (custom names and descriptions), found again by their class.
class TMyLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
};

// The paint box of the composed picture: draws the picture reduced to fit, never enlarged.
class TApplicationImageBox : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;
  void SetPicture(const QImage& Picture);
  // The picture reduced to the box, made when first asked for at the box's size: a box laid out
  // several times while its screen is made scales once, and the boxes of every station of one size
  // share one scaling.
  const QImage& Scaled() const;

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  QImage FPicture;
  mutable QImage FScaled;
  mutable QSize FScaledFor;
};

// What the application page answers about its sub-page marks and details (for the tests and the
// gallery).
struct TApplicationLineCaption {
  std::string Text;
  bool Red = false;
  bool Note = false;  // the wet-return application note
  std::string Hint;
};

class TFrameIndustrialValveApplication : public TSelectionFrame {
  Q_OBJECT
public:
  // Refrigerants and Columns reach the line pages (not owned; none: the pages' defaults).
  TFrameIndustrialValveApplication(QWidget* Parent, TUnitController& Units,
                                   const TVarnoltRefrigerantList* Refrigerants = nullptr,
                                   TColumnHandlerList* Columns = nullptr);
  ~TFrameIndustrialValveApplication() override;

  // ---- the selection frame ----
  std::string GetReportCaption() const override;
  void RefreshSelection() override;
  void RefreshUnits() override;
  void RefreshStyle() override {}
  void RefreshRefrigerants() override;
  void AddReportItems(TBaseReportBandList& BandList, const std::vector<bool>& ItemsToAdd) override;
  void OnePageReport(TBaseReportBandList&) override {}
  void GetBOM(TBomList& AList) override;
  void InitFrame(TFrostplannerSelection* ASelection, bool ApplySelections) override;

  // ---- building the page (the owner's order: ResetFrame, InitFrame, UpdateApplicationInfo,
  // a line page per line, the chart page, UpdateReportItems, SetManualSelection when set) ----
  // The line pages and the chart of a station shown in its overview wait: their tabs stand, their
  // screens are made when a sub-page comes into view, the report or the bill asks for them, or
  // the preferences or refrigerants change. Until then the overview shows the lines as the station
  // holds them, and the station is stored as its pages, once made, store it.
  void ResetFrame();
  // Lets go of the station's lines before they are replaced: the overview is hidden and every
  // sub-page goes, so that nothing painted meanwhile reaches them.
  void ReleaseStation();
  // Between (when given) runs once the line page's widgets stand, before its first calculation.
  TFrameNewLine* CreateNewLineSelectionFrame(TFrostplannerSelection* ASelection, bool ApplySelections,
                                             const std::function<void()>& Between = {});
  TMultiLineFrame* CreateNewMultiLineFrame(const std::string& Title);
  // The tab of a line page, or of the chart, whose screen waits.
  void AddWaitingLinePage(TFrostplannerSelection* ASelection);
  void AddWaitingChartPage(const std::string& Title);
  bool PagesWait() const;
  // Makes the waiting screens as a station made at once makes them (the line pages in their
  // order, Between running between a page's widgets and its first calculation; the chart, drawn),
  // then lists the report items and lays out the details anew; the report ticks stay as they were.
  void MakeWaitingPages(const std::function<void()>& Between = {});
  // Runs the making of the waiting screens (the owner keeps the project's save question as it
  // was: what a screen's making writes into the station is no change); none runs it directly.
  std::function<void(const std::function<void()>& Make)> MakingPages;
  void SetManualSelection();
  void UpdateReportItems();
  void UpdateApplicationInfo();
  TFrostplannerSelection* CurrentSelection() const;
  void SetBtnFocus();

  // ---- what the sub-pages do ----
  // A line page changed the common conditions: the station takes them, the other line pages
  // recalculate when next shown.
  void LineConditionChanged(TSelectionFrame* Sender, TFrostplannerSelection* Selection);
  // The shown sub-page changed.
  void SubPageChanged();
  // Redraws the chart; with Recalculate the marked hot-gas and drain lines take the common
  // conditions first. A chart rated from the lines as they are now stays.
  void RefreshChart(bool Recalculate);
  // A component button was clicked.
  void ShowComponentResults(TMyBitBtn& Button);
  // The details edit button: wizard, manual or nothing by the confirmation's answer.
  void EditSelections();

  // ---- reading the page ----
  TIndustrialValveStation* Station() const { return FSelectionApp; }
  bool ManualMode() const;
  // The line page and the chart, made now when they wait.
  TFrameNewLine* LinePage(int Index);
  TMultiLineFrame* ChartPage();
  // The line page and the chart as they stand: none while they wait.
  TFrameNewLine* BuiltLinePage(int Index) const;
  TMultiLineFrame* BuiltChartPage() const;
  const TApplicationLineCaption& LineCaption(int Index) const { return FCaptions[Index]; }
  const TDetailsLayout& DetailsLayout() const { return FLayout; }
  const QImage& ComposedPicture() const { return FSrcBmp; }
  // The composed picture without the line names (the report's).
  const QImage& ApplicationPicture() const { return FApplicationImage; }
  std::vector<TMyBitBtn*> ComponentButtons() const;

  // The wizard from a step (-1 the first, 3 the conditions).
  TRunWizardEvent OnRunWizard;
  // The edit confirmation: 0 wizard, 1 manual, 2 cancel (tests answer it).
  std::function<int()> RunConfirmEdit;
  // Shows a component's pop-up at a screen position (tests replace it).
  std::function<void(TMyBitBtn& Button, QPoint At)> RunComponentPopup;

  // ---- the controls ----
  QWidget* PanelMain = nullptr;
  QSplitter* SplitterMain = nullptr;
  QSplitter* SplitterTop = nullptr;
  QWidget* PanelImage = nullptr;
  QLabel* LblValveConfiguration = nullptr;
  TApplicationImageBox* PBApplicationImage = nullptr;
  std::array<QLabel*, IndEvapLineCount> PictureNameLabels{};
  QWidget* PanelOpCondClient = nullptr;
  QLabel* LblOpCond = nullptr;
  QPushButton* BtnOpCond = nullptr;
  QLabel* LblRefrigerant = nullptr;
  QScrollArea* SBOpCond = nullptr;
  QLabel* LblConfigDetails = nullptr;
  QPushButton* BtnDetails = nullptr;
  QScrollArea* SBDetails = nullptr;
  QWidget* DetailsCanvas = nullptr;
  std::array<QLabel*, IndEvapLineCount> FLineLabels{};
  TItemsPageControl* PCSubSystem = nullptr;
  TFrameOperatingConditions* FOpCondSub = nullptr;

protected:
  void resizeEvent(QResizeEvent* Event) override;
  // Keeps the box of the conditions as wide as the conditions.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void BuildControls();
  void ComposePicture();
  void BuildDetails();
  void ClearDetails();
  // The station's conditions on a line page (the drain through a float valve dimensioned for
  // liquid), shown by the page.
  void ApplyCommonConditions(int PageIndex);
  std::string PressureDropText(double Pa) const;
  std::string TemperatureDropText(double K) const;
  TSelectionFrame* PageFrame(int Index) const;
  // The selection of a sub-page, made or waiting; and a line page's line.
  TFrostplannerSelection* PageSelection(int Index) const;
  TACSelectionLine* PageLine(int Index) const;
  TFrameNewLine* FillLineSheet(TFrameSheet& Sheet, TFrostplannerSelection* ASelection, bool ApplySelections,
                               const std::function<void()>& Between);
  TMultiLineFrame* FillChartSheet(TFrameSheet& Sheet, const std::string& Title);
  void ShowDefaultPopup(TMyBitBtn& Button, QPoint At);

  TUnitController& FUnits;
  const TVarnoltRefrigerantList* FRefrigerants;
  TColumnHandlerList* FColumns;
  TIndustrialValveStation* FSelectionApp = nullptr;
  std::array<std::string, IndEvapLineCount> FBaseCaption;
  std::unique_ptr<TACSelectionLine> FSelectionLine;
  TMyBitBtn* FFirstButton = nullptr;
  bool FIsDrawn = false;
  QImage FSrcBmp;
  QImage FApplicationImage;
  int FMaxLblWidth = 0;
  bool FMultiLineCreated = false;
  // The lines whose pages wait, by page; the title of the chart that waits (none: made or none).
  std::array<TFrostplannerSelection*, IndEvapLineCount> FWaitingLines{};
  std::optional<std::string> FWaitingChart;
  // What the chart shows was drawn from (RefreshChart); empty before the first drawing.
  std::string FChartDrawnFrom;
  bool FInternalCall = false;
  std::array<TApplicationLineCaption, IndEvapLineCount> FCaptions;
  TDetailsLayout FLayout;
};

// Fills the page with Station in the owner's order; Step runs after each line page (the
// owner's progress); Between runs between smaller parts: after the overview, and between a line
// page's widgets and its first calculation (the owner runs the window's events there). Title: the
// chart page's caption.
void BuildIndustrialValveApplication(TFrameIndustrialValveApplication& Page, TIndustrialValveStation& Station,
                                     const std::string& ChartTitle, const std::function<void()>& Step = {},
                                     const std::function<void()>& Between = {});

} // namespace fp
