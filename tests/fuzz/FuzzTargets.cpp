/*
 * Ties each target's name to its functions in one table, and gives the targets shared helpers for
 * messages and scratch files.
 */
#include "FuzzTargets.h"

#include <cstdio>
#include <stdexcept>

#include "common/TestSupport.h"

namespace fp::fuzz {

const std::vector<TFuzzTarget>& FuzzTargets() {
  static const std::vector<TFuzzTarget> targets{
      {"project", &PrepareProject, &RunProject, &ProjectSeeds},
      {"favorites", &PrepareFavorites, &RunFavorites, &FavoritesSeeds},
      {"typecode", &PrepareTypeCode, &RunTypeCode, &TypeCodeSeeds},
      {"ejectormodel", &PrepareEjectorModel, &RunEjectorModel, &EjectorModelSeeds},
      {"componentdata", &PrepareComponentData, &RunComponentData, &ComponentDataSeeds},
  };
  return targets;
}

const TFuzzTarget& FuzzTargetNamed(std::string_view Name) {
  // Compares the characters, not the pointers, and case counts.
  for (const TFuzzTarget& target : FuzzTargets())
    if (Name == target.Name)
      return target;
  throw std::invalid_argument("No fuzzing target is named " + std::string(Name));
}

std::string Printable(std::string_view Text) {
  std::string out;
  for (char c : Text) {
    // Unsigned, so that byte 0xE9 prints as \xE9 even where char is signed.
    const auto u = static_cast<unsigned char>(c);
    // A backslash becomes \x5C, so an escape in the result never stands for the same characters in
    // the input.
    if (u >= ' ' && u < 0x7F && c != '\\') {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
      out += escaped;
    }
  }
  return out;
}

const std::string& ScratchFolder() {
  // Static, so the folder lasts beyond the first call.
  static const test::TempDir folder;
  static const std::string path = folder.Path().string();
  return path;
}

} // namespace fp::fuzz
