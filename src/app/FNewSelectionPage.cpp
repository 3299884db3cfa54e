/*
 * Makes the page where a new selection starts: tabs with product buttons, system diagrams and
 * application buttons, whose clicks go to the presenter or to one of two wizard functions. Tabs 0
 * and 1 are filled in the constructor; the others keep a maker in FMakePage that runs at the first
 * show or when an accessor needs the page. A page is known by its tag, the index into the arrays
 * kept per page, because its tab can move. BuildButtons must precede LayoutLineButtons. Each
 * resize places the panels again and decides on which side the tabs stand.
 */
#include "app/FNewSelectionPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTabBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "properties/UTranslate.h"
#include "session/CPreferences.h"
#include "session/CProductPage.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UPictureList.h"
#include "ui/foundation/UDiagramHitTest.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {

namespace {

// A drawing shown at its designed size, drawn when it is first shown: the pictures of the pages
// behind the front one cost the start more than their pages' widgets. The label has the drawing's
// size from the start, so its page lays out as with the drawing in it.
class TPictureWhenShown final : public QLabel {
public:
  TPictureWhenShown(QString Source, QSize Size, QWidget* Parent) : QLabel(Parent), FSource(std::move(Source)) {
    setMinimumSize(Size);
  }

protected:
  void showEvent(QShowEvent* Event) override {
    // An empty FSource marks the drawing as done, so hiding and showing the page again does not
    // render it a second time.
    if (!FSource.isEmpty()) {
      setPixmap(QPixmap::fromImage(RenderSvgPicture(FSource)));
      FSource.clear();
    }
    QLabel::showEvent(Event);
  }

private:
  QString FSource;
};

// A product page that makes its contents just before it is first shown, while still hidden, so
// that it appears laid out at once.
class TProductTab final : public QWidget {
public:
  std::function<void()> BeforeFirstShow;

  // The callback is taken out of the member before it runs, so a show that happens inside it
  // cannot start it again. Calls that hide the page leave it waiting.
  void setVisible(bool Visible) override {
    if (Visible && BeforeFirstShow)
      std::exchange(BeforeFirstShow, nullptr)();
    QWidget::setVisible(Visible);
  }
};

constexpr int Margin = 5;

// The index is the page's tag, and TabCaptions follows the same order. The first two letters are
// cut off to form the names of related widgets: "TSCompressor" gives "SBCompressor" for the scroll
// area.
const std::array<const char*, 7> TabNames{"TSLineComponents", "TSComponentInSeries", "TSCompressor", "TSElectronic",
                                          "TSHeatExchangers", "TSIAppl",          "TSCAppl"};
const std::array<const char*, 7> TabCaptions{
    "Valves and Line Components", "Components in series",    "Compressors and Condensing Units", "Electronic Controls",
    "Heat Exchangers",            "Industrial Applications", "Commercial Applications"};

struct TDiagramInfo {
  TSystemType System;
  const char* Name;
  const char* Title;
};
// The order here decides the places on the series page, which shows three diagrams in a row.
const std::array<TDiagramInfo, 6> Diagrams{{
    {TSystemType::stDry, "BitmapDry", "Dry"},
    {TSystemType::stPump, "BitmapPump", "Pump"},
    {TSystemType::stPumpDefrost, "BitmapPumpDefrost", "Hot gas defrost, pump"},
    {TSystemType::stTranscritical, "BitmapTrans", "Transcritical"},
    {TSystemType::stGravity, "BitmapGravity", "Gravity"},
    {TSystemType::stGravityDefrost, "BitmapGravityDefrost", "Hot gas defrost, gravity"},
}};

bool HasImages() { return ImagesDataModuleExists(); }

} // namespace

// ---------------------------------------------------------------------------------------------

void TClickImage::mouseReleaseEvent(QMouseEvent* Event) {
  // A press that is dragged off the picture and released outside it does not count as a click, as
  // with a push button.
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
    emit clicked();
  QLabel::mouseReleaseEvent(Event);
}

// Make must not be empty, since a visible picture calls it at once. A hidden one keeps it for
// showEvent, and a later call before that replaces it, so a picture nobody sees is not drawn.
void TClickImage::SetPictureWhenShown(std::function<QImage()> Make) {
  FMake = std::move(Make);
  if (isVisible()) {
    setPixmap(QPixmap::fromImage(FMake()));
    FMake = nullptr;
  }
}

void TClickImage::showEvent(QShowEvent* Event) {
  // The function is dropped after its first use, and later shows keep the pixmap already set. A
  // new call of SetPictureWhenShown starts the cycle again.
  if (FMake) {
    setPixmap(QPixmap::fromImage(FMake()));
    FMake = nullptr;
  }
  QLabel::showEvent(Event);
}

// The object belongs to AOwner, but the button and the picture are children of AParent, the panel
// they stand on. The two parents may differ, so the lifetime of the widgets follows the panel.
TButtonAndImage::TButtonAndImage(QObject* AOwner, QWidget* AParent)
    : QObject(AOwner), FButton(new QPushButton(AParent)), FImage(new TClickImage(AParent)) {
  FImage->setAttribute(Qt::WA_TranslucentBackground);
  FImage->setFixedSize(ImageWidth, ImageHeight);
  FImage->setCursor(Qt::PointingHandCursor);
  FButton->setFixedSize(ButtonWidth, ButtonHeight);
  // Long group names take two lines instead of being cut.
  FCaptionLabel = new QLabel(FButton);
  FCaptionLabel->setWordWrap(true);
  FCaptionLabel->setAlignment(Qt::AlignCenter);
  // The label covers most of the button; without this attribute it could take the mouse events
  // meant for the button below it.
  FCaptionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The button's size is fixed, so the caption takes its inside directly: a layout would measure
  // the wrapped text of every button for nothing before the window shows.
  FCaptionLabel->setGeometry(CaptionMarginX, CaptionMarginY, ButtonWidth - 2 * CaptionMarginX,
                             ButtonHeight - 2 * CaptionMarginY);
  connect(FButton, &QPushButton::clicked, this, [this] { Clicked(); });
  connect(FImage, &TClickImage::clicked, this, [this] { Clicked(); });
}

// The count goes up before the callback, so the number passed on includes this click. The
// callbacks of this page then call SyncCounts, which replaces it with the presenter's number.
void TButtonAndImage::Clicked() {
  ++FCount;
  if (OnButtonImageClick)
    OnButtonImageClick(*this, CompSelType, FCount);
}

void TButtonAndImage::SetVisible(bool Value) {
  // The wish is stored apart from the widgets, because a widget on a page behind the front one
  // reports itself as not visible even when it is meant to be shown.
  FVisible = Value;
  FButton->setVisible(Value);
  FImage->setVisible(Value);
}

// X and Y are the picture's top left corner; Y is moved on to the next row, while X stays. The
// button is centred on the picture's height: a picture 60 high and a button 40 high put it 10
// lower. The shape rectangle surrounds both with a margin on each side, which is why its width
// holds three margins, one of them between the two.
void TButtonAndImage::UpdatePosition(int& X, int& Y) {
  FImage->move(X, Y);
  FButton->move(X + ImageWidth + Margin, Y + (ImageHeight - ButtonHeight) / 2);
  FShapeRect = QRect(X - Margin, Y - Margin, ImageWidth + Margin + ButtonWidth + 2 * Margin, ImageHeight + 2 * Margin);
  Y += ButtonRowHeight;
}

TButtonAndImage& TButtonAndImageList::Add(std::unique_ptr<TButtonAndImage> Item) {
  FItems.push_back(std::move(Item));
  return *FItems.back();
}

// Takes the extent from the last visible item, which is right for items placed downwards in the
// order they were added. QRect::bottom is the last row inside, hence the 1: a shape from 5 with
// height 60 ends at 64, and the result is 64 + 1 + 5 = 70. Without a visible item it is 0.
int TButtonAndImageList::GetHeight() const {
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
    if ((*it)->Visible())
      return (*it)->ShapeRect().bottom() + 1 + Margin;
  return 0;
}

// Works like GetHeight and relies on the items standing in one column, where their fixed sizes
// give them the same right edge.
int TButtonAndImageList::GetWidth() const {
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
    if ((*it)->Visible())
      return (*it)->ShapeRect().right() + 1 + Margin;
  return 0;
}

// ---------------------------------------------------------------------------------------------

TSystemDiagram::TSystemDiagram(TSystemType SystemType, QLabel* LineLabel, QWidget* Parent)
    : QWidget(Parent), FSystemType(SystemType), FLineLabel(LineLabel) {
  setFixedSize(SystemDiagramWidth, SystemDiagramHeight);
  // Without tracking, Qt reports moves only while a mouse button is held, and the line under the
  // pointer would not light up.
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

void TSystemDiagram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Without the image module or a label the widget stays blank. The label goes along with the
  // current line, so drawing and label are brought up to date in the same paint.
  if (HasImages() && FLineLabel != nullptr)
    ImagesDataModule().RedrawBitmap(FSystemType, painter, FLineIdx, *FLineLabel, TLblType::ltName);
}

void TSystemDiagram::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint p = Event->position().toPoint();
  const int line = SystemDiagramLineAt(FSystemType, p.x(), p.y());
  // A repaint is asked for only when the pointer comes to another line, not for each pixel it
  // moves.
  if (line != FLineIdx) {
    FLineIdx = line;
    update();
  }
}

void TSystemDiagram::leaveEvent(QEvent*) {
  // Index 0 means that no line is marked. A repaint is needed only if one was.
  if (FLineIdx != 0) {
    FLineIdx = 0;
    update();
  }
}

void TSystemDiagram::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton)
    return;
  const QPoint p = Event->position().toPoint();
  // The line is found again from the point of release instead of taken from the last move. Qt
  // sends the release to the widget that took the press, so the point may lie outside the diagram;
  // the result is passed on whatever it is.
  FLineIdx = SystemDiagramLineAt(FSystemType, p.x(), p.y());
  if (OnLineClick)
    OnLineClick(FSystemType, FLineIdx);
}

// ---------------------------------------------------------------------------------------------

TNewSelectionProducts::TNewSelectionProducts(TNewSelectionPresenter& Presenter, QWidget* Parent)
    : QWidget(Parent), FPresenter(Presenter) {
  setObjectName(QStringLiteral("PanelAddProducts"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PCAdd = new QTabWidget(this);
  PCAdd->setObjectName(QStringLiteral("PCAdd"));
  layout->addWidget(PCAdd);
  for (std::size_t i = 0; i < FCaptions.size(); ++i)
    FCaptions[i] = Q(fp::tr(TabCaptions[i]));

  // All tabs are added before any page is filled, in tag order, because AddScrollTab and
  // MakePageOnDemand look them up in Tabs.
  for (int tag = 0; tag < NumProductPages; ++tag)
    AddTab(tag);
  PanelBtns = AddScrollTab(0, new QWidget());
  PanelBtns->setObjectName(QStringLiteral("PanelBtns"));
  CreateSeriesPage();
  // The series page stays made from the start: it is the widest after the line buttons, and the
  // place of the tabs depends on the widest panel; every page made on demand is narrower.
  MakePageOnDemand(2, [this] { CreateCCPage(); });
  MakePageOnDemand(3, [this] {
    PanelELBtns = AddScrollTab(3, new QWidget());
    PanelELBtns->setObjectName(QStringLiteral("PanelELBtns"));
  });
  MakePageOnDemand(4, [this] {
    PanelHXBtns = AddScrollTab(4, new QWidget());
    PanelHXBtns->setObjectName(QStringLiteral("PanelHXBtns"));
  });
  MakePageOnDemand(5, [this] {
    CreateApplicationPage(5, FBtnEvaporatorValveStation, Q(fp::tr("Evaporator Valve Station")),
                          QStringLiteral(":/pictures/evaporator/systemtype_0.svg"));
    FBtnEvaporatorValveStation->setObjectName(QStringLiteral("BtnEvaporatorValveStation"));
    // The handler reads the member at the time of the click, so a wizard given after the page was
    // made is used too.
    connect(FBtnEvaporatorValveStation, &QPushButton::clicked, this, [this] {
      if (FOnEvaporatorValveStation)
        FOnEvaporatorValveStation();
    });
    // Until the shell gives the wizard, the button says by being disabled that it has none.
    FBtnEvaporatorValveStation->setEnabled(static_cast<bool>(FOnEvaporatorValveStation));
  });
  MakePageOnDemand(6, [this] {
    CreateApplicationPage(6, FBtnCApplColdRoom, Q(fp::tr("Cold Room")), QStringLiteral(":/pictures/coldroom/room.svg"));
    FBtnCApplColdRoom->setObjectName(QStringLiteral("BtnCApplColdRoom"));
    connect(FBtnCApplColdRoom, &QPushButton::clicked, this, [this] {
      if (FOnColdRoom)
        FOnColdRoom();
    });
    FBtnCApplColdRoom->setEnabled(static_cast<bool>(FOnColdRoom));
  });
  PCAdd->setTabPosition(QTabWidget::West);
  ApplyTabLook();
}

void TNewSelectionProducts::AddTab(int Tag) {
  auto* tab = new TProductTab();
  tab->setObjectName(QString::fromLatin1(TabNames[static_cast<std::size_t>(Tag)]));
  // The tag travels with the widget. ApplyProductPages moves tabs, after which a tab's position no
  // longer tells which page it is.
  tab->setProperty("Tag", Tag);
  // The tab joins without its caption, which the tabs' look gives it (ApplyTabLook): each tab
  // that joins measures every tab again, and captions measured before the look is set would be
  // measured for nothing.
  PCAdd->addTab(tab, QString());
  Tabs[static_cast<std::size_t>(Tag)] = tab;
}

// Needs the tab from AddTab and may run once for each tag, since it gives the tab its layout. The
// panel is not resized by the scroll area: it keeps the size its page gives it, and PlacePanels
// moves it within the view.
QWidget* TNewSelectionProducts::AddScrollTab(int Tag, QWidget* Panel) {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("SB") + QString::fromLatin1(TabNames[static_cast<std::size_t>(Tag)]).mid(2));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(false);
  scroll->setWidget(Panel);
  QWidget* tab = Tabs[static_cast<std::size_t>(Tag)];
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  FScrollBoxes[static_cast<std::size_t>(Tag)] = scroll;
  return Panel;
}

// A function waiting in FMakePage is also the mark that the page is not yet made. The cast holds
// because AddTab puts nothing but TProductTab into Tabs.
void TNewSelectionProducts::MakePageOnDemand(int Tag, std::function<void()> Make) {
  FMakePage[static_cast<std::size_t>(Tag)] = std::move(Make);
  static_cast<TProductTab*>(Tabs[static_cast<std::size_t>(Tag)])->BeforeFirstShow = [this, Tag] { EnsurePage(Tag); };
}

// Pages 0 and 1 have no maker and count as made. A tag out of range gives false, which is why
// EnsurePage tests the range once more.
bool TNewSelectionProducts::PageMade(int Tag) const {
  return Tag >= 0 && Tag < NumProductPages && !FMakePage[static_cast<std::size_t>(Tag)];
}

void TNewSelectionProducts::EnsurePage(int Tag) {
  if (PageMade(Tag) || Tag < 0 || Tag >= NumProductPages)
    return;
  // The entry is emptied before the maker runs, so a call of EnsurePage from within it returns at
  // once instead of building the page twice.
  std::exchange(FMakePage[static_cast<std::size_t>(Tag)], nullptr)();
  auto* tab = static_cast<TProductTab*>(Tabs[static_cast<std::size_t>(Tag)]);
  // The page may have been asked for by an accessor while still hidden; its first show then has
  // nothing left to do.
  tab->BeforeFirstShow = nullptr;
  // Widgets made now would join the window's tab order at its end, behind widgets made after the
  // start; the keyboard reaches them where the page stands, as when every page was made at the
  // start: right after the last widget before the page that takes the focus.
  QWidget* previous = tab->previousInFocusChain();
  while (previous != tab && previous->focusPolicy() == Qt::NoFocus)
    previous = previous->previousInFocusChain();
  // The focus chain is a ring, so coming back to the tab means that no other widget takes the
  // focus and there is nothing to attach to.
  if (previous == tab)
    return;
  for (QWidget* widget : tab->findChildren<QWidget*>())
    if (widget->focusPolicy() != Qt::NoFocus) {
      // Each widget is put behind the one before it, so the page's widgets follow each other in
      // the order findChildren gives them.
      QWidget::setTabOrder(previous, widget);
      previous = widget;
    }
}

void TNewSelectionProducts::CreateSeriesPage() {
  PanelSeries = AddScrollTab(1, new QWidget());
  PanelSeries->setObjectName(QStringLiteral("PanelSeries"));
  auto* layout = new QGridLayout(PanelSeries);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setHorizontalSpacing(20);
  layout->setVerticalSpacing(4);
  auto* header = new QLabel(Q(fp::tr("Connect and calculate valves and line components.")), PanelSeries);
  QFont bold = header->font();
  bold.setBold(true);
  header->setFont(bold);
  layout->addWidget(header, 0, 0, 1, 3);
  layout->addWidget(new QLabel(Q(fp::tr("Select system and line:")), PanelSeries), 1, 0, 1, 3);
  for (std::size_t i = 0; i < Diagrams.size(); ++i) {
    // Rows 0 and 1 hold the two texts on top, and each diagram takes three rows for title, drawing
    // and line name. Diagram 4 therefore starts at row 2 + 1 * 3 = 5 in column 1.
    const int row = 2 + static_cast<int>(i / 3) * 3;
    const int column = static_cast<int>(i % 3);
    auto* title = new QLabel(Q(fp::tr(Diagrams[i].Title)), PanelSeries);
    title->setFont(bold);
    auto* lineLabel = new QLabel(PanelSeries);
    // An empty label keeps the height of one text line, so the diagrams below do not jump when a
    // name appears in it.
    lineLabel->setMinimumHeight(lineLabel->fontMetrics().height());
    auto* diagram = new TSystemDiagram(Diagrams[i].System, lineLabel, PanelSeries);
    diagram->setObjectName(QString::fromLatin1(Diagrams[i].Name));
    diagram->OnLineClick = [this](TSystemType System, int Line) { FPresenter.NewLineSelectionFromButton(System, Line); };
    layout->addWidget(title, row, column);
    layout->addWidget(diagram, row + 1, column);
    layout->addWidget(lineLabel, row + 2, column);
    FDiagrams.push_back(diagram);
  }
  // The scroll area does not size the panel, so it takes the size of its layout here; PlacePanels
  // reads that width.
  PanelSeries->adjustSize();
}

// The captions come from FCCCaptions, which BuildButtons fills, so that has to run before the page
// is first needed. The buttons are added in the order of their type, and CCButton relies on this
// when it uses the type as index.
void TNewSelectionProducts::CreateCCPage() {
  PanelCCBtns = AddScrollTab(2, new QWidget());
  PanelCCBtns->setObjectName(QStringLiteral("PanelCCBtns"));
  int x = 10;
  int y = 10;
  for (int i = 0; i < static_cast<int>(FCCCaptions.size()); ++i) {
    auto& button = FCCButtons.Add(std::make_unique<TButtonAndImage>(this, PanelCCBtns));
    button.CompSelType = i;
    button.SetCaption(FCCCaptions[static_cast<std::size_t>(i)]);
    // The image module is tested here and again inside the function, because that runs at the
    // first show, when the module may be gone; the picture is then empty.
    if (HasImages())
      button.SetImageWhenShown([i] {
        QImage image;
        if (HasImages())
          ImagesDataModule().GetCCButtonBitmap(image, static_cast<TCCComponentSelectionType>(i));
        return image;
      });
    button.OnButtonImageClick = [this](TButtonAndImage&, int Type, int) {
      FPresenter.NewCCSelectionFromButton(Type);
      SyncCounts();
    };
    // Y moves down one row with each call while x stays at 10, which gives a single column.
    button.UpdatePosition(x, y);
  }
  PanelCCBtns->resize(FCCButtons.GetWidth(), FCCButtons.GetHeight());
  // Selections made before this page existed are already counted in the presenter, and the new
  // buttons take those counts over.
  SyncCounts();
}

// May be called before or after the pages are made: the functions are stored first, and a button
// that does not exist yet reads them when its page is made. An empty function disables its button.
void TNewSelectionProducts::SetApplicationWizards(std::function<void()> EvaporatorValveStation,
                                                  std::function<void()> ColdRoom) {
  FOnEvaporatorValveStation = std::move(EvaporatorValveStation);
  FOnColdRoom = std::move(ColdRoom);
  if (FBtnEvaporatorValveStation != nullptr)
    FBtnEvaporatorValveStation->setEnabled(static_cast<bool>(FOnEvaporatorValveStation));
  if (FBtnCApplColdRoom != nullptr)
    FBtnCApplColdRoom->setEnabled(static_cast<bool>(FOnColdRoom));
}

// Makes the page if it is still waiting, so the button can be had without the tab being shown
// first.
QPushButton* TNewSelectionProducts::EvaporatorValveStationButton() {
  EnsurePage(5);
  return FBtnEvaporatorValveStation;
}

QPushButton* TNewSelectionProducts::ColdRoomButton() {
  EnsurePage(6);
  return FBtnCApplColdRoom;
}

// Button is the caller's member and is set here, so it stays null until the page is made. A
// picture without a size is left out, and the button then stands at the top.
QWidget* TNewSelectionProducts::CreateApplicationPage(int Tag, QPushButton*& Button, const QString& Caption,
                                                      const QString& Picture) {
  auto* panel = AddScrollTab(Tag, new QWidget());
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(10, 10, 10, 10);
  // The application's picture above its button, so that the page says what the button makes.
  if (const QSize size = SvgPictureSize(Picture); !size.isEmpty()) {
    auto* label = new TPictureWhenShown(Picture, size, panel);
    label->setObjectName(QStringLiteral("Image") + QString::fromLatin1(TabNames[static_cast<std::size_t>(Tag)]).mid(2));
    layout->addWidget(label, 0, Qt::AlignLeft);
  }
  Button = new QPushButton(Caption, panel);
  Button->setMinimumSize(TButtonAndImage::ButtonWidth, TButtonAndImage::ButtonHeight);
  layout->addWidget(Button, 0, Qt::AlignLeft);
  layout->addStretch();
  panel->adjustSize();
  return panel;
}

// Each call adds a new set of buttons, so it belongs to the set-up and not to a change of
// preferences. The buttons get no place here; LayoutLineButtons gives them one.
void TNewSelectionProducts::BuildButtons(const TPreferences& Preferences) {
  for (const auto& column : LineButtonColumns())
    for (const TACComponentSelectionType type : column) {
      auto& button = FLineButtons.Add(std::make_unique<TButtonAndImage>(this, PanelBtns));
      button.CompSelType = static_cast<int>(type);
      // The first two letters of the enumerator's name are replaced by "Btn": a name like xxPump
      // would give BtnPump.
      button.FButton->setObjectName(Q("Btn" + std::string(EnumName(type)).substr(2)));
      if (Preferences.FACSelectedFamiliesList)
        button.SetCaption(Q(Preferences.FACSelectedFamiliesList->GetItems(static_cast<int>(type)).FHeader));
      button.OnButtonImageClick = [this](TButtonAndImage&, int Type, int) {
        FPresenter.NewComponentSelectionFromButton(static_cast<TACComponentSelectionType>(Type));
        SyncCounts();
      };
    }
  // Only the captions are kept at this point, as the page with these buttons may not have been
  // made.
  for (std::size_t i = 0; i < FCCCaptions.size(); ++i)
    if (Preferences.FCCSelectedFamiliesList)
      FCCCaptions[i] = Q(Preferences.FCCSelectedFamiliesList->GetItems(static_cast<int>(i)).FHeader);
}

// Can run again whenever the offered components change: it shows or hides each button and places
// it anew. A type without a button is passed over, and hidden buttons do not count for the panel's
// size.
void TNewSelectionProducts::LayoutLineButtons(
    const std::function<bool(TACComponentSelectionType Type, int& Variant)>& HasComponents, bool IncludeQVZ) {
  const std::vector<TLineButtonPlace> places = LayoutLineButtonPlaces(HasComponents, IncludeQVZ);
  int height = 0;
  int width = 0;
  for (const TLineButtonPlace& place : places) {
    TButtonAndImage* button = LineButton(place.Type);
    if (button == nullptr)
      continue;
    button->SetVisible(place.Visible);
    if (!place.Visible)
      continue;
    // Type and variant are copied into the function, because the list of places is gone by the
    // time the picture is first shown.
    if (HasImages())
      button->SetImageWhenShown([type = place.Type, variant = static_cast<TCommercialIndustrial>(place.Variant)] {
        QImage image;
        if (HasImages())
          ImagesDataModule().GetButtonBitmap(image, type, variant);
        return image;
      });
    // UpdatePosition changes Y for a next row, so it gets copies; here each place brings its own
    // coordinates.
    int x = place.X;
    int y = place.Y;
    button->UpdatePosition(x, y);
    // The largest extent of all visible buttons is kept, not that of the last one as in GetHeight,
    // because the buttons stand in several columns and the last need not be the lowest.
    height = std::max(height, button->ShapeRect().bottom() + 1 + Margin);
    width = std::max(width, button->ShapeRect().right() + 1 + Margin);
  }
  PanelBtns->resize(width, height);
}

// Puts the tabs in the order of the pages' FIndex and shows those that are available, visible and
// checked. Available covers tags 2 to 6, so tag 2 reads entry 0 and tag 6 entry 4.
void TNewSelectionProducts::ApplyProductPages(const TProductPageList& Pages, const std::array<bool, 5>& Available) {
  std::vector<const TProductPage*> ordered;
  for (int i = 0; i < Pages.Count(); ++i)
    ordered.push_back(&Pages.Items(i));
  // Pages with the same FIndex keep the order they have in the list, so the tabs do not change
  // places by chance.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TProductPage* A, const TProductPage* B) { return A->FIndex < B->FIndex; });
  QTabBar* bar = PCAdd->tabBar();
  int position = 0;
  for (const TProductPage* page : ordered) {
    if (page->FTag < 0 || page->FTag >= NumProductPages)
      continue;
    QWidget* tab = Tabs[static_cast<std::size_t>(page->FTag)];
    const int from = PCAdd->indexOf(tab);
    // Tabs left of position are already in their final order. If tag 2 comes first, its tab moves
    // from 2 to 0 and tag 0 slides to 1, so indexOf has to be asked anew for each page.
    if (from != position)
      bar->moveTab(from, position);
    // Pages 0 and 1 have no entry in Available and depend on the two flags of the page alone.
    const bool available = page->FTag < 2 || Available[static_cast<std::size_t>(page->FTag - 2)];
    SetTabShown(*PCAdd, position, available && page->FProdPageVisible && page->FChecked);
    ++position;
  }
  // At creation and after every change of preferences the first page offered comes to the front.
  for (int i = 0; i < PCAdd->count(); ++i)
    if (PCAdd->isTabVisible(i)) {
      PCAdd->setCurrentIndex(i);
      break;
    }
}

// Moves each panel within its view and returns the width the widest one needs. Pages not yet made
// have no scroll area and are skipped.
int TNewSelectionProducts::PlacePanels() const {
  int widest = 0;
  for (QScrollArea* box : FScrollBoxes) {
    if (box == nullptr || box->widget() == nullptr)
      continue;
    QWidget* panel = box->widget();
    const QSize room = box->viewport()->size();
    // The free room is negative when the panel is larger than the view; NewPagePanelOffset is
    // given it as it is.
    const int left = NewPagePanelOffset(room.width() - panel->width(), 50);
    const int top = NewPagePanelOffset(room.height() - panel->height(), 20);
    panel->move(left, top);
    widest = std::max(widest, panel->width());
  }
  // The page control's frame and a margin on each side of the panel.
  return widest + 2 * 10;
}

bool TNewSelectionProducts::UpdateNewPageLayout(int PageWidth) {
  // The tab bar is measured only while it stands on the left, since on top its size hint describes
  // another shape. The stored values let the placement decide about a return to the left while the
  // tabs are on top.
  if (FTabsOnLeft) {
    FLeftTabsWidth = PCAdd->tabBar()->sizeHint().width();
    FLeftTabsLength = PCAdd->tabBar()->sizeHint().height();
  }
  const TNewPagePlacement placement =
      NewPagePlacement(PlacePanels(), FLeftTabsWidth, FLeftTabsLength, PageWidth, PCAdd->height());
  // The look is set again only when the side changes, because it renews the font and the text of
  // every tab.
  if (placement.TabsOnLeft != FTabsOnLeft) {
    FTabsOnLeft = placement.TabsOnLeft;
    ApplyTabLook();
  }
  return placement.RecentVisible;
}

void TNewSelectionProducts::ApplyTabLook() {
  // Tabs on the left read downwards in capitals; on top, in mixed case.
  PCAdd->setTabPosition(FTabsOnLeft ? QTabWidget::West : QTabWidget::North);
  // Capitals down the left side run longer than the window is high at the program's first size
  // (the last tabs went behind scroll arrows); a slightly smaller letter keeps them all in view.
  QFont tabFont = font();
  if (FTabsOnLeft)
    tabFont.setPointSizeF(tabFont.pointSizeF() * 0.78);
  PCAdd->tabBar()->setFont(tabFont);
  for (int i = 0; i < PCAdd->count(); ++i) {
    // The caption is found through the tag, as the tab at position i may be any page after a
    // reordering.
    const int tag = PCAdd->widget(i)->property("Tag").toInt();
    const QString caption = FCaptions[static_cast<std::size_t>(tag)];
    PCAdd->setTabText(i, FTabsOnLeft ? caption.toUpper() : caption);
  }
}

void TNewSelectionProducts::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  // The base class handles the event first. PageWidth, where set, gives the width to judge by
  // instead of this widget's own, and OnRecentVisible is told the result at each resize, changed
  // or not.
  const bool recent = UpdateNewPageLayout(PageWidth ? PageWidth() : width());
  if (OnRecentVisible)
    OnRecentVisible(recent);
}

// The presenter holds the true counts, and the buttons are brought in line by resetting them and
// counting up: a count of 3 means one reset and three steps. While page 2 is not made, FCCButtons
// is empty and its loop does nothing.
void TNewSelectionProducts::SyncCounts() {
  for (int i = 0; i < FLineButtons.Count(); ++i) {
    TButtonAndImage& button = FLineButtons.Items(i);
    button.ResetCount();
    for (int n = FPresenter.ButtonCount(static_cast<TACComponentSelectionType>(button.CompSelType)); n > 0; --n)
      button.IncCount();
  }
  for (int i = 0; i < FCCButtons.Count(); ++i) {
    TButtonAndImage& button = FCCButtons.Items(i);
    button.ResetCount();
    for (int n = FPresenter.CCButtonCount(button.CompSelType); n > 0; --n)
      button.IncCount();
  }
}

// Gives nullptr for a type without a button, which includes every type before BuildButtons has
// run.
TButtonAndImage* TNewSelectionProducts::LineButton(TACComponentSelectionType Type) const {
  for (int i = 0; i < FLineButtons.Count(); ++i)
    if (FLineButtons.Items(i).CompSelType == static_cast<int>(Type))
      return &FLineButtons.Items(i);
  return nullptr;
}

TButtonAndImage* TNewSelectionProducts::CCButton(int CompSelType) {
  // The page is made first, because the list is empty before that and any type would give nullptr.
  EnsurePage(2);
  return CompSelType >= 0 && CompSelType < FCCButtons.Count() ? &FCCButtons.Items(CompSelType) : nullptr;
}

// The diagrams are made in the constructor, so nullptr means that the system type has no entry in
// Diagrams.
TSystemDiagram* TNewSelectionProducts::Diagram(TSystemType SystemType) const {
  for (TSystemDiagram* diagram : FDiagrams)
    if (diagram->SystemType() == SystemType)
      return diagram;
  return nullptr;
}

} // namespace fp
