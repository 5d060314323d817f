/*
 * Decides from the drawing metrics' working values, frame by frame, whether a correction is due,
 * and holds back while the screen width W is unknown.
 */
#include "games/gatherers/drawing/graph_motor_cards.h"

namespace orvessa::games {

bool FeedbackFollowTheLine::ConditionHolds() {
  const GraphMotorMetrics& metrics = metricsGatherer->CurrentMetrics();
  const float width = metrics.SelfRegulation.ScreenWidthFactor;
  // Before a shape has been seen there is no scale to judge by.
  if (!(width > 0)) return false;
  // With W at 400 pixels this holds from 200 pixels off the line.
  const bool holds = metrics.Accuracy.Working().CurrentDistance >= width / 2;
  return holds;
}

// Two windows of two seconds overlap by about one, so a burst across the end of one falls inside
// the other. With windows begun at 10 and 11 seconds, the first closes at 12 and compares the
// distance travelled with that at 10.
bool FeedbackKeepArmStill::ConditionHolds() {
  const GraphMotorMetrics& metrics = metricsGatherer->CurrentMetrics();
  const float width = metrics.SelfRegulation.ScreenWidthFactor;
  if (!(width > 0)) return false;
  const float u = metrics.SelfRegulation.Working().CurrentShapeUserDistance;
  const float t = static_cast<float>(Time::Real());
  if (currentWindowStartTime == 0) {
    currentWindowStartTime = t;
    valueAtCurrentWindowStart = u;
  }
  if (nextWindowStartTime == 0 && t - currentWindowStartTime >= windowStride) {
    nextWindowStartTime = t;
    valueAtNextWindowStart = u;
  }
  if (valueAtCurrentWindowStart == 0) valueAtCurrentWindowStart = u;
  if (valueAtNextWindowStart == 0) valueAtNextWindowStart = u;
  const auto closes = [&](float& start, float& value) {
    if (start == 0 || t - start < windowSize) return false;
    const float old = std::exchange(value, u);
    start = t;
    if (u - old < 2 * width) return false;
    // Zero marks a start value as unset, so both windows take a fresh one next frame and the same
    // travel does not trigger twice.
    valueAtCurrentWindowStart = valueAtNextWindowStart = 0;
    return true;
  };
  return closes(currentWindowStartTime, valueAtCurrentWindowStart) ||
         closes(nextWindowStartTime, valueAtNextWindowStart);
}

}  // namespace orvessa::games
