// The component-data files: the text of one file (fields, quoting, scrambling, trailing lines, a
// cut file), the product files (which class a row becomes, what a product writes, which file it
// goes to), the reference files, the table export and a reload that keeps and re-links the
// station lists whose files are absent.

#include "catalogue/UComponentDataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue/RecordingInteraction.h"
#include "common/TestSupport.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "catalogue/UComponentDataProducts.h"
#include "equations/CCheckValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CEjector.h"
#include "equations/CFilter.h"
#include "equations/CNQValve.h"
#include "equations/CSVLossElement.h"
#include "equations/CTypeCode.h"
#include "equations/CWaterValve.h"
#include "model/CFitting.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/CStringList.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// The index found here is what ProductFileHeader and ReadProductRow take. An unknown name throws,
// so a misspelt file name stops the test instead of passing a bad index on.
int FileIndex(std::string_view Name) {
  for (int i = 0; i < NumProductFiles; ++i)
    if (ProductFileNames()[static_cast<std::size_t>(i)] == Name)
      return i;
  throw std::runtime_error("no product file " + std::string(Name));
}

// A row of a product file with the named cells set and every other cell empty.
std::vector<std::string> Row(std::string_view File, const std::map<std::string, std::string>& Cells) {
  // The column names come from the program's own header, so the tests name their cells and do not
  // depend on the position of a column.
  const std::vector<std::string> header = SplitDataRow(ProductFileHeader(FileIndex(File)));
  std::vector<std::string> fields(header.size());
  for (const auto& [name, value] : Cells) {
    bool found = false;
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) {
        fields[i] = value;
        found = true;
      }
    // A misspelt column must not pass unnoticed: the cell would stay empty and the test would then
    // check a default value instead.
    if (!found)
      throw std::runtime_error(std::string(File) + " has no column " + name);
  }
  return fields;
}

// Takes the same path as a load from the row onwards: the cells are laid out in header order and
// ReadProductRow picks the class from them. The caller owns the product.
std::unique_ptr<TACComponent> Read(std::string_view File, const std::map<std::string, std::string>& Cells) {
  return ReadProductRow(FileIndex(File), Row(File, Cells));
}

// The row the save writes for a product, by column name.
std::map<std::string, std::string> Written(const TACComponent& Product) {
  // Sends the product through the real sorting into files instead of formatting a row here. The
  // const_cast is needed because Add takes a non-const reference.
  TACProductList list(false, TDBProductComparer);
  list.Add(const_cast<TACComponent&>(Product));
  const TProductFileLines files = SortIntoProductFiles(list);
  const int file = ProductFileOf(Product);
  EXPECT_GE(file, 0);
  const std::vector<std::string>& lines = files.Files[static_cast<std::size_t>(file)];
  // One product gives two lines, the header and its row. The header is taken from these lines and
  // not from ProductFileHeader, because the ejector file gains columns with the number of envelope
  // corners.
  EXPECT_EQ(lines.size(), 2U);
  const std::vector<std::string> header = SplitDataRow(lines.front());
  const std::vector<std::string> fields = SplitDataRow(lines.back());
  EXPECT_EQ(fields.size(), header.size());
  std::map<std::string, std::string> row;
  // EXPECT_EQ above reports a difference in length but does not stop the function, so the loop is
  // bounded by both sizes.
  for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
    row[header[i]] = fields[i];
  return row;
}

TEST(ComponentDataText, ScrambledTextKeepsItsLengthAndComesBack) {
  // The samples include the empty text, line ends inside the text and 300 bytes of 0xFF, so the
  // round trip has to hold for bytes outside ASCII as well.
  for (const std::string& plain : {std::string("ab"), std::string(), std::string("ProductId,Kv100\r\nA,1.5\r\n"),
                                  std::string(300, '\xFF')}) {
    const std::string scrambled = ScrambleText(plain);
    EXPECT_EQ(scrambled.size(), plain.size());
    // Empty text has nothing to change, so it scrambles to itself and is left out of this check.
    if (!plain.empty()) {
      EXPECT_NE(scrambled, plain);
    }
    EXPECT_EQ(DescrambleText(scrambled), plain);
  }
}

TEST(ComponentDataText, RowsSplitAtCommasOutsideQuotes) {
  struct TCase {
    std::string Row;
    std::vector<std::string> Fields;
  };
  // Note the difference between no fields and empty fields: "" gives none, "a," gives two and ",,"
  // gives three. Fields stay text, so "0100" keeps its leading zero.
  const TCase cases[] = {
      {"a,b", {"a", "b"}},
      {"a,", {"a", ""}},                            // a trailing comma gives an empty last field
      {",,", {"", "", ""}},                         // a line of commas is a row of empty fields
      {"", {}},                                     // an empty line is a row without fields
      {" a , b", {" a ", " b"}},                    // blanks belong to the field
      {"\"Valves, brass\",0100", {"Valves, brass", "0100"}},
      {"\"say \"\"x\"\"\",1", {"say \"x\"", "1"}},  // a doubled quote stands for one
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Row);
    EXPECT_EQ(SplitDataRow(c.Row), c.Fields);
    // The round trip compares fields, not the text of the row, so JoinDataRow is free to quote
    // differently from the input. It must still quote a field such as "Valves, brass", or the
    // comma would split it in two.
    if (!c.Fields.empty()) {
      EXPECT_EQ(SplitDataRow(JoinDataRow(c.Fields)), c.Fields);
    }
  }
  // A quote that is never closed is an error; the rest of the line is not taken as a field.
  EXPECT_THROW(SplitDataRow("a,\"open"), EConvertError);
}

TEST(ComponentDataText, NumbersIgnoreTheUserFormatAndEmptyCellsTakeTheirDefault) {
  // The format settings are shared by the whole program, so they are saved here and put back at
  // the end. The checks between use EXPECT and not ASSERT, so a failed one still reaches the
  // restoring line.
  const TFormatSettings saved = ProgramFormatSettings();
  ProgramFormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(FloatToField(0.1, 0.0), "0.1");
  // A value equal to its default is written as an empty cell, and FieldToFloat turns a blank cell
  // into the default it is given. Reader and writer must therefore use the same default for a
  // column: 1000 goes out as "" and comes back as 1000.
  EXPECT_EQ(FloatToField(1000.0, 1000.0), "");
  EXPECT_EQ(FloatToField(-273.15, -273.15), "");
  // Fifteen significant digits are written, so a value such as 1/3 comes back rounded, not bit for
  // bit.
  EXPECT_EQ(FloatToField(1.0 / 3.0, 0.0), "0.333333333333333");
  EXPECT_DOUBLE_EQ(FieldToFloat(" 2.5 ", 0.0), 2.5);
  EXPECT_DOUBLE_EQ(FieldToFloat("  ", 1000.0), 1000.0);
  // The comma is refused even though it is the user's decimal separator at this moment; data files
  // use the point whatever the user has set.
  EXPECT_THROW(FieldToFloat("2,5", 0.0), EConvertError);
  EXPECT_EQ(FieldToInt(""), 0);
  EXPECT_THROW(FieldToInt("x"), EConvertError);
  ProgramFormatSettings() = saved;
}

// Gives each test a folder of its own and a recorder in place of the user dialogue. The model
// settings and the shared performance database outlive a test, so both are reset before and after
// it.
class ComponentDataFiles : public ::testing::Test {
protected:
  void SetUp() override {
    ResetModelSettings();
    ResetPerformanceDB();
  }
  void TearDown() override {
    ResetPerformanceDB();
    ResetModelSettings();
  }

  // The text carries its own line ends, because some tests depend on them: "\r\n", "\n" and a lone
  // "\r" all occur below.
  void Write(const std::string& Name, const std::string& Text) { test::WriteFileBytes(Folder / Name, Text); }
  std::string Path() const { return Folder.Path().string(); }

  test::TempDir Folder;
  test::TRecordingInteraction Interaction;
  // Must stay declared after Interaction, to which it is bound: members are destroyed in reverse
  // order, so the scope ends while the recorder still exists.
  TScopedUserInteraction Scope{Interaction};
};

TEST_F(ComponentDataFiles, TrailingBlankAndCommaLinesAreDroppedAndACutFileIsRefused) {
  // The three bytes in front are the UTF-8 byte order mark; it must not end up in the first column
  // name. Of the five parts of this file, the mark, the line of commas and the line of blanks
  // disappear, leaving two lines.
  Write("a.csv", "\xEF\xBB\xBFH1,H2\r\nx,y\r\n,,\r\n  \r\n");
  EXPECT_EQ(ReadDataFile((Folder / "a.csv").string(), false), (std::vector<std::string>{"H1,H2", "x,y"}));
  // "\n" and a lone "\r" both end a line, so this text has three lines.
  Write("b.csv", "H1,H2\nx,y\rz,w\n");
  EXPECT_EQ(ReadDataFile((Folder / "b.csv").string(), false).size(), 3U);
  // The last line has no line end, which marks the file as cut. Its two fields match the header,
  // so counting columns would not reveal that the number after "1." is lost.
  Write("cut.csv", "H1,H2\r\nx,y\r\nz,1.");
  // The message is checked as well as the type, hence the try block: it has to name the file and
  // the line where the text breaks off.
  try {
    ReadDataFile((Folder / "cut.csv").string(), false);
    ADD_FAILURE() << "a cut file was read";
  } catch (const ECatalogueLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("cut.csv\", line 3"), std::string::npos) << error.what();
  }
  EXPECT_THROW(ReadDataFile((Folder / "missing.csv").string(), false), ECatalogueLoadError);
}

TEST_F(ComponentDataFiles, AFolderWithTheTXVPairsAloneLoadsAnEmptyCatalogue) {
  // The blanks around the names are trimmed on reading; otherwise the lookup of "R449A" below
  // would not find its pair.
  Write("TXVRNumbers.csv", "Wanted,Standard\r\n R449A , R404A\r\n");
  TPerformanceDB db;
  EXPECT_TRUE(db.LoadDatabaseFromCSV(Path()));
  EXPECT_EQ(db.AllComponents().Count(), 0);
  EXPECT_EQ(db.StandardRefrigerantName("R449A"), "R404A");
  // The path with and without a trailing delimiter names the same folder.
  EXPECT_TRUE(db.LoadDatabaseFromCSV(Path() + "/"));
  // With this last file gone the folder holds no data, and the load throws. The pair read earlier
  // must survive, so a load may not empty the catalogue before it knows that it can go on.
  fs::remove(Folder / "TXVRNumbers.csv");
  EXPECT_THROW(db.LoadDatabaseFromCSV(Path()), ECatalogueLoadError);
  EXPECT_EQ(db.StandardRefrigerantName("R449A"), "R404A") << "a refused load keeps the catalogue";
}

TEST_F(ComponentDataFiles, AnEmptyPathMeansTheProgramFolder) {
  // The subfolder is added to the program folder alone. A path that is given is taken as the data
  // folder itself and gets just a closing delimiter.
  EXPECT_EQ(fp::ComponentDataFolder(""), GetProgramFolder() + "ComponentData/");
  EXPECT_EQ(fp::ComponentDataFolder("/x/y"), "/x/y/");
}

TEST(ComponentDataProducts, ControlAndStationRowsBecomeTheClassTheirCodesName) {
  // The function code decides the class, and with it which columns are read. Code 0301 gives a
  // direct operated control valve, which has a place for Hmin and the spindle turns.
  const auto control = Read("Control", {{"ProductId", "C1"}, {"FunctionCode", "0301"}, {"Hmin", "0.2"},
                                        {"MaxTurn", "8"}, {"InitialTurn", "2"}});
  const auto* direct = dynamic_cast<const TDirectOperatedControlValve*>(control.get());
  ASSERT_NE(direct, nullptr);
  EXPECT_DOUBLE_EQ(direct->H_min(), 0.2);
  EXPECT_DOUBLE_EQ(direct->MaxSpindleTurns(), 8.0);
  EXPECT_DOUBLE_EQ(direct->InitialSpindleTurns(), 2.0);

  // The same Hmin cell under code 0300 gives a plain valve, which does not keep it: the row
  // written back has the column empty.
  const auto plain = Read("Control", {{"ProductId", "C2"}, {"FunctionCode", "0300"}, {"Hmin", "0.2"}});
  // Class names are compared because a dynamic_cast to TBasicValve would also accept a class
  // derived from it.
  EXPECT_EQ(plain->ClassName(), TBasicValve().ClassName());
  const std::map<std::string, std::string> row = Written(*plain);
  for (const char* column : {"AF", "AH", "AE", "CDF", "CDH", "CDE", "Hmin", "MaxTurn", "InitialTurn"})
    EXPECT_EQ(row.at(column), "") << column;

  // Station rows carry two codes. 0500 is common to these rows, and the second one names the
  // class: 0401 a direct operated control valve, 0200 a check valve, 1400 a filter.
  EXPECT_NE(dynamic_cast<const TDirectOperatedControlValve*>(
                Read("QVZ", {{"ProductId", "M1"}, {"FunctionCode", "0500;0401"}}).get()),
            nullptr);
  const auto check = Read("QVZ", {{"ProductId", "M2"}, {"FunctionCode", "0500;0200"}});
  ASSERT_NE(dynamic_cast<const TCheckValve*>(check.get()), nullptr);
  // No cell of the row asked for this; a check valve read from the station file comes out with it
  // set.
  EXPECT_TRUE(dynamic_cast<const TCheckValve&>(*check).AllowPODisc());
  const auto strainer = Read("QVZ", {{"ProductId", "M3"}, {"FunctionCode", "0500;1400"}, {"Mesh", "250"},
                                     {"ModuleSize", "25"}});
  ASSERT_NE(dynamic_cast<const TFilter*>(strainer.get()), nullptr);
  EXPECT_DOUBLE_EQ(dynamic_cast<const TFilter&>(*strainer).Mesh(), 250.0);
  EXPECT_EQ(Written(*strainer).at("Mesh"), "250");
  EXPECT_EQ(Written(*strainer).at("ModuleSize"), "25");
}

TEST(ComponentDataProducts, SizesLimitsAndAnglesReadAndWriteTheirDefaults) {
  // Sizes are given for the first side alone. The second side takes them over, 15 mm and 0.5 inch,
  // and the limits without a cell get their defaults.
  const auto valve = Read("Solenoid", {{"ProductId", "S1"}, {"FunctionCode", "0100"}, {"NS_mm_1", "15"},
                                       {"NS_inch_1", "0.5"}, {"ID_1", "14"}});
  const auto& basic = dynamic_cast<const TBasicValve&>(*valve);
  EXPECT_DOUBLE_EQ(basic.NS_mm_2(), 15.0);
  EXPECT_DOUBLE_EQ(basic.NS_inch_2(), 0.5);
  EXPECT_DOUBLE_EQ(basic.MaxWorkingPressureGauge(), 1000.0);
  EXPECT_DOUBLE_EQ(basic.MaxOperatingTemp(), 1000.0);
  EXPECT_DOUBLE_EQ(basic.MinOperatingTemp(), -273.15);
  EXPECT_DOUBLE_EQ(basic.MaxOpeningDP(), 0.0);
  // Writing reverses this: a second size equal to the first and a limit at its default leave their
  // cells empty, so reading and saving does not fill in columns that the source left open.
  const std::map<std::string, std::string> row = Written(*valve);
  for (const char* column : {"NS_mm_2", "NS_inch_2", "ID_2", "MaxP", "MaxT", "MinT", "MaxOpeningDP"})
    EXPECT_EQ(row.at(column), "") << column;
  EXPECT_EQ(row.at("NS_mm_1"), "15");

  struct TAngle {
    const char* Cell;
    TBendAngle Angle;
  };
  // An empty angle cell means 45 degrees, the same as the cell "45".
  for (const TAngle& c : {TAngle{"", TBendAngle::ba45deg}, TAngle{"45", TBendAngle::ba45deg},
                          TAngle{"90", TBendAngle::ba90deg}}) {
    const auto bend = Read("SteelBend", {{"ProductId", "B"}, {"FunctionCode", "2201"}, {"Angle", c.Cell}});
    EXPECT_EQ(dynamic_cast<const TBend&>(*bend).Angle(), c.Angle) << c.Cell;
  }
  // Two kinds of bad row: a cell that is no number fails in the conversion, while a row with fewer
  // cells than the file has columns is refused with EListError.
  EXPECT_THROW(Read("SteelBend", {{"ProductId", "B"}, {"FunctionCode", "2201"}, {"Rad", "1,5"}}), EConvertError);
  EXPECT_THROW(ReadProductRow(FileIndex("Check"), {"X", "Family", "0200"}), EListError);
}

TEST(ComponentDataProducts, EachProductGoesToTheFileOfItsFirstRule) {
  struct TCase {
    const char* File;
    const char* Codes;
    const char* Expected;
  };
  // The file rules are tried in order and the first match wins, so the order matters for products
  // with several codes. ProductFileOf sees the product alone and not the file it was read from.
  const TCase cases[] = {
      {"SVChangeOver", "5101;5100", "SVChangeOver"},  // 5101 is tested before 5100
      {"NQValve", "0300;0302", "NQValve"},
      {"QVZ", "0500;0100", "QVZ"},  // a station module whatever its class
      {"WaterValve", "6000", "WaterValve"},
  };
  for (const TCase& c : cases) {
    const auto product = Read(c.File, {{"ProductId", "P"}, {"FunctionCode", c.Codes}});
    EXPECT_EQ(ProductFileOf(*product), FileIndex(c.Expected)) << c.Codes;
  }
  // Code 7000 matches no rule. The result -1 is no index, so it has to be tested before it is used
  // to pick a file.
  TACComponent unknown;
  unknown.SetFunctionCode("7000");
  EXPECT_EQ(ProductFileOf(unknown), -1);
  TACProductList list(false, TDBProductComparer);
  list.Add(unknown);
  EXPECT_EQ(SortIntoProductFiles(list).NotWritten.size(), 1U) << "a product of no file is reported";
}

TEST(ComponentDataProducts, AnEjectorWritesTheCornersItWasReadWith) {
  const auto product = Read("Ejector", {{"ProductId", "EJ"}, {"FunctionCode", "4300"}, {"Module1", "HP1"},
                                        {"env_mot_Psat_min", "45"}, {"env_mot_Psat_max", "70"}});
  // Two corners, a pair with an empty cell and a pair of "1000" after the fixed columns.
  std::vector<std::string> fields = Row("Ejector", {{"ProductId", "EJ"}, {"FunctionCode", "4300"},
                                                     {"env_mot_Psat_min", "45"}, {"env_mot_Psat_max", "70"}});
  // The cells form pairs of pressure and temperature: 80/30, 120/45, an incomplete pair and
  // 1000/1000. The last two do not count as corners, which leaves the 2 expected below.
  for (const char* cell : {"80", "30", "120", "45", "", "50", "1000", "1000"})
    fields.push_back(cell);
  const auto read = ReadProductRow(FileIndex("Ejector"), fields);
  auto& ejector = dynamic_cast<TMultiEjector&>(*read);
  ASSERT_EQ(ejector.Envelope().MaxMotivePoints(), 2);
  EXPECT_EQ(Written(ejector).at("env_m_T2"), "45") << "not prepared: every corner is the catalogue's";
  // Preparing the envelope adds points for the calculation, from 2 to 4. These must not reach the
  // file, or each save after a calculation would change the catalogue; the row below therefore
  // still ends at the second corner.
  ejector.Envelope().PreparePtInEnvelope();
  ASSERT_EQ(ejector.Envelope().MaxMotivePoints(), 4);
  const std::map<std::string, std::string> row = Written(ejector);
  EXPECT_EQ(row.at("env_m_P1"), "80");
  EXPECT_EQ(row.at("env_m_T2"), "45");
  EXPECT_EQ(row.count("env_m_P3"), 0U) << "the header has as many pairs as the widest envelope";
  EXPECT_EQ(row.at("env_mot_Psat_min"), "45");
  EXPECT_EQ(dynamic_cast<const TMultiEjector&>(*product).GetModule(1), "HP1");
}

TEST_F(ComponentDataFiles, ReferenceFilesReadTheirCellsAsTheCatalogueMeansThem) {
  // A header without pairs is enough for this file; the load needs it to be there.
  Write("TXVRNumbers.csv", "Wanted,Standard\r\n");
  const std::string header =
      "FunctionCode,FriendlyName,Discharge,Liquid,Suction,LiquidFeed,WetReturn,HotgasBypass,TCDischarge,TCGascooler,"
      "TCBypass,TCCommonLiquid,TCLiquidMT,TCSuctionMT,TCLiquidLT,TCSuctionLT,CommonHotGasDefrost,HotGasDefrost,"
      "HotGasDefrostDrain,LiquidExpValveOut,HGDefDrainValveOut\r\n";
  // The first row mixes a lower-case "p", an unknown letter and an empty cell: the first means
  // pressure drop, the other two velocity. The second row is too short and is reported to the user
  // without stopping the load.
  Write("Selection_criteria.csv", header + "100,Solenoid,p,Z,,S,T,C,V,V,V,V,V,V,V,V,V,V,V,V,V\r\n100,short\r\n");
  // The discharge cell is empty, so that line keeps the built-in velocity, while the suction cell
  // sets 1.5.
  Write("Default_velocities_EU.csv", header + "100,Solenoid,,0,1.5,,,,,,,,,,,,,,,,\r\n");
  // The columns after the 25 fixed ones are refrigerants, named by the header. Their cells come in
  // two notations: "X" or "1" for allowed, "?" or "2" for maybe, and empty for not allowed.
  Write("ProductLineRefrig.csv",
        "ProductFamily,FamilyFunctionCode,Commercial,Industrial,HasCodeNumber,BuildInDesign,Discharge,Liquid,Suction,"
        "LiquidFeed,WetReturn,HotGasBypass,TCDischarge,TCGascooler,TCBypass,TCCommonLiquid,TCLiquidMT,TCSuctionMT,"
        "TCLiquidLT,TCSuctionLT,CommonHotGasDefrost,HotGasDefrost,HotGasDefrostDrain,LiquidExpValveOut,"
        "HGDefDrainValveOut,R134a,R717,R744\r\n"
        "\"Valves, brass\",0100,x,,,zz,x,x,,,,,,,,,,,,,,,,,,X,?,\r\n"
        "Station valves,0500;0100;0300,,x,,1,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,,,1,2,1\r\n");
  // Module codes are matched with their letter case, so "AX" is known and "ax" becomes mcXX. The
  // quoted housing cell holds a list of its own and gives two entries.
  Write("QVZModules.csv",
        "ProductID,ProductFamily,ModuleCode,DiagramTop,DiagramBottom,M1,M2,M3,M4,M5,M6,Housing,TypeStringModifier,"
        "CodeNumber\r\nM1,Modules,AX,,,x,,,,,,\"H1,H2\",,\r\nM2,Modules,ax,,,,,,,,,H1,,\r\n");
  TPerformanceDB db;
  ASSERT_TRUE(db.LoadDatabaseFromCSV(Path()));

  // One message in total: the short criteria row is reported, but the invalid BuildInDesign cell
  // and the unknown module code pass silently.
  ASSERT_EQ(Interaction.Messages.size(), 1U);
  EXPECT_EQ(Interaction.Messages.front(), "Number of columns in \"LoadDefaultSelectionCriteria\" not correct");
  const TDefaultSelectionValues& eu = db.DefaultSelectionValuesEU();
  EXPECT_EQ(eu.DefaultSelectionCriteria(TLineType::ltDischargeLine, 100), TSelectionCriteria::scPressureDrop);
  EXPECT_EQ(eu.DefaultSelectionCriteria(TLineType::ltLiquidLine, 100), TSelectionCriteria::scVelocity);
  EXPECT_EQ(eu.DefaultSelectionCriteria(TLineType::ltSuctionLine, 100), TSelectionCriteria::scVelocity);
  // There is one criteria file, and it fills the US values as well as the EU ones.
  EXPECT_EQ(db.DefaultSelectionValuesUS().DefaultSelectionCriteria(TLineType::ltDischargeLine, 100),
            TSelectionCriteria::scPressureDrop);
  EXPECT_DOUBLE_EQ(eu.DefaultVelocity(TLineType::ltDischargeLine, 100),
                   BuiltInDefaultVelocity(TLineType::ltDischargeLine));
  EXPECT_DOUBLE_EQ(eu.DefaultVelocity(TLineType::ltSuctionLine, 100), 1.5);

  const TComponentUsage* brass = db.ComponentUsage().Find("Valves, brass");
  ASSERT_NE(brass, nullptr) << "a quoted family with a comma keeps its columns";
  EXPECT_EQ(brass->RefUsage.at("R134a"), TRefrigerantUsage::ruAllowed);
  EXPECT_EQ(brass->RefUsage.at("R717"), TRefrigerantUsage::ruMaybe);
  EXPECT_EQ(brass->RefUsage.at("R744"), TRefrigerantUsage::ruNotAllowed);
  EXPECT_FALSE(brass->BuildInDesign) << "an invalid BuildInDesign cell reads as 0";
  EXPECT_EQ(brass->CommercialIndustrial, TCommercialIndustrial::ciCommercial);
  EXPECT_TRUE(brass->AllowedLines(TLineType::ltIntTwoPhaseLine)) << "follows the liquid line";
  const TComponentUsage* station = db.ComponentUsage().Find("Station valves");
  ASSERT_NE(station, nullptr);
  EXPECT_TRUE(station->MultiFunction);
  // The cell lists three codes but the count is 2, with MultiFunction set. The save further down
  // still has to write all three.
  EXPECT_EQ(station->ComponentFunctions.Count(), 2);

  ASSERT_EQ(db.QVZModules().Count(), 2);
  EXPECT_EQ(db.QVZModules()[0]->ModuleCode(), TModuleCode::mcAX);
  EXPECT_EQ(db.QVZModules()[1]->ModuleCode(), TModuleCode::mcXX);
  EXPECT_EQ(db.QVZModules()[0]->Housing().Count(), 2);

  // Written back: the family keeps its comma and its quotes, the station family its codes, maybe is "2".
  TStringList files;
  // The folder "out" does not exist yet; the save has to create it.
  ASSERT_TRUE(db.SaveDatabaseToCSV((Folder / "out").string(), files));
  const std::vector<std::string> usage = ReadDataFile((Folder / "out" / "ProductLineRefrig.csv").string(), false);
  ASSERT_EQ(usage.size(), 3U);
  // The rows change places on saving: the station family, read second, is written first. The last
  // two cells are R717 and R744, and the "?" read for R717 is written as "2".
  const std::vector<std::string> brassRow = SplitDataRow(usage[2]);
  EXPECT_EQ(brassRow[0], "Valves, brass");
  EXPECT_EQ(brassRow.back(), "");
  EXPECT_EQ(brassRow[brassRow.size() - 2], "2");
  EXPECT_EQ(SplitDataRow(usage[1])[1], "0500;0100;0300");
  TPerformanceDB again;
  ASSERT_TRUE(again.LoadDatabaseFromCSV((Folder / "out").string()));
  EXPECT_EQ(again.ComponentUsage().Find("Station valves")->ComponentFunctions.Count(), 2);
  EXPECT_EQ(again.QVZModules()[0]->Housing().Count(), 2);
}

TEST_F(ComponentDataFiles, ADuplicateFamilyRefusesTheLoadWithItsLine) {
  Write("TXVRNumbers.csv", "Wanted,Standard\r\n");
  // Six cells here and nineteen from the loop make the 25 columns of the header, so the repeated
  // family is the one thing wrong with the file.
  std::string row = "Valves,0100,x,x,,0";
  for (int i = 0; i < 19; ++i)
    row += ",x";
  Write("ProductLineRefrig.csv", "ProductFamily,FamilyFunctionCode,Commercial,Industrial,HasCodeNumber,BuildInDesign,"
                                 "Discharge,Liquid,Suction,LiquidFeed,WetReturn,HotGasBypass,TCDischarge,TCGascooler,"
                                 "TCBypass,TCCommonLiquid,TCLiquidMT,TCSuctionMT,TCLiquidLT,TCSuctionLT,"
                                 "CommonHotGasDefrost,HotGasDefrost,HotGasDefrostDrain,LiquidExpValveOut,"
                                 "HGDefDrainValveOut\r\n" +
                                     row + "\r\n" + row + "\r\n");
  try {
    TPerformanceDB().LoadDatabaseFromCSV(Path());
    ADD_FAILURE() << "a duplicate family was read";
  } catch (const ECatalogueLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("ProductLineRefrig.csv\", line 3"), std::string::npos) << error.what();
  }
}

// A valve-station house and its product; the reload without the houses' file keeps the house and
// links it to the product read anew.
TEST_F(ComponentDataFiles, AReloadLinksKeptStationListsToTheNewProducts) {
  Write("TXVRNumbers.csv", "Wanted,Standard\r\n");
  Write("QVZ.csv", ProductFileHeader(FileIndex("QVZ")) + "\r\n" +
                       JoinDataRow(Row("QVZ", {{"ProductId", "SVL 40"}, {"ProductFamily", "QVZ House"},
                                               {"FunctionCode", "0500;0501"}, {"Kv100", "30"}})) +
                       "\r\n");
  // The house is tied to its product by name: "SVL 40" here equals the ProductId in the row above.
  Write("QVZHouses.csv", "House,NumPorts,FixedPorts,M1fixed,M2fixed,M3fixed,M4fixed,M5fixed,M6fixed\r\n"
                         "SVL 40,4,0,,,,,,\r\n");
  TPerformanceDB& db = GetPerformanceDB();
  ASSERT_TRUE(db.LoadDatabaseFromCSV(Path()));
  ASSERT_EQ(db.QVZHouses().Count(), 1);
  // Compared before the reload and not used after it, since the reload replaces the products. The
  // house refers to the catalogue's own object, not to a copy.
  const TACComponent* first = db.QVZHouses()[0]->Component();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, db.AllComponents()[0]);

  // An absent houses file leaves the list as it was, while QVZ.csv is read again. The kept house
  // must be pointed at the new product, or it would still refer to the one that was replaced.
  fs::remove(Folder / "QVZHouses.csv");
  ASSERT_TRUE(db.LoadDatabaseFromCSV(Path()));
  ASSERT_EQ(db.QVZHouses().Count(), 1);
  ASSERT_EQ(db.AllComponents().Count(), 1);
  EXPECT_EQ(db.QVZHouses()[0]->Component(), db.AllComponents()[0]) << "linked to the product read anew";
  EXPECT_EQ(db.QVZHouses()[0]->Component()->ProductID(), "SVL 40");
}

TEST_F(ComponentDataFiles, ClearingTheCatalogueKeepsTheStationListsWithoutTheirProducts) {
  Write("TXVRNumbers.csv", "Wanted,Standard\r\nR449A,R404A\r\n");
  Write("QVZ.csv", ProductFileHeader(FileIndex("QVZ")) + "\r\n" +
                       JoinDataRow(Row("QVZ", {{"ProductId", "SVL 40"}, {"ProductFamily", "QVZ House"},
                                               {"FunctionCode", "0500;0501"}})) +
                       "\r\n");
  Write("QVZHouses.csv", "House,NumPorts,FixedPorts,M1fixed,M2fixed,M3fixed,M4fixed,M5fixed,M6fixed\r\n"
                         "SVL 40,4,0,,,,,,\r\n");
  TPerformanceDB db;
  ASSERT_TRUE(db.LoadDatabaseFromCSV(Path()));
  // Clearing drops the products and whatever is derived from them, as well as the refrigerant
  // pairs: a name without a pair is returned unchanged, so "R449A" now stands for itself.
  db.ClearCatalogue();
  EXPECT_EQ(db.AllComponents().Count(), 0);
  EXPECT_EQ(db.MultiFunctionComponents().Count(), 0);
  EXPECT_EQ(db.FamiliesInFuncCodeMultiList(501), nullptr);
  EXPECT_EQ(db.StandardRefrigerantName("R449A"), "R449A");
  ASSERT_EQ(db.QVZHouses().Count(), 1) << "the station lists stay";
  // The link has to be emptied together with the products, as it would otherwise point at an
  // object no longer in the catalogue. Code that walks the houses must expect null here.
  EXPECT_EQ(db.QVZHouses()[0]->Component(), nullptr) << "without the products they referred to";
}

TEST_F(ComponentDataFiles, TheTableExportWritesElevenTablesOfFullRows) {
  TPerformanceDB db;
  // Four products of different classes: the first three share the valve table, in the order of
  // adding, and the pipe goes to the piping table.
  db.AddComponent(Read("Check", {{"ProductId", "NRV 15"}, {"FunctionCode", "0200"}, {"AllowPODisc", "1"}}));
  db.AddComponent(Read("Control", {{"ProductId", "REG 15"}, {"FunctionCode", "0301"}, {"Hmin", "0.1"}}));
  db.AddComponent(Read("ConstantPressure", {{"ProductId", "CP 15"}, {"FunctionCode", "1600"}, {"Control", "Outlet"}}));
  db.AddComponent(Read("SteelPipe", {{"ProductId", "P 15"}, {"FunctionCode", "2100"}, {"OD", "21.3"}}));
  TStringList files;
  ASSERT_TRUE(db.SaveDatabaseToCSVTables(Path(), files));
  // The number of files does not depend on the content: four products cannot fill eleven tables,
  // so tables without rows are written too.
  ASSERT_EQ(files.Count(), 11);
  for (const std::string& file : files)
    EXPECT_TRUE(fs::path(file).filename().string().starts_with("Table")) << file;
  const std::vector<std::string> valves = ReadDataFile((Folder / "TableValves.csv").string(), false);
  ASSERT_EQ(valves.size(), 4U);
  const std::vector<std::string> header = SplitDataRow(valves[0]);
  ASSERT_EQ(header.size(), 44U);
  // Every row has all 44 columns whatever the class of the valve; cells that do not apply must be
  // left empty, not left out, or later values would slide under the wrong name.
  for (std::size_t i = 1; i < valves.size(); ++i)
    EXPECT_EQ(SplitDataRow(valves[i]).size(), 44U) << valves[i];
  // Each field under the column of its name.
  const std::vector<std::string> check = SplitDataRow(valves[1]);
  EXPECT_EQ(check[0], "NRV 15");
  EXPECT_EQ(check[40], "1") << header[40];
  EXPECT_EQ(SplitDataRow(valves[2])[35], "0.1") << header[35];
  // The expected text is made by converting "Outlet" to the control type and back, so the test
  // follows the program's own wording for it.
  EXPECT_EQ(SplitDataRow(valves[3])[43], ConstantPressureControlToText(TextToConstantPressureControl("Outlet")));
  const std::vector<std::string> piping = ReadDataFile((Folder / "TablePiping.csv").string(), false);
  ASSERT_EQ(piping.size(), 2U);
  EXPECT_EQ(SplitDataRow(piping[1])[8], "21.3") << "a pipe's OD stands under OD_1";
}

} // namespace
} // namespace fp
