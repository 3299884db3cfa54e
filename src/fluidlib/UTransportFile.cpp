/*
 * Turns the transport part of a parsed fluid document into plain data structures describing the
 * viscosity, conductivity and surface tension models. A model block names its kind or form in a
 * text field, and that name picks the branch deciding which keys are read; the fields of the other
 * branches stay as constructed, and a name without a branch ends in a failure. Values are fetched
 * through the TJsonCheck, with a few extra checks on lists and signs here. A corresponding-states
 * model carries a nested reference fluid, whose own models go through the same functions. The last
 * reference fluid read is the only state kept between blocks.
 */
#include "UTransportFile.h"

#include "UJsonCheck.h"

namespace frostprops {

namespace {

using nlohmann::json;

// One reader serves one document. The block functions build their structure locally and hand it
// over only after its checks have passed. They are const, but the reference cache is mutable, so
// an instance must not be shared between threads.
class TTransportReader {
public:
  explicit TTransportReader(const TJsonCheck& check) : FCheck(check) {}

  // Viscosity comes before conductivity, so a reference fluid used by both is built for the
  // viscosity and found again for the conductivity. The surface tension sits beside the transport
  // member at the top of the document, not inside it.
  TTransportData Read(const json& doc) const {
    TTransportData data;
    const json& transport = FCheck.Member(doc, "transport");
    // The flag true marks the fluid's own model, for which each kind is open; a reference fluid's
    // models are read with false and accept the kind "terms" alone.
    data.Viscosity = Viscosity(FCheck.Member(transport, "viscosity"), true);
    data.Conductivity = Conductivity(FCheck.Member(transport, "conductivity"), true);
    data.SurfaceTension = SurfaceTension(FCheck.Member(doc, "surface_tension"));
    return data;
  }

private:
  // Held by reference, so the check must outlive the reader. ReadTransport meets this by using the
  // reader as a temporary within one call.
  const TJsonCheck& FCheck;
  // The last reference fluid read, with its block: viscosity and conductivity that name the same
  // reference share one, so that a conductivity can take over the viscosity's conformal state.
  mutable const json* FLastReferenceBlock = nullptr;
  mutable std::shared_ptr<const TReferenceFluid> FLastReference;

  // The lists come back in the order of keys, and callers pick them by position: with {"a", "t"},
  // l[0] is a and l[1] is t. Reordering the keys of a call therefore means reordering its
  // assignments too.
  std::vector<std::vector<double>> Lists(const json& block, std::initializer_list<const char*> keys,
                                         const char* what) const {
    return FCheck.Lists(block, keys, std::string("the ") + what);
  }

  // The callers have no return after this call and would otherwise hand over a half-filled
  // structure, so Fail must not return.
  [[noreturn]] void Unknown(const char* what, const std::string& form) const {
    FCheck.Fail(std::string(what) + " \"" + form + "\" is not known");
  }

  // Used for the viscosity models and also for the conductivities that need a dilute-gas viscosity
  // of their own, so a form added here becomes available to both.
  TDiluteViscosity DiluteViscosity(const json& block) const {
    TDiluteViscosity d;
    const std::string form = FCheck.Text(block, "form");
    if (form == "collision_integral") {
      d.Form = TDiluteViscosity::TForm::CollisionIntegral;
      d.C = FCheck.Positive(block, "C");
      d.MolarMass = FCheck.Positive(block, "molar_mass");
      d.Sigma = FCheck.Positive(block, "sigma");
      d.EpsilonOverK = FCheck.Positive(block, "epsilon_over_k");
      auto l = Lists(block, {"a", "t"}, "collision integral");
      d.A = l[0];
      d.T = l[1];
    } else if (form == "kinetic_theory") {
      d.Form = TDiluteViscosity::TForm::KineticTheory;
      d.MolarMass = FCheck.Positive(block, "molar_mass");
      d.Sigma = FCheck.Positive(block, "sigma");
      d.EpsilonOverK = FCheck.Positive(block, "epsilon_over_k");
    } else if (form == "powers_of_T") {
      d.Form = TDiluteViscosity::TForm::PowersOfT;
      // T_r and factor are optional in this form alone; the fallback 1.0 is neutral both as a
      // divisor and as a multiplier.
      d.TReducing = FCheck.Has(block, "T_r") ? FCheck.Positive(block, "T_r") : 1.0;
      d.Factor = FCheck.Has(block, "factor") ? FCheck.Positive(block, "factor") : 1.0;
      auto l = Lists(block, {"a", "t"}, "dilute-gas viscosity");
      d.A = l[0];
      d.T = l[1];
    } else if (form == "laesecke_muzny") {
      d.Form = TDiluteViscosity::TForm::LaeseckeMuzny;
      d.Factor = FCheck.Positive(block, "factor");
      d.A = FCheck.Numbers(block, "a");
      // This form has a fixed number of coefficients: a list of six or eight is refused here, so
      // later code may index the seven without checking.
      if (d.A.size() != 7)
        FCheck.Fail("the dilute-gas viscosity needs seven coefficients");
    } else {
      Unknown("dilute-gas viscosity", form);
    }
    using TForm = TDiluteViscosity::TForm;
    // Only these two forms carry a series of free length. Kinetic theory reads no list and
    // laesecke_muzny has had its count tested, so an empty A is an error for the series forms
    // only.
    const bool series = d.Form == TForm::CollisionIntegral || d.Form == TForm::PowersOfT;
    if (series && d.A.empty())
      FCheck.Fail("the dilute-gas viscosity has no coefficients");
    return d;
  }

  // Three unrelated forms share one structure, so what a field holds depends on Form and must not
  // be read without looking at it.
  THigherOrderViscosity HigherOrder(const json& block) const {
    THigherOrderViscosity h;
    const std::string form = FCheck.Text(block, "form");
    if (form == "batschinski_hildebrand") {
      h.Form = THigherOrderViscosity::TForm::BatschinskiHildebrand;
      h.TReducing = FCheck.Positive(block, "T_r");
      h.RhoReducing = FCheck.Positive(block, "rhomolar_r");
      auto a = Lists(block, {"a", "d1", "t1", "gamma", "l"}, "higher-order viscosity terms");
      h.A = a[0], h.D1 = a[1], h.T1 = a[2], h.Gamma = a[3], h.L = a[4];
      auto f = Lists(block, {"f", "d2", "t2"}, "free-volume numerator");
      h.F = f[0], h.D2 = f[1], h.T2 = f[2];
      auto g = Lists(block, {"g", "h"}, "close-packed density numerator");
      h.G = g[0], h.H = g[1];
      auto p = Lists(block, {"p", "q"}, "close-packed density denominator");
      h.P = p[0], h.Q = p[1];
      // The close-packed density is a quotient, with g and h in the numerator and p and q in the
      // denominator, so either list being empty leaves it undefined. The other two groups are not
      // tested for emptiness here.
      if (h.G.empty() || h.P.empty())
        FCheck.Fail("the higher-order viscosity has no close-packed density");
    } else if (form == "laesecke_muzny") {
      h.Form = THigherOrderViscosity::TForm::LaeseckeMuzny;
      h.TTriple = FCheck.Positive(block, "T_triple");
      h.RhoMassTripleLiquid = FCheck.Positive(block, "rhomass_triple_liquid");
      // Read with Number rather than Positive, as are c2 and gamma, so that negative values stay
      // possible.
      h.C1 = FCheck.Number(block, "c1");
      h.C2 = FCheck.Number(block, "c2");
      h.Exponent = FCheck.Number(block, "gamma");
    } else if (form == "rational") {
      h.Form = THigherOrderViscosity::TForm::Rational;
      h.TReducing = FCheck.Positive(block, "T_r");
      h.RhoReducing = FCheck.Positive(block, "rhomolar_r");
      h.Factor = FCheck.Positive(block, "factor");
      // The rational form reuses the fields of the free-volume form: the numerator goes to A, D1
      // and T1, the denominator to F, D2 and T2. Only the numerator is required to have terms
      // here.
      auto n = Lists(FCheck.Member(block, "numerator"), {"a", "d", "t"}, "numerator terms");
      h.A = n[0], h.D1 = n[1], h.T1 = n[2];
      auto d = Lists(FCheck.Member(block, "denominator"), {"a", "d", "t"}, "denominator terms");
      h.F = d[0], h.D2 = d[1], h.T2 = d[2];
      if (h.A.empty())
        FCheck.Fail("the higher-order viscosity has no terms");
    } else {
      Unknown("higher-order viscosity", form);
    }
    return h;
  }

  // The caller names the key of the reducing quantity, because the same sum serves functions of
  // density (psi, with rhomolar_r) and of temperature (f_int, with T_r). Reducing itself does not
  // record which of the two it is.
  TPowerSum PowerSum(const json& block, const char* reducingKey) const {
    TPowerSum s;
    s.Reducing = FCheck.Positive(block, reducingKey);
    auto l = Lists(block, {"a", "t"}, "shape factor");
    s.A = l[0];
    s.T = l[1];
    if (s.A.empty())
      FCheck.Fail("a shape factor has no coefficients");
    return s;
  }

  // Shared by viscosity (H0, H) and conductivity (L0, L), which differ in the key names and in the
  // constants of their critical part.
  TIapwsData Iapws(const json& block, const char* firstKey, const char* sumKey) const {
    TIapwsData d;
    d.TReducing = FCheck.Positive(block, "T_r");
    d.RhoMassReducing = FCheck.Positive(block, "rhomass_r");
    d.PReducing = FCheck.Positive(block, "p_r");
    d.Factor = FCheck.Positive(block, "factor");
    d.C0 = FCheck.Numbers(block, firstKey);
    const json& rows = FCheck.Member(block, sumKey);
    // The table may have 1 to 16 rows, and the limit on row length below bounds it to 16 by 16.
    // The list C0 must not be empty, but its length has no upper limit here.
    if (!rows.is_array() || rows.empty() || rows.size() > 16 || d.C0.empty())
      FCheck.Fail(std::string("\"") + sumKey + "\" is not a table of coefficients");
    for (const json& row : rows) {
      d.C.push_back(FCheck.NumberList(row, std::string("a row of \"") + sumKey + "\""));
      // Each row is compared with the first, which keeps the table rectangular: rows of 6, 6 and 5
      // numbers fail at the third. The first row is compared with itself, so only the limit of 16
      // can stop it.
      if (d.C.back().size() != d.C.front().size() || d.C.back().size() > 16)
        FCheck.Fail(std::string("the rows of \"") + sumKey + "\" differ in length");
    }
    const json& crit = FCheck.Member(block, "critical");
    d.Xi0 = FCheck.Positive(crit, "xi0");
    d.Amplitude = FCheck.Positive(crit, "GAMMA");
    d.Nu = FCheck.Positive(crit, "nu");
    d.Gamma = FCheck.Positive(crit, "gamma");
    d.TRefFactor = FCheck.Positive(crit, "T_ref_factor");
    d.QD = FCheck.Positive(crit, "qD");
    // The presence of x_mu decides which set of constants is read, whichever property the block
    // belongs to. A block of the wrong sort passes here and is caught by the callers, which test
    // XMu or Lambda afterwards.
    if (FCheck.Has(crit, "x_mu")) {
      d.XMu = FCheck.Positive(crit, "x_mu");
      d.QC = FCheck.Positive(crit, "qc");
    } else {
      d.Lambda = FCheck.Positive(crit, "LAMBDA");
      d.GasConstantMass = FCheck.Positive(crit, "gas_constant_mass");
    }
    return d;
  }

  // Reads the liquid and critical parts only; the gas part is read by the caller, since it is a
  // viscosity in one model and a conductivity in the other. The activation energy and the peak may
  // have either sign, while the widths must be positive.
  TGasLiquid GasLiquid(const json& block) const {
    TGasLiquid g;
    const json& liquid = FCheck.Member(block, "liquid");
    g.Exponent = FCheck.Positive(liquid, "exponent");
    g.Coefficient = FCheck.Positive(liquid, "coefficient");
    g.ActivationEnergy = FCheck.Number(liquid, "activation_energy");
    g.GasConstant = FCheck.Positive(liquid, "gas_constant");
    g.RhoLiquid = FCheck.Positive(liquid, "rhomolar_liquid");
    const json& critical = FCheck.Member(block, "critical");
    g.Peak = FCheck.Number(critical, "peak");
    g.TCritical = FCheck.Positive(critical, "T_c");
    g.RhoCritical = FCheck.Positive(critical, "rhomolar_c");
    g.TWidth = FCheck.Positive(critical, "T_width");
    g.RhoWidth = FCheck.Positive(critical, "rhomolar_width");
    return g;
  }

  // With own false, only "terms" gets past the tests on the model name, so a reference fluid
  // cannot name a further reference and the nesting ends after one level. Another kind is then
  // reported as unknown, even if it is valid for the fluid itself.
  TViscosityModel Viscosity(const json& block, bool own) const {
    TViscosityModel m;
    const std::string model = FCheck.Text(block, "model");
    m.Source = FCheck.Has(block, "source") ? FCheck.Text(block, "source") : std::string();
    if (model == "terms") {
      m.Kind = TViscosityModel::TKind::Terms;
      m.Dilute = DiluteViscosity(FCheck.Member(block, "dilute"));
      if (FCheck.Has(block, "initial_density")) {
        const json& init = FCheck.Member(block, "initial_density");
        // Present tells an absent initial-density block from one that was read, since the block is
        // optional.
        m.Initial.Present = true;
        m.Initial.Sigma = FCheck.Positive(init, "sigma");
        m.Initial.EpsilonOverK = FCheck.Positive(init, "epsilon_over_k");
        auto l = Lists(init, {"b", "t"}, "initial-density coefficients");
        m.Initial.B = l[0];
        m.Initial.T = l[1];
      }
      if (FCheck.Has(block, "higher_order"))
        m.Higher = HigherOrder(FCheck.Member(block, "higher_order"));
    } else if (own && model == "ecs") {
      m.Kind = TViscosityModel::TKind::Ecs;
      m.Dilute = DiluteViscosity(FCheck.Member(block, "dilute"));
      m.Psi = PowerSum(FCheck.Member(block, "psi"), "rhomolar_r");
      m.Reference = Reference(FCheck.Member(block, "reference"));
    } else if (own && model == "entropy_scaling") {
      m.Kind = TViscosityModel::TKind::EntropyScaling;
      m.Dilute = DiluteViscosity(FCheck.Member(block, "dilute"));
      m.C = FCheck.Number(block, "C");
      m.XCrossover = FCheck.Number(block, "x_crossover");
      m.RhoSrCritical = FCheck.Number(block, "rhosr_critical");
      m.CLiquid = FCheck.Numbers(block, "c_liq");
      m.CVapour = FCheck.Numbers(block, "c_vap");
      // Written as a negated comparison so that NaN is refused along with zero and positive
      // values: -0.5 passes, 0.0 does not.
      if (!(m.RhoSrCritical < 0.0) || m.CLiquid.empty() || m.CVapour.empty())
        FCheck.Fail("the residual-entropy scaling is incomplete");
    } else if (own && model == "iapws") {
      m.Kind = TViscosityModel::TKind::Iapws;
      m.Iapws = Iapws(block, "H0", "H");
      // Catches a block without x_mu, for which Iapws has read the conductivity's constants and
      // left XMu untouched.
      if (!(m.Iapws.XMu > 0.0))
        FCheck.Fail("the viscosity's critical enhancement is incomplete");
    } else if (own && model == "gas_liquid") {
      m.Kind = TViscosityModel::TKind::GasLiquid;
      m.Dilute = DiluteViscosity(FCheck.Member(block, "gas"));
      m.GasLiquid = GasLiquid(block);
    } else {
      Unknown("viscosity model", model);
    }
    return m;
  }

  // Both forms fill the same fields, but not in the same units, so the code that evaluates them
  // has to follow Form.
  TCriticalConductivity Critical(const json& block) const {
    TCriticalConductivity c;
    const std::string form = FCheck.Text(block, "form");
    if (form == "olchowy_sengers") {
      c.Form = TCriticalConductivity::TForm::OlchowySengers;
      c.R0 = FCheck.Positive(block, "R0");
      c.Nu = FCheck.Positive(block, "nu");
      c.Gamma = FCheck.Positive(block, "gamma");
      c.Amplitude = FCheck.Positive(block, "GAMMA");
      c.Xi0 = FCheck.Positive(block, "xi0");
      c.QD = FCheck.Positive(block, "qD");
      c.TRef = FCheck.Positive(block, "T_ref");
      c.TCritical = FCheck.Positive(block, "T_c");
      c.PCritical = FCheck.Positive(block, "p_c");
      c.RhoCritical = FCheck.Positive(block, "rhomolar_c");
    } else if (form == "tufeu_1984") {
      c.Form = TCriticalConductivity::TForm::Tufeu;
      c.TCritical = FCheck.Positive(block, "T_c");
      // A mass density here, whereas olchowy_sengers stores a molar density in the same field.
      c.RhoCritical = FCheck.Positive(block, "rhomass_c");
      c.Lambda = FCheck.Positive(block, "LAMBDA");
      c.Nu = FCheck.Positive(block, "nu");
      c.Gamma = FCheck.Positive(block, "gamma");
      c.Delta = FCheck.Positive(block, "DELTA");
      c.Xi0 = FCheck.Positive(block, "xi0");
      c.AXi = FCheck.Number(block, "a_xi");
      c.Amplitude = FCheck.Positive(block, "GAMMA0");
    } else {
      Unknown("critical enhancement", form);
    }
    return c;
  }

  // Each form fills its own subset of the fields. The two polynomial forms need only lists and a
  // reducing temperature or factor, while eucken builds on a dilute-gas viscosity.
  TDiluteConductivity DiluteConductivity(const json& block) const {
    TDiluteConductivity d;
    const std::string form = FCheck.Text(block, "form");
    if (form == "ratio_of_polynomials") {
      d.Form = TDiluteConductivity::TForm::RatioOfPolynomials;
      d.TReducing = FCheck.Positive(block, "T_r");
      auto a = Lists(block, {"A", "n"}, "numerator");
      auto b = Lists(block, {"B", "m"}, "denominator");
      d.A = a[0], d.N = a[1], d.B = b[0], d.M = b[1];
      if (d.A.empty() || d.B.empty())
        FCheck.Fail("the dilute-gas conductivity has no coefficients");
    } else if (form == "inverse_polynomial") {
      d.Form = TDiluteConductivity::TForm::InversePolynomial;
      d.TReducing = FCheck.Positive(block, "T_r");
      d.Factor = FCheck.Positive(block, "factor");
      d.A = FCheck.Numbers(block, "L");
      if (d.A.empty())
        FCheck.Fail("the dilute-gas conductivity has no coefficients");
    } else if (form == "eucken") {
      d.Form = TDiluteConductivity::TForm::Eucken;
      d.Factor = FCheck.Positive(block, "factor");
      d.Viscosity = DiluteViscosity(FCheck.Member(block, "dilute_viscosity"));
      d.FInt = PowerSum(FCheck.Member(block, "f_int"), "T_r");
    } else {
      Unknown("dilute-gas conductivity", form);
    }
    return d;
  }

  // T_r is common to both forms and is read before the form is examined, so a bad T_r is reported
  // ahead of an unknown form.
  TResidualConductivity Residual(const json& block) const {
    TResidualConductivity r;
    const std::string form = FCheck.Text(block, "form");
    r.TReducing = FCheck.Positive(block, "T_r");
    if (form == "polynomial") {
      r.Form = TResidualConductivity::TForm::Polynomial;
      // The density unit depends on the form: mass-based for polynomial, molar for
      // polynomial_exponential. The density must be converted to match before it is divided by
      // RhoReducing.
      r.RhoReducing = FCheck.Positive(block, "rhomass_r");
      auto l = Lists(block, {"B", "t", "d"}, "residual conductivity terms");
      r.B = l[0], r.T = l[1], r.D = l[2];
    } else if (form == "polynomial_exponential") {
      r.Form = TResidualConductivity::TForm::PolynomialExponential;
      r.RhoReducing = FCheck.Positive(block, "rhomolar_r");
      auto l = Lists(block, {"A", "t", "d", "gamma", "l"}, "residual conductivity terms");
      r.B = l[0], r.T = l[1], r.D = l[2], r.Gamma = l[3], r.L = l[4];
    } else {
      Unknown("residual conductivity", form);
    }
    return r;
  }

  // The flag own works as in Viscosity: a reference fluid is limited to "terms". The critical part
  // is optional for that kind but read unconditionally for "ecs".
  TConductivityModel Conductivity(const json& block, bool own) const {
    TConductivityModel m;
    const std::string model = FCheck.Text(block, "model");
    m.Source = FCheck.Has(block, "source") ? FCheck.Text(block, "source") : std::string();
    if (model == "terms") {
      m.Kind = TConductivityModel::TKind::Terms;
      // A reference fluid lends only its residual part.
      if (own || FCheck.Has(block, "dilute"))
        m.Dilute = DiluteConductivity(FCheck.Member(block, "dilute"));
      m.Residual = Residual(FCheck.Member(block, "residual"));
      if (FCheck.Has(block, "critical"))
        m.Critical = Critical(FCheck.Member(block, "critical"));
    } else if (own && model == "ecs") {
      m.Kind = TConductivityModel::TKind::Ecs;
      // The conductivity brings its own dilute-gas viscosity, which need not be the one given in
      // the viscosity block.
      m.DiluteViscosity = DiluteViscosity(FCheck.Member(block, "dilute_viscosity"));
      m.FInt = PowerSum(FCheck.Member(block, "f_int"), "T_r");
      m.Psi = PowerSum(FCheck.Member(block, "psi"), "rhomolar_r");
      m.Critical = Critical(FCheck.Member(block, "critical"));
      m.Reference = Reference(FCheck.Member(block, "reference"));
    } else if (own && model == "iapws") {
      m.Kind = TConductivityModel::TKind::Iapws;
      m.Iapws = Iapws(block, "L0", "L");
      // The counterpart of the XMu test: a block holding x_mu takes the other branch in Iapws and
      // leaves Lambda unread.
      if (!(m.Iapws.Lambda > 0.0))
        FCheck.Fail("the conductivity's critical enhancement is incomplete");
    } else if (own && model == "gas_liquid") {
      m.Kind = TConductivityModel::TKind::GasLiquid;
      m.Dilute = DiluteConductivity(FCheck.Member(block, "gas"));
      // DiluteConductivity accepts all its forms, so the one that does not fit this model has to
      // be turned away after reading.
      if (m.Dilute.Form == TDiluteConductivity::TForm::Eucken)
        FCheck.Fail("the gas part of a gas-liquid conductivity is a function of temperature alone");
      m.GasLiquid = GasLiquid(block);
    } else {
      Unknown("conductivity model", model);
    }
    return m;
  }

  // Builds the reference fluid with its equation of state and its two models, or returns the one
  // already built. It is filled through a non-const pointer and handed out as const, so its
  // sharers cannot alter it.
  std::shared_ptr<const TReferenceFluid> Reference(const json& block) const {
    // Compares the contents of the blocks, not their addresses: the viscosity and the conductivity
    // each hold a copy of the reference block, and equal copies must yield the same object. A
    // difference in any value gives a separate fluid.
    if (FLastReferenceBlock != nullptr && *FLastReferenceBlock == block)
      return FLastReference;
    auto ref = std::make_shared<TReferenceFluid>();
    ref->Name = FCheck.Text(block, "name");
    // An alias into the object being built, so the assignments below and ReadResidualTerms fill
    // ref->Eos directly.
    TFluidData& eos = ref->Eos;
    eos.Name = ref->Name;
    eos.MolarMass = FCheck.Positive(block, "molar_mass");
    eos.GasConstant = FCheck.Positive(block, "gas_constant");
    const json& reducing = FCheck.Member(block, "reducing");
    // The reducing point scales the equation of state and is kept apart from the critical point
    // read next, as the two need not coincide.
    eos.TReducing = FCheck.Positive(reducing, "T");
    eos.RhoReducing = FCheck.Positive(reducing, "rhomolar");
    const json& critical = FCheck.Member(block, "critical");
    ref->TCritical = FCheck.Positive(critical, "T");
    ref->RhoCritical = FCheck.Positive(critical, "rhomolar");
    ReadResidualTerms(FCheck.Path(), FCheck.Member(block, "alphar"), eos);
    ref->Viscosity = Viscosity(FCheck.Member(block, "viscosity"), false);
    ref->Conductivity = Conductivity(FCheck.Member(block, "conductivity"), false);
    // The cache is set only after the whole block has been read, so a failure midway leaves no
    // incomplete fluid behind. The pointer refers into the document, which must therefore outlive
    // the reader.
    FLastReferenceBlock = &block;
    FLastReference = ref;
    return ref;
  }

  TSurfaceTensionData SurfaceTension(const json& block) const {
    TSurfaceTensionData s;
    const std::string form = FCheck.Text(block, "form");
    // Read without a Has test, unlike the source of the viscosity and conductivity models, which
    // falls back to an empty string.
    s.Source = FCheck.Text(block, "source");
    s.TCritical = FCheck.Positive(block, "T_c");
    if (form == "power_sum") {
      s.Form = TSurfaceTensionData::TForm::PowerSum;
      auto l = Lists(block, {"a", "n"}, "surface-tension terms");
      s.A = l[0];
      s.N = l[1];
      if (s.A.empty())
        FCheck.Fail("the surface tension has no terms");
    } else if (form == "curl_pitzer") {
      s.Form = TSurfaceTensionData::TForm::CurlPitzer;
      s.PCritical = FCheck.Positive(block, "p_c");
      s.Acentric = FCheck.Number(block, "acentric");
    } else {
      Unknown("surface-tension correlation", form);
    }
    return s;
  }
};

} // namespace

// Returns null for a document without a transport member, which means the fluid has no transport
// models and is not an error. A surface_tension block is then ignored too.
std::shared_ptr<const TTransportData> ReadTransport(const TJsonCheck& check, const json& doc) {
  if (!doc.is_object() || !doc.contains("transport"))
    return nullptr;
  // The result is const and shared, so several holders can use one set of data without copying it.
  return std::make_shared<const TTransportData>(TTransportReader(check).Read(doc));
}

} // namespace frostprops
