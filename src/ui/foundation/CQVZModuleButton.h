#pragma once
// The button of one valve-station module position: it shows the symbol of the module chosen for
// the position (upside down on the lower row), and a click or its drop arrow opens the menu of
// module categories with the modules that fit, each with its symbol. What the menu holds and what
// a choice does is the position's module handler's; the button only shows and forwards.

#include <QImage>
#include <QToolButton>

#include "ui/foundation/CQVZDrawer.h"

class QAction;
class QMenu;

namespace fp {

class TPictureList;
class TQVZModuleHandler;

// Size of a module picture in the position menus.
inline constexpr int QVZButtonPictureSize = 53;
// Number of module pictures (the module drawings from the first module drawing on).
inline constexpr int QVZButtonPictureCount = 19;

// The symbol of module picture ImageIndex on a transparent square of Size pixels.
QImage QVZModulePicture(int ImageIndex, int Size, const TDrawDetails& Details);
// Fills List (emptied first) with the module pictures 0 .. QVZButtonPictureCount - 1.
void FillQVZButtonPictures(TPictureList& List, const TDrawDetails& Details);

class TQVZModuleButton : public QToolButton {
  Q_OBJECT
public:
  // The symbol is drawn this much larger than its drawing.
  static constexpr double SymbolScale = 1.25;

  explicit TQVZModuleButton(QWidget* Parent = nullptr);
  ~TQVZModuleButton() override;

  // Binds the button to a position (not owned; it must outlive the binding, nullptr unbinds):
  // the button follows its picture, visibility and menu state from now on.
  void SetHandler(TQVZModuleHandler* Handler);
  TQVZModuleHandler* Handler() const { return FHandler; }
  // The pictures of the menu entries (not owned; none: entries without pictures).
  void SetMenuImages(const TPictureList* Images) { FMenuImages = Images; }
  const TPictureList* MenuImages() const { return FMenuImages; }
  // The button's menu; none while the handler's menu is disabled.
  QMenu* ButtonMenu() const;

  // Fills the menu from the handler, as a click does before the menu opens.
  void BuildMenu();
  // Takes picture, visibility, colour and menu state from the handler.
  void RefreshFromHandler();
  // The symbol the button shows now.
  TModuleDrawing Drawing() const;

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  void Clicked();
  void PopupAt(const QPoint& GlobalPos);
  QIcon MenuIcon(int ImageIndex) const;

  TQVZModuleHandler* FHandler = nullptr;
  QMenu* FMenu = nullptr;
  const TPictureList* FMenuImages = nullptr;
};

} // namespace fp
