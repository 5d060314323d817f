#pragma once

#include <string>
#include <vector>

#include "platform/animation/timeline/timeline.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// The clips of the levels' cut-scenes. Those that move the track's bound object do nothing without one.

/// Holds the bound object's rotation in the world.
class WorldRotationClip : public TimelineClip {
 public:
  Vector3 rotation;  ///< Euler degrees.

 private:
  void OnFrame(const ClipPlayback& playback) override;
};

/// Speaks one of its lines when it starts.
class TriggerLocalizedAudioTrackClip : public TimelineClip {
 public:
  std::vector<std::string> tracks;  ///< Voice-over keys.
  bool disableOnFocusLevel = false;

 private:
  void OnStart(const ClipPlayback& playback) override;
};

/// Holds a flag of the bound animator.
class SetAnimatorStateClip : public TimelineClip {
 public:
  std::string stateName;
  bool state = false;

 private:
  void OnFrame(const ClipPlayback& playback) override;
};

/// Keeps the bound object beside another.
class OffsetFromTransformClip : public TimelineClip {
 public:
  Ref<SceneObject> relative;
  Vector3 offset;

 private:
  void OnFrame(const ClipPlayback& playback) override;
};

/// Keeps the bound object facing another.
class LookAtTransformClip : public TimelineClip {
 public:
  Ref<SceneObject> destination;
  Vector3 offset;
  Vector3 axisMultiplier = Vector3::One();  ///< (1, 0, 1) keeps it upright.

 private:
  void OnFrame(const ClipPlayback& playback) override;
};

/// Takes the bound object to another, from wherever it stood when the clip first played.
class MoveToTransformClip : public TimelineClip {
 public:
  Ref<SceneObject> destination;
  Vector3 offset;
  bool easeOut = false;

 private:
  void OnFrame(const ClipPlayback& playback) override;

  std::optional<Vector3> origin_;
};

/// Carries one object along with another; it needs no binding.
class FollowTransformClip : public TimelineClip {
 public:
  Ref<SceneObject> followTarget, follower;
  Vector3 offset;  ///< In the target's space.
  bool matchRotation = false;
  Vector3 rotationOffset;

 private:
  void OnFrame(const ClipPlayback& playback) override;
};

/// Sets a value of an object throughout the clip, and once more as it ends.
class HoldValueClip : public TimelineClip {
 public:
  Ref<SceneObject> targetReference;  ///< A bound object takes its place.

 private:
  virtual void Apply(SceneObject& target) const = 0;
  void OnFrame(const ClipPlayback& playback) override;
  void OnPause(const ClipPlayback& playback) override;
};

class MoveToPositionClip : public HoldValueClip {
 public:
  Vector3 position;  ///< In the world.

 private:
  void Apply(SceneObject& target) const override { target.SetPosition(position); }
};

class SetScaleClip : public HoldValueClip {
 public:
  Vector3 scale;

 private:
  void Apply(SceneObject& target) const override { target.SetLocalScale(scale); }
};

}  // namespace orvessa::world
