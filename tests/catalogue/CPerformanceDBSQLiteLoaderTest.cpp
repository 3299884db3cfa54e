/*
 * Checks how a SQLite catalogue file becomes the process-wide product catalogue, read either whole
 * or in two steps, where the products wait for the first query that needs them. The tests write
 * small databases into a temporary folder, load them with Loader and look at the result through
 * GetPerformanceDB(). That catalogue is shared by the whole process, so the fixture empties it
 * around each test, and the loops that load for first use empty it again per case. A whole load
 * often serves as the yardstick: its counts or family answers are kept and compared with what a
 * waiting load gives later.
 */
#include "catalogue/CPerformanceDBSQLiteLoader.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <ostream>
#include <thread>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "common/TestSupport.h"
#include "catalogue/CPerformanceDB.h"
#include "catalogue/UPerformanceDBSchema.h"
#include "equations/CCheckValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CEjector.h"
#include "equations/CFilterBurnout.h"
#include "equations/CFilterDrier.h"
#include "equations/CNQValve.h"
#include "model/CFitting.h"
#include "model/CInfoCode.h"
#include "model/CSQLiteConnectionHandler.h"
#include "model/UModelSettings.h"
#include "properties/CStringList.h"

namespace fp {
namespace {

using TCell = std::variant<std::monostate, int, double, std::string>;
using TRow = std::vector<TCell>;

// A small line-component database made with the program's script and array inserts.
class TFixtureDB {
public:
  // Opens File with true as the second argument, while the tests that reopen a finished copy pass
  // false. The two refrigerants become columns of the usage table; R1234ze(E) is written there as
  // R1234zeE. MotivePoints sets how many motive pressure and temperature pairs the ejector table
  // has room for.
  TFixtureDB(const std::string& File, const std::string& Password, int MotivePoints = 2)
      : FSQL(File, true, Password) {
    TStringList script;
    AddCreateTablesScript(script, TStringList{"R134a", "R1234ze(E)"}, MotivePoints);
    FSQL.SQL() = script;
    FSQL.ExecSQL();
  }

  // Builds one parametrised statement and runs it for all rows. Columns a and b give "([a], [b])
  // values (:p0, :p1)". Cells are bound by position alone, so a row must hold one cell per column,
  // in the order of Columns.
  void Insert(const std::string& Table, const std::vector<std::string>& Columns, const std::vector<TRow>& Rows) {
    std::string names, params;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
      names += (i ? ", [" : "[") + Columns[i] + "]";
      params += (i ? ", :p" : ":p") + std::to_string(i);
    }
    // The number of rows is announced before any value is added, because every value added below
    // is stored under its row index.
    FSQL.StartTransaction(static_cast<int>(Rows.size()),
                          "insert into [" + Table + "] (" + names + ") values (" + params + ")");
    for (std::size_t r = 0; r < Rows.size(); ++r) {
      const int row = static_cast<int>(r);
      // The parameter count starts anew with each row: the Add calls name a row but no parameter,
      // so the first cell must meet :p0 again.
      FSQL.InitParamCnt();
      for (const TCell& cell : Rows[r]) {
        // The type of the literal decides the binding: 0 goes in as an integer, 4.0 as a float. A
        // default TCell holds monostate, matches none of the three and ends in the last branch as
        // a NULL.
        if (const auto* i = std::get_if<int>(&cell))
          FSQL.AddIntValue(*i, row);
        else if (const auto* d = std::get_if<double>(&cell))
          FSQL.AddFloatValue(*d, row);
        else if (const auto* s = std::get_if<std::string>(&cell))
          FSQL.AddTextValue(*s, row);
        else
          FSQL.AddEmptyFloatValues(1);
      }
    }
    FSQL.CommitTransaction();
  }

  void Exec(const std::string& Statement) {
    FSQL.SetSQLText(Statement);
    FSQL.ExecSQL();
  }

private:
  TSQLiteConnectionHandler FSQL;
};

const std::vector<std::string> ValveColumns{"ProductId", "ProductFamily", "FunctionCode", "Kv100", "AllowPODisc"};

class CatalogueLoader : public ::testing::Test {
protected:
  // Settings and catalogue are global, so both start fresh; products left by an earlier test would
  // falsify the counts checked here.
  void SetUp() override {
    ResetModelSettings();
    ResetPerformanceDB();
  }
  void TearDown() override { ResetPerformanceDB(); }

  // Path of a file in the test's own folder. The default name is also the source that
  // CopyWithFamilyList copies, so a test using that helper must make its catalogue under this
  // name.
  std::string File(const std::string& Name = "PerformanceDB.db3") const { return (Folder / Name).string(); }

  // A catalogue of a few products in every kind of row that decides a class.
  void MakeCatalogue(const std::string& Name, const std::string& Password = GetACDatabasePassword()) {
    // The writing connection is a local object, so it is gone when this function returns and
    // before a test opens the file.
    TFixtureDB db(File(Name), Password);
    // A function code is a list of four-digit codes parted by semicolons: "0300;0302" is found
    // under 300 and under 302. Kv is the same in every row, so only the codes can decide the
    // class. AllowPODisc differs for the two check valves, 2 against 1.
    db.Insert("TableValves", ValveColumns,
              {{"NQ", "Valves", "0302", 4.0, 0},
               {"NQ2", "Valves", "0300;0302", 4.0, 0},
               {"DOC", "Valves", "0301", 4.0, 0},
               {"DOC2", "Valves", "0300;0301;0302", 4.0, 0},
               {"PLAIN", "Valves", "0300", 4.0, 0},
               {"CPR", "Valves", "1501", 4.0, 0},
               {"NRV", "Valves", "0200", 4.0, 2},
               {"NRV1", "Valves", "0200", 4.0, 1}});
    // Both filters carry code 1300 and are told apart by Kv100: 0.0 makes DRY a drier, 6.5 makes
    // BURN a burn-out filter. The NULL MinT of DRY exercises the default limit.
    db.Insert("TableFilters", {"ProductId", "ProductFamily", "FunctionCode", "Kv100", "k1", "MinT"},
              {{"DRY", "Filters", "1300", 0.0, 0.02, TCell{}}, {"BURN", "Filters", "1300", 6.5, 0.0, -40.0}});
    // 89.6 and 60.0 lie on either side of what counts as a right angle. B90 leaves its three
    // limits NULL, B45 gives all three, so defaults and stored values are both seen.
    db.Insert("TablePiping", {"ProductId", "ProductFamily", "FunctionCode", "Angle", "Rad", "MaxP", "MaxT", "MinT"},
              {{"B90", "Bends", "2202", 89.6, 38.0, TCell{}, TCell{}, TCell{}},
               {"B45", "Bends", "2202", 60.0, 38.0, 40.0, 150.0, -50.0}});
    // EJ has two complete motive pairs. EJ2 lacks the temperature of its first pair, so only its
    // second pair can be used.
    db.Insert("TableEjector",
              {"ProductId", "ProductFamily", "FunctionCode", "Module1", "env_mot_Psat_min", "env_m_P1", "env_m_T1",
               "env_m_P2", "env_m_T2"},
              {{"EJ", "Ejectors", "4300", "HP1", 55.0, 80.0, 30.0, 120.0, 45.0},
               {"EJ2", "Ejectors", "4300", "HP2", 55.0, 80.0, TCell{}, 120.0, 45.0}});
    // The lower-case letter and the trailing space are deliberate: "s " must still be read as
    // selection by size, while "X" gives selection by velocity.
    db.Insert("Selection_criteria", {"FunctionCode", "Suction", "Liquid"}, {{"100", "s ", "X"}});
    // Only the US velocities get a row, which lets a test tell a value read from the file from one
    // the EU set has by itself.
    db.Insert("Default_velocities_US", {"FunctionCode", "Suction"}, {{"100", 9.0}});
    // Two entries for one product, with the family spelled in different case, show which of them
    // is taken and that case does not matter.
    db.Insert("RefrigExceptions", {"ProductId", "ProductFamily", "RefrigsNotAllowed"},
              {{"NRV", "valves", "R717; R744"}, {"NRV", "Valves", "R290"}});
    // The refrigerant columns hold usage grades: 1 is read as allowed, 2 as maybe.
    db.Insert("ProductLineRefrig", {"ProductFamily", "FamilyFunctionCode", "Commercial", "Industrial", "R134a", "R1234zeE"},
              {{"Valves", "0300;0302", 1, 0, 1, 2}});
    // The loader's Version() is this number, so it must agree with the 7 the tests expect.
    db.Exec("pragma user_version = 7;");
  }

  // A copy of File() as "case.db3" with the builder's list of the families written and then
  // changed by Change; nullptr: no list, as an older builder wrote the file.
  void CopyWithFamilyList(const char* Change) {
    // Overwriting matters because the callers loop: each case must start from the untouched
    // catalogue and not from the previous case's changed copy.
    std::filesystem::copy_file(File(), File("case.db3"), std::filesystem::copy_options::overwrite_existing);
    if (Change == nullptr)
      return;
    TSQLiteConnectionHandler sql(File("case.db3"), false, GetACDatabasePassword());
    // The list is derived from the products in the copy, so products have to be in File() before
    // this helper is called.
    WriteProductFamilyIndex(File("case.db3"), sql);
    // An empty string keeps the list exactly as the builder wrote it, which differs from nullptr,
    // where no list is written.
    if (*Change != '\0') {
      sql.SetSQLText(Change);
      sql.ExecSQL();
    }
  }

  // Finds a product by code and ID as class T. The result is null both when there is no such
  // product and when it has another class. On a waiting catalogue this query also makes the
  // products be read.
  template <class T>
  const T* Loaded(int Code, const std::string& ID) {
    return dynamic_cast<const T*>(GetPerformanceDB().GetComponent(Code, ID));
  }

  // Declared before Loader and therefore destroyed after it, so whatever the loader still holds is
  // released while the folder exists.
  test::TempDir Folder;
  // One loader serves several loads in a test. Version() and FamiliesFrom() describe the latest
  // call: the version is 7 after a good load, 0 for a missing file and -1 after a failed one.
  TPerformanceDBSQLiteLoader Loader;
};

// The code asked need not be the code in the row: CPR lists 1501 and is asked under its main code
// 1500, B90 lists 2202 and is asked under 2200.
TEST_F(CatalogueLoader, RowsBecomeProductsOfTheClassTheirFunctionsName) {
  MakeCatalogue("PerformanceDB.db3");
  ASSERT_TRUE(Loader.LoadPerformanceDB(File()));
  EXPECT_EQ(Loader.Version(), 7);

  struct TCase {
    const char* ID;
    int Code;
    const char* ClassName;
    const char* Why;
  };
  const TCase cases[] = {
      {"NQ", 302, "TNQValve", "a pilot valve with offsets"},
      {"NQ2", 300, "TNQValve", "300 with 302"},
      {"DOC", 301, "TDirectOperatedControlValve", "301 finds its opening from the spindle"},
      {"DOC2", 302, "TDirectOperatedControlValve", "301 wins over 302"},
      {"PLAIN", 300, "TBasicValve", "300 alone"},
      {"CPR", 1500, "TBasicValve", "1501 without 300 or 401"},
      {"NRV", 200, "TCheckValve", ""},
      {"DRY", 1300, "TFilterDrier", "no Kv: a drier, even under the burn-out code"},
      {"BURN", 1300, "TFilterBurnout", ""},
      {"B90", 2200, "TBend", ""},
      {"EJ", 4300, "TMultiEjector", ""},
  };
  for (const TCase& c : cases) {
    // The trace adds the ID and the reason to a failure inside the loop, which would otherwise not
    // say which case it was.
    SCOPED_TRACE(std::string(c.ID) + ": " + c.Why);
    const TACComponent* product = GetPerformanceDB().GetComponent(c.Code, c.ID);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->ClassName(), c.ClassName);
  }
  EXPECT_FALSE(Loaded<TCheckValve>(200, "NRV")->AllowPODisc()) << "only 1 allows partly open discharge";
  EXPECT_TRUE(Loaded<TCheckValve>(200, "NRV1")->AllowPODisc());
}

TEST_F(CatalogueLoader, BendAnglesLimitsAndEnvelopeColumns) {
  MakeCatalogue("PerformanceDB.db3");
  ASSERT_TRUE(Loader.LoadPerformanceDB(File()));
  const TBend* b90 = Loaded<TBend>(2202, "B90");
  ASSERT_NE(b90, nullptr);
  EXPECT_EQ(b90->Angle(), TBendAngle::ba90deg) << "89.6 rounds to 90";
  EXPECT_EQ(Loaded<TBend>(2202, "B45")->Angle(), TBendAngle::ba45deg) << "60 is no right angle";
  // A NULL limit becomes a bound that does not restrict: absolute zero in degrees Celsius below,
  // 1000 for pressure and temperature above. B45 shows that a stored limit, 40, is kept.
  EXPECT_EQ(b90->MinOperatingTemp(), -273.15);
  EXPECT_EQ(b90->MaxWorkingPressureGauge(), 1000.0);
  EXPECT_EQ(b90->MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(b90->Radius(), 38.0);
  EXPECT_EQ(Loaded<TBend>(2202, "B45")->MaxWorkingPressureGauge(), 40.0);
  EXPECT_EQ(Loaded<TFilterDrier>(1300, "DRY")->MinOperatingTemp(), -273.15);

  const TMultiEjector* ejector = Loaded<TMultiEjector>(4300, "EJ");
  ASSERT_EQ(ejector->Envelope().MaxMotivePoints(), 2) << "34 columns: two pairs";
  double p = 0.0, t = 0.0;
  // Points count from 0, so 1 is the second pair, 120 and 45 in the file. Pressure is scaled by
  // 1e5 and temperature shifted by 273.15, giving 120e5 and 318.15.
  ejector->Envelope().GetMotivePt(1, p, t);
  EXPECT_DOUBLE_EQ(p, 120e5);
  EXPECT_DOUBLE_EQ(t, 45.0 + 273.15);
  EXPECT_EQ(ejector->Envelope().Psat_motive_min, 55e5);
  EXPECT_EQ(Loaded<TMultiEjector>(4300, "EJ2")->Envelope().MaxMotivePoints(), 1) << "a pair with a NULL is skipped";
}

TEST_F(CatalogueLoader, ReferenceTablesReachTheCatalogue) {
  MakeCatalogue("PerformanceDB.db3");
  ASSERT_TRUE(Loader.LoadPerformanceDB(File()));
  const TPerformanceDB& db = GetPerformanceDB();
  // The file has a single table of selection criteria, and its one row must reach both the EU and
  // the US set.
  for (const TDefaultSelectionValues* set : {&db.DefaultSelectionValuesEU(), &db.DefaultSelectionValuesUS()}) {
    EXPECT_EQ(set->DefaultSelectionCriteria(TLineType::ltSuctionLine, 100), TSelectionCriteria::scSize);
    EXPECT_EQ(set->DefaultSelectionCriteria(TLineType::ltLiquidLine, 100), TSelectionCriteria::scVelocity);
  }
  EXPECT_EQ(db.DefaultSelectionValuesUS().DefaultVelocity(TLineType::ltSuctionLine, 100), 9.0);
  // No EU velocity was inserted, so 12.0 is what the set answers without a row, against 9.0 read
  // for the US.
  EXPECT_EQ(db.DefaultSelectionValuesEU().DefaultVelocity(TLineType::ltSuctionLine, 100), 12.0);
  // The space after the semicolon in "R717; R744" is dropped when the list is read. The later
  // entry with R290 neither replaces the first nor is added to it.
  EXPECT_EQ(Loaded<TCheckValve>(200, "NRV")->RefrigExceptions().DelimitedText(), "R717;R744")
      << "the first of two entries for the product";
  const TComponentUsage* usage = db.GetCompUsageInfo("Valves", 300);
  ASSERT_NE(usage, nullptr);
  // The column R1234zeE has to be mapped back to the refrigerant's real name. at() throws if that
  // key is missing, so a wrong mapping fails the test instead of adding an empty entry.
  EXPECT_EQ(usage->RefUsage.at("R1234ze(E)"), TRefrigerantUsage::ruMaybe);
  EXPECT_EQ(usage->RefUsage.at("R134a"), TRefrigerantUsage::ruAllowed);
  EXPECT_TRUE(db.ComponentUsage().IsCommercial("Valves"));
  EXPECT_FALSE(db.ComponentUsage().IsIndustrial("Valves"));
}

// A missing file is an ordinary answer, false with version 0, and no exception. Tables without
// rows are a valid catalogue, so that load succeeds and simply leaves every list empty.
TEST_F(CatalogueLoader, EmptyTablesLoadAnEmptyCatalogueAndAMissingFileNone) {
  EXPECT_FALSE(Loader.LoadPerformanceDB(File("absent.db3")));
  EXPECT_EQ(Loader.Version(), 0);
  { TFixtureDB empty(File(), GetACDatabasePassword(), 1); }
  ASSERT_TRUE(Loader.LoadPerformanceDB(File()));
  EXPECT_EQ(GetPerformanceDB().AllComponents().Count(), 0);
  EXPECT_EQ(GetPerformanceDB().ComponentUsage().Count(), 0);
}

TEST_F(CatalogueLoader, AFailingLoadLeavesTheCatalogueAsItWas) {
  // One product and the catalogue's address serve as markers. A load that filled the current
  // catalogue directly, or replaced it before all tables were read, would change the count or the
  // address.
  GetPerformanceDB().AddComponent(std::make_unique<TCheckValve>());
  const TPerformanceDB* before = &GetPerformanceDB();

  MakeCatalogue("other.db3", "another password");
  try {
    Loader.LoadPerformanceDB(File("other.db3"));
    // FAIL leaves the test at once, whereas ADD_FAILURE in the loop below records the failure and
    // lets the remaining cases run.
    FAIL() << "a file with another password must not load";
  } catch (const ECatalogueLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("other.db3"), std::string::npos) << error.what();
  }
  EXPECT_EQ(Loader.Version(), -1);

  struct TCase {
    const char* Statement;
    const char* Table;
  };
  // The cases break a file in four ways: a table is gone, a product has an unreadable function
  // code, a reference table has one, and a table lacks its columns. Each must end in the same
  // exception type, naming the table at fault.
  const TCase cases[] = {
      {"drop table TableSightGlass;", "TableSightGlass"},
      {"insert into TableValves (ProductId, FunctionCode) values ('BAD', '03x0');", "TableValves"},
      {"insert into Default_DTSat_EU (FunctionCode) values ('abc');", "Default_DTSat_EU"},
      {"drop table TableTXV; create table TableTXV (ProductId TEXT); insert into TableTXV values ('no columns');",
       "TableTXV"},
  };
  // The sound file is built once and copied per case, so each copy has exactly one defect and the
  // message can only be about that one.
  MakeCatalogue("sound.db3");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Table);
    std::filesystem::copy_file(File("sound.db3"), File("broken.db3"), std::filesystem::copy_options::overwrite_existing);
    TSQLiteConnectionHandler sql(File("broken.db3"), false, GetACDatabasePassword());
    sql.SetSQLText(c.Statement);
    sql.ExecSQL();
    try {
      Loader.LoadPerformanceDB(File("broken.db3"));
      ADD_FAILURE() << "a damaged catalogue must not load";
    } catch (const ECatalogueLoadError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("broken.db3"), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("table ") + c.Table), std::string::npos) << message;
    }
    std::filesystem::remove(File("broken.db3"));
  }
  EXPECT_EQ(&GetPerformanceDB(), before);
  EXPECT_EQ(GetPerformanceDB().AllComponents().Count(), 1) << "nothing of the failed loads is kept";
}

// A start reads the reference tables and the products' families; the products wait for the first
// query that needs one, whichever it is, and are then the products a whole load gives.
TEST_F(CatalogueLoader, ProductsReadAtTheirFirstUseWhicheverQueryAsksFirst) {
  MakeCatalogue("PerformanceDB.db3");
  ASSERT_TRUE(Loader.LoadPerformanceDB(File()));
  const int whole = GetPerformanceDB().AllComponents().Count();
  // The fixture has 8 valves, 2 filters, 2 bends and 2 ejectors, 14 rows in all. The check makes
  // sure the yardstick is not an almost empty catalogue.
  ASSERT_GT(whole, 10);

  struct TCase {
    // Each Ask has to be the first query that needs products. They capture nothing, which is what
    // lets the lambdas become plain function pointers.
    const char* FirstAsked;
    bool (*Ask)(TPerformanceDB&);
  };
  const TCase cases[] = {
      {"all products", [](TPerformanceDB& Db) { return Db.AllComponents().Count() > 0; }},
      {"a product by ID", [](TPerformanceDB& Db) { return Db.GetComponent(200, "NRV") != nullptr; }},
      {"a family's products", [](TPerformanceDB& Db) { return Db.Components(1300, "Filters") != nullptr; }},
      {"a code's family list", [](TPerformanceDB& Db) { return Db.FamiliesInFuncCodeList(4300) != nullptr; }},
      {"the ejectors", [](TPerformanceDB& Db) { return Db.EjectorProducts().size() == 2; }},
      {"the refrigerant exceptions", [](TPerformanceDB& Db) { return Db.RefrigerantExceptions().Count() == 2; }},
      {"a product added by a project", [](TPerformanceDB& Db) {
         // Adding a product must first bring in the waiting ones. Otherwise the catalogue would
         // hold the new valve alone, and NRV1 would not be found.
         return Db.AddComponent(std::make_unique<TCheckValve>()) && Db.GetComponent(200, "NRV1") != nullptr;
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FirstAsked);
    // Without the reset the next case could meet products that the previous one had already read.
    ResetPerformanceDB();
    std::vector<std::string> told;
    ASSERT_TRUE(Loader.LoadPerformanceDBOnFirstUse(File(), nullptr,
                                                   [&told](const std::string& Why) { told.push_back(Why); }));
    EXPECT_EQ(Loader.Version(), 7);
    TPerformanceDB& db = GetPerformanceDB();
    // What the preference sets and the window read does not wait for the products.
    EXPECT_EQ(db.DefaultSelectionValuesUS().DefaultVelocity(TLineType::ltSuctionLine, 100), 9.0);
    EXPECT_TRUE(db.ComponentUsage().IsCommercial("Valves"));
    EXPECT_EQ(db.FamiliesInFuncCode(1300), "Filters");
    // This stands after the three queries above on purpose: it proves that velocities, usage and
    // family names were answered without reading the products.
    EXPECT_TRUE(db.ProductsWaiting());

    EXPECT_TRUE(c.Ask(db));
    EXPECT_FALSE(db.ProductsWaiting());
    // At least, not exactly, because the case that adds a product ends with one more than the
    // whole load, 15 against 14.
    EXPECT_GE(db.AllComponents().Count(), whole);
    ASSERT_NE(Loaded<TCheckValve>(200, "NRV"), nullptr);
    EXPECT_EQ(Loaded<TCheckValve>(200, "NRV")->RefrigExceptions().DelimitedText(), "R717;R744");
    EXPECT_EQ(Loaded<TMultiEjector>(4300, "EJ")->Envelope().MaxMotivePoints(), 2);
    EXPECT_TRUE(told.empty());
  }
}

// The thread that set the products waiting reads them; work on another thread that asks first,
// for a product or a family name, fails plainly instead of reading them behind the window's back,
// and leaves them waiting. Once they are read there, any thread finds them.
TEST_F(CatalogueLoader, ProductsWaitingAreReadOnlyByTheThreadThatOwnsTheCatalogue) {
  MakeCatalogue("PerformanceDB.db3");
  ASSERT_TRUE(Loader.LoadPerformanceDBOnFirstUse(File(), nullptr, {}));
  TPerformanceDB& db = GetPerformanceDB();
  // Runs Ask on a new thread, waits for it and hands back what it threw, or null. The exception
  // must be caught inside the thread, since one that leaves a thread function ends the program.
  // Joining at once also makes it sound to read raised afterwards.
  const auto onOtherThread = [](const std::function<void()>& Ask) {
    std::exception_ptr raised;
    std::thread([&] {
      try {
        Ask();
      } catch (...) {
        raised = std::current_exception();
      }
    }).join();
    return raised;
  };
  const std::function<void()> firstAsks[] = {
      [&db] { db.GetComponent(200, "NRV"); },
      [&db] { db.AllComponents(); },
      [&db] { db.FamiliesInFuncCode(1300); },
  };
  for (const auto& ask : firstAsks) {
    const std::exception_ptr raised = onOtherThread(ask);
    // Asserted first because rethrowing a null exception pointer is undefined.
    ASSERT_TRUE(raised);
    EXPECT_THROW(std::rethrow_exception(raised), EProductsFirstAskedOffOwnThread);
    // A refused query must change nothing, so the next one in the list meets the same waiting
    // state.
    EXPECT_TRUE(db.ProductsWaiting());
  }

  // Called on the test's own thread, which also did the load and so is the one allowed to read the
  // products.
  ReadProductsBeforeOtherThreads();
  EXPECT_FALSE(db.ProductsWaiting());
  const TACComponent* found = nullptr;
  std::string families;
  // A null exception pointer converts to false, so this says the other thread's queries went
  // through. Their results are looked at only after the join.
  EXPECT_FALSE(onOtherThread([&] {
    found = db.GetComponent(200, "NRV");
    families = db.FamiliesInFuncCode(1300);
  }));
  EXPECT_NE(found, nullptr);
  EXPECT_EQ(families, "Filters");
}

// What the family queries answer: the names per code, the families with their relevant codes,
// and whether a family has a product at all, as the safety-valve button asks with its info codes.
struct TFamilyAnswers {
  std::string Names;
  std::string MultiNames;
  std::vector<std::pair<std::string, int>> Families;
  std::vector<std::pair<std::string, int>> MultiFamilies;
  // Compares all four members, the vectors with their order, so the same families in another
  // sequence count as a difference.
  bool operator==(const TFamilyAnswers&) const = default;
};

// A failed comparison prints only the two strings; the vectors take part in the comparison but are
// not shown.
std::ostream& operator<<(std::ostream& Out, const TFamilyAnswers& A) { return Out << A.Names << "| " << A.MultiNames; }

// Collects the answers into one value, so that a catalogue with waiting products can be compared
// with a loaded one in a single check. It asks main codes such as 2200, sub-codes such as 2202 and
// the module codes 500 to 502, and leaves waiting products unread.
TFamilyAnswers FamilyAnswers() {
  static const std::vector<int> codes{100,  200,  300,  301,  302,  1300, 1500, 1501, 2200, 2202,
                                      2203, 2204, 2298, 2299, 4300, 500,  501,  502,  0};
  const TPerformanceDB& db = GetPerformanceDB();
  TFamilyAnswers result;
  std::vector<TDBProductFamilyWithFunctionCode> families, multi;
  db.FamiliesInFuncCodes(codes, families);
  db.FamiliesInFuncCodesMulti(codes, multi);
  for (const int code : codes) {
    result.Names += std::to_string(code) + ":" + db.FamiliesInFuncCode(code) + " ";
    result.MultiNames += std::to_string(code) + ":" + db.FamiliesInFuncCodeMulti(code) + " ";
  }
  for (const auto& family : families)
    result.Families.emplace_back(family.FamilyName, family.FunctionCode);
  for (const auto& family : multi)
    result.MultiFamilies.emplace_back(family.FamilyName, family.FunctionCode);
  // Each triple adds an entry such as "300/Valves/E:1", where the last digit is the yes or no. An
  // empty info code accepts any product, so the question becomes whether the family has one under
  // that code. "filters" tests case, and "X" is a code no fixture product carries.
  for (const auto& [code, family, info] : std::vector<std::tuple<int, std::string, std::string>>{
           {1300, "Filters", ""}, {1300, "filters", ""}, {200, "Valves", ""}, {2298, "Reducers", ""},
           {2200, "Filters", ""}, {300, "Valves", "E"}, {300, "Valves", "X"}})
    result.Names += std::to_string(code) + "/" + family + "/" + info + ":" +
                    std::to_string(db.FamilyHasInfoCode(code, family, [&info](const TInfoCode& Code) {
                      return info.empty() || Code.InfoCodeStr() == info;
                    })) +
                    " ";
  return result;
}

// The fixture catalogue with the products that make families hard to tell from their rows alone:
// a reducer's expander, a valve-station module's codes, a family under two codes, a main code's
// relevant sub-code, families that differ in case only, info codes.
void AddFamilyCornerProducts(const std::string& File) {
  TSQLiteConnectionHandler sql(File, false, GetACDatabasePassword());
  // Only reducers are inserted; the load itself adds an expander for a reducer, which is why 2298
  // must have a family although no row names that code.
  sql.SetSQLText("insert into TablePiping (ProductId, ProductFamily, FunctionCode, NS_mm_1, NS_mm_2) values "
                 "('R1', 'Reducers', '2203', 28, 22), ('R2', 'Reducers', '2204', 28, 22);");
  sql.ExecSQL();
  // M1 serves a module code and an ordinary valve code at once, so its family has to turn up in
  // the separate index for multi-function products too.
  sql.SetSQLText("insert into TableQVZ (ProductId, ProductFamily, FunctionCode) values "
                 "('M1', 'QVZ Modules', '0502;0300'), ('H1', 'QVZ House', '0501');");
  sql.ExecSQL();
  sql.SetSQLText("insert into TableValves (ProductId, ProductFamily, FunctionCode, InfoCode) values "
                 "('E1', 'Valves', '0300', 'E'), ('E2', 'valves', '0302', 'E'), ('E3', 'Valves', '0300', 'E');");
  sql.ExecSQL();
}

// The families a start finds before the products are read are the families of the products
// themselves, whether it takes them from the list the database builder keeps beside the products
// or, for a file without a list it can take, from the products' own rows.
TEST_F(CatalogueLoader, TheFamiliesBeforeTheProductsAreTheProductsFamilies) {
  MakeCatalogue("PerformanceDB.db3");
  AddFamilyCornerProducts(File());
  ASSERT_TRUE(Loader.LoadPerformanceDB(File()));
  const TFamilyAnswers whole = FamilyAnswers();
  // These four checks make sure the corner cases are in the yardstick. Without them two answers
  // could agree simply because both lack the expanders, the info codes or the modules.
  ASSERT_NE(whole.Names.find("2298:Reducers"), std::string::npos) << "the expanders are indexed: " << whole.Names;
  ASSERT_NE(whole.Names.find("1300/filters/:1"), std::string::npos) << whole.Names;
  ASSERT_NE(whole.Names.find("300/Valves/E:1"), std::string::npos) << whole.Names;
  ASSERT_NE(whole.MultiNames.find("502:QVZ Modules"), std::string::npos) << whole.MultiNames;

  using TFrom = TPerformanceDBSQLiteLoader::TFamiliesFrom;
  struct TCase {
    const char* File;
    const char* Change; // after the builder's list is written; nullptr: the file has no list
    TFrom From;
  };
  // Only the untouched list is used. Every other case falls back to the products' rows, and a
  // single bad function code is enough to reject the whole list. The fallback is silent: neither
  // callback is told.
  const TCase cases[] = {
      {"an older file without the list", nullptr, TFrom::ffProducts},
      {"the builder's list", "", TFrom::ffIndex},
      {"a list without its columns",
       "drop table ProductFamilyIndex; create table ProductFamilyIndex (Position INTEGER PRIMARY KEY, ProductId TEXT);",
       TFrom::ffProducts},
      {"a list without rows", "delete from ProductFamilyIndex;", TFrom::ffProducts},
      {"a list with a function code no product can have",
       "update ProductFamilyIndex set FunctionCode = '03x0' where Position = 2;", TFrom::ffProducts},
      {"a list that is no table", "drop table ProductFamilyIndex; create view ProductFamilyIndex as select 1 as x;",
       TFrom::ffProducts},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    CopyWithFamilyList(c.Change);
    ResetPerformanceDB();
    std::vector<std::string> told;
    const auto tell = [&told](const std::string& Why) { told.push_back(Why); };
    ASSERT_TRUE(Loader.LoadPerformanceDBOnFirstUse(File("case.db3"), nullptr, tell, tell));
    EXPECT_EQ(Loader.FamiliesFrom(), c.From);
    // Asked before the waiting check, so that the next line can show the family queries did not
    // read the products. The same comparison is repeated once they are read.
    EXPECT_EQ(FamilyAnswers(), whole);
    EXPECT_TRUE(GetPerformanceDB().ProductsWaiting()) << "the family queries read no product";
    ReadProductsBeforeOtherThreads();
    EXPECT_EQ(FamilyAnswers(), whole);
    // told.front() is evaluated only when the expectation fails, that is when told has an entry,
    // so the empty vector is not touched.
    EXPECT_TRUE(told.empty()) << told.front();
  }
}

// A list of families that is not the products' own answers until the products are read; then
// the products' families hold, and whoever chose is told once, with the file and the table.
TEST_F(CatalogueLoader, AFamilyListThatIsNotTheProductsOwnIsToldWhenTheProductsAreRead) {
  MakeCatalogue("PerformanceDB.db3");
  AddFamilyCornerProducts(File());
  ASSERT_TRUE(Loader.LoadPerformanceDB(File()));
  const TFamilyAnswers whole = FamilyAnswers();

  struct TCase {
    const char* Disagreement;
    const char* Change;
  };
  // Each change keeps the list well formed, so it is accepted at the start. Name, absence,
  // surplus, info code, function code and order are altered one at a time, because a comparison
  // that skips one of them would let that case pass unnoticed.
  const TCase cases[] = {
      {"a family named otherwise", "update ProductFamilyIndex set ProductFamily = 'Strainers' where ProductFamily = 'Filters';"},
      {"a family left out", "delete from ProductFamilyIndex where ProductFamily = 'Bends';"},
      {"a family the products lack", "insert into ProductFamilyIndex (ProductId, ProductFamily, FunctionCode, InfoCode) "
                                     "values ('X', 'Ghosts', '1300', '');"},
      {"another info code", "update ProductFamilyIndex set InfoCode = 'X' where InfoCode = 'E';"},
      {"another function code", "update ProductFamilyIndex set FunctionCode = '1502' where ProductId = 'CPR';"},
      {"the products in the other order", "update ProductFamilyIndex set Position = -Position;"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Disagreement);
    CopyWithFamilyList(c.Change);
    ResetPerformanceDB();
    std::vector<std::string> failed, disagreed;
    // Two separate callbacks show which kind of message comes: a list that disagrees is not a
    // failed load, so failed must stay empty.
    ASSERT_TRUE(Loader.LoadPerformanceDBOnFirstUse(
        File("case.db3"), nullptr, [&failed](const std::string& Why) { failed.push_back(Why); },
        [&disagreed](const std::string& Why) { disagreed.push_back(Why); }));
    ASSERT_EQ(Loader.FamiliesFrom(), TPerformanceDBSQLiteLoader::TFamiliesFrom::ffIndex);
    EXPECT_NE(FamilyAnswers(), whole) << "the case must change what the list answers";
    EXPECT_TRUE(disagreed.empty()) << "nothing is known before the products are read";

    // The first query for a product reads the products, compares their families with the list and
    // replaces the list's answers by the products' own.
    EXPECT_NE(GetPerformanceDB().GetComponent(200, "NRV"), nullptr);
    EXPECT_EQ(FamilyAnswers(), whole);
    EXPECT_TRUE(failed.empty());
    ASSERT_EQ(disagreed.size(), 1u);
    EXPECT_NE(disagreed[0].find("case.db3"), std::string::npos) << disagreed[0];
    EXPECT_NE(disagreed[0].find("ProductFamilyIndex"), std::string::npos) << disagreed[0];
    // Another query that needs the products must not repeat the comparison or its message.
    GetPerformanceDB().AllComponents();
    EXPECT_EQ(disagreed.size(), 1u) << "told once";
  }
}

// A file that cannot be opened, or a table the start reads, fails at the start as a whole load
// does; a product table that fails at the first use is told once, with the file and the table,
// and leaves the products and the families empty.
TEST_F(CatalogueLoader, AProductTableFaultIsToldOnceAtTheFirstUseAndLeavesTheProductsEmpty) {
  MakeCatalogue("other.db3", "another password");
  EXPECT_THROW(Loader.LoadPerformanceDBOnFirstUse(File("other.db3"), nullptr, {}), ECatalogueLoadError);
  EXPECT_FALSE(Loader.LoadPerformanceDBOnFirstUse(File("absent.db3"), nullptr, {}));

  MakeCatalogue("sound.db3");
  // Makes broken.db3 afresh from the sound file and applies one statement, so the second use does
  // not inherit the table dropped by the first. The connection is closed when the lambda returns,
  // before the loader opens the file.
  const auto broken = [this](const char* Statement) {
    std::filesystem::copy_file(File("sound.db3"), File("broken.db3"), std::filesystem::copy_options::overwrite_existing);
    TSQLiteConnectionHandler sql(File("broken.db3"), false, GetACDatabasePassword());
    sql.SetSQLText(Statement);
    sql.ExecSQL();
  };
  broken("drop table Default_DTSat_EU;");
  try {
    Loader.LoadPerformanceDBOnFirstUse(File("broken.db3"), nullptr, {});
    ADD_FAILURE() << "a table the start reads fails the start";
  } catch (const ECatalogueLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("table Default_DTSat_EU"), std::string::npos) << error.what();
  }

  broken("drop table QVZHouses;");
  std::vector<std::string> told;
  // Starts at -1 so that a callback that never ran cannot be taken for one that counted 0
  // products.
  int countedWhenTold = -1;
  ASSERT_TRUE(Loader.LoadPerformanceDBOnFirstUse(File("broken.db3"), nullptr, [&](const std::string& Why) {
    told.push_back(Why);
    // Whoever is told may look at the lists at once: they are empty, and nothing is read again.
    countedWhenTold = GetPerformanceDB().AllComponents().Count();
  }));
  TPerformanceDB& db = GetPerformanceDB();
  EXPECT_EQ(db.FamiliesInFuncCode(1300), "Filters") << "the start read the families";
  EXPECT_TRUE(told.empty()) << "the start tables are sound: nothing to tell at the start";
  // NRV stands in a table that is intact, yet it is not found: a fault in one product table
  // empties all products, so no partly read catalogue is offered.
  EXPECT_EQ(db.GetComponent(200, "NRV"), nullptr);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("broken.db3"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("(table QVZHouses)"), std::string::npos) << told[0];
  EXPECT_EQ(countedWhenTold, 0);
  EXPECT_EQ(db.AllComponents().Count(), 0);
  EXPECT_EQ(db.FamiliesInFuncCode(1300), "") << "no family offers products that are not there";
  EXPECT_TRUE(db.EjectorProducts().empty());
  // The queries after the failure found empty lists and did not try the file again, so no second
  // message came.
  EXPECT_EQ(told.size(), 1u);
  EXPECT_TRUE(db.ComponentUsage().IsCommercial("Valves")) << "the reference tables read at the start stay";
}

} // namespace
} // namespace fp
