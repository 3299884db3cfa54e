// The main window's commercial cold rooms: the building of the room's page with its five
// sub-pages under the window's progress bar, for a new, re-run, loaded or copied room.

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "app/MFrostplanner.h"
#include "properties/UTranslate.h"
#include "selections/CCommercialColdRoom.h"
#include "ui/station/FCommercialColdRoomApplication.h"

namespace fp {

namespace {

// Unit, controller, liquid line, suction line, room details.
constexpr int ColdRoomBuildSteps = 5;

} // namespace

void TFFrostplanner::BuildColdRoomPage(TFrameCommercialColdRoom& Page, TCommercialColdRoom& Room) {
  FPresenter->SetModified(true);
  // During the loading of a project the bar shows the project's progress: it comes back after.
  const bool wasVisible = !PanelProgress->isHidden();
  const int oldValue = PBLoadProgress->value();
  const int oldMaximum = PBLoadProgress->maximum();
  const QString oldCaption = LblProgress->text();
  LblProgress->setText(QString::fromStdString(fp::tr("Creating application")));
  PBLoadProgress->setRange(0, ColdRoomBuildSteps);
  PBLoadProgress->setValue(0);
  PanelProgress->show();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  BuildColdRoomPageContents(Page, Room, [this] {
    PBLoadProgress->setValue(PBLoadProgress->value() + 1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  LblProgress->setText(oldCaption);
  PBLoadProgress->setRange(0, oldMaximum);
  PBLoadProgress->setValue(oldValue);
  if (!wasVisible)
    PanelProgress->hide();
}

} // namespace fp
