#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "input/debug/debug_metric.h"
#include "missions/metrics/base/metric.h"

#include "platform/core/time.h"
#include "platform/math/scalar.h"
#include "platform/scene/component_type.h"

namespace orvessa::missions {

/// What one bucket of one metric holds. `D` is the record itself, which merges its own fields in a `DoFoldIn`.
template <class D>
struct MetricData : SerializableData {
  float timeProcessed = 0;  ///< Frames that got `Update`.
  float timeActive = 0;     ///< Those of them in which the metric gathered.
  float timeTotal = 0;      ///< Frames that got `UpdateAlways`.

  void FoldIn(const D& other) {
    timeProcessed += other.timeProcessed;
    timeActive += other.timeActive;
    timeTotal += other.timeTotal;
    static_cast<D&>(*this).DoFoldIn(other);
  }
  void DoFoldIn(const D& other) {}
};

/// A concrete metric's extra fields in a record of one of the general families.
template <class A>
concept AdditionalMetricData = requires(A data, const A& other) { data.DoFoldIn(other); };

struct EmptyAdditionalMetricData {
  void DoFoldIn(const EmptyAdditionalMetricData& other) {}
};

/// Keeps a record `T` for the whole run, for each mode and for each of the last 20 seconds of processed time.
template <class T>
class BaseMetric : public IMetric {
 public:
  using Data = T;
  static constexpr int MAX_STEPS = 20;
  static constexpr float STEP_SIZE = 1;

  std::vector<engine::MessageType> RequestAdditionalEvents() const override { return {}; }
  /// The class's name, until another is set.
  std::string GetName() const override { return name_ ? *name_ : TypeName(typeid(*this)); }
  void SetName(std::string name) { name_ = std::move(name); }

  void UpdateAlways() final {
    WithData([](T& data) { data.timeTotal += Time::Delta(); });
    OnUpdateAlways();
  }
  void Update() final {
    if (SupportsCustomBuckets()) AdvanceStep();
    WithData([this](T& data) {
      data.timeProcessed += Time::Delta();
      if (isGatheringData_) data.timeActive += Time::Delta();
    });
    OnUpdate();
  }
  void OnMetricResult(const engine::MotionMetricResult& metricResult) override {}
  void OnEvent(const engine::PublicEvent& event) override {}

  bool IsPaused() const final { return isPaused_; }
  void Pause() final {
    isPaused_ = true;
    OnPause();
    OnStateChange();
  }
  void Resume() final {
    isPaused_ = false;
    OnResume();
    OnStateChange();
  }

  bool IsGatheringData() const { return isGatheringData_; }
  void EnableDataGathering(bool enable = true) final {
    if (std::exchange(isGatheringData_, enable) != enable) OnStateChange();
  }
  void DisableDataGathering() { EnableDataGathering(false); }
  void SetMode(MetricMode mode) final {
    if (std::exchange(mode_, mode) != mode) OnModeChange();
  }

  /// False for a metric that keeps the global record only, and answers every bucket with it.
  virtual bool SupportsCustomBuckets() const { return true; }

  const T& global() const { return data_[MetricBucket::Global.Index]; }
  const T& stressed() const { return data_[MetricBucket::Stressed.Index]; }
  const T& relaxed() const { return data_[MetricBucket::Relaxed.Index]; }

  /// Read it, do not keep it: a timed bucket's record holds until the next one is asked for.
  const T& GetData(MetricBucket bucket) const {
    if (!SupportsCustomBuckets() || bucket.Index < 0) return global();
    if (bucket.IsFixed) return data_.at(bucket.Index);
    const auto steps = GetStepsForLast(static_cast<float>(bucket.Index));
    if (steps.size() == 1) return *steps.front();
    merged_ = T();
    for (const T* step : steps) merged_.FoldIn(*step);
    return merged_;
  }

  /// That many completed steps, oldest first. While there are fewer, all steps, the current one too. No more than the
  /// 20 that are kept.
  std::vector<const T*> GetStepsForLast(float seconds) const {
    if (!SupportsCustomBuckets()) return GetCustomStepsForLast(seconds);
    const int wanted = std::min(CeilToInt(seconds), MAX_STEPS);
    std::vector<const T*> steps;
    if (stepCount_ < wanted) {
      for (const T& step : steppedData_) steps.push_back(&step);
    } else {
      for (int back = wanted; back > 0; --back) steps.push_back(&steppedData_[(stepCount_ - back) % MAX_STEPS]);
    }
    return steps;
  }
  template <class Sum, class Accumulator>
  Sum AccumulateStepData(float seconds, Sum init, Accumulator accumulator) const {
    if (!SupportsCustomBuckets()) return accumulator(std::move(init), global());
    for (const T* step : GetStepsForLast(seconds)) init = accumulator(std::move(init), *step);
    return init;
  }

  float GetTimeActive(MetricBucket bucket) const final { return GetData(bucket).timeActive; }
  float GetTimeProcessed(MetricBucket bucket) const final { return GetData(bucket).timeProcessed; }
  const SerializableData* GetSerializableData(MetricBucket bucket) const final { return &GetData(bucket); }

  input::DebugMetric DebugMetric() const { return {GetName(), GetDebugInfo()}; }
  virtual std::string GetDebugInfo() const {
    return fmt::format("{} (a/g) ({}/{})", global().timeActive, isPaused_, isGatheringData_);
  }

 protected:
  virtual std::vector<const T*> GetCustomStepsForLast(float seconds) const { return {&global()}; }
  virtual void OnModeChange() {}
  virtual void OnUpdateAlways() {}
  virtual void OnUpdate() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  /// Gathering was switched, or the metric was paused or resumed.
  virtual void OnStateChange() {}

  /// Visits the records that receive data now: the global one, the mode's, and the current step's.
  void WithData(auto&& visit) {
    visit(data_[MetricBucket::Global.Index]);
    if (!SupportsCustomBuckets()) return;
    if (mode_ == MetricMode::Stressed) visit(data_[MetricBucket::Stressed.Index]);
    if (mode_ == MetricMode::Relaxed) visit(data_[MetricBucket::Relaxed.Index]);
    visit(steppedData_[stepCount_ % MAX_STEPS]);
  }
  /// The same, but only while gathering.
  void UpdateData(auto&& update) {
    if (isGatheringData_) WithData(update);
  }
  void WithAllBuckets(auto&& visit) {
    for (T& data : data_) visit(data);
  }
  T& MutableGlobal() { return data_[MetricBucket::Global.Index]; }

  /// One of the records' times, for a scorer.
  SimpleMetricHasTime TimeProvider(auto time) const {
    return SimpleMetricHasTime([this, time](MetricBucket bucket) { return std::invoke(time, GetData(bucket)); });
  }

 private:
  void AdvanceStep() {
    stepTime_ += Time::Delta();
    if (stepTime_ <= STEP_SIZE) return;
    stepTime_ = 0;  // The excess is dropped, so a step lasts a little over a second.
    if (++stepCount_ < MAX_STEPS) {
      steppedData_.emplace_back();
    } else {
      steppedData_[stepCount_ % MAX_STEPS] = T();
    }
  }

  std::array<T, MetricBucket::StandardBucketCount> data_;
  std::vector<T> steppedData_ = std::vector<T>(1);  ///< A ring.
  mutable T merged_;
  int stepCount_ = 0;  ///< Completed steps.
  double stepTime_ = 0;
  MetricMode mode_ = MetricMode::Default;
  bool isPaused_ = false, isGatheringData_ = false;
  std::optional<std::string> name_;
};

}  // namespace orvessa::missions
