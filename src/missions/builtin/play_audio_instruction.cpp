/*
 * Plays voice-overs as parts of an objective, in a plain and a queued form. Both ask VoiceOver for
 * a clip and learn its length in a callback; OnUpdate then counts that length down to know when
 * the clip has ended. While a request is under way, the state keeps OnUpdate from asking for
 * another.
 */
#include "missions/builtin/play_audio_instruction.h"

#include "level/focus/focus_level_controller.h"
#include "missions/core/voice_over.h"
#include "util/list_extensions.h"

namespace orvessa::missions {

using level::FocusLevelController;
using util::ListExtensions::PickRandom;

void PlayAudioInstruction::OnStart() { timer_.Restart(playAfterSeconds); }

void PlayAudioInstruction::OnUpdate() {
  if (IsSkipped() || playOnEnd) return;

  if (clipState_ == ClipState::Loaded) {
    clipLength_ -= Time::Delta();
    if (clipLength_ > 0) return;
    clipState_ = ClipState::None;
    ++clipsFinishedCount_;
    if (!playSequence) {
      // The pause counts from the clip's end, as the timer does not tick while a clip plays.
      timer_.Restart(repeatAfter);
    } else if (!finished_) {
      PlayNext();
    }
    return;
  }
  // Tested before the tick, so this frame's time counts only from the next update on.
  if (!finished_ && clipState_ == ClipState::None && timer_.IsFinished()) PlayNext();
  timer_.TickTime(Time::Delta());
}

bool PlayAudioInstruction::IsMet() {
  if (IsSkipped() || playOnEnd) return true;
  // A single clip that repeats never sets `finished_`, so `repeatClip` has to count as met by
  // itself.
  if (!metOnClipEnd) return finished_ || repeatClip;
  return repeatClip ? clipsFinishedCount_ > 0 : finished_ && clipState_ == ClipState::None;
}

void PlayAudioInstruction::OnEnd() {
  if (playOnEnd && !IsSkipped()) Play(PickRandom(audioClips));
}

bool PlayAudioInstruction::IsSkipped() const { return skipOnFocusLevel && FocusLevelController::IsRunningFocusLevel(); }

void PlayAudioInstruction::PlayNext() {
  if (playSequence) {
    Play(audioClips.empty() ? "" : At(audioClips, index_++));
    // True once the last clip is asked for, not when it ends: with three clips, the third call
    // leaves the index at 3. An empty list finishes at its first call.
    finished_ = index_ >= std::ssize(audioClips);
  } else {
    Play(PickRandom(audioClips));
    finished_ = !repeatClip;
  }
}

void PlayAudioInstruction::Play(std::string key) {
  // Set before the request, so that a callback that comes at once is not overwritten.
  clipState_ = ClipState::LoadStarted;
  VoiceOver::Instruct(*this, std::move(key), [this](float length) {
    clipState_ = ClipState::Loaded;
    clipLength_ = length;
  });
}

void PlayAudioInstructionAdvanced::OnStart() {
  playAfterTimer_ = playAfterSeconds;
  BuildQueue();
}

void PlayAudioInstructionAdvanced::OnUpdate() {
  if (playOnEnd) return;
  if (playAfterTimer_ > 0) {
    playAfterTimer_ -= Time::Delta();
  } else if (loadState_ == ClipLoadState::None) {
    // The pause runs down before the clip's length does. With a pause of 2 and a clip of 5 seconds
    // that loads meanwhile, the next request comes about 7 seconds after this one.
    playAfterTimer_ = playNextClipAfter;
    PlayNextIfPossible();
  } else if (loadState_ == ClipLoadState::Loaded) {
    clipLength_ -= Time::Delta();
    if (clipLength_ <= 0) loadState_ = ClipLoadState::None;
  }
}

// It finishes only when it finds nothing more to say, which is after the last clip has ended or failed to load.
bool PlayAudioInstructionAdvanced::IsMet() { return allowSkip || IsSkipped() || !metOnClipEnd || finished_; }

void PlayAudioInstructionAdvanced::OnEnd() {
  // Speaks only the first entry of the queue, as OnUpdate does nothing with `playOnEnd`.
  if (playOnEnd) PlayNextIfPossible();
}

bool PlayAudioInstructionAdvanced::IsSkipped() const {
  return skipOnFocusLevel && FocusLevelController::IsRunningFocusLevel();
}

void PlayAudioInstructionAdvanced::BuildQueue() {
  clipsToPlay_.clear();
  if (playSequence) {
    for (const AudioGroup& group : audioGroups) clipsToPlay_.push_back(PickRandom(group.audioClips));
  } else if (!audioGroups.empty()) {
    clipsToPlay_.push_back(PickRandom(Random().Pick(audioGroups).audioClips));
  }
}

void PlayAudioInstructionAdvanced::PlayNextIfPossible() {
  if (IsSkipped()) return;
  // Refilled before the test below, so with `repeatClip` and at least one group it never finishes.
  if (clipsToPlay_.empty() && repeatClip) BuildQueue();
  if (clipsToPlay_.empty()) {
    finished_ = true;
    return;
  }
  loadState_ = ClipLoadState::Loading;
  VoiceOver::Instruct(*this, clipsToPlay_.front(), [this](float length) {
    // A length of 0 counts as a failed load, and the queue moves on instead of waiting.
    loadState_ = length > 0 ? ClipLoadState::Loaded : ClipLoadState::None;
    clipLength_ = length;
  });
  // Removed only after the call, which is given the front entry itself.
  clipsToPlay_.pop_front();
}

}  // namespace orvessa::missions
