#pragma once
// A strainer in a refrigerant line: a Kv valve that carries its mesh size for the selections.

#include <memory>
#include <string>
#include <string_view>

#include "equations/CBasicValve.h"

namespace fp {

class TFilter : public TBasicValve {
public:
  std::unique_ptr<TFrostplannerComponent> Create() const override;
  // The basic-valve keys, then Key + "Mesh" (0 when absent).
  void SaveToStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) const override;
  void LoadFromStorage(TDataStorage& AStorage, std::string_view Section, std::string_view Key) override;
  // The basic-valve part and, from another filter, the mesh.
  void Assign(const TFrostplannerComponent& AComponent) override;
  std::string ClassName() const override;

  // Mesh size, a catalogue value.
  double Mesh() const { return FMesh; }
  void SetMesh(double Value) { FMesh = Value; }

private:
  double FMesh = 0.0;
};

} // namespace fp
