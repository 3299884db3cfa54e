#pragma once
// Replacing a file without ever losing the old one: the new content goes to a temporary file in
// the same folder, is flushed to disk and then renamed over the old file. A save that fails or
// is interrupted leaves the previous file as it was.

#include <functional>
#include <string>
#include <string_view>

namespace fp {

// Writes Content as the whole new content of FileName. Raises EFileWriteError naming the file
// when anything fails; the temporary file is removed then.
void WriteFileAtomically(const std::string& FileName, std::string_view Content);
// The same, and the file gets exactly the permission bits Mode (0600 for a file that holds a
// password), already while it is the temporary file.
void WriteFileAtomically(const std::string& FileName, std::string_view Content, unsigned Mode);

// Tests may replace the final rename to simulate a writer that dies before it; the hook gets the
// temporary and the target name and returns false to make the rename fail. An empty hook
// restores the real rename.
using TRenameHook = std::function<bool(const std::string& From, const std::string& To)>;
void SetRenameHookForTests(TRenameHook Hook);

} // namespace fp
