#pragma once
// What the running program is and where it keeps its files: its version, the user's settings
// folder (where the session, unit sets, favourites and the program ini lie), the documents folder
// that projects go to, the data folder that downloaded database updates go to, and the program
// folder with the databases that came with it. Beside it three file tests: can the settings
// folder be written, what kind of file is this, and is a file in use by someone else.

#include <memory>
#include <string>
#include <string_view>

namespace fp {

// The version facts of a program: what a Windows build read from its version resource, here
// compiled in from the project version.
struct TVersionResource {
  std::string FileVersion;
  std::string CompanyName;
  std::string ProductName;
  std::string Comments;
  std::string Package;

  // The facts of this build.
  static TVersionResource Built();
};

class TProductVersionInfo {
public:
  // DecimalSeparator joins the display version (the locale's).
  explicit TProductVersionInfo(const TVersionResource& Resource, char DecimalSeparator = '.');

  const std::string& BuildVersion() const { return FBuildVersion; }
  int VerMajor() const { return FVerMajor; }
  int VerMinor() const { return FVerMinor; }
  int VerRelease() const { return FVerRelease; }
  int VerBuild() const { return FVerBuild; }
  const std::string& DisplayVersion() const { return FDisplayVersion; }
  double Version() const { return FVersion; }
  const std::string& CompanyName() const { return FCompanyName; }
  const std::string& ProductName() const { return FProductName; }
  const std::string& Comments() const { return FComments; }
  const std::string& Package() const { return FPackage; }
  const std::string& ProductFileName() const { return FProductFileName; }
  const std::string& ApplicationTitle() const { return FApplicationTitle; }

protected:
  std::string FBuildVersion;
  int FVerMajor = 0;
  int FVerMinor = 0;
  int FVerRelease = 0;
  int FVerBuild = 0;
  std::string FDisplayVersion;
  double FVersion = 0;
  std::string FCompanyName;
  std::string FProductName;
  std::string FComments;
  std::string FPackage;
  std::string FProductFileName;
  std::string FApplicationTitle;
};

// The user's base folders after the XDG base-directory rules. Each is an absolute path without
// a trailing "/"; an empty one is found by the rules.
struct TFolderEnvironment {
  std::string Home;
  std::string ConfigHome;    // $XDG_CONFIG_HOME, else Home/.config
  std::string DataHome;      // $XDG_DATA_HOME, else Home/.local/share
  std::string DocumentsDir;  // $XDG_DOCUMENTS_DIR, else the user-dirs.dirs entry, else Home/Documents
  std::string ProgramDir;    // the program folder (GetProgramFolder)

  // The folders of this process's user and environment.
  static TFolderEnvironment FromProcess();
  // Fills what is empty by the rules (relative XDG values are ignored, as the rules say).
  void Resolve();
};

class TProductVersionHandler : public TProductVersionInfo {
public:
  explicit TProductVersionHandler(const TVersionResource& Resource = TVersionResource::Built(),
                                  TFolderEnvironment Environment = TFolderEnvironment::FromProcess());
  virtual ~TProductVersionHandler() = default;

  // Folders, each ending in "/". With CreateDirs (the default) a folder is created when it is
  // first asked for; one that cannot be created is answered all the same (the writability test
  // of the settings folder finds it out).
  virtual std::string AppDataDir();
  std::string CompanyAppDataDir();
  std::string PackageAppDataDir();
  std::string ProductAppDataDir();
  virtual std::string DocDir();
  std::string CompanyDocDir();
  std::string ProductDocDir();
  // The user's data folder for this product: downloaded database updates live here, because the
  // program folder may be read-only once installed.
  std::string ProductDataDir();
  // The program folder; never created.
  std::string PFDir() const;

  // ProductAppDataDir + ProductFileName + ".ini".
  std::string IniFileName();
  // The ini name with another extension (".session", ".qvzfav", ".unitsets").
  std::string SettingsFileName(std::string_view Extension);
  // PFDir + ProductFileName + ".pdf".
  std::string HelpFileName() const;
  // Whether the ini file exists, asked without creating folders.
  bool IniFileExits() const;

  const std::string& PackageStr() const { return FPackageStr; }
  bool CreateDirs() const { return FCreateDirs; }
  void SetCreateDirs(bool Value) { FCreateDirs = Value; }
  const TFolderEnvironment& Environment() const { return FEnvironment; }

private:
  std::string Folder(std::string& Cache, const std::string& Path);

  TFolderEnvironment FEnvironment;
  std::string FPackageStr;
  bool FCreateDirs = true;
  std::string FAppData, FCompanyAppData, FPackageAppData, FProductAppData;
  std::string FDoc, FCompanyDoc, FProductDoc, FProductData;
};

// The process-wide handler, made on first use from this build and the process's folders.
TProductVersionHandler& ProductVersionHandler();
// Replaces the process-wide handler (nullptr: the next use makes a new one). For tests and for a
// start-up that fixes the folders itself.
void ResetProductVersionHandler(std::unique_ptr<TProductVersionHandler> Handler = nullptr);

// True when a new file can be created in Folder: one is made with a fresh name and removed.
bool IsFolderWritable(const std::string& Folder);

// The kind letters of a file: "D" folder, "H" hidden (the name begins with "."), "R" read-only
// (no write bit in its mode). A missing file has none. True when the letters contain Letters
// (without regard to case); LetterText receives the letters when given.
bool FileAttributesContain(const std::string& FileName, std::string_view Letters, std::string* LetterText = nullptr);

// Whether a file the program is about to overwrite is in use: false for a missing file; true
// when its mode has no write bit (a read-only file; root would pass every access test), when
// another open file holds a lock on it, or when an office program's lock file lies beside it
// (".~lock.<name>#" or "~$<name>"). The file itself is not changed.
bool FileIsInUse(const std::string& FileName);

} // namespace fp
