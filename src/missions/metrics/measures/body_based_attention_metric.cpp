/*
 * Collects the sideways position of the hips in overlapping windows and scores how widely it
 * spreads within each. Frames open and close the windows by two countdowns, body poses add a
 * position to each open window, and the scores read the closed ones through `Spreads`. Windows
 * close in the order of the list, so the single index `activePointer` parts the closed from the
 * open.
 */
#include "missions/metrics/measures/body_based_attention_metric.h"

#include <ranges>

#include "engine/messages/key_point_pose3d_result.h"
#include "missions/metrics/scorers/cutoffs.h"
#include "pose/results/first_pose.h"
#include "util/math_utils.h"

namespace orvessa::missions {

void AttentionWindows::DoFoldIn(const AttentionWindows& other) {
  activePointer += other.activePointer;
  windows.insert(windows.end(), other.windows.begin(), other.windows.end());
}

BodyBasedAttentionMetric::BodyBasedAttentionMetric(Config config)
    : config_(config), timeToCloseWindow_(config.windowSize) {
  WithData([](Data& data) { data.addData.windows.emplace_back(); });
}

std::vector<engine::MessageType> BodyBasedAttentionMetric::RequestAdditionalEvents() const {
  return engine::TypesOf<engine::KeyPointPose3dResult>();
}

void BodyBasedAttentionMetric::OnEvent(const engine::PublicEvent& event) {
  const auto body = event.As<engine::KeyPointPose3dResult>() ? pose::FirstWorldPose(event) : nullptr;
  if (!body) return;
  using enum engine::LandmarkDefinition;
  // A pose without a midpoint of the hips adds nothing.
  if (const auto hips = body->TryGetMidpoint({LeftHip, RightHip})) AddDataPoint(*hips);
}

void BodyBasedAttentionMetric::AddDataPoint(const Vector3& hips) {
  ListMetric::AddDataPoint(hips);
  UpdateData([&](Data& data) {
    // One position goes into several windows, as they overlap: with three windows and an
    // `activePointer` of 1, the second and third receive it.
    for (auto& window : data.addData.windows | std::views::drop(data.addData.activePointer)) window.push_back(hips.x);
  });
}

void BodyBasedAttentionMetric::OnUpdateAlways() {
  AttentionWindows& sliding = MutableGlobal().addData;
  if ((timeToNextWindow_ -= Time::Delta()) < 0) {
    sliding.windows.emplace_back();
    timeToNextWindow_ = config_.stepSize;
  }
  // The first closing comes after `windowSize` seconds and later ones after `stepSize` each: with
  // 2 and 1, at about 2, 3 and 4 seconds. Time alone decides, so a window may close empty.
  if ((timeToCloseWindow_ -= Time::Delta()) < 0) {
    ++sliding.activePointer;
    timeToCloseWindow_ = config_.stepSize;
  }
}

std::vector<float> BodyBasedAttentionMetric::Spreads(MetricBucket bucket) const {
  const AttentionWindows& sliding = GetData(bucket).addData;
  std::vector<float> spreads;
  for (const auto& window : sliding.windows | std::views::take(sliding.activePointer)) {
    // An empty window is left out, since counting it as a spread of 0 would pass missing poses off
    // as stillness.
    if (!window.empty()) spreads.push_back(util::MathUtils::IQR(window));
  }
  return spreads;
}

float BodyBasedAttentionMetric::GetRawAttentionScore(MetricBucket bucket) const {
  return util::MathUtils::GetSafeAverage(Spreads(bucket));
}

float BodyBasedAttentionMetric::GetNormalizedAttentionScore(MetricBucket bucket, float lowCutoff,
                                                            float highCutoff) const {
  return Cutoffs{lowCutoff, highCutoff}.LowerIsBetter(GetRawAttentionScore(bucket));
}

SimpleMetricsScorerWithDictionaryRaw BodyBasedAttentionMetric::GetAttentionScorer(std::string id, float lowCutoff,
                                                                                  float highCutoff) const {
  // The functions hold `this`, so the metric has to outlive the scorer.
  return SimpleMetricsScorerWithDictionaryRaw(
             std::move(id), [this](MetricBucket bucket) { return GetRawAttentionScore(bucket); },
             [=, this](MetricBucket bucket) { return GetNormalizedAttentionScore(bucket, lowCutoff, highCutoff); })
      .WithRaw([=](MetricBucket) { return Cutoffs{lowCutoff, highCutoff}.ToRawData(); })
      .WithHasData([this](MetricBucket bucket) { return !Spreads(bucket).empty(); });
}

}  // namespace orvessa::missions
