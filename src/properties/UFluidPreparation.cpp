#include "properties/UFluidPreparation.h"

#include <utility>

namespace fp {

TFluidPreparation::TFluidPreparation(std::vector<std::string> Names,
                                     std::function<void(const std::string& Name)> Prepare)
    : FNames(std::move(Names)), FPrepare(std::move(Prepare)) {
  FThread = std::thread([this] { Run(); });
}

TFluidPreparation::~TFluidPreparation() {
  Stop();
  if (FThread.joinable())
    FThread.join();
}

void TFluidPreparation::Stop() { FStop.store(true); }

void TFluidPreparation::WaitUntilDone() {
  if (FThread.joinable())
    FThread.join();
}

void TFluidPreparation::Run() {
  for (const std::string& name : FNames) {
    if (FStop.load())
      return;
    FPrepare(name);
  }
}

} // namespace fp
