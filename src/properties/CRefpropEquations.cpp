/*
 * Answers refrigerant property questions in SI units by calling the RefProp library, which works
 * in kPa, mol/L and J/mol. Loading binds the library and its folders, and SetRNumber then finds
 * the fluid or mixture file, sets it up and reads molar mass, critical data and range; the
 * conversions in later answers depend on that molar mass. Property queries first pass Ready, which
 * loads the library on demand and refuses while no valid refrigerant is selected. Results of
 * flashes and of single T,V properties stay in one shared state cache, which a new selection or
 * load clears. Failures yield UndefinedValue, with details kept in FErr, FLastErr and FLastErrStr.
 */
#include "properties/CRefpropEquations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "properties/UBoundLibrary.h"
#include "properties/UFileUtilities.h"
#include "properties/UFloatGuard.h"
#include "properties/UMath.h"
#include "properties/UText.h"

namespace fp {

namespace {

// RefpropEntryName indexes this table with the numeric value of TRefpropEntry, so the names must
// stand in the order of the enumerators. A swapped pair would still compile, but calls would reach
// the wrong routine with the wrong signature. A missing name would leave a null pointer at the
// end.
constexpr std::array<const char*, RefpropEntryCount> RefpropEntryNames{
    "SETUPdll",  "SETREFdll",  "SETMIXdll",  "SETMODdll",  "GERG04dll",  "CRITPdll",  "TPRHOdll",   "THERMdll",
    "THERM2dll", "THERM3dll",  "THERM0dll",  "ENTROdll",   "ENTHALdll",  "CVCPdll",   "PRESSdll",   "AGdll",
    "DPDDdll",   "DPDD2dll",   "DPDTdll",    "DDDPdll",    "DDDTdll",    "DHD1dll",   "SATTdll",    "SATPdll",
    "SATDdll",   "SATHdll",    "SATEdll",    "SATSdll",    "CV2PKdll",   "CSATKdll",  "DPTSATKdll", "TPFLSHdll",
    "TDFLSHdll", "THFLSHdll",  "TSFLSHdll",  "TEFLSHdll",  "PDFLSHdll",  "PHFLSHdll", "PSFLSHdll",  "PEFLSHdll",
    "HSFLSHdll", "ESFLSHdll",  "DHFLSHdll",  "DSFLSHdll",  "DEFLSHdll",  "TQFLSHdll", "PQFLSHdll",  "VIRBdll",
    "DBDTdll",   "VIRCdll",    "TRNPRPdll",  "FGCTYdll",   "SURFTdll",   "SURTENdll", "DIELECdll",  "MELTTdll",
    "MELTPdll",  "SUBLTdll",   "SUBLPdll",   "INFOdll",    "WMOLdll",    "XMASSdll",  "XMOLEdll",   "LIMITXdll",
    "LIMITKdll", "QMASSdll",   "QMOLEdll",   "CCRITdll",   "FPVdll"};

// The library's integers and the hidden lengths of its text arguments.
using RInt = std::int32_t;
using RLen = std::size_t;

// The signatures of the entry points the calculator calls.
using TSetupFn = void (*)(RInt* nc, char* hfiles, char* hfmix, char* hrf, RInt* ierr, char* herr, RLen, RLen, RLen,
                          RLen);
using TSetmixFn = void (*)(char* hmxnme, char* hfmix, char* hrf, RInt* ncc, char* hfiles, double* x, RInt* ierr,
                           char* herr, RLen, RLen, RLen, RLen, RLen);
using TCritpFn = void (*)(double* x, double* tc, double* pc, double* Dc, RInt* ierr, char* herr, RLen);
using TWmolFn = void (*)(double* x, double* wm);
using TLimitxFn = void (*)(char* htyp, double* t, double* D, double* p, double* x, double* tmin, double* tmax,
                           double* Dmax, double* pmax, RInt* ierr, char* herr, RLen, RLen);
using TInfoFn = void (*)(RInt* icomp, double* wmm, double* ttrp, double* tnbpt, double* tc, double* pc, double* Dc,
                         double* Zc, double* acf, double* dip, double* Rgas);
// SATTdll (temperature in, pressure out) and SATPdll (pressure in, temperature out).
using TSatFn = void (*)(double* in, double* x, RInt* kph, double* out, double* Dl, double* Dv, double* xliq,
                        double* xvap, RInt* ierr, char* herr, RLen);
// ENTHALdll, ENTROdll, PRESSdll: one property of temperature and molar density.
using TOfTDFn = void (*)(double* t, double* D, double* x, double* out);
using TCvcpFn = void (*)(double* t, double* D, double* x, double* cv, double* cp);
using TThermFn = void (*)(double* t, double* D, double* x, double* p, double* e, double* h, double* s, double* cv,
                          double* cp, double* w, double* hjt);
using TTherm3Fn = void (*)(double* t, double* D, double* x, double* xkappa, double* beta, double* xisenk,
                           double* xkt, double* betas, double* bs, double* xkkt, double* thrott, double* pint,
                           double* spht);
// TPFLSHdll, PDFLSHdll, PHFLSHdll and PSFLSHdll share one shape: two inputs, the composition,
// then their outputs (whose order differs), the error code and text.
using TFlashFn = void (*)(double*, double*, double* z, double*, double*, double*, double*, double*, double*, double*,
                          double*, double*, double*, double*, double*, RInt* ierr, char* herr, RLen);
using TPQFlashFn = void (*)(double* p, double* q, double* z, RInt* kq, double* t, double* D, double* Dl, double* Dv,
                            double* x, double* y, double* e, double* h, double* s, double* cv, double* cp, double* w,
                            RInt* ierr, char* herr, RLen);
using TQmassFn = void (*)(double* qmol, double* xl, double* xv, double* qkg, double* xlkg, double* xvkg,
                          double* wliq, double* wvap, RInt* ierr, char* herr, RLen);
using TTrnprpFn = void (*)(double* t, double* D, double* x, double* eta, double* tcx, RInt* ierr, char* herr, RLen);
using TSurftFn = void (*)(double* t, double* rhol, double* xl, double* sigma, RInt* ierr, char* herr, RLen);

// The declared lengths of the library's texts.
constexpr RLen ErrorTextLength = 255;
// The lengths serve both as buffer sizes and as the hidden length arguments of the calls, so
// changing one changes what the library is told it may read or write.
constexpr RLen FileNameLength = 255;
constexpr RLen FileListLength = 10000;
// Also passed as the length of the "EOS" text in ReadFluidData, which happens to have three
// characters too.
constexpr RLen ReferenceStateLength = 3;

// A text handed to the library: zero-terminated in a buffer one longer than its declared length.
std::vector<char> TextBuffer(const std::string& Text, RLen Length) {
  // Longer text is cut at Length without notice, which is why SetUpFluid compares the file names
  // with the limits before it builds its buffers. The zero fill supplies the terminator and clears
  // the rest of the buffer.
  std::vector<char> buffer(Length + 1, '\0');
  std::memcpy(buffer.data(), Text.data(), std::min<std::size_t>(Text.size(), Length));
  return buffer;
}

// Each code has exactly ReferenceStateLength characters. rsDEF, and a value outside the
// enumeration, ends at the final return.
const char* ReferenceStateCode(TrpReferenceState State) {
  switch (State) {
  case TrpReferenceState::rsNBP:
    return "NBP";
  case TrpReferenceState::rsASH:
    return "ASH";
  case TrpReferenceState::rsIIR:
    return "IIR";
  case TrpReferenceState::rsDEF:
    break;
  }
  return "DEF";
}

// The phase selector given to SATTdll and SATPdll. SaturatedProperty uses the same value to choose
// between the liquid and the vapour density that come back.
constexpr std::int32_t BubbleSide = 1;
constexpr std::int32_t DewSide = 2;
// PQFLSHdll takes the quality as a mass fraction.
constexpr std::int32_t MassBasedQuality = 2;

// The lowest temperature with a dew pressure is searched upwards from the library's lower limit
// in steps of 1 K, up to the critical temperature and for no more than 1000 K.
constexpr double DewSearchStep = 1.0;
// Bounds the search when the critical temperature is unknown and so cannot end it.
constexpr int DewSearchMaxSteps = 1000;

// One row of the two name tables below; both are searched from the top, and the first match wins.
struct TNamePair {
  const char* Number;
  const char* File;
};

// The library's fluid-file names of refrigerant numbers; any other name is its own file name.
constexpr TNamePair FluidFileNames[] = {
    {"R50", "Methane"},      {"R170", "Ethane"},     {"E170", "DME"},         {"RE170", "DME"},
    {"R290", "Propane"},     {"R600", "Butane"},     {"R600a", "Isobutan"},   {"R601", "Pentane"},
    {"R601a", "IPentane"},   {"R702", "Hydrogen"},   {"R702p", "ParaHyd"},    {"R704", "Helium"},
    {"R717", "Ammonia"},     {"R718", "Water"},      {"R720", "Neon"},        {"R728", "Nitrogen"},
    {"R729", "Air"},         {"R732", "Oxygen"},     {"R740", "Argon"},       {"R744", "CO2"},
    {"R744A", "N2O"},        {"R764", "SO2"},        {"R1150", "Ethylene"},   {"R1270", "Propylen"},
    {"C318", "RC318"},       {"R507", "R507A"},      {"R1234ze(E)", "R1234ze"}, {"R1233zd(E)", "R1233zd"},
};

// And back, for the fluid list.
constexpr TNamePair RefrigerantNumbers[] = {
    {"R50", "Methane"},     {"R170", "Ethane"},    {"RE170", "DME"},       {"R290", "Propane"},
    {"R600", "Butane"},     {"R600a", "Isobutan"}, {"R601", "Pentane"},    {"R601a", "IPentane"},
    {"R702", "Hydrogen"},   {"R702p", "ParaHyd"},  {"R704", "Helium"},     {"R717", "Ammonia"},
    {"R718", "Water"},      {"R720", "Neon"},      {"R728", "Nitrogen"},   {"R729", "Air"},
    {"R732", "Oxygen"},     {"R740", "Argon"},     {"R744", "CO2"},        {"R744a", "N2O"},
    {"R764", "SO2"},        {"R1150", "Ethylene"}, {"R1270", "Propylen"},  {"RC318", "RC318"},
    {"R507", "R507A"},      {"R1234ze(E)", "R1234ze"}, {"R1233zd(E)", "R1233zd"},
};

// Compares whole names without regard to case: "r600A" gives "Isobutan", while "R134a" has no row
// and comes back unchanged. Both "E170" and "RE170" lead to "DME".
std::string RefpropFileName(const std::string& Name) {
  for (const auto& pair : FluidFileNames)
    if (SameText(Name, pair.Number))
      return pair.File;
  return Name;
}

// The reverse lookup for GetRefrigerantList. "DME" gives "RE170" alone, so the two tables are no
// exact mirror of each other. No value means that the caller has to judge the file name itself.
std::optional<std::string> RefpropNumberOfFile(const std::string& FileName) {
  for (const auto& pair : RefrigerantNumbers)
    if (SameText(FileName, pair.File))
      return std::string(pair.Number);
  return std::nullopt;
}

// The entry of Folder named Name. The library's files come from a system that ignores the case
// of names ("FLUIDS/R134A.FLD"), so an entry that differs only in case is taken when there is
// no exact one. Empty when there is neither.
std::string FindEntryIgnoringCase(const std::string& Folder, const std::string& Name) {
  namespace fs = std::filesystem;
  // The error-code overloads keep a missing or unreadable folder from throwing; the listing then
  // ends at once and the result is empty.
  std::error_code ec;
  // The exact name is tried first, which spares listing the folder in the usual case.
  const fs::path exact = fs::path(Folder) / Name;
  if (fs::exists(exact, ec))
    return Name;
  std::string found;
  for (fs::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // The first in name order, so that the choice does not depend on the folder's listing order.
    if (SameText(entry, Name) && (found.empty() || entry < found))
      found = entry;
  }
  return found;
}

// Folder + the entry named Name (see FindEntryIgnoringCase), or Folder + Name when there is none.
std::string EntryPath(const std::string& Folder, const std::string& Name) {
  // Falling back to Name keeps a complete path even when nothing exists there, so the later lookup
  // or the library reports the failure. Folder must already end in a delimiter because the parts
  // are simply joined.
  const std::string entry = FindEntryIgnoringCase(Folder, Name);
  return Folder + (entry.empty() ? Name : entry);
}

} // namespace

// The index is not range-checked; Entry must be one of the enumerators.
const char* RefpropEntryName(TRefpropEntry Entry) { return RefpropEntryNames[static_cast<std::size_t>(Entry)]; }

// One path shared by the whole process and handed out by reference so that callers can set it. It
// is read by LoadEquations without an argument, so a change affects the next such load and not a
// library already bound. Empty stands for the program folder.
std::string& RefpropPath() {
  static std::string path;
  return path;
}

// Carries a flash result to StoreFlash in mixed units: P is already in Pa because the callers fill
// it in themselves, while densities are in mol/L and energies, entropies and heat capacities are
// molar. StoreFlash converts the molar values before they enter the cache.
struct TRefpropEquations::TFlashResult {
  double T = 0.0;
  double P = 0.0;
  double D = 0.0;
  double Dl = 0.0;
  double Dv = 0.0;
  // Vapour fraction in moles, unless MassQuality is set. Values beyond 0..1 mark a single phase,
  // so it must not be clamped before StoreFlash has derived FTwoPhase from it.
  double Q = 0.0;
  double E = 0.0;
  double H = 0.0;
  double S = 0.0;
  double Cv = 0.0;
  double Cp = 0.0;
  double W = 0.0;
  TCompositionArray X{};
  TCompositionArray Y{};
  // The quality given to the flash as a mass fraction (no conversion needed).
  bool MassQuality = false;
};

// A failed load does not throw. The object stays usable, and the first query that passes Ready
// tries to load again.
TRefpropEquations::TRefpropEquations() { FLoaded = LoadEquations(); }

// The path given here is used for this load only; a later retry by Ready goes back to
// RefpropPath() or the program folder.
TRefpropEquations::TRefpropEquations(const std::string& ARefpropPath) { FLoaded = LoadEquations(ARefpropPath); }

TRefpropEquations::~TRefpropEquations() = default;

// FLibrary and FLoaded change together: SetRNumber and the fluid list test the pointer, Ready
// tests the flag.
void TRefpropEquations::UnloadLibrary() {
  FLibrary.reset();
  FLoaded = false;
}

bool TRefpropEquations::LoadEquations() {
  const std::string& path = RefpropPath();
  return LoadEquations(path.empty() ? GetProgramFolder() : path);
}

// The old library goes first, so a failed load leaves the calculator without one instead of with
// the previous one. Success does not select a refrigerant: the caller has to run SetRNumber, as
// Ready does.
bool TRefpropEquations::LoadEquations(const std::string& ARefpropPath) {
  UnloadLibrary();
  // Whatever was set up belongs to the library that is gone; the next selection runs in full.
  FRNumber.clear();
  // Blocks property queries until a selection succeeds, since the new library has no fluid set up
  // yet.
  FInvalidRNum = true;
  ClearCache(0.0);

  const std::string folder = IncludeTrailingPathDelimiter(ARefpropPath);
  // Set before binding, so that after a failure it still tells which file was tried.
  FDllFileName = folder + RefpropLibraryFileName;
  // An incomplete or outdated library is not used at all.
  auto library = TBoundLibrary::Bind(FDllFileName, RefpropEntryNames);
  if (!library)
    return false;
  FLibrary = std::move(library);
  // The fluid folder has to be resolved before the coefficient file below, which is looked up
  // inside it. These paths keep their old values when binding fails, but they are used only while
  // FLibrary is set.
  FFluidPath = IncludeTrailingPathDelimiter(EntryPath(folder, RefpropFluidFolderName));
  FMixturePath = IncludeTrailingPathDelimiter(EntryPath(folder, RefpropMixtureFolderName));
  FMixtureCoefFile = EntryPath(FFluidPath, RefpropMixtureCoefFileName);
  FLoaded = true;
  return true;
}

// The gate in front of the property queries. Without a library it loads one and selects the former
// refrigerant again, without telling any listener. True means that a fluid is set up and its molar
// mass is known; on false the callers return UndefinedValue straight away.
bool TRefpropEquations::Ready() {
  if (!FLoaded) {
    // Copied because LoadEquations clears FRNumber.
    const std::string name = FRNumber;
    // Has to be set before the selection below, as SetUpFluid hands the reference state to the
    // library.
    FReferenceState = TrpReferenceState::rsDEF;
    if (!LoadEquations())
      return false;
    if (!name.empty())
      SetRNumber(name, nullptr, nullptr);
  }
  return !FInvalidRNum;
}

// ---- selection ----

void TRefpropEquations::SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                                   const TOnRefrigerantChanged& OnAfterChange) {
  // Every query of a wrapper selects its refrigerant first: an unchanged name must cost nothing.
  if (Value == FRNumber || SameText(Value, FRNumber)) {
    // The caller's latest spelling is kept: "r134A" after "R134a" changes FRNumber but runs no
    // setup and calls no listener. Selecting a name again that was found invalid does not retry it
    // either; FInvalidRNum stays as it was.
    FRNumber = Value;
    FErr = false;
    return;
  }
  // Called while FRNumber still holds the old name. The listener at the end sees the new one and
  // is called for a failed selection as well.
  if (OnBeforeChange)
    OnBeforeChange(this, FRNumber);
  FErr = false;
  FRNumber = Value;
  // Lifted before the setup because ReadFluidData asks for dew pressures and a volume through the
  // public queries, and Ready would refuse them otherwise. Each failing branch below sets it again
  // through MarkInvalid.
  FInvalidRNum = false;
  // The state computed last belongs to the refrigerant before; the same inputs must reach the
  // library for this one.
  ClearCache(0.0);

  const std::string fileName = RefpropFileName(Value);
  std::string file;
  bool mixture = false;
  // A name that IsSafeFileName turns down is never looked up and ends as a fluid file that was not
  // found.
  if (FLibrary && IsSafeFileName(fileName)) {
    // The order is the preference: a .fld file wins over a predefined mixture, and a .ppf file is
    // taken only when neither exists. With both R404A.mix and R404A.ppf present, "R404A" is
    // therefore set up as a mixture. Folder is a reference to a member, so the paths are not
    // copied.
    const struct {
      const std::string& Folder;
      const char* Extension;
      bool Mixture;
    } places[] = {{FFluidPath, ".fld", false}, {FMixturePath, ".mix", true}, {FFluidPath, ".ppf", false}};
    for (const auto& place : places) {
      const std::string entry = FindEntryIgnoringCase(place.Folder, fileName + place.Extension);
      if (!entry.empty()) {
        file = place.Folder + entry;
        mixture = place.Mixture;
        break;
      }
    }
  }

  // The first cause that applies gives the message. After a failed SetUpFluid the text is passed
  // empty, so that the message it has just stored survives.
  if (!FLibrary)
    MarkInvalid("RefProp library not loaded");
  else if (file.empty())
    MarkInvalid("RefProp fluid file not found");
  else if (!SetUpFluid(file, mixture))
    MarkInvalid("");
  else {
    // May itself declare the fluid invalid when the molar mass is unusable. Clearing FErr
    // afterwards does not undo that, because Ready looks at FInvalidRNum.
    ReadFluidData();
    // Failures while the range was read belong to the selection, not to the caller's next query.
    FErr = false;
  }
  if (OnAfterChange)
    OnAfterChange(this, FRNumber);
}

// Ends a selection that failed. It does not touch the library or the stored composition; the flag
// alone keeps them from being used.
void TRefpropEquations::MarkInvalid(const std::string& Text) {
  FInvalidRNum = true;
  FErr = true;
  // An empty Text leaves the message stored earlier in place.
  if (!Text.empty())
    FLastErrStr = Text;
  // Nothing of another refrigerant may pass for this one's data.
  FPCK = FTCK = FDCK = FVCK = FMolarMass = FMolarMassKg = UndefinedValue;
  FPMin = FPMax = FTMin = FTMax = FVMin = FVMax = FTriplePoint = UndefinedValue;
}

// Hands the chosen file to the library, SETMIXdll for a mixture and SETUPdll for a single fluid,
// and keeps the composition that later calls need. FMoleFractions changes only on success.
bool TRefpropEquations::SetUpFluid(const std::string& FileName, bool Mixture) {
  // The limit depends on the argument that carries the name: a mixture file travels in a text of
  // 255 characters, a fluid file in the list of 10000.
  if (FMixtureCoefFile.size() > FileNameLength || FileName.size() > (Mixture ? FileNameLength : FileListLength)) {
    // The library would read a cut name, and maybe another file.
    FLastErr = 1;
    FLastErrStr = "RefProp file name too long: " + (FMixtureCoefFile.size() > FileNameLength ? FMixtureCoefFile : FileName);
    return false;
  }
  // The library takes non-const character pointers, so it gets writable copies and never the
  // members themselves.
  auto hfmix = TextBuffer(FMixtureCoefFile, FileNameLength);
  auto hrf = TextBuffer(ReferenceStateCode(FReferenceState), ReferenceStateLength);
  auto hfiles = TextBuffer(Mixture ? std::string() : FileName, FileListLength);
  // One character longer than the length told to the library, so the last zero stays behind the
  // text even when the message fills all 255 characters.
  char herr[ErrorTextLength + 1] = {};
  RInt ierr = 0;
  TCompositionArray x{};
  // Input for SETUPdll, which is told to set up one component, but output of SETMIXdll, which also
  // fills x with the mole fractions.
  RInt count = 1;
  {
    // The block ends the scope object right after the library call, before results are judged.
    // Every library call in this code is wrapped the same way.
    TFloatFlagsScope scope;
    if (Mixture) {
      auto hmxnme = TextBuffer(FileName, FileNameLength);
      // The hidden lengths follow the last regular argument in the order of the text arguments.
      // Here the fluid list is the fourth text, in SETUPdll it is the first, so the two length
      // lists are not interchangeable.
      FLibrary->Entry<TSetmixFn>(TRefpropEntry::SETMIXdll)(hmxnme.data(), hfmix.data(), hrf.data(), &count,
                                                          hfiles.data(), x.data(), &ierr, herr, FileNameLength,
                                                          FileNameLength, ReferenceStateLength, FileListLength,
                                                          ErrorTextLength);
    } else {
      FLibrary->Entry<TSetupFn>(TRefpropEntry::SETUPdll)(&count, hfiles.data(), hfmix.data(), hrf.data(), &ierr, herr,
                                                        FileListLength, FileNameLength, ReferenceStateLength,
                                                        ErrorTextLength);
      // SETUPdll returns no composition; a single fluid is a mole fraction of 1 in the first
      // place.
      x[0] = 1.0;
    }
  }
  if (Failed(ierr, herr))
    return false;
  // The library reported success here, so the error code has to be set by hand. The range check
  // keeps a count that does not fit the component limit from being stored.
  if (count < 1 || count > RefpropMaxComponents) {
    FLastErr = 1;
    FLastErrStr = "RefProp mixture without usable components: " + FileName;
    return false;
  }
  FNumComponents = count;
  FMoleFractions = x;
  return true;
}

// The order matters: the molar mass comes first because the conversions need it, then critical
// data and limits, then the dew-pressure search that starts from them, and finally the largest
// volume. Apart from the molar mass, a value that cannot be read becomes UndefinedValue and the
// rest is still read.
void TRefpropEquations::ReadFluidData() {
  double wm = 0.0;
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TWmolFn>(TRefpropEntry::WMOLdll)(FMoleFractions.data(), &wm);
  }
  if (!(std::isfinite(wm) && wm > 0.0)) {
    // Without a molar mass no quantity can be converted.
    MarkInvalid("RefProp fluid without molar mass");
    return;
  }
  FMolarMass = wm;
  // In kg/mol, the divisor that turns J/mol into J/kg: at 44 kg/kmol it is 0.044, and 22000 J/mol
  // become 500000 J/kg.
  FMolarMassKg = wm / 1000.0;

  double tc = 0.0, pc = 0.0, Dc = 0.0;
  char herr[ErrorTextLength + 1] = {};
  RInt ierr = 0;
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TCritpFn>(TRefpropEntry::CRITPdll)(FMoleFractions.data(), &tc, &pc, &Dc, &ierr, herr,
                                                       ErrorTextLength);
  }
  // Failed lets warnings through, so critical data that come with a negative code are still used.
  const bool critical = !Failed(ierr, herr);
  FTCK = critical ? Checked(tc) : UndefinedValue;
  FPCK = critical ? Checked(pc * 1000.0) : UndefinedValue;
  // mol/L times kg/kmol gives kg/m3, for example 10 mol/L at 44 kg/kmol gives 440 kg/m3. The test
  // for a positive density protects the reciprocal taken for FVCK.
  FDCK = critical && Dc > 0.0 ? Checked(Dc * FMolarMass) : UndefinedValue;
  FVCK = IsDefined(FDCK) ? 1.0 / FDCK : UndefinedValue;

  char htyp[] = "EOS";
  double t = 273.15, D = 0.0, p = 0.0, tmin = 0.0, tmax = 0.0, Dmax = 0.0, pmax = 0.0;
  // Both variables were used by the previous call; a left-over code or text must not be taken for
  // an answer of LIMITXdll.
  ierr = 0;
  herr[0] = '\0';
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TLimitxFn>(TRefpropEntry::LIMITXdll)(htyp, &t, &D, &p, FMoleFractions.data(), &tmin, &tmax, &Dmax,
                                                         &pmax, &ierr, herr, ReferenceStateLength, ErrorTextLength);
  }
  const bool limits = !Failed(ierr, herr);
  FTMin = limits ? Checked(tmin) : UndefinedValue;
  FTMax = limits ? Checked(tmax) : UndefinedValue;
  FPMax = limits ? Checked(pmax * 1000.0) : UndefinedValue;
  // The greatest density the library allows is the smallest specific volume.
  FVMin = limits ? VolumeOf(Dmax) : UndefinedValue;

  // Only the first component is asked, so for a mixture the triple point, and the lower limit
  // raised to it below, are those of its first component.
  RInt component = 1;
  double wmm = 0.0, ttrp = 0.0, tnbpt = 0.0, tci = 0.0, pci = 0.0, Dci = 0.0, Zc = 0.0, acf = 0.0, dip = 0.0,
         Rgas = 0.0;
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TInfoFn>(TRefpropEntry::INFOdll)(&component, &wmm, &ttrp, &tnbpt, &tci, &pci, &Dci, &Zc, &acf,
                                                     &dip, &Rgas);
  }
  // INFOdll has no error code; checking the value is the only test there is.
  FTriplePoint = Checked(ttrp);
  if (IsDefined(FTMin) && IsDefined(FTriplePoint) && FTMin < FTriplePoint)
    FTMin = FTriplePoint;
  FindLowestSaturation();
  // The largest volume belongs to the highest temperature and the lowest pressure, so this has to
  // follow the search, which sets FPMin. If either is undefined, VTP answers UndefinedValue.
  FVMax = VTP(FTMax, FPMin, 1);
}

// Raises FTMin until the library gives a dew pressure and keeps that pressure as FPMin. If the
// limit is 200 K and 203 K is the first temperature with an answer, it asks at 200, 201, 202 and
// 203 K and leaves FTMin at 203 K.
void TRefpropEquations::FindLowestSaturation() {
  const double start = FTMin;
  FPMin = PDewT(FTMin);
  // An undefined start skips the loop, as stepping up from the marker would give meaningless
  // temperatures. Each temperature is computed from start, so rounding does not add up over the
  // steps.
  for (int step = 1; !IsDefined(FPMin) && IsDefined(start) && step <= DewSearchMaxSteps; ++step) {
    const double T = start + step * DewSearchStep;
    // Above the critical temperature no dew point exists, so going on would only repeat failing
    // calls.
    if (IsDefined(FTCK) && T > FTCK)
      break;
    FTMin = T;
    FPMin = PDewT(FTMin);
  }
  if (!IsDefined(FPMin)) {
    // No dew pressure anywhere below the critical point: the range is unknown.
    FTMin = start;
    // FTMin returns to the library's own limit instead of staying at the last temperature tried.
    FPMin = UndefinedValue;
  }
}

// ---- errors ----

bool TRefpropEquations::Failed(std::int32_t ErrorCode, const char* ErrorText) {
  // The code is stored even when it is zero or a warning. Only a positive one counts as failure,
  // so results that come with a negative code are used.
  FLastErr = ErrorCode;
  // Success does not clear FErr: an earlier error stays visible until SetRNumber or StateTV resets
  // it.
  if (ErrorCode <= 0)
    return false;
  FErr = true;
  // The length is bounded because the text need not be zero-terminated within its 255 characters.
  // Padding is trimmed later, in GetLastErrStr.
  FLastErrStr.assign(ErrorText, ::strnlen(ErrorText, ErrorTextLength));
  return true;
}

// Returns the marker so that callers can record the error and leave in one statement. A positive
// code from the library is kept; otherwise 1 stands for an error found here.
double TRefpropEquations::Fail() {
  FErr = true;
  if (FLastErr <= 0)
    FLastErr = 1;
  return UndefinedValue;
}

// Treats the marker, NaN and infinity alike, so that none of them reaches the library. It records
// nothing; the callers add Fail().
bool TRefpropEquations::Missing(std::initializer_list<double> Inputs) {
  for (double input : Inputs)
    if (!IsDefined(input) || !std::isfinite(input))
      return true;
  return false;
}

// Passes a usable value through unchanged and otherwise records an error, so calling it has a side
// effect even when the result is dropped.
double TRefpropEquations::Checked(double Value) {
  if (!std::isfinite(Value) || !IsDefined(Value))
    return Fail();
  return Value;
}

// Reading the message also clears it: a second call returns an empty text, while FErr and FLastErr
// stay as they are.
std::string TRefpropEquations::GetLastErrStr() {
  std::string text = Trim(FLastErrStr);
  FLastErrStr.clear();
  return text;
}

// ---- units ----

double TRefpropEquations::VolumeOf(double D) const {
  // The library's mol/L times kg/kmol is kg/m3, so 2 mol/L at 44 kg/kmol is 88 kg/m3, or about
  // 0.01136 m3/kg. Zero, negative or non-finite densities give the marker without recording an
  // error; that is left to the caller.
  if (!(std::isfinite(D) && D > 0.0) || !IsDefined(FMolarMass))
    return UndefinedValue;
  return 1.0 / (D * FMolarMass);
}

// The inverse of VolumeOf, with the same rules for unusable input. A round trip can change the
// last digits, which is why FlashPV stores the volume it was given.
double TRefpropEquations::DensityOf(double V) const {
  if (!(std::isfinite(V) && V > 0.0) || !IsDefined(FMolarMass))
    return UndefinedValue;
  return 1.0 / V / FMolarMass;
}

// ---- limits ----

double TRefpropEquations::PCK() { return FPCK; }
// The limits are plain fields filled at selection. Reading one does not pass Ready, so it never
// loads the library, and after a failed selection it gives UndefinedValue.
double TRefpropEquations::TCK() { return FTCK; }
double TRefpropEquations::VCK() { return FVCK; }
double TRefpropEquations::DCK() { return FDCK; }
double TRefpropEquations::TriplePoint() { return FTriplePoint; }
double TRefpropEquations::PMin() { return FPMin; }
double TRefpropEquations::PMax() { return FPMax; }
double TRefpropEquations::TMin() { return FTMin; }
double TRefpropEquations::TMax() { return FTMax; }
double TRefpropEquations::VMin() { return FVMin; }
double TRefpropEquations::VMax() { return FVMax; }
double TRefpropEquations::MolarMass() { return FMolarMass; }

// ---- saturation ----

bool TRefpropEquations::Saturation(TRefpropEntry Entry, double In, std::int32_t Kph, double& Out, double& Dl,
                                   double& Dv) {
  // Set first so that each early exit leaves all three outputs undefined.
  Out = Dl = Dv = UndefinedValue;
  if (!Ready())
    return false;
  if (Missing({In})) {
    Fail();
    return false;
  }
  // SATTdll takes a temperature and gives the pressure; SATPdll the other way round (in kPa).
  const bool ofT = Entry == TRefpropEntry::SATTdll;
  // Pressures go in as kPa, so 500000 Pa become 500; temperatures need no conversion.
  double in = ofT ? In : In / 1000.0, out = 0.0, dl = 0.0, dv = 0.0;
  TCompositionArray xliq{}, xvap{};
  RInt kph = Kph, ierr = 0;
  char herr[ErrorTextLength + 1] = {};
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TSatFn>(Entry)(&in, FMoleFractions.data(), &kph, &out, &dl, &dv, xliq.data(), xvap.data(), &ierr,
                                   herr, ErrorTextLength);
  }
  if (Failed(ierr, herr))
    return false;
  Out = Checked(ofT ? out * 1000.0 : out);
  // Both densities stay in mol/L and are not checked here. VolumeOf, EnthalpyTD and EntropyTD each
  // reject one that is not positive.
  Dl = dl;
  Dv = dv;
  return IsDefined(Out);
}

// Expects a fluid that is set up: it does not call Ready itself and relies on Saturation having
// done so. D is the molar density exactly as the library gave it.
double TRefpropEquations::EnthalpyTD(double T, double D) {
  if (!(std::isfinite(D) && D > 0.0))
    return Fail();
  double t = T, d = D, h = 0.0;
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TOfTDFn>(TRefpropEntry::ENTHALdll)(&t, &d, FMoleFractions.data(), &h);
  }
  return Checked(h / FMolarMassKg);
}

// Works like EnthalpyTD, from J/(mol K) to J/(kg K).
double TRefpropEquations::EntropyTD(double T, double D) {
  if (!(std::isfinite(D) && D > 0.0))
    return Fail();
  double t = T, d = D, s = 0.0;
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TOfTDFn>(TRefpropEntry::ENTROdll)(&t, &d, FMoleFractions.data(), &s);
  }
  return Checked(s / FMolarMassKg);
}

// The common path of the saturation queries: one call finds the saturated state, and for enthalpy
// or entropy a second one evaluates the equation of state at the temperature and density found.
// The answers are not cached, and a state kept from an earlier flash is left alone.
double TRefpropEquations::SaturatedProperty(TRefpropEntry Entry, double In, std::int32_t Kph, TSaturated What) {
  double out, Dl, Dv;
  if (!Saturation(Entry, In, Kph, out, Dl, Dv))
    return UndefinedValue;
  // The phase of the side asked for has the fluid's own composition.
  const double D = Kph == BubbleSide ? Dl : Dv;
  // Whichever way the saturation call went, this is the temperature: the input of SATTdll or the
  // output of SATPdll.
  const double T = Entry == TRefpropEntry::SATTdll ? In : out;
  switch (What) {
  case TSaturated::Volume: {
    const double V = VolumeOf(D);
    // VolumeOf does not report its failure, so the error is recorded here.
    return IsDefined(V) ? V : Fail();
  }
  case TSaturated::Enthalpy:
    return EnthalpyTD(T, D);
  case TSaturated::Entropy:
    return EntropyTD(T, D);
  // The saturation value itself is wanted, which is the pressure for SATTdll and the temperature
  // for SATPdll.
  case TSaturated::State:
    break;
  }
  return out;
}

// Queries by pressure use SATPdll, those by temperature SATTdll. DewSide selects the saturated
// vapour.
double TRefpropEquations::TDewP(double P) {
  return SaturatedProperty(TRefpropEntry::SATPdll, P, DewSide, TSaturated::State);
}

double TRefpropEquations::PDewT(double T) {
  return SaturatedProperty(TRefpropEntry::SATTdll, T, DewSide, TSaturated::State);
}

double TRefpropEquations::VDewT(double T) {
  return SaturatedProperty(TRefpropEntry::SATTdll, T, DewSide, TSaturated::Volume);
}

double TRefpropEquations::VDewP(double P) {
  return SaturatedProperty(TRefpropEntry::SATPdll, P, DewSide, TSaturated::Volume);
}

double TRefpropEquations::HDewT(double T) {
  return SaturatedProperty(TRefpropEntry::SATTdll, T, DewSide, TSaturated::Enthalpy);
}

double TRefpropEquations::HDewP(double P) {
  return SaturatedProperty(TRefpropEntry::SATPdll, P, DewSide, TSaturated::Enthalpy);
}

double TRefpropEquations::SDewT(double T) {
  return SaturatedProperty(TRefpropEntry::SATTdll, T, DewSide, TSaturated::Entropy);
}

double TRefpropEquations::SDewP(double P) {
  return SaturatedProperty(TRefpropEntry::SATPdll, P, DewSide, TSaturated::Entropy);
}

// BubbleSide selects the saturated liquid. For a mixture the bubble and dew temperatures at one
// pressure generally differ, so the two sides are no substitutes for each other.
double TRefpropEquations::TBubP(double P) {
  return SaturatedProperty(TRefpropEntry::SATPdll, P, BubbleSide, TSaturated::State);
}

double TRefpropEquations::PBubT(double T) {
  return SaturatedProperty(TRefpropEntry::SATTdll, T, BubbleSide, TSaturated::State);
}

double TRefpropEquations::VBubT(double T) {
  return SaturatedProperty(TRefpropEntry::SATTdll, T, BubbleSide, TSaturated::Volume);
}

double TRefpropEquations::VBubP(double P) {
  return SaturatedProperty(TRefpropEntry::SATPdll, P, BubbleSide, TSaturated::Volume);
}

double TRefpropEquations::HBubT(double T) {
  return SaturatedProperty(TRefpropEntry::SATTdll, T, BubbleSide, TSaturated::Enthalpy);
}

double TRefpropEquations::HBubP(double P) {
  return SaturatedProperty(TRefpropEntry::SATPdll, P, BubbleSide, TSaturated::Enthalpy);
}

double TRefpropEquations::SBubT(double T) {
  return SaturatedProperty(TRefpropEntry::SATTdll, T, BubbleSide, TSaturated::Entropy);
}

double TRefpropEquations::SBubP(double P) {
  return SaturatedProperty(TRefpropEntry::SATPdll, P, BubbleSide, TSaturated::Entropy);
}

// ---- the state cache and the flashes ----

void TRefpropEquations::ClearCache(double Value) {
  // Value only fills the numbers, 0 for a plain reset and the marker after a failed flash. What
  // makes the cache invalid is FCached, so a query for a state of zeros cannot match by accident.
  FT = FP = FV = FH = FS = FX = FCv = FCp = FW = FE = Value;
  FCached = TCached::Nothing;
  FTwoPhase = false;
  FKnownP = FKnownH = FKnownS = false;
}

void TRefpropEquations::InitInput() { ClearCache(0.0); }

// Accepts only a state stored by a complete flash, because a T,V state may hold just one property.
// Since the caller names the two fields to compare, a state from one flash also serves other input
// pairs: after TPH, VTP with the resulting temperature and the same pressure needs no library
// call.
bool TRefpropEquations::FlashCached(double CachedA, double A, double CachedB, double B) const {
  return FCached == TCached::Flash && SameValue(CachedA, A) && SameValue(CachedB, B);
}

// The one place where a flash enters the cache. It converts the quality and units, checks
// everything first and then stores all fields, so a failure never leaves a half-filled state
// behind.
bool TRefpropEquations::StoreFlash(bool FlashFailed, const TFlashResult& R) {
  double qkg = R.Q;
  // A quality by mass differs from one by moles when the phases differ in molar mass: 0.5 by moles
  // with 100 kg/kmol in the liquid and 50 in the vapour is 25 / 75, about 0.33 by mass. After a
  // failed flash the compositions mean nothing, so nothing is converted.
  if (!FlashFailed && !R.MassQuality) {
    // The library's quality is molar (and beyond 0..1 for a single phase).
    double qmol = std::clamp(R.Q, 0.0, 1.0);
    TCompositionArray xl = R.X, xv = R.Y, xlkg{}, xvkg{};
    double wliq = 0.0, wvap = 0.0;
    RInt ierr = 0;
    char herr[ErrorTextLength + 1] = {};
    {
      TFloatFlagsScope scope;
      FLibrary->Entry<TQmassFn>(TRefpropEntry::QMASSdll)(&qmol, xl.data(), xv.data(), &qkg, xlkg.data(), xvkg.data(),
                                                         &wliq, &wvap, &ierr, herr, ErrorTextLength);
    }
    // A failed conversion counts as a failed flash, since the state would lack its quality.
    FlashFailed = Failed(ierr, herr);
  }
  const double V = VolumeOf(R.D);
  const double values[] = {R.T, R.P, V, R.H, R.S, qkg, R.Cv, R.Cp, R.W, R.E};
  // One non-finite value rejects the whole state, because later queries read any field of it
  // without a further check.
  const bool usable = std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); }) &&
                      IsDefined(V);
  if (FlashFailed || !usable) {
    // The previous state is dropped too, so a failed flash never leaves older values to be
    // returned.
    ClearCache(UndefinedValue);
    Fail();
    return false;
  }
  FT = R.T;
  FP = R.P;
  FV = V;
  FH = R.H / FMolarMassKg;
  FS = R.S / FMolarMassKg;
  // A subcooled liquid is kept as 0 and a superheated vapour as 1.
  FX = std::clamp(qkg, 0.0, 1.0);
  FCv = R.Cv / FMolarMassKg;
  FCp = R.Cp / FMolarMassKg;
  FW = R.W;
  FE = R.E / FMolarMassKg;
  FCached = TCached::Flash;
  // Taken from the unclamped quality: with R.Q at -0.2, FX is 0 but the state is not two-phase.
  // HPX needs this to tell a subcooled liquid from a saturated one.
  FTwoPhase = R.Q >= 0.0 && R.Q <= 1.0;
  FKnownP = FKnownH = FKnownS = false;
  return true;
}

// A and B arrive in the library's units. The callers have already put their inputs into R, because
// the library returns only the other quantities.
bool TRefpropEquations::RunFlash(TRefpropEntry Entry, double A, double B, TFlashResult& R) {
  double a = A, b = B;
  RInt ierr = 0;
  char herr[ErrorTextLength + 1] = {};
  const auto flash = FLibrary->Entry<TFlashFn>(Entry);
  {
    TFloatFlagsScope scope;
    // All four routines share one pointer signature, so the compiler cannot notice outputs in the
    // wrong order; the branches have to match the order of each routine.
    if (Entry == TRefpropEntry::TPFLSHdll || Entry == TRefpropEntry::PDFLSHdll)
      // Their first output is the density (TP) or the temperature (PD), then the same list.
      flash(&a, &b, FMoleFractions.data(), Entry == TRefpropEntry::TPFLSHdll ? &R.D : &R.T, &R.Dl, &R.Dv, R.X.data(),
            R.Y.data(), &R.Q, &R.E, &R.H, &R.S, &R.Cv, &R.Cp, &R.W, &ierr, herr, ErrorTextLength);
    else
      // PH gives the entropy, PS the enthalpy in the same place.
      flash(&a, &b, FMoleFractions.data(), &R.T, &R.D, &R.Dl, &R.Dv, R.X.data(), R.Y.data(), &R.Q, &R.E,
            Entry == TRefpropEntry::PHFLSHdll ? &R.S : &R.H, &R.Cv, &R.Cp, &R.W, &ierr, herr, ErrorTextLength);
  }
  return StoreFlash(Failed(ierr, herr), R);
}

// r.P stays in Pa for the cache while the call gets kPa.
bool TRefpropEquations::FlashTP(double T, double P) {
  TFlashResult r;
  r.T = T;
  r.P = P;
  return RunFlash(TRefpropEntry::TPFLSHdll, T, P / 1000.0, r);
}

bool TRefpropEquations::FlashPV(double P, double V) {
  TFlashResult r;
  r.P = P;
  r.D = DensityOf(V);
  if (!RunFlash(TRefpropEntry::PDFLSHdll, P / 1000.0, r.D, r))
    return false;
  // The exact input replaces the value that went through the density and back, so that the same
  // question finds the cached state again.
  FV = V;
  return true;
}

bool TRefpropEquations::FlashPH(double P, double H) {
  TFlashResult r;
  r.P = P;
  r.H = H * FMolarMassKg;
  if (!RunFlash(TRefpropEntry::PHFLSHdll, P / 1000.0, r.H, r))
    return false;
  // Restores the exact input after the conversion to J/mol and back, as FlashPV does for the
  // volume.
  FH = H;
  return true;
}

bool TRefpropEquations::FlashPS(double P, double S) {
  TFlashResult r;
  r.P = P;
  r.S = S * FMolarMassKg;
  if (!RunFlash(TRefpropEntry::PSFLSHdll, P / 1000.0, r.S, r))
    return false;
  FS = S;
  return true;
}

// Has its own call because PQFLSHdll takes the extra argument kq and gives no quality back.
bool TRefpropEquations::FlashPQ(double P, double X) {
  TFlashResult r;
  double p = P / 1000.0, q = X;
  RInt kq = MassBasedQuality, ierr = 0;
  char herr[ErrorTextLength + 1] = {};
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TPQFlashFn>(TRefpropEntry::PQFLSHdll)(&p, &q, FMoleFractions.data(), &kq, &r.T, &r.D, &r.Dl,
                                                          &r.Dv, r.X.data(), r.Y.data(), &r.E, &r.H, &r.S, &r.Cv,
                                                          &r.Cp, &r.W, &ierr, herr, ErrorTextLength);
  }
  // The inputs complete the result by hand. With MassQuality set, StoreFlash takes X as it is and
  // skips QMASSdll.
  r.P = P;
  r.Q = X;
  r.MassQuality = true;
  return StoreFlash(Failed(ierr, herr), r);
}

// The pattern of the state queries: check the selection, then the inputs, then the cache, and only
// then flash. A failed flash has already recorded its error, so only the marker is returned.
double TRefpropEquations::TPV(double P, double V) {
  if (!Ready())
    return UndefinedValue;
  if (Missing({P, V}))
    return Fail();
  if (FlashCached(FP, P, FV, V))
    return FT;
  return FlashPV(P, V) ? FT : UndefinedValue;
}

double TRefpropEquations::TPH(double P, double H) {
  if (!Ready())
    return UndefinedValue;
  if (Missing({P, H}))
    return Fail();
  if (FlashCached(FP, P, FH, H))
    return FT;
  return FlashPH(P, H) ? FT : UndefinedValue;
}

double TRefpropEquations::TPS(double P, double S) {
  if (!Ready())
    return UndefinedValue;
  if (Missing({P, S}))
    return Fail();
  if (FlashCached(FP, P, FS, S))
    return FT;
  return FlashPS(P, S) ? FT : UndefinedValue;
}

// The flash decides on the phase itself; xLiqGas does not influence the result.
double TRefpropEquations::VTP(double T, double P, std::uint8_t xLiqGas) {
  if (!Ready())
    return UndefinedValue;
  if (Missing({T, P}))
    return Fail();
  if (FlashCached(FT, T, FP, P))
    return FV;
  return FlashTP(T, P) ? FV : UndefinedValue;
}

// VTP leaves the complete state of T and P in the cache, whether it was found there or computed,
// so FH belongs to exactly these inputs.
double TRefpropEquations::HTP(double T, double P) { return IsDefined(VTP(T, P, 1)) ? FH : UndefinedValue; }

double TRefpropEquations::STP(double T, double P) { return IsDefined(VTP(T, P, 1)) ? FS : UndefinedValue; }

void TRefpropEquations::TVHP(double H, double P, double& T, double& V) {
  T = V = UndefinedValue;
  if (!Ready())
    return;
  if (Missing({H, P})) {
    Fail();
    return;
  }
  // The flash runs only when the cache has no match. Either way FT and FV then describe the state
  // asked for.
  if (FlashCached(FH, H, FP, P) || FlashPH(P, H)) {
    T = FT;
    V = FV;
  }
}

void TRefpropEquations::TVSP(double S, double P, double& T, double& V) {
  T = V = UndefinedValue;
  if (!Ready())
    return;
  if (Missing({S, P})) {
    Fail();
    return;
  }
  if (FlashCached(FS, S, FP, P) || FlashPS(P, S)) {
    T = FT;
    V = FV;
  }
}

// The vapour mass fraction, which is 0 for a subcooled liquid and 1 for a superheated vapour
// because StoreFlash clamps it.
double TRefpropEquations::XPH(double P, double H) {
  double T, V;
  TVHP(H, P, T, V);
  return IsDefined(T) ? FX : UndefinedValue;
}

double TRefpropEquations::HPX(double P, double X) {
  if (!Ready())
    return UndefinedValue;
  if (Missing({P, X}))
    return Fail();
  // Only a state inside the two-phase region has the quality asked for: the 0 of a subcooled
  // liquid is no saturated liquid.
  if (FTwoPhase && FlashCached(FX, X, FP, P))
    return FH;
  // For X from 0 to 1 the state is stored as two-phase, so the same question, or VPX with the same
  // inputs, is then answered from the cache.
  return FlashPQ(P, X) ? FH : UndefinedValue;
}

double TRefpropEquations::VPX(double P, double X) { return IsDefined(HPX(P, X)) ? FV : UndefinedValue; }

// The common entry check of the routines that take T and V. On success D is the molar density the
// library wants; a volume of zero or less counts as an error.
bool TRefpropEquations::StateTV(double T, double V, double& D, bool NoErrorOfItsOwn) {
  D = UndefinedValue;
  if (!Ready())
    return false;
  D = DensityOf(V);
  if (Missing({T, V}) || !IsDefined(D)) {
    Fail();
    return false;
  }
  // Clearing the old code also matters for Fail, which keeps a positive FLastErr: a bad value
  // found next would otherwise be reported under an older error's number.
  if (NoErrorOfItsOwn) {
    // The routine to come reports no error: none is left from before.
    FLastErr = 0;
    FErr = false;
  }
  return true;
}

// Answers one property at T and V and remembers it in Field. After PTV(300, 0.05), HTV(300, 0.05)
// adds the enthalpy to the same cached state, while a different volume starts a new one.
double TRefpropEquations::PropertyTV(double T, double V, double TRefpropEquations::*Field,
                                     bool TRefpropEquations::*Known, TRefpropEntry Entry, double Factor) {
  if (!Ready())
    return UndefinedValue;
  const bool sameInputs = SameValue(FT, T) && SameValue(FV, V);
  // A flash has filled every field, so its state can answer at once. A T,V state holds only what
  // was asked before, so the Known flag of this property decides.
  if (sameInputs && (FCached == TCached::Flash || (FCached == TCached::TV && this->*Known)))
    return this->*Field;
  double t = T, D, out = 0.0;
  if (!StateTV(T, V, D, true))
    return UndefinedValue;
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TOfTDFn>(Entry)(&t, &D, FMoleFractions.data(), &out);
  }
  // A bad value returns before the cache is touched, so the state kept so far survives.
  const double value = Checked(out * Factor);
  if (!IsDefined(value))
    return value;
  if (!(sameInputs && FCached == TCached::TV)) {
    // Has to come before the assignments below, since it resets T, V and the Known flags.
    ClearCache(0.0);
    FCached = TCached::TV;
    FT = T;
    FV = V;
  }
  this->*Field = value;
  this->*Known = true;
  return value;
}

double TRefpropEquations::PTV(double T, double V) {
  return PropertyTV(T, V, &TRefpropEquations::FP, &TRefpropEquations::FKnownP, TRefpropEntry::PRESSdll, 1000.0);
}

// Ready has to run before the call below, because the factor is computed from FMolarMassKg while
// the arguments are evaluated. If the library were loaded only inside PropertyTV, the factor would
// still come from the old molar mass.
double TRefpropEquations::HTV(double T, double V) {
  if (!Ready())
    return UndefinedValue;
  return PropertyTV(T, V, &TRefpropEquations::FH, &TRefpropEquations::FKnownH, TRefpropEntry::ENTHALdll,
                    1.0 / FMolarMassKg);
}

// Calls Ready first for the same reason as HTV.
double TRefpropEquations::STV(double T, double V) {
  if (!Ready())
    return UndefinedValue;
  return PropertyTV(T, V, &TRefpropEquations::FS, &TRefpropEquations::FKnownS, TRefpropEntry::ENTROdll,
                    1.0 / FMolarMassKg);
}

// ---- heat capacities, speed of sound, transport ----

bool TRefpropEquations::HeatCapacitiesTV(double T, double V, double& Cv, double& Cp) {
  // The two heat capacities come from one call and are returned both or not at all. They are not
  // cached, so asking for cp and then cv calls the library twice.
  Cv = Cp = UndefinedValue;
  double t = T, D, cv = 0.0, cp = 0.0;
  if (!StateTV(T, V, D, true))
    return false;
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TCvcpFn>(TRefpropEntry::CVCPdll)(&t, &D, FMoleFractions.data(), &cv, &cp);
  }
  Cv = Checked(cv / FMolarMassKg);
  Cp = Checked(cp / FMolarMassKg);
  if (!IsDefined(Cv) || !IsDefined(Cp)) {
    Cv = Cp = UndefinedValue;
    return false;
  }
  return true;
}

// Despite its name it holds for any density: CpLiqT passes the volume of the saturated liquid.
double TRefpropEquations::CpGasTV(double T, double V) {
  double cv, cp;
  return HeatCapacitiesTV(T, V, cv, cp) ? cp : UndefinedValue;
}

double TRefpropEquations::CvGasTV(double T, double V) {
  double cv, cp;
  return HeatCapacitiesTV(T, V, cv, cp) ? cv : UndefinedValue;
}

// Needs two steps, a flash for the volume and then the T,V routine. The flash is skipped when its
// state is still cached.
double TRefpropEquations::CpGasTP(double T, double P) {
  const double V = VTP(T, P, 1);
  return IsDefined(V) ? CpGasTV(T, V) : UndefinedValue;
}

double TRefpropEquations::CvGasTP(double T, double P) {
  const double V = VTP(T, P, 1);
  return IsDefined(V) ? CvGasTV(T, V) : UndefinedValue;
}

double TRefpropEquations::CpLiqT(double T) {
  // The isobaric cp of the saturated liquid, as the other calculators answer it. The library's
  // heat capacity along the saturation line (CSATK) is another quantity, which parts from cp'
  // towards the critical point.
  const double V = VBubT(T);
  return IsDefined(V) ? CpGasTV(T, V) : UndefinedValue;
}

double TRefpropEquations::SpeedOfSoundTV(double T, double V) {
  double t = T, D;
  if (!StateTV(T, V, D, true))
    return UndefinedValue;
  double p = 0.0, e = 0.0, h = 0.0, s = 0.0, cv = 0.0, cp = 0.0, w = 0.0, hjt = 0.0;
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TThermFn>(TRefpropEntry::THERMdll)(&t, &D, FMoleFractions.data(), &p, &e, &h, &s, &cv, &cp, &w,
                                                       &hjt);
  }
  // Already in m/s, so no molar mass is involved. The other outputs of THERMdll are dropped and do
  // not enter the cache.
  return Checked(w);
}

double TRefpropEquations::SpeedOfSoundTP(double T, double P) {
  const double V = VTP(T, P, 1);
  return IsDefined(V) ? SpeedOfSoundTV(T, V) : UndefinedValue;
}

double TRefpropEquations::IsentExpTV(double T, double V) {
  double t = T, D;
  if (!StateTV(T, V, D, true))
    return UndefinedValue;
  double xkappa = 0.0, beta = 0.0, xisenk = 0.0, xkt = 0.0, betas = 0.0, bs = 0.0, xkkt = 0.0, thrott = 0.0,
         pint = 0.0, spht = 0.0;
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TTherm3Fn>(TRefpropEntry::THERM3dll)(&t, &D, FMoleFractions.data(), &xkappa, &beta, &xisenk, &xkt,
                                                         &betas, &bs, &xkkt, &thrott, &pint, &spht);
  }
  // The isentropic exponent is the third output of THERM3dll and has no unit, so only its value is
  // checked.
  return Checked(xisenk);
}

double TRefpropEquations::IsentExpTP(double T, double P) {
  const double V = VTP(T, P, 1);
  return IsDefined(V) ? IsentExpTV(T, V) : UndefinedValue;
}

// V lands in the pressure parameter, which does no harm because SpecHeatRatioTP uses neither of
// its arguments.
double TRefpropEquations::SpecHeatRatioTV(double T, double V) { return SpecHeatRatioTP(T, V); }

double TRefpropEquations::SpecHeatRatioTP(double T, double P) {
  // The ratio of the vapour at normal conditions, whatever state is asked about.
  const double v = VTP(SpecHeatRatioT, SpecHeatRatioP, 1);
  if (!IsDefined(v))
    return UndefinedValue;
  double cv, cp;
  if (!HeatCapacitiesTV(SpecHeatRatioT, v, cv, cp))
    return UndefinedValue;
  // Created before the division so that a fault in it is noticed. A cv of zero or below is refused
  // as well, as it would give a ratio without meaning.
  TFloatGuard guard;
  const double ratio = cp / cv;
  if (guard.Faulted({ratio}) || cv <= 0.0) {
    FLastErr = 1;
    return Fail();
  }
  return ratio;
}

// Viscosity and conductivity come from one call, and both must be usable: if one fails, the other
// is not answered either.
bool TRefpropEquations::TransportTV(double T, double V, double& Eta, double& Tcx) {
  Eta = Tcx = UndefinedValue;
  double t = T, D, eta = 0.0, tcx = 0.0;
  // TRNPRPdll reports its own error code, so StateTV does not need to clear the old one.
  if (!StateTV(T, V, D, false))
    return false;
  RInt ierr = 0;
  char herr[ErrorTextLength + 1] = {};
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TTrnprpFn>(TRefpropEntry::TRNPRPdll)(&t, &D, FMoleFractions.data(), &eta, &tcx, &ierr, herr,
                                                         ErrorTextLength);
  }
  if (Failed(ierr, herr))
    return false;
  // The library gives the viscosity in µPa s: 15 becomes 1.5e-5 Pa s. The conductivity is already
  // in W/(m K).
  Eta = Checked(eta / 1e6);
  Tcx = Checked(tcx);
  return IsDefined(Eta) && IsDefined(Tcx);
}

double TRefpropEquations::MuGasTV(double T, double V) {
  double eta, tcx;
  return TransportTV(T, V, eta, tcx) ? eta : UndefinedValue;
}

double TRefpropEquations::CondGasTV(double T, double V) {
  double eta, tcx;
  return TransportTV(T, V, eta, tcx) ? tcx : UndefinedValue;
}

double TRefpropEquations::MuGasTP(double T, double P) {
  const double V = VTP(T, P, 1);
  return IsDefined(V) ? MuGasTV(T, V) : UndefinedValue;
}

double TRefpropEquations::CondGasTP(double T, double P) {
  const double V = VTP(T, P, 1);
  return IsDefined(V) ? CondGasTV(T, V) : UndefinedValue;
}

// The volume of the saturated liquid puts the gas routine on the liquid side, since only T and
// density decide which state is evaluated.
double TRefpropEquations::MuLiqT(double T) {
  const double V = VBubT(T);
  return IsDefined(V) ? MuGasTV(T, V) : UndefinedValue;
}

double TRefpropEquations::CondLiqT(double T) {
  const double V = VBubT(T);
  return IsDefined(V) ? CondGasTV(T, V) : UndefinedValue;
}

// The surface tension at T, already in N/m. It does not pass through the cache.
double TRefpropEquations::SigmaLiqT(double T) {
  if (!Ready())
    return UndefinedValue;
  if (Missing({T}))
    return Fail();
  // A liquid density below zero has the library compute the saturated liquid itself.
  double t = T, rhol = -1.0, sigma = 0.0;
  RInt ierr = 0;
  char herr[ErrorTextLength + 1] = {};
  {
    TFloatFlagsScope scope;
    FLibrary->Entry<TSurftFn>(TRefpropEntry::SURFTdll)(&t, &rhol, FMoleFractions.data(), &sigma, &ierr, herr,
                                                       ErrorTextLength);
  }
  if (Failed(ierr, herr))
    return UndefinedValue;
  return Checked(sigma);
}

// ---- the fluid list ----

void TRefpropEquations::GetRefrigerantList(std::string& AStr) {
  FFindStr.clear();
  // Without the library there are no fluid folders, and nothing to list.
  if (FLibrary) {
    const char separator = ProgramFormatSettings().ListSeparator;
    // Called for each file found; it adds at most one name, and the result grows in the order in
    // which the files arrive.
    const auto take = [&](const std::string&, const TSearchRec& Entry) {
      const std::string name = std::filesystem::path(Entry.Name).stem().string();
      std::optional<std::string> accepted;
      // "Isobutan.fld" is listed as R600a through the table, whereas "R134A.fld" has no row and
      // gets its spelling from RefrigNumberSpelling.
      const std::optional<std::string> number = RefpropNumberOfFile(name);
      // A name the table only spells again (RC318) is no refrigerant number of the table.
      if (number && !SameText(*number, name))
        accepted = number;
      else
        accepted = RefrigNumberSpelling(name);
      // A file whose name leads to no refrigerant number is left out of the list.
      if (!accepted)
        return;
      if (!FFindStr.empty())
        FFindStr += separator;
      FFindStr += *accepted;
    };
    // Fluids come before mixtures. Files ending in .ppf are not listed, although SetRNumber can
    // select them.
    FindFiles(FFluidPath, "*.fld", false, take, nullptr);
    FindFiles(FMixturePath, "*.mix", false, take, nullptr);
  }
  // Always assigned, so without a library the caller gets an empty text and not its old contents.
  AStr = FFindStr;
}

} // namespace fp
