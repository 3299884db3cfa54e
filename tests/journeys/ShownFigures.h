#pragma once
// The figures a screen shows, read as the user reads them, so that the same screen read in two
// unit sets can be compared: every text of its visible widgets and grid cells (with the captions
// that name its unit: the column and row headers, the label beside a field) and the points of its
// charts' series (with their axes' titles).

#include <QList>
#include <QPointF>
#include <QString>

#include <map>
#include <string>
#include <vector>

class QWidget;

namespace fp {
class TUnitFamilies;
}

namespace fp::journey {

// One text of the screen, keyed by where it stands, with the texts around it that may name its
// unit.
struct TShownText {
  QString Text;
  QString Context;
};

// One series of a chart: its points and the titles of the axes it is drawn against.
struct TShownSeries {
  QList<QPointF> Points;
  QString XTitle;
  QString YTitle;
};

struct TShownFigures {
  std::map<std::string, TShownText> Texts;
  std::map<std::string, TShownSeries> Series;
};

// What the visible widgets under Root show now.
TShownFigures ReadShownFigures(QWidget& Root);

// The unit each family shows in the two unit sets compared: its index in the family.
struct TUnitChoice {
  int Reference = 0;  // the International set's unit
  int Other = 0;      // the American set's unit
};
// The unit index every family has chosen now, by family ordinal.
std::map<int, int> ChosenUnits(const TUnitFamilies& Families);
// Each family's unit in the reference set and in the other, from two reads of ChosenUnits.
std::map<int, TUnitChoice> UnitChoices(const std::map<int, int>& Reference, const std::map<int, int>& Other);

// Every figure of Other (the American read) that, converted back with the program's own unit
// conversions, is not the figure Reference (the International read) shows at the same place
// within the rounding both show; one sentence each. Only places both reads show are compared, and
// of a text only figures that stand in both reads (a size named in inches in one set and in
// millimetres in the other may be written with a different count of figures).
std::vector<std::string> FiguresThatDiffer(const TShownFigures& Reference, const TShownFigures& Other,
                                           const TUnitFamilies& Families, const std::map<int, TUnitChoice>& Choices);

} // namespace fp::journey
