/*
 * Builds its labels once, then refreshes only the changing part: the presenter's OnChanged runs
 * ShowStatus, which reads the status text and the old-version flag afresh each time. The
 * destructor unhooks the callback, so the presenter must still exist then.
 */
#include "app/FProgramInfoPanel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/CUpdateStatusPresenter.h"
#include "app/UDialogParts.h"
#include "app/UProgramInfo.h"
#include "ui/foundation/URLLabel.h"

namespace fp {

TProgramInfoPanel::TProgramInfoPanel(TUpdateStatusPresenter& Status, const std::string& DisplayVersion,
                                     const std::string& DBVersion, QWidget* Parent)
    : QFrame(Parent), FStatus(Status) {
  setObjectName(QStringLiteral("PanelInfo"));
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(2);
  LblInfo1 = new QLabel(QStringLiteral("Frostplanner®2"), this);
  LblInfo1->setObjectName(QStringLiteral("LblInfo1"));
  QFont bold = LblInfo1->font();
  bold.setBold(true);
  LblInfo1->setFont(bold);
  LblInfo2 = new QLabel(QText(VersionAndDatabaseText(DisplayVersion, DBVersion)), this);
  LblInfo2->setObjectName(QStringLiteral("LblInfo2"));
  LblUpdateStatus = new QLabel(this);
  LblUpdateStatus->setObjectName(QStringLiteral("LblUpdateStatus"));
  LblUpdateStatus->setWordWrap(true);
  layout->addWidget(LblInfo1);
  layout->addWidget(LblInfo2);
  layout->addWidget(LblUpdateStatus);

  // The three lines share a frame of their own, so that ShowStatus shows or hides them with one
  // call.
  PanelOldVersion = new QFrame(this);
  PanelOldVersion->setObjectName(QStringLiteral("PanelOldVersion"));
  auto* old = new QVBoxLayout(PanelOldVersion);
  old->setContentsMargins(0, 4, 0, 0);
  old->setSpacing(0);
  LblGoTo = new QLabel(QTr("Please go to:"), PanelOldVersion);
  LblHomePage = new TURLLabel(PanelOldVersion);
  LblHomePage->setObjectName(QStringLiteral("LblHomePage"));
  LblHomePage->setText(QText(DownloadPageURL()));
  LblDownload = new QLabel(QTr("To download the latest version."), PanelOldVersion);
  old->addWidget(LblGoTo);
  old->addWidget(LblHomePage);
  old->addWidget(LblDownload);
  layout->addWidget(PanelOldVersion);
  layout->addStretch(1);

  FStatus.OnChanged = [this] { ShowStatus(); };
  // OnChanged tells only of later changes; what the presenter already holds is read here, or the
  // status line would start out empty.
  ShowStatus();
}

// The callback captures this panel; left set, a later status change would call into a destroyed
// object.
TProgramInfoPanel::~TProgramInfoPanel() { FStatus.OnChanged = nullptr; }

void TProgramInfoPanel::ShowStatus() {
  LblUpdateStatus->setText(QText(FStatus.StatusText()));
  // Hidden when empty, the label takes neither a row nor spacing in the layout.
  LblUpdateStatus->setVisible(!FStatus.StatusText().empty());
  PanelOldVersion->setVisible(FStatus.OldVersionPanelVisible());
}

} // namespace fp
