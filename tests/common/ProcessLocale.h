#pragma once
// The C library's locale of the whole test process set for a while: what a user's desktop sets
// (a German one writes numbers with a decimal comma), to show that files and texts do not follow it.

#include <string>

namespace fp::test {

// The locale of every category set to Name ("de_DE.UTF-8") while one lives, and set back after.
// Switched says whether the machine has that locale.
class TProcessLocale {
public:
  explicit TProcessLocale(const char* Name);
  ~TProcessLocale();
  TProcessLocale(const TProcessLocale&) = delete;
  TProcessLocale& operator=(const TProcessLocale&) = delete;

  bool Switched() const { return FSwitched; }

private:
  std::string FBefore;
  bool FSwitched = false;
};

// The German locale with its decimal comma, and what a test that needs it says when it is missing.
inline constexpr const char* DecimalCommaLocale = "de_DE.UTF-8";
inline constexpr const char* NoDecimalCommaLocale =
    "no German locale de_DE.UTF-8 on this machine (tools/test makes it with localedef)";

} // namespace fp::test
