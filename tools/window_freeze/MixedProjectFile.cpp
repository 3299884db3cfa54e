// Writes a project of many selections of mixed kinds (the sample project's selections and an
// evaporator valve station, over and over), the project the measurements of large projects open,
// so that the real program can be measured on the same file:
//   mixed-project <sample project.fqprj> <count> <project.fqprj> <settings folder>
// The project is written under a session of its own, whose files go to the settings folder.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CFrostplannerProgram.h"
#include "app/USessionDialogs.h"
#include "common/MixedProject.h"
#include "model/UUserInteraction.h"
#include "sample_project/ToolSession.h"

namespace {

namespace fs = std::filesystem;

// Nothing is asked while the project is written; an error is told on the error output.
class TToldUser final : public fp::IUserInteraction {
public:
  void Notify(fp::TMessageKind Kind, const std::string&, const std::string& Text) override {
    if (Kind == fp::TMessageKind::mkError)
      std::fprintf(stderr, "mixed-project: %s\n", Text.c_str());
  }
  bool Ask(fp::TMessageKind, const std::string&, const std::string&, bool SafeAnswer) override { return SafeAnswer; }
  int Choose(fp::TMessageKind, const std::string&, const std::string&, const std::vector<std::string>&,
             int SafeChoice) override {
    return SafeChoice;
  }
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: mixed-project <sample project.fqprj> <count> <project.fqprj> <settings folder>\n");
    return 2;
  }
  const int count = std::atoi(argv[2]);
  if (count < 1) {
    std::fprintf(stderr, "mixed-project: the count must be a positive number\n");
    return 2;
  }
  const fp::TFolderEnvironment folders = fp::tools::PrepareToolSession(fs::absolute(argv[4]), FP_MIXED_PROGRAM_DIR);
  QApplication application(argc, argv);
  TToldUser user;
  fp::TUnattendedSessionDialogs dialogs;
  fp::TProgramOptions options;
  options.Folders = folders;
  options.ShowSplash = false;
  options.UserInteraction = &user;
  options.SessionDialogs = &dialogs;
  fp::TFrostplannerProgram program(application, std::move(options));
  if (!program.StartSession()) {
    std::fprintf(stderr, "mixed-project: the program's start ended\n");
    return 1;
  }
  const bool written = fp::test::WriteMixedProject(argv[1], argv[3], count);
  program.Shutdown();
  if (!written) {
    std::fprintf(stderr, "mixed-project: %s holds no selection\n", argv[1]);
    return 1;
  }
  return 0;
}
