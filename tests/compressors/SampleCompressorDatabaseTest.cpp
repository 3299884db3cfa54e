// The sample compressor database the build writes into the program folder: it loads, holds a
// product of every kind, and every product rates plausibly inside its envelope.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "common/TestSupport.h"
#include "compressors/CCCPerformanceDB.h"
#include "compressors/CCompressorModel.h"
#include "compressors/CCondUnitAWEF.h"
#include "compressors/CCondUnitEcoDesign.h"
#include "compressors/CCountryAndRegion.h"
#include "compressors/CPowerCode.h"
#include "compressors/CompressorTestSupport.h"
#include "model/CSQLiteConnectionHandler.h"

namespace fp {
namespace {

using test::C0;

class SampleCompressorDatabase : public test::TWithPropertyLibrary {
protected:
  void SetUp() override {
    test::TWithPropertyLibrary::SetUp();
    if (HasFatalFailure())
      return;
    const std::filesystem::path file = test::BuiltFile("CCPerformanceDB.db3");
    ASSERT_TRUE(DB.LoadCCPerformanceDB(file.string()));
  }

  // By product ID or model number.
  TCCComponent* Find(const TCCProductList& List, const std::string& ID, int Frequency = 50) const {
    for (int i = 0; i < List.Count(); ++i)
      if ((List[i].ProductID() == ID || List[i].Model_Number == ID) && List[i].Frequency == Frequency)
        return &List[i];
    return nullptr;
  }

  TCCPerformanceDB DB;
};

TEST_F(SampleCompressorDatabase, HoldsAProductOfEveryKind) {
  const TCCProductList& all = DB.AllCompressors();
  ASSERT_EQ(DB.CompNoCoef().Count(), 1);
  EXPECT_EQ(DB.CompNoCoef()[0].ProductID(), "SMT-250") << "its second link names no set";

  const TCCComponent* vs = Find(all, "SVS-30");
  ASSERT_NE(vs, nullptr);
  EXPECT_EQ(vs->MainCoeffLimitsCount(), 4);
  EXPECT_EQ(vs->PowerSupply(), TPowerSupply::psVSD);
  ASSERT_EQ(DB.GetCompressors(TPowerSupply::psDC).Count(), 1);
  EXPECT_EQ(DB.GetCompressors(TPowerSupply::psDC)[0].MainCoeffLimitsCount(), 3);
  ASSERT_NE(Find(all, "SMT-80", 60), nullptr);
  EXPECT_EQ(Find(all, "SMT-80", 60)->PowerSupply(), TPowerSupply::ps60Hz);
  ASSERT_NE(Find(all, "TSMT-2x80"), nullptr);
  EXPECT_EQ(Find(all, "TSMT-2x80")->Pack().NumCompressors(), 2);
  ASSERT_NE(Find(all, "SLE-90"), nullptr);
  EXPECT_NE(Find(all, "SLE-90")->EconomizerCoeffLimit(), nullptr);
  ASSERT_NE(Find(all, "SLL-70"), nullptr);
  EXPECT_NE(Find(all, "SLL-70")->LICoeffLimit(), nullptr);
  ASSERT_NE(Find(all, "SHP-60"), nullptr);
  EXPECT_TRUE(Find(all, "SHP-60")->GetHeatingPoly());
  EXPECT_EQ(Find(all, "SMT-15")->ProductStatus, TProductStatus::psDiscontinued);
  EXPECT_TRUE(Find(all, "SMT-120")->NeedPassword);
  for (const char* refrigerant : {"R404A", "R134a", "R407C", "R290", "R744", "R448A", "R449A", "R410A"})
    EXPECT_TRUE(DB.CoolRefrigerants().Contains(refrigerant) || DB.HeatRefrigerants().Contains(refrigerant))
        << refrigerant;

  EXPECT_EQ(DB.AllCondunits().Count(), 92);
  EXPECT_EQ(DB.CondUnitRangeAndVersion().Count(), 7);
  EXPECT_EQ(DB.PowerToCodeStr(0, 20, true).substr(DB.PowerToCodeStr(0, 20, true).size() - 4), ". DC");
}

// The main steps of a product have as many different envelopes as steps: each speed its own.
bool SpeedsHaveTheirOwnEnvelopes(const TCCComponent& P) {
  std::set<const TCompressorEnvelope*> envelopes;
  for (int i = 0; i < P.MainCoeffLimitsCount(); ++i)
    envelopes.insert(P.GetMainCoeffLimits(i)->Limit);
  return static_cast<int>(envelopes.size()) == P.MainCoeffLimitsCount();
}

bool VariableSpeed(const TCCComponent& P, TCompressorType Type, int Speeds) {
  return P.CompressorType == Type && P.CapacityControl == TCapacityControl::ccVariableSpeed &&
         P.MainCoeffLimitsCount() == Speeds && SpeedsHaveTheirOwnEnvelopes(P);
}

bool Supplied(const TCCComponent& P, int Frequency, int Phases) {
  return P.PowerCode != nullptr && P.PowerCode->Frequency == Frequency && P.PowerCode->Phases == Phases;
}

const TCondensingUnitModel& Unit(const TCCComponent& P) { return dynamic_cast<const TCondensingUnitModel&>(P); }

// Each kind of product the compressor screens treat differently, with the sample product that
// stands for it.
TEST_F(SampleCompressorDatabase, FindsEachKindTheScreensTellApart) {
  using TIs = std::function<bool(const TCCComponent&)>;
  struct TKind {
    const char* What;
    const char* Product;
    int Frequency;
    TIs Is;
  };
  const TKind compressors[] = {
      {"reciprocating", "RMT4-50", 50, [](const auto& p) { return p.CompressorType == TCompressorType::ctRecip; }},
      {"scroll", "SMT-20", 50, [](const auto& p) { return p.CompressorType == TCompressorType::ctScroll; }},
      {"fixed speed", "SMT-20", 50, [](const auto& p) { return p.CapacityControl == TCapacityControl::ccFixedSpeed; }},
      {"variable-speed scroll, speeds with own envelopes", "SVS-30", 50,
       [](const auto& p) { return VariableSpeed(p, TCompressorType::ctScroll, 4); }},
      {"variable-speed reciprocating, three speeds with own envelopes", "RVS-80", 50,
       [](const auto& p) { return VariableSpeed(p, TCompressorType::ctRecip, 3); }},
      {"DC scroll, three speeds with own envelopes", "SDC-8", 0,
       [](const auto& p) { return VariableSpeed(p, TCompressorType::ctScroll, 3) && Supplied(p, 0, 1); }},
      {"envelope with F curve", "SMT-20", 50, [](const auto& p) { return p.FirstMainEnvelope()->Fcurve.Count() > 1; }},
      {"envelope with H curve", "SMT-20", 50, [](const auto& p) { return p.FirstMainEnvelope()->Hcurve.Count() > 1; }},
      {"envelope with K curve", "SMT-20", 50, [](const auto& p) { return p.FirstMainEnvelope()->Kcurve.Count() == 2; }},
      {"plain rectangle", "SAC7-60", 50,
       [](const auto& p) {
         const TCompressorEnvelope& e = *p.FirstMainEnvelope();
         return e.Fcurve.Count() == 0 && e.Hcurve.Count() == 0 && e.Kcurve.Count() == 0;
       }},
      {"economizer with intermediate temperature", "SLE-90", 50,
       [](const auto& p) {
         return p.Economizer && p.EconomizerCoeffLimit() != nullptr &&
                PolynomialPresent(p.EconomizerCoeffLimit()->Coeff->Polynomials.T_int);
       }},
      {"liquid injection", "SLL-70", 50, [](const auto& p) { return p.LiquidInjection && p.LICoeffLimit() != nullptr; }},
      {"password-protected", "SMT-120", 50,
       [](const auto& p) {
         return p.NeedPassword && p.ValidUserNameAndPassword("Partner", "FROST") && !p.ValidUserNameAndPassword("", "");
       }},
      {"discontinued", "SMT-15", 50, [](const auto& p) { return p.ProductStatus == TProductStatus::psDiscontinued; }},
      {"R134a", "RMT4-50", 50, [](const auto& p) { return p.Refrigerant == "R134a"; }},
      {"R404A", "SMT-20", 50, [](const auto& p) { return p.Refrigerant == "R404A"; }},
      {"R407C", "SAC7-60", 50, [](const auto& p) { return p.Refrigerant == "R407C"; }},
      {"R290", "RMT2-25", 50, [](const auto& p) { return p.Refrigerant == "R290"; }},
      {"R410A", "SAC-40", 50, [](const auto& p) { return p.Refrigerant == "R410A"; }},
      {"50 Hz single phase", "SAC-40", 50, [](const auto& p) { return Supplied(p, 50, 1); }},
      {"50 Hz three phase", "SMT-20", 50, [](const auto& p) { return Supplied(p, 50, 3); }},
      {"60 Hz", "SMT-80", 60,
       [](const auto& p) { return Supplied(p, 60, 3) && p.PowerSupply() == TPowerSupply::ps60Hz; }},
      {"DC", "SDC-8", 0, [](const auto& p) { return p.PowerSupply() == TPowerSupply::psDC; }},
  };
  for (const TKind& k : compressors) {
    SCOPED_TRACE(k.What);
    const TCCComponent* p = Find(DB.AllCompressors(), k.Product, k.Frequency);
    ASSERT_NE(p, nullptr) << k.Product;
    EXPECT_TRUE(k.Is(*p)) << k.Product;
  }

  auto applications = [](int Mask) {
    return [Mask](const TCCComponent& p) { return Unit(p).Applications == IntToCondApplicationSet(Mask); };
  };
  const TKind units[] = {
      {"medium temperature", "QX-18", 50, applications(1)},
      {"low temperature", "CP-60", 50, applications(2)},
      {"universal", "CP-100U", 50, applications(4)},
      {"WG version of R404A (AWEF)", "OD-40", 50, [](const auto& p) { return IsAWEFApplicable(Unit(p)); }},
      {"WG version of R134a (AWEF)", "IN-45W", 60,
       [](const auto& p) { return p.Refrigerant == "R134a" && IsAWEFApplicable(Unit(p)); }},
      {"variable speed, three speeds", "OD-60V", 50,
       [](const auto& p) {
         return p.CapacityControl == TCapacityControl::ccVariableSpeed && p.MainCoeffLimitsCount() == 3;
       }},
      {"single phase", "QX-18", 50, [](const auto& p) { return Supplied(p, 50, 1); }},
      {"three phase", "QX-40", 50, [](const auto& p) { return Supplied(p, 50, 3); }},
      {"60 Hz", "IN-45W", 60, [](const auto& p) { return p.PowerSupply() == TPowerSupply::ps60Hz; }},
      {"every region", "QX-18", 50, [](const auto& p) { return Unit(p).Regions().Count() == 0; }},
      {"discontinued", "QX-30", 50, [](const auto& p) { return p.ProductStatus == TProductStatus::psDiscontinued; }},
      {"password-protected", "CP-45P", 50,
       [](const auto& p) { return p.NeedPassword && p.ValidUserNameAndPassword("partner", "frost"); }},
  };
  for (const TKind& k : units) {
    SCOPED_TRACE(k.What);
    const TCCComponent* p = Find(DB.AllCondunits(), k.Product, k.Frequency);
    ASSERT_NE(p, nullptr) << k.Product;
    EXPECT_TRUE(k.Is(*p)) << k.Product;
  }
  EXPECT_FALSE(DB.CondUnitHasDC()) << "the DC choice of the unit filter stays hidden";

  // The Ecodesign sheet shows a column per application the unit is rated for.
  struct TRated {
    const char* Product;
    bool Low, Medium;
  };
  for (const TRated& r : {TRated{"CP-100U", true, true}, TRated{"CP-45P", true, false}, TRated{"QX-18", false, true}}) {
    SCOPED_TRACE(r.Product);
    auto* unit = dynamic_cast<TCondensingUnitModel*>(Find(DB.AllCondunits(), r.Product));
    ASSERT_NE(unit, nullptr);
    TCondUnitEcoDesign eco;
    eco.CalculateSEPR(*unit, *Service);
    EXPECT_EQ(eco.EcoResult(TApplication_EcoDesign::edaLow).Included, r.Low);
    EXPECT_EQ(eco.EcoResult(TApplication_EcoDesign::edaMed).Included, r.Medium);
  }

  // The version of the password-protected unit is open only to its partner.
  const TProductRangeList& ranges = DB.CondUnitRangeAndVersion();
  const TProductRange& compact = ranges[ranges.IndexOfRange("Compact")];
  TStringList versions;
  compact.FillValidVersions(versions, [](const std::string& User, const std::string& Password) {
    return User == "partner" && Password == "other";
  });
  EXPECT_EQ(versions.CommaText(), "A");

  // Rating conditions of both kinds, in several categories.
  TRatingCategories compressorRatings, unitRatings;
  DB.AssignCompressorRatings(compressorRatings);
  DB.AssignCondUnitRatings(unitRatings);
  EXPECT_GE(compressorRatings.Lists().size(), 3U);
  EXPECT_GE(unitRatings.Lists().size(), 2U);
  EXPECT_NE(unitRatings.GetRating("AWEF", "MT 23°F/95°F"), nullptr);
}

// The units come in seven ranges and are sold in every region, in the Ecodesign region "2" and in
// "USA & Canada": a unit names its regions by the numbers of the system data's CC region table.
TEST_F(SampleCompressorDatabase, UnitsCoverSevenRangesAndTheirRegions) {
  const std::filesystem::path systemData = test::BuiltFile("FQ2SystemData.db3");
  TDBCountryAndRegionList regions;
  {
    TSQLiteConnectionHandler sql(systemData.string(), false, "");
    sql.AddSQL("select * from CCRegions;");
    sql.OpenQuery();
    std::vector<TRegionRow> rows;
    for (; sql.HasData(); sql.NextData())
      rows.push_back({sql.IntField("RegionNumber", -1), sql.TextField("RegionName")});
    regions.SetCCRegions(rows);
  }
  const TProductRangeList& ranges = DB.CondUnitRangeAndVersion();
  ASSERT_EQ(ranges.Count(), 7);
  std::map<std::string, int> unitsPerRange;
  std::set<std::string> regionNames;
  int everywhere = 0;
  for (int i = 0; i < DB.AllCondunits().Count(); ++i) {
    const TCondensingUnitModel& unit = Unit(DB.AllCondunits()[i]);
    SCOPED_TRACE(unit.ProductID());
    ASSERT_GE(ranges.IndexOfRange(unit.Range), 0);
    ++unitsPerRange[unit.Range];
    everywhere += unit.Regions().Count() == 0 ? 1 : 0;
    for (const std::string& region : unit.Regions()) {
      const std::string name = regions.CCRegionName(std::stoi(region));
      EXPECT_FALSE(name.empty()) << "region " << region;
      regionNames.insert(name);
    }
  }
  EXPECT_EQ(unitsPerRange.size(), 7U);
  // Every range offers a choice.
  for (const auto& [range, count] : unitsPerRange)
    EXPECT_GE(count, 2) << range;
  EXPECT_GE(everywhere, 1);
  EXPECT_EQ(regionNames.count("EU Ecodesign"), 1U);
  EXPECT_EQ(regionNames.count("USA & Canada"), 1U);

  // The cold room looks its preferred range up by name: letter case does not matter, but a
  // name is found only whole.
  EXPECT_GE(ranges.IndexOfRange("Quellix"), 0);
  EXPECT_EQ(ranges.IndexOfRange("QUELLIX"), ranges.IndexOfRange("Quellix"));
  EXPECT_LT(ranges.IndexOfRange("Quelli"), 0);
}

// A copy of the built file keyed with another password is refused: the error names the file and
// nothing stays loaded.
TEST_F(SampleCompressorDatabase, AnotherPasswordIsRefusedNamingTheFile) {
  test::TempDir folder;
  const std::filesystem::path copy = folder / "CCPerformanceDB.db3";
  std::filesystem::copy_file(test::ProgramFolder() / "CCPerformanceDB.db3", copy);
  {
    TSQLiteConnectionHandler sql(copy.string(), false, GetCCDatabasePassword());
    sql.AddSQL("PRAGMA rekey = 'Fjel_WP_rwunta_Kobrixhalvemu';");
    sql.ExecSQL();
  }
  try {
    DB.LoadCCPerformanceDB(copy.string());
    ADD_FAILURE() << "the file was read with the wrong password";
  } catch (const ECCPerformanceDBError& e) {
    EXPECT_NE(std::string(e.what()).find(copy.string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(DB.AllCompressors().Count(), 0);
  EXPECT_EQ(DB.AllCondunits().Count(), 0);
}

// Every active compressor at the middle of its first envelope: capacity, power and COP of a real
// machine, from a small hermetic one to the open ammonia machines of a 1 MW plant, and the point
// inside the envelope.
TEST_F(SampleCompressorDatabase, EveryCompressorRatesPlausiblyInsideItsEnvelope) {
  const TCCProductList& all = DB.AllCompressors();
  for (int i = 0; i < all.Count(); ++i) {
    TCCComponent& p = all[i];
    SCOPED_TRACE(p.ProductID() + " " + p.Refrigerant);
    const TCompressorEnvelope* e = p.FirstMainEnvelope();
    ASSERT_NE(e, nullptr);
    test::TCycleInput in;
    in.Refrigerant = p.Refrigerant;
    in.TeC = (e->MinMaxLimit.TeMin + e->MinMaxLimit.TeMax) / 2.0;
    in.TcC = e->MinMaxLimit.TcMin + 0.4 * (e->MinMaxLimit.TcMax - e->MinMaxLimit.TcMin);
    auto cycle = test::CalculatedCycle(*Service, in);
    bool numError = false;
    const int step = p.MainCoeffLimitsCount() - 1;
    ASSERT_TRUE(p.CalculateCapacity(*cycle, step, true, true, false, numError)) << "Te " << in.TeC << " Tc " << in.TcC;
    const TCapacityStepResult& r = *p.CapResult();
    EXPECT_GT(r.Qe, 300.0);
    EXPECT_LT(r.Qe, 1.5e6);
    EXPECT_GT(r.COP, 1.0);
    EXPECT_LT(r.COP, 9.0);
    // The two sound values the data tab shows: the power level of a compressor of this size,
    // and the pressure level at 1 m below it.
    for (int k = 0; k < p.MainCoeffLimitsCount(); ++k) {
      const TCapacityPolynomials& set = *p.GetMainCoeffLimits(k)->Coeff;
      EXPECT_GE(set.Sound1, 50.0);
      EXPECT_LE(set.Sound1, 105.0) << "an open machine of 1760 m3/h";
      EXPECT_DOUBLE_EQ(set.Sound1 - set.Sound2, 8.0) << "free field over a reflecting plane at 1 m";
    }
  }
}

// The discharge state every compressor of the screens rates to, for every refrigerant they offer,
// at three points of its envelope: a compression from the suction state that turns (1 - fQ) of the
// work into gas enthalpy, h2 - h1 = (h2s - h1) (1 - fQ) / etaIs, whose entropy never falls below
// the suction's while the heat that leaves is no more than the compression's losses. A discharge
// temperature from a polynomial lies at or above the isentropic one; that of an oil-injected
// screw, whose oil takes the compression heat, between the condensing and the isentropic one.
TEST_F(SampleCompressorDatabase, EveryDischargeStateIsACompressionOfTheSuctionGas) {
  const TCCProductList& all = DB.AllCompressors();
  std::set<std::string> refrigerants;
  int estimated = 0, fromPolynomial = 0;
  for (int i = 0; i < all.Count(); ++i) {
    TCCComponent& p = all[i];
    const TCompressorEnvelope* e = p.FirstMainEnvelope();
    ASSERT_NE(e, nullptr);
    refrigerants.insert(p.Refrigerant);
    // Rated with its discharge-temperature polynomial, then as a compressor without one (the
    // estimate; the sample's products all have one).
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1)
        for (int k = 0; k < p.MainCoeffLimitsCount(); ++k)
          p.GetMainCoeffLimits(k)->Coeff->Polynomials.T_disc = {};
      for (double share : {0.2, 0.5, 0.8}) {
        SCOPED_TRACE(p.ProductID() + " " + p.Refrigerant + " at " + std::to_string(share));
        test::TCycleInput in;
        in.Refrigerant = p.Refrigerant;
        in.TeC = e->MinMaxLimit.TeMin + share * (e->MinMaxLimit.TeMax - e->MinMaxLimit.TeMin);
        in.TcC = e->MinMaxLimit.TcMin + share * (e->MinMaxLimit.TcMax - e->MinMaxLimit.TcMin);
        auto cycle = test::CalculatedCycle(*Service, in);
        bool numError = false;
        if (!p.CalculateCapacity(*cycle, p.MainCoeffLimitsCount() - 1, false, true, false, numError) || numError)
          continue;
        const TCapacityStepResult& r = *p.CapResult();
        const TCompressorCyclePoints& a = cycle->CyclePoints();
        TRefrigWrapper& R = cycle->OperatingConditions().Refrig();
        ASSERT_GT(r.T_disc, 0.0) << "a discharge temperature, estimated or from the polynomial";
        const double h2 = R.HTP(r.T_disc, a.Pc);
        const double s2 = R.STV(r.T_disc, R.VTP(r.T_disc, a.Pc, 1));
        ++(r.UseTDisc ? fromPolynomial : estimated);
        if (r.UseTDisc && p.ProductFamily() == "Screw") {
          EXPECT_GT(r.T_disc, R.TDewP(a.Pc)) << "Te " << in.TeC << " Tc " << in.TcC;
          EXPECT_LE(r.T_disc, a.T_disc_is + 0.01) << "Te " << in.TeC << " Tc " << in.TcC;
        } else if (r.UseTDisc) {
          EXPECT_GE(r.T_disc, a.T_disc_is - 0.01) << "Te " << in.TeC << " Tc " << in.TcC;
        } else {
          // 1e-4 of the lift: the temperature comes back from the enthalpy through the property
          // library's inversion (the CO2 model's within a few J/kg).
          EXPECT_NEAR(h2 - a.H_suc, (a.H_disc_is - a.H_suc) * (1.0 - r.fQ) / r.EtaIs, 1e-4 * (a.H_disc_is - a.H_suc))
              << "Te " << in.TeC << " Tc " << in.TcC;
          if (r.EtaIs <= 1.0 - r.fQ) {
            EXPECT_GE(s2, a.S_suc - 1e-6 * a.S_suc) << "Te " << in.TeC << " Tc " << in.TcC;
            EXPECT_GE(r.T_disc, a.T_disc_is - 0.01) << "Te " << in.TeC << " Tc " << in.TcC;
          }
        }
      }
    }
  }
  EXPECT_GE(refrigerants.size(), 8u) << "every refrigerant of the compressor screens";
  EXPECT_GE(estimated + fromPolynomial, all.Count()) << "at least one rated point a compressor";
  EXPECT_GT(estimated, all.Count()) << "estimated discharge states were checked";
  EXPECT_GT(fromPolynomial, all.Count()) << "polynomial discharge temperatures were checked";
}

// Condensing units at 32 degC ambient: the condenser balances 5 to 20 K above the air, and the
// units cover 0.9 to 12 kW. The smallest are the American wide-range units of 11 cm3, sized for
// a chill room of about 2 kW at +3 degC: in the middle of their envelope, at -15 degC, they give
// 1.0 kW (propane) and 1.1 kW (R449A).
TEST_F(SampleCompressorDatabase, CondensingUnitsBalanceAtTheirRatingAmbient) {
  const TCCProductList& units = DB.AllCondunits();
  for (int i = 0; i < units.Count(); ++i) {
    auto& unit = dynamic_cast<TCondensingUnitModel&>(units[i]);
    SCOPED_TRACE(unit.ProductID());
    const TCompressorEnvelope* e = unit.FirstMainEnvelope();
    ASSERT_NE(e, nullptr);
    test::TCycleInput in;
    in.Refrigerant = unit.Refrigerant;
    in.TeC = (e->MinMaxLimit.TeMin + e->MinMaxLimit.TeMax) / 2.0;
    in.DT_sc_cond = 3.0;
    auto cycle = test::NewCycle(*Service, in);
    cycle->OperatingConditions().CondOpCond().Tamb = C0 + 32.0;
    bool numError = false;
    ASSERT_TRUE(unit.CalculateCapacity(*cycle, 0, true, true, false, numError));
    const TCapacityStepResult& r = *unit.CapResult();
    EXPECT_GT(r.Tc, C0 + 37.0);
    EXPECT_LT(r.Tc, C0 + 52.0);
    EXPECT_GT(r.Qe, 900.0);
    EXPECT_LT(r.Qe, 12500.0);
  }
}

TEST_F(SampleCompressorDatabase, CondensingUnitsHaveAPlausibleSeasonalEfficiency) {
  // A unit whose envelope warns at the rating point's evaporating temperature (the sample's LT
  // unit from -33 degC) is not rated for that application. The smallest wide-range units (11 cm3,
  // for a chill room of about 2 kW) give about 0.45 kW at the low-temperature point A.
  const TCCProductList& units = DB.AllCondunits();
  int rated = 0;
  for (int i = 0; i < units.Count(); ++i) {
    auto& unit = dynamic_cast<TCondensingUnitModel&>(units[i]);
    SCOPED_TRACE(unit.ProductID());
    TCondUnitEcoDesign eco;
    eco.CalculateSEPR(unit, *Service);
    for (const TEcoDesignResult& r : eco.EcoResults()) {
      if (!r.Included)
        continue;
      ++rated;
      const TDeclaredCapacity& a = r.At(TReferenceCondition_EcoDesign::refA);
      EXPECT_GT(a.Qe_Full, 400.0);
      EXPECT_GT(a.COP_Full, 0.5);
      // The season is colder than point A: SEPR lies above the COP at A.
      EXPECT_GT(r.SEPR, a.COP_Full) << EcoDesignApplicationToStr(r.OpTemp);
      EXPECT_LT(r.SEPR, 6.0) << EcoDesignApplicationToStr(r.OpTemp);
    }
  }
  EXPECT_GE(rated, units.Count() - 1);
}

} // namespace
} // namespace fp
