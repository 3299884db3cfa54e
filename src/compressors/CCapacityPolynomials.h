#pragma once
// A compressor's rated performance: six polynomials in evaporating and condensing temperature
// (capacity, power, current, mass flow, discharge and intermediate temperature), measured at a
// fixed suction-gas and subcooling condition. To rate a compressor at the user's conditions the
// polynomials are evaluated at the user's Te and Tc, and the capacity steps then correct the
// result from the rating cycle (the one the polynomials were measured on) to the actual cycle.
// TCompressorCycle holds the user's conditions and the state points of both cycles.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDataStorage.h"
#include "model/COperatingConditions.h"
#include "properties/CRefrigWrapper.h"
#include "model/UOwningList.h"
#include "properties/CStringList.h"

namespace fp {

// The state points of a compressor cycle, in K, Pa, m3/kg, J/kg, J/(kg K), kg/m3.
struct TCompressorCyclePoints {
  double Pe = 0.0;          // evaporating pressure
  double Pc = 0.0;          // condensing pressure
  double T_suc = 0.0;       // compressor suction
  double V_suc = 0.0;
  double H_suc = 0.0;
  double S_suc = 0.0;
  double D_suc = 0.0;
  double T_evap_out = 0.0;  // evaporator outlet
  double V_evap_out = 0.0;
  double H_evap_out = 0.0;
  double S_evap_out = 0.0;
  double D_evap_out = 0.0;
  double T_liq = 0.0;       // liquid before the expansion device
  double H_liq = 0.0;
  double T_cond_out = 0.0;  // condenser outlet
  double H_cond_out = 0.0;
  double TcDew = 0.0;       // condensing dew and bubble temperatures
  double TcBub = 0.0;
  double T_disc_is = 0.0;   // isentropic discharge
  double V_disc_is = 0.0;
  double H_disc_is = 0.0;
  double Qe = 0.0;          // capacity slot; the cycle-point calculation leaves it alone
};

// The saturated-liquid enthalpy at T (also that of liquid subcooled to T), asked only inside the
// refrigerant's TMin..TMax: the CO2 model answers finite nonsense far outside it. UndefinedValue
// outside.
double SatLiquidEnthalpy(TRefrigWrapper& R, double T);

// The cycle points of OpCond with superheat DTsh and subcooling DTsc (both for the suction and the
// evaporator outlet, both for the liquid and the condenser outlet). With DTsh below -0.5 they come
// from the conditions' own superheat and subcooling split instead. False, with Points unchanged,
// when the condensing temperatures are undefined or a state lies outside the refrigerant's range
// (a saturation temperature outside TMin..TMax, or a property the equations cannot answer).
bool CalcCompressorCyclePoints(TCompressorCyclePoints& Points, const TOperatingConditions& OpCond, double DTsh,
                               double DTsc);

// The user's conditions of one compressor rating and their cycle points. It also keeps the rating
// cycles the polynomial sets asked for at these conditions: every candidate of a selection
// evaluated at one operating point shares a handful of rating conditions, and each rating cycle
// costs an isentropic flash.
class TCompressorCycle {
public:
  // The conditions get a wrapper of the given property service.
  explicit TCompressorCycle(TRefrigWrapperList& Service = GetRefrigWrapperList());
  virtual ~TCompressorCycle();
  TCompressorCycle(const TCompressorCycle&) = delete;
  TCompressorCycle& operator=(const TCompressorCycle&) = delete;

  // The operating conditions only; the points are recomputed by CycleCalculation.
  void Assign(const TCompressorCycle& Source);
  // The cycle points of the conditions with their own superheat and subcooling; must run after
  // every change of the conditions and before any evaluation. False (points unchanged) as for
  // CalcCompressorCyclePoints.
  bool CycleCalculation();
  // The operating conditions under Key + "OpCond_"; the points are not stored.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  TOperatingConditions& OperatingConditions() const { return *FOperatingConditions; }
  const TCompressorCyclePoints& CyclePoints() const { return FCyclePoints; }

  // The cycle points at the current conditions with the given rating superheat and subcooling,
  // written into Points (all but the Qe slot) on success. A repeated request at the same
  // refrigerant, equation set, pressures, temperatures and rating values answers from memory.
  bool RatingCyclePoints(double DTsh, double DTsc, TCompressorCyclePoints& Points);
  // Keeping rating cycles can be switched off (to measure what it saves); switching empties it.
  void SetRatingCacheEnabled(bool Value);
  bool RatingCacheEnabled() const { return FRatingCacheEnabled; }
  // How many rating cycles were computed rather than remembered since the cycle was made.
  long RatingCycleCalculations() const { return FRatingCycleCalculations; }

private:
  struct TRatingKey {
    std::string Refrigerant;
    TRefrigerantEquationSet EquationSet = TRefrigerantEquationSet::resASEREP;
    TTcReference TcReference = TTcReference::tcrDew;
    double Te = 0.0;
    double Pe = 0.0;
    double Tc = 0.0;
    double Pc = 0.0;
    double DTsh = 0.0;
    double DTsc = 0.0;
    bool operator==(const TRatingKey&) const = default;
  };
  struct TRatingEntry {
    TRatingKey Key;
    bool Success = false;
    TCompressorCyclePoints Points;
  };
  // Enough for the rating conventions of a whole product range at a handful of operating points.
  static constexpr std::size_t RatingCacheSize = 32;

  std::unique_ptr<TOperatingConditions> FOperatingConditions;
  TCompressorCyclePoints FCyclePoints;
  bool FRatingCacheEnabled = true;
  std::vector<TRatingEntry> FRatingCache;
  std::size_t FNextReplaced = 0;
  long FRatingCycleCalculations = 0;
};

// C1 ... C10 of one polynomial.
using TPolyCoefficients = std::array<double, 10>;

// The six polynomial groups of a set, in the order of their binary storage.
struct TPolynomials {
  TPolyCoefficients Current{};  // compressor current, A (group "A")
  TPolyCoefficients T_int{};    // intermediate saturation temperature of an economizer, degC ("I")
  TPolyCoefficients m_dot{};    // mass flow ("M")
  TPolyCoefficients W{};        // power input, W ("P")
  TPolyCoefficients Q{};        // cooling capacity, or heating capacity of a heating set, W ("Q")
  TPolyCoefficients T_disc{};   // discharge temperature, degC ("T")
};

// C1 + C2 Te + C3 Tc + C4 Te^2 + C5 Te Tc + C6 Tc^2 + C7 Te^3 + C8 Te^2 Tc + C9 Te Tc^2 + C10 Tc^3,
// Te and Tc in degC.
double CalcPolyValue(const TPolyCoefficients& C, double Te, double Tc);
// Some coefficient is not zero.
bool PolynomialPresent(const TPolyCoefficients& C);

// One polynomial set: the performance of a compressor at one speed or supply frequency.
class TCapacityPolynomials {
public:
  TCapacityPolynomials() = default;
  virtual ~TCapacityPolynomials() = default;
  TCapacityPolynomials(const TCapacityPolynomials&) = delete;
  TCapacityPolynomials& operator=(const TCapacityPolynomials&) = delete;

  // Keys Key + "poly" (the six groups, 480 bytes of little-endian doubles), "Coefficient",
  // "CoefGroup", "CoefName", "Drive", "Refrigerant", "Frequency", "Norm", "Speed", "Asercom",
  // "TSucC", "DTsh", "DTsc", "DTshSpecified", "Version", "Sound1", "Sound2", "TLiq", "TAmb",
  // "Capacity". SequenceNumber and the cycle points are not stored.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Absent keys give empty texts, 0 and DTshSpecified true; absent polynomials stay as they are.
  // Stored polynomials of the wrong size or holding a non-number are refused with a line in the
  // storage's LoadErrors, and the polynomials stay as they are.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);
  // Every stored field and the polynomials; not SequenceNumber, not the cycle points.
  void Assign(const TCapacityPolynomials& Source);

  // Evaluates the set at the cycle's Te and condensing dew temperature (the cycle must have been
  // calculated) and keeps the rating cycle in CyclePoints. T_disc is corrected by the difference
  // between actual and rating superheat, and is 0 without a discharge-temperature group. False
  // when the capacity or power is zero, or when the rating cycle cannot be computed at these
  // conditions (the outputs are set in either case).
  bool EvaulatePoly(TCompressorCycle& ACycle, double& Q, double& W, double& Current, double& T_int, double& m_dot,
                    double& T_disc);
  // The set as a procedure of an equation-solver program, appended to AList, whose lines (the
  // earlier ones too) are indented by two spaces under a procedure header.
  void GetEESCode(TStringList& AList, bool IsCondUnit) const;

  // The rating cycle of the last evaluation.
  const TCompressorCyclePoints& CyclePoints() const { return FCyclePoints; }
  // Speed in rad/s.
  double SpeedSI() const;

  std::string Coefficient;     // identifier of the set
  std::string CoefGroup;
  std::string CoefName;
  std::string Drive;
  std::string Refrigerant;
  double Frequency = 0.0;      // Hz
  std::string Norm;            // rating standard
  double Speed = 0.0;          // rpm
  bool Asercom = false;        // certified data
  double TSucC = 0.0;          // rating suction-gas temperature, degC, when not DTshSpecified
  double DTsh = 0.0;           // rating superheat, K, when DTshSpecified
  double DTsc = 0.0;           // rating subcooling, K
  bool DTshSpecified = true;
  TPolynomials Polynomials;
  double Capacity = 0.0;       // speed relative to the largest step of its list
  double Sound1 = 0.0;
  double Sound2 = 0.0;
  double TLiq = 0.0;
  double TAmb = 0.0;
  int SequenceNumber = 0;      // the database key capacity steps find their set by
  std::string Version;

private:
  TCompressorCyclePoints FCyclePoints;
};

class TCapacityPolynomialsList : public TOwningList<TCapacityPolynomials> {
public:
  TCapacityPolynomialsList() = default;
  virtual ~TCapacityPolynomialsList() = default;
  TCapacityPolynomialsList(const TCapacityPolynomialsList&) = delete;
  TCapacityPolynomialsList& operator=(const TCapacityPolynomialsList&) = delete;

  // "Count", then each set under Key + "Poly_" + its index.
  virtual void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const;
  // Replaces the list by the stored sets. A count below zero or beyond the storage's limit is
  // refused with a line in LoadErrors and loads nothing.
  virtual void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key);

  // The identifiers of all sets as comma text.
  std::string CommaText() const;
  // The set whose Capacity equals ACap, else the nearest within 200 (the later one on a tie);
  // 0 when none is near enough, also for an empty list.
  int IndexOfCapacity(double ACap) const;
  // The first set with that sequence number; -1 when none.
  int IndexOfCoeff(int ASequenceNumber) const;
};

} // namespace fp
