// How the user simulator reads what a field shows, on a field of its own (no program started).

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "journeys/JourneySupport.h"
#include "journeys/ShownFigures.h"
#include "model/UUserInteraction.h"
#include "ui/foundation/CNumericalInput.h"
#include "units/CUnitController.h"
#include "units/UStdConvs.h"

namespace fp::journey {
namespace {

// Counts the messages the field gives.
class TMessagesCounted final : public IUserInteraction {
public:
  void Notify(TMessageKind, const std::string&, const std::string&) override { ++Messages; }
  bool Ask(TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override {
    ++Messages;
    return SafeAnswer;
  }
  int Choose(TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&, int SafeChoice) override {
    ++Messages;
    return SafeChoice;
  }
  int Messages = 0;
};

// A temperature field at -10 degC and a second field to leave it for.
class ARefusedText : public ::testing::Test {
protected:
  ARefusedText() {
    auto* layout = new QVBoxLayout(&FWindow);
    FField = new TNumericalInput(&FWindow);
    FOther = new TNumericalInput(&FWindow);
    layout->addWidget(FField);
    layout->addWidget(FOther);
    FField->SetUnitController(&FUnits);
    FField->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
    FField->SetValueInSI(263.15);
    FWindow.show();
    FWindow.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&FWindow));
  }
  // Types Text into the field and leaves it with Tab.
  void Type(const QString& Text) {
    FField->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    FField->selectAll();
    QTest::keyClicks(FField, Text);
    QTest::keyClick(FField, Qt::Key_Tab);
    QApplication::processEvents();
  }

  TMessagesCounted FUser;
  TScopedUserInteraction FScope{FUser};
  TUnitController FUnits;
  QWidget FWindow;
  TNumericalInput* FField = nullptr;
  TNumericalInput* FOther = nullptr;
};

// A text refused as no number stays in the field for the user to mend, but the field holds the
// value it had: a save writes that value, and a switch of units rewrites the field to it. Read
// as a figure, the refused text made a switch of units and back, and a save and reopen, look as
// if they had changed what the field shows.
TEST_F(ARefusedText, IsReadAsTheValueTheFieldKept) {
  Type(QStringLiteral("1e"));
  ASSERT_EQ(FUser.Messages, 1) << "the text is refused";
  ASSERT_EQ(FField->text(), QStringLiteral("1e")) << "and stays for the user to mend";

  EXPECT_EQ(StandsFor(*FField), QStringLiteral("-10.0"));
  const QStringList kept = VisibleTexts(FWindow, TEditTexts::etAsKept);
  EXPECT_TRUE(kept.contains(QStringLiteral("-10.0"))) << kept.join(QStringLiteral(" | ")).toStdString();
  EXPECT_FALSE(kept.contains(QStringLiteral("1e"))) << kept.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(VisibleTexts(FWindow).contains(QStringLiteral("1e"))) << "read as typed, it is the text";

  // Read in kelvin beside the read in degrees Celsius, the field agrees with itself.
  const std::map<int, int> celsius = ChosenUnits(FUnits.UnitFamilies());
  const TShownFigures before = ReadShownFigures(FWindow);
  TUnitConvFamily& temperature = FUnits.TemperatureUnit();
  temperature.SetSelectedUnitIdx(temperature.IndexOfUnit(StdConvType(TStdUnit::TemperatureKelvin)));
  const TShownFigures after = ReadShownFigures(FWindow);
  const std::vector<std::string> differ =
      FiguresThatDiffer(before, after, FUnits.UnitFamilies(), UnitChoices(celsius, ChosenUnits(FUnits.UnitFamilies())));
  EXPECT_TRUE(differ.empty()) << differ.front();
}

// What the user reads in a field that took what was typed is its text, a number cut to the
// field's width included.
TEST_F(ARefusedText, IsTheOnlyTextReadOtherwise) {
  Type(QStringLiteral("-12.5"));
  EXPECT_EQ(FUser.Messages, 0);
  EXPECT_EQ(StandsFor(*FField), QStringLiteral("-12.5"));

  FField->SetValueInSI(123456789.25);
  FField->setFixedWidth(FField->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10);
  QApplication::processEvents();
  ASSERT_TRUE(FField->text().endsWith(QStringLiteral("..."))) << FField->text().toStdString();
  EXPECT_EQ(StandsFor(*FField), FField->text());
}

} // namespace
} // namespace fp::journey
