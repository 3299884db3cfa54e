// The program's start and end on the sample databases of the program folder, with the user's
// folders in a scratch folder and Qt's offscreen platform: what the start makes, what a project
// on the command line does, what the end writes, and how a start that cannot run ends.

#include "app/CFrostplannerProgram.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QHelpEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <elf.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/CColdRoomController.h"
#include "common/ProcessLocale.h"
#include "app/CQtStyleManager.h"
#include "app/DChangeStyle.h"
#include "app/DDebugOptions.h"
#include "app/DFirstTimeSelection.h"
#include "app/DNewsSplashScreen.h"
#include "app/MFrostplanner.h"
#include "app/UDialogParts.h"
#include "app/UCommercialColdRoomWizard.h"
#include "app/DCommercialColdRoom.h"
#include "app/USessionDialogs.h"
#include "app/UToolTipPause.h"
#include "model/CDataStorage.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFluidPreparation.h"
#include "properties/UAtomicFile.h"
#include "properties/UTranslate.h"
#include "selections/CCCSelection.h"
#include "selections/UCommonFunctions.h"
#include "selections/USelectionContext.h"
#include "session/CSessionHandler.h"
#include "session/CSessionPreferences.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/CSelectionFrame.h"
#include "ui/foundation/DMCodeNumberData.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/UGraphicLook.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

class ProgramStart : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* needed : {"PerformanceDB.db3", AserepLibraryFileName})
      test::BuiltFile(needed);
    FSavedSheet = qApp->styleSheet();
    FSavedStyle = QApplication::style()->name();
  }
  // The look of the other tests' widgets is the one they had; a program started again finds the
  // desktop's look, as a new process would.
  void TearDown() override { RestoreDesktopLook(); }
  void RestoreDesktopLook() {
    qApp->setStyleSheet(FSavedSheet);
    QApplication::setStyle(QStyleFactory::create(FSavedStyle));
    SetActiveStyleName("");
  }

  TFolderEnvironment Folders(const fs::path& ProgramDir) const {
    TFolderEnvironment folders;
    folders.Home = Root.Path().string();
    folders.ConfigHome = (Root / "config").string();
    folders.DataHome = (Root / "data").string();
    folders.DocumentsDir = (Root / "documents").string();
    folders.ProgramDir = ProgramDir.string();
    return folders;
  }
  TProgramOptions Options(std::vector<std::string> Arguments = {}) {
    TProgramOptions options;
    options.Arguments = std::move(Arguments);
    options.Folders = Folders(test::ProgramFolder());
    options.ShowSplash = false;
    options.UserInteraction = &User;
    options.SessionDialogs = &Unattended;
    return options;
  }
  fs::path SettingsFile(const std::string& Extension) const {
    return Root / "config/Varnolt/Frostplanner2" / ("Frostplanner2" + Extension);
  }
  // Starts, lets the window's first showing run and answers the window.
  TFFrostplanner& Started(TFrostplannerProgram& Program) {
    EXPECT_TRUE(Program.Start());
    QApplication::processEvents();
    return *Program.MainWindow();
  }

  test::TempDir Root;
  test::TScriptedUser User;
  TUnattendedSessionDialogs Unattended;

private:
  QString FSavedSheet;
  QString FSavedStyle;
};

// The shared libraries an ELF program file names to be loaded with it (its DT_NEEDED entries).
std::vector<std::string> NeededLibraries(const fs::path& Program) {
  const std::string bytes = test::ReadFileBytes(Program);
  std::vector<std::string> needed;
  Elf64_Ehdr header{};
  if (bytes.size() < sizeof header)
    return needed;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return needed;
  const auto section = [&](std::size_t Index) {
    Elf64_Shdr s{};
    std::memcpy(&s, bytes.data() + header.e_shoff + Index * header.e_shentsize, sizeof s);
    return s;
  };
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr dynamic = section(i);
    if (dynamic.sh_type != SHT_DYNAMIC)
      continue;
    const Elf64_Shdr strings = section(dynamic.sh_link);
    for (std::size_t at = dynamic.sh_offset; at + sizeof(Elf64_Dyn) <= dynamic.sh_offset + dynamic.sh_size;
         at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry{};
      std::memcpy(&entry, bytes.data() + at, sizeof entry);
      if (entry.d_tag == DT_NEEDED)
        needed.emplace_back(bytes.c_str() + strings.sh_offset + entry.d_un.d_val);
    }
  }
  return needed;
}

// Every library the program names is loaded, relocated and set up before its first line runs.
// The network library (with the TLS, Kerberos, LDAP and SSH libraries it brings) is loaded when
// the program first goes on the network, after the window shows.
TEST(ProgramFile, NamesNoNetworkLibraryToBeLoadedAtItsStart) {
  const std::vector<std::string> needed = NeededLibraries(test::ProgramFolder() / "frostplanner");
  EXPECT_TRUE(std::find(needed.begin(), needed.end(), "libQt6Widgets.so.6") != needed.end())
      << "the program file was read: it names Qt's widgets";
  for (const std::string& library : needed)
    EXPECT_EQ(library.find("libcurl"), std::string::npos) << library;
}

// The dynamic loader searches the libraries in the order the program names them, for each of the
// thousands of symbols it binds at the start; most are found in Qt's base libraries and in the C
// and C++ run-time libraries, which therefore come before every other library. Only the
// sanitizers' run-time libraries of a sanitized build go before them: they must be loaded first.
TEST(ProgramFile, NamesTheRunTimeLibrariesRightAfterQtsBaseLibraries) {
  std::vector<std::string> needed = NeededLibraries(test::ProgramFolder() / "frostplanner");
  ASSERT_FALSE(needed.empty()) << "the program file was read";
  const auto afterSanitizers = std::find_if(needed.begin(), needed.end(), [](const std::string& Library) {
    return Library.rfind("libasan.", 0) != 0 && Library.rfind("libubsan.", 0) != 0;
  });
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_NE(afterSanitizers, needed.begin()) << "a sanitized program names the sanitizers' run-time first";
#else
  EXPECT_EQ(afterSanitizers, needed.begin()) << "only a sanitized program names the sanitizers' run-time";
#endif
  needed.erase(needed.begin(), afterSanitizers);
  const std::vector<std::string> first{"libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Core.so.6",
                                       "libc.so.6",          "libstdc++.so.6", "libm.so.6"};
  ASSERT_GT(needed.size(), first.size()) << "the program file was read";
  EXPECT_EQ(std::vector<std::string>(needed.begin(), needed.begin() + static_cast<std::ptrdiff_t>(first.size())), first);
}

TEST_F(ProgramStart, TheFirstStartShowsTheWindowAndTheEndWritesTheSettings) {
  {
    TFrostplannerProgram program(*qApp, Options());
    TFFrostplanner& window = Started(program);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Frostplanner2 - Untitled.fqprj"));
    EXPECT_TRUE(Session::exists());
    EXPECT_TRUE(HasSelectionContext());
    EXPECT_TRUE(MainDataModuleExists());
    EXPECT_TRUE(DataModuleACDataExists());
    EXPECT_TRUE(DataModuleCCDataExists());
    EXPECT_EQ(program.StartStyleName(), "Varnolt") << "no style stored: the program's own";
    EXPECT_EQ(ActiveStyleName(), "Varnolt");
    EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "the program's sheet goes only to the widgets it draws";
    ASSERT_NE(window.menuWidget(), nullptr);
    EXPECT_TRUE(TVarnoltStyle::HasProgramSheet(*window.menuWidget())) << "the top bar is drawn by the program's sheet";
    EXPECT_GE(program.Preferences().List().Count(), 3);
    EXPECT_EQ(SelectionContext().BuildVersionStr(), Session::get().BuildVersionStr());
    // The hints of every widget of the running program stay 30 seconds.
    ASSERT_NE(program.HintPause(), nullptr);
    int pause = 0;
    program.HintPause()->ShowText = [&pause](const QPoint&, const QString&, QWidget*, int Milliseconds) {
      pause = Milliseconds;
    };
    QLabel hinted(QStringLiteral("Tc"));
    hinted.setToolTip(QStringLiteral("Condensing temperature"));
    QHelpEvent ask(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&hinted, &ask);
    EXPECT_EQ(pause, 30000);
    program.Shutdown();
    EXPECT_FALSE(Session::exists());
    EXPECT_FALSE(HasSelectionContext());
    EXPECT_FALSE(MainDataModuleExists());
    EXPECT_FALSE(DataModuleACDataExists());
  }
  EXPECT_TRUE(fs::exists(SettingsFile(".session")));
  EXPECT_TRUE(fs::exists(SettingsFile(".unitsets")));
  for (const test::TRecordedMessage& message : User.Messages)
    ADD_FAILURE() << "unexpected message: " << message.Text;
}

// The catalogue look-up asks the address the program ini names, and stays off without one or
// with an ini that cannot be read.
TEST_F(ProgramStart, TheOnlineCatalogueAddressComesFromTheProgramIni) {
  struct Case {
    const char* What;
    const char* Ini;  // none: no file
    std::string Address;
  } cases[] = {
      {"no ini", nullptr, ""},
      {"an ini without the address", "[ReopenProject]\n", ""},
      {"the address named", "[OnlineCatalogue]\nAddress=http://127.0.0.1:8099/catalogue\n",
       "http://127.0.0.1:8099/catalogue"},
      {"an ini that is none", "[OnlineCatalogue\nAddress\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    fs::remove(SettingsFile(".ini"));
    if (c.Ini != nullptr) {
      fs::create_directories(SettingsFile(".ini").parent_path());
      WriteFileAtomically(SettingsFile(".ini").string(), c.Ini);
    }
    SetOnlineCatalogueAddress("http://left.over");
    TFrostplannerProgram program(*qApp, Options());
    ASSERT_TRUE(program.StartSession());
    EXPECT_EQ(OnlineCatalogueAddress(), c.Address);
    program.Shutdown();
    EXPECT_EQ(OnlineCatalogueAddress(), "") << "the end leaves no address behind";
  }
}

TEST_F(ProgramStart, ARestartStartsTheNewInstanceOnlyOnceEverySettingIsWrittenAndLetGo) {
  std::vector<std::vector<std::string>> started;
  bool sessionEnded = false, lockFree = false;
  int unitSet = -1;
  TProgramOptions options = Options();
  options.StartInstance = [&](const std::vector<std::string>& Arguments) {
    started.push_back(Arguments);
    // What the new instance finds when it reads: this one's session gone, its lock let go and
    // the unit set chosen last written.
    sessionEnded = !Session::exists() && !MainDataModuleExists();
    const int fd = ::open(SettingsFile(".lock").c_str(), O_RDWR | O_CLOEXEC);
    lockFree = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
      ::close(fd);
    bool loaded = false;
    TDataStorage storage(SettingsFile(".unitsets").string(), false, FP_TEST_BUILD_VERSION, loaded);
    unitSet = loaded ? storage.ReadInteger("UnitSets", "CurrentUnitSet", -1) : -1;
    return true;
  };
  TFrostplannerProgram program(*qApp, std::move(options));
  TFFrostplanner& window = Started(program);
  window.UnitsMenuChosen(2);
  ASSERT_TRUE(program.RestartAfterEnd({"/wait"}));
  window.CloseAnswered();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(started.empty()) << "started while this instance still runs";
  program.Shutdown();
  ASSERT_EQ(started, std::vector<std::vector<std::string>>{{"/wait"}});
  EXPECT_TRUE(sessionEnded);
  EXPECT_TRUE(lockFree);
  EXPECT_EQ(unitSet, 2) << "the American units chosen last";
  EXPECT_FALSE(program.RestartPending());
}

// The offscreen screen (800 x 600) is smaller than the window's first size: the first start
// fills it; later starts find the window as the user left it, and it never outgrows the screen.
TEST_F(ProgramStart, TheWindowOpensAsTheUserLeftItAndNeverLargerThanTheScreen) {
  QRect area;
  {
    TFrostplannerProgram program(*qApp, Options());
    TFFrostplanner& window = Started(program);
    area = window.screen()->availableGeometry();
    EXPECT_TRUE(window.isMaximized()) << "a screen smaller than the first size: the whole of it";
    window.showNormal();
    window.setGeometry(40, 30, 520, 400);
    QApplication::processEvents();
    program.Shutdown();
  }
  {
    TFrostplannerProgram program(*qApp, Options());
    TFFrostplanner& window = Started(program);
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.geometry(), QRect(40, 30, 520, 400)) << "where the user left it";
    // A page wider than the screen scrolls inside the window instead of widening it.
    auto* wide = new QWidget();
    wide->setMinimumSize(area.width() + 400, area.height() + 300);
    window.PCSelections->AddPage(QStringLiteral("Wide"))->AlignClient(wide);
    window.resize(area.width() + 200, area.height() + 200);
    QApplication::processEvents();
    EXPECT_LE(window.frameGeometry().width(), area.width());
    EXPECT_LE(window.frameGeometry().height(), area.height());
    window.showMaximized();
    QApplication::processEvents();
    program.Shutdown();
  }
  TFrostplannerProgram program(*qApp, Options());
  TFFrostplanner& window = Started(program);
  EXPECT_TRUE(window.isMaximized()) << "maximised it stays";
}

TEST_F(ProgramStart, AProjectOnTheCommandLineOpensAndADamagedOneLeavesUntitled) {
  const fs::path project = Root / "Cold store.FQPRJ";
  {
    test::TFakeSelectionContext context;
    context.Build = FP_TEST_BUILD_VERSION;
    TScopedSelectionContext scope(context);
    test::WriteControlsProject(project, {"Freezer", "Chill room"});
  }
  {
    TFrostplannerProgram program(*qApp, Options({project.string()}));
    TFFrostplanner& window = Started(program);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Frostplanner2 - Cold store.FQPRJ"));
    EXPECT_EQ(window.SelectionTabCount(), 2);
    User->Choices = {1};
  }
  {
    TFrostplannerProgram program(*qApp, Options({"/wait"}));
    TFFrostplanner& window = Started(program);
    EXPECT_EQ(window.SelectionTabCount(), 0) << "a switch opens nothing";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Frostplanner2 - Untitled.fqprj"));
  }
  const std::string damaged = "FQPRJ but not a storage file";
  test::WriteFileBytes(project, damaged);
  User.Messages.clear();
  {
    TFrostplannerProgram program(*qApp, Options({project.string()}));
    TFFrostplanner& window = Started(program);
    EXPECT_EQ(window.SelectionTabCount(), 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Frostplanner2 - Untitled.fqprj"));
    ASSERT_EQ(User.Messages.size(), 1u);
    EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkError);
  }
  EXPECT_EQ(test::ReadFileBytes(project), damaged) << "the damaged file is left as it is";
}

// The window's start shows no refrigerant: the program prepares none beside it, and sets the
// preparation of the offered ones going once the first selection screen is made.
TEST_F(ProgramStart, PreparesTheOfferedRefrigerantsOnceTheFirstSelectionScreenIsMade) {
  const fs::path project = Root / "Cold store.fqprj";
  {
    test::TFakeSelectionContext context;
    context.Build = FP_TEST_BUILD_VERSION;
    TScopedSelectionContext scope(context);
    test::WriteControlsProject(project, {"Freezer"});
  }
  // The property service the writing made knows no program folder; the program's start makes
  // its own.
  FreeRefrigWrapperList();
  TProgramOptions options = Options();
  options.PrepareFluidsAside = true;
  TFrostplannerProgram program(*qApp, std::move(options));
  TFFrostplanner& window = Started(program);
  const TAserepEquations& library = GetRefrigWrapperList().AserepEquations();
  EXPECT_EQ(library.FluidPreparation(), nullptr) << "nothing is prepared beside the window's start";
  window.Presenter().OpenProject(project.string());
  QApplication::processEvents();
  ASSERT_EQ(window.SelectionTabCount(), 1);
  ASSERT_NE(window.BuiltFrameOfTab(0), nullptr) << "the opened selection's screen was made";
  ASSERT_NE(library.FluidPreparation(), nullptr);
  library.FluidPreparation()->WaitUntilDone();
  program.Shutdown();
}

TEST_F(ProgramStart, TheDesktopsStyleChosenInTheDialogIsTheNextStartsStyle) {
  std::string system;
  {
    TFrostplannerProgram program(*qApp, Options());
    Started(program);
    system = program.Styles().SystemStyleName();
    program.StyleDialog()->RBWindows->click();
    EXPECT_EQ(ActiveStyleName(), system);
    EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "the desktop's look has no style sheet";
    EXPECT_EQ(Session::get().DefaultStyle(), system);
    program.Shutdown();
    EXPECT_EQ(ActiveStyleName(), "Varnolt") << "put back before the windows went";
  }
  RestoreDesktopLook();
  TFrostplannerProgram program(*qApp, Options());
  Started(program);
  EXPECT_EQ(program.StartStyleName(), system);
  EXPECT_EQ(ActiveStyleName(), system);
}

// The refrigerants the session offers now.
std::vector<std::string> AllowedRefrigerants() {
  std::vector<std::string> names;
  const TVarnoltRefrigerantList& master = SelectionContext().MasterRefrigerantList();
  for (int i = 0; i < master.Count(); ++i)
    if (master.Items(i).Allowed())
      names.push_back(master.Items(i).RNumber());
  return names;
}

TEST_F(ProgramStart, TheDebugCommandShowsOneDiagnosticsWindowWithoutWaiting) {
  TFrostplannerProgram program(*qApp, Options());
  TFFrostplanner& window = Started(program);
  EXPECT_EQ(program.DebugOptions(), nullptr) << "made on its first use";
  auto* debug = window.findChild<QAction*>(QStringLiteral("ActionAboutDebug"));
  ASSERT_NE(debug, nullptr);
  debug->trigger();
  TDebugOptionsDlg* dialog = program.DebugOptions();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->CBRefrig->count(), static_cast<int>(AllowedRefrigerants().size())) << "the session's refrigerants";
  EXPECT_TRUE(dialog->Button4->isEnabled());
  dialog->CBCalcAsOne->setChecked(true);
  dialog->hide();
  debug->trigger();
  EXPECT_EQ(program.DebugOptions(), dialog) << "kept for the run";
  EXPECT_TRUE(dialog->CBCalcAsOne->isChecked()) << "its controls keep their states";
  program.Shutdown();
  EXPECT_FALSE(ModelSettings().PipeAsOneLength) << "nothing of it outlives the run";
}

TEST_F(ProgramStart, WithoutTheLineComponentDatabaseTheStartEndsWithAMessageAndLeavesNothing) {
  const fs::path empty = Root / "program";
  fs::create_directories(empty);
  TProgramOptions options = Options();
  options.Folders = Folders(empty);
  TFrostplannerProgram program(*qApp, std::move(options));
  EXPECT_FALSE(program.Start());
  EXPECT_NE(program.ExitCode(), 0);
  EXPECT_EQ(program.MainWindow(), nullptr);
  EXPECT_FALSE(Session::exists());
  EXPECT_FALSE(HasSelectionContext());
  ASSERT_FALSE(User.Messages.empty());
  EXPECT_EQ(User.Messages.back().Kind, TMessageKind::mkError);
}

TEST_F(ProgramStart, AGermanStartShowsTheProgramsAndQtsOwnTextsInGermanAndTheEndTakesThemBack) {
  {
    // The first start writes the settings; the language switch is read from the second on.
    TFrostplannerProgram first(*qApp, Options());
    Started(first);
  }
  {
    TFrostplannerProgram program(*qApp, Options({"/lang", "German"}));
    TFFrostplanner& window = Started(program);
    const auto* options = window.findChild<QMenu*>(QStringLiteral("MenuOptions"));
    ASSERT_NE(options, nullptr);
    // The title carries its accelerator key ("&Optionen").
    EXPECT_EQ(QString(options->title()).remove(QLatin1Char('&')), QStringLiteral("Optionen"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Frostplanner2 - Unbenannt.fqprj"));
    // Qt's own texts, the standard buttons of every dialog among them, from Qt's German catalogue.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"))
        << "qtbase_de.qm (Debian package qt6-translations-l10n) in "
        << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    program.Shutdown();
  }
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  EXPECT_EQ(fp::tr("Options"), "Options");
  for (const test::TRecordedMessage& message : User.Messages)
    ADD_FAILURE() << "unexpected message: " << message.Text;
}

// The welcome answered with a country and a unit set.
class TWelcomeAnswered final : public ISessionDialogs {
public:
  TWelcomeAnswered(std::string Country, int UnitSet) : FCountry(std::move(Country)), FUnitSet(UnitSet) {}
  TFirstTimeChoices ShowFirstTimeDialog(const std::string&, const std::string&, const std::vector<std::string>&,
                                        const TStringList&, const TStringList&, const TStringList&, const std::string&,
                                        int IdxLanguage, int, int IdxComponent, const TStringList&) override {
    return {IdxLanguage, FCountry, FUnitSet, IdxComponent};
  }
  void ShowNewsSplash(const std::string&, bool) override {}

private:
  std::string FCountry;
  int FUnitSet;
};

// The products offered run on the user's grid: the country decides the supply where the program
// knows its grid (Canada and the United States 60 Hz, Germany and Australia 50 Hz), the unit set only where
// it does not: an Australian in American units got 60 Hz compressors beside a 50 Hz cold-room wizard.
TEST_F(ProgramStart, TheSupplyFollowsTheCountrysGridWhateverTheUnitSet) {
  constexpr int SI = 0, International = 1, American = 2;
  struct TCase {
    const char* Country;
    int UnitSet;
    TPowerSupply Supply;
    int ColdRoomHz;  // the wizard's supply follows its region: 60 Hz in USA & Canada alone
  };
  const TCase cases[] = {
      {"Canada", International, TPowerSupply::ps60Hz, 60},   {"Canada", American, TPowerSupply::ps60Hz, 60},
      {"United States", SI, TPowerSupply::ps60Hz, 60},       {"United States", American, TPowerSupply::ps60Hz, 60},
      {"Germany", International, TPowerSupply::ps50Hz, 50},  {"Germany", American, TPowerSupply::ps50Hz, 50},
      {"Australia", American, TPowerSupply::ps50Hz, 50},     {"Australia", International, TPowerSupply::ps50Hz, 50},
  };
  for (const TCase& c : cases) {
    const std::string what = std::string(c.Country) + ", unit set " + std::to_string(c.UnitSet);
    fs::remove_all(Root / "config");
    TWelcomeAnswered welcome(c.Country, c.UnitSet);
    for (const char* start : {"first start", "next start"}) {
      TProgramOptions options = Options();
      options.SessionDialogs = &welcome;
      TFrostplannerProgram program(*qApp, options);
      Started(program);
      ASSERT_EQ(Session::get().SelectedCountry(), c.Country) << what;
      const TPreferencesList& sets = program.Preferences().List();
      ASSERT_GE(sets.Count(), 3);
      for (int i = 0; i < sets.Count(); ++i) {
        EXPECT_EQ(sets.Items(i).FCompressorFilter.FPowerSupply, c.Supply) << what << ", " << start << ", set " << i;
        EXPECT_EQ(sets.Items(i).FCondensingUnitFilter.FPowerSupply, c.Supply) << what << ", " << start << ", set " << i;
      }
      EXPECT_EQ(TCCSelection(TSelectionKind::skCompressor).CCFilter().FPowerSupply, c.Supply) << what << ", " << start;
      EXPECT_EQ(TCCSelection(TSelectionKind::skCondensingUnit).CCFilter().FPowerSupply, c.Supply) << what << ", " << start;
      // The cold-room wizard opens on the country's region and takes that region's supply.
      EXPECT_EQ(ColdRoomRegionView(ColdRoomServices(*sets.CurrentPreferences()).CountryRegion).Frequency, c.ColdRoomHz)
          << what << ", " << start;
      program.Shutdown();
    }
  }
  for (const test::TRecordedMessage& message : User.Messages)
    ADD_FAILURE() << "unexpected message: " << message.Text;
}

TEST_F(ProgramStart, TheWelcomeShowsAtTheFirstStartAndTheNewsOnceForEachNewBuild) {
  std::vector<std::string> shown;
  std::string germanLabel, germanText;
  TScopedModalRunner runner([&](QDialog& Dialog) {
    if (auto* welcome = dynamic_cast<TFirstTimeSelectionDlg*>(&Dialog)) {
      shown.push_back("welcome");
      // A language chosen in the welcome is the program's at once; the user goes back to English.
      const int german = welcome->CBLanguage->findText(QStringLiteral("Deutsch"), Qt::MatchStartsWith);
      const int english = welcome->CBLanguage->findText(QStringLiteral("English"), Qt::MatchStartsWith);
      EXPECT_GE(german, 0);
      EXPECT_GE(english, 0);
      welcome->CBLanguage->setCurrentIndex(german);
      germanLabel = welcome->LblCountry->text().toStdString();
      germanText = fp::tr("Country:");
      welcome->CBLanguage->setCurrentIndex(english);
    } else if (dynamic_cast<TNewsSplashScreenDlg*>(&Dialog) != nullptr) {
      shown.push_back("news");
    } else {
      shown.push_back(Dialog.objectName().toStdString());
    }
    return int(QDialog::Accepted);
  });
  const auto start = [&] {
    TProgramOptions options = Options();
    options.SessionDialogs = nullptr;
    TFrostplannerProgram program(*qApp, std::move(options));
    Started(program);
    EXPECT_EQ(Session::get().SelectedLanguageStr().substr(0, 2), "en");
  };
  start();
  EXPECT_EQ(shown, std::vector<std::string>{"welcome"});
  EXPECT_EQ(germanLabel, "Land:");
  EXPECT_EQ(germanText, "Land:");
  EXPECT_EQ(fp::tr("Country:"), "Country:");
  start();
  EXPECT_EQ(shown, std::vector<std::string>{"welcome"}) << "no first start, the same build";
  {
    // The settings of an earlier build.
    TDataStorage storage(SettingsFile(".session").string(), false, "");
    storage.WriteString("Session", "SaveBuildVersion", "1.9.0.400");
    WriteFileAtomically(SettingsFile(".session").string(), storage.SaveToBytes());
  }
  start();
  EXPECT_EQ(shown, (std::vector<std::string>{"welcome", "news"}));
  start();
  EXPECT_EQ(shown, (std::vector<std::string>{"welcome", "news"})) << "the news of a build show once";
  for (const test::TRecordedMessage& message : User.Messages)
    ADD_FAILURE() << "unexpected message: " << message.Text;
}

// The welcome opens before the program chose its look; it shows in the program's own style, as
// every window after it, so that its long country list opens at its box with a few entries to
// scroll instead of as a menu over the whole screen with the current country far from the box.
TEST_F(ProgramStart, TheWelcomesCountryListOpensAtItsBox) {
  bool seen = false;
  TScopedModalRunner runner([&](QDialog& Dialog) {
    auto* welcome = dynamic_cast<TFirstTimeSelectionDlg*>(&Dialog);
    if (welcome == nullptr)
      return int(QDialog::Accepted);
    seen = true;
    Dialog.show();
    QApplication::processEvents();
    QComboBox& countries = *welcome->CBCountries;
    EXPECT_GT(countries.count(), 100) << "the whole country list";
    countries.setCurrentIndex(countries.count() - 20);
    countries.showPopup();
    QApplication::processEvents();
    const QWidget* list = countries.view()->window();
    EXPECT_TRUE(list->isVisible());
    const QRect box(countries.mapToGlobal(QPoint(0, 0)), countries.size());
    const QRect shown = list->geometry();
    const bool atItsBox = std::abs(shown.top() - box.bottom()) <= 4 || std::abs(shown.bottom() - box.top()) <= 4;
    EXPECT_TRUE(atItsBox) << "box " << box.top() << "-" << box.bottom() << ", list " << shown.top() << "-"
                          << shown.bottom();
    EXPECT_LE(shown.height(), (countries.maxVisibleItems() + 1) * countries.view()->sizeHintForRow(0))
        << "as many entries high as the box shows at most, not the screen's height";
    countries.hidePopup();
    Dialog.hide();
    return int(QDialog::Accepted);
  });
  TProgramOptions options = Options();
  options.SessionDialogs = nullptr;
  TFrostplannerProgram program(*qApp, std::move(options));
  Started(program);
  EXPECT_TRUE(seen);
  EXPECT_EQ(program.StartStyleName(), "Varnolt") << "the program keeps the look its welcome showed";
}

// The application object sets the C library's locale from the environment; the program puts its
// numbers back into the C form, or every printf and strtod of a library (the spreadsheet writer's
// column widths) writes and reads decimal commas under a German desktop. Dates and the character
// set stay the user's.
TEST(ProgramApplication, TheCLibraryWritesNumbersWithAPointUnderAGermanDesktop) {
  const test::TProcessLocale german(test::DecimalCommaLocale);
  ASSERT_TRUE(german.Switched()) << test::NoDecimalCommaLocale;
  PrepareProgramApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 8.5);
  EXPECT_STREQ(text, "8.5");
  EXPECT_DOUBLE_EQ(std::strtod("8.5", nullptr), 8.5);
  EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), test::DecimalCommaLocale) << "the user's dates are kept";
}

} // namespace
} // namespace fp
