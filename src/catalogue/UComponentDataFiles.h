#pragma once
// The line-component catalogue as a folder of text files instead of the product database: one
// comma-separated file per product class and one per reference table, each headed by its column
// names, or the same text scrambled in ".bin" files. The catalogue reads and writes these files
// through its entry operations; reading fills a catalogue set aside, so that a damaged file is
// refused whole, with its name and line, and the catalogue in use stays as it was.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fp {

class TACComponent;
class TPerformanceDB;
class TStringList;

// ---- the folder and its files ----
inline constexpr int NumProductFiles = 35;
inline constexpr int NumSectionFiles = 18;

// "Solenoid" ... "Ejector", in load and save order.
const std::array<std::string_view, NumProductFiles>& ProductFileNames();
// "TXVRNumbers" ... "ProductFamilySorting", in load and save order.
const std::array<std::string_view, NumSectionFiles>& SectionFileNames();

// The folder of the files: "ComponentData" in the program folder for an empty path, always with
// a trailing "/".
std::string ComponentDataFolder(const std::string& DataPath);
// ".bin" for the scrambled variant, ".csv" otherwise.
std::string ComponentDataExtension(bool Scrambled);

// ---- the text of one file ----
// The scrambled variant: every byte shifted by the text's length and one of three key bytes
// used in turn; the length does not change.
std::string ScrambleText(std::string_view Plain);
std::string DescrambleText(std::string_view Scrambled);

// Splits one row at every ","; a field that begins with a double quote runs to the next lone
// double quote (a doubled one stands for one) and may hold commas. A quoted field that is not
// closed raises EConvertError. An empty row gives no field.
std::vector<std::string> SplitDataRow(std::string_view Row);
// The reverse for the rows of the product files: a field with a "," or a double quote is
// quoted, its double quotes doubled.
std::string JoinDataRow(const std::vector<std::string>& Fields);

// The lines of one file (read as text, or whole and descrambled), without a byte-order mark,
// and without the trailing lines that are blank or begin with ",". A file that cannot be read,
// or whose text does not end with a line break (a file cut inside its last row), raises
// ECatalogueLoadError naming the file.
std::vector<std::string> ReadDataFile(const std::string& Path, bool Scrambled);
// Writes the lines, each ended by CR LF, plain or scrambled, in place of the file (through a
// temporary file that is renamed when complete) and appends Path to FileList. Raises
// EFileWriteError when the file cannot be written.
void WriteDataFile(const std::string& Path, const std::vector<std::string>& Lines, bool Scrambled,
                   TStringList& FileList);

// ---- the whole folder ----
// Reads every file of the folder into Lists (a catalogue set aside; its products are appended to
// its product list without being indexed). "TXVRNumbers" is required; any other file that is
// missing is passed over. A file that cannot be read, a row with a wrong number of fields, a
// quoted field left open, a number that does not read, a duplicate family or safety-valve key
// raise ECatalogueLoadError naming the file and the line. A default-selection row with a wrong
// number of fields is reported through the user interaction and passed over.
bool ReadComponentDataFile(TPerformanceDB& Lists, bool Scrambled, const std::string& DataPath);
// Writes the 35 product files and the 18 section files of Lists, appending every path to
// FileList in writing order. Products that no product file takes are reported through the user
// interaction (the expander copies that every load makes again are not written on purpose).
bool WriteComponentDataFiles(const TPerformanceDB& Lists, TStringList& FileList, bool Scrambled,
                             const std::string& DataPath);

// The lines the save writes, file by file in writing order (name without extension, lines),
// and the products that no file takes.
struct TComponentDataTexts {
  std::vector<std::pair<std::string, std::vector<std::string>>> Files;
  std::vector<const TACComponent*> NotWritten;
};
TComponentDataTexts ComponentDataFileTexts(const TPerformanceDB& Lists);

// ---- cells (shared with the product files) ----
// Blanks trimmed; empty gives Default; anything but a number raises EConvertError.
double FieldToFloat(std::string_view Text, double Default);
// Empty when Value is exactly Default, else the number with up to 15 significant digits and ".".
std::string FloatToField(double Value, double Default);
// Blanks trimmed; empty gives 0; anything but an integer raises EConvertError.
int FieldToInt(std::string_view Text);
// Empty for 0.
std::string IntToField(int Value);
bool FieldToBool(std::string_view Text);
std::string BoolToField(bool Value);
// A flag cell: set when anything but blanks; written "x" or empty.
bool FlagCell(std::string_view Text);
std::string FlagToCell(bool Value);

} // namespace fp
