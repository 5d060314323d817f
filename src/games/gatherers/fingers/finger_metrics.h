#pragma once

#include <array>
#include <memory>
#include <optional>

#include "missions/metrics/families/composite_metric.h"
#include "missions/metrics/families/count_metric.h"
#include "missions/metrics/handedness.h"
#include "missions/metrics/measures/engine_metrics.h"
#include "missions/metrics/measures/joint_position_metrics.h"
#include "missions/metrics/scorers/simple_scorers.h"
#include "world/builders/grid/grid_platform.h"

/// The metrics of the games played with the fingers of one hand: presses and pinches, the fingers' bends, distances
/// and speed, how still the hand stays around a press, how alone the moving finger moves, and memory of hidden paths.
/// Times are real seconds since start-up; angles are degrees.
namespace orvessa::games {

/// The hand that the therapist chose, read once, at its first use.
class ChosenHand {
 public:
  missions::Handedness Get();
  /// Right until it has been read.
  missions::OptionalHandedness AsOptional() const;

 private:
  std::optional<missions::Handedness> side_;
};

/// Counts the recognised moves of one motion input, and tells whether one came in this frame.
class MotionPulseCountMetric : public missions::SimpleCountMetric {
 public:
  explicit MotionPulseCountMetric(std::string key) : key_(std::move(key)) {}

  bool IsPulsed() const { return isPulsed_; }

 private:
  void OnUpdateAlways() override { isPulsed_ = false; }
  void OnUpdate() override;

  std::string key_;
  bool isPulsed_ = false;
};

/// Presses of one finger against the palm.
class PressCountMetric : public MotionPulseCountMetric {
 public:
  enum class PressType { Index, Middle, Ring, Thumb };
  struct Config {
    missions::Handedness Handedness = missions::Handedness::Right;
    PressType Type = PressType::Index;
  };

  explicit PressCountMetric(const Config& config);
  bool IsPressed() const { return IsPulsed(); }
};

/// Pinches of the thumb with one finger.
class PinchCountMetric : public MotionPulseCountMetric {
 public:
  enum class PinchType { Index, Middle };
  struct Config {
    missions::Handedness Handedness = missions::Handedness::Right;
    PinchType Type = PinchType::Index;
  };

  explicit PinchCountMetric(const Config& config);
  bool IsPinched() const { return IsPulsed(); }
};

/// The bend at a finger's base knuckle; the finger is straight while it is no more than `maxFingerDown`.
class FingerBentMetric : public missions::ListEngineMetric {
 public:
  struct Config {
    float maxFingerDown = 100;
  };

  FingerBentMetric(const std::string& leftMetric, const std::string& rightMetric, Config config,
                   missions::Handedness handedness);
  /// False before the first value.
  bool IsFingerStraight() const { return IsMatching; }
};

/// The speed of the middle finger's base knuckle, in metres a second.
class FingertipsSpeedMetric : public missions::ListEngineMetric {
 public:
  struct Config {
    float minFingerTipsSpeed = 0.25f;
  };

  FingertipsSpeedMetric(Config config, missions::Handedness handedness);
  bool IsFingersMovingQuickly() const { return IsMatching; }
};

/// A distance between the thumb and a finger of one hand, in metres. It waits for its first value: before it, the
/// hand is not measured, which is no closed hand.
class FingerDistanceMetric : public missions::ListEngineMetric {
 public:
  FingerDistanceMetric(const std::string& name, missions::Handedness handedness);
  bool HasValue() const { return hasValue_; }

 private:
  void OnMetricResult(const engine::MotionMetricResult& result) override;

  bool hasValue_ = false;
};

/// How far the wrist travels and how much the palm tilts around a press: the wrist in the `PreEventWindowLength`
/// seconds before the press up to half a second before it, against the `PostEventWindowLength` seconds after it.
class HandDissociationMetric : public missions::CompositeMetric<missions::IMetric> {
 public:
  struct Config {
    missions::Handedness Handedness = missions::Handedness::Right;
    float PostEventWindowLength = 0.5f, PreEventWindowLength = 1;
  };

  std::vector<float> DisplacementsPreEvent, DisplacementsPostEvent;  ///< Diagonals of the wrist's box, metres.
  std::vector<float> WristAngleDisplacements;                        ///< The palm's tilt, degrees.

  explicit HandDissociationMetric(const Config& config);

  void Update() override;
  /// A press now: it is measured once its after-window has passed.
  void StartTimer() { timers_.push_back(config_.PostEventWindowLength); }
  void Clear() { timers_.clear(); }
  /// 1 for a still hand, 0 for one that travels `highCutoff` or tilts `highCutoffPalmAngle`.
  missions::SimpleMetricsScorer GetHandMovementDissociationScorer(std::string id, float lowCutoff, float highCutoff,
                                                                  float lowCutOffPalmAngle,
                                                                  float highCutoffPalmAngle) const;

 private:
  void Measure();

  Config config_;
  std::shared_ptr<missions::TimedHandJointPositionMetric> wrist_;
  std::shared_ptr<missions::TimedPalmPlanePositionMetric> palm_;
  std::vector<float> timers_;  ///< Seconds until each pending press is measured.
};

/// How much the other fingers bend when one finger presses or pinches, against how they stood just before.
class FingerIsolationMetrics : public missions::CompositeMetric<missions::RollingListEngineMetric> {
 public:
  enum class FingerType { Index, Middle, Ring, Little };

  std::array<std::vector<float>, 4> RawFingerScores;  ///< Degrees, by the active finger.
  std::vector<float> LastRawScores;                   ///< All of them, in the order of scoring.

  FingerIsolationMetrics(missions::Handedness handedness, float windowSize);

  /// Scores one press of `activeFinger`, with baselines from `baseWindowBorder` to `baseWindowBorder +
  /// baseWindowLength` seconds ago. Without samples there, nothing is scored.
  void AddScore(FingerType activeFinger, float baseWindowBorder, float baseWindowLength);
  /// Of degrees of bend: `lowCutoff` or less scores best, `highCutoff` or more worst. It needs two presses.
  missions::SimpleMetricsScorerWithDictionaryRaw GetIsolationScorer(std::string id, float lowCutoff,
                                                                    float highCutoff) const;
  float GetLastRawScore(FingerType finger) const;
  static std::array<FingerType, 3> PassiveFingers(FingerType activeFinger);

 private:
  const missions::RollingListEngineMetric& Base(FingerType finger) const;
  const missions::RollingListEngineMetric& Tip(FingerType finger) const;
};

struct WorkingMemoryData : missions::MetricData<WorkingMemoryData> {
  float SuccessfulJumps = 0, FailedJumps = 0;
  std::vector<float> Values;  ///< Failures per cell of each path walked.
  float CurrentPathLength = 0, NewPathLength = 0;
};

/// Failures per cell while the player walks a path of invisible platforms that was shown to them.
class WorkingMemoryMetric : public missions::BaseMetric<WorkingMemoryData> {
 public:
  static constexpr int MaxInvisiblePathLength = 4;

  bool SupportsCustomBuckets() const override { return false; }
  /// 1 for no failures, 0 for `highCutoff` failures a cell or more.
  missions::SimpleMetricsScorerWithDictionaryRaw GetWorkingMemoryScorer(std::string id, float lowCutoff,
                                                                        float highCutoff) const;

 private:
  void OnUpdate() override;
  void Score();

  world::GridPlatform::GridPlatformType lastPlatformType_ = world::GridPlatform::GridPlatformType::Normal;
};

}  // namespace orvessa::games
