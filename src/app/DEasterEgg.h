#pragma once
// The credits: the roles of the Frostplanner team, one picture and one caption after another,
// the first quickly, then each for two seconds, over and over until the dialog closes.

#include <QTimer>

#include "app/CCreditsAnimation.h"
#include "app/UWelcomeLook.h"

class QLabel;
class QPushButton;

namespace fp {

class TEasterEggDlg : public TPictureDialog {
  Q_OBJECT
public:
  explicit TEasterEggDlg(QWidget* Parent = nullptr);

  // Moves the animation to its next picture (what the timer does).
  void NextFrame();
  const TCreditsAnimation& Animation() const { return FAnimation; }

  QLabel* Label1 = nullptr;
  QLabel* RzAnimator = nullptr;
  QLabel* LblCaption = nullptr;
  QPushButton* OKBtn = nullptr;
  QTimer* FrameTimer = nullptr;

private:
  void ShowFrame();

  TCreditsAnimation FAnimation;
};

} // namespace fp
