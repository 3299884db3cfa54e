// The dialogs' wiring: each widget shows what its presenter says and hands the user's actions
// to it. The rules themselves are tested on the presenters.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "ui/foundation/CImagesDataModule.h"
#include "AppTestSupport.h"
#include "app/CPreferencesGeneralPage.h"
#include "app/DManageRatingConditions.h"
#include "app/DNewName.h"
#include "app/DNewRating.h"
#include "app/DPreferences.h"
#include "app/DUnits.h"
#include "gallery/UAppGallery.h"
#include "properties/CRefrigWrapper.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/CNumericalLabel.h"
#include "gallery/UScreenGallery.h"
#include "units/CUnitController.h"
#include "properties/UPhysicalUnits.h"

namespace fp {
namespace {


// Focus and typed keys belong to the active window, so the tests that check them wait here until
// the window has become active. Running out of time fails the test but does not stop it.
void ShowActive(QWidget& Window) {
  Window.show();
  Window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
}

// Follows one refused and one accepted check through the whole dialog: the message, the page
// brought to the front, the focused field, and what reaches the stored set.
TEST(PreferencesDlg, AFailedCheckKeepsTheDialogOpenOnThePageWithTheFieldFocused) {
  test::TTestSession session;
  test::TScriptedUser user;
  TRefrigWrapperList service;
  const int mine = session.AddUserSet("Mine");
  // The set must be current before InitPreferences, which takes the title and the values to edit
  // from it.
  session.List().SetCurrentPreferencesIdx(mine);
  // Filled in through the factory while InitPreferences builds the page, so it may be used only
  // after that call.
  test::TReynoldsPage* page = nullptr;
  TPreferencesDlg dialog;
  TPreferencesPageContext context;
  context.Session = &session.Preferences;
  context.Service = &service;
  dialog.InitPreferences(context, {test::ReynoldsPageFactory(&page)});
  ShowActive(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Preferences [Mine]");
  ASSERT_EQ(dialog.PCMain->count(), 3);
  EXPECT_EQ(dialog.PCMain->tabText(1), "Valves and Line Components");

  // Equal numbers are already refused: 3000 against 3000 fails, while 3000 against 3500 passes
  // further down.
  page->Laminar = 3000.0;
  page->Turbulent = 3000.0;
  QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
  EXPECT_EQ(dialog.PCMain->currentIndex(), 1);
  // The failing field lies under three levels of tabs: the main page, "Advanced" and "Default
  // values". Each has to be brought to the front for the user to see it. A wrong widget type gives
  // null, and the assertion then stops the test before it is used.
  auto* pageView = qobject_cast<QTabWidget*>(dialog.PageView(dialog.PCMain->currentIndex()));
  ASSERT_NE(pageView, nullptr);
  EXPECT_EQ(pageView->tabText(pageView->currentIndex()), "Advanced");
  auto* advanced = qobject_cast<QTabWidget*>(pageView->currentWidget());
  ASSERT_NE(advanced, nullptr);
  EXPECT_EQ(advanced->tabText(advanced->currentIndex()), "Default values");
  auto* laminar = dialog.findChild<QLineEdit*>(QStringLiteral("EditReLaminar"));
  EXPECT_EQ(dialog.focusWidget(), laminar) << "the laminar edit has the focus";
  ASSERT_EQ(user->Messages.size(), 1u);
  EXPECT_EQ(user->Messages[0].Text, "Laminar Reynolds number cannot be larger than turbulent Reynolds number.");
  // The 2000 of the set is still there, so the check comes before anything is written.
  EXPECT_EQ(session.List().Items(mine).FReLaminar, 2000.0) << "nothing stored";

  // Laminar and turbulent are still both 3000 here, so closing is refused just as OK was.
  dialog.close();
  EXPECT_TRUE(dialog.isVisible()) << "the close box runs the same checks";
  page->Turbulent = 3500.0;
  // Closing the window stores the values instead of dropping them: 3000 and 3500 are in the set
  // afterwards without another click on OK.
  dialog.close();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(session.List().Items(mine).FReLaminar, 3000.0);
  EXPECT_EQ(session.List().Items(mine).FReTurbulent, 3500.0);
}

TEST(PreferencesDlg, TheListOfSetsAndItsButtons) {
  test::TTestSession session;
  test::TScriptedUser user;
  TRefrigWrapperList service;
  // Added but not made current, so the dialog opens on row 0 and "Mine" is the last of four rows,
  // row 3.
  session.AddUserSet("Mine");
  TPreferencesDlg dialog;
  TPreferencesPageContext context;
  context.Session = &session.Preferences;
  context.Service = &service;
  dialog.InitPreferences(context, {});
  ASSERT_EQ(dialog.LBPreferences->count(), 4);
  EXPECT_EQ(dialog.LBPreferences->currentRow(), 0);
  EXPECT_FALSE(dialog.BtnRenamePreferences->isEnabled());
  EXPECT_FALSE(dialog.BtnAddPreferences->isEnabled());
  QTest::keyClicks(dialog.EditPreferencesName, "X");
  EXPECT_TRUE(dialog.BtnAddPreferences->isEnabled());

  // Choosing a row makes that set current in the session at once, without OK. The "X" typed into
  // the name field does not count as a change worth a question.
  dialog.LBPreferences->setCurrentRow(3);
  EXPECT_TRUE(user->Messages.empty());
  EXPECT_EQ(session.List().CurrentPreferencesIdx(), 3);
  EXPECT_EQ(dialog.windowTitle(), "Preferences [Mine]");
  EXPECT_EQ(dialog.EditPreferencesName->text(), "Mine");
  EXPECT_TRUE(dialog.BtnDeletePreferences->isEnabled());
  EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("EditRefProp"))->isEnabled() == false)
      << "the REFPROP folder is usable only with REFPROP chosen";
  dialog.findChild<QRadioButton*>(QStringLiteral("RBRefProp"))->setChecked(true);
  EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("EditRefProp"))->isEnabled());
  dialog.findChild<QRadioButton*>(QStringLiteral("RBTranscritical"))->setChecked(true);
  // Read from the presenter's page and not from the radio button, which shows that the click got
  // past the widget. The cast relies on ppoGeneral being the order of the general page.
  EXPECT_EQ(static_cast<TPreferencesGeneralPage*>(dialog.Presenter().PageOfOrder(ppoGeneral))->CurSystem(), 3);
  auto* pages = dialog.findChild<QListWidget*>(QStringLiteral("CLBProductPages"));
  ASSERT_EQ(pages->count(), 5);
  pages->item(2)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(static_cast<TPreferencesGeneralPage*>(dialog.Presenter().PageOfOrder(ppoGeneral))->Lines()[2].Checked,
            false);

  // A set with entries on its pages: Cancel keeps the list on it.
  user->Choices = {2};
  // Cancel has to bring the list back from row 1 to row 3, which is a change of row as well. The
  // single message shows that this way back does not ask again.
  dialog.LBPreferences->setCurrentRow(1);
  EXPECT_EQ(user->Messages.size(), 1u);
  EXPECT_EQ(dialog.LBPreferences->currentRow(), 3);
  EXPECT_EQ(session.List().CurrentPreferencesIdx(), 3);
}

// A unit picked in a row goes to the presenter at once and is found in the list of sets after OK.
TEST(UnitsDlg, RowsFollowThePresenter) {
  TUnitController units;
  TUnitConvSetList sets{units.UnitFamilies(), "", "2.0.0.500", 1, false};
  auto mine = CreateStandardUnitSet(units.UnitFamilies(), 0);
  // The set is created as a standard one and turned into a user's set, the kind whose changes are
  // kept without a question.
  mine->SetStandardSet(false);
  mine->SetUnitSetName("Mine");
  // The list takes over the set and mine is empty afterwards, so the set is reached through its
  // index 3 from here on.
  sets.SetCurrentUnitSetIdx(sets.Add(std::move(mine)));
  test::TScriptedUser user;
  TUnitsDlg dialog;
  dialog.InitUnitSets(units.UnitFamilies(), sets);
  // Selectors and presenter rows match one to one in the same order, which lets the first selector
  // be checked against row 0 below.
  ASSERT_EQ(dialog.FUnitSelectors.size(), dialog.Presenter().Rows().size());
  EXPECT_EQ(dialog.windowTitle(), "Units [Mine]");
  EXPECT_EQ(dialog.LBUnitSets->count(), 4);
  EXPECT_EQ(dialog.LBUnitSets->currentRow(), 3);
  EXPECT_EQ(dialog.EditUnitSetName->text(), "Mine");

  QComboBox* first = dialog.FUnitSelectors.front();
  // Picks an entry other than the current one, 1 if 0 is shown and otherwise 0, because a combo
  // box reports no change when its index stays the same.
  const int other = first->currentIndex() == 0 ? 1 : 0;
  first->setCurrentIndex(other);
  EXPECT_EQ(dialog.Presenter().ShownUnit(0), other);
  dialog.OKBtn->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(sets.Items(3).GetSelectedUnit(dialog.Presenter().Rows().front().Family), other);
  EXPECT_TRUE(user->Messages.empty()) << "a user set keeps its changes without a question";
}

TEST(NewRatingDlg, TheReturnGasTemperatureGivesTheSuperheatAndIsChecked) {
  TUnitController units;
  test::TScriptedUser user;
  TRating rating;
  rating.TrgtDefined = true;
  // Evaporation at -10 °C and return gas at 20 °C give the superheat of 30 K expected below: 20 -
  // (-10) = 30.
  rating.Te = ZeroCelsius - 10.0;
  rating.Trgt = ZeroCelsius + 20.0;
  // Declared before the dialog that works on it, so it is destroyed after the dialog.
  TNewRatingPresenter presenter;
  presenter.SetRating(rating, false, true, nullptr);
  TNewRatingDlg dialog(&units);
  dialog.SetPresenter(presenter);
  ShowActive(dialog);
  EXPECT_EQ(dialog.windowTitle(), "New Rating Condition");
  EXPECT_EQ(dialog.LblTc->text(), "Ambient temperature:");
  EXPECT_TRUE(dialog.RBRGT->isChecked());
  EXPECT_FALSE(dialog.EditDTsh->isEnabled());
  EXPECT_NEAR(dialog.EditDTsh->ValueInSI(), 30.0, 1e-6);
  EXPECT_EQ(dialog.EditDTsh->text(), "30.0");
  EXPECT_EQ(dialog.EditDTsh->EditLabel()->text(), "K");

  // -12 °C typed as return gas temperature: refused on OK, the field gets the focus.
  dialog.EditRGT->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  // Typing replaces the selected text, so the field holds just "-12" and not the old number with
  // something added.
  dialog.EditRGT->selectAll();
  QTest::keyClicks(dialog.EditRGT, "-12");
  // -12 °C lies below the -10 °C of evaporation and would mean a superheat of -2 K. The value
  // still reaches the presenter, since only OK checks it.
  QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_NEAR(presenter.Value(TNewRatingPresenter::rfRGT), ZeroCelsius - 12.0, 1e-9) << "the typed value was taken";
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.focusWidget(), dialog.EditRGT);
  ASSERT_EQ(user->Messages.size(), 1u);
  EXPECT_EQ(user->Messages[0].Text, "Evaporating temperature larger than return gas temperature!");

  // Switching the definition swaps which field can be edited. The refused -12 °C no longer defines
  // the condition, so it does not block OK any more.
  dialog.RBDTsh->setChecked(true);
  EXPECT_TRUE(dialog.EditDTsh->isEnabled());
  EXPECT_FALSE(dialog.EditRGT->isEnabled());
  QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted) << "defined by its superheat the condition is accepted";
}

TEST(ManageRatingConditionsDlg, TheTreeShowsMarksAndPassesClicksOn) {
  TUnitController units;
  test::TScriptedUser user;
  TRatingCategories ratings;
  for (const char* name : {"LT", "MT"}) {
    auto rating = std::make_unique<TRating>();
    rating->Category = "EN 12900";
    rating->Name = name;
    rating->UserRating = false;
    // Only "LT" starts enabled, so the category above the two ratings is neither on nor off and
    // shows the partial mark.
    rating->Enabled = std::string(name) == "LT";
    ratings.AddRating(std::move(rating));
  }
  TManageRatingConditionsDlg dialog(&units);
  dialog.SetRatings(ratings, false);
  ASSERT_EQ(dialog.VSTConditions->topLevelItemCount(), 1);
  QTreeWidgetItem* category = dialog.VSTConditions->topLevelItem(0);
  EXPECT_EQ(category->text(0), "EN 12900");
  ASSERT_EQ(category->childCount(), 2);
  EXPECT_EQ(category->checkState(0), Qt::PartiallyChecked);
  EXPECT_TRUE(category->isExpanded());
  EXPECT_FALSE(dialog.BtnEditCondition->isEnabled());

  category->setCheckState(0, Qt::Checked);
  EXPECT_EQ(category->child(1)->checkState(0), Qt::Checked) << "a category passes its mark to its ratings";
  dialog.VSTConditions->setCurrentItem(category->child(0));
  // Both sides are the same object, so the presenter hands out the rating in the collection and
  // not a copy.
  EXPECT_EQ(dialog.Presenter().CurrentRating(), ratings.GetRating("EN 12900", "LT"));
  EXPECT_FALSE(dialog.BtnDeleteCondition->isEnabled()) << "a condition of the database";
  // The loop above sets no evaporating temperature, so the label shows the 263.15 K, or -10 °C, of
  // a rating left as created.
  EXPECT_NEAR(dialog.LblTeValue->ValueInSI(), 263.15, 1e-9);
  dialog.OKBtn->click();
  // "MT" was added disabled and was marked only through its category, so this shows the mark
  // reaching the collection after OK.
  EXPECT_TRUE(ratings.GetRating("EN 12900", "MT")->Enabled);
}

TEST(NewNameDlg, OKTakesTheNameAndCancelEnds) {
  for (bool ok : {true, false}) {
    TNewNameDlg dialog;
    dialog.SetPrompt("Name unit set", "Name", "My unit set");
    EXPECT_EQ(dialog.windowTitle(), "Name unit set");
    EXPECT_EQ(dialog.LblName->text(), "Name");
    EXPECT_EQ(dialog.Name(), "My unit set");
    dialog.EditName->setText("Cellar");
    (ok ? dialog.OKBtn : dialog.CancelBtn)->click();
    EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    // The name is read from the field even after Cancel, so a caller has to look at the result
    // before using it.
    EXPECT_EQ(dialog.Name(), "Cellar");
  }
}

TEST(AppGallery, EveryScreenIsBuiltFromItsSamples) {
  // A gallery screen installs the program's pictures when none are there: the process-wide
  // module is left as this test found it, for the tests that run after it.
  struct TPicturesAsFound {
    // Read before a screen is built. Declared first in the test, the object is destroyed last, and
    // its destructor also runs when an assertion leaves the test early.
    bool Had = ImagesDataModuleExists();
    ~TPicturesAsFound() {
      if (!Had)
        SetImagesDataModule(nullptr);
    }
  } picturesAsFound;
  // Screens are created by name, so they have to be registered before the loop asks for them.
  RegisterAppGalleryScreens();
  TUnitController units;
  TGalleryContext context{units};
  for (const char* name : {"units", "rating-conditions", "new-rating", "preferences", "preferences-equations", "new-name"}) {
    std::unique_ptr<QWidget> screen = CreateGalleryScreen(name, context);
    ASSERT_NE(screen, nullptr) << name;
    // A width above 100 pixels is a rough sign that the screen has content.
    EXPECT_GT(screen->sizeHint().width(), 100) << name;
  }
}

} // namespace
} // namespace fp
