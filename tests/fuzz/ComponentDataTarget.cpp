// One file of a component-data folder as someone may hand it over (edited in a spreadsheet, cut
// by a copy, from another build): the catalogue either refuses the folder with
// ECatalogueLoadError and stays as it was, or takes it in, and what it then writes reads back to
// the very same files. The first byte of an input chooses which of the folder's files it is; the
// rest is that file's text.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <utility>
#include <memory>

#include "FuzzTargets.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "catalogue/UComponentDataFiles.h"
#include "catalogue/UComponentDataProducts.h"
#include "common/TestSupport.h"
#include "model/UUserInteraction.h"
#include "properties/CStringList.h"

namespace fp::fuzz {

namespace {

namespace fs = std::filesystem;

constexpr int NumFiles = NumProductFiles + NumSectionFiles;

std::string FileName(int Index) {
  const std::string_view name = Index < NumProductFiles
                                    ? ProductFileNames()[static_cast<std::size_t>(Index)]
                                    : SectionFileNames()[static_cast<std::size_t>(Index - NumProductFiles)];
  return std::string(name) + ".csv";
}

// Messages of the reader (a default-value row of the wrong width) are not shown while fuzzing.
class TSilentInteraction : public IUserInteraction {
public:
  void Notify(TMessageKind, const std::string&, const std::string&) override {}
  bool Ask(TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&,
             int SafeChoice) override {
    return SafeChoice;
  }
};

std::string Folder(const std::string& Name) { return ScratchFolder() + "/componentdata-" + Name; }

// What a catalogue writes, file by file, without writing it.
std::vector<std::pair<std::string, std::vector<std::string>>> Texts(const TPerformanceDB& DB) {
  return ComponentDataFileTexts(DB).Files;
}

std::vector<std::string> ProductRow(std::string_view File, const std::map<std::string, std::string>& Cells) {
  int index = 0;
  while (ProductFileNames()[static_cast<std::size_t>(index)] != File)
    ++index;
  const std::vector<std::string> header = SplitDataRow(ProductFileHeader(index));
  std::vector<std::string> fields(header.size());
  for (std::size_t i = 0; i < header.size(); ++i)
    if (const auto cell = Cells.find(header[i]); cell != Cells.end())
      fields[i] = cell->second;
  return fields;
}

// A small catalogue with a product of several files and a few reference rows: the catalogue in
// use while an input is read, and the source of the seeds.
void MakeFolder(const std::string& Folder) {
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  const auto write = [&](const std::string& Name, const std::string& Text) {
    test::WriteFileBytes(fs::path(Folder) / Name, Text);
  };
  const auto file = [&](std::string_view Name, std::vector<std::map<std::string, std::string>> Rows) {
    int index = 0;
    while (ProductFileNames()[static_cast<std::size_t>(index)] != Name)
      ++index;
    std::string text = ProductFileHeader(index) + "\r\n";
    for (const auto& cells : Rows)
      text += JoinDataRow(ProductRow(Name, cells)) + "\r\n";
    write(std::string(Name) + ".csv", text);
  };
  file("Solenoid", {{{"ProductId", "SV 15"}, {"ProductFamily", "Solenoid valves, brass"}, {"FunctionCode", "0101"},
                     {"NS_mm_1", "15"}, {"Kv100", "3.2"}, {"MaxP", "45"}, {"MinT", "-40"}}});
  file("Control", {{{"ProductId", "REG 20"}, {"ProductFamily", "Control valves"}, {"FunctionCode", "0301"},
                    {"Kv100", "5.5"}, {"Hmin", "0.1"}, {"MaxTurn", "8"}}});
  file("SteelReducer", {{{"ProductId", "R 25x20"}, {"ProductFamily", "Steel fittings"}, {"FunctionCode", "2203"},
                         {"NS_mm_1", "25"}, {"NS_mm_2", "20"}, {"OD_1", "33.7"}, {"OD_2", "26.9"}}});
  file("QVZ", {{{"ProductId", "H 40"}, {"ProductFamily", "QVZ House"}, {"FunctionCode", "0500;0501"},
                {"Kv100", "30"}}});
  write("TXVRNumbers.csv", "Wanted,Standard\r\nR449A,R404A\r\n");
  write("QVZHouses.csv", "House,NumPorts,FixedPorts,M1fixed,M2fixed,M3fixed,M4fixed,M5fixed,M6fixed\r\n"
                         "H 40,4,0,,,,,,\r\n");
  write("Refrigerants.csv", "Refrigerant,PopularName,Flammable,Type,SafetyClass,k1_drying,k2_drying,"
                            "Max_ppm_Water_1,Temperature_1,Max_ppm_Water_2,Temperature_2,Initial_ppm_ARI,"
                            "Final_ppm_ARI,Adsorbed_ppm_ARI,GWP\r\nR717,Ammonia,Yes,NH3,B2L,,,,,,,,,,0\r\n");
  write("VarnoltLanguages.csv", "en\r\nde\r\n");
}

TPerformanceDB& CatalogueInUse() {
  static TPerformanceDB catalogue;
  return catalogue;
}

const std::vector<std::pair<std::string, std::vector<std::string>>>& Before() {
  static const auto texts = Texts(CatalogueInUse());
  return texts;
}

} // namespace

std::string PrepareComponentData() {
  static TSilentInteraction silent;
  static bool prepared = false;
  if (!prepared) {
    SetUserInteraction(&silent);
    MakeFolder(Folder("original"));
    CatalogueInUse().LoadDatabaseFromCSV(Folder("original"));
    // Every list's file, so that loading it restores every list.
    TStringList paths;
    CatalogueInUse().SaveDatabaseToCSV(Folder("before"), paths);
    Before();
    prepared = true;
  }
  return {};
}

void RunComponentData(std::string_view Input) {
  const int index = Input.empty() ? 0 : static_cast<unsigned char>(Input.front()) % NumFiles;
  const std::string text(Input.empty() ? Input : Input.substr(1));
  const std::string folder = Folder("input");
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (FileName(index) != "TXVRNumbers.csv")
    test::WriteFileBytes(fs::path(folder) / "TXVRNumbers.csv", "Wanted,Standard\r\n");
  test::WriteFileBytes(fs::path(folder) / FileName(index), text);
  try {
    CatalogueInUse().LoadDatabaseFromCSV(folder);
  } catch (const ECatalogueLoadError& refusal) {
    EXPECT_FALSE(std::string(refusal.what()).empty());
    EXPECT_TRUE(Texts(CatalogueInUse()) == Before()) << "a refused file changed the catalogue: " << refusal.what();
    return;
  }
  // Taken in: what the catalogue writes reads back to the same files.
  const auto saved = Texts(CatalogueInUse());
  // The very texts the save writes, written without its flush to disk (which would make the
  // replay slow): each line ended by CR LF.
  fs::remove_all(Folder("saved"));
  fs::create_directories(Folder("saved"));
  for (const auto& [name, lines] : saved) {
    std::string text;
    for (const std::string& line : lines)
      text += line + "\r\n";
    test::WriteFileBytes(fs::path(Folder("saved")) / (name + ".csv"), text);
  }
  TPerformanceDB again;
  try {
    again.LoadDatabaseFromCSV(Folder("saved"));
  } catch (const ECatalogueLoadError& refusal) {
    ADD_FAILURE() << "the saved files are refused: " << refusal.what();
  }
  EXPECT_TRUE(Texts(again) == saved) << "the files change when read and written again";
  // Back to the catalogue in use: its full set of files replaces every list.
  CatalogueInUse().LoadDatabaseFromCSV(Folder("before"));
}

std::vector<TSeed> ComponentDataSeeds() {
  MakeFolder(Folder("seeds"));
  std::vector<TSeed> seeds;
  for (int i = 0; i < NumFiles; ++i) {
    const fs::path file = fs::path(Folder("seeds")) / FileName(i);
    if (fs::exists(file))
      seeds.push_back({FileName(i), std::string(1, static_cast<char>(i)) + test::ReadFileBytes(file)});
  }
  return seeds;
}

} // namespace fp::fuzz
