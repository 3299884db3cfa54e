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
  std::vector<TRegionRow> rows;
  for (; Query.HasData(); Query.NextData())
    rows.push_back({Query.FieldIsNull("RegionNumber") ? 0 : Query.IntField("RegionNumber", 0),
                    Query.TextField("RegionName")});
  std::vector<TRegionRow> valid;
  for (TRegionRow& row : rows) {
    if (row.RegionNumber >= 0 && row.RegionNumber < static_cast<int>(rows.size())) {
      valid.push_back(std::move(row));
      continue;
    }
    UserInteraction().Notify(TMessageKind::mkWarning, tr("System data"),
                             tr("Region number outside its table ignored:") + " " + Table + " " +
                                 std::to_string(row.RegionNumber) + " \"" + row.RegionName + "\"");
  }
  return valid;
}

} // namespace

void LoadSystemData(const std::string& FileName, TDBCountryAndRegionList& Regions) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FileName, ec))
    return;
  TSQLiteConnectionHandler query(FileName, false, "");
  if (!query.Initialized())
    throw EFrostplannerError("The system data " + FileName + " cannot be opened");
  query.AddSQL("select * from CountryRegion;");
  query.AddSQL("select * from ACRegions;");
  query.AddSQL("select * from CCRegions;");
  query.OpenQuery();
  for (; query.HasData(); query.NextData())
    Regions.AddCountry(query.TextField("Country.ISO639English"), query.TextField("Country.ISO639Abbreviated"),
                       query.TextField("RegionAC"), query.TextField("RegionCC"));
  query.NextRecordSet();
  Regions.SetACRegions(ReadRegionNames(query, "ACRegions"));
  query.NextRecordSet();
  Regions.SetCCRegions(ReadRegionNames(query, "CCRegions"));
}

void LoadSystemData(const std::string& FileName) { LoadSystemData(FileName, CountryAndRegionList()); }

namespace {

// The catalogue's station modules by product ID: "SM-" and what the module does.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> ModuleDescriptions{{
    {"SM-FILTER", "Standard filter"},
    {"SM-STOP", "Stop valve"},
    {"SM-SOL", "Solenoid valve"},
    {"SM-SOL-HC", "Solenoid valve. High cap w/m open"},
    {"SM-SOL-MO", "Solenoid valve w/m open"},
    {"SM-EEV24", "Electronic expansion valve ø2.4mm"},
    {"SM-BLANK", "Blank top cover"},
    {"SM-CHECK", "Check valve"},
    {"SM-MOTOR", "Motor valve"},
    {"SM-STOPCHECK", "Stop-check valve"},
    {"SM-MANOPEN", "Manual opening"},
    {"SM-MANREG", "Manual reg. valve"},
    {"SM-WELD20", "Welding module, 20 DIN"},
    {"SM-WELD25", "Welding module, 25 DIN"},
    {"SM-SOC075", "Welding module, 3/4 inch SOC"},
    {"SM-SOC100", "Welding module, 1 inch SOC"},
    {"SM-FILTER74", "Special filter 74 µm"},
    {"SM-FILTER-NPT", "Extended filter 3/8 inch NPT"},
    {"SM-FE150", "Filter Element 150µ Standard"},
    {"SM-FE150P", "Filter Element 150µ Pleated"},
    {"SM-FE250", "Filter Element 250µ Standard"},
    {"SM-FE250P", "Filter Element 250µ Pleated"},
    {"SM-PILOT", "Pilot operated valve"},
    {"SM-HDP-CHECK", "High-DP Check valve"},
    {"SM-HDP-STOPCHECK", "High-DP Stop-check valve"},
    {"SM-FLOAT", "Float exp. valve"},
    {"SM-FLOAT-CO2", "Float exp. valve - CO2"},
    {"SM-2STEP", "2-step solenoid"},
    {"SM-2STEP-EXT", "2-step solenoid. External pilot pressure"},
    {"SM-NA", "NA"},
    {"SM-STOP-LOCK", "Stop valve, lockable"},
    {"SM-STOP-L", "Stop valve, large"},
    {"SM-FILTER-DRAIN", "Filter with drain valve"},
    {"SM-2STEP-CO2", "2-step solenoid - CO2"},
    {"SM-MOTOR-S", "Motor valve, small cone"},
    {"SM-MOTOR-20", "Motor valve, size 20 cone"},
    {"SM-MOTOR-XS", "Motor valve, extra small cone"},
    {"SM-MOTOR-CO2", "Motor valve - CO2"},
    {"SM-MOTOR-L", "Motor valve, large"},
    {"SM-MANREG-HC", "Manual reg. valve. High cap"},
    {"SM-MANREG-L", "Manual reg. valve, large"},
    {"SM-PILOT-2", "Pilot operated valve, two pilots"},
    {"SM-PILOT-EXT", "Pilot operated valve. External pilot pressure"},
    {"SM-PILOT-CO2", "Pilot operated valve - CO2"},
}};

constexpr std::array<std::string_view, QVZApplicationCodeCount> ApplicationCodeDescriptions{
    "01: Liquid feed line, stop valve",
    "02: Liquid feed line, stop/check valve",
    "03: Liquid feed line, check & stop valve",
    "04: Solenoid & stop valve",
    "05: Liquid injection to separator",
    "06: ",
    "07: ",
    "08: Solenoid",
    "09: Solenoid & stop valve. Hot gas defrost",
    "10: Liquid feed line",
    "11: Solenoid & check valve",
    "12: PWM Expansion & stop valve",
    "13: PWM Expansion & stop/check valve",
    "14: Motor Expansion & stop valve",
    "15: Solenoid, check & control valve",
    "16: ",
    "17: ",
    "18: Solenoid & stop/check valve",
    "41: Return line On/Off",
    "42: Return line Mechanical control",
    "43: Return line Electronic control",
    "44: Return line Manual regulating",
    "45: Solenoid & Manual regulating",
    "46: Motor valve & Manual regulating",
    "47: Return line 2-step On/Off",
    "48: Return line 2-step On/Off & Manual regulating",
    "90: Miscellaneous",
    "99: ",
    "101: Liquid drain M2, no solenoid, check valve",
    "102: Liquid drain M2, solenoid, 2 stop valves",
    "103: Liquid drain M4, solenoid, 1 stop valve",
    "104: Liquid drain M4, solenoid, 1 stop valve, filter",
    "105: Liquid drain M2, solenoid, 1 stop valve",
};

} // namespace

const std::map<std::string, std::string>& GetModuleProductDescription() {
  static const std::map<std::string, std::string> descriptions = [] {
    std::map<std::string, std::string> result;
    for (const auto& [id, description] : ModuleDescriptions)
      result.emplace(id, tr(description));
    return result;
  }();
  return descriptions;
}

void DescribeQVZModules(TQVZDBModuleList& Modules) {
  const std::map<std::string, std::string>& descriptions = GetModuleProductDescription();
  for (int i = 0; i < Modules.Count(); ++i) {
    TQVZDBModule& module = *Modules[i];
    const auto found = descriptions.find(module.ProductID());
    module.SetProductDescription(found != descriptions.end() ? found->second : module.ProductID());
  }
}

void DescribeQVZApplicationCodes(TQVZDBApplicationCodeList& Codes) {
  for (int i = 0; i < Codes.Count(); ++i) {
    TQVZDBApplicationCode& code = *Codes[i];
    const int index = Ord(code.ApplCode());
    if (index >= 0 && index < QVZApplicationCodeCount)
      code.SetDescription(tr(ApplicationCodeDescriptions[static_cast<std::size_t>(index)]));
  }
}

void DescribeQVZ() {
  TPerformanceDB& catalogue = GetPerformanceDB();
  DescribeQVZModules(catalogue.QVZModules());
  DescribeQVZApplicationCodes(catalogue.QVZApplicationCodes());
}

} // namespace fp
