#include "properties/UShownLanguage.h"

#include <utility>

namespace fp {

namespace {

std::string& ActiveLanguage() {
  static std::string language;
  return language;
}

} // namespace

const std::string& TranslationLanguage() { return ActiveLanguage(); }

std::string SetTranslationLanguage(std::string Code) { return std::exchange(ActiveLanguage(), std::move(Code)); }

} // namespace fp
