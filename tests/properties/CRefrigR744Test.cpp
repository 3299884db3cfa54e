/*
 * Checks the carbon dioxide class TRefrigR744 in three layers: fixed numbers and range limits,
 * rows of a reference table read from disk, and dense temperature-pressure grids against a
 * reference property library. The two fixtures prepare their source in SetUp before each test, and
 * a fatal failure there keeps the test body from running. Where a single-phase state is checked,
 * temperature and pressure usually give a volume through VTP first, and that volume then feeds the
 * enthalpy, entropy, sound-speed and wide-range transport calls. Temperatures are in K, pressures
 * in Pa and the other values in SI units.
 */
#include "properties/CRefrigR744.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ReferenceCarbonDioxide.h"
#include "common/TestSupport.h"

namespace fp {
namespace {

// Enthalpy and entropy have an arbitrary zero, so two 0 degC rows pin it for the saturated liquid
// at 200000 J/kg and 1000 J/(kg K). The last row crosses two routes: the vapour enthalpy found
// from the pressure must equal the liquid value plus the latent heat found from the temperature,
// 200000 + 231054 = 431054 J/kg within 5.
TEST(RefrigR744, SaturationAtZeroAndMinusTwentyDegrees) {
  TRefrigR744 r744;
  struct Case {
    const char* Quantity;
    double Actual;
    double Expected;
    // Absolute, in the unit of the row's own quantity, hence the spread from 1e-6 for a volume to
    // 5 for an enthalpy.
    double Tolerance;
  } cases[] = {
      {"saturation pressure at 0 degC", r744.PDewT(273.15), 3485670.0, 1.0},
      {"saturated-liquid enthalpy at 0 degC (reference state)", r744.HBubT(273.15, NoGuess), 200000.0, 0.1},
      {"saturated-liquid entropy at 0 degC (reference state)", r744.SBubT(273.15, NoGuess), 1000.0, 0.01},
      {"latent heat at 0 degC", r744.RT(273.15), 231054.0, 1.0},
      {"saturated-vapour volume at 0 degC", r744.VDewT(273.15, NoGuess), 0.010259, 1e-6},
      {"saturation pressure at -20 degC", r744.PDewT(253.15), 1972001.0, 2.0},
      {"saturated-liquid density at -20 degC", 1.0 / r744.VBubT(253.15), 1031.94, 0.05},
      {"latent heat at -20 degC", r744.RT(253.15), 281878.0, 5.0},
      {"saturated-liquid enthalpy at -20 degC", r744.HBubT(253.15, NoGuess), 154952.0, 5.0},
      {"saturated vapour at 0 degC through the pressure", r744.HDewP(3485670.0, NoGuess, NoGuess),
       200000.0 + 231054.0, 5.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.Actual, c.Expected, c.Tolerance) << c.Quantity;
}

TEST(RefrigR744, SaturationEquationsAtTheCriticalPoint) {
  TRefrigR744 r744;
  // From 304.21 K up the pressure must be exactly PCK, without a rounding residue from the curve,
  // and 305 K shows that the curve is not extrapolated. A constant pressure also explains the
  // slope of exactly zero at 304.21 K.
  EXPECT_EQ(r744.PDewT(304.21), r744.PCK());
  EXPECT_EQ(r744.PDewT(305.0), r744.PCK());
  EXPECT_EQ(r744.DPDewDT(304.21), 0.0);
  // The reciprocal of a density carries rounding, so this allows a few units in the last place
  // where the pressures above must match bit for bit.
  EXPECT_DOUBLE_EQ(r744.VBubT(304.21), 1.0 / 464.00009);
  EXPECT_LT(r744.PDewT(304.2), r744.PCK()) << "just below the critical temperature the curve applies";
}

// The last two rows take their expected value from the class itself: at 263.15 K the
// saturated-vapour call must give what the gas call gives at PDewT(263.15). They check that the
// two routes agree, not the number they agree on.
TEST(RefrigR744, TransportProperties) {
  TRefrigR744 r744;
  struct Case {
    const char* Quantity;
    double Actual;
    double Expected;
    // Scaled by Expected, because the values span four orders of magnitude: 1e-5 on the viscosity
    // of 1.40176e-5 leaves about 1.4e-10 Pa s.
    double RelativeTolerance;
  } cases[] = {
      {"vapour viscosity at 0 degC, 20 bar", r744.MuGasTP(273.15, 2e6), 1.40176e-5, 1e-5},
      {"vapour conductivity at 0 degC, 20 bar", r744.CondGasTP(273.15, 2e6), 0.0158904, 1e-5},
      {"liquid viscosity at 0 degC", r744.MuBubT(273.15), 1.04532e-4, 1e-5},
      {"liquid conductivity at 0 degC", r744.CondBubT(273.15), 0.10882226, 1e-12},
      {"surface tension at 0 degC", r744.SigmaBubT(273.15), 0.00432960701, 1e-12},
      {"saturated-vapour viscosity is the vapour viscosity at the saturation pressure", r744.MuDewT(263.15),
       r744.MuGasTP(263.15, r744.PDewT(263.15)), 1e-12},
      {"saturated-vapour conductivity likewise", r744.CondDewT(263.15), r744.CondGasTP(263.15, r744.PDewT(263.15)),
       1e-12},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.Actual, c.Expected, c.RelativeTolerance * c.Expected) << c.Quantity;
}

// Each row leaves the fitted range in one coordinate only and must return the value at the nearest
// edge. For example, 373.15 K at 50 bar must answer as 360.84 K at 50 bar, and 2 bar at 300 K as 7
// bar at 300 K.
TEST(RefrigR744, GasTransportIsHeldAtTheEdgeOfItsRange) {
  TRefrigR744 r744;
  const double P = 5e6;
  struct Case {
    const char* Reason;
    double T;
    double P;
    double EdgeT;
    double EdgeP;
  } cases[] = {
      {"above 87.69 degC", 373.15, P, 273.15 + 87.69, P},
      {"below -49.36 degC", 203.15, 1e6, 273.15 - 49.36, 1e6},
      {"above 70 bar", 320.0, 1.2e7, 320.0, 7e6},
      {"below 7 bar", 300.0, 2e5, 300.0, 7e5},
  };
  for (const auto& c : cases) {
    const double mu = r744.MuGasTP(c.EdgeT, c.EdgeP);
    const double lambda = r744.CondGasTP(c.EdgeT, c.EdgeP);
    // The fit can turn negative towards its hot edge. Without fabs the tolerance would then be
    // negative too, and no difference could satisfy it.
    EXPECT_NEAR(r744.MuGasTP(c.T, c.P), mu, 1e-12 * std::fabs(mu)) << c.Reason;
    EXPECT_NEAR(r744.CondGasTP(c.T, c.P), lambda, 1e-12 * std::fabs(lambda)) << c.Reason;
  }
}

// The gas calls return a number even outside the fit's range, so GasTransportFitValid is what
// tells a caller whether to use it. The rows at 54 K and 56 K above saturation bracket the
// permitted superheat at 30 bar, so moving that limit past either one fails here.
TEST(RefrigR744, GasTransportFitBand) {
  TRefrigR744 r744;
  const double TSat30 = r744.TDewP(3e6, NoGuess);
  struct Case {
    const char* Reason;
    double T;
    double P;
    bool Valid;
  } cases[] = {
      {"suction vapour near saturation", 273.15, 2e6, true},
      {"vapour 54 K above saturation", TSat30 + 54.0, 3e6, true},
      {"vapour 56 K above saturation", TSat30 + 56.0, 3e6, false},
      {"subcritical gas cooler outlet at 65 bar", 303.15, 6.5e6, true},
      {"low-temperature suction at -45 degC", 228.15, 8e5, true},
      {"saturated vapour colder than the fit reaches", 220.0, 6e5, false},
      {"below the triple-point pressure", 240.0, 4e5, false},
      {"hot gas at 7 bar, where the fit answers 1640 uPa s", 333.15, 7e5, false},
      {"discharge gas at 49 bar, where the fit's conductivity is negative", 363.15, 4.9e6, false},
      {"vapour just above 70 bar, the fit's highest pressure", 305.0, 7.1e6, false},
      {"transcritical gas cooler", 308.15, 9e6, false},
      {"dense fluid above the critical pressure", 283.15, 1e7, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(r744.GasTransportFitValid(c.T, c.P), c.Valid) << c.Reason;
}

TEST(RefrigR744, NamesAndRange) {
  TRefrigR744 r744;
  EXPECT_EQ(r744.FullName(), "R744, CO2, Carbon dioxide");
  EXPECT_TRUE(r744.Category().Contains(TCategories::Pure));
  EXPECT_TRUE(r744.Category().Contains(TCategories::Natural));
  EXPECT_FALSE(r744.Category().Contains(TCategories::Synthetic));
  EXPECT_TRUE(r744.SupportLiq());
  // The lowest pressure must be the saturation pressure at the lowest temperature, bit for bit, so
  // the two limits cannot drift apart when one is changed.
  EXPECT_EQ(r744.PMin(), r744.PDewT(r744.TMIN()));
  EXPECT_NEAR(r744.PMin(), 518000.0, 1000.0) << "the triple-point pressure of CO2 is about 5.18 bar";
}

// Agreement with independent reference tables of carbon dioxide (a more recent, more accurate
// equation of state). The tolerances are what this older equation achieves; a wrong coefficient
// shows as a far larger deviation.
class RefrigR744Reference : public ::testing::Test {
protected:
  // One data line of the table: the first cell, the numeric cells by column name, and the phase,
  // which is text and so kept apart.
  struct TRow {
    std::string Kind;
    std::map<std::string, double> Values;
    std::string Phase;
    // A column that is absent or was left blank reads as NaN. EXPECT_NEAR fails on NaN, so a
    // missing reference value cannot pass unnoticed, and the flash test uses isnan to learn which
    // input a row gives.
    double operator[](const std::string& Column) const {
      auto it = Values.find(Column);
      return it == Values.end() ? NAN : it->second;
    }
  };

  // Reads comma-separated lines, skipping blank ones and those starting with '#'. A line whose
  // first cell is "kind" names the columns for the rows after it, so it must precede them, and a
  // later one replaces it.
  void SetUp() override {
    const auto file = test::FluidReferenceTable("R744");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file << " cannot be read";
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#')
        continue;
      std::vector<std::string> cells;
      std::stringstream stream(line);
      std::string cell;
      while (std::getline(stream, cell, ','))
        cells.push_back(cell);
      if (cells[0] == "kind") {
        header = cells;
        continue;
      }
      TRow row;
      row.Kind = cells[0];
      // Starts at 1 because cell 0 is the kind. The bound on cells matters as well: getline yields
      // no cell after a trailing comma, so a row may be shorter than the header.
      for (std::size_t i = 1; i < cells.size() && i < header.size(); ++i) {
        if (header[i] == "phase")
          row.Phase = cells[i];
        else if (!cells[i].empty() && cells[i] != "nan")
          row.Values[header[i]] = std::stod(cells[i]);
      }
      Rows.push_back(row);
    }
    ASSERT_FALSE(Rows.empty());
  }

  // Filled anew for each test, since GoogleTest builds a fresh fixture object every time.
  std::vector<TRow> Rows;
  TRefrigR744 R744;
};

TEST_F(RefrigR744Reference, SaturationLine) {
  for (const auto& row : Rows) {
    if (row.Kind != "sat")
      continue;
    const double T = row["T_K"];
    // The equations part ways with the reference close to the critical point.
    const double nearCritical = T > 282.0 ? 3.0 : 1.0;
    // Pressure keeps its 0.3 % limit over the whole line, while both densities go from 0.4 % to
    // 1.2 % above 282 K.
    EXPECT_NEAR(R744.PDewT(T) / row["p_Pa"], 1.0, 0.003) << "pressure at " << T;
    EXPECT_NEAR(1.0 / R744.VBubT(T) / row["rho_liq"], 1.0, 0.004 * nearCritical) << "liquid density at " << T;
    EXPECT_NEAR(1.0 / R744.VDewT(T, NoGuess) / row["rho_vap"], 1.0, 0.004 * nearCritical)
        << "vapour density at " << T;
    // Enthalpy and entropy are compared by difference, not ratio: their zero is a convention, so a
    // relative error would depend on where it lies.
    EXPECT_NEAR(R744.HBubT(T, NoGuess), row["h_liq"], 1500.0) << "liquid enthalpy at " << T;
    EXPECT_NEAR(R744.HDewT(T, NoGuess), row["h_vap"], 1500.0) << "vapour enthalpy at " << T;
    EXPECT_NEAR(R744.SBubT(T, NoGuess), row["s_liq"], 7.0) << "liquid entropy at " << T;
    EXPECT_NEAR(R744.SDewT(T, NoGuess), row["s_vap"], 5.0) << "vapour entropy at " << T;
    EXPECT_NEAR(R744.MuBubT(T) / row["mu_liq"], 1.0, 0.05) << "liquid viscosity at " << T;
    EXPECT_NEAR(R744.SigmaBubT(T) / row["sigma"], 1.0, 0.05) << "surface tension at " << T;
  }
}

TEST_F(RefrigR744Reference, SingleStatesAndFlashes) {
  for (const auto& row : Rows) {
    const double T = row["T_K"];
    const double P = row["p_Pa"];
    if (row.Kind == "single") {
      // Only "liquid" selects the liquid branch. A "supercritical_liquid" row is solved on the gas
      // branch here, whereas GasTransport below solves it on the liquid one.
      const std::uint8_t branch = row.Phase == "liquid" ? LiquidBranch : GasBranch;
      // The volume is solved once and reused by the calls below, so a wrong root here shows up in
      // several of the checks that follow.
      const double V = R744.VTP(T, P, branch, NoGuess);
      EXPECT_NEAR(1.0 / V / row["rho"], 1.0, 0.011) << row.Phase << " density at " << T << " K, " << P << " Pa";
      EXPECT_NEAR(R744.HTV(T, V, branch), row["h"], 3000.0) << row.Phase << " enthalpy at " << T << " K, " << P;
      EXPECT_NEAR(R744.STV(T, V, branch), row["s"], 10.0) << row.Phase << " entropy at " << T << " K, " << P;
      if (branch == GasBranch) {
        EXPECT_NEAR(R744.SoundVelocityTVP(T, V, P) / row["w"], 1.0, 0.03)
            << row.Phase << " speed of sound at " << T << " K, " << P;
      }
    } else if (row.Kind == "flash") {
      double t = 0.0;
      double v = 0.0;
      // A flash row supplies either enthalpy or entropy, and enthalpy wins if both are present.
      // The call writes temperature and volume into t and v; only the temperature is compared with
      // the row.
      if (!std::isnan(row["h"]))
        R744.TVHP(row["h"], P, t, v, GasBranch, NoGuess, NoGuess);
      else
        R744.TVSP(row["s"], P, t, v, GasBranch, NoGuess, NoGuess);
      EXPECT_NEAR(t, T, 1.0) << "temperature of a given enthalpy or entropy at " << P << " Pa";
    }
  }
}

TEST_F(RefrigR744Reference, GasTransport) {
  // The wide-range correlations on this equation everywhere; the fit only inside its band.
  for (const auto& row : Rows) {
    if (row.Kind != "single")
      continue;
    const double T = row["T_K"];
    const double P = row["p_Pa"];
    const bool liquid = row.Phase == "liquid" || row.Phase == "supercritical_liquid";
    // The wide-range correlations take temperature and volume, the fitted ones temperature and
    // pressure, so only the former depend on this solution.
    const double V = R744.VTP(T, P, liquid ? LiquidBranch : GasBranch, NoGuess);
    EXPECT_NEAR(R744.MuWideRangeTV(T, V) / row["mu"], 1.0, 0.01) << row.Phase << " viscosity at " << T << " K, " << P;
    EXPECT_NEAR(R744.CondWideRangeTV(T, V) / row["k"], 1.0, 0.015)
        << row.Phase << " conductivity at " << T << " K, " << P;
    if (!liquid && R744.GasTransportFitValid(T, P)) {
      EXPECT_NEAR(R744.MuGasTP(T, P) / row["mu"], 1.0, 0.026) << "fitted viscosity at " << T << " K, " << P;
      EXPECT_NEAR(R744.CondGasTP(T, P) / row["k"], 1.0, 0.08) << "fitted conductivity at " << T << " K, " << P;
    }
  }
}

// The property library of the program folder: the reference equation of state of carbon dioxide
// and the reference transport correlations, on grids far denser than the tables.
class RefrigR744AgainstReferenceLibrary : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Reference.Available()) << "the property library of " << test::ProgramFolder() << " does not load";
  }

  // Gas states of a grid: below the critical pressure only those above the dew point of both
  // equations, whose saturation lines lie up to 0.05 K apart.
  template <class F>
  void ForGasStates(double TFrom, double TTo, double TStep, double PFrom, double PTo, double PStep, F&& Visit) {
    // The starting temperature is worked out anew for each pressure. At 3.48567 MPa this
    // equation's dew point is 273.15 K, so a grid from 216.6 K begins no lower than 273.25 K
    // there. Above the critical pressure TDew stays 0 and TFrom decides.
    for (double P = PFrom; P <= PTo; P += PStep) {
      double TDew = 0.0;
      if (P < R744.PCK()) {
        TDew = std::max(R744.TDewP(P, NoGuess), Reference.DewTemperature(P)) + 0.1;
        // ASSERT_GT returns from the enclosing function when it fails, which requires this helper
        // to return void and abandons the rest of the grid.
        ASSERT_GT(TDew, 0.0) << P;
      }
      for (double T = std::max(TFrom, TDew); T <= TTo; T += TStep)
        Visit(T, P);
    }
  }

  test::TReferenceCarbonDioxide Reference;
  TRefrigR744 R744;
};

TEST_F(RefrigR744AgainstReferenceLibrary, DensityAboveTheCriticalPressureAndAroundTheCriticalPoint) {
  // The two equations agree on the state: where the isotherm is steep the densities agree within
  // 1 %; where it is flat, near the critical point, the density is ill-conditioned (the equations
  // differ by up to 29 % there), and the reference equation's pressure at this equation's density
  // agrees within 1 % instead.
  struct TRegion {
    const char* Name;
    double TFrom, TTo, TStep, PFrom, PTo, PStep;
  } regions[] = {
      {"around the critical point", 298.0, 312.0, 0.1, 7.0e6, 8.0e6, 2e4},
      {"dense gas below the critical temperature", 220.0, 304.2, 0.5, 7.4e6, 2e7, 2e5},
      {"supercritical gas", 304.2, 450.0, 1.0, 7.4e6, 2e7, 2e5},
  };
  for (const auto& r : regions) {
    ForGasStates(r.TFrom, r.TTo, r.TStep, r.PFrom, r.PTo, r.PStep, [&](double T, double P) {
      const double V = R744.VTP(T, P, GasBranch, NoGuess);
      // The ratio of the reference volume to this volume is the ratio of this density to the
      // reference density, so the result is this equation's relative density error.
      const double density = std::fabs(Reference.Volume(T, P) / V - 1.0);
      const double pressure = std::fabs(Reference.Pressure(T, V) / P - 1.0);
      // Taking the smaller error lets a state pass on either measure: 29 % in density with 0.5 %
      // in pressure gives 0.005 and passes, while 2 % in both fails.
      EXPECT_LT(std::min(density, pressure), 0.01) << r.Name << ": " << T << " K, " << P << " Pa";
    });
  }
}

// The grid runs from 1 to 73 bar, wider than the fit's 7 to 70 bar, and leaves the selection to
// GasTransportFitValid. Widening the band therefore brings more states under these limits, besides
// touching the fixed cases in GasTransportFitBand.
TEST_F(RefrigR744AgainstReferenceLibrary, GasTransportFitHoldsInsideItsBand) {
  // The map behind the band: inside it the fit stays within 2.6 % (viscosity) and 8 %
  // (conductivity) of the reference correlations.
  ForGasStates(216.6, 430.0, 0.5, 1e5, 7.3e6, 5e4, [&](double T, double P) {
    if (!R744.GasTransportFitValid(T, P))
      return;
    EXPECT_NEAR(R744.MuGasTP(T, P) / Reference.Viscosity(T, P), 1.0, 0.026) << T << " K, " << P << " Pa";
    EXPECT_NEAR(R744.CondGasTP(T, P) / Reference.Conductivity(T, P), 1.0, 0.08) << T << " K, " << P << " Pa";
  });
}

TEST_F(RefrigR744AgainstReferenceLibrary, WideRangeTransportAgreesWithTheLibrary) {
  // The same correlations; only the equation of state under them differs, which shows near the
  // critical point.
  struct TRegion {
    const char* Name;
    double TFrom, TTo, TStep, PFrom, PTo, PStep;
    double MuTolerance, LambdaTolerance;
  } regions[] = {
      {"vapour and hot gas", 216.6, 450.0, 2.0, 1e5, 6e6, 2e5, 0.015, 0.04},
      {"liquid-like fluid above the critical pressure", 220.0, 290.0, 2.0, 8e6, 2e7, 5e5, 0.01, 0.01},
      {"hot and supercritical gas", 335.0, 450.0, 2.0, 6e6, 2e7, 5e5, 0.015, 0.025},
      {"around the critical point", 295.0, 335.0, 0.5, 6e6, 1.2e7, 1e5, 0.35, 0.55},
  };
  for (const auto& r : regions) {
    ForGasStates(r.TFrom, r.TTo, r.TStep, r.PFrom, r.PTo, r.PStep, [&](double T, double P) {
      // This volume comes from the R744 equation, while the library is given the pressure and
      // finds its own density. Any density difference passes into the transport values, hence
      // limits of 35 % and 55 % around the critical point against 1 % in the liquid-like region.
      const double V = R744.VTP(T, P, GasBranch, NoGuess);
      EXPECT_NEAR(R744.MuWideRangeTV(T, V) / Reference.Viscosity(T, P), 1.0, r.MuTolerance)
          << r.Name << ": " << T << " K, " << P << " Pa";
      EXPECT_NEAR(R744.CondWideRangeTV(T, V) / Reference.Conductivity(T, P), 1.0, r.LambdaTolerance)
          << r.Name << ": " << T << " K, " << P << " Pa";
    });
  }
}

// The regions lie on either side of the switch at 223.15 K, which is -50 degC. The limits are
// tighter below it, where the correlations are the library's own, than above it, where the
// separate fits answer.
TEST_F(RefrigR744AgainstReferenceLibrary, SaturatedLiquidTransportDownToTheTriplePoint) {
  // The fits hold from -50 degC; below, where they ran away (the conductivity's polynomial by 62 %
  // at -53 degC and a factor of 19 at the triple point), the wide-range correlations take over.
  struct TRegion {
    const char* Name;
    double TFrom, TTo;
    double MuTolerance, LambdaTolerance;
  } regions[] = {
      {"below the fits", 216.6, 223.1, 0.01, 0.01},
      {"the fits", 223.15, 298.15, 0.045, 0.04},
  };
  for (const auto& r : regions) {
    for (double T = r.TFrom; T <= r.TTo; T += 0.25) {
      EXPECT_NEAR(R744.MuBubT(T) / Reference.LiquidViscosity(T), 1.0, r.MuTolerance) << r.Name << ": " << T << " K";
      EXPECT_NEAR(R744.CondBubT(T) / Reference.LiquidConductivity(T), 1.0, r.LambdaTolerance)
          << r.Name << ": " << T << " K";
    }
  }
}

// The range stops at 298.15 K because cp grows without bound towards the critical point, where a
// small temperature offset between the equations would outweigh a relative limit. Steps of 0.5 K
// from 216.6 K end at 233.1 K, so 233.15 K is judged only by the tighter 4 %.
TEST_F(RefrigR744AgainstReferenceLibrary, SaturatedLiquidHeatCapacityUpToTheCondensingTemperaturesOfSummer) {
  // The isobaric cp of the saturated liquid, which an exchanger on the liquid line needs. Near the
  // critical point it rises steeply (6.3 kJ/(kg K) at 25 degC); the slope of h' along the
  // saturation curve fell 30 % short there.
  struct TRegion {
    const char* Name;
    double TFrom, TTo, Tolerance;
  } regions[] = {
      {"near the triple point, where the equation itself is off", 216.6, 233.15, 0.10},
      {"evaporating and condensing temperatures", 233.15, 298.15, 0.04},
  };
  for (const auto& r : regions)
    for (double T = r.TFrom; T <= r.TTo; T += 0.5)
      EXPECT_NEAR(R744.CpBubT(T, NoGuess) / Reference.LiquidCp(T), 1.0, r.Tolerance) << r.Name << ": " << T << " K";
}

} // namespace
} // namespace fp
