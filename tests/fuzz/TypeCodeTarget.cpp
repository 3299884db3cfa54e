// A valve-station type code as it is pasted from an order list or read from a project: it is
// refused (not valid), or it is read into a station that composes into a code of 28 characters,
// one more for each size of three digits, which parses back to the same station and composes to
// itself.

#include <gtest/gtest.h>

#include "FuzzTargets.h"
#include "equations/CTypeCode.h"
#include "model/UCommonTypes.h"

namespace fp::fuzz {

namespace {

// Every field that a code stores.
void ExpectSameStation(const TTypeCode& A, const TTypeCode& B, const std::string& Input) {
  EXPECT_EQ(A.HouseStr(), B.HouseStr()) << Input;
  EXPECT_EQ(A.Size(), B.Size()) << Input;
  EXPECT_EQ(A.NumModules(), B.NumModules()) << Input;
  EXPECT_EQ(A.ConnectionSize(), B.ConnectionSize()) << Input;
  EXPECT_EQ(A.ConnectionType(), B.ConnectionType()) << Input;
  EXPECT_EQ(A.ModuleCodes(), B.ModuleCodes()) << Input;
  EXPECT_EQ(A.SidePorts(), B.SidePorts()) << Input;
  EXPECT_EQ(A.ApplicationCode(), B.ApplicationCode()) << Input;
  EXPECT_EQ(A.Reserved1(), B.Reserved1()) << Input;
}

} // namespace

std::string PrepareTypeCode() { return {}; }

void RunTypeCode(std::string_view Input) {
  TTypeCode code;
  code.SetTypeCode(Input);
  // The short forms the screens show are made from whatever was read, valid or not.
  static_cast<void>(code.ShortCode() + code.HouseCode() + code.HouseName() + code.ConnCode() +
                    code.BaseTypeString());
  if (!code.ValidTypeCode())
    return;
  const std::string input = "code \"" + Printable(Input) + "\"";

  const std::string composed = code.TypeCode();
  const std::size_t length = 28U + (code.Size() >= 100 ? 1U : 0U) + (code.ConnectionSize() >= 100 ? 1U : 0U);
  EXPECT_EQ(composed.size(), length) << input << " composes to \"" << Printable(composed) << "\"";
  TTypeCode again;
  again.SetTypeCode(composed);
  ASSERT_TRUE(again.ValidTypeCode()) << input << " composes to \"" << Printable(composed)
                                     << "\", which does not parse";
  ExpectSameStation(code, again, input);
  EXPECT_EQ(again.TypeCode(), composed) << input;

  // The side ports and application code the modules give make a code that parses too.
  again.UpdateAppCodeAndSideports(TLineType::ltLiquidLine);
  TTypeCode derived;
  derived.SetTypeCode(again.TypeCode());
  EXPECT_TRUE(derived.ValidTypeCode()) << input << " with derived application code \""
                                       << Printable(again.TypeCode()) << "\"";
}

std::vector<TSeed> TypeCodeSeeds() {
  // Codes of the test catalogues and of every house kind: three- and four-character houses, four
  // and six positions, the large house coded "3", the connection letters and application codes.
  const char* codes[] = {
      "QVZ-20-6-25SSXFEEXOXMASX65XX", "QVZ-20-6-25SSXFEG1OXMASX65XX", "QVZ-25-6-32DSXFEEXCXRASX63XX",
      "QVZ-25-4-32DSXFEEXSXXXXX49XX", "QVZ-15-4-15ASXF7EHBXXXXX28XX", "QVZW20-4-32DSXFEEXSXXXXX4AXX",
      "QVZ-50-4-50KSXF1G1RBXXXX2NXX", "QVZ-65-3-65FSXBXIXSXXXXX2JXX", "QVZ-20-4-20ZSXD1EXSXXXXX42AX",
      "QVZ-40-6-40XSXFEEXCXW1RA6FXX", "QVZ-20-6-25SSXFEEXOXMASX6ZXX",
  };
  std::vector<TSeed> seeds;
  for (const char* code : codes)
    seeds.push_back({code, code});
  return seeds;
}

} // namespace fp::fuzz
