#pragma once
// The credits: twelve pictures shown one after another, each with a caption naming a role of the
// team. The first pictures pass quickly; from the third on each picture and its caption stay two
// seconds, and after the last the animation starts again with the first.

#include <string>
#include <vector>

namespace fp {

class TCreditsAnimation {
public:
  static constexpr int FrameCount = 12;
  // The delay of a frame at the start, and from the third frame on (also the pause before the
  // animation repeats).
  static constexpr int FastDelayMs = 10;
  static constexpr int SlowDelayMs = 2000;

  TCreditsAnimation();

  // Moves to the next frame (after the last: the first) and its caption; answers the delay until
  // the next frame.
  int NextFrame();

  int Frame() const { return FFrame; }
  const std::string& Caption() const { return FEasterTexts[static_cast<std::size_t>(FFrame)]; }
  int Delay() const { return FDelay; }
  // The twelve captions, one per frame.
  const std::vector<std::string>& EasterTexts() const { return FEasterTexts; }

private:
  std::vector<std::string> FEasterTexts;
  int FFrame = 0;
  int FDelay = FastDelayMs;
  bool FFirst = true;
  bool FSecond = false;
};

} // namespace fp
