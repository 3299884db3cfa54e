#include "ui/foundation/UProgramFonts.h"

#include <QApplication>

namespace fp {

QFont ProgramFont() {
  QFont font(QString::fromLatin1(ProgramFontFamily), 9);
  font.setStyleHint(QFont::SansSerif);
  // Drawn without hinting. The desktop's usual slight hinting snaps each outline to whole pixels
  // upwards, and at 9 pt (12 px), plain and bold, it lifts the dots of Ä, Ö and Ü a pixel above
  // the ascent Qt reports (11 px): a label or list entry as high as its text, which is most of
  // them, cut the dots off and "Übersichtsseite" read "Ubersichtsseite". Unhinted, the dots stay
  // within the ascent; ascent, height and advances are those of the hinted font, so no screen's
  // layout moves. (The monospaced font keeps its dots inside its ascent either way.)
  font.setHintingPreference(QFont::PreferNoHinting);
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
