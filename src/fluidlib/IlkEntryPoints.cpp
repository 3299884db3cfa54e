// The library's C entry points: each finds the fluid, runs one calculation and hands back its
// results, or an error code with every result set to the missing-value marker. No exception and no
// NaN leaves the library.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "CFluid.h"
#include "CFluidRegistry.h"
#include "frostprops.h"

using frostprops::TFluid;
using frostprops::TFluidRegistry;
using frostprops::TState;

namespace {

// The marker is a finite number, so the isfinite test in Run does not catch it. A calculation that
// returns ILK_OK must have set its result.
constexpr double kUndefined = -1e301;
constexpr const char* kVersion =
    "frostprops 1.1 (Helmholtz-energy equations of state, transport correlations, fluid file format 1)";

// Runs f(fluid, result) for the named fluid; the result only reaches the caller when all is well.
template <class F>
int16_t Run(const char* name, double* out, F&& f) {
  // The pointer is checked first, because the marker is written through it before the lookup.
  // Every later way out, an exception included, then leaves the marker in place unless the
  // calculation succeeds.
  if (out == nullptr)
    return ILK_ERR_ARGUMENT;
  *out = kUndefined;
  try {
    int rc = ILK_OK;
    const TFluid* fluid = TFluidRegistry::Instance().Find(name, rc);
    if (fluid == nullptr)
      return static_cast<int16_t>(rc);
    // The calculation writes to a local, so a half-finished or non-finite number never reaches the
    // caller.
    double value = kUndefined;
    rc = f(*fluid, value);
    // Only a result reported as good is tested; an error code from the calculation keeps its own
    // meaning. A volume taken as 1 / Rho at zero density, for instance, is infinite and ends as
    // ILK_ERR_NO_CONVERGENCE.
    if (rc == ILK_OK && !std::isfinite(value))
      rc = ILK_ERR_NO_CONVERGENCE;
    if (rc == ILK_OK)
      *out = value;
    return static_cast<int16_t>(rc);
  } catch (const std::exception&) {
    // C callers cannot catch a C++ exception, so it is turned into an error code here.
    return ILK_ERR_NO_CONVERGENCE;
  }
}

// Properties of a single-phase state; two-phase states have no heat capacity or speed of sound.
double Kappa(const TState& s) { return s.Rho * s.W * s.W / s.P; }

// The state of the last (T, p) and of the last (T, v) question on this thread: the program asks the
// volume, enthalpy, heat capacities, speed of sound and transport properties of one state one
// after the other. A fluid lives as long as the library, so that its address names it for good.
struct TLastState {
  // Null until the first question, so an empty entry cannot match a fluid.
  const TFluid* Fluid = nullptr;
  double First = 0.0, Second = 0.0;
  int Rc = ILK_OK;
  TState State;
};

// Inputs are compared exactly, without a tolerance, so a slightly different temperature is a new
// state. Failures are remembered too, and asking again returns the same code without a second
// calculation. A NaN input equals nothing and is worked out each time.
template <class F>
int Remembered(TLastState& last, const TFluid& f, double first, double second, TState& s, F&& compute) {
  if (last.Fluid == &f && last.First == first && last.Second == second) {
    s = last.State;
    return last.Rc;
  }
  const int rc = compute(s);
  // Stored only after compute has returned: if it throws, the previous entry stays whole and still
  // matches its own inputs.
  last = {&f, first, second, rc, s};
  return rc;
}

// The remembered state sits in this plain function and not in the RunTP template, which is
// instantiated anew for each lambda. All entry points asking by temperature and pressure therefore
// share one entry per thread, without a lock.
int StateTP(const TFluid& f, double t, double p, TState& s) {
  thread_local TLastState last;
  return Remembered(last, f, t, p, s, [&](TState& st) { return f.StateTP(t, p, st); });
}

// Has an entry of its own, so questions by (T, v) do not push out the state last found by (T, p).
int StateTV(const TFluid& f, double t, double v, TState& s) {
  thread_local TLastState last;
  return Remembered(last, f, t, v, s, [&](TState& st) { return f.StateTV(t, v, st); });
}

// get reads the state only after success. It may divide freely, as Run rejects a result that is
// not finite.
template <class G>
int16_t RunTP(const char* name, double t, double p, double* out, G&& get) {
  return Run(name, out, [&](const TFluid& f, double& r) {
    TState s;
    int rc = StateTP(f, t, p, s);
    if (rc == ILK_OK)
      r = get(s);
    return rc;
  });
}

template <class G>
int16_t RunTV(const char* name, double t, double v, double* out, bool singlePhaseOnly, G&& get) {
  return Run(name, out, [&](const TFluid& f, double& r) {
    TState s;
    int rc = StateTV(f, t, v, s);
    // The phase test has to come before get, so that a property without meaning in a two-phase
    // state is answered with ILK_ERR_TWO_PHASE and not with a number.
    if (rc == ILK_OK && singlePhaseOnly && s.TwoPhase)
      rc = ILK_ERR_TWO_PHASE;
    if (rc == ILK_OK)
      r = get(s);
    return rc;
  });
}

// The saturated liquid; heat capacities only where asked for (blends answer the rest from their
// saturation expansions).
template <class G>
int16_t RunSatLiquid(const char* name, double t, double* out, bool heatCapacities, G&& get) {
  return Run(name, out, [&](const TFluid& f, double& r) {
    TState s;
    // A getter that reads a heat capacity needs the flag set to true, as ILK_cp_L does. This state
    // is not remembered between calls, unlike those from StateTP and StateTV.
    int rc = f.SatLiquid(t, s, heatCapacities);
    if (rc == ILK_OK)
      r = get(s);
    return rc;
  });
}

// Lets one template serve both properties; the choice is made only after the state has been found.
enum class TTransportProperty { Viscosity, Conductivity };

// A transport property of the state that state(fluid, s) finds; a two-phase state has none.
template <class S>
int16_t RunTransport(const char* name, double* out, TTransportProperty property, S&& state) {
  return Run(name, out, [&](const TFluid& f, double& r) {
    TState s;
    int rc = state(f, s);
    // The property call writes straight into the result and its code replaces that of the state,
    // so the caller sees the error of whichever step failed.
    if (rc == ILK_OK)
      rc = property == TTransportProperty::Viscosity ? f.Viscosity(s, r) : f.Conductivity(s, r);
    return rc;
  });
}

// Properties the library does not offer (composing mixtures): the fluid must exist, and the answer
// is an error rather than a made-up number.
int16_t NotAvailable(const char* name, double* out) {
  // The lookup in Run comes first, so an unknown name gives the lookup's error code and only a
  // known fluid gives ILK_ERR_NOT_AVAILABLE.
  return Run(name, out, [](const TFluid&, double&) { return static_cast<int>(ILK_ERR_NOT_AVAILABLE); });
}

// Returns temperature and volume from one flash, and keeps them together: both are set or both
// hold the marker. Run looks after t, while v is handled here.
int16_t TwoResults(const char* name, double p, double x, bool entropy, double* t, double* v) {
  if (t == nullptr || v == nullptr)
    return ILK_ERR_ARGUMENT;
  *v = kUndefined;
  // Declared outside the lambda so that the density is still at hand after Run has returned.
  TState state;
  int16_t rc = Run(name, t, [&](const TFluid& f, double& r) {
    int e = entropy ? f.FlashPS(p, x, state) : f.FlashPH(p, x, state);
    if (e == ILK_OK)
      r = state.T;
    return e;
  });
  if (rc == ILK_OK) {
    // Run has checked only the temperature. If the volume turns out not finite, the temperature
    // already handed out is taken back as well.
    double vol = 1.0 / state.Rho;
    if (std::isfinite(vol))
      *v = vol;
    else {
      *t = kUndefined;
      rc = ILK_ERR_NO_CONVERGENCE;
    }
  }
  return rc;
}

// The target must hold ILK_TEXT_SIZE characters. Longer text is cut and still ends in a zero, and
// the "%s" format keeps percent signs in the text from being read as conversions.
void CopyText(char* target, const char* text) {
  std::snprintf(target, ILK_TEXT_SIZE, "%s", text);
}

} // namespace

extern "C" {

// Does not go through Run, having neither a fluid nor a numeric result, and so needs its own
// barrier against exceptions.
int16_t ILK_Set_Fluids(const char* folder) {
  try {
    return static_cast<int16_t>(TFluidRegistry::Instance().SetFolder(folder));
  } catch (const std::exception&) {
    return ILK_ERR_ARGUMENT;
  }
}

int16_t ILK_Revision(const char* name, char* text) {
  if (text == nullptr)
    return ILK_ERR_ARGUMENT;
  // Run insists on a numeric output. The text travels through the captured string instead, which
  // is built inside Run's try block.
  double dummy = 0.0;
  std::string revision;
  int16_t rc = Run(name, &dummy, [&](const TFluid& f, double& r) {
    revision = f.Name() + ": " + f.EquationSource() + "; " + kVersion;
    r = 0.0;
    return static_cast<int>(ILK_OK);
  });
  // On failure the caller gets an empty string, so the buffer is terminated in either case.
  CopyText(text, rc == ILK_OK ? revision.c_str() : "");
  return rc;
}

int16_t ILK_RefVersion(char* text) {
  if (text == nullptr)
    return ILK_ERR_ARGUMENT;
  CopyText(text, kVersion);
  return ILK_OK;
}

int16_t ILK_Molmas(const char* name, double* m) {
  return Run(name, m, [](const TFluid& f, double& r) { r = f.MolarMass(); return static_cast<int>(ILK_OK); });
}

int16_t ILK_tfreez(const char* name, double* t) {
  return Run(name, t, [](const TFluid& f, double& r) { r = f.TMin(); return static_cast<int>(ILK_OK); });
}

int16_t ILK_tc(const char* name, double* t) {
  return Run(name, t, [](const TFluid& f, double& r) { r = f.TCritical(); return static_cast<int>(ILK_OK); });
}

int16_t ILK_pc(const char* name, double* p) {
  return Run(name, p, [](const TFluid& f, double& r) { r = f.PCritical(); return static_cast<int>(ILK_OK); });
}

int16_t ILK_vc(const char* name, double* v) {
  return Run(name, v, [](const TFluid& f, double& r) { r = f.VCritical(); return static_cast<int>(ILK_OK); });
}

// For a zeotropic blend the bubble and dew pressures at one temperature differ, hence separate
// entry points for the two.
int16_t ILK_p_B(const char* name, double t, double* p) {
  return Run(name, p, [&](const TFluid& f, double& r) { return f.PBubble(t, r); });
}

int16_t ILK_p_D(const char* name, double t, double* p) {
  return Run(name, p, [&](const TFluid& f, double& r) { return f.PDew(t, r); });
}

int16_t ILK_t_B(const char* name, double p, double* t) {
  return Run(name, t, [&](const TFluid& f, double& r) { return f.TBubble(p, r); });
}

int16_t ILK_t_D(const char* name, double p, double* t) {
  return Run(name, t, [&](const TFluid& f, double& r) { return f.TDew(p, r); });
}

int16_t ILK_V_L(const char* name, double t, double* v) {
  return RunSatLiquid(name, t, v, false, [](const TState& s) { return 1.0 / s.Rho; });
}

int16_t ILK_h_L(const char* name, double t, double* h) {
  return RunSatLiquid(name, t, h, false, [](const TState& s) { return s.H; });
}

int16_t ILK_s_L(const char* name, double t, double* s) {
  return RunSatLiquid(name, t, s, false, [](const TState& st) { return st.S; });
}

// The one saturated-liquid question that asks for heat capacities.
int16_t ILK_cp_L(const char* name, double t, double* cp) {
  return RunSatLiquid(name, t, cp, true, [](const TState& s) { return s.Cp; });
}

int16_t ILK_V_V(const char* name, double t, double p, double* v) {
  return RunTP(name, t, p, v, [](const TState& s) { return 1.0 / s.Rho; });
}

int16_t ILK_h_V(const char* name, double t, double p, double* h) {
  return RunTP(name, t, p, h, [](const TState& s) { return s.H; });
}

int16_t ILK_s_V(const char* name, double t, double p, double* s) {
  return RunTP(name, t, p, s, [](const TState& st) { return st.S; });
}

int16_t ILK_cv(const char* name, double t, double p, double* cv) {
  return RunTP(name, t, p, cv, [](const TState& s) { return s.Cv; });
}

int16_t ILK_cp(const char* name, double t, double p, double* cp) {
  return RunTP(name, t, p, cp, [](const TState& s) { return s.Cp; });
}

// Kappa is Rho W^2 / P: a density of 1.2, a speed of sound of 340 and a pressure of 100000 give
// about 1.39. It equals cp / cv only for an ideal gas.
int16_t ILK_Kappa(const char* name, double t, double p, double* kappa) {
  return RunTP(name, t, p, kappa, [](const TState& s) { return Kappa(s); });
}

int16_t ILK_VS(const char* name, double t, double p, double* w) {
  return RunTP(name, t, p, w, [](const TState& s) { return s.W; });
}

// The temperature is copied whether or not the flash succeeded; Run passes it on only with ILK_OK.
int16_t ILK_F_Entha(const char* name, double p, double h, double* t) {
  return Run(name, t, [&](const TFluid& f, double& r) {
    TState s;
    int rc = f.FlashPH(p, h, s);
    r = s.T;
    return rc;
  });
}

int16_t ILK_F_Entro(const char* name, double p, double s, double* t) {
  return Run(name, t, [&](const TFluid& f, double& r) {
    TState st;
    int rc = f.FlashPS(p, s, st);
    r = st.T;
    return rc;
  });
}

// Use this where the volume is wanted too: it comes from the same flash as the temperature.
int16_t ILK_Tvph(const char* name, double p, double h, double* t, double* v) {
  return TwoResults(name, p, h, false, t, v);
}

int16_t ILK_Tvps(const char* name, double p, double s, double* t, double* v) {
  return TwoResults(name, p, s, true, t, v);
}

// Enthalpy, entropy and pressure also have a meaning for a mixture of liquid and vapour, so these
// three questions accept two-phase states.
int16_t ILK_h_V_v(const char* name, double t, double v, double* h) {
  return RunTV(name, t, v, h, false, [](const TState& s) { return s.H; });
}

int16_t ILK_s_V_v(const char* name, double t, double v, double* s) {
  return RunTV(name, t, v, s, false, [](const TState& st) { return st.S; });
}

int16_t ILK_p_V_v(const char* name, double t, double v, double* p) {
  return RunTV(name, t, v, p, false, [](const TState& s) { return s.P; });
}

// From here on the questions by (T, v) for heat capacities, kappa and speed of sound pass true and
// refuse two-phase states.
int16_t ILK_cv_v(const char* name, double t, double v, double* cv) {
  return RunTV(name, t, v, cv, true, [](const TState& s) { return s.Cv; });
}

int16_t ILK_cp_v(const char* name, double t, double v, double* cp) {
  return RunTV(name, t, v, cp, true, [](const TState& s) { return s.Cp; });
}

int16_t ILK_Kappa_v(const char* name, double t, double v, double* kappa) {
  return RunTV(name, t, v, kappa, true, [](const TState& s) { return Kappa(s); });
}

int16_t ILK_VS_V_v(const char* name, double t, double v, double* w) {
  return RunTV(name, t, v, w, true, [](const TState& s) { return s.W; });
}

// Solves for the state on each call; nothing is remembered for questions by pressure and volume.
int16_t ILK_T_V_v(const char* name, double p, double v, double* t) {
  return Run(name, t, [&](const TFluid& f, double& r) {
    TState s;
    int rc = f.StatePV(p, v, s);
    r = s.T;
    return rc;
  });
}

// Goes through StateTP, so asking for the viscosity right after the enthalpy at the same t and p
// reuses the state already found.
int16_t ILK_Visc_V(const char* name, double t, double p, double* eta) {
  return RunTransport(name, eta, TTransportProperty::Viscosity,
                      [&](const TFluid& f, TState& s) { return StateTP(f, t, p, s); });
}

// The saturated liquid's transport properties need its temperature and density only.
int16_t ILK_Visc_L(const char* name, double t, double* eta) {
  return Run(name, eta, [&](const TFluid& f, double& r) { return f.LiquidViscosity(t, r); });
}

// Shares its remembered state with the other questions by temperature and volume, such as
// ILK_h_V_v.
int16_t ILK_Visc_V_v(const char* name, double t, double v, double* eta) {
  return RunTransport(name, eta, TTransportProperty::Viscosity,
                      [&](const TFluid& f, TState& s) { return StateTV(f, t, v, s); });
}

int16_t ILK_lambda_L(const char* name, double t, double* lambda) {
  return Run(name, lambda, [&](const TFluid& f, double& r) { return f.LiquidConductivity(t, r); });
}

int16_t ILK_lambda_V(const char* name, double t, double p, double* lambda) {
  return RunTransport(name, lambda, TTransportProperty::Conductivity,
                      [&](const TFluid& f, TState& s) { return StateTP(f, t, p, s); });
}

int16_t ILK_lambda_V_v(const char* name, double t, double v, double* lambda) {
  return RunTransport(name, lambda, TTransportProperty::Conductivity,
                      [&](const TFluid& f, TState& s) { return StateTV(f, t, v, s); });
}

int16_t ILK_sigma_L(const char* name, double t, double* sigma) {
  return Run(name, sigma, [&](const TFluid& f, double& r) { return f.SurfaceTension(t, r); });
}

// Blends are offered by name through their own fluid files; composing mixtures is not offered yet.
int16_t ILK_Get_Mixture(const char* name, double* composition) {
  if (composition == nullptr)
    return ILK_ERR_ARGUMENT;
  // Takes the marker that Run writes; the composition array is left as the caller passed it.
  double dummy = 0.0;
  return NotAvailable(name, &dummy);
}

int16_t ILK_Mixture(const char* name, char* newName, double* composition) {
  if (newName == nullptr || composition == nullptr)
    return ILK_ERR_ARGUMENT;
  // No lookup takes place here, so the answer is the same for a known and an unknown name, and
  // both outputs stay unwritten.
  return ILK_ERR_NOT_AVAILABLE;
}

} // extern "C"
