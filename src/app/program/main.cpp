// Frostplanner's entry routine: the memory allocator's settings first, then the application
// object, the program's start, the message loop until the main window closes, and the program's end.

#include <QApplication>

#include <string>
#include <vector>

#include "app/CFrostplannerProgram.h"
#include "app/UProcessMemory.h"

int main(int argc, char** argv) {
  fp::PrepareProgramProcess();
  QApplication application(argc, argv);
  fp::PrepareProgramApplication(application);

  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.emplace_back(argv[i]);
  fp::TProgramOptions options;
  options.Arguments = std::move(arguments);
  options.PrepareFluidsAside = true;
  fp::TFrostplannerProgram program(application, std::move(options));
  if (!program.Start())
    return program.ExitCode();
  const int result = QApplication::exec();
  program.Shutdown();
  return result;
}
