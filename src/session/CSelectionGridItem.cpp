/*
 * Connects a row of the selection grid to a component property and turns numbers into cell text
 * and back. An item holds its texts and two callbacks: GetValue reads through the getter, while
 * the setter serves both HasSetter, which only asks, and SetValue, which stores. Callers should
 * ask HasSetter before SetValue, because SetValue does not repeat its checks. The item list owns
 * its items and checks each index. The format functions below work on plain numbers with the
 * program's separators and do not depend on the items.
 */
#include "session/CSelectionGridItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "equations/CBasicValve.h"
#include "properties/CVarnoltRefrigerant.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"
#include "session/CResultColumns.h"
#include "units/CNumericValueHandler.h"

namespace fp {

namespace {

// "Capacity" with unit "kW" becomes "Capacity [kW]"; an empty unit adds no brackets.
std::string WithUnit(const std::string& Text, const std::string& Unit) {
  return Unit.empty() ? Text : Text + " [" + Unit + "]";
}

} // namespace

TSelectionGridItem::TSelectionGridItem(std::string AName, std::string ALongName, std::string AHint, std::string AUnit,
                                       TGetPropertyValueFunc AGetPropertyValueFunction,
                                       TSetPropertyValueProc ASetPropertyValueFunction,
                                       const TNumericValueHandler* ANumericValueHandler, TResultColumn* AResCol)
    : FGetPropValFunc(std::move(AGetPropertyValueFunction)),
      FSetPropValFunc(std::move(ASetPropertyValueFunction)),
      FName(std::move(AName)),
      FLongName(std::move(ALongName)),
      FHint(std::move(AHint)),
      FUnit(std::move(AUnit)),
      FResultColumn(AResCol) {
  // Uses FName because AName has already been moved from. The column receives the name without its
  // unit.
  if (AResCol != nullptr)
    AResCol->SetColumnName(FName);
  // The handler's unit takes precedence over AUnit.
  if (ANumericValueHandler != nullptr)
    FUnit = ANumericValueHandler->UnitStr();
}

std::string TSelectionGridItem::Name() const { return WithUnit(FName, FUnit); }

std::string TSelectionGridItem::LongName() const {
  if (FLongName.empty())
    return Name();
  return WithUnit(FLongName, FUnit);
}

// Falls back from hint to long name to name. The fallback text already carries the unit, so it is
// returned as it is.
std::string TSelectionGridItem::Hint() const {
  if (FHint.empty())
    return LongName();
  return WithUnit(FHint, FUnit);
}

// Without a getter the result is false and Text keeps its old content.
bool TSelectionGridItem::GetValue(TFrostplannerComponent& AComponent, TLineType ALineType, std::string& Text) const {
  if (!FGetPropValFunc)
    return false;
  const TGetterContext context{ALineType, FVTRefrigerant.get()};
  Text = FGetPropValFunc(AComponent, context);
  return true;
}

// A missing getter yields an empty string, which the caller cannot tell from an empty value.
std::string TSelectionGridItem::GetValue(TFrostplannerComponent& AComponent, TLineType ALineType) const {
  std::string text;
  GetValue(AComponent, ALineType, text);
  return text;
}

bool TSelectionGridItem::HasSetter(TFrostplannerComponent& AComponent) const {
  if (!FSetPropValFunc)
    return false;
  // The setter takes the flag by reference and clears it to refuse. It must store nothing while
  // the flag is true, or this query would write 0.0 into the component.
  bool tryMode = true;
  FSetPropValFunc(AComponent, 0.0, tryMode);
  if (!tryMode)
    return false;
  // Opening-degree items are not settable on valves with main function 100. Components that are
  // not a TBasicValve fail the cast and stay settable.
  if (FOpeningDegreeSetter)
    if (const auto* valve = dynamic_cast<const TBasicValve*>(&AComponent))
      if (GetMainFunction(valve->ComponentFunction()) == 100)
        return false;
  return true;
}

void TSelectionGridItem::SetValue(TFrostplannerComponent& AComponent, double AValue) const {
  if (!FSetPropValFunc)
    return;
  bool tryMode = false;
  FSetPropValFunc(AComponent, AValue, tryMode);
}

TSelectionGridItem& TSelectionGridItemList::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Grid item index out of bounds (" + std::to_string(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TSelectionGridItemList::Add(std::unique_ptr<TSelectionGridItem> Item) {
  // operator[] dereferences without a null check, so empty items are kept out here.
  if (!Item)
    throw EListError("An empty grid item cannot be added");
  FItems.push_back(std::move(Item));
  return Count() - 1;
}

// ---- cell formats ----

std::string FormatGeneral(double X) { return FloatToStr(X, ProgramFormatSettings()); }

// Thousand separators are removed before parsing: with a comma as separator, "1,234.5" reads as
// 1234.5. Text that does not parse gives an empty optional.
std::optional<double> CellTextToNumber(const std::string& Text) {
  const std::string plain = ReplaceAll(Trim(Text), std::string(1, ProgramFormatSettings().ThousandSeparator), "");
  return TryStrToFloat(plain, ProgramFormatSettings());
}

// Rounds in two steps, first to ten significant digits and then in decimal to the wanted place.
// For 2.675 with 2 decimals the digits are 2675000000; three are kept, the dropped 5 rounds up,
// and the result is 2.68, although the binary value lies slightly below 2.675.
std::string FormatFixed(double X, int Decimals) {
  const TFormatSettings& format = ProgramFormatSettings();
  Decimals = std::clamp(Decimals, 0, 18);
  if (!std::isfinite(X))
    return FloatToStr(X, format);
  if (X == 0.0)
    return FloatToStrFixed(0.0, Decimals, format);
  constexpr int precision = 10;
  // The ten significant digits of |X| and the power of ten of the first: 0.D x 10^(E + 1).
  char buffer[64];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(X), std::chars_format::scientific,
                                     precision - 1);
  const std::string text(buffer, printed.ptr);
  const std::size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  // Ten digits cannot fill the whole part from 10^10 on, so such values take the general format.
  // The test sees the rounded exponent: 9999999999.9 already counts as 10^10.
  if (exponent >= precision)
    return FloatToStr(X, format);
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  // Keep the digits down to the last decimal; a dropped first digit of 5 or more rounds the
  // kept ones up (away from zero).
  const int keep = exponent + 1 + Decimals;
  // With ten or more places to keep there is nothing to round, and zeros fill the rest later.
  if (keep < precision) {
    // The value is below a tenth of the last place: 0.0004 with 2 decimals gives keep -1 and ends
    // as 0.00.
    if (keep < 0) {
      digits.clear();
    } else {
      const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
      digits.resize(static_cast<std::size_t>(keep));
      if (up) {
        int i = keep - 1;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
          digits[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
          ++digits[static_cast<std::size_t>(i)];
        } else {
          // The carry ran past the first digit: 9.996 with 2 decimals goes from 999 to 1000, and
          // the raised exponent makes it 10.00. With keep 0 there are no digits left, so 0.006
          // becomes a single 1 and prints 0.01.
          digits.insert(digits.begin(), '1');
          ++exponent;
        }
      }
    }
  }
  std::string whole;
  std::string fraction;
  if (exponent >= 0) {
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < wholeDigits)
      digits.resize(wholeDigits, '0');
    whole = digits.substr(0, wholeDigits);
    fraction = digits.substr(wholeDigits);
  } else {
    whole = "0";
    // Restores the zeros between the point and the first digit: exponent -2 needs one.
    fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  fraction.resize(static_cast<std::size_t>(Decimals), '0');
  // Tested after rounding, so that -0.004 with 2 decimals prints 0.00 without a minus sign.
  const bool zero = whole.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
  std::string result = X < 0.0 && !zero ? "-" + whole : whole;
  if (Decimals > 0)
    result += format.DecimalSeparator + fraction;
  return result;
}

// Rounds to the nearest quarter, with limits halfway between quarters; a value on a limit goes up.
// 2.3 gives "2 1/4", and 2.9 carries over to "3". Negative values end as "0", since their percent
// is never above 12.5 and their turns are never positive.
std::string QuarterTurnsToStr(double X) {
  if (!std::isfinite(X))
    return "0";
  const double whole = std::trunc(X);
  const double percent = (X - whole) * 100.0;
  double turns = whole;
  std::string fraction;
  if (percent < 12.5)
    fraction = "";
  else if (percent < 37.5)
    fraction = " 1/4";
  else if (percent < 62.5)
    fraction = " 1/2";
  else if (percent < 87.5)
    fraction = " 3/4";
  else
    turns += 1.0;
  // Zero whole turns are left out, so 0.3 shows only the quarter, with its leading space.
  std::string result = turns > 0.0 ? FormatFixed0(turns) + fraction : fraction;
  return result.empty() ? "0" : result;
}

} // namespace fp
