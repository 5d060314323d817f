#pragma once

#include "pose/containers/pose_data_container.h"

namespace orvessa::pose {

/// One person.
class BodyPose final : public PoseDataContainer<BodyPose> {
 public:
  using PoseDataContainer::PoseDataContainer;
  BodyPose(std::shared_ptr<const engine::Landmarks> landmarks, int personId, float score, util::CoordinateSystem system)
      : PoseDataContainer(std::move(landmarks), score, system), personId_(personId) {}

  /// Read it from the pose that the result made: converted and mirrored poses answer 0.
  int PersonId() const { return personId_; }

 private:
  int personId_ = 0;
};

/// One hand. Positions and scores answer to side-free names and to those of the hand's own side, however the block
/// names its slots; a hand of unknown side counts as left. `HasLandmark` alone takes names as they are stored.
class HandPose final : public PoseDataContainer<HandPose> {
 public:
  using PoseDataContainer::PoseDataContainer;

  bool IsLeftHand() const;
  bool IsRightHand() const;
  bool IsUnknownHand() const;
  /// The side in the object's header.
  engine::Handedness Handedness() const;

  /// Sided names.
  std::vector<LandmarkDefinition> GetIncludedLandmarks() const override;

 private:
  LandmarkDefinition WithHandedness(LandmarkDefinition landmark) const;
  LandmarkDefinition StoredName(LandmarkDefinition landmark) const override;
};

/// One face mesh.
class FacePose final : public PoseDataContainer<FacePose> {
 public:
  using PoseDataContainer::PoseDataContainer;

  /// The mesh without its placement in front of the camera.
  PosePtr<FacePose> InModelCoordinates() const;
};

extern template class PoseDataContainer<BodyPose>;
extern template class PoseDataContainer<HandPose>;
extern template class PoseDataContainer<FacePose>;

}  // namespace orvessa::pose
