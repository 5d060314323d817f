/*
 * Drives three audio sources through a state machine: one for the start and end clips, and two for
 * loops, which trade roles as current and free. Clips arrive in callbacks that cue a source, and
 * OnFrame advances the fades that the state calls for. The order of the State values matters,
 * because callbacks compare them to tell whether they may still act.
 */
#include "world/scene/background_music_player.h"

#include "platform/core/random.h"
#include "platform/core/time.h"

namespace orvessa::world {

namespace {

constexpr float kInaudible = 0.001f;

void Cue(AudioSource& source, AudioClipPtr clip, bool loop, float volume) {
  source.clip = std::move(clip);
  source.loop = loop;
  source.volume = volume;
}

}  // namespace

void BackgroundMusicPlayer::OnFirstFrame() {
  if (randomizeStartFromLoops) {
    PlayLoop(Random().Range(0, static_cast<int>(loopClipAssets.size())));
  } else if (HasStartClip()) {
    PlayStartClip();
  }
}

void BackgroundMusicPlayer::PlayStartClip() {
  Keep(startClipAsset.With([this](AudioClipPtr clip) {
    if (IsEnding()) return;
    Cue(*edge, std::move(clip), false, volume);
    edge->Play();
    if (loopClipAssets.empty()) return;
    Keep(loopClipAssets.front().With([this](AudioClipPtr firstLoop) {
      // A mix or an ending that began before this clip arrived owns the loop sources, so cueing
      // them now would disturb it.
      if (state_ >= State::Mix) return;
      Cue(CurrentLoop(), std::move(firstLoop), true, volume);
      Cue(FreeLoop(), nullptr, true, 0);
    }));
  }));
}

void BackgroundMusicPlayer::PlayLoop(int index) {
  if (index < 0 || index >= std::ssize(loopClipAssets) || IsEnding()) return;
  loopsAreSwapped_ = !loopsAreSwapped_;
  Keep(loopClipAssets[index].With([this, index](AudioClipPtr clip) {
    if (IsEnding()) return;
    // Keeps the volume the source has now, so the fade goes on from there without a jump.
    Cue(CurrentLoop(), std::move(clip), true, CurrentLoop().volume);
    StartLoop();
    currentLoopIndex_ = index;
    state_ = State::Mix;
  }));
}

void BackgroundMusicPlayer::PlayEnd() {
  if (!HasEndClip() || IsEnding()) return;
  state_ = State::EndLoading;
  Keep(endClipAsset.With([this](AudioClipPtr clip) {
    state_ = State::End;
    Cue(*edge, std::move(clip), false, 0);
    edge->Play();
  }));
}

void BackgroundMusicPlayer::OnFrame() {
  switch (state_) {
    case State::StartLoading:
      // The edge source must be seen playing first; only then does its silence mean that the start
      // clip is over.
      if (edge->IsPlaying() || !HasStartClip()) state_ = State::Start;
      break;
    case State::Start:
      if (edge->IsPlaying()) break;
      StartLoop();
      state_ = State::Loop;
      break;
    case State::Mix:
      AdvanceMix();
      break;
    case State::End:
      AdvanceEnd();
      break;
    case State::Loop:
    case State::EndLoading:
      break;
  }
}

void BackgroundMusicPlayer::AdvanceMix() {
  Fade(CurrentLoop(), volume);
  if (Fade(*edge, 0)) edge->Stop();
  // The old loop starts to fade only when the new one is near enough: for a volume of 0.5, once it
  // is above 0.25.
  const bool newLoopCarries = std::abs(CurrentLoop().volume - volume) < volume * 0.5f;
  if (newLoopCarries && Fade(FreeLoop(), 0)) {
    FreeLoop().Stop();
    state_ = State::Loop;
  }
}

void BackgroundMusicPlayer::AdvanceEnd() {
  if (Fade(*loop1, 0)) loop1->volume = 0;
  if (Fade(*loop2, 0)) loop2->volume = 0;
  Fade(*edge, volume);
}

bool BackgroundMusicPlayer::Fade(AudioSource& source, float target) const {
  // Covers a share of the remaining gap: 5% for a 0.1 s frame at a mixSpeed of 0.5. Each step
  // shrinks with the gap, hence the kInaudible cut-off.
  source.volume += (target - source.volume) * (Time::Delta() * mixSpeed);
  return source.volume < kInaudible;
}

}  // namespace orvessa::world
