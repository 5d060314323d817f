#pragma once

#include <vector>

#include "platform/audio/audio_source.h"

namespace orvessa::level {

// Each of these works on the audio source of its own object.

/// Fades the sound with its distance from the listener, stopping it where it is silent.
class AudioListenerDistanceAdjuster : public Component {
 public:
  float maxVolume = 0;
  float minDistance = 3, maxDistance = 20;
  Vector3 offset;  ///< In the listener's space.

 private:
  void OnFrame() override;
};

/// Ramps the volume once, from the moment it is created.
class AnimateAudioSourceVolume : public Component {
 public:
  float startVolume = 0, targetVolume = 0;
  float time = 0;  ///< Seconds.

  void Restart();

 private:
  void OnCreate() override { Restart(); }
  void OnFrame() override;

  float elapsedTime_ = 0;
};

/// Plays each time it is enabled.
class PlayAudioSourceOnEnable : public Component {
 public:
  float pauseAfterTime = 4;  ///< Seconds; 0 or less lets the sound end by itself.

 private:
  void OnEnable() override;
  void OnFrame() override;

  Ref<AudioSource> source_;
  float elapsedTime_ = 0;
};

class RandomAudioPicker : public Component {
 public:
  std::vector<AudioClipPtr> clips;
  bool playOnAwake = false;  ///< Plays each time it is enabled.

  void PlayRandomSound();

 private:
  void OnEnable() override;
};

}  // namespace orvessa::level
