// The product families a line offers: the rules on a family list built in the test, and the
// families frame on the R134a liquid line of a small catalogue (solenoid valves of four
// families, copper bends of 90 and 45 degrees).

#include "ui/line/FProductFamilies.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <QApplication>
#include <QLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LineUiTestSupport.h"
#include "session/CSelectedFamilies.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/UPictureIndexes.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/line/UComponentPageLayout.h"
#include "ui/line/ULinePictures.h"
#include "ui/line/UProductFamilies.h"

namespace fp {
namespace {

// ---- the rules ----

std::unique_ptr<TFamilyListItem> Item(const std::string& Name, bool Selected, bool InLine, TRefrigerantUsage Usage) {
  auto item = std::make_unique<TFamilyListItem>();
  item->FFamilyName = Name;
  item->FSelected = Selected;
  item->FAllowedInLine = InLine;
  item->FRefUsage = Usage;
  return item;
}

TEST(ProductFamilyRules, ExcludedFamiliesGiveTheirReasonsLastFamilyFirst) {
  using U = TRefrigerantUsage;
  TFamilyList list;
  list.Add(Item("Offered", true, true, U::ruAllowed));
  list.Add(Item("Left out", false, true, U::ruAllowed));
  list.Add(Item("Hidden", true, true, U::ruAllowed));
  list.Add(Item("Wrong line", true, false, U::ruAllowed));
  list.Add(Item("Wrong refrigerant", true, true, U::ruNotAllowed));
  list.Add(Item("Uncertain", true, true, U::ruMaybe));
  const std::vector<std::string> reasons =
      RemoveUnavailableFamilies(list, [](const TFamilyListItem& I) { return I.FFamilyName != "Hidden"; });
  EXPECT_EQ(reasons, (std::vector<std::string>{"Wrong refrigerant: not allowed with selected refrigerant",
                                               "Wrong line: not allowed in selected line",
                                               "Left out: not included in list of available components (see "
                                               "Preferences menu)"}))
      << "three reasons, from the last family to the first; the hidden family without one";
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0).FFamilyName, "Offered");
  EXPECT_EQ(list.Items(1).FFamilyName, "Uncertain") << "an uncertain usage is offered (in red)";
}

TEST(ProductFamilyRules, TheMessageListsTheReasonsOrNone) {
  EXPECT_EQ(NoFamilyMessage({}), "No products matching the search criterias could be found.")
      << "a hidden family alone gives no reason lines";
  EXPECT_EQ(NoFamilyMessage({"A: x", "B: y"}),
            "No products matching the search criterias could be found.\n\nProducts which cannot be selected include:"
            "\n    - A: x\n    - B: y");
}

TEST(ProductFamilyRules, PipesAndFittingsCarryTheirSmallIcon) {
  const struct {
    int Function;
    const char* Text;
    int Icon;
  } cases[] = {
      {3101, "Copper tube Copper tubes EN", 0}, {2601, "Stainless pipes", 0},
      {3202, "Copper bend Copper bends 90 EN", 1}, {2201, "Steel bend 90 deg", 1},
      {3202, "Copper bend Copper bends 45 EN", 2}, {2203, "Steel reducer", 3},
      {3248, "Copper expander", 4},             {100, "Solenoid valves 90", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FamilyIconIndex(c.Function, c.Text), c.Icon) << c.Text;
}

TEST(ProductFamilyRules, AnUncertainUsageAsksToCheckTheRefrigerant) {
  auto uncertain = Item("Valves", true, true, TRefrigerantUsage::ruMaybe);
  auto sure = Item("Valves", true, true, TRefrigerantUsage::ruAllowed);
  EXPECT_EQ(FamilyHeaderText(uncertain.get(), "R1234yf"), "Valves: check usage with R1234yf");
  EXPECT_EQ(FamilyHeaderText(sure.get(), "R1234yf"), "Product families");
  EXPECT_EQ(FamilyHeaderText(nullptr, "R1234yf"), "Product families");
}

// ---- the frame ----

class ProductFamiliesFrame : public test::TWithLineCatalogue {
protected:
  void SetUp() override {
    test::TWithLineCatalogue::SetUp();
    if (HasFatalFailure())
      return;
    Frame = std::make_unique<TFrameProductFamilies>();
    Frame->SetSelectionLine(&Line());
  }
  void TearDown() override {
    Frame.reset();
    SetImagesDataModule(nullptr);
    test::TWithLineCatalogue::TearDown();
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < Frame->LBProductFamilies->count(); ++i)
      entries.push_back(Frame->LBProductFamilies->item(i)->text().toStdString());
    return entries;
  }
  // The solenoid-valve families of the current preference set, in their order.
  TACSelectedFamilies& Solenoids() {
    return Preferences.CurrentPreferences()->FACSelectedFamiliesList->GetItems(
        static_cast<int>(TACComponentSelectionType::stSolenoidValve));
  }

  std::unique_ptr<TFrameProductFamilies> Frame;
};

TEST_F(ProductFamiliesFrame, OffersTheFamiliesTheLineAndRefrigerantAllow) {
  test::TScriptedUser user;
  Frame->FillFamilyList(TACComponentSelectionType::stSolenoidValve, true);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Solenoid valves brass"}));
  EXPECT_TRUE(user.Messages.empty());
  EXPECT_EQ(Frame->Reasons().size(), 2u) << "the steel family (line) and the ammonia family (refrigerant)";
  EXPECT_TRUE(Frame->FamilyHasProducts(TACComponentSelectionType::stSolenoidValve, false));
  EXPECT_FALSE(Frame->QVZSelection());
}

// In a column taller than the picture and the list need (the line's details opened after the
// first drop), the list stays under the picture; the room left stays below it.
TEST_F(ProductFamiliesFrame, InATallColumnTheListStaysUnderThePicture) {
  test::TScriptedUser user;
  Frame->FillFamilyList(TACComponentSelectionType::stSolenoidValve, true);
  ASSERT_GT(Frame->LBProductFamilies->count(), 0);
  for (const int height : {420, 900}) {
    SCOPED_TRACE(height);
    Frame->resize(400, height);
    Frame->show();
    QApplication::processEvents();
    const QWidget* picture = Frame->LBProductFamilies->parentWidget()->layout()->itemAt(0)->widget();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(Frame->LBProductFamilies->y(), picture->geometry().bottom() + 1);
  }
}

TEST_F(ProductFamiliesFrame, NoFamilyLeftShowsTheReasonsLastFamilyFirst) {
  TACSelectedFamilies& group = Solenoids();
  std::vector<std::string> order;
  for (int i = 0; i < group.Count(); ++i) {
    order.push_back(group.Items(i).FamilyName);
    if (group.Items(i).FamilyName == "Solenoid valves brass")
      group.Items(i).Selected = false;
  }
  ASSERT_EQ(order, (std::vector<std::string>{"Solenoid valves brass", "Solenoid valves steel",
                                             "Solenoid valves ammonia", "Solenoid valves customer"}))
      << "the catalogue's order of the families";
  test::TScriptedUser user;
  Frame->FillFamilyList(TACComponentSelectionType::stSolenoidValve, true);
  EXPECT_TRUE(Entries().empty());
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Kind, TMessageKind::mkInformation);
  EXPECT_EQ(user.Messages[0].Text,
            "No products matching the search criterias could be found.\n\n"
            "Products which cannot be selected include:\n"
            "    - Solenoid valves ammonia: not allowed with selected refrigerant\n"
            "    - Solenoid valves steel: not allowed in selected line\n"
            "    - Solenoid valves brass: not included in list of available components (see Preferences menu)")
      << "the family hidden from the user goes without a word";
  EXPECT_FALSE(Frame->FamilyHasProducts(TACComponentSelectionType::stSolenoidValve, false));

  Frame->FillFamilyList(TACComponentSelectionType::stSolenoidValve, false);
  EXPECT_EQ(user.Messages.size(), 1u) << "asked to stay silent";
}

TEST_F(ProductFamiliesFrame, BendsShowTheirAngleIcon) {
  // The icons are the product pictures of the program's drawings (no picture database needed).
  SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, ""));
  Frame->FillFamilyList(TACComponentSelectionType::stPiping, false);
  ASSERT_EQ(Frame->LBProductFamilies->count(), 2);
  for (int i = 0; i < 2; ++i) {
    const QListWidgetItem& entry = *Frame->LBProductFamilies->item(i);
    const bool ninety = entry.text().contains(QStringLiteral("90"));
    EXPECT_EQ(entry.data(TFrameProductFamilies::IconRole).toInt(), ninety ? 1 : 2) << entry.text().toStdString();
  }
  const QImage ninety = FamilyListIcon(1).toImage();
  EXPECT_EQ(ninety.size(), QSize(16, 16)) << "the 90-degree bend is drawn";
  const QImage bend90 = ImagesDataModule().ILProductTypes.Picture(
      ProductImageIndex(3202, TCommercialIndustrial::ciCommercial, "Copper bends 90 EN", 0.0));
  EXPECT_EQ(ninety, bend90.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation))
      << "the product picture of a 90-degree bend";
  EXPECT_NE(ninety, FamilyListIcon(2).toImage()) << "and differs from the other bend";
}

// An entry is its icon and its whole name on one line. In a page column narrower than its entries
// (a long German family name in the column of 300 px does that), the list asks for the width of
// its widest entry, icon included, and the column makes way for it instead of cutting the name.
TEST_F(ProductFamiliesFrame, ThePageColumnMakesRoomForTheWidestEntryAndItsIcon) {
  SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, ""));
  QWidget page;
  const TComponentPageLayout layout = LayOutComponentPage(page, 60);
  auto* frame = new TFrameProductFamilies();
  frame->SetSelectionLine(&Line());
  layout.Left->addWidget(frame);
  layout.Page->addStretch(1);
  frame->FillFamilyList(TACComponentSelectionType::stPiping, false);
  page.resize(700, 600);
  page.show();
  QApplication::processEvents();

  const QListWidget& list = *frame->LBProductFamilies;
  ASSERT_EQ(list.count(), 2);
  for (int i = 0; i < list.count(); ++i) {
    const QListWidgetItem& entry = *list.item(i);
    const QPixmap icon = FamilyListIcon(entry.data(TFrameProductFamilies::IconRole).toInt());
    ASSERT_FALSE(icon.isNull()) << "a bend carries its icon";
    // The painted entry: 2 px, the icon, a gap of 6 px, the name, 2 px.
    const int painted = 2 + icon.width() + 6 + list.fontMetrics().horizontalAdvance(entry.text()) + 2;
    EXPECT_GE(list.visualItemRect(&entry).width(), painted) << entry.text().toStdString();
  }
  const std::vector<TLayoutOffence> offences = CheckLayout(page, QRect(0, 0, 4000, 4000));
  EXPECT_TRUE(offences.empty()) << LayoutOffenceText(offences).toStdString();
}

// The family's photograph carries no name of its own (one drawn into it would stay English on
// the German screen); the frame writes the name the list shows, in the screen's language, into
// the blank strip under the drawing, and leaves the drawing as it is.
TEST_F(ProductFamiliesFrame, ThePictureShowsTheFamilyNameInTheScreensLanguage) {
  SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, (test::ProgramFolder() / "PictureDB.db3").string()));
  constexpr int DrawingRows = 116;  // of 128: the strip under them holds the caption
  const auto shown = [&](const char* Language) {
    const test::TShownLanguage language(Language);
    Frame = std::make_unique<TFrameProductFamilies>();
    Frame->SetSelectionLine(&Line());
    Frame->FillFamilyList(TACComponentSelectionType::stSolenoidValve, false);
    QListWidgetItem* brass = Frame->LBProductFamilies->item(0);
    Frame->LBProductFamilies->setCurrentItem(brass);
    emit Frame->LBProductFamilies->itemClicked(brass);
    return Frame->ProductFamilyBitmap().convertToFormat(QImage::Format_RGB32);
  };
  const auto drawing = [](const QImage& Picture) { return Picture.copy(0, 0, Picture.width(), DrawingRows); };
  const auto strip = [](const QImage& Picture) {
    return Picture.copy(0, DrawingRows, Picture.width(), Picture.height() - DrawingRows);
  };
  // The darkest channel of an image: near 255 where nothing is written.
  const auto darkest = [](const QImage& Picture) {
    int dark = 255;
    for (int y = 0; y < Picture.height(); ++y)
      for (int x = 0; x < Picture.width(); ++x) {
        const QRgb p = Picture.pixel(x, y);
        dark = std::min({dark, qRed(p), qGreen(p), qBlue(p)});
      }
    return dark;
  };

  const QImage english = shown("en");
  ASSERT_NE(Frame->SelectedFamily(), nullptr);
  ASSERT_GE(Frame->SelectedFamily()->FFamilyImageIdx, 0) << "the sample picture database holds the family";
  const QImage stored = FamilyPicture(Frame->SelectedFamily()->FFamilyImageIdx).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(stored.size(), QSize(128, 128));
  const QImage german = shown("de");
  ASSERT_EQ(english.size(), stored.size());
  ASSERT_EQ(german.size(), stored.size());

  // The JPEG's 8-row blocks from row 120 down hold nothing of the drawing.
  EXPECT_GE(darkest(stored.copy(0, 120, 128, 8)), 240) << "the stored picture writes no name";
  EXPECT_EQ(drawing(english), drawing(stored));
  EXPECT_EQ(drawing(german), drawing(stored));
  EXPECT_LT(darkest(strip(english)), 128) << "a name is written under the drawing";
  EXPECT_LT(darkest(strip(german)), 128) << "a name is written under the drawing";
  EXPECT_NE(strip(german), strip(english)) << "the German screen writes the German name";
}

// The description under the picture is as tall as the chosen family's text in the column's
// width. A family chosen in a list filled anew on a page already shown (another preference set or
// refrigerant) kept the height of the empty description of the fill: of a description in two
// lines only the first stood above the page's edge.
TEST_F(ProductFamiliesFrame, TheDescriptionOfAFamilyChosenInARefilledListStandsWhole) {
  SetImagesDataModule(std::make_unique<TImagesDataModule>(nullptr, (test::ProgramFolder() / "PictureDB.db3").string()));
  Frame->resize(300, 700);
  Frame->show();
  QApplication::processEvents();
  Frame->FillFamilyList(TACComponentSelectionType::stSolenoidValve, false);
  ASSERT_GT(Frame->LBProductFamilies->count(), 0);
  const auto* first =
      static_cast<const TFamilyListItem*>(Frame->LBProductFamilies->item(0)->data(TFrameProductFamilies::FamilyItemRole).value<void*>());
  ASSERT_NE(first, nullptr);
  Frame->SelectFirstFamily(first->FComponentFunc);
  QApplication::processEvents();
  const QPlainTextEdit& memo = *Frame->MemoProductDescription;
  ASSERT_FALSE(memo.toPlainText().isEmpty()) << "the sample picture database describes the family";
  ASSERT_GE(memo.document()->lineCount(), 2) << "a description that wraps in the column";
  EXPECT_GE(memo.viewport()->height(), memo.document()->lineCount() * memo.fontMetrics().lineSpacing())
      << memo.toPlainText().toStdString();
}

TEST_F(ProductFamiliesFrame, AChosenFamilyIsDraggedByItsName) {
  Frame->SetEnableDragging(true);
  Frame->FillFamilyList(TACComponentSelectionType::stSolenoidValve, false);
  QSignalSpy changes(Frame.get(), &TFrameProductFamilies::familyChange);
  QSignalSpy doubleClicks(Frame.get(), &TFrameProductFamilies::lbDblClick);
  EXPECT_EQ(Frame->DragData(), nullptr) << "nothing chosen, nothing to drag";
  QListWidgetItem* brass = Frame->LBProductFamilies->item(0);
  Frame->LBProductFamilies->setCurrentItem(brass);
  emit Frame->LBProductFamilies->itemClicked(brass);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(Frame->CurrentFamily(), "Solenoid valves brass");
  const std::unique_ptr<QMimeData> data = Frame->DragData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasText());
  EXPECT_EQ(data->text(), "Solenoid valves brass");
  emit Frame->LBProductFamilies->itemDoubleClicked(brass);
  EXPECT_EQ(doubleClicks.count(), 1);
}

TEST_F(ProductFamiliesFrame, AReopenedFamilyTheListDoesNotHoldIsAdded) {
  Frame->FillFamilyList(TACComponentSelectionType::stSolenoidValve, false);
  Frame->SetCurrentFamily("Solenoid valves steel");
  Frame->SetCurrentFamilyDisplay("Solenoid valves steel");
  Frame->SelectFamily(100);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Solenoid valves brass", "Solenoid valves steel"}));
  ASSERT_NE(Frame->SelectedFamily(), nullptr);
  EXPECT_EQ(Frame->SelectedFamily()->FFamilyName, "Solenoid valves steel");
}

// A family reopened from a project comes by its catalogue name; the German list shows it in German,
// and it is that entry which is chosen, not a second one in English.
TEST_F(ProductFamiliesFrame, AReopenedFamilyIsTheEntryThatShowsItInTheScreensLanguage) {
  const test::TShownLanguage shown("de");
  Frame->FillFamilyList(TACComponentSelectionType::stSolenoidValve, false);
  ASSERT_EQ(Entries(), (std::vector<std::string>{"Magnetventile Messing"}));
  for (const char* family : {"Solenoid valves brass", "Solenoid valves steel"}) {
    Frame->SetCurrentFamily(family);
    Frame->SetCurrentFamilyDisplay(family);
    Frame->SelectFamily(100);
    ASSERT_NE(Frame->SelectedFamily(), nullptr) << family;
    EXPECT_EQ(Frame->SelectedFamily()->FFamilyName, family);
    EXPECT_EQ(Frame->CurrentFamilyDisplay(), Frame->SelectedFamily()->DisplayName()) << family;
  }
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Magnetventile Messing", "Magnetventile Stahl"}))
      << "the one the list does not hold is added, in German";
}

TEST_F(ProductFamiliesFrame, ValveStationsWithoutFavouritesOrQuickSelectionOfferNothing) {
  EXPECT_FALSE(Frame->FamilyHasProducts(TACComponentSelectionType::stMultifunction, false));
  Frame->FillFamilyList(TACComponentSelectionType::stMultifunction, false);
  EXPECT_TRUE(Frame->QVZSelection());
  EXPECT_EQ(Frame->LVQuickSelection->count(), 0);
  EXPECT_EQ(Frame->PCQVZ->currentIndex(), 1) << "no favourites: the quick selection opens";
}

TEST_F(ProductFamiliesFrame, ARefrigerantToCheckIsNotedOnceOverTheStationTabsWhichKeepTheirNames) {
  auto usage = std::make_unique<TComponentUsage>();
  usage->ProductFamily = "QVZ";
  bool multi = false;
  usage->ComponentFunctions.FuncsFromString("0500", multi);
  usage->RefUsage["R134a"] = TRefrigerantUsage::ruMaybe;
  GetPerformanceDB().ComponentUsage().Add("QVZ", std::move(usage));
  test::TScriptedUser user;
  Frame->FillFamilyList(TACComponentSelectionType::stMultifunction, false);
  ASSERT_TRUE(Frame->QVZSelection());
  EXPECT_TRUE(user.Messages.empty());
  EXPECT_EQ(Frame->PCQVZ->tabText(0).toStdString(), "Favorites");
  EXPECT_EQ(Frame->PCQVZ->tabText(1).toStdString(), "Quick Selection");
  // As narrow as the line page's left column leaves the families.
  Frame->resize(315, 500);
  Frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.get()));
  EXPECT_TRUE(Frame->LblQVZUsage->isVisible());
  EXPECT_EQ(Frame->LblQVZUsage->text().toStdString(), "Check usage with R134a");
  const std::vector<TLayoutOffence> offences = CheckLayout(*Frame, QRect(0, 0, 1280, 800));
  EXPECT_TRUE(offences.empty()) << LayoutOffenceText(offences).toStdString();
}

} // namespace
} // namespace fp
