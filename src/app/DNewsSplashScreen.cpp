/*
 * Shows the news as one column of version bands and item frames inside a scroll area on a picture
 * dialog of fixed size. LoadNews reads the items, collects their pictures in BLNews, sorts the
 * items and turns the resulting entries into frames through AddVersion and AddItem. Items refer to
 * pictures by index, so BLNews must keep its order once loaded. Frames go into the layout ahead of
 * a closing stretch, which keeps a short list at the top.
 */
#include "app/DNewsSplashScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "app/FNewsVersion.h"
#include "app/UDialogParts.h"
#include "ui/foundation/FNews.h"

namespace fp {

namespace {

// The box ends at 20 + 641 = 661 across and 85 + 341 = 426 down, leaving 21 pixels at the right
// and a strip of 40 below for the OK button.
constexpr int SplashWidth = 682;
constexpr int SplashHeight = 466;
constexpr int BoxLeft = 20;
constexpr int BoxTop = 85;
constexpr int BoxWidth = 641;
constexpr int BoxHeight = 341;
// Narrower than the box by 41 pixels, which leaves room for the vertical scroll bar; the
// horizontal one is switched off, so wider frames would be cut.
constexpr int ItemWidth = 600;

} // namespace

TNewsSplashScreenDlg::TNewsSplashScreenDlg(QWidget* Parent) : TPictureDialog(SplashWidth, SplashHeight, Parent) {
  setObjectName(QStringLiteral("NewsSplashScreenDlg"));
  setWindowFlag(Qt::WindowStaysOnTopHint);

  LblWelcome = new QLabel(QTr("News in Frostplanner®2"), this);
  LblWelcome->setObjectName(QStringLiteral("LblWelcome"));
  MakeBright(*LblWelcome, 20, true);
  LblWelcome->setGeometry(BoxLeft, 20, BoxWidth, BoxTop - 30);
  LblWelcome->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  SBNews = new QScrollArea(this);
  SBNews->setObjectName(QStringLiteral("SBNews"));
  SBNews->setGeometry(BoxLeft, BoxTop, BoxWidth, BoxHeight);
  SBNews->setFrameShape(QFrame::NoFrame);
  SBNews->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SBNews->setWidgetResizable(true);
  QPalette white = SBNews->palette();
  white.setColor(QPalette::Window, Qt::white);
  SBNews->setPalette(white);
  SBNews->setAutoFillBackground(true);
  // Needs no parent here, as setWidget below makes the scroll area its owner.
  FNewsBox = new QWidget();
  FNewsBox->setObjectName(QStringLiteral("NewsBox"));
  FNewsBox->setPalette(white);
  FNewsBox->setAutoFillBackground(true);
  FNewsLayout = new QVBoxLayout(FNewsBox);
  // The first band stands one pixel below the top, as the stack grows downwards from there.
  FNewsLayout->setContentsMargins(1, 1, 0, 0);
  FNewsLayout->setSpacing(0);
  // Must stay the last entry of the layout: AddVersion and AddItem insert at count() - 1, just
  // before it.
  FNewsLayout->addStretch(1);
  SBNews->setWidget(FNewsBox);

  // OK's right edge lines up with the news box.
  BtnOK = new QPushButton(QTr("OK"), this);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  BtnOK->setDefault(true);
  const QSize button = BtnOK->sizeHint();
  // Centred in the strip below the box: a button 24 high gets the top 426 + (40 - 24) / 2 = 434.
  BtnOK->setGeometry(BoxLeft + BoxWidth - button.width(), BoxTop + BoxHeight + (SplashHeight - BoxTop - BoxHeight -
                                                                                 button.height()) / 2,
                     button.width(), button.height());
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Adds to the pictures and frames already there, so call it once per dialog.
void TNewsSplashScreenDlg::LoadNews(const std::string& DBFileName, bool ShowAll) {
  // The callback stores each decoded picture and answers with its index, 0 for the first. Data
  // that is not a readable PNG gives -1, which AddItem treats as no picture, so the item still
  // appears with its text.
  ReadNewsItems(DBFileName, FNews, [this](const std::vector<std::uint8_t>& Png) {
    QPixmap picture;
    if (!picture.loadFromData(Png.data(), static_cast<uint>(Png.size()), "PNG"))
      return -1;
    BLNews.push_back(picture);
    return static_cast<int>(BLNews.size()) - 1;
  });
  // Sorting comes before the entries are made, so that bands and items follow the sorted order.
  FNews.SortNews();
  for (const TNewsEntry& entry : NewsEntries(FNews, ShowAll)) {
    if (entry.Kind == TNewsEntry::TKind::nkVersion)
      AddVersion(entry.Caption);
    else
      AddItem(*entry.Item);
  }
}

void TNewsSplashScreenDlg::AddVersion(const std::string& Caption) {
  auto* band = new TFrameNewsVersion(FNewsBox);
  band->setFixedWidth(ItemWidth);
  band->LabelVersion->setText(QText(Caption));
  // With two frames in place the layout counts 3, the stretch included, and the new one goes in at
  // index 2.
  FNewsLayout->insertWidget(FNewsLayout->count() - 1, band);
  FFrames.push_back(band);
}

// Builds one item and hides what it lacks. An item with neither text nor picture gets a fixed
// height: a heading hint of 16 gives 26, unless the layout needs more.
void TNewsSplashScreenDlg::AddItem(const TNewsItem& Item) {
  auto* frame = new TFrameNews(FNewsBox);
  frame->setFixedWidth(ItemWidth);
  // A label without a buddy shows an ampersand as it is, so the heading goes in unchanged.
  frame->LblHeader()->setText(QText(Item.FHeader));
  frame->MemoDetail()->clear();
  const bool hasText = !Item.FDetails.empty();
  frame->MemoDetail()->setVisible(hasText);
  if (hasText)
    frame->MemoDetail()->setPlainText(QText(Item.FDetails));
  // Covers both the -1 of a missing picture and an index past the end of BLNews.
  const bool hasPicture = Item.FImageIdx >= 0 && Item.FImageIdx < static_cast<int>(BLNews.size());
  if (hasPicture)
    frame->ImageProduct()->setPixmap(BLNews[static_cast<std::size_t>(Item.FImageIdx)]);
  else
    frame->ImageProduct()->hide();
  FNewsLayout->insertWidget(FNewsLayout->count() - 1, frame);
  // Called once texts, picture and visibility are settled, and before a heading-only item gets its
  // fixed height, which has the last word.
  frame->UpdateSize();
  // Neither picture nor text: one heading line high.
  if (!hasPicture && !hasText)
    frame->setFixedHeight(std::max(frame->LblHeader()->sizeHint().height() + 10,
                                   frame->layout()->totalMinimumSize().height()));
  FFrames.push_back(frame);
}

} // namespace fp
