#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/drawing/graph_motor_controller.h"
#include "missions/metrics/base/base_metric.h"
#include "missions/metrics/scorers/simple_scorers.h"

namespace orvessa::games {

/// One scored shape of a drawing metric.
struct GraphMotorShapeScores {
  std::string Id;  ///< The shape's id.
  float RawScore = 0;
};

template <class T>
struct GraphMotorMetricData : missions::MetricData<GraphMotorMetricData<T>> {
  std::vector<GraphMotorShapeScores> Scores;  ///< In the order the shapes were completed.
  T AdditionalData;

  void DoFoldIn(const GraphMotorMetricData& other) {
    Scores.insert(Scores.end(), other.Scores.begin(), other.Scores.end());
    AdditionalData = other.AdditionalData;
  }
};

/// What the four drawing metrics share: screen pixels, one record a completed shape, and W, the screen distance across
/// the first presented grid's bottom row, in which thresholds and cut-offs are given. With W still 0, as before the
/// first presentation or on a grid of one column, a metric takes no sample and stores no record.
template <class T>
class GraphMotorMetric : public missions::BaseMetric<GraphMotorMetricData<T>> {
 public:
  using Data = GraphMotorMetricData<T>;

  explicit GraphMotorMetric(GraphMotorController& controller) : controller_(controller) {}

  std::shared_ptr<GraphMotorModel> CurrentModel;
  float ScreenWidthFactor = 0;  ///< W, in pixels.

  bool SupportsCustomBuckets() const override { return false; }
  bool HasWidth() const { return ScreenWidthFactor > 0; }
  /// A cut-off in screen units.
  virtual float ModifyCutOff(float cutoff) const { return cutoff * ScreenWidthFactor; }

  /// The mean of the kept shapes' weights: 1 at or under the low cut-off, 0 at or over the high one. A timed bucket
  /// of n counts the last n shapes.
  static float Score(const std::vector<GraphMotorShapeScores>& scores, missions::MetricBucket bucket, float low,
                     float high);
  static float Weight(float raw, float low, float high);
  missions::SimpleMetricsScorerWithDictionaryRaw GetScorer(const std::string& id, float lowCutoff, float highCutoff);
  missions::RawDataMap GetSerializedRawData(float lowCutoff, float highCutoff) const;
  const T& Working() const { return this->global().AdditionalData; }

 protected:
  /// Called each frame that gathers, after the shared step.
  virtual void Step(Data& data) = 0;
  void OnUpdate() final;
  /// Appends a record for the completed shape, if it can be scored.
  void Record(Data& data, float rawScore);

  Vector2 Pointer() const { return controller_.input->GetInput().pointerPosition; }
  Vector2 AnchorOnScreen(Vector2Int cell) const;
  /// The second anchor of the first required link that starts at the anchor, or (0, 0)'s when none does.
  Vector2 NextDot(Vector2 anchor) const;

  GraphMotorController& controller_;
};

struct SelfRegulationData {
  float CurrentShapeUserDistance = 0, CurrentShapeBaselineDistance = 0;  ///< Pixels.
};

/// How much farther the pointer travelled than the straight way through the anchors, in pixels.
class SelfRegulationMetric final : public GraphMotorMetric<SelfRegulationData> {
 public:
  struct Config {
    float DistanceThreshold = 2;  ///< In W.
  };
  SelfRegulationMetric(GraphMotorController& controller, Config config)
      : GraphMotorMetric(controller), distanceThreshold_(config.DistanceThreshold) {}

 private:
  void Step(Data& data) override;
  void AddToBaseline(Data& data, Vector2 anchor);

  float distanceThreshold_;
  Vector2 lastLocation_{-kInfinity, -kInfinity}, startingLocation_{-kInfinity, -kInfinity};
  bool drawingStarted_ = false;
  std::optional<Vector2> locationLastAnchor_;
};

struct SmoothnessData {
  int CurrentShapeStops = 0;
  float LastMovementTime = 0;  ///< Game seconds.
};

/// How often the pointer stopped, per pixel of drawn path.
class SmoothnessMetric final : public GraphMotorMetric<SmoothnessData> {
 public:
  struct Config {
    float MovementDistanceThreshold = 1, StopDistanceThreshold = 0.7f;  ///< In W.
    float StopAngleThreshold = 80;                                      ///< Degrees.
    float StopTimeThreshold = 0.5f;                                     ///< Seconds.
  };
  SmoothnessMetric(GraphMotorController& controller, Config config) : GraphMotorMetric(controller), config_(config) {}

  float ModifyCutOff(float cutoff) const override { return HasWidth() ? cutoff / ScreenWidthFactor : cutoff; }
  /// Degrees between the way into the current anchor and the way on to the next.
  float NextDotAngle() const;

 private:
  void Step(Data& data) override;

  Config config_;
  Vector2 lastPointerLocation_{-kInfinity, -kInfinity};
  std::optional<Vector2> locationLastAnchor_, locationCurrentAnchor_;
  bool shapeActive_ = false;
};

struct StartEndAccuracyData {
  std::vector<float> CurrentShapeOffsets;  ///< Pixels.
};

/// How far pinches start and end from their anchors, in pixels.
class StartEndAccuracyMetric final : public GraphMotorMetric<StartEndAccuracyData> {
 public:
  explicit StartEndAccuracyMetric(GraphMotorController& controller) : GraphMotorMetric(controller) {}

 private:
  void Step(Data& data) override;
  std::optional<Vector2> ExpectedStart() const;

  std::optional<Vector2> locationCurrentAnchor_, locationCurrentLineEndAnchor_;
  bool shapeActive_ = false;
};

struct AccuracyData {
  float CurrentIntegral = 0;
  std::vector<float> CurrentShapeLineScores, CurrentLineLenghts;
  float CurrentDistance = 0;  ///< Of the pointer from the line being drawn, in pixels.
};

/// How far the pointer strays from the line being drawn: about 1 for a line traced exactly, more the farther it strays.
class AccuracyMetric final : public GraphMotorMetric<AccuracyData> {
 public:
  struct Config {
    float DistanceThreshold = 2;  ///< In W: the spacing of samples along the line.
  };
  AccuracyMetric(GraphMotorController& controller, Config config)
      : GraphMotorMetric(controller), distanceThreshold_(config.DistanceThreshold) {}

  float ModifyCutOff(float cutoff) const override { return cutoff; }

 private:
  void Step(Data& data) override;
  void Sample(Data& data, Vector2 pointer);
  void CloseLine(Data& data);
  void ResetLine(Data& data);

  float distanceThreshold_;
  std::optional<Vector2> locationCurrentAnchor_;
  Vector2 locationNextAnchor_, previousAlong_;
  float previousDist_ = 0;
  bool lineActive_ = false;
};

}  // namespace orvessa::games
