// Reading a screen's figures and comparing two reads of one screen in two unit sets. A figure is
// converted back with the unit families' own conversions; which family a figure belongs to is
// read from the unit symbols around it where they name one, and otherwise is any family whose
// unit differs between the two sets (a figure no family's conversion explains is a fault).

#include "journeys/ShownFigures.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <optional>
#include <set>
#include <sstream>

#include "journeys/JourneySupport.h"
#include "properties/UText.h"
#include "units/CUnitFamily.h"

namespace fp::journey {
namespace {

// Where a widget stands under Root: its class and name at every level, with its place among
// siblings of its class, so that the same widget is found again after the screen was redrawn.
std::string PathOf(const QWidget& Widget, const QWidget& Root) {
  std::string path;
  for (const QObject* object = &Widget; object != nullptr && object != &Root; object = object->parent()) {
    int place = 0;
    if (const QObject* parent = object->parent())
      for (const QObject* sibling : parent->children()) {
        if (sibling == object)
          break;
        if (sibling->metaObject() == object->metaObject())
          ++place;
      }
    path = std::string(object->metaObject()->className()) + ":" + object->objectName().toStdString() + "#" +
           std::to_string(place) + (path.empty() ? "" : "/") + path;
  }
  return path;
}

QString ShownText(QWidget& Widget) {
  if (auto* label = qobject_cast<QLabel*>(&Widget))
    return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(&Widget))
    return CaptionOf(*button);
  if (auto* group = qobject_cast<QGroupBox*>(&Widget))
    return group->title();
  if (auto* edit = qobject_cast<QLineEdit*>(&Widget))
    return StandsFor(*edit);
  if (auto* combo = qobject_cast<QComboBox*>(&Widget))
    return combo->currentText();
  return {};
}

// The texts of the labels that stand on the same line as Widget, nearest first on each side: a
// field's caption on its left ("Pressure [psi]") and its unit on its right.
QString Beside(QWidget& Widget) {
  QWidget* window = Widget.window();
  const QRect own(Widget.mapTo(window, QPoint(0, 0)), Widget.size());
  const int middle = own.center().y();
  QLabel* left = nullptr;
  QLabel* right = nullptr;
  int leftGap = 250;
  int rightGap = 150;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (label == &Widget || !label->isVisible() || label->text().trimmed().isEmpty())
      continue;
    const QRect rect(label->mapTo(window, QPoint(0, 0)), label->size());
    if (middle < rect.top() || middle > rect.bottom())
      continue;
    if (rect.right() <= own.left() && own.left() - rect.right() < leftGap) {
      leftGap = own.left() - rect.right();
      left = label;
    } else if (rect.left() >= own.right() && rect.left() - own.right() < rightGap) {
      rightGap = rect.left() - own.right();
      right = label;
    }
  }
  return (right != nullptr ? right->text() : QString()) + QStringLiteral(" | ") +
         (left != nullptr ? left->text() : QString());
}

QString Header(const QAbstractItemModel& Model, int Section, Qt::Orientation Orientation) {
  return Model.headerData(Section, Orientation, Qt::DisplayRole).toString();
}

// A figure as shown and the step of its last shown digit.
struct TFigure {
  double Value = 0;
  double Step = 1;
};

// The figures of a text in the program's number format ("1,234.5", "-12", "1.2E-5"; in German
// "1.234,5"), in the order they stand.
std::vector<TFigure> FiguresIn(const QString& Text) {
  const TFormatSettings& format = ProgramFormatSettings();
  const QString decimal = QRegularExpression::escape(QString(QChar::fromLatin1(format.DecimalSeparator)));
  const QString thousands = QRegularExpression::escape(QString(QChar::fromLatin1(format.ThousandSeparator)));
  static QString pattern;
  static QRegularExpression expression;
  const QString wanted = QStringLiteral("(?<![\\w.,])([-+\u2212]?)(\\d{1,3}(?:%1\\d{3})+|\\d+)(?:%2(\\d+))?(?:[eE]([-+]?\\d+))?")
                             .arg(thousands, decimal);
  if (wanted != pattern) {
    pattern = wanted;
    expression = QRegularExpression(pattern);
  }
  std::vector<TFigure> figures;
  for (auto match = expression.globalMatch(Text); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    QString whole = found.captured(2);
    whole.remove(QChar::fromLatin1(format.ThousandSeparator));
    const QString decimals = found.captured(3);
    const int exponent = found.captured(4).isEmpty() ? 0 : found.captured(4).toInt();
    const double magnitude = (whole + QStringLiteral(".") + (decimals.isEmpty() ? QStringLiteral("0") : decimals)).toDouble();
    TFigure figure;
    figure.Value = (found.captured(1).isEmpty() || found.captured(1) == QStringLiteral("+") ? 1.0 : -1.0) * magnitude *
                   std::pow(10.0, exponent);
    // A whole number ending in zeros may be rounded to its last non-zero digit (significant
    // digits); decimals are rounded to their last one.
    int place = -static_cast<int>(decimals.size());
    if (decimals.isEmpty())
      for (qsizetype i = whole.size() - 1; i > 0 && whole[i] == QLatin1Char('0'); --i)
        ++place;
    figure.Step = std::pow(10.0, place + exponent);
    figures.push_back(figure);
  }
  return figures;
}

// Whether Text names the unit Symbol as a word of its own ("ft" in "[ft/s]" does not count).
bool NamesUnit(const QString& Text, const QString& Symbol) {
  if (Symbol.isEmpty() || Symbol == QStringLiteral("-"))
    return false;
  const auto joins = [](QChar Char) {
    return Char.isLetterOrNumber() || Char == QLatin1Char('/') || Char == QChar(0xB2) || Char == QChar(0xB3) ||
           Char == QLatin1Char('^') || Char == QLatin1Char('.') || Char == QLatin1Char('*');
  };
  for (qsizetype at = Text.indexOf(Symbol); at >= 0; at = Text.indexOf(Symbol, at + 1)) {
    const qsizetype end = at + Symbol.size();
    if ((at == 0 || !joins(Text[at - 1])) && (end >= Text.size() || !joins(Text[end])))
      return true;
  }
  return false;
}

struct TComparison {
  const TUnitFamilies& Families;
  const std::map<int, TUnitChoice>& Choices;

  QString Symbol(int Family, int Unit) const {
    return QString::fromStdString(Families.GetUnitConvFamily(static_cast<TUnitConvFamilyType>(Family)).UnitString(Unit));
  }
  // Back from the other set's unit to the reference set's.
  double Back(int Family, double Value) const {
    const TUnitChoice& choice = Choices.at(Family);
    return Families.GetUnitConvFamily(static_cast<TUnitConvFamilyType>(Family)).Convert(choice.Other, choice.Reference, Value);
  }
  // The families a figure may belong to: those whose units the two contexts name, else every
  // family whose unit differs between the sets.
  std::vector<int> Candidates(const QString& ReferenceContext, const QString& OtherContext) const {
    std::vector<int> named, all;
    for (const auto& [family, choice] : Choices) {
      if (choice.Reference == choice.Other)
        continue;
      all.push_back(family);
      if (NamesUnit(OtherContext, Symbol(family, choice.Other)) && NamesUnit(ReferenceContext, Symbol(family, choice.Reference)))
        named.push_back(family);
    }
    return named.empty() ? all : named;
  }
  bool Explains(int Family, const TFigure& Reference, const TFigure& Other) const {
    const double back = Back(Family, Other.Value);
    if (!std::isfinite(back))
      return false;
    // The other figure may lie half its last digit from what it stands for; that half digit
    // converted back, plus half the reference's last digit, is what rounding allows.
    const double slope = std::abs(Back(Family, Other.Value + Other.Step) - back) / Other.Step;
    const double allowed = 0.5 * Reference.Step + 0.5 * Other.Step * slope + 1e-9 * std::max(1.0, std::abs(back));
    return std::abs(back - Reference.Value) <= allowed * 1.0000001;
  }
};

std::string Quoted(const QString& Text) { return "\"" + Text.simplified().left(160).toStdString() + "\""; }

// A grid cell's place "view[row,column]", split; none for a place outside a grid.
struct TCellPlace {
  std::string View;
  int Row = 0;
  int Column = 0;
};
std::optional<TCellPlace> CellPlace(const std::string& Where) {
  const std::size_t open = Where.rfind('[');
  const std::size_t comma = Where.find(',', open);
  if (open == std::string::npos || comma == std::string::npos || Where.back() != ']')
    return std::nullopt;
  return TCellPlace{Where.substr(0, open), std::stoi(Where.substr(open + 1, comma - open - 1)),
                    std::stoi(Where.substr(comma + 1))};
}

// One head of a grid (its first row or first column) in both reads: one figure a cell, in order.
struct THead {
  std::vector<TFigure> Reference, Other;
  QString ReferenceContext, OtherContext;
};

// Whether Figures step evenly from round numbers of their own unit: each a whole multiple of the
// step from 0 (within the rounding shown). The step is returned. A head writes all its figures
// with one number of decimals: "280" beside "285" is a whole kelvin, not a figure rounded to tens,
// so the finest last digit of the head is the rounding of each. Two figures are a head too: a
// step wider than the product's range lays two points on one set's grid.
std::optional<double> EvenFromZero(const std::vector<TFigure>& Figures) {
  if (Figures.size() < 2)
    return std::nullopt;
  const auto finer = [](const TFigure& A, const TFigure& B) { return A.Step < B.Step; };
  const double rounding = std::min_element(Figures.begin(), Figures.end(), finer)->Step;
  const double step = Figures[1].Value - Figures[0].Value;
  if (!(std::abs(step) > rounding))
    return std::nullopt;
  for (std::size_t i = 0; i < Figures.size(); ++i) {
    const double wanted = Figures[0].Value + static_cast<double>(i) * step;
    const double multiple = Figures[i].Value / step;
    if (std::abs(Figures[i].Value - wanted) > rounding ||
        std::abs(multiple - std::round(multiple)) * std::abs(step) > rounding)
      return std::nullopt;
  }
  return step;
}

// The grids laid at other points in the two sets: a head that steps evenly through round numbers
// of each set's own unit (a performance table in multiples of the user's step from 0: -20, -15,
// -10 degC against -9, 0, 9 degF), by steps one unit's conversion takes into each other, while the
// points themselves are no conversion of each other. Such a grid's cells stand at other conditions
// in each set and cannot be compared; a head whose steps do not convert, or that is not laid on
// its set's round numbers, is compared as any other.
std::set<std::string> GridsAtOtherPoints(const TShownFigures& Reference, const TShownFigures& Other,
                                         const TComparison& Compare) {
  std::map<std::pair<std::string, bool>, std::map<int, std::pair<TFigure, TFigure>>> heads;
  std::map<std::pair<std::string, bool>, std::pair<QString, QString>> contexts;
  for (const auto& [where, other] : Other.Texts) {
    const std::optional<TCellPlace> place = CellPlace(where);
    const auto found = Reference.Texts.find(where);
    if (!place || found == Reference.Texts.end() || (place->Row != 0) == (place->Column != 0))
      continue;
    const std::vector<TFigure> a = FiguresIn(other.Text);
    const std::vector<TFigure> s = FiguresIn(found->second.Text);
    if (a.size() != 1 || s.size() != 1)
      continue;
    const std::pair<std::string, bool> key{place->View, place->Row == 0};
    heads[key][place->Row == 0 ? place->Column : place->Row] = {s[0], a[0]};
    contexts.try_emplace(key, found->second.Context, other.Context);
  }
  std::set<std::string> grids;
  for (const auto& [key, cells] : heads) {
    std::vector<TFigure> s, a;
    for (int at = 1; cells.contains(at); ++at) {
      s.push_back(cells.at(at).first);
      a.push_back(cells.at(at).second);
    }
    const std::optional<double> referenceStep = EvenFromZero(s);
    const std::optional<double> otherStep = EvenFromZero(a);
    if (!referenceStep || !otherStep || s.size() != cells.size())
      continue;
    const auto& [referenceContext, otherContext] = contexts.at(key);
    for (const int family : Compare.Candidates(referenceContext, otherContext)) {
      const double convertedStep = Compare.Back(family, a[0].Value + *otherStep) - Compare.Back(family, a[0].Value);
      const bool stepsConvert = std::abs(convertedStep - *referenceStep) <= 0.5 * (s[0].Step + s[1].Step) +
                                                                            1e-9 * std::abs(*referenceStep);
      bool pointsConvert = true;
      for (std::size_t i = 0; i < s.size() && pointsConvert; ++i)
        pointsConvert = Compare.Explains(family, s[i], a[i]);
      if (stepsConvert && !pointsConvert) {
        grids.insert(key.first);
        break;
      }
    }
  }
  return grids;
}

} // namespace

TShownFigures ReadShownFigures(QWidget& Root) {
  TShownFigures read;
  for (QWidget* widget : Root.findChildren<QWidget*>()) {
    if (!widget->isVisible())
      continue;
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
      const QAbstractItemModel* model = view->model();
      if (model == nullptr)
        continue;
      const std::string path = PathOf(*widget, Root);
      for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
          const QString text = model->data(model->index(row, column), Qt::DisplayRole).toString();
          if (text.isEmpty())
            continue;
          const QString context = text + QStringLiteral(" | ") + Header(*model, column, Qt::Horizontal) + QStringLiteral(" | ") +
                                  Header(*model, row, Qt::Vertical) + QStringLiteral(" | ") +
                                  model->data(model->index(row, 0), Qt::DisplayRole).toString() + QStringLiteral(" | ") +
                                  model->data(model->index(0, column), Qt::DisplayRole).toString();
          read.Texts[path + "[" + std::to_string(row) + "," + std::to_string(column) + "]"] = {text, context};
        }
      continue;
    }
    if (auto* chartView = qobject_cast<QChartView*>(widget)) {
      const std::string path = PathOf(*widget, Root);
      QChart* chart = chartView->chart();
      if (chart == nullptr)
        continue;
      const auto seriesList = chart->series();
      for (qsizetype i = 0; i < seriesList.size(); ++i) {
        auto* series = qobject_cast<QXYSeries*>(seriesList[i]);
        if (series == nullptr || !series->isVisible())
          continue;
        TShownSeries shown;
        shown.Points = series->points();
        for (QAbstractAxis* axis : series->attachedAxes())
          (axis->orientation() == Qt::Horizontal ? shown.XTitle : shown.YTitle) += axis->titleText() + QStringLiteral(" ");
        read.Series[path + "/series#" + std::to_string(i) + ":" + series->name().toStdString()] = shown;
      }
      continue;
    }
    // A field still holding what the user typed, which the program has not written back (a text
    // it refused, "--5", stays for the user to mend), shows the user's figure, not the program's.
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr && edit->isModified())
      continue;
    const QString text = ShownText(*widget);
    if (text.trimmed().isEmpty())
      continue;
    read.Texts[PathOf(*widget, Root)] = {text, text + QStringLiteral(" | ") + Beside(*widget)};
  }
  return read;
}

std::map<int, int> ChosenUnits(const TUnitFamilies& Families) {
  std::map<int, int> chosen;
  for (std::size_t family = 1; family < TEnumInfo<TUnitConvFamilyType>::Names.size(); ++family)
    chosen[static_cast<int>(family)] = Families.GetUnitIndex(static_cast<TUnitConvFamilyType>(family));
  return chosen;
}

std::map<int, TUnitChoice> UnitChoices(const std::map<int, int>& Reference, const std::map<int, int>& Other) {
  std::map<int, TUnitChoice> choices;
  for (const auto& [family, index] : Reference)
    if (const auto other = Other.find(family); other != Other.end())
      choices[family] = {index, other->second};
  return choices;
}

namespace {

// The series of both readings, keyed so that each pairs with its own. A chart draws a piece of a
// curve only where its axes reach (a choked opening's segment beyond the one set's round axis
// end), so the two sets may draw a different number of series on one chart: there a series
// counted by its place would pair with its neighbour's. Such a chart's curves pair by their
// names; its nameless pieces and markers cannot be told apart and are left out.
std::pair<std::map<std::string, TShownSeries>, std::map<std::string, TShownSeries>>
SeriesToPair(const std::map<std::string, TShownSeries>& Reference, const std::map<std::string, TShownSeries>& Other) {
  const auto chartOf = [](const std::string& Where) { return Where.substr(0, Where.rfind("/series#")); };
  const auto counts = [&](const std::map<std::string, TShownSeries>& Series) {
    std::map<std::string, int> result;
    for (const auto& entry : Series)
      ++result[chartOf(entry.first)];
    return result;
  };
  const std::map<std::string, int> referenceCounts = counts(Reference);
  const std::map<std::string, int> otherCounts = counts(Other);
  const auto keyed = [&](const std::map<std::string, TShownSeries>& Series) {
    // By their place on the chart, so the n-th series of one name stays the n-th.
    std::vector<std::pair<int, std::string>> ordered;
    for (const auto& entry : Series) {
      const std::size_t at = entry.first.rfind("/series#") + std::string("/series#").size();
      ordered.emplace_back(std::stoi(entry.first.substr(at)), entry.first);
    }
    std::sort(ordered.begin(), ordered.end());
    std::map<std::string, TShownSeries> result;
    std::map<std::string, int> seen;
    for (const auto& [place, where] : ordered) {
      const std::string chart = chartOf(where);
      const auto reference = referenceCounts.find(chart);
      const auto other = otherCounts.find(chart);
      const bool samePlaces =
          reference != referenceCounts.end() && other != otherCounts.end() && reference->second == other->second;
      if (samePlaces) {
        result[where] = Series.at(where);
        continue;
      }
      const std::string name = where.substr(where.find(':', chart.size() + 1) + 1);
      if (name.empty())
        continue;
      const std::string key = chart + "/series named " + name;
      result[key + "#" + std::to_string(seen[key]++)] = Series.at(where);
    }
    return result;
  };
  return {keyed(Reference), keyed(Other)};
}

} // namespace

std::vector<std::string> FiguresThatDiffer(const TShownFigures& Reference, const TShownFigures& Other,
                                           const TUnitFamilies& Families, const std::map<int, TUnitChoice>& Choices) {
  const TComparison compare{Families, Choices};
  std::vector<std::string> faults;
  const std::set<std::string> gridsAtOtherPoints = GridsAtOtherPoints(Reference, Other, compare);
  for (const auto& [where, other] : Other.Texts) {
    const auto found = Reference.Texts.find(where);
    if (found == Reference.Texts.end() || found->second.Text == other.Text)
      continue;
    if (const std::optional<TCellPlace> place = CellPlace(where); place && gridsAtOtherPoints.contains(place->View))
      continue;
    const TShownText& reference = found->second;
    const std::vector<TFigure> referenceFigures = FiguresIn(reference.Text);
    const std::vector<TFigure> otherFigures = FiguresIn(other.Text);
    if (referenceFigures.size() != otherFigures.size()) {
      // A figure with its unit written into the text may read as two in one set ("1 1/8 in").
      continue;
    }
    const std::vector<int> families = compare.Candidates(reference.Context, other.Context);
    for (std::size_t i = 0; i < otherFigures.size(); ++i) {
      const TFigure& a = otherFigures[i];
      const TFigure& s = referenceFigures[i];
      if (std::abs(a.Value - s.Value) <= 0.5 * std::max(a.Step, s.Step))
        continue;
      if (std::none_of(families.begin(), families.end(), [&](int Family) { return compare.Explains(Family, s, a); })) {
        std::ostringstream fault;
        fault << "shows " << Quoted(other.Text) << " in American units where the units compared show "
              << Quoted(reference.Text) << " (figure " << (i + 1) << "; no unit's conversion takes one to the other";
        if (families.size() < 4) {
          fault << ": ";
          for (const int family : families)
            fault << compare.Symbol(family, Choices.at(family).Other).toStdString() << " -> "
                  << compare.Back(family, a.Value) << " "
                  << compare.Symbol(family, Choices.at(family).Reference).toStdString() << "; ";
        }
        fault << ") at " << where;
        faults.push_back(fault.str());
        break;
      }
    }
  }
  const auto [referenceSeries, otherSeries] = SeriesToPair(Reference.Series, Other.Series);
  for (const auto& [where, other] : otherSeries) {
    const auto found = referenceSeries.find(where);
    if (found == referenceSeries.end())
      continue;
    const TShownSeries& reference = found->second;
    if (reference.Points.size() != other.Points.size()) {
      faults.push_back("draws " + std::to_string(other.Points.size()) + " points in American units where the units compared draw " +
                       std::to_string(reference.Points.size()) + " at " + where);
      continue;
    }
    if (reference.Points.isEmpty())
      continue;
    // Every point of a series converts back by one family for each axis: the chart's points are
    // drawn unrounded, so they agree to a millionth of the series' span.
    for (const bool x : {true, false}) {
      const auto coordinate = [x](const QPointF& Point) { return x ? Point.x() : Point.y(); };
      double least = coordinate(reference.Points.front());
      double most = least;
      for (const QPointF& point : reference.Points) {
        least = std::min(least, coordinate(point));
        most = std::max(most, coordinate(point));
      }
      const double allowed = 1e-6 * std::max({most - least, std::abs(most), std::abs(least), 1e-9});
      // The first point that does not convert back; the count of points when every one does.
      const auto differing = [&](const std::function<double(double)>& Back) {
        qsizetype i = 0;
        while (i < other.Points.size() &&
               std::abs(Back(coordinate(other.Points[i])) - coordinate(reference.Points[i])) <= allowed)
          ++i;
        return i;
      };
      qsizetype first = differing([](double Value) { return Value; });
      if (first == other.Points.size())
        continue;
      const std::vector<int> families =
          compare.Candidates(x ? reference.XTitle : reference.YTitle, x ? other.XTitle : other.YTitle);
      bool converts = false;
      for (const int family : families) {
        const qsizetype at = differing([&](double Value) { return compare.Back(family, Value); });
        converts = converts || at == other.Points.size();
        first = std::max(first, at);
      }
      if (converts)
        continue;
      std::ostringstream fault;
      fault << "draws a series whose " << (x ? "x" : "y") << " values in American units (axis "
            << Quoted(x ? other.XTitle : other.YTitle) << ", first " << coordinate(other.Points.front())
            << ") are no conversion of those of the units compared (axis " << Quoted(x ? reference.XTitle : reference.YTitle)
            << ", first " << coordinate(reference.Points.front()) << "): point " << std::setprecision(10) << (first + 1) << " of "
            << other.Points.size() << " is (" << other.Points[first].x() << ", " << other.Points[first].y()
            << ") against (" << reference.Points[first].x() << ", " << reference.Points[first].y() << ") at " << where;
      faults.push_back(fault.str());
    }
  }
  return faults;
}

} // namespace fp::journey
