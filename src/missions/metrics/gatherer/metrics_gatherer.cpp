/*
 * Drives one current measurement, a record plus its metrics, through events, frames and state
 * changes, and keeps a stack of those set aside. The code reaches the measurement through
 * `Current()`, so `Stash`, `Unstash` and `WithMainData` work by swapping what is current. Motion
 * results and frames go to the metrics first and then to the game's hooks. The clock, the tracked
 * person and the interference level lie outside the measurement, and carry on through stashes and
 * resets.
 */
#include "missions/metrics/gatherer/metrics_gatherer.h"

#include <algorithm>

#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/motion_metric_result.h"
#include "engine/messages/multi_pose_interference_indicator_result.h"

namespace orvessa::missions {
namespace {

constexpr float kYellow = 1, kRed = 2;
/// Shares of the active time above which the result carries a warning.
constexpr double kMaxRedShare = 0.1, kMaxYellowShare = 0.3;

}  // namespace

std::vector<engine::MessageType> MetricsGathererCore::RequestedEvents() {
  auto events = engine::TypesOf<engine::MotionMetricResult, engine::MultiPoseInterferenceIndicatorResult,
                                engine::KeyPointPose2dResult>();
  for (const IMetric* metric : Current().metrics->GetMetrics()) {
    for (const engine::MessageType type : metric->RequestAdditionalEvents()) {
      if (std::ranges::count(events, type) == 0) events.push_back(type);
    }
  }
  return events;
}

const MetricsGathererCore::Measurement& MetricsGathererCore::Current() {
  if (!live_->current.metrics) BeginMeasurement();
  return live_->current;
}

void MetricsGathererCore::BeginMeasurement() {
  live_->current = NewMeasurement();
  // Brings the new metrics in line with the gatherer's state. The assignment has to come first, as
  // this calls `Current()`, which begins another measurement while `metrics` is null.
  UpdateMetricsOnStateTransition(GetState());
}

void MetricsGathererCore::Reset() {
  BeginMeasurement();
  if (!SubscribedToEvents()) SubscribeToEvents();
  OnReset();
}

void MetricsGathererCore::UpdateMetricsOnStateTransition(State state) {
  for (IMetric* metric : Current().metrics->GetMetrics()) {
    state == State::Processing ? metric->Resume() : metric->Pause();
  }
}

void MetricsGathererCore::Stash(bool forTutorialMode) {
  OnBeforeStash();
  // Holds the measurement by shared pointers, not as a copy of its data. The states are saved
  // before tutorial mode changes them below.
  live_->stashed.push_back({Current(), GetState(), gatheringState_});
  BeginMeasurement();
  if (!forTutorialMode) return;
  Resume();
  gatheringState_ = GatheringState::ForTutorial;
}

void MetricsGathererCore::Unstash() {
  if (!IsStashed()) return;
  const Stashed saved = std::move(live_->stashed.back());
  live_->stashed.pop_back();
  live_->current = saved.measurement;
  gatheringState_ = saved.gatheringState;
  // Comes after the swap, so that a change of state reaches the restored metrics and not the
  // dropped ones.
  SetState(saved.state);
  OnAfterUnstash();
}

void MetricsGathererCore::WithMainData(const std::function<void()>& action) {
  // Has to be a copy: `Current()` returns a reference to `live_->current`, which the next line
  // overwrites.
  const Measurement current = Current();
  live_->current = Main();
  try {
    action();
  } catch (...) {
    live_->current = current;
    throw;
  }
  live_->current = current;
}

ScorerPtr MetricsGathererCore::Retained(const IMetricsScorer& scorer) {
  const auto both = std::make_shared<std::pair<ScorerPtr, Measurement>>(scorer.Share(), Current());
  // The result points at the scorer but owns the pair, so the measurement lives for as long as
  // anyone holds the scorer.
  return {both, both->first.get()};
}

void MetricsGathererCore::DoOnPublicEvent(const engine::PublicEvent& event) {
  if (const auto* poses = event.As<engine::KeyPointPose2dResult>()) {
    // A result without poses keeps the last known person.
    if (poses->HasPoses()) currentPersonId_ = (*poses)[0].PersonId();
    return;
  }
  if (const auto* indicators = event.As<engine::MultiPoseInterferenceIndicatorResult>()) {
    const auto* indicator = currentPersonId_ == -1 ? nullptr : indicators->ForPerson(currentPersonId_);
    // A person without an indicator counts as clear, so an earlier interference does not linger.
    poseInterference_ = indicator ? indicator->Interference() : 0;
    return;
  }
  const auto* result = event.As<engine::MotionMetricResult>();
  for (IMetric* metric : Current().metrics->GetMetrics()) {
    if (!metric->IsPaused()) result ? metric->OnMetricResult(*result) : metric->OnEvent(event);
  }
  if (result) OnMetricResult(*result);
}

void MetricsGathererCore::OnFrame() {
  if (IsFinished()) return;
  const float delta = Time::Delta();
  Current().data->TimeTotal += delta;
  for (IMetric* metric : Current().metrics->GetMetrics()) metric->UpdateAlways();
  OnUpdateAlways();
  if (!IsProcessing()) return;

  // Looked up after `OnUpdateAlways`, so a stash or reset made in that hook is followed.
  MetricsGathererData& data = *Current().data;
  data.TimeActive += delta;
  if (clockActive_) clock_ += delta;
  if (poseInterference_ >= kYellow) data.TimeInterferenceAtLeastYellow += delta;
  if (poseInterference_ >= kRed) data.TimeInterferenceRed += delta;
  for (IMetric* metric : Current().metrics->GetMetrics()) metric->Update();
  OnUpdate();
}

level::ResultScreenConfiguration MetricsGathererCore::ConfigureResultScreen() {
  level::ResultScreenConfiguration config;
  const double active = GetTimeActive();
  // The first test prevents a division by zero. In 60 active seconds, 7 red ones give 0.117 and
  // warn, while 15 yellow ones, none of them red, give 0.25 and do not.
  if (active > 0 &&
      (GetTimeInterferenceRed() / active > kMaxRedShare || GetTimeInterferenceYellow() / active > kMaxYellowShare)) {
    config.AddWarning("result_screen_warning_multi_person_title", "result_screen_warning_multi_person_text");
  }
  return config;
}

}  // namespace orvessa::missions
