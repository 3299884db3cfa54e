// Where the report's files go as an engineer exports them: the PDF and the spreadsheet of a
// project opened from its folder are proposed in that folder under the project's name, and
// pressing Enter writes them there; a project never saved proposes the projects folder and the
// name typed on the report screen. The exports of the other screens (a line's grid, the
// products and refrigerants overview) start there too.

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using ExportFolderJourney = TJourney;

// A handler for a save dialog: checks the folder and the name it proposes, then takes them with
// Enter as a user who agrees does.
TDialogHand::THandler TakeProposed(const std::filesystem::path& Folder, const QString& Name) {
  return [Folder, Name](QWidget& Dialog) {
    auto* files = qobject_cast<QFileDialog*>(&Dialog);
    ASSERT_NE(files, nullptr) << "not a file dialog: " << Dialog.windowTitle().toStdString();
    EXPECT_EQ(std::filesystem::path(files->directory().absolutePath().toStdString()), Folder);
    auto& name = Named<QLineEdit>(Dialog, QStringLiteral("fileNameEdit"));
    EXPECT_EQ(name.text(), Name);
    Type(name, name.text());
  };
}

TEST_F(ExportFolderJourney, TheReportOfAProjectGoesBesideItUnderItsName) {
  const std::filesystem::path folder = Machine.Documents() / "Plant 7";
  std::filesystem::create_directories(folder);
  const std::filesystem::path project = folder / "Cold store.fqprj";
  std::filesystem::copy_file(SampleProject(), project);
  Start({project.string()});

  ChooseMenu(Window(), {"File", "Report"});
  QWidget& report = Named<QWidget>(Window(), QStringLiteral("PanelReport"));
  Dialogs.Expect("the PDF's save dialog", TakeProposed(folder, QStringLiteral("Cold store.pdf")));
  Click(ButtonCaptioned(report, QStringLiteral("PDF")));
  EXPECT_TRUE(std::filesystem::exists(folder / "Cold store.pdf"));

  Dialogs.ExpectMenuItem(QStringLiteral("Spreadsheet workbook (.xlsx)..."));
  Dialogs.Expect("the workbook's save dialog", TakeProposed(folder, QStringLiteral("Cold store.xlsx")));
  Click(ButtonCaptioned(report, QStringLiteral("Export")));
  EXPECT_TRUE(std::filesystem::exists(folder / "Cold store.xlsx"));
  Quit();
}

// A click of the right mouse button in a grid, where its menu opens.
void RightClickIn(QAbstractItemView& Grid) {
  QWidget& viewport = *Grid.viewport();
  const QPoint at = viewport.rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport.mapToGlobal(at));
  QApplication::sendEvent(&viewport, &event);
  Settle();
}

TEST_F(ExportFolderJourney, AGridAndTheOverviewOfAProjectGoBesideItUnderItsName) {
  const std::filesystem::path folder = Machine.Documents() / "Plant 8";
  std::filesystem::create_directories(folder);
  const std::filesystem::path project = folder / "Chill store.fqprj";
  std::filesystem::copy_file(SampleProject(), project);
  Start({project.string()});

  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCSelections")), QStringLiteral("Freezer liquid line"));
  Settle();
  Dialogs.ExpectMenuItem(QStringLiteral("Export to spreadsheet..."));
  Dialogs.Expect("the grid's save dialog", TakeProposed(folder, QStringLiteral("Chill store.xlsx")));
  RightClickIn(Named<QTableView>(Window(), QStringLiteral("SGLine")));
  EXPECT_TRUE(std::filesystem::exists(folder / "Chill store.xlsx"));
  std::filesystem::remove(folder / "Chill store.xlsx");

  Dialogs.Expect("the overview", [this, folder](QWidget& Overview) {
    Dialogs.Expect("the overview's save dialog", TakeProposed(folder, QStringLiteral("Chill store.xlsx")));
    Click(ButtonCaptioned(Overview, QStringLiteral("Export")));
    Click(ButtonCaptioned(Overview, QStringLiteral("OK")));
  });
  ChooseMenu(Window(), {"Tools", "Products and Refrigerants Overview"});
  EXPECT_TRUE(std::filesystem::exists(folder / "Chill store.xlsx"));
  Quit();
}

TEST_F(ExportFolderJourney, TheReportOfANewProjectGoesToTheProjectsFolderUnderTheNameTyped) {
  Start();
  ChooseTab(Named<QTabWidget>(Window(), QStringLiteral("PCAdd")), QStringLiteral("Valves and Line Components"));
  Click(Named<QAbstractButton>(Window(), QStringLiteral("BtnSolenoidValve")));
  ChooseMenu(Window(), {"File", "Report"});
  QWidget& report = Named<QWidget>(Window(), QStringLiteral("PanelReport"));
  Type(Named<QLineEdit>(report, QStringLiteral("EditProjectName")), QStringLiteral("Hall 3"), Qt::Key_Tab);

  // The program's projects folder in the user's documents.
  const std::filesystem::path projects = Machine.Documents() / "Varnolt" / "Frostplanner2" / "Projects";
  ASSERT_TRUE(std::filesystem::is_directory(projects)) << projects;
  Dialogs.Expect("the PDF's save dialog", TakeProposed(projects, QStringLiteral("Hall 3.pdf")));
  Click(ButtonCaptioned(report, QStringLiteral("PDF")));
  EXPECT_TRUE(std::filesystem::exists(projects / "Hall 3.pdf"));

  Dialogs.Expect("the question whether to save", Press(QStringLiteral("No")));
  Quit();
}

} // namespace
} // namespace fp::journey
