#include "platform/audio/sound_feedback.h"

#include "platform/core/process_state.h"

namespace orvessa {
namespace {
struct DefaultFeedbackGroup {
  MixerGroup group = MixerGroup::SFX;
};
}  // namespace

void SoundFeedback::SetDefaultGroup(MixerGroup group) { ProcessState<DefaultFeedbackGroup>().group = group; }

void SoundFeedback::CustomInitialization(FeedbackPlayer& owner) { source_ = owner.Object().Add<AudioSource>(); }

void SoundFeedback::CustomPlayFeedback(Vector3, float feedbacksIntensity) {
  source_->group = group.value_or(ProcessState<DefaultFeedbackGroup>().group);
  source_->volume = Clamp01(volume * feedbacksIntensity);
  source_->loop = loop;
  source_->clip = clip;
  if (!loop) {
    source_->PlayOneShot(clip);
  } else if (!source_->IsPlaying()) {
    source_->Play();
  }
}

}  // namespace orvessa
