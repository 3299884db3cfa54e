/*
 * Builds the state on disk that session tests start from: a small SQLite database with a chosen
 * version, and a set of user folders handed out as a TFolderEnvironment.
 */
#include "SessionTestSupport.h"

#include "model/CSQLiteConnectionHandler.h"

namespace fp::test {

void MakeDatabase(const std::filesystem::path& File, int Version, const TDatabaseKey& Password) {
  // SQLite creates a missing database file but not a missing folder.
  std::filesystem::create_directories(File.parent_path());
  TSQLiteConnectionHandler db(File.string(), true, Password);
  db.AddSQL("CREATE TABLE Products (ProductID TEXT, Capacity REAL);");
  db.AddSQL("INSERT INTO Products VALUES ('Valve 10', 12.5);");
  db.ExecSQL();
  db.SetDatabaseVersion(Version);
}

// The paths are built from Root, so Root must stay declared before them in the struct.
TUserFolders::TUserFolders()
    : Program(Root / "program"), Config(Root / "config"), Data(Root / "data"), Documents(Root / "documents") {
  for (const auto& folder : {Program, Config, Data, Documents})
    std::filesystem::create_directories(folder);
}

TFolderEnvironment TUserFolders::Environment() const {
  TFolderEnvironment env;
  env.Home = Root.Path().string();
  env.ConfigHome = Config.string();
  env.DataHome = Data.string();
  env.DocumentsDir = Documents.string();
  env.ProgramDir = Program.string();
  return env;
}

} // namespace fp::test
