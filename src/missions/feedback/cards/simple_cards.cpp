/*
 * Runs the frame rules of three simple cards on top of the base card's update: one adds up
 * turning, one counts time and one polls a pose-rate check. They close or show themselves through
 * the base class, which decides whether that call takes effect.
 */
#include "missions/feedback/cards/simple_cards.h"

#include "input/framing/pose_fps_validator.h"
#include "input/motion/motion_input.h"
#include "missions/core/level_player.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"

namespace orvessa::missions {

void FeedbackTurnInstruction::OnUpdate() {
  ObjectiveFeedback::OnUpdate();
  if (!IsShown()) return;
  // Both directions add up: 100 to the right and then 80 to the left make 180, which closes the
  // card at the default.
  turnedAcc_ += std::abs(input::MotionInput::GetValue(input::MotionInputDeclaration::Turn));
  const auto needed = static_cast<float>(closeAfterDegrees);
  if (turnedAcc_ >= needed) return HideFeedback(true, true);
  UpdateProgressBar(turnedAcc_ / needed);
}

bool FeedbackTurnInstruction::MirrorAnimation() const {
  const auto player = LevelPlayer(characterController);
  return player && player->playerGroundBehaviour.flipLegs;
}

void FeedbackDurationBasedInstruction::OnUpdate() {
  ObjectiveFeedback::OnUpdate();
  elapsedTime_ += Time::Delta();
  if (completed_ || elapsedTime_ < duration) return;
  completed_ = true;
  HideFeedback(true, true);
}

FeedbackLowFPS::FeedbackLowFPS() {
  guideline = input::GuidelineType::LowFPS;
  appearanceMode = input::GuidelineAppearanceMode::CenterPopup;
  titleTextKey = "feedback_low_fps_title";
  infoTextKey = "feedback_low_fps_info";
  cardCanStack = keepCardOnStack = true;
}

void FeedbackLowFPS::OnStart() {
  if (!poseFPSValidator) poseFPSValidator = Scene::Find<input::PoseFPSValidator>();
  ObjectiveFeedback::OnStart();
}

void FeedbackLowFPS::OnUpdate() {
  // While it waits under another card it must not call ShowFeedback, which would draw it on top
  // again.
  if (state == State::Waiting) return;
  ObjectiveFeedback::OnUpdate();
  if (poseFPSValidator && !poseFPSValidator->IsOk()) ShowFeedback(false);
}

}  // namespace orvessa::missions
