#pragma once

#include <optional>

#include "platform/animation/feedback_player.h"
#include "platform/audio/audio_source.h"

namespace orvessa {

/// Plays a sound from a feedback player's object.
class SoundFeedback : public Feedback {
 public:
  AudioClipPtr clip;
  float volume;
  bool loop = false;                ///< Sounds until the player is stopped.
  std::optional<MixerGroup> group;  ///< Unset: the default group.

  explicit SoundFeedback(AudioClipPtr clip, float volume = 1) : clip(std::move(clip)), volume(volume) {}

  /// For all sound feedbacks without a group of their own; SFX at first.
  static void SetDefaultGroup(MixerGroup group);

  float FeedbackDuration() const override { return clip ? clip->Length() : 0; }

 private:
  void CustomInitialization(FeedbackPlayer& owner) override;
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  void CustomStopFeedback() override { source_->Stop(); }

  Ref<AudioSource> source_;
};

}  // namespace orvessa
