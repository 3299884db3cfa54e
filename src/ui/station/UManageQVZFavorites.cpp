/*
 * Holds the favourites of one line type as pointers it does not own, together with a selected
 * index, and runs renaming and deleting through the user-interaction service. SetLineType fills
 * the list and comes first; captions, renaming and deleting then reach their favourite through
 * Item, which answers null for an index outside the list.
 */
#include "ui/station/UManageQVZFavorites.h"

#include "equations/CQVZFavorite.h"
#include "model/UUserInteraction.h"
#include "properties/UTranslate.h"
#include "selections/UCommonFunctions.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

// The list draws a carriage return as a glyph, so the name and the code are parted by a line
// feed alone.
std::string QVZFavoriteCaption(const TQVZFavorite& Favorite) { return Favorite.Name() + "\n" + Favorite.TypeCode(); }

void TManageQVZFavoritesPresenter::SetLineType(TLineType LineType) {
  FLineType = LineType;
  // The old pointers are dropped before the store is tested, so without a store the list ends up
  // empty.
  FItems.clear();
  FSelected = -1;
  if (FFavorites == nullptr)
    return;
  for (int i = 0; i < FFavorites->GetCount(LineType); ++i)
    FItems.push_back(FFavorites->GetFavorite(LineType, i));
}

std::string TManageQVZFavoritesPresenter::CaptionText() const {
  return tr("Favorites in") + " " + LineTypeToString(FLineType);
}

TQVZFavorite* TManageQVZFavoritesPresenter::Item(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[static_cast<std::size_t>(Index)] : nullptr;
}

std::string TManageQVZFavoritesPresenter::ItemCaption(int Index) const {
  const TQVZFavorite* favorite = Item(Index);
  return favorite != nullptr ? QVZFavoriteCaption(*favorite) : std::string();
}

// An index outside the list clears the selection, so FSelected is either -1 or a valid position.
void TManageQVZFavoritesPresenter::Select(int Index) { FSelected = Index >= 0 && Index < Count() ? Index : -1; }

bool TManageQVZFavoritesPresenter::DeleteSelected() {
  TQVZFavorite* favorite = Item(FSelected);
  if (favorite == nullptr || FFavorites == nullptr)
    return false;
  const std::string question = tr("Are you sure you want to delete") + ":\r\n" + favorite->Name() + "?";
  if (!UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation), question, false))
    return false;
  // The store goes first: when it refuses, list and selection stay as they were.
  if (!FFavorites->DeleteFavorite(FLineType, favorite))
    return false;
  FItems.erase(FItems.begin() + FSelected);
  // Later items have moved down by one, so the old index would now select the next favourite.
  FSelected = -1;
  return true;
}

bool TManageQVZFavoritesPresenter::RenameSelected() {
  TQVZFavorite* favorite = Item(FSelected);
  if (favorite == nullptr)
    return false;
  const std::optional<std::string> name =
      UserInteraction().InputText(tr("Rename QVZ favorite"), tr("New name"), favorite->Name());
  if (!name.has_value())
    return false;
  favorite->SetName(*name);
  return true;
}

} // namespace fp
