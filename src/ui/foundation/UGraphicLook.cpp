#include "ui/foundation/UGraphicLook.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include "ui/foundation/ULayoutCheck.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fp {

namespace {

// Stored as blue-green-red values, as the colours were chosen.
constexpr std::array<unsigned, ChartColorCount> Palette{0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7,
                                                        0xD7B395, 0x9496D9, 0x9BD6C3, 0xC7A2B2, 0xDCCD92, 0x8FC0FA};

QColor FromBgr(unsigned Bgr) { return QColor(Bgr & 0xFF, (Bgr >> 8) & 0xFF, (Bgr >> 16) & 0xFF); }

int& CurrentIndex() {
  static int index = 0;
  return index;
}

std::string& StyleNameSetByManager() {
  static std::string name;
  return name;
}

// The room left and right of a tab's caption, and the least a bar short of room gives it.
constexpr int TabPadding = 10;
constexpr int LeastTabPadding = 4;

// The tabs' style sheet with Padding pixels left and right of each caption.
QString TabSheet(bool LeftTabs, int Padding) {
  const QString side = LeftTabs ? QStringLiteral("min-height: 30px;") : QString();
  return QStringLiteral("QTabBar::tab { background: white; border: 1px solid #c8c8c8; padding: 4px %1px; "
                        "margin: 0px; %2 }"
                        "QTabBar::tab:selected { font-weight: bold; border-bottom-color: white; }")
      .arg(Padding)
      .arg(side);
}

// Keeps the tabs of a page control with its tabs on top in the width the control is given: when
// their captions with the full room beside them need more (long names and units, the current
// tab's caption in bold), every tab gives up the same part of that room, down to the least,
// rather than leave the last tabs behind the bar's scroll arrows. A bar that holds as many tabs
// as the user makes scrolls instead.
class TTabsToWidth : public QObject {
public:
  explicit TTabsToWidth(QTabWidget& PageControl) : QObject(&PageControl), FPageControl(PageControl) {
    PageControl.installEventFilter(this);
    connect(PageControl.tabBar(), &QTabBar::currentChanged, this, [this] { Fit(); });
  }

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == &FPageControl &&
        (Event->type() == QEvent::Resize || Event->type() == QEvent::LayoutRequest || Event->type() == QEvent::Show))
      Fit();
    return QObject::eventFilter(Watched, Event);
  }

private:
  void Fit() {
    QTabBar& bar = *FPageControl.tabBar();
    if (FFitting || bar.property(LayoutCheckTabsMayScroll).toBool())
      return;
    int shown = 0;
    for (int i = 0; i < bar.count(); ++i)
      shown += bar.isTabVisible(i) ? 1 : 0;
    if (shown == 0)
      return;
    // What the tabs need with the full room beside their captions (the hint holds the room they
    // have now), against the control's width.
    const int full = bar.sizeHint().width() + 2 * shown * (TabPadding - FPadding);
    const int excess = full - FPageControl.width();
    const int perSide = excess <= 0 ? 0 : (excess + 2 * shown - 1) / (2 * shown);
    const int padding = std::max(LeastTabPadding, TabPadding - perSide);
    if (padding == FPadding)
      return;
    FFitting = true;
    FPadding = padding;
    bar.setStyleSheet(TabSheet(false, padding));
    FFitting = false;
  }

  QTabWidget& FPageControl;
  int FPadding = TabPadding;
  bool FFitting = false;
};

} // namespace

QColor ChartColor(int Index) {
  const int i = ((Index % ChartColorCount) + ChartColorCount) % ChartColorCount;
  return FromBgr(Palette[static_cast<std::size_t>(i)]);
}

void ResetChartColors() { CurrentIndex() = 0; }

QColor CurrentChartColor() { return ChartColor(CurrentIndex()); }

QColor NextChartColor() {
  const QColor color = CurrentChartColor();
  CurrentIndex() = (CurrentIndex() + 1) % ChartColorCount;
  return color;
}

QColor GridColorForStyle(std::string_view ActiveStyleName) {
  return ActiveStyleName == ProgramStyleName ? FromBgr(0xE2E2E2) : FromBgr(0xEACAB6);
}

std::string ActiveStyleName() {
  if (!StyleNameSetByManager().empty())
    return StyleNameSetByManager();
  const QStyle* style = QApplication::style();
  return style != nullptr ? style->name().toStdString() : std::string();
}

void SetActiveStyleName(std::string Name) { StyleNameSetByManager() = std::move(Name); }

QColor GridColorForStyle() { return GridColorForStyle(ActiveStyleName()); }

void SetProgramLook(QTabWidget& PageControl, bool LeftTabs) {
  PageControl.setDocumentMode(true);
  PageControl.setAutoFillBackground(true);
  QPalette palette = PageControl.palette();
  palette.setColor(QPalette::Window, Qt::white);
  PageControl.setPalette(palette);
  QTabBar* bar = PageControl.tabBar();
  bar->setDrawBase(false);
  bar->setFocusPolicy(Qt::NoFocus);
  bar->setStyleSheet(TabSheet(LeftTabs, TabPadding));
  if (LeftTabs)
    PageControl.setTabPosition(QTabWidget::West);
  else
    new TTabsToWidth(PageControl);
}

} // namespace fp
