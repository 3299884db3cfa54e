#pragma once
// Replacing a file without ever losing the old one: the new content goes to a temporary file in
// the same folder, is flushed to disk and then renamed over the old file. A save that fails or
// is interrupted leaves the previous file as it was. What an interrupted save leaves behind (its
// temporary file) is found by its name and removed by the next save to that folder, or at the
// next start.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "properties/UFileStamp.h"

namespace fp {

// Writes Content as the whole new content of FileName. Raises EFileWriteError naming the file
// when anything fails; the temporary file is removed then. Temporary files of earlier saves to
// the same folder whose writer has ended are removed first. Returns the stamp of the file written.
TFileStamp WriteFileAtomically(const std::string& FileName, std::string_view Content);
// The same, and the file gets exactly the permission bits Mode (0600 for a file that holds a
// password), already while it is the temporary file.
TFileStamp WriteFileAtomically(const std::string& FileName, std::string_view Content, unsigned Mode);

// The same for content too large to hold at once: Read puts the next bytes of the content into
// Block (at most Size of them) and returns how many, 0 at the end. What Read raises is raised,
// the temporary file removed.
void WriteFileAtomically(const std::string& FileName, const std::function<std::size_t(char* Block, std::size_t Size)>& Read);

// The name a save of FileName gives its temporary file: "." + the file's name + ".fpsave-" and
// six characters, beside the file. Whether a file name has that form (or the form older builds
// gave theirs, "." + a settings or project file's name + "." and six characters).
bool IsSaveTemporaryName(std::string_view Name);

// Removes the temporary files that interrupted saves left in Folder: files of this user whose
// names have the save's form and whose writer no longer holds them (a running save keeps a lock
// on its temporary file; older builds kept none, so theirs go only when older than an hour).
// Nothing else in the folder is touched. Returns how many were removed; a folder that cannot be
// read removes nothing.
int RemoveInterruptedSaves(const std::string& Folder);

// Tests may replace the final rename to simulate a writer that dies before it; the hook gets the
// temporary and the target name and returns false to make the rename fail. An empty hook
// restores the real rename.
using TRenameHook = std::function<bool(const std::string& From, const std::string& To)>;
void SetRenameHookForTests(TRenameHook Hook);

// The steps of a save, for tests that end a writer at a chosen point: after the temporary file
// was made, after each block of content (Written bytes so far), after the flush, after the rename.
enum class TSaveStep { ssCreated, ssWritten, ssFlushed, ssRenamed };
using TSaveStepHook = std::function<void(TSaveStep Step, std::size_t Written)>;
// The content is written in blocks of this size, so that a hook sees a large save in parts.
inline constexpr std::size_t SaveBlockSize = 16 * 1024;
void SetSaveStepHookForTests(TSaveStepHook Hook);

} // namespace fp
