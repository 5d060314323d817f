/*
 * Prepares the drawing game for an objective, by moving it into a chosen state or by deriving the
 * level's maximum score from its challenges. References left empty are looked up in the scene at
 * the start, so a game controller has to be there by then.
 */
#include "requirements/drawing/graph_motor_requirements.h"

#include "games/drawing/graph_motor_states.h"
#include "level/session/level_tags.h"
#include "platform/scene/scene.h"

namespace orvessa::requirements {

void ChangeGraphMotorState::OnStart() {
  if (!graphMotorController) graphMotorController = Scene::Find<games::GraphMotorController>();
  if (!playerController) playerController = Scene::Find<player::PlayerCharacterController>();
  games::GraphMotorController& game = *graphMotorController;
  // Set before the change of state, so that the player is in place when the new state takes over.
  game.playerController = playerController;
  switch (state) {
    case State::Start:
      game.ChangeState(std::make_unique<games::GraphMotorStartState>());
      break;
    case State::Pause:
      game.ChangeState(std::make_unique<games::GraphMotorPauseState>());
      break;
    case State::Draw:
      game.ChangeState(std::make_unique<games::GraphMotorWaitToDrawState>());
      break;
  }
}

int SetGraphMotorMaxScore::MaxScoreOf(const games::GraphMotorController& controller) {
  const auto& random = *controller.randomParameters;
  // With random challenges the entries are ignored: 4 challenges give 40, and a number below 1
  // gives 0 instead of a negative maximum.
  if (random.randomize) return random.numberOfChallenges < 1 ? 0 : 10 * random.numberOfChallenges;
  return 10 * static_cast<int>(controller.entries.size());
}

void SetGraphMotorMaxScore::OnStart() {
  if (!controller) controller = Scene::Find<games::GraphMotorController>();
  level::LevelTags::Container().SetMaxScore(MaxScoreOf(*controller), false);
}

}  // namespace orvessa::requirements
