#pragma once
// The look of the printed report: its font, the colours of texts, band headers and frames, and the
// fills of the grid copies. One place, so that every band of every selection prints alike.

#include <QColor>

#include "ui/foundation/UProgramFonts.h"

namespace fp {

// The program's own sans-serif font, the same on every machine.
inline constexpr const char* ReportFontName = ProgramFontFamily;
inline constexpr double ReportFontSize = 10.0;

inline const QColor ReportTextColor{0x00, 0x00, 0x00};
inline const QColor ReportWarningColor{0xFF, 0x00, 0x00};

// The header bar of an ordinary band: light grey, black bold text.
inline const QColor DefaultBandHeaderFill{0xF2, 0xF2, 0xF2};
inline const QColor DefaultBandHeaderFontColor{0x00, 0x00, 0x00};
inline constexpr double BandHeaderFontSize = 12.0;
inline const QColor BandFrameColor{0xA5, 0xA5, 0xA5};

// The bar that opens each selection: dark grey with white text.
inline const QColor SelectionHeaderFill{0x7F, 0x7F, 0x7F};
inline const QColor SelectionHeaderFontColor{0xFF, 0xFF, 0xFF};

// Copies of result grids.
inline constexpr double GridCopyFontSize = 8.0;
inline const QColor GridCopyFixedFill{0xF2, 0xF2, 0xF2};
inline const QColor GridCopyRecommendedFill{0x7C, 0xCA, 0x62};
// The selected row takes the grid colour of the active style (UGraphicLook.h).
QColor GridCopySelectedFill();

// The sample whose height is the height of a printed line: high capitals and deep descenders.
inline constexpr const char* LineHeightSample = "ÅÅÅÅÅÅÅgggggggpppqqq";

} // namespace fp
