#pragma once
// Fluids set up before they are asked for. The property library sets a fluid up when it is first
// asked about it, a blend's saturation curves included: 30 to 80 ms of the window's thread at the
// first change of a line to that refrigerant, or at the first selection of it that a project
// opens. A preparation asks the library about each fluid in turn on a thread of its own, so that
// the window finds them ready. The thread runs at the ordinary priority: at a lower one it would
// be held off the processor while it holds the lock of the allocator's one heap, and the window
// would wait for the lock (nor could it be raised again for the end without privileges).

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fp {

class TFluidPreparation {
public:
  // Starts preparing the fluids in the order given; Prepare is called for each on the
  // preparation's thread and must be safe to call beside every other use of the library.
  TFluidPreparation(std::vector<std::string> Names, std::function<void(const std::string& Name)> Prepare);
  // Stops after the fluid being prepared (a blend's set-up at the most) and waits for the thread.
  ~TFluidPreparation();
  TFluidPreparation(const TFluidPreparation&) = delete;
  TFluidPreparation& operator=(const TFluidPreparation&) = delete;

  // Asks the preparation to end after the fluid being prepared; it does not wait.
  void Stop();
  // Waits until every fluid is prepared, or the preparation stopped.
  void WaitUntilDone();

private:
  void Run();

  std::vector<std::string> FNames;
  std::function<void(const std::string&)> FPrepare;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

} // namespace fp
