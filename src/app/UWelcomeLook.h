#pragma once
// The look of the program's borderless forms (the welcome at the first start, the news, the
// about box and the credits): a fixed-size window without frame whose background is a cold
// blue gradient with frost crystals, drawn here; texts on it are white.

#include <QDialog>
#include <QPixmap>

class QLabel;

namespace fp {

class TPictureDialog : public QDialog {
  Q_OBJECT
public:
  // A borderless dialog of that size, centred on the screen when shown.
  TPictureDialog(int Width, int Height, QWidget* Parent = nullptr);

  // Makes a label's text white (and its font bold at PointSize when given).
  static void MakeBright(QLabel& Label, int PointSize = 0, bool Bold = false);

  void setVisible(bool Visible) override;

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  QPixmap FBackground;
};

// The background picture of those forms at a size.
QPixmap WelcomeBackground(int Width, int Height);
// Picture Frame (0..11) of the credits animation, 150 x 200: a frost crystal that grows a
// branch with each picture.
QPixmap CreditsFramePicture(int Frame);

} // namespace fp
