/*
 * Checks power codes: the voltage text they build, the used flags set through a DLLP number, the
 * lookups by that number, and what survives storing and copying. Lists take ownership of the codes
 * handed to them, and the tests compare addresses to see that a lookup returns the held object
 * itself. The last test covers the separate DLLP values, whose text is built from 50 Hz, 60 Hz and
 * DC limits.
 */
#include "compressors/CPowerCode.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

std::unique_ptr<TPowerCode> Code(int Frequency, std::vector<int> DLLPs) {
  auto code = std::make_unique<TPowerCode>();
  code->Frequency = Frequency;
  code->DLLPList = std::move(DLLPs);
  return code;
}

TEST(PowerCodeTest, Texts) {
  struct TCase {
    int Frequency, Min, Max, DualVoltage, Phases;
    bool Dual;
    const char* Text;
  };
  // The first two cases differ only in Frequency: at 0 both the phases and the star are left out,
  // although Phases is 3 and Dual is set. A maximum of 0 gives a single voltage instead of a
  // range, and a nonzero DualVoltage follows in brackets.
  for (const TCase& c : {TCase{50, 400, 0, 0, 3, true, "400 V 3 ph*"}, TCase{0, 400, 0, 0, 3, true, "400 V"},
                         TCase{50, 220, 240, 0, 1, false, "220 - 240 V 1 ph"}, TCase{0, 24, 0, 0, 0, false, "24 V"},
                         TCase{60, 380, 415, 220, 3, false, "380 - 415 V (220 V) 3 ph"}}) {
    TPowerCode code;
    code.Frequency = c.Frequency;
    code.MinVoltage = c.Min;
    code.MaxVoltage = c.Max;
    code.DualVoltage = c.DualVoltage;
    code.Phases = c.Phases;
    code.Dual = c.Dual;
    EXPECT_EQ(code.StringRepresentation(), c.Text);
    // The text is kept from the first call, so a later change of a field doesn't show; all fields
    // must be set before it.
    code.MinVoltage = 1;
    EXPECT_EQ(code.StringRepresentation(), c.Text) << "built once";
  }
}

TEST(PowerCodeTest, UsedFlagsAndLookUps) {
  TPowerCodeList list;
  TPowerCode& a = list[list.Add(Code(50, {13}))];
  TPowerCode& b = list[list.Add(Code(60, {13, 14}))];
  // Every code listing 13 is marked, whatever its frequency; the frequency only selects which one
  // is returned, here the 60 Hz code.
  EXPECT_EQ(list.SetUsedByCompressor(13, 60), &b);
  EXPECT_TRUE(a.UsedByCompressors);
  EXPECT_TRUE(b.UsedByCompressors);
  EXPECT_FALSE(a.UsedByCondUnits);

  TPowerCodeList other;
  other.Add(Code(50, {13}));
  other.Add(Code(60, {13, 14}));
  // No code runs at 55 Hz, so the result is null, yet both codes are still marked.
  EXPECT_EQ(other.SetUsedByCondUnit(13, 55), nullptr);
  EXPECT_TRUE(other[0].UsedByCondUnits);
  EXPECT_TRUE(other[1].UsedByCondUnits);

  // The value -7 is no valid index, so it shows whether a call wrote to the variable. A miss
  // leaves listIdx alone but sets codeIdx to -1.
  int listIdx = -7, codeIdx = -7;
  EXPECT_TRUE(list.DLLPExists(14, listIdx, codeIdx));
  EXPECT_EQ(listIdx, 1);
  EXPECT_EQ(codeIdx, 1);
  listIdx = -7;
  EXPECT_FALSE(list.DLLPExists(15, listIdx, codeIdx));
  EXPECT_EQ(listIdx, -7);
  EXPECT_EQ(codeIdx, -1);
  EXPECT_EQ(list.PowerCodeFromDLLP(14), &b);
  EXPECT_EQ(list.PowerCodeFromDLLP(99), nullptr);
}

TEST(PowerCodeTest, StorageAndCopies) {
  TPowerCodeList list;
  list.Add(Code(60, {13, 14}));
  list[0].Dual = true;
  list[0].MinVoltage = 380;
  list[0].UsedByCompressors = true;
  list[0].StringRepresentation();
  TDataStorage storage(false, "test");
  list.SaveToStorage(storage, "P", "PC_");
  TPowerCodeList back;
  back.LoadFromStorage(storage, "P", "PC_");
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back[0].DLLPList, (std::vector<int>{13, 14}));
  EXPECT_EQ(back[0].Frequency, 60);
  EXPECT_TRUE(back[0].Dual);
  EXPECT_FALSE(back[0].UsedByCompressors);

  TPowerCode defaults;
  defaults.MinVoltage = 1;
  // Nothing is stored under this section, so loading puts the defaults in place and overwrites the
  // 1 set before.
  defaults.LoadFromStorage(storage, "empty", "");
  EXPECT_EQ(defaults.Frequency, 50);
  EXPECT_EQ(defaults.MinVoltage, 230);
  EXPECT_EQ(defaults.Phases, 3);

  TPowerCodeList copy;
  copy.Assign(list);
  EXPECT_FALSE(copy[0].UsedByCompressors);
  EXPECT_EQ(copy[0].MinVoltage, 380);
}

TEST(DLLPValueTest, Texts) {
  TDLLPValueList list;
  auto both = std::make_unique<TDLLPValue>();
  both->DLLP = 7;
  both->f50 = both->f60 = true;
  // Equal limits are written as one number, 230 V; the differing 60 Hz limits below give 220-240
  // V.
  both->UNL_50 = both->UNH_50 = 230;
  both->UNL_60 = 220;
  both->UNH_60 = 240;
  both->Phase = 1;
  list.Add(std::move(both));
  auto dc = std::make_unique<TDLLPValue>();
  dc->DLLP = 20;
  dc->UNL_DC = 12;
  dc->UNH_DC = 24;
  list.Add(std::move(dc));
  auto sixty = std::make_unique<TDLLPValue>();
  sixty->DLLP = 30;
  sixty->f60 = true;
  sixty->UNL_60 = sixty->UNH_60 = 460;
  sixty->Phase = 3;
  list.Add(std::move(sixty));
  EXPECT_EQ(list.PowerCodeToStr(7), "230 V 50 Hz. 220-240 V 60 Hz. 1 ph");
  EXPECT_EQ(list.PowerCodeToStr(20), "12-24 V DC");
  EXPECT_EQ(list.PowerCodeToStr(30), "460 V 60 Hz. 3 ph");
  EXPECT_EQ(list.PowerCodeToStr(99), "");
}

} // namespace
} // namespace fp::test
