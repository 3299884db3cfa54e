/*
 * Holds the user's preference sets: their factory, US and scope-dependent defaults, their
 * comparison and copying, and their storage. Most flags and sizing values run through tables of
 * key and member pointer, while the remaining fields are handled by hand in each operation. A list
 * owns the sets and remembers a current one, whose sizing values it publishes to the process-wide
 * model settings when the current index is set. Pre-defined sets are created by the program and
 * left out of the stored file. They have to be in the list before the user's sets are loaded,
 * because the stored current index counts them too.
 */
#include "session/CPreferences.h"

#include "catalogue/CPerformanceDB.h"
#include "compressors/CCCPerformanceDB.h"
#include "model/CDataStorage.h"
#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UTranslate.h"

namespace fp {

namespace {

// Names the section of the list's own two numbers and is also the stem of the section names of the
// sets.
constexpr std::string_view PreferencesSection = "Preferences";

// Factory values of the compressor selection that the model settings do not carry.
constexpr double FactoryMinMatchPct = 90.0;
constexpr double FactoryMaxMatchPct = 110.0;
constexpr int FactoryNumModelsToShow = 11;
constexpr bool FactoryShowAll = false;

// US counterparts of the factory values, in SI.
constexpr double USDefaultOffset = 62052.813;                    // 9 psi
constexpr double USDefaultPipeLength = 9.144;                    // 30 ft
constexpr double USDefaultSteelRoughness = 4.572e-05;            // 0.0018 in
constexpr double USDefaultStainlessRoughness = 3.048e-05;        // 0.0012 in
constexpr double USDefaultCopperRoughness = 1.524e-06;           // 0.00006 in
// Kelvin: (280 + 459.67) / 1.8 = 410.928.
constexpr double USMaxTDisc = 410.92777777777775;                // 280 °F

// The system types that get a stored "System_" key and that a new set includes. A type missing
// here is neither read nor written.
constexpr std::array<TSystemType, 6> IncludableSystems{TSystemType::stDry,           TSystemType::stPump,
                                                       TSystemType::stPumpDefrost,   TSystemType::stGravity,
                                                       TSystemType::stGravityDefrost, TSystemType::stTranscritical};

// The position is the page's tag, which the constructor uses to pick the caption. Reordering the
// captions would put them on other pages, since the page orders further down are given as tags.
// The texts are only marked for translation here; tr translates them when a set is built.
constexpr std::array<std::string_view, NumProductPages> PageCaptions{
    trNoop("Valves and Line Components"), trNoop("Components in series"),
    trNoop("Compressors and Condensing Units"), trNoop("Electronic Controls"), trNoop("Heat Exchangers"),
    trNoop("Industrial Applications"), trNoop("Commercial Applications")};

// Set 0 gets "Preferences_0". Its family lists, selection values and ratings append their own
// suffix to that, as in "Preferences_0_SelComp".
std::string UserSection(int Number) { return std::string(PreferencesSection) + "_" + std::to_string(Number); }

// The tags in page order.
void OrderPages(TProductPageList& Pages, const std::array<int, NumProductPages>& TagsInOrder) {
  // The position in TagsInOrder becomes the page's index: with {6, 2, 0, ...} the page with tag 6
  // gets index 0 and the page with tag 2 gets index 1. A tag without a page is passed over. The
  // sort afterwards brings the list into the new order.
  for (int i = 0; i < NumProductPages; ++i)
    if (TProductPage* page = Pages.GetPageFromTag(TagsInOrder[static_cast<std::size_t>(i)]))
      page->FIndex = i;
  Pages.SortPageIndex();
}

// The fields stored under their own keys, in storage order; the pipe flags and doubles are
// read and written through these tables so that load, save, compare and copy cannot drift.
struct TBoolField {
  // The key is the name in the stored file. Renaming it makes files already written fall back to
  // the default for that field.
  std::string_view Key;
  bool TPreferences::*Field;
};
struct TDoubleField {
  std::string_view Key;
  double TPreferences::*Field;
};

// These flags are true by default, both in a new set and when the key is missing from a file.
// SetIndustialCommercial turns them all on before it takes some away.
constexpr TBoolField PipeFlags[] = {
    {"SteelDINButtWeld", &TPreferences::FSteelDINButtWeld},
    {"StainlessDINButtWeld", &TPreferences::FStainlessDINButtWeld},
    {"SteelANSIButtWeld", &TPreferences::FSteelANSIButtWeld},
    {"SteelANSISocketWeld", &TPreferences::FSteelANSISocketWeld},
    {"SteelPipeDIN", &TPreferences::FSteelPipeDIN},
    {"StainlessPipeDIN", &TPreferences::FStainlessPipeDIN},
    {"SteelPipeANSI", &TPreferences::FSteelPipeANSI},
    {"CopperDINSoldering", &TPreferences::FCopperDINSoldering},
    {"CopperANSISoldering", &TPreferences::FCopperANSISoldering},
    {"CopperPipeDIN", &TPreferences::FCopperPipeDIN},
    {"CopperPipeANSI", &TPreferences::FCopperPipeANSI},
    {"IncludeQVZ", &TPreferences::FIncludeQVZ},
};

// Kept apart from the pipe flags because a missing key means false here, and because a change of
// scope leaves these flags alone.
constexpr TBoolField StatusFlags[] = {
    {"IncludeObsolete", &TPreferences::FIncludeDiscontinued},
    {"IncludeSamples", &TPreferences::FIncludeSamples},
    {"IncludeOnRequest", &TPreferences::FIncludeOnRequest},
    {"IncludeCompetitor", &TPreferences::FIncludeCompetitor},
};

// A value added here is loaded, saved, compared and copied without further code. It still needs a
// line in SetFactorySizing, which supplies its fallback for a missing key, and one in
// UpdateDefaultValues if the model is to use it.
constexpr TDoubleField SizingDoubles[] = {
    {"DefaultOpeningDegree", &TPreferences::FDefaultOpeningDegree},
    {"DefaultOpeningDegreeQVZ", &TPreferences::FDefaultOpeningDegreeQVZ},
    {"DefaultSelectionDP", &TPreferences::FDefaultSelectionDP},
    {"DefaultSelectionCapEXV", &TPreferences::FDefaultSelectionCapEXV},
    {"DefaultSelectionCapTXV", &TPreferences::FDefaultSelectionCapTXV},
    {"DefaultSelectionCapMXV", &TPreferences::FDefaultSelectionCapMXV},
    {"DefaultSelectionCapFXV", &TPreferences::FDefaultSelectionCapFXV},
    {"DefaultOffset", &TPreferences::FDefaultOffset},
    {"DefaultPipeLength", &TPreferences::FDefaultPipeLength},
    {"DefaultSteelRoughness", &TPreferences::FDefaultSteelRoughness},
    {"DefaultStainlessRoughness", &TPreferences::FDefaultStainlessRoughness},
    {"DefaultCopperRoughness", &TPreferences::FDefaultCopperRoughness},
    {"DefaultEtaIs", &TPreferences::FDefaultEtaIs},
    {"DefaultfQ_AC", &TPreferences::FDefaultfQ_AC},
    {"MaxTDisc", &TPreferences::FMaxTDisc},
    {"ReLaminar", &TPreferences::FReLaminar},
    {"ReTurbulent", &TPreferences::FReTurbulent},
    {"MaximumVelocity", &TPreferences::FMaximumVelocity},
    {"MaximumTwophaseVelocity", &TPreferences::FMaxTwophaseVelocity},
    {"MaxDTSatExpValveIn", &TPreferences::FMaxDTSatExpValveIn},
};

// The sizing defaults of a new SI set: the model's factory values, whatever a set published.
void SetFactorySizing(TPreferences& P) {
  // A freshly constructed object, not ModelSettings(): that one carries the values of whichever
  // set was published last.
  const TModelSettings factory{};
  P.FDefaultOpeningDegree = factory.DefaultOpeningDegree;
  P.FDefaultOpeningDegreeQVZ = factory.DefaultOpeningDegreeQVZ;
  P.FDefaultSelectionDP = factory.DefaultSelectionDP;
  P.FDefaultSelectionCapEXV = factory.DefaultSelectionCapEXV;
  P.FDefaultSelectionCapTXV = factory.DefaultSelectionCapTXV;
  P.FDefaultSelectionCapMXV = factory.DefaultSelectionCapMXV;
  P.FDefaultSelectionCapFXV = factory.DefaultSelectionCapFXV;
  P.FDefaultOffset = factory.DefaultOffset;
  P.FDefaultPipeLength = factory.DefaultPipeLength;
  P.FDefaultSteelRoughness = factory.DefaultSteelRoughness;
  P.FDefaultStainlessRoughness = factory.DefaultStainlessRoughness;
  P.FDefaultCopperRoughness = factory.DefaultCopperRoughness;
  P.FDefaultEtaIs = factory.DefaultEtaIs;
  P.FDefaultfQ_AC = factory.DefaultfQ_AC;
  P.FMaxTDisc = factory.MaxTDisc;
  P.FReLaminar = factory.ReLaminarLimit;
  P.FReTurbulent = factory.ReTurbulentLimit;
  P.FMaximumVelocity = factory.MaximumVelocity;
  P.FMaxTwophaseVelocity = factory.MaxTwoPhaseVelocity;
  P.FMaxDTSatExpValveIn = factory.MaxDTSatExpValveIn;
  P.FMaxNumCurvePts = factory.MaxNumCurvePts;
  // From here on the values belong to the compressor selection. The model settings have no such
  // members, so UpdateDefaultValues does not publish them.
  P.FMinMatchPct = FactoryMinMatchPct;
  P.FMaxMatchPct = FactoryMaxMatchPct;
  P.FNumModelsToShow = FactoryNumModelsToShow;
  P.FShowAll = FactoryShowAll;
}

} // namespace

// Builds a complete set from the environment's data sources. The family lists and pages have to
// exist before SetDefaultValues runs at the end, because it walks the pages and takes selection
// values from the catalogue.
TPreferences::TPreferences(const TPreferencesEnvironment& Environment, bool USDefault)
    : FDefOpConditions(std::make_unique<TDefaultOperatingConditions>()), FEnvironment(Environment) {
  // The catalogue is dereferenced below and again in SetDefaultValues and SetIndustialCommercial,
  // so a set without one is refused at once.
  if (Environment.Catalogue == nullptr)
    throw EFrostplannerError("A preference set needs the line-component catalogue");
  for (TSystemType system : IncludableSystems)
    SetIncludedSystem(system, true);
  FACSelectedFamiliesList = std::make_unique<TACSelectedFamiliesList>(*Environment.Catalogue, Environment.FunctionText);
  FCCSelectedFamiliesList = std::make_unique<TCCSelectedFamiliesList>(Environment.CCFunctionText);
  FCCAllRefrigerants = true;
  // The compressor database is optional; without it the rating lists stay as they were
  // constructed.
  if (Environment.Compressors != nullptr) {
    Environment.Compressors->AssignCompressorRatings(FCompressorRatings);
    Environment.Compressors->AssignCondUnitRatings(FCondUnitRatings);
  }
  // Tag and initial index are the same number, so the pages start in tag order until a scope
  // rearranges them.
  for (int tag = 0; tag < NumProductPages; ++tag)
    FProductPages.Add(std::make_unique<TProductPage>(tag, tr(PageCaptions[static_cast<std::size_t>(tag)]), tag));
  SetDefaultValues(USDefault);
}

TPreferences::~TPreferences() = default;

// at() throws for a system type beyond the table instead of reading past its end.
bool TPreferences::GetIncludedSystem(TSystemType SystemType) const {
  return FIncludedSystems.at(static_cast<std::size_t>(SystemType));
}

void TPreferences::SetIncludedSystem(TSystemType SystemType, bool Value) {
  FIncludedSystems.at(static_cast<std::size_t>(SystemType)) = Value;
}

// Puts the set back to its defaults without touching its name, its delete flag or its family
// lists. The steps build on each other: all pages are switched on before two are switched off, and
// the SI sizing is written before the US values replace part of it.
void TPreferences::SetDefaultValues(bool USDefault) {
  FDefOpConditions->SetDefaultValues();
  FSystemType = TSystemType::stDry;
  FShowPerformanceDetails = true;
  FUsePreviousSession = false;
  FRefrigerantEquationSet = TRefrigerantEquationSet::resASEREP;
  FRefpropPath.clear();
  FAllowExperimentalRefrig = true;
  for (int i = 0; i < FProductPages.Count(); ++i) {
    FProductPages.Items(i).FProdPageVisible = true;
    FProductPages.Items(i).FChecked = true;
  }
  // The loop above has just switched every page on, so these two have to be switched off after it.
  for (int tag : {pptElectronicControls, pptHeatExchangers})
    if (TProductPage* page = FProductPages.GetPageFromTag(tag)) {
      page->FProdPageVisible = false;
      page->FChecked = false;
    }
  for (const TBoolField& flag : PipeFlags)
    this->*flag.Field = true;
  SetFactorySizing(*this);
  // Six sizing values have a US counterpart; the others keep the factory value in both kinds of
  // set.
  if (USDefault) {
    FDefaultOffset = USDefaultOffset;
    FDefaultPipeLength = USDefaultPipeLength;
    FDefaultSteelRoughness = USDefaultSteelRoughness;
    FDefaultStainlessRoughness = USDefaultStainlessRoughness;
    FDefaultCopperRoughness = USDefaultCopperRoughness;
    FMaxTDisc = USMaxTDisc;
  }
  // The default selection values come whole from the catalogue, which holds a US and a European
  // set of them.
  FDefaultSelectionValues.Assign(USDefault ? FEnvironment.Catalogue->DefaultSelectionValuesUS()
                                           : FEnvironment.Catalogue->DefaultSelectionValuesEU());
  FAutoExternalReducerExpander = true;
  FAutoInternalReducerExpander = true;
  // The filters' own defaults first: they reset the supply to 50 Hz, which would take the US
  // supply from a US set.
  FCompressorFilter.SetDefaultValues();
  FCondensingUnitFilter.SetDefaultValues();
  // The products on offer run on the grid the user has: a Canadian who reads degrees Celsius
  // still has 60 Hz, so the unit set decides only where the country's grid is not known.
  TPowerSupply supply = FEnvironment.GridSupply ? FEnvironment.GridSupply() : TPowerSupply::psUndefined;
  // An undefined supply, or one that is neither 50 nor 60 Hz, falls back on the unit set: 60 Hz
  // for US defaults, 50 Hz otherwise. A known grid wins, so US units on a 50 Hz grid give 50 Hz.
  if (supply != TPowerSupply::ps50Hz && supply != TPowerSupply::ps60Hz)
    supply = USDefault ? TPowerSupply::ps60Hz : TPowerSupply::ps50Hz;
  FCompressorFilter.FPowerSupply = supply;
  FCondensingUnitFilter.FPowerSupply = supply;
}

// Fits the set to a scope: pipe flags, details, families, operating conditions and page order. It
// overwrites what the user chose for the pipe flags and the operating conditions. Sizing values
// and system type are left alone.
void TPreferences::SetIndustialCommercial(TCommercialIndustrial ComIn) {
  // Starting from all flags on makes the result independent of the previous scope; otherwise going
  // from commercial to industrial would leave both the steel and the copper flags off.
  for (const TBoolField& flag : PipeFlags)
    this->*flag.Field = true;
  FShowPerformanceDetails = true;
  FACSelectedFamiliesList->SetIndustialCommercial(ComIn, *FEnvironment.Catalogue);
  // The program ships one set of default operating conditions for every scope.
  FDefOpConditions->SetDefaultValues();
  switch (ComIn) {
  case TCommercialIndustrial::ciBoth:
    // The numbers are page tags, that is positions in PageCaptions; here the valves and line
    // components come first and the electronic controls last.
    OrderPages(FProductPages, {0, 1, 6, 5, 2, 4, 3});
    break;
  case TCommercialIndustrial::ciCommercial:
    FSteelDINButtWeld = false;
    FSteelANSIButtWeld = false;
    FSteelANSISocketWeld = false;
    FSteelPipeDIN = false;
    FStainlessPipeDIN = false;
    FSteelPipeANSI = false;
    FIncludeQVZ = false;
    FShowPerformanceDetails = false;
    // Commercial applications (tag 6) lead and industrial applications (tag 5) go to the end; the
    // industrial scope below does the opposite.
    OrderPages(FProductPages, {6, 2, 0, 4, 3, 1, 5});
    if (TProductPage* page = FProductPages.GetPageFromTag(pptIndustrialApplications))
      page->FChecked = false;
    break;
  case TCommercialIndustrial::ciIndustrial:
    FCopperDINSoldering = false;
    FCopperANSISoldering = false;
    FCopperPipeDIN = false;
    FCopperPipeANSI = false;
    OrderPages(FProductPages, {5, 0, 1, 2, 4, 3, 6});
    break;
  }
}

// Compares the contents of two sets. The name and the delete flag take no part, so a renamed copy
// still counts as equal.
bool TPreferences::IsEqual(const TPreferences& P) const {
  if (!FDefOpConditions->IsEqual(*P.FDefOpConditions) || FSystemType != P.FSystemType ||
      FShowPerformanceDetails != P.FShowPerformanceDetails || FUsePreviousSession != P.FUsePreviousSession ||
      FRefrigerantEquationSet != P.FRefrigerantEquationSet || FAllowExperimentalRefrig != P.FAllowExperimentalRefrig)
    return false;
  if (!FProductPages.IsEqual(P.FProductPages))
    return false;
  for (const TBoolField& flag : PipeFlags)
    if (this->*flag.Field != P.*flag.Field)
      return false;
  for (const TBoolField& flag : StatusFlags)
    if (this->*flag.Field != P.*flag.Field)
      return false;
  if (!FACSelectedFamiliesList->IsEqual(*P.FACSelectedFamiliesList) ||
      !FCCSelectedFamiliesList->IsEqual(*P.FCCSelectedFamiliesList))
    return false;
  // The comparison is exact, without a tolerance: a value that comes back from a unit conversion
  // changed in its last digit makes the sets differ.
  for (const TDoubleField& value : SizingDoubles)
    if (this->*value.Field != P.*value.Field)
      return false;
  if (FMaxNumCurvePts != P.FMaxNumCurvePts || !FDefaultSelectionValues.IsEqual(P.FDefaultSelectionValues))
    return false;
  if (FAutoExternalReducerExpander != P.FAutoExternalReducerExpander ||
      FAutoInternalReducerExpander != P.FAutoInternalReducerExpander || FCCAllRefrigerants != P.FCCAllRefrigerants ||
      !FCompressorFilter.IsEqual(P.FCompressorFilter) || !FCondensingUnitFilter.IsEqual(P.FCondensingUnitFilter))
    return false;
  if (FIncludeCCWithWarnings != P.FIncludeCCWithWarnings || FMinMatchPct != P.FMinMatchPct ||
      FMaxMatchPct != P.FMaxMatchPct || FNumModelsToShow != P.FNumModelsToShow || FShowAll != P.FShowAll)
    return false;
  // The ratings are compared from both sides, so the sets are equal only if neither list finds a
  // difference against the other.
  return FCompressorRatings.EqualRatings(P.FCompressorRatings) && P.FCompressorRatings.EqualRatings(FCompressorRatings) &&
         FCondUnitRatings.EqualRatings(P.FCondUnitRatings) && P.FCondUnitRatings.EqualRatings(FCondUnitRatings);
}

// Copies the name and the delete flag along with the contents, so a target assigned from a
// pre-defined set becomes protected as well. The environment is not copied. A field kept outside
// the tables needs its own line here, in IsEqual and in both storage methods.
void TPreferences::Assign(const TPreferences& P) {
  FPreferenceName = P.FPreferenceName;
  FCanDelete = P.FCanDelete;
  FDefOpConditions->Assign(*P.FDefOpConditions);
  FSystemType = P.FSystemType;
  FShowPerformanceDetails = P.FShowPerformanceDetails;
  FUsePreviousSession = P.FUsePreviousSession;
  FRefrigerantEquationSet = P.FRefrigerantEquationSet;
  FRefpropPath = P.FRefpropPath;
  FAllowExperimentalRefrig = P.FAllowExperimentalRefrig;
  FProductPages.Assign(P.FProductPages);
  FACSelectedFamiliesList->Assign(*P.FACSelectedFamiliesList);
  for (const TBoolField& flag : PipeFlags)
    this->*flag.Field = P.*flag.Field;
  for (const TBoolField& flag : StatusFlags)
    this->*flag.Field = P.*flag.Field;
  for (const TDoubleField& value : SizingDoubles)
    this->*value.Field = P.*value.Field;
  FMaxNumCurvePts = P.FMaxNumCurvePts;
  FDefaultSelectionValues.Assign(P.FDefaultSelectionValues);
  FAutoExternalReducerExpander = P.FAutoExternalReducerExpander;
  FAutoInternalReducerExpander = P.FAutoInternalReducerExpander;
  FCCSelectedFamiliesList->Assign(*P.FCCSelectedFamiliesList);
  FCompressorFilter.Assign(P.FCompressorFilter);
  FCondensingUnitFilter.Assign(P.FCondensingUnitFilter);
  FCCAllRefrigerants = P.FCCAllRefrigerants;
  FIncludeCCWithWarnings = P.FIncludeCCWithWarnings;
  FMinMatchPct = P.FMinMatchPct;
  FMaxMatchPct = P.FMaxMatchPct;
  FNumModelsToShow = P.FNumModelsToShow;
  FShowAll = P.FShowAll;
  FCompressorRatings.Assign(P.FCompressorRatings);
  FCondUnitRatings.Assign(P.FCondUnitRatings);
}

std::unique_ptr<TPreferences> TPreferences::CreateCopy() const {
  // The constructor creates the family lists that Assign then copies into. The SI defaults it
  // fills in are overwritten by the assignment.
  auto copy = std::make_unique<TPreferences>(FEnvironment, false);
  copy->Assign(*this);
  // Assign leaves the included systems and FDefaultComps alone, so a full copy has to take them
  // separately.
  copy->FIncludedSystems = FIncludedSystems;
  copy->FDefaultComps = FDefaultComps;
  return copy;
}

void TPreferences::LoadFromStorage(TDataStorage& S, std::string_view Section) {
  // A key that is missing takes the factory value: what a file lacks must not depend on which
  // set happened to be current when it was read.
  SetFactorySizing(*this);
  FPreferenceName = S.ReadString(Section, "PreferenceName", "");
  FCanDelete = S.ReadBool(Section, "CanDelete", true);
  FDefOpConditions->LoadFromStorage(S, Section);
  LoadEnum(FSystemType, S, Section, "SystemType", TSystemType::stDry);
  // The key contains the text of the system type, for example "System_" followed by what
  // SystemTypeToText answers. That text is therefore part of the file format, and saving has to
  // build the key the same way.
  for (TSystemType system : IncludableSystems)
    SetIncludedSystem(system, S.ReadBool(Section, "System_" + SystemTypeToText(system), true));
  FShowPerformanceDetails = S.ReadBool(Section, "ShowPerformanceDetails", true);
  FUsePreviousSession = S.ReadBool(Section, "UsePreviousSession", false);
  LoadEnum(FRefrigerantEquationSet, S, Section, "RefrigerantEquationSet", TRefrigerantEquationSet::resASEREP);
  FRefpropPath = S.ReadString(Section, "RefpropPath", "");
  FAllowExperimentalRefrig = S.ReadBool(Section, "AllowExperimentalRefrig", true);
  FProductPages.LoadFromStorage(S, Section);
  // The lists and ratings get sections of their own, derived from the set's section, so their keys
  // cannot collide with the keys of the set.
  FACSelectedFamiliesList->LoadFromStorage(S, std::string(Section) + "_SelComp");
  for (const TBoolField& flag : PipeFlags)
    this->*flag.Field = S.ReadBool(Section, flag.Key, true);
  for (const TBoolField& flag : StatusFlags)
    this->*flag.Field = S.ReadBool(Section, flag.Key, false);
  // The fallback is the field's present value, which is the factory value written at the top of
  // this method. Without that step a missing key would keep whatever the object held before.
  for (const TDoubleField& value : SizingDoubles)
    this->*value.Field = S.ReadNumber(Section, value.Key, this->*value.Field);
  FMaxNumCurvePts = S.ReadInteger(Section, "MaxNumCurvePts", FMaxNumCurvePts);
  FDefaultSelectionValues.LoadFromStorage(S, std::string(Section) + "_DefSelVal");
  FAutoExternalReducerExpander = S.ReadBool(Section, "AutoExternalReducerExpander", true);
  FAutoInternalReducerExpander = S.ReadBool(Section, "AutoInternalReducerExpander", true);
  FCCSelectedFamiliesList->LoadFromStorage(S, std::string(Section) + "_CCSelComp");
  // Both filters are read from the set's own section; the name passed with each has to match the
  // one used when saving.
  FCompressorFilter.LoadFromStorage(S, Section, "CompFilter");
  FCondensingUnitFilter.LoadFromStorage(S, Section, "CondFilter");
  FCCAllRefrigerants = S.ReadBool(Section, "CCAllRefrigerants", true);
  FIncludeCCWithWarnings = S.ReadBool(Section, "IncludeCCWithWarnings", false);
  // These fallbacks too rely on SetFactorySizing having run: a file without the match limits gets
  // 90 and 110 %.
  FMinMatchPct = S.ReadNumber(Section, "MinMatchPct", FMinMatchPct);
  FMaxMatchPct = S.ReadNumber(Section, "MaxMatchPct", FMaxMatchPct);
  FNumModelsToShow = S.ReadInteger(Section, "NumModelsToShow", FNumModelsToShow);
  FShowAll = S.ReadBool(Section, "ShowAll", FShowAll);
  FCompressorRatings.LoadFromStorage(S, std::string(Section) + "_CompressorRatings");
  FCondUnitRatings.LoadFromStorage(S, std::string(Section) + "_CondUnitRatings");
}

// The counterpart of LoadFromStorage: section suffixes and keys have to agree in both, because a
// key that differs is not reported when loading but replaced by its default.
void TPreferences::SaveToStorage(TDataStorage& S, std::string_view Section) const {
  S.WriteString(Section, "PreferenceName", FPreferenceName);
  S.WriteBool(Section, "CanDelete", FCanDelete);
  FDefOpConditions->SaveToStorage(S, Section);
  SaveEnum(FSystemType, S, Section, "SystemType");
  for (TSystemType system : IncludableSystems)
    S.WriteBool(Section, "System_" + SystemTypeToText(system), GetIncludedSystem(system));
  S.WriteBool(Section, "ShowPerformanceDetails", FShowPerformanceDetails);
  S.WriteBool(Section, "UsePreviousSession", FUsePreviousSession);
  SaveEnum(FRefrigerantEquationSet, S, Section, "RefrigerantEquationSet");
  S.WriteString(Section, "RefpropPath", FRefpropPath);
  S.WriteBool(Section, "AllowExperimentalRefrig", FAllowExperimentalRefrig);
  FProductPages.SaveToStorage(S, Section);
  FACSelectedFamiliesList->SaveToStorage(S, std::string(Section) + "_SelComp");
  for (const TBoolField& flag : PipeFlags)
    S.WriteBool(Section, flag.Key, this->*flag.Field);
  for (const TBoolField& flag : StatusFlags)
    S.WriteBool(Section, flag.Key, this->*flag.Field);
  for (const TDoubleField& value : SizingDoubles)
    S.WriteDouble(Section, value.Key, this->*value.Field);
  S.WriteInteger(Section, "MaxNumCurvePts", FMaxNumCurvePts);
  FDefaultSelectionValues.SaveToStorage(S, std::string(Section) + "_DefSelVal");
  S.WriteBool(Section, "AutoExternalReducerExpander", FAutoExternalReducerExpander);
  S.WriteBool(Section, "AutoInternalReducerExpander", FAutoInternalReducerExpander);
  FCCSelectedFamiliesList->SaveToStorage(S, std::string(Section) + "_CCSelComp");
  FCompressorFilter.SaveToStorage(S, Section, "CompFilter");
  FCondensingUnitFilter.SaveToStorage(S, Section, "CondFilter");
  S.WriteBool(Section, "CCAllRefrigerants", FCCAllRefrigerants);
  S.WriteBool(Section, "IncludeCCWithWarnings", FIncludeCCWithWarnings);
  S.WriteDouble(Section, "MinMatchPct", FMinMatchPct);
  S.WriteDouble(Section, "MaxMatchPct", FMaxMatchPct);
  S.WriteInteger(Section, "NumModelsToShow", FNumModelsToShow);
  S.WriteBool(Section, "ShowAll", FShowAll);
  FCompressorRatings.SaveToStorage(S, std::string(Section) + "_CompressorRatings");
  FCondUnitRatings.SaveToStorage(S, std::string(Section) + "_CondUnitRatings");
}

// ---------------------------------------------------------------------------------------------

TPreferences& TPreferencesList::Items(int Index) const {
  // Count() is one past the last valid index, and a negative index is refused before the
  // conversion to an unsigned type could turn it into a huge one.
  if (Index < 0 || Index >= Count())
    throw EListError("Preference set index out of bounds (" + std::to_string(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

// Takes ownership and answers the new set's index. The current index does not move, because the
// set goes to the end.
int TPreferencesList::Add(std::unique_ptr<TPreferences> APreferences) {
  FItems.push_back(std::move(APreferences));
  return Count() - 1;
}

void TPreferencesList::Delete(int Index) {
  // Called for its range check alone: it throws before anything is erased.
  Items(Index);
  FItems.erase(FItems.begin() + Index);
  // Keeps the current index on the same set. With index 4 current, deleting set 2 makes it 3,
  // deleting set 4 itself makes it 0, and deleting set 5 leaves it at 4.
  if (FCurrentPreferencesIdx == Index)
    FCurrentPreferencesIdx = 0;
  else if (FCurrentPreferencesIdx > Index)
    --FCurrentPreferencesIdx;
}

void TPreferencesList::Clear() { FItems.clear(); }

// Null when the index points at no set, as in an empty list. The list keeps ownership, so the
// pointer ends with its set.
TPreferences* TPreferencesList::CurrentPreferences() const {
  if (FCurrentPreferencesIdx < 0 || FCurrentPreferencesIdx >= Count())
    return nullptr;
  return FItems[static_cast<std::size_t>(FCurrentPreferencesIdx)].get();
}

// Selecting a set also publishes its sizing values to the model. The index is not checked: if no
// set stands there, CurrentPreferences answers null and the model keeps the values it had.
void TPreferencesList::SetCurrentPreferencesIdx(int Value) {
  FCurrentPreferencesIdx = Value;
  UpdateDefaultValues();
}

// The delete flag is what marks a user's set; the pre-defined ones have it cleared.
bool TPreferencesList::HasUserPreferences() const {
  for (const auto& set : FItems)
    if (set->FCanDelete)
      return true;
  return false;
}

void TPreferencesList::LoadFromStorage(TDataStorage& AStorage, const TPreferencesEnvironment& Environment) {
  // Drops the user's sets and keeps the pre-defined ones. Going backwards, an erase shifts only
  // entries that have already been visited.
  for (int i = Count() - 1; i >= 0; --i)
    if (FItems[static_cast<std::size_t>(i)]->FCanDelete)
      FItems.erase(FItems.begin() + i);
  // This is a position in the whole list, not among the stored sets. With three pre-defined sets,
  // 4 means the second stored one, so it can be checked only after all of them are added.
  int current = AStorage.ReadInteger(PreferencesSection, "CurrentPreferences", 0);
  const int count = AStorage.ReadInteger(PreferencesSection, "NumPreferences", 0);
  // Every set written has its section: a count beyond them is damage, not sets to make.
  for (int i = 0; i < count && AStorage.SectionExists(UserSection(i)); ++i) {
    auto set = std::make_unique<TPreferences>(Environment, false);
    set->LoadFromStorage(AStorage, UserSection(i));
    // Only the pre-defined sets are protected; whatever a file says, a stored set is the user's.
    set->FCanDelete = true;
    Add(std::move(set));
  }
  // A file may name a set that was not loaded; the first set is used then.
  if (current < 0 || current >= Count())
    current = 0;
  // Goes through the setter, not the field, so that the loaded set's values reach the model
  // settings.
  SetCurrentPreferencesIdx(current);
}

// Stores the user's sets under consecutive numbers, whatever their place in the list. With three
// pre-defined sets followed by two of the user's, the sections are "Preferences_0" and
// "Preferences_1", the count is 2, and the current index may still be 4.
void TPreferencesList::SaveToStorage(TDataStorage& AStorage) const {
  int number = 0;
  for (const auto& set : FItems)
    if (set->FCanDelete)
      set->SaveToStorage(AStorage, UserSection(number++));
  // Written as the list position, which holds after loading as long as the same number of
  // pre-defined sets precedes the user's sets.
  AStorage.WriteInteger(PreferencesSection, "CurrentPreferences", FCurrentPreferencesIdx);
  AStorage.WriteInteger(PreferencesSection, "NumPreferences", number);
}

// Serialises the whole list to bytes. Unlike SaveToStorage it includes the pre-defined sets and
// numbers the sections by list position, so a change in a protected set shows in the result as
// well, as does a change of the current index.
std::string TPreferencesList::ContentBytes() const {
  TDataStorage storage(false, std::string());
  for (std::size_t i = 0; i < FItems.size(); ++i)
    FItems[i]->SaveToStorage(storage, UserSection(static_cast<int>(i)));
  storage.WriteInteger(PreferencesSection, "CurrentPreferences", FCurrentPreferencesIdx);
  storage.WriteInteger(PreferencesSection, "NumPreferences", Count());
  return storage.SaveToBytes();
}

// Copies the current set's sizing values into the settings the calculations read. It is a copy: a
// later edit of the set reaches the model only when this runs again. The method can be const
// because the list itself does not change.
void TPreferencesList::UpdateDefaultValues() const {
  const TPreferences* p = CurrentPreferences();
  if (p == nullptr)
    return;
  TModelSettings& m = ModelSettings();
  m.DefaultOpeningDegree = p->FDefaultOpeningDegree;
  m.DefaultOpeningDegreeQVZ = p->FDefaultOpeningDegreeQVZ;
  m.DefaultSelectionDP = p->FDefaultSelectionDP;
  m.DefaultSelectionCapEXV = p->FDefaultSelectionCapEXV;
  m.DefaultSelectionCapTXV = p->FDefaultSelectionCapTXV;
  m.DefaultSelectionCapMXV = p->FDefaultSelectionCapMXV;
  m.DefaultSelectionCapFXV = p->FDefaultSelectionCapFXV;
  m.DefaultOffset = p->FDefaultOffset;
  m.DefaultPipeLength = p->FDefaultPipeLength;
  m.DefaultSteelRoughness = p->FDefaultSteelRoughness;
  m.DefaultStainlessRoughness = p->FDefaultStainlessRoughness;
  m.DefaultCopperRoughness = p->FDefaultCopperRoughness;
  m.DefaultEtaIs = p->FDefaultEtaIs;
  m.DefaultfQ_AC = p->FDefaultfQ_AC;
  m.MaxTDisc = p->FMaxTDisc;
  m.ReLaminarLimit = p->FReLaminar;
  m.ReTurbulentLimit = p->FReTurbulent;
  m.MaximumVelocity = p->FMaximumVelocity;
  m.MaxTwoPhaseVelocity = p->FMaxTwophaseVelocity;
  m.MaxDTSatExpValveIn = p->FMaxDTSatExpValveIn;
  m.MaxNumCurvePts = p->FMaxNumCurvePts;
}

// Replaces the whole list by the three protected sets. Clearing drops the user's sets too, so they
// have to be loaded after this call. Nothing is published to the model here; that happens when a
// current index is set.
void CreatePredefinedPreferences(TPreferencesList& AList, const TPreferencesEnvironment& Environment,
                                 bool USDefault) {
  struct TPredefined {
    std::string_view Name;
    TSystemType SystemType;
    TCommercialIndustrial Scope;
  };
  // The order fixes the list positions 0 to 2, which stored current indices refer to.
  constexpr TPredefined predefined[] = {
      {trNoop("All applications"), TSystemType::stDry, TCommercialIndustrial::ciBoth},
      {trNoop("Commercial applications"), TSystemType::stDry, TCommercialIndustrial::ciCommercial},
      {trNoop("Industrial applications"), TSystemType::stPump, TCommercialIndustrial::ciIndustrial},
  };
  AList.Clear();
  for (const TPredefined& p : predefined) {
    auto set = std::make_unique<TPreferences>(Environment, USDefault);
    // The name is translated once, when the set is created, and stays in the language of that
    // moment.
    set->FPreferenceName = tr(p.Name);
    set->FCanDelete = false;
    // Has to follow construction, because the constructor's defaults set the system type to stDry;
    // the industrial set needs stPump.
    set->FSystemType = p.SystemType;
    set->FDefaultComps = p.Scope;
    // Narrows the freshly defaulted set to its scope; for ciBoth all pipe flags stay on and the
    // pages are merely reordered.
    set->SetIndustialCommercial(p.Scope);
    AList.Add(std::move(set));
  }
}

} // namespace fp
