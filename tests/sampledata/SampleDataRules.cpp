/*
 * Checks the databases by running the program's own selections on them and returns each finding as
 * a line of text in a TOffences list, so an empty list means that the rule holds. The rules rate
 * products at their own points, compare refrigerant, text and code-number lists, build cold rooms
 * and valve stations the way the wizards do, and size pipes and valves for given duties. Helpers
 * in the unnamed namespaces set up conditions, filters and lines; the public functions loop over
 * products or duties and collect. They read the global session, databases and selection context,
 * which have to be loaded before a rule is called.
 */
#include "SampleDataRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "app/UColdRoomValueWizard.h"
#include "app/UCommercialColdRoomWizard.h"
#include "app/UEvaporatorValveStationWizard.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCapacityPolynomials.h"
#include "compressors/CCompressorEnvelope.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCountryAndRegion.h"
#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
#include "equations/CTXV.h"
#include "model/CConnector.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/UComponentFunction.h"
#include "model/UModelSettings.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UCatalogueText.h"
#include "properties/UText.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCFilter.h"
#include "selections/CCCSelection.h"
#include "selections/CColdRoom.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CIndustrialValveStation.h"
#include "selections/CRoomControllerSelection.h"
#include "selections/UColdRoomFunc.h"
#include "selections/UCommonFunctions.h"
#include "selections/USelectionContext.h"
#include "session/CPictureDatabase.h"
#include "session/CPreferences.h"
#include "session/CSessionHandler.h"
#include "session/CSessionPreferences.h"
#include "session/CFamilyList.h"
#include "ui/line/UCodeNumbers.h"
#include "ui/line/ULineScreenServices.h"
#include "ui/line/UProductFamilies.h"
#include "ui/line/USafetyValveCatalogue.h"
#include "ui/line/USelectionCriteria.h"
#include "properties/UPhysicalUnits.h"

namespace fp::test {

namespace {


std::string Kw(double W) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f kW", W / 1000.0);
  return text;
}

// Joins the codes with commas, so 12 and 70 give "12, 70". An empty list reads "none", which keeps
// the sentence in CheckOffered readable when a product has only errors or only warnings.
std::string Codes(const TWarnList& List) {
  std::string text;
  for (const TWarnErrorValue& entry : List)
    text += (text.empty() ? "" : ", ") + std::to_string(entry.Code);
  return text.empty() ? "none" : text;
}

// ---- compressors and condensing units at their rating points ----

// A rating point of an application: evaporating temperature, condensing (or ambient)
// temperature, superheat, degC and K.
struct TRatingPoint {
  const char* Name;
  double Te, Tc, Superheat;
  bool Heating = false;
};

// Carbon dioxide runs subcritical as the low stage of a cascade: -35/-5 degC. Ammonia plants
// condense at 35 degC (evaporative condensers), where a single-stage ammonia piston's discharge
// stays within its limit; at 45 degC it would not.
std::vector<TRatingPoint> CompressorRatings(TCompApplicationSet Applications, const std::string& Refrigerant) {
  // Each application adds its own point, so a compressor for medium and low temperature is checked
  // twice. One with none of the four applications gives an empty list, and CheckOffered then has
  // nothing to check for it.
  std::vector<TRatingPoint> points;
  const bool ammonia = SameText(Refrigerant, "R717");
  if (Applications.Contains(TCompApplication::caRefrigerationMT))
    points.push_back(ammonia ? TRatingPoint{"ammonia MT -10/35 degC", -10.0, 35.0, 10.0}
                             : TRatingPoint{"EN 12900 MT -10/45 degC", -10.0, 45.0, 10.0});
  if (Applications.Contains(TCompApplication::caRefrigerationLT)) {
    // The refrigerant decides which low-temperature point applies: R717 is rated at -35/35, R744
    // at -35/-5 and the rest at -35/40 degC. The comparison is made by SameText, as for the
    // medium-temperature point above.
    if (ammonia)
      points.push_back({"ammonia LT -35/35 degC", -35.0, 35.0, 10.0});
    else if (SameText(Refrigerant, "R744"))
      points.push_back({"LT cascade -35/-5 degC", -35.0, -5.0, 10.0});
    else
      points.push_back({"EN 12900 LT -35/40 degC", -35.0, 40.0, 10.0});
  }
  if (Applications.Contains(TCompApplication::caAirConditioning))
    points.push_back({"EN 12900 AC 5/50 degC", 5.0, 50.0, 10.0});
  // The last value sets Heating. It makes SetRatingConditions state the duty as condenser capacity
  // and makes CapacityOf read Qc instead of Qe, so both ends of the check speak of the same
  // figure.
  if (Applications.Contains(TCompApplication::caHeating))
    points.push_back({"heating -5/50 degC", -5.0, 50.0, 10.0, true});
  return points;
}

// A universal unit serves both points.
std::vector<TRatingPoint> UnitRatings(TCondApplicationSet Applications) {
  // The universal flag is joined by "or" with each single application, so a unit marked both
  // universal and MT still gets its MT point once. In these points the second temperature is the
  // ambient, not the condensing temperature.
  const bool universal = Applications.Contains(TCondApplication::caCondUnitUniversal);
  std::vector<TRatingPoint> points;
  if (universal || Applications.Contains(TCondApplication::caCondUnitMT))
    points.push_back({"EN 13215 MT -10 degC, 32 degC ambient", -10.0, 32.0, 10.0});
  if (universal || Applications.Contains(TCondApplication::caCondUnitLT))
    points.push_back({"EN 13215 LT -35 degC, 32 degC ambient", -35.0, 32.0, 10.0});
  return points;
}

// Only used in messages. The default branch covers the 50 Hz supply together with whatever other
// value the type may hold.
std::string SupplyText(const TCCComponent& P) {
  switch (P.PowerSupply()) {
    case TPowerSupply::psVSD: return "variable speed";
    case TPowerSupply::ps60Hz: return "60 Hz";
    case TPowerSupply::psDC: return "DC";
    default: return "50 Hz";
  }
}

// Turns a rating point into operating conditions. Point.Tc has two meanings: for a condensing unit
// it is the ambient temperature, for a compressor the condensing dew temperature. Unit must
// therefore match the kind of P. CheckOffered calls this twice for each point, once to rate the
// product alone and once for the open selection, so that both run under the same conditions.
void SetRatingConditions(TOperatingConditions& Conditions, const TCCComponent& P, const TRatingPoint& Point,
                         bool Unit) {
  Conditions.SystemType = TSystemType::stDry;
  Conditions.SetRefrigerant(P.Refrigerant);
  Conditions.EvapOpCond().SetTe(ZeroCelsius + Point.Te);
  Conditions.EvapOpCond().DT_sh_evap = Point.Superheat;
  Conditions.CondOpCond().SetTcReference(TTcReference::tcrDew);
  if (Unit)
    Conditions.CondOpCond().Tamb = ZeroCelsius + Point.Tc;
  else
    Conditions.CondOpCond().SetTc(ZeroCelsius + Point.Tc);
  // Subcooling is set to zero rather than left at whatever the conditions start with, so the
  // capacity depends only on the figures of the rating point.
  Conditions.CondOpCond().DT_sc_cond = 0.0;
  Conditions.OneStage().CapacityGivenAs = Point.Heating ? TCapacityInputType::citQc : TCapacityInputType::citQe;
}

// The filter a user sets to find P: its refrigerant, its supply (fixed or variable speed, 50 or
// 60 Hz, DC) and its application, a region it is sold in, discontinued products when P is one.
void SetFilter(TCCSelection& Selection, const TCCComponent& P, const TRatingPoint& Point, bool Unit) {
  TCCFilter& filter = Selection.CCFilter();
  filter.SetDefaultValues();
  filter.FRefrigerants.Clear();
  filter.FRefrigerants.Add(P.Refrigerant);
  // A variable-speed product is looked for under the 50 Hz supply, and the capacity control below
  // asks for variable speed. Products for 60 Hz or DC are looked for under their own supply with
  // fixed speed, unless their capacity control is variable speed.
  filter.FPowerSupply = P.PowerSupply() == TPowerSupply::psVSD ? TPowerSupply::ps50Hz : P.PowerSupply();
  const TCapacityControlSet control{P.CapacityControl == TCapacityControl::ccVariableSpeed
                                        ? TCapacityControl::ccVariableSpeed
                                        : TCapacityControl::ccFixedSpeed};
  filter.SetCapacityControls(TCompressorType::ctRecip, control);
  filter.SetCapacityControls(TCompressorType::ctScroll, control);
  filter.FDiscontinued = P.ProductStatus == TProductStatus::psDiscontinued;
  if (Unit) {
    // The casts to references throw when the filter or the product is of the other kind, so Unit
    // has to agree with the TSelectionKind the selection was made with.
    auto& units = dynamic_cast<TCCCondensingUnitFilter&>(filter);
    const auto& model = dynamic_cast<const TCondensingUnitModel&>(P);
    units.FCondApplications = model.Applications;
    units.FRegions.Clear();
    // The product keeps its regions as numbers in text form; the first one is turned into the
    // region name the filter works with. A unit without regions leaves the region filter empty.
    if (model.Regions().Count() > 0)
      units.FRegions.Add(CountryAndRegionList().CCRegionName(std::stoi(model.Regions()[0])));
  } else {
    auto& compressors = dynamic_cast<TCCCompressorFilter&>(filter);
    // The applications start empty, so none of the filter's defaults remain. A heating point asks
    // for heating alone; any other point asks for all applications of the compressor together, so
    // an MT and LT compressor is sought under both at each of its points.
    compressors.FCompApplications = TCompApplicationSet{};
    if (Point.Heating)
      compressors.FCompApplications.Include(TCompApplication::caHeating);
    else
      compressors.FCompApplications = dynamic_cast<const TCompressorModel&>(P).Applications;
  }
}

// The entry of P among the candidates (its main entry, not a child of it).
const TCCComponent* EntryOf(const TCCSelection& Selection, const TCCComponent& P) {
  // Product ID and frequency are compared together, so the entry of the same product at another
  // frequency is not taken for P. The pointer refers to the selection's own entry and must not be
  // used after the selection is gone. Null means that P is not among the candidates.
  for (int i = 0; i < Selection.Count(); ++i) {
    const TCCComponent& c = Selection.GetItems(i);
    if (!c.ChildComp && c.ProductID() == P.ProductID() && c.Frequency == P.Frequency)
      return &c;
  }
  return nullptr;
}

// Gives 0 for an entry without a capacity result instead of failing. CheckOffered rules that case
// out for the rated product before it calls this.
double CapacityOf(const TCCComponent& C, bool Heating) {
  const TCapacityStepResult* result = C.CapResult();
  return result == nullptr ? 0.0 : Heating ? result->Qc : result->Qe;
}

// Signs P into the session as its user while it is rated, and out again.
class TProductUser {
public:
  // Leaves the session untouched when P needs no password, lists no user or no session exists.
  // Otherwise the first listed user is signed in. The old name and password are read before they
  // are overwritten, since the destructor has to put them back.
  explicit TProductUser(const TCCComponent& P) {
    if (!P.NeedPassword || P.UserNameAndPassword().Count() == 0 || !Session::exists())
      return;
    FSession = &Session::get();
    FUser = FSession->UserName();
    FPassword = FSession->Password();
    FSession->SetUserName(P.UserNameAndPassword()[0].UserName);
    FSession->SetPassword(P.UserNameAndPassword()[0].Password);
  }
  // Runs whichever way CheckOffered is left, so the sign-in of one product does not carry over to
  // the next.
  ~TProductUser() {
    if (FSession != nullptr) {
      FSession->SetUserName(FUser);
      FSession->SetPassword(FPassword);
    }
  }

private:
  // Null means that nothing was changed and nothing needs to be restored.
  TSessionHandler* FSession = nullptr;
  std::string FUser, FPassword;
};

// Works in two stages for each rating point. First the product is rated alone, which gives its own
// capacity and any errors or warnings there. Then that capacity becomes the duty of an ordinary
// selection, in which the product has to appear and has to be the recommended one. A point yields
// at most one finding, because every failed stage goes on to the next point.
void CheckOffered(const TCCComponent& P, bool Unit, TOffences& Offences) {
  const TSelectionKind kind = Unit ? TSelectionKind::skCondensingUnit : TSelectionKind::skCompressor;
  const std::vector<TRatingPoint> points =
      Unit ? UnitRatings(dynamic_cast<const TCondensingUnitModel&>(P).Applications)
           : CompressorRatings(dynamic_cast<const TCompressorModel&>(P).Applications, P.Refrigerant);
  // Declared outside the loop so that the product's user stays signed in for all points and both
  // selections.
  const TProductUser user(P);
  for (const TRatingPoint& point : points) {
    // The product ID is added in quotes only where it differs from the model number, which tells
    // variants of one model apart in the findings.
    const std::string name =
        P.Model_Number + (P.ProductID() != P.Model_Number ? " \"" + P.ProductID() + "\"" : std::string());
    const std::string who = name + " (" + P.Refrigerant + ", " + SupplyText(P) + ") at " + point.Name;
    // Its own capacity there, and what it warns of.
    TCCSelection alone(kind);
    SetRatingConditions(alone.OperatingConditions(), P, point, Unit);
    // Some duty has to be given; 1 kW is not compared with anything. What is used below is the
    // capacity the product delivers.
    alone.OperatingConditions().OneStage().Capacity = 1000.0;
    SetFilter(alone, P, point, Unit);
    alone.SelectSpecificModel(P);
    const TCCComponent* rated = EntryOf(alone, P);
    if (rated == nullptr || rated->CapResult() == nullptr) {
      Offences.push_back(who + ": it cannot be rated");
      continue;
    }
    // A product of several speeds is ranked by its largest capacity.
    double capacity = CapacityOf(*rated, point.Heating);
    // With steps of 8, 12 and 16 kW, for example, the duty becomes 16 kW. Steps without a result
    // are passed over, and the capacity of the entry itself is the starting value.
    for (int step = 0; step < rated->MainCoeffLimitsCount(); ++step)
      if (const TCapacityStepResult* result = rated->GetCapResults(step))
        capacity = std::max(capacity, point.Heating ? result->Qc : result->Qe);
    // A product that has errors or warnings at its own rating is reported for that alone. Asking
    // afterwards whether it is recommended would only repeat the same cause in other words.
    if (!rated->ErrValue().Empty() || !rated->WarnValue().Empty()) {
      Offences.push_back(who + ": errors " + Codes(rated->ErrValue()) + ", warnings " + Codes(rated->WarnValue()) +
                         " at its own capacity of " + Kw(capacity));
      continue;
    }
    // The selection a user makes for that capacity.
    TCCSelection selection(kind);
    SetRatingConditions(selection.OperatingConditions(), P, point, Unit);
    selection.OperatingConditions().OneStage().Capacity = capacity;
    SetFilter(selection, P, point, Unit);
    // Conditions and filter are complete at this point. The candidates are taken from the database
    // first and rated second; the order of the two calls matters because SelectModel works on the
    // candidates.
    selection.UpdateValidModels(GetCCPerformanceDB());
    selection.SelectModel();
    if (EntryOf(selection, P) == nullptr) {
      Offences.push_back(who + ": not offered for " + Kw(capacity) + " (" + std::to_string(selection.Count()) +
                         " others are)");
      continue;
    }
    // The recommended entry has to match in frequency as well as in product ID, as in EntryOf. The
    // finding names the product that was preferred, or "nothing" when no entry is recommended.
    const TCCComponent* recommended = selection.Recommended();
    if (recommended == nullptr || recommended->ProductID() != P.ProductID() || recommended->Frequency != P.Frequency)
      Offences.push_back(who + ": offered for " + Kw(capacity) + " but " +
                         (recommended != nullptr ? recommended->ProductID() : std::string("nothing")) +
                         " is recommended");
  }
}

// ---- refrigerant lists ----

bool InList(const TVarnoltRefrigerantList& List, const std::string& RNumber) {
  // A refrigerant counts as listed only if its entry is also allowed. One that is in the list but
  // not allowed is treated like a missing one.
  const int at = List.IndexOfRNum(RNumber);
  return at >= 0 && List.Items(at).Allowed();
}

// Families' materials and kinds, from their products' functions and their names.
const char* const MaterialWords[] = {"brass", "copper", "stainless", "steel"};

// The function codes decide first: 2102 / 100 is 21 and means steel, 2601 gives 26 and stainless,
// 3102 gives 31 and copper. Only if no code falls into these ranges is the family name searched
// for material words. An empty result means that the material is unknown, and
// FamilyDescriptionsAmiss then makes no material test.
std::set<std::string> MaterialsOf(const std::string& Family, const std::set<int>& Functions) {
  std::set<std::string> materials;
  for (int code : Functions) {
    const int main = code / 100;
    if (main >= 20 && main <= 22)
      materials.insert("steel");
    else if (main >= 25 && main <= 27)
      materials.insert("stainless");
    else if (main >= 30 && main <= 32)
      materials.insert("copper");
  }
  if (!materials.empty())
    return materials;
  const std::string name = LowerCase(Family);
  // Stainless is tested before steel, so that "stainless steel" does not count as plain steel too.
  // The space in " ss" keeps words such as "brass" or "pressure" from matching. Brass and copper
  // are tested on their own, so a family may have more than one material.
  if (name.find("stainless") != std::string::npos || name.find(" ss") != std::string::npos)
    materials.insert("stainless");
  else if (name.find("steel") != std::string::npos)
    materials.insert("steel");
  if (name.find("brass") != std::string::npos)
    materials.insert("brass");
  if (name.find("copper") != std::string::npos)
    materials.insert("copper");
  return materials;
}

// Whether Text names the material; "steel" only where it is not stainless steel.
bool Names(const std::string& Text, const std::string& Material) {
  if (Material != "steel")
    return Text.find(Material) != std::string::npos;
  // Looks at every "steel" in turn. In "stainless steel" the word starts at 10 and the ten
  // characters before it are "stainless ", so it is passed over; in "stainless steel or steel" the
  // second one counts. A "steel" that starts before position 10 has no room for the longer word in
  // front of it.
  for (std::size_t at = Text.find("steel"); at != std::string::npos; at = Text.find("steel", at + 1))
    if (at < 10 || Text.compare(at - 10, 10, "stainless ") != 0)
      return true;
  return false;
}

// The words one of which names the kind of a function.
std::vector<std::string> KindWords(int Code) {
  // Single codes come before the hundreds because they are more exact: 5101 is a changeover valve,
  // while the rest of the 5100 group falls to "loss element". Bends, reducers and expanders are
  // found only here, as 2200, 2700 and 3200 have no entry in the second table.
  switch (Code) {
    case 2201: case 2202: case 2701: case 2702: case 3201: case 3202: return {"bend"};
    case 2203: case 2204: case 2703: case 2704: case 3203: case 3204: return {"reducer"};
    case 2298: case 2299: case 2748: case 2749: case 3248: case 3249: return {"expander"};
    case 5101: return {"changeover valve"};
    case 5102: return {"connection", "inlet"};
    case 5104: return {"bend"};
    default: break;
  }
  // Integer division drops the last two digits: 2102 / 100 * 100 is 2100, which accepts "pipe" or
  // "tube". An empty result for an unknown group means that the kind is not checked.
  switch (Code / 100 * 100) {
    case 100: return {"solenoid valve"};
    case 200: return {"check valve", "check-stop valve"};
    case 300: case 400: case 1500: return {"valve"};
    case 500: return {"valve station", "module", "house"};
    case 600: return {"bypass valve"};
    case 900: return {"distributor"};
    case 1000: return {"stop valve"};
    case 1100: return {"sight glass"};
    case 1200: return {"drier"};
    case 1300: return {"filter"};
    case 1400: return {"strainer"};
    case 1600: return {"regulator"};
    case 2000: case 2500: case 3000: return {"connection end"};
    case 2100: case 2600: case 3100: return {"pipe", "tube"};
    case 4000: return {"heat exchanger"};
    case 4100: return {"pressure drop"};
    case 4300: return {"ejector"};
    case 5000: return {"safety"};
    case 5100: return {"loss element", "element"};
    case 5200: return {"safety"};
    case 6000: return {"water valve"};
    default: return {};
  }
}

// Adds to Families without clearing it. A product may carry codes of several main functions, so
// only those that belong to the group being walked are taken: under 2100 the code 2102 counts and
// 402 does not. A family that appears under several main functions ends up with the codes of all
// of them in one set.
void CollectFamilies(const TDBMainFunctionCodeList& Index, std::map<std::string, std::set<int>>& Families) {
  for (const auto& main : Index)
    for (const auto& family : main->Families())
      for (const auto& product : family->DBProducts())
        for (TACComponentFunction code : product->ComponentFunctions().Codes())
          if (code / 100 * 100 == main->FunctionCode())
            Families[family->FamilyName()].insert(code);
}

// ---- cold rooms ----

std::vector<std::string> WizardRegions() {
  // Leaves out regions without a name, so each returned entry can be passed to the wizard
  // functions.
  std::vector<std::string> regions;
  for (const std::string& region : CountryAndRegionList().CCRegions())
    if (!region.empty())
      regions.push_back(region);
  return regions;
}

// The region the wizard selects first: the session country's, else the first of its list.
std::string DefaultRegion() {
  // A session set to all countries has no country of its own, so it takes the first region of the
  // list, as does a country whose region is not known. The result is empty only if there is no
  // region at all.
  if (HasSelectionContext() && !SelectionContext().CountryGlobal()) {
    const std::string region = CountryAndRegionList().RegionCC(SelectionContext().CountryCode());
    if (!region.empty())
      return region;
  }
  const std::vector<std::string> regions = WizardRegions();
  return regions.empty() ? std::string() : regions.front();
}

// A default room of the wizard, as the load step holds it when the user goes on.
struct TDefaultRoom {
  std::string Name;
  TColdRoomWizardInputs Inputs;
};

// The value wizard's room for the goods in a room of those inner dimensions (m), its
// recommendations taken as they come; with MassFromVolume the goods estimated from the room's
// volume with the shares the estimate proposes.
TDefaultRoom ValueWizardRoom(const TColdRoomCatalog& Catalog, int Goods, double Length, double Width, double Height,
                             bool MassFromVolume = false) {
  // Goes through the value wizard without a window. Goods is an index into the catalogue's goods,
  // and the caller keeps it in range. The dimensions are entered before the wizard starts, since
  // it takes its first values from these inputs.
  TColdRoomWizardInputs inputs;
  inputs.Length = Length;
  inputs.Width = Width;
  inputs.Height = Height;
  TColdRoomValueWizard wizard(false);
  wizard.Start(ColdRoomValueWizardValues(inputs));
  wizard.SetGoodsType(Goods);
  // Done before the wizard is moved on, so that the steps that follow already work with the
  // estimated mass of goods.
  if (MassFromVolume)
    wizard.ApplyMassFromVolume(wizard.MassPercentages());
  // The body is empty on purpose: each call accepts what the step recommends, and the loop ends
  // when Next reports that the wizard is done.
  while (!wizard.Next()) {
  }
  TakeColdRoomValueWizardValues(wizard.Values(), inputs);
  // The loads are suggested last, from the inputs as the wizard has left them. Called earlier, it
  // would work on values that are replaced afterwards.
  SuggestColdRoomLoads(inputs, Catalog);
  return {Catalog.GoodsAt(Goods).Name, inputs};
}

// Gives one room with the untouched starting inputs and one for each kind of goods, all with the
// same default dimensions. With 20 kinds of goods that makes 21 rooms.
std::vector<TDefaultRoom> DefaultRooms(const TColdRoomCatalog& Catalog) {
  std::vector<TDefaultRoom> rooms;
  rooms.push_back({"new room", TColdRoomWizardInputs{}});
  const TColdRoomWizardInputs dimensions;
  for (int goods = 0; goods < Catalog.Goods().Count(); ++goods)
    rooms.push_back(ValueWizardRoom(Catalog, goods, dimensions.Length, dimensions.Width, dimensions.Height));
  return rooms;
}

// The refrigerants the wizard offers in Region for a medium- or low-temperature room with its
// first range, which Criteria receives.
std::vector<TColdRoomRefrigerant> WizardRefrigerants(const std::string& Region, bool Low, TColdRoomUnitCriteria& Criteria,
                                                     int RangeRadio = 0) {
  // Criteria is a result as well as an input: it is filled here before the refrigerants are asked
  // for, and callers read its Range afterwards for their messages. The region decides the
  // frequency, and 60 Hz reads the 60 Hz units while any other value reads the 50 Hz ones. Taking
  // the front requires that the region has at least one range for RangeRadio.
  const TColdRoomRegionView view = ColdRoomRegionView(Region);
  Criteria.Region = Region;
  Criteria.LowTemperature = Low;
  Criteria.Range = ColdRoomPriorityRanges(view.USorCanada, RangeRadio).front();
  return ColdRoomRefrigerants(
      CondensingUnitRefrigerants(Low),
      GetCCPerformanceDB().GetCondUnits(view.Frequency == 60 ? TPowerSupply::ps60Hz : TPowerSupply::ps50Hz), Criteria);
}

// With Refrigerant the user's choice in the wizard's list, else its default; RangeRadio the range
// the user chose (0 the first).
TWizardColdRoom BuildRoom(const TDefaultRoom& Default, const TColdRoomCatalog& Catalog,
                          const TPreferences& Preferences, const std::string& Region, bool Brass = true,
                          const std::string& Refrigerant = "", int RangeRadio = 0) {
  // Follows the wizard step by step: load, condensing unit, conditions, selection. Every step that
  // cannot go on fills Problem and returns without a Room, and Room is made only after the last of
  // these checks. Callers can therefore rely on one of the two: with an empty Problem there is a
  // Room, otherwise the pointer is null.
  TWizardColdRoom result;
  result.Name = Default.Name + " in " + Region + (Brass ? "" : " (stainless expansion valve)");
  // Worked on as a copy, because the review below receives the inputs themselves and the same
  // default room is used again for other regions and refrigerants.
  TColdRoomWizardInputs inputs = Default.Inputs;
  TColdRoom model;
  ColdRoomInputsToRoom(inputs, Catalog, model);
  TColdRoomReviewFocus focus = TColdRoomReviewFocus::rfNone;
  if (!ReviewColdRoomInputs(inputs, Catalog.GoodsAt(inputs.GoodsType), focus)) {
    result.Problem = "the load step refuses its own values";
    return result;
  }
  // The condensing-unit step.
  model.RequiredCoolingCapacity();
  model.PackagedGoods = Catalog.GoodsAt(inputs.GoodsType).StorageType.Contains(TStorageType::stPacked);
  // The running time of the load step is kept across the call that suggests running time and
  // evaporating temperature. Without saving it, the suggestion could replace what the user
  // entered, and only the temperature is wanted here.
  const double runTime = model.TauRun;
  model.UpdateSuggestedTauRunTe("R134a");
  model.TauRun = runTime;
  // A room exactly at the limit counts as medium temperature. The callers that sort rooms by
  // temperature use the same comparison, so their choice of refrigerants agrees with this one.
  const bool low = model.T_room < ColdRoomLowTemperatureLimit;
  const TColdRoomRegionView view = ColdRoomRegionView(Region);
  TColdRoomUnitCriteria criteria;
  const std::vector<TColdRoomRefrigerant> offered = WizardRefrigerants(Region, low, criteria, RangeRadio);
  // A negative index means that nothing fits. When a certain refrigerant is asked for, the entry
  // at the index has to be that very one; another refrigerant chosen in its place is reported as a
  // problem, since the caller would otherwise check the wrong room.
  const int chosen = ColdRoomRefrigerantIndex(offered, Refrigerant, low);
  if (!Refrigerant.empty() && (chosen < 0 || !SameText(offered[static_cast<std::size_t>(chosen)].RNumber, Refrigerant))) {
    result.Problem = "the wizard does not offer " + Refrigerant + " for " + criteria.Range;
    return result;
  }
  // Reached only when no refrigerant was asked for. The temperature is rounded to whole degrees
  // for the message, so -8.6 reads as -9.
  if (chosen < 0) {
    result.Problem = "the wizard offers no refrigerant for " + criteria.Range + " (" + Kw(model.Q_total()) + " at " +
                     std::to_string(static_cast<int>(std::lround(model.Te() - ZeroCelsius))) + " degC)";
    return result;
  }
  // The conditions step, made as a new condensing-unit selection is made.
  TCCSelection units(TSelectionKind::skCondensingUnit);
  units.OperatingConditions().SystemType = TSystemType::stDry;
  units.OperatingConditions().AssignDefault(*Preferences.FDefOpConditions, true, false, 0);
  // A new room: the wizard proposes the ambient.
  std::optional<double> proposedAmbient;
  ColdRoomConditionsFromLoad(model, offered[static_cast<std::size_t>(chosen)].RNumber, units.OperatingConditions(),
                             proposedAmbient);
  // Tested after the conditions have been derived from the load, because only then is the
  // evaporating temperature known with which the units would be searched.
  if (!ColdRoomEvaporationFits(units.OperatingConditions(), model.T_room)) {
    result.Problem = "its evaporating temperature does not fit the room";
    return result;
  }
  // "Select".
  result.Room = std::make_unique<TCommercialColdRoom>(TSelectionKind::skColdRoom);
  TCommercialColdRoom& room = *result.Room;
  room.SetSelectionName(result.Name);
  // The inputs are written into the model once more, since the condensing-unit step has worked on
  // it in between. The room then takes over the model in this state.
  ColdRoomInputsToRoom(inputs, Catalog, model);
  room.ColdRoom().Assign(model);
  const std::vector<TColdRoomConnectionChoice> connections =
      ColdRoomConnectionChoices(Preferences.FCopperDINSoldering, Preferences.FCopperANSISoldering);
  TColdRoomSearchChoice choice;
  choice.Region = Region;
  choice.Refrigerant = units.OperatingConditions().Refrigerant();
  choice.Frequency = view.Frequency;
  choice.RangeRadio = RangeRadio;
  choice.Brass = Brass;
  // A negative index leaves choice.Connection as it was made. The pointer taken from Holder
  // belongs to the connections vector, so that vector has to live until ColdRoomTakeSearch has
  // returned.
  const int connection = ColdRoomConnectionIndex(connections, view.AnsiConnection, 0);
  if (connection >= 0)
    choice.Connection = connections[static_cast<std::size_t>(connection)].Holder.get();
  ColdRoomTakeSearch(room, units, choice);
  // The lines come last, after the search has been taken into the room. CheckLine and
  // LinesNotConnected look at what this call builds.
  room.UpdateLines();
  return result;
}

// ---- lines ----

const TConnector* ConnectorOf(const TACSelectionLine& Line) {
  // Gives null both when nothing is selected and when the selected component is not a TConnector,
  // so callers need a single test.
  return dynamic_cast<const TConnector*>(Line.ConnectorSelection().Selected());
}

// Looks for three things: positions without a product, products with a connection warning, and a
// first product that does not match the line's connector in material. Owner only labels the
// findings. Nothing is recalculated here; a caller that wants another state checked calculates the
// line and calls again.
void CheckLine(const std::string& Owner, const TACSelectionLine& Line, TOffences& Offences) {
  for (int i = 0; i < Line.Count(); ++i) {
    const TACComponentSelection& position = Line.Items(i);
    const TACComponent* product = position.Selected();
    const std::string name = product != nullptr ? product->ProductID() : "position " + std::to_string(i + 1);
    if (product == nullptr) {
      Offences.push_back(Owner + ", " + Line.SelectionName() + ": " + name + " holds no product");
      continue;
    }
    if (position.ConnectionWarning != 0) {
      // The neighbour before is needed for the message only. It is null for the first position and
      // also when the position before holds no product, and the text then leaves it out.
      const TACComponent* before = i > 0 ? Line.Items(i - 1).Selected() : nullptr;
      Offences.push_back(Owner + ", " + Line.SelectionName() + ": " + name + " does not connect" +
                         (before != nullptr ? " to " + before->ProductID() : std::string()) +
                         " (connection warning " + std::to_string(position.ConnectionWarning) + ")");
    }
  }
  // The first product has an end of the material of the line's connector (steel, stainless steel
  // or copper; size and way of joining may differ: the line grows from there, and a socket-weld
  // line goes on in butt weld above 2 in).
  if (Line.Count() > 0 && Line.Items(0).Selected() != nullptr) {
    const TConnector* connector = ConnectorOf(Line);
    const TACComponent& first = *Line.Items(0).Selected();
    if (connector == nullptr) {
      Offences.push_back(Owner + ", " + Line.SelectionName() + ": the line has no connector");
    } else if (connector->ComponentConnections().Count() > 0 && first.ComponentConnections().Count() > 0) {
      // Dividing by 100 keeps the material group and drops the way of joining: 2101 and 2102 both
      // give 21 and fit together, 2601 gives 26 and does not. It is enough if one of the product's
      // connection variants fits. If connector or product lists no connections, the test is not
      // made.
      const int material = connector->ComponentConnections()[0].Inlet().Code / 100;
      bool fits = false;
      for (int v = 0; v < first.ComponentConnections().Count(); ++v)
        fits = fits || first.ComponentConnections()[v].Inlet().Code / 100 == material;
      if (!fits)
        Offences.push_back(Owner + ", " + Line.SelectionName() + ": " + first.ProductID() +
                           " has no end of the material of the line's connector " + connector->ProductID());
    }
  }
}

} // namespace

// ---- the rules ----

TOffences ProductsNotOfferedAtTheirRating() {
  TOffences offences;
  const TCCPerformanceDB& db = GetCCPerformanceDB();
  // The country of the products' lists is the user's business; every country is asked here.
  const bool global = Session::get().CountryGlobal();
  // Stays in force for all products, as CheckOffered reads the session through the selections it
  // makes.
  Session::get().SetCountryGlobal(true);
  for (int i = 0; i < db.AllCompressors().Count(); ++i)
    CheckOffered(db.AllCompressors()[i], false, offences);
  for (int i = 0; i < db.AllCondunits().Count(); ++i)
    CheckOffered(db.AllCondunits()[i], true, offences);
  // Has to be reached on every way out. An early return added above would leave the session set to
  // all countries for whatever runs after this rule.
  Session::get().SetCountryGlobal(global);
  return offences;
}

// Gathers every refrigerant that some product carries, then looks it up in the lists that the
// screens offer. Compressors and condensing units are also checked against the list of each of
// their applications, so one product can give several findings there, while the later lists give
// one for each refrigerant.
TOffences RefrigerantsMissingFromLists(const TVarnoltRefrigerantList& Master) {
  TOffences offences;
  TCCPerformanceDB& db = GetCCPerformanceDB();
  // The refrigerant lists read below are brought in line with Master first. This changes the
  // shared database, not a copy of it.
  db.AlignWithMaster(Master, true);
  // Refrigerant -> the products that carry it.
  std::map<std::string, std::string, TCaseInsensitiveLess> products;
  // Keeps the first product noted for a refrigerant, which serves as the example in the finding.
  // The map ignores case, so "R134a" and "R134A" are one entry. Compressors come first, then
  // units, valves and families.
  const auto note = [&products](const std::string& RNumber, const std::string& Product) {
    if (!products.contains(RNumber))
      products[RNumber] = Product;
  };
  for (int i = 0; i < db.AllCompressors().Count(); ++i) {
    const auto& p = dynamic_cast<const TCompressorModel&>(db.AllCompressors()[i]);
    note(p.Refrigerant, p.ProductID());
    for (TCompApplication a : {TCompApplication::caRefrigerationMT, TCompApplication::caRefrigerationLT,
                               TCompApplication::caHeating, TCompApplication::caAirConditioning})
      if (p.Applications.Contains(a) && !InList(db.GetRefrigComp(a), p.Refrigerant))
        offences.push_back(p.Refrigerant + " of " + p.ProductID() + " is missing from the compressor list of " +
                           std::string(EnumName(a)));
  }
  for (int i = 0; i < db.AllCondunits().Count(); ++i) {
    const auto& p = dynamic_cast<const TCondensingUnitModel&>(db.AllCondunits()[i]);
    note(p.Refrigerant, p.ProductID());
    for (TCondApplication a :
         {TCondApplication::caCondUnitMT, TCondApplication::caCondUnitLT, TCondApplication::caCondUnitUniversal})
      if (p.Applications.Contains(a) && !InList(db.GetRefrigCond(a), p.Refrigerant))
        offences.push_back(p.Refrigerant + " of " + p.ProductID() + " is missing from the condensing-unit list of " +
                           std::string(EnumName(a)));
  }
  const TPerformanceDB& catalogue = GetPerformanceDB();
  for (const auto& product : catalogue.AllComponents())
    if (const auto* txv = dynamic_cast<const TTXV*>(product.get()); txv != nullptr && !txv->StdRefrigerant().empty())
      note(txv->StdRefrigerant(), txv->ProductID());
  // Every usage other than "not allowed" counts as carried, so a refrigerant with a restricted
  // usage has to be in the lists too.
  for (const auto& [family, usage] : catalogue.ComponentUsage())
    for (const auto& [refrigerant, use] : usage->RefUsage)
      if (use != TRefrigerantUsage::ruNotAllowed)
        note(refrigerant, "the family " + family);
  // The line screens offer the session's list; the evaporator-station wizard the part of it its
  // valve stations take.
  std::vector<TEvapRefrigerant> all;
  for (int i = 0; i < Master.Count(); ++i)
    if (Master.Items(i).Allowed())
      all.push_back({Master.Items(i).RNumber(), Master.Items(i).TotalName()});
  // May be null when the catalogue has no usage for this family and function. In that case no
  // refrigerant counts as excluded below, and each of them has to be in the wizard's list.
  const TComponentUsage* stations = catalogue.GetCompUsageInfo("QVZ", 500);
  const std::vector<TEvapRefrigerant> wizard = QVZRefrigerants(all, stations);
  for (const auto& [refrigerant, product] : products) {
    // A refrigerant missing here cannot be in the wizard's list either, because that list is drawn
    // from the allowed entries of Master. Going on would report the same gap twice.
    if (!InList(Master, refrigerant)) {
      offences.push_back(refrigerant + " of " + product + " is missing from the refrigerant list of the line screens");
      continue;
    }
    // Only an explicit "not allowed" excuses a refrigerant from the wizard's list. One without an
    // entry for the valve stations is not excused. The test with contains has to come before at,
    // which throws for a missing key.
    const bool excluded = stations != nullptr && stations->RefUsage.contains(refrigerant) &&
                          stations->RefUsage.at(refrigerant) == TRefrigerantUsage::ruNotAllowed;
    const bool offered = std::any_of(wizard.begin(), wizard.end(),
                                     [&](const TEvapRefrigerant& r) { return SameText(r.RNumber, refrigerant); });
    if (!excluded && !offered)
      offences.push_back(refrigerant + " of " + product + " is missing from the evaporator-station wizard's list");
  }
  return offences;
}

// Compares what a family's description says with what its products are. The description has to
// exist, name each material of the products, name no other material, and contain a word for the
// kind of each function. A missing description ends the checks for that family, the others can add
// up.
TOffences FamilyDescriptionsAmiss(const std::string& PictureDatabaseFile) {
  TOffences offences;
  TPictureDatabase pictures;
  pictures.LoadPictureDatabase(PictureDatabaseFile);
  // The families the family lists show (valve-station houses and modules are shown as stations).
  std::map<std::string, std::set<int>> families;
  CollectFamilies(GetPerformanceDB().MainFunctionCodes(), families);
  for (const auto& [family, functions] : families) {
    // FamilyPicture also hands back a picture number, which is not used here.
    int image = -1;
    TStringList help;
    if (!pictures.FamilyPicture(family, image, help) || Trim(help.Text()).empty()) {
      offences.push_back(family + ": no description");
      continue;
    }
    // The words searched for are all in lower case, so the text is brought to lower case too. The
    // findings quote the description as it is written.
    const std::string text = LowerCase(help.Text());
    const std::set<std::string> materials = MaterialsOf(family, functions);
    for (const std::string& material : materials)
      if (!Names(text, material))
        offences.push_back(family + ": its products are of " + material + ", its description does not say so: " +
                           Trim(help.Text()));
    // Without known materials every mention would look wrong, so this direction is skipped then. A
    // family of code 2101 described as "stainless steel pipe" gives two findings: plain steel is
    // not named, and stainless is named though the products are not made of it.
    if (!materials.empty())
      for (const char* material : MaterialWords)
        if (!materials.contains(material) && Names(text, material))
          offences.push_back(family + ": its description names " + material + ", which it is not made of: " +
                             Trim(help.Text()));
    for (int code : functions) {
      // One word of the set is enough, and the first one is used in the message. Each function is
      // tested by itself, so a family of bends and reducers has to mention both.
      const std::vector<std::string> words = KindWords(code);
      if (!words.empty() && std::none_of(words.begin(), words.end(),
                                         [&](const std::string& w) { return text.find(w) != std::string::npos; }))
        offences.push_back(family + ": its description does not say it is a " + words.front() + " (function " +
                           std::to_string(code) + "): " + Trim(help.Text()));
    }
  }
  return offences;
}

namespace {

// The tables of a database, by name.
std::vector<std::string> TableNames(TSQLiteConnectionHandler& Database) {
  // Reads all names before it returns, so the caller can use the same handler for the query of
  // each table while it walks the list.
  std::vector<std::string> tables;
  Database.SetSQLText("select name from sqlite_master where type = 'table' order by name;");
  Database.OpenQuery();
  for (; Database.HasData(); Database.NextData())
    tables.push_back(Database.TextField("name"));
  return tables;
}

// The entries of a message catalogue that have a translation, keyed by context, "\x04" and text
// (the context and its separator left out when the entry has none).
std::set<std::string> TranslatedEntries(const std::string& Catalogue) {
  // Reads the catalogue line by line. The variable field points to the string that a following
  // line in quotes continues, which is how texts over several lines are put together. A file that
  // cannot be opened gives an empty set, and CatalogueTextsWithoutGerman reports that.
  std::set<std::string> entries;
  std::ifstream in(Catalogue);
  std::string line, context, id, text, *field = nullptr;
  // Drops the outer quotes and the backslash of an escaped character, so "a \"b\" c" in the file
  // becomes a "b" c. A backslash directly before the closing quote is kept as a plain character,
  // so the closing quote never gets into the result.
  const auto unquote = [](const std::string& Quoted) {
    std::string result;
    for (std::size_t i = 1; i + 1 < Quoted.size(); ++i) {
      if (Quoted[i] == '\\' && i + 2 < Quoted.size())
        ++i;
      result += Quoted[i];
    }
    return result;
  };
  // Stores an entry only if it has both an id and a translation, which also drops the header with
  // its empty id. Everything is cleared afterwards, and a quoted line that follows without a
  // keyword is ignored because field is null.
  const auto flush = [&] {
    if (!id.empty() && !text.empty())
      entries.insert(context.empty() ? id : context + '\x04' + id);
    context.clear();
    id.clear();
    text.clear();
    field = nullptr;
  };
  while (std::getline(in, line)) {
    if (line.rfind("msgctxt ", 0) == 0) {
      flush();
      // The prefix "msgctxt " is 8 characters long; the 6 and 7 below belong to "msgid " and
      // "msgstr " in the same way.
      context = unquote(line.substr(8));
      field = &context;
    } else if (line.rfind("msgid ", 0) == 0) {
      // Closes the entry before only if one is under way. A context read just before this line
      // belongs to the new id, and flushing without the test would clear it.
      if (!id.empty() || !text.empty())
        flush();
      id = unquote(line.substr(6));
      field = &id;
    } else if (line.rfind("msgstr ", 0) == 0) {
      text = unquote(line.substr(7));
      field = &text;
    } else if (!line.empty() && line.front() == '"' && field != nullptr) {
      *field += unquote(line);
    } else if (line.empty()) {
      flush();
    }
  }
  // The last entry of a file need not be followed by an empty line, so it is stored here.
  flush();
  return entries;
}

} // namespace

TOffences CatalogueTextsWithoutGerman(const std::string& CodeNumberDatabaseFile, const std::string& Catalogue) {
  // An empty set gets one message of its own. Otherwise each text of the catalogue would be
  // reported and the real cause would be lost among them.
  const std::set<std::string> entries = TranslatedEntries(Catalogue);
  if (entries.empty())
    return {"the message catalogue " + Catalogue + " holds no translation"};
  TOffences offences;
  std::set<std::string> reported;
  // Same form as the keys that TranslatedEntries builds: context, separator, text. Both places
  // have to change together.
  const std::string context = std::string(CatalogueTextContext) + '\x04';
  // A text is accepted if it is blank, has an entry of its own, or has an entry for its pattern.
  // The insertion into reported stands last, so it runs only for a text without any entry and lets
  // each such text through once, with the first place where it was found.
  const auto check = [&](const std::string& Text, const std::string& Where) {
    if (Trim(Text).empty() || entries.count(context + Text) != 0 ||
        entries.count(context + CatalogueTextPattern(Text)) != 0 || !reported.insert(Text).second)
      return;
    offences.push_back(Text + " (" + Where + "): no German entry for it or its pattern \"" +
                       CatalogueTextPattern(Text) + "\"");
  };
  for (const auto& product : GetPerformanceDB().AllComponents()) {
    check(product->ProductFamily(), "family name");
    // A product named after its family and sizes (an expander made from a reducer) is shown by
    // its family's entry.
    const std::string& id = product->ProductID();
    // Only names made of words need a translation. A name that begins with the family name and a
    // space is left out, because the family name itself was checked just above.
    if (IsWordedProductName(id) && id.rfind(product->ProductFamily() + " ", 0) != 0)
      check(id, "product name of " + product->ProductFamily());
  }
  TSQLiteConnectionHandler database(CodeNumberDatabaseFile, false, "");
  // Returns this single line and drops the findings collected so far; the database has to be there
  // for the rule to mean anything.
  if (!database.Initialized())
    return {"the code-number database " + CodeNumberDatabaseFile + " cannot be opened"};
  const std::vector<std::string> tables = TableNames(database);
  for (const std::string& table : tables) {
    database.SetSQLText("select * from " + TSQLiteConnectionHandler::QuoteIdentifier(table) + ";");
    database.OpenQuery();
    for (; database.HasData(); database.NextData())
      for (int i = 0; i < database.FieldCount(); ++i) {
        // Captions are looked up without the catalogue context, unlike the cell texts, which go
        // through check. Columns that start with an underscore are not looked at, nor is "Type
        // designation".
        const std::string column = database.GetFieldFullName(i);
        if (column.empty() || column.front() == '_' || column == "Type designation")
          continue;
        // The captions of the shown columns are the program's own words.
        if (column != "Product name" && entries.count(column) == 0 && reported.insert(column).second)
          offences.push_back(column + " (column of " + table + "): no German entry");
        // The first column is left out: it holds the code number, which CodeNumbersNotOffered
        // reads from the same place.
        if (i > 0)
          check(database.GetFieldStrValue(i), "code-number table " + table);
      }
  }
  return offences;
}

TOffences CodeNumbersNotOffered(const std::string& CodeNumberDatabaseFile) {
  // Goes through each row of each table and tests three things for every product ID named there:
  // that the catalogue has the product, that its family offers code numbers, and that the
  // code-number page would read this table for it.
  TOffences offences;
  TPerformanceDB& catalogue = GetPerformanceDB();
  std::map<std::string, const TACComponent*, TCaseInsensitiveLess> byID;
  // The first product with an ID wins, and case is ignored. The map holds plain pointers to the
  // catalogue's products, so the catalogue must stay loaded while they are used.
  for (const auto& product : catalogue.AllComponents())
    byID.emplace(product->ProductID(), product.get());
  // A product ID of a wanted refrigerant stands for the product of its standard refrigerant.
  const auto find = [&](const std::string& ID) -> const TACComponent* {
    if (const auto found = byID.find(ID); found != byID.end())
      return found->second;
    // Each pair reads "wanted=standard". With a pair "R1=R22" an ID "TV R1 5" is tried as "TV R22
    // 5": the first place where the wanted name occurs is replaced and the rest is kept. The
    // search ignores case. If the changed ID is unknown too, the next pair is tried.
    for (const std::string& pair : catalogue.WantStdList()) {
      const std::size_t equals = pair.find('=');
      const std::string wanted = pair.substr(0, equals), standard = pair.substr(equals + 1);
      const std::size_t at = UpperCase(ID).find(UpperCase(wanted));
      if (at != std::string::npos)
        if (const auto found = byID.find(ID.substr(0, at) + standard + ID.substr(at + wanted.size()));
            found != byID.end())
          return found->second;
    }
    return nullptr;
  };
  TSQLiteConnectionHandler database(CodeNumberDatabaseFile, false, "");
  if (!database.Initialized())
    return {"the code-number database " + CodeNumberDatabaseFile + " cannot be opened"};
  const std::vector<std::string> tables = TableNames(database);
  std::set<std::string> reported;
  for (const std::string& table : tables) {
    database.SetSQLText("select * from " + TSQLiteConnectionHandler::QuoteIdentifier(table) + ";");
    database.OpenQuery();
    for (; database.HasData(); database.NextData()) {
      const std::string code = database.GetFieldStrValue(0);
      const std::string list = database.TextField("_FrostPlannerProductID_");
      // Splits the list at semicolons. For "P1;P2" the first round ends at 2 and starts again at
      // 3, the second ends at 5, the length of the text, and 6 ends the loop. An empty list runs
      // once with an empty ID, which is skipped.
      for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string id = Trim(list.substr(start, end - start));
        start = end + 1;
        if (id.empty())
          continue;
        const TACComponent* product = find(id);
        if (product == nullptr) {
          offences.push_back(table + ": " + code + " names " + id + ", which the catalogue does not hold");
          continue;
        }
        // The usage is asked for the product's first function, so a product needs at least one
        // function here.
        const TComponentUsage* usage =
            catalogue.GetCompUsageInfo(product->ProductFamily(), product->ComponentFunctions()[0]);
        // The insertion comes after the test, so only a family with a finding is remembered and
        // then reported once, with the first code number as the example.
        if ((usage == nullptr || !usage->HasCodeNumber()) && reported.insert(product->ProductFamily()).second)
          offences.push_back(product->ProductFamily() + ": the code-number database holds " + code + " for " +
                             product->ProductID() + ", but its selection offers no code numbers");
        // The table the code-number page reads for the product in one of its functions.
        bool read = false;
        // The function is changed on a copy, because the product itself belongs to the catalogue
        // that other checks and selections share. It is enough if one of the functions leads to
        // this table.
        std::unique_ptr<TFrostplannerComponent> placed = product->CreateCopy();
        auto& copy = dynamic_cast<TACComponent&>(*placed);
        for (TACComponentFunction function : product->ComponentFunctions().Codes()) {
          copy.SetComponentFunction(function);
          read = read || CodeNumberTable(copy) == table;
        }
        // The key joins table and family, so a family found in two wrong tables is reported for
        // each of them, but not for each row.
        if (!read && reported.insert(table + product->ProductFamily()).second)
          offences.push_back(table + ": " + code + " is for " + product->ProductID() + " of " +
                             product->ProductFamily() + ", whose code-number page reads another table");
      }
    }
  }
  return offences;
}

TOffences EmptyColdRoomRanges() {
  // Asks for every region, range and temperature class whether at least one condensing unit
  // qualifies. A range without any would leave the user with an empty search.
  TOffences offences;
  for (const std::string& region : WizardRegions()) {
    const TColdRoomRegionView view = ColdRoomRegionView(region);
    const TCCProductList& units =
        GetCCPerformanceDB().GetCondUnits(view.Frequency == 60 ? TPowerSupply::ps60Hz : TPowerSupply::ps50Hz);
    // Different range buttons can lead to the same range; the set makes sure that each one is
    // tested once.
    std::set<std::string> ranges;
    for (int radio = 0; radio < view.RangeRadios; ++radio)
      for (const std::string& range : ColdRoomPriorityRanges(view.USorCanada, radio))
        ranges.insert(range);
    for (const std::string& range : ranges)
      for (bool low : {false, true}) {
        const TColdRoomUnitCriteria criteria{region, low, range};
        bool found = false;
        // Stops at the first unit that qualifies. Each unit is tried with its own refrigerant, so
        // the result does not depend on a choice of refrigerant.
        for (int i = 0; i < units.Count() && !found; ++i)
          found = ColdRoomUnitQualifies(dynamic_cast<const TCondensingUnitModel&>(units[i]), criteria,
                                        units[i].Refrigerant);
        if (!found)
          offences.push_back("the cold-room wizard's range " + range + " holds no " +
                             (low ? "low" : "medium") + "-temperature unit for " + region + " (" +
                             std::to_string(view.Frequency) + " Hz)");
      }
  }
  return offences;
}

std::vector<TWizardColdRoom> WizardColdRooms(const TSessionPreferences& Preferences, const std::string& Region,
                                             bool Brass) {
  TStandardWallPanelFamilyList panels;
  panels.FillDefaults();
  TStandardGoodsList goods;
  goods.FillDefaults();
  const TColdRoomCatalog catalog(panels, goods, false);
  // An empty Region stands for the region the wizard would show first in this session.
  const std::string region = Region.empty() ? DefaultRegion() : Region;
  std::vector<TWizardColdRoom> rooms;
  // Rooms that could not be built are returned too, with their Problem, so the caller can report
  // them.
  for (const TDefaultRoom& room : DefaultRooms(catalog))
    rooms.push_back(BuildRoom(room, catalog, *Preferences.CurrentPreferences(), region, Brass));
  return rooms;
}

std::vector<TWizardColdRoom> WizardColdRoomsOfEveryRefrigerant(const TSessionPreferences& Preferences,
                                                               const std::string& Region) {
  TStandardWallPanelFamilyList panels;
  panels.FillDefaults();
  TStandardGoodsList goods;
  goods.FillDefaults();
  const TColdRoomCatalog catalog(panels, goods, false);
  const TColdRoomRegionView view = ColdRoomRegionView(Region);
  // Made once and used for each refrigerant; BuildRoom copies the inputs, so the defaults stay as
  // they are. Region is used as given, without the fallback to a default region that
  // WizardColdRooms has.
  const std::vector<TDefaultRoom> defaults = DefaultRooms(catalog);
  std::vector<TWizardColdRoom> rooms;
  for (int radio = 0; radio < 3; ++radio) {
    // In the USA and Canada the wizard shows two range buttons, the first and the last.
    if (view.USorCanada && radio == 1)
      continue;
    for (const bool low : {false, true}) {
      // Declared outside the loop over the refrigerants because WizardRefrigerants fills it, and
      // its Range is needed for the room's name further down.
      TColdRoomUnitCriteria criteria;
      for (const TColdRoomRefrigerant& r : WizardRefrigerants(Region, low, criteria, radio))
        for (const TDefaultRoom& room : defaults) {
          // Each room is built only with refrigerants of its own temperature class. A freezer room
          // at -18 degC, for instance, is left out while low is false if it lies below the limit.
          if ((room.Inputs.TRoom < ColdRoomLowTemperatureLimit) != low)
            continue;
          rooms.push_back(BuildRoom(room, catalog, *Preferences.CurrentPreferences(), Region, true, r.RNumber, radio));
          // The added range and refrigerant tell rooms apart that otherwise carry the same name.
          rooms.back().Name += ", " + criteria.Range + ", " + r.RNumber;
        }
    }
  }
  return rooms;
}

TWizardColdRoom WizardColdRoom(const TSessionPreferences& Preferences, const std::string& Region,
                               const std::string& Goods, double Length, double Width, double Height) {
  TStandardWallPanelFamilyList panels;
  panels.FillDefaults();
  TStandardGoodsList goods;
  goods.FillDefaults();
  const TColdRoomCatalog catalog(panels, goods, false);
  int index = 0;
  // Stops at the last entry if no name matches, so an unknown name of goods builds a room for the
  // last goods in the list.
  while (index < goods.Count() - 1 && goods.Items(index).Name != Goods)
    ++index;
  // The final argument lets the goods follow from the room's volume, so rooms of other sizes get a
  // load that fits them.
  TDefaultRoom room = ValueWizardRoom(catalog, index, Length, Width, Height, true);
  room.Name += " room " + FloatToStr(Length) + " x " + FloatToStr(Width) + " x " + FloatToStr(Height) + " m";
  return BuildRoom(room, catalog, *Preferences.CurrentPreferences(), Region.empty() ? DefaultRegion() : Region);
}

TOffences ColdRoomsWithoutUnitOrController(const std::vector<TWizardColdRoom>& Rooms) {
  TOffences offences;
  for (const TWizardColdRoom& r : Rooms) {
    // A room with a problem has no Room to look into, so this test has to come before the pointer
    // is used.
    if (!r.Problem.empty()) {
      offences.push_back(r.Name + ": " + r.Problem);
      continue;
    }
    const TCommercialColdRoom& room = *r.Room;
    const std::string search = Kw(room.SearchQe) + " at " + std::to_string(static_cast<int>(std::lround(
                                   room.OperatingConditions().EvapOpCond().Te() - ZeroCelsius))) +
                               " degC, " + room.Refrigerant();
    // Without a valid unit there is no selected unit whose name the controller message could show,
    // so the room is done here.
    if (!room.ValidSelection) {
      offences.push_back(r.Name + ": no condensing unit for " + search);
      continue;
    }
    // In the USA and Canada the room names no controller: none is UL approved.
    if (!room.USorCanada() && !room.ControllerSelection().ValidSelection)
      offences.push_back(r.Name + ": no controller for the unit " +
                         room.CCSelection().Selected()->ProductID() + " (" + search + ")");
  }
  return offences;
}

std::vector<std::unique_ptr<TIndustrialValveStation>> WizardValveStations(const TSessionPreferences& Preferences) {
  // Builds one station for every pairing of a connection choice with an allowed refrigerant: 4
  // connections and 5 refrigerants give 20 stations. Without a usage entry for the valve stations
  // the result is empty.
  std::vector<std::unique_ptr<TIndustrialValveStation>> stations;
  const TPreferences& prefs = *Preferences.CurrentPreferences();
  const std::vector<TEvapConnectionChoice> connections =
      EvapConnectionChoices(prefs.FSteelDINButtWeld, prefs.FStainlessDINButtWeld, prefs.FSteelANSIButtWeld,
                            prefs.FSteelANSISocketWeld, [](int Code) { return ComponentFunctionToString(Code); });
  const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo("QVZ", 500);
  std::vector<std::string> refrigerants;
  if (usage != nullptr)
    for (const auto& [refrigerant, use] : usage->RefUsage)
      if (use == TRefrigerantUsage::ruAllowed)
        refrigerants.push_back(refrigerant);
  for (const TEvapConnectionChoice& connection : connections)
    for (const std::string& refrigerant : refrigerants) {
      auto station = std::make_unique<TIndustrialValveStation>(TSelectionKind::skIndEvapValveStation);
      station->SetSelectionName("evaporator station " + refrigerant + " " + connection.Text);
      station->SystemType = TSystemType::stPump;
      TOperatingConditions& conditions = station->OperatingConditions();
      conditions.SetRefrigerant(refrigerant);
      conditions.SystemType = TSystemType::stPumpDefrost;
      // All flags are set, whereas PumpPlantStationWithChoiceAmiss varies four of them to choose
      // between valve stations and individual valves. The types that come back have to be written
      // to the station one by one.
      const TEvapApplTypes types = EvapApplTypesOf({true, true, true, true, true, refrigerant});
      station->EvapApplType = types.Evap;
      station->LFApplType = types.LiquidFeed;
      station->WRApplType = types.WetReturn;
      station->HGApplType = types.HotGas;
      station->DDApplType = types.Drain;
      station->SetRefrigerant(refrigerant);
      station->SubSysConnectionCode().Assign(*connection.Holder);
      // Called after refrigerant, types and connection have been set, as the lines are built from
      // them.
      station->UpdateLines();
      stations.push_back(std::move(station));
    }
  return stations;
}

TOffences LinesNotConnected(const std::vector<TWizardColdRoom>& Rooms,
                            const std::vector<std::unique_ptr<TIndustrialValveStation>>& Stations) {
  // Joins two views of the same lines. The definitions tell which positions found no product at
  // all, and the built lines tell whether the products that were found fit together. Rooms without
  // a Room are passed over, since ColdRoomsWithoutUnitOrController reports their problem.
  TOffences offences;
  // Each line as its page shows it: calculated again once it is built.
  const auto check = [&offences](const std::string& Owner, TFrostplannerSelection& Selection) {
    // The cast to a reference throws if a part of the system is not a line, so this works only for
    // systems made of lines.
    auto& line = dynamic_cast<TACSelectionLine&>(Selection);
    CheckLine(Owner, line, offences);
    line.ReCalculate(true);
    CheckLine(Owner + " (calculated again)", line, offences);
  };
  // Every position of the line definitions found its product.
  const auto filled = [&offences](const std::string& Owner, const TSubSystemSelection& Sub) {
    // Goes by the result stored for each position, not by the line, because a position without a
    // product may not show in the line itself. A missing valve station is named as such, since the
    // family name would not tell the user what is lacking.
    for (int l = 0; l < Sub.SystemLine().Count(); ++l) {
      const TSystemLine& definition = Sub.SystemLine()[l];
      for (int k = 0; k < definition.Selections().Count(); ++k) {
        const TSelectionInLine& position = definition.Selections()[k];
        if (position.SelectionResult != TSelectionResult::srOK)
          offences.push_back(Owner + ", " + definition.LineName + ": no " +
                             (position.SelectionResult == TSelectionResult::srNoQVZ ? "valve station"
                                                                                     : "product of " + position.FamilyName) +
                             " for " + position.Caption);
      }
    }
  };
  for (const TWizardColdRoom& r : Rooms)
    if (r.Room) {
      filled(r.Name, *r.Room);
      for (int i = 0; i < r.Room->SubSystem().Count(); ++i)
        check(r.Name, r.Room->SubSystem().Items(i));
    }
  for (const auto& station : Stations) {
    filled(station->SelectionName(), *station);
    for (int i = 0; i < station->SubSystem().Count(); ++i)
      check(station->SelectionName(), station->SubSystem().Items(i));
  }
  return offences;
}

// A line read from a project as its page sets it up: the connection type and size of its first
// product's connector offered as the line's start, every position sized from there.
void StartAsItsPage(TACSelectionLine& Line, const TPreferences& Preferences) {
  // Leaves the line as it was loaded if it has no products, if its first product's connector lists
  // no connections, or if none of the offered types has the same function.
  if (Line.Count() == 0)
    return;
  const TConnector& joined = Line.Items(0).Connector();
  if (joined.ComponentConnections().Count() == 0)
    return;
  // The connection type is identified by the function code of the connector's first inlet.
  const int function = joined.ComponentConnections()[0].Inlet().Code;
  for (const TConnectionCodeRecord& type : OfferedConnectionTypes(&Preferences, GetPerformanceDB(),
                                                                  Line.Line().LineType(),
                                                                  Line.OperatingConditions().Refrigerant()))
    if (type.ComponentFunction == function) {
      TACConnectorSelectionInfo info;
      info.ConnectorFamily = type.FamilyName;
      info.ComponentFunction = static_cast<TACComponentFunction>(function);
      info.SelectionCriteria = TSelectionCriteria::scDefault;
      info.SelectionTarget = -1.0;
      info.SortSmallToLarge = true;
      Line.SelectConnector(info, SelectionContext().DefaultSelectionValues());
      // SelectConnector makes its own choice of size; this puts the selection back on the
      // connector the project was saved with. If none of the candidates has that ID, the choice
      // stays.
      for (int i = 0; i < Line.ConnectorSelection().Count(); ++i)
        if (dynamic_cast<const TConnector&>(Line.ConnectorSelection().Items(i)).ID == joined.ID)
          Line.ConnectorSelection().SetSelectedIdx(i);
      // Sizing starts from the connector selected now, so it has to follow the loop above. Run
      // earlier, it would size the positions from another connector.
      if (const TConnector* start = ConnectorOf(Line); start != nullptr && start->ComponentConnections().Count() > 0)
        Line.UpdateSizeSelectionCriterias(start->ComponentConnections()[0], ModelSettings().LineSelectionCriteria);
      // Only the first type with the right function is used.
      return;
    }
}

TOffences ProjectLinesNotConnected(const std::string& ProjectFile, const TSessionPreferences& Preferences) {
  TOffences offences;
  TFrostplannerProject project;
  project.LoadFromFile(ProjectFile);
  // Kept in a std::function because it calls itself: a project's selections can hold further
  // selections at any depth.
  std::function<void(TFrostplannerSelection&)> visit = [&](TFrostplannerSelection& Selection) {
    // A line that stands for a single component is not set up or checked. Whatever the kind of
    // selection, its parts are visited afterwards.
    if (auto* line = dynamic_cast<TACSelectionLine*>(&Selection); line != nullptr && !line->SingleComponentSelection) {
      StartAsItsPage(*line, *Preferences.CurrentPreferences());
      CheckLine(project.Projectname, *line, offences);
    }
    for (int i = 0; i < Selection.SubSystem().Count(); ++i)
      visit(Selection.SubSystem().Items(i));
  };
  for (int i = 0; i < project.SelectionCount(); ++i)
    visit(project.GetSelection(i));
  return offences;
}

TOffences EmptyDataLists(const TSessionPreferences& Preferences) {
  TOffences offences;
  const TPerformanceDB& catalogue = GetPerformanceDB();
  const TCCPerformanceDB& units = GetCCPerformanceDB();
  const TPreferences& prefs = *Preferences.CurrentPreferences();
  // Adds a finding when the condition is false, so each call below states what has to be true.
  const auto expect = [&offences](bool Filled, const std::string& List) {
    if (!Filled)
      offences.push_back(List + " is empty");
  };
  expect(!SVLossKinds(catalogue, SVVesselConnectionFunction).empty(),
         "the safety valve's vessel connections (\"Connection:\")");
  expect(!SVLossKinds(catalogue, SVBendFunction).empty(), "the safety valve's bend kinds (\"Bends: Type:\")");
  expect(!SVStandardPipeSizes(catalogue).empty(), "the safety valve's standard pipe sizes");
  expect(units.CondUnitRangeAndVersion().Count() > 0, "the condensing-unit filter's ranges");
  expect(!units.CompressorRatings().Lists().empty(), "the compressor rating conditions");
  expect(!units.CondUnitRatings().Lists().empty(), "the condensing-unit rating conditions");
  expect(units.AllPowerCodes().Count() > 0, "the power codes");
  expect(!WizardRegions().empty(), "the cold-room wizard's regions");
  expect(!ColdRoomConnectionChoices(prefs.FCopperDINSoldering, prefs.FCopperANSISoldering).empty(),
         "the cold-room wizard's connection types");
  expect(!EvapConnectionChoices(prefs.FSteelDINButtWeld, prefs.FStainlessDINButtWeld, prefs.FSteelANSIButtWeld,
                                prefs.FSteelANSISocketWeld, [](int Code) { return ComponentFunctionToString(Code); })
              .empty(),
         "the evaporator-station wizard's connection types");
  // Every line type a valve-station application serves has stations to pick from.
  std::set<TLineType> served;
  // Only line types that some application strictly supports are expected in the quick selection. A
  // type that no application serves may be without stations and gives no finding.
  const TQVZDBApplicationCodeList& codes = catalogue.QVZApplicationCodes();
  for (int i = 0; i < codes.Count(); ++i)
    for (TLineType type : {TLineType::ltDischargeLine, TLineType::ltLiquidLine, TLineType::ltSuctionLine,
                           TLineType::ltLiquidFeedLine, TLineType::ltWetReturnLine, TLineType::ltCommonHGDefrostLine,
                           TLineType::ltHGDefrostLine, TLineType::ltHGDefrostDrainLine})
      if (codes.Items(i)->GetStrictLineSupported(type))
        served.insert(type);
  const TQVZDBQuickSelectList& quick = catalogue.QVZQuickSelect();
  for (TLineType type : served) {
    bool any = false;
    for (int i = 0; i < quick.Count(); ++i)
      any = any || quick.Items(i)->QuickSelect() == type;
    expect(any, "the valve-station quick selection of " + std::string(EnumName(type)));
  }
  return offences;
}

// ---- plants ----

namespace {

// The candidates the selection offers for the duty, each with its capacity there (W).
std::vector<std::pair<std::string, double>> OfferedCompressors(const TCompressorDuty& Duty,
                                                                const TCCCompressorFilter* Filter) {
  // Runs a compressor selection for one duty and returns the candidates that can be used as they
  // stand. An empty result means that the duty cannot be met without an error or a warning.
  TCCSelection selection(TSelectionKind::skCompressor);
  TOperatingConditions& conditions = selection.OperatingConditions();
  conditions.SystemType = TSystemType::stDry;
  conditions.SetRefrigerant(Duty.Refrigerant);
  conditions.EvapOpCond().SetTe(ZeroCelsius + Duty.Te);
  conditions.EvapOpCond().DT_sh_evap = 10.0;
  conditions.CondOpCond().SetTcReference(TTcReference::tcrDew);
  conditions.CondOpCond().SetTc(ZeroCelsius + Duty.Tc);
  conditions.CondOpCond().DT_sc_cond = 0.0;
  conditions.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  conditions.OneStage().Capacity = Duty.Capacity;
  auto& filter = dynamic_cast<TCCCompressorFilter&>(selection.CCFilter());
  // A given filter is taken over whole, including its supply, which is how the American duties are
  // searched at 60 Hz. Without one, the defaults at 50 Hz apply. In both cases refrigerant and
  // application are replaced below by those of the duty.
  if (Filter != nullptr) {
    filter.Assign(*Filter);
  } else {
    filter.SetDefaultValues();
    filter.FPowerSupply = TPowerSupply::ps50Hz;
  }
  filter.FRefrigerants.Clear();
  filter.FRefrigerants.Add(Duty.Refrigerant);
  filter.FCompApplications = TCompApplicationSet{};
  filter.FCompApplications.Include(Duty.LowTemperature ? TCompApplication::caRefrigerationLT
                                                       : TCompApplication::caRefrigerationMT);
  selection.UpdateValidModels(GetCCPerformanceDB());
  selection.SelectModel();
  std::vector<std::pair<std::string, double>> offered;
  for (int i = 0; i < selection.Count(); ++i) {
    const TCCComponent& c = selection.GetItems(i);
    // Child entries are left out so that a product is listed by its main entry. Candidates with
    // any error or warning do not count as an offer.
    if (!c.ChildComp && c.ErrValue().Empty() && c.WarnValue().Empty())
      offered.emplace_back(c.ProductID(), CapacityOf(c, false));
  }
  return offered;
}

std::string DutyText(const TCompressorDuty& Duty) {
  char text[96];
  // The format %g writes no needless decimals: a low-temperature duty on R717 reads "R717 LT at
  // -35/35 degC".
  std::snprintf(text, sizeof text, "%s %s at %g/%g degC", Duty.Refrigerant.c_str(),
                Duty.LowTemperature ? "LT" : "MT", Duty.Te, Duty.Tc);
  return text;
}

} // namespace

TOffences DutiesWithoutCompressors(const std::vector<TCompressorDuty>& Duties, double MinRatio, double MaxRatio,
                                   const TCCCompressorFilter* Filter) {
  TOffences offences;
  const bool global = Session::get().CountryGlobal();
  // As in ProductsNotOfferedAtTheirRating, the setting is put back after the loop, so no return
  // may be added inside it.
  Session::get().SetCountryGlobal(true);
  for (const TCompressorDuty& duty : Duties) {
    const auto offered = OfferedCompressors(duty, Filter);
    if (offered.empty()) {
      offences.push_back(DutyText(duty) + ", " + Kw(duty.Capacity) + ": no compressor is offered");
      continue;
    }
    // A MaxRatio of zero or less switches off the test of the size, and an offered compressor of
    // whatever capacity is enough.
    if (MaxRatio <= 0.0)
      continue;
    std::string seen;
    bool fits = false;
    for (const auto& [product, capacity] : offered) {
      // With a duty of 2000 W and ratios of 0.8 and 1.5, one compressor between 1600 and 3000 W is
      // needed. The list of all candidates is built along the way, so the finding shows how far
      // off they are.
      fits = fits || (capacity >= MinRatio * duty.Capacity && capacity <= MaxRatio * duty.Capacity);
      seen += (seen.empty() ? "" : ", ") + product + " " + Kw(capacity);
    }
    if (!fits)
      offences.push_back(DutyText(duty) + ", " + Kw(duty.Capacity) + ": no compressor of " + FloatToStr(MinRatio) +
                         " to " + FloatToStr(MaxRatio) + " times the duty among " + seen);
  }
  Session::get().SetCountryGlobal(global);
  return offences;
}

TOffences RefrigerantsWithoutCompressorsAtUsualConditions(const TVarnoltRefrigerantList& Master) {
  // Refrigerant -> whether its compressors serve medium and low temperature, and the capacity
  // of its smallest compressor at the usual point, which every selection there can meet.
  struct TUse {
    bool MT = false, LT = false;
  };
  // The entry is made on first use with both flags false, and each compressor can only switch a
  // flag on. The case of the name is ignored.
  std::map<std::string, TUse, TCaseInsensitiveLess> uses;
  const TCCPerformanceDB& db = GetCCPerformanceDB();
  for (int i = 0; i < db.AllCompressors().Count(); ++i) {
    const auto& p = dynamic_cast<const TCompressorModel&>(db.AllCompressors()[i]);
    TUse& use = uses[p.Refrigerant];
    use.MT = use.MT || p.Applications.Contains(TCompApplication::caRefrigerationMT);
    use.LT = use.LT || p.Applications.Contains(TCompApplication::caRefrigerationLT);
  }
  // The usual points: a cold store on ammonia at -10 and -35 degC with an evaporative condenser
  // (35 degC), carbon dioxide as the low stage of a cascade (-35/-5 degC), the others -10/40 and
  // -35/40 degC with an air-cooled condenser. 2 kW asks for the small end of every range.
  std::vector<TCompressorDuty> duties;
  for (const auto& [refrigerant, use] : uses) {
    // Refrigerants the program does not offer are left out here; RefrigerantsMissingFromLists is
    // the rule that reports them.
    if (!InList(Master, refrigerant))
      continue;
    // Gives R404A the points -10/40 and -35/40, R717 the points -10/35 and -35/35, and R744 at low
    // temperature -35/-5 degC, each only if some compressor is meant for that application.
    const bool ammonia = SameText(refrigerant, "R717"), co2 = SameText(refrigerant, "R744");
    if (use.MT)
      duties.push_back({refrigerant, false, -10.0, ammonia ? 35.0 : 40.0, 2000.0});
    if (use.LT)
      duties.push_back({refrigerant, true, -35.0, ammonia ? 35.0 : co2 ? -5.0 : 40.0, 2000.0});
  }
  return DutiesWithoutCompressors(duties);
}

TOffences AmericanDutiesWithoutCompressors(const TSessionPreferences& Preferences) {
  // The supply follows the user's grid, not the unit set: the set is that of a user in the
  // United States, whose grid the program knows from the country's condensing-unit region.
  TPreferencesEnvironment unitedStates = Preferences.Environment();
  // Only this copy of the environment is changed, so the session keeps its own grid.
  unitedStates.GridSupply = [] { return GridSupplyOfRegion("USA & Canada"); };
  const TPreferences american(unitedStates, true);
  TOffences offences;
  // Checked by itself, because with a 50 Hz filter the duties below could still find compressors,
  // but the wrong ones.
  if (american.FCompressorFilter.FPowerSupply != TPowerSupply::ps60Hz)
    offences.push_back("the compressor filter of a set with American defaults is not at 60 Hz");
  // The usual points as above: carbon dioxide as the low stage of a cascade, ammonia with an
  // evaporative condenser, the others with an air-cooled condenser.
  const std::vector<TCompressorDuty> duties{
      {"R744", true, -35.0, -5.0, 2000.0},   {"R448A", false, -10.0, 40.0, 2000.0},
      {"R448A", true, -35.0, 40.0, 2000.0},  {"R449A", false, -10.0, 40.0, 2000.0},
      {"R449A", true, -35.0, 40.0, 2000.0},  {"R404A", false, -10.0, 40.0, 2000.0},
      {"R404A", true, -35.0, 40.0, 2000.0},  {"R290", false, -10.0, 40.0, 2000.0},
      {"R134a", false, -10.0, 40.0, 2000.0}, {"R717", false, -10.0, 35.0, 2000.0},
      {"R717", true, -35.0, 35.0, 2000.0}};
  // Both ratios are zero, so only the presence of a compressor is tested. The filter passed in
  // brings the supply along.
  for (const std::string& offence : DutiesWithoutCompressors(duties, 0.0, 0.0, &american.FCompressorFilter))
    offences.push_back("with American defaults (60 Hz): " + offence);
  return offences;
}

// Walks the envelope of each ammonia compressor step and looks for the highest discharge
// temperature its polynomial gives. A step without coefficients or limits is skipped, while one
// that has them but no discharge polynomial is a finding.
TOffences AmmoniaDischargeAboveLimit(double LimitC) {
  TOffences offences;
  const TCCPerformanceDB& db = GetCCPerformanceDB();
  for (int i = 0; i < db.AllCompressors().Count(); ++i) {
    const TCCComponent& p = db.AllCompressors()[i];
    if (!SameText(p.Refrigerant, "R717"))
      continue;
    for (int step = 0; step < p.MainCoeffLimitsCount(); ++step) {
      const TCoeffLimit* pair = p.GetMainCoeffLimits(step);
      if (pair == nullptr || pair->Coeff == nullptr || pair->Limit == nullptr)
        continue;
      const TCompressorEnvelope& envelope = *pair->Limit;
      const TPolyCoefficients& discharge = pair->Coeff->Polynomials.T_disc;
      if (!PolynomialPresent(discharge)) {
        offences.push_back(p.ProductID() + " (R717, " + SupplyText(p) + "): no estimated discharge temperature");
        continue;
      }
      // The hottest point the selection offers.
      double hottest = -1e9, te = 0.0, tc = 0.0;
      // The outer rectangle only bounds the search; whether a point may be used is decided by the
      // envelope itself.
      const TLimitRect& outer = envelope.LowHighLimit;
      // Whole degrees are tried, starting with the first one inside: a lower bound of -40.5 begins
      // at -40. A peak between two whole degrees is seen only through its neighbours.
      for (double e = std::ceil(outer.TeMin); e <= outer.TeMax; e += 1.0)
        for (double c = std::ceil(outer.TcMin); c <= outer.TcMax; c += 1.0) {
          TWarnList warnings, errors;
          if (!envelope.PointInEnvelope(e, c, pair->Coeff->DTsh, 0.0, warnings, errors))
            continue;
          const double t = CalcPolyValue(discharge, e, c);
          // Temperature and place are kept together for the message. If no grid point lies in the
          // envelope, the value stays at -1e9 and gives no finding.
          if (t > hottest) {
            hottest = t;
            te = e;
            tc = c;
          }
        }
      if (hottest > LimitC) {
        char text[160];
        std::snprintf(text, sizeof text, " step %d: estimated discharge %.1f degC at %g/%g degC inside its envelope, above %.1f degC",
                      step, hottest, te, tc, LimitC);
        offences.push_back(p.ProductID() + " (R717, " + SupplyText(p) + ")" + text);
      }
    }
  }
  return offences;
}

namespace {

// The records of a component as codes with their figures in SI units (the screens' texts need the
// unit converters of a window).
std::string Records(const char* Kind, const TWarnList& List) {
  // Each record starts with a space, so the text can follow a product ID directly, and an empty
  // list adds nothing. Code 70 with value 9000000 and limit 6000000 reads " warning 70 (9e+06
  // against 6e+06)".
  std::string text;
  for (const TWarnErrorValue& record : List) {
    char one[96];
    std::snprintf(one, sizeof one, " %s %d (%.4g against %.4g)", Kind, record.Code, record.Value, record.Limit);
    text += one;
  }
  return text;
}

TOffences PumpPlantStationWithChoiceAmiss(const TSessionPreferences& Preferences, const std::string& Refrigerant,
                                          double Capacity, double Te, double Tc, bool Stations) {
  // Builds one pump-circulation station for the given duty on the first connection the wizard
  // offers, then looks at it in four ways: whether its lines connect, whether the requested valve
  // stations were kept, whether their components have errors or warnings, and whether the pipes
  // stay within their velocity. With Stations false the second and third are left out, as
  // individual valves were asked for.
  const TPreferences& prefs = *Preferences.CurrentPreferences();
  const std::vector<TEvapConnectionChoice> connections =
      EvapConnectionChoices(prefs.FSteelDINButtWeld, prefs.FStainlessDINButtWeld, prefs.FSteelANSIButtWeld,
                            prefs.FSteelANSISocketWeld, [](int Code) { return ComponentFunctionToString(Code); });
  if (connections.empty())
    return {"the evaporator-station wizard offers no connection"};
  const std::string name = "pump plant " + Refrigerant + " " + Kw(Capacity) + " at " + FloatToStr(Te) + "/" +
                           FloatToStr(Tc) + " degC on " + connections.front().Text +
                           (Stations ? " with valve stations" : " with individual valves");
  auto station = std::make_unique<TIndustrialValveStation>(TSelectionKind::skIndEvapValveStation);
  station->SetSelectionName(name);
  station->SystemType = TSystemType::stPump;
  TOperatingConditions& conditions = station->OperatingConditions();
  conditions.SetRefrigerant(Refrigerant);
  conditions.SystemType = TSystemType::stPumpDefrost;
  conditions.EvapOpCond().SetTe(ZeroCelsius + Te);
  conditions.CondOpCond().SetTc(ZeroCelsius + Tc);
  conditions.OneStage().Capacity = Capacity;
  // Stations sets the four flags after the first together. The result is kept, since it is
  // compared with the station's types once the lines are built.
  const TEvapApplTypes types = EvapApplTypesOf({true, Stations, Stations, Stations, Stations, Refrigerant});
  station->EvapApplType = types.Evap;
  station->LFApplType = types.LiquidFeed;
  station->WRApplType = types.WetReturn;
  station->HGApplType = types.HotGas;
  station->DDApplType = types.Drain;
  station->PipeHeight = 3.0;
  station->SetRefrigerant(Refrigerant);
  station->AssignOpCond(conditions);
  station->SubSysConnectionCode().Assign(*connections.front().Holder);
  station->UpdateLines();
  std::vector<std::unique_ptr<TIndustrialValveStation>> stations;
  stations.push_back(std::move(station));
  // The station is handed over in a vector so that the check for rooms and stations can be used
  // unchanged, with no rooms.
  TOffences offences = LinesNotConnected({}, stations);
  // The move above passed on the pointer, not the station, and the vector still owns it here.
  const TIndustrialValveStation& built = *stations.front();
  // Every line keeps the valve station the wizard was asked for: a line switched to individual
  // valves is what its "No suitable QVZ" message announces.
  if (Stations) {
    // UpdateLines may change a line's type when no valve station fits. Comparing with the types
    // asked for reveals that change, which the built line alone would not show.
    const struct {
      bool Kept;
      const char* Line;
    } kept[] = {{built.LFApplType == types.LiquidFeed, "Liquid feed line"},
                {built.WRApplType == types.WetReturn, "Wet return line"},
                {built.HGApplType == types.HotGas, "Hot gas defrost line"},
                {built.DDApplType == types.Drain, "Defrost drain line"}};
    for (const auto& k : kept)
      if (!k.Kept)
        offences.push_back(name + ", " + k.Line + ": no valve station fits, individual valves instead");
  }
  const TDefaultSelectionValues& defaults = SelectionContext().DefaultSelectionValues();
  for (int l = 0; l < built.SubSystem().Count(); ++l) {
    // Parts that are not lines are skipped here rather than treated as an error.
    auto* line = dynamic_cast<TACSelectionLine*>(&built.SubSystem().Items(l));
    if (line == nullptr)
      continue;
    // A station's component the page shows red: it does not serve the duty as it stands.
    for (int i = 0; Stations && i < line->Count(); ++i)
      if (const TACComponent* element = line->Selected(i);
          element != nullptr && (!element->ErrValue().Empty() || !element->WarnValue().Empty()))
        offences.push_back(name + ", " + line->SelectionName() + ": " + element->ProductID() + " is red:" +
                           Records("error", element->ErrValue()) + Records("warning", element->WarnValue()));
    for (int i = 0; i < line->Count(); ++i) {
      auto* pipe = dynamic_cast<TLineComponent*>(line->Selected(i));
      // Leaves only pipes for which a velocity limit applies; valves and fittings in the line are
      // not judged by this test.
      if (pipe == nullptr || !IsPipeCode(pipe->ComponentFunction()) || !pipe->VelocityLimitApplies())
        continue;
      // A line sized by its saturation-temperature drop (a liquid feed) is held to that, not to a
      // velocity.
      if (defaults.DefaultSelectionCriteria(pipe->LineType(), pipe->ComponentFunction()) != TSelectionCriteria::scVelocity)
        continue;
      const double limit = defaults.DefaultVelocity(pipe->LineType(), pipe->ComponentFunction());
      // The higher of the two velocities counts, since the limit has to hold at both.
      const double velocity = std::max(pipe->Velocity_1(), pipe->Velocity_2());
      // The selection takes the size nearest the default velocity, which may lie a little above
      // it; above it in the largest size of the family, the catalogue has run out of pipe.
      double largest = 0.0;
      // If the family is not found, largest stays 0 and a pipe above its limit is reported
      // whatever its size.
      if (const TACProductList* family = GetPerformanceDB().Components(pipe->ComponentFunction(), pipe->ProductFamily()))
        for (const auto& product : *family)
          if (const auto* sized = dynamic_cast<const TLineComponent*>(product.get()))
            largest = std::max(largest, sized->NS_mm_1());
      // Both conditions are needed. With a limit of 10 m/s and a pipe at 11 m/s, size 80 in a
      // family that goes up to 100 gives no finding, while size 100 does. Written as "not within",
      // the test also reports a velocity that is not a number.
      if (!(velocity <= limit) && pipe->NS_mm_1() >= largest) {
        char text[96];
        std::snprintf(text, sizeof text, " runs at %.2f m/s, above its %.2f m/s, the largest pipe of its family", velocity,
                      limit);
        offences.push_back(name + ", " + line->SelectionName() + ": " + pipe->ProductID() + text);
      }
    }
  }
  return offences;
}

} // namespace

TOffences PumpPlantStationAmiss(const TSessionPreferences& Preferences, const std::string& Refrigerant,
                                double Capacity, double Te, double Tc) {
  TOffences offences;
  // The same duty has to work with valve stations and with individual valves. The findings name
  // the choice, so the two runs can be told apart.
  for (const bool stations : {true, false})
    for (std::string& offence : PumpPlantStationWithChoiceAmiss(Preferences, Refrigerant, Capacity, Te, Tc, stations))
      offences.push_back(std::move(offence));
  return offences;
}

namespace {

// The pipe the line selection recommends from a family (function and name) for Length (m) of a
// line of that type under Conditions, placed alone in Line by Defaults' criteria; none when it
// recommends nothing.
TACComponent* RecommendedPipe(TACSelectionLine& Line, TLineType Type, const TOperatingConditions& Conditions,
                              int Function, const std::string& Family, double Length,
                              const TDefaultSelectionValues& Defaults) {
  // The line needs its type and conditions before a component is selected, since the pipe is sized
  // by them.
  Line.AssignOpCond(Type, Conditions);
  TACLineComponentSelectionInfo pipe;
  InitLineComponentSelectionInfo(pipe);
  pipe.ProductFamily = Family;
  pipe.ComponentFunction = static_cast<TACComponentFunction>(Function);
  // The length of the pipe in metres travels in this general field.
  pipe.AdditionalData1 = Length;
  const int placed = Line.SelectComponentIntoLine(pipe, TACComponentSelectionType::stPiping, Defaults, -1,
                                                  TComponentConnection(), false, false, 0.0,
                                                  TLineSelectionCriteria::lscAllDefault);
  // A negative index means that nothing was placed. The returned component belongs to Line, so a
  // caller must keep Line alive as long as it reads the pipe.
  return placed >= 0 ? Line.Selected(placed) : nullptr;
}

} // namespace

TOffences TranscriticalLinesWithoutPressureRatedPipe(const TSessionPreferences& Preferences, double Pgc) {
  // The warning a component carries when the line's pressure exceeds its maximum working pressure.
  constexpr int AboveWorkingPressure = 70;
  const TPreferences& prefs = *Preferences.CurrentPreferences();
  TOperatingConditions conditions;
  conditions.SystemType = TSystemType::stTranscritical;
  conditions.SetRefrigerant("R744");
  conditions.AssignDefault(*prefs.FDefOpConditions, false, false, 1);
  // The refrigerant is set again because the defaults just assigned may bring another one.
  conditions.SetRefrigerant("R744");
  // Pgc comes in bar and the conditions take pascal: 120 bar becomes 12000000 Pa. It follows the
  // defaults, which would otherwise replace it.
  conditions.TCHPOpCond().SetPgc(Pgc * PaPerBar);
  const TLineScreenServices& services = LineScreenServices();
  TOffences offences;
  for (const TLineType type : {TLineType::ltTCDischargeLine, TLineType::ltTCReceiverInLine}) {
    const std::string where = LineTypeToString(type) + " of the CO2 booster at " + FloatToStr(Pgc) + " bar";
    TFamilyList families;
    std::vector<std::string> reasons;
    FillOfferedFamilies(families, reasons, prefs, TACComponentSelectionType::stPiping, "R744", type,
                        services.Families(), services.ValidFamilyItem);
    // Pipe standard (function) -> whether one of its families recommends a pipe free of the
    // warning, and what each recommends.
    std::map<int, std::pair<bool, std::string>> standards{{2101, {}}, {2102, {}}, {2601, {}}};
    for (int i = 0; i < families.Count(); ++i) {
      const TFamilyListItem& family = families.Items(i);
      const auto standard = standards.find(family.FComponentFunc);
      if (standard == standards.end())
        continue;
      // Each family gets a new line, so that the pipe stands alone and no earlier one affects its
      // sizing.
      TACSelectionLine line(TSelectionKind::skLineCalculation);
      const TACComponent* recommended = RecommendedPipe(line, type, conditions, family.FComponentFunc,
                                                        family.FFamilyName, 10.0, prefs.FDefaultSelectionValues);
      std::string& seen = standard->second.second;
      seen += (seen.empty() ? "" : "; ") + family.DisplayName() + ": ";
      if (recommended == nullptr) {
        seen += "nothing";
        continue;
      }
      const TWarnList& warnings = recommended->WarnValue();
      const bool warned = std::any_of(warnings.begin(), warnings.end(), [](const TWarnErrorValue& W) {
        return W.Code == AboveWorkingPressure;
      });
      // One family without the warning is enough for its standard. The text goes on collecting, so
      // that a finding shows the result of each family that was tried.
      standard->second.first = standard->second.first || !warned;
      seen += recommended->ProductID() + Records("warning", warnings);
    }
    for (const auto& [code, outcome] : standards)
      if (!outcome.first)
        offences.push_back(where + ": no " + ComponentFunctionToString(code) + " family recommends a pipe without " +
                           "a pressure warning (" + (outcome.second.empty() ? "none offered" : outcome.second) + ")");
  }
  return offences;
}

namespace {

// What a refrigeration design guide accepts of a line: the velocity (m/s) and the drop of the
// saturation temperature per length (K/m) of its pipe.
struct TGuideRange {
  double MinVelocity, MaxVelocity, MaxDropPerMetre;
};
// Liquid lines: below 1.5 m/s (300 fpm), lest the liquid hammer when a solenoid valve shuts, above
// about 0.3 m/s, lest the line hold far more charge than it needs, and about 1 degF per 100 ft
// (0.018 K/m) of saturation drop, read here as 0.02 K/m.
constexpr TGuideRange LiquidGuide{0.3, 1.5, 0.02};
// Suction lines: 4.5 to 20 m/s (oil carried up risers, no noise) and about 2 degF per 100 ft
// (0.036 K/m), read as 0.04 K/m.
constexpr TGuideRange SuctionGuide{4.5, 20.0, 0.04};
// Discharge lines: at least 2.5 m/s (500 fpm), which drags the oil along a level line (a riser is
// sized on its own), at most 18 m/s (3500 fpm), above which the line is noisy and hammers the
// valves, and about 1 degF per 100 ft (0.018 K/m) of saturation drop, read as 0.02 K/m.
constexpr TGuideRange DischargeGuide{2.5, 18.0, 0.02};

// A line at a typical duty: its refrigerant and cycle, the pipe family it is drawn in (function
// and name) and the length of pipe.
struct TGuideLine {
  // Plain pointers: the texts and the guide range must outlive the entry. In the table below they
  // are literals and constants; the liquid-line functions point to strings of their parameters.
  const char* Refrigerant;
  TLineType Line;
  double Te, Tc;    // degC: evaporating and condensing dew temperatures; unused in a booster
  double Capacity;  // W: the evaporator's, or the booster's MT evaporators' (LT a quarter of it)
  int Function;
  const char* Family;
  const TGuideRange* Guide;
};

void SetGuideConditions(TOperatingConditions& Conditions, const TPreferences& Prefs, const TGuideLine& L) {
  // R744 with a condensing temperature not above the evaporating one means a booster. The entries
  // with 0/0 take this branch, while -35/-5 is an ordinary low stage and goes on below. The
  // booster keeps the pressures and temperatures of the preference set's defaults.
  if (SameText(L.Refrigerant, "R744") && L.Tc <= L.Te) {
    Conditions.SystemType = TSystemType::stTranscritical;
    Conditions.SetRefrigerant("R744");
    Conditions.AssignDefault(*Prefs.FDefOpConditions, false, false, 1);
    Conditions.SetRefrigerant("R744");
    // An entry of 60000 W stands for 60 kW at medium and 15 kW at low temperature. Both are set
    // after the defaults, so they are not replaced by them.
    Conditions.TwoStage().Qe_MT = L.Capacity;
    Conditions.TwoStage().Qe_LT = L.Capacity / 4.0;
    return;
  }
  Conditions.SystemType = TSystemType::stDry;
  Conditions.SetRefrigerant(L.Refrigerant);
  Conditions.EvapOpCond().SetTe(ZeroCelsius + L.Te);
  // Superheat of 6 K here and subcooling of 3 K below are the same for each dry line, so the lines
  // differ only in what their entries state.
  Conditions.EvapOpCond().DT_sh_evap = 6.0;
  Conditions.CondOpCond().SetTcReference(TTcReference::tcrDew);
  Conditions.CondOpCond().SetTc(ZeroCelsius + L.Tc);
  Conditions.CondOpCond().DT_sc_cond = 3.0;
  Conditions.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  Conditions.OneStage().Capacity = L.Capacity;
}

std::string GuideLineText(const TGuideLine& L) {
  std::string text = std::string(L.Refrigerant) + " " + LineTypeToString(L.Line) + " at " + Kw(L.Capacity);
  // Uses the same test as SetGuideConditions and has to change with it; a booster has no
  // temperatures of its own to show.
  if (!(SameText(L.Refrigerant, "R744") && L.Tc <= L.Te))
    text += ", " + FloatToStr(L.Te) + "/" + FloatToStr(L.Tc) + " degC";
  return text + " in " + L.Family;
}

} // namespace

TOffences LinesSizedOutsideTheDesignGuides(const TPreferences& Prefs) {
  // Pipe of 10 m; evaporating and condensing temperatures as the plants run: medium temperature at
  // -7 degC (+20 degF) and 41 degC (105 degF), low temperature at -32 degC (-25 degF), ammonia
  // condensing at 35 degC, CO2 as the booster the preference set starts with.
  const TGuideLine lines[] = {
      {"R448A", TLineType::ltLiquidLine, -7.0, 41.0, 52750.0, 3102, "ANSI", &LiquidGuide},
      {"R448A", TLineType::ltLiquidLine, -7.0, 41.0, 10000.0, 3102, "ANSI", &LiquidGuide},
      {"R448A", TLineType::ltLiquidLine, -32.0, 41.0, 20000.0, 3100, "Copper tubes EN", &LiquidGuide},
      {"R404A", TLineType::ltLiquidLine, -7.0, 41.0, 30000.0, 3100, "Copper tubes EN", &LiquidGuide},
      {"R134a", TLineType::ltLiquidLine, -7.0, 41.0, 30000.0, 3102, "ANSI", &LiquidGuide},
      {"R290", TLineType::ltLiquidLine, -7.0, 41.0, 15000.0, 3100, "Copper tubes EN", &LiquidGuide},
      {"R717", TLineType::ltLiquidLine, -10.0, 35.0, 300000.0, 2100, "Steel pipes EN", &LiquidGuide},
      {"R744", TLineType::ltTCLiquidLineMT, 0.0, 0.0, 60000.0, 2102, "ANSI", &LiquidGuide},
      {"R744", TLineType::ltTCLiquidLineLT, 0.0, 0.0, 60000.0, 2102, "ANSI", &LiquidGuide},
      {"R448A", TLineType::ltSuctionLine, -7.0, 41.0, 52750.0, 3102, "ANSI", &SuctionGuide},
      {"R448A", TLineType::ltSuctionLine, -32.0, 41.0, 20000.0, 3100, "Copper tubes EN", &SuctionGuide},
      {"R717", TLineType::ltSuctionLine, -10.0, 35.0, 300000.0, 2100, "Steel pipes EN", &SuctionGuide},
      {"R744", TLineType::ltTCSuctionLineMT, 0.0, 0.0, 60000.0, 2102, "ANSI", &SuctionGuide},
      {"R744", TLineType::ltTCSuctionLineLT, 0.0, 0.0, 60000.0, 2600, "Stainless pipes EN", &SuctionGuide},
      {"R448A", TLineType::ltDischargeLine, -7.0, 41.0, 52750.0, 3102, "ANSI", &DischargeGuide},
      {"R448A", TLineType::ltDischargeLine, -32.0, 41.0, 20000.0, 3100, "Copper tubes EN", &DischargeGuide},
      {"R404A", TLineType::ltDischargeLine, -7.0, 41.0, 30000.0, 3100, "Copper tubes EN", &DischargeGuide},
      {"R134a", TLineType::ltDischargeLine, -7.0, 41.0, 30000.0, 3102, "ANSI", &DischargeGuide},
      {"R290", TLineType::ltDischargeLine, -7.0, 41.0, 15000.0, 3100, "Copper tubes EN", &DischargeGuide},
      {"R717", TLineType::ltDischargeLine, -10.0, 35.0, 300000.0, 2100, "Steel pipes EN", &DischargeGuide},
      {"R744", TLineType::ltDischargeLine, -35.0, -5.0, 50000.0, 2600, "Stainless pipes EN", &DischargeGuide},
  };
  constexpr double Length = 10.0;
  TOffences offences;
  // Each entry gets its own conditions and line, so no result depends on the order of the table.
  for (const TGuideLine& l : lines) {
    TOperatingConditions conditions;
    SetGuideConditions(conditions, Prefs, l);
    TACSelectionLine line(TSelectionKind::skLineCalculation);
    auto* recommended = dynamic_cast<TLineComponent*>(
        RecommendedPipe(line, l.Line, conditions, l.Function, l.Family, Length, Prefs.FDefaultSelectionValues));
    if (recommended == nullptr) {
      offences.push_back(GuideLineText(l) + ": no pipe is recommended");
      continue;
    }
    // The faster of the two velocities is compared with both bounds of the guide.
    const double velocity = std::max(recommended->Velocity_1(), recommended->Velocity_2());
    // Gas lines are judged by the drop of the dew temperature, liquid lines by that of the bubble
    // point. Over 10 m a drop of 0.15 K gives 0.015 K/m, which is within the 0.02 K/m for liquid.
    const double drop = (IsGasLineType(l.Line) ? recommended->DT_Dew() : recommended->DT_Bub()) / Length;
    const TGuideRange& guide = *l.Guide;
    // Stated as "not inside" so that a figure that is not a number counts as a finding rather than
    // slipping through.
    if (!(velocity >= guide.MinVelocity && velocity <= guide.MaxVelocity && drop <= guide.MaxDropPerMetre)) {
      char text[160];
      std::snprintf(text, sizeof text, ": %s runs at %.2f m/s with %.4f K/m, outside %.1f-%.1f m/s and %.3f K/m",
                    recommended->ProductID().c_str(), velocity, drop, guide.MinVelocity, guide.MaxVelocity,
                    guide.MaxDropPerMetre);
      offences.push_back(GuideLineText(l) + text);
    }
  }
  return offences;
}

std::string RecommendedLiquidPipe(const TPreferences& Prefs, const TLiquidLineSizing& Line) {
  constexpr int CopperPipe = 3100;
  // The guide line borrows the texts of Line, which lives through the call. It is needed only to
  // set the conditions; the guide range is not compared here.
  const TGuideLine guideLine{Line.Refrigerant.c_str(), TLineType::ltLiquidLine, Line.Te, Line.Tc, Line.Capacity,
                             CopperPipe, Line.Family.c_str(), &LiquidGuide};
  TOperatingConditions conditions;
  SetGuideConditions(conditions, Prefs, guideLine);
  TACSelectionLine line(TSelectionKind::skLineCalculation);
  auto* pipe = dynamic_cast<TLineComponent*>(RecommendedPipe(line, TLineType::ltLiquidLine, conditions, CopperPipe,
                                                             Line.Family, Line.Length, Prefs.FDefaultSelectionValues));
  // No recommendation is returned as a word instead of an error, so a test can compare it like any
  // other result.
  if (pipe == nullptr)
    return "nothing";
  char text[96];
  std::snprintf(text, sizeof text, "%s (%.2f m/s, %.3f K/m)", pipe->ProductID().c_str(),
                std::max(pipe->Velocity_1(), pipe->Velocity_2()), pipe->DT_Bub() / Line.Length);
  return text;
}

TOffences LiquidLinesNotTheSmallestWithinTheGuides(const TPreferences& Prefs,
                                                   const std::vector<TLiquidLineSizing>& Lines) {
  // Tests from both sides: the recommended pipe has to lie within the guide, and the next smaller
  // one must not. A pipe that is larger than needed is thereby found even though its own figures
  // are in order.
  constexpr int CopperPipe = 3100;
  TOffences offences;
  for (const TLiquidLineSizing& l : Lines) {
    const TGuideLine guideLine{l.Refrigerant.c_str(), TLineType::ltLiquidLine, l.Te, l.Tc, l.Capacity, CopperPipe,
                               l.Family.c_str(), &LiquidGuide};
    TOperatingConditions conditions;
    SetGuideConditions(conditions, Prefs, guideLine);
    TACSelectionLine line(TSelectionKind::skLineCalculation);
    auto* recommended = dynamic_cast<TLineComponent*>(
        RecommendedPipe(line, TLineType::ltLiquidLine, conditions, CopperPipe, l.Family, l.Length,
                        Prefs.FDefaultSelectionValues));
    const std::string where = GuideLineText(guideLine) + ", " + FloatToStr(l.Length) + " m";
    if (recommended == nullptr) {
      offences.push_back(where + ": no pipe is recommended");
      continue;
    }
    // Used for the recommended pipe and the smaller one alike, so both are measured the same way.
    // An error on the pipe counts as outside, whatever its velocity and drop; warnings are not
    // considered.
    const auto figures = [&l](TLineComponent& Pipe) {
      const double velocity = std::max(Pipe.Velocity_1(), Pipe.Velocity_2());
      const double drop = Pipe.DT_Bub() / l.Length;
      const bool within = Pipe.ErrValue().Empty() && velocity >= LiquidGuide.MinVelocity &&
                          velocity <= LiquidGuide.MaxVelocity && drop <= LiquidGuide.MaxDropPerMetre;
      char text[96];
      std::snprintf(text, sizeof text, "%s (%.2f m/s, %.4f K/m)", Pipe.ProductID().c_str(), velocity, drop);
      return std::pair<bool, std::string>(within, text);
    };
    // The candidates of the pipe's position, each rated in the line: the next size below the one
    // recommended.
    TACComponentSelection& position = line.Items(0);
    TLineComponent* smaller = nullptr;
    // Keeps the largest candidate below the recommended one. With 16 recommended among 10, 13, 16
    // and 20, first 10 and then 13 is kept. The small margin stops a pipe of equal size from
    // counting as smaller through rounding.
    for (int i = 0; i < position.Count(); ++i) {
      auto* candidate = dynamic_cast<TLineComponent*>(&position.Items(i));
      if (candidate != nullptr && candidate->ID_1() < recommended->ID_1() - 1e-9 &&
          (smaller == nullptr || candidate->ID_1() > smaller->ID_1()))
        smaller = candidate;
    }
    // If the recommended pipe is outside, only that is reported. If it is the smallest candidate
    // there is nothing to compare and the line passes.
    const auto [within, shown] = figures(*recommended);
    if (!within)
      offences.push_back(where + ": " + shown + " lies outside the guides' 0.3-1.5 m/s and 0.02 K/m");
    else if (smaller != nullptr && figures(*smaller).first)
      offences.push_back(where + ": " + shown + " where the smaller " + figures(*smaller).second +
                         " lies within the guides");
  }
  return offences;
}

TOffences CommercialBoosterAmiss(const TSessionPreferences& Preferences, double Pgc) {
  // The warning a component carries when the line's pressure exceeds its maximum working pressure.
  constexpr int AboveWorkingPressure = 70;
  // A preference set of its own, made from the session's environment and switched to commercial,
  // so the user's current set is not changed.
  TPreferences commercial(Preferences.Environment(), false);
  commercial.SetIndustialCommercial(TCommercialIndustrial::ciCommercial);
  TOperatingConditions conditions;
  conditions.SystemType = TSystemType::stTranscritical;
  conditions.SetRefrigerant("R744");
  conditions.AssignDefault(*commercial.FDefOpConditions, false, false, 1);
  conditions.SetRefrigerant("R744");
  // Set after the defaults, so that the gas-cooler pressure asked for is the one used to rate the
  // pipes.
  conditions.TCHPOpCond().SetPgc(Pgc * PaPerBar);
  const TLineScreenServices& services = LineScreenServices();
  const std::string booster = "a CO2 booster in the commercial set, gas cooler at " + FloatToStr(Pgc) + " bar";
  TOffences offences;
  for (const TLineType type : {TLineType::ltTCDischargeLine, TLineType::ltTCReceiverInLine, TLineType::ltTCBypassLine,
                               TLineType::ltTCCommonLiquidLine, TLineType::ltTCLiquidLineMT,
                               TLineType::ltTCSuctionLineMT, TLineType::ltTCLiquidLineLT,
                               TLineType::ltTCSuctionLineLT}) {
    TFamilyList families;
    std::vector<std::string> reasons;
    FillOfferedFamilies(families, reasons, commercial, TACComponentSelectionType::stPiping, "R744", type,
                        services.Families(), services.ValidFamilyItem);
    // Becomes true with the first pipe that has no pressure warning. Unlike the rule for the
    // transcritical lines above, families are not separated by standard; one of any kind is enough
    // for a line type.
    bool rated = false;
    std::string seen;
    for (int i = 0; i < families.Count(); ++i) {
      const TFamilyListItem& family = families.Items(i);
      // Families that are not pipes are left out, and they do not appear in the message either.
      if (!IsPipeCode(family.FComponentFunc))
        continue;
      TACSelectionLine line(TSelectionKind::skLineCalculation);
      const TACComponent* recommended = RecommendedPipe(line, type, conditions, family.FComponentFunc,
                                                        family.FFamilyName, 10.0, commercial.FDefaultSelectionValues);
      seen += (seen.empty() ? "" : "; ") + family.DisplayName() + ": ";
      if (recommended == nullptr) {
        seen += "nothing";
        continue;
      }
      const TWarnList& warnings = recommended->WarnValue();
      rated = rated || std::none_of(warnings.begin(), warnings.end(),
                                    [](const TWarnErrorValue& W) { return W.Code == AboveWorkingPressure; });
      seen += recommended->ProductID() + Records("warning", warnings);
    }
    if (!rated)
      offences.push_back(LineTypeToString(type) + " of " + booster + ": no pipe without a pressure warning (" +
                         (seen.empty() ? std::string("no pipe family offered") : seen) + ")");
  }
  // The relief valves of the booster's vessels: the flash tank (receiver) at 45 bar, the gas-cooler
  // side above its highest pressure; a single valve (relieving inside the plant) and a valve set
  // with changeover valve (relieving outside) of a family that takes CO2.
  const TPerformanceDB& catalogue = GetPerformanceDB();
  // With 120 bar in the gas cooler the settings tried are 45 and 130 bar. Each is looked for as a
  // single valve and as a set with a changeover valve.
  for (const double set : {45.0, Pgc + 10.0})
    for (const TReliefType relief : {TReliefType::rtInternal, TReliefType::rtExternal}) {
      bool offered = false;
      for (const TSVValveEntry& entry : SVValveEntries(catalogue, relief, nullptr)) {
        const TSafetyValve& valve = *entry.SafetyValve;
        // Both the valve and its changeover valve have to bear the set pressure. An entry without
        // a changeover valve is judged by the valve alone.
        const bool holds = (entry.ChangeOver == nullptr || entry.ChangeOver->MaxWorkingPressureGauge() >= set) &&
                           valve.MaxWorkingPressureGauge() >= set;
        // Besides bearing the pressure, the valve has to take CO2 and have the setting within its
        // range, both bounds included. One such entry is enough.
        offered = offered || (SVRefrigerantAllowed(catalogue, valve.ProductFamily(), "R744") &&
                              valve.DPSetMin() <= set && set <= valve.DPSetMax() && holds);
      }
      if (!offered)
        offences.push_back("no safety valve " + std::string(relief == TReliefType::rtInternal ? "" : "set ") +
                           "for CO2 is set to " + FloatToStr(set) + " bar");
    }
  return offences;
}

TOffences ChillRoomRefrigerantChoiceAmiss(const TSessionPreferences& Preferences, const std::string& Region) {
  TStandardWallPanelFamilyList panels;
  panels.FillDefaults();
  TStandardGoodsList goods;
  goods.FillDefaults();
  const TColdRoomCatalog catalog(panels, goods, false);
  const std::string region = Region.empty() ? DefaultRegion() : Region;
  TColdRoomUnitCriteria criteria;
  // Asked with the first range, which is also what BuildRoom uses below when no range is given.
  // The refrigerants listed here are therefore the ones it finds in its own list.
  const std::vector<TColdRoomRefrigerant> offered = WizardRefrigerants(region, false, criteria);
  TOffences offences;
  std::string names;
  for (const TColdRoomRefrigerant& r : offered)
    names += (names.empty() ? "" : ", ") + r.RNumber;
  // A user needs a real choice, so a single refrigerant is a finding too. The ones offered are
  // still built and checked afterwards.
  if (offered.size() < 2)
    offences.push_back("the cold-room wizard offers a chill room in " + region + " (" + criteria.Range +
                       ") one refrigerant or none: " + (names.empty() ? std::string("none") : names));
  TDefaultRoom chill{"chill room +2 degC", TColdRoomWizardInputs{}};
  // Only the room temperature differs from the wizard's starting inputs.
  chill.Inputs.TRoom = ZeroCelsius + 2.0;
  for (const TColdRoomRefrigerant& r : offered) {
    // Holds a single room, so that the check for lists of rooms can be reused and the finding
    // names the refrigerant.
    std::vector<TWizardColdRoom> rooms;
    rooms.push_back(BuildRoom(chill, catalog, *Preferences.CurrentPreferences(), region, true, r.RNumber));
    rooms.back().Name += " with " + r.RNumber;
    for (const std::string& offence : ColdRoomsWithoutUnitOrController(rooms))
      offences.push_back(offence);
  }
  return offences;
}

TOffences ColdRoomRefrigerantsWithoutAWholeRoom(const TSessionPreferences& Preferences) {
  TStandardWallPanelFamilyList panels;
  panels.FillDefaults();
  TStandardGoodsList goods;
  goods.FillDefaults();
  const TColdRoomCatalog catalog(panels, goods, false);
  const TPreferences& prefs = *Preferences.CurrentPreferences();
  TDefaultRoom chill{"2 degC room", TColdRoomWizardInputs{}};
  chill.Inputs.TRoom = ZeroCelsius + 2.0;
  int frozen = 0;
  // Stops at the last goods if the name is not in the list. The room is then sorted by its own
  // temperature further down, not by the name searched for.
  while (frozen < goods.Count() - 1 && goods.Items(frozen).Name != "Meat, frozen")
    ++frozen;
  const TColdRoomWizardInputs dimensions;
  const TDefaultRoom freezer =
      ValueWizardRoom(catalog, frozen, dimensions.Length, dimensions.Width, dimensions.Height);
  TOffences offences;
  for (const std::string& region : WizardRegions()) {
    const TColdRoomRegionView view = ColdRoomRegionView(region);
    // The radio buttons the wizard shows in the region, each with the range it searches first.
    std::map<std::string, int> ranges;
    for (int radio = 0; radio < 3; ++radio)
      if (!view.USorCanada || radio != 1)
        ranges.emplace(ColdRoomPriorityRanges(view.USorCanada, radio).front(), radio);
    for (const auto& [range, radio] : ranges)
      for (const TDefaultRoom& room : {chill, freezer}) {
        TColdRoomUnitCriteria criteria;
        const bool low = room.Inputs.TRoom < ColdRoomLowTemperatureLimit;
        for (const TColdRoomRefrigerant& r : WizardRefrigerants(region, low, criteria, radio))
          for (const bool brass : {true, false}) {
            // Freezer rooms are held to R404A alone: the other refrigerants' low-temperature units
            // do not yet cover every size of room.
            if ((!brass && view.USorCanada) || (low && !SameText(r.RNumber, "R404A")))
              continue;
            // A room has to pass three tests: it gets a unit and a controller, its lines connect,
            // and none of its products carries an error.
            std::vector<TWizardColdRoom> rooms;
            rooms.push_back(BuildRoom(room, catalog, prefs, region, brass, r.RNumber, radio));
            rooms.back().Name += ", " + range + ", " + r.RNumber;
            for (std::string& offence : ColdRoomsWithoutUnitOrController(rooms))
              offences.push_back(std::move(offence));
            for (std::string& offence : LinesNotConnected(rooms, {}))
              offences.push_back(std::move(offence));
            // A room that could not be built was already reported with its problem, and there are
            // no lines to look at.
            if (!rooms.back().Room)
              continue;
            const TCommercialColdRoom& built = *rooms.back().Room;
            for (int i = 0; i < built.SubSystem().Count(); ++i) {
              // Every part of the room is taken to be a line; the cast throws otherwise. Warnings
              // are left aside, only errors are findings here.
              const auto& line = dynamic_cast<const TACSelectionLine&>(built.SubSystem().Items(i));
              for (int k = 0; k < line.Count(); ++k)
                if (const TACComponent* product = line.Items(k).Selected(); product != nullptr && !product->ErrValue().Empty())
                  offences.push_back(rooms.back().Name + ", " + line.SelectionName() + ": " + product->ProductID() +
                                     Records("error", product->ErrValue()));
            }
          }
      }
  }
  return offences;
}

TOffences LiquidLinesWithoutAnExpansionValve(const TSessionPreferences& Preferences, const std::string& Family,
                                             const std::vector<TLiquidLineDuty>& Duties) {
  const TPreferences& prefs = *Preferences.CurrentPreferences();
  TOffences offences;
  for (const TLiquidLineDuty& duty : Duties) {
    // New conditions for each duty, so that nothing is carried over from the one before. The
    // temperatures and the capacity of the duty are set after the defaults, which would overwrite
    // them.
    TOperatingConditions conditions;
    conditions.SystemType = TSystemType::stDry;
    conditions.SetRefrigerant(duty.Refrigerant);
    conditions.AssignDefault(*prefs.FDefOpConditions, false, false, 0);
    // Repeated because the defaults may carry another refrigerant than the duty.
    conditions.SetRefrigerant(duty.Refrigerant);
    conditions.EvapOpCond().SetTe(ZeroCelsius + duty.Te);
    conditions.CondOpCond().SetTcReference(TTcReference::tcrDew);
    conditions.CondOpCond().SetTc(ZeroCelsius + duty.Tc);
    conditions.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
    conditions.OneStage().Capacity = duty.Capacity;
    TACSelectionLine line(TSelectionKind::skLineCalculation);
    // The line takes the conditions before the valve is selected, and the valve is sized from
    // them.
    line.AssignOpCond(TLineType::ltLiquidLine, conditions);
    TACLineComponentSelectionInfo valve;
    InitLineComponentSelectionInfo(valve);
    valve.ProductFamily = Family;
    valve.ComponentFunction = static_cast<TACComponentFunction>(402);
    const int placed = line.SelectComponentIntoLine(valve, TACComponentSelectionType::stExpansionThermostatic,
                                                    prefs.FDefaultSelectionValues, -1, TComponentConnection(), false,
                                                    false, 0.0, TLineSelectionCriteria::lscAllDefault);
    // Null covers both cases: nothing was placed, or the component placed is not a thermostatic
    // valve. Either way there is no load to read.
    const auto* txv = placed >= 0 ? dynamic_cast<const TTXV*>(line.Selected(placed)) : nullptr;
    char where[160];
    // The beginning of each finding, written once for all three: refrigerant, temperatures,
    // capacity and family.
    std::snprintf(where, sizeof where, "%s at %g/%g degC, %s, %s: ", duty.Refrigerant.c_str(), duty.Te, duty.Tc,
                  Kw(duty.Capacity).c_str(), Family.c_str());
    if (txv == nullptr) {
      offences.push_back(std::string(where) + "no valve is recommended");
      continue;
    }
    if (!txv->ErrValue().Empty())
      offences.push_back(where + txv->ProductID() + Records("error", txv->ErrValue()));
    // A valve is chosen to run at most fully loaded; above it the evaporator starves.
    if (!(txv->CapacityPct() <= 100.0 + 1e-6)) {
      // The small margin above lets a valve at exactly 100 % pass in spite of rounding, and a load
      // that is not a number ends up here as well. The text shows whole per cent, so 104.4 reads
      // as 104 %.
      char load[64];
      std::snprintf(load, sizeof load, " runs at %.0f %% of its capacity", txv->CapacityPct());
      offences.push_back(where + txv->ProductID() + load);
    }
  }
  return offences;
}

} // namespace fp::test
