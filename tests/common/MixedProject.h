#pragma once
// A project of many selections of mixed kinds for the measurements and tests of large projects:
// the selections of a given project (the sample project: lines with products, a single
// component, compressors, a condensing unit, a cold room) over and over in its order, each a copy
// under a numbered name. Written with the program's own project class, so the program's session
// (its catalogue and selection context) must be running.

#include <filesystem>
#include <memory>
#include <string>

#include "selections/CFrostplannerProject.h"
#include "selections/CFrostplannerSelection.h"

namespace fp::test {

// Writes File with Count selections copied from the project Source; false when Source holds
// none.
inline bool WriteMixedProject(const std::filesystem::path& Source, const std::filesystem::path& File, int Count) {
  TFrostplannerProject source;
  source.LoadFromFile(Source.string());
  const int kinds = source.SelectionCount();
  if (kinds == 0)
    return false;
  TFrostplannerProject project;
  project.Projectname = "Mixed " + std::to_string(Count);
  for (int i = 0; i < Count; ++i) {
    const TFrostplannerSelection& original = source.GetSelection(i % kinds);
    std::unique_ptr<TFrostplannerSelection> copy = original.CreateCopy();
    copy->SetSelectionName(original.SelectionName() + " " + std::to_string(i / kinds + 1));
    project.AddSelection(std::move(copy));
  }
  project.SaveToFile(File.string(), {});
  return true;
}

} // namespace fp::test
