#pragma once
// The refrigerant property library libfrostprops.so: thermodynamic properties of the refrigerants
// from published Helmholtz-energy equations of state, and their viscosity, thermal conductivity and
// surface tension from published correlations, one fluid file "<name>.ref" per refrigerant in the
// folder given to ILK_Set_Fluids.
//
// Every entry point takes the refrigerant name (the fluid file's name without ".ref", compared
// without regard to case) first, doubles in by value and results through pointers, and returns 0
// on success or one of the non-zero codes below. Units are SI: K, Pa, m3/kg, J/kg, J/(kg K), m/s,
// Pa s, W/(m K), N/m; the molar mass is in kg/mol. Viscosity and conductivity are those of the
// stable single phase at (T, p) or (T, v), of the saturated liquid (bubble side) for the _L entry
// points; a two-phase state has none. On failure every result is set to -1e301, never to a NaN.
// Text buffers (folder and revision texts) hold 256 characters including the terminating zero.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define FROSTPROPS_API __attribute__((visibility("default")))
#else
#define FROSTPROPS_API
#endif

// Result codes.
enum {
  ILK_OK = 0,
  ILK_ERR_UNKNOWN_FLUID = 1,  // no readable fluid file of that name in the fluid folder
  ILK_ERR_RANGE = 2,          // the state lies outside the range of the equation
  ILK_ERR_NO_CONVERGENCE = 3, // an iteration failed, or no stable root exists there
  ILK_ERR_TWO_PHASE = 4,      // the state is two-phase where a single phase is asked for
  ILK_ERR_NOT_AVAILABLE = 5,  // the fluid file has no model for this property
  ILK_ERR_ARGUMENT = 6,       // a missing pointer, an unusable name or folder
};

// Size of the text buffers the library reads and writes.
#define ILK_TEXT_SIZE 256

FROSTPROPS_API int16_t ILK_Set_Fluids(const char* folder);
FROSTPROPS_API int16_t ILK_Revision(const char* name, char* text);
FROSTPROPS_API int16_t ILK_Molmas(const char* name, double* molarMass);
FROSTPROPS_API int16_t ILK_tfreez(const char* name, double* tFreeze);
FROSTPROPS_API int16_t ILK_tc(const char* name, double* tc);
FROSTPROPS_API int16_t ILK_pc(const char* name, double* pc);
FROSTPROPS_API int16_t ILK_vc(const char* name, double* vc);
FROSTPROPS_API int16_t ILK_p_B(const char* name, double t, double* p);
FROSTPROPS_API int16_t ILK_p_D(const char* name, double t, double* p);
FROSTPROPS_API int16_t ILK_t_B(const char* name, double p, double* t);
FROSTPROPS_API int16_t ILK_t_D(const char* name, double p, double* t);
FROSTPROPS_API int16_t ILK_V_L(const char* name, double t, double* v);
FROSTPROPS_API int16_t ILK_V_V(const char* name, double t, double p, double* v);
FROSTPROPS_API int16_t ILK_h_L(const char* name, double t, double* h);
FROSTPROPS_API int16_t ILK_s_L(const char* name, double t, double* s);
FROSTPROPS_API int16_t ILK_h_V(const char* name, double t, double p, double* h);
FROSTPROPS_API int16_t ILK_s_V(const char* name, double t, double p, double* s);
FROSTPROPS_API int16_t ILK_cv(const char* name, double t, double p, double* cv);
FROSTPROPS_API int16_t ILK_cp(const char* name, double t, double p, double* cp);
FROSTPROPS_API int16_t ILK_Kappa(const char* name, double t, double p, double* kappa);
FROSTPROPS_API int16_t ILK_VS(const char* name, double t, double p, double* w);
FROSTPROPS_API int16_t ILK_F_Entha(const char* name, double p, double h, double* t);
FROSTPROPS_API int16_t ILK_F_Entro(const char* name, double p, double s, double* t);
FROSTPROPS_API int16_t ILK_Visc_V(const char* name, double t, double p, double* eta);
FROSTPROPS_API int16_t ILK_Visc_L(const char* name, double t, double* eta);
FROSTPROPS_API int16_t ILK_h_V_v(const char* name, double t, double v, double* h);
FROSTPROPS_API int16_t ILK_s_V_v(const char* name, double t, double v, double* s);
FROSTPROPS_API int16_t ILK_cv_v(const char* name, double t, double v, double* cv);
FROSTPROPS_API int16_t ILK_cp_v(const char* name, double t, double v, double* cp);
FROSTPROPS_API int16_t ILK_Kappa_v(const char* name, double t, double v, double* kappa);
FROSTPROPS_API int16_t ILK_Get_Mixture(const char* name, double* composition);
FROSTPROPS_API int16_t ILK_Mixture(const char* name, char* newName, double* composition);
FROSTPROPS_API int16_t ILK_p_V_v(const char* name, double t, double v, double* p);
FROSTPROPS_API int16_t ILK_T_V_v(const char* name, double p, double v, double* t);
FROSTPROPS_API int16_t ILK_cp_L(const char* name, double t, double* cp);
FROSTPROPS_API int16_t ILK_lambda_L(const char* name, double t, double* lambda);
FROSTPROPS_API int16_t ILK_lambda_V(const char* name, double t, double p, double* lambda);
FROSTPROPS_API int16_t ILK_sigma_L(const char* name, double t, double* sigma);
FROSTPROPS_API int16_t ILK_Visc_V_v(const char* name, double t, double v, double* eta);
FROSTPROPS_API int16_t ILK_VS_V_v(const char* name, double t, double v, double* w);
FROSTPROPS_API int16_t ILK_lambda_V_v(const char* name, double t, double v, double* lambda);
FROSTPROPS_API int16_t ILK_Tvph(const char* name, double p, double h, double* t, double* v);
FROSTPROPS_API int16_t ILK_Tvps(const char* name, double p, double s, double* t, double* v);
FROSTPROPS_API int16_t ILK_RefVersion(char* text);

#ifdef __cplusplus
}
#endif
