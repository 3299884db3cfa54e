#include "model/CDefaultOperatingConditions.h"

#include <variant>

#include "model/UModelSettings.h"
#include "properties/UMath.h"

namespace fp {

namespace {

using TDefaults = TDefaultOperatingConditions;

// One stored value: its key and the field it belongs to, in the order files hold them.
struct TStoredField {
  const char* Key;
  std::variant<double TDefaults::*, bool TDefaults::*, TCapacityInputType TDefaults::*, TTcReference TDefaults::*>
      Field;
};

constexpr TStoredField StoredFields[] = {
    {"DefaultCapacity", &TDefaults::Capacity},
    {"DefaultCapacityGivenAs", &TDefaults::CapacityGivenAs},
    {"DefaultCondensingTemperature", &TDefaults::CondensingTemperature},
    {"DefaultTcReference", &TDefaults::TcReference},
    {"DefaultAmbientTemperature", &TDefaults::AmbientTemperature},
    {"DefaultCirculationRate", &TDefaults::CirculationRate},
    {"DefaultPressureRisePump", &TDefaults::PressureRisePump},
    {"DefaultPressureRiseGravity", &TDefaults::PressureRiseGravity},
    {"DefaultDischargeTemperature", &TDefaults::DischargeTemperature},
    {"DefaultCondenserSubcooling", &TDefaults::CondenserSubcooling},
    {"DefaultCondUnitSubcooling", &TDefaults::CondUnitSubcooling},
    {"DefaultLiquidLineSubcooling", &TDefaults::LiquidLineSubcooling},
    {"DefaultAllUsefulSH", &TDefaults::AllUsefulSH},
    {"DefaultFixedRGT", &TDefaults::FixedRGT},
    {"DefaultRGT", &TDefaults::RGT},
    {"DefaultCCAllRefrig", &TDefaults::CCAllRefrig},
    {"DefaultOptimalGascoolerPressure", &TDefaults::OptimalGascoolerPressure},
    {"DefaultGasCoolerOut", &TDefaults::GasCoolerOut},
    {"DefaultGasCoolerOutMin", &TDefaults::GasCoolerOutMin},
    {"DefaultGasCoolerOutMax", &TDefaults::GasCoolerOutMax},
    {"EtaHX_GC", &TDefaults::EtaHX_GC},
    {"DefaultTIntermediate", &TDefaults::TIntermediate},
    {"DefaultDTscIntermediate", &TDefaults::DTscIntermediate},
    {"DefaultCapacity_LT", &TDefaults::Capacity_LT},
    {"DefaultDischargeTemperature_LT", &TDefaults::DischargeTemperature_LT},
    {"DefaultCapacity_MT", &TDefaults::Capacity_MT},
    {"DefaultDischargeTemperature_MT", &TDefaults::DischargeTemperature_MT},
    {"DTGasCoolerOut", &TDefaults::DTGasCoolerOut},
    {"DefaultTMainHotgasSupply", &TDefaults::TMainHotGasSupply},
    {"DefaultTReducedHotgasSupply", &TDefaults::TReducedHotgasSupply},
    {"DefaultDefrostTemperature", &TDefaults::DefrostTemperature},
    {"DefaultDrainTemperature", &TDefaults::DrainTemperature},
    {"DefaultValveDimensioningQuality", &TDefaults::ValveDimensioningQuality},
    {"DefaultHotGasMassFlowFac", &TDefaults::HotGasMassFlowFac},
};

struct TStoredEvapField {
  const char* Key;
  double TDefOpCondEvap::*Field;
};

constexpr TStoredEvapField StoredEvapFields[] = {
    {"DefaultEvaporatingTemperature", &TDefOpCondEvap::EvaporatingTemperature},
    {"DefaultEvaporatorSuperheat", &TDefOpCondEvap::EvaporatorSuperheat},
    {"DefaultSuctionLineSuperheat", &TDefOpCondEvap::SuctionLineSuperheat},
    {"DefaultEtaHX", &TDefOpCondEvap::EtaHX},
};

// Key suffixes of the evaporator levels, in the order of TEvaporatorTemperatureLevel.
constexpr const char* EvapLevelSuffix[] = {"", "_LT", "_MT"};

// Fields that files of old builds hold with another meaning; such files take the factory value.
bool IsOldFileField(const TStoredField& Entry) {
  const auto* field = std::get_if<double TDefaults::*>(&Entry.Field);
  return field != nullptr &&
         (*field == &TDefaults::ValveDimensioningQuality || *field == &TDefaults::HotGasMassFlowFac);
}

template <class... F>
struct TOverloaded : F... {
  using F::operator()...;
};
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;

} // namespace

TDefaultOperatingConditions::TDefaultOperatingConditions() = default;

TDefaultOperatingConditions::~TDefaultOperatingConditions() = default;

void TDefaultOperatingConditions::Assign(const TDefaultOperatingConditions& ADefault) {
  if (&ADefault != this)
    *this = ADefault;
}

std::unique_ptr<TDefaultOperatingConditions> TDefaultOperatingConditions::CreateCopy() const {
  auto copy = std::make_unique<TDefaultOperatingConditions>();
  copy->Assign(*this);
  return copy;
}

void TDefaultOperatingConditions::SetDefaultValues() { Assign(FactoryDefaults()); }

bool TDefaultOperatingConditions::IsEqual(const TDefaultOperatingConditions& ADefCond) const {
  if (!SameText(Refrigerants.CommaText(), ADefCond.Refrigerants.CommaText()))
    return false;
  for (const TStoredField& entry : StoredFields) {
    const bool equal = std::visit(
        TOverloaded{[&](double TDefaults::*field) { return field == &TDefaults::RGT || SameValue(this->*field, ADefCond.*field); },
                    [&](bool TDefaults::*field) {
                      return field != &TDefaults::OptimalGascoolerPressure || this->*field == ADefCond.*field;
                    },
                    [&](auto field) { return this->*field == ADefCond.*field; }},
        entry.Field);
    if (!equal)
      return false;
  }
  for (std::size_t level = 0; level < EvapCond.size(); ++level)
    for (const TStoredEvapField& entry : StoredEvapFields)
      if (!SameValue(EvapCond[level].*entry.Field, ADefCond.EvapCond[level].*entry.Field))
        return false;
  return true;
}

void TDefaultOperatingConditions::SaveToStorage(TDataStorage& AStorage, std::string_view Section) const {
  AStorage.WriteStringList(Section, "Refrigerants", Refrigerants);
  for (const TStoredField& entry : StoredFields)
    std::visit(TOverloaded{[&](double TDefaults::*field) { AStorage.WriteDouble(Section, entry.Key, this->*field); },
                           [&](bool TDefaults::*field) { AStorage.WriteBool(Section, entry.Key, this->*field); },
                           [&](auto field) { SaveEnum(this->*field, AStorage, Section, entry.Key); }},
               entry.Field);
  for (std::size_t level = 0; level < EvapCond.size(); ++level)
    for (const TStoredEvapField& entry : StoredEvapFields)
      AStorage.WriteDouble(Section, std::string(entry.Key) + EvapLevelSuffix[level], EvapCond[level].*entry.Field);
}

void TDefaultOperatingConditions::LoadFromStorage(TDataStorage& AStorage, std::string_view Section) {
  int major = 0, minor = 0, release = 0, build = 0;
  ParseVersionString(AStorage.CreateVersion(), major, minor, release, build);
  // A caller that loads an older file sets the flag for the whole file; it stays set for it.
  bool& oldFileLoading = ModelSettings().OldFileLoading;
  TScopedSetting<bool> oldFile(oldFileLoading, oldFileLoading || build <= LastBuildWithOldDefaults);

  const TDefaultOperatingConditions& factory = FactoryDefaults();
  AStorage.ReadStringList(Section, "Refrigerants", Refrigerants);
  for (const TStoredField& entry : StoredFields) {
    if (oldFileLoading && IsOldFileField(entry)) {
      const auto field = std::get<double TDefaults::*>(entry.Field);
      this->*field = factory.*field;
      continue;
    }
    std::visit(
        TOverloaded{[&](double TDefaults::*field) { this->*field = AStorage.ReadNumber(Section, entry.Key, factory.*field); },
                    [&](bool TDefaults::*field) { this->*field = AStorage.ReadBool(Section, entry.Key, factory.*field); },
                    [&](auto field) { LoadEnum(this->*field, AStorage, Section, entry.Key, factory.*field); }},
        entry.Field);
  }
  for (std::size_t level = 0; level < EvapCond.size(); ++level)
    for (const TStoredEvapField& entry : StoredEvapFields)
      EvapCond[level].*entry.Field = AStorage.ReadNumber(Section, std::string(entry.Key) + EvapLevelSuffix[level],
                                                         factory.EvapCond[level].*entry.Field);
}

std::string TDefaultOperatingConditions::DefaultRefrigerant() const {
  return Refrigerants.Empty() ? std::string("R134a") : Refrigerants[0];
}

void TDefaultOperatingConditions::SetDefaultRefrigerant(std::string_view Value) {
  Refrigerants.Clear();
  Refrigerants.Add(std::string(Value));
}

namespace {

void SetFactoryValues(TDefaultOperatingConditions& d) {
  d.Refrigerants.Add("R134a");
  d.Capacity = 10000.0;
  d.CapacityGivenAs = TCapacityInputType::citQe;
  d.CondensingTemperature = 303.15;
  d.TcReference = TTcReference::tcrBub;
  d.CirculationRate = 3.0;
  d.PressureRisePump = 200000.0;
  d.PressureRiseGravity = 2.0;
  d.DischargeTemperature = 413.15;
  d.CondenserSubcooling = 2.0;
  d.CondUnitSubcooling = 0.0;
  d.LiquidLineSubcooling = 0.0;
  d.CCAllRefrig = true;
  d.AllUsefulSH = true;
  d.FixedRGT = false;
  d.RGT = 271.15;
  d.AmbientTemperature = 305.15;
  d.GasCoolerOut = 308.15;
  d.GasCoolerOutMin = 283.15;
  d.GasCoolerOutMax = 313.15;
  d.EtaHX_GC = 0.0;
  d.TIntermediate = 276.15;
  d.Capacity_LT = 5000.0;
  d.DischargeTemperature_LT = 413.15;
  d.OptimalGascoolerPressure = true;
  d.DTscIntermediate = 0.0;
  d.EvapCondAt(TEvaporatorTemperatureLevel::etlUndef) = {263.15, 8.0, 0.0, 0.0};
  d.EvapCondAt(TEvaporatorTemperatureLevel::etlLT) = {243.15, 8.0, 0.0, 0.3};
  d.EvapCondAt(TEvaporatorTemperatureLevel::etlMT) = {263.15, 8.0, 0.0, 0.0};
  d.Capacity_MT = 10000.0;
  d.DischargeTemperature_MT = 413.15;
  d.TReducedHotgasSupply = 288.15;
  d.TMainHotGasSupply = 313.15;
  d.HotGasMassFlowFac = 2.0;
  d.DefrostTemperature = 283.15;
  d.DrainTemperature = 263.15;
  d.ValveDimensioningQuality = 0.05;
  d.DTGasCoolerOut = 0.0;
}

} // namespace

const TDefaultOperatingConditions& FactoryDefaults() {
  struct TFactoryDefaults : TDefaultOperatingConditions {
    TFactoryDefaults() { SetFactoryValues(*this); }
  };
  static const TFactoryDefaults factory;
  return factory;
}

void ClampMinTempDiff(double& Value) {
  if (Value < 0.01)
    Value = 0.01;
}

} // namespace fp
