/*
 * Checks how a refrigerant safety valve is sized, by comparing the results with hand calculations.
 * Input handling, copying and the loss lines come first, then the sizing itself, then storage. A
 * sizing test takes a valve from the fixture, sets pressures, inlet temperature and relief case,
 * calls CalculateSafetyValve with the pressure drop further downstream in bar, and reads back
 * numbers and error codes. The fixture's own wrapper supplies the expected properties. It shares
 * one calculator with the valves, so a test selects its refrigerant before asking it for
 * properties. Setters come in a fixed order, because the lowest inlet temperature depends on
 * refrigerant and pressures.
 */
#include "equations/CSafetyValve.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "equations/CSVLossElement.h"
#include "model/CDataStorage.h"
#include "model/CWarnList.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "properties/UFloatGuard.h"
#include "properties/UNumericSolvers.h"
#include "properties/UPhysicalUnits.h"

namespace fp {
namespace {

using IO = TSVInletOutlet;
using RCB = TReleaseCalcBase;


// The critical mass flux of an ideal gas, sqrt(kappa (2 / (kappa + 1))^((kappa + 1) / (kappa - 1))),
// in units of sqrt(p rho).
double CriticalFlux(double kappa) {
  // For kappa 1.31 the power is 0.8658^7.452 = 0.3417, so the result is sqrt(1.31 x 0.3417) =
  // 0.669. A kappa of exactly 1 would divide by zero in the exponent.
  return std::sqrt(kappa * std::pow(2.0 / (kappa + 1.0), (kappa + 1.0) / (kappa - 1.0)));
}

// The mass flux of an ideal gas through a nozzle at pressure ratio x (Saint-Venant and Wantzel),
// in the same units; its maximum over x lies at the critical ratio.
double NozzleFlux(double kappa, double x) {
  // At x = 1 both powers are 1 and the flux is 0. For kappa above 1 and x above 1 the difference
  // turns negative and the root is NaN, so callers keep x below 1.
  return std::sqrt(2.0 * kappa / (kappa - 1.0) * (std::pow(x, 2.0 / kappa) - std::pow(x, (kappa + 1.0) / kappa)));
}

// Looks only in the error list. Warnings such as that for a hot inlet are held in WarnValue and do
// not count here.
bool HasError(const TSafetyValve& Valve, int Code) { return Valve.ErrValue().HasWarning(Code); }

// The codes keep the order of the error list, so a comparison with {71, 73, 75} checks the order
// and the number of entries as well as which errors occurred.
std::vector<int> ErrorCodes(const TSafetyValve& Valve) {
  std::vector<int> codes;
  for (const TWarnErrorValue& record : Valve.ErrValue())
    codes.push_back(record.Code);
  return codes;
}

// Value and limit of the first error with that code.
TWarnErrorValue ErrorRecord(const TSafetyValve& Valve, int Code) {
  for (const TWarnErrorValue& record : Valve.ErrValue())
    if (record.Code == Code)
      return record;
  // A code that is not in the list gives a default record instead of a failure, so callers check
  // for the code before they trust Value and Limit.
  return {};
}

// A catalogue valve: 200 mm2 flow area, discharge coefficient 0.8, bore 16 mm.
void MakeCatalogueValve(TSafetyValve& Valve) {
  Valve.SetA_valve(200.0);
  Valve.SetCd_valve(0.8);
  // Bore and flow area agree: pi/4 x 16^2 = 201 mm2.
  Valve.SetD_valve(16.0);
  // In degC. The hot-inlet test lowers this limit to 40 to provoke the warning.
  Valve.SetMaxOperatingTemp(150.0);
}

// A property service over the program folder of this build; without its property library the
// service serves R744 only.
class SafetyValve : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is set before the service is created, because the service works over the folder
    // in force.
    SetProgramFolder(test::ProgramFolder().string());
    Service = std::make_unique<TRefrigWrapperList>();
    Props = Service->CreateRefrigerantWrapper();
  }
  // Undoes SetUp in reverse order: the handle is released before the service that created it.
  // GoogleTest also runs this after a fatal failure in SetUp.
  void TearDown() override {
    Props.Reset();
    Service.reset();
    SetProgramFolder("");
  }

  // A new valve of this service with its refrigerant and inlet at saturation.
  std::unique_ptr<TSafetyValve> NewValve(const std::string& Refrigerant) {
    auto valve = std::make_unique<TSafetyValve>(*Service);
    valve->SetRefrigerant(Refrigerant);
    MakeCatalogueValve(*valve);
    // Must follow the refrigerant, which decides the saturation temperature. It uses the pressures
    // of a new valve, 1.1 x 15 + 1 = 17.5 bar, so a test that changes a pressure and needs a
    // saturated inlet has to repeat this call.
    valve->SetT_inlet(valve->T_inlet_min());
    return valve;
  }

  // Declared before Props: members are destroyed in reverse order, so the handle goes before its
  // service here too.
  std::unique_ptr<TRefrigWrapperList> Service;
  // The test's own wrapper for hand calculations.
  TRefrigWrapperHandle Props;
};

// Sizing needs the property library of the program folder.
class SafetyValveSizing : public SafetyValve {
protected:
  void SetUp() override {
    // Creates the service that the check below asks for its equations.
    SafetyValve::SetUp();
    test::BuiltFile(AserepLibraryFileName);
    // A fatal failure in SetUp keeps the test body from running, so a library that does not load
    // gives this one message instead of a series of wrong numbers.
    ASSERT_TRUE(Service->AserepEquations().Loaded()) << "the property library of the program folder does not load";
  }
};

// ---- inputs, loss lines, copies ----

TEST_F(SafetyValve, RelievingPressure) {
  struct Case {
    bool Independent;
    double P_set, P_back, Expected;
    const char* Why;
  } cases[] = {
      {true, 10.0, 2.0, 12.0135, "independent: 1.1 x 10 bar g + 1.0135 bar, whatever the back pressure"},
      {false, 10.0, 2.0, 13.0, "dependent: 10 % above set, plus the back pressure"},
      {false, 15.0, 1.0, 17.5, "the defaults of a new valve"},
      {true, 27.5, 1.0, 31.2635, "a receiver set at 27.5 bar g"},
  };
  // One valve serves all the cases, so each case sets all three inputs and nothing is carried over
  // from the case before.
  auto valve = std::make_unique<TSafetyValve>(*Service);
  for (const Case& c : cases) {
    valve->SetPBackIndependent(c.Independent);
    valve->SetP_set(c.P_set);
    valve->SetP_back(c.P_back);
    EXPECT_NEAR(valve->P_relieving(), c.Expected, 1e-12) << c.Why;
  }
}

// Each setter stores the kind together with the value, so the last call decides both. Going from
// cylinder to box to plain area shows that no earlier kind survives.
TEST_F(SafetyValve, VesselSurfaceAndCompressorVolumeFlowRememberHowTheyWereGiven) {
  auto valve = std::make_unique<TSafetyValve>(*Service);
  EXPECT_EQ(valve->SurfaceKind(), TSVSurfaceKind::skCylinder);
  EXPECT_EQ(valve->CompressorKind(), TSVCompressorKind::ckVolumeFlow);

  // A receiver of 0.6 m diameter and 3 m length: two ends of pi/4 D^2 and the shell pi D L.
  valve->PSHEArea(0.6, 3.0);
  // In numbers: 2 x 0.2827 + 5.6549 = 6.220 m2.
  EXPECT_NEAR(valve->A_surface(), 2.0 * std::numbers::pi / 4.0 * 0.36 + std::numbers::pi * 0.6 * 3.0, 1e-12);
  EXPECT_EQ(valve->SurfaceKind(), TSVSurfaceKind::skCylinder);
  // A closed box has three pairs of faces: 2 x (1 x 2 + 1 x 3 + 2 x 3) = 22 m2.
  valve->PHEArea(1.0, 2.0, 3.0);
  EXPECT_NEAR(valve->A_surface(), 22.0, 1e-12);
  EXPECT_EQ(valve->SurfaceKind(), TSVSurfaceKind::skBox);
  EXPECT_DOUBLE_EQ(valve->VesselWidth() + valve->VesselHeight() + valve->VesselDepth(), 6.0);
  valve->SetA_surface(0.83);
  EXPECT_EQ(valve->SurfaceKind(), TSVSurfaceKind::skArea);

  // 10 l per revolution at 1500 rpm and 85 %: 765 m3/h.
  valve->CompVolFlow(0.01, 1500.0, 0.85);
  // 0.01 m3 x 1500 per minute x 60 = 900 m3/h swept, times 0.85 gives 765.
  EXPECT_NEAR(valve->VolumeFlow(), 765.0, 1e-9);
  EXPECT_EQ(valve->CompressorKind(), TSVCompressorKind::ckSize);
  valve->SetVolumeFlow(100.0);
  EXPECT_EQ(valve->CompressorKind(), TSVCompressorKind::ckVolumeFlow);
}

TEST_F(SafetyValve, LossElementsAreFoundByTheIDsTheyWereAddedWith) {
  auto valve = std::make_unique<TSafetyValve>(*Service);
  // Each line numbers its own elements from 1 in the order they are added. The inlet pipe is the
  // second inlet element and gets -2, while the first outlet pipe starts again at 1.
  const int connection = valve->AddAngledFlushConnection(90.0);
  const int inletPipe = valve->AddPipe(IO::svioInlet, 1000.0, 50.0, 0.0);
  const int inletBend = valve->AddBend(IO::svioInlet, 0.3);
  const int outletPipe = valve->AddPipe(IO::svioOutlet, 2000.0, 40.0, 0.03);
  const int outletCustom = valve->AddCustomElement(IO::svioOutlet, 1.5);

  // Inlet IDs come back negated, except those of the vessel connection and the changeover valve.
  EXPECT_EQ(connection, 1);
  EXPECT_EQ(inletPipe, -2);
  EXPECT_EQ(inletBend, -3);
  EXPECT_EQ(outletPipe, 1);
  EXPECT_EQ(outletCustom, 2);

  // GetElement reads the sign as the line: negative for inlet, positive for outlet. The connection
  // came back as +1, which here would find the outlet pipe, so it has to be negated for the
  // lookup.
  struct Lookup {
    int ID;
    const char* ClassName;
  } lookups[] = {{-connection, "TSVAngeledFlushConnection"},
                 {inletPipe, "TSVPipe"},
                 {inletBend, "TSVPipeBend"},
                 {outletPipe, "TSVPipe"},
                 {outletCustom, "TSVSimpleLossElement"}};
  for (const Lookup& l : lookups) {
    const TSVLossElement* element = valve->GetElement(l.ID);
    ASSERT_NE(element, nullptr) << l.ID;
    EXPECT_EQ(element->ClassName(), l.ClassName) << l.ID;
  }
  // Both lines hold a pipe, so the class name alone cannot show that the right one was found. The
  // diameters, 50 and 40 mm, can.
  EXPECT_EQ(static_cast<const TSVPipe*>(valve->GetElement(inletPipe))->Diameter(), 50.0);
  EXPECT_EQ(static_cast<const TSVPipe*>(valve->GetElement(outletPipe))->Diameter(), 40.0);
  // -4 lies one past the three inlet elements and 3 one past the two outlet elements; 0 belongs to
  // neither line. INT_MIN has no positive counterpart in int, so a lookup must not simply negate
  // it.
  for (int missing : {-4, 3, 0, INT_MIN, INT_MAX})
    EXPECT_EQ(valve->GetElement(missing), nullptr) << missing;

  valve->ClearOutlet();
  EXPECT_EQ(valve->OutletLossElements().Count(), 0);
  EXPECT_EQ(valve->InletLossElements().Count(), 3);
  valve->AddChangeOverValve(25.0, 10.0);
  valve->ClearInOut();
  EXPECT_EQ(valve->InletLossElements().Count(), 0);
}

TEST_F(SafetyValve, ACopyHasEveryInputAndItsOwnLossLinesAndWrapper) {
  auto valve = std::make_unique<TSafetyValve>(*Service);
  valve->SetProductID("SV-20");
  MakeCatalogueValve(*valve);
  valve->SetCd_valveArr({0.9, -0.2, 0.0, 0.0, 0.0, 0.0});
  valve->SetDPSetMin(5.0);
  valve->SetPBackIndependent(true);
  valve->SetRefrigerant("R717");
  // With this relief case the required flow is a result and no longer an input. That is why the
  // 321 kg/h set further down must not reach the copy, which keeps the 100 of a new valve.
  valve->SetReleaseCalcBase(RCB::rcbExternalHeatSource);
  valve->SetP_set(22.0);
  valve->SetP_back(1.3);
  valve->SetT_inlet(60.0);
  valve->PHEArea(1.0, 1.5, 2.0);
  valve->SetInsulationThickness(0.1);
  valve->SetIncludeReduction(true);
  valve->CompVolFlow(0.02, 1450.0, 0.8);
  valve->SetQheat(5000.0);
  valve->SetM_dot_min(321.0);
  valve->AddConnection(0.5);
  valve->AddPipe(IO::svioInlet, 300.0, 25.0, 0.025);
  valve->AddPipe(IO::svioOutlet, 3000.0, 32.0, 0.0);
  // Taken before the copy is made, so the wrapper count can be followed up by one and back down
  // when the copy is destroyed.
  const int services = Service->Count();

  std::unique_ptr<TFrostplannerComponent> made = valve->CreateCopy();
  // A cast to a reference throws if CreateCopy returned another type, so a wrong type fails the
  // test here.
  auto& copy = dynamic_cast<TSafetyValve&>(*made);
  EXPECT_EQ(Service->Count(), services + 1) << "the copy has a wrapper of its own";
  EXPECT_EQ(copy.ProductID(), "SV-20");
  EXPECT_EQ(copy.A_valve(), 200.0);
  EXPECT_EQ(copy.Cd_valveArr()[1], -0.2);
  EXPECT_EQ(copy.DPSetMin(), 5.0);
  EXPECT_TRUE(copy.PBackIndependent());
  EXPECT_EQ(copy.Refrigerant(), "R717");
  EXPECT_EQ(copy.ReleaseCalcBase(), RCB::rcbExternalHeatSource);
  EXPECT_EQ(copy.P_set(), 22.0);
  EXPECT_EQ(copy.P_back(), 1.3);
  EXPECT_EQ(copy.T_inlet(), 60.0);
  EXPECT_EQ(copy.A_surface(), valve->A_surface());
  EXPECT_EQ(copy.SurfaceKind(), TSVSurfaceKind::skBox);
  EXPECT_EQ(copy.VesselDepth(), 2.0);
  EXPECT_EQ(copy.InsulationThickness(), 0.1);
  EXPECT_TRUE(copy.IncludeReduction());
  EXPECT_EQ(copy.VolumeFlow(), valve->VolumeFlow());
  EXPECT_EQ(copy.CompressorKind(), TSVCompressorKind::ckSize);
  EXPECT_EQ(copy.nRpmComp(), 1450.0);
  EXPECT_EQ(copy.Qheat(), 5000.0);
  EXPECT_EQ(copy.m_dot_min(), 100.0) << "a required flow that is a result is not copied";
  ASSERT_EQ(copy.InletLossElements().Count(), 2);
  ASSERT_EQ(copy.OutletLossElements().Count(), 1);
  // Different addresses show that the elements were cloned. With shared elements, clearing one
  // valve's inlet line would affect the other.
  EXPECT_NE(&copy.InletLossElements().Items(1), &valve->InletLossElements().Items(1));
  EXPECT_EQ(copy.InletLossElements().Items(1).ClassName(), "TSVPipe");

  // Now the same 321 kg/h is an input, and Assign has to carry it over. The target already holds
  // loss lines and values from the first copy.
  valve->SetReleaseCalcBase(RCB::rcbMassFlow);
  copy.Assign(*valve);
  EXPECT_EQ(copy.m_dot_min(), 321.0) << "a given mass flow is an input";
  // Destroys the valve that copy refers to, so copy must not be used after this. Its wrapper has
  // to leave the service with it.
  made.reset();
  EXPECT_EQ(Service->Count(), services);
}

TEST_F(SafetyValve, CatalogueAssignmentKeepsTheSizingCase) {
  auto catalogue = std::make_unique<TSafetyValve>(*Service);
  catalogue->SetProductID("SV-32");
  catalogue->SetA_valve(450.0);
  catalogue->SetCd_valve(0.0);
  catalogue->SetCd_valveArr({0.85, 0.0, -0.3, 0.0, 0.0, 0.0});
  catalogue->SetNS_mm(32.0);
  catalogue->SetMaxWorkingPressureGauge(40.0);
  catalogue->SetPBackIndependent(true);
  // The set pressure and the pipe below belong to a sizing case and not to the product. AssignDB
  // has to leave them behind, so the target keeps its 12 bar and its own single connection.
  catalogue->SetP_set(99.0);
  catalogue->AddPipe(IO::svioInlet, 1.0, 1.0, 0.0);

  auto valve = std::make_unique<TSafetyValve>(*Service);
  valve->SetRefrigerant("R717");
  valve->SetP_set(12.0);
  valve->AddConnection(0.5);
  valve->AssignDB(*catalogue);
  EXPECT_EQ(valve->ProductID(), "SV-32");
  EXPECT_EQ(valve->A_valve(), 450.0);
  EXPECT_EQ(valve->Cd_valveArr()[2], -0.3);
  EXPECT_EQ(valve->NS_mm(), 32.0);
  EXPECT_EQ(valve->MaxWorkingPressureGauge(), 40.0);
  EXPECT_TRUE(valve->PBackIndependent());
  EXPECT_EQ(valve->Refrigerant(), "R717");
  EXPECT_EQ(valve->P_set(), 12.0);
  ASSERT_EQ(valve->InletLossElements().Count(), 1);
  EXPECT_EQ(valve->InletLossElements().Items(0).ClassName(), "TSVPipeConnection");

  // Another kind of product gives only what all products share.
  TSVChangeoverValve changeover;
  changeover.SetProductID("CV-25");
  valve->Assign(changeover);
  EXPECT_EQ(valve->ProductID(), "CV-25");
  EXPECT_EQ(valve->A_valve(), 450.0);
}

TEST_F(SafetyValve, SafetyAndChangeoverCombinationCopiesItsEightFields) {
  TSVSafetyAndChangeover combination;
  combination.SetProductID("SVC-1");
  combination.SetNS_mm_1(25.0);
  combination.SetNS_inch_1(1.0);
  combination.SetID_1(26.0);
  combination.SetNS_mm_2(32.0);
  combination.SetNS_inch_2(1.25);
  combination.SetID_2(33.0);
  combination.SetSafetyValve("SV-25");
  combination.SetChangeoverValve("CV-25");
  std::unique_ptr<TFrostplannerComponent> made = combination.CreateCopy();
  const auto& copy = dynamic_cast<const TSVSafetyAndChangeover&>(*made);
  EXPECT_EQ(copy.ProductID(), "SVC-1");
  // 25 + 1 + 26 = 52, and below 32 + 1.25 + 33 = 66.25. All these values are exact in binary, so
  // the sums can be compared without a tolerance.
  EXPECT_EQ(copy.NS_mm_1() + copy.NS_inch_1() + copy.ID_1(), 52.0);
  EXPECT_EQ(copy.NS_mm_2() + copy.NS_inch_2() + copy.ID_2(), 66.25);
  EXPECT_EQ(copy.SafetyValve(), "SV-25");
  EXPECT_EQ(copy.ChangeoverValve(), "CV-25");
}

// ---- sizing with the property library ----

TEST_F(SafetyValveSizing, ANewValveStartsAtTheDewTemperatureOfItsRelievingPressure) {
  // Made directly and not with NewValve, which would replace the start values this test reads.
  auto valve = std::make_unique<TSafetyValve>(*Service);
  EXPECT_EQ(valve->Refrigerant(), "R134a");
  EXPECT_EQ(valve->P_set(), 15.0);
  EXPECT_EQ(valve->P_back(), 1.0);
  EXPECT_EQ(valve->m_dot_min(), 100.0);
  EXPECT_EQ(valve->QheatFlux(), 10.0);
  EXPECT_EQ(valve->InsulationThickness(), 0.04);
  EXPECT_EQ(valve->ReleaseCalcBase(), RCB::rcbMassFlow);
  EXPECT_FALSE(valve->PBackIndependent());
  // R134a at 17.5 bar condenses at about 62 degC.
  Props->SetRNumber("R134a");
  // The library works in Pa and K, the valve in bar and degC. Hence 17.5e5, from 1.1 x 15 + 1 bar,
  // and the subtraction of ZeroCelsius.
  EXPECT_NEAR(valve->T_inlet(), Props->TDewP(17.5e5) - ZeroCelsius, 1e-9);
  EXPECT_NEAR(valve->T_inlet(), 62.0, 1.0);
}

// A catalogue's valves are made at the program's start and never sized there: a new valve asks
// the property library nothing (the calculator keeps the refrigerant another consumer chose) until
// its start values are read, and those are the factory inputs' whatever was set meanwhile, on the
// valve itself, on a copy and in a saved project.
TEST_F(SafetyValveSizing, ANewValveAsksThePropertiesNothingUntilItsStartValuesAreRead) {
  Props->SetRNumber("R404A");
  // The lambda is called at once, so the reference valve is gone before the cases run. R404A was
  // selected beforehand, so the value also shows that the valve switches to its own R134a when it
  // is read.
  const double factoryInlet = [&] {
    auto reference = std::make_unique<TSafetyValve>(*Service);
    return reference->T_inlet();
  }();
  Props->SetRNumber("R134a");
  ASSERT_NEAR(factoryInlet, Props->TDewP(17.5e5) - ZeroCelsius, 1e-9);

  // Each reading gives the inlet temperature in degC and the stored relieving pressure in bar.
  // P_rel is a stored value, whereas P_relieving follows the inputs at once.
  struct TCase {
    const char* Read;
    std::function<std::pair<double, double>(TSafetyValve&)> InletAndRelief;
  };
  const std::vector<TCase> cases{
      {"the valve", [](TSafetyValve& v) { return std::pair(v.T_inlet(), v.P_rel()); }},
      {"a copy",
       [&](TSafetyValve& v) {
         TSafetyValve copy(*Service);
         copy.Assign(v);
         return std::pair(copy.T_inlet(), copy.P_rel());
       }},
      {"a saved project", [](TSafetyValve& v) {
         TDataStorage storage(false, "test");
         v.SaveToStorage(storage, "S", "");
         return std::pair(storage.ReadNumber("S", "T_inlet", 0.0), v.P_rel());
       }}};
  for (const TCase& c : cases) {
    // Serves as a marker on the shared calculator: had the constructor selected R134a, the check
    // two lines below would find that name instead.
    Props->SetRNumber("R404A");
    auto valve = std::make_unique<TSafetyValve>(*Service);
    EXPECT_EQ(Service->AserepEquations().GetRNumber(), "R404A") << c.Read << ": the valve selected a refrigerant";
    valve->SetRefrigerant("R717");
    // If the start values were worked out from the inputs of this moment, the relief would be 1.1
    // x 30 + 1 = 34 bar of ammonia. The expected 17.5 bar shows that they are not.
    valve->SetP_set(30.0);
    const auto [inlet, relief] = c.InletAndRelief(*valve);
    EXPECT_DOUBLE_EQ(inlet, factoryInlet) << c.Read;
    EXPECT_DOUBLE_EQ(relief, 17.5) << c.Read;
  }
}

TEST_F(SafetyValveSizing, InletTemperatureDefaults) {
  struct Case {
    const char* Refrigerant;
    double P_set;
    bool Supercritical;
    const char* Why;
  } cases[] = {
      {"R717", 15.0, false, "dew temperature at 17.5 bar, 25 K more for a compressor"},
      {"R744", 30.0, false, "CO2 receiver well below the critical point"},
      {"R744", 100.0, true, "CO2 above its critical pressure: 5 K below the critical temperature"},
  };
  for (const Case& c : cases) {
    auto valve = NewValve(c.Refrigerant);
    valve->SetP_set(c.P_set);
    Props->SetRNumber(c.Refrigerant);
    // With the back pressure of 1 bar, set pressures of 15, 30 and 100 bar g give 17.5, 34 and 111
    // bar. Only the last lies above the critical pressure of CO2, about 74 bar.
    const double p = valve->P_relieving() * 1e5;
    const double tMin = valve->T_inlet_min();
    const double tDisc = valve->T_comp_disc();
    if (!c.Supercritical) {
      EXPECT_NEAR(tMin, Props->TDewP(p) - ZeroCelsius, 1e-9) << c.Why;
      EXPECT_NEAR(tDisc, tMin + 25.0, 1e-9) << c.Why;
    } else {
      // In K. For CO2, critical at about 31 degC, this is about 26 degC. Above the critical
      // pressure there is no dew point to start from, so the limit is tied to the critical
      // temperature instead.
      const double ta = Props->TCK() - 5.0;
      EXPECT_NEAR(tMin, ta - ZeroCelsius, 1e-9) << c.Why;
      // Isentropic compression from 25 K above ta at ta's dew pressure: the entropy of the end
      // state is that of the start, and compression heats the vapour further.
      const double sStart = Props->STP(ta + 25.0, Props->PDewT(ta));
      // The end temperature is checked through its entropy, so the test needs no compression
      // solver of its own. The tolerance takes the absolute value because the zero of entropy is a
      // convention and the number may be negative.
      EXPECT_NEAR(Props->STP(tDisc + ZeroCelsius, p), sStart, 1e-6 * std::fabs(sStart)) << c.Why;
      EXPECT_GT(tDisc, tMin + 25.0) << c.Why;
    }
  }
}

TEST_F(SafetyValveSizing, DischargeCoefficientFromTheCatalogueValueOrItsCurve) {
  struct Case {
    double Cd;
    TOpeningCurve Curve;
    double P_back;
    double Expected;  // as a function of x = P_back / P_rel, P_rel = 15 + P_back
    const char* Why;
  } cases[] = {
      {0.0, {0.8, 0, 0, 0, 0, 0}, 1.0, 0.8, "a constant curve"},
      {0.0, {0.8, 0, 0, 0, 0, 0}, 5.0, 0.8, "a constant curve at another back pressure"},
      {0.0, {0.9, -0.5, 0, 0, 0, 0.1}, 5.0, 0.9 - 0.5 * 0.25 + 0.1 * std::pow(0.25, 5), "every coefficient counts"},
      {0.7, {0.9, -0.5, 0, 0, 0, 0.1}, 5.0, 0.7, "a catalogue value wins over the curve"},
  };
  for (const Case& c : cases) {
    auto valve = NewValve("R717");
    valve->SetCd_valve(c.Cd);
    valve->SetCd_valveArr(c.Curve);
    // Makes 1.1 x P_set equal to 15 bar, so P_rel is 15 + P_back. A back pressure of 5 bar gives x
    // = 5 / 20 = 0.25, and the full curve gives 0.9 - 0.125 + 0.000098 = 0.775098.
    valve->SetP_set(15.0 / 1.1);
    valve->SetP_back(c.P_back);
    valve->CalculateSafetyValve(0.0);
    EXPECT_NEAR(valve->K_dr(), c.Expected, 1e-12) << c.Why;
  }
}

TEST_F(SafetyValveSizing, FlowFunctionAndBackPressureFactor) {
  struct Case {
    const char* Refrigerant;
    double x;  // P_back / P_rel
    const char* Why;
  } cases[] = {
      {"R717", 0.05, "discharge to the atmosphere"},
      {"R717", 0.5399, "just below the critical ratio 0.54: K_b exactly 1"},
      {"R717", 0.6, "subcritical flow"},
      {"R717", 0.9, "little pressure left to discharge against"},
      {"R1234ze(E)", 0.3, "no row in the standard's table: kappa of the library"},
      {"R1234ze(E)", 0.8, "subcritical flow, kappa of the library"},
  };
  for (const Case& c : cases) {
    auto valve = NewValve(c.Refrigerant);
    const double pBack = 3.0;
    // P_rel = 1.1 P_set + P_back.
    valve->SetP_back(pBack);
    // Solves x = P_back / (1.1 P_set + P_back) for P_set. For x = 0.6 it gives 3 x 0.6667 / 1.1 =
    // 1.818 bar g, and back again 2 + 3 = 5 bar with 3 / 5 = 0.6.
    valve->SetP_set(pBack * (1.0 / c.x - 1.0) / 1.1);
    // The pressures have changed since NewValve, so the saturated inlet has to be set again.
    valve->SetT_inlet(valve->T_inlet_min());
    valve->CalculateSafetyValve(0.0);
    ASSERT_FALSE(HasError(*valve, ErrorCalculatingComponent)) << c.Why;

    Props->SetRNumber(c.Refrigerant);
    const TEN13136RefrigerantProps table;
    const TEN13136RefrigerantProp* row = table.FindProp(c.Refrigerant);
    // FindProp returns null for a refrigerant without a row, so the pointer is tested before use.
    // The library's kappa is then taken at 25 degC and 101300 Pa, whatever the relieving state.
    const double kappa = row != nullptr ? row->Kappa : Props->SpecHeatRatioTP(298.15, 101300.0);
    // C of the standard is 3.948 times the critical flux (its units: kg/h, mm2, bar, m3/kg).
    EXPECT_NEAR(valve->C_b(), 3.948 * CriticalFlux(kappa), 1e-12) << c.Why;
    const double criticalRatio = std::pow(2.0 / (kappa + 1.0), kappa / (kappa - 1.0));
    // K_b is the nozzle flux relative to its maximum. For ammonia at x = 0.6 it is 0.664 / 0.669 =
    // 0.993.
    const double expectedKb = c.x <= criticalRatio ? 1.0 : NozzleFlux(kappa, c.x) / NozzleFlux(kappa, criticalRatio);
    EXPECT_NEAR(valve->K_b(), expectedKb, 1e-9) << c.Why;
    // Below the critical ratio the flow is choked, and a lower back pressure no longer changes it.
    // The factor therefore has to be exactly 1 and not merely close to it.
    if (c.x <= criticalRatio) {
      EXPECT_EQ(valve->K_b(), 1.0) << c.Why;
    }
  }

  // Ammonia: kappa 1.31 gives C = 2.6415, which the standard rounds to 2.64.
  auto ammonia = NewValve("R717");
  ammonia->CalculateSafetyValve(0.0);
  EXPECT_NEAR(ammonia->C_b(), 2.6415, 5e-5);
  EXPECT_EQ(std::round(ammonia->C_b() * 100.0) / 100.0, 2.64);
}

TEST_F(SafetyValveSizing, DischargeAndFlowAreaAgreeWithTheNozzleEquationInSIUnits) {
  for (const char* refrigerant : {"R717", "R134a", "R744"}) {
    auto valve = NewValve(refrigerant);
    // The std::string makes this a comparison of text; two const char pointers would compare
    // addresses.
    valve->SetP_set(refrigerant == std::string("R744") ? 40.0 : 15.0);
    valve->SetT_inlet(valve->T_inlet_min());
    // 1 kg/h is far below the discharge of these valves, so the adjusted flow follows from the
    // valve and not from the requirement.
    valve->SetM_dot_min(1.0);
    valve->CalculateSafetyValve(0.0);
    ASSERT_TRUE(valve->ErrValue().Empty()) << refrigerant;

    // Saturated vapour at the relieving pressure, from the library directly.
    Props->SetRNumber(refrigerant);
    const double p = valve->P_relieving() * 1e5;
    const double v = Props->VDewP(p);
    EXPECT_NEAR(valve->v_rel(), v, 1e-5 * v) << refrigerant;
    // m = K_dr K_b A psi* sqrt(p rho), in kg/s with A in m2 and p in Pa.
    const double kappa = TEN13136RefrigerantProps().FindProp(refrigerant)->Kappa;
    // 0.8 is the discharge coefficient, 1.0 the back pressure factor of choked flow, and 200e-6 m2
    // the 200 mm2 of the catalogue valve. sqrt(p / v) equals sqrt(p rho), since v is the inverse
    // of the density.
    const double massFlowKgS = 0.8 * 1.0 * 200e-6 * CriticalFlux(kappa) * std::sqrt(p / v);
    EXPECT_NEAR(valve->m_dot_safety(), massFlowKgS * 3600.0, 5e-4 * massFlowKgS * 3600.0) << refrigerant;
    // A small required flow: the valve is sized for its own discharge / 1.25, the flow area for
    // that is the valve's area / 1.25.
    EXPECT_NEAR(valve->m_dot_adjusted(), valve->m_dot_safety() / 1.25, 1e-9) << refrigerant;
    // 200 / 1.25 = 160 mm2, checked to within 0.032 mm2.
    EXPECT_NEAR(valve->A_flow(), 200.0 / 1.25, 2e-4 * 160.0) << refrigerant;
  }
}

TEST_F(SafetyValveSizing, AdjustedMassFlowAndTheCapacityError) {
  struct Case {
    double SafetyOverMin;  // m_dot_safety / m_dot_min
    double AdjustedOverMin;
    bool TooSmall;
    const char* Why;
  } cases[] = {
      {1.5, 1.2, false, "ample capacity: sized for the valve's discharge / 1.25"},
      {1.25, 1.0, false, "exactly the 25 % margin"},
      {1.0, 1.0, false, "exactly the required flow is enough"},
      {0.9, 1.0, true, "too small a valve"},
  };
  for (const Case& c : cases) {
    auto valve = NewValve("R717");
    // The first run only finds out what the valve discharges. The required flow is then set as a
    // fraction of it, so the ratios hold whatever the library returns.
    valve->CalculateSafetyValve(0.0);
    const double safety = valve->m_dot_safety();
    // Dividing by 1.0 returns exactly the valve's own discharge. That case therefore shows that
    // equality passes and only a smaller discharge is an error.
    const double required = safety / c.SafetyOverMin;
    valve->SetM_dot_min(required);
    valve->CalculateSafetyValve(0.0);
    EXPECT_EQ(valve->m_dot_safety(), safety) << c.Why;
    // The adjusted flow is the larger of the required flow and the discharge / 1.25. At a ratio of
    // 1.5 that is 1.5 / 1.25 = 1.2 times the requirement; at 1.0 the valve would give only 0.8, so
    // the requirement holds.
    EXPECT_NEAR(valve->m_dot_adjusted(), c.AdjustedOverMin * required, 1e-12 * required) << c.Why;
    EXPECT_EQ(HasError(*valve, TSafetyValve::ErrCapacityTooSmall), c.TooSmall) << c.Why;
    if (c.TooSmall) {
      const TWarnErrorValue record = ErrorRecord(*valve, TSafetyValve::ErrCapacityTooSmall);
      EXPECT_EQ(record.Value, safety);
      EXPECT_EQ(record.Limit, required);
    }
  }
}

TEST_F(SafetyValveSizing, RequiredMassFlowOfEachReliefCase) {
  Props->SetRNumber("R717");
  // The relieving pressure of a new valve, 1.1 x 15 + 1 bar, which NewValve leaves unchanged.
  const double p = 17.5e5;
  // Latent heat at the relieving pressure, kJ/kg.
  const double r = (Props->HDewP(p) - Props->HBubP(p)) / 1000.0;
  // 283.15 K is the +10 degC at which the compressor case takes its saturated vapour.
  const double vSuction = Props->VDewT(283.15);
  struct Case {
    RCB Base;
    bool Reduction;
    double Expected;  // kg/h
    const char* Why;
  } cases[] = {
      {RCB::rcbMassFlow, false, 250.0, "given"},
      {RCB::rcbExternalHeatSource, false, 10.0 * 6.0 * 3600.0 / r, "fire: 10 kW/m2 on 6 m2"},
      {RCB::rcbExternalHeatSource, true, 5.0 * 6.0 * 3600.0 / r, "fire on an 8 cm insulation: half the flux"},
      {RCB::rcbCompressor, false, 765.0 / vSuction, "765 m3/h of vapour saturated at +10 degC"},
      {RCB::rcbInternalHeatSource, false, 36000.0 / r, "36000 kJ/h evaporate the liquid"},
  };
  for (const Case& c : cases) {
    auto valve = NewValve("R717");
    // The inputs of all the relief cases are set each time, so only this choice decides which of
    // them are used. The fire cases rely on the default flux of 10 kW/m2.
    valve->SetReleaseCalcBase(c.Base);
    valve->SetM_dot_min(250.0);
    valve->SetA_surface(6.0);
    valve->SetIncludeReduction(c.Reduction);
    valve->SetInsulationThickness(0.08);
    valve->CompVolFlow(0.01, 1500.0, 0.85);
    valve->SetQheat(36000.0);
    valve->CalculateSafetyValve(0.0);
    // Only a failed calculation counts here. A valve too small for one of these flows would be a
    // valid result.
    EXPECT_FALSE(HasError(*valve, ErrorCalculatingComponent)) << c.Why;
    EXPECT_NEAR(valve->m_dot_min(), c.Expected, 1e-6 * c.Expected) << c.Why;
  }
}

// A receiver of 0.83 m2 set at 27.5 bar g, relieving to the atmosphere, in a fire of 10 kW/m2:
// the heat evaporates liquid at 1.1 times the set pressure.
class ExternalFire : public SafetyValveSizing, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExternalFire, RequiredFlowOfAReceiver) {
  const std::string refrigerant = GetParam();
  Props->SetRNumber(refrigerant);
  // Checked after the refrigerant is selected, as it refers to the current one. Being fatal, it
  // stops the test before any property is read.
  ASSERT_TRUE(Props->ValidRNumber()) << "the property library of the program folder does not serve " << refrigerant;

  auto valve = NewValve(refrigerant);
  // Makes the relieving pressure 1.1 P_set + 1.0135 bar, so the default back pressure of 1 bar
  // does not enter into it.
  valve->SetPBackIndependent(true);
  valve->SetP_set(27.5);
  // NewValve took saturation at 17.5 bar; this repeats it for 31.2635 bar.
  valve->SetT_inlet(valve->T_inlet_min());
  valve->SetReleaseCalcBase(RCB::rcbExternalHeatSource);
  valve->SetA_surface(0.83);
  valve->CalculateSafetyValve(0.0);
  EXPECT_FALSE(HasError(*valve, ErrorCalculatingComponent));

  // By hand: 1.1 x 27.5 bar g + 1.0135 bar = 31.2635 bar absolute; 10 kW/m2 x 0.83 m2 = 8.3 kW
  // = 29880 kJ/h, divided by the latent heat h'' - h' of the library at that pressure.
  const double p = 31.2635e5;
  // Latent heat exists only below the critical pressure. At or above it there is no dew or bubble
  // point, and the hand calculation below would have no meaning.
  ASSERT_LT(p, Props->PCK());
  const double hVap = (Props->HDewP(p) - Props->HBubP(p)) / 1000.0;
  const double expected = 29880.0 / hVap;
  EXPECT_NEAR(valve->m_dot_min(), expected, 1e-6 * expected);
  // Writes the flow into the test report, where it can be read without a failure.
  RecordProperty("m_dot_min_kg_h", std::to_string(valve->m_dot_min()));
}

// Each name becomes a test of its own. A further refrigerant needs only an entry here, provided
// the library serves it and its critical pressure lies above 31.2635 bar.
INSTANTIATE_TEST_SUITE_P(Receivers, ExternalFire, ::testing::Values("R448A", "R404A"));

TEST_F(SafetyValveSizing, SpecificVolumeAtTheValveInlet) {
  Props->SetRNumber("R717");
  const double tck = Props->TCK();
  // Near the critical point: relieving at 108.8 bar, between the dew pressure of TCK - 5 K and the
  // critical pressure.
  const double pNear = (Props->PDewT(tck - 5.0) + Props->PCK()) / 2.0;
  const double tDewNear = Props->TDewP(pNear);
  // Makes sure that the two near-critical cases test what they say: TCK - 4 K stands for a point
  // between TCK - 5 K and the dew point, and that gap has to exist.
  ASSERT_GT(tDewNear, tck - 5.0);
  // DewAtTs stands for the saturated vapour volume at T_inlet_min, VapourAtTInlet for the volume
  // at the actual inlet temperature and relieving pressure.
  enum class Expect { DewAtTs, VapourAtTInlet };
  struct Case {
    const char* Refrigerant;
    double P_rel;    // bar
    double TOffset;  // T_inlet above T_inlet_min, K; or absolute when Absolute
    bool Absolute;
    Expect Volume;
    const char* Why;
  } cases[] = {
      {"R717", 17.5, 0.1, false, Expect::DewAtTs, "at most 0.1 K above saturation is saturated"},
      {"R717", 17.5, 0.2, false, Expect::VapourAtTInlet, "0.2 K above is superheated"},
      {"R717", 17.5, -3.0, false, Expect::DewAtTs, "an inlet below saturation is saturated vapour"},
      {"R717", pNear / 1e5, tck - 4.0, true, Expect::DewAtTs,
       "between TCK - 5 K and the dew point near the critical point: vapour, not liquid"},
      {"R717", pNear / 1e5, tDewNear + 1.0, true, Expect::VapourAtTInlet, "superheated near the critical point"},
      {"R744", 111.0, 313.15, true, Expect::VapourAtTInlet, "above the critical pressure: the state at T_inlet"},
  };
  for (const Case& c : cases) {
    auto valve = NewValve(c.Refrigerant);
    valve->SetP_back(1.0);
    // Inverts P_rel = 1.1 P_set + 1: 17.5 bar needs 15 bar g, and 111 bar needs 100.
    valve->SetP_set((c.P_rel - 1.0) / 1.1);
    // Read only after both pressures are set, since the offsets in the table count from it.
    const double tMin = valve->T_inlet_min();
    // Absolute entries are in K and converted to degC; the others are temperature differences and
    // need no conversion.
    valve->SetT_inlet(c.Absolute ? c.TOffset - ZeroCelsius : tMin + c.TOffset);
    valve->CalculateSafetyValve(0.0);
    ASSERT_FALSE(HasError(*valve, ErrorCalculatingComponent)) << c.Why;

    Props->SetRNumber(c.Refrigerant);
    const double p = valve->P_relieving() * 1e5;
    // The saturated volume is taken at T_inlet_min and not at the given inlet. In the -3 K case
    // the fluid at that temperature and pressure would be liquid, with a far smaller volume.
    const double expected = c.Volume == Expect::DewAtTs ? Props->VDewT(tMin + ZeroCelsius)
                                                        : Props->VTP(valve->T_inlet() + ZeroCelsius, p, 1);
    EXPECT_NEAR(valve->v_rel(), expected, 1e-9 * expected) << c.Why;
    // Below the critical pressure always a vapour: at least the volume of the saturated vapour
    // at the relieving pressure.
    if (p < Props->PCK()) {
      EXPECT_GE(valve->v_rel(), Props->VDewP(p) * (1.0 - 1e-9)) << c.Why;
    }
  }
}

TEST_F(SafetyValveSizing, EmptyLossLines) {
  auto valve = NewValve("R717");
  // The 0.4 bar is lost further downstream of the valve's own outlet line. With both lines empty
  // it has to appear unchanged as the outlet drop, 0.4 / 17.5 = 2.3 % of the relieving pressure
  // and within the limit.
  valve->CalculateSafetyValve(0.4);
  EXPECT_EQ(valve->Zeta_in(), 0.0);
  EXPECT_EQ(valve->Zeta_out(), 0.0);
  EXPECT_EQ(valve->D_in(), 0.0);
  EXPECT_EQ(valve->D_out(), 0.0);
  EXPECT_EQ(valve->A_in(), 0.0);
  // A line without elements reports 11, while the filled inlet line of the next test reports 10.
  // Neither code enters the error list.
  EXPECT_EQ(valve->WarningCodeIn(), 11);
  EXPECT_EQ(valve->WarningCodeOut(), 11);
  EXPECT_EQ(valve->DP_in(), 0.0);
  EXPECT_EQ(valve->DP_out(), 0.4);
  EXPECT_DOUBLE_EQ(valve->DP_outRel(), 0.4 / 17.5);
  EXPECT_EQ(valve->Velocity_in(), 0.0);
  EXPECT_EQ(valve->Velocity_out(), 0.0);
  EXPECT_TRUE(valve->ErrValue().Empty());
}

TEST_F(SafetyValveSizing, LineLossesAgreeWithTheFlowEquationsInSIUnits) {
  auto valve = NewValve("R717");
  valve->AddAngledFlushConnection(90.0);                  // zeta 0.5
  // 500 / 25 x 0.02 = 0.4: a friction factor given as 0 is replaced by 0.02. This pipe also
  // supplies the 25 mm to which the inlet velocity refers.
  valve->AddPipe(IO::svioInlet, 500.0, 25.0, 0.0);        // zeta 0.4, the reference
  // 4000 / 50 x 0.025 = 2.0, here with the friction factor as given. The bend adds 0.3 and makes
  // 2.3.
  valve->AddPipe(IO::svioOutlet, 4000.0, 50.0, 0.025);    // zeta 2.0
  valve->AddBend(IO::svioOutlet, 0.3);
  valve->CalculateSafetyValve(0.5);
  ASSERT_TRUE(valve->ErrValue().Empty());
  EXPECT_DOUBLE_EQ(valve->Zeta_in(), 0.9);
  EXPECT_DOUBLE_EQ(valve->Zeta_out(), 2.3);
  EXPECT_EQ(valve->D_in(), 25.0);
  EXPECT_EQ(valve->WarningCodeIn(), 10);

  const double pRel = valve->P_relieving() * 1e5;  // Pa
  const double v = valve->v_rel();
  // The lines are checked with the adjusted flow and not with the valve's full discharge.
  const double massFlowKgS = valve->m_dot_adjusted() / 3600.0;
  // Inlet: incompressible, DP = zeta rho w^2 / 2 with the velocity in the 25 mm pipe.
  const double areaIn = std::numbers::pi / 4.0 * 0.025 * 0.025;
  // Mass flow times specific volume is the volume flow; divided by the pipe area it gives the
  // velocity in m/s.
  const double wIn = massFlowKgS * v / areaIn;
  EXPECT_NEAR(valve->Velocity_in(), wIn, 1e-9 * wIn);
  const double dpIn = 0.9 * wIn * wIn / (2.0 * v);
  EXPECT_NEAR(valve->DP_in() * 1e5, dpIn, 5e-3 * dpIn);
  EXPECT_NEAR(valve->DP_inRel(), valve->DP_in() / valve->P_relieving(), 1e-15);
  // Outlet: isothermal ideal-gas flow with friction, p1^2 - p2^2 = zeta G^2 (p v), discharging
  // against the back pressure plus the 0.5 bar further downstream.
  const double areaOut = std::numbers::pi / 4.0 * 0.05 * 0.05;
  const double g = massFlowKgS / areaOut;
  const double downstream = (1.0 + 0.5) * 1e5;
  // Solves the flow equation for the upstream pressure and subtracts the downstream one. In
  // isothermal flow of an ideal gas p v is constant, so the relieving state can supply it.
  const double dpOut = std::sqrt(downstream * downstream + 2.3 * g * g * pRel * v) - downstream;
  // DP_out includes the 0.5 bar further downstream, which has to come off before the outlet line
  // is compared.
  EXPECT_NEAR((valve->DP_out() - 0.5) * 1e5, dpOut, 5e-3 * dpOut);
  // The outlet velocity is also formed with the specific volume at the valve inlet, not with that
  // of the expanded vapour.
  EXPECT_NEAR(valve->Velocity_out(), massFlowKgS * v / areaOut, 1e-9 * massFlowKgS * v / areaOut);
}

TEST_F(SafetyValveSizing, PressureDropLimits) {
  struct Case {
    bool Independent;
    double InletRel;   // DP_in / P_rel to aim at
    double OutletRel;  // DP_out / P_rel, from the drop downstream
    std::vector<int> Errors;
    const char* Why;
  } cases[] = {
      {false, 0.0299, 0.0999, {}, "just inside both limits"},
      {false, 0.0301, 0.1, {71, 72}, "inlet 3 % exceeded, outlet exactly 10 %"},
      {true, 0.0, 0.1, {}, "an independent valve may lose 10 % downstream"},
      {true, 0.0, 0.2, {72}, "but not 20 %"},
  };
  for (const Case& c : cases) {
    auto valve = NewValve("R717");
    valve->SetPBackIndependent(c.Independent);
    // 17.5 bar for the dependent valve, 16.5 + 1.0135 = 17.5135 bar for the independent one.
    const double pRel = valve->P_relieving();
    // The drop downstream that gives exactly OutletRel (the outlet line is empty).
    double downstream = c.OutletRel * pRel;
    // Multiplying by pRel and dividing again can miss the ratio by a rounding step. The two loops
    // move the drop by single floating-point steps until the quotient is exactly OutletRel,
    // because the cases at 0.1 and 0.2 test the limit itself: reaching it already counts as an
    // error.
    while (downstream / pRel < c.OutletRel)
      downstream = std::nextafter(downstream, 1e9);
    while (downstream / pRel > c.OutletRel)
      downstream = std::nextafter(downstream, 0.0);
    // A custom inlet loss sized from a run with zeta 1 (the drop is linear in zeta).
    if (c.InletRel > 0.0) {
      // A pipe of zero length loses nothing itself but gives the line the 20 mm diameter that the
      // velocity needs.
      valve->AddPipe(IO::svioInlet, 0.0, 20.0, 0.0);
      valve->AddCustomElement(IO::svioInlet, 1.0);
      valve->CalculateSafetyValve(0.0);
      // If zeta 1 cost 1 % of the relieving pressure, the 2.99 % case would need zeta 2.99.
      const double zeta = c.InletRel / valve->DP_inRel();
      // Removes the trial element together with the pipe, so the pipe has to be added again as
      // well.
      valve->ClearInlet();
      valve->AddPipe(IO::svioInlet, 0.0, 20.0, 0.0);
      valve->AddCustomElement(IO::svioInlet, zeta);
    }
    valve->CalculateSafetyValve(downstream);
    EXPECT_NEAR(valve->DP_inRel(), c.InletRel, 1e-12) << c.Why;
    EXPECT_EQ(valve->DP_outRel(), c.OutletRel) << c.Why;
    // 71 stands for the inlet drop and 72 for the outlet drop.
    EXPECT_EQ(ErrorCodes(*valve), c.Errors) << c.Why;
    if (HasError(*valve, TSafetyValve::ErrOutletDropTooLarge)) {
      EXPECT_EQ(ErrorRecord(*valve, TSafetyValve::ErrOutletDropTooLarge).Limit, c.Independent ? 0.2 : 0.1) << c.Why;
    }
  }
}

TEST_F(SafetyValveSizing, NarrowLinesAndAHotInlet) {
  struct Case {
    IO Line;
    double D;  // mm
    std::vector<int> Errors;
    const char* Why;
  } cases[] = {
      {IO::svioInlet, 20.0, {}, "a 20 mm inlet passes the 200 mm2 valve"},
      {IO::svioInlet, 15.0, {73}, "15 mm: smaller than the valve"},
      {IO::svioInlet, 12.0, {71, 73}, "12 mm: and more than 3 % lost before the valve"},
      {IO::svioInlet, 8.0, {71, 73, 75}, "8 mm: faster than sound"},
      {IO::svioOutlet, 15.0, {72, 74}, "a 15 mm outlet"},
      {IO::svioOutlet, 8.0, {72, 74, 76}, "an 8 mm outlet: faster than sound"},
  };
  // The areas to compare with the valve's 200 mm2 are 314 for 20 mm, 177 for 15 mm, 113 for 12 mm
  // and 50 for 8 mm, so only the 20 mm line is wide enough.
  for (const Case& c : cases) {
    auto valve = NewValve("R717");
    valve->AddPipe(c.Line, 100.0, c.D, 0.0);
    valve->CalculateSafetyValve(0.0);
    EXPECT_EQ(ErrorCodes(*valve), c.Errors) << c.Why;
    const double area = std::numbers::pi / 4.0 * c.D * c.D;
    const bool inlet = c.Line == IO::svioInlet;
    EXPECT_NEAR(inlet ? valve->A_in() : valve->A_out(), area, 1e-9) << c.Why;
    // Each line has its own codes: 73 and 75 for area and sound at the inlet, 74 and 76 at the
    // outlet.
    const int areaError = inlet ? TSafetyValve::ErrInletAreaTooSmall : TSafetyValve::ErrOutletAreaTooSmall;
    if (HasError(*valve, areaError)) {
      EXPECT_NEAR(ErrorRecord(*valve, areaError).Value, area, 1e-9) << c.Why;
      EXPECT_EQ(ErrorRecord(*valve, areaError).Limit, 200.0) << c.Why;
    }
    const int soundError = inlet ? TSafetyValve::ErrInletVelocityTooHigh : TSafetyValve::ErrOutletVelocityTooHigh;
    if (HasError(*valve, soundError)) {
      const TWarnErrorValue record = ErrorRecord(*valve, soundError);
      EXPECT_EQ(record.Value, inlet ? valve->Velocity_in() : valve->Velocity_out()) << c.Why;
      // The speed of sound at the inlet state, or at the outlet's pressure; ammonia vapour near
      // 45 degC carries sound at some 400 to 450 m/s.
      Props->SetRNumber("R717");
      const double t = valve->T_inlet() + ZeroCelsius;
      // The outlet pressure is the back pressure plus the outlet drop, in absolute bar, converted
      // to Pa. The temperature is that of the inlet in both cases.
      const double sound = inlet ? Props->SpeedOfSoundTV(t, valve->v_rel())
                                 : Props->SpeedOfSoundTP(t, (valve->P_back() + valve->DP_out()) * 1e5);
      EXPECT_NEAR(record.Limit, sound, 1e-9 * sound) << c.Why;
      EXPECT_GT(record.Limit, 380.0) << c.Why;
      EXPECT_LT(record.Limit, 470.0) << c.Why;
    }
  }

  auto hot = NewValve("R717");
  hot->SetMaxOperatingTemp(40.0);
  hot->SetT_inlet(50.0);
  hot->CalculateSafetyValve(0.0);
  // Fatal, because the lines below read the first warning and need it to be there.
  ASSERT_TRUE(hot->WarnValue().HasWarning(TSafetyValve::WarnInletAboveMaxOperatingTemp));
  // The record holds kelvin although the setters take degC: 50 degC is 323.15 K and the limit of
  // 40 degC is 313.15 K.
  EXPECT_DOUBLE_EQ(hot->WarnValue()[0].Value, 323.15);
  EXPECT_DOUBLE_EQ(hot->WarnValue()[0].Limit, 313.15);
  EXPECT_TRUE(hot->ErrValue().Empty());
}

TEST_F(SafetyValveSizing, CasesThatCannotBeSizedGiveAnErrorAndNoNumbers) {
  struct Case {
    // A plain function pointer is enough, since none of the lambdas captures anything.
    void (*Setup)(TSafetyValve&);
    bool FlowKnown;      // m_dot_safety is still a result
    bool RequiredKnown;  // m_dot_min is still a result
    bool InletKnown;     // DP_in is still a result
    const char* Why;
  } cases[] = {
      {[](TSafetyValve& v) {
         v.SetReleaseCalcBase(RCB::rcbExternalHeatSource);
         v.SetIncludeReduction(true);
         v.SetInsulationThickness(0.0);
       },
       true, false, true, "insulation reduction without insulation thickness"},
      {[](TSafetyValve& v) { v.SetRefrigerant("R9999"); }, false, true, true, "a refrigerant the library does not know"},
      {[](TSafetyValve& v) {
         // With a catalogue value of 0 the curve decides, and here the curve is left empty as
         // well.
         v.SetCd_valve(0.0);
         v.SetCd_valveArr({});
       },
       false, true, true, "no discharge coefficient"},
      {[](TSafetyValve& v) { v.AddPipe(IO::svioInlet, 100.0, 0.0, 0.0); }, true, true, false,
       "an inlet pipe without diameter"},
      {[](TSafetyValve& v) { v.AddChangeOverValve(25.0, 0.0); }, true, true, false, "a changeover valve without Kv"},
  };
  for (const Case& c : cases) {
    auto valve = NewValve("R717");
    c.Setup(*valve);
    // Clears flags raised while the case was set up, so the check below sees only those of the
    // calculation.
    std::feclearexcept(FE_ALL_EXCEPT);
    valve->CalculateSafetyValve(0.0);
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why;
    // One failure can leave several results undefined but is reported only once.
    ASSERT_EQ(valve->ErrValue().Count(), 1) << c.Why;
    EXPECT_EQ(valve->ErrValue().GetCode(0), ErrorCalculatingComponent) << c.Why;
    EXPECT_EQ(IsDefined(valve->m_dot_safety()), c.FlowKnown) << c.Why;
    EXPECT_EQ(IsDefined(valve->m_dot_min()), c.RequiredKnown) << c.Why;
    // The flow area needs both the valve's discharge and the required flow, so it is lost as soon
    // as either is unknown.
    EXPECT_EQ(IsDefined(valve->A_flow()), c.FlowKnown && c.RequiredKnown) << c.Why;
    EXPECT_EQ(IsDefined(valve->DP_in()), c.InletKnown) << c.Why;
    EXPECT_EQ(IsDefined(valve->DP_inRel()), c.InletKnown) << c.Why;
    if (!c.InletKnown) {
      EXPECT_GE(valve->WarningCodeIn(), TSVLossElementList::WarnElementWithoutLoss) << c.Why;
    }
    // An undefined result is marked by a value that IsDefined recognises, not by NaN. Code that
    // reads these numbers has to ask IsDefined and cannot rely on isnan.
    for (double result : {valve->m_dot_safety(), valve->m_dot_min(), valve->m_dot_adjusted(), valve->A_flow(),
                          valve->v_rel(), valve->DP_in(), valve->DP_out(), valve->Velocity_in()})
      EXPECT_FALSE(std::isnan(result)) << c.Why;
  }
}

TEST_F(SafetyValveSizing, BackPressureAtOrAboveTheRelievingPressureLetsNothingThrough) {
  for (double ratio : {1.0, 1.07}) {
    auto valve = NewValve("R717");
    // Needed to reach this state at all: a dependent valve relieves at 1.1 P_set + P_back, which
    // stays above the back pressure for any positive set pressure.
    valve->SetPBackIndependent(true);
    valve->SetP_set(10.0);
    // The relieving pressure is 1.1 x 10 + 1.0135 = 12.0135 bar and does not move when the back
    // pressure is set. The second ratio gives 12.854 bar.
    const double pBack = ratio * valve->P_relieving();
    valve->SetP_back(pBack);
    valve->CalculateSafetyValve(0.0);
    EXPECT_EQ(valve->K_b(), 0.0) << pBack;
    // With K_b at 0 the discharge is 0, below the required 100 kg/h, hence the capacity error. No
    // finite area could pass that flow either, so the flow area stays undefined and the
    // calculation error comes on top.
    EXPECT_EQ(valve->m_dot_safety(), 0.0) << pBack;
    EXPECT_TRUE(HasError(*valve, TSafetyValve::ErrCapacityTooSmall)) << pBack;
    EXPECT_TRUE(HasError(*valve, ErrorCalculatingComponent)) << "no flow area passes the flow" << pBack;
    EXPECT_FALSE(IsDefined(valve->A_flow())) << pBack;
  }
}

// ---- storage ----

TEST_F(SafetyValveSizing, SavedAndLoadedCase) {
  auto valve = NewValve("R717");
  valve->SetProductID("SV-20");
  valve->SetCd_valveArr({0.9, -0.2, 0.01, 0.0, 0.0, 0.3});
  valve->SetNS_mm(20.0);
  valve->SetDPSetMax(30.0);
  valve->SetMinOperatingTemp(-50.0);
  valve->SetPBackIndependent(true);
  valve->SetP_set(18.0);
  valve->SetP_back(1.2);
  valve->SetT_inlet(55.0);
  // The relief case is still the given mass flow, so this value is an input and has to be stored.
  valve->SetM_dot_min(432.0);
  valve->PHEArea(1.0, 2.0, 0.5);
  valve->SetIncludeReduction(true);
  valve->SetInsulationThickness(0.06);
  valve->CompVolFlow(0.015, 2900.0, 0.7);
  valve->SetQheat(1234.0);
  valve->AddAngledFlushConnection(60.0);
  valve->AddChangeOverValve(25.0, 12.0);
  valve->AddPipe(IO::svioInlet, 300.0, 32.0, 0.02);
  valve->AddBend(IO::svioOutlet, 0.25);

  TDataStorage storage(false, "test");
  // Section and key prefix together address the valve in the storage, so loading has to use the
  // same pair.
  valve->SaveToStorage(storage, "SafetyValves", "SV1_");
  auto loaded = std::make_unique<TSafetyValve>(*Service);
  loaded->LoadFromStorage(storage, "SafetyValves", "SV1_");
  EXPECT_EQ(storage.RefrigErrors().Count(), 0);
  EXPECT_EQ(loaded->ProductID(), "SV-20");
  EXPECT_EQ(loaded->Cd_valveArr(), valve->Cd_valveArr());
  EXPECT_EQ(loaded->A_valve(), 200.0);
  EXPECT_EQ(loaded->Cd_valve(), 0.8);
  EXPECT_EQ(loaded->NS_mm(), 20.0);
  EXPECT_EQ(loaded->DPSetMax(), 30.0);
  EXPECT_EQ(loaded->MinOperatingTemp(), -50.0);
  EXPECT_EQ(loaded->MaxOperatingTemp(), 150.0);
  EXPECT_TRUE(loaded->PBackIndependent());
  EXPECT_EQ(loaded->Refrigerant(), "R717");
  EXPECT_EQ(loaded->P_set(), 18.0);
  EXPECT_EQ(loaded->P_back(), 1.2);
  EXPECT_EQ(loaded->T_inlet(), 55.0);
  EXPECT_EQ(loaded->m_dot_min(), 432.0);
  // The box of 1 x 2 x 0.5 m: 2 x (2 + 0.5 + 1) = 7 m2.
  EXPECT_EQ(loaded->A_surface(), 7.0);
  EXPECT_EQ(loaded->SurfaceKind(), TSVSurfaceKind::skBox);
  EXPECT_TRUE(loaded->IncludeReduction());
  EXPECT_EQ(loaded->InsulationThickness(), 0.06);
  EXPECT_EQ(loaded->VolumeFlow(), valve->VolumeFlow());
  EXPECT_EQ(loaded->CompressorKind(), TSVCompressorKind::ckSize);
  EXPECT_EQ(loaded->nRpmComp(), 2900.0);
  EXPECT_EQ(loaded->Qheat(), 1234.0);
  ASSERT_EQ(loaded->InletLossElements().Count(), 3);
  // The elements have to come back with their own classes and in the order they were added, the
  // changeover valve included.
  EXPECT_EQ(loaded->InletLossElements().Items(0).ClassName(), "TSVAngeledFlushConnection");
  EXPECT_EQ(loaded->InletLossElements().Items(1).ClassName(), "TSVChangeoverValve");
  EXPECT_EQ(loaded->InletLossElements().Items(2).ClassName(), "TSVPipe");
  ASSERT_EQ(loaded->OutletLossElements().Count(), 1);
  EXPECT_EQ(loaded->OutletLossElements().Items(0).ClassName(), "TSVPipeBend");

  // A required flow that is a result is not stored.
  valve->SetReleaseCalcBase(RCB::rcbCompressor);
  TDataStorage second(false, "test");
  valve->SaveToStorage(second, "S", "");
  EXPECT_FALSE(second.ValueExists("S", "m_dot_min"));
  EXPECT_TRUE(second.ValueExists("S", "ReleaseCalcBase_str"));
  // The curve is stored as one key per coefficient, counted from 0, so 5 is the sixth and last.
  EXPECT_TRUE(second.ValueExists("S", "Cd_valveArr_5"));
  EXPECT_TRUE(second.ValueExists("S", "InletElements_Count_"));
}

TEST_F(SafetyValveSizing, LoadingAnOlderOrForeignCase) {
  // Keys of an older file are missing: catalogue data and the relief case take the defaults,
  // the rest keeps what the valve had.
  auto valve = NewValve("R134a");
  // The values set here differ from the defaults expected below, so a field that is reset can be
  // told from one that is kept.
  valve->SetA_valve(99.0);
  valve->SetMaxOperatingTemp(80.0);
  valve->SetMinOperatingTemp(-10.0);
  valve->SetP_set(21.0);
  valve->SetVesselLength(7.0);
  valve->SetReleaseCalcBase(RCB::rcbCompressor);
  valve->SetM_dot_min(5.0);
  valve->AddBend(IO::svioOutlet, 0.3);
  TDataStorage empty(false, "test");
  valve->LoadFromStorage(empty, "SafetyValves", "SV1_");
  EXPECT_EQ(valve->A_valve(), 0.0);
  EXPECT_EQ(valve->MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(valve->MaxWorkingPressureGauge(), 1000.0);
  EXPECT_EQ(valve->MinOperatingTemp(), -273.15);
  // A missing key gives R717, although a new valve starts with R134a. The heat flux below likewise
  // loads as 0, where a new valve has 10.
  EXPECT_EQ(valve->Refrigerant(), "R717");
  EXPECT_EQ(valve->ReleaseCalcBase(), RCB::rcbMassFlow);
  EXPECT_EQ(valve->m_dot_min(), 100.0);
  EXPECT_EQ(valve->QheatFlux(), 0.0);
  EXPECT_EQ(valve->P_set(), 21.0);
  EXPECT_EQ(valve->VesselLength(), 7.0);
  // Loading replaces the loss lines even when the storage has none, so the bend added above is
  // gone.
  EXPECT_EQ(valve->OutletLossElements().Count(), 0);
  // A refrigerant that is missing is no error; only a name the library does not serve is reported.
  EXPECT_EQ(empty.RefrigErrors().Count(), 0);

  // A refrigerant the library does not serve is reported and replaced.
  TDataStorage storage(false, "test");
  storage.WriteString("SafetyValves", "SV1_Refrigerant", "R9999");
  valve->LoadFromStorage(storage, "SafetyValves", "SV1_");
  ASSERT_EQ(storage.RefrigErrors().Count(), 1);
  EXPECT_EQ(storage.RefrigErrors()[0], "R9999");
  // An unknown name is replaced by R134a, not by the R717 used for a missing key.
  EXPECT_EQ(valve->Refrigerant(), "R134a");
  // Shows that the valve can work out properties again after the replacement.
  EXPECT_TRUE(IsDefined(valve->T_inlet_min()));
}

} // namespace
} // namespace fp
