#include "equations/ULineComponentClasses.h"

#include "equations/CBasicValve.h"
#include "equations/CEjector.h"
#include "equations/CFilter.h"
#include "equations/CFilterBurnout.h"
#include "equations/CFilterDrier.h"
#include "equations/CFixedDPComponent.h"
#include "equations/CNQValve.h"
#include "equations/CSightGlass.h"
#include "model/CLine.h"

namespace fp {

void RegisterEquationLineComponentClasses() {
  RegisterLineComponentClass<TFilterDrier>();
  RegisterLineComponentClass<TFixedDPComponent>();
  RegisterLineComponentClass<TBasicValve>();
  RegisterLineComponentClass<TSightGlass>();
  RegisterLineComponentClass<TNQValve>();
  RegisterLineComponentClass<TFilter>();
  RegisterLineComponentClass<TFilterBurnout>();
  RegisterLineComponentClass<TMultiEjector>();
}

} // namespace fp
