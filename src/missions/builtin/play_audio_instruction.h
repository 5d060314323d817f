#pragma once

#include <deque>
#include <string>
#include <vector>

#include "missions/core/objective_requirement.h"
#include "util/countdown_controller.h"

namespace orvessa::missions {

/// Speaks one of its voice-overs at random, or all of them in order. Times are seconds.
class PlayAudioInstruction : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Audio;

  std::vector<std::string> audioClips;
  bool playOnEnd = false;  ///< Speaks only when its objective ends.
  float playAfterSeconds = -1;
  bool playSequence = false;
  bool repeatClip = false;
  float repeatAfter = -1;
  bool metOnClipEnd = false;  ///< Otherwise it is met as soon as the last clip has been asked for.
  bool skipOnFocusLevel = false;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override;
  void OnEnd() override;

 private:
  enum class ClipState { None, LoadStarted, Loaded };

  bool IsSkipped() const;
  void PlayNext();
  void Play(std::string key);

  util::CountdownController timer_;
  ClipState clipState_ = ClipState::None;
  float clipLength_ = 0;
  int index_ = 0, clipsFinishedCount_ = 0;
  bool finished_ = false;
};

/// Speaks one voice-over from one of its groups, or one from each group in order. Times are seconds.
class PlayAudioInstructionAdvanced : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Audio;

  /// Keys that say the same in other words.
  struct AudioGroup {
    std::vector<std::string> audioClips;
  };

  std::vector<AudioGroup> audioGroups;
  bool playOnEnd = false;
  float playAfterSeconds = -1;
  float playNextClipAfter = -1;
  bool playSequence = false;
  bool repeatClip = false;
  bool metOnClipEnd = false;  ///< Otherwise it is always met.
  bool allowSkip = false;     ///< Always met, whatever `metOnClipEnd` says.
  bool skipOnFocusLevel = false;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override;
  void OnEnd() override;

 private:
  enum class ClipLoadState { None, Loading, Loaded };

  bool IsSkipped() const;
  void BuildQueue();
  void PlayNextIfPossible();

  std::deque<std::string> clipsToPlay_;
  ClipLoadState loadState_ = ClipLoadState::None;
  float playAfterTimer_ = 0, clipLength_ = 0;
  bool finished_ = false;
};

}  // namespace orvessa::missions
