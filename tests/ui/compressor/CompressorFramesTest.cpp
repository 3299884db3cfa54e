// The compressor frames on Qt's offscreen platform: typed entries reach the presenter through the
// fields and messages go to the scripted user; the filter boxes, the model tree and the picture
// answer the presenter.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CompressorScreensTestSupport.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCountryAndRegion.h"
#include "compressors/CPowerCode.h"
#include "compressors/CRating.h"
#include "model/CDataStorage.h"
#include "selections/CCCFilter.h"
#include "session/CPictureDatabase.h"
#include "session/CUnitConvSet.h"
#include "ui/compressor/CTreeComboBox.h"
#include "ui/compressor/FCCOperatingConditions.h"
#include "ui/compressor/FCompressorFilter.h"
#include "ui/compressor/FCondensingUnitFilter.h"
#include "ui/foundation/BadNumberTable.h"
#include "ui/foundation/CArrowButton.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/CheckCombo.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "common/KeyboardSupport.h"

namespace fp {
namespace {

using test::K0;

// Base of both frame fixtures. A test builds its frame with plain new as a child of Screen, which
// then owns and deletes it, while Selection belongs to the fixture and reaches the frame as a raw
// pointer or through its filter. A frame must therefore be gone before the selection it was given.
class CompressorFrames : public test::TWithCompressorSession {
protected:
  void SetUp() override {
    test::TWithCompressorSession::SetUp();
    // A failed ASSERT in the base SetUp leaves that function alone, not this one, so the failure
    // has to be asked for before the rest of the setup builds on the session.
    if (HasFatalFailure())
      return;
    Context.Global = true;
    Screen = std::make_unique<QWidget>();
    // A layout constructed with a widget installs itself there and is owned by it. The tests reach
    // it again through Screen->layout().
    new QVBoxLayout(Screen.get());
  }
  void TearDown() override {
    // The screen goes first because deleting it deletes the frames, which still point to the
    // selection. The session, whose units the frames also use, is taken down last.
    Screen.reset();
    Selection.reset();
    test::TWithCompressorSession::TearDown();
  }

  // Widgets report focus and visibility truthfully once their window is shown and active, so tests
  // that read hasFocus() or isVisible(), or send clicks and keys, call this first. It returns void
  // because ASSERT_TRUE needs that.
  void ShowScreen() {
    Screen->show();
    Screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
  }
  // Types Text into a field and leaves it with Tab.
  static void Type(QLineEdit* Field, const QString& Text) {
    // Focus comes first so that the later Tab really takes it away: leaving the field is what
    // makes the frame read the entry. The whole text is selected before typing, so "29" replaces
    // "-10.0" instead of being inserted into it.
    Field->setFocus();
    QApplication::processEvents();
    Field->selectAll();
    QTest::keyClicks(Field, Text);
    QTest::keyClick(Field, Qt::Key_Tab);
    QApplication::processEvents();
  }

  // Members are destroyed in reverse order, so by themselves Selection would die before Screen and
  // its frames. TearDown resets them explicitly in the order the frames need.
  std::unique_ptr<QWidget> Screen;
  std::unique_ptr<TCCSelection> Selection;
};

// Fixture for the operating conditions frame. Open builds the frame on the session's Units and a
// fresh selection, with temperatures in kelvin; the tests then type into fields or pick from boxes
// and compare what the field shows with what the selection holds.
class OperatingConditionsFrame : public CompressorFrames {
protected:
  void Open(const std::string& Refrigerant, double Te, double Tc,
            TSelectionKind Kind = TSelectionKind::skCompressor) {
    // Screen owns the frame; Frame is a plain pointer that dangles once Screen is replaced or the
    // frame deleted.
    Frame = new TFrameCCOperatingConditions(&Units, Screen.get());
    Screen->layout()->addWidget(Frame);
    // This destroys the selection of an earlier Open. A test that opens twice must first remove
    // the old frame, which still points to it.
    Selection = NewSelection(Kind, Refrigerant, Te, Tc);
    // The frame gets the address of the fixture's own table, not a copy made here. A test that
    // wants entries in the conditions menu adds them to Ratings before it calls Open.
    Frame->Presenter().SetRatingSource([this](bool) { return &Ratings; });
    Frame->SetSelection(Selection.get());
    Frame->SetOperatingConditions();
    // The selection is in place before the refrigerant is announced. The old refrigerant is empty
    // since the frame has shown none yet; later calls name the one being replaced, or set the
    // second flag and pass a list when several are selected.
    Frame->UpdateRefrigerant(false, false, "", Refrigerant, {}, true);
    ShowScreen();
  }

  // Not owned, see Open.
  TFrameCCOperatingConditions* Frame = nullptr;
  TRatingCategories Ratings;
};

// Both saturation points given as pressures, in the program's unit sets: the conditions keep to
// the room the compressor page leaves them beside the filter column and the folding arrow.
TEST_F(OperatingConditionsFrame, PressuresForBothPointsFitBesideTheFilters) {
  // R404A is a blend, and Te = -32 °C with Tc = 40 °C are simply valid starting conditions; the
  // width is what counts here.
  Open("R404A", K0 - 32.0, K0 + 40.0);
  constexpr int PageRoom = 938;
  for (int unitSet : {1, 2}) {
    // The unit set is applied to the Units object the open frame was built on, so the same frame
    // has to cope with both sets in turn.
    CreateStandardUnitSet(Units.UnitFamilies(), unitSet)->ApplyToFamiles(Units.UnitFamilies());
    for (QComboBox* box : {Frame->CBEvaporationTP(), Frame->CBCondensationTP()}) {
      // findText returns -1 for an entry that is not there, so the assertion stops the test before
      // an invalid index is sent.
      const int pressure = box->findText(QStringLiteral("Pressure (a):"));
      ASSERT_GE(pressure, 0);
      // The signal stands for the user's pick. The box's own index is not set here, so the check
      // of currentText() below also shows that the frame moves the box to the entry.
      emit box->activated(pressure);
    }
    // Changed texts and hidden fields post layout requests; they are delivered before the width is
    // measured.
    QApplication::processEvents();
    ASSERT_EQ(Frame->CBEvaporationTP()->currentText(), QStringLiteral("Pressure (a):"));
    // The minimum size hint is the narrowest width the layout accepts. Anything above PageRoom
    // would force the page to scroll sideways.
    EXPECT_LE(Frame->minimumSizeHint().width(), PageRoom) << "unit set " << unitSet;
  }
}

// Several refrigerants with a blend among them, at each condensing point and in each language and
// unit set: a page whose chart makes it scroll up and down gives its bar the width the conditions
// would otherwise take, so they keep to the room beside the filters, the folding arrow and that bar.
// The German "Fl\u00fcssigkeitstemperatur (ohne Temperaturgleit):" in one line made the page scroll
// sideways as well.
TEST_F(OperatingConditionsFrame, ABlendAmongSeveralRefrigerantsFitsBesideThePagesScrollBar) {
  constexpr int PageRoom = 938;
  // The bar's width comes from the running style, so the limit follows it: a bar of 16 pixels, for
  // instance, would leave 938 - 16 = 922.
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (const test::TLanguageAndUnits& c : test::LanguagesAndUnitSets) {
    // The language is set before Open because the frame's texts are made while it is built. The
    // object lives to the end of the loop body, so it outlasts the frame deleted there.
    const test::TShownLanguage shown(c.Language);
    CreateStandardUnitSet(Units.UnitFamilies(), c.UnitSet)->ApplyToFamiles(Units.UnitFamilies());
    Open("R134a", K0 - 10.0, K0 + 30.0);
    // The frame opens on one refrigerant and is then switched to two, which brings up the
    // condensing point box walked through below.
    Frame->UpdateRefrigerant(false, true, "R134a", "", TStringList{"R134a", "R404A"}, false);
    for (int point = 0; point < Frame->CBCondensationT()->count(); ++point) {
      Frame->CBCondensationT()->setCurrentIndex(point);
      // setCurrentIndex does not emit activated, the signal for a user's pick, so it is sent by
      // hand to make the frame react.
      emit Frame->CBCondensationT()->activated(point);
      QApplication::processEvents();
      EXPECT_LE(Frame->minimumSizeHint().width(), PageRoom - bar)
          << test::Describe(c) << ", " << Frame->CBCondensationT()->currentText().toStdString() << ", "
          << Frame->LblTLiq()->text().toStdString();
    }
    // The next pass calls Open again, which would put a second frame beside this one and destroy
    // the selection this one points to. Deleting the widget also takes it out of the layout.
    delete Frame;
    Frame = nullptr;
  }
}

// Walks the limit from both sides with Tc at 30 °C: 29 °C is accepted, 29.01 °C is refused. After
// the refusal the field must return to the last accepted entry, 29, not to the -10 it was opened
// with.
TEST_F(OperatingConditionsFrame, ARefusedEvaporatingEntryGoes) {
  Open("R134a", K0 - 10.0, K0 + 30.0);
  // Created after Open, so changes told while the frame is being filled are not counted.
  QSignalSpy changes(Frame, &TFrameCCOperatingConditions::opCondChanged);

  Type(Frame->EditTe(), QStringLiteral("29"));
  EXPECT_TRUE(User->Messages.empty()) << "Te = Tc - 1 K passes";
  EXPECT_EQ(changes.count(), 1);
  EXPECT_NEAR(Selection->OperatingConditions().EvapOpCond().Te(), K0 + 29.0, 1e-6);

  Type(Frame->EditTe(), QStringLiteral("29.01"));
  ASSERT_EQ(User->Messages.size(), 1U);
  EXPECT_EQ(User->Messages[0].Text, "Evaporating temperature larger than or very close to condensing temperature");
  EXPECT_EQ(Frame->EditTe()->text(), QStringLiteral("29.0")) << "the refused entry is gone";
  // The text shows one decimal, so a leftover 29.01 would also read "29.0". The number behind the
  // text, compared to a millionth of a kelvin, tells the two apart.
  EXPECT_NEAR(Frame->EditTe()->TemperatureInC(), 29.0, 1e-6);
  // Still the one change from the accepted 29: a refusal is not reported as a change.
  EXPECT_EQ(changes.count(), 1);
  // Gives a focus change that is still waiting in the event queue the chance to arrive before the
  // focus is checked.
  QApplication::processEvents();
  EXPECT_TRUE(Frame->EditTe()->hasFocus()) << "the focus is back in the evaporating field";
}

// A condensing or ambient temperature too close to the evaporating one goes as a refused
// evaporating one does. Left in its field it was rated nowhere, and the next change of another
// condition carried it into the selection.
TEST_F(OperatingConditionsFrame, ARefusedCondensingEntryGoesAndNeverReachesTheSelection) {
  // One way of showing the temperature on the condensing side. Several is empty for a single
  // refrigerant; Held is the text the field shows at first and must show again after the refusal.
  struct TCase {
    const char* What;
    TSelectionKind Kind;
    const char* Refrigerant;
    std::vector<std::string> Several;
    QString Held;
  };
  const TCase cases[] = {
      {"a compressor's condensing temperature", TSelectionKind::skCompressor, "R134a", {}, QStringLiteral("30.0")},
      {"the same over several refrigerants", TSelectionKind::skCompressor, "R134a", {"R134a", "R404A"},
       QStringLiteral("30.0")},
      {"a condensing unit's ambient temperature", TSelectionKind::skCondensingUnit, "R404A", {},
       QStringLiteral("32.0")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Replacing the screen deletes the previous case's frame along with it. This has to come
    // before Open, which destroys the selection that frame points to.
    Screen = std::make_unique<QWidget>();
    new QVBoxLayout(Screen.get());
    User->Messages.clear();
    Open(c.Refrigerant, K0 - 10.0, K0 + 30.0, c.Kind);
    if (!c.Several.empty()) {
      TStringList several;
      for (const std::string& name : c.Several)
        several.Add(name);
      Frame->UpdateRefrigerant(false, true, c.Refrigerant, "", several, false);
    }
    // A compressor with one refrigerant uses EditTc. With several refrigerants, or for a
    // condensing unit, EditTcMulti takes its place, in the latter case holding the ambient
    // temperature. The visibility check below confirms that the right one was chosen.
    const bool single = c.Kind == TSelectionKind::skCompressor && c.Several.empty();
    QLineEdit* field = single ? static_cast<QLineEdit*>(Frame->EditTc()) : Frame->EditTcMulti();
    ASSERT_TRUE(field->isVisible());
    ASSERT_EQ(field->text(), c.Held);
    // Reads the value behind the field: Tamb for a condensing unit, Tc otherwise. It goes through
    // Selection at every call, so it gives the present value and not the one at the time the
    // lambda was made.
    const auto held = [&c, this] {
      const TCondenserOpCond& cond = Selection->OperatingConditions().CondOpCond();
      return c.Kind == TSelectionKind::skCondensingUnit ? cond.Tamb : cond.Tc();
    };
    // Compared below for exact equality, without a tolerance: a refusal must leave the stored
    // number untouched, not merely close.
    const double heldInSelection = held();
    // Cleared once more so that a message from opening the frame cannot be taken for the refusal.
    User->Messages.clear();
    QSignalSpy changes(Frame, &TFrameCCOperatingConditions::opCondChanged);

    // Te is -10 °C, so -9.5 °C lies above it but by half a kelvin, which is less than the required
    // 1 K.
    Type(field, QStringLiteral("-9.5"));
    ASSERT_EQ(User->Messages.size(), 1U) << "one message";
    EXPECT_EQ(User->Messages[0].Text, "Evaporating temperature larger than or very close to condensing temperature");
    EXPECT_EQ(field->text(), c.Held) << "the refused entry is gone";
    QApplication::processEvents();
    EXPECT_TRUE(field->hasFocus()) << "the focus is back in the field";
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(held(), heldInSelection);

    // Changing the subcooling makes the frame write its conditions back. A refused temperature
    // still lingering in the frame would reach the selection here, although the field already
    // looks right.
    Type(Frame->EditDTscLiq(), QStringLiteral("1"));
    EXPECT_NEAR(Selection->OperatingConditions().CondOpCond().DT_sc_liq, 1.0, 1e-9);
    EXPECT_EQ(held(), heldInSelection) << "another condition written back takes the selection's temperature";
    EXPECT_EQ(field->text(), c.Held);
    EXPECT_EQ(User->Messages.size(), 1U) << "nothing more to say";
  }
}

// A refusal has to leave no trace, so the state compared is the whole saved form of the conditions
// together with the number of change signals. Each of the two passes covers the fields that are
// open in its mode.
TEST_F(OperatingConditionsFrame, EveryBadNumberInEveryFieldIsRefusedAndChangesNoCondition) {
  Open("R404A", K0 - 10.0, K0 + 40.0);
  // With the return gas temperature given, its field is open and the superheats are shut: both.
  for (const bool returnGas : {false, true}) {
    SCOPED_TRACE(returnGas ? "return gas temperature" : "superheats");
    // Clicked near the left edge at half height, where the check mark is: a check box stretched
    // wider than its text does not react to a click in the empty space beside it. The second pass
    // goes on with the same frame.
    if (returnGas)
      QTest::mouseClick(Frame->CBRGT(), Qt::LeftButton, {}, QPoint(6, Frame->CBRGT()->height() / 2));
    // Made after the click, so the change caused by switching the mode is not part of the count.
    QSignalSpy changes(Frame, &TFrameCCOperatingConditions::opCondChanged);
    // Serialises the conditions into bytes and appends the signal count. Even a field that wrote
    // back an identical value would show up, through the count.
    const auto conditions = [&] {
      TDataStorage storage(false, "");
      Selection->OperatingConditions().SaveToStorage(storage, "OpCond", "");
      return storage.SaveToBytes() + "|" + std::to_string(changes.count());
    };
    // The lower bound keeps the test from passing emptily if hardly any field was open to be
    // tried.
    EXPECT_GT(test::ExpectEveryBadNumberRefused(*Screen, User, conditions), 40);
  }
}

// The sum behind the numbers is RGT = Te + useful superheat + suction superheat. With Te = -10 °C,
// the 2 K typed and 8 K of useful superheat give 0 °C. Ticking the box fixes that 0 °C and moves
// the full 10 K into the useful superheat, leaving 0 K for the suction line.
TEST_F(OperatingConditionsFrame, TheReturnGasBoxTakesTheWholeSuperheat) {
  Open("R134a", 263.15, K0 + 30.0);
  Type(Frame->EditDTshSuc(), QStringLiteral("2"));
  EXPECT_EQ(Frame->EditRGT()->text(), QStringLiteral("0.0"));
  EXPECT_FALSE(Frame->EditRGT()->isEnabled());

  QTest::mouseClick(Frame->CBRGT(), Qt::LeftButton, {}, QPoint(6, Frame->CBRGT()->height() / 2));
  EXPECT_TRUE(Frame->CBRGT()->isChecked());
  EXPECT_EQ(Frame->EditRGT()->text(), QStringLiteral("0.0")) << "273.15 K";
  EXPECT_EQ(Frame->EditDTshEvap()->text(), QStringLiteral("10.0"));
  EXPECT_EQ(Frame->EditDTshSuc()->text(), QStringLiteral("0.0"));
  EXPECT_TRUE(Frame->EditRGT()->isEnabled());
  EXPECT_FALSE(Frame->EditDTshEvap()->isEnabled());
  EXPECT_FALSE(Frame->EditDTshSuc()->isEnabled());

  // An evaporating temperature above the fixed return gas temperature leaves it below Te: refused,
  // the field and the selection keep the conditions that add up (273.15 K = 263.15 K + 10 K).
  QSignalSpy changes(Frame, &TFrameCCOperatingConditions::opCondChanged);
  // With the return gas fixed at 0 °C, Te = 2 °C would need a useful superheat of 0 - 2 = -2 K.
  Type(Frame->EditTe(), QStringLiteral("2"));
  ASSERT_EQ(User->Messages.size(), 1U);
  EXPECT_EQ(User->Messages[0].Text, "Useful superheat less than zero");
  EXPECT_EQ(Frame->EditDTshEvap()->text(), QStringLiteral("10.0")) << "the previous useful superheat stays";
  EXPECT_EQ(Frame->EditTe()->text(), QStringLiteral("-10.0")) << "the refused entry is gone";
  EXPECT_EQ(Frame->EditRGT()->text(), QStringLiteral("0.0"));
  QApplication::processEvents();
  EXPECT_TRUE(Frame->EditTe()->hasFocus()) << "the focus is back in the field";
  EXPECT_EQ(changes.count(), 0);
  // A reference into the selection, so the checks after the next entry read its current values
  // through the same name.
  const auto& held = Selection->OperatingConditions();
  EXPECT_NEAR(held.EvapOpCond().Te(), 263.15, 1e-6);
  EXPECT_NEAR(held.CompOpCond().RGT, 273.15, 1e-6);
  EXPECT_NEAR(held.EvapOpCond().DT_sh_evap, 10.0, 1e-6);

  // Another condition written back afterwards takes the selection's Te, not the refused one.
  Type(Frame->EditDTscLiq(), QStringLiteral("1"));
  // Te, RGT and the superheat must still belong together after the write-back; a refused Te taken
  // up here would break the sum.
  EXPECT_NEAR(held.EvapOpCond().Te(), 263.15, 1e-6);
  EXPECT_NEAR(held.CompOpCond().RGT, 273.15, 1e-6);
  EXPECT_EQ(User->Messages.size(), 1U) << "nothing more to say";
}

// Enter leaves an input for the next control and writes the entry back, Shift+Enter goes back.
TEST_F(OperatingConditionsFrame, EnterMovesOnAndCommitsTheEntry) {
  // Covers two kinds of input, a spin box and a number field, since both have to commit on Enter
  // as they do on Tab.
  Open("R134a", K0 - 10.0, K0 + 30.0);
  QSpinBox* models = Frame->EditNumLim();
  models->setFocus();
  QApplication::processEvents();
  models->selectAll();
  QTest::keyClicks(models, QStringLiteral("7"));
  QTest::keyClick(models, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Selection->FNumModelsToShow, 7);
  EXPECT_FALSE(models->hasFocus());

  Frame->EditDTshEvap()->setFocus();
  QApplication::processEvents();
  Frame->EditDTshEvap()->selectAll();
  QTest::keyClicks(Frame->EditDTshEvap(), QStringLiteral("6"));
  QTest::keyClick(Frame->EditDTshEvap(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_NEAR(Selection->OperatingConditions().EvapOpCond().DT_sh_evap, 6.0, 1e-9);
  // The test does not fix which control comes next, just that focus moved on to another one. That
  // control then receives Shift+Enter, which must lead back to where Enter came from.
  QWidget* next = QApplication::focusWidget();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, Frame->EditDTshEvap());
  test::KeyClickAndLetGo(next, Qt::Key_Return, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), Frame->EditDTshEvap()) << "Shift+Enter goes back";
}

// A blend's condensing entry chosen in its box is the selection's at once: the same pressure in
// the reference chosen (or as the pressure), saved as such and told as a change; before, it waited
// for the next reading of the fields, so a save in between lost it and a later switch of
// preferences changed the saved conditions unasked.
TEST_F(OperatingConditionsFrame, ABlendsCondensingEntryChosenIsTheSelectionsAtOnce) {
  // R407C is a blend with a glide, so the same pressure belongs to different dew, middle and
  // bubble temperatures and the box offers all these entries.
  Open("R407C", K0 - 10.0, K0 + 40.0);
  // The yardstick for the whole loop, taken before the first pick, so that small shifts adding up
  // over the four switches would be noticed too.
  const double pc = Selection->OperatingConditions().CondOpCond().Pc();
  struct TCase {
    const char* Entry;
    TTcReference Reference;
    // The pressure entry keeps the dew reference and sets AsPressure. The dew entry after it
    // differs from it in that flag alone and must still be told as a change.
    bool AsPressure;
  } cases[] = {{"Bubble point temperature:", TTcReference::tcrBub, false},
               {"Middle point temperature:", TTcReference::tcrMid, false},
               {"Pressure (a):", TTcReference::tcrDew, true},
               {"Dew point temperature:", TTcReference::tcrDew, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Entry);
    QSignalSpy changes(Frame, &TFrameCCOperatingConditions::opCondChanged);
    const int index = Frame->CBCondensationTP()->findText(QString::fromUtf8(c.Entry));
    ASSERT_GE(index, 0);
    Frame->CBCondensationTP()->setCurrentIndex(index);
    emit Frame->CBCondensationTP()->activated(index);
    QApplication::processEvents();
    const TOperatingConditions& conditions = Selection->OperatingConditions();
    EXPECT_EQ(conditions.CondOpCond().TcReference(), c.Reference);
    EXPECT_EQ(Selection->FTcAsPressure, c.AsPressure);
    // Checked as a ratio, to one part in a thousand, because the pressure is reached again by way
    // of a temperature in the new reference and need not match to the last digit.
    EXPECT_NEAR(conditions.CondOpCond().Pc() / pc, 1.0, 1e-3) << "the condensing pressure stays";
    // The field gives degrees Celsius and the selection kelvin, hence K0. This holds for the
    // pressure entry as well, where the field has a temperature behind the pressure it shows.
    EXPECT_NEAR(conditions.CondOpCond().Tc(), Frame->EditTc()->TemperatureInC() + K0, 1e-9)
        << "the temperature the field shows for the entry";
    EXPECT_EQ(changes.count(), 1);
  }
}

// R134a is a pure refrigerant without glide, so one temperature entry and the pressure suffice:
// two. A blend needs the several reference points, which makes four entries when condensing and
// three when evaporating.
TEST_F(OperatingConditionsFrame, TheCombosFollowTheRefrigerantsGlide) {
  Open("R134a", K0 - 10.0, K0 + 30.0);
  EXPECT_EQ(Frame->CBCondensationTP()->count(), 2);
  Frame->UpdateRefrigerant(false, false, "R134a", "R404A", {}, false);
  EXPECT_EQ(Frame->CBCondensationTP()->count(), 4);
  EXPECT_EQ(Frame->CBEvaporationTP()->count(), 3);
  // The fourth and last entry of a blend is the pressure. It must survive the change to another
  // blend, where the list stays as it is, and then to R134a, where index 3 no longer exists and
  // the choice has to be carried over by meaning.
  Frame->CBCondensationTP()->setCurrentIndex(3);
  emit Frame->CBCondensationTP()->activated(3);
  Frame->UpdateRefrigerant(false, false, "R404A", "R407C", {}, false);
  EXPECT_EQ(Frame->CBCondensationTP()->currentIndex(), 3) << "nothing rebuilt";
  Frame->UpdateRefrigerant(false, false, "R407C", "R134a", {}, false);
  EXPECT_EQ(Frame->CBCondensationTP()->count(), 2);
  EXPECT_EQ(Frame->CBCondensationTP()->currentText(), QStringLiteral("Pressure (a):"));
  EXPECT_EQ(Frame->EditTc()->UnitStr(), Frame->EditTc()->Handler().UnitStr());
  EXPECT_NE(Frame->EditTc()->EditLabel()->text(), QStringLiteral("°C")) << "the field shows a pressure";

  // With several refrigerants the single fields give way to their Multi counterparts and to the
  // condensing point box. isVisibleTo asks whether a widget would show along with Screen, so it
  // reads the frame's own hiding.
  Frame->UpdateRefrigerant(false, true, "R134a", "", TStringList{"R134a", "R404A"}, false);
  EXPECT_FALSE(Frame->EditTe()->isVisibleTo(Screen.get()));
  EXPECT_TRUE(Frame->EditTeMulti()->isVisibleTo(Screen.get()));
  EXPECT_TRUE(Frame->CBCondensationT()->isVisibleTo(Screen.get()));
  EXPECT_EQ(Frame->LblTLiq()->text(), QStringLiteral("Liquid temperature (no glide):"));
}

TEST_F(OperatingConditionsFrame, ARatingFromTheMenuSetsTheConditionsAndTheCaption) {
  auto rating = std::make_unique<TRating>();
  rating->Category = "EN 12900";
  rating->Name = "MT -10/45";
  // Temperatures in a rating are in kelvin, here 263.15 and 318.15; the superheat is a difference
  // and needs no offset.
  rating->Te = K0 - 10.0;
  rating->Tc = K0 + 45.0;
  rating->DTsh_evap = 10.0;
  // Ownership passes to Ratings, so rating is empty from here on. This comes before Open, which
  // hands the table to the frame.
  Ratings.AddRating(std::move(rating));
  // Opened at -20/40 °C, which differs from the rating's -10/45 °C, so the caption starts as
  // "Custom" and the item unchecked.
  Open("R404A", K0 - 20.0, K0 + 40.0);
  ASSERT_EQ(Frame->PMConditions()->actions().size(), 1);
  // There is one action per category and it carries a submenu; the ratings are the actions of that
  // submenu.
  QMenu* category = Frame->PMConditions()->actions()[0]->menu();
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->title(), QStringLiteral("EN 12900"));
  QAction* item = category->actions()[0];
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(Frame->ABConditions()->Caption(), QStringLiteral("Custom"));
  item->trigger();
  EXPECT_EQ(Frame->ABConditions()->Caption(), QStringLiteral("MT -10/45"));
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(Frame->EditTc()->text(), QStringLiteral("45.0"));
  EXPECT_EQ(Frame->EditDTshEvap()->text(), QStringLiteral("10.0"));

  // Any departure from the rating, here 1 K of subcooling, must take the caption back to "Custom"
  // and clear the tick, even though Te and Tc still match.
  Type(Frame->EditDTscLiq(), QStringLiteral("1"));
  EXPECT_EQ(Frame->ABConditions()->Caption(), QStringLiteral("Custom"));
  EXPECT_FALSE(item->isChecked());
}

// The frame is put together by hand instead of through Open, so it works here without a rating
// source. The 32.0 expected in the field is the ambient temperature, not the 40 °C passed as the
// condensing one.
TEST_F(OperatingConditionsFrame, ACondensingUnitShowsTheAmbientTemperatureInstead) {
  Frame = new TFrameCCOperatingConditions(&Units, Screen.get());
  Screen->layout()->addWidget(Frame);
  Selection = NewSelection(TSelectionKind::skCondensingUnit, "R404A", K0 - 10.0, K0 + 40.0);
  Frame->SetSelection(Selection.get());
  Frame->SetOperatingConditions();
  Frame->UpdateRefrigerant(false, false, "", "R404A", {}, true);
  ShowScreen();
  EXPECT_TRUE(Frame->LblTAmb()->isVisible());
  EXPECT_TRUE(Frame->EditTcMulti()->isVisible());
  EXPECT_FALSE(Frame->EditTc()->isVisible());
  EXPECT_FALSE(Frame->CBCapacity()->isVisible());
  EXPECT_FALSE(Frame->LblTLiqVal()->isVisible());
  // The unit stands in a label of its own beside the value, so hiding the value does not by itself
  // prove that the unit went too.
  EXPECT_FALSE(Frame->LblTLiqVal()->EditLabel()->isVisible()) << "no stray unit label";
  EXPECT_EQ(Frame->EditTcMulti()->text(), QStringLiteral("32.0"));
}

// ---- the filters ----

class FilterFrames : public CompressorFrames {
protected:
  // Fixture for the filter frames. It adds the performance database, from which the valid models
  // are drawn, and the global picture module, and both must be ready before a frame is built.
  void SetUp() override {
    CompressorFrames::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(DB.LoadCCPerformanceDB((test::ProgramFolder() / "CCPerformanceDB.db3").string()));
    SetImagesDataModule(
        std::make_unique<TImagesDataModule>(nullptr, (test::ProgramFolder() / "PictureDB.db3").string()));
  }
  void TearDown() override {
    // The frames use the pictures and the database, so they go before the global picture module is
    // emptied. The base TearDown resets Screen again, which does nothing on an empty pointer.
    Screen.reset();
    SetImagesDataModule(nullptr);
    ResetPictureDatabase();
    CompressorFrames::TearDown();
  }
  // A real click runs the path a user's click takes, including the frame's correction of the
  // boxes, which setChecked would not fully reproduce. The point near the left edge hits the check
  // mark however wide the box is.
  static void Click(QCheckBox* Box) {
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(6, Box->height() / 2));
  }
  // A filter frame of a new selection of Kind on the shown screen, its lists filled.
  template <class TFrame>
  TFrame* ShownFilterFrame(TSelectionKind Kind) {
    // The order matters: the frame takes its filter from the new selection, and the lists are
    // filled afterwards from that same filter.
    Selection = std::make_unique<TCCSelection>(Kind);
    auto* frame = new TFrame(DB, Screen.get());
    Screen->layout()->addWidget(frame);
    frame->SetFilter(Selection->CCFilter());
    ShowScreen();
    RunPage(*frame);
    return frame;
  }
  // Plays the part of the page around the frame: reads the boxes into the selection's filter, lets
  // the selection work out the valid models from the database, then fills the tree and the code
  // numbers from that result. Run in another order, the lists would show the previous filter's
  // models. The refrigerant results are not needed here.
  void RunPage(TFrameCCSelectionFilter& Filter) {
    TStringList selected;
    bool oldMulti, newMulti;
    std::string oldRNum, newRNum;
    Filter.GetFilter(Selection->CCFilter(), selected, oldMulti, newMulti, oldRNum, newRNum);
    Selection->UpdateValidModels(DB);
    Filter.FillCCProductsInTree(Selection->CCFilter(), Selection->Candidates().ValidModelsTree());
    Filter.FillCCCodenumbers(Selection->CCFilter(), Selection->Candidates().CodeNumbers());
  }

  // The frames are built on this object. As a member of the derived fixture it dies before the
  // base's Screen would, which is harmless because TearDown has already deleted the frames.
  TCCPerformanceDB DB;
};

// All application boxes cleared: LT checked, "Refrigeration" grayed; scroll at fixed speed only:
// the "XS_XX" picture.
TEST_F(FilterFrames, TheCompressorBoxesRepairThemselvesAndShowTheirPicture) {
  Selection = std::make_unique<TCCSelection>(TSelectionKind::skCompressor);
  auto* frame = new TFrameCompressorFilter(DB, Screen.get());
  Screen->layout()->addWidget(frame);
  frame->SetFilter(Selection->CCFilter());
  QSignalSpy changes(frame, &TFrameCCSelectionFilter::filterChanged);
  ShowScreen();
  // From now on every change refills the lists, as on the page. With the frame as context object
  // the connection ends when the frame is deleted.
  QObject::connect(frame, &TFrameCCSelectionFilter::filterChanged, frame, [&] { RunPage(*frame); });

  Click(frame->CBHeating());
  Click(frame->CBAC());
  // Heating and air conditioning are already off, so this click would leave no application at all.
  // The frame keeps low temperature instead, which turns the parent box gray. The repair sends no
  // signal of its own: three clicks, three changes.
  Click(frame->CBRefrigeration());
  EXPECT_EQ(frame->CBRefrigeration()->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(frame->CBRefrigerationLT()->isChecked());
  EXPECT_FALSE(frame->CBRefrigerationMT()->isChecked());
  EXPECT_EQ(changes.count(), 3);

  Click(frame->CBRecip());
  EXPECT_EQ(frame->CBRecip()->checkState(), Qt::Unchecked);
  // With the reciprocating type off and variable speed removed, scroll is left with a part of its
  // choices, so its parent box turns gray and the picture changes to match.
  Click(frame->CBScrollVar());
  EXPECT_EQ(frame->CBScroll()->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(frame->Presenter().PictureCode(), "XS_XX");
  const QImage expected = ImagesDataModule().BLCompressorCombinations.Picture(
      GetPictureDatabase().CompressorCombinationImageIndex[11]);
  // Two null images compare equal, so without this check a missing picture would let the
  // comparison below pass.
  ASSERT_FALSE(expected.isNull());
  // QImage compares unequal when the formats differ, and the trip through a pixmap may change the
  // format, so it is converted back first.
  EXPECT_EQ(frame->ImageProduct()->pixmap().toImage().convertToFormat(expected.format()), expected);

  Click(frame->CBRecip());
  EXPECT_EQ(frame->CBRecip()->checkState(), Qt::Checked) << "a click on an unchecked parent checks both";
}

// Takes a filter all the way round: saved to storage, loaded into a second object, shown in a
// frame and read from the frame into a third. The values differ from the defaults, so a step that
// dropped one would be noticed.
TEST_F(FilterFrames, ASavedFilterReopensUnchangedInANewFrame) {
  TCCCompressorFilter saved;
  saved.SetDefaultValues();
  saved.FCompApplications = {TCompApplication::caHeating};
  saved.FRefrigerants.Add("R290");
  // Leaves one capacity control of the reciprocating type, which the frame must show as a
  // partially checked parent box.
  saved.SetCapacityControls(TCompressorType::ctRecip, {TCapacityControl::ccFixedSpeed});
  saved.FDiscontinued = true;
  TDataStorage storage(false, "test");
  saved.SaveToStorage(storage, "Sel", "CompressorFilter_");
  TCCCompressorFilter reopened;
  reopened.LoadFromStorage(storage, "Sel", "CompressorFilter_");

  auto* frame = new TFrameCompressorFilter(DB, Screen.get());
  Screen->layout()->addWidget(frame);
  frame->SetFilter(reopened);
  EXPECT_EQ(frame->CBRefrigeration()->checkState(), Qt::Unchecked);
  EXPECT_TRUE(frame->CBHeating()->isChecked());
  EXPECT_TRUE(frame->CBDiscontinued()->isChecked());
  EXPECT_EQ(frame->CBRecip()->checkState(), Qt::PartiallyChecked);
  // rfind with position 0 tests for a prefix: the box's text has to begin with R290 and may go on
  // after it.
  EXPECT_EQ(frame->CBRefrigerant()->Edit()->text().toStdString().rfind("R290", 0), 0U);
  TCCCompressorFilter written;
  // Starts from the defaults, so heating alone, R290 and the discontinued flag can have come from
  // nowhere but the frame.
  written.SetDefaultValues();
  TStringList selected;
  bool oldMulti, newMulti;
  std::string oldRNum, newRNum;
  frame->GetFilter(written, selected, oldMulti, newMulti, oldRNum, newRNum);
  EXPECT_TRUE(written.IsEqual(saved));
  // The applications and refrigerants are also compared one by one, so a failure names the part
  // that was lost.
  EXPECT_EQ(written.FCompApplications, saved.FCompApplications);
  EXPECT_EQ(written.FRefrigerants.Items(), saved.FRefrigerants.Items());
}

TEST_F(FilterFrames, AModelPickedInTheTreeIsASpecificChoice) {
  Selection = std::make_unique<TCCSelection>(TSelectionKind::skCompressor);
  auto* frame = new TFrameCompressorFilter(DB, Screen.get());
  Screen->layout()->addWidget(frame);
  frame->SetFilter(Selection->CCFilter());
  ShowScreen();
  RunPage(*frame);
  QSignalSpy changes(frame, &TFrameCCSelectionFilter::filterChanged);
  QTreeWidget* tree = frame->ModelTree()->Tree();
  ASSERT_GT(tree->topLevelItemCount(), 0);
  EXPECT_EQ(tree->topLevelItemCount(), static_cast<int>(Selection->Candidates().ValidModelsTree().size()));
  // The top level holds the groups and the models are their children. child() returns null for an
  // empty group, hence the assertion.
  QTreeWidgetItem* model = tree->topLevelItem(0)->child(0);
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->icon(0).isNull()) << "models carry their compressor type's picture";
  // The tree is opened first so that the check after the click can show that picking a model
  // closes it.
  frame->ModelTree()->DropDown();
  emit tree->itemClicked(model, 0);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(frame->CCSelectionMode(), TCCSelectionMode::csmSpecific);
  EXPECT_EQ(frame->ModelTree()->Text(), model->text(0));
  EXPECT_FALSE(frame->ModelTree()->IsDroppedDown());
  std::string typeName, modelName;
  // The names are filled in by the call, and a non-null result means that the picked model was
  // found.
  ASSERT_NE(frame->GetSpecificComponent(typeName, modelName, TCCSelectionMode::csmSpecific), nullptr);
  EXPECT_EQ(QString::fromStdString(modelName), model->text(0));

  QTest::keyClicks(frame->ModelTree()->Edit(), QStringLiteral("xyz"));
  EXPECT_EQ(frame->ModelTree()->Text(), model->text(0)) << "typing is ignored";
  // Clearing the model must also bring back the filter mode, otherwise the frame would stand for a
  // specific choice with nothing chosen.
  QTest::mouseClick(frame->ClearModelBtn(), Qt::LeftButton);
  EXPECT_TRUE(frame->ModelTree()->Text().isEmpty());
  EXPECT_EQ(frame->CCSelectionMode(), TCCSelectionMode::csmFilter);
}

TEST_F(FilterFrames, TheCondensingUnitFrameHidesDCAndPicksByCodeNumber) {
  Selection = std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit);
  auto* frame = new TFrameCondensingUnitFilter(DB, Screen.get());
  Screen->layout()->addWidget(frame);
  frame->SetFilter(Selection->CCFilter());
  ShowScreen();
  RunPage(*frame);
  EXPECT_FALSE(frame->RBDC()->isVisible()) << "no condensing unit runs on DC";
  ASSERT_GT(frame->CBCodeNumber()->count(), 0);
  EXPECT_FALSE(frame->ImageProduct()->pixmap().isNull()) << "the general condensing-unit picture";
  QSignalSpy changes(frame, &TFrameCCSelectionFilter::filterChanged);
  const QString code = frame->CBCodeNumber()->itemText(0);
  frame->CBCodeNumber()->setFocus();
  // Typed key by key, so the box passes through every incomplete beginning of the code number. One
  // change in total shows that those beginnings pick nothing.
  QTest::keyClicks(frame->CBCodeNumber()->lineEdit(), code);
  EXPECT_EQ(changes.count(), 1) << "only the complete code number picks the unit";
  EXPECT_EQ(frame->CCSelectionMode(), TCCSelectionMode::csmSpecificCode);
  std::string typeName, modelName;
  EXPECT_NE(frame->GetSpecificComponent(typeName, modelName, TCCSelectionMode::csmSpecificCode), nullptr);
  QTest::mouseClick(frame->BtnClearCodeNum(), Qt::LeftButton);
  EXPECT_TRUE(frame->CBCodeNumber()->currentText().isEmpty());
  EXPECT_EQ(frame->CCSelectionMode(), TCCSelectionMode::csmFilter);
}

// The product-range box lists the catalogue's series in the user's language, as the grid's series
// column shows them, while the filter it makes still names the catalogue's own series.
TEST_F(FilterFrames, TheProductRangeBoxShowsTheSeriesInTheUsersLanguageAndFiltersOnTheCatalogues) {
  // Set before the frame is built, as its lists are filled with translated texts at that point.
  const test::TShownLanguage german("de");
  auto* frame = ShownFilterFrame<TFrameCondensingUnitFilter>(TSelectionKind::skCondensingUnit);
  QListWidget* list = frame->CBProductRange()->ListBox();
  QListWidgetItem* outdoor = nullptr;
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) {
    shown << list->item(i)->text();
    // Each entry carries two names: the text is the translated one, the user data the catalogue's.
    // Searching by the data finds the series whatever the language.
    if (list->item(i)->data(Qt::UserRole).toString() == QStringLiteral("Outdoor"))
      outdoor = list->item(i);
  }
  ASSERT_NE(outdoor, nullptr) << shown.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(outdoor->text(), QStringLiteral("Außenaufstellung"));
  EXPECT_FALSE(shown.contains(QStringLiteral("Quellix Plus new generation")))
      << shown.join(QStringLiteral(" | ")).toStdString();
  // The user leaves only the outdoor units checked.
  frame->CBProductRange()->DropDown();
  // Unchecking the first entry and then checking the outdoor one leaves the outdoor series alone
  // in the box's text. Both are done while the list is open, and the result is read after it has
  // closed.
  list->item(0)->setCheckState(Qt::Unchecked);
  outdoor->setCheckState(Qt::Checked);
  frame->CBProductRange()->CloseUp();
  EXPECT_EQ(frame->CBProductRange()->Edit()->text(), QStringLiteral("Außenaufstellung"));
  // The presenter must give the catalogue's name, not the German text shown in the edit: a filter
  // holding the translation would match no series in the catalogue.
  EXPECT_EQ(frame->CBProductRange()->Presenter().GetText(), "Outdoor");
}

// The German region box read "USA & Canada" where the cold-room wizard reads "USA & Kanada": one
// region, one name in the user's language; the filter still names the table's region.
TEST_F(FilterFrames, TheRegionBoxShowsTheRegionsInTheUsersLanguageAndFiltersOnTheTables) {
  const test::TShownLanguage german("de");
  // The region list is shared by the whole program, so it is filled before the frame reads it and
  // has to be emptied afterwards for the other tests.
  CountryAndRegionList().SetCCRegions({{0, "Europe"}, {1, "USA & Canada"}, {2, "EU Ecodesign"}});
  // A destructor does the emptying because a failed ASSERT leaves the test early and would skip a
  // plain call at its end.
  struct TRegionsEmptied {
    ~TRegionsEmptied() { CountryAndRegionList().SetCCRegions({}); }
  } emptied;
  auto* frame = ShownFilterFrame<TFrameCondensingUnitFilter>(TSelectionKind::skCondensingUnit);
  QListWidget* list = frame->CBRegions()->ListBox();
  QListWidgetItem* americas = nullptr;
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) {
    shown << list->item(i)->text();
    if (list->item(i)->data(Qt::UserRole).toString() == QStringLiteral("USA & Canada"))
      americas = list->item(i);
  }
  ASSERT_NE(americas, nullptr) << shown.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(americas->text(), QStringLiteral("USA & Kanada"));
  EXPECT_FALSE(shown.contains(QStringLiteral("USA & Canada"))) << shown.join(QStringLiteral(" | ")).toStdString();
  frame->CBRegions()->DropDown();
  list->item(0)->setCheckState(Qt::Unchecked);
  americas->setCheckState(Qt::Checked);
  frame->CBRegions()->CloseUp();
  EXPECT_EQ(frame->CBRegions()->Edit()->text(), QStringLiteral("USA & Kanada"));
  // As with the series, the filter is checked for the table's own name while the edit shows the
  // translated one.
  EXPECT_EQ(frame->CBRegions()->Presenter().GetText(), "USA & Canada");
}

// A German compressor grid, report and sheet showed the speed in "rpm" and the supply in "3 ph":
// the speed's unit and the phases read in the shown language, as the technical data of the
// German code-number database writes them.
TEST(CompressorTexts, SpeedAndPhasesReadInTheShownLanguage) {
  // Needs no frame and no session, so it is a plain TEST with a unit controller of its own. The
  // same speed unit and power code are read once per language.
  struct TCase {
    const char* Language;
    const char* Speed;
    const char* Supply;
  };
  for (const TCase& c : {TCase{"", "rpm", "400 V 3 ph"}, TCase{"de", "1/min", "400 V 3~"}}) {
    SCOPED_TRACE(std::string("language \"") + c.Language + "\"");
    // Has to be in force before the units and the supply text are made, and stays so until the end
    // of the pass.
    const test::TShownLanguage shown(c.Language);
    TUnitController units;
    CreateStandardUnitSet(units.UnitFamilies(), 1)->ApplyToFamiles(units.UnitFamilies());
    EXPECT_EQ(units.RotationalSpeedUnit().UnitString(), c.Speed);
    TPowerCode code;
    code.MinVoltage = 400;
    // With no upper voltage the text names the single value, "400 V", and not a range.
    code.MaxVoltage = 0;
    code.Phases = 3;
    EXPECT_EQ(code.StringRepresentation(), c.Supply);
  }
}

} // namespace
} // namespace fp
