// The line's order list and report over the sample catalogue: lines put together in the test from
// copper pipes and bends, a constant pressure-drop element, solenoid valves and an expansion valve
// whose code numbers come from a small code-number database of the test.

#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "SampleCataloguePreferences.h"
#include "common/TestSupport.h"
#include "equations/CFixedDPComponent.h"
#include "equations/CSolenoidValve.h"
#include "equations/CTXV.h"
#include "model/CFitting.h"
#include "model/CPipe.h"
#include "model/CSQLiteConnectionHandler.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/UCommonFunctions.h"
#include "session/CPreferences.h"
#include "properties/CVarnoltRefrigerant.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/line/FNewLine.h"
#include "ui/line/UCodeNumbers.h"
#include "ui/line/UHolderResultGrid.h"
#include "ui/line/ULineGrid.h"
#include "ui/line/ULineReport.h"

namespace fp::test {
namespace {

using T = TACComponentSelectionType;

class LineReport : public TWithSampleCataloguePreferences {
protected:
  void SetUp() override {
    TWithSampleCataloguePreferences::SetUp();
    if (HasFatalFailure())
      return;
    Line = std::make_unique<TACSelectionLine>(TSelectionKind::skLineCalculation);
    Line->DontRecalculate = true;
    TOperatingConditions conditions;
    AmmoniaConditions(conditions, TSystemType::stDry);
    conditions.SetRefrigerant("R134a");
    Line->AssignOpCond(TLineType::ltLiquidLine, conditions);
  }
  void TearDown() override {
    Codes.reset();
    Line.reset();
    TWithSampleCataloguePreferences::TearDown();
  }

  // A position of Type holding Component as its only, chosen candidate.
  TACComponent& Put(T Type, std::unique_ptr<TACComponent> Component) {
    auto position = std::make_unique<TACComponentSelection>(nullptr, Type);
    TACComponent& kept = *Component;
    position->SelectionList().Add(std::move(Component));
    position->SetSelectedIdx(0);
    position->SetRecommendedIdx(0);
    Line->Add(std::move(position));
    return kept;
  }
  TPipe& Pipe(double Metres) {
    auto pipe = std::make_unique<TPipe>();
    pipe->SetProductID("Cu 22x1");
    pipe->SetProductFamily("CopperPipeAndFitting");
    pipe->SetComponentFunction(3101);
    pipe->SetLength(Metres);
    return static_cast<TPipe&>(Put(T::stPiping, std::move(pipe)));
  }
  TBend& Bend(int Fittings) {
    auto bend = std::make_unique<TBend>();
    bend->SetProductID("Bend 22");
    bend->SetProductFamily("CopperPipeAndFitting");
    bend->SetComponentFunction(3201);
    bend->SetNumFittings(Fittings);
    return static_cast<TBend&>(Put(T::stPiping, std::move(bend)));
  }
  void ConstantDP() {
    auto element = std::make_unique<TFixedDPComponent>();
    element->SetProductID("CDP 25");
    element->SetProductFamily("Constant DP elements steel");
    element->SetComponentFunction(4100);
    Put(T::stConstantDP, std::move(element));
  }
  TACComponent& Valve(const std::string& ID) {
    auto valve = std::make_unique<TSolenoidValve>();
    valve->SetProductID(ID);
    valve->SetProductFamily("Solenoid valves brass");
    valve->SetComponentFunction(100);
    return Put(T::stSolenoidValve, std::move(valve));
  }
  // An expansion valve whose code numbers are sold as a complete valve, or as a body with an
  // orifice: with the body chosen two code numbers are ordered.
  TACComponent& ExpansionValveWithTwoCodeNumbers() {
    Database = std::make_unique<TSQLiteConnectionHandler>((Folder.Path() / "codes.db3").string(), true, "");
    Database->AddSQL("CREATE TABLE [TXV_Codenumbers] ([Code number] TEXT, [Product name] TEXT, "
                     "[_PartProgSortOrder_] INTEGER, [_Assemblage_] TEXT, [_FrostPlannerProductID_] TEXT);");
    Database->AddSQL("INSERT INTO TXV_Codenumbers VALUES ('TX-1', 'Expansion valve, complete', 0, 'Factory assembled', "
                     "'TB-02-R134a-N');");
    Database->AddSQL("INSERT INTO TXV_Codenumbers VALUES ('TX-2', 'Valve body', 1, 'Parts programme', 'TB-02-R134a-N');");
    Database->AddSQL("INSERT INTO TXV_Codenumbers VALUES ('TX-3', 'Orifice insert', 2, 'Parts programme', "
                     "'TB-02-R134a-N');");
    Database->ExecSQL();
    auto valve = std::make_unique<TTXV>();
    valve->SetProductID("TB-02-R134a-N");
    valve->SetProductFamily("TXV brass");
    valve->SetComponentFunction(402);
    valve->SetStdRefrigerant("R134a");
    TACComponent& kept = Put(T::stExpansionThermostatic, std::move(valve));
    Codes = std::make_unique<TCodeNumberSelection>();
    Codes->AddProduct(&kept, "R134a", Database.get());
    Codes->SetHasSelectedCodeNumber(true);
    Codes->SetCurrentRow(0, 1);
    return kept;
  }

  TLineReportRequest Request(bool IncludePiping) {
    TLineReportRequest request;
    request.SystemText = "DX - Liquid line";
    request.ReportCaption = "Cold room";
    request.IncludePiping = IncludePiping;
    request.Columns = &Columns;
    const int item = Line->Count() - 1;
    if (Codes)
      request.CodeNumbers = [this, item](int Item) { return Item == item ? Codes.get() : nullptr; };
    return request;
  }
  struct TRow {
    std::string Description;
    int Quantity;
    bool Header;
    std::string CodeNumber;
    bool operator==(const TRow&) const = default;
  };
  std::vector<TRow> BOM(bool IncludePiping) {
    TBomList list;
    AddLineBOM(list, *Line, Request(IncludePiping));
    std::vector<TRow> rows;
    for (int i = 0; i < list.Count(); ++i)
      rows.push_back({list.Items(i).Description, list.Items(i).Quantity, list.Items(i).Header, list.Items(i).CodeNumber});
    return rows;
  }
  std::string Group(T Type) const { return FamilyGroupCaption(Type); }

  std::unique_ptr<TACSelectionLine> Line;
  TempDir Folder;
  std::unique_ptr<TSQLiteConnectionHandler> Database;
  std::unique_ptr<TCodeNumberSelection> Codes;
};

TEST_F(LineReport, PipingIsOrderedOnlyWhenWantedAndABendCountsItsFittings) {
  TPipe& pipe = Pipe(2.5);
  Bend(4);
  const std::string pipeText = GetComponentDescription(pipe, true);
  EXPECT_TRUE(BOM(false).empty()) << "pipes and fittings alone: no header either";

  const std::vector<TRow> rows = BOM(true);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (TRow{"DX - Liquid line. Cold room", 1, true, ""}));
  EXPECT_EQ(rows[1].Description, pipeText + ". Length: 2.50 m") << "a pipe carries its length, no group caption";
  EXPECT_EQ(rows[2].Quantity, 4) << "one line for the four bends";
  EXPECT_EQ(rows[2].Description, Group(T::stPiping) + ": " + GetComponentDescription(Line->Items(1).Items(0)));
}

TEST_F(LineReport, AConstantPressureDropElementIsNeverOrdered) {
  ConstantDP();
  EXPECT_TRUE(BOM(true).empty());
  Valve("SV 10");
  const std::vector<TRow> rows = BOM(true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[1].Description.find("SV 10"), std::string::npos);
}

TEST_F(LineReport, TwoCodeNumbersAreOrderedUnderAHeaderOneCodeNumberOnTheProductsLine) {
  Valve("SV 10");
  TACComponent& valve = ExpansionValveWithTwoCodeNumbers();
  ASSERT_EQ(Codes->GetNumCodeNumbers(), 2);
  const std::string text =
      Group(T::stExpansionThermostatic) + ": " + GetComponentDescription(static_cast<TLineComponent&>(valve), true);
  std::vector<TRow> rows = BOM(false);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1].CodeNumber, "") << "the solenoid valve has no code-number choice";
  EXPECT_EQ(rows[2], (TRow{"Code numbers for " + text, 1, true, ""}));
  EXPECT_EQ(rows[3], (TRow{"    Valve body", 1, false, "TX-2"}));
  EXPECT_EQ(rows[4].CodeNumber, "TX-3");

  Codes->SetCurrentRow(0, 0);
  ASSERT_EQ(Codes->GetNumCodeNumbers(), 1) << "the complete valve";
  rows = BOM(false);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], (TRow{text, 1, false, "TX-1"}));
}

TEST_F(LineReport, TheHeaderNamesTheLineOrTheApplicationAndAProductNotReleasedIsMarked) {
  Valve("SV 10");
  TLineReportRequest request = Request(false);
  request.PartOfApplication = true;
  TBomList list;
  AddLineBOM(list, *Line, request);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0).Description, "Cold room");
  EXPECT_EQ(list.Items(1).Description.find("Check usage with"), std::string::npos) << "brass valves are made for R134a";

  Line->OperatingConditions().SetRefrigerant("R717");
  const std::vector<TRow> rows = BOM(false);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].Description,
            Group(T::stSolenoidValve) + ": " + GetComponentDescription(Line->Items(0).Items(0)) + ". Check usage with R717");
}

TEST_F(LineReport, AnEmptyLineHasOnlyItsTotalsAComponentItsOwnBand) {
  TLineGrid grid(Columns);
  grid.Fill(Line.get(), false);
  TBaseReportBandList bands;
  AddLineBands(bands, *Line, grid, Request(false));
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0]->Header, "Line total");

  TACComponent& valve = Valve("SV 10");
  ExpansionValveWithTwoCodeNumbers();
  Line->Items(0).SkipFromReport = false;
  grid.Fill(Line.get(), false);
  bands.clear();
  AddLineBands(bands, *Line, grid, Request(false));
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[1]->Header, "Position 1. " + Group(T::stSolenoidValve) + ": " + grid.Cell(1, TLineGrid::PictureRow).Text);
  auto& expansion = dynamic_cast<TLineElementBand&>(*bands[2]);
  const TReportColumnValueList& info = expansion.InfoLines();
  ASSERT_GE(info.size(), 3u) << "the code numbers' heading and the two numbers";
  EXPECT_EQ(info[info.size() - 2]->ValueStr, "TX-2");
  EXPECT_EQ(info.back()->ValueStr, "TX-3");

  // A name of blanks leaves the position out; a name stands for it.
  valve.SetCustomName("   ");
  EXPECT_EQ(LineElementHeader(*Line, grid, 0), Group(T::stSolenoidValve) + ": " + grid.Cell(1, TLineGrid::PictureRow).Text);
  valve.SetCustomName("V1");
  EXPECT_EQ(LineElementHeader(*Line, grid, 0), "V1. " + Group(T::stSolenoidValve) + ": " + grid.Cell(1, TLineGrid::PictureRow).Text);

  Line->Items(0).SkipFromReport = true;
  bands.clear();
  AddLineBands(bands, *Line, grid, Request(false));
  EXPECT_EQ(bands.size(), 2u) << "a position the report skips";
}

// The cold room names the positions of its lines ("TXV", "Pipe") and projects keep those names
// in English; the report heads a position with them in the user's language. A name written any
// other way is a name of its own (a station's position code, one a user gave) and stays.
TEST_F(LineReport, TheColdRoomsPositionNamesHeadTheirPositionsInTheUsersLanguage) {
  TACComponent& valve = Valve("SV 10");
  TLineGrid grid(Columns);
  grid.Fill(Line.get(), false);
  struct TCase {
    const char* Name;
    const char* German;
    const char* Why;
  };
  const TCase cases[] = {
      {TColdRoomFamilies::TXVCaption, "TEV", "the expansion valve"},
      {TColdRoomFamilies::DistributorCaption, "Verteiler", "the distributor"},
      {TColdRoomFamilies::PipeCaption, "Rohr", "either line's pipe"},
      {TColdRoomFamilies::SolenoidValveCaption, "Magnetventil", "the solenoid valve"},
      {"LF_3", "LF_3", "a station's position code"},
      {"txv", "txv", "written otherwise: a name of its own"},
      {"V1", "V1", "a name of its own"},
  };
  const auto named = [&](const std::string& Header) { return Header.substr(0, Header.find(". ")); };
  for (const TCase& c : cases) {
    valve.SetCustomName(c.Name);
    EXPECT_EQ(named(LineElementHeader(*Line, grid, 0)), c.Name) << c.Why;
    {
      const TShownLanguage language("de");
      grid.Fill(Line.get(), false);
      EXPECT_EQ(named(LineElementHeader(*Line, grid, 0)), c.German) << c.Why;
    }
    grid.Fill(Line.get(), false);
    EXPECT_EQ(valve.CustomName(), c.Name) << "the stored name stays as it was";
  }
}

TEST_F(LineReport, APositionSharedWithAnotherLineIsOrderedOnlyThere) {
  // The defrost drain's first stop valve and its pipe are the liquid feed's last stop valve and
  // pipe: the drain line marks them shared, and the station orders each piece once.
  Pipe(3.0);
  Valve("STV 32");
  Valve("SV 25");
  Line->Items(0).SkipFromReport = true;
  Line->Items(1).SkipFromReport = true;
  const std::vector<TRow> rows = BOM(true);
  ASSERT_EQ(rows.size(), 2u) << "the header and the one valve the line owns";
  EXPECT_EQ(rows[1].Description, Group(T::stSolenoidValve) + ": " + GetComponentDescription(Line->Items(2).Items(0)));
  EXPECT_EQ(rows[1].Quantity, 1);

  Line->Items(2).SkipFromReport = true;
  EXPECT_TRUE(BOM(true).empty()) << "a line whose every position is shared orders nothing, not even a header";
}

TEST_F(LineReport, AValveStationIsOrderedByItsStationCodeNumberAndReportedModuleByModule) {
  TACSelectionLine& line = StationLine(SixModuleStation, TLineType::ltLiquidLine);
  TLineReportRequest request = Request(false);
  request.ExplodeQVZ = true;
  TBomList list;
  AddLineBOM(list, line, request);
  ASSERT_GE(list.Count(), 2);
  EXPECT_EQ(list.Items(1).TypeCode, SixModuleStation);
  EXPECT_NE(list.Items(1).Description.find("M1: "), std::string::npos);
  EXPECT_NE(list.Items(1).Description.find(". M6: "), std::string::npos) << "six module positions";
  EXPECT_FALSE(list.Items(1).CodeNumber.empty()) << "a predefined station of the sample";

  TLineGrid grid(Columns);
  grid.Fill(&line, false);
  TBaseReportBandList bands;
  AddLineBands(bands, line, grid, request);
  // The totals, the station and its house in, six modules and house out.
  ASSERT_EQ(bands.size(), 10u);
  EXPECT_EQ(bands[2]->Header, "Position 1. House in");
  EXPECT_EQ(bands[9]->Header, "Position 1. House out");
  request.ExplodeQVZ = false;
  bands.clear();
  AddLineBands(bands, line, grid, request);
  EXPECT_EQ(bands.size(), 2u);
}

TEST_F(LineReport, TheLineScreenReportsAnEmptyLineWithItsHeaderAndTotalsAndDrawsItsPositions) {
  SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, (ProgramFolder() / "PictureDB.db3").string()));
  TVarnoltRefrigerantList refrigerants;
  refrigerants.Add(std::make_shared<TVarnoltRefrigerant>("R134a"));
  Line->SetSelectionName("Cold room");
  {
    TFrameNewLine frame(nullptr, &Units, &refrigerants, &Columns);
    frame.resize(1400, 900);
    frame.InitFrame(Line.get(), false);
    TBaseReportBandList bands;
    frame.AddReportItems(bands, {false, false, false});
    ASSERT_EQ(bands.size(), 2u) << "the conditions and the line's totals";
    EXPECT_NE(dynamic_cast<TColumnBand*>(bands[0].get()), nullptr);
    EXPECT_FALSE(dynamic_cast<TColumnBand&>(*bands[0]).Bitmap.isNull()) << "the system with the line drawn";
    EXPECT_EQ(bands[1]->Header, "Line total");
    EXPECT_TRUE(frame.GetLineBitmap().isNull()) << "nothing to draw";
    TBomList list;
    frame.GetBOM(list);
    EXPECT_EQ(list.Count(), 0);

    Valve("SV 10");
    Valve("SV 16 with a long name that must wrap");
    frame.FillLineGrid(false);
    const QImage picture = frame.GetLineBitmap();
    const int pictureWidth = ImagesDataModule().ILProductTypes.Picture(frame.Grid().Cell(1, TLineGrid::PictureRow).Picture).width();
    ASSERT_GT(pictureWidth, 0);
    int w = 0;
    int h = 0;
    frame.CalculateMaxTextWidthHeight(pictureWidth + 30, w, h);
    EXPECT_LE(w, pictureWidth + 30) << "captions wrap inside their box";
    EXPECT_GT(h, frame.SGLine->fontMetrics().height()) << "the long caption takes two lines";
    const int slot = std::max(w, pictureWidth);
    EXPECT_EQ(picture.width(), 2 * (slot + 5) - 5);
    EXPECT_GT(picture.height(), h);

    frame.GetBOM(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0).Description, frame.LblSys->text().toStdString() + ". Cold room");
  }
  SetImagesDataModule(nullptr);
}

} // namespace
} // namespace fp::test
