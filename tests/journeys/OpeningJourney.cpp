// What the user hears when a file cannot be opened as a project: given on the command line or
// chosen in File > Open Project..., a missing file, a folder and a file that is no project are
// each named with why; a project damaged on the disk asks before anything of it opens.

#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>

#include <string>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

namespace fs = std::filesystem;

// The program has been started once: its settings are made, and no welcome comes before the
// journey's own dialogs.
class OpeningJourney : public TJourney {
protected:
  void SetUp() override {
    Start();
    Quit();
  }
};

// The message box of a project that did not open: OK after checking that it names the file and
// says why.
TDialogHand::THandler NotOpened(const fs::path& File, const QString& Why, QString& Shown) {
  return [File, Why, &Shown](QWidget& Dialog) {
    Shown = DialogText(Dialog);
    EXPECT_TRUE(Shown.contains(QString::fromStdString("The project " + File.string() + " could not be opened.")))
        << Shown.toStdString();
    EXPECT_TRUE(Shown.contains(Why)) << Shown.toStdString();
    Press(QStringLiteral("OK"))(Dialog);
  };
}

TEST_F(OpeningJourney, AFileGivenOnTheCommandLineThatIsNoProjectIsNamedWithWhy) {
  struct TCase {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    QString Why;
  };
  const TCase cases[] = {
      {"Missing.fqprj", [](const fs::path&) {}, QStringLiteral("The file does not exist.")},
      {"Folder.fqprj", [](const fs::path& File) { fs::create_directories(File); },
       QStringLiteral("It is a folder, not a project file.")},
      {"notes.txt", [](const fs::path& File) { test::WriteFileBytes(File, "Compressor list for the meeting\n"); },
       QStringLiteral("It is not a project file (*.fqprj).")},
      {"Text.fqprj", [](const fs::path& File) { test::WriteFileBytes(File, "Compressor list for the meeting\n"); },
       QStringLiteral("It is not a project file, or it is damaged beyond reading.")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path file = Machine.Documents() / c.Name;
    c.Make(file);
    QString shown;
    Dialogs.Expect(std::string("the message that ") + c.Name + " did not open", NotOpened(file, c.Why, shown));
    Start({file.string()});
    EXPECT_FALSE(shown.isEmpty()) << "the message was shown";
    Quit();
  }
}

TEST_F(OpeningJourney, ATextFileChosenInTheOpenDialogIsNamedWithWhy) {
  Start();
  // In the projects folder, where the dialog opens.
  const fs::path file = Machine.Documents() / "Varnolt" / "Frostplanner2" / "Projects" / "Text.fqprj";
  test::WriteFileBytes(file, "Compressor list for the meeting\n");
  Dialogs.Expect("the open dialog", [&file](QWidget& Dialog) {
    auto& files = dynamic_cast<QFileDialog&>(Dialog);
    EXPECT_EQ(fs::path(files.directory().absolutePath().toStdString()), file.parent_path());
    Type(Named<QLineEdit>(Dialog, QStringLiteral("fileNameEdit")), QString::fromStdString(file.filename().string()));
  });
  QString shown;
  Dialogs.Expect("the message that the text file did not open",
                 NotOpened(file, QStringLiteral("It is not a project file, or it is damaged beyond reading."), shown));
  ChooseMenu(Window(), {QStringLiteral("File"), QStringLiteral("Open Project...")});
  EXPECT_FALSE(shown.isEmpty()) << "the message was shown";
  // Nothing was changed, so the program ends without asking to save.
  Quit();
}

TEST_F(OpeningJourney, ADamagedProjectAsksBeforeAnythingOfItOpens) {
  // The sample project with one byte of its content changed, as a failing disk changes it: one
  // inside a text, so that the file still reads and only its checksum finds the damage.
  std::string bytes = test::ReadFileBytes(SampleProject());
  const std::size_t name = bytes.find("Freezer suction line");
  ASSERT_NE(name, std::string::npos);
  bytes[name] = static_cast<char>(bytes[name] ^ 0x04);
  const fs::path file = Machine.Documents() / "Damaged.fqprj";
  test::WriteFileBytes(file, bytes);

  QString asked;
  Dialogs.Expect("the question whether to open the damaged project", [&asked](QWidget& Dialog) {
    asked = DialogText(Dialog);
    Press(QStringLiteral("No"))(Dialog);
  });
  Start({file.string()});
  EXPECT_TRUE(asked.contains(QString::fromStdString("The project file " + file.string() + " is damaged")))
      << asked.toStdString();
  EXPECT_FALSE(Window().windowTitle().contains(QStringLiteral("Damaged"))) << Window().windowTitle().toStdString();
  Quit();
}

} // namespace
} // namespace fp::journey
