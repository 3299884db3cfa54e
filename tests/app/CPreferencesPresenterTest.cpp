/*
 * Runs the preferences presenter against a scripted user and a test session. A test puts entries
 * on the pages, scripts the answers, calls a presenter action, then compares the messages shown
 * with what the session's list of sets now holds. The pages read a set when the dialog is
 * initialised, so a set must be made current before a dialog is opened over it. The later tests
 * send a REFPROP choice down the same close path, then work on the equations and general pages
 * directly.
 */
#include "app/CPreferencesPresenter.h"

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/CPreferencesEquationsPage.h"
#include "app/CPreferencesGeneralPage.h"
#include "common/TestSupport.h"
#include "properties/CRefpropEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/CUnavailableEquations.h"

namespace fp {
namespace {

// Indexes into the session's list, which starts with three built-in sets; the first set a test
// adds therefore gets index 3.
constexpr int AllApplications = 0, Industrial = 2;

const char* const SaveChanges = "Save changes?";

// The presenter works through pointers to Session and Service, so both are declared ahead of it
// and are destroyed after it.
struct PreferencesPresenter : testing::Test {
  test::TTestSession Session;
  test::TScriptedUser User;
  TRefrigWrapperList Service;
  // Filled in by the page factory, which gets this pointer's address; it refers to the page of the
  // dialog opened last.
  test::TReynoldsPage* Reynolds = nullptr;
  std::unique_ptr<TPreferencesPresenter> Presenter;
  std::vector<std::pair<int, TPreferencesCheckFailure>> Failures;
  bool Writable = true;

  PreferencesPresenter() { Open(); }

  // A fresh dialog over the session's current set.
  void Open() {
    TPreferencesPageContext context;
    context.Session = &Session.Preferences;
    context.Service = &Service;
    Presenter = std::make_unique<TPreferencesPresenter>(
        context, std::vector<TPreferencesPageFactory>{test::ReynoldsPageFactory(&Reynolds)});
    Presenter->SettingsWritable = [this] { return Writable; };
    Presenter->OnCheckFailed = [this](int Page, const TPreferencesCheckFailure& F) { Failures.push_back({Page, F}); };
    Presenter->InitPreferences();
  }
  // The cast is unchecked: it relies on the ppoGeneral slot holding the general page. Fetch the
  // page anew after Open, because that replaces the presenter and its pages.
  TPreferencesGeneralPage& General() const {
    return static_cast<TPreferencesGeneralPage&>(*Presenter->PageOfOrder(ppoGeneral));
  }
  TPreferencesEquationsPage& Equations() const {
    return static_cast<TPreferencesEquationsPage&>(*Presenter->PageOfOrder(ppoRefrigerantEquations));
  }
  TPreferences& Current() { return *Session.List().CurrentPreferences(); }
  // Message texts in the order shown. They add up over the whole test, so a test that checks a
  // second action clears User->Messages first.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& message : User.Messages)
      texts.push_back(message.Text);
    return texts;
  }
  // The index is set first because the new dialog loads its pages from the set that is current
  // when it opens.
  void MakeCurrent(int Index) {
    Session.List().SetCurrentPreferencesIdx(Index);
    Open();
  }
};

TEST_F(PreferencesPresenter, PagesInOrderAndTheListOfSets) {
  ASSERT_EQ(Presenter->PageCount(), 3);
  EXPECT_EQ(Presenter->Page(0).Caption(), "General");
  EXPECT_EQ(Presenter->Page(1).Caption(), "Valves and Line Components") << "a registered page between the dialog's own";
  EXPECT_EQ(Presenter->Page(2).Caption(), "Refrigerant equations");
  EXPECT_EQ(Presenter->SetNames(),
            (std::vector<std::string>{"All applications", "Commercial applications", "Industrial applications"}));
  EXPECT_EQ(Presenter->Caption(), "Preferences [All applications]");
  EXPECT_EQ(Presenter->NameText(), "") << "a built-in set: the name field stays empty";
  EXPECT_FALSE(Presenter->AddEnabled());
  EXPECT_FALSE(Presenter->RenameEnabled());
  Presenter->SetNameText("Mine");
  EXPECT_TRUE(Presenter->AddEnabled());
  EXPECT_DOUBLE_EQ(Reynolds->Turbulent, Current().FReTurbulent) << "pages are loaded from the current set";
}

TEST_F(PreferencesPresenter, AnUnchangedBuiltInSetClosesWithoutAQuestion) {
  EXPECT_TRUE(Presenter->ApplyOnClose());
  EXPECT_TRUE(User->Messages.empty());
  EXPECT_EQ(Session.List().Count(), 3);
}

TEST_F(PreferencesPresenter, AChangedBuiltInSetBecomesANewSetOfTheUser) {
  // Save answers the yes/no question. Name answers the name prompt: an empty string accepts it
  // without typing, while nullopt cancels it. Closes is the expected result of ApplyOnClose. In
  // Shown, "Name|My preferences" is the prompt together with its default text.
  struct Case {
    bool Save;
    std::optional<std::string> Name;
    bool Writable;
    bool Closes;
    std::vector<std::string> Shown;
    const char* Why;
  } cases[] = {
      {true, std::string(""), true, true, {SaveChanges, "Name|My preferences"}, "Yes, no name typed: the default"},
      {false, std::nullopt, true, true, {SaveChanges}, "No drops the entries"},
      {true, std::nullopt, true, false, {SaveChanges, "Name|My preferences"}, "Cancel on the name keeps it open"},
      {true,
       std::string("Site"),
       false,
       true,
       {SaveChanges,
        "Note: your system does not allow storing settings.\nWhen you exit Frostplanner, your changes\nwill be lost.",
        "Name|My preferences"},
       "limited mode warns first"},
  };
  for (const Case& c : cases) {
    // A session per case, because two of the cases add a set and the count has to start from three
    // each time.
    test::TTestSession session;
    test::TScriptedUser user;
    session.List().SetCurrentPreferencesIdx(Industrial);
    TPreferencesPageContext context;
    context.Session = &session.Preferences;
    context.Service = &Service;
    TPreferencesPresenter presenter(context, {});
    presenter.SettingsWritable = [&c] { return c.Writable; };
    presenter.InitPreferences();
    auto& general = static_cast<TPreferencesGeneralPage&>(*presenter.PageOfOrder(ppoGeneral));
    // Radio button 3 is stTranscritical, while the built-in industrial set holds stPump, radio
    // button 1. The entries now differ from the set, which is what brings up the question.
    general.SetCurSystem(3);
    user->Answers = {c.Save};
    user->Texts = {c.Name};
    EXPECT_EQ(presenter.ApplyOnClose(), c.Closes) << c.Why;
    std::vector<std::string> shown;
    for (const auto& message : user->Messages)
      shown.push_back(message.Text);
    EXPECT_EQ(shown, c.Shown) << c.Why;
    const TPreferences& industrial = session.List().Items(Industrial);
    EXPECT_EQ(industrial.FSystemType, TSystemType::stPump) << c.Why << ": the built-in set is untouched";
    // Dropped entries and a cancelled name both leave just the three built-in sets, yet the first
    // closes the dialog and the second keeps it open.
    if (!c.Save || !c.Name) {
      EXPECT_EQ(session.List().Count(), 3) << c.Why;
      continue;
    }
    ASSERT_EQ(session.List().Count(), 4) << c.Why;
    const TPreferences& added = session.List().Items(3);
    EXPECT_EQ(session.List().CurrentPreferencesIdx(), 3) << c.Why;
    EXPECT_EQ(added.FPreferenceName, c.Name->empty() ? "My preferences" : *c.Name);
    EXPECT_TRUE(added.FCanDelete);
    EXPECT_EQ(added.FSystemType, TSystemType::stTranscritical);
    EXPECT_EQ(added.FCopperPipeANSI, industrial.FCopperPipeANSI) << "what no page shows carries over from the set";
    // Pins the value as well as the equality above: the new set starts from the industrial set's
    // values, then takes the entries of the pages.
    EXPECT_FALSE(added.FCopperPipeANSI);
    EXPECT_EQ(presenter.Caption(), "Preferences [" + added.FPreferenceName + "]");
  }
}

TEST_F(PreferencesPresenter, AFailedCheckStoresNothingAndKeepsTheDialogOpen) {
  MakeCurrent(Session.AddUserSet("Mine"));
  const TSystemType system = Current().FSystemType;
  const double laminar = Current().FReLaminar;
  // Entries on two pages: the refusal by the Reynolds page must also hold back what the general
  // page would have stored.
  General().SetCurSystem(2);
  General().SetLineChecked(0, false);
  // Equal limits are refused too: 3000 against 3000 fails here, while 3000 against 4000 passes
  // below.
  Reynolds->Laminar = 3000.0;
  Reynolds->Turbulent = 3000.0;

  EXPECT_FALSE(Presenter->ApplyOnClose());
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_EQ(Failures[0].first, 1) << "the page that holds the Reynolds numbers";
  EXPECT_EQ(Failures[0].second.FocusControl, "EditReLaminar");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Laminar Reynolds number cannot be larger than turbulent Reynolds number."});
  EXPECT_EQ(User->Messages[0].Kind, TMessageKind::mkError);
  EXPECT_EQ(Current().FSystemType, system) << "nothing of the pages is stored";
  EXPECT_EQ(Current().FReLaminar, laminar);
  EXPECT_TRUE(Current().FProductPages.Items(0).FChecked) << "not even the product pages";
  EXPECT_EQ(General().CurSystem(), 2) << "the entries stay on the pages";

  // Correcting the one limit is enough. The second attempt stores the entries made before the
  // first, so stGravity comes from radio button 2 chosen above.
  Reynolds->Turbulent = 4000.0;
  EXPECT_TRUE(Presenter->ApplyOnClose());
  EXPECT_EQ(Current().FSystemType, TSystemType::stGravity);
  EXPECT_EQ(Current().FReLaminar, 3000.0);
  EXPECT_EQ(ModelSettings().ReTurbulentLimit, 4000.0) << "applying publishes the set's values to the calculations";
}

TEST_F(PreferencesPresenter, AFailedCheckOnABuiltInSetAsksNothing) {
  // The dialog is on the built-in set at index 0. The check comes before the save question, so
  // entries that fail it cannot lead to a new set.
  Reynolds->Laminar = 5000.0;
  EXPECT_FALSE(Presenter->ApplyOnClose());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Laminar Reynolds number cannot be larger than turbulent Reynolds number."});
  EXPECT_EQ(Session.List().Count(), 3);
}

TEST_F(PreferencesPresenter, ChoosingAnotherSetWithEntriesOnThePagesAsksFirst) {
  // Answer is the choice given to the three-way question: 0 is Yes, 1 is No and 2 is Cancel.
  // Current is the set expected to be selected afterwards, where 3 is the user's set.
  struct Case {
    int Answer;
    int Current;
    bool Stored;
    const char* Why;
  } cases[] = {
      {0, AllApplications, true, "Yes stores the entries into the user's set, then switches"},
      {1, AllApplications, false, "No drops them"},
      {2, 3, false, "Cancel stays with the entries"},
  };
  const int mine = Session.AddUserSet("Mine");
  for (const Case& c : cases) {
    // The Yes case stores stPump in this set, so the type is put back before the pages are loaded
    // again. stDry shows as radio button 0, which makes choosing button 1 a change.
    Session.List().Items(mine).FSystemType = TSystemType::stDry;
    MakeCurrent(mine);
    General().SetCurSystem(1);
    User->Choices = {c.Answer};
    Presenter->SetClicked(AllApplications);
    EXPECT_EQ(Texts(), std::vector<std::string>{SaveChanges}) << c.Why;
    EXPECT_EQ(Presenter->SelectedSet(), c.Current) << c.Why;
    EXPECT_EQ(Session.List().Items(mine).FSystemType, c.Stored ? TSystemType::stPump : TSystemType::stDry) << c.Why;
    EXPECT_EQ(General().CurSystem(), c.Current == mine ? 1 : 0) << c.Why << ": the pages show the chosen set";
    User->Messages.clear();
  }
  // Nothing entered: no question.
  Presenter->SetClicked(mine);
  EXPECT_TRUE(User->Messages.empty());
  EXPECT_EQ(Presenter->SelectedSet(), mine);
  EXPECT_EQ(Presenter->NameText(), "Mine");
  EXPECT_TRUE(Presenter->DeleteEnabled());
}

TEST_F(PreferencesPresenter, EntriesOnABuiltInSetGoToANewSetBeforeTheSwitch) {
  General().SetCurSystem(3);
  // Switching sets offers Cancel as well, so its question is scripted through Choices, whereas
  // closing over a changed built-in set takes a yes/no from Answers.
  User->Choices = {0};
  User->Texts = {std::string("Booster")};
  Presenter->SetClicked(Industrial);
  EXPECT_EQ(Texts(), (std::vector<std::string>{SaveChanges, "Name|My preferences"}));
  ASSERT_EQ(Session.List().Count(), 4);
  EXPECT_EQ(Session.List().Items(3).FPreferenceName, "Booster");
  EXPECT_EQ(Session.List().Items(3).FSystemType, TSystemType::stTranscritical);
  EXPECT_EQ(Presenter->SelectedSet(), Industrial);
}

TEST_F(PreferencesPresenter, AddingUnderTheNameOfAUserSet) {
  const int mine = Session.AddUserSet("Mine");
  MakeCurrent(mine);
  EXPECT_EQ(Presenter->NameText(), "Mine");
  General().SetCurSystem(2);

  // The name field still holds Mine, which is taken, so Add asks about overwriting. Choice 2
  // cancels, and the entry of button 2 stays on the page for the next attempt.
  User->Choices = {2};
  Presenter->AddClicked();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Overwrite existing preferences:\n    Mine?"});
  EXPECT_EQ(Session.List().Count(), 4) << "Cancel leaves the list as it was";

  User->Messages.clear();
  // Choice 1 declines the overwriting and leads to a name prompt that starts from Mine. The set
  // saved under the new name gets index 4 and is selected.
  User->Choices = {1};
  User->Texts = {std::string("Mine too")};
  Presenter->AddClicked();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Overwrite existing preferences:\n    Mine?", "Name|Mine"}));
  ASSERT_EQ(Session.List().Count(), 5);
  EXPECT_EQ(Session.List().Items(4).FPreferenceName, "Mine too");
  EXPECT_EQ(Session.List().Items(4).FSystemType, TSystemType::stGravity);
  EXPECT_EQ(Presenter->SelectedSet(), 4);
  EXPECT_EQ(Presenter->NameText(), "Mine too");
}

TEST_F(PreferencesPresenter, RenameAndDelete) {
  Session.AddUserSet("Mine");
  const int second = Session.AddUserSet("Second");
  MakeCurrent(second);
  // Three replies for one RenameClicked, because a refused name opens the prompt again with that
  // name as its default. The first matches a built-in set and the second the set Mine, both
  // without regard to letter case; the third is free and is stored without its outer blanks.
  User->Texts = {std::string("industrial APPLICATIONS"), std::string("mine"), std::string(" Backup ")};
  Presenter->RenameClicked();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Name|Second", "You cannot overwrite one of the predefined preference sets",
                                               "Name|industrial APPLICATIONS",
                                               "A preference set with the specified name already exists!", "Name|mine"}));
  EXPECT_EQ(Current().FPreferenceName, "Backup");
  EXPECT_EQ(Presenter->Caption(), "Preferences [Backup]");

  User->Messages.clear();
  User->Answers = {true};
  Presenter->DeleteClicked();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Are you sure you want to delete:\nBackup"});
  EXPECT_EQ(Presenter->SelectedSet(), 3) << "the set before the deleted one becomes current";
  User->Answers = {true};
  Presenter->DeleteClicked();
  // From index 4 the selection moved to 3 and now to 2. That is a built-in set, for which deleting
  // is switched off.
  EXPECT_EQ(Presenter->SelectedSet(), Industrial);
  EXPECT_EQ(Session.List().Count(), 3);
  EXPECT_FALSE(Presenter->DeleteEnabled());
}

// The REFPROP folder of a set whose library cannot be loaded: the message, and the set stored
// with the built-in equations.
struct RefpropFolder : PreferencesPresenter {
  test::TempDir Folder;
  // RefpropPath gives access to a shared string that applying a set changes. The destructor puts
  // the saved value back so that later tests do not inherit a temporary folder.
  std::string SavedPath = RefpropPath();
  ~RefpropFolder() override { RefpropPath() = SavedPath; }
};

// A dialog over the user's set "Mine" with REFPROP chosen in Folder, over the property service
// Service.
struct TRefpropDialog {
  // Makes the user's set current before the presenter is initialised, then puts the REFPROP choice
  // on the page. The set itself is written when a test calls ApplyOnClose.
  TRefpropDialog(TRefrigWrapperList& Service, const std::string& Folder) {
    Session.List().SetCurrentPreferencesIdx(Mine);
    TPreferencesPageContext context;
    context.Session = &Session.Preferences;
    context.Service = &Service;
    Presenter = std::make_unique<TPreferencesPresenter>(context, std::vector<TPreferencesPageFactory>{});
    Presenter->InitPreferences();
    Equations().SetRefpropChosen(true);
    Equations().SetRefpropFolder(Folder);
  }
  TPreferencesEquationsPage& Equations() const {
    return static_cast<TPreferencesEquationsPage&>(*Presenter->PageOfOrder(ppoRefrigerantEquations));
  }
  const TPreferences& Stored() { return Session.List().Items(Mine); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& message : User.Messages)
      texts.push_back(message.Text);
    return texts;
  }

  test::TScriptedUser User;
  test::TTestSession Session;
  // The initialiser uses Session, so this has to stay declared after it; the constructor body then
  // relies on the index.
  int Mine = Session.AddUserSet("Mine");
  std::unique_ptr<TPreferencesPresenter> Presenter;
};

const char* const RefpropRefused =
    "NIST REFPROP refrigerant equations could not be loaded.\nASERCOM refrigerant equations are used instead.";

TEST_F(RefpropFolder, AFolderWithoutTheLibraryFallsBackToTheBuiltInEquations) {
  // Runs once with no refrigerant wrapper in use and once with one already made, since the
  // fallback has to reach an existing wrapper too.
  for (bool withWrapper : {false, true}) {
    TRefrigWrapperList service;
    std::optional<TRefrigWrapperHandle> wrapper;
    if (withWrapper)
      wrapper.emplace(service.CreateRefrigerantWrapper());
    TRefpropDialog dialog(service, Folder.Path().string() + "/");
    // A library that does not load is no failed check: the dialog closes, and the set is stored
    // with resASEREP in place of the choice. The folder is kept all the same.
    EXPECT_TRUE(dialog.Presenter->ApplyOnClose());
    EXPECT_EQ(dialog.Shown(), std::vector<std::string>{RefpropRefused});
    EXPECT_EQ(dialog.User.Messages[0].Kind, TMessageKind::mkError);
    EXPECT_EQ(dialog.Stored().FRefrigerantEquationSet, TRefrigerantEquationSet::resASEREP);
    EXPECT_EQ(dialog.Stored().FRefpropPath, Folder.Path().string()) << "without the trailing delimiter";
    EXPECT_EQ(RefpropPath(), Folder.Path().string());
    if (withWrapper) {
      EXPECT_EQ((*wrapper)->EquationSet(), TRefrigerantEquationSet::resASEREP) << "the wrapper fell back";
    }

    dialog.Presenter->InitPreferences();
    EXPECT_FALSE(dialog.Equations().RefpropChosen()) << "reopening shows the built-in equations";
  }
}

// A REFPROP calculator that loaded (or failed with an error text of its own).
class TStandInRefprop : public TUnavailableEquations {
public:
  // FLoaded belongs to the base class, so it cannot be set in the initialiser list and is assigned
  // in the body.
  TStandInRefprop(bool Loaded, std::string Error) : FError(std::move(Error)) { FLoaded = Loaded; }
  std::string GetLastErrStr() override { return FError; }

private:
  std::string FError;
};

TEST_F(RefpropFolder, TheLibrarysOwnErrorAndASuccessfulLoad) {
  // The blanks around the error text check that it is trimmed before it goes into the message.
  // With a successful load nothing is shown and the choice is stored as made.
  struct Case {
    bool Loaded;
    const char* Error;
    TRefrigerantEquationSet Stored;
    std::vector<std::string> Shown;
  } cases[] = {
      {false,
       " licence file missing ",
       TRefrigerantEquationSet::resASEREP,
       {std::string(RefpropRefused) + "\n\nLast error message from REFPROP was:\nlicence file missing"}},
      {true, "", TRefrigerantEquationSet::resREFPROP, {}},
  };
  for (const Case& c : cases) {
    TRefrigWrapperList service([&c] { return std::make_unique<TStandInRefprop>(c.Loaded, c.Error); });
    TRefpropDialog dialog(service, Folder.Path().string());
    EXPECT_TRUE(dialog.Presenter->ApplyOnClose());
    EXPECT_EQ(dialog.Shown(), c.Shown);
    EXPECT_EQ(dialog.Stored().FRefrigerantEquationSet, c.Stored);
    if (c.Loaded) {
      EXPECT_EQ(service.GetRefrigerantEquationSet(), TRefrigerantEquationSet::resREFPROP) << "the service switched";
    }
  }
}

TEST_F(RefpropFolder, TheFolderEdit) {
  // The program's own REFPROP folder is offered when it holds the library.
  std::filesystem::create_directories(Folder.Path() / "REFPROP");
  // An empty file is enough here, because the page goes by the presence of the library's file
  // name.
  test::WriteFileBytes(Folder.Path() / "REFPROP" / RefpropLibraryFileName, "");
  TPreferencesPageContext context;
  context.Session = &Session.Preferences;
  context.ProgramFolder = Folder.Path().string();
  TPreferencesEquationsPage page(context);
  const std::string offered = (Folder.Path() / "REFPROP").string();
  EXPECT_EQ(page.RefpropFolder(), offered);
  EXPECT_FALSE(page.RefpropControlsEnabled());

  // A stored folder that lost its library leaves the edit as it was.
  Current().FRefpropPath = (Folder.Path() / "gone").string();
  Current().FRefrigerantEquationSet = TRefrigerantEquationSet::resREFPROP;
  page.LoadPreferences(Current());
  EXPECT_EQ(page.RefpropFolder(), offered);
  EXPECT_TRUE(page.RefpropControlsEnabled());
  TPreferences& stored = Current();
  page.SavePreferences(stored);
  EXPECT_EQ(stored.FRefpropPath, offered) << "and that text is what is stored";

  EXPECT_EQ(page.BrowseStartFolder(), offered);
  // The program folder holds the library one level down, in REFPROP, and that does not count: the
  // choice is refused and the edit keeps its text.
  page.FolderChosen(Folder.Path().string());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Selected folder does not contain \"librefprop.so\""});
  EXPECT_EQ(page.RefpropFolder(), offered);
  // SetRefpropFolder takes the text as given, without the library check that FolderChosen makes,
  // so the edit can name a folder that does not exist.
  page.SetRefpropFolder((Folder.Path() / "nowhere").string());
  EXPECT_EQ(page.BrowseStartFolder(), Folder.Path().string()) << "a folder that does not exist: the program folder";
  page.FolderChosen(offered + "/");
  EXPECT_EQ(page.RefpropFolder(), offered);
}

TEST_F(PreferencesPresenter, TheGeneralPage) {
  // System types and their radio buttons.
  struct Case {
    // The order matters for the last row: stPumpDefrost has no button of its own, so it keeps
    // button 3 left by stTranscritical before it.
    TSystemType Stored;
    int Radio;
  } cases[] = {{TSystemType::stNone, 0}, {TSystemType::stDry, 0}, {TSystemType::stPump, 1},
               {TSystemType::stGravity, 2}, {TSystemType::stTranscritical, 3}, {TSystemType::stPumpDefrost, 3}};
  for (const Case& c : cases) {
    Current().FSystemType = c.Stored;
    General().LoadPreferences(Current());
    EXPECT_EQ(General().CurSystem(), c.Radio) << "other types leave the radio buttons as they were";
  }

  // The visible pages in their order; the hidden two are not listed.
  General().LoadPreferences(Current());
  std::vector<int> tags;
  for (const auto& line : General().Lines())
    tags.push_back(line.Tag);
  EXPECT_EQ(tags, (std::vector<int>{0, 1, 6, 5, 2}));

  // At least one line stays checked.
  for (int line = 1; line < 5; ++line)
    General().SetLineChecked(line, false);
  EXPECT_TRUE(User->Messages.empty());
  General().SetLineChecked(0, false);
  EXPECT_EQ(Texts(), std::vector<std::string>{"At least one product page should be selected!"});
  EXPECT_TRUE(General().Lines()[0].Checked) << "the first line is checked again";

  // The order moves with the arrows and is stored as the pages' order.
  General().SetSelectedLine(4);
  // The selection travels with the moved line. Tag 2 starts at index 4, goes up to 3 and 2, then
  // back down to 3, which turns 0, 1, 6, 5, 2 into 0, 1, 6, 2, 5.
  General().MoveUp();
  General().MoveUp();
  General().MoveDown();
  EXPECT_EQ(General().SelectedLine(), 3);
  General().SetSelectedLine(0);
  General().MoveUp();
  EXPECT_EQ(General().SelectedLine(), 0) << "the first line cannot go up";
  General().SavePreferences(Current());
  std::vector<int> stored;
  for (int i = 0; i < Current().FProductPages.Count(); ++i)
    stored.push_back(Current().FProductPages.Items(i).FTag);
  EXPECT_EQ(stored, (std::vector<int>{0, 1, 6, 2, 5, 4, 3})) << "hidden pages behind the listed ones";
  EXPECT_EQ(Current().FProductPages.GetPageFromTag(2)->FIndex, 3);
  EXPECT_FALSE(Current().FProductPages.GetPageFromTag(6)->FChecked);
}

} // namespace
} // namespace fp
