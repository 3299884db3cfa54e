#include "units/CUnitController.h"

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
  FUnitHandlerFreeEventList.Notify(*this);
  FUnitFamilies.reset();
  UnregisterStandardUnits();
}

void TUnitController::AddUnitHandlerFreeNotification(TFreeNotifyEvent OnNotify) {
  FUnitHandlerFreeEventList.Add(OnNotify);
}

void TUnitController::DeleteUnitHandlerFreeNotification(TFreeNotifyEvent OnNotify) {
  // Fields unbind mostly in the reverse order they bound (a closed project's screens go from the
  // last one down).
  FUnitHandlerFreeEventList.DeleteLatest(OnNotify);
}

} // namespace fp
