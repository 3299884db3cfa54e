#pragma once
// What the engineer opens, edits and saves: a named project with a comment, an author, two dates
// and an ordered set of selections of every kind (lines, compressors, valve stations, cold
// rooms). The project owns its selections, hands out their identifiers and reads and writes the
// project file (".fqprj", a storage file), where the selections stand in the order of the tabs.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDataStorage.h"
#include "properties/CStringList.h"
#include "properties/UFileStamp.h"
#include "selections/CFrostplannerSelection.h"

namespace fp {

// A project file whose content does not match the checksum it was saved with: damaged on the
// disk or on its way. What can be read of it opens only when the caller asks for it.
class EProjectDamaged : public EDataStorageError {
public:
  using EDataStorageError::EDataStorageError;
};

// A storage file that holds no project (a settings file under a project's name, say).
class ENotAProject : public EDataStorageError {
public:
  using EDataStorageError::EDataStorageError;
};

// Files of builds before this one store the defrost values with their older meaning: they load
// under the old-project rule (ModelSettings().OldFileLoading).
inline constexpr int FirstBuildOfCurrentProjects = 170;

// Registers every class of selection a project file can hold, so that reading a project creates
// each stored kind with its class (start-up, and programs that open projects without it).
void RegisterProjectSelectionClasses();

// The local time now as a date-time: days since 30 December 1899, time of day as the fraction.
double NowDateTime();

// One selection as the project file holds it, apart from its place among the others: its kind
// and its sections, serialised under the section name SelectionContentSection. Equal contents are
// the same selection, whenever they were taken.
inline constexpr std::string_view SelectionContentSection = "Selection";
struct TSelectionContent {
  TSelectionKind Kind = TSelectionKind::skLineCalculation;
  std::string Bytes;
  bool operator==(const TSelectionContent&) const = default;
};
// Raises what the selection raises while it writes itself.
TSelectionContent SelectionContent(const TFrostplannerSelection& Selection);

// What a save writes into the project file, taken from the project (a selection at a time, where
// a window answers between them) so that the file can be written elsewhere: on a worker while
// the window goes on. The selections stand in the order of the tabs.
struct TProjectFileContent {
  std::string Projectname;
  std::string Comments;
  std::string CreatedBy;
  double LastSavedDate = 0.0;
  double CreationDate = 0.0;
  // The running build, written as the file's create version.
  std::string CreateVersion;
  std::vector<TSelectionContent> Selections;
};

// Writes Content to FileName as one project file, byte for byte what SaveToFile writes for the
// same project. Touches nothing but its arguments and the file: it may run on any thread. The
// file is replaced only when everything was written (EFileWriteError otherwise, the previous file
// left as it was); returns the stamp of the file written.
TFileStamp WriteProjectFile(const std::string& FileName, const TProjectFileContent& Content);

class TFrostplannerProject {
public:
  // Empty, both dates now, the author the session's default user name (empty while no session
  // is installed).
  TFrostplannerProject();
  ~TFrostplannerProject();
  TFrostplannerProject(const TFrostplannerProject&) = delete;
  TFrostplannerProject& operator=(const TFrostplannerProject&) = delete;

  // Frees every selection, empties the refrigerant and load errors, starts the identifiers at 0,
  // empties name, comment and file name, sets both dates to now and the author to the default.
  void Clear();
  // The project owns the selection from now on; it gets the next identifier. Returns its position.
  int AddSelection(std::unique_ptr<TFrostplannerSelection> ASelectionLine);
  // Removes and frees the selection with that identifier; an identifier no selection has raises
  // EListError and changes nothing. Identifiers are not reused while the project is open.
  void DeleteSelection(int ASelectionID);
  // Position of that very selection, -1 when the project does not hold it.
  int IndexOf(const TFrostplannerSelection* ASelection) const;
  // The selection at a position; another position raises EListError.
  TFrostplannerSelection& GetSelection(int Index) const;
  TFrostplannerSelection& Selection(int Index) const { return GetSelection(Index); }
  // The last selection, nullptr when the project is empty.
  TFrostplannerSelection* Latest() const;
  int SelectionCount() const;
  // Whether a top-level selection has that kind (nested ones do not count).
  bool HasSelection(TSelectionKind ASelectionKind) const;

  // One line per product of a top-level line selection that the catalogue no longer holds:
  // the display text of its component function, ": ", its display name.
  void GetComponentsNotInDB(TStringList& AList) const;
  // Adds the refrigerants that the conditions of every top-level selection could not use to
  // RefrigErrors, then appends all of RefrigErrors to AList.
  void GetRefrigerantsNotInEquations(TStringList& AList);

  // Writes the project to FileName with the running build as its create version; SelectionOrder
  // holds the identifiers in the order of the tabs (list order when it does not name every
  // selection exactly once). The file is replaced only when everything was written: a save that
  // fails raises (EFileWriteError, or the error of a selection) and leaves the previous file and
  // LastSavedDate as they were.
  void SaveToFile(const std::string& FileName, std::span<const int> SelectionOrder);
  // SaveToFile in its parts, for a file written elsewhere: what it writes, without the
  // selections' contents (the caller takes them, SelectionContent, in the order of the tabs), with
  // LastSavedDate now; and, once Content is written to the file whose stamp is Stamp, the
  // project's LastSavedDate and FileStamp follow it.
  TProjectFileContent FileContentWithoutSelections() const;
  void Saved(const TProjectFileContent& Content, const TFileStamp& Stamp);
  // What SaveToFile would write, as bytes, without the dates of saving and creation: equal bytes
  // are the same project, whenever they were taken.
  std::string ContentBytes(std::span<const int> SelectionOrder) const;
  // Clears the project and reads FileName; every selection gets its position as identifier. A
  // missing file gives an empty project. A file that cannot be read (EDataStorageError, which
  // names the file and why), or whose stored product has a function or connection code that is none
  // (EConvertError), is refused: the exception passes and the project is left cleared. What the
  // file held that this build cannot use (a kind or product class it does not know, a product
  // the catalogue lost) is left out or kept as stored and listed in LoadErrors, for the screen
  // to show after opening. Files of builds before FirstBuildOfCurrentProjects (and files without
  // a create version) load under the old-project rule. A storage file without a project raises
  // ENotAProject. A file whose content does not match its checksum raises EProjectDamaged unless
  // OpenDamaged is set; then what can be read of it loads, and LoadErrors says it was damaged.
  // Files without a checksum (of older builds) load as they always did. Between runs after each
  // selection read (a window answers there while a large project is read). ReadAside, when given,
  // runs the reading of the file's bytes (which touches nothing but the storage it makes) and
  // passes on what it raised.
  void LoadFromFile(const std::string& FileName, bool OpenDamaged = false, const std::function<void()>& Between = {},
                    const std::function<void(const std::function<void()>& Read)>& ReadAside = {});

  TFrostplannerSelectionList& SelectionList() const { return *FSelectionList; }
  // The identifier the next added selection receives.
  int SelectionIDs() const { return FSelectionIDs; }
  std::string Projectname;
  std::string Comments;
  std::string CreatedBy;
  // The file the screens last opened or saved the project as; the project itself never uses it.
  std::string ProjectFileName;
  // Date-times in local time.
  double LastSavedDate = 0.0;
  double CreationDate = 0.0;
  // Refrigerant names met while reading that the property equations do not know (sorted, each
  // once).
  const TStringList& RefrigErrors() const { return FRefrigErrors; }
  // What the last LoadFromFile could not take in as it was stored.
  const TStringList& LoadErrors() const { return FLoadErrors; }
  // What the file held when the project was last read from it or written to it (not taken after
  // Clear, or when the file read did not exist).
  const TFileStamp& FileStamp() const { return FFileStamp; }

private:
  std::unique_ptr<TFrostplannerSelectionList> FSelectionList;
  int FSelectionIDs = 0;
  TStringList FRefrigErrors;
  TStringList FLoadErrors;
  TFileStamp FFileStamp;
};

} // namespace fp
