#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/runtime_only.h"
#include "platform/scene/component.h"

namespace orvessa {

struct Voice;

struct AudioSourceSettings {
  AudioClipPtr clip;
  float volume = 1;  ///< 0..1. This, the pitch, the group and `loop` may change while the source plays.
  float pitch = 1;   ///< The playing speed.
  bool loop = false;
  bool playOnEnable = false;
  MixerGroup group = MixerGroup::SFX;
  /// Heard from the object's position: at full volume within minDistance, fading to nothing at maxDistance (metres).
  bool spatial = false;
  float minDistance = 3, maxDistance = 40;
};

/// Plays clips. Its position and state follow the app's unscaled clock, with or without a sound device, so it also
/// plays while the game is paused. Disabling it stops all its sounds.
class AudioSource : public Component, public AudioSourceSettings {
 public:
  using Settings = AudioSourceSettings;
  explicit AudioSource(const Settings& settings = {}) : AudioSourceSettings(settings) {}

  /// Plays `clip` from its start. Does nothing on a source that is not active and enabled.
  void Play();
  /// Plays a clip once, over whatever else the source is playing.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
  /// One-shots too.
  void Stop();
  void Pause();
  void Resume();

  /// Whether `clip` or a one-shot is sounding.
  bool IsPlaying() const;
  /// Seconds into `clip`; 0 when it is stopped.
  float Position() const;
  void Seek(float seconds);

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  RuntimeOnly<std::weak_ptr<Voice>> main_;
};

/// For a sound whose volume is driven each frame: stops it once the volume is 0 or less, and starts it again from its
/// clip's start once the volume is above 0.
void PlayWhileAudible(AudioSource& source);

/// The ears for spatial sound. Without an active one they are at the world's origin.
class AudioListener : public Component {
 public:
  /// The one enabled last; empty when there is none.
  static Ref<AudioListener> Current();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace orvessa
