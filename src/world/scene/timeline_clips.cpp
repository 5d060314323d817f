/*
 * Carries out the cut-scene clips as the timeline calls them. The frame handlers write absolute
 * values, not increments, so a repeated call with the same inputs has the same outcome. Two clips
 * keep something between calls: MoveToTransformClip its starting point, HoldValueClip the last
 * object bound to it.
 */
#include "world/scene/timeline_clips.h"

#include "catalog/audio/audio_localization_manager.h"
#include "level/focus/focus_level_controller.h"
#include "platform/animation/animator/animator.h"
#include "util/list_extensions.h"

namespace orvessa::world {

void WorldRotationClip::OnFrame(const ClipPlayback& playback) {
  if (const auto bound = playback.Bound<SceneObject>()) bound->SetEulerAngles(rotation);
}

void TriggerLocalizedAudioTrackClip::OnStart(const ClipPlayback&) {
  if (disableOnFocusLevel && level::FocusLevelController::IsRunningFocusLevel()) return;
  const auto audio = catalog::AudioLocalizationManager::Instance();
  if (audio && !tracks.empty()) audio->PlayVoiceOver(util::ListExtensions::PickRandom(tracks));
}

void SetAnimatorStateClip::OnFrame(const ClipPlayback& playback) {
  if (const auto animator = playback.Bound<Animator>()) animator->SetBool(stateName, state);
}

void OffsetFromTransformClip::OnFrame(const ClipPlayback& playback) {
  if (const auto bound = playback.Bound<SceneObject>()) bound->SetPosition(relative->Position() + offset);
}

void LookAtTransformClip::OnFrame(const ClipPlayback& playback) {
  const auto bound = playback.Bound<SceneObject>();
  if (!bound || !destination) return;
  // The axes are scaled before normalizing, so the direction has unit length even when one of them
  // is dropped.
  const Vector3 way = Scale(destination->Position() + offset - bound->Position(), axisMultiplier);
  bound->SetRotation(Quaternion::LookRotation(way.Normalized()));
}

void MoveToTransformClip::OnFrame(const ClipPlayback& playback) {
  const auto bound = playback.Bound<SceneObject>();
  if (!bound || !destination) return;
  // The start has to stay fixed: interpolating from the already moved position would add each
  // frame's progress on top of the last.
  if (!origin_) origin_ = bound->Position();
  // Easing out takes the cube of what is left away from one: at progress 0.5 the object is already
  // at 1 - 0.125 = 0.875 of the way.
  const float left = 1 - playback.Progress();
  bound->SetPosition(
      Lerp(*origin_, destination->Position() + offset, easeOut ? 1 - left * left * left : playback.Progress()));
}

void FollowTransformClip::OnFrame(const ClipPlayback&) {
  follower->SetPosition(followTarget->TransformPoint(offset));
  if (matchRotation) follower->SetRotation(followTarget->Rotation() * Quaternion::Euler(rotationOffset));
}

void HoldValueClip::OnFrame(const ClipPlayback& playback) {
  // Storing the bound object lets OnPause, which does not look at the binding, reach the same one.
  if (const auto bound = playback.Bound<SceneObject>()) targetReference = bound;
  if (targetReference) Apply(*targetReference);
}

void HoldValueClip::OnPause(const ClipPlayback&) {
  if (targetReference) Apply(*targetReference);
}

}  // namespace orvessa::world
