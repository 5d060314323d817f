#pragma once

#include "content/missions/script.h"

namespace orvessa::missions {
class ShowAnalyticsResultScreen;
}

namespace orvessa::content {

/// The script that every level runs: framing, a focus level's opening, `intro`, the countdown, `play`, `outro`, the
/// finish and the result. The level fills in the stages; one that stays empty takes no time.
///
///     script.rules.Throughout<FailLevelOnOxygenEnd>();
///     script.intro.Then<AddMaxScoreFromCollectableContainer>().container = minerals;
///     script.intro.Teach(GuidelineType::MoveForward, MotionInputDeclaration::MoveForward, "meadow/step_forward");
///     script.play.Then<WaitForEvent>();
///     script.play.Saying("meadow/reach_the_gate");
///     script.play.CorrectWhen([gatherer] { return gatherer->IsLeaning(); },
///                             GuidelineType::HoverIncorrectStanceFeedback);
class LevelScript {
 public:
  /// Under `parent`, which is still inactive, and after the level's focus controller.
  explicit LevelScript(SceneObject& parent, bool withCountdown = true);

  /// Runs the stages, so add only with `Throughout`: the place for failure rules and abilities.
  Script rules;
  /// Not measured, and costs no oxygen: publish the maximum score here, and teach the movements.
  Script intro;
  /// Is measured, and wins the level by ending. It calls back a player who leaves the camera's view.
  Script play;
  /// Between the win and the score. Nothing can fail the level any more.
  Script outro;
  Ref<missions::ShowAnalyticsResultScreen> result;

 private:
  void RunStage(Script& stage);
};

}  // namespace orvessa::content
