#include "common/ProcessLocale.h"

#include <clocale>

namespace fp::test {

TProcessLocale::TProcessLocale(const char* Name) {
  // setlocale's answer for every category at once: one name, or the list of each category's.
  const char* before = std::setlocale(LC_ALL, nullptr);
  FBefore = before != nullptr ? before : "C";
  FSwitched = std::setlocale(LC_ALL, Name) != nullptr;
}

TProcessLocale::~TProcessLocale() { std::setlocale(LC_ALL, FBefore.c_str()); }

} // namespace fp::test
