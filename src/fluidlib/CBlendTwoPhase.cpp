#include "CBlendTwoPhase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "UChebyshev.h"

namespace frostprops {

namespace {

// Bands at most this wide (K) are worked out at a time; their pieces are halved down to
// kMinTwoPhasePieceWidth until the last coefficients of every quantity in either direction fall below
// kTolerance times its size on the piece.
constexpr double kMaxBandWidth = 40.0;
constexpr double kMinTwoPhasePieceWidth = 5.0;
constexpr double kTolerance = 1e-10;
// Newton's method on the series: steps, and the (relative) step below which the state counts as
// found.
constexpr int kMaxSteps = 40;
constexpr double kSettled = 1e-12;
constexpr double kMaxTStep = 10.0; // K
// How far outside the two-phase region (in vapour fraction) a found state may lie and still be
// taken for its edge.
constexpr double kEdge = 1e-9;

// Two doubles side by side (the compiler's vector extension), for sums that go in pairs.
using TTwo = double __attribute__((vector_size(16)));

// Chebyshev polynomials T_k(x), k = 0..n, and their derivatives k U_{k-1}(x).
void Polynomials(double x, int n, double* t, double* dt) {
  t[0] = 1.0;
  t[1] = x;
  double u0 = 1.0, u1 = 2.0 * x; // U_0, U_1
  if (dt != nullptr) {
    dt[0] = 0.0;
    dt[1] = 1.0;
  }
  for (int k = 2; k <= n; ++k) {
    t[k] = 2.0 * x * t[k - 1] - t[k - 2];
    if (dt != nullptr) {
      dt[k] = k * u1;
      const double u2 = 2.0 * x * u1 - u0;
      u0 = u1;
      u1 = u2;
    }
  }
}

} // namespace

TBlendTwoPhase::TBlendTwoPhase(const TColumn& column, double tLow, double tHigh, const TValues& floors)
    : FColumn(column), FFloors(floors), FTLow(tLow), FTHigh(tHigh) {
  const int bands = std::max(1, static_cast<int>(std::ceil((tHigh - tLow) / kMaxBandWidth)));
  for (int k = 0; k < bands; ++k) {
    auto band = std::make_unique<TBand>();
    band->TLow = tLow + (tHigh - tLow) * k / bands;
    band->THigh = k + 1 == bands ? tHigh : tLow + (tHigh - tLow) * (k + 1) / bands;
    FBands.push_back(std::move(band));
  }
}

TBlendTwoPhase::~TBlendTwoPhase() = default;

void TBlendTwoPhase::Build(TBand& band) const {
  constexpr int nT = kTDegree, nB = kBetaDegree;
  // The vapour fractions of a column, rising from the bubble point: column value k belongs to the
  // Chebyshev node nB - k of the interval [0, 1].
  std::vector<double> betas(nB + 1);
  for (int k = 0; k <= nB; ++k)
    betas[k] = 0.5 - 0.5 * ChebyshevNode(k, nB);
  betas.front() = 0.0;
  betas.back() = 1.0;
  std::map<double, std::vector<TValues>> columns; // by temperature: the ends of pieces recur
  auto columnAt = [&](double T) -> const std::vector<TValues>* {
    auto it = columns.find(T);
    if (it != columns.end())
      return &it->second;
    std::vector<TValues> values(nB + 1);
    if (!FColumn(T, betas, values))
      return nullptr;
    return &columns.emplace(T, std::move(values)).first->second;
  };
  const TChebyshevTransform transformT(nT), transformB(nB);
  // Fits [a, b], halving it where needed: pieces that cannot reach the accuracy (no solution at a
  // node, or halving no longer shrinks their last coefficients) are left out.
  auto fit = [&](auto&& self, double a, double b, double parentTail) -> void {
    std::vector<double> coef(static_cast<std::size_t>(kQuantities) * (nB + 1) * kRow, 0.0);
    auto c = [&](int q, int i, int j) -> double& { return coef[(q * (nB + 1) + j) * kRow + i]; };
    TValues scale = FFloors;
    std::vector<double> row(nB + 1), col(nT + 1);
    for (int i = 0; i <= nT; ++i) {
      const double T = i == 0 ? b : (i == nT ? a : 0.5 * (a + b) + 0.5 * (b - a) * ChebyshevNode(i, nT));
      const std::vector<TValues>* values = columnAt(T);
      if (values == nullptr)
        return;
      for (int q = 0; q < kQuantities; ++q) {
        for (int j = 0; j <= nB; ++j) {
          row[j] = (*values)[nB - j][q];
          scale[q] = std::max(scale[q], std::abs(row[j]));
        }
        const std::vector<double> r = transformB.Coefficients(row);
        for (int j = 0; j <= nB; ++j)
          c(q, i, j) = r[j];
      }
    }
    double tail = 0.0;
    for (int q = 0; q < kQuantities; ++q) {
      for (int j = 0; j <= nB; ++j) {
        for (int i = 0; i <= nT; ++i)
          col[i] = c(q, i, j);
        const std::vector<double> r = transformT.Coefficients(col);
        for (int i = 0; i <= nT; ++i)
          c(q, i, j) = r[i];
      }
      double last = 0.0;
      for (int j = 0; j <= nB; ++j)
        last = std::max({last, std::abs(c(q, nT, j)), std::abs(c(q, nT - 1, j))});
      for (int i = 0; i <= nT; ++i)
        last = std::max({last, std::abs(c(q, i, nB)), std::abs(c(q, i, nB - 1))});
      tail = std::max(tail, last / (kTolerance * scale[q]));
    }
    if (tail <= 1.0) {
      band.Pieces.push_back({a, b, std::move(coef)});
      return;
    }
    if (b - a <= kMinTwoPhasePieceWidth || (parentTail > 0.0 && tail > 0.5 * parentTail))
      return;
    const double mid = 0.5 * (a + b);
    self(self, a, mid, tail);
    self(self, mid, b, tail);
  };
  fit(fit, band.TLow, band.THigh, 0.0);
}

const TBlendTwoPhase::TPiece* TBlendTwoPhase::PieceOf(double T) const {
  if (!(T >= FTLow && T <= FTHigh))
    return nullptr;
  auto band = std::lower_bound(FBands.begin(), FBands.end(), T,
                               [](const std::unique_ptr<TBand>& b, double t) { return b->THigh < t; });
  if (band == FBands.end())
    return nullptr;
  TBand& b = **band;
  std::call_once(b.Built, [&] { Build(b); });
  for (const TPiece& piece : b.Pieces)
    if (T >= piece.TLow && T <= piece.THigh)
      return &piece;
  return nullptr;
}

void TBlendTwoPhase::Evaluate(const TPiece& piece, double T, double beta, int count, const int* quantities,
                              double* values, double* dT, double* dBeta) {
  constexpr int nT = kTDegree, nB = kBetaDegree;
  const double x = (2.0 * T - (piece.THigh + piece.TLow)) / (piece.THigh - piece.TLow);
  const double y = 2.0 * beta - 1.0;
  const bool slopes = dT != nullptr;
  double tx[kRow] = {}, dtx[kRow] = {}, ty[nB + 1], dty[nB + 1];
  Polynomials(x, nT, tx, slopes ? dtx : nullptr);
  Polynomials(y, nB, ty, slopes ? dty : nullptr);
  TTwo ty2[nB + 1], dty2[nB + 1];
  for (int j = 0; j <= nB; ++j) {
    ty2[j] = TTwo{ty[j], ty[j]};
    dty2[j] = slopes ? TTwo{dty[j], dty[j]} : TTwo{0.0, 0.0};
  }
  for (int k = 0; k < count; ++k) {
    // For two degrees in T at a time the sums over beta, then their part of the sum over T.
    const double* c = piece.Coef.data() + static_cast<std::size_t>(quantities[k]) * (nB + 1) * kRow;
    double value = 0.0, vx = 0.0, vy = 0.0;
    for (int i = 0; i < kRow; i += 2) {
      TTwo r = {0.0, 0.0}, ry = {0.0, 0.0};
      for (int j = 0; j <= nB; ++j) {
        TTwo cij;
        std::memcpy(&cij, c + j * kRow + i, sizeof cij);
        r += cij * ty2[j];
        ry += cij * dty2[j];
      }
      value += tx[i] * r[0] + tx[i + 1] * r[1];
      vx += dtx[i] * r[0] + dtx[i + 1] * r[1];
      vy += tx[i] * ry[0] + tx[i + 1] * ry[1];
    }
    values[k] = value;
    if (slopes) {
      dT[k] = vx * 2.0 / (piece.THigh - piece.TLow);
      dBeta[k] = vy * 2.0;
    }
  }
}

bool TBlendTwoPhase::Find(int a, double aValue, int b, double bValue, double tGuess, double betaGuess,
                          TPoint& point) const {
  double T = a < 0 ? aValue : std::clamp(tGuess, FTLow, FTHigh);
  double beta = std::clamp(betaGuess, 0.0, 1.0);
  // Condition b (and a) at (T, beta) with their derivatives; a volume is held as p v against the
  // series' p v.
  const int wanted[2] = {b, kLnP};
  const int count = a >= 0 || b == kPV ? 2 : 1;
  const TPiece* piece = nullptr;
  bool settled = false;
  double previous = 0.0; // the last full step (relative), or 0
  for (int step = 0; step < kMaxSteps && !settled; ++step) {
    piece = PieceOf(T);
    if (piece == nullptr)
      return false;
    double v[2], vT[2], vB[2];
    Evaluate(*piece, T, beta, count, wanted, v, vT, vB);
    double fb = v[0] - bValue, bT = vT[0], bB = vB[0];
    if (b == kPV) {
      const double pv = bValue * std::exp(v[1]);
      fb = v[0] - pv;
      bT -= pv * vT[1];
      bB -= pv * vB[1];
    }
    double dT = 0.0, dB = 0.0;
    if (a < 0) {
      dB = fb / bB;
    } else {
      const double fa = v[1] - aValue, aT = vT[1], aB = vB[1];
      const double det = aT * bB - aB * bT;
      dT = (fa * bB - fb * aB) / det;
      dB = (aT * fb - bT * fa) / det;
    }
    if (!std::isfinite(dT) || !std::isfinite(dB))
      return false;
    // Long steps are shortened; the series hold a little beyond the region, no further.
    const double scale = std::min({1.0, kMaxTStep / std::max(std::abs(dT), 1e-300), 0.5 / std::max(std::abs(dB), 1e-300)});
    if (a >= 0)
      T = std::clamp(T - scale * dT, FTLow, FTHigh);
    beta = std::clamp(beta - scale * dB, -0.5, 1.5);
    // Done when the step is negligible, or when the steps shrink quadratically and the next one
    // (step^3 / previous^2) would be.
    const double size = std::max(std::abs(dT) / T, std::abs(dB));
    settled = scale == 1.0 && (size <= kSettled || (size < previous && size * size * size <= kSettled * previous * previous));
    previous = scale == 1.0 ? size : 0.0;
  }
  piece = PieceOf(T);
  if (!settled || piece == nullptr || !(beta >= -kEdge && beta <= 1.0 + kEdge))
    return false;
  point.T = T;
  point.Beta = std::clamp(beta, 0.0, 1.0);
  static constexpr int all[kQuantities] = {kLnP, kH, kS, kPV, kVapourMass};
  Evaluate(*piece, T, beta, kQuantities, all, point.Values.data(), nullptr, nullptr);
  return std::all_of(point.Values.begin(), point.Values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace frostprops
