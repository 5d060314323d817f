#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/templates.h"

namespace orvessa {
class AudioSource;
class ParticleSystem;
}  // namespace orvessa

namespace orvessa::player {

/// Turns a few numbers from the ground behaviour into the particles and sounds of the avatar's equipment.
/// A power runs from 0 to 1; a rate is particles a second.
class GroundBehaviourEffectsManager {
 public:
  using Emitters = std::vector<Ref<ParticleSystem>>;

  struct BurnerDustEmitter {
    Emitters emitters;
    float maxValue = 10;
  };
  struct BurnerFlameEmitter {
    Emitters emitters;
    float maxRate = 30, minRate = 10;
    float maxSize = 3, minSize = 1;
  };
  struct BurnerSoundsEmitters {
    Ref<AudioSource> lowSound;  ///< The boots at rest.
    float lowSoundMaxVolume = 0.5f;
    Ref<AudioSource> highSound;  ///< At full thrust.
    float highSoundMaxVolume = 0.5f;
  };
  struct ClimbDustInfo {
    Template handCrumbleEffect;
    Emitters slideEffect;
    float maxSlideRate = 0;
    Ref<SceneObject> leftHand, rightHand;
    Ref<SceneObject> topTransform;  ///< In whose space the hands' heights are measured.
  };
  struct GlideEffects {
    Emitters systems;
    float rateOverTime = 10;
    AudioClipPtr openWingsSound;
    float openWingsSoundVol = 0.5f;
    AudioClipPtr flapWingsSound;
    float flapWingsSoundVol = 0.5f;
    Ref<AudioSource> flightSource;
    float flightSourceVol = 0.8f;
    Ref<AudioSource> diveSource;
    float diveSourceVol = 0.8f;
  };

  BurnerDustEmitter burnersDust;
  BurnerFlameEmitter burnersFlame;
  BurnerSoundsEmitters burnerSounds;
  ClimbDustInfo climbEffects;
  GlideEffects glideEffects;

  void SetBurnerDustPower(float power);
  void SetBurnerFlamePower(float power);
  /// Each call with false also fades the burners' sounds by a frame's worth.
  void SetBurnerFlameActive(bool active);
  void SetBurnerDustActive(bool active);

  void ResetDustCrumbles();
  /// Drops one puff of rock from a hand each time it starts to pull down.
  void UpdateDustCrumbles();
  void SpawnDustCrumbleRightHand() const { SpawnDustCrumble(*climbEffects.rightHand); }
  void SpawnDustCrumbleLeftHand() const { SpawnDustCrumble(*climbEffects.leftHand); }
  void SetClimbFallEffectPower(float power);

  void ShowGlideEffects();
  void HideGlideEffects();
  void PlayGlideFlapSound() const;
  void PlayGlideWingsOpenSound() const;
  /// Each call of these three moves the volume by a frame's worth.
  void GlideWindSoundVolume(float value);
  void GlideDiveSoundVolume(float value);
  void StopGlidingSoundEffects();

 private:
  struct HandStroke {
    bool canSpawn = true;
    float turningHeight = 0;  ///< The farthest that the hand has got in its present direction.

    /// True when a pull begins.
    bool Track(float height);
  };

  float HeightOf(const SceneObject& hand) const;
  void SpawnDustCrumble(const SceneObject& hand) const;

  HandStroke left_, right_;
};

}  // namespace orvessa::player
