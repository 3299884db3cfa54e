#include "equations/ULineComponentClasses.h"

#include "equations/C3OrificeExpansionValve.h"
#include "equations/CBasicValve.h"
#include "equations/CCheckValve.h"
#include "equations/CConstantPressureValve.h"
#include "equations/CControlValve.h"
#include "equations/CDirectOperatedControlValve.h"
#include "equations/CEjector.h"
#include "equations/CExpansionValve.h"
#include "equations/CFilter.h"
#include "equations/CFilterBurnout.h"
#include "equations/CFilterDrier.h"
#include "equations/CFixedDPComponent.h"
#include "equations/CKnownDPControlValve.h"
#include "equations/CNQValve.h"
#include "equations/CQVZValve.h"
#include "equations/CSightGlass.h"
#include "equations/CSolenoidValve.h"
#include "equations/CStopValve.h"
#include "equations/CTXV.h"
#include "equations/CWKBControlValve.h"
#include "model/CLine.h"

namespace fp {

void RegisterEquationLineComponentClasses() {
  RegisterLineComponentClass<TFilterDrier>();
  RegisterLineComponentClass<TFixedDPComponent>();
  RegisterLineComponentClass<TBasicValve>();
  RegisterLineComponentClass<TCheckValve>();
  RegisterLineComponentClass<TStopValve>();
  RegisterLineComponentClass<TSightGlass>();
  RegisterLineComponentClass<TNQValve>();
  RegisterLineComponentClass<TFilter>();
  RegisterLineComponentClass<TExpansionValve>();
  RegisterLineComponentClass<TTXV>();
  RegisterLineComponentClass<T3OrificeExpansionValve>();
  RegisterLineComponentClass<TFloatExpansionValve>();
  RegisterLineComponentClass<TSolenoidValve>();
  RegisterLineComponentClass<TControlValve>();
  RegisterLineComponentClass<TDirectOperatedControlValve>();
  RegisterLineComponentClass<TWKBControlValve>();
  RegisterLineComponentClass<TKnownDPControlValve>();
  RegisterLineComponentClass<THotGasBypassValve>();
  RegisterLineComponentClass<TConstantPressureValve>();
  RegisterLineComponentClass<TQVZValve>();
  RegisterLineComponentClass<TFilterBurnout>();
  RegisterLineComponentClass<TMultiEjector>();
}

} // namespace fp
