/*
 * Sorts the entries of an engine result into left and right by exact metric name and converts them
 * as valueMode says.
 */
#include "missions/metrics/families/handed_metric.h"

#include "engine/messages/motion_metric_result.h"

namespace orvessa::missions {

void HandedSource::Read(const engine::MotionMetricResult& result,
                        const std::function<void(Handedness, float)>& take) const {
  for (const auto& score : result) {
    // An unset name equals no metric type, so its side gets nothing.
    if (score.MetricType() == metricNames.left) {
      take(Handedness::Left, GetValueFor(valueMode, score));
    } else if (score.MetricType() == metricNames.right) {
      take(Handedness::Right, GetValueFor(valueMode, score));
    }
  }
}

}  // namespace orvessa::missions
