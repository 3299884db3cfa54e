#include "ui/foundation/UGraphicLook.h"

#include <QApplication>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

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
  const QString side = LeftTabs ? QStringLiteral("min-height: 30px;") : QString();
  bar->setStyleSheet(QStringLiteral("QTabBar::tab { background: white; border: 1px solid #c8c8c8; padding: 4px 10px; "
                                    "margin: 0px; %1 }"
                                    "QTabBar::tab:selected { font-weight: bold; border-bottom-color: white; }")
                         .arg(side));
  if (LeftTabs)
    PageControl.setTabPosition(QTabWidget::West);
}

} // namespace fp
