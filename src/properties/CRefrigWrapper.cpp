/*
 * Answers refrigerant property queries for many consumers over at most two calculators per
 * service. A property query first selects the wrapper's own refrigerant on the calculator of its
 * equation set and then runs the calculator's operation, so what another wrapper selected in
 * between does not matter. Changing the set picks the calculator, tests that its library is
 * loaded, compares the refrigerant's name with the offer and falls back where needed. The service
 * owns wrappers and calculators; a handle remembers its service and wrapper by number, so that it
 * can end the wrapper without touching a service that is gone.
 */
#include "properties/CRefrigWrapper.h"

#include <cmath>
#include <string>
#include <utility>

#include "properties/CAserepEquations.h"
#include "properties/CRefpropEquations.h"
#include "properties/CUnavailableEquations.h"
#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"

namespace fp {

namespace {

// Every service alive, newest first; a handle finds its own here by serial. Plain pointers, so
// that handles that end after the program's own end find an empty chain.
constinit TRefrigWrapperList* GLiveServices = nullptr;
// Only ever counts up, so the first service gets 1, and 0, the value in an empty handle, belongs
// to none. A service created after FreeRefrigWrapperList gets a new number: an old handle with
// RefID 0 cannot end the new service's wrapper 0.
constinit std::uint64_t GLastServiceSerial = 0;

// The static sits inside a function so that it is built at the first call, whatever the order in
// which other globals are initialised. It stays empty until GetRefrigWrapperList fills it.
std::unique_ptr<TRefrigWrapperList>& ProcessService() {
  static std::unique_ptr<TRefrigWrapperList> service;
  return service;
}

// The REFPROP set: the library of RefpropPath(), or of the program folder.
std::unique_ptr<TRefrigerantEquations> NewRefpropEquations() { return std::make_unique<TRefpropEquations>(); }

// The refrigerant a new wrapper starts with, and the one that replaces a name the new equation
// set does not offer.
constexpr const char* DefaultRefrigerant = "R134a";
// The one refrigerant that is served without any library.
constexpr const char* BuiltInRefrigerant = "R744";

} // namespace

// ---- the wrapper ----

TRefrigWrapper::TRefrigWrapper(TServiceKey, TRefrigWrapperList& Service, int aRefID)
    : FService(Service), FRNumber(DefaultRefrigerant), FRefID(aRefID) {
  // On the default set the refrigerant is selected at the first query, as every query selects it
  // anyway: a wrapper made and never asked (a catalogue's safety valve, read at the start) reads
  // no fluid data. That set takes or refuses a name by its offer alone (its selection never
  // raises the error flag); on the REFPROP set the selection at once finds a refused name.
  const TRefrigerantEquationSet set = FService.GetRefrigerantEquationSet();
  ChangeEquationSet(set, set != TRefrigerantEquationSet::resASEREP);
}

TRefrigWrapper::~TRefrigWrapper() = default;

// Runs before each property query because the calculator is shared: if one wrapper holds R134a and
// another R404A on the same set, each must put its own name back before it asks.
void TRefrigWrapper::SelectOwnRefrigerant() {
  // A listener that asks the same wrapper again while the selection runs reaches the calculator
  // directly.
  if (FInUpdate)
    return;
  FInUpdate = true;
  // The destructor clears the flag even when the selection or a listener throws. A flag left set
  // would make every later selection of this wrapper return at once, and its queries would be
  // answered for whatever refrigerant the calculator holds.
  struct TRelease {
    bool& Flag;
    ~TRelease() { Flag = false; }
  } release{FInUpdate};
  // The listeners are handed over with each call because the calculator serves several wrappers
  // and has to use those of the wrapper that is selecting.
  FRefEqns->SetRNumber(FRNumber, FOnBeforeRefrigerantChanged, FOnAfterRefrigerantChanged);
}

// The operation's parameter types (A) and the caller's argument types (Args) are deduced
// separately. With a single pack, a by-value double parameter and a double variable passed as an
// lvalue would give conflicting deductions.
template <class R, class... A, class... Args>
R TRefrigWrapper::Forward(R (TRefrigerantEquations::*Operation)(A...), Args&&... Arguments) {
  SelectOwnRefrigerant();
  return (FRefEqns->*Operation)(std::forward<Args>(Arguments)...);
}

std::string TRefrigWrapper::RNumber() {
  SelectOwnRefrigerant();
  return FRNumber;
}

// Stores the name without checking it; ValidRNumber tells whether the calculator accepts it. When
// a listener calls this during a running selection, the name is only stored, and the next query
// selects it.
void TRefrigWrapper::SetRNumber(const std::string& Value) {
  FRNumber = Value;
  SelectOwnRefrigerant();
}

// Changes SavedName together with FRNumber because ChangeEquationSet goes on to compare SavedName
// with the offer. When the default library is loaded, both names stay as they are and that
// comparison decides. FValidRefrig stays false without the library until OfferedNames sets it.
void TRefrigWrapper::FallBack(std::string& SavedName) {
  FEquationSet = TRefrigerantEquationSet::resASEREP;
  FRefEqns = &FService.AserepEquations();
  FValidRefrig = FRefEqns->Loaded();
  if (!FValidRefrig) {
    SavedName = BuiltInRefrigerant;
    FRNumber = BuiltInRefrigerant;
  }
}

// Does more than read: it clears the calculator's error flag, may select the refrigerant, and may
// turn FValidRefrig to true. ChangeEquationSet depends on all three.
std::string TRefrigWrapper::OfferedNames(bool Select) {
  std::string names;
  if (FValidRefrig) {
    // Whatever error another consumer left unread must not count against this selection.
    FRefEqns->Err();
    // The offer is the calculator's whatever refrigerant it has selected; selecting the
    // wrapper's first is what lets a set that refuses the name say so by its error flag.
    if (Select)
      SelectOwnRefrigerant();
    // The error flag is not read after the selection, so that a refusal is still there for
    // ChangeEquationSet, which tests it next.
    FRefEqns->GetRefrigerantList(names);
  } else {
    names = BuiltInRefrigerant;
    FValidRefrig = true;
  }
  return names;
}

void TRefrigWrapper::SetEquationSet(TRefrigerantEquationSet Value) { ChangeEquationSet(Value, true); }

// Order matters here: calculator first, then the library test, then the offer, then the name. The
// constructor comes through here too, so a new wrapper follows the same fallback rules as one that
// is switched later.
void TRefrigWrapper::ChangeEquationSet(TRefrigerantEquationSet Value, bool SelectNow) {
  // The null test lets the constructor's call through: FEquationSet already starts as resASEREP,
  // so comparing the sets alone would leave a new wrapper without a calculator.
  if (Value == FEquationSet && FRefEqns != nullptr)
    return;
  // The old set and calculator are still in place at this point, so a listener can still query
  // properties under the old set.
  if (FOnBeforeEquationSetChanged && FRefEqns != nullptr)
    FOnBeforeEquationSetChanged(this, FEquationSet);
  // Copied after the listener has run, so a name that the listener sets is the one carried over.
  // The copy is what gets judged against the offer below.
  std::string saved = FRNumber;
  FEquationSet = Value;
  FRefEqns = Value == TRefrigerantEquationSet::resASEREP ? &FService.AserepEquations() : &FService.RefpropEquations();
  FValidRefrig = FRefEqns->Loaded();
  if (!FValidRefrig)
    FallBack(saved);
  // An empty name is neither checked nor replaced by the default; only the set changes. If the
  // default library is missing too, FallBack has already put R744 here.
  if (!saved.empty()) {
    std::string names = OfferedNames(SelectNow);
    if (FRefEqns->Err()) {
      // The new calculator could not take the name: back to the default set, whose own offer
      // decides whether the name stays.
      FValidRefrig = false;
      // The second offer comes from the default set. It has to replace the first one, or the name
      // would be compared with the list of the calculator just given up.
      FallBack(saved);
      names = OfferedNames(SelectNow);
    }
    // With an offer of R134a, R404A and R744, a saved R404A stays, while a saved R22 finds no
    // match and becomes R134a. Without any library the offer is R744 alone and the saved name is
    // R744 as well, so it stays.
    bool offered = false;
    for (const auto& name : SplitDelimited(names, ProgramFormatSettings().ListSeparator, true))
      if (SameText(name, saved))
        offered = true;
    // OfferedNames may have selected the saved name, so a replacement has to be selected again
    // here. Without SelectNow the name is only stored, and the next query selects it.
    if (SelectNow)
      SetRNumber(offered ? saved : DefaultRefrigerant);
    else
      FRNumber = offered ? saved : DefaultRefrigerant;
  }
  // Reports the set actually reached, not the one requested. A switch from the default set to
  // REFPROP without its library gives resASEREP to both listeners, so a listener should not take
  // the call as proof of a change.
  if (FOnAfterEquationSetChanged)
    FOnAfterEquationSetChanged(this, FEquationSet);
}

// These forwarders add no checks of their own: range limits and missing values are the
// calculator's matter. A new one must also go through Forward, or it would answer for the
// refrigerant some other wrapper selected last.
double TRefrigWrapper::PCK() { return Forward(&TRefrigerantEquations::PCK); }
double TRefrigWrapper::TCK() { return Forward(&TRefrigerantEquations::TCK); }
double TRefrigWrapper::VCK() { return Forward(&TRefrigerantEquations::VCK); }
double TRefrigWrapper::DCK() { return Forward(&TRefrigerantEquations::DCK); }
double TRefrigWrapper::TriplePoint() { return Forward(&TRefrigerantEquations::TriplePoint); }
double TRefrigWrapper::PMin() { return Forward(&TRefrigerantEquations::PMin); }
double TRefrigWrapper::PMax() { return Forward(&TRefrigerantEquations::PMax); }
double TRefrigWrapper::TMin() { return Forward(&TRefrigerantEquations::TMin); }
double TRefrigWrapper::TMax() { return Forward(&TRefrigerantEquations::TMax); }
double TRefrigWrapper::VMin() { return Forward(&TRefrigerantEquations::VMin); }
double TRefrigWrapper::VMax() { return Forward(&TRefrigerantEquations::VMax); }
double TRefrigWrapper::MolarMass() { return Forward(&TRefrigerantEquations::MolarMass); }

// The flag belongs to the shared calculator, so it can stem from another wrapper on the same set.
// Read it directly after the query it is meant for; reading it clears it.
bool TRefrigWrapper::Err() { return FRefEqns->Err(); }

bool TRefrigWrapper::ValidRNumber() {
  SelectOwnRefrigerant();
  return FRefEqns->ValidRNumber();
}

std::string TRefrigWrapper::LastErrStr() { return FRefEqns->LastErrStr(); }

// Selects first, unlike LastErrStr, so the answer is given with this wrapper's refrigerant in
// place.
std::string TRefrigWrapper::DLLFIleName() {
  SelectOwnRefrigerant();
  return FRefEqns->DllFileName();
}

double TRefrigWrapper::TDewP(double P) { return Forward(&TRefrigerantEquations::TDewP, P); }
double TRefrigWrapper::PDewT(double T) { return Forward(&TRefrigerantEquations::PDewT, T); }
double TRefrigWrapper::VDewT(double T) { return Forward(&TRefrigerantEquations::VDewT, T); }
double TRefrigWrapper::VDewP(double P) { return Forward(&TRefrigerantEquations::VDewP, P); }
double TRefrigWrapper::HDewT(double T) { return Forward(&TRefrigerantEquations::HDewT, T); }
double TRefrigWrapper::HDewP(double P) { return Forward(&TRefrigerantEquations::HDewP, P); }
double TRefrigWrapper::SDewT(double T) { return Forward(&TRefrigerantEquations::SDewT, T); }
double TRefrigWrapper::SDewP(double P) { return Forward(&TRefrigerantEquations::SDewP, P); }
double TRefrigWrapper::TBubP(double P) { return Forward(&TRefrigerantEquations::TBubP, P); }
double TRefrigWrapper::PBubT(double T) { return Forward(&TRefrigerantEquations::PBubT, T); }
double TRefrigWrapper::VBubT(double T) { return Forward(&TRefrigerantEquations::VBubT, T); }
double TRefrigWrapper::VBubP(double P) { return Forward(&TRefrigerantEquations::VBubP, P); }
double TRefrigWrapper::HBubT(double T) { return Forward(&TRefrigerantEquations::HBubT, T); }
double TRefrigWrapper::HBubP(double P) { return Forward(&TRefrigerantEquations::HBubP, P); }
double TRefrigWrapper::SBubT(double T) { return Forward(&TRefrigerantEquations::SBubT, T); }
double TRefrigWrapper::SBubP(double P) { return Forward(&TRefrigerantEquations::SBubP, P); }
double TRefrigWrapper::TBubV(double V) { return Forward(&TRefrigerantEquations::TBubV, V); }
double TRefrigWrapper::TBubH(double H) { return Forward(&TRefrigerantEquations::TBubH, H); }
double TRefrigWrapper::TBubTDew(double TDew) { return Forward(&TRefrigerantEquations::TBubTDew, TDew); }
double TRefrigWrapper::TBubTMiddle(double TMiddle) { return Forward(&TRefrigerantEquations::TBubTMiddle, TMiddle); }
double TRefrigWrapper::TDewTBub(double TBub) { return Forward(&TRefrigerantEquations::TDewTBub, TBub); }
double TRefrigWrapper::TDewTMiddle(double TMiddle) { return Forward(&TRefrigerantEquations::TDewTMiddle, TMiddle); }
double TRefrigWrapper::TMiddleTBub(double TBub) { return Forward(&TRefrigerantEquations::TMiddleTBub, TBub); }
double TRefrigWrapper::TMiddleTDew(double TDew) { return Forward(&TRefrigerantEquations::TMiddleTDew, TDew); }
double TRefrigWrapper::TMiddleP(double P) { return Forward(&TRefrigerantEquations::TMiddleP, P); }
double TRefrigWrapper::PTMiddle(double TMiddle) { return Forward(&TRefrigerantEquations::PTMiddle, TMiddle); }
double TRefrigWrapper::TPV(double P, double V) { return Forward(&TRefrigerantEquations::TPV, P, V); }
double TRefrigWrapper::TPH(double P, double H) { return Forward(&TRefrigerantEquations::TPH, P, H); }
double TRefrigWrapper::TPS(double P, double S) { return Forward(&TRefrigerantEquations::TPS, P, S); }
double TRefrigWrapper::PTV(double T, double V) { return Forward(&TRefrigerantEquations::PTV, T, V); }
double TRefrigWrapper::VTP(double T, double P, std::uint8_t xLiqGas) {
  return Forward(&TRefrigerantEquations::VTP, T, P, xLiqGas);
}
double TRefrigWrapper::HTV(double T, double V) { return Forward(&TRefrigerantEquations::HTV, T, V); }
double TRefrigWrapper::HTP(double T, double P) { return Forward(&TRefrigerantEquations::HTP, T, P); }
double TRefrigWrapper::STV(double T, double V) { return Forward(&TRefrigerantEquations::STV, T, V); }
double TRefrigWrapper::STP(double T, double P) { return Forward(&TRefrigerantEquations::STP, T, P); }
double TRefrigWrapper::HPX(double P, double X) { return Forward(&TRefrigerantEquations::HPX, P, X); }
double TRefrigWrapper::SPX(double P, double X) { return Forward(&TRefrigerantEquations::SPX, P, X); }
double TRefrigWrapper::VPX(double P, double X) { return Forward(&TRefrigerantEquations::VPX, P, X); }
double TRefrigWrapper::TPX(double P, double X) { return Forward(&TRefrigerantEquations::TPX, P, X); }
double TRefrigWrapper::TXDB(double X, double TDew, double TBub) {
  return Forward(&TRefrigerantEquations::TXDB, X, TDew, TBub);
}
double TRefrigWrapper::VXDB(double X, double VDew, double VBub) {
  return Forward(&TRefrigerantEquations::VXDB, X, VDew, VBub);
}
double TRefrigWrapper::HXDB(double X, double HDew, double HBub) {
  return Forward(&TRefrigerantEquations::HXDB, X, HDew, HBub);
}
double TRefrigWrapper::SXDB(double X, double SDew, double SBub) {
  return Forward(&TRefrigerantEquations::SXDB, X, SDew, SBub);
}
double TRefrigWrapper::XPH(double P, double H) { return Forward(&TRefrigerantEquations::XPH, P, H); }
double TRefrigWrapper::RhoPH(double P, double H) { return Forward(&TRefrigerantEquations::RhoPH, P, H); }
// T and V are results. Forward passes them on as references to the caller's own variables, with no
// copy in between that would lose what is written.
void TRefrigWrapper::TVSP(double S, double P, double& T, double& V) {
  Forward(&TRefrigerantEquations::TVSP, S, P, T, V);
}
void TRefrigWrapper::TVHP(double H, double P, double& T, double& V) {
  Forward(&TRefrigerantEquations::TVHP, H, P, T, V);
}
double TRefrigWrapper::CpGasTV(double T, double V) { return Forward(&TRefrigerantEquations::CpGasTV, T, V); }
double TRefrigWrapper::CpGasTP(double T, double P) { return Forward(&TRefrigerantEquations::CpGasTP, T, P); }
double TRefrigWrapper::CvGasTV(double T, double V) { return Forward(&TRefrigerantEquations::CvGasTV, T, V); }
double TRefrigWrapper::CvGasTP(double T, double P) { return Forward(&TRefrigerantEquations::CvGasTP, T, P); }
double TRefrigWrapper::CpLiqT(double T) { return Forward(&TRefrigerantEquations::CpLiqT, T); }
double TRefrigWrapper::SpeedOfSoundTP(double T, double P) {
  return Forward(&TRefrigerantEquations::SpeedOfSoundTP, T, P);
}
double TRefrigWrapper::SpeedOfSoundTV(double T, double V) {
  return Forward(&TRefrigerantEquations::SpeedOfSoundTV, T, V);
}
double TRefrigWrapper::IsentExpTV(double T, double V) { return Forward(&TRefrigerantEquations::IsentExpTV, T, V); }
double TRefrigWrapper::IsentExpTP(double T, double P) { return Forward(&TRefrigerantEquations::IsentExpTP, T, P); }
double TRefrigWrapper::SpecHeatRatioTV(double T, double V) {
  return Forward(&TRefrigerantEquations::SpecHeatRatioTV, T, V);
}
double TRefrigWrapper::SpecHeatRatioTP(double T, double P) {
  return Forward(&TRefrigerantEquations::SpecHeatRatioTP, T, P);
}
double TRefrigWrapper::MuGasTV(double T, double V) { return Forward(&TRefrigerantEquations::MuGasTV, T, V); }
double TRefrigWrapper::MuGasTP(double T, double P) { return Forward(&TRefrigerantEquations::MuGasTP, T, P); }
double TRefrigWrapper::MuLiqT(double T) { return Forward(&TRefrigerantEquations::MuLiqT, T); }
double TRefrigWrapper::CondGasTV(double T, double V) { return Forward(&TRefrigerantEquations::CondGasTV, T, V); }
double TRefrigWrapper::CondGasTP(double T, double P) { return Forward(&TRefrigerantEquations::CondGasTP, T, P); }
double TRefrigWrapper::CondLiqT(double T) { return Forward(&TRefrigerantEquations::CondLiqT, T); }
double TRefrigWrapper::SigmaLiqT(double T) { return Forward(&TRefrigerantEquations::SigmaLiqT, T); }

void TRefrigWrapper::GetRefrigerantList(std::string& AStr) {
  // The calculator's offer whatever refrigerant it has selected: the preferences' list, made at
  // the start, reads no fluid data.
  FRefEqns->GetRefrigerantList(AStr);
}

// Acts on the shared calculator, so the cached input of the other wrappers on the same set goes
// too.
void TRefrigWrapper::InitInput() { FRefEqns->InitInput(); }

// Only the blends need a search, because there the inlet temperature itself depends on the dew
// temperature being sought. TDew is written on every path, also when the result is false.
bool TRefrigWrapper::EvapTDewTMeanHEvapIn(double TMean, double HEvapIn, double& TDew) {
  TDew = TMean;
  // Without glide the dew temperature is the mean temperature.
  if (!IsR4Blend(RNumber()))
    return true;
  TFloatFlagsScope scope;
  // The residual captures only the wrapper and reads its targets from these fields, so they must
  // be set before the search starts and stay unchanged until it ends.
  FTMean = TMean;
  FHEvapIn = HEvapIn;
  // When the inlet is colder than the dew point, the dew temperature lies above the mean, so this
  // start is on the root's side of TMean.
  TDew = TMean + 4.0;
  // Each trial T gives the evaporating pressure, then the vapour fraction at the inlet enthalpy,
  // then the inlet temperature. With FTMean 270, a trial of 274 and an inlet of 268 give (274 +
  // 268) / 2 - 270 = 1, so T is too high; 273 with an inlet of 267 gives 0 and is the answer.
  auto residual = [this](double T) {
    const double P = PDewT(T);
    const double x = XPH(P, FHEvapIn);
    const double TIn = TPX(P, x);
    return (T + TIn) / 2.0 - FTMean;
  };
  const bool found = NewtonRaphson(TDew, 50, true, 1e-5, residual, TMean, TCK() - 5.0);
  // Replaces whatever value a failed search left behind, so a last trial cannot pass for a result.
  // The marker also makes the return value false when the search reports success with a value that
  // is not finite.
  if (!found || !std::isfinite(TDew))
    TDew = UndefinedValue;
  return found && IsDefined(TDew);
}

// Needs no search, since a known dew temperature gives the pressure and with it the inlet
// temperature directly. TDew 273 with an inlet of 267 gives a mean of 270.
bool TRefrigWrapper::EvapTMeanTDewHEvapIn(double TDew, double HEvapIn, double& TMean) {
  TFloatFlagsScope scope;
  const double P = PDewT(TDew);
  const double x = XPH(P, HEvapIn);
  const double TIn = TPX(P, x);
  // A missing inlet temperature is a missing mean, not half the marker.
  TMean = IsDefined(TIn) && IsDefined(TDew) ? (TIn + TDew) / 2.0 : UndefinedValue;
  return IsDefined(TMean);
}

// Inverts VDewT by a root search, as the volume is given and the temperature is wanted. Failure is
// reported by the marker alone, so callers have to test the result with IsDefined.
double TRefrigWrapper::TDewV(double V) {
  TFloatFlagsScope scope;
  const double tck = TCK();
  const double tMin = TMin();
  // The limits are tested along with the input because the start value is computed from them: half
  // of a marker would look like an ordinary, very large temperature.
  if (!IsDefined(V) || !IsDefined(tck) || !IsDefined(tMin))
    return UndefinedValue;
  FVDew = V;
  // Starts halfway between the limits: 374 and 170 give 272.
  double T = (tck + tMin) / 2.0;
  auto residual = [this](double t) { return VDewT(t) - FVDew; };
  if (!NewtonRaphson(T, 100, true, 1e-5, residual, tMin, tck - 1.0) || !std::isfinite(T))
    return UndefinedValue;
  return T;
}

// Uses u = h - P * v. With h = 400000, P = 300000 and v = 0.07 the product is 21000 and u is
// 379000. No conversion factor is applied, so P * v has to come out in the unit of h.
double TRefrigWrapper::UDewP(double P) {
  TFloatFlagsScope scope;
  const double h = HDewP(P);
  const double v = VDewP(P);
  // Arithmetic on a missing value would give a large positive number that passes for a result.
  if (!IsDefined(h) || !IsDefined(v))
    return UndefinedValue;
  const double u = h - P * v;
  return std::isfinite(u) ? u : UndefinedValue;
}

// ---- the handle ----

TRefrigWrapperHandle::TRefrigWrapperHandle(TRefrigWrapper* Wrapper, std::uint64_t ServiceSerial)
    : FWrapper(Wrapper), FRefID(Wrapper->RefID()), FServiceSerial(ServiceSerial) {}

TRefrigWrapperHandle::~TRefrigWrapperHandle() { Reset(); }

// The source is emptied so that exactly one handle ends the wrapper. Its stored number stays, but
// RefID() gives -1 once the pointer is null.
TRefrigWrapperHandle::TRefrigWrapperHandle(TRefrigWrapperHandle&& Other) noexcept
    : FWrapper(std::exchange(Other.FWrapper, nullptr)), FRefID(Other.FRefID), FServiceSerial(Other.FServiceSerial) {}

// Ends the wrapper held so far before taking over the other. The self-test is needed because Reset
// would otherwise end the very wrapper that is being moved.
TRefrigWrapperHandle& TRefrigWrapperHandle::operator=(TRefrigWrapperHandle&& Other) noexcept {
  if (this != &Other) {
    Reset();
    FWrapper = std::exchange(Other.FWrapper, nullptr);
    FRefID = Other.FRefID;
    FServiceSerial = Other.FServiceSerial;
  }
  return *this;
}

// Works from the stored numbers and does not follow FWrapper, whose target may have gone with its
// service. Clearing the pointer first makes a second call, such as the destructor's after an
// explicit Reset, do nothing.
void TRefrigWrapperHandle::Reset() noexcept {
  if (FWrapper == nullptr)
    return;
  FWrapper = nullptr;
  TRefrigWrapperList::Release(FServiceSerial, FRefID);
}

// ---- the service ----

TRefrigWrapperList::TRefrigWrapperList(TEquationsFactory RefpropFactory)
    : FRefpropFactory(std::move(RefpropFactory)), FSerial(++GLastServiceSerial), FNextLive(GLiveServices) {
  GLiveServices = this;
}

// Walks the links rather than the services, so the head of the chain and a later member are
// unlinked in the same way. Unlinking comes before the wrappers are freed: a handle that ends
// during the clearing then finds no service and leaves FList alone.
TRefrigWrapperList::~TRefrigWrapperList() {
  for (TRefrigWrapperList** link = &GLiveServices; *link != nullptr; link = &(*link)->FNextLive) {
    if (*link == this) {
      *link = FNextLive;
      break;
    }
  }
  // The wrappers hold plain pointers to the calculators, so they go first. The members' own
  // destruction would run in reverse order of declaration and free the calculators before the
  // list.
  FList.clear();
  FAserep.reset();
  FRefProp.reset();
}

TRefrigWrapperHandle TRefrigWrapperList::CreateRefrigerantWrapper() {
  // Identities start at 0 and are not reused within a service, even after a wrapper is deleted, so
  // an old number cannot come to mean a newer wrapper.
  const int id = FNextRefID++;
  auto wrapper = std::make_unique<TRefrigWrapper>(TRefrigWrapper::TServiceKey{}, *this, id);
  // The list stores pointers, so the wrapper's address stays the same when the vector grows or
  // moves its elements; the handle relies on that.
  TRefrigWrapper* result = wrapper.get();
  FList.push_back(std::move(wrapper));
  return TRefrigWrapperHandle(result, FSerial);
}

// Later wrappers move down one position, so keep identities rather than positions. A handle on the
// deleted wrapper may afterwards only be reset or dropped; Release then finds no entry and does
// nothing.
void TRefrigWrapperList::Delete(int RefID) {
  const int index = IndexOfRefrig(RefID);
  if (index < 0)
    throw EListError("No refrigerant property wrapper with identity " + std::to_string(RefID) + " is registered");
  FList.erase(FList.begin() + index);
}

int TRefrigWrapperList::IndexOfRefrig(int RefID) const {
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (FList[i]->RefID() == RefID)
      return static_cast<int>(i);
  return -1;
}

void TRefrigWrapperList::SetRefrigerantEquationSet(TRefrigerantEquationSet ASet) {
  // Compares with the default only. Wrappers that were moved one by one through SetEquationSet
  // keep their set when the default does not change.
  if (ASet == FDefaultRefrigEqns)
    return;
  // Set before the loop so that a wrapper created by a listener during the switch already starts
  // on the new set. With no wrapper registered nothing tests the library here, and ASet stays the
  // default.
  FDefaultRefrigEqns = ASet;
  // Taken once: wrappers added during the loop are not visited, as they were made with the new
  // default.
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    TRefrigWrapper& wrapper = Items(i);
    wrapper.SetEquationSet(FDefaultRefrigEqns);
    if (wrapper.EquationSet() != FDefaultRefrigEqns) {
      // The set's library is missing: the wrapper fell back, and so does the default.
      FDefaultRefrigEqns = wrapper.EquationSet();
      break;
    }
  }
}

TRefrigWrapper& TRefrigWrapperList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Refrigerant property wrapper index out of range (" + std::to_string(Index) + ")");
  return *FList[static_cast<std::size_t>(Index)];
}

TAserepEquations& TRefrigWrapperList::AserepEquations() {
  if (!FAserep)
    FAserep = std::make_unique<TAserepEquations>();
  return *FAserep;
}

TRefrigerantEquations& TRefrigWrapperList::RefpropEquations() {
  if (!FRefProp) {
    FRefProp = FRefpropFactory ? FRefpropFactory() : NewRefpropEquations();
    if (!FRefProp)
      FRefProp = std::make_unique<TUnavailableEquations>();
  }
  return *FRefProp;
}

// Called from handle destructors, so a missing service or wrapper is passed over in silence, where
// Delete would throw. The search compares serials and not addresses, since a new service could be
// placed at the address of an old one.
void TRefrigWrapperList::Release(std::uint64_t ServiceSerial, int RefID) noexcept {
  for (TRefrigWrapperList* service = GLiveServices; service != nullptr; service = service->FNextLive) {
    if (service->FSerial != ServiceSerial)
      continue;
    const int index = service->IndexOfRefrig(RefID);
    if (index >= 0)
      service->FList.erase(service->FList.begin() + index);
    return;
  }
}

// The reference holds only until FreeRefrigWrapperList; code that runs across that call has to
// fetch it again.
TRefrigWrapperList& GetRefrigWrapperList() {
  auto& service = ProcessService();
  if (!service)
    service = std::make_unique<TRefrigWrapperList>();
  return *service;
}

// The pointer is already empty while the old service is being destroyed, so a GetRefrigWrapperList
// call made during that time creates a new service. Calling this with no service present does
// nothing.
void FreeRefrigWrapperList() { ProcessService().reset(); }

// Judges by the second character alone: R404A gives true, R134a and R744 give false. The length
// test comes first so that an empty or one-letter name gives false without reading past its text.
bool IsR4Blend(const std::string& Name) { return Name.size() >= 2 && Name[1] == '4'; }

} // namespace fp
