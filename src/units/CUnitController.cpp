#include "units/CUnitController.h"

#include <algorithm>

#include "units/UStdConvs.h"

namespace fp {

namespace {

std::unique_ptr<TUnitFamilies> RegisterUnitsAndBuildFamilies() {
  RegisterStandardUnits();
  return std::make_unique<TUnitFamilies>();
}

} // namespace

TUnitController::TUnitController() : FUnitFamilies(RegisterUnitsAndBuildFamilies()) {}

TUnitController::~TUnitController() {
  // A listener may remove itself while it is told; each one registered now is told once.
  const std::vector<TFreeNotifyEvent> listeners = FUnitHandlerFreeEventList;
  for (const TFreeNotifyEvent& listener : listeners)
    listener(*this);
  FUnitFamilies.reset();
  UnregisterStandardUnits();
}

void TUnitController::AddUnitHandlerFreeNotification(TFreeNotifyEvent OnNotify) {
  FUnitHandlerFreeEventList.push_back(OnNotify);
}

void TUnitController::DeleteUnitHandlerFreeNotification(TFreeNotifyEvent OnNotify) {
  const auto hit = std::find(FUnitHandlerFreeEventList.begin(), FUnitHandlerFreeEventList.end(), OnNotify);
  if (hit != FUnitHandlerFreeEventList.end())
    FUnitHandlerFreeEventList.erase(hit);
}

} // namespace fp
