#pragma once
// A project of many selections of mixed kinds for the measurements and tests of large projects:
// the selections of a given project (the sample project: lines with products, a single
// component, compressors, a condensing unit, a cold room) and an evaporator valve station over
// and over in that order, each a copy under a numbered name. Written with the program's own
// project class, so the program's session (its catalogue and selection context) must be running.

#include <filesystem>
#include <memory>
#include <string>

#include "model/COperatingConditions.h"
#include "properties/UTranslate.h"
#include "selections/CConnectionCodeHolder.h"
#include "selections/CFrostplannerProject.h"
#include "selections/CFrostplannerSelection.h"
#include "selections/CIndustrialValveStation.h"

namespace fp::test {

// An evaporator valve station as the program's wizard makes one: a pump-circulated ammonia
// freezer evaporator of 85 kW (-30 degC, 35 degC condensing, circulation rate 4) with 3 m pipes
// on DIN-EN butt weld; wet return, hot-gas defrost and drain stations and, as chosen in the
// wizard, individual liquid-feed valves beside the drain station. The sample catalogue has a
// station for each of those three lines, so building it tells the user nothing.
inline std::unique_ptr<TIndustrialValveStation> MixedProjectValveStation() {
  auto station = std::make_unique<TIndustrialValveStation>(TSelectionKind::skIndEvapValveStation);
  TOperatingConditions c;
  c.SystemType = TSystemType::stPump;
  c.SetRefrigerant("R717");
  c.EvapOpCond().SetTe(273.15 - 30.0);
  c.CondOpCond().SetTcReference(TTcReference::tcrDew);
  c.CondOpCond().SetTc(273.15 + 35.0);
  c.FloodedOpCond().CirculationRate = 4.0;
  c.OneStage().CapacityGivenAs = TCapacityInputType::citQe;
  c.OneStage().Capacity = 85000.0;
  station->AssignOpCond(c);
  station->SetRefrigerant("R717");
  station->SystemType = TSystemType::stPump;
  station->EvapApplType = TEvapApplType::eatPipe;
  station->PipeHeight = 3.0;
  station->LFApplType = TLFApplType::lfatIndDDQVZ;
  station->SubSysConnectionCode().Assign(TConnectionCodeHolder(2001, "DIN-EN Butt weld"));
  station->SetSelectionName(fp::tr("Evaporator valve station"));
  station->UpdateLines();
  return station;
}

// How many selections one round of the mix holds: those of the project Source and the valve
// station. A project of whole rounds holds every kind equally often, so that projects of several
// sizes compare selection for selection.
inline int MixedProjectKinds(const std::filesystem::path& Source) {
  TFrostplannerProject source;
  source.LoadFromFile(Source.string());
  return source.SelectionCount() + 1;
}

// Writes File with Count selections copied from the project Source and the valve station; false
// when Source holds none.
inline bool WriteMixedProject(const std::filesystem::path& Source, const std::filesystem::path& File, int Count) {
  TFrostplannerProject source;
  source.LoadFromFile(Source.string());
  if (source.SelectionCount() == 0)
    return false;
  const std::unique_ptr<TIndustrialValveStation> station = MixedProjectValveStation();
  const int kinds = source.SelectionCount() + 1;
  TFrostplannerProject project;
  project.Projectname = "Mixed " + std::to_string(Count);
  for (int i = 0; i < Count; ++i) {
    const TFrostplannerSelection& original =
        i % kinds < source.SelectionCount() ? source.GetSelection(i % kinds) : *station;
    std::unique_ptr<TFrostplannerSelection> copy = original.CreateCopy();
    copy->SetSelectionName(original.SelectionName() + " " + std::to_string(i / kinds + 1));
    project.AddSelection(std::move(copy));
  }
  project.SaveToFile(File.string(), {});
  return true;
}

} // namespace fp::test
