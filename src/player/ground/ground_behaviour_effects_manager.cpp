/*
 * Writes powers straight into emission rates, particle sizes and burner volumes, so such a value
 * holds until another call changes it. The glide loops work by steps instead: a call moves the
 * volume a little toward its target, and a fade ends only if the calls go on frame after frame.
 * Rock dust comes from two trackers, one for each hand, which compare heights between frames.
 * ResetDustCrumbles has to seed them when a climb starts, before UpdateDustCrumbles runs.
 */
#include "player/ground/ground_behaviour_effects_manager.h"

#include "level/audio/play_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/render/effects/particle_system.h"
#include "world/objects/effects.h"

namespace orvessa::player {
namespace {

using Emitters = GroundBehaviourEffectsManager::Emitters;

void SetRate(const Emitters& emitters, float rate) {
  for (const auto& emitter : emitters) emitter->rateOverTime = rate;
}

void SetActive(const Emitters& emitters, bool active) {
  for (const auto& emitter : emitters) emitter->Object().SetActive(active);
}

/// A loop plays only while it can be heard.
void FadeLoop(AudioSource& source, float value, float topVolume) {
  // The volume moves by at most 2 a second, so a loop at 0.8 needs 0.4 seconds to fall silent.
  source.volume = MoveTowards(source.volume, Clamp(value, 0, topVolume), 2 * Time::Delta());
  PlayWhileAudible(source);
}

}  // namespace

void GroundBehaviourEffectsManager::SetBurnerDustPower(float power) {
  SetRate(burnersDust.emitters, burnersDust.maxValue * power);
}

void GroundBehaviourEffectsManager::SetBurnerFlamePower(float power) {
  burnerSounds.highSound->volume = burnerSounds.highSoundMaxVolume * power;
  // The low sound mirrors the high one: at power 0.25 and top volumes of 0.5, high plays at 0.125
  // and low at 0.375.
  burnerSounds.lowSound->volume = burnerSounds.lowSoundMaxVolume * (1 - power);
  const float size = LerpUnclamped(burnersFlame.minSize, burnersFlame.maxSize, power);
  for (const auto& flame : burnersFlame.emitters) flame->startSize = {size * 0.5f, size};
  SetRate(burnersFlame.emitters, LerpUnclamped(burnersFlame.minRate, burnersFlame.maxRate, power));
}

void GroundBehaviourEffectsManager::SetBurnerFlameActive(bool active) {
  if (!active) {
    for (const auto& sound : {burnerSounds.lowSound, burnerSounds.highSound}) {
      // The flames switch at once, but the sounds lose 0.2 a second, so going from 0.5 to silence
      // takes 2.5 seconds of calls with false.
      sound->volume = std::max(0.0f, sound->volume - Time::Delta() / 5);
    }
  }
  SetActive(burnersFlame.emitters, active);
}

void GroundBehaviourEffectsManager::SetBurnerDustActive(bool active) { SetActive(burnersDust.emitters, active); }

bool GroundBehaviourEffectsManager::HandStroke::Track(float height) {
  constexpr float kTurnDistance = 0.02f;
  // How far the hand has gone against its present direction; `canSpawn` means that it counts as
  // rising. With a highest point of 1.00, a height of 0.99 is ignored as jitter, while 0.97 is
  // 0.03 back and counts as a turn.
  const float back = canSpawn ? turningHeight - height : height - turningHeight;
  const bool turned = back > kTurnDistance;
  // A negative value means that the hand went further the same way, so the turning point moves
  // along with it.
  if (turned || back < 0) turningHeight = height;
  if (turned) canSpawn = !canSpawn;
  return turned && !canSpawn;
}

float GroundBehaviourEffectsManager::HeightOf(const SceneObject& hand) const {
  return climbEffects.topTransform->InverseTransformPoint(hand.Position()).y;
}

void GroundBehaviourEffectsManager::ResetDustCrumbles() {
  // Replacing the whole tracker also sets `canSpawn` again, so a hand that first moves down can
  // drop dust without having to rise before.
  left_ = {.turningHeight = HeightOf(*climbEffects.leftHand)};
  right_ = {.turningHeight = HeightOf(*climbEffects.rightHand)};
}

void GroundBehaviourEffectsManager::UpdateDustCrumbles() {
  if (right_.Track(HeightOf(*climbEffects.rightHand))) SpawnDustCrumbleRightHand();
  if (left_.Track(HeightOf(*climbEffects.leftHand))) SpawnDustCrumbleLeftHand();
}

void GroundBehaviourEffectsManager::SpawnDustCrumble(const SceneObject& hand) const {
  world::SpawnEffect(climbEffects.handCrumbleEffect, hand.Position());
}

void GroundBehaviourEffectsManager::SetClimbFallEffectPower(float power) {
  SetRate(climbEffects.slideEffect, climbEffects.maxSlideRate * power);
}

void GroundBehaviourEffectsManager::ShowGlideEffects() { SetRate(glideEffects.systems, glideEffects.rateOverTime); }

void GroundBehaviourEffectsManager::HideGlideEffects() { SetRate(glideEffects.systems, 0); }

void GroundBehaviourEffectsManager::PlayGlideFlapSound() const {
  level::PlaySound(glideEffects.flapWingsSound, glideEffects.flapWingsSoundVol);
}

void GroundBehaviourEffectsManager::PlayGlideWingsOpenSound() const {
  level::PlaySound(glideEffects.openWingsSound, glideEffects.openWingsSoundVol);
}

void GroundBehaviourEffectsManager::GlideWindSoundVolume(float value) {
  FadeLoop(*glideEffects.flightSource, value, glideEffects.flightSourceVol);
}

void GroundBehaviourEffectsManager::GlideDiveSoundVolume(float value) {
  FadeLoop(*glideEffects.diveSource, value, glideEffects.diveSourceVol);
}

void GroundBehaviourEffectsManager::StopGlidingSoundEffects() {
  GlideDiveSoundVolume(0);
  GlideWindSoundVolume(0);
}

}  // namespace orvessa::player
