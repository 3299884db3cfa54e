// The preference pages inside the dialog: the widgets show what the pages hold and hand the
// user's entries to them, failed checks keep the dialog open on the field to correct, an
// unchanged built-in set closes without a question, and every page has its gallery screen.

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

#include "PreferencePagesTestSupport.h"
#include "app/CPreferencesCompressorPage.h"
#include "app/CPreferencesLinePage.h"
#include "app/CPreferencesOpCondPage.h"
#include "app/CPreferencesPresenter.h"
#include "app/DPreferences.h"
#include "gallery/UAppGallery.h"
#include "app/UPreferencesFields.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "common/TestSupport.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "properties/CRefrigWrapper.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CheckCombo.h"
#include "gallery/UScreenGallery.h"
#include "ui/foundation/UiTestSupport.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

// Temperatures are typed in degC but held in kelvin: 35 typed is 308.15 on the page.
constexpr double ZeroC = 273.15;

// The preferences dialog with every page over a set of the user, shown.
struct PreferencePagesDialog : testing::Test {
  // The order of these members matters. Mine is initialized from Session, and Dialog comes after
  // the session, service list and units it is given, so it is destroyed before them.
  test::TPagesSession Session;
  test::TScriptedUser User;
  TRefrigWrapperList Service;
  TUnitController Units;
  TPreferencesDlg Dialog;
  // Index of the user's set in Session.List(). The tests read it there to see what was really
  // stored, as opposed to what a page holds.
  int Mine = Session.AddUserSet("Mine");

  PreferencePagesDialog() {
    TPreferencesPageContext context = Session.Context(&Units);
    context.Service = &Service;
    Dialog.InitPreferences(context);
    Dialog.show();
    Dialog.activateWindow();
    // Focus and key events need an active window. Without this wait the focus checks in the tests
    // could fail at random.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  }
  // Looks the widget up by object name and type together. A miss is reported with the name but
  // does not stop the test, and null is returned.
  template <class T = TCustomNumericalInput>
  T* Find(const char* Name) const {
    T* widget = Dialog.findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(widget, nullptr) << Name;
    return widget;
  }
  // The cast is unchecked, so T must be the class of the page that Order stands for.
  template <class T>
  T& PageOf(int Order) const {
    return static_cast<T&>(*Dialog.Presenter().PageOfOrder(Order));
  }
  // Types Text into the edit called Name on its page and leaves it with Tab.
  void Type(const char* Name, const char* Text) {
    // A widget on a tab page that is not showing cannot take the focus, so its page is brought to
    // the front first.
    ShowNestedPage(*Dialog.PCMain, Name);
    TCustomNumericalInput* edit = Find(Name);
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Selecting the old text makes the typed keys replace it instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(Text));
    // Tab goes to whichever widget has the focus at that moment. Leaving the edit is what sets off
    // its check, and a refused entry may pull the focus back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  }
  // The caption of the page shown by the page control called Name.
  QString Shown(const char* Name) const {
    auto* tabs = Find<QTabWidget>(Name);
    return tabs->tabText(tabs->currentIndex());
  }
  std::vector<std::string> Texts() const { return test::MessageTexts(User); }
};

// Equal limits are refused, but only when OK is pressed: the single message expected below shows
// that typing 3000 twice raised none.
TEST_F(PreferencePagesDialog, EqualReynoldsNumbersKeepTheDialogOnTheLaminarEdit) {
  // A valid entry on another page, used below to show that a refusal stores nothing from any page.
  Type("EditTAmbient", "35");
  Type("EditReLaminar", "3000");
  Type("EditReTurbulent", "3000");
  EXPECT_DOUBLE_EQ(PageOf<TPreferencesLinePage>(ppoValvesAndLineComponents).Value(TPreferencesLinePage::lfReLaminar),
                   3000.0);
  // Moves away from the faulty field, so that the checks below prove the dialog itself finds the
  // way back through the nested tabs.
  Dialog.PCMain->setCurrentIndex(0);
  QTest::mouseClick(Dialog.OKBtn, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(Dialog.isVisible()) << "the dialog stays open";
  EXPECT_EQ(Dialog.PCMain->tabText(Dialog.PCMain->currentIndex()), "Valves and Line Components");
  EXPECT_EQ(Shown("PCAC"), "Advanced");
  EXPECT_EQ(Shown("PCACAdvanced"), "Default values");
  EXPECT_EQ(QApplication::focusWidget(), Find("EditReLaminar"));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Laminar Reynolds number cannot be larger than turbulent Reynolds number."}));
  const TPreferences& set = Session.List().Items(Mine);
  EXPECT_DOUBLE_EQ(set.FReLaminar, 2000.0) << "nothing stored";
  // 305.15 K is 32 degC, the value from before 35 was typed.
  EXPECT_DOUBLE_EQ(set.FDefOpConditions->AmbientTemperature, 305.15) << "not even the other pages' entries";
  EXPECT_DOUBLE_EQ(PageOf<TPreferencesOpCondPage>(ppoOperatingConditions).Value(TPreferencesOpCondPage::ofTAmbient),
                   ZeroC + 35.0)
      << "which the page keeps";
}

// A lower limit equal to the upper one is refused as well, though the message speaks of "larger".
// After a correction to 95 the same dialog closes and stores both limits.
TEST_F(PreferencePagesDialog, AClosedCapacityWindowKeepsTheDialogOnTheLowerLimit) {
  Type("EditLowerLimit", "100");
  Type("EditUpperLimit", "100");
  Dialog.PCMain->setCurrentIndex(0);
  QTest::mouseClick(Dialog.OKBtn, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(Dialog.isVisible()) << "storing is refused";
  EXPECT_EQ(Dialog.PCMain->tabText(Dialog.PCMain->currentIndex()), "Compressors and condensing units");
  TCustomNumericalInput* lower = Find("EditLowerLimit");
  EXPECT_EQ(QApplication::focusWidget(), lower);
  EXPECT_EQ(lower->selectedText(), lower->text()) << "the entry is selected for typing over";
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Lower limit cannot be larger than higher limit."}));
  EXPECT_DOUBLE_EQ(Session.List().Items(Mine).FMinMatchPct, 90.0) << "nothing stored";

  // Drops the message of the refused attempt, so that the check after the second OK sees only new
  // ones.
  User.Messages.clear();
  Type("EditLowerLimit", "95");
  QTest::mouseClick(Dialog.OKBtn, Qt::LeftButton);
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_TRUE(User.Messages.empty());
  EXPECT_DOUBLE_EQ(Session.List().Items(Mine).FMinMatchPct, 95.0);
  EXPECT_DOUBLE_EQ(Session.List().Items(Mine).FMaxMatchPct, 100.0);
}

// Two ways of handling a bad entry: an efficiency of 0 is refused with a message, while one of 5
// is silently brought down to the upper bound of 1.
TEST_F(PreferencePagesDialog, ValuesAreCorrectedOrRefusedWhereTheyAreTyped) {
  const auto& line = PageOf<TPreferencesLinePage>(ppoValvesAndLineComponents);
  Type("EditDefEtaIs", "0");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"The default isentropic efficiency must be greater than 0."}));
  EXPECT_EQ(Find("EditDefEtaIs")->text(), "0.70") << "the edit keeps its value";
  EXPECT_EQ(QApplication::focusWidget(), Find("EditDefEtaIs")) << "and takes the focus back";
  Type("EditDefEtaIs", "5");
  EXPECT_DOUBLE_EQ(line.Value(TPreferencesLinePage::lfDefEtaIs), 1.0);
  EXPECT_EQ(Find("EditDefEtaIs")->text(), "1.00");
  // The page holds this value as a percentage and the set as a fraction, so the 3 typed here is
  // stored as 0.03.
  Type("EditDeffQAC", "3");
  EXPECT_DOUBLE_EQ(line.Value(TPreferencesLinePage::lfDeffQAC), 3.0);

  // A capacity of 0 is raised to 1 W. The edit shows kW, hence the text 0.001 below.
  Type("EditCapacity", "0");
  EXPECT_DOUBLE_EQ(PageOf<TPreferencesOpCondPage>(ppoOperatingConditions).Value(TPreferencesOpCondPage::ofCapacity), 1.0);
  EXPECT_EQ(Find("EditCapacity")->text(), "0.001") << "1 W in kW";
  // The one message is still the refusal of the efficiency of 0, as the list was not cleared in
  // between.
  EXPECT_EQ(User.Messages.size(), 1u) << "the corrections are silent";

  QTest::mouseClick(Dialog.OKBtn, Qt::LeftButton);
  EXPECT_FALSE(Dialog.isVisible());
  const TPreferences& set = Session.List().Items(Mine);
  EXPECT_DOUBLE_EQ(set.FDefaultEtaIs, 1.0);
  EXPECT_DOUBLE_EQ(set.FDefaultfQ_AC, 0.03);
  EXPECT_DOUBLE_EQ(set.FDefOpConditions->Capacity, 1.0);
}

// The advanced line values read whole and in their own units: a control valve's offset is a
// difference of pressures (psi, not psia), and roughnesses of thousandths of an inch or less do
// not read 0.00.
TEST_F(PreferencePagesDialog, TheAdvancedLineValuesReadWholeInTheirOwnUnits) {
  constexpr double Inch = 0.0254;
  // The units change after the dialog has been built and shown, so the edits and their unit labels
  // have to follow a live change. The checks below count on this set showing psi and inches.
  CreateStandardUnitSet(Units.UnitFamilies(), 2)->ApplyToFamiles(Units.UnitFamilies());
  QApplication::processEvents();
  // The unit is read from the label beside the edit, since the edit's own text holds only the
  // number.
  EXPECT_EQ(Find<TLabeledNumericalInput>("EditDefOffset")->EditLabel()->text(), QStringLiteral("psi"));
  const TPreferences& set = Session.List().Items(Mine);
  struct TCase {
    const char* Name;
    double SI;
  };
  const TCase cases[] = {{"EditDefSteelRoughness", set.FDefaultSteelRoughness},
                         {"EditDefCopperRoughness", set.FDefaultCopperRoughness},
                         {"EditDefStainlessRoughness", set.FDefaultStainlessRoughness}};
  for (const TCase& c : cases) {
    const QString text = Find(c.Name)->text();
    bool number = false;
    const double shown = text.toDouble(&number);
    ASSERT_TRUE(number) << c.Name << ": " << text.toStdString();
    // The allowed error is a thousandth of the value itself, not a fixed amount. For 0.0000254 m,
    // which is 0.001 inch, the text may be off by 0.000001 at most, so a rounded 0.00 fails.
    EXPECT_NEAR(shown, c.SI / Inch, 0.001 * c.SI / Inch) << c.Name << ": " << text.toStdString();
  }
}

// Equal temperatures count as a conflict, and each of the two edits words it from its own side.
// The order of the messages therefore tells which edit raised them.
TEST_F(PreferencePagesDialog, MainAndReducedHotGasAt40Degrees) {
  const char* const reducedAboveMain =
      "Reduced hot gas supply dew point temperature cannot be higher than main hot gas supply temperature";
  const char* const mainBelowReduced =
      "Main hot gas supply temperature cannot be lower than reduced hot gas supply dew point temperature";
  // The main supply is at 40 degC already: leaving the reduced edit at 40 degC warns and the
  // focus goes back to it; leaving it again for the main edit repeats no warning.
  Type("EditTReducedHotgasSupply", "40");
  EXPECT_EQ(QApplication::focusWidget(), Find("EditTReducedHotgasSupply"));
  // Moving the focus here leaves the reduced edit for the second time, silently. Leaving the main
  // edit with Tab then raises the main edit's own message and returns the focus to it.
  Type("EditTMainHotGasSupply", "40");
  EXPECT_EQ(QApplication::focusWidget(), Find("EditTMainHotGasSupply"));
  EXPECT_EQ(Texts(), (std::vector<std::string>{reducedAboveMain, mainBelowReduced}));

  // Going on to another edit must not repeat the warning, although the conflict still stands. Only
  // OK raises it again, once and in the wording of the main edit.
  User.Messages.clear();
  Type("EditTAmbient", "35");
  EXPECT_TRUE(User.Messages.empty());
  Dialog.PCMain->setCurrentIndex(0);
  QTest::mouseClick(Dialog.OKBtn, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(Dialog.isVisible()) << "storing is refused";
  EXPECT_EQ(Shown("PCOpCond"), "Hot gas defrost");
  EXPECT_EQ(QApplication::focusWidget(), Find("EditTMainHotGasSupply"));
  EXPECT_EQ(Texts(), (std::vector<std::string>{mainBelowReduced}));
  const TDefaultOperatingConditions& set = *Session.List().Items(Mine).FDefOpConditions;
  // 288.15 K is 15 degC, the stored value from before 40 was typed.
  EXPECT_DOUBLE_EQ(set.TReducedHotgasSupply, 288.15) << "the set keeps its values";
  EXPECT_DOUBLE_EQ(set.AmbientTemperature, 305.15);
  EXPECT_DOUBLE_EQ(PageOf<TPreferencesOpCondPage>(ppoOperatingConditions).Value(TPreferencesOpCondPage::ofTAmbient),
                   ZeroC + 35.0)
      << "and the page keeps every entry";
}

// Checks both directions: marks made in the tree reach the page's nodes, and changes made by the
// page come back to the tree and the check boxes.
TEST_F(PreferencePagesDialog, TheFamilyTreeAndTheBoxesTellThePage) {
  auto& line = PageOf<TPreferencesLinePage>(ppoValvesAndLineComponents);
  auto* tree = Find<QTreeWidget>("VSTComponents");
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  QTreeWidgetItem* solenoids = tree->topLevelItem(0);
  EXPECT_EQ(solenoids->text(0), "Solenoid valves");
  ASSERT_EQ(solenoids->childCount(), 2);
  // With one of two families unmarked, the group must show a partial mark in the tree and a mixed
  // state on the page.
  solenoids->child(0)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(solenoids->checkState(0), Qt::PartiallyChecked);
  // The page keeps its nodes in a list, where FParent of a family is the index of its group.
  const int group = line.Nodes().Items(line.Nodes().IndexOfFamily(TACComponentSelectionType::stSolenoidValve,
                                                                  "Solenoid C"))
                        .FParent;
  EXPECT_EQ(line.NodeState(group), TCheckState::csMixed);
  // A click on the group passes to its families.
  solenoids->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(line.NodeState(group), TCheckState::csUnchecked);

  QTest::mouseClick(Find<QPushButton>("BtnCommercial"), Qt::LeftButton);
  // The button sets marks as well as clearing them: both solenoid families were unmarked just
  // before, and only the commercial one comes back.
  EXPECT_EQ(solenoids->child(0)->checkState(0), Qt::Checked) << "Solenoid C is commercial";
  EXPECT_EQ(solenoids->child(1)->checkState(0), Qt::Unchecked);
  EXPECT_FALSE(Find<QCheckBox>("CBSteelPipeDIN")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("CBCopperPipeDIN")->isChecked());

  auto* obsolete = Find<QCheckBox>("CBIncludeObsolete");
  ShowNestedPage(*Dialog.PCMain, "CBIncludeObsolete");
  obsolete->click();
  // The items are fetched from the tree again instead of through the earlier pointer, so the
  // checks hold even if the tree was filled anew. The obsolete family joins as a third child, with
  // its name in parentheses.
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 3);
  EXPECT_EQ(tree->topLevelItem(0)->child(2)->text(0), "(Solenoid Old)");
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->checkState(0), Qt::Checked) << "the marks made stay";
  EXPECT_EQ(tree->topLevelItem(0)->child(1)->checkState(0), Qt::Unchecked);
}

// Each part operates a widget and then asks the page object for the result, so a widget that
// changes only its own display would fail.
TEST_F(PreferencePagesDialog, GridsPowerCodesAndCompressorFiltersTellThePages) {
  auto& line = PageOf<TPreferencesLinePage>(ppoValvesAndLineComponents);
  auto* velocities = Find<QTableView>("SGDefVel");
  const QModelIndex cell = velocities->model()->index(1, 4);  // control valves, suction line
  EXPECT_TRUE(velocities->model()->flags(cell) & Qt::ItemIsEditable);
  // setData returns true only if the model accepts the entry. The page's grid uses the same row
  // and column, and the "9" comes back formatted as 9.00.
  EXPECT_TRUE(velocities->model()->setData(cell, QStringLiteral("9"), Qt::EditRole));
  EXPECT_EQ(line.Grids().Text(TSelectionCriteriaGrids::skSubcritical, TSelectionCriteriaGrids::gkVelocity, 1, 4),
            cell.data().toString().toStdString());
  EXPECT_EQ(cell.data().toString(), "9.00");
  EXPECT_FALSE(velocities->model()->flags(velocities->model()->index(5, 4)) & Qt::ItemIsEditable)
      << "expansion valves";

  auto& opCond = PageOf<TPreferencesOpCondPage>(ppoOperatingConditions);
  auto* codes = Find<TCheckedComboBox>("CBPowerCode");
  // Unticks one code through the presenter of the combo box. Code 2 has to stay ticked, so the
  // change touches one entry only.
  codes->Presenter().ItemClicked(1, false);
  EXPECT_FALSE(opCond.PowerCodes().GetChecked(1));
  EXPECT_TRUE(opCond.PowerCodes().GetChecked(2));
  Find<QRadioButton>("RBComp60")->click();
  EXPECT_EQ(opCond.PowerSupply(), TPowerSupply::ps60Hz);
  // After the switch to 60 Hz the combo box must offer the same codes as the page, not a list left
  // over from before.
  EXPECT_EQ(codes->Presenter().Items(), opCond.PowerCodes().Items());

  auto& compressors = PageOf<TPreferencesCompressorPage>(ppoCompressorsAndCondensingUnits);
  ShowNestedPage(*Dialog.PCMain, "CBRefrigeration");
  // This box stands for the MT and LT boxes together: clearing it clears both, and ticking LT
  // alone afterwards leaves it partially checked.
  Find<QCheckBox>("CBRefrigeration")->click();
  EXPECT_FALSE(compressors.Box(TPreferencesCompressorPage::cbRefrigerationMT));
  EXPECT_FALSE(compressors.Box(TPreferencesCompressorPage::cbRefrigerationLT));
  EXPECT_TRUE(compressors.Box(TPreferencesCompressorPage::cbHeating)) << "heating is still an application";
  EXPECT_EQ(Find<QCheckBox>("CBRefrigeration")->checkState(), Qt::Unchecked);
  Find<QCheckBox>("CBRefrigerationLT")->click();
  EXPECT_EQ(Find<QCheckBox>("CBRefrigeration")->checkState(), Qt::PartiallyChecked);
  Find<QRadioButton>("RBShowAll")->click();
  // Without a limit the number of models has no meaning, so its edit is disabled.
  EXPECT_FALSE(Find<QSpinBox>("EditNumLim")->isEnabled());

  // Enter in a spin edit takes its value and moves on, as in the numeric edits.
  Find<QRadioButton>("RBShowLimited")->click();
  auto* count = Find<QSpinBox>("EditNumLim");
  // Works only because the limited choice was made first: a disabled widget cannot take the focus.
  count->setFocus(Qt::TabFocusReason);
  count->selectAll();
  QTest::keyClicks(count, QStringLiteral("25"));
  QTest::keyClick(count, Qt::Key_Return);
  EXPECT_EQ(compressors.NumModelsToShow(), 25);
  EXPECT_NE(QApplication::focusWidget(), count);
  // In a Qt dialog an Enter that a widget does not consume can press the default button, which
  // would close the dialog here.
  EXPECT_TRUE(Dialog.isVisible()) << "Enter closes nothing";
}

// Opening and closing the preferences without touching anything must count as no change for each
// predefined set, with and without the US flag. A value altered merely by passing through the
// pages could show up here as a question.
TEST(PreferencePages, AnUnchangedBuiltInSetOfTheSampleCatalogueClosesWithoutAQuestion) {
  const std::filesystem::path file = test::BuiltFile("PerformanceDB.db3");
  RegisterModelLineComponentClasses();
  RegisterEquationLineComponentClasses();
  InstallPerformanceDBProviders();
  // The component classes and providers are put in place before the load. A failed load ends the
  // test at once, since everything below reads the loaded catalogue.
  ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file.string()));
  test::TScriptedUser user;
  TRefrigWrapperList service;
  for (bool us : {false, true}) {
    // The lambda copies the flag, so each pass creates its predefined sets with a fixed answer to
    // the US question.
    TSessionPreferences preferences({&GetPerformanceDB(), nullptr, {}, {}, {}}, [us] { return us; }, &service);
    preferences.CreatePredefinedPreferences();
    for (int set = 0; set < preferences.List().Count(); ++set) {
      // The set is made current before the presenter is created, so a fresh presenter starts on
      // the set under test.
      preferences.List().SetCurrentPreferencesIdx(set);
      TPreferencesPageContext context;
      context.Session = &preferences;
      context.Service = &service;
      TPreferencesPresenter presenter(context);
      presenter.InitPreferences();
      EXPECT_TRUE(presenter.ApplyOnClose());
      EXPECT_TRUE(user.Messages.empty()) << preferences.List().Items(set).FPreferenceName << (us ? " US" : "");
      // The count stays at the three predefined sets, so closing added no copy of a set it took
      // for changed.
      EXPECT_EQ(preferences.List().Count(), 3);
    }
  }
}

TEST(PreferencePages, EveryPageHasItsGalleryScreen) {
  // The screens are created by name below, so they have to be registered first.
  RegisterAppGalleryScreens();
  TUnitController units;
  TGalleryContext context{units};
  for (const char* name : {"preferences-operating-conditions", "preferences-transcritical",
                           "preferences-hot-gas-defrost", "preferences-line-components", "preferences-default-values",
                           "preferences-calculation-limits", "preferences-selection-criteria",
                           "preferences-compressors"}) {
    std::unique_ptr<QWidget> screen = CreateGalleryScreen(name, context);
    ASSERT_NE(screen, nullptr) << name;
    // The size hint comes from the layout without showing the screen. A hint this wide rules out
    // an empty page.
    EXPECT_GT(screen->sizeHint().width(), 600) << name;
  }
}

} // namespace
} // namespace fp
