#pragma once
// What the frames of the line screens read of the running session: the preference sets (the
// current one decides connection types, families and sizing defaults), whether the user may be
// offered a product family, where family pictures and pipe texts come from, the result-column
// catalogue and the valve-station favourites. Start-up fills it once from the session; test
// programs fill it from their own small objects. The catalogue itself is the process-wide one.

#include <functional>

#include "session/CFamilyList.h"

namespace fp {

class TColumnHandlerList;
class TPreferences;
class TPreferencesList;
class TQVZLineFavoriteList;

struct TLineScreenServices {
  // The preference sets; the frames read the current one. Not owned.
  const TPreferencesList* PreferenceSets = nullptr;
  // Whether the user may be offered a family (status, access level, region). Empty: every family.
  std::function<bool(const TFamilyListItem& Item)> ValidFamilyItem;
  // What family lists read besides the preferences; an empty catalogue means the process-wide one,
  // an empty picture look-up the process-wide picture database.
  TFamilyListServices FamilyServices;
  // The session's result-column catalogue. Not owned.
  TColumnHandlerList* ResultColumns = nullptr;
  // The session's valve-station favourites. Not owned; none means no favourites.
  TQVZLineFavoriteList* QVZFavorites = nullptr;

  // The current preference set; nullptr while there is none.
  const TPreferences* CurrentPreferences() const;
  // The family services with the process-wide catalogue filled in where none is given.
  TFamilyListServices Families() const;
  // The result-column catalogue; raises EFrostplannerError when none is set.
  TColumnHandlerList& Columns() const;
};

// The installed services; the empty set until start-up installs one.
const TLineScreenServices& LineScreenServices();
// Installs Services (copied) and answers the ones they replace.
TLineScreenServices SetLineScreenServices(TLineScreenServices Services);

// Installs services for the life of a scope (a test) and puts the previous ones back.
class TScopedLineScreenServices {
public:
  explicit TScopedLineScreenServices(TLineScreenServices Services)
      : FPrevious(SetLineScreenServices(std::move(Services))) {}
  ~TScopedLineScreenServices() { SetLineScreenServices(std::move(FPrevious)); }
  TScopedLineScreenServices(const TScopedLineScreenServices&) = delete;
  TScopedLineScreenServices& operator=(const TScopedLineScreenServices&) = delete;

private:
  TLineScreenServices FPrevious;
};

} // namespace fp
