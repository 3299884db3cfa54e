/*
 * Lists the saved favourites of one line type as pictures with captions, and lets the user rename
 * or delete the selected one. The constructor leaves the list empty; SetLineType passes the type
 * to FPresenter and fills it. Row i of the list is item i of the presenter, and the handlers rely
 * on that when they take a row as an index. Any change of selection goes through SelectionChanged,
 * which tells the presenter and sets the buttons.
 */
#include "ui/station/DManageQVZFavorites.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "equations/CQVZFavorite.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CImagesDataModule.h"

namespace fp {

// The item comes without a list, so the caller owns it until it adds it to one. Where there is no
// image module or no diagram for the type code, the item has its caption alone.
QListWidgetItem* FavoriteListItem(const TQVZFavorite& Favorite) {
  auto* item = new QListWidgetItem(QString::fromStdString(QVZFavoriteCaption(Favorite)));
  QImage diagram;
  if (ImagesDataModuleExists() && ImagesDataModule().GetCodeDiagram(Favorite.TypeCode(), diagram, true))
    item->setIcon(QIcon(QPixmap::fromImage(diagram)));
  item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return item;
}

TManageQVZFavoritesDlg::TManageQVZFavoritesDlg(QWidget* Parent, TQVZLineFavoriteList* Favorites)
    : QDialog(Parent), FPresenter(Favorites) {
  setWindowTitle(QString::fromStdString(fp::tr("Manage QVZ Favorites")));
  auto* root = new QVBoxLayout(this);
  PanelQVZFavCaption = new QLabel(this);
  QFont bold = PanelQVZFavCaption->font();
  bold.setBold(true);
  PanelQVZFavCaption->setFont(bold);
  root->addWidget(PanelQVZFavCaption);
  auto* body = new QHBoxLayout();
  LVFavorites = new QListWidget(this);
  LVFavorites->setViewMode(QListView::IconMode);
  LVFavorites->setIconSize(QSize(228, 133));
  LVFavorites->setResizeMode(QListView::Adjust);
  LVFavorites->setMovement(QListView::Static);
  LVFavorites->setWordWrap(true);
  LVFavorites->setMinimumSize(2 * 228 + 60, 2 * 133 + 90);
  body->addWidget(LVFavorites, 1);
  auto* buttons = new QVBoxLayout();
  BtnDelete = new QPushButton(QString::fromStdString(fp::tr("Delete")), this);
  BtnRename = new QPushButton(QString::fromStdString(fp::tr("Rename")), this);
  OKBtn = new QPushButton(QString::fromStdString(fp::tr("OK")), this);
  OKBtn->setDefault(true);
  buttons->addWidget(BtnDelete);
  buttons->addWidget(BtnRename);
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  body->addLayout(buttons);
  root->addLayout(body, 1);
  connect(BtnDelete, &QPushButton::clicked, this, &TManageQVZFavoritesDlg::BtnDeleteClick);
  connect(BtnRename, &QPushButton::clicked, this, &TManageQVZFavoritesDlg::BtnRenameClick);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(LVFavorites, &QListWidget::currentRowChanged, this, &TManageQVZFavoritesDlg::SelectionChanged);
  connect(LVFavorites, &QListWidget::itemSelectionChanged, this, &TManageQVZFavoritesDlg::SelectionChanged);
  // Nothing is selected yet; this brings the presenter and the two buttons into line with that.
  SelectionChanged();
}

void TManageQVZFavoritesDlg::SetLineType(TLineType LineType) {
  FPresenter.SetLineType(LineType);
  PanelQVZFavCaption->setText(QString::fromStdString(FPresenter.CaptionText()));
  FillList();
}

void TManageQVZFavoritesDlg::FillList() {
  // Clearing and filling would call SelectionChanged with a half-filled list. The signals are held
  // back, and the call at the end makes up for them.
  const QSignalBlocker blocker(LVFavorites);
  LVFavorites->clear();
  for (int i = 0; i < FPresenter.Count(); ++i)
    LVFavorites->addItem(FavoriteListItem(*FPresenter.Item(i)));
  LVFavorites->setCurrentRow(-1);
  FPresenter.Select(-1);
  SelectionChanged();
}

void TManageQVZFavoritesDlg::SelectionChanged() {
  // The selection is read, not the current row: clearSelection() leaves a current row behind,
  // which must not count as a chosen favourite.
  const QList<QListWidgetItem*> selected = LVFavorites->selectedItems();
  FPresenter.Select(selected.isEmpty() ? -1 : LVFavorites->row(selected.front()));
  BtnDelete->setEnabled(FPresenter.ButtonsEnabled());
  BtnRename->setEnabled(FPresenter.ButtonsEnabled());
}

void TManageQVZFavoritesDlg::BtnDeleteClick() {
  // The row is noted before the presenter deletes its entry, because the list still needs it to
  // find the matching item. If DeleteSelected returns false, the list stays as it is.
  const int row = FPresenter.Selected();
  if (FPresenter.DeleteSelected()) {
    const QSignalBlocker blocker(LVFavorites);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete LVFavorites->takeItem(row);
    LVFavorites->clearSelection();
    SelectionChanged();
  }
}

void TManageQVZFavoritesDlg::BtnRenameClick() {
  const int row = FPresenter.Selected();
  if (FPresenter.RenameSelected())
    LVFavorites->item(row)->setText(QString::fromStdString(FPresenter.ItemCaption(row)));
}

} // namespace fp
