/*
 * Drives the first-start choices and the language and country settings, from the bare dialogs up
 * to the calls that show them modally. The translate hook and the shown language are process-wide,
 * so the helpers replace them and put back what they found when they are destroyed, the last one
 * created going first. For modal dialogs a runner receives the dialog and acts as the user.
 * Program starts and restart steps go to functions that log them, so the order of the effects can
 * be compared as one list.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/DFirstTimeSelection.h"
#include "app/DLanguageAndCountry.h"
#include "app/UDialogParts.h"
#include "app/UDesktopLauncher.h"
#include "app/USessionDialogs.h"
#include "properties/UShownLanguage.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp {
namespace {

// Keeps the order of the items, which matters because languages and locales are parallel lists:
// entry 0 of one belongs to entry 0 of the other.
TStringList List(std::initializer_list<const char*> Items) {
  TStringList list;
  for (const char* item : Items)
    list.Add(item);
  return list;
}

// Gives the texts in row order, so one comparison covers sorting, duplicates and missing entries.
std::vector<std::string> ComboItems(const QComboBox& Box) {
  std::vector<std::string> items;
  for (int i = 0; i < Box.count(); ++i)
    items.push_back(Box.itemText(i).toStdString());
  return items;
}

// Country lists name their countries in the shown language: English here, whatever language an
// earlier test of the program left shown.
struct TShownInEnglish {
  // Each setter returns the value it replaces, which is kept for the destructor. An empty hook
  // lets texts through in English.
  TShownInEnglish() : FPreviousLanguage(SetTranslationLanguage("en_US")), FPreviousHook(SetTranslateHook({})) {}
  ~TShownInEnglish() {
    SetTranslateHook(FPreviousHook);
    SetTranslationLanguage(FPreviousLanguage);
  }
  // A copy would restore the old state a second time, and too early.
  TShownInEnglish(const TShownInEnglish&) = delete;
  TShownInEnglish& operator=(const TShownInEnglish&) = delete;
  std::string FPreviousLanguage;
  TTranslateHook FPreviousHook;
};

// A German catalogue of a few texts; switching to any other locale goes back to English. The
// English pass-through is restored at the end of the test.
class GermanSwitch {
public:
  // Clears the hook at once, so a test starts in English even before the first switch.
  GermanSwitch() : FPrevious(SetTranslateHook({})) {}
  ~GermanSwitch() { SetTranslateHook(FPrevious); }

  void operator()(const std::string& Locale) {
    // Records each requested locale, German or not, so a test can also see switches that lead back
    // to English.
    Switched.push_back(Locale);
    if (Locale != "de_DE") {
      SetTranslateHook({});
      return;
    }
    // The transparent comparison of the map lets find take the string_view directly. A text
    // without an entry comes back in English, which shows which texts went through the hook.
    SetTranslateHook([](std::string_view Text) {
      static const std::map<std::string, std::string, std::less<>> german{
          {"Units:", "Einheiten:"},
          {"American", "Amerikanisch"},
          {"Commercial applications", "Gewerbliche Anwendungen"},
          {"Welcome to Frostplanner®2", "Willkommen bei Frostplanner®2"},
          {"Version", "Fassung"},
          {"Country:", "Land:"}};
      const auto found = german.find(Text);
      return found == german.end() ? std::string(Text) : found->second;
    });
  }

  std::vector<std::string> Switched;

private:
  TTranslateHook FPrevious;
};

TEST(FirstTimeSelectionDlg, ALanguageChangeRetranslatesAtOnceKeepingUnitsAndApplications) {
  // Declared before the German switch and so destroyed after it: first the empty hook set here
  // comes back, then the one found before the test.
  const TShownInEnglish english;
  GermanSwitch german;
  // The lambda refers to the switch and does not copy it. A copy would record into its own list
  // and reset the hook when it is destroyed.
  TFirstTimeSelectionDlg dialog([&](const std::string& Locale) { german(Locale); }, 2026);
  dialog.SetProductVersion("2.1.3");
  dialog.SetDatabaseVersion("12");
  // "Germany" comes twice and out of order to show that the country list is sorted and free of
  // duplicates. The numbers 1, 2, 1 preselect English, American and the commercial applications.
  dialog.FillSelectableItems({"Germany", "United States", "Austria", "Germany"}, List({"Deutsch", "English"}),
                             List({"SI", "International", "American"}),
                             List({"All applications", "Commercial applications", "Industrial applications"}),
                             "United States", 1, 2, 1, List({"de_DE", "en_US"}));
  EXPECT_EQ(ComboItems(*dialog.CBCountries), (std::vector<std::string>{"Austria", "Germany", "United States"}));
  EXPECT_EQ(dialog.CBCountries->currentText(), QStringLiteral("United States"));
  EXPECT_EQ(dialog.CBUnits->currentText(), QStringLiteral("American"));
  EXPECT_EQ(dialog.LblProductVersion->text(), QStringLiteral("Version 2.1.3  |  "));
  EXPECT_EQ(dialog.LblEULA->text(), QStringLiteral("Please refer to legal notice and EULA under the About menu"))
      << "the menu that holds the licence";
  // Filling the dialog already switches once, to the preselected locale, entry 1 of the list.
  EXPECT_EQ(german.Switched, std::vector<std::string>{"en_US"});

  dialog.CBLanguage->setCurrentIndex(0);
  EXPECT_EQ(german.Switched.back(), "de_DE");
  EXPECT_EQ(dialog.LblUnits->text(), QStringLiteral("Einheiten:"));
  EXPECT_EQ(dialog.LblWelcome->text(), QStringLiteral("Willkommen bei Frostplanner®2"));
  EXPECT_EQ(dialog.LblProductVersion->text(), QStringLiteral("Fassung 2.1.3  |  "));
  EXPECT_EQ(dialog.CBUnits->currentText(), QStringLiteral("Amerikanisch"));
  EXPECT_EQ(dialog.CBComponents->currentText(), QStringLiteral("Gewerbliche Anwendungen"));
  // The lists are refilled and not appended to, and the choice is kept by index: row 2 stays
  // chosen while its text changes from "American" to "Amerikanisch".
  EXPECT_EQ(dialog.CBUnits->count(), 3);
  EXPECT_EQ(dialog.UnitSet(), 2);
  EXPECT_EQ(dialog.DefaultComponents(), 1);
  EXPECT_EQ(dialog.SelectedLanguage(), 0);
  EXPECT_EQ(dialog.SelectedCountry(), "United States");

  // The user's own picks survive a further switch too.
  dialog.CBUnits->setCurrentIndex(0);
  dialog.CBComponents->setCurrentIndex(2);
  // Back to English: the picks made under German, rows 0 and 2, have to survive as well as the
  // preselected ones did.
  dialog.CBLanguage->setCurrentIndex(1);
  EXPECT_EQ(dialog.LblUnits->text(), QStringLiteral("Units:"));
  EXPECT_EQ(dialog.UnitSet(), 0);
  EXPECT_EQ(dialog.DefaultComponents(), 2);
  EXPECT_EQ(dialog.CBComponents->currentText(), QStringLiteral("Industrial applications"));
}

// The welcome cannot be cancelled: rejecting it returns the same choices as OK, so the caller
// needs no separate case for it.
TEST(FirstTimeSelectionDlg, TheSessionGetsTheChoicesHoweverTheWelcomeCloses) {
  GermanSwitch german;
  TShellSessionDialogs dialogs([&](const std::string& Locale) { german(Locale); }, 2026);
  for (const bool escape : {false, true}) {
    int shown = 0;
    // Has to exist before the dialog is shown, as it takes the place of waiting for a user. A
    // dialog of another type makes the cast throw, which fails the test.
    TScopedModalRunner runner([&](QDialog& Dialog) {
      auto& welcome = dynamic_cast<TFirstTimeSelectionDlg&>(Dialog);
      ++shown;
      // The units start at 2 and are changed to 1, so the 1 returned below can only come from the
      // dialog and not from the arguments.
      EXPECT_EQ(welcome.CBUnits->currentIndex(), 2);
      welcome.CBCountries->setCurrentIndex(0);
      welcome.CBUnits->setCurrentIndex(1);
      if (escape)
        welcome.reject();
      else
        welcome.BtnOK->click();
      return welcome.result();
    });
    const TFirstTimeChoices choices =
        dialogs.ShowFirstTimeDialog("2.1.3", "12", {"Canada", "United States"}, List({"English"}),
                                    List({"SI", "International", "American"}),
                                    List({"All applications", "Commercial applications", "Industrial applications"}),
                                    "Canada", 0, 2, 0, List({"en_US"}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(choices.SelectedCountry, "Canada");
    EXPECT_EQ(choices.UnitSet, 1);
    EXPECT_EQ(choices.SelectedLanguage, 0);
    EXPECT_EQ(choices.DefaultComponents, 0);
  }
}

// A fresh copy for each use, so a test may change its own. "Sweden" comes first and twice, so a
// sorted list without duplicates differs from the input.
TLanguageAndCountrySettings Settings() {
  TLanguageAndCountrySettings settings;
  settings.Languages = List({"Deutsch", "English"});
  settings.Locales = List({"de_DE", "en_US"});
  settings.SelectedLanguage = "en_US";
  settings.Countries = {"Sweden", "Denmark", "Sweden"};
  settings.SelectedCountry = "Sweden";
  settings.DefaultUserName = "Ann Berg";
  settings.UserName = "ann";
  settings.Password = "secret";
  return settings;
}

TEST(LanguageAndCountryDlg, ShowsAndWritesTheSettingsWithTheLanguageLockedWhenNothingCanBeSaved) {
  const TShownInEnglish english;
  TLanguageAndCountryDlg dialog;
  dialog.SetLanguageAndCountry(Settings());
  EXPECT_EQ(dialog.CBLanguage->currentText(), QStringLiteral("English"));
  EXPECT_EQ(ComboItems(*dialog.CBCountry), (std::vector<std::string>{"Denmark", "Sweden"}));
  EXPECT_EQ(dialog.CBCountry->currentText(), QStringLiteral("Sweden"));
  EXPECT_EQ(dialog.EditPassword->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(dialog.CBLanguage->isEnabled());

  dialog.CBLanguage->setCurrentIndex(0);
  // Row 0 is "Denmark" because the box is sorted; in the settings, entry 0 is "Sweden".
  dialog.CBCountry->setCurrentIndex(0);
  dialog.CBGlobal->setChecked(true);
  dialog.EditDefaultUserName->setText(QStringLiteral("Bo Lind"));
  dialog.EditPassword->setText(QStringLiteral("other"));
  // Starts from the old settings, so an edited field shows that it was written, and the untouched
  // user name that it was kept.
  TLanguageAndCountrySettings written = Settings();
  dialog.GetLanguageAndCountry(written);
  EXPECT_EQ(written.SelectedLanguage, "de_DE");
  EXPECT_EQ(written.SelectedCountry, "Denmark");
  EXPECT_TRUE(written.CountryGlobal);
  EXPECT_EQ(written.DefaultUserName, "Bo Lind");
  EXPECT_EQ(written.UserName, "ann");
  EXPECT_EQ(written.Password, "other");

  // An unknown stored language selects the first entry.
  TLanguageAndCountrySettings unknown = Settings();
  unknown.SelectedLanguage = "xx_XX";
  TLanguageAndCountryDlg other;
  other.SetLanguageAndCountry(unknown);
  EXPECT_EQ(other.CBLanguage->currentIndex(), 0);

  TLanguageAndCountrySettings limited = Settings();
  // Only the language depends on this flag here: its box and label are disabled and a text gives
  // the reason.
  limited.SettingsWritable = false;
  TLanguageAndCountryDlg locked;
  locked.SetLanguageAndCountry(limited);
  EXPECT_FALSE(locked.CBLanguage->isEnabled());
  EXPECT_FALSE(locked.LblLanguage->isEnabled());
  EXPECT_EQ(locked.LblChangeLang->text(), QStringLiteral("Changing language is not possible when settings cannot be saved"));
  // Disabling a box stops the user but not the code, so its index does change. The stored "en_US"
  // must survive because GetLanguageAndCountry leaves it alone, not because the box refused.
  locked.CBLanguage->setCurrentIndex(0);
  TLanguageAndCountrySettings kept = limited;
  locked.GetLanguageAndCountry(kept);
  EXPECT_EQ(kept.SelectedLanguage, "en_US");

  // A switch of the program's language reaches an open dialog through retranslate().
  GermanSwitch german;
  // Called directly and without the dialog knowing, so the new texts appear only after
  // retranslate(), which also has to keep the chosen country.
  german("de_DE");
  dialog.retranslate();
  EXPECT_EQ(dialog.LblCountry->text(), QStringLiteral("Land:"));
  EXPECT_EQ(dialog.CBCountry->currentText(), QStringLiteral("Denmark"));
}

// Runs the whole command with logging hooks and compares its effects in order, once for each way
// through it.
TEST(LanguageAndCountryCommand, WritesAfterOKRenamesTheDefaultAuthorAndRestartsOnlyForANewLanguage) {
  struct TCase {
    bool OK;
    int Language;  // the index picked
    std::string Author;
    std::deque<bool> Answers;
    std::vector<std::string> Expected;
    std::string AuthorAfter;
  };
  const std::string start = "start /opt/fp/Frostplanner2 /wait";
  // The stored default name is "Ann Berg" and the dialog changes it to "Bo Lind". A project author
  // equal to the old name apart from case, such as "ANN BERG", is renamed too; another author
  // stays. Language 1 is the stored English, so only language 0 leads to the restart question.
  // After Yes, the new program is started before this one terminates.
  const std::vector<TCase> cases{
      {true, 1, "ANN BERG", {}, {"write en_US Bo Lind"}, "Bo Lind"},
      {true, 1, "Someone Else", {}, {"write en_US Bo Lind"}, "Someone Else"},
      {true, 0, "Ann Berg", {true}, {"write de_DE Bo Lind", "save prompt", "save session", start, "terminate"}, "Bo Lind"},
      {true, 0, "Ann Berg", {false}, {"write de_DE Bo Lind"}, "Bo Lind"},
      {false, 0, "Ann Berg", {}, {}, "Ann Berg"},
  };
  for (const TCase& c : cases) {
    test::TScriptedUser user;
    // A case without a question gets an empty list, so a reply is there only where one is
    // expected.
    user.Answers = c.Answers;
    std::vector<std::string> steps;
    // The first of the two launcher functions is left empty; only the one that starts a program is
    // replaced. Returning true reports a successful start.
    TScopedDesktopLauncher launcher({{}, [&](const QString& Program, const QStringList& Arguments) {
                                       steps.push_back("start " + Program.toStdString() + " " +
                                                       Arguments.join(' ').toStdString());
                                       return true;
                                     }});
    TScopedModalRunner runner([&](QDialog& Dialog) {
      auto& dialog = dynamic_cast<TLanguageAndCountryDlg&>(Dialog);
      dialog.CBLanguage->setCurrentIndex(c.Language);
      // Typed in the cancelled case too, so the unchanged author there shows that Cancel drops the
      // edits.
      dialog.EditDefaultUserName->setText(QStringLiteral("Bo Lind"));
      return c.OK ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    std::string author = c.Author;
    TLanguageCommandHooks hooks;
    hooks.Read = [] { return Settings(); };
    hooks.Write = [&](const TLanguageAndCountrySettings& Written) {
      steps.push_back("write " + Written.SelectedLanguage + " " + Written.DefaultUserName);
    };
    // Reads and writes the same local string, so the variable holds the author as the command left
    // it.
    hooks.ProjectAuthor = [&] { return author; };
    hooks.SetProjectAuthor = [&](const std::string& Name) { author = Name; };
    hooks.Restart = {[&] {
                       steps.push_back("save prompt");
                       // Lets the restart go on; the session is saved only after this prompt.
                       return true;
                     },
                     [&] { steps.push_back("save session"); }, [&] { steps.push_back("terminate"); },
                     QStringLiteral("/opt/fp/Frostplanner2"), {}};
    // The result tells whether the dialog ended with OK, not whether the program restarts: the
    // case answered with No still gives true.
    EXPECT_EQ(RunLanguageAndCountryCommand(hooks), c.OK);
    EXPECT_EQ(steps, c.Expected) << c.Author << " " << c.Language;
    EXPECT_EQ(author, c.AuthorAfter);
    // One question, and only after OK with a changed language.
    EXPECT_EQ(user.Messages.size(), c.Language == 0 && c.OK ? 1U : 0U);
  }
}

} // namespace
} // namespace fp
