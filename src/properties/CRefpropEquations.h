#pragma once
// The refrigerant property calculator over the REFPROP library, for users who own it and prefer
// its equations of state. The library (librefprop.so) is loaded at run time from the folder the
// user chose (the program folder when none is chosen), with its "Fluids" and "Mixtures" folders
// and the mixture coefficient file "hmx.bnc" beside it. Without the library, or with one that
// lacks an entry point, the calculator is not loaded and the property service keeps every
// wrapper on the default equation set.
//
// The library works in molar units (kPa, mol/L, J/mol, J/(mol K), uPa s); this calculator
// answers in the SI units of the rest of the program and converts on the way in and out. It
// keeps the last state it computed, so that asking the same state again (the volume, then the
// enthalpy of one temperature and pressure) costs no second flash.
//
// The entry points follow the library's Fortran calling convention: every argument by address,
// integers of 32 bits, and the declared length of every text argument appended in order as a
// size_t after the other arguments.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "properties/CRefrigerantEquations.h"
#include "properties/UNumericSolvers.h"

namespace fp {

class TBoundLibrary;

// The library's entry points, in the order the calculator binds them; all are required.
enum class TRefpropEntry {
  SETUPdll,
  SETREFdll,
  SETMIXdll,
  SETMODdll,
  GERG04dll,
  CRITPdll,
  TPRHOdll,
  THERMdll,
  THERM2dll,
  THERM3dll,
  THERM0dll,
  ENTROdll,
  ENTHALdll,
  CVCPdll,
  PRESSdll,
  AGdll,
  DPDDdll,
  DPDD2dll,
  DPDTdll,
  DDDPdll,
  DDDTdll,
  DHD1dll,
  SATTdll,
  SATPdll,
  SATDdll,
  SATHdll,
  SATEdll,
  SATSdll,
  CV2PKdll,
  CSATKdll,
  DPTSATKdll,
  TPFLSHdll,
  TDFLSHdll,
  THFLSHdll,
  TSFLSHdll,
  TEFLSHdll,
  PDFLSHdll,
  PHFLSHdll,
  PSFLSHdll,
  PEFLSHdll,
  HSFLSHdll,
  ESFLSHdll,
  DHFLSHdll,
  DSFLSHdll,
  DEFLSHdll,
  TQFLSHdll,
  PQFLSHdll,
  VIRBdll,
  DBDTdll,
  VIRCdll,
  TRNPRPdll,
  FGCTYdll,
  SURFTdll,
  SURTENdll,
  DIELECdll,
  MELTTdll,
  MELTPdll,
  SUBLTdll,
  SUBLPdll,
  INFOdll,
  WMOLdll,
  XMASSdll,
  XMOLEdll,
  LIMITXdll,
  LIMITKdll,
  QMASSdll,
  QMOLEdll,
  CCRITdll,
  FPVdll
};
inline constexpr int RefpropEntryCount = 69;

// The exported name of an entry point ("SATTdll").
const char* RefpropEntryName(TRefpropEntry Entry);

// File name of the library in its folder, and the folders and file beside it.
inline constexpr const char* RefpropLibraryFileName = "librefprop.so";
inline constexpr const char* RefpropFluidFolderName = "Fluids";
inline constexpr const char* RefpropMixtureFolderName = "Mixtures";
inline constexpr const char* RefpropMixtureCoefFileName = "hmx.bnc";

// The folder of the library as the user chose it; empty means the program folder. The session
// sets it from the preferences.
std::string& RefpropPath();

// The reference state of enthalpy and entropy the library is set up with.
enum class TrpReferenceState { rsDEF, rsNBP, rsASH, rsIIR };

// The most components a fluid of the library may have.
inline constexpr int RefpropMaxComponents = 20;
using TCompositionArray = std::array<double, RefpropMaxComponents>;

class TRefpropEquations : public TRefrigerantEquations {
public:
  // Binds the library of RefpropPath() (the program folder when it is empty).
  TRefpropEquations();
  // Binds the library of the given folder.
  explicit TRefpropEquations(const std::string& ARefpropPath);
  ~TRefpropEquations() override;

  // Binds the library of RefpropPath() (the program folder when it is empty) anew.
  bool LoadEquations();
  // Releases a bound library, then binds the library of the folder. False when the file cannot
  // be loaded or lacks an entry point; nothing stays bound then. A selection made before is
  // forgotten either way.
  bool LoadEquations(const std::string& ARefpropPath);

  // Selects a refrigerant. The current name (letters without regard to case) only takes the new
  // spelling. Another name tells the listeners, forgets the state computed last, finds the
  // fluid file ("<Fluids>/<file>.fld", "<Mixtures>/<file>.mix" or "<Fluids>/<file>.ppf", where
  // the file of a refrigerant number is the library's name of it, "R290" is "Propane") and sets
  // the library up with it; then it reads the critical data and range. A name without a file or
  // one the library refuses is invalid, with the error flag and text set.
  void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                  const TOnRefrigerantChanged& OnAfterChange) override;

  // The error text of the last failed library call, once: reading it clears it.
  std::string GetLastErrStr() override;

  double PCK() override;
  double TCK() override;
  double VCK() override;
  double DCK() override;
  double TriplePoint() override;
  double PMin() override;
  double PMax() override;
  double TMin() override;
  double TMax() override;
  double VMin() override;
  double VMax() override;
  // In g/mol (kg/kmol).
  double MolarMass() override;

  double TDewP(double P) override;
  double PDewT(double T) override;
  double VDewT(double T) override;
  double VDewP(double P) override;
  double HDewT(double T) override;
  double HDewP(double P) override;
  double SDewT(double T) override;
  double SDewP(double P) override;

  double TBubP(double P) override;
  double PBubT(double T) override;
  double VBubT(double T) override;
  double VBubP(double P) override;
  double HBubT(double T) override;
  double HBubP(double P) override;
  double SBubT(double T) override;
  double SBubP(double P) override;

  double TPV(double P, double V) override;
  double TPH(double P, double H) override;
  double TPS(double P, double S) override;
  double PTV(double T, double V) override;
  // The library's flash decides the phase; xLiqGas is not used.
  double VTP(double T, double P, std::uint8_t xLiqGas) override;
  double HTV(double T, double V) override;
  double HTP(double T, double P) override;
  double STV(double T, double V) override;
  double STP(double T, double P) override;

  // X is the vapour mass fraction.
  double HPX(double P, double X) override;
  double VPX(double P, double X) override;
  double XPH(double P, double H) override;

  void TVSP(double S, double P, double& T, double& V) override;
  void TVHP(double H, double P, double& T, double& V) override;

  double CpGasTV(double T, double V) override;
  double CpGasTP(double T, double P) override;
  double CvGasTV(double T, double V) override;
  double CvGasTP(double T, double P) override;
  double CpLiqT(double T) override;
  double SpeedOfSoundTP(double T, double P) override;
  double SpeedOfSoundTV(double T, double V) override;
  double IsentExpTV(double T, double V) override;
  double IsentExpTP(double T, double P) override;
  double SpecHeatRatioTV(double T, double V) override;
  double SpecHeatRatioTP(double T, double P) override;
  double MuGasTV(double T, double V) override;
  double MuGasTP(double T, double P) override;
  double MuLiqT(double T) override;
  double CondGasTV(double T, double V) override;
  double CondGasTP(double T, double P) override;
  double CondLiqT(double T) override;
  double SigmaLiqT(double T) override;

  // The fluids of the "Fluids" folder ("*.fld") and then the mixtures of the "Mixtures" folder
  // ("*.mix"), in the program's spelling: the library's names of refrigerants become their
  // numbers ("Propane" is R290), and of the other files only those named "R" and a digit are
  // taken ("R410a.mix" is R410A, "R1234YF.fld" is R1234yf).
  void GetRefrigerantList(std::string& AStr) override;

  // Forgets the state computed last.
  void InitInput() override;

  TrpReferenceState ReferenceState() const { return FReferenceState; }
  // Takes effect with the next selection of another refrigerant.
  void SetReferenceState(TrpReferenceState Value) { FReferenceState = Value; }
  const std::string& FluidPath() const { return FFluidPath; }
  void SetFluidPath(const std::string& Value) { FFluidPath = Value; }
  const std::string& MixturePath() const { return FMixturePath; }
  void SetMixturePath(const std::string& Value) { FMixturePath = Value; }
  const std::string& MixtureCoefFile() const { return FMixtureCoefFile; }
  void SetMixtureCoefFile(const std::string& Value) { FMixtureCoefFile = Value; }
  // Components of the current fluid and their mole fractions.
  int NumComponents() const { return FNumComponents; }
  const TCompositionArray& MoleFractions() const { return FMoleFractions; }

private:
  // The outputs of one flash in the library's units.
  struct TFlashResult;
  // Which state the cache holds.
  enum class TCached { Nothing, Flash, TV };

  void UnloadLibrary();
  // Binds the library again when none is bound and selects the current name again; true when
  // a library is bound and the current name is valid.
  bool Ready();
  // The library's set-up of the fluid file; false (with the error flag and text) on failure.
  bool SetUpFluid(const std::string& FileName, bool Mixture);
  // The critical data and range of the fluid just set up.
  void ReadFluidData();
  // Raises TMin by 1 K until the dew pressure is known; bounded by the critical temperature.
  void FindLowestSaturation();
  void MarkInvalid(const std::string& Text);

  // Takes the error code and text of a library call; true when it failed.
  bool Failed(std::int32_t ErrorCode, const char* ErrorText);
  // Fails the current query: the error flag and code set, the marker returned.
  double Fail();
  // A missing input makes no library call.
  bool Missing(std::initializer_list<double> Inputs);
  // The library's value, or the marker with the error flag set when it is not a finite number.
  double Checked(double Value);

  // Specific volume of a molar density, and the molar density of a volume.
  double VolumeOf(double D) const;
  double DensityOf(double V) const;

  // The saturation state of a temperature (SATTdll: the pressure) or a pressure (SATPdll: the
  // temperature) on the bubble (Kph 1) or dew (Kph 2) side; false on failure.
  bool Saturation(TRefpropEntry Entry, double In, std::int32_t Kph, double& Out, double& Dl, double& Dv);
  // What a saturation query answers: the other of temperature and pressure, or a property of the
  // phase of its side.
  enum class TSaturated { State, Volume, Enthalpy, Entropy };
  double SaturatedProperty(TRefpropEntry Entry, double In, std::int32_t Kph, TSaturated What);
  // The molar enthalpy and entropy routines at a temperature and molar density, in SI.
  double EnthalpyTD(double T, double D);
  double EntropyTD(double T, double D);

  // True when the cached flash state matches both inputs (A with CachedA, B with CachedB).
  bool FlashCached(double CachedA, double A, double CachedB, double B) const;
  // Stores a flash (its error code and text already taken) in the cache; false when it failed,
  // which leaves the cache holding only markers.
  bool StoreFlash(bool FlashFailed, const TFlashResult& R);
  // One flash of two inputs in the library's units (TPFLSHdll, PDFLSHdll, PHFLSHdll or
  // PSFLSHdll), stored in the cache; R holds the inputs in SI.
  bool RunFlash(TRefpropEntry Entry, double A, double B, TFlashResult& R);
  // The flashes of temperature and pressure, enthalpy and pressure, entropy and pressure,
  // quality and pressure, and pressure and volume; each fills the cache.
  bool FlashTP(double T, double P);
  bool FlashPH(double P, double H);
  bool FlashPS(double P, double S);
  bool FlashPQ(double P, double X);
  bool FlashPV(double P, double V);
  void ClearCache(double Value);
  // The molar density of a state of temperature and volume about to be asked of the library;
  // false (with the error flag) when an input is missing. NoErrorOfItsOwn: the routine reports
  // no error code, so the last one is cleared.
  bool StateTV(double T, double V, double& D, bool NoErrorOfItsOwn);
  // One property of temperature and volume without a flash (PRESSdll, ENTHALdll, ENTROdll):
  // the cached value when it was computed for these inputs.
  double PropertyTV(double T, double V, double TRefpropEquations::*Field, bool TRefpropEquations::*Known,
                    TRefpropEntry Entry, double Factor);
  // cv and cp of temperature and volume.
  bool HeatCapacitiesTV(double T, double V, double& Cv, double& Cp);
  // Viscosity (Pa s) and conductivity of temperature and volume.
  bool TransportTV(double T, double V, double& Eta, double& Tcx);

  std::unique_ptr<TBoundLibrary> FLibrary;
  std::string FFluidPath;
  std::string FMixturePath;
  std::string FMixtureCoefFile;
  double FPMin = UndefinedValue;
  double FPMax = UndefinedValue;
  double FTMin = UndefinedValue;
  double FTMax = UndefinedValue;
  double FVMin = UndefinedValue;
  double FVMax = UndefinedValue;
  double FTriplePoint = UndefinedValue;
  TrpReferenceState FReferenceState = TrpReferenceState::rsDEF;
  std::int32_t FLastErr = 0;
  std::string FLastErrStr;
  int FNumComponents = 0;
  TCompositionArray FMoleFractions{};
  double FMolarMassKg = UndefinedValue;
  // The state computed last, in SI.
  double FT = 0.0;
  double FP = 0.0;
  double FV = 0.0;
  double FH = 0.0;
  double FS = 0.0;
  double FX = 0.0;
  double FCv = 0.0;
  double FCp = 0.0;
  double FW = 0.0;
  double FE = 0.0;
  TCached FCached = TCached::Nothing;
  // The cached flash state lies in the two-phase region (its quality is a real one, not the
  // 0 or 1 of a single phase).
  bool FTwoPhase = false;
  // Which of P, h and s are known for the cached temperature and volume.
  bool FKnownP = false;
  bool FKnownH = false;
  bool FKnownS = false;
  std::string FFindStr;
};

} // namespace fp
