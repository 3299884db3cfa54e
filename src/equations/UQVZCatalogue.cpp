#include "equations/UQVZCatalogue.h"

#include <utility>

#include "properties/UExceptions.h"

namespace fp {

namespace {

TQVZCatalogueProvider& InstalledProvider() {
  static TQVZCatalogueProvider provider;
  return provider;
}

} // namespace

TQVZCatalogueProvider SetQVZCatalogueProvider(TQVZCatalogueProvider Provider) {
  return std::exchange(InstalledProvider(), std::move(Provider));
}

const TQVZCatalogue& QVZCatalogue() {
  const TQVZCatalogueProvider& provider = InstalledProvider();
  if (!provider)
    throw EFrostplannerError("The valve-station catalogue is not available: no product catalogue has been installed");
  return provider();
}

} // namespace fp
