/*
 * Steers a metrics gatherer over the span of an objective: at the start it is reset if asked, then
 * given its state, then its configuration, and the end may pause it.
 */
#include "requirements/flow/control_metrics_gatherer.h"

#include "platform/scene/scene.h"

namespace orvessa::requirements {

void ControlMetricsGatherer::OnCreate() {
  if (!metricsGatherer) metricsGatherer = Scene::Find<missions::BaseMetricsGatherer>();
}

void ControlMetricsGatherer::OnStart() {
  if (reset) metricsGatherer->Reset();
  metricsGatherer->SetState(state);
  if (updateConfig && metricsGathererConfig) metricsGatherer->Reconfigure(*metricsGathererConfig);
}

void ControlMetricsGatherer::OnEnd() {
  if (pauseOnEnd) metricsGatherer->Pause();
}

}  // namespace orvessa::requirements
