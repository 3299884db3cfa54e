#pragma once
// The valve-station part of the product catalogue, as the station equations see it: the houses,
// modules, application codes, predefined stations and quick-select entries. The product catalogue
// owns and fills these lists; it installs a provider at start-up, and this side only reads.

#include <functional>

#include "equations/CQVZHouseAndModule.h"

namespace fp {

class TQVZCatalogue {
public:
  virtual ~TQVZCatalogue() = default;

  virtual const TQVZDBModuleList& QVZModules() const = 0;
  virtual const TQVZDBHouseList& QVZHouses() const = 0;
  virtual const TQVZDBApplicationCodeList& QVZApplicationCodes() const = 0;
  virtual const TQVZDBPredefinedList& QVZPredefined() const = 0;
  virtual const TQVZDBQuickSelectList& QVZQuickSelect() const = 0;
};

// Answers the process-wide catalogue (the catalogue creates itself on the first call).
using TQVZCatalogueProvider = std::function<const TQVZCatalogue&()>;

// Installs the provider and returns the one it replaces; an empty provider uninstalls. Call it
// from the main thread at start-up, at the end and around tests.
TQVZCatalogueProvider SetQVZCatalogueProvider(TQVZCatalogueProvider Provider);

// The installed catalogue; raises EFrostplannerError when none is installed.
const TQVZCatalogue& QVZCatalogue();

// Counts how often the station lists were replaced (another provider installed, the catalogue
// read again): a station built from the lists of an earlier count looks its house and modules up
// again before it reads them, since the old ones may be freed.
unsigned QVZCatalogueGeneration();
// The catalogue calls it whenever it frees or replaces its station lists or their products.
void QVZCatalogueReplaced();

} // namespace fp
