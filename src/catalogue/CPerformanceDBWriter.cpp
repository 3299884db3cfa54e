// The writing half of the catalogue's database class: the whole in-memory catalogue into a new
// product database file, one batched insert per table, in the layout the loader reads.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "catalogue/CRecordHandler.h"
#include "catalogue/UComponentDataProducts.h"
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
#include "equations/CTXV.h"
#include "equations/CTypeCode.h"
#include "equations/CWKBControlValve.h"
#include "equations/CWaterValve.h"
#include "model/CConnector.h"
#include "model/CFitting.h"
#include "model/CPipe.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/UComponentFunction.h"
#include "model/UUserInteraction.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// An upper limit of 999 or more and a lower temperature limit of -272.15 degC or less mean "no
// limit" and are stored as NULL.
constexpr double UpperLimitCheck = 999.0;
// A temperature limit this close to absolute zero can't be a real operating limit. Both thresholds
// go to the connection handler with the value itself, so a maximum temperature of 1000 is stored
// as NULL, while 120 is stored as it is.
constexpr double LowerLimitCheck = -272.15;

// The default-value rows: every main function code a selection offers.
constexpr std::array<int, 30> DefaultRowCodes{100,  200,  300,  400,  500,  600,  700,  800,  900,  1000,
                                              1100, 1200, 1300, 1400, 2000, 2100, 2200, 2500, 2600, 2700,
                                              3000, 3100, 3200, 4000, 5000, 5100, 5200, 6000, 1500, 1600};

// The parameters of one row, in column order.
class TRowBinder {
public:
  // Construct one binder for each row: the parameter count starts afresh here, and every value
  // bound afterwards takes the next column. A binding left out or added shifts all later values of
  // the row into the wrong columns.
  TRowBinder(TSQLiteConnectionHandler& SQL, int Row) : FSQL(SQL), FRow(Row) { FSQL.InitParamCnt(); }
  void Text(std::string_view Value) { FSQL.AddTextValue(Value, FRow); }
  void Float(double Value) { FSQL.AddFloatValue(Value, FRow); }
  void Int(int Value) { FSQL.AddIntValue(Value, FRow); }
  void Flag(bool Value) { FSQL.AddIntValue(Value ? 1 : 0, FRow); }
  // For upper limits of pressure as well as temperature; both share the one threshold.
  void Upper(double Value) { FSQL.AddLimMaxValue(Value, UpperLimitCheck, FRow); }
  void Lower(double Value) { FSQL.AddLimMinValue(Value, LowerLimitCheck, FRow); }
  // Takes up Count columns with NULL. The row layouts rely on it to keep the later values in their
  // own columns when a product has nothing to store in between.
  void Null(int Count) { FSQL.AddEmptyFloatValues(Count); }
  template <std::size_t N>
  void Floats(const std::array<double, N>& Values) {
    // Fills N columns, a number fixed by the array's type, so a longer or shorter array in a
    // product class changes the width of its row.
    for (double value : Values)
      Float(value);
  }

private:
  TSQLiteConnectionHandler& FSQL;
  int FRow;
};

using TBindRow = std::function<void(TRowBinder&, int Row)>;

// ---- product groups ----

void Identity(TRowBinder& B, const TACComponent& C) {
  // These five texts open the row of every product table. The info code is stored in its text
  // form.
  B.Text(C.ProductID());
  B.Text(C.ProductFamily());
  B.Text(C.FunctionCode());
  B.Text(C.ConnectionCode());
  B.Text(C.InfoCode().InfoCodeStr());
}

void Inlet(TRowBinder& B, const TLineComponent& C) {
  B.Float(C.NS_mm_1());
  B.Float(C.NS_inch_1());
  B.Float(C.ID_1());
}

void Outlet(TRowBinder& B, const TLineComponent& C) {
  B.Float(C.NS_mm_2());
  B.Float(C.NS_inch_2());
  B.Float(C.ID_2());
}

// A template, because valves, pipes, filters and sight glasses are passed in by different classes;
// T needs only these three getters. The order is pressure, highest temperature, lowest
// temperature.
template <class T>
void Limits(TRowBinder& B, const T& C) {
  B.Upper(C.MaxWorkingPressureGauge());
  B.Upper(C.MaxOperatingTemp());
  B.Lower(C.MinOperatingTemp());
}

// The first 17 columns that TableWKB, TableTXV, TableValves and TableQVZ have in common: five for
// the identity, three each for inlet and outlet, the largest opening pressure difference, three
// limits and two flow factors. A change here moves the columns of all four tables.
void ValveBase(TRowBinder& B, const TBasicValve& V) {
  Identity(B, V);
  Inlet(B, V);
  Outlet(B, V);
  B.Float(V.MaxOpeningDP());
  Limits(B, V);
  B.Float(V.LiqPresRecoveryFac());
  B.Float(V.DiffPresRatioFac());
}

void Valve(TRowBinder& B, const TBasicValve& V) {
  ValveBase(B, V);
  B.Float(V.Kv_min());
  B.Float(V.Kv_100());
  B.Float(V.DP_0());
  // The two columns after DP_0 have a double use. A valve with function 302 stores its smallest
  // and largest offset there, provided it is one of these two classes; any other valve stores
  // DP_min and DP_100. Either way two values are bound, so the opening curve starts in the same
  // column.
  const auto* nq = dynamic_cast<const TNQValve*>(&V);
  const auto* knownDP = dynamic_cast<const TKnownDPControlValve*>(&V);
  if (V.SupportsFunction(302) && nq != nullptr) {
    B.Float(nq->OffsetMin());
    B.Float(nq->OffsetMax());
  } else if (V.SupportsFunction(302) && knownDP != nullptr) {
    B.Float(knownDP->OffsetMin());
    B.Float(knownDP->OffsetMax());
  } else {
    B.Float(V.DP_min());
    B.Float(V.DP_100());
  }
  B.Floats(V.OpeningCurve());
  B.Float(V.DPDefault());
}

// The six orifice exponents, or six NULL for a valve without them.
void Exponents(TRowBinder& B, const TBasicValve& V) {
  // The order is AExp, then CdExp. The NULL branch has to be as wide as both arrays together.
  if (const auto* orifice = dynamic_cast<const T3OrificeExpansionValve*>(&V)) {
    B.Floats(orifice->AExp());
    B.Floats(orifice->CdExp());
  } else {
    B.Null(6);
  }
}

double MinCapacity(const TBasicValve& V) {
  // A valve that is no expansion valve yields 0, which is stored as a number and not as NULL.
  const auto* expansion = dynamic_cast<const TExpansionValve*>(&V);
  return expansion == nullptr ? 0.0 : expansion->MinCapacityPct();
}

// Tests the function codes only. The callers also check for TDirectOperatedControlValve, since a
// valve may have such a code without being of the class that holds the spindle values.
bool HasSpindle(const TACComponent& C) { return C.SupportsOneOfFunction({301, 401, 304, 404, 1501, 1502}); }

void Spindle(TRowBinder& B, const TBasicValve& V) {
  if (const auto* control = dynamic_cast<const TDirectOperatedControlValve*>(&V)) {
    B.Float(control->H_min());
    B.Float(control->MaxSpindleTurns());
    B.Float(control->InitialSpindleTurns());
  } else {
    B.Null(3);
  }
}

template <class T>
int PressureControlOf(const TBasicValve& V) {
  // A valve of another class than T is stored with inlet control instead of NULL, so the column
  // holds a number in either case.
  const auto* valve = dynamic_cast<const T*>(&V);
  return ConstantPressureControlToInt(valve == nullptr ? TConstantPressureControl::cpcInlet : valve->PressureControl());
}

// The settings of a valve with set points: default offset, set points and pressure control.
template <class T>
bool SetPoints(TRowBinder& B, const TBasicValve& V) {
  const auto* valve = dynamic_cast<const T*>(&V);
  // Nothing is bound before this return. The caller can therefore try a second class, or fill the
  // four columns with NULL, without the row being shifted.
  if (valve == nullptr)
    return false;
  B.Float(valve->DefaultOffset());
  B.Float(valve->MinSetpoint());
  B.Float(valve->MaxSetpoint());
  B.Int(ConstantPressureControlToInt(valve->PressureControl()));
  return true;
}

// Every branch binds 15 columns after those of Valve: 1 to 6 the orifice exponents, 7 to 9 the
// spindle, 10 the smallest capacity, 11 the module size, 12 the mesh, 13 the pressure control, 14
// and 15 the bleed area and bleed Kv. A new branch must add up to 15 too and keep these places.
void ModuleTail(TRowBinder& B, const TBasicValve& V) {
  // The order of the tests decides for a module with several functions. Function 405 wins over
  // everything else; 300 and 401 win over 1600, 1400 and 100, whose branches exclude them. A
  // module with 1400 and 401 is thus written as a control valve, without its mesh.
  if (V.SupportsFunction(405)) {
    Exponents(B, V);
    B.Null(3);
    B.Float(MinCapacity(V));
    B.Float(V.ModuleSize());
    B.Null(2);
    const auto* floatValve = dynamic_cast<const TFloatExpansionValve*>(&V);
    B.Float(floatValve == nullptr ? 0.0 : floatValve->A_bleed());
    B.Float(floatValve == nullptr ? 0.0 : floatValve->Kv_bleed());
  } else if (!V.SupportsOneOfFunction({300, 401}) && V.SupportsFunction(1600)) {
    Exponents(B, V);
    // Six exponents and four NULL reach column 10, the module size is 11, one NULL skips the mesh,
    // and the pressure control lands in 13.
    B.Null(4);
    B.Float(V.ModuleSize());
    B.Null(1);
    B.Int(PressureControlOf<TConstantPressureValve>(V));
    B.Null(2);
  } else if (!V.SupportsOneOfFunction({300, 401}) && V.SupportsFunction(1400)) {
    B.Null(10);
    B.Float(V.ModuleSize());
    const auto* filter = dynamic_cast<const TFilter*>(&V);
    B.Float(filter == nullptr ? 0.0 : filter->Mesh());
    B.Null(3);
  } else if (!V.SupportsOneOfFunction({300, 401}) && V.SupportsFunction(100)) {
    Exponents(B, V);
    B.Null(3);
    B.Float(MinCapacity(V));
    B.Float(V.ModuleSize());
    B.Null(4);
  } else if (V.SupportsOneOfFunction({300, 401})) {
    // Both tests are needed: the function code says that spindle data apply, and the class says
    // that they exist. Otherwise nine NULL stand in for six exponents and three spindle values.
    if (HasSpindle(V) && dynamic_cast<const TDirectOperatedControlValve*>(&V) != nullptr) {
      Exponents(B, V);
      Spindle(B, V);
    } else {
      B.Null(9);
    }
    B.Null(1);
    B.Float(V.ModuleSize());
    B.Null(4);
  } else {
    B.Null(10);
    B.Float(V.ModuleSize());
    B.Null(4);
  }
}

// Again 15 columns in every branch, but laid out differently from ModuleTail after the tenth: 11
// is the default offset, 12 and 13 the set points, 14 the pressure control and 15 the flag of the
// check valves. There is no module size here. The first branch that matches decides, so 405 comes
// before the control functions and these before 600, 1600, 100 and 200.
void ValveTail(TRowBinder& B, const TBasicValve& V) {
  const bool controlValve = V.SupportsOneOfFunction({300, 401});
  if (V.SupportsFunction(405)) {
    Exponents(B, V);
    B.Null(3);
    B.Float(MinCapacity(V));
    B.Null(5);
  } else if (controlValve && HasSpindle(V) && dynamic_cast<const TDirectOperatedControlValve*>(&V) != nullptr) {
    Exponents(B, V);
    Spindle(B, V);
    B.Null(6);
  } else if (controlValve && V.SupportsFunction(302)) {
    B.Null(10);
    // The first call that finds its class binds all four columns and ends the condition. Only when
    // both return false are the four filled with NULL, so the row gets ten, four and one values in
    // each case.
    if (!SetPoints<TNQValve>(B, V) && !SetPoints<TKnownDPControlValve>(B, V))
      B.Null(4);
    B.Null(1);
  } else if (controlValve) {
    B.Null(15);
  } else if (V.SupportsFunction(600)) {
    B.Null(10);
    if (!SetPoints<TKnownDPControlValve>(B, V) && !SetPoints<TNQValve>(B, V))
      B.Null(4);
    B.Null(1);
  } else if (V.SupportsFunction(1600)) {
    Exponents(B, V);
    // Six exponents and seven NULL make 13, which puts the pressure control into column 14, the
    // same column that SetPoints uses for it.
    B.Null(7);
    B.Int(PressureControlOf<TConstantPressureValve>(V));
    B.Null(1);
  } else if (V.SupportsFunction(100)) {
    Exponents(B, V);
    B.Null(3);
    B.Float(MinCapacity(V));
    B.Null(5);
  } else if (V.SupportsFunction(200)) {
    B.Null(14);
    const auto* check = dynamic_cast<const TCheckValve*>(&V);
    // A valve with function 200 that is not a TCheckValve is stored with 0, not NULL.
    B.Flag(check != nullptr && check->AllowPODisc());
  } else {
    B.Null(15);
  }
}

void Ejector(TRowBinder& B, const TMultiEjector& E) {
  Identity(B, E);
  Inlet(B, E);
  Outlet(B, E);
  B.Float(E.MaxOpeningDP());
  Limits(B, E);
  // Module positions count from 1, and each one is asked for, so the number of text columns is the
  // same for every ejector.
  for (int i = 1; i <= EjectorModulePositions; ++i)
    B.Text(E.GetModule(i));
  // Only the first selected code number is kept; an ejector without one gets an empty text.
  B.Text(E.SelectedCodeNumbers().Empty() ? std::string() : E.SelectedCodeNumbers()[0]);
  const TMultiEjectorEnvelope& envelope = E.Envelope();
  // The pressures are divided by PaPerBar to be stored in bar: 500000 Pa becomes 5. X_suction_min
  // and DTsh_suction_max go in unchanged; the superheat is a temperature difference and needs no
  // shift to Celsius.
  for (double value : {envelope.P_suction_min / PaPerBar, envelope.P_suction_max / PaPerBar, envelope.X_suction_min,
                       envelope.DTsh_suction_max, envelope.DP_lift_min / PaPerBar, envelope.DP_lift_max / PaPerBar,
                       envelope.Psat_motive_min / PaPerBar, envelope.Psat_motive_max / PaPerBar})
    B.Float(value);
  // The corners read from the catalogue, without the two the preparation appended.
  for (int i = 0; i < CatalogueMotivePoints(E); ++i) {
    double p = 0.0;
    double t = 0.0;
    // The point comes back through p and t in pascal and kelvin. It is stored as a pair in bar and
    // degC, so 293.15 K is written as 20.
    envelope.GetMotivePt(i, p, t);
    B.Float(p / PaPerBar);
    B.Float(t - ZeroCelsius);
  }
}

// After the identity each of the three branches binds 15 columns: 1 to 4 the inlet with its outer
// diameter, 5 to 8 the outlet with its own, 9 roughness, 10 radius, 11 angle, 12 length, 13 to 15
// the limits. The NULL counts follow from this: a pipe skips four columns to reach the roughness,
// a bend skips five to reach the radius.
void Piping(TRowBinder& B, const TACComponent& C) {
  Identity(B, C);
  if (const auto* pipe = dynamic_cast<const TPipe*>(&C)) {
    Inlet(B, *pipe);
    B.Float(pipe->OD());
    B.Null(4);
    B.Float(pipe->Roughness());
    B.Null(3);
    Limits(B, *pipe);
  } else if (const auto* bend = dynamic_cast<const TBend*>(&C)) {
    Inlet(B, *bend);
    B.Float(bend->OD());
    B.Null(5);
    B.Float(bend->Radius());
    // The angle is stored in degrees, and anything but ba90deg is written as 45. A further bend
    // angle would need a case of its own here.
    B.Float(bend->Angle() == TBendAngle::ba90deg ? 90.0 : 45.0);
    B.Null(1);
    Limits(B, *bend);
  } else if (const auto* reducer = dynamic_cast<const TReducer*>(&C)) {
    Inlet(B, *reducer);
    B.Float(reducer->OD_1());
    Outlet(B, *reducer);
    B.Float(reducer->OD_2());
    B.Null(3);
    B.Float(reducer->Length());
    Limits(B, *reducer);
  }
}

// Four unlike classes share one table, so most columns are NULL for each. The changeover valve,
// the loss element and the combination each bind 26 columns after the identity, and the safety
// valve must fill the same width. The last five are the changeover Kv, the two product names of a
// combination and the two loss coefficients.
void SafetyItem(TRowBinder& B, const TACComponent& C) {
  Identity(B, C);
  if (const auto* valve = dynamic_cast<const TSafetyValve*>(&C)) {
    B.Float(valve->NS_mm());
    B.Float(valve->NS_inch());
    B.Float(valve->D_valve());
    B.Null(3);
    B.Float(valve->MaxOpeningDP());
    Limits(B, *valve);
    B.Float(valve->DPSetMin());
    B.Float(valve->DPSetMax());
    B.Floats(valve->Cd_valveArr());
    B.Float(valve->A_valve());
    B.Float(valve->Cd_valve());
    B.Flag(valve->PBackIndependent());
    B.Null(5);
  } else if (const auto* changeover = dynamic_cast<const TSVChangeoverValve*>(&C)) {
    B.Float(changeover->NS_mm());
    B.Float(changeover->NS_inch());
    B.Float(changeover->D_valve());
    B.Null(3);
    B.Float(changeover->MaxOpeningDP());
    Limits(B, *changeover);
    // Eleven NULL pass over the set pressures, coefficients, valve area and back-pressure flag
    // that only a safety valve has, and bring Kv_100 to column 22.
    B.Null(11);
    B.Float(changeover->Kv_100());
    B.Null(4);
  } else if (const auto* element = dynamic_cast<const TSVSimpleLossElement*>(&C)) {
    B.Null(24);
    B.Float(element->LossCoefficient());
    B.Float(element->FrictionCoefficient());
  } else if (const auto* combination = dynamic_cast<const TSVSafetyAndChangeover*>(&C)) {
    B.Float(combination->NS_mm_1());
    B.Float(combination->NS_inch_1());
    B.Float(combination->ID_1());
    B.Float(combination->NS_mm_2());
    B.Float(combination->NS_inch_2());
    B.Float(combination->ID_2());
    B.Null(16);
    // A combination refers to its two parts by text instead of repeating their data.
    B.Text(combination->SafetyValve());
    B.Text(combination->ChangeoverValve());
    B.Null(2);
  }
}

// ---- tables ----

// One product table: which products it takes and how one becomes a row.
struct TProductTable {
  // Must equal the table's name in the schema and in the list at the end of WriteCatalogue.
  // Without the first the insert fails; without the second the table is never filled.
  const char* Name;
  // Asked of every product for each table, independently of the other tables. A product that two
  // tables accept would be written twice, so the conditions have to exclude each other.
  std::function<bool(const TACComponent&)> Takes;
  // Must bind one value for each column of the table, in the schema's order. It is called only for
  // products that Takes has accepted and may rely on their class.
  std::function<void(TRowBinder&, const TACComponent&)> Bind;
};

template <class T>
bool Is(const TACComponent& C) {
  // Derived classes match as well. That is why TableValves has to name TWKBControlValve and TTXV
  // to leave them out: both are TBasicValve too.
  return dynamic_cast<const T*>(&C) != nullptr;
}

template <class T>
std::function<void(TRowBinder&, const TACComponent&)> As(void (*Bind)(TRowBinder&, const T&)) {
  // Turns a function for one class into one for any product. The cast to a reference throws
  // std::bad_cast if Takes let a product of another class through. Bind is a plain function
  // pointer, so the lambdas given to As cannot capture anything.
  return [Bind](TRowBinder& B, const TACComponent& C) { Bind(B, dynamic_cast<const T&>(C)); };
}

const std::vector<TProductTable>& ProductTables() {
  // Built at the first call and kept until the program ends. The order of the entries does not
  // matter for the file; WriteCatalogue looks them up by name.
  static const std::vector<TProductTable> tables{
      {"TableDistributor", [](const TACComponent& C) { return C.SupportsOneOfFunction({900, 4100}) && Is<TLineComponent>(C); },
       As<TLineComponent>([](TRowBinder& B, const TLineComponent& C) {
         Identity(B, C);
         Inlet(B, C);
         Outlet(B, C);
         // A distributor that is no TFixedDPComponent is stored with a pressure drop of 0.
         const auto* fixed = dynamic_cast<const TFixedDPComponent*>(&C);
         B.Float(fixed == nullptr ? 0.0 : fixed->PressureDrop());
       })},
      {"TableWKB", Is<TWKBControlValve>, As<TWKBControlValve>([](TRowBinder& B, const TWKBControlValve& V) {
         ValveBase(B, V);
         B.Float(V.Kv_min());
         B.Float(V.Kv_100());
         B.Float(V.H_min());
         B.Int(V.EqnType());
         B.Floats(V.WKBOpeningCurve());
       })},
      {"TableFilters",
       [](const TACComponent& C) {
         // Products with several functions belong to TableQVZ, which takes those that are a
         // TBasicValve.
         return !C.MultiFunction() && C.SupportsOneOfFunction({1400, 1200, 1300}) &&
                (Is<TFilter>(C) || Is<TFilterDrier>(C));
       },
       [](TRowBinder& B, const TACComponent& C) {
         Identity(B, C);
         if (const auto* filter = dynamic_cast<const TFilter*>(&C)) {
           Inlet(B, *filter);
           Limits(B, *filter);
           B.Float(filter->Kv_100());
           B.Float(filter->Mesh());
           // Filters and driers share 14 columns after the identity. A filter has Kv and mesh and
           // leaves the two drying constants NULL; a drier does the reverse. Both store the
           // default pressure drop in the same column.
           B.Null(2);
           B.Float(filter->DPDefault());
           B.Null(2);
           const auto* burnout = dynamic_cast<const TFilterBurnout*>(filter);
           if (burnout != nullptr)
             B.Float(burnout->AcidCapacity());
           else
             B.Null(1);
         } else {
           // Takes admits only these two classes, so a product that is no TFilter is a
           // TFilterDrier here.
           const auto& drier = dynamic_cast<const TFilterDrier&>(C);
           Inlet(B, drier);
           Limits(B, drier);
           B.Null(2);
           B.Float(drier.k1());
           B.Float(drier.k2());
           B.Float(drier.DPDefault());
           B.Float(drier.CoreWeight());
           B.Float(drier.DryingFactor());
           B.Float(drier.AcidCapacity());
         }
       }},
      {"TableQVZ", [](const TACComponent& C) { return C.MultiFunction() && Is<TBasicValve>(C); },
       As<TBasicValve>([](TRowBinder& B, const TBasicValve& V) {
         Valve(B, V);
         ModuleTail(B, V);
       })},
      {"TableInternalHX", Is<TInternalHX>, As<TInternalHX>([](TRowBinder& B, const TInternalHX& X) {
         Identity(B, X);
         for (double value : {X.NS_mm_1(), X.NS_inch_1(), X.ID_1(), X.NS_mm_2(), X.NS_inch_2(), X.ID_2(),
                              X.Kv_100_gas(), X.Kv_100_liq(), X.UA_value()})
           B.Float(value);
       })},
      {"TableEjector", Is<TMultiEjector>, As<TMultiEjector>(Ejector)},
      {"TablePiping",
       [](const TACComponent& C) {
         // The codes excluded below would otherwise pass the first test if their group codes cover
         // them. A product left out here that no other table takes ends up in the warning of
         // WriteCatalogue, except for the expander copies, which are passed over there as well.
         return C.SupportsOneOfFunction({2100, 2200, 2600, 2700, 3100, 3200}) &&
                !C.SupportsOneOfFunction({2298, 2299, 2748, 2749, 3248, 3249}) && !IsExpanderCopy(C) &&
                (Is<TPipe>(C) || Is<TBend>(C) || Is<TReducer>(C));
       },
       Piping},
      {"TableConnections", [](const TACComponent& C) { return C.SupportsOneOfFunction({2000, 2500, 3000}) && Is<TConnector>(C); },
       As<TConnector>([](TRowBinder& B, const TConnector& C) {
         Identity(B, C);
         B.Float(C.NS_mm);
         B.Float(C.NS_inch);
         B.Float(C.ID);
         B.Float(C.OD);
         B.Text(ConnectionTypeToText(C.ConnectionType));
         B.Text(ConnectionMethodToText(C.ConnectionMethod));
       })},
      {"TableSafetyValve",
       [](const TACComponent& C) {
         // The four classes are exactly the branches of SafetyItem. A class added here without a
         // branch there would bind its identity only.
         return C.SupportsOneOfFunction({5000, 5100, 5200}) &&
                (Is<TSafetyValve>(C) || Is<TSVChangeoverValve>(C) || Is<TSVSimpleLossElement>(C) ||
                 Is<TSVSafetyAndChangeover>(C));
       },
       SafetyItem},
      {"TableSightGlass", Is<TSightGlass>, As<TSightGlass>([](TRowBinder& B, const TSightGlass& V) {
         Identity(B, V);
         Inlet(B, V);
         Limits(B, V);
         B.Float(V.Kv_100());
         B.Float(V.DPDefault());
       })},
      {"TableTXV", Is<TTXV>, As<TTXV>([](TRowBinder& B, const TTXV& V) {
         ValveBase(B, V);
         // The list follows the column order; the pointers save copying the texts.
         for (const std::string* text : {&V.SubTypeID(), &V.StdRefrigerant(), &V.OrificeSize(), &V.Range(),
                                         &V.OrificeType(), &V.BalancedPort(), &V.BiflowOption()})
           B.Text(*text);
         B.Float(V.OpeningSuperheat());
         B.Float(V.NominalSubCooling());
         B.Float(V.MinCapacityPct());
         B.Int(V.EqnType());
         B.Floats(V.Coeff());
       })},
      {"TableValves",
       [](const TACComponent& C) {
         // Repeats no product of the earlier valve tables: those with several functions are in
         // TableQVZ, the other two classes have tables of their own.
         return !C.MultiFunction() && C.SupportsOneOfFunction({405, 302, 600, 1600, 300, 401, 100, 200, 1000}) &&
                Is<TBasicValve>(C) && !Is<TWKBControlValve>(C) && !Is<TTXV>(C);
       },
       As<TBasicValve>([](TRowBinder& B, const TBasicValve& V) {
         Valve(B, V);
         ValveTail(B, V);
       })},
      {"TableWaterValves", Is<TWaterValve>, As<TWaterValve>([](TRowBinder& B, const TWaterValve& V) {
         Identity(B, V);
         // This table has no column for a working pressure, so the two temperature limits are
         // bound singly instead of through Limits.
         B.Upper(V.MaxOperatingTemp());
         B.Lower(V.MinOperatingTemp());
         B.Float(V.Kv_100());
       })},
  };
  return tables;
}

// "insert into Table values (:Column, ...)" over the table's columns in the schema's order; the
// parameters are bound by position.
std::string InsertStatement(const TDBTable& Table) {
  // No column list is given, so SQLite expects a value for every column of the table. A table T
  // with columns A and B yields "insert into T values (:A, :B)".
  std::string text = "insert into " + Table.Name + " values (";
  for (std::size_t i = 0; i < Table.Columns.size(); ++i)
    text += (i > 0 ? ", :" : ":") + Table.Columns[i].Name;
  return text + ")";
}

// Holds references only: the connection and the table list must outlive the writer. The list has
// to be the one the tables were created from.
class TDatabaseWriter {
public:
  TDatabaseWriter(TSQLiteConnectionHandler& SQL, const std::vector<TDBTable>& Tables) : FSQL(SQL), FTables(Tables) {}

  // One table in one transaction: Rows rows, each bound by Bind.
  void Table(const std::string& Name, int Rows, const TBindRow& Bind) {
    const auto table = std::find_if(FTables.begin(), FTables.end(), [&](const TDBTable& T) { return T.Name == Name; });
    if (table == FTables.end())
      throw EFrostplannerError("The product database has no table " + Name);
    // The handler learns the number of rows before any is bound. If Bind raises on the way, the
    // commit is not reached, and CreatePerformanceDB removes the whole file.
    FSQL.StartTransaction(Rows, InsertStatement(*table));
    for (int row = 0; row < Rows; ++row) {
      TRowBinder binder(FSQL, row);
      Bind(binder, row);
    }
    FSQL.CommitTransaction();
  }

  void DefaultValues(const std::string& Name, const TDefaultSelectionValues& Values, bool Velocity) {
    // One row for each function code: the code, its name, then one value per line type in the
    // order of LineTypeColumns. Velocity chooses between the two kinds of default, which otherwise
    // have the same layout.
    Table(Name, static_cast<int>(DefaultRowCodes.size()), [&](TRowBinder& B, int Row) {
      const int code = DefaultRowCodes[static_cast<std::size_t>(Row)];
      B.Text(std::to_string(code));
      B.Text(ComponentFunctionToStr(code));
      for (const TLineTypeColumn& column : LineTypeColumns())
        B.Float(Velocity ? Values.DefaultVelocity(column.LineType, code) : Values.DefaultDTSat(column.LineType, code));
    });
  }

private:
  TSQLiteConnectionHandler& FSQL;
  const std::vector<TDBTable>& FTables;
};

void WriteCatalogue(TSQLiteConnectionHandler& SQL, const TPerformanceDB& DB) {
  // The refrigerant columns of the usage table are the usage records' own refrigerants.
  TStringList refrigerants = DB.CompUsageRefrigList();
  // With no usage records to name the columns, the refrigerants of the catalogue itself are used.
  // The list is settled here once, because the usage rows below are written in its order.
  if (refrigerants.Empty())
    DB.VarnoltRefrigerants().AddRNumsToList(refrigerants);
  // The ejector table is as wide as the widest motive envelope written (at least one pair).
  int motivePairs = 1;
  for (const auto& product : DB.AllComponents())
    if (const auto* ejector = dynamic_cast<const TMultiEjector*>(product.get()))
      motivePairs = std::max(motivePairs, CatalogueMotivePoints(*ejector));

  TStringList script;
  // The script and PerformanceDBTables must get the same refrigerants and the same number of
  // pairs. Otherwise the created tables and the insert statements would differ in width.
  AddCreateTablesScript(script, refrigerants, motivePairs);
  SQL.SetSQLText(script.Text());
  SQL.ExecSQL();
  const std::vector<TDBTable> tables = PerformanceDBTables(refrigerants.Items(), motivePairs);
  TDatabaseWriter writer(SQL, tables);

  writer.Table("VarnoltLanguages", DB.VarnoltLanguages().Count(),
               [&](TRowBinder& B, int Row) { B.Text(DB.VarnoltLanguages()[Row]); });
  writer.DefaultValues("Default_DTSat_EU", DB.DefaultSelectionValuesEU(), false);
  writer.DefaultValues("Default_DTSat_US", DB.DefaultSelectionValuesUS(), false);
  writer.DefaultValues("Default_velocities_EU", DB.DefaultSelectionValuesEU(), true);
  writer.DefaultValues("Default_velocities_US", DB.DefaultSelectionValuesUS(), true);
  using enum TLineType;
  // The order is that of the table's eight line columns.
  static constexpr std::array<TLineType, 8> stationLines{ltDischargeLine,       ltLiquidLine,    ltSuctionLine,
                                                         ltLiquidFeedLine,      ltWetReturnLine, ltCommonHGDefrostLine,
                                                         ltHGDefrostLine,       ltHGDefrostDrainLine};
  writer.Table("QVZApplicationCodes", DB.QVZApplicationCodes().Count(), [&](TRowBinder& B, int Row) {
    const TQVZDBApplicationCode& code = *DB.QVZApplicationCodes()[Row];
    B.Text(ApplicationCodeToStr(code.ApplCode()));
    B.Int(code.ApplNumber());
    B.Int(code.NumModules());
    for (TLineType lineType : stationLines)
      B.Flag(code.GetStrictLineSupported(lineType));
  });
  writer.Table("QVZHouses", DB.QVZHouses().Count(), [&](TRowBinder& B, int Row) {
    const TQVZDBHouse& house = *DB.QVZHouses()[Row];
    B.Text(house.HouseName());
    B.Int(house.NumPorts());
    B.Int(house.FixedPorts());
    for (int m = 1; m <= 6; ++m)
      B.Text(house.GetFixedModule(m));
  });
  writer.Table("QVZModules", DB.QVZModules().Count(), [&](TRowBinder& B, int Row) {
    const TQVZDBModule& module = *DB.QVZModules()[Row];
    B.Text(module.ProductID());
    B.Text(module.ProductFamily());
    B.Text(ModuleCodeToStr(module.ModuleCode()));
    B.Text(ModuleImageTypeToStr(module.ImageTop().ImageType()));
    B.Text(ModuleImageTypeToStr(module.ImageBottom().ImageType()));
    for (int m = 1; m <= 6; ++m)
      B.Flag(module.GetAllowedInPos(m));
    std::string housing;
    // Joined with commas and no blanks: the houses A and B give "A,B". A module without houses
    // gets an empty text.
    for (const std::string& house : module.Housing())
      housing += (housing.empty() ? "" : ",") + house;
    B.Text(housing);
    B.Text(module.TypeStringModifier());
    B.Text(module.CodeNumber());
  });
  writer.Table("QVZPredefined", DB.QVZPredefined().Count(), [&](TRowBinder& B, int Row) {
    const TQVZDBPredefined& station = *DB.QVZPredefined()[Row];
    B.Text(station.CodeNumber());
    B.Text(station.TypeCodeStr());
    B.Text(station.TypeString());
  });
  writer.Table("QVZQuickSelect", DB.QVZQuickSelect().Count(), [&](TRowBinder& B, int Row) {
    const TQVZDBQuickSelect& entry = *DB.QVZQuickSelect()[Row];
    B.Text(entry.CodeNumber());
    B.Text(LineTypeToKeyword(entry.QuickSelect()));
  });
  // The usages are gathered in a list because the writer asks for rows by number. The pointers
  // stay valid as long as the catalogue is unchanged.
  std::vector<const TComponentUsage*> usages;
  for (const auto& [family, usage] : DB.ComponentUsage())
    usages.push_back(usage.get());
  writer.Table("ProductLineRefrig", static_cast<int>(usages.size()), [&](TRowBinder& B, int Row) {
    const TComponentUsage& usage = *usages[static_cast<std::size_t>(Row)];
    B.Text(usage.ProductFamily);
    // A valve-station family keeps its codes after the bare station code that marks it.
    TComponentFunctionList codes;
    if (usage.MultiFunction)
      codes.Add(500);
    codes.AddList(usage.ComponentFunctions);
    B.Text(codes.FuncsToString(false));
    // Two flags for one setting, each 0 only for the opposite use: ciIndustrial gives 0 and 1,
    // ciCommercial gives 1 and 0, and any other value gives 1 and 1.
    B.Flag(usage.CommercialIndustrial != TCommercialIndustrial::ciIndustrial);
    B.Flag(usage.CommercialIndustrial != TCommercialIndustrial::ciCommercial);
    B.Flag(usage.HasCodeNumber());
    B.Int(usage.BuildInDesign ? 1 : 0);
    // The first 17 line types of LineTypeColumns have a column each, and two more columns follow
    // for ltLiquidLine and ltHGDefrostDrainLine. A change to the order of LineTypeColumns moves
    // these columns too.
    for (std::size_t i = 0; i < 17; ++i)
      B.Flag(usage.AllowedLines(LineTypeColumns()[i].LineType));
    B.Flag(usage.AllowedLines(ltLiquidLine));
    B.Flag(usage.AllowedLines(ltHGDefrostDrainLine));
    for (const std::string& name : refrigerants) {
      // A refrigerant the family has no entry for counts as not allowed. The stored numbers are 0
      // for not allowed, 2 for maybe and 1 for the rest.
      const auto found = usage.RefUsage.find(name);
      const TRefrigerantUsage value = found == usage.RefUsage.end() ? TRefrigerantUsage::ruNotAllowed : found->second;
      B.Int(value == TRefrigerantUsage::ruNotAllowed ? 0 : value == TRefrigerantUsage::ruMaybe ? 2 : 1);
    }
  });
  writer.Table("Refrigerants", DB.VarnoltRefrigerants().Count(), [&](TRowBinder& B, int Row) {
    const TVarnoltRefrigerant& r = DB.VarnoltRefrigerants().Items(Row);
    for (const std::string* text : {&r.RNumber(), &r.PopularName(), &r.Flammable(), &r.RefType(), &r.SafetyClass()})
      B.Text(*text);
    for (double value : {r.k1_drying(), r.k2_drying(), r.MaxPPMWater1(), r.TMaxPPMWater1(), r.MaxPPMWater2(),
                         r.TMaxPPMWater2(), r.InitialPPMARI(), r.FinalPPMARI(), r.AdsorbedPPMARI(), r.GWP()})
      B.Float(value);
  });
  writer.Table("RefrigExceptions", DB.RefrigerantExceptions().Count(), [&](TRowBinder& B, int Row) {
    const TRefrigerantException& item = DB.RefrigerantExceptions().Items(Row);
    B.Text(item.ProductID);
    B.Text(item.ProductFamily);
    // One row per exception, its refrigerants in a single text separated by semicolons, unlike the
    // commas used for the houses of a module.
    std::string names;
    for (const std::string& name : item.Exceptions)
      names += (names.empty() ? "" : ";") + name;
    B.Text(names);
  });
  writer.Table("Selection_criteria", static_cast<int>(DefaultRowCodes.size()), [&](TRowBinder& B, int Row) {
    const int code = DefaultRowCodes[static_cast<std::size_t>(Row)];
    B.Text(std::to_string(code));
    B.Text(ComponentFunctionToStr(code));
    // The criteria are taken from the EU values; there is one criteria table for both sets of
    // defaults.
    for (const TLineTypeColumn& column : LineTypeColumns())
      B.Text(CriterionToLetter(DB.DefaultSelectionValuesEU().DefaultSelectionCriteria(column.LineType, code)));
  });
  // Copied into a list so that rows can be reached by number; the application is stored as the
  // ordinal of its enumeration value.
  const std::vector<std::pair<std::string, int>> applications = [&] {
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& [id, application] : DB.SVApplications())
      rows.emplace_back(id, static_cast<int>(Ord(application)));
    return rows;
  }();
  writer.Table("SVApplications", static_cast<int>(applications.size()), [&](TRowBinder& B, int Row) {
    B.Text(applications[static_cast<std::size_t>(Row)].first);
    B.Int(applications[static_cast<std::size_t>(Row)].second);
  });
  const std::vector<std::pair<std::string, int>> diagrams(DB.SVConnectionDiagrams().begin(),
                                                          DB.SVConnectionDiagrams().end());
  writer.Table("SVConnectionDiagrams", static_cast<int>(diagrams.size()), [&](TRowBinder& B, int Row) {
    B.Text(diagrams[static_cast<std::size_t>(Row)].first);
    B.Int(diagrams[static_cast<std::size_t>(Row)].second);
  });

  // The product tables, in the layout's order; a product no table takes is reported.
  std::set<const TACComponent*> written;
  const auto productTable = [&](const char* Name) {
    for (const TProductTable& table : ProductTables()) {
      // Compares the text, not the pointers, since the two names are separate literals.
      if (std::string_view(table.Name) != Name)
        continue;
      std::vector<const TACComponent*> products;
      for (const auto& product : DB.AllComponents())
        if (table.Takes(*product))
          products.push_back(product.get());
      // The table itself was created by the script and stays empty; only the insert is skipped.
      if (products.empty())
        return;
      writer.Table(Name, static_cast<int>(products.size()), [&](TRowBinder& B, int Row) {
        table.Bind(B, *products[static_cast<std::size_t>(Row)]);
      });
      // Marked only after the table is written, for the check at the end that finds products
      // without a table.
      written.insert(products.begin(), products.end());
    }
  };
  for (const char* name : {"TableDistributor", "TableWKB", "TableFilters", "TableQVZ", "TableInternalHX",
                           "TableEjector", "TablePiping", "TableConnections", "TableSafetyValve", "TableSightGlass",
                           "TableTXV", "TableValves", "TableWaterValves"})
    productTable(name);

  writer.Table("TXVRNumber", DB.WantStdList().Count(), [&](TRowBinder& B, int Row) {
    B.Text(DB.WantStdList().Name(Row));
    B.Text(DB.WantStdList().ValueFromIndex(Row));
  });
  std::vector<std::array<std::string, 4>> sorting;
  for (std::size_t type = 0; type < EnumCount<TACComponentSelectionType>(); ++type) {
    const auto selectionType = static_cast<TACComponentSelectionType>(type);
    // A selection type without a sorting list is skipped. The two numbers travel as text, so that
    // an entry is a plain array of four strings, and are turned back into integers when bound.
    if (const TDBProductFamilySortinginfoList* list = DB.ProductFamilySorting().SortingInfo(selectionType))
      for (const TDBProductFamilySortinginfo& info : *list)
        sorting.push_back({std::string(EnumName(selectionType)), info.FamilyName,
                           std::to_string(info.ComponentFunction), std::to_string(info.SortOrder)});
  }
  writer.Table("ProductFamilySorting", static_cast<int>(sorting.size()), [&](TRowBinder& B, int Row) {
    const std::array<std::string, 4>& entry = sorting[static_cast<std::size_t>(Row)];
    B.Text(entry[0]);
    B.Text(entry[1]);
    B.Int(StrToInt(entry[2]));
    B.Int(StrToInt(entry[3]));
  });

  std::string missing;
  // A product left over is no failure: the file is still completed, and a single warning names all
  // such products, one per line with ID, family and function code.
  for (const auto& product : DB.AllComponents())
    if (!written.contains(product.get()) && !IsExpanderCopy(*product))
      missing += "\n" + product->ProductID() + " (" + product->ProductFamily() + ", " + product->FunctionCode() + ")";
  if (!missing.empty())
    UserInteraction().Notify(TMessageKind::mkWarning, "Warning",
                             "These products fit no table of the product database and are not written:" + missing);
}

} // namespace

bool TPerformanceDBSQLiteLoader::CreatePerformanceDB(const std::string& DBFileName) {
  return CreatePerformanceDB(DBFileName, GetPerformanceDB());
}

bool TPerformanceDBSQLiteLoader::CreatePerformanceDB(const std::string& DBFileName, const TPerformanceDB& Catalogue) {
  namespace fs = std::filesystem;
  // Filled under a name of its own beside the target, renamed when complete.
  const std::string temporary = DBFileName + ".writing";
  std::error_code error;
  // Removes what an interrupted run may have left. With the error code passed in, a file that does
  // not exist or cannot be removed raises nothing here.
  fs::remove(temporary, error);
  try {
    {
      // The inner block closes the connection before the file is renamed; Windows refuses to
      // rename a file that is still open.
      TSQLiteConnectionHandler sql(temporary, true, std::string());
      if (!sql.Initialized())
        throw EFrostplannerError("The product database \"" + DBFileName + "\" cannot be created");
      WriteCatalogue(sql, Catalogue);
      // Needs the product tables complete, so it follows WriteCatalogue. It is given the target's
      // name, while the rows go through sql into the temporary file.
      WriteProductFamilyIndex(DBFileName, sql);
    }
    // Replaces an existing file in one step. This form of rename throws, so a failure also reaches
    // the handler below, with the old file still in place.
    fs::rename(temporary, DBFileName);
  } catch (...) {
    // The connection is closed by now, as leaving the inner block destroyed it. The form with an
    // error code keeps a failed removal from taking the place of the exception passed on below.
    fs::remove(temporary, error);
    throw;
  }
  // The only result ever returned; every failure leaves as an exception.
  return true;
}

} // namespace fp
