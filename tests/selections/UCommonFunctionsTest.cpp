// Display texts of the model's enumerations, product names, fractions, chart lines and the
// online catalogue look-up against a web server inside the test.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "common/LoopbackHttpServer.h"
#include "equations/CSafetyValve.h"
#include "equations/CTXV.h"
#include "model/CConnector.h"
#include "model/CPipe.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"
#include "selections/UHttpClient.h"

namespace fp {
namespace {

// Marks every translated text, so that a test sees which texts pass through the translation.
class MarkTranslations {
public:
  // The hook puts each text between angle brackets and gives "Pressure drop" a foreign text of its
  // own. "Scroll" thus comes back as "<Scroll>", while a text without brackets has not passed
  // through the translation. The special case lets a test tell a look-up in the user's language
  // from one in English.
  MarkTranslations() {
    FPrevious = SetTranslateHook([](std::string_view Text) {
      if (Text == "Pressure drop")
        return std::string("Druckabfall");
      return "<" + std::string(Text) + ">";
    });
  }
  // The hook acts beyond this object, so the one found at construction must be put back; otherwise
  // tests that compare plain English texts, such as CriteriaInEnglish, would meet the marks.
  ~MarkTranslations() { SetTranslateHook(FPrevious); }

private:
  TTranslateHook FPrevious;
};

// The fraction is picked by bounds and not computed, so the text is an approximation: 0.3 becomes
// 2/7, which is about 0.286. Near the ends it does not round to a whole number: 0.95 gives 9/10
// and not 1, 0.001 gives 1/10 and not 0. A fraction of exactly zero is left out, and NaN gives an
// empty text.
TEST(CommonFunctions, FractionsOfAnInch) {
  struct TCase {
    double Value;
    const char* Text;
    const char* Why;
  };
  const TCase cases[] = {
      {2.5, "2 1/2", "whole part and half"},
      {0.3, "2/7", "0.3 stays below the bound 0.31"},
      {-1.75, "-1 3/4", "the sign goes in front"},
      {3.0, "3", "no fraction"},
      {0.001, "1/10", "the smallest fraction"},
      {0.95, "9/10", "above the last bound"},
      {0.0, "0", "zero"},
      {1.125, "1 1/8", "an eighth"},
      {std::numeric_limits<double>::quiet_NaN(), "", "no number"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FloatToFractionString(c.Value), c.Text) << c.Why;
}

TEST(CommonFunctions, ValveStationConnections) {
  EXPECT_EQ(ConnectionSizeToInches(300), "12\"");
  EXPECT_EQ(ConnectionSizeToInches(32), "1 1/4\"");
  EXPECT_EQ(ConnectionSizeToInches(60), "") << "no standard size";
  // The connection type decides the unit: the same size 50 reads 2" for an ANSI type and DN 50 for
  // a DIN-EN type.
  EXPECT_EQ(QVZConnectionToString(TQVZConnectionType::ctA, 50), "ANSI Butt weld 2\"");
  EXPECT_EQ(QVZConnectionToString(TQVZConnectionType::ctX, 15), "ANSI Soldering 1/2\"");
  EXPECT_EQ(QVZConnectionToString(TQVZConnectionType::ctD, 50), "DIN-EN Butt weld DN 50");
  EXPECT_EQ(QVZConnectionToString(TQVZConnectionType::ctK, 65), "DIN-EN SS Butt weld DN 65");
}

TEST(CommonFunctions, TranslatedAndFixedTexts) {
  const MarkTranslations marked;
  EXPECT_EQ(ComponentFunctionToString(100), "<Solenoid valves>") << "group texts are translated";
  EXPECT_EQ(ComponentFunctionToString(101), "Solenoid valve, direct") << "most variants are not";
  EXPECT_EQ(ComponentFunctionToString(2001), "<DIN-EN Butt weld>");
  EXPECT_EQ(ComponentFunctionToString(5200), "") << "not listed";
  // Counts the codes below 10000 that have a text. Adding or dropping a code changes the sum, so a
  // slip shows even for a code not named here; the expected number must move together with the
  // list.
  int listed = 0;
  for (int code = 0; code < 10000; ++code)
    listed += ComponentFunctionToString(code).empty() ? 0 : 1;
  EXPECT_EQ(listed, 106);

  EXPECT_EQ(SystemTypeToShortString(TSystemType::stNone), "No system...");
  EXPECT_EQ(SystemTypeToString(TSystemType::stGravityDefrost), "<Flooded evaporator, gravity circulation, hot gas defrost>");
  EXPECT_EQ(LineTypeToString(TLineType::ltTCDischargeLine), "<Discharge line>");
  EXPECT_EQ(LineTypeToString(TLineType::ltIntSinglePhaseLiquidLine), "") << "an internal line type";
  EXPECT_EQ(CCComponentFunctionToString(0), "Unknown");
  EXPECT_EQ(CCComponentFunctionToString(200), "<Condensing units>");
  EXPECT_EQ(PipeFittingFunctionToString(3249), "<Copper expander>");
  EXPECT_EQ(PipeFittingFunctionToString(2200), "");
  EXPECT_EQ(ValveStateToString(TValveState::vsPartlyopen), "<Partly open>");
  EXPECT_EQ(CapacityControlToString(TCapacityControl::ccSelectableSpeed), "<Fixed speed>");
  EXPECT_EQ(CompressorConfigurationToString(TCompressorConfiguration::ccQuadro), "<Quadro>");
  EXPECT_EQ(CompressorTypeToString(TCompressorType::ctScroll), "<Scroll>");
  EXPECT_EQ(GetDiscontinuedText(TProductStatus::psDiscontinued), ". <Discontinued model>");
  EXPECT_EQ(GetDiscontinuedText(TProductStatus::psSample), "");

  // Criteria are read back in the user's language, letter case ignored.
  EXPECT_EQ(SelectionCriterionToStr(TSelectionCriteria::scPressureDrop), "Druckabfall");
  EXPECT_EQ(StrToSelectionCriterion("DRUCKABFALL"), TSelectionCriteria::scPressureDrop);
  EXPECT_EQ(StrToSelectionCriterion("<saturation temperature drop>"), TSelectionCriteria::scSatTempDrop);
  // Under this hook the criterion's text is "Druckabfall", so the English words match nothing. A
  // text that matches nothing gives scDefault, not an error.
  EXPECT_EQ(StrToSelectionCriterion("Pressure drop"), TSelectionCriteria::scDefault) << "the English text is not the user's";
}

TEST(CommonFunctions, CriteriaInEnglish) {
  EXPECT_EQ(StrToSelectionCriterion("velocity"), TSelectionCriteria::scVelocity);
  EXPECT_EQ(StrToSelectionCriterion("load"), TSelectionCriteria::scCapacity);
  EXPECT_EQ(StrToSelectionCriterion("Default"), TSelectionCriteria::scDefault);
  EXPECT_EQ(SelectionCriterionToStr(TSelectionCriteria::scSatTempDrop), "Saturation temperature drop");
}

TEST(CommonFunctions, ComponentKindsAndLines) {
  using T = TACComponentSelectionType;
  using L = TLineType;
  struct TCase {
    T Type;
    L Line;
    bool Allowed;
  };
  // Several kinds appear with a permitted and a refused line, so an answer that ignores the line
  // would fail. Related kinds differ too: ltHGDefrostDrainLine takes a float valve but no manual
  // one.
  const TCase cases[] = {
      {T::stExpansionThermostatic, L::ltLiquidLine, true},      {T::stExpansionThermostatic, L::ltSuctionLine, false},
      {T::stExpansionFloat, L::ltHGDefrostDrainLine, true},     {T::stExpansionManual, L::ltHGDefrostDrainLine, false},
      {T::stFilterDrier, L::ltTCCommonLiquidLine, true},        {T::stFilterDrier, L::ltDischargeLine, false},
      {T::stBurnOutFilter, L::ltSuctionLine, true},             {T::stBurnOutFilter, L::ltLiquidLine, false},
      {T::stSightGlass, L::ltSuctionLine, true},                {T::stDistributer, L::ltLiquidLine, true},
      {T::stTCHighPressure, L::ltTCGascoolerOutLine, true},     {T::stTCGasBypass, L::ltTCReceiverInLine, false},
      {T::stCstInletPressure, L::ltHGDefrostDrainLine, true},   {T::stCstOutletPressure, L::ltCommonHGDefrostLine, true},
      {T::stCstDiffPressure, L::ltLiquidLine, false},           {T::stSolenoidValve, L::ltTCDischargeLineLT, true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ComponentAllowedInLine(c.Type, c.Line), c.Allowed) << EnumName(c.Type) << " in " << EnumName(c.Line);

  EXPECT_EQ(SelectionTypeToComponentFunction(T::stControlValve), 300);
  EXPECT_EQ(SelectionTypeToComponentFunction(T::stPiping), 0);
  EXPECT_EQ(SelectionTypeToComponentFunction(T::stEjector), 4300);
  EXPECT_EQ(SelectionTypeToComponentFunction(T::stQVZHouse), 300);
  EXPECT_EQ(GetComponentNouns(T::stBurnOutFilter), std::make_pair(std::string("filter"), std::string("filters")));
  EXPECT_EQ(GetComponentNouns(T::stCheckValve).second, "valves");
  EXPECT_EQ(GetComponentNouns(T::stConstantDP).second, "constant DP");
  EXPECT_EQ(GetComponentNouns(T::stQVZHouse), std::make_pair(std::string(), std::string()));
}

TEST(CommonFunctions, ChartLines) {
  TChartPoint point;
  EXPECT_DOUBLE_EQ(InterpolateXAtY(5.0, {0.0, 0.0}, {10.0, 10.0}, point), 5.0);
  EXPECT_DOUBLE_EQ(point.X, 5.0);
  EXPECT_DOUBLE_EQ(point.Y, 5.0);
  // No x on this line has y = 5, and the result is the marker -1. The vertical line below needs no
  // marker, since its x is 3 at any height.
  EXPECT_EQ(InterpolateXAtY(5.0, {0.0, 2.0}, {10.0, 2.0}, point), -1.0) << "a flat line";
  EXPECT_EQ(InterpolateXAtY(5.0, {3.0, 2.0}, {3.0, 8.0}, point), 3.0) << "a vertical line";
  // Four tenths of the way along x adds four tenths of the rise of 20 to the first y: 1 + 8 = 9.
  EXPECT_DOUBLE_EQ(InterpolateYAtX(4.0, {0.0, 1.0}, {10.0, 21.0}, point), 9.0);
  EXPECT_EQ(InterpolateYAtX(4.0, {3.0, 2.0}, {3.0, 8.0}, point), 8.0) << "the second point's y";
}

TEST(CommonFunctions, ConnectorNamesShowTheOtherUnit) {
  TConnector ansi;
  ansi.SetProductID("Butt weld ANSI 1");
  ansi.NS_mm = 25.0;
  ansi.NS_inch = 1.0;
  // The words before the standard are dropped, the size in the name gets its inch mark and the
  // size in the other unit follows in parentheses. For the DIN-EN connector below, 1.125 inches
  // are added as the fraction 1 1/8.
  EXPECT_EQ(GetConnectorDisplayName(ansi), "ANSI 1\" (25)");

  TConnector din;
  din.SetProductID("Soldering DIN-EN 28");
  din.NS_mm = 28.0;
  din.NS_inch = 1.125;
  EXPECT_EQ(GetConnectorDisplayName(din), "DIN-EN 28 (1 1/8\")");

  // A French-Canadian report read "ANSI solder end 0.375 in\"": the catalogue's decimal point
  // among figures with a comma, and an inch mark after the word.
  TConnector solder;
  solder.SetProductID("ANSI solder end 0.375 in");
  solder.NS_mm = 9.53;
  solder.NS_inch = 0.375;
  // The settings are shared, so a copy is kept and written back below. The comparisons in between
  // are EXPECT, which carry on after a failure, so a failed one does not leave the decimal comma
  // to later tests.
  const TFormatSettings before = ProgramFormatSettings();
  ProgramFormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(GetConnectorDisplayName(solder), "ANSI solder end 3/8\" (9,53)");
  // Without an inch size the catalogue's words stay as they are, decimal point included; the
  // millimetre figure still follows the program's separator.
  solder.NS_inch = 0.0;
  EXPECT_EQ(GetConnectorDisplayName(solder), "ANSI solder end 0.375 in (9,53)") << "no inch size to show otherwise";
  ProgramFormatSettings() = before;
  EXPECT_EQ(RemoveEnclosingParentheses("(RC 101)"), "RC 101");
  EXPECT_EQ(RemoveEnclosingParentheses("()"), "()");
}

// The grid a country's products must run on: its own where the program knows it, else its
// condensing-unit region's; a country of two grids leaves the choice to the unit set.
TEST(CommonFunctions, TheGridOfACountryIsItsOwnElseItsRegions) {
  // MX and AR share a region but not a grid, so the country has to be asked before the region. AU
  // gets its 50 Hz with no region at all, and "us" shows that letter case does not matter.
  const struct {
    const char* Code;
    const char* Region;
    TPowerSupply Grid;
  } cases[] = {
      {"CA", "USA & Canada", TPowerSupply::ps60Hz},   {"us", "USA & Canada", TPowerSupply::ps60Hz},
      {"DE", "EU Ecodesign", TPowerSupply::ps50Hz},   {"AU", "", TPowerSupply::ps50Hz},
      {"MX", "Latin America", TPowerSupply::ps60Hz},  {"AR", "Latin America", TPowerSupply::ps50Hz},
      {"KR", "Asia Pacific", TPowerSupply::ps60Hz},   {"JP", "Asia Pacific", TPowerSupply::psUndefined},
      {"", "USA & Canada", TPowerSupply::ps60Hz},     {"", "", TPowerSupply::psUndefined},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GridSupplyOfCountry(c.Code, c.Region), c.Grid) << "\"" << c.Code << "\" in \"" << c.Region << "\"";
}

// In the info code the first quoted text holds the customer and the fifth field the status. The
// marks nest: a discontinued product gets parentheses, and a reservation puts square brackets
// around them, as in [(Cu 22)].
TEST(CommonFunctions, ProductNamesAreDecoratedByTheirStatus) {
  struct TCase {
    const char* InfoCode;
    const char* Name;
    const char* Why;
  };
  const TCase cases[] = {
      {"0 - \"\" - 0 - \"\" - 0 - 0", "Cu 22", "active"},
      {"0 - \"\" - 0 - \"\" - 1 - 0", "(Cu 22)", "discontinued"},
      {"0 - \"Site A\" - 0 - \"\" - 1 - 0", "[(Cu 22)]", "discontinued and reserved for a customer"},
      {"0 - \"\" - 0 - \"\" - 9 - 0", "Cu 22", "status 9 names no status"},
  };
  for (const TCase& c : cases) {
    // Each row gets a new pipe: status 9 in the last row is no status, and a reused pipe could
    // still show the marks of the row before.
    TPipe pipe;
    pipe.SetProductID("Cu 22");
    pipe.InfoCode().SetInfoCodeStr(c.InfoCode);
    EXPECT_EQ(GetComponentDisplayName(pipe, false), c.Name) << c.Why;
  }

  TPipe pipe;
  pipe.SetProductID("Cu 22");
  pipe.SetFunctionCode("3101");
  pipe.SetComponentFunction(3101);
  // The pipe's own size is 22 and it is connected at 28. With the second argument true, the name
  // gets "NS" and the connected size when the two differ, as here, and stays plain once both are
  // 22.
  pipe.SetNS_mm_1(22.0);
  pipe.SetConnectSize(28);
  EXPECT_EQ(GetComponentDisplayName(pipe, true), "Cu 22 NS 28") << "placed with another size";
  EXPECT_EQ(GetComponentDisplayName(pipe, false), "Cu 22");
  EXPECT_EQ(GetComponentDescription(pipe, true), "Copper pipe Cu 22 NS 28");
  pipe.SetConnectSize(22);
  EXPECT_EQ(GetComponentDisplayName(pipe, true), "Cu 22") << "its own size";

  TTXV txv;
  // The name is put together from the subtype and the orifice size; the "R404A" of the product ID
  // does not show.
  txv.SetProductID("TX 2 R404A");
  txv.SetFunctionCode("0402");
  txv.SetSubTypeID("TX 2");
  txv.SetOrificeSize("03");
  EXPECT_EQ(GetComponentDisplayName(txv, false), "TX 2 - 03");

  // A product outside any line: a safety valve has no fitting noun but keeps its marks.
  TSafetyValve valve;
  valve.SetProductID("SFV 20");
  valve.SetComponentFunction(5000);
  const TACComponent& product = valve;
  EXPECT_EQ(GetComponentDescription(product), "SFV 20");
  valve.InfoCode().SetInfoCodeStr("0 - \"Site A\" - 0 - \"\" - 1 - 0");
  EXPECT_EQ(GetComponentDescription(product), "[(SFV 20)]");
}

// ---- the online catalogue ----

class CatalogueLookUp : public testing::Test {
protected:
  // The configured address outlives a test, so it is cleared before and after each one. Otherwise
  // the look-up that expects no address would depend on the order of the tests, or would ask a
  // server that has already stopped.
  CatalogueLookUp() { SetOnlineCatalogueAddress(""); }
  ~CatalogueLookUp() override { SetOnlineCatalogueAddress(""); }

  std::unique_ptr<IHttpClient> Client(std::chrono::milliseconds Timeout = std::chrono::milliseconds(5000)) {
    THttpClientOptions options;
    options.Timeout = Timeout;
    return CreateHttpClient(options);
  }

  std::string Documents, Visuals;
};

TEST_F(CatalogueLookUp, TheFirstProductLinkGivesTheDocumentsAndVisualsPages) {
  // In the page {server} stands for the address of the running server. The link to another host is
  // passed over, and of the two own links the first wins. Its path parts a and b go into both
  // results, while c is dropped.
  test::THttpServer catalogue(test::TServePage{"<a href='http://elsewhere.example/productdetail/x/y/z/'>foreign</a>"
                                               "<a href='{server}/productdetail/a/b/c/'>first</a>"
                                               "<a href='{server}/productdetail/d/e/f/'>second</a>"});
  EXPECT_EQ(GetProductWebLinks("080G0001", Documents, Visuals, catalogue.Address(), *Client()), 0);
  EXPECT_EQ(Documents, catalogue.Address() + "/productrange/documents/a/b");
  EXPECT_EQ(Visuals, catalogue.Address() + "/productrange/visuals/a/b");
  ASSERT_EQ(catalogue.RequestLines().size(), 1U);
  EXPECT_EQ(catalogue.RequestLines()[0], "GET /searchcatalog/?term=080G0001&p=1 HTTP/1.1");

  // The configured address is used by the plain look-up; a trailing "/" does not double.
  SetOnlineCatalogueAddress(catalogue.Address() + "/");
  EXPECT_EQ(GetProductWebLinks("080G0001", Documents, Visuals), 0);
  EXPECT_EQ(Documents, catalogue.Address() + "/productrange/documents/a/b");
}

TEST_F(CatalogueLookUp, APageWithoutProductLinkGivesTheSearchPage) {
  test::THttpServer catalogue(test::TServePage{"<p>No products found</p><a href='{server}/productdetail'>almost</a>"});
  // Result 2 alone does not say whether there is an address: a page without a product link gives
  // the search page for both, while a failed request leaves both empty. Escaping turns "&x=1" into
  // "%26x%3D1"; unescaped, it would be a further parameter of the query.
  EXPECT_EQ(GetProductWebLinks("080G 01&x=1", Documents, Visuals, catalogue.Address(), *Client()), 2);
  EXPECT_EQ(Documents, catalogue.Address() + "/searchcatalog/?term=080G%2001%26x%3D1&p=1")
      << "the code number cannot change the address";
  EXPECT_EQ(Visuals, Documents);
  ASSERT_EQ(catalogue.RequestLines().size(), 1U);
  EXPECT_EQ(catalogue.RequestLines()[0], "GET /searchcatalog/?term=080G%2001%26x%3D1&p=1 HTTP/1.1");

  // A link that runs to the end of the page without a closing quote keeps its path.
  test::THttpServer cut(test::TServePage{"<a href='{server}/productdetail/p/q/r"});
  EXPECT_EQ(GetProductWebLinks("1", Documents, Visuals, cut.Address(), *Client()), 0);
  EXPECT_EQ(Documents, cut.Address() + "/productrange/documents/p/q");
}

TEST_F(CatalogueLookUp, FailuresGiveResultTwoWithoutAddresses) {
  // No address configured: no request at all.
  Documents = Visuals = "old";
  // The old values make the clearing visible: a failed look-up must not leave the addresses of an
  // earlier product behind.
  EXPECT_EQ(GetProductWebLinks("080G0001", Documents, Visuals), 2);
  EXPECT_EQ(Documents, "");
  EXPECT_EQ(Visuals, "");

  // A 404 still brings a body. Were it read as a page without links, the search page would be
  // given as the address, as in the test above.
  test::THttpServer missing(test::TServePage{"not here", 404});
  EXPECT_EQ(GetProductWebLinks("080G0001", Documents, Visuals, missing.Address(), *Client()), 2);
  EXPECT_EQ(Documents, "") << "an HTTP error is a failed request";

  // A server that is down: nothing listens on the port any more.
  std::string downAddress;
  {
    test::THttpServer gone(test::TServePage{""});
    downAddress = gone.Address();
  }
  // The time covers the dead and the stalled server together. The stalled one has a time-out of
  // 0.7 s; the wide limit of 20 s leaves room for a slow machine.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(GetProductWebLinks("080G0001", Documents, Visuals, downAddress, *Client()), 2);
  EXPECT_EQ(Documents, "");

  // A server that accepts and never answers: the time-out ends the look-up.
  test::THttpServer stalled(test::TStall{});
  EXPECT_EQ(GetProductWebLinks("080G0001", Documents, Visuals, stalled.Address(), *Client(std::chrono::milliseconds(700))), 2);
  EXPECT_EQ(Visuals, "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "a time-out, not a hang";
}

TEST(HttpClient, RefusesOtherSchemesAndOversizedPages) {
  THttpClientOptions options;
  options.Timeout = std::chrono::milliseconds(5000);
  // The limit lies between the two pages served below: 64 bytes raise an exception instead of
  // being cut off at 16, and the 9 bytes of "tiny page" pass.
  options.MaxBodySize = 16;
  const auto client = CreateHttpClient(options);
  EXPECT_THROW(client->Get("file:///etc/hostname"), EHttpError);
  test::THttpServer large(test::TServePage{std::string(64, 'x')});
  EXPECT_THROW(client->Get(large.Address() + "/"), EHttpError);
  test::THttpServer small(test::TServePage{"tiny page"});
  EXPECT_EQ(client->Get(small.Address() + "/"), "tiny page");
  // The escaping works on bytes, so the two UTF-8 bytes of one letter become two escapes. The
  // slash is escaped as well and cannot add a path step, while "~" stays.
  EXPECT_EQ(EncodeURLParameter("a b/\xC3\xA4~"), "a%20b%2F%C3%A4~");
}

} // namespace
} // namespace fp
