#pragma once
// A small valve-station catalogue of a test's own making, installed in place of the sample's
// for the life of a scope: its predefined stations (with the line types of their quick
// selection) and one application code per station's code, flagged for the lines a test names;
// the houses and modules are the sample catalogue's, so that stations built from it are rated
// as the sample's are. TScopedQVZCatalogue installs it.

#include <memory>
#include <string>
#include <vector>

#include "catalogue/CPerformanceDB.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/QVZTestCatalogue.h"
#include "equations/UQVZCatalogue.h"

namespace fp::test {

class TOwnQVZCatalogue final : public TQVZCatalogue {
public:
  // Stations of the sample's houses and modules; Base: the catalogue the houses come from.
  explicit TOwnQVZCatalogue(const TQVZCatalogue& Base) : FBase(Base) {}

  // A station of Code (a type code text, or one composed by the test) offered in the quick
  // selection of QuickLines.
  TQVZDBPredefined& AddStation(const TTypeCode& Code, const std::string& TypeString, const std::string& CodeNumber,
                               std::vector<TLineType> QuickLines = {}) {
    auto station = std::make_unique<TQVZDBPredefined>();
    station->TypeCode() = Code;
    station->SetTypeString(TypeString);
    station->SetCodeNumber(CodeNumber);
    station->QuickSelect() = std::move(QuickLines);
    FPredefined.Add(std::move(station));
    FPredefined.PrepareFiltering();
    return *FPredefined.Items(FPredefined.Count() - 1);
  }
  TQVZDBPredefined& AddStation(const std::string& Code, const std::string& TypeString, const std::string& CodeNumber,
                               std::vector<TLineType> QuickLines = {}) {
    TTypeCode code;
    code.SetTypeCode(Code);
    return AddStation(code, TypeString, CodeNumber, std::move(QuickLines));
  }
  // An application code with a description, flagged (strictly) for StrictLines.
  void AddApplicationCode(TQVZApplicationCode Code, const std::string& Description,
                          const std::vector<TLineType>& StrictLines) {
    auto record = std::make_unique<TQVZDBApplicationCode>();
    record->SetApplCode(Code);
    record->SetDescription(Description);
    record->SetApplNumber(ApplicationCodeToNumber(Code));
    for (TLineType line : StrictLines)
      record->SetLineSupported(line, true);
    FAppCodes.Add(std::move(record));
  }

  const TQVZDBModuleList& QVZModules() const override { return FBase.QVZModules(); }
  const TQVZDBHouseList& QVZHouses() const override { return FBase.QVZHouses(); }
  const TQVZDBApplicationCodeList& QVZApplicationCodes() const override { return FAppCodes; }
  const TQVZDBPredefinedList& QVZPredefined() const override { return FPredefined; }
  const TQVZDBQuickSelectList& QVZQuickSelect() const override { return FQuickSelect; }

private:
  const TQVZCatalogue& FBase;
  TQVZDBApplicationCodeList FAppCodes{true};
  TQVZDBPredefinedList FPredefined{true};
  TQVZDBQuickSelectList FQuickSelect{true};
};

} // namespace fp::test
