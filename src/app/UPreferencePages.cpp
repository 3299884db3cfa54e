/*
 * Connects three page classes to their places in the preferences dialog by registering a factory
 * for each.
 */
#include "app/UPreferencePages.h"

#include <memory>

#include "app/CPreferencesCompressorPage.h"
#include "app/CPreferencesLinePage.h"
#include "app/CPreferencesOpCondPage.h"

namespace fp {

void RegisterPreferencePages() {
  // The lambdas capture nothing and so depend on no object's lifetime; each call builds a new
  // page, owned by whoever receives the pointer.
  RegisterPreferencesPage(ppoOperatingConditions, [](const TPreferencesPageContext& Context) {
    return std::make_unique<TPreferencesOpCondPage>(Context);
  });
  RegisterPreferencesPage(ppoValvesAndLineComponents, [](const TPreferencesPageContext& Context) {
    return std::make_unique<TPreferencesLinePage>(Context);
  });
  RegisterPreferencesPage(ppoCompressorsAndCondensingUnits, [](const TPreferencesPageContext& Context) {
    return std::make_unique<TPreferencesCompressorPage>(Context);
  });
}

} // namespace fp
