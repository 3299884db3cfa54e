#pragma once
// Checked reading of the JSON fluid files: every member looked up is required to exist and to be of
// the kind the calculation needs; a fault throws std::runtime_error naming the file.

#include <cmath>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace frostprops {

class TJsonCheck {
public:
  using json = nlohmann::json;

  static constexpr std::size_t kMaxListLength = 4096;

  explicit TJsonCheck(std::string path) : FPath(std::move(path)) {}

  const std::string& Path() const { return FPath; }

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("fluid file " + FPath + ": " + what);
  }

  const json& Member(const json& object, const char* key) const {
    if (!object.is_object())
      Fail(std::string("expected an object holding \"") + key + "\"");
    auto it = object.find(key);
    if (it == object.end())
      Fail(std::string("\"") + key + "\" is missing");
    return *it;
  }

  bool Has(const json& object, const char* key) const { return object.is_object() && object.contains(key); }

  double Number(const json& object, const char* key) const {
    const json& value = Member(object, key);
    if (!value.is_number())
      Fail(std::string("\"") + key + "\" is not a number");
    double x = value.get<double>();
    if (!std::isfinite(x))
      Fail(std::string("\"") + key + "\" is not finite");
    return x;
  }

  double Positive(const json& object, const char* key) const {
    double x = Number(object, key);
    if (!(x > 0.0))
      Fail(std::string("\"") + key + "\" must be positive");
    return x;
  }

  std::string Text(const json& object, const char* key) const {
    const json& value = Member(object, key);
    if (!value.is_string())
      Fail(std::string("\"") + key + "\" is not a text");
    return value.get<std::string>();
  }

  std::vector<double> Numbers(const json& object, const char* key) const {
    return NumberList(Member(object, key), std::string("\"") + key + "\"");
  }

  // A JSON array of finite numbers; name says what it is in a message.
  std::vector<double> NumberList(const json& value, const std::string& name) const {
    if (!value.is_array() || value.size() > kMaxListLength)
      Fail(name + " is not a list of numbers");
    std::vector<double> out;
    out.reserve(value.size());
    for (const json& item : value) {
      if (!item.is_number())
        Fail(name + " holds something other than a number");
      double x = item.get<double>();
      if (!std::isfinite(x))
        Fail(name + " holds a number that is not finite");
      out.push_back(x);
    }
    return out;
  }

  // Lists of one term group, all of the same length; what names the group in a message.
  std::vector<std::vector<double>> Lists(const json& term, std::initializer_list<const char*> keys,
                                         const std::string& what) const {
    std::vector<std::vector<double>> out;
    for (const char* key : keys) {
      out.push_back(Numbers(term, key));
      if (out.back().size() != out.front().size())
        Fail("the lists of " + what + " differ in length");
    }
    return out;
  }

private:
  std::string FPath;
};

struct TFluidData;
struct TTransportData;

// Reads a list of residual Helmholtz terms: the fluid's own, or those of the reference fluid of a
// corresponding-states transport model.
void ReadResidualTerms(const std::string& path, const nlohmann::json& terms, TFluidData& data);

// Reads the transport models and the surface tension of a fluid file; nullptr when the file has
// none (files of an older converter).
std::shared_ptr<const TTransportData> ReadTransport(const TJsonCheck& check, const nlohmann::json& doc);

} // namespace frostprops
