#pragma once
// The standard converters over a unit controller of their own with the "International" unit set
// (bar, degC, kW, kg/h, mm), the point as decimal separator and no translation: what the result
// column, grid item and warning text tests read numbers through. Everything is undone with the
// fixture.

#include <gtest/gtest.h>

#include <memory>

#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "units/CUnitController.h"

namespace fp::test {

class TWithStandardConverters : public ::testing::Test {
protected:
  TWithStandardConverters() {
    ProgramFormatSettings() = TFormatSettings::Invariant();
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
    CreateStandardConverters(Units);
  }
  ~TWithStandardConverters() override {
    ResetStandardConverters();
    SetTranslateHook({});
    ProgramFormatSettings() = TFormatSettings::Invariant();
  }

  TUnitController Units;
};

} // namespace fp::test
