// The program's start as the start benchmark measures it: the entry routine's steps (the memory
// allocator's settings, the application object, the program's start with its splash picture, the
// main window shown) in a process of its own, with the settings of the user folders the
// environment names and the databases of the build's program folder, ending at the window shown
// (ShownCpu.h). Nobody is at the screen: the first start's welcome takes its proposals, and a
// message of the start goes to standard error and fails the start. With FP_BENCH_OPEN naming a
// project, the window then opens it as the Open command does, the first open of the process, and
// writes the CPU time the open took, its longest freeze and the process's peak memory while it
// ran ("open_cpu_s=... open_freeze_s=... open_peak_mb=...").

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "FreezeMeter.h"
#include "ShownCpu.h"
#include "app/CFrostplannerPresenter.h"
#include "app/CFrostplannerProgram.h"
#include "app/MFrostplanner.h"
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

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The process's high-water mark of resident memory (MB); Reset starts it again from now.
double PeakMb(bool Reset = false) {
  if (Reset)
    if (std::ofstream clear("/proc/self/clear_refs"); clear)
      clear << "5";
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

// Opens File as the Open command does once the user chose it and lets the window show it.
bool OpenMeasured(fp::TFrostplannerProgram& Program, const std::string& File) {
  PeakMb(true);
  const double cpu = CpuSeconds();
  fp::bench::TFreezeMeter freeze;
  freeze.Start();
  try {
    Program.MainWindow()->Presenter().OpenProject(File);
  } catch (const std::exception& error) {
    std::cerr << File << ": " << error.what() << '\n';
    return false;
  }
  QApplication::processEvents();
  freeze.Stop();
  std::printf("open_cpu_s=%.6f open_freeze_s=%.6f open_peak_mb=%.1f tabs=%d\n", CpuSeconds() - cpu,
              freeze.LongestSeconds(), PeakMb(), Program.MainWindow()->SelectionTabCount());
  std::fflush(stdout);
  return true;
}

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
  if (!fp::bench::ReportShownCpu())
    return 4;
  if (const char* open = std::getenv("FP_BENCH_OPEN"); open != nullptr && !OpenMeasured(program, open))
    return 3;
  program.Shutdown();
  return user.Told ? 2 : 0;
}
