#pragma once
// Tests of expansion devices: an R134a plant evaporating at -10 degC and condensing at 40 degC
// (10 kW, 3 K subcooling) on the real property library, calculated for its liquid line.

#include <memory>

#include "model/LineTestSupport.h"

namespace fp::test {

class TInR134aLiquidLine : public TWithRefrigerationSystem {
protected:
  void SetUp() override {
    TWithRefrigerationSystem::SetUp();
    if (HasFatalFailure())
      return;
    System = NewSystem("R134a", TSystemType::stDry, -10.0, 40.0, TLineType::ltLiquidLine);
  }
  void TearDown() override {
    System.reset();
    TWithRefrigerationSystem::TearDown();
  }

  std::unique_ptr<TRefrigerationSystem> System;
};

} // namespace fp::test
