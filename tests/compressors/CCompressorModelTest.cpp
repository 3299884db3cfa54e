/*
 * Tests compressor and condensing unit models built from capacity steps that a test database
 * supplies. The first part derives family codes and identifiers, which depend on the first main
 * step's envelope and, where its code is unset, on control, type and applications. The second part
 * lets a condensing unit find its own condensing temperature from the heat balance of its
 * condenser, adds the fans to power and current, and checks the ambient limit. Copies and stored
 * models are compared with their source in both parts.
 */
#include "compressors/CCompressorModel.h"

#include <gtest/gtest.h>

#include "compressors/CPowerCode.h"
#include "compressors/CProductRange.h"
#include "compressors/CompressorTestSupport.h"

namespace fp::test {
namespace {

// ---- compressors: family codes and identifiers ----

TEST(CompressorModelTest, FamilyCodes) {
  using enum TCompApplication;
  struct TCase {
    TCapacityControl Control;
    TCompressorType Type;
    TCompApplicationSet Applications;
    int DLLF;
    const char* Codes;
  };
  // DLLF gives one number while DLLFstr can list several: a reciprocating model for MT and LT has
  // 5 but shows "4,5". One that is for heating alone still yields 4, with an empty text.
  for (const TCase& c : {TCase{TCapacityControl::ccFixedSpeed, TCompressorType::ctScroll, {caHeating}, 8, "8"},
                         TCase{TCapacityControl::ccFixedSpeed, TCompressorType::ctScroll, {caHeating, caRefrigerationMT}, 2, "2"},
                         TCase{TCapacityControl::ccFixedSpeed, TCompressorType::ctScroll, {caAirConditioning}, 1, "1"},
                         TCase{TCapacityControl::ccFixedSpeed, TCompressorType::ctScroll, {caRefrigerationLT}, 3, "3"},
                         TCase{TCapacityControl::ccFixedSpeed, TCompressorType::ctRecip, {caRefrigerationMT, caRefrigerationLT}, 5, "4,5"},
                         TCase{TCapacityControl::ccFixedSpeed, TCompressorType::ctRecip, {caHeating}, 4, ""},
                         TCase{TCapacityControl::ccVariableSpeed, TCompressorType::ctRecip, {caRefrigerationMT}, 6, "6"},
                         TCase{TCapacityControl::ccSelectableSpeed, TCompressorType::ctScroll, {caRefrigerationMT}, 7, "7"}}) {
    // Declared before the model and so destroyed after it, because the model's step refers to an
    // envelope that the database holds.
    TTestDatabase db;
    TCompressorModel model;
    auto compressor = std::make_unique<TCompressor>();
    compressor->GetCapacitySteps(TCapacityStepKind::cskMain).Add(db.Step(ConstantSet(1000.0, 300.0)));
    model.AddCompressor(std::move(compressor));
    model.CapacityControl = c.Control;
    model.CompressorType = c.Type;
    model.Applications = c.Applications;
    // -2 marks an unset code and makes the model derive one from its control, type and
    // applications.
    model.FirstMainEnvelope()->DLLF = -2;
    EXPECT_EQ(model.DLLF(), c.DLLF) << c.Codes;
    EXPECT_EQ(model.DLLFstr(), c.Codes);
    // 0 is a code in its own right, so a test for "not positive" in place of "-2" would wrongly
    // fall back to the derived code.
    model.FirstMainEnvelope()->DLLF = 0;
    EXPECT_EQ(model.DLLF(), 0) << "the envelope's code, 0 included";
    EXPECT_EQ(model.DLLFstr(), "0");
  }
}

TEST(CompressorModelTest, CodesOfTheFirstEnvelopeAndIdentifiers) {
  TCompressorModel bare;
  EXPECT_EQ(bare.DLLR(), -2);
  // The code lives in the envelope of a main step; a model without steps drops the value and goes
  // on returning -2.
  bare.SetDLLR(5);
  EXPECT_EQ(bare.DLLR(), -2) << "nothing to set without a main step";
  EXPECT_EQ(bare.Mode(), -2);
  EXPECT_EQ(bare.DLLFstr(), "");

  TTestDatabase db;
  TCompressorModel model;
  auto compressor = std::make_unique<TCompressor>();
  compressor->GetCapacitySteps(TCapacityStepKind::cskMain).Add(db.Step(ConstantSet(1000.0, 300.0, 3000.0)));
  model.AddCompressor(std::move(compressor));
  // The setter writes through to the envelope, so other users of that envelope see the new code as
  // well.
  model.SetDLLR(12);
  EXPECT_EQ(db.Envelopes[0].DLLR, 12) << "the database's envelope";
  model.FirstMainEnvelope()->DLLF = 3;
  model.SetProductID("ZX 30");
  model.Refrigerant = "R404A";
  model.DLLP = 20;
  // The parts are product, refrigerant, DLLF and DLLP. The 3000 is the speed given to the step's
  // polynomial set above, and it is dropped again for DLLP 13.
  EXPECT_EQ(model.PranvikID(), "ZX 30 | R404A | 3 | 20. 3000 rpm") << "a DC supply code adds the speed";
  model.DLLP = 13;
  model.SetPowerSupply(TPowerSupply::psUndefined);
  EXPECT_EQ(model.PranvikID(), "ZX 30 | R404A | 3 | 13");

  model.Applications = {TCompApplication::caRefrigerationLT, TCompApplication::caAirConditioning};
  TDataStorage storage(false, "test");
  model.SaveToStorage(storage, "S", "C_");
  // The set is stored as a bit mask, here bits 1 and 3, or 10 in decimal. Each application must
  // keep its bit, or stored values would change their meaning.
  EXPECT_EQ(storage.ReadInteger("S", "C_Applications", -1), 0b1010);
  TCompressorModel back;
  back.LoadFromStorage(storage, "S", "C_");
  EXPECT_EQ(back.ProductID(), "ZX 30");
  EXPECT_EQ(back.Applications, model.Applications);
  auto copy = model.CreateCopy();
  EXPECT_EQ(copy->ClassName(), "TCompressorModel");
  // The cast to a reference throws if the copy is of another type, so it also checks the dynamic
  // type.
  EXPECT_EQ(dynamic_cast<TCompressorModel&>(*copy).Applications, model.Applications);
}

// ---- condensing units ----

class CondensingUnitTest : public TWithPropertyLibrary {
protected:
  // An R404A unit: 1.2 kW and 600 W at any point (its set rated at 10 K superheat and 3 K
  // subcooling, as the cycle below), condenser UA, two 150 W fans of 0.5 A each, ambient envelope
  // up to 50 degC.
  std::unique_ptr<TCondensingUnitModel> Unit(double UA) {
    auto unit = std::make_unique<TCondensingUnitModel>();
    unit->SetProductID("CU 12");
    unit->Refrigerant = "R404A";
    unit->UAValue = UA;
    unit->NumFans = 2;
    unit->FanPower = 150.0;
    unit->FanCurrent = 0.5;
    unit->Range = "Compact";
    auto set = ConstantSet(1200.0, 600.0);
    set->DTsc = 3.0;
    TCompressorEnvelope& envelope = Db.AddEnvelope();
    // In a condensing unit the Tc limits of the envelope are compared with the ambient
    // temperature, so 50 degC here bounds the ambient.
    envelope.LowHighLimit.TcMax = 50.0;
    envelope.MinMaxLimit.TcMax = 50.0;
    auto compressor = std::make_unique<TCompressor>();
    compressor->GetCapacitySteps(TCapacityStepKind::cskMain).Add(
        Db.Step(std::move(set), TCapacityStepKind::cskMain, &envelope));
    unit->AddCompressor(std::move(compressor));
    return unit;
  }
  // -10 degC evaporating, 10 K superheat, 3 K subcooling, ambient TambC.
  std::unique_ptr<TCompressorCycle> Cycle(double TambC) {
    TCycleInput in;
    // Subcooling is set to match the polynomial set's 3 K, so that no correction alters the 1200 W
    // and the tests can use round figures.
    in.DT_sc_cond = 3.0;
    auto cycle = NewCycle(*Service, in);
    cycle->OperatingConditions().CondOpCond().Tamb = C0 + TambC;
    return cycle;
  }

  // As a fixture member it outlives the units that the test bodies create, whose steps use its
  // envelopes.
  TTestDatabase Db;
};

TEST_F(CondensingUnitTest, CondensingTemperatureBalancesTheCondenser) {
  auto unit = Unit(120.0);
  auto cycle = Cycle(30.0);
  bool numError = false;
  ASSERT_TRUE(unit->CalculateCapacity(*cycle, 0, true, false, false, numError));
  const TCapacityStepResult& r = *unit->CapResult();
  // Qc = 1200 + 600 W (all the power reaches the refrigerant) = 120 W/K x 15 K.
  EXPECT_NEAR(r.Tc, C0 + 45.0, 1e-6);
  EXPECT_NEAR(r.Tamb, C0 + 30.0, 1e-12);
  EXPECT_NEAR(r.Qe, 1200.0, 1e-6);
  // Two fans of 150 W. They draw power but stay out of the condenser balance, which takes up 1800
  // W and not 2100 W.
  EXPECT_EQ(unit->W_fan, 300.0);
  EXPECT_NEAR(r.COP, 1200.0 / (600.0 + 300.0), 1e-9) << "the fans count in the COP";
  EXPECT_NEAR(unit->W_tot(), 900.0, 1e-9);
  EXPECT_NEAR(unit->CapW_tot(0), 900.0, 1e-9);
  // The unit has a fan current of 0.5 A, yet without a power code the phases are unknown and I_fan
  // keeps its starting value.
  EXPECT_EQ(unit->I_fan, 0.0) << "no power code: kept";
  EXPECT_TRUE(unit->ErrValue().Empty());
}

TEST_F(CondensingUnitTest, NoBalanceWithoutACondenser) {
  auto unit = Unit(0.0);
  auto cycle = Cycle(30.0);
  bool numError = false;
  // With UA at 0 no temperature difference can reject the 1800 W, so the balance has no solution
  // and the call must report that and not divide by zero.
  EXPECT_FALSE(unit->CalculateCapacity(*cycle, 0, false, false, false, numError));
  EXPECT_TRUE(unit->ErrValue().OnlyWarning(CondensingUnitBalanceError));
  // A failed balance leaves zeros and no half-computed figures, in the step result as well as in
  // the fan power.
  EXPECT_EQ(unit->CapResult()->Tc, 0.0);
  EXPECT_EQ(unit->W_fan, 0.0);
}

TEST_F(CondensingUnitTest, OutsideTheAmbientEnvelope) {
  auto unit = Unit(120.0);
  auto cycle = Cycle(52.0);
  bool numError = false;
  EXPECT_FALSE(unit->CalculateCapacity(*cycle, 0, true, false, false, numError));
  EXPECT_TRUE(unit->ErrValue().HasWarning(EnvelopeErrorTcAboveMax)) << "the ambient temperature is too high";
  EXPECT_EQ(unit->CapResult()->Qe, 0.0);
}

TEST_F(CondensingUnitTest, FanCurrentByPhases) {
  struct TCase {
    int CodePhases, FanPhases, Fans;
    double Current;
  };
  // Single-phase fans on a three-phase supply are spread over the phases and the fullest phase
  // counts: 3 fans put one on each, 0.5 A, and 4 put two on one, 1.0 A. Otherwise the currents add
  // up, 4 x 0.5 = 2.0 A.
  for (const TCase& c : {TCase{3, 1, 3, 0.5}, TCase{3, 1, 4, 1.0}, TCase{1, 1, 4, 2.0}, TCase{3, 3, 4, 2.0}}) {
    auto unit = Unit(120.0);
    TPowerCode code;
    code.Phases = c.CodePhases;
    unit->PowerCode = &code;
    unit->FanPhases = c.FanPhases;
    unit->NumFans = c.Fans;
    auto cycle = Cycle(25.0);
    bool numError = false;
    ASSERT_TRUE(unit->CalculateCapacity(*cycle, 0, false, false, false, numError));
    EXPECT_NEAR(unit->I_fan, c.Current, 1e-12) << c.CodePhases << "-phase code, " << c.Fans << " fans";
    EXPECT_NEAR(unit->I_tot(), unit->CapResult()->I_comp + c.Current, 1e-12);
  }
}

TEST_F(CondensingUnitTest, CopiesKeepTheirRangeAndStorage) {
  auto unit = Unit(120.0);
  unit->Regions().Add("EU");
  unit->Regions().Add("Asia");
  unit->Regions().Add("EU");
  unit->Version = "WG";
  unit->DLLP = 13;
  unit->Applications = {TCondApplication::caCondUnitMT, TCondApplication::caCondUnitUniversal};
  TProductRangeList ranges;
  ranges.Add("Large", "A", "", "");
  ranges.Add("compact", "WG", "", "");
  unit->UpdateRangeIdx(ranges);
  // "Compact" matches "compact", the second entry, so the index is 1.
  EXPECT_EQ(unit->RangeIdx, 1) << "by name, without regard to case";
  EXPECT_EQ(unit->PranvikID(), "CU 12 | R404A | 2 | 13 | 5");
  auto copy = unit->CreateCopy();
  auto& cu = dynamic_cast<TCondensingUnitModel&>(*copy);
  EXPECT_EQ(cu.PranvikID(), unit->PranvikID()) << "the copy keeps its range";
  EXPECT_EQ(cu.Regions().CommaText(), "Asia,EU") << "sorted, duplicates ignored";

  TDataStorage storage(false, "test");
  unit->SaveToStorage(storage, "S", "U_");
  TCondensingUnitModel back;
  back.LoadFromStorage(storage, "S", "U_");
  EXPECT_EQ(back.UAValue, 120.0);
  EXPECT_EQ(back.NumFans, 2);
  EXPECT_EQ(back.FanPower, 150.0);
  EXPECT_EQ(back.Version, "WG");
  EXPECT_EQ(back.Applications, unit->Applications);
  EXPECT_EQ(back.Regions().CommaText(), "Asia,EU");
  TCondensingUnitModel defaults;
  // The section was not written, so this shows the fallbacks: one fan and one phase, not zero.
  defaults.LoadFromStorage(storage, "empty", "");
  EXPECT_EQ(defaults.NumFans, 1);
  EXPECT_EQ(defaults.FanPhases, 1);
}

} // namespace
} // namespace fp::test
