#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"

namespace orvessa {

/// One clip being played. This is the truth about playback: a sound device only follows it.
struct Voice {
  AudioClipPtr clip;
  Ref<AudioSource> source;  ///< Empty for a one-shot at a position.
  bool isOneShot = false;
  float volumeScale = 1;
  Vector3 worldPosition;
  double seconds = 0;
  bool paused = false, ended = false;
  int seekCount = 0;

  /// How it sounds in this frame.
  float gain = 0, pitch = 1;
  float pan = 0;  ///< -1 is left.
  bool loop = false;
};

/// All playing voices. Internal to the audio module.
class Voices {
 public:
  Voices();
  static Voices& Get();

  std::shared_ptr<Voice> Start(Voice voice);
  const std::vector<std::shared_ptr<Voice>>& All() const { return voices_; }

  /// Once a frame, after the voices have moved on.
  Notification<> updated;

 private:
  void Update();

  std::vector<std::shared_ptr<Voice>> voices_;
  Subscription system_;
};

}  // namespace orvessa
