/*
 * Gives hands their handling of sides and faces their shortcut to model space. A hand's landmark
 * names are first given a side and then matched to the block's own naming; the base template calls
 * StoredName for this on score and position lookups.
 */
#include "pose/containers/poses.h"

#include "engine/messages/device_camera.h"
#include "pose/landmarks/landmark_handedness.h"

namespace orvessa::pose {

bool HandPose::IsLeftHand() const { return IsLeftHanded(Landmarks(), 0); }
bool HandPose::IsRightHand() const { return IsRightHanded(Landmarks(), 0); }
bool HandPose::IsUnknownHand() const { return IsUnknownHanded(Landmarks(), 0); }
Handedness HandPose::Handedness() const { return Landmarks().GetObjectHandedness(0); }

std::vector<LandmarkDefinition> HandPose::GetIncludedLandmarks() const {
  std::vector<LandmarkDefinition> included = PoseDataContainer::GetIncludedLandmarks();
  for (LandmarkDefinition& landmark : included) landmark = WithHandedness(landmark);
  return included;
}

LandmarkDefinition HandPose::WithHandedness(LandmarkDefinition landmark) const {
  if (GetHandedness(landmark) != Handedness::Unknown) return landmark;
  // An unknown hand is not a right hand, so it falls to left. A name that already has a side
  // returned above, even if it is the other hand's.
  return SetHandedness(landmark, IsRightHand() ? Handedness::Right : Handedness::Left);
}

LandmarkDefinition HandPose::StoredName(LandmarkDefinition landmark) const {
  return CorrectLandmark(Landmarks(), 0, WithHandedness(landmark));
}

PosePtr<FacePose> FacePose::InModelCoordinates() const {
  util::WarnUnlessIs(CoordinateSystem(), CoordinateSystem::Camera);
  // The `Model` step reads nothing from the camera, so a default one will do.
  return InCoordinates(CoordinateSystem::Model, engine::DeviceCamera());
}

}  // namespace orvessa::pose
