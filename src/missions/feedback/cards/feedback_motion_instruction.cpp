/*
 * Measures a motion each frame and closes the card once enough of it has been seen. OnUpdate takes
 * the key from InputInUse and picks a counter by motionType: CountTime for a condition that must
 * hold, Accumulate for a sum, CountPulse for single events. Each counter either hides the card or
 * moves its progress bar. CountTime and Accumulate share timeToClose_ but run it in opposite
 * directions, so its starting value depends on the type.
 */
#include "missions/feedback/cards/feedback_motion_instruction.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "input/guidelines/experience_guidelines_controller.h"
#include "input/motion/motion_input.h"
#include "missions/core/level_player.h"
#include "platform/core/strings.h"
#include "player/core/player_character_controller.h"

namespace orvessa::missions {
namespace {

using input::MotionInput;
namespace Keys = input::MotionInputDeclaration;

// Swaps forward and backward for a player whose legs are flipped; other keys come back unchanged.
std::string WithLegsFlipped(const std::string& key) {
  if (key == Keys::MoveForward) return Keys::MoveBackwards;
  if (key == Keys::MoveBackwards) return Keys::MoveForward;
  if (key == Keys::MoveForwardSurfboard) return Keys::MoveBackwardSurfboard;
  if (key == Keys::MoveBackwardSurfboard) return Keys::MoveForwardSurfboard;
  return key;
}

bool IsWithin(float value, float min, float max) { return value >= min && value <= max; }

// A 0 in the mask takes an axis out: (1, 0, 1) turns (2, 5, 3) into (2, 0, 3).
Vector3 MaskedVector(const std::string& key, Vector3 mask) { return Scale(MotionInput::GetVectorValue(key), mask); }

}  // namespace

void FeedbackMotionInstruction::OnStart() {
  ObjectiveFeedback::OnStart();
  if (!Accumulates()) timeToClose_ = timeToSuccess;
  // Overwrites the setting itself. MirrorAnimation accepts both directions, so its answer is the
  // same after the swap.
  if (LegsAreFlipped()) motionInput = WithLegsFlipped(motionInput);
}

void FeedbackMotionInstruction::OnUpdate() {
  ObjectiveFeedback::OnUpdate();
  // No progress is made or lost while the card is not shown or motion is to be ignored.
  if (!IsShown() || input::ExperienceGuidelinesController::GetInstance()->ShouldIgnoreMotion()) return;

  const std::string key = InputInUse();
  switch (motionType) {
    case MotionType::Pulse:
      return CountPulse(key);
    case MotionType::ValueAccumulated:
      return Accumulate(std::abs(MotionInput::GetValue(key)));
    case MotionType::VectorAccumulated:
      return Accumulate(MaskedVector(key, vectorMask).Length());
    default:
      return CountTime(MotionHolds(key));
  }
}

bool FeedbackMotionInstruction::MirrorAnimation() const {
  return (motionInput == Keys::MoveForward || motionInput == Keys::MoveBackwards) && LegsAreFlipped();
}

void FeedbackMotionInstruction::OnPushedBack() {
  // Back to the beginning: a sum starts at 0, a countdown at the full time.
  timeToClose_ = Accumulates() ? 0 : timeToSuccess;
  pulsesSeen_ = 0;
}

void FeedbackMotionInstruction::PlayVoiceOver(const std::string& key) {
  // The mirrored card needs the clip for the other side, so "lift_right" becomes "lift_left".
  ObjectiveFeedback::PlayVoiceOver(MirrorAnimation() ? ReplaceAll(key, "right", "left") : key);
}

std::string FeedbackMotionInstruction::InputInUse() const {
  // A configuration key takes precedence, and handedness is then not considered.
  if (!configurationKey.empty()) {
    return catalog::ExperienceConfigurationController::GetParamBool(configurationKey) ? trueMotionInput
                                                                                      : falseMotionInput;
  }
  return considerHandedness && UseLeftHand() ? Keys::ToLeft(motionInput) : motionInput;
}

bool FeedbackMotionInstruction::LegsAreFlipped() const {
  const auto player = LevelPlayer(characterController);
  return player && player->playerGroundBehaviour.flipLegs;
}

bool FeedbackMotionInstruction::Accumulates() const {
  return motionType == MotionType::ValueAccumulated || motionType == MotionType::VectorAccumulated;
}

bool FeedbackMotionInstruction::MotionHolds(const std::string& key) const {
  switch (motionType) {
    case MotionType::OnGoing:
      return MotionInput::GetOnGoing(key) &&
             (secondaryMotionInput.empty() || MotionInput::GetOnGoing(secondaryMotionInput));
    case MotionType::NotOnGoing:
      return !MotionInput::GetOnGoing(key) && !MotionInput::GetOnGoing(secondaryMotionInput);
    case MotionType::Value:
      return IsWithin(MotionInput::GetValue(key), valueMin, valueMax);
    case MotionType::AbsValue:
      return IsWithin(std::abs(MotionInput::GetValue(key)), valueMin, valueMax);
    default:
      // Each axis must lie in its own range. A masked axis reads 0, so its range has to include 0.
      const Vector3 value = MaskedVector(key, vectorMask);
      return IsWithin(value.x, vectorMin.x, vectorMax.x) && IsWithin(value.y, vectorMin.y, vectorMax.y) &&
             IsWithin(value.z, vectorMin.z, vectorMax.z);
  }
}

void FeedbackMotionInstruction::CountTime(bool success) {
  if (success) {
    // Without resetOnFailure, a lapse only halts the countdown. With 2 seconds needed and 0.5
    // left, the bar shows (2 - 0.5) / 2 = 0.75.
    timeToClose_ -= Time::Delta();
  } else if (resetOnFailure) {
    timeToClose_ = timeToSuccess;
  }
  if (timeToClose_ <= 0) return HideFeedback(true, true);
  UpdateProgressBar((timeToSuccess - timeToClose_) / timeToSuccess);
}

void FeedbackMotionInstruction::Accumulate(float amount) {
  // An amount outside the range adds nothing, but the sum so far is kept.
  if (IsWithin(amount, valueMin, valueMax)) timeToClose_ += amount;
  if (timeToClose_ > timeToSuccess) return HideFeedback(true, true);
  UpdateProgressBar(InverseLerp(0, timeToSuccess, timeToClose_));
}

void FeedbackMotionInstruction::CountPulse(const std::string& key) {
  // Pulses on both inputs in the same frame count as one.
  if (MotionInput::GetPulse(key) || MotionInput::GetPulse(secondaryMotionInput)) ++pulsesSeen_;
  // With 4 pulses needed, gameplay is asked to resume from the third on, so that the fourth is
  // made in play.
  if (activateGameplayOnLastPulse && pulsesSeen_ >= pulsesToSuccess - 1) MaybeReactivateGameplay();
  if (pulsesSeen_ >= pulsesToSuccess) return HideFeedback(true, true);
  UpdateProgressBar(static_cast<float>(pulsesSeen_) / static_cast<float>(pulsesToSuccess));
}

}  // namespace orvessa::missions
