#pragma once
// The dialog in which the engineer renames and deletes the saved valve stations of one line type.
// The valve-station page opens it from "Manage Favorites" and refills its own list afterwards;
// the rules live in TManageQVZFavoritesPresenter.

#include <QDialog>

#include "ui/station/UManageQVZFavorites.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace fp {

// An icon-list item of a favourite: the 228 x 133 diagram of its station and its caption.
QListWidgetItem* FavoriteListItem(const TQVZFavorite& Favorite);

class TManageQVZFavoritesDlg : public QDialog {
  Q_OBJECT
public:
  TManageQVZFavoritesDlg(QWidget* Parent, TQVZLineFavoriteList* Favorites);

  void SetLineType(TLineType LineType);
  TManageQVZFavoritesPresenter& Presenter() { return FPresenter; }

  void BtnDeleteClick();
  void BtnRenameClick();

  QLabel* PanelQVZFavCaption = nullptr;
  QListWidget* LVFavorites = nullptr;
  QPushButton* BtnDelete = nullptr;
  QPushButton* BtnRename = nullptr;
  QPushButton* OKBtn = nullptr;

private:
  void FillList();
  void SelectionChanged();

  TManageQVZFavoritesPresenter FPresenter;
};

} // namespace fp
