/*
 * Shows an instruction card when the player enters a trigger and takes it away on leaving, on the
 * matching movement, or when the dwell is full. Entry and exit only set flags or act at once;
 * OnFrame finishes what had to wait for the first-time delay or the cooldown. While a card shows,
 * OnFrame either accumulates dwell or watches for a single pulse. Every way out goes through
 * HideInstruction, which also lets the character move again.
 */
#include "input/guidelines/guideline_zone_controller.h"

#include <algorithm>

#include "input/guidelines/experience_guidelines_controller.h"
#include "input/motion/motion_input.h"
#include "platform/physics/collider.h"
#include "player/core/disable_motion_input_controller.h"
#include "player/core/player_character_controller.h"

namespace orvessa::input {
namespace {

/// Per second. A pulse lasts one frame, hence the steep gain.
constexpr float kDwellGain = 10, kDwellLoss = 0.017f;
// A dwell duration above this could never be reached, as the elapsed amount is clamped here.
constexpr float kMaxDwell = 999;

bool IsPlayer(const Collider& collider) {
  return static_cast<bool>(collider.Object().Find<player::PlayerCharacterController>());
}

}  // namespace

void GuidelineZoneController::OnTriggerEnter(Collider& other) {
  if (IsPlayer(other)) PlayerEntered();
}

void GuidelineZoneController::PlayerEntered() {
  if (!needToShow_ || isShowing_) return;
  // During the delay an entry is only noted. OnFrame calls back once the delay is at or below 0,
  // and this test then lets the card through.
  entryPending_ = firstTimeDelay > 0;
  if (entryPending_) return Log::Info("GuidelineZoneController:OnCollisionEnter waiting {}", firstTimeDelay);

  if (const auto cards = ExperienceGuidelinesController::GetInstance()) {
    cards->ShowInstruction(guideline, -1, false, false, guidelineAppearanceMode, guidelineCardSize);
  }
  if (showOnce) needToShow_ = false;
  collisionTimestamp_ = static_cast<float>(Time::Game());
  shouldHide_ = false;
  isShowing_ = true;
  actionDwellElapsed_ = 0;
}

void GuidelineZoneController::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other)) return;
  // Without this, a delay that ran out after the player had left would still show the card.
  entryPending_ = false;
  if (!isShowing_) return;
  shouldHide_ = true;
  if (CooldownPassed()) HideInstruction(true);
}

void GuidelineZoneController::OnFrame() {
  if (shouldHide_ && CooldownPassed()) HideInstruction(true);
  if (firstTimeDelay > 0) {
    firstTimeDelay -= Time::Delta();
    if (firstTimeDelay <= 0 && entryPending_) PlayerEntered();
  }
  if (!isShowing_) return;
  if (actionDwellDuration > 0) {
    UpdateDwell();
  } else if (IsMotionDetected()) {
    HideInstruction(true);
  }
}

// With frames of 0.02 s, a frame with a pulse adds 0.2 and one without takes off 0.00034, so a
// duration of 2 needs about ten pulse frames and short pauses cost little.
void GuidelineZoneController::UpdateDwell() {
  if (blockCharacter) player::DisableMotionInputController::DisablePlayerMotions();
  const float change = (IsMotionDetected() ? kDwellGain : -kDwellLoss) * Time::Delta();
  actionDwellElapsed_ = std::clamp(actionDwellElapsed_ + change, 0.0f, kMaxDwell);
  if (ExperienceGuidelinesController::HasInstance()) {
    ExperienceGuidelinesController::GetInstance()->StartFillingProgressBar(actionDwellElapsed_ / actionDwellDuration);
  }
  // Being disabled hides the card and frees the character.
  if (actionDwellElapsed_ >= actionDwellDuration) Object().SetActive(false);
}

bool GuidelineZoneController::IsMotionDetected() const {
  switch (guideline) {
    case GuidelineType::Interact:
      return MotionInput::GetPulse(MotionInputDeclaration::Interact);
    case GuidelineType::Climb:
      return MotionInput::GetPulse(MotionInputDeclaration::Climb);
    case GuidelineType::MoveForward:
      return MotionInput::GetPulse(MotionInputDeclaration::MoveForward);
    default:
      return false;
  }
}

bool GuidelineZoneController::CooldownPassed() const {
  return static_cast<float>(Time::Game()) - collisionTimestamp_ > cooldown;
}

void GuidelineZoneController::HideInstruction(bool animate) {
  // Cleared before anything else, so that a later OnDisable or OnDestroy does not hide the card a
  // second time.
  isShowing_ = shouldHide_ = false;
  if (ExperienceGuidelinesController::HasInstance()) {
    ExperienceGuidelinesController::GetInstance()->HideInstructions(animate);
  }
  if (blockCharacter) player::DisableMotionInputController::EnablePlayerMotions();
}

void GuidelineZoneController::OnDisable() {
  if (isShowing_) HideInstruction(false);
}

void GuidelineZoneController::OnDestroy() {
  if (isShowing_) HideInstruction(true);
}

}  // namespace orvessa::input
