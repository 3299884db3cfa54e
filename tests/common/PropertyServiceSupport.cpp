// The process-wide property service of the tests (declared in TestSupport.h), in a file of its own
// so that test programs that never use it do not link the property service.

#include <stdexcept>
#include <string>

#include "common/TestSupport.h"
#include "properties/CAserepEquations.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"

namespace fp::test {

void UseProgramFolderPropertyService() {
  BuiltFile(AserepLibraryFileName);
  SetProgramFolder(ProgramFolder().string());
  const std::string fluids = IncludeTrailingPathDelimiter(ProgramFolder().string()) + AserepFluidFolderName;
  const auto ready = [&fluids](TRefrigWrapperList& Service) {
    return Service.Count() == 0 && Service.GetRefrigerantEquationSet() == TRefrigerantEquationSet::resASEREP &&
           Service.AserepEquations().Loaded() && Service.AserepEquations().FluidPath() == fluids;
  };
  if (ready(GetRefrigWrapperList()))
    return;
  FreeRefrigWrapperList();
  if (!ready(GetRefrigWrapperList()))
    throw std::runtime_error("the property library of " + ProgramFolder().string() + " does not load");
}

} // namespace fp::test
