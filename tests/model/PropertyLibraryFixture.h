#pragma once
// Tests of the model that need real refrigerant properties: a property service of their own over
// the property library of the program folder, and the preference values at their start values.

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
  void SetUp() override {
    test::BuiltFile(AserepLibraryFileName);
    ResetModelSettings();
    SetProgramFolder(ProgramFolder().string());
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
