// The program's start as the start benchmark measures it: the entry routine's steps (the memory
// allocator's settings, the application object, the program's start with its splash picture, the
// main window shown) in a process of its own, with the settings of the user folders the
// environment names and the databases of the build's program folder, ending at the window shown
// (ShownCpu.h). Nobody is at the screen: the first start's welcome takes its proposals, and a
// message of the start goes to standard error and fails the start.

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

#include "ShownCpu.h"
#include "app/CFrostplannerProgram.h"
#include "app/UProcessMemory.h"
#include "app/USessionDialogs.h"
#include "model/UUserInteraction.h"

namespace {

class TReportingUser final : public fp::IUserInteraction {
public:
  void Notify(fp::TMessageKind, const std::string& Caption, const std::string& Text) override {
    std::cerr << Caption << ": " << Text << '\n';
    Told = true;
  }
  bool Ask(fp::TMessageKind, const std::string& Caption, const std::string& Text, bool SafeAnswer) override {
    Notify(fp::TMessageKind::mkInformation, Caption, Text);
    return SafeAnswer;
  }
  int Choose(fp::TMessageKind, const std::string& Caption, const std::string& Text, const std::vector<std::string>&,
             int SafeChoice) override {
    Notify(fp::TMessageKind::mkInformation, Caption, Text);
    return SafeChoice;
  }
  bool Told = false;
};

} // namespace

int main(int argc, char** argv) {
  fp::PrepareProgramProcess();
  QApplication application(argc, argv);
  fp::PrepareProgramApplication(application);
  fp::TProgramOptions options;
  for (int i = 1; i < argc; ++i)
    options.Arguments.emplace_back(argv[i]);
  fp::TFolderEnvironment folders = fp::TFolderEnvironment::FromProcess();
  folders.ProgramDir = FP_BENCH_PROGRAM_DIR;
  options.Folders = folders;
  fp::TUnattendedSessionDialogs dialogs;
  options.SessionDialogs = &dialogs;
  TReportingUser user;
  options.UserInteraction = &user;
  fp::TFrostplannerProgram program(application, std::move(options));
  if (!program.Start())
    return program.ExitCode() != 0 ? program.ExitCode() : 1;
  fp::bench::ReportShownCpu();
  program.Shutdown();
  return user.Told ? 2 : 0;
}
