#pragma once
// Turns one row of the line-component database into catalogue content: a product row becomes one
// product object (valve, filter, pipe, ejector, safety valve...) filled from the row, given its
// refrigerant exceptions and handed to the catalogue, which owns it from then on; a reference row
// becomes an entry of one of the catalogue's reference lists.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "equations/C3OrificeExpansionValve.h"
#include "equations/CBasicValve.h"
#include "equations/CTXV.h"
#include "equations/CWKBControlValve.h"
#include "equations/UEjectorCatalogue.h"
#include "model/UCommonTypes.h"

namespace fp {

class TPerformanceDB;
class TVarnoltRefrigerant;

inline constexpr int NumLineTypeValues = 19;

// ---- the parts of a row ----
struct TStdFields {
  std::string ProductID;
  std::string ProductFamily;
  std::string FunctionCode;
  std::string ConnectionCode;
  std::string InfoCode;
};

struct TStdFieldsSize {
  double NS_mm = 0.0;
  double NS_inch = 0.0;
  double ID = 0.0;  // mm
};

struct TStdFieldsValveLimits {
  double MaxOpeningDP = 0.0;
  double MaxOperatingGaugePres = 1000.0;
  double MaxOperatingTemp = 1000.0;
  double MinOperatingTemp = -273.15;
};

struct TStdFieldsValveFac {
  double LiqPresRecoveryFac = 0.0;
  double DiffPresRatioFac = 0.0;
};

struct TStdFieldsValveParam {
  double Kv_min = 0.0;
  double Kv_100 = 0.0;
  double DP_0 = 0.0;
  double DP_min = 0.0;
  double DP_100 = 0.0;
};

// The corners of an ejector's motive envelope as the row holds them (pressures in bar,
// temperatures in degC); a pair that does not read as numbers is no corner.
struct TStdFieldEjectorMotiveEnv {
  std::vector<std::string> P;
  std::vector<std::string> T;
};

// ---- product rows ----
struct TDistributorRow {
  TStdFields Std;
  TStdFieldsSize Inlet, Outlet;
  double DP = 0.0;
};

struct TWKBRow {
  TStdFields Std;
  TStdFieldsSize Inlet, Outlet;
  TStdFieldsValveLimits Limits;
  TStdFieldsValveFac Factors;
  double KvMin = 0.0;
  double Kv100 = 0.0;
  double Hmin = 0.0;
  int Equation = 0;
  TWKBOpeningCurve Coefficients{};
};

struct TFilterRow {
  TStdFields Std;
  TStdFieldsSize Size;
  double MaxP = 1000.0;
  double MaxT = 1000.0;
  double MinT = -273.15;
  double Kv100 = 0.0;
  double Mesh = 0.0;
  double k1 = 0.0;
  double k2 = 0.0;
  double DPDefault = 0.0;
  double CoreWeight = 0.0;
  double DryingFactor = 0.0;
  double AcidCapacity = 0.0;
};

// A row of the valve table or of the valve-station module table (which has the module size,
// mesh and bleed orifice instead of the offsets and set points).
struct TValveRow {
  TStdFields Std;
  TStdFieldsSize Inlet, Outlet;
  TStdFieldsValveLimits Limits;
  TStdFieldsValveFac Factors;
  TStdFieldsValveParam Params;
  TOpeningCurve Coefficients{};
  double DPDefault = 0.0;
  TValveArray A{};   // orifice areas F, H, E
  TValveArray CD{};  // discharge coefficients F, H, E
  double Hmin = 0.0;
  double MaxTurn = 0.0;
  double InitialTurn = 0.0;
  double MinCapPct = 0.0;
  double DefaultOffset = 0.0;
  double MinSet = 0.0;
  double MaxSet = 0.0;
  TConstantPressureControl PressureControl = TConstantPressureControl::cpcInlet;
  int AllowPODisc = 0;
  double ModuleSize = 0.0;
  double Mesh = 0.0;
  double A_bleed = 0.0;
  double Kv_bleed = 0.0;
};

struct TIHXRow {
  TStdFields Std;
  TStdFieldsSize Inlet, Outlet;
  double Kv_100_gas = 0.0;
  double Kv_100_liq = 0.0;
  double UA_value = 0.0;
};

struct TEjectorRow {
  TStdFields Std;
  TStdFieldsSize Inlet, Outlet;
  // Limits, modules, code number and the static envelope; the motive corners come as texts.
  TEjectorCatalogueRecord Record;
  TStdFieldEjectorMotiveEnv MotiveEnvelope;
};

struct TPipingRow {
  TStdFields Std;
  TStdFieldsSize Inlet, Outlet;
  double OD_1 = 0.0;
  double OD_2 = 0.0;
  double Roughness = 0.0;  // mm
  double Rad = 0.0;        // mm
  double Angle = 0.0;      // degrees
  double Length = 0.0;     // mm
  double MaxP = 1000.0;
  double MaxT = 1000.0;
  double MinT = -273.15;
};

struct TConnectionRow {
  TStdFields Std;
  TStdFieldsSize Size;
  double OD = 0.0;
  std::string ConnectionType;
  std::string ConnectionMethod;
};

struct TSafetyValveRow {
  TStdFields Std;
  TStdFieldsSize Inlet, Outlet;
  TStdFieldsValveLimits Limits;
  double DPSetMin = 0.0;
  double DPSetMax = 0.0;
  TOpeningCurve Coefficients{};
  double AH = 0.0;
  double CDH = 0.0;
  int PBackIndependent = 0;
  double Kv100 = 0.0;
  std::string SafetyValve;
  std::string ChangeoverValve;
  double LossCoeff = 0.0;
  double FrictionCoeff = 0.0;
};

struct TSightGlassRow {
  TStdFields Std;
  TStdFieldsSize Size;
  double MaxP = 1000.0;
  double MaxT = 1000.0;
  double MinT = -273.15;
  double Kv100 = 0.0;
  double DPDefault = 0.0;
};

struct TTXVRow {
  TStdFields Std;
  TStdFieldsSize Inlet, Outlet;
  TStdFieldsValveLimits Limits;
  TStdFieldsValveFac Factors;
  std::string SubTypeID, Refrigerant, OrificeSize, Range, OrificeType, BalancedPort, BiflowOption;
  double OpeningSuperheat = 0.0;
  double NominalSubCooling = 0.0;
  double MinCapPct = 0.0;
  int Equation = 0;
  TTXVCoeffArray Coefficients{};
};

struct TWaterValveRow {
  TStdFields Std;
  double MaxT = 1000.0;
  double MinT = -273.15;
  double Kv100 = 0.0;
};

// The market a family serves, from the usage table's two columns.
TCommercialIndustrial MarketFromColumns(int Commercial, int Industrial);
// "S" size, "V" velocity, "P" pressure drop, "C" capacity, "T" saturation drop (trimmed, any
// case); anything else velocity.
TSelectionCriteria CriterionFromLetter(std::string_view Text);
// The letter of a criterion as the files and the database hold it; "V" for the default.
std::string CriterionToLetter(TSelectionCriteria Criterion);

// Fills one catalogue from database rows. The loader gives it a catalogue read aside, so that a
// failing load leaves the catalogue in use as it was.
class TRecordHandler {
public:
  explicit TRecordHandler(TPerformanceDB& Catalogue);

  // ---- reference rows (each answers 0) ----
  int PerformanceDBAddVarnoltLanguage(const std::string& LanguageCode);
  int PerformanceDBAddVarnoltRefrigerants(const TVarnoltRefrigerant& Refrigerant);
  int PerformanceDBAddRefrigerantExceptions(const std::string& ProductID, const std::string& ProductFamily,
                                            const std::string& RefrigsNotAllowed);
  // A function code that is no integer raises EConvertError; an unknown one fills the cells of
  // code 0.
  int PerformanceDBAddDefaultSelectionDTSatEU(const std::string& FunctionCode, const std::string& FriendlyName,
                                              const std::array<double, NumLineTypeValues>& Values);
  int PerformanceDBAddDefaultSelectionDTSatUS(const std::string& FunctionCode, const std::string& FriendlyName,
                                              const std::array<double, NumLineTypeValues>& Values);
  int PerformanceDBAddDefaultSelectionVelocitiesEU(const std::string& FunctionCode, const std::string& FriendlyName,
                                                   const std::array<double, NumLineTypeValues>& Values);
  int PerformanceDBAddDefaultSelectionVelocitiesUS(const std::string& FunctionCode, const std::string& FriendlyName,
                                                   const std::array<double, NumLineTypeValues>& Values);
  // The criterion of each cell goes into the EU and the US set.
  int PerformanceDBAddDefaultSelectionCriteria(const std::string& FunctionCode, const std::string& FriendlyName,
                                               const std::array<std::string, NumLineTypeValues>& Letters);
  // Flags of Discharge, Liquid, Suction, LiquidFeed, WetReturn, CommonHotGasDefrost,
  // HotGasDefrost, HotGasDefrostDrain.
  int PerformanceDBAddQVZApplicationCodes(const std::string& ApplicationCode, int ApplicationNumber,
                                          const std::array<bool, 8>& Lines, int NumModules);
  int PerformanceDBAddQVZHouses(const std::string& HouseName, int NumPorts,
                                const std::array<std::string, 6>& FixedModules, int FixedPorts);
  int PerformanceDBAddQVZModules(const std::string& ProductID, const std::string& ProductFamily,
                                 const std::string& ModuleCode, const std::string& DiagramTop,
                                 const std::string& DiagramBottom, const std::array<bool, 6>& AllowedInPos,
                                 const std::string& Housing, const std::string& TypeStringModifier,
                                 const std::string& CodeNumber);
  int PerformanceDBAddQVZPredefined(const std::string& CodeNumber, const std::string& TypeCode,
                                    const std::string& TypeString);
  int PerformanceDBAddQVZQuickSelect(const std::string& CodeNumber, const std::string& LineKeyword);
  // A product ID already present raises EListError.
  int PerformanceDBAddSVApplications(const std::string& ProductID, int Application);
  int PerformanceDBAddSVConnectionDiagrams(const std::string& ProductID, int Diagram);
  int PerformanceDBAddCompUsageRefrigerants(const std::vector<std::string>& Refrigerants);
  // Usage values per refrigerant: 0 not allowed, 1 allowed, any other maybe. A family already
  // present raises EListError.
  int PerformanceDBAddCompUsageProductLineRefrig(const std::string& ProductFamily, const std::string& FunctionCodes,
                                                 const std::vector<int>& RefrigerantUsage,
                                                 const std::vector<std::string>& Refrigerants,
                                                 const std::array<bool, NumLineTypeValues>& Lines, int BuildInDesign,
                                                 bool HasCodeNumber, TCommercialIndustrial Market);
  int PerformanceDBAddTXVRNumber(const std::string& Wanted, const std::string& Standard);
  int PerformanceDBAddProductFamilySorting(const std::string& SelectionType, const std::string& FamilyName,
                                           int SortOrder, int ComponentFunction);

  // ---- product rows (each answers 0 when the catalogue took the product) ----
  int PerformanceDBAddDistributor(const TDistributorRow& Row);
  int PerformanceDBAddWKB(const TWKBRow& Row);
  int PerformanceDBAddFilter(const TFilterRow& Row);
  int PerformanceDBAddQVZ(const TValveRow& Row);
  int PerformanceDBAddIHX(const TIHXRow& Row);
  int PerformanceDBAddEjector(const TEjectorRow& Row);
  int PerformanceDBAddPiping(const TPipingRow& Row);
  int PerformanceDBAddConnection(const TConnectionRow& Row);
  int PerformanceDBAddSafetyValveItem(const TSafetyValveRow& Row);
  int PerformanceDBAddSightGlass(const TSightGlassRow& Row);
  int PerformanceDBAddTXV(const TTXVRow& Row);
  int PerformanceDBAddValve(const TValveRow& Row);
  int PerformanceDBAddWaterValve(const TWaterValveRow& Row);

private:
  int AddToCatalogue(std::unique_ptr<TACComponent> Component);
  TPerformanceDB& FCatalogue;
};

} // namespace fp
