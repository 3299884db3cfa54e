#pragma once
// The developers' diagnostics window without its widgets: the flow-model and float-valve switches
// written into the model settings for the rest of the run (nothing of it is saved), the override
// of a valve-station module's catalogue values, the text exports of the program's data, the
// check that every thermostatic expansion valve has its code numbers, the styles, and the
// restart with fresh settings.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "properties/UText.h"

namespace fp {

class IStyleManager;
class TMultiEjectorEnvelope;
class TPreferences;
struct TFamilyListServices;
class TPerformanceDB;
class TRefrigWrapper;
class TSQLiteConnectionHandler;
class TStandardConverters;
class TUnitFamilies;

// The list separator of the diagnostics exports: ";" where numbers are written with a decimal
// comma (a "," between fields would split them), else ",".
char DebugExportListSeparator(const TFormatSettings& Format);

// The void-fraction list: index 0..24 names the model; a model value outside that range (the
// start value -1 included) is the Kowalczewski model and shows as its entry.
std::vector<std::string> VoidFractionModelItems();
int VoidFractionModelItemIndex(int ModelValue);

// ---- valve-station modules ----
// The values one module had in the catalogue when the window was made (SI: Kv in m3/s, DP in Pa).
struct TOrgModuleInfo {
  std::string ProductID;
  double KvMin = 0.0, Kv100 = 0.0, DP_0 = 0.0, DPmin = 0.0, DP_100 = 0.0;
};

class TOrgModuleInfoList {
public:
  void Add(TOrgModuleInfo Info) { FItems.push_back(std::move(Info)); }
  int Count() const { return static_cast<int>(FItems.size()); }
  const TOrgModuleInfo& Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
  // The position of the module with that ID (letter case ignored); -1 when absent.
  int IndexOfID(std::string_view ProductID) const;

private:
  std::vector<TOrgModuleInfo> FItems;
};

// Kv in m3/h to the SI value of the flow-coefficient fields and back.
inline constexpr double KvSIFactor = 2.78e-5;

// ---- thermostatic-expansion-valve code numbers ----
struct TTXVInfo {
  std::string ProductID, ProductFamily, StandardRef;
};

// One row of the expansion-valve code-number table.
struct TTXVCodeNumInfo {
  int PartsProgramme = 0;  // 0 or 1 complete valve, 2 orifice, 3 body
  bool FactoryAssembled = false;
  std::vector<std::string> IDList;
  std::string ProdName;
};

// A row from the table's texts: "_PartProgSortOrder_" (0 when no number), "_Assemblage_"
// ("Factory assembled" makes the row a complete valve) and "_FrostPlannerProductID_" (IDs
// joined by ";").
TTXVCodeNumInfo TXVCodeNumInfoFromRow(const std::string& PartProgSortOrder, const std::string& Assemblage,
                                      const std::string& ProductIDs, const std::string& ProductName);
// Every row of "TXV_Codenumbers" of the line-component code-number database.
std::vector<TTXVCodeNumInfo> ReadTXVCodeNumbers(TSQLiteConnectionHandler& Connection);

// Which families need which parts: catalogue data, configured here.
struct TTXVCheckRules {
  // Families whose complete valves need an orifice code number as well.
  std::vector<std::string> OrificeFamilies{"TXV brass"};
  // The family whose complete valves need both an orifice and a body code number.
  std::string OrificeAndBodyFamily = "TXV large steel";
  // The family whose valves may lack complete code numbers (sold only in the sizes listed).
  std::string ExemptFamily = "TXV stainless";
};

// Every thermostatic expansion valve of the catalogue (function 402), then its variants for the
// other refrigerants its family is released for (the product ID with the standard refrigerant's
// name replaced).
std::vector<TTXVInfo> CollectTXVs(const TPerformanceDB& Catalogue);
// The error lines ("No Code number;" + family + ";" + ID, ...) of the valves; empty: no error.
std::vector<std::string> CheckTXVCodeNumbers(const std::vector<TTXVInfo>& Valves,
                                             const std::vector<TTXVCodeNumInfo>& CodeNumbers,
                                             const TTXVCheckRules& Rules);

// ---- exports (lines of a text file) ----
// The product families of a preference set, group by group (control valves to ejectors, the
// valve-station modules left out), each group in its display order: selection type, family,
// function code (four digits), sort order, group caption, display name (in parentheses when
// every product is discontinued) and the English name of the function.
std::vector<std::string> ProductFamiliesExport(const TPreferences& Preferences, const TFamilyListServices& Services,
                                               char Separator);
// Every unit of the 43 families with its digits and the built-in sets ("SI", "International",
// "US") that choose it.
std::vector<std::string> UnitFamiliesExport(const TUnitFamilies& Families, char Separator);
// The motive envelope of an ejector block with R744 states (h, P, T, density per corner; the
// last corner first) and four suction points beside the first four lines. Needs at least four
// corners: with fewer, no lines (nothing is written).
std::vector<std::string> EjectorEnvelopeExport(const TMultiEjectorEnvelope& Envelope, TRefrigWrapper& R744,
                                               const TFormatSettings& Format, char Separator);
// The refrigerants the wrapper offers with critical point, triple point and minimum pressure.
std::vector<std::string> RefrigerantsExport(TRefrigWrapper& Wrapper, const TFormatSettings& Format, char Separator);
// The property comparison of one refrigerant between the built-in equations and REFPROP from
// TMin while below TMax in steps of 5 K, in the user's units. Where REFPROP cannot be loaded its
// block holds "-" instead of the built-in values under its name.
std::vector<std::string> RefrigerantComparison(TRefrigWrapper& Wrapper, const std::string& Refrigerant, double TMin,
                                               double TMax, const TStandardConverters& Converters,
                                               const TFormatSettings& Format, char Separator);

// The folder the refrigerant comparison makes REFPROP load from for the rest of the run.
inline constexpr const char* DebugRefpropFolder = "/opt/refprop";

// ---- the window's commands ----
struct TDebugOptionsHooks {
  // The CSV file to write with the title of the export; none: cancelled.
  std::function<std::optional<std::string>(const std::string& Title)> ChooseSaveFile;
  // A style sheet file (".qss") to load; none: cancelled.
  std::function<std::optional<std::string>()> ChooseStyleFile;
  // The save prompt of the open project: false for Cancel (nothing is deleted then).
  std::function<bool()> CanClose;
  // The session saves nothing at exit; the settings files go.
  std::function<void()> StopSavingSettings;
  std::function<void()> DeleteSettingFiles;
  // Starts the program's own executable with Arguments; false when it could not be started.
  std::function<bool(const std::vector<std::string>& Arguments)> StartProgram;
  std::function<void()> Terminate;
  // The code-number rows of the expansion valves; none when the code-number database is absent.
  std::function<std::optional<std::vector<TTXVCodeNumInfo>>()> TXVCodeNumbers;
};

class TDebugOptionsPresenter {
public:
  // Remembers the catalogue values of every valve-station module.
  TDebugOptionsPresenter(TPerformanceDB& Catalogue, IStyleManager& Styles, TDebugOptionsHooks Hooks);

  // ---- switches (model settings) ----
  void SetFloatSaturatedLiquid(bool Value);
  // Kv in SI; the override is kept in m3/h.
  void SetFloatKvBleedSI(double KvSI);
  void SetPipeAsOneLength(bool Value);
  void SetPipeSegmentLength(double LengthM);
  void SetVoidFractionItem(int Index);
  struct TVoidFactors {
    double WallisC0, WallisDriftFactor, VoidFactorR717, KowalczewskiExponent, KowalczewskiFroudeFactor, NicklinC0;
  };
  static TVoidFactors CurrentVoidFactors();
  void ApplyVoidFactors(const TVoidFactors& Factors);
  void SetStaticDPOnly(bool Value);
  void SetAWEFQeFactor(double Value);

  // ---- module override ----
  const TOrgModuleInfoList& OrgModules() const { return FOrgModules; }
  // The catalogue values of the module (the window's start values); none, with "Module not
  // found:" shown, when the ID is not among them.
  std::optional<TOrgModuleInfo> DefaultModuleValues(const std::string& ProductID) const;
  // Writes the values (SI) into the catalogue's module; false, with the same message, when the
  // catalogue has no such module.
  bool SetModuleValues(const TOrgModuleInfo& Values);

  // ---- exports: each asks for a file; false when cancelled or nothing to write ----
  bool ExportProductFamilies(const TPreferences& Preferences, const TFamilyListServices& Services);
  bool ExportUnitFamilies(const TUnitFamilies& Families);
  bool ExportEjectorEnvelope();
  bool ExportRefrigerants();
  bool CompareRefrigerant(const std::string& Refrigerant, double TMin, double TMax,
                          const TStandardConverters& Converters);
  // The expansion-valve check: "No TXV errors found!" or the error file.
  void CheckAllTXV(const TTXVCheckRules& Rules = {});

  // ---- styles ----
  std::string CurrentStyleCaption() const;
  std::vector<std::string> StyleNames() const;
  int ActiveStyleIndex() const;
  void SelectStyle(const std::string& Name);
  // Loads a style sheet file: its name from a first-line comment "/* Style: <name> */", else the
  // file name without extension; a name already listed is refused with "Style: <name>" /
  // "Is already loaded".
  void LoadStyleFile();

  // ---- misc ----
  // Asks first; on Yes, and after the open project's save prompt, the settings are not saved at
  // exit, the files are deleted and the program starts anew with the wait argument. Answers
  // whether the files were deleted.
  bool DeleteDefaultFilesAndRestart();
  // Divides 7 by a zero and raises the division-by-zero fault as an exception to the program's
  // top-level handler.
  [[noreturn]] static void GenerateError();
  // The counters of the Windows desktop heap: not available on this platform.
  static std::string GuiResourceText() { return "n/a"; }

private:
  bool WriteExport(const std::string& Title, const std::vector<std::string>& Lines);

  TPerformanceDB& FCatalogue;
  IStyleManager& FStyles;
  TDebugOptionsHooks FHooks;
  TOrgModuleInfoList FOrgModules;
};

// The name a style sheet file gives itself (see LoadStyleFile).
std::string StyleSheetName(const std::string& FileName, const std::string& Content);

} // namespace fp
