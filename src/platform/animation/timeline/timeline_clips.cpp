/*
 * Applies the common clips to whatever their track is bound to, looking the binding up again in
 * each hook, so that one which is gone or of another type is skipped.
 */
#include "platform/animation/timeline/timeline_clips.h"

#include "platform/animation/animator/animator.h"

namespace orvessa {

void ActivationClip::OnStart(const ClipPlayback& playback) {
  if (const auto object = playback.Bound<SceneObject>()) object->SetActive(true);
}

void ActivationClip::OnPause(const ClipPlayback& playback) {
  if (const auto object = playback.Bound<SceneObject>()) object->SetActive(false);
}

void MoveClip::OnFrame(const ClipPlayback& playback) {
  if (const auto object = playback.Bound<SceneObject>()) {
    // Unclamped, because back and elastic eases leave 0..1 on the way.
    object->SetLocalPosition(LerpUnclamped(from_, to_, Eased(ease_, playback.Progress())));
  }
}

void AnimatorStateClip::OnStart(const ClipPlayback& playback) {
  if (const auto animator = playback.Bound<Animator>()) animator->CrossFadeInSeconds(state_, fadeSeconds_);
}

}  // namespace orvessa
