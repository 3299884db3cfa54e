/*
 * Fills the country and region table from the system database and gives the catalogue's station
 * modules and application codes their translated descriptions. Both LoadSystemData overloads end
 * in ReadSystemData, which takes three result sets from one connection in a fixed order. The
 * descriptions come from two constant tables, searched by product ID for modules and indexed by
 * ordinal for application codes. Texts are translated when the describing functions run, so
 * DescribeQVZ belongs after the catalogue's lists are filled and again after a change of language.
 */
#include "session/CSystemData.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "compressors/CCountryAndRegion.h"
#include "equations/CQVZHouseAndModule.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/UUserInteraction.h"
#include "properties/UEnumNames.h"
#include "properties/UExceptions.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

// The rows of the current result set; a number outside 0 .. rows - 1 cannot name a table entry
// and is dropped with a warning.
std::vector<TRegionRow> ReadRegionNames(TSQLiteConnectionHandler& Query, const std::string& Table) {
  // Two passes are needed: the upper bound is the number of rows, known only when the whole result
  // set has been read.
  std::vector<TRegionRow> rows;
  // A null region number is read as 0 and therefore passes the range check below.
  for (; Query.HasData(); Query.NextData())
    rows.push_back({Query.FieldIsNull("RegionNumber") ? 0 : Query.IntField("RegionNumber", 0),
                    Query.TextField("RegionName")});
  std::vector<TRegionRow> valid;
  for (TRegionRow& row : rows) {
    // The bound counts the rejected rows too. With three rows numbered 0, 1 and 3, the limit is 3,
    // so 0 and 1 are kept and 3 is reported and dropped. Moving a row out leaves the size of rows
    // unchanged, so the limit holds throughout the loop.
    if (row.RegionNumber >= 0 && row.RegionNumber < static_cast<int>(rows.size())) {
      valid.push_back(std::move(row));
      continue;
    }
    UserInteraction().Notify(TMessageKind::mkWarning, tr("System data"),
                             tr("Region number outside its table ignored:") + " " + Table + " " +
                                 std::to_string(row.RegionNumber) + " \"" + row.RegionName + "\"");
  }
  // The rows keep the order of the query, and two rows with the same number both get through.
  return valid;
}

void ReadSystemData(const std::string& FileName, TSQLiteConnectionHandler& query, TDBCountryAndRegionList& Regions) {
  // Raised before any statement is queued, so Regions is still untouched when the database could
  // not be opened.
  if (!query.Initialized())
    throw EFrostplannerError("The system data " + FileName + " cannot be opened");
  // The order of these statements is the order of the result sets read below. Exchanging two of
  // them without exchanging the reads would, for example, file the CC region names as AC regions.
  query.AddSQL("select * from CountryRegion;");
  query.AddSQL("select * from ACRegions;");
  query.AddSQL("select * from CCRegions;");
  query.OpenQuery();
  // Countries are added one by one to whatever Regions already holds; nothing here empties it
  // first.
  for (; query.HasData(); query.NextData())
    Regions.AddCountry(query.TextField("Country.ISO639English"), query.TextField("Country.ISO639Abbreviated"),
                       query.TextField("RegionAC"), query.TextField("RegionCC"));
  // The country loop has used up the first result set; this step moves to the AC regions, and the
  // next one to the CC regions.
  query.NextRecordSet();
  Regions.SetACRegions(ReadRegionNames(query, "ACRegions"));
  query.NextRecordSet();
  Regions.SetCCRegions(ReadRegionNames(query, "CCRegions"));
}

} // namespace

void LoadSystemData(const std::string& FileName, TDBCountryAndRegionList& Regions) {
  std::error_code ec;
  // A missing file is no error: the function returns and Regions stays as it was. The error code
  // overload keeps a failing file system query from throwing, and such a failure counts as a
  // missing file.
  if (!std::filesystem::is_regular_file(FileName, ec))
    return;
  TSQLiteConnectionHandler query(FileName, false, "");
  ReadSystemData(FileName, query, Regions);
}

// Fills the process-wide country table. Without an open connection a missing file is passed over
// silently, as above. With one, the file is not looked for and FileName serves only the error
// text, but a connection that is not initialised raises EFrostplannerError.
void LoadSystemData(const std::string& FileName, TSQLiteConnectionHandler* Opened) {
  if (Opened == nullptr)
    LoadSystemData(FileName, CountryAndRegionList());
  else
    ReadSystemData(FileName, *Opened, CountryAndRegionList());
}

namespace {

// The catalogue's station modules by product ID: "SM-" and what the module does.
constexpr std::array<std::pair<std::string_view, std::string_view>, 67> ModuleDescriptions{{
    {"SM-FILTER", trNoop("Standard filter")},
    {"SM-STOP", trNoop("Stop valve")},
    {"SM-SOL", trNoop("Solenoid valve")},
    {"SM-SOL-HC", trNoop("Solenoid valve. High cap w/m open")},
    {"SM-SOL-MO", trNoop("Solenoid valve w/m open")},
    {"SM-EEV24", trNoop("Electronic expansion valve ø2.4mm")},
    {"SM-BLANK", trNoop("Blank top cover")},
    {"SM-CHECK", trNoop("Check valve")},
    {"SM-MOTOR", trNoop("Motor valve")},
    {"SM-STOPCHECK", trNoop("Stop-check valve")},
    {"SM-MANOPEN", trNoop("Manual opening")},
    {"SM-MANREG", trNoop("Manual reg. valve")},
    {"SM-WELD20", trNoop("Welding module, 20 DIN")},
    {"SM-WELD25", trNoop("Welding module, 25 DIN")},
    {"SM-SOC075", trNoop("Welding module, 3/4 inch SOC")},
    {"SM-SOC100", trNoop("Welding module, 1 inch SOC")},
    {"SM-FILTER74", trNoop("Special filter 74 µm")},
    {"SM-FILTER-NPT", trNoop("Extended filter 3/8 inch NPT")},
    {"SM-FE150", trNoop("Filter Element 150µ Standard")},
    {"SM-FE150P", trNoop("Filter Element 150µ Pleated")},
    {"SM-FE250", trNoop("Filter Element 250µ Standard")},
    {"SM-FE250P", trNoop("Filter Element 250µ Pleated")},
    {"SM-PILOT", trNoop("Pilot operated valve")},
    {"SM-HDP-CHECK", trNoop("High-DP Check valve")},
    {"SM-HDP-STOPCHECK", trNoop("High-DP Stop-check valve")},
    {"SM-FLOAT", trNoop("Float exp. valve")},
    {"SM-FLOAT-CO2", trNoop("Float exp. valve - CO2")},
    {"SM-2STEP", trNoop("2-step solenoid")},
    {"SM-2STEP-EXT", trNoop("2-step solenoid. External pilot pressure")},
    {"SM-NA", trNoop("NA")},
    {"SM-STOP-LOCK", trNoop("Stop valve, lockable")},
    {"SM-STOP-L", trNoop("Stop valve, large")},
    {"SM-FILTER-DRAIN", trNoop("Filter with drain valve")},
    {"SM-2STEP-CO2", trNoop("2-step solenoid - CO2")},
    {"SM-MOTOR-S", trNoop("Motor valve, small cone")},
    {"SM-MOTOR-20", trNoop("Motor valve, size 20 cone")},
    {"SM-MOTOR-XS", trNoop("Motor valve, extra small cone")},
    {"SM-MOTOR-CO2", trNoop("Motor valve - CO2")},
    {"SM-MOTOR-L", trNoop("Motor valve, large")},
    {"SM-MANREG-HC", trNoop("Manual reg. valve. High cap")},
    {"SM-MANREG-L", trNoop("Manual reg. valve, large")},
    {"SM-PILOT-2", trNoop("Pilot operated valve, two pilots")},
    {"SM-PILOT-EXT", trNoop("Pilot operated valve. External pilot pressure")},
    {"SM-PILOT-CO2", trNoop("Pilot operated valve - CO2")},
    // The modules of the houses of the DN125 and DN200 lines do what those of the large houses do.
    {"SM-STOP-125", trNoop("Stop valve, large")},
    {"SM-FE150-125", trNoop("Filter Element 150µ Standard")},
    {"SM-FE250-125", trNoop("Filter Element 250µ Standard")},
    {"SM-SOL-125", trNoop("Solenoid valve. High cap w/m open")},
    {"SM-MOTOR-125", trNoop("Motor valve, large")},
    {"SM-MANREG-125", trNoop("Manual reg. valve, large")},
    {"SM-BLANK-125", trNoop("Blank top cover")},
    {"SM-STOP-200", trNoop("Stop valve, large")},
    {"SM-FE150-200", trNoop("Filter Element 150µ Standard")},
    {"SM-FE250-200", trNoop("Filter Element 250µ Standard")},
    {"SM-SOL-200", trNoop("Solenoid valve. High cap w/m open")},
    {"SM-MOTOR-200", trNoop("Motor valve, large")},
    {"SM-MANREG-200", trNoop("Manual reg. valve, large")},
    {"SM-BLANK-200", trNoop("Blank top cover")},
    // The house of the DN40 lines takes the modules of the small houses, at its own bore; the float
    // of the DN25 house is the larger one its bore allows.
    {"SM-STOP-40", trNoop("Stop valve")},
    {"SM-FILTER-40", trNoop("Standard filter")},
    {"SM-SOL-40", trNoop("Solenoid valve")},
    {"SM-SOL-MO-40", trNoop("Solenoid valve w/m open")},
    {"SM-MOTOR-CO2-40", trNoop("Motor valve - CO2")},
    {"SM-MANREG-HC-40", trNoop("Manual reg. valve. High cap")},
    {"SM-CHECK-40", trNoop("Check valve")},
    {"SM-FLOAT-40", trNoop("Float exp. valve")},
    {"SM-FLOAT-25", trNoop("Float exp. valve")},
}};

// The position counts, not the number in the text: an entry must stand at the ordinal of its
// application code. The numbers have gaps, so "18" is at index 17 and "41" follows at index 18.
// Codes without a text keep a bare number as placeholder, because leaving one out would shift all
// later descriptions by one.
constexpr std::array<std::string_view, QVZApplicationCodeCount> ApplicationCodeDescriptions{
    trNoop("01: Liquid feed line, stop valve"),
    trNoop("02: Liquid feed line, stop/check valve"),
    trNoop("03: Liquid feed line, check & stop valve"),
    trNoop("04: Solenoid & stop valve"),
    trNoop("05: Liquid injection to separator"),
    "06: ",
    "07: ",
    trNoop("08: Solenoid"),
    trNoop("09: Solenoid & stop valve. Hot gas defrost"),
    trNoop("10: Liquid feed line"),
    trNoop("11: Solenoid & check valve"),
    trNoop("12: PWM Expansion & stop valve"),
    trNoop("13: PWM Expansion & stop/check valve"),
    trNoop("14: Motor Expansion & stop valve"),
    trNoop("15: Solenoid, check & control valve"),
    "16: ",
    "17: ",
    trNoop("18: Solenoid & stop/check valve"),
    trNoop("41: Return line On/Off"),
    trNoop("42: Return line Mechanical control"),
    trNoop("43: Return line Electronic control"),
    trNoop("44: Return line Manual regulating"),
    trNoop("45: Solenoid & Manual regulating"),
    trNoop("46: Motor valve & Manual regulating"),
    trNoop("47: Return line 2-step On/Off"),
    trNoop("48: Return line 2-step On/Off & Manual regulating"),
    trNoop("90: Miscellaneous"),
    "99: ",
    trNoop("101: Liquid drain M2, no solenoid, check valve"),
    trNoop("102: Liquid drain M2, solenoid, 2 stop valves"),
    trNoop("103: Liquid drain M4, solenoid, 1 stop valve"),
    trNoop("104: Liquid drain M4, solenoid, 1 stop valve, filter"),
    trNoop("105: Liquid drain M2, solenoid, 1 stop valve"),
};

} // namespace

// Builds a new map at each call, with the texts in the language active at that moment. A caller
// that keeps the map keeps that language.
std::map<std::string, std::string> GetModuleProductDescription() {
  std::map<std::string, std::string> result;
  // emplace keeps the first entry of an ID, so a second row with the same ID in the table would
  // have no effect.
  for (const auto& [id, description] : ModuleDescriptions)
    result.emplace(id, tr(description));
  return result;
}

void DescribeQVZModules(TQVZDBModuleList& Modules) {
  // Fetched once before the loop, since each call translates the whole table again.
  const std::map<std::string, std::string> descriptions = GetModuleProductDescription();
  for (int i = 0; i < Modules.Count(); ++i) {
    TQVZDBModule& module = *Modules[i];
    const auto found = descriptions.find(module.ProductID());
    // A module without an entry shows its product ID, so the description is not left over from an
    // earlier run. "SM-STOP-125" is found and becomes the translation of "Stop valve, large"; an
    // ID that is not in the table is shown as it stands.
    module.SetProductDescription(found != descriptions.end() ? found->second : module.ProductID());
  }
}

void DescribeQVZApplicationCodes(TQVZDBApplicationCodeList& Codes) {
  for (int i = 0; i < Codes.Count(); ++i) {
    TQVZDBApplicationCode& code = *Codes[i];
    const int index = Ord(code.ApplCode());
    // Guards the array access: a code whose ordinal lies outside the table keeps the description
    // it had.
    if (index >= 0 && index < QVZApplicationCodeCount)
      code.SetDescription(tr(ApplicationCodeDescriptions[static_cast<std::size_t>(index)]));
  }
}

void DescribeQVZ() {
  // Works on the lists of the process-wide catalogue in place; modules or codes added to them
  // later stay undescribed until the next call.
  TPerformanceDB& catalogue = GetPerformanceDB();
  DescribeQVZModules(catalogue.QVZModules());
  DescribeQVZApplicationCodes(catalogue.QVZApplicationCodes());
}

} // namespace fp
