#pragma once
// The product pages of the "New" tab: line-component buttons in three columns, the six system
// diagrams whose lines start a line selection, the compressor and condensing-unit buttons, the
// electronic-controls buttons and the two application pages. A click only tells the
// new-selection presenter (CNewSelectionPresenter.h) what was asked for.

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CNewSelectionPresenter.h"
#include "model/UCommonTypes.h"

class QScrollArea;
class QTabWidget;

namespace fp {

class TPreferences;
class TProductPageList;

// A picture that reports clicks.
class TClickImage : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
  // The picture Make draws, taken when the label is first shown (at once when it is on the
  // screen already): a page behind the front one decodes none of its pictures at the start.
  void SetPictureWhenShown(std::function<QImage()> Make);
signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  std::function<QImage()> FMake;
};

// One new-selection button: a picture, a push button beside it and the frame around both, which
// is never drawn and only holds their place. A click on either raises the count and tells
// OnButtonImageClick.
class TButtonAndImage : public QObject {
  Q_OBJECT
public:
  using TButtonImageClickEvent = std::function<void(TButtonAndImage& Sender, int CompSelType, int CompCnt)>;
  static constexpr int ImageWidth = 130;
  static constexpr int ImageHeight = 61;
  static constexpr int ButtonWidth = 161;
  static constexpr int ButtonHeight = 50;
  // The room between the push button's edges and its caption.
  static constexpr int CaptionMarginX = 4;
  static constexpr int CaptionMarginY = 2;

  TButtonAndImage(QObject* AOwner, QWidget* AParent);

  int CompSelType = 0;
  int Count() const { return FCount; }
  void IncCount() { ++FCount; }
  void ResetCount() { FCount = 0; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  QString Caption() const { return FCaptionLabel->text(); }
  void SetCaption(const QString& Value) { FCaptionLabel->setText(Value); }
  // The picture Make draws, made when the picture is first shown (TClickImage::SetPictureWhenShown).
  void SetImageWhenShown(std::function<QImage()> Make) { FImage->SetPictureWhenShown(std::move(Make)); }
  // Picture at (X, Y), the push button 5 pixels to its right and centred on it, the frame 5
  // pixels around both; Y moves down by one row.
  void UpdatePosition(int& X, int& Y);
  // The frame's right and bottom edges. The frame is a place, not a widget: a hidden widget for
  // each button would be made, polished and placed at the start for nothing.
  QRect ShapeRect() const { return FShapeRect; }

  TButtonImageClickEvent OnButtonImageClick;
  QPushButton* FButton;
  // The caption inside the push button, wrapped when it is long.
  QLabel* FCaptionLabel;
  TClickImage* FImage;

private:
  void Clicked();

  int FCount = 0;
  bool FVisible = true;
  QRect FShapeRect;
};

// The buttons of one panel.
class TButtonAndImageList {
public:
  TButtonAndImage& Add(std::unique_ptr<TButtonAndImage> Item);
  int Count() const { return static_cast<int>(FItems.size()); }
  TButtonAndImage& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
  // The frame's bottom and right edge of the last shown button, plus 5 (0 when none is shown).
  int GetHeight() const;
  int GetWidth() const;

private:
  std::vector<std::unique_ptr<TButtonAndImage>> FItems;
};

// A system diagram that highlights the line under the mouse and starts a line selection on a
// click.
class TSystemDiagram : public QWidget {
  Q_OBJECT
public:
  TSystemDiagram(TSystemType SystemType, QLabel* LineLabel, QWidget* Parent = nullptr);
  TSystemType SystemType() const { return FSystemType; }
  int LineIdx() const { return FLineIdx; }
  std::function<void(TSystemType SystemType, int LineIndex)> OnLineClick;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

private:
  TSystemType FSystemType;
  QLabel* FLineLabel;
  int FLineIdx = 0;
};

// The seven product pages.
class TNewSelectionProducts : public QWidget {
  Q_OBJECT
public:
  TNewSelectionProducts(TNewSelectionPresenter& Presenter, QWidget* Parent = nullptr);

  // Builds the line-component and compressor buttons with the captions of Preferences.
  void BuildButtons(const TPreferences& Preferences);
  // Shows and places the line-component buttons by what the preference set offers (the rules of
  // LayoutLineButtonPlaces), each with the picture of its variant.
  void LayoutLineButtons(const std::function<bool(TACComponentSelectionType Type, int& Variant)>& HasComponents,
                         bool IncludeQVZ);
  // Orders, shows and hides the product tabs by the preference set's pages and the session's
  // flags (tags 2 to 6: compressors, electronic controls, heat exchangers, industrial,
  // commercial applications); the first page offered comes to the front.
  void ApplyProductPages(const TProductPageList& Pages, const std::array<bool, 5>& Available);
  // Moves the tabs between left and top as the width asks; answers whether the recent projects
  // fit beside.
  bool UpdateNewPageLayout(int PageWidth);
  // The line-component and compressor buttons take the counts of the presenter.
  void SyncCounts();

  TButtonAndImage* LineButton(TACComponentSelectionType Type) const;
  // Asking for a compressor button makes its page.
  TButtonAndImage* CCButton(int CompSelType);
  TSystemDiagram* Diagram(TSystemType SystemType) const;

  // The width of the whole "New" page, and where the recent projects are told whether they fit.
  std::function<int()> PageWidth;
  std::function<void(bool Visible)> OnRecentVisible;
  // Set by the shell when the application wizards exist; their buttons are disabled until then.
  void SetApplicationWizards(std::function<void()> EvaporatorValveStation, std::function<void()> ColdRoom);
  // The application pages' buttons; asking for one makes its page.
  QPushButton* EvaporatorValveStationButton();
  QPushButton* ColdRoomButton();
  // Makes the contents of the product page with tag Tag if they are not made yet. The pages
  // behind the front one are made when first shown or asked for (their buttons, a tab order that
  // runs through them): their widgets, sheets and layouts cost the start more than the front page.
  void EnsurePage(int Tag);
  bool PageMade(int Tag) const;

  QTabWidget* PCAdd = nullptr;
  std::array<QWidget*, 7> Tabs{};
  QWidget* PanelBtns = nullptr;
  QWidget* PanelSeries = nullptr;
  // Made with their pages (EnsurePage).
  QWidget* PanelCCBtns = nullptr;
  QWidget* PanelELBtns = nullptr;
  QWidget* PanelHXBtns = nullptr;

protected:
  void resizeEvent(QResizeEvent* Event) override;

private:
  void AddTab(int Tag);
  QWidget* AddScrollTab(int Tag, QWidget* Panel);
  void CreateSeriesPage();
  void CreateCCPage();
  QWidget* CreateApplicationPage(int Tag, QPushButton*& Button, const QString& Caption, const QString& Picture);
  // Runs Make when the page with tag Tag is first shown or asked for.
  void MakePageOnDemand(int Tag, std::function<void()> Make);
  void ApplyTabLook();
  // Centres each button panel in the free room of its tab (at most 50 pixels from the left, 20
  // from the top) and answers the widest panel's width with the room it needs around it.
  int PlacePanels() const;

  TNewSelectionPresenter& FPresenter;
  std::array<QScrollArea*, 7> FScrollBoxes{};
  std::array<QString, 7> FCaptions;
  // What makes each page not made yet.
  std::array<std::function<void()>, 7> FMakePage;
  std::array<QString, 2> FCCCaptions;
  std::function<void()> FOnEvaporatorValveStation;
  std::function<void()> FOnColdRoom;
  QPushButton* FBtnEvaporatorValveStation = nullptr;
  QPushButton* FBtnCApplColdRoom = nullptr;
  TButtonAndImageList FLineButtons;
  TButtonAndImageList FCCButtons;
  TButtonAndImageList FELButtons;
  std::vector<TSystemDiagram*> FDiagrams;
  bool FTabsOnLeft = true;
  // The width and the length the product tabs took when they last stood on the left.
  int FLeftTabsWidth = 0;
  int FLeftTabsLength = 0;
};

} // namespace fp
