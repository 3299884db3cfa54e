/*
 * Checks how a product list sorts, searches, copies and reorders its products. Product() builds
 * entries with chosen figures, and Order() joins the product IDs in list order, so that each sort
 * shows up as one string. Lists come in two kinds, owning and referring, and the tests pin which
 * operations each kind refuses with EListError.
 */
#include "compressors/CCCProductList.h"

#include <gtest/gtest.h>

#include "compressors/CompressorTestSupport.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fp::test {
namespace {

// A product whose shown result (main step 0 of two) has the given figures; its steps run at 30
// and 60 Hz.
std::unique_ptr<TCCComponent> Product(TTestDatabase& Db, const std::string& Id, double Qe, double Qc, double COP) {
  auto p = std::make_unique<TCCComponent>();
  p->SetProductID(Id);
  p->Refrigerant = "R404A";
  p->CapacityControl = TCapacityControl::ccVariableSpeed;
  auto c = std::make_unique<TCompressor>();
  c->PowerSupply = TPowerSupply::psVSD;
  c->GetCapacitySteps(TCapacityStepKind::cskMain).Add(Db.Step(ConstantSet(1.0, 1.0, 1800.0, 30.0)));
  c->GetCapacitySteps(TCapacityStepKind::cskMain).Add(Db.Step(ConstantSet(1.0, 1.0, 3600.0, 60.0)));
  p->AddCompressor(std::move(c));
  p->ActiveResult = 0;
  p->CapResult()->Qe = Qe;
  p->CapResult()->Qc = Qc;
  p->CapResult()->COP = COP;
  return p;
}

std::string Order(const TCCProductList& List) {
  std::string text;
  for (int i = 0; i < List.Count(); ++i)
    text += (i ? " " : "") + List[i].ProductID();
  return text;
}

TEST(CCProductListTest, SortOrders) {
  TTestDatabase db;
  TCCProductList list;
  list.Add(Product(db, "AC", 5000.0, 7000.0, 2.0));
  list.Add(Product(db, "b1", 4000.0, 9000.0, 2.5));
  list.Add(Product(db, "ab", 5000.0, 6000.0, 2.0));
  list.SortCoolingCap();
  // IDs settle the tie at 5000 W: ab comes before AC because b precedes c. A plain byte comparison
  // would put the upper-case AC first.
  EXPECT_EQ(Order(list), "b1 ab AC") << "equal capacities by product ID, without regard to case";
  list.SortHeatingCap();
  EXPECT_EQ(Order(list), "ab AC b1");
  list.SortCOP();
  EXPECT_EQ(Order(list), "b1 ab AC") << "largest COP first, then by ID";
  list.SortProductID();
  EXPECT_EQ(Order(list), "ab AC b1");
  // By name: product ID, then refrigerant.
  list[0].Refrigerant = "R449A";
  list[2].SetProductID("AB");
  list[2].Refrigerant = "R134a";
  // list[0] is ab with R449A and list[2], formerly b1, is now AB with R134a. The two IDs are equal
  // without regard to case, so the refrigerant decides and R134a goes first.
  list.SortCompName();
  EXPECT_EQ(Order(list), "AB ab AC");

  // The shown result decides, not the rated capacity: "AC" extrapolated down to 3 kW.
  TCCComponent& ac = list[list.IndexOfProductID("AC")];
  ac.GetCapResults(1)->Qe = 9000.0;
  // Step 0 gives 5000 W and step 1 gives 9000 W, so 3000 W lies below both. With it shown, AC
  // sorts ahead of AB at 4000 W and ab at 5000 W.
  ac.Interpolate(3000.0, true, 0, 1);
  list.SortCoolingCap();
  EXPECT_EQ(Order(list), "AC AB ab");
}

TEST(CCProductListTest, LookUpsAndCopies) {
  TTestDatabase db;
  TCCProductList list(true, 7);
  EXPECT_EQ(list.SelectionID(), 7);
  EXPECT_EQ(list.ProductList(), "");
  list.Add(Product(db, "Scroll 1", 5000.0, 7000.0, 2.0));
  EXPECT_EQ(list.ProductList(), "Scroll 1");
  auto fixed = Product(db, "Recip 2", 3000.0, 4000.0, 2.0);
  fixed->CapacityControl = TCapacityControl::ccFixedSpeed;
  fixed->Frequency = 50;
  fixed->CodeNumbers().Add("CN-2");
  list.Add(std::move(fixed));
  list[0].CodeNumbers().Add("CN-1");
  EXPECT_EQ(list.ProductList(), "Scroll 1" + std::string(1, ProgramFormatSettings().ListSeparator) + "Recip 2");
  EXPECT_EQ(list.IndexOfProductID("recip 2"), 1);
  EXPECT_EQ(list.IndexOfProductID("none"), -1);
  struct TCase {
    const char* Code;
    const char* Refrigerant;
    int Frequency, Index;
  };
  // A variable-speed product matches from its lowest to its highest step frequency, ends included:
  // 30 and 60 match, 29 and 61 do not. A fixed-speed one matches only its own Frequency, so CN-2
  // is found at 50 but not at 60, although it has a 60 Hz step.
  for (const TCase& c : {TCase{"cn-1", "r404a", 30, 0}, TCase{"CN-1", "R404A", 60, 0}, TCase{"CN-1", "R404A", 61, -1},
                         TCase{"CN-1", "R404A", 29, -1}, TCase{"CN-1", "R134a", 45, -1}, TCase{"CN-2", "R404A", 50, 1},
                         TCase{"CN-2", "R404A", 60, -1}})
    EXPECT_EQ(list.IndexOfCodeNumber(c.Code, c.Refrigerant, c.Frequency), c.Index) << c.Code << " " << c.Frequency;

  TCCProductList copy;
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_NE(&copy[0], &list[0]);
  EXPECT_EQ(copy[1].ProductID(), "Recip 2");

  TCCProductList refs(false);
  refs.Add(list[1]);
  refs.Delete(0);
  EXPECT_EQ(list[1].ProductID(), "Recip 2") << "a referring list leaves its products alone";
  // Handing over a unique_ptr means handing over ownership, which a referring list cannot take. An
  // owning list in turn refuses a plain reference, because it would later free an object held
  // elsewhere.
  EXPECT_THROW(refs.Add(Product(db, "x", 1, 1, 1)), EListError);
  EXPECT_THROW(list.Add(copy[0]), EListError);
  EXPECT_THROW(refs.Assign(list), EListError);
}

// A new order names each product once: the same objects move, nothing is copied or freed; any
// other order leaves the list as it was.
TEST(CCProductListTest, RearrangeMovesTheSameProducts) {
  TTestDatabase db;
  TCCProductList list;
  list.Add(Product(db, "A", 1000.0, 1500.0, 2.0));
  list.Add(Product(db, "B", 2000.0, 2500.0, 2.0));
  list.Add(Product(db, "C", 3000.0, 3500.0, 2.0));
  TCCComponent* a = &list[0];
  TCCComponent* b = &list[1];
  TCCComponent* c = &list[2];
  list.Rearrange({c, a, b});
  EXPECT_EQ(Order(list), "C A B");
  EXPECT_EQ(&list[0], c);
  // This has the right length but names A twice and leaves out C, so a check of the count alone
  // would lose one product and hold another twice.
  EXPECT_THROW(list.Rearrange({a, a, b}), EListError);
  EXPECT_THROW(list.Rearrange({a, b}), EListError);
  TCCComponent stranger;
  EXPECT_THROW(list.Rearrange({a, b, &stranger}), EListError);
  EXPECT_EQ(Order(list), "C A B");
}

} // namespace
} // namespace fp::test
