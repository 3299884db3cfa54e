/*
 * Checks which result columns a selection grid gets, in which order and under which captions. A
 * selection leads to a component function, the function to a handler key, and the handler fills
 * the grid list with those of its columns that are both applicable and visible. Handlers keep
 * their column state between calls: Enabled is worked out anew from flags of the system, line and
 * selection, while visibility and sort order belong to the user and travel through a storage. Line
 * calculations and valve stations take another path, where the products or modules contribute the
 * leading columns.
 */
#include "session/CResultColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ResultColumnsTestSupport.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/UCatalogueLists.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CQVZValve.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/CPipe.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCSelection.h"

namespace fp {
namespace {

using K = TResultColumnKind;

// The definitions behind the items of a list, in grid order.
std::vector<K> Kinds(const TSelectionGridItemList& List) {
  std::vector<K> kinds;
  for (const auto& item : List)
    kinds.push_back(item->ResultColumn()->AddFunction());
  return kinds;
}

// Looks at the items made for the grid, so a column that is hidden or not applicable counts as
// absent even though its handler still holds it.
bool Has(const TSelectionGridItemList& List, K Kind) {
  const std::vector<K> kinds = Kinds(List);
  return std::find(kinds.begin(), kinds.end(), Kind) != kinds.end();
}

// A catalogue of its own with usage records of the families the tests name, and the catalogue
// of result columns over it.
class ResultColumnsTest : public test::TWithStandardConverters {
protected:
  // Records a family together with the function codes its products have. ComponentFunctionForGrid
  // is handed this record, found by family name, so a test must call this before it sets up the
  // grid for that family.
  void Usage(const std::string& Family, std::initializer_list<int> Functions) {
    auto usage = std::make_unique<TComponentUsage>();
    usage->ProductFamily = Family;
    for (int code : Functions)
      usage->ComponentFunctions.Add(static_cast<TACComponentFunction>(code));
    Catalogue.ComponentUsage().Add(Family, std::move(usage));
  }

  // A line selection of one system and line type with one position of that kind and family.
  std::unique_ptr<TACSelectionLine> Line(TSystemType System, TLineType LineType, TACComponentSelectionType Type,
                                         const std::string& Family = "") {
    // The line gets exactly one position, so 0 is its one valid item index in the set-up calls.
    // The family goes in through the selection info, and an empty or unrecorded family leaves the
    // choice of function to the selection type alone.
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skSingleComponent);
    line->OperatingConditions().SystemType = System;
    line->Line().SetLineType(LineType);
    auto position = std::make_unique<TACComponentSelection>(nullptr, Type);
    TACLineComponentSelectionInfo info;
    info.ProductFamily = Family;
    position->SetSelectionInfo(info);
    line->Add(std::move(position));
    return line;
  }

  // Must stay declared before Columns: members are built in order of declaration, and Columns is
  // handed the address of this catalogue. Destruction runs the other way round, so the catalogue
  // also outlives the handlers that point to it.
  TPerformanceDB Catalogue;
  TColumnHandlerList Columns{&Catalogue};
};

TEST_F(ResultColumnsTest, CatalogueHoldsTheHandlersSortedByKey) {
  const std::vector<std::string> expected{
      "BurnoutFilter",         "CheckValve",          "CondensingUnit",          "CondensingUnitColdRoom",
      "Compressor",            "ConstantPressure",    "ControlValve_Electronic", "ControlValve_Manual",
      "ControlValve_Mechanical", "ControlValve_Servo", "ExpansionElectronic",     "ExpansionFloat",
      "ExpansionManual",       "ExpansionThermostatic", "FilterDrier",           "FilterStrainer",
      "InternalHX",            "MultiEjector",        "Piping",                  "SightGlass",
      "SimpleKv",              "SolenoidValve_Direct", "SolenoidValve_Servo",    "StopValve",
      "TCGasBypass",           "TCHighPressure",      "WaterValve"};
  std::vector<std::string> keys;
  for (int i = 0; i < Columns.Count(); ++i)
    keys.push_back(Columns[i].SelectionType());
  // The literal above is not quite in key order: it names CondensingUnit before Compressor, while
  // "Com" sorts before "Con". Sorting a copy with CompareText gives the order without regard to
  // case that the handler list has to keep, so a new key can be added to the literal at any place.
  std::vector<std::string> sorted = expected;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& A, const auto& B) { return CompareText(A, B) < 0; });
  EXPECT_EQ(keys, sorted);
  EXPECT_EQ(Columns.Count(), 27);
  EXPECT_EQ(Columns.IndexOf("filterdrier"), Columns.IndexOf("FilterDrier")) << "keys are found without regard to case";
  EXPECT_EQ(Columns.FindHandler("NoSuchKey"), nullptr);
  // With 27 handlers the last valid index is 26, so 27 is the first one that must throw.
  // FindHandler, by contrast, answers an unknown key with null.
  EXPECT_THROW(Columns[27], EListError);
}

TEST_F(ResultColumnsTest, HandlersHoldTheirColumnsInTableOrder) {
  struct TCase {
    const char* Key;
    std::vector<K> Columns;
    std::vector<int> IDs;
  };
  // IDs need not equal the positions in the table. In ExpansionFloat the mass flows and the
  // capacities share the IDs 1 and 2, so the expansion load at index 5 has the ID 3. WaterValve
  // starts at 1. Stored settings are keyed by the ID, so renumbering a column would detach it from
  // what users have saved.
  const TCase cases[] = {
      {"SimpleKv", {K::rcNS, K::rcDP, K::rcDTSat, K::rcVelocityIn, K::rcMaxWorkingPressure}, {0, 1, 2, 3, 4}},
      {"ExpansionFloat",
       {K::rcNS, K::rcMaxMassFlow, K::rcMinMassFlow, K::rcMaxCapacity, K::rcMinCapacity, K::rcExpansionLoad, K::rcDP,
        K::rcVelocityIn, K::rcMaxWorkingPressure, K::rcVelocityOut},
       {0, 1, 2, 1, 2, 3, 4, 5, 6, 7}},
      {"WaterValve", {K::rcKvFullyOpen, K::rcVolumeFlow, K::rcDP, K::rcOpeningDegree}, {1, 2, 3, 4}},
      {"CondensingUnitColdRoom",
       {K::rcRefrigerant, K::rcCooling, K::rcTe, K::rcTc, K::rcCOPCooling, K::rcTotalPower, K::rcTotalCurrent,
        K::rcFrequency, K::rcPowerSupply, K::rcCodeNumbers},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const TCase& c : cases) {
    const TResultColumnList& list = Columns.FindHandler(c.Key)->ResultColumns();
    std::vector<K> kinds;
    std::vector<int> ids;
    for (const auto& column : list) {
      kinds.push_back(column->AddFunction());
      ids.push_back(column->ColumnID());
    }
    EXPECT_EQ(kinds, c.Columns) << c.Key;
    EXPECT_EQ(ids, c.IDs) << c.Key;
  }
  const TResultColumnList& coldRoom = Columns.FindHandler("CondensingUnitColdRoom")->ResultColumns();
  // The cold room is the case where ID and default position differ: the first column has the ID 0
  // and the position 1. The storage key is built from the ID, hence SO_0 and not SO_1.
  EXPECT_EQ(coldRoom[0].DefaultSortOrder(), 1) << "the cold room's positions are the IDs plus one";
  EXPECT_EQ(coldRoom[0].SortOrderKey(), "SO_0") << "stored under its ID";

  // A new column: never positioned, visible as its default says.
  const TResultColumn& velocityOut = Columns.FindHandler("Piping")->ResultColumns()[5];
  EXPECT_EQ(velocityOut.AddFunction(), K::rcVelocityOut);
  EXPECT_EQ(velocityOut.SortOrder(), -1);
  EXPECT_EQ(velocityOut.TempIndex(), -1);
  EXPECT_TRUE(velocityOut.Visible());
  const TResultColumn& charge = Columns.FindHandler("Piping")->ResultColumns()[9];
  EXPECT_EQ(charge.AddFunction(), K::rcCharge);
  EXPECT_FALSE(charge.Visible());
  EXPECT_FALSE(charge.DefaultVisible());
}

TEST_F(ResultColumnsTest, ColumnsOfAHandlerAreToldApartByName) {
  // The manage-columns dialog lists a handler's columns by name; only the alternatives that share
  // an ID (never shown together) may share a name.
  for (int h = 0; h < Columns.Count(); ++h) {
    const TColumnHandler& handler = Columns[h];
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& column : handler.ResultColumns()) {
      // A fresh list for each column makes list[0] the item just added. The item is made because
      // the caption comes from it, and a null refrigerant is enough here since the names are
      // merely compared within one handler.
      TSelectionGridItemList list;
      AddColumnDefinition(column->AddFunction(), list, nullptr);
      const std::string name = list[0].OnlyName();
      for (const auto& [otherName, otherID] : seen)
        if (otherName == name) {
          EXPECT_EQ(otherID, column->ColumnID()) << handler.SelectionType() << ": two columns named " << name;
        }
      seen.emplace_back(name, column->ColumnID());
    }
  }
}

TEST_F(ResultColumnsTest, ComponentFunctionPicksTheHandler) {
  Usage("Servo and manual", {301, 303});
  Usage("Solenoids", {101, 103});
  Usage("Direct solenoid", {102});
  struct TCase {
    const char* Family;
    TACComponentSelectionType Type;
    int Function;
    const char* Key;
  };
  using T = TACComponentSelectionType;
  // A family with several functions does not simply yield its lowest one: 301 and 303 give 303,
  // and 101 and 103 give 103, so the servo handler is taken. A family without a record falls back
  // to a fixed code for the selection type, such as 300 for a control valve, which again leads to
  // ControlValve_Servo. The code 6000 has an empty key and therefore no columns.
  const TCase cases[] = {
      {"Servo and manual", T::stControlValve, 303, "ControlValve_Servo"},
      {"Solenoids", T::stSolenoidValve, 103, "SolenoidValve_Servo"},
      {"Direct solenoid", T::stSolenoidValve, 102, "SolenoidValve_Direct"},
      {"Unknown family", T::stControlValve, 300, "ControlValve_Servo"},
      {"Unknown family", T::stCheckValve, 200, "CheckValve"},
      {"", T::stConstantDP, 0, "SimpleKv"},
      {"", T::stExpansionFloat, 405, "ExpansionFloat"},
      {"", T::stPiping, 2100, "Piping"},
      {"", T::stCstOutletPressure, 1602, "ConstantPressure"},
      {"", T::stEjector, 4300, "MultiEjector"},
      {"", T::stWaterValve, 6000, ""},
  };
  for (const TCase& c : cases) {
    const TACComponentFunction function = ComponentFunctionForGrid(Catalogue.ComponentUsage().Find(c.Family), c.Type);
    EXPECT_EQ(function, c.Function) << c.Family << " " << EnumName(c.Type);
    EXPECT_EQ(ColumnHandlerKeyOfFunction(function), c.Key) << c.Function;

    auto line = Line(TSystemType::stDry, TLineType::ltLiquidLine, c.Type, c.Family);
    TSelectionGridItemList list;
    Columns.SetupSelectionGridItems(list, *line, 0);
    EXPECT_EQ(list.ComponentFunction(), c.Function);
    if (*c.Key == '\0') {
      EXPECT_TRUE(list.Empty()) << "a function without columns leaves the list empty";
      EXPECT_EQ(list.ColumnHandler(), nullptr);
    } else {
      // The assertion ends the test when no handler was found, as the next check dereferences the
      // pointer.
      ASSERT_NE(list.ColumnHandler(), nullptr) << c.Key;
      EXPECT_EQ(list.ColumnHandler()->SelectionType(), c.Key);
    }
  }
}

TEST_F(ResultColumnsTest, TranscriticalHighPressureLinesShowNoSaturationDrop) {
  struct TCase {
    TSystemType System;
    TLineType LineType;
    bool DTSat;
  };
  // Both the system and the line type decide. ltTCDischargeLine loses the saturation drop in a
  // transcritical system and keeps it in a dry one, and the transcritical suction line keeps it
  // too. The maximum working pressure depends on the system alone, so it is expected in all six
  // transcritical cases.
  const TCase cases[] = {
      {TSystemType::stTranscritical, TLineType::ltTCDischargeLine, false},
      {TSystemType::stTranscritical, TLineType::ltTCGascoolerOutLine, false},
      {TSystemType::stTranscritical, TLineType::ltTCIntHPValveInLine, false},
      {TSystemType::stTranscritical, TLineType::ltTCReceiverInLine, false},
      {TSystemType::stTranscritical, TLineType::ltTCIntHPValveOutLine, false},
      {TSystemType::stTranscritical, TLineType::ltTCSuctionLineMT, true},
      {TSystemType::stDry, TLineType::ltTCDischargeLine, true},
      {TSystemType::stDry, TLineType::ltDischargeLine, true},
  };
  for (const TCase& c : cases) {
    auto line = Line(c.System, c.LineType, TACComponentSelectionType::stStopValve);
    TSelectionGridItemList list;
    Columns.SetupSelectionGridItems(list, *line, 0);
    EXPECT_EQ(Has(list, K::rcDTSat), c.DTSat) << EnumName(c.System) << " " << EnumName(c.LineType);
    EXPECT_EQ(Has(list, K::rcMaxWorkingPressure), c.System == TSystemType::stTranscritical);
    // The set-up leaves its verdict on the handler's own columns, which the next set-up with the
    // same handler overwrites. That is why the state is read inside the loop, before the following
    // case runs.
    const TResultColumnList& columns = list.ColumnHandler()->ResultColumns();
    for (const auto& column : columns) {
      if (column->AddFunction() == K::rcDTSat) {
        EXPECT_EQ(column->Enabled(), c.DTSat) << "Enabled follows the validator";
      }
    }
  }
}

TEST_F(ResultColumnsTest, FloatValveShowsMassFlowsInHotGasDefrostLines) {
  struct TCase {
    TSystemType System;
    TLineType LineType;
    bool MassFlows;
    bool Capacities;
  };
  // The two hot gas defrost lines show flows and the pumped liquid feed line shows capacities. The
  // transcritical liquid line shows neither pair, so the two groups are alternatives without one
  // of them always being present.
  const TCase cases[] = {
      {TSystemType::stPumpDefrost, TLineType::ltHGDefrostLine, true, false},
      {TSystemType::stPumpDefrost, TLineType::ltHGDefrostDrainLine, true, false},
      {TSystemType::stPump, TLineType::ltLiquidFeedLine, false, true},
      {TSystemType::stTranscritical, TLineType::ltTCLiquidLineMT, false, false},
  };
  for (const TCase& c : cases) {
    auto line = Line(c.System, c.LineType, TACComponentSelectionType::stExpansionFloat);
    TSelectionGridItemList list;
    Columns.SetupSelectionGridItems(list, *line, 0);
    EXPECT_EQ(Has(list, K::rcMaxMassFlow) && Has(list, K::rcMinMassFlow), c.MassFlows) << EnumName(c.LineType);
    EXPECT_EQ(Has(list, K::rcMaxCapacity) && Has(list, K::rcMinCapacity), c.Capacities) << EnumName(c.LineType);
  }
}

TEST_F(ResultColumnsTest, DryingCaptionsTakeTheLinesRefrigerantRecord) {
  // No record for the line's R134a: the default reference temperatures.
  auto line = Line(TSystemType::stDry, TLineType::ltLiquidLine, TACComponentSelectionType::stFilterDrier);
  TSelectionGridItemList list;
  Columns.SetupSelectionGridItems(list, *line, 0);
  std::vector<std::string> names;
  for (const auto& item : list)
    if (item->ResultColumn()->AddFunction() == K::rcDryingCapacity1 ||
        item->ResultColumn()->AddFunction() == K::rcDryingCapacity2)
      names.push_back(item->OnlyName());
  EXPECT_EQ(names, (std::vector<std::string>{"Drying capacity at 24.0 °C", "Drying capacity at 52.0 °C"}));
  // Without a record for the refrigerant the handler list holds no refrigerant either, and the
  // captions above carry the defaults of 24.0 and 52.0 °C.
  EXPECT_EQ(Columns.VTRefrigerant(), nullptr);

  auto record = std::make_shared<TVarnoltRefrigerant>("R134a");
  // The record holds kelvin and the caption shows degrees Celsius: 298.15 - 273.15 = 25.0, which
  // replaces the default of 24.0.
  record->SetTMaxPPMWater1(298.15);
  record->SetTMaxPPMWater2(323.15);
  Catalogue.VarnoltRefrigerants().Add(record);
  // The same list and line are set up again after the record was added. The captions change, so
  // the refrigerant is looked up at every set-up and not remembered from the first one.
  Columns.SetupSelectionGridItems(list, *line, 0);
  names.clear();
  for (const auto& item : list)
    if (item->ResultColumn()->AddFunction() == K::rcDryingCapacity1) {
      names.push_back(item->OnlyName());
      names.push_back(item->Hint());
      ASSERT_NE(item->VTRefrigerant(), nullptr);
      EXPECT_EQ(item->VTRefrigerant()->RNumber(), "R134a");
      EXPECT_NE(item->VTRefrigerant().get(), record.get()) << "the item keeps a copy of its own";
    }
  EXPECT_EQ(names, (std::vector<std::string>{"Drying capacity at 25.0 °C", "Drying capacity at 25.0 °C in kg refrigerant [kg]"}));
}

TEST_F(ResultColumnsTest, SettingsGoToOneSectionPerHandler) {
  TColumnHandler& drier = *Columns.FindHandler("FilterDrier");
  TResultColumn& drying1 = drier.ResultColumns()[5];
  ASSERT_EQ(drying1.AddFunction(), K::rcDryingCapacity1);
  drying1.SetVisible(false);
  // Sorting is what gives a column its stored position. The drying column at index 5 goes from -1
  // to 5 here, while SimpleKv is not sorted in this test and is therefore saved with -1.
  drier.SortColumns();

  TDataStorage storage(false, "1.0.0.0");
  Columns.SaveToStorage(storage);
  // The default -9 is a value that no column would write, so a missing key could not pass for a
  // stored position. The visibility check below likewise passes the opposite of the expected value
  // as its default.
  EXPECT_EQ(storage.ReadInteger("FilterDrier", "SO_5", -9), 5);
  EXPECT_FALSE(storage.ReadBool("FilterDrier", "VI_5", true));
  EXPECT_EQ(storage.ReadInteger("SimpleKv", "SO_1", -9), -1) << "never shown: written as -1";

  TColumnHandlerList again(&Catalogue);
  again.LoadFromStorage(storage);
  const TResultColumn& read = again.FindHandler("FilterDrier")->ResultColumns()[5];
  EXPECT_EQ(read.SortOrder(), 5);
  EXPECT_FALSE(read.Visible());

  TDataStorage empty(false, "1.0.0.0");
  TColumnHandlerList defaults(&Catalogue);
  defaults.LoadFromStorage(empty);
  EXPECT_TRUE(defaults.FindHandler("FilterDrier")->ResultColumns()[5].Visible()) << "missing keys keep the defaults";
}

TEST_F(ResultColumnsTest, AlternativeColumnsSharingAnIDKeepTheirOwnSettings) {
  TColumnHandler& electronic = *Columns.FindHandler("ExpansionElectronic");
  // Indices 1 and 3 are two alternatives with the ID 1. The first in the table keeps the plain
  // keys SO_1 and VI_1, and the second gets the suffix _2, so that saving one cannot overwrite the
  // other.
  TResultColumn& maxFlow = electronic.ResultColumns()[1];
  TResultColumn& maxCapacity = electronic.ResultColumns()[3];
  ASSERT_EQ(maxFlow.AddFunction(), K::rcMaxMassFlow);
  ASSERT_EQ(maxCapacity.AddFunction(), K::rcMaxCapacity);
  EXPECT_EQ(maxFlow.SortOrderKey(), "SO_1");
  EXPECT_EQ(maxFlow.VisibleKey(), "VI_1");
  EXPECT_EQ(maxCapacity.SortOrderKey(), "SO_1_2");
  EXPECT_EQ(maxCapacity.VisibleKey(), "VI_1_2");

  maxFlow.SetVisible(false);
  TDataStorage storage(false, "1.0.0.0");
  Columns.SaveToStorage(storage);
  TColumnHandlerList again(&Catalogue);
  again.LoadFromStorage(storage);
  const TResultColumnList& read = again.FindHandler("ExpansionElectronic")->ResultColumns();
  EXPECT_FALSE(read[1].Visible());
  EXPECT_TRUE(read[3].Visible()) << "hiding the mass flow leaves the capacity shown";

  // A file of an older build holds one value for both.
  TDataStorage old(false, "1.0.0.0");
  // Only the plain keys are written. The capacity at index 3 finds no SO_1_2 or VI_1_2 and takes
  // over SO_1 and VI_1, so both alternatives come back with position 7 and hidden. Without this
  // fallback a column the user had hidden would reappear.
  old.WriteInteger("ExpansionElectronic", "SO_1", 7);
  old.WriteBool("ExpansionElectronic", "VI_1", false);
  TColumnHandlerList fromOld(&Catalogue);
  fromOld.LoadFromStorage(old);
  const TResultColumnList& oldRead = fromOld.FindHandler("ExpansionElectronic")->ResultColumns();
  for (int index : {1, 3}) {
    EXPECT_EQ(oldRead[index].SortOrder(), 7);
    EXPECT_FALSE(oldRead[index].Visible());
  }
}

TEST_F(ResultColumnsTest, SortingTurnsChosenPositionsIntoSortOrders) {
  TColumnHandler& kv = *Columns.FindHandler("SimpleKv");
  TResultColumnList& list = kv.ResultColumns();
  // First sort: the default positions 0..4.
  kv.SortColumns();
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list[i].SortOrder(), i);
    EXPECT_EQ(list[i].DefaultSortOrder(), i);
  }
  // The user drags the velocity (position 3) in front of the pressure drop (position 1).
  list[3].SetTempIndex(1);
  // The three indices are set on the list as it stands before the sort: velocity 3 to 1, pressure
  // drop 1 to 2, saturation drop 2 to 3. The nominal size and the working pressure keep -1 as
  // temporary index and so stay at 0 and 4. Set every column that has to move, or two of them
  // would claim the same place.
  list[1].SetTempIndex(2);
  list[2].SetTempIndex(3);
  kv.SortColumns();
  std::vector<K> order;
  for (const auto& column : list) {
    order.push_back(column->AddFunction());
    // The sort uses up the temporary indices. If one were left over, the next sort would apply the
    // old drag again.
    EXPECT_EQ(column->TempIndex(), -1);
  }
  EXPECT_EQ(order, (std::vector<K>{K::rcNS, K::rcVelocityIn, K::rcDP, K::rcDTSat, K::rcMaxWorkingPressure}));

  // A hidden column keeps its position and comes back there.
  list[1].SetVisible(false);
  TSelectionGridItemList items;
  // The list was really reordered, so index 1 is now the velocity, which has just been hidden. The
  // working pressure is missing for another reason: it does not apply to a dry system. Three items
  // remain of five, and four once the velocity is shown again.
  kv.SetupColumns(items, LineItemColumnFlags(TSystemType::stDry, TLineType::ltLiquidLine));
  EXPECT_EQ(Kinds(items), (std::vector<K>{K::rcNS, K::rcDP, K::rcDTSat}));
  EXPECT_EQ(list[1].ColumnName(), "Velocity, in") << "named also while hidden";
  list[1].SetVisible(true);
  kv.SetupColumns(items, LineItemColumnFlags(TSystemType::stDry, TLineType::ltLiquidLine));
  EXPECT_EQ(Kinds(items), (std::vector<K>{K::rcNS, K::rcVelocityIn, K::rcDP, K::rcDTSat}));
  EXPECT_EQ(items.ColumnHandler(), &kv);

  // The dialog's Default.
  list[1].SetVisible(false);
  // Restoring brings back the visibility as well as the table order, so the velocity returns to
  // index 3 and is shown.
  kv.RestoreDefaults();
  order.clear();
  for (const auto& column : list) {
    order.push_back(column->AddFunction());
    EXPECT_EQ(column->Visible(), column->DefaultVisible());
  }
  EXPECT_EQ(order, (std::vector<K>{K::rcNS, K::rcDP, K::rcDTSat, K::rcVelocityIn, K::rcMaxWorkingPressure}));
}

TEST_F(ResultColumnsTest, UpdateColumnsEnablesWithoutMakingItems) {
  TColumnHandler& compressor = *Columns.FindHandler("Compressor");
  // The third flag is the economizer. Setting it enables 21 columns and empty flags enable 15, the
  // difference being the six economizer columns. Visibility plays no part in this count.
  compressor.UpdateColumns(TColumnFlags{false, false, true, false});
  int enabled = 0;
  for (const auto& column : compressor.ResultColumns())
    enabled += column->Enabled() ? 1 : 0;
  EXPECT_EQ(enabled, 21);
  compressor.UpdateColumns(TColumnFlags{});
  enabled = 0;
  for (const auto& column : compressor.ResultColumns())
    enabled += column->Enabled() ? 1 : 0;
  EXPECT_EQ(enabled, 15) << "the six economizer columns apply only with an economizer";

  TCCSelection selection(TSelectionKind::skCompressor);
  const TColumnFlags flags = SelectionColumnFlags(selection, -1);
  EXPECT_FALSE(flags.Economizer) << "no candidate with an economizer";
  // Enables the economizer columns again before the selection is asked. Column 15 would otherwise
  // still be disabled from the call with empty flags, and the check below could not tell whether
  // the selection's flags had any effect.
  compressor.UpdateColumns(TColumnFlags{false, false, true, false});
  compressor.UpdateColumns(selection, -1);
  EXPECT_FALSE(compressor.ResultColumns()[15].Enabled()) << "the selection's flags";

  TColumnHandler& stop = *Columns.FindHandler("StopValve");
  auto discharge = Line(TSystemType::stTranscritical, TLineType::ltTCDischargeLine, TACComponentSelectionType::stStopValve);
  // This overload works out the flags from the line and its item 0. For a transcritical discharge
  // line exactly two stop valve columns are turned off, the saturation drop and the outlet dew
  // point.
  stop.UpdateColumns(*discharge, 0);
  for (const auto& column : stop.ResultColumns())
    EXPECT_EQ(column->Enabled(), column->AddFunction() != K::rcDTSat && column->AddFunction() != K::rcTDewOut)
        << EnumName(column->AddFunction());
  TSelectionGridItemList list;
  Columns.SetupSelectionGridItems(list, selection, -1);
  EXPECT_EQ(list.Count(), 14) << "15 applicable columns, the isentropic efficiency hidden";
  EXPECT_FALSE(Has(list, K::rcTIntermediate));
}

TEST_F(ResultColumnsTest, KindsWithoutColumnsLeaveTheListEmpty) {
  TCCSelection units(TSelectionKind::skCondensingUnit);
  TSelectionGridItemList list;
  // One list serves all the calls in this test. Each set-up has to empty it first, or the twelve
  // condensing unit columns would still be there when the safety valve line is expected to give
  // none.
  Columns.SetupSelectionGridItems(list, units, -1);
  EXPECT_EQ(list.ColumnHandler()->SelectionType(), "CondensingUnit");
  EXPECT_EQ(list.Count(), 12);

  TACSelectionLine safety(TSelectionKind::skSafetyValve);
  Columns.SetupSelectionGridItems(list, safety, -1);
  EXPECT_TRUE(list.Empty());

  // The kind passed in and the kind of the selection disagree here: units holds condensing units,
  // so the cold room set-up adds nothing. With a real cold room selection below it gives the ten
  // columns of CondensingUnitColdRoom.
  Columns.SetupSelectionGridItems(list, TSelectionKind::skColdRoom, units);
  EXPECT_TRUE(list.Empty()) << "the cold-room set-up answers only cold rooms";
  TACSelectionLine coldRoom(TSelectionKind::skColdRoom);
  Columns.SetupSelectionGridItems(list, TSelectionKind::skColdRoom, coldRoom);
  EXPECT_EQ(list.Count(), 10);

  auto line = Line(TSystemType::stDry, TLineType::ltLiquidLine, TACComponentSelectionType::stStopValve);
  // The line has one position, so the index 5 is out of range. The result is an empty list and not
  // an exception.
  Columns.SetupSelectionGridItems(list, *line, 5);
  EXPECT_TRUE(list.Empty()) << "a line item that does not exist";
}

TEST_F(ResultColumnsTest, LineCalculationColumnsFollowTheLinesProducts) {
  TACSelectionLine line(TSelectionKind::skLineCalculation);
  line.OperatingConditions().SystemType = TSystemType::stDry;
  line.Line().SetLineType(TLineType::ltLiquidLine);
  TSelectionGridItemList list;
  // A line calculation has no handler of its own, so ColumnHandler stays null, and a caller must
  // check it before use. The six columns found here are the common ones that appear even without a
  // product.
  Columns.SetupSelectionGridItems(list, line, -1);
  std::vector<std::string> names;
  for (const auto& item : list)
    names.push_back(item->OnlyName());
  EXPECT_EQ(names, (std::vector<std::string>{"DP", "DT_sat", "Velocity, in", "Valve state", "Connection", "Result"}))
      << "an empty line";
  EXPECT_EQ(list.ColumnHandler(), nullptr);

  auto pipe = std::make_unique<TPipe>();
  pipe->SetComponentFunction(3100);
  auto valve = std::make_unique<TDirectOperatedControlValve>();
  valve->SetFunctionCode("0301");
  valve->SetComponentFunction(300);
  std::vector<std::unique_ptr<TACComponent>> products;
  products.push_back(std::move(pipe));
  products.push_back(std::move(valve));
  for (auto& product : products) {
    auto position = std::make_unique<TACComponentSelection>();
    position->SelectionList().Add(std::move(product));
    // The product counts through the selected entry of its position, so the index is set after the
    // product has been added to the selection list.
    position->SetSelectedIdx(0);
    line.Add(std::move(position));
  }
  // The pipe adds length and angle, and the manual valve adds opening degree and turns. These four
  // go in front of the six common columns, in the order of the products in the line.
  Columns.SetupSelectionGridItems(list, line, -1);
  names.clear();
  for (const auto& item : list)
    names.push_back(item->OnlyName());
  EXPECT_EQ(names, (std::vector<std::string>{"Length", "Angle", "Opening degree", "Turns", "DP", "DT_sat",
                                             "Velocity, in", "Valve state", "Connection", "Result"}));
}

TEST_F(ResultColumnsTest, ValveStationColumnsFollowItsModules) {
  TModuleList modules;
  TSelectionGridItemList list;
  // No modules are present yet, so the columns come from the arguments alone. With true the list
  // starts with the two capacities and the load, which makes units[0] the unit of the maximum
  // capacity.
  Columns.SetupSelectionGridItemsQVZ(list, modules, true, TSystemType::stTranscritical);
  std::vector<std::string> names;
  std::vector<std::string> units;
  for (const auto& item : list) {
    names.push_back(item->OnlyName());
    units.push_back(item->OnlyUnit());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Max. capacity", "Min. capacity", "Load", "DP", "DT_sat", "Velocity, in",
                                             "Velocity, out", "Valve state", "Result"}));
  EXPECT_EQ(units[0], "kg/h") << "the capacities of a transcritical station as mass flows";

  auto manual = std::make_unique<TDirectOperatedControlValve>();
  manual->SetFunctionCode("0301");
  manual->SetComponentFunction(300);
  modules.Add(std::move(manual));
  // With false the capacities and the load are gone, and the valve module, now owned by the list,
  // puts opening degree and turns in front. A station also shows the outlet velocity, which a line
  // calculation does not.
  Columns.SetupSelectionGridItemsQVZ(list, modules, false, TSystemType::stDry);
  names.clear();
  for (const auto& item : list)
    names.push_back(item->OnlyName());
  EXPECT_EQ(names, (std::vector<std::string>{"Opening degree", "Turns", "DP", "DT_sat", "Velocity, in", "Velocity, out",
                                             "Valve state", "Result"}));
}

} // namespace
} // namespace fp
