#pragma once
// The pictures every screen shows: the program logo, the product pictures of the grids, the
// system diagrams of the line picker with one line highlighted, the two ends of a line, the
// buttons of the component categories, the safety-valve pictures and the diagrams of the valve
// stations. The program's own drawings are SVG resources; the component-category buttons,
// product-family photographs and compressor pictures come from the picture database. One
// module is made at start-up and lives until the program ends.

#include <QImage>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compressors/UCompressorTypes.h"
#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"
#include "ui/foundation/UPictureList.h"

class QAbstractButton;
class QLabel;
class QPainter;

namespace fp {

class TQVZDBPredefinedList;
class TPictureDatabase;

// What a line label under a system diagram shows: the line's name, "Selected line: ..." or the
// name of the line being calculated.
enum class TLblType { ltName, ltSelected, ltCalc };

class TImagesDataModule {
public:
  // Size of a composed category button and of each of its two halves' pictures.
  static constexpr int ButtonWidth = 130;
  static constexpr int ButtonHeight = 61;
  static constexpr int CategoryPictureSize = 55;

  // Fills the lists of the program's drawings and the line texts; composes the diagram of every
  // station of Predefined (with start and end arrows; not owned, may be none) into ILQVZDiagrams
  // and gives each station its picture's index; then reads the picture database
  // PictureDatabaseFile (a missing file leaves its lists empty; an unreadable one is reported to
  // the user and leaves them empty too). The houses and modules of the station diagrams come from
  // the installed valve-station catalogue at the time a diagram is drawn, so that a catalogue
  // read anew is the one drawn from.
  TImagesDataModule(TQVZDBPredefinedList* Predefined, const std::string& PictureDatabaseFile);
  // Gives every station of Predefined its diagram's index, as the constructor does: for stations
  // read after the module was made.
  void ComposePredefinedDiagrams(TQVZDBPredefinedList& Predefined);

  // Reads FileName into the process-wide picture-database results and decodes the buttons,
  // family photographs and compressor pictures. Raises EFrostplannerError for an unreadable
  // file; the lists stay as they were then.
  void LoadPictureDatabase(const std::string& FileName);

  // Draws picture LIdx of the system's diagram at (0, 0): the plain diagram for 0, line LIdx
  // highlighted for the others. An index beyond the diagram's lines draws the plain diagram.
  void RedrawBitmap(TSystemType System, QPainter& ACanvas, int LIdx) const;
  // The same with the picture that highlights LineType.
  void RedrawBitmap(TSystemType SystemType, TLineType LineType, QPainter& ACanvas) const;
  // Draws as above, then puts the line's name, "Selected line: ..." or the calculated line's
  // name into LblLine.
  void RedrawBitmap(TSystemType System, QPainter& ACanvas, int LIdx, QLabel& LblLine, TLblType LblType) const;
  // Picture LIdx of the system's diagram (the plain diagram for 0 and beyond its lines).
  const QImage& SystemPicture(TSystemType System, int LIdx) const;
  // The ejector system (one picture for every variant).
  void RedrawEjectorBitmap(int SystemVariant, QPainter& ACanvas) const;

  // The text of line LineIdx (1-based) of the system's diagram; empty for 0 and beyond.
  std::string LineName(TSystemType System, int LineIdx) const;
  // The same, empty for 0.
  std::string CalcLineName(TSystemType System, int LineIdx) const;
  // "No line selected..." for 0, else "Selected line: " and the line's text.
  std::string SelectedLineName(TSystemType System, int LineIdx) const;

  // The pictures and translated captions of the two ends of a line. False, and nothing
  // changed, for line types that have no line-end pictures.
  bool GetLineStartEndBitmap(TSystemType SystemType, TLineType LineType, QImage& StartImage, QImage& EndImage,
                             std::string& LeftHeader, std::string& RightHeader) const;
  bool GetLineStartEndBitmap(TSystemType SystemType, TLineType LineType, QLabel& StartImage, QLabel& EndImage,
                             std::string& LeftHeader, std::string& RightHeader) const;

  // A 130 x 61 button picture of a component category, transparent where no picture lies:
  // both designs side by side (industrial left), or only the one asked for on the right half.
  void GetButtonBitmap(QImage& BtnBmp, TACComponentSelectionType CompSelType, TCommercialIndustrial ComIn) const;
  // Composes the button picture, keeps it in ILCombined and shows it on ABtn; returns its index.
  int SetButtonBitmap(QAbstractButton& ABtn, TACComponentSelectionType CompSelType, TCommercialIndustrial ComIn);
  void ClearButtonBmp() { ILCombined.Clear(); }
  // The compressor or condensing-unit button picture; BtnBmp stays as it was when the picture
  // database has none.
  void GetCCButtonBitmap(QImage& BtnBmp, TCCComponentSelectionType CompSelType) const;

  // The 228 x 133 diagram of the valve station of ATypeCode, with or without the start and end
  // arrows. False, and CodeBmp untouched, for an invalid type code, a house the catalogue does
  // not hold, or no installed catalogue.
  bool GetCodeDiagram(std::string_view ATypeCode, QImage& CodeBmp, bool StartEndArrows) const;

  // The safety-valve configuration and connection pictures (an empty label for an index beyond
  // the pictures).
  void GetSafetyValveConfigDiagram(QLabel& AImage, int Index) const;
  void GetSVConnectionImage(QLabel& AImage, int Index) const;

  bool PredefinedImagesLoaded() const { return true; }

  // Writes every picture of the lists into Folder (which must exist), each named after its list,
  // "_", its index from 0 and ".bmp" (32 bits a pixel), or ".png" for the safety-valve and
  // line-limit pictures; an empty entry of a list is skipped. Returns how many were written;
  // raises EFileWriteError naming the file that could not be written.
  int ExportImages(const std::string& Folder) const;

  // ---- the lists ----
  TPictureList BLLogo;
  TPictureList ILProductTypes;
  TPictureList ILIcons;
  TPictureList ILButtons;
  TPictureList ILCombined;
  TPictureList QVZDiagramImagesPNG;
  TPictureList QVZDiagramImagesPNG2;
  TPictureList ILQVZDiagrams;
  TPictureList BLProductPics;
  TPictureList ILCCButtons;
  TPictureList BLCUProducts;
  TPictureList BLCompressorCombinations;
  TPictureList ILDry, ILPump, ILPumpDefrost, ILGravity, ILGravityDefrost, ILTranscritical;
  TPictureList ILEjector;
  TPictureList PCSafetyConfiguration, PCSafetyConnections;
  TPictureList PCLineLimits;

private:
  const TPictureList& SystemList(TSystemType System) const;
  void FillDrawings();
  void TakeDatabasePictures(const TPictureDatabase& Db);

  // Texts of lines 1.. of the standard, the hot-gas-defrost and the transcritical diagrams;
  // entry 0 of each is empty.
  std::vector<std::string> FTextsLine;
  std::vector<std::string> FDefTextsLine;
  std::vector<std::string> FTCTextsLine;
};

// The process-wide module; raises EFrostplannerError before start-up made one.
TImagesDataModule& ImagesDataModule();
// Whether start-up (or a test) has made the module; screens without it show no pictures.
bool ImagesDataModuleExists();
// Installs the module (start-up; tests), nullptr removes it.
void SetImagesDataModule(std::unique_ptr<TImagesDataModule> Module);

} // namespace fp
