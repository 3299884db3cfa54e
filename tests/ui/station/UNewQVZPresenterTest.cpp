// The valve-station page's decisions over the sample catalogue: housings that take four modules
// only, the connection letter of a loaded code, which module expands, the one-expansion rule, the
// bill of materials, refused pastes, and the empty results area of a house the catalogue cannot
// build.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "equations/CBasicValve.h"
#include "equations/CQVZFavorite.h"
#include "equations/CQVZHouseAndModule.h"
#include "model/CConnector.h"
#include "model/CLine.h"
#include "session/CQVZModuleHandler.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/QVZTestSupport.h"
#include "ui/line/UQVZResultsGrid.h"
#include "ui/station/UNewQVZPresenter.h"

namespace fp::test {
namespace {

// Ammonia stations of the sample catalogue: a QVZ 15 with ANSI pipe-thread ends whose control
// valve RA expands; a QVZ 50 ending in the pressure-controlled RB; a QVZ 25 with a motor valve
// before an RB.
constexpr const char* PipeThreadStation = "QVZ-15-4-20FSYFYEHRAXXXX2AXX";
constexpr const char* Size50WithRB = "QVZ-50-4-50DSXF1IXRBXXXX2MXX";
constexpr const char* Size25MotorBeforeRB = "QVZ-25-6-32DSXFXEXOXMARB6XXX";

// Each test gets its own grid and a presenter over it. PageLine adds a calculated selection line
// and binds the presenter to it; a test then drives the presenter and compares three views of one
// station: the presenter's texts, the grid's module buttons and the line's components. User
// collects the messages, so an empty list means nothing was reported.
class TNewQVZPresenterTest : public TWithSampleStations {
protected:
  void SetUp() override {
    TWithSampleStations::SetUp();
    // A fatal failure inside the base SetUp only leaves that function, so it has to be asked for
    // here before the grid and the presenter are built.
    if (HasFatalFailure())
      return;
    Grid = std::make_unique<TQVZResultsGrid>(Columns);
    Presenter = std::make_unique<TNewQVZPresenter>(*Grid);
  }
  // The presenter holds a reference to the grid and a pointer to the bound line, so it goes first,
  // then the grid, and the base fixture last.
  void TearDown() override {
    Presenter.reset();
    Grid.reset();
    TWithSampleStations::TearDown();
  }

  // An empty station line of LineType in the ammonia plant, bound to the presenter.
  TACSelectionLine& PageLine(TLineType LineType = TLineType::ltLiquidLine) {
    // The line is held by a unique_ptr, so the reference returned stays valid when a later call
    // adds another line and Lines moves its elements. The favourites test relies on this when it
    // goes back to its first line.
    auto line = std::make_unique<TACSelectionLine>(TSelectionKind::skQVZ);
    TOperatingConditions conditions;
    AmmoniaConditions(conditions, TSystemType::stDry);
    line->AssignOpCond(LineType, conditions);
    // The line is calculated before the presenter sees it. A non-fatal check is needed because the
    // ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(line->SystemCalculate());
    Lines.push_back(std::move(line));
    Presenter->SetSelectionLine(Lines.back().get());
    return *Lines.back();
  }

  // Positions of a code that hold a module.
  static int ModulesInCode(const TTypeCode& Code) {
    // Module positions count from 1, and mcXX marks an empty one.
    int modules = 0;
    for (int i = 1; i <= Code.NumModules(); ++i)
      modules += Code.GetModuleCode(i) != TModuleCode::mcXX ? 1 : 0;
    return modules;
  }

  // The index is looked up with at(), so a kind index of -1, which the cast turns into a huge
  // number, throws instead of reading outside the list.
  const std::string& KindText() const {
    return Presenter->ConnectionKinds().at(static_cast<std::size_t>(Presenter->ConnectionKindIndex())).FamilyName;
  }

  TScriptedUser User;
  std::unique_ptr<TQVZResultsGrid> Grid;
  std::unique_ptr<TNewQVZPresenter> Presenter;
};

TEST_F(TNewQVZPresenterTest, FourModuleHousingsForceFourModulesAndOthersOfferSixAgain) {
  PageLine();
  Presenter->SetCustomized(true);
  Presenter->SetHousing(TQVZHousing::hQVZ20);
  Presenter->SetModules(6);
  ASSERT_EQ(Presenter->Modules(), 6);
  struct TCase {
    TQVZHousing Housing;
    bool FourOnly;
  } cases[] = {{TQVZHousing::hQVZ15, true},   {TQVZHousing::hQVZ20, false},   {TQVZHousing::hQVZ50, true},
               {TQVZHousing::hQVZ25, false},  {TQVZHousing::hQVZ65, true},    {TQVZHousing::hQVZSS20, false},
               {TQVZHousing::hQVZSS25, false}, {TQVZHousing::hQVZ125, true},  {TQVZHousing::hQVZ200, true},
               {TQVZHousing::hQVZ40, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(QVZHousingName(c.Housing));
    // Six is asked for before every change of housing, so a housing that takes four only has to
    // bring the number down itself. Coming from such a housing the request has no effect, which is
    // why it is repeated below once the new housing is set.
    Presenter->SetModules(6);
    Presenter->SetHousing(c.Housing);
    EXPECT_EQ(Presenter->Module6Enabled(), !c.FourOnly);
    ASSERT_NE(Presenter->House(), nullptr);
    EXPECT_EQ(Presenter->House()->HouseName(), QVZHousingName(c.Housing));
    if (c.FourOnly) {
      EXPECT_EQ(Presenter->Modules(), 4);
      // Asking for six afterwards changes nothing.
      Presenter->SetModules(6);
      EXPECT_EQ(Presenter->Modules(), 4);
    } else {
      Presenter->SetModules(6);
      EXPECT_EQ(Presenter->Modules(), 6);
      EXPECT_EQ(Presenter->House()->NumPorts(), 6);
    }
    // The composed code, the line and the shown house agree: inlet, the code's modules, outlet.
    TTypeCode code;
    code.SetTypeCode(Presenter->TypeCodeText());
    ASSERT_TRUE(code.ValidTypeCode()) << Presenter->TypeCodeText();
    EXPECT_EQ(code.HouseName(), QVZHousingName(c.Housing));
    EXPECT_EQ(code.NumModules(), c.Housing == TQVZHousing::hQVZ65 ? 4 : Presenter->Modules());
    EXPECT_EQ(Lines.back()->Count(), ModulesInCode(code) + 2);
  }
  // The module number is brought down to four without telling the user.
  EXPECT_TRUE(User.Messages.empty());
}

// Loading and composing treat the connection letter differently. A loaded code is kept as it was
// written, F included, although the kind shown is ANSI butt weld. As soon as the user chooses
// something, the code is composed anew from what is shown, and the letter becomes A.
TEST_F(TNewQVZPresenterTest, PipeThreadCodeShowsAnsiButtWeldKeepsItsLetterAndTheNextChangeComposesA) {
  TACSelectionLine& line = PageLine();
  Presenter->SetCustomized(true);
  ASSERT_TRUE(Presenter->LoadTypeCode(PipeThreadStation, nullptr, true));
  EXPECT_EQ(KindText(), "ANSI Butt weld");
  const auto size = static_cast<std::size_t>(Presenter->ConnectionSizeIndex());
  EXPECT_EQ(Presenter->ConnectionSizes().at(size).Connector->NS_mm, 20.0);
  EXPECT_EQ(Presenter->TypeCodeText(), PipeThreadStation);
  EXPECT_EQ(line.QVZTypeCode, PipeThreadStation);
  // Four modules (SY, FY, EH, RA) with an inlet and an outlet connector make six components.
  EXPECT_EQ(line.Count(), 6);

  // Choosing the size that is already shown is enough to compose the code again, so the letter is
  // the only thing expected to differ in the first twelve characters.
  Presenter->ChooseConnectionSize(Presenter->ConnectionSizeIndex());
  ASSERT_EQ(Presenter->TypeCodeText().size(), 28u);
  // The eleven characters of QVZ-15-4-20 fill indexes 0 to 10, which puts the connection letter at
  // index 11. The length check above keeps this access inside the string.
  EXPECT_EQ(Presenter->TypeCodeText()[11], 'A') << Presenter->TypeCodeText();
  EXPECT_EQ(Presenter->TypeCodeText().substr(0, 11), std::string(PipeThreadStation).substr(0, 11));
  EXPECT_EQ(line.QVZTypeCode, Presenter->TypeCodeText());
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(TNewQVZPresenterTest, PredefinedModeOffersNoModuleChoiceAndCustomisingFromTheListStartsWithQVZ25Six) {
  TACSelectionLine& line = PageLine();
  Presenter->SetCustomized(false);
  ASSERT_TRUE(Presenter->LoadTypeCode(FourModuleStation, nullptr, true));
  for (int i = 1; i <= 4; ++i) {
    // A predefined station's modules are fixed, so the button's menu has no choices and carries a
    // hint in their place.
    const TQVZModuleMenu menu = Grid->ButtonModule(i).BuildMenu();
    EXPECT_TRUE(menu.SubMenus.empty()) << "position " << i;
    EXPECT_FALSE(menu.Hint.empty()) << "position " << i;
  }

  Presenter->SetSelectionView(TSelectionView::svSearch);
  // With no predefined station chosen and the search list showing, switching to customised has no
  // shown station to carry on from. It starts with a QVZ 25 of six modules and changes to the
  // result view itself.
  Presenter->SelectPredefined(nullptr);
  Presenter->SetSelectionView(TSelectionView::svSearch);
  Presenter->SetCustomized(true);
  EXPECT_EQ(Presenter->Housing(), TQVZHousing::hQVZ25);
  EXPECT_EQ(Presenter->Modules(), 6);
  EXPECT_EQ(Presenter->SelectionView(), TSelectionView::svResult);
  EXPECT_EQ(Presenter->TypeCodeText().substr(0, 9), "QVZ-25-6-");
  EXPECT_EQ(line.QVZTypeCode, Presenter->TypeCodeText());
  EXPECT_FALSE(Grid->ButtonModule(1).BuildMenu().SubMenus.empty());
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(TNewQVZPresenterTest, ReopenedStationKeepsTheOpeningSetByHand) {
  // In a suction line the motor valve of position 5 is a control valve held at an opening.
  TACSelectionLine& line = PageLine(TLineType::ltSuctionLine);
  // Shown as the lists show a chosen station: the project keeps the code of a shown one only.
  Presenter->SetSelectionView(TSelectionView::svResult);
  ASSERT_TRUE(Presenter->LoadTypeCode(SixModuleStation, nullptr, true));
  ASSERT_EQ(line.QVZTypeCode, SixModuleStation);
  ASSERT_EQ(Grid->SelectedCategory(5), TQVZModuleCategory::mcControlValve);
  // The inlet connector is component 0, so a module's position in the code is also its index in
  // the line.
  auto* valve = dynamic_cast<TBasicValve*>(line.Selected(5));
  ASSERT_NE(valve, nullptr);
  valve->SetOpeningDegree(0.4);
  line.ReCalculate(true);

  // The project is opened again: another page over the same line.
  TQVZResultsGrid grid(Columns);
  // The second presenter has a grid of its own and shares only the line with the first, so the
  // code and the opening of 0.4 must be read back from the line.
  TNewQVZPresenter reopened(grid);
  reopened.SetSelectionLine(&line);
  reopened.LoadSavedStation();
  EXPECT_EQ(reopened.TypeCodeText(), SixModuleStation);
  EXPECT_EQ(reopened.CodeNumberText(), "QP-25601");
  ASSERT_EQ(line.Count(), 8);
  // The valve is fetched again because loading the station may have replaced the components, which
  // would leave the earlier pointer dangling.
  valve = dynamic_cast<TBasicValve*>(line.Selected(5));
  ASSERT_NE(valve, nullptr);
  EXPECT_DOUBLE_EQ(valve->OpeningDegree(), 0.4);
  EXPECT_TRUE(User.Messages.empty());
}

// The cases run in order on one presenter, and the order matters. R407C sets the note in the
// header; the refused R290 and the accepted R1234yf both leave that note standing, so moving a
// case changes the headers expected after it.
TEST_F(TNewQVZPresenterTest, RefrigerantUsageOfTheStationFamilyDecidesAndNotesWhatToCheck) {
  TACSelectionLine& line = PageLine();
  struct TCase {
    const char* Refrigerant;
    bool Accepted;
    const char* Header;
    const char* Message;
  } cases[] = {
      {"R717", true, "Favorites", nullptr},
      {"R407C", true, "Favorites. Check usage with R407C", nullptr},
      {"R290", false, "Favorites. Check usage with R407C", "Refrigerant \"R290\" is not allowed with QVZ."},
      {"R1234yf", true, "Favorites. Check usage with R407C", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Refrigerant);
    User.Messages.clear();
    // The flag goes in as true, so a refusal has to come from the presenter.
    bool accept = true;
    Presenter->AcceptRefrigerant(c.Refrigerant, accept);
    EXPECT_EQ(accept, c.Accepted);
    EXPECT_EQ(Presenter->FavoritesHeader(), c.Header);
    if (c.Message == nullptr) {
      EXPECT_TRUE(User.Messages.empty());
    } else {
      ASSERT_EQ(User.Messages.size(), 1u);
      EXPECT_EQ(User.Messages[0].Text, c.Message);
    }
  }

  // A refrigerant to be checked is noted at the end of the bill of materials.
  line.OperatingConditions().SetRefrigerant("R407C");
  Presenter->PasteCodeNumber("QP-20410");
  EXPECT_EQ(Presenter->BomDescription(),
            "QVZ 20-4-9. M1: Stop. M2: Filter. M3: Solenoid. M4: Stop. Check usage with R407C");
}

// Two searches look for the module that expands, and -1 means none. They differ over RB. In the
// QVZ 25 code the modules are SX, FX, EX, OX, MA, RB: loading passes over RB and takes MA at 5,
// while rating takes RB at 6. In sizes 50 and 65 loading stops at RB and finds nothing, and rating
// still returns 4.
TEST(NewQVZRules, ExpansionPositionFollowsHouseSizeWhenLoadingButNotWhenRating) {
  struct TCase {
    const char* Code;
    TLineType LineType;
    int Loaded;
    int Candidate;
    const char* Why;
  } cases[] = {
      {Size50WithRB, TLineType::ltLiquidLine, -1, 4, "RB ends the search in size 50"},
      {"QVZ-65-3-65ASXBXG3RBXXXX2NXX", TLineType::ltLiquidLine, -1, 4, "and in size 65"},
      {Size25MotorBeforeRB, TLineType::ltLiquidLine, 5, 6, "smaller houses pass over RB"},
      {"QVZ-20-4-20DSXFXMBSXXXXX4EXX", TLineType::ltLiquidLine, 3, 3, "MB expands in size 20"},
      {"QVZ-25-4-25DSXFXMBSXXXXX4EXX", TLineType::ltLiquidLine, -1, -1, "but not in size 25"},
      {PipeThreadStation, TLineType::ltLiquidLine, 4, 4, "the highest expansion module wins"},
      {PipeThreadStation, TLineType::ltSuctionLine, -1, -1, "no expansion in a suction line"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TTypeCode code;
    code.SetTypeCode(c.Code);
    ASSERT_TRUE(code.ValidTypeCode()) << c.Code;
    EXPECT_EQ(LoadedExpansionPosition(code, c.LineType), c.Loaded);
    EXPECT_EQ(CandidateExpansionPosition(code, c.LineType), c.Candidate);
  }
}

TEST_F(TNewQVZPresenterTest, LoadedStationsExpandWhereTheHouseSizeSaysAndRatingTakesRB) {
  TACSelectionLine& line = PageLine();
  ASSERT_TRUE(Presenter->LoadTypeCode(Size50WithRB, nullptr, true));
  for (int i = 1; i <= 4; ++i)
    EXPECT_NE(Grid->SelectedCategory(i), TQVZModuleCategory::mcExpansionElectronic) << "position " << i;
  // The line is a liquid line, yet it stays without an expansion valve, because RB in a loaded
  // size 50 station is only a control valve.
  EXPECT_FALSE(line.HasExpansionValve());

  ASSERT_TRUE(Presenter->LoadTypeCode(Size25MotorBeforeRB, nullptr, true));
  EXPECT_EQ(Grid->SelectedCategory(5), TQVZModuleCategory::mcExpansionElectronic);
  EXPECT_EQ(Grid->SelectedCategory(6), TQVZModuleCategory::mcControlValve);

  // The quick selection's rating builds the same code with RB as the expansion valve.
  TTypeCode code;
  code.SetTypeCode(Size50WithRB);
  // Rating goes through the interface but builds the candidate on the presenter's own line. The
  // six-module station loaded before is replaced by four modules with their two connectors, and
  // the value returned is the position that expands, 4.
  IQVZCandidateRating& rating = *Presenter;
  EXPECT_EQ(rating.CalculateTypeCode(code), 4);
  EXPECT_EQ(line.Count(), 6);
  EXPECT_TRUE(line.HasExpansionValve());
  EXPECT_TRUE(User.Messages.empty());
}

// The refusal depends on the position. Position 5 already expands, so an expansion module is
// turned down at 6 but allowed at 5, where it would replace the existing one instead of adding a
// second.
TEST_F(TNewQVZPresenterTest, SecondExpansionModuleIsRefusedWithTheOneValveMessage) {
  PageLine();
  Presenter->SetCustomized(true);
  ASSERT_TRUE(Presenter->LoadTypeCode(Size25MotorBeforeRB, nullptr, true));
  ASSERT_EQ(Grid->SelectedCategory(5), TQVZModuleCategory::mcExpansionElectronic);

  bool accept = true;
  Presenter->ValidateModule(6, TQVZModuleCategory::mcExpansionManual, accept);
  EXPECT_FALSE(accept);
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Text, "There can only be one expansion valve in an QVZ");

  // The expansion position itself may change its kind, and other categories pass.
  accept = true;
  Presenter->ValidateModule(5, TQVZModuleCategory::mcExpansionManual, accept);
  EXPECT_TRUE(accept);
  Presenter->ValidateModule(6, TQVZModuleCategory::mcStopValve, accept);
  EXPECT_TRUE(accept);

  // Through a button's menu: the choice is refused and the button keeps its category.
  TQVZModuleHandler& button = Grid->ButtonModule(3);
  const TQVZModuleCategory before = button.SelectedCategory();
  const int expansionTag = static_cast<int>(TQVZModuleCategory::mcExpansionElectronic);
  // Whether position 3 offers an electronic expansion module at all depends on the sample
  // catalogue, so the refusal through the menu is checked only when the entry exists.
  bool offered = false;
  for (const TQVZModuleSubMenu& sub : button.BuildMenu().SubMenus)
    offered = offered || sub.Tag == expansionTag;
  if (offered) {
    EXPECT_FALSE(button.ChooseModule(expansionTag, 0));
    EXPECT_EQ(button.SelectedCategory(), before);
    // One message comes from the refused check at position 6 and one from this choice; the
    // accepted checks in between added none.
    EXPECT_EQ(User.Messages.size(), 2u);
  }
}

TEST_F(TNewQVZPresenterTest, BillOfMaterialsReadsTypeStringThenEveryModule) {
  PageLine(TLineType::ltLiquidLine);
  Presenter->SetCustomized(true);
  // The number is pasted in small letters and shown in capitals.
  Presenter->PasteCodeNumber("qp-20410");
  ASSERT_EQ(Presenter->CodeNumberText(), "QP-20410");
  ASSERT_EQ(Presenter->TypeStringText(), "QVZ 20-4-9");
  EXPECT_EQ(Presenter->BomDescription(), "QVZ 20-4-9. M1: Stop. M2: Filter. M3: Solenoid. M4: Stop");

  TBomList list;
  list.AddHeader("Plant");
  Presenter->GetBOM(list);
  // The header takes item 0, so the station is item 1.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(1).Description, "QVZ 20-4-9. M1: Stop. M2: Filter. M3: Solenoid. M4: Stop");
  EXPECT_EQ(list.Items(1).CodeNumber, "QP-20410");
  EXPECT_EQ(list.Items(1).TypeCode, Presenter->TypeCodeText());

  // The modules are numbered from M1 and each is put after ". ". The closing note brings its own
  // full stop and blank, so it is appended as it is, and with neither modules nor note only the
  // type string is left.
  EXPECT_EQ(QVZBomDescription("QVZ 15-4-10", {"Stop", "Filter"}, ". Check usage with R744"),
            "QVZ 15-4-10. M1: Stop. M2: Filter. Check usage with R744");
  EXPECT_EQ(QVZBomDescription("QVZ 15-4-10", {}, ""), "QVZ 15-4-10");
}

// A valid paste first sets the state to compare with. Each refused paste must then report one
// error and leave the texts, the chosen catalogue entry and the line as they were.
TEST_F(TNewQVZPresenterTest, RefusedPastesChangeNothing) {
  TACSelectionLine& line = PageLine();
  Presenter->PasteCodeNumber("QP-25601");
  ASSERT_EQ(Presenter->TypeCodeText(), SixModuleStation);
  const std::string typeString = Presenter->TypeStringText();
  const TQVZDBPredefined* predefined = Presenter->CurPredefined();
  ASSERT_NE(predefined, nullptr);

  // The first code has the right length but an unknown module QQ, the second is too short and
  // appears in its message without the surrounding blanks, and the third is well formed but not in
  // the database.
  struct TCase {
    const char* Text;
    bool CodeNumber;
    std::string Message;
  } cases[] = {
      {"QVZ-20-4-25DSXQQEXSXXXXX49XX", false, "Invalid typecode:\r\nQVZ-20-4-25DSXQQEXSXXXXX49XX"},
      {"  QVZ-20-4  ", false, "Invalid typecode:\r\nQVZ-20-4"},
      {"QP-99999", true, "The pasted code number could not be found in the database:\n\rQP-99999"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    User.Messages.clear();
    if (c.CodeNumber)
      Presenter->PasteCodeNumber(c.Text);
    else
      Presenter->PasteTypeCode(c.Text);
    ASSERT_EQ(User.Messages.size(), 1u);
    EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkError);
    EXPECT_EQ(User.Messages[0].Text, c.Message);
    EXPECT_EQ(Presenter->TypeCodeText(), SixModuleStation);
    EXPECT_EQ(Presenter->TypeStringText(), typeString);
    EXPECT_EQ(Presenter->CodeNumberText(), "QP-25601");
    EXPECT_EQ(Presenter->CurPredefined(), predefined);
    EXPECT_EQ(line.QVZTypeCode, SixModuleStation);
    EXPECT_EQ(line.Count(), 8);
  }
}

TEST_F(TNewQVZPresenterTest, HouseTheCatalogueCannotBuildLeavesAClearMessageAndNoStation) {
  TACSelectionLine& line = PageLine();
  Presenter->SetCustomized(true);
  Presenter->SetHousing(TQVZHousing::hQVZ20);
  ASSERT_TRUE(Presenter->HasStation());
  const int built = line.Count();

  // A catalogue without the QVZ 50 house.
  TQVZDBHouseList& houses = GetPerformanceDB().QVZHouses();
  // The house is renamed instead of removed, which is enough to make the lookup by name fail.
  houses.Items(houses.IndexOfHouse("QVZ 50", 4))->SetHouseName("QVZ 50 withdrawn");
  Presenter->SetHousing(TQVZHousing::hQVZ50);
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Text, "The catalogue holds no housing \"QVZ 50\" with 4 modules.");
  EXPECT_EQ(Presenter->ResultsMessage(), User.Messages[0].Text);
  // A failed build clears the line and its code instead of keeping the QVZ 20 station, so the page
  // never shows a station that differs from the housing chosen.
  EXPECT_FALSE(Presenter->HasStation());
  EXPECT_EQ(line.Count(), 0);
  EXPECT_TRUE(Presenter->TypeCodeText().empty());
  EXPECT_TRUE(line.QVZTypeCode.empty());

  // A house without connectors.
  User.Messages.clear();
  // This time the house is found but its connections are gone, so the build fails one step later
  // and with a message of its own. The entry emptied is the four-module one, which is the one
  // looked up here.
  houses.Items(houses.IndexOfHouse("QVZ 25", 4))->Component()->ComponentConnections().Clear();
  Presenter->SetHousing(TQVZHousing::hQVZ25);
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Text, "The catalogue holds no connector for the housing \"QVZ 25\".");
  EXPECT_EQ(line.Count(), 0);
  EXPECT_TRUE(Presenter->TypeCodeText().empty());

  // A house that can be built brings the station back.
  Presenter->SetHousing(TQVZHousing::hQVZ20);
  EXPECT_TRUE(Presenter->HasStation());
  EXPECT_TRUE(Presenter->ResultsMessage().empty());
  // The same number of components as at the start shows that the two failures left nothing behind
  // in the line.
  EXPECT_EQ(line.Count(), built);
}

TEST_F(TNewQVZPresenterTest, FavouriteKeepsCodeCategoriesAndOpeningDegrees) {
  TACSelectionLine& line = PageLine();
  TQVZLineFavoriteList favorites;
  Presenter->SetFavorites(&favorites);
  Presenter->PasteCodeNumber("QP-25601");
  EXPECT_EQ(Presenter->DefaultFavoriteName(), "QVZ 25-6-5 (QP-25601)");
  ASSERT_TRUE(Presenter->AddFavorite("Liquid line, hall 2"));
  ASSERT_EQ(Presenter->LineFavorites().size(), 1u);
  // The favourite stays in the store, so this reference can still be used after the presenter has
  // been bound to another line and back.
  TQVZFavorite& favorite = *Presenter->LineFavorites()[0];
  EXPECT_EQ(favorite.Name(), "Liquid line, hall 2");
  EXPECT_EQ(favorite.TypeCode(), SixModuleStation);
  // The category is stored beside the code because the code alone does not settle it: the same
  // motor valve at position 5 expands in a liquid line and controls in a suction line.
  EXPECT_EQ(favorite.GetModuleCategory(5), TQVZModuleCategory::mcExpansionElectronic);
  EXPECT_EQ(favorite.GetModuleCategory(3), TQVZModuleCategory::mcSolenoidValve);

  // A station of another line type does not see it.
  PageLine(TLineType::ltSuctionLine);
  EXPECT_TRUE(Presenter->LineFavorites().empty());

  Presenter->SetSelectionLine(&line);
  // Another station is shown first, so the code, type string and code number checked below can
  // only come from loading the favourite.
  Presenter->PasteCodeNumber("QP-20410");
  Presenter->LoadFavorite(favorite);
  EXPECT_EQ(Presenter->TypeCodeText(), SixModuleStation);
  // Named as its own station, not as the one shown before.
  EXPECT_EQ(Presenter->TypeStringText(), "QVZ 25-6-5");
  EXPECT_EQ(Presenter->CodeNumberText(), "QP-25601");
  EXPECT_EQ(line.Count(), 8);
  EXPECT_EQ(Grid->SelectedCategory(5), TQVZModuleCategory::mcExpansionElectronic);
  EXPECT_TRUE(User.Messages.empty());
}

// The loop runs over every line type by its number, so a type added later is expected to accept
// stations unless it is also entered in the refused list.
TEST(NewQVZRules, StationsSitInEveryLineButTheTranscriticalHighPressureOnes) {
  const TLineType refused[] = {TLineType::ltTCDischargeLine, TLineType::ltTCGascoolerOutLine,
                               TLineType::ltTCIntHPValveInLine, TLineType::ltTCReceiverInLine,
                               TLineType::ltTCIntHPValveOutLine};
  for (int i = 0; i < LineTypeCount; ++i) {
    const auto type = static_cast<TLineType>(i);
    const bool isRefused = std::find(std::begin(refused), std::end(refused), type) != std::end(refused);
    EXPECT_EQ(QVZAllowedInLine(type), !isRefused) << i;
  }
}

} // namespace
} // namespace fp::test
