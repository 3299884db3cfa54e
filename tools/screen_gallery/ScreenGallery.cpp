// Renders one screen of the gallery to a PNG, the review copy of that screen:
//   screen-gallery <name> <file.png> [width height]
//   screen-gallery --list
// Run it under an X server (tools/screen-gallery starts a virtual one), so that fonts and styles
// are the ones the program shows.

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/UAppGallery.h"
#include "app/UPreferencePages.h"
#include "properties/UFileUtilities.h"
#include "ui/compressor/UCompressorGallery.h"
#include "ui/foundation/UProgramFonts.h"
#include "ui/foundation/UScreenGallery.h"
#include "ui/line/ULineGallery.h"
#include "ui/station/UStationGallery.h"
#include "units/CUnitController.h"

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
  if (arguments.size() != 3 && arguments.size() != 5) {
    std::fprintf(stderr, "usage: screen-gallery <name> <file.png> [width height] | --list\n");
    return 2;
  }

  fp::TUnitController units;
  fp::TGalleryContext context{units};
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
    const QPixmap picture = screen->grab();
    application.exit(picture.save(arguments[2], "PNG") ? 0 : 1);
  });
  const int result = QApplication::exec();
  if (result != 0)
    std::fprintf(stderr, "screen-gallery: could not write %s\n", arguments[2].toLocal8Bit().constData());
  return result;
}
