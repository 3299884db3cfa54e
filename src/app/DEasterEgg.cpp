/*
 * Builds a dialog whose picture and caption change by timer. The constructor creates the controls,
 * shows the current frame and starts the timer. Each timeout then runs NextFrame, which advances
 * FAnimation, repaints through ShowFrame and starts the timer again. Sequence and delays come from
 * FAnimation alone.
 */
#include "app/DEasterEgg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/UDialogParts.h"

namespace fp {

namespace {

constexpr int EggFormWidth = 682;
constexpr int EggFormHeight = 465;

} // namespace

TEasterEggDlg::TEasterEggDlg(QWidget* Parent) : TPictureDialog(EggFormWidth, EggFormHeight, Parent) {
  setObjectName(QStringLiteral("EasterEggDlg"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 30, 0, 16);
  layout->setSpacing(12);
  Label1 = new QLabel(QStringLiteral("The Frostplanner Team"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  MakeBright(*Label1, 22, true);
  layout->addWidget(Label1);
  layout->addStretch(1);
  RzAnimator = new QLabel(this);
  RzAnimator->setObjectName(QStringLiteral("RzAnimator"));
  // The fixed size keeps the caption and button from shifting when frames differ in size.
  RzAnimator->setFixedSize(150, 200);
  layout->addWidget(RzAnimator, 0, Qt::AlignHCenter);
  // The caption spans the whole width under the picture.
  LblCaption = new QLabel(this);
  LblCaption->setObjectName(QStringLiteral("LblCaption"));
  LblCaption->setAlignment(Qt::AlignCenter);
  MakeBright(*LblCaption, 14, false);
  layout->addWidget(LblCaption);
  layout->addStretch(1);
  OKBtn = new QPushButton(QTr("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  FrameTimer = new QTimer(this);
  FrameTimer->setObjectName(QStringLiteral("FrameTimer"));
  // Single shot, because each frame brings its own delay: NextFrame has to restart the timer, or
  // the animation stops after one step.
  FrameTimer->setSingleShot(true);
  connect(FrameTimer, &QTimer::timeout, this, &TEasterEggDlg::NextFrame);
  ShowFrame();
  FrameTimer->start(FAnimation.Delay());
}

void TEasterEggDlg::ShowFrame() {
  RzAnimator->setPixmap(CreditsFramePicture(FAnimation.Frame()));
  LblCaption->setText(QText(FAnimation.Caption()));
}

void TEasterEggDlg::NextFrame() {
  // The returned delay belongs to the frame just moved to, so it is applied after that frame is
  // shown.
  const int delay = FAnimation.NextFrame();
  ShowFrame();
  FrameTimer->start(delay);
}

} // namespace fp
