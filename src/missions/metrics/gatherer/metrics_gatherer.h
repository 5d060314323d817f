#pragma once

#include "missions/metrics/gatherer/base_metrics_gatherer.h"
#include "missions/metrics/gatherer/metric_collection.h"

namespace orvessa::missions {

/// The seconds that every gatherer counts. A game's record adds its own counters.
struct MetricsGathererData : SerializableData {
  double TimeActive = 0;
  double TimeTotal = 0;
  double TimeInterferenceRed = 0;
  double TimeInterferenceAtLeastYellow = 0;
};

/// Feeds, times and stashes a record and a collection of metrics, whatever their classes.
class MetricsGathererCore : public BaseMetricsGatherer {
 public:
  engine::RegistrationMode EventRegistrationMode() const final { return engine::RegistrationMode::Manual; }
  std::vector<engine::MessageType> RequestedEvents() override;

  void Reset() final;
  void Stash(bool forTutorialMode) final;
  void Unstash() final;
  bool IsStashed() const { return !live_->stashed.empty(); }

  double GetClock() const final { return clock_; }
  void StopClock() final { clockActive_ = false; }
  void ContinueClock() final { clockActive_ = true; }
  double GetTimeActive() final { return Main().data->TimeActive; }
  double GetTimeInterferenceYellow() final { return Main().data->TimeInterferenceAtLeastYellow; }
  double GetTimeInterferenceRed() final { return Main().data->TimeInterferenceRed; }

  /// Carries a warning when another person was in the way for much of the play.
  level::ResultScreenConfiguration ConfigureResultScreen() override;

 protected:
  struct Measurement {
    std::shared_ptr<MetricsGathererData> data;
    std::shared_ptr<MetricCollection> metrics;
  };

  virtual void OnReset() {}
  virtual void OnBeforeStash() {}
  virtual void OnAfterUnstash() {}
  /// Every frame until it is finished, after the metrics' own.
  virtual void OnUpdateAlways() {}
  /// Every frame while it processes, after the metrics' own.
  virtual void OnUpdate() {}
  virtual void OnMetricResult(const engine::MotionMetricResult& result) {}
  void DoOnPublicEvent(const engine::PublicEvent& event) override;

  /// Made on first use, should that come before the first frame.
  const Measurement& Current();
  /// The level's own: the one at the bottom of the stash.
  const Measurement& Main() { return IsStashed() ? live_->stashed.front().measurement : Current(); }
  /// A copy of the scorer that keeps the current measurement alive, and so may be kept.
  ScorerPtr Retained(const IMetricsScorer& scorer);

 private:
  struct Stashed {
    Measurement measurement;
    State state;
    GatheringState gatheringState;
  };
  struct Live {
    Measurement current;
    std::vector<Stashed> stashed;
  };

  virtual Measurement NewMeasurement() = 0;
  void BeginMeasurement();
  void UpdateMetricsOnStateTransition(State state) final;
  void WithMainData(const std::function<void()>& action) final;
  void OnFrame() final;

  RuntimeOnly<Live> live_;
  double clock_ = 0;
  bool clockActive_ = true;
  int currentPersonId_ = -1;
  float poseInterference_ = 0;  ///< 0 is clear, 1 yellow, 2 red.
};

/// The base of a game's gatherer, with its record `D`, its metrics `M` and its configuration `C`.
template <class D, class M, class C = MetricsGathererConfig>
class MetricsGatherer : public MetricsGathererCore {
 public:
  using Data = D;
  using Metrics = M;
  using Config = C;

  D& CurrentData() { return static_cast<D&>(*Current().data); }
  M& CurrentMetrics() { return static_cast<M&>(*Current().metrics); }
  /// The level's own, also while a card's are current.
  D& MainData() { return static_cast<D&>(*Main().data); }
  M& MainMetrics() { return static_cast<M&>(*Main().metrics); }

  void Reconfigure(const MetricsGathererConfig& config) final {
    if (const auto* own = dynamic_cast<const C*>(&config)) config_ = *own;
    OnReconfigure();
  }

 protected:
  /// At every reset and every stash.
  virtual std::unique_ptr<M> InstantiateMetrics() = 0;
  virtual void OnReconfigure() {}

  C config_;

 private:
  Measurement NewMeasurement() final { return {std::make_shared<D>(), InstantiateMetrics()}; }
};

}  // namespace orvessa::missions
