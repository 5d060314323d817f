/*
 * Adds up a traveller's path, counts its stops and the stops with a large turn, and derives
 * fluency and speed from these. Each `OnUpdate` compares the pose with the last frame's: `Move`
 * runs the two stop countdowns and extends the path, and `Stand` then follows a stop for as long
 * as it lasts. The scorers only read the totals.
 */
#include "missions/metrics/measures/distance_travelled_metric.h"

#include "missions/metrics/scorers/cutoffs.h"

namespace orvessa::missions {
namespace {

/// A shorter step adds nothing to the path.
constexpr float kMinPathStep = 0.01f;

/// Coarser than `Angle`: a turn of less than about 0.16 degrees in a frame counts as none.
float TurnedDegrees(Quaternion from, Quaternion to) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, hence
  // the doubling below: a quarter turn gives 0.707, so 45 and then 90 degrees. `abs` is needed
  // because a quaternion and its negative are the same rotation, and `min` keeps rounding above 1
  // from making `acos` return NaN.
  const float cosine = std::min(std::abs(Dot(from, to)), 1.0f);
  return cosine > 0.999999f ? 0 : std::acos(cosine) * 2 * kRadToDeg;
}

float Speed(float distance, float time) { return time <= 0 ? 0 : distance / time; }

}  // namespace

void TravelData::DoFoldIn(const TravelData& other) {
  distanceTravelled += other.distanceTravelled;
  stopCount += other.stopCount;
  excessiveTurnCount += other.excessiveTurnCount;
}

void DistanceTravelledMetric::OnStateChange() {
  // Otherwise the first step after the change would span everything since the last update and
  // count as path.
  lastPose_.reset();
  hasStopped_ = false;
  if (DistanceTravelled() <= 0) return;
  timeToStop_ = config_.minTimeToStop;
  maskedTimeToStop_ = config_.minTimeToStopOnMasked;
}

void DistanceTravelledMetric::OnUpdate() {
  const Pose pose{traveller_->Position(), traveller_->Rotation()};
  const std::optional<Pose> last = std::exchange(lastPose_, pose);
  // The first frame after a state change only stores its pose.
  if (!last) return;
  Move(last->position, pose.position);
  // Relies on `Move` having just updated both countdowns. A negative `minTimeToStopOnMasked` is
  // itself copied into the masked countdown, so without the test above 0 it would read as a stop
  // without end.
  hasStopped_ = timeToStop_ < 0 || (maskedTimeToStop_ < 0 && config_.minTimeToStopOnMasked > 0);
  // Moving ends the stop, so the next standstill counts as a new one.
  hasStopped_ ? Stand(TurnedDegrees(pose.rotation, last->rotation)) : stop_.reset();
}

void DistanceTravelledMetric::Move(Vector3 from, Vector3 to) {
  const bool moves = Distance(to, from) > config_.maxDistanceBetweenFrames;
  // A single moving frame refills the countdown, so only unbroken stillness makes a stop. With a
  // minimum of 1 second and frames of 0.3, still frames leave 0.7, 0.4, 0.1 and -0.2, and the
  // fourth is the stop.
  timeToStop_ = moves ? config_.minTimeToStop : timeToStop_ - Time::Delta();

  // The mask weighs each axis: (1, 0, 1) ignores height. The path is measured with it too, while
  // the first countdown uses the full distance.
  const float maskedStep = Distance(Scale(to, config_.positionMask), Scale(from, config_.positionMask));
  const bool maskedStopsOff = config_.maxMaskedDistanceBetweenFrames < 0 || config_.minTimeToStopOnMasked < 0;
  const bool movesMasked = maskedStopsOff || maskedStep > config_.maxMaskedDistanceBetweenFrames;
  maskedTimeToStop_ = movesMasked ? config_.minTimeToStopOnMasked : maskedTimeToStop_ - Time::Delta();

  if (maskedStep > kMinPathStep) UpdateData([=](Data& data) { data.distanceTravelled += maskedStep; });
}

void DistanceTravelledMetric::Stand(float turnedDegrees) {
  // An empty `stop_` marks the first frame of a stop, which keeps a long one from counting in each
  // frame.
  if (!stop_) {
    stop_ = Stop();
    UpdateData([](Data& data) { ++data.stopCount; });
  }
  stop_->turnAngle += turnedDegrees;
  // Turns add up without their direction, so 20 degrees left and 20 right make 40. The flag is set
  // only once the limit is passed, and then limits a stop to one excessive turn.
  if (stop_->turnAngle > config_.minAngleForExcessiveTurn && !std::exchange(stop_->turnCounted, true)) {
    UpdateData([](Data& data) { ++data.excessiveTurnCount; });
  }
}

const DistanceTravelledMetric::Data& DistanceTravelledMetric::DataOf(MetricBucket bucket) const {
  return bucket == MetricBucket::Null ? global() : GetData(bucket);
}

float DistanceTravelledMetric::GetFluencyRawScore(float stopOffset, MetricBucket bucket) const {
  const Data& data = DataOf(bucket);
  if (data.distanceTravelled <= 0) return 0;
  // With 5 stops, an offset of 1, 2 excessive turns and a distance of 30, this is (5 - 1 + 2) / 30
  // = 0.2. An offset above the sum of both counts makes it negative.
  return (data.stopCount - stopOffset + data.excessiveTurnCount) / data.distanceTravelled;
}

float DistanceTravelledMetric::GetFluencyScore(float lowCutoff, float highCutoff, float stopOffset,
                                               MetricBucket bucket) const {
  return Cutoffs{lowCutoff, highCutoff}.LowerIsBetter(GetFluencyRawScore(stopOffset, bucket));
}

SimpleMetricsScorerWithDictionaryRaw DistanceTravelledMetric::GetFluencyScorer(std::string id, float lowCutoff,
                                                                               float highCutoff,
                                                                               float stopOffset) const {
  return SimpleMetricsScorerWithDictionaryRaw(
             std::move(id), [=, this](MetricBucket bucket) { return GetFluencyRawScore(stopOffset, bucket); },
             [=, this](MetricBucket bucket) { return GetFluencyScore(lowCutoff, highCutoff, stopOffset, bucket); })
      .WithRaw([=, this](MetricBucket) {
        RawDataMap raw = Cutoffs{lowCutoff, highCutoff}.ToRawData({{"stopOffset", stopOffset}});
        raw.insert(
            {{"distance", DistanceTravelled()}, {"stops", StopCount()}, {"excessiveTurns", ExcessiveTurnCount()}});
        return raw;
      })
      .WithHasData([this](MetricBucket bucket) { return DataOf(bucket).distanceTravelled > 0; });
}

float DistanceTravelledMetric::GetAverageSpeed(MetricBucket bucket) const {
  const Data& data = GetData(bucket);
  return Speed(data.distanceTravelled, data.timeProcessed);
}

float DistanceTravelledMetric::GetAverageSpeedWhileActive(MetricBucket bucket) const {
  const Data& data = GetData(bucket);
  return Speed(data.distanceTravelled, data.timeActive);
}

SimpleMetricsScorerWithDictionaryRaw DistanceTravelledMetric::GetAverageSpeedScorer(std::string id,
                                                                                    float maxSpeed) const {
  return SimpleMetricsScorerWithDictionaryRaw(
             std::move(id), [this](MetricBucket bucket) { return GetAverageSpeed(bucket); },
             [=, this](MetricBucket bucket) { return Clamp01(GetAverageSpeed(bucket) / maxSpeed); })
      .WithRaw([=](MetricBucket) { return RawDataMap{{RawKeys::Config, RawDataMap{{"maxSpeed", maxSpeed}}}}; });
}

SimpleMetricsScorer DistanceTravelledMetric::GetAverageSpeedWhileActiveScorer(std::string id, float maxSpeed) const {
  // Differs from the scorer above in dividing the path by `timeActive` instead of `timeProcessed`.
  // It too holds `this` and must not outlive the metric.
  return {std::move(id), [this](MetricBucket bucket) { return GetAverageSpeedWhileActive(bucket); },
          [=, this](MetricBucket bucket) { return Clamp01(GetAverageSpeedWhileActive(bucket) / maxSpeed); }};
}

}  // namespace orvessa::missions
