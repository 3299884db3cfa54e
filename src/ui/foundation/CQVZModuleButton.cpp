/*
 * Shows the symbol of a bound handler's module on a tool button and offers the handler's choices
 * in a menu. A change reported by the handler runs RefreshFromHandler, which sets menu, colours
 * and visibility and asks for a repaint; paintEvent then reads the picture number anew. A click, a
 * context request or the drop arrow fills the menu from the handler just before it opens, and a
 * chosen entry goes back to the handler as two tags. The handler is not owned, and its callback is
 * cleared when the binding ends.
 */
#include "ui/foundation/CQVZModuleButton.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "session/CQVZModuleHandler.h"
#include "ui/foundation/UPictureList.h"

namespace fp {

QImage QVZModulePicture(int ImageIndex, int Size, const TDrawDetails& Details) {
  QImage picture(Size, Size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before painting.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  const TModuleDrawing drawing = ModuleDrawingOfImage(ImageIndex);
  TQVZModuleDrawer drawer;
  // Pictures are drawn unflipped; MenuIcon turns them for the lower row.
  drawer.DrawComponent(painter, Size / 2, Size / 2, drawing.Kind, drawing.Modifiers, false, Details);
  return picture;
}

void FillQVZButtonPictures(TPictureList& List, const TDrawDetails& Details) {
  List.Clear();
  // Added in rising order, because MenuIcon looks a picture up by its number.
  for (int i = 0; i < QVZButtonPictureCount; ++i)
    List.Add(QVZModulePicture(i, QVZButtonPictureSize, Details));
}

TQVZModuleButton::TQVZModuleButton(QWidget* Parent) : QToolButton(Parent), FMenu(new QMenu(this)) {
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QToolButton::clicked, this, &TQVZModuleButton::Clicked);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& Pos) { PopupAt(mapToGlobal(Pos)); });
  // The drop arrow opens the menu itself: it is filled anew just before.
  connect(FMenu, &QMenu::aboutToShow, this, [this] {
    // PopupAt fills the menu and sets this mark, so the menu is not built twice. The drop arrow
    // comes without it (an unset property reads as false) and builds here. Clearing it afterwards
    // makes the next opening build anew.
    if (!FMenu->property("filled").toBool())
      BuildMenu();
    FMenu->setProperty("filled", false);
  });
  RefreshFromHandler();
}

TQVZModuleButton::~TQVZModuleButton() {
  // The callback captures this button, so it must not outlive it.
  if (FHandler != nullptr)
    FHandler->SetOnChanged(nullptr);
}

void TQVZModuleButton::SetHandler(TQVZModuleHandler* Handler) {
  // The old handler is released first; binding the same one again thus ends with its callback set.
  if (FHandler != nullptr)
    FHandler->SetOnChanged(nullptr);
  FHandler = Handler;
  if (FHandler != nullptr)
    FHandler->SetOnChanged([this] { RefreshFromHandler(); });
  RefreshFromHandler();
}

// Reads the attached menu, not FMenu, which exists also while RefreshFromHandler has detached it.
QMenu* TQVZModuleButton::ButtonMenu() const { return menu(); }

void TQVZModuleButton::RefreshFromHandler() {
  const bool disabled = FHandler == nullptr || FHandler->DisableMenu();
  if (disabled) {
    // Only shown: no menu, no drop arrow.
    FMenu->hide();
    setMenu(nullptr);
    setPopupMode(QToolButton::DelayedPopup);
  } else {
    setMenu(FMenu);
    setPopupMode(QToolButton::MenuButtonPopup);
  }
  // Starts from the parent's palette each time, so an earlier white does not stick once the
  // handler no longer asks for it.
  QPalette look = parentWidget() ? parentWidget()->palette() : palette();
  if (FHandler != nullptr && FHandler->WhiteButton()) {
    look.setColor(QPalette::Button, Qt::white);
    look.setColor(QPalette::Window, Qt::white);
  }
  setPalette(look);
  // The automatic fill uses the Window colour, which is why that was made white along with Button.
  setAutoFillBackground(FHandler != nullptr && FHandler->WhiteButton());
  if (FHandler != nullptr)
    setVisible(FHandler->Visible());
  update();
}

void TQVZModuleButton::BuildMenu() {
  FMenu->clear();
  if (FHandler == nullptr)
    return;
  const TQVZModuleMenu content = FHandler->BuildMenu();
  // A hint takes the place of the categories: one entry that triggers nothing.
  if (!content.Hint.empty()) {
    FMenu->addAction(QString::fromStdString(content.Hint));
    return;
  }
  for (const TQVZModuleSubMenu& sub : content.SubMenus) {
    QMenu* category = FMenu->addMenu(QString::fromStdString(sub.Caption));
    for (const TQVZModuleMenuItem& item : sub.Items) {
      QAction* action = category->addAction(MenuIcon(item.ImageIndex), QString::fromStdString(item.Caption));
      action->setData(item.Tag);
      // Copied by value, since content is gone by the time an entry is chosen. The handler is read
      // only then, as it may have been unbound.
      const int categoryTag = sub.Tag, moduleTag = item.Tag;
      connect(action, &QAction::triggered, this, [this, categoryTag, moduleTag] {
        if (FHandler != nullptr)
          FHandler->ChooseModule(categoryTag, moduleTag);
      });
    }
  }
}

QIcon TQVZModuleButton::MenuIcon(int ImageIndex) const {
  if (FMenuImages == nullptr || FHandler == nullptr)
    return {};
  const QImage& picture = FMenuImages->Picture(ImageIndex);
  if (picture.isNull())
    return {};
  // The lower row shows its modules upside down, on the button and in the menu.
  const bool lower = FHandler->ModulePos() % 2 == 0;
  return QIcon(QPixmap::fromImage(lower ? picture.mirrored(false, true) : picture));
}

void TQVZModuleButton::Clicked() {
  if (FHandler == nullptr || FHandler->DisableMenu())
    return;
  // Opens at the button's lower left corner.
  PopupAt(mapToGlobal(QPoint(0, height())));
}

void TQVZModuleButton::PopupAt(const QPoint& GlobalPos) {
  // Checked here too, because a context menu request does not pass through Clicked.
  if (FHandler == nullptr || FHandler->DisableMenu())
    return;
  BuildMenu();
  FMenu->setProperty("filled", true);
  FMenu->popup(GlobalPos);
}

TModuleDrawing TQVZModuleButton::Drawing() const {
  return ModuleDrawingOfImage(FHandler != nullptr ? FHandler->ImageIndex() : -1);
}

void TQVZModuleButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // Without icon and text the style paints only the frame and the drop arrow; the symbol is drawn
  // over them.
  option.icon = QIcon();
  option.text.clear();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
  if (FHandler == nullptr)
    return;

  TDrawDetails details;
  details.Palette = &palette();
  // A disabled button draws its symbol in the palette's disabled text colour.
  details.Group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  details.Role = QPalette::ButtonText;
  const TModuleDrawing drawing = Drawing();
  TQVZModuleDrawer drawer;
  // Scales around the centre given below: a button 80 by 60 has its symbol's centre at (32, 30).
  drawer.SetScale(SymbolScale);
  // Left of the middle: the drop arrow takes the right edge.
  drawer.DrawComponent(painter, width() / 2 - 8, height() / 2, drawing.Kind, drawing.Modifiers,
                       FHandler->ModulePos() % 2 == 0, details);
}

} // namespace fp
