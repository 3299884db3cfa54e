#pragma once
// The program's texts in another language for the length of a test: pages laid out in German
// (longer words) are checked as they are in English.

#include <string>

#include "common/TestSupport.h"
#include "properties/UShownLanguage.h"
#include "properties/UTranslate.h"
#include "session/CSessionLanguages.h"

namespace fp::test {

// The program's texts in a language of the program folder's catalogues ("" for its own English)
// while the guard lives.
class TShownLanguage {
public:
  explicit TShownLanguage(const std::string& Code)
      : FLanguage(TranslationLanguage()), FHook(SetTranslateHook({})) {
    ActivateMessageCatalogue((ProgramFolder() / "locale").string(), Code);
  }
  ~TShownLanguage() {
    SetTranslateHook(std::move(FHook));
    SetTranslationLanguage(FLanguage);
  }
  TShownLanguage(const TShownLanguage&) = delete;
  TShownLanguage& operator=(const TShownLanguage&) = delete;

private:
  std::string FLanguage;
  TTranslateHook FHook;
};

// A language and a standard unit set (1 international, 2 American) a page is laid out in.
struct TLanguageAndUnits {
  const char* Language;
  int UnitSet;
};
// English and German, each in the international and in the American units: the longest captions
// and the figures with their units.
inline constexpr TLanguageAndUnits LanguagesAndUnitSets[] = {{"", 1}, {"", 2}, {"de", 1}, {"de", 2}};

inline std::string Describe(const TLanguageAndUnits& Case) {
  return std::string("language \"") + Case.Language + "\", unit set " + std::to_string(Case.UnitSet);
}

} // namespace fp::test
