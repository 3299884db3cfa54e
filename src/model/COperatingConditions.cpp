/*
 * Holds the operating conditions of a refrigeration system, such as evaporating and condensing
 * levels, defrost, gas cooler, compressor and capacities, and turns them to and from stored
 * values. A saturation pair keeps a temperature and a pressure with a flag for the one that was
 * given; the other is worked out from the refrigerant, so the refrigerant must be in place before
 * a pair is set, assigned or loaded. TOperatingConditions owns the component objects, hands them
 * one shared refrigerant wrapper, and passes Assign, AssignDefault, save and load on to them. It
 * can also stay unmade until first use, holding a copy of a pending load that MakeNow replays.
 * Groups of plain values go through tables that pair a key, a field and a default, while
 * components with pairs have their own save and load code.
 */
#include "model/COperatingConditions.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

#include "model/Correlations.h"
#include "model/UModelSettings.h"
#include "model/UStoredNumber.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UValueInMessage.h"

namespace fp {

namespace {

// A saturation temperature closer than this to the critical temperature, or a pressure closer
// than this to the critical pressure, no longer fixes the other member of its pair.
constexpr double CriticalTMargin = 1.0;       // K
// Both margins are subtracted from the critical value and compared strictly: with a critical
// temperature of 374 K, 372.9 K still fixes its pressure and 373 K no longer does.
constexpr double CriticalPMargin = 10000.0;   // Pa

// The optimum gas-cooler pressure curve of the program: a quadratic fit up to 24 degC (taken
// 1 K higher), a straight line to the critical pressure at 29 degC, then 2.6 bar/K.
constexpr double OptimumTLow = 24.0;
constexpr double OptimumTOffset = 1.0;
constexpr double OptimumTHigh = 29.0;
constexpr double OptimumSlope = 2.6;
constexpr double OptimumCurvature = 0.0;

// The key of a value: the caller's prefix and the value's name.
std::string K(std::string_view Key, std::string_view Name) {
  std::string key(Key);
  key += Name;
  return key;
}

// The refrigerant conditions fall back to, and the one of every transcritical system.
constexpr const char* FallbackRefrigerant = "R134a";
// Assign and AssignDefault force this name for a transcritical system whatever refrigerant their
// source holds.
constexpr const char* TranscriticalRefrigerant = "R744";

// ---- what a stored value can be ----

// The span of a value by its name, without the caller's prefix; nothing for a factor or a share.
std::optional<TSpan> SpanOf(std::string_view Name) {
  // Built once, on the first call; the keys are string literals, so the views stay valid. A name
  // missing here still loads, but without a range check, so a new temperature, pressure,
  // difference or capacity needs a row. Level suffixes such as "_LT" on evaporator values belong
  // to the caller's prefix, so one "Te" row serves each level.
  static const std::map<std::string_view, TSpan> spans{
      {"Te", TemperatureSpan},          {"Tc", TemperatureSpan},
      {"Tamb", TemperatureSpan},        {"RGT", TemperatureSpan},
      {"Tdisc", TemperatureSpan},       {"Tdisc_LT", TemperatureSpan},
      {"Tdisc_MT", TemperatureSpan},    {"TCommonHotgas", TemperatureSpan},
      {"TCommonHotgasOut", TemperatureSpan}, {"TDefrost", TemperatureSpan},
      {"TDrain", TemperatureSpan},      {"Tgco", TemperatureSpan},
      {"TIntermediate", TemperatureSpan},
      {"Pe", PressureSpan},             {"Pc", PressureSpan},
      {"Pgc", PressureSpan},            {"PIntermediate", PressureSpan},
      {"PCommonHotgasOut", PressureSpan}, {"PDefrost", PressureSpan},
      {"PDrain", PressureSpan},
      {"DT_sh_evap", DifferenceSpan},   {"DT_sh_suc", DifferenceSpan},
      {"DT_sc_cond", DifferenceSpan},   {"DT_sc_liq", DifferenceSpan},
      {"DTscIntermediate", DifferenceSpan}, {"FDTgco", DifferenceSpan},
      {"DP_pump", PressureDifferenceSpan}, {"DP_height", HeightSpan},
      {"Capacity", CapacitySpan},       {"Qe_LT", CapacitySpan},
      {"Qe_MT", CapacitySpan},          {"Qe_AC", CapacitySpan},
  };
  const auto found = spans.find(Name);
  if (found == spans.end())
    return std::nullopt;
  return found->second;
}

// A value of the conditions as stored under Key + Name: one that is no number, or lies outside
// the span of its quantity, gives Default and is told in the storage's load errors.
double ReadCondition(TDataStorage& S, std::string_view Section, std::string_view Key, std::string_view Name,
                     double Default) {
  // The span is looked up by the bare name while the storage is read by the full key: with prefix
  // "A", "Te" finds its row and "ATe" is the key that is read.
  const std::string key = K(Key, Name);
  if (const std::optional<TSpan> span = SpanOf(Name))
    return ReadNumberIn(S, Section, key, Default, span->Min, span->Max);
  return S.ReadNumber(Section, key, Default);
}

// Whether the member of a saturation pair worked out from the one stored under Key + Name is a
// value at all: a temperature or pressure inside its span can still lie where the refrigerant has
// no saturation (0 K, a pressure of nothing), and the partner it gives would be saved as the
// missing-result marker, which the next opening refuses. Such a stored value is told here, at the
// first opening, and the caller falls back to its default.
bool GivesSaturation(TDataStorage& S, std::string_view Section, std::string_view Key, std::string_view Name,
                     double Stored, double Partner) {
  // Zero, negative, infinite and NaN partners all fail here. The caller must ask only when the
  // partner was really worked out from Stored: near the critical point the setters leave it alone,
  // and an old partner would be judged instead.
  if (std::isfinite(Partner) && Partner > 0.0)
    return true;
  S.LoadErrors().Add("TDataStorage.ReadNumber - \"" + ShortenedToLine(K(Key, Name)) + "\" in section \"" +
                     ShortenedToLine(Section) + "\" holds " + FloatToStr(Stored) +
                     ", where the refrigerant has no saturation");
  return false;
}

// Whether the file holds the partner of a saturation pair, stored under Key + PartnerName, as the
// missing-result marker. The conditions hold it so where their refrigerant has no saturation at
// the member given (a search over several refrigerants takes temperatures that only some of them
// reach, beyond the one the conditions hold): reopened, that member gives the marker again, and
// nothing was lost that could be told.
bool SavedWithoutSaturation(TDataStorage& S, std::string_view Section, std::string_view Key,
                            std::string_view PartnerName) {
  // ReadDouble is used instead of ReadCondition because the marker must be recognised here and not
  // reported as a bad value. An absent key gives false, so a file without the pressure is not
  // taken for one saved without saturation.
  return S.ValueExists(Section, K(Key, PartnerName)) && S.ReadDouble(Section, K(Key, PartnerName), 0.0) == UndefinedValue;
}

// ---- groups of plain values ----

using TDefaults = TDefaultOperatingConditions;

// One stored value of a group without saturation pairs: its key, its field, and the value an
// absent key loads, which is also what AssignDefault sets (unless AssignDefault leaves the field).
template <class C, class T>
struct TStored {
  // Key is the bare name without the caller's prefix, because SpanOf looks it up in that form.
  const char* Key;
  T C::*Field;
  T (*Default)(const TDefaults&);
  // False touches only AssignStoredDefaults; loading an absent key still uses Default. A field
  // with false therefore keeps what it held when defaults are assigned, also when the constructor
  // does so.
  bool SetByAssignDefault = true;
};

// The variant lets one table mix fields of different types, and std::visit brings back the exact
// type of each row. A further field type needs an alternative here and its own WriteValue and
// ReadValue overload.
template <class C>
using TStoredValue = std::variant<TStored<C, double>, TStored<C, bool>, TStored<C, TCapacityInputType>>;

// The overload is chosen by the type of the field, so a flag is stored as a bool and the capacity
// type as an enum, not as converted numbers.
void WriteValue(TDataStorage& S, std::string_view Section, const std::string& Key, double Value) {
  S.WriteDouble(Section, Key, Value);
}
void WriteValue(TDataStorage& S, std::string_view Section, const std::string& Key, bool Value) {
  S.WriteBool(Section, Key, Value);
}
void WriteValue(TDataStorage& S, std::string_view Section, const std::string& Key, TCapacityInputType Value) {
  SaveEnum(Value, S, Section, Key);
}
// Of the three ReadValue overloads this is the one that goes through the span check. Value is a
// non-const reference, so a field can only bind to the overload of its exact type.
void ReadValue(TDataStorage& S, std::string_view Section, std::string_view Key, std::string_view Name, double& Value,
               double Default) {
  Value = ReadCondition(S, Section, Key, Name, Default);
}
void ReadValue(TDataStorage& S, std::string_view Section, std::string_view Key, std::string_view Name, bool& Value,
               bool Default) {
  Value = S.ReadBool(Section, K(Key, Name), Default);
}
void ReadValue(TDataStorage& S, std::string_view Section, std::string_view Key, std::string_view Name,
               TCapacityInputType& Value, TCapacityInputType Default) {
  LoadEnum(Value, S, Section, K(Key, Name), Default);
}

// N is deduced from the table, so a row added there is saved without further code. Rows are
// written in table order, which is the order files hold.
template <class C, std::size_t N>
void SaveStoredValues(const C& Object, const TStoredValue<C> (&Values)[N], TDataStorage& S, std::string_view Section,
                      std::string_view Key) {
  for (const TStoredValue<C>& value : Values)
    std::visit([&](const auto& v) { WriteValue(S, Section, K(Key, v.Key), Object.*v.Field); }, value);
}

// An absent key takes the factory default, not a value the object held before and not the defaults
// last given to AssignDefault. Loading therefore gives the same result whatever the object
// contained.
template <class C, std::size_t N>
void LoadStoredValues(C& Object, const TStoredValue<C> (&Values)[N], TDataStorage& S, std::string_view Section,
                      std::string_view Key) {
  for (const TStoredValue<C>& value : Values)
    std::visit([&](const auto& v) { ReadValue(S, Section, Key, v.Key, Object.*v.Field, v.Default(FactoryDefaults())); },
               value);
}

// Uses the defaults handed in, which may differ from the factory ones that LoadStoredValues falls
// back to.
template <class C, std::size_t N>
void AssignStoredDefaults(C& Object, const TStoredValue<C> (&Values)[N], const TDefaults& Defaults) {
  for (const TStoredValue<C>& value : Values)
    std::visit(
        [&](const auto& v) {
          if (v.SetByAssignDefault)
            Object.*v.Field = v.Default(Defaults);
        },
        value);
}

// Deduces the class and the field type from the member pointer, so table rows need no template
// arguments. The plus sign before each lambda turns it into a plain function pointer; without it
// the deduction of T from the third argument would fail, since a lambda is not converted during
// deduction.
template <class C, class T>
TStoredValue<C> Stored(const char* Key, T C::*Field, T (*Default)(const TDefaults&), bool SetByAssignDefault = true) {
  return TStored<C, T>{Key, Field, Default, SetByAssignDefault};
}

// In the order files hold them.
const TStoredValue<TFloodedOpCond> FloodedValues[] = {
    Stored("CirculationRate", &TFloodedOpCond::CirculationRate, +[](const TDefaults& d) { return d.CirculationRate; }),
    Stored("DP_pump", &TFloodedOpCond::DP_pump, +[](const TDefaults& d) { return d.PressureRisePump; }),
    Stored("DP_height", &TFloodedOpCond::DP_height, +[](const TDefaults& d) { return d.PressureRiseGravity; }),
};

// These fields decide together how GetSuperheatSubcooling finds the superheat: RGT counts there
// only while FixedRGT is set.
const TStoredValue<TCompressorOpCond> CompressorValues[] = {
    Stored("AllUsefulSH", &TCompressorOpCond::AllUsefulSH, +[](const TDefaults& d) { return d.AllUsefulSH; }),
    Stored("FixedRGT", &TCompressorOpCond::FixedRGT, +[](const TDefaults& d) { return d.FixedRGT; }),
    Stored("RGT", &TCompressorOpCond::RGT, +[](const TDefaults& d) { return d.RGT; }),
};

// Rows whose lambda ignores its argument have a fixed default that no set of default conditions
// can change: hot-gas bypass off, 100 percent capacity, and no discharge temperature in use.
const TStoredValue<TOneStageCapacity> OneStageValues[] = {
    Stored("CapacityGivenAs", &TOneStageCapacity::CapacityGivenAs, +[](const TDefaults& d) { return d.CapacityGivenAs; }),
    Stored("Capacity", &TOneStageCapacity::Capacity, +[](const TDefaults& d) { return d.Capacity; }),
    Stored("HotGasByPass", &TOneStageCapacity::HotGasByPass, +[](const TDefaults&) { return false; }),
    Stored("CapacityPct", &TOneStageCapacity::CapacityPct, +[](const TDefaults&) { return 100.0; }),
    Stored("UseTdisc", &TOneStageCapacity::UseTdisc, +[](const TDefaults&) { return false; }),
    Stored("Tdisc", &TOneStageCapacity::Tdisc, +[](const TDefaults& d) { return d.DischargeTemperature; }),
};

// The air-conditioning load has no default of its own: AssignDefault leaves it.
const TStoredValue<TTwoStageCapacity> TwoStageValues[] = {
    Stored("Qe_LT", &TTwoStageCapacity::Qe_LT, +[](const TDefaults& d) { return d.Capacity_LT; }),
    Stored("Qe_MT", &TTwoStageCapacity::Qe_MT, +[](const TDefaults& d) { return d.Capacity_MT; }),
    Stored("UseTdisc_LT", &TTwoStageCapacity::UseTdisc_LT, +[](const TDefaults&) { return false; }),
    Stored("Tdisc_LT", &TTwoStageCapacity::Tdisc_LT, +[](const TDefaults& d) { return d.DischargeTemperature_LT; }),
    Stored("UseTdisc_MT", &TTwoStageCapacity::UseTdisc_MT, +[](const TDefaults&) { return false; }),
    Stored("Tdisc_MT", &TTwoStageCapacity::Tdisc_MT, +[](const TDefaults& d) { return d.DischargeTemperature_MT; }),
    Stored("Qe_AC", &TTwoStageCapacity::Qe_AC, +[](const TDefaults&) { return 0.0; }, false),
};

} // namespace

// ---- common base ----

bool TComponentOpCond::BelowCriticalT(double T) const { return FRefrig->TCK() - CriticalTMargin > T; }

// The comparison is strict here as well: with a critical pressure of 4 000 000 Pa, 3 989 999 Pa
// passes and 3 990 000 Pa does not. The setters use this test and its temperature twin to decide
// whether the partner can be worked out.
bool TComponentOpCond::BelowCriticalP(double P) const { return FRefrig->PCK() - CriticalPMargin > P; }

// ---- evaporator ----

TEvaporatorOpCond::TEvaporatorOpCond(TRefrigWrapper& ARefrig, TEvaporatorTemperatureLevel ALevel)
    : TComponentOpCond(ARefrig), FEvapTempLevel(ALevel) {
  // AssignDefault picks its defaults by FEvapTempLevel and computes a pressure from the
  // refrigerant, so both must be set in the initializer list before this call.
  AssignDefault(FactoryDefaults());
}

// Makes the pressure the given member and takes the dew temperature as its partner. From the
// critical margin upwards FTe keeps its previous value, so a caller that knows a matching
// temperature must store it first, as Assign and LoadFromStorage do.
void TEvaporatorOpCond::SetPe(double Value) {
  FTeDefined = false;
  FPe = Value;
  if (BelowCriticalP(FPe))
    FTe = Refrig().TDewP(FPe);
}

// The mirror of SetPe: the temperature becomes the given member in any case, but the pressure is
// only worked out below the critical margin and otherwise stays as it was.
void TEvaporatorOpCond::SetTe(double Value) {
  FTeDefined = true;
  FTe = Value;
  if (BelowCriticalT(FTe))
    FPe = Refrig().PDewT(FTe);
}

// Passes on the given member and lets this object's own refrigerant work out the other, so the
// partner may differ from the source's if the two refrigerants differ. The temperature level is
// not taken over; it belongs to the object and goes on selecting its defaults.
void TEvaporatorOpCond::Assign(const TEvaporatorOpCond& Other) {
  if (Other.FTeDefined) {
    SetTe(Other.FTe);
  } else {
    // Set before SetPe because SetPe leaves FTe alone near the critical pressure; the source's
    // temperature then stands instead of this object's old one.
    FTe = Other.FTe;
    SetPe(Other.FPe);
  }
  DT_sh_evap = Other.DT_sh_evap;
  DT_sh_suc = Other.DT_sh_suc;
  EtaHX = Other.EtaHX;
}

void TEvaporatorOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond) {
  const TDefOpCondEvap& defaults = DefOpCond.EvapCondAt(FEvapTempLevel);
  // Going through the setter keeps the pressure in step and marks the temperature as given, even
  // if a pressure was given before.
  SetTe(defaults.EvaporatingTemperature);
  DT_sh_evap = defaults.EvaporatorSuperheat;
  DT_sh_suc = defaults.SuctionLineSuperheat;
  EtaHX = defaults.EtaHX;
}

// The evaporator and the high-pressure side share the key prefix of the conditions, and files of
// older builds hold both effectivenesses under "EtaHX", where the high-pressure side's value,
// written later, wins. The evaporator's own value now has its own key; it still writes "EtaHX"
// so that older builds read such files as they always did.
namespace {
// With an evaporator value of 0.3 and a high-pressure value of 0.5 under one prefix, the file ends
// up with "EtaHX" 0.5 and "EvapEtaHX" 0.3, and each side reads its own number back.
constexpr const char* EvapEtaHXKey = "EvapEtaHX";
constexpr const char* SharedEtaHXKey = "EtaHX";
} // namespace

// Both members of the pair are written along with the flag, so that LoadFromStorage can reopen the
// given one exactly and needs no round trip through the property equations.
void TEvaporatorOpCond::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  AStorage.WriteDouble(Section, K(Key, "Te"), FTe);
  AStorage.WriteDouble(Section, K(Key, "DT_sh_evap"), DT_sh_evap);
  AStorage.WriteDouble(Section, K(Key, "DT_sh_suc"), DT_sh_suc);
  AStorage.WriteDouble(Section, K(Key, SharedEtaHXKey), EtaHX);
  AStorage.WriteDouble(Section, K(Key, EvapEtaHXKey), EtaHX);
  AStorage.WriteBool(Section, K(Key, "TeDefined"), FTeDefined);
  AStorage.WriteDouble(Section, K(Key, "Pe"), FPe);
}

// Decides which member reopens, sets it through SetTe or SetPe, and falls back to the default
// temperature if the refrigerant gives no partner. For example, "TeDefined" false with "Pe" 200000
// reopens exactly 200000 Pa and works out Te; the same flag without "Pe" reopens the stored Te.
void TEvaporatorOpCond::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const TDefOpCondEvap& defaults = FactoryDefaults().EvapCondAt(FEvapTempLevel);
  const double te = ReadCondition(AStorage, Section, Key, "Te", defaults.EvaporatingTemperature);
  // A pressure worked out again from the temperature lands a few pascals beside the one given;
  // files of older builds hold no pressure: there Te is what reopens.
  const bool teReopens =
      AStorage.ReadBool(Section, K(Key, "TeDefined"), true) || !AStorage.ValueExists(Section, K(Key, "Pe"));
  // Holds only if the temperature is what reopens. The marker is then not read as a pressure and
  // the temperature is not reported, since this state was saved on purpose.
  const bool withoutSaturation = teReopens && SavedWithoutSaturation(AStorage, Section, Key, "Pe");
  // Read also where the temperature reopens, so that a pressure that cannot be right is told.
  const double pe = withoutSaturation ? FPe : ReadCondition(AStorage, Section, Key, "Pe", FPe);
  if (!teReopens) {
    // Near the critical pressure SetPe does not touch FTe, so the stored temperature has to be
    // there already.
    FTe = te;
    SetPe(pe);
    // The margin test comes first because only below it has SetPe just worked out FTe from this
    // pressure. The fallback uses SetTe, so the pair then counts as given by temperature.
    if (BelowCriticalP(pe) && !GivesSaturation(AStorage, Section, Key, "Pe", pe, FTe))
      SetTe(defaults.EvaporatingTemperature);
  } else {
    SetTe(te);
    // A temperature saved together with the marker is kept as it is instead of being replaced by
    // the default; any other that gives no pressure is reported and replaced.
    if (BelowCriticalT(te) && !withoutSaturation && !GivesSaturation(AStorage, Section, Key, "Te", te, FPe))
      SetTe(defaults.EvaporatingTemperature);
  }
  DT_sh_evap = ReadCondition(AStorage, Section, Key, "DT_sh_evap", defaults.EvaporatorSuperheat);
  DT_sh_suc = ReadCondition(AStorage, Section, Key, "DT_sh_suc", defaults.SuctionLineSuperheat);
  // Read first as the fallback for the evaporator's own key. A file without "EvapEtaHX" thus loads
  // the shared value, and one with neither key loads the default of this temperature level.
  const double shared = AStorage.ReadNumber(Section, K(Key, SharedEtaHXKey), defaults.EtaHX);
  EtaHX = AStorage.ReadNumber(Section, K(Key, EvapEtaHXKey), shared);
}

// The temperature survives a change of refrigerant and the pressure is worked out anew. A pair
// given by pressure becomes one given by temperature here, so this must not run when nothing has
// changed.
void TEvaporatorOpCond::UpdateRefrig() { SetTe(FTe); }

// The total counts the suction line, the useful part only the evaporator: 8 K and 2 K give 10 K
// total and 8 K useful. Each result is clamped on its own after the sum is formed, and the stored
// fields stay as they are.
void TEvaporatorOpCond::GetSuperheat(double& ADTshTot, double& ADTshUse) const {
  ADTshTot = DT_sh_evap + DT_sh_suc;
  ADTshUse = DT_sh_evap;
  ClampMinTempDiff(ADTshTot);
  ClampMinTempDiff(ADTshUse);
}

// ---- condenser ----

TCondenserOpCond::TCondenserOpCond(TRefrigWrapper& ARefrig) : TComponentOpCond(ARefrig) {
  AssignDefault(FactoryDefaults());
}

// The member that was given stays and the other is worked out anew for the new reference point.
// With a given Tc, going from dew to bubble changes FPc from the dew pressure to the bubble
// pressure at that temperature.
void TCondenserOpCond::SetTcReference(TTcReference Value) {
  FTcReference = Value;
  if (FTcDefined)
    SetTc(FTc);
  else
    SetPc(FPc);
}

// Marks the pressure as given even near or above the critical point. There FTc keeps its old
// value, since no condensing temperature belongs to such a pressure.
void TCondenserOpCond::SetPc(double Value) {
  FTcDefined = false;
  FPc = Value;
  if (!BelowCriticalP(FPc))
    return;
  // For a blend the dew and bubble temperatures differ at one pressure, so the reference decides
  // which of them, or the middle temperature, FTc stands for.
  switch (FTcReference) {
  case TTcReference::tcrDew:
    FTc = Refrig().TDewP(FPc);
    break;
  case TTcReference::tcrMid:
    FTc = Refrig().TMiddleP(FPc);
    break;
  case TTcReference::tcrBub:
    FTc = Refrig().TBubP(FPc);
    break;
  }
}

void TCondenserOpCond::SetTc(double Value) {
  FTc = Value;
  if (!BelowCriticalT(FTc))
    return;
  // Set only after the margin test, unlike in SetTe: a temperature too close to the critical point
  // leaves both the flag and the pressure as they were. Callers that need the temperature to count
  // as given regardless must set the flag themselves, as AssignDefault and LoadFromStorage do.
  FTcDefined = true;
  switch (FTcReference) {
  case TTcReference::tcrDew:
    FPc = Refrig().PDewT(FTc);
    break;
  case TTcReference::tcrMid:
    // The middle reference uses the mean of the two pressures at this temperature: a dew pressure
    // of 15 bar and a bubble pressure of 16 bar give 15.5 bar.
    FPc = (Refrig().PDewT(FTc) + Refrig().PBubT(FTc)) / 2.0;
    break;
  case TTcReference::tcrBub:
    FPc = Refrig().PBubT(FTc);
    break;
  }
}

void TCondenserOpCond::Assign(const TCondenserOpCond& Other) {
  // Copied before anything changes, so assigning the object to itself still works from its
  // original pair.
  const double otherTc = Other.FTc;
  const double otherPc = Other.FPc;
  FTcDefined = Other.FTcDefined;
  // Must come before SetTc or SetPc, which choose the dew, middle or bubble relation by it.
  FTcReference = Other.FTcReference;
  // A fixed pressure stays fixed: taking it over through Tc would lose it near the critical
  // point, where Tc no longer determines the pressure.
  if (FTcDefined) {
    SetTc(otherTc);
  } else {
    // Keeps the source's temperature for the case that SetPc cannot work one out from a
    // near-critical pressure.
    FTc = otherTc;
    SetPc(otherPc);
  }
  Tamb = Other.Tamb;
  DT_sc_cond = Other.DT_sc_cond;
  DT_sc_liq = Other.DT_sc_liq;
}

void TCondenserOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond) {
  // SetTc would leave an earlier "pressure given" state in place if the default lay within the
  // critical margin, so the flag is set here first. The reference follows for the same reason of
  // order: SetTc computes FPc with it.
  FTcDefined = true;
  FTcReference = DefOpCond.TcReference;
  SetTc(DefOpCond.CondensingTemperature);
  Tamb = DefOpCond.AmbientTemperature;
  DT_sc_cond = DefOpCond.CondenserSubcooling;
  DT_sc_liq = DefOpCond.LiquidLineSubcooling;
}

void TCondenserOpCond::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  AStorage.WriteDouble(Section, K(Key, "Tc"), FTc);
  AStorage.WriteDouble(Section, K(Key, "Tamb"), Tamb);
  AStorage.WriteBool(Section, K(Key, "TcDefined"), FTcDefined);
  SaveTcReference(FTcReference, AStorage, Section, K(Key, "TcReference"));
  AStorage.WriteDouble(Section, K(Key, "DT_sc_cond"), DT_sc_cond);
  AStorage.WriteDouble(Section, K(Key, "DT_sc_liq"), DT_sc_liq);
  AStorage.WriteDouble(Section, K(Key, "Pc"), FPc);
}

// Follows the scheme of the evaporator's load, but the reference point is loaded before the pair
// is set, because the same Tc gives another pressure for dew than for bubble.
void TCondenserOpCond::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const TDefaultOperatingConditions& defaults = FactoryDefaults();
  const double tc = ReadCondition(AStorage, Section, Key, "Tc", defaults.CondensingTemperature);
  Tamb = ReadCondition(AStorage, Section, Key, "Tamb", defaults.AmbientTemperature);
  // A missing flag reads as true, so a file that has no such key reopens its temperature.
  const bool tcDefined = AStorage.ReadBool(Section, K(Key, "TcDefined"), true);
  LoadTcReference(FTcReference, AStorage, Section, K(Key, "TcReference"), defaults.TcReference);
  DT_sc_cond = ReadCondition(AStorage, Section, Key, "DT_sc_cond", defaults.CondenserSubcooling);
  DT_sc_liq = ReadCondition(AStorage, Section, Key, "DT_sc_liq", defaults.LiquidLineSubcooling);
  // Files of older builds hold no pressure: there Tc is what reopens.
  const bool tcReopens = tcDefined || !AStorage.ValueExists(Section, K(Key, "Pc"));
  const bool withoutSaturation = tcReopens && SavedWithoutSaturation(AStorage, Section, Key, "Pc");
  // Read also where the temperature reopens, so that a pressure that cannot be right is told.
  const double pc = withoutSaturation ? FPc : ReadCondition(AStorage, Section, Key, "Pc", FPc);
  if (!tcReopens) {
    FTc = tc;
    SetPc(pc);
    // Asked only below the margin, where SetPc has replaced the stored temperature by one worked
    // out from this pressure. Above it FTc is the stored value and says nothing about the
    // pressure.
    if (BelowCriticalP(pc) && !GivesSaturation(AStorage, Section, Key, "Pc", pc, FTc))
      SetTc(defaults.CondensingTemperature);
  } else {
    // Needed because SetTc does not set the flag for a near-critical temperature, and the object
    // may still hold a given pressure from before.
    FTcDefined = true;
    SetTc(tc);
    if (BelowCriticalT(tc) && !withoutSaturation && !GivesSaturation(AStorage, Section, Key, "Tc", tc, FPc))
      SetTc(defaults.CondensingTemperature);
  }
}

// Keeps the temperature, so a condensing pressure that was given counts as given by temperature
// after this, unless the temperature lies within the critical margin of the new refrigerant; then
// flag and pressure stay.
void TCondenserOpCond::UpdateRefrig() { SetTc(FTc); }

// Total subcooling adds the liquid line to the condenser: 3 K and 2 K give 5 K total and 3 K
// useful before each is clamped.
void TCondenserOpCond::GetSubcooling(double& ADTscTot, double& ADTscUse) const {
  ADTscTot = DT_sc_cond + DT_sc_liq;
  ADTscUse = DT_sc_cond;
  ClampMinTempDiff(ADTscTot);
  ClampMinTempDiff(ADTscUse);
}

// The end that FTc itself stands for is returned unchanged, so it does not drift through a
// pressure and back; the other end comes from FPc. With the middle reference both ends come from
// FPc. The result is false if either temperature is undefined, though both outputs have been
// written.
bool TCondenserOpCond::GetTcDewBub(double& TcDew, double& TcBub) const {
  switch (FTcReference) {
  case TTcReference::tcrDew:
    TcDew = FTc;
    TcBub = Refrig().TBubP(FPc);
    break;
  case TTcReference::tcrMid:
    TcBub = Refrig().TBubP(FPc);
    TcDew = Refrig().TDewP(FPc);
    break;
  case TTcReference::tcrBub:
    TcBub = FTc;
    TcDew = Refrig().TDewP(FPc);
    break;
  }
  return IsDefined(TcDew) && IsDefined(TcBub);
}

// ---- hot-gas defrost ----

TDefrostOpCond::TDefrostOpCond(TRefrigWrapper& ARefrig) : TComponentOpCond(ARefrig) {
  AssignDefault(FactoryDefaults());
}

// Works as the condenser's SetTc: near the critical temperature neither the flag nor the pressure
// changes, so callers that need the temperature to count as given set TDefined on their own.
void TDefrostOpCond::SetPairT(TPair& Pair, double Value) {
  Pair.T = Value;
  if (BelowCriticalT(Pair.T)) {
    Pair.TDefined = true;
    Pair.P = Refrig().PDewT(Pair.T);
  }
}

// The flag is cleared before the margin test, so a given pressure is held even where no dew
// temperature can be worked out and Pair.T stays as it was.
void TDefrostOpCond::SetPairP(TPair& Pair, double Value) {
  Pair.TDefined = false;
  Pair.P = Value;
  if (BelowCriticalP(Pair.P))
    Pair.T = Refrig().TDewP(Pair.P);
}

void TDefrostOpCond::AssignPair(TPair& Pair, const TPair& Other) {
  // The copy lets Pair and Other be the same object without the source changing halfway.
  const TPair other = Other;
  // Copied here because SetPairT does not set the flag for a near-critical temperature.
  Pair.TDefined = other.TDefined;
  if (other.TDefined) {
    SetPairT(Pair, other.T);
  } else {
    Pair.T = other.T;
    SetPairP(Pair, other.P);
  }
}

// These setters differ only in their pair. Whichever of the two members is set last becomes the
// given one, with the near-critical exception in SetPairT.
void TDefrostOpCond::SetPReducedHotgasSupply(double Value) { SetPairP(FReduced, Value); }
void TDefrostOpCond::SetTReducedHotgasSupply(double Value) { SetPairT(FReduced, Value); }
void TDefrostOpCond::SetPDefrost(double Value) { SetPairP(FDefrost, Value); }
void TDefrostOpCond::SetTDefrost(double Value) { SetPairT(FDefrost, Value); }
void TDefrostOpCond::SetPDrain(double Value) { SetPairP(FDrain, Value); }
void TDefrostOpCond::SetTDrain(double Value) { SetPairT(FDrain, Value); }

void TDefrostOpCond::Assign(const TDefrostOpCond& Other) {
  TMainHotgasSupply = Other.TMainHotgasSupply;
  AssignPair(FReduced, Other.FReduced);
  AssignPair(FDefrost, Other.FDefrost);
  AssignPair(FDrain, Other.FDrain);
  DrainIsTEvap = Other.DrainIsTEvap;
  ValveDimX = Other.ValveDimX;
  mHotGasFac = Other.mHotGasFac;
  ValveDimXZero = Other.ValveDimXZero;
}

void TDefrostOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond) {
  TMainHotgasSupply = DefOpCond.TMainHotGasSupply;
  // The list holds pointers to the pairs, so the loop changes the members themselves and not
  // copies.
  for (auto [pair, value] : {std::pair{&FReduced, DefOpCond.TReducedHotgasSupply},
                             std::pair{&FDefrost, DefOpCond.DefrostTemperature},
                             std::pair{&FDrain, DefOpCond.DrainTemperature}}) {
    SetPairT(*pair, value);
    // Covers a default within the critical margin, where SetPairT would leave an earlier given
    // pressure marked as given.
    pair->TDefined = true;
  }
  // This flag and ValveDimXZero have fixed defaults that do not come from DefOpCond.
  DrainIsTEvap = true;
  ValveDimX = DefOpCond.ValveDimensioningQuality;
  mHotGasFac = DefOpCond.HotGasMassFlowFac;
  ValveDimXZero = false;
}

namespace {
// The keys of the three saturation pairs: the temperature as files always held it, and the
// pressure and fixed-member flag that let a fixed pressure reopen as it was.
struct TPairKeys {
  const char* T;
  const char* P;
  const char* TDefined;
};
// The stored names differ from the fields: FReduced is kept as "TCommonHotgasOut", while plain
// "TCommonHotgas" belongs to TMainHotgasSupply. Changing a string here would make existing files
// load the default instead.
constexpr TPairKeys ReducedKeys{"TCommonHotgasOut", "PCommonHotgasOut", "TCommonHotgasOutDefined"};
constexpr TPairKeys DefrostKeys{"TDefrost", "PDefrost", "TDefrostDefined"};
constexpr TPairKeys DrainKeys{"TDrain", "PDrain", "TDrainDefined"};
} // namespace

void TDefrostOpCond::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  AStorage.WriteDouble(Section, K(Key, "TCommonHotgas"), TMainHotgasSupply);
  for (auto [pair, keys] : {std::pair{&FReduced, ReducedKeys}, std::pair{&FDefrost, DefrostKeys}, std::pair{&FDrain, DrainKeys}})
    AStorage.WriteDouble(Section, K(Key, keys.T), pair->T);
  AStorage.WriteBool(Section, K(Key, "DrainIsTEvap"), DrainIsTEvap);
  AStorage.WriteDouble(Section, K(Key, "ValveDimX"), ValveDimX);
  AStorage.WriteDouble(Section, K(Key, "mHotGasFac"), mHotGasFac);
  AStorage.WriteBool(Section, K(Key, "ValveDimXZero"), ValveDimXZero);
  // The pressures and flags come in a second pass after the older values, so the order of those
  // earlier keys stays as it was.
  for (auto [pair, keys] : {std::pair{&FReduced, ReducedKeys}, std::pair{&FDefrost, DefrostKeys}, std::pair{&FDrain, DrainKeys}}) {
    AStorage.WriteDouble(Section, K(Key, keys.P), pair->P);
    AStorage.WriteBool(Section, K(Key, keys.TDefined), pair->TDefined);
  }
}

// Each pair is loaded by the same rule: the pressure reopens only if the flag says so and its key
// exists, otherwise the temperature does. A value without a saturation partner is reported and the
// pair falls back to its own default temperature.
void TDefrostOpCond::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const TDefaultOperatingConditions& defaults = FactoryDefaults();
  TMainHotgasSupply = ReadCondition(AStorage, Section, Key, "TCommonHotgas", defaults.TMainHotGasSupply);
  for (auto [pair, keys, fallback] : {std::tuple{&FReduced, ReducedKeys, defaults.TReducedHotgasSupply},
                                      std::tuple{&FDefrost, DefrostKeys, defaults.DefrostTemperature},
                                      std::tuple{&FDrain, DrainKeys, defaults.DrainTemperature}}) {
    const double T = ReadCondition(AStorage, Section, Key, keys.T, fallback);
    // The pressure the pair already holds is the fallback. It comes into use only if a stored
    // pressure is refused, because the branch below needs the key to exist.
    const double P = ReadCondition(AStorage, Section, Key, keys.P, pair->P);
    const bool TDefined = AStorage.ReadBool(Section, K(Key, keys.TDefined), true);
    if (!TDefined && AStorage.ValueExists(Section, K(Key, keys.P))) {
      // SetPairP leaves the temperature alone near the critical pressure, so the stored one is put
      // in place first.
      pair->T = T;
      SetPairP(*pair, P);
      if (BelowCriticalP(P) && !GivesSaturation(AStorage, Section, Key, keys.P, P, pair->T))
        SetPairT(*pair, fallback);
    } else {
      pair->T = T;
      // Makes the temperature count as given even where SetPairT returns without setting the flag.
      pair->TDefined = true;
      SetPairT(*pair, T);
      if (BelowCriticalT(T) && !GivesSaturation(AStorage, Section, Key, keys.T, T, pair->P))
        SetPairT(*pair, fallback);
    }
  }
  DrainIsTEvap = AStorage.ReadBool(Section, K(Key, "DrainIsTEvap"), true);
  // Older builds stored these two with another meaning.
  if (ModelSettings().OldFileLoading) {
    ValveDimX = defaults.ValveDimensioningQuality;
    mHotGasFac = defaults.HotGasMassFlowFac;
  } else {
    // Neither name has a span in SpanOf, so these two are checked for being a number but not for
    // their range.
    ValveDimX = ReadCondition(AStorage, Section, Key, "ValveDimX", defaults.ValveDimensioningQuality);
    mHotGasFac = ReadCondition(AStorage, Section, Key, "mHotGasFac", defaults.HotGasMassFlowFac);
  }
  ValveDimXZero = AStorage.ReadBool(Section, K(Key, "ValveDimXZero"), false);
}

// Each pair keeps its temperature and gets a new pressure. A pair given by pressure is from then
// on given by temperature, except where the temperature is too close to the new critical point.
void TDefrostOpCond::UpdateRefrig() {
  SetPairT(FReduced, FReduced.T);
  SetPairT(FDefrost, FDefrost.T);
  SetPairT(FDrain, FDrain.T);
}

// ---- flooded circulation ----

TFloodedOpCond::TFloodedOpCond() { AssignDefault(FactoryDefaults()); }

// A plain member copy is enough, since this group has no saturation pair to work out again.
void TFloodedOpCond::Assign(const TFloodedOpCond& Other) { *this = Other; }

void TFloodedOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond) {
  AssignStoredDefaults(*this, FloodedValues, DefOpCond);
}

void TFloodedOpCond::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  SaveStoredValues(*this, FloodedValues, AStorage, Section, Key);
}

void TFloodedOpCond::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  LoadStoredValues(*this, FloodedValues, AStorage, Section, Key);
}

// ---- transcritical high-pressure side ----

TTCHighPressureOpCond::TTCHighPressureOpCond(TRefrigWrapper& ARefrig) : TComponentOpCond(ARefrig) {
  AssignDefault(FactoryDefaults());
}

// Reading may change the object: with PgcOpt set, the pressure is worked out from Tgco on each
// call, so it follows a changed outlet temperature. A pressure below 1 Pa counts as not yet set
// and is replaced as well. Tgco is in kelvin and the curve takes degrees Celsius: 308.15 K goes in
// as 35.
double TTCHighPressureOpCond::Pgc() {
  if (PgcOpt || FPgc < 1.0) {
    const double bar = OptimumGasCoolerPressure(Tgco - 273.15, OptimumTLow, OptimumTOffset, OptimumTHigh, OptimumSlope,
                                                OptimumCurvature);
    // The curve gives bar and the field holds pascals, so 90 bar becomes 9 000 000 Pa.
    FPgc = bar * 1e5;
  }
  return FPgc;
}

// The optimum flag has to go, or the next Pgc() would overwrite the value just given. A value
// below 1 Pa does not hold even then, because Pgc() takes it as unset.
void TTCHighPressureOpCond::SetPgc(double Value) {
  FPgc = Value;
  PgcOpt = false;
}

// The receiver pair follows the evaporator's rule: the pressure is marked as given in any case,
// and the dew temperature is only refreshed below the critical margin.
void TTCHighPressureOpCond::SetPIntermediate(double Value) {
  FTIntermediateDefined = false;
  FPIntermediate = Value;
  if (BelowCriticalP(FPIntermediate))
    FTIntermediate = Refrig().TDewP(FPIntermediate);
}

// Sets the flag before the margin test, unlike SetPairT and SetTc, so callers here need not set it
// themselves.
void TTCHighPressureOpCond::SetTIntermediate(double Value) {
  FTIntermediateDefined = true;
  FTIntermediate = Value;
  if (BelowCriticalT(FTIntermediate))
    FPIntermediate = Refrig().PDewT(FTIntermediate);
}

void TTCHighPressureOpCond::Assign(const TTCHighPressureOpCond& Other) {
  PgcOpt = Other.PgcOpt;
  FPgc = Other.FPgc;
  Tgco = Other.Tgco;
  EtaHX = Other.EtaHX;
  if (Other.FTIntermediateDefined) {
    SetTIntermediate(Other.FTIntermediate);
  } else {
    // Taken over first because SetPIntermediate does not change it for a near-critical pressure.
    FTIntermediate = Other.FTIntermediate;
    SetPIntermediate(Other.FPIntermediate);
  }
  DTscIntermediate = Other.DTscIntermediate;
  DTgco = Other.DTgco;
  SystemVariant = Other.SystemVariant;
}

void TTCHighPressureOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond) {
  PgcOpt = DefOpCond.OptimalGascoolerPressure;
  Tgco = DefOpCond.GasCoolerOut;
  EtaHX = DefOpCond.EtaHX_GC;
  SetTIntermediate(DefOpCond.TIntermediate);
  DTscIntermediate = DefOpCond.DTscIntermediate;
  DTgco = DefOpCond.DTGasCoolerOut;
  // Comes after PgcOpt and Tgco because Pgc() reads both. With the optimum off, a pressure already
  // held stays, and only an unset one is filled from the curve.
  FPgc = Pgc();
}

void TTCHighPressureOpCond::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  AStorage.WriteBool(Section, K(Key, "PgcOpt"), PgcOpt);
  AStorage.WriteDouble(Section, K(Key, "Pgc"), FPgc);
  AStorage.WriteDouble(Section, K(Key, "Tgco"), Tgco);
  // Shares its key with the evaporator that has the same prefix. This write has to be the later
  // one, so that the key ends up with the high-pressure side's value.
  AStorage.WriteDouble(Section, K(Key, SharedEtaHXKey), EtaHX);
  AStorage.WriteDouble(Section, K(Key, "TIntermediate"), FTIntermediate);
  AStorage.WriteDouble(Section, K(Key, "DTscIntermediate"), DTscIntermediate);
  AStorage.WriteDouble(Section, K(Key, "FDTgco"), DTgco);
  SaveTCSystemVariant(SystemVariant, AStorage, Section, K(Key, "SystemVariant"));
  AStorage.WriteBool(Section, K(Key, "TIntermediateDefined"), FTIntermediateDefined);
  // Only a fixed pressure is written: a refrigerant change leaves this side alone, and the pressure
  // of a fixed temperature would be the old refrigerant's until the file is read again.
  if (!FTIntermediateDefined)
    AStorage.WriteDouble(Section, K(Key, "PIntermediate"), FPIntermediate);
}

void TTCHighPressureOpCond::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  const TDefaultOperatingConditions& defaults = FactoryDefaults();
  PgcOpt = AStorage.ReadBool(Section, K(Key, "PgcOpt"), defaults.OptimalGascoolerPressure);
  const double pgcDefault = Pgc();
  // The stored pressure lasts only if PgcOpt is off; otherwise the next Pgc() works it out again
  // from the Tgco loaded below.
  FPgc = ReadCondition(AStorage, Section, Key, "Pgc", pgcDefault);
  Tgco = ReadCondition(AStorage, Section, Key, "Tgco", defaults.GasCoolerOut);
  EtaHX = ReadCondition(AStorage, Section, Key, SharedEtaHXKey, defaults.EtaHX_GC);
  // Put straight into the field so that it is there in both branches below: as the temperature to
  // reopen, or as the one that stays beside a near-critical pressure.
  FTIntermediate = ReadCondition(AStorage, Section, Key, "TIntermediate", defaults.TIntermediate);
  DTscIntermediate = ReadCondition(AStorage, Section, Key, "DTscIntermediate", defaults.DTscIntermediate);
  DTgco = ReadCondition(AStorage, Section, Key, "FDTgco", defaults.DTGasCoolerOut);
  LoadTCSystemVariant(SystemVariant, AStorage, Section, K(Key, "SystemVariant"), TTCSystemVariant::svBooster);
  // A receiver pressure worked out again from its temperature lands a few pascals beside the one
  // given; files of older builds hold no pressure: there the temperature is what reopens.
  const double pIntermediate = ReadCondition(AStorage, Section, Key, "PIntermediate", FPIntermediate);
  // The pressure reopens only if it was the given member and was really written. SaveToStorage
  // writes it in just that case, so a missing key leads to the temperature branch.
  if (!AStorage.ReadBool(Section, K(Key, "TIntermediateDefined"), true) &&
      AStorage.ValueExists(Section, K(Key, "PIntermediate"))) {
    SetPIntermediate(pIntermediate);
    // Below the margin FTIntermediate has just been worked out from the pressure, so it shows
    // whether the pressure has a saturation at all. If not, the default temperature takes over as
    // the given member.
    if (BelowCriticalP(pIntermediate) &&
        !GivesSaturation(AStorage, Section, Key, "PIntermediate", pIntermediate, FTIntermediate))
      SetTIntermediate(defaults.TIntermediate);
  } else {
    const double tIntermediate = FTIntermediate;
    SetTIntermediate(tIntermediate);
    if (BelowCriticalT(tIntermediate) &&
        !GivesSaturation(AStorage, Section, Key, "TIntermediate", tIntermediate, FPIntermediate))
      SetTIntermediate(defaults.TIntermediate);
  }
}

// ---- compressor ----

TCompressorOpCond::TCompressorOpCond() { AssignDefault(FactoryDefaults()); }

void TCompressorOpCond::Assign(const TCompressorOpCond& Other) { *this = Other; }

void TCompressorOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond) {
  AssignStoredDefaults(*this, CompressorValues, DefOpCond);
}

void TCompressorOpCond::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  SaveStoredValues(*this, CompressorValues, AStorage, Section, Key);
}

void TCompressorOpCond::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  LoadStoredValues(*this, CompressorValues, AStorage, Section, Key);
}

// ---- one-stage capacity ----

TOneStageCapacity::TOneStageCapacity() { AssignDefault(FactoryDefaults()); }

void TOneStageCapacity::Assign(const TOneStageCapacity& Other) { *this = Other; }

// Also run by the constructor, so a new object starts from the factory values of the table.
void TOneStageCapacity::AssignDefault(const TDefaultOperatingConditions& DefOpCond) {
  AssignStoredDefaults(*this, OneStageValues, DefOpCond);
}

void TOneStageCapacity::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  SaveStoredValues(*this, OneStageValues, AStorage, Section, Key);
}

void TOneStageCapacity::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  LoadStoredValues(*this, OneStageValues, AStorage, Section, Key);
}

// ---- two-stage capacity ----

TTwoStageCapacity::TTwoStageCapacity() { AssignDefault(FactoryDefaults()); }

void TTwoStageCapacity::Assign(const TTwoStageCapacity& Other) { *this = Other; }

// Qe_AC is left out through its table row, so a load entered there outlives a return to the
// defaults.
void TTwoStageCapacity::AssignDefault(const TDefaultOperatingConditions& DefOpCond) {
  AssignStoredDefaults(*this, TwoStageValues, DefOpCond);
}

void TTwoStageCapacity::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  SaveStoredValues(*this, TwoStageValues, AStorage, Section, Key);
}

void TTwoStageCapacity::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  LoadStoredValues(*this, TwoStageValues, AStorage, Section, Key);
}

// ---- the operating conditions ----

TOperatingConditions::TOperatingConditions(TRefrigWrapperList& Service) {
  FRefrig = Service.CreateRefrigerantWrapper();
  // The callback keeps this pointer, so the object must stay at its address while the wrapper can
  // call it. During MakeDefaults it may fire before the component objects exist; FCreating makes
  // RefrigerantChanged return before it reaches them.
  FRefrig->SetOnAfterRefrigerantChanged([this](TRefrigerantEquations*, const std::string&) { RefrigerantChanged(); });
  MakeDefaults();
}

TOperatingConditions::TOperatingConditions(TRefrigWrapperList& Service, TFirstUse) : FWaiting(true) {
  // Only the wrapper exists at this stage. The component objects are created by MakeNow, so code
  // that uses them has to call MakeNow or Made first.
  FRefrig = Service.CreateRefrigerantWrapper();
  FRefrig->SetOnAfterRefrigerantChanged([this](TRefrigerantEquations*, const std::string&) { RefrigerantChanged(); });
  // Another equation set would compute the pairs otherwise than the one in use when the
  // conditions were made: they are computed on the set they were made on before it goes.
  FRefrig->SetOnBeforeEquationSetChanged([this](TRefrigWrapper*, TRefrigerantEquationSet) { MakeNow(); });
}

std::unique_ptr<TOperatingConditions> TOperatingConditions::MadeOnFirstUse(TRefrigWrapperList& Service) {
  return std::unique_ptr<TOperatingConditions>(new TOperatingConditions(Service, TFirstUse{}));
}

TOperatingConditions& TOperatingConditions::Made() const {
  // Waiting conditions are only ever made by MadeOnFirstUse, never as const objects.
  auto& self = const_cast<TOperatingConditions&>(*this);
  self.MakeNow();
  return self;
}

// Creates the component objects and then replays the pending load, if there is one. Calls after
// the first return at once, so methods can call it freely at their start.
void TOperatingConditions::MakeNow() {
  if (!FWaiting)
    return;
  // Cleared before MakeDefaults because that calls SetRefrigerant, which calls MakeNow again; with
  // the flag still set this would recurse without end.
  FWaiting = false;
  MakeDefaults();
  // Moving the load out leaves FWaitingLoad empty, so it is replayed once and its bytes are freed
  // at the end of the block.
  if (const std::unique_ptr<TWaitingLoad> load = std::move(FWaitingLoad)) {
    TDataStorage store(false, std::string());
    store.LoadFromBytes(load->Store);
    // The components ask the global setting how to read some values. It is put back to what it was
    // when the load was requested, and the scope restores the present value afterwards.
    TScopedSetting<bool> oldFile(ModelSettings().OldFileLoading, load->OldFileLoading);
    LoadAfterSystemType(store, load->Section, load->Key);
  }
}

void TOperatingConditions::MakeDefaults() {
  // While this is set, RefrigerantChanged only notes the refrigerant and leaves the components
  // alone, as they do not exist yet.
  FCreating = true;
  // The refrigerant comes before the components because their constructors assign defaults and
  // work out saturation pressures with it.
  SetRefrigerant(FactoryDefaults().DefaultRefrigerant());
  TRefrigWrapper& refrig = *FRefrig;
  FEvapOpCond = std::make_unique<TEvaporatorOpCond>(refrig, TEvaporatorTemperatureLevel::etlUndef);
  FCondOpCond = std::make_unique<TCondenserOpCond>(refrig);
  FDefrostOpCond = std::make_unique<TDefrostOpCond>(refrig);
  FFloodedOpCond = std::make_unique<TFloodedOpCond>();
  FCompOpCond = std::make_unique<TCompressorOpCond>();
  FOneStage = std::make_unique<TOneStageCapacity>();
  FTCEvapOpCond_LT = std::make_unique<TEvaporatorOpCond>(refrig, TEvaporatorTemperatureLevel::etlLT);
  FTCEvapOpCond_MT = std::make_unique<TEvaporatorOpCond>(refrig, TEvaporatorTemperatureLevel::etlMT);
  FTCHPOpCond = std::make_unique<TTCHighPressureOpCond>(refrig);
  FTwoStage = std::make_unique<TTwoStageCapacity>();
  FCreating = false;
}

TOperatingConditions::~TOperatingConditions() = default;

// Does nothing for the name already held. Otherwise the pairs keep their temperatures and get new
// pressures, unless FCreating or FInternalChange leaves that to the caller.
void TOperatingConditions::SetRefrigerant(const std::string& Value) {
  MakeNow();
  if (Value == FRefrigerant)
    return;
  FRefrigerant = Value;
  // This may already trigger RefrigerantChanged through the callback. The direct call below then
  // finds the same name and equation set noted and returns, so the pairs are not updated twice.
  FRefrig->SetRNumber(Value);
  // The shared calculator tells nothing when it already holds this refrigerant for another
  // consumer, so the pairs are brought up to date here as well.
  RefrigerantChanged();
}

bool TOperatingConditions::ValidRefrig() const {
  TRefrigWrapper& refrig = Refrig();
  return refrig.ValidRefrig() && refrig.ValidRNumber();
}

void TOperatingConditions::RefrigerantChanged() {
  const std::string name = FRefrig->RNumber();
  const TRefrigerantEquationSet set = FRefrig->EquationSet();
  // While the caller sets the pairs itself they will follow this refrigerant.
  if (FCreating || FInternalChange) {
    // Noting the refrigerant here keeps a later notice for the same one from running UpdateRefrig
    // over pairs the caller has just set.
    FFollowedRefrigerant = name;
    FFollowedEquationSet = set;
    return;
  }
  // An unknown refrigerant changes neither the pairs nor the noted name, so the next valid one is
  // still compared with the last one followed.
  if (!FRefrig->ValidRNumber())
    return;
  // More than a saving of time: UpdateRefrig turns pairs given by pressure into pairs given by
  // temperature, so a repeated notice would lose a given pressure. The equation set is compared
  // too, since the same refrigerant can yield other pressures under another set.
  if (name == FFollowedRefrigerant && set == FFollowedEquationSet)
    return;
  FFollowedRefrigerant = name;
  FFollowedEquationSet = set;
  FTCEvapOpCond_LT->UpdateRefrig();
  FTCEvapOpCond_MT->UpdateRefrig();
  FEvapOpCond->UpdateRefrig();
  FCondOpCond->UpdateRefrig();
  FDefrostOpCond->UpdateRefrig();
}

// The refrigerant is settled first, then each component takes over its values and works out its
// pairs with it. IgnoreFloat leaves the flooded circulation values of this object untouched.
void TOperatingConditions::Assign(const TOperatingConditions& OpCond, bool IgnoreFloat) {
  // Both sides are made before anything is copied. A load still waiting here must be replayed now,
  // or it would later overwrite the assigned values.
  MakeNow();
  OpCond.Made();
  // Keeps the refrigerant change from converting pairs that the Assign calls below set anyway.
  TScopedSetting<bool> internal(FInternalChange, true);
  SystemType = OpCond.SystemType;
  if (SystemType == TSystemType::stTranscritical)
    SetRefrigerant(TranscriticalRefrigerant);
  else if (Trim(OpCond.Refrigerant()).empty())
    SetRefrigerant(FallbackRefrigerant);
  else
    SetRefrigerant(OpCond.Refrigerant());
  FTCEvapOpCond_LT->Assign(OpCond.TCEvapOpCond_LT());
  FTCEvapOpCond_MT->Assign(OpCond.TCEvapOpCond_MT());
  FTCHPOpCond->Assign(OpCond.TCHPOpCond());
  FTwoStage->Assign(OpCond.TwoStage());
  FEvapOpCond->Assign(OpCond.EvapOpCond());
  FCondOpCond->Assign(OpCond.CondOpCond());
  FDefrostOpCond->Assign(OpCond.DefrostOpCond());
  if (!IgnoreFloat)
    FFloodedOpCond->Assign(OpCond.FloodedOpCond());
  FCompOpCond->Assign(OpCond.CompOpCond());
  FOneStage->Assign(OpCond.OneStage());
}

void TOperatingConditions::AssignDefault(const TDefaultOperatingConditions& OpCond, bool CondUnitSC, bool IgnoreFloat,
                                         int Transcritical) {
  MakeNow();
  TScopedSetting<bool> internal(FInternalChange, true);
  // Only the value 1 selects the transcritical refrigerant, and any other takes the default one
  // or, if that is blank, the fallback. SystemType itself is not changed here.
  if (Transcritical == 1)
    SetRefrigerant(TranscriticalRefrigerant);
  else if (Trim(OpCond.DefaultRefrigerant()).empty())
    SetRefrigerant(FallbackRefrigerant);
  else
    SetRefrigerant(OpCond.DefaultRefrigerant());
  FEvapOpCond->AssignDefault(OpCond);
  FCondOpCond->AssignDefault(OpCond);
  FDefrostOpCond->AssignDefault(OpCond);
  if (!IgnoreFloat)
    FFloodedOpCond->AssignDefault(OpCond);
  FCompOpCond->AssignDefault(OpCond);
  FOneStage->AssignDefault(OpCond);
  FTCEvapOpCond_LT->AssignDefault(OpCond);
  FTCEvapOpCond_MT->AssignDefault(OpCond);
  FTCHPOpCond->AssignDefault(OpCond);
  FTwoStage->AssignDefault(OpCond);
  // These settings come after the general defaults, which would otherwise overwrite them.
  if (CondUnitSC) {
    FOneStage->CapacityGivenAs = TCapacityInputType::citQe;
    FCondOpCond->DT_sc_cond = OpCond.CondUnitSubcooling;
    // Called as a setter so that the pressure of the condensing temperature just assigned is
    // worked out again for the dew point.
    FCondOpCond->SetTcReference(TTcReference::tcrDew);
  }
}

void TOperatingConditions::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  // Waiting conditions are made first, and a pending load with them, so that the file gets the
  // loaded values and not bare defaults.
  Made();
  SaveSystemType(SystemType, AStorage, Section, K(Key, "SystemType"));
  AStorage.WriteString(Section, K(Key, "Refrigerant"), FRefrigerant);
  // The suffix is joined to the prefix before the value's name: prefix "A" gives keys such as
  // "A_LTTe" and "A_MTTe" beside "ATe", so the three evaporators do not overwrite each other.
  const std::string lt = K(Key, "_LT");
  const std::string mt = K(Key, "_MT");
  // Must stay ahead of FTCHPOpCond: both write "EtaHX" under this prefix, and the later write is
  // the one that remains.
  FEvapOpCond->SaveToStorage(AStorage, Section, Key);
  FCondOpCond->SaveToStorage(AStorage, Section, Key);
  FFloodedOpCond->SaveToStorage(AStorage, Section, Key);
  FCompOpCond->SaveToStorage(AStorage, Section, Key);
  FOneStage->SaveToStorage(AStorage, Section, Key);
  FTCEvapOpCond_LT->SaveToStorage(AStorage, Section, lt);
  FTCEvapOpCond_MT->SaveToStorage(AStorage, Section, mt);
  FTCHPOpCond->SaveToStorage(AStorage, Section, Key);
  FTwoStage->SaveToStorage(AStorage, Section, Key);
  FDefrostOpCond->SaveToStorage(AStorage, Section, Key);
}

void TOperatingConditions::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  // A second load while waiting replays the first one before it.
  if (FWaitingLoad)
    MakeNow();
  // Read at once even while waiting, so the system type is known without making the conditions.
  // MakeNow therefore replays only what comes after it.
  LoadSystemType(SystemType, AStorage, Section, K(Key, "SystemType"), TSystemType::stDry);
  if (FWaiting) {
    // The load is kept as a copy of the storage's bytes and as owned strings, because the caller's
    // storage and the viewed text may be gone by the time MakeNow runs.
    FWaitingLoad = std::make_unique<TWaitingLoad>(
        TWaitingLoad{AStorage.SaveToBytes(), std::string(Section), std::string(Key), ModelSettings().OldFileLoading});
    return;
  }
  LoadAfterSystemType(AStorage, Section, Key);
}

void TOperatingConditions::LoadAfterSystemType(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  // The list speaks of the latest load only, so names from an earlier one are dropped.
  FLoadErrors.Clear();
  const std::string defaultRefrigerant = FactoryDefaults().DefaultRefrigerant();
  const std::string name = AStorage.ReadString(Section, K(Key, "Refrigerant"), defaultRefrigerant);
  {
    // The components load their own pairs for the new refrigerant, so RefrigerantChanged need only
    // note its name until this block ends.
    TScopedSetting<bool> internal(FInternalChange, true);
    SetRefrigerant(name);
    if (!ValidRefrig()) {
      FLoadErrors.Add(name);
      // Said with the other values that could not be read as stored, as well as in the list of
      // refrigerants replaced: an empty or unknown name is a damage like any other.
      AStorage.LoadErrors().Add("TOperatingConditions.LoadFromStorage - \"" + ShortenedToLine(K(Key, "Refrigerant")) +
                                "\" in section \"" + ShortenedToLine(Section) + "\" names " +
                                (Trim(name).empty() ? std::string("no refrigerant")
                                                    : "\"" + ShortenedToLine(name) + "\", a refrigerant the equations do not know") +
                                "; " + defaultRefrigerant + " is used");
      // Must happen before the components load, since they work out their partners and judge
      // stored values with the refrigerant in use.
      SetRefrigerant(defaultRefrigerant);
    }
    const std::string lt = K(Key, "_LT");
    const std::string mt = K(Key, "_MT");
    FEvapOpCond->LoadFromStorage(AStorage, Section, Key);
    FCondOpCond->LoadFromStorage(AStorage, Section, Key);
    FFloodedOpCond->LoadFromStorage(AStorage, Section, Key);
    FCompOpCond->LoadFromStorage(AStorage, Section, Key);
    FOneStage->LoadFromStorage(AStorage, Section, Key);
    FTCEvapOpCond_LT->LoadFromStorage(AStorage, Section, lt);
    FTCEvapOpCond_MT->LoadFromStorage(AStorage, Section, mt);
    FTCHPOpCond->LoadFromStorage(AStorage, Section, Key);
    FTwoStage->LoadFromStorage(AStorage, Section, Key);
    FDefrostOpCond->LoadFromStorage(AStorage, Section, Key);
  }
}

// Brings the return-gas fields in line with each other: a fixed return gas makes the whole
// superheat useful, otherwise RGT is filled from the evaporator. With Te 263.15 K, 8 K and 2 K,
// RGT becomes 273.15 K.
void TOperatingConditions::HoldReturnGasAsTheCompressorPage() {
  MakeNow();
  TCompressorOpCond& comp = *FCompOpCond;
  comp.AllUsefulSH = comp.FixedRGT;
  if (!comp.FixedRGT)
    comp.RGT = FEvapOpCond->Te() + FEvapOpCond->DT_sh_evap + FEvapOpCond->DT_sh_suc;
}

// Works out superheat from ATe, which need not be the stored Te, and subcooling from the
// condenser. A fixed RGT of 293.15 K at ATe 263.15 K gives 30 K total; all of it is useful with
// AllUsefulSH, otherwise only DT_sh_evap is. Without a fixed RGT, AllUsefulSH leaves the suction
// line out, so 8 K and 2 K give 8 K for both. The outputs are filled even when the result is
// false.
bool TOperatingConditions::GetSuperheatSubcooling(double ATe, double /*ATcBub*/, double& ADTshTot, double& ADTshUse,
                                                  double& ADTscTot, double& ADTscUse, TWarnList* ErrValue) const {
  Made();
  const TCompressorOpCond& comp = *FCompOpCond;
  const TEvaporatorOpCond& evap = *FEvapOpCond;
  bool result = true;
  if (comp.AllUsefulSH) {
    ADTshTot = comp.FixedRGT ? comp.RGT - ATe : evap.DT_sh_evap;
    ADTshUse = ADTshTot;
  } else {
    ADTshTot = comp.FixedRGT ? comp.RGT - ATe : evap.DT_sh_evap + evap.DT_sh_suc;
    ADTshUse = evap.DT_sh_evap;
  }
  // Checked before the clamp, which could hide the sign. It happens when the fixed return gas is
  // colder than ATe: 260 K against 263 K gives -3 K, and that raw value goes into the warning.
  if (ADTshTot < 0.0) {
    // The list may be null; the false result then is the only sign of the negative superheat.
    if (ErrValue != nullptr)
      ErrValue->Add(NegativeSuperheatError, ADTshTot, 0.0);
    result = false;
  }
  ClampMinTempDiff(ADTshTot);
  ClampMinTempDiff(ADTshUse);
  FCondOpCond->GetSubcooling(ADTscTot, ADTscUse);
  return result;
}

} // namespace fp
