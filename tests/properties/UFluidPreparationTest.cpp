// Fluids set up on a thread of their own: each in the order given, and a preparation that is
// stopped finishes the fluid under way and prepares no other.

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <string>
#include <vector>

#include "properties/UFluidPreparation.h"

namespace fp {
namespace {

TEST(FluidPreparation, PreparesEveryFluidInTheOrderGivenOnAThreadOfItsOwn) {
  std::vector<std::string> prepared;
  bool onCallersThread = false;
  const auto caller = std::this_thread::get_id();
  TFluidPreparation preparation({"R404A", "R452A", "R134a"}, [&](const std::string& Name) {
    prepared.push_back(Name);
    onCallersThread = onCallersThread || std::this_thread::get_id() == caller;
  });
  preparation.WaitUntilDone();
  EXPECT_EQ(prepared, (std::vector<std::string>{"R404A", "R452A", "R134a"}));
  EXPECT_FALSE(onCallersThread);
}

// The fluid under way is held until the test lets it go, after it asked for the stop.
TEST(FluidPreparation, StoppedFinishesTheFluidUnderWayAndPreparesNoOther) {
  std::vector<std::string> prepared;
  std::promise<void> started, release;
  std::shared_future<void> released = release.get_future().share();
  TFluidPreparation preparation({"R452A", "R404A", "R134a"}, [&](const std::string& Name) {
    if (prepared.empty()) {
      started.set_value();
      released.wait();
    }
    prepared.push_back(Name);
  });
  started.get_future().wait();
  preparation.Stop();
  release.set_value();
  preparation.WaitUntilDone();
  EXPECT_EQ(prepared, std::vector<std::string>{"R452A"});
}

} // namespace
} // namespace fp
