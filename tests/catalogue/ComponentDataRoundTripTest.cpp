// The sample catalogue that the build writes travels through every written form and comes back
// the same: component-data files (text and scrambled), the catalogue read from them, a new
// database written from that catalogue and the catalogue read from it. A reload from files
// leaves no part of the catalogue pointing at a product of the catalogue it replaced, and a
// damaged file leaves the catalogue as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/RecordingInteraction.h"
#include "common/TestSupport.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "catalogue/UComponentDataFiles.h"
#include "equations/CEjector.h"
#include "equations/CSafetyValve.h"
#include "equations/CSVLossElement.h"
#include "model/CConnector.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/CStringList.h"
#include "properties/UText.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// Every file of a folder by name with its bytes.
std::map<std::string, std::string> FolderContent(const fs::path& Folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder))
    files[entry.path().filename().string()] = test::ReadFileBytes(entry.path());
  return files;
}

// The files of a folder with the extension of the other variant, to compare ".bin" with ".csv".
std::map<std::string, std::string> Renamed(std::map<std::string, std::string> Files, const std::string& From,
                                           const std::string& To) {
  std::map<std::string, std::string> renamed;
  for (auto& [name, bytes] : Files)
    renamed[name.substr(0, name.size() - From.size()) + To] = std::move(bytes);
  return renamed;
}

// What each catalogue holds as class and ID, in any order.
std::multiset<std::string> ProductKeys(const TPerformanceDB& DB) {
  std::multiset<std::string> keys;
  for (const auto& product : DB.AllComponents())
    keys.insert(product->ClassName() + " " + product->ProductID());
  return keys;
}

// The rows of a file in sorted order, the header first.
std::vector<std::string> SortedRows(const std::string& Text) {
  std::vector<std::string> rows = SplitLines(Text);
  if (!rows.empty())
    std::sort(rows.begin() + 1, rows.end());
  return rows;
}

// The same files with the same bytes. A catalogue read from the database keeps the refrigerants
// in the database's order, one read from files sorts them: with FromDatabase the refrigerant
// rows may stand in another order.
void ExpectSameFolders(const std::map<std::string, std::string>& Expected,
                       const std::map<std::string, std::string>& Actual, bool FromDatabase = false) {
  ASSERT_EQ(Expected.size(), Actual.size());
  for (const auto& [name, bytes] : Expected) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Actual.count(name), 1U);
    if (FromDatabase && name.starts_with("Refrigerants."))
      EXPECT_EQ(SortedRows(bytes), SortedRows(Actual.at(name)));
    else
      EXPECT_EQ(bytes, Actual.at(name));
  }
}

class ComponentDataRoundTrip : public ::testing::Test {
protected:
  void SetUp() override {
    ResetModelSettings();
    ResetPerformanceDB();
    const fs::path file = test::BuiltFile("PerformanceDB.db3");
    InstallPerformanceDBProviders();
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file.string()));
    LinkAndPrepare(GetPerformanceDB());
  }
  void TearDown() override {
    ResetPerformanceDB();
    ResetModelSettings();
  }

  static void LinkAndPrepare(TPerformanceDB& DB) {
    DB.ConnectQVZ();
    DB.ConnectSafety();
    DB.SortOutConnections();
    DB.PrepareEjectorData(false);
  }

  // Saves the catalogue as text files into a new sub-folder and answers its content.
  std::map<std::string, std::string> SavedCSV(const TPerformanceDB& DB, const std::string& Name) {
    TStringList files;
    EXPECT_TRUE(DB.SaveDatabaseToCSV((Folder / Name).string(), files));
    return FolderContent(Folder / Name);
  }

  TPerformanceDB& DB() { return GetPerformanceDB(); }

  test::TempDir Folder;
  test::TRecordingInteraction Interaction;
  TScopedUserInteraction Scope{Interaction};
};

TEST_F(ComponentDataRoundTrip, FilesBinFilesAndANewDatabaseBringTheSameCatalogueBack) {
  TStringList paths;
  ASSERT_TRUE(DB().SaveDatabaseToCSV((Folder / "csv").string(), paths));
  EXPECT_TRUE(Interaction.Messages.empty()) << "every product has a file: " << Interaction.Messages.front();
  ASSERT_EQ(paths.Count(), NumProductFiles + NumSectionFiles);
  for (int i = 0; i < paths.Count(); ++i) {
    const std::string_view name = i < NumProductFiles ? ProductFileNames()[static_cast<std::size_t>(i)]
                                                      : SectionFileNames()[static_cast<std::size_t>(i - NumProductFiles)];
    EXPECT_EQ(fs::path(paths[i]).filename().string(), std::string(name) + ".csv");
  }
  const std::map<std::string, std::string> original = FolderContent(Folder / "csv");

  // Text files -> catalogue -> text files.
  TPerformanceDB fromCSV;
  ASSERT_TRUE(fromCSV.LoadDatabaseFromCSV((Folder / "csv").string()));
  EXPECT_EQ(ProductKeys(fromCSV), ProductKeys(DB()));
  EXPECT_EQ(fromCSV.SafetyValves().Count(), DB().SafetyValves().Count());
  EXPECT_EQ(fromCSV.ComboValves().Count(), DB().ComboValves().Count());
  EXPECT_EQ(fromCSV.MaxPtsInEjectorMotiveEnvelope(), DB().MaxPtsInEjectorMotiveEnvelope());
  const std::map<std::string, std::string> fromFiles = SavedCSV(fromCSV, "csv2");
  ExpectSameFolders(original, fromFiles, true);

  // Scrambled files: other bytes (the language list aside), the same catalogue.
  TStringList binPaths;
  ASSERT_TRUE(fromCSV.SaveDatabaseToBin((Folder / "bin").string(), binPaths));
  const std::map<std::string, std::string> scrambled = Renamed(FolderContent(Folder / "bin"), ".bin", ".csv");
  for (const auto& [name, bytes] : original) {
    SCOPED_TRACE(name);
    if (name == "VarnoltLanguages.csv") {
      EXPECT_EQ(scrambled.at(name), bytes);
    } else {
      EXPECT_NE(scrambled.at(name), bytes);
    }
  }
  TPerformanceDB fromBin;
  ASSERT_TRUE(fromBin.LoadDatabaseFromBin((Folder / "bin").string()));
  ExpectSameFolders(fromFiles, SavedCSV(fromBin, "csv3"));

  // Catalogue -> new database -> catalogue.
  const std::string database = (Folder / "Written.db3").string();
  ASSERT_TRUE(TPerformanceDBSQLiteLoader().CreatePerformanceDB(database, fromBin));
  EXPECT_FALSE(fs::exists(database + ".writing"));
  ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(database, ""));
  LinkAndPrepare(DB());
  EXPECT_EQ(ProductKeys(DB()), ProductKeys(fromBin));
  ExpectSameFolders(fromFiles, SavedCSV(DB(), "csv4"));
  EXPECT_TRUE(Interaction.Messages.empty()) << "every product has a table: " << Interaction.Messages.front();
}

TEST_F(ComponentDataRoundTrip, ADecimalCommaChangesNoNumber) {
  const std::map<std::string, std::string> original = SavedCSV(DB(), "point");
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string restore = previous == nullptr ? "C" : previous;
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  const TFormatSettings saved = ProgramFormatSettings();
  ProgramFormatSettings().DecimalSeparator = ',';
  ProgramFormatSettings().ThousandSeparator = '.';
  ProgramFormatSettings().ListSeparator = ';';
  std::map<std::string, std::string> comma;
  TPerformanceDB loaded;
  const bool read = loaded.LoadDatabaseFromCSV((Folder / "point").string());
  if (read)
    comma = SavedCSV(loaded, "comma");
  ProgramFormatSettings() = saved;
  std::setlocale(LC_ALL, restore.c_str());
  ASSERT_TRUE(read);
  ExpectSameFolders(original, comma, true);
}

// Every reference the catalogue holds to a product names a product of its own product list.
void ExpectLinkedToOwnProducts(TPerformanceDB& DB) {
  std::set<const TACComponent*> own;
  for (const auto& product : DB.AllComponents())
    own.insert(product.get());
  const auto expectOwn = [&](const TACComponent* Product, const std::string& What) {
    if (Product != nullptr) {
      EXPECT_TRUE(own.contains(Product)) << What;
      // Reading through the reference is what a freed product would fail on under the sanitizers.
      EXPECT_FALSE(Product->ProductID().empty()) << What;
    }
  };
  for (int i = 0; i < DB.QVZHouses().Count(); ++i)
    expectOwn(DB.QVZHouses()[i]->Component(), "house " + DB.QVZHouses()[i]->HouseName());
  for (int i = 0; i < DB.QVZModules().Count(); ++i)
    expectOwn(DB.QVZModules()[i]->ModuleComponent(), "module " + DB.QVZModules()[i]->ProductID());
  for (int i = 0; i < DB.SafetyValves().Count(); ++i)
    expectOwn(DB.SafetyValves()[i], "safety valve");
  for (const TSVChangeoverValve* valve : DB.ChangeOverValves())
    expectOwn(valve, "changeover valve");
  for (int i = 0; i < DB.ComboValves().Count(); ++i) {
    expectOwn(DB.ComboValves()[i].SafetyAndChangeover, "combination");
    expectOwn(DB.ComboValves()[i].SafetyValve, "combination's safety valve");
    expectOwn(DB.ComboValves()[i].ChangeOver, "combination's changeover valve");
  }
  int references = 0;
  for (const auto& product : DB.AllComponents())
    for (int c = 0; c < product->ComponentConnections().Count(); ++c) {
      const TComponentConnection& connection = product->ComponentConnections()[c];
      for (const TConnectionData* end : {&connection.Inlet(), &connection.Outlet()}) {
        expectOwn(end->Reference, "connection of " + product->ProductID());
        references += end->Reference != nullptr ? 1 : 0;
      }
    }
  EXPECT_GT(references, 0);
  for (TMultiEjector* ejector : DB.EjectorProducts())
    expectOwn(ejector, "ejector");
}

TEST_F(ComponentDataRoundTrip, AReloadLinksEverythingToTheNewProducts) {
  TStringList paths;
  ASSERT_TRUE(DB().SaveDatabaseToCSV((Folder / "csv").string(), paths));
  const int houses = DB().QVZHouses().Count();
  const int modules = DB().QVZModules().Count();
  const std::size_t quickSelect = DB().QVZPredefined().Count() > 0 ? DB().QVZPredefined()[0]->QuickSelect().size() : 0;

  ASSERT_TRUE(DB().LoadDatabaseFromCSV((Folder / "csv").string()));
  ExpectLinkedToOwnProducts(DB());
  if (DB().QVZPredefined().Count() > 0) {
    EXPECT_EQ(DB().QVZPredefined()[0]->QuickSelect().size(), quickSelect) << "linking again adds nothing";
  }

  // Without their files the station lists keep what they held, linked to the new products.
  fs::remove(Folder / "csv" / "QVZHouses.csv");
  fs::remove(Folder / "csv" / "QVZModules.csv");
  ASSERT_TRUE(DB().LoadDatabaseFromCSV((Folder / "csv").string()));
  EXPECT_EQ(DB().QVZHouses().Count(), houses);
  EXPECT_EQ(DB().QVZModules().Count(), modules);
  ExpectLinkedToOwnProducts(DB());
}

TEST_F(ComponentDataRoundTrip, ADamagedFileRefusesTheLoadWithFileAndLineAndKeepsTheCatalogue) {
  const std::map<std::string, std::string> before = SavedCSV(DB(), "good");
  // A row of the header's width with Cell as its sixth field, inserted as line 2.
  const auto insertRow = [](const std::string& Text, const std::string& Cell, int ExtraFields) {
    const std::size_t headerEnd = Text.find("\r\n");
    const std::size_t width = SplitDataRow(Text.substr(0, headerEnd)).size();
    std::vector<std::string> fields(width + static_cast<std::size_t>(ExtraFields));
    fields[0] = "X1";
    fields[1] = "Family";
    fields[5] = Cell;
    return Text.substr(0, headerEnd + 2) + JoinDataRow(fields) + "\r\n" + Text.substr(headerEnd + 2);
  };
  struct TCase {
    const char* File;
    std::function<std::string(const std::string&)> Damage;
    bool Cut;
    const char* Reason;
  };
  const TCase cases[] = {
      {"SteelPipe.csv", [](const std::string& T) { return T.substr(0, T.size() - 7); }, true,
       "cut inside its last row"},
      {"Refrigerants.csv", [&](const std::string& T) { return insertRow(T, "1", 1); }, false,
       "a row with a field too many"},
      {"Check.csv", [&](const std::string& T) { return insertRow(T, "1.2.3", 0); }, false,
       "a number that does not read"},
      {"QVZHouses.csv", [&](const std::string& T) { return insertRow(T, "\"open", 0); }, false,
       "a quoted field left open"},
      // The pairs are kept as "wanted=standard": such a row would be written back as another one.
      {"TXVRNumbers.csv", [](const std::string& T) { return "Wanted,Standard\r\n=R449A,R404A\r\n" + T.substr(17); },
       false, "a wanted refrigerant holding \"=\""},
      {"TXVRNumbers.csv", [](const std::string& T) { return "Wanted,Standard\r\n ,R404A\r\n" + T.substr(17); }, false,
       "an empty wanted refrigerant"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Reason);
    fs::remove_all(Folder / "bad");
    fs::copy(Folder / "good", Folder / "bad");
    const std::string damaged = c.Damage(test::ReadFileBytes(Folder / "bad" / c.File));
    test::WriteFileBytes(Folder / "bad" / c.File, damaged);
    int line = 2;
    if (c.Cut)
      line = static_cast<int>(SplitLines(damaged).size());
    try {
      DB().LoadDatabaseFromCSV((Folder / "bad").string());
      ADD_FAILURE() << "the damaged file was read";
    } catch (const ECatalogueLoadError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.File), std::string::npos) << message;
      EXPECT_NE(message.find(", line " + std::to_string(line) + ":"), std::string::npos) << message;
    }
    ExpectSameFolders(before, SavedCSV(DB(), "after"));
    fs::remove_all(Folder / "after");
  }
}

} // namespace
} // namespace fp
