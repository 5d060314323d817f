#pragma once

#include "missions/metrics/base/base_metric.h"
#include "missions/metrics/base/metric_value.h"

namespace orvessa::missions {

/// A record with a half `H` for each side.
template <class H, class D>
struct HandedMetricData : MetricData<D>, Handed<H> {};

/// The engine metrics that feed the two sides.
struct HandedSource {
  Handed<std::optional<std::string>> metricNames;
  MetricValueMode valueMode = MetricValueMode::RawNumber;

  /// Passes on every value of either name, in the result's order. Of equal names, only the left side is fed.
  void Read(const engine::MotionMetricResult& result, const std::function<void(Handedness, float)>& take) const;
};

/// A metric that reads one engine value for each side, and keeps a verdict for each.
template <class T>
class HandedMetric : public BaseMetric<T> {
 public:
  float LastLeftValue() const { return lastValue_.left; }
  float LastRightValue() const { return lastValue_.right; }
  bool IsLeftMatching() const { return isMatching_.left; }
  bool IsRightMatching() const { return isMatching_.right; }
  bool AnyMatched() const { return isMatching_.left || isMatching_.right; }
  bool AllMatched() const { return isMatching_.left && isMatching_.right; }

  void OnMetricResult(const engine::MotionMetricResult& metricResult) override {
    source_.Read(metricResult, [this](Handedness side, float value) {
      lastValue_.GetHanded(side) = value;
      OnValue(side, value);
    });
  }

 protected:
  explicit HandedMetric(HandedSource source) : source_(std::move(source)) {}

  virtual void OnValue(Handedness side, float value) = 0;

  /// Adds this frame to each matching side's `timeMatching`, and to those of the three shared times that apply.
  void AddFrameTime(float T::* any, float T::* all, float T::* none) {
    this->UpdateData([&](T& data) {
      data.*(AnyMatched() ? any : none) += Time::Delta();
      if (AllMatched()) data.*all += Time::Delta();
      for (const Handedness side : kBothSides) {
        if (isMatching_.GetHanded(side)) data.GetHanded(side).timeMatching += Time::Delta();
      }
    });
  }

  Handed<bool> isMatching_;

 private:
  HandedSource source_;
  Handed<float> lastValue_;
};

}  // namespace orvessa::missions
