// Writes the thermostatic expansion valves of the sample catalogue, data/PerformanceDB/TableTXV.csv,
// from a simple physical model on the property library, fitted to the catalogue's capacity
// equation; tools/generate_txv_fits builds and runs it. The output is committed and reproduced
// byte for byte by running it again.
//
// The model of a rating: liquid at the bubble point of the condensing pressure less the nominal
// subcooling flows through the orifice as an incompressible liquid, m = Cd A sqrt(2 rho DP), and
// evaporates to saturated vapour at the evaporating temperature; the rated capacity is two thirds
// of that orifice flow times the enthalpy difference (a valve works partly open at its rating).
// The capacity in kW is fitted as a cubic polynomial of x = ln(DP / bar) and t = Te / degC
// (equation form 1) by least squares over the valve's range.

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "fit_common/NormalEquations.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "properties/UPhysicalUnits.h"

using namespace fp;

namespace {

constexpr double DischargeCoefficient = 0.6;
constexpr double RatedShareOfOrificeFlow = 2.0 / 3.0;
constexpr double NominalSubcoolingK = 1.0;
constexpr double OpeningSuperheatK = 4.0;
constexpr int NumTerms = 10;  // a0..a9 of equation form 1; a10 unused

// Orifice inserts: size code and throat diameter in mm.
struct TOrifice {
  const char* Size;
  double DiameterMm;
};
constexpr std::array<TOrifice, 7> SmallOrifices{{{"00", 0.5}, {"01", 0.7}, {"02", 1.0}, {"03", 1.2},
                                                {"04", 1.5}, {"05", 1.9}, {"06", 2.3}}};
constexpr std::array<TOrifice, 5> LargeOrifices{
    {{"07", 3.0}, {"08", 3.8}, {"09", 4.8}, {"10", 6.0}, {"11", 8.0}}};

// A valve body: the orifices it takes and its columns ConnectionCode ... DPR_fac, written as given.
struct TBody {
  std::vector<TOrifice> Orifices;
  const char* Columns;
};

// A family of valves: what its rows share apart from body, orifice and refrigerant. The family
// prefix is also its sub-type.
struct TFamily {
  const char* Prefix;
  const char* Name;
  std::vector<TBody> Bodies;
  std::vector<const char*> Refrigerants;
};

// Brass valves for the fluorinated refrigerants and propane with solder ends (millimetre and inch
// tube): the small body with orifices 00-06 (to about 13 kW), a body of 16 x 22 mm (5/8 x 7/8 in)
// with orifices 07-09 and one of 22 x 28 mm (7/8 x 1 1/8 in) with orifices 10 and 11, so that the
// liquid line of a medium-temperature pack of about 100 kW finds its valve. Stainless valves with
// weld ends for ammonia and subcritical CO2 (evaporating up to +10 degC, so condensing up to
// 61 bar: rated for 90 bar), and with solder ends for the fluorinated refrigerants and propane
// where a stainless body is wanted, in the same three bodies as the brass ones (DN15, DN20 and
// DN25 weld ends on the larger two), so that a stainless line reaches the same duties; large steel valves with weld ends for the bigger loads of the
// fluorinated refrigerants, propane and ammonia. R448A and R449A carry ratings of their own
// (their valves would otherwise take those of R404A, whose liquid differs).
std::vector<TFamily> Families() {
  const std::vector<TOrifice> small(SmallOrifices.begin(), SmallOrifices.end());
  const std::vector<TOrifice> large(LargeOrifices.begin(), LargeOrifices.end());
  const std::vector<TOrifice> mediumBody(LargeOrifices.begin(), LargeOrifices.begin() + 3);
  const std::vector<TOrifice> largeBody(LargeOrifices.begin() + 3, LargeOrifices.end());
  return {{"TB",
           "TXV brass",
           {{small, "(3001::10;3001::12);(3002::10;3002::12),,10,0.375,8,12,0.5,10,0,34,10,-40,0.9,0.7"},
            {mediumBody, "(3001::16;3001::22);(3002::16;3002::22),,16,0.625,14,22,0.875,20,0,34,10,-40,0.9,0.7"},
            {largeBody, "(3001::22;3001::28);(3002::22;3002::28),,22,0.875,20,28,1.125,25,0,34,10,-40,0.9,0.7"}},
           {"R134a", "R404A", "R407C", "R448A", "R449A", "R290"}},
          {"TS",
           "TXV stainless",
           {{small, "(2501::15);(3001::10;3001::12);(3002::10;3002::12),,15,0.5,18.1,15,0.5,18.1,0,90,10,-50,0.9,0.7"},
            {mediumBody,
             "(2501::20);(3001::16;3001::22);(3002::16;3002::22),,20,0.75,23.7,20,0.75,23.7,0,90,10,-50,0.9,0.7"},
            {largeBody,
             "(2501::25);(3001::22;3001::28);(3002::22;3002::28),,25,1.0,29.7,25,1.0,29.7,0,90,10,-50,0.9,0.7"}},
           {"R134a", "R404A", "R407C", "R717", "R744", "R448A", "R449A", "R290"}},
          {"TL",
           "TXV large steel",
           {{large, "(2001::20;2001::25),,20,0.75,22.3,25,1.0,28.5,0,34,10,-40,0.9,0.7"}},
           {"R134a", "R404A", "R717", "R448A", "R449A", "R290"}}};
}

// The evaporating range of the valves: range N, -40 to +10 degC.
constexpr double TeMinC = -40.0;
constexpr double TeMaxC = 10.0;
constexpr double DPMinBar = 3.0;
constexpr double DPMaxBar = 16.0;

std::array<double, NumTerms> Terms(double x, double t) {
  return {1.0, x, t, x * x, t * t, x * t, x * x * x, t * t * t, x * t * t, x * x * t};
}

// Rated capacity in kW of an orifice of unit area (1 m2) at Te (degC) and DP (bar).
double UnitCapacity(TRefrigWrapper& R, double TeC, double DPBar) {
  const double te = TeC + ZeroCelsius;
  const double pc = R.PDewT(te) + DPBar * 1e5;
  const double tLiquid = R.TBubP(pc) - NominalSubcoolingK;
  const double rho = 1.0 / R.VBubT(tLiquid);
  const double dh = R.HDewT(te) - R.HBubT(tLiquid);
  const double massFlux = DischargeCoefficient * std::sqrt(2.0 * rho * DPBar * 1e5);
  return RatedShareOfOrificeFlow * massFlux * dh / 1000.0;
}

// Least squares by the normal equations.
std::array<double, NumTerms> Fit(TRefrigWrapper& R) {
  tools::TNormalEquations<NumTerms> m{};
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 13; ++j) {
      const double te = TeMinC + (TeMaxC - TeMinC) * i / 10.0;
      const double dp = DPMinBar + (DPMaxBar - DPMinBar) * j / 13.0;
      tools::AddObservation(m, Terms(std::log(dp), te), UnitCapacity(R, te, dp));
    }
  return tools::SolveNormalEquations(m);
}

double Evaluate(const std::array<double, NumTerms>& a, double x, double t) {
  const std::array<double, NumTerms> f = Terms(x, t);
  double q = 0.0;
  for (int i = 0; i < NumTerms; ++i)
    q += a[i] * f[i];
  return q;
}

std::string Number(double Value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", Value);
  return text;
}

int Run(const std::filesystem::path& OutFile, const std::string& ProgramFolder) {
  SetProgramFolder(ProgramFolder);
  TRefrigWrapperList service;
  if (!service.AserepEquations().Loaded()) {
    std::fprintf(stderr, "No property library %s in %s\n", AserepLibraryFileName, ProgramFolder.c_str());
    return 1;
  }
  std::ofstream out(OutFile, std::ios::binary);
  out << "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm_1,NS_inch_1,ID_1,NS_mm_2,NS_inch_2,ID_2,"
         "MaxOpeningDP,MaxP,MaxT,MinT,LPR_fac,DPR_fac,SubTypeID,Refrigerant,OrificeSize,Range,OrificeType,"
         "BalancedPort,BiflowOption,OpeningSuperheat,NominalSubCooling,MinCapPct,Equation";
  for (int i = 0; i <= 10; ++i)
    out << ",A" << i;
  out << "\n";
  std::printf("family           refrigerant  largest fit error over the range (%% of the model)  first and last orifice at -10 degC / 8 bar\n");
  for (const TFamily& family : Families())
    for (const char* refrigerant : family.Refrigerants) {
      TRefrigWrapperHandle wrapper = service.CreateRefrigerantWrapper();
      wrapper->SetRNumber(refrigerant);
      const std::array<double, NumTerms> unit = Fit(*wrapper);
      double worst = 0.0;
      for (double te = TeMinC; te <= TeMaxC + 1e-9; te += 2.5)
        for (double dp = DPMinBar; dp <= DPMaxBar + 1e-9; dp += 0.5) {
          const double model = UnitCapacity(*wrapper, te, dp);
          worst = std::max(worst, std::fabs(Evaluate(unit, std::log(dp), te) / model - 1.0));
        }
      for (const TBody& body : family.Bodies)
        for (const TOrifice& orifice : body.Orifices) {
          const double area = std::numbers::pi / 4.0 * std::pow(orifice.DiameterMm / 1000.0, 2);
          out << family.Prefix << "-" << orifice.Size << "-" << refrigerant << "-N," << family.Name << ",0402,"
              << body.Columns << "," << family.Prefix << "," << refrigerant << "," << orifice.Size
              << ",N,Insert,No,No," << Number(OpeningSuperheatK) << "," << Number(NominalSubcoolingK) << ",10,1";
          for (int i = 0; i < NumTerms; ++i)
            out << "," << Number(unit[i] * area);
          out << ",0\n";
        }
      const auto capacityOf = [&](const TOrifice& Orifice) {
        return UnitCapacity(*wrapper, -10.0, 8.0) * std::numbers::pi / 4.0 * std::pow(Orifice.DiameterMm / 1000.0, 2);
      };
      std::printf("%-16s %-11s  %.2f %%  %.2f kW, largest %.1f kW\n", family.Name, refrigerant, 100.0 * worst,
                  capacityOf(family.Bodies.front().Orifices.front()), capacityOf(family.Bodies.back().Orifices.back()));
    }
  return out.good() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: txv_fit_generator <TableTXV.csv to write>\n");
    return 2;
  }
  return Run(argv[1], FP_GENERATOR_PROGRAM_DIR);
}
