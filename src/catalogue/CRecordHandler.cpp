/*
 * Turns rows of catalogue data into objects and hands them to the performance database. Reference
 * rows, such as languages, refrigerant exceptions, default selection values and module data, go
 * straight into the database's own lists. Product rows build a component instead: the row's
 * function codes choose the class where several are possible, layered helpers fill the shared
 * fields, and the branch adds what its class needs. Products then leave through AddToCatalogue,
 * which applies the refrigerant exceptions before the database takes ownership. Because of that
 * step, exception rows have to be loaded before the products they concern.
 */
#include "catalogue/CRecordHandler.h"

#include <memory>
#include <utility>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/UPerformanceDBSchema.h"
#include "equations/CCheckValve.h"
#include "equations/CConstantPressureValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CEjector.h"
#include "equations/CFilter.h"
#include "equations/CFilterBurnout.h"
#include "equations/CFilterDrier.h"
#include "equations/CFixedDPComponent.h"
#include "equations/CInternalHX.h"
#include "equations/CKnownDPControlValve.h"
#include "equations/CNQValve.h"
#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
#include "equations/CSightGlass.h"
#include "equations/CSolenoidValve.h"
#include "equations/CStopValve.h"
#include "equations/CTypeCode.h"
#include "equations/CWaterValve.h"
#include "model/CConnector.h"
#include "model/CFitting.h"
#include "model/CPipe.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UExceptions.h"
#include "properties/UMath.h"
#include "properties/UText.h"

namespace fp {

namespace {

// ---- the shared filling steps ----

void SetStdFields(TACComponent& C, const TStdFields& F) {
  // The product ID and function code set here are the same two fields that Classify gives its
  // probe, so the class is chosen from the codes the finished product will carry.
  C.SetProductID(F.ProductID);
  C.SetProductFamily(F.ProductFamily);
  C.SetFunctionCode(F.FunctionCode);
  C.SetConnectionCode(F.ConnectionCode);
  C.InfoCode().SetInfoCodeStr(F.InfoCode);
}

// Includes the standard fields, so callers don't call SetStdFields as well. Only side 1 is filled,
// which suits rows with a single size, such as filters, pipes, bends and sight glasses.
void SetInletSize(TLineComponent& C, const TStdFields& F, const TStdFieldsSize& Inlet) {
  SetStdFields(C, F);
  C.SetNS_mm_1(Inlet.NS_mm);
  C.SetNS_inch_1(Inlet.NS_inch);
  C.SetID_1(Inlet.ID);
}

// Builds on SetInletSize: standard fields first, then side 1 from the inlet and side 2 from the
// outlet. Swapping the last two arguments would compile and silently turn the component round.
void SetInOutSize(TLineComponent& C, const TStdFields& F, const TStdFieldsSize& Inlet, const TStdFieldsSize& Outlet) {
  SetInletSize(C, F, Inlet);
  C.SetNS_mm_2(Outlet.NS_mm);
  C.SetNS_inch_2(Outlet.NS_inch);
  C.SetID_2(Outlet.ID);
}

// Works for any row type that has Std, Inlet, Outlet, Limits and Factors; TValveRow, TWKBRow and
// TTXVRow share it. Flow and opening data are left out because those rows hold them in different
// fields, so the caller has to add them afterwards.
template <class TRow>
void SetValveBase(TBasicValve& V, const TRow& Row) {
  SetInOutSize(V, Row.Std, Row.Inlet, Row.Outlet);
  V.SetMaxOpeningDP(Row.Limits.MaxOpeningDP);
  V.SetMaxWorkingPressureGauge(Row.Limits.MaxOperatingGaugePres);
  V.SetMaxOperatingTemp(Row.Limits.MaxOperatingTemp);
  V.SetMinOperatingTemp(Row.Limits.MinOperatingTemp);
  V.SetLiqPresRecoveryFac(Row.Factors.LiqPresRecoveryFac);
  V.SetDiffPresRatioFac(Row.Factors.DiffPresRatioFac);
}

// Completes SetValveBase with the Kv values, pressure differences and opening curve that only a
// TValveRow holds in this form. A new column that concerns all TValveRow valves belongs here,
// since MakeValve passes through this step.
void SetValveParams(TBasicValve& V, const TValveRow& Row) {
  SetValveBase(V, Row);
  V.SetKv_min(Row.Params.Kv_min);
  V.SetKv_100(Row.Params.Kv_100);
  V.SetDP_0(Row.Params.DP_0);
  V.SetDP_min(Row.Params.DP_min);
  V.SetDP_100(Row.Params.DP_100);
  V.SetDPDefault(Row.DPDefault);
  V.SetOpeningCurve(Row.Coefficients);
}

void SetOrificeArrays(T3OrificeExpansionValve& V, const TValveRow& Row) {
  V.SetAExp(Row.A);
  V.SetCdExp(Row.CD);
  // The valve itself is asked whether it can expand, so this comes last: its standard fields must
  // already be set by MakeValve, and the A and CD arrays are in place as well.
  V.SetCanBeExpansionValve(V.SupportsExpansion());
}

// T must derive from TBasicValve and have a default constructor. The result keeps its concrete
// type, so that callers can still set the fields of T before they move it into a TBasicValve
// pointer.
template <class T>
std::unique_ptr<T> MakeValve(const TValveRow& Row) {
  auto valve = std::make_unique<T>();
  SetValveParams(*valve, Row);
  return valve;
}

// Adds the spindle data and orifice arrays to the common valve data. The minimum opening and the
// turns exist only on this class, so they must be set before the pointer is widened to
// TBasicValve.
std::unique_ptr<TDirectOperatedControlValve> DirectOperated(const TValveRow& Row) {
  auto valve = MakeValve<TDirectOperatedControlValve>(Row);
  valve->SetH_min(Row.Hmin);
  valve->SetMaxSpindleTurns(Row.MaxTurn);
  valve->SetInitialSpindleTurns(Row.InitialTurn);
  SetOrificeArrays(*valve, Row);
  return valve;
}

// For valves steered by a setpoint, used for TNQValve and THotGasBypassValve. T needs the offset,
// setpoint and pressure control setters on top of what MakeValve asks for.
template <class T>
std::unique_ptr<T> WithOffsets(const TValveRow& Row) {
  auto valve = MakeValve<T>(Row);
  valve->SetDefaultOffset(Row.DefaultOffset);
  valve->SetMaxSetpoint(Row.MaxSet);
  valve->SetMinSetpoint(Row.MinSet);
  valve->SetPressureControl(Row.PressureControl);
  // DP_min and DP_100 serve twice: MakeValve has already stored them as pressure differences, and
  // here the same two numbers become the limits of the offset. A row with DP_min 0.1 and DP_100
  // 0.5 gives an offset range of 0.1 to 0.5.
  valve->SetOffsetMin(Row.Params.DP_min);
  valve->SetOffsetMax(Row.Params.DP_100);
  return valve;
}

// Shared by PerformanceDBAddQVZ and PerformanceDBAddValve, so a change here reaches both single
// valves and station modules.
std::unique_ptr<TSolenoidValve> Solenoid(const TValveRow& Row) {
  auto valve = MakeValve<TSolenoidValve>(Row);
  SetOrificeArrays(*valve, Row);
  valve->SetMinCapacityPct(Row.MinCapPct);
  return valve;
}

std::unique_ptr<TConstantPressureValve> ConstantPressure(const TValveRow& Row) {
  auto valve = MakeValve<TConstantPressureValve>(Row);
  SetOrificeArrays(*valve, Row);
  valve->SetPressureControl(Row.PressureControl);
  return valve;
}

// The row's function codes, read the way the product will read them, to choose its class.
std::unique_ptr<TACComponent> Classify(const TStdFields& Std) {
  // The probe is a bare component with nothing but its ID and function codes. It is only asked
  // questions and never enters the catalogue; callers keep the pointer alive for as long as they
  // use the reference to it.
  auto probe = std::make_unique<TACComponent>();
  probe->SetProductID(Std.ProductID);
  probe->SetFunctionCode(Std.FunctionCode);
  return probe;
}

// Control valves that find their opening from a spindle position.
bool IsDirectOperated(const TACComponent& Probe) {
  // One matching code is enough. Both callers ask only after the row has matched 300 or 401, so
  // the other codes in this list decide nothing for a row that fails that first test.
  return Probe.SupportsOneOfFunction({301, 401, 304, 404, 1501, 1502});
}

// Reads the whole text as one number, so a row of a default table stands for exactly one function.
TACComponentFunction FunctionOfDefaultRow(const std::string& FunctionCode) {
  return IntToComponentFunction(StrToInt(FunctionCode));
}

} // namespace

// A column counts as set when it is above zero. Commercial 1 with industrial 0 gives commercial, 1
// and 1 gives both, and 0 and 1 gives industrial. With neither set, the first test already returns
// industrial.
TCommercialIndustrial MarketFromColumns(int Commercial, int Industrial) {
  if (Commercial <= 0)
    return TCommercialIndustrial::ciIndustrial;
  return Industrial <= 0 ? TCommercialIndustrial::ciCommercial : TCommercialIndustrial::ciBoth;
}

// Case and surrounding blanks don't matter: " p " becomes "P" and selects pressure drop. Empty or
// unknown text falls through to velocity, so a bad letter raises no error here.
TSelectionCriteria CriterionFromLetter(std::string_view Text) {
  const std::string letter = UpperCase(Trim(Text));
  if (letter == "S")
    return TSelectionCriteria::scSize;
  if (letter == "P")
    return TSelectionCriteria::scPressureDrop;
  if (letter == "C")
    return TSelectionCriteria::scCapacity;
  if (letter == "T")
    return TSelectionCriteria::scSatTempDrop;
  return TSelectionCriteria::scVelocity;
}

// Reverse of CriterionFromLetter. The default covers velocity, so the two agree on "V" as the
// fallback, and a criterion added to one function must be added to the other or it will come back
// as velocity.
std::string CriterionToLetter(TSelectionCriteria Criterion) {
  switch (Criterion) {
    case TSelectionCriteria::scSize: return "S";
    case TSelectionCriteria::scPressureDrop: return "P";
    case TSelectionCriteria::scCapacity: return "C";
    case TSelectionCriteria::scSatTempDrop: return "T";
    default: return "V";
  }
}

TRecordHandler::TRecordHandler(TPerformanceDB& Catalogue) : FCatalogue(Catalogue) {}

// Last step of the product methods. The exceptions are copied while the component is still held
// here, because the move on the next line leaves the pointer empty. The result is 0 when the
// catalogue accepts the component and -1 when it refuses; in both cases the caller no longer owns
// it.
int TRecordHandler::AddToCatalogue(std::unique_ptr<TACComponent> Component) {
  FCatalogue.RefrigerantExceptions().CopyExceptionsToComponent(*Component);
  return FCatalogue.AddComponent(std::move(Component)) ? 0 : -1;
}

// ---- reference rows ----

int TRecordHandler::PerformanceDBAddVarnoltLanguage(const std::string& LanguageCode) {
  // Reference rows report 0 whenever they return; unlike products, they have no -1 result.
  FCatalogue.VarnoltLanguages().Add(LanguageCode);
  return 0;
}

int TRecordHandler::PerformanceDBAddVarnoltRefrigerants(const TVarnoltRefrigerant& Refrigerant) {
  FCatalogue.VarnoltRefrigerants().AddCopy(Refrigerant);
  return 0;
}

// Stores the disallowed refrigerants under product ID and family. They are applied once, when
// AddToCatalogue runs for a product; this method doesn't go back to products already added.
int TRecordHandler::PerformanceDBAddRefrigerantExceptions(const std::string& ProductID,
                                                          const std::string& ProductFamily,
                                                          const std::string& RefrigsNotAllowed) {
  FCatalogue.RefrigerantExceptions().AddValue(ProductID, ProductFamily, RefrigsNotAllowed);
  return 0;
}

namespace {

using TDefaultSetter = void (TDefaultSelectionValues::*)(TLineType, int, double);

// One row of a default-value table: a value per line-type column for the row's function.
void FillDefaultRow(TDefaultSelectionValues& Set, TDefaultSetter Setter, const std::string& FunctionCode,
                    const std::array<double, NumLineTypeValues>& Values) {
  const TACComponentFunction code = FunctionOfDefaultRow(FunctionCode);
  // Values[i] belongs to the line type in LineTypeColumns()[i], so the columns of the row must
  // come in the order of that table. The member pointer chooses which value is written, which lets
  // the saturation temperature and velocity tables share this loop.
  for (std::size_t i = 0; i < Values.size(); ++i)
    (Set.*Setter)(LineTypeColumns()[i].LineType, code, Values[i]);
}

} // namespace

// The unnamed second argument is accepted but not used; the function code alone identifies the
// row. The same holds for the other default selection methods.
int TRecordHandler::PerformanceDBAddDefaultSelectionDTSatEU(const std::string& FunctionCode, const std::string&,
                                                            const std::array<double, NumLineTypeValues>& Values) {
  FillDefaultRow(FCatalogue.DefaultSelectionValuesEU(), &TDefaultSelectionValues::SetDefaultDTSat, FunctionCode,
                 Values);
  return 0;
}

// Writes the same kind of value as the EU method but into the US set, so loading one region leaves
// the other unchanged.
int TRecordHandler::PerformanceDBAddDefaultSelectionDTSatUS(const std::string& FunctionCode, const std::string&,
                                                            const std::array<double, NumLineTypeValues>& Values) {
  FillDefaultRow(FCatalogue.DefaultSelectionValuesUS(), &TDefaultSelectionValues::SetDefaultDTSat, FunctionCode,
                 Values);
  return 0;
}

// Differs from the DTSat methods only in the setter it passes to FillDefaultRow.
int TRecordHandler::PerformanceDBAddDefaultSelectionVelocitiesEU(const std::string& FunctionCode, const std::string&,
                                                                 const std::array<double, NumLineTypeValues>& Values) {
  FillDefaultRow(FCatalogue.DefaultSelectionValuesEU(), &TDefaultSelectionValues::SetDefaultVelocity, FunctionCode,
                 Values);
  return 0;
}

int TRecordHandler::PerformanceDBAddDefaultSelectionVelocitiesUS(const std::string& FunctionCode, const std::string&,
                                                                 const std::array<double, NumLineTypeValues>& Values) {
  FillDefaultRow(FCatalogue.DefaultSelectionValuesUS(), &TDefaultSelectionValues::SetDefaultVelocity, FunctionCode,
                 Values);
  return 0;
}

// The criteria come in one table for both regions, so each letter is written to the EU and the US
// set. That differs from the temperature and velocity rows, which fill one set each.
int TRecordHandler::PerformanceDBAddDefaultSelectionCriteria(
    const std::string& FunctionCode, const std::string&, const std::array<std::string, NumLineTypeValues>& Letters) {
  const TACComponentFunction code = FunctionOfDefaultRow(FunctionCode);
  for (int i = 0; i < NumLineTypeValues; ++i) {
    const TLineType lineType = LineTypeColumns()[static_cast<std::size_t>(i)].LineType;
    const TSelectionCriteria criterion = CriterionFromLetter(Letters[static_cast<std::size_t>(i)]);
    FCatalogue.DefaultSelectionValuesEU().SetDefaultSelectionCriteria(lineType, code, criterion);
    FCatalogue.DefaultSelectionValuesUS().SetDefaultSelectionCriteria(lineType, code, criterion);
  }
  return 0;
}

int TRecordHandler::PerformanceDBAddQVZApplicationCodes(const std::string& ApplicationCode, int ApplicationNumber,
                                                        const std::array<bool, 8>& Lines, int NumModules) {
  using enum TLineType;
  // Fixes the meaning of the eight flags: Lines[0] is the discharge line and Lines[7] the hot gas
  // defrost drain line. The order is its own and not that of LineTypeColumns(), so it must change
  // together with the code that fills Lines.
  static constexpr std::array<TLineType, 8> lineTypes{ltDischargeLine,       ltLiquidLine,    ltSuctionLine,
                                                      ltLiquidFeedLine,      ltWetReturnLine, ltCommonHGDefrostLine,
                                                      ltHGDefrostLine,       ltHGDefrostDrainLine};
  auto code = std::make_unique<TQVZDBApplicationCode>();
  // Value-initialised, so that the setter below gets a defined value even if the conversion writes
  // nothing.
  TQVZApplicationCode value{};
  StrToApplicationCode(Trim(ApplicationCode), value);
  code->SetApplCode(value);
  code->SetApplNumber(ApplicationNumber);
  code->SetNumModules(NumModules);
  for (std::size_t i = 0; i < lineTypes.size(); ++i)
    code->SetLineSupported(lineTypes[i], Lines[i]);
  FCatalogue.QVZApplicationCodes().Add(std::move(code));
  return 0;
}

int TRecordHandler::PerformanceDBAddQVZHouses(const std::string& HouseName, int NumPorts,
                                              const std::array<std::string, 6>& FixedModules, int FixedPorts) {
  auto house = std::make_unique<TQVZDBHouse>();
  house->SetHouseName(HouseName);
  house->SetNumPorts(NumPorts);
  house->SetFixedPorts(FixedPorts);
  // Module positions count from 1 while the array counts from 0, so FixedModules[0] goes to
  // position 1 and FixedModules[5] to position 6.
  for (int i = 1; i <= 6; ++i)
    house->SetFixedModule(i, FixedModules[static_cast<std::size_t>(i - 1)]);
  FCatalogue.QVZHouses().Add(std::move(house));
  return 0;
}

int TRecordHandler::PerformanceDBAddQVZModules(const std::string& ProductID, const std::string& ProductFamily,
                                               const std::string& ModuleCode, const std::string& DiagramTop,
                                               const std::string& DiagramBottom,
                                               const std::array<bool, 6>& AllowedInPos, const std::string& Housing,
                                               const std::string& TypeStringModifier, const std::string& CodeNumber) {
  auto module = std::make_unique<TQVZDBModule>();
  module->SetProductID(ProductID);
  module->SetProductFamily(ProductFamily);
  // Starting value for the conversion on the next line; it stays in force if the conversion leaves
  // it alone.
  TModuleCode code = TModuleCode::mcXX;
  StrToModuleCode(ModuleCode, code);
  module->SetModuleCode(code);
  module->ImageTop().SetImageType(StrToModuleImageType(DiagramTop));
  module->ImageBottom().SetImageType(StrToModuleBottomImageType(DiagramBottom));
  // Same shift as for the houses: flag 0 of the row answers for position 1.
  for (int i = 1; i <= 6; ++i)
    module->SetAllowedInPos(i, AllowedInPos[static_cast<std::size_t>(i - 1)]);
  // Older sources separate the houses with ";", the database with ",".
  module->AddHousing(ReplaceAll(Housing, ";", ","));
  module->SetTypeStringModifier(TypeStringModifier);
  module->SetCodeNumber(CodeNumber);
  FCatalogue.QVZModules().Add(std::move(module));
  return 0;
}

int TRecordHandler::PerformanceDBAddQVZPredefined(const std::string& CodeNumber, const std::string& TypeCode,
                                                  const std::string& TypeString) {
  auto station = std::make_unique<TQVZDBPredefined>();
  station->SetCodeNumber(CodeNumber);
  station->SetTypeCodeStr(TypeCode);
  station->SetTypeString(TypeString);
  FCatalogue.QVZPredefined().Add(std::move(station));
  return 0;
}

int TRecordHandler::PerformanceDBAddQVZQuickSelect(const std::string& CodeNumber, const std::string& LineKeyword) {
  auto entry = std::make_unique<TQVZDBQuickSelect>();
  entry->SetCodeNumber(CodeNumber);
  entry->SetQuickSelect(LineKeywordToLineType(LineKeyword));
  FCatalogue.QVZQuickSelect().Add(std::move(entry));
  return 0;
}

// An ID may occur once. emplace leaves an existing entry as it is and reports false, so a second
// row for the same valve throws and the first application is kept. An ordinal that gives no valid
// enum value is stored as svaBoth.
int TRecordHandler::PerformanceDBAddSVApplications(const std::string& ProductID, int Application) {
  if (!FCatalogue.SVApplications().emplace(ProductID, EnumFromOrdinal<TSVApplication>(Application).value_or(
                                                          TSVApplication::svaBoth)).second)
    throw EListError("The safety valve \"" + ProductID + "\" has an application already");
  return 0;
}

// Follows the same rule of one entry per ID, but the diagram number is stored unchecked against
// any range.
int TRecordHandler::PerformanceDBAddSVConnectionDiagrams(const std::string& ProductID, int Diagram) {
  if (!FCatalogue.SVConnectionDiagrams().emplace(ProductID, Diagram).second)
    throw EListError("The safety valve \"" + ProductID + "\" has a connection diagram already");
  return 0;
}

// Replaces the list instead of adding to it: a second call drops the names of the first, and an
// empty vector leaves the list empty.
int TRecordHandler::PerformanceDBAddCompUsageRefrigerants(const std::vector<std::string>& Refrigerants) {
  FCatalogue.CompUsageRefrigList().Clear();
  FCatalogue.CompUsageRefrigList().AddStrings(Refrigerants);
  return 0;
}

int TRecordHandler::PerformanceDBAddCompUsageProductLineRefrig(
    const std::string& ProductFamily, const std::string& FunctionCodes, const std::vector<int>& RefrigerantUsage,
    const std::vector<std::string>& Refrigerants, const std::array<bool, NumLineTypeValues>& Lines, int BuildInDesign,
    bool HasCodeNumber, TCommercialIndustrial Market) {
  auto usage = std::make_unique<TComponentUsage>();
  usage->ProductFamily = ProductFamily;
  bool multiFunction = false;
  // The parser fills multiFunction as well as the function set, so the flag can be copied into the
  // usage only after this call.
  usage->ComponentFunctions.FuncsFromString(FunctionCodes, multiFunction);
  usage->MultiFunction = multiFunction;
  usage->CommercialIndustrial = Market;
  usage->SetHasCodeNumber(HasCodeNumber);
  usage->BuildInDesign = BuildInDesign != 0;
  for (int i = 0; i < NumLineTypeValues; ++i)
    usage->SetAllowedLines(LineTypeColumns()[static_cast<std::size_t>(i)].LineType,
                           Lines[static_cast<std::size_t>(i)]);
  // Names and usages are paired by index, and the loop ends with the shorter list, so a name
  // without a usage gets no entry. 0 means not allowed, 1 allowed, and any other number maybe:
  // usages 0, 1, 2 give not allowed, allowed and maybe. If a name occurs twice, the later usage
  // wins.
  for (std::size_t i = 0; i < Refrigerants.size() && i < RefrigerantUsage.size(); ++i)
    usage->RefUsage[Refrigerants[i]] = RefrigerantUsage[i] == 0   ? TRefrigerantUsage::ruNotAllowed
                                       : RefrigerantUsage[i] == 1 ? TRefrigerantUsage::ruAllowed
                                                                  : TRefrigerantUsage::ruMaybe;
  // The key is taken from the parameter, not from usage->ProductFamily, as usage is being moved in
  // the same call.
  FCatalogue.ComponentUsage().Add(ProductFamily, std::move(usage));
  return 0;
}

// Stored as one "wanted=standard" string. Both halves are trimmed first, so "A " and " B" become
// "A=B" and no blanks end up in the name or the value.
int TRecordHandler::PerformanceDBAddTXVRNumber(const std::string& Wanted, const std::string& Standard) {
  FCatalogue.WantStdList().Add(Trim(Wanted) + "=" + Trim(Standard));
  return 0;
}

int TRecordHandler::PerformanceDBAddProductFamilySorting(const std::string& SelectionType,
                                                         const std::string& FamilyName, int SortOrder,
                                                         int ComponentFunction) {
  FCatalogue.ProductFamilySorting().AddToList(SelectionType, FamilyName, SortOrder, ComponentFunction);
  return 0;
}

// ---- product rows ----

int TRecordHandler::PerformanceDBAddDistributor(const TDistributorRow& Row) {
  // A distributor is held as a component with a fixed pressure drop: DP from the row is the drop
  // itself, and no Kv is set.
  auto distributor = std::make_unique<TFixedDPComponent>();
  SetInOutSize(*distributor, Row.Std, Row.Inlet, Row.Outlet);
  distributor->SetPressureDrop(Row.DP);
  return AddToCatalogue(std::move(distributor));
}

// Uses SetValveBase and not SetValveParams, because this row has its Kv values and minimum opening
// as direct fields and brings its own equation type with the coefficients.
int TRecordHandler::PerformanceDBAddWKB(const TWKBRow& Row) {
  auto valve = std::make_unique<TWKBControlValve>();
  SetValveBase(*valve, Row);
  valve->SetKv_min(Row.KvMin);
  valve->SetKv_100(Row.Kv100);
  valve->SetH_min(Row.Hmin);
  valve->SetEqnType(Row.Equation);
  valve->SetWKBOpeningCurve(Row.Coefficients);
  return AddToCatalogue(std::move(valve));
}

// Kv100 decides first: a value of zero marks a filter drier, which takes its flow data from k1 and
// k2. Other rows become a plain or a burnout filter, depending on the function code, and use
// Kv100. A drier row that is given a Kv100 would therefore change class and lose its core weight
// and drying factor.
int TRecordHandler::PerformanceDBAddFilter(const TFilterRow& Row) {
  if (IsZero(Row.Kv100)) {
    auto drier = std::make_unique<TFilterDrier>();
    SetInletSize(*drier, Row.Std, Row.Size);
    drier->Setk1(Row.k1);
    drier->Setk2(Row.k2);
    drier->SetMaxOperatingTemp(Row.MaxT);
    drier->SetMinOperatingTemp(Row.MinT);
    drier->SetMaxWorkingPressureGauge(Row.MaxP);
    drier->SetDPDefault(Row.DPDefault);
    drier->SetCoreWeight(Row.CoreWeight);
    drier->SetDryingFactor(Row.DryingFactor);
    drier->SetAcidCapacity(Row.AcidCapacity);
    return AddToCatalogue(std::move(drier));
  }
  const bool burnout = Classify(Row.Std)->SupportsFunction(1300);
  std::unique_ptr<TFilter> filter;
  if (burnout) {
    auto burnoutFilter = std::make_unique<TFilterBurnout>();
    // The acid capacity has to be set through the concrete type; after the move below, only the
    // TFilter interface is at hand.
    burnoutFilter->SetAcidCapacity(Row.AcidCapacity);
    filter = std::move(burnoutFilter);
  } else {
    filter = std::make_unique<TFilter>();
  }
  // From here on both kinds of filter are filled alike, so settings common to them belong below
  // the branch.
  SetInletSize(*filter, Row.Std, Row.Size);
  filter->SetMaxWorkingPressureGauge(Row.MaxP);
  filter->SetMaxOperatingTemp(Row.MaxT);
  filter->SetMinOperatingTemp(Row.MinT);
  filter->SetKv_100(Row.Kv100);
  filter->SetMesh(Row.Mesh);
  filter->SetDPDefault(Row.DPDefault);
  return AddToCatalogue(std::move(filter));
}

// Builds a station module. The first matching function code wins, so the order of the tests
// matters for a row that answers to several. It runs much like PerformanceDBAddValve, but adds the
// bleed data of float valves, filters with a mesh and the module size, and has no branches for
// codes 302 and 600.
int TRecordHandler::PerformanceDBAddQVZ(const TValveRow& Row) {
  const std::unique_ptr<TACComponent> classified = Classify(Row.Std);
  const TACComponent& probe = *classified;
  std::unique_ptr<TBasicValve> valve;
  if (probe.SupportsFunction(405)) {
    auto floatValve = MakeValve<TFloatExpansionValve>(Row);
    SetOrificeArrays(*floatValve, Row);
    floatValve->SetMinCapacityPct(Row.MinCapPct);
    floatValve->SetA_bleed(Row.A_bleed);
    floatValve->SetKv_bleed(Row.Kv_bleed);
    valve = std::move(floatValve);
  } else if (probe.SupportsOneOfFunction({300, 401})) {
    // The spindle-operated valves are split off here; the rest of this group stay plain
    // TBasicValve objects with their opening curve.
    if (IsDirectOperated(probe))
      valve = DirectOperated(Row);
    else
      valve = MakeValve<TBasicValve>(Row);
  } else if (probe.SupportsFunction(1600)) {
    valve = ConstantPressure(Row);
  } else if (probe.SupportsFunction(1400)) {
    auto filter = MakeValve<TFilter>(Row);
    filter->SetMesh(Row.Mesh);
    valve = std::move(filter);
  } else if (probe.SupportsFunction(100)) {
    valve = Solenoid(Row);
  } else if (probe.SupportsFunction(200)) {
    auto check = MakeValve<TCheckValve>(Row);
    // Fixed to true for check valves in a station, whereas PerformanceDBAddValve reads the
    // permission from the row.
    check->SetAllowPODisc(true);
    valve = std::move(check);
  } else if (probe.SupportsFunction(1000)) {
    valve = MakeValve<TStopValve>(Row);
  } else {
    // Rows that match none of the codes still become a usable TBasicValve instead of being
    // rejected.
    valve = MakeValve<TBasicValve>(Row);
  }
  // Set once for all branches, as the setter is reached through TBasicValve. It must come before
  // AddToCatalogue, which takes the valve away.
  valve->SetModuleSize(Row.ModuleSize);
  return AddToCatalogue(std::move(valve));
}

// Chooses the class as PerformanceDBAddQVZ does, with the first match winning. A new class needs
// its test placed before any broader one that would also accept its rows, and may need adding in
// both methods.
int TRecordHandler::PerformanceDBAddValve(const TValveRow& Row) {
  const std::unique_ptr<TACComponent> classified = Classify(Row.Std);
  const TACComponent& probe = *classified;
  std::unique_ptr<TBasicValve> valve;
  if (probe.SupportsFunction(405)) {
    auto floatValve = MakeValve<TFloatExpansionValve>(Row);
    SetOrificeArrays(*floatValve, Row);
    floatValve->SetMinCapacityPct(Row.MinCapPct);
    valve = std::move(floatValve);
  } else if (probe.SupportsOneOfFunction({300, 401})) {
    // Direct operation is tested before 302, so a row that satisfies both becomes a
    // TDirectOperatedControlValve and gets no offsets or setpoints.
    if (IsDirectOperated(probe))
      valve = DirectOperated(Row);
    else if (probe.SupportsFunction(302))
      valve = WithOffsets<TNQValve>(Row);
    else
      valve = MakeValve<TBasicValve>(Row);
  } else if (probe.SupportsFunction(1600)) {
    valve = ConstantPressure(Row);
  } else if (probe.SupportsFunction(600)) {
    valve = WithOffsets<THotGasBypassValve>(Row);
  } else if (probe.SupportsFunction(100)) {
    valve = Solenoid(Row);
  } else if (probe.SupportsFunction(200)) {
    auto check = MakeValve<TCheckValve>(Row);
    // Only the exact value 1 grants this; 0 and any other number leave it off.
    check->SetAllowPODisc(Row.AllowPODisc == 1);
    valve = std::move(check);
  } else if (probe.SupportsFunction(1000)) {
    valve = MakeValve<TStopValve>(Row);
  } else {
    valve = MakeValve<TBasicValve>(Row);
  }
  return AddToCatalogue(std::move(valve));
}

int TRecordHandler::PerformanceDBAddIHX(const TIHXRow& Row) {
  auto exchanger = std::make_unique<TInternalHX>();
  SetStdFields(*exchanger, Row.Std);
  exchanger->SetNS_mm_1(Row.Inlet.NS_mm);
  exchanger->SetNS_inch_1(Row.Inlet.NS_inch);
  exchanger->SetID_1(Row.Inlet.ID);
  exchanger->SetNS_mm_2(Row.Outlet.NS_mm);
  exchanger->SetNS_inch_2(Row.Outlet.NS_inch);
  exchanger->SetID_2(Row.Outlet.ID);
  // The gas and the liquid side each have a Kv of their own, in place of the single Kv_100 that
  // valves have.
  exchanger->SetKv_100_gas(Row.Kv_100_gas);
  exchanger->SetKv_100_liq(Row.Kv_100_liq);
  exchanger->SetUA_value(Row.UA_value);
  return AddToCatalogue(std::move(exchanger));
}

int TRecordHandler::PerformanceDBAddEjector(const TEjectorRow& Row) {
  auto ejector = std::make_unique<TMultiEjector>();
  SetInOutSize(*ejector, Row.Std, Row.Inlet, Row.Outlet);
  // The row is const, so the record is copied. Its envelope is emptied because the points are
  // rebuilt from the text columns below; without the clear, points already in the record would
  // stay in front of them.
  TEjectorCatalogueRecord record = Row.Record;
  record.MotiveEnvelope.clear();
  // The database hands numbers on as text with a point, whatever the user's number format.
  const TFormatSettings& format = TFormatSettings::Invariant();
  // Pressures and temperatures are paired by index up to the shorter list. A pair is dropped as a
  // whole if either text isn't a number: pressures "80", "x", "100" with temperatures "20", "25",
  // "30" give the points (80, 20) and (100, 30).
  for (std::size_t i = 0; i < Row.MotiveEnvelope.P.size() && i < Row.MotiveEnvelope.T.size(); ++i) {
    const std::optional<double> pressure = TryStrToFloat(Row.MotiveEnvelope.P[i], format);
    const std::optional<double> temperature = TryStrToFloat(Row.MotiveEnvelope.T[i], format);
    if (pressure && temperature)
      record.MotiveEnvelope.push_back({*pressure, *temperature});
  }
  // Must follow the loop, since the ejector is filled from the record with its finished envelope.
  FillEjectorFromCatalogue(*ejector, record);
  return AddToCatalogue(std::move(ejector));
}

// Function codes sort the row into a pipe or a bend, and whatever matches neither list becomes a
// reducer. A new kind of fitting therefore needs its own test before the end, or it will be stored
// as a reducer.
int TRecordHandler::PerformanceDBAddPiping(const TPipingRow& Row) {
  const std::unique_ptr<TACComponent> classified = Classify(Row.Std);
  const TACComponent& probe = *classified;
  if (probe.SupportsOneOfFunction({2100, 2600, 3100})) {
    auto pipe = std::make_unique<TPipe>();
    SetInletSize(*pipe, Row.Std, Row.Inlet);
    pipe->SetOD(Row.OD_1);
    // Only pipes take the roughness from the row; for bends and reducers it is not passed on.
    pipe->SetRoughness(Row.Roughness);
    pipe->SetMaxWorkingPressureGauge(Row.MaxP);
    pipe->SetMaxOperatingTemp(Row.MaxT);
    pipe->SetMinOperatingTemp(Row.MinT);
    return AddToCatalogue(std::move(pipe));
  }
  if (probe.SupportsOneOfFunction({2201, 2202, 2701, 2702, 3201, 3202})) {
    auto bend = std::make_unique<TBend>();
    SetInletSize(*bend, Row.Std, Row.Inlet);
    bend->SetOD(Row.OD_1);
    bend->SetRadius(Row.Rad);
    bend->SetMaxWorkingPressureGauge(Row.MaxP);
    bend->SetMaxOperatingTemp(Row.MaxT);
    bend->SetMinOperatingTemp(Row.MinT);
    // The angle is rounded before the comparison, so 89.8 still counts as 90 degrees. All other
    // values are stored as 45 degrees.
    bend->SetAngle(Round(Row.Angle) == 90 ? TBendAngle::ba90deg : TBendAngle::ba45deg);
    return AddToCatalogue(std::move(bend));
  }
  auto reducer = std::make_unique<TReducer>();
  SetInOutSize(*reducer, Row.Std, Row.Inlet, Row.Outlet);
  // A reducer has two outer diameters, one for each end, where pipes and bends use OD_1 alone.
  reducer->SetOD_1(Row.OD_1);
  reducer->SetOD_2(Row.OD_2);
  reducer->SetLength(Row.Length);
  reducer->SetMaxWorkingPressureGauge(Row.MaxP);
  reducer->SetMaxOperatingTemp(Row.MaxT);
  reducer->SetMinOperatingTemp(Row.MinT);
  return AddToCatalogue(std::move(reducer));
}

// The connector's size and type are plain members and not set through the size helpers, so only
// the standard fields are shared with the other products. The type and method arrive as text and
// are converted to their enums here.
int TRecordHandler::PerformanceDBAddConnection(const TConnectionRow& Row) {
  auto connector = std::make_unique<TConnector>();
  SetStdFields(*connector, Row.Std);
  connector->NS_mm = Row.Size.NS_mm;
  connector->NS_inch = Row.Size.NS_inch;
  connector->ID = Row.Size.ID;
  connector->OD = Row.OD;
  connector->ConnectionType = TextToConnectionType(Row.ConnectionType);
  connector->ConnectionMethod = TextToConnectionMethod(Row.ConnectionMethod);
  return AddToCatalogue(std::move(connector));
}

namespace {

// A template, so that TSafetyValve and TSVChangeoverValve can share it by having setters of the
// same names. It does not set the standard fields; callers do that first.
template <class T>
void SetSafetyLimits(T& Valve, const TSafetyValveRow& Row) {
  Valve.SetNS_mm(Row.Inlet.NS_mm);
  Valve.SetNS_inch(Row.Inlet.NS_inch);
  // The inlet ID of the row is stored as the valve diameter here, not as a pipe-side ID_1.
  Valve.SetD_valve(Row.Inlet.ID);
  Valve.SetMaxOpeningDP(Row.Limits.MaxOpeningDP);
  Valve.SetMaxWorkingPressureGauge(Row.Limits.MaxOperatingGaugePres);
  Valve.SetMaxOperatingTemp(Row.Limits.MaxOperatingTemp);
  Valve.SetMinOperatingTemp(Row.Limits.MinOperatingTemp);
}

} // namespace

// The codes are tested in the order 5000, 5101, 5100. A row that answers to both 5101 and 5100
// thus becomes a changeover valve and not a simple loss element. Rows that match none are taken as
// a combination of safety and changeover valve.
int TRecordHandler::PerformanceDBAddSafetyValveItem(const TSafetyValveRow& Row) {
  const std::unique_ptr<TACComponent> classified = Classify(Row.Std);
  const TACComponent& probe = *classified;
  if (probe.SupportsFunction(5000)) {
    auto valve = std::make_unique<TSafetyValve>();
    SetStdFields(*valve, Row.Std);
    SetSafetyLimits(*valve, Row);
    valve->SetDPSetMin(Row.DPSetMin);
    valve->SetDPSetMax(Row.DPSetMax);
    valve->SetCd_valveArr(Row.Coefficients);
    valve->SetA_valve(Row.AH);
    valve->SetCd_valve(Row.CDH);
    // The flag comes as a number, and comparing with 0.5 splits 0 from 1 without relying on exact
    // equality.
    valve->SetPBackIndependent(Row.PBackIndependent > 0.5);
    return AddToCatalogue(std::move(valve));
  }
  if (probe.SupportsFunction(5101)) {
    auto changeover = std::make_unique<TSVChangeoverValve>();
    SetStdFields(*changeover, Row.Std);
    SetSafetyLimits(*changeover, Row);
    changeover->SetKv_100(Row.Kv100);
    return AddToCatalogue(std::move(changeover));
  }
  if (probe.SupportsFunction(5100)) {
    auto element = std::make_unique<TSVSimpleLossElement>();
    SetStdFields(*element, Row.Std);
    element->SetLossCoefficient(Row.LossCoeff);
    element->SetFrictionCoefficient(Row.FrictionCoeff);
    return AddToCatalogue(std::move(element));
  }
  auto combination = std::make_unique<TSVSafetyAndChangeover>();
  SetStdFields(*combination, Row.Std);
  combination->SetNS_mm_1(Row.Inlet.NS_mm);
  combination->SetNS_inch_1(Row.Inlet.NS_inch);
  combination->SetID_1(Row.Inlet.ID);
  combination->SetNS_mm_2(Row.Outlet.NS_mm);
  combination->SetNS_inch_2(Row.Outlet.NS_inch);
  combination->SetID_2(Row.Outlet.ID);
  // The combination gets its two valves from the row and no limits, Kv or discharge data of its
  // own, so those columns have no effect for such a row.
  combination->SetSafetyValve(Row.SafetyValve);
  combination->SetChangeoverValve(Row.ChangeoverValve);
  return AddToCatalogue(std::move(combination));
}

// Has one size for both ends, so only side 1 is set.
int TRecordHandler::PerformanceDBAddSightGlass(const TSightGlassRow& Row) {
  auto glass = std::make_unique<TSightGlass>();
  SetInletSize(*glass, Row.Std, Row.Size);
  glass->SetMaxWorkingPressureGauge(Row.MaxP);
  glass->SetMaxOperatingTemp(Row.MaxT);
  glass->SetMinOperatingTemp(Row.MinT);
  glass->SetKv_100(Row.Kv100);
  glass->SetDPDefault(Row.DPDefault);
  return AddToCatalogue(std::move(glass));
}

// Takes only the base valve data, so Kv values, pressure differences and DPDefault are not set
// here. The equation type and its coefficients belong together and have to come from the same row.
int TRecordHandler::PerformanceDBAddTXV(const TTXVRow& Row) {
  auto txv = std::make_unique<TTXV>();
  SetValveBase(*txv, Row);
  txv->SetSubTypeID(Row.SubTypeID);
  txv->SetStdRefrigerant(Row.Refrigerant);
  txv->SetOrificeSize(Row.OrificeSize);
  txv->SetRange(Row.Range);
  txv->SetOrificeType(Row.OrificeType);
  txv->SetBalancedPort(Row.BalancedPort);
  txv->SetBiflowOption(Row.BiflowOption);
  txv->SetOpeningSuperheat(Row.OpeningSuperheat);
  txv->SetNominalSubCooling(Row.NominalSubCooling);
  txv->SetMinCapacityPct(Row.MinCapPct);
  txv->SetEqnType(Row.Equation);
  txv->SetCoeff(Row.Coefficients);
  return AddToCatalogue(std::move(txv));
}

// Only standard fields, temperature limits and Kv are passed on; no connection sizes or pressure
// limit are set for a water valve.
int TRecordHandler::PerformanceDBAddWaterValve(const TWaterValveRow& Row) {
  auto valve = std::make_unique<TWaterValve>();
  SetStdFields(*valve, Row.Std);
  valve->SetMaxOperatingTemp(Row.MaxT);
  valve->SetMinOperatingTemp(Row.MinT);
  valve->SetKv_100(Row.Kv100);
  return AddToCatalogue(std::move(valve));
}

} // namespace fp
