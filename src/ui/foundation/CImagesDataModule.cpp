/*
 * Keeps the picture lists that the screens draw from and paints composed pictures out of their
 * entries. The constructor registers the SVG drawings, adds one deferred diagram for each
 * predefined station and then fills the lists that come from the picture database. Pictures are
 * found by position, so the order in which they are added must agree with the code that looks them
 * up. System diagrams and line texts share one index, in which 0 stands for no line. One
 * process-wide instance is installed with SetImagesDataModule, which must happen before
 * ImagesDataModule is called.
 */
#include "ui/foundation/CImagesDataModule.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "equations/CQVZHouseAndModule.h"
#include "equations/UQVZCatalogue.h"
#include "model/UUserInteraction.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UTranslate.h"
#include "properties/UTranslateContext.h"
#include "selections/UCommonFunctions.h"
#include "session/CPictureDatabase.h"
#include "ui/foundation/UPictureIndexes.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

// Both names go in with one arg call, so a percent sign in Folder is not taken for a placeholder.
// "logo" and "logo" give ":/pictures/logo/logo.svg".
QString Drawing(const QString& Folder, const QString& Name) {
  return QStringLiteral(":/pictures/%1/%2.svg").arg(Folder, Name);
}

// Appends Folder/<Prefix><n>.svg for n = 0 .. Count - 1, n written with Digits digits.
void AddSeries(TPictureList& List, const QString& Folder, const QString& Prefix, int Count, int Digits = 1) {
  // Digits is a minimum width filled with zeros: n = 7 gives "07" with two digits and "7" with
  // one. The loop adds in rising order, so on a list that was empty the number in the name is also
  // the picture's index.
  for (int n = 0; n < Count; ++n)
    List.AddSvg(Drawing(Folder, Prefix + QStringLiteral("%1").arg(n, Digits, 10, QLatin1Char('0'))));
}

// The drawing of each valve-station drawing kind, in the order of TQVZImageType; the drawings are
// numbered as the kinds ("qvz_03_A"), the houses also come without arrows ("_plain").
constexpr std::array<const char*, 22> StationDrawingNames{
    "None", "House4", "House6", "A",  "BTop",    "BBottom", "C",  "E1", "E2", "F",  "M",
    "N",    "O",      "RTop",   "RBottom", "STop", "SBottom", "WTop", "WBottom", "P", "D1", "D2"};

// Kind 3 gives "qvz_03_A", and kind 1 with Plain gives "qvz_01_House4_plain". Kind must lie in 0
// to 21, because the name table is indexed without a check.
QString StationDrawing(int Kind, bool Plain) {
  return QStringLiteral("qvz_%1_%2%3")
      .arg(Kind, 2, 10, QLatin1Char('0'))
      .arg(QLatin1String(StationDrawingNames[static_cast<std::size_t>(Kind)]),
           Plain ? QStringLiteral("_plain") : QString());
}

// The view points into Bytes without copying them, so Bytes must stay alive during the call.
QImage Decoded(const TBytes& Bytes) {
  return DecodedPicture(QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
}

// A category button picture: the database's picture on a cleared 55 x 55 square.
QImage CategoryPicture(const TBytes& Bytes) {
  // A new QImage has undefined pixels, hence the fill before anything is drawn.
  QImage square(TImagesDataModule::CategoryPictureSize, TImagesDataModule::CategoryPictureSize,
                QImage::Format_ARGB32_Premultiplied);
  square.fill(Qt::transparent);
  const QImage picture = Decoded(Bytes);
  // Bytes that give no picture leave the square fully transparent, so the caller still gets an
  // image of the usual size. A smaller picture leaves a clear margin to the right and below; a
  // larger one is cut off.
  if (!picture.isNull()) {
    QPainter painter(&square);
    painter.drawImage(0, 0, picture);
  }
  return square;
}

// Starts with an empty text so that the first line gets index 1, the same index as its highlighted
// picture; index 0 belongs to the plain diagram.
std::vector<std::string> LineTexts(std::initializer_list<TLineType> Lines) {
  std::vector<std::string> texts{std::string()};
  for (TLineType line : Lines)
    texts.push_back(LineTypeToString(line));
  return texts;
}

} // namespace

TImagesDataModule::TImagesDataModule(TQVZDBPredefinedList* Predefined, const std::string& PictureDatabaseFile) {
  using enum TLineType;
  FTextsLine = LineTexts({ltDischargeLine, ltLiquidLine, ltSuctionLine, ltLiquidFeedLine, ltWetReturnLine,
                          ltHotgasBypassLine});
  // With the empty entry this makes four texts, one for each of the four pictures in the
  // pumpdefrost and gravitydefrost series.
  FDefTextsLine = LineTexts({ltCommonHGDefrostLine, ltHGDefrostLine, ltHGDefrostDrainLine});
  // Eight lines and the empty entry match the nine trans pictures, 0 to 8.
  FTCTextsLine = LineTexts({ltTCDischargeLine, ltTCReceiverInLine, ltTCBypassLine, ltTCCommonLiquidLine,
                            ltTCLiquidLineMT, ltTCSuctionLineMT, ltTCLiquidLineLT, ltTCSuctionLineLT});
  FillDrawings();
  if (Predefined)
    ComposePredefinedDiagrams(*Predefined);
  // Errors of other types still leave the constructor, and then no module is made.
  try {
    LoadPictureDatabase(PictureDatabaseFile);
  } catch (const EFrostplannerError& e) {
    // The pictures only illustrate: the program runs on without them.
    UserInteraction().Notify(TMessageKind::mkWarning, tr("Pictures"), e.what());
  }
}

// The counts are fixed here, so a drawing added to the resources is not listed until its count is
// raised. The product series, for example, runs from product_00 to product_43. The lists are not
// cleared first, so this must run once per module.
void TImagesDataModule::FillDrawings() {
  BLLogo.AddSvg(Drawing(QStringLiteral("logo"), QStringLiteral("logo")));
  AddSeries(ILProductTypes, QStringLiteral("products"), QStringLiteral("product_"), 44, 2);
  AddSeries(ILIcons, QStringLiteral("icons"), QStringLiteral("icon_"), 5, 2);
  AddSeries(ILDry, QStringLiteral("systems"), QStringLiteral("dry_"), 4);
  AddSeries(ILPump, QStringLiteral("systems"), QStringLiteral("pump_"), 6);
  AddSeries(ILPumpDefrost, QStringLiteral("systems"), QStringLiteral("pumpdefrost_"), 4);
  AddSeries(ILGravity, QStringLiteral("systems"), QStringLiteral("gravity_"), 6);
  AddSeries(ILGravityDefrost, QStringLiteral("systems"), QStringLiteral("gravitydefrost_"), 4);
  AddSeries(ILTranscritical, QStringLiteral("systems"), QStringLiteral("trans_"), 9);
  AddSeries(ILEjector, QStringLiteral("systems"), QStringLiteral("ejector_"), 1);
  AddSeries(PCSafetyConfiguration, QStringLiteral("safety"), QStringLiteral("config_"), 6);
  AddSeries(PCSafetyConnections, QStringLiteral("safety"), QStringLiteral("connection_"), 4);
  AddSeries(PCLineLimits, QStringLiteral("lineends"), QStringLiteral("lineend_"), 14, 2);
  // Both station lists get one entry for each kind, so the numeric value of a TQVZImageType is the
  // index in either of them. GetCodeDiagram depends on this.
  for (int kind = 0; kind < static_cast<int>(StationDrawingNames.size()); ++kind) {
    // Only the houses differ between the two lists: kind 1 adds "qvz_01_House4" to the first and
    // "qvz_01_House4_plain" to the second, while kind 3 adds "qvz_03_A" to both.
    const bool house =
        kind == static_cast<int>(TQVZImageType::qvzHouse4) || kind == static_cast<int>(TQVZImageType::qvzHouse6);
    QVZDiagramImagesPNG.AddSvg(Drawing(QStringLiteral("stations"), StationDrawing(kind, false)));
    QVZDiagramImagesPNG2.AddSvg(Drawing(QStringLiteral("stations"), StationDrawing(kind, house)));
  }
}

// Entries are added to ILQVZDiagrams without clearing it, so indexes given to stations by an
// earlier call stay valid. Calling it again with the same stations gives them new indexes and
// leaves the old entries in place.
void TImagesDataModule::ComposePredefinedDiagrams(TQVZDBPredefinedList& Predefined) {
  // A station's diagram is composed when a screen first shows it, not before the window shows.
  for (int i = 0; i < Predefined.Count(); ++i) {
    TQVZDBPredefined& station = *Predefined.Items(i);
    // The type code is read now and kept with the deferred step, which therefore does not go back
    // to the station. The captured this means the module must stay at the same address for as long
    // as the list may draw.
    station.SetImageIndex(ILQVZDiagrams.AddDeferred([this, typeCode = station.TypeCodeStr()] {
      QImage diagram(CodeDiagramWidth, CodeDiagramHeight, QImage::Format_ARGB32_Premultiplied);
      diagram.fill(Qt::transparent);
      // The result is not checked: GetCodeDiagram leaves the image alone when it fails, so such a
      // station shows the transparent picture prepared above and still has an index of its own.
      GetCodeDiagram(typeCode, diagram, true);
      return diagram;
    }));
  }
}

// The file is read before any list is touched. If reading throws, TakeDatabasePictures is not
// reached and the lists keep their former pictures.
void TImagesDataModule::LoadPictureDatabase(const std::string& FileName) {
  TPictureDatabase& db = GetPictureDatabase();
  db.LoadPictureDatabase(FileName);
  TakeDatabasePictures(db);
}

// Each list is cleared before it is filled, so a second database replaces the first instead of
// adding to it. Indexes follow the order of the pictures in Db.
void TImagesDataModule::TakeDatabasePictures(const TPictureDatabase& Db) {
  // Each picture is decoded when a screen first shows it, not before the window shows; the
  // lists keep the encoded bytes until then.
  const auto decoded = [](const TBytes& Bytes) { return [Bytes] { return Decoded(Bytes); }; };
  ILButtons.Clear();
  // Categories drawn alike hold the same bytes: such a picture is decoded once and shared.
  std::vector<std::pair<const TBytes*, std::shared_ptr<std::optional<QImage>>>> categoryPictures;
  // Returns the deferred step for one category picture. The table holds pointers into Db and is
  // used only while this method runs; the step itself takes a copy of the bytes and a share of the
  // result, so it does not depend on Db afterwards.
  const auto category = [&categoryPictures](const TBytes& Bytes) {
    // The contents are compared, not the addresses, since equal pictures are stored as separate
    // byte arrays.
    auto same = std::find_if(categoryPictures.begin(), categoryPictures.end(),
                             [&Bytes](const auto& Known) { return *Known.first == Bytes; });
    // Inserting may move the table's storage, so the iterator has to be taken again from the
    // result of insert.
    if (same == categoryPictures.end())
      same = categoryPictures.insert(same, {&Bytes, std::make_shared<std::optional<QImage>>()});
    return [Bytes, shared = same->second] {
      // Whichever button is shown first fills the shared result, and the others with equal bytes
      // reuse it: three equal pictures are decoded once. There is no lock, so these steps must not
      // run on two threads at the same time.
      if (!*shared)
        *shared = CategoryPicture(Bytes);
      return **shared;
    };
  };
  // Every category takes two neighbouring entries, industrial first: category 3 has entries 6 and
  // 7. GetButtonBitmap computes its indexes from this layout, so neither picture may be left out,
  // even when empty.
  for (const TCategoryButtonPictures& pair : Db.CategoryButtons) {
    ILButtons.AddDeferred(category(pair.IndustrialImage));
    ILButtons.AddDeferred(category(pair.CommercialImage));
  }
  BLProductPics.Clear();
  for (const TBytes& picture : Db.ProductPictures)
    BLProductPics.AddDeferred(decoded(picture));
  ILCCButtons.Clear();
  for (const TBytes& picture : Db.CCButtonPictures)
    ILCCButtons.AddDeferred(decoded(picture));
  BLCompressorCombinations.Clear();
  for (const TBytes& picture : Db.CompressorCombinationPictures)
    BLCompressorCombinations.AddDeferred(decoded(picture));
  BLCUProducts.Clear();
  for (const TBytes& picture : Db.CondensingUnitPictures)
    BLCUProducts.AddDeferred(decoded(picture));
}

// Any system without a case of its own gets the dry diagram. The ejector drawing is not reached
// from here; RedrawEjectorBitmap draws it directly.
const TPictureList& TImagesDataModule::SystemList(TSystemType System) const {
  switch (System) {
  case TSystemType::stPump:
    return ILPump;
  case TSystemType::stPumpDefrost:
    return ILPumpDefrost;
  case TSystemType::stGravity:
    return ILGravity;
  case TSystemType::stGravityDefrost:
    return ILGravityDefrost;
  case TSystemType::stTranscritical:
    return ILTranscritical;
  default:
    return ILDry;
  }
}

namespace {

// Writes the lowest byte first, whatever the byte order of the machine: 2835 is 0x0B13 and becomes
// 13 0B 00 00. Count may be at most 4, as a shift by 32 bits or more is undefined.
void PutLE(std::string& Bytes, std::uint32_t Value, int Count) {
  for (int i = 0; i < Count; ++i)
    Bytes.push_back(static_cast<char>((Value >> (8 * i)) & 0xFF));
}

// Picture as a bitmap file of 32 bits a pixel (blue, green, red, alpha; bottom row first), so that
// its transparency stays: Qt's own bitmap writer keeps only 24 bits.
std::string Bitmap32(const QImage& Picture) {
  // Composed pictures hold colours already multiplied by alpha. This conversion gives plain
  // colours and guarantees the 32-bit pixel layout that the QRgb cast below relies on.
  const QImage image = Picture.convertToFormat(QImage::Format_ARGB32);
  const auto width = static_cast<std::uint32_t>(image.width());
  const auto height = static_cast<std::uint32_t>(image.height());
  // Rows need no padding, because four bytes a pixel always end on the multiple of four that the
  // format asks for. A 55 x 55 picture has 12100 bytes of pixels and makes a file of 12154.
  const std::uint32_t pixels = width * height * 4;
  std::string bytes;
  // 54 is the 14-byte file header plus the 40-byte information header, so the pixels follow
  // straight after them.
  bytes.reserve(54 + pixels);
  bytes += "BM";
  PutLE(bytes, 54 + pixels, 4);  // file size
  PutLE(bytes, 0, 4);            // reserved
  PutLE(bytes, 54, 4);           // where the pixels start
  PutLE(bytes, 40, 4);           // size of the information header
  PutLE(bytes, width, 4);
  // A positive height tells readers that the bottom row comes first, so it must agree with the
  // direction of the row loop below.
  PutLE(bytes, height, 4);
  PutLE(bytes, 1, 2);   // planes
  PutLE(bytes, 32, 2);  // bits a pixel
  PutLE(bytes, 0, 4);   // no compression
  PutLE(bytes, pixels, 4);
  PutLE(bytes, 2835, 4);  // 72 dpi across
  PutLE(bytes, 2835, 4);  // and down
  PutLE(bytes, 0, 4);
  PutLE(bytes, 0, 4);
  for (int y = image.height() - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      bytes.push_back(static_cast<char>(qBlue(line[x])));
      bytes.push_back(static_cast<char>(qGreen(line[x])));
      bytes.push_back(static_cast<char>(qRed(line[x])));
      bytes.push_back(static_cast<char>(qAlpha(line[x])));
    }
  }
  return bytes;
}

} // namespace

// Goes through the lists in table order and stops at the first file that fails; files written
// before it stay in Folder.
int TImagesDataModule::ExportImages(const std::string& Folder) const {
  struct TNamedList {
    const char* Name;
    const TPictureList& List;
    const char* Extension;
  };
  const TNamedList lists[] = {
      {"ILProductTypes", ILProductTypes, ".bmp"},
      {"ILIcons", ILIcons, ".bmp"},
      {"ILButtons", ILButtons, ".bmp"},
      {"ILCombined", ILCombined, ".bmp"},
      {"ILQVZDiagrams", ILQVZDiagrams, ".bmp"},
      {"ILCCButtons", ILCCButtons, ".bmp"},
      {"ILDry", ILDry, ".bmp"},
      {"ILTranscritical", ILTranscritical, ".bmp"},
      {"ILPump", ILPump, ".bmp"},
      {"ILGravity", ILGravity, ".bmp"},
      {"ILPumpDefrost", ILPumpDefrost, ".bmp"},
      {"ILGravityDefrost", ILGravityDefrost, ".bmp"},
      {"ILEjector", ILEjector, ".bmp"},
      {"BLLogo", BLLogo, ".bmp"},
      {"QVZDiagramImagesPNG", QVZDiagramImagesPNG, ".bmp"},
      {"BLProductPics", BLProductPics, ".bmp"},
      {"BLCUProducts", BLCUProducts, ".bmp"},
      {"BLCompressorCombinations", BLCompressorCombinations, ".bmp"},
      {"QVZDiagramImagesPNG2", QVZDiagramImagesPNG2, ".bmp"},
      {"PCSafetyConfiguration", PCSafetyConfiguration, ".png"},
      {"PCSafetyConnections", PCSafetyConnections, ".png"},
      {"PCLineLimits", PCLineLimits, ".png"},
  };
  int written = 0;
  for (const TNamedList& named : lists)
    for (int i = 0; i < named.List.Count(); ++i) {
      const QImage& picture = named.List.Picture(i);
      // A skipped entry keeps its number, so file names may have gaps: a list of three with an
      // empty entry 1 gives "_0" and "_2" and adds 2 to the count.
      if (picture.isNull())
        continue;
      const std::string file =
          (std::filesystem::path(Folder) / (std::string(named.Name) + "_" + std::to_string(i) + named.Extension)).string();
      // The string_view makes this a comparison of characters; comparing the two const char
      // pointers would compare addresses.
      if (std::string_view(named.Extension) == ".bmp")
        WriteFileAtomically(file, Bitmap32(picture));
      else if (!picture.save(QString::fromStdString(file), "PNG"))
        throw EFileWriteError("The picture \"" + file + "\" cannot be written");
      ++written;
    }
  return written;
}

// Negative and too large indexes fall back to picture 0: the dry diagram has pictures 0 to 3, so 5
// shows the plain one. The reference points to what the list holds and is not a copy.
const QImage& TImagesDataModule::SystemPicture(TSystemType System, int LIdx) const {
  const TPictureList& list = SystemList(System);
  return list.Picture(LIdx >= 0 && LIdx < list.Count() ? LIdx : 0);
}

void TImagesDataModule::RedrawBitmap(TSystemType System, QPainter& ACanvas, int LIdx) const {
  ACanvas.drawImage(0, 0, SystemPicture(System, LIdx));
}

// The index depends on the line type alone, not on the system. If the system's diagram has no
// picture at that index, SystemPicture falls back to the plain diagram.
void TImagesDataModule::RedrawBitmap(TSystemType SystemType, TLineType LineType, QPainter& ACanvas) const {
  RedrawBitmap(SystemType, ACanvas, SystemDiagramPictureIndex(LineType));
}

// The same LIdx selects the picture and the text, which is why the text tables must keep the order
// of the drawings.
void TImagesDataModule::RedrawBitmap(TSystemType System, QPainter& ACanvas, int LIdx, QLabel& LblLine,
                                     TLblType LblType) const {
  RedrawBitmap(System, ACanvas, LIdx);
  std::string text;
  switch (LblType) {
  case TLblType::ltName:
    text = LineName(System, LIdx);
    break;
  case TLblType::ltSelected:
    text = SelectedLineName(System, LIdx);
    break;
  case TLblType::ltCalc:
    text = CalcLineName(System, LIdx);
    break;
  }
  LblLine.setText(QString::fromStdString(text));
}

// The variant is ignored, as the ejector series holds a single drawing.
void TImagesDataModule::RedrawEjectorBitmap(int, QPainter& ACanvas) const { ACanvas.drawImage(0, 0, ILEjector.Picture(0)); }

// Picks one of three tables by system; pump, gravity and other systems without defrost or
// transcritical operation share the standard one. Index 2 is the liquid line there and the
// receiver inlet line in the transcritical table.
std::string TImagesDataModule::LineName(TSystemType System, int LineIdx) const {
  const std::vector<std::string>& texts =
      System == TSystemType::stPumpDefrost || System == TSystemType::stGravityDefrost ? FDefTextsLine
      : System == TSystemType::stTranscritical                                        ? FTCTextsLine
                                                                                      : FTextsLine;
  return LineIdx >= 0 && LineIdx < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(LineIdx)]
                                                                   : std::string();
}

std::string TImagesDataModule::CalcLineName(TSystemType System, int LineIdx) const {
  return LineIdx == 0 ? std::string() : LineName(System, LineIdx);
}

// Only index 0 counts as no selection. Any other index without a text gives the "Selected line: "
// prefix with nothing after it.
std::string TImagesDataModule::SelectedLineName(TSystemType System, int LineIdx) const {
  if (LineIdx == 0)
    return tr("No line selected...");
  return tr("Selected line") + ": " + LineName(System, LineIdx);
}

bool TImagesDataModule::GetLineStartEndBitmap(TSystemType SystemType, TLineType LineType, QImage& StartImage,
                                              QImage& EndImage, std::string& LeftHeader,
                                              std::string& RightHeader) const {
  // The outputs are assigned only once the ends are known, which is what keeps them unchanged when
  // the method returns false.
  const auto ends = LineStartEnd(SystemType, LineType);
  if (!ends)
    return false;
  StartImage = PCLineLimits.Picture(ends->StartPicture);
  EndImage = PCLineLimits.Picture(ends->EndPicture);
  LeftHeader = tr(ends->LeftCaption);
  RightHeader = tr(ends->RightCaption);
  return true;
}

bool TImagesDataModule::GetLineStartEndBitmap(TSystemType SystemType, TLineType LineType, QLabel& StartImage,
                                              QLabel& EndImage, std::string& LeftHeader,
                                              std::string& RightHeader) const {
  // The pictures go into local images first, so the labels keep what they show when the line has
  // no end pictures.
  QImage start, end;
  if (!GetLineStartEndBitmap(SystemType, LineType, start, end, LeftHeader, RightHeader))
    return false;
  StartImage.setPixmap(QPixmap::fromImage(start));
  EndImage.setPixmap(QPixmap::fromImage(end));
  return true;
}

void TImagesDataModule::GetButtonBitmap(QImage& BtnBmp, TACComponentSelectionType CompSelType,
                                        TCommercialIndustrial ComIn) const {
  BtnBmp = QImage(ButtonWidth, ButtonHeight, QImage::Format_ARGB32_Premultiplied);
  BtnBmp.fill(Qt::transparent);
  // Only the pictures the button shows are decoded: a button of one kind never needs the other.
  const int k = CategoryButtonPosition(CompSelType);
  // These are functions, not ready images, because calling Picture is what triggers the decoding.
  // They return references, so no image is copied.
  const auto industrial = [&]() -> const QImage& { return ILButtons.Picture(2 * k); };
  const auto commercial = [&]() -> const QImage& { return ILButtons.Picture(2 * k + 1); };
  QPainter painter(&BtnBmp);
  switch (ComIn) {
  // Each half is 65 wide and holds a 55 x 55 picture 4 from its left edge: the left one covers x 4
  // to 58, the right one 69 to 123, and both cover y 2 to 56 of 61.
  case TCommercialIndustrial::ciBoth:
    painter.drawImage(4, 2, industrial());
    painter.drawImage(69, 2, commercial());
    break;
  case TCommercialIndustrial::ciCommercial:
    painter.drawImage(69, 2, commercial());
    break;
  case TCommercialIndustrial::ciIndustrial:
    painter.drawImage(69, 2, industrial());
    break;
  }
}

// Each call adds another entry to ILCombined, even for the same button, so the list grows until
// ClearButtonBmp empties it. Indexes returned before that must not be used afterwards.
int TImagesDataModule::SetButtonBitmap(QAbstractButton& ABtn, TACComponentSelectionType CompSelType,
                                       TCommercialIndustrial ComIn) {
  QImage button;
  GetButtonBitmap(button, CompSelType, ComIn);
  const int index = ILCombined.Add(button);
  ABtn.setIcon(QIcon(QPixmap::fromImage(button)));
  // Without this the button would scale the picture down to the style's default icon size.
  ABtn.setIconSize(button.size());
  return index;
}

void TImagesDataModule::GetCCButtonBitmap(QImage& BtnBmp, TCCComponentSelectionType CompSelType) const {
  const bool units = CompSelType == TCCComponentSelectionType::ccCondensingUnit;
  const int index = units ? 1 : 0;
  // The database may hold no such pictures, or just the compressor's at index 0; the caller's
  // image is then left alone.
  if (index >= ILCCButtons.Count())
    return;
  // The drawings (120 x 55) leave the right of their frame blank for a short word, written in
  // the user's language.
  const std::string word = units ? trContext("compressor button", "Units") : trContext("compressor button", "Comp.");
  // The caption area covers x 79 to 117 and y 1 to 53, which keeps the word inside the blank right
  // part of the 120 x 55 drawing.
  BtnBmp = CaptionedPicture(ILCCButtons.Picture(index), 120, QRect(79, 1, 39, 53), Q(word), 9);
}

bool TImagesDataModule::GetCodeDiagram(std::string_view ATypeCode, QImage& CodeBmp, bool StartEndArrows) const {
  const TQVZCatalogue* catalogue = nullptr;
  // Only the catalogue lookup is guarded, so an error raised later while laying out or drawing
  // still reaches the caller.
  try {
    catalogue = &QVZCatalogue();
  } catch (const EFrostplannerError&) {
    return false;  // no catalogue installed: no station to draw
  }
  const auto layout = CodeDiagramLayout(ATypeCode, catalogue->QVZHouses(), catalogue->QVZModules());
  if (!layout)
    return false;
  // The arrows belong to the house drawings, so the flag only changes the list used for the house.
  // Modules come from the first list in both cases.
  const TPictureList& houses = StartEndArrows ? QVZDiagramImagesPNG : QVZDiagramImagesPNG2;
  // base is a separate image: painting the modules on it detaches it from the list's picture,
  // which stays as it was for the next station.
  QImage base = houses.Picture(static_cast<int>(layout->House)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (base.isNull())
    return false;
  {
    // The block ends this painter before base is itself drawn into CodeBmp.
    QPainter painter(&base);
    for (const TCodeDiagramPart& part : layout->Modules)
      painter.drawImage(part.X, part.Y, QVZDiagramImagesPNG.Picture(static_cast<int>(part.ImageType)));
  }
  // Every failing return lies above this line, so CodeBmp is replaced only when there is a diagram
  // to put in it.
  CodeBmp = QImage(CodeDiagramWidth, CodeDiagramHeight, QImage::Format_ARGB32_Premultiplied);
  CodeBmp.fill(Qt::transparent);
  QPainter painter(&CodeBmp);
  // Centred across and aligned to the top: a base 200 wide starts at x = (228 - 200) / 2 = 14. A
  // base wider than the frame gets a negative x and loses the same amount on both sides.
  painter.drawImage((CodeDiagramWidth - base.width()) / 2, 0, base);
  return true;
}

// A null picture becomes a null pixmap, and the label then shows nothing.
void TImagesDataModule::GetSafetyValveConfigDiagram(QLabel& AImage, int Index) const {
  AImage.clear();
  AImage.setPixmap(QPixmap::fromImage(PCSafetyConfiguration.Picture(Index)));
}

void TImagesDataModule::GetSVConnectionImage(QLabel& AImage, int Index) const {
  AImage.setPixmap(QPixmap::fromImage(PCSafetyConnections.Picture(Index)));
}

namespace {

// The pointer is created on first use, so it does not depend on the initialisation order of other
// globals. It is returned by reference so that SetImagesDataModule can replace what it holds.
std::unique_ptr<TImagesDataModule>& TheImagesDataModule() {
  static std::unique_ptr<TImagesDataModule> instance;
  return instance;
}

} // namespace

// The reference is valid until another module is installed or the current one is removed, so it
// should not be kept across such a change.
TImagesDataModule& ImagesDataModule() {
  if (!TheImagesDataModule())
    throw EFrostplannerError("The images data module is used before the program made it");
  return *TheImagesDataModule();
}

// Lets a screen test for the module first and so avoid the exception that ImagesDataModule throws.
bool ImagesDataModuleExists() { return TheImagesDataModule() != nullptr; }

// The former module is destroyed here, together with its lists. References to its pictures end
// with it, and picture indexes taken from it do not carry over to the new one.
void SetImagesDataModule(std::unique_ptr<TImagesDataModule> Module) { TheImagesDataModule() = std::move(Module); }

} // namespace fp
