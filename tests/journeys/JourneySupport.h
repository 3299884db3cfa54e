#pragma once
// What a journey needs to use the program as its users do: the program started through its own
// start-up on a fresh user folder and the build's program folder, a hand for the dialogs it
// shows modally, and the few gestures a user makes (menus, buttons, typed text, combo choices,
// tabs, drags), each refusing what the user could not do (a hidden or disabled control). Every
// gesture reads the screen through the widgets' own texts and models.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QMenu>

class QLineEdit;

#include "app/CFrostplannerProgram.h"
#include "app/MFrostplanner.h"
#include "common/TestSupport.h"

// Journeys compare and print Qt's strings as text.
inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }

namespace fp::journey {

// A gesture the user could not make (the control is missing, hidden or disabled); the journey
// ends with its message.
class EJourney : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------------------------
// Dialogs shown modally

// Answers the modal dialogs of the program in the order a journey expects them. A modal dialog
// that nobody expected fails the journey and is closed, so that no journey waits for a click
// that never comes.
class TDialogHand final : public QObject {
  Q_OBJECT
public:
  using THandler = std::function<void(QWidget& Dialog)>;

  TDialogHand();
  ~TDialogHand() override;

  // The next modal dialog is What (for the messages of the journey) and Handler acts on it; the
  // handler must close it (a button, a key).
  void Expect(std::string What, THandler Handler);
  // The next context or drop-down menu that opens shows an item captioned Caption, which is
  // clicked (menus of the menu bar are opened and chosen by ChooseMenu instead).
  void ExpectMenuItem(const QString& Caption);
  // While on, a modal dialog nobody expected is noted in Seen and closed as its window's close
  // button closes it, instead of failing the journey: for a walk that opens whatever a menu
  // offers. A dialog that stays open after that still fails the journey.
  void CloseUnexpected(bool On) { FCloseUnexpected = On; }
  // While set, a modal dialog nobody expected goes to Handler instead (a walk that answers
  // whatever comes as it sees it); a dialog it leaves open fails the journey and is closed.
  void Otherwise(THandler Handler) { FOtherwise = std::move(Handler); }
  // The expected dialogs that have not come.
  std::vector<std::string> Pending() const;
  // Every modal dialog seen so far: its title, and for a message box its text.
  const std::vector<std::string>& Seen() const { return FSeen; }
  // How many of the dialogs seen were message boxes.
  int MessagesSeen() const { return FMessagesSeen; }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void Handle(QPointer<QWidget> Dialog);
  void ChooseFrom(QPointer<QMenu> Menu);

  std::deque<std::pair<std::string, THandler>> FExpected;
  std::deque<QString> FExpectedMenuItems;
  std::vector<std::string> FSeen;
  std::vector<QPointer<QWidget>> FHandled;
  bool FCloseUnexpected = false;
  THandler FOtherwise;
  int FMessagesSeen = 0;
};

// Handlers for message boxes and dialogs: press the button captioned Caption (without its
// accelerator mark), after checking that the message contains Contains when it is given.
TDialogHand::THandler Press(const QString& Caption, const QString& Contains = {});
// A handler for a file dialog: types the file's full name into its name field and presses Enter.
TDialogHand::THandler TypeFileName(const std::filesystem::path& File);
// A handler that presses Key on the dialog (Escape closes it as its window's close button does).
TDialogHand::THandler PressKey(Qt::Key Key);
// The text of a message box (its main text), or the window title of another dialog.
QString DialogText(QWidget& Dialog);

// ---------------------------------------------------------------------------------------------
// Finding what the screen shows

// The visible widget of type T named Name under Root (a widget found twice is an error).
template <class T = QWidget>
T& Named(QWidget& Root, const QString& Name);
// A button's caption as the user reads it (without accelerator mark; a caption label inside the
// button counts as its caption).
QString CaptionOf(const QAbstractButton& Button);
// The visible button whose caption is Caption.
QAbstractButton& ButtonCaptioned(QWidget& Root, const QString& Caption);
// The text an edit stands for: its text, except in a numeric field that still holds a text it
// refused as no number (the focus back in it for the user to mend): that field stands for the
// value it kept, which it shows once left again, a save writes and a switch of units rewrites.
QString StandsFor(const QLineEdit& Edit);
// How VisibleTexts reads an edit: as typed, or by what it stands for.
enum class TEditTexts { etAsTyped, etAsKept };
// Every text the visible widgets under Root show (labels, buttons, group boxes, edits, tabs),
// in widget order, but for the widgets Skip names.
QStringList VisibleTexts(QWidget& Root, TEditTexts Edits = TEditTexts::etAsTyped,
                         const std::function<bool(const QWidget&)>& Skip = {});
// Whether Widget is a label that shows what the pointer did, not what the project holds: the line
// diagram's name of the line under the mouse, and its "No line selected..." that the pointer's
// first visit brings up.
bool FollowsPointer(const QWidget& Widget);
// What Page shows of the project, as a save writes it and a reopened page shows it again: its
// visible texts (a field holding a text it refused read by the value it kept) and grid rows, read
// with every folded panel unfolded and without the labels that show what the pointer did. Folds
// and the pointer are the user's view of the page, which no project stores; the folds are put
// back after the read. Widgets that Leave names are left out with all they hold.
QStringList ProjectTexts(QWidget& Page, const std::function<bool(const QWidget&)>& Leave = {});
// The tab each tab widget in view under Page shows, read with every folded panel unfolded as
// ProjectTexts reads it: the widget by its name, or an unnamed one by its place among Page's tab
// widgets (a page made again the same way has them in the same places);
// then the views chosen by radio buttons that only choose how results are shown (the compressor's
// performance as a table), which a page opens again without. The place of the tab is kept beside
// its caption: tabs of one widget may bear the same caption (two code-number pages of one product).
// Before the tabs, which of the lists a page shows one at a time in one place is in view (a valve
// station's search or its quick list): chosen again only where the reopened page shows another of
// them, so that a page reopened at a station's results where it was left at a list still differs.
struct TChosenPage {
  std::string Key;
  QString Caption;
  int Index = -1;
};
using TChosenPages = std::vector<TChosenPage>;
TChosenPages ChosenPages(QWidget& Page);
// Chooses again on Page the tabs and views Chosen names: where the user looked, which no project
// stores. A tab is chosen at its place when the tab there still bears its caption, else the first
// tab that bears it.
void ChoosePagesAgain(QWidget& Page, const TChosenPages& Chosen);
// Browses again on Page the product type the user browsed (ProductType; empty for none), then
// chooses again the tabs and views Chosen names: a product type browsed fills its family lists
// afresh, which open on a tab of their own.
void BrowseAndChoosePagesAgain(QWidget& Page, const QString& ProductType, const TChosenPages& Chosen);
// Whether Page shows a view over its summary, put away by "Back to the summary" (the details a
// badge of the cold room's summary brings up).
bool ShowsSubView(QWidget& Page);
// How the user brought up a view over a page's summary: a button pressed (by its name), or a cell
// of a summary grid clicked (the grid by its name and its place among the page's grids of that
// name: a cold room's two line grids share one).
struct TSubViewOpener {
  QString Button;
  QString Grid;
  int GridPlace = -1;
  int Row = -1;
  int Column = -1;
  bool Known() const { return !Button.isEmpty() || !Grid.isEmpty(); }
};
// The opener that a click on the button named Name is.
TSubViewOpener ButtonOpener(const QString& Name);
// The opener that a click on cell Row, Column of Grid under Page is; taken before the click, while
// the page's grids are where the reopened page has them.
TSubViewOpener CellOpener(QWidget& Page, const QAbstractItemView& Grid, int Row, int Column);
// Brings up again, the way OpenedBy names, the view over the summary brought up before: where the
// user looked, which no project stores, like the chosen tab of a page. Nothing when Page shows a
// view over its summary already or has no such usable button or visible grid cell.
void ShowSubViewAgain(QWidget& Page, const TSubViewOpener& OpenedBy);
// The same for a view a button named OpenedBy brought up.
void ShowSubViewAgain(QWidget& Page, const QString& OpenedBy);
// True when a widget's visible text under Root contains Text.
bool ShowsText(QWidget& Root, const QString& Text);
// A cell as the view shows it.
QString CellText(const QAbstractItemView& View, int Row, int Column);
// The header caption of a column.
QString ColumnCaption(const QAbstractItemView& View, int Column);
// The column whose header caption starts with Caption; -1 when none.
int ColumnStartingWith(const QAbstractItemView& View, const QString& Caption);
// The rows of a view as the user reads them, each row's non-empty cells joined by " | ".
QStringList RowTexts(const QAbstractItemView& View);
// The texts of the report the window's report view shows, page after page.
QStringList ReportTexts(const TFFrostplanner& Window);
// The captions of a tab widget's visible tabs, as the tab bar shows them.
QStringList TabCaptions(const QTabWidget& Tabs);
// The items of a combo box.
QStringList ComboItems(const QComboBox& Combo);
// The items of a box of ticks as its list shows them when dropped down (the list is closed again).
QStringList TickItems(QWidget& TickBox);
// The top-level window that is modal now, if any.
QWidget* ModalWindow();
// The visible group box titled Title under Root (its title without accelerator mark).
QWidget& GroupTitled(QWidget& Root, const QString& Title);
// The field (line edit, spin box or list) that stands right of the visible caption Caption under
// Root on the same line, as a form lays out a caption and its field: the nearest one. A caption
// is a label's text, a check box's text or a list's chosen item.
QWidget& FieldBeside(QWidget& Root, const QString& Caption);
// The text of the readout (a label) that stands nearest right of the visible caption Caption.
QString TextBeside(QWidget& Root, const QString& Caption);

template <class T>
T& Named(QWidget& Root, const QString& Name) {
  const QList<T*> found = Root.findChildren<T*>(Name);
  T* visible = nullptr;
  for (T* widget : found) {
    if (!widget->isVisible())
      continue;
    if (visible != nullptr)
      throw EJourney("two visible widgets are named " + Name.toStdString());
    visible = widget;
  }
  if (visible == nullptr)
    throw EJourney("no visible widget is named " + Name.toStdString() +
                   (found.isEmpty() ? std::string() : " (" + std::to_string(found.size()) + " hidden)"));
  return *visible;
}

// ---------------------------------------------------------------------------------------------
// Gestures

// Lets the program handle what is pending (paints, posted events, deferred deletes).
void Settle();
// Lets every layout finish that a change left asking for new sizes, as the running program's
// event loop does before its user sees the screen: a widget tells its parent of a new least size
// by a request posted to the parent, handled in the next round of the loop, so a change deep in a
// screen (a longer readout under a chart) reaches the splitter or scroll box above it only after
// as many rounds as there are widgets between them. False when the layouts still ask after many
// rounds (a layout that starts itself again).
bool SettleLayouts();
// A left click on a visible, enabled button.
void Click(QAbstractButton& Button);
// A left click at a point of a widget (its centre by default).
void ClickAt(QWidget& Widget, std::optional<QPoint> Point = std::nullopt);
// Moves the mouse over Widget row after row, as a user looks for a place, until Shows holds;
// the point found, none when Shows never held.
std::optional<QPoint> HoverUntil(QWidget& Widget, const std::function<bool()>& Shows, int Step = 4);
// Puts Text on the clipboard, as the user copies it from another program.
void CopyToClipboard(const QString& Text);
// A double click on a cell of a view.
void DoubleClickCell(QAbstractItemView& View, int Row, int Column);
// Opens the editor of a cell with a double click, types Text over what it holds and ends with
// Enter.
void EditCell(QAbstractItemView& View, int Row, int Column, const QString& Text);
// Moves the mouse over Widget, row by row in steps of Step pixels, until Shown answers true (a
// picture that names what is under the mouse), and clicks there. Fails when no place shows it.
void ClickWhere(QWidget& Widget, const std::function<bool()>& Shown, const std::string& What, int Step = 4);
// A click on a cell of a view.
void ClickCell(QAbstractItemView& View, int Row, int Column);
// Clicks into the field, selects what it holds and types Text, the focus left in the field: the
// text is not confirmed (neither Enter nor Tab).
void TypeWithoutLeaving(QWidget& Field, const QString& Text);
// Clicks into the field, selects what it holds, types Text and ends with Finish (Enter or Tab).
void Type(QWidget& Field, const QString& Text, Qt::Key Finish = Qt::Key_Return);
// Opens the combo box's list and clicks the item Item.
void Choose(QComboBox& Combo, const QString& Item);
// Opens the list of a box of ticks (a line showing the ticked items and a button that drops the
// list down), sets the tick of each item of Ticks (its text, ticked or not) in turn with a click
// on its tick mark, and closes the list with Escape.
void Tick(QWidget& TickBox, const std::vector<std::pair<QString, bool>>& Ticks);
// Clicks the tab captioned Caption.
void ChooseTab(QTabWidget& Tabs, const QString& Caption);
// Opens the menus of the window's menu bar along Path ("Options", "Preferences", "Edit
// preferences...") with the mouse and clicks the last item. A dialog the item shows modally is
// handled by the dialog hand while this runs.
void ChooseMenu(QWidget& Window, const QStringList& Path);
// The actions of a menu bar menu along Path, as the open menu shows them (separators left out).
QStringList MenuItems(QWidget& Window, const QStringList& Path);
// One item of an open menu as the user sees it.
struct TMenuEntry {
  QString Caption;
  bool Enabled = true;
  bool Submenu = false;
};
// The items of the menu along Path (a menu of the menu bar, then submenus), as the open menu
// shows them (separators and hidden items left out); with an empty Path, the menu bar's menus.
std::vector<TMenuEntry> MenuEntries(QWidget& Window, const QStringList& Path);
// Whether the item at the end of Path shows its check mark.
bool MenuItemChecked(QWidget& Window, const QStringList& Path);
// The titles of the window's menu bar.
QStringList MenuTitles(QWidget& Window);
// A text of the program in the language it speaks now (the menus are named so).
QString Tr(const char* Text);
// Drags the item Index of the view Source and drops it on Target at Point (its centre by
// default), as the mouse does: a press on the item, then enter, move and drop over the target,
// where the button comes up.
void Drag(QAbstractItemView& Source, const QModelIndex& Index, QWidget& Target,
          std::optional<QPoint> Point = std::nullopt);

// ---------------------------------------------------------------------------------------------
// The program

// One user's machine: a home folder with its settings, data and documents folders, and the
// build's program folder with its databases.
struct TUserMachine {
  TUserMachine();
  fp::test::TempDir Home;
  std::filesystem::path ConfigHome() const { return Home.Path() / "config"; }
  std::filesystem::path DataHome() const { return Home.Path() / "data"; }
  std::filesystem::path Documents() const { return Home.Path() / "documents"; }
};

// The sample project the build writes.
std::filesystem::path SampleProject();

// The base of every journey: a fresh user machine, the dialog hand, and the program started
// and ended as its own main routine does.
class TJourney : public ::testing::Test {
protected:
  TJourney();
  ~TJourney() override;

  // Starts the program with these command-line arguments as a user does, to its shown main
  // window. The welcome of a first start is answered by Welcome (by default: OK with what it
  // proposes). Fails when the start ends the program.
  void Start(std::vector<std::string> Arguments = {});
  // What answers the welcome of the next first start.
  TDialogHand::THandler Welcome;
  // The update server the next start asks; none: the one the build names.
  std::optional<std::string> UpdateAddress;
  // Closes the main window as File > Exit does and ends the program as its main routine does
  // after the message loop. Questions on the way are expected by the journey beforehand.
  void Quit();
  // Ends the program as its main routine does once its window has closed and the message loop
  // has ended; the instances it asks to start then are recorded in StartedInstances.
  void EndProgram();
  // Chooses Language in the user, language and country dialog of the program running in English,
  // answers yes to the restart it asks for, and starts the program again as the new process
  // would. Fails when the program does not ask to start itself again.
  void RestartIn(const QString& Language);
  // The command lines of the new instances the program asked to start (a restart): recorded,
  // never started. A journey starts one itself with Start.
  std::vector<std::vector<std::string>> StartedInstances;
  bool Running() const { return FProgram != nullptr; }

  TFFrostplanner& Window() const;
  TFrostplannerProgram& Program() const;

  TUserMachine Machine;
  TDialogHand Dialogs;

  void TearDown() override;

private:
  std::unique_ptr<TFrostplannerProgram> FProgram;
};

} // namespace fp::journey
