/*
 * Reads a catalogue of compressors and condensing units from a SQLite database into one content
 * object and hands out its lists by reference. The tables are fetched in one batch and turned into
 * records row by row. After that, the text links of the products are resolved into capacity steps
 * that point at the coefficient sets and envelopes. A load either reads everything at once, or
 * reads just the rating conditions and leaves the rest until an accessor first passes through
 * Content(). Each load builds fresh content, so references taken from earlier content end when it
 * is replaced.
 */
#include "compressors/CCCPerformanceDB.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>

#include "compressors/CCompressor.h"
#include "compressors/CCompressorModel.h"
#include "model/CSQLiteConnectionHandler.h"
#include "properties/UFileUtilities.h"
#include "properties/UText.h"

namespace fp {

// These counts size arrays that are indexed by the numeric value of an enumerator, so they must
// grow together with the enums. The two application counts also bound the loops in
// ReadRefrigerantCodes.
constexpr int PowerSupplyCount = 5;
constexpr int CompApplicationCount = 4;
constexpr int CondApplicationCount = 3;

// Holds the result of one load. It is filled completely before it takes the place of the previous
// content, so a reader that throws halfway leaves no half-filled lists behind.
struct TCCPerformanceDB::TContent {
  TContent() {
    // The readers add a refrigerant for each product row that qualifies, so repeats are common.
    // Ignoring duplicates leaves one entry per refrigerant.
    for (TStringList* list : {&CoolRefrigerants, &HeatRefrigerants, &CURefrigerants}) {
      list->SetSorted(true);
      list->SetDuplicates(TDuplicates::dupIgnore);
    }
    // Created with false where the owning lists take true: the products listed here belong to
    // AllCompressors or AllCondunits, and owning them here as well would free them twice.
    for (auto& list : Compressors)
      list = std::make_unique<TCCProductList>(false);
    for (auto& list : CondUnits)
      list = std::make_unique<TCCProductList>(false);
  }

  // Declared first, freed last: the products refer to sets, envelopes and power codes.
  TCapacityPolynomialsList Polynomials;
  TCompressorEnvelopeList Envelopes;
  TPowerCodeList AllPowerCodes;
  TCCProductList AllCompressors{true};
  TCCProductList AllCondunits{true};
  // Takes compressors and condensing units alike when one of their links does not resolve. It owns
  // them, as they appear in no other product list.
  TCCProductList CompNoCoef{true};
  // Refer to the products above; freed first.
  std::array<std::unique_ptr<TCCProductList>, PowerSupplyCount> Compressors;
  std::array<std::unique_ptr<TCCProductList>, PowerSupplyCount> CondUnits;
  std::array<TVarnoltRefrigerantList, CompApplicationCount> RefrigComp;
  std::array<TVarnoltRefrigerantList, CondApplicationCount> RefrigCond;
  TStringList CoolRefrigerants;
  TStringList HeatRefrigerants;
  TStringList CURefrigerants;
  TRatingCategories CompRatings;
  TRatingCategories CondRatings;
  TFamilyCodeList FamilyCodes;
  TRefrigerantCodeList RefrigerantCodes;
  TProductRangeList CondUnitRangeAndVersion;
  TDLLPValueList DLLPValues;
};

namespace {

using TContent = TCCPerformanceDB::TContent;

// A row of the database read wrong: the message the load error carries after the table name.
class ERowError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

// The integers of a supply-code list "1;13;20": separated by ";" only, each an integer.
std::vector<int> ParseDLLPList(const std::string& Text) {
  std::vector<int> result;
  // A blank text is valid and means no codes. Without this exit the loop would hand its single
  // empty item to the integer check.
  if (Trim(Text).empty())
    return result;
  std::size_t start = 0;
  while (true) {
    // For "1;13;20" the first pass finds ";" at 1 and takes "1", the second starts at 2, finds ";"
    // at 4 and takes "13", and the third starts at 5, finds none, takes the rest "20" and returns.
    const std::size_t end = Text.find(';', start);
    const std::string item = Text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::optional<int> value = TryStrToInt(Trim(item));
    if (!value)
      throw ERowError("supply code \"" + item + "\" of \"" + Text + "\" is not an integer");
    result.push_back(*value);
    if (end == std::string::npos)
      return result;
    // A text ending in ";" gets one more pass with an empty item, which goes through the same
    // integer check as the others.
    start = end + 1;
  }
}

// Turns "5 degC" into "5 °C". The match is case-sensitive and covers every occurrence in the name.
std::string ReplaceDeg(std::string Name) {
  static const std::string degree = "\xC2\xB0";  // UTF-8 degree sign
  std::size_t pos = 0;
  while ((pos = Name.find("deg", pos)) != std::string::npos) {
    Name.replace(pos, 3, degree);
    // The sign is two bytes long, so the search resumes behind the inserted text and not inside
    // it.
    pos += degree.size();
  }
  return Name;
}

void ReadPowerCodes(TSQLiteConnectionHandler& Q, TContent& C) {
  // The loop tests before it advances, so the handler must already stand on the first row of the
  // table's result set. An empty table simply leaves the list empty. The other readers work the
  // same way.
  for (; Q.HasData(); Q.NextData()) {
    auto code = std::make_unique<TPowerCode>();
    code->Frequency = Q.IntField("Frequency", 0);
    code->Dual = Q.BoolField("Dual");
    code->MinVoltage = Q.IntField("MinVoltage", 0);
    code->MaxVoltage = Q.IntField("MaxVoltage", 0);
    code->DualVoltage = Q.IntField("DualVoltage", 0);
    code->Phases = Q.IntField("Phases", 0);
    code->DLLPList = ParseDLLPList(Q.TextField("DLLP"));
    C.AllPowerCodes.Add(std::move(code));
  }
}

void ReadPolyGroup(TSQLiteConnectionHandler& Q, char Letter, TPolyCoefficients& Coefficients) {
  // Builds the column names from the letter and the index: 'Q' reads Q0 to Q9 into elements 0 to
  // 9.
  for (int i = 0; i < 10; ++i)
    Coefficients[static_cast<std::size_t>(i)] = Q.FloatField(std::string(1, Letter) + std::to_string(i), 0.0);
}

void ReadCoefficients(TSQLiteConnectionHandler& Q, TContent& C) {
  for (; Q.HasData(); Q.NextData()) {
    auto set = std::make_unique<TCapacityPolynomials>();
    set->Coefficient = Q.TextField("Coefficient");
    set->CoefGroup = Q.TextField("Coef_group");
    set->CoefName = Q.TextField("Coef_name");
    set->Drive = Q.TextField("Drive");
    set->Refrigerant = Q.TextField("Refrigerant");
    set->Frequency = Q.IntField("Frequency", 0);
    set->Norm = Q.TextField("Norm");
    set->Speed = Q.FloatField("Speed", 0.0);
    set->Asercom = SameText(Q.TextField("Asercom"), "ACR");
    // The default of 0.0 also meets the test for DTshSpecified below, so a set without a
    // suction-gas temperature counts as rated by superheat.
    set->TSucC = Q.FloatField("Rgt_base", 0.0);
    set->DTsh = Q.FloatField("Sh_base", 0.0);
    set->DTsc = Q.FloatField("Sc_base", 0.0);
    // A set rated at a suction-gas temperature of exactly 0 degC counts as rated by superheat.
    set->DTshSpecified = std::fabs(set->TSucC) <= 1e-12;
    TPolynomials& p = set->Polynomials;
    ReadPolyGroup(Q, 'A', p.Current);
    ReadPolyGroup(Q, 'I', p.T_int);
    ReadPolyGroup(Q, 'M', p.m_dot);
    ReadPolyGroup(Q, 'P', p.W);
    ReadPolyGroup(Q, 'Q', p.Q);
    ReadPolyGroup(Q, 'T', p.T_disc);
    set->Version = Q.TextField("Version");
    set->Sound1 = Q.FloatField("Sound1", 0.0);
    set->Sound2 = Q.FloatField("Sound2", 0.0);
    set->SequenceNumber = Q.IntField("Mdm_coef_sequence", 0);
    C.Polynomials.Add(std::move(set));
  }
}

// The two rating tables differ in one column name: compressors give "Tc", condensing units "Ta".
// Both values end up in the field Tc, so its meaning depends on the kind of product.
void ReadRatings(TSQLiteConnectionHandler& Q, TRatingCategories& Ratings, const char* CondensingColumn) {
  // Starts from an empty set, so reading a second time replaces the ratings and does not append to
  // them.
  Ratings = TRatingCategories();
  for (; Q.HasData(); Q.NextData()) {
    auto rating = std::make_unique<TRating>();
    rating->Category = Q.TextField("Category");
    rating->Name = ReplaceDeg(Q.TextField("Name"));
    // The table holds degrees Celsius and the record kelvin, so -10 becomes 263.15. SH and SC are
    // temperature differences, equal in both scales, and therefore get no offset.
    rating->Te = Q.FloatField("Te", 0.0) + 273.15;
    rating->Tc = Q.FloatField(CondensingColumn, 0.0) + 273.15;
    // The default of -1.0 marks a row without superheat. TrgtDefined then becomes true and the
    // suction-gas temperature from RGT applies. A superheat of 0 is a real value and leaves
    // TrgtDefined false.
    rating->DTsh_evap = Q.FloatField("SH", -1.0);
    rating->TrgtDefined = rating->DTsh_evap < 0.0;
    rating->Trgt = Q.FloatField("RGT", 0.0) + 273.15;
    rating->DTsc_cond = Q.FloatField("SC", -1.0);
    rating->UserRating = false;
    rating->Enabled = true;
    Ratings.AddRating(std::move(rating));
  }
}

// The columns compressors and condensing units share.
void ReadProduct(TSQLiteConnectionHandler& Q, TCCComponent& P) {
  P.Model_Number = Q.TextField("Model_Number");
  P.SetProductFamily(Q.TextField("Type"));
  // Products without a descriptive text are identified by their model number. The ID is set this
  // early because the error messages further down name the product by it.
  const std::string id = Q.TextField("Descriptive_text");
  P.SetProductID(id.empty() ? P.Model_Number : id);
  // Any value other than 1 is read as 0, whereas an unknown capacity control or configuration
  // below stops the load.
  P.CompressorType = static_cast<TCompressorType>(Q.IntField("CompressorType", 0) == 1 ? 1 : 0);
  P.BrandName = Q.TextField("BrandName");
  P.Refrigerant = Q.TextField("Refrigerant");
  P.Frequency = Q.IntField("Freq", 0);
  P.DLLP = Q.IntField("DLLP", 0);
  const int control = Q.IntField("CapacityControl", 0);
  // Checked before the cast because a cast accepts any integer and would pass on a value that no
  // enumerator stands for. Accepted are 0 to 2 here and 0 to 5 for the configuration.
  if (control < 0 || control > 2)
    throw ERowError("product \"" + P.ProductID() + "\": capacity control " + std::to_string(control) + " is unknown");
  P.CapacityControl = static_cast<TCapacityControl>(control);
  const int config = Q.IntField("Configuration", 0);
  if (config < 0 || config > 5)
    throw ERowError("product \"" + P.ProductID() + "\": configuration " + std::to_string(config) + " is unknown");
  P.CompressorConfig = static_cast<TCompressorConfiguration>(config);
  // The links are kept as text for now. They name envelopes, and the Limits table is read after
  // both product tables, so BuildPack resolves them once the whole batch is in.
  P.MainCoefficientDBStr = Q.TextField("MainCoefficient");
  P.AddCoefficientDBStr = Q.TextField("AddCoefficient");
  P.EcoCoefficientDBStr = Q.TextField("EcoCoefficient");
  P.LICoefficientDBStr = Q.TextField("LICoefficient");
  P.HeatingPoly = Q.BoolField("HeatingPoly");
  TPolyCorrectionFactors factors;
  factors.A_corr = Q.FloatField("A_corr", 1.0);
  factors.I_corr = Q.FloatField("I_corr", 1.0);
  factors.M_corr = Q.FloatField("M_corr", 1.0);
  factors.P_corr = Q.FloatField("P_corr", 1.0);
  factors.Q_corr = Q.FloatField("Q_corr", 1.0);
  factors.T_corr = Q.FloatField("T_corr", 1.0);
  P.SetCorrectionFactors(factors);
  P.ProductStatus = Q.BoolField("Frostplanner_filter") ? TProductStatus::psActive : TProductStatus::psDiscontinued;
  const std::string countries = Trim(Q.TextField("Countries"));
  // "All" and "N" both leave the country list empty, as a blank field does, so an empty list does
  // not tell these cases apart.
  P.Countries().Clear();
  if (!SameText(countries, "All") && !SameText(countries, "N"))
    P.Countries().SetCommaText(countries);
  P.CodeNumbers().SetCommaText(Q.TextField("CodeNumbers"));
  P.NeedPassword = Q.BoolField("NeedPassword");
  if (P.NeedPassword) {
    TStringList users, passwords;
    users.SetCommaText(Q.TextField("User"));
    passwords.SetCommaText(Q.TextField("Password"));
    // Users and passwords are paired by position. Three passwords for two users are accepted and
    // the third is ignored, while one password for two users stops the load because the loop below
    // would index past the end.
    if (passwords.Count() < users.Count())
      throw ERowError("product \"" + P.ProductID() + "\" lists " + std::to_string(users.Count()) +
                      " user names but " + std::to_string(passwords.Count()) + " passwords");
    for (int i = 0; i < users.Count(); ++i)
      P.UserNameAndPassword().Add(std::make_unique<TUserNameAndPassword>(users[i], passwords[i]));
  }
}

// The products are collected in Rows and not yet in the content, because it is still open whether
// they belong in the owning list or in CompNoCoef. PostProcess decides that.
void ReadCompressors(TSQLiteConnectionHandler& Q, TContent& C, std::vector<std::unique_ptr<TCCComponent>>& Rows) {
  for (; Q.HasData(); Q.NextData()) {
    auto model = std::make_unique<TCompressorModel>();
    ReadProduct(Q, *model);
    model->Economizer = Q.BoolField("Economizer");
    model->LiquidInjection = Q.BoolField("LiquidInjection");
    model->Applications = IntToCompApplicationSet(Q.IntField("Applications", 0));
    const TCompApplicationSet& a = model->Applications;
    // A model suited to both cooling and heating puts its refrigerant in both lists.
    // ReadRefrigerantCodes consults these lists, so this table has to be read before
    // RefrigerantCodes.
    if (a.Contains(TCompApplication::caRefrigerationMT) || a.Contains(TCompApplication::caRefrigerationLT) ||
        a.Contains(TCompApplication::caAirConditioning))
      C.CoolRefrigerants.Add(model->Refrigerant);
    if (a.Contains(TCompApplication::caHeating))
      C.HeatRefrigerants.Add(model->Refrigerant);
    model->PowerSupply();
    Rows.push_back(std::move(model));
  }
}

// Fills the list with the named ranges and their sort order. ReadCondensingUnits then adds to the
// same list and sorts it, so this table comes first.
void ReadCUFamilies(TSQLiteConnectionHandler& Q, TContent& C) {
  for (; Q.HasData(); Q.NextData()) {
    auto range = std::make_unique<TProductRange>();
    range->Range = Q.TextField("Name");
    range->SortOrder = Q.IntField("SortOrder", 0);
    C.CondUnitRangeAndVersion.Add(std::move(range));
  }
}

void ReadCondensingUnits(TSQLiteConnectionHandler& Q, TContent& C,
                         std::vector<std::unique_ptr<TCCComponent>>& Rows) {
  for (; Q.HasData(); Q.NextData()) {
    auto unit = std::make_unique<TCondensingUnitModel>();
    ReadProduct(Q, *unit);
    unit->CompressorModel = Q.TextField("CompressorModel");
    unit->Applications = IntToCondApplicationSet(Q.IntField("Applications", 0));
    unit->Range = Q.TextField("ProductRange");
    unit->Version = Q.TextField("ProductVersion");
    unit->NumFans = Q.IntField("NumFans", 0);
    unit->FanPhases = Q.IntField("FanPhases", 0);
    unit->FanPower = Q.FloatField("FanPower", 0.0);
    unit->FanCurrent = Q.FloatField("FanCurrent", 0.0);
    unit->UAValue = Q.FloatField("UAValue", 0.0);
    unit->Regions().Clear();
    unit->Regions().SetCommaText(Q.TextField("Regions"));
    // ReadRefrigerantCodes offers a refrigerant for condensing units only if it is in this list,
    // so this table too must be read before RefrigerantCodes.
    C.CURefrigerants.Add(unit->Refrigerant);
    unit->PowerSupply();
    // A protected unit registers its range and version once for each pair of user and password. An
    // open unit registers them once with blank credentials.
    if (unit->NeedPassword) {
      for (const auto& pair : unit->UserNameAndPassword())
        unit->RangeIdx =
            C.CondUnitRangeAndVersion.Add(unit->Range, unit->Version, pair->UserName, pair->Password);
    } else {
      unit->RangeIdx = C.CondUnitRangeAndVersion.Add(unit->Range, unit->Version, "", "");
    }
    Rows.push_back(std::move(unit));
  }
  C.CondUnitRangeAndVersion.SortRange();
}

void ReadFamilyCodes(TSQLiteConnectionHandler& Q, TContent& C) {
  C.FamilyCodes.Clear();
  for (; Q.HasData(); Q.NextData()) {
    auto code = std::make_unique<TFamilyCode>();
    code->Code = Q.IntField("Code", 0);
    code->Description = Q.TextField("Description");
    C.FamilyCodes.Add(std::move(code));
  }
}

// The Tc columns of a condensing-unit envelope are empty: its ambient limits take their place.
constexpr double MissingTc = -1e301;

// MissingTc is the default handed to FloatField, and the threshold lies between it and any real
// temperature, which avoids an exact comparison of doubles. A Tc of 40 is returned unchanged, and
// so is 0; a missing Tc with an ambient limit of -20 gives -20.
double TcOrAmbient(double Tc, double Ambient) { return Tc < -1e300 ? Ambient : Tc; }

void ReadLimits(TSQLiteConnectionHandler& Q, TContent& C) {
  for (; Q.HasData(); Q.NextData()) {
    auto e = std::make_unique<TCompressorEnvelope>();
    e->Refrigerant = Q.TextField("Refrigerant");
    e->EnvelopeName = Q.TextField("Application");
    e->Range = Q.TextField("Range");
    e->SettingLP = Q.FloatField("SettingLP", 0.0);
    e->SettingHP = Q.FloatField("SettingHP", 0.0);
    e->SettingPD = Q.FloatField("SettingPD", 0.0);
    e->DTscMax = Q.FloatField("ScMax", 20.0);
    // A maximum of 0, read or defaulted, means that no such limit exists, which the Valid flag
    // records. The suction-gas maximum below follows the same rule.
    e->DTshMax = Q.FloatField("ShMax", 0.0);
    e->DTshValid = e->DTshMax != 0.0;
    e->TsucMax = Q.FloatField("RgtMax", 0.0);
    e->TsucValid = e->TsucMax != 0.0;
    e->DTshTol = Q.FloatField("ShTol", 0.0);
    e->TcTol = Q.FloatField("ScTol", 0.0);
    e->DTshFCurve = Q.FloatField("ShF", 0.0);
    e->DTshHcurve = Q.FloatField("ShH", 0.0);
    // The H curve is tied either to a suction-gas temperature or to a superheat. A RgtH of 0
    // selects the superheat.
    e->TSucHCurve = Q.FloatField("RgtH", 0.0);
    e->DTshHSpecified = e->TSucHCurve == 0.0;
    // The ambient limits must be read before LowHighLimit and MinMaxLimit, which fall back on them
    // when a Tc column is empty.
    e->TAMIN = Q.FloatField("TAMIN", 0.0);
    e->TAMAX = Q.FloatField("TAMAX", 0.0);
    e->TALOW = Q.FloatField("TALOW", 0.0);
    e->TAHIGH = Q.FloatField("TAHIGH", 0.0);
    e->MAXEMB = Q.FloatField("MAXEMB", 0.0);
    // The four values are the evaporating and condensing minimum followed by the evaporating and
    // condensing maximum. TALOW replaces a missing TcLow and TAHIGH a missing TcHigh.
    e->LowHighLimit = {Q.FloatField("TeLow", 0.0), TcOrAmbient(Q.FloatField("TcLow", MissingTc), e->TALOW),
                       Q.FloatField("TeHigh", 0.0), TcOrAmbient(Q.FloatField("TcHigh", MissingTc), e->TAHIGH)};
    e->MinMaxLimit = {Q.FloatField("TeMin", 0.0), TcOrAmbient(Q.FloatField("TcMin", MissingTc), e->TAMIN),
                      Q.FloatField("TeMax", 0.0), TcOrAmbient(Q.FloatField("TcMax", MissingTc), e->TAMAX)};
    // The two K points may stand in either order in the table, so they are sorted after both are
    // added. The F and H points below keep their column order.
    e->Kcurve.Add(Q.FloatField("K1e", 0.0), Q.FloatField("K1c", 0.0));
    e->Kcurve.Add(Q.FloatField("K2e", 0.0), Q.FloatField("K2c", 0.0));
    e->Kcurve.Sort();
    // Reads seven points, F0e/F0c to F6e/F6c. The H curve after it has five, H0 to H4.
    for (int i = 0; i <= 6; ++i)
      e->Fcurve.Add(Q.FloatField("F" + std::to_string(i) + "e", 0.0), Q.FloatField("F" + std::to_string(i) + "c", 0.0));
    for (int i = 0; i <= 4; ++i)
      e->Hcurve.Add(Q.FloatField("H" + std::to_string(i) + "e", 0.0), Q.FloatField("H" + std::to_string(i) + "c", 0.0));
    // The default of -2 keeps a column without a value distinct from a stored 0 in these three
    // fields.
    e->DLLR = Q.IntField("DLLR", -2);
    e->DLLF = Q.IntField("DLLF", -2);
    e->Mode = Q.IntField("Mode", -2);
    e->HR = Q.FloatField("HR", 1.0);
    C.Envelopes.Add(std::move(e));
  }
}

// Decides which refrigerants each application offers. It depends on the refrigerant lists
// collected from Compressors and CondensingUnits, and with those still empty it would offer none.
void ReadRefrigerantCodes(TSQLiteConnectionHandler& Q, TContent& C) {
  C.RefrigerantCodes.Clear();
  for (; Q.HasData(); Q.NextData()) {
    auto code = std::make_unique<TRefrigerantCode>();
    code->Refrigerant = Q.TextField("Refrigerant");
    code->CompApplSet = IntToCompApplicationSet(Q.IntField("Application_comp", 0));
    code->CondApplSet = IntToCondApplicationSet(Q.IntField("Application_cond", 0));
    // A refrigerant some compressor uses is offered in every application its code names.
    const bool compressorUses =
        C.CoolRefrigerants.Contains(code->Refrigerant) || C.HeatRefrigerants.Contains(code->Refrigerant);
    // The loop index is both the enumerator tested and the array position. A code naming two
    // applications yields two separate records, so AlignWithMaster can change one without touching
    // the other.
    for (int i = 0; i < CompApplicationCount; ++i)
      if (compressorUses && code->CompApplSet.Contains(static_cast<TCompApplication>(i)))
        C.RefrigComp[static_cast<std::size_t>(i)].Add(std::make_shared<TVarnoltRefrigerant>(code->Refrigerant));
    // Condensing units are judged by their own refrigerants, so one that only compressors use
    // appears in no RefrigCond list.
    const bool unitUses = C.CURefrigerants.Contains(code->Refrigerant);
    for (int j = 0; j < CondApplicationCount; ++j)
      if (unitUses && code->CondApplSet.Contains(static_cast<TCondApplication>(j)))
        C.RefrigCond[static_cast<std::size_t>(j)].Add(std::make_shared<TVarnoltRefrigerant>(code->Refrigerant));
    C.RefrigerantCodes.Add(std::move(code));
  }
}

void ReadDLLPValues(TSQLiteConnectionHandler& Q, TContent& C) {
  C.DLLPValues.Clear();
  for (; Q.HasData(); Q.NextData()) {
    auto value = std::make_unique<TDLLPValue>();
    value->DLLP = Q.IntField("DLLP", 0);
    value->f50 = Q.xField("50Hz");
    value->f60 = Q.xField("60Hz");
    value->UNL_DC = Q.IntField("UNLDC", 0);
    value->UNH_DC = Q.IntField("UNHDC", 0);
    value->UNL_50 = Q.IntField("UNL50", 0);
    value->UNH_50 = Q.IntField("UNH50", 0);
    value->UNL_60 = Q.IntField("UNL60", 0);
    value->UNH_60 = Q.IntField("UNH60", 0);
    value->Phase = Q.IntField("Phase", 0);
    C.DLLPValues.Add(std::move(value));
  }
}

// Adds the step a link "sequence;refrigerant,envelope" names; false when its set or its
// envelope does not exist. A link without ";" or with a sequence that is no integer is a fault
// of the file.
bool AddStep(const TContent& C, const TCCComponent& P, const std::string& Link, TCapacityStepList& Steps,
             TCapacityStepKind Kind) {
  // In "12;R134a,Std;x" the first ";" is at 2 and the second at 12. The sequence is 12, the
  // envelope is the 12 - 2 - 1 = 9 characters "R134a,Std", and whatever follows the second ";" is
  // ignored.
  const std::size_t first = Link.find(';');
  if (first == std::string::npos)
    throw ERowError("product \"" + P.ProductID() + "\": capacity-step link \"" + Link + "\" lacks \";\"");
  const std::optional<int> sequence = TryStrToInt(Trim(Link.substr(0, first)));
  if (!sequence)
    throw ERowError("product \"" + P.ProductID() + "\": capacity-step link \"" + Link +
                    "\" does not begin with a sequence number");
  const std::size_t second = Link.find(';', first + 1);
  const std::string envelope =
      Link.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  const int coeff = C.Polynomials.IndexOfCoeff(*sequence);
  const int limit = C.Envelopes.IndexOfEnvelope(envelope);
  // A well-formed link to something absent is no error: the caller files the product under
  // CompNoCoef and the load goes on. A malformed link throws instead and ends the load.
  if (coeff < 0 || limit < 0)
    return false;
  auto step = std::make_unique<TCapacityStep>();
  // The step keeps addresses and not copies, so products whose links name the same set share it.
  // Entries of both lists must stay in place as long as a product points to them.
  step->CoeffLimit().Coeff = &C.Polynomials[coeff];
  step->CoeffLimit().Limit = &C.Envelopes[limit];
  step->StepKind = Kind;
  Steps.Add(std::move(step));
  return true;
}

// Adds the steps of every link of a comma text while ok stays true.
void AddSteps(const TContent& C, const TCCComponent& P, const std::string& Links, TCompressor& Compressor,
              TCapacityStepKind Kind, bool& Ok) {
  // A link contains a comma itself, so it survives as one item only where the comma text quotes
  // it.
  TStringList links;
  links.SetCommaText(Links);
  for (const std::string& link : links) {
    // Ok is shared by all calls for one product, so the first unresolved link ends the search for
    // the whole pack. If the second of three links fails, the first step stays and the third is
    // not even parsed.
    if (!Ok)
      return;
    Ok = AddStep(C, P, link, Compressor.GetCapacitySteps(Kind), Kind);
  }
}

// Builds the pack of a product from its links; false when some link does not resolve.
bool BuildPack(const TContent& C, TCCComponent& P) {
  // The pack is attached to the product even when a link fails, holding the steps found until
  // then. A product without any link counts as resolved, because nothing sets ok to false.
  bool ok = true;
  auto main = std::make_unique<TCompressor>();
  AddSteps(C, P, P.MainCoefficientDBStr, *main, TCapacityStepKind::cskMain, ok);
  if (P.Economizer)
    AddSteps(C, P, P.EcoCoefficientDBStr, *main, TCapacityStepKind::cskEconomizer, ok);
  if (P.LiquidInjection)
    AddSteps(C, P, P.LICoefficientDBStr, *main, TCapacityStepKind::cskLiquidInjection, ok);
  main->HeatingPoly = P.HeatingPoly;
  main->PowerSupply = P.PowerSupply();
  main->CapacityControl = P.CapacityControl;
  // The main compressor goes in first and its partners follow in the order of the text.
  P.AddCompressor(std::move(main));
  TStringList further;
  // The text is nested: each item describes one partner and is itself a comma text of links, which
  // AddSteps splits again.
  further.SetCommaText(P.AddCoefficientDBStr);
  for (const std::string& item : further) {
    auto partner = std::make_unique<TCompressor>();
    AddSteps(C, P, item, *partner, TCapacityStepKind::cskMain, ok);
    partner->HeatingPoly = P.HeatingPoly;
    partner->PowerSupply = P.PowerSupply();
    // Only the main compressor takes over the capacity control of the product. Partners run at
    // fixed speed whatever that control is.
    partner->CapacityControl = TCapacityControl::ccFixedSpeed;
    P.AddCompressor(std::move(partner));
  }
  return ok;
}

// Gives every product of Rows its pack; those whose links all resolve go to the owning list in
// table order and to their supply's list in reverse table order, the others to CompNoCoef.
void PostProcess(TContent& C, std::vector<std::unique_ptr<TCCComponent>>& Rows, TCCProductList& All,
                 std::array<std::unique_ptr<TCCProductList>, PowerSupplyCount>& PerSupply, bool CondUnits) {
  // The outcomes are gathered before anything moves, since BuildPack needs the product still in
  // Rows. The next loop fills the owning list in table order, and the last one runs backwards for
  // the other lists, CompNoCoef included.
  std::vector<bool> ok(Rows.size());
  for (std::size_t i = Rows.size(); i-- > 0;)
    ok[i] = BuildPack(C, *Rows[i]);
  std::vector<TCCComponent*> kept(Rows.size(), nullptr);
  for (std::size_t i = 0; i < Rows.size(); ++i)
    if (ok[i]) {
      // Moving the product into the owning list empties its place in Rows. The plain pointer saved
      // here lets the last loop still reach it.
      kept[i] = Rows[i].get();
      All.Add(std::move(Rows[i]));
    }
  for (std::size_t i = Rows.size(); i-- > 0;) {
    if (!ok[i]) {
      C.CompNoCoef.Add(std::move(Rows[i]));
      continue;
    }
    TCCComponent& p = *kept[i];
    // Runs for resolved products only, so a power code that just unresolved products ask for gets
    // no used mark from here. PowerToCodeStr does not look at the marks, but CondUnitHasDC does.
    p.PowerCode = CondUnits ? C.AllPowerCodes.SetUsedByCondUnit(p.DLLP, p.Frequency)
                            : C.AllPowerCodes.SetUsedByCompressor(p.DLLP, p.Frequency);
    PerSupply[static_cast<std::size_t>(p.PowerSupply())]->Add(p);
  }
  Rows.clear();
}

// Reads the rating conditions of both kinds of product in one batch.
void LoadRatings(TSQLiteConnectionHandler& Q, TContent& C, std::string& Table) {
  // The result sets arrive in the order in which the queries were added, so the readers below must
  // follow the same order. Table is updated before each step because the load error reports it.
  Q.AddSQL("select * from CompRatings;");
  Q.AddSQL("select * from CondRatings;");
  Table = "CompRatings";
  Q.OpenQuery();
  ReadRatings(Q, C.CompRatings, "Tc");
  Table = "CondRatings";
  Q.NextRecordSet();
  ReadRatings(Q, C.CondRatings, "Ta");
}

// Reads the eleven tables in one batch, then builds the products' packs.
void Load(TSQLiteConnectionHandler& Q, TContent& C, std::string& Table) {
  std::vector<std::unique_ptr<TCCComponent>> compressors;
  std::vector<std::unique_ptr<TCCComponent>> units;
  // This one list supplies both the queries and the readers, which keeps result set and reader in
  // step. Its order matters: CUFamilies precedes CondensingUnits, and both product tables precede
  // RefrigerantCodes.
  const std::vector<std::pair<const char*, std::function<void()>>> readers{
      {"PowerCodes", [&] { ReadPowerCodes(Q, C); }},
      {"Coefficients", [&] { ReadCoefficients(Q, C); }},
      {"CompRatings", [&] { ReadRatings(Q, C.CompRatings, "Tc"); }},
      {"Compressors", [&] { ReadCompressors(Q, C, compressors); }},
      {"CUFamilies", [&] { ReadCUFamilies(Q, C); }},
      {"CondensingUnits", [&] { ReadCondensingUnits(Q, C, units); }},
      {"CondRatings", [&] { ReadRatings(Q, C.CondRatings, "Ta"); }},
      {"FamilyCodes", [&] { ReadFamilyCodes(Q, C); }},
      {"Limits", [&] { ReadLimits(Q, C); }},
      {"RefrigerantCodes", [&] { ReadRefrigerantCodes(Q, C); }},
      {"DLLPValues", [&] { ReadDLLPValues(Q, C); }},
  };
  for (const auto& reader : readers)
    Q.AddSQL(std::string("select * from ") + reader.first + ";");
  // Set before the query runs, so a failure of the batch as a whole is reported under the first
  // table.
  Table = readers.front().first;
  Q.OpenQuery();
  for (std::size_t i = 0; i < readers.size(); ++i) {
    Table = readers[i].first;
    // OpenQuery already stands on the first result set, so only the later ones need the step
    // forward.
    if (i > 0)
      Q.NextRecordSet();
    readers[i].second();
  }
  // Packs are built last because they need Coefficients and Limits complete. Table goes back to
  // the product table, as a faulty link found now belongs to one of its rows.
  Table = "Compressors";
  PostProcess(C, compressors, C.AllCompressors, C.Compressors, false);
  Table = "CondensingUnits";
  PostProcess(C, units, C.AllCondunits, C.CondUnits, true);
}

} // namespace

std::string GetCCDatabasePassword() { return "Fjel_WP_rwunta_Kobrixhalvemt"; }

TDatabaseKey GetCCDatabaseKey() {
  // Derived as the line-component database's key is (GetACDatabaseKey).
  return {GetCCDatabasePassword(), "efc19e601ade75fe9aa872a8b50ee38752bc1323a5f34a23ecfb5d970e084639",
          "d38d48d47f18223803c09f74d6065f60"};
}

// Starts with empty content, so the accessors have lists to return before anything is loaded.
TCCPerformanceDB::TCCPerformanceDB() : FContent(std::make_unique<TContent>()) {}

TCCPerformanceDB::~TCCPerformanceDB() = default;

bool TCCPerformanceDB::LoadCCPerformanceDB(const std::string& DBFileName) { return LoadCCPerformanceDB(DBFileName, nullptr); }

namespace {

// Reads File through Opened (nullptr: a connection of its own) with Read; every fault becomes
// ECCPerformanceDBError naming the file and the table.
std::unique_ptr<TContent> ReadContent(const std::string& File, TSQLiteConnectionHandler* Opened,
                                      void (*Read)(TSQLiteConnectionHandler&, TContent&, std::string&)) {
  auto content = std::make_unique<TContent>();
  std::string table = "PowerCodes";
  try {
    // Declared inside the try block, so a connection opened here is closed when the block ends,
    // also after an exception. A connection passed in stays with the caller.
    std::unique_ptr<TSQLiteConnectionHandler> own;
    if (Opened == nullptr) {
      own = std::make_unique<TSQLiteConnectionHandler>(File, false, GetCCDatabaseKey());
      Opened = own.get();
    }
    TSQLiteConnectionHandler& sql = *Opened;
    // Thrown inside the try block on purpose: the handler below puts the file and table in front,
    // which is why this message starts in the middle of a sentence.
    if (!sql.Initialized())
      throw ECCPerformanceDBError("it cannot be opened: it is damaged, no database, or protected by another password");
    Read(sql, *content, table);
  } catch (const std::exception& error) {
    throw ECCPerformanceDBError("The compressor database \"" + File + "\" could not be read (table " + table +
                                "): " + error.what());
  }
  return content;
}

} // namespace

bool TCCPerformanceDB::LoadCCPerformanceDB(const std::string& DBFileName, TSQLiteConnectionHandler* Opened) {
  return Read(DBFileName, Opened, false, nullptr);
}

// Reads only the rating conditions now, and faults in those throw at once. Faults in the remaining
// tables show up later and go to OnLateFailure, because the accessor that triggers the read does
// not throw them.
bool TCCPerformanceDB::LoadCCPerformanceDBOnFirstUse(const std::string& DBFileName, TSQLiteConnectionHandler* Opened,
                                                     std::function<void(const std::string&)> OnLateFailure) {
  return Read(DBFileName, Opened, true, std::move(OnLateFailure));
}

bool TCCPerformanceDB::Read(const std::string& DBFileName, TSQLiteConnectionHandler* Opened, bool ProductsOnFirstUse,
                            std::function<void(const std::string&)> OnLateFailure) {
  const std::string file =
      DBFileName.empty() ? (std::filesystem::path(GetProgramFolder()) / "CCPerformanceDB.db3").string() : DBFileName;
  // The name is kept because a deferred read opens the file again later. The deferred state of an
  // earlier load is cleared with it, so that a failure below cannot leave it active.
  FFileName = file;
  FReadOnFirstUse = false;
  FOnLateFailure = nullptr;
  // A file that does not exist returns false and leaves the present content in place. One that
  // exists but cannot be read throws.
  if (!TSQLiteConnectionHandler::DatabaseExists(file))
    return false;
  // Whatever was loaded before goes: a file that cannot be read leaves every list empty.
  FContent = std::make_unique<TContent>();
  // The new refrigerant records have not been matched with the master list yet, so the next
  // AlignWithMaster must run again.
  FMasterAligned = false;
  FContent = ReadContent(file, Opened, ProductsOnFirstUse ? LoadRatings : Load);
  // Set only after the ratings were read. If ReadContent throws, the accessors serve the empty
  // lists and do not try the file again.
  FReadOnFirstUse = ProductsOnFirstUse;
  FOnLateFailure = std::move(OnLateFailure);
  return true;
}

// Accessors of deferred data pass through here, and the first such call reads the full database.
// It replaces the content, the ratings included, so a reference obtained from CompressorRatings()
// or CondUnitRatings() before that call must not be used afterwards.
TContent& TCCPerformanceDB::Content() const {
  if (!FReadOnFirstUse)
    return *FContent;
  // Cleared first: whoever the failure is told to may ask for the lists again.
  FReadOnFirstUse = false;
  try {
    // Passes no connection, so a new one is opened; the one used for the ratings may be gone by
    // now.
    FContent = ReadContent(FFileName, nullptr, Load);
  } catch (const ECCPerformanceDBError& error) {
    // The rating conditions read at the start stay with the preference sets that copied them.
    auto empty = std::make_unique<TContent>();
    empty->CompRatings.Assign(FContent->CompRatings);
    empty->CondRatings.Assign(FContent->CondRatings);
    FContent = std::move(empty);
    // Called after the empty content is in place, so accessors used by the callback return empty
    // lists.
    if (FOnLateFailure)
      FOnLateFailure(error.what());
  }
  return *FContent;
}

// Calling this forces a pending deferred read. The result is true even if that read failed, so it
// says nothing about whether products exist.
bool TCCPerformanceDB::CompressorsLoaded() const {
  Content();
  return true;
}

TCCProductList& TCCPerformanceDB::GetCompressors(TPowerSupply Index) const {
  // The checked at() turns an index outside the array into an exception. The three getters below
  // do the same.
  return *Content().Compressors.at(static_cast<std::size_t>(Index));
}

TCCProductList& TCCPerformanceDB::GetCondUnits(TPowerSupply Index) const {
  return *Content().CondUnits.at(static_cast<std::size_t>(Index));
}

TVarnoltRefrigerantList& TCCPerformanceDB::GetRefrigComp(TCompApplication Index) const {
  return Content().RefrigComp.at(static_cast<std::size_t>(Index));
}

TVarnoltRefrigerantList& TCCPerformanceDB::GetRefrigCond(TCondApplication Index) const {
  return Content().RefrigCond.at(static_cast<std::size_t>(Index));
}

void TCCPerformanceDB::AlignWithMaster(const TVarnoltRefrigerantList& MasterList, bool ForceAlign) {
  // Aligning once per load is enough, as the result stays in the records. ForceAlign repeats it,
  // for instance after the master list has changed.
  if (!ForceAlign && FMasterAligned)
    return;
  FMasterAligned = true;
  auto align = [&MasterList](TVarnoltRefrigerantList& List) {
    for (int i = 0; i < List.Count(); ++i) {
      // Records are matched by RNumber. A match takes over the master's data, while a record
      // unknown to the master stays in the list but is marked as not allowed.
      TVarnoltRefrigerant& record = List.Items(i);
      const int master = MasterList.IndexOfRNum(record.RNumber());
      if (master >= 0) {
        record.Assign(MasterList.Items(master));
        // Set after Assign, so the mark does not depend on what Assign copies from the master.
        record.SetAllowed(true);
      } else {
        record.SetAllowed(false);
      }
    }
    // Sorted only after the loop, which walks by index: reordering during the walk could skip some
    // records and visit others twice.
    List.Sort();
  };
  for (TVarnoltRefrigerantList& list : Content().RefrigComp)
    align(list);
  for (TVarnoltRefrigerantList& list : Content().RefrigCond)
    align(list);
}

// Takes FContent directly and not Content(), so asking for ratings does not trigger the deferred
// read. The ratings are there already after LoadRatings.
void TCCPerformanceDB::AssignCompressorRatings(TRatingCategories& ARatings) const {
  ARatings.Assign(FContent->CompRatings);
}

void TCCPerformanceDB::AssignCondUnitRatings(TRatingCategories& ARatings) const {
  ARatings.Assign(FContent->CondRatings);
}

std::string TCCPerformanceDB::PowerToCodeStr(int WorkingFrequency, int DLLP, bool IncFreq) const {
  std::string result;
  int f = WorkingFrequency;
  // Other frequencies are mapped to a mains frequency: 87 becomes 60 for DLLP 13 and 50 for any
  // other DLLP. 0 is left alone, since it stands for direct current.
  if (f != 0 && f != 50 && f != 60)
    f = DLLP == 13 ? 60 : 50;
  // The first code in list order that has both the frequency and the DLLP wins.
  for (const auto& code : Content().AllPowerCodes)
    if (code->Frequency == f && code->IndexOfDLLP(DLLP) >= 0) {
      result = code->StringRepresentation();
      break;
    }
  // Shows the mapped frequency and not the one passed in: 87 with a DLLP other than 13 adds ". 50
  // Hz", and 0 adds ". DC".
  if (IncFreq)
    result += f != 0 ? ". " + std::to_string(f) + " Hz" : std::string(". DC");
  return result;
}

// The used marks come from PostProcess, so a direct-current unit whose links did not resolve does
// not count by itself.
bool TCCPerformanceDB::CondUnitHasDC() const {
  for (const auto& code : Content().AllPowerCodes)
    if (code->UsedByCondUnits && code->Frequency == 0)
      return true;
  return false;
}

void TCCPerformanceDB::FamiliesInFuncCodes(const std::vector<TCCComponentFunction>& /*FunctionCodes*/,
                                           std::vector<TDBCCProductFamilyWithFunctionCode>& /*Families*/) const {}

TCCProductList& TCCPerformanceDB::AllCompressors() const { return Content().AllCompressors; }
TCCProductList& TCCPerformanceDB::AllCondunits() const { return Content().AllCondunits; }
TCCProductList& TCCPerformanceDB::CompNoCoef() const { return Content().CompNoCoef; }
TCapacityPolynomialsList& TCCPerformanceDB::Polynomials() const { return Content().Polynomials; }
TCompressorEnvelopeList& TCCPerformanceDB::Envelopes() const { return Content().Envelopes; }
// Like the Assign methods, these two bypass the deferred read, while the list accessors around
// them trigger it.
const TRatingCategories& TCCPerformanceDB::CompressorRatings() const { return FContent->CompRatings; }
const TRatingCategories& TCCPerformanceDB::CondUnitRatings() const { return FContent->CondRatings; }
const TStringList& TCCPerformanceDB::CoolRefrigerants() const { return Content().CoolRefrigerants; }
const TStringList& TCCPerformanceDB::HeatRefrigerants() const { return Content().HeatRefrigerants; }
const TStringList& TCCPerformanceDB::CURefrigerants() const { return Content().CURefrigerants; }
TPowerCodeList& TCCPerformanceDB::AllPowerCodes() const { return Content().AllPowerCodes; }
const TFamilyCodeList& TCCPerformanceDB::FamilyCodes() const { return Content().FamilyCodes; }
const TRefrigerantCodeList& TCCPerformanceDB::RefrigerantCodes() const { return Content().RefrigerantCodes; }
const TProductRangeList& TCCPerformanceDB::CondUnitRangeAndVersion() const {
  return Content().CondUnitRangeAndVersion;
}
const TDLLPValueList& TCCPerformanceDB::DLLPValues() const { return Content().DLLPValues; }

// The single shared instance is created on the first call and lives until the program ends. It
// starts empty, and one of the load methods must fill it.
TCCPerformanceDB& GetCCPerformanceDB() {
  static TCCPerformanceDB instance;
  return instance;
}

} // namespace fp
