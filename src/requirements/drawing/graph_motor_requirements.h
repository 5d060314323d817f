#pragma once

#include "games/drawing/graph_motor_controller.h"
#include "requirements/requirement.h"

namespace orvessa::requirements {

/// Starts, pauses or resumes the drawing game, and hands it the player.
class ChangeGraphMotorState : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::GraphMotor;
  enum class State { Start = 0, Pause = 1, Draw = 2 };

  Ref<games::GraphMotorController> graphMotorController;  ///< Left empty, the level's.
  PlayerRef playerController;
  State state = State::Start;

  void OnStart() override;
};

/// Sets the level's maximum score from the drawing game's challenges: 10 points each. The HUD is not told.
class SetGraphMotorMaxScore : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::GraphMotor;

  Ref<games::GraphMotorController> controller;  ///< Left empty, the level's.

  /// What it would set.
  static int MaxScoreOf(const games::GraphMotorController& controller);
  void OnStart() override;
};

}  // namespace orvessa::requirements
