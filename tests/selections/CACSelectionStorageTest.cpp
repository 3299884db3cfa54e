// A project keeps each position's request, settings and selected product; the candidates are
// rebuilt by selecting again.
#include <gtest/gtest.h>

#include <memory>

#include "equations/CWaterValve.h"
#include "model/CDataStorage.h"
#include "model/CPipe.h"
#include "selections/CACComponentSelection.h"

namespace fp {
namespace {

// Saves a position with one selected pipe and reads it into a default-constructed object, so the
// type, request and valve settings compared at the end must come from the storage.
TEST(ComponentSelectionStorage, APositionWithAPipeReadsBackWithThePipeSelected) {
  TACComponentSelection position(nullptr, TACComponentSelectionType::stPiping);
  TACLineComponentSelectionInfo info;
  InitLineComponentSelectionInfo(info);
  info.ProductFamily = "Copper tubes";
  info.ComponentFunction = 3100;
  info.AdditionalData1 = 12.5;
  info.SelectionCriteria = TSelectionCriteria::scSatTempDrop;
  position.SetSelectionInfo(info);
  auto pipe = std::make_unique<TPipe>();
  pipe->SetProductID("Cu 22 x 1");
  pipe->SetID(20.0);
  pipe->SetLength(12.5);
  // A unique_ptr to TPipe is released and wrapped again as a pointer to the base class, because
  // the list owns its entries as TACComponent. The local pointer is empty afterwards and must not
  // be used.
  position.SelectionList().Add(std::unique_ptr<TACComponent>(pipe.release()));
  // The index refers to an entry of the selection list, so the pipe has to be added first.
  position.SetSelectedIdx(0);
  position.QVZValve = true;
  position.SetQVZOpeningDegree(3, 0.4);

  TDataStorage storage(false, "test");
  position.SaveToStorage(storage, "Pos_1", "");
  // The class name is stored beside the product because loading uses it to decide which class to
  // create. Renaming the stored text would make existing data unreadable.
  EXPECT_EQ(storage.ReadString("Pos_1", "Selected_Classname", ""), "TPipe");

  TACComponentSelection read;
  read.LoadFromStorage(storage, "Pos_1", "");
  ASSERT_EQ(read.Count(), 1);
  // The cast checks that a real TPipe was rebuilt, not merely some component with the same product
  // ID.
  const auto* readPipe = dynamic_cast<const TPipe*>(read.Selected());
  ASSERT_NE(readPipe, nullptr);
  EXPECT_EQ(readPipe->ProductID(), "Cu 22 x 1");
  EXPECT_DOUBLE_EQ(readPipe->Length(), 12.5);
  EXPECT_EQ(read.ComponentSelectionType, TACComponentSelectionType::stPiping);
  EXPECT_EQ(read.SelectionInfo().ProductFamily, "Copper tubes");
  EXPECT_EQ(read.SelectionInfo().ComponentFunction, 3100);
  EXPECT_EQ(read.SelectionInfo().SelectionCriteria, TSelectionCriteria::scSatTempDrop);
  EXPECT_TRUE(read.QVZValve);
  EXPECT_DOUBLE_EQ(read.GetQVZOpeningDegree(3), 0.4);
  EXPECT_TRUE(storage.LoadErrors().Count() == 0);
}

TEST(ComponentSelectionStorage, AnUnknownProductClassIsALoadErrorNotACrash) {
  TDataStorage storage(false, "test");
  // Index 0 claims that a product is selected, while the class name below matches no known class.
  // Loading must leave the position empty and record the problem in the storage's error list
  // instead of throwing.
  storage.WriteInteger("Pos_1", "SelectedIdx", 0);
  storage.WriteString("Pos_1", "Selected_Classname", "TFluxCapacitor");
  TACComponentSelection read;
  ASSERT_NO_THROW(read.LoadFromStorage(storage, "Pos_1", ""));
  EXPECT_EQ(read.Count(), 0);
  EXPECT_EQ(read.Selected(), nullptr);
  ASSERT_EQ(storage.LoadErrors().Count(), 1);
  EXPECT_EQ(storage.LoadErrors()[0],
            "TACComponentSelection.LoadFromStorage - Key not found \"TFluxCapacitor\" in LineComponentDictionary");
}

TEST(ComponentSelectionStorage, AWaterValveHolderWithoutSelectionStoresNoProduct) {
  TACWaterValveSelection holder;
  TDataStorage storage(false, "test");
  holder.SaveToStorage(storage, "Line", "WaterValve_");
  // The defaults are chosen to expose a missing key: true would come back if the flag had not been
  // written, whereas "absent" must come back because no product ID was.
  EXPECT_FALSE(storage.ReadBool("Line", "WaterValve_HasSelected", true));
  EXPECT_EQ(storage.ReadString("Line", "WaterValve_Selection_ProductID", "absent"), "absent");

  auto valve = std::make_unique<TWaterValve>();
  valve->SetProductID("WV 15");
  valve->SetKv_100(1.9);
  holder.SelectionList().Add(std::unique_ptr<TACComponent>(valve.release()));
  holder.SetSelectedIdx(0);
  holder.WaterValveUsage = TWaterValveUsage::wvuEvaporator;
  // Saves to the same section and prefix again, so the earlier "no selection" flag has to be
  // overwritten for the product to be read back.
  holder.SaveToStorage(storage, "Line", "WaterValve_");
  TACWaterValveSelection read;
  read.LoadFromStorage(storage, "Line", "WaterValve_");
  ASSERT_NE(read.Selected(), nullptr);
  EXPECT_EQ(read.Selected()->ProductID(), "WV 15");
  EXPECT_EQ(read.WaterValveUsage, TWaterValveUsage::wvuEvaporator);
}

} // namespace
} // namespace fp
