// The review copies of the picture modules and the chart export: the system diagram with a line
// picked, line ends, product and category pictures, family photographs, the diagrams of the sample
// catalogue's valve stations, the composed industrial evaporator overview and the export dialog.

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "properties/UFileUtilities.h"
#include "ui/foundation/CDataModuleSubSystem.h"
#include "ui/foundation/CExportChartDlg.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UDiagramHitTest.h"
#include "ui/foundation/UPictureIndexes.h"
#include "gallery/UScreenGallery.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// The images data module over the sample catalogue and picture database of the program folder.
TImagesDataModule& GalleryImages() {
  static bool loaded = false;
  // The flag limits registration and loading to the first call; the pictures screen and the
  // evaporator screen then share one module.
  if (!loaded) {
    loaded = true;
    RegisterModelLineComponentClasses();
    RegisterEquationLineComponentClasses();
    InstallPerformanceDBProviders();
    TPerformanceDBSQLiteLoader().LoadPerformanceDB(GetProgramFolder() + "PerformanceDB.db3");
    // Comes after the catalogue is loaded and points into it: the module gets the address of the
    // catalogue's own station list, which therefore has to stay in place while the module is used.
    SetImagesDataModule(
        std::make_unique<TImagesDataModule>(&GetPerformanceDB().QVZPredefined(), GetProgramFolder() + "PictureDB.db3"));
  }
  return ImagesDataModule();
}

// Copies the image into a pixmap, so the caller may refill or drop the image afterwards. The label
// has no parent until a layout takes it in.
QLabel* Picture(const QImage& Image) {
  auto* label = new QLabel();
  label->setPixmap(QPixmap::fromImage(Image));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// A picture with a caption under it.
QWidget* Captioned(const QImage& Image, const QString& Caption) {
  auto* box = new QWidget();
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(Picture(Image));
  auto* caption = new QLabel(Caption);
  caption->setAlignment(Qt::AlignCenter);
  layout->addWidget(caption);
  // The stretch keeps picture and caption together at the top when a neighbour in the row is
  // taller.
  layout->addStretch(1);
  return box;
}

// Puts the two end pictures of a line between two diagrams. The left diagram is drawn for the line
// that the hit test finds at a fixed point, the right one for an index taken straight from a line
// type.
QGroupBox* SystemDiagram(const TImagesDataModule& Images) {
  auto* box = new QGroupBox(QStringLiteral("System diagram: the mouse over the liquid feed line, its two ends"));
  auto* layout = new QHBoxLayout(box);
  // The picker asks the hit test for the line under the mouse and highlights it.
  int line = 0;
  PositionPump(60, 120, line);
  QImage diagram(SystemDiagramWidth, SystemDiagramHeight, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
  diagram.fill(Qt::white);
  auto* name = new QLabel();
  {
    // The inner block ends the painter before the image is turned into a pixmap, so that the
    // drawing is complete by then.
    QPainter painter(&diagram);
    Images.RedrawBitmap(TSystemType::stPump, painter, line, *name, TLblType::ltSelected);
    painter.setPen(QPen(Qt::black, 1));
    // The cross marks the point given to the hit test: 56 to 64 is centred on 60 and 116 to 124 on
    // 120. Move it together with the arguments of PositionPump.
    painter.drawLine(56, 116, 64, 124);
    painter.drawLine(56, 124, 64, 116);
  }
  auto* left = new QVBoxLayout();
  left->addWidget(Picture(diagram));
  left->addWidget(name);
  layout->addLayout(left);
  QImage start, end;
  std::string leftCaption, rightCaption;
  // One call fills both end pictures and both captions, which go left and right of the arrow.
  Images.GetLineStartEndBitmap(TSystemType::stPump, TLineType::ltLiquidFeedLine, start, end, leftCaption, rightCaption);
  layout->addWidget(Captioned(start, Q(leftCaption)));
  layout->addWidget(new QLabel(QStringLiteral("\u2192")));
  layout->addWidget(Captioned(end, Q(rightCaption)));
  QImage trans(SystemDiagramWidth, SystemDiagramHeight, QImage::Format_ARGB32_Premultiplied);
  trans.fill(Qt::white);
  auto* transName = new QLabel();
  {
    QPainter painter(&trans);
    Images.RedrawBitmap(TSystemType::stTranscritical, painter, SystemDiagramPictureIndex(TLineType::ltTCSuctionLineMT),
                        *transName, TLblType::ltName);
  }
  auto* right = new QVBoxLayout();
  right->addWidget(Picture(trans));
  right->addWidget(transName);
  layout->addLayout(right);
  layout->addStretch(1);
  return box;
}

// Each table row goes through ProductImageIndex, and the index picks the picture from the list.
// The rows for 100 differ only in design and those for 2100 only in angle, so a change in how the
// index is chosen from either shows up side by side.
QGroupBox* ProductPictures(const TImagesDataModule& Images) {
  auto* box = new QGroupBox(QStringLiteral("Product pictures by component function"));
  auto* layout = new QHBoxLayout(box);
  struct TProduct {
    int Function;
    TCommercialIndustrial Design;
    const char* Family;
    double Angle;
    const char* Caption;
  } products[] = {{100, TCommercialIndustrial::ciCommercial, "", 0, "100"},
                  {100, TCommercialIndustrial::ciIndustrial, "", 0, "100 ind."},
                  {200, TCommercialIndustrial::ciIndustrial, "", 0, "200 ind."},
                  {303, TCommercialIndustrial::ciIndustrial, "", 0, "303 ind."},
                  {402, TCommercialIndustrial::ciCommercial, "", 0, "402"},
                  {1000, TCommercialIndustrial::ciIndustrial, "", 0, "1000 ind."},
                  {1300, TCommercialIndustrial::ciCommercial, "", 0, "1300"},
                  {2100, TCommercialIndustrial::ciIndustrial, "", 45, "2100 45\u00b0"},
                  {2100, TCommercialIndustrial::ciIndustrial, "", -90, "2100 -90\u00b0"},
                  {2701, TCommercialIndustrial::ciIndustrial, "Bends 45", 0, "2701 \"45\""},
                  {2203, TCommercialIndustrial::ciIndustrial, "", 0, "2203"},
                  {4100, TCommercialIndustrial::ciIndustrial, "", 0, "4100"}};
  for (const TProduct& p : products)
    layout->addWidget(Captioned(Images.ILProductTypes.Picture(ProductImageIndex(
                                    static_cast<TACComponentFunction>(p.Function), p.Design, p.Family, p.Angle)),
                                QString::fromUtf8(p.Caption)));
  layout->addStretch(1);
  return box;
}

QGroupBox* DatabasePictures(const TImagesDataModule& Images) {
  auto* box = new QGroupBox(QStringLiteral("From the picture database: category buttons, compressor buttons, family photographs"));
  auto* layout = new QHBoxLayout(box);
  // One image serves the three category buttons in turn; Captioned has already copied it into a
  // pixmap before the next call fills it again.
  QImage button;
  Images.GetButtonBitmap(button, TACComponentSelectionType::stControlValve, TCommercialIndustrial::ciBoth);
  layout->addWidget(Captioned(button, QStringLiteral("Control valves, both")));
  Images.GetButtonBitmap(button, TACComponentSelectionType::stSolenoidValve, TCommercialIndustrial::ciCommercial);
  layout->addWidget(Captioned(button, QStringLiteral("Solenoid valves, commercial")));
  Images.GetButtonBitmap(button, TACComponentSelectionType::stEjector, TCommercialIndustrial::ciIndustrial);
  layout->addWidget(Captioned(button, QStringLiteral("Ejectors, industrial")));
  QImage cc;
  Images.GetCCButtonBitmap(cc, TCCComponentSelectionType::ccCondensingUnit);
  layout->addWidget(Captioned(cc, QStringLiteral("Condensing units")));
  // Stops after three pictures or at the end of the list, whichever comes first. Scaling keeps the
  // proportions within 96 by 96, so a photograph of 200 by 100 becomes 96 by 48.
  for (int i = 0; i < 3 && i < Images.BLProductPics.Count(); ++i)
    layout->addWidget(Captioned(Images.BLProductPics.Picture(i).scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                                QStringLiteral("Family picture %1").arg(i)));
  layout->addStretch(1);
  return box;
}

QGroupBox* StationDiagrams(const TImagesDataModule& Images) {
  auto* box = new QGroupBox(QStringLiteral("Valve-station diagrams of sample stations (the last without arrows)"));
  auto* layout = new QGridLayout(box);
  const TQVZDBPredefinedList& stations = GetPerformanceDB().QVZPredefined();
  int shown = 0;
  // Takes every seventh station and at most five of them: indexes 0, 7, 14, 21 and 28. A catalogue
  // of ten stations gives only 0 and 7, an empty one gives none.
  for (int i = 0; i < stations.Count() && shown < 5; i += 7, ++shown) {
    const TQVZDBPredefined& station = *stations.Items(i);
    layout->addWidget(Captioned(Images.ILQVZDiagrams.Picture(station.ImageIndex()), Q(station.TypeCodeStr())), 0, shown);
  }
  // This diagram is made from a code instead of being taken from the picture list; the false in
  // the call leaves out the arrows.
  QImage plain;
  const std::string code = "QVZ-20-6-25ASXFEEHBXRASX61XX";
  Images.GetCodeDiagram(code, plain, false);
  // After the loop, shown is the first free column: with five stations the plain diagram lands in
  // column 5 and the stretch in column 6, which keeps the pictures to the left.
  layout->addWidget(Captioned(plain, Q(code)), 0, shown);
  layout->setColumnStretch(shown + 1, 1);
  return box;
}

// Stacks the four groups on one sheet. The layout makes the screen their parent, so returning the
// screen passes on the ownership of everything in it.
std::unique_ptr<QWidget> PicturesScreen(TGalleryContext&) {
  const TImagesDataModule& images = GalleryImages();
  auto screen = std::make_unique<QWidget>();
  screen->setProperty(GalleryReviewSheet, true);
  screen->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(screen.get());
  layout->addWidget(SystemDiagram(images));
  layout->addWidget(ProductPictures(images));
  layout->addWidget(DatabasePictures(images));
  layout->addWidget(StationDiagrams(images));
  layout->addStretch(1);
  return screen;
}

// Both calls get the same four station codes in the same order, so the two pictures differ only
// through the application types; of these, wratQVZ is the one that stays the same.
std::unique_ptr<QWidget> EvaporatorScreen(TGalleryContext&) {
  const TImagesDataModule& images = GalleryImages();
  // A local object is enough here: it is asked for images only within this function, and Captioned
  // copies them into pixmaps.
  const TDataModuleSubSystem subSystem(images);
  // Two of the wizard's pictures side by side; the wizard shows one at a time, scaled to the screen.
  auto screen = std::make_unique<QWidget>();
  screen->setProperty(GalleryReviewSheet, true);
  auto* layout = new QHBoxLayout(screen.get());
  const std::string station = "QVZ-20-6-25DSXFXEXOXMASX65XX";
  const std::string small = "QVZ-20-4-25DSXFXAXSXXXXX4CXX";
  layout->addWidget(Captioned(subSystem.IndEvapApplicationChoiceImage(TEvapApplType::eatPipe, TLFApplType::lfatQVZ,
                                                                      TWRApplType::wratQVZ, THGApplType::hgatQVZ,
                                                                      TDDApplType::ddatQVZ, small, station, station, small),
                              QStringLiteral("Every line a valve station (liquid feed and drain with four ports)")));
  layout->addWidget(Captioned(subSystem.IndEvapApplicationChoiceImage(TEvapApplType::eatNoPipe, TLFApplType::lfatInd,
                                                                      TWRApplType::wratQVZ, THGApplType::hgatIndLarge,
                                                                      TDDApplType::ddatIndLFQVZ, small, station, station,
                                                                      small),
                              QStringLiteral("Individual valves, the wet return a valve station")));
  return screen;
}

std::unique_ptr<QWidget> ChartExportScreen(TGalleryContext&) {
  auto dialog = std::make_unique<TExportChartDlg>();
  // A dialog is a window of its own by default; the plain widget type lets it be embedded in a
  // parent like the other screens.
  dialog->setWindowFlags(Qt::Widget);
  return dialog;
}

} // namespace

// Hands over functions and not finished widgets, so the catalogue and the picture database are
// read only when a screen that needs them is built.
void RegisterPictureGalleryScreens() {
  RegisterGalleryScreen("pictures", PicturesScreen);
  RegisterGalleryScreen("evaporator-overview", EvaporatorScreen);
  RegisterGalleryScreen("chart-export", ChartExportScreen);
}

} // namespace fp
