// What an engineer reads of the catalogue on the German screen: family names, product names that
// are wording, connection sizes and code-number values, each through the catalogue's German
// entries, sizes and counts through their patterns; the stored names stay the catalogue's own.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "compressors/CCompressorModel.h"
#include "model/CConnector.h"
#include "model/CFitting.h"
#include "model/CPipe.h"
#include "model/UComponentFunction.h"
#include "properties/UCatalogueText.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "session/CSelectionGridItem.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "session/UResultColumnDefinitions.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "units/CUnitController.h"

namespace fp {
namespace {

TEST(CatalogueTextsInGerman, EachTextThroughItsEntryOrItsPattern) {
  const test::TShownLanguage shown("de");
  struct TCase {
    const char* Text;
    const char* German;
    const char* Why;
  };
  const TCase cases[] = {
      {"Filter driers solid core", "Filtertrockner Vollkern", "family name"},
      {"Sight glasses brass", "Schaugläser Messing", "family name of a German message"},
      {"Sight glasses steel", "Schaugläser Stahl", "family name of a German message"},
      {"Solenoid valves steel CO2", "Magnetventile Stahl CO2", "a number inside a family name"},
      {"Single", "Einzeln", "packaging, not the compressor arrangement \"Einzelverdichter\""},
      {"Box of 10", "Karton mit 10 Stück", "count through the pattern"},
      {"Box of 25", "Karton mit 25 Stück", "a count the catalogue does not hold yet"},
      {"solder 12 mm", "Lötanschluss 12 mm", "size through the pattern"},
      {"solder 10 x 12 mm", "Lötanschluss 10 x 12 mm", "two sizes"},
      {"butt weld DN15", "Schweißanschluss DN15", "size glued to its letters"},
      {"Weld end DN15", "Schweißende DN15", "connector name"},
      {"ANSI weld end 1.25 in", "ANSI Schweißende 1.25 in", "a decimal size stays as the catalogue writes it"},
      {"Reducer DN40 x DN32", "Reduzierstück DN40 x DN32", "fitting name with two sizes"},
      {"Bend 90° r=1.5d", "Bogen 90° r=1.5d", "loss element of the safety-valve line"},
      {"PED Art. 4.3", "DGRL Art. 4.3", "approval"},
      {"molecular sieve 80 %, alumina 20 %", "Molekularsieb 80 %, Aluminiumoxid 20 %", "percent signs stay text"},
      {"N: -40/+10 degC", "N: -40/+10 °C", "range of an expansion valve"},
      {"2 m with M12 plug", "2 m mit Stecker M12", "numbers in another order of words"},
      {"FD-10001-10", "FD-10001-10", "a code number is no text"},
      {"FD 10", "FD 10", "a type designation is no text"},
      {"Outdoor", "Außenaufstellung", "a series of condensing units"},
      {"Quellix Plus new generation", "Quellix Plus neue Generation", "a series named after its make"},
      {"Quellix Slim Pack", "Quellix Slim Pack", "a make's name stays"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CatalogueText(c.Text), c.German) << c.Text << ": " << c.Why;
}

// The family list, the connection sizes and the product names show the catalogue's names through
// it; in English they are the catalogue's own.
TEST(CatalogueTextsInGerman, FamilyListConnectionsAndProductNamesShowThem) {
  TFamilyListItem family;
  family.FFamilyName = "Filter driers solid core";
  TFamilyListItem discontinued;
  discontinued.FFamilyName = "Sight glasses brass";
  discontinued.FProductFamilyStatus = TProductFamilyStatus{TProductStatus::psDiscontinued};
  TFamilyListItem pipes;
  pipes.FComponentFunc = 2101;
  pipes.FFamilyName = "DIN-EN SS";
  // Families that name their material and kind themselves say them once beside the kind.
  TFamilyListItem bends;
  bends.FComponentFunc = 2201;
  bends.FFamilyName = "Steel bends EN HP";
  TFamilyListItem expanders;
  expanders.FComponentFunc = 2298;
  expanders.FFamilyName = "Steel reducers EN";
  TConnector weld;
  weld.SetProductID("Weld end DN15");
  weld.NS_inch = 0.5;
  TConnector ansi;
  ansi.SetProductID("ANSI weld end 0.5 in");
  ansi.NS_mm = 15.0;
  ansi.NS_inch = 0.5;
  TPipe pipe;
  pipe.SetProductID("Steel pipe DN25");
  TPipe expander;  // made from a reducer, named after the reducers' family
  expander.SetProductFamily("Steel reducers EN");
  expander.SetProductID("Steel reducers EN 15 x 20");

  const auto shownNames = [&] {
    for (TFamilyListItem* item : {&pipes, &bends, &expanders})
      item->FTranslatedName = PipeFittingFunctionToString(item->FComponentFunc);
    return std::vector<std::string>{family.DisplayName(), discontinued.DisplayName(), pipes.DisplayName(),
                                    bends.DisplayName(), expanders.DisplayName(),
                                    GetConnectorDisplayName(weld), GetConnectorDisplayName(ansi),
                                    GetComponentDisplayName(pipe, false), GetComponentDisplayName(expander, false)};
  };
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Filter driers solid core", "(Sight glasses brass)",
                                                    "Steel pipe DIN-EN SS", "Steel bend EN HP",
                                                    "Steel expander EN", "Weld end DN15 (1/2\")",
                                                    "ANSI weld end 1/2\" (15)", "Steel pipe DN25",
                                                    "Steel reducers EN 15 x 20"}));
  {
    const test::TShownLanguage shown("de");
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Filtertrockner Vollkern", "(Schaugläser Messing)",
                                                      "Stahlrohr DIN-EN Edelstahl", "Stahlbogen EN HD",
                                                      "Stahlerweiterung EN", "Schweißende DN15 (1/2\")",
                                                      "ANSI Schweißende 1/2\" (15)", "Stahlrohr DN25",
                                                      "Stahlreduzierstücke EN 15 x 20"}));
  }
  EXPECT_EQ(family.FFamilyName, "Filter driers solid core") << "the stored name stays the catalogue's";
  EXPECT_EQ(weld.ProductID(), "Weld end DN15");
}

// The series column of the condensing-unit grid shows the catalogue's series in the user's
// language; a pipe's description says "copper pipe" once where the catalogue's product name
// already says it ("Kupferrohr 10x1.0", not "Kupferrohr Kupferrohr 10x1.0"; "Copper pipe 10x1.0",
// not "Copper pipe Copper tube 10x1.0").
TEST(CatalogueTextsInGerman, TheSeriesColumnAndADescriptionShowThemOnce) {
  // The grid's columns are made over the program's unit converters.
  struct TConverters {
    TUnitController Units;
    TConverters() {
      CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
      CreateStandardConverters(Units);
    }
    ~TConverters() { ResetStandardConverters(); }
  } converters;
  TCondensingUnitModel unit;
  unit.Range = "Outdoor";
  TSelectionGridItemList series;
  ASSERT_EQ(AddColumnDefinition(TResultColumnKind::rcProductRange, series, nullptr), 0);
  TPipe copper;
  copper.SetComponentFunction(3101);
  copper.SetProductID("Copper tube 10x1.0");
  TPipe steel;  // a product name that begins with what the component is, in either language
  steel.SetComponentFunction(2101);
  steel.SetProductID("Steel pipe DN25");
  TFitting bend;  // a product name that does not
  bend.SetComponentFunction(3201);
  bend.SetProductID("Bend 90° r=1.5d");
  TPipe discontinued;
  discontinued.SetComponentFunction(3101);
  discontinued.SetProductID("Copper tube 12x1.0");
  discontinued.InfoCode().SetProductStatus(TProductStatus::psDiscontinued);

  const auto shown = [&] {
    return std::vector<std::string>{series[0].GetValue(unit, TLineType::ltNone), GetComponentDescription(copper, false),
                                    GetComponentDescription(steel), GetComponentDescription(bend, false),
                                    GetComponentDescription(discontinued, false)};
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"Outdoor", "Copper pipe 10x1.0", "Steel pipe DN25",
                                               "Copper bend 90° r=1.5d", "(Copper pipe 12x1.0)"}));
  {
    const test::TShownLanguage language("de");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Außenaufstellung", "Kupferrohr 10x1.0", "Stahlrohr DN25",
                                                 "Kupferbogen 90° r=1.5d", "(Kupferrohr 12x1.0)"}));
  }
  EXPECT_EQ(unit.Range, "Outdoor") << "the stored series stays the catalogue's";
  EXPECT_EQ(copper.ProductID(), "Copper tube 10x1.0");
}

// A pipe's or a fitting's description (line grid, cold-room line items, report, bill of materials)
// names what it is, then the product: the words of the catalogue's name that say again what it is
// are said once, the standard and the sizes stay. The DIN-EN copper pipe read "Kupferrohr DIN-EN
// Kupfer 10x1.0" and "Copper pipe DIN-EN copper 10x1.0".
TEST(CatalogueTextsInGerman, APipeOrAFittingSaysWhatItIsOnce) {
  struct TCase {
    int Function;
    const char* Family;
    const char* ProductID;
    int ConnectSize;  // the size it is placed with, 0 for its own
    bool Discontinued;
    const char* English;
    const char* German;
    const char* Why;
  };
  const TCase cases[] = {
      {3101, "DIN-EN", "DIN-EN copper 10x1.0", 0, false, "Copper pipe DIN-EN 10x1.0", "Kupferrohr DIN-EN 10x1.0",
       "the material after the standard"},
      {2101, "DIN-EN", "DIN-EN pipe DN25", 0, false, "Steel pipe DIN-EN DN25", "Stahlrohr DIN-EN DN25",
       "the kind after the standard, in German the end of the compound"},
      {2601, "DIN-EN SS", "DIN-EN SS pipe DN25", 0, false, "Stainless steel pipe DIN-EN SS DN25",
       "Edelstahlrohr DIN-EN DN25", "the series code stays, the German name says the whole compound"},
      {2102, "ANSI", "ANSI pipe 1 in sch 40", 0, false, "Steel pipe ANSI 1 in sch 40", "Stahlrohr ANSI 1 in sch 40",
       "words among the sizes stay"},
      {3102, "ANSI", "ANSI copper 3/8 in", 0, false, "Copper pipe ANSI 3/8 in", "Kupferrohr ANSI 3/8 in",
       "an inch size"},
      {3100, "Copper tubes EN", "Copper tube 10x1.0", 0, false, "Copper pipe 10x1.0", "Kupferrohr 10x1.0",
       "a tube is the pipe"},
      {2600, "Stainless pipes EN", "Stainless pipe DN25", 0, false, "Stainless steel pipe DN25", "Edelstahlrohr DN25",
       "the material shortened"},
      {2202, "Steel bends EN", "Bend 90 DN25", 0, false, "Steel bend 90 DN25", "Stahlbogen 90 DN25", "a bend"},
      {2203, "Steel reducers EN", "Reducer DN20 x DN15", 0, false, "Steel reducer DN20 x DN15",
       "Stahlreduzierstück DN20 x DN15", "a reducer"},
      {3204, "Copper reducers ANSI", "ANSI copper reducer 1/2 x 3/8 in", 0, false, "Copper reducer ANSI 1/2 x 3/8 in",
       "Kupferreduzierstück ANSI 1/2 x 3/8 in", "two words, one German compound"},
      {3101, "DIN-EN", "DIN-EN copper 22x1.0", 28, false, "Copper pipe DIN-EN 22x1.0 NS 28",
       "Kupferrohr DIN-EN 22x1.0 NS 28", "placed with another size"},
      {3101, "DIN-EN", "DIN-EN copper 12x1.0", 0, true, "(Copper pipe DIN-EN 12x1.0)", "(Kupferrohr DIN-EN 12x1.0)",
       "the mark of a discontinued product encloses the one name"},
      {2298, "Steel reducers EN", "Steel reducers EN 15 x 20", 0, false, "Steel expander Steel reducers EN 15 x 20",
       "Stahlerweiterung Stahlreduzierstücke EN 15 x 20",
       "an expander named after its reducers: a word of its own keeps the name whole"},
      {3101, "", "Cu 22", 0, false, "Copper pipe Cu 22", "Kupferrohr Cu 22", "a name that repeats nothing"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.ProductID) + ": " + c.Why);
    std::unique_ptr<TLineComponent> component;
    if (IsPipeFunction(GetMainFunction(c.Function)))
      component = std::make_unique<TPipe>();
    else
      component = std::make_unique<TFitting>();
    component->SetComponentFunction(c.Function);
    component->SetProductFamily(c.Family);
    component->SetProductID(c.ProductID);
    component->SetNS_mm_1(22.0);
    component->SetConnectSize(c.ConnectSize);
    if (c.Discontinued)
      component->InfoCode().SetProductStatus(TProductStatus::psDiscontinued);
    const TACComponent& product = *component;
    EXPECT_EQ(GetComponentDescription(*component, true), c.English);
    EXPECT_EQ(GetComponentDescription(product), GetComponentDescription(*component, false)) << "outside a line";
    {
      const test::TShownLanguage shown("de");
      EXPECT_EQ(GetComponentDescription(*component, true), c.German);
    }
    EXPECT_EQ(component->ProductID(), c.ProductID) << "the stored name stays the catalogue's";
  }
}

} // namespace
} // namespace fp
