// Writes the sample compressors and condensing units of the compressor database
// (data/CCPerformanceDB/Coefficients.csv, Limits.csv, Compressors.csv, CondensingUnits.csv) from a
// simple physical compressor model on the property library; tools/generate_compressor_fits builds
// and runs it. The output is committed and reproduced byte for byte by running it again.
//
// The model of one compressor at one speed, rated with 10 K superheat and no subcooling:
//   suction gas at Te (dew) + 10 K; mass flow m = eta_v Vs n / v_suc with the volumetric
//   efficiency eta_v = 1 - c (pi^(1/1.1) - 1) of a clearance c at pressure ratio pi;
//   isentropic efficiency eta_is = eta_max - 0.12 ln(pi / pi_opt)^2; motor efficiency eta_m;
//   power W = m (h_is - h_suc) / (eta_is eta_m); capacity Q = m (h_suc - h_liq(Tc));
//   discharge enthalpy h_suc + (h_is - h_suc) / eta_is less 5 % of the compression work lost to
//   the shell; current W / (U sqrt(phases) cos phi).
// Each group is fitted as the 10-coefficient polynomial of Te and Tc (degC) by least squares over
// the envelope; the fit must reproduce the capacity within 1 % everywhere in the envelope. Over a
// wide envelope, where the capacity spans a factor of five and more, the current, mass flow, power
// and capacity are fitted by their relative error: plain least squares would spend the fit on the
// large figures of the warm end and miss the small ones of the cold end.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fit_common/NormalEquations.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "properties/UPhysicalUnits.h"

using namespace fp;

namespace {

// The swept volumes (cm3) of the wide-range units for North America: from the smallest chill room
// of the cold-room wizard (about 2 kW at +3 degC) to its freezer rooms (about 4 kW at -32 degC).
constexpr int WideRangeUnitCm3[] = {11, 14, 17, 22, 28, 36, 46, 58, 74, 94};
// The name of a wide-range unit's polynomial set.
std::string WideRangeUnitSet(const std::string& Refrigerant, int Cm3) {
  return "CU " + Refrigerant + " U " + std::to_string(Cm3) + " 60Hz";
}
// The swept volumes (cm3) of the R404A low-temperature units for North America.
constexpr int R404ALowTemperatureUnitCm3[] = {35, 45, 55, 70, 90};

constexpr double RatingSuperheatK = 10.0;
// The highest discharge temperature (degC) of a single-stage ammonia piston machine.
constexpr double SingleStageAmmoniaDischargeMax = 135.0;
constexpr std::size_t NumTerms = 10;
using TCoefficients = std::array<double, NumTerms>;

// An envelope: outer rectangle, optional F curve (largest Tc by Te), and for condensing units the
// ambient limits instead of Tc.
struct TEnvelope {
  const char* Refrigerant;
  const char* Name;
  double TeMin, TeMax, TcMin, TcMax;
  std::vector<std::array<double, 2>> FCurve;  // (Te, Tc max), rising Te
  std::vector<std::array<double, 2>> KCurve;  // two points, rising: the low-pressure-ratio corner
  std::vector<std::array<double, 2>> HCurve;  // largest Tc at high superheat
  bool CondUnit = false;
  double TaMin = 0.0, TaMax = 0.0;
  int Mode = -2;
  int DLLF = -2;
  bool RelativeFit = false;
};

// Largest condensing temperature of the envelope at Te.
double TcMaxAt(const TEnvelope& E, double Te) {
  if (E.FCurve.empty())
    return E.TcMax;
  const auto& f = E.FCurve;
  if (Te <= f.front()[0])
    return f.front()[1];
  for (std::size_t i = 1; i < f.size(); ++i)
    if (Te <= f[i][0])
      return f[i - 1][1] + (f[i][1] - f[i - 1][1]) * (Te - f[i - 1][0]) / (f[i][0] - f[i - 1][0]);
  return f.back()[1];
}

// Smallest condensing temperature of the envelope at Te: a K curve rises from its first point, and
// the corner below it, where the pressure ratio is too low, lies outside (the envelope warns there
// with "Pressure ratio too low").
double TcMinAt(const TEnvelope& E, double Te) {
  if (E.KCurve.size() != 2)
    return E.TcMin;
  const auto& k = E.KCurve;
  if (Te <= k[0][0])
    return E.TcMin;
  return std::max(E.TcMin, k[0][1] + (k[1][1] - k[0][1]) * (Te - k[0][0]) / (k[1][0] - k[0][0]));
}

// The compressor at one speed.
struct TMachine {
  double SweptVolume;  // m3 per revolution
  double Speed;        // rpm
  double Clearance;
  double EtaMax;
  double PiOpt;
  double EtaMotor;
  double Voltage;
  int Phases;
  bool Reciprocating = false;
  // Share of the compression work that water-cooled heads take from the gas (open industrial
  // machines), besides the 5 % every machine loses through its shell.
  double HeadCooling = 0.0;
  // Oil injected into the compression (a screw) takes most of its heat: the gas leaves near the
  // temperature of the oil, which the oil cooler holds 10 K above condensing.
  bool OilInjected = false;
};

struct TPoint {
  double Q, W, I, M, TDisc, TInt;
};

std::optional<TPoint> Model(TRefrigWrapper& R, const TMachine& C, double TeC, double TcC, bool Economizer,
                            bool LiquidInjection) {
  const double te = TeC + ZeroCelsius, tc = TcC + ZeroCelsius;
  const double pe = R.PDewT(te), pc = R.PDewT(tc);
  const double tSuc = te + RatingSuperheatK;
  const double hSuc = R.HTP(tSuc, pe), sSuc = R.STP(tSuc, pe), vSuc = R.VTP(tSuc, pe, 1);
  const double hIs = R.HTP(R.TPS(pc, sSuc), pc);
  const double hLiq = R.HBubT(R.TBubP(pc));
  if (!std::isfinite(hSuc + sSuc + vSuc + hIs + hLiq))
    return std::nullopt;
  const double pi = pc / pe;
  const double etaV = 1.0 - C.Clearance * (std::pow(pi, 1.0 / 1.1) - 1.0);
  const double etaIs = C.EtaMax - 0.12 * std::pow(std::log(pi / C.PiOpt), 2);
  if (etaV < 0.2 || etaIs < 0.2)
    return std::nullopt;
  double m = etaV * C.SweptVolume * C.Speed / 60.0 / vSuc;
  const double work = (hIs - hSuc) / etaIs;
  TPoint p{};
  p.Q = m * (hSuc - hLiq);
  p.W = m * work / C.EtaMotor;
  double hDisc = hSuc + (0.95 - C.HeadCooling) * work;
  // Intermediate saturation at the geometric mean pressure.
  const double pInt = std::sqrt(pe * pc);
  p.TInt = R.TDewP(pInt) - ZeroCelsius;
  if (Economizer) {
    // The liquid is subcooled to the intermediate saturation by vapour injected at that pressure:
    // more capacity from the same suction flow, more power for the injected flow.
    const double hLiqEco = R.HBubT(R.TBubP(pInt) + 5.0);
    const double injected = m * (hLiq - hLiqEco) / (R.HDewP(pInt) - hLiq);
    p.Q = m * (hSuc - hLiqEco);
    p.W += injected * (hIs - R.HDewP(pInt)) / etaIs / C.EtaMotor;
    m += injected;
  }
  if (LiquidInjection) {
    // Liquid injected into the compression takes 30 % of the superheat of the discharge gas.
    const double hDew = R.HDewP(pc);
    const double injected = 0.3 * m * std::max(0.0, hDisc - hDew) / (hDew - hLiq);
    hDisc -= 0.3 * std::max(0.0, hDisc - hDew);
    p.W *= 1.02;
    m += injected;
  }
  p.M = m;
  p.TDisc = R.TPH(pc, hDisc) - ZeroCelsius;
  if (C.OilInjected) {
    const double oil = TcC + 10.0;
    p.TDisc = oil + 0.15 * (p.TDisc - oil);
  }
  p.I = p.W / (C.Voltage * std::sqrt(static_cast<double>(C.Phases)) * 0.85);
  if (!std::isfinite(p.Q + p.W + p.TDisc + p.TInt))
    return std::nullopt;
  return p;
}

TCoefficients Terms(double te, double tc) {
  return {1.0, te, tc, te * te, te * tc, tc * tc, te * te * te, te * te * tc, te * tc * tc, tc * tc * tc};
}

double Evaluate(const TCoefficients& c, double te, double tc) {
  const TCoefficients f = Terms(te, tc);
  double v = 0.0;
  for (std::size_t i = 0; i < NumTerms; ++i)
    v += c[i] * f[i];
  return v;
}

// The grid points of the envelope (1 K apart) at which the fit is made and checked; condensing
// units are rated at condensing temperatures from 5 K above their lowest ambient to 15 K above
// their highest. A wide envelope reaches evaporating temperatures close to those condensing
// temperatures: there a unit condenses at least 10 K above its evaporation (the points below,
// at pressure ratios near one, would weigh a relative fit with a power near nothing).
std::vector<std::array<double, 2>> EnvelopePoints(const TEnvelope& E) {
  std::vector<std::array<double, 2>> points;
  const double tcMin = E.CondUnit ? E.TaMin + 5.0 : E.TcMin;
  for (double te = E.TeMin; te <= E.TeMax + 1e-9; te += 1.0)
    for (double tc = tcMin; tc <= (E.CondUnit ? E.TaMax + 15.0 : TcMaxAt(E, te)) + 1e-9; tc += 1.0)
      if ((E.CondUnit || tc >= TcMinAt(E, te)) && !(E.RelativeFit && tc < te + 10.0))
        points.push_back({te, tc});
  return points;
}

TCoefficients Fit(const std::vector<std::array<double, 2>>& Points, const std::vector<double>& Values,
                  bool Relative = false) {
  // Scaled terms keep the normal equations well conditioned.
  tools::TNormalEquations<NumTerms> m{};
  for (std::size_t k = 0; k < Points.size(); ++k) {
    // Each observation weighed by its own size gives the least relative error.
    const double weight = Relative ? 1.0 / std::fabs(Values[k]) : 1.0;
    TCoefficients terms = Terms(Points[k][0] / 50.0, Points[k][1] / 50.0);
    for (double& t : terms)
      t *= weight;
    tools::AddObservation(m, terms, Values[k] * weight);
  }
  const TCoefficients scaled = tools::SolveNormalEquations(m);
  // Back to unscaled Te and Tc: a term Te^i Tc^j carries 50^-(i+j).
  constexpr std::array<int, NumTerms> degree{0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
  TCoefficients a{};
  for (std::size_t r = 0; r < NumTerms; ++r)
    a[r] = scaled[r] / std::pow(50.0, degree[r]);
  return a;
}

std::string Number(double Value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", Value);
  return text;
}

// A CSV cell holding a comma text of links: quoted, inner quotes doubled.
std::string LinkCell(const std::vector<std::string>& Links) {
  std::string text;
  for (const std::string& link : Links)
    text += (text.empty() ? "" : ",") + std::string("\"\"") + link + "\"\"";
  return "\"" + text + "\"";
}

// One polynomial set to write.
struct TSet {
  int Sequence;
  std::string Name;
  const TEnvelope* Envelope;
  TMachine Machine;
  int Frequency;
  bool Economizer = false;
  bool LiquidInjection = false;
  bool Heating = false;
};

struct TProduct {
  std::string Model;
  std::string Description;
  int Type;  // 0 reciprocating, 1 scroll
  std::string Family;  // the kind shown to the user where the type's own name does not say it
  std::string Refrigerant;
  int Freq;
  int DLLP;
  int Control;  // 0 fixed, 1 variable, 2 selectable
  int Config;   // 1 single, 2 tandem
  std::vector<std::string> Main, Add, Eco, LI;
  bool Heating = false;
  bool Active = true;
  std::string Countries = "All";
  std::string CodeNumbers;
  bool NeedPassword = false;
  std::string User, Password;
  int Applications;
  // Condensing units only.
  bool CondUnit = false;
  std::string CompressorModel, Range, Version;
  int NumFans = 1, FanPhases = 1;
  double FanPower = 0.0, FanCurrent = 0.0, UA = 0.0;
  std::string Regions;
};

// A single-stage machine runs up to a pressure ratio and a discharge temperature (degC): at each
// evaporating temperature of Tes the highest whole condensing temperature within both, at most
// TcMax; these points make the F curve of its envelope.
std::vector<std::array<double, 2>> SingleStageLimit(TRefrigWrapperList& Service, const char* Refrigerant,
                                                    const TMachine& M, const std::vector<double>& Tes, double TcMin,
                                                    double TcMax, double PiMax, double TDiscMax) {
  TRefrigWrapperHandle wrapper = Service.CreateRefrigerantWrapper();
  wrapper->SetRNumber(Refrigerant);
  std::vector<std::array<double, 2>> curve;
  for (double te : Tes) {
    const double pe = wrapper->PDewT(te + ZeroCelsius);
    for (double tc = TcMax; tc >= TcMin; tc -= 1.0) {
      const std::optional<TPoint> p = Model(*wrapper, M, te, tc, false, false);
      if (p && wrapper->PDewT(tc + ZeroCelsius) / pe <= PiMax && p->TDisc <= TDiscMax) {
        curve.push_back({te, tc});
        break;
      }
    }
  }
  return curve;
}

class TGenerator {
public:
  explicit TGenerator(TRefrigWrapperList& Service) : FService(Service) {}

  // Fits every group of the set over its envelope and checks the capacity; false when the fit
  // misses the model by 1 % or more somewhere.
  bool AddSet(const TSet& S) {
    TRefrigWrapperHandle wrapper = FService.CreateRefrigerantWrapper();
    wrapper->SetRNumber(S.Envelope->Refrigerant);
    const std::vector<std::array<double, 2>> grid = EnvelopePoints(*S.Envelope);
    std::vector<std::array<double, 2>> points;
    std::array<std::vector<double>, 6> values;
    for (const auto& p : grid) {
      const std::optional<TPoint> r = Model(*wrapper, S.Machine, p[0], p[1], S.Economizer, S.LiquidInjection);
      if (!r) {
        std::fprintf(stderr, "%s: no model point at Te %g, Tc %g\n", S.Name.c_str(), p[0], p[1]);
        return false;
      }
      points.push_back(p);
      values[0].push_back(r->I);
      values[1].push_back(r->TInt);
      values[2].push_back(r->M);
      values[3].push_back(r->W);
      // A heating set gives the heating capacity: what the evaporator takes plus the power.
      values[4].push_back(S.Heating ? r->Q + r->W : r->Q);
      values[5].push_back(r->TDisc);
    }
    std::array<TCoefficients, 6> fits;
    // The temperatures (intermediate and discharge, degC) pass through zero or lie near it.
    for (std::size_t g = 0; g < 6; ++g)
      fits[g] = Fit(points, values[g], S.Envelope->RelativeFit && g != 1 && g != 5);
    double worst = 0.0;
    for (std::size_t k = 0; k < points.size(); ++k)
      worst = std::max(worst, std::fabs(Evaluate(fits[4], points[k][0], points[k][1]) / values[4][k] - 1.0));
    // The hottest discharge the fitted polynomial gives inside the envelope.
    double hottest = -1e9;
    for (const auto& p : points)
      hottest = std::max(hottest, Evaluate(fits[5], p[0], p[1]));
    std::printf("%-24s %-6s %4zu points  largest capacity error %.3f %%  discharge up to %.1f degC\n", S.Name.c_str(),
                S.Envelope->Refrigerant, points.size(), 100.0 * worst, hottest);
    if (!(worst < 0.01))
      return false;
    // A single-stage ammonia piston machine stays within its discharge limit (a degree for the fit).
    if (S.Machine.HeadCooling > 0.0 && !(hottest <= SingleStageAmmoniaDischargeMax + 1.0)) {
      std::fprintf(stderr, "%s: discharge %.1f degC above %.0f degC\n", S.Name.c_str(), hottest,
                   SingleStageAmmoniaDischargeMax);
      return false;
    }
    FCoefficients += std::string(S.Name) + ",Sample,," + (S.Machine.Speed > 0 ? "Motor" : "") + "," +
                     S.Envelope->Refrigerant + "," + std::to_string(S.Frequency) + ",EN 12900," +
                     Number(S.Machine.Speed) + ",,0,10,0";
    for (std::size_t g = 0; g < 6; ++g) {
      const bool present = g != 1 || S.Economizer;
      for (std::size_t i = 0; i < NumTerms; ++i)
        FCoefficients += "," + (present ? Number(fits[g][i]) : std::string("0"));
    }
    // Sound power level at the rating point, dB(A): 12 dB more per decade of swept flow (m3/h),
    // a reciprocating machine 3 dB above a scroll; the pressure level at 1 m in a free field over a
    // reflecting plane lies 10 lg(2 pi) = 8 dB below it.
    const double sweptFlow = S.Machine.SweptVolume * S.Machine.Speed * 60.0;
    const double soundPower = std::round(58.0 + 12.0 * std::log10(sweptFlow) + (S.Machine.Reciprocating ? 3.0 : 0.0));
    FCoefficients += ",1," + Number(soundPower) + "," + Number(soundPower - 8.0) + "," + std::to_string(S.Sequence) + "\n";
    return true;
  }

  void AddEnvelope(const TEnvelope& E) {
    auto cell = [](double v) { return Number(v); };
    std::string row = std::string(E.Refrigerant) + "," + E.Name + ",,0,0,0,10,30,20,2,0,10,30,0,";
    // The inner rectangle warns 2 K inside the outer one.
    if (E.CondUnit)
      row += cell(E.TeMin) + ",," + cell(E.TeMax) + ",," + cell(E.TeMin + 2) + ",," + cell(E.TeMax - 2) + ",,";
    else
      row += cell(E.TeMin) + "," + cell(E.TcMin) + "," + cell(E.TeMax) + "," + cell(E.TcMax) + "," +
             cell(E.TeMin + 2) + "," + cell(E.TcMin + 2) + "," + cell(E.TeMax - 2) + "," + cell(E.TcMax - 2) + ",";
    auto points = [&](const std::vector<std::array<double, 2>>& P, std::size_t N) {
      for (std::size_t i = 0; i < N; ++i)
        row += i < P.size() ? cell(P[i][0]) + "," + cell(P[i][1]) + "," : std::string(",,");
    };
    points(E.KCurve, 2);
    points(E.FCurve, 7);
    points(E.HCurve, 5);
    row += (E.Mode == -2 ? std::string() : std::to_string(E.Mode)) + "," +
           (E.DLLF == -2 ? std::string() : std::to_string(E.DLLF)) + ",,";
    if (E.CondUnit)
      row += "1," + cell(E.TaMin) + "," + cell(E.TaMax) + "," + cell(E.TaMin - 5) + "," + cell(E.TaMax + 3) + ",0";
    else
      row += "1,,,,,0";
    FLimits += row + "\n";
  }

  void AddProduct(const TProduct& P) {
    const std::string family = !P.Family.empty() ? P.Family
                               : P.CondUnit      ? "Condensing unit"
                               : P.Type == 1     ? "Scroll"
                                                 : "Reciprocating";
    std::string row = P.Model + "," + family +
                      "," + P.Description + "," + std::to_string(P.Type) + ",Sample," + P.Refrigerant + "," +
                      std::to_string(P.Freq) + "," + std::to_string(P.DLLP) + "," + std::to_string(P.Control) + "," +
                      std::to_string(P.Config) + "," + LinkCell(P.Main) + ",";
    std::string add;
    for (const std::string& link : P.Add)
      add += (add.empty() ? "" : ",") + std::string("\"\"\"\"\"\"") + link + "\"\"\"\"\"\"";
    row += (add.empty() ? std::string() : "\"" + add + "\"") + "," + (P.Eco.empty() ? "" : LinkCell(P.Eco)) + "," +
           (P.LI.empty() ? "" : LinkCell(P.LI)) + "," + (P.Heating ? "1" : "0") + ",1,1,1,1,1,1," +
           (P.Active ? "1" : "0") + ",\"" + P.Countries + "\"," + P.CodeNumbers + "," + (P.NeedPassword ? "1" : "0") +
           ",\"" + P.User + "\",\"" + P.Password + "\"," + std::to_string(P.Applications);
    if (P.CondUnit) {
      row += "," + P.CompressorModel + "," + P.Range + "," + P.Version + "," + std::to_string(P.NumFans) + "," +
             std::to_string(P.FanPhases) + "," + Number(P.FanPower) + "," + Number(P.FanCurrent) + "," +
             Number(P.UA) + ",\"" + P.Regions + "\"";
      FUnits += row + "\n";
    } else {
      row += std::string(",") + (P.Eco.empty() ? "0" : "1") + "," + (P.LI.empty() ? "0" : "1");
      FCompressors += row + "\n";
    }
  }

  bool Write(const std::filesystem::path& Folder) const {
    std::string coefficients = "Coefficient,Coef_group,Coef_name,Drive,Refrigerant,Frequency,Norm,Speed,Asercom,"
                               "Rgt_base,Sh_base,Sc_base";
    for (char g : std::string("AIMPQT"))
      for (std::size_t i = 0; i < NumTerms; ++i)
        coefficients += std::string(",") + g + std::to_string(i);
    coefficients += ",Version,Sound1,Sound2,Mdm_coef_sequence\n";
    std::string limits = "Refrigerant,Application,Range,SettingLP,SettingHP,SettingPD,ScMax,ShMax,RgtMax,ShTol,"
                         "ScTol,ShF,ShH,RgtH,TeLow,TcLow,TeHigh,TcHigh,TeMin,TcMin,TeMax,TcMax,K1e,K1c,K2e,K2c";
    for (int i = 0; i < 7; ++i)
      limits += ",F" + std::to_string(i) + "e,F" + std::to_string(i) + "c";
    for (int i = 0; i < 5; ++i)
      limits += ",H" + std::to_string(i) + "e,H" + std::to_string(i) + "c";
    limits += ",Mode,DLLF,DLLR,HR,TAMIN,TAMAX,TALOW,TAHIGH,MAXEMB\n";
    const std::string product = "Model_Number,Type,Descriptive_text,CompressorType,BrandName,Refrigerant,Freq,DLLP,"
                                "CapacityControl,Configuration,MainCoefficient,AddCoefficient,EcoCoefficient,"
                                "LICoefficient,HeatingPoly,A_corr,I_corr,M_corr,P_corr,Q_corr,T_corr,"
                                "Frostplanner_filter,Countries,CodeNumbers,NeedPassword,User,Password,Applications";
    return WriteFile(Folder / "Coefficients.csv", coefficients + FCoefficients) &&
           WriteFile(Folder / "Limits.csv", limits + FLimits) &&
           WriteFile(Folder / "Compressors.csv", product + ",Economizer,LiquidInjection\n" + FCompressors) &&
           WriteFile(Folder / "CondensingUnits.csv",
                     product + ",CompressorModel,ProductRange,ProductVersion,NumFans,FanPhases,FanPower,FanCurrent,"
                               "UAValue,Regions\n" +
                         FUnits);
  }

private:
  static bool WriteFile(const std::filesystem::path& File, const std::string& Text) {
    std::ofstream out(File, std::ios::binary);
    out << Text;
    return out.good();
  }

  TRefrigWrapperList& FService;
  std::string FCoefficients, FLimits, FCompressors, FUnits;
};

// The sample: envelopes, then the polynomial sets each fitted over its envelope, then the
// products that link them.
int Run(const std::filesystem::path& Folder, const std::string& ProgramFolder) {
  SetProgramFolder(ProgramFolder);
  TRefrigWrapperList service;
  if (!service.AserepEquations().Loaded()) {
    std::fprintf(stderr, "No property library %s in %s\n", AserepLibraryFileName, ProgramFolder.c_str());
    return 1;
  }
  // Envelopes (Te and Tc in degC). F curves bound the condensing temperature at 10 K superheat,
  // H curves at 30 K, K curves mark the low-pressure-ratio corner with a warning.
  // An open industrial compressor: less clearance, better valves and a larger motor than a
  // semi-hermetic one; its water-cooled heads and oil cooler take about a fifth of the
  // compression work, no more than its losses: the gas still leaves above the isentropic
  // temperature.
  auto openRecip = [](double Cm3, double Rpm = 1450, double Volt = 400) {
    return TMachine{Cm3 * 1e-6, Rpm, 0.04, 0.72, 3.5, 0.93, Volt, 3, true, 0.22};
  };
  // A single-stage ammonia piston machine ends where its pressure ratio reaches 8.5 (valve and
  // bearing loads, falling volumetric efficiency) or its discharge reaches 135 degC (the oil
  // cokes on the valves above); with ammonia the discharge comes first. Colder duties go to the
  // oil-injected screws below.
  const std::vector<std::array<double, 2>> ammoniaPistonLimit = SingleStageLimit(
      service, "R717", openRecip(1000), {-30, -25, -20, -15, -10, -5, 0}, 20, 50, 8.5, SingleStageAmmoniaDischargeMax);
  if (ammoniaPistonLimit.size() < 2) {
    std::fprintf(stderr, "The ammonia pistons have no envelope within their limits\n");
    return 1;
  }
  const std::vector<TEnvelope> envelopes{
      {"R404A", "MT", -30, 10, 25, 60, {{-30, 45}, {-20, 55}, {-10, 60}, {10, 60}}, {{0, 27}, {10, 35}},
       {{-30, 40}, {-10, 55}, {10, 55}}},
      {"R404A", "LT", -40, -10, 15, 55, {{-40, 45}, {-30, 55}, {-10, 55}}, {}, {}},
      {"R448A", "LT", -40, -15, 15, 50, {{-40, 40}, {-30, 50}, {-15, 50}}, {}, {}},
      {"R449A", "MT", -25, 5, 15, 55, {{-25, 45}, {-15, 55}, {5, 55}}, {}, {}},
      {"R410A", "AC", -10, 15, 25, 63, {{-10, 55}, {0, 63}, {15, 63}}, {}, {}},
      {"R407C", "AC", -10, 12, 25, 60, {}, {}, {}},
      {"R134a", "MT", -25, 10, 20, 60, {{-25, 50}, {-10, 60}, {10, 60}}, {}, {}},
      {"R290", "MT", -25, 10, 20, 55, {{-25, 45}, {-15, 55}, {10, 55}}, {}, {}},
      {"R744", "LT", -45, -20, -15, 5, {{-45, -5}, {-35, 5}, {-20, 5}}, {}, {}},
      {"R410A", "VS-30", -5, 15, 25, 50, {}, {}, {}},
      {"R410A", "VS-50", -10, 15, 25, 58, {{-10, 50}, {0, 58}, {15, 58}}, {}, {}},
      {"R410A", "VS-75", -10, 15, 25, 63, {{-10, 55}, {0, 63}, {15, 63}}, {}, {}},
      {"R410A", "VS-100", -10, 12, 25, 60, {{-10, 52}, {0, 60}, {12, 60}}, {}, {}},
      {"R290", "DC-2000", -25, 5, 25, 50, {}, {}, {}},
      {"R290", "DC-3000", -25, 10, 25, 55, {{-25, 45}, {-15, 55}, {10, 55}}, {}, {}},
      {"R290", "DC-4500", -20, 10, 25, 55, {{-20, 48}, {-10, 55}, {10, 55}}, {}, {}},
      {"R290", "HP", -20, 15, 25, 65, {{-20, 50}, {-10, 60}, {0, 65}, {15, 65}}, {}, {}},
      {"R404A", "CU-MT", -20, 5, 0, 0, {}, {}, {}, true, 10, 43},
      {"R134a", "CU-MT", -15, 10, 0, 0, {}, {}, {}, true, 10, 43},
      // A variable-speed reciprocating compressor: the motor cools less at low speed (lower Tc
      // limit), and runs hotter at high speed (an H curve at 30 K superheat).
      {"R134a", "VR-30", -20, 10, 20, 50, {{-20, 42}, {-10, 50}, {10, 50}}, {}, {}},
      {"R134a", "VR-50", -25, 10, 20, 60, {{-25, 50}, {-10, 60}, {10, 60}}, {}, {}},
      {"R134a", "VR-70", -20, 12, 20, 60, {{-20, 52}, {-5, 60}, {12, 60}}, {}, {{-20, 45}, {-5, 55}, {12, 55}}},
      // A universal condensing unit, and the low-temperature units down to -38 degC: rated
      // without a warning at the low-temperature point of -35 degC.
      {"R404A", "CU-U", -38, -8, 0, 0, {}, {}, {}, true, 10, 43},
      {"R449A", "CU-LT2", -38, -15, 0, 0, {}, {}, {}, true, 10, 43},
      // Housed units for North America are rated by the walk-in energy factor down to 35 degF
      // (1.7 degC) outdoors: they run from 0 degC ambient (-5 degC with a warning).
      {"R404A", "CU-MT-US", -20, 5, 0, 0, {}, {}, {}, true, 0, 43},
      {"R449A", "CU-LT-US", -38, -15, 0, 0, {}, {}, {}, true, 0, 43},
      // Open ammonia piston compressors of industrial plants, single stage (the limit above),
      // from the coldest evaporation the limit leaves at 20 degC condensing.
      {"R717", "MT-R", ammoniaPistonLimit.front()[0], 0, 20, 50, ammoniaPistonLimit, {}, {}},
      // Semi-hermetic reciprocating compressors of medium-temperature packs.
      {"R404A", "MT-R", -25, 10, 25, 55, {{-25, 45}, {-15, 55}, {10, 55}}, {}, {}},
      {"R448A", "MT-R", -25, 10, 25, 55, {{-25, 45}, {-15, 55}, {10, 55}}, {}, {}},
      {"R449A", "MT-R", -25, 10, 25, 55, {{-25, 45}, {-15, 55}, {10, 55}}, {}, {}},
      {"R1270", "MT", -25, 10, 20, 55, {{-25, 45}, {-15, 55}, {10, 55}}, {}, {}},
      // Chill-room units with the lower-GWP refrigerants.
      {"R449A", "CU-MT", -20, 5, 0, 0, {}, {}, {}, true, 10, 43},
      {"R290", "CU-MT", -20, 5, 0, 0, {}, {}, {}, true, 10, 43},
      // Low-temperature scrolls of R449A, and propane units for small freezer rooms.
      {"R449A", "LT", -40, -15, 15, 50, {{-40, 40}, {-30, 50}, {-15, 50}}, {}, {}},
      {"R290", "CU-LT2", -38, -15, 0, 0, {}, {}, {}, true, 10, 43},
      // Oil-injected ammonia screws: the oil holds the discharge near 70-90 degC, so that one
      // stage reaches a cold store's -35/35 degC (pressure ratio 14.5) and below.
      {"R717", "SC", -40, 0, 20, 50, {{-40, 38}, {-35, 44}, {-25, 50}, {0, 50}}, {}, {}},
      // Wide-range units for North America, from freezer rooms to chill rooms of +10 degC (R449A
      // and propane), and R404A units for freezer rooms there: from 0 degC ambient as the other
      // American units.
      {"R449A", "CU-U-US", -37, 7, 0, 0, {}, {}, {}, true, 0, 43, -2, -2, true},
      {"R290", "CU-U-US", -37, 7, 0, 0, {}, {}, {}, true, 0, 43, -2, -2, true},
      {"R404A", "CU-LT-US", -38, -15, 0, 0, {}, {}, {}, true, 0, 43},
  };
  auto envelope = [&](const char* Refrigerant, const char* Name) -> const TEnvelope* {
    for (const TEnvelope& e : envelopes)
      if (std::string(e.Refrigerant) == Refrigerant && std::string(e.Name) == Name)
        return &e;
    return nullptr;
  };
  TGenerator g(service);
  for (const TEnvelope& e : envelopes)
    g.AddEnvelope(e);

  // Machines: swept volume (m3/rev), speed, clearance, best isentropic efficiency and its
  // pressure ratio, motor efficiency, voltage, phases.
  auto scroll = [](double Cm3, double Rpm, double Volt = 400, int Phases = 3) {
    return TMachine{Cm3 * 1e-6, Rpm, 0.02, 0.68, 3.0, 0.90, Volt, Phases};
  };
  // A low-temperature scroll is built for the higher pressure ratios it works at.
  auto ltScroll = [](double Cm3, double Rpm) { return TMachine{Cm3 * 1e-6, Rpm, 0.02, 0.68, 5.0, 0.90, 400, 3}; };
  auto ltScrollAt = [](double Cm3, double Rpm, double Volt) {
    return TMachine{Cm3 * 1e-6, Rpm, 0.02, 0.68, 5.0, 0.90, Volt, 3};
  };
  auto recip = [](double Cm3, double Rpm, double Volt = 400, int Phases = 3) {
    return TMachine{Cm3 * 1e-6, Rpm, 0.045, 0.66, 3.5, 0.86, Volt, Phases, true};
  };
  struct TLinkedSet {
    TSet Set;
    std::string Link;
  };
  std::vector<TLinkedSet> sets;
  int sequence = 0;
  auto set = [&](const std::string& Name, const char* Refrigerant, const char* Env, const TMachine& M, int Freq,
                 bool Eco = false, bool LI = false, bool Heating = false) {
    const TEnvelope* e = envelope(Refrigerant, Env);
    sets.push_back({TSet{++sequence, Name, e, M, Freq, Eco, LI, Heating},
                    std::to_string(sequence + 0) + ";" + Refrigerant + "," + Env});
    return sets.back().Link;
  };
  const std::string smt20 = set("SMT-20", "R404A", "MT", scroll(20, 2900), 50);
  const std::string smt80 = set("SMT-80", "R404A", "MT", scroll(80, 2900), 50);
  const std::string smt80_60 = set("SMT-80 60Hz", "R404A", "MT", scroll(80, 3500, 460), 60);
  const std::string smt200 = set("SMT-200", "R404A", "MT", scroll(200, 2900), 50);
  const std::string smt15 = set("SMT-15", "R404A", "MT", scroll(15, 2900), 50);
  const std::string smt120 = set("SMT-120", "R404A", "MT", scroll(120, 2900), 50);
  const std::string slt60 = set("SLT-60", "R448A", "LT", scroll(60, 2900), 50);
  const std::string sle = set("SLE-90", "R404A", "LT", scroll(90, 2900), 50);
  const std::string sleEco = set("SLE-90 Eco", "R404A", "LT", scroll(90, 2900), 50, true);
  const std::string sll = set("SLL-70", "R404A", "LT", scroll(70, 2900), 50);
  const std::string sllLI = set("SLL-70 LI", "R404A", "LT", scroll(70, 2900), 50, false, true);
  const std::string smt9 = set("SMT9-100", "R449A", "MT", scroll(100, 2900), 50);
  const std::string sac40 = set("SAC-40", "R410A", "AC", scroll(40, 2900, 230, 1), 50);
  const std::string sac120 = set("SAC-120", "R410A", "AC", scroll(120, 2900), 50);
  const std::string sac7 = set("SAC7-60", "R407C", "AC", scroll(60, 2900), 50);
  const std::string rmt4a = set("RMT4-50", "R134a", "MT", recip(50, 1450), 50);
  const std::string rmt4b = set("RMT4-150", "R134a", "MT", recip(150, 1450), 50);
  const std::string rmt2 = set("RMT2-25", "R290", "MT", recip(25, 2900, 230, 1), 50);
  const std::string rlt7 = set("RLT7-6", "R744", "LT", recip(6, 1450), 50);
  std::vector<std::string> vs;
  for (const auto& [env, hz] : std::vector<std::pair<const char*, int>>{{"VS-30", 30}, {"VS-50", 50}, {"VS-75", 75},
                                                                         {"VS-100", 100}})
    vs.push_back(set(std::string("SVS-30 ") + env, "R410A", env, scroll(30, 60.0 * hz), hz));
  std::vector<std::string> dc;
  for (const auto& [env, rpm] :
       std::vector<std::pair<const char*, double>>{{"DC-2000", 2000}, {"DC-3000", 3000}, {"DC-4500", 4500}})
    dc.push_back(set(std::string("SDC-8 ") + env, "R290", env, scroll(8, rpm, 48, 1), 0));
  const std::string shp = set("SHP-60", "R290", "HP", scroll(60, 2900), 50, false, false, true);
  const std::string cu404a = set("CU R404A 18", "R404A", "CU-MT", scroll(18, 2900, 230, 1), 50);
  const std::string cu404b = set("CU R404A 40", "R404A", "CU-MT", scroll(40, 2900), 50);
  const std::string cu404c = set("CU R404A 80", "R404A", "CU-MT", scroll(80, 2900), 50);
  const std::string cu449 = set("CU R449A 60", "R449A", "CU-LT2", ltScroll(60, 2900), 50);
  const std::string cu134 = set("CU R134a 30", "R134a", "CU-MT", recip(30, 2900, 230, 1), 50);
  std::vector<std::string> rvs;
  for (const auto& [env, hz] : std::vector<std::pair<const char*, int>>{{"VR-30", 30}, {"VR-50", 50}, {"VR-70", 70}})
    rvs.push_back(set(std::string("RVS-80 ") + env, "R134a", env, recip(80, 29.0 * hz), hz));
  const std::string cu404d = set("CU R404A 30", "R404A", "CU-MT", scroll(30, 2900, 230, 1), 50);
  std::vector<std::string> cuvs;
  for (int hz : {30, 50, 70})
    cuvs.push_back(set("CU R404A 60 " + std::to_string(hz) + "Hz", "R404A", "CU-MT", scroll(60, 60.0 * hz), hz));
  const std::string cu404u = set("CU R404A 100", "R404A", "CU-U", scroll(100, 2900), 50);
  const std::string cu449b = set("CU R449A 45", "R449A", "CU-LT2", ltScroll(45, 2900), 50);
  const std::string cu134w = set("CU R134a 45 60Hz", "R134a", "CU-MT", recip(45, 3500, 230, 1), 60);
  const std::string cu404e = set("CU R404A 24", "R404A", "CU-MT", scroll(24, 2900), 50);
  // The cold-room wizard's ranges: housed medium-temperature units of 14 to 60 cm3 and
  // low-temperature ones of 50 to 110 cm3 (scrolls built for the higher pressure ratios), so that
  // every room of its defaults, 1.3 to 6 kW, finds a unit within 0.98 to 1.3 times its load.
  // Single phase up to 18 cm3 (about 8 A), three phase above.
  std::map<std::string, std::string> cuSets;
  auto cuSet = [&](const std::string& Name, const char* Refrigerant, const char* Env, const TMachine& M, int Freq) {
    cuSets[Name] = set(Name, Refrigerant, Env, M, Freq);
  };
  for (int cm3 : {14, 18})
    cuSet("CU R404A " + std::to_string(cm3) + " 1~", "R404A", "CU-MT", scroll(cm3, 2900, 230, 1), 50);
  for (int cm3 : {20, 30, 35, 38, 48, 50, 60})
    cuSet("CU R404A " + std::to_string(cm3), "R404A", "CU-MT", scroll(cm3, 2900), 50);
  for (int cm3 : {50, 55, 60, 65, 85, 90, 110})
    cuSet("CU R449A LT " + std::to_string(cm3), "R449A", "CU-LT2", ltScroll(cm3, 2900), 50);
  // The same for 60 Hz (3500 rpm, 460 V three phase, 230 V single phase).
  for (int cm3 : {12, 16})
    cuSet("CU R404A " + std::to_string(cm3) + " 60Hz 1~", "R404A", "CU-MT-US", scroll(cm3, 3500, 230, 1), 60);
  for (int cm3 : {20, 25, 32, 40, 50})
    cuSet("CU R404A " + std::to_string(cm3) + " 60Hz", "R404A", "CU-MT-US", scroll(cm3, 3500, 460), 60);
  for (int cm3 : {45, 55, 70, 90})
    cuSet("CU R449A LT " + std::to_string(cm3) + " 60Hz", "R449A", "CU-LT-US", ltScrollAt(cm3, 3500, 460), 60);
  // Plants of 50 to 1000 kW: open ammonia compressors of 110 to 1760 m3/h at 1450 rpm (two to
  // sixteen cylinders), medium-temperature packs of R404A, R448A and R449A with semi-hermetic
  // compressors of 43 to 244 m3/h (about 20 to 100 kW at -10/45 degC), the low stage of CO2
  // cascades of 1 to 28 m3/h (about 2 to 50 kW at -35/-5 degC), propane and propylene machines.
  std::map<std::string, std::string> plantSets;
  auto plantSet = [&](const std::string& Name, const char* Refrigerant, const char* Env, const TMachine& M) {
    plantSets[Name] = set(Name, Refrigerant, Env, M, 50);
  };
  const int ammonia[] = {1260, 2530, 3790, 5060, 7590, 10100, 15200, 20200};
  for (int cm3 : ammonia)
    plantSet("RNH-" + std::to_string(cm3), "R717", "MT-R", openRecip(cm3));
  const int packs[] = {500, 700, 850, 1000, 1400, 2000, 2800};
  for (int cm3 : packs)
    plantSet("RMT8-" + std::to_string(cm3), "R448A", "MT-R", recip(cm3, 1450));
  for (int cm3 : {700, 1400, 2800}) {
    plantSet("RMT9-" + std::to_string(cm3), "R449A", "MT-R", recip(cm3, 1450));
    plantSet("RMT-" + std::to_string(cm3), "R404A", "MT-R", recip(cm3, 1450));
  }
  const int cascades[] = {12, 25, 50, 100, 200, 320};
  for (int cm3 : cascades)
    plantSet("RLT7-" + std::to_string(cm3), "R744", "LT", recip(cm3, 1450));
  for (int cm3 : {50, 100})
    plantSet("RMT2-" + std::to_string(cm3), "R290", "MT", recip(cm3, 2900));
  for (int cm3 : {30, 60})
    plantSet("RMT12-" + std::to_string(cm3), "R1270", "MT", recip(cm3, 2900));
  // Chill-room units: R449A in the housed and the open range, propane in the slim pack.
  for (int cm3 : {14, 18})
    cuSet("CU R449A MT " + std::to_string(cm3) + " 1~", "R449A", "CU-MT", scroll(cm3, 2900, 230, 1), 50);
  for (int cm3 : {30, 38, 48, 60})
    cuSet("CU R449A MT " + std::to_string(cm3), "R449A", "CU-MT", scroll(cm3, 2900), 50);
  for (int cm3 : {20, 35, 50})
    cuSet("CU R290 MT " + std::to_string(cm3), "R290", "CU-MT", scroll(cm3, 2900), 50);
  // Oil-injected ammonia screws of about 460 to 2000 m3/h at 2950 rpm (two-pole motors), each
  // with an economizer port: no clearance but leakage that grows with the pressure ratio, best at
  // a pressure ratio of 6 (built-in volume ratio about 4). Sized so that each, with and without
  // its economizer, lies between two pistons at -10/35 degC.
  auto screw = [](double Cm3, double Rpm = 2950, double Volt = 400) {
    return TMachine{Cm3 * 1e-6, Rpm, 0.012, 0.75, 6.0, 0.94, Volt, 3, false, 0.0, true};
  };
  std::map<std::string, std::array<std::string, 2>> screwSets;
  std::map<std::string, double> swept;
  for (int cm3 : {2600, 3700, 7500, 11300}) {
    const std::string model = "SNH-" + std::to_string(cm3);
    swept[model] = cm3;
    screwSets[model] = {set(model, "R717", "SC", screw(cm3), 50), set(model + " Eco", "R717", "SC", screw(cm3), 50, true)};
  }
  // Low-temperature scrolls of R449A.
  std::map<std::string, std::string> ltScrollSets;
  for (int cm3 : {60, 90})
    ltScrollSets["SLT9-" + std::to_string(cm3)] = set("SLT9-" + std::to_string(cm3), "R449A", "LT", ltScroll(cm3, 2900), 50);
  // The compressors for the American supply: 60 Hz, two-pole motors at 3500 rpm and four-pole
  // ones at 1750 rpm, 460 V three phase or 208-230 V single phase; a fifth more swept flow than
  // at 50 Hz. Each keeps its model name and code number.
  struct TSixtyHz {
    std::string Model, Description, Family;
    int Type;
    const char* Refrigerant;
    int DLLP, Applications;
    std::string Main, Eco, LI;
  };
  constexpr int MT = 1, LT = 2, Heat = 4, AC = 8;
  std::vector<TSixtyHz> sixty;
  auto sixtyHz = [&](const std::string& Model, int Type, const char* Refrigerant, const char* Env, const TMachine& M,
                     int Applications, bool Eco = false, bool LI = false) {
    TSixtyHz p{Model, "", "", Type, Refrigerant, M.Phases == 1 ? 1 : 4, Applications,
               set(Model + " 60Hz", Refrigerant, Env, M, 60), "", ""};
    if (Eco)
      p.Eco = set(Model + " Eco 60Hz", Refrigerant, Env, M, 60, true);
    if (LI)
      p.LI = set(Model + " LI 60Hz", Refrigerant, Env, M, 60, false, true);
    sixty.push_back(p);
  };
  sixtyHz("SMT-20", 1, "R404A", "MT", scroll(20, 3500, 460), MT);
  sixty.back().Description = "Scroll MT 20";
  sixtyHz("SMT-200", 1, "R404A", "MT", scroll(200, 3500, 460), MT);
  sixtyHz("SLT-60", 1, "R448A", "LT", scroll(60, 3500, 460), LT);
  sixtyHz("SLE-90", 1, "R404A", "LT", scroll(90, 3500, 460), LT, true);
  sixtyHz("SLL-70", 1, "R404A", "LT", scroll(70, 3500, 460), LT, false, true);
  sixtyHz("SMT9-100", 1, "R449A", "MT", scroll(100, 3500, 460), MT);
  for (int cm3 : {60, 90})
    sixtyHz("SLT9-" + std::to_string(cm3), 1, "R449A", "LT", ltScrollAt(cm3, 3500, 460), LT);
  sixtyHz("RMT4-50", 0, "R134a", "MT", recip(50, 1750, 460), MT);
  sixtyHz("RMT4-150", 0, "R134a", "MT", recip(150, 1750, 460), MT);
  sixtyHz("RMT2-25", 0, "R290", "MT", recip(25, 3500, 230, 1), MT);
  for (int cm3 : {50, 100})
    sixtyHz("RMT2-" + std::to_string(cm3), 0, "R290", "MT", recip(cm3, 3500, 460), MT);
  sixtyHz("RLT7-6", 0, "R744", "LT", recip(6, 1750, 460), LT);
  for (int cm3 : cascades)
    sixtyHz("RLT7-" + std::to_string(cm3), 0, "R744", "LT", recip(cm3, 1750, 460), LT);
  for (int cm3 : packs)
    sixtyHz("RMT8-" + std::to_string(cm3), 0, "R448A", "MT-R", recip(cm3, 1750, 460), MT);
  // The ammonia machines on four-pole (pistons, 1750 rpm) and two-pole motors (screws, 3550 rpm).
  for (int cm3 : ammonia)
    sixtyHz("RNH-" + std::to_string(cm3), 0, "R717", "MT-R", openRecip(cm3, 1750, 460), MT);
  for (const auto& [model, links] : screwSets) {
    sixtyHz(model, 1, "R717", "SC", screw(swept.at(model), 3550, 460), MT | LT, true);
    sixty.back().Family = "Screw";
  }
  for (int cm3 : {700, 1400, 2800}) {
    sixtyHz("RMT9-" + std::to_string(cm3), 0, "R449A", "MT-R", recip(cm3, 1750, 460), MT);
    sixtyHz("RMT-" + std::to_string(cm3), 0, "R404A", "MT-R", recip(cm3, 1750, 460), MT);
  }
  // More propane units: chill rooms and small freezer rooms (scrolls built for the low-temperature
  // pressure ratios), and for North America R449A and propane units at 60 Hz.
  cuSet("CU R290 MT 16 1~", "R290", "CU-MT", scroll(16, 2900, 230, 1), 50);
  for (int cm3 : {26, 30, 48})
    cuSet("CU R290 MT " + std::to_string(cm3), "R290", "CU-MT", scroll(cm3, 2900), 50);
  for (int cm3 : {45, 65})
    cuSet("CU R290 LT " + std::to_string(cm3), "R290", "CU-LT2", ltScroll(cm3, 2900), 50);
  for (int cm3 : {24, 40}) {
    cuSet("CU R449A MT " + std::to_string(cm3) + " 60Hz", "R449A", "CU-MT", scroll(cm3, 3500, 460), 60);
    cuSet("CU R290 MT " + std::to_string(cm3) + " 60Hz", "R290", "CU-MT", scroll(cm3, 3500, 460), 60);
  }
  cuSet("CU R290 LT 60 60Hz", "R290", "CU-LT2", ltScrollAt(60, 3500, 460), 60);
  // Wide-range R449A and propane units for North America (medium and low temperature, so that the
  // walk-in rules, which rate only R404A and R134a medium-temperature units, leave them to a cold
  // room there), 11 to 94 cm3 in steps of about a quarter, the most a cold room's unit may exceed
  // its load: scrolls built for pressure ratios between those of the medium- and the
  // low-temperature ones. R404A low-temperature units.
  for (const char* refrigerant : {"R449A", "R290"}) {
    for (int cm3 : WideRangeUnitCm3) {
      cuSet(WideRangeUnitSet(refrigerant, cm3), refrigerant, "CU-U-US",
            TMachine{cm3 * 1e-6, 3500, 0.02, 0.68, 4.5, 0.90, 460.0, 3}, 60);
    }
  }
  for (int cm3 : R404ALowTemperatureUnitCm3)
    cuSet("CU R404A LT " + std::to_string(cm3) + " 60Hz", "R404A", "CU-LT-US", ltScrollAt(cm3, 3500, 460), 60);
  // The smallest three-phase R404A unit of the open range for North America, for a chill room of
  // about 2 kW.
  cuSet("CU R404A 16 60Hz", "R404A", "CU-MT-US", scroll(16, 3500, 460), 60);
  for (const TLinkedSet& s : sets)
    if (!g.AddSet(s.Set))
      return 1;

  auto comp = [](std::string Model, int Type, const char* Refrigerant, int Freq, int DLLP, std::vector<std::string> Main,
                 int Applications) {
    TProduct p;
    p.Model = std::move(Model);
    p.Type = Type;
    p.Refrigerant = Refrigerant;
    p.Freq = Freq;
    p.DLLP = DLLP;
    p.Control = 0;
    p.Config = 1;
    p.Main = std::move(Main);
    p.Applications = Applications;
    p.CodeNumbers = "\"" + p.Model + "-1\"";
    return p;
  };
  std::vector<TProduct> products;
  products.push_back(comp("SMT-20", 1, "R404A", 50, 4, {smt20}, MT));
  products.back().Description = "Scroll MT 20";
  products.push_back(comp("SMT-80", 1, "R404A", 50, 4, {smt80}, MT));
  products.push_back(comp("SMT-80", 1, "R404A", 60, 4, {smt80_60}, MT));
  products.push_back(comp("SMT-200", 1, "R404A", 50, 7, {smt200}, MT));
  products.push_back(comp("SLT-60", 1, "R448A", 50, 4, {slt60}, LT));
  products.push_back(comp("SMT9-100", 1, "R449A", 50, 4, {smt9}, MT));
  products.push_back(comp("SAC-40", 1, "R410A", 50, 1, {sac40}, AC));
  products.push_back(comp("SAC-120", 1, "R410A", 50, 4, {sac120}, AC));
  products.push_back(comp("SAC7-60", 1, "R407C", 50, 4, {sac7}, AC));
  products.push_back(comp("RMT4-50", 0, "R134a", 50, 4, {rmt4a}, MT));
  products.push_back(comp("RMT4-150", 0, "R134a", 50, 7, {rmt4b}, MT));
  products.push_back(comp("RMT2-25", 0, "R290", 50, 1, {rmt2}, MT));
  products.push_back(comp("RLT7-6", 0, "R744", 50, 4, {rlt7}, LT));
  products.push_back(comp("SVS-30", 1, "R410A", 50, 4, vs, AC));
  products.back().Control = 1;
  products.push_back(comp("SDC-8", 1, "R290", 0, 20, dc, MT));
  products.back().Control = 1;
  products.push_back(comp("TSMT-2x80", 1, "R404A", 50, 4, {smt80}, MT));
  products.back().Config = 2;
  products.back().Add = {smt80};
  products.push_back(comp("SLE-90", 1, "R404A", 50, 4, {sle}, LT));
  products.back().Eco = {sleEco};
  products.push_back(comp("SLL-70", 1, "R404A", 50, 4, {sll}, LT));
  products.back().LI = {sllLI};
  products.push_back(comp("SHP-60", 1, "R290", 50, 4, {shp}, Heat));
  products.back().Heating = true;
  products.push_back(comp("SMT-15", 1, "R404A", 50, 4, {smt15}, MT));
  products.back().Active = false;
  products.push_back(comp("SMT-120", 1, "R404A", 50, 4, {smt120}, MT));
  products.back().NeedPassword = true;
  products.back().User = "partner";
  products.back().Password = "frost";
  products.push_back(comp("SMT-250", 1, "R404A", 50, 4, {smt200, "999;R404A,MT"}, MT));
  products.back().Countries = "DK,SE";
  products.push_back(comp("RVS-80", 0, "R134a", 50, 4, rvs, MT));
  products.back().Control = 1;
  // Two code numbers: the single compressor and a multipack.
  products.back().CodeNumbers = "\"RVS-80-1,RVS-80-2\"";

  // Condensing units: five ranges, 1- and 3-phase, 50 and 60 Hz, fixed and variable speed, 2 to
  // 12 kW, "WG" versions of R404A and R134a, a version open only to a partner. Regions are CC
  // region numbers of the system data: 0 Europe, 1 USA & Canada, 2 the Ecodesign region.
  auto unit = [&](std::string Model, const char* Refrigerant, int DLLP, const std::string& Link,
                  const char* CompressorModel, int Applications, const char* Range, const char* Version, int Fans, double FanPower, double UA, const char* Regions) {
    TProduct p = comp(std::move(Model), 1, Refrigerant, 50, DLLP, {Link}, Applications);
    p.CondUnit = true;
    p.CompressorModel = CompressorModel;
    p.Range = Range;
    p.Version = Version;
    p.NumFans = Fans;
    p.FanPhases = 1;
    p.FanPower = FanPower;
    p.FanCurrent = FanPower / 200.0;
    p.UA = UA;
    p.Regions = Regions;
    products.push_back(p);
  };
  unit("QX-18", "R404A", 1, cu404a, "SMT-18", MT, "Quellix", "A", 1, 60, 220, "");
  unit("QX-40", "R404A", 4, cu404b, "SMT-40", MT, "Quellix", "A", 1, 120, 480, "2");
  unit("OD-40", "R404A", 4, cu404b, "SMT-40", MT, "Outdoor", "WG", 1, 120, 520, "1");
  unit("OD-80", "R404A", 4, cu404c, "SMT-80", MT, "Outdoor", "A", 2, 120, 1000, "1,2");
  unit("CP-60", "R449A", 4, cu449, "SLT-60", LT, "Compact", "A", 2, 90, 600, "2");
  unit("IN-30", "R134a", 1, cu134, "RMT4-30", MT, "Indoor", "A", 1, 60, 260, "");
  unit("QX-30", "R404A", 1, cu404d, "SMT-30", MT, "Quellix", "A", 1, 60, 360, "0,2");
  products.back().Active = false;
  unit("OD-60V", "R404A", 4, cuvs[0], "SVS-60", MT, "Outdoor", "A", 2, 120, 800, "2");
  products.back().Main = cuvs;
  products.back().Control = 1;
  products.back().CodeNumbers = "\"OD-60V-1,OD-60V-2\"";
  unit("CP-100U", "R404A", 4, cu404u, "SMT-100", 4, "Compact", "A", 2, 150, 1000, "");
  unit("CP-45P", "R449A", 4, cu449b, "SLT9-45", LT, "Compact", "P", 1, 90, 330, "2");
  products.back().NeedPassword = true;
  products.back().User = "partner";
  products.back().Password = "frost";
  unit("IN-45W", "R134a", 1, cu134w, "RMT4-45", MT, "Indoor", "WG", 1, 90, 500, "1");
  products.back().Freq = 60;
  // A housed unit of the range the cold-room wizard prefers outside North America, sized for a
  // small chill room (about 3 kW at -5 degC), sold in both European regions.
  unit("QP-24", "R404A", 4, cu404e, "SMT-24", MT, "Quellix Plus new generation", "A", 1, 90, 330, "0,2");
  // The ranges the cold-room wizard searches. Outside North America: "Quellix Plus new
  // generation" (housed, electronically controlled), "Quellix Slim Pack" (housed) and the open
  // "Quellix", sold in every region; in the USA and Canada, at 60 Hz: "Quellix Slim" and
  // "Quellix", the medium-temperature units in the WG version that the walk-in energy factor
  // rates. Condensers of about 12 K approach (medium temperature) and 8 K (low temperature) at
  // the rating point, a tenth smaller on the open units; one fan up to 40 cm3, two above.
  struct TRangeUnit {
    const char* Model;
    const char* Set;
    int Applications;
    const char* Range;
    const char* Version;
    int Cm3;
  };
  const TRangeUnit rangeUnits[] = {
      {"QP-14", "CU R404A 14 1~", MT, "Quellix Plus new generation", "A", 14},
      {"QP-18", "CU R404A 18 1~", MT, "Quellix Plus new generation", "A", 18},
      {"QP-30", "CU R404A 30", MT, "Quellix Plus new generation", "A", 30},
      {"QP-38", "CU R404A 38", MT, "Quellix Plus new generation", "A", 38},
      {"QP-48", "CU R404A 48", MT, "Quellix Plus new generation", "A", 48},
      {"QP-60", "CU R404A 60", MT, "Quellix Plus new generation", "A", 60},
      {"QPL-50", "CU R449A LT 50", LT, "Quellix Plus new generation", "A", 50},
      {"QPL-65", "CU R449A LT 65", LT, "Quellix Plus new generation", "A", 65},
      {"QPL-85", "CU R449A LT 85", LT, "Quellix Plus new generation", "A", 85},
      {"QPL-110", "CU R449A LT 110", LT, "Quellix Plus new generation", "A", 110},
      {"SP-20", "CU R404A 20", MT, "Quellix Slim Pack", "A", 20},
      {"SP-35", "CU R404A 35", MT, "Quellix Slim Pack", "A", 35},
      {"SP-50", "CU R404A 50", MT, "Quellix Slim Pack", "A", 50},
      {"SPL-60", "CU R449A LT 60", LT, "Quellix Slim Pack", "A", 60},
      {"SPL-90", "CU R449A LT 90", LT, "Quellix Slim Pack", "A", 90},
      {"QXL-55", "CU R449A LT 55", LT, "Quellix", "A", 55},
      {"QS-12W", "CU R404A 12 60Hz 1~", MT, "Quellix Slim", "WG", 12},
      {"QS-16W", "CU R404A 16 60Hz 1~", MT, "Quellix Slim", "WG", 16},
      {"QS-20W", "CU R404A 20 60Hz", MT, "Quellix Slim", "WG", 20},
      {"QS-25W", "CU R404A 25 60Hz", MT, "Quellix Slim", "WG", 25},
      {"QS-32W", "CU R404A 32 60Hz", MT, "Quellix Slim", "WG", 32},
      {"QS-40W", "CU R404A 40 60Hz", MT, "Quellix Slim", "WG", 40},
      {"QS-50W", "CU R404A 50 60Hz", MT, "Quellix Slim", "WG", 50},
      {"QSL-55", "CU R449A LT 55 60Hz", LT, "Quellix Slim", "A", 55},
      {"QSL-70", "CU R449A LT 70 60Hz", LT, "Quellix Slim", "A", 70},
      {"QSL-90", "CU R449A LT 90 60Hz", LT, "Quellix Slim", "A", 90},
      {"QX-25W", "CU R404A 25 60Hz", MT, "Quellix", "WG", 25},
      {"QXL-45U", "CU R449A LT 45 60Hz", LT, "Quellix", "A", 45},
  };
  for (const TRangeUnit& u : rangeUnits) {
    const bool us = std::string(u.Set).find("60Hz") != std::string::npos;
    const bool single = std::string(u.Set).find("1~") != std::string::npos;
    const bool low = u.Applications == LT;
    const int fans = u.Cm3 > 40 ? 2 : 1;
    // The open units have a smaller condenser than the housed ones of the same compressor.
    const double open = std::string(u.Range) == "Quellix" ? 0.9 : 1.0;
    const double ua = (low ? 7.5 : 12.0) * u.Cm3 * (us ? 1.2 : 1.0) * open;
    unit(u.Model, low ? "R449A" : "R404A", single ? 1 : 4, cuSets.at(u.Set), "", u.Applications, u.Range, u.Version,
         fans, u.Cm3 > 40 ? 120 : 90, ua, us ? "1" : "");
    TProduct& p = products.back();
    p.CompressorModel = std::string(low ? "SLT9-" : "SMT-") + std::to_string(u.Cm3);
    if (us)
      p.Freq = 60;
  }
  for (const auto& [model, link] : plantSets) {
    const bool ammoniaMachine = model.starts_with("RNH-");
    const bool cascade = model.starts_with("RLT7-");
    const char* refrigerant = ammoniaMachine ? "R717"
                              : cascade      ? "R744"
                              : model.starts_with("RMT8-") ? "R448A"
                              : model.starts_with("RMT9-") ? "R449A"
                              : model.starts_with("RMT2-") ? "R290"
                              : model.starts_with("RMT12-") ? "R1270"
                                                            : "R404A";
    // A single-stage ammonia piston machine cannot reach the low-temperature rating point.
    products.push_back(comp(model, 0, refrigerant, 50, 4, {link}, cascade ? LT : MT));
  }
  // Condensers as on the R404A units of the same range.
  const TRangeUnit chillUnits[] = {
      {"QPR-14", "CU R449A MT 14 1~", MT, "Quellix Plus new generation", "A", 14},
      {"QPR-18", "CU R449A MT 18 1~", MT, "Quellix Plus new generation", "A", 18},
      {"QPR-30", "CU R449A MT 30", MT, "Quellix Plus new generation", "A", 30},
      {"QPR-38", "CU R449A MT 38", MT, "Quellix Plus new generation", "A", 38},
      {"QPR-48", "CU R449A MT 48", MT, "Quellix Plus new generation", "A", 48},
      {"QPR-60", "CU R449A MT 60", MT, "Quellix Plus new generation", "A", 60},
      {"QXR-30", "CU R449A MT 30", MT, "Quellix", "A", 30},
      {"SPP-20", "CU R290 MT 20", MT, "Quellix Slim Pack", "A", 20},
      {"SPP-35", "CU R290 MT 35", MT, "Quellix Slim Pack", "A", 35},
      {"SPP-50", "CU R290 MT 50", MT, "Quellix Slim Pack", "A", 50},
  };
  for (const TRangeUnit& u : chillUnits) {
    const bool single = std::string(u.Set).find("1~") != std::string::npos;
    const bool propane = std::string(u.Set).find("R290") != std::string::npos;
    const double open = std::string(u.Range) == "Quellix" ? 0.9 : 1.0;
    unit(u.Model, propane ? "R290" : "R449A", single ? 1 : 4, cuSets.at(u.Set), "", u.Applications, u.Range, u.Version,
         u.Cm3 > 40 ? 2 : 1, u.Cm3 > 40 ? 120 : 90, 12.0 * u.Cm3 * open, "");
    products.back().CompressorModel = std::string(propane ? "SMT2-" : "SMT9-") + std::to_string(u.Cm3);
  }
  // The screws serve both applications; the filter's types know pistons and scrolls only, so a
  // screw is filed with the scroll, the other rotary machine, under its own family name.
  for (const auto& [model, links] : screwSets) {
    products.push_back(comp(model, 1, "R717", 50, 4, {links[0]}, MT | LT));
    products.back().Family = "Screw";
    products.back().Eco = {links[1]};
  }
  for (const auto& [model, link] : ltScrollSets)
    products.push_back(comp(model, 1, "R449A", 50, 4, {link}, LT));
  for (const TSixtyHz& s : sixty) {
    products.push_back(comp(s.Model, s.Type, s.Refrigerant, 60, s.DLLP, {s.Main}, s.Applications));
    products.back().Description = s.Description;
    products.back().Family = s.Family;
    if (!s.Eco.empty())
      products.back().Eco = {s.Eco};
    if (!s.LI.empty())
      products.back().LI = {s.LI};
  }
  // The open range's units are three phase: the cold room's controller then switches the
  // compressor itself and is chosen by its supply.
  struct TAddedUnit {
    const char* Model;
    const char* Set;
    const char* Refrigerant;
    int Applications;
    const char* Range;
    int Cm3;
  };
  const TAddedUnit addedUnits[] = {
      {"SPP-16", "CU R290 MT 16 1~", "R290", MT, "Quellix Slim Pack", 16},
      {"SPP-26", "CU R290 MT 26", "R290", MT, "Quellix Slim Pack", 26},
      {"SPPL-45", "CU R290 LT 45", "R290", LT, "Quellix Slim Pack", 45},
      {"SPPL-65", "CU R290 LT 65", "R290", LT, "Quellix Slim Pack", 65},
      {"QXP-30", "CU R290 MT 30", "R290", MT, "Quellix", 30},
      {"QXP-48", "CU R290 MT 48", "R290", MT, "Quellix", 48},
      {"QXPL-65", "CU R290 LT 65", "R290", LT, "Quellix", 65},
      {"QXR-24U", "CU R449A MT 24 60Hz", "R449A", MT, "Quellix", 24},
      {"QXR-40U", "CU R449A MT 40 60Hz", "R449A", MT, "Quellix", 40},
      {"QXP-24U", "CU R290 MT 24 60Hz", "R290", MT, "Quellix", 24},
      {"QXP-40U", "CU R290 MT 40 60Hz", "R290", MT, "Quellix", 40},
      {"QXPL-60U", "CU R290 LT 60 60Hz", "R290", LT, "Quellix", 60},
  };
  for (const TAddedUnit& u : addedUnits) {
    const bool us = std::string(u.Set).find("60Hz") != std::string::npos;
    const bool single = std::string(u.Set).find("1~") != std::string::npos;
    const bool low = u.Applications == LT;
    const double open = std::string(u.Range) == "Quellix" ? 0.9 : 1.0;
    unit(u.Model, u.Refrigerant, single ? 1 : 4, cuSets.at(u.Set), "", u.Applications, u.Range, "A", u.Cm3 > 40 ? 2 : 1,
         u.Cm3 > 40 ? 120 : 90, (low ? 7.5 : 12.0) * u.Cm3 * (us ? 1.2 : 1.0) * open, us ? "1" : "");
    TProduct& p = products.back();
    p.CompressorModel = std::string(low ? "SLT" : "SMT") + (std::string(u.Refrigerant) == "R290" ? "2-" : "9-") +
                        std::to_string(u.Cm3);
    if (us)
      p.Freq = 60;
  }
  // Medium and low temperature, and universal; the version the walk-in energy factor does not rate.
  constexpr int Universal = 4;
  for (const char* refrigerant : {"R449A", "R290"}) {
    const bool propane = std::string(refrigerant) == "R290";
    for (int cm3 : WideRangeUnitCm3) {
      const std::string set = WideRangeUnitSet(refrigerant, cm3);
      unit(std::string(propane ? "QXPW-" : "QXRW-") + std::to_string(cm3) + "U", refrigerant, 4,
           cuSets.at(set), "", MT | LT | Universal, "Quellix", "A", cm3 > 40 ? 2 : 1, cm3 > 40 ? 120 : 90,
           12.0 * cm3 * 1.2 * 0.9, "1");
      TProduct& p = products.back();
      p.CompressorModel = std::string(propane ? "SMT2-" : "SMT9-") + std::to_string(cm3);
      p.Freq = 60;
    }
  }
  // R404A units of the open range for North America besides QX-25W, in the version the walk-in
  // energy factor rates, so that every chill room of the open range finds one.
  for (int cm3 : {16, 20, 32, 40, 50}) {
    unit("QX-" + std::to_string(cm3) + "W", "R404A", 4, cuSets.at("CU R404A " + std::to_string(cm3) + " 60Hz"), "", MT,
         "Quellix", "WG", cm3 > 40 ? 2 : 1, cm3 > 40 ? 120 : 90, 12.0 * cm3 * 1.2 * 0.9, "1");
    TProduct& p = products.back();
    p.CompressorModel = "SMT-" + std::to_string(cm3);
    p.Freq = 60;
  }
  for (int cm3 : R404ALowTemperatureUnitCm3) {
    unit("QX4L-" + std::to_string(cm3) + "U", "R404A", 4, cuSets.at("CU R404A LT " + std::to_string(cm3) + " 60Hz"), "",
         LT, "Quellix", "A", cm3 > 40 ? 2 : 1, 120, 7.5 * cm3 * 1.2 * 0.9, "1");
    TProduct& p = products.back();
    p.CompressorModel = "SLT-" + std::to_string(cm3);
    p.Freq = 60;
  }
  for (const TProduct& p : products)
    g.AddProduct(p);
  return g.Write(Folder) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: compressor_fit_generator <data/CCPerformanceDB folder>\n");
    return 2;
  }
  return Run(argv[1], FP_GENERATOR_PROGRAM_DIR);
}
