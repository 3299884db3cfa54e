/*
 * Loads a catalogue database from a folder of comma-separated tables and writes it back to the
 * same layout, in plain or scrambled form. Reading takes each file through ReadDataFile, which
 * gives clean lines, then EachRow and SplitDataRow, which give fields to a product or section
 * reader; failures come out as ECatalogueLoadError with the path and, where known, the line.
 * Writing builds the lines of all the files from the database first, then saves them one by one.
 * The table in Sections() pairs a reader with a writer per section, and the two must agree on
 * column order because cells are addressed by position.
 */
#include "catalogue/UComponentDataFiles.h"

#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "catalogue/CRecordHandler.h"
#include "catalogue/UComponentDataProducts.h"
#include "catalogue/UPerformanceDBSchema.h"
#include "equations/CTypeCode.h"
#include "model/UComponentFunction.h"
#include "model/UUserInteraction.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "properties/UReadFile.h"
#include "properties/UText.h"

namespace fp {

namespace {

// The three key bytes of the scrambled variant, used in turn from the first byte on.
constexpr std::array<unsigned char, 3> ScrambleKeys{0x5B, 0xA6, 0x39};

// Two leading cells, code and friendly name, plus one cell per line type. ReadDefaultRows reads
// F[2 + i] for all line types on the strength of this width, so it has to grow together with
// NumLineTypeValues.
constexpr int DefaultSelectionFields = 21;
// Number of columns before the first refrigerant column: six general cells, 17 line cells and two
// intermediate-line cells, 6 + 17 + 2 = 25. It must equal the number of names in UsageHeader.
constexpr int UsageFixedFields = 25;

} // namespace

// The position in this list is the file index handed to ProductFileHeader, ReadProductRow and
// SortIntoProductFiles, so reordering the names would read and write tables under the wrong
// layout. "Ejector" has to stay last, because ReadProductFile recognises it as index
// NumProductFiles - 1.
const std::array<std::string_view, NumProductFiles>& ProductFileNames() {
  static const std::array<std::string_view, NumProductFiles> names{
      "Solenoid",       "Check",           "Control",          "Stop",
      "QVZ",            "WKB",             "NQValve",          "HotgasBypass",
      "ConstantPressure", "ExpFloat",      "TXV",              "FilterStrainer",
      "FilterDrier",    "FilterBurnout",   "SightGlass",       "Distributor",
      "SteelConnection", "SteelPipe",      "SteelBend",        "SteelReducer",
      "StainlessSteelConnection", "StainlessSteelPipe", "StainlessSteelBend", "StainlessSteelReducer",
      "CopperConnection", "CopperPipe",    "CopperBend",       "CopperReducer",
      "SafetyValve",    "SVChangeOver",    "SVLossElement",    "SVSafetyAndChangeover",
      "WaterValve",     "IHX",             "Ejector"};
  return names;
}

// The names stand in the same order as the entries of Sections(). Loading and saving in this file
// take their names from Sections(), so a new section has to be entered in both places.
const std::array<std::string_view, NumSectionFiles>& SectionFileNames() {
  static const std::array<std::string_view, NumSectionFiles> names{
      "TXVRNumbers",      "Selection_criteria", "Default_velocities_EU", "Default_velocities_US",
      "Default_DTSat_EU", "Default_DTSat_US",   "ProductLineRefrig",     "Refrigerants",
      "RefrigExceptions", "VarnoltLanguages",   "QVZHouses",             "QVZModules",
      "QVZApplicationCodes", "QVZPredefined",   "QVZQuickSelect",        "SVApplications",
      "SVConnectionDiagrams", "ProductFamilySorting"};
  return names;
}

// The result must end with a separator, since callers append the file name directly. An empty
// DataPath selects the ComponentData folder under the program folder.
std::string ComponentDataFolder(const std::string& DataPath) {
  if (DataPath.empty())
    return GetProgramFolder() + "ComponentData/";
  return IncludeTrailingPathDelimiter(DataPath);
}

// The extension follows the Scrambled choice for the whole folder. The language list also gets
// ".bin" in a scrambled set, although its content stays plain text.
std::string ComponentDataExtension(bool Scrambled) { return Scrambled ? ".bin" : ".csv"; }

// ---- scrambling ----

std::string ScrambleText(std::string_view Plain) {
  // The length of the whole text is part of the shift, so a text can only be turned back at its
  // full, unchanged length. Example: for a text of 3 bytes, a first byte 'A' (65) becomes 65 + 3 +
  // 0x5B (91) = 159.
  const std::size_t n = Plain.size();
  std::string out(Plain);
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<char>((static_cast<unsigned char>(Plain[i]) + n + ScrambleKeys[i % 3]) & 0xFF);
  return out;
}

std::string DescrambleText(std::string_view Scrambled) {
  const std::size_t n = Scrambled.size();
  std::string out(Scrambled);
  // Takes the same shift off again modulo 256. At most 255 + 0xA6 (166) = 421 is subtracted, so
  // adding 512 keeps the value from going below zero. Continuing the example of 3 bytes: 159 + 512
  // - 3 - 91 = 577, and 577 & 0xFF = 65, the 'A' again.
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<char>((static_cast<unsigned char>(Scrambled[i]) + 512 - (n & 0xFF) - ScrambleKeys[i % 3]) &
                               0xFF);
  return out;
}

// ---- rows ----

std::vector<std::string> SplitDataRow(std::string_view Row) {
  // Example: the row a,"b,""c""", gives three fields: a, then b,"c" and an empty one after the
  // last comma. An empty row gives no fields at all, not one empty field, so a width check sees a
  // count of 0.
  std::vector<std::string> fields;
  if (Row.empty())
    return fields;
  std::size_t pos = 0;
  while (true) {
    std::string field;
    // A quote opens a quoted field only as the first character of the field. Further on in an
    // unquoted field it is ordinary text, and blanks before it also make the field unquoted.
    if (pos < Row.size() && Row[pos] == '"') {
      ++pos;
      bool closed = false;
      while (pos < Row.size()) {
        if (Row[pos] == '"') {
          // A doubled quote inside a quoted field stands for one quote character. This has to be
          // tested before the closing quote, or the field would end at the first half of the pair.
          if (pos + 1 < Row.size() && Row[pos + 1] == '"') {
            field += '"';
            pos += 2;
            continue;
          }
          ++pos;
          closed = true;
          break;
        }
        field += Row[pos++];
      }
      // Rows are split from lines that are already separated, so a quoted field cannot run on into
      // the next line. An open quote at the end of the row is therefore an error, which EachRow
      // reports with the line number.
      if (!closed)
        throw EConvertError("a quoted field is not closed");
      // Text after the closing quote up to the next comma belongs to the field.
      while (pos < Row.size() && Row[pos] != ',')
        field += Row[pos++];
    } else {
      while (pos < Row.size() && Row[pos] != ',')
        field += Row[pos++];
    }
    fields.push_back(std::move(field));
    // Running out of text ends the row, while stopping at a comma means another field follows,
    // even when nothing stands after that comma.
    if (pos >= Row.size())
      break;
    ++pos;  // the comma; a comma at the end gives a last empty field
  }
  return fields;
}

std::string JoinDataRow(const std::vector<std::string>& Fields) {
  std::string row;
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    if (i > 0)
      row += ',';
    const std::string& field = Fields[i];
    // Only a comma or a quote forces quoting, so most cells are written bare. Example: a"b is
    // written as "a""b", which SplitDataRow turns back into a"b.
    if (field.find_first_of(",\"") == std::string::npos) {
      row += field;
      continue;
    }
    row += '"';
    for (char c : field) {
      if (c == '"')
        row += '"';
      row += c;
    }
    row += '"';
  }
  return row;
}

// ---- cells ----

double FieldToFloat(std::string_view Text, double Default) {
  // A blank cell means the caller's default, while text that is no number is left to StrToFloat.
  // The invariant format settings are the same ones FloatToField writes with, so a written number
  // reads back under the same format.
  const std::string text = Trim(Text);
  if (text.empty())
    return Default;
  return StrToFloat(text, TFormatSettings::Invariant());
}

std::string FloatToField(double Value, double Default) {
  // An exact comparison on purpose of the cell rule: only the default itself becomes an empty
  // cell, and a value merely close to it is written out. Reading gives the same value back if
  // FieldToFloat is called with the same default.
  if (Value == Default)
    return std::string();
  return FloatToStr(Value, TFormatSettings::Invariant());
}

// Zero and an empty cell are the same value here, and IntToField relies on that when it writes 0
// as an empty cell.
int FieldToInt(std::string_view Text) {
  const std::string text = Trim(Text);
  return text.empty() ? 0 : StrToInt(text);
}

std::string IntToField(int Value) { return Value == 0 ? std::string() : std::to_string(Value); }
// Reads the cell as a number, so "1" is true while "0" and an empty cell are false. This differs
// from FlagCell, which looks only at whether there is text.
bool FieldToBool(std::string_view Text) { return FieldToFloat(Text, 0.0) > 0.5; }
std::string BoolToField(bool Value) { return Value ? "1" : "0"; }
// Any text other than blanks sets the flag, so even "0" counts as set. That is why FlagToCell
// writes a cleared flag as an empty cell; output of BoolToField must not be read with this
// function.
bool FlagCell(std::string_view Text) { return !Trim(Text).empty(); }
std::string FlagToCell(bool Value) { return Value ? "x" : ""; }

// ---- files ----

namespace {

// Far beyond the largest table of a catalogue.
constexpr std::uint64_t MaxDataFileBytes = 256ULL * 1024 * 1024;

[[noreturn]] void FileError(const std::string& Path, int Line, const std::string& What) {
  std::string message = "The component-data file \"" + Path + "\"";
  if (Line > 0)
    message += ", line " + std::to_string(Line);
  throw ECatalogueLoadError(message + ": " + What);
}

std::string ReadWholeFile(const std::string& Path) {
  std::string text;
  std::string problem;
  // The two failing cases need no break, since FileError always throws. Only rfRead reaches the
  // return, and then text holds the content.
  switch (ReadRegularFile(Path, MaxDataFileBytes, text, problem)) {
    case TReadFileResult::rfMissing:
      FileError(Path, 0, "the file cannot be opened");
    case TReadFileResult::rfRefused:
      FileError(Path, 0, problem);
    case TReadFileResult::rfRead:
      break;
  }
  return text;
}

bool FileExists(const std::string& Path) {
  // With the error_code overload a failed status query gives false instead of an exception. A
  // folder with the name of a data file counts as not existing too.
  std::error_code error;
  return std::filesystem::is_regular_file(Path, error);
}

} // namespace

std::vector<std::string> ReadDataFile(const std::string& Path, bool Scrambled) {
  std::string text = ReadWholeFile(Path);
  // Descrambling comes first because the mark check, the line split and the check for a cut file
  // all need plain text. It works on the complete content, whose length is part of the shift.
  if (Scrambled)
    text = DescrambleText(text);
  if (text.starts_with("\xEF\xBB\xBF"))
    text.erase(0, 3);
  std::vector<std::string> lines = SplitLines(text);
  // Every line, the last one too, ends with a line break: text after the last one is a row cut
  // off by an interrupted write or copy.
  if (!text.empty() && text.back() != '\n' && text.back() != '\r')
    FileError(Path, static_cast<int>(lines.size()), "the file ends inside a row (it is cut)");
  // Drops rows at the end that are blank or whose first cell is empty, such as ",,,". The loop
  // stops at the first row from the end with a filled first cell, so such rows in the middle stay
  // in place and line numbers remain those of the file.
  while (!lines.empty()) {
    const std::string last = Trim(lines.back());
    if (!last.empty() && last.front() != ',')
      break;
    lines.pop_back();
  }
  return lines;
}

void WriteDataFile(const std::string& Path, const std::vector<std::string>& Lines, bool Scrambled,
                   TStringList& FileList) {
  // Each line gets its own line break, the last one included, because ReadDataFile refuses a file
  // that ends without one.
  std::string text;
  for (const std::string& line : Lines)
    text += line + "\r\n";
  WriteFileAtomically(Path, Scrambled ? ScrambleText(text) : text);
  // The path is added after the write, so a write that throws leaves that file out of the list.
  FileList.Add(Path);
}

namespace {

// Reads the rows of one file after its header: Row gets the fields and the 1-based line number.
// Any failure is raised again with the file and the line.
void EachRow(const std::string& Path, const std::vector<std::string>& Lines, std::size_t First,
             const std::function<void(const std::vector<std::string>&, int)>& Row) {
  for (std::size_t i = First; i < Lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    try {
      Row(SplitDataRow(Lines[i]), line);
    } catch (const ECatalogueLoadError&) {
      // This error already names the file and the line. Passing it on unchanged keeps the handler
      // below from wrapping the message a second time.
      throw;
    } catch (const std::exception& error) {
      FileError(Path, line, error.what());
    }
  }
}

// Throws without a file name, since it knows none; it is meant to be called inside EachRow, which
// adds the path and the line. Row readers call it before they use F[i], because indexing itself
// checks nothing.
void RequireFields(const std::vector<std::string>& Fields, std::size_t Count) {
  if (Fields.size() != Count)
    throw EConvertError("the row has " + std::to_string(Fields.size()) + " fields where the file has " +
                        std::to_string(Count));
}

std::vector<std::string> HeaderFields(const std::string& Path, const std::vector<std::string>& Lines) {
  // An empty file gives an empty header instead of an error. The callers decide what that means:
  // the usage table refuses it as too narrow, and the ejector table falls back to its expected
  // width.
  if (Lines.empty())
    return {};
  try {
    return SplitDataRow(Lines.front());
  } catch (const std::exception& error) {
    FileError(Path, 1, error.what());
  }
}

std::array<bool, NumLineTypeValues> UsageLineFlags(const std::vector<std::string>& F) {
  // Cells 6 to 22 map in order to line types 0 to 16, so the row needs at least 23 fields; the
  // caller has checked a width of 25 or more. Cells 23 and 24 exist in the file but are not
  // consulted, as their flags are derived below.
  std::array<bool, NumLineTypeValues> lines{};
  for (std::size_t i = 0; i < 17; ++i)
    lines[i] = FlagCell(F[6 + i]);
  // The two intermediate lines follow the liquid line and the hot-gas defrost drain line.
  lines[17] = lines[1];
  lines[18] = lines[16];
  return lines;
}

int UsageCellValue(std::string_view Cell) {
  const std::string text = Trim(Cell);
  if (text.empty())
    return 0;
  // Gives the three states of a refrigerant cell: empty is 0, "1", "x" or "X" is 1, and any other
  // text is 2. The writer uses the empty cell, "1" and "2" for the same three states.
  return text == "1" || text == "x" || text == "X" ? 1 : 2;
}

TLineType DefaultColumnLineType(std::size_t Column) { return LineTypeColumns()[Column].LineType; }

// The rows of a default-selection file: a row of another width is reported and passed over, a
// row without function code passed over.
void ReadDefaultRows(const std::string& Path, const std::vector<std::string>& Lines, const std::string& Section,
                     const std::function<void(TACComponentFunction, std::size_t, const std::string&)>& Cell) {
  // Unlike the fixed-width tables, a row of the wrong width does not stop the load; the user is
  // told once for each such row and reading goes on. A cell that cannot be converted still ends
  // the load through EachRow.
  EachRow(Path, Lines, 1, [&](const std::vector<std::string>& F, int) {
    if (F.size() != DefaultSelectionFields) {
      UserInteraction().Notify(TMessageKind::mkError, "Error",
                               "Number of columns in \"" + Section + "\" not correct");
      return;
    }
    if (Trim(F[0]).empty())
      return;
    const TACComponentFunction code = IntToComponentFunction(FieldToInt(F[0]));
    // Columns are matched by position, not by the header's names. F[1], the friendly name, is
    // written for human readers and is ignored here.
    for (std::size_t i = 0; i < NumLineTypeValues; ++i)
      Cell(code, i, F[2 + i]);
  });
}

std::string DefaultHeader() {
  std::string header = "FunctionCode,FriendlyName";
  for (const TLineTypeColumn& column : LineTypeColumns())
    header += "," + std::string(column.Name);
  return header;
}

// The default-selection rows: every main function code after the first entry of the list.
std::vector<std::string> DefaultLines(const std::function<std::string(TLineType, int)>& Cell) {
  std::vector<std::string> lines{DefaultHeader()};
  const std::vector<TACComponentFunction>& codes = GetAllComponentFunctions();
  // Starts at 1 to leave out the first entry of the list, and codes that are no main function get
  // no row. Each row has its cells in the order of LineTypeColumns, the order DefaultHeader names
  // them in and the reader expects.
  for (std::size_t i = 1; i < codes.size(); ++i) {
    if (!IsMainFunction(codes[i]))
      continue;
    std::vector<std::string> fields{std::to_string(codes[i]), ComponentFunctionToStr(codes[i])};
    for (const TLineTypeColumn& column : LineTypeColumns())
      fields.push_back(Cell(column.LineType, codes[i]));
    lines.push_back(JoinDataRow(fields));
  }
  return lines;
}

// The fixed part of the header, 25 names to match UsageFixedFields. The writer appends one
// refrigerant name per further column, so this text cannot be used alone as the header.
const char* const UsageHeader =
    "ProductFamily,FamilyFunctionCode,Commercial,Industrial,HasCodeNumber,BuildInDesign,Discharge,Liquid,Suction,"
    "LiquidFeed,WetReturn,HotGasBypass,TCDischarge,TCGascooler,TCBypass,TCCommonLiquid,TCLiquidMT,TCSuctionMT,"
    "TCLiquidLT,TCSuctionLT,CommonHotGasDefrost,HotGasDefrost,HotGasDefrostDrain,LiquidExpValveOut,"
    "HGDefDrainValveOut";

// The order is that of the eight flag columns in QVZApplicationCodes, cells 3 to 10. The reader
// passes those flags on by position, so changing the order here would write them under the wrong
// headings.
const std::array<TLineType, 8>& StationLineTypes() {
  using enum TLineType;
  static const std::array<TLineType, 8> types{ltDischargeLine, ltLiquidLine,          ltSuctionLine,
                                              ltLiquidFeedLine, ltWetReturnLine,      ltCommonHGDefrostLine,
                                              ltHGDefrostLine,  ltHGDefrostDrainLine};
  return types;
}

// The family-function text of a usage: a valve-station family keeps its codes after the bare
// station code, which marks it as one when read.
std::string UsageFunctionCodes(const TComponentUsage& Usage) {
  if (!Usage.MultiFunction)
    return Usage.ComponentFunctions.FuncsToString(false);
  // The list begins with the bare code 500 so that it comes ahead of the family's own codes in the
  // text. The copy leaves the list inside the usage untouched.
  TComponentFunctionList codes{500};
  codes.AddList(Usage.ComponentFunctions);
  return codes.FuncsToString(false);
}

// ---- reading the sections ----

using TSectionReader = std::function<void(TPerformanceDB&, TRecordHandler&, const std::string&,
                                          const std::vector<std::string>&)>;
using TSectionWriter = std::function<std::vector<std::string>(const TPerformanceDB&)>;

// One table of the catalogue: Name is the file name without extension, Read takes the lines as
// they stand in the file including a header, and Write returns the complete lines in the same
// form. Changing the columns of a section means changing both functions and the width.
struct TSection {
  std::string_view Name;
  TSectionReader Read;
  TSectionWriter Write;
};

// A section of fixed width: Row gets every row after the header.
TSectionReader FixedRows(std::size_t Width,
                         std::function<void(TPerformanceDB&, TRecordHandler&, const std::vector<std::string>&)> Row) {
  // Width and Row are captured by value because the returned reader outlives this call; it is kept
  // in the static list of sections. The inner function may capture by reference, since EachRow has
  // finished with it before the reader returns.
  return [Width, Row](TPerformanceDB& DB, TRecordHandler& H, const std::string& Path,
                      const std::vector<std::string>& Lines) {
    EachRow(Path, Lines, 1, [&](const std::vector<std::string>& F, int) {
      RequireFields(F, Width);
      Row(DB, H, F);
    });
  };
}

std::vector<std::string> WithHeader(const char* Header, const std::vector<std::vector<std::string>>& Rows) {
  // The header goes in as it is, already joined with commas. Passing it through JoinDataRow as one
  // field would put it in quotes.
  std::vector<std::string> lines{Header};
  for (const std::vector<std::string>& row : Rows)
    lines.push_back(JoinDataRow(row));
  return lines;
}

// Builds the reader and writer for one of four similar tables: Velocity chooses between velocities
// and DTSat values, US between the two sets of defaults. Message only serves as the section name
// in the notice about a wrong column count.
TSection DefaultValuesSection(std::string_view Name, const char* Message, bool Velocity, bool US) {
  return {Name,
          [Message, Velocity, US](TPerformanceDB& DB, TRecordHandler&, const std::string& Path,
                                  const std::vector<std::string>& Lines) {
            TDefaultSelectionValues& values = US ? DB.DefaultSelectionValuesUS() : DB.DefaultSelectionValuesEU();
            ReadDefaultRows(Path, Lines, Message, [&](TACComponentFunction Code, std::size_t Column,
                                                      const std::string& Cell) {
              const TLineType lineType = DefaultColumnLineType(Column);
              // An empty cell is filled with the built-in default of its line type, so it sets a
              // value instead of leaving the earlier one in place.
              if (Velocity)
                values.SetDefaultVelocity(lineType, Code, FieldToFloat(Cell, BuiltInDefaultVelocity(lineType)));
              else
                values.SetDefaultDTSat(lineType, Code, FieldToFloat(Cell, BuiltInDefaultDTSat(lineType)));
            });
          },
          [Velocity, US](const TPerformanceDB& DB) {
            const TDefaultSelectionValues& values = US ? DB.DefaultSelectionValuesUS() : DB.DefaultSelectionValuesEU();
            return DefaultLines([&](TLineType LineType, int Code) {
              return FloatToField(Velocity ? values.DefaultVelocity(LineType, Code) : values.DefaultDTSat(LineType, Code),
                                  0.0);
            });
          }};
}

const std::vector<TSection>& Sections() {
  // The list is built on the first call and its order is the order of loading and writing.
  // TXVRNumbers is read first and is the one file that must exist.
  static const std::vector<TSection> sections{
      {"TXVRNumbers", FixedRows(2, [](TPerformanceDB&, TRecordHandler& H, const std::vector<std::string>& F) {
         // The pairs are kept as "wanted=standard": an empty name or one holding "=" would come
         // back as another pair, or none, once the catalogue is written again.
         for (const std::string& name : F)
           if (Trim(name).empty() || name.find('=') != std::string::npos)
             throw EConvertError("a refrigerant name is empty or holds \"=\"");
         H.PerformanceDBAddTXVRNumber(F[0], F[1]);
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (int i = 0; i < DB.WantStdList().Count(); ++i)
           rows.push_back({DB.WantStdList().Name(i), DB.WantStdList().ValueFromIndex(i)});
         return WithHeader("Wanted,Standard", rows);
       }},
      {"Selection_criteria",
       [](TPerformanceDB& DB, TRecordHandler&, const std::string& Path, const std::vector<std::string>& Lines) {
         ReadDefaultRows(Path, Lines, "LoadDefaultSelectionCriteria",
                         [&](TACComponentFunction Code, std::size_t Column, const std::string& Cell) {
                           DB.DefaultSelectionValuesEU().SetDefaultSelectionCriteria(DefaultColumnLineType(Column), Code,
                                                                                     CriterionFromLetter(Cell));
                         });
         // One criteria file serves both sets, so the US set is assigned from the EU set here. The
         // velocity and DTSat tables come later in the list, which means that their values are set
         // after this assignment; moving this section behind them would change that.
         DB.DefaultSelectionValuesUS().Assign(DB.DefaultSelectionValuesEU());
       },
       [](const TPerformanceDB& DB) {
         return DefaultLines([&](TLineType LineType, int Code) {
           return CriterionToLetter(DB.DefaultSelectionValuesEU().DefaultSelectionCriteria(LineType, Code));
         });
       }},
      DefaultValuesSection("Default_velocities_EU", "LoadDefaultSelectionVelocities", true, false),
      DefaultValuesSection("Default_velocities_US", "LoadDefaultSelectionVelocities", true, true),
      DefaultValuesSection("Default_DTSat_EU", "LoadDefaultSelectionDTSat", false, false),
      DefaultValuesSection("Default_DTSat_US", "LoadDefaultSelectionDTSat", false, true),
      {"ProductLineRefrig",
       [](TPerformanceDB& DB, TRecordHandler& H, const std::string& Path, const std::vector<std::string>& Lines) {
         // The refrigerants are not fixed by the code but named in the header from column 25 on.
         // Example: a header of 27 names gives two refrigerants, taken from cells 25 and 26 of
         // each row, and every row must then have 27 fields.
         const std::vector<std::string> header = HeaderFields(Path, Lines);
         if (header.size() < UsageFixedFields)
           FileError(Path, 1, "the header names " + std::to_string(header.size()) + " columns, fewer than " +
                                  std::to_string(UsageFixedFields));
         std::vector<std::string> refrigerants;
         for (std::size_t i = UsageFixedFields; i < header.size(); ++i)
           refrigerants.push_back(Trim(header[i]));
         DB.CompUsageRefrigList().AddStrings(refrigerants);
         EachRow(Path, Lines, 1, [&](const std::vector<std::string>& F, int) {
           RequireFields(F, header.size());
           // The usage values run parallel to the refrigerant names: entry i belongs to name i.
           // The width check above guarantees equal lengths.
           std::vector<int> usage;
           for (std::size_t i = UsageFixedFields; i < F.size(); ++i)
             usage.push_back(UsageCellValue(F[i]));
           // Text that is no whole number, an empty cell included, counts as 0 here and does not
           // fail the row.
           const int buildIn = TryStrToInt(Trim(F[5])).value_or(0);
           H.PerformanceDBAddCompUsageProductLineRefrig(F[0], F[1], usage, refrigerants, UsageLineFlags(F), buildIn,
                                                        FlagCell(F[4]),
                                                        MarketFromColumns(FlagCell(F[2]), FlagCell(F[3])));
         });
       },
       [](const TPerformanceDB& DB) {
         std::vector<std::string> header = SplitDataRow(UsageHeader);
         header.insert(header.end(), DB.CompUsageRefrigList().begin(), DB.CompUsageRefrigList().end());
         std::vector<std::string> lines{JoinDataRow(header)};
         for (const auto& [family, usage] : DB.ComponentUsage()) {
           std::vector<std::string> fields{usage->ProductFamily, UsageFunctionCodes(*usage)};
           const TCommercialIndustrial market = usage->CommercialIndustrial;
           // The market is stored as two flags, one for each side: only ciIndustrial clears the
           // commercial cell and only ciCommercial clears the industrial one, so a product for
           // both has both cells marked.
           fields.push_back(FlagToCell(market != TCommercialIndustrial::ciIndustrial));
           fields.push_back(FlagToCell(market != TCommercialIndustrial::ciCommercial));
           fields.push_back(FlagToCell(usage->HasCodeNumber()));
           fields.push_back(std::to_string(usage->BuildInDesign ? 1 : 0));
           for (std::size_t i = 0; i < 17; ++i)
             fields.push_back(FlagToCell(usage->AllowedLines(LineTypeColumns()[i].LineType)));
           // The last two fixed cells repeat the liquid and drain flags, the same derivation
           // UsageLineFlags makes when reading.
           fields.push_back(FlagToCell(usage->AllowedLines(TLineType::ltLiquidLine)));
           fields.push_back(FlagToCell(usage->AllowedLines(TLineType::ltHGDefrostDrainLine)));
           for (const std::string& name : DB.CompUsageRefrigList()) {
             // A refrigerant the family has no entry for is written as an empty cell, the same as
             // one that is not allowed. Each row thus has a cell for every name in the header.
             const auto found = usage->RefUsage.find(name);
             const TRefrigerantUsage value =
                 found == usage->RefUsage.end() ? TRefrigerantUsage::ruNotAllowed : found->second;
             fields.push_back(value == TRefrigerantUsage::ruNotAllowed ? ""
                              : value == TRefrigerantUsage::ruAllowed  ? "1"
                                                                       : "2");
           }
           lines.push_back(JoinDataRow(fields));
         }
         return lines;
       }},
      {"Refrigerants", FixedRows(15, [](TPerformanceDB&, TRecordHandler& H, const std::vector<std::string>& F) {
         TVarnoltRefrigerant refrigerant(F[0]);
         refrigerant.SetPopularName(F[1]);
         refrigerant.SetFlammable(F[2]);
         refrigerant.SetRefType(F[3]);
         refrigerant.SetSafetyClass(F[4]);
         refrigerant.Setk1_drying(FieldToFloat(F[5], 0.0));
         refrigerant.Setk2_drying(FieldToFloat(F[6], 0.0));
         refrigerant.SetMaxPPMWater1(FieldToFloat(F[7], 0.0));
         refrigerant.SetTMaxPPMWater1(FieldToFloat(F[8], 0.0));
         refrigerant.SetMaxPPMWater2(FieldToFloat(F[9], 0.0));
         refrigerant.SetTMaxPPMWater2(FieldToFloat(F[10], 0.0));
         refrigerant.SetInitialPPMARI(FieldToFloat(F[11], 0.0));
         refrigerant.SetFinalPPMARI(FieldToFloat(F[12], 0.0));
         refrigerant.SetAdsorbedPPMARI(FieldToFloat(F[13], 0.0));
         refrigerant.SetGWP(FieldToFloat(F[14], 0.0));
         H.PerformanceDBAddVarnoltRefrigerants(refrigerant);
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (int i = 0; i < DB.VarnoltRefrigerants().Count(); ++i) {
           const TVarnoltRefrigerant& r = DB.VarnoltRefrigerants().Items(i);
           std::vector<std::string> row{r.RNumber(), r.PopularName(), r.Flammable(), r.RefType(), r.SafetyClass()};
           // The ten numbers follow cells 5 to 14 of the reader exactly. Zeros become empty cells,
           // which the reader turns back into 0.
           for (double value : {r.k1_drying(), r.k2_drying(), r.MaxPPMWater1(), r.TMaxPPMWater1(), r.MaxPPMWater2(),
                                r.TMaxPPMWater2(), r.InitialPPMARI(), r.FinalPPMARI(), r.AdsorbedPPMARI(), r.GWP()})
             row.push_back(FloatToField(value, 0.0));
           rows.push_back(row);
         }
         return WithHeader("Refrigerant,PopularName,Flammable,Type,SafetyClass,k1_drying,k2_drying,Max_ppm_Water_1,"
                           "Temperature_1,Max_ppm_Water_2,Temperature_2,Initial_ppm_ARI,Final_ppm_ARI,"
                           "Adsorbed_ppm_ARI,GWP",
                           rows);
       }},
      {"RefrigExceptions", FixedRows(3, [](TPerformanceDB&, TRecordHandler& H, const std::vector<std::string>& F) {
         H.PerformanceDBAddRefrigerantExceptions(F[0], F[1], F[2]);
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (int i = 0; i < DB.RefrigerantExceptions().Count(); ++i) {
           const TRefrigerantException& item = DB.RefrigerantExceptions().Items(i);
           std::string names;
           // The names share one cell, separated by semicolons, for example A;B. The reader hands
           // the cell on undivided.
           for (const std::string& name : item.Exceptions)
             names += (names.empty() ? "" : ";") + name;
           rows.push_back({item.ProductID, item.ProductFamily, names});
         }
         return WithHeader("ProductId,ProductFamily,RefrigsNotAllowed", rows);
       }},
      {"VarnoltLanguages",
       [](TPerformanceDB& DB, TRecordHandler&, const std::string& Path, const std::vector<std::string>& Lines) {
         // This list has no header, so reading starts at the first line and each line that is not
         // blank is a code. Adding a header to the file would load it as a language or fail the
         // name check.
         for (std::size_t i = 0; i < Lines.size(); ++i) {
           const std::string code = Trim(Lines[i]);
           if (code.empty())
             continue;
           // A language code names the folder of its texts.
           if (!IsSafeFileName(code))
             FileError(Path, static_cast<int>(i + 1), "\"" + code + "\" cannot name a language");
           DB.VarnoltLanguages().Add(code);
         }
       },
       [](const TPerformanceDB& DB) { return DB.VarnoltLanguages().Items(); }},
      {"QVZHouses", FixedRows(9, [](TPerformanceDB&, TRecordHandler& H, const std::vector<std::string>& F) {
         // Cells 3 to 8 are the fixed modules of positions 1 to 6, so position m stands in cell m
         // + 2. The fixed port count is cell 2 in the file but the last argument of the call.
         std::array<std::string, 6> fixed;
         for (std::size_t i = 0; i < fixed.size(); ++i)
           fixed[i] = F[3 + i];
         H.PerformanceDBAddQVZHouses(F[0], FieldToInt(F[1]), fixed, FieldToInt(F[2]));
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (int i = 0; i < DB.QVZHouses().Count(); ++i) {
           const TQVZDBHouse& house = *DB.QVZHouses()[i];
           std::vector<std::string> row{house.HouseName(), std::to_string(house.NumPorts()),
                                        std::to_string(house.FixedPorts())};
           for (int m = 1; m <= 6; ++m)
             row.push_back(house.GetFixedModule(m));
           rows.push_back(row);
         }
         return WithHeader("House,NumPorts,FixedPorts,M1fixed,M2fixed,M3fixed,M4fixed,M5fixed,M6fixed", rows);
       }},
      {"QVZModules", FixedRows(14, [](TPerformanceDB&, TRecordHandler& H, const std::vector<std::string>& F) {
         std::array<bool, 6> allowed{};
         for (std::size_t i = 0; i < allowed.size(); ++i)
           allowed[i] = FlagCell(F[5 + i]);
         H.PerformanceDBAddQVZModules(F[0], F[1], F[2], F[3], F[4], allowed, F[11], F[12], F[13]);
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (int i = 0; i < DB.QVZModules().Count(); ++i) {
           const TQVZDBModule& module = *DB.QVZModules()[i];
           std::vector<std::string> row{module.ProductID(), module.ProductFamily(), ModuleCodeToStr(module.ModuleCode()),
                                        ModuleImageTypeToStr(module.ImageTop().ImageType()),
                                        ModuleImageTypeToStr(module.ImageBottom().ImageType())};
           for (int m = 1; m <= 6; ++m)
             row.push_back(FlagToCell(module.GetAllowedInPos(m)));
           // The housings are joined with commas inside one cell, so JoinDataRow puts quotes
           // around two or more of them. Example: A and B are written as "A,B" and come back from
           // SplitDataRow as the single field F[11].
           std::string housing;
           for (const std::string& house : module.Housing())
             housing += (housing.empty() ? "" : ",") + house;
           row.insert(row.end(), {housing, module.TypeStringModifier(), module.CodeNumber()});
           rows.push_back(row);
         }
         return WithHeader("ProductID,ProductFamily,ModuleCode,DiagramTop,DiagramBottom,M1,M2,M3,M4,M5,M6,Housing,"
                           "TypeStringModifier,CodeNumber",
                           rows);
       }},
      {"QVZApplicationCodes", FixedRows(11, [](TPerformanceDB&, TRecordHandler& H, const std::vector<std::string>& F) {
         // The flags stay in file order, the order StationLineTypes gives the writer. As with the
         // houses, cell 2, the module count, is passed last.
         std::array<bool, 8> lines{};
         for (std::size_t i = 0; i < lines.size(); ++i)
           lines[i] = FlagCell(F[3 + i]);
         H.PerformanceDBAddQVZApplicationCodes(F[0], FieldToInt(F[1]), lines, FieldToInt(F[2]));
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (int i = 0; i < DB.QVZApplicationCodes().Count(); ++i) {
           const TQVZDBApplicationCode& code = *DB.QVZApplicationCodes()[i];
           std::vector<std::string> row{ApplicationCodeToStr(code.ApplCode()), IntToField(code.ApplNumber()),
                                        IntToField(code.NumModules())};
           for (TLineType lineType : StationLineTypes())
             row.push_back(FlagToCell(code.GetStrictLineSupported(lineType)));
           rows.push_back(row);
         }
         return WithHeader("ApplicationCode,ApplicationNumber,NumModules,Discharge,Liquid,Suction,LiquidFeed,WetReturn,"
                           "CommonHotGasDefrost,HotGasDefrost,HotGasDefrostDrain",
                           rows);
       }},
      {"QVZPredefined", FixedRows(3, [](TPerformanceDB&, TRecordHandler& H, const std::vector<std::string>& F) {
         H.PerformanceDBAddQVZPredefined(F[0], F[1], F[2]);
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (int i = 0; i < DB.QVZPredefined().Count(); ++i) {
           const TQVZDBPredefined& station = *DB.QVZPredefined()[i];
           rows.push_back({station.CodeNumber(), station.TypeCodeStr(), station.TypeString()});
         }
         return WithHeader("CodeNumber,TypeCode,TypeString", rows);
       }},
      {"QVZQuickSelect", FixedRows(2, [](TPerformanceDB&, TRecordHandler& H, const std::vector<std::string>& F) {
         H.PerformanceDBAddQVZQuickSelect(F[0], F[1]);
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (int i = 0; i < DB.QVZQuickSelect().Count(); ++i) {
           const TQVZDBQuickSelect& entry = *DB.QVZQuickSelect()[i];
           rows.push_back({entry.CodeNumber(), LineTypeToKeyword(entry.QuickSelect())});
         }
         return WithHeader("CodeNumber,QuickSelect", rows);
       }},
      {"SVApplications", FixedRows(2, [](TPerformanceDB&, TRecordHandler& H, const std::vector<std::string>& F) {
         H.PerformanceDBAddSVApplications(F[0], FieldToInt(F[1]));
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (const auto& [id, application] : DB.SVApplications())
           rows.push_back({id, IntToField(static_cast<int>(Ord(application)))});
         return WithHeader("ProductID,Application", rows);
       }},
      {"SVConnectionDiagrams", FixedRows(2, [](TPerformanceDB&, TRecordHandler& H, const std::vector<std::string>& F) {
         H.PerformanceDBAddSVConnectionDiagrams(F[0], FieldToInt(F[1]));
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (const auto& [id, diagram] : DB.SVConnectionDiagrams())
           rows.push_back({id, IntToField(diagram)});
         return WithHeader("ProductId,Diagram", rows);
       }},
      {"ProductFamilySorting",
       FixedRows(4, [](TPerformanceDB& DB, TRecordHandler&, const std::vector<std::string>& F) {
         // The file has the component function in cell 2 and the sort order in cell 3, while the
         // call takes the sort order first. A false result becomes an error, so a row with an
         // unknown selection type is not dropped silently.
         if (!DB.ProductFamilySorting().AddToList(Trim(F[0]), F[1], Trim(F[3]), Trim(F[2])))
           throw EConvertError("\"" + F[0] + "\" is no selection type with a family order");
       }),
       [](const TPerformanceDB& DB) {
         std::vector<std::vector<std::string>> rows;
         for (std::size_t type = 0; type < EnumCount<TACComponentSelectionType>(); ++type) {
           const auto selectionType = static_cast<TACComponentSelectionType>(type);
           // Selection types without a family order have no list and give a null pointer, so they
           // simply add no rows.
           if (const TDBProductFamilySortinginfoList* list = DB.ProductFamilySorting().SortingInfo(selectionType))
             for (const TDBProductFamilySortinginfo& info : *list)
               rows.push_back({std::string(EnumName(selectionType)), info.FamilyName,
                               std::to_string(info.ComponentFunction), std::to_string(info.SortOrder)});
         }
         return WithHeader("SelectionType,FamilyName,ComponentFunction,SortOrder", rows);
       }},
  };
  return sections;
}

void ReadProductFile(TPerformanceDB& Lists, int FileIndex, const std::string& Path, bool Scrambled) {
  const std::vector<std::string> lines = ReadDataFile(Path, Scrambled);
  const std::size_t expected = SplitDataRow(ProductFileHeader(FileIndex)).size();
  // The ejector table may be wider than the built-in header: its rows may have any width from the
  // expected one up to that of the file's own header. Example: with 30 expected and 34 named in
  // the file, rows of 30 to 34 fields pass. For the other tables the width must match exactly.
  const bool ejector = FileIndex == NumProductFiles - 1;
  const std::size_t widest = ejector ? std::max(expected, HeaderFields(Path, lines).size()) : expected;
  EachRow(Path, lines, 1, [&](const std::vector<std::string>& F, int) {
    // A row with a blank first cell is passed over before its width is checked. An entirely empty
    // line has no fields at all, so it goes on to the width check and fails there.
    if (!F.empty() && Trim(F[0]).empty())
      return;
    // RequireFields is only used to raise the error. Whenever this condition holds, the field
    // count differs from widest, so the call is certain to throw.
    if (ejector ? F.size() < expected || F.size() > widest : F.size() != expected)
      RequireFields(F, widest);
    Lists.AppendLoadedComponent(ReadProductRow(FileIndex, F));
  });
}

} // namespace

bool ReadComponentDataFile(TPerformanceDB& Lists, bool Scrambled, const std::string& DataPath) {
  const std::string folder = ComponentDataFolder(DataPath);
  const std::string extension = ComponentDataExtension(Scrambled);
  // Product files are optional, and one that does not exist is passed over. The products are
  // appended to Lists before any section is read.
  for (int i = 0; i < NumProductFiles; ++i) {
    const std::string path = folder + std::string(ProductFileNames()[static_cast<std::size_t>(i)]) + extension;
    if (FileExists(path))
      ReadProductFile(Lists, i, path, Scrambled);
  }
  TRecordHandler handler(Lists);
  for (const TSection& section : Sections()) {
    const std::string path = folder + std::string(section.Name) + extension;
    const bool languages = section.Name == "VarnoltLanguages";
    // The languages are cleared even when their file does not exist, so the list then ends up
    // empty instead of keeping earlier entries. The other lists are not cleared here.
    if (languages)
      Lists.VarnoltLanguages().Clear();
    if (!FileExists(path)) {
      if (section.Name == "TXVRNumbers")
        FileError(path, 0, "the file does not exist; the catalogue's files need it");
      continue;
    }
    // The language list is never scrambled.
    section.Read(Lists, handler, path, ReadDataFile(path, Scrambled && !languages));
  }
  // The result is always true; failures leave the function as exceptions. What was read before a
  // failure is not taken back out of Lists here.
  return true;
}

TComponentDataTexts ComponentDataFileTexts(const TPerformanceDB& Lists) {
  TComponentDataTexts texts;
  // Every product goes into the lines of one file index or into NotWritten. Both parts are moved
  // out, so products must not be used after the loop below.
  TProductFileLines products = SortIntoProductFiles(Lists.AllComponents());
  texts.NotWritten = std::move(products.NotWritten);
  for (int i = 0; i < NumProductFiles; ++i)
    texts.Files.emplace_back(std::string(ProductFileNames()[static_cast<std::size_t>(i)]),
                             std::move(products.Files[static_cast<std::size_t>(i)]));
  // Each section gets an entry even when the database holds nothing for it, so its file is still
  // written, for most of them with just the header.
  for (const TSection& section : Sections())
    texts.Files.emplace_back(std::string(section.Name), section.Write(Lists));
  return texts;
}

bool WriteComponentDataFiles(const TPerformanceDB& Lists, TStringList& FileList, bool Scrambled,
                             const std::string& DataPath) {
  const std::string folder = ComponentDataFolder(DataPath);
  const std::string extension = ComponentDataExtension(Scrambled);
  std::error_code error;
  // A failure to create the folder is not reported here; it shows when the first file is written.
  std::filesystem::create_directories(folder, error);
  // All texts are built before the first file is touched, so an error while building them leaves
  // the existing files as they were. After that each file is replaced on its own, and an error
  // halfway leaves a mix of new and old files, with the new ones in FileList.
  const TComponentDataTexts texts = ComponentDataFileTexts(Lists);
  // Products without a file do not stop the writing. The user gets one warning that names them
  // all, and the rest of the catalogue is still saved.
  if (!texts.NotWritten.empty()) {
    std::string names;
    for (const TACComponent* product : texts.NotWritten)
      names += "\n" + product->ProductID() + " (" + product->ProductFamily() + ", " + product->FunctionCode() + ")";
    UserInteraction().Notify(TMessageKind::mkWarning, "Warning",
                             "These products have no component-data file and are not written:" + names);
  }
  // The language list is never scrambled.
  for (const auto& [name, lines] : texts.Files)
    WriteDataFile(folder + name + extension, lines, Scrambled && name != "VarnoltLanguages", FileList);
  return true;
}

} // namespace fp
