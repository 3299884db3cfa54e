#pragma once
// Helpers of the tests of the result displays: the standard converters in the international
// unit set (degrees Celsius, bar, kg/m³) for the length of a test, and line components whose
// inlet and outlet states a test sets directly.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CLineComponent.h"
#include "session/CStandardConverters.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/UViewUtilities.h"
#include "units/CUnitController.h"
#include "model/LineTestSupport.h"

namespace fp::test {

// The unit controller with the international unit set, and the standard converters over it.
class TInternationalConverters {
public:
  TInternationalConverters() {
    CreateStandardUnitSet(Units.UnitFamilies(), 1)->ApplyToFamiles(Units.UnitFamilies());
    CreateStandardConverters(Units);
  }
  ~TInternationalConverters() { ResetStandardConverters(); }
  TInternationalConverters(const TInternationalConverters&) = delete;
  TInternationalConverters& operator=(const TInternationalConverters&) = delete;

  TStandardConverters& operator*() const { return GetStandardConverters(); }

  TUnitController Units;
};

// Tests on real cycles, shown in the international units.
class TWithConvertedSystem : public TWithRefrigerationSystem {
protected:
  void SetUp() override {
    TWithRefrigerationSystem::SetUp();
    if (HasFatalFailure())
      return;
    Converters = std::make_unique<TInternationalConverters>();
  }
  void TearDown() override {
    Converters.reset();
    TWithRefrigerationSystem::TearDown();
  }
  TStandardConverters& C() { return **Converters; }

  std::unique_ptr<TInternationalConverters> Converters;
};

// A component of kind T whose states the test writes.
template <class T>
class TStated : public T {
public:
  // P in bar, T in K, H in J/kg, X the quality, Rho in kg/m³.
  void SetSide(int Side, double P, double Temperature, double H, double X, double Rho, double TDew, double TBub) {
    this->FP[Side] = P;
    this->FT[Side] = Temperature;
    this->FH[Side] = H;
    this->FX[Side] = X;
    this->FRho[Side] = Rho;
    this->FTDew[Side] = TDew;
    this->FTBub[Side] = TBub;
  }
  void SetValveResult(bool Choked, TValveState State) {
    this->FChoked = Choked;
    this->FValveState = State;
  }
  void SetMaxCapacity(double Value) { this->FMaxCapacity = Value; }
};

// The column (in characters) of the first Separator of a line; npos when it has none.
inline std::size_t CharacterColumn(const std::string& Line, std::string_view Separator) {
  const std::size_t at = Line.find(Separator);
  return at == std::string::npos ? at : CharacterCount(std::string_view(Line).substr(0, at));
}

// The columns of the "=" of every line that has one; all equal when the block is aligned.
inline std::vector<std::size_t> EqualsColumns(const std::vector<std::string>& Lines) {
  std::vector<std::size_t> columns;
  for (const std::string& line : Lines)
    if (const std::size_t column = CharacterColumn(line, "="); column != std::string::npos)
      columns.push_back(column);
  return columns;
}

} // namespace fp::test
