#pragma once
// About Frostplanner2: the program's name, version and database version, the legal notice, the
// end-user licence, the contact address and the way to the changelog. Ctrl+Shift+F1 in the
// licence text shows the credits.

#include <string>

#include "app/UWelcomeLook.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace fp {

class TvrxEMailLabel;

// The versions the about and changelog dialogs show.
struct TAboutVersions {
  // The first three parts of the build ("2.0.0").
  std::string DisplayVersion;
  // The whole build ("2.0.0.500").
  std::string BuildVersion;
  // The local database versions.
  std::string DBVersion;
  // The year the legal notice's range ends with.
  int Year = 0;
};

class TAboutFrostplannerDlg : public TPictureDialog {
  Q_OBJECT
public:
  explicit TAboutFrostplannerDlg(TAboutVersions Versions, QWidget* Parent = nullptr);

  // The changelog, shown modally.
  void BtnChangelogClick();
  // The credits, shown modally.
  void ShowCredits();

  QLabel* LblAbout = nullptr;
  QLabel* LblProductVersion = nullptr;
  QLabel* LblCopyright = nullptr;
  QLabel* LblEULA = nullptr;
  QPlainTextEdit* MemoEULA = nullptr;
  QLabel* LblContactCaption = nullptr;
  TvrxEMailLabel* LblContact = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnChangelog = nullptr;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  TAboutVersions FVersions;
};

// The end-user licence of the program.
const char* EndUserLicenceText();

} // namespace fp
