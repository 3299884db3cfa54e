// Agreement of the property library with independent calculations of the same equations of state:
// one test per refrigerant and quantity over the whole reference table of that refrigerant.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FluidTestSupport.h"

namespace fp::test {
namespace {

// Each refrigerant is crossed with each quantity it has data for, and every pair runs as its own
// parameterised test. AllCases builds the pairs, Compute walks the table rows and calls the ILK
// entry points that belong to the quantity, and the test body reduces the resulting records to one
// worst deviation. The quantity's name ties these parts together: an entry of kQuantities that has
// no branch in Compute yields no records, and its tests then fail on the check for an empty
// result.
enum class TTolerance { Relative, Absolute };

struct TQuantity {
  const char* Name;
  // A fraction of the reference value for Relative, the table's own unit for Absolute: the 50.0 of
  // h is in J/kg, which is the goal of 0.05 kJ/kg.
  double Tolerance; // for pure fluids; blends get twice as much
  TTolerance Kind;
  bool Transport = false;
};

// The project's accuracy goals: saturation pressure 0.005 %, densities 0.01 %, h 0.05 kJ/kg,
// s 0.05 J/(kg K), cp, cv and speed of sound 0.1 %, flash temperatures 0.01 K, viscosity,
// conductivity (saturated liquid and vapour, single phase) and surface tension 1 %.
const TQuantity kQuantities[] = {
    {"p_sat", 5e-5, TTolerance::Relative}, {"rho_liq", 1e-4, TTolerance::Relative},
    {"rho_vap", 1e-4, TTolerance::Relative}, {"h_sat", 50.0, TTolerance::Absolute},
    {"s_sat", 0.05, TTolerance::Absolute},  {"cp_sat", 1e-3, TTolerance::Relative},
    {"rho", 1e-4, TTolerance::Relative},     {"h", 50.0, TTolerance::Absolute},
    {"s", 0.05, TTolerance::Absolute},       {"cp", 1e-3, TTolerance::Relative},
    {"cv", 1e-3, TTolerance::Relative},      {"w", 1e-3, TTolerance::Relative},
    {"T_ph", 0.01, TTolerance::Absolute},    {"T_ps", 0.01, TTolerance::Absolute},
    {"mu_sat", 1e-2, TTolerance::Relative, true}, {"k_sat", 1e-2, TTolerance::Relative, true},
    {"mu", 1e-2, TTolerance::Relative, true},     {"k", 1e-2, TTolerance::Relative, true},
    {"sigma", 1e-2, TTolerance::Relative, true},
};

struct TCase {
  std::string Fluid;
  bool Blend;
  TQuantity Quantity;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of TCase;
// otherwise failures would show the parameter as raw bytes.
void PrintTo(const TCase& c, std::ostream* os) { *os << c.Fluid << " " << c.Quantity.Name; }

// GoogleTest accepts only letters, digits and underscores here and needs each name to be unique,
// so new fluids and quantities must keep to that.
std::string CaseName(const testing::TestParamInfo<TCase>& info) {
  return info.param.Fluid + "_" + info.param.Quantity.Name;
}

std::vector<TCase> AllCases() {
  // The refrigerants of the reference tables: pure fluids, blends with a pseudo-pure equation and
  // blends of the multi-fluid mixture model, whose tables hold no transport properties (the
  // independent calculation has no transport model for mixtures).
  struct TFluid {
    const char* Name;
    bool Blend, Transport;
  } fluids[] = {{"R134a", false, true}, {"R290", false, true},  {"R32", false, true},   {"R1234yf", false, true},
                {"R717", false, true},  {"R744", false, true},  {"R407C", true, true},  {"R410A", true, true},
                {"R448A", true, false}, {"R513A", true, false}};
  std::vector<TCase> cases;
  // Eight fluids with transport data take all 19 quantities and the other two take the 14
  // thermodynamic ones: 8 * 19 + 2 * 14 = 180 cases.
  for (const TFluid& fluid : fluids)
    for (const TQuantity& q : kQuantities)
      if (fluid.Transport || !q.Transport)
        cases.push_back({fluid.Name, fluid.Blend, q});
  return cases;
}

// One computed value against its reference at one row; NAN reference values are not compared.
struct TComparison {
  double Computed;
  double Reference;
  // Zero means success. Saturated-vapour records hold two codes joined by a bitwise OR, so a
  // non-zero value need not be a single error code.
  int16_t Error;
  std::string Where;
};

std::vector<TComparison> Compute(const std::string& fluid, const std::string& quantity, const std::vector<TRow>& rows) {
  const char* n = fluid.c_str();
  std::vector<TComparison> out;
  auto add = [&](int16_t e, double got, double want, const TRow& row) {
    // Only the reference decides whether a row is dropped. A failed call or a non-finite result is
    // still recorded, so that the test can fail on it.
    if (!std::isfinite(want))
      return;
    std::ostringstream where;
    where << row.Kind << " T=" << row["T_K"] << " p=" << row["p_Pa"];
    out.push_back({got, want, e, where.str()});
  };
  for (const TRow& row : rows) {
    const double T = row["T_K"], p = row["p_Pa"];
    double r = 0.0, pd = 0.0;
    int16_t e = 0;
    if (row.Kind == "sat") {
      if (quantity == "p_sat") {
        e = ILK_p_B(n, T, &r);
        add(e, r, row["p_bubble_Pa"], row);
        e = ILK_p_D(n, T, &r);
        add(e, r, row["p_dew_Pa"], row);
        continue;
      }
      // The vapour entry points take (T, p), so saturated vapour is asked for at exactly the dew
      // pressure. The code ed is joined only to vapour results; a failure here leaves the liquid
      // comparisons untouched.
      int16_t ed = ILK_p_D(n, T, &pd);
      if (quantity == "rho_liq") {
        e = ILK_V_L(n, T, &r);
        // The library returns specific volume and the table holds density: 0.25 m3/kg compares as
        // 4 kg/m3.
        add(e, 1.0 / r, row["rho_liq"], row);
      } else if (quantity == "rho_vap") {
        e = ILK_V_V(n, T, pd, &r);
        add(e | ed, 1.0 / r, row["rho_vap"], row);
      } else if (quantity == "h_sat") {
        e = ILK_h_L(n, T, &r);
        add(e, r, row["h_liq"], row);
        e = ILK_h_V(n, T, pd, &r);
        add(e | ed, r, row["h_vap"], row);
      } else if (quantity == "s_sat") {
        e = ILK_s_L(n, T, &r);
        add(e, r, row["s_liq"], row);
        e = ILK_s_V(n, T, pd, &r);
        add(e | ed, r, row["s_vap"], row);
      } else if (quantity == "cp_sat") {
        e = ILK_cp_L(n, T, &r);
        add(e, r, row["cp_liq"], row);
      } else if (quantity == "mu_sat") {
        e = ILK_Visc_L(n, T, &r);
        add(e, r, row["mu_liq"], row);
        e = ILK_Visc_V(n, T, pd, &r);
        add(e | ed, r, row["mu_vap"], row);
      } else if (quantity == "k_sat") {
        e = ILK_lambda_L(n, T, &r);
        add(e, r, row["k_liq"], row);
        e = ILK_lambda_V(n, T, pd, &r);
        add(e | ed, r, row["k_vap"], row);
      } else if (quantity == "sigma") {
        e = ILK_sigma_L(n, T, &r);
        add(e, r, row["sigma"], row);
      }
    } else if (row.Kind == "single") {
      if (quantity == "rho") {
        e = ILK_V_V(n, T, p, &r);
        add(e, 1.0 / r, row["rho"], row);
      } else if (quantity == "h") {
        e = ILK_h_V(n, T, p, &r);
        add(e, r, row["h"], row);
      } else if (quantity == "s") {
        e = ILK_s_V(n, T, p, &r);
        add(e, r, row["s"], row);
      } else if (quantity == "cp") {
        e = ILK_cp(n, T, p, &r);
        add(e, r, row["cp"], row);
      } else if (quantity == "cv") {
        e = ILK_cv(n, T, p, &r);
        add(e, r, row["cv"], row);
      } else if (quantity == "w") {
        e = ILK_VS(n, T, p, &r);
        add(e, r, row["w"], row);
      } else if (quantity == "mu") {
        e = ILK_Visc_V(n, T, p, &r);
        add(e, r, row["mu"], row);
      } else if (quantity == "k") {
        e = ILK_lambda_V(n, T, p, &r);
        add(e, r, row["k"], row);
      }
    } else if (row.Kind == "flash") {
      // Here h is an input and T the expected answer. The filter in add sees only T, so a row
      // without h has to be skipped before the call.
      if (quantity == "T_ph" && std::isfinite(row["h"])) {
        e = ILK_F_Entha(n, p, row["h"], &r);
        add(e, r, T, row);
      } else if (quantity == "T_ps" && std::isfinite(row["s"])) {
        e = ILK_F_Entro(n, p, row["s"], &r);
        add(e, r, T, row);
      }
    }
  }
  return out;
}

class ReferenceTable : public testing::TestWithParam<TCase> {
protected:
  // As a fixture member it lives from before the test body until after it, so every library call
  // of the body falls within its scope.
  TFluidFolderScope FFolder;
};

TEST_P(ReferenceTable, AgreesWithinTolerance) {
  const TCase& c = GetParam();
  const auto rows = ReadTable(FluidReferenceTable(c.Fluid));
  const auto comparisons = Compute(c.Fluid, c.Quantity.Name, rows);
  // Without this, a quantity missing from the table would pass with nothing compared.
  ASSERT_FALSE(comparisons.empty()) << "the table holds no value of " << c.Quantity.Name;
  // For a blend the h limit becomes 2 * 50 = 100 J/kg.
  const double tolerance = c.Quantity.Tolerance * (c.Blend ? 2.0 : 1.0);
  double worst = 0.0;
  std::string worstWhere;
  for (const TComparison& k : comparisons) {
    ASSERT_EQ(k.Error, 0) << c.Quantity.Name << " failed at " << k.Where;
    // A NaN must be caught here, because dev > worst is false for NaN and the row would pass
    // unnoticed.
    ASSERT_TRUE(std::isfinite(k.Computed)) << k.Where;
    double dev = std::abs(k.Computed - k.Reference);
    // Relative quantities need non-zero references. Enthalpy and entropy have an arbitrary zero
    // point, near which a relative deviation would lose its meaning.
    if (c.Quantity.Kind == TTolerance::Relative)
      dev /= std::abs(k.Reference);
    if (dev > worst) {
      worst = dev;
      worstWhere = k.Where;
    }
  }
  // One check on the maximum gives a single message naming the worst row, rather than one for each
  // row out of tolerance.
  EXPECT_LE(worst, tolerance) << "worst deviation of " << c.Quantity.Name << " at " << worstWhere << " over "
                              << comparisons.size() << " values";
}

// Test names come out as Fluids/ReferenceTable.AgreesWithinTolerance/R134a_p_sat, so a filter can
// pick one fluid or one quantity.
INSTANTIATE_TEST_SUITE_P(Fluids, ReferenceTable, testing::ValuesIn(AllCases()), CaseName);

} // namespace
} // namespace fp::test
