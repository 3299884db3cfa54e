#pragma once
// Reading a settings file of the program's storage format (the session, the unit sets, the
// favourite valve stations). A settings file takes effect without anyone looking at it, so a
// changed byte would pass silently for a setting the user made (another unit set, the welcome of
// a first start): content that does not match its checksum counts as damaged, like a file that
// cannot be read at all. The caller tells the user and sets the file aside.

#include <memory>
#include <string>

#include "model/CDataStorage.h"

namespace fp {

struct TSettingsFile {
  // What the file holds; an empty store (for the same file name) when it is damaged.
  std::unique_ptr<TDataStorage> Storage;
  // Why the file is damaged, in the user's words; empty when it was read (or is missing).
  std::string Damage;
};

TSettingsFile ReadSettingsFile(const std::string& FileName, const std::string& BuildVersion);

} // namespace fp
