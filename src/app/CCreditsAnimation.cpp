#include "app/CCreditsAnimation.h"

namespace fp {

namespace {

// The roles of the team, in the order of the pictures; the team is named, not its members.
constexpr const char* Roles[TCreditsAnimation::FrameCount] = {
    "Code number data",        "Data crunching",          "IT issues",
    "Food retail",             "Compressor data",         "Condensing units",
    "Programming",             "Industrial applications", "Commercial applications",
    "Compressor applications", "Project lead",            "Suggesting an Easter Egg"};

} // namespace

TCreditsAnimation::TCreditsAnimation() {
  for (const char* role : Roles)
    FEasterTexts.push_back(std::string("Frostplanner Team - ") + role);
}

int TCreditsAnimation::NextFrame() {
  FFrame = (FFrame + 1) % FrameCount;
  if (FSecond) {
    FSecond = false;
    FDelay = SlowDelayMs;
  }
  if (FFirst) {
    FFirst = false;
    FSecond = true;
  }
  return FDelay;
}

} // namespace fp
