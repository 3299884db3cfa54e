#pragma once
// The ejector products of the product catalogue, as the multi-ejector needs them: the catalogue
// creates one block per product row, fills it with the row's limits, module names and envelope,
// and prepares every block once its rows are read (models loaded from the ejector data folder,
// envelope closed). The product catalogue implements the catalogue interface and installs a
// provider at start-up; this side fills and prepares the blocks.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "equations/CEjector.h"

namespace fp {

// One ejector row of the catalogue, in the catalogue's units: pressures in bar, temperatures in
// degC, superheat in K.
struct TEjectorCatalogueRecord {
  double MaxOpeningDP = 0.0;
  double MaxP = 0.0;  // maximum working pressure, gauge
  double MaxT = 0.0;
  double MinT = 0.0;
  std::array<std::string, EjectorModulePositions> Modules;
  std::string CodeNumber;
  double env_suc_Pmin = 0.0;
  double env_suc_Pmax = 0.0;
  double env_suc_xmin = 0.0;
  double env_suc_DT_sh = 0.0;
  double DP_lift_min = 0.0;
  double DP_lift_max = 0.0;
  double env_mot_Psat_min = 0.0;
  double env_mot_Psat_max = 0.0;
  // The corners of the motive envelope in column order, pairs that did not read as numbers left
  // out.
  struct TMotivePoint {
    double PressureBar = 0.0;
    double TemperatureC = 0.0;
  };
  std::vector<TMotivePoint> MotiveEnvelope;
};

// Fills a block from its catalogue row: the limits as the row gives them, the six module names,
// the code number (appended to the chosen code numbers) and the envelope in Pa and K.
void FillEjectorFromCatalogue(TMultiEjector& Ejector, const TEjectorCatalogueRecord& Record);

class TEjectorCatalogue {
public:
  virtual ~TEjectorCatalogue() = default;
  // Every ejector product (function code 4300) of the catalogue; the catalogue owns them.
  virtual std::vector<TMultiEjector*> EjectorProducts() = 0;
};

// Answers the process-wide catalogue.
using TEjectorCatalogueProvider = std::function<TEjectorCatalogue&()>;

// Installs the provider and returns the one it replaces; an empty provider uninstalls. Call it
// from the main thread at start-up, at the end and around tests.
TEjectorCatalogueProvider SetEjectorCatalogueProvider(TEjectorCatalogueProvider Provider);

// The installed catalogue; raises EFrostplannerError when none is installed.
TEjectorCatalogue& EjectorCatalogue();

// Prepares every ejector product once the catalogue is read: with LoadModels its models from the
// ejector data folder (LoadEjectorData), then its envelope (PreparePtInEnvelope). Answers the
// largest motive-envelope point count less 2 over the products (the number of envelope column
// pairs when the catalogue is written back); 0 without products.
int PrepareEjectorData(TEjectorCatalogue& Catalogue, bool LoadModels,
                       TRefrigWrapperList& Service = GetRefrigWrapperList());

// The ejector part of the session's start-up: the ejector data folder becomes ProgramFolder +
// "EjectorData", and when that folder exists the installed catalogue's ejectors are prepared
// with their models. Answers PrepareEjectorData's count, or 0 when the folder does not exist.
int SetUpEjectorData(const std::string& ProgramFolder, TRefrigWrapperList& Service = GetRefrigWrapperList());

} // namespace fp
