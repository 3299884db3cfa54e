// The main window's menu commands beyond the File menu.

#include <QMenu>
#include <QMenuBar>

#include "app/DChangeStyle.h"
#include "app/MFrostplanner.h"
#include "properties/UTranslate.h"

namespace fp {

void TFFrostplanner::CreateOptionsMenu() {
  MenuOptions = MainMenuBar->addMenu(QString::fromStdString(fp::tr("Options")));
  MenuOptions->setObjectName(QStringLiteral("MenuOptions"));
  ActionOptionsStyle = MenuOptions->addAction(QString::fromStdString(fp::tr("Style...")));
  ActionOptionsStyle->setObjectName(QStringLiteral("ActionOptionsStyle"));
  connect(ActionOptionsStyle, &QAction::triggered, this, [this] { ShowStyleDialog(); });
}

void TFFrostplanner::ShowStyleDialog() {
  // Shown without waiting for it: the user sees the new look at once and closes it when done.
  if (!FStyleDialog)
    return;
  FStyleDialog->show();
  FStyleDialog->raise();
  FStyleDialog->activateWindow();
}

void TFFrostplanner::RefreshAllStyles() {
  const int active = PCSelections->currentIndex();
  for (int i = 0; i < SelectionTabCount(); ++i)
    if (TSelectionFrame* frame = FrameOfTab(i))
      frame->RefreshStyle();
  PCSelections->setCurrentIndex(active);
}

} // namespace fp
