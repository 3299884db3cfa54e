#include "model/UModelSettings.h"

namespace fp {

TModelSettings& ModelSettings() {
  static TModelSettings settings;
  return settings;
}

double TModelSettings::DefaultPipeRoughness(int MainFunction) const {
  switch (MainFunction) {
  case 2100: return DefaultSteelRoughness;
  case 2600: return DefaultStainlessRoughness;
  case 3100: return DefaultCopperRoughness;
  default: return 0.0;
  }
}

void ResetModelSettings() { ModelSettings() = TModelSettings{}; }

TModelSettings SteeringSettings() {
  TModelSettings settings = ModelSettings();
  settings.LastVoidFraction = 0.0;
  settings.LastTwoPhaseDensity = 0.0;
  return settings;
}

} // namespace fp
