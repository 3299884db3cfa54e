#include "app/FRecentFrame.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <filesystem>

#include "ui/foundation/UShownLocale.h"

namespace fp {

TElidedLinkLabel::TElidedLinkLabel(QWidget* Parent) : QLabel(Parent) {
  setCursor(Qt::PointingHandCursor);
  setTextFormat(Qt::PlainText);
  // In the colour of links, the palette's, so that it follows the style the user chooses. A
  // sheet would put the label through style-sheet styling for a colour alone.
  setForegroundRole(QPalette::Link);
}

void TElidedLinkLabel::SetFullText(const QString& Text) {
  FFullText = Text;
  setToolTip(Text);
  Elide();
}

QSize TElidedLinkLabel::minimumSizeHint() const {
  // It may become as narrow as a few letters; the rest is shortened.
  return {fontMetrics().horizontalAdvance(QStringLiteral("W...")), QLabel::minimumSizeHint().height()};
}

void TElidedLinkLabel::resizeEvent(QResizeEvent* Event) {
  QLabel::resizeEvent(Event);
  Elide();
}

void TElidedLinkLabel::Elide() { setText(fontMetrics().elidedText(FFullText, Qt::ElideRight, width())); }

void TElidedLinkLabel::SetUnderline(bool Value) {
  QFont font = this->font();
  font.setUnderline(Value);
  setFont(font);
}

void TElidedLinkLabel::enterEvent(QEnterEvent* Event) {
  SetUnderline(true);
  QLabel::enterEvent(Event);
}

void TElidedLinkLabel::leaveEvent(QEvent* Event) {
  SetUnderline(false);
  QLabel::leaveEvent(Event);
}

void TElidedLinkLabel::mouseReleaseEvent(QMouseEvent* Event) {
  QLabel::mouseReleaseEvent(Event);
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
    emit clicked();
}

std::string RecentTileName(const std::string& FileName) { return std::filesystem::path(FileName).stem().string(); }

TFrameRecent::TFrameRecent(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("FrameRecent"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 0);
  layout->setSpacing(2);
  LblFileName = new TElidedLinkLabel(this);
  LblFileName->setObjectName(QStringLiteral("LblFileName"));
  QFont bold = LblFileName->font();
  bold.setBold(true);
  LblFileName->setFont(bold);
  LblDate = new QLabel(this);
  LblDate->setObjectName(QStringLiteral("LblDate"));
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("BottomLine"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  // A plain line is drawn in its foreground colour; on the white column of the New page that
  // would be the colour of text in a field, so the role is given too.
  line->setForegroundRole(QPalette::WindowText);
  QPalette linePalette = line->palette();
  linePalette.setColor(QPalette::WindowText, QColor(0xC9, 0xD1, 0xDA));
  line->setPalette(linePalette);
  layout->addWidget(LblFileName);
  layout->addWidget(LblDate);
  layout->addSpacing(2);
  layout->addWidget(line);
  connect(LblFileName, &TElidedLinkLabel::clicked, this, [this] {
    if (OnFileClicked)
      OnFileClicked(this, FFileName);
  });
}

void TFrameRecent::SetFile(const std::string& FileName) {
  FFileName = FileName;
  LblFileName->SetFullText(QString::fromStdString(RecentTileName(FileName)));
  LblFileName->setToolTip(QString::fromStdString(FileName));
  const QFileInfo info(QString::fromStdString(FileName));
  LblDate->setText(info.exists() ? UserShortDateText(info.lastModified().date()) : QString());
}

} // namespace fp
