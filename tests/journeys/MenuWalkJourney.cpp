// Every action of the menus, chosen once as a user would: each dialog it opens shows and closes
// again, and the program goes on running with its window. The walk starts on the sample project,
// so that the commands for its selections, report and bill of materials are there; a fresh user
// has no recent projects, so that submenu is the one the walk cannot open.

#include <QApplication>
#include <QMenu>

#include <filesystem>
#include <iostream>
#include <set>

#include "journeys/JourneySupport.h"

namespace fp::journey {
namespace {

using MenuWalk = TJourney;

// The visible top-level windows other than the main window, menus and tooltips.
std::set<QWidget*> OtherWindows(QWidget& Main) {
  std::set<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget != &Main && widget->isVisible() && qobject_cast<QMenu*>(widget) == nullptr &&
        widget->windowType() != Qt::ToolTip)
      windows.insert(widget);
  return windows;
}

// Every enabled action under Path, depth first, as paths of captions; disabled ones in Disabled.
void CollectActions(QWidget& Window, const QStringList& Path, std::vector<QStringList>& Actions,
                    std::vector<QStringList>& Disabled) {
  for (const TMenuEntry& entry : MenuEntries(Window, Path)) {
    const QStringList path = QStringList(Path) << entry.Caption;
    if (!entry.Enabled)
      Disabled.push_back(path);
    else if (entry.Submenu)
      CollectActions(Window, path, Actions, Disabled);
    else
      Actions.push_back(path);
  }
}

TEST_F(MenuWalk, EveryMenuActionOpensItsDialogThatClosesAgain) {
  // A copy of the sample project: File > Save Project... writes it.
  const std::filesystem::path project = Machine.Documents() / "Walk.fqprj";
  std::filesystem::create_directories(project.parent_path());
  std::filesystem::copy_file(SampleProject(), project);
  Start({project.string()});
  std::vector<QStringList> actions, disabled;
  CollectActions(Window(), {}, actions, disabled);
  ASSERT_GT(actions.size(), 15u);

  Dialogs.CloseUnexpected(true);
  std::vector<QString> withoutDialog;
  int walked = 0;
  for (const QStringList& path : actions) {
    const QString name = path.join(QStringLiteral(" > "));
    // Ending the program is the journey's own last step.
    if (path.back() == QStringLiteral("Exit"))
      continue;
    SCOPED_TRACE(name.toStdString());
    const std::size_t seen = Dialogs.Seen().size();
    const std::set<QWidget*> before = OtherWindows(Window());
    ChooseMenu(Window(), path);
    ++walked;
    bool opened = Dialogs.Seen().size() > seen;
    for (QWidget* window : OtherWindows(Window()))
      if (before.count(window) == 0) {
        opened = true;
        window->close();
        Settle();
        EXPECT_FALSE(window->isVisible()) << "a window it opened does not close: " << window->windowTitle().toStdString();
      }
    if (!opened)
      withoutDialog.push_back(name);
    for (std::size_t i = seen; i < Dialogs.Seen().size(); ++i)
      std::cout << name.toStdString() << ": " << Dialogs.Seen()[i] << "\n";
    ASSERT_TRUE(Running()) << "the program ended";
    ASSERT_TRUE(Window().isVisible()) << "the main window is gone";
    EXPECT_EQ(ModalWindow(), nullptr) << "a dialog stays open";
  }
  Dialogs.CloseUnexpected(false);

  std::cout << "Menu walk: " << walked << " actions chosen, " << disabled.size() << " disabled";
  for (const QStringList& path : disabled)
    std::cout << "\n  disabled: " << path.join(QStringLiteral(" > ")).toStdString();
  for (const QString& name : withoutDialog)
    std::cout << "\n  no dialog: " << name.toStdString();
  std::cout << std::endl;
  // The walk switched preference sets and unit sets after the views of the report and the bill of
  // materials: the selection screens recalculate when they are next shown, and none is shown
  // before the end, so the project is as it was opened and closes without the save question.
  Quit();
}

} // namespace
} // namespace fp::journey
