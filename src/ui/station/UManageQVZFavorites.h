#pragma once
// What the favourites dialog of the valve-station page decides, without widgets: the saved
// stations of one line type in the session's store, which of them is selected, and renaming and
// deleting them. Every change goes straight into the store, which the session writes to the
// favourites file; the dialog has no Cancel.

#include <string>
#include <vector>

#include "model/UCommonTypes.h"

namespace fp {

class TQVZFavorite;
class TQVZLineFavoriteList;

// The caption of a favourite in an icon list: its name over its type code.
std::string QVZFavoriteCaption(const TQVZFavorite& Favorite);

class TManageQVZFavoritesPresenter {
public:
  // Favorites: the session's store (not owned; none lists nothing).
  explicit TManageQVZFavoritesPresenter(TQVZLineFavoriteList* Favorites) : FFavorites(Favorites) {}

  // Lists the favourites of the line type in store order; nothing selected.
  void SetLineType(TLineType LineType);
  TLineType LineType() const { return FLineType; }
  // "Favorites in <line type>".
  std::string CaptionText() const;

  int Count() const { return static_cast<int>(FItems.size()); }
  TQVZFavorite* Item(int Index) const;
  std::string ItemCaption(int Index) const;
  int Selected() const { return FSelected; }
  void Select(int Index);
  // Delete and Rename are offered exactly while an item is selected.
  bool ButtonsEnabled() const { return FSelected >= 0 && FSelected < Count(); }

  // Asks whether to delete the selected favourite; on Yes removes it from the store and, when the
  // store held it, from the list. True when the list changed.
  bool DeleteSelected();
  // Asks for a new name (the current one offered); on OK the favourite takes the text as typed,
  // an empty one included. True when renamed.
  bool RenameSelected();

private:
  TQVZLineFavoriteList* FFavorites = nullptr;
  TLineType FLineType = TLineType::ltNone;
  std::vector<TQVZFavorite*> FItems;
  int FSelected = -1;
};

} // namespace fp
