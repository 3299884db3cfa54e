#pragma once
// A fixed pressure drop in a refrigerant line: an element the user adds for a part of the plant
// the program does not model (a heat exchanger, a distributor) with the drop it is known to have.

#include <memory>
#include <string>
#include <string_view>

#include "model/CLineComponent.h"

namespace fp {

class TFixedDPComponent : public TLineComponent {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The line-component keys, then Key + "PressureDrop" (0 when absent).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The line-component part and, from another fixed pressure drop, the drop.
  void Assign(const TFrostplannerComponent& AComponent) override;
  // Against another fixed pressure drop by the drop (large first while SortSmallToLarge is set);
  // on equal drops, or against other elements, in the line-component order.
  int Compare(const TFrostplannerComponent& Right) const override;
  std::string ClassName() const override;
  // P[2] = P[1] - PressureDrop (a negative result gives error 30 and 1e-5 bar), and
  // P[1] = P[2] + PressureDrop (a negative result gives error 30 and outlet + 100 bar).
  void CalcPout() override;
  void CalcPin() override;
  // It has no bore the velocity limits could refer to.
  bool VelocityLimitApplies() const override;

  // The given drop, bar. It stands for the element's P[1] - P[2].
  double PressureDrop() const { return FPressureDrop; }
  void SetPressureDrop(double Value) { FPressureDrop = Value; }

private:
  double FPressureDrop = 0.0;
};

} // namespace fp
