#pragma once
// A measurer whose widths are simple to work out by hand: every character is half the font size
// wide (bold characters 0.6 of it), every line one and a half times the size high.

#include <string_view>

#include "ui/foundation/UReportPage.h"

namespace fp::test {

class TFakeMeasurer final : public ITextMeasurer {
public:
  static double CharWidth(const TReportFont& Font) { return Font.Size * (Font.Bold ? 0.6 : 0.5); }
  // Characters, not bytes: "Å" is one.
  static int Length(std::string_view Text) {
    int n = 0;
    for (const char c : Text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
        ++n;
    return n;
  }
  double TextWidth(const TReportFont& Font, std::string_view Text) override { return Length(Text) * CharWidth(Font); }
  double TextHeight(const TReportFont& Font, std::string_view) override { return Font.Size * 1.5; }
};

} // namespace fp::test
