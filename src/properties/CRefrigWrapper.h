#pragma once
// The one door through which the model asks for refrigerant properties. The property service
// owns the two calculators (the default set with its built-in CO2 model, and the REFPROP set) and
// one wrapper per consumer; a wrapper keeps its consumer's refrigerant and equation set and
// selects that refrigerant on the shared calculator before every query, so that operating
// conditions with different refrigerants can use one calculator in turn. A selection is free when
// the refrigerant did not change.
//
// Ownership: the service creates and frees every wrapper. A consumer holds a TRefrigWrapperHandle,
// which ends its wrapper when it goes; handles must end before the service does.
//
// Everything runs on the main thread; wrappers and calculators are not for concurrent use.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "properties/CRefrigerantEquations.h"
#include "properties/URefrigTypes.h"

namespace fp {

class TAserepEquations;
class TRefrigWrapper;
class TRefrigWrapperList;

// Told before a wrapper changes its equation set (with the old set) and after it (with the new).
using TOnEquationSetChanged = std::function<void(TRefrigWrapper* Sender, TRefrigerantEquationSet CurrentEquationSet)>;

class TRefrigWrapper {
public:
  // Only the service makes wrappers (TRefrigWrapperList::CreateRefrigerantWrapper).
  class TServiceKey {
    friend class TRefrigWrapperList;
    TServiceKey() = default;
  };
  // Takes the identity, the name R134a and the service's default equation set; on the default
  // set (resASEREP) the name is selected on the calculator at the wrapper's first query.
  TRefrigWrapper(TServiceKey, TRefrigWrapperList& Service, int aRefID);
  ~TRefrigWrapper();
  TRefrigWrapper(const TRefrigWrapper&) = delete;
  TRefrigWrapper& operator=(const TRefrigWrapper&) = delete;

  int RefID() const { return FRefID; }
  // The property service that made the wrapper (a consumer may take further wrappers from it).
  TRefrigWrapperList& Service() const { return FService; }
  // The wrapper's refrigerant; reading it selects it on the calculator.
  std::string RNumber();
  void SetRNumber(const std::string& Value);
  TRefrigerantEquationSet EquationSet() const { return FEquationSet; }
  // Moves the wrapper to another equation set. When that set's library is missing the wrapper
  // falls back to the default set (and to R744 when that library is missing too); a refrigerant
  // that the new set does not offer becomes R134a.
  void SetEquationSet(TRefrigerantEquationSet Value);

  // Critical data, triple point and range of the wrapper's refrigerant.
  double PCK();
  double TCK();
  double VCK();
  double DCK();
  double TriplePoint();
  double PMin();
  double PMax();
  double TMin();
  double TMax();
  double VMin();
  double VMax();
  // In kg/kmol.
  double MolarMass();
  // The calculator's error flag (reading clears it) and last error text; no selection first.
  bool Err();
  // The wrapper has a usable calculator.
  bool ValidRefrig() const { return FValidRefrig; }
  // The calculator accepts the wrapper's refrigerant.
  bool ValidRNumber();
  std::string LastErrStr();
  std::string DLLFIleName();

  const TOnRefrigerantChanged& OnBeforeRefrigerantChanged() const { return FOnBeforeRefrigerantChanged; }
  void SetOnBeforeRefrigerantChanged(TOnRefrigerantChanged Value) { FOnBeforeRefrigerantChanged = std::move(Value); }
  const TOnRefrigerantChanged& OnAfterRefrigerantChanged() const { return FOnAfterRefrigerantChanged; }
  void SetOnAfterRefrigerantChanged(TOnRefrigerantChanged Value) { FOnAfterRefrigerantChanged = std::move(Value); }
  const TOnEquationSetChanged& OnBeforeEquationSetChanged() const { return FOnBeforeEquationSetChanged; }
  void SetOnBeforeEquationSetChanged(TOnEquationSetChanged Value) { FOnBeforeEquationSetChanged = std::move(Value); }
  const TOnEquationSetChanged& OnAfterEquationSetChanged() const { return FOnAfterEquationSetChanged; }
  void SetOnAfterEquationSetChanged(TOnEquationSetChanged Value) { FOnAfterEquationSetChanged = std::move(Value); }

  // The properties of the calculator, each for the wrapper's refrigerant (see
  // TRefrigerantEquations for what they mean).
  double TDewP(double P);
  double PDewT(double T);
  double VDewT(double T);
  double VDewP(double P);
  double HDewT(double T);
  double HDewP(double P);
  double SDewT(double T);
  double SDewP(double P);
  double TBubP(double P);
  double PBubT(double T);
  double VBubT(double T);
  double VBubP(double P);
  double HBubT(double T);
  double HBubP(double P);
  double SBubT(double T);
  double SBubP(double P);
  double TBubV(double V);
  double TBubH(double H);
  double TBubTDew(double TDew);
  double TBubTMiddle(double TMiddle);
  double TDewTBub(double TBub);
  double TDewTMiddle(double TMiddle);
  double TMiddleTBub(double TBub);
  double TMiddleTDew(double TDew);
  double TMiddleP(double P);
  double PTMiddle(double TMiddle);
  double TPV(double P, double V);
  double TPH(double P, double H);
  double TPS(double P, double S);
  double PTV(double T, double V);
  double VTP(double T, double P, std::uint8_t xLiqGas);
  double HTV(double T, double V);
  double HTP(double T, double P);
  double STV(double T, double V);
  double STP(double T, double P);
  double HPX(double P, double X);
  double SPX(double P, double X);
  double VPX(double P, double X);
  double TPX(double P, double X);
  double TXDB(double X, double TDew, double TBub);
  double VXDB(double X, double VDew, double VBub);
  double HXDB(double X, double HDew, double HBub);
  double SXDB(double X, double SDew, double SBub);
  double XPH(double P, double H);
  double RhoPH(double P, double H);
  void TVSP(double S, double P, double& T, double& V);
  void TVHP(double H, double P, double& T, double& V);
  double CpGasTV(double T, double V);
  double CpGasTP(double T, double P);
  double CvGasTV(double T, double V);
  double CvGasTP(double T, double P);
  double CpLiqT(double T);
  double SpeedOfSoundTP(double T, double P);
  double SpeedOfSoundTV(double T, double V);
  double IsentExpTV(double T, double V);
  double IsentExpTP(double T, double P);
  double SpecHeatRatioTV(double T, double V);
  double SpecHeatRatioTP(double T, double P);
  double MuGasTV(double T, double V);
  double MuGasTP(double T, double P);
  double MuLiqT(double T);
  double CondGasTV(double T, double V);
  double CondGasTP(double T, double P);
  double CondLiqT(double T);
  double SigmaLiqT(double T);
  // The refrigerant names the wrapper's equation set offers, joined by the list separator of
  // ProgramFormatSettings(); no selection first.
  void GetRefrigerantList(std::string& AStr);
  // Forgets the calculator's cached input; no selection first.
  void InitInput();

  // The dew temperature of an evaporator whose mean temperature (the mean of the two-phase inlet
  // temperature and the dew temperature at the evaporating pressure) is TMean, with inlet
  // enthalpy HEvapIn. For refrigerants other than the R4xx blends the two are the same. False
  // (and TDew the marker) when the search fails.
  bool EvapTDewTMeanHEvapIn(double TMean, double HEvapIn, double& TDew);
  // The reverse: the mean temperature of an evaporator with dew temperature TDew.
  bool EvapTMeanTDewHEvapIn(double TDew, double HEvapIn, double& TMean);
  // The saturation temperature whose vapour has volume V.
  double TDewV(double V);
  // Specific internal energy of the saturated vapour at P, in J/kg.
  double UDewP(double P);

private:
  // SetEquationSet; with SelectNow false the refrigerant kept or replaced is selected at the
  // next query instead of at once.
  void ChangeEquationSet(TRefrigerantEquationSet Value, bool SelectNow);
  // Selects the wrapper's refrigerant on the calculator (cheap when it is selected already).
  void SelectOwnRefrigerant();
  // The wrapper's set is unusable: back to the default set, and to R744 without its library.
  void FallBack(std::string& SavedName);
  // The names the wrapper's calculator offers; "R744" alone for the calculator of a missing
  // library, which then counts as usable since the CO2 model serves that name. Select: the
  // wrapper's refrigerant is selected first.
  std::string OfferedNames(bool Select);
  // Selects the wrapper's refrigerant, then calls Operation of the calculator.
  template <class R, class... A, class... Args>
  R Forward(R (TRefrigerantEquations::*Operation)(A...), Args&&... Arguments);

  TRefrigWrapperList& FService;
  TRefrigerantEquations* FRefEqns = nullptr;
  TRefrigerantEquationSet FEquationSet = TRefrigerantEquationSet::resASEREP;
  bool FValidRefrig = false;
  std::string FRNumber;
  int FRefID = 0;
  bool FInUpdate = false;
  TOnEquationSetChanged FOnBeforeEquationSetChanged;
  TOnEquationSetChanged FOnAfterEquationSetChanged;
  TOnRefrigerantChanged FOnAfterRefrigerantChanged;
  TOnRefrigerantChanged FOnBeforeRefrigerantChanged;
  // Targets of the root searches of the wrapper's own operations.
  double FTMean = 0.0;
  double FHEvapIn = 0.0;
  double FVDew = 0.0;
};

// A consumer's hold on its wrapper: move-only; when it goes (or is reset) the service ends the
// wrapper. A handle that outlives its service does nothing.
class TRefrigWrapperHandle {
public:
  TRefrigWrapperHandle() = default;
  ~TRefrigWrapperHandle();
  TRefrigWrapperHandle(TRefrigWrapperHandle&& Other) noexcept;
  TRefrigWrapperHandle& operator=(TRefrigWrapperHandle&& Other) noexcept;
  TRefrigWrapperHandle(const TRefrigWrapperHandle&) = delete;
  TRefrigWrapperHandle& operator=(const TRefrigWrapperHandle&) = delete;

  TRefrigWrapper* Get() const { return FWrapper; }
  TRefrigWrapper* operator->() const { return FWrapper; }
  TRefrigWrapper& operator*() const { return *FWrapper; }
  explicit operator bool() const { return FWrapper != nullptr; }
  // The wrapper's identity, -1 for an empty handle.
  int RefID() const { return FWrapper != nullptr ? FRefID : -1; }
  // Ends the wrapper now.
  void Reset() noexcept;

private:
  friend class TRefrigWrapperList;
  TRefrigWrapperHandle(TRefrigWrapper* Wrapper, std::uint64_t ServiceSerial);

  TRefrigWrapper* FWrapper = nullptr;
  int FRefID = -1;
  std::uint64_t FServiceSerial = 0;
};

class TRefrigWrapperList {
public:
  // Makes the calculator of the REFPROP set; it is asked once, on first need.
  using TEquationsFactory = std::function<std::unique_ptr<TRefrigerantEquations>()>;

  // A service whose REFPROP set comes from RefpropFactory; without one it is the calculator over
  // the REFPROP library of RefpropPath() (the program folder when that is empty). While that
  // library is not loaded every wrapper stays on (or falls back to) the default set.
  explicit TRefrigWrapperList(TEquationsFactory RefpropFactory = {});
  // Frees the wrappers still registered, then the calculators.
  ~TRefrigWrapperList();
  TRefrigWrapperList(const TRefrigWrapperList&) = delete;
  TRefrigWrapperList& operator=(const TRefrigWrapperList&) = delete;

  // A new wrapper on the default equation set with the refrigerant R134a (R744 when no library
  // is there), registered under the next identity.
  TRefrigWrapperHandle CreateRefrigerantWrapper();
  // Removes and frees the wrapper with that identity; EListError when none is registered.
  void Delete(int RefID);
  // Position of the wrapper with that identity, -1 when there is none.
  int IndexOfRefrig(int RefID) const;
  TRefrigerantEquationSet GetRefrigerantEquationSet() const { return FDefaultRefrigEqns; }
  // Makes ASet the default of new wrappers and moves the registered wrappers to it. When a
  // wrapper falls back (the library of ASet is missing), the default follows it and the switch
  // ends there: read GetRefrigerantEquationSet afterwards to learn whether it took effect.
  void SetRefrigerantEquationSet(TRefrigerantEquationSet ASet);
  int Count() const { return static_cast<int>(FList.size()); }
  // The wrapper at a position; EListError outside the list.
  TRefrigWrapper& Items(int Index) const;

  // The calculators, created on first use.
  TAserepEquations& AserepEquations();
  TRefrigerantEquations& RefpropEquations();

private:
  friend class TRefrigWrapperHandle;
  // Ends a handle's wrapper when the service that made it is still there and holds it.
  static void Release(std::uint64_t ServiceSerial, int RefID) noexcept;

  std::vector<std::unique_ptr<TRefrigWrapper>> FList;
  int FNextRefID = 0;
  std::unique_ptr<TAserepEquations> FAserep;
  std::unique_ptr<TRefrigerantEquations> FRefProp;
  TRefrigerantEquationSet FDefaultRefrigEqns = TRefrigerantEquationSet::resASEREP;
  TEquationsFactory FRefpropFactory;
  // Tells this service apart from earlier ones, whose handles may still be around.
  std::uint64_t FSerial = 0;
  // The next service still alive (handles look for theirs along this chain).
  TRefrigWrapperList* FNextLive = nullptr;
};

// The process-wide property service, created on the first call. It ends with the process, or
// earlier with FreeRefrigWrapperList.
TRefrigWrapperList& GetRefrigWrapperList();
// Ends the process-wide service (the program's end, and tests that need a fresh one): the
// wrappers still registered and the calculators are freed; handles of it then do nothing. The
// next GetRefrigWrapperList creates a new service.
void FreeRefrigWrapperList();

// True for the R4xx zeotropic blends: the name's second character is "4".
bool IsR4Blend(const std::string& Name);

} // namespace fp
