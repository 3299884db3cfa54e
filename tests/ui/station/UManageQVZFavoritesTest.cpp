// The favourites dialog: the favourites of one line type in store order, buttons only with a
// selection, deleting after a Yes only, renaming to whatever is typed; and the dialog's wiring.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include <memory>
#include <string>

#include "equations/CQVZFavorite.h"
#include "ui/foundation/UiTestSupport.h"
#include "ui/station/DManageQVZFavorites.h"
#include "ui/station/UManageQVZFavorites.h"

namespace fp::test {
namespace {

// The store is filled with two liquid-line favourites and one suction-line favourite. Presenter
// and dialog work on this same store through a pointer, so a test can check a change both in the
// view and in Favorites. User supplies the queued answers and texts and records what was asked.
class TManageQVZFavoritesTest : public ::testing::Test {
protected:
  void SetUp() override {
    Add(TLineType::ltLiquidLine, "Hall 2", "QVZ-25-6-32DSXFXEXOXMASX65XX");
    Add(TLineType::ltLiquidLine, "Dock", "QVZ-20-4-25DSXFXEXSXXXXX49XX");
    Add(TLineType::ltSuctionLine, "Suction", "QVZ-20-4-25DSXFXEXSXXXXX49XX");
  }
  // The line type goes both to the favourite and to the list that files it, and the list takes
  // over ownership.
  void Add(TLineType LineType, const std::string& Name, const std::string& Code) {
    auto favorite = std::make_unique<TQVZFavorite>(LineType);
    favorite->SetName(Name);
    favorite->SetTypeCode(Code);
    Favorites.AddFavorite(LineType, std::move(favorite));
  }

  TScriptedUser User;
  TQVZLineFavoriteList Favorites;
};

TEST_F(TManageQVZFavoritesTest, ListsTheLineTypesFavouritesAndOffersButtonsOnlyWithASelection) {
  TManageQVZFavoritesPresenter presenter(&Favorites);
  presenter.SetLineType(TLineType::ltLiquidLine);
  EXPECT_EQ(presenter.CaptionText(), "Favorites in Liquid line");
  ASSERT_EQ(presenter.Count(), 2);
  EXPECT_EQ(presenter.ItemCaption(0), "Hall 2\nQVZ-25-6-32DSXFXEXOXMASX65XX");
  EXPECT_EQ(presenter.ItemCaption(1), "Dock\nQVZ-20-4-25DSXFXEXSXXXXX49XX");
  EXPECT_FALSE(presenter.ButtonsEnabled());
  presenter.Select(1);
  EXPECT_TRUE(presenter.ButtonsEnabled());
  // With two entries, index 2 is one past the end and counts as no selection.
  presenter.Select(2);
  EXPECT_FALSE(presenter.ButtonsEnabled());

  // A line type without favourites has nothing to select, so deleting and renaming return false
  // before the user is asked anything.
  presenter.SetLineType(TLineType::ltDischargeLine);
  EXPECT_EQ(presenter.Count(), 0);
  EXPECT_FALSE(presenter.ButtonsEnabled());
  EXPECT_FALSE(presenter.DeleteSelected());
  EXPECT_FALSE(presenter.RenameSelected());
  EXPECT_TRUE(User.Messages.empty());
}

TEST_F(TManageQVZFavoritesTest, DeletesOnlyAfterYes) {
  TManageQVZFavoritesPresenter presenter(&Favorites);
  presenter.SetLineType(TLineType::ltLiquidLine);
  presenter.Select(0);
  // Answers are used up in order: the first attempt meets a No, the second a Yes.
  User.Answers = {false, true};
  EXPECT_FALSE(presenter.DeleteSelected());
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Text, "Are you sure you want to delete:\r\nHall 2?");
  EXPECT_EQ(presenter.Count(), 2);
  EXPECT_EQ(Favorites.GetCount(TLineType::ltLiquidLine), 2);

  // Nothing is selected again here, so the refused attempt must have kept the selection on "Hall
  // 2".
  EXPECT_TRUE(presenter.DeleteSelected());
  ASSERT_EQ(presenter.Count(), 1);
  EXPECT_EQ(presenter.Item(0)->Name(), "Dock");
  EXPECT_EQ(Favorites.GetCount(TLineType::ltLiquidLine), 1);
  EXPECT_EQ(Favorites.GetCount(TLineType::ltSuctionLine), 1);
  // "Dock" has moved up to index 0, but the selection does not pass to it. A second press on
  // delete therefore cannot hit a favourite the user never chose.
  EXPECT_FALSE(presenter.ButtonsEnabled());
}

TEST_F(TManageQVZFavoritesTest, RenamesToTheTypedTextAnEmptyOneIncluded) {
  TManageQVZFavoritesPresenter presenter(&Favorites);
  presenter.SetLineType(TLineType::ltLiquidLine);
  presenter.Select(1);
  // The three queued replies are a cancelled prompt, a new name and an empty name. Cancelled and
  // empty differ: nullopt keeps "Dock", while the empty string is stored and leaves a caption that
  // starts with the line break.
  User.Texts = {std::nullopt, std::string("Dock, north"), std::string()};
  EXPECT_FALSE(presenter.RenameSelected());
  EXPECT_EQ(presenter.Item(1)->Name(), "Dock");
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(User.Messages[0].Title, "Rename QVZ favorite");
  // The recorded text joins the prompt and the suggested value with a bar, so this also checks
  // that the old name is offered for editing.
  EXPECT_EQ(User.Messages[0].Text, "New name|Dock");
  EXPECT_TRUE(presenter.RenameSelected());
  EXPECT_EQ(Favorites.GetFavorite(TLineType::ltLiquidLine, 1)->Name(), "Dock, north");
  EXPECT_TRUE(presenter.RenameSelected());
  EXPECT_EQ(presenter.ItemCaption(1), "\nQVZ-20-4-25DSXFXEXSXXXXX49XX");
}

TEST_F(TManageQVZFavoritesTest, DialogFollowsItsListAndRemovesTheDeletedItem) {
  TManageQVZFavoritesDlg dialog(nullptr, &Favorites);
  dialog.SetLineType(TLineType::ltLiquidLine);
  ASSERT_EQ(dialog.LVFavorites->count(), 2);
  EXPECT_FALSE(dialog.BtnDelete->isEnabled());
  EXPECT_FALSE(dialog.BtnRename->isEnabled());
  dialog.LVFavorites->setCurrentRow(0);
  EXPECT_TRUE(dialog.BtnDelete->isEnabled());
  EXPECT_TRUE(dialog.BtnRename->isEnabled());

  // The reply has to be queued before the click, because click() runs the connected slot before it
  // returns.
  User.Texts = {std::string("Hall 2, east")};
  dialog.BtnRename->click();
  EXPECT_EQ(dialog.LVFavorites->item(0)->text().toStdString(), "Hall 2, east\nQVZ-25-6-32DSXFXEXOXMASX65XX");

  User.Answers = {true};
  dialog.BtnDelete->click();
  ASSERT_EQ(dialog.LVFavorites->count(), 1);
  EXPECT_EQ(dialog.LVFavorites->item(0)->text().toStdString(), "Dock\nQVZ-20-4-25DSXFXEXSXXXXX49XX");
  // One favourite is still listed, yet the button must be off until the user picks it.
  EXPECT_FALSE(dialog.BtnDelete->isEnabled());
  EXPECT_EQ(Favorites.GetCount(TLineType::ltLiquidLine), 1);
}

} // namespace
} // namespace fp::test
