#include "equations/UQVZCatalogue.h"

#include <utility>

#include "properties/UExceptions.h"

namespace fp {

namespace {

TQVZCatalogueProvider& InstalledProvider() {
  static TQVZCatalogueProvider provider;
  return provider;
}

unsigned& Generation() {
  static unsigned generation = 0;
  return generation;
}

} // namespace

TQVZCatalogueProvider SetQVZCatalogueProvider(TQVZCatalogueProvider Provider) {
  QVZCatalogueReplaced();
  return std::exchange(InstalledProvider(), std::move(Provider));
}

unsigned QVZCatalogueGeneration() { return Generation(); }
void QVZCatalogueReplaced() { ++Generation(); }

const TQVZCatalogue& QVZCatalogue() {
  const TQVZCatalogueProvider& provider = InstalledProvider();
  if (!provider)
    throw EFrostplannerError("The valve-station catalogue is not available: no product catalogue has been installed");
  return provider();
}

} // namespace fp
