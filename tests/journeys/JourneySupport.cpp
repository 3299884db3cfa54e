/*
 * Drives the running program through its widgets with simulated mouse and keyboard input and reads
 * back what it shows, so that a test walks it as a user would. Helpers find a visible widget by
 * caption, name or place, check that it can be used, send the input and then let events settle;
 * trouble is thrown as EJourney. A modal dialog blocks the step that opens it, so its answer is
 * queued in TDialogHand beforehand, which watches the application's events and answers from a
 * queued call. TJourney::Start creates the program on the test machine's folders, and TearDown
 * shuts it down and reports answers left unused.
 */
#include "journeys/JourneySupport.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QProgressDialog>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMimeData>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>

#include <algorithm>

#include "app/CFrostplannerProgram.h"
#include "app/MFrostplanner.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CProductVersionHandler.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/UReportPage.h"
#include "ui/line/FSystemLineRefrigerant.h"

namespace fp::journey {

namespace {

// The order of the three replacements matters: removing single marks first would also eat both
// halves of a doubled one. "Save && &Close" has its pair set aside as \x01, loses the remaining
// mark, and comes out as "Save & Close".
QString WithoutMark(QString Text) {
  // "&&" stands for a real ampersand; a single one marks the accelerator.
  Text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  Text.remove(QLatin1Char('&'));
  Text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return Text;
}

// Markup is laid out by a QTextDocument and read back as plain text, so "<b>Saved</b>" gives
// "Saved". Text that Qt does not take for rich text is returned untouched, which keeps its line
// breaks and spaces.
QString Plain(const QString& Text) {
  if (!Qt::mightBeRichText(Text))
    return Text;
  QTextDocument document;
  document.setHtml(Text);
  return document.toPlainText();
}

// Names a dialog for failure messages and for the list of dialogs seen: title and message for a
// message box, otherwise the title with the object name in brackets when there is one.
std::string Describe(QWidget& Dialog) {
  std::string text = Dialog.windowTitle().toStdString();
  if (auto* box = qobject_cast<QMessageBox*>(&Dialog))
    text += ": " + Plain(box->text()).toStdString();
  else if (!Dialog.objectName().isEmpty())
    text += " (" + Dialog.objectName().toStdString() + ")";
  return text;
}

// Closes a dialog as the Escape key or the window's close button would.
void CloseDialog(QWidget& Dialog) {
  if (auto* dialog = qobject_cast<QDialog*>(&Dialog))
    dialog->reject();
  else
    Dialog.close();
}

// The window of Widget becomes the active one and Widget takes the keyboard, as after a click
// into it on a screen where the window has come to the front.
void FocusOn(QWidget& Widget) {
  QWidget* window = Widget.window();
  if (!window->isActiveWindow()) {
    // Activation is only a request to the window system, so its events are processed before the
    // result is checked. Where the platform has not honoured it, Qt is told directly which window
    // is active, because focus changes depend on that.
    window->activateWindow();
    QCoreApplication::processEvents();
    if (!window->isActiveWindow())
      QApplication::setActiveWindow(window);
  }
  QTest::mouseClick(&Widget, Qt::LeftButton, {}, Widget.rect().center());
  // Set explicitly after the click, since a widget's focus policy may not let a click give it the
  // focus, and the keys typed next need it there.
  Widget.setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
}

// The user can reach Widget: it is shown and enabled. Reaching it with the mouse brings its window
// to the front, as the window system does on a click (a window whose modal dialog just closed is
// not the active one on every platform, and an inactive window gets no focus changes).
void RequireUsable(QWidget& Widget, const std::string& What) {
  // The checks come before any input because QTest would otherwise send the event to a widget no
  // user could reach. What becomes the start of the message, so callers pass a phrase such as "the
  // button ...".
  if (!Widget.isVisible())
    throw EJourney(What + " is not visible");
  if (!Widget.isEnabled())
    throw EJourney(What + " is disabled");
  QWidget* window = Widget.window();
  // While a modal window is up nothing is activated, even when Widget belongs to that window
  // itself.
  if (!window->isActiveWindow() && ModalWindow() == nullptr) {
    window->activateWindow();
    QCoreApplication::processEvents();
  }
}

// Falls from the most to the least telling name: object name, then a button's caption in quotes,
// then the class name.
std::string NameOf(const QWidget& Widget) {
  if (!Widget.objectName().isEmpty())
    return Widget.objectName().toStdString();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&Widget))
    return "\"" + CaptionOf(*button).toStdString() + "\"";
  return Widget.metaObject()->className();
}

// Compares captions without accelerator marks and returns the first visible match, which may be
// disabled; callers check that themselves. The captions passed over are collected so that the
// failure can show what the menu offered instead.
QAction* ActionCaptioned(const QList<QAction*>& Actions, const QString& Caption, const QString& Where) {
  QStringList seen;
  for (QAction* action : Actions) {
    if (action->isSeparator() || !action->isVisible())
      continue;
    const QString text = WithoutMark(action->text());
    if (text == Caption)
      return action;
    seen << text;
  }
  throw EJourney("no item \"" + Caption.toStdString() + "\" in " + Where.toStdString() + " (it shows: " +
                 seen.join(QStringLiteral(" | ")).toStdString() + ")");
}

QMenuBar& MenuBarOf(QWidget& Window) {
  for (QMenuBar* bar : Window.findChildren<QMenuBar*>())
    if (bar->isVisible())
      return *bar;
  throw EJourney("the window shows no menu bar");
}

// Opens the menus along Path (all but the last item when Leaf is false) and answers the menu
// that holds the last step.
QMenu& OpenMenus(QWidget& Window, const QStringList& Path) {
  // Each caption in Path is looked up only in the menu opened by the step before it. The caller
  // must close the menus again with CloseMenus once it has read or clicked what it wanted.
  if (Path.isEmpty())
    throw EJourney("an empty menu path");
  QMenuBar& bar = MenuBarOf(Window);
  QAction* top = ActionCaptioned(bar.actions(), Path.front(), QStringLiteral("the menu bar"));
  if (!top->isEnabled())
    throw EJourney("the menu \"" + Path.front().toStdString() + "\" is disabled");
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(top).center());
  Settle();
  // Read after Settle, so that a menu filled or shown while the click is handled is judged in its
  // final state.
  QMenu* menu = top->menu();
  if (menu == nullptr || !menu->isVisible())
    throw EJourney("the menu \"" + Path.front().toStdString() + "\" did not open");
  // Starts after the menu bar's own step and stops before the last one, which is left for the
  // caller. With three steps only index 1 is opened; with one or two steps the loop does not run
  // and the top menu is returned.
  for (qsizetype i = 1; i + 1 < Path.size(); ++i) {
    QAction* item = ActionCaptioned(menu->actions(), Path[i], Path.mid(0, i).join(QStringLiteral(" > ")));
    if (item->menu() == nullptr)
      throw EJourney("\"" + Path[i].toStdString() + "\" opens no submenu");
    if (!item->isEnabled())
      throw EJourney("the submenu \"" + Path[i].toStdString() + "\" is disabled");
    const QPoint point = menu->actionGeometry(item).center();
    QTest::mouseMove(menu, point);
    QTest::mouseClick(menu, Qt::LeftButton, {}, point);
    Settle();
    if (!item->menu()->isVisible()) {
      // The offscreen platform sometimes leaves a submenu closed under the click once an item of
      // it has shown a dialog; the user opens it with the arrow key then.
      QTest::keyClick(menu, Qt::Key_Right);
      Settle();
    }
    if (!item->menu()->isVisible())
      throw EJourney("the submenu \"" + Path[i].toStdString() + "\" did not open");
    menu = item->menu();
  }
  return *menu;
}

// Hides submenus as well as the top menu, since every visible QMenu below Window is closed. A menu
// left open would keep grabbing the mouse and take the clicks of the next step.
void CloseMenus(QWidget& Window) {
  for (QMenu* menu : Window.findChildren<QMenu*>())
    if (menu->isVisible())
      menu->close();
  Settle();
}

} // namespace

// ---------------------------------------------------------------------------------------------

TDialogHand::TDialogHand() { qApp->installEventFilter(this); }

// The filter sits on the application object, so it must come off before this object is gone.
TDialogHand::~TDialogHand() { qApp->removeEventFilter(this); }

// Expectations are answered strictly in the order they were added. They have to be queued before
// the step that opens the dialog, because that step does not return while a modal dialog runs its
// loop.
void TDialogHand::Expect(std::string What, THandler Handler) {
  FExpected.emplace_back(std::move(What), std::move(Handler));
}

void TDialogHand::ExpectMenuItem(const QString& Caption) { FExpectedMenuItems.push_back(Caption); }

// Lists what is still waiting, dialogs first and menu items after them, in words fit for a failure
// message. An empty result means that each expectation has been used up.
std::vector<std::string> TDialogHand::Pending() const {
  std::vector<std::string> pending;
  for (const auto& expected : FExpected)
    pending.push_back(expected.first);
  for (const QString& item : FExpectedMenuItems)
    pending.push_back("the menu item \"" + item.toStdString() + "\"");
  return pending;
}

void TDialogHand::ChooseFrom(QPointer<QMenu> Menu) {
  // The call was queued, so by now the menu may be deleted or hidden, or another queued call may
  // have taken the last caption; in these cases there is nothing to do.
  if (Menu.isNull() || !Menu->isVisible() || FExpectedMenuItems.empty())
    return;
  const QString caption = FExpectedMenuItems.front();
  // Taken off the list before the click, because the chosen item may open another menu, and that
  // one must meet the next caption.
  FExpectedMenuItems.pop_front();
  try {
    QAction* item = ActionCaptioned(Menu->actions(), caption, QStringLiteral("the menu"));
    if (!item->isEnabled())
      throw EJourney("the menu item \"" + caption.toStdString() + "\" is disabled");
    const QPoint point = Menu->actionGeometry(item).center();
    QTest::mouseMove(Menu.data(), point);
    QTest::mouseClick(Menu.data(), Qt::LeftButton, {}, point);
  } catch (const std::exception& error) {
    // This runs inside Qt's event handling, where an exception must not escape, so it becomes a
    // test failure. The menu is then closed, as a menu running its own loop would otherwise hold
    // up the journey.
    ADD_FAILURE() << error.what();
    if (!Menu.isNull())
      Menu->close();
  }
}

bool TDialogHand::eventFilter(QObject* Watched, QEvent* Event) {
  // A dialog the program keeps and shows again (the chart's export) is answered at each showing.
  if (Event->type() == QEvent::Hide && Watched->isWidgetType())
    FHandled.erase(std::remove(FHandled.begin(), FHandled.end(), static_cast<QWidget*>(Watched)), FHandled.end());
  if (Event->type() == QEvent::Show && Watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(Watched);
    // While a caption is waiting, any menu that is shown is taken for the expected one, including
    // a menu opened from the menu bar. ExpectMenuItem should therefore be called right before the
    // step that brings up the context menu.
    if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && !FExpectedMenuItems.empty()) {
      QPointer<QMenu> shown(menu);
      QMetaObject::invokeMethod(this, [this, shown] { ChooseFrom(shown); }, Qt::QueuedConnection);
    } else if (widget->isWindow() && widget->isModal() && qobject_cast<QProgressDialog*>(widget) == nullptr) {
      // Acts once the dialog runs its own loop, as a user sees it only then. A progress dialog
      // asks nothing: it goes when its work is done.
      QPointer<QWidget> dialog(widget);
      QMetaObject::invokeMethod(this, [this, dialog] { Handle(dialog); }, Qt::QueuedConnection);
    }
  }
  // The base class answers false, so watching does not keep an event from its widget.
  return QObject::eventFilter(Watched, Event);
}

// Answers one showing of a dialog: by the next expectation, else by FOtherwise when it is set,
// else by closing it. Whichever way is taken, a dialog still open afterwards is reported, since
// the code that opened it waits for it to close.
void TDialogHand::Handle(QPointer<QWidget> Dialog) {
  if (Dialog.isNull() || !Dialog->isVisible())
    return;
  // One showing is answered once, even if more than one queued call arrives for it. The Hide
  // branch of eventFilter removes the entry, which lets the same dialog object be answered when it
  // is shown again.
  if (std::find(FHandled.begin(), FHandled.end(), Dialog) != FHandled.end())
    return;
  FHandled.push_back(Dialog);
  // Described before any handler runs, because the dialog may be deleted by the time a failure
  // message needs its name.
  const std::string shown = Describe(*Dialog);
  FSeen.push_back(shown);
  if (qobject_cast<QMessageBox*>(Dialog.data()) != nullptr)
    ++FMessagesSeen;
  // FOtherwise has its turn only when no expectation is left, so queued answers come first. What
  // it throws is turned into a failure here, since exceptions must not pass through Qt's event
  // loop.
  if (FExpected.empty() && FOtherwise) {
    try {
      FOtherwise(*Dialog);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "At the dialog (" << shown << "): " << error.what();
    }
    if (!Dialog.isNull() && Dialog->isVisible()) {
      ADD_FAILURE() << "The dialog (" << shown << ") was left open";
      CloseDialog(*Dialog);
    }
    return;
  }
  if (FExpected.empty()) {
    if (!FCloseUnexpected)
      ADD_FAILURE() << "A dialog the journey did not expect: " << shown;
    // With FCloseUnexpected set an unexpected dialog is closed without a failure, unless it stays
    // visible after the attempt. Without the flag the failure has already been recorded above.
    CloseDialog(*Dialog);
    if (FCloseUnexpected && !Dialog.isNull() && Dialog->isVisible())
      ADD_FAILURE() << "The dialog (" << shown << ") does not close";
    return;
  }
  auto [what, handler] = std::move(FExpected.front());
  // Removed before the handler runs: the handler's click may open a further dialog and not return
  // until that one is answered, so the next expectation must already stand at the front.
  FExpected.pop_front();
  try {
    handler(*Dialog);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "At the dialog \"" << what << "\" (" << shown << "): " << error.what();
  }
  // A modal dialog left open would keep its loop running and the journey would hang, so it is
  // closed by force once the failure is recorded. The guarded pointer tells whether the handler's
  // click has deleted it.
  if (!Dialog.isNull() && Dialog->isVisible()) {
    ADD_FAILURE() << "The dialog \"" << what << "\" (" << shown << ") was left open";
    CloseDialog(*Dialog);
  }
}

// Builds a handler that presses the button named Caption. A text that lacks Contains is recorded
// as a failure but does not stop the press, so the dialog still goes away; an empty Contains skips
// the check. Both strings are captured by value, as the handler runs later.
TDialogHand::THandler Press(const QString& Caption, const QString& Contains) {
  return [Caption, Contains](QWidget& Dialog) {
    if (!Contains.isEmpty() && !DialogText(Dialog).contains(Contains))
      ADD_FAILURE() << "The dialog says \"" << DialogText(Dialog).toStdString() << "\", not \""
                    << Contains.toStdString() << "\"";
    Click(ButtonCaptioned(Dialog, Caption));
  };
}

// Works on dialogs that hold a line edit named "fileNameEdit", as Qt's own file dialog does. File
// is captured by value, since the handler runs after the caller's step has moved on.
TDialogHand::THandler TypeFileName(const std::filesystem::path& File) {
  return [File](QWidget& Dialog) {
    auto* name = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr || !name->isVisible())
      throw EJourney("the dialog \"" + Dialog.windowTitle().toStdString() + "\" has no file name field");
    // The field holds the proposed name: select it, type the whole name over it.
    FocusOn(*name);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QString::fromStdString(File.string()));
    // Checked before Return is pressed, because completion or a lost focus could leave another
    // name in the field and the dialog would then act on the wrong file.
    if (name->text() != QString::fromStdString(File.string()))
      throw EJourney("the file name field shows \"" + name->text().toStdString() + "\" after typing");
    QTest::keyClick(name, Qt::Key_Return);
    Settle();
  };
}

// The key goes to the dialog window itself and not to the child that has the focus, which suits
// keys the dialog handles as a whole, such as Escape.
TDialogHand::THandler PressKey(Qt::Key Key) {
  return [Key](QWidget& Dialog) {
    QTest::keyClick(&Dialog, Key);
    Settle();
  };
}

// For a message box this is the message without markup; for other windows the title is all that is
// compared, so the Contains of Press is matched against the title there.
QString DialogText(QWidget& Dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(&Dialog))
    return Plain(box->text());
  return Dialog.windowTitle();
}

// ---------------------------------------------------------------------------------------------

QString CaptionOf(const QAbstractButton& Button) {
  // Some buttons carry no text of their own and show a label placed directly on them; its text is
  // used then, with line breaks and runs of spaces reduced to single spaces. Labels nested deeper
  // are not considered.
  QString text = WithoutMark(Button.text());
  if (text.isEmpty())
    if (const auto* label = Button.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
      text = Plain(label->text()).simplified();
  return text;
}

// The caption must match in full and in case, without its accelerator mark. Exactly one visible
// button may carry it: picking one of two would make the journey depend on the order in which the
// widgets were created.
QAbstractButton& ButtonCaptioned(QWidget& Root, const QString& Caption) {
  QAbstractButton* found = nullptr;
  QStringList seen;
  for (QAbstractButton* button : Root.findChildren<QAbstractButton*>()) {
    if (!button->isVisible())
      continue;
    const QString text = CaptionOf(*button);
    if (text != Caption) {
      if (!text.isEmpty())
        seen << text;
      continue;
    }
    if (found != nullptr)
      throw EJourney("two visible buttons say \"" + Caption.toStdString() + "\"");
    found = button;
  }
  if (found == nullptr)
    throw EJourney("no visible button says \"" + Caption.toStdString() + "\" (buttons: " +
                   seen.join(QStringLiteral(" | ")).toStdString() + ")");
  return *found;
}

// Gives an edit's text as the project means it. Text in a numerical field that parses under the
// program's number format is returned as shown; when it does not parse, the value held by the
// field's handler is used instead.
QString StandsFor(const QLineEdit& Edit) {
  const auto* numeric = qobject_cast<const TCustomNumericalInput*>(&Edit);
  if (numeric == nullptr || TryStrToTypedFloat(Edit.text().trimmed().toStdString(), ProgramFormatSettings()))
    return Edit.text();
  // An empty field stands for no value; it shows its hint, not a refused text. A figure cut to
  // the field's width ("1.23...E+8") stands for the whole figure it keeps (that a cut keeps the
  // figure's size is the field's own test).
  if (Edit.text().trimmed().isEmpty())
    return Edit.text();
  return QString::fromStdString(numeric->Handler().Text());
}

// Collects texts in the order findChildren yields the widgets, not by their place on screen. A
// widget passed over by Skip does not take its children with it. A text can occur twice, for
// example for a button whose caption comes from a label, as both widgets are read.
QStringList VisibleTexts(QWidget& Root, TEditTexts Edits, const std::function<bool(const QWidget&)>& Skip) {
  QStringList texts;
  const auto add = [&texts](const QString& Text) {
    const QString plain = WithoutMark(Plain(Text)).trimmed();
    if (!plain.isEmpty())
      texts << plain;
  };
  for (QWidget* widget : Root.findChildren<QWidget*>()) {
    if (!widget->isVisible() || (Skip && Skip(*widget)))
      continue;
    // The first matching type decides, so a widget contributes through one branch only. An
    // editable combo box still adds its text twice, once for itself and once for the line edit
    // inside it.
    if (auto* label = qobject_cast<QLabel*>(widget))
      add(label->text());
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
      add(CaptionOf(*button));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
      add(group->title());
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
      add(Edits == TEditTexts::etAsKept ? StandsFor(*edit) : edit->text());
    else if (auto* tabs = qobject_cast<QTabBar*>(widget))
      for (int i = 0; i < tabs->count(); ++i)
        add(tabs->tabText(i));
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
      add(combo->currentText());
  }
  return texts;
}

// Tells the labels whose text depends on where the pointer has been. ProjectTexts leaves them out,
// because two readings of the same project could differ in them.
bool FollowsPointer(const QWidget& Widget) {
  if (qobject_cast<const QLabel*>(&Widget) == nullptr)
    return false;
  if (Widget.objectName() == QStringLiteral("LblMouseMove"))
    return true;
  // The diagram's label of the chosen line comes up the first time the pointer enters the
  // diagram, saying that no line is chosen yet; once a line is chosen it shows that line.
  if (Widget.objectName() == QStringLiteral("LblLine"))
    for (const QObject* up = Widget.parent(); up != nullptr; up = up->parent())
      if (const auto* picker = qobject_cast<const TFrameSystemLineRefrigerant*>(up))
        return picker->LblLine() == &Widget && picker->SelectedLine() <= 0;
  return false;
}

namespace {

// Page with every folded panel unfolded while it is read, folded again after. A fold button is a
// checkable arrow that hides a panel while checked (the line page's column of product types, its
// conditions and its performance).
class TFoldsOpen {
public:
  explicit TFoldsOpen(QWidget& Page) {
    // All buttons are collected before any is switched, so the choice rests on the page as it
    // stood. A fold button inside a folded panel is not visible at that moment and is left as it
    // is.
    for (QToolButton* button : Page.findChildren<QToolButton*>())
      if (button->isVisible() && button->isCheckable() && button->isChecked() && button->arrowType() != Qt::NoArrow)
        FFolded.push_back(button);
    for (QToolButton* button : FFolded)
      button->setChecked(false);
  }
  // Restores just the buttons that were switched. They are held as plain pointers, so they must
  // still exist when this object goes out of scope.
  ~TFoldsOpen() {
    for (QToolButton* button : FFolded)
      button->setChecked(true);
  }
  // A copy would fold the panels again when it ended, while the first object still needs them
  // open.
  TFoldsOpen(const TFoldsOpen&) = delete;
  TFoldsOpen& operator=(const TFoldsOpen&) = delete;

private:
  std::vector<QToolButton*> FFolded;
};

} // namespace

// Reads what the page shows of the project: the visible texts first, then the rows of each visible
// item view. Leave names widgets to pass over together with everything inside them; without it
// only the labels that follow the pointer are left out.
QStringList ProjectTexts(QWidget& Page, const std::function<bool(const QWidget&)>& Leave) {
  const TFoldsOpen open(Page);
  const auto left = [&Page, &Leave](const QWidget& Widget) {
    if (!Leave)
      return false;
    // VisibleTexts asks about single widgets, so leaving out a whole panel means walking up the
    // parents. The walk stops before Page itself, which Leave is never asked about.
    for (const QWidget* up = &Widget; up != nullptr && up != &Page; up = up->parentWidget())
      if (Leave(*up))
        return true;
    return false;
  };
  QStringList texts = VisibleTexts(Page, TEditTexts::etAsKept,
                                   [&left](const QWidget& Widget) { return FollowsPointer(Widget) || left(Widget); });
  for (QAbstractItemView* view : Page.findChildren<QAbstractItemView*>())
    if (view->isVisible() && !left(*view))
      texts << RowTexts(*view);
  return texts;
}

namespace {

// An unnamed tab widget is known by its place among all tab widgets of the page, so the third one
// gets "#2". The key matches again only if the page is built with the same tab widgets in the same
// order.
std::string PagesKey(const QTabWidget& Pages, std::size_t Place) {
  return Pages.objectName().isEmpty() ? "#" + std::to_string(Place) : Pages.objectName().toStdString();
}

// Radio buttons that choose only how the results are shown, by their names.
const QStringList ViewChoices = {QStringLiteral("RBTable")};
// This prefix and the one for lists tell ChoosePagesAgain which kind of choice an entry records. A
// tab widget's object name must not begin with either of them.
const std::string ViewChoiceKey = "view:";

// Lists a page shows one at a time in the same place, each brought up by its button (by their
// names): a valve station's search and its quick list. Which of them the user looked at no project
// stores: a page holding no station opens at the list its line offers first.
struct TListInPlace {
  QString List;
  QString OpenedBy;
};
const TListInPlace ListsInPlace[] = {{QStringLiteral("FrameSearchQVZ"), QStringLiteral("BtnPreDefined")},
                                     {QStringLiteral("FrameQVZQuickSelection"), QStringLiteral("BtnQuickSelect")}};
const std::string ListKey = "list:";

bool ShowsList(QWidget& Page, const QString& Name) {
  const QList<QWidget*> lists = Page.findChildren<QWidget*>(Name);
  return std::any_of(lists.begin(), lists.end(), [](const QWidget* List) { return List->isVisible(); });
}

// Brings up again the list named Name when the page shows another of the lists in its place; a
// page showing none of them (a station's results) stays as it is.
void ShowListAgain(QWidget& Page, const QString& Name) {
  // Nothing happens when the wanted list is up already, nor when no other list of the table is
  // visible. Only when, say, FrameQVZQuickSelection is shown and FrameSearchQVZ is wanted does the
  // code go on to press BtnPreDefined.
  if (ShowsList(Page, Name) ||
      std::none_of(std::begin(ListsInPlace), std::end(ListsInPlace),
                   [&](const TListInPlace& Other) { return Other.List != Name && ShowsList(Page, Other.List); }))
    return;
  const auto* list = std::find_if(std::begin(ListsInPlace), std::end(ListsInPlace),
                                  [&Name](const TListInPlace& In) { return In.List == Name; });
  if (list == std::end(ListsInPlace))
    return;
  // Its button may sit in a panel folded since; the reopened page shows it unfolded.
  const TFoldsOpen open(Page);
  for (QAbstractButton* button : Page.findChildren<QAbstractButton*>(list->OpenedBy))
    if (button->isVisible() && button->isEnabled()) {
      Click(*button);
      // Leaves the loop at once: Click settles the page, which may delete widgets, so the
      // remaining pointers are not touched.
      return;
    }
}

} // namespace

TChosenPages ChosenPages(QWidget& Page) {
  // The tabs of a folded panel are read as its texts are, unfolded: the reopened page shows the
  // panel unfolded, and on the tab the user chose in it.
  const TFoldsOpen open(Page);
  // Entries are recorded in the order in which ChoosePagesAgain must replay them: lists, then
  // tabs, then the way results are shown.
  TChosenPages chosen;
  // The list first: the tabs chosen are those it shows.
  for (const TListInPlace& list : ListsInPlace)
    if (ShowsList(Page, list.List))
      chosen.push_back({ListKey + list.List.toStdString(), list.List});
  // Hidden tab widgets stay in the list and count for the place, although only visible ones are
  // recorded. Numbering just the visible ones would give keys that ChoosePagesAgain, which numbers
  // all of them, could not match.
  const QList<QTabWidget*> every = Page.findChildren<QTabWidget*>();
  for (qsizetype place = 0; place < every.size(); ++place)
    if (const QTabWidget* pages = every[place]; pages->isVisible() && pages->currentIndex() >= 0)
      chosen.push_back({PagesKey(*pages, static_cast<std::size_t>(place)),
                        WithoutMark(pages->tabText(pages->currentIndex())), pages->currentIndex()});
  for (const QString& name : ViewChoices)
    for (const QRadioButton* view : Page.findChildren<QRadioButton*>(name))
      if (view->isChecked())
        chosen.push_back({ViewChoiceKey + name.toStdString(), WithoutMark(view->text())});
  return chosen;
}

void ChoosePagesAgain(QWidget& Page, const TChosenPages& Chosen) {
  // Replays the entries one by one in their recorded order. An entry whose widget or tab no longer
  // exists is passed over without an error.
  for (const auto& [key, caption, index] : Chosen) {
    if (key.starts_with(ListKey)) {
      ShowListAgain(Page, caption);
      continue;
    }
    if (key.starts_with(ViewChoiceKey)) {
      for (QRadioButton* view : Page.findChildren<QRadioButton*>(QString::fromStdString(key.substr(ViewChoiceKey.size()))))
        view->setChecked(true);
      continue;
    }
    // A tab chosen may make the tab widgets of its page: they are looked up after each choice.
    const QList<QTabWidget*> every = Page.findChildren<QTabWidget*>();
    // The walk goes on after a match, so tab widgets that share an object name are each set to the
    // recorded tab.
    for (qsizetype place = 0; place < every.size(); ++place)
      if (QTabWidget* pages = every[place]; PagesKey(*pages, static_cast<std::size_t>(place)) == key) {
        // Choosing a namesake of the tab the user had would be a choice of the walk's own, which a
        // page may take as the user's (a code number counts as chosen once its page was seen).
        int found = index >= 0 && index < pages->count() && WithoutMark(pages->tabText(index)) == caption ? index : -1;
        // Runs only when the recorded index no longer carries the caption. With two tabs named
        // "Circuit" and index 1 recorded, the second is kept; if that tab has moved, the first one
        // with the caption is taken, and with none left the page stays as it is.
        for (int i = 0; i < pages->count() && found < 0; ++i)
          if (WithoutMark(pages->tabText(i)) == caption)
            found = i;
        if (found >= 0)
          pages->setCurrentIndex(found);
      }
  }
}

void BrowseAndChoosePagesAgain(QWidget& Page, const QString& ProductType, const TChosenPages& Chosen) {
  // The product type is selected before the tabs, so that they are chosen on the page as it stands
  // for that type. The name must match exactly one item; with none or several the selection is
  // left alone.
  if (auto* products = Page.findChild<QListWidget*>(QStringLiteral("LVProducts")); products != nullptr && !ProductType.isEmpty())
    if (const QList<QListWidgetItem*> found = products->findItems(ProductType, Qt::MatchExactly); found.size() == 1)
      products->setCurrentItem(found.front());
  ChoosePagesAgain(Page, Chosen);
}

// The visible button named "BtnCloseOverlay" is the only sign used: a page without it, or with it
// hidden, counts as showing no sub-view.
bool ShowsSubView(QWidget& Page) {
  const auto* back = Page.findChild<QAbstractButton*>(QStringLiteral("BtnCloseOverlay"));
  return back != nullptr && back->isVisible();
}

TSubViewOpener ButtonOpener(const QString& Name) {
  TSubViewOpener opener;
  opener.Button = Name;
  return opener;
}

// Records a grid by object name and by its place among the page's views of that name, so that it
// can be found again on a page built anew. A grid without a name, or one outside Page, gives an
// opener with nothing filled in.
TSubViewOpener CellOpener(QWidget& Page, const QAbstractItemView& Grid, int Row, int Column) {
  const QList<QAbstractItemView*> namesakes = Page.findChildren<QAbstractItemView*>(Grid.objectName());
  const auto place = namesakes.indexOf(const_cast<QAbstractItemView*>(&Grid));
  if (Grid.objectName().isEmpty() || place < 0)
    return {};
  TSubViewOpener opener;
  opener.Grid = Grid.objectName();
  opener.GridPlace = static_cast<int>(place);
  opener.Row = Row;
  opener.Column = Column;
  return opener;
}

void ShowSubViewAgain(QWidget& Page, const TSubViewOpener& OpenedBy) {
  // Pressing the opener while a sub-view is already up could change or close it, so that case
  // returns early. In this function a missing button, grid or cell is no error; the page is simply
  // left as it is.
  if (!OpenedBy.Known() || ShowsSubView(Page))
    return;
  if (!OpenedBy.Button.isEmpty()) {
    for (QAbstractButton* button : Page.findChildren<QAbstractButton*>(OpenedBy.Button))
      if (button->isVisible() && button->isEnabled()) {
        Click(*button);
        return;
      }
    return;
  }
  // The place counts hidden namesakes too, just as CellOpener counted them.
  const QList<QAbstractItemView*> namesakes = Page.findChildren<QAbstractItemView*>(OpenedBy.Grid);
  if (OpenedBy.GridPlace < 0 || OpenedBy.GridPlace >= namesakes.size())
    return;
  QAbstractItemView& grid = *namesakes[OpenedBy.GridPlace];
  const QAbstractItemModel* model = grid.model();
  // The reopened grid may have fewer rows or columns than before. Checking here keeps ClickCell
  // from throwing for a cell that is gone.
  if (grid.isVisible() && grid.isEnabled() && model != nullptr && OpenedBy.Row >= 0 && OpenedBy.Column >= 0 &&
      OpenedBy.Row < model->rowCount() && OpenedBy.Column < model->columnCount())
    ClickCell(grid, OpenedBy.Row, OpenedBy.Column);
}

void ShowSubViewAgain(QWidget& Page, const QString& OpenedBy) { ShowSubViewAgain(Page, ButtonOpener(OpenedBy)); }

bool ShowsText(QWidget& Root, const QString& Text) {
  const QStringList texts = VisibleTexts(Root);
  return std::any_of(texts.begin(), texts.end(), [&Text](const QString& Shown) { return Shown.contains(Text); });
}

// Row and column are checked against the model's top level, so children of a tree's items cannot
// be read this way. The text is the one the model gives for display, whether or not the cell is
// scrolled into view.
QString CellText(const QAbstractItemView& View, int Row, int Column) {
  const QAbstractItemModel* model = View.model();
  if (model == nullptr || Row < 0 || Column < 0 || Row >= model->rowCount() || Column >= model->columnCount())
    throw EJourney("the view " + NameOf(View) + " has no cell " + std::to_string(Row) + "," + std::to_string(Column));
  return model->data(model->index(Row, Column), Qt::DisplayRole).toString();
}

QString ColumnCaption(const QAbstractItemView& View, int Column) {
  const QAbstractItemModel* model = View.model();
  if (model == nullptr)
    return {};
  return model->headerData(Column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Header captions may be broken over lines and carry a unit, so they are simplified and compared
// by their beginning: "Cooling\ncapacity [kW]" is found by "Cooling capacity". The first match
// wins, and -1 means none or no model.
int ColumnStartingWith(const QAbstractItemView& View, const QString& Caption) {
  const QAbstractItemModel* model = View.model();
  if (model == nullptr)
    return -1;
  for (int column = 0; column < model->columnCount(); ++column)
    if (ColumnCaption(View, column).simplified().startsWith(Caption))
      return column;
  return -1;
}

// Blank cells are dropped, so a text's position does not tell its column: cells "A", "" and "C"
// give "A | C". A row with only blank cells still adds an empty string, which keeps the list as
// long as the model has rows.
QStringList RowTexts(const QAbstractItemView& View) {
  QStringList rows;
  const QAbstractItemModel* model = View.model();
  if (model == nullptr)
    return rows;
  for (int row = 0; row < model->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
      if (const QString text = CellText(View, row, column).trimmed(); !text.isEmpty())
        cells << text;
    rows << cells.join(QStringLiteral(" | "));
  }
  return rows;
}

QStringList ReportTexts(const TFFrostplanner& Window) {
  QStringList texts;
  // Distinguishes a window without a report view, which is an error, from a report without texts,
  // which gives an empty list.
  if (Window.MadeReport() == nullptr)
    throw EJourney("the window has no report view");
  for (const TPreparedPage& page : Window.MadeReport()->Prepared().Pages)
    for (const auto& object : page.Objects)
      if (const auto* memo = dynamic_cast<const TReportMemo*>(object.get()); memo != nullptr && !memo->Text.empty())
        texts << QString::fromStdString(memo->Text);
  return texts;
}

// Tabs hidden in the bar are left out, so the result can be shorter than the tab count, and a
// position in it is not necessarily a tab index.
QStringList TabCaptions(const QTabWidget& Tabs) {
  QStringList captions;
  for (int i = 0; i < Tabs.count(); ++i)
    if (Tabs.isTabVisible(i))
      captions << WithoutMark(Tabs.tabText(i));
  return captions;
}

QStringList ComboItems(const QComboBox& Combo) {
  QStringList items;
  for (int i = 0; i < Combo.count(); ++i)
    items << Combo.itemText(i);
  return items;
}

QWidget* ModalWindow() { return QApplication::activeModalWidget(); }

namespace {

QString CaptionText(QWidget& Widget) {
  if (auto* label = qobject_cast<QLabel*>(&Widget))
    return WithoutMark(Plain(label->text())).trimmed();
  if (auto* button = qobject_cast<QAbstractButton*>(&Widget))
    return CaptionOf(*button).trimmed();
  if (auto* combo = qobject_cast<QComboBox*>(&Widget))
    return combo->currentText().trimmed();
  return {};
}

// Decides what counts as an input field for FieldBeside, which also asks it about a widget's
// parent.
bool IsField(QWidget& Widget) {
  return qobject_cast<QLineEdit*>(&Widget) != nullptr || qobject_cast<QAbstractSpinBox*>(&Widget) != nullptr ||
         qobject_cast<QComboBox*>(&Widget) != nullptr;
}

} // namespace

// Titles are compared without marks and outer spaces but otherwise exactly. As with buttons, two
// visible matches are an error, so the caller never works in a group picked by chance.
QWidget& GroupTitled(QWidget& Root, const QString& Title) {
  QGroupBox* found = nullptr;
  for (QGroupBox* group : Root.findChildren<QGroupBox*>()) {
    if (!group->isVisible() || WithoutMark(group->title()).trimmed() != Title)
      continue;
    if (found != nullptr)
      throw EJourney("two visible groups are titled \"" + Title.toStdString() + "\"");
    found = group;
  }
  if (found == nullptr)
    throw EJourney("no visible group is titled \"" + Title.toStdString() + "\"");
  return *found;
}

namespace {

// The nearest widget that Wanted accepts right of a visible caption Caption under Root, whose
// middle lies within the caption's height; What names such a widget in a failure.
QWidget& NearestBeside(QWidget& Root, const QString& Caption, const std::function<bool(QWidget&)>& Wanted,
                       const std::string& What) {
  const QList<QWidget*> widgets = Root.findChildren<QWidget*>();
  const auto beside = [&widgets, &Wanted](QWidget& Caption) -> QWidget* {
    // Both rectangles are in global coordinates, because caption and candidate may have different
    // parents.
    const QRect at(Caption.mapToGlobal(QPoint(0, 0)), Caption.size());
    QWidget* nearest = nullptr;
    int distance = 0;
    for (QWidget* widget : widgets) {
      if (widget == &Caption || !widget->isVisible() || !Wanted(*widget))
        continue;
      const QRect field(widget->mapToGlobal(QPoint(0, 0)), widget->size());
      const int middle = field.center().y();
      // A caption at x 10 to 59 and y 100 to 119 accepts a field starting at x 66 with its middle
      // at y 109; the gap is 7. The field may start up to two pixels before the caption's right
      // edge, which tolerates a slight overlap.
      if (middle < at.top() || middle > at.bottom() || field.left() < at.right() - 2)
        continue;
      const int gap = field.left() - at.right();
      if (nearest == nullptr || gap < distance) {
        nearest = widget;
        distance = gap;
      }
    }
    return nearest;
  };
  // A caption that stands alone has nothing beside it and does not count.
  QWidget* found = nullptr;
  // Counts captions with or without a neighbour, so that the failure can tell a caption that is
  // missing from one that has nothing suitable beside it.
  int captions = 0;
  for (QWidget* widget : widgets) {
    if (!widget->isVisible() || CaptionText(*widget) != Caption)
      continue;
    ++captions;
    QWidget* near = beside(*widget);
    if (near == nullptr)
      continue;
    if (found != nullptr)
      throw EJourney("two visible captions \"" + Caption.toStdString() + "\" have " + What + " beside them");
    found = near;
  }
  if (found == nullptr)
    throw EJourney(captions == 0 ? "no visible caption says \"" + Caption.toStdString() + "\""
                                 : "no " + What + " stands beside \"" + Caption.toStdString() + "\"");
  return *found;
}

} // namespace

QWidget& FieldBeside(QWidget& Root, const QString& Caption) {
  // A line edit inside a spin box or an editable list is part of that field.
  return NearestBeside(
      Root, Caption,
      [](QWidget& Widget) {
        return IsField(Widget) && (Widget.parentWidget() == nullptr || !IsField(*Widget.parentWidget()));
      },
      "field");
}

QString TextBeside(QWidget& Root, const QString& Caption) {
  QWidget& label = NearestBeside(
      Root, Caption, [](QWidget& Widget) { return qobject_cast<QLabel*>(&Widget) != nullptr; }, "readout");
  // The cast holds because the condition passed above accepts labels only.
  return Plain(static_cast<QLabel&>(label).text()).trimmed();
}

// ---------------------------------------------------------------------------------------------

namespace {

// Drops the list of a box of ticks down with its button.
QListWidget& DropTicksDown(QWidget& TickBox) {
  // The first tool button found inside the box is taken as the one that opens the list. The list
  // is searched for below the same box, so it must be a child of it even when it pops up as a
  // window.
  QToolButton* button = TickBox.findChild<QToolButton*>();
  if (button == nullptr)
    throw EJourney("the box " + NameOf(TickBox) + " has no button that drops its list down");
  Click(*button);
  for (QListWidget* list : TickBox.findChildren<QListWidget*>())
    if (list->isVisible())
      return *list;
  throw EJourney("the box " + NameOf(TickBox) + " shows no list");
}

void CloseTicks(QListWidget& List) {
  // Escape goes to the window holding the list, since the popup as a whole handles it.
  QTest::keyClick(List.window(), Qt::Key_Escape);
  Settle();
}

} // namespace

// The list has to be dropped down to be read and is closed again afterwards, so the box is left
// shut as it was found.
QStringList TickItems(QWidget& TickBox) {
  QListWidget& list = DropTicksDown(TickBox);
  QStringList items;
  for (int row = 0; row < list.count(); ++row)
    items << list.item(row)->text();
  CloseTicks(list);
  return items;
}

void Tick(QWidget& TickBox, const std::vector<std::pair<QString, bool>>& Ticks) {
  QListWidget* list = &DropTicksDown(TickBox);
  for (const auto& [text, ticked] : Ticks) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // Exactly one item must carry the text, because a tick on a namesake could not be told from
    // the one wanted.
    if (found.size() != 1)
      throw EJourney("the list of " + NameOf(TickBox) + " holds no \"" + text.toStdString() + "\"");
    // A click toggles the mark, so an item already in the wanted state must not be clicked.
    if ((found.front()->checkState() == Qt::Checked) == ticked)
      continue;
    // A click on the tick mark, which stands at the item's left edge.
    const QRect item = list->visualItemRect(found.front());
    const int mark = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // Aims at the middle of the mark: with an indicator 13 wide and a frame margin of 2, margin is
    // 3 and the click lands 3 + 6 = 9 pixels right of the item's left edge. A click on the text
    // might only select the item.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item.left() + margin + mark / 2, item.center().y()));
    Settle();
    if ((found.front()->checkState() == Qt::Checked) != ticked)
      throw EJourney("a click on the tick of \"" + text.toStdString() + "\" did not change it");
  }
  CloseTicks(*list);
}

// Lets the program finish what a step set off. Handling one event can post others, hence several
// rounds. Deferred deletions are sent explicitly because processEvents alone does not reliably
// carry them out here, so a widget pointer held across this call may dangle.
void Settle() {
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

namespace {

// Counts the layout requests the application hands to its widgets.
class TLayoutRequestCount final : public QObject {
public:
  TLayoutRequestCount() { QCoreApplication::instance()->installEventFilter(this); }
  ~TLayoutRequestCount() override { QCoreApplication::instance()->removeEventFilter(this); }
  TLayoutRequestCount(const TLayoutRequestCount&) = delete;
  TLayoutRequestCount& operator=(const TLayoutRequestCount&) = delete;
  int Count = 0;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // Only counted, not consumed: the base class lets the request go on to its widget, so the
    // layout work really takes place.
    if (Event->type() == QEvent::LayoutRequest)
      ++Count;
    return QObject::eventFilter(Watched, Event);
  }
};

// Far more rounds than the deepest screen has widgets nested.
constexpr int MostLayoutRounds = 100;

} // namespace

// Repeats until a round delivers no layout request, which means that the sizes no longer change.
// The result is false when requests still come after MostLayoutRounds rounds, so layouts that keep
// triggering each other cannot hang the test.
bool SettleLayouts() {
  TLayoutRequestCount requests;
  for (int round = 0; round < MostLayoutRounds; ++round) {
    requests.Count = 0;
    // Only the requests posted before this round: those they post in turn wait for the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (requests.Count == 0)
      return true;
  }
  return false;
}

// If the click opens a modal dialog, this does not return before the dialog is closed; its answer
// must have been queued in TDialogHand beforehand.
void Click(QAbstractButton& Button) {
  RequireUsable(Button, "the button " + NameOf(Button));
  QTest::mouseClick(&Button, Qt::LeftButton, {}, Button.rect().center());
  Settle();
}

void ClickAt(QWidget& Widget, std::optional<QPoint> Point) {
  RequireUsable(Widget, NameOf(Widget));
  QTest::mouseClick(&Widget, Qt::LeftButton, {}, Point.value_or(Widget.rect().center()));
  Settle();
}

// Moves the pointer over a grid of points, row by row, until Shows holds, and returns that point
// for a later ClickAt. With Step 10 and a width of 25 it tries x at 5 and 15. Step must be
// positive, or the loops would not advance.
std::optional<QPoint> HoverUntil(QWidget& Widget, const std::function<bool()>& Shows, int Step) {
  RequireUsable(Widget, NameOf(Widget));
  for (int y = Step / 2; y < Widget.height(); y += Step)
    for (int x = Step / 2; x < Widget.width(); x += Step) {
      const QPoint point(x, y);
      QTest::mouseMove(&Widget, point);
      Settle();
      if (Shows())
        return point;
    }
  return std::nullopt;
}

// Settles afterwards so that widgets reacting to the clipboard, such as a paste button, are up to
// date before the next step.
void CopyToClipboard(const QString& Text) {
  QGuiApplication::clipboard()->setText(Text);
  Settle();
}

namespace {

// The result is in the viewport's coordinates, so the mouse events must go to View.viewport() and
// not to the view.
QPoint CellCentre(QAbstractItemView& View, int Row, int Column) {
  RequireUsable(View, "the view " + NameOf(View));
  const QModelIndex index = View.model()->index(Row, Column);
  if (!index.isValid())
    throw EJourney("the view " + NameOf(View) + " has no cell " + std::to_string(Row) + "," + std::to_string(Column));
  // Scrolling comes first, because the cell's rectangle is relative to the scrolled viewport. A
  // rectangle still empty after that belongs to a cell the view does not lay out, such as one in a
  // hidden column.
  View.scrollTo(index);
  const QRect rect = View.visualRect(index);
  if (rect.isEmpty())
    throw EJourney("the cell " + std::to_string(Row) + "," + std::to_string(Column) + " of " + NameOf(View) +
                   " is not shown");
  return rect.center();
}

} // namespace

void ClickCell(QAbstractItemView& View, int Row, int Column) {
  const QPoint point = CellCentre(View, Row, Column);
  QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, point);
  Settle();
}

void DoubleClickCell(QAbstractItemView& View, int Row, int Column) {
  const QPoint point = CellCentre(View, Row, Column);
  // A double click is a click followed by the second press, as the window system sends it.
  QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, point);
  QTest::mouseDClick(View.viewport(), Qt::LeftButton, {}, point);
  // Qt's test double click leaves the button held; the release ends it as a mouse does.
  QTest::mouseRelease(View.viewport(), Qt::LeftButton, {}, point);
  Settle();
}

void EditCell(QAbstractItemView& View, int Row, int Column, const QString& Text) {
  DoubleClickCell(View, Row, Column);
  // The editor is recognised by the focus, which it takes when it opens. Focus on the view itself
  // or outside it means that the double click started no editing, as for a read-only cell.
  QWidget* editor = QApplication::focusWidget();
  if (editor == nullptr || editor == &View || !View.isAncestorOf(editor))
    throw EJourney("the cell " + std::to_string(Row) + "," + std::to_string(Column) + " of " + NameOf(View) +
                   " opens no editor");
  // Selecting everything makes the typed text replace the old value, and Return hands the new one
  // to the model.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, Text);
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
}

// Works like HoverUntil but clicks at once where the condition holds, and throws when no point
// meets it. Step must be positive here as well, and should be smaller than the target, which the
// steps could otherwise jump over.
void ClickWhere(QWidget& Widget, const std::function<bool()>& Shown, const std::string& What, int Step) {
  RequireUsable(Widget, NameOf(Widget));
  for (int y = Step / 2; y < Widget.height(); y += Step)
    for (int x = Step / 2; x < Widget.width(); x += Step) {
      QTest::mouseMove(&Widget, QPoint(x, y));
      QCoreApplication::processEvents();
      if (Shown()) {
        QTest::mouseClick(&Widget, Qt::LeftButton, {}, QPoint(x, y));
        Settle();
        return;
      }
    }
  throw EJourney("no place of " + NameOf(Widget) + " shows " + What);
}

// Leaves the focus in the field, so a caller can look at its state while the user is still typing.
// The text arrives key by key, so validators and change signals see each step. An empty Text types
// nothing and leaves the old content selected.
void TypeWithoutLeaving(QWidget& Field, const QString& Text) {
  RequireUsable(Field, "the field " + NameOf(Field));
  FocusOn(Field);
  QTest::keyClick(&Field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&Field, Text);
  Settle();
}

// Finish is the key that ends the entry, such as Tab or Return; a field that takes over its value
// only when it is left or confirmed does so then.
void Type(QWidget& Field, const QString& Text, Qt::Key Finish) {
  TypeWithoutLeaving(Field, Text);
  QTest::keyClick(&Field, Finish);
  Settle();
}

void Choose(QComboBox& Combo, const QString& Item) {
  RequireUsable(Combo, "the list " + NameOf(Combo));
  const int index = Combo.findText(Item);
  if (index < 0)
    throw EJourney("the list " + NameOf(Combo) + " has no item \"" + Item.toStdString() + "\" (it has: " +
                   ComboItems(Combo).join(QStringLiteral(" | ")).toStdString() + ")");
  Combo.showPopup();
  Settle();
  QAbstractItemView* list = Combo.view();
  if (list == nullptr || !list->isVisible())
    throw EJourney("the list " + NameOf(Combo) + " did not open");
  // The popup shows the combo's model, possibly below a root item and in a chosen column, so the
  // row index must be combined with both to reach the cell the user sees.
  const QModelIndex item = list->model()->index(index, Combo.modelColumn(), list->rootIndex());
  list->scrollTo(item);
  const QPoint point = list->visualRect(item).center();
  QTest::mouseMove(list->viewport(), point);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
  Settle();
  // A popup can ignore a click, for instance on a disabled item, so the result is checked instead
  // of being assumed.
  if (Combo.currentIndex() != index)
    throw EJourney("the click on \"" + Item.toStdString() + "\" did not choose it in " + NameOf(Combo));
}

void ChooseTab(QTabWidget& Tabs, const QString& Caption) {
  RequireUsable(Tabs, "the tabs " + NameOf(Tabs));
  int index = -1;
  // The first visible tab that matches is taken; a hidden one with the same caption is passed
  // over.
  for (int i = 0; i < Tabs.count() && index < 0; ++i)
    // Tabs along the side are shown in capitals; the user reads the same words.
    if (Tabs.isTabVisible(i) && WithoutMark(Tabs.tabText(i)).compare(Caption, Qt::CaseInsensitive) == 0)
      index = i;
  if (index < 0)
    throw EJourney("no tab \"" + Caption.toStdString() + "\" (tabs: " +
                   TabCaptions(Tabs).join(QStringLiteral(" | ")).toStdString() + ")");
  QTabBar* bar = Tabs.tabBar();
  if (!bar->isTabEnabled(index))
    throw EJourney("the tab \"" + Caption.toStdString() + "\" is disabled");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  Settle();
  // Checked because the page change can be refused or undone by the program while it handles the
  // click.
  if (Tabs.currentIndex() != index)
    throw EJourney("the click did not open the tab \"" + Caption.toStdString() + "\"");
}

// Opens the menus, clicks the last item and closes what is still open. When the item starts a
// modal dialog, the click returns only after the dialog is gone, so the dialog's answer has to be
// expected before this call.
void ChooseMenu(QWidget& Window, const QStringList& Path) {
  QMenu& menu = OpenMenus(Window, Path);
  if (Path.size() < 2)
    throw EJourney("a menu path ends in an item, not in the menu \"" + Path.front().toStdString() + "\"");
  QAction* item = ActionCaptioned(menu.actions(), Path.back(), Path.mid(0, Path.size() - 1).join(QStringLiteral(" > ")));
  if (!item->isEnabled()) {
    CloseMenus(Window);
    throw EJourney("the menu item \"" + Path.join(QStringLiteral(" > ")).toStdString() + "\" is disabled");
  }
  const QPoint point = menu.actionGeometry(item).center();
  QTest::mouseMove(&menu, point);
  QTest::mouseClick(&menu, Qt::LeftButton, {}, point);
  Settle();
  CloseMenus(Window);
}

bool MenuItemChecked(QWidget& Window, const QStringList& Path) {
  if (Path.size() < 2)
    throw EJourney("a menu path ends in an item");
  QMenu& menu = OpenMenus(Window, Path);
  QAction* item = ActionCaptioned(menu.actions(), Path.back(), Path.mid(0, Path.size() - 1).join(QStringLiteral(" > ")));
  // An item that cannot be checked counts as unchecked. Nothing is chosen: the menus are opened
  // only to read the state and are then closed.
  const bool checked = item->isCheckable() && item->isChecked();
  CloseMenus(Window);
  return checked;
}

QStringList MenuTitles(QWidget& Window) {
  QStringList titles;
  for (QAction* action : MenuBarOf(Window).actions())
    if (!action->isSeparator() && action->isVisible())
      titles << WithoutMark(action->text());
  return titles;
}

QString Tr(const char* Text) { return QString::fromStdString(fp::tr(Text)); }

std::vector<TMenuEntry> MenuEntries(QWidget& Window, const QStringList& Path) {
  // An empty path stands for the menu bar itself, which can be read without opening anything.
  if (Path.isEmpty()) {
    std::vector<TMenuEntry> entries;
    for (QAction* action : MenuBarOf(Window).actions())
      if (!action->isSeparator() && action->isVisible())
        entries.push_back({WithoutMark(action->text()), action->isEnabled(), action->menu() != nullptr});
    return entries;
  }
  QStringList path = Path;
  // OpenMenus leaves the last step unopened, so an empty one is added to make it open the whole of
  // Path. For a menu and its submenu the list gets three steps, and the submenu at index 1 is
  // opened and returned.
  path << QString();
  QMenu& menu = OpenMenus(Window, path);
  std::vector<TMenuEntry> entries;
  for (QAction* action : menu.actions())
    if (!action->isSeparator() && action->isVisible())
      entries.push_back({WithoutMark(action->text()), action->isEnabled(), action->menu() != nullptr});
  CloseMenus(Window);
  return entries;
}

QStringList MenuItems(QWidget& Window, const QStringList& Path) {
  QStringList items;
  for (const TMenuEntry& entry : MenuEntries(Window, Path))
    items << entry.Caption;
  return items;
}

// Sends the drag events itself instead of starting a real drag, whose own loop would wait for the
// window system. Each stage is checked as Qt would check it: a target that does not accept the
// enter or the move gets no drop. Without Point the target's middle is used.
void Drag(QAbstractItemView& Source, const QModelIndex& Index, QWidget& Target, std::optional<QPoint> Point) {
  RequireUsable(Source, "the view " + NameOf(Source));
  RequireUsable(Target, "the drop place " + NameOf(Target));
  if (!(Source.model()->flags(Index) & Qt::ItemIsDragEnabled))
    throw EJourney("the item \"" + Index.data().toString().toStdString() + "\" cannot be dragged");
  // The press on the item chooses what the drag carries; the button comes up away from the item,
  // over the target, so the source takes it for no click.
  Source.scrollTo(Index);
  const QPoint pressed = Source.visualRect(Index).center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(pressed), Source.viewport()->mapToGlobal(QPointF(pressed)),
                    Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(Source.viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), Source.viewport()->mapToGlobal(QPointF(-1, -1)),
                      Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(Source.viewport(), &release);
  Settle();
  // The model hands over ownership of the data. The three drag events only point to it, so it has
  // to live until the drop has been handled.
  std::unique_ptr<QMimeData> mime(Source.model()->mimeData({Index}));
  if (!mime)
    throw EJourney("the item \"" + Index.data().toString().toStdString() + "\" gives nothing to drag");
  const QPoint point = Point.value_or(Target.rect().center());
  const Qt::DropActions actions = Source.model()->supportedDragActions();
  // Point is in the coordinates of Target, since the events are sent straight to that widget and
  // not found through the window below it.
  QDragEnterEvent enter(point, actions, mime.get(), Qt::LeftButton, {});
  QApplication::sendEvent(&Target, &enter);
  if (!enter.isAccepted())
    throw EJourney(NameOf(Target) + " refuses the drag of \"" + Index.data().toString().toStdString() + "\"");
  QDragMoveEvent move(point, actions, mime.get(), Qt::LeftButton, {});
  QApplication::sendEvent(&Target, &move);
  if (!move.isAccepted())
    throw EJourney(NameOf(Target) + " refuses the drop of \"" + Index.data().toString().toStdString() + "\" there");
  QDropEvent drop(QPointF(point), actions, mime.get(), Qt::LeftButton, {});
  QApplication::sendEvent(&Target, &drop);
  Settle();
}

// ---------------------------------------------------------------------------------------------

TUserMachine::TUserMachine() {
  // The folders must exist before TJourney::Start, which asks whether the configuration folder is
  // empty; for a missing folder that question throws.
  for (const auto& folder : {ConfigHome(), DataHome(), Documents()})
    std::filesystem::create_directories(folder);
}

// The folder is fixed when the tests are compiled, and the file in it is written by the build, so
// its absence is reported as a build step that has not run.
std::filesystem::path SampleProject() {
  std::filesystem::path file = std::filesystem::path(FP_JOURNEY_SAMPLES_DIR) / "SampleColdStore.fqprj";
  if (!std::filesystem::exists(file))
    throw EJourney("the build has not written the sample project " + file.string());
  return file;
}

TJourney::TJourney() {
  // The default answer to the welcome dialog. Start passes it on as an expectation, so a journey
  // that wants another answer must replace it before calling Start.
  Welcome = [](QWidget& Dialog) { Click(ButtonCaptioned(Dialog, QStringLiteral("OK"))); };
}

TJourney::~TJourney() = default;

void TJourney::TearDown() {
  // Runs only when the journey did not end the program itself. The program goes before the pending
  // expectations are read, so dialogs answered during the shutdown are not reported as missing.
  if (FProgram) {
    // A journey that failed half-way: the program ends without its questions.
    FProgram->Shutdown();
    FProgram.reset();
    Settle();
  }
  const std::vector<std::string> pending = Dialogs.Pending();
  for (const std::string& what : pending)
    ADD_FAILURE() << "The journey expected a dialog that never came: " << what;
}

// Builds the program on the test machine's folders, starts it and returns once its main window is
// visible. Only one program may run at a time; after EndProgram the same journey can start it
// again on the same folders.
void TJourney::Start(std::vector<std::string> Arguments) {
  if (FProgram)
    throw EJourney("the program is running already");
  TProgramOptions options;
  options.Arguments = std::move(Arguments);
  TFolderEnvironment folders;
  folders.Home = Machine.Home.Path().string();
  folders.ConfigHome = Machine.ConfigHome().string();
  folders.DataHome = Machine.DataHome().string();
  folders.DocumentsDir = Machine.Documents().string();
  folders.ProgramDir = fp::test::ProgramFolder().string();
  options.Folders = folders;
  // Records the request instead of launching a process and reports success, so RestartIn can carry
  // out the restart itself. The callback holds a pointer to this journey, so the program must not
  // outlive it.
  options.StartInstance = [this](const std::vector<std::string>& Arguments) {
    StartedInstances.push_back(Arguments);
    return true;
  };
  options.UpdateAddress = UpdateAddress;
  // Must be asked before the program runs, since starting may write into the folder. A later start
  // in the same journey finds the folder filled and expects no welcome, which would otherwise be
  // reported as a dialog that never came.
  const bool firstStart = std::filesystem::is_empty(Machine.ConfigHome());
  if (firstStart)
    Dialogs.Expect("the welcome of the first start", Welcome);
  FProgram = std::make_unique<TFrostplannerProgram>(*qApp, std::move(options));
  const bool started = FProgram->Start();
  if (!started) {
    // Read before the reset, which destroys the object that knows the code.
    const int code = FProgram->ExitCode();
    FProgram.reset();
    throw EJourney("the program ended its start with code " + std::to_string(code));
  }
  Settle();
  Window().activateWindow();
  Settle();
  if (!Window().isVisible())
    throw EJourney("the main window is not shown after the start");
}

// Leaves the way a user does, through the menu in the current language. A question asked on the
// way out must have its answer queued before the call, and the window has to be closed before the
// program is taken down.
void TJourney::Quit() {
  if (!FProgram)
    throw EJourney("the program is not running");
  ChooseMenu(Window(), {Tr("File"), Tr("Exit")});
  Settle();
  if (Window().isVisible())
    throw EJourney("the main window is still open after File > Exit");
  EndProgram();
}

// Both answers are queued before the menu is chosen, in the order the dialogs appear, because
// ChooseMenu returns only when they are done. The captions are fixed English texts, so the program
// must be showing English when this is called.
void TJourney::RestartIn(const QString& Language) {
  Dialogs.Expect("the user, language and country dialog", [Language](QWidget& Dialog) {
    Choose(Named<QComboBox>(Dialog, QStringLiteral("CBLanguage")), Language);
    Click(ButtonCaptioned(Dialog, QStringLiteral("OK")));
  });
  Dialogs.Expect("the question to restart", Press(QStringLiteral("Yes"), QStringLiteral("restart")));
  ChooseMenu(Window(), {"Options", "User, Language and Country..."});
  EndProgram();
  // The record must hold exactly one launch with the single argument "/wait"; an entry from an
  // earlier launch would make the comparison fail. The same arguments are then used for the new
  // start.
  if (StartedInstances != std::vector<std::vector<std::string>>{{"/wait"}})
    throw EJourney("the program did not ask to start itself again after the language was chosen");
  Start(StartedInstances.front());
}

void TJourney::EndProgram() {
  if (!FProgram)
    throw EJourney("the program is not running");
  // The real program's message loop ends only when its window is closed. Ending it here with the
  // window still open would hide the fact that it had not quit.
  if (Window().isVisible())
    throw EJourney("the main window is still open: the program's message loop would go on");
  FProgram->Shutdown();
  FProgram.reset();
  Settle();
}

// Throws instead of returning null, so callers can use the reference directly. It must be asked
// for again after a restart, because the window belongs to the program object that EndProgram
// destroys.
TFFrostplanner& TJourney::Window() const {
  if (!FProgram || FProgram->MainWindow() == nullptr)
    throw EJourney("the program shows no main window");
  return *FProgram->MainWindow();
}

TFrostplannerProgram& TJourney::Program() const {
  if (!FProgram)
    throw EJourney("the program is not running");
  return *FProgram;
}

} // namespace fp::journey
