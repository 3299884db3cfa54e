// The electronic-controls page on a table built in the test: one family of case controllers
// with three products, whose "Display" attribute no product fills, and a catalogue look-up
// answered by a web server on 127.0.0.1.

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/CELDatabase.h"
#include "selections/CELSelection.h"
#include "common/LoopbackHttpServer.h"
#include "selections/UCommonFunctions.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/FNewELComponent.h"

namespace fp::test {
namespace {

// Checks the electronic-controls page at two levels: TELControlsScreen, which holds the list
// logic, and TFrameNewELComponent, the widget page. The constructor fills the attribute list, then
// the family, then the products, because each product refers to the first two. The tests work on
// the shared Selection through a screen or page and then read the stored entries back from it.
// Messages meant for the user collect in User, and Shown drains them.
class ELControlsPage : public testing::Test {
protected:
  ELControlsPage() {
    // The address is set through a free function and is not part of the fixture, so it is reset
    // here and again in the destructor. Otherwise the server address from one test would carry
    // over into the next.
    SetOnlineCatalogueAddress("");
    // The order matters: Product pairs its values with these attributes by index, so the second
    // value of each product belongs to "Display".
    for (const auto& [column, name] : {std::pair{"Voltage", "Supply voltage"}, {"Display", "Display"}, {"Inputs", "Sensor inputs"}}) {
      auto attribute = std::make_unique<TELDBAttribute>();
      attribute->ColName = column;
      attribute->DisplayName = name;
      Attributes.Add(std::move(attribute));
    }
    // Products carry only the family's name, so this name must equal the one set in Product. The
    // ID 7 is what a chosen entry later shows as its FamilyID.
    auto family = std::make_unique<TELDBProductFamily>();
    family->ProductFamily = "Case controllers";
    family->ID = 7;
    family->Description = "Controllers for refrigerated display cases.";
    Families.Add(std::move(family));
    Product("EC 210", "080Z3001", {"230 V", "", "2"});
    Product("EC 220", "080Z3002", {"230 V", "", "3"});
    Product("EC 230", "080Z3003", {"24 V", "", "4"});
    Table.ID = 3;
    Table.ButtonText = "Case controllers";
    Selection.TableID = 3;
    Selection.Table = &Table;
  }
  ~ELControlsPage() override { SetOnlineCatalogueAddress(""); }

  // Values may hold at most as many items as Attributes, since each index is used to look up an
  // attribute there.
  void Product(const std::string& ID, const std::string& Code, const std::vector<std::string>& Values) {
    auto product = std::make_unique<TELComponent>();
    product->SetProductID(ID);
    product->SetProductFamily("Case controllers");
    product->CodeNumber = Code;
    for (std::size_t i = 0; i < Values.size(); ++i) {
      auto attribute = std::make_unique<TELAttribute>();
      // This points into the fixture's list instead of copying, so Attributes must be filled
      // before the first product is built.
      attribute->DBAttribute = &Attributes[static_cast<int>(i)];
      attribute->Value = Values[i];
      product->Attributes.Add(std::move(attribute));
    }
    Table.AddComponent(std::move(product), Families);
  }
  // Returns the messages gathered since the previous call and clears them, so each expectation
  // sees only what its own step caused.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& message : User.Messages)
      texts.push_back(message.Text);
    User.Messages.clear();
    return texts;
  }

  // Members are destroyed in reverse order, so the attributes outlive the products in Table that
  // point to them, and Table outlives the Selection that points to it.
  TELDBAttributeList Attributes;
  TELDBProductFamilyList Families;
  TELTable Table;
  TELSelection Selection;
  TScriptedUser User;
};

TEST_F(ELControlsPage, AFamilyListsItsProductsWithTheAttributeColumnsAnyProductFills) {
  TELControlsScreen screen;
  screen.Init(Selection);
  ASSERT_TRUE(screen.HasTable());
  EXPECT_EQ(screen.FamilyNames(), std::vector<std::string>{"Case controllers"});
  screen.ChooseFamily(0);
  // Three fixed columns come first, followed by the display names of the attributes that have a
  // value: two of the three here.
  EXPECT_EQ(screen.ProductColumns(),
            (std::vector<std::string>{"Product", "Type", "Code number", "Supply voltage", "Sensor inputs"}))
      << "the display column is empty for every product";
  ASSERT_EQ(screen.ProductCount(), 3);
  EXPECT_EQ(screen.ProductRow(2), (std::vector<std::string>{"EC 230", "Case controllers", "080Z3003", "24 V", "4"}));
  // There is only one family, so index 5 is out of range and must empty the product list, not keep
  // the old one.
  screen.ChooseFamily(5);
  EXPECT_EQ(screen.ProductCount(), 0);
}

TEST_F(ELControlsPage, TheSameProductTwiceIsOneRowOfQuantityTwo) {
  TELControlsScreen screen;
  screen.Init(Selection);
  screen.ChooseFamily(0);
  // ChosenCount counts the displayed rows, so it is 1 even while Selection holds no entry. A null
  // ChosenEntry tells the empty row from a real one.
  EXPECT_EQ(screen.ChosenCount(), 1) << "an empty row to begin with";
  EXPECT_EQ(screen.ChosenEntry(0), nullptr);
  // Add takes a product index. Index 1 twice gives EC 220 with quantity 2, then index 0 appends EC
  // 210, so the rows follow the order of adding, not the product order.
  screen.Add(1);
  screen.Add(1);
  screen.Add(0);
  ASSERT_EQ(screen.ChosenCount(), 2);
  EXPECT_EQ(screen.ChosenRow(0), (std::vector<std::string>{"EC 220", "Case controllers", "2", "080Z3002"}));
  ASSERT_EQ(Selection.Selections.Count(), 2);
  EXPECT_EQ(Selection.Selections[0].Quantity, 2);
  EXPECT_EQ(Selection.Selections[0].FamilyID, 7);
  // Quantities run from 0 (kept in the list) to 1000.
  EXPECT_TRUE(screen.SetQuantity(1, 0));
  EXPECT_EQ(screen.ChosenCount(), 2);
  EXPECT_EQ(Selection.Selections[1].Quantity, 0);
  EXPECT_FALSE(screen.SetQuantity(1, 1001));
  EXPECT_FALSE(screen.SetQuantity(1, -1));
  EXPECT_EQ(Selection.Selections[1].Quantity, 0);
}

TEST_F(ELControlsPage, RemovingTheOnlyEntryLeavesAnEmptyRowThatTheNextAddFills) {
  TELControlsScreen screen;
  screen.Init(Selection);
  screen.ChooseFamily(0);
  screen.Add(0);
  screen.Add(2);
  // Remove takes a row of the chosen list. EC 210 goes and EC 230 moves up to row 0.
  screen.Remove(0);
  ASSERT_EQ(screen.ChosenCount(), 1);
  EXPECT_EQ(screen.ChosenRow(0)[0], "EC 230");
  screen.Remove(0);
  ASSERT_EQ(screen.ChosenCount(), 1);
  EXPECT_EQ(screen.ChosenEntry(0), nullptr);
  EXPECT_EQ(screen.ChosenRow(0), std::vector<std::string>(4));
  EXPECT_TRUE(Selection.Selections.Empty());
  EXPECT_FALSE(screen.SetQuantity(0, 3)) << "an empty row has no quantity";
  screen.Add(1);
  ASSERT_EQ(screen.ChosenCount(), 1);
  EXPECT_EQ(screen.ChosenRow(0)[0], "EC 220");
  EXPECT_EQ(Selection.Selections.Count(), 1);
}

TEST_F(ELControlsPage, WithoutTheCatalogueTheStoredEntriesAreKeptAndNothingCanBeAdded) {
  Selection.Table = nullptr;
  auto stored = std::make_unique<TSingleELSelection>();
  // This is the code of product 0, so if the Add(0) below took effect it would show up as a
  // changed quantity or a second entry.
  stored->CodeNumber = "080Z3001";
  stored->Quantity = 4;
  Selection.Selections.Add(std::move(stored));
  TELControlsScreen screen;
  screen.Init(Selection);
  EXPECT_FALSE(screen.HasTable());
  EXPECT_TRUE(screen.FamilyNames().empty());
  // The one row is the empty placeholder: the stored entry stays in Selection but is not offered
  // as a row.
  EXPECT_EQ(screen.ChosenCount(), 1);
  EXPECT_EQ(screen.ChosenEntry(0), nullptr);
  screen.ChooseFamily(0);
  screen.Add(0);
  EXPECT_EQ(Selection.Selections.Count(), 1);
  EXPECT_EQ(Selection.Selections[0].Quantity, 4);

  TFrameNewELComponent page;
  page.InitFrame(&Selection, true);
  // The page itself is never shown, so isVisible would be false for every child; isVisibleTo asks
  // only about the state relative to the page.
  EXPECT_TRUE(page.LblNoTable->isVisibleTo(&page));
  EXPECT_FALSE(page.BtnAdd->isEnabled());
  TBaseReportBandList bands;
  page.AddReportItems(bands, {});
  EXPECT_TRUE(bands.empty());
}

TEST_F(ELControlsPage, TheLinksComeFromTheCatalogueOnThisMachineAndOnlySecureOnesAreOpened) {
  test::THttpServer catalogue(test::TServePage{"<a href='{server}/productdetail/controls/case/ec-220/'>EC 220</a>"});
  SetOnlineCatalogueAddress(catalogue.Address());
  TELControlsScreen screen;
  screen.Init(Selection);
  screen.ChooseFamily(0);
  screen.Add(1);
  // The argument is a chosen row, not a product index: row 0 holds product 1, hence the term
  // 080Z3002 in the request.
  screen.FetchLinks(0);
  EXPECT_EQ(screen.DocumentsCaption(), "Documentation");
  EXPECT_EQ(screen.VisualsCaption(), "Visuals");
  // The address is derived from the link in the answer: productdetail becomes
  // productrange/documents, and the last segment, ec-220, is dropped.
  EXPECT_EQ(screen.DocumentsURL(), catalogue.Address() + "/productrange/documents/controls/case");
  EXPECT_EQ(screen.VisualsURL(), catalogue.Address() + "/productrange/visuals/controls/case");
  // One request supplies both links.
  ASSERT_EQ(catalogue.RequestLines().size(), 1u);
  EXPECT_EQ(catalogue.RequestLines()[0], "GET /searchcatalog/?term=080Z3002&p=1 HTTP/1.1");
  EXPECT_TRUE(Shown().empty());

  struct TCase {
    const char* URL;
    bool Opened;
  } cases[] = {{"https://catalogue.example/productrange/documents/a", true},
               {"HTTPS://catalogue.example/a", true},
               {"http://127.0.0.1:8080/productrange/documents/a", false},
               {"file:///etc/passwd", false},
               {"https://", false},
               {"", false}};
  for (const TCase& c : cases)
    EXPECT_EQ(TELControlsScreen::MayOpen(c.URL), c.Opened) << c.URL;
  TELLinkLabel label;
  label.URL = QString::fromStdString(screen.DocumentsURL());
  EXPECT_TRUE(label.Target().isEmpty()) << "the http answer is shown, never opened";
  label.URL = QStringLiteral("https://catalogue.example/a");
  EXPECT_EQ(label.Target(), label.URL);
}

TEST_F(ELControlsPage, WithoutAnAnswerOrACodeNumberTheErrorBoxSaysSo) {
  const std::string unavailable =
      "Documentation and Visuals are currently not available.\r\nPlease check your internet connection.";
  TELControlsScreen screen;
  screen.Init(Selection);
  screen.ChooseFamily(0);
  screen.Add(0);
  screen.FetchLinks(0);  // no catalogue configured: nothing leaves the machine
  EXPECT_EQ(Shown(), std::vector<std::string>{unavailable});
  EXPECT_EQ(screen.DocumentsURL(), "");

  // The entry is changed behind the screen's back, and the next FetchLinks must pick up the new
  // value without another Init.
  Selection.Selections[0].CodeNumber = "";
  screen.FetchLinks(0);
  EXPECT_EQ(screen.DocumentsCaption(), "No selected code number");
  EXPECT_EQ(screen.VisualsCaption(), "No selected code number");
  EXPECT_EQ(Shown(), std::vector<std::string>{unavailable});
  screen.Remove(0);
  screen.FetchLinks(0);
  EXPECT_TRUE(Shown().empty()) << "an empty row asks nothing";
}

TEST_F(ELControlsPage, ThePageAddsWithItsButtonAndPrintsTheChosenProducts) {
  TFrameNewELComponent page;
  page.InitFrame(&Selection, true);
  EXPECT_FALSE(page.LblNoTable->isVisibleTo(&page));
  auto* products = page.SGProducts->model();
  ASSERT_EQ(products->rowCount(), 3);
  EXPECT_EQ(products->columnCount(), 5);
  page.SGProducts->setCurrentIndex(products->index(0, 0));
  page.BtnAdd->click();
  page.BtnAdd->click();
  // Both model pointers are fetched once and used to the end, so the page has to update its models
  // in place, not replace them.
  auto* chosen = page.SGSelections->model();
  ASSERT_EQ(chosen->rowCount(), 1);
  EXPECT_EQ(chosen->index(0, 2).data().toString(), "2");
  // The quantity edited in its cell goes into the entry.
  chosen->setData(chosen->index(0, 2), QStringLiteral("5"));
  EXPECT_EQ(Selection.Selections[0].Quantity, 5);
  chosen->setData(chosen->index(0, 2), QStringLiteral("1200"));
  EXPECT_EQ(Selection.Selections[0].Quantity, 5) << "beyond the spin editor's range";
  EXPECT_EQ(chosen->index(0, 2).data().toString(), "5");
  // The current row decides what the code number panel shows for, and it is also the row that the
  // delete button removes below.
  page.SGSelections->setCurrentIndex(chosen->index(0, 0));
  EXPECT_TRUE(page.PanelCodeNum->isVisibleTo(&page));
  TBaseReportBandList bands;
  page.AddReportItems(bands, {});
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0]->Header, "Case controllers");
  page.BtnDelete->click();
  // The view keeps one blank row although Selection is now empty, just as the screen does on its
  // own.
  ASSERT_EQ(chosen->rowCount(), 1);
  EXPECT_EQ(chosen->index(0, 0).data().toString(), "");
  EXPECT_TRUE(Selection.Selections.Empty());
}

} // namespace
} // namespace fp::test
