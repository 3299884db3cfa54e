#include "equations/CCheckValve.h"

namespace fp {

namespace {

// A check valve held open by liquid passes down to a thousandth of its catalogue minimum Kv.
constexpr double LiquidKvMinFraction = 1.0 / 1000.0;

} // namespace

TCheckValve::TCheckValve() { FFluidFlow = TFluidFlow::ffCompressible; }

std::unique_ptr<TFrostplannerComponent> TCheckValve::Create() const { return std::make_unique<TCheckValve>(); }

void TCheckValve::SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const {
  TBasicValve::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteBool(Section, std::string(Key) + "AllowPODisc", FAllowPODisc);
}

void TCheckValve::LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) {
  TBasicValve::LoadFromStorage(AStorage, Section, Key);
  FAllowPODisc = AStorage.ReadBool(Section, std::string(Key) + "AllowPODisc", false);
}

void TCheckValve::Assign(const TFrostplannerComponent& AComponent) {
  if (&AComponent == this)
    return;
  TBasicValve::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TCheckValve*>(&AComponent))
    FAllowPODisc = source->FAllowPODisc;
}

std::string TCheckValve::ClassName() const { return "TCheckValve"; }

double TCheckValve::GetDP_min() const { return FFluidFlow == TFluidFlow::ffIncompressible ? FDP_0 : FDP_min; }

double TCheckValve::GetKv_min() {
  return FFluidFlow == TFluidFlow::ffIncompressible ? FKv_min * LiquidKvMinFraction : FKv_min;
}

} // namespace fp
