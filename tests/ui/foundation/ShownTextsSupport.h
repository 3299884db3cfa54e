#pragma once
// What a page shows the engineer, as text: every label, field, grid cell and header, chart title
// and axis that would be in view with the page. Tests of a change of units compare it before,
// after and back again.

#include <QAbstractItemView>
#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QValueAxis>
#include <QWidget>

#include <string>
#include <vector>

namespace fp::test {

inline std::vector<std::string> ShownTexts(const QWidget& Page) {
  std::vector<std::string> texts;
  const auto add = [&texts](const QString& Text) {
    if (!Text.trimmed().isEmpty())
      texts.push_back(Text.toStdString());
  };
  for (const QWidget* widget : Page.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&Page))
      continue;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      add(label->text());
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
      add(edit->text());
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
      const QAbstractItemModel* model = view->model();
      if (model == nullptr)
        continue;
      for (int column = 0; column < model->columnCount(); ++column)
        add(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
      for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
          add(model->index(row, column).data(Qt::DisplayRole).toString());
    } else if (const auto* chartView = qobject_cast<const QChartView*>(widget)) {
      const QChart* chart = chartView->chart();
      add(chart->title());
      for (const QAbstractAxis* axis : chart->axes()) {
        add(axis->titleText());
        if (const auto* values = qobject_cast<const QValueAxis*>(axis))
          add(QString::number(values->min()) + QStringLiteral("..") + QString::number(values->max()));
      }
    }
  }
  return texts;
}

// Whether any of Texts holds Part.
inline bool AnyHolds(const std::vector<std::string>& Texts, const std::string& Part) {
  for (const std::string& text : Texts)
    if (text.find(Part) != std::string::npos)
      return true;
  return false;
}

} // namespace fp::test
