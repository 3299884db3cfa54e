#pragma once
// The two-phase region of a blend of the multi-fluid model inside its glide: at temperatures
// across the glide and at vapour fractions from the bubble to the dew point the phase equilibrium
// gives the pressure and the blend's enthalpy, entropy and volume, which are expanded in Chebyshev
// series in temperature and vapour fraction. A two-phase state from pressure with enthalpy,
// entropy or volume, or from temperature with volume, is then found on the series instead of
// solving the equilibrium of the blend's liquid and vapour afresh. The series of a band of
// temperatures are worked out when a state first falls into it (a plant's evaporating and
// condensing temperatures occupy one band each), and serve every thread from then on.

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace frostprops {

class TBlendTwoPhase {
public:
  // What the series give at (T, beta), molar and without the blend's reference offsets: ln p, the
  // blend's enthalpy and entropy, its volume times the pressure (which changes far less with
  // temperature than the volume), and beta times the molar mass of the vapour (the mass of vapour
  // per mole of blend).
  enum TQuantity { kLnP, kH, kS, kPV, kVapourMass, kQuantities };
  using TValues = std::array<double, kQuantities>;
  // The quantities of the phase equilibrium at temperature T for each vapour fraction of betas
  // (rising from 0, the bubble point); false when there is no solution for one of them. Called
  // from whichever thread first needs a band, and for the same temperature always the same.
  using TColumn = std::function<bool(double T, const std::vector<double>& betas, std::vector<TValues>& values)>;

  // Bands over tLow..tHigh; a quantity is followed to a fixed fraction of its size on a piece,
  // or of its floor where that is larger (ln p, enthalpy and entropy pass zero).
  TBlendTwoPhase(const TColumn& column, double tLow, double tHigh, const TValues& floors);
  ~TBlendTwoPhase();
  TBlendTwoPhase(const TBlendTwoPhase&) = delete;
  TBlendTwoPhase& operator=(const TBlendTwoPhase&) = delete;

  // The state of the series where quantity a (kLnP; or, with a < 0, the temperature itself) has
  // aValue and quantity b (kH, kS or kPV) has bValue, by Newton's method from (tGuess,
  // betaGuess); false when it lies outside the series or outside the two-phase region. With kPV,
  // bValue is the volume itself.
  struct TPoint {
    double T = 0.0, Beta = 0.0;
    TValues Values{};
  };
  bool Find(int a, double aValue, int b, double bValue, double tGuess, double betaGuess, TPoint& point) const;

private:
  static constexpr int kTDegree = 12;
  static constexpr int kBetaDegree = 16;
  static constexpr int kRow = kTDegree + 2; // the coefficients of one degree in beta, padded to even
  // Coefficients of quantity q, degree i in temperature and j in beta, at
  // Coef[(q * (kBetaDegree + 1) + j) * kRow + i].
  struct TPiece {
    double TLow = 0.0, THigh = 0.0;
    std::vector<double> Coef;
  };
  // Pieces of the band by rising temperature; where the series could not reach their accuracy
  // (the lowest temperatures, close to the critical point) there are gaps.
  struct TBand {
    double TLow = 0.0, THigh = 0.0;
    std::once_flag Built;
    std::vector<TPiece> Pieces;
  };

  void Build(TBand& band) const;
  const TPiece* PieceOf(double T) const;
  // The values at (T, beta) of count quantities, and (when dT is given) their derivatives by T
  // and by beta.
  static void Evaluate(const TPiece& piece, double T, double beta, int count, const int* quantities, double* values,
                       double* dT, double* dBeta);

  TColumn FColumn;
  TValues FFloors;
  double FTLow = 0.0, FTHigh = 0.0;
  std::vector<std::unique_ptr<TBand>> FBands;
};

} // namespace frostprops
