/*
 * Paints a header and the page's picture onto one new white image, and builds the caption that
 * belongs in that header. The header takes its height from the logo, and everything below it is
 * shifted by that height plus the gap.
 */
#include "app/UScreenDump.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "properties/UMessageFormat.h"

namespace fp {

namespace {

const QString ProgramMark = QStringLiteral("Frostplanner\u00AE2");

} // namespace

QImage ComposeScreenDump(const QImage& Page, const QImage& Logo, const QString& Caption) {
  // A page of 800 x 600 with a logo 40 high gives 800 x 650, and the page starts at y = 50.
  QImage dump(Page.width(), Page.height() + Logo.height() + ScreenDumpHeaderGap, QImage::Format_ARGB32_Premultiplied);
  dump.fill(Qt::white);
  QPainter painter(&dump);
  QFont font = painter.font();
  font.setPointSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetrics metrics(font);
  // The header's text ends where the logo ends, so that both read as one line.
  const int top = Logo.height() - metrics.height();
  // drawText takes the baseline, hence the ascent: with a logo 40 high, text height 20 and ascent
  // 16, top is 20 and the baseline 36.
  painter.drawText(QPoint(0, top + metrics.ascent()), ProgramMark + QStringLiteral("."));
  painter.drawText(QPoint(metrics.horizontalAdvance(ProgramMark + QStringLiteral(". ")), top + metrics.ascent()),
                   Caption);
  // Drawn after the text, so the logo covers the end of a caption that reaches it.
  painter.drawImage(QPoint(dump.width() - Logo.width(), 0), Logo);
  painter.drawImage(QPoint(0, Logo.height() + ScreenDumpHeaderGap), Page);
  return dump;
}

QString ScreenDumpCaption(const QString& Version, const QString& Database, const QString& ActionCaption,
                          const QString& DateTime) {
  const std::string version = Version.toStdString();
  const std::string database = Database.toStdString();
  const QString text = QString::fromStdString(TrFormat("Version %s | Database %s", {version, database}));
  return text + QStringLiteral(". ") + ActionCaption + QStringLiteral(" ") + DateTime;
}

} // namespace fp
