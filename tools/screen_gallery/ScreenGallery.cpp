// Renders one screen of the gallery to a PNG, the review copy of that screen, or checks the
// layout of every screen:
//   screen-gallery <name> <file.png> [width height]
//   screen-gallery --list
//   screen-gallery --check [--language en|de] [--units international|american] [--pictures folder] [name...]
// With --pictures each checked screen is also saved as <folder>/<name>.png, as the check saw it.
// Run it under an X server (tools/screen-gallery starts a virtual one), so that fonts and styles
// are the ones the program shows; the check also runs on Qt's offscreen platform with a screen of
// the size to check (tools/test runs it at 1280 x 800).

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CQtStyleManager.h"
#include "gallery/UAppGallery.h"
#include "app/UPreferencePages.h"
#include "screen_gallery/KnownLayoutOffences.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"
#include "session/CSessionLanguages.h"
#include "session/CUnitConvSet.h"
#include "gallery/UCompressorGallery.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/UProgramFonts.h"
#include "ui/foundation/UScreenFit.h"
#include "gallery/UScreenGallery.h"
#include "gallery/ULineGallery.h"
#include "gallery/UStationGallery.h"
#include "units/CUnitController.h"

namespace {

// The rows of the main window above a selection page: the menu bar with the view buttons, the
// project tabs and the frame of the tab control.
constexpr int MainWindowChromeHeight = 64;

// A dialog, or a holder that shows one dialog at the dialog's own size.
bool IsDialog(const QWidget& Screen) {
  if (qobject_cast<const QDialog*>(&Screen) != nullptr)
    return true;
  const auto dialogs = Screen.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
  return dialogs.size() == 1 && !dialogs.front()->isWindow();
}

struct TCheckSettings {
  QString Language = QStringLiteral("en");
  QString Units = QStringLiteral("international");
  QString Pictures;
  std::vector<std::string> Names;
};

TCheckSettings ReadCheckSettings(const QStringList& Arguments) {
  TCheckSettings settings;
  for (int i = 2; i < Arguments.size(); ++i) {
    if (Arguments[i] == QStringLiteral("--language") && i + 1 < Arguments.size())
      settings.Language = Arguments[++i];
    else if (Arguments[i] == QStringLiteral("--units") && i + 1 < Arguments.size())
      settings.Units = Arguments[++i];
    else if (Arguments[i] == QStringLiteral("--pictures") && i + 1 < Arguments.size())
      settings.Pictures = Arguments[++i];
    else
      settings.Names.push_back(Arguments[i].toStdString());
  }
  return settings;
}

// The offences known and not mended yet (shared with the user simulator).
using fp::layout_known::KnownOffences;
using fp::layout_known::TKnownOffence;

// The known offence an offence line ("<screen>: <where>: <what>") is, or none.
const TKnownOffence* KnownOffenceOf(const std::string& Screen, const QString& Line) {
  for (const TKnownOffence& known : KnownOffences)
    if (Screen == known.Screen && Line.contains(QString::fromUtf8(known.Rule)))
      return &known;
  return nullptr;
}

// One screen in this process: made, shown as the program shows it and checked. Prints each
// offence and "dialog" or "page"; exit code 0 without offences, 1 with some, 2 for no such screen.
int CheckOneScreen(fp::TGalleryContext& Context, const TCheckSettings& Settings) {
  if (Settings.Names.size() != 1)
    return 2;
  const std::string& name = Settings.Names.front();
  if (Settings.Language == QStringLiteral("de")) {
    // The German catalogue and number format, as the start-up activates them for a German user.
    fp::ActivateMessageCatalogue(fp::GetProgramFolder() + "locale", "de");
    fp::ProgramFormatSettings().DecimalSeparator = ',';
    fp::ProgramFormatSettings().ThousandSeparator = '.';
    fp::ProgramFormatSettings().ListSeparator = ';';
  }
  // The program's own style and style sheet, as a user meets the screens: the sheet pads buttons
  // and fields more than the bare style.
  static fp::TQtStyleManager styles(*qApp);
  styles.TrySetStyle(std::string(fp::ProgramStyleName), false);
  const int unitSet = Settings.Units == QStringLiteral("american") ? 2 : 1;
  fp::CreateStandardUnitSet(Context.Units.UnitFamilies(), unitSet)->ApplyToFamiles(Context.Units.UnitFamilies());
  std::unique_ptr<QWidget> screen = fp::CreateGalleryScreen(name, Context);
  if (!screen) {
    std::fprintf(stderr, "screen-gallery: no screen called \"%s\"\n", name.c_str());
    return 2;
  }
  // The program keeps its windows inside the screen; a review sheet stands in a window of its
  // own size.
  if (!screen->property(fp::GalleryReviewSheet).toBool())
    fp::TScreenFitGuard::Install();
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const bool dialog = IsDialog(*screen);
  const bool reviewSheet = screen->property(fp::GalleryReviewSheet).toBool();
  QWidget* shown = screen.get();
  std::unique_ptr<fp::TScrollBox> sheet;
  if (dialog) {
    // A dialog opens as the program opens it: shown without a size of its own, at the size Qt
    // gives a new window (no more than two thirds of the screen) unless the dialog sets its own.
  } else if (qobject_cast<QMainWindow*>(screen.get()) != nullptr) {
    // The main window fills a screen this small (it opens maximised on it).
    screen->setGeometry(area);
    screen->setWindowState(Qt::WindowMaximized);
  } else {
    // A page stands on its tab of the main window as the window puts it there: in a scroll box
    // with the room the window leaves its pages. The review copy's own minimum size (for a
    // larger picture) is not the page's.
    screen->setMinimumSize(0, 0);
    sheet = std::make_unique<fp::TScrollBox>();
    sheet->setWidget(screen.release());
    sheet->resize(area.width(), area.height() - MainWindowChromeHeight);
    shown = sheet.get();
    const QSize needed = sheet->widget()->minimumSizeHint();
    if (reviewSheet) {
      // Several screens side by side for one picture: checked in the room they ask for, on a
      // screen that large, their pieces at the screen's size in screens of their own.
      const QSize content = sheet->widget()->sizeHint().expandedTo(needed);
      const int frame = 2 * sheet->frameWidth() + sheet->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
      sheet->resize(std::max(sheet->width(), content.width() + frame), std::max(sheet->height(), content.height() + frame));
      // A screen with room for the window's frame too.
      area.setSize(sheet->size() + QSize(2 * frame, MainWindowChromeHeight + 2 * frame));
    } else {
      if (needed.width() > sheet->width() || needed.height() > sheet->height())
        std::fprintf(stderr, "%s: scrolls on its tab: needs %d x %d px of %d x %d\n", name.c_str(), needed.width(),
                     needed.height(), sheet->width(), sheet->height());
    }
  }
  shown->move(area.topLeft());
  shown->show();
  // A row that wraps deep inside a page settles through layout requests that climb one widget
  // level per turn of the event loop, and for several turns nothing moves while they climb. The
  // program's own loop runs them all before a user sees the page; the check gives as many turns
  // as the deepest page has levels, and more.
  for (int round = 0; round < 20; ++round)
    QApplication::processEvents();
  // A page stands on a tab of the main window, which opens maximised on a screen this small: its
  // room cannot grow, and a page taller than that room scrolls.
  if (sheet && !reviewSheet)
    sheet->setFixedSize(sheet->size());
  std::vector<fp::TLayoutOffence> found = fp::CheckLayout(*shown, area);
  // The pages a user reaches inside the screen (the lines of a station): each checked as shown.
  for (QTabWidget* pages : shown->findChildren<QTabWidget*>()) {
    if (!pages->property(fp::GalleryCheckEveryPage).toBool())
      continue;
    for (int page = 0; page < pages->count(); ++page) {
      if (page == pages->currentIndex() || !pages->isTabEnabled(page) || !pages->isTabVisible(page))
        continue;
      const int before = pages->currentIndex();
      pages->setCurrentIndex(page);
      for (int round = 0; round < 20; ++round)
        QApplication::processEvents();
      for (fp::TLayoutOffence offence : fp::CheckLayout(*shown, area)) {
        offence.Where = QStringLiteral("[%1] ").arg(pages->tabText(page)) + offence.Where;
        found.push_back(std::move(offence));
      }
      pages->setCurrentIndex(before);
    }
    // The page put back in view is read again once it has settled: what the picture shows is what
    // was checked, and a page that came back cut is named.
    for (int round = 0; round < 20; ++round)
      QApplication::processEvents();
    for (fp::TLayoutOffence offence : fp::CheckLayout(*shown, area)) {
      offence.Where = QStringLiteral("[%1 again] ").arg(pages->tabText(pages->currentIndex())) + offence.Where;
      const bool named = std::any_of(found.begin(), found.end(), [&offence](const fp::TLayoutOffence& Found) {
        return Found.What == offence.What && offence.Where.endsWith(Found.Where);
      });
      if (!named)
        found.push_back(std::move(offence));
    }
  }
  if (!Settings.Pictures.isEmpty())
    shown->grab().save(QStringLiteral("%1/%2.png").arg(Settings.Pictures, QString::fromStdString(name)), "PNG");
  for (const fp::TLayoutOffence& offence : found)
    std::printf("%s: %s: %s\n", name.c_str(), offence.Where.toUtf8().constData(), offence.What.toUtf8().constData());
  std::printf("%s\n", dialog ? "dialog" : "page");
  std::fflush(stdout);
  // The gallery's screens are made for one showing per process: it ends here, without the
  // tidying that a screen's sample data would need.
  std::_Exit(found.empty() ? 0 : 1);
}

// Every screen (or the named ones), each in a process of its own: the screens' sample data are
// process-wide and made for one screen a run.
int CheckLayouts(const TCheckSettings& Settings) {
  std::vector<std::string> names = Settings.Names;
  if (names.empty())
    names = fp::GalleryScreenNames();
  int screens = 0;
  int dialogs = 0;
  int offences = 0;
  int knownOffences = 0;
  for (const std::string& name : names) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList childArguments{QStringLiteral("--check-one"), QStringLiteral("--language"), Settings.Language,
                               QStringLiteral("--units"), Settings.Units};
    if (!Settings.Pictures.isEmpty())
      childArguments << QStringLiteral("--pictures") << Settings.Pictures;
    child.start(QCoreApplication::applicationFilePath(), childArguments << QString::fromStdString(name));
    child.waitForFinished(-1);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const bool shown = !lines.isEmpty() && (lines.back() == QStringLiteral("dialog") || lines.back() == QStringLiteral("page"));
    if (child.exitStatus() != QProcess::NormalExit || !shown || child.exitCode() > 1) {
      std::printf("%s: the screen could not be shown (exit %d)\n", name.c_str(), child.exitCode());
      ++offences;
      continue;
    }
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
      if (const TKnownOffence* known = KnownOffenceOf(name, lines[i])) {
        std::printf("known: %s (%s)\n", lines[i].toUtf8().constData(), known->Why);
        ++knownOffences;
        continue;
      }
      std::printf("%s\n", lines[i].toUtf8().constData());
      ++offences;
    }
    ++screens;
    dialogs += lines.back() == QStringLiteral("dialog") ? 1 : 0;
  }
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  std::printf("layout check (%s, %s units, %d x %d): %d screens, %d of them dialogs; %d offences, %d known\n",
              Settings.Language.toUtf8().constData(), Settings.Units.toUtf8().constData(), area.width(), area.height(),
              screens, dialogs, offences, knownOffences);
  return offences == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The screens read the sample databases of the build's program folder.
  fp::SetProgramFolder(FP_GALLERY_PROGRAM_DIR);
  fp::ApplyProgramFonts(application);
  fp::RegisterFoundationGalleryScreens();
  fp::RegisterAppGalleryScreens();
  fp::RegisterLineGalleryScreens();
  fp::RegisterCompressorGalleryScreens();
  fp::RegisterStationGalleryScreens();
  fp::RegisterPreferencePages();

  const QStringList arguments = QApplication::arguments();
  if (arguments.size() == 2 && arguments[1] == QStringLiteral("--list")) {
    for (const std::string& name : fp::GalleryScreenNames())
      std::printf("%s\n", name.c_str());
    return 0;
  }
  fp::TUnitController units;
  fp::TGalleryContext context{units};
  if (arguments.size() >= 2 && arguments[1] == QStringLiteral("--check"))
    return CheckLayouts(ReadCheckSettings(arguments));
  if (arguments.size() >= 2 && arguments[1] == QStringLiteral("--check-one"))
    return CheckOneScreen(context, ReadCheckSettings(arguments));
  if (arguments.size() != 3 && arguments.size() != 5) {
    std::fprintf(stderr, "usage: screen-gallery <name> <file.png> [width height] | --list | --check [--language en|de] "
                         "[--units international|american] [--pictures folder] [name...]\n");
    return 2;
  }

  const std::string name = arguments[1].toStdString();
  std::unique_ptr<QWidget> screen = fp::CreateGalleryScreen(name, context);
  if (!screen) {
    std::fprintf(stderr, "screen-gallery: no screen called \"%s\" (see --list)\n", name.c_str());
    return 1;
  }
  if (arguments.size() == 5)
    screen->resize(arguments[3].toInt(), arguments[4].toInt());
  else
    screen->resize(screen->sizeHint());
  screen->show();
  // Let the window appear and lay itself out before it is grabbed.
  QApplication::processEvents();
  QTimer::singleShot(200, [&] {
    for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>())
      if (view->property(fp::GalleryPictureShowsRightEnd).toBool())
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    const QPixmap picture = screen->grab();
    application.exit(picture.save(arguments[2], "PNG") ? 0 : 1);
  });
  const int result = QApplication::exec();
  if (result != 0)
    std::fprintf(stderr, "screen-gallery: could not write %s\n", arguments[2].toLocal8Bit().constData());
  return result;
}
