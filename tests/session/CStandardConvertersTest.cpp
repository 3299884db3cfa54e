/*
 * Checks the shared set of converters that show quantities in the user's units.
 * CreateStandardConverters ties each converter to a unit family of the given controller, and
 * GetStandardConverters returns that same set or throws while there is none. A converter asks its
 * family for the unit when a text is read, so a changed unit shows without making the set anew.
 * The set is global, so the fixture drops it after each test.
 */
#include "session/CStandardConverters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "properties/UExceptions.h"
#include "units/CUnitController.h"
#include "units/UStdConvs.h"

namespace fp {
namespace {

// The index of the unit of that kind in a family; fails the test when the family lacks it.
int UnitIndex(const TUnitConvFamily& Family, TStdUnit Unit) {
  // Units are matched by conversion type, as their position in a family is not fixed here.
  const TConvType type = StdConvType(Unit);
  for (int i = 0; i < Family.NumUnits(); ++i)
    if (Family.Items(i).ConvType() == type)
      return i;
  // Records the failure and goes on; FAIL() cannot be used in a function that returns a value. The
  // 0 lets the caller finish.
  ADD_FAILURE() << Family.FamilyName() << " has no such unit";
  return 0;
}

class StandardConvertersTest : public ::testing::Test {
protected:
  // This body runs before the member controller is destroyed, so the converters go while their
  // controller still exists.
  ~StandardConvertersTest() override { ResetStandardConverters(); }
  TUnitController controller;
};

TEST_F(StandardConvertersTest, UseBeforeStartUpMadeThemIsRefused) {
  // Starts from a known state, whatever ran earlier in the process.
  ResetStandardConverters();
  EXPECT_FALSE(StandardConvertersExist());
  EXPECT_THROW(GetStandardConverters(), EFrostplannerError);
  TStandardConverters& made = CreateStandardConverters(controller);
  EXPECT_TRUE(StandardConvertersExist());
  EXPECT_EQ(&GetStandardConverters(), &made);
  ResetStandardConverters();
  EXPECT_THROW(GetStandardConverters(), EFrostplannerError);
}

TEST_F(StandardConvertersTest, EachConverterShowsItsOwnQuantity) {
  using F = TUnitConvFamilyType;
  const TStandardConverters& c = CreateStandardConverters(controller);
  // Handler is a reference into the set, so the set must not be reset while the cases are in use.
  struct TCase {
    const TNumericValueHandler& Handler;
    F Family;
  };
  // Differences have families of their own because they convert without an offset: a difference of
  // 10 K is 18 °F, while a temperature of 10 K is -441.67 °F.
  const TCase cases[] = {
      {c.P(), F::ufPressure},
      {c.T(), F::ufTemperature},
      {c.Rho(), F::ufDensity},
      {c.H(), F::ufSpecificEnthalpy},
      {c.S(), F::ufSpecificEntropy},
      {c.DP(), F::ufPressureDifference},
      {c.DT(), F::ufTemperatureDifference},
      {c.DTm(), F::ufTempDropPerLength},
      {c.Kv(), F::ufFlowCoefficient},
      {c.Velocity(), F::ufVelocity},
      {c.Qe(), F::ufCoolingCapacity},
      {c.Qc(), F::ufHeatingCapacity},
      {c.W(), F::ufPower},
      {c.I(), F::ufCurrent},
      {c.mDot(), F::ufMassFlow},
      {c.VDot(), F::ufVolumeFlow},
      {c.L(), F::ufLength},
      {c.D(), F::ufDiameter},
      {c.A(), F::ufArea},
      {c.Rpm(), F::ufRotationalSpeed},
      {c.COP(), F::ufCOP},
      {c.EtaIs(), F::ufEtaIs},
      {c.Cond(), F::ufThermalConductivity},
      {c.Visc(), F::ufDynamicViscosity},
      {c.W_minor(), F::ufMinorPower},
      {c.Mass(), F::ufMass},
      {c.AcidCapacity(), F::ufAcidCapacity},
      {c.MoistureCapacity(), F::ufMoistureCapacity},
  };
  for (const TCase& k : cases) {
    EXPECT_EQ(k.Handler.UnitFamily(), k.Family) << EnumName(k.Family);
    EXPECT_EQ(k.Handler.UnitController(), &controller) << EnumName(k.Family);
  }
}

TEST_F(StandardConvertersTest, TextFollowsTheUsersUnitWithoutRebuilding) {
  TStandardConverters& c = CreateStandardConverters(controller);
  TUnitConvFamily& cooling = controller.CoolingCapacityUnit();
  cooling.SetSelectedUnitIdx(UnitIndex(cooling, TStdUnit::HeatFlowRateKilowatt));
  c.Qe().SetValueInSI(1000.0);
  EXPECT_EQ(c.Qe().Text(), "1.000") << "1000 W in kW with the unit's 4 significant digits";
  EXPECT_EQ(c.Qe().UnitStr(), "kW");
  // The value is not set again: the same 1000 W changes from "1.000" to "1" at the next reading.
  cooling.SetMaxDecimals(0);
  EXPECT_EQ(c.Qe().Text(), "1") << "the user's kW without decimals";

  cooling.SetSelectedUnitIdx(UnitIndex(cooling, TStdUnit::HeatFlowRateWatt));
  EXPECT_EQ(c.Qe().DisplaySIValueAndUnit(1000.0), "1000 W") << "a new unit shows in the next text read";

  // A display value goes back to SI through the same converter.
  TUnitConvFamily& pressure = controller.PressureUnit();
  pressure.SetSelectedUnitIdx(UnitIndex(pressure, TStdUnit::PressureBar));
  // 2.5 bar times 100000 gives 250000 Pa.
  c.P().SetValue(2.5);
  EXPECT_DOUBLE_EQ(c.P().ValueInSI(), 2.5e5);
}

TEST_F(StandardConvertersTest, CopDescriptionIsTheSelectedCopUnits) {
  TStandardConverters& c = CreateStandardConverters(controller);
  TUnitConvFamily& cop = controller.COPUnit();
  cop.SetSelectedUnitIdx(UnitIndex(cop, TStdUnit::CoefficientOfPerformanceEER));
  EXPECT_EQ(c.COP().UnitDescription(), cop.UnitDescription());
  // Makes the check above meaningful: were the EER and COP descriptions equal, it would pass
  // whatever unit is selected.
  EXPECT_NE(c.COP().UnitDescription(), cop.Items(UnitIndex(cop, TStdUnit::CoefficientOfPerformanceCOP)).Description());
}

TEST_F(StandardConvertersTest, ConvertersOutlivingTheirControllerShowValuesWithoutUnits) {
  auto own = std::make_unique<TUnitController>();
  TStandardConverters& c = CreateStandardConverters(*own);
  // The controller goes first on purpose. The converters must notice it, return a null controller,
  // and show the SI number unconverted with "-" as the unit.
  own.reset();
  EXPECT_EQ(c.Qe().UnitController(), nullptr);
  EXPECT_EQ(c.Qe().UnitStr(), "-");
  EXPECT_EQ(c.Qe().SIValueToText(1000.0), "1000");
}

} // namespace
} // namespace fp
