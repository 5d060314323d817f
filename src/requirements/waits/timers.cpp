/*
 * Runs two waits, a plain delay and the countdown before play, through start, update and end
 * hooks. Both advance by the frame's `Time::Delta()`, and the HUD merely mirrors them: where
 * `HUDController::Instance()` gives nothing, the time still runs.
 */
#include "requirements/waits/timers.h"

#include "level/session/level_tags.h"
#include "level/ui/hud/hud_controller.h"

namespace orvessa::requirements {

using level::HUDController;
using level::LevelTags;

void DelayRequirement::OnStart() {
  // Restarts with the configured `delay`, as the member was built with a fixed 3.
  countdown_.Restart(delay);
  if (const auto hud = HUDController::Instance(); hud && showTimer) hud->ShowTimer();
}

void DelayRequirement::OnUpdate() {
  countdown_.TickTime(Time::Delta());
  if (const auto hud = HUDController::Instance(); hud && showTimer)
    hud->SetTimer(static_cast<float>(countdown_.GetSecondsLeft()));
}

void DelayRequirement::OnEnd() {
  if (const auto hud = HUDController::Instance(); hud && showTimer) hud->HideTimer();
}

void LevelStartCountdownRequirement::OnStart() {
  LevelTags::Container().AddTag<level::LevelInStartCountDown>();
  if (const auto hud = HUDController::Instance()) hud->CountdownController->StartCountdown();
}

void LevelStartCountdownRequirement::OnUpdate() {
  // Keeps the division below from a zero divisor; with 1.5 gone of 3, it passes on 0.5.
  if (countdownTime <= 0) return;
  elapsedTime_ += Time::Delta();
  if (const auto hud = HUDController::Instance()) hud->CountdownController->ShowElement(elapsedTime_ / countdownTime);
}

void LevelStartCountdownRequirement::OnEnd() {
  LevelTags::Container().RemoveTag<level::LevelInStartCountDown>();
  if (const auto hud = HUDController::Instance()) hud->CountdownController->EndCountdown();
}

}  // namespace orvessa::requirements
