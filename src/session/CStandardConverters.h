#pragma once
// One numeric value handler per physical quantity, bound to the program's main unit controller:
// grid cells, warning texts, report lines and captions put an SI value in and read it back as
// text in the engineer's own units and digits, without owning a numeric field of their own.
//
// The converters are shared: a caller sets a value and reads its text at once, with no other
// use of the same converter in between. Main thread only.

#include <memory>

#include "units/CNumericValueHandler.h"

namespace fp {

class TUnitController;

class TStandardConverters {
public:
  // Creates the 29 handlers, each without owner, control or change event, bound to AController
  // and its unit family. The handlers follow the controller: a change of the user's unit set
  // shows in the next text read; when the controller ends first they show values without units.
  explicit TStandardConverters(TUnitController& AController);
  ~TStandardConverters();
  TStandardConverters(const TStandardConverters&) = delete;
  TStandardConverters& operator=(const TStandardConverters&) = delete;

  TNumericValueHandler& P() const { return *FP; }                // pressure
  TNumericValueHandler& PGauge() const { return *FPGauge; }      // pressure against the atmosphere
  TNumericValueHandler& T() const { return *FT; }                // temperature
  TNumericValueHandler& Rho() const { return *FRho; }            // density
  TNumericValueHandler& H() const { return *FH; }                // specific enthalpy
  TNumericValueHandler& S() const { return *FS; }                // specific entropy
  TNumericValueHandler& DP() const { return *FDP; }              // pressure drop
  TNumericValueHandler& DT() const { return *FDT; }              // temperature difference
  TNumericValueHandler& DTm() const { return *FDTm; }            // temperature drop per length
  TNumericValueHandler& Kv() const { return *FKv; }              // flow coefficient
  TNumericValueHandler& Velocity() const { return *FVelocity; }  // velocity
  TNumericValueHandler& Qe() const { return *FQe; }              // cooling capacity
  TNumericValueHandler& Qc() const { return *FQc; }              // heating capacity
  TNumericValueHandler& W() const { return *FW; }                // power
  TNumericValueHandler& I() const { return *FI; }                // electric current
  TNumericValueHandler& mDot() const { return *FmDot; }          // mass flow
  TNumericValueHandler& VDot() const { return *FVDot; }          // volume flow
  TNumericValueHandler& L() const { return *FL; }                // length
  TNumericValueHandler& D() const { return *FD; }                // diameter
  TNumericValueHandler& A() const { return *FA; }                // area
  TNumericValueHandler& Rpm() const { return *FRpm; }            // rotational speed
  TNumericValueHandler& COP() const { return *FCOP; }            // coefficient of performance
  TNumericValueHandler& EtaIs() const { return *FEtaIs; }        // isentropic efficiency
  TNumericValueHandler& Cond() const { return *FCond; }          // thermal conductivity
  TNumericValueHandler& Visc() const { return *FVisc; }          // dynamic viscosity
  TNumericValueHandler& W_minor() const { return *FW_minor; }    // small power
  TNumericValueHandler& Mass() const { return *FMass; }          // mass
  TNumericValueHandler& AcidCapacity() const { return *FAcidCapacity; }
  TNumericValueHandler& MoistureCapacity() const { return *FMoistureCapacity; }

private:
  std::unique_ptr<TNumericValueHandler> FP;
  std::unique_ptr<TNumericValueHandler> FPGauge;
  std::unique_ptr<TNumericValueHandler> FT;
  std::unique_ptr<TNumericValueHandler> FRho;
  std::unique_ptr<TNumericValueHandler> FH;
  std::unique_ptr<TNumericValueHandler> FS;
  std::unique_ptr<TNumericValueHandler> FDP;
  std::unique_ptr<TNumericValueHandler> FDT;
  std::unique_ptr<TNumericValueHandler> FDTm;
  std::unique_ptr<TNumericValueHandler> FKv;
  std::unique_ptr<TNumericValueHandler> FVelocity;
  std::unique_ptr<TNumericValueHandler> FQe;
  std::unique_ptr<TNumericValueHandler> FQc;
  std::unique_ptr<TNumericValueHandler> FW;
  std::unique_ptr<TNumericValueHandler> FI;
  std::unique_ptr<TNumericValueHandler> FmDot;
  std::unique_ptr<TNumericValueHandler> FVDot;
  std::unique_ptr<TNumericValueHandler> FL;
  std::unique_ptr<TNumericValueHandler> FD;
  std::unique_ptr<TNumericValueHandler> FA;
  std::unique_ptr<TNumericValueHandler> FRpm;
  std::unique_ptr<TNumericValueHandler> FCOP;
  std::unique_ptr<TNumericValueHandler> FEtaIs;
  std::unique_ptr<TNumericValueHandler> FCond;
  std::unique_ptr<TNumericValueHandler> FVisc;
  std::unique_ptr<TNumericValueHandler> FW_minor;
  std::unique_ptr<TNumericValueHandler> FMass;
  std::unique_ptr<TNumericValueHandler> FAcidCapacity;
  std::unique_ptr<TNumericValueHandler> FMoistureCapacity;
};

// The process-wide converters. Start-up makes them right after the main unit controller exists
// (the main data module creates it first among its forms): CreateStandardConverters binds them to
// that controller, replacing converters made before. GetStandardConverters raises
// EFrostplannerError while none are made, naming the missing start-up step, rather than hand
// out converters that show SI values without units. ResetStandardConverters frees them (the end
// of the run, before the controller goes, and tests).
TStandardConverters& CreateStandardConverters(TUnitController& AController);
TStandardConverters& GetStandardConverters();
bool StandardConvertersExist();
void ResetStandardConverters();

} // namespace fp
