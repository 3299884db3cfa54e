/*
 * Holds one process-wide set of services for the line screens and completes it where an entry is
 * empty: the catalogue and the picture look-up fall back to the process-wide ones, while a missing
 * result-column catalogue raises an error.
 */
#include "ui/line/ULineScreenServices.h"

#include <utility>

#include "catalogue/CPerformanceDB.h"
#include "properties/UExceptions.h"
#include "session/CPictureDatabase.h"
#include "session/CPreferences.h"

namespace fp {

namespace {

TLineScreenServices& Installed() {
  static TLineScreenServices services;
  return services;
}

} // namespace

const TPreferences* TLineScreenServices::CurrentPreferences() const {
  return PreferenceSets != nullptr ? PreferenceSets->CurrentPreferences() : nullptr;
}

TFamilyListServices TLineScreenServices::Families() const {
  // The defaults go into a copy, so the installed set keeps its empty entries and the fallback is
  // looked up again at each call.
  TFamilyListServices services = FamilyServices;
  if (services.Catalogue == nullptr)
    services.Catalogue = &GetPerformanceDB();
  if (!services.FamilyPicture)
    services.FamilyPicture = PictureDatabaseFamilyPicture;
  return services;
}

TColumnHandlerList& TLineScreenServices::Columns() const {
  if (ResultColumns == nullptr)
    throw EFrostplannerError("The line screens have no result-column catalogue (SetLineScreenServices)");
  return *ResultColumns;
}

const TLineScreenServices& LineScreenServices() { return Installed(); }

TLineScreenServices SetLineScreenServices(TLineScreenServices Services) {
  return std::exchange(Installed(), std::move(Services));
}

} // namespace fp
