/*
 * Checks that a controller hands out distinct conversion families through its getters, keeps the
 * standard units registered while it lives, and tells bound fields when it ends. TBoundField plays
 * such a field: it adds its event to the controller, and the callback logs its name and drops its
 * pointer. The inner scopes matter, since leaving them ends the controller and so triggers the
 * callbacks and the removal of the units. Logs and fields are declared outside those scopes
 * because they are still used afterwards.
 */
#include "units/CUnitController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UnitsTestSupport.h"
#include "units/UStdConvs.h"

namespace fp {
namespace {

class UnitController : public test::EmptyRegistryTest {};

TEST_F(UnitController, PublishesOneFamilyPerQuantity) {
  TUnitController controller;
  struct Case {
    // The getters are const but return a changeable family, so a const controller still gives
    // write access to its families.
    TUnitConvFamily& (TUnitController::*Property)() const;
    const char* FamilyName;
  } cases[] = {
      {&TUnitController::TemperatureUnit, "Temperature"},
      {&TUnitController::TemperatureDifferenceUnit, "Temperature difference"},
      {&TUnitController::PressureUnit, "Pressure"},
      {&TUnitController::PressureDifferenceUnit, "Pressure difference"},
      {&TUnitController::TempDropPerLengthUnit, "Saturation temperature drop"},
      {&TUnitController::CoolingCapacityUnit, "Cooling capacity"},
      {&TUnitController::HeatingCapacityUnit, "Heating capacity"},
      {&TUnitController::HeatFlowRateUnit, "Heat flow rate"},
      {&TUnitController::MassFlowUnit, "Mass flow"},
      {&TUnitController::VolumeFlowUnit, "Volume flow"},
      {&TUnitController::PowerUnit, "Power"},
      {&TUnitController::DiameterUnit, "Diameter"},
      {&TUnitController::LengthUnit, "Length"},
      {&TUnitController::RoughnessUnit, "Roughness"},
      {&TUnitController::VelocityUnit, "Velocity"},
      {&TUnitController::DensityUnit, "Density"},
      {&TUnitController::SpecificVolumeUnit, "Specific volume"},
      {&TUnitController::SpecificEntropyUnit, "Specific entropy"},
      {&TUnitController::SpecificEnthalpyUnit, "Specific enthalpy"},
      {&TUnitController::SpecificHeatCapacityUnit, "Specific heat capacity"},
      {&TUnitController::VolumeUnit, "Volume"},
      {&TUnitController::AreaUnit, "Area"},
      {&TUnitController::RotationalSpeedUnit, "Rotational speed"},
      {&TUnitController::MassUnit, "Mass"},
      {&TUnitController::HeatEnergyUnit, "Heat energy"},
      {&TUnitController::ElectricEnergyUnit, "Electric energy"},
      {&TUnitController::CapacityFlowUnit, "Capacity flow"},
      {&TUnitController::ThermalConductivityUnit, "Thermal conductivity"},
      {&TUnitController::DynamicViscosityUnit, "Dynamic viscosity"},
      {&TUnitController::KinematicViscosityUnit, "Kinematic viscosity"},
      {&TUnitController::HeatTransferCoefficientUnit, "Heat transfer coefficient"},
      {&TUnitController::UAValueUnit, "UA value"},
      {&TUnitController::FlowCoefficientUnit, "Flow coefficient"},
      {&TUnitController::COPUnit, "Coefficient of Performance"},
      {&TUnitController::EtaIsUnit, "Isentropic efficiency"},
      {&TUnitController::EtaVolUnit, "Volumetric efficiency"},
      {&TUnitController::EtaTUnit, "Temperature efficiency"},
      {&TUnitController::MoistureCapacityUnit, "Moisture capacity"},
      {&TUnitController::AcidCapacityUnit, "Acid capacity"},
      {&TUnitController::MinorPowerUnit, "Minor Power"},
      {&TUnitController::MassFluxUnit, "Mass flux"},
      {&TUnitController::CurrentUnit, "Electric current"},
  };
  // Holds addresses, not names: insert reports false for an object seen before, which catches two
  // getters that share one family.
  std::set<const TUnitConvFamily*> seen;
  for (const Case& c : cases) {
    const TUnitConvFamily& family = (controller.*c.Property)();
    EXPECT_EQ(family.FamilyName(), c.FamilyName);
    EXPECT_TRUE(seen.insert(&family).second) << c.FamilyName << " is published twice";
  }
  // The number family exists in the holder but is missing from the table, so its address must not
  // have turned up behind another getter.
  EXPECT_EQ(seen.count(&controller.UnitFamilies().GetUnitConvFamily(TUnitConvFamilyType::ufNumber)), 0u)
      << "Number has no property of its own";
  // 101325 Pa is 1.01325 bar, which four significant digits cut to 1.013.
  EXPECT_EQ(controller.PressureUnit().SIToString(101325.0, TFormatSettings::Invariant()), "1.013")
      << "the standard units are registered while the controller lives";
}

// A numeric field bound to the controller: it must forget the controller before it goes.
struct TBoundField {
  std::vector<std::string>* Log;
  std::string Name;
  TUnitController* Controller = nullptr;
  // Runs while the controller is ending, so Sender must still answer calls. Controller has to be
  // set beforehand and is compared before it is cleared.
  void ControllerFreed(TUnitController& Sender) {
    Log->push_back(Name);
    EXPECT_EQ(&Sender, Controller);
    EXPECT_EQ(Sender.TemperatureUnit().UnitString(), "°C") << "the families still exist while the fields are told";
    Controller = nullptr;
  }
  // Each call builds a new event from the method and this object. Removal therefore relies on two
  // events of the same field comparing equal.
  TUnitController::TFreeNotifyEvent Event() {
    return TUnitController::TFreeNotifyEvent::Of<&TBoundField::ControllerFreed>(this);
  }
};

TEST_F(UnitController, TellsItsFieldsWhenItGoesAndRemovesTheUnits) {
  std::vector<std::string> log;
  TBoundField first{&log, "first"}, second{&log, "second"}, gone{&log, "gone"};
  TConvType bar = CIllegalConvType;
  {
    TUnitController controller;
    // The field to be removed sits in the middle, so the log also shows that the others keep their
    // order.
    for (TBoundField* field : {&first, &gone, &second}) {
      field->Controller = &controller;
      controller.AddUnitHandlerFreeNotification(field->Event());
    }
    controller.DeleteUnitHandlerFreeNotification(gone.Event());
    // The second removal finds nothing and must not take out another field instead.
    controller.DeleteUnitHandlerFreeNotification(gone.Event());
    bar = StdConvType(TStdUnit::PressureBar);
    EXPECT_EQ(ConvTypeDescription(bar), "Bar");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"})) << "in the order added, removed ones not at all";
  EXPECT_EQ(first.Controller, nullptr);
  // This field was not told, so it still holds the old address, which is only compared with null
  // here and not followed.
  EXPECT_NE(gone.Controller, nullptr);
  // An identifier without a unit is described by its number in hexadecimal; AF is 175.
  EXPECT_EQ(ConvTypeDescription(bar), "[$000000AF]") << "the standard units went with the controller";

  TUnitController next;
  EXPECT_EQ(StdConvType(TStdUnit::PressureBar), bar) << "nothing else was registered: numbered from 1 again";
  EXPECT_EQ(next.PressureUnit().SIToString(101325.0, TFormatSettings::Invariant()), "1.013");
}

// Identifiers are 16 bits wide and never reused while anything stays registered: 170 controllers
// in a row would need 66300 of them (a test program makes one per test).
// Fields mostly go in the reverse order of their making (a closed project's screens from the last
// one down): a field bound twice and unbound once loses its latest binding and keeps its place
// among the others by its first.
TEST_F(UnitController, AFieldBoundTwiceAndUnboundOnceKeepsItsFirstPlace) {
  std::vector<std::string> log;
  TBoundField first{&log, "first"}, twice{&log, "twice"}, last{&log, "last"};
  {
    TUnitController controller;
    for (TBoundField* field : {&first, &twice, &last, &twice}) {
      field->Controller = &controller;
      controller.AddUnitHandlerFreeNotification(field->Event());
    }
    // The bindings are first, twice, last, twice. Taking out the latest leaves first, twice, last;
    // taking out the earliest would give first, last, twice.
    controller.DeleteUnitHandlerFreeNotification(twice.Event());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"first", "twice", "last"}));
}

TEST_F(UnitController, ControllersMadeAndEndedOneAfterTheOtherNeverRunOutOfIdentifiers) {
  // That is 390 identifiers per controller: 168 controllers use 65520 of them and the 169th would
  // pass 65535, so 170 rounds succeed only if numbering starts over.
  for (int i = 0; i < 170; ++i) {
    TUnitController controller;
    ASSERT_EQ(controller.PressureUnit().SIToString(101325.0, TFormatSettings::Invariant()), "1.013") << i;
  }
}

} // namespace
} // namespace fp
