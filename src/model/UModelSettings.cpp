#include "model/UModelSettings.h"

namespace fp {

TModelSettings& ModelSettings() {
  static TModelSettings settings;
  return settings;
}

void ResetModelSettings() { ModelSettings() = TModelSettings{}; }

} // namespace fp
