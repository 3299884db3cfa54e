#pragma once
// The selections' view of the running session: the current preference set's defaults, the
// product access rules over the user's login and country, and the master refrigerant list.
// Start-up installs it (InstallSelectionContext); selections never reach the session itself.

#include <functional>
#include <string>

#include "selections/USelectionContext.h"
#include "session/CSessionPreferences.h"

namespace fp {

class TFamilyListItem;
struct TAccessFacts;

// Who the user is and where, as the session knows it.
class ISessionIdentity {
public:
  virtual ~ISessionIdentity() = default;
  virtual std::string UserName() const = 0;
  virtual std::string Password() const = 0;
  virtual std::string DefaultUserName() const = 0;
  virtual std::string BuildVersionStr() const = 0;
  virtual bool CountryGlobal() const = 0;
  // The selected country's sales region number (-1 when unknown) and two-letter code.
  virtual int RegionNumAC() const = 0;
  virtual std::string CountryCode() const = 0;
};

class TSessionSelectionContext final : public ISelectionContext {
public:
  // Both must outlive the context.
  TSessionSelectionContext(const TSessionPreferences& Preferences, const ISessionIdentity& Identity);

  // Without a current set: the catalogue's EU values, both reducer flags on and the factory
  // compressor values.
  const TDefaultSelectionValues& DefaultSelectionValues() const override;
  bool AutoExternalReducerExpander() const override;
  bool AutoInternalReducerExpander() const override;
  int NumModelsToShow() const override;
  bool ShowAll() const override;
  bool IncludeCCWithWarnings() const override;
  const TCCCompressorFilter& CompressorFilter() const override;
  const TCCCondensingUnitFilter& CondensingUnitFilter() const override;

  bool ValidInfoCode(const TInfoCode& ACode) const override;
  // Whether the user may be offered a product family: the same rules as for its products, read
  // from the family's merged status, access levels and regions.
  bool ValidFamilyItem(const TFamilyListItem& Item) const;
  bool ValidProductPassword(const std::string& UserName, const std::string& Password) const override;
  std::string UserName() const override { return FIdentity.UserName(); }
  std::string Password() const override { return FIdentity.Password(); }

  bool CountryGlobal() const override { return FIdentity.CountryGlobal(); }
  std::string CountryCode() const override { return FIdentity.CountryCode(); }
  std::string BuildVersionStr() const override { return FIdentity.BuildVersionStr(); }
  std::string DefaultUserName() const override { return FIdentity.DefaultUserName(); }
  const TVarnoltRefrigerantList& MasterRefrigerantList() const override;

private:
  // Rule applied to the facts of the current user, country and preference set.
  bool WithAccessFacts(const std::function<bool(const TAccessFacts&)>& Rule) const;

  const TSessionPreferences& FPreferences;
  const ISessionIdentity& FIdentity;
  // Served while no preference set is current.
  TCCCompressorFilter FDefaultCompressorFilter;
  TCCCondensingUnitFilter FDefaultCondensingUnitFilter;
};

} // namespace fp
