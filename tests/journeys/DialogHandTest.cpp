// The hand that answers the program's modal dialogs, on a dialog made by hand (no program
// started): a dialog the program keeps and shows again is answered at each showing.

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

TEST(DialogHand, AnswersADialogShownAgainAtEachShowing) {
  TDialogHand hand;
  int answered = 0;
  hand.Otherwise([&answered](QWidget& Dialog) {
    ++answered;
    Dialog.close();
  });
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Export data to text file"));
  dialog.setWindowModality(Qt::ApplicationModal);
  for (int showing = 1; showing <= 2; ++showing) {
    dialog.show();
    Settle();
    EXPECT_EQ(answered, showing);
    EXPECT_FALSE(dialog.isVisible()) << "showing " << showing;
  }
}

} // namespace
} // namespace fp::journey
