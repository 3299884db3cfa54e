#include "ui/foundation/UProgramFonts.h"

#include <QApplication>

namespace fp {

QFont ProgramFont() {
  QFont font(QString::fromLatin1(ProgramFontFamily), 9);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont ProgramFixedFont() {
  QFont font(QString::fromLatin1(ProgramFixedFontFamily), 8);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

void ApplyProgramFonts(QApplication& Application) { Application.setFont(ProgramFont()); }

} // namespace fp
