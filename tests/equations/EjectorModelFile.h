#pragma once
// An ejector model file as the tests and the fuzzing seeds write it: the sizes, then the blocks
// row after row, little-endian.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/TestSupport.h"

namespace fp::test {

// A model as the file stores it: sizes, then the blocks row after row.
struct TModelFile {
  std::int32_t N = 10, M = 1, P = 5, K = 1, Kind = 4;
  std::vector<double> PhiK;     // K rows of N
  std::vector<double> Centres;  // M rows of P (scaled inputs)
  std::vector<double> B;        // M rows of K
  std::vector<double> UMin, UMax, UnMin, UnMax;
  double Smp = 2.0;
  std::vector<double> UMean, UnMean;

  // Outputs 1 and 10 are the kernel value of the only centre, every other output 0; the inputs
  // are not scaled (bar and kJ/kg as they are), the outputs not either.
  static TModelFile OneCentre(int Kind, const std::vector<double>& Centre) {
    TModelFile f;
    f.Kind = Kind;
    f.PhiK.assign(10, 0.0);
    f.PhiK[0] = 1.0;
    f.PhiK[9] = 1.0;
    f.Centres = Centre;
    f.B = {1.0};
    f.UMin.assign(10, 0.0);
    f.UMax.assign(10, 1.0);
    f.UMean.assign(10, 0.0);
    f.UnMin.assign(5, 0.0);
    f.UnMax.assign(5, 1.0);
    f.UnMean.assign(5, 0.0);
    return f;
  }

  std::string Bytes() const {
    std::string out;
    auto put = [&](const void* data, std::size_t size) {
      // The tests run on little-endian machines only; the file is little-endian.
      out.append(static_cast<const char*>(data), size);
    };
    for (std::int32_t v : {N, M, P, K, Kind})
      put(&v, sizeof v);
    for (const std::vector<double>* block : {&PhiK, &Centres, &B, &UMin, &UMax, &UnMin, &UnMax})
      put(block->data(), block->size() * sizeof(double));
    put(&Smp, sizeof Smp);
    for (const std::vector<double>* block : {&UMean, &UnMean})
      put(block->data(), block->size() * sizeof(double));
    return out;
  }

  void Write(const std::filesystem::path& Path) const { WriteFileBytes(Path, Bytes()); }
};

} // namespace fp::test
