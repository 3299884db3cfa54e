#include "model/CFrostplannerComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CConnector.h"
#include "properties/UExceptions.h"

namespace fp {
namespace {

std::vector<int> Codes(const TComponentFunctionList& List) {
  return std::vector<int>(List.Codes().begin(), List.Codes().end());
}

TEST(FrostplannerComponent, WarningsKeepTheFirstOfACodeErrorsKeepAll) {
  TFrostplannerComponent component;
  component.AddWarning(13, 160.0, 150.0);
  component.AddWarning(13, 170.0, 150.0);
  component.AddWarning(20, UndefinedValue, UndefinedValue);
  component.AddError(51, 1.0, 2.0);
  component.AddError(51, 3.0, 4.0);
  ASSERT_EQ(component.WarnValue().Count(), 2);
  EXPECT_EQ(component.WarnValue().GetDataVal(0), 160.0);
  ASSERT_EQ(component.ErrValue().Count(), 2);
  EXPECT_EQ(component.ErrValue().GetDataVal(1), 3.0);

  component.SetWarnIgnore(true);
  component.AddWarning(26, 2.0, 1.0);
  component.AddError(52, 0.0, 0.0);
  EXPECT_FALSE(component.WarnValue().HasWarning(26)) << "ignored while WarnIgnore is set";
  EXPECT_TRUE(component.ErrValue().HasWarning(52)) << "errors are never ignored";

  component.ClearWarnings();
  EXPECT_TRUE(component.WarnValue().Empty());
  EXPECT_TRUE(component.ErrValue().Empty());
}

TEST(FrostplannerComponent, CompareByProductIdWithoutCase) {
  struct Case {
    const char* Left;
    const char* Right;
    int Sign;
  } cases[] = {
      {"EVRA 10", "evra 10", 0},
      {"EVRA 10", "EVRA 15", -1},
      {"ICV 65", "ICS 65", 1},
      {"", "A", -1},
  };
  for (const auto& c : cases) {
    TFrostplannerComponent left;
    TFrostplannerComponent right;
    left.SetProductID(c.Left);
    right.SetProductID(c.Right);
    const int result = left.Compare(right);
    EXPECT_EQ((result > 0) - (result < 0), c.Sign) << c.Left << " / " << c.Right;
  }
}

TEST(ACComponent, SupportedFunctions) {
  struct Case {
    const char* Codes;
    int Function;
    bool Supported;
    const char* Why;
  } cases[] = {
      {"0303", 300, true, "a code supports its hundred"},
      {"0303", 303, true, "and itself"},
      {"0300", 303, false, "a main code does not support its sub-codes"},
      {"0402", 401, false, "nor a sibling"},
      {"0100;0402", 400, true, "any listed code"},
      {"", 0, false, "no codes"},
      {"0402", -1, false, "a negative code"},
      {"0402", 70000, false, "a code beyond 16 bits"},
  };
  for (const auto& c : cases) {
    TACComponent component;
    component.SetFunctionCode(c.Codes);
    EXPECT_EQ(component.SupportsFunction(c.Function), c.Supported) << c.Why;
  }

  TACComponent valve;
  valve.SetFunctionCode("0100;1601");
  EXPECT_TRUE(valve.SupportsOneOfFunction({300, 1600}));
  EXPECT_FALSE(valve.SupportsOneOfFunction({300, 1500}));
  EXPECT_TRUE(valve.SupportsExpansion()) << "1601 lies in the hundred of 1600";
  valve.SetFunctionCode("0100");
  EXPECT_FALSE(valve.SupportsExpansion());
}

TEST(ACComponent, FunctionCodeTextAndMultiFunction) {
  TACComponent module;
  module.SetFunctionCode("0500;0101;0303");
  EXPECT_TRUE(module.MultiFunction()) << "a valve-station module code";
  EXPECT_EQ(Codes(module.ComponentFunctions()), (std::vector<int>{101, 303}));
  EXPECT_EQ(module.FunctionCode(), "0500;0101;0303");

  EXPECT_THROW(module.SetFunctionCode("0100;abc"), EConvertError);
  EXPECT_EQ(module.FunctionCode(), "0500;0101;0303") << "a bad code text changes nothing";
  EXPECT_EQ(Codes(module.ComponentFunctions()), (std::vector<int>{101, 303}));
  EXPECT_TRUE(module.MultiFunction());
}

TEST(ACComponent, RefrigerantsAndConnectors) {
  TACComponent component;
  EXPECT_TRUE(component.SupportsRefrigerant("R717")) << "no exceptions";
  component.RefrigExceptions().SetDelimitedText("R717;R744");
  EXPECT_FALSE(component.SupportsRefrigerant("r717"));
  EXPECT_TRUE(component.SupportsRefrigerant("R404A"));

  component.SetConnectionCode("(1::22);(3::22;2::28)");
  EXPECT_EQ(component.ComponentConnections().Count(), 2);
  EXPECT_TRUE(component.SupportsInletConnector(3));
  EXPECT_FALSE(component.SupportsInletConnector(2));
  EXPECT_TRUE(component.SupportsOutletConnector(2));
  EXPECT_FALSE(component.SupportsOutletConnector(4));
}

// A product with every stored field set, as a selection would save it.
void FillProduct(TACComponent& Product) {
  Product.SetProductID("ICV 65 PM");
  Product.SetProductFamily("ICV");
  Product.SetCustomName("Main \xC3\xB6l valve");
  Product.SelectedCodeNumbers().SetText("027H6001\r\n027H6002\r\n");
  Product.SetFunctionCode("0303;0401");
  Product.SetConnectionCode("(1::65);(2:40S:65;2:40S:80)");
  Product.SetComponentFunction(303);
  Product.SetComponentConnection(1);
  Product.InfoCode().SetInfoCodeStr("1 - \"\" - 2 - \"\" - 1 - 1");
  Product.RefrigExceptions().SetDelimitedText("R744;R1270");
  Product.SetConnectSize(65);
  Product.AddWarning(13, 160.0, 150.0);
  Product.AddError(51, UndefinedValue, UndefinedValue);
  Product.SetNotInDB(true);
}

void ExpectStoredFieldsEqual(const TACComponent& A, const TACComponent& B) {
  EXPECT_EQ(A.ProductID(), B.ProductID());
  EXPECT_EQ(A.ProductFamily(), B.ProductFamily());
  EXPECT_EQ(A.CustomName(), B.CustomName());
  EXPECT_EQ(A.SelectedCodeNumbers().Items(), B.SelectedCodeNumbers().Items());
  EXPECT_EQ(A.FunctionCode(), B.FunctionCode());
  EXPECT_EQ(Codes(A.ComponentFunctions()), Codes(B.ComponentFunctions()));
  EXPECT_EQ(A.ConnectionCode(), B.ConnectionCode());
  EXPECT_EQ(A.ComponentConnections().ConnectionCode(), B.ComponentConnections().ConnectionCode());
  EXPECT_EQ(A.ComponentFunction(), B.ComponentFunction());
  EXPECT_EQ(A.ComponentConnection(), B.ComponentConnection());
  EXPECT_EQ(A.MultiFunction(), B.MultiFunction());
  EXPECT_EQ(A.InfoCode().InfoCodeStr(), B.InfoCode().InfoCodeStr());
  EXPECT_EQ(A.InfoCode().ProductStatus(), B.InfoCode().ProductStatus());
  EXPECT_EQ(A.RefrigExceptions().Items(), B.RefrigExceptions().Items());
}

TEST(ACComponent, StorageRoundTripUnderAKeyPrefix) {
  TACComponent product;
  FillProduct(product);
  TDataStorage storage(false, "x");
  product.SaveToStorage(storage, "Selection_1", "Item_0_");
  EXPECT_EQ(storage.ReadString("Selection_1", "Item_0_Exceptions", ""), "R744;R1270");
  EXPECT_EQ(storage.ReadString("Selection_1", "Item_0_SelectedCodeNumbers", ""), "027H6001\r\n027H6002\r\n");
  EXPECT_TRUE(storage.ValueExists("Selection_1", "Item_0_InfoCode"));

  TACComponent loaded;
  loaded.LoadFromStorage(storage, "Selection_1", "Item_0_");
  ExpectStoredFieldsEqual(loaded, product);
  EXPECT_EQ(loaded.ConnectSize(), 0) << "a working value, not saved";
  EXPECT_FALSE(loaded.NotInDB());
  EXPECT_TRUE(loaded.WarnValue().Empty());
}

TEST(ACComponent, LoadingOlderAndIncompleteFiles) {
  TDataStorage storage(false, "x");
  storage.WriteString("Old", "FunctionCode", "0100,0101");
  storage.WriteString("Old", "ConnectionCode", "(1::22),(1::28)");
  storage.WriteString("Old", "Exceptions", "R717,R744");
  TACComponent old;
  old.LoadFromStorage(storage, "Old", "");
  EXPECT_EQ(Codes(old.ComponentFunctions()), (std::vector<int>{100, 101}));
  EXPECT_EQ(old.ComponentConnections().Count(), 2);
  EXPECT_EQ(old.RefrigExceptions().Items(), (std::vector<std::string>{"R717", "R744"}));
  EXPECT_EQ(old.ComponentConnection(), -1);
  EXPECT_EQ(old.ComponentFunction(), 0);

  // The stored flag decides over what the codes imply; absent, it is false.
  storage.WriteString("Module", "FunctionCode", "0500;0101");
  TACComponent module;
  module.LoadFromStorage(storage, "Module", "");
  EXPECT_FALSE(module.MultiFunction());
  storage.WriteBool("Module", "MultiFunction", true);
  storage.WriteString("Module", "FunctionCode", "0101");
  module.LoadFromStorage(storage, "Module", "");
  EXPECT_TRUE(module.MultiFunction());

  storage.WriteString("Bad", "ProductID", "EVRA 3");
  storage.WriteString("Bad", "FunctionCode", "01x0");
  TACComponent bad;
  try {
    bad.LoadFromStorage(storage, "Bad", "");
    FAIL() << "a function code that is no number must raise";
  } catch (const EConvertError& error) {
    EXPECT_NE(std::string(error.what()).find("EVRA 3"), std::string::npos) << error.what();
  }
}

// A product class of a later subsystem that forgot to create its own kind.
class TForgetfulProduct : public TACComponent {
public:
  std::string ClassName() const override { return "TForgetfulProduct"; }
};

// One that does it right, with a field of its own.
class TSizedProduct : public TACComponent {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override { return std::make_unique<TSizedProduct>(); }
  void Assign(const TFrostplannerComponent& AComponent) override {
    TACComponent::Assign(AComponent);
    if (const auto* source = dynamic_cast<const TSizedProduct*>(&AComponent))
      Size = source->Size;
  }
  std::string ClassName() const override { return "TSizedProduct"; }
  double Size = 0.0;
};

TEST(ACComponent, CopiesKeepClassDataAndOwnWarnings) {
  TSizedProduct product;
  FillProduct(product);
  product.Size = 22.0;
  TConnector weldEnd;
  product.ComponentConnections()[1].Outlet().Reference = &weldEnd;

  const std::unique_ptr<TFrostplannerComponent> copy = product.CreateCopy();
  auto* sized = dynamic_cast<TSizedProduct*>(copy.get());
  ASSERT_NE(sized, nullptr) << "the copy is of the product's own class";
  EXPECT_EQ(sized->ClassName(), "TSizedProduct");
  EXPECT_EQ(sized->Size, 22.0);
  ExpectStoredFieldsEqual(*sized, product);
  EXPECT_TRUE(sized->NotInDB());
  EXPECT_EQ(sized->ConnectSize(), 0) << "ConnectSize is not copied";
  EXPECT_EQ(sized->ComponentConnections()[1].Outlet().Reference, &weldEnd) << "catalogue references are copied";
  EXPECT_TRUE(sized->WarnValue().HasWarning(13));
  sized->ClearWarnings();
  EXPECT_TRUE(product.WarnValue().HasWarning(13)) << "each copy has its own lists";

  TForgetfulProduct forgetful;
  EXPECT_THROW(forgetful.CreateCopy(), EFrostplannerError) << "no silently sliced copy";

  // Assigning from the plain base copies only the base part.
  TFrostplannerComponent plain;
  plain.SetProductID("Plain");
  TACComponent target;
  target.SetFunctionCode("0100");
  target.Assign(plain);
  EXPECT_EQ(target.ProductID(), "Plain");
  EXPECT_EQ(target.FunctionCode(), "0100");
  target.Assign(target);
  EXPECT_EQ(target.ProductID(), "Plain");
}

} // namespace
} // namespace fp
