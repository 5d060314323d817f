/*
 * Scores spaceship steering by how little the trunk turns in midline crossings, how far the arm
 * reaches in them, and how many side changes an approach takes. Samples go into windows kept by
 * the base classes, and the score methods read the finished windows back through global(). In the
 * two midline metrics SetTarget judges the target's angle once, from where the player is at that
 * moment, and later calls rely on that stored verdict. The scorers hold callbacks into their
 * metric, so the metric has to outlive them.
 */
#include "games/gatherers/spaceship/spaceship_metrics.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include "engine/messages/motion_metric_result.h"
#include "level/results/result_screen_configuration.h"
#include "missions/metrics/metric_id.h"

namespace orvessa::games {
namespace {

using missions::Handedness;
using missions::MetricBucket;
using missions::RawDataMap;
using missions::RawKeys;

// Without a player the hand is the left one. The midline metrics ask once, in their constructors,
// so a tag changed later has no effect on them.
Handedness ControlHand(const Ref<player::PlayerCharacterController>& player) {
  if (!player) return Handedness::Left;
  return player->HasTag<player::UseLeftHandForSpaceflight>() ? Handedness::Left : Handedness::Right;
}

bool IsCollected(const LaneTarget& target) { return target && target->collected; }

/// The sideways run over the distance ahead, from the player to the target; 0 without either.
std::optional<float> Slope(const LaneTarget& target, const Ref<player::PlayerCharacterController>& player) {
  if (!target || !player) return std::nullopt;
  const Vector3 to = target->Object().Position() - player->Object().Position();
  // The sign tells the side while the distance ahead loses its sign: 3 to the negative side and 6
  // ahead gives -0.5.
  return to.x / std::abs(to.z);
}

/// The last `bucket.Index` of so many entries for a live bucket, all of them for a fixed one.
template <class T>
std::span<const T> Counted(const std::vector<T>& entries, MetricBucket bucket) {
  return missions::LastEntries(entries, bucket);
}

}  // namespace

MidlineCrossingQualityMetric::MidlineCrossingQualityMetric(const Config& config)
    : WindowedEngineMetric("ShoulderLineRotation", missions::MetricValueMode::Angle),
      player_(config.characterController),
      controlHand_(ControlHand(config.characterController)),
      maxSlope_(config.maxSlope),
      maxSlopeThreshold_(config.maxSlopeThreshold) {
  // The sign of the rotation is dropped, so both turning directions count alike. The comparison is
  // strict: with a limit of 25, a rotation of exactly 25 does not match.
  WithWithinWindowThresholdPredicate(
      [max = config.maxAllowedRotation](float rotation) { return std::abs(rotation) < max; });
  WithEmptyWindowMode(EmptyWindowMode::Discard);
  WithMinWindowLength(config.minWindowLength);
}

void MidlineCrossingQualityMetric::SetTarget(LaneTarget target) {
  currentTarget_ = target;
  // A target set during an open crossing is never mandatory, because no new window needs to open
  // for it.
  if (IsWindowOpen()) {
    mandatoryTarget_ = false;
    return;
  }
  mandatoryTarget_ = IsTargetAngleWideEnough();
  // The miss is counted up front and taken back by OpenCrossingWindow, so a target that simply
  // passes needs no further call to count as missed.
  if (mandatoryTarget_) ++missedMandatoryTargetCount_;
}

void MidlineCrossingQualityMetric::OpenCrossingWindow() {
  OpenWindow();
  if (!mandatoryTarget_) return;
  // Clearing the flag lets each target take back one miss at most, however many windows open for
  // it. A count of 2 goes to 3 when a wide target is set and returns to 2 here.
  mandatoryTarget_ = false;
  --missedMandatoryTargetCount_;
}

// The missed count stays as it is, so a mandatory target cleared before any crossing remains
// missed.
void MidlineCrossingQualityMetric::ClearTarget() {
  currentTarget_ = nullptr;
  mandatoryTarget_ = false;
}

bool MidlineCrossingQualityMetric::IsTargetAngleWideEnough() const {
  const auto slope = Slope(currentTarget_, player_);
  if (!slope) return false;
  // The slope is flipped for the right hand so that a positive value means the far side for either
  // hand. With the right hand, a slope of -0.5 over the default maxSlope of 0.6 gives 0.83, which
  // passes the threshold of 0.5; a slope of +0.5 gives -0.83 and fails.
  const float across = controlHand_ == Handedness::Right ? -*slope : *slope;
  return across / maxSlope_ > maxSlopeThreshold_;
}

int MidlineCrossingQualityMetric::CountValidCrossings(MetricBucket bucket, float maxAllowedBadRotationTime) const {
  const auto& data = global();
  const auto lengths = Counted(data.windowLengths, bucket);
  const auto matches = Counted(data.windowTimeMatches, bucket);
  int count = 0;
  // The two lists run in parallel, so both must be cut with the same bucket. A window of 4 with 3
  // matching has 1 of bad time and counts under an allowance of 1.
  for (std::size_t i = 0; i < lengths.size(); ++i) count += lengths[i] - matches[i] <= maxAllowedBadRotationTime;
  return count;
}

float MidlineCrossingQualityMetric::GetMidlineCrossingScore(MetricBucket bucket, float maxAllowedBadRotationTime,
                                                            float lowCutOff, float highCutOff) const {
  const auto& data = global();
  if (data.windowCount == 0) return 1;
  const auto lengths = Counted(data.windowLengths, bucket);
  const auto matches = Counted(data.windowTimeMatches, bucket);
  const auto means = Counted(data.addData.avgAggregate, bucket);
  float total = 0, sum = 0;
  // Take windows of 4 and 6 with 4 and 3 matching, an allowance of 1, cutoffs of 25 and 45 and a
  // mean of -35 in the second. Its bad time of 3 weighs 0.5, so 1.5 of 10 is lost and the share is
  // 0.85. One missed target then brings the score to 0.765.
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    total += lengths[i];
    const float bad = lengths[i] - matches[i];
    // A window skipped here has already added its length to the total, so it still dilutes the
    // loss of the others.
    if (bad <= maxAllowedBadRotationTime || i >= means.size()) continue;
    sum += bad * std::clamp((std::abs(means[i]) - lowCutOff) / (highCutOff - lowCutOff), 0.0f, 1.0f);
  }
  const float share = total > 0 ? 1 - sum / total : 1;
  return share * std::pow(missedTargetPenalty_, static_cast<float>(missedMandatoryTargetCount_));
}

missions::SimpleMetricsScorer MidlineCrossingQualityMetric::MidlineCrossingScorer(float maxAllowedBadRotationTime,
                                                                                  float lowCutOff,
                                                                                  float highCutOff) const {
  return missions::SimpleMetricsScorer(missions::MetricId::MG_SPACESHIP_METRIC_MIDLINE_QUALITY,
                                       [=, this](MetricBucket bucket) {
                                         return GetMidlineCrossingScore(bucket, maxAllowedBadRotationTime, lowCutOff,
                                                                        highCutOff);
                                       })
      .WithHasData([this](MetricBucket) { return TotalWindowCount() > 0; });
}

void MidlineCrossingQualityMetric::OnUpdate() {
  WindowedEngineMetric::OnUpdate();
  // Only the reference goes; mandatoryTarget_ stands, so a crossing opened after the item was
  // collected can still take the miss back.
  if (IsCollected(currentTarget_)) currentTarget_ = nullptr;
}

MidlineCrossingReachMetric::MidlineCrossingReachMetric(const Config& config)
    : player_(config.characterController),
      controlHand_(ControlHand(config.characterController)),
      maxSlope_(config.maxSlope),
      maxSlopeThreshold_(config.maxSlopeThreshold),
      maxReach_(config.maxReach),
      maxReachThreshold_(config.maxReachThreshold) {
  WithEmptyWindowMode(EmptyWindowMode::Discard);
  WithMinWindowLength(config.minWindowLength);
  // The window's peak becomes a share of full reach: 0.12 over 0.15 gives 0.8. maxReach is copied
  // because config is only a reference to the caller's object.
  WithAggregationFunction([maxReach = config.maxReach](const Window& window) {
    return window.empty() ? 0 : *std::ranges::max_element(window) / maxReach;
  });
}

void MidlineCrossingReachMetric::SetTarget(LaneTarget target) {
  currentTarget_ = target;
  difficultTarget_ = IsTargetAngleWideEnough();
}

void MidlineCrossingReachMetric::ClearTarget() {
  currentTarget_ = nullptr;
  difficultTarget_ = false;
}

bool MidlineCrossingReachMetric::IsTargetAngleWideEnough() const {
  const auto slope = Slope(currentTarget_, player_);
  // Dropping the sign makes both sides count. With the defaults a slope has to exceed 0.36, as
  // 0.36 / 0.6 is the threshold of 0.6.
  return slope && std::abs(*slope) / maxSlope_ > maxSlopeThreshold_;
}

void MidlineCrossingReachMetric::OnMetricResult(const engine::MotionMetricResult& result) {
  // The two distances may arrive in separate results with one timestamp, so the seen flags are
  // reset only when the time moves on by more than the tolerance. This keeps distances of
  // different moments from being averaged together.
  if (result.Timestamp() > lastTimeStamp_ + 0.00001) {
    lastTimeStamp_ = result.Timestamp();
    sameShoulderSeen_ = otherShoulderSeen_ = false;
  }
  const bool left = controlHand_ == Handedness::Left;
  const char* same = left ? "LeftWristLeftShoulderDistance" : "RightWristRightShoulderDistance";
  const char* other = left ? "LeftWristRightShoulderDistance" : "RightWristLeftShoulderDistance";
  for (const auto& score : result) {
    if (score.MetricType() == same) {
      sameShoulderDistance_ = score.AggregatedFeatures();
      sameShoulderSeen_ = true;
    } else if (score.MetricType() == other) {
      otherShoulderDistance_ = score.AggregatedFeatures();
      otherShoulderSeen_ = true;
    }
  }
  if (!sameShoulderSeen_ || !otherShoulderSeen_) return;
  const float reach = (sameShoulderDistance_ + otherShoulderDistance_) / 2;
  // Distances of 0.14 and 0.12 give a reach of 0.13, or 0.87 of the default 0.15, which is enough
  // for any target. A reach of 0.12 is 0.8 and is kept only for a difficult one.
  if (difficultTarget_ || reach / maxReach_ > maxReachThreshold_) AddDataPointToCurrentWindow(reach);
}

float MidlineCrossingReachMetric::GetAvgScore(MetricBucket) const {
  const auto& aggregates = global().aggregates;
  if (aggregates.empty()) return 0;
  return std::accumulate(aggregates.begin(), aggregates.end(), 0.0f) / static_cast<float>(aggregates.size());
}

float MidlineCrossingReachMetric::GetMaxScore(MetricBucket) const {
  const auto& aggregates = global().aggregates;
  // The empty case has to come first, since max_element would return the end iterator, which must
  // not be dereferenced.
  return aggregates.empty() ? 0 : *std::ranges::max_element(aggregates);
}

missions::SimpleMetricsScorerWithRaw<MidlineCrossingReachMetric::ScorerRawData> MidlineCrossingReachMetric::GetScorer()
    const {
  using Scorer = missions::SimpleMetricsScorerWithRaw<ScorerRawData>;
  Scorer scorer(missions::MetricId::MG_SPACESHIP_METRIC_MIDLINE_REACH,
                [this](MetricBucket bucket) { return GetAvgScore(bucket); });
  scorer.WithRaw([this](MetricBucket bucket) { return ScorerRawData{GetAvgScore(bucket), GetMaxScore(bucket)}; })
      .WithRawSerializer([](const ScorerRawData& raw) {
        return RawDataMap{{RawKeys::AvgKey, raw.AvgScore}, {RawKeys::MaxKey, raw.MaxScore}};
      })
      .WithResultScreenConfiguration([](const missions::IMetricsScorer& self, level::ResultScreenConfiguration& config,
                                        level::ResultScreenLayoutConfig) {
        // The callback receives only the general interface, so the cast recovers the typed raw
        // data; a scorer of another type would make it throw.
        const auto raw = dynamic_cast<const Scorer&>(self).GetRawData();
        config.AddPercentageResultMaxAvg(self.GetMetricTitleKey(), self.GetMetricSubtitleKey(), self.GetMetricInfoKey(),
                                         raw ? raw->AvgScore : 0, raw ? raw->MaxScore : 0);
      });
  return scorer;
}

void MidlineCrossingReachMetric::OnUpdate() {
  WindowedFloatMetric::OnUpdate();
  if (IsCollected(currentTarget_)) currentTarget_ = nullptr;
}

SpaceShipMotorControlMetric::SpaceShipMotorControlMetric() {
  // OnCrossSeen adds a 1 for each side change, so the sum of a window is its number of changes.
  WithAggregationFunction(
      [](const Window& window) { return static_cast<float>(std::accumulate(window.begin(), window.end(), 0)); });
}

void SpaceShipMotorControlMetric::SetTarget(LaneTarget target) {
  currentTarget_ = target;
  // A target set while a window is open goes on counting in that window instead of starting
  // another.
  OpenWindowIfClosed();
}

void SpaceShipMotorControlMetric::ClearTarget() {
  currentTarget_ = nullptr;
  CloseWindow();
}

int SpaceShipMotorControlMetric::CurrentSideChanges() const {
  const auto& window = global().currentWindow;
  return std::accumulate(window.begin(), window.end(), 0);
}

float SpaceShipMotorControlMetric::GetRawScore(MetricBucket bucket) const {
  const auto aggregates = Counted(global().aggregates, bucket);
  if (aggregates.empty()) return 0;
  // The 0.0f start keeps the running sum in float; a plain 0 would cut it to an integer at every
  // step.
  return std::accumulate(aggregates.begin(), aggregates.end(), 0.0f) / static_cast<float>(aggregates.size());
}

float SpaceShipMotorControlMetric::GetScore(MetricBucket bucket, float lowCutoff, float highCutoff) const {
  const auto aggregates = Counted(global().aggregates, bucket);
  if (aggregates.empty()) return 0;
  float sum = 0;
  for (float sideChanges : aggregates) {
    // Each window is limited to 0 to 1 before averaging, so one very restless approach cannot cost
    // more than its own share. With cutoffs of 1 and 5, windows of 0, 3 and 6 changes score 1, 0.5
    // and 0, a mean of 0.5. highCutoff has to lie above lowCutoff.
    sum += 1 - std::clamp((sideChanges - lowCutoff) / (highCutoff - lowCutoff), 0.0f, 1.0f);
  }
  return sum / static_cast<float>(aggregates.size());
}

missions::SimpleMetricsScorerWithDictionaryRaw SpaceShipMotorControlMetric::GetScorer(float lowCutoff,
                                                                                      float highCutoff) const {
  return missions::SimpleMetricsScorerWithDictionaryRaw(
             missions::MetricId::MG_SPACESHIP_METRIC_MOTOR_CONTROL,
             [this](MetricBucket bucket) { return GetRawScore(bucket); },
             [=, this](MetricBucket bucket) { return GetScore(bucket, lowCutoff, highCutoff); })
      .WithRaw([=](MetricBucket) {
        return RawDataMap{{RawKeys::Config, RawDataMap{{"lowCutoff", lowCutoff}, {"highCutoff", highCutoff}}}};
      });
}

void SpaceShipMotorControlMetric::OnUpdate() {
  WindowedIntMetric::OnUpdate();
  if (!IsCollected(currentTarget_)) return;
  // Dropping the target makes the next updates return early, so the window is closed once for each
  // collected item.
  currentTarget_ = nullptr;
  CloseWindow();
}

}  // namespace orvessa::games
