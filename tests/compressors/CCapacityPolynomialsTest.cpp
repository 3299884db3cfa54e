/*
 * Checks the ten-coefficient compressor polynomials from the bare formula up to their use on a
 * refrigerant cycle. The first tests need no refrigerant data: evaluation, list searches, storage
 * and the generated equation-solver text. The EvaulatePolyTest cases mostly compute a cycle at the
 * actual conditions and then hand it to EvaulatePoly, which derives a second cycle at the set's
 * own rating superheat and subcooling. The cycle object remembers those rating cycles, so sets
 * with the same rating share them as long as the state is the same.
 */
#include "compressors/CCapacityPolynomials.h"

#include <gtest/gtest.h>

#include <cmath>

#include "compressors/CompressorTestSupport.h"
#include "properties/UExceptions.h"
#include "properties/UNumericSolvers.h"

namespace fp::test {
namespace {

// ---- the polynomial itself ----

TEST(CalcPolyValueTest, MatchesThePowerForm) {
  // No two coefficients are equal and none is zero, so two swapped terms change the sum at any
  // point where those terms differ.
  const TPolyCoefficients c = {1.5, -2.0, 3.0, 0.25, -0.5, 0.125, 0.01, -0.02, 0.03, -0.004};
  struct TCase {
    double Te, Tc;
  };
  for (const TCase& x : {TCase{0.0, 0.0}, TCase{-10.0, 40.0}, TCase{-35.0, 55.0}, TCase{7.5, 20.0}}) {
    const double Te = x.Te, Tc = x.Tc;
    const double expected = c[0] + c[1] * Te + c[2] * Tc + c[3] * Te * Te + c[4] * Te * Tc + c[5] * Tc * Tc +
                            c[6] * Te * Te * Te + c[7] * Te * Te * Tc + c[8] * Te * Tc * Tc + c[9] * Tc * Tc * Tc;
    EXPECT_NEAR(CalcPolyValue(c, Te, Tc), expected, 1e-9 * std::max(1.0, std::fabs(expected))) << Te << "/" << Tc;
  }
  EXPECT_EQ(CalcPolyValue(c, 0.0, 0.0), 1.5) << "at 0/0 only C1 remains";
}

TEST(CalcPolyValueTest, PresentWhenAnyCoefficientIsNotZero) {
  TPolyCoefficients c{};
  EXPECT_FALSE(PolynomialPresent(c));
  // The zero tolerance lies between 1e-13 and 1e-11, and the last coefficient counts as much as
  // the first.
  c[9] = 1e-13;
  EXPECT_FALSE(PolynomialPresent(c)) << "below the zero tolerance";
  c[9] = 1e-11;
  EXPECT_TRUE(PolynomialPresent(c));
}

// ---- the list ----

std::unique_ptr<TCapacityPolynomials> SetWithCapacity(double Capacity, int SequenceNumber = 0) {
  auto set = std::make_unique<TCapacityPolynomials>();
  set->Capacity = Capacity;
  set->SequenceNumber = SequenceNumber;
  return set;
}

TEST(CapacityPolynomialsListTest, IndexOfCapacity) {
  TCapacityPolynomialsList list;
  // 0 is also the answer for an empty list and for no match, so a caller cannot tell from the
  // index alone that an entry fits.
  EXPECT_EQ(list.IndexOfCapacity(0.5), 0) << "empty list";
  for (double capacity : {100.0, 200.0, 300.0})
    list.Add(SetWithCapacity(capacity));
  struct TCase {
    double Wanted;
    int Index;
    const char* Why;
  };
  // For 250 the entries 200 and 300 are both 50 away and the later wins. 480 is 180 from 300 and
  // still accepted; 600 is 300 away, beyond the limit, and falls back to the first entry.
  for (const TCase& x : {TCase{200.0, 1, "exact"}, TCase{250.0, 2, "tie at 50: the later one"},
                         TCase{140.0, 0, "nearest"}, TCase{480.0, 2, "within 200 of the last"},
                         TCase{600.0, 0, "none within 200"}})
    EXPECT_EQ(list.IndexOfCapacity(x.Wanted), x.Index) << x.Why;
}

TEST(CapacityPolynomialsListTest, IndexOfCoeffAndCommaText) {
  TCapacityPolynomialsList list;
  list.Add(SetWithCapacity(1.0, 17));
  list.Add(SetWithCapacity(1.0, 23));
  list[0].Coefficient = "ZX 21";
  list[1].Coefficient = "ZX22";
  EXPECT_EQ(list.IndexOfCoeff(23), 1);
  EXPECT_EQ(list.IndexOfCoeff(99), -1);
  EXPECT_EQ(list.CommaText(), "\"ZX 21\",ZX22");
  EXPECT_THROW(list[2], EListError);
}

// ---- storage ----

TEST(CapacityPolynomialsStorageTest, KeepsEveryStoredFieldButNotTheSequenceNumber) {
  auto set = PlausibleSet();
  set->Coefficient = "C1";
  set->CoefGroup = "G";
  set->CoefName = "Name";
  set->Drive = "D";
  set->Norm = "EN12900";
  set->Asercom = true;
  set->TSucC = 20.0;
  set->DTsh = 7.5;
  set->DTsc = 3.0;
  set->DTshSpecified = false;
  set->Version = "3.1";
  set->Sound1 = 61.0;
  set->Sound2 = 72.0;
  set->TLiq = 35.0;
  set->TAmb = 32.0;
  set->Capacity = 0.5;
  set->SequenceNumber = 44;
  TDataStorage storage(false, "test");
  set->SaveToStorage(storage, "S", "A_");

  TCapacityPolynomials back;
  back.LoadFromStorage(storage, "S", "A_");
  EXPECT_EQ(back.Coefficient, "C1");
  EXPECT_EQ(back.CoefGroup, "G");
  EXPECT_EQ(back.CoefName, "Name");
  EXPECT_EQ(back.Drive, "D");
  EXPECT_EQ(back.Refrigerant, "R404A");
  EXPECT_EQ(back.Frequency, 50.0);
  EXPECT_EQ(back.Norm, "EN12900");
  EXPECT_EQ(back.Speed, 2900.0);
  EXPECT_TRUE(back.Asercom);
  EXPECT_EQ(back.TSucC, 20.0);
  EXPECT_EQ(back.DTsh, 7.5);
  EXPECT_EQ(back.DTsc, 3.0) << "subcooling is kept apart from the superheat flag";
  EXPECT_FALSE(back.DTshSpecified);
  EXPECT_EQ(back.Version, "3.1");
  EXPECT_EQ(back.Sound1, 61.0);
  EXPECT_EQ(back.Sound2, 72.0);
  EXPECT_EQ(back.TLiq, 35.0);
  EXPECT_EQ(back.TAmb, 32.0);
  EXPECT_EQ(back.Capacity, 0.5);
  // Exact equality can be asked for because the coefficients are stored as a binary block, with no
  // rounding through decimal text.
  EXPECT_EQ(back.Polynomials.Q, set->Polynomials.Q);
  EXPECT_EQ(back.Polynomials.T_disc, set->Polynomials.T_disc);
  EXPECT_EQ(back.Polynomials.Current, set->Polynomials.Current);
  EXPECT_EQ(back.SequenceNumber, 0);

  TCapacityPolynomials copy;
  copy.SequenceNumber = 5;
  copy.Assign(*set);
  EXPECT_EQ(copy.SequenceNumber, 5) << "Assign leaves the sequence number";
  EXPECT_EQ(copy.DTsc, 3.0);
  EXPECT_EQ(copy.Polynomials.W, set->Polynomials.W);
}

TEST(CapacityPolynomialsStorageTest, MissingKeysGiveDefaultsAndDamagedPolynomialsAreRefused) {
  TDataStorage storage(false, "test");
  TCapacityPolynomials set;
  set.Polynomials.Q[0] = 7.0;
  // Set against the default of true, so the check after loading proves that a missing key writes
  // the default instead of keeping the old value. The polynomials behave the other way and stay as
  // they were.
  set.DTshSpecified = false;
  set.LoadFromStorage(storage, "S", "");
  EXPECT_TRUE(set.DTshSpecified);
  EXPECT_EQ(set.Polynomials.Q[0], 7.0) << "no stored polynomials: unchanged";
  EXPECT_TRUE(storage.LoadErrors().Empty());

  // The polynomials are one binary value under the key poly. 100 bytes hold only 12 whole doubles,
  // far fewer than the groups need, so the block is dropped whole and one load error is recorded.
  storage.WriteBinaryStream("S", "poly", TBytes(100, 0));
  set.LoadFromStorage(storage, "S", "");
  EXPECT_EQ(set.Polynomials.Q[0], 7.0) << "a short block is refused";
  EXPECT_EQ(storage.LoadErrors().Count(), 1);

  TCapacityPolynomials nan;
  // Saving does not reject the NaN; the check happens on loading. The refused block adds a second
  // entry to the same error list, which is not cleared between loads.
  nan.Polynomials.W[3] = std::nan("");
  nan.SaveToStorage(storage, "N", "");
  set.LoadFromStorage(storage, "N", "");
  EXPECT_EQ(set.Polynomials.Q[0], 7.0) << "a block with a non-number is refused";
  EXPECT_EQ(storage.LoadErrors().Count(), 2);
}

TEST(CapacityPolynomialsStorageTest, ListRoundTrip) {
  TCapacityPolynomialsList list;
  list.Add(PlausibleSet(1.0, 2900.0));
  list.Add(PlausibleSet(2.0, 4500.0));
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "S", "L_");
  TCapacityPolynomialsList back;
  // The target starts with three sets and ends with two, so loading replaces the contents and does
  // not append.
  back.Add(PlausibleSet());
  back.Add(PlausibleSet());
  back.Add(PlausibleSet());
  back.LoadFromStorage(storage, "S", "L_");
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back[1].Speed, 4500.0);
  EXPECT_EQ(back[1].Polynomials.Q, list[1].Polynomials.Q);

  // A negative count is read as no entries and logged, and the two sets already there are removed.
  storage.WriteInteger("S", "L_Count", -3);
  back.LoadFromStorage(storage, "S", "L_");
  EXPECT_EQ(back.Count(), 0);
  EXPECT_EQ(storage.LoadErrors().Count(), 1);
}

// ---- the equation-solver text ----

TEST(CapacityPolynomialsTest, EESCodeIndentsEverythingUnderTheHeader) {
  TCapacityPolynomials set;
  set.Refrigerant = "R404A";
  // The last value has more digits than are kept: 6 before the point and 9 after it make 15, and
  // the tenth decimal is filled with 0.
  set.Polynomials.Q = {1.5, 2.0, 0, 0, 0, 0, 0, 0, 0, 123456.123456789012};
  set.Polynomials.W = {1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  set.DTshSpecified = true;
  set.DTsh = 0.005;
  set.DTsc = 2.5;
  TStringList lines;
  // Lines already in the list become part of the procedure body: the header goes above them and
  // they are indented too.
  lines.Add("earlier");
  set.GetEESCode(lines, false);
  ASSERT_GE(lines.Count(), 30);
  EXPECT_EQ(lines[0],
            "procedure CompPolyCalc(Te,Tc:Qe_poly,W_poly,D_suc_poly,H_evap_out_poly,H_liq_poly,H_disc_is_poly,"
            "H_suc_poly,HR_poly)");
  EXPECT_EQ(lines[1], "  earlier");
  EXPECT_EQ(lines[2], "  C_1 = 1.5000000000;  C_2 = 2.0000000000");
  EXPECT_EQ(lines[6], "  C_9 = 0.0000000000;  C_10 = 123456.1234567890") << "15 significant digits";
  EXPECT_EQ(lines[7], "  Qe_poly = (C_1 + C_2*Te + C_3*Tc + C_4*Te^2 + C_5*Te*Tc + C_6*Tc^2 + C_7*Te^3 + "
                      "C_8*Tc*Te^2 + C_9*Te*Tc^2 + C_10*Tc^3)");
  EXPECT_EQ(lines[8], "  ");
  EXPECT_EQ(lines[16], "  Ref$    = 'R404A'");
  EXPECT_EQ(lines[17], "  T_suc   = Te + 0.01") << "a superheat below 0.01 K is written as 0.01";
  EXPECT_EQ(lines[18], "  DT_sc   = 2.5");
  EXPECT_EQ(lines[19], "  HR_poly = 1");
  EXPECT_EQ(lines[30], "  H_disc_is_poly  = Enthalpy(Ref$,S=S_suc_poly,P=Pc)");
  EXPECT_EQ(lines[lines.Count() - 1], "end");

  // Now the rating is a fixed suction temperature, so the line holds TSucC itself and no longer
  // depends on Te.
  set.DTshSpecified = false;
  set.TSucC = 20.0;
  TStringList other;
  set.GetEESCode(other, true);
  EXPECT_EQ(other[16], "  T_suc   = 20");
}

// ---- evaluation on real refrigerant properties ----

class EvaulatePolyTest : public TWithPropertyLibrary {};

TEST_F(EvaulatePolyTest, AtZeroZeroEveryGroupIsC1) {
  TCycleInput in;
  in.TeC = 0.0;
  in.TcC = 0.0;
  in.DT_sh_evap = 10.0;
  auto cycle = CalculatedCycle(*Service, in);
  TCapacityPolynomials set;
  set.DTsh = 10.0;  // as the actual superheat: no discharge correction
  // The other coefficients are not zero, so they would show up if the temperatures arrived in
  // kelvin: the polynomials take degrees Celsius, and 273.15 in place of 0 would swamp C1.
  set.Polynomials.Q = {5000.0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  set.Polynomials.W = {1500.0, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  set.Polynomials.Current = {4.0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  set.Polynomials.T_int = {12.0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  set.Polynomials.m_dot = {0.03, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  set.Polynomials.T_disc = {70.0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  double Q, W, I, Tint, m, Td;
  EXPECT_TRUE(set.EvaulatePoly(*cycle, Q, W, I, Tint, m, Td));
  EXPECT_NEAR(Q, 5000.0, 1e-9);
  EXPECT_NEAR(W, 1500.0, 1e-9);
  EXPECT_NEAR(I, 4.0, 1e-9);
  EXPECT_NEAR(Tint, 12.0, 1e-9);
  EXPECT_NEAR(m, 0.03, 1e-9);
  EXPECT_NEAR(Td, 70.0, 1e-9);
}

TEST_F(EvaulatePolyTest, ZeroCapacityOrPowerFails) {
  auto cycle = CalculatedCycle(*Service, TCycleInput{});
  double Q, W, I, Tint, m, Td;
  auto set = PlausibleSet();
  EXPECT_TRUE(set->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td));
  EXPECT_NEAR(Q, 8024.0, 1e-6) << "the plausible set at -10/40";

  // An empty group evaluates to exactly 0, which marks the result as failed. The output for W is
  // still filled in, so callers have to look at the return value, not at the outputs.
  set->Polynomials.Q = {};
  EXPECT_FALSE(set->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td));
  EXPECT_EQ(Q, 0.0);
  EXPECT_GT(W, 0.0) << "the other outputs are set all the same";

  set = PlausibleSet();
  set->Polynomials.W = {};
  EXPECT_FALSE(set->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td));
}

TEST_F(EvaulatePolyTest, DischargeFollowsTheSuperheatDifferenceAndIsZeroWithoutItsGroup) {
  TCycleInput in;
  in.DT_sh_evap = 6.0;
  in.DT_sh_suc = 9.0;
  auto cycle = CalculatedCycle(*Service, in);
  auto set = PlausibleSet();  // rated at 10 K
  double Q, W, I, Tint, m, Td;
  set->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td);
  const double poly = CalcPolyValue(set->Polynomials.T_disc, -10.0, 40.0);
  // The actual superheat is 6 + 9 = 15 K against the rated 10 K, so the polynomial's temperature
  // is raised by 5 K.
  EXPECT_NEAR(Td, poly + 15.0 - 10.0, 1e-6);

  // With the group missing the shift must not be applied to 0, or the caller would see 5 instead
  // of the value for no data.
  set->Polynomials.T_disc = {};
  set->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td);
  EXPECT_EQ(Td, 0.0);
}

TEST_F(EvaulatePolyTest, RatingCycleSharesThePressuresWithItsOwnSuperheat) {
  TCycleInput in;
  in.DT_sh_evap = 5.0;
  in.DT_sh_suc = 3.0;
  in.DT_sc_cond = 2.0;
  auto cycle = CalculatedCycle(*Service, in);
  // This refers to the cycle's own points. EvaulatePoly puts its rating points into the set, so
  // both remain available for the comparisons below.
  const TCompressorCyclePoints& actual = cycle->CyclePoints();
  EXPECT_NEAR(actual.T_suc - actual.T_evap_out, 3.0, 1e-9) << "suction-line superheat";
  EXPECT_NEAR(actual.TcBub - actual.T_liq, 2.0, 1e-9);

  auto set = PlausibleSet();
  set->DTsh = 10.0;
  set->DTsc = 4.0;
  double Q, W, I, Tint, m, Td;
  ASSERT_TRUE(set->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td));
  const TCompressorCyclePoints& rating = set->CyclePoints();
  EXPECT_EQ(rating.Pe, actual.Pe);
  EXPECT_EQ(rating.Pc, actual.Pc);
  // Te is -10 degC and the rating superheat 10 K, which gives 273.15 K. All of it is placed in the
  // evaporator, so the evaporator outlet and the suction have the same temperature, whereas the
  // actual cycle splits its superheat into 5 K and 3 K.
  EXPECT_NEAR(rating.T_suc, C0 - 10.0 + 10.0, 1e-9);
  EXPECT_NEAR(rating.T_evap_out, rating.T_suc, 1e-9);
  EXPECT_NEAR(rating.T_liq, rating.TcBub - 4.0, 1e-9);
  EXPECT_GT(rating.H_suc, actual.H_suc) << "more superheat";
  EXPECT_LT(rating.H_liq, actual.H_liq) << "more subcooling";
  // The isentropic end state has the suction entropy at the condensing pressure.
  TRefrigWrapper& R = cycle->OperatingConditions().Refrig();
  EXPECT_NEAR(R.STP(rating.T_disc_is, rating.Pc), rating.S_suc, 0.5);
  EXPECT_GT(rating.T_disc_is, rating.TcDew);

  set->DTshSpecified = false;
  set->TSucC = -15.0;  // below Te
  set->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td);
  EXPECT_NEAR(set->CyclePoints().T_suc - (C0 - 10.0), 0.01, 1e-9) << "the rating superheat is at least 0.01 K";
}

TEST_F(EvaulatePolyTest, UndefinedCondensingTemperatureLeavesThePointsAlone) {
  auto cycle = CalculatedCycle(*Service, TCycleInput{});
  const TCompressorCyclePoints before = cycle->CyclePoints();
  TOperatingConditions& c = cycle->OperatingConditions();
  c.CondOpCond().SetPc(1e9);  // far above the critical pressure: no bubble temperature
  // A failed calculation keeps the earlier points, so they no longer belong to the conditions just
  // set and the return value has to be checked before they are used.
  EXPECT_FALSE(cycle->CycleCalculation());
  EXPECT_EQ(cycle->CyclePoints().H_liq, before.H_liq);
  EXPECT_EQ(cycle->CyclePoints().Pc, before.Pc);
}

TEST_F(EvaulatePolyTest, CarbonDioxideLiquidBelowTheTriplePointIsNoState) {
  TCycleInput in;
  in.Refrigerant = "R744";
  in.TeC = -54.0;
  in.TcC = -50.0;
  in.DT_sc_cond = 8.0;  // liquid at -58 degC, below the triple point (-56.6 degC)
  auto cycle = NewCycle(*Service, in);
  EXPECT_FALSE(cycle->CycleCalculation()) << "the CO2 model would answer a number there";

  // 2 K of subcooling puts the liquid at -52 degC, above the triple point, and the same cycle
  // object can be calculated after its earlier failure.
  cycle->OperatingConditions().CondOpCond().DT_sc_cond = 2.0;
  EXPECT_TRUE(cycle->CycleCalculation());
}

// ---- the rating-cycle memory ----

TEST_F(EvaulatePolyTest, RatingCyclesAreComputedOncePerState) {
  auto cycle = CalculatedCycle(*Service, TCycleInput{});
  double Q, W, I, Tint, m, Td;
  std::vector<std::unique_ptr<TCapacityPolynomials>> sets;
  for (int i = 0; i < 6; ++i)
    sets.push_back(PlausibleSet(1.0 + i));
  // The sets are rated alike, so the first call computes the rating cycle and the other five reuse
  // it.
  for (auto& set : sets)
    set->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td);
  EXPECT_EQ(cycle->RatingCycleCalculations(), 1) << "six sets, one rating condition";

  sets[0]->DTshSpecified = false;
  sets[0]->TSucC = 20.0;
  sets[0]->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td);
  // This set still uses the first convention; the count of 2 shows that the second one did not
  // push it out.
  sets[1]->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td);
  EXPECT_EQ(cycle->RatingCycleCalculations(), 2) << "a second rating convention";

  // A new operating point needs new rating cycles; the results equal those computed afresh.
  cycle->OperatingConditions().CondOpCond().SetTc(C0 + 45.0);
  ASSERT_TRUE(cycle->CycleCalculation());
  sets[2]->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td);
  sets[3]->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td);
  EXPECT_EQ(cycle->RatingCycleCalculations(), 3);
  TCycleInput at45;
  at45.TcC = 45.0;
  auto fresh = CalculatedCycle(*Service, at45);
  // Without the cache this cycle computes its rating points anew, which gives an independent value
  // to compare with.
  fresh->SetRatingCacheEnabled(false);
  double Q2, W2, I2, Tint2, m2, Td2;
  sets[3]->EvaulatePoly(*fresh, Q2, W2, I2, Tint2, m2, Td2);
  const TCompressorCyclePoints fromFresh = sets[3]->CyclePoints();
  sets[3]->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td);
  EXPECT_EQ(sets[3]->CyclePoints().H_disc_is, fromFresh.H_disc_is);
  EXPECT_EQ(sets[3]->CyclePoints().D_suc, fromFresh.D_suc);
  EXPECT_EQ(Q, Q2);

  // Another refrigerant at the same temperatures is another state.
  cycle->OperatingConditions().SetRefrigerant("R134a");
  cycle->OperatingConditions().CondOpCond().SetTc(C0 + 45.0);
  cycle->OperatingConditions().EvapOpCond().SetTe(C0 - 10.0);
  ASSERT_TRUE(cycle->CycleCalculation());
  sets[3]->EvaulatePoly(*cycle, Q, W, I, Tint, m, Td);
  EXPECT_EQ(cycle->RatingCycleCalculations(), 4);
  EXPECT_NE(sets[3]->CyclePoints().Pc, fromFresh.Pc);
}

TEST_F(EvaulatePolyTest, AssignCopiesTheConditionsOnly) {
  TCycleInput in;
  in.TcC = 35.0;
  auto source = CalculatedCycle(*Service, in);
  TCompressorCycle copy(*Service);
  copy.Assign(*source);
  EXPECT_EQ(copy.OperatingConditions().CondOpCond().Tc(), C0 + 35.0);
  EXPECT_EQ(copy.CyclePoints().Pc, 0.0) << "points are computed, not copied";
  ASSERT_TRUE(copy.CycleCalculation());
  EXPECT_EQ(copy.CyclePoints().H_disc_is, source->CyclePoints().H_disc_is);

  TDataStorage storage(false, "test");
  source->SaveToStorage(storage, "Sel", "CC_");
  // The operating conditions add their own OpCond_ to the caller's prefix, so loading needs the
  // same section and prefix.
  EXPECT_TRUE(storage.ValueExists("Sel", "CC_OpCond_Refrigerant"));
  TCompressorCycle loaded(*Service);
  loaded.LoadFromStorage(storage, "Sel", "CC_");
  EXPECT_EQ(loaded.OperatingConditions().Refrigerant(), "R404A");
  EXPECT_NEAR(loaded.OperatingConditions().CondOpCond().Tc(), C0 + 35.0, 1e-9);
}

} // namespace
} // namespace fp::test
