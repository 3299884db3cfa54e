// The main window's commercial cold rooms: the building of the room's page with its five
// sub-pages under the window's progress bar, for a new, re-run, loaded or copied room.

#include <QApplication>
#include <QLabel>
#include <QLayout>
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

void TFFrostplanner::RunWithProgress(const std::string& Caption, int Maximum,
                                     const std::function<void(const std::function<void()>& Step)>& Work) {
  const bool wasVisible = !PanelProgress->isHidden();
  const int oldValue = PBLoadProgress->value();
  const int oldMaximum = PBLoadProgress->maximum();
  const QString oldCaption = LblProgress->text();
  LblProgress->setText(QString::fromStdString(Caption));
  PBLoadProgress->setRange(0, Maximum);
  PBLoadProgress->setValue(0);
  PanelProgress->show();
  // The caption gets its room at once: the panel may already stand (a project loading), and the
  // work below paints before the layout would catch up.
  PanelProgress->layout()->activate();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  Work([this] { PBLoadProgress->setValue(PBLoadProgress->value() + 1); });
  LblProgress->setText(oldCaption);
  PBLoadProgress->setRange(0, oldMaximum);
  PBLoadProgress->setValue(oldValue);
  PanelProgress->layout()->activate();
  if (!wasVisible)
    PanelProgress->hide();
}

void TFFrostplanner::BuildColdRoomPage(TFrameCommercialColdRoom& Page, TCommercialColdRoom& Room) {
  FPresenter->SetModified(true);
  if (!PanelProgress->isHidden()) {
    // One screen among others that a progress already counts (the report's, an opening's): the
    // window paints between the screens, and the room's parts are laid out once, not after each
    // part.
    BuildColdRoomPageContents(Page, Room, {});
    return;
  }
  RunWithProgress(fp::tr("Creating application"), ColdRoomBuildSteps, [&](const std::function<void()>& Step) {
    BuildColdRoomPageContents(Page, Room, [&Step] {
      Step();
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  });
}

} // namespace fp
