/*
 * Checks that a set of operating conditions keeps its saturation pairs, refrigerant and load
 * figures consistent when they are set, copied, saved, loaded or given defaults. Most tests build
 * conditions on the fixture's one property service, change them, and compare the result with
 * direct property calls or with a second set of conditions. SetEveryField fills a source with
 * values unlike the defaults and ExpectSameConditions compares two sets field by field, so a value
 * lost on the way shows up. Because conditions on one service share a calculator, several tests
 * move it to another refrigerant between two steps on purpose. The last tests run the same actions
 * on conditions that wait for their first use and on conditions made at once, and require equal
 * fields and equal saved bytes.
 */
#include "model/COperatingConditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "PropertyLibraryFixture.h"
#include "common/TestSupport.h"
#include "model/CDataStorage.h"
#include "model/UModelSettings.h"
#include "properties/UNumericSolvers.h"

namespace fp {
namespace {

using Level = TEvaporatorTemperatureLevel;

// Every field of two conditions, compared exactly: what one holds the other must hold.
void ExpectSameEvaporator(const TEvaporatorOpCond& A, const TEvaporatorOpCond& B, const char* Which) {
  // The same six checks run for three evaporators, so a failure needs this label to tell which of
  // them differed.
  SCOPED_TRACE(Which);
  EXPECT_EQ(A.Te(), B.Te());
  EXPECT_EQ(A.Pe(), B.Pe());
  EXPECT_EQ(A.DT_sh_evap, B.DT_sh_evap);
  EXPECT_EQ(A.DT_sh_suc, B.DT_sh_suc);
  EXPECT_EQ(A.EtaHX, B.EtaHX);
  EXPECT_EQ(A.EvapTempLevel(), B.EvapTempLevel());
}

// The checks are EXPECT and not ASSERT, so one run lists all differing fields instead of stopping
// at the first. WithFlooded = false leaves out the flooded group, for copies that were told not to
// touch it.
void ExpectSameConditions(const TOperatingConditions& A, const TOperatingConditions& B, bool WithFlooded = true) {
  EXPECT_EQ(A.SystemType, B.SystemType);
  EXPECT_EQ(A.Refrigerant(), B.Refrigerant());
  ExpectSameEvaporator(A.EvapOpCond(), B.EvapOpCond(), "evaporator");
  ExpectSameEvaporator(A.TCEvapOpCond_LT(), B.TCEvapOpCond_LT(), "LT evaporator");
  ExpectSameEvaporator(A.TCEvapOpCond_MT(), B.TCEvapOpCond_MT(), "MT evaporator");

  const TCondenserOpCond& ca = A.CondOpCond();
  const TCondenserOpCond& cb = B.CondOpCond();
  EXPECT_EQ(ca.TcReference(), cb.TcReference());
  EXPECT_EQ(ca.Pc(), cb.Pc());
  EXPECT_EQ(ca.Tc(), cb.Tc());
  // The flag matters as much as the numbers: two condensers can agree in Tc and Pc and still react
  // differently to a later change of reference, which keeps whichever member is fixed.
  EXPECT_EQ(ca.TcDefined(), cb.TcDefined());
  EXPECT_EQ(ca.DT_sc_cond, cb.DT_sc_cond);
  EXPECT_EQ(ca.DT_sc_liq, cb.DT_sc_liq);
  EXPECT_EQ(ca.Tamb, cb.Tamb);

  const TDefrostOpCond& da = A.DefrostOpCond();
  const TDefrostOpCond& db = B.DefrostOpCond();
  EXPECT_EQ(da.TMainHotgasSupply, db.TMainHotgasSupply);
  EXPECT_EQ(da.PReducedHotgasSupply(), db.PReducedHotgasSupply());
  EXPECT_EQ(da.TReducedHotgasSupply(), db.TReducedHotgasSupply());
  EXPECT_EQ(da.TReducedHotgasSupplyDefined(), db.TReducedHotgasSupplyDefined());
  EXPECT_EQ(da.PDefrost(), db.PDefrost());
  EXPECT_EQ(da.TDefrost(), db.TDefrost());
  EXPECT_EQ(da.TDefrostDefined(), db.TDefrostDefined());
  EXPECT_EQ(da.PDrain(), db.PDrain());
  EXPECT_EQ(da.TDrain(), db.TDrain());
  EXPECT_EQ(da.TDrainDefined(), db.TDrainDefined());
  EXPECT_EQ(da.DrainIsTEvap, db.DrainIsTEvap);
  EXPECT_EQ(da.ValveDimX, db.ValveDimX);
  EXPECT_EQ(da.mHotGasFac, db.mHotGasFac);
  EXPECT_EQ(da.ValveDimXZero, db.ValveDimXZero);

  if (WithFlooded) {
    EXPECT_EQ(A.FloodedOpCond().CirculationRate, B.FloodedOpCond().CirculationRate);
    EXPECT_EQ(A.FloodedOpCond().DP_pump, B.FloodedOpCond().DP_pump);
    EXPECT_EQ(A.FloodedOpCond().DP_height, B.FloodedOpCond().DP_height);
  }

  const TTCHighPressureOpCond& ha = A.TCHPOpCond();
  const TTCHighPressureOpCond& hb = B.TCHPOpCond();
  EXPECT_EQ(ha.PgcOpt, hb.PgcOpt);
  EXPECT_EQ(ha.EtaHX, hb.EtaHX);
  // StoredPgc() is compared instead of Pgc(), because Pgc() can answer with the optimum for Tgco
  // when PgcOpt is set or nothing is stored, and that would hide a difference in the stored value.
  EXPECT_EQ(ha.StoredPgc(), hb.StoredPgc());
  EXPECT_EQ(ha.Tgco, hb.Tgco);
  EXPECT_EQ(ha.PIntermediate(), hb.PIntermediate());
  EXPECT_EQ(ha.TIntermediate(), hb.TIntermediate());
  EXPECT_EQ(ha.TIntermediateDefined(), hb.TIntermediateDefined());
  EXPECT_EQ(ha.DTscIntermediate, hb.DTscIntermediate);
  EXPECT_EQ(ha.DTgco, hb.DTgco);
  EXPECT_EQ(ha.SystemVariant, hb.SystemVariant);

  EXPECT_EQ(A.CompOpCond().RGT, B.CompOpCond().RGT);
  EXPECT_EQ(A.CompOpCond().FixedRGT, B.CompOpCond().FixedRGT);
  EXPECT_EQ(A.CompOpCond().AllUsefulSH, B.CompOpCond().AllUsefulSH);

  const TOneStageCapacity& oa = A.OneStage();
  const TOneStageCapacity& ob = B.OneStage();
  EXPECT_EQ(oa.CapacityGivenAs, ob.CapacityGivenAs);
  EXPECT_EQ(oa.Capacity, ob.Capacity);
  EXPECT_EQ(oa.CapacityPct, ob.CapacityPct);
  EXPECT_EQ(oa.HotGasByPass, ob.HotGasByPass);
  EXPECT_EQ(oa.Tdisc, ob.Tdisc);
  EXPECT_EQ(oa.UseTdisc, ob.UseTdisc);

  const TTwoStageCapacity& ta = A.TwoStage();
  const TTwoStageCapacity& tb = B.TwoStage();
  EXPECT_EQ(ta.Qe_LT, tb.Qe_LT);
  EXPECT_EQ(ta.Qe_MT, tb.Qe_MT);
  EXPECT_EQ(ta.Qe_AC, tb.Qe_AC);
  EXPECT_EQ(ta.Tdisc_LT, tb.Tdisc_LT);
  EXPECT_EQ(ta.Tdisc_MT, tb.Tdisc_MT);
  EXPECT_EQ(ta.UseTdisc_LT, tb.UseTdisc_LT);
  EXPECT_EQ(ta.UseTdisc_MT, tb.UseTdisc_MT);
}

// Conditions in which no value is a factory default, with a fixed pressure in the condenser and in
// one defrost pair.
void SetEveryField(TOperatingConditions& C) {
  C.SystemType = TSystemType::stPumpDefrost;
  // The refrigerant is set before the pairs. A later change of refrigerant would move the partner
  // of each fixed temperature, and the values below would no longer be the ones held.
  C.SetRefrigerant("R717");
  C.EvapOpCond().SetTe(253.15);
  C.EvapOpCond().DT_sh_evap = 4.5;
  C.EvapOpCond().DT_sh_suc = 2.5;
  C.EvapOpCond().EtaHX = 0.25;
  // The three evaporators get different numbers in each field, so a copy or a storage key that
  // mixes up two of them cannot pass the comparison.
  C.TCEvapOpCond_LT().SetTe(233.15);
  C.TCEvapOpCond_LT().DT_sh_evap = 6.0;
  C.TCEvapOpCond_LT().DT_sh_suc = 1.5;
  C.TCEvapOpCond_LT().EtaHX = 0.35;
  C.TCEvapOpCond_MT().SetTe(268.15);
  C.TCEvapOpCond_MT().DT_sh_evap = 7.0;
  C.TCEvapOpCond_MT().DT_sh_suc = 0.5;
  C.TCEvapOpCond_MT().EtaHX = 0.15;
  C.CondOpCond().SetTcReference(TTcReference::tcrMid);
  // With the pressure set directly, TcDefined() becomes false and Tc is the value worked out from
  // 1.4e6 Pa at the mid reference. A copy or a file has to carry the pressure, the flag and the
  // reference to give the same condenser.
  C.CondOpCond().SetPc(1.4e6);
  C.CondOpCond().DT_sc_cond = 3.0;
  C.CondOpCond().DT_sc_liq = 1.5;
  C.CondOpCond().Tamb = 298.15;
  C.DefrostOpCond().TMainHotgasSupply = 343.15;
  // This defrost pair is fixed by its pressure while the next two are fixed by their temperatures,
  // so both kinds pass through whatever copies or stores the group.
  C.DefrostOpCond().SetPReducedHotgasSupply(9.5e5);
  C.DefrostOpCond().SetTDefrost(281.15);
  C.DefrostOpCond().SetTDrain(268.15);
  C.DefrostOpCond().DrainIsTEvap = false;
  C.DefrostOpCond().ValveDimX = 0.12;
  C.DefrostOpCond().mHotGasFac = 1.7;
  C.DefrostOpCond().ValveDimXZero = true;
  C.FloodedOpCond().CirculationRate = 4.5;
  C.FloodedOpCond().DP_pump = 150000.0;
  C.FloodedOpCond().DP_height = 3.5;
  C.TCHPOpCond().Tgco = 306.15;
  // SetPgc also clears PgcOpt, so from here on the pressure is a plain stored number that does not
  // move with Tgco.
  C.TCHPOpCond().SetPgc(9.2e6);
  C.TCHPOpCond().EtaHX = 0.6;
  C.TCHPOpCond().SetTIntermediate(279.15);
  C.TCHPOpCond().DTscIntermediate = 1.5;
  C.TCHPOpCond().DTgco = 2.5;
  C.TCHPOpCond().SystemVariant = TTCSystemVariant::svHPEjector;
  C.CompOpCond().RGT = 278.15;
  C.CompOpCond().FixedRGT = true;
  C.CompOpCond().AllUsefulSH = false;
  C.OneStage().CapacityGivenAs = TCapacityInputType::citQc;
  C.OneStage().Capacity = 55000.0;
  C.OneStage().CapacityPct = 60.0;
  C.OneStage().HotGasByPass = true;
  C.OneStage().Tdisc = 371.15;
  C.OneStage().UseTdisc = true;
  C.TwoStage().Qe_LT = 7000.0;
  C.TwoStage().Qe_MT = 21000.0;
  C.TwoStage().Qe_AC = 3000.0;
  C.TwoStage().Tdisc_LT = 351.15;
  C.TwoStage().Tdisc_MT = 381.15;
  C.TwoStage().UseTdisc_LT = true;
  C.TwoStage().UseTdisc_MT = true;
}

// The empty class only gives the tests their suite name; Service, on which the conditions are
// built, is inherited from the base fixture.
class OperatingConditions : public test::TWithPropertyLibrary {};

// One saturation pair: how to set and read each member.
struct TPairCase {
  const char* Name;
  // Accessors are held as functions because the pairs sit in different groups under different
  // method names; with them one test body can drive each pair in the same way.
  std::function<void(TOperatingConditions&, double)> SetT;
  std::function<void(TOperatingConditions&, double)> SetP;
  std::function<double(const TOperatingConditions&)> GetT;
  std::function<double(const TOperatingConditions&)> GetP;
};

// The pairs listed here are tied along the dew line, which is what lets the test expect PDewT and
// TDewP for each. The condenser is tested on its own further down, since the meaning of its Tc
// depends on a reference.
const TPairCase PairCases[] = {
    {"evaporator", [](auto& c, double v) { c.EvapOpCond().SetTe(v); }, [](auto& c, double v) { c.EvapOpCond().SetPe(v); },
     [](const auto& c) { return c.EvapOpCond().Te(); }, [](const auto& c) { return c.EvapOpCond().Pe(); }},
    {"LT evaporator", [](auto& c, double v) { c.TCEvapOpCond_LT().SetTe(v); },
     [](auto& c, double v) { c.TCEvapOpCond_LT().SetPe(v); }, [](const auto& c) { return c.TCEvapOpCond_LT().Te(); },
     [](const auto& c) { return c.TCEvapOpCond_LT().Pe(); }},
    {"receiver", [](auto& c, double v) { c.TCHPOpCond().SetTIntermediate(v); },
     [](auto& c, double v) { c.TCHPOpCond().SetPIntermediate(v); },
     [](const auto& c) { return c.TCHPOpCond().TIntermediate(); },
     [](const auto& c) { return c.TCHPOpCond().PIntermediate(); }},
    {"reduced hot gas", [](auto& c, double v) { c.DefrostOpCond().SetTReducedHotgasSupply(v); },
     [](auto& c, double v) { c.DefrostOpCond().SetPReducedHotgasSupply(v); },
     [](const auto& c) { return c.DefrostOpCond().TReducedHotgasSupply(); },
     [](const auto& c) { return c.DefrostOpCond().PReducedHotgasSupply(); }},
    {"defrost", [](auto& c, double v) { c.DefrostOpCond().SetTDefrost(v); },
     [](auto& c, double v) { c.DefrostOpCond().SetPDefrost(v); }, [](const auto& c) { return c.DefrostOpCond().TDefrost(); },
     [](const auto& c) { return c.DefrostOpCond().PDefrost(); }},
    {"drain", [](auto& c, double v) { c.DefrostOpCond().SetTDrain(v); }, [](auto& c, double v) { c.DefrostOpCond().SetPDrain(v); },
     [](const auto& c) { return c.DefrostOpCond().TDrain(); }, [](const auto& c) { return c.DefrostOpCond().PDrain(); }},
};

// The distances 2 K and 0.5 K, and 20 kPa and 5 kPa, lie on either side of the limit where a
// partner stops following. They bracket the limit without pinning its exact place. Above it the
// member that was set still takes its new value; only the partner stays behind.
TEST_F(OperatingConditions, SaturationPairsFollowEachOtherOnlyBelowTheCriticalPoint) {
  for (const char* refrigerant : {"R134a", "R744", "R717"}) {
    TOperatingConditions c(*Service);
    c.SetRefrigerant(refrigerant);
    TRefrigWrapper& R = c.Refrig();
    // The limits are read after the refrigerant is set, so each round tests around the critical
    // point of its own fluid.
    const double TCK = R.TCK();
    const double PCK = R.PCK();
    for (const TPairCase& pair : PairCases) {
      SCOPED_TRACE(std::string(refrigerant) + " " + pair.Name);
      // 2 K below the critical temperature the pressure follows.
      pair.SetT(c, TCK - 2.0);
      // Compared exactly: the pair has to hold the very result of the dew pressure call for this
      // temperature, not merely something near it.
      EXPECT_EQ(pair.GetP(c), R.PDewT(TCK - 2.0));
      // 0.5 K below it the pressure keeps its value.
      const double P = pair.GetP(c);
      pair.SetT(c, TCK - 0.5);
      EXPECT_EQ(pair.GetT(c), TCK - 0.5);
      EXPECT_EQ(pair.GetP(c), P);
      // 20 kPa below the critical pressure the temperature follows; 5 kPa below it does not.
      pair.SetP(c, PCK - 20000.0);
      EXPECT_EQ(pair.GetT(c), R.TDewP(PCK - 20000.0));
      // T belongs to PCK - 20 kPa. The next call moves the pressure 15 kPa closer to critical, so
      // an unchanged T shows that the partner was left alone and not that the inputs were equal.
      const double T = pair.GetT(c);
      pair.SetP(c, PCK - 5000.0);
      EXPECT_EQ(pair.GetP(c), PCK - 5000.0);
      EXPECT_EQ(pair.GetT(c), T);
    }
  }
}

TEST_F(OperatingConditions, DefrostPairsKnowWhichMemberIsFixed) {
  TOperatingConditions c(*Service);
  TDefrostOpCond& d = c.DefrostOpCond();
  EXPECT_TRUE(d.TDefrostDefined());
  d.SetPDefrost(5e5);
  EXPECT_FALSE(d.TDefrostDefined());
  // A temperature at the critical limit fixes nothing.
  d.SetTDefrost(c.Refrig().TCK());
  EXPECT_FALSE(d.TDefrostDefined());
  d.SetTDefrost(283.15);
  EXPECT_TRUE(d.TDefrostDefined());
  // Fixing the pressure of the defrost pair above must not reach the other two pairs: each keeps
  // its own flag, and these still have their temperature as the fixed member.
  EXPECT_TRUE(d.TReducedHotgasSupplyDefined());
  EXPECT_TRUE(d.TDrainDefined());
}

// The condenser of a blend with glide: which saturation temperature Tc denotes.
TEST_F(OperatingConditions, CondensingTemperatureFollowsItsReference) {
  TOperatingConditions c(*Service);
  // A blend with glide is needed here. For a pure fluid the dew, middle and bubble temperatures at
  // one pressure coincide, and the three references could not be told apart.
  c.SetRefrigerant("R407C");
  TRefrigWrapper& R = c.Refrig();
  TCondenserOpCond& cond = c.CondOpCond();
  const double P = 1.6e6;
  const double T = 313.15;
  struct TCase {
    TTcReference Reference;
    double TcOfP;   // Tc of a fixed pressure P
    double PcOfT;   // Pc of a fixed temperature T
    double DewOfT;  // dew and bubble temperature of the fixed T
    double BubOfT;
  };
  // At the mid reference a fixed temperature gives the mean of its dew and bubble pressures. For
  // this T the dew and bubble temperatures are then read back at that mean pressure, so neither of
  // them is T itself.
  const double PMidOfT = (R.PDewT(T) + R.PBubT(T)) / 2.0;
  // In the dew row the fixed 313.15 K is itself the dew temperature and the bubble temperature
  // comes from the pressure PDewT(T). The bubble row is the mirror image, with T as the bubble
  // temperature.
  const TCase cases[] = {
      {TTcReference::tcrDew, R.TDewP(P), R.PDewT(T), T, R.TBubP(R.PDewT(T))},
      {TTcReference::tcrMid, R.TMiddleP(P), PMidOfT, R.TDewP(PMidOfT), R.TBubP(PMidOfT)},
      {TTcReference::tcrBub, R.TBubP(P), R.PBubT(T), R.TDewP(R.PBubT(T)), T},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(EnumName(k.Reference));
    cond.SetTcReference(k.Reference);
    // Both directions run in each round. From the second round on, the condenser enters with a
    // fixed temperature left by the round before, so SetPc also has to turn the flag back to a
    // fixed pressure.
    cond.SetPc(P);
    EXPECT_FALSE(cond.TcDefined());
    EXPECT_EQ(cond.Tc(), k.TcOfP);
    cond.SetTc(T);
    EXPECT_TRUE(cond.TcDefined());
    EXPECT_EQ(cond.Pc(), k.PcOfT);
    double dew = 0.0, bub = 0.0;
    // Dew and bubble temperature are asked for while Tc is the fixed member, so they must come
    // from the pressure that followed it. The zeros only make an output that was never written
    // stand out.
    EXPECT_TRUE(cond.GetTcDewBub(dew, bub));
    EXPECT_DOUBLE_EQ(dew, k.DewOfT);
    EXPECT_DOUBLE_EQ(bub, k.BubOfT);
  }
  // Switching the reference keeps the fixed pressure and reads Tc anew from it.
  cond.SetTcReference(TTcReference::tcrMid);
  cond.SetPc(P);
  cond.SetTcReference(TTcReference::tcrDew);
  EXPECT_EQ(cond.Pc(), P);
  EXPECT_FALSE(cond.TcDefined());
  EXPECT_EQ(cond.Tc(), R.TDewP(P));
  // Makes sure the check before it means something: if dew and middle temperature were equal, a Tc
  // left over from the mid reference would pass as well.
  EXPECT_GT(R.TDewP(P) - R.TMiddleP(P), 2.0);  // R407C glides by about 5 K
  // ... and a fixed temperature stays fixed while the pressure follows the new reference.
  cond.SetTc(T);
  cond.SetTcReference(TTcReference::tcrBub);
  EXPECT_EQ(cond.Tc(), T);
  EXPECT_EQ(cond.Pc(), R.PBubT(T));
}

// The total is the sum of both parts and the useful share is the first part alone. Each result is
// then raised to 0.01 K if it is smaller, so a caller does not get zero or a negative value.
TEST_F(OperatingConditions, SuperheatAndSubcoolingAreAtLeastOneHundredthKelvin) {
  TOperatingConditions c(*Service);
  struct TCase {
    double Evap, Suc, Tot, Use;
  };
  // The limit applies after adding: -2 and 1 give -1 and so 0.01, not 0.01 + 1 = 1.01. With 0 and
  // 4 the total stays 4 while the useful part, taken from the 0 alone, becomes 0.01.
  for (const TCase& k : {TCase{0.0, 0.0, 0.01, 0.01}, TCase{5.0, 3.0, 8.0, 5.0}, TCase{0.0, 4.0, 4.0, 0.01},
                         TCase{-2.0, 1.0, 0.01, 0.01}}) {
    c.EvapOpCond().DT_sh_evap = k.Evap;
    c.EvapOpCond().DT_sh_suc = k.Suc;
    // The condenser takes the same numbers as the evaporator, so the one table of expected results
    // serves GetSubcooling too; the rule is the same on both sides.
    c.CondOpCond().DT_sc_cond = k.Evap;
    c.CondOpCond().DT_sc_liq = k.Suc;
    double tot = 0.0, use = 0.0;
    c.EvapOpCond().GetSuperheat(tot, use);
    EXPECT_EQ(tot, k.Tot);
    EXPECT_EQ(use, k.Use);
    c.CondOpCond().GetSubcooling(tot, use);
    EXPECT_EQ(tot, k.Tot);
    EXPECT_EQ(use, k.Use);
  }
}

TEST_F(OperatingConditions, SuperheatAsTheCompressorSeesIt) {
  const double ATe = 263.15;
  struct TCase {
    // When set, the useful superheat equals the total. When clear, only the evaporator's own
    // superheat counts as useful, also if the total comes from the return gas.
    bool AllUsefulSH;
    // When set, the total is RGT minus the evaporating temperature passed in, and the suction
    // line's superheat plays no part.
    bool FixedRGT;
    double RGT;
    double Tot, Use;
    bool Result;
    const char* Why;
  };
  const TCase cases[] = {
      {true, false, 0.0, 5.0, 5.0, true, "all useful: the evaporator's superheat only"},
      {false, false, 0.0, 8.0, 5.0, true, "evaporator plus suction line, evaporator useful"},
      {true, true, ATe + 12.0, 12.0, 12.0, true, "from the return gas, all useful"},
      {false, true, ATe + 12.0, 12.0, 5.0, true, "from the return gas, evaporator useful"},
      {true, true, ATe - 3.0, 0.01, 0.01, false, "return gas 3 K below: error -8"},
      {false, true, ATe - 3.0, 0.01, 5.0, false, "return gas 3 K below, evaporator useful"},
  };
  TOperatingConditions c(*Service);
  c.EvapOpCond().DT_sh_evap = 5.0;
  c.EvapOpCond().DT_sh_suc = 3.0;
  c.CondOpCond().DT_sc_cond = 2.0;
  c.CondOpCond().DT_sc_liq = 0.0;
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Why);
    c.CompOpCond().AllUsefulSH = k.AllUsefulSH;
    c.CompOpCond().FixedRGT = k.FixedRGT;
    // The two cases without a fixed return gas carry RGT = 0. It has to be ignored there: used by
    // mistake, it would lie far below ATe and turn the result into an error.
    c.CompOpCond().RGT = k.RGT;
    TWarnList errors;
    double tot = 0.0, use = 0.0, scTot = 0.0, scUse = 0.0;
    EXPECT_EQ(c.GetSuperheatSubcooling(ATe, 310.0, tot, use, scTot, scUse, &errors), k.Result);
    EXPECT_NEAR(tot, k.Tot, 1e-9);
    EXPECT_NEAR(use, k.Use, 1e-9);
    // Subcooling is 2 + 0 K in each case. Neither the return gas nor the useful-superheat flag may
    // alter it, even when the superheat part of the call fails.
    EXPECT_EQ(scTot, 2.0);
    EXPECT_EQ(scUse, 2.0);
    if (k.Result) {
      EXPECT_TRUE(errors.Empty());
    } else {
      // ASSERT is used because the lines below read entry 0, which would not exist if the list
      // were empty.
      ASSERT_EQ(errors.Count(), 1);
      EXPECT_EQ(errors.GetCode(0), NegativeSuperheatError);
      // The message carries the real difference of -3 K, while the total handed back was already
      // limited to 0.01. Only the list tells how far the return gas lies below the evaporating
      // temperature.
      EXPECT_NEAR(errors.GetDataVal(0), -3.0, 1e-9);
      EXPECT_EQ(errors.GetDataComp(0), 0.0);
    }
    // Without a list the answer is the same.
    EXPECT_EQ(c.GetSuperheatSubcooling(ATe, 310.0, tot, use, scTot, scUse, nullptr), k.Result);
  }
}

TEST_F(OperatingConditions, AssignCopiesEveryGroupAndFixesTheRefrigerantName) {
  struct TCase {
    TSystemType SystemType;
    const char* Refrigerant;
    const char* Expected;
  };
  const TCase cases[] = {
      {TSystemType::stTranscritical, "R404A", "R744"},
      {TSystemType::stDry, "  ", "R134a"},
      {TSystemType::stPumpDefrost, "R717", "R717"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Expected);
    TOperatingConditions source(*Service);
    SetEveryField(source);
    // System type and refrigerant are set over the filled conditions, so the source can hold a
    // pair that Assign must correct: a transcritical system takes R744 whatever name it was given,
    // and a blank name becomes R134a.
    source.SystemType = k.SystemType;
    source.SetRefrigerant(k.Refrigerant);
    TOperatingConditions target(*Service);
    target.Assign(source);
    EXPECT_EQ(target.Refrigerant(), k.Expected);
    // Were the mark still set after the copy, later refrigerant changes on the target would leave
    // its pairs standing at the old fluid's values.
    EXPECT_FALSE(target.InternalChange());
    // The field comparison only holds where the name was kept. In the other two cases the target's
    // refrigerant is replaced, so it is not meant to equal the source in each field.
    if (std::string(k.Expected) == "R717")
      ExpectSameConditions(target, source);
  }
}

TEST_F(OperatingConditions, AssignCanLeaveTheFloodedConditions) {
  TOperatingConditions source(*Service);
  SetEveryField(source);
  TOperatingConditions target(*Service);
  // 7.0 differs from the 4.5 in the source, so the check afterwards can tell a rate that was left
  // alone from one that was copied.
  target.FloodedOpCond().CirculationRate = 7.0;
  target.Assign(source, true);
  EXPECT_EQ(target.FloodedOpCond().CirculationRate, 7.0);
  ExpectSameConditions(target, source, false);
  // Assigning conditions to themselves must change nothing; an Assign that reset the target before
  // reading the source would lose the values here.
  target.Assign(target);
  ExpectSameConditions(target, source, false);
}

// A pressure fixed so close to the critical point that Tc no longer determines it.
TEST_F(OperatingConditions, AFixedCondensingPressureNearTheCriticalPointIsKept) {
  TOperatingConditions source(*Service);
  TRefrigWrapper& R = source.Refrig();
  const double Pc = R.PCK() - 30000.0;
  source.CondOpCond().SetTcReference(TTcReference::tcrDew);
  source.CondOpCond().SetPc(Pc);
  // Confirms the premise of the test. Within this last kelvin a set temperature may no longer move
  // the pressure, so a copy or load that went through Tc alone would leave the target with its
  // earlier pressure.
  ASSERT_GT(source.CondOpCond().Tc(), R.TCK() - 1.0);

  TOperatingConditions assigned(*Service);
  assigned.Assign(source);
  EXPECT_EQ(assigned.CondOpCond().Pc(), Pc);
  EXPECT_EQ(assigned.CondOpCond().Tc(), source.CondOpCond().Tc());
  // The flag has to travel with the pressure. With the right numbers but the temperature marked as
  // fixed, a later change of reference would move Pc instead of keeping it.
  EXPECT_FALSE(assigned.CondOpCond().TcDefined());

  TDataStorage storage(false, "test");
  source.SaveToStorage(storage, "Selection", "");
  TOperatingConditions loaded(*Service);
  loaded.LoadFromStorage(storage, "Selection", "");
  EXPECT_EQ(loaded.CondOpCond().Pc(), Pc);
  EXPECT_EQ(loaded.CondOpCond().Tc(), source.CondOpCond().Tc());
  EXPECT_FALSE(loaded.CondOpCond().TcDefined());

  // A file of an older build says Pc was fixed but holds no pressure: Tc reopens, fixed.
  storage.DeleteKey("Selection", "Pc");
  // Only the pressure key was removed, so the rest of the save is still there. The missing
  // pressure alone must make the load fall back to the stored temperature.
  TOperatingConditions old(*Service);
  old.LoadFromStorage(storage, "Selection", "");
  EXPECT_TRUE(old.CondOpCond().TcDefined());
  EXPECT_EQ(old.CondOpCond().Tc(), source.CondOpCond().Tc());
}

// A pressure given for the evaporator is kept as given: the temperature worked out from it gives
// back a pressure a few pascals beside it.
TEST_F(OperatingConditions, AFixedEvaporatingPressureIsKept) {
  TOperatingConditions source(*Service);
  TRefrigWrapper& R = source.Refrig();
  // The pressure is chosen so that going to the dew temperature and back does not return it. With
  // one that survived the round trip, a copy made through Te would pass unnoticed.
  const double Pe = test::PressureNotRegainedFromItsDewPoint(R, 300000.0, 1.0);
  source.EvapOpCond().SetPe(Pe);
  EXPECT_FALSE(source.EvapOpCond().TeDefined());
  EXPECT_EQ(source.EvapOpCond().Te(), R.TDewP(Pe));

  TOperatingConditions assigned(*Service);
  assigned.Assign(source);
  EXPECT_EQ(assigned.EvapOpCond().Pe(), Pe);
  EXPECT_FALSE(assigned.EvapOpCond().TeDefined());

  TDataStorage storage(false, "test");
  source.SaveToStorage(storage, "Selection", "");
  TOperatingConditions loaded(*Service);
  loaded.LoadFromStorage(storage, "Selection", "");
  EXPECT_EQ(loaded.EvapOpCond().Pe(), Pe);
  EXPECT_EQ(loaded.EvapOpCond().Te(), source.EvapOpCond().Te());
  EXPECT_FALSE(loaded.EvapOpCond().TeDefined());

  // A file of an older build holds only the temperature: Te reopens, fixed.
  storage.DeleteKey("Selection", "Pe");
  TOperatingConditions old(*Service);
  old.LoadFromStorage(storage, "Selection", "");
  EXPECT_TRUE(old.EvapOpCond().TeDefined());
  EXPECT_EQ(old.EvapOpCond().Te(), source.EvapOpCond().Te());
  // With the pressure gone from the file, Pe is worked out from Te. It is therefore compared with
  // the dew pressure of the stored temperature and not with the Pe first given.
  EXPECT_EQ(old.EvapOpCond().Pe(), R.PDewT(source.EvapOpCond().Te()));
}

// A receiver pressure given is kept as given, through a copy and a file; a file of an older build
// holds only the receiver temperature, which then reopens fixed.
TEST_F(OperatingConditions, AFixedReceiverPressureIsKept) {
  TOperatingConditions source(*Service);
  source.SetRefrigerant("R744");
  TRefrigWrapper& R = source.Refrig();
  // As for the evaporator, a pressure that does not come back from its own dew temperature is
  // needed to show that the pressure itself was copied and stored.
  const double P = test::PressureNotRegainedFromItsDewPoint(R, 3500000.0, 1.0);
  source.TCHPOpCond().SetPIntermediate(P);
  EXPECT_EQ(source.TCHPOpCond().TIntermediate(), R.TDewP(P));
  EXPECT_FALSE(source.TCHPOpCond().TIntermediateDefined());

  TOperatingConditions assigned(*Service);
  assigned.Assign(source);
  EXPECT_EQ(assigned.TCHPOpCond().PIntermediate(), P);
  EXPECT_FALSE(assigned.TCHPOpCond().TIntermediateDefined());

  TDataStorage storage(false, "test");
  source.SaveToStorage(storage, "Selection", "");
  TOperatingConditions loaded(*Service);
  loaded.LoadFromStorage(storage, "Selection", "");
  EXPECT_EQ(loaded.TCHPOpCond().PIntermediate(), P);
  EXPECT_EQ(loaded.TCHPOpCond().TIntermediate(), source.TCHPOpCond().TIntermediate());
  EXPECT_FALSE(loaded.TCHPOpCond().TIntermediateDefined());

  storage.DeleteKey("Selection", "PIntermediate");
  TOperatingConditions old(*Service);
  old.LoadFromStorage(storage, "Selection", "");
  EXPECT_TRUE(old.TCHPOpCond().TIntermediateDefined());
  EXPECT_EQ(old.TCHPOpCond().TIntermediate(), source.TCHPOpCond().TIntermediate());
  // The receiver pressure is now derived from the stored temperature, so the expected value is
  // that dew pressure and not P.
  EXPECT_EQ(old.TCHPOpCond().PIntermediate(), R.PDewT(source.TCHPOpCond().TIntermediate()));
}

TEST_F(OperatingConditions, ARefrigerantChangeMovesThePairsButNotTheHighPressureSide) {
  TOperatingConditions c(*Service);
  // Read while the first refrigerant is still set, because the check below is that the receiver
  // keeps exactly this figure under R717.
  const double PIntermediate = c.TCHPOpCond().PIntermediate();
  c.SetRefrigerant("R717");
  TRefrigWrapper& R = c.Refrig();
  // The evaporators hold fixed temperatures, so a new fluid must give them new pressures. The
  // expected values come from the new refrigerant at the temperatures the conditions hold now.
  EXPECT_EQ(c.EvapOpCond().Pe(), R.PDewT(c.EvapOpCond().Te()));
  EXPECT_EQ(c.TCEvapOpCond_LT().Pe(), R.PDewT(c.TCEvapOpCond_LT().Te()));
  EXPECT_EQ(c.TCEvapOpCond_MT().Pe(), R.PDewT(c.TCEvapOpCond_MT().Te()));
  EXPECT_EQ(c.CondOpCond().Pc(), R.PBubT(c.CondOpCond().Tc()));  // factory reference: bubble
  EXPECT_EQ(c.DefrostOpCond().PDefrost(), R.PDewT(c.DefrostOpCond().TDefrost()));
  EXPECT_EQ(c.DefrostOpCond().PDrain(), R.PDewT(c.DefrostOpCond().TDrain()));
  EXPECT_EQ(c.DefrostOpCond().PReducedHotgasSupply(), R.PDewT(c.DefrostOpCond().TReducedHotgasSupply()));
  EXPECT_EQ(c.TCHPOpCond().PIntermediate(), PIntermediate);

  // While the caller sets the pairs itself, a change leaves them alone.
  const double Pe = c.EvapOpCond().Pe();
  // Between these two calls the caller is responsible for the pairs. After the change Pe is still
  // the R717 figure although the refrigerant is R134a, so a caller that does not set it afterwards
  // keeps a pair that does not match.
  c.SetInternalChange(true);
  c.SetRefrigerant("R134a");
  c.SetInternalChange(false);
  EXPECT_EQ(c.EvapOpCond().Pe(), Pe);
}

// Conditions share one calculator, which tells every switch between them as a change of
// refrigerant: only a real change may touch the pairs.
TEST_F(OperatingConditions, OnlyARealRefrigerantChangeMovesThePairs) {
  TOperatingConditions a(*Service);
  TOperatingConditions b(*Service);
  b.SetRefrigerant("R717");
  a.CondOpCond().SetPc(1.2e6);
  // These two property calls make the shared calculator go to R717 for b and back to a's own
  // refrigerant. For a this is no change of fluid, so the pressure fixed at 1.2e6 Pa and its flag
  // must come through untouched.
  b.Refrig().PDewT(260.0);
  a.Refrig().PDewT(260.0);
  EXPECT_FALSE(a.CondOpCond().TcDefined());
  EXPECT_EQ(a.CondOpCond().Pc(), 1.2e6);

  // The calculator already holds R134a for b when a changes to it: a's pairs follow all the same.
  a.SetRefrigerant("R404A");
  b.SetRefrigerant("R134a");
  b.Refrig().PDewT(260.0);
  a.SetRefrigerant("R134a");
  // Both conditions hold R134a now, so b can supply the expected pressure. A change detected by
  // looking at the calculator alone would have left a with its R404A pressure.
  EXPECT_EQ(a.EvapOpCond().Pe(), b.Refrig().PDewT(a.EvapOpCond().Te()));
}

TEST_F(OperatingConditions, OptimumGasCoolerPressure) {
  TOperatingConditions c(*Service);
  TTCHighPressureOpCond& hp = c.TCHPOpCond();
  hp.PgcOpt = true;
  hp.Tgco = 273.15 + 24.0;
  // The tolerance of 50 Pa is small beside the step of about 34000 Pa tested next, so a result
  // from the wrong side of the step cannot pass.
  EXPECT_NEAR(hp.Pgc(), 64.045e5, 50.0);
  // Just above 24 degC the curve steps down by 0.34 bar.
  hp.Tgco = 273.15 + 24.001;
  EXPECT_NEAR(hp.Pgc(), 63.707e5, 50.0);
  // While PgcOpt is set, the stored pressure agrees with the optimum that was just read, so code
  // using the stored figure sees the same value.
  EXPECT_EQ(hp.StoredPgc(), hp.Pgc());
  // A fixed pressure clears the flag and no longer follows Tgco.
  hp.SetPgc(9.0e6);
  EXPECT_FALSE(hp.PgcOpt);
  // Tgco moves by about 11 K here. Under PgcOpt the pressure would have followed, so the unchanged
  // 9.0e6 Pa shows that the fixed value wins.
  hp.Tgco = 273.15 + 35.0;
  EXPECT_EQ(hp.Pgc(), 9.0e6);
  // Nothing stored: the optimum.
  hp.SetPgc(0.0);
  // PgcOpt is still false; the stored zero alone brings back the optimum. At 35 degC that is 73.77
  // + 15.6 = 89.37 bar, or 8.937e6 Pa, clearly apart from the 9.0e6 Pa held before.
  EXPECT_NEAR(hp.Pgc(), (73.77 + 2.6 * 6.0) * 1e5, 1.0);
}

TEST_F(OperatingConditions, EveryFieldSurvivesAStorageFile) {
  test::TempDir dir;
  const std::string file = (dir / "project.dat").string();
  TOperatingConditions source(*Service);
  SetEveryField(source);
  // The two assertions confirm that the source really has pairs fixed by pressure. Without them
  // the file test could pass while covering only fixed temperatures.
  ASSERT_FALSE(source.CondOpCond().TcDefined());
  ASSERT_FALSE(source.DefrostOpCond().TReducedHotgasSupplyDefined());
  {
    // The first storage is closed and destroyed at the end of this block before the file is opened
    // again, so the load works from what reached the disk.
    TDataStorage storage(file, true, "2.0.0.500");
    source.SaveToStorage(storage, "Line 1", "Sel_");
    storage.Close();
  }
  TDataStorage storage(file, false, "2.0.0.500");
  TOperatingConditions loaded(*Service);
  loaded.LoadFromStorage(storage, "Line 1", "Sel_");
  EXPECT_TRUE(loaded.LoadErrors().Empty());
  ExpectSameConditions(loaded, source);
  // The two effectivenesses that once shared a key.
  EXPECT_EQ(loaded.EvapOpCond().EtaHX, 0.25);
  // 0.25 and 0.6 differ on purpose: if both fields were written under one key, the later write
  // would win and one of these two checks would fail.
  EXPECT_EQ(loaded.TCHPOpCond().EtaHX, 0.6);
}

TEST_F(OperatingConditions, FilesWithOneSharedEffectivenessStillLoad) {
  TDataStorage storage(false, "test");
  storage.WriteDouble("S", "EtaHX", 0.6);      // the high-pressure side's, written last
  storage.WriteDouble("S", "_LTEtaHX", 0.35);  // the LT evaporator's own
  TOperatingConditions c(*Service);
  c.LoadFromStorage(storage, "S", "");
  EXPECT_EQ(c.TCHPOpCond().EtaHX, 0.6);
  // The file has no separate value for this evaporator, so it takes the shared one, just as the
  // high-pressure side does.
  EXPECT_EQ(c.EvapOpCond().EtaHX, 0.6);
  EXPECT_EQ(c.TCEvapOpCond_LT().EtaHX, 0.35);
  // The MT evaporator has no key of its own in this file. It goes to the factory default and must
  // not pick up the shared 0.6.
  EXPECT_EQ(c.TCEvapOpCond_MT().EtaHX, FactoryDefaults().EvapCondAt(Level::etlMT).EtaHX);
}

TEST_F(OperatingConditions, AbsentKeysLoadTheFactoryDefaults) {
  TDataStorage storage(false, "test");
  TOperatingConditions c(*Service);
  // The conditions start out full of other values, so a field that the load skips for want of a
  // key keeps its old figure and fails the comparison.
  SetEveryField(c);
  // An absent gas-cooler pressure defaults to the optimum of the outlet temperature held before
  // the load (the outlet temperature is read after it).
  c.TCHPOpCond().Tgco = FactoryDefaults().GasCoolerOut;
  c.LoadFromStorage(storage, "S", "");
  const TOperatingConditions fresh(*Service);
  ExpectSameConditions(c, fresh);
  // The comparison with fresh conditions would still pass if both sides changed together, so a few
  // defaults are also checked against literal values.
  EXPECT_EQ(c.Refrigerant(), "R134a");
  EXPECT_EQ(c.EvapOpCond().Te(), 263.15);
  EXPECT_EQ(c.TCEvapOpCond_LT().Te(), 243.15);
  EXPECT_EQ(c.OneStage().CapacityPct, 100.0);
}

// A stored temperature or pressure of a saturation pair inside the span of its quantity can still
// lie where the refrigerant has no saturation (0 K, no pressure at all): it is told at the first
// opening and gives the default, so that the saved conditions open again without a new error.
TEST_F(OperatingConditions, ASaturationValueWithoutPartnerIsToldAtTheFirstOpening) {
  using TPairOf = std::function<std::pair<double, double>(const TOperatingConditions&)>;
  // Each function returns temperature and pressure together, so the loop below can check the two
  // members and later compare whole pairs with a single call.
  const TPairOf evap = [](const TOperatingConditions& c) {
    return std::pair{c.EvapOpCond().Te(), c.EvapOpCond().Pe()};
  };
  const TPairOf lt = [](const TOperatingConditions& c) {
    return std::pair{c.TCEvapOpCond_LT().Te(), c.TCEvapOpCond_LT().Pe()};
  };
  const TPairOf mt = [](const TOperatingConditions& c) {
    return std::pair{c.TCEvapOpCond_MT().Te(), c.TCEvapOpCond_MT().Pe()};
  };
  const TPairOf cond = [](const TOperatingConditions& c) { return std::pair{c.CondOpCond().Tc(), c.CondOpCond().Pc()}; };
  const TPairOf reduced = [](const TOperatingConditions& c) {
    return std::pair{c.DefrostOpCond().TReducedHotgasSupply(), c.DefrostOpCond().PReducedHotgasSupply()};
  };
  const TPairOf defrost = [](const TOperatingConditions& c) {
    return std::pair{c.DefrostOpCond().TDefrost(), c.DefrostOpCond().PDefrost()};
  };
  const TPairOf drain = [](const TOperatingConditions& c) {
    return std::pair{c.DefrostOpCond().TDrain(), c.DefrostOpCond().PDrain()};
  };
  const TPairOf intermediate = [](const TOperatingConditions& c) {
    return std::pair{c.TCHPOpCond().TIntermediate(), c.TCHPOpCond().PIntermediate()};
  };
  struct TCase {
    const char* Key;         // stored as 0
    const char* FixedFlag;   // stored false when given: the pressure is the fixed member
    TPairOf Pair;
  };
  // The first eight rows damage a temperature while the saved flags stay as they are. The last six
  // damage a pressure and also clear the flag of the temperature, which makes the zero pressure
  // the member the load has to start from.
  const TCase cases[] = {
      {"Te", nullptr, evap},
      {"_LTTe", nullptr, lt},
      {"_MTTe", nullptr, mt},
      {"Tc", nullptr, cond},
      {"TCommonHotgasOut", nullptr, reduced},
      {"TDefrost", nullptr, defrost},
      {"TDrain", nullptr, drain},
      {"TIntermediate", nullptr, intermediate},
      {"Pe", "TeDefined", evap},
      {"_LTPe", "_LTTeDefined", lt},
      {"Pc", "TcDefined", cond},
      {"PCommonHotgasOut", "TCommonHotgasOutDefined", reduced},
      {"PDrain", "TDrainDefined", drain},
      {"PIntermediate", "TIntermediateDefined", intermediate},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Key);
    TDataStorage storage(false, "2.0.0.500");
    TOperatingConditions source(*Service);
    source.SaveToStorage(storage, "S", "");
    // A complete save is written first and then a single key is overwritten, so the one error
    // expected below can only come from that key.
    storage.WriteDouble("S", c.Key, 0.0);
    if (c.FixedFlag != nullptr)
      storage.WriteBool("S", c.FixedFlag, false);
    TOperatingConditions opened(*Service);
    opened.LoadFromStorage(storage, "S", "");
    ASSERT_EQ(storage.LoadErrors().Count(), 1);
    // The key is searched for with its quotation marks. Without them "Te" would also be found in a
    // message about "_LTTe".
    EXPECT_NE(storage.LoadErrors()[0].find(std::string("\"") + c.Key + "\""), std::string::npos)
        << storage.LoadErrors()[0];
    const auto [t, p] = c.Pair(opened);
    // The source was left at its defaults, so its temperature is the default wanted here, also in
    // the rows where the pressure was the damaged value.
    EXPECT_EQ(t, c.Pair(source).first) << "the default temperature";
    // The check rejects zero, infinity and NaN at once, since NaN is not finite. It asks only for
    // a usable pressure and not for a particular one.
    EXPECT_TRUE(std::isfinite(p) && p > 0.0) << p;

    TDataStorage saved(false, "2.0.0.500");
    opened.SaveToStorage(saved, "S", "");
    TOperatingConditions reopened(*Service);
    reopened.LoadFromStorage(saved, "S", "");
    // The text after << is evaluated only when the check fails, so entry 0 is not read from an
    // empty list.
    EXPECT_TRUE(saved.LoadErrors().Empty()) << saved.LoadErrors()[0];
    EXPECT_EQ(c.Pair(reopened), c.Pair(opened));
  }
}

// A compressor searched over several refrigerants takes evaporating and condensing temperatures
// that only some of them reach: the conditions hold such a temperature with their own
// refrigerant, which has no saturation there, and no pressure. Saved so, they open again as they
// were, without a word; a pressure stored beside it that does not come out of it is still told.
TEST_F(OperatingConditions, ATemperatureItsRefrigerantDoesNotReachOpensAgainAsItWasSaved) {
  TOperatingConditions source(*Service);
  source.SetRefrigerant("R404A");
  // Both temperatures set below, 120 K and 130 K, must lie under the refrigerant's lower limit.
  // This guards the premise in case the property data differ.
  ASSERT_GT(source.Refrig().TMin(), 150.0);
  source.EvapOpCond().SetTe(120.0);
  source.CondOpCond().SetTc(130.0);
  // Setting the temperature is accepted, but its partner becomes undefined instead of keeping an
  // older pressure. This is the state that has to survive the save.
  ASSERT_FALSE(IsDefined(source.EvapOpCond().Pe()));
  ASSERT_FALSE(IsDefined(source.CondOpCond().Pc()));
  TDataStorage storage(false, "2.0.0.500");
  source.SaveToStorage(storage, "S", "");
  TOperatingConditions opened(*Service);
  opened.LoadFromStorage(storage, "S", "");
  // An undefined pressure beside such a temperature agrees with it, so the load has nothing to
  // tell and must not put a default in its place.
  EXPECT_TRUE(storage.LoadErrors().Empty()) << storage.LoadErrors()[0];
  EXPECT_EQ(opened.EvapOpCond().Te(), 120.0);
  EXPECT_EQ(opened.CondOpCond().Tc(), 130.0);

  TDataStorage damaged(false, "2.0.0.500");
  source.SaveToStorage(damaged, "S", "");
  // A real pressure of 1 bar beside 120 K cannot have come from that temperature, so the same file
  // is now contradictory. One entry is expected, and it names the temperature key although the
  // pressure was the one changed.
  damaged.WriteDouble("S", "Pe", 1.0e5);
  TOperatingConditions told(*Service);
  told.LoadFromStorage(damaged, "S", "");
  ASSERT_EQ(damaged.LoadErrors().Count(), 1);
  EXPECT_NE(damaged.LoadErrors()[0].find("\"Te\""), std::string::npos) << damaged.LoadErrors()[0];
}

TEST_F(OperatingConditions, AnUnknownRefrigerantIsReportedAndReplaced) {
  TDataStorage storage(false, "test");
  TOperatingConditions source(*Service);
  source.EvapOpCond().SetTe(253.15);
  source.SaveToStorage(storage, "S", "");
  storage.WriteString("S", "Refrigerant", "R9999x");
  TOperatingConditions c(*Service);
  // The conditions hold R717 before the load, so R134a afterwards can only come from the
  // replacement and not from a value left standing.
  c.SetRefrigerant("R717");
  c.LoadFromStorage(storage, "S", "");
  ASSERT_EQ(c.LoadErrors().Count(), 1);
  // The list holds the bare name from the file, so the message shown to a user can be built around
  // it.
  EXPECT_EQ(c.LoadErrors()[0], "R9999x");
  EXPECT_EQ(c.Refrigerant(), "R134a");
  EXPECT_TRUE(c.ValidRefrig());
  EXPECT_EQ(c.Refrig().RNumber(), "R134a");
  // The stored 253.15 K is kept, and its pressure has to be that of the replacement refrigerant. A
  // pair still based on the earlier R717 would fail here.
  EXPECT_EQ(c.EvapOpCond().Pe(), c.Refrig().PDewT(253.15));
  // The next good load forgets the error.
  storage.WriteString("S", "Refrigerant", "R717");
  c.LoadFromStorage(storage, "S", "");
  EXPECT_TRUE(c.LoadErrors().Empty());
  EXPECT_EQ(c.Refrigerant(), "R717");
}

TEST_F(OperatingConditions, FilesOfOlderBuildsTakeTheDrainAndHotGasFactorsFromTheDefaults) {
  TDataStorage storage(false, "test");
  TOperatingConditions source(*Service);
  SetEveryField(source);
  source.SaveToStorage(storage, "S", "");
  TOperatingConditions c(*Service);
  {
    // The setting is global, so it is held only for this block and restored at its end. The checks
    // and the tests that follow run with its former value.
    TScopedSetting<bool> old(ModelSettings().OldFileLoading, true);
    c.LoadFromStorage(storage, "S", "");
  }
  // The file does contain 0.12 and 1.7 for these two factors. With the setting on, they must be
  // passed over in favour of the defaults.
  EXPECT_EQ(c.DefrostOpCond().ValveDimX, FactoryDefaults().ValveDimensioningQuality);
  EXPECT_EQ(c.DefrostOpCond().mHotGasFac, FactoryDefaults().HotGasMassFlowFac);
  // This value and the next are still taken from the file, so the older-file rule covers only the
  // two factors above and not the whole defrost group.
  EXPECT_EQ(c.DefrostOpCond().ValveDimXZero, true);
  EXPECT_EQ(c.DefrostOpCond().TMainHotgasSupply, 343.15);
}

TEST_F(OperatingConditions, AssignDefault) {
  TDefaultOperatingConditions defaults;
  // The changes go into a separate copy, so the shared factory defaults that other tests compare
  // with stay as they are.
  defaults.Assign(FactoryDefaults());
  defaults.SetDefaultRefrigerant("R404A");
  defaults.CondUnitSubcooling = 4.0;
  defaults.CondensingTemperature = 318.15;
  defaults.CirculationRate = 5.0;
  defaults.EvapCondAt(Level::etlLT).EtaHX = 0.45;

  TOperatingConditions c(*Service);
  c.FloodedOpCond().CirculationRate = 9.0;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citMdotLine;
  // The second argument asks for a condensing unit, the third leaves the flooded values alone, and
  // the last selects the refrigerant: 0 takes the default name and 1 gives R744, as the calls
  // below show.
  c.AssignDefault(defaults, false, true, 0);
  EXPECT_EQ(c.Refrigerant(), "R404A");
  EXPECT_EQ(c.FloodedOpCond().CirculationRate, 9.0);  // IgnoreFloat
  EXPECT_EQ(c.TCEvapOpCond_LT().EtaHX, 0.45);
  EXPECT_EQ(c.CondOpCond().TcReference(), TTcReference::tcrBub);
  EXPECT_EQ(c.CondOpCond().Pc(), c.Refrig().PBubT(318.15));
  EXPECT_EQ(c.CondOpCond().DT_sc_cond, defaults.CondenserSubcooling);

  // A condensing unit: capacity at the evaporator, its own subcooling, Tc as dew point.
  c.OneStage().CapacityGivenAs = TCapacityInputType::citMdotLine;
  c.AssignDefault(defaults, true, false, 0);
  EXPECT_EQ(c.FloodedOpCond().CirculationRate, 5.0);
  // The entry set just before, citMdotLine, must be replaced, since for a condensing unit the
  // capacity is given at the evaporator.
  EXPECT_EQ(c.OneStage().CapacityGivenAs, TCapacityInputType::citQe);
  EXPECT_EQ(c.CondOpCond().DT_sc_cond, 4.0);
  EXPECT_EQ(c.CondOpCond().TcReference(), TTcReference::tcrDew);
  // The temperature is the same 318.15 K as in the first call, but it is now read as a dew point.
  // For the blend R404A this is a different property call from the bubble pressure expected there.
  EXPECT_EQ(c.CondOpCond().Pc(), c.Refrig().PDewT(318.15));

  c.AssignDefault(defaults, false, false, 1);
  EXPECT_EQ(c.Refrigerant(), "R744");
  defaults.SetDefaultRefrigerant(" ");
  c.AssignDefault(defaults, false, false, 0);
  // A blank default name does not leave the conditions without a refrigerant, nor with the R744 of
  // the call before; R134a steps in.
  EXPECT_EQ(c.Refrigerant(), "R134a");
}

} // namespace
} // namespace fp

namespace fp {
namespace {

// Conditions made to wait for their first use read nothing of the refrigerant, not even for a
// load, until something asks for a figure.
TEST_F(OperatingConditions, WaitingConditionsSelectNoRefrigerantBeforeTheirFirstUse) {
  TRefrigerantEquations& calculator = Service->AserepEquations();
  // The calculator is shared, so its current refrigerant shows from outside whether the waiting
  // conditions have touched it yet.
  const std::string selected = calculator.GetRNumber();
  TDataStorage storage(false, "test");
  storage.WriteString("S", "Refrigerant", "R717");
  storage.WriteDouble("S", "Te", 250.0);
  std::unique_ptr<TOperatingConditions> c = TOperatingConditions::MadeOnFirstUse(*Service);
  c->LoadFromStorage(storage, "S", "");
  // This check must come before the first read. Asking for Te in the next line is what carries out
  // the waiting load and moves the calculator to R717.
  EXPECT_EQ(calculator.GetRNumber(), selected);
  EXPECT_EQ(c->EvapOpCond().Te(), 250.0);
  EXPECT_EQ(calculator.GetRNumber(), "R717");
}

// What the first use of waiting conditions does to them, and to conditions made at once.
struct TFirstUseCase {
  const char* Name;
  // The case receives the conditions under test, a second set on the same calculator, and a
  // storage it may change. Passing all three lets one table hold reads, assignments in both
  // directions and loads.
  std::function<void(TOperatingConditions& C, TOperatingConditions& Other, TDataStorage& Storage)> Use;
};

const TFirstUseCase FirstUseCases[] = {
    {"a figure read", [](auto& c, auto&, auto&) { (void)c.CondOpCond().Pc(); }},
    {"an evaporating pressure set", [](auto& c, auto&, auto&) { c.EvapOpCond().SetPe(1.9e5); }},
    {"a condensing temperature set", [](auto& c, auto&, auto&) { c.CondOpCond().SetTc(310.15); }},
    {"a drain pressure set", [](auto& c, auto&, auto&) { c.DefrostOpCond().SetPDrain(2.5e5); }},
    {"a refrigerant change", [](auto& c, auto&, auto&) { c.SetRefrigerant("R404A"); }},
    {"a refrigerant change the caller follows",
     [](auto& c, auto&, auto&) {
       // The first call made on the waiting conditions is the mark itself. The refrigerant change
       // that follows must respect it, even though the values are still to be filled in.
       c.SetInternalChange(true);
       c.SetRefrigerant("R404A");
       c.SetInternalChange(false);
     }},
    {"the system type set first",
     [](auto& c, auto&, auto&) {
       // The system type is given before anything asks for a figure, so filling in the waiting
       // values later must not put the default type back over it.
       c.SystemType = TSystemType::stTranscritical;
       c.SetRefrigerant("R744");
     }},
    {"an assign", [](auto& c, auto& other, auto&) { c.Assign(other); }},
    {"an assign that leaves the flooded conditions", [](auto& c, auto& other, auto&) { c.Assign(other, true); }},
    {"an assign from it", [](auto& c, auto& other, auto&) { other.Assign(c); }},
    {"the defaults of a condensing unit",
     [](auto& c, auto&, auto&) { c.AssignDefault(FactoryDefaults(), true, false, 0); }},
    {"the return gas as the compressor page holds it",
     [](auto& c, auto&, auto&) { c.HoldReturnGasAsTheCompressorPage(); }},
    {"a load of an unknown refrigerant",
     [](auto& c, auto&, auto& storage) {
       // The case writes to the storage it was handed, which is why each set of conditions gets a
       // storage of its own in the test below.
       storage.WriteString("S", "Refrigerant", "R9999x");
       c.LoadFromStorage(storage, "S", "");
     }},
    {"a save loaded again",
     [](auto& c, auto&, auto&) {
       // This storage ends with the case, while the conditions are compared afterwards. Their
       // values must therefore not depend on it once it is gone.
       TDataStorage saved(false, "test");
       c.SaveToStorage(saved, "T", "");
       c.LoadFromStorage(saved, "T", "");
     }},
};

// Every case on conditions that waited and on conditions made at once, each beside conditions of
// another refrigerant on the same calculator, fresh or loaded from a file (also from a file of an
// older build, first used after that file's load ended): every field and every byte they save
// must be the same.
TEST_F(OperatingConditions, WaitingConditionsHoldWhatConditionsMadeAtOnceHold) {
  // Each of the fourteen cases runs under all three loads, which makes 42 rounds; the number in
  // the trace is the position in this list, starting at 0.
  enum class TLoad { None, File, OlderFile };
  for (const TLoad load : {TLoad::None, TLoad::File, TLoad::OlderFile})
    for (const TFirstUseCase& useCase : FirstUseCases) {
      SCOPED_TRACE(std::string(useCase.Name) + ", load " + std::to_string(static_cast<int>(load)));
      TOperatingConditions source(*Service);
      SetEveryField(source);
      TDataStorage storage(false, "test");
      source.SaveToStorage(storage, "S", "");

      auto atOnce = std::make_unique<TOperatingConditions>(*Service);
      std::unique_ptr<TOperatingConditions> waiting = TOperatingConditions::MadeOnFirstUse(*Service);
      for (TOperatingConditions* c : {atOnce.get(), waiting.get()}) {
        if (load == TLoad::None)
          continue;
        // The setting falls back at the end of each pass, before the waiting conditions are first
        // used. They have to remember that it was on when the load was asked for, or the factors
        // of an older file would be read by the wrong rule.
        TScopedSetting<bool> older(ModelSettings().OldFileLoading, load == TLoad::OlderFile);
        c->LoadFromStorage(storage, "S", "");
      }
      // The calculator moves to another refrigerant between the load and the first use.
      TOperatingConditions other(*Service);
      // Each side gets its own companion because one case assigns into it. With a shared one, the
      // second run would start from what the first had left behind.
      TOperatingConditions otherForWaiting(*Service);
      for (TOperatingConditions* c : {&other, &otherForWaiting}) {
        // On the shared calculator this is the change of fluid in between. Waiting conditions that
        // relied on whatever refrigerant is selected at their first use would come out with R407C
        // figures.
        c->SetRefrigerant("R407C");
        c->EvapOpCond().SetTe(255.15);
      }
      TDataStorage storageForWaiting(false, "test");
      // The copy is taken through bytes before either case runs, so both sides start from the same
      // content and a write by one does not reach the other.
      storageForWaiting.LoadFromBytes(storage.SaveToBytes());
      useCase.Use(*atOnce, other, storage);
      useCase.Use(*waiting, otherForWaiting, storageForWaiting);

      ExpectSameConditions(*atOnce, *waiting);
      // The companions are compared as well, since in the case that assigns from the tested
      // conditions the result ends up there.
      ExpectSameConditions(other, otherForWaiting);
      EXPECT_EQ(atOnce->LoadErrors().CommaText(), waiting->LoadErrors().CommaText());
      TDataStorage savedAtOnce(false, "test");
      TDataStorage savedWaiting(false, "test");
      atOnce->SaveToStorage(savedAtOnce, "R", "");
      waiting->SaveToStorage(savedWaiting, "R", "");
      // The saved bytes also cover what the field comparison does not list, such as which keys are
      // written.
      EXPECT_EQ(savedAtOnce.SaveToBytes(), savedWaiting.SaveToBytes());
    }
}

} // namespace
} // namespace fp
