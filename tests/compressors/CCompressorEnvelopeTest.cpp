/*
 * Judges operating points against the limits of a compressor envelope and pins which codes come
 * back. A point passes an outer rectangle whose breach is an error, then superheat, subcooling and
 * curve limits, then an inner rectangle that gives warnings. The tests share one reference
 * envelope and change single limits, so a result can be traced to one rule. Later tests store and
 * reload envelopes under key prefixes, look them up by name, and check them through a coefficient
 * and limit pair fed from a refrigeration cycle.
 */
#include "compressors/CCompressorEnvelope.h"

#include <gtest/gtest.h>

#include "compressors/CCapacityPolynomials.h"
#include "compressors/CompressorTestSupport.h"
#include "properties/UExceptions.h"

namespace fp::test {
namespace {

TEST(InterpolateLineTest, Cases) {
  struct TCase {
    double X1, Y1, X2, Y2, X, Expected;
    const char* Why;
  };
  // The first three cases lie on the line Y = 50 + X, which continues past both points: X = -10
  // gives 40 and X = 20 gives 70. With X1 equal to X2 there is no slope to divide by, so the
  // larger Y is expected.
  for (const TCase& c : {TCase{0, 50, 10, 60, 5, 55, "between"}, TCase{0, 50, 10, 60, -10, 40, "extrapolated below"},
                         TCase{0, 50, 10, 60, 20, 70, "extrapolated above"},
                         TCase{5, 50, 5, 65, 7, 65, "vertical: the larger"}})
    EXPECT_NEAR(InterpolateLine(c.X1, c.Y1, c.X2, c.Y2, c.X), c.Expected, 1e-12) << c.Why;
}

TEST(EnvelopeCurveTest, ConditionsLimitAlongTheFCurve) {
  TEnvelopeCurve f;
  // -300 degC lies below absolute zero, so a caller can tell it from any real limit.
  EXPECT_EQ(f.TcEnvelopeCurve(0.0), -300.0) << "no curve";
  f.Add(0.0, 50.0);
  EXPECT_EQ(f.TcEnvelopeCurve(0.0), -300.0) << "one point is no curve";
  f.Add(10.0, 60.0);
  EXPECT_NEAR(f.TcEnvelopeCurve(5.0), 55.0, 1e-12);
  EXPECT_NEAR(f.TcEnvelopeCurve(-10.0), 40.0, 1e-12);
  EXPECT_NEAR(f.TcEnvelopeCurve(20.0), 70.0, 1e-12);

  // A curve ending in a vertical run holds its highest point beyond the end.
  f.Add(10.0, 66.0);
  // The last two points now share Te 10, so extending the last segment to 15 meets the vertical
  // case and yields the larger Tc, 66, instead of dividing by zero.
  EXPECT_NEAR(f.TcEnvelopeCurve(15.0), 66.0, 1e-12);
  // A point added past the vertical run turns 15 from an extrapolation into an interpolation,
  // halfway from 66 down to 50.
  f.Add(20.0, 50.0);
  EXPECT_NEAR(f.TcEnvelopeCurve(15.0), 58.0, 1e-12) << "segment (10,66)-(20,50)";
}

TEST(EnvelopeCurveTest, PointsAndBounds) {
  TEnvelopeCurve k;
  // Add returns the index of the new point, or -1 when it refuses one; the refused point takes no
  // index, as the next Add still returns 0.
  EXPECT_EQ(k.Add(5.0, 5.0), -1) << "equal Te and Tc mark an unused point";
  EXPECT_EQ(k.Add(-5.0, 30.0), 0);
  EXPECT_EQ(k.Add(TEnvelopeCurve::EnvelopeCoord(-20.0, 40.0)), 1);
  try {
    k.GetCoordinate(2);
    FAIL() << "no exception";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "TEnvelopeCurve: Index 2 out of bounds");
  }
  // Writing index 3 into a list of two points grows it to four, and the skipped index 2 is filled
  // with {0, 0}.
  k.SetCoordinate(3, {1.0, 2.0});
  EXPECT_EQ(k.Count(), 4);
  EXPECT_EQ(k.GetCoordinate(2), (TEnvelopeCoordinate{0.0, 0.0}));
  // Sorting is by rising Te, so -20 moves ahead of -5, and the filler at 0 keeps its place before
  // the point at 1.
  k.Sort();
  EXPECT_EQ(k.GetCoordinate(0), (TEnvelopeCoordinate{-20.0, 40.0}));
  EXPECT_EQ(k.GetCoordinate(1), (TEnvelopeCoordinate{-5.0, 30.0}));
  EXPECT_EQ(k.GetCoordinate(2), (TEnvelopeCoordinate{0.0, 0.0}));
}

// An R404A scroll: outer -40..12.5 / 10..65 degC, inner -35..10 / 15..60, superheat at most
// 30 K and suction gas at most 20 degC, 1 K superheat tolerance, F curve 55..65 degC at 10 K, H
// curve 45..55 degC at 30 K.
void MakeScrollEnvelope(TCompressorEnvelope& e) {
  // One test calls this again on an envelope whose curves it has replaced; without the clearing,
  // the points below would be appended to the old ones.
  e.Fcurve.Clear();
  e.Hcurve.Clear();
  e.Kcurve.Clear();
  e.DTshValid = true;
  e.TsucValid = true;
  e.Refrigerant = "R404A";
  e.EnvelopeName = "MT";
  // The order is TeMin, TcMin, TeMax, TcMax, for the outer rectangle here and the inner one below.
  e.LowHighLimit = {-40.0, 10.0, 12.5, 65.0};
  e.MinMaxLimit = {-35.0, 15.0, 10.0, 60.0};
  e.DTshMax = 30.0;
  e.TsucMax = 20.0;
  e.DTscMax = 15.0;
  e.DTshTol = 1.0;
  e.TcTol = 0.5;
  e.DTshFCurve = 10.0;
  e.DTshHcurve = 30.0;
  e.DTshHSpecified = true;
  e.Fcurve.Add(-40.0, 55.0);
  e.Fcurve.Add(12.5, 65.0);
  e.Hcurve.Add(-40.0, 45.0);
  e.Hcurve.Add(12.5, 55.0);
}

TEST(CompressorEnvelopeTest, EdgesOfTheOuterRectangle) {
  TCompressorEnvelope e;
  MakeScrollEnvelope(e);
  TWarnList w, err;
  struct TCase {
    double Te, Tc;
    int Error;
    const char* Why;
  };
  const double teMin = e.LowHighLimit.TeMin;
  const double tcMin = e.LowHighLimit.TcMin;
  // Less than 0.001 K outside still counts as inside, while 0.001 K is an error; both the Te and
  // the Tc edge are probed.
  for (const TCase& c : {TCase{teMin, 30.0, 0, "on the edge"}, TCase{teMin - 0.0009, 30.0, 0, "0.0009 K outside"},
                         TCase{teMin - 0.001, 30.0, EnvelopeErrorTeBelowMin, "0.001 K outside"},
                         TCase{-10.0, tcMin - 0.001, EnvelopeErrorTcBelowMin, "Tc 0.001 K low"},
                         TCase{12.5 + 0.002, 30.0, EnvelopeErrorTeAboveMax, "Te high"}}) {
    const bool inside = e.PointInEnvelope(c.Te, c.Tc, 5.0, 0.0, w, err);
    EXPECT_EQ(inside, c.Error == 0) << c.Why;
    EXPECT_EQ(err.HasWarning(c.Error), c.Error != 0) << c.Why;
    if (c.Error != 0) {
      ASSERT_EQ(err.Count(), 1) << c.Why;
      // Points go in as degC but the list holds kelvin, hence C0. The value stored is the
      // coordinate that broke the limit.
      EXPECT_NEAR(err[0].Value, (c.Error == EnvelopeErrorTcBelowMin ? c.Tc : c.Te) + C0, 1e-9);
      EXPECT_TRUE(w.Empty()) << "no warnings after an error";
    }
  }
}

TEST(CompressorEnvelopeTest, NegativeSuperheatBelowTheRectangleGivesBothErrorsAndNoWarnings) {
  TCompressorEnvelope e;
  MakeScrollEnvelope(e);
  TWarnList w, err;
  // A stale entry makes the later check for an empty list meaningful: it passes if the call clears
  // its lists before judging the point.
  w.Add(99, 0, 0);
  EXPECT_FALSE(e.PointInEnvelope(-45.0, 30.0, -1.0, 0.0, w, err));
  EXPECT_TRUE(err.HasWarning(EnvelopeErrorNegativeSuperheat));
  EXPECT_TRUE(err.HasWarning(EnvelopeErrorTeBelowMin));
  EXPECT_TRUE(w.Empty()) << "the lists are cleared first";
  // The same lists are used again, so finding subcooling as the sole error also shows that the two
  // earlier errors are gone.
  EXPECT_FALSE(e.PointInEnvelope(-10.0, 30.0, 5.0, -0.5, w, err));
  EXPECT_TRUE(err.OnlyWarning(EnvelopeErrorNegativeSubcooling));
}

TEST(CompressorEnvelopeTest, SuperheatAndSubcoolingLimits) {
  TCompressorEnvelope e;
  MakeScrollEnvelope(e);
  TWarnList w, err;
  // At Te 0 the suction-gas limit gives 20 K; with the tolerance an error above 21 K.
  EXPECT_EQ(e.GetDT_sh_max(0.0), 20.0);
  // 20.5 K lies between the maximum of 20 K and the 21 K reached with the tolerance, so the point
  // is accepted with a warning.
  EXPECT_TRUE(e.PointInEnvelope(0.0, 30.0, 20.5, 0.0, w, err));
  EXPECT_TRUE(w.HasWarning(EnvelopeWarningSuperheatLimit)) << "above the maximum, within the tolerance";
  EXPECT_FALSE(e.PointInEnvelope(0.0, 30.0, 21.5, 0.0, w, err));
  EXPECT_TRUE(err.HasWarning(EnvelopeErrorSuperheatAboveMax));
  // The reported limit includes the tolerance, 20 + 1 K, and being a temperature difference it
  // gets no C0.
  EXPECT_NEAR(err[0].Limit, 21.0, 1e-12);
  // The 1 K superheat tolerance does not carry over to subcooling: 15.5 K against a maximum of 15
  // K is already an error.
  EXPECT_FALSE(e.PointInEnvelope(0.0, 30.0, 10.0, 15.5, w, err));
  EXPECT_TRUE(err.OnlyWarning(EnvelopeErrorSubcoolingAboveMax));

  // With both limits on, the smaller of 30 K and TsucMax - Te applies. Switching one off leaves
  // the other: 30 K here, and further down 20 - (-30) = 50 K.
  e.TsucValid = false;
  EXPECT_EQ(e.GetDT_sh_max(0.0), 30.0);
  e.DTshValid = false;
  e.TsucValid = true;
  EXPECT_EQ(e.GetDT_sh_max(-30.0), 50.0);
}

TEST(CompressorEnvelopeTest, CondensingMaximumFollowsTheSuperheat) {
  TCompressorEnvelope e;
  MakeScrollEnvelope(e);
  e.TsucValid = false;
  TWarnList w, err;
  // At Te -40: F 55 degC at 10 K, H 45 degC at 30 K; at 20 K superheat the maximum is 50.
  EXPECT_TRUE(e.PointInEnvelope(-38.0, 49.0, 20.0, 0.0, w, err));
  // Te -38 lies below the inner rectangle's -35 and may raise a warning of its own, so the check
  // asks for this one code and not for an empty list.
  EXPECT_FALSE(w.HasWarning(EnvelopeWarningSuperheatLimit));
  EXPECT_TRUE(e.PointInEnvelope(-40.0, 50.3, 20.0, 0.0, w, err));
  EXPECT_TRUE(w.HasWarning(EnvelopeWarningSuperheatLimit)) << "within the Tc tolerance";
  EXPECT_FALSE(e.PointInEnvelope(-40.0, 50.6, 20.0, 0.0, w, err));
  ASSERT_TRUE(err.OnlyWarning(EnvelopeErrorTcAboveMax));
  // As with superheat, the limit is stored with its tolerance added: 50 + 0.5 degC, in kelvin.
  EXPECT_NEAR(err[0].Limit, 50.5 + C0, 1e-9);

  // Without F and H curves the maximum is 80 degC whatever the superheat.
  e.Fcurve.Clear();
  e.Hcurve.Clear();
  // Both rectangles are raised above 80 degC; at 65 and 60 they would decide the result before the
  // 80 degC default could.
  e.LowHighLimit.TcMax = 90.0;
  e.MinMaxLimit.TcMax = 90.0;
  EXPECT_TRUE(e.PointInEnvelope(-10.0, 79.9, 25.0, 0.0, w, err));
  EXPECT_FALSE(e.PointInEnvelope(-10.0, 80.6, 5.0, 0.0, w, err));

  // F and H at the same superheat: the larger of the two.
  MakeScrollEnvelope(e);
  // Equal superheats leave no span to interpolate over, so a rule other than interpolation has to
  // choose between F and H.
  e.DTshHcurve = e.DTshFCurve;
  e.Hcurve.Clear();
  e.Hcurve.Add(-40.0, 60.0);
  e.Hcurve.Add(12.5, 60.0);
  EXPECT_TRUE(e.PointInEnvelope(-40.0, 59.9, 5.0, 0.0, w, err)) << "H (60) above F (55)";
}

TEST(CompressorEnvelopeTest, KCurveCutsTheCorner) {
  TCompressorEnvelope e;
  MakeScrollEnvelope(e);
  // Falling from (0, 60) to (12.5, 40): the high-Te, high-Tc corner is cut off.
  e.Kcurve.Add(0.0, 60.0);
  e.Kcurve.Add(12.5, 40.0);
  TWarnList w, err;
  // The line falls 1.6 K per kelvin of Te, so at Te 2 it stands at 56.8 degC and the point at 45
  // lies below it.
  EXPECT_TRUE(e.PointInEnvelope(2.0, 45.0, 10.0, 0.0, w, err));
  EXPECT_TRUE(w.Empty()) << "below-left of the line";
  // At Te 9 the line is down to 45.6 degC and 55 lies above it. The point is within both
  // rectangles, so the three warnings stem from the K curve; they do not make the call return
  // false.
  EXPECT_TRUE(e.PointInEnvelope(9.0, 55.0, 10.0, 0.0, w, err));
  ASSERT_EQ(w.Count(), 3);
  EXPECT_EQ(w[0].Code, EnvelopeWarningBelowFallingKCurve);
  EXPECT_EQ(w[1].Code, EnvelopeWarningTeAboveMax);
  EXPECT_EQ(w[2].Code, EnvelopeWarningTcBelowMin);
  // PointInsideEnvelope is the stricter question: it rejects the point that PointInEnvelope
  // accepted with warnings.
  EXPECT_FALSE(e.PointInsideEnvelope(9.0, 55.0, 10.0, 0.0));
  EXPECT_TRUE(e.PointInsideEnvelope(2.0, 45.0, 10.0, 0.0));

  e.Kcurve.Clear();
  e.Kcurve.Add(-40.0, 15.0);
  e.Kcurve.Add(-20.0, 30.0);
  // On the rising line Tc at Te -30 is 22.5 degC, so a point at 20 is below it and gets the code
  // for the other slope.
  EXPECT_TRUE(e.PointInEnvelope(-30.0, 20.0, 10.0, 0.0, w, err));
  EXPECT_EQ(w[0].Code, EnvelopeWarningBelowRisingKCurve);
}

TEST(CompressorEnvelopeTest, InnerRectangleWarnings) {
  TCompressorEnvelope e;
  MakeScrollEnvelope(e);
  TWarnList w, err;
  // Both coordinates fall in the strip between the rectangles: Te between -40 and -35, Tc between
  // 10 and 15. The Te warning comes first.
  EXPECT_TRUE(e.PointInEnvelope(-37.0, 12.0, 10.0, 0.0, w, err));
  ASSERT_EQ(w.Count(), 2);
  EXPECT_EQ(w[0].Code, EnvelopeWarningTeBelowMin);
  EXPECT_NEAR(w[0].Limit, -35.0 + C0, 1e-9);
  EXPECT_EQ(w[1].Code, EnvelopeWarningTcBelowMin);
}

TEST(CompressorEnvelopeTest, TwoEnvelopesInOneSectionKeepTheirCurves) {
  TCompressorEnvelope a, b;
  MakeScrollEnvelope(a);
  MakeScrollEnvelope(b);
  b.EnvelopeName = "LT";
  b.Fcurve.Clear();
  // Three F points against two in the first envelope, and a K curve against none, make any mixing
  // of the prefixes show up in the counts.
  b.Fcurve.Add(-45.0, 40.0);
  b.Fcurve.Add(-5.0, 50.0);
  b.Fcurve.Add(0.0, 48.0);
  b.Kcurve.Add(-10.0, 50.0);
  b.Kcurve.Add(0.0, 40.0);
  b.HR = 0.9;
  b.DLLR = 3;
  b.DTshValid = false;
  b.DTshHSpecified = false;
  b.TSucHCurve = 18.0;
  TDataStorage storage(false, "test");
  a.SaveToStorage(storage, "Env", "A_");
  b.SaveToStorage(storage, "Env", "B_");

  TCompressorEnvelope a2, b2;
  a2.LoadFromStorage(storage, "Env", "A_");
  b2.LoadFromStorage(storage, "Env", "B_");
  EXPECT_EQ(a2.Fcurve.Count(), 2);
  EXPECT_EQ(a2.Kcurve.Count(), 0);
  ASSERT_EQ(b2.Fcurve.Count(), 3);
  EXPECT_EQ(b2.Fcurve.GetCoordinate(2), (TEnvelopeCoordinate{0.0, 48.0}));
  EXPECT_EQ(b2.Kcurve.Count(), 2);
  EXPECT_EQ(b2.EnvelopeName, "LT");
  EXPECT_EQ(b2.HR, 0.9);
  EXPECT_EQ(b2.DLLR, 3);
  // DLLF was not set on this envelope, so -2 is what an unset code reads back as.
  EXPECT_EQ(b2.DLLF, -2);
  EXPECT_FALSE(b2.DTshValid);
  EXPECT_TRUE(b2.TsucValid);
  EXPECT_FALSE(b2.DTshHSpecified);
  EXPECT_EQ(b2.TSucHCurve, 18.0);
  EXPECT_EQ(b2.LowHighLimit.TcMax, 65.0);
  EXPECT_EQ(b2.MinMaxLimit.TeMin, -35.0);
}

TEST(CompressorEnvelopeTest, CurvesWrittenWithoutTheKeyPrefixStillLoad) {
  TDataStorage storage(false, "test");
  TCompressorEnvelope a;
  MakeScrollEnvelope(a);
  a.SaveToStorage(storage, "Env", "A_");
  // How older files hold the curves: under the bare curve keys.
  storage.DeleteKey("Env", "A_FCurve_NumPts");
  a.Fcurve.SaveToStorage(storage, "Env", "FCurve_");
  // The count is cut to 1 after two points were written, so a loaded count of 1 can come from the
  // bare keys alone.
  storage.WriteInteger("Env", "FCurve_NumPts", 1);
  TCompressorEnvelope back;
  back.LoadFromStorage(storage, "Env", "A_");
  EXPECT_EQ(back.Fcurve.Count(), 1) << "the bare keys were read";
  EXPECT_EQ(back.Hcurve.Count(), 2) << "the prefixed keys win where present";
}

TEST(CompressorEnvelopeListTest, IndexOfEnvelopeIgnoresCase) {
  TCompressorEnvelopeList list;
  for (const char* name : {"MT", "LT"}) {
    auto e = std::make_unique<TCompressorEnvelope>();
    e->Refrigerant = "R404A";
    e->EnvelopeName = name;
    list.Add(std::move(e));
  }
  // The search text is the refrigerant, a comma and the name. Spaces are not trimmed, which is why
  // the next lookup fails.
  EXPECT_EQ(list.IndexOfEnvelope("r404a,lt"), 1);
  EXPECT_EQ(list.IndexOfEnvelope("R404A, LT"), -1);
  EXPECT_EQ(list.IndexOfEnvelope(TLimitLink{"r404A", "mt"}), 0);
  EXPECT_EQ(list.IndexOfEnvelope(TLimitLink{"R134a", "MT"}), -1);
}

class CoeffLimitTest : public TWithPropertyLibrary {};

TEST_F(CoeffLimitTest, AFloorSuperheatIsCheckedAsNone) {
  TCompressorEnvelope e;
  MakeScrollEnvelope(e);
  // At Te 0 degC the suction gas may not exceed 0 degC: no superheat allowed at all.
  e.DTshValid = false;
  // With DTshMax switched off the limit is TsucMax - Te = 0 K, and a zero tolerance leaves no
  // margin to hide the floor value.
  e.TsucMax = 0.0;
  e.DTshTol = 0.0;
  TCapacityPolynomials set;
  set.Asercom = true;
  TCoeffLimit pair(&set, &e);
  EXPECT_TRUE(pair.ASERCOMCertified());
  TCycleInput in;
  in.TeC = 0.0;
  in.DT_sh_evap = 0.0;
  auto cycle = NewCycle(*Service, in);
  TWarnList w, err;
  EXPECT_TRUE(pair.PointInCompressorEnvelope(*cycle, w, err)) << "0.01 K floor counts as 0";
  // 0.02 K is above the 0.01 K floor, so it is checked as real superheat and exceeds the limit of
  // 0.
  cycle->OperatingConditions().EvapOpCond().DT_sh_evap = 0.02;
  EXPECT_FALSE(pair.PointInCompressorEnvelope(*cycle, w, err));
  EXPECT_TRUE(err.OnlyWarning(EnvelopeErrorSuperheatAboveMax));

  // A condensing unit's envelope reads the ambient temperature.
  cycle->OperatingConditions().EvapOpCond().DT_sh_evap = 0.0;
  // Superheat is back at 0 so that it cannot fail the point; 70 degC ambient then breaks the 65
  // degC limit and is reported under the condensing code.
  cycle->OperatingConditions().CondOpCond().Tamb = C0 + 70.0;
  EXPECT_FALSE(pair.PointInCondUnitEnvelope(*cycle, w, err));
  EXPECT_TRUE(err.HasWarning(EnvelopeErrorTcAboveMax));

  TCoeffLimit empty;
  w.Add(1, 0, 0);
  EXPECT_FALSE(empty.PointInCompressorEnvelope(*cycle, w, err));
  EXPECT_EQ(w.Count(), 1) << "untouched without an envelope";
  auto copy = pair.CreateCopy();
  // The copy points to the same envelope and coefficient set. Here both are local variables, so
  // neither the pair nor its copy may delete them.
  EXPECT_EQ(copy->Limit, &e);
  EXPECT_EQ(copy->Coeff, &set);
}

} // namespace
} // namespace fp::test
