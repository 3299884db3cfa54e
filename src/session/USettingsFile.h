#pragma once
// Reading a settings file of the program's storage format (the session, the unit sets, the
// favourite valve stations). A settings file takes effect without anyone looking at it, so a
// changed byte would pass silently for a setting the user made (another unit set, the welcome of
// a first start): content that does not match its checksum counts as damaged, like a file that
// cannot be read at all. The caller tells the user and sets the file aside.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/CDataStorage.h"

namespace fp {

struct TSettingsFile {
  // What the file holds; an empty store (for the same file name) when it is damaged.
  std::unique_ptr<TDataStorage> Storage;
  // Why the file is damaged, in the user's words; empty when it was read (or is missing).
  std::string Damage;
};

TSettingsFile ReadSettingsFile(const std::string& FileName, const std::string& BuildVersion);

// Several windows of the program share one settings folder, and each writes its settings when it
// ends: a window that wrote all it holds would undo what another window changed in the meantime.
// WriteSettingsMerged writes Mine over FileName, but every value that Mine holds as Base held it
// (Base: the file's content as this window last read or wrote it, from SaveToBytes; empty when
// there was none) is taken from the file as it is now, so that only what this window changed
// replaces what is there. A value is a key of a section; one that Mine dropped and the file still
// holds as Base did is dropped. A file that cannot be read now is written over with Mine as it
// is. Mode: the file's permission bits, as WriteFileAtomically takes them (none: the usual ones).
// Answers the bytes written: the Base of the window's next write.
std::string WriteSettingsMerged(const std::string& FileName, const std::string& BuildVersion, std::string_view Base,
                                TDataStorage& Mine, std::optional<unsigned> Mode = std::nullopt);

} // namespace fp
