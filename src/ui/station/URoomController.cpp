#include "ui/station/URoomController.h"

#include <memory>
#include <utility>

#include "properties/UTranslate.h"
#include "ui/station/UColdRoomDetails.h"

namespace fp {

namespace {

using V = TRoomControllerVersion;

constexpr std::array<V, RoomControllerVersionCount> RadioOrder{V::cvOnePhase, V::cvLowHPLowA, V::cvLowHPHighA,
                                                               V::cvHighHPLowA, V::cvHighHPHighA};

// The 5.5 kW compressor variants (the long grid's second column of values).
bool HighPower(V Version) { return Version == V::cvHighHPLowA || Version == V::cvHighHPHighA; }
// The variants for the larger currents (the short grid's defrost and fan rows).
bool HighCurrent(V Version) { return Version == V::cvLowHPHighA || Version == V::cvHighHPHighA; }

class TRows {
public:
  void Section(const char* Caption) { FRows.push_back({tr(Caption), "", true, false}); }
  void Value(const char* Caption, std::string Value) { FRows.push_back({tr(Caption), std::move(Value)}); }
  TRoomGridRows Take() { return std::move(FRows); }

private:
  TRoomGridRows FRows;
};

TRoomGridRows ShortOnePhase() {
  TRows rows;
  rows.Value("Power supply", "230 V AC ± 10% 50/60 Hz");
  rows.Value("Max absorbed power", "~ 7 VA");
  rows.Value("Operating temperature", "-5 to +50°C");
  rows.Value("Relative humidity", "< 90% RH");
  rows.Value("Included temp. sensors", "2 x Tessaro 221");
  rows.Value("Compressor", "< 1500 W (AC3)");
  rows.Value("Defrost", "< 3000 W (AC1)");
  rows.Value("Fans", "< 500 W (AC3)");
  rows.Value("Room light", "< 800 W (AC1)");
  rows.Value("Code number", ControllerCode(V::cvOnePhase));
  return rows.Take();
}

TRoomGridRows ShortThreePhase(V Version) {
  const bool highCurrent = HighCurrent(Version);
  TRows rows;
  rows.Value("Power supply", "400 V AC ± 10% 50/60 Hz");
  rows.Value("Included temp. sensors", "2 x Tessaro 221");
  rows.Value("Compressor", HighPower(Version) ? "< 5500 W" : "< 3000 W");
  rows.Value("Defrost", highCurrent ? "< 9000 W (AC1)" : "< 6000 W (AC1)");
  rows.Value("Condenser fans", "< 800 W (AC3)");
  if (highCurrent)
    rows.Value("Evaporator fans", "< 2000 W (AC3)");
  else
    rows.Value("Fans", "< 500 W (AC3)");
  rows.Value("Room light", "< 800 W (AC1)");
  rows.Value("Code number", ControllerCode(Version));
  return rows.Take();
}

TRoomGridRows LongOnePhase() {
  TRows rows;
  rows.Section("Power supply");
  rows.Value("Voltage", "230 V~ ± 10% 50Hz / 60Hz");
  rows.Value("Power consumption (electronics only)", "~ 7 VA");
  rows.Section("Cold room conditions");
  rows.Value("Operating temperature", "-5 to 50°C");
  rows.Value("Storage temperature", "-10 to 70°C");
  rows.Value("Relative humidity", "Less than 90% - Not condensed. No shock influence/vibration.");
  rows.Section("General characteristics");
  rows.Value("Type of sensors", "Tessaro 221, code no.: " + std::string(TRoomControllerCodes::Sensor));
  rows.Value("Resolution", "0.1 °K");
  rows.Value("Sensor read precision", "± 0.5 °K");
  rows.Value("Read range", "-45…+45 °C");
  rows.Section("Digital inputs");
  rows.Value("Requirements to contact", "Gold plating");
  rows.Section("Output characteristics - max. applicable load (230 V AC)");
  rows.Value("Compressor", "1500W (AC3)");
  rows.Value("Defrost", "3000W (AC1)");
  rows.Value("Fans", "500W  (AC3)");
  rows.Value("Room light", "800W (AC1)");
  rows.Value("Alarm contact (non-powered contact)", "100W");
  rows.Value("General electrical protection", "Automatic fuse 16A. Id=300 mA. Disconnecting power 4.5 kA");
  rows.Section("Dimensions");
  rows.Value("Dimensions", "168 mm x 97 mm x 262 mm (HxPxL)");
  rows.Section("Insulation / mechanical characteristics");
  rows.Value("Housing protection rating", "IP65");
  rows.Value("Housing material", "Self-extinguishing ABS");
  rows.Value("Type of insulation", "Class II");
  rows.Section("Ordering");
  rows.Value("Code number", ControllerCode(V::cvOnePhase));
  return rows.Take();
}

TRoomGridRows LongThreePhase(V Version) {
  const bool high = HighPower(Version);
  // The 3 kW text first, the 5.5 kW text second.
  const auto pick = [high](const char* Low, const char* High) { return std::string(high ? High : Low); };
  TRows rows;
  rows.Section("Technical characteristics");
  rows.Value("Housing dimensions", "400 x 300 x 135 mm");
  rows.Value("Weight", pick("9 kg", "10 kg"));
  rows.Value("Protection rating", "IP 65");
  rows.Value("Power supply (3F+N+T)", "400Vac ±10% 50/60Hz");
  rows.Value("Load type", "3-phase");
  rows.Value("Operating temperature", "- 5 to + 40 °C");
  rows.Value("Storage temperature", "-25 to +55 °C");
  rows.Value("Relative ambient humidity",
             pick("from 30% to 95% RH none condensate", "from 30% to 95% RH none  condensate"));
  rows.Value("Altitude", pick("< 1000 m ", "< 1000 m"));
  rows.Value("Main switch / general protection Interruption power",
             pick("4-pole automatic fuse 16A \"D\" Icn=6kA/Ics=8kA/Icu=15kA",
                  "4-pole automatic fuse 25A \"D\" Icn=6kA/Ics=8kA/Icu=15kA"));
  rows.Value("Compressor protection", "Adjustable motor protector");
  rows.Value("Defrosting", "electrical");
  rows.Value("Status indicators", "LED + display");
  rows.Value("Alarm signals", "LED + buzzer");
  rows.Section("Inputs");
  rows.Value("Room sensor", "Tessaro 221");
  rows.Value("Evaporator sensor", "Tessaro 221");
  rows.Value("Door switch", "present");
  rows.Value("High/low pressure switch", "present");
  rows.Value("PTC motor protector connection", "present");
  rows.Value("Compressor functioning mode selection", "pump-down / thermostat");
  rows.Value("Digital inputs (requirements to contacts)", "Gold plating");
  rows.Section("Outputs");
  rows.Value("Compressor", "See motor protector thermal range");
  rows.Value("Condenser fans output 1", pick("800W (1 phase)", "800W total (1 phase)"));
  rows.Value("Condenser fans output 2 (separated)", pick("", "800W total (1 phase)"));
  rows.Value("Evaporator fans", pick("500W (1 phase)", "2000W (1 phase / 3 phases)"));
  rows.Value("Defrosting heating element", pick("6000W (AC1) eq. resistive load", "9000W (AC1) eq. resistive load"));
  rows.Value("Room light", "800W (AC1) resistive load");
  rows.Value("Solenoid valve", "present");
  rows.Value("Compressor oil heater", "present");
  rows.Value("Alarm relay", "100W");
  rows.Section("Ordering");
  rows.Value("Code number", ControllerCode(Version));
  return rows.Take();
}

} // namespace

int RadioIndexOf(TRoomControllerVersion Version) {
  for (int i = 0; i < RoomControllerVersionCount; ++i)
    if (RadioOrder[static_cast<std::size_t>(i)] == Version)
      return i;
  return 0;
}

TRoomControllerVersion VersionOfRadio(int Index) {
  if (Index < 0 || Index >= RoomControllerVersionCount)
    return V::cvOnePhase;
  return RadioOrder[static_cast<std::size_t>(Index)];
}

std::array<std::string, RoomControllerVersionCount> RadioCaptions() {
  return {tr("Vantor 101. 1 phase"), tr("Vantor 103. 3 phase. 3 kW compressor.  4.5 to 6.3 A total"),
          tr("Vantor 103. 3 phase. 3 kW compressor.  7 to 10 A total"),
          tr("Vantor 103. 3 phase. 5.5 kW compressor.  11 to 16 A total"),
          tr("Vantor 103. 3 phase. 5.5 kW compressor.  14 to 20 A total total")};
}

bool SinglePhase(TRoomControllerVersion Version) { return Version == V::cvOnePhase; }

std::string ControllerModel(TRoomControllerVersion Version) {
  return SinglePhase(Version) ? "Vantor 101" : "Vantor 103";
}

std::string ControllerCode(TRoomControllerVersion Version) {
  return std::string(TRoomControllerCodes::Controller[static_cast<std::size_t>(RadioIndexOf(Version))]);
}

TRoomGridRows ShortControllerRows(TRoomControllerVersion Version) {
  return SinglePhase(Version) ? ShortOnePhase() : ShortThreePhase(Version);
}

TRoomGridRows LongControllerRows(TRoomControllerVersion Version) {
  return SinglePhase(Version) ? LongOnePhase() : LongThreePhase(Version);
}

TConnectionDiagram DiagramOf(TRoomControllerVersion Version) {
  if (SinglePhase(Version))
    return TConnectionDiagram::cdOnePhase;
  return HighPower(Version) ? TConnectionDiagram::cd3PhaseHigh : TConnectionDiagram::cd3PhaseLow;
}

std::string WarningText(const TStringList& Warnings) {
  if (Warnings.Empty())
    return {};
  std::string text = tr("Warning: ");
  for (int i = 0; i < Warnings.Count(); ++i) {
    if (i > 0)
      text += Warnings.Delimiter();
    text += Warnings[i];
  }
  return text;
}

std::string ControllerReportHeader(TRoomControllerVersion Version) {
  return tr("Cold Room Controller") + " " + ControllerModel(Version);
}

void AddControllerBand(TBaseReportBandList& BandList, TRoomControllerVersion Version, const TResultTable& LongTable) {
  BandList.push_back(RoomGridBand(ControllerReportHeader(Version), LongTable));
}

void AddControllerBOM(TBomList& AList, TRoomControllerVersion Version) {
  for (const V known : RadioOrder)
    if (known == Version) {
      AList.AddBOMItem(tr("Cold room controller:") + " " + ControllerModel(Version), ControllerCode(Version), "",
                       -1.0);
      return;
    }
}

} // namespace fp
