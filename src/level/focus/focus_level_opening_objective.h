#pragma once

#include "level/focus/focus_level_config.h"
#include "missions/core/objective_requirement.h"

namespace orvessa::missions {
class FeedbackMotionInstruction;
}

namespace orvessa::level {

/// Opens a focus level: the player performs the configuration's tutorial steps and is shown its tasks, and only then
/// does the scoring begin. On any other level it is met at once. Create it after the focus controller.
class FocusLevelOpeningObjective : public missions::ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Focus;

  enum class State { Tutorials, TaskIntros, Finish };

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return state_ == State::Finish; }
  void OnEnd() override;

  State GetState() const { return state_; }
  /// Skips what is left of the tutorials, or of the task introductions.
  void NextState();

 private:
  enum class StepState { Setup, Run, Finalize };

  void OnCreate() override;

  void UpdateTutorials();
  void UpdateTaskIntros();
  void SetUpTutorial(const FocusLevelTutorialConfig& step);
  void SetUpTask(const FocusLevelTaskIntroConfig& task);
  void HideTask(const FocusLevelTaskIntroConfig& task) const;
  void BeginPause();
  /// Counts the timer down; true once it has run out.
  bool HasWaited();

  FocusLevelConfig config_;
  Ref<missions::FeedbackMotionInstruction> motionInstruction_;
  State state_ = State::Tutorials;
  StepState stepState_ = StepState::Setup;
  size_t tutorialIndex_ = 0, taskIndex_ = 0;
  float waitTimer_ = 0;
  bool isFocusLevel_ = false, useLeftHand_ = false;
  /// By touch the body is not measured, and no tutorial waits for a movement of it.
  bool byTouch_ = false;
};

}  // namespace orvessa::level
