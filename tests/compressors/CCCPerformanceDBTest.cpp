/*
 * Builds small SQLite databases in a temporary folder, loads them through TCCPerformanceDB and
 * checks the lists, links, ratings and errors that come out. TFixtureDB creates the tables,
 * MakeBase fills the rows shared by the tests, and a test adds products whose link texts refer to
 * those rows, so changing a base row can change what several tests expect. The fixture database
 * lives in an inner block, so its connection object is gone before the loader opens the file.
 * Loading happens either at once or on first use, where a fault of the product tables goes to a
 * callback.
 */
#include "compressors/CCCPerformanceDB.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "compressors/CCompressorModel.h"
#include "model/CSQLiteConnectionHandler.h"

namespace fp {
namespace {

// Every column the loader names, per table.
const std::map<std::string, std::string>& TableColumns() {
  static const std::string product =
      "Model_Number, Type, Descriptive_text, CompressorType, BrandName, Refrigerant, Freq, DLLP, CapacityControl, "
      "Configuration, MainCoefficient, AddCoefficient, EcoCoefficient, LICoefficient, HeatingPoly, A_corr, I_corr, "
      "M_corr, P_corr, Q_corr, T_corr, Frostplanner_filter, Countries, CodeNumbers, NeedPassword, User, Password, "
      "Applications";
  // Six letters with ten numbers each, A0 to T9, give 60 columns. The text starts with a comma so
  // that it can be appended straight to the last named column.
  static const std::string polys = [] {
    std::string s;
    for (char g : std::string("AIMPQT"))
      for (int i = 0; i < 10; ++i)
        s += std::string(", ") + g + std::to_string(i);
    return s;
  }();
  static const std::string curves = [] {
    std::string s = "K1e, K1c, K2e, K2c";
    for (int i = 0; i <= 6; ++i)
      s += ", F" + std::to_string(i) + "e, F" + std::to_string(i) + "c";
    for (int i = 0; i <= 4; ++i)
      s += ", H" + std::to_string(i) + "e, H" + std::to_string(i) + "c";
    return s;
  }();
  // [50Hz] and [60Hz] need their brackets because a plain SQL name cannot start with a digit.
  static const std::map<std::string, std::string> columns{
      {"PowerCodes", "Frequency, Dual, MinVoltage, MaxVoltage, DualVoltage, Phases, DLLP"},
      {"Coefficients", "Coefficient, Coef_group, Coef_name, Drive, Refrigerant, Frequency, Norm, Speed, Asercom, "
                       "Rgt_base, Sh_base, Sc_base, Version, Sound1, Sound2, Mdm_coef_sequence" +
                           polys},
      {"CompRatings", "Category, Name, Te, Tc, SH, RGT, SC"},
      {"CondRatings", "Category, Name, Te, Ta, SH, RGT, SC"},
      {"Compressors", product + ", Economizer, LiquidInjection"},
      {"CUFamilies", "Name, SortOrder"},
      {"CondensingUnits", product + ", CompressorModel, ProductRange, ProductVersion, NumFans, FanPhases, FanPower, "
                                    "FanCurrent, UAValue, Regions"},
      {"FamilyCodes", "Code, Description"},
      {"Limits", "Refrigerant, Application, Range, SettingLP, SettingHP, SettingPD, ScMax, ShMax, RgtMax, ShTol, "
                 "ScTol, ShF, ShH, RgtH, TeLow, TcLow, TeHigh, TcHigh, TeMin, TcMin, TeMax, TcMax, DLLR, DLLF, Mode, "
                 "HR, TAMIN, TAMAX, TALOW, TAHIGH, MAXEMB, " +
                     curves},
      {"RefrigerantCodes", "Refrigerant, Application_comp, Application_cond"},
      {"DLLPValues", "DLLP, [50Hz], [60Hz], UNLDC, UNHDC, UNL50, UNH50, UNL60, UNH60, Phase"},
  };
  return columns;
}

// A compressor database written in the test: every table with every column, and the rows each
// test names (columns not named stay NULL).
class TFixtureDB {
public:
  TFixtureDB(const std::string& File, const std::string& Password, const std::string& DropColumn = "")
      : FSQL(File, true, Password) {
    for (const auto& [table, columns] : TableColumns()) {
      std::string cols = columns;
      if (!DropColumn.empty()) {
        // The name is searched with a comma on both sides, so "Te" would not hit "TeLow", and the
        // first or last column of a table cannot be dropped. Erasing the name plus two characters
        // takes the leading comma and space with it: ", MAXEMB, K1e" becomes ", K1e".
        const std::size_t at = cols.find(", " + DropColumn + ",");
        if (at != std::string::npos)
          cols.erase(at, DropColumn.size() + 2);
      }
      FSQL.AddSQL("create table " + table + " (" + cols + ");");
    }
    FSQL.ExecSQL();
  }
  // Each row is the raw text between the brackets of an SQL values clause, in the order of
  // Columns, so texts bring their own single quotes and NULL is written as a word.
  void Insert(const std::string& Table, const std::string& Columns, const std::vector<std::string>& Rows) {
    FSQL.SQL().Clear();
    for (const std::string& row : Rows)
      FSQL.AddSQL("insert into " + Table + " (" + Columns + ") values (" + row + ");");
    FSQL.ExecSQL();
  }

private:
  TSQLiteConnectionHandler FSQL;
};

// The product rows below follow this order. The sixth value holds the links, each in double quotes
// because it contains a comma: "1;R404A,MT" joins the coefficients with sequence 1 to the limits
// of R404A and MT.
const char* ProductColumns = "Model_Number, Descriptive_text, Refrigerant, Freq, DLLP, MainCoefficient, "
                             "Frostplanner_filter, Countries, Applications";

class CCPerformanceDB : public ::testing::Test {
protected:
  std::string File() const { return (Folder / "CCPerformanceDB.db3").string(); }

  // Power codes, two polynomial sets (sequence 1 and 2), a compressor and a condensing-unit
  // envelope, and the reference tables.
  void MakeBase(TFixtureDB& Db) {
    // Code 13 stands in both the 50 and the 60 Hz row, while 1, 14 and 20 stand in one row each;
    // the tests on supplies rely on this and on the row order.
    Db.Insert("PowerCodes", "Frequency, Dual, MinVoltage, MaxVoltage, DualVoltage, Phases, DLLP",
              {"50, 0, 380, 420, 0, 3, '1;13'", "60, 0, 440, 480, 0, 3, '13;14'", "0, 0, 24, 0, 0, 1, '20'"});
    Db.Insert("Coefficients", "Coefficient, Refrigerant, Frequency, Mdm_coef_sequence, Rgt_base, Q0, P0",
              {"'S1', 'R404A', 50, 1, 0, 5000, 2000", "'S2', 'R404A', 50, 2, 20, 8000, 3000"});
    // The first envelope has both Tc and ambient limits, the second neither, and the CU2 row below
    // only ambient ones. Their order gives the indices 0 to 2 in Envelopes().
    Db.Insert("Limits", "Refrigerant, Application, TeLow, TcLow, TeHigh, TcHigh, TeMin, TcMin, TeMax, TcMax, "
                        "TAMIN, TAMAX, ScMax, HR",
              {"'R404A', 'MT', -30, 20, 5, 55, -25, 25, 0, 50, 10, 43, 10, 0.9",
               "'R404A', 'CU', -30, NULL, 5, NULL, -25, NULL, 0, NULL, NULL, NULL, NULL, NULL"});
    Db.Insert("Limits", "Refrigerant, Application, TeMin, TeMax, TAMIN, TAMAX, TALOW, TAHIGH",
              {"'R404A', 'CU2', -25, 0, 10, 43, 5, 48"});
    Db.Insert("CompRatings", "Category, Name, Te, Tc, SH, RGT, SC",
              {"'EN', 'EN 12900 -10degC/45degC', -10, 45, 10, NULL, 0", "'EN', 'Rgt 20', -35, 40, NULL, 20, NULL"});
    Db.Insert("RefrigerantCodes", "Refrigerant, Application_comp, Application_cond",
              {"'R404A', 5, 1", "'R134a', 15, 7"});
  }

  // Declared before DB, so it is destroyed after it and outlives whatever DB holds of the file.
  test::TempDir Folder;
  TCCPerformanceDB DB;
};

TEST_F(CCPerformanceDB, MissingFileLoadsNothing) {
  // A missing file is answered with false, not with an exception, and the name asked for is still
  // kept.
  EXPECT_FALSE(DB.LoadCCPerformanceDB(File()));
  EXPECT_EQ(DB.AllCompressors().Count(), 0);
  EXPECT_EQ(DB.Polynomials().Count(), 0);
  EXPECT_EQ(DB.DatabaseFileName(), File());
}

TEST_F(CCPerformanceDB, PerSupplyListsHoldTheProductsInReverseTableOrder) {
  {
    TFixtureDB db(File(), GetCCDatabasePassword());
    MakeBase(db);
    db.Insert("Compressors", ProductColumns,
              {"'A', '', 'R404A', 50, 1, '\"1;R404A,MT\"', 1, ' all ', 1",
               "'B', 'Scroll B', 'R404A', 50, 1, '\"1;r404a,mt\",\"2;R404A,MT\"', 0, 'N', 1",
               "'C', 'Scroll C', 'R404A', 50, 1, '', 1, 'DK,SE', 1"});
  }
  ASSERT_TRUE(DB.LoadCCPerformanceDB(File()));
  const TCCProductList& all = DB.AllCompressors();
  ASSERT_EQ(all.Count(), 3);
  EXPECT_EQ(all[0].ProductID(), "A") << "an empty descriptive text gives the model number";
  EXPECT_EQ(all[1].ProductID(), "Scroll B");
  EXPECT_EQ(all[2].ProductID(), "Scroll C");
  const TCCProductList& fifty = DB.GetCompressors(TPowerSupply::ps50Hz);
  ASSERT_EQ(fifty.Count(), 3);
  EXPECT_EQ(fifty[0].ProductID(), "Scroll C");
  EXPECT_EQ(fifty[1].ProductID(), "Scroll B");
  EXPECT_EQ(fifty[2].ProductID(), "A");
  EXPECT_EQ(DB.GetCompressors(TPowerSupply::ps60Hz).Count(), 0);

  EXPECT_EQ(all[1].MainCoeffLimitsCount(), 2) << "envelope links ignore letter case";
  EXPECT_EQ(all[2].MainCoeffLimitsCount(), 0) << "no links: a main compressor without steps";
  EXPECT_EQ(all[1].ProductStatus, TProductStatus::psDiscontinued);
  // Both " all " with its spaces and "N" leave the list empty; only "DK,SE" names countries.
  EXPECT_EQ(all[0].Countries().Count(), 0);
  EXPECT_EQ(all[1].Countries().Count(), 0);
  EXPECT_EQ(all[2].Countries().Count(), 2);
  ASSERT_NE(all[0].PowerCode, nullptr);
  EXPECT_EQ(all[0].PowerCode->Frequency, 50);
  EXPECT_TRUE(DB.AllPowerCodes()[0].UsedByCompressors);
  EXPECT_FALSE(DB.AllPowerCodes()[2].UsedByCompressors);
  EXPECT_EQ(DB.CoolRefrigerants().CommaText(), "R404A");
  EXPECT_EQ(DB.HeatRefrigerants().Count(), 0);

  // R404A is used only by cooling compressors, yet its code also offers it for heating.
  EXPECT_EQ(DB.GetRefrigComp(TCompApplication::caRefrigerationMT).Count(), 1);
  EXPECT_EQ(DB.GetRefrigComp(TCompApplication::caRefrigerationLT).Count(), 0);
  EXPECT_EQ(DB.GetRefrigComp(TCompApplication::caHeating).Count(), 1);
  EXPECT_EQ(DB.GetRefrigCond(TCondApplication::caCondUnitMT).Count(), 0) << "no condensing unit uses R404A";
}

TEST_F(CCPerformanceDB, UnresolvedLinkPutsTheProductAsideAndMarksNoPowerCode) {
  {
    TFixtureDB db(File(), GetCCDatabasePassword());
    MakeBase(db);
    // BROKEN fails at its second link, as no coefficients have sequence 9, and NOENV names an LT
    // envelope that the base rows do not have.
    db.Insert("Compressors", ProductColumns,
              {"'GOOD', '', 'R404A', 50, 1, '\"1;R404A,MT\"', 1, '', 1",
               "'BROKEN', '', 'R404A', 60, 14, '\"1;R404A,MT\",\"9;R404A,MT\",\"2;R404A,MT\"', 1, '', 1",
               "'NOENV', '', 'R404A', 50, 20, '\"1;R404A,LT\"', 1, '', 1"});
  }
  ASSERT_TRUE(DB.LoadCCPerformanceDB(File()));
  ASSERT_EQ(DB.AllCompressors().Count(), 1);
  ASSERT_EQ(DB.CompNoCoef().Count(), 2);
  EXPECT_EQ(DB.CompNoCoef()[0].ProductID(), "NOENV");
  const TCCComponent& broken = DB.CompNoCoef()[1];
  EXPECT_EQ(broken.ProductID(), "BROKEN");
  // The third link, to sequence 2, would resolve, so a count of 1 shows that reading stops at the
  // first link that does not.
  EXPECT_EQ(broken.MainCoeffLimitsCount(), 1) << "the step before the failing link stays";
  EXPECT_EQ(broken.PowerCode, nullptr);
  EXPECT_EQ(DB.GetCompressors(TPowerSupply::ps60Hz).Count(), 0);
  EXPECT_FALSE(DB.AllPowerCodes()[1].UsedByCompressors) << "supply code 14 belongs to the broken product only";
  EXPECT_FALSE(DB.AllPowerCodes()[2].UsedByCompressors);
}

TEST_F(CCPerformanceDB, EnvelopesReadTheirDefaultsAndAmbientLimits) {
  {
    TFixtureDB db(File(), GetCCDatabasePassword());
    MakeBase(db);
  }
  ASSERT_TRUE(DB.LoadCCPerformanceDB(File()));
  ASSERT_EQ(DB.Envelopes().Count(), 3);
  const TCompressorEnvelope& mt = DB.Envelopes()[0];
  EXPECT_DOUBLE_EQ(mt.DTscMax, 10.0);
  EXPECT_DOUBLE_EQ(mt.HR, 0.9);
  EXPECT_DOUBLE_EQ(mt.MinMaxLimit.TcMin, 25.0) << "given Tc limits ignore the ambient ones";
  EXPECT_DOUBLE_EQ(mt.MinMaxLimit.TcMax, 50.0);
  const TCompressorEnvelope& cu = DB.Envelopes()[1];
  // The CU row leaves these columns NULL, so the loader's defaults appear: 20 for DTscMax, -2 for
  // DLLR, DLLF and Mode, and 1 for HR.
  EXPECT_DOUBLE_EQ(cu.DTscMax, 20.0);
  EXPECT_EQ(cu.DLLR, -2);
  EXPECT_EQ(cu.DLLF, -2);
  EXPECT_EQ(cu.Mode, -2);
  EXPECT_DOUBLE_EQ(cu.HR, 1.0);
  const TCompressorEnvelope& cu2 = DB.Envelopes()[2];
  // Without Tc limits the ambient columns take their place: TAMIN and TAMAX go to MinMaxLimit,
  // TALOW and TAHIGH to LowHighLimit.
  EXPECT_DOUBLE_EQ(cu2.MinMaxLimit.TcMin, 10.0);
  EXPECT_DOUBLE_EQ(cu2.MinMaxLimit.TcMax, 43.0);
  EXPECT_DOUBLE_EQ(cu2.LowHighLimit.TcMin, 5.0);
  EXPECT_DOUBLE_EQ(cu2.LowHighLimit.TcMax, 48.0);

  // The sets differ in Rgt_base: 0 in the first goes with true here, 20 in the second with false.
  EXPECT_TRUE(DB.Polynomials()[0].DTshSpecified);
  EXPECT_FALSE(DB.Polynomials()[1].DTshSpecified);
  EXPECT_DOUBLE_EQ(DB.Polynomials()[1].Polynomials.Q[0], 8000.0);
}

TEST_F(CCPerformanceDB, RatingsAreInKelvinWithDegreeSigns) {
  {
    TFixtureDB db(File(), GetCCDatabasePassword());
    MakeBase(db);
  }
  ASSERT_TRUE(DB.LoadCCPerformanceDB(File()));
  TRatingCategories ratings;
  DB.AssignCompressorRatings(ratings);
  // The literal is split because a hex escape takes in every hex digit after it, and the C would
  // become part of \xB0. The stored name has "deg" where the loaded one has the UTF-8 degree sign,
  // so a lookup needs the converted name.
  const TRating* en = ratings.GetRating("EN", "EN 12900 -10\xC2\xB0" "C/45\xC2\xB0" "C");
  ASSERT_NE(en, nullptr);
  // -10 + 273.15 = 263.15, and 45 + 273.15 = 318.15 for Tc. The NULL in RGT is what leaves
  // TrgtDefined false.
  EXPECT_DOUBLE_EQ(en->Te, 263.15);
  EXPECT_DOUBLE_EQ(en->Tc, 318.15);
  EXPECT_FALSE(en->TrgtDefined);
  EXPECT_FALSE(en->UserRating);
  const TRating* rgt = ratings.GetRating("EN", "Rgt 20");
  ASSERT_NE(rgt, nullptr);
  // A difference that is NULL in the table reads as -1, which keeps it apart from a given 0.
  EXPECT_DOUBLE_EQ(rgt->DTsh_evap, -1.0);
  EXPECT_TRUE(rgt->TrgtDefined);
  EXPECT_DOUBLE_EQ(rgt->Trgt, 293.15);
  EXPECT_DOUBLE_EQ(rgt->DTsc_cond, -1.0);
}

TEST_F(CCPerformanceDB, CondensingUnitsRegisterTheirRangesAndCredentials) {
  {
    TFixtureDB db(File(), GetCCDatabasePassword());
    MakeBase(db);
    db.Insert("CUFamilies", "Name, SortOrder", {"'Outdoor', 2", "'Box', 1"});
    db.Insert("CondensingUnits",
              std::string(ProductColumns) + ", ProductRange, ProductVersion, NeedPassword, User, Password, Regions",
              {"'U1', '', 'R134a', 50, 1, '\"1;R404A,CU2\"', 1, '', 1, 'Outdoor', 'V1', 0, NULL, NULL, '2,\"USA & "
               "Canada\",2'",
               "'U2', '', 'R134a', 0, 20, '\"1;R404A,CU2\"', 1, '', 1, 'Outdoor', 'WG', 1, 'ann,bob', 'pa,pb', ''"});
  }
  ASSERT_TRUE(DB.LoadCCPerformanceDB(File()));
  ASSERT_EQ(DB.AllCondunits().Count(), 2);
  const auto& u1 = dynamic_cast<const TCondensingUnitModel&>(DB.AllCondunits()[0]);
  EXPECT_EQ(u1.Regions().Count(), 2) << "sorted without duplicates";
  const TProductRangeList& ranges = DB.CondUnitRangeAndVersion();
  ASSERT_EQ(ranges.Count(), 2);
  EXPECT_EQ(ranges[0].Range, "Box") << "sorted by sort order";
  const TProductRange& outdoor = ranges[1];
  // CUFamilies has no versions; they come from the unit rows, along with their users. The index is
  // checked before it is used, as a version that was not found has none.
  const int wg = outdoor.Versions.IndexOfVersion("WG");
  ASSERT_GE(wg, 0);
  EXPECT_EQ(outdoor.Versions[wg].UserID.size(), 2u);
  EXPECT_FALSE(outdoor.Versions[wg].NoIDRequired);
  EXPECT_TRUE(outdoor.Versions[outdoor.Versions.IndexOfVersion("V1")].NoIDRequired);
  EXPECT_EQ(DB.GetCondUnits(TPowerSupply::psDC).Count(), 1);
  EXPECT_TRUE(DB.CondUnitHasDC());
  EXPECT_EQ(DB.GetRefrigCond(TCondApplication::caCondUnitUniversal).Count(), 1);
  EXPECT_EQ(DB.GetRefrigComp(TCompApplication::caRefrigerationMT).Count(), 0) << "no compressor uses R134a";
}

TEST_F(CCPerformanceDB, PowerCodeTextFollowsTheWorkingFrequency) {
  {
    TFixtureDB db(File(), GetCCDatabasePassword());
    MakeBase(db);
  }
  ASSERT_TRUE(DB.LoadCCPerformanceDB(File()));
  // No row has 55 Hz, so the code has to settle it: 13 is listed under both frequencies and gives
  // 60, while 1 is listed under 50 only. The last argument adds the frequency text.
  const std::string sixty = DB.PowerToCodeStr(55, 13, true);
  EXPECT_EQ(sixty, DB.AllPowerCodes()[1].StringRepresentation() + ". 60 Hz");
  EXPECT_EQ(DB.PowerToCodeStr(55, 1, true), DB.AllPowerCodes()[0].StringRepresentation() + ". 50 Hz");
  EXPECT_EQ(DB.PowerToCodeStr(0, 20, true), DB.AllPowerCodes()[2].StringRepresentation() + ". DC");
  EXPECT_EQ(DB.PowerToCodeStr(0, 99, true), ". DC") << "no code found: the frequency still follows";
  EXPECT_EQ(DB.PowerToCodeStr(50, 1, false), DB.AllPowerCodes()[0].StringRepresentation());
}

TEST_F(CCPerformanceDB, AlignsWithTheMasterOnceUnlessForced) {
  {
    TFixtureDB db(File(), GetCCDatabasePassword());
    MakeBase(db);
    db.Insert("Compressors", ProductColumns, {"'A', '', 'R404A', 50, 1, '', 1, '', 1"});
  }
  ASSERT_TRUE(DB.LoadCCPerformanceDB(File()));
  TVarnoltRefrigerantList master;
  DB.AlignWithMaster(master, false);
  // A reference to the list inside the database, so later alignments show through it.
  TVarnoltRefrigerantList& mt = DB.GetRefrigComp(TCompApplication::caRefrigerationMT);
  ASSERT_EQ(mt.Count(), 1);
  EXPECT_FALSE(mt.Items(0).Allowed()) << "not in the master list";
  auto r404a = std::make_shared<TVarnoltRefrigerant>("R404A");
  r404a->SetPopularName("blend");
  master.Add(r404a);
  DB.AlignWithMaster(master, false);
  EXPECT_FALSE(mt.Items(0).Allowed()) << "aligned once already";
  DB.AlignWithMaster(master, true);
  EXPECT_TRUE(mt.Items(0).Allowed());
  EXPECT_EQ(mt.Items(0).PopularName(), "blend");
}

// Every fault of the file leaves every list empty, also those of an earlier load, and one error
// names the file and the table.
TEST_F(CCPerformanceDB, AFaultyFileLeavesEveryListEmptyAndNamesFileAndTable) {
  struct TCase {
    const char* What;
    std::string Password;
    std::string DropColumn;
    std::string CompressorLinks;
    std::string Table;
  };
  // A malformed link fails the whole load, unlike a well-formed one that finds nothing, which only
  // sets its product aside. The wrong key is expected under PowerCodes, although the rows of that
  // table are the usual ones.
  const TCase cases[] = {
      {"another key", "other", "", "'\"1;R404A,MT\"'", "PowerCodes"},
      {"missing column", GetCCDatabasePassword(), "MAXEMB", "'\"1;R404A,MT\"'", "Limits"},
      {"link without ;", GetCCDatabasePassword(), "", "'\"1,R404A,MT\"'", "Compressors"},
      {"sequence no integer", GetCCDatabasePassword(), "", "'\"x;R404A,MT\"'", "Compressors"},
  };
  const std::string good = (Folder / "good.db3").string();
  {
    TFixtureDB db(good, GetCCDatabasePassword());
    MakeBase(db);
    db.Insert("Compressors", ProductColumns, {"'A', '', 'R404A', 50, 1, '\"1;R404A,MT\"', 1, '', 1"});
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Fills the lists first, so that finding them empty after the fault shows they were cleared
    // and not merely never filled.
    ASSERT_TRUE(DB.LoadCCPerformanceDB(good));
    ASSERT_EQ(DB.AllCompressors().Count(), 1);
    // Each case writes the same path with its own key and columns, and creating the tables again
    // in the file of the case before would fail.
    std::filesystem::remove(File());
    {
      TFixtureDB db(File(), c.Password, c.DropColumn);
      MakeBase(db);
      db.Insert("Compressors", ProductColumns, {"'A', '', 'R404A', 50, 1, " + c.CompressorLinks + ", 1, '', 1"});
    }
    try {
      DB.LoadCCPerformanceDB(File());
      ADD_FAILURE() << "no error";
    } catch (const ECCPerformanceDBError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(File()), std::string::npos) << message;
      EXPECT_NE(message.find("(table " + c.Table + ")"), std::string::npos) << message;
    }
    EXPECT_EQ(DB.AllCompressors().Count(), 0);
    EXPECT_EQ(DB.GetCompressors(TPowerSupply::ps50Hz).Count(), 0);
    EXPECT_EQ(DB.Polynomials().Count(), 0);
    EXPECT_EQ(DB.AllPowerCodes().Count(), 0);
    EXPECT_EQ(DB.CoolRefrigerants().Count(), 0);
  }
}

// The start reads the rating conditions only; the products are read when first asked for, by
// whichever list is asked first, and a fault of their tables is told then, once.
TEST_F(CCPerformanceDB, ProductsReadOnFirstUseAfterTheRatings) {
  {
    TFixtureDB db(File(), GetCCDatabasePassword());
    MakeBase(db);
    db.Insert("Compressors", ProductColumns, {"'A', '', 'R404A', 50, 1, '\"1;R404A,MT\"', 1, '', 1"});
  }
  struct TCase {
    const char* What;
    TCCProductList& (*FirstAsked)(const TCCPerformanceDB&);
  };
  // The lambdas capture nothing, so they convert to plain function pointers. Their written return
  // type keeps the reference; a deduced one would be a value and not fit the pointer.
  const TCase cases[] = {
      {"all compressors", [](const TCCPerformanceDB& Db) -> TCCProductList& { return Db.AllCompressors(); }},
      {"per supply", [](const TCCPerformanceDB& Db) -> TCCProductList& {
         return Db.GetCompressors(TPowerSupply::ps50Hz);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A fresh database for each case, since the first request loads the products and would leave
    // the second case nothing to trigger.
    TCCPerformanceDB db;
    std::vector<std::string> told;
    ASSERT_TRUE(db.LoadCCPerformanceDBOnFirstUse(File(), nullptr,
                                                 [&told](const std::string& Why) { told.push_back(Why); }));
    TRatingCategories ratings;
    db.AssignCompressorRatings(ratings);
    EXPECT_NE(ratings.GetRating("EN", "Rgt 20"), nullptr);
    EXPECT_EQ(c.FirstAsked(db).Count(), 1);
    EXPECT_EQ(db.AllCompressors().Count(), 1);
    EXPECT_EQ(db.Polynomials().Count(), 2);
    EXPECT_TRUE(db.CompressorsLoaded());
    EXPECT_TRUE(told.empty());
  }
}

TEST_F(CCPerformanceDB, AProductTableFaultIsToldAtTheFirstUseAndLeavesTheListsEmpty) {
  {
    TFixtureDB db(File(), GetCCDatabasePassword());
    MakeBase(db);
    db.Insert("Compressors", ProductColumns, {"'A', '', 'R404A', 50, 1, '\"1,R404A,MT\"', 1, '', 1"});
  }
  std::vector<std::string> told;
  // -1 tells a callback that never ran from one that counted zero.
  int countedWhenTold = -1;
  // The callback asks for a list while the first use is still under way, so the load must already
  // count as done by then, or the request would start it again.
  ASSERT_TRUE(DB.LoadCCPerformanceDBOnFirstUse(File(), nullptr, [&](const std::string& Why) {
    told.push_back(Why);
    // Whoever is told may look at the lists at once: they are empty, and nothing is read again.
    countedWhenTold = DB.AllCompressors().Count();
  }));
  EXPECT_TRUE(told.empty()) << "the ratings are sound: nothing to tell at the start";
  // This is the first use: nothing was told on the line before, and one message is there on the
  // line after. It returns true even though the read failed, so true does not mean that there are
  // products.
  EXPECT_TRUE(DB.CompressorsLoaded());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(File()), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("(table Compressors)"), std::string::npos) << told[0];
  EXPECT_EQ(countedWhenTold, 0);
  EXPECT_EQ(DB.AllCompressors().Count(), 0);
  EXPECT_EQ(DB.Polynomials().Count(), 0);
  EXPECT_EQ(told.size(), 1u);
  TRatingCategories ratings;
  DB.AssignCompressorRatings(ratings);
  EXPECT_NE(ratings.GetRating("EN", "Rgt 20"), nullptr) << "the ratings read at the start stay";
}

TEST_F(CCPerformanceDB, AFileThatCannotBeOpenedFailsAtTheStartEvenWhenProductsWait) {
  {
    TFixtureDB db(File(), "other");
    MakeBase(db);
  }
  bool told = false;
  // A file that cannot be opened is thrown to the caller at once and not passed to the callback,
  // which hears of faults found at the first use.
  EXPECT_THROW(DB.LoadCCPerformanceDBOnFirstUse(File(), nullptr, [&told](const std::string&) { told = true; }),
               ECCPerformanceDBError);
  EXPECT_EQ(DB.AllCompressors().Count(), 0);
  // Checked after AllCompressors, so it also shows that asking for a list after the failed start
  // reports nothing.
  EXPECT_FALSE(told);
}

} // namespace
} // namespace fp
