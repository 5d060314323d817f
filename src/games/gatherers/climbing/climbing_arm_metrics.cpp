/*
 * Sets up the checks that a climber's arm readings must pass, and scores the steadiness of the
 * holding wrist and the evenness of the two arms. The constructors hand thresholds to the base
 * metrics as predicates, which capture the config by value. The two scorers work later and on
 * demand: they capture `this`, gather the values stored so far and rate them against cutoffs. A
 * metric must therefore outlive the scorers taken from it.
 */
#include "games/gatherers/climbing/climbing_arm_metrics.h"

#include "missions/metrics/scorers/cutoffs.h"
#include "util/math_utils.h"

namespace orvessa::games {
namespace {

using namespace missions;
namespace MathUtils = util::MathUtils;

/// What a timed bucket takes of the bilateral values.
constexpr int kBilateralValuesPerSecond = 5;

// Windows are aggregated and checked through the same displacement function, so the stored number
// and the verdict agree.
std::shared_ptr<WindowedJointPositionMetric> SteadyWrist(engine::LandmarkDefinition wrist, float maxDisplacement) {
  auto metric = std::make_shared<WindowedJointPositionMetric>(wrist);
  metric->MatchingByDefault()
      .WithAggregationFunction(&SteadyWristAnchorMetric::GetXYDisplacement)
      .WithThresholdPredicate(
          [=](const auto& positions) { return SteadyWristAnchorMetric::CheckThreshold(positions, maxDisplacement); });
  return metric;
}

/// None with fewer values than one stretch.
std::optional<float> Steadiness(std::span<const float> values, Cutoffs cutoffs, size_t windowSize, size_t stepSize) {
  std::vector<float> scores;
  // Only full stretches count. With 25 values, a size of 10 and a step of 8, stretches start at 0
  // and 8; one at 16 would need 26 values, so the tail is left out. A step of 0 would never end,
  // hence the caller's minimum of 1.
  for (size_t start = 0; start + windowSize <= values.size(); start += stepSize) {
    // A narrow spread means even arms, so the position is turned round: 0.25 scores 0.75, and 1.3
    // is held at 1.05 and scores -0.05.
    scores.push_back(1 - Clamp(cutoffs.Position(MathUtils::IQR(values.subspan(start, windowSize))), -0.05f, 1.05f));
  }
  // An empty result keeps "too few values" apart from a true score of 0; the scorer's has-data
  // check relies on it.
  return scores.empty() ? std::nullopt : std::optional(MathUtils::GetSafeAverage(scores));
}

}  // namespace

ClimbingWindowMetric::ClimbingWindowMetric(const std::string& name, MetricValueMode mode)
    : HandedWindowedMetric("Left" + name, "Right" + name, mode) {
  isMatching_ = {true, true};
}

// Tests the window's smallest flexion, so one straight moment is enough: at a limit of 70,
// readings of 120, 65 and 90 pass through the 65.
ClimbingArmsProperlyStretchedMetric::ClimbingArmsProperlyStretchedMetric(Config config)
    : ClimbingWindowMetric("ElbowFlexion", MetricValueMode::Angle) {
  WithMinThresholdPredicate([=](float flexion) { return flexion <= config.maxAllowedStretchAngle; });
}

// The counterpart of the stretch check: it tests the largest flexion, so at a limit of 105 a
// single reading of 110 passes the window.
ClimbingArmsProperlyBentMetric::ClimbingArmsProperlyBentMetric(Config config)
    : ClimbingWindowMetric("ElbowFlexion", MetricValueMode::Angle) {
  WithMaxThresholdPredicate([=](float flexion) { return flexion >= config.minAllowedBentAngle; });
}

// Here the largest value must stay within the limit, so one bad reading fails the whole window:
// 0.35 against a limit of 0.3, for instance.
ClimbingArmsLateralMovementMetric::ClimbingArmsLateralMovementMetric(Config config)
    : ClimbingWindowMetric("HandLateralDeviation", MetricValueMode::RawNumber) {
  WithMaxThresholdPredicate([=](float deviation) { return deviation <= config.maxAllowedMovement; });
}

ClimbingWristSpeedMetric::ClimbingWristSpeedMetric(Config config)
    : HandedCountMetric("LeftWristSpeed", "RightWristSpeed",
                        [=](float speed) { return speed >= config.minSpeed && speed <= config.maxSpeed; }) {}

// The engine value is a height above the hip, so lower means further down. The comparison is
// strict: at a threshold of 0, a wrist level with the hip does not count.
WristBelowHipMetric::WristBelowHipMetric(Config config) : HandedListMetric("LeftWristAboveHip", "RightWristAboveHip") {
  WithThresholdPredicate([=](float height) { return height < config.maxWristBelowHipThreshold; });
}

// Reach is measured from the shoulder and is negative below it. With bounds of -1 and 0, a reach
// of -0.5 counts, while exactly -1 or 0 does not.
WristsBelowShoulderAboveHipMetric::WristsBelowShoulderAboveHipMetric(Config config)
    : HandedListMetric("LeftHandReach", "RightHandReach") {
  WithThresholdPredicate([=](float reach) {
    return reach > config.minWristAboveHipThreshold && reach < config.maxWristBelowShoulderThreshold;
  });
}

SteadyWristAnchorMetric::SteadyWristAnchorMetric(Config config)
    : HandedWindowedCompositeMetric(SteadyWrist(engine::LandmarkDefinition::LeftWrist, config.maxDisplacement),
                                    SteadyWrist(engine::LandmarkDefinition::RightWrist, config.maxDisplacement)) {}

// Depth is ignored. Positions spanning 0.2 in x and 0.15 in y give 0.2. The early return is needed
// because `minmax` must not be given an empty range.
float SteadyWristAnchorMetric::GetXYDisplacement(const std::vector<Vector3>& positions) {
  if (positions.empty()) return 0;
  const auto [leftmost, rightmost] = std::ranges::minmax(positions, {}, &Vector3::x);
  const auto [lowest, highest] = std::ranges::minmax(positions, {}, &Vector3::y);
  return std::max(rightmost.x - leftmost.x, highest.y - lowest.y);
}

float SteadyWristAnchorMetric::GetDisplacementScore(float displacement, float lowCutoff, float highCutoff) {
  return Cutoffs{lowCutoff, highCutoff}.LowerIsBetter(displacement);
}

std::vector<float> SteadyWristAnchorMetric::Displacements(MetricBucket bucket) const {
  std::vector<std::pair<DateTime, float>> windows;
  for (const Handedness side : kBothSides) {
    const auto& data = GetHanded(side).global();
    for (int i = 0; i < data.windowCount; ++i) windows.emplace_back(data.windowClosedAt[i], data.aggregates[i]);
  }
  // The left wrist's windows were all added before the right's. If the left closed at 1 and 5 and
  // the right at 2 and 3, the last two would be 2 and 3 without sorting, instead of 3 and 5. A
  // global bucket needs no order, as its scores are only averaged.
  if (bucket.IsDynamic()) std::ranges::stable_sort(windows, {}, &std::pair<DateTime, float>::first);
  std::vector<float> displacements;
  for (const auto& [closedAt, displacement] : LastEntries(windows, bucket)) displacements.push_back(displacement);
  return displacements;
}

SimpleMetricsScorer SteadyWristAnchorMetric::GetDissociatedMovementScorer(float lowCutoff, float highCutoff) const {
  return {MetricId::MG_CLIMBING_METRIC_DISSOCIATED_MOVEMENT, [=, this](MetricBucket bucket) {
            std::vector<float> scores = Displacements(bucket);
            // Each window is scored before averaging, so the cutoffs apply to single windows and
            // not to the mean displacement.
            for (float& value : scores) value = GetDisplacementScore(value, lowCutoff, highCutoff);
            return MathUtils::GetSafeAverage(scores);
          }};
}

ClimbingSymmetricBilateralCoordinationMetric::ClimbingSymmetricBilateralCoordinationMetric()
    : WindowedEngineMetric("BilateralCoordination") {
  // The scorer needs the single values again after a window has closed, not just its aggregate.
  KeepWindows();
}

// Leaves out the open window, so the count can be lower than the number of values that
// SettledValues returns.
int ClimbingSymmetricBilateralCoordinationMetric::TotalDataPoints() const {
  size_t count = 0;
  for (const auto& window : global().windows) count += window.size();
  return static_cast<int>(count);
}

std::vector<float> ClimbingSymmetricBilateralCoordinationMetric::SettledValues() const {
  std::vector<float> values;
  for (const auto& window : global().windows) values.insert(values.end(), window.begin(), window.end());
  // The checkpoint is the index of the last settled value, hence the + 1: a checkpoint of 4 copies
  // five values, and -1 copies none.
  std::copy_n(global().currentWindow.begin(), global().currentWindowCheckpoint + 1, std::back_inserter(values));
  return values;
}

SimpleMetricsScorerWithDictionaryRaw
ClimbingSymmetricBilateralCoordinationMetric::GetSymmetricsBilateralCoordinationScorer(float lowCutoff,
                                                                                       float highCutoff, int windowSize,
                                                                                       int stepSize) const {
  const Cutoffs cutoffs{lowCutoff, highCutoff};
  const auto raw = [=, this](MetricBucket bucket) {
    const std::vector<float> values = SettledValues();
    // Sizes are raised to at least 1 before they become unsigned; a negative one would otherwise
    // turn into a huge number.
    return Steadiness(LastEntries(values, bucket, kBilateralValuesPerSecond), cutoffs, std::max(windowSize, 1),
                      std::max(stepSize, 1));
  };
  // The first function gives the unclamped score, the second the same held to 0..1. Both fall back
  // to 0 without a full stretch, and the third tells that case apart.
  return SimpleMetricsScorerWithDictionaryRaw(
             MetricId::MG_CLIMBING_METRIC_BILATERAL_COORDINATION,
             [=](MetricBucket bucket) { return raw(bucket).value_or(0); },
             [=](MetricBucket bucket) { return Clamp01(raw(bucket).value_or(0)); },
             [=](MetricBucket bucket) { return raw(bucket).has_value(); })
      .WithRaw([=](MetricBucket) { return cutoffs.ToRawData({{"windowSize", windowSize}, {"stepSize", stepSize}}); });
}

}  // namespace orvessa::games
