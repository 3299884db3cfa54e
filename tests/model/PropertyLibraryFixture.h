#pragma once
// Tests of the model that need real refrigerant properties: a property service of their own over
// the property library of the program folder, the process-wide one as start-up makes it, and the
// preference values at their start values.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/TestSupport.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"

namespace fp::test {

class TWithPropertyLibrary : public ::testing::Test {
protected:
  // The process-wide service too is made as start-up makes it: what a test computes through it
  // (a compressor cycle, a selection) must not depend on what a test before it left there.
  void SetUp() override {
    ResetModelSettings();
    UseProgramFolderPropertyService();
    Service = std::make_unique<TRefrigWrapperList>();
  }
  void TearDown() override {
    Service.reset();
    SetProgramFolder("");
    ResetModelSettings();
  }

  // Everything made on it must end within the test.
  std::unique_ptr<TRefrigWrapperList> Service;
};

// The first pressure from Start on, in steps of Step, whose way back through its dew temperature
// does not land on it exactly: one that conditions keeping only the temperature would lose.
inline double PressureNotRegainedFromItsDewPoint(TRefrigWrapper& R, double Start, double Step) {
  double p = Start;
  for (int i = 0; i < 1000 && R.PDewT(R.TDewP(p)) == p; ++i)
    p += Step;
  EXPECT_NE(R.PDewT(R.TDewP(p)), p) << "no such pressure from " << Start << " Pa on";
  return p;
}

} // namespace fp::test
