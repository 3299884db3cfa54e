/*
 * Checks the image module against known pictures: its built-in drawings, the buttons it loads from
 * a picture database, the station diagrams it composes and the evaporator overviews built on top
 * of it. A fixture installs a test catalogue and resets the shared picture database around each
 * test, and the tests build their module through it. Databases are either written on the spot with
 * plain coloured squares, so that a single sampled pixel tells which picture was drawn, or taken
 * from the program and build folders. Pixels are compared for what is drawn, and image cache keys
 * for whether a picture was decoded or composed again. Stations must be added to the catalogue
 * before the module is made, because their diagrams are looked up straight after construction.
 */
#include "ui/foundation/CImagesDataModule.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "StationTestCatalogue.h"
#include "common/TestSupport.h"
#include "model/CSQLiteConnectionHandler.h"
#include "selections/UCommonFunctions.h"
#include "session/CPictureDatabase.h"
#include "ui/foundation/CDataModuleSubSystem.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/UPictureIndexes.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

using test::FourPortStation;
using test::SixPortStation;
using test::TStationCatalogue;

// Gives the picture as hex digits, ready to stand inside an x'...' blob literal in SQL. PNG is
// lossless, so the exact colour comes back after decoding and can be compared without a tolerance.
std::string Png(const QColor& Colour, int Size) {
  QImage image(Size, Size, QImage::Format_ARGB32);
  image.fill(Colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toHex().toStdString();
}

// A picture database with category buttons of the control valve (red industrial, blue
// commercial) and the solenoid valve (commercial picture missing), one family photograph and the
// condensing-unit button only.
fs::path MakePictureDB(const test::TempDir& Root) {
  const fs::path file = Root / "PictureDB.db3";
  // The handler is local, so it is gone when the function returns and the module opens a file
  // nobody else holds.
  TSQLiteConnectionHandler db(file.string(), true, "");
  // The schema goes in first because the inserts below need its tables; the single ExecSQL call at
  // the end follows all the statements.
  db.AddSQL(test::ReadFileBytes(test::SourceFolder() / "data" / "PictureDB" / "schema.sql"));
  // Each row holds the industrial picture first and the commercial one second. The bare NULL for
  // the solenoid valve is the missing picture that the button tests rely on.
  db.AddSQL("INSERT INTO CategoryPictures VALUES ('ControlValve', x'" + Png(Qt::red, 55) + "', x'" +
            Png(Qt::blue, 55) + "'), ('SolenoidValve', x'" + Png(Qt::green, 55) + "', NULL);");
  db.AddSQL("INSERT INTO ProductFamilies VALUES ('Strainers', 'Keeps dirt out.', x'" + Png(Qt::gray, 32) + "');");
  db.AddSQL("INSERT INTO CCCategoryPictures VALUES ('Compressors', 'Compressors', x'" + Png(Qt::yellow, 20) + "');");
  db.ExecSQL();
  return file;
}

// Shared set-up: the catalogue and the scripted user live as long as the test, and the two global
// states, catalogue provider and picture database, are put back afterwards.
struct ImagesDataModule : testing::Test {
  test::TempDir Root;
  TStationCatalogue Catalogue;
  test::TScriptedUser User;

  // The provider that was installed before the test; the destructor puts it back.
  TQVZCatalogueProvider Previous;

  ImagesDataModule() {
    // The picture database is shared between modules, so pictures loaded by an earlier test must
    // be dropped before this one counts its own.
    ResetPictureDatabase();
    // The provider captures this fixture and hands out its catalogue by reference, so changes a
    // test makes to the catalogue are seen without installing it again.
    Previous = SetQVZCatalogueProvider([this]() -> const TQVZCatalogue& { return Catalogue; });
  }
  ~ImagesDataModule() override {
    // The destructor body runs before the members are destroyed, so the provider that refers to
    // Catalogue is replaced while Catalogue still exists.
    SetQVZCatalogueProvider(Previous);
    ResetPictureDatabase();
  }

  // Without a path the module is given none.db3 in the temporary folder, a file none of these
  // tests writes, so it has only its built-in drawings. The module receives a pointer to the
  // fixture's station list and must not outlive the fixture.
  std::unique_ptr<TImagesDataModule> Make(const fs::path& PictureDB = {}) {
    return std::make_unique<TImagesDataModule>(&Catalogue.Predefined,
                                               PictureDB.empty() ? (Root / "none.db3").string() : PictureDB.string());
  }
};

// Runs Draw on a fully transparent canvas, so pixels it does not touch have a known value. The
// default size is that of the system diagrams, 246 x 161.
QImage Drawn(const std::function<void(QPainter&)>& Draw, QSize Size = {246, 161}) {
  QImage canvas(Size, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  Draw(painter);
  return canvas;
}

// Compares only the top left part of the canvas that the picture covers. The picture is converted
// to the canvas format first, so that a difference in pixel format alone does not count as a
// difference in content.
bool SameAs(const QImage& Canvas, const QImage& Picture) {
  return Canvas.copy(0, 0, Picture.width(), Picture.height()) == Picture.convertToFormat(Canvas.format());
}

TEST_F(ImagesDataModule, EveryDrawingOfTheProgramIsThereAtItsSize) {
  const auto images = Make();
  // List is a reference into the module, so the rows are valid only while images lives. Name
  // appears in the failure text, as the row number would say little.
  struct TList {
    const TPictureList& List;
    int Count, Width, Height;
    const char* Name;
  } lists[] = {{images->ILDry, 4, 246, 161, "ILDry"},
               {images->ILPump, 6, 246, 161, "ILPump"},
               {images->ILPumpDefrost, 4, 246, 161, "ILPumpDefrost"},
               {images->ILGravity, 6, 246, 161, "ILGravity"},
               {images->ILGravityDefrost, 4, 246, 161, "ILGravityDefrost"},
               {images->ILTranscritical, 9, 246, 161, "ILTranscritical"},
               {images->ILEjector, 1, 246, 161, "ILEjector"},
               {images->ILProductTypes, 44, 48, 48, "ILProductTypes"},
               {images->ILIcons, 5, 16, 16, "ILIcons"},
               {images->PCLineLimits, 14, 64, 64, "PCLineLimits"},
               {images->PCSafetyConfiguration, 6, 240, 200, "PCSafetyConfiguration"},
               {images->PCSafetyConnections, 4, 120, 115, "PCSafetyConnections"},
               {images->BLLogo, 1, 280, 80, "BLLogo"}};
  for (const TList& l : lists) {
    // Stops at a wrong count, because the size checks below would then run on the wrong number of
    // pictures.
    ASSERT_EQ(l.List.Count(), l.Count) << l.Name;
    for (int i = 0; i < l.Count; ++i)
      EXPECT_EQ(l.List.Picture(i).size(), QSize(l.Width, l.Height)) << l.Name << " " << i;
  }
  // The station drawings: one per drawing kind, the houses with and without arrows.
  ASSERT_EQ(images->QVZDiagramImagesPNG.Count(), 22);
  ASSERT_EQ(images->QVZDiagramImagesPNG2.Count(), 22);
  for (int kind = 0; kind < 22; ++kind)
    EXPECT_FALSE(images->QVZDiagramImagesPNG.Picture(kind).isNull()) << kind;
  // The value of the drawing kind is itself the position in the list, hence the cast.
  EXPECT_EQ(images->QVZDiagramImagesPNG2.Picture(static_cast<int>(TQVZImageType::qvzHouse4)).width(), CodeDiagramWidth)
      << "a plain house reaches both edges of the diagram";
  // The list has four pictures at 0 to 3, so 4 is the first position past its end; it gives a null
  // image and does not fail.
  EXPECT_TRUE(images->ILDry.Picture(4).isNull()) << "beyond the list";
}

TEST_F(ImagesDataModule, SystemDiagramsHighlightTheLineOfTheLineType) {
  const auto images = Make();
  struct TCase {
    TSystemType System;
    TLineType Line;
    const TPictureList& List;
    int Picture;
    const char* Why;
  } cases[] = {{TSystemType::stDry, TLineType::ltSuctionLine, images->ILDry, 3, ""},
               {TSystemType::stNone, TLineType::ltLiquidLine, images->ILDry, 2, "other systems show the dry diagram"},
               {TSystemType::stGravityDefrost, TLineType::ltHGDefrostDrainLine, images->ILGravityDefrost, 3, ""},
               {TSystemType::stTranscritical, TLineType::ltTCSuctionLineLT, images->ILTranscritical, 8, ""},
               {TSystemType::stDry, TLineType::ltHotgasBypassLine, images->ILDry, 0,
                "a line the diagram does not show: the plain diagram"}};
  for (const TCase& c : cases) {
    // Each case gets a new canvas, so nothing of the previous diagram can make a comparison
    // succeed.
    const QImage canvas = Drawn([&](QPainter& P) { images->RedrawBitmap(c.System, c.Line, P); });
    EXPECT_TRUE(SameAs(canvas, c.List.Picture(c.Picture))) << static_cast<int>(c.Line) << " " << c.Why;
  }
}

TEST_F(ImagesDataModule, LineLabelsNameSelectOrCalculateTheLine) {
  const auto images = Make();
  QLabel label;
  // The canvas is not filled, as only the label texts are read in this test and never its pixels.
  QImage canvas(246, 161, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  images->RedrawBitmap(TSystemType::stPump, painter, 4, label, TLblType::ltName);
  EXPECT_EQ(label.text().toStdString(), LineTypeToString(TLineType::ltLiquidFeedLine));
  // Position 0 is the diagram without a highlighted line. With ltSelected it gives a prompt, while
  // the ltCalc call further down gives an empty text.
  images->RedrawBitmap(TSystemType::stPump, painter, 0, label, TLblType::ltSelected);
  EXPECT_EQ(label.text(), QStringLiteral("No line selected..."));
  images->RedrawBitmap(TSystemType::stDry, painter, 2, label, TLblType::ltSelected);
  EXPECT_EQ(label.text().toStdString(), "Selected line: " + LineTypeToString(TLineType::ltLiquidLine));
  images->RedrawBitmap(TSystemType::stDry, painter, 0, label, TLblType::ltCalc);
  EXPECT_EQ(label.text(), QString());

  EXPECT_EQ(images->LineName(TSystemType::stPumpDefrost, 1), LineTypeToString(TLineType::ltCommonHGDefrostLine));
  EXPECT_EQ(images->LineName(TSystemType::stTranscritical, 8), LineTypeToString(TLineType::ltTCSuctionLineLT));
  // For the dry system 6 still has a text and 7 has none. The hot gas bypass line has a name here
  // although the dry diagram has no highlighted picture for it.
  EXPECT_EQ(images->LineName(TSystemType::stDry, 6), LineTypeToString(TLineType::ltHotgasBypassLine));
  EXPECT_EQ(images->LineName(TSystemType::stDry, 7), "") << "beyond the texts";
  EXPECT_EQ(images->CalcLineName(TSystemType::stDry, 1), LineTypeToString(TLineType::ltDischargeLine));
}

TEST_F(ImagesDataModule, LineEndsShowTheirPicturesAndLeaveUnknownLinesAlone) {
  const auto images = Make();
  QImage start, end;
  // Filled beforehand so that a call which should not write the texts can be told from one that
  // writes empty ones.
  std::string left = "unchanged", right = "unchanged";
  ASSERT_TRUE(images->GetLineStartEndBitmap(TSystemType::stPump, TLineType::ltLiquidFeedLine, start, end, left, right));
  EXPECT_EQ(start, images->PCLineLimits.Picture(8));
  EXPECT_EQ(end, images->PCLineLimits.Picture(3));
  EXPECT_EQ(left, "Pump");
  EXPECT_EQ(right, "Evaporator");

  // The successful call has overwritten both texts, so they are set again before the call that
  // must fail and leave them alone.
  left = right = "unchanged";
  EXPECT_FALSE(images->GetLineStartEndBitmap(TSystemType::stDry, TLineType::ltHotgasBypassLine, start, end, left, right));
  EXPECT_EQ(left, "unchanged");

  QLabel startLabel, endLabel;
  // This overload puts the pictures into labels instead of images. The pixmap has the 64 x 64 size
  // of the PCLineLimits pictures.
  ASSERT_TRUE(images->GetLineStartEndBitmap(TSystemType::stTranscritical, TLineType::ltTCReceiverInLine, startLabel,
                                            endLabel, left, right));
  EXPECT_EQ(startLabel.pixmap().size(), QSize(64, 64));
  EXPECT_EQ(left, "Gas cooler");
}

// QRgb carries alpha, and qRgb() sets it to 255, so comparing the two also demands that the pixel
// is fully opaque.
QRgb At(const QImage& Image, int X, int Y) { return Image.pixel(X, Y); }
// Looks at alpha only; the colour of a fully transparent pixel has no meaning.
bool Clear(const QImage& Image, int X, int Y) { return qAlpha(Image.pixel(X, Y)) == 0; }

TEST_F(ImagesDataModule, CategoryButtonsShowBothDesignsOrTheOneAskedFor) {
  const auto images = Make(MakePictureDB(Root));
  // The missing commercial picture still takes its place in the list. That keeps the positions
  // regular: category k has its industrial picture at 2k and its commercial one at 2k + 1.
  ASSERT_EQ(images->ILButtons.Count(), 4) << "two categories with two pictures each";
  QImage button;
  // Left is read only when LeftClear is false; the zeros in the other rows are fillers.
  struct TCase {
    TACComponentSelectionType Type;
    TCommercialIndustrial ComIn;
    bool LeftClear;
    QRgb Left, Right;
    const char* Why;
  } cases[] = {
      {TACComponentSelectionType::stControlValve, TCommercialIndustrial::ciBoth, false, qRgb(255, 0, 0),
       qRgb(0, 0, 255), "industrial left, commercial right"},
      {TACComponentSelectionType::stControlValve, TCommercialIndustrial::ciCommercial, true, 0, qRgb(0, 0, 255),
       "only the commercial picture, on the right"},
      {TACComponentSelectionType::stControlValve, TCommercialIndustrial::ciIndustrial, true, 0, qRgb(255, 0, 0),
       "only the industrial picture, on the right"},
      {TACComponentSelectionType::stDistributer, TCommercialIndustrial::ciIndustrial, true, 0, qRgb(255, 0, 0),
       "a type without buttons shows the first category's"},
  };
  for (const TCase& c : cases) {
    images->GetButtonBitmap(button, c.Type, c.ComIn);
    // The button is 130 wide, so its middle is at x 65: the sample at x 30 lies in the left half
    // and the one at x 95 in the right half.
    ASSERT_EQ(button.size(), QSize(130, 61));
    EXPECT_EQ(Clear(button, 30, 30), c.LeftClear) << c.Why;
    if (!c.LeftClear) {
      EXPECT_EQ(At(button, 30, 30), c.Left) << c.Why;
    }
    EXPECT_EQ(At(button, 95, 30), c.Right) << c.Why;
    EXPECT_TRUE(Clear(button, 1, 1)) << "the margin stays clear: " << c.Why;
  }
  images->GetButtonBitmap(button, TACComponentSelectionType::stSolenoidValve, TCommercialIndustrial::ciCommercial);
  EXPECT_TRUE(Clear(button, 95, 30)) << "a missing commercial picture leaves its place clear";

  QPushButton pushButton;
  // The return value is 0 for the first button set and 1 for the second. The GetButtonBitmap calls
  // above have not used up any number.
  EXPECT_EQ(images->SetButtonBitmap(pushButton, TACComponentSelectionType::stSolenoidValve, TCommercialIndustrial::ciBoth), 0);
  EXPECT_EQ(images->SetButtonBitmap(pushButton, TACComponentSelectionType::stControlValve, TCommercialIndustrial::ciBoth), 1);
  EXPECT_EQ(pushButton.iconSize(), QSize(130, 61));
  EXPECT_FALSE(pushButton.icon().isNull());
  // Empties the list of combined buttons, so numbers returned earlier no longer refer to a picture
  // in it.
  images->ClearButtonBmp();
  EXPECT_EQ(images->ILCombined.Count(), 0);
}

TEST_F(ImagesDataModule, ACategoryButtonDecodesOnlyThePicturesItShows) {
  const fs::path database = MakePictureDB(Root);
  // Where the control valve stands among the category buttons; its two pictures are at twice this
  // position and the one after.
  const int position = CategoryButtonPosition(TACComponentSelectionType::stControlValve);
  struct TCase {
    TCommercialIndustrial ComIn;
    bool IndustrialDecoded, CommercialDecoded;
    const char* Why;
  } cases[] = {
      {TCommercialIndustrial::ciBoth, true, true, "both designs shown"},
      {TCommercialIndustrial::ciCommercial, false, true, "only the commercial design shown"},
      {TCommercialIndustrial::ciIndustrial, true, false, "only the industrial design shown"},
  };
  for (const TCase& c : cases) {
    // A new module for each case, so that a picture decoded in one case cannot hide a missing or
    // needless decoding in the next.
    const auto images = Make(database);
    // The module's own pictures stand in for the database's, each noting when it is decoded.
    images->ILButtons.Clear();
    // Just long enough to reach the control valve's pair: position 3 would need 8 entries, with
    // the industrial picture at 6 and the commercial one at 7. The deferred pictures write into it
    // by reference, so it has to exist whenever one is decoded.
    std::vector<bool> decoded(static_cast<std::size_t>(2 * position + 2), false);
    for (std::size_t i = 0; i < decoded.size(); ++i)
      images->ILButtons.AddDeferred([&decoded, i] {
        // Runs only when the picture is really asked for, which makes the flag a record of
        // decoding and not of adding. The index is captured by value since the loop variable
        // changes.
        decoded[i] = true;
        QImage picture(TImagesDataModule::CategoryPictureSize, TImagesDataModule::CategoryPictureSize,
                       QImage::Format_ARGB32_Premultiplied);
        // Both designs are red here, so the pixel check below holds for whichever of them lands on
        // the right; the flags tell them apart.
        picture.fill(Qt::red);
        return picture;
      });
    QImage button;
    images->GetButtonBitmap(button, TACComponentSelectionType::stControlValve, c.ComIn);
    EXPECT_EQ(decoded[static_cast<std::size_t>(2 * position)], c.IndustrialDecoded) << c.Why;
    EXPECT_EQ(decoded[static_cast<std::size_t>(2 * position + 1)], c.CommercialDecoded) << c.Why;
    EXPECT_EQ(At(button, 95, 30), qRgb(255, 0, 0)) << "the shown design is drawn: " << c.Why;
  }
}

TEST_F(ImagesDataModule, DatabasePicturesAreDecodedAndMissingOnesLeaveTheBitmapAlone) {
  const auto images = Make(MakePictureDB(Root));
  ASSERT_EQ(images->BLProductPics.Count(), 1);
  EXPECT_EQ(images->BLProductPics.Picture(0).size(), QSize(32, 32));
  // Starts at -1 so that the expected 0 can only come from the call.
  int index = -1;
  TStringList help;
  // The function is not given the module: it finds the family in the shared picture database,
  // which making the module has filled.
  ASSERT_TRUE(PictureDatabaseFamilyPicture("Strainers", index, help)) << "the family list sees what the module loaded";
  EXPECT_EQ(index, 0);

  // 7 x 7 differs from the 20 x 20 of the stored picture, so the size alone shows whether the
  // image was replaced. Its pixels are never set or read.
  QImage button(7, 7, QImage::Format_ARGB32);
  images->GetCCButtonBitmap(button, TCCComponentSelectionType::ccCompressor);
  EXPECT_EQ(button.size(), QSize(20, 20));
  QImage untouched(7, 7, QImage::Format_ARGB32);
  images->GetCCButtonBitmap(untouched, TCCComponentSelectionType::ccCondensingUnit);
  EXPECT_EQ(untouched.size(), QSize(7, 7)) << "the database has one button only";
}

// The filter byte of every row of a PNG (8-bit, no interlace); empty when Bytes is no such PNG.
std::vector<int> PngRowFilters(const TBytes& Bytes) {
  const QByteArray png(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
  // Reads four bytes, highest first, as PNG stores its numbers. The cast to quint8 comes before
  // widening; a byte above 127 would otherwise be extended with its sign and spoil the higher
  // bits.
  const auto number = [&](qsizetype At) {
    return (static_cast<quint32>(static_cast<quint8>(png[At])) << 24) |
           (static_cast<quint32>(static_cast<quint8>(png[At + 1])) << 16) |
           (static_cast<quint32>(static_cast<quint8>(png[At + 2])) << 8) | static_cast<quint8>(png[At + 3]);
  };
  if (!png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
    return {};
  quint32 width = 0, height = 0, bytesPerPixel = 0;
  QByteArray stream;
  // Chunks follow the 8-byte signature. Each has 4 bytes of length, 4 of type, the data and 4 of
  // checksum, so 12 bytes besides the data: an IHDR of 13 bytes at 8 puts the next chunk at 33.
  for (qsizetype at = 8; at + 12 <= png.size();) {
    const qsizetype length = number(at);
    const QByteArray type = png.mid(at + 4, 4);
    if (type == "IHDR") {
      width = number(at + 8);
      height = number(at + 12);
      // The colour type comes after width, height and bit depth: 6 is RGB with alpha, 2 is plain
      // RGB. Other types give 0, which makes the result empty further down.
      bytesPerPixel = png[at + 17] == 6 ? 4 : png[at + 17] == 2 ? 3 : 0;
    } else if (type == "IDAT") {
      // The compressed data may be split over several IDAT chunks, which together form one stream,
      // so they are joined before unpacking.
      stream += png.mid(at + 8, length);
    }
    at += 12 + length;
  }
  // Each row is one filter byte followed by its pixels. A picture 55 wide with alpha has rows of 1
  // + 55 * 4 = 221 bytes, and 55 such rows make 12155.
  const quint32 rowBytes = 1 + width * bytesPerPixel;
  QByteArray sized;  // qUncompress takes the length of what it unpacks in front of the stream
  // Writes that length as four bytes, highest first: 12155 is 0x2F7B and becomes 00 00 2F 7B.
  for (int shift = 24; shift >= 0; shift -= 8)
    sized.append(static_cast<char>(((rowBytes * height) >> shift) & 0xFFu));
  const QByteArray rows = qUncompress(sized + stream);
  std::vector<int> filters;
  // The bit depth is not read, but 16-bit samples unpack to more bytes than computed here and so
  // end as an empty result too, as does a stream that cannot be unpacked.
  if (bytesPerPixel == 0 || rows.size() != static_cast<qsizetype>(rowBytes * height))
    return filters;
  // Row y starts at y * rowBytes, and its first byte is the filter.
  for (quint32 y = 0; y < height; ++y)
    filters.push_back(static_cast<quint8>(rows[static_cast<qsizetype>(y * rowBytes)]));
  return filters;
}

// The button pictures of the "New" tab, decoded at every start, are kept in the database the build
// writes with rows that carry no filter: the decoder does not undo one byte by byte.
TEST_F(ImagesDataModule, TheBuiltDatabaseKeepsTheButtonPicturesWithUnfilteredRows) {
  // A database object of its own, loaded directly, so the stored bytes can be examined without a
  // module in between.
  TPictureDatabase db;
  db.LoadPictureDatabase(test::BuiltFile("PictureDB.db3").string());
  // Holds pointers to the bytes inside db, so db must not be changed or reloaded while the list is
  // in use.
  std::vector<std::pair<std::string, const TBytes*>> pictures;
  for (std::size_t k = 0; k < db.CategoryButtons.size(); ++k) {
    pictures.emplace_back("category " + std::to_string(k) + " industrial", &db.CategoryButtons[k].IndustrialImage);
    pictures.emplace_back("category " + std::to_string(k) + " commercial", &db.CategoryButtons[k].CommercialImage);
  }
  for (std::size_t k = 0; k < db.CCButtonPictures.size(); ++k)
    pictures.emplace_back("compressor button " + std::to_string(k), &db.CCButtonPictures[k]);
  // Two entries for each category plus one for each compressor button. The fixed total keeps a
  // database that loaded nothing from passing with an empty loop.
  ASSERT_EQ(pictures.size(), 42u);
  for (const auto& [name, bytes] : pictures) {
    // A category may lack one of its designs; that place was counted above but has no rows to
    // check.
    if (bytes->empty())
      continue;
    const std::vector<int> filters = PngRowFilters(*bytes);
    ASSERT_FALSE(filters.empty()) << name << ": no PNG of 8-bit rows";
    // Filter type 0 means an unfiltered row, so the number of zeros must equal the number of rows.
    EXPECT_EQ(std::count(filters.begin(), filters.end(), 0), static_cast<std::ptrdiff_t>(filters.size()))
        << name << ": a row with a filter";
    QImage decoded;
    // Qt decodes the same bytes as a cross-check: the picture must be readable, and its height
    // must agree with the number of rows found above.
    EXPECT_TRUE(decoded.loadFromData(bytes->data(), static_cast<int>(bytes->size()), "PNG")) << name;
    EXPECT_EQ(static_cast<std::size_t>(decoded.height()), filters.size()) << name;
  }
}

TEST_F(ImagesDataModule, CategoriesDrawnAlikeShareOneDecodedPicture) {
  // The control valve and the manual expansion valve look alike: their pictures are the same bytes.
  const fs::path file = Root / "PictureDB.db3";
  {
    // The enclosing block ends the handler's life before the module opens the same file.
    TSQLiteConnectionHandler db(file.string(), true, "");
    db.AddSQL(test::ReadFileBytes(test::SourceFolder() / "data" / "PictureDB" / "schema.sql"));
    // Both industrial pictures are the same red square and therefore the same bytes, while the
    // blue and green commercial ones differ. The list order is red, blue, red, green.
    db.AddSQL("INSERT INTO CategoryPictures VALUES ('ControlValve', x'" + Png(Qt::red, 55) + "', x'" +
              Png(Qt::blue, 55) + "'), ('SolenoidValve', x'" + Png(Qt::red, 55) + "', x'" + Png(Qt::green, 55) +
              "');");
    db.ExecSQL();
  }
  const auto images = Make(file);
  ASSERT_EQ(images->ILButtons.Count(), 4);
  const QImage& first = images->ILButtons.Picture(0);
  // Images that share their data have the same cache key, so equal keys prove one decoded picture;
  // equal pixels alone could come from decoding twice.
  EXPECT_EQ(images->ILButtons.Picture(2).cacheKey(), first.cacheKey()) << "the same bytes are decoded once";
  EXPECT_EQ(At(images->ILButtons.Picture(2), 30, 30), qRgb(255, 0, 0));
  EXPECT_NE(images->ILButtons.Picture(3).cacheKey(), first.cacheKey()) << "other bytes are a picture of their own";
  EXPECT_EQ(At(images->ILButtons.Picture(3), 30, 30), qRgb(0, 255, 0));
  EXPECT_EQ(At(images->ILButtons.Picture(1), 30, 30), qRgb(0, 0, 255));
}

// The compressor and condensing-unit buttons of the New tab: the drawings leave the right of
// their frame blank, and the module writes the word there ("Comp.", "Units") in the screen's
// language; a word baked into the drawing would stay English on the German screen.
TEST_F(ImagesDataModule, CompressorButtonsWriteTheirWordInTheScreensLanguage) {
  const auto images = Make(test::ProgramFolder() / "PictureDB.db3");
  const QRect word(80, 4, 37, 47);  // of the 120 x 55 drawing, inside its frame
  // The darkest channel of an area: near 255 where nothing is written.
  const auto darkest = [](const QImage& Picture) {
    int dark = 255;
    for (int y = 0; y < Picture.height(); ++y)
      for (int x = 0; x < Picture.width(); ++x) {
        const QRgb p = Picture.pixel(x, y);
        dark = std::min({dark, qRed(p), qGreen(p), qBlue(p)});
      }
    return dark;
  };
  for (const auto kind : {TCCComponentSelectionType::ccCompressor, TCCComponentSelectionType::ccCondensingUnit}) {
    const int index = kind == TCCComponentSelectionType::ccCondensingUnit ? 1 : 0;
    ASSERT_LT(index, images->ILCCButtons.Count()) << "the sample picture database holds both buttons";
    // Stored and shown pictures are brought to the same format, so they can be compared directly
    // and alpha plays no part.
    const QImage stored = images->ILCCButtons.Picture(index).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stored.size(), QSize(120, 55));
    const auto shown = [&](const char* Language) {
      // The language is in force only while this object lives, so it must be created before the
      // button is drawn; the next call starts from the previous language again.
      const test::TShownLanguage language(Language);
      QImage button;
      images->GetCCButtonBitmap(button, kind);
      return button.convertToFormat(QImage::Format_RGB32);
    };
    const QImage english = shown("");
    const QImage german = shown("de");
    ASSERT_EQ(english.size(), stored.size());
    ASSERT_EQ(german.size(), stored.size());
    // The two limits leave a wide gap: at least 230 counts as blank, which allows for slight
    // shading, and below 128 as written, which allows for softened edges of the letters.
    EXPECT_GE(darkest(stored.copy(word)), 230) << "the stored drawing writes no word";
    // Covers columns 0 to 78. Column 79, between the drawing and the word area, is not checked.
    EXPECT_EQ(english.copy(0, 0, 79, 55), stored.copy(0, 0, 79, 55)) << "the drawing stays as it is";
    EXPECT_LT(darkest(english.copy(word)), 128) << "a word is written beside the drawing";
    EXPECT_LT(darkest(german.copy(word)), 128) << "a word is written beside the drawing";
    EXPECT_NE(german.copy(word), english.copy(word)) << "the German screen writes the German word";
  }
}

TEST_F(ImagesDataModule, AnUnreadablePictureDatabaseIsReportedAndLeavesTheListsEmpty) {
  const fs::path garbage = Root / "PictureDB.db3";
  // 4096 bytes of the letter x lack the header of an SQLite file, so the file exists but cannot be
  // read as a database.
  test::WriteFileBytes(garbage, std::string(4096, 'x'));
  const auto images = Make(garbage);
  EXPECT_EQ(images->ILButtons.Count(), 0);
  // Exactly one message is expected, and it must name the file, so that the user can tell which
  // database is meant.
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkWarning);
  EXPECT_NE(User.Messages[0].Text.find(garbage.string()), std::string::npos);
  EXPECT_EQ(images->ILDry.Count(), 4) << "the program's own drawings are there all the same";
}

// The diagram is centred on 228 x 133; each module drawing sits where the catalogue puts its kind.
// Stand-in drawings make the places visible: a narrow grey house, and each module kind a square
// of its own colour.
TEST_F(ImagesDataModule, StationDiagramsPutTheModulesOnTheirPorts) {
  const auto images = Make();
  const auto square = [](QSize Size, QColor Colour) {
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Colour);
    return image;
  };
  for (TPictureList* list : {&images->QVZDiagramImagesPNG, &images->QVZDiagramImagesPNG2}) {
    list->Clear();
    // The red channel holds ten times the kind, at most 210 for kind 21, so each square names its
    // kind; the full blue sets the squares apart from the grey house.
    for (int kind = 0; kind < 22; ++kind)
      list->Add(kind == static_cast<int>(TQVZImageType::qvzHouse4) ? square({160, 120}, Qt::gray)
                                                                     : square({6, 6}, QColor(kind * 10, 0, 255)));
  }
  QImage diagram;
  ASSERT_TRUE(images->GetCodeDiagram(FourPortStation, diagram, true));
  ASSERT_EQ(diagram.size(), QSize(CodeDiagramWidth, CodeDiagramHeight));
  // The house is 160 wide on a diagram of 228, which leaves (228 - 160) / 2 = 34 on either side.
  const int shift = (CodeDiagramWidth - 160) / 2;
  // Row 60 lies between the upper squares, which end at y 15, and the lower ones, which begin at y
  // 85, so only the house can colour it.
  EXPECT_TRUE(Clear(diagram, shift - 1, 60)) << "left of the centred house";
  EXPECT_EQ(At(diagram, shift, 60), QColor(Qt::gray).rgb()) << "the house starts at x 34";
  EXPECT_TRUE(Clear(diagram, shift + 160, 60)) << "right of the house";
  // X and Y are the top left corner of the square, with X counted from the left edge of the house
  // and not of the diagram.
  struct TExpected {
    TQVZImageType Kind;
    int X, Y;
    const char* Why;
  } expected[] = {{TQVZImageType::qvzSTop, 26, 6, "port 1: first column, top row 38 - 32"},
                  {TQVZImageType::qvzF, 26, 85, "port 2: bottom row 95 - 10"},
                  {TQVZImageType::qvzA, 94, 10, "port 3: second column, 38 - 28"},
                  {TQVZImageType::qvzSBottom, 94, 86, "port 4: 95 - 9"}};
  // Samples two pixels inside the 6 x 6 square. For port 1 that is x 34 + 26 + 2 = 62 and y 6 + 2
  // = 8.
  for (const TExpected& e : expected)
    EXPECT_EQ(At(diagram, shift + e.X + 2, e.Y + 2), qRgb(static_cast<int>(e.Kind) * 10, 0, 255)) << e.Why;
}

TEST_F(ImagesDataModule, NoDiagramForAnInvalidCodeOrAnUnknownHouse) {
  const auto images = Make();
  // A small red image whose size and colour would both reveal that a failed call had written to
  // it.
  QImage kept(5, 5, QImage::Format_ARGB32);
  kept.fill(Qt::red);
  EXPECT_FALSE(images->GetCodeDiagram("QVZ-20", kept, true));
  EXPECT_FALSE(images->GetCodeDiagram("QVZ-50-4-25DSXFXAXSXXXXX4CXX", kept, true));
  EXPECT_EQ(kept.size(), QSize(5, 5));
  EXPECT_EQ(kept.pixel(2, 2), qRgb(255, 0, 0));

  // The module was made while a catalogue was installed, yet the call must fail now: the provider
  // is asked at each drawing and not remembered from construction.
  SetQVZCatalogueProvider(nullptr);
  EXPECT_FALSE(images->GetCodeDiagram(FourPortStation, kept, true)) << "no catalogue installed";
  SetQVZCatalogueProvider([this]() -> const TQVZCatalogue& { return Catalogue; });
  EXPECT_TRUE(images->GetCodeDiagram(FourPortStation, kept, true)) << "the catalogue installed at the time counts";
}

TEST_F(ImagesDataModule, PredefinedStationsGetTheIndexOfTheirDiagram) {
  // Added before Make, since the index and the diagram are expected as soon as the module exists.
  // The order of adding gives the indexes 0 and 1.
  Catalogue.AddStation(SixPortStation);
  Catalogue.AddStation(FourPortStation);
  const auto images = Make();
  ASSERT_EQ(images->ILQVZDiagrams.Count(), 2);
  EXPECT_EQ(Catalogue.Predefined.Items(0)->ImageIndex(), 0);
  EXPECT_EQ(Catalogue.Predefined.Items(1)->ImageIndex(), 1);
  QImage expected;
  ASSERT_TRUE(images->GetCodeDiagram(FourPortStation, expected, true));
  // Compares pixels: the stored diagram must equal one composed on request for the same code with
  // the same last argument.
  EXPECT_EQ(images->ILQVZDiagrams.Picture(1), expected);
}

// Every line of the evaporator overview runs from the evaporator through its part to the right
// edge without a gap (white only inside the valve symbols on it), whether the part is a valve station (its diagram drawn in) or individual
// valves.
TEST_F(ImagesDataModule, EvaporatorOverviewLinesRunThroughTheirParts) {
  const auto images = Make();
  // Built on the image module by reference, so it is declared after it and destroyed before it.
  const TDataModuleSubSystem subSystem(*images);
  struct TCase {
    TLFApplType LF;
    TWRApplType WR;
    THGApplType HG;
    TDDApplType DD;
  } cases[] = {{TLFApplType::lfatQVZ, TWRApplType::wratQVZ, THGApplType::hgatQVZ, TDDApplType::ddatQVZ},
               {TLFApplType::lfatInd, TWRApplType::wratInd, THGApplType::hgatIndSmall, TDDApplType::ddatInd}};
  for (const TCase& c : cases)
    for (TEvapApplType evaporator : {TEvapApplType::eatNoPipe, TEvapApplType::eatPipe}) {
      const QImage overview = subSystem.IndEvapApplicationChoiceImage(evaporator, c.LF, c.WR, c.HG, c.DD, SixPortStation,
                                                                      SixPortStation, SixPortStation, SixPortStation);
      // The overview keeps the size of the evaporator picture it starts from.
      ASSERT_EQ(overview.size(), subSystem.PCEvapApplType.Picture(static_cast<int>(evaporator)).size());
      // The pixel rows on which the four lines of the overview run.
      for (int row : {77, 219, 360, 531}) {
        // White only inside a valve symbol drawn on the line, never a stretch of missing line.
        int longest = 0, run = 0;
        for (int x = 206; x < overview.width(); ++x) {
          // Counts neighbouring white pixels and starts again at any other colour. A white stretch
          // of 19 pixels passes as part of a valve symbol, one of 20 fails as a gap.
          run = overview.pixel(x, row) == qRgb(255, 255, 255) ? run + 1 : 0;
          longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 20) << "row " << row << ", liquid feed application " << static_cast<int>(c.LF);
      }
    }
  QLabel label;
  subSystem.GetIndEvapSystemTypeImage(label, 0);
  EXPECT_FALSE(label.pixmap().isNull()) << "the system-type picture";
}

// An overview is composed once for its configuration and given again while the catalogue it was
// drawn from stays installed: the stations of one configuration share the picture. Another
// configuration, or the catalogue installed anew, composes it again, the same as a module that
// never composed one draws it.
TEST_F(ImagesDataModule, AnOverviewIsComposedOncePerConfigurationAndCatalogue) {
  Catalogue.AddStation(SixPortStation);
  Catalogue.AddStation(FourPortStation);
  const auto images = Make();
  const TDataModuleSubSystem subSystem(*images);
  // The second and third rows each differ from the first in one thing, the drain station or the
  // feed application, so each shows that this part belongs to the configuration.
  struct TCase {
    const char* What;
    TLFApplType LF;
    const char* Drain;
  } cases[] = {{"stations", TLFApplType::lfatQVZ, SixPortStation},
               {"another drain station", TLFApplType::lfatQVZ, FourPortStation},
               {"individual valves on the feed", TLFApplType::lfatInd, SixPortStation}};
  // Fixes everything except the feed application and the drain station, so two results can differ
  // only through the case or the module.
  const auto overview = [](const TDataModuleSubSystem& Module, const TCase& Case) {
    return Module.IndEvapApplicationChoiceImage(TEvapApplType::eatPipe, Case.LF, TWRApplType::wratQVZ,
                                                THGApplType::hgatQVZ, TDDApplType::ddatQVZ, SixPortStation,
                                                SixPortStation, SixPortStation, Case.Drain);
  };
  // All three overviews are composed before any is asked for again, so the loop below also shows
  // that a later configuration does not push out an earlier one.
  std::vector<QImage> first;
  for (const TCase& c : cases)
    first.push_back(overview(subSystem, c));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].What);
    const QImage again = overview(subSystem, cases[i]);
    // An equal cache key means the same picture was handed out, not an equal one drawn anew.
    EXPECT_EQ(again.cacheKey(), first[i].cacheKey()) << "composed again";
    const TDataModuleSubSystem fresh(*images);
    // Here the pixels are compared, because a module that has composed nothing yet must draw the
    // same overview.
    EXPECT_EQ(again, overview(fresh, cases[i]));
    // Compares with the earlier cases only, which covers each pair once: 1 with 0, then 2 with 0
    // and 1.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_NE(first[j], first[i]) << cases[j].What;
  }
  // Installs the same, unchanged catalogue again. The new installation alone must cause a new
  // composition, so the cache key differs while the pixels stay equal.
  SetQVZCatalogueProvider([this]() -> const TQVZCatalogue& { return Catalogue; });
  const QImage anew = overview(subSystem, cases[0]);
  EXPECT_NE(anew.cacheKey(), first[0].cacheKey()) << "the catalogue installed anew";
  EXPECT_EQ(anew, first[0]);
}

} // namespace
} // namespace fp
