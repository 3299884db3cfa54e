#include "ui/foundation/FNews.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

#include "properties/UTranslate.h"
#include "ui/foundation/UProgramFonts.h"

namespace fp {

namespace {

constexpr int PictureSize = 140;
constexpr int Margin = 5;
constexpr int HeaderRightRoom = 25;

} // namespace

int FitHeaderPointSize(int PointSize, int Room, const std::function<int(int PointSize)>& TextWidthAt) {
  int size = PointSize;
  int width = TextWidthAt(size);
  while (width > Room && size > TFrameNews::MinHeaderPointSize) {
    --size;
    width = TextWidthAt(size);
  }
  return size;
}

TFrameNews::TFrameNews(QWidget* Parent) : QFrame(Parent) {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  setPalette(white);
  setMinimumWidth(600);
  setFixedHeight(150);

  FImageProduct = new QLabel();
  FImageProduct->setFixedSize(PictureSize, PictureSize);
  FImageProduct->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  FLblHeader = new QLabel(QString::fromStdString(fp::tr("Header")));
  QFont header = ProgramFont();
  header.setBold(true);
  header.setPointSize(14);
  FLblHeader->setFont(header);
  FLblHeader->setForegroundRole(QPalette::WindowText);
  // UpdateSize shrinks a long headline (the German ones) to the frame's width; until then, and
  // below the smallest font, it goes on in a second line instead of asking the frame for its
  // whole width in one line and being cut.
  FLblHeader->setWordWrap(true);

  FMemoDetail = new QTextEdit();
  FMemoDetail->setReadOnly(true);
  FMemoDetail->setFrameShape(QFrame::NoFrame);
  FMemoDetail->viewport()->setAutoFillBackground(false);
  FMemoDetail->setAutoFillBackground(false);
  FMemoDetail->setFocusPolicy(Qt::NoFocus);

  FBevel1 = new QFrame();
  FBevel1->setFrameShape(QFrame::HLine);
  FBevel1->setFrameShadow(QFrame::Sunken);

  auto* text = new QVBoxLayout();
  text->setContentsMargins(Margin, Margin, 0, 0);
  text->setSpacing(Margin);
  text->addWidget(FLblHeader);
  text->addWidget(FMemoDetail, 1);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(Margin, Margin, Margin, 0);
  row->setSpacing(Margin);
  row->addWidget(FImageProduct, 0, Qt::AlignTop);
  row->addLayout(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(row, 1);
  layout->addWidget(FBevel1);
}

void TFrameNews::UpdateSize() {
  // The header's place is the layout's: a hidden picture moves it to the left.
  layout()->activate();
  const QString caption = FLblHeader->text();
  const int room = width() - FLblHeader->x() - HeaderRightRoom;
  QFont font = FLblHeader->font();
  const int size = FitHeaderPointSize(font.pointSize(), room, [&](int PointSize) {
    QFont measured = font;
    measured.setPointSize(PointSize);
    return QFontMetrics(measured, this).horizontalAdvance(caption);
  });
  if (size != font.pointSize()) {
    font.setPointSize(size);
    FLblHeader->setFont(font);
  }
}

} // namespace fp
