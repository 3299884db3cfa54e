// The ranking of a catalogue of many distinct compressors (generated from the sample database):
// whatever the list does to reach its order, every product that rates and passes the keep rules
// is in it once, with the figures it has when it is ranked on its own, in the order of its
// capacity, and the trimmed list is the window of the full one around the recommendation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "compressors/CCCComponent.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCCProductList.h"
#include "compressors/GeneratedCompressorCatalogue.h"
#include "model/COperatingConditions.h"
#include "model/PropertyLibraryFixture.h"
#include "selections/CCCSelection.h"
#include "selections/FakeSelectionContext.h"

namespace fp {
namespace {

constexpr int GeneratedProducts = 300;

// One entry of a ranked list as the grid shows it.
struct TRankedEntry {
  std::string ID;
  bool Child = false;
  int ActiveResult = 0;
  double Qe = 0.0;
  double Qc = 0.0;
  double COP = 0.0;

  bool operator==(const TRankedEntry&) const = default;
};

std::vector<TRankedEntry> EntriesOf(const TCCCandidates& C) {
  std::vector<TRankedEntry> entries;
  for (int i = 0; i < C.Count(); ++i) {
    const TCCComponent& p = C.Items(i);
    const TCapacityStepResult* r = p.CapResult();
    entries.push_back({p.ProductID(), p.ChildComp, p.ActiveResult, r ? r->Qe : 0.0, r ? r->Qc : 0.0, r ? r->COP : 0.0});
  }
  return entries;
}

std::string Describe(const TRankedEntry& E) {
  char figures[128];
  std::snprintf(figures, sizeof figures, " mode %d Qe %.17g Qc %.17g COP %.17g", E.ActiveResult, E.Qe, E.Qc, E.COP);
  return (E.Child ? "  " : "") + E.ID + figures;
}

// Conditions of the generated catalogue's range; the candidates of other refrigerants than the
// plant's are rated on cycles of their own.
struct TRankingCase {
  const char* Name;
  double Te;
  double Tc;
  double Wanted;
  TCapacityInputType GivenAs;
};

const TRankingCase RankingCases[] = {
    {"cooling 6 kW at -10/40 degC", -10.0, 40.0, 6000.0, TCapacityInputType::citQe},
    {"cooling 15 kW at -5/45 degC", -5.0, 45.0, 15000.0, TCapacityInputType::citQe},
    {"heating 9 kW at 0/35 degC", 0.0, 35.0, 9000.0, TCapacityInputType::citQc},
};

class CCCRankingOfAGeneratedCatalogue : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    Catalogue = std::make_unique<test::TGeneratedCompressorCatalogue>(test::BuiltFile("CCPerformanceDB.db3"),
                                                                       GeneratedProducts);
    ASSERT_EQ(Catalogue->Why(), "");
  }
  void TearDown() override {
    Catalogue.reset();
    OpCond.reset();
    test::TWithPropertyLibrary::TearDown();
  }

  TOperatingConditions& Conditions(const TRankingCase& Case) {
    OpCond = std::make_unique<TOperatingConditions>(*Service);
    OpCond->SetRefrigerant("R404A");
    OpCond->EvapOpCond().SetTe(273.15 + Case.Te);
    OpCond->EvapOpCond().DT_sh_evap = 10.0;
    OpCond->CondOpCond().SetTc(273.15 + Case.Tc);
    OpCond->CondOpCond().Tamb = 273.15 + Case.Tc - 10.0;
    OpCond->OneStage().CapacityGivenAs = Case.GivenAs;
    OpCond->OneStage().Capacity = Case.Wanted;
    return *OpCond;
  }
  const TCCProductList& Products() { return Catalogue->DB().AllCompressors(); }
  static void Add(TCCCandidates& C, const TCCComponent& Product) {
    C.AddCandidate(Product, Product.CapacityControl == TCapacityControl::ccVariableSpeed);
  }
  // Every product of the catalogue ranked; with Trim, N main entries on either side.
  std::vector<TRankedEntry> Ranked(const TRankingCase& Case, bool Trim, int N, std::string& Recommended) {
    TCCCandidates c(false);
    for (int i = 0; i < Products().Count(); ++i)
      Add(c, Products()[i]);
    c.RankCandidates(Conditions(Case), Trim, N, true);
    Recommended = c.Recommended() != nullptr ? c.Recommended()->ProductID() : "";
    if (c.Recommended() != nullptr) {
      EXPECT_FALSE(c.Recommended()->ChildComp) << Case.Name;
    }
    return EntriesOf(c);
  }
  // Each product ranked on its own: its entries (the product and its modes), or none when it
  // does not rate or the keep rules drop it.
  std::map<std::string, std::vector<TRankedEntry>> RankedAlone(const TRankingCase& Case) {
    std::map<std::string, std::vector<TRankedEntry>> alone;
    for (int i = 0; i < Products().Count(); ++i) {
      TCCCandidates c(false);
      Add(c, Products()[i]);
      c.RankCandidates(Conditions(Case), false, 0, true);
      if (c.Count() > 0)
        alone[Products()[i].ProductID()] = EntriesOf(c);
    }
    return alone;
  }

  std::unique_ptr<test::TGeneratedCompressorCatalogue> Catalogue;
  std::unique_ptr<TOperatingConditions> OpCond;
  test::TFakeSelectionContext Context;
  TScopedSelectionContext Scope{Context};
};

// The main entries and the entries that follow each (its modes), in the list's order.
std::vector<std::vector<TRankedEntry>> Groups(const std::vector<TRankedEntry>& Entries) {
  std::vector<std::vector<TRankedEntry>> groups;
  for (const TRankedEntry& entry : Entries) {
    if (!entry.Child || groups.empty())
      groups.emplace_back();
    groups.back().push_back(entry);
  }
  return groups;
}

TEST_F(CCCRankingOfAGeneratedCatalogue, EveryRatedProductIsRankedOnceWithItsOwnFiguresInTheOrderOfItsCapacity) {
  ASSERT_EQ(Products().Count(), GeneratedProducts);
  for (const TRankingCase& rankingCase : RankingCases) {
    SCOPED_TRACE(rankingCase.Name);
    std::string recommended;
    const std::vector<TRankedEntry> entries = Ranked(rankingCase, false, 0, recommended);
    const std::map<std::string, std::vector<TRankedEntry>> alone = RankedAlone(rankingCase);
    // Enough products rate and enough are dropped for the case to tell a lost one.
    EXPECT_GT(alone.size(), 100u);
    EXPECT_FALSE(recommended.empty());

    std::set<std::string> ranked;
    const bool isQe = rankingCase.GivenAs == TCapacityInputType::citQe;
    const TRankedEntry* previous = nullptr;
    for (const std::vector<TRankedEntry>& group : Groups(entries)) {
      const TRankedEntry& head = group.front();
      ASSERT_FALSE(head.Child) << "a mode entry without its product: " << Describe(head);
      EXPECT_TRUE(ranked.insert(head.ID).second) << head.ID << " is ranked twice";
      const auto own = alone.find(head.ID);
      if (own == alone.end()) {
        ADD_FAILURE() << head.ID << " is ranked, but does not rate or pass on its own";
        continue;
      }
      EXPECT_EQ(group, own->second) << head.ID << " ranked among the others: " << Describe(head)
                                    << "\non its own: " << Describe(own->second.front());
      // A product with modes shows its best mode after the sorting; products without modes show
      // the figures they were sorted by.
      if (group.size() == 1) {
        if (previous != nullptr) {
          EXPECT_LE(isQe ? previous->Qe : previous->Qc, isQe ? head.Qe : head.Qc)
              << Describe(*previous) << " before " << Describe(head);
        }
        previous = &group.front();
      }
    }
    for (const auto& [id, group] : alone)
      EXPECT_TRUE(ranked.contains(id)) << id << " rates and passes on its own but is not ranked";
  }
}

TEST_F(CCCRankingOfAGeneratedCatalogue, TheTrimmedListIsTheWindowOfTheFullRankingAroundTheRecommendation) {
  for (const TRankingCase& rankingCase : RankingCases)
    for (const int n : {0, 3, 10}) {
      SCOPED_TRACE(std::string(rankingCase.Name) + ", " + std::to_string(n) + " on either side");
      std::string fullRecommended, trimmedRecommended;
      const std::vector<std::vector<TRankedEntry>> full = Groups(Ranked(rankingCase, false, 0, fullRecommended));
      const std::vector<std::vector<TRankedEntry>> trimmed = Groups(Ranked(rankingCase, true, n, trimmedRecommended));
      EXPECT_EQ(trimmedRecommended, fullRecommended);
      std::size_t at = 0;
      while (at < full.size() && full[at].front().ID != fullRecommended)
        ++at;
      ASSERT_LT(at, full.size()) << "the recommended " << fullRecommended << " is not in the list";
      const std::size_t first = at >= static_cast<std::size_t>(n) ? at - n : 0;
      const std::size_t last = std::min(full.size(), at + n + 1);
      const std::vector<std::vector<TRankedEntry>> window(full.begin() + static_cast<std::ptrdiff_t>(first),
                                                          full.begin() + static_cast<std::ptrdiff_t>(last));
      EXPECT_EQ(trimmed, window);
    }
}

} // namespace
} // namespace fp
