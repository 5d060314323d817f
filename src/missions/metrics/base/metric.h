#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/messages/fwd.h"
#include "engine/schema/public_event.h"
#include "missions/metrics/base/metric_bucket.h"
#include "missions/metrics/handedness.h"

namespace orvessa::missions {

/// The base of every record that a metric or a gatherer keeps.
struct SerializableData {};

/// A measurement that a gatherer feeds and ticks, and that scorers read. Scorers and collections point at a metric, so
/// it stays where it was made. Times are seconds of game time.
class IMetric {
 public:
  IMetric() = default;
  IMetric(const IMetric&) = delete;
  IMetric& operator=(const IMetric&) = delete;
  virtual ~IMetric() = default;

  /// Engine events that it needs beyond the motion metrics.
  virtual std::vector<engine::MessageType> RequestAdditionalEvents() const = 0;
  virtual std::string GetName() const = 0;

  /// Every frame of the level.
  virtual void UpdateAlways() = 0;
  /// Every frame in which the gatherer processes.
  virtual void Update() = 0;
  virtual void OnMetricResult(const engine::MotionMetricResult& metricResult) = 0;
  /// Any other engine event, requested by this metric or not.
  virtual void OnEvent(const engine::PublicEvent& event) = 0;

  /// A paused metric is given no results or events.
  virtual bool IsPaused() const = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  /// Data changes only while this is on; it starts off.
  virtual void EnableDataGathering(bool enable = true) = 0;
  virtual void SetMode(MetricMode mode) = 0;

  /// Processed time during which it gathered.
  virtual float GetTimeActive(MetricBucket bucket) const = 0;
  virtual float GetTimeProcessed(MetricBucket bucket) const = 0;
  /// Null for a metric without records of its own.
  virtual const SerializableData* GetSerializableData(MetricBucket bucket) const = 0;
};

class IMetricHasCount {
 public:
  virtual ~IMetricHasCount() = default;
  virtual int GetCount(MetricBucket bucket = MetricBucket::Global) const = 0;
};

class IMetricHasTime {
 public:
  virtual ~IMetricHasTime() = default;
  /// As a rule, the time spent matching.
  virtual float GetTime(MetricBucket bucket) const = 0;
};

class IMetricHasWindows {
 public:
  virtual ~IMetricHasWindows() = default;
  virtual void DiscardWindow() = 0;
  /// Closes an open window first.
  virtual void OpenWindow() = 0;
  virtual void CloseWindow() = 0;
};

class IMetricHasRollbackWindows {
 public:
  virtual ~IMetricHasRollbackWindows() = default;
  /// Forgets the last recorded window, but not its verdict.
  virtual void RollbackLastWindow() = 0;
};

class IMetricHasHandedRollbackWindows {
 public:
  virtual ~IMetricHasHandedRollbackWindows() = default;
  virtual void RollbackLastWindow(Handedness handedness) = 0;
};

/// One particular time of a metric, as a value that a scorer can keep.
class SimpleMetricHasTime final : public IMetricHasTime {
 public:
  explicit SimpleMetricHasTime(std::function<float(MetricBucket)> timeProvider)
      : timeProvider_(std::move(timeProvider)) {}
  /// Reads `source`, which must outlive this.
  SimpleMetricHasTime(const IMetricHasTime& source)
      : timeProvider_([&source](MetricBucket bucket) { return source.GetTime(bucket); }) {}

  float GetTime(MetricBucket bucket) const override { return timeProvider_(bucket); }

 private:
  std::function<float(MetricBucket)> timeProvider_;
};

}  // namespace orvessa::missions
