#include "equations/CSVLossElement.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"

namespace fp {
namespace {

// zeta of a valve of the given Kv referred to the cross section of d: the Kv law for water
// (DP [bar] = (Q [m3/h] / Kv)^2 at 1000 kg/m3) against DP = zeta rho w^2 / 2, written out
// independently of the element's own formula.
double ValveZeta(double dMm, double Kv) {
  const double areaM2 = std::numbers::pi / 4.0 * (dMm / 1000.0) * (dMm / 1000.0);
  const double flowM3H = 1.0;
  const double dpPa = std::pow(flowM3H / Kv, 2.0) * 1e5;
  const double velocity = flowM3H / 3600.0 / areaM2;
  return 2.0 * dpPa / (1000.0 * velocity * velocity);
}

std::unique_ptr<TSVLossElement> Pipe(double L, double D, double Lambda) {
  auto pipe = std::make_unique<TSVPipe>();
  pipe->SetLength(L);
  pipe->SetDiameter(D);
  pipe->SetFrictionCoefficient(Lambda);
  return pipe;
}

std::unique_ptr<TSVLossElement> Flush(double Angle) {
  auto flush = std::make_unique<TSVAngeledFlushConnection>();
  flush->SetAngle(Angle);
  return flush;
}

std::unique_ptr<TSVLossElement> Valve(double D_valve, double Kv_100) {
  auto valve = std::make_unique<TSVChangeoverValve>();
  valve->SetD_valve(D_valve);
  valve->SetKv_100(Kv_100);
  return valve;
}

template <class T>
std::unique_ptr<TSVLossElement> Simple(double Zeta) {
  auto element = std::make_unique<T>();
  element->SetLossCoefficient(Zeta);
  return element;
}

TEST(SVLossElement, LossCoefficientOfEachKind) {
  struct Case {
    std::function<std::unique_ptr<TSVLossElement>()> Make;
    double CoeffDiameter;
    double Zeta;
    const char* Why;
  } cases[] = {
      {[] { return Flush(90.0); }, -1.0, 0.5, "flush connection square to the wall"},
      {[] { return Flush(0.0); }, -1.0, 1.0, "flush connection along the wall"},
      {[] { return Flush(60.0); }, -1.0, 0.5 + 0.15 + 0.05, "cos 60 = 0.5"},
      {[] { return Flush(180.0); }, -1.0, 0.5 - 0.3 + 0.2, "cos 180 = -1"},
      {[] { return Pipe(1000.0, 50.0, 0.0); }, -1.0, 0.4, "no friction factor: 0.02 * 1000 / 50"},
      {[] { return Pipe(1000.0, 50.0, -0.1); }, -1.0, 0.4, "a negative friction factor counts as none"},
      {[] { return Pipe(2000.0, 40.0, 0.03); }, -1.0, 1.5, "0.03 * 2000 / 40"},
      {[] { return Pipe(0.0, 40.0, 0.03); }, -1.0, 0.0, "a pipe without length has no loss"},
      {[] { return Simple<TSVPipeConnection>(0.5); }, -1.0, 0.5, "connection"},
      {[] { return Simple<TSVPipeBend>(0.25); }, 40.0, 0.25, "bend, whatever the reference"},
      {[] { return Simple<TSVSimpleLossElement>(1.2); }, -1.0, 1.2, "custom loss"},
      {[] { return std::make_unique<TSVLossElement>(); }, 40.0, 0.0, "the bare element"},
      {[] { return Valve(25.0, 10.0); }, -1.0, ValveZeta(25.0, 10.0), "valve on its own diameter (6.2456)"},
      {[] { return Valve(25.0, 10.0); }, 40.0, ValveZeta(40.0, 10.0), "valve referred to a 40 mm pipe (40.931)"},
  };
  for (const auto& c : cases) {
    const auto element = c.Make();
    EXPECT_NEAR(element->LossCoeff(c.CoeffDiameter), c.Zeta, 1e-9 * std::max(1.0, c.Zeta)) << c.Why;
    EXPECT_TRUE(element->ErrValue().Empty()) << c.Why;
  }

  TSVPipe pipe;
  pipe.SetLength(1000.0);
  pipe.SetDiameter(50.0);
  pipe.LossCoeff(-1.0);
  EXPECT_EQ(pipe.FrictionCoefficient(), 0.02) << "the default friction factor is kept";
}

TEST(SVLossElement, ElementsWithoutLossGiveAnErrorNotAFault) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::function<std::unique_ptr<TSVLossElement>()> Make;
    double CoeffDiameter;
    const char* Why;
  } cases[] = {
      {[] { return Pipe(1000.0, 0.0, 0.02); }, -1.0, "pipe without diameter"},
      {[] { return Pipe(1000.0, -50.0, 0.02); }, -1.0, "negative diameter"},
      {[] { return Pipe(1e308, 1e-10, 0.02); }, -1.0, "zeta beyond the numbers"},
      {[] { return Valve(25.0, 0.0); }, -1.0, "valve without Kv"},
      {[] { return Valve(25.0, -4.0); }, 40.0, "negative Kv"},
      {[] { return Valve(0.0, 10.0); }, -1.0, "valve without diameter and no pipe"},
      {[] { return Valve(25.0, 10.0); }, 0.0, "valve referred to a pipe without diameter"},
      {[] { return Flush(inf); }, -1.0, "angle beyond the numbers"},
      {[] { return Simple<TSVPipeBend>(nan); }, -1.0, "a coefficient that is no number"},
  };
  for (const auto& c : cases) {
    const auto element = c.Make();
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_FALSE(IsDefined(element->LossCoeff(c.CoeffDiameter))) << c.Why;
    EXPECT_EQ(std::fetestexcept(ArithmeticFaults), 0) << c.Why << ": no fault escapes";
    ASSERT_EQ(element->ErrValue().Count(), 1) << c.Why;
    EXPECT_EQ(element->ErrValue().GetCode(0), ErrorCalculatingComponent) << c.Why;
    element->LossCoeff(c.CoeffDiameter);
    EXPECT_EQ(element->ErrValue().Count(), 1) << c.Why << ": errors do not pile up";
  }

  TSVPipe pipe;
  pipe.SetLength(1000.0);
  pipe.LossCoeff(-1.0);
  pipe.SetDiameter(50.0);
  EXPECT_NEAR(pipe.LossCoeff(-1.0), 0.4, 1e-12);
  EXPECT_TRUE(pipe.ErrValue().Empty()) << "a good calculation clears the old error";
}

struct TListCase {
  std::function<void(TSVLossElementList&)> Fill;
  double Zeta;
  double Diameter;
  int WarningCode;
  const char* Why;
};

TEST(SVLossElementList, SumsReferenceDiameterAndWarningCode) {
  const TListCase cases[] = {
      {[](TSVLossElementList&) {}, 0.0, 0.0, 11, "empty list"},
      {[](TSVLossElementList& l) {
         l.AddBend(0.3);
         l.AddBend(0.2);
       },
       0.5, 0.0, 11, "bends only"},
      {[](TSVLossElementList& l) {
         l.AddChangeOverValve(25.0, 10.0);
         l.AddPipe(1000.0, 40.0, 0.02);
       },
       ValveZeta(40.0, 10.0) + 0.5, 40.0, 0, "the valve is referred to the pipe that follows it"},
      {[](TSVLossElementList& l) {
         l.AddPipe(1000.0, 40.0, 0.02);
         l.AddConnection(0.5);
         l.AddPipe(500.0, 50.0, 0.02);
       },
       0.5 + 0.5 + 0.2, 50.0, 10, "the last pipe gives the diameter"},
      {[](TSVLossElementList& l) {
         l.AddChangeOverValve(25.0, 10.0);
         l.AddChangeOverValve(32.0, 10.0);
         l.AddAngledFlushConnection(90.0);
       },
       2.0 * ValveZeta(25.0, 10.0) + 0.5, 25.0, 1, "without a pipe the first valve's diameter"},
      {[](TSVLossElementList& l) {
         l.AddCustomLoss(1.5);
         l.AddPipe(1000.0, 0.0, 0.02);
       },
       1.5, 0.0, 110, "a pipe without diameter is left out and flagged"},
      {[](TSVLossElementList& l) {
         l.AddChangeOverValve(25.0, 0.0);
         l.AddPipe(1000.0, 50.0, 0.0);
       },
       0.4, 50.0, 100, "a valve without Kv is left out and flagged"},
  };
  for (const auto& c : cases) {
    TSVLossElementList list;
    c.Fill(list);
    double diameter = 123.0;
    EXPECT_NEAR(list.LossCoeff(diameter), c.Zeta, 1e-9) << c.Why;
    EXPECT_EQ(diameter, c.Diameter) << c.Why;
    EXPECT_EQ(list.WarningCode(), c.WarningCode) << c.Why;
  }
}

TEST(SVLossElementList, ElementIdsAndCopies) {
  TSVLossElementList list;
  EXPECT_EQ(list.AddConnection(0.5), 1);
  EXPECT_EQ(list.AddAngledFlushConnection(45.0), 2);
  EXPECT_EQ(list.AddPipe(1000.0, 40.0, 0.0), 3);
  EXPECT_EQ(list.AddBend(0.3), 4);
  EXPECT_EQ(list.AddCustomLoss(1.0), 5);
  EXPECT_EQ(list.AddChangeOverValve(25.0, 10.0), 6);
  EXPECT_EQ(list.Count(), 6);
  EXPECT_EQ(list.IndexOfElementID(4), 3);
  EXPECT_EQ(list.IndexOfElementID(7), -1);
  EXPECT_EQ(list.Items(5).ClassName(), "TSVChangeoverValve");
  EXPECT_THROW(list.Items(6), EListError);
  EXPECT_THROW(list.Items(-1), EListError);

  const auto& valve = dynamic_cast<const TSVChangeoverValve&>(list.Items(5));
  EXPECT_EQ(valve.D_valve(), 25.0);
  EXPECT_EQ(valve.Kv_100(), 10.0);
  EXPECT_EQ(valve.MinOperatingTemp(), -273.15) << "only the two given fields differ from a new valve";
  EXPECT_EQ(valve.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(valve.MaxWorkingPressureGauge(), 1000.0);

  TSVLossElementList copy;
  copy.AddBend(9.0);
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(copy.Items(i).ClassName(), list.Items(i).ClassName());
    EXPECT_EQ(copy.Items(i).ElementID(), i + 1);
    EXPECT_NE(&copy.Items(i), &list.Items(i)) << "a deep copy";
  }
  EXPECT_EQ(dynamic_cast<const TSVAngeledFlushConnection&>(copy.Items(1)).Angle(), 45.0);
  EXPECT_EQ(copy.AddBend(0.1), 2) << "the copy keeps its own next ID";

  double dList = 0.0;
  double dCopy = 0.0;
  EXPECT_NEAR(list.LossCoeff(dList) + 0.1, copy.LossCoeff(dCopy), 1e-12) << "the copy computes alike";

  list.Delete(0);
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.IndexOfElementID(2), 0);
  EXPECT_THROW(list.Delete(5), EListError);
  list.Clear();
  EXPECT_EQ(list.AddBend(0.1), 7) << "IDs are not reused after clearing";
}

TEST(SVLossElement, AssignKeepsTheClassAndRefusesOtherProducts) {
  const auto pipe = Pipe(1500.0, 32.0, 0.025);
  pipe->SetElementID(8);
  pipe->SetProductID("Copper 35x1.5");
  const auto copy = pipe->CopyElement();
  const auto* copiedPipe = dynamic_cast<const TSVPipe*>(copy.get());
  ASSERT_NE(copiedPipe, nullptr);
  EXPECT_EQ(copiedPipe->Length(), 1500.0);
  EXPECT_EQ(copiedPipe->Diameter(), 32.0);
  EXPECT_EQ(copiedPipe->FrictionCoefficient(), 0.025);
  EXPECT_EQ(copiedPipe->ElementID(), 8);
  EXPECT_EQ(copiedPipe->ProductID(), "Copper 35x1.5");

  TSVPipe target;
  target.SetLength(7.0);
  TACComponent other;
  other.SetProductID("Not an element");
  EXPECT_THROW(target.Assign(other), EFrostplannerError);
  EXPECT_EQ(target.Length(), 7.0);
  EXPECT_EQ(target.ProductID(), "") << "nothing is changed";

  TSVPipe fromBend;
  fromBend.SetLength(7.0);
  fromBend.Assign(*Simple<TSVPipeBend>(0.3));
  EXPECT_EQ(fromBend.LossCoefficient(), 0.3) << "the shared part of another element class is copied";
  EXPECT_EQ(fromBend.Length(), 7.0);
}

// One element of each class with distinct values, in registration order.
void FillOneOfEach(TSVLossElementList& list) {
  list.Add(std::make_unique<TSVLossElement>());
  list.Add(Simple<TSVSimpleLossElement>(1.25));
  list.Add(Simple<TSVPipeConnection>(0.5));
  list.Add(Flush(30.0));
  list.Add(Simple<TSVPipeBend>(0.35));
  list.Add(Pipe(2500.0, 27.5, 0.018));
  auto valve = std::make_unique<TSVChangeoverValve>();
  valve->SetD_valve(25.0);
  valve->SetKv_100(12.0);
  valve->SetMaxOpeningDP(25.0);
  valve->SetMaxWorkingPressureGauge(40.0);
  valve->SetMaxOperatingTemp(120.0);
  valve->SetMinOperatingTemp(-50.0);
  valve->SetNS_mm(25.0);
  valve->SetNS_inch(1.0);
  valve->SetProductID("CV 25");
  list.Add(std::move(valve));
  for (int i = 0; i < list.Count(); ++i)
    list.Items(i).SetElementID(i + 1);
}

TEST(SVLossElementList, StorageRoundTrip) {
  TSVLossElementList list;
  FillOneOfEach(list);
  TDataStorage storage(false, "x");
  list.SaveToStorage(storage, "SV", "In_");
  EXPECT_EQ(storage.ReadInteger("SV", "In_Count_", -1), 7);
  EXPECT_EQ(storage.ReadString("SV", "In_ClassName_3", ""), "TSVAngeledFlushConnection");
  EXPECT_EQ(storage.ReadDouble("SV", "In_Item_6_MaxOperatingGaugePres", 0.0), 40.0);
  EXPECT_EQ(storage.ReadString("SV", "In_Item_6_ProductID", ""), "CV 25") << "the component keys come first";

  TSVLossElementList loaded;
  loaded.AddBend(3.0);
  loaded.LoadFromStorage(storage, "SV", "In_");
  EXPECT_TRUE(storage.LoadErrors().Empty());
  ASSERT_EQ(loaded.Count(), 7) << "the earlier content is replaced";
  const std::vector<std::string> names = RegisteredSVLossElementClassNames();
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(loaded.Items(i).ClassName(), names[static_cast<std::size_t>(i)]);
    EXPECT_EQ(loaded.Items(i).ElementID(), 0) << "IDs are not stored";
  }
  EXPECT_EQ(dynamic_cast<const TSVSimpleLossElement&>(loaded.Items(1)).LossCoefficient(), 1.25);
  EXPECT_EQ(dynamic_cast<const TSVAngeledFlushConnection&>(loaded.Items(3)).Angle(), 30.0);
  const auto& pipe = dynamic_cast<const TSVPipe&>(loaded.Items(5));
  EXPECT_EQ(pipe.Length(), 2500.0);
  EXPECT_EQ(pipe.Diameter(), 27.5);
  EXPECT_EQ(pipe.FrictionCoefficient(), 0.018);
  const auto& valve = dynamic_cast<const TSVChangeoverValve&>(loaded.Items(6));
  EXPECT_EQ(valve.D_valve(), 25.0);
  EXPECT_EQ(valve.Kv_100(), 12.0);
  EXPECT_EQ(valve.MaxOpeningDP(), 25.0);
  EXPECT_EQ(valve.MaxWorkingPressureGauge(), 40.0);
  EXPECT_EQ(valve.MaxOperatingTemp(), 120.0);
  EXPECT_EQ(valve.MinOperatingTemp(), -50.0);
  EXPECT_EQ(valve.NS_mm(), 25.0);
  EXPECT_EQ(valve.NS_inch(), 1.0);
  EXPECT_EQ(valve.ProductID(), "CV 25");

  double dSaved = 0.0;
  double dLoaded = 0.0;
  EXPECT_EQ(list.LossCoeff(dSaved), loaded.LossCoeff(dLoaded));
  EXPECT_EQ(dSaved, dLoaded);
}

TEST(SVLossElementList, DamagedOrOlderStoredLists) {
  TDataStorage storage(false, "x");
  storage.WriteInteger("SV", "Out_Count_", 4);
  storage.WriteString("SV", "Out_ClassName_0", "TSVPipe");
  storage.WriteDouble("SV", "Out_Item_0_Diameter", 40.0);
  storage.WriteString("SV", "Out_ClassName_1", "TSVElbow");
  storage.WriteString("SV", "Out_ClassName_2", "tsvpipebend");
  // index 3 has no class name at all
  storage.WriteString("SV", "Out_ClassName_4", "TSVPipeBend");

  TSVLossElementList list;
  list.LoadFromStorage(storage, "SV", "Out_");
  ASSERT_EQ(list.Count(), 1) << "unknown names are skipped; only Count_ elements are read";
  EXPECT_EQ(list.Items(0).ClassName(), "TSVPipe");
  const std::vector<std::string> expected = {
      "TSVLossElementList.LoadFromStorage - Key not found \"TSVElbow\" in FLossElements",
      "TSVLossElementList.LoadFromStorage - Key not found \"tsvpipebend\" in FLossElements",
      "TSVLossElementList.LoadFromStorage - Key not found \"\" in FLossElements",
  };
  EXPECT_EQ(storage.LoadErrors().Items(), expected) << "class names are case-sensitive";

  // A changeover valve of a file without its limits.
  storage.WriteInteger("SV", "V_Count_", 1);
  storage.WriteString("SV", "V_ClassName_0", "TSVChangeoverValve");
  list.LoadFromStorage(storage, "SV", "V_");
  const auto& valve = dynamic_cast<const TSVChangeoverValve&>(list.Items(0));
  EXPECT_EQ(valve.MaxWorkingPressureGauge(), 1000.0);
  EXPECT_EQ(valve.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(valve.MinOperatingTemp(), -273.15);
  EXPECT_EQ(valve.Kv_100(), 0.0);

  struct Case {
    std::int32_t Count;
    int Loaded;
    int Errors;
    const char* Why;
  } counts[] = {
      {-5, 0, 0, "a negative count reads nothing"},
      {0, 0, 0, "no elements"},
      {2000000000, 0, 1, "a count no section can hold is damage, reported once"},
  };
  for (const auto& c : counts) {
    TDataStorage damaged(false, "x");
    damaged.WriteInteger("SV", "Count_", c.Count);
    TSVLossElementList target;
    target.AddBend(1.0);
    target.LoadFromStorage(damaged, "SV", "");
    EXPECT_EQ(target.Count(), c.Loaded) << c.Why;
    EXPECT_EQ(damaged.LoadErrors().Count(), c.Errors) << c.Why;
  }
}

TEST(SVLossElementList, AnElementThatFailsToLoadLeavesTheListAsItWas) {
  TDataStorage storage(false, "x");
  storage.WriteInteger("SV", "Count_", 2);
  storage.WriteString("SV", "ClassName_0", "TSVPipeBend");
  storage.WriteString("SV", "ClassName_1", "TSVPipe");
  storage.WriteString("SV", "Item_1_FunctionCode", "not a code");

  TSVLossElementList list;
  list.AddConnection(0.7);
  EXPECT_THROW(list.LoadFromStorage(storage, "SV", ""), EConvertError);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0).ClassName(), "TSVPipeConnection");
}

// Restores the registration the test main made, whatever a test did to it.
struct TRegistryRestorer {
  ~TRegistryRestorer() { RegisterSVLossElementClasses(); }
};

TEST(SVLossElementRegistry, SevenClassesByExactName) {
  TRegistryRestorer restore;
  const std::vector<std::string> expected = {
      "TSVLossElement", "TSVSimpleLossElement", "TSVPipeConnection", "TSVAngeledFlushConnection",
      "TSVPipeBend",    "TSVPipe",              "TSVChangeoverValve",
  };
  RegisterSVLossElementClasses();
  EXPECT_EQ(RegisteredSVLossElementClassNames(), expected) << "registering again adds nothing";
  for (const std::string& name : expected) {
    const TSVLossElementClass elementClass = FindSVLossElementClass(name);
    ASSERT_NE(elementClass, nullptr) << name;
    EXPECT_EQ(elementClass()->ClassName(), name) << "each name creates its own class";
  }
  EXPECT_EQ(FindSVLossElementClass("TSVPIPE"), nullptr);
  EXPECT_EQ(FindSVLossElementClass("TWaterValve"), nullptr);

  UnregisterSVLossElementClasses();
  EXPECT_TRUE(RegisteredSVLossElementClassNames().empty());
  TDataStorage storage(false, "x");
  TSVLossElementList list;
  list.AddBend(0.1);
  list.SaveToStorage(storage, "SV", "");
  list.LoadFromStorage(storage, "SV", "");
  EXPECT_EQ(list.Count(), 0) << "without a registry nothing can be recreated";
  EXPECT_EQ(storage.LoadErrors().Count(), 1);
}

} // namespace
} // namespace fp
