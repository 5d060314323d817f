/*
 * Measures finger and hand exercises: counted presses and pinches, bend, speed and distance
 * values, wrist stillness around events, finger isolation, and memory of hidden paths. The simple
 * metrics choose a motion key by hand side and filter what arrives under it. The composite ones
 * own child metrics that collect samples, and reduce those to stored raw values when a timer runs
 * out or a score is requested. Scorers read the stored values afterwards, mapping them between a
 * low and a high cutoff to a result from 0 to 1. They capture the metric itself, so it must
 * outlive them.
 */
#include "games/gatherers/fingers/finger_metrics.h"

#include <cmath>

#include "catalog/parameters/experience_configuration_controller.h"
#include "input/motion/motion_input.h"
#include "player/core/player_events.h"
#include "util/math_utils.h"

namespace orvessa::games {
namespace {

using missions::Handedness;
using missions::MetricBucket;
using missions::MetricValueMode;
using Bus = player::PlayerEventsTrackingSystem;
using PlatformType = world::GridPlatform::GridPlatformType;

// The side is a prefix or infix of the motion keys below, so its spelling has to match the keys of
// the motion input.
std::string SideName(Handedness side) { return side == Handedness::Right ? "Right" : "Left"; }

std::string PressKey(const PressCountMetric::Config& config) {
  static constexpr const char* kFingers[] = {"Index", "Middle", "Ring", "Thumb"};
  // The finger names are indexed by the enum's value, so their order must follow the declaration
  // of the press type. The right hand with index 0 gives "PressRightIndex".
  return "Press" + SideName(config.Handedness) + kFingers[static_cast<int>(config.Type)];
}

std::string PinchKey(const PinchCountMetric::Config& config) {
  // Every type other than Index gives the middle finger's key.
  return "Pinch" + SideName(config.Handedness) +
         (config.Type == PinchCountMetric::PinchType::Index ? "Index" : "Middle");
}

/// The diagonal of the box around the positions; 0 for none.
float BoxDiagonal(const std::vector<Vector3>& positions) {
  if (positions.empty()) return 0;
  Vector3 low = positions.front(), high = positions.front();
  for (const Vector3& p : positions) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  return (high - low).Length();
}

// The angle in degrees, from 0 to 180. The vectors need not be unit length: (1, 0, 0) and (0, 2,
// 0) give 90.
float AngleBetween(Vector3 a, Vector3 b) {
  const double lengths = static_cast<double>(a.Length()) * b.Length();
  // A vector of no length has no direction; this also keeps the division below from dividing by
  // zero.
  if (lengths < 1e-15) return 0;
  // Rounding can push the cosine slightly beyond 1, for which acos returns NaN, hence the clamp.
  return static_cast<float>(std::acos(std::clamp(Dot(a, b) / lengths, -1.0, 1.0)) * 180 / std::numbers::pi);
}

// Maps low to 0 and high to 1 without clamping, so callers limit the result themselves. The two
// cutoffs must differ.
float Normalized(float value, float low, float high) { return (value - low) / (high - low); }

missions::RawDataMap CutoffConfig(float lowCutoff, float highCutoff) {
  return {{"config", missions::RawDataMap{{"lowCutoff", lowCutoff}, {"highCutoff", highCutoff}}}};
}

}  // namespace

// The setting is read on the first call and kept, so a later change of the setting does not switch
// hands for this object.
Handedness ChosenHand::Get() {
  if (!side_)
    side_ = catalog::ExperienceConfigurationController::ShouldUseLeftHand() ? Handedness::Left : Handedness::Right;
  return *side_;
}

missions::OptionalHandedness ChosenHand::AsOptional() const {
  return side_ == Handedness::Left ? missions::OptionalHandedness::Left : missions::OptionalHandedness::Right;
}

void MotionPulseCountMetric::OnUpdate() {
  SimpleCountMetric::OnUpdate();
  // Refreshed on every update, so the flag describes the current update alone while the count
  // accumulates.
  isPulsed_ = input::MotionInput::GetPulse(key_);
  if (isPulsed_) Inc();
}

PressCountMetric::PressCountMetric(const Config& config) : MotionPulseCountMetric(PressKey(config)) {}

PinchCountMetric::PinchCountMetric(const Config& config) : MotionPulseCountMetric(PinchKey(config)) {}

FingerBentMetric::FingerBentMetric(const std::string& leftMetric, const std::string& rightMetric, Config config,
                                   Handedness handedness)
    : ListEngineMetric(handedness == Handedness::Right ? rightMetric : leftMetric, MetricValueMode::Angle) {
  // Smaller values pass: a bend equal to the limit still counts. The limit is copied into the
  // predicate, so the config need not outlive the constructor.
  WithThresholdPredicate([limit = config.maxFingerDown](const float& bend) { return bend <= limit; });
}

FingertipsSpeedMetric::FingertipsSpeedMetric(Config config, Handedness handedness)
    : ListEngineMetric(SideName(handedness) + "MiddleFingerSpeed") {
  // The middle finger stands for the whole hand here, and the least speed itself passes.
  WithThresholdPredicate([least = config.minFingerTipsSpeed](const float& speed) { return speed >= least; });
}

FingerDistanceMetric::FingerDistanceMetric(const std::string& name, Handedness handedness)
    : ListEngineMetric(SideName(handedness) + name) {}

// Notes whether a real value has ever arrived, by comparing the number of points and the last
// value before and after the base class handles the result. Once set, the flag is not cleared
// here.
void FingerDistanceMetric::OnMetricResult(const engine::MotionMetricResult& result) {
  const size_t before = global().dataPoints.size();
  const float last = LastValue();
  ListEngineMetric::OnMetricResult(result);
  hasValue_ = hasValue_ || global().dataPoints.size() != before || LastValue() != last;
}

// The base is built before the members wrist_ and palm_ exist, so it starts with an empty list
// that the body fills. Both are shared between that list and the named members, which Measure
// reads.
HandDissociationMetric::HandDissociationMetric(const Config& config)
    : CompositeMetric({}),
      config_(config),
      wrist_(std::make_shared<missions::TimedHandJointPositionMetric>(config.Handedness == Handedness::Right
                                                                          ? engine::LandmarkDefinition::RightWrist
                                                                          : engine::LandmarkDefinition::LeftWrist)),
      palm_(std::make_shared<missions::TimedPalmPlanePositionMetric>(config.Handedness)) {
  metrics_ = {wrist_, palm_};
}

void HandDissociationMetric::Update() {
  // The children go first, so a measurement falling due in this update reads them after their own
  // update.
  CompositeMetric::Update();
  // Runs from the back because erasing shifts only later entries, which have been visited already.
  // Several timers may run out in one update, and each then takes its own measurement.
  for (size_t i = timers_.size(); i-- > 0;) {
    timers_[i] -= Time::Delta();
    if (timers_[i] >= 0) continue;
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
    Measure();
  }
}

void HandDissociationMetric::Measure() {
  const float post = config_.PostEventWindowLength, pre = config_.PreEventWindowLength;
  std::vector<Vector3> before, after;
  for (const auto& sample : wrist_->LastValues(pre + post)) {
    if (sample.Age() < post) after.push_back(sample.value);
    if (sample.Age() >= pre) before.push_back(sample.value);
  }
  // One entry goes into each list per measurement, with 0 when there were no wrist samples. The
  // angle list can be shorter, since it gets nothing without palm samples.
  DisplacementsPreEvent.push_back(BoxDiagonal(before));
  DisplacementsPostEvent.push_back(BoxDiagonal(after));

  std::vector<Vector3> normals;
  for (const auto& sample : palm_->LastValues(pre + post)) {
    if (sample.Age() < post || sample.Age() >= pre) normals.push_back(sample.value.normal);
  }
  if (normals.empty()) return;
  Vector3 mean;
  for (const Vector3& normal : normals) mean += normal;
  // The mean is not scaled back to unit length, as AngleBetween divides by the lengths. Normals
  // that cancel out exactly give a zero mean, and so angles of 0.
  mean = mean / static_cast<float>(normals.size());
  std::vector<float> angles;
  for (const Vector3& normal : normals) angles.push_back(AngleBetween(normal, mean));
  // A high percentile instead of the maximum keeps a single stray sample from deciding the tilt.
  WristAngleDisplacements.push_back(util::MathUtils::GetPercentile(angles, 0.95f));
}

// Scores how still the wrist and palm stayed while the fingers worked; less movement scores
// higher. With travel cutoffs 0.1 and 0.5, displacements of 0.2 and 0.4 become 0.25 and 0.75, a
// travel of 0.5. With a tilt of 0.2, the score is 1 - 0.5 - 0.2 = 0.3.
missions::SimpleMetricsScorer HandDissociationMetric::GetHandMovementDissociationScorer(
    std::string id, float lowCutoff, float highCutoff, float lowCutOffPalmAngle, float highCutoffPalmAngle) const {
  const auto score = [=, this](MetricBucket bucket) {
    const auto post = missions::LastEntries(DisplacementsPostEvent, bucket);
    const auto pre = missions::LastEntries(DisplacementsPreEvent, bucket);
    const auto angles = missions::LastEntries(WristAngleDisplacements, bucket);
    // Both start at the worst value, so a missing kind of measurement brings the score to 0
    // instead of passing as stillness.
    float travel = 1, tilt = 1;
    if (!post.empty() || !pre.empty()) {
      float sum = 0;
      for (const float d : post) sum += Clamp01(Normalized(d, lowCutoff, highCutoff));
      for (const float d : pre) sum += Clamp01(Normalized(d, lowCutoff, highCutoff));
      travel = sum / static_cast<float>(post.size() + pre.size());
    }
    if (!angles.empty()) {
      float sum = 0;
      for (const float angle : angles) sum += Clamp01(Normalized(angle, lowCutOffPalmAngle, highCutoffPalmAngle));
      tilt = sum / static_cast<float>(angles.size());
    }
    return Clamp01(1 - travel - tilt);
  };
  // Needs a palm angle and at least one displacement, matching the two terms of the score.
  const auto hasData = [this](MetricBucket bucket) {
    return !missions::LastEntries(WristAngleDisplacements, bucket).empty() &&
           (!missions::LastEntries(DisplacementsPreEvent, bucket).empty() ||
            !missions::LastEntries(DisplacementsPostEvent, bucket).empty());
  };
  return missions::SimpleMetricsScorer(std::move(id), score, score, hasData);
}

FingerIsolationMetrics::FingerIsolationMetrics(Handedness handedness, float windowSize) : CompositeMetric({}) {
  // The order is a contract: four base angles and then four tip angles, each in the order index,
  // middle, ring, little. Base and Tip find their metric by position, so the finger enum must have
  // the same order.
  for (const char* part : {"IndexFingerBendingAngleBase", "MiddleFingerBendingAngleBase", "RingFingerBendingAngleBase",
                           "LittleFingerBendingAngleBase", "IndexFingerBendingAngleTip", "MiddleFingerBendingAngleTip",
                           "RingFingerBendingAngleTip", "LittleFingerBendingAngleTip"}) {
    metrics_.push_back(std::make_shared<missions::RollingListEngineMetric>(SideName(handedness) + part, windowSize,
                                                                           MetricValueMode::Angle));
  }
}

const missions::RollingListEngineMetric& FingerIsolationMetrics::Base(FingerType finger) const {
  return *metrics_.at(static_cast<size_t>(finger));
}

const missions::RollingListEngineMetric& FingerIsolationMetrics::Tip(FingerType finger) const {
  return *metrics_.at(static_cast<size_t>(finger) + 4);
}

std::array<FingerIsolationMetrics::FingerType, 3> FingerIsolationMetrics::PassiveFingers(FingerType activeFinger) {
  using enum FingerType;
  switch (activeFinger) {
    case Index:
      return {Middle, Ring, Little};
    case Middle:
      return {Index, Ring, Little};
    case Ring:
      return {Index, Middle, Little};
    case Little:
      return {Index, Middle, Ring};
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  throw std::out_of_range("activeFinger");
}

// Records how far the passive fingers bent along with the active one, compared with their averages
// in an earlier window. A larger raw value means poorer isolation. Either one value is stored in
// both lists or nothing is.
void FingerIsolationMetrics::AddScore(FingerType activeFinger, float baseWindowBorder, float baseWindowLength) {
  std::vector<float> bends;
  for (const FingerType passive : PassiveFingers(activeFinger)) {
    const auto &base = Base(passive), &tip = Tip(passive);
    if (!base.HasValues()) return;
    const float baseBaseline = base.GetAverageIn(baseWindowBorder, baseWindowLength);
    const float tipBaseline = tip.GetAverageIn(baseWindowBorder, baseWindowLength);
    // An average of exactly 0 is treated as no baseline, and the whole attempt is dropped instead
    // of scored from fewer fingers.
    if (baseBaseline == 0 || tipBaseline == 0) return;
    // The base joint weighs three times the tip. If the base goes from 20 to 30 and the tip from
    // 10 to 14, the bend is (45 + 7) - (30 + 5) = 17. Straightening gives a negative difference,
    // which counts as 0.
    float bend = std::max(0.0f, (1.5f * base.LastMetricValue() + 0.5f * tip.LastMetricValue()) -
                                    (1.5f * baseBaseline + 0.5f * tipBaseline));
    // The ring finger follows the middle one by its tendons, whatever the patient does.
    if (passive == FingerType::Ring && activeFinger == FingerType::Middle) bend /= 2;
    bends.push_back(bend);
  }
  std::ranges::sort(bends);
  const float raw = util::MathUtils::GetQuantile(bends, 0.8f);
  // Kept twice: by finger for the per-finger averages, and in order of time for buckets that want
  // the latest scores.
  RawFingerScores.at(static_cast<size_t>(activeFinger)).push_back(raw);
  LastRawScores.push_back(raw);
}

float FingerIsolationMetrics::GetLastRawScore(FingerType finger) const {
  const auto& scores = RawFingerScores.at(static_cast<size_t>(finger));
  return scores.empty() ? 0 : scores.back();
}

missions::SimpleMetricsScorerWithDictionaryRaw FingerIsolationMetrics::GetIsolationScorer(std::string id,
                                                                                          float lowCutoff,
                                                                                          float highCutoff) const {
  const auto score = [=, this](MetricBucket bucket) {
    std::vector<float> values;
    // A fixed bucket takes every score of all four fingers; other buckets take the latest entries
    // whichever finger was active.
    if (bucket.IsFixed) {
      for (const auto& finger : RawFingerScores) values.insert(values.end(), finger.begin(), finger.end());
    } else {
      const auto last = missions::LastEntries(LastRawScores, bucket);
      values.assign(last.begin(), last.end());
    }
    if (values.empty()) return 1.0f;
    float sum = 0;
    // The slack of 0.05 on either side lets a very good attempt offset a little of a poor one.
    // With cutoffs 10 and 30, a raw value of 17 gives 0.65, while 5 is limited to 1.05. The mean
    // is clamped to 0..1 afterwards.
    for (const float x : values) sum += 1 - std::clamp(Normalized(x, lowCutoff, highCutoff), -0.05f, 1.05f);
    return Clamp01(sum / static_cast<float>(values.size()));
  };
  // One function serves as both raw value and score. A single attempt is not yet enough data; two
  // are required, whatever the bucket.
  return missions::SimpleMetricsScorerWithDictionaryRaw(std::move(id), score, score,
                                                        [this](MetricBucket) { return LastRawScores.size() >= 2; })
      .WithRaw([=, this](MetricBucket) {
        missions::RawDataMap raw = CutoffConfig(lowCutoff, highCutoff);
        static constexpr const char* kNames[] = {"Index", "Middle", "Ring", "Little"};
        for (size_t i = 0; i < 4; ++i) raw[kNames[i]] = util::MathUtils::Mean(RawFingerScores[i]);
        return raw;
      });
}

void WorkingMemoryMetric::OnUpdate() {
  UpdateData([this](WorkingMemoryData& data) {
    if (data.CurrentPathLength == 0 && data.NewPathLength > 0) data.CurrentPathLength = data.NewPathLength;
    if (data.CurrentPathLength > 0) {
      // A fall or a hit costs one failure however many of the two events arrive in the update, and
      // the path has to be crossed again from its first platform. Resetting the last platform
      // keeps the next normal landing from looking like the end of a path.
      if (Bus::HasEvent<player::PlayerFellIntoWaterEvent>() || Bus::HasEvent<player::PlayerHitByObstacleEvent>()) {
        data.SuccessfulJumps = 0;
        data.FailedJumps += 1;
        lastPlatformType_ = PlatformType::Normal;
      }
      // The finish line can end a path directly from an invisible platform, with no normal landing
      // in between.
      if (Bus::HasEvent<player::PlayerReachedFinishLineEvent>() && lastPlatformType_ == PlatformType::Invisible &&
          data.SuccessfulJumps >= data.CurrentPathLength) {
        Score();
      }
      if (const auto* landing = Bus::GetEvent<player::PlayerLandedOnGridPlatform>()) {
        if (landing->type == PlatformType::Invisible) {
          data.SuccessfulJumps += 1;
        } else if (lastPlatformType_ == PlatformType::Invisible &&
                   (data.SuccessfulJumps >= MaxInvisiblePathLength || data.SuccessfulJumps >= data.CurrentPathLength)) {
          Score();
        }
        if (landing->type != PlatformType::Invisible && lastPlatformType_ != PlatformType::Invisible) {
          data.NewPathLength = 0;
        }
        // Stored after the checks above, which compare this landing with the previous one.
        lastPlatformType_ = landing->type;
      }
    }
    if (const auto* shown = Bus::GetEvent<player::PlayerTriggeredInvisibleIslandsPresentation>()) {
      data.NewPathLength = static_cast<float>(shown->amount);
      if (data.CurrentPathLength == 0) data.CurrentPathLength = data.NewPathLength;
    }
  });
}

void WorkingMemoryMetric::Score() {
  WorkingMemoryData& data = MutableGlobal();
  // The raw value is failures per platform of the path, so long paths forgive more: two failures
  // on a path of four give 0.5. The length check also prevents a division by zero.
  if (data.CurrentPathLength > 0) data.Values.push_back(data.FailedJumps / data.CurrentPathLength);
  data.SuccessfulJumps = data.FailedJumps = data.CurrentPathLength = 0;
}

missions::SimpleMetricsScorerWithDictionaryRaw WorkingMemoryMetric::GetWorkingMemoryScorer(std::string id,
                                                                                           float lowCutoff,
                                                                                           float highCutoff) const {
  const auto raw = [this](MetricBucket bucket) {
    const auto values = missions::LastEntries(global().Values, bucket);
    return values.empty() ? 0.0f : util::MathUtils::Mean(values);
  };
  // Fewer failures score higher. With cutoffs 0 and 2, a mean of 0.5 failures per platform gives 1
  // - 0.25 = 0.75.
  const auto score = [=](MetricBucket bucket) { return 1 - Clamp01(Normalized(raw(bucket), lowCutoff, highCutoff)); };
  return missions::SimpleMetricsScorerWithDictionaryRaw(std::move(id), raw, score,
                                                        [this](MetricBucket) { return !global().Values.empty(); })
      .WithRaw([=](MetricBucket) { return CutoffConfig(lowCutoff, highCutoff); });
}

}  // namespace orvessa::games
