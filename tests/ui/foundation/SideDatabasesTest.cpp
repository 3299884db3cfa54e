// The databases the build writes for the screens (pictures, code numbers, compressor data
// groups, news) and the two help documents: each opens through the connection wrapper and holds
// every table and column the screens read, with the pictures decodable at their sizes.

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "common/TestSupport.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/UCompressorTypes.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/UCommonTypes.h"
#include "model/UJpegImage.h"
#include "properties/CStringList.h"
#include "properties/UCatalogueText.h"
#include "properties/UText.h"
#include "selections/CCCDataCategory.h"
#include "ui/foundation/ShownLanguageSupport.h"

namespace fp {
namespace {

// Both checks are EXPECTs, so the handler is handed back even when the file is missing or did not
// open; a caller that must not query a closed database tests Initialized() itself, as the key test
// does. The existence check comes before the connection, so a file the build did not write is
// reported as such by its path.
std::unique_ptr<TSQLiteConnectionHandler> OpenBuilt(const std::string& File, const TDatabaseKey& Password = {}) {
  const auto path = test::ProgramFolder() / File;
  EXPECT_TRUE(std::filesystem::exists(path)) << path << " was not built";
  auto db = std::make_unique<TSQLiteConnectionHandler>(path.string(), false, Password);
  EXPECT_TRUE(db->Initialized()) << path;
  return db;
}

// Opens "select * from <Table>;" and checks that the result has every named column.
void OpenTable(TSQLiteConnectionHandler& Db, const std::string& Table, const std::vector<std::string>& Columns) {
  // The query is left open on its result, and callers walk the rows straight after this call with
  // HasData and NextData. Running another statement on the same handler before that walk would
  // take the rows away from them.
  Db.SetSQLText("select * from [" + Table + "];");
  Db.OpenQuery();
  std::set<std::string> names;
  for (int i = 0; i < Db.FieldCount(); ++i)
    names.insert(Db.GetFieldFullName(i));
  // The check goes one way: a missing column fails the test, while further columns in the table
  // are accepted.
  for (const std::string& column : Columns)
    EXPECT_TRUE(names.count(column)) << Table << " has no column " << column;
}

// The result of loadFromData is not passed on. Bytes that do not decode leave a null image of size
// 0 x 0, so callers notice a bad picture through their size comparison or through isNull.
QImage Png(const TBytes& Bytes) {
  QImage image;
  image.loadFromData(Bytes.data(), static_cast<int>(Bytes.size()), "PNG");
  return image;
}

// As with Png, a failed decode is not reported here. Callers judge the buffer by its Width and
// Height or by Empty().
TImageBuffer Jpeg(const TBytes& Bytes) {
  TImageBuffer image;
  DecodeJpeg(Bytes, image);
  return image;
}

// The values of one column over the product tables of the sample line-component catalogue,
// valve-station tables aside unless asked for.
std::set<std::string> CatalogueColumn(const std::string& Column, bool WithStations) {
  // The table names are read from the file itself, so a further product table is covered without a
  // change here. They are collected in full before the value queries start, because those run on
  // the same handler and replace the result being walked.
  auto db = OpenBuilt("PerformanceDB.db3", GetACDatabasePassword());
  db->SetSQLText("select name from sqlite_master where type = 'table' and name like 'Table%';");
  db->OpenQuery();
  std::vector<std::string> tables;
  // TableQVZ is the valve-station table. It is skipped unless WithStations is set, so its families
  // are not asked for a picture while its product IDs still count as sample products.
  for (; db->HasData(); db->NextData())
    if (WithStations || db->TextField("name") != "TableQVZ")
      tables.push_back(db->TextField("name"));
  std::set<std::string> values;
  for (const std::string& table : tables) {
    // "distinct" removes repeats within one table; the set removes those between tables.
    db->SetSQLText("select distinct [" + Column + "] from [" + table + "];");
    db->OpenQuery();
    for (; db->HasData(); db->NextData())
      values.insert(db->TextField(Column));
  }
  return values;
}

std::set<std::string> SampleFamilies() { return CatalogueColumn("ProductFamily", false); }

// The IDs are stored in upper case, so a lookup must convert its own ID with UpperCase first or it
// will miss.
std::set<std::string> SampleProductIDs() {
  std::set<std::string> ids;
  for (const std::string& id : CatalogueColumn("ProductId", true))
    ids.insert(UpperCase(id));
  return ids;
}


// Every table with its row count, for comparing two connections to the same file.
std::map<std::string, int> TableSizes(TSQLiteConnectionHandler& Db) {
  // The names are gathered first because the counts reuse the same handler. Two connections are
  // compared by table names and row counts; the contents of the rows are not compared.
  Db.SetSQLText("select name from sqlite_master where type = 'table' order by name;");
  Db.OpenQuery();
  std::vector<std::string> tables;
  for (; Db.HasData(); Db.NextData())
    tables.push_back(Db.TextField("name"));
  std::map<std::string, int> sizes;
  for (const std::string& table : tables) {
    Db.SetSQLText("select count(*) as n from [" + table + "];");
    Db.OpenQuery();
    sizes[table] = Db.IntField("n", -1);
  }
  return sizes;
}

// The program opens its two encrypted databases at every start: by the key derived from their
// passwords when the build wrote them, without the slow derivation, and by the password alone
// (a download, an older program) to the same rows.
TEST(ProgramDatabases, TheEncryptedOnesOpenByTheirDerivedKeyAloneAndByTheirPasswordAlone) {
  const struct {
    const char* File;
    TDatabaseKey Key;
  } databases[] = {{"PerformanceDB.db3", GetACDatabaseKey()}, {"CCPerformanceDB.db3", GetCCDatabaseKey()}};
  for (const auto& database : databases) {
    SCOPED_TRACE(database.File);
    // The first 16 bytes of the file are compared with the key's salt. The salt is kept as
    // hexadecimal text, so 32 digits stand for these 16 bytes.
    const std::string header = test::ReadFileBytes(test::ProgramFolder() / database.File).substr(0, 16);
    std::string salt;
    // Each pair of digits becomes one byte: "7f" gives 127, and "00" gives a zero byte that still
    // counts in the string's length. The bound i + 1 < size keeps substr from taking half a pair
    // at the end.
    for (std::size_t i = 0; i + 1 < database.Key.Salt.size(); i += 2)
      salt += static_cast<char>(std::stoi(database.Key.Salt.substr(i, 2), nullptr, 16));
    EXPECT_EQ(header, salt) << "written with the key's salt";
    // Each connection gets one part of the key: the first the derived key with an empty passphrase
    // and salt, the second the passphrase alone. If either were given both, a wrong derived key
    // could hide behind a right password, or the other way round.
    auto byKey = OpenBuilt(database.File, TDatabaseKey("", database.Key.DerivedKey, ""));
    auto byPassword = OpenBuilt(database.File, TDatabaseKey(database.Key.Passphrase));
    // OpenBuilt has already recorded the failure. Going on to the next database keeps queries off
    // a closed handler and still checks the other file.
    if (!byKey->Initialized() || !byPassword->Initialized())
      continue;
    // The lower bound on the number of tables matters: two connections that both listed nothing
    // would otherwise compare as equal.
    const std::map<std::string, int> sizes = TableSizes(*byKey);
    EXPECT_GT(sizes.size(), 3u);
    EXPECT_EQ(sizes, TableSizes(*byPassword));
  }
}

// The names are compared as an ordered list, so a missing, additional, doubled or swapped category
// fails. A picture that does not decode has size 0 x 0 and fails the 55 x 55 check, with its
// category and column in the message.
TEST(PictureDatabase, CategoryButtonsForExactlyTheTwentyCategoriesWithBothPictures) {
  auto db = OpenBuilt("PictureDB.db3");
  // The five result sets in the order the picture loader reads them, in one batch.
  db->SetSQLText("select * from CategoryPictures; select * from ProductFamilies; select * from CCCategoryPictures; "
                 "select * from CompressorTypeCombination; select * from CondensingUnitTypes;");
  db->OpenQuery();
  const std::vector<std::string> expected{
      "ControlValve", "SolenoidValve", "CheckValve", "StopValve", "QVZ", "WaterValve", "SafetyValve",
      "ExpansionElectronic", "ExpansionThermostatic", "ExpansionManual", "ExpansionFloat", "FilterStrainer",
      "FilterDrier", "BurnOutFilter", "SightGlass", "Piping", "InternalHX", "TCHighPressure", "TCGasBypass", "TCEjector"};
  std::vector<std::string> names;
  for (; db->HasData(); db->NextData()) {
    const std::string name = db->TextField("ComponentSelectionType");
    names.push_back(name);
    for (const char* column : {"IndustrialImage", "CommercialImage"}) {
      const QImage image = Png(db->StreamField(column));
      EXPECT_EQ(image.size(), QSize(55, 55)) << name << " " << column;
    }
  }
  EXPECT_EQ(names, expected) << "the button indexes hold only for these 20 rows in this order";
  // The step to the second result set comes after the category rows have been read to their end.
  // Finding a row there shows that the batch carries on past its first statement; the three sets
  // after it are not stepped through here.
  db->NextRecordSet();
  EXPECT_TRUE(db->HasData()) << "the family pictures follow in the same batch";
}

TEST(PictureDatabase, APictureForEverySampleFamily) {
  const std::set<std::string> families = SampleFamilies();
  // With an empty set the last loop of this test would check nothing and pass, so the test stops
  // here instead.
  ASSERT_FALSE(families.empty());
  auto db = OpenBuilt("PictureDB.db3");
  OpenTable(*db, "ProductFamilies", {"FamilyName", "Description", "Picture"});
  std::set<std::string> pictured;
  for (; db->HasData(); db->NextData()) {
    const std::string family = db->TextField("FamilyName");
    pictured.insert(family);
    const TImageBuffer picture = Jpeg(db->StreamField("Picture"));
    EXPECT_EQ(picture.Width, 128) << family;
    EXPECT_EQ(picture.Height, 128) << family;
    EXPECT_FALSE(db->TextField("Description").empty()) << family;
  }
  // Checked from the catalogue to the pictures: a sample family without a picture fails, while a
  // picture for a family outside the sample is allowed.
  for (const std::string& family : families)
    EXPECT_TRUE(pictured.count(family)) << "no picture for the sample family " << family;
}

TEST(PictureDatabase, CompressorButtonsCombinationsAndUnitTypes) {
  auto db = OpenBuilt("PictureDB.db3");
  OpenTable(*db, "CCCategoryPictures", {"ComponentSelectionType", "Description", "Image"});
  std::vector<std::string> categories;
  for (; db->HasData(); db->NextData()) {
    categories.push_back(db->TextField("ComponentSelectionType"));
    EXPECT_EQ(Png(db->StreamField("Image")).size(), QSize(120, 55)) << categories.back();
  }
  EXPECT_EQ(categories, (std::vector<std::string>{"Compressors", "CondensingUnits"}));

  OpenTable(*db, "CompressorTypeCombination", {"TypeCombination", "Picture"});
  std::set<int> combinations;
  for (; db->HasData(); db->NextData()) {
    const std::string name = db->TextField("TypeCombination");
    // The set holds indexes, not names. Two rows whose names lead to the same index count once, so
    // a collision brings the size below 15 even when 15 rows were read.
    combinations.insert(CompressorCombinationIndex(name));
    EXPECT_FALSE(Png(db->StreamField("Picture")).isNull()) << name;
  }
  EXPECT_EQ(combinations.size(), 15u) << "one picture for each of the 15 combinations, none overwritten";

  OpenTable(*db, "CondensingUnitTypes", {"Type", "Picture"});
  // The row must exist before its fields are read. Unlike the loops above, this part looks at the
  // first row alone.
  ASSERT_TRUE(db->HasData());
  EXPECT_EQ(db->TextField("Type"), "Condensing unit") << "the type the sample units carry";
  EXPECT_FALSE(Jpeg(db->StreamField("Picture")).Empty());
}

// Where HasSampleProducts is false, the columns are still checked but the number of rows, the
// matches and the common approval are not. Of the tables listed below, this holds for
// NQValves_Codenumbers.
struct TCodeNumberTable {
  const char* Table;
  bool HasSampleProducts;
};

TEST(CodeNumberDatabase, ATableForEveryProductGroupWhoseRowsNameSampleProducts) {
  const std::set<std::string> ids = SampleProductIDs();
  auto db = OpenBuilt("ACDataDB.db3");
  const TCodeNumberTable tables[] = {
      {"InternalHX_Codenumbers", true},   {"CheckValve_Codenumbers", true}, {"NQValves_Codenumbers", false},
      {"WKB_Codenumbers", true},          {"TXV_Codenumbers", true},        {"StopValve_Codenumbers", true},
      {"FilterDrier_Codenumbers", true}, {"BurnoutFilter_Codenumbers", true}};
  for (const TCodeNumberTable& t : tables) {
    OpenTable(*db, t.Table, {"_FrostPlannerProductID_", "Product name"});
    // The two columns named above plus at least one more. The next check wants the first column's
    // name not to start with an underscore, so the product ID column cannot stand first.
    EXPECT_GE(db->FieldCount(), 3) << t.Table;
    const std::string first = db->GetFieldFullName(0);
    EXPECT_NE(first.front(), '_') << t.Table << ": the first shown column is the code number";
    int rows = 0, matched = 0;
    std::string approval;
    bool approvalCommon = true;
    for (; db->HasData(); db->NextData(), ++rows) {
      // One cell may list several products separated by semicolons, so a single row can add more
      // than one match: a cell with two sample IDs adds 2. Each part is trimmed and put in upper
      // case to fit the set from SampleProductIDs.
      for (const std::string& id : SplitDelimited(db->TextField("_FrostPlannerProductID_"), ';', true))
        matched += ids.count(UpperCase(Trim(id))) ? 1 : 0;
      // The first row's approval is the reference. One later row with another approval turns
      // approvalCommon to false, and it stays false for the rest of the table.
      if (rows == 0)
        approval = db->TextField("Approval");
      approvalCommon = approvalCommon && SameText(db->TextField("Approval"), approval);
    }
    if (t.HasSampleProducts) {
      EXPECT_GE(rows, 2) << t.Table;
      EXPECT_GT(matched, 0) << t.Table << " names no product of the sample catalogue";
      EXPECT_TRUE(approvalCommon) << t.Table << ": the column that moves into the common values";
    }
  }
}

TEST(CodeNumberDatabase, ExpansionValvePartsProgrammeHasEveryOrderAndAFactoryAssembledValve) {
  auto db = OpenBuilt("ACDataDB.db3");
  OpenTable(*db, "TXV_Codenumbers", {"_PartProgSortOrder_", "_Assemblage_", "Product name"});
  std::map<int, int> byOrder;
  int factoryAssembled = 0;
  for (; db->HasData(); db->NextData()) {
    // The default of -1 keeps an order that cannot be read apart from order 0, which means a
    // complete valve.
    const int order = db->IntField("_PartProgSortOrder_", -1);
    ++byOrder[order];
    if (SameText(db->TextField("_Assemblage_"), "Factory assembled")) {
      ++factoryAssembled;
      EXPECT_EQ(order, 0) << "a complete valve needs no parts";
    }
  }
  // Indexing the map creates a zero entry for an order that did not occur, so a gap shows up as a
  // failed count with its number and not as an exception.
  for (int order = 0; order <= 3; ++order)
    EXPECT_GT(byOrder[order], 0) << "parts-programme order " << order;
  EXPECT_GE(factoryAssembled, 1);
}

// The code-number check of the expansion valves, with the family rules the sample is written
// for: brass valves need an orifice, large steel valves an orifice and a body, and the
// stainless family is exempt from "no code number". Every outcome must occur, so that the check
// can be tried on the sample.
std::string TXVCheckError(const std::string& Family, int Complete, int Orifice, int Body) {
  // The complete count is tested first and decides alone when it is 0: a large steel valve with
  // counts 0, 0, 0 gives "No Code number;" and not the message about orifice and body. With 1, 0,
  // 2 it gives "No Orifice Code Number;", with 1, 0, 0 the combined one.
  if (Complete == 0)
    return Family == "TXV stainless" ? "" : "No Code number;";
  if (Family == "TXV brass" && Orifice == 0)
    return "No Orifice Code Number;";
  if (Family == "TXV large steel") {
    // The combined case has to stand before the two single ones; after them it could not be
    // reached.
    if (Orifice == 0 && Body == 0)
      return "No Orifice and no Body Code Number;";
    if (Orifice == 0)
      return "No Orifice Code Number;";
    if (Body == 0)
      return "No Body Code Number;";
  }
  return "";
}

// The test works in three steps: it builds the map of valve IDs to families, wanted-refrigerant
// variants included, counts the complete, orifice and body rows for each ID in the code-number
// table, and sorts the IDs by the outcome of TXVCheckError. It then looks for one known ID under
// each outcome.
TEST(CodeNumberDatabase, ExpansionValveCheckMeetsPassingValvesAndEveryError) {
  // Valves and their wanted-refrigerant variants, as the check derives them from the catalogue.
  auto catalogue = OpenBuilt("PerformanceDB.db3", GetACDatabasePassword());
  std::map<std::string, std::string> families; // product ID (upper case) -> family
  std::vector<std::pair<std::string, std::string>> valves; // product ID, standard refrigerant
  catalogue->SetSQLText("select ProductId, ProductFamily, Refrigerant from TableTXV where FunctionCode like '%0402%';");
  catalogue->OpenQuery();
  for (; catalogue->HasData(); catalogue->NextData()) {
    families[UpperCase(catalogue->TextField("ProductId"))] = catalogue->TextField("ProductFamily");
    valves.emplace_back(catalogue->TextField("ProductId"), catalogue->TextField("Refrigerant"));
  }
  std::vector<std::pair<std::string, std::string>> wanted; // wanted, standard
  catalogue->SetSQLText("select Wanted, Standard from TXVRNumber;");
  catalogue->OpenQuery();
  for (; catalogue->HasData(); catalogue->NextData())
    wanted.emplace_back(catalogue->TextField("Wanted"), catalogue->TextField("Standard"));
  // A variant is made only where the family's usage allows the wanted refrigerant.
  std::set<std::pair<std::string, std::string>> allowed; // family, refrigerant (upper case)
  // This table has one column per refrigerant, so the refrigerant is looked up among the column
  // names. A pair of family and refrigerant is entered when the column named like the wanted
  // refrigerant holds 1; another value, or no such column, leaves the variant out.
  catalogue->SetSQLText("select * from ProductLineRefrig;");
  catalogue->OpenQuery();
  for (; catalogue->HasData(); catalogue->NextData())
    for (const auto& [want, standard] : wanted)
      for (int i = 0; i < catalogue->FieldCount(); ++i)
        if (SameText(catalogue->GetFieldFullName(i), want) && catalogue->IntField(catalogue->GetFieldFullName(i), 0) == 1)
          allowed.emplace(UpperCase(catalogue->TextField("ProductFamily")), UpperCase(want));
  // The loop runs over valves, not over families, which it adds to. So a variant made here is not
  // itself taken as the source of further variants.
  for (const auto& [id, standard] : valves)
    for (const auto& [want, standardOfWant] : wanted) {
      const std::string family = families[UpperCase(id)];
      // A variant needs a substitution that starts from this valve's own standard refrigerant,
      // leads to a different one and is allowed for the family. Replacing R404A by R448A, for
      // example, would turn TB-02-R404A-N into TB-02-R448A-N. As emplace leaves existing entries
      // alone, a valve already in the catalogue keeps its own family.
      if (SameText(standardOfWant, standard) && !SameText(want, standard) &&
          allowed.count({UpperCase(family), UpperCase(want)}))
        families.emplace(UpperCase(ReplaceAll(id, standard, want)), family);
    }
  std::set<std::string> sampleFamilies;
  for (const auto& [id, family] : families)
    sampleFamilies.insert(family);
  // TXVCheckError compares family names letter by letter. A family spelt differently would skip
  // the orifice and body rules and pass once it had a complete code number, so the names are
  // settled before any outcome is judged.
  ASSERT_EQ(sampleFamilies, std::set<std::string>({"TXV brass", "TXV large steel", "TXV stainless"}));

  auto db = OpenBuilt("ACDataDB.db3");
  OpenTable(*db, "TXV_Codenumbers", {"_PartProgSortOrder_", "_Assemblage_", "_FrostPlannerProductID_"});
  std::map<std::string, std::array<int, 3>> counts; // complete, orifice, body
  for (; db->HasData(); db->NextData()) {
    // A factory-assembled valve counts as order 0 whatever its order column says. Orders 0 and 1
    // then add to the complete count, 2 to the orifices and 3 to the bodies; a higher order gives
    // -1 and is not counted.
    const bool factory = SameText(db->TextField("_Assemblage_"), "Factory assembled");
    const int order = factory ? 0 : db->IntField("_PartProgSortOrder_", 0);
    const int kind = order <= 1 ? 0 : order == 2 ? 1 : order == 3 ? 2 : -1;
    // A part that fits several valves lists all of them in one cell and counts for each. A new ID
    // starts from three zeros, since the map's operator[] value-initialises the array.
    for (const std::string& id : SplitDelimited(db->TextField("_FrostPlannerProductID_"), ';', true))
      if (kind >= 0)
        ++counts[UpperCase(Trim(id))][static_cast<std::size_t>(kind)];
  }
  std::map<std::string, std::set<std::string>> byOutcome; // error ("" passes) -> product IDs
  for (const auto& [id, family] : families) {
    // An ID without any code-number row gets 0, 0, 0 here, which is how a valve missing from the
    // table reaches "No Code number;" or, in the stainless family, passes.
    const auto& c = counts[id];
    byOutcome[TXVCheckError(family, c[0], c[1], c[2])].insert(id);
  }
  const std::map<std::string, std::string> example = {
      {"", "TB-02-R448A-N"},
      {"No Code number;", "TL-10-R717-N"},
      {"No Orifice Code Number;", "TL-09-R134A-N"},
      {"No Body Code Number;", "TL-08-R404A-N"},
      {"No Orifice and no Body Code Number;", "TL-10-R404A-N"}};
  for (const auto& [outcome, id] : example)
    EXPECT_TRUE(byOutcome[outcome].count(id)) << "\"" << outcome << "\" should name " << id;
  EXPECT_EQ(byOutcome["No Code number;"].size(), 1u) << "only the one valve left out on purpose";
  EXPECT_TRUE(byOutcome[""].count("TS-06-R744-N")) << "an exempt valve without code numbers passes";
  EXPECT_TRUE(byOutcome[""].count("TL-07-R717-N")) << "a complete parts programme passes";
}

// Groups with a channel of 0 or more are published; NULL and negative channels are left out.
TEST(CompressorDataDatabase, BothEditionsHoldTheSamePublishedGroups) {
  std::vector<std::set<int>> published;
  for (const char* file : {"CCDataDB.db3", "CCDataDB_de.db3"}) {
    auto db = OpenBuilt(file);
    OpenTable(*db, "AttributeGroups", {"Name", "ID", "Sort_order", "Publication_channels"});
    std::set<int> ids;
    bool zero = false, null = false, negative = false;
    for (; db->HasData(); db->NextData()) {
      const bool isNull = db->FieldIsNull("Publication_channels");
      // NULL is replaced by -10, so it falls below 0 and is left out like a negative channel.
      // isNull is kept beside it because otherwise a NULL would also count as the negative case.
      const int channel = isNull ? -10 : db->IntField("Publication_channels", -10);
      null = null || isNull;
      zero = zero || (!isNull && channel == 0);
      negative = negative || (!isNull && channel < 0);
      if (channel >= 0)
        ids.insert(db->IntField("ID", -1));
    }
    // The file must contain each of the three cases. Without them, the comparison of IDs below
    // would say nothing about how NULL, negative and zero channels are treated.
    EXPECT_TRUE(zero && null && negative) << file << " should show channels 0, NULL and -1";
    published.push_back(ids);
  }
  EXPECT_EQ(published[0], published[1]);
  EXPECT_EQ(published[0], (std::set<int>{1, 2, 3, 4, 5, 6}));
}

// One edition of the compressor code-number database as the code-number screen reads it.
struct TCompressorDataEdition {
  // The packing fields stay text, so a blank quantity can be told apart from a zero.
  struct TCodeNumber {
    std::string Model, PackingFormat, PackingQuantity;
    bool Active = false;
  };
  // Attributes, Groups and SortOrders run in parallel: entry i of each belongs to the same
  // attribute, so the three must have equal counts. SpareParts is a separate list of product
  // codes.
  struct TDataRow {
    TStringList Attributes, Groups, SortOrders, SpareParts;
  };
  TAttributeGroupList Groups; // published, sorted by sort order
  std::map<std::string, TCodeNumber> Comp, Cond;
  std::map<std::string, std::vector<TDataRow>> CompData, CondData; // every row, in stored order
  std::map<std::string, std::string> SpareParts;                   // product code -> type

  // The categories the screen shows for a data row.
  std::vector<std::pair<std::string, std::vector<TAttribute>>> Categories(const TDataRow& Row) const {
    // The published groups go in before the row's strings, which are sorted into them. The
    // attributes are copied out, so the result stays valid after the local list is gone.
    TCCDataCategoryList list;
    list.FillGroups(Groups);
    list.FillFromStrings(Row.Attributes, Row.Groups, Row.SortOrders);
    std::vector<std::pair<std::string, std::vector<TAttribute>>> out;
    for (int i = 0; i < list.Count(); ++i) {
      out.emplace_back(list[i].CategoryName(), std::vector<TAttribute>{});
      for (int k = 0; k < list[i].Attributes().Count(); ++k)
        out.back().second.push_back(list[i].Attributes()[k]);
    }
    return out;
  }
  // The row the screen takes for a code number: the last one.
  const TDataRow* Data(const std::string& Code, bool Compressor) const {
    // Returns null for a code without a data row. A stored vector is never empty, since
    // ReadCompressorData creates it by adding a row, so back() has something to return. The
    // pointer leads into this edition and holds only while the edition lives and its maps are
    // unchanged.
    const auto& rows = Compressor ? CompData : CondData;
    const auto it = rows.find(Code);
    return it == rows.end() ? nullptr : &it->second.back();
  }
};

// One handler serves all the tables, so each is read to its end before the next is opened.
TCompressorDataEdition ReadCompressorData(const std::string& File) {
  TCompressorDataEdition e;
  auto db = OpenBuilt(File);
  OpenTable(*db, "AttributeGroups", {"Name", "ID", "Sort_order", "Publication_channels"});
  for (; db->HasData(); db->NextData())
    if (!db->FieldIsNull("Publication_channels") && db->IntField("Publication_channels", -10) >= 0)
      e.Groups.Add(std::make_unique<TAttributeGroup>(
          TAttributeGroup{db->TextField("Name"), db->IntField("ID", -1), db->IntField("Sort_order", 0)}));
  // Sorting comes after the last group is added, because the tests and the data rows refer to
  // groups by position.
  e.Groups.SortGroups();
  // A code number that occurred twice here would keep its last row, since the map entry is
  // assigned. The data tables below append instead, so that repeated rows remain visible.
  for (auto [table, map] : {std::pair{"CompCodeNumbers", &e.Comp}, std::pair{"CondCodeNumbers", &e.Cond}}) {
    OpenTable(*db, table, {"CodeNumber", "ModelNumber", "Packing_Format", "Packing_Quantity", "Active"});
    for (; db->HasData(); db->NextData())
      (*map)[db->TextField("CodeNumber")] = {db->TextField("ModelNumber"), db->TextField("Packing_Format"),
                                              db->TextField("Packing_Quantity"), db->IntField("Active", 0) == 1};
  }
  for (auto [table, map] : {std::pair{"CompData", &e.CompData}, std::pair{"CondData", &e.CondData}}) {
    OpenTable(*db, table, {"CodeNumber", "Attributes", "AttrGroups", "AttrSortOrder", "SpareParts"});
    for (; db->HasData(); db->NextData()) {
      TCompressorDataEdition::TDataRow row;
      row.Attributes.SetCommaText(db->TextField("Attributes"));
      row.Groups.SetCommaText(db->TextField("AttrGroups"));
      row.SortOrders.SetCommaText(db->TextField("AttrSortOrder"));
      row.SpareParts.SetCommaText(db->TextField("SpareParts"));
      (*map)[db->TextField("CodeNumber")].push_back(row);
    }
  }
  OpenTable(*db, "SpareParts", {"Component_Type_name", "Description", "Product_Code"});
  for (; db->HasData(); db->NextData())
    e.SpareParts[db->TextField("Product_Code")] = db->TextField("Component_Type_name");
  return e;
}

bool HasAttribute(const std::vector<std::pair<std::string, std::vector<TAttribute>>>& Categories,
                  const std::string& Category, const std::string& Name) {
  for (const auto& [name, attributes] : Categories)
    if (name == Category)
      for (const TAttribute& a : attributes)
        if (a.Name == Name)
          return true;
  return false;
}

bool HasCategory(const std::vector<std::pair<std::string, std::vector<TAttribute>>>& Categories,
                 const std::string& Category) {
  return std::any_of(Categories.begin(), Categories.end(), [&](const auto& c) { return c.first == Category; });
}

// Each kind of code number, technical data and spare part the code-number screen treats
// differently, in both editions, with the sample code number that stands for it.
TEST(CompressorDataDatabase, BothEditionsHoldEveryKindTheCodeNumberScreenTellsApart) {
  struct TEditionTexts {
    const char* File;
    const char* Electrical;      // the group at position 2, whose ID is 3
    const char* Sound;           // the last published group
    const char* PowerSupply;     // an attribute name of the electrical group
    const char* LockedRotor;     // left blank for a motor on a drive
    const char* TestPressureLP;  // its name as shown, the doubled backslash removed
  };
  const TEditionTexts editions[] = {
      {"CCDataDB.db3", "Electrical data", "Sound data", "Power supply", "Locked rotor current", "Max. test pressure LP"},
      {"CCDataDB_de.db3", "Elektrische Daten", "Schalldaten", "Spannungsversorgung", "Anlaufstrom",
       "Max. Prüfdruck ND"}};
  using TEdition = TCompressorDataEdition;
  // What names the case in a failure message; Holds receives the edition together with its texts,
  // so the same check runs on the English and the German file.
  struct TKind {
    const char* What;
    std::function<bool(const TEdition&, const TEditionTexts&)> Holds;
  };
  const TKind kinds[] = {
      {"an active compressor code number with its packing (1 per box, 24 per pallet)",
       [](const TEdition& e, const TEditionTexts&) {
         const auto& c = e.Comp.at("SMT-20-1");
         return c.Active && c.Model == "SMT-20" && c.PackingFormat == "1" && c.PackingQuantity == "24";
       }},
      {"an inactive code number beside an active one of the same model, without a data row",
       [](const TEdition& e, const TEditionTexts&) {
         return e.Comp.at("RVS-80-1").Active && !e.Comp.at("RVS-80-2").Active && e.Comp.at("RVS-80-2").Model == "RVS-80" &&
                e.Data("RVS-80-2", true) == nullptr;
       }},
      {"a discontinued compressor whose only code number is inactive",
       [](const TEdition& e, const TEditionTexts&) { return !e.Comp.at("SMT-15-1").Active; }},
      {"a packing quantity left blank (a tandem on its own frame)",
       [](const TEdition& e, const TEditionTexts&) {
         return e.Comp.at("TSMT-2x80-1").PackingFormat == "1" && e.Comp.at("TSMT-2x80-1").PackingQuantity.empty();
       }},
      {"a condensing unit without packing, and an inactive one",
       [](const TEdition& e, const TEditionTexts&) {
         const auto& u = e.Cond.at("QX-18-1");
         return u.Active && u.PackingFormat.empty() && u.PackingQuantity.empty() && !e.Cond.at("QX-30-1").Active;
       }},
      {"groups named by their position among the published groups, not by their ID",
       [](const TEdition& e, const TEditionTexts& t) {
         // Index 1 is the second published group, and its ID is 3. As position and ID differ,
         // taking a row's group number for an ID would put the power supply under another heading.
         return e.Groups[1].Name == t.Electrical && e.Groups[1].ID == 3 &&
                HasAttribute(e.Categories(*e.Data("SMT-20-1", true)), t.Electrical, t.PowerSupply);
       }},
      {"a blank value, dropped from its category",
       [](const TEdition& e, const TEditionTexts& t) {
         // Three parts belong together: the raw row has the name with a blank value, the
         // categories no longer show it, and SMT-20-1 does show it. The last part rules out that
         // the attribute is missing merely because its name is spelt differently.
         const auto* row = e.Data("SDC-8-1", true);
         return row->Attributes.IndexOfName(t.LockedRotor) >= 0 && Trim(row->Attributes.Value(t.LockedRotor)).empty() &&
                !HasAttribute(e.Categories(*row), t.Electrical, t.LockedRotor) &&
                HasAttribute(e.Categories(*e.Data("SMT-20-1", true)), t.Electrical, t.LockedRotor);
       }},
      {"a category whose attributes are all blank gets no tab",
       [](const TEdition& e, const TEditionTexts& t) {
         return !HasCategory(e.Categories(*e.Data("IN-45W-1", false)), t.Sound) &&
                HasCategory(e.Categories(*e.Data("QX-18-1", false)), t.Sound);
       }},
      {"names with doubled backslashes",
       [](const TEdition& e, const TEditionTexts& t) {
         const auto categories = e.Categories(*e.Data("SMT-20-1", true));
         // In the source, four backslashes stand for two in the text. The stored name must contain
         // such a pair and, once the pairs are removed, equal the shown name; the first category
         // alone is searched.
         for (const TAttribute& a : categories.front().second)
           if (a.Name.find("\\\\") != std::string::npos && ReplaceAll(a.Name, "\\\\", "") == t.TestPressureLP)
             return true;
         return false;
       }},
      {"a code number written twice: the last row has the drive among its parts",
       [](const TEdition& e, const TEditionTexts&) {
         // The first row lacks the part and the last one has it, so the check fails if Data
         // returned the first row instead of the last.
         const auto& rows = e.CompData.at("RVS-80-1");
         return rows.size() == 2 && !rows.front().SpareParts.Contains("SP-5201") &&
                e.Data("RVS-80-1", true)->SpareParts.Contains("SP-5201");
       }},
      {"a spare part the table no longer holds",
       [](const TEdition& e, const TEditionTexts&) {
         const TStringList& parts = e.Data("SMT-15-1", true)->SpareParts;
         return std::any_of(parts.begin(), parts.end(), [&](const std::string& p) { return !e.SpareParts.count(p); });
       }},
  };
  std::vector<TEdition> read;
  for (const TEditionTexts& t : editions) {
    SCOPED_TRACE(t.File);
    read.push_back(ReadCompressorData(t.File));
    // This reference points into the vector and would dangle after the next push_back, so it is
    // used within this pass of the loop only.
    const TEdition& e = read.back();
    // The test stops on a wrong count, since the next line indexes the last group.
    ASSERT_EQ(e.Groups.Count(), 6);
    EXPECT_EQ(e.Groups[e.Groups.Count() - 1].Name, t.Sound) << "the screen adds the sound values to the last group";
    for (const TKind& k : kinds) {
      SCOPED_TRACE(k.What);
      // The lookups with at() throw when a sample code is missing. holds then keeps its false, so
      // both checks below fail under the name of the case, and the remaining cases still run.
      bool holds = false;
      EXPECT_NO_THROW(holds = k.Holds(e, t));
      EXPECT_TRUE(holds);
    }
    // Every data row fills its categories (group numbers and sort orders are sound), and every
    // spare part but the withdrawn one is in the table.
    for (const auto* data : {&e.CompData, &e.CondData})
      for (const auto& [code, rows] : *data)
        for (const auto& row : rows) {
          SCOPED_TRACE(code);
          EXPECT_EQ(row.Attributes.Count(), row.Groups.Count());
          EXPECT_EQ(row.Attributes.Count(), row.SortOrders.Count());
          EXPECT_NO_THROW(e.Categories(row));
          EXPECT_FALSE(row.SpareParts.Empty());
          for (const std::string& part : row.SpareParts)
            EXPECT_TRUE(e.SpareParts.count(part) || code == "SMT-15-1") << part;
        }
  }
  // The German edition holds the same code numbers and rows, in its own words.
  ASSERT_EQ(read.size(), 2U);
  for (bool compressor : {true, false}) {
    const auto& en = compressor ? read[0].CompData : read[0].CondData;
    const auto& de = compressor ? read[1].CompData : read[1].CondData;
    // Equal sizes, together with each English code being found in the German map, mean that both
    // editions hold the same set of code numbers.
    ASSERT_EQ(en.size(), de.size());
    for (const auto& [code, rows] : en) {
      SCOPED_TRACE(code);
      ASSERT_TRUE(de.count(code));
      // The last row is compared, the one the screen takes. Group numbers and spare-part codes
      // must agree between the editions, while the attribute texts must differ; a German file that
      // merely repeated the English texts would fail there.
      EXPECT_EQ(rows.back().Groups.CommaText(), de.at(code).back().Groups.CommaText());
      EXPECT_EQ(rows.back().SpareParts.CommaText(), de.at(code).back().SpareParts.CommaText());
      EXPECT_NE(rows.back().Attributes.CommaText(), de.at(code).back().Attributes.CommaText());
    }
  }
  EXPECT_NE(read[0].SpareParts.at("SP-3001"), read[1].SpareParts.at("SP-3001"));
}

// Every code number of every sample compressor and condensing unit has its row, and every active
// one its technical data: a click on any sample product fills the code-number screen.
TEST(CompressorDataDatabase, EverySampleProductHasItsCodeNumbersAndData) {
  const TCompressorDataEdition e = ReadCompressorData("CCDataDB.db3");
  auto products = OpenBuilt("CCPerformanceDB.db3", GetCCDatabasePassword());
  for (const auto& [table, compressor] : {std::pair{"Compressors", true}, std::pair{"CondensingUnits", false}}) {
    products->SetSQLText(std::string("select Model_Number, CodeNumbers from ") + table + ";");
    products->OpenQuery();
    int seen = 0;
    for (; products->HasData(); products->NextData()) {
      TStringList codes;
      codes.SetCommaText(products->TextField("CodeNumbers"));
      for (const std::string& code : codes) {
        SCOPED_TRACE(products->TextField("Model_Number") + " " + code);
        ++seen;
        const auto& numbers = compressor ? e.Comp : e.Cond;
        // The test ends at the first unknown code number, because at() below would throw on it.
        ASSERT_TRUE(numbers.count(code));
        EXPECT_EQ(numbers.at(code).Model, products->TextField("Model_Number"));
        // An inactive code number may have no data row, as RVS-80-2 does. An active one must have
        // one, and this is asserted before the pointer is used.
        if (numbers.at(code).Active) {
          const TCompressorDataEdition::TDataRow* row = e.Data(code, compressor);
          ASSERT_NE(row, nullptr);
          EXPECT_GE(e.Categories(*row).size(), 4U);
        }
      }
    }
    // Guards against an empty product table or empty CodeNumbers, with which the loops above would
    // check nothing.
    EXPECT_GT(seen, 10) << table;
  }
}

// The German technical data names a unit's series as the German condensing-unit grid does (the
// catalogue's series through its German entry): "Außenaufstellung" on both, not "Outdoor" on the
// data page beside "Außenaufstellung" in the grid.
TEST(CompressorDataDatabase, TheGermanDataNamesEachUnitsSeriesAsTheGridShowsIt) {
  const TCompressorDataEdition german = ReadCompressorData("CCDataDB_de.db3");
  auto products = OpenBuilt("CCPerformanceDB.db3", GetCCDatabasePassword());
  products->SetSQLText("select Model_Number, CodeNumbers, ProductRange from CondensingUnits;");
  products->OpenQuery();
  // The guard must live as long as CatalogueText is called, so it stands outside the loop. Its
  // destructor puts back the earlier hook and language for the tests that follow.
  const test::TShownLanguage shown("de");
  std::set<std::string> series;
  for (; products->HasData(); products->NextData()) {
    TStringList codes;
    codes.SetCommaText(products->TextField("CodeNumbers"));
    // Code numbers without a German data row are passed over here; that active ones have a row is
    // the business of the previous test.
    for (const std::string& code : codes)
      if (const TCompressorDataEdition::TDataRow* row = german.Data(code, false)) {
        SCOPED_TRACE(products->TextField("Model_Number") + " " + code);
        const std::string range = products->TextField("ProductRange");
        series.insert(range);
        // The two sides come from different places: the German data file, and the series of the
        // performance catalogue put into German. They match only when both use the same wording.
        EXPECT_EQ(row->Attributes.Value("Baureihe"), CatalogueText(range));
      }
  }
  EXPECT_TRUE(series.count("Outdoor") && series.count("Quellix Plus new generation"))
      << "the sample units include series whose German name differs";
}

struct TNewsRow {
  const char* Version;
  const char* Header;
  bool HasImage;
  bool HasDetails;
  int SortOrder; // -1: NULL
};

// Every item read back as stored, NULL picture, NULL order and empty text included: the releases
// are chosen so that numeric and text order differ (2.1.2.267 / 2.1.2.68, 2.10.0.1 / 2.9.9.300).
TEST(NewsDatabase, EveryItemReadsBackWithItsNullCases) {
  const TNewsRow expected[] = {
      {"2.0.0.500", "Valve stations & evaporator applications", false, true, 2},
      {"2.0.0.500", "Line selection with code numbers", true, true, 1},
      {"1.9.2.61", "Compressor data in your language", true, true, -1},
      {"2.1.2.267", "Quick selection of valve stations", true, true, 2},
      {"2.1.2.267", "Code numbers for expansion valve parts", true, true, -1},
      {"2.1.2.68", "Faster start", true, true, 1},
      {"2.10.0.1", "Transcritical CO2 plants", false, true, 1},
      {"2.9.9.300", "Houses & modules in one picture", true, false, 1},
      {"1.0.0.16", "First release", true, true, 1}};
  auto db = OpenBuilt("NewsDB.db3");
  OpenTable(*db, "SplashNews", {"Version", "Image", "Header", "Details", "SortOrder"});
  std::size_t row = 0;
  for (; db->HasData(); db->NextData(), ++row) {
    // Stops before an additional row would index past the end of the array. The count after the
    // loop catches the opposite case, too few rows.
    ASSERT_LT(row, std::size(expected)) << "more items than written";
    const TNewsRow& e = expected[row];
    SCOPED_TRACE(e.Header);
    EXPECT_EQ(db->TextField("Version"), e.Version);
    EXPECT_EQ(db->TextField("Header"), e.Header);
    // All four parts start at -1, so the check of build shows that the parser got as far as the
    // last number of the version.
    int major = -1, minor = -1, release = -1, build = -1;
    ParseVersionString(db->TextField("Version"), major, minor, release, build);
    EXPECT_GE(build, 0);
    EXPECT_EQ(!db->FieldIsNull("Image"), e.HasImage);
    if (e.HasImage) {
      EXPECT_EQ(Png(db->StreamField("Image")).size(), QSize(140, 140));
    }
    EXPECT_EQ(!db->TextField("Details").empty(), e.HasDetails);
    // A sort order of -1 in the array must be NULL in the table and read as 0 through the default,
    // which std::max produces: max(-1, 0) is 0. Stored orders of 1 and 2 are compared unchanged.
    EXPECT_EQ(db->FieldIsNull("SortOrder"), e.SortOrder < 0);
    EXPECT_EQ(db->IntField("SortOrder", 0), std::max(e.SortOrder, 0)) << "a NULL order reads as 0";
  }
  EXPECT_EQ(row, std::size(expected));
}

TEST(HelpDocuments, BothAreMultiPagePdfFiles) {
  for (const char* name :
       {"Dimensioning mass flow in hot gas defrost lines.pdf", "Cold Room Calculation and Component Selection.pdf"}) {
    const std::string bytes = test::ReadFileBytes(test::ProgramFolder() / name);
    ASSERT_GT(bytes.size(), 1000u) << name << " was not written";
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-") << name;
    std::size_t pages = 0;
    // The pages are counted by searching the raw bytes. "/Type /Page" is also the start of "/Type
    // /Pages", the node that groups pages, so a hit whose 12 characters spell the longer form adds
    // 0. One such node and two pages give three hits and a count of 2. This relies on page objects
    // stored uncompressed with exactly this spacing.
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
      pages += bytes.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    EXPECT_GE(pages, 2u) << name;
  }
}

} // namespace
} // namespace fp
