// The wiring of the operating-conditions frames and the picker, offscreen: what the engineer types
// reaches the presenter's checks, a refused input raises no change and leaves the conditions
// alone, the boxes act on the selection.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "LineFrameTestSupport.h"
#include "model/CDataStorage.h"
#include "properties/UEnumNames.h"
#include "ui/foundation/BadNumberTable.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/line/FOperatingConditionsTC.h"
#include "ui/line/FSystemLineRefrigerant.h"
#include "ui/line/PickerSessionTestSupport.h"

namespace fp {
namespace {

using test::ZeroCelsius;

// Drives real frames on a bare screen widget and compares three things: the messages shown, the
// change signals counted and the conditions the selection holds. This base fixture sets up the
// picture module, the picker session and the screen. The derived fixtures put a subcritical frame,
// a transcritical frame, or a picker with its frame into the screen's layout and bind it to a
// selection. Text goes in through Type, and Shown() gives back the messages. Tests call
// GetOperatingConditions before they read the selection, so that a value wrongly accepted by the
// frame would show up there.
class FrameWidgets : public test::TWithLineSelection {
protected:
  void SetUp() override {
    test::TWithLineSelection::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so each derived SetUp has to
    // ask for itself whether to go on.
    if (HasFatalFailure())
      return;
    SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, (FFolder / "PictureDB.db3").string()));
    // Held in an optional so that the session scope opens after the base SetUp and closes in
    // TearDown, before the base is torn down.
    FScope.emplace(FSession);
    FScreen = std::make_unique<QWidget>();
    // A layout constructed with a parent widget installs itself there and belongs to it; the
    // fixtures reach it later through FScreen->layout().
    new QHBoxLayout(FScreen.get());
  }
  void TearDown() override {
    // Deleting the screen also deletes the frames added to its layout. It goes first, so that they
    // are destroyed while the session scope and the picture module still exist.
    FScreen.reset();
    FScope.reset();
    SetImagesDataModule(nullptr);
    test::TWithLineSelection::TearDown();
  }

  // Shows the screen and types Text into Field, leaving it with Enter.
  void Type(TCustomNumericalInput& Field, const QString& Text) {
    FScreen->show();
    FScreen->activateWindow();
    // Keyboard focus, which the focus checks below rely on, needs an active window, and activation
    // arrives asynchronously.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FScreen.get()));
    Field.setFocus();
    QApplication::processEvents();
    // With the old text selected, the paste replaces it instead of adding to it.
    Field.selectAll();
    QApplication::clipboard()->setText(Text);
    // Pasting enters the whole text in one step, without a key event for each character.
    Field.paste();
    QTest::keyClick(&Field, Qt::Key_Return);
    // Lets work queued by the Enter key, such as a focus change, run before the caller checks the
    // result.
    QApplication::processEvents();
  }

  test::TempDir FFolder;
  test::TEverySystemSession FSession;
  std::optional<TScopedPickerSession> FScope;
  std::unique_ptr<QWidget> FScreen;
};

// The conditions the selection holds, and how often the frame said they changed.
std::string StoredConditions(const TACSelectionLine& Selection, const QSignalSpy& Changes) {
  TDataStorage storage(false, "");
  Selection.OperatingConditions().SaveToStorage(storage, "OpCond", "");
  // The signal count is part of the text, so a change raised without any new value still alters
  // the result: the ending goes from "|0" to "|1".
  return storage.SaveToBytes() + "|" + std::to_string(Changes.count());
}

class SubcriticalFrameWidget : public FrameWidgets {
protected:
  void SetUp() override {
    FrameWidgets::SetUp();
    if (HasFatalFailure())
      return;
    FFrame = new TFrameOperatingConditions(nullptr, &Units);
    // Adding the frame to the layout makes the screen its parent and owner.
    FScreen->layout()->addWidget(FFrame);
    TACSelectionLine& selection = MakeSelection(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0);
    FFrame->SetSelectionLine(&selection);
    std::string error;
    ASSERT_TRUE(FFrame->UpdateRefrigerant(false, "", "R134a", error));
    FFrame->SetOperatingConditions();
    FFrame->UpdateSelectedLine(TSystemType::stDry);
  }

  // Not owned: the screen deletes it, so the pointer must not be used after
  // FrameWidgets::TearDown.
  TFrameOperatingConditions* FFrame = nullptr;
};

TEST_F(SubcriticalFrameWidget, TextThatIsNoNumberIsRefusedAndChangesNothing) {
  // Created after SetUp, so signals raised while the frame was being filled do not count.
  QSignalSpy changes(FFrame, &TFrameOperatingConditionsBase::opCondChanged);
  TCustomNumericalInput& te = *FFrame->Input(TOpCondInput::oiTe);
  Type(te, QStringLiteral("1-2e"));
  // Both lines belong to one message: the vector has a single element with a line break inside.
  EXPECT_EQ(Shown(), std::vector<std::string>{"1-2e is not a valid numeric input\nTemperature (Evaporation) must lie "
                                            "between -103.3 \u00B0C and 100.9 \u00B0C."});
  EXPECT_EQ(changes.count(), 0);
  FFrame->GetOperatingConditions(TSystemType::stDry);
  EXPECT_NEAR(Selection->OperatingConditions().EvapOpCond().Te(), ZeroCelsius - 10.0, 1e-4);
  EXPECT_TRUE(te.hasFocus()) << "the refused text stays for the engineer to mend";
}

// 39.5 lies half a degree below the condensing temperature of 40, so it is the "very close" part
// of the rule that refuses it.
TEST_F(SubcriticalFrameWidget, ATeAboveTcShowsOneBoxAndRaisesNoChange) {
  QSignalSpy changes(FFrame, &TFrameOperatingConditionsBase::opCondChanged);
  TCustomNumericalInput& te = *FFrame->Input(TOpCondInput::oiTe);
  Type(te, QStringLiteral("39.5"));
  // Kept in a local because Shown() also empties the record: the second call below expects nothing
  // although a message was shown before.
  const std::vector<std::string> shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Evaporating temperature larger than or very close to condensing temperature");
  EXPECT_EQ(changes.count(), 0);
  QApplication::processEvents();
  EXPECT_TRUE(te.hasFocus()) << "the focus returns to the input";
  FFrame->GetOperatingConditions(TSystemType::stDry);
  EXPECT_NEAR(Selection->OperatingConditions().EvapOpCond().Te(), ZeroCelsius - 10.0, 1e-4)
      << "the refused temperature is not passed on";

  // The same field accepts a good value after the refusal. The count of 1 stems from this entry
  // alone, as it was still 0 above.
  Type(te, QStringLiteral("-12"));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(changes.count(), 1);
  FFrame->GetOperatingConditions(TSystemType::stDry);
  EXPECT_NEAR(Selection->OperatingConditions().EvapOpCond().Te(), ZeroCelsius - 12.0, 1e-4);
}

TEST_F(SubcriticalFrameWidget, TheDischargeCheckBoxEnablesItsInputAndRaisesAChange) {
  QSignalSpy changes(FFrame, &TFrameOperatingConditionsBase::opCondChanged);
  EXPECT_FALSE(FFrame->Input(TOpCondInput::oiTDisc)->isEnabled());
  FFrame->CBSetTDisc()->click();
  EXPECT_TRUE(FFrame->Input(TOpCondInput::oiTDisc)->isEnabled());
  EXPECT_EQ(changes.count(), 1);
}

// The condensing temperature is optional for a pump system with a liquid feed line and loses that
// mark in dry expansion.
TEST_F(SubcriticalFrameWidget, AnOptionalInputTurnsLightBlueAndBack) {
  Selection->OperatingConditions().SystemType = TSystemType::stPump;
  Selection->Line().SetLineType(TLineType::ltLiquidFeedLine);
  FFrame->UpdateSelectedLine(TSystemType::stPump);
  TCustomNumericalInput& tc = *FFrame->Input(TOpCondInput::oiTc);
  EXPECT_EQ(tc.palette().color(QPalette::Base), QColor(0xBC, 0xCF, 0xE7));
  EXPECT_EQ(tc.toolTip(), QStringLiteral("Optional input"));
  // The line type stays at liquid feed line, so the change of system alone must take the colour
  // and the tooltip away.
  Selection->OperatingConditions().SystemType = TSystemType::stDry;
  FFrame->UpdateSelectedLine(TSystemType::stDry);
  EXPECT_NE(tc.palette().color(QPalette::Base), QColor(0xBC, 0xCF, 0xE7));
  EXPECT_TRUE(tc.toolTip().isEmpty());
  // The screen is not shown in this test, so isVisible() would be false in any case; isVisibleTo
  // asks whether the label would appear along with the frame.
  EXPECT_FALSE(FFrame->LblDPPump()->isVisibleTo(FFrame));
}

TEST_F(SubcriticalFrameWidget, ConfiguredVerticallyTheGroupsStandInOneColumn) {
  // The defrost system is needed for the fifth group, hot-gas defrost, to be visible.
  Selection->OperatingConditions().SystemType = TSystemType::stPumpDefrost;
  FFrame->UpdateSelectedLine(TSystemType::stPumpDefrost);
  FFrame->ConfigureVertical();
  FScreen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FScreen.get()));
  EXPECT_FALSE(FFrame->GBOpCond()->isVisible());
  std::vector<QGroupBox*> groups;
  // Direct children only, so a group box nested inside another is not counted as one of the
  // column.
  for (QGroupBox* group : FFrame->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
    if (group->isVisible())
      groups.push_back(group);
  ASSERT_EQ(groups.size(), 5u) << "capacity, evaporation, condensation, additional, hot-gas defrost";
  // findChildren does not order by position, while the overlap check compares neighbours from top
  // to bottom.
  std::sort(groups.begin(), groups.end(), [](QGroupBox* A, QGroupBox* B) { return A->y() < B->y(); });
  for (std::size_t i = 1; i < groups.size(); ++i) {
    // A group may start exactly where the one above ends: with a top at 10 and a height of 50, the
    // next may start at 60 but not at 59.
    EXPECT_GE(groups[i]->y(), groups[i - 1]->y() + groups[i - 1]->height()) << "no two groups overlap";
    EXPECT_EQ(groups[i]->x(), groups[0]->x());
  }
  EXPECT_EQ(groups.back(), FFrame->GBHotGasDefrost());
  EXPECT_GT(FFrame->OpCondHeight(), groups.back()->y());
}

// The trailing underscore keeps this suite apart from the fixture below, since googletest does not
// allow TEST and TEST_F to share a suite name.
TEST(TranscriticalFrameWidget_, IsTranscritical) {
  TFrameOperatingConditionsTC frame;
  EXPECT_TRUE(frame.Transcritical());
  TFrameOperatingConditions subcritical;
  EXPECT_FALSE(subcritical.Transcritical());
}

class TranscriticalFrameWidget : public FrameWidgets {
protected:
  void SetUp() override {
    FrameWidgets::SetUp();
    if (HasFatalFailure())
      return;
    FFrame = new TFrameOperatingConditionsTC(nullptr, &Units);
    FScreen->layout()->addWidget(FFrame);
    FFrame->SetSelectionLine(&MakeBooster());
    std::string error;
    FFrame->UpdateRefrigerant(true, "", "R744", error);
    FFrame->SetOperatingConditions();
  }

  TFrameOperatingConditionsTC* FFrame = nullptr;
};

// At 29 °C carbon dioxide saturates at about 70 bar, less than 5 bar below its critical pressure
// of about 73.8 bar.
TEST_F(TranscriticalFrameWidget, AReceiverTemperatureWithin5BarOfTheCriticalPressureIsRefusedWithAMessage) {
  QSignalSpy changes(FFrame, &TFrameOperatingConditionsBase::opCondChanged);
  Type(*FFrame->Input(TTCInput::tiTIntermediate), QStringLiteral("29"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Receiver pressure larger than or very close to critical pressure"});
  EXPECT_EQ(changes.count(), 0);
  // Here the field goes back to its held value, unlike text that is no number, which stays in the
  // field for correction.
  EXPECT_EQ(FFrame->Input(TTCInput::tiTIntermediate)->text(), QStringLiteral("5.0")) << "the field shows what it holds";
  FFrame->GetOperatingConditions(TSystemType::stTranscritical);
  EXPECT_NEAR(Selection->OperatingConditions().TCHPOpCond().TIntermediate(), ZeroCelsius + 5.0, 1e-4);
}

TEST_F(TranscriticalFrameWidget, EveryBadNumberInEveryFieldIsRefusedAndChangesNoCondition) {
  FScreen->show();
  FScreen->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(FScreen.get()));
  // The two clicks open the discharge temperature fields, so that the bad numbers are tried there
  // too.
  FFrame->Check(TTCCheck::tcSetTDiscLT)->click();
  FFrame->Check(TTCCheck::tcSetTDiscMT)->click();
  // Brings the selection in line with the frame first; otherwise a later transfer could look like
  // a change caused by a bad number. The spy starts after the clicks for the same reason.
  FFrame->GetOperatingConditions(TSystemType::stTranscritical);
  QSignalSpy changes(FFrame, &TFrameOperatingConditionsBase::opCondChanged);
  const int typed =
      test::ExpectEveryBadNumberRefused(*FScreen, User, [&] { return StoredConditions(*Selection, changes); });
  // A lower bound on the attempts, so the test cannot pass by finding hardly any open fields.
  EXPECT_GT(typed, 100);
}

TEST_F(TranscriticalFrameWidget, TheOptimumCheckBoxDisablesThePressureAndShowsTheOptimum) {
  QSignalSpy changes(FFrame, &TFrameOperatingConditionsBase::opCondChanged);
  EXPECT_TRUE(FFrame->Input(TTCInput::tiPgc)->isEnabled());
  FFrame->Check(TTCCheck::tcOptimalPgc)->click();
  EXPECT_FALSE(FFrame->Input(TTCInput::tiPgc)->isEnabled());
  // 90e5 Pa is 90 bar. The check asks that the field shows some other pressure, not that it shows
  // a particular optimum.
  EXPECT_NE(FFrame->Input(TTCInput::tiPgc)->ValueInSI(), 90e5);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(FFrame->LblTgco()->text(), QStringLiteral("Outlet temperature:"));
}

TEST_F(SubcriticalFrameWidget, EveryBadNumberInEveryFieldIsRefusedAndChangesNoCondition) {
  // Dry expansion with a discharge temperature, pump and gravity circulation with hot-gas
  // defrost: every field of the frame is shown and open in one of them.
  for (const TSystemType system : {TSystemType::stDry, TSystemType::stPumpDefrost, TSystemType::stGravityDefrost}) {
    SCOPED_TRACE(EnumName(system));
    // A new selection per round; the snapshot below must read this one, the one the frame is bound
    // to.
    TACSelectionLine& selection = MakeSelection(system, TLineType::ltLiquidLine, "R717", -10.0, 35.0);
    FFrame->SetSelectionLine(&selection);
    FFrame->SetOperatingConditions();
    FFrame->UpdateSelectedLine(system);
    FScreen->show();
    FScreen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FScreen.get()));
    if (system == TSystemType::stDry)
      FFrame->CBSetTDisc()->click();
    FFrame->GetOperatingConditions(system);
    // A new spy per round starts at zero, after the click and the transfer above.
    QSignalSpy changes(FFrame, &TFrameOperatingConditionsBase::opCondChanged);
    const int typed = test::ExpectEveryBadNumberRefused(*FScreen, User, [&] { return StoredConditions(selection, changes); });
    EXPECT_GE(typed, 60);
  }
}

class PickerWidget : public FrameWidgets {
protected:
  void SetUp() override {
    FrameWidgets::SetUp();
    if (HasFatalFailure())
      return;
    FPicker = new TFrameSystemLineRefrigerant();
    FFrame = new TFrameOperatingConditions(nullptr, &Units);
    FScreen->layout()->addWidget(FPicker);
    FScreen->layout()->addWidget(FFrame);
    TACSelectionLine& selection = MakeSelection(TSystemType::stDry, TLineType::ltLiquidLine, "R134a", -10.0, 40.0);
    // The picker is linked to the conditions frame before InitFrame, so the link is in place when
    // it takes up the selection.
    FPicker->SetOpCond(FFrame);
    FFrame->SetSelectionLine(&selection);
    FPicker->InitFrame(selection);
    FPicker->SetOperatingConditions();
    FFrame->SetOperatingConditions();
  }

  TFrameSystemLineRefrigerant* FPicker = nullptr;
  TFrameOperatingConditions* FFrame = nullptr;
};

TEST_F(PickerWidget, TheTranscriticalEntrySelectsR744AndDisablesTheRefrigerantBox) {
  QSignalSpy systems(FPicker, &TFrameSystemLineRefrigerant::systemChanged);
  EXPECT_EQ(FPicker->LblLine()->text(), QStringLiteral("Selected line: Liquid line"));
  // findText gives -1 for a missing entry, which would clear the box and fail the checks below.
  FPicker->CBSystem()->setCurrentIndex(FPicker->CBSystem()->findText(QStringLiteral("Transcritical")));
  EXPECT_EQ(FPicker->CBRefrigerant()->currentText(), QStringLiteral("R744 (Carbon dioxide)"));
  EXPECT_FALSE(FPicker->CBRefrigerant()->isEnabled());
  // The box shows the long name, while the conditions hold the short one.
  EXPECT_EQ(Selection->OperatingConditions().Refrigerant(), "R744");
  EXPECT_EQ(systems.count(), 1);
}

TEST_F(PickerWidget, DecliningTheRefrigerantQuestionRestoresTheBox) {
  auto position = std::make_unique<TACComponentSelection>();
  // The selection now holds a component, the situation in which changing the refrigerant asks for
  // confirmation.
  Selection->Add(std::move(position));
  // The scripted user answers the one question with no.
  User.Answers = {false};
  FPicker->CBRefrigerant()->setCurrentIndex(FPicker->CBRefrigerant()->findText(QStringLiteral("R404A")));
  EXPECT_EQ(FPicker->CBRefrigerant()->currentText(), QStringLiteral("R134a"));
  EXPECT_EQ(Selection->OperatingConditions().Refrigerant(), "R134a");
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkConfirmation);
}

TEST_F(PickerWidget, ClickingALineOfTheDiagramSelectsIt) {
  QSignalSpy lines(FPicker, &TFrameSystemLineRefrigerant::newLineSelected);
  FScreen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FScreen.get()));
  TLinePictureBox* box = FPicker->ImageLineSelec();
  // The discharge line of the dry diagram runs along its top right.
  QTest::mouseMove(box, QPoint(200, 20));
  FPicker->Presenter().MouseEnter();
  // The hover is also given to the presenter directly, at the same point as the click that
  // follows.
  FPicker->Presenter().MouseMove(200, 20);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20));
  EXPECT_EQ(FPicker->SelectedLine(), 1);
  EXPECT_EQ(Selection->Line().LineType(), TLineType::ltDischargeLine);
  // Hovering must not count as choosing: the move and the click together raise one signal.
  EXPECT_EQ(lines.count(), 1);
  EXPECT_EQ(FPicker->LblLine()->text(), QStringLiteral("Selected line: Discharge line"));
}

} // namespace
} // namespace fp
