/*
 * Turns a product's stored data, its equation-solver program and the Ecodesign ratings of a whole
 * database into plain text lines, returned as vectors of strings. Small helpers format numbers
 * with the program's format settings and collect lines into a block, which is padded as a whole
 * and then appended to the result. The two product texts read a const product and come back empty
 * when the data they depend on is absent. The Ecodesign list works differently: it writes a
 * process-wide model setting and runs ratings on the units themselves, so a unit's current result
 * is stored before its ratings and restored after them.
 */
#include "ui/compressor/UCCDebugging.h"

#include <algorithm>

#include "compressors/CCCComponent.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCompressorEnvelope.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCondUnitAWEF.h"
#include "compressors/CCondUnitEcoDesign.h"
#include "compressors/CCountryAndRegion.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "properties/CRefrigWrapper.h"
#include "properties/CStringList.h"
#include "properties/UText.h"
#include "ui/foundation/UViewUtilities.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


std::string Num(double Value) { return FloatToStr(Value, ProgramFormatSettings()); }
// Decimals sets the digits after the separator: 2.5 with two decimals gives the digits 2.50,
// whereas Num leaves the length to FloatToStr.
std::string Fixed(double Value, int Decimals) { return FloatToStrFixed(Value, Decimals, ProgramFormatSettings()); }
std::string Bool(bool Value) { return Value ? "True" : "False"; }

// Fields joined by tabs as they are: the comma texts keep their own quotes for whoever splits
// them again. A tab inside a field would break the line's columns and becomes a blank.
std::string TabLine(const std::vector<std::string>& Fields) {
  std::string line;
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    // The tab goes before every field but the first, so an empty field still takes up its column:
    // the fields a, empty and b give a, two tabs, b.
    if (i > 0)
      line += '\t';
    // The replacement works in place and Fields is const, hence the copy.
    std::string field = Fields[i];
    std::replace(field.begin(), field.end(), '\t', ' ');
    line += field;
  }
  return line;
}

// Pads a block so that its " = " stand in one column and moves it to Out.
void AppendAligned(std::vector<std::string>& Out, std::vector<std::string> Block) {
  // Block is taken by value because the padding rewrites its lines. The column is found for this
  // block alone, so a long name in one block does not push the values of another block to the
  // right.
  AlignListAtSeparator(Block, " = ", ' ', true, ProgramFormatSettings().DecimalSeparator);
  Out.insert(Out.end(), Block.begin(), Block.end());
}

// A coordinate holds Te at index 0 and Tc at index 1. The labels count from 1, so coordinate 0 is
// written as Te_1 and Tc_1. A curve without points leaves just its heading line.
void DumpCurve(std::vector<std::string>& Lines, const char* Name, const TEnvelopeCurve& Curve) {
  Lines.push_back(std::string("    ") + Name + ":");
  for (int i = 0; i < Curve.Count(); ++i) {
    const TEnvelopeCoordinate& point = Curve.GetCoordinate(i);
    Lines.push_back("      Te_" + std::to_string(i + 1) + " = " + Num(point[0]));
    Lines.push_back("      Tc_" + std::to_string(i + 1) + " = " + Num(point[1]));
  }
}

// The polynomial set and the envelope of a step are checked separately, since either pointer may
// be null. A step with neither still leaves its title. The lines are collected unpadded; the
// caller aligns them later together with those of the other step.
void DumpStep(std::vector<std::string>& Lines, const char* Title, const TCoeffLimit& Step) {
  Lines.push_back(Title);
  if (const TCapacityPolynomials* c = Step.Coeff) {
    Lines.push_back("  Coefficient = " + c->Coefficient);
    Lines.push_back("  CoefGroup = " + c->CoefGroup);
    Lines.push_back("  CoefName = " + c->CoefName);
    Lines.push_back("  Drive = " + c->Drive);
    Lines.push_back("  Frequency = " + Num(c->Frequency));
    Lines.push_back("  Norm = " + c->Norm);
    Lines.push_back("  Speed = " + Num(c->Speed));
  }
  const TCompressorEnvelope* e = Step.Limit;
  if (e == nullptr)
    return;
  Lines.push_back("  Envelope:");
  // Name and value pairs let one loop give all envelope lines the same indent and the same " = "
  // that AppendAligned searches for. The prefixes LowHighLimit and MinMaxLimit are needed because
  // both rectangles have the same four side names.
  const std::pair<const char*, std::string> values[] = {
      {"EnvelopeName", e->EnvelopeName},
      {"Range", e->Range},
      {"SettingLP", Num(e->SettingLP)},
      {"SettingHP", Num(e->SettingHP)},
      {"SettingPD", Num(e->SettingPD)},
      {"DTscMax", Num(e->DTscMax)},
      {"DTshMax", Num(e->DTshMax)},
      {"TsucMax", Num(e->TsucMax)},
      {"DTshValid", Bool(e->DTshValid)},
      {"TsucValid", Bool(e->TsucValid)},
      {"DTshTol", Num(e->DTshTol)},
      {"TcTol", Num(e->TcTol)},
      {"DTshFCurve", Num(e->DTshFCurve)},
      {"DTshHcurve", Num(e->DTshHcurve)},
      {"TSucHCurve", Num(e->TSucHCurve)},
      {"DTshHSpecified", Bool(e->DTshHSpecified)},
      {"LowHighLimit.TeMin", Num(e->LowHighLimit.TeMin)},
      {"LowHighLimit.TeMax", Num(e->LowHighLimit.TeMax)},
      {"LowHighLimit.TcMin", Num(e->LowHighLimit.TcMin)},
      {"LowHighLimit.TcMax", Num(e->LowHighLimit.TcMax)},
      {"MinMaxLimit.TeMin", Num(e->MinMaxLimit.TeMin)},
      {"MinMaxLimit.TeMax", Num(e->MinMaxLimit.TeMax)},
      {"MinMaxLimit.TcMin", Num(e->MinMaxLimit.TcMin)},
      {"MinMaxLimit.TcMax", Num(e->MinMaxLimit.TcMax)},
  };
  for (const auto& [name, value] : values)
    Lines.push_back(std::string("    ") + name + " = " + value);
  DumpCurve(Lines, "KCurve", e->Kcurve);
  DumpCurve(Lines, "FCurve", e->Fcurve);
  DumpCurve(Lines, "HCurve", e->Hcurve);
}

} // namespace

// The answer is fixed when the program is compiled, so it cannot change while the program runs.
bool DeveloperToolsBuilt() {
#ifdef FP_DEVELOPER_TOOLS
  return true;
#else
  return false;
#endif
}

std::string CCDatabaseCountsText(const TCCPerformanceDB& DB) {
  return "Compressors: " + std::to_string(DB.AllCompressors().Count()) +
         ". Condensing units: " + std::to_string(DB.AllCondunits().Count());
}

// The blocks are built as separate vectors and passed to AppendAligned one after the other, which
// fixes their order in the result. A line added here needs " = " with one blank on either side to
// fall into the column.
std::vector<std::string> CCListDBValues(const TCCComponent* Product) {
  std::vector<std::string> lines;
  if (Product == nullptr)
    return lines;
  std::vector<std::string> identity{"Model_Number = " + Product->Model_Number,
                                    "Type = " + Product->ProductFamily(),
                                    "Descriptive_text = " + Product->ProductID(),
                                    "Refrigerant = " + Product->Refrigerant,
                                    "Freq = " + std::to_string(Product->Frequency),
                                    "Coefficient = " + Product->MainCoefficientDBStr,
                                    "Economizer = " + Bool(Product->Economizer),
                                    "LiquidInjection = " + Bool(Product->LiquidInjection),
                                    "DLLP = " + std::to_string(Product->DLLP),
                                    "NeedPassword = " + Bool(Product->NeedPassword)};
  // A product can carry several credentials. Each adds a UserName line followed directly by its
  // Password line, so the pairing shows in the order alone.
  for (const auto& credential : Product->UserNameAndPassword()) {
    identity.push_back("UserName = " + credential->UserName);
    identity.push_back("Password = " + credential->Password);
  }
  AppendAligned(lines, std::move(identity));
  AppendAligned(lines, {"Countries = " + Product->Countries().CommaText(),
                        "CodeNumbers = " + Product->CodeNumbers().CommaText()});
  // Both steps are optional and share one block, so their values line up with each other. When
  // both pointers are null, an empty block is aligned and nothing is appended.
  std::vector<std::string> steps;
  if (const TCoeffLimit* economizer = Product->EconomizerCoeffLimit())
    DumpStep(steps, "Economizer Coefficients:", *economizer);
  if (const TCoeffLimit* injection = Product->LICoeffLimit())
    DumpStep(steps, "Liquid Injection Coefficients:", *injection);
  AppendAligned(lines, std::move(steps));
  return lines;
}

// Builds the program in three parts: the procedure with the product's polynomials, the fixed cycle
// procedure that calls it, and a main part with the numbers of OpCond. The null checks come first
// because the later parts use step->Coeff without asking again.
std::vector<std::string> CCEquationProgram(const TCCComponent* Product, const TOperatingConditions& OpCond) {
  std::vector<std::string> lines;
  const TCoeffLimit* step = Product != nullptr ? Product->CoeffLimitForActiveEnvelope() : nullptr;
  if (step == nullptr || step->Coeff == nullptr)
    return lines;
  const auto* condUnit = dynamic_cast<const TCondensingUnitModel*>(Product);
  const std::string stars = "{*******************************************************************}";
  TStringList poly;
  // The polynomial set writes its own procedure and is told whether the product is a condensing
  // unit. The cycle text below calls CompPolyCalc with TeDew and TcDew and expects eight results
  // in a fixed order, so the two texts have to agree.
  step->Coeff->GetEESCode(poly, condUnit != nullptr);
  lines.push_back(stars);
  lines.push_back(stars);
  for (int i = 0; i < poly.Count(); ++i)
    lines.push_back(poly[i]);
  lines.insert(lines.end(), {"", stars, stars, ""});
  // The procedure corrects the polynomial capacity for the real suction density and enthalpy
  // difference. With Qe_poly 10, a density ratio of 18/20 and an enthalpy ratio of 190/200, Qe is
  // 10*0.9*0.95 = 8.55. Since EtaIsConst is 0, W stays at W_poly. Superheat and subcooling totals
  // below 0.01 are raised to 0.01, which keeps the suction state off the saturation line, where
  // temperature and pressure do not fix a state. H_disc works out as H_suc plus HR_poly*W/m_comp,
  // in step with the heat balance behind Qc_star.
  lines.insert(
      lines.end(),
      {"procedure CompCycleCalc(Ref$,TeDew,DTsh_evap,DTsh_suc,TcDew,DTsc_cond,DTsc_liq:Qe,W,Qc,m_comp,EtaIs,Tdisc)",
       "  //Get polynomial values:",
       "  call CompPolyCalc(TeDew,TcDew:Qe_poly,W_poly,D_suc_poly,H_evap_out_poly,H_liq_poly,H_disc_is_poly,H_suc_poly,"
       "HR_poly)",
       "  Pe       = Pressure(Ref$,T=TeDew,x=1)", "  Pc       = Pressure(Ref$,T=TcDew,x=1)",
       "  TcBub    = Temperature(Ref$,P=Pc,X=0)", "",
       "  DTsh_tot = DTsh_evap+DTsh_suc", "  if DTsh_tot < 0.01 then", "    DTsh_tot = 0.01", "  endif",
       "  //Evaporator out", "  T_evap_out = TeDew+DTsh_evap", "  H_evap_out = Enthalpy(Ref$,T=T_evap_out,P=Pe)", "",
       "  //Compressor suction", "  T_suc = TeDew + DTsh_tot;", "  H_suc = Enthalpy(Ref$,T=T_suc,P=Pe)",
       "  S_suc = Entropy(Ref$,T=T_suc,P=Pe)", "  D_suc = Density(Ref$,T=T_suc,P=Pe)", "",
       "  DTsc_tot = DTsc_cond+DTsc_liq", "  if DTsc_tot < 0.01 then", "    DTsc_tot = 0.01", "  endif",
       "  //Condenser Out (Assuming vertical isenthalps close to saturation)", "  T_cond_out = TcBub - DTsc_cond;",
       "  H_cond_out = Enthalpy(Ref$,T=T_cond_out,X=0)",
       "  //Liquid (Assuming vertical isenthalps close to saturation)", "  T_liq = TcBub - DTsc_tot;",
       "  H_liq = Enthalpy(Ref$,T=T_liq,X=0)", "",
       "  //Isentropic discharge", "  H_disc_is = Enthalpy(Ref$,S=S_suc,P=Pc)", "",
       "  //Conversion of polynomial values", "  DRelative   = D_suc/D_suc_poly", "  DHevap      = H_evap_out-H_liq",
       "  DHevap_poly = H_evap_out_poly-H_liq_poly", "  Qe          = Qe_poly*DRelative*DHevap/DHevap_poly",
       "  //Set EtaIsConst = 1 to calculate using constant isentropic efficiency",
       "  //Set EtaIsConst = 0 to use W = W_poly - i.e. no correction on power", "  EtaIsConst = 0",
       "  if EtaIsConst = 1 then", "    DHis      = H_disc_is-H_suc", "    DHis_poly = H_disc_is_poly-H_suc_poly",
       "    W         = W_poly*DRelative*DHis/DHis_poly", "  else", "    W = W_poly", "  endif",
       "  m_comp    = Qe/DHevap", "  Qe_star   = m_comp*(H_suc-H_liq)", "  EtaIs     = m_comp*(H_disc_is-H_suc)/W",
       "  Qc_star   = Qe_star+HR_poly*W", "  Qc        = Qc_star-m_comp*(H_cond_out-H_liq)",
       "  H_disc    = (H_disc_is - H_suc)/EtaIs*HR_poly + H_suc;", "  Tdisc     = Temperature(Ref$,H=H_disc,P=Pc)",
       "end", "",
       "{!*******************************************************************}",
       "{!********************** Main Program *******************************}",
       "{!*******************************************************************}", ""});

  const TEvaporatorOpCond& evap = OpCond.EvapOpCond();
  const TCondenserOpCond& cond = OpCond.CondOpCond();
  // The arguments are matched by position, with inputs before the colon and outputs after it. This
  // text must therefore list them in the same order as the procedure heading above.
  const std::string call =
      "CALL CompCycleCalc(Ref$,TeDew,DTsh_evap,DTsh_suc,TcDew,DTsc_cond,DTsc_liq:Qe,W,Qc,m_comp,EtaIs,Tdisc)";
  lines.push_back("Ref$      = '" + OpCond.Refrigerant() + "'");
  // Temperatures are held in kelvin and written in °C, so 263.15 K becomes -10.00. The superheat
  // and subcooling values are differences and are written without an offset.
  lines.push_back("TeDew     = " + Fixed(evap.Te() - ZeroCelsius, 2));
  lines.push_back("DTsh_evap = " + Fixed(evap.DT_sh_evap, 2));
  lines.push_back("DTsh_suc  = " + Fixed(evap.DT_sh_suc, 2));
  if (condUnit == nullptr) {
    // The program's condensing temperature is the dew point whatever the conditions refer to.
    const double tcDew = cond.TcReference() == TTcReference::tcrDew ? cond.Tc() : OpCond.Refrig().TDewP(cond.Pc());
    lines.push_back("TcDew     = " + Fixed(tcDew - ZeroCelsius, 2));
    lines.push_back("DTsc_cond = " + Fixed(cond.DT_sc_cond, 2));
    lines.push_back("DTsc_liq  = " + Fixed(cond.DT_sc_liq, 2));
    lines.push_back(call);
  } else {
    // For a condensing unit TcDew gets no value of its own. The solver finds it from the ambient
    // temperature and UAcond through the condenser equation that follows the call; writing a TcDew
    // line here as well would leave one equation too many.
    lines.push_back("Tamb      = " + Fixed(cond.Tamb - ZeroCelsius, 2));
    lines.push_back("DTsc_cond = " + Fixed(cond.DT_sc_cond, 2));
    lines.push_back("DTsc_liq  = " + Fixed(cond.DT_sc_liq, 2));
    lines.push_back("UAcond    = " + Fixed(condUnit->UAValue, 2));
    lines.push_back(call);
    lines.push_back("Qc = UAcond*(TcDew-Tamb)");
  }
  return lines;
}

// Header and data lines are built apart and match by position alone: 14 general columns, 80 for
// points A to D (4 points, 2 applications, 10 figures), 10 for the third reference point and 7 at
// the end, 111 in all. A column added to one side must be added at the same place on the other.
std::vector<std::string> CCCondUnitEcodesignList(const TCCPerformanceDB& DB, const TDBCountryAndRegionList& Regions,
                                                 bool RGTInEcodesign) {
  ModelSettings().EcodesignFixedRGT = RGTInEcodesign;
  using P = TReferenceCondition_EcoDesign;
  using A = TApplication_EcoDesign;
  const P points[] = {P::refA, P::refB, P::refC, P::refD};
  const A apps[] = {A::edaLow, A::edaMed};
  // The first five prefixes are the full-load figures and the last five the part-load figures, in
  // the same order. That is why five suffixes are enough: index 6, W_pl_, takes suffix 6 % 5 = 1,
  // which is kW.
  const char* const prefixes[] = {"Qe_100_", "W_100_", "COP_100_", "EtaIs_100_", "Tdisc_100_",
                                  "Qe_pl_",  "W_pl_",  "COP_pl_",  "EtaIs_pl_",  "Tdisc_pl_"};
  const char* const suffixes[] = {" [kW]", " [kW]", " [-]", " [-]", " [°C]"};

  std::vector<std::string> header{"Model",         "Refrigerant", "CodeNumbers", "Countries",   "Regions",
                                  "Range",         "Version",     "EcoDesign_compliance",       "Application",
                                  "Capacity",      "SEPR_LT [-]", "E_year_LT [kWh]",            "SEPR_MT [-]",
                                  "E_year_MT [kWh]"};
  for (P p : points)
    for (A a : apps)
      for (int c = 0; c < 10; ++c)
        header.push_back(prefixes[c] + ReferenceConditionToStr(p) + "_" + EcoDesignApplicationToStr(a) +
                         suffixes[c % 5]);
  // The third reference point has full-load figures alone, so the loop stops after the first five
  // prefixes.
  for (A a : apps)
    for (int c = 0; c < 5; ++c)
      header.push_back(prefixes[c] + ReferenceConditionToStr(P::ref3) + "_" + EcoDesignApplicationToStr(a) +
                       suffixes[c]);
  for (const char* name : {"AWEF", "AWEF_MeetsReq", "LBP", "MBP", "UNI", "TeMin", "TeMax"})
    header.push_back(name);
  std::vector<std::string> lines{TabLine(header)};

  // Watts to kilowatts with three decimals: 12345.6 W is written as 12.346.
  const auto kW = [](double W) { return Fixed(W / 1000.0, 3); };
  // Values under 0 °C are raised to zero. A temperature left at 0 K therefore reads 0.00 instead
  // of about -273, while 353.15 K reads 80.00.
  const auto degC = [](double T) { return Fixed(std::max(T - ZeroCelsius, 0.0), 2); };
  TCCProductList& units = DB.AllCondunits();
  for (int i = 0; i < units.Count(); ++i) {
    // The list hands out the general product type; an entry that is no condensing unit is passed
    // over and gets no line.
    auto* unit = dynamic_cast<TCondensingUnitModel*>(&units[i]);
    if (unit == nullptr)
      continue;
    // The ratings change the unit's shown result; the selection screens keep theirs.
    unit->StoreCurrentResult();
    // A fresh rating object for each unit keeps figures of the previous unit out of this line. The
    // references low and med point into it, so it has to live until the fields are written.
    TCondUnitEcoDesign eco;
    eco.CalculateSEPR(*unit);
    const TEcoDesignResult& low = eco.EcoResult(A::edaLow);
    const TEcoDesignResult& med = eco.EcoResult(A::edaMed);

    TStringList regionNames;
    for (int r = 0; r < unit->Regions().Count(); ++r) {
      // A region that is not a number is looked up as -1. When the lookup gives an empty name, the
      // stored text itself is listed, so no region drops out of the column.
      const std::string name = Regions.CCRegionName(StrToIntDef(unit->Regions()[r], -1));
      regionNames.Add(name.empty() ? unit->Regions()[r] : name);
    }
    const TEcoDesignCompliance compliance = eco.Compliance();
    std::string application, capacity;
    const auto high = [](const TEcoDesignResult& R) {
      return R.RatedCapType == TRatedCapacityType_EcoDesign::rctHigh;
    };
    // A unit rated for both applications counts as high capacity as soon as one of the two ratings
    // does. With one application, that rating alone decides.
    if (low.Included && med.Included) {
      application = "Universial";
      capacity = high(low) || high(med) ? "High capacity" : "Low capacity";
    } else if (low.Included) {
      application = "Low back pressure";
      capacity = high(low) ? "High capacity" : "Low capacity";
    } else {
      application = "Medium back pressure";
      capacity = high(med) ? "High capacity" : "Low capacity";
    }
    std::vector<std::string> fields{unit->ProductID(),
                                    unit->Refrigerant,
                                    unit->CodeNumbers().CommaText(),
                                    unit->Countries().CommaText(),
                                    regionNames.CommaText(),
                                    unit->Range,
                                    unit->Version,
                                    compliance == TEcoDesignCompliance::edc2018   ? "2018"
                                    : compliance == TEcoDesignCompliance::edc2016 ? "2016"
                                                                                  : "None",
                                    application,
                                    capacity,
                                    Fixed(low.SEPR, 2),
                                    Fixed(low.SumPower / 1000.0, 2),
                                    Fixed(med.SEPR, 2),
                                    Fixed(med.SumPower / 1000.0, 2)};
    // Appends the five full-load figures in the order of the first five prefixes. It is used for
    // points A to D and again for the third reference point, which keeps the two groups of columns
    // alike.
    const auto full = [&](const TDeclaredCapacity& d) {
      fields.insert(fields.end(), {kW(d.Qe_Full), kW(d.W_Full), Fixed(d.COP_Full, 2), Fixed(d.EtaIs_Full, 2),
                                   degC(d.Tdisc_Full)});
    };
    // The nesting, points outside and applications inside, repeats that of the header loop.
    // Swapping the loops here alone would put figures under the wrong headings.
    for (P p : points)
      for (A a : apps) {
        const TDeclaredCapacity& d = eco.EcoResult(a).At(p);
        full(d);
        fields.insert(fields.end(), {kW(d.Qe_PL), kW(d.W_PL), Fixed(d.COP_PL, 2), Fixed(d.EtaIs_PL, 2),
                                     degC(d.Tdisc_PL)});
      }
    for (A a : apps)
      full(eco.EcoResult(a).At(P::ref3));
    // The AWEF rating also works on the unit itself, so it has to stay ahead of
    // RestoreCurrentResult. Where it does not apply, two dashes hold the places of the figure and
    // the verdict.
    if (IsAWEFApplicable(*unit)) {
      TCondUnitAWEF awef;
      awef.CalculateAWEF(*unit);
      fields.push_back(Fixed(awef.FAWEF, 2));
      fields.push_back(awef.FMeetsRequirements ? "Yes" : "No");
    } else {
      fields.insert(fields.end(), {"-", "-"});
    }
    // The three marks follow the header order LBP, MBP, UNI. A missing application leaves an empty
    // field, which still keeps its column.
    for (TCondApplication app :
         {TCondApplication::caCondUnitLT, TCondApplication::caCondUnitMT, TCondApplication::caCondUnitUniversal})
      fields.push_back(unit->Applications.Contains(app) ? "x" : "");
    const TCompressorEnvelope* envelope = unit->ActiveEnvelope();
    fields.push_back(envelope != nullptr ? Fixed(envelope->MinMaxLimit.TeMin, 2) : "-");
    fields.push_back(envelope != nullptr ? Fixed(envelope->MinMaxLimit.TeMax, 2) : "-");
    unit->RestoreCurrentResult();
    lines.push_back(TabLine(fields));
  }
  return lines;
}

bool CUFirstGenerationCalc() { return ModelSettings().CUFirstGenerationCalc; }
// Stores the setting and starts no recalculation of its own.
void SetCUFirstGenerationCalc(bool Value) { ModelSettings().CUFirstGenerationCalc = Value; }

} // namespace fp
