#include "equations/UEjectorCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "model/UModelSettings.h"
#include "properties/UExceptions.h"
#include "properties/UFileUtilities.h"
#include "properties/UPhysicalUnits.h"

namespace fp {

namespace {


TEjectorCatalogueProvider& InstalledProvider() {
  static TEjectorCatalogueProvider provider;
  return provider;
}

} // namespace

void FillEjectorFromCatalogue(TMultiEjector& Ejector, const TEjectorCatalogueRecord& Record) {
  Ejector.SetMaxOpeningDP(Record.MaxOpeningDP);
  Ejector.SetMaxWorkingPressureGauge(Record.MaxP);
  Ejector.SetMaxOperatingTemp(Record.MaxT);
  Ejector.SetMinOperatingTemp(Record.MinT);
  for (int position = 1; position <= EjectorModulePositions; ++position)
    Ejector.SetModule(position, Record.Modules[static_cast<std::size_t>(position - 1)]);
  Ejector.SelectedCodeNumbers().Add(Record.CodeNumber);
  TMultiEjectorEnvelope& envelope = Ejector.Envelope();
  envelope.P_suction_min = Record.env_suc_Pmin * PaPerBar;
  envelope.P_suction_max = Record.env_suc_Pmax * PaPerBar;
  envelope.X_suction_min = Record.env_suc_xmin;
  envelope.DTsh_suction_max = Record.env_suc_DT_sh;
  envelope.DP_lift_min = Record.DP_lift_min * PaPerBar;
  envelope.DP_lift_max = Record.DP_lift_max * PaPerBar;
  envelope.Psat_motive_min = Record.env_mot_Psat_min * PaPerBar;
  envelope.Psat_motive_max = Record.env_mot_Psat_max * PaPerBar;
  for (const TEjectorCatalogueRecord::TMotivePoint& point : Record.MotiveEnvelope)
    envelope.AddPtToMotiveEnvelope(point.PressureBar * PaPerBar, point.TemperatureC + ZeroCelsius);
}

TEjectorCatalogueProvider SetEjectorCatalogueProvider(TEjectorCatalogueProvider Provider) {
  return std::exchange(InstalledProvider(), std::move(Provider));
}

TEjectorCatalogue& EjectorCatalogue() {
  const TEjectorCatalogueProvider& provider = InstalledProvider();
  if (!provider)
    throw EFrostplannerError("The ejector products are not available: no product catalogue has been installed");
  return provider();
}

int PrepareEjectorData(TEjectorCatalogue& Catalogue, bool LoadModels, TRefrigWrapperList& Service) {
  int largest = 0;
  for (TMultiEjector* ejector : Catalogue.EjectorProducts()) {
    if (LoadModels)
      ejector->LoadEjectorData();
    ejector->Envelope().PreparePtInEnvelope(Service);
    largest = std::max(largest, ejector->Envelope().MaxMotivePoints() - 2);
  }
  return largest;
}

int SetUpEjectorData(const std::string& ProgramFolder, TRefrigWrapperList& Service) {
  const std::string folder = IncludeTrailingPathDelimiter(ProgramFolder) + "EjectorData";
  ModelSettings().EjectorDataFolder = folder;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error))
    return 0;
  return PrepareEjectorData(EjectorCatalogue(), true, Service);
}

} // namespace fp
