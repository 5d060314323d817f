#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "util/assets/asset_reference_audio_clip.h"

namespace orvessa::world {

/// A level's music: a start clip, then loops that cross-fade into one another, and at last an end clip.
class BackgroundMusicPlayer : public Component {
 public:
  enum class State { StartLoading, Start, Loop, Mix, EndLoading, End };

  util::AssetReferenceAudioClip startClipAsset, endClipAsset;
  std::vector<util::AssetReferenceAudioClip> loopClipAssets;
  Ref<AudioSource> loop1, loop2;
  Ref<AudioSource> edge;  ///< Plays the start and end clips.
  float volume = 0.5f;
  float mixSpeed = 0.5f;                 ///< The share of the way that a fade covers in a second.
  bool randomizeStartFromLoops = false;  ///< Begins with any loop in place of the start clip.

  bool HasStartClip() const { return startClipAsset.IsSet(); }
  bool HasEndClip() const { return endClipAsset.IsSet(); }
  State GetState() const { return state_; }
  int GetCurrentLoopIndex() const { return currentLoopIndex_; }

  /// Cross-fades to a loop. Does nothing for an index outside the list, or once the end was asked for.
  void PlayLoop(int index);
  /// Does nothing without an end clip, or a second time.
  void PlayEnd();
  void StartLoop() { CurrentLoop().Play(); }

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void PlayStartClip();
  void AdvanceMix();
  void AdvanceEnd();
  /// Answers whether the source has become inaudible.
  bool Fade(AudioSource& source, float target) const;
  bool IsEnding() const { return state_ >= State::EndLoading; }
  AudioSource& CurrentLoop() const { return *(loopsAreSwapped_ ? loop2 : loop1); }
  AudioSource& FreeLoop() const { return *(loopsAreSwapped_ ? loop1 : loop2); }

  State state_ = State::StartLoading;
  int currentLoopIndex_ = 0;
  bool loopsAreSwapped_ = false;
};

}  // namespace orvessa::world
