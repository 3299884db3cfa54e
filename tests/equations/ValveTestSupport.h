#pragma once
// Tests of line valves and filters: a valve with the state a line would have handed it, the
// hand formula of the Kv law, and the codes of a warning list.

#include <cmath>
#include <vector>

#include "model/CLineComponent.h"
#include "model/CWarnList.h"

namespace fp::test {

// A line element of class TElement with the flow model, pressures, inlet density and quality a
// line's march would have given it.
template <class TElement>
class TWithLineState : public TElement {
public:
  void SetFlow(TFluidFlow Value) { this->FFluidFlow = Value; }
  void SetInletQuality(double Value) { this->FX[InletSide] = Value; }
  void SetViscosity(double Value) { this->Fmu = Value; }
  void SetState(double Rho, double P1, double P2) {
    this->FRho[InletSide] = Rho;
    this->FP[InletSide] = P1;
    this->FP[OutletSide] = P2;
  }
};

// m [kg/h] = 31.6 Kv Y sqrt(rho DP), DP in bar: the Kv law written out by hand.
inline double KvLaw(double Kv, double Y, double Rho, double DP) { return 31.6 * Kv * Y * std::sqrt(Rho * DP); }

inline std::vector<int> Codes(const TWarnList& List) {
  std::vector<int> codes;
  for (const TWarnErrorValue& record : List)
    codes.push_back(record.Code);
  return codes;
}

} // namespace fp::test
