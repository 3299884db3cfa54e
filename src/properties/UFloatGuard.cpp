#include "properties/UFloatGuard.h"

namespace fp {

// Every property query passes one of these guards, so they must cost little. On x86-64 the
// flags of double arithmetic live in the SSE control register, those of x87 code (long double,
// a few library routines) in the x87 status word. The portable routines of <cfenv> rewrite the
// whole x87 environment to change a flag, which costs more than most property calculations;
// here the x87 flags are only ever cleared (a cheap instruction) and the saved flags are put
// back into the SSE register. Seen through <cfenv>, which reports the flags of both units
// together, the result is the same.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {

constexpr unsigned FlagBits = 0x3F; // invalid, denormal, divide by zero, overflow, underflow, inexact

unsigned ReadSse() {
  unsigned csr = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(csr) : : "memory");
  return csr;
}

void WriteSse(unsigned Csr) { __asm__ volatile("ldmxcsr %0" : : "m"(Csr) : "memory"); }

unsigned ReadX87() {
  unsigned short status = 0;
  __asm__ volatile("fnstsw %0" : "=m"(status) : : "memory");
  return status;
}

void ClearX87() { __asm__ volatile("fnclex" : : : "memory"); }

unsigned RaisedFlags() { return (ReadSse() | ReadX87()) & FlagBits; }

// Clears the flags of both units and answers those that were raised.
unsigned TakeFlags() {
  const unsigned x87 = ReadX87() & FlagBits;
  if (x87 != 0)
    ClearX87();
  const unsigned csr = ReadSse();
  if ((csr & FlagBits) != 0)
    WriteSse(csr & ~FlagBits);
  return (csr | x87) & FlagBits;
}

// Leaves exactly the Saved flags raised.
void RestoreFlags(unsigned Saved) {
  if ((ReadX87() & FlagBits) != 0)
    ClearX87();
  const unsigned csr = ReadSse();
  if ((csr & FlagBits) != Saved)
    WriteSse((csr & ~FlagBits) | Saved);
}

} // namespace

TFloatGuard::TFloatGuard() { FSaved = static_cast<std::fexcept_t>(TakeFlags()); }

TFloatGuard::~TFloatGuard() { RestoreFlags(FSaved); }

bool TFloatGuard::Faulted() const { return (RaisedFlags() & ArithmeticFaults) != 0; }

void TFloatGuard::Reset() { TakeFlags(); }

TFloatFlagsScope::TFloatFlagsScope() { FSaved = static_cast<std::fexcept_t>(RaisedFlags()); }

TFloatFlagsScope::~TFloatFlagsScope() { RestoreFlags(FSaved); }

#else

TFloatGuard::TFloatGuard() {
  std::fegetexceptflag(&FSaved, FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
}

TFloatGuard::~TFloatGuard() { std::fesetexceptflag(&FSaved, FE_ALL_EXCEPT); }

bool TFloatGuard::Faulted() const { return std::fetestexcept(ArithmeticFaults) != 0; }

void TFloatGuard::Reset() { std::feclearexcept(FE_ALL_EXCEPT); }

TFloatFlagsScope::TFloatFlagsScope() { std::fegetexceptflag(&FSaved, FE_ALL_EXCEPT); }

TFloatFlagsScope::~TFloatFlagsScope() { std::fesetexceptflag(&FSaved, FE_ALL_EXCEPT); }

#endif

bool TFloatGuard::Faulted(std::initializer_list<double> results) const {
  if (Faulted())
    return true;
  for (double value : results)
    if (!std::isfinite(value))
      return true;
  return false;
}

} // namespace fp
