/*
 * Checks how a cold room's controller variant is chosen from the selected condensing unit and the
 * room heater, and how that choice is stored and copied. A helper builds a selection holding one
 * unit with the wanted range, supply, compressor power and current; the test then hands it to
 * SelectController with a heater power and reads back the version and the validity flag. A load
 * that no variant covers clears the flag and leaves the version alone, while a selection without a
 * unit ends at the one-phase version. The storage test needs no unit, because it sets the
 * controller's fields directly.
 */
#include "selections/CRoomControllerSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compressors/CCapacityStep.h"
#include "compressors/CCompressor.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CPowerCode.h"
#include "compressors/CompressorTestSupport.h"
#include "model/CDataStorage.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"

namespace fp {
namespace {

using V = TRoomControllerVersion;

const std::string Bare = TColdRoomFamilies::BareRange;

// A condensing-unit selection whose selected unit shows the given compressor power and current.
class ControllerTest : public testing::Test {
protected:
  // The unit refers to its power code by raw pointer, so the fixture owns the codes and keeps them
  // until the test ends. They are held by unique_ptr, so a code's address stays the same when the
  // vector grows with each table row.
  std::unique_ptr<TCCSelection> UnitSelection(const std::string& Range, int Phases, double W, double I) {
    auto unit = std::make_unique<TCondensingUnitModel>();
    unit->SetProductID("Unit");
    unit->Range = Range;
    Codes.push_back(std::make_unique<TPowerCode>());
    Codes.back()->Phases = Phases;
    unit->PowerCode = Codes.back().get();
    auto compressor = std::make_unique<TCompressor>();
    compressor->GetCapacitySteps(TCapacityStepKind::cskMain).Add(Db.Step(test::ConstantSet(W, W)));
    unit->AddCompressor(std::move(compressor));
    TCapacityStepResult* result = unit->CapResult();
    // EXPECT and a null check are used because ASSERT_NE can only stand in a function returning
    // void, and this one returns the selection.
    EXPECT_NE(result, nullptr);
    if (result != nullptr) {
      // These two values are what the table varies, so they are written over the unit's capacity
      // result before the unit becomes a candidate.
      result->W_comp = W;
      result->I_comp = I;
    }
    auto selection = std::make_unique<TCCSelection>(TSelectionKind::skCondensingUnit);
    selection->Candidates().AddCandidate(*unit);
    selection->SetSelectedIdx(0);
    return selection;
  }

  test::TTestDatabase Db;
  std::vector<std::unique_ptr<TPowerCode>> Codes;
};

struct ControllerCase {
  const char* What;
  std::string Range;
  int Phases;
  double W, I, Heater;
  bool Valid;
  V Version;  // for an invalid case: the version it had before, unchanged
};

// Most limits are tried at the limit or just past it, since a value equal to the limit still
// belongs to the smaller variant. For example, a bare single-phase unit at 1501 W is too big for
// cvOnePhase; 1501 W is within 3000 W and 7 A is above 6.3 A, which gives cvLowHPHighA. At 2000 W
// and 10.1 A the current alone leads to high power, and being within 16 A it gives cvHighHPLowA.
TEST_F(ControllerTest, VersionFollowsRangeSupplyPowerCurrentAndHeater) {
  const ControllerCase cases[] = {
      {"three-phase bare unit at the low-power limits, above 6.3 A", Bare, 3, 3000.0, 10.0, 0.0, true, V::cvLowHPHighA},
      {"three-phase bare unit at 6.3 A", Bare, 3, 3000.0, 6.3, 0.0, true, V::cvLowHPLowA},
      {"another range: the heater alone decides, 3000 W is not above it", "Outdoor", 3, 5000.0, 15.0, 3000.0, true,
       V::cvOnePhase},
      {"another range: a unit beyond every bare-range variant, heater up to 3000 W", "Outdoor", 3, 12000.0, 32.0,
       3000.0, true, V::cvOnePhase},
      {"another range: a single-phase unit above 1500 W without a heater", "Outdoor", 1, 2500.0, 14.0, 0.0, true,
       V::cvOnePhase},
      {"another range with a larger heater", "Outdoor", 3, 2000.0, 5.0, 3001.0, true, V::cvLowHPLowA},
      {"single-phase bare unit up to 1500 W", Bare, 1, 1500.0, 7.0, 0.0, true, V::cvOnePhase},
      {"single-phase bare unit above 1500 W", Bare, 1, 1501.0, 7.0, 0.0, true, V::cvLowHPHighA},
      {"the range compares without letter case", "QUELLIX", 3, 1000.0, 3.0, 0.0, true, V::cvLowHPLowA},
      {"the range spelled with its trademark sign is the bare range too", "Quellix\u2122", 1, 1501.0, 7.0, 0.0, true,
       V::cvLowHPHighA},
      {"high power, up to 16 A", Bare, 3, 3001.0, 16.0, 0.0, true, V::cvHighHPLowA},
      {"high power above 16 A", Bare, 3, 4000.0, 16.1, 0.0, true, V::cvHighHPHighA},
      {"a current above 10 A alone makes it high power", Bare, 3, 2000.0, 10.1, 0.0, true, V::cvHighHPLowA},
      {"a heater above 6000 W alone makes it high power", "Outdoor", 3, 1000.0, 3.0, 6001.0, true, V::cvHighHPLowA},
      {"the largest variant: 5500 W, 20 A, 9000 W", Bare, 3, 5500.0, 20.0, 9000.0, true, V::cvHighHPHighA},
      {"compressor power beyond every variant", Bare, 3, 5501.0, 12.0, 0.0, false, V::cvLowHPLowA},
      {"current beyond every variant", Bare, 3, 4000.0, 20.1, 0.0, false, V::cvLowHPLowA},
      {"heater beyond every variant", "Outdoor", 3, 1000.0, 3.0, 9001.0, false, V::cvLowHPLowA},
  };
  for (const ControllerCase& c : cases) {
    SCOPED_TRACE(c.What);
    const auto units = UnitSelection(c.Range, c.Phases, c.W, c.I);
    TRoomControllerSelection controller;
    // A known starting version is needed for the invalid rows, which expect exactly this value to
    // survive the call.
    controller.ControllerVersion = V::cvLowHPLowA;
    controller.SelectController(*units, c.Heater);
    EXPECT_EQ(controller.ValidSelection, c.Valid);
    EXPECT_EQ(controller.ControllerVersion, c.Version) << EnumName(controller.ControllerVersion);
  }
}

TEST_F(ControllerTest, NoSelectedUnitGivesNoController) {
  TCCSelection none(TSelectionKind::skCondensingUnit);
  TRoomControllerSelection controller;
  // Starts as true so that the false expected below has to come from the call.
  controller.ValidSelection = true;
  controller.SelectController(none, 0.0);
  EXPECT_FALSE(controller.ValidSelection);
  EXPECT_EQ(controller.ControllerVersion, V::cvOnePhase);
}

// The version is written by name under ControllerVersion_str, while older files hold a number
// under ControllerVersion; both must load.
TEST(RoomControllerStorageTest, RoundTripCopyAndOlderFiles) {
  TRoomControllerSelection controller;
  controller.SetSelectionName("Controller");
  controller.ControllerVersion = V::cvHighHPLowA;
  controller.ValidSelection = true;
  controller.Warnings.Add("Not for this unit");
  controller.Warnings.Add("Second. With a full stop");

  TDataStorage storage(false, "test");
  controller.SaveToStorage(storage, "Ctrl");
  EXPECT_EQ(storage.ReadString("Ctrl", "ControllerVersion_str", ""), "cvHighHPLowA");
  TRoomControllerSelection read;
  read.LoadFromStorage(storage, "Ctrl");
  EXPECT_EQ(read.SelectionName(), "Controller");
  EXPECT_EQ(read.ControllerVersion, V::cvHighHPLowA);
  EXPECT_FALSE(storage.ValueExists("Ctrl", "ValidSelection")) << "whether it fits is not stored";
  EXPECT_FALSE(read.ValidSelection) << "the room works it out again from its unit";
  EXPECT_EQ(read.Warnings.Items(), controller.Warnings.Items()) << "one text per item, full stops and all";

  // Unlike a stored controller, a copy keeps ValidSelection, because it stands for the same unit
  // and room at the same moment.
  const auto copy = controller.CreateCopy();
  const auto* copied = dynamic_cast<const TRoomControllerSelection*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->SelectionKind(), TSelectionKind::skRoomController);
  EXPECT_EQ(copied->ControllerVersion, V::cvHighHPLowA);
  EXPECT_TRUE(copied->ValidSelection);
  EXPECT_EQ(copied->Warnings.Count(), 2);

  // An older file: the version by number, no warnings.
  TDataStorage older(false, "older");
  // Only the numeric key exists here, so the name is missing and 4 must lead to cvHighHPHighA. The
  // object is reused on purpose: it still holds two warnings from the first load, which gives the
  // check for emptied warnings something to catch.
  older.WriteInteger("Ctrl", "ControllerVersion", 4);
  read.LoadFromStorage(older, "Ctrl");
  EXPECT_EQ(read.ControllerVersion, V::cvHighHPHighA);
  EXPECT_TRUE(read.Warnings.Empty()) << "emptied before reading";
  // With neither key present the version falls back to cvOnePhase instead of keeping the
  // cvHighHPHighA left by the previous load.
  TDataStorage empty(false, "empty");
  read.LoadFromStorage(empty, "Ctrl");
  EXPECT_EQ(read.ControllerVersion, V::cvOnePhase);
}

} // namespace
} // namespace fp
