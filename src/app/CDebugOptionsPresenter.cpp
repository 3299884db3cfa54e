#include "app/CDebugOptionsPresenter.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>

#include "app/UMenuCommands.h"
#include "app/UStyleChoice.h"
#include "catalogue/CPerformanceDB.h"
#include "equations/CBasicValve.h"
#include "equations/CEjector.h"
#include "equations/CTXV.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "model/VoidCorrelations.h"
#include "properties/CRefpropEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UFloatGuard.h"
#include "properties/UMessageFormat.h"
#include "properties/UReadFile.h"
#include "properties/UTranslate.h"
#include "model/UComponentFunction.h"
#include "properties/UEnumNames.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "session/CSelectedFamilies.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "units/CUnitFamily.h"

namespace fp {

namespace {

constexpr int TXVFunctionCode = 402;
constexpr int MultiEjectorFunctionCode = 4300;

std::string Join(const std::vector<std::string>& Items, char Separator) {
  std::string out;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    if (i > 0)
      out += Separator;
    out += Items[i];
  }
  return out;
}

bool Contains(const std::vector<std::string>& Items, std::string_view Value) {
  return std::any_of(Items.begin(), Items.end(), [&](const std::string& Item) { return SameText(Item, Value); });
}

// Replaces every occurrence of From (letter case ignored) by To.
std::string ReplaceText(const std::string& S, const std::string& From, const std::string& To) {
  if (From.empty())
    return S;
  const std::string upper = UpperCase(S);
  const std::string upperFrom = UpperCase(From);
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = upper.find(upperFrom, pos);
    if (found == std::string::npos)
      break;
    out.append(S, pos, found - pos);
    out += To;
    pos = found + From.size();
  }
  out.append(S, pos, std::string::npos);
  return out;
}

void ModuleNotFound(const std::string& ProductID) {
  UserInteraction().Notify(TMessageKind::mkError, fp::tr("Error"), fp::tr("Module not found:") + "\n\r" + ProductID);
}

} // namespace

char DebugExportListSeparator(const TFormatSettings& Format) { return Format.DecimalSeparator == ',' ? ';' : ','; }

std::vector<std::string> VoidFractionModelItems() {
  return {VoidFractionModelNames.begin(), VoidFractionModelNames.end()};
}

int VoidFractionModelItemIndex(int ModelValue) {
  return ModelValue >= 0 && ModelValue < VoidFractionModelCount ? ModelValue : DefaultVoidFractionModel;
}

int TOrgModuleInfoList::IndexOfID(std::string_view ProductID) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (SameText(FItems[i].ProductID, ProductID))
      return static_cast<int>(i);
  return -1;
}

// ---- expansion-valve code numbers ----

TTXVCodeNumInfo TXVCodeNumInfoFromRow(const std::string& PartProgSortOrder, const std::string& Assemblage,
                                      const std::string& ProductIDs, const std::string& ProductName) {
  TTXVCodeNumInfo info;
  info.PartsProgramme = TryStrToInt(PartProgSortOrder).value_or(0);
  info.FactoryAssembled = SameText(Trim(Assemblage), "Factory assembled");
  if (info.FactoryAssembled)
    info.PartsProgramme = 0;
  info.IDList = SplitDelimited(ProductIDs, ';', true);
  info.ProdName = ProductName;
  return info;
}

std::vector<TTXVCodeNumInfo> ReadTXVCodeNumbers(TSQLiteConnectionHandler& Connection) {
  std::vector<TTXVCodeNumInfo> rows;
  Connection.SetSQLText("SELECT * FROM TXV_Codenumbers;");
  Connection.OpenQuery();
  while (Connection.HasData()) {
    rows.push_back(TXVCodeNumInfoFromRow(Connection.TextField("_PartProgSortOrder_"), Connection.TextField("_Assemblage_"),
                                         Connection.TextField("_FrostPlannerProductID_"),
                                         Connection.TextField("Product name")));
    Connection.NextData();
  }
  return rows;
}

std::vector<TTXVInfo> CollectTXVs(const TPerformanceDB& Catalogue) {
  std::vector<TTXVInfo> valves;
  const TDBProductFamilyList* families = Catalogue.FamiliesInFuncCodeList(TXVFunctionCode);
  if (families == nullptr)
    return valves;
  for (const auto& family : *families)
    for (const auto& product : family->DBProducts()) {
      const auto* txv = dynamic_cast<const TTXV*>(product.get());
      valves.push_back({product->ProductID(), product->ProductFamily(), txv != nullptr ? txv->StdRefrigerant() : ""});
    }
  const std::size_t standardCount = valves.size();
  const TStringList& wanted = Catalogue.WantStdList();
  for (std::size_t v = 0; v < standardCount; ++v) {
    const TTXVInfo valve = valves[v];
    const TComponentUsage* usage = Catalogue.GetCompUsageInfo(valve.ProductFamily, TXVFunctionCode);
    if (usage == nullptr)
      continue;
    for (int i = 0; i < wanted.Count(); ++i) {
      const std::string refrigerant = wanted.Name(i);
      if (refrigerant.empty() || SameText(refrigerant, valve.StandardRef))
        continue;
      const auto found = usage->RefUsage.find(refrigerant);
      if (found == usage->RefUsage.end() || found->second != TRefrigerantUsage::ruAllowed)
        continue;
      valves.push_back({ReplaceText(valve.ProductID, valve.StandardRef, refrigerant), valve.ProductFamily, refrigerant});
    }
  }
  return valves;
}

std::vector<std::string> CheckTXVCodeNumbers(const std::vector<TTXVInfo>& Valves,
                                             const std::vector<TTXVCodeNumInfo>& CodeNumbers,
                                             const TTXVCheckRules& Rules) {
  std::vector<std::string> errors;
  for (const TTXVInfo& valve : Valves) {
    int complete = 0, orifice = 0, body = 0;
    for (const TTXVCodeNumInfo& row : CodeNumbers) {
      if (!Contains(row.IDList, valve.ProductID))
        continue;
      if (row.PartsProgramme == 0 || row.PartsProgramme == 1)
        ++complete;
      else if (row.PartsProgramme == 2)
        ++orifice;
      else if (row.PartsProgramme == 3)
        ++body;
    }
    std::string error;
    if (complete == 0) {
      if (!SameText(valve.ProductFamily, Rules.ExemptFamily))
        error = "No Code number;";
    } else if (SameText(valve.ProductFamily, Rules.OrificeAndBodyFamily)) {
      if (orifice == 0 && body == 0)
        error = "No Orifice and no Body Code Number;";
      else if (orifice == 0)
        error = "No Orifice Code Number;";
      else if (body == 0)
        error = "No Body Code Number;";
    } else if (orifice == 0 && Contains(Rules.OrificeFamilies, valve.ProductFamily)) {
      error = "No Orifice Code Number;";
    }
    if (!error.empty())
      errors.push_back(error + valve.ProductFamily + ";" + valve.ProductID);
  }
  return errors;
}

// ---- exports ----

std::vector<std::string> ProductFamiliesExport(const TPreferences& Preferences, const TFamilyListServices& Services,
                                               char Separator) {
  std::vector<std::string> lines{Join({"SelectionType", "FamilyName", "ComponentFunction", "SortOrder",
                                       "SelectionTypeString", "DisplayName", "ComponentFuncStr"},
                                      Separator)};
  if (!Preferences.FACSelectedFamiliesList || Services.Catalogue == nullptr)
    return lines;
  for (int type = static_cast<int>(TACComponentSelectionType::stControlValve);
       type <= static_cast<int>(TACComponentSelectionType::stEjector); ++type) {
    const auto selectionType = static_cast<TACComponentSelectionType>(type);
    if (selectionType == TACComponentSelectionType::stMultifunction ||
        type >= TACSelectedFamiliesList::NumGroups)
      continue;
    TFamilyList families;
    families.FillFamilies(Preferences, selectionType, "", TLineType::ltNone, Services);
    families.SortToOrder();
    const std::string& header = Preferences.FACSelectedFamiliesList->GetItems(type).FHeader;
    for (int i = 0; i < families.Count(); ++i) {
      const TFamilyListItem& item = families.Items(i);
      char code[16];
      std::snprintf(code, sizeof code, "%04d", item.FComponentFunc);
      lines.push_back(JoinDelimited({EnumName(selectionType), item.FamilyName(), code, std::to_string(item.FSortOrder),
                                     header, item.DisplayName(), ComponentFunctionToStr(item.FComponentFunc)},
                                    Separator, true));
    }
  }
  return lines;
}

std::vector<std::string> UnitFamiliesExport(const TUnitFamilies& Families, char Separator) {
  std::vector<std::unique_ptr<TUnitConvSet>> sets;
  for (int kind = 0; kind < 3; ++kind)
    sets.push_back(CreateStandardUnitSet(Families, kind));
  static const char* const setNames[] = {"SI", "International", "US"};
  std::vector<std::string> lines{JoinDelimited({"Family name", "Unit string", "Unit description", "Significant digits",
                                                "Max number of decimals", "Default for"},
                                               Separator, true)};
  for (int f = 0; f < NumUnitFamilies; ++f) {
    const auto type = static_cast<TUnitConvFamilyType>(f);
    const TUnitConvFamily& family = Families.GetUnitConvFamily(type);
    for (int u = 0; u < family.NumUnits(); ++u) {
      const TUnitConv& unit = family.Items(u);
      std::vector<std::string> chosenBy;
      for (int kind = 0; kind < 3; ++kind)
        if (sets[static_cast<std::size_t>(kind)]->GetSelectedUnit(type) == u)
          chosenBy.push_back(setNames[kind]);
      lines.push_back(JoinDelimited({family.FamilyName(), unit.UnitString(false), unit.Description(),
                                     std::to_string(unit.SignificantDigits()), std::to_string(unit.MaxDecimals()),
                                     Join(chosenBy, ',')},
                                    Separator, true));
    }
  }
  return lines;
}

namespace {

// h in kJ/kg, P in bar, T in degC and density of one R744 state.
std::string StateFields(double H, double P, double T, double V, const TFormatSettings& Format, char Separator) {
  return FloatToStrFixed(H / 1000.0, 2, Format) + Separator + FloatToStrFixed(P / 1e5, 4, Format) + Separator +
         FloatToStrFixed(T - 273.15, 2, Format) + Separator + FloatToStrFixed(V > 0.0 ? 1.0 / V : 0.0, 4, Format);
}

} // namespace

std::vector<std::string> EjectorEnvelopeExport(const TMultiEjectorEnvelope& Envelope, TRefrigWrapper& R744,
                                               const TFormatSettings& Format, char Separator) {
  const int corners = Envelope.MaxMotivePoints();
  // The four suction points stand beside the first four lines.
  if (corners < 4)
    return {};
  R744.SetRNumber("R744");
  std::vector<std::string> motive;
  for (int i = 0; i < corners; ++i) {
    double P = 0.0, T = 0.0;
    Envelope.GetMotivePt(i, P, T);
    double V = R744.VTP(T, P, 0);
    double H = 0.0;
    if (!(V > 0.0) || !IsDefined(V)) {
      V = R744.VBubT(T);
      H = R744.HBubT(T);
    } else {
      H = R744.HTV(T, V);
    }
    motive.push_back(StateFields(H, P, T, V, Format, Separator));
  }
  std::vector<std::string> lines{Join({"h_motive [kJ/kg]", "P_motive [bar]", "T_motive [°C]", "Rho_motive [kg/m^3]",
                                       "h_suction [kJ/kg]", "P_suction [bar]", "T_suction [°C]", "Rho_suction [kg/m^3]"},
                                      Separator)};
  lines.push_back(motive.back());
  lines.insert(lines.end(), motive.begin(), motive.end() - 1);

  const auto saturated = [&](double P) {
    const double T = R744.TDewP(P);
    return StateFields(R744.HDewP(P), P, T, R744.VDewP(P), Format, Separator);
  };
  const auto superheated = [&](double P) {
    const double T = R744.TDewP(P) + Envelope.DTsh_suction_max;
    const double V = R744.VTP(T, P, 1);
    return StateFields(R744.HTV(T, V), P, T, V, Format, Separator);
  };
  const std::string suction[4] = {saturated(Envelope.P_suction_min), superheated(Envelope.P_suction_min),
                                  superheated(Envelope.P_suction_max), saturated(Envelope.P_suction_max)};
  for (int i = 0; i < 4; ++i)
    lines[static_cast<std::size_t>(i) + 1] += Separator + suction[i];
  return lines;
}

std::vector<std::string> RefrigerantsExport(TRefrigWrapper& Wrapper, const TFormatSettings& Format, char Separator) {
  std::string list;
  Wrapper.GetRefrigerantList(list);
  std::vector<std::string> lines{Join({"Refrigerant", "PCK [Pa]", "TCK [K]", "Triplepoint [K]", "Pmin [Pa]"}, Separator)};
  for (const std::string& name : SplitDelimited(list, ProgramFormatSettings().ListSeparator, true)) {
    if (Trim(name).empty())
      continue;
    Wrapper.SetRNumber(Trim(name));
    lines.push_back(Join({Wrapper.RNumber(), FloatToStr(Wrapper.PCK(), Format), FloatToStr(Wrapper.TCK(), Format),
                          FloatToStr(Wrapper.TriplePoint(), Format), FloatToStr(Wrapper.PMin(), Format)},
                         Separator));
  }
  return lines;
}

std::vector<std::string> RefrigerantComparison(TRefrigWrapper& Wrapper, const std::string& Refrigerant, double TMin,
                                               double TMax, const TStandardConverters& Converters,
                                               const TFormatSettings& Format, char Separator) {
  Wrapper.SetEquationSet(TRefrigerantEquationSet::resASEREP);
  Wrapper.SetRNumber(Refrigerant);
  RefpropPath() = DebugRefpropFolder;

  const auto unit = [](const TNumericValueHandler& Handler) { return "[" + Handler.UnitStr() + "]"; };
  const std::vector<std::string> blockHeader{
      "PCK " + unit(Converters.P()),       "TCK " + unit(Converters.T()),       "Triplepoint " + unit(Converters.T()),
      "Molar mass [kg/kmol]",              "P_bub " + unit(Converters.P()),     "P_dew " + unit(Converters.P()),
      "rho_bub " + unit(Converters.Rho()), "rho_dew " + unit(Converters.Rho()), "h_bub " + unit(Converters.H()),
      "h_dew " + unit(Converters.H()),     "cp_bub " + unit(Converters.S()),    "cp_dew " + unit(Converters.S()),
      "cond_bub " + unit(Converters.Cond()), "cond_dew " + unit(Converters.Cond()),
      "mu_bub " + unit(Converters.Visc()), "mu_dew " + unit(Converters.Visc())};
  std::vector<std::string> header{"Refrigerant", "T"};
  header.insert(header.end(), blockHeader.begin(), blockHeader.end());
  header.insert(header.end(), blockHeader.begin(), blockHeader.end());
  std::vector<std::string> lines{Join(header, Separator)};

  const auto text = [](TNumericValueHandler& Handler, double Value) {
    Handler.SetValueInSI(Value);
    return Handler.Text();
  };
  const auto block = [&](double T) {
    const double Pdew = Wrapper.PDewT(T);
    return std::vector<std::string>{text(Converters.P(), Wrapper.PCK()),
                                    text(Converters.T(), Wrapper.TCK()),
                                    text(Converters.T(), Wrapper.TriplePoint()),
                                    FloatToStrFixed(Wrapper.MolarMass(), 5, Format),
                                    text(Converters.P(), Wrapper.PBubT(T)),
                                    text(Converters.P(), Pdew),
                                    text(Converters.Rho(), 1.0 / Wrapper.VBubT(T)),
                                    text(Converters.Rho(), 1.0 / Wrapper.VDewT(T)),
                                    text(Converters.H(), Wrapper.HBubT(T)),
                                    text(Converters.H(), Wrapper.HDewT(T)),
                                    text(Converters.S(), Wrapper.CpLiqT(T)),
                                    text(Converters.S(), Wrapper.CpGasTP(T + 0.01, Pdew)),
                                    text(Converters.Cond(), Wrapper.CondLiqT(T)),
                                    text(Converters.Cond(), Wrapper.CondGasTP(T + 0.01, Pdew)),
                                    text(Converters.Visc(), Wrapper.MuLiqT(T)),
                                    text(Converters.Visc(), Wrapper.MuGasTP(T + 0.01, Pdew))};
  };
  for (double T = TMin; T < TMax; T += 5.0) {
    Wrapper.SetEquationSet(TRefrigerantEquationSet::resASEREP);
    std::vector<std::string> line{Wrapper.RNumber(), text(Converters.T(), T)};
    const std::vector<std::string> builtIn = block(T);
    line.insert(line.end(), builtIn.begin(), builtIn.end());
    Wrapper.SetEquationSet(TRefrigerantEquationSet::resREFPROP);
    // A wrapper whose library is missing falls back to the built-in equations: their values
    // must not appear as REFPROP's.
    const std::vector<std::string> refprop = Wrapper.EquationSet() == TRefrigerantEquationSet::resREFPROP
                                                 ? block(T)
                                                 : std::vector<std::string>(blockHeader.size(), "-");
    line.insert(line.end(), refprop.begin(), refprop.end());
    lines.push_back(JoinDelimited(line, Separator, true));
  }
  Wrapper.SetEquationSet(TRefrigerantEquationSet::resASEREP);
  return lines;
}

// ---- the presenter ----

TDebugOptionsPresenter::TDebugOptionsPresenter(TPerformanceDB& Catalogue, IStyleManager& Styles,
                                               TDebugOptionsHooks Hooks)
    : FCatalogue(Catalogue), FStyles(Styles), FHooks(std::move(Hooks)) {
  for (const auto& product : Catalogue.MultiFunctionComponents()) {
    const auto* valve = dynamic_cast<const TBasicValve*>(product.get());
    if (valve == nullptr)
      continue;
    FOrgModules.Add({valve->ProductID(), valve->Kv_min() * KvSIFactor, valve->Kv_100() * KvSIFactor,
                     valve->DP_0() * 1e5, valve->DP_min() * 1e5, valve->DP_100() * 1e5});
  }
}

void TDebugOptionsPresenter::SetFloatSaturatedLiquid(bool Value) { ModelSettings().FloatSaturatedLiquidInlet = Value; }
void TDebugOptionsPresenter::SetFloatKvBleedSI(double KvSI) { ModelSettings().FloatBleedKvOverride = KvSI / KvSIFactor; }
void TDebugOptionsPresenter::SetPipeAsOneLength(bool Value) { ModelSettings().PipeAsOneLength = Value; }
void TDebugOptionsPresenter::SetPipeSegmentLength(double LengthM) { ModelSettings().PipeSegmentLength = LengthM; }
void TDebugOptionsPresenter::SetVoidFractionItem(int Index) { ModelSettings().VoidFractionModel = Index; }
void TDebugOptionsPresenter::SetStaticDPOnly(bool Value) { ModelSettings().StaticDPOnly = Value; }
void TDebugOptionsPresenter::SetAWEFQeFactor(double Value) { ModelSettings().AWEFQeFactor = Value; }

TDebugOptionsPresenter::TVoidFactors TDebugOptionsPresenter::CurrentVoidFactors() {
  const TModelSettings& s = ModelSettings();
  return {s.WallisC0, s.WallisDriftFactor, s.VoidFactorR717, s.KowalczewskiExponent, s.KowalczewskiFroudeFactor,
          s.NicklinC0};
}

void TDebugOptionsPresenter::ApplyVoidFactors(const TVoidFactors& Factors) {
  TModelSettings& s = ModelSettings();
  s.WallisC0 = Factors.WallisC0;
  s.WallisDriftFactor = Factors.WallisDriftFactor;
  s.VoidFactorR717 = Factors.VoidFactorR717;
  s.KowalczewskiExponent = Factors.KowalczewskiExponent;
  s.KowalczewskiFroudeFactor = Factors.KowalczewskiFroudeFactor;
  s.NicklinC0 = Factors.NicklinC0;
}

std::optional<TOrgModuleInfo> TDebugOptionsPresenter::DefaultModuleValues(const std::string& ProductID) const {
  const int index = FOrgModules.IndexOfID(Trim(ProductID));
  if (index < 0) {
    ModuleNotFound(ProductID);
    return std::nullopt;
  }
  return FOrgModules.Items(index);
}

bool TDebugOptionsPresenter::SetModuleValues(const TOrgModuleInfo& Values) {
  const TACProductList& modules = FCatalogue.MultiFunctionComponents();
  const int index = modules.IndexOfProductID(Trim(Values.ProductID));
  auto* valve = index >= 0 ? dynamic_cast<TBasicValve*>(modules.Items(index)) : nullptr;
  if (valve == nullptr) {
    ModuleNotFound(Values.ProductID);
    return false;
  }
  valve->SetKv_min(Values.KvMin / KvSIFactor);
  valve->SetKv_100(Values.Kv100 / KvSIFactor);
  valve->SetDP_0(Values.DP_0 / 1e5);
  valve->SetDP_min(Values.DPmin / 1e5);
  valve->SetDP_100(Values.DP_100 / 1e5);
  return true;
}

bool TDebugOptionsPresenter::WriteExport(const std::string& Title, const std::vector<std::string>& Lines) {
  if (Lines.empty() || !FHooks.ChooseSaveFile)
    return false;
  const std::optional<std::string> file = FHooks.ChooseSaveFile(Title);
  if (!file)
    return false;
  std::string content;
  for (const std::string& line : Lines)
    content += line + "\n";
  try {
    WriteFileAtomically(*file, content);
  } catch (const std::exception& E) {
    UserInteraction().Notify(TMessageKind::mkError, fp::tr("Error"), E.what());
    return false;
  }
  return true;
}

bool TDebugOptionsPresenter::ExportProductFamilies(const TPreferences& Preferences,
                                                   const TFamilyListServices& Services) {
  return WriteExport("Save Product Families",
                     ProductFamiliesExport(Preferences, Services, DebugExportListSeparator(ProgramFormatSettings())));
}

bool TDebugOptionsPresenter::ExportUnitFamilies(const TUnitFamilies& Families) {
  return WriteExport("Save Unit Families",
                     UnitFamiliesExport(Families, DebugExportListSeparator(ProgramFormatSettings())));
}

bool TDebugOptionsPresenter::ExportEjectorEnvelope() {
  const TDBProductFamilyList* families = FCatalogue.FamiliesInFuncCodeList(MultiEjectorFunctionCode);
  if (families == nullptr || families->Count() == 0 || (*families)[0].DBProducts().Empty())
    return false;
  const auto* ejector = dynamic_cast<const TMultiEjector*>((*families)[0].DBProducts().Items(0));
  if (ejector == nullptr)
    return false;
  TRefrigWrapperHandle wrapper = GetRefrigWrapperList().CreateRefrigerantWrapper();
  const TFormatSettings& format = ProgramFormatSettings();
  return WriteExport("Save Ejectopr envelope",
                     EjectorEnvelopeExport(ejector->Envelope(), *wrapper, format, DebugExportListSeparator(format)));
}

bool TDebugOptionsPresenter::ExportRefrigerants() {
  TRefrigWrapperHandle wrapper = GetRefrigWrapperList().CreateRefrigerantWrapper();
  const TFormatSettings& format = ProgramFormatSettings();
  return WriteExport("Save Refrigerants", RefrigerantsExport(*wrapper, format, DebugExportListSeparator(format)));
}

bool TDebugOptionsPresenter::CompareRefrigerant(const std::string& Refrigerant, double TMin, double TMax,
                                                const TStandardConverters& Converters) {
  TRefrigWrapperHandle wrapper = GetRefrigWrapperList().CreateRefrigerantWrapper();
  const TFormatSettings& format = ProgramFormatSettings();
  return WriteExport("Save Refrigerants", RefrigerantComparison(*wrapper, Refrigerant, TMin, TMax, Converters, format,
                                                                DebugExportListSeparator(format)));
}

void TDebugOptionsPresenter::CheckAllTXV(const TTXVCheckRules& Rules) {
  std::vector<TTXVCodeNumInfo> rows;
  if (FHooks.TXVCodeNumbers)
    if (std::optional<std::vector<TTXVCodeNumInfo>> read = FHooks.TXVCodeNumbers())
      rows = std::move(*read);
  const std::vector<std::string> errors = CheckTXVCodeNumbers(CollectTXVs(FCatalogue), rows, Rules);
  if (errors.empty()) {
    UserInteraction().Notify(TMessageKind::mkInformation, fp::tr("Information"), fp::tr("No TXV errors found!"));
    return;
  }
  // The separators of this file are ";" whatever the locale.
  std::vector<std::string> lines{"Error;Family;ProductID"};
  lines.insert(lines.end(), errors.begin(), errors.end());
  WriteExport("Save TXV Errors", lines);
}

std::string TDebugOptionsPresenter::CurrentStyleCaption() const { return "Current style: " + FStyles.ActiveStyleName(); }

std::vector<std::string> TDebugOptionsPresenter::StyleNames() const { return FStyles.StyleNames(); }

int TDebugOptionsPresenter::ActiveStyleIndex() const {
  const std::vector<std::string> names = FStyles.StyleNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameStyleName(names[i], FStyles.ActiveStyleName()))
      return static_cast<int>(i);
  return -1;
}

void TDebugOptionsPresenter::SelectStyle(const std::string& Name) { FStyles.TrySetStyle(Name, true); }

std::string StyleSheetName(const std::string& FileName, const std::string& Content) {
  const std::vector<std::string> lines = SplitLines(Content);
  if (!lines.empty()) {
    std::string first = Trim(lines.front());
    const std::string open = "/*", close = "*/";
    if (first.starts_with(open) && first.ends_with(close) && first.size() >= 4) {
      first = Trim(first.substr(2, first.size() - 4));
      if (StartsText("Style:", first)) {
        const std::string name = Trim(first.substr(6));
        if (!name.empty())
          return name;
      }
    }
  }
  return std::filesystem::path(FileName).stem().string();
}

namespace {

// Far beyond any style sheet.
constexpr std::uint64_t MaxStyleFileBytes = 16ULL * 1024 * 1024;

} // namespace

void TDebugOptionsPresenter::LoadStyleFile() {
  if (!FHooks.ChooseStyleFile)
    return;
  const std::optional<std::string> file = FHooks.ChooseStyleFile();
  if (!file)
    return;
  std::string content;
  std::string problem;
  if (ReadRegularFile(*file, MaxStyleFileBytes, content, problem) != TReadFileResult::rfRead) {
    UserInteraction().Notify(TMessageKind::mkError, fp::tr("Error"), TrFormat("The file %s cannot be read.", {*file}));
    return;
  }
  const std::string name = StyleSheetName(*file, content);
  const std::vector<std::string> names = FStyles.StyleNames();
  if (std::any_of(names.begin(), names.end(), [&](const std::string& N) { return SameStyleName(N, name); })) {
    UserInteraction().Notify(TMessageKind::mkError, fp::tr("Error"), "Style: " + name + "\r\n" + "Is already loaded");
    return;
  }
  if (!FStyles.AddStyleSheet(name, content))
    UserInteraction().Notify(TMessageKind::mkError, fp::tr("Style"), TrFormat("The style %s cannot be set.", {name}));
}

bool TDebugOptionsPresenter::DeleteDefaultFilesAndRestart() {
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, fp::tr("Confirm"),
                             fp::tr("Delete the settings files (session, unit sets, valve-station favourites, program "
                                    "ini) and restart the program?"),
                             false))
    return false;
  // A project with unsaved changes is not lost to the restart.
  if (FHooks.CanClose && !FHooks.CanClose())
    return false;
  if (FHooks.StopSavingSettings)
    FHooks.StopSavingSettings();
  if (FHooks.DeleteSettingFiles)
    FHooks.DeleteSettingFiles();
  // The new instance waits until this one has let go of the settings folder.
  if (!FHooks.StartProgram || !FHooks.StartProgram({WaitArgument})) {
    UserInteraction().Notify(TMessageKind::mkError, fp::tr("Error"),
                             fp::tr("Frostplanner2 could not be started again. Please start it yourself."));
    return true;
  }
  if (FHooks.Terminate)
    FHooks.Terminate();
  return true;
}

void TDebugOptionsPresenter::GenerateError() {
  volatile double zero = 0.0;
  double result = 0.0;
  TFloatGuard guard;
  result = 7.0 / zero;
  if (guard.Faulted({result}))
    throw EFrostplannerError("Floating point division by zero (7 / 0)");
  // Unreachable on IEEE arithmetic; kept so that a platform that did divide says what it got.
  throw EFrostplannerError("7 / 0 gave " + FloatToStr(result));
}

} // namespace fp
