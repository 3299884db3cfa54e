#include "session/USettingsFile.h"

#include "properties/UTranslate.h"

namespace fp {

TSettingsFile ReadSettingsFile(const std::string& FileName, const std::string& BuildVersion) {
  TSettingsFile file;
  bool loaded = false;
  file.Storage = std::make_unique<TDataStorage>(FileName, false, BuildVersion, loaded);
  if (!loaded)
    file.Damage = file.Storage->LastLoadError();
  else if (file.Storage->ContentCheck() == TContentCheck::ccDamaged)
    file.Damage = tr("its content does not match its checksum: it is not what was saved");
  if (!file.Damage.empty())
    // Nothing of a damaged file stays in use.
    file.Storage->Clear();
  return file;
}

} // namespace fp
