#include "equations/UEjectorCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "model/PropertyLibraryFixture.h"
#include "model/UModelSettings.h"
#include "properties/UFileUtilities.h"

namespace fp {
namespace {

// Ejector products filled in code, as the product catalogue would hold them.
class TTestEjectorCatalogue : public TEjectorCatalogue {
public:
  std::vector<TMultiEjector*> EjectorProducts() override {
    std::vector<TMultiEjector*> products;
    for (const auto& product : Products)
      products.push_back(product.get());
    return products;
  }

  std::vector<std::unique_ptr<TMultiEjector>> Products;
};

// Installs a catalogue for the life of the guard and restores the one before.
class TScopedEjectorCatalogue {
public:
  explicit TScopedEjectorCatalogue(TEjectorCatalogue& Catalogue)
      : FPrevious(SetEjectorCatalogueProvider([&Catalogue]() -> TEjectorCatalogue& { return Catalogue; })) {}
  ~TScopedEjectorCatalogue() { SetEjectorCatalogueProvider(std::move(FPrevious)); }
  TScopedEjectorCatalogue(const TScopedEjectorCatalogue&) = delete;
  TScopedEjectorCatalogue& operator=(const TScopedEjectorCatalogue&) = delete;

private:
  TEjectorCatalogueProvider FPrevious;
};

TEjectorCatalogueRecord Record(int MotivePoints) {
  TEjectorCatalogueRecord r;
  r.MaxOpeningDP = 60.0;
  r.MaxP = 140.0;
  r.MaxT = 120.0;
  r.MinT = -40.0;
  r.Modules = {"HP2", "HP2", "HP3", "Dummy", "Dummy", "Dummy"};
  r.CodeNumber = "068U1234";
  r.env_suc_Pmin = 20.0;
  r.env_suc_Pmax = 40.0;
  r.env_suc_xmin = 0.9;
  r.env_suc_DT_sh = 10.0;
  r.DP_lift_min = 3.0;
  r.DP_lift_max = 12.0;
  r.env_mot_Psat_min = 45.0;
  r.env_mot_Psat_max = 72.0;
  const TEjectorCatalogueRecord::TMotivePoint corners[] = {{75.0, 45.0}, {120.0, 45.0}, {120.0, 5.0}, {45.0, 5.0}};
  for (int i = 0; i < MotivePoints; ++i)
    r.MotiveEnvelope.push_back(corners[i]);
  return r;
}

class EjectorProducts : public test::TWithPropertyLibrary {};

TEST_F(EjectorProducts, ARowFillsItsBlockInSIUnits) {
  TMultiEjector ejector;
  FillEjectorFromCatalogue(ejector, Record(4));
  EXPECT_EQ(ejector.MaxOpeningDP(), 60.0);
  EXPECT_EQ(ejector.MaxWorkingPressureGauge(), 140.0);
  EXPECT_EQ(ejector.MaxOperatingTemp(), 120.0);
  EXPECT_EQ(ejector.MinOperatingTemp(), -40.0);
  EXPECT_EQ(ejector.GetModule(1), "HP2");
  EXPECT_EQ(ejector.GetModule(3), "HP3");
  EXPECT_EQ(ejector.GetModule(6), "Dummy");
  ASSERT_EQ(ejector.SelectedCodeNumbers().Count(), 1);
  EXPECT_EQ(ejector.SelectedCodeNumbers()[0], "068U1234");
  const TMultiEjectorEnvelope& e = ejector.Envelope();
  EXPECT_EQ(e.P_suction_min, 20e5);
  EXPECT_EQ(e.P_suction_max, 40e5);
  EXPECT_EQ(e.X_suction_min, 0.9);
  EXPECT_EQ(e.DTsh_suction_max, 10.0);
  EXPECT_EQ(e.DP_lift_min, 3e5);
  EXPECT_EQ(e.DP_lift_max, 12e5);
  EXPECT_EQ(e.Psat_motive_min, 45e5);
  EXPECT_EQ(e.Psat_motive_max, 72e5);
  ASSERT_EQ(e.MaxMotivePoints(), 4);
  double P = 0.0, T = 0.0;
  e.GetMotivePt(2, P, T);
  EXPECT_EQ(P, 120e5);
  EXPECT_EQ(T, 5.0 + 273.15);
  EXPECT_EQ(ejector.BinModels().Count(), 0) << "the models come with the preparation";
}

TEST_F(EjectorProducts, PreparationLoadsModelsAndClosesEnvelopes) {
  ModelSettings().EjectorDataFolder = (test::ProgramFolder() / "EjectorData").string();
  TTestEjectorCatalogue catalogue;
  for (int points : {4, 1}) {
    catalogue.Products.push_back(std::make_unique<TMultiEjector>());
    FillEjectorFromCatalogue(*catalogue.Products.back(), Record(points));
  }
  EXPECT_EQ(PrepareEjectorData(catalogue, false, *Service), 4) << "4 corners and 2 saturation points, less 2";
  EXPECT_EQ(catalogue.Products[0]->BinModels().Count(), 0) << "without LoadModels";
  EXPECT_EQ(catalogue.Products[1]->Envelope().MaxMotivePoints(), 3);
  EXPECT_TRUE(catalogue.Products[0]->Envelope().PtInMotiveEnvelope(90e5, 308.15));

  TTestEjectorCatalogue second;
  second.Products.push_back(std::make_unique<TMultiEjector>());
  FillEjectorFromCatalogue(*second.Products.back(), Record(2));
  EXPECT_EQ(PrepareEjectorData(second, true, *Service), 2);
  ASSERT_EQ(second.Products[0]->BinModels().Count(), 2);
  EXPECT_TRUE(second.Products[0]->BinModels()[0].Loaded());
  EXPECT_EQ(second.Products[0]->BinModels()[0].Count(), 2);

  TTestEjectorCatalogue none;
  EXPECT_EQ(PrepareEjectorData(none, true, *Service), 0);
}

TEST_F(EjectorProducts, StartUpPreparesTheInstalledCatalogueWhenTheDataFolderExists) {
  TTestEjectorCatalogue catalogue;
  catalogue.Products.push_back(std::make_unique<TMultiEjector>());
  FillEjectorFromCatalogue(*catalogue.Products.back(), Record(3));
  {
    TScopedEjectorCatalogue installed(catalogue);
    test::TempDir noData;
    EXPECT_EQ(SetUpEjectorData(noData.Path().string(), *Service), 0);
    EXPECT_EQ(ModelSettings().EjectorDataFolder, (noData.Path() / "EjectorData").string());
    EXPECT_EQ(catalogue.Products[0]->Envelope().MaxMotivePoints(), 3) << "nothing prepared";

    EXPECT_EQ(SetUpEjectorData(test::ProgramFolder().string(), *Service), 3);
    EXPECT_EQ(ModelSettings().EjectorDataFolder, (test::ProgramFolder() / "EjectorData").string());
    EXPECT_EQ(catalogue.Products[0]->BinModels().Count(), 2);
    EXPECT_EQ(catalogue.Products[0]->ModelLoadErrors().Count(), 0);
  }
  EXPECT_THROW(EjectorCatalogue(), EFrostplannerError) << "the guard uninstalled it";
  EXPECT_THROW(SetUpEjectorData(test::ProgramFolder().string(), *Service), EFrostplannerError)
      << "the data folder is there but no catalogue";
}

} // namespace
} // namespace fp
