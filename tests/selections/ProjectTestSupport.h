#pragma once
// A project as engineers keep them: one selection of every kind a project file can hold, made on
// the sample catalogues of the program folder; what the screens do with each after opening (the
// recalculation); and what a sound opening is: a file is refused whole with its reason and leaves
// the project cleared, or it loads into selections that recalculate to numbers and recorded
// errors and save into a file the next opening takes back unchanged. Shared by the project tests
// and the fuzzing of the project loader; faults are reported through GoogleTest's assertions.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "catalogue/CDefaultSelectionValues.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "common/TestSupport.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCapacityStep.h"
#include "equations/CInternalHX.h"
#include "equations/CQVZValve.h"
#include "equations/CSVLossElement.h"
#include "equations/CSafetyValve.h"
#include "equations/CWaterValve.h"
#include "equations/ProjectOpening.h"
#include "equations/ULineComponentClasses.h"
#include "model/CDataStorage.h"
#include "model/CLine.h"
#include "model/COperatingConditions.h"
#include "model/LineTestSupport.h"
#include "model/UModelSettings.h"
#include "model/UUserInteraction.h"
#include "properties/CAserepEquations.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "selections/CACSelectionLine.h"
#include "selections/CACSelectionSafetyValve.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CELSelection.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CIndustrialValveStation.h"
#include "selections/CRoomControllerSelection.h"
#include "selections/FakeSelectionContext.h"
#include "selections/SubSystemTestSupport.h"

namespace fp::test {

// ---- the sample catalogues ----

// Loads the program folder's sample line-component catalogue into the process-wide catalogue
// (linked as start-up links it) and its compressor database into CCDB. Empty when ready, else
// why the sample cannot be used here.
inline std::string LoadSampleCatalogues(TCCPerformanceDB& CCDB) {
  const std::filesystem::path folder = ProgramFolder();
  if (!std::filesystem::exists(folder / AserepLibraryFileName))
    return "no property library in the program folder " + folder.string();
  for (const char* name : {"PerformanceDB.db3", "CCPerformanceDB.db3"})
    if (!std::filesystem::exists(folder / name))
      return "the build has not written " + (folder / name).string();
  SetProgramFolder(folder.string());
  ModelSettings().EjectorDataFolder = (folder / "EjectorData").string();
  ResetPerformanceDB();
  if (!TPerformanceDBSQLiteLoader().LoadPerformanceDB((folder / "PerformanceDB.db3").string()))
    return "the sample catalogue does not load";
  GetPerformanceDB().SortOutConnections();
  GetPerformanceDB().ConnectQVZ();
  GetPerformanceDB().PrepareEjectorData(true);
  InstallPerformanceDBProviders();
  if (!CCDB.LoadCCPerformanceDB((folder / "CCPerformanceDB.db3").string()))
    return "the sample compressor database does not load";
  return {};
}

// The first family of the sample under the function code that may carry the refrigerant.
inline std::string SampleFamily(int Code, const std::string& Refrigerant) {
  const TDBProductFamilyList* families = GetPerformanceDB().FamiliesInFuncCodeList(Code);
  if (families == nullptr)
    return {};
  for (const auto& family : *families) {
    const TComponentUsage* usage = GetPerformanceDB().GetCompUsageInfo(family->FamilyName(), Code);
    if (usage != nullptr) {
      const auto found = usage->RefUsage.find(Refrigerant);
      if (found == usage->RefUsage.end() || found->second == TRefrigerantUsage::ruNotAllowed)
        continue;
    }
    return family->FamilyName();
  }
  return {};
}

// ---- one selection of every kind ----

struct TSampleWorld {
  const TDefaultSelectionValues& Defaults;
  const TCCPerformanceDB& CCDB;
};

// A 10 kW R134a cold room: -10 degC evaporating, 40 degC condensing (dew), 8 K superheat in the
// evaporator and 3 K in the suction line, 2 K and 1 K subcooling.
inline TOperatingConditions& R134aColdRoomConditions(TOperatingConditions& c) {
  c.SystemType = TSystemType::stDry;
  c.SetRefrigerant("R134a");
  c.EvapOpCond().SetTe(ZeroCelsius - 10.0);
  c.EvapOpCond().DT_sh_evap = 8.0;
  c.EvapOpCond().DT_sh_suc = 3.0;
  c.CondOpCond().SetTcReference(TTcReference::tcrDew);
  c.CondOpCond().SetTc(ZeroCelsius + 40.0);
  c.CondOpCond().DT_sc_cond = 2.0;
  c.CondOpCond().DT_sc_liq = 1.0;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = 10000.0;
  return c;
}

// A line selection of that kind for the line type on the conditions.
inline std::unique_ptr<TACSelectionLine> LineSelection(TSelectionKind Kind, const std::string& Name, TLineType LineType,
                                                       TOperatingConditions& (*Conditions)(TOperatingConditions&)) {
  auto line = std::make_unique<TACSelectionLine>(Kind);
  line->SetSelectionName(Name);
  TOperatingConditions c;
  line->AssignOpCond(LineType, Conditions(c));
  return line;
}

// Places the first sample family of the function code that carries the line's refrigerant, as the
// screens place a dropped family; true when a product was placed.
inline bool Place(TACSelectionLine& Line, const TSampleWorld& World, int Code, double AdditionalData1 = 0.0) {
  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  info.ProductFamily = SampleFamily(Code, Line.OperatingConditions().Refrigerant());
  info.ComponentFunction = static_cast<TACComponentFunction>(Code);
  info.AdditionalData1 = AdditionalData1;
  const int placed =
      Line.SelectComponentIntoLine(info, ComponentFunctionToSelectionType(Code), World.Defaults, -1, TComponentConnection(),
                                   false, false, 0.0, ModelSettings().LineSelectionCriteria);
  EXPECT_GE(placed, 0) << "no product of \"" << info.ProductFamily << "\" (" << Code << ") placed in " << Line.SelectionName();
  return placed >= 0;
}

inline std::unique_ptr<TFrostplannerSelection> SingleComponentSelection(const TSampleWorld& World) {
  auto line = LineSelection(TSelectionKind::skSingleComponent, "Solenoid valve", TLineType::ltLiquidLine,
                            &R134aColdRoomConditions);
  line->SingleComponentSelection = true;
  line->SingleComponentSelectionType = TACComponentSelectionType::stSolenoidValve;
  Place(*line, World, 100);
  return line;
}

// The liquid line of the cold room: 10 m of copper tube, its bends, a filter drier, a sight glass
// and the solenoid valve.
inline std::unique_ptr<TFrostplannerSelection> LiquidLineSelection(const TSampleWorld& World) {
  auto line = LineSelection(TSelectionKind::skLineCalculation, "Liquid line", TLineType::ltLiquidLine,
                            &R134aColdRoomConditions);
  Place(*line, World, 3100, 10.0);
  Place(*line, World, 3202);
  Place(*line, World, 1200);
  Place(*line, World, 1100);
  Place(*line, World, 100);
  return line;
}

// The evaporator of the ammonia freezer: a pump-circulated plant's evaporator of 50 kW.
inline TOperatingConditions& AmmoniaFreezerConditions(TOperatingConditions& c) {
  AmmoniaPumpEvaporator(c).OneStage().Capacity = 50000.0;
  return c;
}

// The hot-gas defrost line of the freezer with the sample's predefined hot-gas station.
inline std::unique_ptr<TFrostplannerSelection> ValveStationLineSelection(const TSampleWorld& World) {
  auto line = LineSelection(TSelectionKind::skQVZ, "Hot gas station", TLineType::ltHGDefrostLine,
                            &AmmoniaFreezerConditions);
  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  info.ProductFamily = "QVZ-20-4-25DSXFXEXSXXXXX49XX";
  info.ComponentFunction = TQVZValve::StationFunction;
  EXPECT_GE(line->SelectQVZValveIntoLine(nullptr, false, info, World.Defaults, -1, TComponentConnection(), false, false, 0.0,
                                         ModelSettings().LineSelectionCriteria),
            0);
  return line;
}

// The condenser's water valve: 10 kW into water from 30 to 35 degC.
inline std::unique_ptr<TFrostplannerSelection> WaterValveSelection(const TSampleWorld&) {
  auto line = LineSelection(TSelectionKind::skWaterValve, "Condenser water", TLineType::ltNone, &R134aColdRoomConditions);
  line->SingleComponentSelection = true;
  line->SingleComponentSelectionType = TACComponentSelectionType::stWaterValve;
  const TWaterValveSelectionInfo info{SampleFamily(6000, "R134a"), 6000, 10000.0, 998.0, 4186.0, 303.15, 308.15, 0.5e5};
  EXPECT_TRUE(line->SelectWaterValve(info));
  return line;
}

// The receiver's relief: the sample's first safety valve set to 16 bar, 400 kg/h to discharge.
inline std::unique_ptr<TFrostplannerSelection> SafetyValveSelection(const TSampleWorld&) {
  auto line = LineSelection(TSelectionKind::skSafetyValve, "Receiver relief", TLineType::ltNone, &R134aColdRoomConditions);
  line->SingleComponentSelection = true;
  line->SingleComponentSelectionType = TACComponentSelectionType::stSafetyValve;
  auto valve = std::make_unique<TACSelectionSafetyValve>();
  const TACProductList* products = GetPerformanceDB().Components(5000, SampleFamily(5000, "R134a"));
  EXPECT_TRUE(products != nullptr && products->Count() > 0) << "the sample holds safety valves";
  if (products != nullptr && products->Count() > 0)
    valve->Assign(*products->Items(0));
  valve->SelectionName = "Receiver";
  valve->SetP_set(16.0);
  valve->SetM_dot_min(400.0);
  valve->SetT_inlet(45.0);
  line->SelectionSafetyValves().Add(std::move(valve));
  line->SelectionSafetyValves().SetRefrigerant("R134a");
  return line;
}

inline std::unique_ptr<TFrostplannerSelection> InternalHXSelection(const TSampleWorld&) {
  auto line = LineSelection(TSelectionKind::skInternalHX, "Suction gas heat exchanger", TLineType::ltSuctionLine,
                            &R134aColdRoomConditions);
  line->SingleComponentSelection = true;
  line->SingleComponentSelectionType = TACComponentSelectionType::stInternalHX;
  EXPECT_TRUE(line->SelectInternalHX(SampleFamily(4000, "R134a")));
  return line;
}

// R404A at -10 degC evaporating and 40 degC condensing (dew), 10 K superheat, 32 degC ambient.
inline TOperatingConditions& R404AConditions(TOperatingConditions& c) {
  c.SystemType = TSystemType::stDry;
  c.SetRefrigerant("R404A");
  c.EvapOpCond().SetTe(ZeroCelsius - 10.0);
  c.EvapOpCond().DT_sh_evap = 10.0;
  c.EvapOpCond().DT_sh_suc = 0.0;
  c.CondOpCond().SetTcReference(TTcReference::tcrDew);
  c.CondOpCond().SetTc(ZeroCelsius + 40.0);
  c.CondOpCond().Tamb = ZeroCelsius + 32.0;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = 8000.0;
  return c;
}

// What the compressor screens do when a compressor selection is shown: the candidates of the
// database under the selection's filter, ranked, with the user's product selected again.
inline void RateCompressorSelection(TCCSelection& Selection, const TCCPerformanceDB& CCDB) {
  const std::string selected =
      Selection.Selected() != nullptr ? Selection.Selected()->UniqueSelectionID() : Selection.SelectedComponentID();
  Selection.UpdateValidModels(CCDB);
  Selection.SelectModel();
  Selection.SetSelectedComponent(selected);
}

inline std::unique_ptr<TFrostplannerSelection> CompressorSelection(TSelectionKind Kind, const std::string& Name,
                                                                   const TSampleWorld& World) {
  auto selection = std::make_unique<TCCSelection>(Kind);
  selection->SetSelectionName(Name);
  R404AConditions(selection->OperatingConditions());
  RateCompressorSelection(*selection, World.CCDB);
  selection->SetSelectedIdx(selection->RecommendedIdx());  // the user takes the recommendation
  EXPECT_NE(selection->Selected(), nullptr) << Name << ": the sample offers a product";
  return selection;
}

inline std::unique_ptr<TFrostplannerSelection> ElectronicControlsSelection(const TSampleWorld&) {
  auto selection = std::make_unique<TELSelection>(TSelectionKind::skElectronicControl);
  selection->SetSelectionName("Controls");
  selection->TableID = 3;
  for (const auto& [code, quantity, product] : {std::tuple{"EC-100-1", 2, "Room controller RC 10"},
                                                std::tuple{"EC-200-4", 1, "Display DP 2"}}) {
    auto entry = std::make_unique<TSingleELSelection>();
    entry->CodeNumber = code;
    entry->Quantity = quantity;
    entry->FamilyID = 7;
    entry->ProductID = product;
    entry->ProductFamily = "Room controllers";
    selection->Selections.Add(std::move(entry));
  }
  return selection;
}

// The valves of the freezer's evaporator on DIN-EN butt weld.
inline std::unique_ptr<TFrostplannerSelection> EvaporatorValveStationSelection(const TSampleWorld&) {
  auto station = std::make_unique<TIndustrialValveStation>();
  station->SetSelectionName("Evaporator E1");
  TOperatingConditions c;
  station->AssignOpCond(AmmoniaFreezerConditions(c));
  station->SetRefrigerant("R717");
  station->SystemType = TSystemType::stPump;
  station->SubSysConnectionCode().Assign(TConnectionCodeHolder(2001, "Butt weld DIN"));
  station->EvapApplType = TEvapApplType::eatNoPipe;
  station->UpdateLines();
  EXPECT_EQ(station->SubSystem().Count(), 4);
  return station;
}

// A 4 kW chill room for dairy products in R404A on copper solder: the unit from the bare range,
// else from the outdoor range; its controller and its two lines.
inline std::unique_ptr<TFrostplannerSelection> ColdRoomSelection(const TSampleWorld& World) {
  auto room = std::make_unique<TCommercialColdRoom>();
  room->SetSelectionName("Dairy room");
  ChillRoomConditions(*room);
  room->SearchQe = 4000.0;
  room->PriorityRange().Add(TColdRoomFamilies::BareRange);
  room->PriorityRange().Add("Outdoor");
  room->UpdateLines(World.CCDB);
  EXPECT_TRUE(room->ValidSelection) << "the sample offers the room a unit";
  EXPECT_EQ(room->SubSystem().Count(), 2);
  return room;
}

// A 10 m copper suction line as a list entry of that kind.
inline std::unique_ptr<TFrostplannerSelection> SuctionLineOfKind(TSelectionKind Kind, const std::string& Name,
                                                                  const TSampleWorld& World) {
  auto line = LineSelection(Kind, Name, TLineType::ltSuctionLine, &R134aColdRoomConditions);
  Place(*line, World, 3100, 10.0);
  return line;
}

struct TKindBuilder {
  TSelectionKind Kind;
  std::function<std::unique_ptr<TFrostplannerSelection>(const TSampleWorld&)> Make;
};

// One selection of every kind whose class this program registers. A kind whose class registers
// later joins the project by its line here; until then a registered class without a line joins
// with the contents its constructor gives (EveryKindProject).
inline const std::vector<TKindBuilder>& KindBuilders() {
  static const std::vector<TKindBuilder> builders{
      {TSelectionKind::skSingleComponent, &SingleComponentSelection},
      {TSelectionKind::skLineCalculation, &LiquidLineSelection},
      {TSelectionKind::skQVZ, &ValveStationLineSelection},
      {TSelectionKind::skWaterValve, &WaterValveSelection},
      {TSelectionKind::skSafetyValve, &SafetyValveSelection},
      {TSelectionKind::skInternalHX, &InternalHXSelection},
      {TSelectionKind::skCompressor,
       [](const TSampleWorld& W) { return CompressorSelection(TSelectionKind::skCompressor, "Compressor", W); }},
      {TSelectionKind::skCondensingUnit,
       [](const TSampleWorld& W) { return CompressorSelection(TSelectionKind::skCondensingUnit, "Condensing unit", W); }},
      {TSelectionKind::skElectronicControl, &ElectronicControlsSelection},
      {TSelectionKind::skIndEvapValveStation, &EvaporatorValveStationSelection},
      {TSelectionKind::skColdRoom, &ColdRoomSelection},
      {TSelectionKind::skMultiLineGraph,
       [](const TSampleWorld& W) { return SuctionLineOfKind(TSelectionKind::skMultiLineGraph, "Line graph", W); }},
      {TSelectionKind::skRoomController,
       [](const TSampleWorld& W) { return SuctionLineOfKind(TSelectionKind::skRoomController, "Controller entry", W); }},
      {TSelectionKind::skRoomDetails,
       [](const TSampleWorld& W) { return SuctionLineOfKind(TSelectionKind::skRoomDetails, "Details entry", W); }},
  };
  return builders;
}

// The kinds whose class this program registers.
inline std::vector<TSelectionKind> RegisteredKinds() {
  std::vector<TSelectionKind> kinds;
  for (std::size_t i = 0; i < EnumCount<TSelectionKind>(); ++i) {
    const auto kind = static_cast<TSelectionKind>(i);
    if (SelectionClassRegistered(SelectionKindClassName(kind)))
      kinds.push_back(kind);
  }
  return kinds;
}

// A project holding one selection of every registered kind, each recalculated as its screen
// shows it.
inline void RecalculateSelection(TFrostplannerSelection& Selection, const TCCPerformanceDB& CCDB);

inline void EveryKindProject(TFrostplannerProject& Project, const TSampleWorld& World) {
  Project.Projectname = "Freezer store Nordhafen";
  Project.Comments = "Every kind of selection\nsecond line";
  Project.CreatedBy = "A. Kältetechnik";
  for (TSelectionKind kind : RegisteredKinds()) {
    std::unique_ptr<TFrostplannerSelection> selection;
    for (const TKindBuilder& builder : KindBuilders())
      if (builder.Kind == kind)
        selection = builder.Make(World);
    if (!selection) {
      selection = CreateSelectionOfKind(kind);
      selection->SetSelectionName(EnumName(kind));
      TOperatingConditions c;
      selection->AssignOpCond(R134aColdRoomConditions(c));
    }
    RecalculateSelection(*selection, World.CCDB);
    Project.AddSelection(std::move(selection));
  }
}

// ---- recalculation and figures ----

// What the water-valve and heat-exchanger screens do with a stored product: the family is
// selected again, and the stored product is chosen among the new candidates, or appended as the
// chosen last candidate when the family no longer offers it.
inline void SelectStoredAgain(TACSelection& Holder, const std::function<void()>& SelectFamily) {
  std::unique_ptr<TACComponent> stored;
  if (Holder.Selected() != nullptr)
    stored = CopyAs<TACComponent>(*Holder.Selected());
  SelectFamily();
  if (!stored)
    return;
  const int found = Holder.SelectionList().IndexOfProductID(stored->ProductID());
  if (found >= 0) {
    Holder.SetSelectedIdx(found);
    return;
  }
  Holder.SetSelectedIdx(Holder.SelectionList().Add(std::move(stored)));
}

// What the screen of the selection does when it is shown after opening; nested selections (the
// lines of a valve station or cold room) each as their own screen does.
inline void RecalculateSelection(TFrostplannerSelection& Selection, const TCCPerformanceDB& CCDB) {
  if (auto* line = dynamic_cast<TACSelectionLine*>(&Selection)) {
    switch (line->SingleComponentSelectionType) {
    case TACComponentSelectionType::stWaterValve: {
      TACWaterValveSelection& holder = line->WaterValveSelection();
      SelectStoredAgain(holder, [&] { holder.SelectWaterValve(TWaterValveSelectionInfo(holder.SelectionInfo())); });
      break;
    }
    case TACComponentSelectionType::stSafetyValve:
      for (int i = 0; i < line->SelectionSafetyValves().Count(); ++i)
        line->SelectionSafetyValves().Items(i).CalculateSafetyValve(0.0);
      break;
    case TACComponentSelectionType::stInternalHX: {
      TACInternalHXSelection& holder = line->InternalHXSelection();
      const std::string family = holder.Selected() != nullptr ? holder.Selected()->ProductFamily() : "";
      SelectStoredAgain(holder, [&] { line->SelectInternalHX(family); });
      break;
    }
    default:
      line->ReCalculate(true);
      break;
    }
  } else if (auto* compressor = dynamic_cast<TCCSelection*>(&Selection)) {
    RateCompressorSelection(*compressor, CCDB);
  } else if (auto* room = dynamic_cast<TCommercialColdRoom*>(&Selection)) {
    RateCompressorSelection(room->CCSelection(), CCDB);
  }
  for (int i = 0; i < Selection.SubSystem().Count(); ++i)
    RecalculateSelection(Selection.SubSystem().Items(i), CCDB);
}

// The figures the screens show of a selection that are not those of a line: the water valve,
// the relief cases, the heat exchanger, the selected compressor or unit.
inline std::vector<std::pair<std::string, double>> SelectionFigures(const TFrostplannerSelection& Selection) {
  std::vector<std::pair<std::string, double>> figures;
  if (const auto* line = dynamic_cast<const TACSelectionLine*>(&Selection)) {
    if (const auto* valve = dynamic_cast<const TWaterValve*>(line->WaterValveSelection().Selected()))
      figures.insert(figures.end(), {{"water DP", valve->DP()}, {"water m_dot", valve->m_dot()}, {"water V_dot", valve->V_dot()}});
    for (int i = 0; i < line->SelectionSafetyValves().Count(); ++i) {
      const TSafetyValve& v = line->SelectionSafetyValves().Items(i);
      figures.insert(figures.end(), {{"relief P_rel", v.P_rel()},
                                     {"relief m_dot_safety", v.m_dot_safety()},
                                     {"relief A_flow", v.A_flow()},
                                     {"relief DP_in", v.DP_in()},
                                     {"relief DP_out", v.DP_out()}});
    }
    if (const auto* exchanger = dynamic_cast<const TInternalHX*>(line->InternalHXSelection().Selected()))
      figures.emplace_back("IHX Q", exchanger->Q_ihx());
  } else if (const auto* compressor = dynamic_cast<const TCCSelection*>(&Selection)) {
    if (const TCCComponent* product = compressor->Selected())
      if (const TCapacityStepResult* r = product->CapResult())
        figures.insert(figures.end(), {{"Qe", r->Qe}, {"Qc", r->Qc}, {"W_comp", r->W_comp}, {"m_comp", r->m_comp}, {"COP", r->COP}});
  } else if (const auto* room = dynamic_cast<const TCommercialColdRoom*>(&Selection)) {
    figures = SelectionFigures(room->CCSelection());
    figures.emplace_back("controller version", static_cast<double>(Ord(room->ControllerSelection().ControllerVersion)));
  }
  return figures;
}

// Every figure of the two selections (and of their nested selections) is the same number.
inline void ExpectSameFigures(TFrostplannerSelection& A, TFrostplannerSelection& B) {
  SCOPED_TRACE(A.SelectionName());
  EXPECT_EQ(B.SelectionKind(), A.SelectionKind());
  EXPECT_EQ(B.SelectionName(), A.SelectionName());
  EXPECT_EQ(typeid(B), typeid(A));
  if (auto* a = dynamic_cast<TACSelectionLine*>(&A)) {
    auto* b = dynamic_cast<TACSelectionLine*>(&B);
    ASSERT_NE(b, nullptr);
    ExpectSameResults(a->Line(), b->Line());
    EXPECT_EQ(b->CalcErrors, a->CalcErrors);
  }
  if (auto* a = dynamic_cast<TCCSelection*>(&A)) {
    auto* b = dynamic_cast<TCCSelection*>(&B);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->Selected() != nullptr, a->Selected() != nullptr);
    if (a->Selected() != nullptr) {
      EXPECT_EQ(b->Selected()->UniqueSelectionID(), a->Selected()->UniqueSelectionID());
    }
  }
  const auto figuresA = SelectionFigures(A);
  const auto figuresB = SelectionFigures(B);
  ASSERT_EQ(figuresB.size(), figuresA.size());
  for (std::size_t i = 0; i < figuresA.size(); ++i)
    EXPECT_EQ(figuresB[i].second, figuresA[i].second) << figuresA[i].first;
  ASSERT_EQ(B.SubSystem().Count(), A.SubSystem().Count());
  for (int i = 0; i < A.SubSystem().Count(); ++i)
    ExpectSameFigures(A.SubSystem().Items(i), B.SubSystem().Items(i));
}

// Every figure a screen shows of the selection is a number or the marker of a missing result.
inline void ExpectNumbersOrRecordedErrors(TFrostplannerSelection& Selection) {
  SCOPED_TRACE(Selection.SelectionName());
  if (auto* line = dynamic_cast<TACSelectionLine*>(&Selection))
    ExpectNumbersOrRecordedErrors(line->Line());
  for (const auto& [name, value] : SelectionFigures(Selection))
    ExpectFigure(value, name);
  for (int i = 0; i < Selection.SubSystem().Count(); ++i)
    ExpectNumbersOrRecordedErrors(Selection.SubSystem().Items(i));
}

// ---- files ----

// The storage content of a project file without the moment of saving.
inline std::string ContentWithoutSavingDate(const std::string& FileName) {
  TDataStorage storage(FileName, false, "");
  storage.DeleteKey("Project", "LastSavedDate");
  return storage.SaveToBytes();
}

// The sections and keys whose stored values differ between two storages, for failure messages.
inline std::string DifferingStorageKeys(std::string_view A, std::string_view B) {
  TDataStorage a(false, "");
  TDataStorage b(false, "");
  if (!a.LoadFromBytes(A) || !b.LoadFromBytes(B))
    return "(unreadable)";
  auto unique = [] {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(TDuplicates::dupIgnore);
    return list;
  };
  TStringList sections = unique();
  a.ReadSections(sections);
  b.ReadSections(sections);
  std::string differing;
  for (const std::string& section : sections) {
    TStringList keys = unique();
    a.ReadSection(section, keys);
    b.ReadSection(section, keys);
    for (const std::string& key : keys) {
      const TItem* x = a.FindValue(section, key);
      const TItem* y = b.FindValue(section, key);
      if (x != nullptr && y != nullptr && x->ItemType == y->ItemType && x->Value == y->Value &&
          x->StringValue == y->StringValue)
        continue;
      differing += " " + section + "/" + key;
      if (x == nullptr || y == nullptr)
        differing += x == nullptr ? " (new)" : " (gone)";
      else if (x->ItemType == TItemType::itString)
        differing += " (" + x->StringValue + " -> " + y->StringValue + ")";
      else if (x->ItemType == TItemType::itInteger)
        differing += " (" + std::to_string(a.ReadInteger(section, key, 0)) + " -> " +
                     std::to_string(b.ReadInteger(section, key, 0)) + ")";
      else if (x->ItemType == TItemType::itDouble)
        differing += " (" + std::to_string(a.ReadDouble(section, key, 0.0)) + " -> " +
                     std::to_string(b.ReadDouble(section, key, 0.0)) + ")";
    }
  }
  return differing.empty() ? " (the order of sections or keys)" : differing;
}

// What opening the project file must give: a refusal that says why and leaves the project
// cleared, or selections that recalculate to numbers and recorded errors and save into a file
// that opens again to the same figures and saves to the same content. A file whose checksum
// does not match is opened as far as it can be read, as the user may choose to. Returns the
// refusal, empty when the project loaded. Scratch is a folder for the files it writes.
inline std::string ExpectProjectRefusedOrSound(const std::string& FileName, const std::string& Scratch,
                                               const TCCPerformanceDB& CCDB) {
  TFrostplannerProject project;
  project.Projectname = "open before";
  try {
    project.LoadFromFile(FileName, true);
  } catch (const EDataStorageError& error) {
    EXPECT_NE(std::string(error.what()), "") << "a refusal says why";
    EXPECT_EQ(project.SelectionCount(), 0) << "a refused file leaves the project cleared";
    EXPECT_EQ(project.Projectname, "");
    return error.what();
  } catch (const EConvertError& error) {
    EXPECT_EQ(project.SelectionCount(), 0) << "a refused file leaves the project cleared";
    return error.what();
  }
  const TStringList loadErrors = project.LoadErrors();
  for (int i = 0; i < project.SelectionCount(); ++i) {
    EXPECT_EQ(project.GetSelection(i).SelectionID, i) << "identifiers are the tab positions";
    try {
      RecalculateSelection(project.GetSelection(i), CCDB);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the recalculation of " << project.GetSelection(i).SelectionName() << " raised: " << error.what();
      return {};
    }
    ExpectNumbersOrRecordedErrors(project.GetSelection(i));
  }

  const std::string saved = (std::filesystem::path(Scratch) / "saved.fqprj").string();
  const std::string savedAgain = (std::filesystem::path(Scratch) / "saved-again.fqprj").string();
  project.SaveToFile(saved, {});
  TFrostplannerProject reopened;
  try {
    reopened.LoadFromFile(saved);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the saved project is refused: " << error.what();
    return {};
  }
  // What could not be read is kept as it was or left out, and reported again; nothing new is.
  EXPECT_LE(reopened.LoadErrors().Count(), loadErrors.Count()) << "the saved project loads with new errors";
  EXPECT_EQ(reopened.SelectionCount(), project.SelectionCount());
  if (reopened.SelectionCount() != project.SelectionCount())
    return {};
  for (int i = 0; i < reopened.SelectionCount(); ++i) {
    RecalculateSelection(reopened.GetSelection(i), CCDB);
    ExpectSameFigures(project.GetSelection(i), reopened.GetSelection(i));
  }
  reopened.SaveToFile(savedAgain, {});
  const std::string first = ContentWithoutSavingDate(saved);
  const std::string second = ContentWithoutSavingDate(savedAgain);
  EXPECT_TRUE(first == second) << "saving again changes" << DifferingStorageKeys(first, second);
  return {};
}

// Nobody reads what opening tells the user (the load errors of damaged files): every question
// gets its safe answer.
class TQuietUser final : public IUserInteraction {
public:
  void Notify(TMessageKind, const std::string&, const std::string&) override {}
  bool Ask(TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&, int SafeChoice) override {
    return SafeChoice;
  }
};

// What every opening of a project shares for the life of a process, as the program's start-up
// makes it: the product and selection classes, the sample catalogues and a session's context.
// Why says what could not be loaded (empty when all was).
struct TProjectOpeningWorld {
  TProjectOpeningWorld() {
    ResetModelSettings();
    RegisterSVLossElementClasses();
    RegisterModelLineComponentClasses();
    RegisterEquationLineComponentClasses();
    RegisterProjectSelectionClasses();
    Why = LoadSampleCatalogues(CCDB);
    if (Why.empty())
      Context.SelectionValues = GetPerformanceDB().DefaultSelectionValuesEU();
    Context.Build = "2.0.0.500";
  }

  std::string Why;
  TCCPerformanceDB CCDB;
  TFakeSelectionContext Context;
  TScopedSelectionContext Installed{Context};
  TQuietUser User;
  TScopedUserInteraction Interaction{User};
};

} // namespace fp::test
