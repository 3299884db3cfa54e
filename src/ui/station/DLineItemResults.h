#pragma once
// The small window under a component button of the evaporator valve-station overview: the
// component's results next to its line's totals, its share of the line's pressure drop as a bar,
// how its connections fit, and its warnings. Any click, or leaving the window, closes it.

#include <QDialog>

#include <functional>
#include <string>

#include "ui/station/ULineItemResults.h"

class QLabel;
class QStandardItemModel;
class QTableView;

namespace fp {

class TACSelectionLine;
class TColumnHandlerList;

class TFormLineItemResults : public QDialog {
  Q_OBJECT
public:
  explicit TFormLineItemResults(QWidget* Parent = nullptr);

  // Fills the window for component Index of Line and sizes it to its grid.
  void FillResultsInGrid(TACSelectionLine& Line, int Index, TColumnHandlerList& Columns,
                         const std::function<std::string(double Pa)>& PressureDropText,
                         const std::function<std::string(double K)>& TemperatureDropText);
  const TLineItemResults& Results() const { return FResults; }

  QTableView* SGLine = nullptr;
  QStandardItemModel* Model = nullptr;
  // What is wrong with the component, in words, under its results; hidden when nothing is.
  QLabel* LblProblems = nullptr;

protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  TLineItemResults FResults;
};

} // namespace fp
