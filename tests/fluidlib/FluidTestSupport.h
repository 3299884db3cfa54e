#pragma once
// Helpers of the property-library tests: the fluid folder of the built program, a guard that
// points the library at it (or at a test folder) for the duration of a test, the reader of the
// shared reference tables, and calls of the entry points that expect an answer.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "fluidlib/frostprops.h"

namespace fp::test {

constexpr double kMissing = -1e301;

inline std::filesystem::path FluidFolder() { return ProgramFolder() / "AserepFluids"; }

// Points the library at a folder and back at the program's fluid folder afterwards.
class TFluidFolderScope {
public:
  explicit TFluidFolderScope(const std::filesystem::path& folder = FluidFolder()) { ILK_Set_Fluids(folder.c_str()); }
  ~TFluidFolderScope() { ILK_Set_Fluids(FluidFolder().c_str()); }
  TFluidFolderScope(const TFluidFolderScope&) = delete;
  TFluidFolderScope& operator=(const TFluidFolderScope&) = delete;
};

// Fills a folder with the mixture-model files of the blends that also have a pseudo-pure equation
// (R404A, R407C, R410A, R507A, from the test data) and the files of their components, so that the
// two models of one blend can be held against each other.
inline void WriteMixtureModelFolder(const TempDir& dir) {
  for (const char* component : {"R32", "R125", "R134a", "R143a"})
    std::filesystem::copy_file(FluidFolder() / (std::string(component) + ".ref"), dir / (std::string(component) + ".ref"));
  const auto models = SourceFolder() / "tests" / "fluidlib" / "data" / "MixtureModel";
  for (const char* blend : {"R404A", "R407C", "R410A", "R507A"})
    std::filesystem::copy_file(models / (std::string(blend) + ".ref"), dir / (std::string(blend) + ".ref"));
}

// One row of a reference table (tests/reference/fluids/<fluid>.csv): its kind and its numeric cells.
struct TRow {
  std::string Kind;
  std::map<std::string, double> V;
  double operator[](const std::string& column) const {
    auto it = V.find(column);
    return it == V.end() ? NAN : it->second;
  }
};

// Reads the rows of one reference table of the shared folder; empty when the table is absent.
inline std::vector<TRow> ReadTable(const std::filesystem::path& file) {
  std::vector<TRow> rows;
  std::ifstream in(file);
  std::string line;
  std::vector<std::string> head;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, ','))
      cells.push_back(cell);
    if (head.empty()) {
      head = cells;
      continue;
    }
    TRow row;
    row.Kind = cells.empty() ? "" : cells[0];
    for (std::size_t i = 1; i < head.size() && i < cells.size(); ++i)
      if (!cells[i].empty() && cells[i] != "nan" && cells[i].find_first_not_of("0123456789.eE+-") == std::string::npos)
        row.V[head[i]] = std::stod(cells[i]);
    rows.push_back(std::move(row));
  }
  return rows;
}

// One answer of an entry point with one or two arguments, expected to succeed.
inline double Sat(int16_t (*f)(const char*, double, double*), const char* n, double x) {
  double r = 0.0;
  EXPECT_EQ(f(n, x, &r), 0) << n << " at " << x;
  return r;
}

inline double TP(int16_t (*f)(const char*, double, double, double*), const char* n, double a, double b) {
  double r = 0.0;
  EXPECT_EQ(f(n, a, b, &r), 0) << n << " at " << a << ", " << b;
  return r;
}

// An answer that is either a finite number or an error with the missing-value marker.
inline bool NumberOrError(int16_t e, double r) { return e != 0 ? r == kMissing : std::isfinite(r) && r > -1e10; }

} // namespace fp::test
