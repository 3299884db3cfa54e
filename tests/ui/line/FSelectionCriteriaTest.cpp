// The selection-criteria frame on the R134a liquid line of a small catalogue: connection types
// and sizes with the velocity they give, the control-valve inputs of a family, the distributor's
// limit, the pipe angle, and a target field refusing what is no number.

#include "ui/line/FSelectionCriteria.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "LineUiTestSupport.h"
#include "model/CConnector.h"
#include "model/CDataStorage.h"
#include "model/UCommonTypes.h"
#include "model/CRefrigerationSystem.h"
#include "selections/CACComponentSelection.h"
#include "selections/UCommonFunctions.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/UiTestSupport.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

// Fixture that gives each test a fresh frame with no line set. A test hands it the catalogue's
// line through SetSelectionLine, then acts on the frame's public widgets as a user would and reads
// the outcome from the widgets, from GetSelectionInfo or from the line's connector selection.
class SelectionCriteriaFrame : public test::TWithLineCatalogue {
protected:
  void SetUp() override {
    test::TWithLineCatalogue::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function alone, so the failure has
    // to be tested here before a frame is built on a half-made catalogue.
    if (HasFatalFailure())
      return;
    Frame = std::make_unique<TFrameSelectionCriteria>(nullptr, &Units);
  }
  void TearDown() override {
    // The frame has been given the address of the line and of the unit controller, so it goes
    // first, before the base class takes its catalogue down.
    Frame.reset();
    // Some tests click controls that write to the global model settings, such as RBAllSize;
    // resetting them keeps one test's choice out of the next.
    ResetModelSettings();
    test::TWithLineCatalogue::TearDown();
  }

  // The types in the order the box lists them, so that a comparison checks the order as well as
  // the content.
  std::vector<std::string> ConnectionTypes() const {
    std::vector<std::string> types;
    for (int i = 0; i < Frame->CBConnectionFamily->count(); ++i)
      types.push_back(Frame->CBConnectionFamily->itemText(i).toStdString());
    return types;
  }

  // The frame on the line, shown and active.
  void ShowOnTheLine() {
    Frame->SetSelectionLine(&Line());
    Frame->show();
    // Key events and focus need an active window. Activation is asynchronous, so tests that type
    // also wait with qWaitForWindowActive after this.
    Frame->activateWindow();
  }
  // Typed into Target over what it shows, then left with Tab.
  static void TypeInto(TLabeledNumericalInput& Target, const char* Typed) {
    Target.setFocus();
    // With the old text selected the first key replaces it; without this the new digits would be
    // added to the number already shown.
    Target.selectAll();
    QTest::keyClicks(&Target, Typed);
    // Leaving the field is what makes it take or refuse the text, so the checks on value and
    // messages come after the Tab.
    QTest::keyClick(&Target, Qt::Key_Tab);
  }

  // The frame on the line, shown, with the pressure-drop criterion chosen.
  void ShowPressureDropCriterion() {
    Frame->SetSelectionLine(&Line());
    // The click comes before the keyboard is used because a criterion's input is enabled by
    // choosing that criterion.
    Frame->RBSelDP->click();
    Frame->show();
    Frame->activateWindow();
  }

  // Declared before Frame, which is constructed with its address: members are destroyed in reverse
  // order, so the controller outlives the frame even when TearDown has not reset it.
  TUnitController Units;
  std::unique_ptr<TFrameSelectionCriteria> Frame;
};

TEST_F(SelectionCriteriaFrame, DistributorDropIsCappedByTheLinesLargestDrop) {
  // For 0.8 and 0.6 bar the cap expected is the line's drop less 0.5 bar, giving 0.3 and 0.1. At
  // 0.4 bar that difference would be negative, and the cap expected is half the drop, 0.2.
  const struct {
    double LineBar;
    double CapBar;
  } cases[] = {{0.8, 0.3}, {0.6, 0.1}, {0.4, 0.2}};
  for (const auto& c : cases) {
    // Lifts the limit the previous case left behind, so that the 0.5 bar set next starts from the
    // same state in every case.
    Frame->EditDPDistributor->Handler().SetMaxInSI(1e200);
    // 0.5 bar in pascal lies above all three caps, so the value has to come down each time: to
    // 30000, 10000 and 20000 Pa.
    Frame->EditDPDistributor->SetValueInSI(0.5e5);
    Frame->SetMaxDP(c.LineBar * 1e5);
    EXPECT_NEAR(Frame->EditDPDistributor->Handler().MaxInSI(), c.CapBar * 1e5, 1e-6) << c.LineBar << " bar";
    EXPECT_NEAR(Frame->EditDPDistributor->ValueInSI(), std::min(0.5, c.CapBar) * 1e5, 1e-6)
        << "a larger drop comes down to the cap";
  }
}

TEST_F(SelectionCriteriaFrame, APipeAngleBelowZeroIsPassedFromZeroTo359) {
  Frame->SetSelectionLine(&Line());
  // The field itself takes a negative angle; the turn into the range from 0 to 359 shows in the
  // request, where -45 becomes -45 + 360 = 315.
  Frame->EditPipeIncl->setValue(-45);
  TACLineComponentSelectionInfo info;
  // For piping the two additional values carry the pipe's length and angle; other component types
  // use the first for other inputs, as the control-valve test shows.
  Frame->GetSelectionInfo(info, TACComponentSelectionType::stPiping, 3101);
  EXPECT_EQ(info.AdditionalData2, 315.0);
  EXPECT_EQ(info.AdditionalData1, ModelSettings().DefaultPipeLength) << "the length the preference set proposes";
}

TEST_F(SelectionCriteriaFrame, ConnectionTypesFollowThePreferenceSet) {
  Frame->SetSelectionLine(&Line());
  Frame->UpdateSelectedLine(100);
  EXPECT_EQ(ConnectionTypes().size(), 6u) << "every type, copper and steel allowed";
  EXPECT_EQ(ConnectionTypes()[0], ComponentFunctionToString(2001));

  // A reference into the current preference set, so the flags cleared below are the ones the frame
  // reads when it rebuilds its types.
  TPreferences& current = *Preferences.CurrentPreferences();
  for (bool* flag : {&current.FSteelDINButtWeld, &current.FStainlessDINButtWeld, &current.FSteelANSIButtWeld,
                     &current.FSteelANSISocketWeld, &current.FCopperDINSoldering, &current.FCopperANSISoldering})
    *flag = false;
  // The box is rebuilt by this call, with the line still holding type 2001 although its flag is
  // now off.
  Frame->UpdateConnections();
  // The order matters: what the preference set yields comes first, and the type kept for the
  // line's sake is put after it. The selected entry is therefore index 1 here, not 0.
  EXPECT_EQ(ConnectionTypes(), (std::vector<std::string>{ComponentFunctionToString(2501), ComponentFunctionToString(2001)}))
      << "no connection type enabled: the stainless butt weld alone, and the type the line holds";
  // Stops the test when the count is wrong, so that the index used on the next line is valid. The
  // holders run parallel to the entries of the box.
  ASSERT_EQ(Frame->ConnectionHolders().Count(), 2);
  EXPECT_EQ(Frame->ConnectionHolders()[0].FamilyName(), "DIN-EN SS Butt weld");
  EXPECT_EQ(Frame->CBConnectionFamily->currentText().toStdString(), ComponentFunctionToString(2001))
      << "the line keeps its connection";

  // The line moved to the stainless weld: the steel type is no longer the line's and goes.
  Frame->CBConnectionFamily->setCurrentIndex(0);
  // With the choice now on 2501 nothing holds 2001 any more, so the second rebuild leaves one
  // entry. This shows that a kept type lasts as long as it is in use and no longer.
  Frame->UpdateConnections();
  EXPECT_EQ(ConnectionTypes(), (std::vector<std::string>{ComponentFunctionToString(2501)}));
  // A type without ends in the catalogue is still listed, so the size box has to cope with being
  // empty.
  EXPECT_EQ(Frame->CBSizeConnections->count(), 0) << "the catalogue has no stainless ends";
}

TEST_F(SelectionCriteriaFrame, SizeOnlyModeShowsTheSizesAndTheirVelocity) {
  // The mode is set before the line arrives, so the frame fills itself for the line already
  // restricted to the size criterion.
  Frame->SetOnlySize();
  Frame->SetSelectionLine(&Line());
  Frame->UpdateSelectedLine(0);
  EXPECT_EQ(Frame->GBSelection->title(), "Initial line connection type and size:");
  EXPECT_TRUE(Frame->RBSelSize->isChecked());
  // The frame has not been shown in this test, so isVisible would be false for every child.
  // isVisibleTo asks whether the box would appear if the frame were shown.
  EXPECT_FALSE(Frame->GBLineSelcrit->isVisibleTo(Frame.get()));
  const int soldering = Frame->CBConnectionFamily->findText(QString::fromStdString(ComponentFunctionToString(3001)));
  // findText gives -1 for a missing entry, and setCurrentIndex(-1) would silently clear the
  // choice; the assertion stops the test before that.
  ASSERT_GE(soldering, 0);
  Frame->CBConnectionFamily->setCurrentIndex(soldering);
  ASSERT_EQ(Frame->CBSizeConnections->count(), 4) << "the four solder ends of the catalogue";
  Frame->CBSizeConnections->setCurrentIndex(2);

  // 22 mm copper, 20 mm bore: the liquid's mass flow over the bore's area at the liquid density.
  const TRefrigerationSystem& system = Line().RefrigerationSystem();
  // The density is taken at the inlet of the liquid line, the state the frame's velocity is
  // expected to use.
  const double rho = system.D(LineTypePoints(TLineType::ltLiquidLine).Inlet);
  // Velocity is mass flow over density times area. The 20 mm bore enters in metres: pi * 0.02 *
  // 0.02 / 4 is about 3.14e-4 square metres.
  const double expected = system.MdotLine() / (rho * std::numbers::pi * 0.02 * 0.02 / 4.0);
  EXPECT_NEAR(Frame->LblVelocity->ValueInSI(), expected, 1e-9);
  // The expected value comes from the same system object as the frame's, so a wrong mass flow or
  // density could agree with itself. These two bounds check the magnitude independently.
  EXPECT_GT(expected, 0.1) << "a 10 kW liquid line in 22 mm copper runs at a few tenths of a metre a second";
  EXPECT_LT(expected, 1.0);

  TACLineComponentSelectionInfo info;
  Frame->GetSelectionInfo(info, TACComponentSelectionType::stSolenoidValve, 0);
  EXPECT_EQ(info.SelectionCriteria, TSelectionCriteria::scSize);
  EXPECT_EQ(info.ConnectionName, "DIN-EN Soldering");
  // Under the size criterion the target is the bore in millimetres, hence 20.0 here against 0.02
  // in the velocity above.
  EXPECT_EQ(info.SelectionTarget, 20.0) << "the bore of the chosen end";
  // Choosing an entry in the size box also moves the selection in the line's own list of
  // connectors, which shares the box's indices.
  EXPECT_EQ(Line().ConnectorSelection().SelectedIdx(), 2);

  // A type still offered keeps its choice and sizes when the connection types are rebuilt.
  Frame->UpdateConnections();
  // The preferences have not changed, so the rebuild must put the same type back at the same index
  // and refill the sizes without falling back to the first one.
  EXPECT_EQ(Frame->CBConnectionFamily->currentIndex(), soldering);
  EXPECT_EQ(Frame->CBSizeConnections->currentIndex(), 2);
}

// Squeezed to its least width, as a narrow page beside the line's family column leaves it, the
// frame still shows each connection size whole: the size box asked for fourteen characters at
// least, fewer than a size with its inches ("Solder end 10 (3/8\")") takes.
TEST_F(SelectionCriteriaFrame, AtItsLeastWidthEveryConnectionSizeStandsWhole) {
  // A solder end named as the program's own catalogue names them, shown with its inches.
  auto end = std::make_unique<TConnector>();
  end->SetProductFamily("DIN-EN Soldering");
  end->SetProductID("Solder end 10");
  end->SetFunctionCode("3001");
  end->SetConnectionCode("(3001::10)");
  end->NS_mm = 10;
  // 0.375 inch is 3/8, which the display name appends in brackets; that makes the entry longer
  // than its product ID alone.
  end->NS_inch = 0.375;
  end->ID = 8.0;
  // Ownership passes to the database and the local pointer is empty afterwards. The end goes in
  // before the frame gets its line, so the size list is built with it included.
  GetPerformanceDB().AddComponent(std::move(end));
  Frame->SetOnlySize();
  ShowOnTheLine();
  Frame->UpdateSelectedLine(0);
  const int soldering = Frame->CBConnectionFamily->findText(QString::fromStdString(ComponentFunctionToString(3001)));
  ASSERT_GE(soldering, 0);
  Frame->CBConnectionFamily->setCurrentIndex(soldering);
  // Makes sure the long entry is really in the list; if it were missing the loop below would pass
  // on the shorter names and prove nothing.
  ASSERT_GE(Frame->CBSizeConnections->findText(QStringLiteral("Solder end 10 (3/8\")")), 0);
  for (int size = 0; size < Frame->CBSizeConnections->count(); ++size) {
    SCOPED_TRACE(Frame->CBSizeConnections->itemText(size).toStdString());
    // The layout check sees the text the closed box displays, so each size has to be the current
    // one when it is checked.
    Frame->CBSizeConnections->setCurrentIndex(size);
    // The height is computed for the narrow width, because content that wraps needs more height
    // there. A fixed height could report cut-off content that has nothing to do with the width.
    Frame->resize(Frame->minimumSizeHint().width(), Frame->heightForWidth(Frame->minimumSizeHint().width()));
    // Lets the pending resize and layout events run, so that the check measures the new geometry.
    QApplication::processEvents();
    EXPECT_EQ(LayoutOffenceText(CheckLayout(*Frame, QRect(0, 0, 1280, 800))).toStdString(), "");
  }
}

// A type the preference set no longer offers stays while the line holds it, with the size chosen:
// the set changes what a new choice is made from, not the line's connection.
TEST_F(SelectionCriteriaFrame, ATypeNoLongerOfferedStaysWhileTheLineHoldsIt) {
  TPreferences& current = *Preferences.CurrentPreferences();
  // Clears the four steel and stainless flags and leaves both copper ones set, which gives exactly
  // two types to work with.
  for (bool* flag : {&current.FSteelDINButtWeld, &current.FStainlessDINButtWeld, &current.FSteelANSIButtWeld,
                     &current.FSteelANSISocketWeld})
    *flag = false;
  Frame->SetSelectionLine(&Line());
  Frame->UpdateSelectedLine(100);
  ASSERT_EQ(Frame->ConnectionHolders().Count(), 2) << "DIN-EN and ANSI soldering";
  Frame->CBConnectionFamily->setCurrentIndex(0);
  Frame->CBSizeConnections->setCurrentIndex(2);
  // Carries the size shown in the box over to the line's connector selection, so that the line
  // really holds the 22 mm end before its type is withdrawn.
  Frame->UpdateSelectedConnectorSize();
  // Recorded by name before the preferences change, since after the rebuild the name is what shows
  // that the same size is still chosen.
  const std::string size = Frame->CBSizeConnections->currentText().toStdString();
  ASSERT_EQ(size, GetConnectorDisplayName(static_cast<const TConnector&>(Line().ConnectorSelection().Items(2))))
      << "the 22 mm end, 20 mm bore";

  current.FCopperDINSoldering = false;
  Frame->UpdateConnections();
  // Still two entries but in another order: ANSI soldering, the one type still enabled, moves to
  // the front and the held DIN-EN type follows it. The index goes from 0 to 1 although the choice
  // is the same.
  ASSERT_EQ(Frame->ConnectionHolders().Count(), 2);
  EXPECT_EQ(Frame->ConnectionHolders()[0].FamilyName(), "ANSI Soldering");
  EXPECT_EQ(Frame->ConnectionHolders()[1].FamilyName(), "DIN-EN Soldering");
  EXPECT_EQ(Frame->CBConnectionFamily->currentIndex(), 1);
  EXPECT_EQ(Frame->CBSizeConnections->currentText().toStdString(), size);
  EXPECT_EQ(Line().ConnectorSelection().SelectedIdx(), 2);
  // The index alone could be 2 in another type's list as well; the 20 mm bore confirms that the
  // list is still the right one.
  EXPECT_EQ(static_cast<const TConnector&>(*Line().ConnectorSelection().Selected()).ID, 20.0);
}

// A component reopened under a preference set that no longer offers its connection type: the type
// shown is the one kept, with that type's sizes (not the first type's), and under the size
// criterion the size kept.
TEST_F(SelectionCriteriaFrame, AReopenedComponentKeepsATypeNoLongerOfferedWithItsSizes) {
  // The buttons are given as pointers to members because each case builds two new frames; a plain
  // widget pointer taken here would dangle after the first replacement.
  const struct {
    const char* Criterion;
    QRadioButton* TFrameSelectionCriteria::*Button;
    TSelectionCriteria Kept;
  } cases[] = {
      {"size", &TFrameSelectionCriteria::RBSelSize, TSelectionCriteria::scSize},
      {"velocity", &TFrameSelectionCriteria::RBSelVelocity, TSelectionCriteria::scVelocity},
      {"pressure drop", &TFrameSelectionCriteria::RBSelDP, TSelectionCriteria::scPressureDrop},
  };
  const auto sizes = [](const QComboBox& Box) {
    std::vector<std::string> texts;
    for (int i = 0; i < Box.count(); ++i)
      texts.push_back(Box.itemText(i).toStdString());
    return texts;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Criterion);
    // The previous case ended with this flag off, so it is set again before the original page is
    // built.
    Preferences.CurrentPreferences()->FCopperDINSoldering = true;
    Frame = std::make_unique<TFrameSelectionCriteria>(nullptr, &Units);
    Frame->SetSelectionLine(&Line());
    Frame->UpdateSelectedLine(100);
    const int soldering = Frame->CBConnectionFamily->findText(QString::fromStdString(ComponentFunctionToString(3001)));
    ASSERT_GE(soldering, 0);
    Frame->CBConnectionFamily->setCurrentIndex(soldering);
    Frame->CBSizeConnections->setCurrentIndex(2);
    (Frame.get()->*c.Button)->click();
    TACLineComponentSelectionInfo kept;
    // The request is what passes from the first page to the reopened one: criterion, connection
    // type and target. The following assertions make sure it holds what the case is about.
    Frame->GetSelectionInfo(kept, TACComponentSelectionType::stSolenoidValve, 0);
    ASSERT_EQ(kept.SelectionCriteria, c.Kept);
    ASSERT_EQ(kept.ConnectionName, "DIN-EN Soldering");
    // The size and the list of sizes are copied as text, because the frame that owns the box is
    // destroyed before they are compared.
    const std::string size = Frame->CBSizeConnections->currentText().toStdString();
    const std::vector<std::string> offered = sizes(*Frame->CBSizeConnections);

    // Reopened: a line read from the project, under a set without the soldering kept.
    Preferences.CurrentPreferences()->FCopperDINSoldering = false;
    TOperatingConditions conditions;
    test::ColdRoomR134a(conditions);
    // A line of its own is used because the fixture's line still holds the chosen connector, which
    // would keep the type on offer and hide what SetSelectionInfo has to do.
    TACSelectionLine reopened(TSelectionKind::skLineCalculation);
    reopened.AssignOpCond(TLineType::ltLiquidLine, conditions);
    ASSERT_TRUE(reopened.SystemCalculate());
    Frame = std::make_unique<TFrameSelectionCriteria>(nullptr, &Units);
    Frame->SetSelectionLine(&reopened);
    Frame->UpdateSelectedLine(100);
    // This check and the next one show that the page starts with another type and other sizes. If
    // it started on the soldering type, the expectations after SetSelectionInfo would hold even if
    // that call did nothing.
    ASSERT_NE(Frame->CBConnectionFamily->currentText().toStdString(), ComponentFunctionToString(3001))
        << "the set offers another type first";
    ASSERT_NE(sizes(*Frame->CBSizeConnections), offered) << "and other sizes with it";
    // The type is not in the box at this point, so the call has to bring it in from the request,
    // select it and refill the sizes from it.
    Frame->SetSelectionInfo(kept, TACComponentSelectionType::stSolenoidValve, 0);
    EXPECT_TRUE((Frame.get()->*c.Button)->isChecked());
    EXPECT_EQ(Frame->CBConnectionFamily->currentText().toStdString(), ComponentFunctionToString(3001));
    EXPECT_EQ(sizes(*Frame->CBSizeConnections), offered);
    // Under the size criterion the target is the bore, so the size can be found again. Under
    // velocity or pressure drop the target is another quantity, and just the type and its list are
    // checked.
    if (c.Kept == TSelectionCriteria::scSize) {
      EXPECT_EQ(Frame->CBSizeConnections->currentText().toStdString(), size);
    }
  }
}

// A line read from a project has no connector candidates, only the connector each product was
// joined with: the type and size shown are those of its first product, not the first type.
TEST_F(SelectionCriteriaFrame, ALineReadFromAProjectStartsAtItsFirstProductsConnector) {
  // Both families differ from type 2001, which would be first in the box, so starting at the
  // default would fail in both cases.
  const struct {
    int Function;
    const char* Family;
    int NS;
    double ID;
  } cases[] = {{3001, "DIN-EN Soldering", 22, 20.0}, {3002, "ANSI Soldering", 28, 26.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Family);
    Frame = std::make_unique<TFrameSelectionCriteria>(nullptr, &Units);
    TOperatingConditions conditions;
    test::ColdRoomR134a(conditions);
    TACSelectionLine line(TSelectionKind::skLineCalculation);
    line.AssignOpCond(TLineType::ltLiquidLine, conditions);
    ASSERT_TRUE(line.SystemCalculate());
    TConnector joined;
    joined.SetProductFamily(c.Family);
    // Builds the code from function and nominal size, for example "(3001::22)". The type shown has
    // to come from this product's connector, as the line has no candidates yet.
    joined.SetConnectionCode("(" + std::to_string(c.Function) + "::" + std::to_string(c.NS) + ")");
    joined.ID = c.ID;
    auto position = std::make_unique<TACComponentSelection>();
    position->SetConnector(joined);
    // The line takes ownership of the position, which makes this its first product; that has to
    // happen before the frame is given the line.
    line.Add(std::move(position));
    Frame->SetSelectionLine(&line);
    Frame->UpdateSelectedLine(100);
    ASSERT_GE(Frame->CBConnectionFamily->currentIndex(), 0);
    EXPECT_EQ(Frame->CBConnectionFamily->currentText().toStdString(), ComponentFunctionToString(c.Function))
        << "not the first type offered, " << ComponentFunctionToString(2001);
    // Fills in the line's selected connector from the size shown, so that the next lines can read
    // it back from the line instead of from the box.
    Frame->UpdateSelectedConnectorSize();
    // The cast gives null both when nothing is selected and when the selected item is not a
    // connector; the assertion covers the two.
    const TConnector* start = dynamic_cast<const TConnector*>(line.ConnectorSelection().Selected());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->ID, c.ID) << "the size of the first product's end";
    // A frame set up again over the line, which now holds its connector candidates (as a cold
    // room's line does, refreshed after the preferences): the same type and size, not the first.
    Frame = std::make_unique<TFrameSelectionCriteria>(nullptr, &Units);
    Frame->SetSelectionLine(&line);
    // This time the connection types are built without UpdateSelectedLine, so the start must be
    // found through the candidates left in the line by the first frame.
    Frame->UpdateConnections();
    EXPECT_EQ(Frame->CBConnectionFamily->currentText().toStdString(), ComponentFunctionToString(c.Function))
        << "set up again over its candidates";
    Frame->UpdateSelectedConnectorSize();
    // Read again because the update may have changed the selection; the pointer from the first
    // round is not relied on.
    start = dynamic_cast<const TConnector*>(line.ConnectorSelection().Selected());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->ID, c.ID) << "set up again over its candidates";
    // The line is local to this pass of the loop and the frame has its address, so the frame goes
    // before the line does.
    Frame.reset();
  }
}

TEST_F(SelectionCriteriaFrame, ControlValveFamiliesOfferTheirInput) {
  // The component type is set on the line before the frame receives it, so the frame is set up for
  // a control valve from the start.
  Line().SingleComponentSelectionType = TACComponentSelectionType::stControlValve;
  Frame->SetSelectionLine(&Line());
  Frame->SetupSelectionCriteria("Regulators mechanical", 300);
  EXPECT_TRUE(Frame->HasOffset()) << "functions 302 and 303";
  EXPECT_TRUE(Frame->GBControlValves->isVisibleTo(Frame.get()));
  EXPECT_TRUE(Frame->EditOffset->isVisibleTo(Frame.get()));
  EXPECT_FALSE(Frame->EditOpeningDegree->isVisibleTo(Frame.get()));
  TACLineComponentSelectionInfo info;
  Frame->GetSelectionInfo(info, TACComponentSelectionType::stControlValve, 300);
  // The group 300 was passed in, but the request names a concrete function of the family: 302, the
  // one that takes an offset.
  EXPECT_EQ(info.ComponentFunction, 302);
  // The setting is in pascal and the request in bar, so a default of 60000 Pa is passed on as 0.6.
  EXPECT_NEAR(info.AdditionalData1, ModelSettings().DefaultOffset / 1e5, 1e-12);

  // The same frame is switched to another family, which shows that inputs offered for the previous
  // one are withdrawn again.
  Frame->SetupSelectionCriteria("Regulators servo", 300);
  EXPECT_FALSE(Frame->HasOffset());
  EXPECT_FALSE(Frame->HasOD());
  EXPECT_FALSE(Frame->GBControlValves->isVisibleTo(Frame.get())) << "303 only: neither input";
  Frame->GetSelectionInfo(info, TACComponentSelectionType::stControlValve, 300);
  // The info object is reused and still held the offset from the first family, so the value 1.0
  // also proves that the field is overwritten when neither input is offered.
  EXPECT_EQ(info.AdditionalData1, 1.0) << "an opening degree of 1";
}

TEST_F(SelectionCriteriaFrame, ACriterionClickEnablesItsInputAndAsksForANewSelection) {
  Frame->SetSelectionLine(&Line());
  // The spy is attached after the line is set, so signals from the set-up are not counted.
  QSignalSpy changed(Frame.get(), &TFrameSelectionCriteria::criteriaChanged);
  Frame->RBSelVelocity->click();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(Frame->EditSelVelocity->isEnabled());
  EXPECT_FALSE(Frame->EditSelDP->isEnabled());
  // This click stores its choice in the model settings and emits no criteriaChanged: the final
  // count of 2 is made up of the velocity click and the step of the angle.
  Frame->RBAllSize->click();
  EXPECT_EQ(ModelSettings().LineSelectionCriteria, TLineSelectionCriteria::lscSize);
  Frame->EditPipeIncl->stepUp();
  EXPECT_EQ(changed.count(), 2) << "an arrow of the angle";
}

TEST_F(SelectionCriteriaFrame, TheReportNamesTheCriterionWithItsTarget) {
  Line().SingleComponentSelectionType = TACComponentSelectionType::stControlValve;
  Frame->SetSelectionLine(&Line());
  Frame->SetupSelectionCriteria("Regulators mechanical", 300);
  Frame->RBSelDP->click();
  TColumnBand band;
  Frame->AddSelectionCriteriaToReport(band);
  // The line is indexed below, so its presence is asserted first. Criterion and offset share one
  // line of the report.
  ASSERT_EQ(band.InfoLines().size(), 1u);
  EXPECT_EQ(band.InfoLines()[0]->HeaderStr, "Selection criteria:");
  EXPECT_EQ(band.InfoLines()[0]->ValueStr, "Pressure drop: Default bar. Offset: 0.600 bar")
      << "the hint of a field showing its default, then the offset of the mechanical valve";

  // Set in SI units, so 15000 Pa is reported as 0.150 bar. The word taken from the hint gives way
  // to the number once the field no longer shows its default.
  Frame->EditSelDP->SetValueInSI(0.15e5);
  // A new band is needed because the first already holds its line, and index 0 there would still
  // be the old text.
  TColumnBand typed;
  Frame->AddSelectionCriteriaToReport(typed);
  EXPECT_EQ(typed.InfoLines()[0]->ValueStr, "Pressure drop: 0.150 bar. Offset: 0.600 bar");
}

TEST_F(SelectionCriteriaFrame, TranscriticalHighPressureLinesOfferNoSaturationDrop) {
  TOperatingConditions conditions;
  // Works on a copy of the line's conditions, so that the line is not assigned from its own member
  // while it changes type.
  conditions.Assign(Line().OperatingConditions());
  Line().AssignOpCond(TLineType::ltTCDischargeLine, conditions);
  Frame->SetSelectionLine(&Line());
  // The line was changed after the choice of criteria could depend on it, so the frame is told to
  // look at it again; the same call follows the change back below.
  Frame->UpdateSelectedLine(100);
  EXPECT_FALSE(Frame->RBSelDT->isVisibleTo(Frame.get()));
  Line().AssignOpCond(TLineType::ltLiquidLine, conditions);
  Frame->UpdateSelectedLine(100);
  // Returning to the liquid line brings the criterion back, so hiding it is not a one-way step.
  EXPECT_TRUE(Frame->RBSelDT->isVisibleTo(Frame.get()));
}

TEST_F(SelectionCriteriaFrame, ATargetThatIsNoNumberIsRefusedWithTheMessage) {
  // Stands in for the user and collects the messages in a list, where the test can count and read
  // them.
  test::TScriptedUser user;
  ShowPressureDropCriterion();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
  TLabeledNumericalInput& target = *Frame->EditSelDP;
  target.setFocus();
  // No selectAll is needed here: the field still shows its default, which is a hint and not text.
  // The value entered gives the later refusal something definite to preserve.
  QTest::keyClicks(&target, "0.2");
  QTest::keyClick(&target, Qt::Key_Tab);
  EXPECT_NEAR(target.ValueInSI(), 0.2e5, 1e-6) << "0.2 bar taken";

  target.setFocus();
  target.selectAll();
  target.setText("abc");  // typed keys would be filtered: the text arrives as pasted
  QTest::keyClick(&target, Qt::Key_Tab);
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Kind, TMessageKind::mkError);
  // The message has two parts: the text that was refused, then the range the field accepts.
  EXPECT_EQ(user.Messages[0].Text,
            "abc is not a valid numeric input\nPressure drop (Selection criteria) must be at most 200 bar.");
  EXPECT_NEAR(target.ValueInSI(), 0.2e5, 1e-6) << "the value stays";
  // The focus does not return during the Tab itself; the event loop has to run for a moment before
  // the field has it again.
  QTest::qWait(20);
  EXPECT_TRUE(target.hasFocus()) << "the engineer is sent back into the field";
}

TEST_F(SelectionCriteriaFrame, ATargetBeyondWhatAnyLineCanHaveIsRefusedWithTheRange) {
  test::TScriptedUser user;
  ShowOnTheLine();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
  // The cases run in order on the same fields, so a refusal follows a number that was taken: 1e30
  // must leave 0.2 bar in place, and 200.001 must leave 200. The limit itself is accepted.
  const struct {
    QRadioButton* Criterion;
    TLabeledNumericalInput* Target;
    const char* Typed;
    // Factor from the unit shown to SI: 1e5 pascal per bar, and 1 for metres per second and for
    // kelvin.
    double SIPerShown;
    const char* Refusal;  // empty: taken
  } cases[] = {
      {Frame->RBSelDP, Frame->EditSelDP, "0.2", 1e5, ""},
      {Frame->RBSelDP, Frame->EditSelDP, "1e30", 1e5, "Pressure drop (Selection criteria) must be at most 200 bar."},
      {Frame->RBSelDP, Frame->EditSelDP, "200", 1e5, ""},
      {Frame->RBSelDP, Frame->EditSelDP, "200.001", 1e5, "Pressure drop (Selection criteria) must be at most 200 bar."},
      {Frame->RBSelVelocity, Frame->EditSelVelocity, "12", 1.0, ""},
      {Frame->RBSelVelocity, Frame->EditSelVelocity, "1e30", 1.0, "Velocity (Selection criteria) must be at most 100 m/s."},
      {Frame->RBSelVelocity, Frame->EditSelVelocity, "100", 1.0, ""},
      {Frame->RBSelVelocity, Frame->EditSelVelocity, "100.01", 1.0, "Velocity (Selection criteria) must be at most 100 m/s."},
      {Frame->RBSelDT, Frame->EditSelDT, "1", 1.0, ""},
      {Frame->RBSelDT, Frame->EditSelDT, "1e30", 1.0,
       "Saturation temperature drop (Selection criteria) must be at most 100 K."},
      {Frame->RBSelDT, Frame->EditSelDT, "100", 1.0, ""},
      {Frame->RBSelDT, Frame->EditSelDT, "100.1", 1.0,
       "Saturation temperature drop (Selection criteria) must be at most 100 K."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Criterion->text().toStdString()) + " " + c.Typed);
    c.Criterion->click();
    // Cleared after the click on the criterion, so that the messages counted below come from the
    // typing alone.
    user.Messages.clear();
    TLabeledNumericalInput& target = *c.Target;
    const double before = target.ValueInSI();
    TypeInto(target, c.Typed);
    if (std::string(c.Refusal).empty()) {
      EXPECT_TRUE(user.Messages.empty());
      EXPECT_NEAR(target.ValueInSI(), std::stod(c.Typed) * c.SIPerShown, 1e-6);
      continue;
    }
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_EQ(user.Messages[0].Kind, TMessageKind::mkError);
    const std::string unit = target.Handler().UnitStr();
    // A refusal for being out of range puts the range first and then repeats the text as typed
    // with its unit, for example "1e30 bar lies outside this range". Text that is no number is
    // named in front of the range instead.
    EXPECT_EQ(user.Messages[0].Text, std::string(c.Refusal) + "\n" + c.Typed + " " + unit +
                                         " lies outside this range; the field keeps its value.");
    // Compared exactly, since a refused entry must not write to the value at all, not even the
    // same number converted back from the display.
    EXPECT_EQ(target.ValueInSI(), before);
  }
}

// A target is kept in the project as the line's request; the page read back from it shows what
// the request holds. A negative number typed asks for the default, so the field shows the
// default then and not the number, as the page read back does.
TEST_F(SelectionCriteriaFrame, ATargetTypedShowsWhatThePageReadBackFromItsRequestShows) {
  test::TScriptedUser user;
  Frame->SetSelectionLine(&Line());
  Frame->show();
  Frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
  // Pointers to members, because the same input is looked up in two frames: the one typed into and
  // the one read back. For each criterion a real number comes before the first negative one, so
  // the default has to replace a target.
  const struct {
    QRadioButton* TFrameSelectionCriteria::*Criterion;
    TLabeledNumericalInput* TFrameSelectionCriteria::*Target;
    const char* Typed;
    bool Default;
  } cases[] = {
      {&TFrameSelectionCriteria::RBSelDP, &TFrameSelectionCriteria::EditSelDP, "0.2", false},
      {&TFrameSelectionCriteria::RBSelDP, &TFrameSelectionCriteria::EditSelDP, "-1", true},
      {&TFrameSelectionCriteria::RBSelVelocity, &TFrameSelectionCriteria::EditSelVelocity, "1.5", false},
      {&TFrameSelectionCriteria::RBSelVelocity, &TFrameSelectionCriteria::EditSelVelocity, "-1000", true},
      {&TFrameSelectionCriteria::RBSelDT, &TFrameSelectionCriteria::EditSelDT, "0.5", false},
      {&TFrameSelectionCriteria::RBSelDT, &TFrameSelectionCriteria::EditSelDT, "-1", true},
      {&TFrameSelectionCriteria::RBSelDT, &TFrameSelectionCriteria::EditSelDT, "-0.1", true},
      {&TFrameSelectionCriteria::RBSelDP, &TFrameSelectionCriteria::EditSelDP, "0", true},
      {&TFrameSelectionCriteria::RBSelVelocity, &TFrameSelectionCriteria::EditSelVelocity, "0", true},
      {&TFrameSelectionCriteria::RBSelDT, &TFrameSelectionCriteria::EditSelDT, "0", true},
  };
  for (const auto& c : cases) {
    QRadioButton& criterion = *(Frame.get()->*c.Criterion);
    TLabeledNumericalInput& target = *(Frame.get()->*c.Target);
    SCOPED_TRACE(criterion.text().toStdString() + " " + c.Typed);
    criterion.click();
    target.setFocus();
    target.selectAll();
    QTest::keyClicks(&target, c.Typed);
    QTest::keyClick(&target, Qt::Key_Tab);
    EXPECT_TRUE(user.Messages.empty());
    TACLineComponentSelectionInfo kept;
    Frame->GetSelectionInfo(kept, TACComponentSelectionType::stSolenoidValve, 0);

    // A second frame on the same line starts with untouched fields, so whatever it shows for the
    // criterion has come through the request.
    TFrameSelectionCriteria readBack(nullptr, &Units);
    readBack.SetSelectionLine(&Line());
    readBack.SetSelectionInfo(kept, TACComponentSelectionType::stSolenoidValve, 0);
    const TLabeledNumericalInput& shownAgain = *(readBack.*c.Target);
    // The displayed texts are compared instead of the values, because the rule is about what the
    // engineer sees before saving and after reopening.
    EXPECT_EQ(target.text().toStdString(), shownAgain.text().toStdString());
    EXPECT_EQ(target.IsDefault(), c.Default);
    EXPECT_EQ(target.text().isEmpty(), c.Default) << "an empty field shows its hint";
  }
}

// The selection reads a negative target as none and takes the default; a target of zero asks
// for the largest product there is and is none either. Typed, it shows the default as an
// untouched field does, without a message.
TEST_F(SelectionCriteriaFrame, ATargetOfZeroOrLessIsNoTargetAndShowsTheDefault) {
  test::TScriptedUser user;
  ShowOnTheLine();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
  const struct {
    QRadioButton* Criterion;
    TLabeledNumericalInput* Target;
    const char* Typed;
  } cases[] = {
      {Frame->RBSelDP, Frame->EditSelDP, "-1"},      {Frame->RBSelDP, Frame->EditSelDP, "-0.5"},
      {Frame->RBSelVelocity, Frame->EditSelVelocity, "-1"}, {Frame->RBSelVelocity, Frame->EditSelVelocity, "-12"},
      {Frame->RBSelDT, Frame->EditSelDT, "-1"},      {Frame->RBSelDT, Frame->EditSelDT, "-0.1"},
      {Frame->RBSelDP, Frame->EditSelDP, "0"},       {Frame->RBSelVelocity, Frame->EditSelVelocity, "0"},
      {Frame->RBSelDT, Frame->EditSelDT, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Criterion->text().toStdString()) + " " + c.Typed);
    c.Criterion->click();
    user.Messages.clear();
    TLabeledNumericalInput& target = *c.Target;
    // Puts the field back to its default first, so that the text and hint recorded next are those
    // of an untouched field and not left over from an earlier case.
    target.SetValueInSI(target.Handler().DefaultValueInSI());
    const QString untouched = target.text();
    const QString hint = target.placeholderText();
    TypeInto(target, c.Typed);
    EXPECT_TRUE(user.Messages.empty());
    EXPECT_TRUE(target.IsDefault());
    // Text and hint are both compared: the entry must leave no digits such as "-1" or "0" behind,
    // and must not alter the default the hint announces.
    EXPECT_EQ(target.text(), untouched);
    EXPECT_EQ(target.placeholderText(), hint);
  }
}

// A request read back with a target of zero (a project that holds no target of its own reads as
// zero) shows the default, as the page that sent the request showed it: the field that showed
// "0.00" bar before the save showed its hint once the project was reopened with another criterion.
TEST_F(SelectionCriteriaFrame, ARequestWithATargetOfZeroShowsTheDefault) {
  ShowOnTheLine();
  const struct {
    TSelectionCriteria Criterion;
    TLabeledNumericalInput* Target;
  } cases[] = {
      {TSelectionCriteria::scPressureDrop, Frame->EditSelDP},
      {TSelectionCriteria::scVelocity, Frame->EditSelVelocity},
      {TSelectionCriteria::scSatTempDrop, Frame->EditSelDT},
  };
  for (const auto& c : cases) {
    // There is no button in this table to take a caption from, so the trace identifies the case by
    // the criterion's number.
    SCOPED_TRACE(static_cast<int>(c.Criterion));
    TACLineComponentSelectionInfo info;
    info.SelectionCriteria = c.Criterion;
    info.SelectionTarget = 0.0;
    Frame->SetSelectionInfo(info, TACComponentSelectionType::stSolenoidValve, 0);
    EXPECT_TRUE(c.Target->IsDefault());
    EXPECT_TRUE(c.Target->text().isEmpty()) << "shows its hint, not " << c.Target->text().toStdString();
    TACLineComponentSelectionInfo asked;
    Frame->GetSelectionInfo(asked, TACComponentSelectionType::stSolenoidValve, 0);
    // The zero does not travel on: it went in as a target, became the default in the field, and
    // comes out as a negative number, the mark by which the request asks for the default.
    EXPECT_LT(asked.SelectionTarget, 0.0) << "the request asks for the default";
  }
}

// Targets typed under one criterion, then left for another, come back with the saved request:
// the velocity typed before "Pressure drop:" was chosen showed its default once the project was
// reopened. A request saved without them shows the defaults, as it always did.
TEST_F(SelectionCriteriaFrame, TargetsOfTheCriteriaNotChosenComeBackWithTheSavedRequest) {
  test::TScriptedUser user;
  ShowOnTheLine();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
  using Edit = TLabeledNumericalInput* TFrameSelectionCriteria::*;
  using Button = QRadioButton* TFrameSelectionCriteria::*;
  // Three criteria with three different targets, given as pointers to members so that they can be
  // read from the original frame and from each reopened one.
  const struct {
    Button Criterion;
    Edit Target;
    const char* Typed;
  } typed[] = {
      {&TFrameSelectionCriteria::RBSelVelocity, &TFrameSelectionCriteria::EditSelVelocity, "1.5"},
      {&TFrameSelectionCriteria::RBSelDT, &TFrameSelectionCriteria::EditSelDT, "0.5"},
      {&TFrameSelectionCriteria::RBSelDP, &TFrameSelectionCriteria::EditSelDP, "0.2"},
  };
  // All three targets are typed before any request is taken, so whichever criterion is chosen
  // below, the other two hold values that have to survive.
  for (const auto& t : typed) {
    (Frame.get()->*t.Criterion)->click();
    TypeInto(*(Frame.get()->*t.Target), t.Typed);
  }
  EXPECT_TRUE(user.Messages.empty());
  for (const auto& chosen : typed) {
    SCOPED_TRACE((Frame.get()->*chosen.Criterion)->text().toStdString());
    (Frame.get()->*chosen.Criterion)->click();
    TACLineComponentSelectionInfo asked;
    Frame->GetSelectionInfo(asked, TACComponentSelectionType::stSolenoidValve, 0);
    TDataStorage storage(false, "test");
    // Saving and loading must use the same section and key prefix; the values are found again
    // under "Line" with names starting with "SelInfo_".
    SaveLineComponentSelectionInfo(asked, storage, "Line", "SelInfo_");
    TACLineComponentSelectionInfo read;
    LoadLineComponentSelectionInfo(read, storage, "Line", "SelInfo_");
    EXPECT_EQ(read.SelectionCriteria, asked.SelectionCriteria);
    EXPECT_EQ(read.SelectionTarget, asked.SelectionTarget);

    TFrameSelectionCriteria reopened(nullptr, &Units);
    reopened.SetSelectionLine(&Line());
    reopened.SetSelectionInfo(read, TACComponentSelectionType::stSolenoidValve, 0);
    for (const auto& t : typed) {
      EXPECT_EQ((reopened.*t.Target)->text().toStdString(), (Frame.get()->*t.Target)->text().toStdString());
      // Equal texts would also result if both fields were empty and showed their hints, so it is
      // checked separately that a target is really there.
      EXPECT_FALSE((reopened.*t.Target)->IsDefault()) << t.Typed;
    }
    TACLineComponentSelectionInfo askedAgain;
    // Closes the circle from field to request, storage, request, field and request again, so that
    // reopening and saving repeatedly does not shift the target.
    reopened.GetSelectionInfo(askedAgain, TACComponentSelectionType::stSolenoidValve, 0);
    EXPECT_EQ(askedAgain.SelectionCriteria, asked.SelectionCriteria);
    // This target has passed through a field and its unit conversion, which can change the last
    // bits, so a few units of rounding are allowed; the one read straight from storage is compared
    // exactly.
    EXPECT_DOUBLE_EQ(askedAgain.SelectionTarget, asked.SelectionTarget) << "the selection asks for the same";
  }

  // Saved by a version that kept only the chosen criterion's target.
  TDataStorage older(false, "test");
  // The entries are written by hand, since the current save function would add the other targets
  // too. The names are the prefix "SelInfo_" followed by the field's name.
  older.WriteString("Line", "SelInfo_ProductFamily", "");
  SaveSelectionCriteria(TSelectionCriteria::scPressureDrop, older, "Line", "SelInfo_SelectionCriteria");
  // The stored target is in bar, so 0.2 here stands for the same drop as the 20000 Pa the input
  // holds.
  older.WriteDouble("Line", "SelInfo_SelectionTarget", 0.2);
  TACLineComponentSelectionInfo read;
  LoadLineComponentSelectionInfo(read, older, "Line", "SelInfo_");
  // Targets absent from the storage count as not given and must not be reported as load errors, or
  // older projects would open with complaints.
  EXPECT_TRUE(older.LoadErrors().Empty());
  TFrameSelectionCriteria reopened(nullptr, &Units);
  reopened.SetSelectionLine(&Line());
  reopened.SetSelectionInfo(read, TACComponentSelectionType::stSolenoidValve, 0);
  // The original frame still shows the 0.2 bar typed at the start, which serves as the reference
  // for the stored number.
  EXPECT_EQ(reopened.EditSelDP->text().toStdString(), Frame->EditSelDP->text().toStdString());
  EXPECT_TRUE(reopened.EditSelVelocity->IsDefault());
  EXPECT_TRUE(reopened.EditSelDT->IsDefault());
}

} // namespace
} // namespace fp
