/*
 * Tracks how long the player has shaken and sets particle speed and rate to match. Shake counts
 * time and restores full strength; Update fades the particles once Shake has not been called for
 * over a second.
 */
#include "player/effects/player_shake_controller.h"

#include "platform/render/effects/particle_system.h"

namespace orvessa::player {

void PlayerShakeController::StartShake(float time) {
  shakeTime = time;
  elapsedShakeTime = 0;
  isShaking = true;
}

void PlayerShakeController::Shake(float deltaTime) {
  // Restarts the wait in Update; without this the fade would work against the values set below.
  timeNotShaking = 0;
  elapsedShakeTime += deltaTime;
  for (const Effect& effect : shakeEffects) {
    effect.system->startSpeed = {effect.speed * 0.5f, effect.speed};
    effect.system->rateOverTime = {effect.rateOverTime * 0.5f, effect.rateOverTime};
  }
}

void PlayerShakeController::Update(float deltaTime) {
  timeNotShaking += deltaTime;
  if (timeNotShaking <= 1) return;
  const auto fade = [deltaTime](FloatRange& range) {
    // Takes off a share equal to the frame time: at 0.02 s each value keeps 98 percent per frame,
    // nearing 0 without quite reaching it.
    range = {Lerp(range.min, 0, deltaTime), Lerp(range.max, 0, deltaTime)};
  };
  for (const Effect& effect : shakeEffects) {
    fade(effect.system->startSpeed);
    fade(effect.system->rateOverTime);
  }
}

void PlayerShakeController::StopShake() {
  elapsedShakeTime = 0;
  isShaking = false;
  for (const Effect& effect : shakeEffects) effect.system->startSpeed = effect.system->rateOverTime = 0;
}

float PlayerShakeController::GetShakeFillValue() const {
  // A shake time of 0 counts as full, which avoids dividing by zero.
  return shakeTime == 0 ? 1 : Clamp01(elapsedShakeTime / shakeTime);
}

}  // namespace orvessa::player
