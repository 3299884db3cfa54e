#include "ui/foundation/UHeldUnits.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace fp {

namespace {

struct TWaitingField {
  QPointer<QWidget> Field;
  IUnitsField* Shown = nullptr;
};

// The holders with the fields that wait under each. Few holders at a time and only between a
// switch and its end, so a field without a holder above it pays one look at an empty map.
std::unordered_map<const QWidget*, std::vector<TWaitingField>>& Holders() {
  static std::unordered_map<const QWidget*, std::vector<TWaitingField>> holders;
  return holders;
}

} // namespace

void HoldFieldUnits(QWidget& Holder) { Holders().try_emplace(&Holder); }

bool FieldUnitsHeld(const QWidget& Holder) { return Holders().contains(&Holder); }

void ShowHeldFieldUnits(QWidget& Holder) {
  const auto found = Holders().find(&Holder);
  if (found == Holders().end())
    return;
  // Taken out first: a field shown anew may set other fields, which then show at once.
  const std::vector<TWaitingField> waiting = std::move(found->second);
  Holders().erase(found);
  for (const TWaitingField& field : waiting)
    if (!field.Field.isNull())
      field.Shown->ShowUnitsNow();
}

void DropHeldFieldUnits(const QWidget& Holder) { Holders().erase(&Holder); }

bool TUnitsWait::Waits(QWidget& Field, IUnitsField& Shown) {
  auto& holders = Holders();
  if (holders.empty()) {
    FWaiting = false;
    return false;
  }
  if (FWaiting)
    return true;
  for (const QWidget* above = Field.parentWidget(); above != nullptr; above = above->parentWidget())
    if (const auto found = holders.find(above); found != holders.end()) {
      found->second.push_back({&Field, &Shown});
      FWaiting = true;
      return true;
    }
  return false;
}

} // namespace fp
