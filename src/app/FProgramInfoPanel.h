#pragma once
// The program-information panel at the foot of the recent-projects column: the program's name,
// its version and database version, the update status line, and the panel that points to the web
// site when the installed files are old or the check failed. It shows what a
// TUpdateStatusPresenter says and follows it as the background check reports.

#include <QFrame>

#include <string>

class QLabel;

namespace fp {

class TUpdateStatusPresenter;
class TURLLabel;

class TProgramInfoPanel : public QFrame {
  Q_OBJECT
public:
  // Status (not owned) outlives the panel; its change notice is taken over by the panel.
  TProgramInfoPanel(TUpdateStatusPresenter& Status, const std::string& DisplayVersion, const std::string& DBVersion,
                    QWidget* Parent = nullptr);
  ~TProgramInfoPanel() override;

  // Shows the presenter's status line and old-version panel.
  void ShowStatus();

  QLabel* LblInfo1 = nullptr;
  QLabel* LblInfo2 = nullptr;
  QLabel* LblUpdateStatus = nullptr;
  QFrame* PanelOldVersion = nullptr;
  QLabel* LblGoTo = nullptr;
  TURLLabel* LblHomePage = nullptr;
  QLabel* LblDownload = nullptr;

private:
  TUpdateStatusPresenter& FStatus;
};

} // namespace fp
