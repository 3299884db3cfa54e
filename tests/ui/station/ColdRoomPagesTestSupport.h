#pragma once
// Helpers of the cold-room page tests: the standard converters over a unit controller of their
// own (SI units, point as decimal separator) and a commercial cold room built in the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "model/COperatingConditions.h"
#include "properties/UText.h"
#include "selections/CColdRoom.h"
#include "selections/CCommercialColdRoom.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/station/URoomGridRows.h"
#include "units/CUnitController.h"

namespace fp::test {

class TWithColdRoom : public ::testing::Test {
protected:
  TWithColdRoom() {
    ProgramFormatSettings() = TFormatSettings::Invariant();
    CreateStandardUnitSet(Units.UnitFamilies(), 0)->ApplyToFamiles(Units.UnitFamilies());
    CreateStandardConverters(Units);
    Room().T_room = 275.15;
    Room().AirExchangeRate = 3.0049;
    Room().DoorOpeningDefined = false;
  }
  ~TWithColdRoom() override { ResetStandardConverters(); }

  TColdRoom& Room() { return ColdRoom.ColdRoom(); }

  // The row with Caption (the first one, or the one after the section After), if any.
  static std::optional<TRoomGridRow> Find(const TRoomGridRows& Rows, const std::string& Caption,
                                          const std::string& After = "") {
    auto from = Rows.begin();
    if (!After.empty())
      from = std::find_if(Rows.begin(), Rows.end(), [&](const TRoomGridRow& R) { return R.Caption == After; });
    const auto it = std::find_if(from, Rows.end(), [&](const TRoomGridRow& R) { return R.Caption == Caption; });
    if (it == Rows.end())
      return std::nullopt;
    return *it;
  }

  TUnitController Units;
  TCommercialColdRoom ColdRoom;
};

} // namespace fp::test
