#pragma once
// The common look of the screens: the colour sequence of the series in every chart, the colour of
// grid lines, and the look of the tabbed pages.

#include <QColor>
#include <string>
#include <string_view>

class QTabWidget;

namespace fp {

// The twelve series colours, in the order a chart takes them.
inline constexpr int ChartColorCount = 12;
QColor ChartColor(int Index);
// A chart resets before it adds its series and then takes one colour per series; after the
// twelfth the sequence starts again.
void ResetChartColors();
QColor CurrentChartColor();
QColor NextChartColor();

// The name of the program's own visual style.
inline constexpr std::string_view ProgramStyleName = "Varnolt";
// The name of the visual style in use: the one the program's style manager last set, else the
// name of the application's widget style.
std::string ActiveStyleName();
// The program's style manager records the style it set (empty: the application's style again).
void SetActiveStyleName(std::string Name);
// The grid colour: light grey with the program's own style, a pale blue with any other.
QColor GridColorForStyle(std::string_view ActiveStyleName);
QColor GridColorForStyle();

// The program's look of a page control: white, flat, square tabs, the current tab in bold; with
// LeftTabs the tabs stand on the left, 30 pixels high.
void SetProgramLook(QTabWidget& PageControl, bool LeftTabs);

} // namespace fp
