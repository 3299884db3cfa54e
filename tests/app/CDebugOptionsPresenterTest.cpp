// The diagnostics window's logic: the switches it writes, the exports' separators and lines, the
// expansion-valve code-number rules and the restart with fresh settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/CDebugOptionsPresenter.h"
#include "app/UMenuCommands.h"
#include "app/UStyleChoice.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "common/TestSupport.h"
#include "equations/CBasicValve.h"
#include "equations/CEjector.h"
#include "equations/ULineComponentClasses.h"
#include "model/CLine.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/Correlations.h"
#include "model/UModelSettings.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefpropEquations.h"
#include "properties/UFileUtilities.h"
#include "model/UComponentFunction.h"
#include "session/CFamilyList.h"
#include "session/CPreferences.h"
#include "session/CSessionPreferences.h"
#include "session/CStandardConverters.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UExceptions.h"
#include "ui/foundation/UiTestSupport.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

// A style manager that changes nothing on screen and keeps what it is told in public members,
// where a test can read it. It starts with two listed styles, of which "Varnolt" is active.
class TNoStyles final : public IStyleManager {
public:
  std::vector<std::string> StyleNames() const override { return Names; }
  std::string ActiveStyleName() const override { return Active; }
  std::string SystemStyleName() const override { return "Fusion"; }
  // Accepts every name, listed or not, so a test sees through Active just which name the presenter
  // passed on.
  bool TrySetStyle(const std::string& Name, bool) override {
    Active = Name;
    return true;
  }
  // Does not look for duplicates: when a style is refused because its name is taken, the presenter
  // has decided that. Names starts with two entries and Sheets with none, so their indexes do not
  // match.
  bool AddStyleSheet(const std::string& Name, const std::string& Sheet) override {
    Names.push_back(Name);
    Sheets.push_back(Sheet);
    return true;
  }
  std::vector<std::string> Names{"Fusion", "Varnolt"};
  std::vector<std::string> Sheets;
  std::string Active = "Varnolt";
};

// The model settings are shared by the whole process. They are reset before and after each test,
// so that a switch thrown in one test cannot change the calculations of the next.
class DebugOptions : public ::testing::Test {
protected:
  void SetUp() override { ResetModelSettings(); }
  void TearDown() override { ResetModelSettings(); }

  TPerformanceDB Catalogue;
  TNoStyles Styles;
  // Not handed to the presenters, yet it receives their messages: Answers holds the replies to
  // their questions and Messages what was shown.
  test::TScriptedUser User;
};

TEST(DebugOptionsSeparator, FollowsTheDecimalSeparator) {
  struct TCase {
    char Decimal;
    char Expected;
  } cases[] = {{',', ';'}, {'.', ','}};
  // With a decimal comma a number such as "25,0000" would fall into two fields if the list were
  // separated by commas too, hence the semicolon there.
  for (const TCase& c : cases) {
    TFormatSettings format;
    format.DecimalSeparator = c.Decimal;
    EXPECT_EQ(DebugExportListSeparator(format), c.Expected) << "decimal " << c.Decimal;
  }
}

TEST(DebugOptionsVoidFraction, ValuesOutsideTheListShowAsKowalczewski) {
  const std::vector<std::string> items = VoidFractionModelItems();
  ASSERT_EQ(items.size(), 25u);
  struct TCase {
    int Value;
    std::string Shown;
  } cases[] = {{-1, "Kowalczewski"}, {0, "Homogeneous"}, {22, "Kowalczewski"}, {24, "Osmachkin"}, {25, "Kowalczewski"}};
  // The list has the indexes 0 to 24. The values -1 and 25 lie just outside it on either side, and
  // both lead to the entry at 22.
  for (const TCase& c : cases)
    EXPECT_EQ(items.at(static_cast<std::size_t>(VoidFractionModelItemIndex(c.Value))), c.Shown) << c.Value;
}

TEST_F(DebugOptions, ChoosingKowalczewskiGivesTheStaticHeadOfTheStartValue) {
  // A rising R717 suction riser: 50 mm, 3 m up, quality 0.3 at -10 degC.
  const auto head = [] {
    // The lambda calculates afresh at each call and so follows the current settings. The factor
    // for R717 is passed in, but the void fraction model is not: the function reads it from the
    // settings itself, which is why changing the model between two calls changes the result.
    return StaticHeadPressureDifference(0.05, -3.0, 150.0, 0.3, 652.0, 2.39, 1.9e-4, 8.9e-6, 0.036, 2.91e5, 113.3e5,
                                        ModelSettings().VoidFactorR717);
  };
  // At the start the model is -1, which is no entry of the list. The test shows that choosing
  // entry 22 by hand gives the same head as this start value.
  ASSERT_EQ(ModelSettings().VoidFractionModel, -1);
  const double atStart = head();
  TDebugOptionsPresenter presenter(Catalogue, Styles, {});
  const std::vector<std::string> items = VoidFractionModelItems();
  // The position is looked up by name. A missing name would give items.size(), 25, and the
  // comparison with 22 below would fail.
  const int kowalczewski = static_cast<int>(std::find(items.begin(), items.end(), "Kowalczewski") - items.begin());
  presenter.SetVoidFractionItem(kowalczewski);
  EXPECT_EQ(ModelSettings().VoidFractionModel, 22);
  EXPECT_DOUBLE_EQ(head(), atStart);
  // The switch does reach the calculation: the homogeneous model gives another head.
  presenter.SetVoidFractionItem(0);
  // A margin of 1.0 lies far above rounding noise, so the equality checked before cannot come from
  // a model that is simply ignored.
  EXPECT_GT(std::abs(head() - atStart), 1.0);
}

TEST_F(DebugOptions, SwitchesWriteTheModelSettingsUnderTheirNames) {
  TDebugOptionsPresenter presenter(Catalogue, Styles, {});
  presenter.SetPipeAsOneLength(true);
  presenter.SetPipeSegmentLength(0.25);
  presenter.SetStaticDPOnly(true);
  presenter.SetFloatSaturatedLiquid(false);
  // The value goes in as SI and is kept in m3/h: 2.5 times the factor comes back as 2.5. The
  // conversion both ways may round, so the check below allows a small tolerance instead of asking
  // for equality.
  presenter.SetFloatKvBleedSI(2.5 * KvSIFactor);
  presenter.SetAWEFQeFactor(1.1);
  // Six different values, so that two factors exchanged on the way would show. Their order is
  // WallisC0, WallisDriftFactor, VoidFactorR717, KowalczewskiExponent, KowalczewskiFroudeFactor,
  // NicklinC0.
  presenter.ApplyVoidFactors({1.1, 1.6, 0.65, 0.05, 0.9, 1.3});
  const TModelSettings& s = ModelSettings();
  EXPECT_TRUE(s.PipeAsOneLength);
  EXPECT_DOUBLE_EQ(s.PipeSegmentLength, 0.25);
  EXPECT_TRUE(s.StaticDPOnly);
  EXPECT_FALSE(s.FloatSaturatedLiquidInlet);
  EXPECT_NEAR(s.FloatBleedKvOverride, 2.5, 1e-12) << "kept in m3/h";
  EXPECT_DOUBLE_EQ(s.AWEFQeFactor, 1.1);
  EXPECT_DOUBLE_EQ(s.WallisC0, 1.1);
  EXPECT_DOUBLE_EQ(s.WallisDriftFactor, 1.6);
  EXPECT_DOUBLE_EQ(s.VoidFactorR717, 0.65);
  EXPECT_DOUBLE_EQ(s.KowalczewskiExponent, 0.05);
  EXPECT_DOUBLE_EQ(s.KowalczewskiFroudeFactor, 0.9);
  EXPECT_DOUBLE_EQ(s.NicklinC0, 1.3);
  // Nothing is kept: a new start (the settings' reset) has every start value again.
  ResetModelSettings();
  EXPECT_FALSE(ModelSettings().PipeAsOneLength);
  EXPECT_DOUBLE_EQ(ModelSettings().VoidFactorR717, 0.71);
  EXPECT_DOUBLE_EQ(ModelSettings().FloatBleedKvOverride, 0.0);
}

TEST(DebugOptionsUnits, MarksTheBuiltInSetsThatChooseEachUnit) {
  TUnitController units;
  const std::vector<std::string> lines = UnitFamiliesExport(units.UnitFamilies(), ';');
  ASSERT_GT(lines.size(), 43u);
  EXPECT_EQ(lines.front(), "Family name;Unit string;Unit description;Significant digits;Max number of decimals;Default for");
  // A family has a line for each of its units. The set folds these into one name, so its size
  // counts families and not units.
  std::set<std::string> families;
  for (const std::string& line : lines) {
    const std::vector<std::string> fields = SplitDelimited(line, ';', true);
    ASSERT_EQ(fields.size(), 6u) << line;
    families.insert(fields[0]);
  }
  EXPECT_EQ(families.size(), 44u) << "43 families and the header";
  struct TCase {
    std::string Family, Unit, DefaultFor;
  } cases[] = {
      {"Rotational speed", "rpm", "SI,International,US"},  // the same unit in every set
      {"Temperature", "K", "SI"},
      {"Temperature", "°C", "International"},
      {"Temperature", "°F", "US"},
      {"Temperature difference", "K", "SI,International"},
      {"Temperature difference", "°C", ""},  // offered, chosen by none
  };
  for (const TCase& c : cases) {
    // Family and unit must both match, since a unit such as "K" occurs in more than one family
    // with different defaults.
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& L) {
      const auto f = SplitDelimited(L, ';', true);
      return f[0] == c.Family && f[1] == c.Unit;
    });
    ASSERT_NE(line, lines.end()) << c.Family << " " << c.Unit;
    EXPECT_EQ(SplitDelimited(*line, ';', true)[5], c.DefaultFor) << c.Family << " " << c.Unit;
  }
  // With "," between fields the list of sets stays one field.
  const std::vector<std::string> comma = UnitFamiliesExport(units.UnitFamilies(), ',');
  const auto rpm = std::find_if(comma.begin(), comma.end(),
                                [](const std::string& L) { return L.starts_with("Rotational speed,rpm,"); });
  ASSERT_NE(rpm, comma.end());
  // The list of sets contains commas itself. It comes back whole as field 5 only because the
  // export protects it and the split, called with true, undoes that protection.
  EXPECT_EQ(SplitDelimited(*rpm, ',', true).at(5), "SI,International,US");
}

TEST(DebugOptionsEjector, TheLastMotivePointComesFirstWithTheSuctionPointsBeside) {
  TMultiEjectorEnvelope envelope;
  // Corners (bar, degC) of a motive envelope of a CO2 block, liquid and supercritical.
  const double corners[][2] = {{60.0, 10.0}, {90.0, 25.0}, {120.0, 40.0}, {120.0, 30.0}, {80.0, 15.0}};
  // The envelope takes Pa and K, while the corners are written in bar and degC: the first becomes
  // 6.0e6 Pa and 283.15 K. The export has to convert back, which the comparison with the corners
  // checks.
  for (const auto& c : corners)
    envelope.AddPtToMotiveEnvelope(c[0] * 1e5, c[1] + 273.15);
  // Two pressures, each with a saturated and a superheated state, make the four suction points.
  // The limits of 25 and 40 bar and the superheat of 10 K return in the columns from index 4 on.
  envelope.P_suction_min = 25e5;
  envelope.P_suction_max = 40e5;
  envelope.DTsh_suction_max = 10.0;
  TRefrigWrapperHandle r744 = GetRefrigWrapperList().CreateRefrigerantWrapper();
  TFormatSettings format;
  format.DecimalSeparator = ',';
  const std::vector<std::string> lines = EjectorEnvelopeExport(envelope, *r744, format, ';');
  ASSERT_EQ(lines.size(), 6u) << "header and one line per corner";
  EXPECT_EQ(lines[0], "h_motive [kJ/kg];P_motive [bar];T_motive [°C];Rho_motive [kg/m^3];h_suction [kJ/kg];"
                      "P_suction [bar];T_suction [°C];Rho_suction [kg/m^3]");
  const auto fields = [&](int Line) { return SplitDelimited(lines.at(static_cast<std::size_t>(Line)), ';', true); };
  // Motive pressure and temperature of each line: the last corner, then the others in order.
  const int order[] = {4, 0, 1, 2, 3};
  for (int line = 1; line <= 5; ++line) {
    const auto& corner = corners[order[line - 1]];
    EXPECT_EQ(fields(line).at(1), FloatToStrFixed(corner[0], 4, format)) << "line " << line;
    EXPECT_EQ(fields(line).at(2), FloatToStrFixed(corner[1], 2, format)) << "line " << line;
    EXPECT_EQ(fields(line).size(), line <= 4 ? 8u : 4u) << "suction points stand beside lines 1 to 4";
  }
  // A dense liquid at 60 bar and 10 degC.
  EXPECT_GT(StrToFloat(fields(2).at(3), format), 800.0);
  // Suction: saturated and superheated at the lower pressure, superheated and saturated at the upper.
  EXPECT_EQ(fields(1).at(5), "25,0000");
  EXPECT_EQ(fields(2).at(5), "25,0000");
  EXPECT_EQ(fields(3).at(5), "40,0000");
  EXPECT_EQ(fields(4).at(5), "40,0000");
  // The tolerance leaves room for two temperatures each rounded to two decimals, up to 0.005
  // apiece, with a little over for the subtraction.
  EXPECT_NEAR(StrToFloat(fields(2).at(6), format) - StrToFloat(fields(1).at(6), format), 10.0, 0.011);
  EXPECT_NEAR(StrToFloat(fields(3).at(6), format) - StrToFloat(fields(4).at(6), format), 10.0, 0.011);

  // Three corners give three lines, too few for the fourth suction point. The whole export is then
  // empty, without even the header.
  TMultiEjectorEnvelope tooSmall;
  for (int i = 0; i < 3; ++i)
    tooSmall.AddPtToMotiveEnvelope(corners[i][0] * 1e5, corners[i][1] + 273.15);
  EXPECT_TRUE(EjectorEnvelopeExport(tooSmall, *r744, format, ';').empty()) << "four suction points need four lines";
}

// The property library of the program folder for the tests of the refrigerant exports.
class DebugOptionsRefrigerants : public ::testing::Test {
protected:
  void SetUp() override {
    test::BuiltFile(AserepLibraryFileName);
    SetProgramFolder(test::ProgramFolder().string());
    FSavedRefpropPath = RefpropPath();
  }
  void TearDown() override {
    RefpropPath() = FSavedRefpropPath;
    SetProgramFolder("");
  }

  // A service of the fixture's own instead of the shared list. As a member it outlives the wrapper
  // handles, which are local to the tests.
  TRefrigWrapperList Service;

private:
  std::string FSavedRefpropPath;
};

TEST_F(DebugOptionsRefrigerants, TheListGivesEachRefrigerantItsCriticalPoint) {
  TRefrigWrapperHandle wrapper = Service.CreateRefrigerantWrapper();
  const std::vector<std::string> lines = RefrigerantsExport(*wrapper, TFormatSettings::Invariant(), ',');
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Refrigerant,PCK [Pa],TCK [K],Triplepoint [K],Pmin [Pa]");
  // The comma belongs to the prefix: without it a longer name that begins with R744 would match as
  // well.
  const auto r744 = std::find_if(lines.begin(), lines.end(), [](const std::string& L) { return L.starts_with("R744,"); });
  ASSERT_NE(r744, lines.end());
  const std::vector<std::string> fields = SplitDelimited(*r744, ',', true);
  ASSERT_EQ(fields.size(), 5u);
  // The library's own critical point of CO2, within 0.2 % of the reference values.
  EXPECT_NEAR(StrToFloat(fields[1]), 7.3773e6, 0.015e6) << "critical pressure of CO2";
  // The fields follow the header, with the critical pressure in Pa at index 1 and both
  // temperatures in K at 2 and 3.
  EXPECT_NEAR(StrToFloat(fields[2]), 304.13, 0.2) << "critical temperature of CO2";
  EXPECT_NEAR(StrToFloat(fields[3]), 216.59, 0.01) << "triple point of CO2";
}

TEST_F(DebugOptionsRefrigerants, TheComparisonStepsByFiveKelvinAndLooksForRefpropInTheFixedFolder) {
  TUnitController units;
  TStandardConverters converters(units);
  TRefrigWrapperHandle wrapper = Service.CreateRefrigerantWrapper();
  // Cleared first, so that the check after the export proves that the export itself sets the path.
  RefpropPath() = "";
  // From 253.15 K in steps of 5 K the rows stand at 253.15 and 258.15; 263.15 is the end and gets
  // no row.
  const std::vector<std::string> lines =
      RefrigerantComparison(*wrapper, "R134a", 253.15, 263.15, converters, TFormatSettings::Invariant(), ';');
  EXPECT_EQ(RefpropPath(), DebugRefpropFolder) << "later REFPROP loads of the run look there";
  ASSERT_EQ(lines.size(), 3u) << "header, -20 and -15 degC; -10 is the end";
  const std::vector<std::string> header = SplitDelimited(lines[0], ';', true);
  // Index 0 is the refrigerant and 1 the temperature. The first block takes 2 to 17 and the second
  // 18 to 33, which is why the loop over the second block below starts at 18.
  ASSERT_EQ(header.size(), 34u) << "refrigerant, T and two blocks of 16";
  EXPECT_EQ(header[5], "Molar mass [kg/kmol]");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitDelimited(lines[i], ';', true);
    ASSERT_EQ(fields.size(), header.size()) << lines[i];
    EXPECT_EQ(fields[0], "R134a");
    EXPECT_NEAR(StrToFloat(fields[5]), 102.032, 0.01) << "molar mass of R134a";
    // Where the REFPROP library is installed the second block holds real values, and the check for
    // dashes does not apply. The test thus passes on machines with and without it.
    if (wrapper->EquationSet() == TRefrigerantEquationSet::resREFPROP)
      continue;
    // Without the library its block says so instead of repeating the built-in values.
    for (std::size_t f = 18; f < fields.size(); ++f)
      EXPECT_EQ(fields[f], "-") << header[f];
  }
}

TEST(DebugOptionsTXV, CodeNumberRules) {
  // The three rules in use: a family in the first list needs an orifice, the second family an
  // orifice and a body, and the third needs no code number at all. "Other" is in none of them, so
  // one code number of whatever kind is enough for it.
  const TTXVCheckRules rules{{"Brass"}, "Steel", "Stainless"};
  const auto row = [](int Order, std::vector<std::string> IDs) {
    TTXVCodeNumInfo info;
    info.PartsProgramme = Order;
    info.IDList = std::move(IDs);
    return info;
  };
  // The IDs carry their case in where they appear. S1 is listed under 0 alone and lacks both
  // parts, S2 is also under 2 and lacks the body, S3 is also under 3 and lacks the orifice, and S4
  // is under all three and passes. X1 and X2 appear nowhere.
  const std::vector<TTXVCodeNumInfo> codes{
      row(0, {"B1", "B2", "S1", "S2", "S3", "S4", "O1"}),  // complete valves
      row(1, {"B3"}),                                      // a body counts as complete
      row(2, {"B2", "S2", "S4"}),                          // orifices
      row(3, {"S3", "S4"}),                                // bodies
  };
  struct TCase {
    TTXVInfo Valve;
    std::string Error;  // empty: passes
  } cases[] = {
      {{"B1", "Brass", "R134a"}, "No Orifice Code Number;Brass;B1"},
      {{"B2", "Brass", "R134a"}, ""},
      {{"b2", "Brass", "R134a"}, ""},  // IDs compare without letter case
      {{"B3", "Brass", "R134a"}, "No Orifice Code Number;Brass;B3"},
      {{"S1", "Steel", "R717"}, "No Orifice and no Body Code Number;Steel;S1"},
      {{"S2", "Steel", "R717"}, "No Body Code Number;Steel;S2"},
      {{"S3", "Steel", "R717"}, "No Orifice Code Number;Steel;S3"},
      {{"S4", "Steel", "R717"}, ""},
      {{"X1", "Stainless", "R404A"}, ""},  // exempt from complete code numbers
      {{"X2", "Brass", "R134a"}, "No Code number;Brass;X2"},
      {{"O1", "Other", "R134a"}, ""},
  };
  for (const TCase& c : cases) {
    // One valve at a time, so the answer is either empty or a single line made of the reason, the
    // family and the ID. A valve that lacks both parts gets one combined line, not two.
    const std::vector<std::string> errors = CheckTXVCodeNumbers({c.Valve}, codes, rules);
    if (c.Error.empty())
      EXPECT_TRUE(errors.empty()) << c.Valve.ProductID << ": " << (errors.empty() ? "" : errors[0]);
    else
      EXPECT_EQ(errors, std::vector<std::string>{c.Error}) << c.Valve.ProductID;
  }
}

TEST(DebugOptionsTXV, RowsOfTheTable) {
  // An order that is no number, or is empty, counts as 0. The assemblage text overrules the order:
  // with "3" and a factory-assembled valve the programme is 0, and the text is compared without
  // letter case.
  struct TCase {
    std::string Order, Assemblage;
    int Programme;
    bool Factory;
  } cases[] = {{"2", "Parts programme", 2, false},
               {"abc", "Parts programme", 0, false},
               {"3", "factory ASSEMBLED", 0, true},  // a factory-assembled valve is complete
               {"", "", 0, false}};
  for (const TCase& c : cases) {
    const TTXVCodeNumInfo info = TXVCodeNumInfoFromRow(c.Order, c.Assemblage, "A;B;C", "Orifice");
    EXPECT_EQ(info.PartsProgramme, c.Programme) << c.Order << " " << c.Assemblage;
    EXPECT_EQ(info.FactoryAssembled, c.Factory) << c.Assemblage;
    EXPECT_EQ(info.IDList, (std::vector<std::string>{"A", "B", "C"}));
  }
}

// The sample catalogue and code-number database leave the large steel programme incomplete on
// purpose: size 08 lacks a body, 09 an orifice, 10 both, and the R717 element of size 10 has no
// code number at all. The check finds exactly those.
TEST_F(DebugOptions, TheSampleCodeNumbersMissWhatTheDataLeavesOut) {
  const auto catalogueFile = test::BuiltFile("PerformanceDB.db3");
  const auto codesFile = test::BuiltFile("ACDataDB.db3");
  RegisterModelLineComponentClasses();
  RegisterEquationLineComponentClasses();
  // The classes and the providers are registered before the load. The loader fills the
  // process-wide catalogue, which is reset at the end so that later tests do not find the sample
  // in it.
  InstallPerformanceDBProviders();
  ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(catalogueFile.string()));
  TSQLiteConnectionHandler codes(codesFile.string(), false, "");
  ASSERT_TRUE(codes.Initialized());
  const std::vector<std::string> errors =
      CheckTXVCodeNumbers(CollectTXVs(GetPerformanceDB()), ReadTXVCodeNumbers(codes), TTXVCheckRules{});
  std::vector<std::string> kinds;
  for (const std::string& error : errors)
    kinds.push_back(error.substr(0, error.find(';')));
  // Each entry is the part of a message before its first semicolon. Several valves may miss the
  // same part; the set keeps each kind once, so the comparison does not depend on how many valves
  // the sample holds.
  const std::set<std::string> found(kinds.begin(), kinds.end());
  EXPECT_EQ(found, (std::set<std::string>{"No Body Code Number", "No Orifice Code Number",
                                          "No Orifice and no Body Code Number", "No Code number"}));
  EXPECT_NE(std::find(errors.begin(), errors.end(), "No Code number;TXV large steel;TL-10-R717-N"), errors.end());
  // The semicolons on both sides make sure that the whole family field is meant and not a part of
  // a longer name.
  for (const std::string& error : errors)
    EXPECT_NE(error.find(";TXV large steel;"), std::string::npos) << "only the large steel valves miss parts: " << error;
  ResetPerformanceDB();
}

TEST_F(DebugOptions, TheProductFamilyListEndsEachLineWithTheFunctionsName) {
  const auto catalogueFile = test::BuiltFile("PerformanceDB.db3");
  RegisterModelLineComponentClasses();
  RegisterEquationLineComponentClasses();
  InstallPerformanceDBProviders();
  ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(catalogueFile.string()));
  // Declared before the preferences, which are given its address: locals are destroyed in reverse
  // order, so the service outlives them.
  TRefrigWrapperList service;
  TSessionPreferences preferences({&GetPerformanceDB(), nullptr, {}, {}, {}}, {}, &service);
  // The list starts without a current set; the built-in ones have to exist before
  // CurrentPreferences() is dereferenced below.
  preferences.CreatePredefinedPreferences();
  TFamilyListServices services;
  services.Catalogue = &GetPerformanceDB();
  const std::vector<std::string> lines =
      ProductFamiliesExport(*preferences.List().CurrentPreferences(), services, ';');
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "SelectionType;FamilyName;ComponentFunction;SortOrder;SelectionTypeString;DisplayName;"
                      "ComponentFuncStr");
  std::set<std::string> types;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = SplitDelimited(lines[i], ';', true);
    ASSERT_EQ(f.size(), 7u) << lines[i];
    types.insert(f[0]);
    EXPECT_EQ(f[2].size(), 4u) << "four digits: " << lines[i];
    // The function number is padded to four digits, as in "0402". std::stoi reads base 10 and
    // makes 402 of it, so the leading zero does no harm.
    EXPECT_EQ(f[6], ComponentFunctionToStr(std::stoi(f[2]))) << lines[i];
    // A pipe or fitting family that begins with its material and kind ("Steel bends EN HP") shows
    // its own words beside the kind ("Steel bend EN HP"); every family shows at least its last.
    EXPECT_NE(f[5].find(f[1].substr(f[1].rfind(' ') + 1)), std::string::npos)
        << "the display name shows the family: " << lines[i];
  }
  // The control valves counted next show that the set does hold selection types, so the missing
  // type is not due to an empty list.
  EXPECT_EQ(types.count("stMultifunction"), 0u) << "the valve-station modules are left out";
  EXPECT_EQ(types.count("stControlValve"), 1u);
  const auto brass = std::find_if(lines.begin(), lines.end(), [](const std::string& L) {
    return L.starts_with("stExpansionThermostatic;TXV brass;0402;");
  });
  EXPECT_NE(brass, lines.end()) << "the brass expansion valves under their group and function";
  // The sample's former stop-valve series has only discontinued products.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "stStopValve;Stop valves steel former series;1000;3;Stop and shut off valves;"
                      "(Stop valves steel former series);Stop valve"),
            lines.end());
  ResetPerformanceDB();
}

TEST_F(DebugOptions, DecliningTheDeleteQuestionDeletesNothing) {
  const test::TempDir folder;
  // A real file stands for the settings. The delete hook removes it, so its existence shows what
  // happened on disk beside the order recorded in calls.
  const std::filesystem::path session = folder / "Frostplanner2.fqs";
  std::ofstream(session) << "settings";
  std::vector<std::string> calls;
  TDebugOptionsHooks hooks;
  hooks.CanClose = [&] {
    calls.push_back("save prompt");
    return true;
  };
  hooks.StopSavingSettings = [&] { calls.push_back("stop saving"); };
  hooks.DeleteSettingFiles = [&] {
    calls.push_back("delete");
    std::filesystem::remove(session);
  };
  hooks.StartProgram = [&](const std::vector<std::string>& Arguments) {
    calls.push_back("start " + (Arguments.empty() ? std::string() : Arguments.front()));
    return true;
  };
  hooks.Terminate = [&] { calls.push_back("terminate"); };
  TDebugOptionsPresenter presenter(Catalogue, Styles, hooks);

  User.Answers = {false};
  EXPECT_FALSE(presenter.DeleteDefaultFilesAndRestart());
  EXPECT_EQ(User.Messages.size(), 1u) << "asked first";
  // Not even the save prompt has run: the question comes before every hook, and a "no" ends the
  // matter there.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(std::filesystem::exists(session));

  // Cancel at the project's save prompt keeps everything too.
  hooks.CanClose = [&] {
    calls.push_back("save prompt");
    return false;
  };
  TDebugOptionsPresenter cancelled(Catalogue, Styles, hooks);
  User.Answers = {true};
  EXPECT_FALSE(cancelled.DeleteDefaultFilesAndRestart());
  // The first presenter added nothing to calls, so the single entry comes from this run: after a
  // refused save prompt neither the saving is stopped nor a file deleted.
  EXPECT_EQ(calls, std::vector<std::string>{"save prompt"});
  EXPECT_TRUE(std::filesystem::exists(session));

  calls.clear();
  User.Answers = {true};
  // This presenter was built before CanClose was replaced and keeps its own copy of the hooks, so
  // its save prompt still answers true.
  EXPECT_TRUE(presenter.DeleteDefaultFilesAndRestart());
  // The order matters: saving stops before the files go, since settings saved on the way out would
  // bring them back, and the new program is started before this one ends.
  EXPECT_EQ(calls, (std::vector<std::string>{"save prompt", "stop saving", "delete", std::string("start ") + WaitArgument,
                                             "terminate"}));
  EXPECT_FALSE(std::filesystem::exists(session));
}

TEST_F(DebugOptions, GenerateErrorRaisesTheDivisionByZero) {
  try {
    TDebugOptionsPresenter::GenerateError();
    // FAIL leaves the test function without throwing, so it cannot land in the handler below. An
    // exception of another type is not caught here and fails the test too.
    FAIL() << "no exception";
  } catch (const EFrostplannerError& E) {
    EXPECT_NE(std::string(E.what()).find("division by zero"), std::string::npos) << E.what();
  }
  EXPECT_EQ(TDebugOptionsPresenter::GuiResourceText(), "n/a");
}

TEST_F(DebugOptions, StyleFilesAreNamedByTheirHeaderAndLoadedOnce) {
  // The name comes from a leading "Style:" comment. Without one, as with another comment or an
  // empty file, it is the file name without folder and extension: "/x/Night.qss" gives "Night".
  struct TCase {
    std::string File, Content, Name;
  } cases[] = {{"/x/Night.qss", "/* Style: Polar Night */\nQWidget {}", "Polar Night"},
               {"/x/Night.qss", "QWidget {}", "Night"},
               {"/x/Night.qss", "/* Just a comment */\n", "Night"},
               {"/x/Night.qss", "", "Night"}};
  for (const TCase& c : cases)
    EXPECT_EQ(StyleSheetName(c.File, c.Content), c.Name) << c.Content;

  const test::TempDir folder;
  const std::filesystem::path file = folder / "fusion.qss";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // presenter reads it. Writing again later replaces the content.
  std::ofstream(file) << "QPushButton { color: navy; }";
  TDebugOptionsHooks hooks;
  // Answers the same path each time, so the two loads below differ only in what the file holds at
  // that moment.
  hooks.ChooseStyleFile = [&]() -> std::optional<std::string> { return file.string(); };
  TDebugOptionsPresenter presenter(Catalogue, Styles, hooks);
  presenter.LoadStyleFile();
  ASSERT_EQ(User.Messages.size(), 1u) << "a style of that name is listed already";
  // "fusion" from the file name meets the listed "Fusion", so names are compared without letter
  // case, while the message keeps the file's spelling. The sheet does not reach the style manager.
  EXPECT_EQ(User.Messages[0].Text, "Style: fusion\r\nIs already loaded");
  EXPECT_TRUE(Styles.Sheets.empty());

  std::ofstream(file) << "/* Style: Harbour */\nQPushButton { color: navy; }";
  presenter.LoadStyleFile();
  // Still the one message of the first attempt: the same file, now named by its header, is taken
  // without a word.
  EXPECT_EQ(User.Messages.size(), 1u);
  ASSERT_EQ(Styles.Sheets.size(), 1u);
  EXPECT_NE(Styles.Sheets[0].find("navy"), std::string::npos);
  EXPECT_EQ(presenter.StyleNames().back(), "Harbour");
  presenter.SelectStyle("Harbour");
  EXPECT_EQ(presenter.CurrentStyleCaption(), "Current style: Harbour");
}

} // namespace
} // namespace fp
