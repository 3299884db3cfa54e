#include "ui/foundation/UScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace fp {

QRect WorkAreaOf(const QWidget& Window) {
  const QScreen* screen = Window.screen();
  if (screen == nullptr)
    screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect FitInside(const QRect& Frame, const QRect& Area) {
  if (Area.isEmpty())
    return Frame;
  QRect fitted(Frame.topLeft(), Frame.size().boundedTo(Area.size()));
  if (fitted.right() > Area.right())
    fitted.moveRight(Area.right());
  if (fitted.bottom() > Area.bottom())
    fitted.moveBottom(Area.bottom());
  if (fitted.left() < Area.left())
    fitted.moveLeft(Area.left());
  if (fitted.top() < Area.top())
    fitted.moveTop(Area.top());
  return fitted;
}

namespace {

// The title bar a window manager puts above a window not yet framed.
int TitleBarHeight(const QWidget& Window) {
  const QSize frame = Window.frameGeometry().size() - Window.size();
  if (!frame.isEmpty())
    return frame.height();
  return Window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &Window);
}

// A window the work area holds lower than its content asks scrolls its boxes up and down, and
// each box's bar then takes its width from the content, which would scroll sideways as well: the
// window takes that width too, as far as the work area allows.
void WidenForScrollBars(QWidget& Window, const QRect& Area) {
  if (QLayout* layout = Window.layout())
    layout->activate();
  int extra = 0;
  for (const TScrollBox* box : Window.findChildren<TScrollBox*>()) {
    const QWidget* content = box->widget();
    if (content == nullptr || box->window() != &Window)
      continue;
    const QSize needed = content->minimumSizeHint().expandedTo(content->minimumSize());
    const int frame = 2 * box->frameWidth();
    const int bar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
    const int widthBesideBar = box->width() - frame - bar;
    if (needed.height() > box->height() - frame && needed.width() > widthBesideBar)
      extra = std::max(extra, needed.width() - widthBesideBar);
  }
  if (extra > 0)
    Window.resize(std::min(Window.width() + extra, Area.width()), Window.height());
}

} // namespace

bool FitWindowToScreen(QWidget& Window) {
  if (!Window.isWindow() || Window.isFullScreen())
    return false;
  const QRect area = WorkAreaOf(Window);
  const QRect frame = Window.frameGeometry();
  const QRect fitted = FitInside(frame, area);
  if (fitted == frame)
    return false;
  // The frame (title bar, borders) stays around the client area.
  const QSize border = frame.size() - Window.size();
  if (fitted.size() != frame.size())
    Window.resize(fitted.size() - border);
  Window.move(fitted.topLeft());
  return true;
}

std::string WindowPlacementText(const TWindowPlacement& Placement) {
  const QRect& r = Placement.Normal;
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) + "," +
         std::to_string(r.height()) + "," + (Placement.Maximized ? "1" : "0");
}

std::optional<TWindowPlacement> ParseWindowPlacement(const std::string& Text) {
  const QStringList parts = QString::fromStdString(Text).split(QLatin1Char(','));
  if (parts.size() != 5)
    return std::nullopt;
  std::array<int, 5> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    bool ok = false;
    numbers[i] = parts[static_cast<qsizetype>(i)].trimmed().toInt(&ok);
    if (!ok)
      return std::nullopt;
  }
  // A window of no size, or of a size no screen has, is no place to open at.
  constexpr int Largest = 1 << 15;
  if (numbers[2] <= 0 || numbers[3] <= 0 || numbers[2] > Largest || numbers[3] > Largest ||
      std::abs(numbers[0]) > Largest || std::abs(numbers[1]) > Largest || (numbers[4] != 0 && numbers[4] != 1))
    return std::nullopt;
  return TWindowPlacement{QRect(numbers[0], numbers[1], numbers[2], numbers[3]), numbers[4] == 1};
}

QRect RestoredWindowArea(const QRect& Normal, const QSize& Border, const std::vector<QRect>& Areas) {
  if (Areas.empty())
    return Normal;
  const QRect* home = &Areas.front();
  long long most = 0;
  for (const QRect& area : Areas) {
    const QRect common = area & Normal;
    const long long shared = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
    if (shared > most) {
      most = shared;
      home = &area;
    }
  }
  // The frame stands around the client area: both go inside the work area.
  const QRect inner = home->adjusted(0, 0, -Border.width(), -Border.height());
  return FitInside(Normal, inner);
}

TWindowPlacement CurrentPlacement(const QWidget& Window) {
  const QRect normal = Window.isMaximized() || Window.isFullScreen() ? Window.normalGeometry() : Window.geometry();
  return {normal.isValid() ? normal : Window.geometry(), Window.isMaximized()};
}

void ShowPlaced(QWidget& Window, const std::optional<TWindowPlacement>& Placement, const QSize& FirstSize) {
  std::vector<QRect> areas;
  if (const QScreen* primary = QGuiApplication::primaryScreen())
    areas.push_back(primary->availableGeometry());
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen())
      areas.push_back(screen->availableGeometry());
  if (areas.empty()) {
    Window.show();
    return;
  }
  if (Placement) {
    Window.setGeometry(RestoredWindowArea(Placement->Normal, QSize(), areas));
    if (Placement->Maximized)
      Window.showMaximized();
    else
      Window.show();
    return;
  }
  const QRect& primary = areas.front();
  if (FirstSize.width() >= primary.width() || FirstSize.height() >= primary.height()) {
    Window.setGeometry(primary);
    Window.showMaximized();
    return;
  }
  QRect first(QPoint(), FirstSize);
  first.moveCenter(primary.center());
  Window.setGeometry(first);
  Window.show();
}

TScreenFitGuard::TScreenFitGuard() {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(this);
}

TScreenFitGuard::~TScreenFitGuard() {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeEventFilter(this);
}

void TScreenFitGuard::Install() {
  static TScreenFitGuard* installed = nullptr;
  if (installed == nullptr && QCoreApplication::instance() != nullptr) {
    installed = new TScreenFitGuard();
    installed->setParent(QCoreApplication::instance());
  }
}

bool TScreenFitGuard::eventFilter(QObject* Watched, QEvent* Event) {
  const QEvent::Type type = Event->type();
  if (FFitting || (type != QEvent::Show && type != QEvent::Resize))
    return false;
  auto* window = qobject_cast<QWidget*>(Watched);
  if (window == nullptr || !window->isWindow())
    return false;
  const Qt::WindowType kind = window->windowType();
  if (kind == Qt::Popup || kind == Qt::ToolTip || kind == Qt::SplashScreen || kind == Qt::Desktop)
    return false;
  if (window->isMaximized() || window->isFullScreen())
    return false;
  if (type == QEvent::Resize && !window->isVisible())
    return false;
  const QRect area = WorkAreaOf(*window);
  if (area.isEmpty())
    return false;
  FFitting = true;
  // A window shown without a size of its own gets Qt's first size, no more than two thirds of
  // the screen: a dialog that needs more opens cut or scrolling while the screen has room. It
  // takes the size it asks for, as far as the work area allows.
  if (type == QEvent::Show && !window->testAttribute(Qt::WA_Resized)) {
    const QSize frame(0, TitleBarHeight(*window));
    const QSize wanted = window->sizeHint().expandedTo(window->minimumSizeHint()).boundedTo(area.size() - frame);
    if (wanted.width() > window->width() || wanted.height() > window->height())
      window->resize(wanted.expandedTo(window->size()));
    WidenForScrollBars(*window, area);
  }
  FitWindowToScreen(*window);
  FFitting = false;
  return false;
}

// ---------------------------------------------------------------------------------------------

namespace {

// A scroll box lays its bars out again at every new layout of its content, and Qt's scroll area
// then raises their containers, which paints them anew though nothing on them changed: a
// screen's bars were painted two or three times at every value typed on it, and the gradient of
// a tall bar's groove is among the dearest things the window paints (a third of the painting of
// a typed value). The bar keeps what the style drew while its look is unchanged and shows that
// again. Under the mouse or while a button is held, where its parts light up, it is drawn as Qt
// draws it.
class TSteadyScrollBar final : public QScrollBar {
public:
  TSteadyScrollBar(Qt::Orientation Orientation, QWidget* Parent) : QScrollBar(Orientation, Parent) {}

protected:
  void paintEvent(QPaintEvent* Event) override {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, &option, this)) {
      QScrollBar::paintEvent(Event);
      return;
    }
    const qreal ratio = devicePixelRatioF();
    const TLook look{option.rect.size(),      ratio,
                     option.orientation,      option.minimum,
                     option.maximum,          option.sliderPosition,
                     option.sliderValue,      option.pageStep,
                     option.singleStep,       option.upsideDown,
                     static_cast<int>(option.state), option.palette.cacheKey(),
                     style()};
    if (FDrawn.isNull() || !(look == FLook)) {
      FDrawn = QPixmap((QSizeF(option.rect.size()) * ratio).toSize());
      FDrawn.setDevicePixelRatio(ratio);
      FDrawn.fill(Qt::transparent);
      QPainter painter(&FDrawn);
      style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
      FLook = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, FDrawn);
  }
  // A screen out of view keeps no picture of its bars: a project has a screen for every tab.
  void hideEvent(QHideEvent* Event) override {
    FDrawn = QPixmap();
    QScrollBar::hideEvent(Event);
  }

private:
  struct TLook {
    QSize Size;
    qreal Ratio = 0;
    Qt::Orientation Orientation = Qt::Vertical;
    int Minimum = 0, Maximum = 0, Position = 0, Value = 0, PageStep = 0, SingleStep = 0;
    bool UpsideDown = false;
    int State = 0;
    qint64 Palette = 0;
    const QStyle* Style = nullptr;
    bool operator==(const TLook&) const = default;
  };
  TLook FLook;
  QPixmap FDrawn;
};

} // namespace

TScrollBox::TScrollBox(QWidget* Parent) : QScrollArea(Parent) {
  setObjectName(QStringLiteral("ScrollBox"));
  setVerticalScrollBar(new TSteadyScrollBar(Qt::Vertical, this));
  setHorizontalScrollBar(new TSteadyScrollBar(Qt::Horizontal, this));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  // The content's own background shows through.
  setBackgroundRole(QPalette::NoRole);
  viewport()->setAutoFillBackground(false);
}

QSize TScrollBox::sizeHint() const {
  const QWidget* content = widget();
  if (content == nullptr)
    return QScrollArea::sizeHint();
  // The content's own size, no more than the screen's work area leaves.
  QSize wanted = content->sizeHint().expandedTo(content->minimumSizeHint());
  const QRect area = WorkAreaOf(*this);
  if (!area.isEmpty())
    wanted = wanted.boundedTo(area.size());
  const int frame = 2 * frameWidth();
  return wanted + QSize(frame, frame);
}

QSize TScrollBox::minimumSizeHint() const {
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return {4 * bar, 4 * bar};
}

void FollowCurrentPage(QTabWidget& Pages) {
  for (int i = 0; i < Pages.count(); ++i) {
    QWidget* page = Pages.widget(i);
    const QSizePolicy::Policy policy = i == Pages.currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    page->setSizePolicy(policy, policy);
  }
  Pages.updateGeometry();
}

void SizeByCurrentPage(QTabWidget& Pages) {
  QObject::connect(&Pages, &QTabWidget::currentChanged, &Pages, [&Pages] { FollowCurrentPage(Pages); });
  FollowCurrentPage(Pages);
}

void SetTabShown(QTabWidget& Pages, int Index, bool Shown) {
  if (Index >= 0 && Index < Pages.count() && Pages.isTabVisible(Index) != Shown)
    Pages.setTabVisible(Index, Shown);
}

void SetTabsShownKeepingTheOneInView(QTabWidget& Pages, std::initializer_list<QWidget*> Tabs, bool Shown,
                                     QWidget*& HiddenInView) {
  QWidget* const inView = Pages.currentWidget();
  // With every tab hidden Qt keeps a hidden one current: only a tab in view when it goes counts.
  const bool goes = !Shown && inView != nullptr && Pages.isTabVisible(Pages.indexOf(inView)) &&
                    std::find(Tabs.begin(), Tabs.end(), inView) != Tabs.end();
  const QSignalBlocker quiet(&Pages);
  for (QWidget* tab : Tabs)
    SetTabShown(Pages, Pages.indexOf(tab), Shown);
  if (goes) {
    HiddenInView = inView;
  } else if (Shown && HiddenInView != nullptr) {
    Pages.setCurrentWidget(HiddenInView);
    HiddenInView = nullptr;
  }
}

TScrollBox* ScrollWindowContent(QWidget& Window) {
  QLayout* held = Window.layout();
  auto* content = new QWidget();
  content->setObjectName(Window.objectName() + QStringLiteral("Content"));
  if (held != nullptr)
    content->setLayout(held); // takes the layout and the widgets it manages
  auto* box = new TScrollBox(&Window);
  box->setWidget(content);
  auto* layout = new QVBoxLayout(&Window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(box);
  return box;
}

} // namespace fp
