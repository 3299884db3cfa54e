#pragma once
// File helpers of the property adapters: the program folder (where the property libraries and
// their fluid files lie), a folder search with callbacks, and the file spelling of refrigerant
// names with brackets ("R1234ze(E)" is "R1234zeE" in file names and databases).

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fp {

// What a folder search reports of one entry.
struct TSearchRec {
  std::string Name;         // entry name without folder
  std::uintmax_t Size = 0;  // bytes, 0 for folders
  bool IsDirectory = false;
};

using TFoundCallback = std::function<void(const std::string& FullPath, const TSearchRec& Entry)>;

// The folder of the running executable, with a trailing "/". Tests and tools that run from
// another folder than the program may set it with SetProgramFolder.
std::string GetProgramFolder();
// Overrides the program folder for this process; an empty text returns to the executable's.
// Answers the override it replaces (empty: there was none), so that a scope can put it back.
std::string SetProgramFolder(const std::string& Folder);

// Reports every file of Folder whose name matches Mask ("*.ref"; letters without regard to
// case) to OnFile; with Recursive, reports every subfolder to OnFolder (with a trailing "/")
// before searching it with the same mask. Entries come in name order. Names beginning with "."
// are not entered. A missing folder reports nothing.
void FindFiles(const std::string& Folder, const std::string& Mask, bool Recursive, const TFoundCallback& OnFile,
               const TFoundCallback& OnFolder);

// "R1234ze(E)" -> "R1234zeE" and the other bracketed names; any other name unchanged.
std::string RefrigNameToFileName(const std::string& Name);
// "R1234zeE" -> "R1234ze(E)" and the other bracketed names; any other name unchanged.
std::string FileNameToRefrigName(const std::string& Name);

// The program's spelling of a refrigerant number read from a fluid file name: "R" and a digit,
// then every later letter in upper case for the R4xx and R5xx blends ("R404a" is R404A) and in
// lower case for the others ("R134A" is R134a, "R1234YF" is R1234yf). Any other name ("Water",
// "r404a") is no refrigerant number: nullopt.
std::optional<std::string> RefrigNumberSpelling(std::string_view Name);

// Adds a trailing "/" when missing.
std::string IncludeTrailingPathDelimiter(const std::string& Folder);

// Sets a damaged settings file aside for whoever wants to mend it: renames it to FileName +
// ".damaged" (replacing an older one of that name) and answers the new name; nothing when the
// file cannot be renamed (it then stays where it is).
std::optional<std::string> SetFileAside(const std::string& FileName);

// The name of a file kept beside File for it (its temporary file, its lock): Prefix + File's name
// + Suffix in File's folder. When that is longer than the folder's file names may be, File's name
// is cut (at a whole character) and "~" + eight hex digits of a checksum of the whole name
// stand before Suffix, so that every name the file system takes has one of its own.
std::string NameBeside(const std::string& File, std::string_view Prefix, std::string_view Suffix);

// The sweep of a folder for what this program left behind: every entry of Folder (an empty name is
// the current folder) that belongs to this user, whose name Matches and whose type (of the entry
// itself, a link not followed) is Type (S_IFREG or S_IFDIR) is handed to Remove with its status;
// answers how many Remove removed. A folder that cannot be read removes nothing.
int SweepOwnEntries(const std::string& Folder, mode_t Type, const std::function<bool(const std::string& Name)>& Matches,
                    const std::function<bool(const std::filesystem::path& Path, const struct stat& Info)>& Remove);

// True when a name taken from data or a project file can become a single file or folder name:
// not empty, no path separator, not "." or "..", no NUL.
bool IsSafeFileName(const std::string& Name);
// Name made fit to be one file name: path separators and control characters become "_", and
// so does every "..".
std::string SafeFileName(const std::string& Name);

} // namespace fp
