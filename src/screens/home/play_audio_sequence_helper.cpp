/*
 * Starts a list of voice-overs one by one as its owner calls `Update`. `clipIndex_` names the clip
 * to play next: the constructor steps it to the first, and starting a clip steps it on at once. In
 * `Delay` mode the loaded clip's length reaches `Timers` through a callback and holds back the
 * next clip; in `Absolute` mode the stopwatch decides.
 */
#include "screens/home/play_audio_sequence_helper.h"

#include <limits>

#include "catalog/audio/audio_localization_manager.h"

namespace orvessa::screens {
namespace {

// Without a manager the callback still gets null, so a sequence waiting for a length is not stuck.
void PlayVoiceOver(const std::string& key, std::function<void(AudioClipPtr)> onLoad) {
  if (const auto audio = catalog::AudioLocalizationManager::Instance())
    audio->PlayVoiceOver(key, true, catalog::AudioLocalizationManager::WaitForFinishDefault, 1, std::move(onLoad));
  else if (onLoad)
    onLoad(nullptr);
}

std::vector<PlayAudioSequenceHelper::AudioClipRef> AtTimingZero(const std::vector<std::string>& keys) {
  std::vector<PlayAudioSequenceHelper::AudioClipRef> clips;
  for (const std::string& key : keys) clips.push_back({key, 0});
  return clips;
}

}  // namespace

PlayAudioSequenceHelper::PlayAudioSequenceHelper(std::vector<AudioClipRef> audioClips, TimingMode timingMode,
                                                 Player player)
    : audioClips_(std::move(audioClips)), timingMode_(timingMode), player_(player ? std::move(player) : PlayVoiceOver) {
  StepToNext();
}

PlayAudioSequenceHelper::PlayAudioSequenceHelper(const std::vector<std::string>& audioKeys, TimingMode timingMode,
                                                 Player player)
    : PlayAudioSequenceHelper(AtTimingZero(audioKeys), timingMode, std::move(player)) {}

const PlayAudioSequenceHelper::AudioClipRef* PlayAudioSequenceHelper::CurrentClip() const {
  return clipIndex_ >= 0 && clipIndex_ < static_cast<int>(audioClips_.size()) ? &audioClips_[clipIndex_] : nullptr;
}

void PlayAudioSequenceHelper::Update(float frameSeconds) {
  if (IsFinished()) return;
  timers_->nextClip -= frameSeconds;
  stopWatch_ += frameSeconds;
  if (timers_->nextClip > 0) return;
  delayTimer_ -= frameSeconds;
  if (delayTimer_ > 0) return;

  const AudioClipRef* clip = CurrentClip();
  if (!clip) return;
  if (timingMode_ == TimingMode::Absolute) {
    // One call starts at most one clip, so two entries with the same timing start in successive
    // calls.
    if (stopWatch_ < clip->timing) return;
    PlayCurrent();
    StepToNext();
  } else {
    // Waits for the clip until it has loaded and its length is known.
    timers_->nextClip = std::numeric_limits<float>::max();
    // The wait is set before this call because a player may call `onLoad` at once; set afterwards,
    // it would overwrite the clip's length.
    PlayCurrent();
    StepToNext();
    if (const AudioClipRef* next = CurrentClip()) delayTimer_ = next->timing;
  }
}

void PlayAudioSequenceHelper::PlayCurrent() {
  std::function<void(AudioClipPtr)> onLoad;
  if (timingMode_ == TimingMode::Delay) {
    onLoad = [timers = std::weak_ptr<Timers>(timers_)](AudioClipPtr clip) {
      // A null clip counts as 0 seconds, so the next one follows after its pause alone.
      if (const auto alive = timers.lock()) alive->nextClip = clip ? clip->Length() : 0;
    };
  }
  player_(CurrentClip()->audioClip, std::move(onLoad));
}

void PlayAudioSequenceHelper::StepToNext() {
  if (clipIndex_ < static_cast<int>(audioClips_.size())) ++clipIndex_;
}

}  // namespace orvessa::screens
