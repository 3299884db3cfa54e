// How the user simulator reads what a field and a page show, on widgets of their own (no program
// started).

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>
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

// A page as the reopen check reads it: a caption, the diagram's label of the line under the
// pointer, the line's own label that may say the same words, and a fold that hides a panel.
class AProjectPage : public ::testing::Test {
protected:
  AProjectPage() {
    auto* layout = new QVBoxLayout(&FPage);
    FCaption = new QLabel(QStringLiteral("Refrigerant:"));
    FSelected = new QLabel(QStringLiteral("No line selected..."));
    FSelected->setObjectName(QStringLiteral("LblLine"));
    FUnderPointer = new QLabel(QStringLiteral("No line selected..."));
    FUnderPointer->setObjectName(QStringLiteral("LblMouseMove"));
    FFold = new QToolButton();
    FFold->setCheckable(true);
    FFold->setArrowType(Qt::LeftArrow);
    FPanel = new QWidget();
    auto* panel = new QVBoxLayout(FPanel);
    FInPanel = new QLabel(QStringLiteral("Filter driers"));
    panel->addWidget(FInPanel);
    QObject::connect(FFold, &QToolButton::toggled, FPanel, [this](bool Folded) { FPanel->setVisible(!Folded); });
    for (QWidget* widget : {static_cast<QWidget*>(FCaption), static_cast<QWidget*>(FSelected),
                            static_cast<QWidget*>(FUnderPointer), static_cast<QWidget*>(FFold), FPanel})
      layout->addWidget(widget);
    FPage.show();
  }

  QWidget FPage;
  QLabel* FCaption = nullptr;
  QLabel* FSelected = nullptr;
  QLabel* FUnderPointer = nullptr;
  QToolButton* FFold = nullptr;
  QWidget* FPanel = nullptr;
  QLabel* FInPanel = nullptr;
};

// The name of the line under the pointer shows only while the pointer rests on the diagram: it
// is left out by its label, so the line's own label with the same words is still read, and so is
// every other text.
TEST_F(AProjectPage, IsReadWithoutTheLabelThatFollowsThePointer) {
  const QStringList withPointer = ProjectTexts(FPage);
  EXPECT_EQ(withPointer.count(QStringLiteral("No line selected...")), 1) << withPointer.join(QStringLiteral(" | ")).toStdString();
  FUnderPointer->clear();
  EXPECT_EQ(ProjectTexts(FPage), withPointer) << "the pointer left the diagram";

  FSelected->setText(QStringLiteral("Selected line: Liquid line"));
  EXPECT_NE(ProjectTexts(FPage), withPointer) << "the line's own label changed";
  FSelected->setText(QStringLiteral("No line selected..."));
  FCaption->setText(QStringLiteral("Kältemittel:"));
  EXPECT_NE(ProjectTexts(FPage), withPointer) << "a caption changed";
}

// A folded panel is read as it shows unfolded, and left folded: a fold is the user's view, yet
// what the folded panel holds is still compared.
TEST_F(AProjectPage, IsReadUnfoldedAndLeftAsFolded) {
  const QStringList unfolded = ProjectTexts(FPage);
  ASSERT_TRUE(unfolded.contains(QStringLiteral("Filter driers")));
  FFold->setChecked(true);
  ASSERT_FALSE(FInPanel->isVisible());
  EXPECT_EQ(ProjectTexts(FPage), unfolded);
  EXPECT_TRUE(FFold->isChecked()) << "the fold is put back";
  EXPECT_FALSE(FInPanel->isVisible());

  FInPanel->setText(QStringLiteral("Solenoid valves"));
  EXPECT_NE(ProjectTexts(FPage), unfolded) << "a text in the folded panel changed";
}

} // namespace
} // namespace fp::journey
