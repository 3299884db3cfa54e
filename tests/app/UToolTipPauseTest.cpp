// The program's hints stay 30 seconds: a widget's own hint and a grid cell's hint are shown with
// that pause; a request where there is no hint goes on as before.

#include "app/UToolTipPause.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

#include <vector>

namespace fp {
namespace {

struct TShown {
  QString Text;
  QWidget* Widget;
  int Milliseconds;
};

class HintPause : public ::testing::Test {
protected:
  void SetUp() override {
    Pause.ShowText = [this](const QPoint&, const QString& Text, QWidget* Widget, int Milliseconds) {
      Shown.push_back({Text, Widget, Milliseconds});
    };
    qApp->installEventFilter(&Pause);
  }
  // Asks for the hint at Position of Widget as the mouse resting there does.
  bool AskForHint(QWidget& Widget, const QPoint& Position) {
    QHelpEvent event(QEvent::ToolTip, Position, Widget.mapToGlobal(Position));
    QApplication::sendEvent(&Widget, &event);
    return event.isAccepted();
  }

  TToolTipHidePause Pause;
  std::vector<TShown> Shown;
};

TEST_F(HintPause, AWidgetsOwnHintAndAGridCellsHintStayThirtySeconds) {
  QLabel label(QStringLiteral("Te"));
  label.setToolTip(QStringLiteral("Evaporating temperature"));
  AskForHint(label, QPoint(2, 2));

  QStandardItemModel model(2, 2);
  model.setData(model.index(1, 1), QStringLiteral("Warning: velocity too high"), Qt::ToolTipRole);
  QTableView grid;
  grid.setModel(&model);
  grid.resize(400, 200);
  grid.show();
  const QRect cell = grid.visualRect(model.index(1, 1));
  AskForHint(*grid.viewport(), cell.center());
  AskForHint(*grid.viewport(), grid.visualRect(model.index(0, 0)).center());

  ASSERT_EQ(Shown.size(), 2u) << "the cell without a hint shows none";
  EXPECT_EQ(Shown[0].Text, QStringLiteral("Evaporating temperature"));
  EXPECT_EQ(Shown[0].Widget, &label);
  EXPECT_EQ(Shown[1].Text, QStringLiteral("Warning: velocity too high"));
  EXPECT_EQ(Shown[1].Widget, grid.viewport());
  for (const TShown& shown : Shown)
    EXPECT_EQ(shown.Milliseconds, 30000);
}

} // namespace
} // namespace fp
