// What an engineer reads of the catalogue on the German screen: family names, product names that
// are wording, connection sizes and code-number values, each through the catalogue's German
// entries, sizes and counts through their patterns; the stored names stay the catalogue's own.

#include <gtest/gtest.h>

#include <string>

#include "common/TestSupport.h"
#include "model/CConnector.h"
#include "model/CPipe.h"
#include "properties/UCatalogueText.h"
#include "selections/UCommonFunctions.h"
#include "session/CFamilyList.h"
#include "ui/foundation/ShownLanguageSupport.h"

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
  TConnector weld;
  weld.SetProductID("Weld end DN15");
  weld.NS_inch = 0.5;
  TConnector ansi;
  ansi.SetProductID("ANSI weld end 0.5 in");
  ansi.NS_mm = 15.0;
  TPipe pipe;
  pipe.SetProductID("Steel pipe DN25");
  TPipe expander;  // made from a reducer, named after the reducers' family
  expander.SetProductFamily("Steel reducers EN");
  expander.SetProductID("Steel reducers EN 15 x 20");

  const auto shownNames = [&] {
    pipes.FTranslatedName = PipeFittingFunctionToString(pipes.FComponentFunc);
    return std::vector<std::string>{family.DisplayName(), discontinued.DisplayName(), pipes.DisplayName(),
                                    GetConnectorDisplayName(weld), GetConnectorDisplayName(ansi),
                                    GetComponentDisplayName(pipe, false), GetComponentDisplayName(expander, false)};
  };
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Filter driers solid core", "(Sight glasses brass)",
                                                    "Steel pipe DIN-EN SS", "Weld end DN15 (1/2\")",
                                                    "ANSI weld end 0.5 in\" (15)", "Steel pipe DN25",
                                                    "Steel reducers EN 15 x 20"}));
  {
    const test::TShownLanguage shown("de");
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Filtertrockner Vollkern", "(Schaugläser Messing)",
                                                      "Stahlrohr DIN-EN Edelstahl", "Schweißende DN15 (1/2\")",
                                                      "ANSI Schweißende 0.5 in\" (15)", "Stahlrohr DN25",
                                                      "Stahlreduzierstücke EN 15 x 20"}));
  }
  EXPECT_EQ(family.FFamilyName, "Filter driers solid core") << "the stored name stays the catalogue's";
  EXPECT_EQ(weld.ProductID(), "Weld end DN15");
}

} // namespace
} // namespace fp
