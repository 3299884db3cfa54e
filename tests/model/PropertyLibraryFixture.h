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

} // namespace fp::test
