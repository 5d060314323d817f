/*
 * Works out in each frame whether the configured condition holds, and leaves the answer in
 * `IsMatching`.
 */
#include "missions/metrics/measures/condition_metrics.h"

#include "input/motion/motion_input.h"

namespace orvessa::missions {

void MotionInputMetric::OnUpdateAlways() {
  if (config_.mode == Mode::OnGoing) {
    IsMatching = input::MotionInput::GetOnGoing(config_.motionInput);
    return;
  }
  float value = input::MotionInput::GetValue(config_.motionInput);
  if (config_.mode == Mode::AbsValue) value = std::abs(value);
  // With `AbsValue` and bounds of 0.5 and 1, an input of -0.7 matches, as 0.7 is tested.
  IsMatching = config_.lowerBound <= value && value <= config_.upperBound;
}

void CombinationMetric::OnUpdateAlways() {
  bool anyHolds = false;
  for (const Conjunction& conjunction : config_.conjunctions) {
    // A conjunction without predicates therefore holds, while a configuration without conjunctions
    // never matches.
    bool allHold = true;
    for (const auto& predicate : conjunction.predicates) allHold &= predicate();
    anyHolds |= allHold;
  }
  IsMatching = anyHolds;
}

}  // namespace orvessa::missions
