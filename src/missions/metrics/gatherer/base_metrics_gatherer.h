#pragma once

#include <functional>
#include <span>

#include "engine/consumers/tavrin_behaviour.h"
#include "input/debug/debug_metric.h"
#include "level/results/result_screen_configuration.h"
#include "missions/metrics/handedness.h"
#include "missions/metrics/scorers/metrics_scorer.h"

namespace orvessa::missions {

/// The base of a game's configuration, which the level's script can hand over.
struct MetricsGathererConfig {
  virtual ~MetricsGathererConfig() = default;
};

/// A level's one measuring component, as the rest of the app sees it. Games derive from `MetricsGatherer`.
///
/// What goes into a result is always of the level's own data, even while a card has stashed it: the three times, the
/// `...ForLevelLog` values and the average performance. Ask for the result screen through `DoUnstashed`.
class BaseMetricsGatherer : public engine::TavrinBehaviour, public input::DebugDataProvider, public IHandednessAware {
 public:
  enum class State { Processing, Paused, Finished };
  enum class GatheringState { Default, ForTutorial };

  State GetState() const { return state_; }
  GatheringState GetGatheringState() const { return gatheringState_; }
  /// In the state `Processing`, while the level is in gameplay or intro.
  bool IsProcessing() const;
  bool IsFinished() const { return state_ == State::Finished; }
  /// It starts `Paused`, and `Finished` is final.
  void SetState(State state);
  void Pause() { SetState(State::Paused); }
  void Resume() { SetState(State::Processing); }
  void Finish() { SetState(State::Finished); }

  /// A configuration of another game's class leaves the old one in place.
  virtual void Reconfigure(const MetricsGathererConfig& config) = 0;
  /// Begins a fresh measurement.
  virtual void Reset() = 0;
  /// Clears the game's counts of successive failures.
  virtual void ResetFailureCount() {}

  /// Sets the measurement aside and begins a fresh one; `forTutorialMode` also starts processing. Stashes nest.
  virtual void Stash(bool forTutorialMode) = 0;
  /// Drops the current measurement, and returns to the last stashed one and its state.
  virtual void Unstash() = 0;
  /// Calls `function(*this)` with the level's own data current: `DoUnstashed(&BaseMetricsGatherer::GetGameStats)`.
  template <class Function>
  auto DoUnstashed(Function function) {
    std::optional<std::invoke_result_t<Function, BaseMetricsGatherer&>> result;
    WithMainData([&] { result = std::invoke(function, *this); });
    return std::move(*result);
  }

  /// The play clock, in seconds. It runs while processing, and is neither stashed nor reset.
  virtual double GetClock() const = 0;
  virtual void StopClock() = 0;
  virtual void ContinueClock() = 0;
  /// Seconds of processing, and those of them with another person in the way (yellow includes red).
  virtual double GetTimeActive() { return 0; }
  virtual double GetTimeInterferenceYellow() { return 0; }
  virtual double GetTimeInterferenceRed() { return 0; }

  virtual int GetPlayerScore() = 0;
  virtual float GetPlayerScoreRatio() = 0;
  /// -1 when the level declares none.
  virtual int GetMaxPossibleScore() = 0;
  OptionalHandedness ConfiguredHandedness() const override { return OptionalHandedness::None; }

  virtual level::ResultScreenConfiguration ConfigureResultScreen() { return {}; }
  virtual level::GameValues GetGameStats() { return {}; }
  virtual level::GameValues GetGameSettings() { return {}; }
  virtual level::GameValues GetGameStatsForLevelLog() { return DoUnstashed(&BaseMetricsGatherer::GetGameStats); }
  virtual level::GameValues GetGameSettingsForLevelLog() { return DoUnstashed(&BaseMetricsGatherer::GetGameSettings); }
  /// In display order. They read the current metrics: use them at once.
  virtual std::vector<level::ResultScreenScorerWithLayout> GetScorersWithLayout() { return {}; }
  /// The records of those scorers that have enough data.
  virtual std::vector<level::MetricLog> GetScorersForLevelLog();
  /// For a focus level. Never null: an id that the game does not know scores 0.
  virtual ScorerPtr GetLiveMetricScorer(const std::string& metricId);

  /// The one figure shown after a level: a focus level's total, or else the average of the scores.
  float GetAveragePlayerAnalyticsPerformance();
  /// The mean of the values above 0; 0 without any.
  static float CalculateAverage(std::span<const float> values);

  std::vector<input::DebugMetric> GetDebugMetrics() override { return {}; }
  void OnPublicEvent(const engine::PublicEvent& event) final;

 protected:
  /// Once, after the first reset.
  virtual void OnStart() {}
  /// After the metrics have been paused or resumed.
  virtual void OnStateTransition(State state) {}
  virtual void UpdateMetricsOnStateTransition(State state) = 0;
  /// Engine events, in the state `Processing` only.
  virtual void DoOnPublicEvent(const engine::PublicEvent& event) {}
  virtual void WithMainData(const std::function<void()>& action) = 0;

  void OnInitialized() override;
  void DoOnDestroy() override;

  GatheringState gatheringState_ = GatheringState::Default;

 private:
  void OnFirstFrame() final;

  State state_ = State::Paused;
  RuntimeOnly<Subscription> rawEvents_;
};

}  // namespace orvessa::missions
