/*
 * Checks the path proposed for an exported file, built from the project's file, its typed name, a
 * fallback folder and an extension.
 */
#include "ui/foundation/UExportStartFile.h"

#include <gtest/gtest.h>

namespace fp {
namespace {

TEST(ExportStartFile, BesideTheProjectUnderItsName) {
  struct TCase {
    const char* Why;
    const char* ProjectFile;
    const char* ProjectName;
    const char* Expected;
  };
  // A project file without a folder counts as never saved, and a name of blanks as none.
  // "../up/Hall" becomes "__up_Hall", a single file name, so the result stays inside the projects
  // folder.
  const TCase cases[] = {
      {"a saved project: its folder and its file's name", "/plants/p7/Cold store.fqprj", "Hall 3",
       "/plants/p7/Cold store.pdf"},
      {"never saved: the projects folder and the name typed", "Untitled.fqprj", "Hall 3", "/docs/Projects/Hall 3.pdf"},
      {"never saved nor named: the default name", "Untitled.fqprj", "  ", "/docs/Projects/Untitled.pdf"},
      {"a typed name that would leave the folder", "Untitled.fqprj", "../up/Hall", "/docs/Projects/__up_Hall.pdf"},
      {"nothing at all: the folder alone", "", "", "/docs/Projects"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ExportStartFile(c.ProjectFile, c.ProjectName, "/docs/Projects", "pdf"), c.Expected) << c.Why;
}

} // namespace
} // namespace fp
