#pragma once

#include <cmath>

#include "level/ui/hud/hud_labels.h"
#include "missions/metrics/gatherer/metrics_gatherer.h"
#include "missions/metrics/scorers/task_completion_scorer.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"

namespace orvessa::games {

using missions::Handedness;
using missions::MetricBucket;
using ScorerList = std::vector<level::ResultScreenScorerWithLayout>;

/// What the gatherers of all games with a player character have in common: the score is the player's, and the result
/// screen lists the statistics, the settings and then the scorers.
template <class D, class M, class C = missions::MetricsGathererConfig>
class GameGatherer : public missions::MetricsGatherer<D, M, C> {
 public:
  /// Left empty, it is the scene's.
  Ref<player::PlayerCharacterController> playerCharacterController;

  int GetPlayerScore() override { return Player().GetPoints(); }
  float GetPlayerScoreRatio() override { return Player().GetScoreRatio(); }
  int GetMaxPossibleScore() override { return Player().GetMaxPoints(-1); }

  level::GameValues GetGameStats() override {
    // Whole seconds are taken on the clock itself, so that rounding it to a float cannot add one.
    const auto seconds = static_cast<float>(std::floor(this->GetClock()));
    return {{"game_statistic_label_time", level::ClockText(seconds)},
            {"metric_task_completion_shortlabel", missions::TaskCompletionScorer(Player()).GetScoreOfMaxString()}};
  }

  level::ResultScreenConfiguration ConfigureResultScreen() override {
    return missions::MetricsGathererCore::ConfigureResultScreen()
        .AddAllGameStats(this->GetGameStats())
        .AddAllGameSettings(this->GetGameSettings())
        .AddAll(this->GetScorersWithLayout());
  }

 protected:
  player::PlayerCharacterController& Player() {
    if (!playerCharacterController) playerCharacterController = Scene::Find<player::PlayerCharacterController>();
    return *playerCharacterController;
  }

  /// The overlay's first row.
  input::DebugMetric TimesRow() {
    const D& data = this->CurrentData();
    return {"time (a/t/l)", fmt::format("{:.2f}/{:.2f}/{:.2f}", data.TimeActive, data.TimeTotal, this->GetClock())};
  }
};

}  // namespace orvessa::games
