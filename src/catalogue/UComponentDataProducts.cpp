/*
 * Turns catalogue products into rows of comma-separated cells and back. A table holds, for each
 * product file, its header, a reader and a writer; a reader takes the cells strictly from left to
 * right and a writer appends them in the same order, so a column must be added to header, reader
 * and writer together. Saving first finds the file of each product, then the widest ejector
 * envelope, then writes the rows, and the table export regroups those same lines under wider
 * headers. An empty cell stands for a default, which reader and writer must agree on.
 */
#include "catalogue/UComponentDataProducts.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "catalogue/CACProductList.h"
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
#include "equations/CTXV.h"
#include "equations/CWKBControlValve.h"
#include "equations/CWaterValve.h"
#include "equations/UEjectorCatalogue.h"
#include "model/CConnector.h"
#include "model/CFitting.h"
#include "model/CPipe.h"
#include "properties/CStringList.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {

// WriteEjector divides the envelope's pressures by this, so that 4500000 in memory becomes 45 in
// the file.
constexpr double PaPerBarFile = 100000.0;
// Default of the maximum pressure and temperature cells: an empty cell reads as 1000, and a value
// of exactly 1000 is written as an empty cell. Reader and writer must pass the same default, or a
// saved file would load with other limits.
constexpr double NoUpperLimit = 1000.0;
// Default of the minimum temperature cell, absolute zero in degrees Celsius, which therefore
// restricts nothing. It must be the same on reading and writing, like NoUpperLimit.
constexpr double NoLowerLimit = -273.15;
// Columns before the first motive pair: 5 of identity, 6 sizes, MaxOpeningDP and 3 limits, 6
// modules, the code number and 8 envelope values, together 30. ReadEjector derives the number of
// pairs in a row from it, so it must follow a change of EjectorHeader.
constexpr int EjectorFixedFields = 30;

// The fields of one row, taken one after the other.
class TFieldCursor {
public:
  // Keeps a reference to the caller's fields, which must therefore outlive the cursor.
  explicit TFieldCursor(const std::vector<std::string>& Fields) : FFields(Fields) {}
  // Hands out the next field and moves on, which makes the order of the calls the order of the
  // columns. The message counts from 1: a sixth call on a row of five says that the row has 5
  // fields and field 6 is missing. The returned reference points into the row itself, so it stays
  // good while later fields are taken.
  const std::string& Text() {
    if (FPos >= FFields.size())
      throw EListError("the row has " + std::to_string(FFields.size()) + " fields, field " +
                       std::to_string(FPos + 1) + " is missing");
    return FFields[FPos++];
  }
  // Default is what an empty cell gives. It has to equal the default that the writer passes to
  // TFieldOut::Float for the same column.
  double Float(double Default = 0.0) { return FieldToFloat(Text(), Default); }
  int Int() { return FieldToInt(Text()); }
  bool Bool() { return FieldToBool(Text()); }
  // Takes the next N cells as numbers, an empty one giving 0.
  template <std::size_t N>
  std::array<double, N> Floats() {
    std::array<double, N> values{};
    for (double& value : values)
      value = Float();
    return values;
  }
  // The width of the whole row, not what is left to read.
  std::size_t Count() const { return FFields.size(); }

private:
  const std::vector<std::string>& FFields;
  // Index of the next field, counted from 0; it moves forward only, so a reader cannot go back to
  // a column.
  std::size_t FPos = 0;
};

// The fields of one row being written.
class TFieldOut {
public:
  void Text(std::string_view Value) { FFields.emplace_back(Value); }
  // A value equal to Default leaves an empty cell, so a zero is normally not seen in the file. The
  // cell is still appended, which keeps the columns after it in place.
  void Float(double Value, double Default = 0.0) { FFields.push_back(FloatToField(Value, Default)); }
  void Int(int Value) { FFields.push_back(IntToField(Value)); }
  void Bool(bool Value) { FFields.push_back(BoolToField(Value)); }
  // Fills the columns a product has no value for, so that the next value lands under its own
  // header name. Count must not be negative, since it is cast to an unsigned size.
  void Empty(int Count) { FFields.insert(FFields.end(), static_cast<std::size_t>(Count), std::string()); }
  template <std::size_t N>
  void Floats(const std::array<double, N>& Values) {
    for (double value : Values)
      Float(value);
  }
  // Gives the row collected so far, ready for JoinDataRow, which does the quoting; the cells here
  // are raw text.
  std::vector<std::string>& Fields() { return FFields; }

private:
  std::vector<std::string> FFields;
};

// ---- column groups ----

const char* const IdentityColumns = "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode";
// The 17 columns of ReadValveBase and WriteValveBase: 5 of identity, 6 sizes, 4 limits and 2
// factors. The text and the two functions must keep the same order.
const char* const ValveBaseColumns = "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm_1,NS_inch_1,"
                                     "ID_1,NS_mm_2,NS_inch_2,ID_2,MaxOpeningDP,MaxP,MaxT,MinT,LPR_fac,DPR_fac";
// The 11 columns of ReadCurve and WriteCurve. DPDefault is not among them because the headers name
// it separately after the curve.
const char* const CurveColumns = "KvMin,Kv100,DP0,DPMin,DP100,A0,A1,A2,A3,A4,A5";
// Three cells for the A array, then three for the CD array, as ReadExponents takes them.
const char* const ExponentColumns = "AF,AH,AE,CDF,CDH,CDE";
const char* const LimitColumns = "MaxP,MaxT,MinT";

// Builds a run of numbered column names: "A", 0, 5 gives "A0,A1,A2,A3,A4,A5". Both ends are
// included, and a Last below First gives an empty text.
std::string Numbered(const std::string& Prefix, int First, int Last) {
  std::string text;
  for (int i = First; i <= Last; ++i)
    text += (i > First ? "," : "") + Prefix + std::to_string(i);
  return text;
}

// Puts a comma between the parts and skips empty ones, so that no nameless column arises. A part
// may itself hold several names, as the column groups do.
std::string Join(std::initializer_list<std::string> Parts) {
  std::string text;
  for (const std::string& part : Parts)
    if (!part.empty())
      text += (text.empty() ? "" : ",") + part;
  return text;
}

// Takes the five columns that open the row of each product file. Readers call it before anything
// that depends on what the product is, such as the choice of class from a filled probe.
void ReadIdentity(TACComponent& C, TFieldCursor& F) {
  C.SetProductID(F.Text());
  C.SetProductFamily(F.Text());
  C.SetFunctionCode(F.Text());
  C.SetConnectionCode(F.Text());
  C.InfoCode().SetInfoCodeStr(F.Text());
}

void WriteIdentity(const TACComponent& C, TFieldOut& F) {
  F.Text(C.ProductID());
  F.Text(C.ProductFamily());
  F.Text(C.FunctionCode());
  F.Text(C.ConnectionCode());
  F.Text(C.InfoCode().InfoCodeStr());
}

// The size columns of the inlet. Files with a single size use it too: their columns NS_mm, NS_inch
// and ID are kept as the inlet's sizes.
void ReadInlet(TLineComponent& C, TFieldCursor& F) {
  C.SetNS_mm_1(F.Float());
  C.SetNS_inch_1(F.Float());
  C.SetID_1(F.Float());
}

void WriteInlet(const TLineComponent& C, TFieldOut& F) {
  F.Float(C.NS_mm_1());
  F.Float(C.NS_inch_1());
  F.Float(C.ID_1());
}

// Three empty cells, which WriteOutlet leaves for an outlet equal to the inlet, arrive here as
// zeros and are passed to the setters as such.
void ReadOutlet(TLineComponent& C, TFieldCursor& F) {
  C.SetNS_mm_2(F.Float());
  C.SetNS_inch_2(F.Float());
  C.SetID_2(F.Float());
}

// Empty when the outlet is the inlet in all three sizes (an outlet that differs in its bore
// alone keeps it); Always writes the getters' values.
void WriteOutlet(const TLineComponent& C, TFieldOut& F, bool Always = false) {
  // All three sizes must agree before they are left out. With 25, 1 and 28.5 on both sides the
  // cells stay empty; with an outlet bore of 30 all three outlet sizes are written.
  if (!Always && C.NS_mm_2() == C.NS_mm_1() && C.NS_inch_2() == C.NS_inch_1() && C.ID_2() == C.ID_1()) {
    // Three empty cells instead of none, since the columns that follow would otherwise move to the
    // left.
    F.Empty(3);
    return;
  }
  F.Float(C.NS_mm_2());
  F.Float(C.NS_inch_2());
  F.Float(C.ID_2());
}

// Fills the part that the valve files have in common, exactly the 17 cells of ValveBaseColumns.
// The cursor is then at the first column of the file's own group.
void ReadValveBase(TBasicValve& V, TFieldCursor& F) {
  ReadIdentity(V, F);
  ReadInlet(V, F);
  ReadOutlet(V, F);
  V.SetMaxOpeningDP(F.Float());
  // An empty limit must not read as 0, which would be a real and very strict limit; hence the
  // defaults far outside the working range.
  V.SetMaxWorkingPressureGauge(F.Float(NoUpperLimit));
  V.SetMaxOperatingTemp(F.Float(NoUpperLimit));
  V.SetMinOperatingTemp(F.Float(NoLowerLimit));
  V.SetLiqPresRecoveryFac(F.Float());
  V.SetDiffPresRatioFac(F.Float());
}

// Mirror of ReadValveBase, cell for cell and with the same defaults.
void WriteValveBase(const TBasicValve& V, TFieldOut& F) {
  WriteIdentity(V, F);
  WriteInlet(V, F);
  WriteOutlet(V, F);
  F.Float(V.MaxOpeningDP());
  F.Float(V.MaxWorkingPressureGauge(), NoUpperLimit);
  F.Float(V.MaxOperatingTemp(), NoUpperLimit);
  F.Float(V.MinOperatingTemp(), NoLowerLimit);
  F.Float(V.LiqPresRecoveryFac());
  F.Float(V.DiffPresRatioFac());
}

// The valve curve without its DPDefault column.
void ReadCurve(TBasicValve& V, TFieldCursor& F) {
  V.SetKv_min(F.Float());
  V.SetKv_100(F.Float());
  V.SetDP_0(F.Float());
  V.SetDP_min(F.Float());
  V.SetDP_100(F.Float());
  // The six coefficients A0 to A5 are taken in one go and complete the 11 cells of CurveColumns.
  V.SetOpeningCurve(F.Floats<6>());
}

void WriteCurve(const TBasicValve& V, TFieldOut& F) {
  F.Float(V.Kv_min());
  F.Float(V.Kv_100());
  F.Float(V.DP_0());
  F.Float(V.DP_min());
  F.Float(V.DP_100());
  F.Floats(V.OpeningCurve());
}

// Takes 29 cells: 17 of the valve base, 11 of the curve and DPDefault. The callers go on with the
// columns of their own class from there.
void ReadValve(TBasicValve& V, TFieldCursor& F) {
  ReadValveBase(V, F);
  ReadCurve(V, F);
  V.SetDPDefault(F.Float());
}

// Writes the same 29 cells that ReadValve takes; whatever the caller appends starts at cell 30.
void WriteValve(const TBasicValve& V, TFieldOut& F) {
  WriteValveBase(V, F);
  WriteCurve(V, F);
  F.Float(V.DPDefault());
}

// Holds the six exponent cells between reading and use, because some readers learn which class to
// create only after the row has been read.
struct TExponents {
  TValveArray A{};
  TValveArray CD{};
};

// The braces matter: the parts of a braced list are evaluated from left to right, so the A cells
// are taken before the CD cells. As arguments of an ordinary function call the two reads could
// happen in either order and swap the arrays.
TExponents ReadExponents(TFieldCursor& F) { return {F.Floats<3>(), F.Floats<3>()}; }

// Must be called on a valve that already has its identity and common columns, as the callers here
// do by ReadValve, ReadValveBase or Assign, because the last step asks the valve what it supports.
void SetExponents(T3OrificeExpansionValve& V, const TExponents& E) {
  V.SetAExp(E.A);
  V.SetCdExp(E.CD);
  // The flag has no column in the file; it is derived again on each load.
  V.SetCanBeExpansionValve(V.SupportsExpansion());
}

void WriteExponents(const T3OrificeExpansionValve& V, TFieldOut& F) {
  F.Floats(V.AExp());
  F.Floats(V.CdExp());
}

// A template, so that it serves whichever class has these three setters, pipes and safety valves
// as well as filters.
template <class T>
void ReadLimits(T& C, TFieldCursor& F) {
  C.SetMaxWorkingPressureGauge(F.Float(NoUpperLimit));
  C.SetMaxOperatingTemp(F.Float(NoUpperLimit));
  C.SetMinOperatingTemp(F.Float(NoLowerLimit));
}

// Passes the same defaults as ReadLimits, so that an unlimited product shows three empty cells.
template <class T>
void WriteLimits(const T& C, TFieldOut& F) {
  F.Float(C.MaxWorkingPressureGauge(), NoUpperLimit);
  F.Float(C.MaxOperatingTemp(), NoUpperLimit);
  F.Float(C.MinOperatingTemp(), NoLowerLimit);
}

// Inlet and outlet sizes of the products that keep them as read (bores in mm).
template <class T>
void ReadBothSizes(T& C, TFieldCursor& F) {
  C.SetNS_mm_1(F.Float());
  C.SetNS_inch_1(F.Float());
  C.SetID_1(F.Float());
  C.SetNS_mm_2(F.Float());
  C.SetNS_inch_2(F.Float());
  C.SetID_2(F.Float());
}

// Unlike WriteOutlet, this writes the outlet sizes even when they equal the inlet's.
template <class T>
void WriteBothSizes(const T& C, TFieldOut& F) {
  // The list fixes the order of the six cells, which has to be that of ReadBothSizes.
  for (double value : {C.NS_mm_1(), C.NS_inch_1(), C.ID_1(), C.NS_mm_2(), C.NS_inch_2(), C.ID_2()})
    F.Float(value);
}

// A strainer's columns; the burn-out filter adds its acid capacity.
template <class T>
std::unique_ptr<T> ReadStrainer(TFieldCursor& F) {
  // Returned as the concrete class T, so that the reader of the burn-out filter can go on to set
  // the acid capacity on the same object.
  auto filter = std::make_unique<T>();
  ReadIdentity(*filter, F);
  ReadInlet(*filter, F);
  ReadLimits(*filter, F);
  filter->SetKv_100(F.Float());
  filter->SetMesh(F.Float());
  filter->SetDPDefault(F.Float());
  return filter;
}

// Takes the strainer class by reference, which lets the burn-out filter's writer use it for the
// shared columns before adding its own.
void WriteStrainer(const TFilter& V, TFieldOut& F) {
  WriteIdentity(V, F);
  WriteInlet(V, F);
  WriteLimits(V, F);
  F.Float(V.Kv_100());
  F.Float(V.Mesh());
  F.Float(V.DPDefault());
}

// The products that find their opening from a spindle position.
bool HasSpindle(const TACComponent& C, bool WithPilots) {
  // The Control file asks with pilots, the modules of the QVZ file without them. A product with
  // function 1601 alone therefore counts as having a spindle in the first case and not in the
  // second.
  if (WithPilots)
    return C.SupportsOneOfFunction({301, 401, 304, 404, 1501, 1502, 1601, 1602, 1603});
  return C.SupportsOneOfFunction({301, 401, 304, 404, 1501, 1502});
}

// ---- the product files ----

using TReader = std::function<std::unique_ptr<TACComponent>(TFieldCursor&)>;
// Writes the product's row; false when the product is not of the file's class.
using TWriter = std::function<bool(const TACComponent&, TFieldOut&)>;

// One entry per product file. Header, Read and Write describe the same columns in the same order
// and nothing checks them against each other, so they have to be changed together.
struct TProductFile {
  // Empty for the ejector file, whose width depends on the products; ProductFileHeader builds that
  // header on request.
  std::string Header;
  TReader Read;
  // Empty for the ejector file. Calling an empty std::function throws, so SortIntoProductFiles
  // branches off to WriteEjector before it gets here.
  TWriter Write;
};

// Wraps a writer for class T into one that accepts any product. Classes derived from T pass the
// cast as well, which the Control, Stop and SightGlass files use by asking for TBasicValve.
template <class T, class F>
TWriter WriterFor(F Body) {
  return [Body](const TACComponent& C, TFieldOut& Out) {
    const T* product = dynamic_cast<const T*>(&C);
    // Leaves before anything is put into Out, so a refused product produces no partial row and the
    // caller can report it as not written.
    if (product == nullptr)
      return false;
    Body(*product, Out);
    return true;
  };
}

// The row of a multi-function valve-station module: the valve columns and fifteen more values.
struct TModuleValues {
  // The fifteen values are 6 exponents, the 6 numbers from Hmin to Mesh, the pressure control text
  // and 2 bleed values.
  TExponents Exponents;
  double Hmin = 0.0, MaxTurn = 0.0, InitialTurn = 0.0, MinCapPct = 0.0, ModuleSize = 0.0, Mesh = 0.0;
  std::string PressureControl;
  double A_bleed = 0.0, Kv_bleed = 0.0;
};

// Chooses the class from the functions the module supports, because the row does not name it. A
// module may support several, so the first match decides and the order of the tests is part of the
// format: WriteModuleValues asks in the same order. Values that the chosen class has no place for
// are dropped.
std::unique_ptr<TBasicValve> ModuleValveFor(const TBasicValve& Probe, const TModuleValues& M) {
  std::unique_ptr<TBasicValve> valve;
  if (Probe.SupportsOneOfFunction({300, 401})) {
    // Function 401 gives a spindle valve, while a module with 300 and none of the spindle
    // functions becomes a plain valve without exponents.
    if (HasSpindle(Probe, false)) {
      auto control = std::make_unique<TDirectOperatedControlValve>();
      // The common columns come over from the probe first; the values special to the class are set
      // on top of them.
      control->Assign(Probe);
      SetExponents(*control, M.Exponents);
      control->SetH_min(M.Hmin);
      control->SetMaxSpindleTurns(M.MaxTurn);
      control->SetInitialSpindleTurns(M.InitialTurn);
      valve = std::move(control);
    } else {
      valve = std::make_unique<TBasicValve>();
      valve->Assign(Probe);
    }
  } else if (Probe.SupportsFunction(405)) {
    auto floatValve = std::make_unique<TFloatExpansionValve>();
    floatValve->Assign(Probe);
    floatValve->SetAExp(M.Exponents.A);
    floatValve->SetCdExp(M.Exponents.CD);
    // Set outright here, and likewise for the constant-pressure module, instead of being derived
    // by SetExponents.
    floatValve->SetCanBeExpansionValve(true);
    floatValve->SetMinCapacityPct(M.MinCapPct);
    floatValve->SetA_bleed(M.A_bleed);
    floatValve->SetKv_bleed(M.Kv_bleed);
    valve = std::move(floatValve);
  } else if (Probe.SupportsFunction(1600)) {
    auto constant = std::make_unique<TConstantPressureValve>();
    constant->Assign(Probe);
    constant->SetAExp(M.Exponents.A);
    constant->SetCdExp(M.Exponents.CD);
    constant->SetPressureControl(TextToConstantPressureControl(M.PressureControl));
    constant->SetCanBeExpansionValve(true);
    valve = std::move(constant);
  } else if (Probe.SupportsFunction(1400)) {
    auto filter = std::make_unique<TFilter>();
    filter->Assign(Probe);
    filter->SetMesh(M.Mesh);
    valve = std::move(filter);
  } else if (Probe.SupportsFunction(100)) {
    auto solenoid = std::make_unique<TSolenoidValve>();
    solenoid->Assign(Probe);
    SetExponents(*solenoid, M.Exponents);
    solenoid->SetMinCapacityPct(M.MinCapPct);
    valve = std::move(solenoid);
  } else if (Probe.SupportsFunction(200)) {
    auto check = std::make_unique<TCheckValve>();
    check->Assign(Probe);
    // The QVZ row has no column for this, so a check-valve module gets it fixed on loading and
    // WriteModuleValues writes nothing for it.
    check->SetAllowPODisc(true);
    valve = std::move(check);
  } else if (Probe.SupportsFunction(1000)) {
    valve = std::make_unique<TStopValve>();
    valve->Assign(Probe);
  } else {
    // Modules that match none of the functions above keep their common columns as a plain valve.
    valve = std::make_unique<TBasicValve>();
    valve->Assign(Probe);
  }
  // Set after the choice, so that it reaches the valve whichever branch created it.
  valve->SetModuleSize(M.ModuleSize);
  return valve;
}

// Each branch must append exactly 15 cells in the order Exponents, Hmin, MaxTurn, InitialTurn,
// MinCapPct, ModuleSize, Mesh, PressureControl, A_bleed, Kv_bleed. For a float valve that is 6 + 3
// + 1 + 1 + 2 + 2 = 15. The branches follow the order of the tests in ModuleValveFor, but also
// require the matching class; a valve that has the function without the class falls through to a
// later branch.
void WriteModuleValues(const TBasicValve& V, TFieldOut& F) {
  // Null for valves without orifice exponents; the lambda below then fills the six cells with
  // blanks, so both cases have the same width.
  const auto* orifice = dynamic_cast<const T3OrificeExpansionValve*>(&V);
  auto exponents = [&] {
    if (orifice != nullptr)
      WriteExponents(*orifice, F);
    else
      F.Empty(6);
  };
  if (V.SupportsOneOfFunction({300, 401})) {
    const auto* control = dynamic_cast<const TDirectOperatedControlValve*>(&V);
    // Both the function and the class must fit, since the spindle values can be fetched from that
    // class alone. Otherwise nine blanks cover the 6 exponents and the 3 spindle columns.
    if (HasSpindle(V, false) && control != nullptr) {
      WriteExponents(*control, F);
      F.Float(control->H_min());
      F.Float(control->MaxSpindleTurns());
      F.Float(control->InitialSpindleTurns());
    } else {
      F.Empty(9);
    }
    // Skips MinCapPct, which a control module does not have.
    F.Empty(1);
    F.Float(V.ModuleSize());
    // Blanks for Mesh, PressureControl and the two bleed columns.
    F.Empty(4);
  } else if (const auto* floatValve = dynamic_cast<const TFloatExpansionValve*>(&V);
             floatValve != nullptr && V.SupportsFunction(405)) {
    exponents();
    // Blanks for Hmin, MaxTurn and InitialTurn.
    F.Empty(3);
    F.Float(floatValve->MinCapacityPct());
    F.Float(V.ModuleSize());
    F.Empty(2);
    F.Float(floatValve->A_bleed());
    F.Float(floatValve->Kv_bleed());
  } else if (const auto* constant = dynamic_cast<const TConstantPressureValve*>(&V);
             constant != nullptr && V.SupportsFunction(1600)) {
    exponents();
    // Blanks for Hmin, MaxTurn, InitialTurn and MinCapPct; ModuleSize follows, then one blank for
    // Mesh.
    F.Empty(4);
    F.Float(V.ModuleSize());
    F.Empty(1);
    F.Text(ConstantPressureControlToText(constant->PressureControl()));
    F.Empty(2);
  } else if (const auto* filter = dynamic_cast<const TFilter*>(&V); filter != nullptr && V.SupportsFunction(1400)) {
    // Six exponents, three spindle columns and MinCapPct, ten cells in all, stay blank ahead of
    // ModuleSize.
    F.Empty(10);
    F.Float(V.ModuleSize());
    F.Float(filter->Mesh());
    F.Empty(3);
  } else if (const auto* solenoid = dynamic_cast<const TSolenoidValve*>(&V);
             solenoid != nullptr && V.SupportsFunction(100)) {
    exponents();
    F.Empty(3);
    F.Float(solenoid->MinCapacityPct());
    F.Float(V.ModuleSize());
    F.Empty(4);
  } else {
    // Check, stop and plain modules carry nothing of their own but the size: 10 + 1 + 4 cells.
    F.Empty(10);
    F.Float(V.ModuleSize());
    F.Empty(4);
  }
}

// NQValve and HotgasBypass: offsets in the DPMin and DP100 columns.
template <class T>
TProductFile OffsetValveFile() {
  return {Join({ValveBaseColumns, "KvMin,Kv100,DP0,DPMin,DP100,A0,A1,A2,A3,A4,A5",
                "DpDefault,DefaultOffset,MinSet,MaxSet,PressureControl"}),
          [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
            auto valve = std::make_unique<T>();
            ReadValveBase(*valve, F);
            // The database loader keeps the offsets in the valve curve too: so does this one.
            ReadCurve(*valve, F);
            // One cell feeds two values: a DPMin cell of 0.5 becomes both the valve's DP_min and
            // its smallest offset. ReadCurve must therefore have run before.
            valve->SetOffsetMin(valve->DP_min());
            valve->SetOffsetMax(valve->DP_100());
            valve->SetDPDefault(F.Float());
            valve->SetDefaultOffset(F.Float());
            valve->SetMinSetpoint(F.Float());
            valve->SetMaxSetpoint(F.Float());
            valve->SetPressureControl(TextToConstantPressureControl(F.Text()));
            return valve;
          },
          WriterFor<T>([](const T& V, TFieldOut& F) {
            WriteValveBase(V, F);
            F.Float(V.Kv_min());
            F.Float(V.Kv_100());
            F.Float(V.DP_0());
            // The offsets, not the curve's DP_min and DP_100, go into the DPMin and DP100 columns.
            // WriteCurve cannot be used for this reason; a change made to the curve values alone
            // would not reach the file.
            F.Float(V.OffsetMin());
            F.Float(V.OffsetMax());
            F.Floats(V.OpeningCurve());
            F.Float(V.DPDefault());
            F.Float(V.DefaultOffset());
            F.Float(V.MinSetpoint());
            F.Float(V.MaxSetpoint());
            F.Text(ConstantPressureControlToText(V.PressureControl()));
          })};
}

// Layout shared by the steel, stainless steel and copper connection files. Nothing in the row
// names the material file; on saving, ProductFileOf picks it from the function code.
TProductFile ConnectionFile() {
  return {Join({IdentityColumns, "NS_mm,NS_inch,ID,OD,ConnectionType,ConnectionMethod"}),
          [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
            auto connector = std::make_unique<TConnector>();
            ReadIdentity(*connector, F);
            // A connector keeps a single set of sizes in plain data members, so the inlet helpers
            // are not used here.
            connector->NS_mm = F.Float();
            connector->NS_inch = F.Float();
            connector->ID = F.Float();
            connector->OD = F.Float();
            connector->ConnectionType = TextToConnectionType(F.Text());
            connector->ConnectionMethod = TextToConnectionMethod(F.Text());
            return connector;
          },
          WriterFor<TConnector>([](const TConnector& C, TFieldOut& F) {
            WriteIdentity(C, F);
            F.Float(C.NS_mm);
            F.Float(C.NS_inch);
            F.Float(C.ID);
            F.Float(C.OD);
            F.Text(ConnectionTypeToText(C.ConnectionType));
            F.Text(ConnectionMethodToText(C.ConnectionMethod));
          })};
}

// Shared by the three pipe files. The sizes go through the inlet helpers, although the header
// names them without the "_1".
TProductFile PipeFile() {
  return {Join({IdentityColumns, "NS_mm,NS_inch,ID,OD,Roughness", LimitColumns}),
          [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
            auto pipe = std::make_unique<TPipe>();
            ReadIdentity(*pipe, F);
            ReadInlet(*pipe, F);
            pipe->SetOD(F.Float());
            pipe->SetRoughness(F.Float());
            ReadLimits(*pipe, F);
            return pipe;
          },
          WriterFor<TPipe>([](const TPipe& P, TFieldOut& F) {
            WriteIdentity(P, F);
            WriteInlet(P, F);
            F.Float(P.OD());
            F.Float(P.Roughness());
            WriteLimits(P, F);
          })};
}

TProductFile BendFile() {
  return {Join({IdentityColumns, "NS_mm,NS_inch,ID,OD,Rad,Angle", LimitColumns}),
          [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
            auto bend = std::make_unique<TBend>();
            ReadIdentity(*bend, F);
            ReadInlet(*bend, F);
            bend->SetOD(F.Float());
            bend->SetRadius(F.Float());
            // Exactly 90 gives the 90 degree bend; any other integer, and an empty cell, which
            // reads as 0, gives 45 degrees. A cell such as "90.5" is not an integer and raises the
            // conversion error.
            bend->SetAngle(F.Int() == 90 ? TBendAngle::ba90deg : TBendAngle::ba45deg);
            ReadLimits(*bend, F);
            return bend;
          },
          WriterFor<TBend>([](const TBend& B, TFieldOut& F) {
            WriteIdentity(B, F);
            WriteInlet(B, F);
            F.Float(B.OD());
            F.Float(B.Radius());
            // Written as text for both cases, so that the angle is never left blank.
            F.Text(B.Angle() == TBendAngle::ba90deg ? "90" : "45");
            WriteLimits(B, F);
          })};
}

TProductFile ReducerFile() {
  return {Join({IdentityColumns, "NS_mm_1,NS_inch_1,ID_1,OD_1,NS_mm_2,NS_inch_2,ID_2,OD_2,Length", LimitColumns}),
          [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
            auto reducer = std::make_unique<TReducer>();
            ReadIdentity(*reducer, F);
            ReadInlet(*reducer, F);
            // The outside diameter of the inlet stands between the two groups of sizes, so it has
            // to be taken before ReadOutlet.
            reducer->SetOD_1(F.Float());
            ReadOutlet(*reducer, F);
            reducer->SetOD_2(F.Float());
            reducer->SetLength(F.Float());
            ReadLimits(*reducer, F);
            return reducer;
          },
          WriterFor<TReducer>([](const TReducer& R, TFieldOut& F) {
            WriteIdentity(R, F);
            WriteInlet(R, F);
            F.Float(R.OD_1());
            // The outlet sizes are written one by one, without WriteOutlet, and so are not left
            // out when they equal the inlet's.
            F.Float(R.NS_mm_2());
            F.Float(R.NS_inch_2());
            F.Float(R.ID_2());
            F.Float(R.OD_2());
            F.Float(R.Length());
            WriteLimits(R, F);
          })};
}

// Takes 36 cells: the 29 of ReadValve, 6 exponents and MinCapPct.
std::unique_ptr<TACComponent> ReadSolenoid(TFieldCursor& F) {
  auto valve = std::make_unique<TSolenoidValve>();
  ReadValve(*valve, F);
  SetExponents(*valve, ReadExponents(F));
  valve->SetMinCapacityPct(F.Float());
  return valve;
}

// The file holds plain valves and spindle valves, and which one a row describes is known only from
// its functions. The row is therefore read into a probe and copied into an object of the right
// class.
std::unique_ptr<TACComponent> ReadControl(TFieldCursor& F) {
  TBasicValve probe;
  ReadValve(probe, F);
  const TExponents exponents = ReadExponents(F);
  // The spindle cells are read before the decision, so a cell that is not a number refuses the row
  // even for a valve that has no use for it.
  const double hmin = F.Float();
  const double maxTurn = F.Float();
  const double initialTurn = F.Float();
  // The exponents and spindle values are dropped here, and the Control writer leaves the same nine
  // cells blank for such a valve.
  if (!HasSpindle(probe, true)) {
    auto valve = std::make_unique<TBasicValve>();
    valve->Assign(probe);
    return valve;
  }
  auto valve = std::make_unique<TDirectOperatedControlValve>();
  valve->Assign(probe);
  SetExponents(*valve, exponents);
  valve->SetH_min(hmin);
  valve->SetMaxSpindleTurns(maxTurn);
  valve->SetInitialSpindleTurns(initialTurn);
  return valve;
}

// Takes the 29 cells of ReadValve into a probe and the 15 module values behind them, in header
// order, and leaves the choice of class to ModuleValveFor.
std::unique_ptr<TACComponent> ReadModule(TFieldCursor& F) {
  TBasicValve probe;
  ReadValve(probe, F);
  TModuleValues values;
  values.Exponents = ReadExponents(F);
  values.Hmin = F.Float();
  values.MaxTurn = F.Float();
  values.InitialTurn = F.Float();
  values.MinCapPct = F.Float();
  values.ModuleSize = F.Float();
  values.Mesh = F.Float();
  values.PressureControl = F.Text();
  values.A_bleed = F.Float();
  values.Kv_bleed = F.Float();
  return ModuleValveFor(probe, values);
}

std::unique_ptr<TACComponent> ReadEjector(TFieldCursor& F) {
  auto ejector = std::make_unique<TMultiEjector>();
  ReadIdentity(*ejector, F);
  ReadInlet(*ejector, F);
  ReadOutlet(*ejector, F);
  // Collects the cells in the units of the file. The ejector itself is filled from it in one step,
  // after the motive pairs are known.
  TEjectorCatalogueRecord record;
  record.MaxOpeningDP = F.Float();
  record.MaxP = F.Float(NoUpperLimit);
  record.MaxT = F.Float(NoUpperLimit);
  record.MinT = F.Float(NoLowerLimit);
  // One cell per module position, taken as text; an empty position stays an empty text.
  for (std::string& module : record.Modules)
    module = F.Text();
  record.CodeNumber = F.Text();
  record.env_suc_Pmin = F.Float();
  // Empty upper limits of the envelope read as 1000, empty lower ones as 0, so that a missing cell
  // does not narrow the range.
  record.env_suc_Pmax = F.Float(1000.0);
  record.env_suc_xmin = F.Float();
  record.env_suc_DT_sh = F.Float(1000.0);
  record.DP_lift_min = F.Float();
  record.DP_lift_max = F.Float(1000.0);
  record.env_mot_Psat_min = F.Float();
  record.env_mot_Psat_max = F.Float(1000.0);
  // A row of 36 cells holds (36 - 30) / 2 = 3 pairs; an odd cell at the end is left unread. The
  // comparison keeps the unsigned subtraction from wrapping around for a row no longer than the
  // fixed part.
  const std::size_t pairs = F.Count() > EjectorFixedFields ? (F.Count() - EjectorFixedFields) / 2 : 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    // Both cells are taken before either is tested. Skipping a pair after taking just one would
    // shift all later pairs by a column.
    const std::string& pressure = F.Text();
    const std::string& temperature = F.Text();
    // Rows are padded with blanks to the width of the widest ejector, and those pairs end here.
    // The loop goes on, so a complete pair after a gap still counts.
    if (Trim(pressure).empty() || Trim(temperature).empty())
      continue;
    const double p = FieldToFloat(pressure, 1000.0);
    const double t = FieldToFloat(temperature, 1000.0);
    // Values from 999 upwards mean that no point is given: a pair of 1000 and 1000 is left out,
    // one of 80 and 35 is kept.
    if (p < 999.0 && t < 999.0)
      record.MotiveEnvelope.push_back({p, t});
  }
  // Must follow the loop, since the record's envelope points are handed over with it.
  FillEjectorFromCatalogue(*ejector, record);
  // The file's code number column is the first chosen code number; an empty one adds none.
  if (record.CodeNumber.empty())
    ejector->SelectedCodeNumbers().Clear();
  return ejector;
}

} // namespace

// Counts the envelope corners that came from the catalogue, leaving out those added by
// calculation, so that saving a prepared ejector does not add points to its row.
int CatalogueMotivePoints(const TMultiEjector& E) {
  // The preparation appends the two saturation points and places the reference point of the
  // inside test beyond the largest pressure; an envelope not prepared has no reference point
  // yet, and every corner it holds was read from the catalogue.
  const TMultiEjectorEnvelope& envelope = E.Envelope();
  const bool prepared = envelope.FarRight_x() != 0.0;
  // A prepared envelope of 6 points gives 4, one of 6 points that is not prepared gives 6. The
  // lower bound keeps the count from going negative when a prepared envelope has fewer than two
  // points.
  return prepared ? std::max(0, envelope.MaxMotivePoints() - 2) : envelope.MaxMotivePoints();
}

namespace {

// Used for the common width in SortIntoProductFiles and for the cells in WriteEjector, so that
// both count the same points.
int WrittenMotivePairs(const TMultiEjector& E) { return CatalogueMotivePoints(E); }

// Pairs is the largest number of motive pairs among the ejectors of the file, the same number the
// header was built with. An ejector with fewer is padded up to it.
void WriteEjector(const TMultiEjector& E, TFieldOut& F, int Pairs) {
  WriteIdentity(E, F);
  WriteInlet(E, F);
  WriteOutlet(E, F, true);
  F.Float(E.MaxOpeningDP());
  F.Float(E.MaxWorkingPressureGauge(), NoUpperLimit);
  F.Float(E.MaxOperatingTemp(), NoUpperLimit);
  F.Float(E.MinOperatingTemp(), NoLowerLimit);
  // Module positions count from 1, unlike the motive points below.
  for (int i = 1; i <= EjectorModulePositions; ++i)
    F.Text(E.GetModule(i));
  // The row has room for one code number, the first chosen; with none chosen the cell is empty,
  // and ReadEjector then clears the list again.
  F.Text(E.SelectedCodeNumbers().Empty() ? std::string() : E.SelectedCodeNumbers()[0]);
  const TMultiEjectorEnvelope& envelope = E.Envelope();
  F.Float(envelope.P_suction_min / PaPerBarFile);
  F.Float(envelope.P_suction_max / PaPerBarFile);
  // The two values from here on are written as they are held; the pressures around them are
  // divided into file units.
  F.Float(envelope.X_suction_min);
  F.Float(envelope.DTsh_suction_max);
  F.Float(envelope.DP_lift_min / PaPerBarFile);
  F.Float(envelope.DP_lift_max / PaPerBarFile);
  F.Float(envelope.Psat_motive_min / PaPerBarFile);
  F.Float(envelope.Psat_motive_max / PaPerBarFile);
  // Since the two calculated points are appended at the end, the first points by index are the
  // catalogue's own.
  const int own = WrittenMotivePairs(E);
  for (int i = 0; i < own; ++i) {
    double p = 0.0;
    double t = 0.0;
    envelope.GetMotivePt(i, p, t);
    F.Float(p / PaPerBarFile);
    // Temperatures are held from absolute zero and written in degrees Celsius.
    F.Float(t - ZeroCelsius);
  }
  // Every row as wide as the header: the pairs an ejector lacks stay empty.
  F.Empty(2 * std::max(0, Pairs - own));
}

// Gives the 30 fixed columns and two for each pair: with 2 pairs the text ends in
// "env_m_P1,env_m_T1,env_m_P2,env_m_T2" and has 34 columns. ReadEjector and WriteEjector keep to
// this order.
std::string EjectorHeader(int Pairs) {
  std::string header = Join({IdentityColumns, "NS_mm_1,NS_inch_1,ID_1,NS_mm_2,NS_inch_2,ID_2,MaxOpeningDP",
                             LimitColumns, Numbered("Module", 1, 6),
                             "CodeNumber,env_suc_Pmin,env_suc_Pmax,env_suc_xmin,env_suc_DT_sh,DP_lift_min,DP_lift_max,"
                             "env_mot_Psat_min,env_mot_Psat_max"});
  for (int i = 1; i <= Pairs; ++i)
    header += ",env_m_P" + std::to_string(i) + ",env_m_T" + std::to_string(i);
  return header;
}

// File indexes count from 0, whereas the remarks in the table below count from 1: its file 35 is
// index 34.
constexpr int EjectorFile = 34;

// Built once, at the first call, and shared afterwards. The position of an entry is its file
// index, on which ProductFileOf, the export and the order of ProductFileNames depend; an entry put
// in between would shift the meaning of all later numbers.
const std::array<TProductFile, NumProductFiles>& ProductFiles() {
  static const std::array<TProductFile, NumProductFiles> files{{
      // 1 Solenoid
      {Join({ValveBaseColumns, CurveColumns, "DPDefault", ExponentColumns, "MinCapPct"}), ReadSolenoid,
       WriterFor<TSolenoidValve>([](const TSolenoidValve& V, TFieldOut& F) {
         // The 29 common cells, then 6 exponents and MinCapPct, as ReadSolenoid takes them.
         WriteValve(V, F);
         WriteExponents(V, F);
         F.Float(V.MinCapacityPct());
       })},
      // 2 Check
      {Join({ValveBaseColumns, CurveColumns, "DPDefault,AllowPODisc"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto valve = std::make_unique<TCheckValve>();
         ReadValve(*valve, F);
         valve->SetAllowPODisc(F.Bool());
         return valve;
       },
       WriterFor<TCheckValve>([](const TCheckValve& V, TFieldOut& F) {
         WriteValve(V, F);
         F.Bool(V.AllowPODisc());
       })},
      // 3 Control
      {Join({ValveBaseColumns, CurveColumns, "DPDefault", ExponentColumns, "Hmin,MaxTurn,InitialTurn"}), ReadControl,
       WriterFor<TBasicValve>([](const TBasicValve& V, TFieldOut& F) {
         WriteValve(V, F);
         // The writer accepts any basic valve, so the class is looked up again here. The function
         // test is the one ReadControl uses, which keeps the exponents out of rows that would be
         // read back as plain valves.
         const auto* control = dynamic_cast<const TDirectOperatedControlValve*>(&V);
         if (control != nullptr && HasSpindle(V, true)) {
           WriteExponents(*control, F);
           F.Float(control->H_min());
           F.Float(control->MaxSpindleTurns());
           F.Float(control->InitialSpindleTurns());
         } else {
           F.Empty(9);
         }
       })},
      // 4 Stop
      {Join({ValveBaseColumns, "Kv100,DPDefault"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         // A stop valve has just Kv100 and DPDefault from the curve group, so the two are read
         // directly instead of through ReadCurve.
         auto valve = std::make_unique<TStopValve>();
         ReadValveBase(*valve, F);
         valve->SetKv_100(F.Float());
         valve->SetDPDefault(F.Float());
         return valve;
       },
       WriterFor<TBasicValve>([](const TBasicValve& V, TFieldOut& F) {
         // Any basic valve that was sorted into this file is accepted, though reading the row
         // creates a TStopValve.
         WriteValveBase(V, F);
         F.Float(V.Kv_100());
         F.Float(V.DPDefault());
       })},
      // 5 QVZ
      {Join({ValveBaseColumns, CurveColumns, "DPDefault", ExponentColumns,
             "Hmin,MaxTurn,InitialTurn,MinCapPct,ModuleSize,Mesh,PressureControl,A_bleed,Kv_bleed"}),
       ReadModule, WriterFor<TBasicValve>([](const TBasicValve& V, TFieldOut& F) {
         // 29 cells and 15 more, matching ReadModule.
         WriteValve(V, F);
         WriteModuleValues(V, F);
       })},
      // 6 WKB
      {Join({ValveBaseColumns, "KvMin,Kv100,Hmin,Equation", Numbered("A", 0, 20)}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto valve = std::make_unique<TWKBControlValve>();
         ReadValveBase(*valve, F);
         valve->SetKv_min(F.Float());
         valve->SetKv_100(F.Float());
         valve->SetH_min(F.Float());
         valve->SetEqnType(F.Int());
         // The 21 coefficients A0 to A20 have a setter of their own, apart from the
         // six-coefficient curve of the other valves.
         valve->SetWKBOpeningCurve(F.Floats<21>());
         return valve;
       },
       WriterFor<TWKBControlValve>([](const TWKBControlValve& V, TFieldOut& F) {
         WriteValveBase(V, F);
         F.Float(V.Kv_min());
         F.Float(V.Kv_100());
         F.Float(V.H_min());
         F.Int(V.EqnType());
         F.Floats(V.WKBOpeningCurve());
       })},
      // 7 NQValve, 8 HotgasBypass
      OffsetValveFile<TNQValve>(),
      OffsetValveFile<THotGasBypassValve>(),
      // 9 ConstantPressure
      {Join({ValveBaseColumns, CurveColumns, "DpDefault", ExponentColumns, "Control"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto valve = std::make_unique<TConstantPressureValve>();
         ReadValve(*valve, F);
         // As the database loader sets it, so that both routes give the same valve.
         SetExponents(*valve, ReadExponents(F));
         valve->SetPressureControl(TextToConstantPressureControl(F.Text()));
         return valve;
       },
       WriterFor<TConstantPressureValve>([](const TConstantPressureValve& V, TFieldOut& F) {
         WriteValve(V, F);
         WriteExponents(V, F);
         F.Text(ConstantPressureControlToText(V.PressureControl()));
       })},
      // 10 ExpFloat
      {Join({ValveBaseColumns, "Kv100", ExponentColumns, "MinCapPct"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         // Of the curve columns this layout has just Kv100, so the base and that single value are
         // read without ReadValve.
         auto valve = std::make_unique<TFloatExpansionValve>();
         ReadValveBase(*valve, F);
         valve->SetKv_100(F.Float());
         SetExponents(*valve, ReadExponents(F));
         valve->SetMinCapacityPct(F.Float());
         return valve;
       },
       WriterFor<T3OrificeExpansionValve>([](const T3OrificeExpansionValve& V, TFieldOut& F) {
         // ProductFileOf sends products here by function 405, not by class. One that is no orifice
         // valve is refused by WriterFor and ends among the products not written; one that is gets
         // read back as a TFloatExpansionValve.
         WriteValveBase(V, F);
         F.Float(V.Kv_100());
         WriteExponents(V, F);
         F.Float(V.MinCapacityPct());
       })},
      // 11 TXV
      {Join({ValveBaseColumns,
             "SubTypeID,Refrigerant,OrificeSize,Range,OrificeType,BalancedPort,BiflowOption,OpeningSuperheat,"
             "NominalSubCooling,MinCapPct,Equation",
             Numbered("A", 0, 10)}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto txv = std::make_unique<TTXV>();
         ReadValveBase(*txv, F);
         // The seven descriptive columns are kept as text without conversion, so an unknown
         // refrigerant or range does not make the row fail at this point.
         txv->SetSubTypeID(F.Text());
         txv->SetStdRefrigerant(F.Text());
         txv->SetOrificeSize(F.Text());
         txv->SetRange(F.Text());
         txv->SetOrificeType(F.Text());
         txv->SetBalancedPort(F.Text());
         txv->SetBiflowOption(F.Text());
         txv->SetOpeningSuperheat(F.Float());
         txv->SetNominalSubCooling(F.Float());
         txv->SetMinCapacityPct(F.Float());
         txv->SetEqnType(F.Int());
         // Eleven coefficients, A0 to A10; which equation uses them is the integer in the cell
         // before.
         txv->SetCoeff(F.Floats<11>());
         return txv;
       },
       WriterFor<TTXV>([](const TTXV& V, TFieldOut& F) {
         WriteValveBase(V, F);
         F.Text(V.SubTypeID());
         F.Text(V.StdRefrigerant());
         F.Text(V.OrificeSize());
         F.Text(V.Range());
         F.Text(V.OrificeType());
         F.Text(V.BalancedPort());
         F.Text(V.BiflowOption());
         F.Float(V.OpeningSuperheat());
         F.Float(V.NominalSubCooling());
         F.Float(V.MinCapacityPct());
         F.Int(V.EqnType());
         F.Floats(V.Coeff());
       })},
      // 12 FilterStrainer
      {Join({IdentityColumns, "NS_mm,NS_inch,ID", LimitColumns, "Kv100,Mesh,DpDefault"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> { return ReadStrainer<TFilter>(F); },
       WriterFor<TFilter>(WriteStrainer)},
      // 13 FilterDrier
      {Join({IdentityColumns, "NS_mm,NS_inch,ID", LimitColumns, "k1,k2,DpDefault,CoreWeight,DryingFactor,AcidCapacity"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         // The drier has k1 and k2 where a strainer has Kv100 and Mesh, so ReadStrainer does not
         // fit.
         auto drier = std::make_unique<TFilterDrier>();
         ReadIdentity(*drier, F);
         ReadInlet(*drier, F);
         ReadLimits(*drier, F);
         drier->Setk1(F.Float());
         drier->Setk2(F.Float());
         drier->SetDPDefault(F.Float());
         drier->SetCoreWeight(F.Float());
         drier->SetDryingFactor(F.Float());
         drier->SetAcidCapacity(F.Float());
         return drier;
       },
       WriterFor<TFilterDrier>([](const TFilterDrier& V, TFieldOut& F) {
         WriteIdentity(V, F);
         WriteInlet(V, F);
         WriteLimits(V, F);
         F.Float(V.k1());
         F.Float(V.k2());
         F.Float(V.DPDefault());
         F.Float(V.CoreWeight());
         F.Float(V.DryingFactor());
         F.Float(V.AcidCapacity());
       })},
      // 14 FilterBurnout
      {Join({IdentityColumns, "NS_mm,NS_inch,ID", LimitColumns, "Kv100,Mesh,DpDefault,AcidCapacity"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         // ReadStrainer leaves the cursor just behind DpDefault, where the acid capacity stands.
         auto filter = ReadStrainer<TFilterBurnout>(F);
         filter->SetAcidCapacity(F.Float());
         return filter;
       },
       WriterFor<TFilterBurnout>([](const TFilterBurnout& V, TFieldOut& F) {
         WriteStrainer(V, F);
         F.Float(V.AcidCapacity());
       })},
      // 15 SightGlass
      {Join({IdentityColumns, "NS_mm,NS_inch,ID", LimitColumns, "Kv100,DpDefault"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto glass = std::make_unique<TSightGlass>();
         ReadIdentity(*glass, F);
         ReadInlet(*glass, F);
         ReadLimits(*glass, F);
         glass->SetKv_100(F.Float());
         glass->SetDPDefault(F.Float());
         return glass;
       },
       WriterFor<TBasicValve>([](const TBasicValve& V, TFieldOut& F) {
         // The cells are those of a basic valve, but without outlet sizes, MaxOpeningDP and the
         // recovery factors, hence no WriteValveBase.
         WriteIdentity(V, F);
         WriteInlet(V, F);
         WriteLimits(V, F);
         F.Float(V.Kv_100());
         F.Float(V.DPDefault());
       })},
      // 16 Distributor
      {Join({IdentityColumns, "NS_mm_1,NS_inch_1,ID_1,NS_mm_2,NS_inch_2,ID_2,DP"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto distributor = std::make_unique<TFixedDPComponent>();
         ReadIdentity(*distributor, F);
         ReadInlet(*distributor, F);
         ReadOutlet(*distributor, F);
         distributor->SetPressureDrop(F.Float());
         return distributor;
       },
       WriterFor<TFixedDPComponent>([](const TFixedDPComponent& D, TFieldOut& F) {
         WriteIdentity(D, F);
         WriteInlet(D, F);
         // Leaves the outlet blank when it equals the inlet, unlike the writers that use
         // WriteBothSizes.
         WriteOutlet(D, F);
         F.Float(D.PressureDrop());
       })},
      // 17-20 steel, 21-24 stainless steel, 25-28 copper
      ConnectionFile(), PipeFile(), BendFile(), ReducerFile(),
      ConnectionFile(), PipeFile(), BendFile(), ReducerFile(),
      ConnectionFile(), PipeFile(), BendFile(), ReducerFile(),
      // 29 SafetyValve
      {Join({IdentityColumns, "NS_mm,NS_inch,ID,MaxOpeningDP", LimitColumns, "DPSetMin,DPSetMax", Numbered("A", 0, 5),
             "AH,CDH,PBackIndependent"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto valve = std::make_unique<TSafetyValve>();
         ReadIdentity(*valve, F);
         valve->SetNS_mm(F.Float());
         valve->SetNS_inch(F.Float());
         // The column is called ID, but the valve keeps it as its own diameter and not as an inlet
         // bore, so ReadInlet is not used.
         valve->SetD_valve(F.Float());
         valve->SetMaxOpeningDP(F.Float());
         ReadLimits(*valve, F);
         valve->SetDPSetMin(F.Float());
         valve->SetDPSetMax(F.Float());
         // A0 to A5 fill the array of coefficients; the cells AH and CDH after it go into the
         // single values A_valve and Cd_valve.
         valve->SetCd_valveArr(F.Floats<6>());
         valve->SetA_valve(F.Float());
         valve->SetCd_valve(F.Float());
         valve->SetPBackIndependent(F.Bool());
         return valve;
       },
       WriterFor<TSafetyValve>([](const TSafetyValve& V, TFieldOut& F) {
         WriteIdentity(V, F);
         F.Float(V.NS_mm());
         F.Float(V.NS_inch());
         F.Float(V.D_valve());
         F.Float(V.MaxOpeningDP());
         WriteLimits(V, F);
         F.Float(V.DPSetMin());
         F.Float(V.DPSetMax());
         F.Floats(V.Cd_valveArr());
         F.Float(V.A_valve());
         F.Float(V.Cd_valve());
         F.Bool(V.PBackIndependent());
       })},
      // 30 SVChangeOver
      {Join({IdentityColumns, "NS_mm,NS_inch,ID,MaxOpeningDP", LimitColumns, "Kv100"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         // Starts like the safety valve, with ID as the valve diameter, but ends with Kv100 after
         // the limits.
         auto valve = std::make_unique<TSVChangeoverValve>();
         ReadIdentity(*valve, F);
         valve->SetNS_mm(F.Float());
         valve->SetNS_inch(F.Float());
         valve->SetD_valve(F.Float());
         valve->SetMaxOpeningDP(F.Float());
         ReadLimits(*valve, F);
         valve->SetKv_100(F.Float());
         return valve;
       },
       WriterFor<TSVChangeoverValve>([](const TSVChangeoverValve& V, TFieldOut& F) {
         WriteIdentity(V, F);
         F.Float(V.NS_mm());
         F.Float(V.NS_inch());
         F.Float(V.D_valve());
         F.Float(V.MaxOpeningDP());
         WriteLimits(V, F);
         F.Float(V.Kv_100());
       })},
      // 31 SVLossElement
      {Join({IdentityColumns, "LossCoeff,FrictionCoeff"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto element = std::make_unique<TSVSimpleLossElement>();
         ReadIdentity(*element, F);
         element->SetLossCoefficient(F.Float());
         element->SetFrictionCoefficient(F.Float());
         return element;
       },
       WriterFor<TSVSimpleLossElement>([](const TSVSimpleLossElement& E, TFieldOut& F) {
         WriteIdentity(E, F);
         F.Float(E.LossCoefficient());
         F.Float(E.FrictionCoefficient());
       })},
      // 32 SVSafetyAndChangeover
      {Join({IdentityColumns, "NS_mm_1,NS_inch_1,ID_1,NS_mm_2,NS_inch_2,ID_2,SafetyValve,ChangeoverValve"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto combination = std::make_unique<TSVSafetyAndChangeover>();
         ReadIdentity(*combination, F);
         ReadBothSizes(*combination, F);
         // The two partners are kept as the texts in the cells; nothing looks them up while the
         // row is read.
         combination->SetSafetyValve(F.Text());
         combination->SetChangeoverValve(F.Text());
         return combination;
       },
       WriterFor<TSVSafetyAndChangeover>([](const TSVSafetyAndChangeover& C, TFieldOut& F) {
         WriteIdentity(C, F);
         WriteBothSizes(C, F);
         F.Text(C.SafetyValve());
         F.Text(C.ChangeoverValve());
       })},
      // 33 WaterValve
      {Join({IdentityColumns, "MaxT,MinT,Kv100"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto valve = std::make_unique<TWaterValve>();
         ReadIdentity(*valve, F);
         // This file has no MaxP column, so the two temperatures are read one by one; ReadLimits
         // would take a cell too many.
         valve->SetMaxOperatingTemp(F.Float(NoUpperLimit));
         valve->SetMinOperatingTemp(F.Float(NoLowerLimit));
         valve->SetKv_100(F.Float());
         return valve;
       },
       WriterFor<TWaterValve>([](const TWaterValve& V, TFieldOut& F) {
         WriteIdentity(V, F);
         F.Float(V.MaxOperatingTemp(), NoUpperLimit);
         F.Float(V.MinOperatingTemp(), NoLowerLimit);
         F.Float(V.Kv_100());
       })},
      // 34 IHX
      {Join({IdentityColumns, "NS_mm_1,NS_inch_1,ID_1,NS_mm_2,NS_inch_2,ID_2,Kv_100_gas,Kv_100_liq,UA_value"}),
       [](TFieldCursor& F) -> std::unique_ptr<TACComponent> {
         auto exchanger = std::make_unique<TInternalHX>();
         ReadIdentity(*exchanger, F);
         // Both pairs of sizes are read as they stand, matching WriteBothSizes, which leaves no
         // outlet out for being equal to the inlet.
         ReadBothSizes(*exchanger, F);
         exchanger->SetKv_100_gas(F.Float());
         exchanger->SetKv_100_liq(F.Float());
         exchanger->SetUA_value(F.Float());
         return exchanger;
       },
       WriterFor<TInternalHX>([](const TInternalHX& X, TFieldOut& F) {
         WriteIdentity(X, F);
         WriteBothSizes(X, F);
         F.Float(X.Kv_100_gas());
         F.Float(X.Kv_100_liq());
         F.Float(X.UA_value());
       })},
      // 35 Ejector: header and writer depend on the widest motive envelope
      {std::string(), ReadEjector, TWriter()},
  }};
  return files;
}

} // namespace

// True for a reducer that stands the other way round as an expander. Such products are kept out of
// the files and also out of the list of products not written.
bool IsExpanderCopy(const TACComponent& Product) {
  const auto* reducer = dynamic_cast<const TReducer*>(&Product);
  return reducer != nullptr && reducer->IsExpander();
}

// MotivePairs matters for the ejector file alone. It must be the number the rows were padded to,
// or header and rows would differ in width.
std::string ProductFileHeader(int FileIndex, int MotivePairs) {
  if (FileIndex < 0 || FileIndex >= NumProductFiles)
    throw EListError("There is no product file " + std::to_string(FileIndex));
  if (FileIndex == EjectorFile)
    return EjectorHeader(MotivePairs);
  return ProductFiles()[static_cast<std::size_t>(FileIndex)].Header;
}

// Creates a product from one row; the caller owns it. A row that is too short raises EListError
// and a bad number raises the conversion error, neither with a file or line; cells beyond the last
// column are not looked at.
std::unique_ptr<TACComponent> ReadProductRow(int FileIndex, const std::vector<std::string>& Fields) {
  if (FileIndex < 0 || FileIndex >= NumProductFiles)
    throw EListError("There is no product file " + std::to_string(FileIndex));
  TFieldCursor cursor(Fields);
  return ProductFiles()[static_cast<std::size_t>(FileIndex)].Read(cursor);
}

// Gives the file index from 0, or -1 for expander copies and for products that fit nowhere. The
// order of the tests is essential, since a product can meet several: classes with a file of their
// own and multi-function modules are decided before the function codes.
int ProductFileOf(const TACComponent& P) {
  if (IsExpanderCopy(P))
    return -1;
  if (dynamic_cast<const TInternalHX*>(&P) != nullptr)
    return 33;
  if (dynamic_cast<const TWaterValve*>(&P) != nullptr)
    return 32;
  // Must come before the codes: a module that supports function 100 belongs in the QVZ file and
  // would otherwise be sorted among the solenoid valves.
  if (P.MultiFunction())
    return 4;
  if (P.SupportsFunction(405))
    return 9;
  // Tested by class ahead of the rules, so that no function code can draw such a valve into
  // another valve file.
  if (dynamic_cast<const TWKBControlValve*>(&P) != nullptr)
    return 5;
  if (dynamic_cast<const TTXV*>(&P) != nullptr)
    return 10;
  struct TRule {
    std::initializer_list<int> Codes;
    int File;
  };
  // The first rule that matches wins. Its numbers are indexes from 0, so {1000} with 3 means the
  // table's file 4. The piping rules run in groups of four, connection, pipe, bend and reducer,
  // for each material in turn.
  static const TRule rules[] = {
      {{302}, 6},          {{600}, 7},          {{1600}, 8},         {{300, 401, 1501, 1502, 1601, 1602, 1603}, 2},
      {{100}, 0},          {{200}, 1},          {{1000}, 3},         {{1400}, 11},
      {{1200}, 12},        {{1300}, 13},        {{1100}, 14},        {{900, 4100}, 15},
      {{2000}, 16},        {{2100}, 17},        {{2201, 2202}, 18},  {{2203, 2204}, 19},
      {{2500}, 20},        {{2600}, 21},        {{2701, 2702}, 22},  {{2703, 2704}, 23},
      {{3000}, 24},        {{3100}, 25},        {{3201, 3202}, 26},  {{3203, 3204}, 27},
      {{5000}, 28},        {{5101}, 29},        {{5100}, 30},        {{5200}, 31},
      {{4300}, EjectorFile},
  };
  for (const TRule& rule : rules)
    if (P.SupportsOneOfFunction(rule.Codes))
      return rule.File;
  return -1;
}

// Works in two passes, because the ejector header and rows need the widest envelope before the
// first of them is written. The result keeps pointers to products it could not place, so the list
// passed in must outlive it.
TProductFileLines SortIntoProductFiles(const TACProductList& AllComponents) {
  TProductFileLines result;
  std::array<std::vector<const TACComponent*>, NumProductFiles> members;
  for (int i = 0; i < AllComponents.Count(); ++i) {
    const TACComponent& product = *AllComponents[i];
    const int file = ProductFileOf(product);
    if (file >= 0)
      members[static_cast<std::size_t>(file)].push_back(&product);
    else if (!IsExpanderCopy(product))
      result.NotWritten.push_back(&product);
  }
  // The common width of the ejector file: envelopes of 4 and 7 pairs give 7, and no ejector at all
  // gives 0.
  int pairs = 0;
  for (const TACComponent* product : members[EjectorFile])
    if (const auto* ejector = dynamic_cast<const TMultiEjector*>(product))
      pairs = std::max(pairs, WrittenMotivePairs(*ejector));

  for (int file = 0; file < NumProductFiles; ++file) {
    std::vector<std::string>& lines = result.Files[static_cast<std::size_t>(file)];
    // The header goes in even when no product belongs to the file, so each file has at least one
    // line.
    lines.push_back(ProductFileHeader(file, pairs));
    // Products keep the order of the catalogue list within their file.
    for (const TACComponent* product : members[static_cast<std::size_t>(file)]) {
      TFieldOut out;
      bool written = false;
      if (file == EjectorFile) {
        if (const auto* ejector = dynamic_cast<const TMultiEjector*>(product)) {
          WriteEjector(*ejector, out, pairs);
          written = true;
        }
      } else {
        written = ProductFiles()[static_cast<std::size_t>(file)].Write(*product, out);
      }
      // A product sorted here by its function code may still be of a class the writer does not
      // take; it is then listed as not written instead of leaving a row that could not be read
      // back.
      if (written)
        lines.push_back(JoinDataRow(out.Fields()));
      else
        result.NotWritten.push_back(product);
    }
  }
  return result;
}

namespace {

std::vector<std::string> SplitHeader(const std::string& Header) { return SplitDataRow(Header); }

// Puts the rows of some product files under the columns of one table header, field by name;
// the one-size names stand for the inlet's.
void AppendUnderHeader(std::vector<std::string>& Table, const std::vector<std::string>& Columns,
                       const std::vector<std::string>& FileLines) {
  // There is no header to take the column names from.
  if (FileLines.empty())
    return;
  // Lets files with one size share a table with files that have two: in the piping table, a pipe's
  // NS_mm cell lands under NS_mm_1. Upper and lower case make no difference.
  static const std::map<std::string, std::string, TCaseInsensitiveLess> aliases{
      {"NS_mm", "NS_mm_1"}, {"NS_inch", "NS_inch_1"}, {"ID", "ID_1"}, {"OD", "OD_1"}, {"Control", "PressureControl"}};
  // For each column of the file, its position in the table, or -1 if the table has no such column;
  // cells with -1 are passed over below.
  std::vector<int> target;
  for (std::string name : SplitHeader(FileLines.front())) {
    if (const auto alias = aliases.find(name); alias != aliases.end())
      name = alias->second;
    int index = -1;
    // Stops at the first column whose name matches apart from case, so DpDefault in a file finds
    // DPDefault in the table.
    for (std::size_t c = 0; c < Columns.size() && index < 0; ++c)
      if (SameText(Columns[c], name))
        index = static_cast<int>(c);
    target.push_back(index);
  }
  for (std::size_t row = 1; row < FileLines.size(); ++row) {
    const std::vector<std::string> fields = SplitDataRow(FileLines[row]);
    // Starts with all columns blank, so those the file does not have stay empty and each row is as
    // wide as the table's header.
    std::vector<std::string> out(Columns.size());
    for (std::size_t f = 0; f < fields.size() && f < target.size(); ++f)
      if (target[f] >= 0)
        out[static_cast<std::size_t>(target[f])] = fields[f];
    // The fields were unquoted by the split, so they are joined anew, which quotes a field with a
    // comma or double quote again.
    Table.push_back(JoinDataRow(out));
  }
}

} // namespace

// Builds its tables from the very lines a save would write, so the cells have the same format.
// Failure shows as an exception from WriteDataFile; files written before it remain and are already
// in FileList.
bool ExportComponentDataTables(const TACProductList& AllComponents, const std::string& DataPath,
                               TStringList& FileList) {
  const TProductFileLines files = SortIntoProductFiles(AllComponents);
  const std::string folder = IncludeTrailingPathDelimiter(DataPath);
  auto fileLines = [&](int Index) -> const std::vector<std::string>& {
    return files.Files[static_cast<std::size_t>(Index)];
  };
  // These tables have the columns of their product file, so its lines are written as they are,
  // header included. The number is the file index from 0.
  const std::pair<const char*, int> unchanged[] = {{"TableDistributor", 15}, {"TableInternalHX", 33},
                                                   {"TableSightGlass", 14},  {"TableWaterValves", 32},
                                                   {"TableQVZ", 4},          {"TableWKB", 5},
                                                   {"TableTXV", 10}};
  for (const auto& [name, index] : unchanged)
    WriteDataFile(folder + name + ".csv", fileLines(index), false, FileList);

  // A table fed by several product files. The order in Files is the order of the row blocks, and
  // Header must contain a name for each column that is to be kept.
  struct TMerged {
    const char* Name;
    const char* Header;
    std::vector<int> Files;
  };
  const TMerged merged[] = {
      {"TableFilters",
       // The drier's and the burn-out filter's own columns follow the table's, so that no value
       // of theirs is dropped.
       "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm,NS_inch,ID,MaxP,MaxT,MinT,Kv100,Mesh,k1,k2,"
       "DpDefault,CoreWeight,DryingFactor,AcidCapacity",
       {11, 12, 13}},
      {"TablePiping",
       "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm_1,NS_inch_1,ID_1,OD_1,NS_mm_2,NS_inch_2,"
       "ID_2,OD_2,Roughness,Rad,Angle,Length,MaxP,MaxT,MinT,ConnectionType,ConnectionMethod",
       {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
      {"TableSafetyValve",
       "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm_1,NS_inch_1,ID_1,NS_mm_2,NS_inch_2,ID_2,"
       "MaxOpeningDP,MaxP,MaxT,MinT,DPSetMin,DPSetMax,A0,A1,A2,A3,A4,A5,AH,CDH,Kv100,SafetyValve,ChangeoverValve,"
       "LossCoeff,FrictionCoeff,PBackIndependent",
       {28, 29, 30, 31}},
      {"TableValves",
       "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm_1,NS_inch_1,ID_1,NS_mm_2,NS_inch_2,ID_2,"
       "MaxOpeningDP,MaxP,MaxT,MinT,LPR_fac,DPR_fac,KvMin,Kv100,DP0,DPMin,DP100,A0,A1,A2,A3,A4,A5,DPDefault,AF,AH,AE,"
       "CDF,CDH,CDE,Hmin,MaxTurn,InitialTurn,MinCapPct,DefaultOffset,AllowPODisc,MinSet,MaxSet,PressureControl",
       {1, 2, 9, 7, 8, 6, 0, 3}},
  };
  for (const TMerged& table : merged) {
    // The header is the first line, so a table whose files hold no products is still written with
    // its column names.
    std::vector<std::string> lines{table.Header};
    const std::vector<std::string> columns = SplitHeader(table.Header);
    for (int index : table.Files)
      AppendUnderHeader(lines, columns, fileLines(index));
    WriteDataFile(folder + table.Name + ".csv", lines, false, FileList);
  }
  return true;
}

} // namespace fp
