#pragma once
// A check (non-return) valve. It needs a differential pressure to open and to stay stably open;
// in liquid it is held open by far less, so for liquid its minimum differential pressure is its
// opening differential pressure DP_0 and its minimum Kv a thousandth of the catalogue's.

#include <memory>
#include <string>
#include <string_view>

#include "equations/CBasicValve.h"

namespace fp {

class TCheckValve : public TBasicValve {
public:
  // Rated for vapour unless the line says otherwise.
  TCheckValve();

  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The basic-valve keys, then Key + "AllowPODisc" (false when absent).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  // DP_0 for liquid (ffIncompressible), else DP_min.
  double GetDP_min() const override;
  // Kv_min / 1000 for liquid, else Kv_min.
  double GetKv_min() override;

  // The catalogue allows partly open operation in a discharge line; the selections' business.
  bool AllowPODisc() const { return FAllowPODisc; }
  void SetAllowPODisc(bool Value) { FAllowPODisc = Value; }

private:
  bool FAllowPODisc = false;
};

} // namespace fp
