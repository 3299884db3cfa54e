#pragma once
// Preference sets: named collections of defaults that shape every new selection and every
// product list (operating conditions and system type, product pages and families, pipe
// standards and product statuses shown, sizing defaults and limits, the refrigerant equation
// set, compressor ratings). Three sets are pre-defined and rebuilt at every start; the user's
// own sets are kept in the session file. The current set publishes its sizing defaults into the
// model settings, where the sizing code reads them.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CDefaultSelectionValues.h"
#include "compressors/CRating.h"
#include "model/CDefaultOperatingConditions.h"
#include "model/UCommonTypes.h"
#include "properties/URefrigTypes.h"
#include "selections/CCCFilter.h"
#include "session/CProductAccess.h"
#include "session/CProductPage.h"
#include "session/CSelectedFamilies.h"

namespace fp {

class TDataStorage;
class TPerformanceDB;
class TCCPerformanceDB;

// Where a preference set takes its families, default selection values and ratings from.
struct TPreferencesEnvironment {
  const TPerformanceDB* Catalogue = nullptr;      // required
  const TCCPerformanceDB* Compressors = nullptr;  // nullptr: no rating categories
  TFunctionTextLookup FunctionText;               // headers of the line-component groups
  TFunctionTextLookup CCFunctionText;             // headers of the compressor groups
  // The supply of the grid in the user's country, asked when defaults are set; unset or
  // psUndefined where the program does not know it: the unit set decides then.
  std::function<TPowerSupply()> GridSupply;
};

// The page tags.
enum TProductPageTag {
  pptValvesAndLineComponents = 0,
  pptComponentsInSeries = 1,
  pptCompressorsAndCondensingUnits = 2,
  pptElectronicControls = 3,
  pptHeatExchangers = 4,
  pptIndustrialApplications = 5,
  pptCommercialApplications = 6,
};

class TPreferences {
public:
  // Every system included, no name, deletable; families, ratings and pages from Environment
  // (which must outlive the set); then SetDefaultValues(USDefault).
  TPreferences(const TPreferencesEnvironment& Environment, bool USDefault);
  ~TPreferences();
  TPreferences(const TPreferences&) = delete;
  TPreferences& operator=(const TPreferences&) = delete;

  // The program's factory values, or their US counterparts (pressure offset 9 psi, pipe length
  // 30 ft, roughnesses 0.0018, 0.0012 and 0.00006 in, 280 °F discharge): never the values a set
  // made current published, so a new SI set after a US set still gets SI values.
  void SetDefaultValues(bool USDefault);
  // The pipe standards, families, operating conditions and page order of a scope.
  void SetIndustialCommercial(TCommercialIndustrial ComIn);
  // Everything but the name, deletability, included systems and REFPROP folder.
  bool IsEqual(const TPreferences& APreferences) const;
  // Everything but the included systems and the scope.
  void Assign(const TPreferences& APreferences);
  std::unique_ptr<TPreferences> CreateCopy() const;

  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section);
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section) const;

  bool GetIncludedSystem(TSystemType SystemType) const;
  void SetIncludedSystem(TSystemType SystemType, bool Value);
  TStatusInclusion StatusInclusion() const {
    return {FIncludeDiscontinued, FIncludeSamples, FIncludeOnRequest, FIncludeCompetitor};
  }

  std::string FPreferenceName;
  bool FCanDelete = true;
  std::unique_ptr<TDefaultOperatingConditions> FDefOpConditions;
  TSystemType FSystemType = TSystemType::stDry;
  bool FShowPerformanceDetails = true;
  bool FUsePreviousSession = false;
  TRefrigerantEquationSet FRefrigerantEquationSet = TRefrigerantEquationSet::resASEREP;
  std::string FRefpropPath;
  bool FAllowExperimentalRefrig = true;
  TProductPageList FProductPages;
  std::unique_ptr<TACSelectedFamiliesList> FACSelectedFamiliesList;
  bool FSteelDINButtWeld = true;
  bool FStainlessDINButtWeld = true;
  bool FSteelANSIButtWeld = true;
  bool FSteelANSISocketWeld = true;
  bool FSteelPipeDIN = true;
  bool FStainlessPipeDIN = true;
  bool FSteelPipeANSI = true;
  bool FCopperDINSoldering = true;
  bool FCopperANSISoldering = true;
  bool FCopperPipeDIN = true;
  bool FCopperPipeANSI = true;
  bool FIncludeQVZ = true;
  bool FIncludeDiscontinued = false;
  bool FIncludeSamples = false;
  bool FIncludeOnRequest = false;
  bool FIncludeCompetitor = false;
  double FDefaultOpeningDegree = 0.0;
  double FDefaultOpeningDegreeQVZ = 0.0;
  double FDefaultSelectionDP = 0.0;
  double FDefaultSelectionCapEXV = 0.0;
  double FDefaultSelectionCapTXV = 0.0;
  double FDefaultSelectionCapMXV = 0.0;
  double FDefaultSelectionCapFXV = 0.0;
  double FDefaultOffset = 0.0;              // Pa
  double FDefaultPipeLength = 0.0;          // m
  double FDefaultSteelRoughness = 0.0;      // m
  double FDefaultStainlessRoughness = 0.0;  // m
  double FDefaultCopperRoughness = 0.0;     // m
  double FDefaultEtaIs = 0.0;
  double FDefaultfQ_AC = 0.0;
  double FMaxTDisc = 0.0;                   // K
  double FReLaminar = 0.0;
  double FReTurbulent = 0.0;
  double FMaximumVelocity = 0.0;            // m/s
  double FMaxTwophaseVelocity = 0.0;        // m/s
  double FMaxDTSatExpValveIn = 0.0;         // K
  int FMaxNumCurvePts = 0;
  TDefaultSelectionValues FDefaultSelectionValues;
  bool FAutoExternalReducerExpander = true;
  bool FAutoInternalReducerExpander = true;
  TCommercialIndustrial FDefaultComps = TCommercialIndustrial::ciBoth;  // not stored
  std::unique_ptr<TCCSelectedFamiliesList> FCCSelectedFamiliesList;
  TCCCompressorFilter FCompressorFilter;
  TCCCondensingUnitFilter FCondensingUnitFilter;
  bool FCCAllRefrigerants = true;
  bool FIncludeCCWithWarnings = false;
  double FMinMatchPct = 0.0;  // %
  double FMaxMatchPct = 0.0;  // %
  int FNumModelsToShow = 0;
  bool FShowAll = false;
  TRatingCategories FCompressorRatings;
  TRatingCategories FCondUnitRatings;

private:
  const TPreferencesEnvironment& FEnvironment;
  // Indexed by TSystemType; stNone unused.
  std::array<bool, 7> FIncludedSystems{};
};

// The pre-defined sets (not deletable) first, then the user's own.
class TPreferencesList {
public:
  static constexpr int NumPredefined = 3;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the list.
  TPreferences& Items(int Index) const;
  int Add(std::unique_ptr<TPreferences> APreferences);
  // Removes the set; the current set stays current (the first set when it was this one).
  void Delete(int Index);
  void Clear();

  // nullptr while the index is not inside the list.
  TPreferences* CurrentPreferences() const;
  int CurrentPreferencesIdx() const { return FCurrentPreferencesIdx; }
  // Stores the index and publishes the set's values.
  void SetCurrentPreferencesIdx(int Value);
  bool HasUserPreferences() const;

  // Replaces the user sets by those of section "Preferences" and its "Preferences_<i>"
  // sections; a current index outside the list becomes 0.
  void LoadFromStorage(TDataStorage& AStorage, const TPreferencesEnvironment& Environment);
  // The user sets as "Preferences_0" ... without gaps, the current index counting every set.
  void SaveToStorage(TDataStorage& AStorage) const;
  // Every set, the pre-defined ones too, and which one is in use, as bytes: equal bytes, equal
  // preferences.
  std::string ContentBytes() const;
  // Copies the current set's sizing defaults into the model settings.
  void UpdateDefaultValues() const;

private:
  std::vector<std::unique_ptr<TPreferences>> FItems;
  int FCurrentPreferencesIdx = 0;
};

// The three pre-defined sets "All applications", "Commercial applications" and "Industrial
// applications", made with SI or US defaults.
void CreatePredefinedPreferences(TPreferencesList& AList, const TPreferencesEnvironment& Environment,
                                 bool USDefault);

} // namespace fp
