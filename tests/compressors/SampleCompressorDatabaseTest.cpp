// The sample compressor database the build writes into the program folder: it loads, holds a
// product of every kind, and every product rates plausibly inside its envelope.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCondUnitEcoDesign.h"
#include "compressors/CompressorTestSupport.h"

namespace fp {
namespace {

using test::C0;

class SampleCompressorDatabase : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (IsSkipped())
      return;
    const std::filesystem::path file = test::ProgramFolder() / "CCPerformanceDB.db3";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the build writes " << file;
    ASSERT_TRUE(DB.LoadCCPerformanceDB(file.string()));
  }

  const TCCComponent* Find(const TCCProductList& List, const std::string& ID, int Frequency = 50) const {
    for (int i = 0; i < List.Count(); ++i)
      if (List[i].ProductID() == ID && List[i].Frequency == Frequency)
        return &List[i];
    return nullptr;
  }

  TCCPerformanceDB DB;
};

TEST_F(SampleCompressorDatabase, HoldsAProductOfEveryKind) {
  const TCCProductList& all = DB.AllCompressors();
  ASSERT_EQ(DB.CompNoCoef().Count(), 1);
  EXPECT_EQ(DB.CompNoCoef()[0].ProductID(), "SMT-250") << "its second link names no set";

  const TCCComponent* vs = Find(all, "SVS-30");
  ASSERT_NE(vs, nullptr);
  EXPECT_EQ(vs->MainCoeffLimitsCount(), 4);
  EXPECT_EQ(vs->PowerSupply(), TPowerSupply::psVSD);
  ASSERT_EQ(DB.GetCompressors(TPowerSupply::psDC).Count(), 1);
  EXPECT_EQ(DB.GetCompressors(TPowerSupply::psDC)[0].MainCoeffLimitsCount(), 3);
  ASSERT_NE(Find(all, "SMT-80", 60), nullptr);
  EXPECT_EQ(Find(all, "SMT-80", 60)->PowerSupply(), TPowerSupply::ps60Hz);
  ASSERT_NE(Find(all, "TSMT-2x80"), nullptr);
  EXPECT_EQ(Find(all, "TSMT-2x80")->Pack().NumCompressors(), 2);
  ASSERT_NE(Find(all, "SLE-90"), nullptr);
  EXPECT_NE(Find(all, "SLE-90")->EconomizerCoeffLimit(), nullptr);
  ASSERT_NE(Find(all, "SLL-70"), nullptr);
  EXPECT_NE(Find(all, "SLL-70")->LICoeffLimit(), nullptr);
  ASSERT_NE(Find(all, "SHP-60"), nullptr);
  EXPECT_TRUE(Find(all, "SHP-60")->GetHeatingPoly());
  EXPECT_EQ(Find(all, "SMT-15")->ProductStatus, TProductStatus::psDiscontinued);
  EXPECT_TRUE(Find(all, "SMT-120")->NeedPassword);
  for (const char* refrigerant : {"R404A", "R134a", "R407C", "R290", "R744", "R448A", "R449A", "R410A"})
    EXPECT_TRUE(DB.CoolRefrigerants().Contains(refrigerant) || DB.HeatRefrigerants().Contains(refrigerant))
        << refrigerant;

  EXPECT_EQ(DB.AllCondunits().Count(), 6);
  EXPECT_EQ(DB.CondUnitRangeAndVersion().Count(), 4);
  EXPECT_EQ(DB.PowerToCodeStr(0, 20, true).substr(DB.PowerToCodeStr(0, 20, true).size() - 4), ". DC");
}

// Every active compressor at the middle of its first envelope: capacity, power and COP of a real
// machine, and the point inside the envelope.
TEST_F(SampleCompressorDatabase, EveryCompressorRatesPlausiblyInsideItsEnvelope) {
  const TCCProductList& all = DB.AllCompressors();
  for (int i = 0; i < all.Count(); ++i) {
    TCCComponent& p = all[i];
    SCOPED_TRACE(p.ProductID() + " " + p.Refrigerant);
    const TCompressorEnvelope* e = p.FirstMainEnvelope();
    ASSERT_NE(e, nullptr);
    test::TCycleInput in;
    in.Refrigerant = p.Refrigerant;
    in.TeC = (e->MinMaxLimit.TeMin + e->MinMaxLimit.TeMax) / 2.0;
    in.TcC = e->MinMaxLimit.TcMin + 0.4 * (e->MinMaxLimit.TcMax - e->MinMaxLimit.TcMin);
    auto cycle = test::CalculatedCycle(*Service, in);
    bool numError = false;
    const int step = p.MainCoeffLimitsCount() - 1;
    ASSERT_TRUE(p.CalculateCapacity(*cycle, step, true, true, false, numError)) << "Te " << in.TeC << " Tc " << in.TcC;
    const TCapacityStepResult& r = *p.CapResult();
    EXPECT_GT(r.Qe, 300.0);
    EXPECT_LT(r.Qe, 80000.0);
    EXPECT_GT(r.COP, 1.0);
    EXPECT_LT(r.COP, 9.0);
  }
}

// Condensing units at 32 degC ambient: the condenser balances 5 to 20 K above the air, and the
// units cover 2 to 12 kW.
TEST_F(SampleCompressorDatabase, CondensingUnitsBalanceAtTheirRatingAmbient) {
  const TCCProductList& units = DB.AllCondunits();
  for (int i = 0; i < units.Count(); ++i) {
    auto& unit = dynamic_cast<TCondensingUnitModel&>(units[i]);
    SCOPED_TRACE(unit.ProductID());
    const TCompressorEnvelope* e = unit.FirstMainEnvelope();
    ASSERT_NE(e, nullptr);
    test::TCycleInput in;
    in.Refrigerant = unit.Refrigerant;
    in.TeC = (e->MinMaxLimit.TeMin + e->MinMaxLimit.TeMax) / 2.0;
    in.DT_sc_cond = 3.0;
    auto cycle = test::NewCycle(*Service, in);
    cycle->OperatingConditions().CondOpCond().Tamb = C0 + 32.0;
    bool numError = false;
    ASSERT_TRUE(unit.CalculateCapacity(*cycle, 0, true, true, false, numError));
    const TCapacityStepResult& r = *unit.CapResult();
    EXPECT_GT(r.Tc, C0 + 37.0);
    EXPECT_LT(r.Tc, C0 + 52.0);
    EXPECT_GT(r.Qe, 1500.0);
    EXPECT_LT(r.Qe, 12500.0);
  }
}

TEST_F(SampleCompressorDatabase, CondensingUnitsHaveAPlausibleSeasonalEfficiency) {
  // A unit whose envelope warns at the rating point's evaporating temperature (the sample's LT
  // unit from -33 degC) is not rated for that application.
  const TCCProductList& units = DB.AllCondunits();
  int rated = 0;
  for (int i = 0; i < units.Count(); ++i) {
    auto& unit = dynamic_cast<TCondensingUnitModel&>(units[i]);
    SCOPED_TRACE(unit.ProductID());
    TCondUnitEcoDesign eco;
    eco.CalculateSEPR(unit, *Service);
    for (const TEcoDesignResult& r : eco.EcoResults()) {
      if (!r.Included)
        continue;
      ++rated;
      const TDeclaredCapacity& a = r.At(TReferenceCondition_EcoDesign::refA);
      EXPECT_GT(a.Qe_Full, 500.0);
      EXPECT_GT(a.COP_Full, 0.5);
      // The season is colder than point A: SEPR lies above the COP at A.
      EXPECT_GT(r.SEPR, a.COP_Full) << EcoDesignApplicationText(r.OpTemp);
      EXPECT_LT(r.SEPR, 6.0) << EcoDesignApplicationText(r.OpTemp);
    }
  }
  EXPECT_GE(rated, units.Count() - 1);
}

} // namespace
} // namespace fp
