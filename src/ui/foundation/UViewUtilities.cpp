/*
 * Gathers independent helpers for the selection screens. The widget helpers measure texts with the
 * widget's own font and style, so they describe its state at the call and need calling again when
 * items or font change. The text helpers work on UTF-8 strings and count characters where columns
 * matter; SaturationHintText builds its lines and has AlignListAtSeparator line them up. The
 * message helpers compose translated text and hand it to UserInteraction.
 */
#include "ui/foundation/UViewUtilities.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "properties/UMessageFormat.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "units/CNumericValueHandler.h"

namespace fp {

void SetComboDropDownWidth(QComboBox& Box) {
  const QFontMetrics metrics(Box.font());
  int width = 0;
  for (int i = 0; i < Box.count(); ++i)
    width = std::max(width, metrics.horizontalAdvance(Box.itemText(i)) + 8);
  // A list with more items than it shows at once gets a scroll bar, which would otherwise cover
  // the end of the widest text.
  if (Box.count() > Box.maxVisibleItems())
    width += Box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Box);
  // The box's own width may still be that of earlier items: the list asks for what its items need,
  // and is never narrower than the box anyway.
  Box.view()->setMinimumWidth(width);
}

int TableHeightForRows(const QTableView& Table, int Rows) {
  // A table without a model counts as having no rows, leaving the headings, frame and scroll bar.
  const int shown = Table.model() == nullptr ? 0 : std::min(Rows, Table.model()->rowCount());
  int rows = 0;
  for (int row = 0; row < shown; ++row)
    rows += Table.rowHeight(row);
  // The default section size is a floor for the sum: five rows of 20 with a default of 24 count as
  // 120, not 100.
  rows = std::max(rows, shown * Table.verticalHeader()->defaultSectionSize());
  // A table lays its headings out at their least height where that is more than their hint;
  // counting the hint alone leaves the rows short by the difference and cuts the last one.
  const QHeaderView& header = *Table.horizontalHeader();
  const int headings = header.isHidden() ? 0 : std::max(header.minimumHeight(), header.sizeHint().height());
  // The frame counts at top and bottom. The scroll bar's height is always included, so its
  // appearance does not cover the last row.
  return headings + rows + 2 * Table.frameWidth() + Table.horizontalScrollBar()->sizeHint().height();
}

void KeepItemsReadable(QComboBox& Box, int Count) {
  const int count = Count < 0 ? Box.count() : std::min(Count, Box.count());
  int widest = 0;
  for (int i = 0; i < count; ++i)
    widest = std::max(widest, Box.fontMetrics().horizontalAdvance(Box.itemText(i)));
  // The style adds the box's frame and arrow to the bare text size, so the result follows the
  // platform's look; it needs to know whether the box is editable, as that can change the margins.
  QStyleOptionComboBox option;
  option.initFrom(&Box);
  option.editable = Box.isEditable();
  const QSize contents(widest + 2, Box.fontMetrics().height());
  Box.setMinimumWidth(Box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &Box).width());
}

std::string ComboSelectedText(const QComboBox& Box) {
  // Reads the item, not the field, so text typed into an editable box is not returned in its
  // place.
  return Box.currentIndex() < 0 ? std::string() : Box.itemText(Box.currentIndex()).toStdString();
}

void ShowPopupBelow(QWidget& Owner, QWidget& Popup, int Height) {
  QPoint topLeft = Owner.mapToGlobal(QPoint(0, Owner.height()));
  const QScreen* screen = Owner.screen();
  // Without a screen the bottom is put far away, so the popup opens below.
  const int screenBottom = screen != nullptr ? screen->availableGeometry().bottom() : 1 << 20;
  // Keeps 20 pixels free at the bottom. With the screen ending at 1079, an owner at 900 that is 25
  // tall and a popup of 150, 925 + 150 passes 1059, so the popup goes to 750 and ends at the
  // owner's top.
  if (topLeft.y() + Height > screenBottom - 20)
    topLeft.setY(Owner.mapToGlobal(QPoint(0, 0)).y() - Height);
  Popup.setFont(Owner.font());
  Popup.setGeometry(topLeft.x(), topLeft.y(), Owner.width(), Height);
  Popup.show();
}

// Reads the pointer and the button as they are now, so it must be asked while the press is still
// held; after the release it gives false.
bool PopupClosedOnButton(const QWidget& Button) {
  return Button.rect().contains(Button.mapFromGlobal(QCursor::pos())) &&
         (QApplication::mouseButtons() & Qt::LeftButton);
}

std::string RemoveTrailingColon(std::string_view S) {
  if (!S.empty() && S.back() == ':')
    S.remove_suffix(1);
  return std::string(S);
}

std::string FormatInchFraction(double Size) {
  if (!std::isfinite(Size))
    return "0";
  double whole = std::trunc(Size);
  // The rest in hundredths of an inch. The limits lie midway between quarters and a value on a
  // limit goes up: 3.125 leaves 12.5 and gives "3 1/4". From 87.5 on, the next whole inch is
  // taken.
  const double f = (Size - whole) * 100.0;
  std::string fraction;
  if (f < 12.5)
    fraction.clear();
  else if (f < 37.5)
    fraction = " 1/4";
  else if (f < 62.5)
    fraction = " 1/2";
  else if (f < 87.5)
    fraction = " 3/4";
  else
    whole += 1.0;
  // A whole part of zero is dropped, leaving the fraction alone; a negative size has no fraction
  // and no positive whole, so it ends as "0".
  std::string result = whole > 0.0 ? FloatToStrFixed(whole, 0) + fraction : fraction;
  return result.empty() ? "0" : result;
}

// A unit such as "°C" or "m³/h" takes one column per character in the monospaced font of the
// result blocks.
std::size_t CharacterCount(std::string_view Text) {
  std::size_t n = 0;
  // In UTF-8 every byte after a character's first has the top bits 10; leaving those out counts
  // "°C", three bytes, as 2.
  for (const char c : Text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++n;
  return n;
}

// Measures all lines first, then pads them. With "=", blanks and AlignAfter, "T=5.5" and
// "Rho=12.25" give a widest name of 3 and a longest integer part of 2, so they become "T  = 5.5"
// and "Rho=12.25".
void AlignListAtSeparator(std::vector<std::string>& Lines, std::string_view Separator, char PadChar, bool AlignAfter,
                          char DecimalSeparator) {
  // An empty separator would be found at the start of every line.
  if (Separator.empty())
    return;
  std::size_t widest = 0;
  std::size_t longestInteger = 0;
  // Only numbers take part in the decimal alignment: a word ("True", "Partly open") or a dash
  // for a missing value stays right after the separator instead of pushing every number along.
  const auto isNumber = [&](const std::string& Line, std::size_t At) {
    const std::string_view behind = std::string_view(Line).substr(At + Separator.size());
    const std::size_t first = behind.find_first_not_of(' ');
    if (first == std::string_view::npos)
      return false;
    // A sign counts only with a digit right behind it, so a lone "-" is no number.
    const std::size_t digit = behind[first] == '-' || behind[first] == '+' ? first + 1 : first;
    return digit < behind.size() && behind[digit] >= '0' && behind[digit] <= '9';
  };
  const auto integerPart = [&](const std::string& Line, std::size_t At) {
    const std::string_view behind = std::string_view(Line).substr(At + Separator.size());
    // Without a decimal separator everything to the end of the line counts as the integer part.
    return CharacterCount(behind.substr(0, std::min(behind.find(DecimalSeparator), behind.size())));
  };
  const auto column = [](const std::string& Line, std::size_t At) {
    return CharacterCount(std::string_view(Line).substr(0, At));
  };
  for (const std::string& line : Lines) {
    const std::size_t at = line.find(Separator);
    if (at == std::string::npos)
      continue;
    widest = std::max(widest, column(line, at));
    if (AlignAfter && isNumber(line, at))
      longestInteger = std::max(longestInteger, integerPart(line, at));
  }
  for (std::string& line : Lines) {
    const std::size_t at = line.find(Separator);
    if (at == std::string::npos)
      continue;
    // The blanks behind the separator go in first; padding before it would shift the separator and
    // make the position stale. Neither difference can fall below zero, as the first pass measured
    // the same lines by the same tests.
    if (AlignAfter && isNumber(line, at))
      line.insert(at + Separator.size(), longestInteger - integerPart(line, at), ' ');
    line.insert(at, widest - column(line, at), PadChar);
  }
}

std::string SaturationHintText(bool IsEvaporating, bool IsMixture, const TSaturationHintValues& Values) {
  std::vector<std::string> lines;
  const auto add = [&lines](std::string_view Label, const std::string& Value) {
    lines.push_back(tr(Label) + " = " + Value);
  };
  if (IsMixture) {
    add(trNoop("T_dew"), Values.DewText);
    add(IsEvaporating ? trNoop("T_mean") : trNoop("T_middle"), Values.MeanText);
    add(trNoop("T_bub"), Values.BubText);
  } else {
    // A pure refrigerant has one saturation temperature, which the caller passes as DewText.
    add(trNoop("T"), Values.DewText);
  }
  add(trNoop("P(a)"), Values.PressureText);
  add(trNoop("Min"), Values.MinText);
  add(trNoop("Max"), Values.MaxText);
  // The numbers are not aligned here, so the decimal separator passed has no effect.
  AlignListAtSeparator(lines, "=", ' ', false, '.');
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += (i > 0 ? "\r\n" : "") + lines[i];
  return text;
}

void SetSaturationHint(QWidget& Control, bool IsEvaporating, bool IsMixture, const TSaturationHintValues& Values) {
  Control.setToolTip(QString::fromStdString(SaturationHintText(IsEvaporating, IsMixture, Values)));
}

double GivenSaturationPressure(const TSaturationPressureHandler& Field) {
  const double p = Field.PressureValueInSI();
  // Zero means "no pressure given"; ShowKeptSaturationPressure ignores it, so the result can be
  // kept and handed back as it is.
  return Field.SaturationInputType() == TSaturationInputType::siPressure && IsDefined(p) && p > 0.0 ? p : 0.0;
}

void ShowKeptSaturationPressure(TSaturationPressureHandler& Field, double Pressure) {
  // While the field asks for a temperature it is left untouched.
  if (Field.SaturationInputType() == TSaturationInputType::siPressure && IsDefined(Pressure) && Pressure > 0.0)
    Field.SetPressureValueInSI(Pressure);
}

std::string MessageTitle(TMessageKind Kind) {
  switch (Kind) {
  case TMessageKind::mkWarning:
    return tr("Warning");
  case TMessageKind::mkError:
    return tr("Error");
  case TMessageKind::mkConfirmation:
    return tr("Confirm");
  case TMessageKind::mkInformation:
    break;
  }
  return tr("Information");
}

void ShowRefrigerantError(const std::string& ErrorMessage, const std::string& RefrigerantName) {
  // The library's own message is appended as it came; only the heading above it is translated.
  std::string message = TrFormat("Error selecting %S as refrigerant.", {RefrigerantName});
  if (!ErrorMessage.empty())
    message += "\n" + tr("Error message from refrigerant library:") + "\n" + ErrorMessage;
  UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), message);
}

void ShowSettingsNotStoredWarning() {
  UserInteraction().Notify(TMessageKind::mkWarning, MessageTitle(TMessageKind::mkWarning),
                           tr("Note: your system does not allow storing settings.") + "\n" +
                               tr("When you exit Frostplanner, your changes") + "\n" + tr("will be lost."));
}

} // namespace fp
