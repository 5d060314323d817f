#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace orvessa::screens {

/// Voice-overs played one after another, either each at its own time since the start or each after the one before
/// it has ended and a pause. Its owner advances it once a frame.
class PlayAudioSequenceHelper {
 public:
  enum class TimingMode { Delay, Absolute };

  struct AudioClipRef {
    std::string audioClip;  ///< A voice-over key.
    float timing = 0;       ///< Seconds: the start since the sequence began, or the pause before the clip.
  };

  /// Plays a key and hands over the clip once it has loaded, or null when there is none.
  using Player = std::function<void(const std::string& key, std::function<void(AudioClipPtr)> onLoad)>;

  /// By default through the app's voice-over player, interrupting what it says.
  PlayAudioSequenceHelper(std::vector<AudioClipRef> audioClips, TimingMode timingMode, Player player = {});
  /// Each key at the timing 0.
  PlayAudioSequenceHelper(const std::vector<std::string>& audioKeys, TimingMode timingMode, Player player = {});

  void Update(float frameSeconds);
  /// No entry is left and the last clip has ended; an empty sequence is finished from the start.
  bool IsFinished() const {
    return clipIndex_ >= static_cast<int>(audioClips_.size()) && (audioClips_.empty() || timers_->nextClip < 0);
  }

 private:
  struct Timers {
    float nextClip = 0;  ///< Until the current clip has ended.
  };

  const AudioClipRef* CurrentClip() const;
  void PlayCurrent();
  void StepToNext();

  std::vector<AudioClipRef> audioClips_;
  TimingMode timingMode_;
  Player player_;
  int clipIndex_ = -1;
  /// Shared with the clip's loading, which may end after this sequence is gone.
  std::shared_ptr<Timers> timers_ = std::make_shared<Timers>();
  float delayTimer_ = 0;
  float stopWatch_ = 0;
};

}  // namespace orvessa::screens
