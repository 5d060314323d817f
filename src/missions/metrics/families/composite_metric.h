/*
 * Lets a gatherer drive a group of metrics through one IMetric. Orders pass through TellAll, which
 * calls the members in list order; pause state and times are read from the first member alone, and
 * an empty list answers with false or 0. The windowed variant adds window calls, and the handed
 * one fixes the list to a left and a right member so that a call can address either side.
 */
#pragma once

#include <memory>

#include "missions/metrics/base/metric.h"

namespace orvessa::missions {

/// Several metrics that a gatherer treats as one. Orders go to all of them; questions go to the first.
template <class M>
class CompositeMetric : public IMetric {
 public:
  explicit CompositeMetric(std::vector<std::shared_ptr<M>> metrics) : metrics_(std::move(metrics)) {}

  std::string GetName() const final { return "Composite"; }
  std::vector<engine::MessageType> RequestAdditionalEvents() const override {
    // Duplicates stay in: members asking for A, B and B, C yield A, B, B, C.
    std::vector<engine::MessageType> events;
    for (const auto& metric : metrics_) {
      for (const engine::MessageType type : metric->RequestAdditionalEvents()) events.push_back(type);
    }
    return events;
  }

  void UpdateAlways() override { TellAll(&IMetric::UpdateAlways); }
  void Update() override { TellAll(&IMetric::Update); }
  void OnMetricResult(const engine::MotionMetricResult& result) override { TellAll(&IMetric::OnMetricResult, result); }
  void OnEvent(const engine::PublicEvent& event) final { TellAll(&IMetric::OnEvent, event); }
  void Pause() final { TellAll(&IMetric::Pause); }
  void Resume() final { TellAll(&IMetric::Resume); }
  void EnableDataGathering(bool enable = true) final { TellAll(&IMetric::EnableDataGathering, enable); }
  void SetMode(MetricMode mode) final { TellAll(&IMetric::SetMode, mode); }

  bool IsPaused() const final { return !metrics_.empty() && metrics_[0]->IsPaused(); }
  float GetTimeActive(MetricBucket bucket) const final {
    return metrics_.empty() ? 0 : metrics_[0]->GetTimeActive(bucket);
  }
  float GetTimeProcessed(MetricBucket bucket) const final {
    return metrics_.empty() ? 0 : metrics_[0]->GetTimeProcessed(bucket);
  }
  const SerializableData* GetSerializableData(MetricBucket bucket) const final { return nullptr; }

 protected:
  // std::invoke accepts a member function pointer as well as a plain function that takes the
  // metric, which is how RollBackIfAble gets in. Members are dereferenced unchecked, so none may
  // be null.
  void TellAll(auto operation, const auto&... arguments) {
    for (const auto& metric : metrics_) std::invoke(operation, *metric, arguments...);
  }

  std::vector<std::shared_ptr<M>> metrics_;
};

// M must derive from both IMetric and IMetricHasWindows, because member pointers of both are
// invoked on it.
template <class M>
class WindowedCompositeMetric : public CompositeMetric<M>, public IMetricHasWindows, public IMetricHasRollbackWindows {
 public:
  using CompositeMetric<M>::CompositeMetric;

  void DiscardWindow() override { this->TellAll(&IMetricHasWindows::DiscardWindow); }
  void OpenWindow() override { this->TellAll(&IMetricHasWindows::OpenWindow); }
  void CloseWindow() override { this->TellAll(&IMetricHasWindows::CloseWindow); }
  /// Members that cannot roll back are skipped.
  void RollbackLastWindow() override { this->TellAll(&RollBackIfAble); }

 protected:
  static void RollBackIfAble(M& metric) {
    // The cast looks at the member's dynamic type, so a subclass of M can support rollback even if
    // M does not.
    if (auto* able = dynamic_cast<IMetricHasRollbackWindows*>(&metric)) able->RollbackLastWindow();
  }
};

/// One windowed metric for each side. The operations without a side act on both.
template <class M>
class HandedWindowedCompositeMetric : public WindowedCompositeMetric<M>, public IMetricHasHandedRollbackWindows {
 public:
  // The order matters: GetHanded takes slot 0 as left and slot 1 as right, and time queries for
  // the pair answer for the left.
  HandedWindowedCompositeMetric(std::shared_ptr<M> left, std::shared_ptr<M> right)
      : WindowedCompositeMetric<M>({std::move(left), std::move(right)}) {}

  M& GetHanded(Handedness side) const { return *this->metrics_[side == Handedness::Right ? 1 : 0]; }
  M& Left() const { return GetHanded(Handedness::Left); }
  M& Right() const { return GetHanded(Handedness::Right); }

  using WindowedCompositeMetric<M>::OpenWindow, WindowedCompositeMetric<M>::CloseWindow,
      WindowedCompositeMetric<M>::DiscardWindow, WindowedCompositeMetric<M>::RollbackLastWindow;
  // These overloads would hide the inherited ones without a side if the using declaration above
  // were dropped.
  void OpenWindow(Handedness side) { GetHanded(side).OpenWindow(); }
  void CloseWindow(Handedness side) { GetHanded(side).CloseWindow(); }
  void DiscardWindow(Handedness side) { GetHanded(side).DiscardWindow(); }
  void RollbackLastWindow(Handedness side) override { this->RollBackIfAble(GetHanded(side)); }
};

}  // namespace orvessa::missions
