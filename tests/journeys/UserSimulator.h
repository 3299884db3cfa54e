#pragma once
// What the user simulator is told on the command line or in the environment: the seed of one
// walk to replay (instead of the fixed list) and how many steps each walk takes.

#include <cstdint>
#include <optional>

namespace fp::journey {

struct TSimulatorSettings {
  // Only this seed is walked (the test is then UserSimulator.Seed/<seed>).
  std::optional<std::uint64_t> Seed;
  // Steps of every walk; none: the walk's own number.
  std::optional<int> Steps;
};

TSimulatorSettings& SimulatorSettings();

// Reads FP_SIM_SEED and FP_SIM_STEPS, then takes --fp-seed=N and --fp-steps=K out of the
// command line (which wins); a malformed figure ends the program with a message. Runs before
// GoogleTest registers its tests, whose list of seeds it decides.
void TakeSimulatorArguments(int& Argc, char** Argv);

// Whether the tests GoogleTest runs are the simulator's walks alone (a seed given, or a filter
// that names only them): they then run on a screen of the 1280 x 800 the program is laid out for,
// which the layout check holds its windows to; the other journeys keep their 800 x 800 screen. A
// walk among other tests walks alone in a program of its own.
bool SimulatorWalksAlone();

} // namespace fp::journey
