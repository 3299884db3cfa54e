#include "UFluidFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "UJsonCheck.h"

namespace frostprops {

namespace {

using nlohmann::json;

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxListLength = TJsonCheck::kMaxListLength;

// A component name of a blend: a file directly in the blend's folder.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name[0] == '.')
    return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32 || c == '/' || c == '\\' || c == ':')
      return false;
  return true;
}

class TReader : public TJsonCheck {
public:
  // A component of a blend must be a pure fluid; its file is refused otherwise.
  explicit TReader(std::string path, bool component = false) : TJsonCheck(std::move(path)), FComponent(component) {}

  // Lists of one term group, all of the same length.
  std::vector<std::vector<double>> Lists(const json& term, std::initializer_list<const char*> keys) const {
    const bool typed = term.is_object() && term.contains("type") && term["type"].is_string();
    return TJsonCheck::Lists(term, keys, typed ? "a \"" + term["type"].get<std::string>() + "\" term" : "a term");
  }

  void ReadIdeal(const json& terms, TFluidData& data) const {
    if (!terms.is_array())
      Fail("\"alpha0\" is not a list");
    for (const json& term : terms) {
      std::string type = Text(term, "type");
      if (type == "lead") {
        data.A1 += Number(term, "a1");
        data.A2 += Number(term, "a2");
      } else if (type == "log_tau") {
        data.LogTau += Number(term, "a");
      } else if (type == "power") {
        auto l = Lists(term, {"n", "t"});
        data.PowN.insert(data.PowN.end(), l[0].begin(), l[0].end());
        data.PowT.insert(data.PowT.end(), l[1].begin(), l[1].end());
      } else if (type == "planck_einstein") {
        auto l = Lists(term, {"n", "c", "d", "theta"});
        data.PeN.insert(data.PeN.end(), l[0].begin(), l[0].end());
        data.PeC.insert(data.PeC.end(), l[1].begin(), l[1].end());
        data.PeD.insert(data.PeD.end(), l[2].begin(), l[2].end());
        data.PeTheta.insert(data.PeTheta.end(), l[3].begin(), l[3].end());
      } else {
        Fail("ideal-gas term \"" + type + "\" is not known");
      }
    }
  }

  void ReadResidual(const json& terms, TFluidData& data) const {
    if (!terms.is_array())
      Fail("\"alphar\" is not a list");
    for (const json& term : terms) {
      std::string type = Text(term, "type");
      if (type == "power") {
        auto l = Lists(term, {"n", "d", "t", "l"});
        for (std::size_t i = 0; i < l[0].size(); ++i)
          data.ExponentialTerms.push_back({l[0][i], l[1][i], l[2][i], l[3][i] > 0.0 ? 1.0 : 0.0, l[3][i], 0.0});
      } else if (type == "exponential") {
        auto l = Lists(term, {"n", "d", "t", "g", "l"});
        for (std::size_t i = 0; i < l[0].size(); ++i)
          data.ExponentialTerms.push_back({l[0][i], l[1][i], l[2][i], l[3][i], l[4][i], 0.0});
      } else if (type == "lemmon2005") {
        auto l = Lists(term, {"n", "d", "t", "l", "m"});
        for (std::size_t i = 0; i < l[0].size(); ++i)
          data.ExponentialTerms.push_back(
              {l[0][i], l[1][i], l[2][i], l[3][i] > 0.0 ? 1.0 : 0.0, l[3][i], l[4][i]});
      } else if (type == "gaussian") {
        auto l = Lists(term, {"n", "d", "t", "eta", "epsilon", "beta", "gamma"});
        for (std::size_t i = 0; i < l[0].size(); ++i)
          data.BellTerms.push_back({l[0][i], l[1][i], l[2][i], l[3][i], l[4][i], l[5][i], l[6][i], 0.0, false});
      } else if (type == "gao_b") {
        auto l = Lists(term, {"n", "d", "t", "eta", "epsilon", "beta", "gamma", "b"});
        for (std::size_t i = 0; i < l[0].size(); ++i)
          data.BellTerms.push_back(
              {l[0][i], l[1][i], l[2][i], -l[3][i], l[4][i], l[5][i], l[6][i], l[7][i], true});
      } else if (type == "non_analytic") {
        auto l = Lists(term, {"n", "a", "b", "beta", "A", "B", "C", "D"});
        for (std::size_t i = 0; i < l[0].size(); ++i)
          data.NonAnalyticTerms.push_back({l[0][i], l[1][i], l[2][i], l[3][i], l[4][i], l[5][i], l[6][i], l[7][i]});
      } else {
        Fail("residual term \"" + type + "\" is not known");
      }
    }
    for (const TExponentialTerm& t : data.ExponentialTerms)
      if (t.D < 0.0 || t.L < 0.0 || t.M < 0.0 || t.G < 0.0)
        Fail("a residual term has a negative exponent");
    for (const TBellTerm& t : data.BellTerms)
      if (t.D < 0.0 || t.Beta < 0.0 || (t.Modified && t.B <= 0.0))
        Fail("a residual term has an unusable exponent");
    if (data.ExponentialTerms.size() + data.BellTerms.size() > 96)
      Fail("too many residual terms");
  }

  std::vector<TChebyshevPiece> ReadExpansion(const json& object, const char* key) const {
    const json& list = Member(object, key);
    if (!list.is_array() || list.empty() || list.size() > kMaxListLength)
      Fail(std::string("\"") + key + "\" is not a list of expansions");
    std::vector<TChebyshevPiece> pieces;
    for (const json& item : list) {
      TChebyshevPiece piece{Number(item, "T_min"), Number(item, "T_max"), Numbers(item, "c")};
      if (!(piece.TMax > piece.TMin) || piece.C.empty() || piece.C.size() > 64)
        Fail(std::string("an expansion of \"") + key + "\" has no usable interval or coefficients");
      if (!pieces.empty() && std::abs(piece.TMin - pieces.back().TMax) > 1e-9 * piece.TMin)
        Fail(std::string("the expansions of \"") + key + "\" leave a gap");
      pieces.push_back(std::move(piece));
    }
    return pieces;
  }

  TAncillaryData ReadAncillary(const json& object, const char* key, bool required) const {
    TAncillaryData a;
    auto it = object.find(key);
    if (it == object.end()) {
      if (required)
        Fail(std::string("ancillary \"") + key + "\" is missing");
      return a;
    }
    const json& item = *it;
    std::string form = Text(item, "form");
    if (form != "exp" && form != "linear")
      Fail(std::string("ancillary \"") + key + "\" has an unknown form");
    a.Present = true;
    a.ExpForm = form == "exp";
    const json& factor = Member(item, "tau_factor");
    if (!factor.is_boolean())
      Fail(std::string("\"tau_factor\" of \"") + key + "\" is not true or false");
    a.TauFactor = factor.get<bool>();
    a.Tr = Positive(item, "T_r");
    a.Reducing = Positive(item, "reducing");
    a.TMin = Positive(item, "T_min");
    a.TMax = Positive(item, "T_max");
    auto l = Lists(item, {"n", "t"});
    a.N = l[0];
    a.T = l[1];
    if (!(a.TMax > a.TMin) || a.TMax > a.Tr * (1.0 + 1e-9))
      Fail(std::string("ancillary \"") + key + "\" has an unusable range");
    return a;
  }

  TFluidData Read() const {
    std::ifstream in(Path(), std::ios::binary);
    if (!in)
      Fail("cannot be opened");
    std::stringstream buffer;
    buffer << in.rdbuf();
    json doc = json::parse(buffer.str(), nullptr, false);
    if (doc.is_discarded())
      Fail("is not valid JSON");
    if (!doc.is_object() || doc.value("format", std::string()) != "frostprops-fluid")
      Fail("is not a fluid file");
    if (Number(doc, "format_version") != kFormatVersion)
      Fail("has a format version this library does not read");

    TFluidData data;
    data.Name = Text(doc, "name");
    std::string model = Text(doc, "model");
    if (model == "mixture" && !FComponent) {
      ReadMixture(doc, data);
      return data;
    }
    if (FComponent && model != "pure")
      Fail("a component of a blend must be a pure fluid");
    if (model != "pure" && model != "pseudo-pure")
      Fail("model \"" + model + "\" is not supported by this library");
    data.PseudoPure = model == "pseudo-pure";
    data.EquationSource = Text(Member(doc, "source"), "equation_of_state");
    data.MolarMass = Positive(doc, "molar_mass");
    data.GasConstant = Positive(doc, "gas_constant");
    const json& reducing = Member(doc, "reducing");
    data.TReducing = Positive(reducing, "T");
    data.RhoReducing = Positive(reducing, "rhomolar");
    const json& critical = Member(doc, "critical");
    data.TCritical = Positive(critical, "T");
    data.PCritical = Positive(critical, "p");
    data.RhoCritical = Positive(critical, "rhomolar");
    data.TTriple = Positive(doc, "T_triple");
    const json& limits = Member(doc, "limits");
    data.TMaxEquation = Positive(limits, "T_max");
    data.PMaxEquation = Positive(limits, "p_max");
    std::string reference = Text(doc, "reference_state");
    if (reference != "IIR" && reference != "NBP")
      Fail("reference state \"" + reference + "\" is not known");
    data.ReferenceIIR = reference == "IIR";

    ReadIdeal(Member(doc, "alpha0"), data);
    ReadResidual(Member(doc, "alphar"), data);
    // c + d exp(theta tau) must stay positive for every tau > 0.
    for (std::size_t i = 0; i < data.PeN.size(); ++i) {
      double c = data.PeC[i], d = data.PeD[i], theta = data.PeTheta[i];
      bool positive = d >= 0.0 ? c > 0.0 || (c == 0.0 && d > 0.0) : theta < 0.0 && c + d >= 0.0;
      if (!positive)
        Fail("an ideal-gas term takes the logarithm of a number that is not positive");
    }

    if (auto sa = doc.find("superancillary"); sa != doc.end() && !data.PseudoPure) {
      data.HasSuperancillary = true;
      data.SaTCritical = Positive(*sa, "T_crit");
      data.SaRhoCritical = Positive(*sa, "rhomolar_crit");
      data.SaP = ReadExpansion(*sa, "p");
      data.SaRhoL = ReadExpansion(*sa, "rhomolar_liq");
      data.SaRhoV = ReadExpansion(*sa, "rhomolar_vap");
    }
    const json& anc = Member(doc, "ancillaries");
    if (data.PseudoPure) {
      data.PBubble = ReadAncillary(anc, "p_bubble", true);
      data.PDew = ReadAncillary(anc, "p_dew", true);
      if (data.PBubble.Tr != data.PDew.Tr || data.PBubble.Reducing != data.PDew.Reducing)
        Fail("bubble and dew pressure ancillaries end at different critical points");
    } else {
      data.PSat = ReadAncillary(anc, "p_sat", true);
    }
    data.RhoL = ReadAncillary(anc, "rhomolar_liq", true);
    data.RhoV = ReadAncillary(anc, "rhomolar_vap", true);
    data.Transport = ReadTransport(*this, doc);
    return data;
  }

private:
  void ReadMixture(const json& doc, TFluidData& data) const {
    data.Mixture = true;
    data.EquationSource = Text(Member(doc, "source"), "equation_of_state");
    std::string reference = Text(doc, "reference_state");
    if (reference != "IIR" && reference != "NBP")
      Fail("reference state \"" + reference + "\" is not known");
    data.ReferenceIIR = reference == "IIR";

    const json& components = Member(doc, "components");
    if (!components.is_array() || components.size() < 2 || components.size() > kMaxComponents)
      Fail("\"components\" must list 2 to " + std::to_string(kMaxComponents) + " fluids");
    const std::filesystem::path folder = std::filesystem::path(Path()).parent_path();
    double total = 0.0;
    for (const json& item : components) {
      std::string name = Text(item, "name");
      if (!PlainFileName(name))
        Fail("component \"" + name + "\" is not the name of a fluid file");
      for (const TFluidData& other : data.Components)
        if (other.Name == name)
          Fail("component \"" + name + "\" is listed twice");
      double fraction = Positive(item, "mass_fraction");
      data.Components.push_back(TReader((folder / (name + ".ref")).string(), true).Read());
      data.Components.back().Name = name;
      data.MassFractions.push_back(fraction);
      total += fraction;
    }
    if (std::abs(total - 1.0) > 1e-6)
      Fail("the mass fractions of the components do not add up to one");
    for (double& w : data.MassFractions)
      w /= total;

    const int n = static_cast<int>(data.Components.size());
    const json& pairs = Member(doc, "pairs");
    if (!pairs.is_array() || static_cast<int>(pairs.size()) != n * (n - 1) / 2)
      Fail("\"pairs\" must hold every pair of components once");
    std::vector<char> seen(static_cast<std::size_t>(n * n), 0);
    for (const json& item : pairs) {
      const json& ij = Member(item, "components");
      if (!ij.is_array() || ij.size() != 2 || !ij[0].is_number_integer() || !ij[1].is_number_integer())
        Fail("a pair does not name two components");
      TBinaryPair pair;
      pair.I = ij[0].get<int>();
      pair.J = ij[1].get<int>();
      if (pair.I < 0 || pair.I >= pair.J || pair.J >= n || seen[pair.I * n + pair.J])
        Fail("a pair names components out of order, unknown or twice");
      seen[pair.I * n + pair.J] = 1;
      pair.BetaT = Positive(item, "beta_T");
      pair.GammaT = Positive(item, "gamma_T");
      pair.BetaV = Positive(item, "beta_v");
      pair.GammaV = Positive(item, "gamma_v");
      pair.F = Number(item, "F");
      if (auto dep = item.find("departure"); dep != item.end()) {
        std::vector<double> nn = Numbers(*dep, "n"), d = Numbers(*dep, "d"), t = Numbers(*dep, "t"),
                            l = Numbers(*dep, "l");
        if (d.size() != nn.size() || t.size() != nn.size() || l.size() != nn.size() || nn.size() > 32)
          Fail("the lists of a departure function differ in length or are too long");
        for (std::size_t k = 0; k < nn.size(); ++k) {
          if (d[k] < 0.0 || l[k] < 0.0)
            Fail("a departure function has a negative exponent");
          pair.Departure.push_back({nn[k], d[k], t[k], l[k] > 0.0 ? 1.0 : 0.0, l[k], 0.0});
        }
      }
      if (pair.F != 0.0 && pair.Departure.empty())
        Fail("a pair with a departure factor has no departure function");
      data.Pairs.push_back(std::move(pair));
    }

    if (Has(doc, "transport")) {
      const json& transport = Member(doc, "transport");
      if (Text(transport, "model") != "corresponding_states")
        Fail("the transport model of a blend is not known");
      const std::string reference = Text(transport, "reference");
      if (!PlainFileName(reference))
        Fail("transport reference \"" + reference + "\" is not the name of a fluid file");
      auto fluid = std::make_shared<TFluidData>(TReader((folder / (reference + ".ref")).string(), true).Read());
      fluid->Name = reference;
      data.TransportReference = std::move(fluid);
    }
  }

  bool FComponent = false;
};

} // namespace

void ReadResidualTerms(const std::string& path, const nlohmann::json& terms, TFluidData& data) {
  TReader(path).ReadResidual(terms, data);
}

TFluidData ReadFluidFile(const std::string& path) {
  try {
    return TReader(path).Read();
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("fluid file " + path + ": " + e.what());
  }
}

} // namespace frostprops
