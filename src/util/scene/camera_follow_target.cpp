/*
 * Eases a camera toward an offset from this object, then turns it to look at a second offset. The
 * frame and physics hooks all go through FollowIn, which lets just the one matching `updateMode`
 * take a step. Each step reads the settings for the present orientation, so turning the device
 * changes the goal without a jump of its own.
 */
#include "util/scene/camera_follow_target.h"

#include "platform/device/device.h"

namespace orvessa::util {

void CameraFollowTarget::OnCreate() {
  if (theCamera && detachFromParent) {
    theCamera->Object().SetParent(nullptr);
  } else {
    theCamera = Camera::Main();
  }
}

void CameraFollowTarget::OnFirstFrame() {
  if (!theCamera) theCamera = Camera::Main();  // It may have been enabled after this component.
  if (teleportOnStart) UpdateCameraPosition(1, true);
}

void CameraFollowTarget::FollowIn(FollowCycle cycle) {
  if (cycle == updateMode) UpdateCameraPosition(Time::Delta());
}

CameraFollowTarget::CameraParameters& CameraFollowTarget::Active() {
  return Device::GetOrientation() == Orientation::Portrait ? portraitParameters : landscapeParameters;
}

void CameraFollowTarget::SetDistanceMultiplier(float multiplier, float speed) {
  distanceMultiplier = Lerp(distanceMultiplier, multiplier, Time::Delta() * speed);
}

void CameraFollowTarget::UpdateCameraPosition(float time, bool teleport) {
  const CameraParameters& settings = Active();
  const Vector3 target = Object().Position();
  const Quaternion heading = Object().Rotation();
  SceneObject& camera = theCamera->Object();

  // A speed of 5 and a step of 0.02 seconds close a tenth of the gap.
  const float share = settings.UpdateSpeed == 0 ? 1 : settings.UpdateSpeed * time;
  theCamera->lens.fieldOfView = Lerp(theCamera->lens.fieldOfView, settings.TargetViewAngle, share);

  const Vector3 wanted = target + heading * settings.CameraOffset;
  const Vector3 away = Lerp(camera.Position(), wanted, teleport ? 1 : share) - target;
  // The range limits the distance before the multiplier applies: with a maximum of 5, a length of
  // 8 becomes 5, and a multiplier of 2 then puts the camera at 10.
  const float distance = Clamp(away.Length(), settings.minDistance, settings.maxDistance);
  camera.SetPosition(target + away.Normalized() * (distance * distanceMultiplier));

  // Aims from the place just set, so this has to follow SetPosition.
  const Vector3 forward = (target + heading * settings.TargetOffset - camera.Position()).Normalized();
  const Quaternion aim =
      Quaternion::LookRotation(forward, settings.UseTransformUp ? heading * Vector3::Up() : Vector3::Up());
  camera.SetRotation(
      settings.RotationUpdateSpeed > 0 ? Slerp(camera.Rotation(), aim, settings.RotationUpdateSpeed * time) : aim);
}

}  // namespace orvessa::util
