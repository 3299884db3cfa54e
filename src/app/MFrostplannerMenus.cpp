// The main window's menu commands beyond the File menu.

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QUrl>

#include "app/DChangeStyle.h"
#include "app/DPreferences.h"
#include "app/DProductRefrig.h"
#include "catalogue/CPerformanceDB.h"
#include "compressors/CCCPerformanceDB.h"
#include "selections/USelectionContext.h"
#include "app/DUnits.h"
#include "app/FNewSelectionPage.h"
#include "app/MFrostplanner.h"
#include "app/UMainWindowRules.h"
#include "app/UScreenDump.h"
#include "app/UShellSession.h"
#include "ui/foundation/FReport.h"
#include "properties/UTranslate.h"
#include "selections/CFrostplannerProject.h"
#include "session/CPreferences.h"
#include "session/CSessionHandler.h"
#include "session/CSessionPreferences.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CDetailedButtons.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UPictureList.h"
#include "ui/foundation/UScreenFit.h"
#include "ui/station/FIndustrialValveApplication.h"
#include "units/CUnitController.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UShownLocale.h"

namespace fp {

namespace {


// A cursor that shows the program is busy for the life of a scope.
class TBusyCursor {
public:
  // Qt keeps override cursors on a stack, so the one set here needs exactly one restore. The
  // destructor gives it, also when the scope is left by an early return or an exception.
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  // A copy would call the restore a second time and take away a cursor that an outer scope still
  // wants.
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// Gives the captions of Actions (one menu, or the menu bar) an accelerator each.
void ApplyAccelerators(const QList<QAction*>& Actions) {
  // Works on three lists that share one index: the actions, their captions and the marked
  // captions. A separator gives an empty caption instead of being skipped, since skipping it would
  // shift the texts behind it onto the wrong actions.
  std::vector<std::string> captions;
  for (const QAction* action : Actions)
    captions.push_back(action->isSeparator() ? std::string() : action->text().toStdString());
  // All captions of one menu go in together, as an accelerator only has to differ from its
  // neighbours'. The loop below relies on one result for each caption, in the same order.
  const std::vector<std::string> marked = WithAccelerators(captions);
  for (qsizetype i = 0; i < Actions.size(); ++i)
    if (marked[static_cast<std::size_t>(i)] != captions[static_cast<std::size_t>(i)])
      Actions[i]->setText(QString::fromStdString(marked[static_cast<std::size_t>(i)]));
}

} // namespace

// The menu bar and each menu are marked as separate groups. Only menus that already exist below
// the window are found, so this has to run after the menus are created, and each call connects
// them anew.
void TFFrostplanner::AssignMenuAccelerators() {
  ApplyAccelerators(MainMenuBar->actions());
  for (QMenu* menu : findChildren<QMenu*>()) {
    ApplyAccelerators(menu->actions());
    // The Preferences and Units submenus are cleared and refilled while the program runs, and
    // their new items come without accelerators, so the marking is repeated whenever a menu opens.
    // The menu is also the context of the connection, which ends with it, so the captured pointer
    // is not used after the menu is gone.
    connect(menu, &QMenu::aboutToShow, menu, [menu] { ApplyAccelerators(menu->actions()); });
  }
}

void TFFrostplanner::ApplyMenuBarColours() { FBarButtons->ApplyColours(); }

// The submenus are created empty and filled at the end. The action that addMenu returns is kept
// for each, because the two builders grey out a whole submenu through it.
void TFFrostplanner::CreateOptionsMenu() {
  MenuOptions = MainMenuBar->addMenu(Tr("Options"));
  MenuOptions->setObjectName(QStringLiteral("MenuOptions"));
  // QMenu::addMenu does not take over a menu made by the caller; the parent given here is what
  // deletes it.
  MenuPreferences = new QMenu(Tr("Preferences"), MenuOptions);
  MenuPreferences->setObjectName(QStringLiteral("MenuPreferences"));
  ActionOptionsPreferences = MenuOptions->addMenu(MenuPreferences);
  ActionOptionsPreferences->setObjectName(QStringLiteral("ActionOptionsPreferences"));
  MenuUnits = new QMenu(Tr("Units"), MenuOptions);
  MenuUnits->setObjectName(QStringLiteral("MenuUnits"));
  ActionOptionsUnits = MenuOptions->addMenu(MenuUnits);
  ActionOptionsUnits->setObjectName(QStringLiteral("ActionOptionsUnits"));
  MenuOptions->addSeparator();
  ActionOptionsUser = MenuOptions->addAction(Tr("User, Language and Country..."));
  ActionOptionsUser->setObjectName(QStringLiteral("ActionOptionsUser"));
  // The command waits for the program's language dialog.
  ActionOptionsUser->setEnabled(static_cast<bool>(FServices.Commands.Language.ShowDialog));
  connect(ActionOptionsUser, &QAction::triggered, this, [this] { ChangeUserAndLanguage(); });
  MenuOptions->addSeparator();
  ActionOptionsStyle = MenuOptions->addAction(Tr("Style..."));
  ActionOptionsStyle->setObjectName(QStringLiteral("ActionOptionsStyle"));
  connect(ActionOptionsStyle, &QAction::triggered, this, [this] {
    // Shown without waiting for it: the user sees the new look at once and closes it when done.
    if (!FStyleDialog)
      return;
    // Showing alone would leave a dialog that is already open behind the window; raising brings it
    // to the front and activating gives it the keyboard.
    FStyleDialog->show();
    FStyleDialog->raise();
    FStyleDialog->activateWindow();
  });
  // Both builders enable or disable the submenu actions made above, so they can only run after
  // those exist.
  BuildPreferencesMenu();
  BuildUnitsMenu();
}

void TFFrostplanner::CreateToolsAndAboutMenus() {
  MenuTools = MainMenuBar->addMenu(Tr("Tools"));
  MenuTools->setObjectName(QStringLiteral("MenuTools"));
  ActionToolsOpCond = MenuTools->addAction(Tr("Show Operating Conditions Overview"));
  ActionToolsOpCond->setObjectName(QStringLiteral("ActionToolsOpCond"));
  // Decided once, while the menu is created: services that arrive later do not enable the command.
  ActionToolsOpCond->setEnabled(FServices.Units != nullptr && FServices.UnitSets != nullptr);
  connect(ActionToolsOpCond, &QAction::triggered, this, [this] { FOverview->ToggleOpCondOverview(); });
  ActionToolsProdRefrig = MenuTools->addAction(Tr("Products and Refrigerants Overview"));
  ActionToolsProdRefrig->setObjectName(QStringLiteral("ActionToolsProdRefrig"));
  connect(ActionToolsProdRefrig, &QAction::triggered, this, [this] { FOverview->ShowProductRefrigOverview(); });

  MenuAbout = MainMenuBar->addMenu(Tr("About"));
  MenuAbout->setObjectName(QStringLiteral("MenuAbout"));
  ActionAboutNews = MenuAbout->addAction(Tr("News..."));
  ActionAboutNews->setObjectName(QStringLiteral("ActionAboutNews"));
  connect(ActionAboutNews, &QAction::triggered, this, [] {
    // Every release's news, from the news database of the program folder.
    if (Session::exists())
      Session::get().ShowNewsSplash(true);
  });
  const TWebAddresses& web = FServices.Commands.Web;
  // Captions and addresses are paired by position: guide, English promo, promo in other languages.
  // The object names count from 1, so the prefix "ActionAboutVideos" gives "ActionAboutVideos1" to
  // "ActionAboutVideos3". An empty address keeps its item in the menu but greyed out.
  auto addLinks = [this](QMenu* Menu, const std::array<std::string, 3>& Urls, const char* Prefix) {
    const std::array<const char*, 3> captions{trNoop("Frostplanner2 Guide..."), trNoop("Frostplanner2 Promo (English Version)..."),
                                              trNoop("Frostplanner2 Promo (Other Languages)...")};
    for (std::size_t i = 0; i < captions.size(); ++i) {
      QAction* action = Menu->addAction(Tr(captions[i]));
      action->setObjectName(QString::fromLatin1(Prefix) + QString::number(i + 1));
      // The handler needs its own copy: the array of addresses is a temporary of the addLinks call
      // and is gone by the time the user clicks.
      const std::string url = Urls[i];
      action->setEnabled(!url.empty());
      // A program that supplies OpenUrl handles the address itself; otherwise the desktop opens it
      // in its default browser.
      connect(action, &QAction::triggered, this, [this, url] {
        if (FServices.Commands.OpenUrl)
          FServices.Commands.OpenUrl(url);
        else
          QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
      });
    }
  };
  auto* videos = new QMenu(Tr("Frostplanner2 On YouTube"), MenuAbout);
  videos->setObjectName(QStringLiteral("MenuAboutVideos"));
  addLinks(videos, {web.VideoGuide, web.VideoPromo, web.VideoPromoOther}, "ActionAboutVideos");
  ActionAboutVideos = MenuAbout->addMenu(videos);
  auto* videosOther = new QMenu(Tr("Frostplanner2 On YouKu"), MenuAbout);
  videosOther->setObjectName(QStringLiteral("MenuAboutVideosOther"));
  addLinks(videosOther, {web.VideoGuide2, web.VideoPromo2, web.VideoPromoOther2}, "ActionAboutVideosOther");
  ActionAboutVideosOther = MenuAbout->addMenu(videosOther);
  ActionAboutSurvey = MenuAbout->addAction(Tr("Frostplanner2 Survey..."));
  ActionAboutSurvey->setObjectName(QStringLiteral("ActionAboutSurvey"));
  ActionAboutSurvey->setEnabled(!web.Survey.empty());
  connect(ActionAboutSurvey, &QAction::triggered, this, [this] {
    // The address is read again at the click, while the enabled state above was fixed when the
    // menu was created.
    const std::string& url = FServices.Commands.Web.Survey;
    if (FServices.Commands.OpenUrl)
      FServices.Commands.OpenUrl(url);
    else
      QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
  });
  MenuAbout->addSeparator();
  ActionAboutUpdates = MenuAbout->addAction(Tr("Updates..."));
  ActionAboutUpdates->setObjectName(QStringLiteral("ActionAboutUpdates"));
  connect(ActionAboutUpdates, &QAction::triggered, this, [this] { FUpdates->RunUpdates(); });
  ActionAboutAbout = MenuAbout->addAction(Tr("About Frostplanner2..."));
  ActionAboutAbout->setObjectName(QStringLiteral("ActionAboutAbout"));
  connect(ActionAboutAbout, &QAction::triggered, this, [this] { FUpdates->ShowAbout(); });

  MenuDebug = MainMenuBar->addMenu(Tr("Debug"));
  MenuDebug->setObjectName(QStringLiteral("MenuDebug"));
  ActionAboutDebug = MenuDebug->addAction(Tr("Debug"));
  ActionAboutDebug->setObjectName(QStringLiteral("ActionAboutDebug"));
  connect(ActionAboutDebug, &QAction::triggered, this, [this] {
    if (FServices.Commands.ShowDebugOptions)
      FServices.Commands.ShowDebugOptions();
  });

  // This action and the screen dump are put into no menu here. The window is their parent and
  // deletes them.
  ActionCopySelection = new QAction(Tr("Copy Selection"), this);
  ActionCopySelection->setObjectName(QStringLiteral("ActionCopySelection"));
  ActionCopySelection->setIcon(QIcon(QPixmap::fromImage(RenderSvgPicture(QStringLiteral(":/styles/menu/copy-selection.svg")))));
  connect(ActionCopySelection, &QAction::triggered, this, [this] {
    // Nothing happens on the "New" tab, where there is no active selection, nor without a
    // new-selection session, as CreateProductPages then leaves FNewSelection empty.
    if (TFrostplannerSelection* source = ActiveSelection(); source != nullptr && FNewSelection)
      FNewSelection->CopySelection(*source);
  });
  ActionScreenDump = new QAction(Tr("Screen Dump"), this);
  ActionScreenDump->setObjectName(QStringLiteral("ActionScreenDump"));
  ActionScreenDump->setIcon(QIcon(QPixmap::fromImage(RenderSvgPicture(QStringLiteral(":/styles/menu/screen-dump.svg")))));
  connect(ActionScreenDump, &QAction::triggered, this, [this] { ScreenDump(); });
}

// Only the Debug menu disappears; the Style command stays within the user's reach.
void TFFrostplanner::HideDeveloperMenu() {
  ActionOptionsStyle->setVisible(true);
  // A menu's entry in the bar is its menuAction. Hiding the QMenu itself would only close its
  // popup and leave the entry standing.
  MenuDebug->menuAction()->setVisible(false);
  ActionAboutDebug->setVisible(false);
}

// The tab in front is noted first and put back after the loop, so the user stays on the same
// screen whatever the refreshing does to the tabs.
void TFFrostplanner::RefreshAllStyles() {
  const int active = PCSelections->currentIndex();
  // A screen not made yet is made in the look of then.
  for (int i = 0; i < SelectionTabCount(); ++i)
    if (TSelectionFrame* frame = BuiltFrameOfTab(i))
      frame->RefreshStyle();
  PCSelections->setCurrentIndex(active);
  ApplyMenuBarColours();
}

// RefreshScreens gets two ways to treat a screen, refreshing it or only marking it outdated, and
// is told whether the selections are the view in front. The report is no tab of theirs and is
// checked separately afterwards.
void TFFrostplanner::RefreshAllSelections() {
  PCSelections->RefreshScreens(&TSelectionFrame::RefreshSelection, &selectionframe::TFrameSheet::MarkOutdated,
                               FView == TProjectView::pvSelections);
  CheckReportOutdated();
}

// The results are kept in the program's own units: a new unit set is only a new display.
void TFFrostplanner::RefreshAllUnits() {
  PCSelections->RefreshScreens(&TSelectionFrame::RefreshUnits, &selectionframe::TFrameSheet::MarkUnitsChanged,
                               FView == TProjectView::pvSelections);
  CheckReportOutdated();
}

void TFFrostplanner::CheckReportOutdated() {
  // The report in view shows the figures and units of before until the user updates it; the
  // screens recalculate for it then.
  if (FFrameReport != nullptr && FView != TProjectView::pvSelections)
    FFrameReport->CheckOutdated();
}

// Joins the preferences' content and the number of the unit in use for each family into one text,
// meant to be compared for equality only. With content "P" and units 0, 2 and 1 in the first three
// families it begins "P|0|2|1". A service that is absent adds nothing, so without both the stamp
// is empty.
std::string TFFrostplanner::SettingsStamp() const {
  std::string stamp;
  if (FServices.Preferences != nullptr)
    stamp = FServices.Preferences->List().ContentBytes();
  if (FServices.Units != nullptr) {
    TUnitConvSet units;
    // Read from the families in use and not from the number of the current set, so a unit changed
    // on its own alters the stamp too.
    units.GetFromFamiles(FServices.Units->UnitFamilies());
    for (int i = 0; i < NumUnitFamilies; ++i)
      stamp += "|" + std::to_string(units.GetSelectedUnit(static_cast<TUnitConvFamilyType>(i)));
  }
  return stamp;
}

// The session's compressor refrigerants are aligned first, so that no screen refreshes against the
// earlier ones. Tabs whose screen is not built yet are passed over.
void TFFrostplanner::RefreshAllRefrigerants() {
  if (FServices.NewSelectionSession != nullptr && FServices.NewSelectionSession->CompressorsAvailable())
    FServices.NewSelectionSession->AlignCompressorRefrigerants();
  for (int i = 0; i < SelectionTabCount(); ++i)
    if (TSelectionFrame* frame = BuiltFrameOfTab(i))
      frame->RefreshRefrigerants();
}

// ---- the Preferences and Units submenus ----

void TFFrostplanner::BuildPreferencesMenu() {
  // The menu is rebuilt from the list each time. The handlers hold plain list positions, which are
  // right only until the list changes, so a change to the list has to be followed by a call of
  // this method.
  MenuPreferences->clear();
  TSessionPreferences* session = FServices.Preferences;
  // Without session preferences the submenu stays visible, but empty and greyed out.
  ActionOptionsPreferences->setEnabled(session != nullptr);
  if (session == nullptr)
    return;
  const TPreferencesList& list = session->List();
  for (int i = 0; i < list.Count(); ++i) {
    QAction* item = MenuPreferences->addAction(QString::fromStdString(list.Items(i).FPreferenceName));
    // Qt toggles a checkable item by itself when it is clicked. PreferencesMenuChosen therefore
    // rebuilds the menu even if nothing changed, as choosing the current set would otherwise
    // uncheck it.
    item->setCheckable(true);
    item->setChecked(i == list.CurrentPreferencesIdx());
    connect(item, &QAction::triggered, this, [this, i] { PreferencesMenuChosen(i); });
  }
  MenuPreferences->addSeparator();
  QAction* edit = MenuPreferences->addAction(Tr("Edit preferences..."));
  edit->setObjectName(QStringLiteral("ActionEditPreferences"));
  // The edit command uses the first number behind the sets as its tag. With four sets, tags 0 to 3
  // choose a set and 4 opens the dialog.
  const int count = list.Count();
  connect(edit, &QAction::triggered, this, [this, count] { PreferencesMenuChosen(count); });
}

// Takes one of two ways, never both: a tag beyond the last set opens the dialog, a lower one
// switches the set. The costly refreshing runs only if the content changed or another set was
// chosen.
void TFFrostplanner::PreferencesMenuChosen(int Tag) {
  TSessionPreferences* session = FServices.Preferences;
  if (Tag < 0 || session == nullptr)
    return;
  TPreferences* current = session->CurrentPreferences();
  // The equation set is copied before the dialog or the switch can change it; comparing through
  // the pointer afterwards could compare a set with itself. Without a current set resASEREP stands
  // in.
  const TRefrigerantEquationSet equations =
      current != nullptr ? current->FRefrigerantEquationSet : TRefrigerantEquationSet::resASEREP;
  const bool edit = Tag >= session->List().Count();
  const bool other = !edit && Tag != session->List().CurrentPreferencesIdx();
  // Preferences confirmed as they were change nothing: every selection recalculated anew moved
  // figures in their last digits, and the project asked to be saved.
  bool edited = false;
  if (edit) {
    // How the dialog was closed is not asked: the content before and after decides, so changes
    // count whichever button ended it.
    const std::string before = session->List().ContentBytes();
    TPreferencesDlg dialog(this);
    TPreferencesPageContext context;
    context.Session = session;
    context.Units = FServices.Units;
    dialog.InitPreferences(context);
    if (FServices.RunModal)
      FServices.RunModal(dialog);
    else
      dialog.exec();
    edited = session->List().ContentBytes() != before;
  }
  if (edited || other) {
    const TBusyCursor busy;
    // Switched before the rest, since everything below reads the current preferences.
    if (other)
      session->List().SetCurrentPreferencesIdx(Tag);
    BuildPreferencesMenu();
    // The order matters: the session sorts out its refrigerants for the new set, the screens then
    // take them over if the equation set differs, and the recalculation comes last, when
    // refrigerants and product pages are in place.
    session->SortOutRefrigerants();
    // Fetched anew, because after a switch or an edit the current set need not be the object that
    // was current before.
    TPreferences* now = session->CurrentPreferences();
    if (now != nullptr && now->FRefrigerantEquationSet != equations)
      RefreshAllRefrigerants();
    if (Products != nullptr && now != nullptr)
      Products->ApplyProductPages(now->FProductPages, FServices.ProductPagesAvailable);
    RefreshAllSelections();
  } else {
    // The current set chosen again: the menu keeps its one check.
    BuildPreferencesMenu();
  }
  // Runs on every way through, also when nothing changed.
  if (Products != nullptr && session->CurrentPreferences() != nullptr)
    Products->LayoutLineButtons(FServices.HasLineComponents, session->CurrentPreferences()->FIncludeQVZ);
}

// Follows the scheme of the Preferences submenu: positions as tags, with the count of the sets
// standing for "Custom...". It needs both the list of sets and the units they are applied to.
void TFFrostplanner::BuildUnitsMenu() {
  MenuUnits->clear();
  TUnitConvSetList* sets = FServices.UnitSets;
  ActionOptionsUnits->setEnabled(sets != nullptr && FServices.Units != nullptr);
  if (sets == nullptr || FServices.Units == nullptr)
    return;
  for (int i = 0; i < sets->Count(); ++i) {
    QAction* item = MenuUnits->addAction(QString::fromStdString(sets->Items(i).UnitSetName()));
    item->setCheckable(true);
    item->setChecked(i == sets->CurrentUnitSetIdx());
    connect(item, &QAction::triggered, this, [this, i] { UnitsMenuChosen(i); });
  }
  MenuUnits->addSeparator();
  QAction* custom = MenuUnits->addAction(Tr("Custom..."));
  custom->setObjectName(QStringLiteral("ActionCustomUnits"));
  const int count = sets->Count();
  connect(custom, &QAction::triggered, this, [this, count] { UnitsMenuChosen(count); });
}

// Holds back the fields out of view, brings the units up to date, rebuilds the menu, refreshes the
// screens and the overview, and finally releases the held fields.
void TFFrostplanner::UnitsMenuChosen(int Tag) {
  TUnitConvSetList* sets = FServices.UnitSets;
  if (Tag < 0 || sets == nullptr || FServices.Units == nullptr)
    return;
  TUnitFamilies& families = FServices.Units->UnitFamilies();
  const bool custom = Tag >= sets->Count();
  // Returns before any field is held back, so no hold is left without its release at the end. The
  // menu is rebuilt to restore the check that the click removed.
  if (!custom && Tag == sets->CurrentUnitSetIdx()) {
    BuildUnitsMenu();
    return;
  }
  // Every field of every made screen rewrites itself for the new units: those out of view wait
  // and follow a screen at a time once the screen in view shows them. They wait from before the
  // dialog of "Custom...": a set chosen in its list is given to the units at once.
  PCSelections->HoldFieldsOutOfView(FView == TProjectView::pvSelections);
  if (custom) {
    TUnitsDlg dialog(this);
    dialog.InitUnitSets(families, *sets);
    if (FServices.RunModal)
      FServices.RunModal(dialog);
    else
      dialog.exec();
  }
  // Set only now, so that the dialog above is not used under a waiting cursor.
  const TBusyCursor busy;
  // Used by ShowHeldFields at the end, which works in slices of 40 milliseconds with events run in
  // between, so the window keeps painting.
  TSlices slices(std::chrono::milliseconds(40), SliceClock, RunEventsBetweenSlices);
  // The set is given to the units once: choosing a set applies it already, also in the
  // dialog's list; units changed in the dialog's rows are given here. Given again, every field of
  // the screen in view would write itself anew once more.
  if (custom) {
    TUnitConvSet now;
    now.GetFromFamiles(families);
    const TUnitConvSet& chosen = sets->CurrentUnitSet();
    // Looks for the first family whose unit in use differs from the current set. One difference is
    // enough, as applying the set covers all families: if pressure and temperature both differ,
    // the set is still applied once. If none differs, the units are left alone.
    for (int i = 0; i < NumUnitFamilies; ++i) {
      const auto family = static_cast<TUnitConvFamilyType>(i);
      if (now.GetSelectedUnit(family) != chosen.GetSelectedUnit(family)) {
        chosen.ApplyToFamiles(families);
        break;
      }
    }
  } else {
    sets->SetCurrentUnitSetIdx(Tag);
  }
  BuildUnitsMenu();
  RefreshAllUnits();
  FOverview->UpdateOpCondOverview();
  // Ends the hold begun by HoldFieldsOutOfView, so a new way out of this method after that call
  // has to come through here as well.
  PCSelections->ShowHeldFields(slices);
}

// ---- the overview ----

TFrostplannerSelection* TFFrostplanner::ActiveSelection() const {
  // The way from a tab to its selection goes through the selection's ID, not the tab's position,
  // as the two need not agree. The result is null on the "New" tab and for an ID that is negative
  // or not in the project, so callers have to check it.
  if (PCSelections->NewPageActive())
    return nullptr;
  const int id = TabSelectionID(PCSelections->currentIndex());
  const int index = Project().SelectionList().IndexOfSelectionID(id);
  return id >= 0 && index >= 0 ? &Project().GetSelection(index) : nullptr;
}

// ---- copy and screen dump ----

QImage TFFrostplanner::ScreenDump() {
  // On the "New" tab or without a frame the result is a null image, and the clipboard keeps what
  // it held.
  TSelectionFrame* frame = FrameOfTab(PCSelections->currentIndex());
  if (PCSelections->NewPageActive() || frame == nullptr)
    return {};
  // The frame paints itself into the picture, so other windows lying over it do not show up in it.
  const QImage page = frame->grab().toImage();
  // Stays a null image when there is no picture module or no logo in it; the dump is composed all
  // the same.
  QImage logo;
  if (ImagesDataModuleExists() && ImagesDataModule().BLLogo.Count() > 0)
    logo = ImagesDataModule().BLLogo.Picture(0);
  const QString version =
      QString::fromStdString(FServices.Commands.DisplayVersion ? FServices.Commands.DisplayVersion() : std::string());
  const QString database =
      QString::fromStdString(FServices.Commands.DatabaseVersion ? FServices.Commands.DatabaseVersion() : std::string());
  const QDateTime now = QDateTime::currentDateTime();
  // The time has 24 hours, as the pattern carries no AM/PM mark: five past two in the afternoon
  // ends the text with "14:05".
  const QString moment =
      ShortDateText(now.date()) + QStringLiteral(" ") + now.toString(QStringLiteral("hh:mm"));
  const QImage dump = ComposeScreenDump(page, logo, ScreenDumpCaption(version, database, ActionScreenDump->text(), moment));
  QApplication::clipboard()->setImage(dump);
  const QString title = Tr("Screen dump");
  const QString text = Tr("Picture of screen placed in clipboard");
  // Without a tray on this desktop the window's status line tells the same for as long.
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    // The tray icon is made at the first dump and found by its object name at later ones, so
    // repeated dumps do not pile up icons.
    auto* tray = findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon"));
    if (tray == nullptr) {
      tray = new QSystemTrayIcon(windowIcon(), this);
      tray->setObjectName(QStringLiteral("TrayIcon"));
    }
    // An icon has to be visible before it can show a message. The 10000 milliseconds ask for ten
    // seconds.
    tray->show();
    tray->showMessage(title, text, QSystemTrayIcon::Information, 10000);
  } else {
    statusBar()->showMessage(title + QStringLiteral(": ") + text, 10000);
  }
  return dump;
}

// ---- user and language ----

void TFFrostplanner::ChangeUserAndLanguage() {
  // Works on a copy, so the hooks added below, which point to this window, do not end up in the
  // program's services.
  TLanguageChangeHooks hooks = FServices.Commands.Language;
  hooks.ProjectAuthor = [this] {
    std::string name, comments, author;
    GetProjectInfo(name, comments, author);
    return author;
  };
  // Name and comments are read back first because SetProjectInfo takes all three texts; passing
  // blanks would wipe them.
  hooks.SetProjectAuthor = [this](const std::string& Author) {
    std::string name, comments, author;
    GetProjectInfo(name, comments, author);
    SetProjectInfo(name, comments, Author);
    Project().CreatedBy = Author;
  };
  hooks.LayoutLineButtons = [this] {
    if (Products != nullptr && FServices.Preferences != nullptr && FServices.Preferences->CurrentPreferences() != nullptr)
      Products->LayoutLineButtons(FServices.HasLineComponents,
                                  FServices.Preferences->CurrentPreferences()->FIncludeQVZ);
  };
  hooks.CanClose = [this] { return FPresenter->CanClose(); };
  // A way of ending that the program supplied is kept; the window's own closing only fills the
  // gap.
  if (!hooks.Terminate)
    hooks.Terminate = [this] { CloseAnswered(); };
  // Qualified because this method has the same name and would otherwise hide the free function.
  fp::ChangeUserAndLanguage(hooks);
}

} // namespace fp
