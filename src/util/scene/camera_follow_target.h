#pragma once

#include "platform/render/camera.h"

namespace orvessa::util {

/// Makes a camera follow this object.
class CameraFollowTarget : public Component {
 public:
  enum class FollowCycle { PerFrame, AfterFrame, PhysicsStep, External };

  struct CameraParameters {
    Vector3 CameraOffset;  ///< Where the camera wants to be; like the next, turned with the target.
    Vector3 TargetOffset;  ///< Where it looks.
    float minDistance = 1;
    float maxDistance = 5;
    float UpdateSpeed = 0;          ///< Per second, for the place and the field of view; 0 snaps.
    float RotationUpdateSpeed = 0;  ///< Per second; 0 or less snaps.
    bool UseTransformUp = false;    ///< Rolls with the target.
    float TargetViewAngle = 80;     ///< The field of view, in degrees.
  };

  CameraParameters landscapeParameters;  ///< For every orientation but upright portrait.
  CameraParameters portraitParameters;
  FollowCycle updateMode = FollowCycle::AfterFrame;
  bool teleportOnStart = true;
  Ref<Camera> theCamera;         ///< The main camera when none is set.
  bool detachFromParent = true;  ///< When off, the main camera replaces `theCamera`.
  float distanceMultiplier = 1;

  /// One step of following, of `time` seconds: the way in for the `External` mode.
  void UpdateCameraPosition(float time, bool teleport = false);

  // These act on the parameters of the present orientation.
  Vector3 GetTargetOffset() { return Active().TargetOffset; }
  void SetTargetOffset(Vector3 offset) { Active().TargetOffset = offset; }
  Vector3 GetCameraOffset() { return Active().CameraOffset; }
  void SetCameraOffset(Vector3 offset) { Active().CameraOffset = offset; }
  float GetMaximumDistance() { return Active().maxDistance; }
  void SetMaximumDistance(float distance) { Active().maxDistance = distance; }

  /// Eases `distanceMultiplier` toward the value by one frame's share: call it each frame.
  void SetDistanceMultiplier(float multiplier, float speed);
  void ToggleCameraOff() { theCamera->Object().SetActive(false); }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override { FollowIn(FollowCycle::PerFrame); }
  void OnLateFrame() override { FollowIn(FollowCycle::AfterFrame); }
  void OnPhysicsStep() override { FollowIn(FollowCycle::PhysicsStep); }

  void FollowIn(FollowCycle cycle);
  CameraParameters& Active();
};

}  // namespace orvessa::util
