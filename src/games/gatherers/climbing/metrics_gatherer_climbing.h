#pragma once

#include "games/gatherers/climbing/climb_move_judge.h"
#include "games/gatherers/game_gatherer.h"

namespace orvessa::input {
struct ClimbingInputData;
}

namespace orvessa::games {

struct ClimbingScorers;

/// A `Fluency` level is also scored on fluency and speed.
enum class ClimbingGameType { Default, Fluency };

/// Measures the climbing game, while the player is on the wall or practises under a card.
class MetricsGathererClimbing : public GameGatherer<ClimbingData, ClimbingMetrics>, public ClimbingTuning {
 public:
  ClimbingGameType gameType = ClimbingGameType::Default;

  bool IsClimbing() const { return isClimbing_; }
  int GetSuccessiveFailedMoveCount(Handedness side) const { return judge_.successiveFailedMoves.GetHanded(side); }
  int LeftSuccessiveFailedMoveCount() const { return judge_.successiveFailedMoves.left; }
  int RightSuccessiveFailedMoveCount() const { return judge_.successiveFailedMoves.right; }
  int SuccessiveFailedMoveCount() const { return LeftSuccessiveFailedMoveCount() + RightSuccessiveFailedMoveCount(); }
  /// Of the latest failure that was counted.
  FailedMoveCause failedMoveCause() const { return judge_.lastFailure.cause; }
  Handedness failedMoveSide() const { return judge_.lastFailure.handedness; }
  void ResetFailureCount() override { judge_.ResetFailureCount(); }
  /// As the level has published it; 0 until it does.
  int GetNumberOfBombsInLevel();

  level::GameValues GetGameSettings() override;
  ScorerList GetScorersWithLayout() override;
  missions::ScorerPtr GetLiveMetricScorer(const std::string& metricId) override;
  std::vector<input::DebugMetric> GetDebugMetrics() override;

 private:
  std::unique_ptr<ClimbingMetrics> InstantiateMetrics() override;
  void OnStateTransition(State state) override;
  void OnBeforeStash() override { InterruptClimb(); }
  void OnAfterUnstash() override { InterruptClimb(); }
  void OnUpdateAlways() override;
  void OnUpdate() override;

  void InterruptClimb() { judge_.Interrupt(CurrentData(), CurrentMetrics()); }
  void FollowArms(const input::ClimbingInputData& input);
  void PraiseStopBelowObstacle();
  void TrackObstacles();
  ClimbingScorers Scorers();
  missions::SimpleMetricsScorerWithDictionaryRaw GetInhibitionScorer();

  ClimbMoveJudge judge_;
  bool isClimbing_ = false, hasReadInput_ = false;
  int bombCount_ = 0;
  std::vector<Ref<SceneObject>> obstacles_;
  std::optional<float> lowestObstacleHeight_;  ///< Known once the obstacles are.
  bool passedFirstObstacle_ = false;
  /// The level was played to its finish, past every bomb, rather than left or lost on the way.
  bool reachedTheFinish_ = false;
};

}  // namespace orvessa::games
