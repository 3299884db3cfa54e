#pragma once
// Carbon dioxide as the property library of the program folder computes it: the reference
// equation of state (Span and Wagner) and the reference transport correlations, against which
// the program's own CO2 model is checked. The library is asked directly, not through the adapter,
// which answers R744 with the model.

#include <memory>

namespace fp {
class TBoundLibrary;
}

namespace fp::test {

class TReferenceCarbonDioxide {
public:
  // Binds libfrostprops.so of the program folder and hands it the fluid folder beside it.
  TReferenceCarbonDioxide();
  ~TReferenceCarbonDioxide();
  TReferenceCarbonDioxide(const TReferenceCarbonDioxide&) = delete;
  TReferenceCarbonDioxide& operator=(const TReferenceCarbonDioxide&) = delete;

  // False when the program folder has no complete library (tests then skip).
  bool Available() const { return FLibrary != nullptr; }

  // The library's answers in SI units; -1e301 where it has none.
  double Volume(double T, double P) const;
  double Pressure(double T, double V) const;
  double DewTemperature(double P) const;
  double Viscosity(double T, double P) const;
  double Conductivity(double T, double P) const;
  // Of the saturated liquid at T.
  double LiquidViscosity(double T) const;
  double LiquidConductivity(double T) const;
  double LiquidCp(double T) const;

private:
  enum class TEntry : int;
  double Ask(TEntry Entry, double X) const;
  double Ask(TEntry Entry, double X, double Y) const;

  std::unique_ptr<TBoundLibrary> FLibrary;
};

} // namespace fp::test
