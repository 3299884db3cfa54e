#pragma once
// The news of program releases: after a new build the news of the newest release, from the
// "News..." command all of them. Each release is headed by a version band, each item shows its
// picture, heading and text. Without news (no database, an empty table) the dialog shows only its
// heading and OK.

#include <QPixmap>

#include <string>
#include <vector>

#include "app/CNewsItems.h"
#include "app/UWelcomeLook.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace fp {

class TFrameNews;
class TFrameNewsVersion;

class TNewsSplashScreenDlg : public TPictureDialog {
  Q_OBJECT
public:
  explicit TNewsSplashScreenDlg(QWidget* Parent = nullptr);

  // Reads, sorts and shows the news of the news database DBFileName: all releases, or only the
  // newest.
  void LoadNews(const std::string& DBFileName, bool ShowAll);

  const TNewsItemList& News() const { return FNews; }
  // The stacked bands and items, top to bottom.
  const std::vector<QWidget*>& Frames() const { return FFrames; }

  QLabel* LblWelcome = nullptr;
  QScrollArea* SBNews = nullptr;
  QPushButton* BtnOK = nullptr;
  // The pictures of the items.
  std::vector<QPixmap> BLNews;

private:
  void AddVersion(const std::string& Caption);
  void AddItem(const TNewsItem& Item);

  QWidget* FNewsBox = nullptr;
  QVBoxLayout* FNewsLayout = nullptr;
  TNewsItemList FNews;
  std::vector<QWidget*> FFrames;
};

} // namespace fp
