#pragma once

#include "platform/animation/animator/animation_id.h"
#include "platform/animation/timeline/timeline.h"
#include "platform/animation/tween/ease.h"

/// The clips that most timelines need. Each does nothing when its track's binding is missing or of another kind.
namespace orvessa {

/// Keeps the bound object active for the length of the clip.
class ActivationClip : public TimelineClip {
 private:
  void OnStart(const ClipPlayback& playback) override;
  void OnPause(const ClipPlayback& playback) override;
};

/// Moves the bound object between two local positions.
class MoveClip : public TimelineClip {
 public:
  MoveClip(Vector3 from, Vector3 to, Ease ease = Ease::InOutSine) : from_(from), to_(to), ease_(ease) {}

 private:
  void OnFrame(const ClipPlayback& playback) override;

  Vector3 from_, to_;
  Ease ease_;
};

/// Fades the bound animator to a state.
class AnimatorStateClip : public TimelineClip {
 public:
  explicit AnimatorStateClip(AnimationId state, float fadeSeconds = 0.2f) : state_(state), fadeSeconds_(fadeSeconds) {}

 private:
  void OnStart(const ClipPlayback& playback) override;

  AnimationId state_;
  float fadeSeconds_;
};

}  // namespace orvessa
