#pragma once

#include "input/motion/motion_input_provider.h"
#include "support/math_matchers.h"
#include "support/pose_results.h"
#include "support/scene_test.h"

namespace orvessa::input {

class ProviderTest : public test::SceneTest {
 protected:
  /// Runs a frame and gives the flags that the provider then shows: any of Start, Ongoing, Pulse and End.
  static std::string Frame(MotionInputProvider& provider, double seconds = kFrame) {
    Step(1, seconds);
    provider.Update();
    return Flags(provider);
  }
  /// Those of several frames, between blanks.
  static std::string Frames(MotionInputProvider& provider, int count, double seconds = kFrame) {
    std::vector<std::string> flags;
    for (int i = 0; i < count; ++i) flags.push_back(Frame(provider, seconds));
    return Join(flags, " ");
  }
  static std::string Flags(const MotionInputProvider& provider) {
    const std::string flags = std::string(provider.GetStart() ? "S" : "") + (provider.GetOnGoing() ? "O" : "") +
                              (provider.GetPulse() ? "P" : "") + (provider.GetEnd() ? "E" : "");
    return flags.empty() ? "-" : flags;
  }
};

}  // namespace orvessa::input
