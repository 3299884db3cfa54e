/*
 * Turns a controller variant into what is displayed and ordered: radio button, characteristics,
 * connection diagram, report band and bill-of-materials line. RadioOrder ties variants to button
 * positions, and the ordering code is found through the same position. The public row functions
 * first split by SinglePhase and then hand over to a builder, which fills a TRows from top to
 * bottom and takes the rows out at the end. Nothing is kept between calls, so a change of variant,
 * language or units shows once the rows are built again.
 */
#include "ui/station/URoomController.h"

#include <memory>
#include <utility>

#include "properties/UMessageFormat.h"
#include "properties/UPhysicalUnits.h"
#include "properties/UTranslate.h"
#include "ui/station/UColdRoomDetails.h"

namespace fp {

namespace {

using V = TRoomControllerVersion;

// The position is the button number, and it also indexes RadioCaptions and
// TRoomControllerCodes::Controller. A variant moved here must move in both of those as well, or a
// button would show one variant's caption and order another's code.
constexpr std::array<V, RoomControllerVersionCount> RadioOrder{V::cvOnePhase, V::cvLowHPLowA, V::cvLowHPHighA,
                                                               V::cvHighHPLowA, V::cvHighHPHighA};

// The 5.5 kW compressor variants (the long grid's second column of values).
bool HighPower(V Version) { return Version == V::cvHighHPLowA || Version == V::cvHighHPHighA; }
// The variants for the larger currents (the short grid's defrost and fan rows).
bool HighCurrent(V Version) { return Version == V::cvLowHPHighA || Version == V::cvHighHPHighA; }

// A temperature range of the data sheet in the user's temperature unit.
std::string TemperatureRange(const TStandardConverters& Units, double FromCelsius, double ToCelsius) {
  TNumericValueHandler& t = Units.T();
  // The data sheet gives Celsius, but DisplaySIValue expects the SI value, so ZeroCelsius is added
  // first. The range -5 to 50 thus reads "-5.0 to 50.0 °C" or "23.0 to 122.0 °F", with the unit
  // written once at the end.
  return TrFormat("%s to %s",
                  {t.DisplaySIValue(FromCelsius + ZeroCelsius), t.DisplaySIValue(ToCelsius + ZeroCelsius)}) +
         " " + t.UnitStr();
}

// A temperature difference of the data sheet in the user's unit of differences: "K" in SI units,
// never "°K".
std::string TemperatureDifference(const TStandardConverters& Units, double Kelvin) {
  TNumericValueHandler& dt = Units.DT();
  // A difference has no zero point, so ZeroCelsius must not be added: 0.1 K becomes 0.18 °F by the
  // factor 1.8 alone and shows as "0.2 °F".
  return dt.DisplaySIValue(Kelvin) + " " + dt.UnitStr();
}

// Collects grid rows in display order. Captions are translated here, when the row is added, so the
// builders pass them as plain literals marked with trNoop.
class TRows {
public:
  void Section(const char* Caption) { FRows.push_back({tr(Caption), "", true, false}); }
  // Takes a finished value, such as a converted temperature or a code number, and leaves it
  // untranslated. A string literal does not come here: it matches the const char* overload exactly
  // and goes through tr.
  void Value(const char* Caption, std::string Value) { FRows.push_back({tr(Caption), std::move(Value)}); }
  // A value of the data sheet written in words, which reads in the user's language.
  void Value(const char* Caption, const char* Text) { Value(Caption, tr(Text)); }
  // Moves the rows out, so it has to be the last call on the object.
  TRoomGridRows Take() { return std::move(FRows); }

private:
  TRoomGridRows FRows;
};

// Only the temperature range depends on Units; the electrical ratings are fixed texts and stay in
// watts whatever units the user has chosen.
TRoomGridRows ShortOnePhase(const TStandardConverters& Units) {
  TRows rows;
  rows.Value(trNoop("Power supply"), trNoop("230 V AC ± 10% 50/60 Hz"));
  rows.Value(trNoop("Max absorbed power"), trNoop("~ 7 VA"));
  rows.Value(trNoop("Operating temperature"), TemperatureRange(Units, -5.0, 50.0));
  rows.Value(trNoop("Relative humidity"), trNoop("< 90% RH"));
  rows.Value(trNoop("Included temp. sensors"), trNoop("2 x Tessaro 221"));
  rows.Value(trNoop("Compressor"), trNoop("< 1500 W (AC3)"));
  rows.Value(trNoop("Defrost"), trNoop("< 3000 W (AC1)"));
  rows.Value(trNoop("Fans"), trNoop("< 500 W (AC3)"));
  rows.Value(trNoop("Room light"), trNoop("< 800 W (AC1)"));
  rows.Value(trNoop("Code number"), ControllerCode(V::cvOnePhase));
  return rows.Take();
}

// Two separate choices meet here: HighPower picks the compressor text, HighCurrent the defrost and
// fan rows. cvHighHPLowA, for example, reads "< 5500 W" for the compressor, "< 6000 W (AC1)" for
// defrost and "< 500 W (AC3)" for the fans. No row holds a temperature, so Units is not needed.
TRoomGridRows ShortThreePhase(V Version) {
  const bool highCurrent = HighCurrent(Version);
  TRows rows;
  rows.Value(trNoop("Power supply"), trNoop("400 V AC ± 10% 50/60 Hz"));
  rows.Value(trNoop("Included temp. sensors"), trNoop("2 x Tessaro 221"));
  rows.Value(trNoop("Compressor"), HighPower(Version) ? trNoop("< 5500 W") : trNoop("< 3000 W"));
  rows.Value(trNoop("Defrost"), highCurrent ? trNoop("< 9000 W (AC1)") : trNoop("< 6000 W (AC1)"));
  rows.Value(trNoop("Condenser fans"), trNoop("< 800 W (AC3)"));
  // Caption and value change together, but either branch adds exactly one row, so the row count is
  // the same for all three-phase variants.
  if (highCurrent)
    rows.Value(trNoop("Evaporator fans"), trNoop("< 2000 W (AC3)"));
  else
    rows.Value(trNoop("Fans"), trNoop("< 500 W (AC3)"));
  rows.Value(trNoop("Room light"), trNoop("< 800 W (AC1)"));
  rows.Value(trNoop("Code number"), ControllerCode(Version));
  return rows.Take();
}

TRoomGridRows LongOnePhase(const TStandardConverters& Units) {
  TRows rows;
  rows.Section(trNoop("Power supply"));
  rows.Value(trNoop("Voltage"), trNoop("230 V~ ± 10% 50Hz / 60Hz"));
  rows.Value(trNoop("Power consumption (electronics only)"), trNoop("~ 7 VA"));
  rows.Section(trNoop("Cold room conditions"));
  rows.Value(trNoop("Operating temperature"), TemperatureRange(Units, -5.0, 50.0));
  rows.Value(trNoop("Storage temperature"), TemperatureRange(Units, -10.0, 70.0));
  rows.Value(trNoop("Relative humidity"), trNoop("Less than 90% - Not condensed. No shock influence/vibration."));
  rows.Section(trNoop("General characteristics"));
  // Only the words go through tr; the code number is appended afterwards. The sum is a
  // std::string, so Value does not try to translate it a second time.
  rows.Value(trNoop("Type of sensors"), tr("Tessaro 221, code no.: ") + std::string(TRoomControllerCodes::Sensor));
  rows.Value(trNoop("Resolution"), TemperatureDifference(Units, 0.1));
  // Built from the difference, not from a range, so it follows the user's units: "± 0.5 K" in SI
  // units.
  rows.Value(trNoop("Sensor read precision"), "± " + TemperatureDifference(Units, 0.5));
  rows.Value(trNoop("Read range"), TemperatureRange(Units, -45.0, 45.0));
  rows.Section(trNoop("Digital inputs"));
  rows.Value(trNoop("Requirements to contact"), trNoop("Gold plating"));
  rows.Section(trNoop("Output characteristics - max. applicable load (230 V AC)"));
  rows.Value(trNoop("Compressor"), trNoop("1500W (AC3)"));
  rows.Value(trNoop("Defrost"), trNoop("3000W (AC1)"));
  rows.Value(trNoop("Fans"), trNoop("500W  (AC3)"));
  rows.Value(trNoop("Room light"), trNoop("800W (AC1)"));
  rows.Value(trNoop("Alarm contact (non-powered contact)"), trNoop("100W"));
  rows.Value(trNoop("General electrical protection"), trNoop("Automatic fuse 16A. Id=300 mA. Disconnecting power 4.5 kA"));
  rows.Section(trNoop("Dimensions"));
  rows.Value(trNoop("Dimensions"), trNoop("168 mm x 97 mm x 262 mm (HxPxL)"));
  rows.Section(trNoop("Insulation / mechanical characteristics"));
  rows.Value(trNoop("Housing protection rating"), trNoop("IP65"));
  rows.Value(trNoop("Housing material"), trNoop("Self-extinguishing ABS"));
  rows.Value(trNoop("Type of insulation"), trNoop("Class II"));
  rows.Section(trNoop("Ordering"));
  rows.Value(trNoop("Code number"), ControllerCode(V::cvOnePhase));
  return rows.Take();
}

TRoomGridRows LongThreePhase(V Version, const TStandardConverters& Units) {
  // Apart from the code number, the variant enters this table through this flag alone.
  const bool high = HighPower(Version);
  // The 3 kW text first, the 5.5 kW text second.
  const auto pick = [high](const char* Low, const char* High) { return tr(high ? High : Low); };
  TRows rows;
  rows.Section(trNoop("Technical characteristics"));
  rows.Value(trNoop("Housing dimensions"), trNoop("400 x 300 x 135 mm"));
  rows.Value(trNoop("Weight"), pick(trNoop("9 kg"), trNoop("10 kg")));
  rows.Value(trNoop("Protection rating"), trNoop("IP 65"));
  rows.Value(trNoop("Power supply (3F+N+T)"), trNoop("400Vac ±10% 50/60Hz"));
  rows.Value(trNoop("Load type"), trNoop("3-phase"));
  rows.Value(trNoop("Operating temperature"), TemperatureRange(Units, -5.0, 40.0));
  rows.Value(trNoop("Storage temperature"), TemperatureRange(Units, -25.0, 55.0));
  // These two texts differ in spacing alone, as do the two for the altitude. Each reaches tr
  // exactly as written, so making them alike would change the text that is looked up.
  rows.Value(trNoop("Relative ambient humidity"),
             pick(trNoop("from 30% to 95% RH none condensate"), trNoop("from 30% to 95% RH none  condensate")));
  rows.Value(trNoop("Altitude"), pick(trNoop("< 1000 m "), trNoop("< 1000 m")));
  rows.Value(trNoop("Main switch / general protection Interruption power"),
             pick(trNoop("4-pole automatic fuse 16A \"D\" Icn=6kA/Ics=8kA/Icu=15kA"),
                  trNoop("4-pole automatic fuse 25A \"D\" Icn=6kA/Ics=8kA/Icu=15kA")));
  rows.Value(trNoop("Compressor protection"), trNoop("Adjustable motor protector"));
  rows.Value(trNoop("Defrosting"), trNoop("electrical"));
  rows.Value(trNoop("Status indicators"), trNoop("LED + display"));
  rows.Value(trNoop("Alarm signals"), trNoop("LED + buzzer"));
  rows.Section(trNoop("Inputs"));
  rows.Value(trNoop("Room sensor"), trNoop("Tessaro 221"));
  rows.Value(trNoop("Evaporator sensor"), trNoop("Tessaro 221"));
  rows.Value(trNoop("Door switch"), trNoop("present"));
  rows.Value(trNoop("High/low pressure switch"), trNoop("present"));
  rows.Value(trNoop("PTC motor protector connection"), trNoop("present"));
  rows.Value(trNoop("Compressor functioning mode selection"), trNoop("pump-down / thermostat"));
  rows.Value(trNoop("Digital inputs (requirements to contacts)"), trNoop("Gold plating"));
  rows.Section(trNoop("Outputs"));
  rows.Value(trNoop("Compressor"), trNoop("See motor protector thermal range"));
  rows.Value(trNoop("Condenser fans output 1"), pick(trNoop("800W (1 phase)"), trNoop("800W total (1 phase)")));
  rows.Value(trNoop("Condenser fans output 2 (separated)"), pick("", trNoop("800W total (1 phase)")));
  rows.Value(trNoop("Evaporator fans"), pick(trNoop("500W (1 phase)"), trNoop("2000W (1 phase / 3 phases)")));
  rows.Value(trNoop("Defrosting heating element"), pick(trNoop("6000W (AC1) eq. resistive load"), trNoop("9000W (AC1) eq. resistive load")));
  rows.Value(trNoop("Room light"), trNoop("800W (AC1) resistive load"));
  rows.Value(trNoop("Solenoid valve"), trNoop("present"));
  rows.Value(trNoop("Compressor oil heater"), trNoop("present"));
  rows.Value(trNoop("Alarm relay"), trNoop("100W"));
  rows.Section(trNoop("Ordering"));
  rows.Value(trNoop("Code number"), ControllerCode(Version));
  return rows.Take();
}

} // namespace

// The inverse of VersionOfRadio for the variants in RadioOrder: cvHighHPLowA gives 3, and 3 gives
// cvHighHPLowA again. A version that is not listed gives 0, the single-phase button.
int RadioIndexOf(TRoomControllerVersion Version) {
  for (int i = 0; i < RoomControllerVersionCount; ++i)
    if (RadioOrder[static_cast<std::size_t>(i)] == Version)
      return i;
  return 0;
}

TRoomControllerVersion VersionOfRadio(int Index) {
  // Checked before the cast, because a negative index such as -1 would turn into a huge
  // std::size_t and read far outside the array.
  if (Index < 0 || Index >= RoomControllerVersionCount)
    return V::cvOnePhase;
  return RadioOrder[static_cast<std::size_t>(Index)];
}

std::array<std::string, RoomControllerVersionCount> RadioCaptions() {
  // Matched to the variants by position only; the compiler checks the number of captions at most,
  // not their order.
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
  // Goes through the radio position instead of the enum's numeric value, so cvHighHPLowA at
  // position 3 gives "087R-1033".
  return std::string(TRoomControllerCodes::Controller[static_cast<std::size_t>(RadioIndexOf(Version))]);
}

TRoomGridRows ShortControllerRows(TRoomControllerVersion Version, const TStandardConverters& Units) {
  // Units goes only to the single-phase builder, the one whose short rows contain a temperature.
  return SinglePhase(Version) ? ShortOnePhase(Units) : ShortThreePhase(Version);
}

TRoomGridRows LongControllerRows(TRoomControllerVersion Version, const TStandardConverters& Units) {
  return SinglePhase(Version) ? LongOnePhase(Units) : LongThreePhase(Version, Units);
}

TConnectionDiagram DiagramOf(TRoomControllerVersion Version) {
  // Single phase has to be asked first, since HighPower is false for it too and it would otherwise
  // get the diagram of the 3 kW variants. The current range plays no part.
  if (SinglePhase(Version))
    return TConnectionDiagram::cdOnePhase;
  return HighPower(Version) ? TConnectionDiagram::cd3PhaseHigh : TConnectionDiagram::cd3PhaseLow;
}

std::string WarningText(const TStringList& Warnings) {
  if (Warnings.Empty())
    return {};
  std::string text = tr("Warning: ");
  for (int i = 0; i < Warnings.Count(); ++i) {
    // The delimiter goes in front of every warning but the first, so none is left hanging at the
    // end.
    if (i > 0)
      text += Warnings.Delimiter();
    text += Warnings[i];
  }
  return text;
}

std::string ControllerReportHeader(TRoomControllerVersion Version) {
  return tr("Cold Room Controller") + " " + ControllerModel(Version);
}

// Version supplies only the heading. LongTable has to be filled for the same version by the
// caller, as nothing here compares the two.
void AddControllerBand(TBaseReportBandList& BandList, TRoomControllerVersion Version, const TResultTable& LongTable) {
  BandList.push_back(RoomGridBand(ControllerReportHeader(Version), LongTable));
}

void AddControllerBOM(TBomList& AList, TRoomControllerVersion Version) {
  // Lets through only variants found in RadioOrder. For any other value nothing is added, because
  // ControllerCode would fall back to position 0 and the order would carry the single-phase code.
  for (const V known : RadioOrder)
    if (known == Version) {
      AList.AddBOMItem(tr("Cold room controller:") + " " + ControllerModel(Version), ControllerCode(Version), "",
                       -1.0);
      return;
    }
}

} // namespace fp
