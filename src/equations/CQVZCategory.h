#pragma once
// One module category of a valve-station position (control valve, solenoid valve, filter,
// blind cover ...): the selection it stands for, the heading the screens show, the function
// codes a catalogue module must offer to belong to it, and the modules that qualify for the
// current house and position.

#include <vector>

#include "equations/CQVZHouseAndModule.h"
#include "model/UComponentFunction.h"

namespace fp {

class TQVZCategory {
public:
  // The category's selection type, heading and function codes; no modules yet.
  explicit TQVZCategory(TQVZModuleCategory ACategory);

  TQVZModuleCategory Category() const { return FCategory; }
  TACComponentSelectionType CompSelType() const { return FCompSelType; }
  // The qualifying modules, owned by the catalogue.
  TQVZDBModuleList& Modules() { return FModules; }
  const TQVZDBModuleList& Modules() const { return FModules; }
  // The name of the category's main component function.
  const std::string& CategoryHeader() const { return FCategoryHeader; }
  // A module belongs to the category when its product offers one of these function codes.
  const std::vector<int>& SupportsFuncArray() const { return FSupportsFuncArray; }

private:
  TACComponentSelectionType FCompSelType;
  TQVZModuleCategory FCategory;
  TQVZDBModuleList FModules{false};
  std::string FCategoryHeader;
  std::vector<int> FSupportsFuncArray;
};

} // namespace fp
