/*
 * Takes a lost level from the first sign of failure to its restart or exit. OnUpdate polls Watch
 * until a rule calls ShowGameOver; from then on only the clock runs. FailOnPlayerHealth ends
 * nothing itself: it leaves a tag on the player, which the Watch of FailLevelOnRestartLevelTag
 * picks up.
 */
#include "requirements/modifiers/failure_rules.h"

#include "input/guidelines/experience_guidelines_controller.h"
#include "level/ui/hud/hud_controller.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"
#include "requirements/racing/game_controller.h"

namespace orvessa::requirements {

using level::LevelStatusController;

void FailureRule::OnUpdate() {
  if (phase_ == Phase::Watching) return Watch();
  elapsedTime_ += Time::Delta();
  if (phase_ == Phase::Done || elapsedTime_ <= kGameOverScreenTime) return;
  // Set before the ending is ordered, so that no later update orders it again.
  phase_ = Phase::Done;

  // A level that a game frame runs is ended or started again by the frame.
  if (const auto frame = Scene::Find<GameController>())
    return RestartsLevel() ? frame->ReloadLevel() : frame->EndCurrentLevel();
  const auto status = LevelStatusController::Instance();
  if (RestartsLevel()) return status->RestartLevelOnFailure();
  status->ExitLevel(level::LevelFinishStatus::Failed);
}

void FailureRule::ShowGameOver(const std::string& reasonKey) {
  phase_ = Phase::GameOver;
  if (const auto hud = level::HUDController::Instance()) hud->ShowGameOverScreenWithReason(reasonKey);
  auto& ground = LevelPlayer(controller)->playerGroundBehaviour;
  ground.disableMovement = ground.disableTurn = true;
}

void FailLevelOnOxygenEnd::Watch() {
  const bool isEmpty = LevelPlayer(controller)->oxygenController.value().GetFill() <= 0;
  // One frame with oxygen puts the count back to 0, so short spells don't add up: with a grace of
  // 5, 3 seconds empty, a refill and 3 more seconds empty lose nothing.
  timeWithoutOxygen_ = isEmpty ? timeWithoutOxygen_ + Time::Delta() : 0;
  if (isEmpty && timeWithoutOxygen_ >= grace) ShowGameOver(messageKey);
}

void FailLevelOnRestartLevelTag::Watch() {
  if (!LevelPlayer(controller)->HasTag<player::RestartLevelTag>()) return;
  LevelStatusController::Instance()->SetStatus(level::LevelStatus::Finished);
  if (input::ExperienceGuidelinesController::HasInstance())
    input::ExperienceGuidelinesController::GetInstance()->HideInstructions();
  ShowGameOver(failKey);
  player::PlayerEventsTrackingSystem::AddEvent<player::PlayerFailedLevelEvent>();
}

void FailOnPlayerHealth::OnFrame() {
  const PlayerRef target = LevelPlayer(controller);
  if (didFail_ || target->HasMoreHealth()) return;
  // Latched, so the tag is added once, even if it is later taken off while the health is still
  // gone.
  didFail_ = true;
  target->AddTag(player::RestartLevelTag{.reason = player::RestartLevelTag::Reason::NoMoreHealth});
}

}  // namespace orvessa::requirements
