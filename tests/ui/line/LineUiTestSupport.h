#pragma once
// Helpers of the line-screen tests: the standard converters over a unit controller of their own
// ("International" units, point as decimal separator), a result-column catalogue, and a
// single-component line whose one position holds solenoid valves of 10, 16 and 22 mm built in
// the test, without a calculation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equations/CSolenoidValve.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/line/ULineScreenServices.h"
#include "units/CUnitController.h"

namespace fp::test {

class TWithLineColumns : public ::testing::Test {
protected:
  TWithLineColumns() : FServices(Services()) {
    ProgramFormatSettings() = TFormatSettings::Invariant();
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
    CreateStandardConverters(Units);
  }
  ~TWithLineColumns() override {
    ResetStandardConverters();
    ProgramFormatSettings() = TFormatSettings::Invariant();
  }

  TLineScreenServices Services() {
    TLineScreenServices services;
    services.ResultColumns = &Columns;
    return services;
  }

  // A solenoid valve of nominal size Ns (mm).
  static std::unique_ptr<TSolenoidValve> Valve(const std::string& ID, double Ns) {
    auto valve = std::make_unique<TSolenoidValve>();
    valve->SetProductID(ID);
    valve->SetProductFamily("Solenoid valves brass");
    valve->SetFunctionCode("0100");
    valve->SetComponentFunction(100);
    valve->SetNS_mm_1(Ns);
    valve->SetKv_100(Ns / 5.0);
    return valve;
  }
  // Replaces the candidates of the line's position with valves of these names, in this order,
  // recommending the one at Recommended (as a recalculation of the line does).
  void Candidates(const std::vector<std::string>& IDs, int Recommended) {
    TACComponentSelection& position = Line.Items(0);
    position.SelectionList().Clear();
    for (const std::string& id : IDs)
      position.SelectionList().Add(Valve(id, std::stod(id.substr(3))));
    position.SetRecommendedIdx(Recommended);
    position.SetSelectedIdx(Recommended);
  }
  void MakeLine() {
    auto position = std::make_unique<TACComponentSelection>(nullptr, TACComponentSelectionType::stSolenoidValve);
    TACLineComponentSelectionInfo info;
    info.ProductFamily = "Solenoid valves brass";
    info.ComponentFunction = 100;
    position->SetSelectionInfo(info);
    Line.Add(std::move(position));
    Line.SingleComponentSelection = true;
    Line.SingleComponentSelectionType = TACComponentSelectionType::stSolenoidValve;
    Candidates({"SV 10", "SV 16", "SV 22"}, 1);
  }

  TUnitController Units;
  TColumnHandlerList Columns;
  TScopedLineScreenServices FServices;
  TACSelectionLine Line{TSelectionKind::skSingleComponent};
};

} // namespace fp::test
